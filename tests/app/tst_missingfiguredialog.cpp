// SPDX-License-Identifier: GPL-3.0-or-later
// The question for every figure a calculation needs: a line a cell, each checked on its own; the
// figures a typed one brings join the lines before anything is kept; "Отмена" keeps nothing;
// "Справочные таблицы…" opens the tables at the line's table; many lines scroll on a small screen.
#include "app/MissingFigureDialog.h"
#include "support/FigureAnswers.h"
#include "support/MemoryStore.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

const FigureRequest kClass{"oneKRTO", {{"max", "630"}, {"id", "5"}}, "tochn_tip1"};
const FigureRequest kDegree{"twoSTPO", {{"max", "630"}, {"id", "4"}}, "tochn_tip1"};
// The row of allowances of the degree typed: found only once the degree is.
FigureRequest rowOf(const QString &degree) { return {"eightRPNOO", {{"stepentochnpov", degree}}, "ryadbolishie"}; }

// A calculation that needs the class and the degree, and the row of the degree once it is typed;
// each run is noted with the figures typed.
struct Calculation {
    QList<QList<UserFigure>> runs;
    QList<FigureRequest> operator()(const QList<UserFigure> &typed)
    {
        runs << typed;
        QList<FigureRequest> needed{kClass, kDegree};
        for (const UserFigure &f : typed)
            if (f.table == kDegree.table)
                needed << rowOf(f.used);
        return needed;
    }
};

QList<QLineEdit *> entries(const MissingFigureDialog &d) { return d.findChildren<QLineEdit *>("figureEntry"); }
QList<QLabel *> messages(const MissingFigureDialog &d) { return d.findChildren<QLabel *>("figureMessage"); }
void remember(MissingFigureDialog &d)
{
    QTest::mouseClick(d.findChild<QPushButton *>("rememberButton"), Qt::LeftButton);
}

} // namespace

