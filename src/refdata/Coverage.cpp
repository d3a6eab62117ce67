// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/Coverage.h"

#include "core/Errors.h"
#include "core/Plural.h"
#include "refdata/FigureTerms.h"
#include "refdata/TableFit.h"
#include "standard/Tables.h"

namespace {

// The result columns of a table hold its figures; its keys and the notes beside them do not.
bool holdsFigures(const QString &table, const QString &column)
{
    // A table with no layout has no result columns, so none of its columns counts.
    const standard::TableLayout *layout = tablefit::layoutOf(table);
    if (!layout)
        return false;
    // Names are matched regardless of case, so a store's column spelled in other case still
    // counts.
    for (const standard::Column &c : layout->results)
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// Goes through the tables in the standard's order, each opened through the store. Every record
// times every figure column the store reports is one cell: 3 records with 2 result columns give 6
// cells. A read error ends that table, leaving the counts reached so far beside its `problem`.
QList<TableCoverage> measureCoverage(RefStore &store)
{
    QList<TableCoverage> out;
    for (const QString &table : standard::tableNames()) {
        TableCoverage coverage;
        coverage.table = table;
        try {
            store.setTable(table);
            store.open();
            QStringList figureColumns;
            for (const QString &column : store.columnNames())
                if (holdsFigures(table, column))
                    figureColumns << column;
            const int count = store.recordCount();
            // Positions run from 1 to the record count; none are read when the count is 0.
            for (int position = 1; position <= count; ++position) {
                store.goToRecord(position);
                for (const QString &column : figureColumns) {
                    ++coverage.cells;
                    const QVariant v = store.fieldValue(column);
                    // A value counts as filled when it is non-null with non-empty text, so a
                    // stored 0 counts as filled.
                    if (!v.isNull() && !v.toString().isEmpty())
                        ++coverage.filled;
                }
            }
        } catch (const TochlitError &e) {
            coverage.problem = e.message();
        }
        // Runs after a failure too, so each table is closed before the next is set.
        store.close();
        out << coverage;
    }
    return out;
}

QString coverageText(const QList<TableCoverage> &coverage)
{
    QStringList lines;
    for (const TableCoverage &c : coverage) {
        const QString name = standard::tableTitle(c.table);
        // A `problem` comes first. `cells == 0` covers both no records and no figure columns. The
        // partial line takes genitive forms, since they follow "из N".
        if (!c.problem.isEmpty())
            lines << QStringLiteral("%1: не читается (%2)").arg(name, c.problem);
        else if (c.cells == 0)
            lines << QStringLiteral("%1: ни одной строки (ещё не перенесена)").arg(name);
        else if (c.filled == c.cells)
            lines << QStringLiteral("%1: заполнены все %2")
                         .arg(name, text::countOf(c.cells, QStringLiteral("ячейка"), QStringLiteral("ячейки"),
                                                  QStringLiteral("ячеек")));
        else
            lines << QStringLiteral("%1: заполнено %2 из %3")
                         .arg(name)
                         .arg(c.filled)
                         .arg(text::countOf(c.cells, QStringLiteral("ячейки"), QStringLiteral("ячеек"),
                                            QStringLiteral("ячеек")));
    }
    return lines.join(QLatin1Char('\n'));
}
