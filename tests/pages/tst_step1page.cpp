// SPDX-License-Identifier: GPL-3.0-or-later
// The page "Шаг 1." driven through the real window as a person would: process buttons, alloy
// buttons, the size entry, "Вычислить" and the passage to Step 2, against reference rows of the
// test's own (AccuracyTables.h).
#include "app/PageControl.h"
#include "app/SummaryPanel.h"
#include "standard/Tables.h"
#include "widgets/FocusFrame.h"
#include "widgets/MessageBox.h"
#include "widgets/NumericEntry.h"
#include "widgets/Panel.h"
#include "worksheet/Worksheet.h"

#include "support/AccuracyTables.h"
#include "support/WindowFixture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Pairs a process button's object name with the 1-based tab it sits on. pressProcess opens that
// tab before clicking the button, as a person would, so the button is on the sheet being shown.
struct ProcessButtonPlace {
    const char *name;
    int tab;
};

// Indexed by process number minus one, so process 11 is kProcessButtons[10], "sSpeedButton11" on
// tab 3. The tabs hold 5, 4 and 4 entries, which is the number of tool buttons startState counts
// on each sheet. Names are used exactly as the window has them, including the lower-case first
// entry.
const ProcessButtonPlace kProcessButtons[] = {
    {"sspeedbutton2", 1},  {"sSpeedButton1", 1},  {"sSpeedButton3", 1},  {"sSpeedButton4", 1}, {"sSpeedButton5", 1},
    {"sSpeedButton6", 2},  {"sSpeedButton7", 2},  {"sSpeedButton8", 2},  {"sSpeedButton9", 2}, {"sSpeedButton10", 3},
    {"sSpeedButton11", 3}, {"sSpeedButton12", 3}, {"sSpeedButton13", 3},
};

// What a person does on the page.
class Person {
public:
    // Keeps only a reference to the window, so each test makes the Person after openWindow and
    // uses it only while that window lives.
    explicit Person(TForm1 &window) : w(window) {}

    // number must be 1 to 13, the size of kProcessButtons. The click goes to the centre of tab
    // rectangle place.tab - 1, then to the button. For example, process 5 opens tab index 0 and
    // clicks "sSpeedButton5".
    void pressProcess(int number)
    {
        const ProcessButtonPlace &place = kProcessButtons[number - 1];
        QTabBar *bar = named<QTabWidget>(w, "sPageControl2")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(place.tab - 1).center());
        QTest::mouseClick(named<QToolButton>(w, place.name), Qt::LeftButton);
    }
    // QTest clicks the widget's centre with the left button. Tests that need a free spot on a
    // panel pass their own point instead.
    void click(const char *name) { QTest::mouseClick(named<QWidget>(w, name), Qt::LeftButton); }
    // The alloy group buttons follow the 13 process buttons, so alloy 1 is "sSpeedButton14" and
    // alloy 2 is "sSpeedButton15".
    void pickAlloy(int number)
    {
        QTest::mouseClick(named<QToolButton>(w, QString("sSpeedButton%1").arg(13 + number).toLatin1()), Qt::LeftButton);
    }
    // Process, "Подтвердить", alloy group: the size panel is shown.
    void reachSize(int process, int alloy = 1)
    {
        // The order matters. "sok" is enabled only once a process is down (startState,
        // processRows), and the alloy buttons are reached only after confirming. Leaving out a
        // step leaves the size panel hidden.
        pressProcess(process);
        click("sok");
        pickAlloy(alloy);
    }
    // Types into whatever holds the focus, one character at a time.
    void type(const QString &keys)
    {
        // The focus widget is looked up again for every character, so keys go wherever the focus
        // moves while typing. Each event carries Qt::Key_unknown and the character as its text.
        // The entry therefore has to go by the text, which lets sizeTyping send Russian-layout "б"
        // and "ю" as plain characters.
        for (QChar c : keys) {
            QWidget *target = QApplication::focusWidget();
            QVERIFY(target);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            // sendEvent delivers the event synchronously, so the character has been handled before
            // the next one is sent and before the test reads the entry.
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &release);
        }
    }
    // The click into the entry comes first. As clickIntoEntryDisablesPassage shows, that click
    // empties the entry and closes the passage, so the typed keys replace the previous size
    // instead of appending to it.
    void typeSize(const QString &keys)
    {
        click("srazmer1");
        type(keys);
    }
    // If the typed text leaves "Вычислить" disabled, for example "0", the click does nothing. The
    // worksheet then keeps the size of the last calculation.
    void calculate(const QString &size)
    {
        typeSize(size);
        click("sok2");
    }
    // Sends the key to whatever holds the focus now. Several tests rely on leaving the entry this
    // way to bring back the confirmed size.
    void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    // Press and release are sent separately. passageTakesConfirmedSize shows that the press alone
    // only restores the confirmed size and the frame's focus, and that the release does the
    // passage. The passage test sends the right button to show any button passes.
    void passage(Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget *next = named<QWidget>(w, "sdalee1");
        QTest::mousePress(next, button);
        QTest::mouseRelease(next, button);
    }

    TForm1 &w;
};

// Reads a worksheet field. The names given here are plain ASCII, so fromLatin1 gives the same key
// the page writes.
QString field(TForm1 &w, const char *name) { return w.worksheet().get(QString::fromLatin1(name)); }
bool enabled(TForm1 &w, const char *name) { return named<QWidget>(w, name)->isEnabled(); }
// isVisible is true only when the widget and every ancestor are shown. A panel on a hidden
// sub-step therefore reads as not shown, even if it was never hidden itself.
bool shown(TForm1 &w, const char *name) { return named<QWidget>(w, name)->isVisible(); }
QString labelText(TForm1 &w, const char *name) { return named<QLabel>(w, name)->text(); }
NumericEntry *entry(TForm1 &w, const char *name) { return named<NumericEntry>(w, name); }
// The application-wide focus widget. Comparing it with a named widget checks which frame or entry
// the page has handed the focus to.
QWidget *focused() { return QApplication::focusWidget(); }

} // namespace

