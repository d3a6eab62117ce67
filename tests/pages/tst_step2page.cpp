// SPDX-License-Identifier: GPL-3.0-or-later
// The page "Шаг 2." driven through the real window by control names: thickness and length,
// their ratio, the mould and treatment choices, the warpage degree and the passages.
#include "support/MemoryStore.h"
#include "support/WindowFixture.h"

#include "app/PageControl.h"
#include "app/SummaryPanel.h"
#include "core/Text.h"
#include "widgets/ChoiceButton.h"
#include "widgets/CommandButton.h"
#include "widgets/FocusFrame.h"
#include "widgets/MessageBox.h"
#include "widgets/NumericEntry.h"
#include "widgets/Panel.h"
#include "worksheet/Worksheet.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the Step 2 page of the real window through its named controls, against an in-memory store
// that holds the warpage table. Each test opens a fresh window through openStep2, which fakes what
// Step 1 leaves behind. It then types into the thickness and length entries and clicks the
// confirm, choice and passage buttons. Finally it checks worksheet fields, enabled states, focus,
// progress bars and message boxes. init rebuilds the store before every test and cleanup destroys
// the window after it, so no state carries from one test to the next.
const QString kMould[] = {QStringLiteral("Многократные формы"), QStringLiteral("Разовые формы")};
const QString kTreatment[] = {QStringLiteral("Нетермообрабатываемые отливки"),
                              QStringLiteral("Термообработанные отливки после правки")};
// Upper bounds of the ratio brackets, in comma-decimal text as the ratios are shown. The last
// bound catches every ratio above 0,2 in the tests below, including 42,857.
const QStringList kBrackets = {QStringLiteral("0,025"), QStringLiteral("0,05"), QStringLiteral("0,1"),
                               QStringLiteral("0,2"), QStringLiteral("100000000")};

// One record per bracket, mould type and treatment; the degree names all three, so a result
// shows which keys found it ("0,05 t2 t3").
void addWarpageTable(MemoryStore &store)
{
    // 5 brackets × 2 moulds × 2 treatments gives 20 rows. The degree text uses m+1 and t+3 so it
    // matches the button names t1/t2 and t3/t4. For example, bracket "0,05", m = 1 and t = 0 give
    // "0,05 t2 t3".
    QList<QVariantList> rows;
    for (const QString &bracket : kBrackets)
        for (int m = 0; m < 2; ++m)
            for (int t = 0; t < 2; ++t)
                rows.append({bracket, kMould[m], kTreatment[t],
                             QStringLiteral("%1 t%2 t%3").arg(bracket).arg(m + 1).arg(t + 3)});
    // lookupFailures builds its own store under this same table name and columns, to test a bad
    // record or a missing column.
    store.addTable(QStringLiteral("threeSKET"), {"max", "tip", "vid", "stepen_korob"}, rows);
}

// Each private slot is one test case. m_store is rebuilt in init, and m_window is created by
// openStep2 and released in cleanup.
class Step2Test : public QObject {
    Q_OBJECT

    MemoryStore m_store;
    // Owned through unique_ptr so that cleanup, or the next openStep2, destroys the previous
    // window before a new one is made.
    std::unique_ptr<TForm1> m_window;

    template <class T>
    T *get(const char *name)
    {
        return named<T>(*m_window, name);
    }
    // Reads a worksheet value by its Latin-1 name. Tests compare it as text, so the comma decimals
    // and the exact digits matter.
    QString field(const char *name) { return m_window->worksheet().get(QString::fromLatin1(name)); }

