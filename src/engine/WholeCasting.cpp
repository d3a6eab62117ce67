#include "engine/WholeCasting.h"

#include "core/Text.h"
#include "engine/CastingSteps.h"
#include "engine/InputLimits.h"
#include "standard/AlloyGroups.h"
#include "standard/ProcessCatalogue.h"

#include <QRegularExpression>

namespace engine {

namespace {

void refuse(InputField field, const std::optional<QString> &refusal)
{
    if (refusal)
        throw InputError(field, *refusal);
}

// A whole number as the window's entries take it: digits alone. Its value, written back as plain
// digits (a leading zero the entries would not let be typed is dropped).
long long wholeMillimetres(InputField field, const QString &given)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    const QString t = given.trimmed();
    if (!digits.match(t).hasMatch())
        throw InputError(field, unreadableRefusal(field, given));
    return t.toLongLong();
}

// The mass as the mass entry takes it: digits with at most two decimals after a comma (a full
// stop becomes the comma, as in the entry).
QString massText(const QString &given)
{
    static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,12}([.,][0-9]{1,2})?$"));
    QString t = given.trimmed();
    if (!decimal.match(t).hasMatch())
        throw InputError(InputField::Mass, unreadableRefusal(InputField::Mass, given));
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

const CastingProcess &processOf(const CastingInput &input) { return castingProcesses().at(input.process - 1); }

} // namespace

void checkCastingInput(const CastingInput &input)
{
    refuse(InputField::Process, processRefusal(input.process));
    refuse(InputField::Alloy, alloyRefusal(input.alloy));
    const long long size = wholeMillimetres(InputField::OverallSize, input.overallSize);
    refuse(InputField::OverallSize, overallSizeRefusal(size, input.process));
    refuse(InputField::Thickness, thicknessRefusal(wholeMillimetres(InputField::Thickness, input.thickness), size));
    refuse(InputField::Length, lengthRefusal(wholeMillimetres(InputField::Length, input.length), size));
    refuse(InputField::Mass, massRefusal(massText(input.mass), input.process));
    refuse(InputField::NominalSizes, nominalSizeCountRefusal(input.nominalSizes.size()));
    for (const QString &typed : input.nominalSizes)
        refuse(InputField::NominalSizes, nominalSizeRefusal(wholeMillimetres(InputField::NominalSizes, typed), size));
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
    const NominalSizeRange range =
        nominalSizeRange(ws.get(QStringLiteral("klasstochn")), ws.get(QStringLiteral("srazmer")));
    for (const QString &size : nominal)
        refuse(InputField::NominalSizes, nominalSizeRefusal(size.toLongLong(), range.overallSize, range.smallest,
                                                            ws.get(QStringLiteral("klasstochn"))));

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
        throw InputError(InputField::NominalSizes,
                         numberedNominalSizeRefusal(refusal->size, nominal.value(refusal->size - 1), refusal->message));
    chooseMachining(ws, store, input.machining);
    return ws;
}

} // namespace engine
