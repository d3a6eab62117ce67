/*
 * For nominal size k, lookupBySizeBracket keys sixDFSKO by the form-size bracket held in
 * maxformi4_k and fills DopFormi4_k.
 */
#include "step3/CalcDopFormi.h"

#include "standard/Tables.h"
#include "step3/SizeBracketLookup.h"
#include "step3/Step3Bounds.h"

namespace step3 {

void CalcDopFormi(Worksheet &sheet, RefStore &store, int k)
{
    lookupBySizeBracket(sheet, store, k, {"maxformi4_", formSizeKey, standard::table::sixDFSKO, "rezu", "DopFormi4_"});
}

} // namespace step3
