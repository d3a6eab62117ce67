// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CalcDopRazmer.h"

#include "engine/SizeBracketLookup.h"
#include "engine/Step3Bounds.h"
#include "standard/Tables.h"

namespace step3 {

void CalcDopRazmer(Worksheet &sheet, RefStore &store, int k)
{
    // Same shape as the form lookup, but the column is read from `klasstochn`, which step 1
    // writes, and the bracket uses nominalSizeKey.
    lookupBySizeBracket(sheet, store, k,
                        {"max4_", nominalSizeKey, standard::table::fiveDRO, "klasstochn", "DopRazmer4_"});
}

} // namespace step3
