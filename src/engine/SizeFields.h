// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names of the per-size worksheet fields and controls of step 3: the group's name followed by
// the number of the nominal size, 1 to 4 ("DopRazmer4_" + 2 -> "DopRazmer4_2").
#include "worksheet/Worksheet.h"

#include <QString>

namespace step3 {

inline QString sizeField(const char *group, int k) { return Worksheet::sizeFieldName(QLatin1StringView(group), k); }

// "-" (worksheet/Worksheet.h). Each per-size calculation writes it first, so that a figure found
// for an earlier size, kind or tolerance never stands for the present one when a bracket is
// missing; a calculation whose input is "-" determines nothing either, and the confirmation's
// check then reports the size.
using ::kNotDetermined;

} // namespace step3
