// SPDX-License-Identifier: GPL-3.0-or-later
// Step 3's figures rest on what steps 1 and 2 found: a new calculation there withdraws them when,
// and only when, it changed what they rest on; and inputs that cannot describe a casting are
// refused before they are confirmed.
#include "pages/Step3Page.h"
#include "support/Wizard.h"
#include "widgets/MessageBox.h"

#include <QLabel>
#include <QTest>

using namespace wizard;

namespace {

const Casting kCasting = {"sSpeedButton5", 1, 1, "500", "10", "200", "t1", "t3", "2,5", {"120"}, "sSpeedButton18"};

// What is done again after the results were reached once.
enum class Again { Step1SameInputs, Step1OtherAlloy, Step1OtherSize, Step2SameInputs, Step2OtherMould };

} // namespace

Q_DECLARE_METATYPE(Again)

class TestLaterResults : public QObject {
    Q_OBJECT
private slots:
    void step3StandsOrIsWithdrawn_data()
    {
        QTest::addColumn<Again>("again");
        QTest::addColumn<bool>("withdrawn");
        QTest::newRow("step 1, the same inputs") << Again::Step1SameInputs << false;
        QTest::newRow("step 1, another class") << Again::Step1OtherAlloy << true;
        QTest::newRow("step 1, another overall size") << Again::Step1OtherSize << true;
        QTest::newRow("step 2, the same inputs") << Again::Step2SameInputs << false;
        QTest::newRow("step 2, another warpage degree") << Again::Step2OtherMould << true;
    }
    void step3StandsOrIsWithdrawn()
    {
        QFETCH(Again, again);
        QFETCH(bool, withdrawn);
        MemoryStore store = wizardStore();
        // Single moulds give another degree for the casting's ratio.
        store.addRow("threeSKET", {txt("0,05"), kSingle, kPlain, txt("5")});
        auto w = openWindow(store);
        Person person(*w);
        person.step1(kCasting.process, kCasting.processTab, kCasting.alloy, kCasting.size);
        person.step2(kCasting);
        person.step3(kCasting);
        QVERIFY(!QTest::currentTestFailed());
        const QString formBefore = w->findChild<QLabel *>("DopFormi1")->text();

        person.pass("sButton2", 3);
        person.pass("snazad4_1", 2);
        if (again == Again::Step2SameInputs || again == Again::Step2OtherMould) {
            if (again == Again::Step2OtherMould)
                person.click("t2");
            person.click("sok7");
        } else {
            person.pass("snazad1", 1);
            person.step1({}, 0, again == Again::Step1OtherAlloy ? 2 : kCasting.alloy,
                         again == Again::Step1OtherSize ? "600" : kCasting.size);
        }
        QVERIFY(!QTest::currentTestFailed());
        person.pass("sdalee3_1", 3);
        QCOMPARE(!named<QWidget>(*w, "sdalee4_1")->isEnabled(), withdrawn);
        QCOMPARE(!named<QWidget>(*w, "NomRazmerBut")->isEnabled(), withdrawn);
        if (!withdrawn) {
            // The same figures are reached again without a new confirmation.
            person.pass("sdalee4_1", 4);
            QCOMPARE(w->findChild<QLabel *>("DopFormi1")->text(), formBefore);
        }
        QCOMPARE(MessageBox::shownCount(), 0);
    }

    // The confirmation of the length does not rest on the entry's own limit (set from the overall
    // size when step 1 calculates): a length longer than the casting is refused there too.
    void aLengthLongerThanTheCastingIsRefused()
    {
        MemoryStore store = wizardStore();
        auto w = openWindow(store);
        Person person(*w);
        person.step1(kCasting.process, kCasting.processTab, kCasting.alloy, "300");
        person.type("tolshina3_1", "10");
        person.click("sok5");
        auto *length = named<NumericEntry>(*w, "dlina3_1");
        length->setMaxValue(1000);
        length->setPlainText("400");
        person.click("sok6");
        QVERIFY(!named<QWidget>(*w, "sok6")->isEnabled());
        QCOMPARE(w->worksheet().get("labdlina"), Worksheet::initialText("labdlina"));
        QVERIFY(!named<QWidget>(*w, "sdalee3_1")->isEnabled());
        // The same length as the casting's size is a length like any other.
        length->setPlainText("300");
        person.click("sok6");
        QCOMPARE(w->worksheet().get("labdlina"), QString("300"));
    }

    // A nominal size in use whose entry was emptied is refused like a wrong size, with the focus
    // on its entry; nothing is confirmed.
    void anEmptiedNominalSizeIsRefused()
    {
        MemoryStore store = wizardStore();
        auto w = openWindow(store);
        Person person(*w);
        person.step1(kCasting.process, kCasting.processTab, kCasting.alloy, kCasting.size);
        person.step2(kCasting);
        person.type("massaedit4_1", "2,5");
        person.click("sok4_1");
        person.click("sSpeedButton40");
        person.type("nomrazedit4_2", "150");
        person.type("nomrazedit4_1", "120");
        // Emptied as a click into it empties it, and confirmed before it was left.
        named<NumericEntry>(*w, "nomrazedit4_2")->clearText();
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        w->step3()->sok4_2Click();
        QCOMPARE(MessageBox::last().kind, QString("warning"));
        QCOMPARE(MessageBox::last().text, QString("Введен некорректный размер"));
        QVERIFY(named<QWidget>(*w, "nomrazedit4_2")->hasFocus());
        QCOMPARE(w->worksheet().get("nomrazmer4_1"), QString("-"));
        QVERIFY(!named<QWidget>(*w, "VidObrBut")->isEnabled());
    }
};

QTEST_MAIN(TestLaterResults)
#include "tst_laterresults.moc"
