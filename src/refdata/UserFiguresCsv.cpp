// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/UserFiguresCsv.h"

#include "core/Errors.h"
#include "core/FileProblem.h"
#include "core/Plural.h"
#include "core/Text.h"
#include "refdata/FigureEntry.h"
#include "refdata/FigureTerms.h"
#include "refdata/UserFigures.h"

#include "core/Csv.h"
#include "standard/Tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <algorithm>

namespace {

// The header, in the order the columns are written; a file read back may have them in any order.
const QStringList kHeader = {
    QStringLiteral("Таблица"),  QStringLiteral("Строка"),     QStringLiteral("Графа"),    QStringLiteral("Как введено"),
    QStringLiteral("Значение"), QStringLiteral("Дата"),       QStringLiteral("Источник"), QStringLiteral("ref_table"),
    QStringLiteral("keys"),     QStringLiteral("ref_column"),
};
// Each value is the position of its name in kHeader, so cells[Typed] fills the fourth written
// column; on reading, `at` maps each value to wherever the file actually has that column.
enum Column { PrintedTable, PrintedRow, PrintedColumn, Typed, Used, Entered, Origin, Table, Keys, RefColumn };

// Local time with its offset from UTC, to the second, or to the millisecond when there are any.
QString dateText(const QDateTime &time)
{
    // The time is first turned to local time and then given that local offset explicitly, so the
    // text carries its offset (e.g. "+03:00") and reads back as the same instant wherever the file
    // is loaded.
    const QDateTime local = time.toLocalTime();
    const QDateTime withOffset = local.toOffsetFromUtc(local.offsetFromUtc());
    // Milliseconds are written only when there are any: 19:30:00.000 gives "…T19:30:00+03:00",
    // 19:30:00.250 gives "…T19:30:00.250+03:00"; the reader parses the cell with
    // Qt::ISODateWithMs.
    return withOffset.toString(local.time().msec() == 0 ? Qt::ISODate : Qt::ISODateWithMs);
}

} // namespace

// Writes the header and then one record per figure in the order all() returns them, and returns
// how many figures were written; with no figures the file holds the header alone and 0 is
// returned. A failure text from writeCsvFile becomes a DatabaseError.
int exportUserFigures(const UserFigures &figures, const QString &path)
{
    const QList<UserFigure> all = figures.all();
    QList<QStringList> records{kHeader};
    for (const UserFigure &f : all) {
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
        records << cells;
    }
    const QString failure = writeCsvFile(path, records);
    if (!failure.isEmpty())
        throw DatabaseError(failure);
    return int(all.size());
}

namespace {

// The longest line read: a figure's line is a few hundred bytes, a quoted cell may run over
// several lines.
constexpr qint64 kLineLimit = 64 * 1024;
// How many refused records are named one by one; the others are counted.
constexpr int kRefusalsNamed = 10;
// How many replacements the question names one by one.
constexpr int kReplacementsNamed = 15;
// How often the progress is told: every so many records or bytes, whichever comes first.
constexpr int kProgressEvery = 500;
// Together with kProgressEvery: a file of small records is reported every 500 records, a file of
// long records every 256 KB read.
constexpr qint64 kProgressBytes = 256 * 1024;

// text::countOf picks among the three Russian forms (one, few, many) by the number.
QString figuresCount(long long n)
{
    return text::countOf(n, QStringLiteral("значение"), QStringLiteral("значения"), QStringLiteral("значений"));
}

QString linesCount(long long n)
{
    return text::countOf(n, QStringLiteral("строка"), QStringLiteral("строки"), QStringLiteral("строк"));
}

// Reads a file line by line as UTF-8, no line longer than kLineLimit.
class LineReader {
public:
    // Keeps a reference to `file`, which must be open and outlive the reader; `refused` builds the
    // error thrown when the content shows the file is not a figures file.
    LineReader(QFile &file, const std::function<DatabaseError(const QString &)> &refused)
        : m_file(file), m_refused(refused)
    {}