// Drives Step 1 through the window, one slot per behaviour. Data slots feed one row at a time.
// init gives every row a fresh store.
class TestStep1Page : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function and before every data row of one.
    void init();

    void startState();
    void processRows_data();
    void processRows();
    void processTexts();
    void subStepsAndHelp();
    void sizeTyping_data();
    void sizeTyping();
    void clickIntoEntryDisablesPassage();
    void lowerLimitKeepsTypedSize();
    void sizeBelowMinValueIsCalculated();
    void leavingRestoresConfirmedSize();
    void clicksOnPageRecalculateInSubStep3();
    void sizeBrackets_data();
    void sizeBrackets();
    void chainThatMatchesNothing();
    void missingFigureIsSaid();
    void passage_data();
    void passage();
    void passageReportsClassThatIsNoNumber();
    void passageTakesConfirmedSize();

private:
    // Reset in init. Some tests change it after openWindow (clicksOnPageRecalculateInSubStep3,
    // chainThatMatchesNothing), and the window's results follow those changes. That shows each
    // calculation reads the store anew.
    MemoryStore m_store;
};

void TestStep1Page::init()
{
    // A new store first, so tables replaced by addTable or cut by dropDegree in an earlier test
    // cannot reach this one; then the reference rows are filled in again.
    m_store = MemoryStore();
    accuracy_tables::fill(m_store);
}

// The page as it opens. Only the process sub-step and "Вычислить" are enabled among the step
// buttons, the process panel is shown, and the focus is on the first sub-step's frame.
void TestStep1Page::startState()
{
    auto w = openWindow(m_store);
    QVERIFY(!enabled(*w, "sok"));
    QVERIFY(enabled(*w, "texprocbut"));
    QVERIFY(!enabled(*w, "tipsplavabut"));
    QVERIFY(!enabled(*w, "razmerbut"));
    QVERIFY(!enabled(*w, "sdalee1"));
    QVERIFY(enabled(*w, "sok2"));
    QVERIFY(shown(*w, "sPanel2"));
    QVERIFY(!shown(*w, "sPanel3"));
    QVERIFY(!shown(*w, "sPanel8"));
    QVERIFY(shown(*w, "LabelHelp"));
    QVERIFY(shown(*w, "labelhelp2"));
    QVERIFY(labelText(*w, "labelhelp2").isEmpty());
    QVERIFY(!shown(*w, "labelhelp3"));
    QCOMPARE(focused(), named<QWidget>(*w, "obodok1_1"));
    QCOMPARE(labelText(*w, "mm"), QString("mm"));
    // The size entry starts with the text "3" before anything is typed.
    // sizeBelowMinValueIsCalculated sees that text come back.
    QCOMPARE(entry(*w, "srazmer1")->plainText(), QString("3"));
    // The size entry's context menu is the window's popupMenu2. clickIntoEntryDisablesPassage
    // checks that this menu is empty.
    QCOMPARE(entry(*w, "srazmer1")->contextMenu(), w->popupMenu2());
    QVERIFY(!w->summary()->isItemShown("texprocbutlab"));

    // Three tabs whose pages are sTabSheet1, sTabSheet2 and sTabSheet4, holding 5 + 4 + 4 = 13
    // process buttons, the length of kProcessButtons.
    auto *tabs = named<QTabWidget>(*w, "sPageControl2");
    QCOMPARE(tabs->count(), 3);
    const char *sheets[] = {"sTabSheet1", "sTabSheet2", "sTabSheet4"};
    const int buttons[] = {5, 4, 4};
    for (int t = 0; t < 3; ++t) {
        QCOMPARE(tabs->tabText(t), QString("Вкладка %1").arg(t + 1));
        QCOMPARE(tabs->widget(t)->objectName(), QString(sheets[t]));
        QCOMPARE(tabs->widget(t)->findChildren<QToolButton *>().size(), buttons[t]);
    }
    QCOMPARE(tabs->currentIndex(), 0);
}

