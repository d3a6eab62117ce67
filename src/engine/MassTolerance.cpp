#include "engine/MassTolerance.h"

#include "core/Text.h"
#include "engine/SizeFields.h"
#include "engine/Step3Bounds.h"
#include "refdata/Lookup.h"
#include "standard/Tables.h"
#include "worksheet/Worksheet.h"

namespace step3 {

void calcMassTolerance(Worksheet &sheet, RefStore &store)
{
    const double mass = text::readDecimal(sheet.get(QStringLiteral("massaotlivki")));
    if (const auto key = massToleranceKey(mass))
        sheet.set(QStringLiteral("maxmassi"), *key);

    sheet.set(QStringLiteral("DopMassi"), kNotDetermined);
    sheet.setFigure(QStringLiteral("DopMassi"),
                    requiredFigure(store, standard::table::sevenDMO,
                                   {LookupKey::ofText(standard::column::max, sheet.get(QStringLiteral("maxmassi")))},
                                   sheet.get(QStringLiteral("KlassTochnM"))));
}

} // namespace step3
