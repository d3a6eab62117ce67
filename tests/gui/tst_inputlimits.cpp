// SPDX-License-Identifier: GPL-3.0-or-later
// One set of input limits: a value on each limit, and one past it, is taken or refused alike by
// the window (its button is enabled), by the whole calculation of tochlit-calc and by the
// calculation file's reader (with the recalculation that opening runs), and the two that say why
// say it in the same words.
#include "core/Errors.h"
#include "document/CalculationFile.h"
#include "engine/CastingSteps.h"
#include "engine/WholeCasting.h"
#include "support/Wizard.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace wizard;
using engine::InputField;

namespace {

// What a person enters, with the window's buttons for the process and the kind of machining.
struct Inputs {
    int process;
    QString processButton;
    int processTab;
    int alloy;
    QString size, thickness, length;
    engine::Mould mould;
    QString mouldButton;
    engine::Treatment treatment;
    QString treatmentButton;
    QString mass, nominal;
    engine::Machining machining;
};

// Process 5, alloy group 1: class 9. Process 11, alloy group 3: class 12, whose smallest nominal
// size is 6.
const Inputs kClass9 = {5,     "sSpeedButton5",
                        1,     1,
                        "500", "10",
                        "200", engine::Mould::Multiple,
                        "t1",  engine::Treatment::NotHeatTreated,
                        "t3",  "2,5",
                        "120", engine::Machining::Rough};
const Inputs kClass12 = {11,    "sSpeedButton11",
                         3,     3,
                         "300", "5",
                         "25",  engine::Mould::Single,
                         "t2",  engine::Treatment::HeatTreatedStraightened,
                         "t4",  "0,5",
                         "10",  engine::Machining::Finish};

Inputs with(Inputs in, InputField field, const QString &value)
{
    switch (field) {
    case InputField::OverallSize: in.size = value; break;
    case InputField::Thickness: in.thickness = value; break;
    case InputField::Length: in.length = value; break;
    case InputField::Mass: in.mass = value; break;
    case InputField::NominalSizes: in.nominal = value; break;
    default: qFatal("no such row");
    }
    return in;
}

// The wizard's rows, with the size tolerances of nominal sizes up to 6 mm, so that the smallest
// nominal size of class 12 finds its figures.
MemoryStore limitsStore()
{
    MemoryStore s = wizardStore();
    s.addRow("fiveDRO", {whole(6), txt("0,7"), txt("0,8"), txt("0,9")});
    return s;
}

// tochlit-calc's check: why the whole calculation refused the input, or nothing when it did not
// (it may still stop later, at a figure the rows lack).
QString calcRefusal(const Inputs &in, InputField field, RefStore &store)
{
    engine::CastingInput input;
    input.process = in.process;
    input.alloy = in.alloy;
    input.overallSize = in.size;
    input.thickness = in.thickness;
    input.length = in.length;
    input.mould = in.mould;
    input.treatment = in.treatment;
    input.mass = in.mass;
    input.nominalSizes = QStringList{in.nominal};
    input.machining = in.machining;
    try {
        engine::calculateCasting(input, store);
    } catch (const engine::InputError &e) {
        if (e.field() == field)
            return e.message();
    } catch (const TochlitError &) {
    }
    return QString();
}

// The file's reader, then the recalculation that opening runs: why the calculation was refused,
// or nothing.
QString fileRefusal(const Inputs &in, RefStore &store)
{
    engine::Calculation c;
    c.process = in.process;
    c.alloy = in.alloy;
    c.overallSize = in.size;
    c.thickness = in.thickness;
    c.length = in.length;
    c.mould = in.mould;
    c.treatment = in.treatment;
    c.mass = in.mass;
    c.nominalSizes = QStringList{in.nominal};
    c.machining = in.machining;
    c.completed = engine::kMilestones;
    c.page = 4;
    c.subStep = 0;
    try {
        engine::runSteps(document::fromJson(document::toJson(c)), store);
    } catch (const document::FileError &e) {
        return e.message();
    } catch (const engine::InputError &e) {
        return e.message();
    } catch (const TochlitError &) {
    }
    return QString();
}

// A click into the entry (which empties it), then the keys; whether the entry holds them.
bool typeInto(TForm1 &w, const char *entry, const QString &keys)
{
    auto *e = named<NumericEntry>(w, entry);
    if (!w.isActiveWindow())
        QApplication::setActiveWindow(&w);
    QTest::mouseClick(e, Qt::LeftButton);
    QTest::keyClicks(e, keys);
    return e->plainText() == keys;
}

// The window: the pages taken as far as the input's entry with the other inputs, then the value
// typed; whether the entry's button takes it.
bool windowAccepts(const Inputs &in, InputField field, RefStore &store)
{
    auto w = openWindow(store);
    Person p(*w);
    QTabBar *bar = named<QTabWidget>(*w, "sPageControl2")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(in.processTab - 1).center());
    p.click(in.processButton);
    p.click("sok");
    p.click(QString("sSpeedButton%1").arg(13 + in.alloy));
    const bool sizeTyped = typeInto(*w, "srazmer1", in.size);
    if (field == InputField::OverallSize)
        return sizeTyped && named<QWidget>(*w, "sok2")->isEnabled();
    p.click("sok2");
    p.pass("sdalee1", 2);