// One row per process. The limit label and the size entry's bounds move together: sizeMax is the
// limit minus one, and sizeLength is the digit count of the limit itself (630 gives 3, 1000000
// gives 7). The limit can therefore be typed but not calculated (sizeTyping "630 under 630").
// massLength is three above the mass limit's digit count in every row (100 gives 6, 1000000 gives
// 10).
void TestStep1Page::processRows_data()
{
    QTest::addColumn<int>("process");
    QTest::addColumn<QString>("t9");
    QTest::addColumn<QString>("t11");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<double>("sizeMax");
    QTest::addColumn<int>("sizeLength");
    QTest::addColumn<QString>("massText");
    QTest::addColumn<double>("massMax");
    QTest::addColumn<int>("massLength");
    QTest::addColumn<QString>("name");

    QTest::newRow("1") << 1 << "1"
                       << "1"
                       << "630 мм" << 629.0 << 3 << "100" << 100.0 << 6 << "Литье под давлением";
    QTest::newRow("2") << 2 << "2"
                       << "2"
                       << "630 мм" << 629.0 << 3 << "100" << 100.0 << 6 << "Литье по выжигаемым моделям";
    QTest::newRow("3") << 3 << "3"
                       << "2"
                       << "630 мм" << 629.0 << 3 << "100" << 100.0 << 6 << "Литье по выплавляемым моделям";
    QTest::newRow("4") << 4 << "4"
                       << "3"
                       << "630 мм" << 629.0 << 3 << "10000" << 10000.0 << 8 << "Литье под низким давлением";
    QTest::newRow("5") << 5 << "5"
                       << "4"
                       << "4000 мм" << 3999.0 << 4 << "100000" << 100000.0 << 9
                       << "Литье в песчано-глинистые формы с влажностью до 2.8%";
    QTest::newRow("6") << 6 << "6"
                       << "4"
                       << "4000 мм" << 3999.0 << 4 << "100000" << 100000.0 << 9 << "Литье по газифицированным моделям";
    QTest::newRow("7") << 7 << "7"
                       << "5"
                       << "10000 мм" << 9999.0 << 5 << "100000" << 100000.0 << 9
                       << "Литье в песчано-глинистые сырые формы с влажностью 2.8% - 3.5%";
    QTest::newRow("8") << 8 << "7"
                       << "5"
                       << "10000 мм" << 9999.0 << 5 << "100000" << 100000.0 << 9 << "Литье по горячей оснастке";
    QTest::newRow("9") << 9 << "7"
                       << "6"
                       << "630 мм" << 629.0 << 3 << "100000" << 100000.0 << 9 << "Литье в вакуумно-пленочные формы";
    QTest::newRow("10") << 10 << "8"
                        << "8"
                        << "10000 мм" << 9999.0 << 5 << "100000" << 100000.0 << 9
                        << "Литье в песчано-глинистые сырые формы с влажностью 3.5% - 4.5%";
    QTest::newRow("11") << 11 << "8"
                        << "6"
                        << "630 мм" << 629.0 << 3 << "100000" << 100000.0 << 9 << "Литье в оболочковые формы";
    QTest::newRow("12") << 12 << "8"
                        << "7"
                        << "10000 мм" << 9999.0 << 5 << "100000" << 100000.0 << 9
                        << "Литье в формы из жидких самотвердеющих смесей";
    // The limit label prints 1000000 as "1,e+6 мм", while the entry's maximum is the plain number
    // 999999.
    QTest::newRow("13") << 13 << "9"
                        << "7"
                        << "1,e+6 мм" << 999999.0 << 7 << "1000000" << 1000000.0 << 10
                        << "Литье в песчано-глинистые сырые формы с влажностью более 4.5%";
}

void TestStep1Page::processRows()
{
    QFETCH(int, process);
    auto w = openWindow(m_store);
    Person person(*w);
    // Twice: the second press of the button that is down changes nothing.
    for (int press = 0; press < 2; ++press) {
        person.pressProcess(process);
        QVERIFY(named<QToolButton>(*w, kProcessButtons[process - 1].name)->isChecked());
        QVERIFY(enabled(*w, "sok"));
        QTEST(field(*w, "T9TexProcID"), "t9");
        QTEST(field(*w, "t11texprocid"), "t11");
        QTEST(labelText(*w, "mm"), "limit");
        QTEST(entry(*w, "srazmer1")->maxValue(), "sizeMax");
        QTEST(entry(*w, "srazmer1")->maxLength(), "sizeLength");
        // The summary item reads "Тип" and the process number, and its tooltip carries the
        // process's full name.
        QCOMPARE(field(*w, "texprocbutlab"), QString("Тип %1").arg(process));
        QVERIFY(w->summary()->isItemShown("texprocbutlab"));
        QTEST(w->summary()->item("texprocbutlab")->toolTip(), "name");
        // The lower mass bound is 0,01 for every process; only the upper bound and length change
        // with the row.
        QCOMPARE(labelText(*w, "labelmassa1"), QString("0,01"));
        QTEST(labelText(*w, "labelmassa"), "massText");
        QCOMPARE(entry(*w, "massaedit4_1")->minValue(), 0.01);
        QTEST(entry(*w, "massaedit4_1")->maxValue(), "massMax");
        QTEST(entry(*w, "massaedit4_1")->maxLength(), "massLength");
        // Picking changes neither the sub-step nor the focus.
        QVERIFY(shown(*w, "sPanel2"));
        QCOMPARE(focused(), named<QWidget>(*w, "obodok1_1"));
        QVERIFY(!enabled(*w, "tipsplavabut"));
    }
}

void TestStep1Page::processTexts()
{
    auto w = openWindow(m_store);
    Person person(*w);
    // The button captions hold a line break that the help heading may not have; compare process
    // 2's heading checked in subStepsAndHelp.
    QCOMPARE(named<QToolButton>(*w, "sSpeedButton5")->text(),
             QString("Литье в песчано-глинистые\nформы с влажностью до 2.8%"));
    QCOMPARE(named<QToolButton>(*w, "sSpeedButton13")->text(),
             QString("Литье в песчано-глинистые сырые\nформы с влажностью более 4.5%"));

    // Once a process is chosen, LabelHelp gives way to the heading and text of that process.
    person.pressProcess(1);
    QVERIFY(!shown(*w, "LabelHelp"));
    QVERIFY(shown(*w, "labelhelp2"));
    QVERIFY(shown(*w, "labelhelp3"));
    QCOMPARE(labelText(*w, "labelhelp2"), QString("Литье под давлением"));
    QCOMPARE(labelText(*w, "labelhelp3"),
             QString("Технологический процесс\nпереработки пластмасс,\nцветных металлов и других\nматериалов путем "
                     "впрыска\nих расплава под давлением\nв пресс-форму с последующим\nохлаждением."));

    person.pressProcess(8);
    // Process buttons are exclusive. Pressing process 8 releases process 1's button, and the help
    // and the summary tooltip follow the new process.
    QVERIFY(!named<QToolButton>(*w, "sspeedbutton2")->isChecked());
    QCOMPARE(labelText(*w, "labelhelp2"), QString("Литье по горячей оснастке"));
    QCOMPARE(w->summary()->item("texprocbutlab")->toolTip(), QString("Литье по горячей оснастке"));
    QCOMPARE(labelText(*w, "labelhelp3"), QString("Литье в формы\nотверждаемые в контакте\nс горячей оснасткой"));

    const QString sandHeading = "Литье в песчано-глинистые\nформы";
    const QString sandText = "Эта технология используется\nпри необходимости получения\nдовольно крупных отливок,\n"
                             "как из цветных металлов,\nтак и из черных";
    // These four sand processes share one heading and one text. The loop checks each, so a single
    // process with its own text would fail.
    for (int process : {5, 7, 10, 13}) {
        person.pressProcess(process);
        QCOMPARE(labelText(*w, "labelhelp2"), sandHeading);
        QCOMPARE(labelText(*w, "labelhelp3"), sandText);
    }
}

