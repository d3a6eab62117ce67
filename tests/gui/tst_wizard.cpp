// SPDX-License-Identifier: GPL-3.0-or-later
// Whole castings taken through the real window from the first page to the table of results, every
// input typed or clicked as a person would, and every cell of the table checked. One store serves
// all cases; its rows are chosen so that each case takes another path through the lookups.
#include "support/Wizard.h"
#include "widgets/MessageBox.h"

#include <QLabel>
#include <QTest>

namespace {

using namespace wizard;

// After the table: back to step 1, another alloy group and size, "Вычислить", and forward again;
// step 3 then has to be confirmed anew, since its figures rest on step 1's.
struct SecondPass {
    int alloy = 0; // 0: no second pass
    QString size;
};

} // namespace

Q_DECLARE_METATYPE(wizard::Casting)
Q_DECLARE_METATYPE(SecondPass)

class TestWizard : public QObject {
    Q_OBJECT
private slots:
    void wholeCasting_data();
    void wholeCasting();
};

void TestWizard::wholeCasting_data()
{
    QTest::addColumn<Casting>("casting");
    QTest::addColumn<SecondPass>("again");
    QTest::addColumn<Cells>("expected");

    const Casting oneSize = {"sSpeedButton5", 1, 1, "500", "10", "200", "t1", "t3", "2,5", {"120"}, "sSpeedButton18"};
    const QStringList unused = {"-", "-", "-", "-", "-"};

    QTest::newRow("one size") << oneSize << SecondPass{}
                              << table({"9", "5", "4", "8", "6", "7", "1,5", "-"},
                                       {{"120", "2,4", "0,5", "2,8", "3,4"}, unused, unused, unused});

    // Process 11 on the third tab.
    QTest::newRow("four sizes")
        << Casting{"sSpeedButton11", 3, 3, "300", "5", "25", "t2", "t4", "0,5", {"10", "50", "150", "280"},
                   "sSpeedButton20"}
        << SecondPass{}
        << table({"12", "6", "5", "6", "3", "8", "2", "-"}, {{"10", "1", "0,4", "1,2", "1,1"},
                                                             {"50", "1,6", "0,4", "2", "1,4"},
                                                             {"150", "2", "0,5", "2,4", "1,6"},
                                                             {"280", "3,2", "0,64", "3,6", "2,2"}});

    // Step 2 is passed again as it was left; step 3 is confirmed again with the same inputs and
    // gives the figures of the new class, mass class and row of allowances.
    QTest::newRow("back to step 1, other alloy and size")
        << oneSize << SecondPass{2, "1200"}
        << table({"11", "9", "4", "9", "5,5", "10", "2,5", "-"},
                 {{"120", "2", "0,5", "2,4", "3,3"}, unused, unused, unused});
}

void TestWizard::wholeCasting()
{
    QFETCH(Casting, casting);
    QFETCH(SecondPass, again);
    QFETCH(Cells, expected);
    MemoryStore store = wizardStore();
    auto w = openWindow(store);
    Person person(*w);

// A failure inside a helper ends the test there.
#define STEP(call)                                                                                                     \
    do {                                                                                                               \
        call;                                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (0)
    STEP(person.step1(casting.process, casting.processTab, casting.alloy, casting.size));
    STEP(person.step2(casting));
    STEP(person.step3(casting));

    if (again.alloy) {
        STEP(person.pass("sButton2", 3));
        STEP(person.pass("snazad4_1", 2));
        STEP(person.pass("snazad1", 1));
        STEP(person.step1({}, 0, again.alloy, again.size));
        STEP(person.pass("sdalee3_1", 3));
        // The results of the first pass are withdrawn until step 3 is confirmed again.
        QVERIFY(!named<QWidget>(*w, "sdalee4_1")->isEnabled());
        QVERIFY(!named<QWidget>(*w, "NomRazmerBut")->isEnabled());
        QVERIFY(!named<QWidget>(*w, "VidObrBut")->isEnabled());
        STEP(person.step3(casting));
    }
#undef STEP

    QCOMPARE(expected.size(), 28);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        auto *cell = w->findChild<QLabel *>(it.key());
        QVERIFY2(cell, qPrintable(it.key()));
        QVERIFY2(cell->text() == it.value(),
                 qPrintable(QString("%1 shows \"%2\", expected \"%3\"").arg(it.key(), cell->text(), it.value())));
    }
    QCOMPARE(MessageBox::shownCount(), 0);
}

QTEST_MAIN(TestWizard)
#include "tst_wizard.moc"
