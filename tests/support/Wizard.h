// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A person taking a casting through the real window, and the store whose rows the whole-casting
// tests read. Process 5 (keys 5 and 4) with alloy groups 1 and 2, process 11 (keys 8 and 6) with
// alloy group 3.
#include "app/PageControl.h"
#include "support/MemoryStore.h"
#include "support/WindowFixture.h"
#include "widgets/CommandButton.h"
#include "widgets/NumericEntry.h"
#include "worksheet/Worksheet.h"

#include <QApplication>
#include <QHash>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace wizard {

using Cells = QHash<QString, QString>;

inline QVariant txt(const char *s) { return QString::fromUtf8(s); }
inline QVariant whole(qlonglong v) { return v; }

inline const QString kMultiple = QStringLiteral("Многократные формы");
inline const QString kSingle = QStringLiteral("Разовые формы");
inline const QString kPlain = QStringLiteral("Нетермообрабатываемые отливки");
inline const QString kTreated = QStringLiteral("Термообработанные отливки после правки");

// The rows every case reads.
inline MemoryStore wizardStore()
{
    MemoryStore s;
    const QStringList accuracy = {"max", "id", "tochn_tip1", "tochn_tip2", "tochn_tip3", "tochn_tip4"};
    s.addTable("oneKRTO", accuracy,
               {{whole(630), whole(5), whole(9), whole(10), whole(10), whole(11)},
                {whole(1600), whole(5), whole(10), whole(11), whole(11), whole(12)},
                {whole(630), whole(8), whole(11), whole(12), whole(12), whole(13)}});
    s.addTable("twoSTPO", accuracy,
               {{whole(630), whole(4), whole(5), whole(6), whole(6), whole(7)},
                {whole(1600), whole(4), whole(8), whole(9), whole(9), whole(10)},
                {whole(630), whole(6), whole(5), whole(6), whole(6), whole(7)}});
    s.addTable("eightRPNOO", {"stepentochnpov", "ryadbolishie"},
               {{whole(5), whole(7)}, {whole(6), whole(8)}, {whole(9), whole(10)}});
    s.addTable("nineMLP", {"ryad", "litpripusk"}, {{whole(7), 1.5}, {whole(8), 2.0}, {whole(10), 2.5}});
    s.addTable("threeSKET", {"max", "tip", "vid", "stepen_korob"},
               {{txt("0,05"), kMultiple, kPlain, txt("4")},
                {txt("0,2"), kMultiple, kTreated, txt("3")},
                {txt("0,2"), kSingle, kTreated, txt("5")}});
    s.addTable("fourKTM", {"max", "id", "tochn_tip1", "tochn_tip2", "tochn_tip3", "tochn_tip4"},
               {{txt("10"), whole(5), txt("8"), txt("9"), txt("9"), txt("10")},
                {txt("1"), whole(8), txt("5"), txt("6"), txt("6"), txt("7")}});
    s.addTable("sevenDMO", {"max", "6", "8", "9"},
               {{1.0, txt("3"), txt("4"), txt("3,5")}, {4.0, txt("5"), txt("6"), txt("5,5")}});
    s.addTable("fiveDRO", {"max", "9", "11", "12"},
               {{whole(10), txt("0,8"), txt("0,9"), txt("1")},
                {whole(63), txt("1,4"), txt("1,5"), txt("1,6")},
                {whole(160), txt("2,4"), txt("2"), txt("2")},
                {whole(400), txt("3"), txt("2,8"), txt("3,2")}});
    s.addTable("sixDFSKO", {"max", "4", "5"},
               {{whole(125), txt("0,5"), txt("0,4")},
                {whole(160), txt("0,6"), txt("0,5")},
                {whole(315), txt("0,8"), txt("0,64")}});
    s.addTable("tenODEO", {"max", "0,4", "0,5", "0,64"},
               {{txt("1"), txt("1,2"), txt("1,4"), txt("1,6")},
                {txt("1,6"), txt("2"), txt("2,2"), txt("2,4")},
                {txt("2"), txt("2,2"), txt("2,4"), txt("2,8")},
                {txt("2,4"), txt("2,6"), txt("2,8"), txt("3,2")},
                {txt("3,2"), txt("3,4"), txt("3,6"), txt("3,6")}});
    // Rows of the other kind stand first under the same bounds: the kind is part of the key.
    s.addTable("elevenOP", {"max", "vidokonobrab", "7", "8", "10"},
               {{txt("2,8"), txt("Черновая"), txt("3,4"), txt("3,6"), txt("3,8")},
                {txt("1,2"), txt("Черновая"), txt("1,9"), txt("2"), txt("2,1")},
                {txt("2,4"), txt("Черновая"), txt("3"), txt("3,1"), txt("3,3")},
                {txt("1,2"), txt("Чистовая"), txt("1"), txt("1,1"), txt("1,2")},
                {txt("2"), txt("Чистовая"), txt("1,3"), txt("1,4"), txt("1,5")},
                {txt("2,4"), txt("Чистовая"), txt("1,5"), txt("1,6"), txt("1,7")},
                {txt("3,6"), txt("Чистовая"), txt("2"), txt("2,2"), txt("2,4")},
                {txt("2"), txt("Черновая"), txt("2,6"), txt("2,7"), txt("2,9")},
                {txt("2,2"), txt("Черновая"), txt("2,9"), txt("3"), txt("3,2")},
                {txt("3,2"), txt("Черновая"), txt("3,8"), txt("4"), txt("4,2")}});
    return s;
}

