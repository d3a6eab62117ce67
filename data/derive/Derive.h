#pragma once
// Derivation of the eleven reference tables from the standard's tables in data/standard/.
// A table whose file is not written yet comes out with its columns and no records.
#include "RefTable.h"

#include <QList>
#include <QMap>
#include <QString>

namespace derive {

// The source codes of SOURCES.csv with their addresses.
QMap<QString, QString> readSources(const QString &standardDir);

// All eleven tables, in the order oneKRTO ... elevenOP. Throws DeriveError with the file and
// line when a row does not fit (an interval that is no bracket of the program, a cell that is
// neither a figure, a dash nor "?", a figure without a known source).
QList<RefTable> deriveAll(const QString &standardDir);

// The names of the eleven tables in that order.
QStringList tableNames();

} // namespace derive
