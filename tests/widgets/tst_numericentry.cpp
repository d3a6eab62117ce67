// SPDX-License-Identifier: GPL-3.0-or-later
// The numeric entry driven as a person would: typing, clicking, leaving it with Tab or a click
// elsewhere, in a shown and active window.
#include "widgets/NumericEntry.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kWholeFormat = QStringLiteral("### ### ##0;-### ### ##0.00;0");
const QString kMassFormat = QStringLiteral("### ### ##0.00;-### ### ##0.00;0");

// An entry and a second control to move the focus to.
struct Window {
    std::unique_ptr<QWidget> top = std::make_unique<QWidget>();
    // The entry and the other control are created without a parent; adding them to the layout puts
    // them under top, so the unique_ptr deletes all three when the Window goes out of scope.
    NumericEntry *entry = new NumericEntry;
    QLineEdit *other = new QLineEdit;

    // The constructor shows and activates the window, then puts the focus on other, so each test
    // starts with the entry unfocused and a later focusEntry is a real focus-in.
    Window()
    {
        auto *layout = new QVBoxLayout(top.get());
        layout->addWidget(entry);
        layout->addWidget(other);
        top->show();
        top->activateWindow();
        QApplication::setActiveWindow(top.get());
        // If activation does not happen, the test only warns here; the focus waits that follow are
        // what fail then.
        if (!QTest::qWaitForWindowActive(top.get()))
            qWarning("window did not become active");
        other->setFocus();
    }

    // The overall-size entry as the step configures it, for a process limit of 630 mm.
    void sizeEntry(double max = 629, int maxLength = 3)
    {
        // The entry starts at 3, its minimum; the maximum and length vary by test, as 1000000 with
        // seven digits where texts of up to seven digits must stay as the test gave them.
        entry->setDisplayFormat(kWholeFormat);
        entry->setMinValue(3);
        entry->setValue(3);
        entry->setMaxValue(max);
        entry->setMaxLength(maxLength);
    }

    // The mass entry: two decimals and the limits 0,01..100; the length of 6 leaves room for
    // "100,00".
    void massEntry()
    {
        entry->setDecimalPlaces(2);
        entry->setDisplayFormat(kMassFormat);
        entry->setMaxValue(100);
        entry->setMinValue(0.01);
        entry->setMaxLength(6);
    }

    // QTRY_VERIFY processes events and polls until the entry holds the focus or the timeout fails
    // the test.
    void focusEntry()
    {
        entry->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(entry->hasFocus());
    }

    // Leaving by Tab is a real keyboard focus change, so whatever the entry does on leaving (the
    // exited signal, the limits) runs before other is seen to hold the focus.
    void leaveEntry()
    {
        QTest::keyClick(entry, Qt::Key_Tab);
        QTRY_VERIFY(other->hasFocus());
    }
};

