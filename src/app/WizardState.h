// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's calculation as a engine::Calculation, and back: what the worksheet and the record
// of progress hold is read into one, and one is brought about on fresh pages by the pages' own
// handlers, pressed in the order a person presses them.
#include "engine/Calculation.h"

#include <QString>

class TForm1;

// What was entered and confirmed, how far the wizard has gone and the figures found. The database
// and the time are left for the caller.
engine::Calculation captureCalculation(TForm1 &form);

// Runs the calculation's steps on the window, which must stand as at start-up (TForm1::startAfresh):
// the process and alloy buttons, each entry typed and confirmed, the choices, "Вычислить", the
// passages, then back to the page and the sub-step the calculation was saved on. An empty text
// when every step went through; otherwise which step did not (its own message was shown by its
// handler, as to a person).
QString replayCalculation(TForm1 &form, const engine::Calculation &calculation);
