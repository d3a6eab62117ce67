// SPDX-License-Identifier: GPL-3.0-or-later
// An input bounded by another stays within its limits when the other changes: a casting is taken
// to the results, then the overall size or the process is changed on step 1 so that a confirmed
// input falls outside its limits. The step resting on it is withdrawn, its entry keeps the text
// the user typed, confirming that text again says the limit it breaks, and a calculation saved
// meanwhile opens. Corrected and taken to the results again, the window, tochlit-calc's whole
// calculation and the calculation file give the same figures.
#include "app/WizardState.h"
#include "core/Errors.h"
#include "document/CalculationFile.h"
#include "engine/CastingSteps.h"
#include "engine/Progress.h"
#include "engine/ResultRows.h"
#include "engine/WholeCasting.h"
#include "standard/ProcessCatalogue.h"
#include "support/Wizard.h"
#include "widgets/MessageBox.h"

#include <QLabel>
#include <QTest>

using namespace wizard;
using engine::Milestone;

namespace {

enum class Change { SizeBelowLength, SizeBelowThickness, SizeBelowNominal, ProcessSmallerSize, ProcessSmallerMass };

// The wizard's rows with those of process 1 (keys 1 and 1), whose masses end below 100 kg, heavier
// castings and thicker elements.
MemoryStore boundStore()
{
    MemoryStore s = wizardStore();
    s.addRow("oneKRTO", {whole(630), whole(1), whole(9), whole(10), whole(10), whole(11)});
    s.addRow("twoSTPO", {whole(630), whole(1), whole(5), whole(6), whole(6), whole(7)});
    s.addRow("fourKTM", {txt("100"), whole(1), txt("8"), txt("9"), txt("9"), txt("10")});
    s.addRow("fourKTM", {txt("1000"), whole(5), txt("9"), txt("10"), txt("10"), txt("11")});
    s.addRow("fourKTM", {txt("10"), whole(8), txt("6"), txt("6"), txt("6"), txt("6")});
    s.addRow("sevenDMO", {100.0, txt("7"), txt("8"), txt("7,5")});
    s.addRow("sevenDMO", {1000.0, txt("8"), txt("9"), txt("8,5")});
    s.addRow("threeSKET", {txt("0,025"), kMultiple, kPlain, txt("4")});
    s.addRow("threeSKET", {txt("100000000"), kMultiple, kPlain, txt("5")});
    s.addRow("fiveDRO", {whole(630), txt("2,4"), txt("2,4"), txt("2,4")});
    s.addRow("sixDFSKO", {whole(500), txt("0,4"), txt("0,4")});
    s.addRow("sixDFSKO", {whole(630), txt("0,4"), txt("0,4")});
    return s;
}

engine::CastingInput inputOf(int process, const Casting &c)
{
    engine::CastingInput in;
    in.process = process;
    in.alloy = c.alloy;
    in.overallSize = c.size;
    in.thickness = c.thickness;
    in.length = c.length;
    in.mould = c.mould == "t1" ? engine::Mould::Multiple : engine::Mould::Single;
    in.treatment = c.treatment == "t3" ? engine::Treatment::NotHeatTreated : engine::Treatment::HeatTreatedStraightened;
    in.mass = c.mass;
    in.nominalSizes = c.sizes;
    in.machining = engine::Machining(c.kind.mid(QStringLiteral("sSpeedButton").size()).toInt() - 18);
    return in;
}

// Enter in the entry, whose button no longer takes its text: the box that says why.
QString refusalOnEnter(TForm1 &w, const char *entry)
{
    auto *e = named<NumericEntry>(w, entry);
    if (!w.isActiveWindow())
        QApplication::setActiveWindow(&w);
    e->setFocus(Qt::TabFocusReason);
    MessageBox::resetRecord();
    MessageBox::setAnswers(QList<MessageBox::Answer>(20, MessageBox::Answer::Ok));
    QTest::keyClick(e, Qt::Key_Return);
    return MessageBox::shownCount() == 1 ? MessageBox::last().text : QStringLiteral("(no box)");
}

// The calculation as "Сохранить" would write it, read back and opened as "Открыть" opens it: the
// worksheet it gives, or the message that refused it.
QString openedRefusal(TForm1 &w, Worksheet *opened = nullptr)
{
    try {
        const engine::Calculation c = document::fromJson(document::toJson(captureCalculation(w)));
        engine::checkInputs(c);
        const Worksheet ws = engine::runSteps(c, w.store());
        if (opened)
            *opened = ws;
    } catch (const TochlitError &e) {
        return e.message();
    }
    return QString();
}

} // namespace

