// SPDX-License-Identifier: GPL-3.0-or-later
// The window worked by keys alone: Tab and Shift+Tab through the shown sub-step in reading order,
// Enter in an entry presses its own button, Space or Enter on a focused button presses it (the
// passage buttons too), Esc asks the exit question and Alt+Н opens the menu. A whole casting
// taken through by keys gives the same results as by the mouse. And no way of closing the window
// drops a calculation changed since it was saved without asking.
#include "app/CalculationFileActions.h"
#include "support/Wizard.h"
#include "widgets/FocusFrame.h"
#include "widgets/PathChooser.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace wizard;

const Casting kFourSizes = {"sSpeedButton11", 3, 3, "300", "5", "25", "t2", "t4", "0,5", {"10", "50", "150", "280"},
                            "sSpeedButton20"};

QWidget *focused() { return QApplication::focusWidget(); }
QString focusedName() { return focused() ? focused()->objectName() : QString(); }

// A person at the keyboard.
class Typist {
public:
    explicit Typist(TForm1 &window) : w(window) {}

    void key(Qt::Key k, Qt::KeyboardModifiers m = {})
    {
        if (!w.isActiveWindow())
            QApplication::setActiveWindow(&w);
        QVERIFY(focused());
        QTest::keyClick(focused(), k, m);
    }
    // Tab (or Shift+Tab) until `name` has the focus; at most a round of the page.
    void tabTo(const QString &name, bool back = false)
    {
        for (int i = 0; i < 30 && focusedName() != name; ++i)
            key(back ? Qt::Key_Backtab : Qt::Key_Tab);
        QCOMPARE(focusedName(), name);
    }
    void press(const QString &button, Qt::Key k = Qt::Key_Space)
    {
        tabTo(button);
        key(k);
    }
    // Tab into the entry (its text is selected, so the keys replace it), the keys, then Enter.
    void enter(const QString &entry, const QString &keys)
    {
        tabTo(entry);
        QTest::keyClicks(focused(), keys);
        QCOMPARE(named<NumericEntry>(w, qPrintable(entry))->plainText(), keys);
        key(Qt::Key_Return);
    }

    void casting(const Casting &c)
    {
        // Step 1: the tab of processes, then the process, "Подтвердить", the alloy, the size.
        tabTo("qt_tabwidget_tabbar");
        for (int t = 1; t < c.processTab; ++t)
            key(Qt::Key_Right);
        press(c.process);
        press("sok", Qt::Key_Return);
        QCOMPARE(focusedName(), QString("obodok1_2"));
        press(QString("sSpeedButton%1").arg(13 + c.alloy));
        enter("srazmer1", c.size);
        press("sdalee1", Qt::Key_Return);
        QCOMPARE(w.pageControl()->currentStep(), 2);
        // Step 2.
        enter("tolshina3_1", c.thickness);
        enter("dlina3_1", c.length);
        QCOMPARE(focusedName(), QString("obodok3_2")); // "Далее" went on to the next sub-step
        press(c.mould);
        press(c.treatment);
        press("sok7", Qt::Key_Return);
        press("sdalee3_1");
        QCOMPARE(w.pageControl()->currentStep(), 3);
        // Step 3.
        enter("massaedit4_1", c.mass);
        tabTo("sSpeedButton40");
        while (w.worksheet().get("koledit").toInt() < c.sizes.size())
            key(Qt::Key_Space);
        for (int k = 1; k <= c.sizes.size(); ++k) {
            tabTo(QString("nomrazedit4_%1").arg(k));
            QTest::keyClicks(focused(), c.sizes[k - 1]);
        }
        key(Qt::Key_Return);
        press(c.kind);
        press("sdalee4_1", Qt::Key_Return);
        QCOMPARE(w.pageControl()->currentStep(), 4);
    }

    TForm1 &w;
};

Cells resultsOf(const TForm1 &w)
{
    Cells cells = table({}, {});
    for (auto it = cells.begin(); it != cells.end(); ++it)
        it.value() = named<QLabel>(w, qPrintable(it.key()))->text();
    return cells;
}