    // What Step 1's calculation and passage leave behind for an overall size.
    void openStep2(MemoryStore &store, int size = 500)
    {
        // The window is built on whichever store is passed in, which lets lookupFailures use its
        // own table.
        m_window = openWindow(store);
        const QString sizeText = QString::number(size);
        m_window->worksheet().set(QStringLiteral("srazmer"), sizeText);
        // The srazmer1 entry may be absent, so it is only filled when findChild finds it.
        if (auto *sizeEntry = m_window->findChild<NumericEntry *>(QStringLiteral("srazmer1")))
            sizeEntry->setPlainText(sizeText);
        // Both entries get the size as their maximum and its digit count as their length limit.
        // With 500 they hold three digits, as the "length too many digits" row shows.
        for (const char *name : {"tolshina3_1", "dlina3_1"}) {
            get<NumericEntry>(name)->setMaxValue(size);
            get<NumericEntry>(name)->setMaxLength(text::digitCount(size));
        }
        get<QLabel>("LabelTol")->setText(sizeText);
        get<QLabel>("LabelDlin")->setText(sizeText);
        // The page is shown only after the worksheet, entries and labels hold the size, so the
        // page starts from that state.
        m_window->showStepPage(2);
    }

    // A click into the entry (which empties it), then the keys.
    void type(const char *entry, const QString &keys)
    {
        auto *e = get<NumericEntry>(entry);
        QTest::mouseClick(e, Qt::LeftButton);
        // A failed QVERIFY returns from this helper only; the failure is still recorded for the
        // calling test.
        QVERIFY(e->hasFocus());
        typeKeys(e, keys);
    }

