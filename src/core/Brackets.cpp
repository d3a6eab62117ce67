// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Brackets.h"

#include "core/Text.h"

#include <utility>

std::optional<int> findBracketIndex(const QList<double> &bounds, double x)
{
    // Written as negated comparisons so that a NaN fails both and gets no bracket. With bounds {0,
    // 10, 20}: x=0 and x=10 give 1, x=10.5 gives 2, and x=25 gives nothing.
    if (bounds.size() < 2 || !(x >= bounds.first()) || !(x <= bounds.last()))
        return std::nullopt;
    for (int i = 1; i < bounds.size(); ++i)
        if (x <= bounds[i])
            return i;
    return std::nullopt;
}

BracketBounds::BracketBounds(QString what, QList<double> bounds) : m_what(std::move(what)), m_bounds(std::move(bounds))
{
    // Every lookup by a bracket keys its table by the bound's text: written once here.
    m_texts.reserve(m_bounds.size());
    // Each bound's text is written once here, so lookups never format it again.
    for (double b : m_bounds)
        m_texts << text::formatGeneral(b);
}

QList<double> BracketBounds::keysUpTo(double last) const
{
    QList<double> out;
    for (double k : keys())
        if (k <= last || text::sameNumber(k, last))
            out << k;
    return out;
}

std::optional<double> BracketBounds::keyOf(double x) const
{
    const auto index = findBracketIndex(m_bounds, x);
    if (!index)
        return std::nullopt;
    return m_bounds[*index];
}

std::optional<QString> BracketBounds::keyTextOf(double x) const
{
    const auto index = findBracketIndex(m_bounds, x);
    if (!index)
        return std::nullopt;
    return m_texts[*index];
}

std::optional<int> BracketBounds::indexOfKey(double key) const
{
    std::optional<int> found;
    // Starts at 1, so b1 is never a key. If several bounds match, the last one wins.
    for (int i = 1; i < m_bounds.size(); ++i)
        if (text::sameNumber(key, m_bounds[i]))
            found = i;
    return found;
}
