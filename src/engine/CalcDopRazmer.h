// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tolerance of nominal size k (1 to 4): the size (`nomrazmer4_k`, a whole number) gives its
// bracket bound `max4_k`, and `fiveDRO` gives the tolerance for that bound in the column of the
// class of dimensional accuracy (`klasstochn`) into `DopRazmer4_k`. `DopRazmer4_k` is "-" until a
// record gives the tolerance: a size outside every bracket (its `max4_k` "-") or no matching
// record leaves it so. Conversion and lookup failures throw TochlitError.
class RefStore;
class Worksheet;

namespace step3 {

void CalcDopRazmer(Worksheet &sheet, RefStore &store, int k);

} // namespace step3