    const bool thicknessTyped = typeInto(*w, "tolshina3_1", in.thickness);
    if (field == InputField::Thickness)
        return thicknessTyped && named<QWidget>(*w, "sok5")->isEnabled();
    p.click("sok5");
    const bool lengthTyped = typeInto(*w, "dlina3_1", in.length);
    if (field == InputField::Length)
        return lengthTyped && named<QWidget>(*w, "sok6")->isEnabled();
    p.click("sok6");
    p.click(in.mouldButton);
    p.click(in.treatmentButton);
    p.click("sok7");
    p.pass("sdalee3_1", 3);

    const bool massTyped = typeInto(*w, "massaedit4_1", in.mass);
    if (field == InputField::Mass)
        return massTyped && named<QWidget>(*w, "sok4_1")->isEnabled();
    p.click("sok4_1");
    return typeInto(*w, "nomrazedit4_1", in.nominal) && named<QWidget>(*w, "sok4_2")->isEnabled();
}

} // namespace

Q_DECLARE_METATYPE(Inputs)
Q_DECLARE_METATYPE(InputField)

class TestInputLimits : public QObject {
    Q_OBJECT
private slots:
    void limitsAgree_data();
    void limitsAgree();
};

void TestInputLimits::limitsAgree_data()
{
    QTest::addColumn<Inputs>("base");
    QTest::addColumn<InputField>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("refusal"); // how the refusal starts; empty: taken

    const auto row = [](const char *name, const Inputs &base, InputField field, const char *value,
                        const char *refusal) {
        QTest::newRow(name) << base << field << QString(value) << QString(refusal);
    };
    row("size at the process's largest", kClass9, InputField::OverallSize, "3999", "");
    row("size at the process's limit", kClass9, InputField::OverallSize, "4000",
        "Наибольший габаритный размер 4000 мм вне допустимого для процесса 5: от 1 до 3999 мм (менее 4000 мм)");
    row("thickness one below the size", kClass9, InputField::Thickness, "499", "");
    row("thickness as the size", kClass9, InputField::Thickness, "500",
        "Толщина элемента 500 мм вне допустимого: от 1 до 499 мм");
    row("length as the size", kClass9, InputField::Length, "500", "");
    row("length one above the size", kClass9, InputField::Length, "501",
        "Длина элемента 501 мм вне допустимого: от 1 до 500 мм");
    row("mass just below the process's limit", kClass9, InputField::Mass, "99999,99", "");
    row("mass at the process's limit", kClass9, InputField::Mass, "100000",
        "Масса отливки 100000 кг вне допустимого для процесса 5: от 0,01 до менее 100000 кг");
    row("nominal size as the size", kClass12, InputField::NominalSizes, "300", "");
    row("nominal size one above the size", kClass12, InputField::NominalSizes, "301",
        "Номинальный размер 301 мм вне допустимого: от 1 до 300 мм");
    row("smallest nominal size of the class", kClass12, InputField::NominalSizes, "6", "");
    row("nominal size below the class's smallest", kClass12, InputField::NominalSizes, "5",
        "Номинальный размер 5 мм вне допустимого для класса размерной точности 12: от 6 до 300 мм");
}

void TestInputLimits::limitsAgree()
{
    QFETCH(Inputs, base);
    QFETCH(InputField, field);
    QFETCH(QString, value);
    QFETCH(QString, refusal);
    const Inputs in = with(base, field, value);
    MemoryStore store = limitsStore();

    const QString calc = calcRefusal(in, field, store);
    const QString file = fileRefusal(in, store);
    const bool window = windowAccepts(in, field, store);
    if (QTest::currentTestFailed())
        return;

    if (refusal.isEmpty()) {
        QVERIFY2(calc.isEmpty(), qPrintable(calc));
        QVERIFY2(file.isEmpty(), qPrintable(file));
        QVERIFY(window);
        return;
    }
    QVERIFY2(calc.startsWith(refusal), qPrintable(calc));
    // The file puts the same words after its own.
    QVERIFY2(file.contains(calc), qPrintable(file + "\n" + calc));
    QVERIFY(!window);
}

QTEST_MAIN(TestInputLimits)
#include "tst_inputlimits.moc"