    // The next line without its line end, or nothing at the end of the file.
    std::optional<QString> next()
    {
        if (m_file.atEnd())
            return std::nullopt;
        // Asking for one byte more than the limit lets the check below tell a line that fits from
        // one that runs over.
        QByteArray bytes = m_file.readLine(kLineLimit + 1);
        // An empty read counts as a failure only when the device reports an error; otherwise it is
        // an empty line.
        if (bytes.isEmpty() && m_file.error() != QFileDevice::NoError)
            throw DatabaseError(QStringLiteral("Не удалось прочитать файл «%1»: %2")
                                    .arg(QDir::toNativeSeparators(m_file.fileName()), fileProblem(m_file)));
        ++m_line;
        // A line without '\n' is accepted only when it is the file's last; anywhere else it was
        // cut by the limit, and the whole file is refused.
        if (!bytes.endsWith('\n') && !m_file.atEnd())
            throw m_refused(
                QStringLiteral("строка %1 длиннее %2 КБ — это не файл значений").arg(m_line).arg(kLineLimit / 1024));
        // A UTF-8 byte order mark is removed from the first line only, so the header's first name
        // still matches kHeader.
        if (m_line == 1 && bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        // Both '\n' and '\r' are chopped, so files with Windows line ends read the same as Unix
        // ones.
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        QString text = m_utf8(bytes);
        if (m_utf8.hasError())
            throw m_refused(QStringLiteral("он не в кодировке UTF-8 (строка %1)").arg(m_line));
        return text;
    }

    int line() const { return m_line; }
    qint64 position() const { return m_file.pos(); }

private:
    QFile &m_file;
    std::function<DatabaseError(const QString &)> m_refused;
    // Stateless: each line is decoded on its own, and any invalid byte sets hasError(), which
    // makes next() refuse the file with the line number.
    QStringDecoder m_utf8{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
    int m_line = 0;
};

// The cells of the next record, which may run over several lines inside quotes, and the line it
// starts at; nothing at the end of the file. Blank lines are passed over.
std::optional<CsvRecord> nextRecord(LineReader &reader, QChar separator,
                                    const std::function<DatabaseError(const QString &)> &refused)
{
    while (const auto first = reader.next()) {
        if (first->trimmed().isEmpty())
            continue;
        const int start = reader.line();
        QString text = *first;
        for (;;) {
            try {
                const QList<CsvRecord> records = splitCsv(text, separator);
                if (records.isEmpty())
                    break; // a blank line
                CsvRecord record = records.first();
                record.line = start;
                return record;
            } catch (const CsvError &) {
                // a quote still open: the record goes on in the next line
            }
            // The join stops once the text has passed kLineLimit, as it does at the end of the
            // file; either way an unclosed quote is reported instead of the rest of the file being
            // gathered into one record.
            const auto more = text.size() <= kLineLimit ? reader.next() : std::nullopt;
            if (!more)
                throw refused(
                    QStringLiteral("в строке %1: открыта кавычка, которая до конца файла не закрыта").arg(start));
            text += QLatin1Char('\n') + *more;
        }
    }
    return std::nullopt;
}

} // namespace

// Only reads and sorts: each record is refused, added, unchanged or a replacement, and `figures`
// is never changed. Returns nothing when `progress` returns false. A problem with the whole file
// (cannot be opened, too large, not UTF-8, bad header, too many figures) throws DatabaseError.
std::optional<FigureImport> readFigureImport(const UserFigures &figures, const QString &path,
                                             const std::function<bool(qint64, qint64)> &progress)
{
    FigureImport out;
    out.fileName = QFileInfo(path).fileName();
    // Captures `out` by reference so the message names the file's short name set just above.
    const std::function<DatabaseError(const QString &)> refused = [&](const QString &why) {
        return DatabaseError(QStringLiteral("Файл «%1» не загружен: %2. Ни одно значение из него не сохранено.")
                                 .arg(text::pathExcerpt(out.fileName), why));
    };

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(
            QStringLiteral("Не удалось открыть файл «%1»: %2").arg(QDir::toNativeSeparators(path), fileProblem(file)));
    const qint64 size = file.size();
    if (size > kImportFileLimit)
        throw refused(text::tooLargeFile(kImportFileLimit));

    LineReader reader(file, refused);
    // The header names the columns; a spreadsheet of a Russian locale separates them by ";".
    std::optional<QString> headerLine;
    // Blank lines before the header are skipped; a file holding only blank lines is refused as
    // empty.
    do
        headerLine = reader.next();
    while (headerLine && headerLine->trimmed().isEmpty());
    if (!headerLine)
        throw refused(QStringLiteral("он пуст"));
    QChar separator;
    QStringList header;
    int bestMatches = -1;
    // Both separators are tried and the one whose cells hold more kHeader names wins; a tie keeps
    // ','. A ";"-separated header split by ',' is one cell matching no name, and split by ';'
    // matches all ten. A header neither can split leaves no cells, so the first missing name is
    // reported below.
    for (QChar candidate : {QLatin1Char(','), QLatin1Char(';')}) {
        QStringList cells;
        try {
            const auto records = splitCsv(*headerLine, candidate);
            cells = records.isEmpty() ? QStringList() : records.first().cells;
        } catch (const CsvError &) {
        }
        for (QString &c : cells)
            c = c.trimmed();
        const int matches = int(
            std::count_if(kHeader.begin(), kHeader.end(), [&](const QString &name) { return cells.contains(name); }));
        if (matches > bestMatches) {
            bestMatches = matches;
            separator = candidate;
            header = cells;
        }
    }
    // at[c] is the file's position of Column c; columns may come in any order.
    QList<int> at;
    for (const QString &name : kHeader) {
        const int index = int(header.indexOf(name));
        if (index < 0)
            throw refused(
                QStringLiteral("в заголовке нет графы «%1» (нужны графы %2, через запятую или точку с запятой)")
                    .arg(name, kHeader.join(QStringLiteral(", "))));
        at << index;
    }
    // All ten names being present is not enough: an extra or repeated column also refuses the
    // file.
    if (header.size() != kHeader.size())
        throw refused(QStringLiteral("в заголовке %1 вместо %2")
                          .arg(text::countOf(header.size(), QStringLiteral("графа"), QStringLiteral("графы"),
                                             QStringLiteral("граф")))
                          .arg(kHeader.size()));

    const QStringList tables = standard::tableNames();
    // Keys join table, keys and column with U+001F, mapping each to the line where that cell first
    // appeared.
    QHash<QString, int> seen; // the cells read so far, by table, keys and column, with their line
    int records = 0;
    qint64 told = 0; // the position last told to `progress`
    while (const auto record = nextRecord(reader, separator, refused)) {
        // `records` grows only when `progress` is given. Progress is told every kProgressEvery
        // records, or once kProgressBytes more has been read since the last report.
        if (progress && (++records % kProgressEvery == 0 || reader.position() - told >= kProgressBytes)) {
            told = reader.position();
            if (!progress(told, size))
                return std::nullopt;
        }
        // Every refusal is counted, but only the first kRefusalsNamed keep their line and reason.
        const auto refuse = [&](const QString &why) {
            if (out.refusals.size() < kRefusalsNamed)
                out.refusals << FigureImport::Refusal{record->line, why};
            ++out.refused;
        };
        if (record->cells.size() != kHeader.size()) {
            refuse(QStringLiteral("%1 вместо %2")
                       .arg(text::countOf(record->cells.size(), QStringLiteral("графа"), QStringLiteral("графы"),
                                          QStringLiteral("граф")))
                       .arg(kHeader.size()));
            continue;
        }
        const auto value = [&](Column c) { return record->cells.at(at.at(c)).trimmed(); };
        UserFigure f;
        f.table = value(Table);
        f.keys = value(Keys);
        f.column = value(RefColumn);
        f.typed = value(Typed);
        f.origin = value(Origin);
        const QString date = value(Entered);
        f.entered = QDateTime::fromString(date, Qt::ISODateWithMs);
        // The figure the program uses is worked out from the typed text below; until then the
        // file's own stands for it in the check of what is missing.
        f.used = value(Used).isEmpty() ? f.typed : value(Used);
        // Checks run in a fixed order (date, completeness, known table, keys present, keys in
        // canonical form, entry accepted, Used matching), and the first that fails refuses the
        // record and moves on.
        if (!f.entered.isValid()) {
            refuse(QStringLiteral("дата «%1» не распознана (нужен вид 2026-12-12T19:30:00+03:00)")
                       .arg(text::excerpt(date)));
            continue;
        }
        if (const QString d = UserFigures::defect(f); !d.isEmpty()) {
            refuse(d);
            continue;
        }
        if (!tables.contains(f.table)) {
            refuse(QStringLiteral("справочной таблицы «%1» в программе нет").arg(text::excerpt(f.table)));
            continue;
        }
        const FigureRequest request = FigureRequest::fromKeyText(f.table, f.keys, f.column);
        if (f.keys.isEmpty()) {
            refuse(QStringLiteral("не указаны ключи записи"));
            continue;
        }
        // Keys are parsed and written back through keyText(); the cell must equal that text
        // exactly, so any other spelling of the same keys is refused.
        if (request.keyText() != f.keys) {
            refuse(QStringLiteral("ключи записи «%1» не того вида (нужен вид «max=250; id=3»)")
                       .arg(text::excerpt(f.keys)));
            continue;
        }
        const EntryVerdict verdict = checkEntry(request, f.typed);
        if (!verdict.accepted) {
            refuse(verdict.refusal);
            continue;
        }
        // An empty Used cell is accepted; a filled one must equal the value checkEntry derives
        // from the typed text.
        if (!value(Used).isEmpty() && value(Used) != verdict.used) {
            refuse(QStringLiteral("графа «%1» («%2») не отвечает графе «%3» («%4»: программа берёт «%5»)")
                       .arg(kHeader[Used], text::excerpt(value(Used)), kHeader[Typed], text::excerpt(f.typed),
                            verdict.used));
            continue;
        }
        // The first record for a cell wins; a later one is refused with the earlier line's number.
        const QString cellKey = f.table + QChar(0x1F) + f.keys + QChar(0x1F) + f.column;
        if (const auto earlier = seen.constFind(cellKey); earlier != seen.constEnd()) {
            refuse(QStringLiteral("та же ячейка, что в строке %1").arg(*earlier));
            continue;
        }
        // The check comes before the insert, so kImportFigureLimit distinct cells are accepted and
        // the next accepted cell refuses the whole file.
        if (seen.size() >= kImportFigureLimit)
            throw refused(QStringLiteral("программа берёт из одного файла не больше %1")
                              .arg(text::countOf(kImportFigureLimit, QStringLiteral("значения"),
                                                 QStringLiteral("значений"), QStringLiteral("значений"))));
        seen.insert(cellKey, record->line);

        // The printed wording comes from describeFigure, not from the file: its three printed
        // columns are never read.
        f.used = verdict.used;
        const FigureTerms terms = describeFigure(request);
        f.printedTable = terms.table;
        f.printedRow = terms.row;
        f.printedColumn = terms.column;
        if (f.origin.isEmpty())
            f.origin = QStringLiteral("импортировано из %1").arg(out.fileName);

        // A stored figure with the same used value counts as unchanged even when its typed text
        // differs; otherwise the pair of stored and read figures goes to replacements.
        const auto stored = figures.find(request);
        if (!stored)
            out.added << f;
        else if (stored->used == f.used)
            ++out.unchanged;
        else
            out.replacements << FigureImport::Replacement{*stored, f};
    }
    // A final report at the full size lets the caller show completion; a cancel here also returns
    // nothing.
    if (progress && !progress(size, size))
        return std::nullopt;
    return out;
}

// The added figures, plus the read side of each replacement when `replace` is set, go to one put()
// call, so all of them are stored or none; a write failure throws DatabaseError.
void applyFigureImport(UserFigures &figures, const FigureImport &import, bool replace)
{
    QList<UserFigure> stored = import.added;
    if (replace)
        for (const auto &r : import.replacements)
            stored << r.read;
    figures.put(stored);
}

QString replacementQuestion(const FigureImport &import)
{
    const qsizetype n = import.replacements.size();
    QStringList lines;
    lines << QStringLiteral("В файле «%1» другие значения для %2, у которых уже есть ваши значения:")
                 .arg(import.fileName)
                 .arg(text::countOf(n, QStringLiteral("ячейки"), QStringLiteral("ячеек"), QStringLiteral("ячеек")));
    lines << QString();
    // At most kReplacementsNamed cells are listed: with 20 replacements, 15 lines are shown and "…
    // и ещё 5 ячеек" follows.
    for (qsizetype i = 0; i < n && i < kReplacementsNamed; ++i) {
        const auto &r = import.replacements[i];
        lines << QStringLiteral("• %1; %2; %3: сейчас «%4», в файле «%5»")
                     .arg(r.read.printedTable, r.read.printedRow, r.read.printedColumn, r.stored.typed, r.read.typed);
    }
    if (n > kReplacementsNamed)
        lines << QStringLiteral("… и ещё %1")
                     .arg(text::countOf(n - kReplacementsNamed, QStringLiteral("ячейка"), QStringLiteral("ячейки"),
                                        QStringLiteral("ячеек")));
    lines << QString();
    lines << QStringLiteral("Заменить ваши значения значениями из файла? «Нет» оставит ваши значения; остальные "
                            "значения из файла будут загружены.");
    return lines.join(QLatin1Char('\n'));
}

// When replacements were declined, "Заменено" reads zero and a separate line counts the kept
// values.
QString importSummary(const FigureImport &import, bool replaced)
{
    const qsizetype replacements = import.replacements.size();
    QStringList lines;
    lines << QStringLiteral("Загружен файл «%1».").arg(import.fileName);
    lines << QStringLiteral("Добавлено: %1.").arg(figuresCount(import.added.size()));
    lines << QStringLiteral("Заменено: %1.").arg(figuresCount(replaced ? replacements : 0));
    if (!replaced && replacements > 0)
        lines << QStringLiteral("Оставлены ваши прежние (замена не подтверждена): %1.").arg(figuresCount(replacements));
    lines << QStringLiteral("Без изменений: %1.").arg(figuresCount(import.unchanged));
    // The colon is used only when refused lines follow; with none the line ends with a period.
    lines << QStringLiteral("Отклонено: %1%2")
                 .arg(linesCount(import.refused), import.refused > 0 ? QStringLiteral(":") : QStringLiteral("."));
    for (const auto &r : import.refusals)
        lines << QStringLiteral("строка %1: %2").arg(r.line).arg(r.reason);
    // The named refusals are followed by a count of the rest: 12 refused with 10 named adds "… и
    // ещё 2 строки".
    if (import.refused > import.refusals.size())
        lines << QStringLiteral("… и ещё %1.").arg(linesCount(import.refused - import.refusals.size()));
    return lines.join(QLatin1Char('\n'));
}
