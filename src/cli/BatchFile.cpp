// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/BatchFile.h"

#include "core/Csv.h"
#include "core/Text.h"

#include <QIODevice>

namespace cli {

namespace {

// The longest record read, over all its lines: far more than any casting's, so that only a quote
// left open (which would take the rest of the file into one field) reaches it.
constexpr qsizetype kRecordLimit = 16 * 1024 * 1024;

// True for an empty list or for cells holding only whitespace. For example, a line of separators
// alone is blank.
bool isBlank(const QStringList &cells)
{
    for (const QString &f : cells)
        if (!f.trimmed().isEmpty())
            return false;
    return true;
}

QString blankLine() { return QStringLiteral("пустая строка: в ней нет отливки"); }

QString notUtf8() { return QStringLiteral("файл не в кодировке UTF-8 (сохраните его как «CSV UTF-8»)"); }

} // namespace

// Returns nullopt only at the end of the device, since a line that is only "\n" is not empty.
// Every line read counts toward the line number and the bytes read.
std::optional<QString> BatchReader::readLine(bool &valid)
{
    QByteArray bytes = m_in.readLine();
    if (bytes.isEmpty())
        return std::nullopt;
    m_bytesRead += bytes.size();
    ++m_line;
    // The UTF-8 byte order mark is dropped, but only from the first line.
    if (m_line == 1 && bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // A loop, so that both "\r\n" and a lone ending are removed.
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    // A NUL is no text: a file in UTF-16 or a binary file has them.
    QString text = m_utf8(bytes);
    // m_utf8 keeps state between calls. After an error it is reset, so the next line decodes
    // afresh. The empty string, rather than nullopt, tells the caller that a line exists.
    valid = !m_utf8.hasError() && !bytes.contains('\0');
    if (!valid) {
        m_utf8.resetState();
        return QString();
    }
    return text;
}

// The header line must be valid UTF-8 and hold every known column exactly once. Any fault ends the
// reading with a BatchError.
BatchReader::BatchReader(QIODevice &in) : m_in(in)
{
    bool valid = true;
    const std::optional<QString> header = readLine(valid);
    if (!valid)
        throw BatchError(QStringLiteral("Строка 1: %1").arg(notUtf8()));
    const auto noHeader = [] {
        return BatchError(QStringLiteral("В первой строке файла нет заголовка: нужны столбцы %1")
                              .arg(castingFieldNames().join(QStringLiteral(", "))));
    };
    if (!header || header->trimmed().isEmpty())
        throw noHeader();
    // The separator is ';' if the header holds any ';', else ','. For example, "a;b,c" gives ';'.
    m_separator = header->contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
    QList<CsvRecord> records;
    try {
        records = splitCsv(*header, m_separator, true);
    } catch (const CsvError &) {
        // Unlike a record, the header is not continued onto the next line when a quote is left
        // open.
        throw BatchError(QStringLiteral("Строка 1: кавычка поля не закрыта до конца строки заголовка"));
    }
    if (records.isEmpty())
        throw noHeader();

    // The header: every column known, none twice, none missing.
    for (const QString &name : records.first().cells) {
        // Trimmed and case-folded, then compared against castingFieldNames as they stand.
        // m_columns keeps the header's order, so a record's cells map to columns by position.
        const QString column = name.trimmed().toCaseFolded();
        if (!castingFieldNames().contains(column))
            throw BatchError(QStringLiteral("В заголовке неизвестный столбец «%1»: столбцы называются %2")
                                 .arg(text::excerpt(name.trimmed()), castingFieldNames().join(QStringLiteral(", "))));
        if (m_columns.contains(column))
            throw BatchError(QStringLiteral("В заголовке дважды столбец «%1»").arg(column));
        m_columns << column;
    }
    QStringList missing;
    for (const QString &name : castingFieldNames())
        if (!m_columns.contains(name))
            missing << name;
    if (!missing.isEmpty())
        throw BatchError(QStringLiteral("В заголовке нет %1 %2")
                             .arg(missing.size() == 1 ? QStringLiteral("столбца") : QStringLiteral("столбцов"),
                                  missing.join(QStringLiteral(", "))));
}

// The line number given is the record's first physical line. Text that is not UTF-8 yields a line
// carrying a problem, rather than a throw.
std::optional<BatchLine> BatchReader::nextRecord()
{
    bool valid = true;
    std::optional<QString> text = readLine(valid);
    if (!text)
        return std::nullopt;
    BatchLine line;
    line.line = m_line;
    if (!valid) {
        line.problem = QStringLiteral("строка не в кодировке UTF-8");
        return line;
    }
    for (;;) {
        try {
            const QList<CsvRecord> records = splitCsv(*text, m_separator, true);
            // No record at all counts as one empty cell, so the line counts as blank.
            const QStringList cells = records.isEmpty() ? QStringList{QString()} : records.first().cells;
            if (isBlank(cells)) {
                line.blank = true;
                line.problem = blankLine();
            } else if (cells.size() != m_columns.size()) {
                // For example, 3 fields under a 4-column header give a problem naming both counts
                // and the separator in use.
                line.problem = QStringLiteral("полей в строке %1, а столбцов в заголовке %2 (разделитель «%3»)")
                                   .arg(cells.size())
                                   .arg(m_columns.size())
                                   .arg(m_separator);
            } else {
                // The record is keyed by column name, with each cell trimmed.
                for (qsizetype i = 0; i < m_columns.size(); ++i)
                    line.record.insert(m_columns.at(i), cells.at(i).trimmed());
            }
            return line;
        } catch (const CsvError &) {
            // a quote still open: the record goes on in the next line
        }
        // Appends the next physical line with the newline that readLine chopped, so a "\r\n"
        // inside a quoted field becomes "\n". Reading stops with an error at the end of the file,
        // on a line that is not UTF-8, or once the text exceeds kRecordLimit.
        const std::optional<QString> more = text->size() <= kRecordLimit ? readLine(valid) : std::nullopt;
        if (!more || !valid)
            throw BatchError(QStringLiteral("Строка %1: кавычка поля не закрыта до конца файла").arg(line.line));
        *text += QLatin1Char('\n') + *more;
    }
}

std::optional<BatchLine> BatchReader::next()
{
    // Empty lines are held back until a line with something in it follows: at the end of the file
    // they are no castings.
    while (m_blankCount == 0 && !m_held) {
        std::optional<BatchLine> line = nextRecord();
        if (!line)
            return std::nullopt;
        if (line->blank) {
            m_blankFrom = line->line;
            m_blankCount = 1;
            // The empty lines that follow it, counted without keeping them.
            while (true) {
                line = nextRecord();
                if (!line)
                    return std::nullopt;
                if (!line->blank)
                    break;
                ++m_blankCount;
            }
            m_held = std::move(line);
            break;
        }
        return line;
    }
    if (m_blankCount > 0) {
        BatchLine blank;
        // The held blanks are numbered consecutively from the first blank line of the run.
        blank.line = m_blankFrom++;
        blank.blank = true;
        blank.problem = blankLine();
        --m_blankCount;
        return blank;
    }
    // After the blanks, the line that ended the run is returned, together with any problem it
    // carries.
    std::optional<BatchLine> held = std::move(m_held);
    m_held.reset();
    return held;
}

} // namespace cli
