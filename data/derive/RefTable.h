// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One reference table as the database holds it: its layout (standard/Tables.h) and its records.
#include "standard/Tables.h"

#include <QList>
#include <QVariant>

namespace derive {

using RefColumn = standard::Column;

struct RefTable : standard::TableLayout {
    // One value per column (keys, results, notes in this order); a null QVariant is NULL.
    QList<QList<QVariant>> records;

    QVariant value(int record, const QString &column) const;
};

} // namespace derive
