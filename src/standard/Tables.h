// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The eleven reference tables the program reads, as the standard and the database know them:
// their names, their key columns in lookup order, their result columns and the note columns kept
// beside them, the keys the program looks each one up by, and the words in which the printed
// standard titles a table, heads its rows and its columns and prints its intervals.
#include "core/Brackets.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace standard {

// The names of the tables.
namespace table {
inline constexpr QLatin1String oneKRTO("oneKRTO");       // Table 9: class of dimensional accuracy
inline constexpr QLatin1String twoSTPO("twoSTPO");       // Table 11: degree of surface accuracy
inline constexpr QLatin1String threeSKET("threeSKET");   // Table 10: warpage degree
inline constexpr QLatin1String fourKTM("fourKTM");       // Table 13: mass accuracy class
inline constexpr QLatin1String fiveDRO("fiveDRO");       // Table 1: size tolerances
inline constexpr QLatin1String sixDFSKO("sixDFSKO");     // Table 2: form tolerances
inline constexpr QLatin1String sevenDMO("sevenDMO");     // Table 4: mass tolerances
inline constexpr QLatin1String eightRPNOO("eightRPNOO"); // Table 14: rows of allowances
inline constexpr QLatin1String nineMLP("nineMLP");       // Table 5: minimal casting allowance
inline constexpr QLatin1String tenODEO("tenODEO");       // total tolerances
inline constexpr QLatin1String elevenOP("elevenOP");     // Table 6: allowances per side
} // namespace table

// The names of the columns the program names in its code (the others are numbered or are codes).
namespace column {
inline constexpr QLatin1String max("max");                       // the bound that ends a row's interval
inline constexpr QLatin1String id("id");                         // the process key of Tables 9, 11, 13
inline constexpr QLatin1String tip("tip");                       // the mould type of Table 10
inline constexpr QLatin1String vid("vid");                       // the treatment of Table 10
inline constexpr QLatin1String stepenKorob("stepen_korob");      // the warpage degree
inline constexpr QLatin1String stepenTochnPov("stepentochnpov"); // the key of Table 14
inline constexpr QLatin1String ryadBolishie("ryadbolishie");     // the row of allowances
inline constexpr QLatin1String ryad("ryad");                     // the key of Table 5
inline constexpr QLatin1String litPripusk("litpripusk");         // the minimal casting allowance
inline constexpr QLatin1String vidOkonObrab("vidokonobrab");     // the kind of final machining
// Notes every table carries.
inline constexpr QLatin1String unread("unread");        // result columns not read yet
inline constexpr QLatin1String sourceRow("source_row"); // "<file>:<line>" of data/standard/
inline constexpr QLatin1String sources("sources");      // source codes, "+"-joined
} // namespace column

struct Column {
    enum class Type { Integer, Real, Text };
    QString name;
    Type type = Type::Real;
};

// One table without its records.
struct TableLayout {
    QString name;
    QList<Column> keys;    // in lookup order
    QList<Column> results; // the figures
    QList<Column> notes;   // kept beside them for people: printed ranges, unread cells, sources

    QList<Column> columns() const { return keys + results + notes; }
    // The position of a column among columns(), or -1.
    int indexOf(const QString &column) const;
};

