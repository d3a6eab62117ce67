// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CalcMaxDopFormi.h"

#include "core/Text.h"
#include "engine/SizeFields.h"
#include "engine/Step3Bounds.h"
#include "worksheet/Worksheet.h"

namespace step3 {

void CalcMaxDopFormi(Worksheet &sheet, int k)
{
    const QString bracket = sizeField("MaxDopFormi4_", k);
    const QString formTolerance = sheet.get(sizeField("DopFormi4_", k));
    // "-" is no decimal, so it must be caught here, before readDecimal would throw on it.
    if (formTolerance == kNotDetermined) {
        sheet.set(bracket, kNotDetermined);
        return;
    }
    // An empty optional means the tolerance lies outside every bracket; the bracket then reads
    // "-".
    const auto bound = formToleranceKey(text::readDecimal(formTolerance));
    sheet.set(bracket, bound.value_or(kNotDetermined));
}

} // namespace step3
