// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A figure of the reference data named in the standard's own terms, so that a user holding the
// printed GOST 26645-85 can find the cell: the table, the row, the column, and what the program
// uses the figure for. Where the printed wording has been transcribed (data/standard/) it is
// used as printed; elsewhere the terms describe the program's interval or column plainly.
#include "refdata/FigureRequest.h"

#include <QString>

struct FigureTerms {
    QString table; // "Таблица 9. Классы размерной точности отливок"
    QString row; // "<process> — наибольший габаритный размер отливки, мм: Св. 100 до 250"
    QString column;  // "класс точности размеров 9т", the alloy group's heading, ...
    QString purpose; // "класс размерной точности отливки (Шаг 1)"
};

// Names the figure a request seeks. A request the program does not know (another table, a key
// that is no bound of the table, a missing key) still gets readable terms built from the table,
// key and column names; nothing here throws.
FigureTerms describeFigure(const FigureRequest &request);

// The cell a request seeks as the standard prints it, for a message or a hint, one item a line:
// "ГОСТ 26645-85, Таблица 6 (…)\nСтрока: …\nСтолбец: …".
QString printedCell(const FigureRequest &request);

// The part of the row that changes from one row of a column to the next, as printed: the
// interval ("Св. 100 до 250", "До 4 включ.", "Св. 0,200"), the degree or the allowance row,
// without the process or the kind of machining. The key's own text when it is no bound.
QString rowBoundTerm(const FigureRequest &request);

// The process a row of Tables 9, 11 and 13 is for, as Table 9 prints it where it was read, else
// by the names of the program's processes with that key; empty for any other table.
QString processRowTerm(const FigureRequest &request);
