// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ResultsReport.h"

#include "engine/CastingSteps.h"
#include "engine/ResultRows.h"
#include "standard/AlloyGroups.h"
#include "standard/ProcessCatalogue.h"
#include "worksheet/Fields.h"
#include "worksheet/Worksheet.h"

namespace {

// The process in words: its name from the catalogue by the summary's caption ("Тип 5"), else
// the caption itself.
QString processText(const Worksheet &ws)
{
    // The summary's caption, for example "Тип 5", is matched against each process's summary. A
    // match gives "name (Тип 5)"; with no match the bare caption is shown.
    const QString caption = ws.get(field::texprocbutlab);
    for (const CastingProcess &p : castingProcesses())
        if (p.summary == caption)
            return QStringLiteral("%1 (%2)").arg(p.name, caption);
    return caption;
}

QString alloyText(const Worksheet &ws)
{
    // The alloy group is found by the column named in tipsplava. Without a match, the text of
    // tipbutlab is shown instead.
    const QString column = ws.get(field::tipsplava);
    for (const AlloyGroup &g : alloyGroups())
        if (g.field == column)
            return QStringLiteral("%1 (%2)").arg(g.name, g.summary);
    return ws.get(field::tipbutlab);
}

// `values` and `own` grow together, one entry per cell, so an index into one also fits the other.
ReportRow rowOf(const Worksheet &ws, const ResultRow &row, int sizes)
{
    ReportRow out{row.name, row.perSize, {}, {}, row.isClass};
    const auto add = [&](const ResultCell &cell) {
        out.values << shownText(ws, cell);
        out.own << shownOwn(ws, cell);
    };
    // A row with no field gives a single "-" that is not the user's own, even when the row is
    // per-size.
    if (row.field.isEmpty()) {
        // The page's cell that nothing fills keeps its start text.
        out.values << QStringLiteral("-");
        out.own << false;
    } else if (row.perSize) {
        for (int k = 1; k <= sizes; ++k)
            add(cellOf(row, k));
    } else {
        add(cellOf(row));
    }
    return out;
}

} // namespace

ResultsReport resultsReport(const Worksheet &ws, const QString &database, const QDate &date)
{
    // The number of sizes comes from the worksheet's fields, and it drives both the nominal-sizes
    // input and every per-size row.
    const int sizes = engine::nominalSizesInUse(ws);
    ResultsReport report;
    QStringList nominal;
    for (int k = 1; k <= sizes; ++k)
        nominal << shownText(ws, cellOf(sizeHeadings(), k));
    report.inputs = {
        {QStringLiteral("Технологический процесс"), processText(ws)},
        {QStringLiteral("Тип сплава отливки"), alloyText(ws)},
        {QStringLiteral("Наибольший габаритный размер, мм"), ws.get(field::srazmer)},
        {QStringLiteral("Наименьшая толщина элемента отливки, мм"), ws.get(field::labtolshina)},
        {QStringLiteral("Длина элемента отливки, мм"), ws.get(field::labdlina)},
        {QStringLiteral("Тип формы"), ws.get(field::tipformi)},
        {QStringLiteral("Вид обработки"), ws.get(field::vidobrab)},
        {QStringLiteral("Масса отливки, кг"), ws.get(field::massaotlivki)},
        {QStringLiteral("Номинальные размеры, мм"), nominal.join(QStringLiteral("; "))},
        {QStringLiteral("Вид окончательной обработки"), ws.get(field::vidobrabotki)},
    };
    // The size headings are built like any per-size row, so they carry own marks too.
    report.sizes = rowOf(ws, sizeHeadings(), sizes);
    for (const ResultRow &row : resultRows())
        report.rows << rowOf(ws, row, sizes);
    report.database = database;
    report.date = date;
    return report;
}

// True when any cell, a size heading or any row's figure, is the user's own; layOutCard then adds
// the legend.
bool ResultsReport::anyOwn() const
{
    if (sizes.own.contains(true))
        return true;
    for (const ReportRow &row : rows)
        if (row.own.contains(true))
            return true;
    return false;
}
