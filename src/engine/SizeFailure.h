// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a nominal size in use got no figures at its confirmation, in words for the user: a value
// outside the intervals of one of the standard's tables is named as such (which table, which
// value, which intervals); any other size whose figures were not found is "Введен некорректный
// размер".
#include <QString>

class Worksheet;

namespace step3 {

// Empty when size k has all three figures (size, form and total tolerance).
QString sizeFailure(const Worksheet &sheet, int k);

} // namespace step3
