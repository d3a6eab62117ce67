/*
 * Finds the warpage degree. The bracket of the thickness-to-length ratio, with the mould type and
 * the treatment, keys a lookup in threeSKET whose figure goes into rezu.
 */
#include "step2/WarpageDegree.h"

#include "core/Errors.h"
#include "core/Text.h"
#include "refdata/Lookup.h"
#include "step2/RatioBracket.h"
#include "worksheet/Worksheet.h"

void calcWarpageDegree(Worksheet &worksheet, RefStore &store)
{
    // No start text and no degree of an earlier calculation outlives this one.
    worksheet.set(QStringLiteral("rezu"), kNotDetermined);
    const QString ratioText = worksheet.get(QStringLiteral("otnosh"));
    // For example 0.03 falls in (0,025; 0,05] and keys "0,05". A negative ratio, or one above
    // 100000000, has no bracket and throws.
    const auto bracket = ratioBracket(text::readDecimal(ratioText));
    if (!bracket)
        throw TochlitError(
            QStringLiteral("Отношение толщины к длине элемента отливки (%1) вне допустимого диапазона").arg(ratioText));

    // All three keys are texts, and a missing record throws from requiredFigure.
    worksheet.setFigure(
        QStringLiteral("rezu"),
        requiredFigure(store, QStringLiteral("threeSKET"),
                       {LookupKey::ofText(QStringLiteral("max"), *bracket),
                        LookupKey::ofText(QStringLiteral("tip"), worksheet.get(QStringLiteral("tipformi"))),
                        LookupKey::ofText(QStringLiteral("vid"), worksheet.get(QStringLiteral("vidobrab")))},
                       QStringLiteral("stepen_korob")));
}