// Walks the three sub-steps forward and back. Each confirmed sub-step sets its progress bar to 1
// and moves the focus to the next frame, and going back closes every later sub-step and the
// passage.
void TestStep1Page::subStepsAndHelp()
{
    auto w = openWindow(m_store);
    Person person(*w);
    person.pressProcess(2);
    person.click("sok");
    QCOMPARE(named<QProgressBar>(*w, "step1_1")->value(), 1);
    QCOMPARE(focused(), named<QWidget>(*w, "obodok1_2"));
    QVERIFY(named<FocusFrame>(*w, "obodok1_2")->isDefaultFrame());
    QVERIFY(!enabled(*w, "obodok1_1"));
    QVERIFY(shown(*w, "sPanel3") && !shown(*w, "sPanel2"));
    QVERIFY(enabled(*w, "tipsplavabut"));
    QVERIFY(!enabled(*w, "razmerbut"));
    QVERIFY(shown(*w, "LabelHelp") && !shown(*w, "labelhelp2") && !shown(*w, "labelhelp3"));

    person.pickAlloy(2);
    QCOMPARE(named<QProgressBar>(*w, "step1_2")->value(), 1);
    // The alloy group is stored as a column name. "tochn_tip2" is one of the alloy columns tests
    // give oneKRTO, so the group chooses which column the class is read from.
    QCOMPARE(field(*w, "tipsplava"), QString("tochn_tip2"));
    QCOMPARE(field(*w, "tipbutlab"), QString("Тип 2"));
    QVERIFY(w->summary()->isItemShown("tipbutlab"));
    QCOMPARE(w->summary()->item("tipbutlab")->toolTip(),
             QString("Нетермообрабатываемые черные и цветные тугоплавкие сплавы и термообрабатываемые цветные легкие "
                     "сплавы"));
    QVERIFY(shown(*w, "sPanel8") && !shown(*w, "sPanel3"));
    QCOMPARE(focused(), named<QWidget>(*w, "obodok1_3"));
    QVERIFY(enabled(*w, "razmerbut"));

    // A calculation is what opens the passage; reaching the size panel alone does not.
    person.calculate("500");
    QVERIFY(enabled(*w, "sdalee1"));

    // Back to the process: its help again, later sub-steps and the passage closed.
    person.click("texprocbut");
    QVERIFY(shown(*w, "sPanel2"));
    QCOMPARE(focused(), named<QWidget>(*w, "obodok1_1"));
    QVERIFY(!shown(*w, "LabelHelp") && shown(*w, "labelhelp2") && shown(*w, "labelhelp3"));
    QCOMPARE(labelText(*w, "labelhelp2"), QString("Литье по выжигаемым\nмоделям"));
    QVERIFY(!enabled(*w, "tipsplavabut") && !enabled(*w, "razmerbut") && !enabled(*w, "sdalee1"));

    // Confirming again with an alloy chosen opens both sub-steps but shows the alloy panel.
    person.click("sok");
    // The alloy is still chosen, so confirming the process opens the size sub-step too. The page
    // still shows the alloy panel, and the passage needs a new calculation.
    QVERIFY(enabled(*w, "tipsplavabut") && enabled(*w, "razmerbut"));
    QVERIFY(shown(*w, "sPanel3"));
    person.click("razmerbut");
    QVERIFY(shown(*w, "sPanel8"));
    QVERIFY(shown(*w, "LabelHelp"));
    QVERIFY(!enabled(*w, "sdalee1"));

    // Back to the alloy group closes the passage after a calculation.
    person.calculate("500");
    QVERIFY(enabled(*w, "sdalee1"));
    // Going back to the alloy group closes the passage but keeps the group chosen in the
    // worksheet.
    person.click("tipsplavabut");
    QVERIFY(shown(*w, "sPanel3"));
    QVERIFY(!enabled(*w, "sdalee1"));
    QCOMPARE(field(*w, "tipsplava"), QString("tochn_tip2"));
}

