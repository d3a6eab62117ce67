// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CalcPripusk.h"

#include "core/Text.h"
#include "engine/SizeFields.h"
#include "engine/Step3Bounds.h"
#include "refdata/Lookup.h"
#include "standard/Tables.h"
#include "worksheet/Fields.h"
#include "worksheet/Worksheet.h"

namespace step3 {

void CalcPripusk(Worksheet &sheet, RefStore &store, int k)
{
    const QString bracket = sizeField("obprip4_", k);
    // Cleared before anything can return or throw, so no allowance from an earlier total tolerance
    // or machining kind survives.
    sheet.set(sizeField("pripusk4_", k), kNotDetermined);
    const QString totalTolerance = sheet.get(sizeField("ObDopusk4_", k));
    if (totalTolerance == kNotDetermined) {
        sheet.set(bracket, kNotDetermined);
        return;
    }
    // Written before returning, so `obprip4_k` shows "-" when the total tolerance falls outside
    // every bracket.
    const auto bound = totalToleranceKey(text::readDecimal(totalTolerance));
    sheet.set(bracket, bound.value_or(kNotDetermined));
    if (!bound)
        return;

    // Two text keys pick the row: the bracket and the kind from `vidobrabotki`. `ryad`, from step
    // 1, names the column.
    sheet.setFigure(sizeField("pripusk4_", k),
                    requiredFigure(store, standard::table::elevenOP,
                                   {LookupKey::ofText(standard::column::max, sheet.get(bracket)),
                                    LookupKey::ofText(standard::column::vidOkonObrab, sheet.get(field::vidobrabotki))},
                                   sheet.get(field::ryad)));
}

} // namespace step3
