// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How much of each reference table a database holds: of the figures its records could hold (every
// result column of every record), how many are there. Read through the store, so it serves the
// shipped data and an Access file alike.
#include "refdata/RefStore.h"

#include <QList>
#include <QString>

struct TableCoverage {
    QString table;   // reference table, "oneKRTO"
    int filled = 0;  // figures present
    int cells = 0;   // figures the records could hold
    QString problem; // why the table could not be read, or empty
};

// One entry per reference table, oneKRTO … elevenOP. Never throws: a table that cannot be read
// says so in its `problem`.
QList<TableCoverage> measureCoverage(RefStore &store);

// The coverage in words, a line per table, named as the standard names it.
QString coverageText(const QList<TableCoverage> &coverage);