// Each row gives the keys typed, the text the entry then holds, and whether "Вычислить" is
// enabled. Separators and letters are dropped as typed. A fourth digit is refused under the limit
// of 630. "0" and a leading zero leave the button disabled, while "1" is accepted even though it
// is below the entry's minimum.
void TestStep1Page::sizeTyping_data()
{
    QTest::addColumn<int>("process");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("calculate");

    QTest::newRow("0") << 1 << "0"
                       << "0" << false;
    QTest::newRow("leading zero") << 1 << "05"
                                  << "05" << false;
    QTest::newRow("5") << 1 << "5"
                       << "5" << true;
    QTest::newRow("629 under 630") << 1 << "629"
                                   << "629" << true;
    QTest::newRow("630 under 630") << 1 << "630"
                                   << "630" << false;
    QTest::newRow("no fourth digit under 630") << 1 << "6291"
                                               << "629" << true;
    QTest::newRow("1 passes below MinValue") << 1 << "1"
                                             << "1" << true;
    QTest::newRow("separators dropped") << 5 << "1.2,3 4"
                                        << "1234" << true;
    QTest::newRow("comma and stop keys of the Russian layout") << 5 << "1б2ю3"
                                                               << "123" << true;
    QTest::newRow("letters refused") << 5 << "x"
                                     << "" << false;
    QTest::newRow("3999 under 4000") << 5 << "3999"
                                     << "3999" << true;
    QTest::newRow("seven digits under 1,e+6") << 13 << "99999999"
                                              << "9999999" << false;
    QTest::newRow("999999 under 1,e+6") << 13 << "999999"
                                        << "999999" << true;
}

// The focus has to stay in the entry after typing. Otherwise keys would have gone elsewhere and
// the text check would mean nothing.
void TestStep1Page::sizeTyping()
{
    QFETCH(int, process);
    QFETCH(QString, keys);
    auto w = openWindow(m_store);
    Person person(*w);
    person.reachSize(process);
    person.typeSize(keys);
    QCOMPARE(focused(), entry(*w, "srazmer1"));
    QTEST(entry(*w, "srazmer1")->plainText(), "text");
    QTEST(enabled(*w, "sok2"), "calculate");
}

// A click into the entry clears it, closes the passage and disables "Вычислить" until a size is
// typed again.
void TestStep1Page::clickIntoEntryDisablesPassage()
{
    auto w = openWindow(m_store);
    Person person(*w);
    person.reachSize(1);
    person.calculate("500");
    QVERIFY(enabled(*w, "sdalee1"));
    person.click("srazmer1");
    QCOMPARE(entry(*w, "srazmer1")->plainText(), QString());
    QVERIFY(!enabled(*w, "sok2"));
    QVERIFY(!enabled(*w, "sdalee1"));
    // Right-clicking opens no menu: the entry's menu is the empty one.
    QVERIFY(entry(*w, "srazmer1")->contextMenu()->isEmpty());
}

// A process with a smaller limit keeps the size typed, never replacing it with one the user did not
// type; "Вычислить" then refuses it and says the limit.
void TestStep1Page::lowerLimitKeepsTypedSize()
{
    // Process 5 takes 3000. Process 1's limit is 630, yet the entry's text stays "3000" with
    // maxLength 3. Its value() reads 629, the new maximum, while its text still shows 3000.
    auto w = openWindow(m_store);
    Person person(*w);
    person.reachSize(5);
    person.calculate("3000");
    QCOMPARE(field(*w, "srazmer"), QString("3000"));
    person.click("texprocbut");
    QCOMPARE(entry(*w, "srazmer1")->plainText(), QString("3000"));
    person.pressProcess(1);
    QCOMPARE(entry(*w, "srazmer1")->plainText(), QString("3000"));
    QCOMPARE(entry(*w, "srazmer1")->maxLength(), 3);
    QCOMPARE(entry(*w, "srazmer1")->value(), 629.0);
    // Confirming and picking alloy 1 ("sSpeedButton14") brings the size panel back without typing,
    // so "Вычислить" works on the kept text.
    person.click("sok");
    person.click("sSpeedButton14");
    // The record is cleared so that shownCount counts only the message of this calculation.
    MessageBox::resetRecord();
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    person.click("sok2");
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::last().text, QString("Наибольший габаритный размер 3000 мм вне допустимого для процесса 1: "
                                              "от 1 до 629 мм (менее 630 мм)"));
    QVERIFY(!enabled(*w, "sdalee1"));
    QCOMPARE(entry(*w, "srazmer1")->plainText(), QString("3000"));
    // The confirmed size changes only through a calculation.
    QCOMPARE(field(*w, "srazmer"), QString("3000"));
}

// "2" is below the entry's minimum but is calculated. The worksheet, the summary label and the
// class looked up for process 1, bracket 1, alloy 1 all take it.
void TestStep1Page::sizeBelowMinValueIsCalculated()
{
    auto w = openWindow(m_store);
    Person person(*w);
    person.reachSize(1);
    person.typeSize("2");
    QVERIFY(enabled(*w, "sok2"));
    person.click("sok2");
    QCOMPARE(field(*w, "srazmer"), QString("2"));
    QCOMPARE(field(*w, "klasstochn"), accuracy_tables::classFor(1, 1, 1));
    QCOMPARE(named<QLabel>(*w, "srazmer")->text(), QString("2"));
    QVERIFY(w->summary()->isItemShown("srazmer"));
    // Tab goes to "Вычислить" first, which keeps the entry's text; the next Tab leaves the entry.
    person.tab();
    QCOMPARE(focused(), named<QWidget>(*w, "sok2"));
    QCOMPARE(entry(*w, "srazmer1")->plainText(), QString("2"));
    person.tab();
    QVERIFY(focused() != entry(*w, "srazmer1"));
    QCOMPARE(entry(*w, "srazmer1")->plainText(), QString("3"));
    QCOMPARE(field(*w, "srazmer"), QString("2"));
}

