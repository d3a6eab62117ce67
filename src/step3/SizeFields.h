#pragma once
// Names of the per-size worksheet fields and controls of step 3: the group's name followed by
// the number of the nominal size, 1 to 4 ("DopRazmer4_" + 2 -> "DopRazmer4_2").
#include <QString>

namespace step3 {

inline QString sizeField(const char *group, int k) { return QString::fromLatin1(group) + QString::number(k); }

} // namespace step3
