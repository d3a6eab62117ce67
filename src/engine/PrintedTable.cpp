// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/PrintedTable.h"

#include "core/Errors.h"
#include "core/Plural.h"
#include "core/Text.h"
#include "engine/RatioBracket.h"
#include "engine/Step3Bounds.h"
#include "refdata/FigureEntry.h"
#include "refdata/FigureTerms.h"
#include "refdata/Lookup.h"
#include "refdata/ReferenceData.h"
#include "standard/Classes.h"
#include "standard/Tables.h"

#include <QHash>
#include <optional>

using namespace standard;

namespace {

using Keys = QList<QPair<QString, QString>>;

// A key of the table's domain as the text the calculations look it up by: the bound of a bracket
// as the step that computes it writes it ("4,0", "0,025"), a whole number as digits, a text as it is.
QString keyText(const QString &t, const QString &keyColumn, const QVariant &value)
{
    // A key that is already text is returned unchanged; only numeric keys are formatted.
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    const double v = value.toDouble();
    // Only the `max` column of these five tables is formatted by the function that writes that
    // bracket in the calculation, so a printed row looks up the same text. Any other numeric key,
    // or a value those functions give no key for, falls through to whole digits.
    if (keyColumn == column::max) {
        std::optional<QString> key;
        if (t == table::threeSKET)
            key = ratioBracket(v);
        else if (t == table::fourKTM)
            key = step3::massClassKey(v);
        else if (t == table::sevenDMO)
            key = step3::massToleranceKey(v);
        else if (t == table::tenODEO)
            key = step3::sizeToleranceKey(v);
        else if (t == table::elevenOP)
            key = step3::totalToleranceKey(v);
        if (key)
            return *key;
    }
    // The conversion truncates toward zero: 2.7 would read "2".
    return text::formatWhole(qlonglong(v));
}

// Maps each value of one domain level to its lookup text, keeping the domain's order.
QList<QString> keyTexts(const QString &t, const QString &keyColumn, const QList<QVariant> &values)
{
    QList<QString> out;
    for (const QVariant &v : values)
        out << keyText(t, keyColumn, v);
    return out;
}

// The digits from `first` to `last` inclusive; empty when `first` is greater than `last`.
QList<QString> wholeTexts(int first, int last)
{
    QList<QString> out;
    for (int i = first; i <= last; ++i)
        out << QString::number(i);
    return out;
}

// The keys in the table's lookup order.
Keys ordered(const TableLayout &layout, const Keys &keys)
{
    // Keys come out in the layout's key-column order. A key whose name no key column has is
    // dropped, and a name that appears twice in `keys` is kept both times.
    Keys out;
    for (const Column &c : layout.keys)
        for (const auto &k : keys)
            if (k.first == c.name)
                out << k;
    return out;
}

// A key is matched as whole text only where the table's layout declares that column Integer. For a
// table without a layout, every key is plain text.
QList<LookupKey> lookupKeys(const FigureRequest &request)
{
    const TableLayout *layout = findLayout(request.table);
    QList<LookupKey> out;
    for (const auto &[name, value] : request.keys) {
        bool whole = false;
        if (layout)
            for (const Column &c : layout->keys)
                whole = whole || (c.name == name && c.type == Column::Type::Integer);
        out << (whole ? LookupKey::ofWholeText(name, value) : LookupKey::ofText(name, value));
    }
    return out;
}

// The database, asked nothing: a lookup that would ask for a missing figure notes which.
class Unasking : public RefStore {
public:
    // Every call is passed to the wrapped store except `supplyMissing`. That one records the
    // request in `asked` and returns nothing, so a lookup that wants a figure fails instead of
    // prompting; only the last such request is kept.
    explicit Unasking(RefStore &store) : m_store(store) {}
    void setTable(const QString &name) override { m_store.setTable(name); }
    void open() override { m_store.open(); }
    int recordCount() const override { return m_store.recordCount(); }
    void goToRecord(int position) override { m_store.goToRecord(position); }
    QVariant fieldValue(const QString &column) const override { return m_store.fieldValue(column); }
    void close() override { m_store.close(); }
    QString tableName() const override { return m_store.tableName(); }
    bool isOpen() const override { return m_store.isOpen(); }
    QStringList columnNames() const override { return m_store.columnNames(); }
    const TableSnapshot *openSnapshot() const override { return m_store.openSnapshot(); }
    QString location() const override { return m_store.location(); }
    std::optional<Figure> supplyMissing(const FigureRequest &request) override
    {
        asked = request;
        return std::nullopt;
    }
    std::optional<FigureRequest> asked;

private:
    RefStore &m_store;
};

// A figure as the printed table writes it: a class by its designation ("5т"), anything else as
// the program writes it.
QString printedFigure(const QString &t, const QString &used)
{
    // Only tables whose figures are on the accuracy-class scale are rewritten as designations.
    return scaleOf(t) == FigureScale::AccuracyClass ? printedClass(used) : used;
}

} // namespace

