// SPDX-License-Identifier: GPL-3.0-or-later
#include "Derive.h"

#include "Cells.h"
#include "DeriveError.h"
#include "core/Csv.h"
#include "core/Errors.h"
#include "core/Text.h"
#include "standard/Bounds.h"
#include "standard/Classes.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <functional>
#include <optional>

namespace derive {

// Finds the column by name through indexOf: an unknown column gives an invalid QVariant rather
// than an error, while `record` must be a valid index into records.
QVariant RefTable::value(int record, const QString &column) const
{
    const int i = indexOf(column);
    return i < 0 ? QVariant() : records.at(record).at(i);
}

namespace {

using standard::Scale;
using Type = RefColumn::Type;
namespace table = standard::table;
namespace column = standard::column;

// The layout of a table with no records yet.
RefTable tableLayout(const QString &name)
{
    // Looks the name up in the standard's catalogue of layouts, so every table built here has the
    // key, result and note columns the database expects; an unknown name throws.
    const standard::TableLayout *layout = standard::findLayout(name);
    if (!layout)
        throw DeriveError(QStringLiteral("no reference table \"%1\"").arg(name));
    RefTable t;
    // Copies only the TableLayout base part into the new table, which leaves records empty for the
    // readers below to fill.
    static_cast<standard::TableLayout &>(t) = *layout;
    return t;
}

// The standard's file, its failures as the derivation's.
CsvFile readStandardCsv(const QString &path)
{
    // Rethrows the CsvError as a DeriveError with the same message and line, so callers of the
    // derivation deal with one error type.
    try {
        return readCsv(path);
    } catch (const CsvError &e) {
        throw DeriveError(e.message(), e.line());
    }
}

// Keeps the layout's order, which matters: callers index the names by position, as processTable
// does with tips[g].
QStringList namesOf(const QList<RefColumn> &columns)
{
    QStringList out;
    for (const RefColumn &c : columns)
        out << c.name;
    return out;
}

// The one file of the folder whose name passes the test, or nothing.
std::optional<CsvFile> findFile(const QString &dir, const std::function<bool(const QString &)> &test)
{
    // Only *.csv files directly in the folder are listed, sorted by name, and the test sees bare
    // file names.
    const QStringList names = QDir(dir).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    QStringList hits;
    for (const QString &n : names)
        if (test(n))
            hits << n;
    if (hits.isEmpty())
        return std::nullopt;
    // Two matching files are an error rather than a choice: prefix "t09-" with both "t09-a.csv"
    // and "t09-b.csv" present throws and lists both.
    if (hits.size() > 1)
        throw DeriveError(QStringLiteral("%1: more than one file for one table: %2").arg(dir, hits.join(", ")));
    return readStandardCsv(QDir(dir).filePath(hits.first()));
}

std::optional<CsvFile> fileWithPrefix(const QString &dir, const QString &prefix)
{
    // The lambda holds `prefix` by reference, which is enough because findFile calls it only
    // before it returns.
    return findFile(dir, [&](const QString &n) { return n.startsWith(prefix); });
}

// Reads one record of a file, with the file and line in every message.
class Row {
public:
    // Holds references to the file, the record and the source map, so all three must outlive the
    // Row; each loop below builds it anew for each record of a file it keeps alive.
    Row(const CsvFile &file, const CsvRecord &record, const QMap<QString, QString> &sources)
        : m_file(file), m_record(record), m_sources(sources)
    {}

    // The file name and the record's starting line joined by a colon, as in "t01-x.csv:12"; it is
    // also stored as the record's source-row note.
    QString where() const { return QStringLiteral("%1:%2").arg(m_file.fileName).arg(m_record.line); }

    // All failures of a row pass through here, so every message starts with the file and line.
    [[noreturn]] void fail(const QString &what) const
    {
        throw DeriveError(QStringLiteral("%1: %2").arg(where(), what));
    }

