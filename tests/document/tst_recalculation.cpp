// SPDX-License-Identifier: GPL-3.0-or-later
// A stored calculation computed again without the window: the figures it keeps are those of the
// steps it completed, and the report of changed figures names each as the results table does,
// a per-size figure with its size.
#include "document/CalculationFile.h"
#include "document/Recalculation.h"
#include "engine/CastingSteps.h"
#include "support/Wizard.h"

#include <QTest>

using engine::Calculation;
using engine::Milestone;

namespace {

// The casting of the whole-wizard test's second case, stopped after `completed` milestones.
Calculation fourSizes(Milestone last)
{
    // Each input below is filled only where c.done reports its milestone, so an earlier `last`
    // leaves every later input at its default, as a calculation stored part-way would hold it.
    Calculation c;
    c.process = 11;
    c.alloy = 3;
    c.overallSize = "300";
    // Counts the milestones up to and including `last`, taking the enum's value as its position.
    c.completed = int(last) + 1;
    if (c.done(Milestone::Thickness))
        c.thickness = "5";
    if (c.done(Milestone::Length))
        c.length = "25";
    // One milestone carries two inputs: the mould and the treatment are set together.
    if (c.done(Milestone::Step2)) {
        c.mould = engine::Mould::Single;
        c.treatment = engine::Treatment::HeatTreatedStraightened;
    }
    if (c.done(Milestone::Mass))
        c.mass = "0,5";
    if (c.done(Milestone::Sizes))
        c.nominalSizes = QStringList{"10", "50", "150", "280"};
    if (c.done(Milestone::Machining))
        c.machining = engine::Machining::Finish;
    // Starts at page 1 and adds one for each of Step2, Step3 and Step4 that is done; with Step2
    // and Step3 done but not Step4 this gives page 3.
    c.page = 1 + int(c.done(Milestone::Step2)) + int(c.done(Milestone::Step3)) + int(c.done(Milestone::Step4));
    return c;
}

} // namespace

class TestRecalculation : public QObject {
    Q_OBJECT
private slots:
    // The figures kept grow with the milestones, and a file written and read gives them back.
    void figuresOfTheCompletedSteps_data()
    {
        // The milestone travels as an int and is cast back to Milestone in the test.
        QTest::addColumn<int>("last");
        QTest::addColumn<QStringList>("cells");
        // The expected names are in the order c.figures.keys() gives them, sorted with capitals
        // before lower case, not in the order the steps produce them.
        QTest::newRow("size") << int(Milestone::Size)
                              << QStringList{"MinLitPrip1", "klastochn1", "ryad1", "stepentochn1"};
        QTest::newRow("passed to step 3")
            << int(Milestone::Step3) << QStringList{"MinLitPrip1", "klastochn1", "ryad1", "stepentochn1", "stepkorob1"};
        // Each per-size figure appears once per size, numbered 1 to 4 for the four nominal sizes;
        // each figure of the whole casting appears once with the suffix 1.
        QTest::newRow("sizes") << int(Milestone::Sizes)
                               << QStringList{"DopFormi1",   "DopFormi2",    "DopFormi3",  "DopFormi4",  "DopMassi1",
                                              "DopRazmer1",  "DopRazmer2",   "DopRazmer3", "DopRazmer4", "KlassTochnM1",
                                              "MinLitPrip1", "ObDopusk1",    "ObDopusk2",  "ObDopusk3",  "ObDopusk4",
                                              "klastochn1",  "razlabel1",    "razlabel2",  "razlabel3",  "razlabel4",
                                              "ryad1",       "stepentochn1", "stepkorob1"};
    }
    void figuresOfTheCompletedSteps()
    {
        QFETCH(int, last);
        QFETCH(QStringList, cells);
        MemoryStore store = wizard::wizardStore();
        Calculation c = fourSizes(Milestone(last));
        // runSteps computes against the wizard's store, and figuresOf keeps only the figures that
        // belong to the completed steps.
        c.figures = document::figuresOf(c, engine::runSteps(c, store));
        QCOMPARE(c.figures.keys(), cells);
        // The class figure is the same "12" at every stop, so it is already fixed once the size
        // milestone is passed.
        QCOMPARE(c.figures.value("klastochn1"), QString("12"));

        // A JSON round trip must give back the figures and the inputs that decide which steps ran.
        const Calculation read = document::fromJson(document::toJson(c));
        QCOMPARE(read.figures, c.figures);
        QCOMPARE(read.completed, c.completed);
        QCOMPARE(read.nominalSizes, c.nominalSizes);
        QCOMPARE(read.mould, c.mould);
        QCOMPARE(read.thickness, c.thickness);
    }

    void changesAreNamedAsOnTheResultsPage_data()
    {
        using Figures = QMap<QString, QString>;
        QTest::addColumn<Figures>("stored");
        QTest::addColumn<Figures>("now");
        QTest::addColumn<QStringList>("said");
        const Figures same = {{"klastochn1", "12"}, {"razlabel2", "50"}, {"DopRazmer2", "1,6"}};
        QTest::newRow("nothing changed") << same << same << QStringList();
        Figures tolerance = same;
        tolerance["DopRazmer2"] = "1,8";
        // A per-size figure is named with its position and, in brackets, the nominal size taken
        // from razlabel2 ("50").
        QTest::newRow("a size's tolerance")
            << same << tolerance << QStringList{"Допуск размеров отливок, размер 2 (50 мм): 1,6 → 1,8"};
        Figures added = same;
        added["MinLitPrip1"] = "2,5";
        Figures lacking = same;
        // The stored value equals the field's own name, a start text; it is reported as it stands,
        // not replaced.
        lacking["MinLitPrip1"] = "MinLitPrip";
        QTest::newRow("a figure added since")
            << lacking << added << QStringList{"Минимальный литейный припуск, не более: MinLitPrip → 2,5"};
        // The map's keys put DopRazmer2 before klastochn1, yet the class line is expected first,
        // so changedFigures orders its result by the results table rather than by key.
        Figures classChanged = tolerance;
        classChanged["klastochn1"] = "11";
        QTest::newRow("in the table's order") << same << classChanged
                                              << QStringList{"Класс размерной точности отливок: 12 → 11",
                                                             "Допуск размеров отливок, размер 2 (50 мм): 1,6 → 1,8"};
    }
    void changesAreNamedAsOnTheResultsPage()
    {
        using Figures = QMap<QString, QString>;
        QFETCH(Figures, stored);
        QFETCH(Figures, now);
        QFETCH(QStringList, said);
        QStringList lines;
        for (const document::FigureChange &c : document::changedFigures(stored, now))
            lines << QString("%1: %2 → %3").arg(c.name, c.before, c.now);
        QCOMPARE(lines, said);
    }
};

QTEST_MAIN(TestRecalculation)
#include "tst_recalculation.moc"
