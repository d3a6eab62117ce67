// SPDX-License-Identifier: GPL-3.0-or-later
// The calculations of step 3 over a worksheet and an in-memory store: which keys they look up,
// in which columns, and what they leave when a value has no bracket or a table has no row.
#include "core/Errors.h"
#include "engine/CalcDopFormi.h"
#include "engine/CalcDopRazmer.h"
#include "engine/CalcMaxDopFormi.h"
#include "engine/CalcObDopusk.h"
#include "engine/CalcPripusk.h"
#include "engine/MassClass.h"
#include "engine/MassTolerance.h"
#include "engine/SizeFailure.h"
#include "support/MemoryStore.h"
#include "support/Step3Tables.h"
#include "worksheet/Worksheet.h"

#include <QTest>

using namespace step3;

class TestStep3Calc : public QObject {
    Q_OBJECT
private slots:
    void massClassByBandProcessAndAlloy();
    void massClassOutsideBandsKeepsKeyAndStillLooksUp();
    void massTolerance_data();
    void massTolerance();
    void massToleranceWithUnknownClassColumnFails();
    void sizeChainFindsEveryFigure();
    void sizeToleranceOutsideBracketsDeterminesNothing();
    void noMatchingRowLeavesResult();
    void formToleranceNotDeterminedGivesNoBracket();
    void allowanceByBracketAndKind();
    void sizeFailureNamesTheTableItFellOutOf_data();
    void sizeFailureNamesTheTableItFellOutOf();
};

using namespace step3test;

void TestStep3Calc::massClassByBandProcessAndAlloy()
{
    MemoryStore store = castingStore();
    Worksheet w = castingSheet();
    w.set("massaotlivki", "1");
    calcMassClass(w, store);
    QCOMPARE(w.get("KTMassi"), QStringLiteral("1"));
    QCOMPARE(w.get("KlassTochnM"), QStringLiteral("4")); // the row of process 5, not the first row of band 1

    w.set("massaotlivki", "12,5");
    calcMassClass(w, store);
    QCOMPARE(w.get("KTMassi"), QStringLiteral("100"));
    QCOMPARE(w.get("KlassTochnM"), QStringLiteral("8"));
}

void TestStep3Calc::massClassOutsideBandsKeepsKeyAndStillLooksUp()
{
    MemoryStore store = castingStore();
    Worksheet w = castingSheet();
    w.set("KTMassi", "10");
    w.set("massaotlivki", "200000000");
    calcMassClass(w, store);
    QCOMPARE(w.get("KTMassi"), QStringLiteral("10"));
    QCOMPARE(w.get("KlassTochnM"), QStringLiteral("6"));
}

void TestStep3Calc::massTolerance_data()
{
    QTest::addColumn<QString>("mass");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("tolerance");
    QTest::newRow("0,01") << "0,01"
                          << "0,1"
                          << "10";
    QTest::newRow("0,1 on the bound") << "0,1"
                                      << "0,1"
                                      << "10";
    QTest::newRow("0,4 on the bound") << "0,4"
                                      << "0,4"
                                      << "8";
    QTest::newRow("0,99") << "0,99"
                          << "1,0"
                          << "6";
    QTest::newRow("1 on the bound") << "1"
                                    << "1,0"
                                    << "6";
    QTest::newRow("1,5") << "1,5"
                         << "4,0"
                         << "5";
    QTest::newRow("100000") << "100000"
                            << "100000,0"
                            << "1,6";
    QTest::newRow("100001") << "100001"
                            << "100000000,0"
                            << "1";
}

void TestStep3Calc::massTolerance()
{
    QFETCH(QString, mass);
    QFETCH(QString, key);
    QFETCH(QString, tolerance);
    MemoryStore store = castingStore();
    Worksheet w = castingSheet();
    w.set("KlassTochnM", "4");
    w.set("massaotlivki", mass);
    calcMassTolerance(w, store);
    QCOMPARE(w.get("maxmassi"), key);
    QCOMPARE(w.get("DopMassi"), tolerance);
}

void TestStep3Calc::massToleranceWithUnknownClassColumnFails()
{
    // `fourKTM` never matched: the class is still "-", which names no column of `sevenDMO`.
    MemoryStore store = castingStore();
    Worksheet w = castingSheet();
    w.set("massaotlivki", "2");
    QVERIFY_THROWS_EXCEPTION(MissingColumnError, calcMassTolerance(w, store));
    QCOMPARE(w.get("maxmassi"), QStringLiteral("4,0"));
    QCOMPARE(w.get("DopMassi"), QStringLiteral("-"));
}

void TestStep3Calc::sizeChainFindsEveryFigure()
{
    MemoryStore store = castingStore();
    Worksheet w = castingSheet();
    w.set("nomrazmer4_2", "100");
    CalcDopRazmer(w, store, 2);
    CalcDopFormi(w, store, 2);
    CalcMaxDopFormi(w, 2);
    CalcObDopusk(w, store, 2);
    QCOMPARE(w.get("max4_2"), QStringLiteral("100"));
    QCOMPARE(w.get("DopRazmer4_2"), QStringLiteral("1,6"));
    QCOMPARE(w.get("maxformi4_2"), QStringLiteral("125"));
    QCOMPARE(w.get("DopFormi4_2"), QStringLiteral("0,16"));
    QCOMPARE(w.get("MaxDopFormi4_2"), QStringLiteral("0,16"));
    QCOMPARE(w.get("MaxDopusk4_2"), QStringLiteral("1,6"));
    QCOMPARE(w.get("ObDopusk4_2"), QStringLiteral("2"));
    // Size 1 is untouched.
    QCOMPARE(w.get("DopRazmer4_1"), QStringLiteral("-"));
}

