// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading comma-separated files (the standard's tables in data/standard/, the user's figures, a
// batch of castings): quoted cells, separators and line breaks inside quotes, a UTF-8 byte-order
// mark and CR LF line ends are handled. And writing them: every CSV file the program writes (the
// user's figures exported, tochlit-calc's results) is UTF-8 with a byte-order mark, so that a
// spreadsheet reads the Cyrillic right, with CR LF line ends, its cells quoted where needed.
#include "core/Errors.h"

#include <QList>
#include <QString>
#include <QStringList>

// A text that cannot be read as CSV (an unterminated quote, no header) or a file that cannot be
// read at all.
class CsvError : public TochlitError {
public:
    explicit CsvError(const QString &message, int line = 0) : TochlitError(message), m_line(line) {}
    // The 1-based line of the file the failure is at, or 0 when the message names none.
    int line() const { return m_line; }

private:
    int m_line = 0;
};

struct CsvRecord {
    int line = 0; // physical line of the file where the record starts, 1-based
    QStringList cells;
};

struct CsvFile {
    QString fileName; // without folder, as it is cited in the database
    QStringList header;
    QList<CsvRecord> records;

    // Index of the header cell equal to `name`, or -1.
    int column(const QString &name) const;
};

// Splits a text into records: cells separated by `separator`; a quoted cell may hold the
// separator, doubled quotes and line breaks. A blank line is a record of one empty cell with
// `keepBlankLines`, and no record without. Throws CsvError on an unterminated quote, its
// line() the line where the record starts.
QList<CsvRecord> splitCsv(const QString &text, QChar separator = QLatin1Char(','), bool keepBlankLines = false);

// Parses the text of a whole file. Throws CsvError on an unterminated quote, its line() the
// line the unfinished record starts at.
CsvFile parseCsv(const QString &fileName, const QString &content);

// Reads and parses a file. Throws CsvError when it cannot be read.
CsvFile readCsv(const QString &path);

// The byte-order mark a written CSV text starts with.
inline constexpr QChar kCsvByteOrderMark = QChar(0xFEFF);

// A cell as written: in quotes, its quotes doubled, when it holds a comma, a quote, a CR or an LF
// (so that no cell splits its line or its record); as it is otherwise.
QString csvCell(const QString &text);

// A record as written: its cells, each by csvCell(), separated by commas, and the CR LF line end.
QString csvLine(const QStringList &cells);

// Writes the records to `path` as spreadsheets read Cyrillic right: UTF-8 with a byte-order mark,
// each record by csvLine(). The file is replaced as a whole or not at all; an empty text when it
// was written, else why not, for the user ("Не удалось записать файл …").
QString writeCsvFile(const QString &path, const QList<QStringList> &records);
