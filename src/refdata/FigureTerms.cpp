// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/FigureTerms.h"

#include "core/Text.h"
#include "standard/Classes.h"
#include "standard/ProcessCatalogue.h"
#include "standard/Tables.h"

#include <QStringList>
#include <cmath>
#include <optional>

using namespace standard;

namespace {

// A key or column text read as a number; a full stop is taken for the comma.
std::optional<double> numberOf(QString t)
{
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    if (!text::isDecimal(t))
        return std::nullopt;
    return text::readDecimal(t);
}

// The printed interval of a key, or nothing when the key is no bound of the wording.
std::optional<QString> intervalOf(const IntervalWording &wording, const QString &key)
{
    const auto value = numberOf(key);
    if (!value)
        return std::nullopt;
    return printedInterval(wording, *value);
}

// A key's value as the request gives it, for terms that cannot be read: "max=5".
QString rawKey(const FigureRequest &request, const QString &key)
{
    const QString v = request.key(key);
    return v.isEmpty() ? QStringLiteral("%1 не задан").arg(key) : key + QLatin1Char('=') + v;
}

// The headings of the four alloy columns of Table 9, as printed. Tables 11 and 13 have not been
// read; the program keys them by the same alloy groups, so the same words name their columns.
QString alloyHeading(const QString &column)
{
    const int i = int(alloyColumns().indexOf(column));
    return i < 0 ? QString() : alloyHeadings().at(i);
}

enum class ProcessKey { Accuracy, Surface };

// The names of the program's processes whose key equals `id`, in catalogue order.
QString processNames(const QString &id, ProcessKey which)
{
    QStringList names;
    const auto wanted = numberOf(id);
    for (const CastingProcess &p : castingProcesses()) {
        const QString key = which == ProcessKey::Accuracy ? p.accuracyKey : p.surfaceKey;
        if (wanted && numberOf(key) && text::sameNumber(*numberOf(key), *wanted))
            names << p.name;
    }
    return names.join(QStringLiteral("; "));
}

QString processTerm(const FigureRequest &request, ProcessKey which, bool preferTable9)
{
    const QString id = request.key(column::id);
    if (preferTable9) {
        const auto n = numberOf(id);
        if (n && *n == std::floor(*n)) {
            const QString printed = printedProcessOfTable9(int(*n));
            if (!printed.isEmpty())
                return printed;
        }
    }
    const QString names = processNames(id, which);
    if (!names.isEmpty())
        return names;
    return QStringLiteral("технологический процесс (%1)").arg(rawKey(request, column::id));
}

QString classColumn(const QString &what, const QString &column)
{
    const QString printed = printedClass(column);
    if (!classOrder().contains(printed))
        return QString();
    return what + printed;
}

QString wholeColumn(const QString &what, const QString &column, int first, int last)
{
    bool ok = false;
    const int n = column.trimmed().toInt(&ok);
    return ok && n >= first && n <= last ? what + QString::number(n) : QString();
}

// Table 10's column: the mould type over the treatment, as its header prints them.
QString warpageColumn(const FigureRequest &request)
{
    const QString tip = request.key(column::tip);
    const QString vid = request.key(column::vid);
    if (tip.isEmpty() || vid.isEmpty())
        return QString();
    return tip + QStringLiteral(" / ") + vid;
}

QString fallbackColumn(const QString &column)
{
    return column.isEmpty() ? QStringLiteral("столбец не задан") : QStringLiteral("столбец «%1»").arg(column);
}

} // namespace

QString rowBoundTerm(const FigureRequest &request)
{
    const QString &t = request.table;
    if (const IntervalWording *rows = rowIntervals(t))
        return intervalOf(*rows, request.key(column::max)).value_or(rawKey(request, column::max));
    // Tables 14 and 5 are keyed by the degree or row itself.
    if (const TableLayout *layout = findLayout(t); layout && !tableGivingKeys(t).isEmpty()) {
        const QString key = layout->keys.first().name;
        return request.key(key).isEmpty() ? rawKey(request, key) : request.key(key);
    }
    return request.keys.isEmpty() ? QStringLiteral("без ключей") : request.keyText();
}

QString processRowTerm(const FigureRequest &request)
{
    const QString &t = request.table;
    if (t != table::oneKRTO && t != table::twoSTPO && t != table::fourKTM)
        return QString();
    return processTerm(request, t == table::twoSTPO ? ProcessKey::Surface : ProcessKey::Accuracy, t == table::oneKRTO);
}

FigureTerms describeFigure(const FigureRequest &request)
{
    FigureTerms terms;
    const QString &t = request.table;
    terms.table = tableTitle(t);
    const TableWording words = tableWording(t);
    const QString bound = rowBoundTerm(request);
    QString column;

    if (t == table::oneKRTO || t == table::twoSTPO || t == table::fourKTM) {
        const QString process = processRowTerm(request);
        terms.row = QStringLiteral("%1 — %2: %3").arg(process, words.rowHeading, bound);
        column = alloyHeading(request.column);
    } else if (t == table::elevenOP) {
        const QString kind = request.key(column::vidOkonObrab);
        terms.row =
            QStringLiteral("%1: %2; %3: %4")
                .arg(words.rowHeading, bound, words.keyHeading, kind.isEmpty() ? QStringLiteral("не задан") : kind);
        column = wholeColumn(words.columnHeading, request.column, 1, kAllowanceRows);
    } else if (!words.rowHeading.isEmpty()) {
        terms.row = words.rowHeading + QStringLiteral(": ") + bound;
        if (t == table::threeSKET)
            column = warpageColumn(request);
        else if (t == table::fiveDRO || t == table::sevenDMO)
            column = classColumn(words.columnHeading, request.column);
        else if (t == table::sixDFSKO)
            column = wholeColumn(words.columnHeading, request.column, 1, kWarpageDegrees);
        else if (t == table::tenODEO) {
            if (const auto form = intervalOf(formToleranceColumns(), request.column))
                column = words.columnHeading + *form;
        } else if (findLayout(t)->results.first().name == request.column) {
            // Tables 14 and 5 hold one figure a row.
            column = words.columnHeading;
        }
    } else {
        terms.row = bound;
    }
    terms.purpose = words.purpose.isEmpty()
                        ? QStringLiteral("значение столбца «%1» справочной таблицы «%2»").arg(request.column, t)
                        : words.purpose;
    terms.column = column.isEmpty() ? fallbackColumn(request.column) : column;
    return terms;
}

QString printedCell(const FigureRequest &request)
{
    const FigureTerms terms = describeFigure(request);
    return QStringLiteral("ГОСТ 26645-85, %1\nСтрока: %2\nСтолбец: %3").arg(terms.table, terms.row, terms.column);
}