    QString cell(int column) const
    {
        // A record with fewer cells than the index fails instead of yielding an empty cell; the
        // header name is added only when the index lies inside the header.
        if (column < 0 || column >= m_record.cells.size())
            fail(QStringLiteral("the row has no cell %1 (header \"%2\")")
                     .arg(column + 1)
                     .arg(column >= 0 && column < m_file.header.size() ? m_file.header[column] : QString()));
        // Cells are trimmed, so the isUnread and isEmpty tests of every reader see text without
        // surrounding spaces.
        return m_record.cells[column].trimmed();
    }

    double number(int column) const
    {
        // A cell readNumber cannot read is reported with its text and its header name.
        const auto v = readNumber(cell(column));
        if (!v)
            fail(QStringLiteral("\"%1\" under \"%2\" is no number").arg(cell(column), m_file.header.value(column)));
        return *v;
    }

    // The `max` key of an interval row, or nothing when a bound is not read yet.
    std::optional<double> intervalKey(int fromColumn, int toColumn, const BracketBounds &bounds) const
    {
        // An unread bound skips the whole row: the caller gets no key and gives no record for it.
        if (isUnread(cell(fromColumn)) || isUnread(cell(toColumn)))
            return std::nullopt;
        const double from = number(fromColumn);
        // An empty to-cell is passed as no value, leaving the upper end open for keyOfInterval to
        // settle against the bounds.
        const std::optional<double> to =
            cell(toColumn).isEmpty() ? std::nullopt : std::optional<double>(number(toColumn));
        try {
            return keyOfInterval(bounds, from, to);
        } catch (const DeriveError &e) {
            fail(e.message());
        }
    }

