#include "engine/AccuracyClass.h"

#include "core/Errors.h"
#include "core/Text.h"
#include "refdata/Lookup.h"
#include "standard/Bounds.h"
#include "standard/Tables.h"
#include "worksheet/Worksheet.h"

#include <QList>
#include <QStringList>

namespace {

// The fields the calculation fills, in the order it fills them.
const QStringList &accuracyFields()
{
    static const QStringList fields = {QStringLiteral("klasstochn"), QStringLiteral("stepentochn"),
                                       QStringLiteral("ryad"), QStringLiteral("MinLitPrip")};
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

    const QString sizeText = ws.get(QStringLiteral("srazmer"));
    const auto bracket = overallSizeBracket(text::readWhole(sizeText));
    if (!bracket)
        throw TochlitError(QStringLiteral("Наибольший габаритный размер отливки %1 мм вне интервалов таблицы «%2» "
                                          "(до %3 мм)")
                               .arg(sizeText, standard::tableTitle(standard::table::oneKRTO))
                               .arg(standard::overallSizeBounds().bounds().last()));

    // The column of both accuracy tables is the one the alloy group names.
    const QString alloyColumn = ws.get(QStringLiteral("tipsplava"));

    lookupInto(ws, store, standard::table::oneKRTO,
               {LookupKey::ofWhole(standard::column::max, *bracket),
                LookupKey::ofWholeText(standard::column::id, ws.get(QStringLiteral("T9TexProcID")))},
               alloyColumn, QStringLiteral("klasstochn"));

    const QString surfaceKey = ws.get(QStringLiteral("t11texprocid"));
    if (surfaceKey != kNotDetermined)
        lookupInto(ws, store, standard::table::twoSTPO,
                   {LookupKey::ofWhole(standard::column::max, *bracket),
                    LookupKey::ofWholeText(standard::column::id, surfaceKey)},
                   alloyColumn, QStringLiteral("stepentochn"));

    // The degree found is the key of the allowance row, and the row the key of the minimal
    // allowance.
    lookupInto(ws, store, standard::table::eightRPNOO,
               {LookupKey::ofWholeText(standard::column::stepenTochnPov, ws.get(QStringLiteral("stepentochn")))},
               standard::column::ryadBolishie, QStringLiteral("ryad"));

    lookupInto(ws, store, standard::table::nineMLP,
               {LookupKey::ofWholeText(standard::column::ryad, ws.get(QStringLiteral("ryad")))},
               standard::column::litPripusk, QStringLiteral("MinLitPrip"));
}