// Types a text key by key; letters outside Latin-1 (the Cyrillic ones) carry their text only.
void type(QWidget *w, const QString &keys)
{
    // ASCII characters go through keyClick with their Latin-1 key; any other character is sent as
    // Key_unknown with the character as the event text, so the entry can tell it only by its text.
    for (QChar c : keys) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

// QTest runs each slot that has a _data partner once per row of that table, and QFETCH reads the
// row's columns.
class TestNumericEntry : public QObject {
    Q_OBJECT
private slots:
    void programTextKeptWithinLimits_data();
    void programTextKeptWithinLimits();
    void limitChangeBringsValueWithin_data();
    void limitChangeBringsValueWithin();
    void typedNumberLostOnLimitChange();
    void leavingKeepsLimitsThenExits_data();
    void leavingKeepsLimitsThenExits();
    void confirmedTextRestoredOnExit();
    void anotherWindowMeanwhile_data();
    void anotherWindowMeanwhile();
    void typedCharacters_data();
    void typedCharacters();
    void keyFilterSeesCharacterFirst_data();
    void keyFilterSeesCharacterFirst();
    void displayFormat_data();
    void displayFormat();
    void plainWhileFocusedFormattedOtherwise();
    void clickClearsThroughHandler();
    void rightClickMenu();
    void tabTakesFocus();
    void textAboveALoweredLimitKept();
    void enterOnADisabledOwnButtonIsRefused();
};

// Columns: whether the mass entry is used, whether it has the focus, the text the program sets,
// the plain text and value expected, and how many changed signals follow.
void TestNumericEntry::programTextKeptWithinLimits_data()
{
    QTest::addColumn<bool>("mass");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("changes");

    // The size entry starts at 3 (limits 3..629), the mass entry at 0,01 (0,01..100).
    QTest::newRow("below min") << false << false << "2"
                               << "3" << 3.0 << 0;
    // "3000" is cut to 629; the value moves from 3 to 629, which is one change, while a result
    // equal to the starting value, as for "2" raised to 3, is none.
    QTest::newRow("above max") << false << false << "3000"
                               << "629" << 629.0 << 1;
    // An empty text reads as 0, is raised to the minimum 3 and so equals the start: no change.
    QTest::newRow("empty reads 0") << false << false << ""
                                   << "3" << 3.0 << 0;
    QTest::newRow("within") << false << false << "45"
                            << "45" << 45.0 << 1;
    // Blanks, as the display format puts between groups, are dropped: "1 2" reads 12.
    QTest::newRow("group blanks dropped") << false << false << "1 2"
                                          << "12" << 12.0 << 1;
    QTest::newRow("not a number") << false << false << "-"
                                  << "3" << 3.0 << 0;
    QTest::newRow("focused") << false << true << "3000"
                             << "629" << 629.0 << 1;
    // The mass entry takes a full stop as its decimal separator and keeps a comma; "12,50" drops
    // its trailing zero, and "1,234" keeps two decimals, 1,23.
    QTest::newRow("full stop") << true << false << "12.5"
                               << "12,5" << 12.5 << 1;
    QTest::newRow("trailing zero") << true << false << "12,50"
                                   << "12,5" << 12.5 << 1;
    QTest::newRow("too many decimals") << true << false << "1,234"
                                       << "1,23" << 1.23 << 1;
    // 0 is below the minimum 0,01 and is raised to it, which is the starting value, so no change
    // is counted.
    QTest::newRow("zero") << true << false << "0"
                          << "0,01" << 0.01 << 0;
    QTest::newRow("mass above max") << true << true << "150"
                                    << "100" << 100.0 << 1;
}

void TestNumericEntry::programTextKeptWithinLimits()
{
    QFETCH(bool, mass);
    QFETCH(bool, focused);
    QFETCH(QString, input);
    QFETCH(QString, plain);
    QFETCH(double, value);
    QFETCH(int, changes);

    Window w;
    mass ? w.massEntry() : w.sizeEntry(629, 0);
    if (focused)
        w.focusEntry();
    // The spy is made after the setup and the focusing, so it counts only what setPlainText
    // causes.
    QSignalSpy changed(w.entry, &NumericEntry::changed);
    w.entry->setPlainText(input);
    QCOMPARE(w.entry->plainText(), plain);
    QCOMPARE(w.entry->value(), value);
    QCOMPARE(changed.count(), changes);
    // While the entry has the focus it shows the plain text, not the formatted one.
    if (focused)
        QCOMPARE(w.entry->displayText(), plain);
}

// Columns: the starting text, which limit is changed and to what, and the plain text and change
// count after it.
void TestNumericEntry::limitChangeBringsValueWithin_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<double>("to");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("changes");

    QTest::newRow("max below value") << "3000"
                                     << "max" << 629.0 << "629" << 1;
    QTest::newRow("min above value") << "5"
                                     << "min" << 40.0 << "40" << 1;
    // A maximum of 629 still lies above 300, so the text stays and nothing is emitted.
    QTest::newRow("max still above") << "300"
                                     << "max" << 629.0 << "300" << 0;
    // The minimum 2000 lies above the value 300, which is raised to it.
    QTest::newRow("min crossing max wins") << "300"
                                           << "min" << 2000.0 << "2000" << 1;
}

