// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A reference table laid out as the printed standard lays it out: its title, the headings of its
// rows and columns, and for each cell the figure the calculations would look up there, with its
// origin. The window of the reference tables shows it, and a table is written to a file and read
// back from one in this layout; the user's figures typed, pasted or read into it get the checks of
// a figure typed into the missing-figure dialog.
#include "refdata/FigureRequest.h"
#include "refdata/FigureSource.h"
#include "refdata/RefStore.h"
#include "refdata/UserFigures.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct PrintedRow {
    QStringList headings;                // one per level of the row headings, left to right
    QList<QPair<QString, QString>> keys; // the keys of its record, as the calculations give them
};

struct PrintedColumn {
    QString heading;                     // under the column title: "9т", "До 0,12", "5"
    QString fullHeading;                 // with the title's words: "класс точности размеров 9т"
    QString column;                      // the result column
    QList<QPair<QString, QString>> keys; // Table 10: the mould type and the treatment
};

struct PrintedTable {
    QString table;
    QString title;             // "Таблица 9. Классы размерной точности отливок"
    bool headingsRead = false; // false: the headings describe the program's keys, not the print
    QStringList rowTitles;     // the heading over each level of row headings
    QString columnTitle;       // the heading over the columns, or empty
    QList<PrintedRow> rows;
    QList<PrintedColumn> columns;

    // The figure the calculations ask for at a cell (0-based row and column of the figures).
    FigureRequest request(int row, int column) const;
    // The row headings as one text, "Св. 0,90 до 1,00 / Черновая", to name a row in a message.
    QString rowName(int row) const;
};

// The layout of one of the eleven tables; an empty layout (no rows) for any other name.
PrintedTable printedTable(const QString &table);

// The words shown where a table's headings were never read from the printed standard.
QString headingsNotTranscribed();

struct PrintedCell {
    enum class Origin {
        Shipped,      // the program's own data, with its source
        DatabaseFile, // a database file of the user's, such as Data.mdb
        Own,          // the user's own figure, where the database has none
        Missing,      // neither has one: a calculation that needs it asks for it
        Dash,         // the standard prints a dash: there is no figure to give
        NoRow,        // the database has no record for the row
        Unreadable,   // the database cannot be read here: `note` says why
    };
    Origin origin = Origin::Missing;
    QString text;        // as shown and written to a file: the printed range or the printed figure
    QString used;        // the figure as the calculations use it
    FigureSource source; // Shipped, DatabaseFile, Own
    QString note;        // Unreadable: why

    bool editable() const { return origin == Origin::Missing || origin == Origin::Own; }
};

// Reads a cell as a calculation would: from the database, else from the user's own figures
// (`own` may be null). Nothing is asked and nothing throws.
PrintedCell readCell(RefStore &database, const UserFigures *own, const FigureRequest &request);
// Every cell of a table, a list per row.
QList<QList<PrintedCell>> readCells(const PrintedTable &table, RefStore &database, const UserFigures *own);

// How many figures a table holds, and of which origin.
struct TableCount {
    int cells = 0;   // cells that can hold a figure (not dashes)
    int missing = 0; // of them without a figure
    int own = 0;     // of them with the user's own figure
};
TableCount countCells(const QList<QList<PrintedCell>> &cells);
// "Заполнено 40 из 88 ячеек; нет значения: 48; собственных значений: 2".
QString countText(const TableCount &count);

// A text put into a cell: typed, pasted or read from a file.
struct CellEntry {
    int row = 0; // of the figures, 0-based; may lie outside the table
    int column = 0;
    QString typed;
};

// What a set of entries gives: the figures to store, the entries refused with their reasons, and
// the warnings where an accepted figure breaks the order of its known neighbours.
struct EntryCheck {
    struct Refusal {
        int row = 0;
        int column = 0;
        QString typed;
        QString reason;
    };
    QList<UserFigure> accepted;
    QList<Refusal> refused;
    QStringList warnings;
    int unchanged = 0; // entries that repeat the figure the cell holds already
};

// Checks every entry as a typed figure is checked (checkEntry), each against the database and the
// user's figures with the accepted ones beside them (orderWarning). An empty entry is passed over;
// one that repeats the cell's figure changes nothing; one for a cell of the database, a dash or a
// place outside the table is refused. `origin` is what the stored figures say of themselves.
EntryCheck checkEntries(const PrintedTable &table, RefStore &database, const UserFigures *own,
                        const QList<CellEntry> &entries, const QString &origin,
                        const QDateTime &entered = QDateTime::currentDateTime());

// The refused entries in words, one a line, the first `limit` of them: "Св. 4 до 6 включ., 9т:
// «abc» — …".
QString refusalText(const PrintedTable &table, const EntryCheck &check, int limit = 12);

// ---- The table as a file ------------------------------------------------------------------

// The table as lines of cells in its printed layout: the title (with headingsNotTranscribed()
// beside it where they were not read), the heading line (the row titles, then the column
// headings), then one line per row (its headings, then its figures as shown).
QList<QStringList> printedGrid(const PrintedTable &table, const QList<QList<PrintedCell>> &cells);

// Reads a grid in the layout printedGrid writes: the heading line is the first line that begins
// with the row titles; columns are found by their headings and rows by theirs, in any order.
// The figures as entries, and what could not be placed (a heading the table lacks), in words.
struct GridEntries {
    QList<CellEntry> entries;
    QStringList problems;
};
GridEntries entriesOfGrid(const PrintedTable &table, const QList<QStringList> &grid);