// Three ways of leaving an unconfirmed size each bring back the last calculated "500" and
// re-enable "Вычислить": Tab, the sub-step button, and "Выход" answered No.
void TestStep1Page::leavingRestoresConfirmedSize()
{
    auto w = openWindow(m_store);
    Person person(*w);
    person.reachSize(5);
    person.calculate("500");

    person.typeSize("0");
    QVERIFY(!enabled(*w, "sok2"));
    person.tab();
    QCOMPARE(entry(*w, "srazmer1")->plainText(), QString("500"));
    QVERIFY(enabled(*w, "sok2"));

    person.typeSize("50");
    person.click("razmerbut");
    QCOMPARE(focused(), named<QWidget>(*w, "obodok1_3"));
    QCOMPARE(entry(*w, "srazmer1")->plainText(), QString("500"));
    QCOMPARE(field(*w, "srazmer"), QString("500"));

    // "Выход" answered No brings back the last confirmed size and "Вычислить".
    person.typeSize("0");
    QVERIFY(!enabled(*w, "sok2"));
    MessageBox::setNextAnswer(MessageBox::Answer::No);
    // Press and release are sent separately because the exit question comes on the release.
    QWidget *exit = named<QWidget>(*w, "sexit");
    QTest::mousePress(exit, Qt::LeftButton);
    QTest::mouseRelease(exit, Qt::LeftButton);
    QCOMPARE(MessageBox::last().caption, QString("Выход из программы"));
    QVERIFY(w->isVisible());
    QCOMPARE(entry(*w, "srazmer1")->plainText(), QString("500"));
    QVERIFY(enabled(*w, "sok2"));
    QCOMPARE(focused(), named<QWidget>(*w, "obodok1_3"));
}

// Clicks on free areas of the page in sub-step 3 recalculate with the confirmed size and drop
// whatever was typed. Clicks in the other sub-steps, or with another button, do neither.
void TestStep1Page::clicksOnPageRecalculateInSubStep3()
{
    auto w = openWindow(m_store);
    Person person(*w);
    person.reachSize(5);
    person.calculate("500");
    // The class filled from accuracy_tables for process 5, alloy 1, size 500; it is the figure the
    // loop below replaces.
    QCOMPARE(field(*w, "klasstochn"), QString("531"));

    struct Click {
        const char *target;
        QPoint at;
    };
    // The help panel, the free area of the size panel, the free area of the page.
    const Click clicks[] = {{"sPanel1", {5, 5}}, {"sPanel8", {300, 500}}, {"shag1", {600, 720}}};
    for (const Click &c : clicks) {
        // A new class for the confirmed size's bracket shows that the calculation ran again.
        m_store.addTable("oneKRTO", {"max", "id", "tochn_tip1", "tochn_tip2", "tochn_tip3", "tochn_tip4"},
                         {{630LL, 5LL, QString(c.target), "x", "x", "x"}});
        // The typed "100" closes the passage. The click must recalculate with "500", not 100, and
        // open the passage again.
        person.typeSize("100");
        QVERIFY(!enabled(*w, "sdalee1"));
        QTest::mouseClick(named<QWidget>(*w, c.target), Qt::LeftButton, {}, c.at);
        QCOMPARE(focused(), named<QWidget>(*w, "obodok1_3"));
        QCOMPARE(entry(*w, "srazmer1")->plainText(), QString("500"));
        QCOMPARE(field(*w, "srazmer"), QString("500"));
        QCOMPARE(field(*w, "klasstochn"), QString(c.target));
        QVERIFY(enabled(*w, "sdalee1"));
    }

    // In sub-steps 1 and 2 a click only gives the focus back to the current frame.
    person.click("tipsplavabut");
    // openCount counts the store's openings. An unchanged count after these clicks shows no lookup
    // ran.
    const int opened = m_store.openCount();
    QTest::mouseClick(named<QWidget>(*w, "sPanel1"), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(focused(), named<QWidget>(*w, "obodok1_2"));
    person.click("texprocbut");
    QTest::mouseClick(named<QWidget>(*w, "shag1"), Qt::LeftButton, {}, QPoint(600, 720));
    QCOMPARE(focused(), named<QWidget>(*w, "obodok1_1"));
    QCOMPARE(m_store.openCount(), opened);

    // A click is the left button's: another button released on a panel neither moves the focus
    // nor calculates.
    person.click("sok");
    person.pickAlloy(1);
    person.typeSize("100");
    const int before = m_store.openCount();
    // Two buttons on two panels. After each click the focus must still be in the entry, and the
    // typed "100" must survive.
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        for (const char *panel : {"sPanel1", "sPanel8"}) {
            QTest::mouseClick(named<QWidget>(*w, panel), button, {}, QPoint(5, 5));
            QCOMPARE(focused(), entry(*w, "srazmer1"));
        }
    }
    QCOMPARE(entry(*w, "srazmer1")->plainText(), QString("100"));
    QCOMPARE(m_store.openCount(), before);
    QVERIFY(!enabled(*w, "sdalee1"));
}

// A size belongs to the first bracket whose bound is not below it. A bound such as 100 is still in
// bracket 1, and 101 starts bracket 2.
void TestStep1Page::sizeBrackets_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("bracket"); // index into accuracy_tables::brackets(), 1-based

    const struct {
        const char *size;
        int bracket;
    } rows[] = {{"1", 1},    {"99", 1},   {"100", 1},  {"101", 2},   {"249", 2},   {"250", 2},   {"251", 3},
                {"629", 3},  {"630", 3},  {"631", 4},  {"1599", 4},  {"1600", 4},  {"1601", 5},  {"3999", 5},
                {"4000", 5}, {"4001", 6}, {"9999", 6}, {"10000", 6}, {"10001", 7}, {"999999", 7}};
    for (const auto &row : rows)
        QTest::newRow(row.size) << QString(row.size) << row.bracket;
}