class TestMissingFigureDialog : public QObject {
    Q_OBJECT
private slots:
    // A line once shown keeps its text and its place while the calculation moves on: the class
    // typed, the next run no longer lists it (it has what it needs) and needs a row instead; the
    // class's line stays with its text, the new line joins, and Enter has gone on to the next empty
    // line rather than remembering an unfinished list.
    void aLineShownKeepsItsTextAndPlace()
    {
        MemoryStore store;
        const FigureRecollection calculation = [](const QList<UserFigure> &typed) {
            const bool classTyped =
                std::any_of(typed.begin(), typed.end(), [](const UserFigure &f) { return f.table == kClass.table; });
            return classTyped ? QList<FigureRequest>{kDegree, rowOf("5")} : QList<FigureRequest>{kClass, kDegree};
        };
        MissingFigureDialog dialog({kClass, kDegree}, calculation, store, "test");
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        entries(dialog)[0]->setFocus();
        typeText(entries(dialog)[0], "9т");
        QTest::keyClick(entries(dialog)[0], Qt::Key_Return);
        QTRY_COMPARE(dialog.requests(), QList<FigureRequest>({kClass, kDegree, rowOf("5")}));
        QVERIFY(dialog.isVisible());
        QCOMPARE(entries(dialog)[0]->text(), QString("9т"));
        QTRY_COMPARE(dialog.focusWidget(), entries(dialog)[1]);
        // The last empty line's Enter remembers, once every line is typed.
        typeText(entries(dialog)[1], "5");
        QTest::keyClick(entries(dialog)[1], Qt::Key_Return);
        QTRY_COMPARE(dialog.focusWidget(), entries(dialog)[2]);
        typeText(entries(dialog)[2], "7");
        QTest::keyClick(entries(dialog)[2], Qt::Key_Return);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.figures().size(), 3);
    }

    // A refused line is said and keeps the dialog open, whatever the others hold; the row the
    // degree brings joins the lines before anything is kept, and is asked for.
    void everyLineIsCheckedAndTheFiguresItBringsAreAsked()
    {
        MemoryStore store;
        Calculation calculation;
        MissingFigureDialog dialog({kClass, kDegree}, std::ref(calculation), store, "test");
        dialog.show();
        QCOMPARE(entries(dialog).size(), 2);
        typeText(entries(dialog)[0], "17");
        typeText(entries(dialog)[1], "12");
        remember(dialog);
        QVERIFY(dialog.isVisible());
        QVERIFY(messages(dialog)[0]->isVisible());
        QVERIFY(!messages(dialog)[1]->isVisible());
        QCOMPARE(dialog.focusWidget(), entries(dialog)[0]);

        entries(dialog)[0]->clear();
        typeText(entries(dialog)[0], "9т");
        remember(dialog);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.requests(), QList<FigureRequest>({kClass, kDegree, rowOf("12")}));
        QVERIFY(dialog.findChild<QLabel *>("figureNote")->isVisible());
        // The figures typed stay, and the new line, empty, has the focus.
        QCOMPARE(entries(dialog)[0]->text(), QString("9т"));
        QCOMPARE(entries(dialog)[1]->text(), QString("12"));
        QCOMPARE(dialog.focusWidget(), entries(dialog)[2]);

        typeText(entries(dialog)[2], "11");
        remember(dialog);
        QVERIFY(!dialog.isVisible());
        QStringList used;
        for (const UserFigure &f : dialog.figures())
            used << f.table + '=' + f.used;
        QCOMPARE(used, QStringList({"oneKRTO=99", "twoSTPO=12", "eightRPNOO=11"}));
        // The collection ran only with figures the checks accepted.
        for (const QList<UserFigure> &run : calculation.runs)
            for (const UserFigure &f : run)
                QVERIFY2(f.used != "17", qPrintable(f.typed));
    }

    // Leaving an entry is enough for the figures it brings to show; a new figure there replaces
    // them, and what was typed elsewhere stays.
    void theLinesFollowWhatIsTyped()
    {
        MemoryStore store;
        Calculation calculation;
        MissingFigureDialog dialog({kClass, kDegree}, std::ref(calculation), store, "test");
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        entries(dialog)[1]->setFocus();
        typeText(entries(dialog)[1], "12");
        entries(dialog)[0]->setFocus();
        typeText(entries(dialog)[0], "9");
        QTRY_COMPARE(dialog.requests(), QList<FigureRequest>({kClass, kDegree, rowOf("12")}));
        QCOMPARE(entries(dialog)[0]->text(), QString("9"));
        QCOMPARE(dialog.focusWidget(), entries(dialog)[0]);

        entries(dialog)[1]->setFocus();
        entries(dialog)[1]->clear();
        typeText(entries(dialog)[1], "13");
        entries(dialog)[0]->setFocus();
        QTRY_COMPARE(dialog.requests(), QList<FigureRequest>({kClass, kDegree, rowOf("13")}));
    }

    // "Отмена" gives nothing, whatever was typed.
    void cancelKeepsNothing()
    {
        MemoryStore store;
        Calculation calculation;
        MissingFigureDialog dialog({kClass, kDegree}, std::ref(calculation), store, "test");
        dialog.show();
        typeText(entries(dialog)[0], "9");
        typeText(entries(dialog)[1], "12");
        QTest::mouseClick(dialog.findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(dialog.figures().isEmpty());
    }

    // "Справочные таблицы…" stands only where the tables can be opened; it opens them at the table of
    // the line being typed, and the figures given there leave the lines (none left: nothing to ask).
    void theTablesAreOpenedAtTheLinesTable()
    {
        MemoryStore store;
        MissingFigureDialog plain({kClass, kDegree}, Calculation(), store, "test");
        plain.show();
        QVERIFY(!plain.findChild<QPushButton *>("referenceTablesButton")->isVisible());

        QList<FigureRequest> missing{kClass, kDegree};
        MissingFigureDialog dialog(
            missing, [&](const QList<UserFigure> &) { return missing; }, store, "test");
        QStringList opened;
        dialog.setTablesOpener([&](const QString &table) {
            opened << table;
            missing.removeIf([&](const FigureRequest &r) { return r.table == table; });
        });
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        entries(dialog)[1]->setFocus();
        auto *tables = dialog.findChild<QPushButton *>("referenceTablesButton");
        QVERIFY(tables->isVisible());
        QTest::mouseClick(tables, Qt::LeftButton);
        QCOMPARE(opened, QStringList({"twoSTPO"}));
        QCOMPARE(dialog.requests(), QList<FigureRequest>({kClass}));
        QTest::mouseClick(tables, Qt::LeftButton);
        QCOMPARE(opened, QStringList({"twoSTPO", "oneKRTO"}));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.figures().isEmpty());
    }

    // Thirty lines: the dialog fits a screen 768 pixels high and its lines scroll.
    void manyLinesScroll()
    {
        MemoryStore store;
        QList<FigureRequest> needed;
        for (int degree = 1; degree <= 22; ++degree)
            needed << rowOf(QString::number(degree));
        for (int row = 1; row <= 8; ++row)
            needed << FigureRequest{"nineMLP", {{"ryad", QString::number(row)}}, "litpripusk"};
        MissingFigureDialog dialog(
            needed, [&](const QList<UserFigure> &) { return needed; }, store, "test");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(entries(dialog).size(), 30);
        QVERIFY2(dialog.frameGeometry().height() <= 768, qPrintable(QString::number(dialog.frameGeometry().height())));
        QVERIFY(dialog.findChild<QScrollArea *>("figureLines")->verticalScrollBar()->maximum() > 0);
        // A refusal far down is brought into view with its entry.
        for (QLineEdit *entry : entries(dialog))
            typeText(entry, "1");
        entries(dialog).last()->clear();
        remember(dialog);
        QCOMPARE(dialog.focusWidget(), entries(dialog).last());
        QVERIFY(!entries(dialog).last()->visibleRegion().isEmpty());
    }
};

QTEST_MAIN(TestMissingFigureDialog)
#include "tst_missingfiguredialog.moc"
