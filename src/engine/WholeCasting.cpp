#include "engine/WholeCasting.h"

#include "core/Text.h"
#include "engine/CastingSteps.h"
#include "engine/InputLimits.h"
#include "step1/AlloyGroups.h"
#include "step1/ProcessCatalogue.h"

#include <QRegularExpression>

namespace engine {

namespace {

// A whole number as the window's entries take it: digits alone. Its value, written back as plain
// digits (a leading zero the entries would not let be typed is dropped).
long long wholeMillimetres(InputField field, const QString &what, const QString &given)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    const QString t = given.trimmed();
    if (!digits.match(t).hasMatch())
        throw InputError(field, QStringLiteral("%1 «%2»: нужно целое число миллиметров").arg(what, text::excerpt(given)));
    return t.toLongLong();
}

QString mm(long long value) { return text::formatWhole(value) + QStringLiteral(" мм"); }

// The mass as the mass entry takes it: digits with at most two decimals after a comma (a full
// stop becomes the comma, as in the entry).
QString massText(const QString &given)
{
    static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,12}([.,][0-9]{1,2})?$"));
    QString t = given.trimmed();
    if (!decimal.match(t).hasMatch())
        throw InputError(InputField::Mass,
                         QStringLiteral("Масса отливки «%1»: нужно число килограммов, не более двух знаков после запятой")
                             .arg(text::excerpt(given)));
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

const CastingProcess &processOf(const CastingInput &input) { return castingProcesses().at(input.process - 1); }

} // namespace

void checkCastingInput(const CastingInput &input)
{
    const int processes = int(castingProcesses().size());
    if (input.process < 1 || input.process > processes)
        throw InputError(InputField::Process, QStringLiteral("Технологического процесса %1 нет: процессы пронумерованы от 1 до %2")
                                                  .arg(input.process)
                                                  .arg(processes));
    const int alloys = int(alloyGroups().size());
    if (input.alloy < 1 || input.alloy > alloys)
        throw InputError(InputField::Alloy,
                         QStringLiteral("Типа сплава %1 нет: типы пронумерованы от 1 до %2").arg(input.alloy).arg(alloys));
    const CastingProcess &process = processOf(input);

    const long long size = wholeMillimetres(InputField::OverallSize, QStringLiteral("Наибольший габаритный размер"),
                                            input.overallSize);
    if (!overallSizeAccepted(size, process.sizeMax))
        throw InputError(InputField::OverallSize,
                         QStringLiteral("Наибольший габаритный размер %1 вне допустимого для процесса %2: от 1 до %3 (менее %4)")
                             .arg(mm(size))
                             .arg(input.process)
                             .arg(mm(process.sizeMax), process.limitText));

    const long long thickness = wholeMillimetres(InputField::Thickness, QStringLiteral("Толщина элемента"), input.thickness);
    if (!thicknessAccepted(thickness, size))
        throw InputError(InputField::Thickness,
                         QStringLiteral("Толщина элемента %1 вне допустимого: от 1 до %2 (менее наибольшего габаритного "
                                        "размера %3)")
                             .arg(mm(thickness), mm(size - 1), mm(size)));

    const long long length = wholeMillimetres(InputField::Length, QStringLiteral("Длина элемента"), input.length);
    if (!lengthAccepted(length, size))
        throw InputError(InputField::Length,
                         QStringLiteral("Длина элемента %1 вне допустимого: от 1 до %2 (не более наибольшего габаритного "
                                        "размера)")
                             .arg(mm(length), mm(size)));

    const double mass = text::readDecimal(massText(input.mass));
    if (!massAccepted(mass, kMassMin, process.massMax))
        throw InputError(InputField::Mass, QStringLiteral("Масса отливки %1 кг вне допустимого для процесса %2: от %3 до менее %4 кг")
                                               .arg(massText(input.mass))
                                               .arg(input.process)
                                               .arg(massMinText(), process.massMaxText));

    const qsizetype count = input.nominalSizes.size();
    if (count < 1 || count > 4)
        throw InputError(InputField::NominalSizes,
                         QStringLiteral("Номинальных размеров %1: нужно от одного до четырёх").arg(count));
    for (const QString &typed : input.nominalSizes) {
        const long long nominal = wholeMillimetres(InputField::NominalSizes, QStringLiteral("Номинальный размер"), typed);
        if (!nominalSizeAccepted(nominal, 1, size))
            throw InputError(InputField::NominalSizes,
                             QStringLiteral("Номинальный размер %1 вне допустимого: от 1 до %2 (менее наибольшего "
                                            "габаритного размера %3)")
                                 .arg(mm(nominal), mm(size - 1), mm(size)));
    }
}

Worksheet calculateCasting(const CastingInput &input, RefStore &store)
{
    checkCastingInput(input);
    const auto whole = [](const QString &typed) { return text::formatWhole(typed.trimmed().toLongLong()); };
    QStringList nominal;
    for (const QString &typed : input.nominalSizes)
        nominal << whole(typed);

    Worksheet ws;
    // Step 1.
    chooseProcess(ws, processOf(input));
    chooseAlloy(ws, alloyGroups().at(input.alloy - 1));
    calculateAccuracy(ws, store, whole(input.overallSize));
    // The passage to step 2 bounds the nominal sizes by the class found.
    const NominalSizeRange range = nominalSizeRange(ws.get(QStringLiteral("klasstochn")), ws.get(QStringLiteral("srazmer")));
    if (range.smallest) {
        for (const QString &size : nominal) {
            if (!nominalSizeAccepted(size.toDouble(), *range.smallest, range.overallSize))
                throw InputError(InputField::NominalSizes,
                                 QStringLiteral("Номинальный размер %1 вне допустимого для класса размерной точности %2: "
                                                "от %3 до %4")
                                     .arg(mm(size.toLongLong()), ws.get(QStringLiteral("klasstochn")),
                                          mm(*range.smallest), mm(range.overallSize - 1)));
        }
    }

    // Step 2.
    confirmThickness(ws, whole(input.thickness));
    confirmLength(ws, whole(input.length));
    chooseMould(ws, input.mould);
    chooseTreatment(ws, input.treatment);
    calculateWarpage(ws, store);

    // Step 3.
    confirmMass(ws, store, massText(input.mass));
    while (nominalSizesInUse(ws) < nominal.size())
        addNominalSize(ws);
    if (const auto refusal = confirmNominalSizes(ws, store, nominal))
        throw InputError(InputField::NominalSizes, QStringLiteral("Номинальный размер №%1 (%2): %3")
                                                       .arg(refusal->size)
                                                       .arg(mm(nominal.value(refusal->size - 1).toLongLong()),
                                                            refusal->message));
    chooseMachining(ws, store, input.machining);
    return ws;
}

} // namespace engine
