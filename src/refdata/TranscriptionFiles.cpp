// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/TranscriptionFiles.h"

#include "core/Csv.h"
#include "core/Errors.h"
#include "core/Text.h"
#include "refdata/FigureTerms.h"
#include "standard/Classes.h"
#include "standard/Tables.h"

#include <QDir>
#include <QMap>
#include <algorithm>

using namespace standard;

namespace {

// The files of data/standard/, by the table derived from each.
QString fileNameOf(const QString &t)
{
    // Each of the eleven table names is mapped to one file name, and any other name gets an empty
    // one; transcriptionFiles gives such a table a file with an empty name.
    if (t == table::fiveDRO)
        return QStringLiteral("t01-size-tolerances.csv");
    if (t == table::sixDFSKO)
        return QStringLiteral("t02-form-tolerances.csv");
    if (t == table::sevenDMO)
        return QStringLiteral("t04-mass-tolerances.csv");
    if (t == table::nineMLP)
        return QStringLiteral("t05-minimal-allowance.csv");
    if (t == table::elevenOP)
        return QStringLiteral("t06-machining-allowances.csv");
    if (t == table::oneKRTO)
        return QStringLiteral("t09-dimensional-accuracy-classes.csv");
    if (t == table::threeSKET)
        return QStringLiteral("t10-warpage-degrees.csv");
    if (t == table::twoSTPO)
        return QStringLiteral("t11-surface-accuracy-degrees.csv");
    if (t == table::fourKTM)
        return QStringLiteral("t13-mass-accuracy-classes.csv");
    if (t == table::eightRPNOO)
        return QStringLiteral("t14-allowance-rows.csv");
    if (t == table::tenODEO)
        return QStringLiteral("total-tolerances.csv");
    return QString();
}

// Only the first character is upper-cased; an empty text comes back unchanged.
QString capitalised(const QString &s) { return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1); }

// A number as the transcriptions write it: with a full stop.
QString dotted(const QString &number)
{
    // Only commas are swapped, so "1,6" becomes "1.6" and a text with no comma passes through as
    // it is.
    QString s = number;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s;
}

// Rows of these three tables also carry a process row, so their header and their row cells both
// start with process_row and the process term.
bool isProcessTable(const QString &t) { return t == table::oneKRTO || t == table::twoSTPO || t == table::fourKTM; }

// The header: the row's columns, the figures' columns, `sources`.
QStringList headerOf(const QString &t, const QStringList &figureColumns)
{
    const TableWording words = tableWording(t);
    QStringList h;
    // eightRPNOO and nineMLP have fixed headers and ignore figureColumns; transcriptionFiles
    // writes their figure at position 1, right after the one lead cell.
    if (t == table::eightRPNOO)
        return {QStringLiteral("degree"), QStringLiteral("rows_as_printed"), QStringLiteral("rows_min"),
                QStringLiteral("rows_max"), QStringLiteral("sources")};
    if (t == table::nineMLP)
        return {QStringLiteral("row"), QStringLiteral("minimal_allowance"), QStringLiteral("sources")};
    if (isProcessTable(t))
        h << QStringLiteral("process_row") << capitalised(processHeading());
    h << capitalised(words.rowHeading);
    // Only oneKRTO and twoSTPO name their bounds in millimetres; the other tables use the plain
    // from_excl and to_incl.
    const bool inMillimetres = t == table::oneKRTO || t == table::twoSTPO;
    h << (inMillimetres ? QStringLiteral("from_excl_mm") : QStringLiteral("from_excl"))
      << (inMillimetres ? QStringLiteral("to_incl_mm") : QStringLiteral("to_incl"));
    if (t == table::elevenOP)
        h << capitalised(words.keyHeading);
    // sources is last on every path, and transcriptionFiles depends on that when it takes
    // header.size() - 1 as the place of sources.
    h << figureColumns << QStringLiteral("sources");
    return h;
}

// The headings of the figures' columns as the transcription heads them, and the result column of each.
QList<QPair<QString, QString>> figureColumnsOf(const QString &t)
{
    // Each pair holds the printed heading and the key that a figure's column is matched against in
    // transcriptionFiles.
    QList<QPair<QString, QString>> out;
    const TableLayout *layout = findLayout(t);
    // For threeSKET the match key joins tip and vid with a newline, the same way
    // transcriptionFiles builds columnKey for a figure of that table.
    if (t == table::threeSKET) {
        for (const auto &[tip, vid] : warpageColumns())
            out.append({tip + QStringLiteral(" / ") + vid, tip + QLatin1Char('\n') + vid});
        return out;
    }
    for (int i = 0; i < layout->results.size(); ++i) {
        const QString name = layout->results[i].name;
        QString heading = name;
        // Process tables take the alloy heading at the same position i, fiveDRO and sevenDMO the
        // printed class, tenODEO the name with a full stop, and elevenOP the column heading in
        // front of the name; the other tables keep the name.
        if (isProcessTable(t))
            heading = alloyHeadings().value(i);
        else if (t == table::fiveDRO || t == table::sevenDMO)
            heading = printedClass(name);
        else if (t == table::tenODEO)
            heading = dotted(name);
        else if (t == table::elevenOP)
            heading = capitalised(tableWording(t).columnHeading) + name;
        out.append({heading, name});
    }
    return out;
}

