#pragma once
// Asking for the figures the reference data lacks before a calculation changes anything.
#include <functional>

class Worksheet;

// Runs `calculation` on a detached copy of the worksheet, so that every figure the reference data
// lacks is asked for (and remembered) before the real calculation writes a field or moves a page.
// False when the user declined one: the caller then leaves everything as it was. Any other
// failure is left to the real calculation, which meets it again and reports it as it always has.
bool askMissingFiguresFirst(const Worksheet &worksheet, const std::function<void(Worksheet &)> &calculation);