FigureRequest PrintedTable::request(int row, int column) const
{
    // A table without a layout, or a cell out of range, gives a request with no keys and an empty
    // column instead of throwing.
    const TableLayout *layout = findLayout(table);
    if (!layout || row < 0 || row >= rows.size() || column < 0 || column >= columns.size())
        return FigureRequest{table, {}, QString()};
    // The row's keys and then the column's keys are joined before ordering; only table `threeSKET`
    // gives its columns keys (`tip` and `vid`).
    return FigureRequest{table, ordered(*layout, rows[row].keys + columns[column].keys), columns[column].column};
}

QString PrintedTable::rowName(int row) const
{
    // Empty for a row out of range.
    return row >= 0 && row < rows.size() ? rows[row].headings.join(QStringLiteral(" / ")) : QString();
}

QString headingsNotTranscribed()
{
    return QStringLiteral("заголовки не переписаны: строки и столбцы названы по ключам программы, а не так, как "
                          "напечатано в ГОСТ 26645-85");
}

// A table without a layout gives an empty PrintedTable, with no rows, no columns and an empty
// `table`.
PrintedTable printedTable(const QString &t)
{
    PrintedTable out;
    const TableLayout *layout = findLayout(t);
    if (!layout)
        return out;
    out.table = t;
    out.title = tableTitle(t);
    out.headingsRead = headingsTranscribed(t);
    const TableWording words = tableWording(t);
    // One list of values per key level: level 0 holds the `max` bounds, level 1 the second key.
    // The first two branches below need both levels.
    const QList<QList<QVariant>> domain = programKeyDomain(t);

    // The rows: their keys, outer level first.
    QList<Keys> rowKeys;
    // The process id is the outer level, so rows run id by id with the bounds inside. For example,
    // 2 ids and 3 bounds give 6 rows, each keyed by `max` then `id`.
    if (t == table::oneKRTO || t == table::twoSTPO || t == table::fourKTM) {
        for (const QString &id : keyTexts(t, column::id, domain[1]))
            for (const QString &max : keyTexts(t, column::max, domain[0]))
                rowKeys << Keys{{column::max, max}, {column::id, id}};
    } else if (t == table::elevenOP) {
        // Here the bound is the outer level and the kind of final machining the inner one.
        for (const QString &max : keyTexts(t, column::max, domain[0]))
            for (const QString &kind : keyTexts(t, column::vidOkonObrab, domain[1]))
                rowKeys << Keys{{column::max, max}, {column::vidOkonObrab, kind}};
    } else if (t == table::eightRPNOO || t == table::nineMLP) {
        // These two tables are keyed by a row number, 1 up to the table's count, on the layout's
        // first key column.
        const int last = t == table::eightRPNOO ? kSurfaceDegrees : kAllowanceRows;
        for (const QString &key : wholeTexts(1, last))
            rowKeys << Keys{{layout->keys.first().name, key}};
    } else {
        // Every other table has one row per `max` bound.
        QList<QString> maxima = keyTexts(t, column::max, domain[0]);
        // Table 10 prints its ratios from the largest down.
        if (t == table::threeSKET)
            std::reverse(maxima.begin(), maxima.end());
        for (const QString &max : maxima)
            rowKeys << Keys{{column::max, max}};
    }

    // The columns.
    if (t == table::threeSKET) {
        // One column for each `tip`/`vid` pair, all reading `stepenKorob`; the pair becomes the
        // column's keys.
        for (const auto &[tip, vid] : warpageColumns())
            out.columns << PrintedColumn{{}, {}, column::stepenKorob, {{column::tip, tip}, {column::vid, vid}}};
    } else {
        // Elsewhere, one keyless column for each result column of the layout.
        for (const Column &c : layout->results)
            out.columns << PrintedColumn{{}, {}, c.name, {}};
    }

    for (const Keys &keys : rowKeys) {
        PrintedRow row{{}, keys};
        // Headings are worded from a request that names the first column, so the table needs at
        // least one column here.
        const FigureRequest request{t, keys, out.columns.first().column};
        // An empty process term means the table has no process level; the row then starts with its
        // bound.
        const QString process = processRowTerm(request);
        if (!process.isEmpty())
            row.headings << process;
        row.headings << rowBoundTerm(request);
        if (t == table::elevenOP)
            row.headings << request.key(column::vidOkonObrab);
        out.rows << row;
    }

    // `entriesOfGrid` takes as many leading cells of a line as there are row titles and matches
    // them against a row's headings. The titles here must therefore come out as many as the
    // headings each row gets above.
    if (t == table::oneKRTO || t == table::twoSTPO || t == table::fourKTM)
        out.rowTitles << processHeading();
    out.rowTitles << words.rowHeading;
    if (!words.keyHeading.isEmpty())
        out.rowTitles << words.keyHeading;

    // A column's heading is what describes it with the table's column words taken off: those
    // stand once, over all the columns.
    const QString prefix = words.columnHeading;
    // Headings are shortened only when every column's full heading starts with the prefix and is
    // longer than it. For example, with prefix "P: ", headings "P: a" and "P: b" become "a" and
    // "b", while one heading "Q" keeps them all full.
    bool prefixed = !prefix.isEmpty();
    for (int c = 0; c < out.columns.size(); ++c) {
        PrintedColumn &column = out.columns[c];
        // The heading is described from the first row's request. With no rows, `request(0, c)`
        // gives a keyless request.
        column.fullHeading = describeFigure(out.request(0, c)).column;
        prefixed = prefixed && column.fullHeading.startsWith(prefix) && column.fullHeading.size() > prefix.size();
    }
    for (PrintedColumn &column : out.columns)
        column.heading = prefixed ? column.fullHeading.mid(prefix.size()) : column.fullHeading;
    if (prefixed) {
        // A trailing colon is dropped from the title: "P:" becomes "P".
        out.columnTitle = prefix.trimmed();
        if (out.columnTitle.endsWith(QLatin1Char(':')))
            out.columnTitle.chop(1);
    }
    return out;
}

