// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SizeBracketLookup.h"

#include "core/Text.h"
#include "engine/SizeFields.h"
#include "refdata/Lookup.h"
#include "standard/Tables.h"
#include "worksheet/Worksheet.h"

namespace step3 {

// Writes "-" into the result first, then reads the nominal size as a whole number and writes its
// bracket, or "-", into the bracket field. Only when a bracket exists does it look up the table
// row keyed by that bracket, in the column named by a worksheet field. Clearing the result first
// keeps a figure from an earlier size from standing when the bracket is missing.
void lookupBySizeBracket(Worksheet &sheet, RefStore &store, int k, const SizeBracketLookup &how)
{
    const QString bracket = sizeField(how.bracketGroup, k);
    const QString result = sizeField(how.resultGroup, k);
    sheet.set(result, kNotDetermined);
    const std::int32_t size = text::readWhole(sheet.get(sizeField("nomrazmer4_", k)));
    const auto bound = how.bracketOf(size);
    sheet.set(bracket, bound.value_or(kNotDetermined));
    if (!bound)
        return;

    sheet.setFigure(result,
                    requiredFigure(store, QString(how.table), {LookupKey::ofWholeText(standard::column::max, *bound)},
                                   sheet.get(QString::fromLatin1(how.columnField))));
}

} // namespace step3
