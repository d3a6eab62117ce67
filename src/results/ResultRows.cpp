/*
 * Defines the results table once, as static rows, and turns it into the named cells the page
 * fills, each paired with its worksheet field. filledCells walks the size headings first and then
 * every row in order, so the cells come out in the page's top-to-bottom order.
 */
#include "results/ResultRows.h"

const ResultRow &sizeHeadings()
{
    static const ResultRow row{QStringLiteral("Номинальный размер, мм"), QStringLiteral("razlabel"),
                               QStringLiteral("nomrazmer4_"), true};
    return row;
}

const QList<ResultRow> &resultRows()
{
    // Rows marked true expand to one cell per size; the others give one cell whose name is used as
    // written. The empty field of the last row makes filledCells skip it.
    static const QList<ResultRow> rows = {
        {QStringLiteral("Класс размерной точности отливок"), QStringLiteral("klastochn1"), QStringLiteral("klasstochn"), false},
        {QStringLiteral("Степень точности поверхностей отливок"), QStringLiteral("stepentochn1"), QStringLiteral("stepentochn"), false},
        {QStringLiteral("Степень коробления элементов отливок"), QStringLiteral("stepkorob1"), QStringLiteral("rezu"), false},
        {QStringLiteral("Класс точности массы"), QStringLiteral("KlassTochnM1"), QStringLiteral("KlassTochnM"), false},
        {QStringLiteral("Допуск размеров отливок"), QStringLiteral("DopRazmer"), QStringLiteral("DopRazmer4_"), true},
        {QStringLiteral("Допуск формы для степени коробления"), QStringLiteral("DopFormi"), QStringLiteral("DopFormi4_"), true},
        {QStringLiteral("Допуск массы отливки"), QStringLiteral("DopMassi1"), QStringLiteral("DopMassi"), false},
        {QStringLiteral("Ряд припусков на обработку отливок"), QStringLiteral("ryad1"), QStringLiteral("ryad"), false},
        {QStringLiteral("Минимальный литейный припуск, не более"), QStringLiteral("MinLitPrip1"), QStringLiteral("MinLitPrip"), false},
        {QStringLiteral("Общий допуск, не более"), QStringLiteral("ObDopusk"), QStringLiteral("ObDopusk4_"), true},
        {QStringLiteral("Общий припуск на сторону, мм, не более"), QStringLiteral("pripusk"), QStringLiteral("pripusk4_"), true},
        {QStringLiteral("Точность отливки"), QStringLiteral("tochnostotliv"), QString(), false},
    };
    return rows;
}

QList<ResultCell> filledCells(int sizes)
{
    QList<ResultCell> cells;
    const auto add = [&](const ResultRow &row) {
        if (row.field.isEmpty())
            return;
        if (!row.perSize) {
            cells.append({row.cell, row.field});
            return;
        }
        // A per-size name just gets the number appended: with sizes 2, DopRazmer gives DopRazmer1
        // showing DopRazmer4_1 and DopRazmer2 showing DopRazmer4_2. With sizes 0 or less, such
        // rows add nothing.
        for (int k = 1; k <= sizes; ++k)
            cells.append({row.cell + QString::number(k), row.field + QString::number(k)});
    };
    add(sizeHeadings());
    for (const ResultRow &row : resultRows())
        add(row);
    return cells;
}