    // The source codes of the row; every code must be in SOURCES.csv, and a row with a figure
    // must name at least one.
    QString sources(bool hasFigure) const
    {
        // A file without a sources column behaves as though every row's sources cell were empty.
        const int c = m_file.column(QStringLiteral("sources"));
        const QString s = c >= 0 ? cell(c) : QString();
        // An empty or unread sources cell is accepted only on a row without figures.
        if (s.isEmpty() || isUnread(s)) {
            if (hasFigure)
                fail(QStringLiteral("the row carries figures but names no source"));
            return QString();
        }
        // Codes are split at '+' and each is trimmed before the lookup, so "A + B" checks "A" and
        // "B"; the text is returned unchanged.
        for (const QString &code : s.split(QLatin1Char('+')))
            if (!m_sources.contains(code.trimmed()))
                fail(QStringLiteral("source code \"%1\" is not in SOURCES.csv").arg(code));
        return s;
    }

private:
    const CsvFile &m_file;
    const CsvRecord &m_record;
    const QMap<QString, QString> &m_sources;
};

// The `unread` note: the names of the result columns not read yet, separated by spaces (names
// such as "0,12" hold commas), or NULL when every figure is read or a dash.
QVariant unreadNote(const QStringList &unread)
{
    // For example, unread {"0,12", "0,25"} gives the note "0,12 0,25".
    return unread.isEmpty() ? QVariant() : QVariant(unread.join(QLatin1Char(' ')));
}

// Appends the note values to a record and adds it. A row whose figures are all dashes or not
// read yet still gives its record: the lookup then finds the record and reports the missing
// figure instead of finding nothing.
void addRecord(RefTable &t, QList<QVariant> values, const QStringList &unread, const Row &row, bool hasFigure)
{
    // Checking the sources first means a row with figures but no source fails before anything is
    // added.
    const QString sources = row.sources(hasFigure);
    // Three notes follow the keys and results in this order: the unread note, the row's location,
    // and the source codes or NULL.
    values << unreadNote(unread) << QVariant(row.where()) << (sources.isEmpty() ? QVariant() : QVariant(sources));
    t.records << values;
}

// The program's keys of a table: for each key column, in key order, the values it looks up.
using KeyDomain = QList<QList<QVariant>>;

// Strings stay as they are; any other key is formatted as a number, so an Integer key and a Real
// key compare by their formatted text rather than by their QVariant type.
QString keyText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString ? v.toString() : text::formatGeneral(v.toDouble());
}

// Only the first keys.size() values of a record are keys; the U+001F separator keeps ("a","bc")
// and ("ab","c") apart as long as no key holds that character.
QString keySignature(const RefTable &t, const QList<QVariant> &record)
{
    QStringList parts;
    for (int i = 0; i < t.keys.size(); ++i)
        parts << keyText(record.at(i));
    return parts.join(QChar(0x1f));
}

// Gives "name value" pairs joined by commas, for error messages only.
QString describeKey(const RefTable &t, const QList<QVariant> &record)
{
    QStringList parts;
    for (int i = 0; i < t.keys.size(); ++i)
        parts << QStringLiteral("%1 %2").arg(t.keys[i].name, keyText(record.at(i)));
    return parts.join(QStringLiteral(", "));
}

// Checks that no two records share their keys, then gives every key combination of the domain
// that no row of the standard's file supplies a record of its own: all its figures NULL and
// named in `unread`, no source row. The records come in the domain's order; records with keys
// outside the domain follow in the order of the file.
void completeKeys(RefTable &t, const KeyDomain &domain)
{
    // The source-row note is used here only to name both rows of a duplicate; addRecord gives
    // every read record one.
    const int sourceRow = t.indexOf(QString(column::sourceRow));
    QHash<QString, int> bySignature;
    for (int r = 0; r < t.records.size(); ++r) {
        const QString sig = keySignature(t, t.records[r]);
        // The duplicate check runs before the domain is looked at, so tables without a domain are
        // checked too.
        if (bySignature.contains(sig))
            throw DeriveError(QStringLiteral("%1: the keys %2 of table %3 repeat those of %4")
                                  .arg(t.records[r].at(sourceRow).toString(), describeKey(t, t.records[r]), t.name,
                                       t.records[bySignature[sig]].at(sourceRow).toString()));
        bySignature.insert(sig, r);
    }
    // With no domain, or a key column without values, the records keep the file's order and no
    // filler records are made.
    if (domain.isEmpty())
        return;
    for (const QList<QVariant> &values : domain)
        if (values.isEmpty())
            return;
    QStringList allResults;
    for (const RefColumn &c : t.results)
        allResults << c.name;
    QList<QList<QVariant>> ordered;
    QList<bool> placed(t.records.size(), false);
    QList<int> index(domain.size(), 0);
    // Steps through every combination like an odometer, with the last key column turning fastest:
    // domain {{10,20},{1,2,3}} visits (10,1), (10,2), (10,3), (20,1), (20,2), (20,3).
    while (true) {
        QList<QVariant> keys;
        for (int d = 0; d < domain.size(); ++d)
            keys << domain[d][index[d]];
        // The match goes by signature, so a domain value must format the same way as the file's
        // key to find its record.
        const int r = bySignature.value(keySignature(t, keys), -1);
        if (r >= 0) {
            ordered << t.records[r];
            placed[r] = true;
        } else {
            // A filler record holds the keys, NULL for every result and the notes in layout order;
            // only the unread note is set, and it names every result column.
            QList<QVariant> record = keys;
            for (int i = 0; i < t.results.size(); ++i)
                record << QVariant();
            for (const RefColumn &note : t.notes)
                record << (note.name == column::unread ? unreadNote(allResults) : QVariant());
            ordered << record;
        }
        // Advances the last index and carries into earlier ones; when the carry runs past the
        // first column, every combination has been visited.
        int d = int(domain.size()) - 1;
        while (d >= 0 && ++index[d] == domain[d].size()) {
            index[d] = 0;
            --d;
        }
        if (d < 0)
            break;
    }
    // Records whose keys lie outside the domain come after the domain's records, in file order.
    for (int r = 0; r < t.records.size(); ++r)
        if (!placed[r])
            ordered << t.records[r];
    t.records = ordered;
}

// An Integer key is cast to qlonglong, which cuts off any fraction (12.7 becomes 12); other types
// keep the double.
QVariant keyValue(double key, Type type) { return type == Type::Integer ? QVariant(qlonglong(key)) : QVariant(key); }

// Tries alternative header names in order and takes the first one present; the error names only
// the first alternative.
int requireColumn(const CsvFile &f, const QStringList &names)
{
    for (const QString &n : names) {
        const int c = f.column(n);
        if (c >= 0)
            return c;
    }
    throw DeriveError(QStringLiteral("%1: no column \"%2\"").arg(f.fileName, names.first()));
}

// Tables 9, 11 and 13: a process row, an interval, and one printed range per alloy group.
RefTable processTable(const QString &name, const QString &dir, const QString &prefix, const BracketBounds &bounds,
                      Scale scale, const QMap<QString, QString> &sources)
{
    RefTable t = tableLayout(name);
    // The type of the first key decides whether the interval key is stored as an integer or as a
    // double.
    const Type maxType = t.keys.first().type;
    const QStringList tips = namesOf(t.results);

    const auto file = fileWithPrefix(dir, prefix);
    // A missing file gives an empty table, which completeKeys later fills with records whose
    // figures are all unread.
    if (!file)
        return t;
    const int idCol = requireColumn(*file, {QStringLiteral("process_row")});
    const int fromCol = requireColumn(*file, {QStringLiteral("from_excl"), QStringLiteral("from_excl_mm")});
    const int toCol = requireColumn(*file, {QStringLiteral("to_incl"), QStringLiteral("to_incl_mm")});
    // The four alloy-group columns are taken to be the ones right after to_incl, by position and
    // not by header.
    const int firstGroup = toCol + 1;
    for (const CsvRecord &rec : file->records) {
        const Row row(*file, rec, sources);
        // A row whose process number is unread gives no record at all.
        if (isUnread(row.cell(idCol)))
            continue;
        const auto key = row.intervalKey(fromCol, toCol, bounds);
        if (!key)
            continue;
        bool ok = false;
        const int id = row.cell(idCol).toInt(&ok);
        if (!ok)
            row.fail(QStringLiteral("process row \"%1\" is no whole number").arg(row.cell(idCol)));
        QList<QVariant> values{keyValue(*key, maxType), id};
        QList<QVariant> printedValues;
        QStringList unread;
        bool hasFigure = false;
        // Each group gives a middle value and its printed text: the record holds the interval key,
        // the process number, the four middle values and then the four printed texts, so tips must
        // name at least four results.
        for (int g = 0; g < 4; ++g) {
            const QString c = row.cell(firstGroup + g);
            // An unread cell is named in the unread note; an empty cell is a dash, NULL without a
            // note.
            if (isUnread(c)) {
                unread << tips[g];
                values << QVariant();
                printedValues << QVariant();
            } else if (c.isEmpty()) {
                values << QVariant();
                printedValues << QVariant();
            } else {
                try {
                    // middleOfRange reads the printed range on the table's scale; a
                    // ConversionError becomes a row failure with the location.
                    values << standard::middleOfRange(c, scale);
                } catch (const ConversionError &e) {
                    row.fail(e.message());
                }
                printedValues << c;
                hasFigure = true;
            }
        }
        addRecord(t, values + printedValues, unread, row, hasFigure);
    }
    return t;
}

// Tables 1, 2, 4 and the total tolerances: an interval and one figure per column.
RefTable intervalTable(const QString &name, const std::optional<CsvFile> &file, const BracketBounds &bounds,
                       const std::function<QString(const QString &)> &columnOfHeader,
                       const QMap<QString, QString> &sources)
{
    RefTable t = tableLayout(name);
    const Type maxType = t.keys.first().type;
    const QStringList resultColumns = namesOf(t.results);
    if (!file)
        return t;
    const int fromCol = requireColumn(*file, {QStringLiteral("from_excl")});
    const int toCol = requireColumn(*file, {QStringLiteral("to_incl")});
    const int sourcesCol = file->column(QStringLiteral("sources"));
    // The figure columns are everything between to_incl and the sources column, or the end of the
    // header when there is none.
    const int lastCol = sourcesCol >= 0 ? sourcesCol - 1 : int(file->header.size()) - 1;
    // Result column of every figure column of the file.
    QMap<int, QString> target;
    for (int c = toCol + 1; c <= lastCol; ++c) {
        // Every figure column must map onto a result column of the layout, so no column of the
        // file is silently dropped.
        const QString col = columnOfHeader(file->header[c]);
        if (!resultColumns.contains(col))
            throw DeriveError(
                QStringLiteral("%1: column \"%2\" names no column of %3").arg(file->fileName, file->header[c], name));
        target[c] = col;
    }
    for (const CsvRecord &rec : file->records) {
        const Row row(*file, rec, sources);
        const auto key = row.intervalKey(fromCol, toCol, bounds);
        if (!key)
            continue;
        QList<QVariant> values{keyValue(*key, maxType)};
        QStringList unread;
        bool hasFigure = false;
        // Walking the results in layout order keeps the values lined up with the layout's result
        // columns.
        for (const QString &col : resultColumns) {
            // QMap::key searches the map for the value; when two file columns map to the same
            // result, the lowest column index is taken.
            const int c = target.key(col, -1);
            if (c < 0) {
                // The file has no column for it: not read, which is no dash.
                unread << col;
                values << QVariant();
                continue;
            }
            const QString cell = row.cell(c);
            if (isUnread(cell)) {
                unread << col;
                values << QVariant();
            } else if (cell.isEmpty()) {
                values << QVariant();
            } else {
                values << row.number(c);
                hasFigure = true;
            }
        }
        addRecord(t, values, unread, row, hasFigure);
    }
    return t;
}

RefTable deriveThreeSKET(const QString &dir, const QMap<QString, QString> &sources)
{
    // Each figure column of a row gives its own record: interval key, mould type, treatment,
    // middle degree and printed text.
    RefTable t = tableLayout(table::threeSKET);
    const auto file = fileWithPrefix(dir, QStringLiteral("t10-"));
    if (!file)
        return t;
    const int fromCol = requireColumn(*file, {QStringLiteral("from_excl")});
    const int toCol = requireColumn(*file, {QStringLiteral("to_incl")});
    const int sourcesCol = file->column(QStringLiteral("sources"));
    const int lastCol = sourcesCol >= 0 ? sourcesCol - 1 : int(file->header.size()) - 1;
    for (const CsvRecord &rec : file->records) {
        const Row row(*file, rec, sources);
        const auto key = row.intervalKey(fromCol, toCol, standard::ratioBounds());
        if (!key)
            continue;
        for (int c = toCol + 1; c <= lastCol; ++c) {
            // The header must split at " / " into exactly two parts, a known mould type and a
            // known treatment.
            const QStringList head = file->header[c].split(QStringLiteral(" / "));
            if (head.size() != 2 || !standard::mouldTypes().contains(head[0])
                || !standard::treatments().contains(head[1]))
                throw DeriveError(QStringLiteral("%1: column \"%2\" is no mould type / treatment")
                                      .arg(file->fileName, file->header[c]));
            const QString cell = row.cell(c);
            // Unread and dash both give a record with NULL figures; only an unread cell names
            // stepenKorob in the note.
            if (isUnread(cell) || cell.isEmpty()) {
                addRecord(t, {*key, head[0], head[1], QVariant(), QVariant()},
                          isUnread(cell) ? QStringList{column::stepenKorob} : QStringList(), row, false);
                continue;
            }
            int degree = 0;
            try {
                degree = standard::middleOfRange(cell, Scale::Degrees);
            } catch (const ConversionError &e) {
                row.fail(e.message());
            }
            // A read figure gives the degree from the middle of the printed range and keeps the
            // printed text next to it.
            addRecord(t, {*key, head[0], head[1], degree, cell}, {}, row, true);
        }
    }
    return t;
}

RefTable deriveEightRPNOO(const QString &dir, const QMap<QString, QString> &sources)
{
    RefTable t = tableLayout(table::eightRPNOO);
    const auto file = fileWithPrefix(dir, QStringLiteral("t14-"));
    if (!file)
        return t;
    // The records are keyed by the degree alone and hold the largest number of rows, taken from
    // the upper end of the printed range.
    const int degreeCol = requireColumn(*file, {QStringLiteral("degree")});
    const int printedCol = requireColumn(*file, {QStringLiteral("rows_as_printed")});
    // rows_max is optional; when present and filled, it only cross-checks the printed range.
    const int maxCol = file->column(QStringLiteral("rows_max"));
    for (const CsvRecord &rec : file->records) {
        const Row row(*file, rec, sources);
        const QString degreeText = row.cell(degreeCol);
        const QString printed = row.cell(printedCol);
        // The degrees are keys only as the standard prints them: a row whose figure is not read
        // gives a record only when it names the source its degree was read from (the rows of a
        // frame laid out before the table was seen name none).
        if (isUnread(degreeText) || (isUnread(printed) && row.sources(false).isEmpty()))
            continue;
        bool ok = false;
        const int degree = degreeText.toInt(&ok);
        if (!ok)
            row.fail(QStringLiteral("degree \"%1\" is no whole number").arg(degreeText));
        if (isUnread(printed) || printed.isEmpty()) {
            addRecord(t, {degree, QVariant(), QVariant()},
                      isUnread(printed) ? QStringList{column::ryadBolishie} : QStringList(), row, false);
            continue;
        }
        int upper = 0;
        try {
            upper = standard::upperEndOfRange(printed);
        } catch (const ConversionError &e) {
            row.fail(e.message());
        }
        // QString::toInt gives 0 for text it cannot read, so such a cell fails here unless the
        // upper end is also 0.
        if (maxCol >= 0 && !isUnread(row.cell(maxCol)) && !row.cell(maxCol).isEmpty()
            && row.cell(maxCol).toInt() != upper)
            row.fail(
                QStringLiteral("rows_max %1 disagrees with the printed rows \"%2\"").arg(row.cell(maxCol), printed));
        addRecord(t, {degree, upper, printed}, {}, row, true);
    }
    return t;
}

RefTable deriveNineMLP(const QString &dir, const QMap<QString, QString> &sources)
{
    RefTable t = tableLayout(table::nineMLP);
    const auto file = fileWithPrefix(dir, QStringLiteral("t05-"));
    if (!file)
        return t;
    // The allowance row is read from cell 0 and its figure from cell 1, by position and not by
    // header.
    for (const CsvRecord &rec : file->records) {
        const Row row(*file, rec, sources);
        const QString rowText = row.cell(0);
        const QString cell = row.cell(1);
        // As in Table 14: an unread figure gives a record only on a row read from a named source.
        if (isUnread(rowText) || (isUnread(cell) && row.sources(false).isEmpty()))
            continue;
        bool ok = false;
        const int ryad = rowText.toInt(&ok);
        if (!ok)
            row.fail(QStringLiteral("allowance row \"%1\" is no whole number").arg(rowText));
        if (isUnread(cell) || cell.isEmpty()) {
            addRecord(t, {ryad, QVariant()}, isUnread(cell) ? QStringList{column::litPripusk} : QStringList(), row,
                      false);
            continue;
        }
        // The figure must read as a number; an empty cell is a dash and unread is noted, as above.
        addRecord(t, {ryad, row.number(1)}, {}, row, true);
    }
    return t;
}

RefTable deriveElevenOP(const QString &dir, const QMap<QString, QString> &sources)
{
    RefTable t = tableLayout(table::elevenOP);
    const QStringList rows = namesOf(t.results);
    const auto file = fileWithPrefix(dir, QStringLiteral("t06-"));
    if (!file)
        return t;
    const int fromCol = requireColumn(*file, {QStringLiteral("from_excl")});
    const int toCol = requireColumn(*file, {QStringLiteral("to_incl")});
    // The kind of final machining is the column right after to_incl.
    const int kindCol = toCol + 1;
    QMap<QString, int> rowCol;
    const QString prefix = QStringLiteral("Ряд припуска ");
    // Only headers starting with the prefix are used; the rest, trimmed, must be the name of a
    // result column, and other headers are skipped.
    for (int c = kindCol + 1; c < file->header.size(); ++c) {
        if (!file->header[c].startsWith(prefix))
            continue;
        const QString r = file->header[c].mid(prefix.size()).trimmed();
        if (!rows.contains(r))
            throw DeriveError(
                QStringLiteral("%1: column \"%2\" is no allowance row 1 to 18").arg(file->fileName, file->header[c]));
        rowCol[r] = c;
    }
    for (const CsvRecord &rec : file->records) {
        const Row row(*file, rec, sources);
        // The key is stored as keyOfInterval returns it, without keyValue's type conversion.
        const auto key = row.intervalKey(fromCol, toCol, standard::totalToleranceBounds());
        if (!key)
            continue;
        const QString kind = row.cell(kindCol);
        // The machining kind must be one of the standard's kinds, or the row fails.
        if (!standard::machiningKinds().contains(kind))
            row.fail(QStringLiteral("\"%1\" is no kind of final machining").arg(kind));
        QList<QVariant> values{*key, kind};
        QStringList unread;
        bool hasFigure = false;
        for (const QString &r : rows) {
            const int c = rowCol.value(r, -1);
            const QString cell = c >= 0 ? row.cell(c) : QString();
            if (c < 0 || isUnread(cell)) { // a row the file has no column for is not read either
                unread << r;
                values << QVariant();
            } else if (cell.isEmpty()) {
                values << QVariant();
            } else {
                values << row.number(c);
                hasFigure = true;
            }
        }
        addRecord(t, values, unread, row, hasFigure);
    }
    return t;
}

QString classColumnOfHeader(const QString &header)
{
    try {
        // A header that classCode can read becomes its code as text; any other header is kept, and
        // intervalTable then rejects it unless it names a result column itself.
        return QString::number(standard::classCode(header));
    } catch (const ConversionError &) {
        return header;
    }
}

QString formBracketOfHeader(const QString &header)
{
    // Decimal commas become points before reading, so " 0,5 " becomes "0.5" and is then given in
    // formatGeneral's form; a header that cannot be read is kept as it was.
    QString h = header.trimmed();
    h.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto v = readNumber(h);
    return v ? text::formatGeneral(*v) : header;
}

} // namespace

