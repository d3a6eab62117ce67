// SPDX-License-Identifier: GPL-3.0-or-later
// The results page: the passage shows the worksheet's texts in the table (a class as the standard
// prints it, "-" for a nominal size not in use), and the page's two command buttons ("Назад" back
// to step 3, "Выход" through the exit question).
#include "app/PageControl.h"
#include "pages/ResultsPage.h"
#include "support/MemoryStore.h"
#include "support/WindowFixture.h"
#include "widgets/CommandButton.h"
#include "widgets/NumericEntry.h"
#include "widgets/Panel.h"
#include "widgets/Skin.h"
#include "worksheet/Worksheet.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using Texts = QHash<QString, QString>;

namespace {

// Which worksheet field fills which cell of the table (the size headings included).
QList<QPair<QString, QString>> cellSources()
{
    QList<QPair<QString, QString>> m = {
        {"klastochn1", "klasstochn"},    {"stepentochn1", "stepentochn"}, {"stepkorob1", "rezu"},
        {"KlassTochnM1", "KlassTochnM"}, {"DopMassi1", "DopMassi"},       {"ryad1", "ryad"},
        {"MinLitPrip1", "MinLitPrip"},
    };
    for (int k = 1; k <= 4; ++k) {
        const QString n = QString::number(k);
        m.append({"razlabel" + n, "nomrazmer4_" + n});
        m.append({"DopRazmer" + n, "DopRazmer4_" + n});
        m.append({"DopFormi" + n, "DopFormi4_" + n});
        m.append({"ObDopusk" + n, "ObDopusk4_" + n});
        m.append({"pripusk" + n, "pripusk4_" + n});
    }
    return m;
}

QString cellText(const TForm1 &w, const QString &name)
{
    QLabel *cell = w.findChild<QLabel *>(name);
    return cell ? cell->text() : QStringLiteral("<no cell %1>").arg(name);
}

} // namespace

class TestResultsPage : public QObject {
    Q_OBJECT

private slots:
    void beforeFirstPassage();
    void copiesWorksheet_data();
    void copiesWorksheet();
    void refillOverwritesEveryCopiedCell();
    void backReleaseShowsStep3_data();
    void backReleaseShowsStep3();
    void exitButton_data();
    void exitButton();
    void rowNamesStayOnOneLine();

private:
    MemoryStore m_store;
};

void TestResultsPage::beforeFirstPassage()
{
    auto w = openWindow(m_store);
    QCOMPARE(cellSources().size(), 27);
    for (const auto &[cell, field] : cellSources())
        QCOMPARE(cellText(*w, cell), cell.startsWith("razlabel") ? QString("1") : QString("-"));
    QCOMPARE(cellText(*w, "tochnostotliv"), QString("-"));
}

