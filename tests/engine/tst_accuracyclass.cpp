// SPDX-License-Identifier: GPL-3.0-or-later
// The Step 1 calculation without the window: size brackets, the four chained lookups over a
// worksheet, and the class minimum-size table.
#include "core/Errors.h"
#include "engine/AccuracyClass.h"
#include "standard/ClassMinimumSize.h"
#include "worksheet/Worksheet.h"

#include "support/AccuracyTables.h"

#include <QTest>

class TestAccuracyClass : public QObject {
    Q_OBJECT
private slots:
    void bracketEnds_data();
    void bracketEnds();
    void figures_data();
    void figures();
    void smallestNominalSize_data();
    void smallestNominalSize();
};

// Only the two ends of the bracket table are checked here; a size is looked up as the upper bound
// of its bracket.
void TestAccuracyClass::bracketEnds_data()
{
    // The bounds inside the table are driven through the window; these are its two ends.
    QTest::addColumn<qlonglong>("size");
    QTest::addColumn<int>("bracket"); // 0: none
    QTest::newRow("0 opens the first bracket") << 0LL << 100;
    QTest::newRow("1") << 1LL << 100;
    QTest::newRow("1000000 closes the last") << 1000000LL << 1000000;
    QTest::newRow("above the table") << 1000001LL << 0;
    QTest::newRow("negative") << -1LL << 0;
}

void TestAccuracyClass::bracketEnds()
{
    QFETCH(qlonglong, size);
    QFETCH(int, bracket);
    // The result is optional; value_or(0) turns "no bracket" into the 0 of the data column.
    const auto found = overallSizeBracket(size);
    QCOMPARE(found.value_or(0), bracket);
}

// The "Before" columns are what the worksheet holds before the run: either the field's own name as
// start text or a figure from an earlier calculation.
void TestAccuracyClass::figures_data()
{
    using accuracy_tables::classFor;
    QTest::addColumn<QString>("srazmer");
    QTest::addColumn<QString>("t9");
    QTest::addColumn<QString>("t11");
    QTest::addColumn<QString>("alloy");
    QTest::addColumn<QString>("classBefore");
    QTest::addColumn<QString>("degreeBefore");
    QTest::addColumn<QString>("rowBefore");
    QTest::addColumn<int>("missingDegree"); // 0: eightRPNOO complete; -1: eightRPNOO empty
    QTest::addColumn<QString>("klass");
    QTest::addColumn<QString>("degree");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("allowance");
    QTest::addColumn<bool>("fails");

    // The field names themselves serve as start texts, as on a worksheet not yet calculated.
    const QString k = "klasstochn", s = "stepentochn", r = "ryad";
    QTest::newRow("size 3, process 1, alloy 1: max 100, id 1, tochn_tip1")
        << "3"
        << "1"
        << "1"
        << "tochn_tip1" << k << s << r << 0 << classFor(1, 1, 1) << "1"
        << "21"
        << "2,1" << false;
    // T9TexProcID and t11texprocid are both 8 here, so the same id is used in both tables.
    QTest::newRow("process 10 uses id 8 in both accuracy tables")
        << "500"
        << "8"
        << "8"
        << "tochn_tip2" << k << s << r << 0 << classFor(8, 3, 2) << "10"
        << "30"
        << "3" << false;
    // The two process ids differ (9 and 7), and the alloy value picks the column of the class
    // table.
    QTest::newRow("the alloy names the column") << "5000"
                                                << "9"
                                                << "7"
                                                << "tochn_tip4" << k << s << r << 0 << classFor(9, 6, 4) << "6"
                                                << "26"
                                                << "2,6" << false;
    // A figure not found is said (a failure) and reads "-", as does every figure after it: nothing
    // of an earlier calculation, nor a start text, stands for it.
    const QString none = "-";
    // t11texprocid is "-", so no degree is found; the earlier degree "5" is replaced by "-", not
    // kept.
    QTest::newRow("no surface key: no degree, the chain ends")
        << "500"
        << "1"
        << "-"
        << "tochn_tip1" << k << "5" << r << 0 << classFor(1, 3, 1) << none << none << none << true;
    // An id of 12 finds no class, so the earlier class "7" gives way to "-" and the three figures
    // after it read "-" too.
    QTest::newRow("class not found: nothing of before kept")
        << "500"
        << "12"
        << "1"
        << "tochn_tip1"
        << "7" << s << r << 0 << none << none << none << none << true;
    // dropDegree removes degree 3 from the row table, so the class and degree 3 are found but no
    // row is.
    QTest::newRow("row not found on the first calculation ends the chain")
        << "500"
        << "1"
        << "1"
        << "tochn_tip1" << k << s << r << 3 << classFor(1, 3, 1) << "3" << none << none << true;
    // The earlier row "24" is not reused when the lookup fails.
    QTest::newRow("row not found after an earlier calculation: the old row is not used")
        << "500"
        << "1"
        << "1"
        << "tochn_tip1" << k << s << "24" << 3 << classFor(1, 3, 1) << "3" << none << none << true;
    QTest::newRow("degree not found") << "500"
                                      << "1"
                                      << "12"
                                      << "tochn_tip1" << k << s << r << 0 << classFor(1, 3, 1) << none << none << none
                                      << true;
    // The row table exists with only its two columns and no rows.
    QTest::newRow("empty row table") << "500"
                                     << "1"
                                     << "1"
                                     << "tochn_tip1" << k << s << "22" << -1 << classFor(1, 3, 1) << "3" << none << none
                                     << true;
    // An alloy of "0" names no column, so not even the class is found.
    QTest::newRow("no alloy chosen: missing column") << "500"
                                                     << "1"
                                                     << "1"
                                                     << "0" << k << s << r << 0 << none << none << none << none << true;
    QTest::newRow("size without a bracket") << "1000001"
                                            << "1"
                                            << "1"
                                            << "tochn_tip1" << k << s << r << 0 << none << none << none << none << true;
    QTest::newRow("empty size") << ""
                                << "1"
                                << "1"
                                << "tochn_tip1" << k << s << r << 0 << none << none << none << none << true;
}

