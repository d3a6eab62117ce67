// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole calculation of one casting, as a person takes it through the window's three steps:
// the process and alloy group, the overall size and "Вычислить"; the thickness, the length, the
// mould type, the treatment and "Вычислить"; the mass, the nominal sizes and a kind of machining.
// It is the input check followed by the sequence that reopening a calculation file runs. The
// result is the worksheet whose texts the results page would show.
#include "engine/Calculation.h"
#include "engine/Choices.h"
#include "engine/InputLimits.h"
#include "worksheet/Worksheet.h"

#include <QString>
#include <QStringList>

class RefStore;

namespace engine {

struct CastingInput {
    int process = 0;     // 1 to 13, in the catalogue's order (the summary's "Тип 1" .. "Тип 13")
    int alloy = 0;       // 1 to 4
    QString overallSize; // mm, a whole number
    QString thickness;   // mm, a whole number
    QString length;      // mm, a whole number
    Mould mould = Mould::Multiple;
    Treatment treatment = Treatment::NotHeatTreated;
    QString mass;             // kg, with a decimal comma (or full stop) and at most two decimals
    QStringList nominalSizes; // 1 to 4 sizes, mm, whole numbers
    Machining machining = Machining::Rough;
};

// The casting as a calculation completed up to the results, its texts written as the window's
// entries write them: blanks around a number dropped, whole millimetres without a leading zero,
// the mass with the decimal comma. A text that is no such number is kept as given, for the check
// to refuse and quote.
Calculation calculationOf(const CastingInput &input);

// checkInputs(calculationOf(input)), then runSteps() (CastingSteps.h). Throws InputError for an
// input refused, and TochlitError with the window's own message for anything that stops the
// calculation there (a figure the reference data lacks, a size outside a table's intervals).
Worksheet calculateCasting(const CastingInput &input, RefStore &store);

} // namespace engine
