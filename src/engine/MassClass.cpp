#include "engine/MassClass.h"

#include "core/Text.h"
#include "engine/SizeFields.h"
#include "engine/Step3Bounds.h"
#include "refdata/Lookup.h"
#include "standard/Tables.h"
#include "worksheet/Worksheet.h"

namespace step3 {

void calcMassClass(Worksheet &sheet, RefStore &store)
{
    const double mass = text::readDecimal(sheet.get(QStringLiteral("massaotlivki")));
    if (const auto key = massClassKey(mass))
        sheet.set(QStringLiteral("KTMassi"), *key);

    sheet.set(QStringLiteral("KlassTochnM"), kNotDetermined);
    sheet.setFigure(
        QStringLiteral("KlassTochnM"),
        requiredFigure(store, standard::table::fourKTM,
                       {LookupKey::ofText(standard::column::max, sheet.get(QStringLiteral("KTMassi"))),
                        LookupKey::ofWholeText(standard::column::id, sheet.get(QStringLiteral("T9TexProcID")))},
                       sheet.get(QStringLiteral("tipsplava"))));
}

} // namespace step3
