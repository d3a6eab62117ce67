// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/FoundFigures.h"

#include <QHashFunctions>

namespace {

// Keys are equal when they name the same column, are passed the same way and carry the same
// value: a whole number given as 5 and a text "5" are different questions, whose answers (and
// the requests recorded with them) may differ.
bool sameKey(const LookupKey &a, const LookupKey &b)
{
    if (a.kind != b.kind || a.column != b.column)
        return false;
    return a.kind == LookupKey::Kind::Whole ? a.whole == b.whole : a.text == b.text;
}

} // namespace

bool operator==(const FoundFigures::Asked &a, const FoundFigures::Asked &b)
{
    if (a.table != b.table || a.column != b.column || a.keys.size() != b.keys.size())
        return false;
    for (qsizetype i = 0; i < a.keys.size(); ++i)
        if (!sameKey(a.keys[i], b.keys[i]))
            return false;
    return true;
}

size_t qHash(const FoundFigures::Asked &asked, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, asked.table);
    seed = combine(seed, asked.column);
    for (const LookupKey &key : asked.keys) {
        seed = combine(seed, int(key.kind));
        seed = combine(seed, key.column);
        seed = key.kind == LookupKey::Kind::Whole ? combine(seed, key.whole) : combine(seed, key.text);
    }
    return seed;
}

const Figure *FoundFigures::find(const QString &table, const QList<LookupKey> &keys, const QString &column) const
{
    const auto it = m_figures.constFind(Asked{table, column, keys});
    return it == m_figures.constEnd() ? nullptr : &*it;
}

void FoundFigures::keep(const QString &table, const QList<LookupKey> &keys, const QString &column, const Figure &figure)
{
    m_figures.insert(Asked{table, column, keys}, figure);
}
