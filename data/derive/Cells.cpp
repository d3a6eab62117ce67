// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cells.h"

#include "DeriveError.h"
#include "core/Text.h"

#include <QRegularExpression>

namespace derive {

// Only digits with an optional fraction after a full stop are accepted, once the cell is trimmed.
// Signs, exponents, decimal commas and the unread mark "?" all give nothing; " 2.5 " gives 2.5.
std::optional<double> readNumber(const QString &cell)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    const QString t = cell.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    return t.toDouble();
}

double keyOfInterval(const BracketBounds &bounds, double fromExcl, std::optional<double> toIncl)
{
    const QList<double> &b = bounds.bounds();
    const int n = int(b.size());
    // An interval without upper bound is the last bracket.
    const int i = toIncl ? bounds.indexOfKey(*toIncl).value_or(-1) : n - 1;
    // The start must equal the bound just before the key. Only the first key (i == 1) may start
    // lower, at or below b[0]. An upper bound that is no key gives i = -1, which fails here and
    // throws.
    const bool startFits = i > 0 && (text::sameNumber(fromExcl, b[i - 1]) || (i == 1 && fromExcl <= b[0]));
    if (!startFits) {
        const QString to = toIncl ? text::formatGeneral(*toIncl) : QStringLiteral("(no bound)");
        throw DeriveError(QStringLiteral("the interval above %1 up to %2 is no bracket of the %3")
                              .arg(text::formatGeneral(fromExcl), to, bounds.what()));
    }
    return b[i];
}

} // namespace derive
