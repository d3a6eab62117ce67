// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/TableFit.h"

#include "core/Errors.h"
#include "core/Text.h"
#include "refdata/FigureEntry.h"
#include "refdata/FigureTerms.h"
#include "refdata/Lookup.h"
#include "standard/Tables.h"

#include <QHash>
#include <QStringList>
#include <optional>

namespace tablefit {

namespace {

// The columns of a table the check reads: where each stands in the snapshot.
struct Placed {
    QString name;
    int at = -1;
};

int positionOf(const TableSnapshot &snapshot, const QString &column)
{
    for (qsizetype i = 0; i < snapshot.columns.size(); ++i)
        if (snapshot.columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// The columns of the list that the table has.
QList<Placed> place(const TableSnapshot &snapshot, const QList<standard::Column> &columns)
{
    QList<Placed> out;
    for (const standard::Column &c : columns)
        if (const int at = positionOf(snapshot, c.name); at >= 0)
            out << Placed{c.name, at};
    return out;
}

QString named(const QList<Placed> &keys, const QStringList &values)
{
    QStringList parts;
    for (qsizetype k = 0; k < keys.size(); ++k)
        parts << QStringLiteral("%1 = %2").arg(keys[k].name, values[k]);
    return parts.join(QStringLiteral(", "));
}

// A key value as one text, numbers in the program's general format, so that 100 and 100.0 are
// the same key; nothing for NULL.
std::optional<QString> keyText(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        QString comma = t;
        comma.replace(QLatin1Char('.'), QLatin1Char(','));
        if (text::isDecimal(comma))
            return text::formatGeneral(text::readDecimal(comma));
        return t;
    }
    return valueToText(v);
}

// The keys of a record as a lookup request names them, for the standard's terms of a cell.
FigureRequest requestOf(const QString &table, const QList<Placed> &keys, const QList<QVariant> &record,
                        const QString &column)
{
    FigureRequest request;
    request.table = table;
    request.column = column;
    for (const Placed &k : keys)
        request.keys.append({k.name, valueToText(record[k.at])});
    return request;
}

} // namespace

const standard::TableLayout *layoutOf(const QString &table) { return standard::findLayout(table, Qt::CaseInsensitive); }

QString damagedTable(const QString &table, const QString &reason)
{
    return QStringLiteral("файл повреждён: таблица «%1» не читается — %2").arg(table, reason);
}

void checkFigures(const QString &table, const TableSnapshot &snapshot)
{
    const standard::TableLayout *layout = layoutOf(table);
    if (!layout)
        return;
    const QList<Placed> keys = place(snapshot, layout->keys);
    const QList<Placed> results = place(snapshot, layout->results);
    // The keys of Tables 14 and 5 are the degrees and rows that Tables 11 and 14 give: they hold
    // figures of those tables' kind.
    const QString keysHoldFiguresOf = standard::tableGivingKeys(layout->name);

    for (qsizetype r = 0; r < snapshot.records.size(); ++r) {
        const QList<QVariant> &values = snapshot.records[r];
        const auto check = [&](const Placed &c, const QString &kindOf) {
            const QString holds = storedFigureFault(kindOf, values[c.at]);
            if (holds.isEmpty())
                return;
            const FigureTerms terms = describeFigure(requestOf(layout->name, keys, values, c.name));
            throw DatabaseError(
                damagedTable(layout->name,
                             QStringLiteral("в записи %1 столбец «%2» содержит «%3», а в нём может "
                                            "стоять только %4 (%5; %6; %7)")
                                 .arg(r + 1)
                                 .arg(c.name, valueToText(values[c.at]), holds, terms.table, terms.row, terms.column)));
        };
        if (!keysHoldFiguresOf.isEmpty())
            for (const Placed &k : keys)
                check(k, keysHoldFiguresOf);
        for (const Placed &c : results)
            check(c, layout->name);
    }
}

void checkKeys(const QString &table, const TableSnapshot &snapshot)
{
    const standard::TableLayout *layout = layoutOf(table);
    if (!layout)
        return;
    const QList<Placed> keys = place(snapshot, layout->keys);
    if (keys.size() != layout->keys.size())
        return; // a key column the table lacks is the lookup's to report

    // Two records with the same keys: a lookup takes the first, so a damaged key puts one
    // record's figures in another's place.
    QHash<QStringList, int> recordOfKeys;
    for (qsizetype r = 0; r < snapshot.records.size(); ++r) {
        QStringList signature;
        bool complete = true;
        for (const Placed &k : keys) {
            const auto t = keyText(snapshot.records[r][k.at]);
            complete = complete && t.has_value();
            signature << t.value_or(QString());
        }
        if (!complete) {
            // A record without a key is never found: in a reference table it is a record whose
            // null flags were damaged.
            for (const Placed &k : keys)
                if (snapshot.records[r][k.at].isNull())
                    throw DatabaseError(damagedTable(layout->name, QStringLiteral("в записи %1 нет значения ключевого "
                                                                                  "столбца «%2»")
                                                                       .arg(r + 1)
                                                                       .arg(k.name)));
        }
        const auto earlier = recordOfKeys.constFind(signature);
        if (earlier != recordOfKeys.constEnd())
            throw DatabaseError(
                damagedTable(layout->name, QStringLiteral("записи %1 и %2 имеют одни и те же ключи (%3)")
                                               .arg(*earlier)
                                               .arg(r + 1)
                                               .arg(named(keys, signature))));
        recordOfKeys.insert(signature, int(r) + 1);
    }

    // Every key the program looks the table up by has its record: a key damaged into another
    // value leaves its own missing.
    const QList<QList<QVariant>> domain = standard::programKeyDomain(layout->name);
    if (domain.size() != keys.size())
        return;
    for (const QList<QVariant> &values : domain)
        if (values.isEmpty())
            return;
    QList<qsizetype> index(domain.size(), 0);
    while (true) {
        QStringList signature;
        for (qsizetype k = 0; k < domain.size(); ++k)
            signature << keyText(domain[k][index[k]]).value_or(QString());
        if (!recordOfKeys.contains(signature))
            throw DatabaseError(damagedTable(
                layout->name,
                QStringLiteral("в ней нет записи для %1, которую программа ищет").arg(named(keys, signature))));
        qsizetype d = domain.size() - 1;
        while (d >= 0 && ++index[d] == domain[d].size()) {
            index[d] = 0;
            --d;
        }
        if (d < 0)
            break;
    }
}

} // namespace tablefit
