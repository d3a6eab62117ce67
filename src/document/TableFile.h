// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A reference table in its printed layout as a file a spreadsheet opens (engine/PrintedTable.h
// gives the lines of cells): comma-separated text, or an .xlsx workbook of one sheet. Both are
// written whole or not at all and read back to the same lines of cells.
#include <QList>
#include <QString>
#include <QStringList>

// Whether a file is taken for a workbook: its name ends in ".xlsx".
bool isWorkbookFile(const QString &path);

// Writes the lines to `path`: an .xlsx workbook (a figure that reads as a decimal number as a
// number) or CSV (UTF-8 with a byte-order mark, CR LF). An empty text, or why not, for the user.
QString writeTableFile(const QString &path, const QList<QStringList> &lines, const QString &sheetName);

// Reads the lines of a file written so, or saved by a spreadsheet: CSV with cells separated by
// `separator` (a spreadsheet of a Russian locale separates them by semicolons, and its numbers
// hold commas, so only the table's headings tell which separator a file uses), or the first sheet
// of an .xlsx workbook (numbers come back with the decimal comma; `separator` is not used).
// Throws DatabaseError, naming the file, when it cannot be read as such.
QList<QStringList> readTableFile(const QString &path, QChar separator = QLatin1Char(','));