void TestNumericEntry::limitChangeBringsValueWithin()
{
    QFETCH(QString, start);
    QFETCH(QString, limit);
    QFETCH(double, to);
    QFETCH(QString, plain);
    QFETCH(int, changes);

    Window w;
    // Wide limits and seven digits let every starting text stand as given, so only the limit
    // change moves it.
    w.sizeEntry(1000000, 7);
    w.entry->setPlainText(start);
    QSignalSpy changed(w.entry, &NumericEntry::changed);
    limit == QLatin1String("max") ? w.entry->setMaxValue(to) : w.entry->setMinValue(to);
    QCOMPARE(w.entry->plainText(), plain);
    QCOMPARE(w.entry->value(), plain.toDouble());
    QCOMPARE(changed.count(), changes);
}

void TestNumericEntry::typedNumberLostOnLimitChange()
{
    Window w;
    w.sizeEntry(1000000, 7);
    w.entry->setPlainText(QStringLiteral("300"));
    w.focusEntry();
    w.entry->clearText();
    type(w.entry, QStringLiteral("5000"));
    QCOMPARE(w.entry->plainText(), QStringLiteral("5000"));
    // Typed text is not yet the value: the value stays at the 300 the program set while the entry
    // keeps the focus.
    QCOMPARE(w.entry->value(), 300.0);

    // Setting a limit to the value it already has changes nothing.
    w.entry->setMaxValue(1000000);
    QCOMPARE(w.entry->plainText(), QStringLiteral("5000"));

    QSignalSpy changed(w.entry, &NumericEntry::changed);
    // Lowering the maximum throws away the typed 5000 that was never confirmed and puts back the
    // stored 300, which lies within 629; the entry shows it although it still has the focus.
    w.entry->setMaxValue(629);
    QCOMPARE(w.entry->plainText(), QStringLiteral("300"));
    QCOMPARE(w.entry->displayText(), QStringLiteral("300"));
    QCOMPARE(changed.count(), 1);
}

// Columns: the typed text, and the plain and shown text after the entry is left.
void TestNumericEntry::leavingKeepsLimitsThenExits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("shown");

    QTest::newRow("empty becomes min") << ""
                                       << "3"
                                       << "3";
    QTest::newRow("below min") << "2"
                               << "3"
                               << "3";
    QTest::newRow("above max") << "7000"
                               << "629"
                               << "629";
    // The number is read when leaving, so "05" becomes 5.
    QTest::newRow("leading zero") << "05"
                                  << "5"
                                  << "5";
    QTest::newRow("within") << "450"
                            << "450"
                            << "450";
}

void TestNumericEntry::leavingKeepsLimitsThenExits()
{
    QFETCH(QString, typed);
    QFETCH(QString, plain);
    QFETCH(QString, shown);

    Window w;
    // Length 0 here; "7000" is still typed whole.
    w.sizeEntry(629, 0);
    w.focusEntry();
    w.entry->clearText();
    type(w.entry, typed);
    QCOMPARE(w.entry->plainText(), typed);

    // The exit handler runs after the entry has put its text within the limits, and the
    // leaving itself is no change of the text.
    QString atExit;
    // The lambda is tied to the entry and records the plain text at the moment exited fires, which
    // shows whether the limits were kept before the handler ran.
    connect(w.entry, &NumericEntry::exited, w.entry, [&] { atExit = w.entry->plainText(); });
    QSignalSpy changed(w.entry, &NumericEntry::changed);
    QSignalSpy exited(w.entry, &NumericEntry::exited);
    w.leaveEntry();
    QCOMPARE(exited.count(), 1);
    QCOMPARE(atExit, plain);
    QCOMPARE(w.entry->plainText(), plain);
    QCOMPARE(w.entry->value(), plain.toDouble());
    QCOMPARE(w.entry->displayText(), shown);
    // Putting the typed text within the limits on leaving emits no changed signal: "2" becomes 3
    // with a count of 0.
    QCOMPARE(changed.count(), 0);
}

