// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Csv.h"

#include "core/WholeFile.h"

#include <QDir>
#include <QFile>
#include <algorithm>

// Matching is exact and case-sensitive. With duplicate header names, the first one wins, and a
// name that is not in the header gives -1.
int CsvFile::column(const QString &name) const { return header.indexOf(name); }

QList<CsvRecord> splitCsv(const QString &text, QChar separator, bool keepBlankLines)
{
    QList<CsvRecord> rows;
    CsvRecord current;
    QString cell;
    // True between an opening quote and its closing one. Inside, the separator, CR and LF are
    // taken as cell text.
    bool quoted = false;
    // Set once a cell has text or was opened by a quote, so that a final record ending in an empty
    // quoted cell, such as `a,""` with no line break after it, is still emitted at the end.
    bool cellStarted = false;
    int line = 1;
    current.line = 1;

    auto endCell = [&] {
        current.cells << cell;
        cell.clear();
        cellStarted = false;
    };
    // A record that is only one empty cell (a blank line) is dropped unless keepBlankLines is set.
    // The next record takes `line`, which the caller has already moved past the LF.
    auto endRecord = [&] {
        endCell();
        if (keepBlankLines || !(current.cells.size() == 1 && current.cells.first().isEmpty()))
            rows << current;
        current = CsvRecord{};
        current.line = line;
    };

    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes stands for one quote, and its partner is skipped.
                // `"a""b"` reads as a"b.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    // A lone quote ends the quoted part. Any characters after it and before the
                    // separator are added to the same cell as plain text.
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                cell += c;
            }
            continue;
        }
        // A quote opens a quoted cell where only blanks stand before it in the cell.
        if (c == QLatin1Char('"') && cell.trimmed().isEmpty()) {
            // Drops the blanks before the quote, so ` "a"` yields `a`.
            cell.clear();
            quoted = true;
            cellStarted = true;
        } else if (c == separator) {
            endCell();
        } else if (c == QLatin1Char('\r')) {
            // part of a CR LF line end
        } else if (c == QLatin1Char('\n')) {
            // The counter moves before endRecord so that the next record starts on the line after
            // this LF.
            ++line;
            endRecord();
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    // When the text ends inside quotes, the error cites the line where the unfinished record
    // began, not the last line.
    if (quoted)
        throw CsvError(QStringLiteral("unterminated quote in the record of line %1").arg(current.line), current.line);
    // Emits the last record when the text has no final LF. An empty text, or one ending in LF,
    // adds nothing here.
    if (cellStarted || !cell.isEmpty() || !current.cells.isEmpty())
        endRecord();
    return rows;
}

CsvFile parseCsv(const QString &fileName, const QString &content)
{
    CsvFile file;
    file.fileName = fileName;
    QString text = content;
    // A UTF-8 byte-order mark decodes to U+FEFF at the start. Removing it keeps it out of the
    // first header name.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QList<CsvRecord> rows;
    try {
        // The error is rethrown with the file name in front and its line number kept.
        rows = splitCsv(text);
    } catch (const CsvError &e) {
        throw CsvError(QStringLiteral("%1: %2").arg(fileName, e.message()), e.line());
    }
    // Reached by an empty file or one with only blank lines, since splitCsv drops blank lines by
    // default.
    if (rows.isEmpty())
        throw CsvError(QStringLiteral("%1: no header row").arg(fileName));
    // The first non-blank record becomes the header. Header names are trimmed, but data cells keep
    // their blanks.
    file.header = rows.takeFirst().cells;
    for (QString &h : file.header)
        h = h.trimmed();
    file.records = rows;
    return file;
}

CsvFile readCsv(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw CsvError(QStringLiteral("%1: cannot be read (%2)").arg(path, f.errorString()));
    // Only '/' separates folders here: "data/x.csv" gives "x.csv", and a path without '/' is kept
    // whole.
    const QString name = path.section(QLatin1Char('/'), -1);
    return parseCsv(name, QString::fromUtf8(f.readAll()));
}

QString csvCell(const QString &text)
{
    // Only the comma is treated as a separator here, whatever separator the text will be read back
    // with.
    const auto special = [](QChar c) {
        return c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    };
    // A cell with none of these characters, the empty cell included, is written bare.
    if (std::none_of(text.begin(), text.end(), special))
        return text;
    QString quoted = text;
    // `say "hi"` becomes `"say ""hi"""`, which splitCsv reads back unchanged.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QStringList &cells)
{
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        line += csvCell(cells.at(i));
    }
    // Every record ends in CR LF, the last one included.
    line += QStringLiteral("\r\n");
    return line;
}

QString writeCsvFile(const QString &path, const QList<QStringList> &records)
{
    QString text = kCsvByteOrderMark;
    for (const QStringList &record : records)
        text += csvLine(record);
    // Written whole or not at all: a failed write (a full disk, say) leaves an earlier file as it was.
    WholeFile file(path);
    // If open fails, nothing is written. commit() then returns false because the device is not
    // open, and failure() already holds the reason that open gave.
    if (file.open())
        file.device()->write(text.toUtf8());
    // The message is in Russian and shows the path with the platform's native separators.
    if (!file.commit())
        return QStringLiteral("Не удалось записать файл «%1»: %2.").arg(QDir::toNativeSeparators(path), file.failure());
    return QString();
}