void TestStep3Calc::sizeToleranceOutsideBracketsDeterminesNothing()
{
    // The key and the figure of an earlier size must not stand for a tolerance with no bracket.
    MemoryStore store = castingStore();
    Worksheet w = castingSheet();
    w.set("DopRazmer4_1", "0,009");
    w.set("MaxDopusk4_1", "0,5");
    w.set("ObDopusk4_1", "0,8");
    w.set("MaxDopFormi4_1", "0,2");
    CalcObDopusk(w, store, 1);
    QCOMPARE(w.get("MaxDopusk4_1"), QStringLiteral("-"));
    QCOMPARE(w.get("ObDopusk4_1"), QStringLiteral("-"));
}

void TestStep3Calc::noMatchingRowLeavesResult()
{
    MemoryStore store = castingStore();
    Worksheet w = castingSheet();
    w.set("nomrazmer4_3", "400"); // `fiveDRO` and `sixDFSKO` hold no rows for 400 and 400
    // Figures of the size confirmed before must not stay as this size's figures; the missing row
    // is said.
    w.set("DopRazmer4_3", "0,64");
    w.set("DopFormi4_3", "0,2");
    QVERIFY_THROWS_EXCEPTION(NullResultError, CalcDopRazmer(w, store, 3));
    QVERIFY_THROWS_EXCEPTION(NullResultError, CalcDopFormi(w, store, 3));
    QCOMPARE(w.get("max4_3"), QStringLiteral("400"));
    QCOMPARE(w.get("DopRazmer4_3"), QStringLiteral("-"));
    QCOMPARE(w.get("maxformi4_3"), QStringLiteral("400"));
    QCOMPARE(w.get("DopFormi4_3"), QStringLiteral("-"));
}

void TestStep3Calc::formToleranceNotDeterminedGivesNoBracket()
{
    Worksheet w = castingSheet();
    w.set("MaxDopFormi4_1", "0,2");
    CalcMaxDopFormi(w, 1);
    QCOMPARE(w.get("MaxDopFormi4_1"), QStringLiteral("-"));
    // Beyond every bracket: no bracket either.
    w.set("DopFormi4_1", "200");
    CalcMaxDopFormi(w, 1);
    QCOMPARE(w.get("MaxDopFormi4_1"), QStringLiteral("-"));
    // A text that is no number at all is still a conversion failure.
    w.set("DopFormi4_1", "rezu");
    QVERIFY_THROWS_EXCEPTION(ConversionError, CalcMaxDopFormi(w, 1));
}

void TestStep3Calc::allowanceByBracketAndKind()
{
    MemoryStore store = castingStore();
    Worksheet w = castingSheet();
    w.set("ObDopusk4_1", "1,9");
    w.set("vidobrabotki", "Тонкая");
    CalcPripusk(w, store, 1);
    QCOMPARE(w.get("obprip4_1"), QStringLiteral("2"));
    QCOMPARE(w.get("pripusk4_1"), QStringLiteral("0,8"));

    // A total tolerance above 80 has no bracket: no allowance, never the one found before.
    w.set("ObDopusk4_1", "90");
    w.set("vidobrabotki", "Черновая");
    CalcPripusk(w, store, 1);
    QCOMPARE(w.get("obprip4_1"), QStringLiteral("-"));
    QCOMPARE(w.get("pripusk4_1"), QStringLiteral("-"));

    // A total tolerance never found gives no allowance and no failure.
    w.set("ObDopusk4_1", "-");
    CalcPripusk(w, store, 1);
    QCOMPARE(w.get("pripusk4_1"), QStringLiteral("-"));
}

// Size 1 after its confirmation: the brackets and figures found, and what the message says.
void TestStep3Calc::sizeFailureNamesTheTableItFellOutOf_data()
{
    QTest::addColumn<QStringList>(
        "fields"); // max4, DopRazmer4, maxformi4, DopFormi4, MaxDopFormi4, MaxDopusk4, ObDopusk4
    QTest::addColumn<QStringList>("said"); // parts of the message; empty: no failure
    QTest::newRow("every figure found") << QStringList{"160", "2,4", "160", "0,5", "0,5", "2,4", "2,8"}
                                        << QStringList{};
    QTest::newRow("size outside table 1") << QStringList{"-", "-", "125", "0,4", "0,4", "-", "-"}
                                          << QStringList{"Номинальный размер", "Таблица 1", "от 1 до 100000000"};
    QTest::newRow("size tolerance outside the total table")
        << QStringList{"160", "90", "160", "0,5", "0,5", "-", "-"}
        << QStringList{"Допуск размера 120", "90", "общих допусков"};
    QTest::newRow("form tolerance outside the total table")
        << QStringList{"160", "2,4", "160", "170", "-", "2,4", "-"} << QStringList{"Допуск формы размера 120", "170"};
    QTest::newRow("a record not found") << QStringList{"160", "-", "160", "0,5", "0,5", "-", "-"}
                                        << QStringList{"Введен некорректный размер"};
}

void TestStep3Calc::sizeFailureNamesTheTableItFellOutOf()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, said);
    Worksheet sheet;
    sheet.set("nomrazmer4_1", "120");
    const char *names[] = {"max4_1",         "DopRazmer4_1", "maxformi4_1", "DopFormi4_1",
                           "MaxDopFormi4_1", "MaxDopusk4_1", "ObDopusk4_1"};
    for (int i = 0; i < 7; ++i)
        sheet.set(names[i], fields[i]);
    const QString message = sizeFailure(sheet, 1);
    QCOMPARE(message.isEmpty(), said.isEmpty());
    for (const QString &part : said)
        QVERIFY2(message.contains(part), qPrintable(message));
}

QTEST_APPLESS_MAIN(TestStep3Calc)
#include "tst_step3calc.moc"
