// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/WholeCasting.h"

#include "core/Text.h"
#include "engine/CastingSteps.h"
#include "engine/InputLimits.h"
#include "standard/AlloyGroups.h"
#include "standard/ProcessCatalogue.h"

namespace engine {

namespace {

// Digits alone, written back as plain digits (a leading zero the entries would not let be typed
// is dropped).
QString wholeAsEntered(const QString &given)
{
    const QString t = given.trimmed();
    return text::isDigitRun(t, 18) ? text::formatWhole(t.toLongLong()) : given;
}

// Digits with at most two decimals after a comma; a full stop becomes the comma, as in the entry.
QString massAsEntered(const QString &given)
{
    QString t = given.trimmed();
    if (!text::isPlainDecimal(t, 12, u".,", 2))
        return given;
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

} // namespace

Calculation calculationOf(const CastingInput &input)
{
    Calculation c;
    c.process = input.process;
    c.alloy = input.alloy;
    c.overallSize = wholeAsEntered(input.overallSize);
    c.thickness = wholeAsEntered(input.thickness);
    c.length = wholeAsEntered(input.length);
    c.mould = input.mould;
    c.treatment = input.treatment;
    c.mass = massAsEntered(input.mass);
    for (const QString &size : input.nominalSizes)
        c.nominalSizes << wholeAsEntered(size);
    c.machining = input.machining;
    c.completed = kMilestones;
    c.page = 4;
    c.subStep = 0;
    return c;
}

Worksheet calculateCasting(const CastingInput &input, RefStore &store)
{
    const Calculation calculation = calculationOf(input);
    checkInputs(calculation);
    return runSteps(calculation, store);
}

} // namespace engine
