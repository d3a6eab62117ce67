// SPDX-License-Identifier: GPL-3.0-or-later
// A casting taken through the real window on reference data that lacks several figures: each one
// is asked for in its dialog, the figures typed there are the ones on the results page, and a
// second pass, with the figures remembered, asks for nothing. "Отмена" leaves everything as it was.
#include "refdata/OpenDatabase.h"
#include "refdata/ReferenceData.h"
#include "refdata/UserFigures.h"
#include "support/FigureAnswers.h"
#include "support/Wizard.h"
#include "widgets/MessageBox.h"

#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace wizard;

Q_DECLARE_METATYPE(wizard::Casting)

namespace {

// The casting of the whole-wizard test's first case, whose table is known.
const Casting kCasting = {"sSpeedButton5", 1, 1, "500", "10", "200", "t1", "t3", "2,5", {"120"}, "sSpeedButton18"};
const Cells kExpected = table({"9", "5", "4", "8", "6", "7", "1,5", "-"}, {{"120", "2,4", "0,5", "2,8", "3,4"},
                                                                           {"-", "-", "-", "-", "-"},
                                                                           {"-", "-", "-", "-", "-"},
                                                                           {"-", "-", "-", "-", "-"}});

// The same store with four of the figures that casting reads taken out: the class (Step 1), the
// mass tolerance, a size tolerance and the allowance (Step 3).
std::unique_ptr<MemoryStore> storeWithGaps()
{
    auto store = std::make_unique<MemoryStore>(wizardStore());
    store->setValue("oneKRTO", 0, "tochn_tip1", QVariant());
    store->setValue("sevenDMO", 1, "8", QString());
    store->setValue("fiveDRO", 2, "9", QVariant());
    store->setValue("elevenOP", 0, "7", QVariant());
    return store;
}

// The figures as a person reads them from the printed table, one of them with a full stop.
const QHash<QString, QString> kAnswers = {{"oneKRTO", "9"}, {"sevenDMO", "6"}, {"fiveDRO", "2.4"}, {"elevenOP", "3,4"}};

void checkTable(const TForm1 &w)
{
    for (auto it = kExpected.cbegin(); it != kExpected.cend(); ++it) {
        auto *cell = w.findChild<QLabel *>(it.key());
        QVERIFY2(cell && cell->text() == it.value(),
                 qPrintable(
                     QString("%1 shows \"%2\", expected \"%3\"").arg(it.key(), cell ? cell->text() : "?", it.value())));
    }
}

} // namespace