Q_DECLARE_METATYPE(Change)

class TestBoundChanges : public QObject {
    Q_OBJECT
private slots:
    void aStepRestingOnAnInputOutOfLimitsIsWithdrawn_data();
    void aStepRestingOnAnInputOutOfLimitsIsWithdrawn();
};

void TestBoundChanges::aStepRestingOnAnInputOutOfLimitsIsWithdrawn_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("entry");    // the entry whose confirmed input fell outside
    QTest::addColumn<QString>("kept");     // the text it keeps
    QTest::addColumn<QString>("refusal");  // how its confirmation's message starts
    QTest::addColumn<QString>("corrected"); // what the user types instead
    QTest::newRow("size below the length") << Change::SizeBelowLength << "dlina3_1" << "550"
                                           << "Длина элемента 550 мм вне допустимого: от 1 до 500 мм" << "500";
    QTest::newRow("size below the thickness")
        << Change::SizeBelowThickness << "tolshina3_1" << "520"
        << "Толщина элемента 520 мм вне допустимого: от 1 до 499 мм" << "20";
    QTest::newRow("size below a nominal size") << Change::SizeBelowNominal << "nomrazedit4_1" << "550"
                                               << "Номинальный размер 550 мм вне допустимого для класса размерной точности 9: от 1 до 450 мм"
                                               << "450";
    QTest::newRow("process with a smaller size limit")
        << Change::ProcessSmallerSize << "srazmer1" << "1200"
        << "Наибольший габаритный размер 1200 мм вне допустимого для процесса 11: от 1 до 629 мм" << "600";
    QTest::newRow("process with a smaller mass limit")
        << Change::ProcessSmallerMass << "massaedit4_1" << "500"
        << "Масса отливки 500 кг вне допустимого для процесса 1: от 0,01 до менее 100 кг" << "50";
}