void TestResultsPage::copiesWorksheet_data()
{
    QTest::addColumn<Texts>("fields");   // worksheet fields written before the passage
    QTest::addColumn<Texts>("expected"); // cells checked by name after it

    // Every field a text of its own, so that a cell filled from the wrong field shows.
    Texts distinct{{"koledit", "4"}};
    int i = 0;
    for (const auto &[cell, field] : cellSources())
        distinct.insert(field, QString("%1,5").arg(++i));
    QTest::newRow("every field distinct") << distinct << Texts{{"razlabel1", distinct["nomrazmer4_1"]}};

    // A start text is never shown as a figure.
    QTest::newRow("nothing calculated: no figure")
        << Texts{} << Texts{{"klastochn1", "-"}, {"stepentochn1", "-"}, {"stepkorob1", "-"},
                            {"ryad1", "-"},      {"MinLitPrip1", "-"},  {"KlassTochnM1", "-"},
                            {"razlabel1", "-"},  {"razlabel4", "-"},    {"pripusk1", "-"}};

    QTest::newRow("one size in use") << Texts{{"nomrazmer4_1", "120"}, {"klasstochn", "9"},  {"stepentochn", "12"},
                                              {"rezu", "4"},           {"KlassTochnM", "8"}, {"DopRazmer4_1", "1,6"},
                                              {"DopFormi4_1", "0,4"},  {"DopMassi", "4"},    {"ryad", "5"},
                                              {"MinLitPrip", "1"},     {"ObDopusk4_1", "2"}, {"pripusk4_1", "3,2"}}
                                     << Texts{{"razlabel1", "120"}, {"razlabel2", "-"},  {"razlabel3", "-"},
                                              {"razlabel4", "-"},   {"klastochn1", "9"}, {"DopRazmer1", "1,6"},
                                              {"ObDopusk1", "2"},   {"ObDopusk2", "-"},  {"pripusk1", "3,2"},
                                              {"pripusk4", "-"}};

    QTest::newRow("odd texts unchanged") << Texts{
        {"koledit", "3"},
        {"klasstochn", " 9т "},
        {"ryad", ""},
        {"DopFormi4_2", "0,400"},
        {"nomrazmer4_3",
         "1e3"}} << Texts{{"klastochn1", " 9т "}, {"ryad1", ""}, {"DopFormi2", "0,400"}, {"razlabel3", "1e3"}};

    // The worksheet keeps a class under its code; the page shows it as the standard prints it.
    QTest::newRow("classes by their codes")
        << Texts{{"klasstochn", "99"}, {"KlassTochnM", "133"}} << Texts{{"klastochn1", "9т"}, {"KlassTochnM1", "13т"}};
    QTest::newRow("classes without a letter")
        << Texts{{"klasstochn", "9"}, {"KlassTochnM", "11"}} << Texts{{"klastochn1", "9"}, {"KlassTochnM1", "11"}};

    // A size not in use shows "-" in every cell, whatever its fields still hold.
    QTest::newRow("a size not in use") << Texts{{"koledit", "1"},       {"nomrazmer4_1", "120"},
                                                {"nomrazmer4_2", "50"}, {"DopRazmer4_2", "1,6"},
                                                {"DopFormi4_2", "0,4"}, {"ObDopusk4_2", "2"},
                                                {"pripusk4_2", "3,2"}}
                                       << Texts{{"razlabel1", "120"}, {"razlabel2", "-"}, {"DopRazmer2", "-"},
                                                {"DopFormi2", "-"},   {"ObDopusk2", "-"}, {"pripusk2", "-"}};
}

void TestResultsPage::copiesWorksheet()
{
    QFETCH(Texts, fields);
    QFETCH(Texts, expected);
    auto w = openWindow(m_store);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        w->worksheet().set(it.key(), it.value());

    w->showStepPage(4);
    w->results()->fillFromWorksheet();

    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(cellText(*w, it.key()), it.value());
    // Every other cell of a size in use shows its field's text, or "-" for a start text.
    const int sizes = w->worksheet().get("koledit").toInt();
    for (const auto &[cell, field] : cellSources()) {
        const QString text = w->worksheet().get(field);
        if (!expected.contains(cell) && (!field.contains('_') || field.back().digitValue() <= sizes))
            QCOMPARE(cellText(*w, cell), text == Worksheet::initialText(field) ? QString("-") : text);
    }
    QCOMPARE(cellText(*w, "tochnostotliv"), QString("-"));
}

