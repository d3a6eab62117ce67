// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CalcObDopusk.h"

#include "core/Text.h"
#include "engine/SizeFields.h"
#include "engine/Step3Bounds.h"
#include "refdata/Lookup.h"
#include "standard/Tables.h"
#include "worksheet/Worksheet.h"

namespace step3 {

void CalcObDopusk(Worksheet &sheet, RefStore &store, int k)
{
    const QString bracket = sizeField("MaxDopusk4_", k);
    // Cleared first, so an early return or a thrown lookup never leaves an earlier total tolerance
    // standing.
    sheet.set(sizeField("ObDopusk4_", k), kNotDetermined);
    const QString sizeTolerance = sheet.get(sizeField("DopRazmer4_", k));
    const QString formBracket = sheet.get(sizeField("MaxDopFormi4_", k));
    // Both inputs are needed: the size tolerance picks the row and the form bracket names the
    // column.
    if (sizeTolerance == kNotDetermined || formBracket == kNotDetermined) {
        sheet.set(bracket, kNotDetermined);
        return;
    }
    const auto bound = sizeToleranceKey(text::readDecimal(sizeTolerance));
    // The bracket is written before the lookup, so it stays written even when requiredFigure
    // throws.
    sheet.set(bracket, bound.value_or(kNotDetermined));
    if (!bound)
        return;

    // The row key is the bracket text read back from the worksheet, and the column is the form
    // bracket's text.
    sheet.setFigure(sizeField("ObDopusk4_", k),
                    requiredFigure(store, standard::table::tenODEO,
                                   {LookupKey::ofText(standard::column::max, sheet.get(bracket))},
                                   sheet.get(sizeField("MaxDopFormi4_", k))));
}

} // namespace step3