// Reads through `Unasking`, so showing a table never prompts for a figure; a wanted figure
// surfaces as NullResultError with `asked` set.
PrintedCell readCell(RefStore &database, const UserFigures *own, const FigureRequest &request)
{
    PrintedCell cell;
    Unasking store(database);
    try {
        const auto figure = lookupFigure(store, request.table, lookupKeys(request), request.column);
        if (!figure) {
            // The lookup returned nothing: no record has these keys.
            cell.origin = PrintedCell::Origin::NoRow;
            return cell;
        }
        // Shipped data and the database file are told apart by the figure's source kind.
        cell.origin = figure->source.kind == FigureSource::Kind::ShippedData ? PrintedCell::Origin::Shipped
                                                                             : PrintedCell::Origin::DatabaseFile;
        cell.used = figure->text;
        cell.source = figure->source;
        // The source's own printed form wins; otherwise the figure is rewritten by
        // `printedFigure`.
        cell.text =
            figure->source.printed.isEmpty() ? printedFigure(request.table, figure->text) : figure->source.printed;
    } catch (const NullResultError &) {
        // A figure the lookup would have asked for is missing; one it would not is a dash.
        if (!store.asked) {
            cell.origin = PrintedCell::Origin::Dash;
            cell.text = QStringLiteral("—");
            return cell;
        }
        // Missing unless the user's figures hold one for the request the lookup asked with, which
        // is the one `find` is given.
        cell.origin = PrintedCell::Origin::Missing;
        if (own) {
            if (const auto figure = own->find(*store.asked)) {
                cell.origin = PrintedCell::Origin::Own;
                cell.text = figure->typed;
                cell.used = figure->used;
                cell.source = figureOf(*figure, *store.asked).source;
            }
        }
    } catch (const TochlitError &e) {
        // Any other failure is shown as unreadable, with its message as the note and no text.
        cell.origin = PrintedCell::Origin::Unreadable;
        cell.note = e.message();
    }
    return cell;
}

