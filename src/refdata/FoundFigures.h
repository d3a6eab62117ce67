// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figures a store's tables have given, by what was asked (table, keys and result column), so
// that a lookup asked again finds its figure without going through the table. A batch asks the
// same few hundred cells for every casting; the window asks them again at every step.
//
// Only a figure found in a record of the table is kept: a missing figure, a figure the user
// supplied and every failure are asked for afresh. The store that holds it clears it whenever it
// reads its tables anew, so that a kept figure is always the one its table holds now. Its size
// is bounded by the cells of the tables.
#include "refdata/FigureSource.h"
#include "refdata/LookupKey.h"

#include <QHash>
#include <QList>
#include <QString>

class FoundFigures {
public:
    // The figure found before for exactly these table, keys and column; null when none was.
    const Figure *find(const QString &table, const QList<LookupKey> &keys, const QString &column) const;
    void keep(const QString &table, const QList<LookupKey> &keys, const QString &column, const Figure &figure);
    void clear() { m_figures.clear(); }
    // Whether the store's tables never change while it lives (one reading no file of its own, as
    // tochlit-calc's does): a lookup then asks here before it opens its table at all.
    bool lastsAsLongAsTheStore() const { return m_lasting; }
    void setLastsAsLongAsTheStore(bool lasting) { m_lasting = lasting; }

    // The lookups asked: a figure kept is given as found while the tables stay as they were read.
    struct Asked {
        QString table;
        QString column;
        QList<LookupKey> keys;
        friend bool operator==(const Asked &a, const Asked &b);
    };

private:
    QHash<Asked, Figure> m_figures;
    bool m_lasting = false;
};

size_t qHash(const FoundFigures::Asked &asked, size_t seed = 0);
