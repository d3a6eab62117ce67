// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/MassTolerance.h"

#include "core/Text.h"
#include "engine/SizeFields.h"
#include "engine/Step3Bounds.h"
#include "refdata/Lookup.h"
#include "standard/Tables.h"
#include "worksheet/Fields.h"
#include "worksheet/Worksheet.h"

namespace step3 {

// The key is read back from `maxmassi` rather than taken from `key`. The result column is the
// class in `KlassTochnM`, so this must run after `calcMassClass` for the same mass, or it reads
// the class the field held before.
void calcMassTolerance(Worksheet &sheet, RefStore &store)
{
    const double mass = text::readDecimal(sheet.get(field::massaotlivki));
    if (const auto key = massToleranceKey(mass))
        sheet.set(field::maxmassi, *key);

    // Written first so that a failed lookup leaves the dash, not a tolerance from an earlier mass.
    sheet.set(field::DopMassi, kNotDetermined);
    sheet.setFigure(field::DopMassi,
                    requiredFigure(store, standard::table::sevenDMO,
                                   {LookupKey::ofText(standard::column::max, sheet.get(field::maxmassi))},
                                   sheet.get(field::KlassTochnM)));
}

} // namespace step3
