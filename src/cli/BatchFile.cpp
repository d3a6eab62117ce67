#include "cli/BatchFile.h"

#include "core/Csv.h"
#include "core/Text.h"

#include <QStringList>

namespace cli {

namespace {

bool isBlank(const CsvRecord &record)
{
    for (const QString &f : record.cells)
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
    // Blank lines are kept: one between castings is reported, not passed over.
    QList<CsvRecord> records;
    try {
        records = splitCsv(text, separator, true);
    } catch (const CsvError &e) {
        throw BatchError(QStringLiteral("Строка %1: кавычка поля не закрыта до конца файла").arg(e.line()));
    }
    if (records.isEmpty() || isBlank(records.first()))
        throw BatchError(QStringLiteral("В первой строке файла нет заголовка: нужны столбцы %1")
                             .arg(castingFieldNames().join(QStringLiteral(", "))));

    // The header: every column known, none twice, none missing.
    QStringList columns;
    for (const QString &name : records.first().cells) {
        const QString column = name.trimmed().toCaseFolded();
        if (!castingFieldNames().contains(column))
            throw BatchError(QStringLiteral("В заголовке неизвестный столбец «%1»: столбцы называются %2")
                                 .arg(text::excerpt(name.trimmed()), castingFieldNames().join(QStringLiteral(", "))));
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
        } else if (r.cells.size() != columns.size()) {
            line.problem = QStringLiteral("полей в строке %1, а столбцов в заголовке %2 (разделитель «%3»)")
                               .arg(r.cells.size())
                               .arg(columns.size())
                               .arg(separator);
        } else {
            for (qsizetype i = 0; i < columns.size(); ++i)
                line.record.insert(columns.at(i), r.cells.at(i).trimmed());
        }
        lines << line;
    }
    return lines;
}

} // namespace cli
