// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Total tolerance of nominal size k (1 to 4): the size tolerance (`DopRazmer4_k`, a decimal
// number) gives the bound `MaxDopusk4_k`, and `tenODEO` gives the total tolerance in the row of
// that bound (a text key) and the column named by `MaxDopFormi4_k` into `ObDopusk4_k`.
// `ObDopusk4_k` is "-" until a record gives it: a size tolerance or form bracket of "-", or a
// tolerance outside every bracket (`MaxDopusk4_k` "-") leaves it so. A record the database lacks,
// conversion and lookup failures throw TochlitError.
class RefStore;
class Worksheet;

namespace step3 {

void CalcObDopusk(Worksheet &sheet, RefStore &store, int k);

} // namespace step3
