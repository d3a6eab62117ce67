// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Asking for the figures the reference data lacks before a calculation changes anything.
#include "refdata/FigureCollection.h"

#include <functional>

class RefStore;
class Worksheet;

// Runs `calculation` on detached copies of the worksheet, reading `store`, so that every figure
// the reference data lacks is asked for (and remembered) before the real calculation writes a
// field or moves a page: first all the figures it needs are collected and asked for together
// (figures that depend on one typed are found as the user types it), then it runs once more on a
// copy so that any figure still missing is asked for alone. False when the user declined: the
// caller then leaves everything as it was. Any other failure is left to the real calculation,
// which meets it again and reports it as it always has.
bool askMissingFiguresFirst(const Worksheet &worksheet, RefStore &store,
                            const std::function<void(Worksheet &)> &calculation);

namespace engine {

// Runs a part of a calculation on which the parts after it do not depend. While figures are being
// collected, a figure it wants ends this part only, and the parts after it are still run, so that
// their figures are collected too; otherwise it is just `part()`.
template <typename Part>
void independentPart(Part &&part)
{
    try {
        part();
    } catch (const FigureWanted &) {
    }
}

} // namespace engine
