// SPDX-License-Identifier: GPL-3.0-or-later
// The page "Шаг 3." driven as a person would: typing into the mass and nominal-size entries,
// clicking "Подтвердить", "Добавить", "Удалить" and the kinds of machining, pressing the passage
// buttons. The worksheet fields and entry limits that steps 1 and 2 would have set are written
// directly; every figure comes from the test's own tables.
#include "support/Step3Tables.h"

#include "app/PageControl.h"
#include "app/SummaryPanel.h"
#include "app/TForm1.h"
#include "pages/Step3Page.h"
#include "support/WindowFixture.h"
#include "widgets/ChoiceButton.h"
#include "widgets/CommandButton.h"
#include "widgets/FocusFrame.h"
#include "widgets/MessageBox.h"
#include "widgets/NumericEntry.h"
#include "widgets/Panel.h"
#include "worksheet/Worksheet.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace step3test;

// Qt Test fixture for the step 3 page. Qt calls init before and cleanup after each private slot,
// so every test starts from a fresh window, a fresh store and the limits set in init.
class TestStep3Page : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void massTyping_data();
    void massTyping();
    void massClickEmptiesAndPanelClickRestores();
    void massConfirmationFindsClassAndTolerance();
    void sizeEqualToOverallSizeIsConfirmed();
    void sizeWithoutTotalToleranceIsReported();
    void sizeOneNeverFoundIsReported();
    void failureIsReported();
    void figuresOfAnEarlierSizeAreNeverKept();
    void removedSizeShowsDash();
    void addAndRemoveKeepCountWithinOneToFour();
    void kindPressComputesAllowances();
    void newSizesWithdrawThePassage();
    void passages();

private:
    Step3Page *page() const { return window->step3(); }
    Worksheet &sheet() const { return window->worksheet(); }
    template <class T>
    T *control(const char *name) const
    {
        // Looks the widget up in the whole window by the object name given and casts it to T. The
        // tests use the page's own widget names as they stand.
        return named<T>(*window, name);
    }
    NumericEntry *sizeEntry(int k) const { return page()->sizeEntry(k); }

    void typeInto(NumericEntry *entry, const QString &typed);
    // QTest::mouseClick with no position clicks at the widget's centre.
    void click(const char *name) { QTest::mouseClick(control<QWidget>(name), Qt::LeftButton); }
    void clickPanelBackground(const char *name)
    {
        // Clicks at the fixed point (340, 400) in the panel's own coordinates rather than at the
        // default centre.
        QTest::mouseClick(control<QWidget>(name), Qt::LeftButton, {}, QPoint(340, 400));
    }
    void confirmMass(const QString &mass);
    void confirmSizes(const QStringList &sizes);

    // Reference tables reassigned in init for every test; openWindow receives this store.
    MemoryStore store;
    // Assigning a new window in init destroys any window an earlier failed test left behind.
    std::unique_ptr<TForm1> window;
};

void TestStep3Page::init()
{
    store = castingStore();
    window = openWindow(store);
    // Writes the worksheet fields that steps 1 and 2 would have produced, so page 3 can be shown
    // directly.
    fillEarlierSteps(sheet());
    // Step 1's process and calculation: a mass below 100 kg, nominal sizes from 1 to 630 mm.
    control<QLabel>("labelmassa1")->setText(QStringLiteral("0,01"));
    control<QLabel>("labelmassa")->setText(QStringLiteral("100"));
    NumericEntry *mass = control<NumericEntry>("massaedit4_1");
    mass->setMaxValue(100);
    mass->setMinValue(0.01);
    mass->setMaxLength(6);
    control<QLabel>("RazmerMinMax")->setText(QStringLiteral("1 до 630"));
    // Each of the four size entries gets 1..630. MaxLength 3 still lets "631" be typed, so the
    // range check, not the length, rejects it.
    for (int k = 1; k <= 4; ++k) {
        sizeEntry(k)->setMinValue(1);
        sizeEntry(k)->setMaxValue(630);
        sizeEntry(k)->setMaxLength(3);
    }
    window->showStepPage(3);
    QCOMPARE(window->pageControl()->currentStep(), 3);
}

