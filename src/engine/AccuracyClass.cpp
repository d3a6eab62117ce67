// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/AccuracyClass.h"

#include "core/Errors.h"
#include "core/Text.h"
#include "engine/MissingFigures.h"
#include "refdata/Lookup.h"
#include "standard/Bounds.h"
#include "standard/Tables.h"
#include "worksheet/Fields.h"
#include "worksheet/Worksheet.h"

#include <QList>
#include <QStringList>

namespace {

// The fields the calculation fills, in the order it fills them.
const QStringList &accuracyFields()
{
    static const QStringList fields = {field::klasstochn, field::stepentochn, field::ryad, field::MinLitPrip};
    return fields;
}

// Runs one lookup and writes its figure into `destination`; a record that is missing throws.
void lookupInto(Worksheet &worksheet, RefStore &store, const QString &table, const QList<LookupKey> &keys,
                const QString &resultColumn, const QString &destination)
{
    worksheet.setFigure(destination, requiredFigure(store, table, keys, resultColumn));
}

} // namespace

std::optional<int> overallSizeBracket(long long size)
{
    const auto key = standard::overallSizeBounds().keyOf(double(size));
    if (!key)
        return std::nullopt;
    return int(*key);
}

void findAccuracyFigures(Worksheet &ws, RefStore &store)
{
    // Nothing of an earlier calculation, and no start text, outlives this one.
    for (const QString &field : accuracyFields())
        ws.set(field, kNotDetermined);

    const QString sizeText = ws.get(field::srazmer);
    const auto bracket = overallSizeBracket(text::readWhole(sizeText));
    if (!bracket)
        throw TochlitError(QStringLiteral("Наибольший габаритный размер отливки %1 мм вне интервалов таблицы «%2» "
                                          "(до %3 мм)")
                               .arg(sizeText, standard::tableTitle(standard::table::oneKRTO))
                               .arg(standard::overallSizeBounds().bounds().last()));

    // The column of both accuracy tables is the one the alloy group names.
    const QString alloyColumn = ws.get(field::tipsplava);

    // The class and the surface degree are found apart from each other.
    engine::independentPart([&] {
        lookupInto(ws, store, standard::table::oneKRTO,
                   {LookupKey::ofWhole(standard::column::max, *bracket),
                    LookupKey::ofWholeText(standard::column::id, ws.get(field::T9TexProcID))},
                   alloyColumn, field::klasstochn);
    });

    const QString surfaceKey = ws.get(field::t11texprocid);
    if (surfaceKey != kNotDetermined)
        lookupInto(ws, store, standard::table::twoSTPO,
                   {LookupKey::ofWhole(standard::column::max, *bracket),
                    LookupKey::ofWholeText(standard::column::id, surfaceKey)},
                   alloyColumn, field::stepentochn);

    // The degree found is the key of the allowance row, and the row the key of the minimal
    // allowance.
    lookupInto(ws, store, standard::table::eightRPNOO,
               {LookupKey::ofWholeText(standard::column::stepenTochnPov, ws.get(field::stepentochn))},
               standard::column::ryadBolishie, field::ryad);

    lookupInto(ws, store, standard::table::nineMLP,
               {LookupKey::ofWholeText(standard::column::ryad, ws.get(field::ryad))}, standard::column::litPripusk,
               field::MinLitPrip);
}
