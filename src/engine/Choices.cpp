// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Choices.h"

#include "standard/AlloyGroups.h"
#include "standard/ProcessCatalogue.h"
#include "standard/Tables.h"
#include "worksheet/Fields.h"
#include "worksheet/Worksheet.h"

namespace engine {

QString mouldKey(Mould mould)
{
    // Each value maps by position into the standard's list, so that list's order must match the
    // enum's.
    switch (mould) {
    case Mould::Multiple: return standard::mouldTypes().at(0);
    case Mould::Single: return standard::mouldTypes().at(1);
    }
    // Reached only for a value outside the named ones; the key is then empty and matches no table
    // row.
    return QString();
}

QString treatmentKey(Treatment treatment)
{
    switch (treatment) {
    case Treatment::NotHeatTreated: return standard::treatments().at(0);
    case Treatment::HeatTreatedStraightened: return standard::treatments().at(1);
    }
    return QString();
}

// The four kinds take indices 0 to 3, so machiningKinds() must hold at least four entries in this
// order.
QString machiningKey(Machining kind)
{
    switch (kind) {
    case Machining::Rough: return standard::machiningKinds().at(0);
    case Machining::SemiFinish: return standard::machiningKinds().at(1);
    case Machining::Finish: return standard::machiningKinds().at(2);
    case Machining::Fine: return standard::machiningKinds().at(3);
    }
    return QString();
}

// Writes only the keys; the lookups that use them run later, in calculateAccuracy and
// findAccuracyFigures.
void chooseProcess(Worksheet &worksheet, const CastingProcess &process)
{
    worksheet.set(field::T9TexProcID, process.accuracyKey);
    worksheet.set(field::t11texprocid, process.surfaceKey);
}

// The group's `field` is written as it stands: it is the column name itself, not a number.
void chooseAlloy(Worksheet &worksheet, const AlloyGroup &group) { worksheet.set(field::tipsplava, group.field); }

void chooseMould(Worksheet &worksheet, Mould mould) { worksheet.set(field::tipformi, mouldKey(mould)); }

void chooseTreatment(Worksheet &worksheet, Treatment treatment)
{
    worksheet.set(field::vidobrab, treatmentKey(treatment));
}

} // namespace engine
