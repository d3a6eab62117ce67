// SPDX-License-Identifier: GPL-3.0-or-later
// The window and tochlit-calc compute alike: each casting of the table is taken through the real
// window, as a person would, and through the engine's whole calculation that tochlit-calc runs
// for each casting, on the same store. Every cell of the results page is the same text; a casting
// that stops in the window stops the engine with the window's message.
#include "core/Text.h"
#include "engine/ResultRows.h"
#include "engine/WholeCasting.h"
#include "refdata/AccessStore.h"
#include "standard/ProcessCatalogue.h"
#include "support/Wizard.h"
#include "widgets/MessageBox.h"

#include <QLabel>
#include <QRandomGenerator>
#include <QTest>
#include <cmath>

using namespace wizard;
using engine::CastingInput;
using engine::Machining;
using engine::Mould;
using engine::Treatment;

namespace {

// Changes a case makes to the wizard's store.
enum class Rows {
    AsTheyAre,
    AllowanceMissing, // the allowance of a rough machining, row 7, total tolerance 2,8 is NULL
};

struct Outcome {
    Cells cells;     // every filled cell of the results page, for four sizes
    QString message; // what stopped the casting; empty when it reached the results
};

MemoryStore storeFor(Rows rows)
{
    MemoryStore store = wizardStore();
    if (rows == Rows::AllowanceMissing)
        store.setValue("elevenOP", 0, "7", QVariant());
    return store;
}

// The person's way: the process's button on its tab, the alloy group, the size, and so on; after
// every press that calculates, a box that was shown ends the casting there.
template <class Store>
Outcome throughTheWindow(const CastingInput &c, Store &store)
{
    auto w = openWindow(store);
    Person person(*w);
    Outcome outcome;
    const auto stopped = [&] {
        if (MessageBox::shownCount() == 0)
            return false;
        outcome.message = MessageBox::last().text;
        return true;
    };
    const auto press = [&](const QString &name) {
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        person.click(name);
        return stopped();
    };
    const auto pass = [&](const char *button, int step) {
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        person.pass(button, step);
        return stopped();
    };

    const CastingProcess &process = castingProcesses().at(c.process - 1);
    QTabBar *bar = named<QTabWidget>(*w, "sPageControl2")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(process.tab - 1).center());
    person.click(process.buttonName);
    person.click("sok");
    person.click(QStringLiteral("sSpeedButton%1").arg(13 + c.alloy));
    person.type("srazmer1", c.overallSize);
    if (press("sok2") || pass("sdalee1", 2))
        return outcome;

    person.type("tolshina3_1", c.thickness);
    person.click("sok5");
    person.type("dlina3_1", c.length);
    if (press("sok6"))
        return outcome;
    person.click(c.mould == Mould::Multiple ? "t1" : "t2");
    person.click(c.treatment == Treatment::NotHeatTreated ? "t3" : "t4");
    if (press("sok7") || pass("sdalee3_1", 3))
        return outcome;

    person.type("massaedit4_1", c.mass);
    if (press("sok4_1"))
        return outcome;
    while (w->worksheet().get("koledit").toInt() < c.nominalSizes.size())
        person.click("sSpeedButton40");
    for (int k = 1; k <= c.nominalSizes.size(); ++k)
        person.type(QString("nomrazedit4_%1").arg(k), c.nominalSizes[k - 1]);
    if (press("sok4_2"))
        return outcome;
    if (press(QStringLiteral("sSpeedButton%1").arg(18 + int(c.machining))) || pass("sdalee4_1", 4))
        return outcome;

    for (const ResultCell &cell : filledCells(4))
        outcome.cells.insert(cell.cell, named<QLabel>(*w, qPrintable(cell.cell))->text());
    return outcome;
}

Outcome throughTheEngine(const CastingInput &c, RefStore &store)
{
    Outcome outcome;
    try {
        const Worksheet ws = engine::calculateCasting(c, store);
        for (const ResultCell &cell : filledCells(4))
            outcome.cells.insert(cell.cell, shownText(ws, cell));
    } catch (const TochlitError &e) {
        outcome.message = e.message();
    }
    return outcome;
}

CastingInput casting(int process, int alloy, const char *size, const char *thickness, const char *length, Mould mould,
                     Treatment treatment, const char *mass, const QStringList &nominal, Machining machining)
{
    return CastingInput{process, alloy, size, thickness, length, mould, treatment, mass, nominal, machining};
}

} // namespace

Q_DECLARE_METATYPE(CastingInput)
Q_DECLARE_METATYPE(Rows)