// One lookup per cell, row by row, so `cells[r][c]` belongs to `request(r, c)`.
QList<QList<PrintedCell>> readCells(const PrintedTable &table, RefStore &database, const UserFigures *own)
{
    QList<QList<PrintedCell>> out;
    for (int r = 0; r < table.rows.size(); ++r) {
        QList<PrintedCell> row;
        for (int c = 0; c < table.columns.size(); ++c)
            row << readCell(database, own, table.request(r, c));
        out << row;
    }
    return out;
}

// Dash cells are left out of every count. Missing, NoRow and Unreadable count as missing, and Own
// counts as own. For example, 10 cells with 2 dashes, 1 NoRow and 1 Own give `cells` 8, `missing`
// 1, `own` 1.
TableCount countCells(const QList<QList<PrintedCell>> &cells)
{
    TableCount count;
    for (const auto &row : cells)
        for (const PrintedCell &cell : row) {
            if (cell.origin == PrintedCell::Origin::Dash)
                continue;
            ++count.cells;
            if (cell.origin == PrintedCell::Origin::Missing || cell.origin == PrintedCell::Origin::NoRow
                || cell.origin == PrintedCell::Origin::Unreadable)
                ++count.missing;
            else if (cell.origin == PrintedCell::Origin::Own)
                ++count.own;
        }
    return count;
}

QString countText(const TableCount &count)
{
    // The first figure is the filled cells, those counted minus those missing. The second is the
    // total with its noun from the three forms `text::countOf` is given.
    return QStringLiteral("Заполнено %1 из %2; нет значения: %3; собственных значений: %4")
        .arg(count.cells - count.missing)
        .arg(text::countOf(count.cells, QStringLiteral("ячейки"), QStringLiteral("ячеек"), QStringLiteral("ячеек")))
        .arg(count.missing)
        .arg(count.own);
}