void TestNumericEntry::confirmedTextRestoredOnExit()
{
    // Typing 2 (below MinValue 3) is what a calculation reads while the entry holds it; once the
    // entry is left and its handler puts the confirmed 2 back, the entry shows 3.
    Window w;
    w.sizeEntry(629, 3);
    const QString confirmed = QStringLiteral("2");
    // The handler sets "2" again; setPlainText raises it to the minimum 3, as it does for any text
    // set by the program.
    connect(w.entry, &NumericEntry::exited, w.entry, [&] { w.entry->setPlainText(confirmed); });
    w.focusEntry();
    w.entry->clearText();
    type(w.entry, QStringLiteral("2"));
    QCOMPARE(w.entry->plainText(), QStringLiteral("2"));
    w.leaveEntry();
    QCOMPARE(w.entry->plainText(), QStringLiteral("3"));
    QCOMPARE(w.entry->displayText(), QStringLiteral("3"));
}

void TestNumericEntry::anotherWindowMeanwhile_data()
{
    QTest::addColumn<bool>("focusMovedMeanwhile");
    QTest::newRow("the focus comes back to the entry") << false;
    QTest::newRow("the focus was moved on meanwhile") << true;
}

// A dialog takes the focus while a number is typed. When it closes, the window gets the focus
// back (the offscreen platform has no window manager to do so: the test does): either the entry
// is typed on, or what was done while the dialog was open moved the focus on, and the typed
// number is stored as on any leaving, not lost to a later change of a limit.
void TestNumericEntry::anotherWindowMeanwhile()
{
    QFETCH(bool, focusMovedMeanwhile);
    Window w;
    w.sizeEntry(1000000, 7);
    w.focusEntry();
    w.entry->clearText();
    type(w.entry, QStringLiteral("50"));
    QSignalSpy exited(w.entry, &NumericEntry::exited);

    // A second top-level window made active takes the focus from the entry's window; QTRY_VERIFY
    // waits for that focus-out.
    QWidget dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QTRY_VERIFY(!w.entry->hasFocus());
    if (focusMovedMeanwhile)
        w.other->setFocus(Qt::OtherFocusReason);
    dialog.hide();
    // The offscreen platform does not reactivate the window; doing it here returns the focus to
    // whichever widget held it last, the entry or other.
    QApplication::setActiveWindow(w.top.get());
    QCOMPARE(w.entry->hasFocus(), !focusMovedMeanwhile);
    // Only a focus that moved on to other counts as leaving, so exited fires once then and not at
    // all otherwise.
    QCOMPARE(exited.count(), focusMovedMeanwhile ? 1 : 0);

    if (focusMovedMeanwhile) {
        QCOMPARE(w.entry->value(), 50.0);
        // After leaving, 50 is the stored value, so lowering the maximum to 600 keeps it, unlike
        // the unconfirmed 5000 in typedNumberLostOnLimitChange.
        w.entry->setMaxValue(600);
        QCOMPARE(w.entry->plainText(), QStringLiteral("50"));
        QCOMPARE(w.entry->displayText(), QStringLiteral("50"));
    } else {
        // The cursor is still after "50", so typing "0" gives 500, confirmed by the leaving that
        // follows.
        type(w.entry, QStringLiteral("0"));
        w.leaveEntry();
        QCOMPARE(exited.count(), 1);
        QCOMPARE(w.entry->value(), 500.0);
    }
}

// Columns: decimal places, maximum length, the keys typed and the plain text kept; with no
// decimals both separators are refused, so "1,5.7" keeps "157".
void TestNumericEntry::typedCharacters_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("plain");

    QTest::newRow("letters and minus") << 0 << 0 << "1a-2x3"
                                       << "123";
    QTest::newRow("no separator for whole numbers") << 0 << 0 << "1,5.7"
                                                    << "157";
    QTest::newRow("blank and cyrillic") << 0 << 0 << " 4б5ю"
                                        << "45";
    QTest::newRow("max length") << 0 << 3 << "12345"
                                << "123";
    QTest::newRow("full stop becomes comma") << 2 << 0 << "1.5"
                                             << "1,5";
    // With decimals one separator is kept: "1" and "," are taken, "." is refused, "3" is taken,
    // "," is refused and "4" would be a third decimal, giving "1,23".
    QTest::newRow("second separator") << 2 << 0 << "1,2.3,4"
                                      << "1,23";
    QTest::newRow("third decimal") << 2 << 0 << "0,015"
                                   << "0,01";
    // The comma counts towards the length: "100,00" fills six characters, so the final 1 is
    // refused.
    QTest::newRow("max length counts the comma") << 2 << 6 << "100,001"
                                                 << "100,00";
    QTest::newRow("minus with decimals") << 2 << 0 << "-7"
                                         << "7";
}

