// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form tolerance of nominal size k (1 to 4): the size (`nomrazmer4_k`, a whole number) gives its
// form-size bound `maxformi4_k`, and `sixDFSKO` gives the form tolerance for that bound in the
// column of the warpage degree (`rezu`) into `DopFormi4_k`. `DopFormi4_k` is "-" until a
// record gives the tolerance: a size outside every bracket (its `maxformi4_k` "-") or no
// matching record leaves it so. Conversion and lookup failures throw TochlitError.
class RefStore;
class Worksheet;

namespace step3 {

void CalcDopFormi(Worksheet &sheet, RefStore &store, int k);

} // namespace step3