class TestSameFigures : public QObject {
    Q_OBJECT
private slots:
    void windowAndEngineAgree_data()
    {
        QTest::addColumn<CastingInput>("input");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<bool>("computed");

        const CastingInput oneSize = casting(5, 1, "500", "10", "200", Mould::Multiple, Treatment::NotHeatTreated,
                                             "2,5", {"120"}, Machining::Rough);
        QTest::newRow("one size") << oneSize << Rows::AsTheyAre << true;
        QTest::newRow("four sizes on the third tab")
            << casting(11, 3, "300", "5", "25", Mould::Single, Treatment::HeatTreatedStraightened, "0,5",
                       {"10", "50", "150", "280"}, Machining::Finish)
            << Rows::AsTheyAre << true;
        QTest::newRow("sizes and ratio on their brackets' bounds")
            << casting(5, 1, "630", "5", "25", Mould::Single, Treatment::HeatTreatedStraightened, "4",
                       {"63", "160", "125"}, Machining::Rough)
            << Rows::AsTheyAre << true;
        CastingInput finish = oneSize;
        finish.machining = Machining::Finish;
        QTest::newRow("an allowance without a record") << finish << Rows::AsTheyAre << false;

        QTest::newRow("a figure the data lacks") << oneSize << Rows::AllowanceMissing << false;
        CastingInput otherAlloy = oneSize;
        otherAlloy.alloy = 2;
        QTest::newRow("a class whose column the size table lacks") << otherAlloy << Rows::AsTheyAre << false;
        CastingInput outsideForms = oneSize;
        outsideForms.nominalSizes = {"120", "400"};
        QTest::newRow("a second size outside the form table") << outsideForms << Rows::AsTheyAre << false;
    }

    // Castings drawn at random (a fixed seed) within the inputs' limits, on the Access file of
    // the real schema, whose tables are complete: whether one reaches the results or stops, the
    // window shows what the engine gives, and enough reach the results for the cells to count.
    void windowAndEngineAgreeOnDrawnCastings()
    {
        const QString path = QStringLiteral(TOCHLIT_FIXTURES_DIR "/reference-schema.mdb");
        QRandomGenerator random(2612);
        const int drawn = 60;
        int reaching = 0;
        for (int i = 0; i < drawn; ++i) {
            const int process = 1 + random.bounded(castingProcesses().size());
            const CastingProcess &p = castingProcesses().at(process - 1);
            const int overall = 10 + random.bounded(qMin(p.sizeMax, 2000) - 9);
            QStringList nominal;
            for (int k = 0, n = 1 + random.bounded(4); k < n; ++k)
                nominal << QString::number(1 + random.bounded(overall));
            const double mass = 0.01 * (1 + random.bounded(int(qMin(p.massMax, 500.0) * 100) - 1));
            const CastingInput c{process,
                                 1 + random.bounded(4),
                                 QString::number(overall),
                                 QString::number(1 + random.bounded(overall - 1)),
                                 QString::number(1 + random.bounded(overall)),
                                 random.bounded(2) ? Mould::Multiple : Mould::Single,
                                 random.bounded(2) ? Treatment::NotHeatTreated : Treatment::HeatTreatedStraightened,
                                 text::formatGeneral(std::round(mass * 100) / 100),
                                 nominal,
                                 Machining(random.bounded(4))};
            const QString name = QStringLiteral("casting %1 (process %2, %3 mm, %4 kg, sizes %5)")
                                     .arg(i + 1)
                                     .arg(process)
                                     .arg(c.overallSize, c.mass, nominal.join(QLatin1Char(' ')));
            AccessStore windowStore(path);
            const Outcome window = throughTheWindow(c, windowStore);
            if (QTest::currentTestFailed())
                return;
            AccessStore engineStore(path);
            const Outcome engine = throughTheEngine(c, engineStore);
            QVERIFY2(
                window.message.isEmpty() == engine.message.isEmpty() && engine.message.endsWith(window.message),
                qPrintable(QStringLiteral("%1\nwindow: %2\nengine: %3").arg(name, window.message, engine.message)));
            for (auto it = window.cells.cbegin(); it != window.cells.cend(); ++it)
                QVERIFY2(engine.cells.value(it.key()) == it.value(),
                         qPrintable(QStringLiteral("%1: %2: window \"%3\", engine \"%4\"")
                                        .arg(name, it.key(), it.value(), engine.cells.value(it.key()))));
            reaching += window.message.isEmpty();
        }
        QVERIFY2(reaching >= drawn / 4,
                 qPrintable(QStringLiteral("%1 of %2 reach the results").arg(reaching).arg(drawn)));
    }

    void windowAndEngineAgree()
    {
        QFETCH(CastingInput, input);
        QFETCH(Rows, rows);
        QFETCH(bool, computed);
        MemoryStore windowStore = storeFor(rows);
        const Outcome window = throughTheWindow(input, windowStore);
        if (QTest::currentTestFailed())
            return;
        MemoryStore engineStore = storeFor(rows);
        const Outcome engine = throughTheEngine(input, engineStore);

        QVERIFY2(window.message.isEmpty() == computed, qPrintable(window.message));
        QCOMPARE(engine.message.isEmpty(), computed);
        // The engine names the refused size before the window's own words.
        QVERIFY2(engine.message.endsWith(window.message),
                 qPrintable(QStringLiteral("window: %1\nengine: %2").arg(window.message, engine.message)));
        QCOMPARE(window.cells.size(), computed ? filledCells(4).size() : 0);
        for (auto it = window.cells.cbegin(); it != window.cells.cend(); ++it)
            QVERIFY2(engine.cells.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("%1: window \"%2\", engine \"%3\"")
                                    .arg(it.key(), it.value(), engine.cells.value(it.key()))));
    }
};

QTEST_MAIN(TestSameFigures)
#include "tst_samefigures.moc"
