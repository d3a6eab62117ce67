/*
 * For nominal size k, lookupBySizeBracket keys fiveDRO by the nominal-size bracket held in max4_k
 * and fills DopRazmer4_k.
 */
#include "step3/CalcDopRazmer.h"

#include "standard/Tables.h"
#include "step3/SizeBracketLookup.h"
#include "step3/Step3Bounds.h"

namespace step3 {

void CalcDopRazmer(Worksheet &sheet, RefStore &store, int k)
{
    lookupBySizeBracket(sheet, store, k,
                        {"max4_", nominalSizeKey, standard::table::fiveDRO, "klasstochn", "DopRazmer4_"});
}

} // namespace step3