// The eleven tables in the order oneKRTO ... elevenOP.
const QList<TableLayout> &tableLayouts();
QStringList tableNames();
// The layout of a table by name, or null for a name that is none of the eleven.
const TableLayout *findLayout(const QString &name, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// The keys the program looks a table up by: for each key column, in key order, the values it
// looks up (every combination of them is looked up). Empty for Tables 14 and 5, whose keys are
// the degrees and rows other tables give.
QList<QList<QVariant>> programKeyDomain(const QString &table);

// The table whose figures are the keys of `table`: twoSTPO's degrees key eightRPNOO, and
// eightRPNOO's rows key nineMLP. Those two hold a record only for the degrees and rows the
// standard prints. Empty for every other table.
QString tableGivingKeys(const QString &table);

// The result columns of the accuracy tables, one per alloy group: "tochn_tip1" ... "tochn_tip4".
QStringList alloyColumns();
// The headings of those columns as Table 9 prints them.
const QStringList &alloyHeadings();
// The mould types and treatments of Table 10's columns (the keys `tip` and `vid`), and its
// columns in printed order, each a mould type with a treatment.
const QStringList &mouldTypes();
const QStringList &treatments();
const QList<QPair<QString, QString>> &warpageColumns();
// The kinds of final machining, the key `vidokonobrab` of elevenOP, in the printed order of
// Table 6: "Черновая", "Получистовая", "Чистовая", "Тонкая".
const QStringList &machiningKinds();
// The columns numbered 1 ... last: the warpage degrees of sixDFSKO (11), the rows of elevenOP (18).
QStringList numberedColumns(int last);
inline constexpr int kWarpageDegrees = 11;
inline constexpr int kAllowanceRows = 18;

// ---- The kinds of figures ------------------------------------------------------------------

enum class FigureScale {
    AccuracyClass, // a class of dimensional or mass accuracy: 1 … 16, 3т, 5т, 7т, 9т, 11т, 13т
    Degree,        // a whole degree of surface accuracy or of warpage
    AllowanceRow,  // a whole allowance row
    Measure,       // a positive decimal: a tolerance, an allowance, a per cent
};

// The kind of figure a table holds; a table the program does not know holds measures.
FigureScale scaleOf(const QString &table);

// Whether the printed table gives its figures as ranges ("3т-6", "1-4"), of which the derivation
// takes one figure: Tables 9, 10, 11, 13 and 14.
bool printsRanges(const QString &table);

// Degrees of surface accuracy 1 to 22: Table 11 has not been transcribed; the only range the
// transcription gives is the frame of degrees 1 to 22 of Table 14 (data/standard/t14), which has
// not been checked against the printed table either.
inline constexpr int kSurfaceDegrees = 22;

// ---- The orders the figures keep ----------------------------------------------------------

enum class Direction {
    Unchecked, // not every pair of known neighbours of the shipped data keeps one order
    Rising,    // never smaller than the figure before it
    Falling,   // never larger than the figure before it
};

// An order among the places that keys other than `max` name, in the printed table's order: the
// columns of Table 10 (mould type / treatment) and the rows of Table 6 within one interval (the
// kinds of machining).
struct KeyedOrder {
    QStringList keys;          // the key columns that together name a place
    QList<QStringList> places; // their values, in printed order
    Direction direction = Direction::Unchecked;
    bool placesAreColumns = true; // the places stand side by side in a row (else one above another)
};

// The orders a table keeps: down a column (as the row key `max` grows), along a row (through the
// result columns in printed order) and among keyed places. Each one holds for every pair of
// known figures of the shipped data, which the tests check against the built database:
//  - Table 9: classes grow along a row (alloy groups 1 to 4) and down a column (larger sizes);
//  - Table 10: degrees grow along a row (mould type / treatment as printed), and fall as the
//    ratio grows;
//  - Table 1: tolerances grow with the class and with the size;
//  - Table 4: tolerances grow with the class and fall as the mass grows;
//  - Table 6: allowances grow from row 1 to row 18, and within an interval from "Черновая" to
//    "Тонкая". From one interval to the next they do not: five figures of the interval
//    "Св. 1,00 до 1,10" are smaller than those of the interval before it.
// Tables 2, 5, 11, 13, 14 and the total tolerances hold no figures yet to read an order from.
struct TableOrder {
    Direction downColumn = Direction::Unchecked;
    Direction alongRow = Direction::Unchecked;
    bool classes = false; // the figures are class codes, ordered as the standard prints them
    QStringList columns;  // the result columns in printed order
    KeyedOrder keyed;
};
TableOrder tableOrder(const QString &table);

// ---- The printed words ----------------------------------------------------------------------

// The number and title of the printed table a reference table comes from: "Таблица 9. Классы
// размерной точности отливок"; for a table the program does not know, a plain phrase naming it.
QString tableTitle(const QString &table);

// The process row of Table 9 as printed, for the process key `id` 1 to 4; empty for any other.
QString printedProcessOfTable9(int id);

// How a table prints the intervals of its rows (or of its columns): key b(i) stands for
// "Св. b(i-1) до b(i)", the first key for "До b(1)".
struct IntervalWording {
    const BracketBounds &bounds;
    int decimals = -1;         // digits after the comma as the table prints them; -1: as the program writes numbers
    bool includedWord = false; // "включ." after the upper bound
    bool lastIsOpen = false;   // the last bound only closes the program's bracket: its row reads "Св. b(N-1)"
};

// The wording of the intervals of a table's rows (its `max` key); null for Tables 14 and 5 and
// any table the program does not know.
const IntervalWording *rowIntervals(const QString &table);
// The wording of the intervals of the columns of tenODEO.
const IntervalWording &formToleranceColumns();
// The printed interval of a key, or nothing when the key is no bound of the wording.
std::optional<QString> printedInterval(const IntervalWording &wording, double key);

// The words the printed table heads its rows and columns with, and what the program uses its
// figures for; empty where the table prints none.
struct TableWording {
    QString rowHeading;    // "номинальный размер, мм"
    QString keyHeading;    // the heading of a second key of the row (Table 6's kind of machining)
    QString columnHeading; // "класс точности размеров " before a class, or the column's name
    QString purpose;       // "допуск размера отливки, мм (Шаг 3)"
};
// The words of a table; all empty for a table the program does not know.
TableWording tableWording(const QString &table);

// The heading of the process rows of Tables 9, 11 and 13, as Table 9 prints it.
QString processHeading();

// Whether the words that head the table's rows and columns were read from the printed table
// (data/standard/): Tables 9, 10, 1 and 6. For the others the program's words describe its keys
// plainly, and whoever shows them says that the printed headings have not been transcribed.
bool headingsTranscribed(const QString &table);

} // namespace standard
