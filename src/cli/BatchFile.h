// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A batch of castings in a CSV file: a header line names the columns as the options do
// (process, alloy, size, thickness, length, mould, treatment, mass, nominal, machining; any
// order, any case), then one casting a line. The separator is the comma, or the semicolon when
// the header holds one (as spreadsheets write CSV in Russian settings); a field with the
// separator in it is quoted ("120,50"). The file is UTF-8, with or without a byte-order mark.
//
// The batch is read one casting at a time, as it comes (from a pipe as from a file), so that a
// batch of any length is computed and written in the memory of one casting.
#include "cli/CastingFields.h"
#include "core/Errors.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringList>
#include <optional>

class QIODevice;

namespace cli {

// The file cannot serve as a batch at all (no header, a column missing, unknown or twice, not
// UTF-8), or its reading cannot go on (a quote never closed).
class BatchError : public TochlitError {
public:
    using TochlitError::TochlitError;
};

struct BatchLine {
    int line = 0;         // the line of the file where the casting starts, from 1
    CastingRecord record; // by column name, as given
    QString problem;      // why the line holds no casting (an empty line, too few fields); empty if it does
    bool blank = false;   // the line is empty
};

class BatchReader {
public:
    // Reads the header from `in`. Throws BatchError.
    explicit BatchReader(QIODevice &in);

    // The next line after the header, in the file's order; nothing at the end. Empty lines at the
    // very end are no castings and are left out; an empty line between castings is a line with a
    // problem, and so is a line that is not UTF-8. Throws BatchError for a quote never closed.
    std::optional<BatchLine> next();

    // The bytes read so far, the header included.
    qint64 bytesRead() const { return m_bytesRead; }

private:
    // The next line of the file without its line end; nothing at the end. `valid` is false for
    // a line that is not UTF-8 text.
    std::optional<QString> readLine(bool &valid);
    // The next record, which may run over several lines inside quotes, with the line it starts at.
    std::optional<BatchLine> nextRecord();

    QIODevice &m_in;
    QStringDecoder m_utf8{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
    QChar m_separator = QLatin1Char(',');
    QStringList m_columns; // the header's column names, case-folded, in file order
    int m_line = 0;        // the last line read
    qint64 m_bytesRead = 0;
    // Empty lines read and not yet given out: they are lines with a problem when a casting follows.
    int m_blankFrom = 0;
    int m_blankCount = 0;
    std::optional<BatchLine> m_held; // the record read after them
};

} // namespace cli