// One process throughout, so the row's bracket alone decides the lookups.
void TestStep1Page::sizeBrackets()
{
    QFETCH(QString, size);
    QFETCH(int, bracket);
    auto w = openWindow(m_store);
    Person person(*w);
    person.reachSize(13); // T9TexProcID 9, t11texprocid 7
    person.calculate(size);

    QCOMPARE(field(*w, "srazmer"), size);
    QCOMPARE(named<QProgressBar>(*w, "step1_3")->value(), 1);
    // In accuracy_tables the bracket also sets the degree, the row (bracket + 20) and the minimal
    // allowance ("2," and the bracket). For example, size 251 is bracket 3 and gives "3", "23" and
    // "2,3".
    QCOMPARE(field(*w, "klasstochn"), accuracy_tables::classFor(9, bracket, 1));
    QCOMPARE(field(*w, "stepentochn"), QString::number(bracket));
    QCOMPARE(field(*w, "ryad"), QString::number(bracket + 20));
    QCOMPARE(field(*w, "MinLitPrip"), QString("2,%1").arg(bracket));
    QVERIFY(enabled(*w, "sdalee1"));

    // The Step 2 entries are bounded by the size.
    for (const char *name : {"tolshina3_1", "dlina3_1"}) {
        QCOMPARE(entry(*w, name)->maxLength(), int(size.size()));
        QCOMPARE(entry(*w, name)->maxValue(), size.toDouble());
    }
    QCOMPARE(labelText(*w, "LabelTol"), size);
    QCOMPARE(labelText(*w, "LabelDlin"), size);
    QCOMPARE(MessageBox::shownCount(), 0);
}

// Each lookup along the chain that finds nothing says which table missed, writes "-" for what
// depends on it, and never keeps the figure of an earlier size.
void TestStep1Page::chainThatMatchesNothing()
{
    // No allowance row for degree 3 (sizes 251 .. 630 under process 1).
    accuracy_tables::dropDegree(m_store, 3);
    auto w = openWindow(m_store);
    Person person(*w);
    person.reachSize(1);

    // The row is missing: the engineer is told which one, the row and the minimal allowance read
    // "-", and the passage stays closed.
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    person.calculate("500");
    // The degree is still found, so it is written. Only the row and allowance read from the
    // dropped degree become "-".
    QCOMPARE(field(*w, "stepentochn"), QString("3"));
    QCOMPARE(field(*w, "ryad"), QString("-"));
    QCOMPARE(field(*w, "MinLitPrip"), QString("-"));
    QVERIFY(!enabled(*w, "sdalee1"));
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::last().kind, QString("error"));
    QVERIFY2(MessageBox::last().text.contains(standard::tableTitle(standard::table::eightRPNOO)),
             qPrintable(MessageBox::last().text));
    QCOMPARE(field(*w, "srazmer"), QString("500"));

    // A size with a row, then the one without: the row of the earlier size is not taken for it.
    person.calculate("50");
    // Size 50 is bracket 1 under process 1, so its row is found ("21") and the passage opens
    // again.
    QCOMPARE(field(*w, "ryad"), QString("21"));
    QVERIFY(enabled(*w, "sdalee1"));
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    person.calculate("500");
    QCOMPARE(field(*w, "klasstochn"), accuracy_tables::classFor(1, 3, 1));
    QCOMPARE(field(*w, "ryad"), QString("-"));
    QCOMPARE(field(*w, "MinLitPrip"), QString("-"));
    QVERIFY(!enabled(*w, "sdalee1"));
    QCOMPARE(MessageBox::shownCount(), 2);

    // Nor is the class of before kept when the class lookup matches nothing.
    m_store.addTable("oneKRTO", {"max", "id", "tochn_tip1", "tochn_tip2", "tochn_tip3", "tochn_tip4"});
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    person.calculate("50");
    QCOMPARE(field(*w, "klasstochn"), QString("-"));
    QCOMPARE(field(*w, "stepentochn"), QString("-"));
    QVERIFY(!enabled(*w, "sdalee1"));
    QCOMPARE(MessageBox::shownCount(), 3);
    QVERIFY2(MessageBox::last().text.contains(standard::tableTitle(standard::table::oneKRTO)),
             qPrintable(MessageBox::last().text));
}

// A twoSTPO row exists for bound 630 and id 1 but holds null in every alloy column, so a lookup
// with no figure is reported like a lookup with no row.
void TestStep1Page::missingFigureIsSaid()
{
    // The reference data has the record but no figure in it: the engineer is told which one,
    // and the passage stays closed.
    m_store.addTable("twoSTPO", {"max", "id", "tochn_tip1", "tochn_tip2", "tochn_tip3", "tochn_tip4"},
                     {{qlonglong(630), qlonglong(1), QVariant(), QVariant(), QVariant(), QVariant()}});
    auto w = openWindow(m_store);
    Person person(*w);
    person.reachSize(1);
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    person.calculate("500");
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::last().kind, QString("error"));
    // Named as the standard prints the cell, not by the reference table's names.
    const QString said = MessageBox::last().text;
    QVERIFY2(said.contains(standard::tableTitle(standard::table::twoSTPO)) && !said.contains("twoSTPO")
                 && !said.contains("tochn_tip1"),
             qPrintable(said));
    // The class comes from another table and is still written; only the degree read from the empty
    // cell is "-".
    QCOMPARE(field(*w, "klasstochn"), accuracy_tables::classFor(1, 3, 1));
    QCOMPARE(field(*w, "stepentochn"), QString("-"));
    QVERIFY(!enabled(*w, "sdalee1"));
}

