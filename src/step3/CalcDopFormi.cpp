#include "step3/CalcDopFormi.h"

#include "core/Text.h"
#include "refdata/Lookup.h"
#include "step3/SizeFields.h"
#include "step3/Step3Bounds.h"
#include "worksheet/Worksheet.h"

namespace step3 {

void CalcDopFormi(Worksheet &sheet, RefStore &store, int k)
{
    const QString bracket = sizeField("maxformi4_", k);
    sheet.set(sizeField("DopFormi4_", k), kNotDetermined);
    const std::int32_t size = text::readWhole(sheet.get(sizeField("nomrazmer4_", k)));
    const auto bound = formSizeKey(size);
    sheet.set(bracket, bound.value_or(kNotDetermined));
    if (!bound)
        return;

    const auto tolerance = lookup(store, QStringLiteral("sixDFSKO"),
                                  {LookupKey::ofWholeText(QStringLiteral("max"), sheet.get(bracket))},
                                  sheet.get(QStringLiteral("rezu")));
    if (tolerance)
        sheet.set(sizeField("DopFormi4_", k), *tolerance);
}

} // namespace step3
