// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The eleven reference tables as a database must hold them before a figure is read from it (their
// columns are standard::tableLayouts()): every figure of the kind its column holds; in an Access
// file also one record for every key the program looks a table up by, and no two records with
// the same keys. A table that does not fit is damaged: its figures are never passed on, and the
// message names the table, the record and the column.
#include "refdata/TableSnapshot.h"
#include "standard/Tables.h"

#include <QString>

namespace tablefit {

// The layout of a table the program reads, its name matched without regard to case; null for
// any other table.
const standard::TableLayout *layoutOf(const QString &table);

// Checks the figures of a table just read from any database: every figure, and every key of
// Tables 14 and 5 (which are degrees and rows), of the kind its column holds. Throws
// DatabaseError ("файл повреждён: …") naming the record, the column and the cell in the standard's
// terms. A table the program does not read passes unchecked, as do columns the table lacks.
void checkFigures(const QString &table, const TableSnapshot &snapshot);

// Checks the keys of a table read from an Access file, which keeps no checksum, so that a key
// damaged into another value shows only here: every record has its keys, no two records have the
// same keys, and every key the program looks the table up by has its record. Throws DatabaseError as checkFigures does.
void checkKeys(const QString &table, const TableSnapshot &snapshot);

// The message for a table of a database found damaged: "файл повреждён: таблица «…» не
// читается — <reason>".
QString damagedTable(const QString &table, const QString &reason);

} // namespace tablefit