class TestMissingFigures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void askedOnceThenRemembered()
    {
        QTemporaryDir dir;
        const QString ownPath = dir.filePath("own.sqlite");
        {
            UserFigures own(ownPath);
            ReferenceData data({storeWithGaps(), ReferenceData::Kind::Chosen, "gaps.mdb"}, &own);
            auto w = openWindow(data);
            FigureAnswers answers(kAnswers);
            Person person(*w);
            person.step1(kCasting.process, kCasting.processTab, kCasting.alloy, kCasting.size);
            QVERIFY(!QTest::currentTestFailed());
            person.step2(kCasting);
            QVERIFY(!QTest::currentTestFailed());
            person.step3(kCasting);
            QVERIFY(!QTest::currentTestFailed());

            QStringList tables;
            for (const FigureRequest &r : answers.asked)
                tables << r.table;
            QCOMPARE(tables, QStringList({"oneKRTO", "sevenDMO", "fiveDRO", "elevenOP"}));
            QCOMPARE(answers.refused.size(), 0);
            checkTable(*w);
            QCOMPARE(MessageBox::shownCount(), 0);

            // A figure the user supplied stands out, and its hint says so with the date.
            auto *allowance = w->findChild<QLabel *>("pripusk1");
            QVERIFY(allowance->property("own").toBool());
            QVERIFY2(allowance->toolTip().contains("Собственное значение"), qPrintable(allowance->toolTip()));
            QVERIFY(allowance->toolTip().contains(QDate::currentDate().toString("dd.MM.yyyy")));
            auto *tolerance = w->findChild<QLabel *>("DopFormi1");
            QVERIFY(!tolerance->property("own").toBool());
            QVERIFY2(tolerance->toolTip().contains("gaps.mdb"), qPrintable(tolerance->toolTip()));
            QCOMPARE(own.count(), 4);
            QCOMPARE(own.find(answers.asked[2])->typed, QString("2.4"));
            QCOMPARE(own.find(answers.asked[2])->used, QString("2,4"));
        }
        // Another run on the same files: nothing is asked, the table is the same.
        UserFigures own(ownPath);
        ReferenceData data({storeWithGaps(), ReferenceData::Kind::Chosen, "gaps.mdb"}, &own);
        auto w = openWindow(data);
        FigureAnswers answers({});
        Person person(*w);
        person.step1(kCasting.process, kCasting.processTab, kCasting.alloy, kCasting.size);
        person.step2(kCasting);
        person.step3(kCasting);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(answers.asked.size(), 0);
        checkTable(*w);
    }

    // On the shipped data with a fresh figures file, each step whose calculation lacks figures asks
    // for all of them in one dialog: the figures found from those typed (the row of allowances from
    // the surface degree, the minimal allowance from the row, a total tolerance from a form
    // tolerance) join the dialog's lines instead of opening dialogs of their own. The same casting
    // again asks nothing.
    void onTheShippedDataEachStepAsksOnce_data()
    {
        QTest::addColumn<Casting>("casting");
        QTest::newRow("process 5, 500 mm, two sizes, rough")
            << Casting{"sSpeedButton5", 1, 1, "500", "10", "200", "t1", "t3", "2,5", {"120", "50"}, "sSpeedButton18"};
        QTest::newRow("process 12, 1200 mm, four sizes, semi-finishing")
            << Casting{"sSpeedButton12", 3, 2, "1200", "20", "500", "t2", "t4", "40", {"100", "250", "630", "1000"},
                       "sSpeedButton19"};
    }
    void onTheShippedDataEachStepAsksOnce()
    {
        QFETCH(Casting, casting);
        const QString shipped = QStringLiteral(TOCHLIT_BINARY_DIR "/bin/tochlit-reference.sqlite");
        // A figure of each kind, as a person reads it from the printed table.
        const QHash<QString, QString> figures = {{"oneKRTO", "10"}, {"twoSTPO", "12"},   {"threeSKET", "5"},
                                                 {"fourKTM", "10"}, {"fiveDRO", "2"},    {"sixDFSKO", "0,5"},
                                                 {"sevenDMO", "2"}, {"eightRPNOO", "8"}, {"nineMLP", "1"},
                                                 {"tenODEO", "3"},  {"elevenOP", "3,4"}};
        QTemporaryDir dir;
        const QString ownPath = dir.filePath("own.sqlite");
        Cells results;
        {
            UserFigures own(ownPath);
            ReferenceData data({openDatabaseFile(shipped), ReferenceData::Kind::Shipped, shipped}, &own);
            auto w = openWindow(data);
            FigureAnswers answers(figures);
            Person person(*w);
            person.step1(casting.process, casting.processTab, casting.alloy, casting.size);
            QVERIFY(!QTest::currentTestFailed());
            person.step2(casting);
            QVERIFY(!QTest::currentTestFailed());
            person.step3(casting);
            QVERIFY(!QTest::currentTestFailed());
            QVERIFY2(answers.dialogs <= 4, qPrintable(QString("%1 dialogs").arg(answers.dialogs)));
            QCOMPARE(answers.refused.size(), 0);
            QCOMPARE(MessageBox::shownCount(), 0);
            QCOMPARE(own.count(), int(answers.asked.size()));
            for (const char *cell : {"klastochn1", "stepentochn1", "ryad1", "MinLitPrip1", "KlassTochnM1", "DopMassi1"})
                results.insert(cell, named<QLabel>(*w, cell)->text());
            for (int k = 1; k <= int(casting.sizes.size()); ++k)
                for (const char *cell : {"DopRazmer", "DopFormi", "ObDopusk", "pripusk"}) {
                    const QString name = QString("%1%2").arg(cell).arg(k);
                    results.insert(name, named<QLabel>(*w, qPrintable(name))->text());
                    QVERIFY2(results[name] != "-", qPrintable(name));
                }
        }
        UserFigures own(ownPath);
        ReferenceData data({openDatabaseFile(shipped), ReferenceData::Kind::Shipped, shipped}, &own);
        auto w = openWindow(data);
        FigureAnswers answers(figures);
        Person person(*w);
        person.step1(casting.process, casting.processTab, casting.alloy, casting.size);
        person.step2(casting);
        person.step3(casting);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(answers.dialogs, 0);
        for (auto it = results.cbegin(); it != results.cend(); ++it)
            QCOMPARE(named<QLabel>(*w, qPrintable(it.key()))->text(), it.value());
    }

    // The dialog opens while the second nominal size, just typed, has the focus; the confirmation
    // moves on to the machining while the window is inactive. Back at step 1 another overall size
    // gives the nominal entries new limits: the sizes stay as typed and are the ones confirmed.
    void typedSizesOutlastTheDialogAndTheWayBack()
    {
        QTemporaryDir dir;
        UserFigures own(dir.filePath("own.sqlite"));
        ReferenceData data({storeWithGaps(), ReferenceData::Kind::Chosen, "gaps.mdb"}, &own);
        auto w = openWindow(data);
        FigureAnswers answers(kAnswers);
        Person person(*w);
        Casting casting = kCasting;
        casting.sizes = {"120", "50"};
        person.step1(casting.process, casting.processTab, casting.alloy, casting.size);
        person.step2(casting);
        person.step3(casting);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(answers.asked.size(), 4);

        person.pass("sButton2", 3);
        person.pass("snazad4_1", 2);
        person.pass("snazad1", 1);
        person.step1({}, 0, casting.alloy, "600");
        person.pass("sdalee3_1", 3);
        QVERIFY(!QTest::currentTestFailed());
        for (int k = 1; k <= 2; ++k) {
            auto *entry = named<NumericEntry>(*w, qPrintable(QString("nomrazedit4_%1").arg(k)));
            QCOMPARE(entry->plainText(), casting.sizes[k - 1]);
            QCOMPARE(entry->displayText(), casting.sizes[k - 1]);
        }
        person.click("sok4_1");
        person.click("NomRazmerBut");
        person.click("sok4_2");
        QCOMPARE(w->worksheet().get("nomrazmer4_1"), QString("120"));
        QCOMPARE(w->worksheet().get("nomrazmer4_2"), QString("50"));
        QCOMPARE(MessageBox::shownCount(), 0);
    }

    // Cancelling the class's question leaves the worksheet, the summary and the page as they were
    // before "Вычислить", and says nothing.
    void cancelLeavesEverythingAsItWas()
    {
        QTemporaryDir dir;
        UserFigures own(dir.filePath("own.sqlite"));
        ReferenceData data({storeWithGaps(), ReferenceData::Kind::Chosen, "gaps.mdb"}, &own);
        auto w = openWindow(data);
        Person person(*w);
        FigureAnswers answers({}); // every question cancelled

        QTabBar *bar = named<QTabWidget>(*w, "sPageControl2")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        person.click(kCasting.process);
        person.click("sok");
        person.click("sSpeedButton14");
        person.type("srazmer1", "500");

        QHash<QString, QString> before;
        for (const QString &name : w->worksheet().names())
            before.insert(name, w->worksheet().get(name));
        auto *next = named<QWidget>(*w, "sdalee1");
        const bool nextBefore = next->isEnabled();

        person.click("sok2");
        QCOMPARE(answers.asked.size(), 1);
        for (const QString &name : w->worksheet().names())
            QVERIFY2(w->worksheet().get(name) == before.value(name), qPrintable(name));
        QCOMPARE(next->isEnabled(), nextBefore);
        QCOMPARE(w->pageControl()->currentStep(), 1);
        QCOMPARE(named<NumericEntry>(*w, "srazmer1")->plainText(), QString("500"));
        QCOMPARE(MessageBox::shownCount(), 0);
        QCOMPARE(own.count(), 0);
    }
};

QTEST_MAIN(TestMissingFigures)
#include "tst_missingfigures.moc"
