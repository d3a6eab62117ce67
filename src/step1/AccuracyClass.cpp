#include "step1/AccuracyClass.h"

#include "core/Brackets.h"
#include "core/Errors.h"
#include "core/Text.h"
#include "refdata/FigureTerms.h"
#include "refdata/Lookup.h"
#include "worksheet/Worksheet.h"

#include <QList>
#include <QStringList>

namespace {

const QList<double> &sizeBounds()
{
    static const QList<double> bounds = {0, 100, 250, 630, 1600, 4000, 10000, 1000000};
    return bounds;
}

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
    const auto index = findBracketIndex(sizeBounds(), double(size));
    if (!index)
        return std::nullopt;
    return int(sizeBounds()[*index]);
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
                               .arg(sizeText, standardTable(QStringLiteral("oneKRTO")))
                               .arg(sizeBounds().last()));

    // The column of both accuracy tables is the one the alloy group names.
    const QString alloyColumn = ws.get(QStringLiteral("tipsplava"));

    lookupInto(ws, store, QStringLiteral("oneKRTO"),
               {LookupKey::ofWhole(QStringLiteral("max"), *bracket),
                LookupKey::ofWholeText(QStringLiteral("id"), ws.get(QStringLiteral("T9TexProcID")))},
               alloyColumn, QStringLiteral("klasstochn"));

    const QString surfaceKey = ws.get(QStringLiteral("t11texprocid"));
    if (surfaceKey != kNotDetermined)
        lookupInto(ws, store, QStringLiteral("twoSTPO"),
                   {LookupKey::ofWhole(QStringLiteral("max"), *bracket),
                    LookupKey::ofWholeText(QStringLiteral("id"), surfaceKey)},
                   alloyColumn, QStringLiteral("stepentochn"));

    // The degree found is the key of the allowance row, and the row the key of the minimal
    // allowance.
    lookupInto(ws, store, QStringLiteral("eightRPNOO"),
               {LookupKey::ofWholeText(QStringLiteral("stepentochnpov"), ws.get(QStringLiteral("stepentochn")))},
               QStringLiteral("ryadbolishie"), QStringLiteral("ryad"));

    lookupInto(ws, store, QStringLiteral("nineMLP"),
               {LookupKey::ofWholeText(QStringLiteral("ryad"), ws.get(QStringLiteral("ryad")))},
               QStringLiteral("litpripusk"), QStringLiteral("MinLitPrip"));
}
