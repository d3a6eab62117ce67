/*
 * Turns the form tolerance of size k into the bound of its bracket; for example DopFormi4_k = 0,45
 * gives MaxDopFormi4_k = "0,48".
 */
#include "step3/CalcMaxDopFormi.h"

#include "core/Text.h"
#include "step3/SizeFields.h"
#include "step3/Step3Bounds.h"
#include "worksheet/Worksheet.h"

namespace step3 {

void CalcMaxDopFormi(Worksheet &sheet, int k)
{
    const double tolerance = text::readDecimal(sheet.get(sizeField("DopFormi4_", k)));
    // Above 160 there is no bound, and the field keeps its text.
    if (const auto bound = formToleranceKey(tolerance))
        sheet.set(sizeField("MaxDopFormi4_", k), *bound);
}

} // namespace step3