void TestNumericEntry::typedCharacters()
{
    QFETCH(int, decimals);
    QFETCH(int, maxLength);
    QFETCH(QString, keys);
    QFETCH(QString, plain);

    Window w;
    // Decimals and length are set before the focus; clearText empties the entry so only the typed
    // keys remain.
    w.entry->setDecimalPlaces(decimals);
    w.entry->setMaxLength(maxLength);
    w.focusEntry();
    w.entry->clearText();
    type(w.entry, keys);
    QCOMPARE(w.entry->plainText(), plain);
    QCOMPARE(w.entry->displayText(), plain);

    // Backspace still edits.
    QTest::keyClick(w.entry, Qt::Key_Backspace);
    // The cursor is at the end, so Backspace removes the last kept character.
    QCOMPARE(w.entry->plainText(), plain.chopped(1));
}

// Columns: the characters the filter drops, the keys typed, what the filter is handed and the
// plain text left; "a" reaches the filter although the entry refuses it later.
void TestNumericEntry::keyFilterSeesCharacterFirst_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("seen");
    QTest::addColumn<QString>("plain");

    // The page filters: the whole-number entries drop both separators, the mass entry keeps ",".
    QTest::newRow("whole") << 0 << " ,.бю"
                           << "1a.5"
                           << "1a.5"
                           << "15";
    // The full stop has already become a comma when the filter sees it, so a filter that drops "."
    // does not drop it.
    QTest::newRow("mass full stop") << 2 << " .бю"
                                    << "1.5"
                                    << "1,5"
                                    << "1,5";
    QTest::newRow("mass blank") << 2 << " .бю"
                                << "1 5ю"
                                << "1 5ю"
                                << "15";
    // The filter can refuse a digit too: "171" keeps "11".
    QTest::newRow("filter drops a digit") << 0 << "7"
                                          << "171"
                                          << "171"
                                          << "11";
}

void TestNumericEntry::keyFilterSeesCharacterFirst()
{
    QFETCH(int, decimals);
    QFETCH(QString, dropped);
    QFETCH(QString, keys);
    QFETCH(QString, seen);
    QFETCH(QString, plain);

    Window w;
    w.entry->setDecimalPlaces(decimals);
    QString seenByFilter;
    // keyPress hands the character by reference; setting it to a null QChar drops the key.
    connect(w.entry, &NumericEntry::keyPress, w.entry, [&](QChar &c) {
        seenByFilter += c;
        if (dropped.contains(c))
            c = QChar();
    });
    QSignalSpy changed(w.entry, &NumericEntry::changed);
    w.focusEntry();
    w.entry->clearText();
    // The clearText before typing may emit changed; clearing the spy leaves only the typed keys.
    changed.clear();
    type(w.entry, keys);
    QCOMPARE(seenByFilter, seen);
    QCOMPARE(w.entry->plainText(), plain);
    // Each accepted character emits one changed, so the count equals the length of the kept text.
    QCOMPARE(changed.count(), plain.size());
}

