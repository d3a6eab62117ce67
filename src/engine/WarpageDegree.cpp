// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/WarpageDegree.h"

#include "core/Errors.h"
#include "core/Text.h"
#include "engine/RatioBracket.h"
#include "refdata/Lookup.h"
#include "standard/Tables.h"
#include "worksheet/Fields.h"
#include "worksheet/Worksheet.h"

void calcWarpageDegree(Worksheet &worksheet, RefStore &store)
{
    // No start text and no degree of an earlier calculation outlives this one.
    worksheet.set(field::rezu, kNotDetermined);
    // The ratio is kept as the user wrote it, so the refusal below quotes that text rather than a
    // parsed number.
    const QString ratioText = worksheet.get(field::otnosh);
    const auto bracket = ratioBracket(text::readDecimal(ratioText));
    // An empty bracket means the ratio lies outside every interval of the table; `rezu` keeps the
    // mark written above.
    if (!bracket)
        throw TochlitError(
            QStringLiteral("Отношение толщины к длине элемента отливки (%1) вне допустимого диапазона").arg(ratioText));

    // requiredFigure runs before setFigure, so `rezu` changes only once a record matching all
    // three keys has given its `stepenKorob` figure.
    worksheet.setFigure(field::rezu,
                        requiredFigure(store, standard::table::threeSKET,
                                       {LookupKey::ofText(standard::column::max, *bracket),
                                        LookupKey::ofText(standard::column::tip, worksheet.get(field::tipformi)),
                                        LookupKey::ofText(standard::column::vid, worksheet.get(field::vidobrab))},
                                       standard::column::stepenKorob));
}
