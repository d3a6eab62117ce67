// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reference rows for the Step 1 lookups whose results tell which keys found them:
//   oneKRTO  (max = the i-th size bracket, id)  -> tochn_tipN = id*100 + i*10 + N   ("911")
//   twoSTPO  (max = the i-th size bracket, id)  -> tochn_tipN = i, or i + 7 for id 8 (the degree)
//   eightRPNOO (stepentochnpov = d)             -> ryadbolishie = d + 20             (the row)
//   nineMLP  (ryad = r)                         -> litpripusk = r / 10               ("2,1")
#include "support/MemoryStore.h"

#include <QList>

namespace accuracy_tables {

// The bound that ends each size bracket, i = 1 .. 7.
inline const QList<qlonglong> &brackets()
{
    static const QList<qlonglong> b = {100, 250, 630, 1600, 4000, 10000, 1000000};
    return b;
}

inline QString classFor(int id, int bracketIndex, int alloy)
{
    return QString::number(id * 100 + bracketIndex * 10 + alloy);
}

inline int degreeFor(int id, int bracketIndex) { return id == 8 ? bracketIndex + 7 : bracketIndex; }

// Rows for every process key 1 .. 9 of both accuracy tables.
inline void fill(MemoryStore &store)
{
    const QStringList accuracyColumns = {"max", "id", "tochn_tip1", "tochn_tip2", "tochn_tip3", "tochn_tip4"};
    QList<QVariantList> classes, degrees;
    for (int i = 1; i <= brackets().size(); ++i) {
        const qlonglong b = brackets()[i - 1];
        for (int id = 1; id <= 9; ++id) {
            QVariantList row = {b, qlonglong(id)};
            for (int n = 1; n <= 4; ++n)
                row << qlonglong(classFor(id, i, n).toLongLong());
            classes << row;
        }
        for (int id = 1; id <= 9; ++id) {
            QVariantList row = {b, qlonglong(id)};
            for (int n = 1; n <= 4; ++n)
                row << qlonglong(degreeFor(id, i));
            degrees << row;
        }
    }
    store.addTable("oneKRTO", accuracyColumns, classes);
    store.addTable("twoSTPO", accuracyColumns, degrees);
    QList<QVariantList> rows, allowances;
    for (int d = 1; d <= 14; ++d)
        rows << QVariantList{qlonglong(d), qlonglong(d + 20)};
    for (int r = 21; r <= 34; ++r)
        allowances << QVariantList{qlonglong(r), double(r) / 10};
    store.addTable("eightRPNOO", {"stepentochnpov", "ryadbolishie"}, rows);
    store.addTable("nineMLP", {"ryad", "litpripusk"}, allowances);
}

// The allowance-row table without the row for degree `d`.
inline void dropDegree(MemoryStore &store, int d)
{
    QList<QVariantList> rows;
    for (int k = 1; k <= 14; ++k)
        if (k != d)
            rows << QVariantList{qlonglong(k), qlonglong(k + 20)};
    store.addTable("eightRPNOO", {"stepentochnpov", "ryadbolishie"}, rows);
}

} // namespace accuracy_tables
