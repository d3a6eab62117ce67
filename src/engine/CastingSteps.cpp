// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CastingSteps.h"

#include "core/Text.h"
#include "engine/AccuracyClass.h"
#include "engine/CalcDopFormi.h"
#include "engine/CalcDopRazmer.h"
#include "engine/CalcMaxDopFormi.h"
#include "engine/CalcObDopusk.h"
#include "engine/CalcPripusk.h"
#include "engine/ElementRatio.h"
#include "engine/InputLimits.h"
#include "engine/MassClass.h"
#include "engine/MassTolerance.h"
#include "engine/MissingFigures.h"
#include "engine/SizeFailure.h"
#include "engine/SizeFields.h"
#include "engine/WarpageDegree.h"
#include "standard/AlloyGroups.h"
#include "standard/ClassMinimumSize.h"
#include "standard/ProcessCatalogue.h"
#include "worksheet/Fields.h"
#include "worksheet/Worksheet.h"

using step3::sizeField;

namespace engine {

void calculateAccuracy(Worksheet &worksheet, RefStore &store, const QString &overallSize)
{
    worksheet.set(field::srazmer, overallSize);
    findAccuracyFigures(worksheet, store);
}

NominalSizeRange nominalSizeRange(const QString &classText, const QString &overallSize)
{
    NominalSizeRange range;
    range.smallest = smallestNominalSize(text::readDecimal(classText));
    range.overallSize = text::readWhole(overallSize);
    return range;
}

void confirmThickness(Worksheet &worksheet, const QString &thickness) { worksheet.set(field::labtolshina, thickness); }

void confirmLength(Worksheet &worksheet, const QString &length)
{
    worksheet.set(field::labdlina, length);
    writeElementRatio(worksheet);
}

void calculateWarpage(Worksheet &worksheet, RefStore &store) { calcWarpageDegree(worksheet, store); }

void confirmMass(Worksheet &worksheet, RefStore &store, const QString &mass)
{
    worksheet.set(field::massaotlivki, mass);
    // Neither figure of an earlier mass outlives a failure of this one's lookups.
    for (const QString &figure : {field::KlassTochnM, field::DopMassi})
        worksheet.set(figure, step3::kNotDetermined);
    step3::calcMassClass(worksheet, store);
    step3::calcMassTolerance(worksheet, store);
}

int nominalSizesInUse(const Worksheet &worksheet) { return text::readWhole(worksheet.get(field::koledit)); }

int addNominalSize(Worksheet &worksheet)
{
    int count = nominalSizesInUse(worksheet);
    if (count < 4) {
        ++count;
        worksheet.set(field::koledit, text::formatWhole(count));
    }
    return count;
}

int removeNominalSize(Worksheet &worksheet)
{
    int count = nominalSizesInUse(worksheet);
    if (count > 1) {
        --count;
        worksheet.set(field::koledit, text::formatWhole(count));
    }
    for (int k = count + 1; k <= 4; ++k)
        worksheet.set(sizeField("nomrazmer4_", k), step3::kNotDetermined);
    return count;
}

std::optional<SizeRefusal> unreadableNominalSize(const Worksheet &worksheet, const QStringList &typed)
{
    const int count = nominalSizesInUse(worksheet);
    for (int k = 1; k <= count; ++k)
        if (!text::isWhole(typed.value(k - 1)))
            return SizeRefusal{k, QStringLiteral("Введен некорректный размер")};
    return std::nullopt;
}

std::optional<SizeRefusal> refusedNominalSize(const Worksheet &worksheet, const QStringList &typed)
{
    if (auto refusal = unreadableNominalSize(worksheet, typed))
        return refusal;
    // Before step 1 has calculated an overall size there is nothing to bound the sizes by.
    const QString overall = worksheet.get(field::srazmer);
    if (!text::isWhole(overall))
        return std::nullopt;
    const QString cls = worksheet.get(field::klasstochn);
    std::optional<int> smallest;
    if (text::isDecimal(cls))
        smallest = nominalSizeRange(cls, overall).smallest;
    const int count = nominalSizesInUse(worksheet);
    for (int k = 1; k <= count; ++k)
        if (auto why = nominalSizeRefusal(text::readWhole(typed.value(k - 1)), text::readWhole(overall), smallest, cls))
            return SizeRefusal{k, *why};
    return std::nullopt;
}

std::optional<SizeRefusal> confirmNominalSizes(Worksheet &worksheet, RefStore &store, const QStringList &typed)
{
    if (auto refusal = refusedNominalSize(worksheet, typed))
        return refusal;
    const int count = nominalSizesInUse(worksheet);
    for (int k = 1; k <= count; ++k)
        worksheet.set(sizeField("nomrazmer4_", k), typed.value(k - 1));
    // A size no longer in use keeps no figure of its own: every key, bracket and figure of it
    // reads "-", so that nothing found for a removed size outlives it. A size in use keeps none of
    // an earlier confirmation: what this one computes reads "-" until it is found, also when a
    // lookup fails part of the way. (The allowances are the kind of machining's to compute.)
    static const QStringList machiningGroups = {QStringLiteral("obprip4_"), QStringLiteral("pripusk4_")};
    for (int k = 1; k <= 4; ++k)
        for (const QString &group : Worksheet::perSizeGroups())
            if (k > count || (group != QLatin1String("nomrazmer4_") && !machiningGroups.contains(group)))
                worksheet.set(Worksheet::sizeFieldName(group, k), step3::kNotDetermined);
    // Each size's size and form tolerances are found apart from each other and from the other
    // sizes'; the total tolerance needs both.
    for (int k = 1; k <= count; ++k) {
        independentPart([&] { step3::CalcDopRazmer(worksheet, store, k); });
        independentPart([&] { step3::CalcDopFormi(worksheet, store, k); });
        step3::CalcMaxDopFormi(worksheet, k);
        step3::CalcObDopusk(worksheet, store, k);
    }
    // A size whose figures were never found is refused; the first one is named.
    for (int k = 1; k <= count; ++k) {
        const QString failure = step3::sizeFailure(worksheet, k);
        if (!failure.isEmpty())
            return SizeRefusal{k, failure};
    }
    return std::nullopt;
}

void chooseMachining(Worksheet &worksheet, RefStore &store, Machining kind)
{
    worksheet.set(field::vidobrabotki, machiningKey(kind));
    const int count = nominalSizesInUse(worksheet);
    // No allowance of an earlier kind outlives a failure for one size.
    for (int k = 1; k <= count; ++k)
        for (const char *group : {"obprip4_", "pripusk4_"})
            worksheet.set(sizeField(group, k), step3::kNotDetermined);
    for (int k = 1; k <= count; ++k)
        independentPart([&] { step3::CalcPripusk(worksheet, store, k); });
}

Worksheet runSteps(const Calculation &c, RefStore &store)
{
    Worksheet ws;
    if (c.process)
        chooseProcess(ws, castingProcesses().at(c.process - 1));
    if (c.done(Milestone::Alloy))
        chooseAlloy(ws, alloyGroups().at(c.alloy - 1));
    if (c.done(Milestone::Size))
        calculateAccuracy(ws, store, c.overallSize);
    // The passage to step 2 bounds the nominal sizes by the class found: a size the class found
    // does not take could not be confirmed.
    if (c.done(Milestone::Step2) && c.done(Milestone::Sizes)) {
        const QString cls = ws.get(field::klasstochn);
        const NominalSizeRange range = nominalSizeRange(cls, c.overallSize);
        for (const QString &size : c.nominalSizes)
            if (const auto refusal = nominalSizeRefusal(size.toLongLong(), range.overallSize, range.smallest, cls))
                throw InputError(InputField::NominalSizes, *refusal);
    }
    if (c.done(Milestone::Thickness))
        confirmThickness(ws, c.thickness);
    if (c.done(Milestone::Length))
        confirmLength(ws, c.length);
    if (c.mould)
        chooseMould(ws, *c.mould);
    if (c.treatment)
        chooseTreatment(ws, *c.treatment);
    if (c.done(Milestone::Warpage))
        calculateWarpage(ws, store);
    if (c.done(Milestone::Mass))
        confirmMass(ws, store, c.mass);
    if (c.done(Milestone::Sizes)) {
        while (nominalSizesInUse(ws) < c.nominalSizes.size())
            addNominalSize(ws);
        if (const auto refusal = confirmNominalSizes(ws, store, c.nominalSizes))
            throw InputError(
                InputField::NominalSizes,
                numberedNominalSizeRefusal(refusal->size, c.nominalSizes.value(refusal->size - 1), refusal->message));
    }
    if (c.done(Milestone::Machining))
        chooseMachining(ws, store, *c.machining);
    return ws;
}

} // namespace engine
