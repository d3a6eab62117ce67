#include "engine/Choices.h"

#include "step1/AlloyGroups.h"
#include "step1/ProcessCatalogue.h"
#include "worksheet/Worksheet.h"

namespace engine {

QString mouldKey(Mould mould)
{
    switch (mould) {
    case Mould::Multiple: return QStringLiteral("Многократные формы");
    case Mould::Single: return QStringLiteral("Разовые формы");
    }
    return QString();
}

QString treatmentKey(Treatment treatment)
{
    switch (treatment) {
    case Treatment::NotHeatTreated: return QStringLiteral("Нетермообрабатываемые отливки");
    case Treatment::HeatTreatedStraightened: return QStringLiteral("Термообработанные отливки после правки");
    }
    return QString();
}

QString machiningKey(Machining kind)
{
    switch (kind) {
    case Machining::Rough: return QStringLiteral("Черновая");
    case Machining::SemiFinish: return QStringLiteral("Получистовая");
    case Machining::Finish: return QStringLiteral("Чистовая");
    case Machining::Fine: return QStringLiteral("Тонкая");
    }
    return QString();
}

void chooseProcess(Worksheet &worksheet, const CastingProcess &process)
{
    worksheet.set(QStringLiteral("T9TexProcID"), process.accuracyKey);
    worksheet.set(QStringLiteral("t11texprocid"), process.surfaceKey);
}

void chooseAlloy(Worksheet &worksheet, const AlloyGroup &group)
{
    worksheet.set(QStringLiteral("tipsplava"), group.field);
}

void chooseMould(Worksheet &worksheet, Mould mould) { worksheet.set(QStringLiteral("tipformi"), mouldKey(mould)); }

void chooseTreatment(Worksheet &worksheet, Treatment treatment)
{
    worksheet.set(QStringLiteral("vidobrab"), treatmentKey(treatment));
}

} // namespace engine
