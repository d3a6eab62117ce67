// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One reference table as read at open: its column names in table order and its records in record
// order, each record one value per column (a null QVariant for NULL, otherwise qlonglong, double
// or QString).
#include <QList>
#include <QStringList>
#include <QVariant>

struct TableSnapshot {
    QStringList columns;
    QList<QList<QVariant>> records;
};