void TestBoundChanges::aStepRestingOnAnInputOutOfLimitsIsWithdrawn()
{
    QFETCH(Change, change);
    QFETCH(QString, entry);
    QFETCH(QString, kept);
    QFETCH(QString, refusal);
    QFETCH(QString, corrected);

    // Sizes within the rows' intervals: 400 to 630 mm and 1000 to 1600 mm.
    Casting c = {"sSpeedButton5", 1, 1, "600", "10", "550", "t1", "t3", "2,5", {"120"}, "sSpeedButton18"};
    int process = 5;
    if (change == Change::SizeBelowThickness)
        c.thickness = "520", c.length = "590";
    if (change == Change::SizeBelowNominal)
        c.sizes = {"550"}, c.length = "400";
    if (change == Change::ProcessSmallerSize)
        c.size = "1200", c.alloy = 3;
    if (change == Change::ProcessSmallerMass)
        c.mass = "500";

    MemoryStore store = boundStore();
    auto w = openWindow(store);
    // No box waits for a person: each one shown is answered, and counted below.
    MessageBox::setAnswers(QList<MessageBox::Answer>(20, MessageBox::Answer::Ok));
    Person person(*w);
    person.step1(c.process, c.processTab, c.alloy, c.size);
    person.step2(c);
    person.step3(c);
    QVERIFY2(!QTest::currentTestFailed(), qPrintable(MessageBox::last().text));
    QVERIFY2(MessageBox::shownCount() == 0, qPrintable(MessageBox::last().text));

    // Back to step 1, and the change.
    person.pass("sButton2", 3);
    person.pass("snazad4_1", 2);
    person.pass("snazad1", 1);
    const auto pickProcess = [&](int number) {
        const CastingProcess &p = castingProcesses().at(number - 1);
        person.click("texprocbut");
        QTabBar *bar = named<QTabWidget>(*w, "sPageControl2")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(p.tab - 1).center());
        person.click(p.buttonName);
        person.click("sok");
        person.click(QString("sSpeedButton%1").arg(13 + c.alloy));
    };
    if (change == Change::ProcessSmallerSize || change == Change::ProcessSmallerMass) {
        process = change == Change::ProcessSmallerSize ? 11 : 1;
        pickProcess(process);
    } else {
        c.size = change == Change::SizeBelowNominal ? "450" : "500";
        person.click("razmerbut");
    }
    if (change != Change::ProcessSmallerSize) {
        person.type("srazmer1", c.size);
        person.click("sok2");
        QVERIFY2(MessageBox::shownCount() == 0, qPrintable(MessageBox::last().text));
        person.pass("sdalee1", 2);
    }
    QVERIFY(!QTest::currentTestFailed());

    // The step resting on the input is withdrawn, the text kept, its confirmation refused.
    const engine::Progress &progress = w->progress();
    auto *e = named<NumericEntry>(*w, qPrintable(entry));
    switch (change) {
    case Change::SizeBelowLength:
    case Change::SizeBelowThickness:
        QVERIFY(!progress.reached(Milestone::Length));
        QVERIFY(!progress.reached(Milestone::Warpage));
        QCOMPARE(progress.reached(Milestone::Thickness), change == Change::SizeBelowLength);
        QVERIFY(!named<QWidget>(*w, "sdalee3_1")->isEnabled());
        QVERIFY(!named<QWidget>(*w, "sKorobOtlivbut")->isEnabled());
        break;
    case Change::SizeBelowNominal:
    case Change::ProcessSmallerMass:
        QVERIFY(progress.reached(Milestone::Warpage));
        person.pass("sdalee3_1", 3);
        QVERIFY(!progress.reached(Milestone::Mass));
        QVERIFY(!named<QWidget>(*w, "sdalee4_1")->isEnabled());
        if (change == Change::SizeBelowNominal) {
            person.type("massaedit4_1", c.mass);
            person.click("sok4_1");
            QVERIFY(!progress.reached(Milestone::Sizes));
        }
        break;
    case Change::ProcessSmallerSize:
        QVERIFY(!progress.reached(Milestone::Size));
        QVERIFY(!named<QWidget>(*w, "sdalee1")->isEnabled());
        break;
    }
    QCOMPARE(e->plainText(), kept);
    const QString said = refusalOnEnter(*w, qPrintable(entry));
    QVERIFY2(said.startsWith(refusal), qPrintable(said));
    QVERIFY(e->hasFocus());
    QCOMPARE(e->plainText(), kept);
    // Saved now, the calculation opens: nothing out of limits is left in it.
    const QString opened = openedRefusal(*w);
    QVERIFY2(opened.isEmpty(), qPrintable(opened));

    // Corrected, and on to the results again.
    MessageBox::resetRecord();
    MessageBox::setAnswers(QList<MessageBox::Answer>(20, MessageBox::Answer::Ok));
    switch (change) {
    case Change::SizeBelowLength:
        c.length = corrected;
        person.type("dlina3_1", c.length);
        person.click("sok6");
        person.click("sok7");
        person.pass("sdalee3_1", 3);
        break;
    case Change::SizeBelowThickness:
        c.thickness = corrected, c.length = "450";
        person.type("tolshina3_1", c.thickness);
        person.click("sok5");
        person.type("dlina3_1", c.length);
        person.click("sok6");
        person.click("sok7");
        person.pass("sdalee3_1", 3);
        break;
    case Change::SizeBelowNominal: break;
    case Change::ProcessSmallerSize:
        c.size = corrected;
        person.type("srazmer1", c.size);
        person.click("sok2");
        person.pass("sdalee1", 2);
        person.click("sKorobOtlivbut");
        person.click("sok7");
        person.pass("sdalee3_1", 3);
        break;
    case Change::ProcessSmallerMass: c.mass = corrected; break;
    }
    if (change == Change::SizeBelowNominal) {
        c.sizes = {corrected};
        person.type("nomrazedit4_1", corrected);
        person.click("sok4_2");
        person.click(c.kind);
        person.pass("sdalee4_1", 4);
    } else {
        person.step3(c);
    }
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY2(MessageBox::shownCount() == 0, qPrintable(MessageBox::last().text));

    // The window, tochlit-calc and the file agree on every figure.
    const Worksheet calc = engine::calculateCasting(inputOf(process, c), store);
    Worksheet file;
    const QString fileRefusal = openedRefusal(*w, &file);
    QVERIFY2(fileRefusal.isEmpty(), qPrintable(fileRefusal));
    for (const ResultCell &cell : filledCells(int(c.sizes.size()))) {
        const QString shown = named<QLabel>(*w, qPrintable(cell.cell))->text();
        QCOMPARE(shownText(calc, cell), shown);
        QCOMPARE(shownText(file, cell), shown);
    }
}

QTEST_MAIN(TestBoundChanges)
#include "tst_boundchanges.moc"
