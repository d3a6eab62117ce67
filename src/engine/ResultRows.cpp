// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ResultRows.h"

#include "engine/CastingSteps.h"
#include "standard/Classes.h"
#include "worksheet/Fields.h"
#include "worksheet/Worksheet.h"

// Describes the results table as fixed rows and makes each cell's text by one rule that every
// output shares. filledCells expands per-size rows into one cell per nominal size through cellOf.
// shownText and the functions beside it read the worksheet: a cell of a size not in use, or a
// field still at its start text, becomes kNotDetermined, and a class code becomes its printed
// form. shownCells applies the same rule to a whole list but reads the sizes in use only once.
const ResultRow &sizeHeadings()
{
    // Built once, on the first call; the returned reference stays valid while the program runs.
    static const ResultRow row{QStringLiteral("Номинальный размер, мм"), QStringLiteral("razlabel"),
                               QStringLiteral("nomrazmer4_"), true};
    return row;
}

const QList<ResultRow> &resultRows()
{
    // The fourth member marks a per-size row, and a fifth `true` marks the two classes kept under
    // codes. The last row's empty field means filledCells and shownTextOf never produce a cell for
    // it.
    static const QList<ResultRow> rows = {
        {QStringLiteral("Класс размерной точности отливок"), QStringLiteral("klastochn1"), field::klasstochn, false,
         true},
        {QStringLiteral("Степень точности поверхностей отливок"), QStringLiteral("stepentochn1"), field::stepentochn,
         false},
        {QStringLiteral("Степень коробления элементов отливок"), QStringLiteral("stepkorob1"), field::rezu, false},
        {QStringLiteral("Класс точности массы"), QStringLiteral("KlassTochnM1"), field::KlassTochnM, false, true},
        {QStringLiteral("Допуск размеров отливок"), QStringLiteral("DopRazmer"), QStringLiteral("DopRazmer4_"), true},
        {QStringLiteral("Допуск формы для степени коробления"), QStringLiteral("DopFormi"),
         QStringLiteral("DopFormi4_"), true},
        {QStringLiteral("Допуск массы отливки"), QStringLiteral("DopMassi1"), field::DopMassi, false},
        {QStringLiteral("Ряд припусков на обработку отливок"), QStringLiteral("ryad1"), field::ryad, false},
        {QStringLiteral("Минимальный литейный припуск, не более"), QStringLiteral("MinLitPrip1"), field::MinLitPrip,
         false},
        {QStringLiteral("Общий допуск, не более"), QStringLiteral("ObDopusk"), QStringLiteral("ObDopusk4_"), true},
        {QStringLiteral("Общий припуск на сторону, мм, не более"), QStringLiteral("pripusk"),
         QStringLiteral("pripusk4_"), true},
        {QStringLiteral("Точность отливки"), QStringLiteral("tochnostotliv"), QString(), false},
    };
    return rows;
}

ResultCell cellOf(const ResultRow &row, int size)
{
    // A whole-casting row keeps its names as they stand, with size 0, which sizeInUse treats as
    // always in use.
    if (!row.perSize)
        return {row.cell, row.field, 0, row.isClass};
    // The field's name as the worksheet keeps it, found there without reading its characters.
    return {row.cell + QString::number(size), Worksheet::sizeFieldName(row.field, size), size, row.isClass};
}

QList<ResultCell> filledCells(int sizes)
{
    QList<ResultCell> cells;
    // A row with an empty field yields nothing. A per-size row yields one cell per size from 1 to
    // `sizes`, and none when `sizes` is 0. Example: with sizes 2, the size headings give razlabel1
    // and razlabel2 before the first result row's cell.
    const auto add = [&](const ResultRow &row) {
        if (row.field.isEmpty())
            return;
        if (!row.perSize) {
            cells.append(cellOf(row));
            return;
        }
        for (int k = 1; k <= sizes; ++k)
            cells.append(cellOf(row, k));
    };
    add(sizeHeadings());
    for (const ResultRow &row : resultRows())
        add(row);
    return cells;
}

namespace {

// Size 0 marks a whole-casting cell, which is always in use; a per-size cell is in use while its
// number does not exceed the count. Example: with 2 sizes in use, DopRazmer3 is not.
bool sizeInUse(int sizesInUse, const ResultCell &cell) { return cell.size == 0 || cell.size <= sizesInUse; }

bool sizeInUse(const Worksheet &ws, const ResultCell &cell)
{
    return sizeInUse(engine::nominalSizesInUse(ws), cell);
}

// A field that still holds its start text ("MinLitPrip", "klasstochn") was never found, and a
// start text is no figure: it reads "-".
QString figureText(const QString &field, const QString &text, bool isClass)
{
    // The start-text test comes first, so a class field that was never filled reads "-" and is
    // never passed to printedClass.
    if (text == Worksheet::initialText(field))
        return kNotDetermined;
    return isClass ? standard::printedClass(text) : text;
}

QString textShown(const Worksheet &ws, int sizesInUse, const ResultCell &cell)
{
    // A cell of a size not in use reads "-" whatever the worksheet still holds in its field, so
    // figures left over from a larger count of sizes are never shown.
    return sizeInUse(sizesInUse, cell) ? figureText(cell.field, ws.get(cell.field), cell.isClass) : kNotDetermined;
}

bool ownShown(const Worksheet &ws, int sizesInUse, const ResultCell &cell)
{
    // A size not in use never counts as the user's own, in line with the "-" shown for it.
    return sizeInUse(sizesInUse, cell) && ws.sourceKind(cell.field) == FigureSource::Kind::UserFigure;
}

} // namespace

QString shownText(const Worksheet &ws, const ResultCell &cell)
{
    return textShown(ws, engine::nominalSizesInUse(ws), cell);
}

FigureSource shownSource(const Worksheet &ws, const ResultCell &cell)
{
    // An empty FigureSource for a size not in use, matching the "-" its text shows.
    return sizeInUse(ws, cell) ? ws.source(cell.field) : FigureSource();
}

bool shownOwn(const Worksheet &ws, const ResultCell &cell) { return ownShown(ws, engine::nominalSizesInUse(ws), cell); }

// Both lists are appended to, not replaced, and each gets one entry per cell. Their positions line
// up with `cells` only when the two lists started at the same length.
void shownCells(const Worksheet &ws, const QList<ResultCell> &cells, QStringList &texts, QList<bool> &own)
{
    const int sizes = engine::nominalSizesInUse(ws);
    texts.reserve(texts.size() + cells.size());
    own.reserve(own.size() + cells.size());
    for (const ResultCell &cell : cells) {
        texts.append(textShown(ws, sizes, cell));
        own.append(ownShown(ws, sizes, cell));
    }
}

QString shownTextOf(const QString &cell, const QString &text)
{
    // Only single-cell rows that have a field are matched. A per-size cell name in a file carries
    // its size number, so it matches no row and returns its text unchanged.
    for (const ResultRow &row : resultRows())
        if (!row.perSize && !row.field.isEmpty() && row.cell == cell)
            return figureText(row.field, text, row.isClass);
    return text;
}

QString ownFiguresLegend() { return QStringLiteral("Оранжевым — собственные значения пользователя"); }