void TestResultsPage::refillOverwritesEveryCopiedCell()
{
    // A pass with four sizes, then back, only two sizes confirmed, and a second pass.
    auto w = openWindow(m_store);
    Worksheet &ws = w->worksheet();
    ws.set("koledit", "4");
    for (int k = 1; k <= 4; ++k) {
        const QString n = QString::number(k);
        ws.set("nomrazmer4_" + n, QString::number(k * 100));
        ws.set("DopRazmer4_" + n, "1," + n);
        ws.set("ObDopusk4_" + n, "2," + n);
        ws.set("pripusk4_" + n, "3," + n);
    }
    w->showStepPage(4);
    w->results()->fillFromWorksheet();
    QCOMPARE(cellText(*w, "razlabel4"), QString("400"));

    w->showStepPage(3);
    ws.set("koledit", "2");
    for (int k = 3; k <= 4; ++k)
        for (const char *group : {"nomrazmer4_", "ObDopusk4_", "pripusk4_"})
            ws.set(group + QString::number(k), "-");
    QCOMPARE(cellText(*w, "razlabel4"), QString("400")); // untouched until the next passage
    w->showStepPage(4);
    w->results()->fillFromWorksheet();

    for (const char *cell : {"razlabel3", "razlabel4", "ObDopusk3", "ObDopusk4", "pripusk3", "pripusk4"})
        QCOMPARE(cellText(*w, cell), QString("-"));
    QCOMPARE(cellText(*w, "razlabel2"), QString("200"));
    QCOMPARE(ws.get("DopRazmer4_4"), QString("1,4"));
    QCOMPARE(cellText(*w, "DopRazmer4"), QString("-")); // a size not in use, whatever its field holds
    QCOMPARE(cellText(*w, "tochnostotliv"), QString("-"));
}

void TestResultsPage::backReleaseShowsStep3_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left button") << Qt::LeftButton;
    QTest::newRow("right button") << Qt::RightButton;
}

void TestResultsPage::backReleaseShowsStep3()
{
    QFETCH(Qt::MouseButton, button);
    auto w = openWindow(m_store);
    w->worksheet().set("klasstochn", "9");
    w->showStepPage(4);
    w->results()->fillFromWorksheet();
    auto *back = named<CommandButton>(*w, "sButton2");
    PageControl *pages = w->pageControl();

    QTest::mousePress(back, button);
    QCOMPARE(pages->currentStep(), 4); // the press alone does nothing
    QTest::mouseRelease(back, button);

    QCOMPARE(pages->currentStep(), 3);
    for (int step = 1; step <= 4; ++step)
        QCOMPARE(pages->isStepEnabled(step), step == 3);
    QCOMPARE(cellText(*w, "klastochn1"), QString("9")); // the table keeps its texts
}

void TestResultsPage::exitButton_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void TestResultsPage::exitButton()
{
    QFETCH(bool, yes);
    auto w = openWindow(m_store);
    w->worksheet().set("srazmer", "250");
    auto *size = w->findChild<NumericEntry *>("srazmer1");
    if (size)
        size->setPlainText("77");
    w->showStepPage(4);

    MessageBox::setNextAnswer(yes ? MessageBox::Answer::Yes : MessageBox::Answer::No);
    QTest::mouseClick(named<CommandButton>(*w, "sButton1"), Qt::LeftButton);

    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::last().caption, QString("Выход из программы"));
    QCOMPARE(w->isVisible(), !yes);
    if (yes)
        return;
    QCOMPARE(w->pageControl()->currentStep(), 4);
    QVERIFY(w->pageControl()->isStepEnabled(4));
    if (size)
        QCOMPARE(size->plainText(), QString("250"));
    if (auto *calculate = w->findChild<QPushButton *>("sok2"))
        QVERIFY(calculate->isEnabled());
}

// In the program's skin every row name fits its label on one line, whichever face stands in for
// "Trebuchet MS": a second line would run out of the row's frame.
void TestResultsPage::rowNamesStayOnOneLine()
{
    applySkin(*qApp);
    auto w = openWindow(m_store);
    w->showStepPage(4);
    int names = 0;
    for (QLabel *label : w->results()->resultsPanel()->findChildren<QLabel *>()) {
        if (label->property("role").toString() != QLatin1String("resultname"))
            continue;
        ++names;
        const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
        QVERIFY2(width <= label->contentsRect().width(), qPrintable(QString("\"%1\" needs %2 px, has %3")
                                                                        .arg(label->text())
                                                                        .arg(width)
                                                                        .arg(label->contentsRect().width())));
    }
    QCOMPARE(names, 12);
}

QTEST_MAIN(TestResultsPage)
#include "tst_resultspage.moc"