void TestStep3Page::cleanup()
{
    // A failed test keeps its window open. It is released only when the next init replaces it.
    if (QTest::currentTestFailed())
        return;
    window.reset();
}

// A click empties the entry; then each character is typed as a key press with its text (the
// Cyrillic letters included).
void TestStep3Page::typeInto(NumericEntry *entry, const QString &typed)
{
    // The click itself empties the entry. QTRY_VERIFY waits until focus has actually arrived
    // before any key is sent.
    QTest::mouseClick(entry, Qt::LeftButton);
    QTRY_VERIFY(entry->hasFocus());
    for (QChar c : typed) {
        // Key_unknown with the character as text means the entry sees only the text. This is how
        // letters with no Qt key code, such as Cyrillic ones, get through.
        QTest::sendKeyEvent(QTest::Press, entry, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, entry, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void TestStep3Page::confirmMass(const QString &mass)
{
    typeInto(page()->massEntry(), mass);
    // The test stops here if the typed mass is not confirmable, instead of clicking a disabled
    // button.
    QVERIFY(control<QPushButton>("sok4_1")->isEnabled());
    click("sok4_1");
}

// Adds entries up to the number of sizes, types them and confirms.
void TestStep3Page::confirmSizes(const QStringList &sizes)
{
    // Only adds entries, counting through the worksheet's "koledit". A count already larger than
    // the list is left as it is.
    while (sheet().get("koledit").toInt() < sizes.size())
        click("sSpeedButton40");
    // Entries are numbered from 1, so size k comes from index k - 1.
    for (int k = 1; k <= sizes.size(); ++k)
        typeInto(sizeEntry(k), sizes[k - 1]);
    click("sok4_2");
}

void TestStep3Page::massTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("confirmable");
    QTest::newRow("full stop becomes comma") << "12.5"
                                             << "12,5" << true;
    QTest::newRow("comma kept, blank and letters dropped") << QStringLiteral("1 2б,5ю") << "12,5" << true;
    QTest::newRow("upper limit excluded") << "100"
                                          << "100" << false;
    QTest::newRow("just below upper limit") << "99,99"
                                            << "99,99" << true;
    QTest::newRow("below lower limit") << "0"
                                       << "0" << false;
    QTest::newRow("lower limit") << "0,01"
                                 << "0,01" << true;
}

void TestStep3Page::massTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(bool, confirmable);
    typeInto(page()->massEntry(), typed);
    QCOMPARE(page()->massEntry()->plainText(), text);
    QCOMPARE(control<QPushButton>("sok4_1")->isEnabled(), confirmable);
}

void TestStep3Page::massClickEmptiesAndPanelClickRestores()
{
    confirmMass("1,5");
    // Reopens the mass sub-step after it was confirmed. Its panel "sPanel25" shows again.
    click("MassaOtlivBut");
    QVERIFY(control<QWidget>("sPanel25")->isVisible());
    typeInto(page()->massEntry(), "42");
    // A second click empties the entry that held "42" and disables confirmation.
    QTest::mouseClick(page()->massEntry(), Qt::LeftButton);
    QCOMPARE(page()->massEntry()->plainText(), QString());
    QVERIFY(!control<QPushButton>("sok4_1")->isEnabled());

    // A click on the panel background moves focus to the frame and puts back the last confirmed
    // mass, 1,5, not the typed 42.
    clickPanelBackground("sPanel25");
    QVERIFY(control<FocusFrame>("obodok4_1")->hasFocus());
    QCOMPARE(page()->massEntry()->plainText(), QStringLiteral("1,5"));
    QVERIFY(control<QPushButton>("sok4_1")->isEnabled());
}

void TestStep3Page::massConfirmationFindsClassAndTolerance()
{
    // With the test tables, 1,5 kg falls in the bracket up to 4,0. That bracket gives class 6,
    // KTMassi 10 and tolerance 6.
    confirmMass("1,5");
    QCOMPARE(sheet().get("massaotlivki"), QStringLiteral("1,5"));
    QCOMPARE(sheet().get("KTMassi"), QStringLiteral("10"));
    QCOMPARE(sheet().get("KlassTochnM"), QStringLiteral("6"));
    QCOMPARE(sheet().get("maxmassi"), QStringLiteral("4,0"));
    QCOMPARE(sheet().get("DopMassi"), QStringLiteral("6"));
    QVERIFY(window->summary()->isItemShown("massaotlivki"));
    // The mass reads as a plain label does, from the item's left edge, not centred like the
    // sizes above it.
    const QImage item = control<QLabel>("massaotlivki")->grab().toImage();
    // Scans columns left to right and compares each pixel with the top-right one, which serves as
    // the background colour. The outer loop stops at the first column holding any other colour.
    // firstInk stays at the width if the label is blank.
    int firstInk = item.width();
    for (int x = 0; x < item.width() && firstInk == item.width(); ++x)
        for (int y = 0; y < item.height(); ++y)
            if (item.pixel(x, y) != item.pixel(item.width() - 1, 0))
                firstInk = x;
    // Ink within the first 3 px means left-aligned; the failure message prints the column found.
    QVERIFY2(firstInk <= 3, qPrintable(QString::number(firstInk)));
    QCOMPARE(control<QProgressBar>("step4_1")->value(), 1);
    // The nominal sizes open.
    QVERIFY(control<QPushButton>("NomRazmerBut")->isEnabled());
    QVERIFY(control<FocusFrame>("obodok4_2")->isDefaultFrame());
    QVERIFY(control<FocusFrame>("obodok4_2")->hasFocus());
    QVERIFY(control<QWidget>("sPanel26")->isVisible());
    QVERIFY(!control<QWidget>("sPanel25")->isVisible());

    // A second mass replaces the class and the tolerance and returns to the sizes with the
    // machining sub-step closed.
    confirmSizes({"100"});
    QVERIFY(control<QPushButton>("VidObrBut")->isEnabled());
    click("MassaOtlivBut");
    // 12,5 kg moves to the bracket up to 40,0 and class 8, while the tolerance stays 6. The size
    // panel reopens, and both the machining button and "Далее" are withdrawn.
    confirmMass("12,5");
    QCOMPARE(sheet().get("KlassTochnM"), QStringLiteral("8"));
    QCOMPARE(sheet().get("maxmassi"), QStringLiteral("40,0"));
    QCOMPARE(sheet().get("DopMassi"), QStringLiteral("6"));
    QVERIFY(control<QWidget>("sPanel26")->isVisible());
    QVERIFY(!control<QPushButton>("VidObrBut")->isEnabled());
    QVERIFY(!control<CommandButton>("sdalee4_1")->isEnabled());
}

// A nominal size may be as large as the overall size, not larger; leaving the entry keeps it.
void TestStep3Page::sizeEqualToOverallSizeIsConfirmed()
{
    confirmMass("1,5");
    // 631 is above MaxValue 630, so "sok4_2" stays disabled.
    typeInto(sizeEntry(1), "631");
    QVERIFY(!control<QPushButton>("sok4_2")->isEnabled());
    typeInto(sizeEntry(1), "630");
    QVERIFY(control<QPushButton>("sok4_2")->isEnabled());
    // Unlike the mass entry, leaving this entry does not replace its text.
    clickPanelBackground("sPanel26");
    QVERIFY(control<FocusFrame>("obodok4_2")->hasFocus());
    QCOMPARE(sizeEntry(1)->plainText(), QStringLiteral("630")); // not put back
    QVERIFY(control<QPushButton>("sok4_2")->isEnabled());
    // The answer is set before the click that shows the box, so the box does not wait for a
    // person.
    MessageBox::setNextAnswer(MessageBox::Answer::Ok); // 630 has no rows here
    click("sok4_2");
    QCOMPARE(sheet().get("nomrazmer4_1"), QStringLiteral("630"));
    QCOMPARE(sheet().get("max4_1"), QStringLiteral("630"));
}

void TestStep3Page::sizeWithoutTotalToleranceIsReported()
{
    // Size 1 = 100 mm succeeds and keeps ObDopusk4_1 = 2. Only size 2 fails, and its total
    // tolerance is written as "-".
    confirmMass("1,5");
    // Size 2 = 4 mm: tolerance 0,64 in `fiveDRO`, but `tenODEO` has no row 0,64.
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    confirmSizes({"100", "4"});
    // The row the database lacks is named.
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::last().kind, QStringLiteral("error"));
    QVERIFY2(
        MessageBox::last().text.startsWith(QStringLiteral("В справочных данных нет строки.\nГОСТ 26645-85, Таблица")),
        qPrintable(MessageBox::last().text));
    QCOMPARE(sheet().get("ObDopusk4_1"), QStringLiteral("2"));
    QCOMPARE(sheet().get("DopRazmer4_2"), QStringLiteral("0,64"));
    QCOMPARE(sheet().get("ObDopusk4_2"), QStringLiteral("-"));
    QVERIFY(!control<QPushButton>("VidObrBut")->isEnabled());
    QVERIFY(control<QWidget>("sPanel26")->isVisible());
    // The sizes sub-step stays unfinished, so its progress bar remains 0.
    QCOMPARE(control<QProgressBar>("step4_2")->value(), 0);
}