// Columns: the format, the value and its display; the sections of a format stand for positive,
// negative and zero values.
void TestNumericEntry::displayFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("small") << kWholeFormat << 3.0 << "3";
    QTest::newRow("thousands") << kWholeFormat << 12345.0 << "12 345";
    QTest::newRow("million") << kWholeFormat << 1000000.0 << "1 000 000";
    // Digits beyond the pattern's groups join the leftmost group: 1234567890 shows as "1234 567
    // 890".
    QTest::newRow("beyond the pattern") << kWholeFormat << 1234567890.0 << "1234 567 890";
    QTest::newRow("zero section") << kWholeFormat << 0.0 << "0";
    QTest::newRow("negative section") << kWholeFormat << -1234.5 << "-1 234,50";
    QTest::newRow("mass") << kMassFormat << 1234.5 << "1 234,50";
    QTest::newRow("mass small") << kMassFormat << 0.01 << "0,01";
    QTest::newRow("mass rounding") << kMassFormat << 99999.999 << "100 000,00";
    // A format with one section also shows zero through that section.
    QTest::newRow("one section, zero") << QStringLiteral("### ##0") << 0.0 << "0";
    // "#" decimals are dropped when empty, and the decimal point is shown as a comma: 2.5 shows as
    // "2,5".
    QTest::newRow("optional decimals") << QStringLiteral("0.##") << 2.5 << "2,5";
}

void TestNumericEntry::displayFormat()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, shown);
    // formatDisplay is static and is called here without an entry.
    QCOMPARE(NumericEntry::formatDisplay(format, value), shown);
}

void TestNumericEntry::plainWhileFocusedFormattedOtherwise()
{
    Window w;
    w.massEntry();
    // The maximum and length are raised so that 1234,56 fits; the mass entry's 100 would cut it.
    w.entry->setMaxValue(1000000);
    w.entry->setMaxLength(10);
    w.entry->setPlainText(QStringLiteral("1234,5"));
    QCOMPARE(w.entry->displayText(), QStringLiteral("1 234,50"));
    QCOMPARE(w.entry->plainText(), QStringLiteral("1234,5"));
    // text() returns the plain number, not the formatted display.
    QCOMPARE(w.entry->text(), QStringLiteral("1234,5"));

    w.focusEntry();
    QCOMPARE(w.entry->displayText(), QStringLiteral("1234,5"));
    // End moves the cursor past the plain text, so "6" is appended as a second decimal.
    QTest::keyClick(w.entry, Qt::Key_End);
    type(w.entry, QStringLiteral("6"));
    QCOMPARE(w.entry->plainText(), QStringLiteral("1234,56"));

    w.leaveEntry();
    QCOMPARE(w.entry->displayText(), QStringLiteral("1 234,56"));
    QCOMPARE(w.entry->plainText(), QStringLiteral("1234,56"));
    QCOMPARE(w.entry->value(), 1234.56);

    // A text set through the base class is still the program's plain number.
    static_cast<QLineEdit *>(w.entry)->setText(QStringLiteral("5000000"));
    QCOMPARE(w.entry->plainText(), QStringLiteral("1000000"));
    QCOMPARE(w.entry->displayText(), QStringLiteral("1 000 000,00"));
}