EntryCheck checkEntries(const PrintedTable &table, RefStore &database, const UserFigures *own,
                        const QList<CellEntry> &entries, const QString &origin, const QDateTime &entered)
{
    EntryCheck check;
    // Starts from the user's figures and gains each accepted entry, so `orderWarning` compares
    // later entries with earlier ones of the same batch.
    QList<UserFigure> known = own ? own->all() : QList<UserFigure>();
    QHash<QString, int> acceptedAt; // by row and column: an entry repeated takes the later text
    const auto refuse = [&](const CellEntry &e, const QString &reason) {
        check.refused << EntryCheck::Refusal{e.row, e.column, e.typed, reason};
    };
    for (const CellEntry &entry : entries) {
        // Entries are compared trimmed; a blank entry is skipped, neither refused nor counted as
        // unchanged.
        const QString typed = entry.typed.trimmed();
        if (typed.isEmpty())
            continue;
        if (entry.row < 0 || entry.row >= table.rows.size() || entry.column < 0
            || entry.column >= table.columns.size()) {
            refuse(entry, QStringLiteral("за пределами таблицы"));
            continue;
        }
        const FigureRequest request = table.request(entry.row, entry.column);
        const PrintedCell cell = readCell(database, own, request);
        // The verdict is taken before the editable test because a cell that can't be edited still
        // takes an entry equal to its figure as unchanged.
        const EntryVerdict verdict = checkEntry(request, typed);
        if (!cell.editable()) {
            // Unchanged only when the entry reads to exactly the figure the cell already uses; any
            // other entry on such a cell is refused for its origin.
            if (verdict.accepted && !cell.used.isEmpty() && verdict.used == cell.used) {
                ++check.unchanged;
                continue;
            }
            switch (cell.origin) {
            case PrintedCell::Origin::Dash:
                refuse(entry, QStringLiteral("ГОСТ 26645-85 не даёт здесь значения (в таблице прочерк)"));
                break;
            case PrintedCell::Origin::NoRow: refuse(entry, QStringLiteral("в базе данных нет этой строки")); break;
            case PrintedCell::Origin::Unreadable: refuse(entry, cell.note); break;
            // Any other origin reaching here is refused, quoting the cell's current text.
            default:
                refuse(entry, QStringLiteral("значение справочных данных (%1) не изменяется").arg(cell.text));
                break;
            }
            continue;
        }
        if (!verdict.accepted) {
            refuse(entry, verdict.refusal);
            continue;
        }
        // Compared as typed text, so "2,50" over an own "2,5" counts as a change even if both read
        // the same.
        if (cell.origin == PrintedCell::Origin::Own && cell.text == typed) {
            ++check.unchanged;
            continue;
        }
        // A warning is reported but does not stop the entry being accepted.
        const QString warning = orderWarning(database, request, verdict.used, known);
        if (!warning.isEmpty())
            check.warnings << QStringLiteral("%1, %2: %3")
                                  .arg(table.rowName(entry.row), table.columns[entry.column].heading, warning);
        const UserFigure figure = userFigureFor(request, typed, verdict.used, origin, entered);
        // Cells are keyed by "row/column". A repeated entry replaces the figure at its first
        // index, so `accepted` keeps first-seen order with the latest text.
        const QString at = QStringLiteral("%1/%2").arg(entry.row).arg(entry.column);
        if (acceptedAt.contains(at)) {
            check.accepted[acceptedAt[at]] = figure;
        } else {
            acceptedAt.insert(at, int(check.accepted.size()));
            check.accepted << figure;
        }
        // The figures accepted so far are neighbours of the next ones.
        known.erase(std::remove_if(known.begin(), known.end(),
                                   [&](const UserFigure &f) {
                                       return f.table == figure.table && f.keys == figure.keys
                                              && f.column == figure.column;
                                   }),
                    known.end());
        // The erase above drops any earlier figure for the same table, keys and column, so `known`
        // holds one figure per cell.
        known << figure;
    }
    return check;
}

// At most `limit` lines, then one line with the rest counted: 7 refusals with a limit of 5 give 5
// lines and "… и ещё 2". A limit of 0 gives only that line, and a negative limit never matches, so
// every refusal is listed.
QString refusalText(const PrintedTable &table, const EntryCheck &check, int limit)
{
    QStringList lines;
    for (const EntryCheck::Refusal &r : check.refused) {
        if (lines.size() == limit) {
            lines << QStringLiteral("… и ещё %1").arg(check.refused.size() - limit);
            break;
        }
        // A negative row marks a refusal tied to no cell; its reason stands alone.
        if (r.row < 0) {
            lines << r.reason;
            continue;
        }
        // A cell out of range, as `checkEntries` refuses with its indices, is named by 1-based
        // position: row 9, column 0 gives "строка 10, столбец 1".
        const bool inside = r.row >= 0 && r.row < table.rows.size() && r.column >= 0 && r.column < table.columns.size();
        const QString where = inside
                                  ? QStringLiteral("%1, %2").arg(table.rowName(r.row), table.columns[r.column].heading)
                                  : QStringLiteral("строка %1, столбец %2").arg(r.row + 1).arg(r.column + 1);
        // The value once: a reason that already quotes it ("«abc» — не число") stands alone.
        const QString quoted = QStringLiteral("«%1»").arg(r.typed.trimmed());
        lines << (r.reason.contains(quoted) ? QStringLiteral("%1: %2").arg(where, r.reason)
                                            : QStringLiteral("%1: %2 — %3").arg(where, quoted, r.reason));
    }
    return lines.join(QLatin1Char('\n'));
}