// The ways of closing the window.
enum class Close { CloseButton, Esc, MenuExit, ExitButton };

void closeBy(TForm1 &w, Close how)
{
    switch (how) {
    case Close::CloseButton: w.close(); break;
    case Close::Esc: QTest::keyClick(&w, Qt::Key_Escape); break;
    case Close::MenuExit: named<QAction>(w, "N6")->trigger(); break;
    case Close::ExitButton:
        w.showStepPage(1);
        QTest::mousePress(named<QWidget>(w, "sexit"), Qt::LeftButton);
        QTest::mouseRelease(named<QWidget>(w, "sexit"), Qt::LeftButton);
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Close)
Q_DECLARE_METATYPE(MessageBox::Answer)

class TestKeyboard : public QObject {
    Q_OBJECT

    MemoryStore store = wizardStore();

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName("TochlitTest");
    }
    void init() { MessageBox::resetRecord(); }

    void wholeCastingByKeysAsByMouse()
    {
        auto byMouse = openWindow(store);
        Person person(*byMouse);
        person.step1(kFourSizes.process, kFourSizes.processTab, kFourSizes.alloy, kFourSizes.size);
        person.step2(kFourSizes);
        person.step3(kFourSizes);
        QVERIFY(!QTest::currentTestFailed());
        const Cells expected = resultsOf(*byMouse);
        byMouse.reset();

        auto w = openWindow(store);
        Typist typist(*w);
        typist.casting(kFourSizes);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(resultsOf(*w), expected);
        QCOMPARE(MessageBox::shownCount(), 0);
    }

    // On step 1's size sub-step Tab goes down the sub-step buttons, into the panel, to the command
    // buttons and round again; Shift+Tab goes back the same way. The focus is drawn.
    void tabGoesInReadingOrder()
    {
        auto w = openWindow(store);
        Person person(*w);
        person.click("sSpeedButton5");
        person.click("sok");
        person.click("sSpeedButton14");
        QCOMPARE(focusedName(), QString("obodok1_3"));
        // The current sub-step's frame is a stop of its own, before its button.
        const QStringList round = {"razmerbut", "srazmer1", "sok2", "sexit", "texprocbut", "tipsplavabut", "obodok1_3"};
        Typist typist(*w);
        QStringList forward, backward;
        for (int i = 0; i < round.size(); ++i) {
            typist.key(Qt::Key_Tab);
            forward << focusedName();
        }
        QCOMPARE(forward, round);
        for (int i = 0; i < round.size(); ++i) {
            typist.key(Qt::Key_Backtab);
            backward << focusedName();
        }
        QStringList reversed(round.rbegin() + 1, round.rend());
        reversed << round.last();
        QCOMPARE(backward, reversed);
        // A click on a button still leaves the focus where it was.
        typist.tabTo("srazmer1");
        QTest::mouseClick(named<QWidget>(*w, "tipsplavabut"), Qt::LeftButton);
        QCOMPARE(focusedName(), QString("obodok1_2"));
    }

    // The size typed stays for its own button, whether Enter presses it from the entry or Tab
    // reaches the button; a Tab on past the button gives the confirmed size back.
    // A sub-step just opened takes what is typed into its entry: after the alloy group, "300"
    // and Enter calculate, without a Tab.
    void typingGoesToTheOpenedSubStep()
    {
        MemoryStore store = wizardStore();
        auto w = openWindow(store);
        Person person(*w);
        person.click("sSpeedButton5");
        person.click("sok");
        person.click("sSpeedButton14");
        QVERIFY(named<FocusFrame>(*w, "obodok1_3")->hasFocus());
        for (const char *digit : {"3", "0", "0"})
            QTest::keyClicks(focused(), digit);
        QCOMPARE(named<NumericEntry>(*w, "srazmer1")->plainText(), QString("300"));
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(w->worksheet().get("srazmer"), QString("300"));
        QVERIFY(named<QWidget>(*w, "sdalee1")->isEnabled());
    }

    void entryKeepsTypedForItsButton()
    {
        auto w = openWindow(store);
        Person person(*w);
        person.click("sSpeedButton5");
        person.click("sok");
        person.click("sSpeedButton14");
        Typist typist(*w);
        typist.enter("srazmer1", "500");
        QCOMPARE(w->worksheet().get("srazmer"), QString("500"));
        QCOMPARE(focusedName(), QString("srazmer1"));

        typist.key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused(), "600");
        typist.key(Qt::Key_Tab);
        QCOMPARE(focusedName(), QString("sok2"));
        QCOMPARE(named<NumericEntry>(*w, "srazmer1")->plainText(), QString("600"));
        typist.key(Qt::Key_Space);
        QCOMPARE(w->worksheet().get("srazmer"), QString("600"));

        typist.tabTo("srazmer1", true);
        QTest::keyClicks(focused(), "70");
        typist.key(Qt::Key_Tab);
        typist.key(Qt::Key_Tab);
        QCOMPARE(focusedName(), QString("sdalee1"));
        QCOMPARE(named<NumericEntry>(*w, "srazmer1")->plainText(), QString("600"));
        QCOMPARE(w->worksheet().get("srazmer"), QString("600"));
    }

    void escAsksAndAltOpensTheMenu()
    {
        auto w = openWindow(store);
        MessageBox::setNextAnswer(MessageBox::Answer::No);
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QCOMPARE(MessageBox::shownCount(), 1);
        QCOMPARE(MessageBox::last().caption, QString("Выход из программы"));
        QVERIFY(w->isVisible());

        QTest::sendKeyEvent(QTest::Click, w.get(), Qt::Key(0x041D), QStringLiteral("н"), Qt::AltModifier); // Alt+Н
        QTRY_VERIFY(w->popupMenu1()->isVisible());
        w->popupMenu1()->hide();
    }

    // Whichever way the window is closed, a changed calculation is asked about: "Сохранить"
    // writes it and closes, "Не сохранять" closes, "Отмена" keeps the window.
    void closingAsksAboutUnsaved_data()
    {
        QTest::addColumn<Close>("how");
        QTest::addColumn<MessageBox::Answer>("answer");
        const QList<QPair<const char *, Close>> ways = {{"close button", Close::CloseButton},
                                                        {"Esc", Close::Esc},
                                                        {"menu", Close::MenuExit},
                                                        {"sexit", Close::ExitButton}};
        for (const auto &[name, how] : ways) {
            QTest::addRow("%s, save", name) << how << MessageBox::Answer::Save;
            QTest::addRow("%s, discard", name) << how << MessageBox::Answer::Yes;
            QTest::addRow("%s, cancel", name) << how << MessageBox::Answer::No;
        }
    }

    void closingAsksAboutUnsaved()
    {
        QFETCH(Close, how);
        QFETCH(MessageBox::Answer, answer);
        QTemporaryDir dir;
        const QString path = dir.filePath("casting.tochlit");
        auto w = openWindow(store);
        Person person(*w);
        person.click("sSpeedButton5");
        person.click("sok");
        QVERIFY(w->fileActions()->isModified());

        MessageBox::setNextAnswer(answer);
        PathChooser::setNextPath(path);
        closeBy(*w, how);
        QCOMPARE(MessageBox::shownCount(), 1);
        QCOMPARE(MessageBox::last().caption, QString("Выход из программы"));
        // Never saved, it is not called changed since its saving.
        QCOMPARE(MessageBox::last().text, QString("Текущий расчёт не сохранён. Сохранить его перед выходом?"));
        QCOMPARE(w->isVisible(), answer == MessageBox::Answer::No);
        QCOMPARE(QFile::exists(path), answer == MessageBox::Answer::Save);
        PathChooser::setNextPath(QString()); // unused by the other answers
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