void TestNumericEntry::clickClearsThroughHandler()
{
    // The page's click handler empties the entry; the emptied text goes through the change
    // handling, also when the entry was empty already.
    Window w;
    w.sizeEntry(629, 3);
    w.entry->setPlainText(QStringLiteral("45"));
    QStringList seenByChange;
    // The page's handler is stood in for by connecting clicked straight to clearText.
    connect(w.entry, &NumericEntry::clicked, w.entry, &NumericEntry::clearText);
    connect(w.entry, &NumericEntry::changed, w.entry, [&] { seenByChange << w.entry->plainText(); });
    QSignalSpy clicked(w.entry, &NumericEntry::clicked);

    QTest::mouseClick(w.entry, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(w.entry->hasFocus());
    QCOMPARE(w.entry->plainText(), QString());
    QCOMPARE(seenByChange, QStringList{QString()});

    QTest::mouseClick(w.entry, Qt::LeftButton);
    // A second click on the empty entry emits changed again, with the empty text.
    QCOMPARE(seenByChange, (QStringList{QString(), QString()}));
    type(w.entry, QStringLiteral("7"));
    QCOMPARE(seenByChange.last(), QStringLiteral("7"));

    // The right button also emits clicked.
    QTest::mouseClick(w.entry, Qt::RightButton);
    QCOMPARE(clicked.count(), 2);
}

void TestNumericEntry::rightClickMenu()
{
    Window w;
    QMenu empty;
    // A menu with no actions is set first: no popup may appear for it.
    w.entry->setContextMenu(&empty);

    // Whatever popup a right-click opens is recorded and closed.
    auto popupAfterRightClick = [&] {
        QWidget *popup = nullptr;
        // After 200 ms the timer records any active popup and closes it, so the test can go on.
        QTimer::singleShot(200, [&] {
            popup = QApplication::activePopupWidget();
            if (popup)
                popup->close();
        });
        // The platform turns the right button into a context-menu event; the offscreen one
        // does not, so the test sends it as the platform would.
        QTest::mouseClick(w.entry, Qt::RightButton);
        const QPoint at = w.entry->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, w.entry->mapToGlobal(at));
        QApplication::sendEvent(w.entry, &event);
        // Waiting 300 ms lets the 200 ms timer fire before the popup is read.
        QTest::qWait(300);
        return popup;
    };

    QCOMPARE(popupAfterRightClick(), nullptr);
    // With no menu set, the right-click opens no popup either.
    w.entry->setContextMenu(nullptr);
    QCOMPARE(popupAfterRightClick(), nullptr);

    QMenu withItem;
    withItem.addAction(QStringLiteral("item"));
    w.entry->setContextMenu(&withItem);
    QCOMPARE(popupAfterRightClick(), &withItem);
}

void TestNumericEntry::tabTakesFocus()
{
    Window w;
    w.entry->setFocus();
    QTRY_VERIFY(w.entry->hasFocus());
    w.leaveEntry();
    QTest::keyClick(w.other, Qt::Key_Backtab);
    QTRY_VERIFY(w.entry->hasFocus());
    // The entry takes the focus both by Tab and by click.
    QCOMPARE(w.entry->focusPolicy(), Qt::StrongFocus);
}

// An entry bounded by another input keeps the number the user typed when its limit falls below it
// (by a limit change, by leaving, or set by the program); the stored number stays within the limits.
void TestNumericEntry::textAboveALoweredLimitKept()
{
    Window w;
    w.sizeEntry(3999, 4);
    // With this set, the text the user typed may stay above a lowered maximum while the value is
    // cut to it.
    w.entry->setKeepsTextAboveLimit(true);
    w.entry->setPlainText(QStringLiteral("3000"));
    // The maximum falls to 629 under the text 3000: the text stays and the value becomes 629.
    w.entry->setMaxValue(629);
    QCOMPARE(w.entry->plainText(), QStringLiteral("3000"));
    QCOMPARE(w.entry->value(), 629.0);
    w.focusEntry();
    w.leaveEntry();
    QCOMPARE(w.entry->plainText(), QStringLiteral("3000"));
    // A text set by the program is kept above the maximum too, here even above the 3999 first set.
    w.entry->setPlainText(QStringLiteral("4000"));
    QCOMPARE(w.entry->plainText(), QStringLiteral("4000"));
    // Below the lower limit the entry is brought up as always: an emptied entry reads its minimum.
    w.entry->setPlainText(QString());
    QCOMPARE(w.entry->plainText(), QStringLiteral("3"));
}

// Enter presses the entry's own button; while that button is disabled, the entry says it was
// refused instead, so that the page can say why.
void TestNumericEntry::enterOnADisabledOwnButtonIsRefused()
{
    Window w;
    QPushButton button;
    // The button has no parent; setVisible shows it as a window of its own.
    w.entry->setOwnButton(&button);
    QSignalSpy clicked(&button, &QPushButton::clicked);
    QSignalSpy refused(w.entry, &NumericEntry::refused);
    button.setVisible(true);
    w.focusEntry();
    QTest::keyClick(w.entry, Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(refused.count(), 0);
    button.setEnabled(false);
    QTest::keyClick(w.entry, Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
    // With the button disabled, Return emits refused and clicks nothing.
    QCOMPARE(refused.count(), 1);
}

QTEST_MAIN(TestNumericEntry)
#include "tst_numericentry.moc"