// The bounds of a row's interval: from_excl and to_incl (empty for a last row without an upper bound).
QPair<QString, QString> intervalOf(const QString &t, const QString &key)
{
    // The key is read as a decimal with a comma, so "2.5" and "2,5" read the same. If indexOfKey
    // gives 2 for bounds {0, 10, 16}, the cells are "10" and "16", or "10" and "" when the last
    // row is open. A key that is not a decimal, a table without wording, or index 0, which has no
    // bound below it, gives "?" and "?".
    const IntervalWording *wording = rowIntervals(t);
    QString k = key;
    k.replace(QLatin1Char('.'), QLatin1Char(','));
    if (!wording || !text::isDecimal(k))
        return {QStringLiteral("?"), QStringLiteral("?")};
    const QList<double> &b = wording->bounds.bounds();
    const auto found = wording->bounds.indexOfKey(text::readDecimal(k));
    if (!found || *found < 1)
        return {QStringLiteral("?"), QStringLiteral("?")};
    const int i = *found;
    const QString to = wording->lastIsOpen && i == b.size() - 1 ? QString() : dotted(text::formatGeneral(b[i]));
    return {dotted(text::formatGeneral(b[i - 1])), to};
}

// The cells before the figures of the row a request's figure stands in.
QStringList rowCellsOf(const FigureRequest &request)
{
    // For eightRPNOO and nineMLP the lead is only the first key's value. Any other table gets the
    // process cells, then the row term and the bounds, and elevenOP also gets the vidOkonObrab
    // key. The number of lead cells sets where the figures start.
    const QString &t = request.table;
    if (t == table::eightRPNOO || t == table::nineMLP)
        return {request.keys.value(0).second};
    QStringList cells;
    if (isProcessTable(t))
        cells << request.key(column::id) << processRowTerm(request);
    const auto [from, to] = intervalOf(t, request.key(column::max));
    cells << rowBoundTerm(request) << from << to;
    if (t == table::elevenOP)
        cells << request.key(column::vidOkonObrab);
    return cells;
}

// The figure as the transcription writes it: a class, degree or row as printed (a range as the
// user typed it), a measure with a full stop.
QString figureText(const UserFigure &f)
{
    // A measure is written with the value the program uses; classes, degrees and rows keep the
    // user's own typing, trimmed.
    return scaleOf(f.table) == FigureScale::Measure ? dotted(f.used) : f.typed.trimmed();
}

} // namespace

// For each table, the figures of that table are grouped by their lead cells into lines. A figure
// whose column is not among the table's columns, or that has no lead cells, is skipped and not
// counted. A later figure for the same cell overwrites an earlier one, and a table with no figures
// gets no file.
QList<TranscriptionFile> transcriptionFiles(const QList<UserFigure> &figures)
{
    QList<TranscriptionFile> out;
    for (const QString &t : tableNames()) {
        const QList<QPair<QString, QString>> columns = figureColumnsOf(t);
        const QStringList header = [&] {
            QStringList names;
            for (const auto &c : columns)
                names << c.first;
            return headerOf(t, names);
        }();
        const int sourcesAt = int(header.size()) - 1;
        TranscriptionFile file{fileNameOf(t), {header}, 0};
        // QMap keeps its ids sorted, so `order` records the order in which rows are first seen,
        // and the lines come out in that order.
        QMap<QString, QStringList> rows; // by the row's cells, in their order
        QMap<QString, QDate> latest;
        QStringList order;
        for (const UserFigure &f : figures) {
            if (f.table != t)
                continue;
            const FigureRequest request = f.request();
            QString columnKey = request.column;
            if (t == table::threeSKET)
                columnKey = request.key(column::tip) + QLatin1Char('\n') + request.key(column::vid);
            int at = -1;
            for (int c = 0; c < columns.size() && at < 0; ++c)
                if (columns[c].second == columnKey)
                    at = c;
            const QStringList lead = rowCellsOf(request);
            if (at < 0 || lead.isEmpty())
                continue;
            const QString id = lead.join(QLatin1Char('\n'));
            if (!rows.contains(id)) {
                QStringList line = lead;
                // A new line is padded with "?" up to the header's width, so a cell no figure
                // fills shows "?" as the transcriptions write it.
                while (line.size() < header.size())
                    line << QStringLiteral("?");
                // eightRPNOO has header width 5 and one lead cell; rows_min and rows_max are left
                // empty rather than "?".
                if (t == table::eightRPNOO)
                    line[2] = line[3] = QString();
                rows.insert(id, line);
                order << id;
            }
            QStringList &line = rows[id];
            // For a process table there are 5 lead cells, so a figure in column 2 lands at 5 + 2 =
            // 7, matching the header, which has five cells before the figures.
            const int figureAt = t == table::eightRPNOO || t == table::nineMLP ? 1 : int(lead.size()) + at;
            line[figureAt] = figureText(f);
            const QDate date = f.entered.date();
            // The sources cell is rewritten with each figure, so it ends up with the latest entry
            // date among the row's figures.
            if (!latest.contains(id) || latest[id] < date)
                latest[id] = date;
            line[sourcesAt] = QStringLiteral("введено пользователем %1").arg(latest[id].toString(Qt::ISODate));
            // The count includes figures that overwrite a cell already filled.
            ++file.figures;
        }
        if (file.figures == 0)
            continue;
        for (const QString &id : order)
            file.lines << rows[id];
        out << file;
    }
    // In the order of the files in data/standard/.
    std::sort(out.begin(), out.end(),
              [](const TranscriptionFile &a, const TranscriptionFile &b) { return a.fileName < b.fileName; });
    return out;
}

QList<TranscriptionFile> exportTranscriptionFiles(const UserFigures &figures, const QString &folder)
{
    const QList<TranscriptionFile> files = transcriptionFiles(figures.all());
    for (const TranscriptionFile &f : files) {
        // Files are written one at a time and the first failure throws, so the files written
        // before it stay in the folder and the later ones are not written.
        const QString failure = writeCsvFile(QDir(folder).filePath(f.fileName), f.lines);
        if (!failure.isEmpty())
            throw DatabaseError(failure);
    }
    return files;
}
