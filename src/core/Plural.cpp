// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Plural.h"

namespace text {

QString pluralForm(long long count, const QString &one, const QString &few, const QString &many)
{
    // The sign is dropped, so -21 takes the same form as 21.
    const long long n = count < 0 ? -count : count;
    const long long lastTwo = n % 100;
    const long long last = n % 10;
    // Endings 11 to 14 are tested before the last digit, so 111 and 112 take `many`.
    if (lastTwo >= 11 && lastTwo <= 14)
        return many;
    if (last == 1)
        return one;
    if (last >= 2 && last <= 4)
        return few;
    return many;
}

QString countOf(long long count, const QString &one, const QString &few, const QString &many)
{
    return QStringLiteral("%1 %2").arg(count).arg(pluralForm(count, one, few, many));
}

} // namespace text
