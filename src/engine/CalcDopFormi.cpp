// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CalcDopFormi.h"

#include "engine/SizeBracketLookup.h"
#include "engine/Step3Bounds.h"
#include "standard/Tables.h"

namespace step3 {

// k selects the per-size fields by suffix; callers pass only the sizes in use, 1 to 4.
void CalcDopFormi(Worksheet &sheet, RefStore &store, int k)
{
    // The column is whatever `rezu` holds at this call, so the warpage degree must be written
    // first.
    lookupBySizeBracket(sheet, store, k, {"maxformi4_", formSizeKey, standard::table::sixDFSKO, "rezu", "DopFormi4_"});
}

} // namespace step3
