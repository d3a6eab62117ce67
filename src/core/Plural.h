// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Russian counts: the noun agrees with its number ("1 ячейка", "3 ячейки", "5 ячеек", "21 ячейка",
// "12 ячеек"). Every message that states a count takes its words from here.
#include <QString>

namespace text {

// The form of a noun for a count: `one` after 1, 21, 101 …; `few` after 2–4, 22–24 …; `many`
// after 0, 5–20, 25–30 …, 11–14 included.
QString pluralForm(long long count, const QString &one, const QString &few, const QString &many);

// The count followed by its noun: "5 ячеек".
QString countOf(long long count, const QString &one, const QString &few, const QString &many);

} // namespace text
