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

std::optional<QString> findBracketBound(const QStringList &bounds, double x)
{
    QList<double> values;
    values.reserve(bounds.size());
    for (const QString &b : bounds)
        values.append(text::readDecimal(b));
    const auto index = findBracketIndex(values, x);
    if (!index)
        return std::nullopt;
    return bounds[*index];
}