    // Keys typed one by one, Cyrillic letters included (keyClicks takes Latin-1 only).
    static void typeKeys(QWidget *w, const QString &keys)
    {
        // Each character goes as one press-and-release carrying only text (Key_unknown), so the
        // entry sees the character and not a key code.
        for (QChar c : keys)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    void click(const char *name) { QTest::mouseClick(get<QWidget>(name), Qt::LeftButton); }

    // Used for the step passage buttons snazad1 and sdalee3_1, sent as a separate press and
    // release.
    void press(const char *name)
    {
        auto *b = get<CommandButton>(name);
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseRelease(b, Qt::LeftButton);
    }

    // Thickness and length confirmed with "Подтвердить" and "Далее".
    void enterSizes(const QString &thickness, const QString &length)
    {
        // sok5 confirms the thickness and is what enables the length entry. sok6 then confirms the
        // length.
        type("tolshina3_1", thickness);
        click("sok5");
        type("dlina3_1", length);
        click("sok6");
    }

    // The defaults give a ratio of 1/40 = 0,025, which lies on the first bound. With t1 and t3
    // chosen, sok7 then finds "0,025 t1 t3".
    void computeDegree(const QString &thickness = "1", const QString &length = "40")
    {
        enterSizes(thickness, length);
        click("t1");
        click("t3");
        click("sok7");
    }

    bool enabled(const char *name) { return get<QWidget>(name)->isEnabled(); }

private slots:
    void init()
    {
        // A fresh store per test, so tables added or replaced earlier do not leak into the next
        // case.
        m_store = MemoryStore();
        addWarpageTable(m_store);
    }
    // Destroying the window here keeps each test's page state separate.
    void cleanup() { m_window.reset(); }

    void entryChecks_data()
    {
        // Columns: the entry typed into, the keys sent, the text the entry must end with, and
        // whether that entry's confirm button is enabled.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // The overall size is 500: the thickness stays below it, the length may reach it.
        QTest::newRow("thickness below size") << "tolshina3_1"
                                              << "499"
                                              << "499" << true;
        // The thickness must be strictly below the overall size of 500, so 500 is refused.
        QTest::newRow("thickness equal to size") << "tolshina3_1"
                                                 << "500"
                                                 << "500" << false;
        QTest::newRow("thickness zero") << "tolshina3_1"
                                        << "0"
                                        << "0" << false;
        // A leading zero is kept in the text but disables confirmation.
        QTest::newRow("thickness leading zero") << "tolshina3_1"
                                                << "05"
                                                << "05" << false;
        QTest::newRow("thickness empty") << "tolshina3_1"
                                         << ""
                                         << "" << false;
        // Every non-digit typed is dropped, so only 1 and 2 remain.
        QTest::newRow("thickness separators dropped") << "tolshina3_1"
                                                      << "1, .бю2"
                                                      << "12" << true;
        // The length, unlike the thickness, may equal the overall size.
        QTest::newRow("length equal to size") << "dlina3_1"
                                              << "500"
                                              << "500" << true;
        QTest::newRow("length above size") << "dlina3_1"
                                           << "501"
                                           << "501" << false;
        QTest::newRow("length leading zero") << "dlina3_1"
                                             << "05"
                                             << "05" << false;
        QTest::newRow("length separators dropped") << "dlina3_1"
                                                   << "4,.0"
                                                   << "40" << true;
        // The fourth digit is cut by the three-digit limit. The resulting 400 is within 500, so it
        // is accepted.
        QTest::newRow("length too many digits") << "dlina3_1"
                                                << "4000"
                                                << "400" << true;
    }
    void entryChecks()
    {
        QFETCH(QString, entry);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        openStep2(m_store);
        const bool length = entry == QLatin1String("dlina3_1");
        // The length entry stays disabled until a thickness is confirmed.
        if (length) {
            QVERIFY(!enabled("dlina3_1"));
            click("sok5"); // the initial thickness 1 confirmed opens the length
        }
        type(qPrintable(entry), keys);
        QCOMPARE(get<NumericEntry>(qPrintable(entry))->plainText(), text);
        // Thickness rows check sok5 and length rows check sok6, which are the buttons that confirm
        // each entry.
        QCOMPARE(enabled(length ? "sok6" : "sok5"), accepted);
    }

    void leavingThicknessRestoresConfirmedValue()
    {
        openStep2(m_store);
        type("tolshina3_1", "7");
        click("sok5");
        // Confirming writes the thickness to labtolshina and shows that item in the summary panel.
        QCOMPARE(field("labtolshina"), QStringLiteral("7"));
        QVERIFY(m_window->summary()->isItemShown("labtolshina"));

        // Emptying the confirmed thickness disables its confirm button and every length control.
        type("tolshina3_1", "");
        QVERIFY(!enabled("sok5"));
        QVERIFY(!enabled("dlina3_1") && !enabled("labeldlina") && !enabled("LabelDlin"));
        type("tolshina3_1", "12");
        // Clicking elsewhere leaves the entry unconfirmed. Focus moves to the frame, the text
        // returns to the last confirmed 7, and the controls disabled above come back.
        click("sPanel17");
        QVERIFY(get<FocusFrame>("obodok3_1")->hasFocus());
        QCOMPARE(get<NumericEntry>("tolshina3_1")->plainText(), QStringLiteral("7"));
        QVERIFY(enabled("sok5"));
        QVERIFY(enabled("dlina3_1") && enabled("labeldlina") && enabled("LabelDlin"));
    }

    // The ratio is thickness divided by length, written with a comma and, in these rows, 15
    // significant digits. For example, 1/41 = 0,024390243902439 and 3/7 = 0,428571428571429.
    void ratioAndDegree_data()
    {
        QTest::addColumn<QString>("thickness");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("mould");
        QTest::addColumn<QString>("treatment");
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QString>("degree");
        // A ratio on a bound belongs to the bracket that ends there.
        QTest::newRow("1/41") << "1"
                              << "41"
                              << "t1"
                              << "t3"
                              << "0,024390243902439"
                              << "0,025 t1 t3";
        // 1/40 is exactly 0,025, so it stays in the bracket ending at 0,025. By contrast, 1/39 =
        // 0,02564 moves to "0,05".
        QTest::newRow("1/40 on the bound") << "1"
                                           << "40"
                                           << "t1"
                                           << "t3"
                                           << "0,025"
                                           << "0,025 t1 t3";
        QTest::newRow("1/39") << "1"
                              << "39"
                              << "t1"
                              << "t3"
                              << "0,0256410256410256"
                              << "0,05 t1 t3";
        QTest::newRow("1/20 on the bound") << "1"
                                           << "20"
                                           << "t2"
                                           << "t4"
                                           << "0,05"
                                           << "0,05 t2 t4";
        QTest::newRow("1/10 on the bound") << "1"
                                           << "10"
                                           << "t2"
                                           << "t3"
                                           << "0,1"
                                           << "0,1 t2 t3";
        QTest::newRow("1/5 on the bound") << "1"
                                          << "5"
                                          << "t1"
                                          << "t4"
                                          << "0,2"
                                          << "0,2 t1 t4";
        // 2/9 = 0,222 is above 0,2, so only the last bracket holds it.
        QTest::newRow("2/9") << "2"
                             << "9"
                             << "t1"
                             << "t3"
                             << "0,222222222222222"
                             << "100000000 t1 t3";
        QTest::newRow("3/7") << "3"
                             << "7"
                             << "t2"
                             << "t4"
                             << "0,428571428571429"
                             << "100000000 t2 t4";
        // A thickness larger than the length is accepted, because each entry is checked only
        // against the overall size. 300/7 gives 42,857.
        QTest::newRow("thickness above length") << "300"
                                                << "7"
                                                << "t1"
                                                << "t3"
                                                << "42,8571428571429"
                                                << "100000000 t1 t3";
    }
    void ratioAndDegree()
    {
        QFETCH(QString, thickness);
        QFETCH(QString, length);
        QFETCH(QString, mould);
        QFETCH(QString, treatment);
        QFETCH(QString, ratio);
        QFETCH(QString, degree);
        openStep2(m_store);
        enterSizes(thickness, length);
        QCOMPARE(field("otnosh"), ratio);
        QCOMPARE(field("labtolshina"), thickness);
        QCOMPARE(field("labdlina"), length);
        // Confirming the length swaps in the second sub-step's panel, makes its frame the default,
        // enables the sub-step button, and fills the first progress mark.
        QVERIFY(get<Panel>("sPanel21")->isVisible());
        QVERIFY(!get<Panel>("sPanel18")->isVisible());
        QVERIFY(get<FocusFrame>("obodok3_2")->isDefaultFrame());
        QVERIFY(enabled("sKorobOtlivbut"));
        QCOMPARE(get<QProgressBar>("step3_1")->value(), 1);

        click(qPrintable(mould));
        click(qPrintable(treatment));
        // The passage to Step 3 opens only after a degree has been calculated.
        QVERIFY(!enabled("sdalee3_1"));
        click("sok7");
        QCOMPARE(field("rezu"), degree);
        QVERIFY(enabled("sdalee3_1"));
        QCOMPARE(get<QProgressBar>("step3_2")->value(), 1);
        // A successful lookup must raise no message box.
        QCOMPARE(MessageBox::shownCount(), 0);
    }

    void nextRefusesEmptyOrZeroLength_data()
    {
        QTest::addColumn<QString>("length");
        QTest::newRow("empty") << "";
        QTest::newRow("zero") << "0";
    }
    void nextRefusesEmptyOrZeroLength()
    {
        QFETCH(QString, length);
        openStep2(m_store);
        type("tolshina3_1", "2");
        click("sok5");
        type("dlina3_1", length);
        QVERIFY(!enabled("sok6"));
        // Clicking sok5 again re-enables sok6 even though the length is empty or 0.
        click("sok5"); // enables "Далее" without looking at the length
        QVERIFY(enabled("sok6"));
        click("sok6");
        // sok6 then refuses the length: it disables itself, and the page stays on the first
        // sub-step.
        QVERIFY(!enabled("sok6"));
        QCOMPARE(field("labdlina"), QStringLiteral("3"));
        // No ratio is stored; otnosh reads back its literal name instead of a number.
        QCOMPARE(field("otnosh"), QStringLiteral("otnosh"));
        QVERIFY(get<Panel>("sPanel18")->isVisible());
        QVERIFY(!enabled("sKorobOtlivbut"));
        // A length typed then is taken as usual.
        type("dlina3_1", "4");
        click("sok6");
        // The thickness 2 confirmed earlier over the new length 4 gives 0,5.
        QCOMPARE(field("otnosh"), QStringLiteral("0,5"));
    }

    void calculateNeedsBothChoices_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("mould first") << "t2"
                                     << "t4";
        QTest::newRow("treatment first") << "t3"
                                         << "t1";
    }
    void calculateNeedsBothChoices()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        openStep2(m_store);
        enterSizes("1", "40");
        QVERIFY(!enabled("sok7"));
        click(qPrintable(first));
        // Choice buttons stay pressed when clicked again. Calculation needs one pressed button in
        // each group, so one group alone never enables sok7.
        click(qPrintable(first)); // pressing the pressed button keeps it down
        QVERIFY(get<ChoiceButton>(qPrintable(first))->isChecked());
        QVERIFY(!enabled("sok7"));
        click(qPrintable(second));
        QVERIFY(enabled("sok7"));
    }

    void newChoiceClosesPassage()
    {
        openStep2(m_store);
        computeDegree();
        QCOMPARE(field("tipformi"), kMould[0]);
        QCOMPARE(field("vidobrab"), kTreatment[0]);
        QVERIFY(enabled("sdalee3_1"));

        click("t2");
        // t1 and t2 exclude each other, so picking t2 releases t1.
        QVERIFY(!get<ChoiceButton>("t1")->isChecked());
        // Any new choice closes the passage until sok7 is clicked again, but sok7 itself stays
        // available.
        QVERIFY(!enabled("sdalee3_1"));
        QVERIFY(enabled("sok7"));
        QCOMPARE(field("tipformi"), kMould[1]);
        auto *item = m_window->summary()->item("tipformlab");
        QVERIFY(m_window->summary()->isItemShown("tipformlab"));
        // The summary shows a short "Тип N" label and keeps the full mould or treatment name in
        // its tooltip.
        QCOMPARE(field("tipformlab"), QStringLiteral("Тип 2"));
        QCOMPARE(item->toolTip(), kMould[1]);
        QCOMPARE(field("vidobrbutlab"), QStringLiteral("Тип 1"));
        QCOMPARE(m_window->summary()->item("vidobrbutlab")->toolTip(), kTreatment[0]);

        click("sok7");
        // The same 1/40 ratio with the second mould now finds the t2 record.
        QCOMPARE(field("rezu"), QStringLiteral("0,025 t2 t3"));
        QVERIFY(enabled("sdalee3_1"));
    }

    void subStepButtonsClosePassage()
    {
        openStep2(m_store);
        computeDegree("1", "40");

        // Sub-step 2 again confirms the sizes from the entries and closes the passage.
        click("sKorobOtlivbut");
        // Returning to sub-step 2 re-confirms the entries' sizes and closes the passage. The ratio
        // is unchanged at 0,025.
        QVERIFY(!enabled("sdalee3_1"));
        QCOMPARE(field("otnosh"), QStringLiteral("0,025"));
        click("sok7");
        QVERIFY(enabled("sdalee3_1"));

        // RazOtlivbut goes back to sub-step 1, closing both the passage and the sub-step 2 button.
        click("RazOtlivbut");
        QVERIFY(get<Panel>("sPanel18")->isVisible());
        QVERIFY(get<FocusFrame>("obodok3_1")->hasFocus());
        QVERIFY(!enabled("sdalee3_1"));
        QVERIFY(!enabled("sKorobOtlivbut"));
        type("dlina3_1", "10");
        click("sok6");
        QCOMPARE(field("otnosh"), QStringLiteral("0,1"));
        // A new length gives the new ratio 1/10 = 0,1, but the passage stays closed until a degree
        // is calculated again.
        QVERIFY(!enabled("sdalee3_1"));
    }

    void backToStep1AndForwardKeepsPage()
    {
        openStep2(m_store);
        computeDegree("3", "7");
        press("snazad1");
        QCOMPARE(m_window->pageControl()->currentStep(), 1);
        // Going back to Step 1 disables Step 2 in the page control.
        QVERIFY(!m_window->pageControl()->isStepEnabled(2));

        // Re-showing Step 2 must find the page as it was left: sub-step 2, the choices, the ratio,
        // the degree and both entries.
        m_window->showStepPage(2); // Step 1's passage
        QCOMPARE(m_window->pageControl()->currentStep(), 2);
        QVERIFY(get<FocusFrame>("obodok3_2")->hasFocus());
        QVERIFY(get<Panel>("sPanel21")->isVisible());
        QVERIFY(get<ChoiceButton>("t1")->isChecked() && get<ChoiceButton>("t3")->isChecked());
        QVERIFY(enabled("sdalee3_1") && enabled("sok7") && enabled("sKorobOtlivbut"));
        QCOMPARE(field("otnosh"), QStringLiteral("0,428571428571429"));
        QCOMPARE(field("rezu"), QStringLiteral("100000000 t1 t3"));
        QCOMPARE(get<NumericEntry>("tolshina3_1")->plainText(), QStringLiteral("3"));
        QCOMPARE(get<NumericEntry>("dlina3_1")->plainText(), QStringLiteral("7"));

        press("sdalee3_1");
        QCOMPARE(m_window->pageControl()->currentStep(), 3);
        // Passing to Step 3 disables Step 2 again.
        QVERIFY(!m_window->pageControl()->isStepEnabled(2));
    }

    void disabledPassageDoesNothing()
    {
        openStep2(m_store);
        enterSizes("1", "40");
        // Without a degree the passage button is disabled, and a disabled widget takes no mouse
        // press, so the step stays at 2.
        press("sdalee3_1");
        QCOMPARE(m_window->pageControl()->currentStep(), 2);
    }

    void lookupFailures_data()
    {
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QVariantList>("row");
        QTest::addColumn<QString>("said"); // a fragment of the error box's text
        // Thickness 1, length 40, "Многократные формы", "Нетермообрабатываемые отливки". Either way
        // the error box, `rezu` reads "-", and the passage stays closed.
        QTest::newRow("no record matches")
            << QStringList{"max", "tip", "vid", "stepen_korob"} << QVariantList{"0,025", kMould[1], kTreatment[0], "x"}
            << QStringLiteral("нет строки");
        // The lookup fails on reaching the missing column.
        QTest::newRow("missing column") << QStringList{"max", "tip", "stepen_korob"}
                                        << QVariantList{"0,025", kMould[0], "x"} << QStringLiteral("vid");
    }
    void lookupFailures()
    {
        QFETCH(QStringList, columns);
        QFETCH(QVariantList, row);
        QFETCH(QString, said);
        MemoryStore store;
        // A local store with one row replaces the usual 20-row table for this test.
        store.addTable(QStringLiteral("threeSKET"), columns, {row});
        openStep2(store);
        enterSizes("1", "40");
        click("t1");
        click("t3");
        // The error box is preset to answer Ok, so the click does not wait on it.
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        click("sok7");
        QCOMPARE(field("rezu"), QStringLiteral("-"));
        QVERIFY(!enabled("sdalee3_1"));
        // On failure the second progress mark stays at 0.
        QCOMPARE(get<QProgressBar>("step3_2")->value(), 0);
        QCOMPARE(MessageBox::shownCount(), 1);
        QCOMPARE(MessageBox::last().kind, QStringLiteral("error"));
        QVERIFY2(MessageBox::last().text.contains(said), qPrintable(MessageBox::last().text));
        // Clears the preset answer so later boxes are not answered automatically.
        MessageBox::setNextAnswer(MessageBox::Answer::None);
    }
};

} // namespace

// Creates the application and runs each private slot as a test. The moc include is needed because
// this Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(Step2Test)
#include "tst_step2page.moc"
