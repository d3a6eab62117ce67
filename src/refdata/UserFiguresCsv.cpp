#include "refdata/UserFiguresCsv.h"

#include "core/Errors.h"
#include "core/Text.h"
#include "refdata/UserFigures.h"

#include "derive/Csv.h"
#include "derive/DeriveError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>

namespace {

// The header, in the order the columns are written; a file read back may have them in any order.
const QStringList kHeader = {
    QStringLiteral("Таблица"), QStringLiteral("Строка"), QStringLiteral("Графа"),
    QStringLiteral("Как введено"), QStringLiteral("Значение"), QStringLiteral("Дата"),
    QStringLiteral("Источник"), QStringLiteral("ref_table"), QStringLiteral("keys"),
    QStringLiteral("ref_column"),
};
enum Column { PrintedTable, PrintedRow, PrintedColumn, Typed, Used, Entered, Origin, Table, Keys, RefColumn };

QString cell(const QString &text)
{
    static const QString special = QStringLiteral(",\"\r\n");
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return special.contains(c); }))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Local time with its offset from UTC, to the second, or to the millisecond when there are any.
QString dateText(const QDateTime &time)
{
    const QDateTime local = time.toLocalTime();
    const QDateTime withOffset = local.toOffsetFromUtc(local.offsetFromUtc());
    return withOffset.toString(local.time().msec() == 0 ? Qt::ISODate : Qt::ISODateWithMs);
}

} // namespace

void exportUserFigures(const UserFigures &figures, const QString &path)
{
    QString text = kHeader.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const UserFigure &f : figures.all()) {
        QStringList cells(kHeader.size());
        cells[PrintedTable] = f.printedTable;
        cells[PrintedRow] = f.printedRow;
        cells[PrintedColumn] = f.printedColumn;
        cells[Typed] = f.typed;
        cells[Used] = f.used;
        cells[Entered] = dateText(f.entered);
        cells[Origin] = f.origin;
        cells[Table] = f.table;
        cells[Keys] = f.keys;
        cells[RefColumn] = f.column;
        for (QString &c : cells)
            c = cell(c);
        text += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArrayLiteral("\xEF\xBB\xBF")) < 0
        || file.write(text.toUtf8()) < 0 || !file.commit())
        throw DatabaseError(QStringLiteral("Не удалось записать файл «%1»: %2")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
}

int importUserFigures(UserFigures &figures, const QString &path)
{
    const QString fileName = QFileInfo(path).fileName();
    const auto refused = [&](const QString &why) {
        return DatabaseError(QStringLiteral("Файл «%1» не загружен: %2. Ни одно значение из него не сохранено.")
                                 .arg(text::pathExcerpt(fileName), why));
    };
    const auto refusedAt = [&](int line, const QString &why) {
        return refused(QStringLiteral("в строке %1: %2").arg(line).arg(why));
    };

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("Не удалось открыть файл «%1»: %2")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw DatabaseError(QStringLiteral("Не удалось прочитать файл «%1»: %2")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        throw refused(QStringLiteral("он не в кодировке UTF-8"));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (text.trimmed().isEmpty())
        throw refused(QStringLiteral("он пуст"));

    derive::CsvFile csv;
    try {
        csv = derive::parseCsv(fileName, text);
    } catch (const derive::DeriveError &e) {
        throw refusedAt(e.line(), QStringLiteral("открыта кавычка, которая до конца файла не закрыта"));
    }

    QList<int> at;
    for (const QString &name : kHeader) {
        const int index = csv.column(name);
        if (index < 0)
            throw refused(QStringLiteral("в заголовке нет графы «%1» (нужны графы %2, через запятую)")
                              .arg(name, kHeader.join(QStringLiteral(", "))));
        at << index;
    }
    if (csv.header.size() != kHeader.size())
        throw refused(QStringLiteral("в заголовке %1 граф вместо %2").arg(csv.header.size()).arg(kHeader.size()));

    QList<UserFigure> read;
    for (const derive::CsvRecord &record : csv.records) {
        if (record.cells.size() != kHeader.size())
            throw refusedAt(record.line, QStringLiteral("%1 граф вместо %2").arg(record.cells.size()).arg(kHeader.size()));
        const auto value = [&](Column c) { return record.cells.at(at.at(c)); };
        UserFigure f;
        f.table = value(Table);
        f.keys = value(Keys);
        f.column = value(RefColumn);
        f.typed = value(Typed);
        f.used = value(Used);
        f.origin = value(Origin);
        f.printedTable = value(PrintedTable);
        f.printedRow = value(PrintedRow);
        f.printedColumn = value(PrintedColumn);
        const QString date = value(Entered).trimmed();
        f.entered = QDateTime::fromString(date, Qt::ISODateWithMs);
        if (!f.entered.isValid())
            throw refusedAt(record.line, QStringLiteral("дата «%1» не распознана (нужен вид 2026-12-12T19:30:00+03:00)")
                                             .arg(text::excerpt(date)));
        if (const QString d = UserFigures::defect(f); !d.isEmpty())
            throw refusedAt(record.line, d);
        if (f.origin.trimmed().isEmpty())
            f.origin = QStringLiteral("импортировано из %1").arg(fileName);
        read << f;
    }
    figures.put(read);
    return int(read.size());
}
