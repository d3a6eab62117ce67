#pragma once
// The table of results as rows: each row's name, its cell (or one cell per nominal size) and the
// worksheet field the cell shows. The results page lays the table out from it; the command line
// prints the same names and texts. No widgets.
#include <QList>
#include <QString>

struct ResultRow {
    QString name;          // as the page shows it: "Класс размерной точности отливок"
    QString cell;          // the cell's name; a per-size row's cells add the size's number 1..4
    QString field;         // the worksheet field shown, numbered the same way; empty: never filled
    bool perSize = false;
};

// The size headings above the per-size cells: `razlabel1` .. `razlabel4` show `nomrazmer4_1` ..
// `nomrazmer4_4`.
const ResultRow &sizeHeadings();

// The rows top to bottom. The last one, "Точность отливки" (`tochnostotliv`), is never filled.
const QList<ResultRow> &resultRows();

// A cell the page fills and the field whose text it shows.
struct ResultCell {
    QString cell;
    QString field;
};

// The cells filled for nominal sizes 1 .. `sizes`, in the page's order: the size headings, then
// row by row.
QList<ResultCell> filledCells(int sizes);
