// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form-tolerance bracket of nominal size k (1 to 4): the form tolerance (`DopFormi4_k`, a
// decimal number) gives the bound `MaxDopFormi4_k`, the name of the `tenODEO` column that holds
// the size's total tolerance. A form tolerance that is "-" or outside every bracket gives "-".
// No table is read; a tolerance that is not a number throws ConversionError.
class Worksheet;

namespace step3 {

void CalcMaxDopFormi(Worksheet &sheet, int k);

} // namespace step3