void TestStep3Page::sizeOneNeverFoundIsReported()
{
    // A total tolerance never found for size 1 is caught as for any other size.
    confirmMass("1,5");
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    // With 4 mm as the only size, the failure hits size 1 itself.
    confirmSizes({"4"});
    QCOMPARE(MessageBox::last().kind, QStringLiteral("error"));
    QVERIFY2(MessageBox::last().text.startsWith(QStringLiteral("В справочных данных нет строки.")),
             qPrintable(MessageBox::last().text));
    QCOMPARE(sheet().get("ObDopusk4_1"), QStringLiteral("-"));
    QVERIFY(!control<QPushButton>("VidObrBut")->isEnabled());
}

void TestStep3Page::failureIsReported()
{
    // The class lookup never matched on step 1: no column of `fiveDRO` bears its name.
    sheet().set("klasstochn", "klasstochn");
    confirmMass("1,5");
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    confirmSizes({"100"});
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::last().kind, QStringLiteral("error"));
    QVERIFY(MessageBox::last().text.contains(QStringLiteral("fiveDRO")));
    QVERIFY(!control<QPushButton>("VidObrBut")->isEnabled());
    QCOMPARE(control<QProgressBar>("step4_2")->value(), 0);
}

void TestStep3Page::figuresOfAnEarlierSizeAreNeverKept()
{
    // Size 2 = 100 mm has every figure; then 400 mm, which has no form tolerance, takes its
    // place: its figures must not be the ones found for 100 mm.
    confirmMass("1,5");
    // Both sizes at 100 mm first succeed, so ObDopusk4_2 holds 2 before size 2 is changed.
    confirmSizes({"100", "100"});
    QCOMPARE(sheet().get("ObDopusk4_2"), QStringLiteral("2"));
    // Reopens the sizes sub-step without touching the mass.
    click("NomRazmerBut");
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    confirmSizes({"100", "400"});
    QCOMPARE(MessageBox::last().kind, QStringLiteral("error"));
    QVERIFY2(MessageBox::last().text.startsWith(QStringLiteral("В справочных данных нет строки.")),
             qPrintable(MessageBox::last().text));
    // Size 2 now shows "-" for both form and total tolerance. Size 1's figures, unchanged, remain.
    QCOMPARE(sheet().get("DopFormi4_2"), QStringLiteral("-"));
    QCOMPARE(sheet().get("ObDopusk4_2"), QStringLiteral("-"));
    QCOMPARE(sheet().get("ObDopusk4_1"), QStringLiteral("2"));
    QVERIFY(!control<QPushButton>("VidObrBut")->isEnabled());
}

