// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of a figure the user supplies: the kind of figure each table holds, the texts taken
// and refused, ranges read by the derivation's own rule, and the warning when a figure breaks
// the order of its neighbours, held against the shipped database.
#include "derive/Derive.h"
#include "refdata/FigureEntry.h"
#include "refdata/Lookup.h"
#include "refdata/OpenDatabase.h"
#include "refdata/SqliteStore.h"
#include "standard/Tables.h"
#include "support/MemoryStore.h"

#include <QDir>
#include <QtTest>

#include <limits>

// Registered so that requests and scales can be columns of the data-driven tests below.
Q_DECLARE_METATYPE(FigureRequest)
Q_DECLARE_METATYPE(FigureScale)

namespace {

// The test's literals hold Cyrillic text in UTF-8, so every name and text goes through this
// helper.
QString s(const char *utf8) { return QString::fromUtf8(utf8); }

QPair<QString, QString> key(const char *name, const char *value) { return {s(name), s(value)}; }

// A request with no keys and no column only names a table, which is all that checkEntry needs for
// checking a typed text.
FigureRequest request(const char *table, QList<QPair<QString, QString>> keys = {}, const char *column = "")
{
    return FigureRequest{s(table), keys, s(column)};
}

// The shipped database is looked for in the build's bin directory, under the name the program
// itself uses.
QString shippedPath()
{
    return QDir(QStringLiteral(TOCHLIT_BINARY_DIR "/bin")).filePath(QString::fromLatin1(kShippedDatabaseName));
}

// These mould types and treatments are the key values of Table 10. Each pair of them names one
// cell of a row in the order warning.
const char *kMulti = "Многократные формы";
const char *kSingle = "Разовые формы";
const char *kPlain = "Нетермообрабатываемые отливки";
const char *kTreated = "Термообработанные отливки после правки";

// Small tables in which each order can be broken on purpose.
MemoryStore orderTables()
{
    // Every table is held in memory, so each order can be broken by one chosen cell, and whether
    // the store was left open can be checked.
    MemoryStore m;
    // A null QVariant marks a cell with no figure at all. It stands apart from the empty text that
    // is also used below.
    const QVariant null;
    // Table 1 with classes 8, 9т, 9 only; a NULL and an empty text stand for unknown figures.
    m.addTable(s("fiveDRO"), {s("max"), s("8"), s("99"), s("9")},
               {{qlonglong(4), 0.5, 0.64, 0.8},
                {qlonglong(6), 0.56, 0.7, null},
                {qlonglong(10), 0.64, 0.8, 1.0},
                {qlonglong(16), 0.72, s(""), 1.1}});
    // Table 9: the codes of 3т (33) and 5т (55) compare by their place among the classes.
    m.addTable(s("oneKRTO"), {s("max"), s("id"), s("tochn_tip1"), s("tochn_tip2"), s("tochn_tip3"), s("tochn_tip4")},
               {{qlonglong(100), qlonglong(2), qlonglong(16), qlonglong(16), qlonglong(16), qlonglong(16)},
                {qlonglong(100), qlonglong(1), qlonglong(2), null, qlonglong(3), null},
                {qlonglong(250), qlonglong(1), qlonglong(5), null, null, null}});
    // Table 4: tolerances fall as the mass grows.
    m.addTable(s("sevenDMO"), {s("max"), s("1"), s("2")}, {{0.1, 1.6, 2.0}, {0.4, 1.2, 1.6}});
    // Table 10: a row's cells are the records of each mould type / treatment.
    m.addTable(s("threeSKET"), {s("max"), s("tip"), s("vid"), s("stepen_korob")},
               {{0.1, s(kMulti), s(kPlain), qlonglong(5)},
                {0.1, s(kMulti), s(kTreated), qlonglong(6)},
                {0.1, s(kSingle), s(kPlain), qlonglong(7)},
                {0.2, s(kMulti), s(kTreated), qlonglong(5)}});
    // Table 6: allowances fall from one interval to the next here, as in the shipped data.
    // Within one interval they grow from one kind of machining to the next.
    m.addTable(
        s("elevenOP"), {s("max"), s("vidokonobrab"), s("1"), s("2")},
        {{1.0, s("Получистовая"), 1.2, 1.3}, {1.1, s("Получистовая"), 1.1, 1.3}, {1.1, s("Чистовая"), 1.5, 1.6}});
    // Table 2: no order of its figures has been checked.
    m.addTable(s("sixDFSKO"), {s("max"), s("1"), s("2")}, {{qlonglong(125), 5.0, 1.0}, {qlonglong(160), 0.1, 9.0}});
    // Only the tables that orderWarning is tested against are filled. A table absent here, such as
    // twelveX, acts as one the database lacks.
    return m;
}

} // namespace

