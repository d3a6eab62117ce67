// SPDX-License-Identifier: GPL-3.0-or-later
// One step sequence and one input check. The whole calculation of a casting (tochlit-calc's) and
// the reopening of a calculation file give the same worksheet on a table of generated castings, or
// refuse the casting in the same words; and one bad input is refused in the same words by the
// engine, the command line and the file.
#include "cli/CastingOutcome.h"
#include "document/CalculationFile.h"
#include "engine/CastingSteps.h"
#include "engine/WholeCasting.h"
#include "support/Wizard.h"

#include <QRandomGenerator>
#include <QTest>

using engine::CastingInput;
using engine::Machining;
using engine::Mould;
using engine::Treatment;
using wizard::wizardStore;

namespace {

// What a calculation gave: every field of the worksheet with its text and the table it was read
// from, or the message that stopped it.
struct Outcome {
    QMap<QString, QString> fields;
    QString message;
};

Outcome outcomeOf(const Worksheet &ws)
{
    Outcome o;
    for (const QString &name : ws.names()) {
        const FigureSource source = ws.source(name);
        o.fields.insert(name,
                        ws.get(name) + QStringLiteral(" [%1 %2]").arg(int(source.kind)).arg(source.request.table));
    }
    return o;
}

Outcome throughTheEngine(const CastingInput &in, RefStore &store)
{
    try {
        return outcomeOf(engine::calculateCasting(in, store));
    } catch (const TochlitError &e) {
        return {{}, e.message()};
    }
}

// The casting as the window writes it into a file after the results were shown, written, read
// back and run again, as opening the file runs it.
Outcome throughTheFile(const CastingInput &in, RefStore &store)
{
    engine::Calculation c;
    c.process = in.process;
    c.alloy = in.alloy;
    c.overallSize = in.overallSize;
    c.thickness = in.thickness;
    c.length = in.length;
    c.mould = in.mould;
    c.treatment = in.treatment;
    c.mass = in.mass;
    c.nominalSizes = in.nominalSizes;
    c.machining = in.machining;
    c.completed = engine::kMilestones;
    c.page = 4;
    c.subStep = 0;
    try {
        return outcomeOf(engine::runSteps(document::fromJson(document::toJson(c)), store));
    } catch (const TochlitError &e) {
        return {{}, e.message()};
    }
}

// tochlit-calc's message for the casting given as options, or nothing when it was computed.
QString throughTheCommandLine(const CastingInput &in, RefStore &store)
{
    const char *const moulds[] = {"multiple", "single"};
    const char *const treatments[] = {"none", "straightened"};
    const char *const kinds[] = {"rough", "semi", "finish", "fine"};
    const cli::CastingRecord record = {
        {"process", QString::number(in.process)},
        {"alloy", QString::number(in.alloy)},
        {"size", in.overallSize},
        {"thickness", in.thickness},
        {"length", in.length},
        {"mould", moulds[int(in.mould)]},
        {"treatment", treatments[int(in.treatment)]},
        {"mass", in.mass},
        {"nominal", in.nominalSizes.join(',')},
        {"machining", kinds[int(in.machining)]},
    };
    return cli::computeOutcome(record, 0, store).error;
}

CastingInput casting(int process, int alloy, const char *size, const char *thickness, const char *length,
                     const char *mass, const QStringList &nominal)
{
    return CastingInput{process,
                        alloy,
                        size,
                        thickness,
                        length,
                        Mould::Single,
                        Treatment::HeatTreatedStraightened,
                        mass,
                        nominal,
                        Machining::Finish};
}

// Castings that reach the results on the wizard's rows, each input changed now and then to a value
// on or past its limit, or to a process or alloy group whose figures the rows lack; the same
// castings every run.
QList<CastingInput> generatedCastings(int count)
{
    const QList<CastingInput> bases = {
        {5, 1, "500", "10", "200", Mould::Multiple, Treatment::NotHeatTreated, "2,5", {"120"}, Machining::Rough},
        casting(11, 3, "300", "5", "25", "0,5", {"10", "50", "150", "280"}),
        casting(5, 1, "630", "5", "25", "4", {"63", "160", "125"})};
    const QList<QStringList> nominal = {
        {"120"}, {"6"}, {"5"}, {"63", "160", "125"}, {"120", "400"}, {"300", "630"}, {"1", "2", "3", "4", "5"}};
    QRandomGenerator random(2026);
    const auto sometimes = [&] { return random.bounded(5) == 0; };
    const auto pick = [&](const QStringList &values) { return values.at(random.bounded(int(values.size()))); };
    QList<CastingInput> castings;
    for (int i = 0; i < count; ++i) {
        CastingInput in = bases.at(random.bounded(int(bases.size())));
        if (sometimes())
            in.process = QList<int>{5, 11, 1, 13, 14}.at(random.bounded(5));
        if (sometimes())
            in.alloy = 1 + random.bounded(4);
        if (sometimes())
            in.overallSize = pick({"300", "630", "3999", "4000", "12345678"});
        if (sometimes())
            in.thickness = pick({"5", "299", "300", "499", "0"});
        if (sometimes())
            in.length = pick({"25", "300", "301", "630"});
        if (sometimes())
            in.mould = Mould(random.bounded(2));
        if (sometimes())
            in.treatment = Treatment(random.bounded(2));
        if (sometimes())
            in.mass = pick({"0,5", "0,01", "0", "99999,99", "100000", "2,505", "1234567890"});
        if (sometimes())
            in.nominalSizes = nominal.at(random.bounded(int(nominal.size())));
        if (sometimes())
            in.machining = Machining(random.bounded(4));
        castings << in;
    }
    return castings;
}

} // namespace

