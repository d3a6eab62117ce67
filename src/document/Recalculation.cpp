// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Recalculation.h"

#include "engine/ResultRows.h"
#include "standard/AlloyGroups.h"
#include "standard/ProcessCatalogue.h"
#include "worksheet/Worksheet.h"

namespace document {

using engine::Calculation;
using engine::Milestone;

// Gives each cell's shown text keyed by cell name, but only for rows listed in rowMilestone whose
// milestone is done. Rows missing from that table give nothing. A per-size row becomes one entry
// per nominal size, keyed by the numbered cell name that cellOf(row, k) returns.
QMap<QString, QString> figuresOf(const Calculation &c, const Worksheet &ws)
{
    // The milestone after which each row's figure stands.
    const QMap<QString, Milestone> rowMilestone = {
        {QStringLiteral("klastochn1"), Milestone::Size},    {QStringLiteral("stepentochn1"), Milestone::Size},
        {QStringLiteral("ryad1"), Milestone::Size},         {QStringLiteral("MinLitPrip1"), Milestone::Size},
        {QStringLiteral("stepkorob1"), Milestone::Warpage}, {QStringLiteral("KlassTochnM1"), Milestone::Mass},
        {QStringLiteral("DopMassi1"), Milestone::Mass},     {QStringLiteral("razlabel"), Milestone::Sizes},
        {QStringLiteral("DopRazmer"), Milestone::Sizes},    {QStringLiteral("DopFormi"), Milestone::Sizes},
        {QStringLiteral("ObDopusk"), Milestone::Sizes},     {QStringLiteral("pripusk"), Milestone::Machining},
    };
    // Zero until the sizes are done, so before then a per-size row adds no entries even when its
    // own milestone is done.
    const int sizes = c.done(Milestone::Sizes) ? int(c.nominalSizes.size()) : 0;
    QMap<QString, QString> figures;
    const auto add = [&](const ResultRow &row) {
        const auto m = rowMilestone.constFind(row.cell);
        if (m == rowMilestone.constEnd() || !c.done(*m))
            return;
        if (!row.perSize) {
            figures.insert(row.cell, shownText(ws, cellOf(row)));
            return;
        }
        for (int k = 1; k <= sizes; ++k) {
            const ResultCell cell = cellOf(row, k);
            figures.insert(cell.cell, shownText(ws, cell));
        }
    };
    // The size headings go in first; changedFigures reads them back under "razlabel<k>" to label
    // per-size changes.
    add(sizeHeadings());
    for (const ResultRow &row : resultRows())
        add(row);
    return figures;
}

// Compares row by row in the order of resultRows(), so the size headings are never compared
// themselves. A per-size row is checked only for sizes 1 to 4, whatever the maps hold.
QList<FigureChange> changedFigures(const QMap<QString, QString> &stored, const QMap<QString, QString> &now)
{
    QList<FigureChange> changes;
    const auto compare = [&](const ResultRow &row, const QString &cell, int size) {
        // A cell in neither map is no change; a cell in only one map counts, with the other side
        // shown as "—". For example stored {"pripusk1": "2,0"} against a `now` without it gives
        // before "2,0", now "—".
        if (!stored.contains(cell) && !now.contains(cell))
            return;
        const QString before = stored.value(cell, QStringLiteral("—"));
        const QString after = now.value(cell, QStringLiteral("—"));
        if (before == after)
            return;
        QString name = row.name;
        // The label takes the heading from `now`. Size 2 with "razlabel2" = "50" gives ", размер 2
        // (50 мм)". A missing heading leaves the brackets holding only " мм".
        if (size > 0)
            name +=
                QStringLiteral(", размер %1 (%2 мм)").arg(size).arg(now.value(QStringLiteral("razlabel%1").arg(size)));
        changes.append({name, before, after});
    };
    for (const ResultRow &row : resultRows()) {
        if (row.perSize) {
            for (int k = 1; k <= 4; ++k)
                compare(row, row.cell + QString::number(k), k);
        } else {
            compare(row, row.cell, 0);
        }
    }
    return changes;
}

} // namespace document
