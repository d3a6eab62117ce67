// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Derivation of the eleven reference tables from the standard's tables in data/standard/.
// Every table holds one record for each key combination the program looks it up by (Tables 14
// and 5 excepted: their keys come only from rows of the standard); a figure not read yet is NULL
// and named in the record's `unread` column, so a lookup reports it missing instead of finding
// no record. Keys are unique: a file that repeats a key stops the build.
#include "RefTable.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace derive {

// The source codes of SOURCES.csv with their addresses.
QMap<QString, QString> readSources(const QString &standardDir);

// All eleven tables, in the order of standard::tableLayouts(). Throws DeriveError with the file and
// line when a row does not fit (an interval that is no bracket of the program, a cell that is
// neither a figure, a dash nor "?", a figure without a known source, a key given twice).
QList<RefTable> deriveAll(const QString &standardDir);

} // namespace derive