void TestStep3Page::removedSizeShowsDash()
{
    confirmMass("1,5");
    // Three sizes at 100 mm, then roughing, give size 3 an allowance of 1,5 before it is removed.
    confirmSizes({"100", "100", "100"});
    QVERIFY(control<QWidget>("sPanel27")->isVisible());
    click("sSpeedButton18");
    QCOMPARE(sheet().get("pripusk4_3"), QStringLiteral("1,5"));

    click("NomRazmerBut");
    // "sSpeedButton41" removes the last entry, dropping "koledit" from 3 to 2 and disabling entry
    // 3.
    click("sSpeedButton41");
    QCOMPARE(sheet().get("koledit"), QStringLiteral("2"));
    QVERIFY(!sizeEntry(3)->isEnabled());
    click("sok4_2");
    // Confirming the two remaining sizes raises no box.
    QCOMPARE(MessageBox::shownCount(), 0);
    // Nothing found for the removed size outlives it: its keys, brackets and figures all read "-".
    for (const QString &group : Worksheet::perSizeGroups())
        QVERIFY2(sheet().get(group + "3") == QStringLiteral("-"), qPrintable(group + "3: " + sheet().get(group + "3")));
    // Size 2 keeps its own figure, 1,6 for 100 mm.
    QCOMPARE(sheet().get("DopRazmer4_2"), QStringLiteral("1,6"));
    QCOMPARE(control<QLabel>("nomrazmer4_3")->text(), QStringLiteral("-"));
    // The summary still shows the item for size 4, which now reads "-".
    QVERIFY(window->summary()->isItemShown("nomrazmer4_4"));
}

