// SPDX-License-Identifier: GPL-3.0-or-later
// The figures a step's calculation needs and the reference data lacks, found before it runs: the
// parts of a calculation that do not depend on a missing figure go on and show theirs, a figure
// that depends on a missing one shows once that one is typed, and all of them are asked for in one
// question; "Отмена" there keeps nothing and stops the step.
#include "engine/CastingSteps.h"
#include "engine/MissingFigures.h"
#include "engine/WholeCasting.h"
#include "refdata/FigureEntry.h"
#include "refdata/ReferenceData.h"
#include "support/Wizard.h"
#include "worksheet/Fields.h"

#include <QTest>
#include <functional>

using wizard::txt;
using wizard::wizardStore;

namespace {

// Process 5, alloy group 1, 500 mm; two sizes, rough machining: every figure is in the wizard's
// store.
engine::CastingInput casting()
{
    engine::CastingInput in;
    in.process = 5;
    in.alloy = 1;
    in.overallSize = "500";
    in.thickness = "10";
    in.length = "200";
    in.mass = "2,5";
    in.nominalSizes = {"120", "50"};
    return in;
}

// A cell taken out of the store: table, row (0-based), column.
struct Gap {
    QString table;
    int row;
    QString column;
};

// One figure a line: "table max=…; …/column".
QString cellText(const FigureRequest &r) { return r.table + ' ' + r.keyText() + '/' + r.column; }
QStringList cellTexts(const QList<FigureRequest> &cells)
{
    QStringList out;
    for (const FigureRequest &r : cells)
        out << cellText(r);
    return out;
}

// The figure typed for a cell, by its table.
const QHash<QString, QString> kTyped = {{"oneKRTO", "9"},   {"twoSTPO", "5"},    {"eightRPNOO", "7"},
                                        {"fiveDRO", "2,4"}, {"sixDFSKO", "0,5"}, {"tenODEO", "2,8"},
                                        {"elevenOP", "3,4"}};

UserFigure typedFigure(const FigureRequest &r)
{
    UserFigure f;
    f.table = r.table;
    f.keys = r.keyText();
    f.column = r.column;
    f.typed = kTyped.value(r.table);
    f.used = checkEntry(r, f.typed).used;
    f.entered = QDateTime::currentDateTime();
    f.origin = "введено вручную";
    return f;
}

using Step = std::function<void(Worksheet &, RefStore &)>;

} // namespace

Q_DECLARE_METATYPE(Gap)
Q_DECLARE_METATYPE(Step)

