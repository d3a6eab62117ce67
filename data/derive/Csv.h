#pragma once
// Reading the comma-separated files of data/standard/: quoted cells, commas and line breaks
// inside quotes, a UTF-8 byte-order mark and CR LF line ends are handled.
#include <QList>
#include <QString>
#include <QStringList>

namespace derive {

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
// `keepBlankLines`, and no record without. Throws DeriveError on an unterminated quote, its
// line() the line where the record starts.
QList<CsvRecord> splitCsv(const QString &text, QChar separator = QLatin1Char(','), bool keepBlankLines = false);

// Parses the text of a whole file. Throws DeriveError on an unterminated quote, its line() the
// line the unfinished record starts at.
CsvFile parseCsv(const QString &fileName, const QString &content);

// Reads and parses a file. Throws DeriveError when it cannot be read.
CsvFile readCsv(const QString &path);

} // namespace derive
