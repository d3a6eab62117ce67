#include "core/Brackets.h"

#include "core/Text.h"

std::optional<int> findBracketIndex(const QList<double> &bounds, double x)
{
    if (bounds.size() < 2 || !(x >= bounds.first()) || !(x <= bounds.last()))
        return std::nullopt;
    for (int i = 1; i < bounds.size(); ++i)
        if (x <= bounds[i])
            return i;
    return std::nullopt;
}

std::optional<QString> findBracketBound(const QStringList &bounds, double x) { return BracketBounds(bounds).find(x); }

BracketBounds::BracketBounds(const QStringList &texts) : m_texts(texts)
{
    m_values.reserve(texts.size());
    for (const QString &b : texts)
        m_values.append(text::readDecimal(b));
}

std::optional<QString> BracketBounds::find(double x) const
{
    const auto index = findBracketIndex(m_values, x);
    if (!index)
        return std::nullopt;
    return m_texts[*index];
}