void TestStep3Page::addAndRemoveKeepCountWithinOneToFour()
{
    confirmMass("1,5");
    // Five presses still leave four entries: the count stops at 4.
    for (int i = 0; i < 5; ++i)
        click("sSpeedButton40");
    QCOMPARE(sheet().get("koledit"), QStringLiteral("4"));
    for (int k = 1; k <= 4; ++k)
        QVERIFY(sizeEntry(k)->isEnabled());
    // Entry 4 gets a value so the reset on removal can be seen.
    typeInto(sizeEntry(4), "50");

    // Four presses leave one entry: the count stops at 1. Each disabled entry falls back to
    // MinValue, and its worksheet size reads "-".
    for (int i = 0; i < 4; ++i)
        click("sSpeedButton41");
    QCOMPARE(sheet().get("koledit"), QStringLiteral("1"));
    QVERIFY(sizeEntry(1)->isEnabled());
    for (int k = 2; k <= 4; ++k) {
        QVERIFY(!sizeEntry(k)->isEnabled());
        QCOMPARE(sizeEntry(k)->plainText(), QStringLiteral("1")); // MinValue
        QCOMPARE(sheet().get(QStringLiteral("nomrazmer4_%1").arg(k)), QStringLiteral("-"));
    }
}

void TestStep3Page::kindPressComputesAllowances()
{
    confirmMass("1,5");
    confirmSizes({"100", "100"});
    // After sizes are confirmed, progress moves on, the machining frame becomes the default, but
    // "Далее" stays off until a kind is chosen.
    QCOMPARE(control<QProgressBar>("step4_2")->value(), 1);
    QVERIFY(control<FocusFrame>("obodok4_3")->isDefaultFrame());
    QVERIFY(!control<CommandButton>("sdalee4_1")->isEnabled());

    // Roughing with bracket 2 gives 1,5 for each of the two sizes and "-" for the third. It also
    // enables "Далее" and sets the summary label to "Тип 1".
    click("sSpeedButton18");
    QCOMPARE(sheet().get("vidobrabotki"), QStringLiteral("Черновая"));
    QCOMPARE(sheet().get("obprip4_1"), QStringLiteral("2"));
    QCOMPARE(sheet().get("pripusk4_1"), QStringLiteral("1,5"));
    QCOMPARE(sheet().get("pripusk4_2"), QStringLiteral("1,5"));
    QCOMPARE(sheet().get("pripusk4_3"), QStringLiteral("-"));
    QVERIFY(control<CommandButton>("sdalee4_1")->isEnabled());
    QCOMPARE(control<QProgressBar>("step4_3")->value(), 1);
    QCOMPARE(sheet().get("vidobrlabel"), QStringLiteral("Тип 1"));

    // Pressing "Тонкая" releases the roughing button and recomputes every size, 0,8 each. Its
    // summary label becomes "Тип 4", with the kind's name as tooltip.
    click("sSpeedButton21");
    QVERIFY(control<ChoiceButton>("sSpeedButton21")->isChecked());
    QVERIFY(!control<ChoiceButton>("sSpeedButton18")->isChecked());
    QCOMPARE(sheet().get("pripusk4_1"), QStringLiteral("0,8"));
    QCOMPARE(sheet().get("pripusk4_2"), QStringLiteral("0,8"));
    QWidget *summary = window->summary()->item("vidobrlabel");
    QCOMPARE(sheet().get("vidobrlabel"), QStringLiteral("Тип 4"));
    QCOMPARE(summary->toolTip(), QStringLiteral("Тонкая"));
    QVERIFY(window->summary()->isItemShown("vidobrlabel"));

    // The kind that is down computes again when pressed again (the table has no allowance for
    // this bracket: said).
    sheet().set("ObDopusk4_1", "1,2");
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    click("sSpeedButton21");
    QVERIFY(control<ChoiceButton>("sSpeedButton21")->isChecked());
    // The allowance bracket follows the new total tolerance even though no allowance was found.
    QCOMPARE(sheet().get("obprip4_1"), QStringLiteral("1,2"));
}