// The class arrives in several types (integer, text, double). The range label reads the entry's
// minimum and "до" followed by the size, and maxLength is the size's digit count. Class 17 has no
// entry, so the label keeps its start text and the minimum stays 1.
void TestStep1Page::passage_data()
{
    QTest::addColumn<QVariant>("klass");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("range"); // a class without an entry keeps the start text
    QTest::addColumn<double>("minValue");
    QTest::addColumn<int>("maxLength");

    QTest::newRow("class 12, size 500") << QVariant(12LL) << "500"
                                        << "6 до 500" << 6.0 << 3;
    QTest::newRow("class 33, size 500") << QVariant(33LL) << "500"
                                        << "1 до 500" << 1.0 << 3;
    QTest::newRow("class 133 as text") << QVariant("133") << "500"
                                       << "10 до 500" << 10.0 << 3;
    QTest::newRow("class 16, size 3000") << QVariant(16.0) << "3000"
                                         << "25 до 3000" << 25.0 << 4;
    QTest::newRow("class 1, size 5") << QVariant(1LL) << "5"
                                     << "1 до 5" << 1.0 << 1;
    QTest::newRow("class 17 has no entry") << QVariant(17LL) << "500"
                                           << "100000000" << 1.0 << 3;
}

void TestStep1Page::passage()
{
    QFETCH(QVariant, klass);
    QFETCH(QString, size);
    QFETCH(QString, range);
    // One row per bracket, all for id 5 (process 5) with the class in the alloy 1 column, so the
    // class is the same whatever size the row tests.
    QList<QVariantList> classes;
    for (qlonglong bound : accuracy_tables::brackets())
        classes << QVariantList{bound, 5LL, klass, "x", "x", "x"};
    m_store.addTable("oneKRTO", {"max", "id", "tochn_tip1", "tochn_tip2", "tochn_tip3", "tochn_tip4"}, classes);
    auto w = openWindow(m_store);
    Person person(*w);
    person.reachSize(5);
    person.calculate(size);
    QVERIFY(enabled(*w, "sdalee1"));

    // Any mouse button passes.
    person.passage(Qt::RightButton);
    QCOMPARE(w->pageControl()->currentStep(), 2);
    // The passage opens step 2 alone and closes every other step.
    for (int step = 1; step <= 4; ++step)
        QCOMPARE(w->pageControl()->isStepEnabled(step), step == 2);
    QCOMPARE(labelText(*w, "RazmerMinMax"), range);
    // All four nominal size entries get the same minimum and length, and the calculated size as
    // their maximum.
    for (int k = 1; k <= 4; ++k) {
        NumericEntry *nominal = entry(*w, QString("nomrazedit4_%1").arg(k).toLatin1());
        QTEST(nominal->minValue(), "minValue");
        QCOMPARE(nominal->maxValue(), size.toDouble());
        QTEST(nominal->maxLength(), "maxLength");
    }
    QCOMPARE(MessageBox::shownCount(), 0);
    // The passage leaves Step 1 as it was.
    QCOMPARE(field(*w, "srazmer"), size);
    QVERIFY(enabled(*w, "sdalee1"));
}

// A class that is not a number is accepted by the calculation and opens the passage. The passage
// still goes to step 2, reports an error, and leaves the nominal entries' bounds as they were.
void TestStep1Page::passageReportsClassThatIsNoNumber()
{
    QList<QVariantList> classes;
    for (qlonglong bound : accuracy_tables::brackets())
        classes << QVariantList{bound, 1LL, "x", "x", "x", "x"};
    m_store.addTable("oneKRTO", {"max", "id", "tochn_tip1", "tochn_tip2", "tochn_tip3", "tochn_tip4"}, classes);
    auto w = openWindow(m_store);
    Person person(*w);
    person.reachSize(1);
    person.calculate("500");
    QCOMPARE(field(*w, "klasstochn"), QString("x"));
    QVERIFY(enabled(*w, "sdalee1"));
    NumericEntry *nominal = entry(*w, "nomrazedit4_1");
    const double maxBefore = nominal->maxValue();
    const int lengthBefore = nominal->maxLength();

    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    person.passage();
    QCOMPARE(w->pageControl()->currentStep(), 2);
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::last().kind, QString("error"));
    QVERIFY(!MessageBox::last().text.isEmpty());
    QCOMPARE(nominal->maxValue(), maxBefore);
    QCOMPARE(nominal->maxLength(), lengthBefore);
}

void TestStep1Page::passageTakesConfirmedSize()
{
    m_store.addTable("oneKRTO", {"max", "id", "tochn_tip1", "tochn_tip2", "tochn_tip3", "tochn_tip4"},
                     {{630LL, 5LL, 12LL, "x", "x", "x"}});
    auto w = openWindow(m_store);
    Person person(*w);
    person.reachSize(5);
    person.calculate("500");
    // Into the entry by the keyboard: no click, so the passage stays open while "50" is typed.
    named<QWidget>(*w, "obodok1_3")->setFocus();
    entry(*w, "srazmer1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(entry(*w, "srazmer1"), Qt::Key_End);
    person.type("0");
    QCOMPARE(entry(*w, "srazmer1")->plainText(), QString("5000"));
    QVERIFY(enabled(*w, "sdalee1"));

    // The press alone brings back "500" and the frame's focus. The release that follows passes
    // with that size, which gives class 12's range "6 до 500" and a maximum of 500.
    QTest::mousePress(named<QWidget>(*w, "sdalee1"), Qt::LeftButton);
    QCOMPARE(focused(), named<QWidget>(*w, "obodok1_3"));
    QCOMPARE(entry(*w, "srazmer1")->plainText(), QString("500"));
    QTest::mouseRelease(named<QWidget>(*w, "sdalee1"), Qt::LeftButton);
    QCOMPARE(labelText(*w, "RazmerMinMax"), QString("6 до 500"));
    QCOMPARE(entry(*w, "nomrazedit4_1")->maxValue(), 500.0);
}

// Makes the application object, runs every slot of TestStep1Page with its data rows, and gives the
// result as the exit code.
QTEST_MAIN(TestStep1Page)
#include "tst_step1page.moc"
