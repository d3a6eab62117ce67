#include "cli/BatchFile.h"

#include <QStringList>

namespace cli {

namespace {

struct CsvRecord {
    int line = 0;
    QStringList fields;
};

// Splits the text into records: fields separated by `separator`, quoted fields may hold the
// separator, doubled quotes and line breaks. Each record knows the line it starts on.
QList<CsvRecord> splitCsv(const QString &text, QChar separator)
{
    QList<CsvRecord> records;
    CsvRecord current{1, {}};
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    int line = 1;
    const auto endRecord = [&] {
        current.fields << field;
        records << current;
        current = CsvRecord{line, {}};
        field.clear();
        fieldStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && field.trimmed().isEmpty()) {
            field.clear();
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            current.fields << field;
            field.clear();
            fieldStarted = true;
        } else if (c == QLatin1Char('\r')) {
            // The carriage return of a Windows line break.
        } else if (c == QLatin1Char('\n')) {
            ++line;
            endRecord();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (fieldStarted || !field.isEmpty() || !current.fields.isEmpty())
        endRecord();
    return records;
}

bool isBlank(const CsvRecord &record)
{
    for (const QString &f : record.fields)
        if (!f.trimmed().isEmpty())
            return false;
    return true;
}

} // namespace

QList<BatchLine> readBatch(const QByteArray &content)
{
    QString text = QString::fromUtf8(content);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0);
    const QChar separator = firstLine.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
    QList<CsvRecord> records = splitCsv(text, separator);
    if (records.isEmpty() || isBlank(records.first()))
        throw BatchError(QStringLiteral("В первой строке файла нет заголовка: нужны столбцы %1")
                             .arg(castingFieldNames().join(QStringLiteral(", "))));

    // The header: every column known, none twice, none missing.
    QStringList columns;
    for (const QString &name : records.first().fields) {
        const QString column = name.trimmed().toCaseFolded();
        if (!castingFieldNames().contains(column))
            throw BatchError(QStringLiteral("В заголовке неизвестный столбец «%1»: столбцы называются %2")
                                 .arg(name.trimmed(), castingFieldNames().join(QStringLiteral(", "))));
        if (columns.contains(column))
            throw BatchError(QStringLiteral("В заголовке дважды столбец «%1»").arg(column));
        columns << column;
    }
    QStringList missing;
    for (const QString &name : castingFieldNames())
        if (!columns.contains(name))
            missing << name;
    if (!missing.isEmpty())
        throw BatchError(QStringLiteral("В заголовке нет %1 %2")
                             .arg(missing.size() == 1 ? QStringLiteral("столбца") : QStringLiteral("столбцов"),
                                  missing.join(QStringLiteral(", "))));

    records.removeFirst();
    while (!records.isEmpty() && isBlank(records.last()))
        records.removeLast();

    QList<BatchLine> lines;
    for (const CsvRecord &r : records) {
        BatchLine line;
        line.line = r.line;
        if (isBlank(r)) {
            line.problem = QStringLiteral("пустая строка: в ней нет отливки");
        } else if (r.fields.size() != columns.size()) {
            line.problem = QStringLiteral("полей в строке %1, а столбцов в заголовке %2 (разделитель «%3»)")
                               .arg(r.fields.size())
                               .arg(columns.size())
                               .arg(separator);
        } else {
            for (qsizetype i = 0; i < columns.size(); ++i)
                line.record.insert(columns.at(i), r.fields.at(i).trimmed());
        }
        lines << line;
    }
    return lines;
}

} // namespace cli