class TestFigureCollection : public QObject {
    Q_OBJECT
private slots:
    // What the first collection finds, and what the question holds once the figures are typed
    // (each typed as soon as its line shows).
    void collected_data()
    {
        QTest::addColumn<QList<Gap>>("gaps");
        QTest::addColumn<Step>("step");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("typed");

        QTest::newRow("step 1: the class and the degree apart, the row of allowances by the degree")
            << QList<Gap>{{"oneKRTO", 0, "tochn_tip1"}, {"twoSTPO", 0, "tochn_tip1"}, {"eightRPNOO", 0, "ryadbolishie"}}
            << Step([](Worksheet &w, RefStore &s) { engine::calculateAccuracy(w, s, "500"); })
            << QStringList{"oneKRTO max=630; id=5/tochn_tip1", "twoSTPO max=630; id=4/tochn_tip1"}
            << QStringList{"oneKRTO max=630; id=5/tochn_tip1", "twoSTPO max=630; id=4/tochn_tip1",
                           "eightRPNOO stepentochnpov=5/ryadbolishie"};
        QTest::newRow("sizes: each size and each tolerance apart, the total tolerance by both")
            << QList<Gap>{{"fiveDRO", 2, "9"}, {"sixDFSKO", 0, "4"}, {"tenODEO", 3, "0,5"}}
            << Step([](Worksheet &w, RefStore &s) {
                   engine::confirmNominalSizes(w, s, {"120", "50"});
               })
            << QStringList{"fiveDRO max=160/9", "sixDFSKO max=125/4"}
            << QStringList{"fiveDRO max=160/9", "sixDFSKO max=125/4", "tenODEO max=2,4/0,5"};
        QTest::newRow("machining: each size's allowance apart")
            << QList<Gap>{{"elevenOP", 0, "7"}, {"elevenOP", 8, "7"}}
            << Step([](Worksheet &w, RefStore &s) { engine::chooseMachining(w, s, engine::Machining::Rough); })
            << QStringList{"elevenOP max=2,8; vidokonobrab=Черновая/7", "elevenOP max=2,2; vidokonobrab=Черновая/7"}
            << QStringList{"elevenOP max=2,8; vidokonobrab=Черновая/7", "elevenOP max=2,2; vidokonobrab=Черновая/7"};
    }
    void collected()
    {
        QFETCH(QList<Gap>, gaps);
        QFETCH(Step, step);
        QFETCH(QStringList, first);
        QFETCH(QStringList, typed);

        MemoryStore full = wizardStore();
        const Worksheet sheet = engine::calculateCasting(casting(), full);
        auto store = std::make_unique<MemoryStore>(wizardStore());
        for (const Gap &gap : gaps)
            store->setValue(gap.table, gap.row, gap.column, QVariant());
        ReferenceData data({std::move(store), ReferenceData::Kind::Chosen, "gaps.mdb"}, nullptr);
        int singleQuestions = 0;
        data.setAsker([&](const FigureRequest &, RefStore &) {
            ++singleQuestions;
            return std::nullopt;
        });
        QStringList firstAsked, lastAsked;
        data.setCollectedAsker([&](const QList<FigureRequest> &needed, const FigureRecollection &recollect,
                                   RefStore &) -> std::optional<QList<UserFigure>> {
            firstAsked = cellTexts(needed);
            // The person types every line shown; the lines the figures bring are typed in turn.
            QList<FigureRequest> shown = needed;
            QList<UserFigure> entered;
            for (int round = 0; round < 5; ++round) {
                entered.clear();
                for (const FigureRequest &r : shown)
                    entered << typedFigure(r);
                const QList<FigureRequest> again = recollect(entered);
                if (again == shown)
                    break;
                shown = again;
            }
            lastAsked = cellTexts(shown);
            return entered;
        });

        QVERIFY(askMissingFiguresFirst(sheet, data, [&](Worksheet &w) { step(w, data); }));
        QCOMPARE(firstAsked, first);
        QCOMPARE(lastAsked, typed);
        // Once given, the figures serve the real calculation, and nothing is asked alone.
        QCOMPARE(singleQuestions, 0);
        Worksheet real = sheet;
        step(real, data);
        QCOMPARE(singleQuestions, 0);
        QCOMPARE(data.knownOwnFigures().size(), typed.size());
    }

    // "Отмена" in the question keeps nothing and stops the step; once the question has been put
    // a figure missing outside any collection is asked alone, as before.
    void cancelledKeepsNothing()
    {
        MemoryStore full = wizardStore();
        const Worksheet sheet = engine::calculateCasting(casting(), full);
        auto store = std::make_unique<MemoryStore>(wizardStore());
        store->setValue("elevenOP", 0, "7", QVariant());
        store->setValue("elevenOP", 8, "7", QVariant());
        ReferenceData data({std::move(store), ReferenceData::Kind::Chosen, "gaps.mdb"}, nullptr);
        int questions = 0, singleQuestions = 0;
        data.setAsker([&](const FigureRequest &, RefStore &) {
            ++singleQuestions;
            return std::nullopt;
        });
        data.setCollectedAsker([&](const QList<FigureRequest> &, const FigureRecollection &,
                                   RefStore &) -> std::optional<QList<UserFigure>> {
            ++questions;
            return std::nullopt;
        });
        const auto machining = [&](Worksheet &w) { engine::chooseMachining(w, data, engine::Machining::Rough); };
        QVERIFY(!askMissingFiguresFirst(sheet, data, machining));
        QCOMPARE(questions, 1);
        QCOMPARE(singleQuestions, 0);
        QVERIFY(data.knownOwnFigures().isEmpty());
        // The store is out of its collection: the real calculation asks, and a decline cancels it.
        Worksheet real = sheet;
        QVERIFY_THROWS_EXCEPTION(CalculationCancelled, machining(real));
        QCOMPARE(singleQuestions, 1);
    }
};

QTEST_MAIN(TestFigureCollection)
#include "tst_figurecollection.moc"