// The same rows with classes the standard prints with a letter: process 5 with alloy group 1 up
// to 630 mm finds the class of dimensional accuracy 9т (code 99; the table prints the range
// "7-10", noted as the shipped data notes it), and a mass up to 10 kg the mass accuracy class 7т
// (code 77).
inline MemoryStore letterClassStore()
{
    MemoryStore s = wizardStore();
    s.addTable("oneKRTO",
               {"max", "id", "tochn_tip1", "tochn_tip2", "tochn_tip3", "tochn_tip4", "tochn_tip1_printed", "sources"},
               {{whole(630), whole(5), whole(99), whole(10), whole(10), whole(11), txt("7-10"), txt("U")},
                {whole(1600), whole(5), whole(10), whole(11), whole(11), whole(12), QVariant(), txt("U")},
                {whole(630), whole(8), whole(11), whole(12), whole(12), whole(13), QVariant(), txt("U")}});
    const auto renameColumn = [&](const QString &table, const QString &from, const QString &to) {
        MemoryStore::Table t = s.tables().value(table);
        t.columns[t.columns.indexOf(from)] = to;
        s.addTable(table, t.columns, t.rows);
    };
    renameColumn("fiveDRO", "9", "99");
    renameColumn("sevenDMO", "8", "77");
    s.setValue("fourKTM", 0, "tochn_tip1", txt("77"));
    return s;
}

// What a person enters on the three pages.
struct Casting {
    QString process; // objectName of the process button
    int processTab;  // 1-based "Вкладка" that holds it
    int alloy;       // alloy group 1 .. 4
    QString size;
    QString thickness, length;
    QString mould, treatment; // "t1"/"t2", "t3"/"t4"
    QString mass;
    QStringList sizes;
    QString kind; // objectName of the kind of machining
};

// The whole table: the figures of the casting, then per size its heading and figures.
inline Cells table(const QStringList &figures, const QList<QStringList> &perSize)
{
    const char *names[] = {"klastochn1", "stepentochn1", "stepkorob1",  "KlassTochnM1",
                           "DopMassi1",  "ryad1",        "MinLitPrip1", "tochnostotliv"};
    const char *sizeNames[] = {"razlabel", "DopRazmer", "DopFormi", "ObDopusk", "pripusk"};
    Cells cells;
    for (int i = 0; i < 8; ++i)
        cells.insert(names[i], figures.value(i));
    for (int k = 1; k <= 4; ++k)
        for (int j = 0; j < 5; ++j)
            cells.insert(QString("%1%2").arg(sizeNames[j]).arg(k), perSize.value(k - 1).value(j));
    return cells;
}

class Person {
public:
    explicit Person(TForm1 &window) : w(window) {}

    void click(const QString &name) { QTest::mouseClick(named<QWidget>(w, qPrintable(name)), Qt::LeftButton); }
    // A click into the entry (which empties it), then the keys.
    void type(const QString &entry, const QString &keys)
    {
        auto *e = named<NumericEntry>(w, qPrintable(entry));
        // A click on a window makes it the active one again (after a dialog, say); the offscreen
        // platform has no window manager to do it.
        if (!w.isActiveWindow())
            QApplication::setActiveWindow(&w);
        QTest::mouseClick(e, Qt::LeftButton);
        QVERIFY(e->hasFocus());
        QTest::keyClicks(e, keys);
        QCOMPARE(e->plainText(), keys);
    }
    // Press and release on a command button; the window must then show `step`.
    void pass(const char *button, int step)
    {
        auto *b = named<CommandButton>(w, button);
        QVERIFY(b->isEnabled());
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseRelease(b, Qt::LeftButton);
        QCOMPARE(w.pageControl()->currentStep(), step);
    }

    // Step 1: the process (unless empty: then back to the alloy sub-step), the alloy group, the size.
    void step1(const QString &process, int tab, int alloy, const QString &size)
    {
        if (process.isEmpty()) {
            click("tipsplavabut");
        } else {
            QTabBar *bar = named<QTabWidget>(w, "sPageControl2")->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
            click(process);
            click("sok");
        }
        click(QString("sSpeedButton%1").arg(13 + alloy));
        type("srazmer1", size);
        click("sok2");
        pass("sdalee1", 2);
    }
    void step2(const Casting &c)
    {
        type("tolshina3_1", c.thickness);
        click("sok5");
        type("dlina3_1", c.length);
        click("sok6");
        click(c.mould);
        click(c.treatment);
        click("sok7");
        pass("sdalee3_1", 3);
    }
    void step3(const Casting &c)
    {
        type("massaedit4_1", c.mass);
        click("sok4_1");
        while (w.worksheet().get("koledit").toInt() < c.sizes.size())
            click("sSpeedButton40");
        for (int k = 1; k <= c.sizes.size(); ++k)
            type(QString("nomrazedit4_%1").arg(k), c.sizes[k - 1]);
        click("sok4_2");
        click(c.kind);
        pass("sdalee4_1", 4);
    }

    TForm1 &w;
};

} // namespace wizard