// The title line, then the row titles followed by the column headings, then each row's headings
// followed by its cells. Dash cells are written empty, and a cell missing from `cells` comes out
// as a default cell.
QList<QStringList> printedGrid(const PrintedTable &table, const QList<QList<PrintedCell>> &cells)
{
    QList<QStringList> grid;
    QStringList title{table.title};
    if (!table.headingsRead)
        title << headingsNotTranscribed();
    grid << title;
    QStringList heading = table.rowTitles;
    for (const PrintedColumn &c : table.columns)
        heading << c.heading;
    grid << heading;
    for (int r = 0; r < table.rows.size(); ++r) {
        QStringList line = table.rows[r].headings;
        for (int c = 0; c < table.columns.size(); ++c) {
            const PrintedCell &cell = cells.value(r).value(c);
            line << (cell.origin == PrintedCell::Origin::Dash ? QString() : cell.text);
        }
        grid << line;
    }
    return grid;
}

// Reads back a grid shaped like `printedGrid`'s, matching text with whitespace collapsed and case
// ignored. The heading line is the first whose leading cells equal the row titles, so the title
// line and anything above are skipped.
GridEntries entriesOfGrid(const PrintedTable &table, const QList<QStringList> &grid)
{
    GridEntries out;
    const int levels = int(table.rowTitles.size());
    const auto same = [](const QString &a, const QString &b) {
        return a.simplified().compare(b.simplified(), Qt::CaseInsensitive) == 0;
    };
    int headingLine = -1;
    for (int i = 0; i < grid.size() && headingLine < 0; ++i) {
        bool match = grid[i].size() >= levels;
        for (int l = 0; match && l < levels; ++l)
            match = same(grid[i][l], table.rowTitles[l]);
        if (match)
            headingLine = i;
    }
    // Without a heading line, no entries come out, only this one problem.
    if (headingLine < 0) {
        out.problems << QStringLiteral("нет строки заголовков, которая начинается с «%1»")
                            .arg(table.rowTitles.join(QStringLiteral("», «")));
        return out;
    }
    // The file's columns, by their headings.
    QList<int> columnAt; // of each cell of a line after the row headings: the table's column, or -1
    const QStringList &heading = grid[headingLine];
    // A file heading matches a column's short or full heading. A heading that is not blank and
    // matches none is reported, and its cells, like those under blank headings, are ignored.
    for (int i = levels; i < heading.size(); ++i) {
        int found = -1;
        for (int c = 0; c < table.columns.size() && found < 0; ++c)
            if (same(heading[i], table.columns[c].heading) || same(heading[i], table.columns[c].fullHeading))
                found = c;
        if (found < 0 && !heading[i].trimmed().isEmpty())
            out.problems << QStringLiteral("в таблице нет столбца «%1»").arg(heading[i].trimmed());
        columnAt << found;
    }
    QHash<QString, int> rowAt;
    // The name is the headings joined and simplified, which turns the line break into a space,
    // then lowercased. Rows with the same name collide, and insert keeps the later one.
    for (int r = 0; r < table.rows.size(); ++r)
        rowAt.insert(table.rows[r].headings.join(QLatin1Char('\n')).simplified().toLower(), r);
    for (int i = headingLine + 1; i < grid.size(); ++i) {
        const QStringList &line = grid[i];
        bool blank = true;
        for (const QString &c : line)
            blank = blank && c.trimmed().isEmpty();
        if (blank)
            continue;
        // A line with fewer cells than the row titles gives a shorter name, which is reported as a
        // row not found unless it happens to match.
        const QString name = line.mid(0, levels).join(QLatin1Char('\n')).simplified().toLower();
        const auto found = rowAt.constFind(name);
        if (found == rowAt.constEnd()) {
            out.problems << QStringLiteral("в таблице нет строки «%1»")
                                .arg(line.mid(0, levels).join(QStringLiteral(" / ")).trimmed());
            continue;
        }
        // Cells past the heading's columns map to -1 and are ignored, and blank cells give no
        // entry. The text goes on untrimmed; `checkEntries` trims it.
        for (int k = levels; k < line.size(); ++k) {
            const int column = columnAt.value(k - levels, -1);
            if (column >= 0 && !line[k].trimmed().isEmpty())
                out.entries << CellEntry{*found, column, line[k]};
        }
    }
    return out;
}