void TestAccuracyClass::figures()
{
    QFETCH(QString, srazmer);
    QFETCH(QString, t9);
    QFETCH(QString, t11);
    QFETCH(QString, alloy);
    QFETCH(QString, classBefore);
    QFETCH(QString, degreeBefore);
    QFETCH(QString, rowBefore);
    QFETCH(int, missingDegree);

    // Each data row gets a fresh store, so a dropped degree or an emptied table never carries into
    // the next row.
    MemoryStore store;
    accuracy_tables::fill(store);
    if (missingDegree > 0)
        accuracy_tables::dropDegree(store, missingDegree);
    else if (missingDegree < 0)
        store.addTable("eightRPNOO", {"stepentochnpov", "ryadbolishie"});

    Worksheet ws;
    ws.set("srazmer", srazmer);
    ws.set("T9TexProcID", t9);
    ws.set("t11texprocid", t11);
    ws.set("tipsplava", alloy);
    ws.set("klasstochn", classBefore);
    ws.set("stepentochn", degreeBefore);
    ws.set("ryad", rowBefore);

    // The worksheet is read after a throw too, so the "-" marks must already be written when the
    // error leaves findAccuracyFigures.
    bool failed = false;
    try {
        findAccuracyFigures(ws, store);
    } catch (const TochlitError &) {
        failed = true;
    }
    QTEST(failed, "fails");
    QTEST(ws.get("klasstochn"), "klass");
    QTEST(ws.get("stepentochn"), "degree");
    QTEST(ws.get("ryad"), "row");
    QTEST(ws.get("MinLitPrip"), "allowance");
    // The store must be closed again after the run, on success and on failure alike.
    QVERIFY(!store.isOpen());
}

// Codes between two table entries, such as 33 or 133, take the entry named in the row; codes off
// the table, such as 17 or 12.5, give no entry.
void TestAccuracyClass::smallestNominalSize_data()
{
    QTest::addColumn<double>("code");
    QTest::addColumn<int>("smallest"); // 0: no entry
    QTest::newRow("1") << 1.0 << 1;
    QTest::newRow("33 between 2 and 3") << 33.0 << 1;
    QTest::newRow("11") << 11.0 << 1;
    QTest::newRow("12") << 12.0 << 6;
    QTest::newRow("133 between 12 and 13") << 133.0 << 10;
    QTest::newRow("13") << 13.0 << 10;
    QTest::newRow("14") << 14.0 << 16;
    QTest::newRow("15") << 15.0 << 25;
    QTest::newRow("16") << 16.0 << 25;
    QTest::newRow("17 has no entry") << 17.0 << 0;
    QTest::newRow("12,5 has no entry") << 12.5 << 0;
}

void TestAccuracyClass::smallestNominalSize()
{
    QFETCH(double, code);
    QFETCH(int, smallest);
    // The global qualifier reaches the free function, which the member slot of the same name would
    // otherwise hide.
    QCOMPARE(::smallestNominalSize(code).value_or(0), smallest);
}

QTEST_GUILESS_MAIN(TestAccuracyClass)
#include "tst_accuracyclass.moc"
