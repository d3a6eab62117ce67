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

// All eleven tables, in the order oneKRTO ... elevenOP. Throws DeriveError with the file and
// line when a row does not fit (an interval that is no bracket of the program, a cell that is
// neither a figure, a dash nor "?", a figure without a known source, a key given twice).
QList<RefTable> deriveAll(const QString &standardDir);

// The names of the eleven tables in that order.
QStringList tableNames();

// The kinds of final machining, the key `vidokonobrab` of elevenOP, in the printed order of
// Table 6: "Черновая", "Получистовая", "Чистовая", "Тонкая".
const QStringList &machiningKinds();

// The columns of Table 10 in printed order, each as the keys `tip` (mould type) and `vid`
// (treatment) of threeSKET.
const QList<QPair<QString, QString>> &warpageColumns();

// The eleven tables in that order, without records: each one's key columns in lookup order, its
// result columns and its note columns, with the kind of value each holds.
const QList<RefTable> &tableLayouts();
// The layout of one of them; throws DeriveError for a name that is none of the eleven.
RefTable tableLayout(const QString &name);

// The keys the program looks a table up by: for each key column, in key order, the values it
// looks up (every combination of them is looked up). Empty for Tables 14 and 5, whose keys are
// the degrees and rows other tables give.
QList<QList<QVariant>> programKeyDomain(const QString &table);

} // namespace derive
