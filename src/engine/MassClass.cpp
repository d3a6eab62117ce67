// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/MassClass.h"

#include "core/Text.h"
#include "engine/SizeFields.h"
#include "engine/Step3Bounds.h"
#include "refdata/Lookup.h"
#include "standard/Tables.h"
#include "worksheet/Fields.h"
#include "worksheet/Worksheet.h"

namespace step3 {

// The band key `massClassKey` gives is written only when there is one. The lookup then reads
// `KTMassi` back from the sheet, so a mass in no band looks up with the band the field already
// held.
void calcMassClass(Worksheet &sheet, RefStore &store)
{
    const double mass = text::readDecimal(sheet.get(field::massaotlivki));
    if (const auto key = massClassKey(mass))
        sheet.set(field::KTMassi, *key);

    // The dash goes in before the lookup so that, if `requiredFigure` throws, `KlassTochnM` reads
    // "-" rather than the class of an earlier mass.
    sheet.set(field::KlassTochnM, kNotDetermined);
    sheet.setFigure(field::KlassTochnM,
                    requiredFigure(store, standard::table::fourKTM,
                                   {LookupKey::ofText(standard::column::max, sheet.get(field::KTMassi)),
                                    LookupKey::ofWholeText(standard::column::id, sheet.get(field::T9TexProcID))},
                                   sheet.get(field::tipsplava)));
}

} // namespace step3
