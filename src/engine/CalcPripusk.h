// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Total machining allowance per side of nominal size k (1 to 4): the total tolerance
// (`ObDopusk4_k`, a decimal number) gives the bound `obprip4_k`, and `elevenOP` gives the
// allowance for that bound and the kind of final machining (`vidobrabotki`), both text keys, in
// the column of the row of allowances (`ryad`) into `pripusk4_k`. `pripusk4_k` is "-" until a
// record gives it: a total tolerance of "-", or one outside every bracket (`obprip4_k` "-"),
// leaves it so. A record the database lacks, conversion and lookup failures throw TochlitError.
class RefStore;
class Worksheet;

namespace step3 {

void CalcPripusk(Worksheet &sheet, RefStore &store, int k);

} // namespace step3
