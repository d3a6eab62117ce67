// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Step3Basis.h"

#include "worksheet/Fields.h"
#include "worksheet/Worksheet.h"

// Lists the fields that Step 3 rests on and copies their current texts into a hash keyed by field
// name. Step3Standing compares two such copies to decide whether Step 3's figures are withdrawn.
const QStringList &step3BasisFields()
{
    static const QStringList fields = {field::T9TexProcID, field::tipsplava,  field::klasstochn, field::stepentochn,
                                       field::ryad,        field::MinLitPrip, field::rezu,       field::srazmer};
    return fields;
}

Step3Basis step3BasisOf(const Worksheet &worksheet)
{
    Step3Basis basis;
    for (const QString &field : step3BasisFields())
        basis.insert(field, worksheet.get(field));
    return basis;
}