class TestFigureEntry : public QObject {
    Q_OBJECT

private slots:
    // Each table maps to one kind of figure. Tables 9 and 13 hold accuracy classes, 10 and 11 hold
    // degrees, 14 holds allowance rows, and the rest hold measures; the unknown twelveX also falls
    // to Measure.
    void scaleOfTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<FigureScale>("scale");
        QTest::newRow("9") << s("oneKRTO") << FigureScale::AccuracyClass;
        QTest::newRow("13") << s("fourKTM") << FigureScale::AccuracyClass;
        QTest::newRow("11") << s("twoSTPO") << FigureScale::Degree;
        QTest::newRow("10") << s("threeSKET") << FigureScale::Degree;
        QTest::newRow("14") << s("eightRPNOO") << FigureScale::AllowanceRow;
        for (const char *t : {"fiveDRO", "sixDFSKO", "sevenDMO", "nineMLP", "tenODEO", "elevenOP", "twelveX"})
            QTest::newRow(t) << s(t) << FigureScale::Measure;
    }

    void scaleOfTable()
    {
        QFETCH(QString, table);
        // QTEST compares the scale the code reports with the expected value in the data row.
        QTEST(scaleOf(table), "scale");
    }

    void accepts_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("used");

        // A range is read by the derivation's rule, not always by one end. Class 3т-6 gives the
        // code 55, the degree range 1-4 gives 3, and the allowance-row range 7-9 gives its larger
        // end, 9.
        QTest::newRow("class range") << s("oneKRTO") << s("3т-6") << s("55");
        QTest::newRow("class range, en dash and blanks") << s("oneKRTO") << s(" 3т – 6 ") << s("55");
        QTest::newRow("range of intermediate classes") << s("oneKRTO") << s("5т-9т") << s("77");
        QTest::newRow("single class") << s("oneKRTO") << s("16") << s("16");
        // An intermediate class can be typed with a capital Т or a Latin t, and the stored result
        // is its numeric code: 3Т gives 33 and 11t gives 111.
        QTest::newRow("intermediate class, capital Т") << s("fourKTM") << s("3Т") << s("33");
        QTest::newRow("intermediate class, Latin t") << s("fourKTM") << s("11t") << s("111");
        QTest::newRow("warpage range") << s("threeSKET") << s("1-4") << s("3");
        QTest::newRow("warpage range, em dash") << s("threeSKET") << s("8—11") << s("10");
        QTest::newRow("last warpage degree") << s("threeSKET") << s("11") << s("11");
        QTest::newRow("surface degree range") << s("twoSTPO") << s("3-6") << s("5");
        QTest::newRow("last surface degree") << s("twoSTPO") << s("22") << s("22");
        QTest::newRow("row range: larger end") << s("eightRPNOO") << s("7-9") << s("9");
        QTest::newRow("row with a leading zero") << s("eightRPNOO") << s("05") << s("5");
        QTest::newRow("last row") << s("eightRPNOO") << s("18") << s("18");
        // A measure is stored with a comma and without trailing zeros: "0.5" becomes "0,5", "1,20"
        // becomes "1,2", and ",5" becomes "0,5".
        QTest::newRow("full stop") << s("fiveDRO") << s("0.5") << s("0,5");
        QTest::newRow("trailing zero") << s("fiveDRO") << s("1,20") << s("1,2");
        QTest::newRow("blanks") << s("sevenDMO") << s(" 12 ") << s("12");
        QTest::newRow("no leading digit") << s("elevenOP") << s(",5") << s("0,5");
        // 999,9999 is the largest measure taken: four decimals and a value below 1000, the two
        // limits refused further down.
        QTest::newRow("largest measure") << s("nineMLP") << s("999,9999") << s("999,9999");
        QTest::newRow("unknown table takes a measure") << s("twelveX") << s("3.5") << s("3,5");
    }

    // An accepted text must give a non-empty result and no refusal. The refuses test holds the
    // converse.
    void accepts()
    {
        QFETCH(QString, table);
        QFETCH(QString, typed);
        const EntryVerdict v = checkEntry(FigureRequest{table, {}, {}}, typed);
        QVERIFY2(v.accepted, qPrintable(v.refusal));
        QTEST(v.used, "used");
        QVERIFY(v.refusal.isEmpty());
    }

    void refuses_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("why"); // a text the refusal must hold

        // The refusal for an unknown class lists every class, so the list is written out once and
        // the "class 17" row matches it in full.
        const QString classes = s("классы 1–16, 3т, 5т, 7т, 9т, 11т, 13т");
        QTest::newRow("empty") << s("oneKRTO") << s("") << s("не введено");
        QTest::newRow("blanks only") << s("fiveDRO") << s("   ") << s("не введено");
        // Besides classes outside 1–16, a bare code such as 99 is refused when typed, even though
        // a stored 99 is taken in storedFigures.
        QTest::newRow("class 17") << s("oneKRTO") << s("17") << s("Класса точности 17 нет в стандарте: ") + classes;
        QTest::newRow("class code") << s("fourKTM") << s("99") << s("Класса точности 99 нет");
        QTest::newRow("class 0") << s("oneKRTO") << s("0") << s("Класса точности 0 нет");
        QTest::newRow("class -1") << s("oneKRTO") << s("-1") << s("Класса точности -1 нет");
        QTest::newRow("class word") << s("oneKRTO") << s("abc") << s("Класса точности abc нет");
        QTest::newRow("class range backwards") << s("oneKRTO") << s("6-3т") << s("обратном порядке");
        QTest::newRow("class range to no class") << s("fourKTM") << s("3т-17") << s("Класса точности 17 нет");
        // A range needs exactly two ends. "3т-" and "1-2-3" are both refused as not a range.
        QTest::newRow("open range") << s("oneKRTO") << s("3т-") << s("не диапазон");
        QTest::newRow("three ends") << s("threeSKET") << s("1-2-3") << s("не диапазон");
        QTest::newRow("warpage 12") << s("threeSKET") << s("12")
                                    << s("Степени коробления 12 нет в стандарте: степени 1–11");
        QTest::newRow("warpage 0") << s("threeSKET") << s("0") << s("Степени коробления 0 нет");
        // A degree must be a whole number from 1 up. 2,5 and -1 are refused as no degree at all,
        // while 0 and 12 are named as degrees the standard lacks.
        QTest::newRow("warpage fraction") << s("threeSKET") << s("2,5") << s("не степень коробления");
        QTest::newRow("warpage -1") << s("threeSKET") << s("-1") << s("не степень коробления");
        QTest::newRow("warpage range backwards") << s("threeSKET") << s("5-2") << s("обратном порядке");
        QTest::newRow("warpage range past 11") << s("threeSKET") << s("9-12") << s("Степени коробления 12 нет");
        QTest::newRow("surface 23") << s("twoSTPO") << s("23")
                                    << s("Степени точности поверхности 23 нет в стандарте: степени 1–22");
        QTest::newRow("row 19") << s("eightRPNOO") << s("19") << s("Ряда припуска 19 нет в стандарте: ряды 1–18");
        QTest::newRow("row range backwards") << s("eightRPNOO") << s("9-7") << s("обратном порядке");
        QTest::newRow("measure word") << s("fiveDRO") << s("abc") << s("не число");
        QTest::newRow("measure exponent") << s("fiveDRO") << s("1e3") << s("не число");
        QTest::newRow("measure two commas") << s("fiveDRO") << s("1,2,3") << s("не число");
        QTest::newRow("measure point alone") << s("fiveDRO") << s(".") << s("не число");
        QTest::newRow("measure -1") << s("sevenDMO") << s("-1") << s("больше нуля");
        // The Unicode minus sign is read as a minus, so "−0,5" is refused as not greater than zero
        // rather than as not a number.
        QTest::newRow("measure minus sign") << s("sevenDMO") << s("−0,5") << s("больше нуля");
        QTest::newRow("measure 0") << s("elevenOP") << s("0") << s("больше нуля");
        QTest::newRow("measure 0,0") << s("elevenOP") << s("0,0") << s("больше нуля");
        // Measures take no ranges, in Table 5 as elsewhere.
        QTest::newRow("measure range") << s("fiveDRO") << s("0,5-1") << s("не диапазоны");
        QTest::newRow("range in Table 5") << s("nineMLP") << s("1–4") << s("не диапазоны");
        // A measure must be below 1000 and have at most four decimals. A digit string too long to
        // read is refused with its own message.
        QTest::newRow("measure 1000") << s("tenODEO") << s("1000") << s("программа принимает значения меньше 1000");
        QTest::newRow("measure with many digits") << s("tenODEO") << s("12345678901234567890") << s("слишком велико");
        QTest::newRow("measure with five decimals") << s("fiveDRO") << s("0,00001") << s("знаков после запятой");
    }

    void refuses()
    {
        QFETCH(QString, table);
        QFETCH(QString, typed);
        QFETCH(QString, why);
        const EntryVerdict v = checkEntry(FigureRequest{table, {}, {}}, typed);
        // A refused text must leave the result empty. On failure the message shows the result that
        // slipped through.
        QVERIFY2(!v.accepted, qPrintable(v.used));
        QVERIFY(v.used.isEmpty());
        QVERIFY2(v.refusal.contains(why), qPrintable(v.refusal));
    }

    // A figure read from a database is held to what its column can hold, as a typed one is.
    void storedFigures_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("fits");
        const auto row = [](const char *name, const char *table, const QVariant &value, bool fits) {
            QTest::newRow(name) << s(table) << value << fits;
        };
        // A cell with no figure, NULL or empty text, is not a fault.
        row("no figure: NULL", "nineMLP", QVariant(), true);
        row("no figure: empty text", "oneKRTO", s(""), true);
        row("class code", "oneKRTO", qlonglong(99), true);
        row("class code as a Double", "fourKTM", 133.0, true);
        row("class code as a text", "oneKRTO", s("55"), true);
        row("no class code", "oneKRTO", qlonglong(17), false);
        // Tables 9 and 13 store class codes, so the printed form "9т" in such a column is a fault.
        row("printed class instead of its code", "oneKRTO", s("9т"), false);
        row("degree of warpage", "threeSKET", qlonglong(11), true);
        row("degree of warpage too large", "threeSKET", qlonglong(12), false);
        row("degree of surface accuracy", "twoSTPO", qlonglong(22), true);
        row("degree not whole", "twoSTPO", 2.5, false);
        row("allowance row", "eightRPNOO", qlonglong(18), true);
        row("allowance row 0", "eightRPNOO", qlonglong(0), false);
        row("measure", "nineMLP", 2.65, true);
        row("measure as a text with a full stop", "elevenOP", s("2.65"), true);
        row("measure as a text with a comma", "elevenOP", s("2,65"), true);
        // The stored value 0.5600000000000001 fits while 2.0100000001 does not. A tiny error in
        // the sixteenth digit is let through, but a real fifth decimal is not.
        row("measure of libmdb's 16 digits", "tenODEO", 0.5600000000000001, true);
        // Values that are not a usable measure are faults: too small, too large, negative, NaN,
        // infinite, or text that does not read as a number.
        row("measure tiny", "nineMLP", 1e-293, false);
        row("measure huge", "nineMLP", 460628169887454.0, false);
        row("measure of too many decimals", "fiveDRO", 2.0100000001, false);
        row("measure nought", "fiveDRO", 0.0, true);
        row("measure negative", "fiveDRO", -0.5, false);
        row("measure not a number", "fiveDRO", std::numeric_limits<double>::quiet_NaN(), false);
        row("measure infinite", "fiveDRO", std::numeric_limits<double>::infinity(), false);
        row("measure a text", "fiveDRO", s("MinLitPrip"), false);
        row("measure a date's text", "nineMLP", s("12/30/99 21:36:00"), false);
    }
    void storedFigures()
    {
        QFETCH(QString, table);
        QFETCH(QVariant, value);
        QFETCH(bool, fits);
        const QString fault = storedFigureFault(table, value);
        QVERIFY2(fault.isEmpty() == fits, qPrintable(fault));
    }

    // Every printed range of the shipped data, typed as printed, gives the figure the
    // derivation stored for it.
    void rangesGiveTheShippedFigure()
    {
        // Records are numbered from 1 to recordCount. Each table is opened after setTable and
        // closed again before the next one.
        SqliteStore store(shippedPath());
        int ranges = 0;
        const QList<QPair<QString, QStringList>> tables = {
            {s("oneKRTO"), {s("tochn_tip1"), s("tochn_tip2"), s("tochn_tip3"), s("tochn_tip4")}},
            {s("threeSKET"), {s("stepen_korob")}},
        };
        for (const auto &[table, columns] : tables) {
            store.setTable(table);
            store.open();
            for (int r = 1; r <= store.recordCount(); ++r) {
                store.goToRecord(r);
                for (const QString &c : columns) {
                    // A result column c may have a companion column c_printed holding the range as
                    // printed. A NULL there means the cell was stored without a range, so it is
                    // skipped.
                    const QVariant printed = store.fieldValue(c + s("_printed"));
                    if (printed.isNull())
                        continue;
                    const EntryVerdict v = checkEntry(FigureRequest{table, {}, c}, printed.toString());
                    QVERIFY2(v.accepted, qPrintable(v.refusal));
                    // The figure derived from the printed text must equal the stored figure as
                    // valueToText renders it.
                    QCOMPARE(v.used, valueToText(store.fieldValue(c)));
                    ++ranges;
                }
            }
            store.close();
        }
        // Ensures the loop checked at least one range, so a database without printed columns
        // cannot pass by checking nothing.
        QVERIFY(ranges > 0);
    }

    void orderWarning_data()
    {
        QTest::addColumn<FigureRequest>("req");
        QTest::addColumn<QString>("used");
        QTest::addColumn<QString>("warning");

        // In fiveDRO, key max picks the row and the columns 8, 99 and 9 are classes 8, 9т and 9.
        // The column named 99 is labelled as class 9т in the warnings.
        const auto size = [](const char *max, const char *column) {
            return request("fiveDRO", {key("max", max)}, column);
        };
        // At max 6 and column 99, the figure 0,66 lies between its row neighbour 0,56 and its
        // column neighbours 0,64 above and 0,8 below, so no warning is given.
        QTest::newRow("in order") << size("6", "99") << s("0,66") << QString();
        // Equal figures do not breach the order. At max 10, 0,7 equals the cell above, and the
        // cell below is an empty text, so it is not compared.
        QTest::newRow("equal to a neighbour") << size("10", "99") << s("0,7") << QString();
        QTest::newRow("smaller than the cell above")
            << size("6", "99") << s("0,6")
            << s("Значение 0,6 меньше, чем у соседней ячейки «До 4 включ.» (0,64) того же столбца.");
        // Each breach is one sentence, row neighbour first and column neighbour second: 0,7
        // exceeds 0,64 to its right and 0,56 below it.
        QTest::newRow("larger than the next class and the cell below")
            << size("4", "8") << s("0,7")
            << s("Значение 0,7 больше, чем у соседней ячейки «класс точности размеров 9т» (0,64) той же строки. "
                 "Значение 0,7 больше, чем у соседней ячейки «Св. 4 до 6 включ.» (0,56) того же столбца.");
        // Read as zero, either unknown neighbour would be smaller than the figure after it.
        QTest::newRow("unknown neighbours: NULL") << size("6", "99") << s("0,75") << QString();
        QTest::newRow("unknown neighbours: empty text") << size("16", "8") << s("0,75") << QString();
        // At max 16 the class 9т cell is empty, so the figure 1,2 is held against class 9's 1,1
        // beyond it, and the warning names that cell.
        QTest::newRow("the nearest known cell beyond an unknown one")
            << size("16", "8") << s("1,2")
            << s("Значение 1,2 больше, чем у соседней ячейки «класс точности размеров 9» (1,1) той же строки.");
        // Read as a number, the code 33 would be larger than both row neighbours 2 and 3, yet no
        // warning is given, because classes compare by place, not by code.
        QTest::newRow("class number alone not a breach")
            << request("oneKRTO", {key("max", "100"), key("id", "1")}, "tochn_tip2") << s("33") << QString();
        // Along a Table 9 row, a class may not be coarser than the next column's class: 4 after
        // class 3 is named coarser.
        QTest::newRow("class coarser than the next")
            << request("oneKRTO", {key("max", "100"), key("id", "1")}, "tochn_tip2") << s("4")
            << s("Класс 4 грубее, чем у соседней ячейки «Термообрабатываемые чугунные и цветные тугоплавкие сплавы» "
                 "(класс 3) той же строки.");
        QTest::newRow("3т finer than 5")
            << request("oneKRTO", {key("max", "250"), key("id", "1")}, "tochn_tip2") << s("33")
            << s("Класс 3т точнее, чем у соседней ячейки «Цветные легкие нетермообрабатываемые сплавы» (класс 5) "
                 "той же строки.");
        // Column neighbours in Table 9 are found only among records with the same id. Under max
        // 250 and id 1, the cell above is the max 100 record with id 1 (class 2), not the one with
        // id 2 (class 16).
        QTest::newRow("column neighbour of the same process only")
            << request("oneKRTO", {key("max", "250"), key("id", "1")}, "tochn_tip1") << s("1")
            << s("Класс 1 точнее, чем у соседней ячейки «До 100» (класс 2) того же столбца.");
        // In Table 4 the order runs the other way. A figure must not be smaller than the one below
        // it, at the next, larger mass.
        QTest::newRow("tolerance falls as the mass grows")
            << request("sevenDMO", {key("max", "0,1")}, "1") << s("1")
            << s("Значение 1 меньше, чем у соседней ячейки «Св. 0,1 до 0,4» (1,2) того же столбца.");
        QTest::newRow("falling column kept") << request("sevenDMO", {key("max", "0,4")}, "1") << s("1,4") << QString();
        // In Table 10 the cells of a row are the records that share max, taken in order of mould
        // type and treatment: 5, 6, 7 at max 0,1. A figure of 8 in the middle cell then exceeds
        // the 7 after it.
        QTest::newRow("warpage: next mould type / treatment")
            << request("threeSKET", {key("max", "0,1"), key("tip", kMulti), key("vid", kTreated)}, "stepen_korob")
            << s("8")
            << s("Значение 8 больше, чем у соседней ячейки «Разовые формы / Нетермообрабатываемые отливки» (7) той "
                 "же строки.");
        // A Table 10 column neighbour has the same mould type and treatment at the next interval,
        // here 5 at max 0,2. A figure of 4 breaks both that cell and the row order.
        QTest::newRow("warpage: previous column and the larger ratio")
            << request("threeSKET", {key("max", "0,1"), key("tip", kMulti), key("vid", kTreated)}, "stepen_korob")
            << s("4")
            << s("Значение 4 меньше, чем у соседней ячейки «Многократные формы / Нетермообрабатываемые отливки» (5) "
                 "той же строки. Значение 4 меньше, чем у соседней ячейки «Св. 0,100 до 0,200» (5) того же столбца.");
        // Down a Table 6 column the intervals are not compared: 1,2 then 1,1 for the same
        // machining gives no warning.
        QTest::newRow("allowances: no order down a column")
            << request("elevenOP", {key("max", "1,1"), key("vidokonobrab", "Получистовая")}, "1") << s("1,1")
            << QString();
        QTest::newRow("allowances: order along the row")
            << request("elevenOP", {key("max", "1,1"), key("vidokonobrab", "Получистовая")}, "1") << s("1,4")
            << s("Значение 1,4 больше, чем у соседней ячейки «ряд припуска 2» (1,3) той же строки.");
        // Within one interval of Table 6, the kinds of machining are compared as column
        // neighbours: 1,7 for one kind exceeds 1,6 for the next.
        QTest::newRow("allowances: order among the kinds of machining")
            << request("elevenOP", {key("max", "1,1"), key("vidokonobrab", "Получистовая")}, "2") << s("1,7")
            << s("Значение 1,7 больше, чем у соседней ячейки «Чистовая» (1,6) того же столбца.");
        QTest::newRow("table without a checked order")
            << request("sixDFSKO", {key("max", "160")}, "1") << s("50") << QString();
        // Class 7 has no column here; class 8 after it has a smaller figure.
        QTest::newRow("result column the table lacks") << size("6", "7") << s("0,9") << QString();
        QTest::newRow("key column the table lacks")
            << request("fiveDRO", {key("max", "6"), key("id", "1")}, "99") << s("0,01") << QString();
        // A figure that cannot be read, or a class the standard lacks, gets no warning. checkEntry
        // refuses those on its own.
        QTest::newRow("no figure") << size("6", "99") << s("abc") << QString();
        QTest::newRow("no class") << request("oneKRTO", {key("max", "100"), key("id", "1")}, "tochn_tip2") << s("17")
                                  << QString();
    }

    void orderWarning()
    {
        QFETCH(FigureRequest, req);
        QFETCH(QString, used);
        MemoryStore store = orderTables();
        // orderWarning must leave the store closed, whether or not it found the table and a
        // breach.
        QTEST(::orderWarning(store, req, used), "warning");
        QVERIFY(!store.isOpen());
    }

    // The user's figures are known neighbours where the database has none: in an empty cell of
    // a record, and in a row the database lacks altogether. Where the database has a figure, it
    // is the one compared.
    void ownFiguresAreNeighbours_data()
    {
        QTest::addColumn<FigureRequest>("req");
        QTest::addColumn<QString>("used");
        // The user's own figure gives its keys as one text of name=value pairs joined by "; ", its
        // column, and the figure it stands for.
        QTest::addColumn<QString>("ownKeys");
        QTest::addColumn<QString>("ownColumn");
        QTest::addColumn<QString>("ownUsed");
        QTest::addColumn<QString>("warning");
        const auto size = [](const char *max, const char *column) {
            return request("fiveDRO", {key("max", max)}, column);
        };
        QTest::newRow("an empty cell of the row")
            << size("6", "99") << s("0,75") << s("max=6") << s("9") << s("0,72")
            << s("Значение 0,75 больше, чем у соседней ячейки «класс точности размеров 9» (0,72) той же строки.");
        // The user's figure at max 40 lies in a row the database lacks. It becomes the column
        // neighbour below the requested max 25, and its 1 is smaller than 1,2.
        QTest::newRow("a row the database lacks")
            << size("25", "9") << s("1,2") << s("max=40") << s("9") << s("1")
            << s("Значение 1,2 больше, чем у соседней ячейки «Св. 25 до 40 включ.» (1) того же столбца.");
        // At max 6 and class 8 the database holds 0,56, so the user's 0,65 there is ignored.
        // Against 0,65 the 0,6 would breach the row; against 0,56 only the cell above is breached.
        QTest::newRow("the database's figure comes first")
            << size("6", "99") << s("0,6") << s("max=6") << s("8") << s("0,65")
            << s("Значение 0,6 меньше, чем у соседней ячейки «До 4 включ.» (0,64) того же столбца.");
        // Table 9 has no record with id 7, so the user's 3т in tochn_tip3 alone is the row
        // neighbour that 5т is held against.
        QTest::newRow("a class of Table 9 where no process row is known")
            << request("oneKRTO", {key("max", "250"), key("id", "7")}, "tochn_tip2") << s("55") << s("max=250; id=7")
            << s("tochn_tip3") << s("33")
            << s("Класс 5т грубее, чем у соседней ячейки «Термообрабатываемые чугунные и цветные тугоплавкие сплавы» "
                 "(класс 3т) той же строки.");
    }

    void ownFiguresAreNeighbours()
    {
        QFETCH(FigureRequest, req);
        QFETCH(QString, used);
        QFETCH(QString, ownKeys);
        QFETCH(QString, ownColumn);
        QFETCH(QString, ownUsed);
        // Only the fields that orderWarning reads here are filled. The entry time is required by
        // the type, but it plays no part in the comparison.
        UserFigure own;
        own.table = req.table;
        own.keys = ownKeys;
        own.column = ownColumn;
        own.typed = own.used = ownUsed;
        own.entered = QDateTime::currentDateTime();
        MemoryStore store = orderTables();
        QTEST(::orderWarning(store, req, used, {own}), "warning");
        QVERIFY(!store.isOpen());
    }

    void noWarningWithoutTheTable()
    {
        MemoryStore empty;
        // A store without the table gives no warning and, as in the other cases, is left closed.
        QCOMPARE(::orderWarning(empty, request("fiveDRO", {key("max", "6")}, "99"), s("0,5")), QString());
        QVERIFY(!empty.isOpen());
    }

    // Every order the warning checks holds in the shipped data: no known figure of the shipped
    // database breaks it against its own neighbours.
    void shippedDataKeepsEveryCheckedOrder()
    {
        SqliteStore store(shippedPath());
        QHash<QString, int> known;
        // The schemas come from the derivation of the standard's source data. For each one, every
        // known figure of the shipped table is checked against its neighbours.
        for (const derive::RefTable &schema : derive::deriveAll(QStringLiteral(TOCHLIT_SOURCE_DIR "/data/standard"))) {
            struct Cell {
                FigureRequest req;
                QString used;
            };
            // Cells are gathered while the table is open and checked only after close. That way
            // orderWarning's own opening and reading of the same store does not run inside this
            // loop's open table and current record.
            QList<Cell> cells;
            store.setTable(schema.name);
            store.open();
            for (int r = 1; r <= store.recordCount(); ++r) {
                store.goToRecord(r);
                FigureRequest req{schema.name, {}, {}};
                for (const standard::Column &k : schema.keys)
                    req.keys << qMakePair(k.name, valueToText(store.fieldValue(k.name)));
                for (const standard::Column &c : schema.results) {
                    const QString value = valueToText(store.fieldValue(c.name));
                    // An empty cell has no figure and is not checked, as orderWarning treats it as
                    // unknown.
                    if (value.isEmpty())
                        continue;
                    req.column = c.name;
                    cells << Cell{req, value};
                }
            }
            store.close();
            for (const Cell &c : cells)
                QVERIFY2(::orderWarning(store, c.req, c.used).isEmpty(),
                         qPrintable(c.req.table + s(" ") + c.req.keyText() + s(" ") + c.req.column + s(": ")
                                    + ::orderWarning(store, c.req, c.used)));
            known[schema.name] = int(cells.size());
        }
        // Each table with a checked order must have given at least one cell, so a schema or table
        // that came back empty cannot pass unnoticed.
        for (const char *t : {"oneKRTO", "threeSKET", "fiveDRO", "sevenDMO", "elevenOP"})
            QVERIFY2(known.value(s(t)) > 0, t);
    }

    // A figure that breaks an order of the shipped data is named with its neighbours.
    void shippedDataWarns()
    {
        SqliteStore store(shippedPath());
        // In the shipped Table 1, 0,01 at max 6 and class 5 is smaller than both class 5т's 0,22
        // to its right and the 0,24 of the row above.
        QCOMPARE(::orderWarning(store, request("fiveDRO", {key("max", "6")}, "5"), s("0,01")),
                 s("Значение 0,01 меньше, чем у соседней ячейки «класс точности размеров 5т» (0,22) той же строки. "
                   "Значение 0,01 меньше, чем у соседней ячейки «До 4 включ.» (0,24) того же столбца."));
        // Only parts of this warning are pinned: the row neighbour may add another sentence, but
        // the column breach against class 5 at "До 100" must be present.
        const QString coarse =
            ::orderWarning(store, request("oneKRTO", {key("max", "250"), key("id", "1")}, "tochn_tip2"), s("33"));
        QVERIFY2(coarse.contains(s("Класс 3т точнее")) && coarse.contains(s("«До 100» (класс 5) того же столбца")),
                 qPrintable(coarse));
    }
};

QTEST_APPLESS_MAIN(TestFigureEntry)
#include "tst_figureentry.moc"