Q_DECLARE_METATYPE(CastingInput)

class TestStepSequence : public QObject {
    Q_OBJECT
private slots:
    void fileAndWholeCalculationAgree()
    {
        MemoryStore store = wizardStore();
        int computed = 0;
        for (const CastingInput &in : generatedCastings(400)) {
            const Outcome engine = throughTheEngine(in, store);
            const Outcome file = throughTheFile(in, store);
            const QString casting =
                QStringLiteral("process %1, alloy %2, size %3, thickness %4, length %5, mass %6, "
                               "nominal %7")
                    .arg(in.process)
                    .arg(in.alloy)
                    .arg(in.overallSize, in.thickness, in.length, in.mass, in.nominalSizes.join(','));
            // The file puts the engine's words after its own.
            QVERIFY2(engine.message.isEmpty() ? file.message.isEmpty() : file.message.contains(engine.message),
                     qPrintable(QStringLiteral("%1\nengine: %2\nfile: %3").arg(casting, engine.message, file.message)));
            QVERIFY2(file.fields == engine.fields, qPrintable(casting));
            computed += engine.message.isEmpty();
        }
        // The table reaches the results often enough to compare whole worksheets.
        QVERIFY2(computed >= 50, qPrintable(QString::number(computed)));
    }

    void oneMessageForABadInput_data()
    {
        QTest::addColumn<CastingInput>("input");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("message");
        // Process 11, alloy group 3: class 12, whose smallest nominal size is 6.
        const CastingInput good = casting(11, 3, "300", "5", "25", "0,5", {"10", "50", "150", "280"});
        const auto row = [&](const char *name, CastingInput in, const char *option, const QString &message) {
            QTest::newRow(name) << in << QString(option) << message;
        };
        CastingInput in = good;
        in.process = 14;
        row("a process the catalogue lacks", in, "process",
            "Технологического процесса 14 нет: процессы пронумерованы от 1 до 13");
        in = good;
        in.overallSize = "12345678";
        row("an overall size of eight digits", in, "size",
            "Наибольший габаритный размер 12345678 мм вне допустимого для процесса 11: от 1 до 629 мм (менее 630 мм)");
        in = good;
        in.thickness = "300";
        row("a thickness as the overall size", in, "thickness",
            "Толщина элемента 300 мм вне допустимого: от 1 до 299 мм (менее наибольшего габаритного размера 300 мм)");
        in = good;
        in.mass = "2,505";
        row("a mass with three decimals", in, "mass",
            "Масса отливки «2,505»: нужно число килограммов, не более двух знаков после запятой");
        in = good;
        in.mass = "1234567890";
        row("a mass of ten digits", in, "mass",
            "Масса отливки 1234567890 кг вне допустимого для процесса 11: от 0,01 до менее 100000 кг");
        in = good;
        in.nominalSizes = QStringList{"10", "5"};
        row("a nominal size below the class's smallest", in, "nominal",
            "Номинальный размер 5 мм вне допустимого для класса размерной точности 12: от 6 до 300 мм (не более "
            "наибольшего габаритного размера)");
    }
    void oneMessageForABadInput()
    {
        QFETCH(CastingInput, input);
        QFETCH(QString, option);
        QFETCH(QString, message);
        MemoryStore store = wizardStore();
        QCOMPARE(throughTheEngine(input, store).message, message);
        QCOMPARE(throughTheCommandLine(input, store), QStringLiteral("--%1: %2").arg(option, message));
        const QString file = throughTheFile(input, store).message;
        QVERIFY2(file.contains(message), qPrintable(file));
    }
};

QTEST_MAIN(TestStepSequence)
#include "tst_stepsequence.moc"
