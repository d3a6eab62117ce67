#include "engine/Step3Basis.h"

#include "worksheet/Worksheet.h"

const QStringList &step3BasisFields()
{
    static const QStringList fields = {QStringLiteral("T9TexProcID"), QStringLiteral("tipsplava"),
                                       QStringLiteral("klasstochn"),  QStringLiteral("stepentochn"),
                                       QStringLiteral("ryad"),        QStringLiteral("MinLitPrip"),
                                       QStringLiteral("rezu"),        QStringLiteral("srazmer")};
    return fields;
}

Step3Basis step3BasisOf(const Worksheet &worksheet)
{
    Step3Basis basis;
    for (const QString &field : step3BasisFields())
        basis.insert(field, worksheet.get(field));
    return basis;
}