void TestStep3Page::newSizesWithdrawThePassage()
{
    confirmMass("1,5");
    confirmSizes({"100"});
    click("sSpeedButton18");
    QVERIFY(control<CommandButton>("sdalee4_1")->isEnabled());

    // Reopening the sizes withdraws both the passage and the machining sub-step.
    click("NomRazmerBut");
    QVERIFY(!control<CommandButton>("sdalee4_1")->isEnabled());
    QVERIFY(!control<QPushButton>("VidObrBut")->isEnabled());
    confirmSizes({"100", "100"});
    QVERIFY(control<QWidget>("sPanel27")->isVisible());
    // The kind stays checked after new sizes, but their allowances are cleared and the passage
    // stays off until the kind is pressed again.
    QVERIFY(control<ChoiceButton>("sSpeedButton18")->isChecked());
    QVERIFY(!control<CommandButton>("sdalee4_1")->isEnabled());
    QCOMPARE(sheet().get("pripusk4_2"), QStringLiteral("-"));

    click("sSpeedButton18");
    QVERIFY(control<CommandButton>("sdalee4_1")->isEnabled());
    QCOMPARE(sheet().get("pripusk4_2"), QStringLiteral("1,5"));
}

void TestStep3Page::passages()
{
    confirmMass("1,5");
    confirmSizes({"100"});
    click("sSpeedButton18");

    auto *back = control<CommandButton>("snazad4_1");
    // On the press, before the release, focus already moves to the machining frame. The step
    // changes only on release.
    QTest::mousePress(back, Qt::LeftButton);
    QVERIFY(control<FocusFrame>("obodok4_3")->hasFocus());
    QTest::mouseRelease(back, Qt::LeftButton);
    QCOMPARE(window->pageControl()->currentStep(), 2);

    // Returns to page 3 without confirming anything again; the earlier choices are still in place.
    window->showStepPage(3);
    auto *next = control<CommandButton>("sdalee4_1");
    QTest::mousePress(next, Qt::LeftButton);
    QVERIFY(control<FocusFrame>("obodok4_3")->hasFocus());
    QTest::mouseRelease(next, Qt::LeftButton);
    QCOMPARE(window->pageControl()->currentStep(), 4);
    // Moving forward disables step 3 in the page control.
    QVERIFY(!window->pageControl()->isStepEnabled(3));
    // The results table is filled from the worksheet on the way.
    QCOMPARE(control<QLabel>("razlabel1")->text(), QStringLiteral("100"));
    QCOMPARE(control<QLabel>("pripusk1")->text(), QStringLiteral("1,5"));
}

// QTEST_MAIN creates the QApplication and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestStep3Page)
#include "tst_step3page.moc"
