// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table of results as rows: each row's name, its cell (or one cell per nominal size) and the
// worksheet field the cell shows, and the one rule by which a cell's text is made from the
// worksheet. The results page, the card and the workbook, tochlit-calc and the calculation file
// all show a cell through shownText(), so that every output of one calculation reads alike.
// No widgets.
#include "refdata/FigureSource.h"

#include <QList>
#include <QString>

class Worksheet;

struct ResultRow {
    QString name;  // as the page shows it: "Класс размерной точности отливок"
    QString cell;  // the cell's name; a per-size row's cells add the size's number 1..4
    QString field; // the worksheet field shown, numbered the same way; empty: never filled
    bool perSize = false;
    bool isClass = false; // a class of accuracy: kept under its code ("99"), shown as printed ("9т")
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
    int size = 0; // the nominal size (1..4) of a per-size cell; 0 for the whole casting
    bool isClass = false;
};

// The cell of a row: its only one, or the one of nominal size `size` (1..4) of a per-size row.
ResultCell cellOf(const ResultRow &row, int size = 0);

// The cells filled for nominal sizes 1 .. `sizes`, in the page's order: the size headings, then
// row by row.
QList<ResultCell> filledCells(int sizes);

// The text a cell shows, wherever it is shown or written: the worksheet's text, with a class as
// the standard prints it ("99" -> "9т"), and "-" for every cell of a nominal size not in use and
// for a field that still holds its start text (never a figure: "MinLitPrip").
QString shownText(const Worksheet &worksheet, const ResultCell &cell);
// Where the cell's figure came from; nothing (Kind::None) for a nominal size not in use.
FigureSource shownSource(const Worksheet &worksheet, const ResultCell &cell);
// Whether the cell shows a figure of the user's own.
bool shownOwn(const Worksheet &worksheet, const ResultCell &cell);
// The same texts and marks of every cell of `cells`, appended in order; the nominal sizes in use
// are read once.
void shownCells(const Worksheet &ws, const QList<ResultCell> &cells, QStringList &texts, QList<bool> &own);

// A text kept for the cell named `cell` (a calculation file's), read as the cell shows it: a class
// written under its code by an earlier version ("99") reads as printed ("9т"), a field's start
// text written by an earlier version ("MinLitPrip") as "-"; any other text as it is.
QString shownTextOf(const QString &cell, const QString &text);

// A figure of the user's own stands out wherever the table is shown — the page, the card and
// the workbook — in this colour (0xRRGGBB), explained by this legend.
constexpr unsigned kOwnFigureRgb = 0xFF8000;
QString ownFiguresLegend();