QMap<QString, QString> readSources(const QString &standardDir)
{
    // SOURCES.csv maps each source code to its address; missing cells give empty strings, and a
    // repeated code keeps its last address.
    const CsvFile f = readStandardCsv(QDir(standardDir).filePath(QStringLiteral("SOURCES.csv")));
    const int code = requireColumn(f, {QStringLiteral("code")});
    const int address = requireColumn(f, {QStringLiteral("address")});
    QMap<QString, QString> out;
    for (const CsvRecord &r : f.records)
        out.insert(r.cells.value(code).trimmed(), r.cells.value(address).trimmed());
    return out;
}

QList<RefTable> deriveAll(const QString &dir)
{
    // The folder is checked before anything else, so a wrong path gives one clear message instead
    // of a missing-file error.
    if (!QFileInfo(dir).isDir())
        throw DeriveError(QStringLiteral("%1: no such folder").arg(dir));
    const QMap<QString, QString> sources = readSources(dir);

    // Each reader gives an empty table when its file is missing, so the list always holds these
    // eleven tables in this order.
    QList<RefTable> tables{
        processTable(table::oneKRTO, dir, QStringLiteral("t09-"), standard::overallSizeBounds(), Scale::Classes,
                     sources),
        processTable(table::twoSTPO, dir, QStringLiteral("t11-"), standard::overallSizeBounds(), Scale::Degrees,
                     sources),
        deriveThreeSKET(dir, sources),
        processTable(table::fourKTM, dir, QStringLiteral("t13-"), standard::massClassBounds(), Scale::Classes, sources),
        intervalTable(table::fiveDRO, fileWithPrefix(dir, QStringLiteral("t01-")), standard::nominalSizeBounds(),
                      classColumnOfHeader, sources),
        intervalTable(
            table::sixDFSKO, fileWithPrefix(dir, QStringLiteral("t02-")), standard::formSizeBounds(),
            [](const QString &h) { return h.trimmed(); }, sources),
        intervalTable(table::sevenDMO, fileWithPrefix(dir, QStringLiteral("t04-")), standard::massToleranceBounds(),
                      classColumnOfHeader, sources),
        deriveEightRPNOO(dir, sources),
        deriveNineMLP(dir, sources),
        intervalTable(table::tenODEO,
                      findFile(dir, [](const QString &n) { return n.contains(QStringLiteral("total-tolerances")); }),
                      standard::sizeToleranceBounds(), formBracketOfHeader, sources),
        deriveElevenOP(dir, sources),
    };

    // Keys are completed only after every table has been read, each table with the program's own
    // key domain.
    for (RefTable &t : tables)
        completeKeys(t, standard::programKeyDomain(t.name));
    return tables;
}

} // namespace derive
