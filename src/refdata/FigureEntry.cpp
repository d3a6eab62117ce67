// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/FigureEntry.h"

#include "core/Errors.h"
#include "core/Text.h"
#include "refdata/FigureTerms.h"
#include "refdata/Lookup.h"
#include "standard/Classes.h"
#include "standard/Tables.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>
#include <cmath>
#include <optional>

namespace {

// ---- The scales ---------------------------------------------------------------------------

// The whole numbers a degree or row of a table may take.
struct WholeRange {
    int first;
    int last;
    const char *name;   // "Степень коробления", in the nominative
    const char *absent; // "Степени коробления", in the genitive: "… 12 нет в стандарте"
    const char *plural; // "степени"
};

// Warpage degrees 1 to 11: Table 10 prints ranges from "1-4" to "8-11", and the form tolerances
// of Table 2 are kept in one column per degree, 1 to 11 (standard/Tables.h).
const WholeRange kWarpage{1, standard::kWarpageDegrees, "Степень коробления", "Степени коробления", "степени"};
// Degrees of surface accuracy 1 to 22 (standard/Tables.h).
const WholeRange kSurface{1, standard::kSurfaceDegrees, "Степень точности поверхности", "Степени точности поверхности",
                          "степени"};
// Allowance rows 1 to 18: Table 6 prints the rows 1 … 18 as its columns, and nothing after the
// 18th.
const WholeRange kRows{1, standard::kAllowanceRows, "Ряд припуска", "Ряда припуска", "ряды"};

// The largest measure taken, and the digits after the comma: a typing slip ("5000" for "50",
// a stray digit) is refused rather than stored. The figures transcribed so far (Tables 1, 4 and 6)
// stay below 100 and have at most two digits after the comma, so the caps leave ample room.
constexpr double kMeasureLimit = 1000;
constexpr int kMeasureDecimals = 4;

const WholeRange &wholeRangeOf(const QString &table)
{
    if (table == standard::table::threeSKET)
        return kWarpage;
    if (table == standard::table::twoSTPO)
        return kSurface;
    return kRows;
}

// Every dash a user may type between the ends of a range, and the minus sign, as '-'.
QString plainDashes(QString s)
{
    for (QChar dash :
         {QChar(0x2010), QChar(0x2011), QChar(0x2012), QChar(0x2013), QChar(0x2014), QChar(0x2015), QChar(0x2212)})
        s.replace(dash, QLatin1Char('-'));
    return s;
}

// The intermediate classes are printed with the Cyrillic "т"; a capital or a Latin t is taken
// for it.
QString plainClass(QString s)
{
    for (QChar t : {QChar(0x0422), QChar(u't'), QChar(u'T')})
        s.replace(t, QChar(0x0442));
    return s;
}

EntryVerdict refuse(const QString &why)
{
    EntryVerdict v;
    v.refusal = why;
    return v;
}

EntryVerdict accept(const QString &used)
{
    EntryVerdict v;
    v.accepted = true;
    v.used = used;
    return v;
}

QString classList() { return QStringLiteral("классы 1–16, 3т, 5т, 7т, 9т, 11т, 13т"); }

// One class: its position in the printed order, or a refusal.
std::optional<int> classPosition(const QString &end, QString &refusal)
{
    const int i = int(standard::classOrder().indexOf(plainClass(end)));
    if (i < 0)
        refusal = QStringLiteral("Класса точности %1 нет в стандарте: %2.").arg(end, classList());
    return i < 0 ? std::nullopt : std::optional<int>(i);
}

// One degree or row: its number, or a refusal.
std::optional<int> wholeOf(const QString &end, const WholeRange &range, QString &refusal)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    if (!digits.match(end).hasMatch()) {
        refusal = QStringLiteral("«%1» — не %2: введите целое число от %3 до %4.")
                      .arg(end, QString::fromUtf8(range.name).toLower())
                      .arg(range.first)
                      .arg(range.last);
        return std::nullopt;
    }
    const int n = end.toInt();
    if (n < range.first || n > range.last) {
        refusal = QStringLiteral("%1 %2 нет в стандарте: %3 %4–%5.")
                      .arg(QString::fromUtf8(range.absent))
                      .arg(n)
                      .arg(QString::fromUtf8(range.plural))
                      .arg(range.first)
                      .arg(range.last);
        return std::nullopt;
    }
    return n;
}

EntryVerdict checkMeasure(const QString &t)
{
    static const QRegularExpression number(QStringLiteral("^([0-9]*)(?:[.,]([0-9]*))?$"));
    if (t.startsWith(QLatin1Char('-')))
        return refuse(QStringLiteral("Значение должно быть больше нуля."));
    const auto m = number.match(t);
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty()))
        return refuse(QStringLiteral("«%1» — не число: введите положительное число, например 0,5.").arg(t));
    if (m.captured(2).size() > kMeasureDecimals)
        return refuse(QStringLiteral("В «%1» слишком много знаков после запятой: программа принимает не более %2.")
                          .arg(t)
                          .arg(kMeasureDecimals));
    QString comma = t;
    comma.replace(QLatin1Char('.'), QLatin1Char(','));
    if (comma.startsWith(QLatin1Char(',')))
        comma.prepend(QLatin1Char('0'));
    if (comma.endsWith(QLatin1Char(',')))
        comma.chop(1);
    const double value = text::readDecimal(comma);
    if (!(value > 0))
        return refuse(QStringLiteral("Значение должно быть больше нуля."));
    if (value >= kMeasureLimit)
        return refuse(QStringLiteral("Значение %1 слишком велико: программа принимает значения меньше %2.")
                          .arg(text::formatGeneral(value), text::formatGeneral(kMeasureLimit)));
    return accept(text::formatGeneral(value));
}

EntryVerdict checkSingle(FigureScale scale, const QString &table, const QString &t)
{
    QString refusal;
    switch (scale) {
    case FigureScale::AccuracyClass: {
        const auto i = classPosition(t, refusal);
        if (!i)
            return refuse(refusal);
        return accept(QString::number(standard::classCode(standard::classOrder().at(*i))));
    }
    case FigureScale::Degree:
    case FigureScale::AllowanceRow: {
        const auto n = wholeOf(t, wholeRangeOf(table), refusal);
        if (!n)
            return refuse(refusal);
        return accept(QString::number(*n));
    }
    case FigureScale::Measure: return checkMeasure(t);
    }
    return refuse(QStringLiteral("Значение не распознано."));
}

EntryVerdict checkRange(FigureScale scale, const QString &table, const QString &t)
{
    if (!standard::printsRanges(table))
        return refuse(QStringLiteral("В этой таблице стандарт печатает отдельные значения, а не диапазоны: "
                                     "введите одно значение вместо «%1».")
                          .arg(t));
    const QStringList parts = t.split(QLatin1Char('-'));
    if (parts.size() != 2 || parts[0].trimmed().isEmpty() || parts[1].trimmed().isEmpty())
        return refuse(QStringLiteral("«%1» — не диапазон: введите два значения через дефис, как в таблице.").arg(t));
    const QString first = parts[0].trimmed();
    const QString last = parts[1].trimmed();
    QString refusal;
    try {
        if (scale == FigureScale::AccuracyClass) {
            const auto a = classPosition(first, refusal);
            const auto b = a ? classPosition(last, refusal) : std::nullopt;
            if (!a || !b)
                return refuse(refusal);
            if (*b < *a)
                return refuse(QStringLiteral("Диапазон «%1» записан в обратном порядке: сначала пишется более "
                                             "точный класс (меньший в порядке 1, 2, 3т, 3, 4, 5т …).")
                                  .arg(t));
            const QString range = plainClass(first) + QLatin1Char('-') + plainClass(last);
            return accept(QString::number(standard::middleOfRange(range, standard::Scale::Classes)));
        }
        const WholeRange &whole = wholeRangeOf(table);
        const auto a = wholeOf(first, whole, refusal);
        const auto b = a ? wholeOf(last, whole, refusal) : std::nullopt;
        if (!a || !b)
            return refuse(refusal);
        if (*b < *a)
            return refuse(
                QStringLiteral("Диапазон «%1» записан в обратном порядке: сначала пишется меньшее значение.").arg(t));
        const QString range = first + QLatin1Char('-') + last;
        // A degree is the middle of its range; a row of allowances the larger end, as the shipped
        // data takes them.
        if (scale == FigureScale::AllowanceRow)
            return accept(QString::number(standard::upperEndOfRange(range)));
        return accept(QString::number(standard::middleOfRange(range, standard::Scale::Degrees)));
    } catch (const ConversionError &) {
        return refuse(QStringLiteral("«%1» — не диапазон этой таблицы.").arg(t));
    }
}

// ---- The order of neighbouring figures ----------------------------------------------------

using standard::Direction;
using OrderRule = standard::TableOrder;
using standard::KeyedOrder;

const QString kMax = standard::column::max;

std::optional<double> numberOf(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString().trimmed();
        t.replace(QLatin1Char('.'), QLatin1Char(','));
        if (!text::isDecimal(t))
            return std::nullopt;
        return text::readDecimal(t);
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// A figure as compared: a class's position in the printed order, any other figure its value.
std::optional<double> figureOf(const QVariant &v, bool classes)
{
    const auto n = numberOf(v);
    if (!n || !classes)
        return n;
    if (*n != std::floor(*n))
        return std::nullopt;
    const int i = int(standard::classCodeColumns().indexOf(QString::number(qlonglong(*n))));
    return i < 0 ? std::nullopt : std::optional<double>(i);
}

// The records of a table, each with the columns asked for (a column the table lacks reads as
// NULL), read once through the store and closed again.
struct Records {
    QList<QHash<QString, QVariant>> rows;
    QStringList resultColumns; // those of the columns asked for that the table has
};

Records readRecords(RefStore &store, const QString &table, const QStringList &keyColumns,
                    const QStringList &resultColumns)
{
    struct Closer {
        RefStore &s;
        ~Closer()
        {
            try {
                s.close();
            } catch (...) {
            }
        }
    } closer{store};
    Records out;
    store.setTable(table);
    store.open();
    const int count = store.recordCount();
    QStringList present = resultColumns;
    for (int position = 1; position <= count; ++position) {
        store.goToRecord(position);
        QHash<QString, QVariant> row;
        for (const QString &k : keyColumns)
            row.insert(k, store.fieldValue(k)); // a missing key column fails the whole check
        for (auto c = present.begin(); c != present.end();) {
            try {
                row.insert(*c, store.fieldValue(*c));
                ++c;
            } catch (const MissingColumnError &) {
                c = present.erase(c);
            }
        }
        out.rows << row;
    }
    out.resultColumns = present;
    return out;
}

bool keysMatch(const QHash<QString, QVariant> &row, const FigureRequest &request, const QStringList &skipped = {})
{
    for (const auto &k : request.keys) {
        if (skipped.contains(k.first))
            continue;
        if (!keyEquals(LookupKey::ofText(k.first, k.second), row.value(k.first)))
            return false;
    }
    return true;
}

bool isUnknown(const QVariant &v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// The user's figures of the table are known figures as well: each fills the empty cell of its
// record, or stands in a record of its own where the database has no record with its keys. The
// cell asked about is left out (when a figure of the user's is being changed, its old value is no
// neighbour).
void addOwnFigures(Records &records, const FigureRequest &request, const QStringList &keyColumns,
                   const QList<UserFigure> &own)
{
    for (const UserFigure &f : own) {
        if (f.table != request.table || !records.resultColumns.contains(f.column))
            continue;
        const FigureRequest cell = FigureRequest::fromKeyText(f.table, f.keys, f.column);
        if (cell.keyText() == request.keyText() && cell.column == request.column)
            continue;
        QStringList cellKeys;
        for (const auto &k : cell.keys)
            cellKeys << k.first;
        if (cellKeys != keyColumns)
            continue;
        bool placed = false;
        for (auto &row : records.rows) {
            if (!keysMatch(row, cell))
                continue;
            if (isUnknown(row.value(f.column)))
                row.insert(f.column, f.used);
            placed = true;
            break;
        }
        if (!placed) {
            QHash<QString, QVariant> row;
            for (const auto &k : cell.keys)
                row.insert(k.first, k.second);
            row.insert(f.column, f.used);
            records.rows << row;
        }
    }
}

QString shown(double figure, bool classes)
{
    if (classes)
        return QStringLiteral("класс ") + standard::classOrder().value(int(figure));
    return text::formatGeneral(figure);
}

struct Neighbour {
    QString name; // the neighbouring cell's column or row, in the standard's terms
    double figure = 0;
    bool before = false; // before the cell in printed order (left of it, or above it)
};

// The sentence about one neighbour whose order `figure` breaks, or an empty text.
QString breach(double figure, const QString &usedText, const Neighbour &n, Direction direction, bool classes,
               bool sameRow)
{
    if (direction == Direction::Unchecked)
        return QString();
    // Rising: a cell before must not be larger, a cell after must not be smaller; Falling the
    // reverse.
    const bool rising = direction == Direction::Rising;
    const bool breaks = (n.before == rising) ? figure < n.figure : figure > n.figure;
    if (!breaks)
        return QString();
    const bool smaller = figure < n.figure;
    const QString where = sameRow ? QStringLiteral("той же строки") : QStringLiteral("того же столбца");
    if (classes)
        return QStringLiteral("Класс %1 %2, чем у соседней ячейки «%3» (%4) %5")
            .arg(standard::printedClass(usedText), smaller ? QStringLiteral("точнее") : QStringLiteral("грубее"),
                 n.name, shown(n.figure, true), where);
    return QStringLiteral("Значение %1 %2, чем у соседней ячейки «%3» (%4) %5")
        .arg(usedText, smaller ? QStringLiteral("меньше") : QStringLiteral("больше"), n.name, shown(n.figure, false),
             where);
}

const QHash<QString, QVariant> *firstMatching(const Records &records, const FigureRequest &request)
{
    for (const auto &row : records.rows)
        if (keysMatch(row, request))
            return &row;
    return nullptr;
}

// The nearest known cells before and after the request's cell along its row, through the result
// columns in printed order. An order that holds between neighbours holds across an unknown cell
// too, so the nearest known figure on each side is the one compared.
QList<Neighbour> rowNeighbours(const Records &records, const FigureRequest &request, const OrderRule &rule)
{
    QList<Neighbour> out;
    const int i = int(rule.columns.indexOf(request.column));
    const auto *row = firstMatching(records, request);
    if (i < 0 || !row)
        return out;
    for (int step : {-1, 1}) {
        for (int j = i + step; j >= 0 && j < rule.columns.size(); j += step) {
            const auto figure = figureOf(row->value(rule.columns[j]), rule.classes);
            if (!figure)
                continue;
            FigureRequest other = request;
            other.column = rule.columns[j];
            out << Neighbour{describeFigure(other).column, *figure, step < 0};
            break;
        }
    }
    return out;
}

// The nearest known cells before and after the request's cell among the places of a keyed order,
// with the request's other keys.
QList<Neighbour> keyedNeighbours(const Records &records, const FigureRequest &request, const OrderRule &rule)
{
    QList<Neighbour> out;
    const KeyedOrder &order = rule.keyed;
    QStringList own;
    for (const QString &k : order.keys)
        own << request.key(k);
    const int i = int(order.places.indexOf(own));
    if (i < 0)
        return out;
    for (int step : {-1, 1}) {
        for (int j = i + step; j >= 0 && j < order.places.size(); j += step) {
            FigureRequest other = request;
            for (auto &k : other.keys) {
                const int at = int(order.keys.indexOf(k.first));
                if (at >= 0)
                    k.second = order.places[j][at];
            }
            const auto *row = firstMatching(records, other);
            const auto figure = row ? figureOf(row->value(request.column), rule.classes) : std::nullopt;
            if (!figure)
                continue;
            out << Neighbour{order.places[j].join(QStringLiteral(" / ")), *figure, step < 0};
            break;
        }
    }
    return out;
}

// The nearest known cells above and below the request's cell in its column: of the records with
// the same other keys and a known figure, those whose `max` is the next smaller and the next
// larger one.
QList<Neighbour> columnNeighbours(const Records &records, const FigureRequest &request, const OrderRule &rule)
{
    QList<Neighbour> out;
    const auto own = numberOf(QVariant(request.key(kMax)));
    if (!own)
        return out;
    const QHash<QString, QVariant> *below = nullptr;
    const QHash<QString, QVariant> *above = nullptr;
    double belowMax = 0, aboveMax = 0;
    for (const auto &row : records.rows) {
        if (!keysMatch(row, request, {kMax}) || !figureOf(row.value(request.column), rule.classes))
            continue;
        const auto max = numberOf(row.value(kMax));
        if (!max)
            continue;
        if (*max < *own && (!below || *max > belowMax)) {
            below = &row;
            belowMax = *max;
        } else if (*max > *own && (!above || *max < aboveMax)) {
            above = &row;
            aboveMax = *max;
        }
    }
    for (const auto *row : {below, above}) {
        if (!row)
            continue;
        FigureRequest other = request;
        for (auto &k : other.keys)
            if (k.first == kMax)
                k.second = valueToText(row->value(kMax));
        out << Neighbour{rowBoundTerm(other), *figureOf(row->value(request.column), rule.classes), row == below};
    }
    return out;
}

} // namespace

EntryVerdict checkEntry(const FigureRequest &request, const QString &typed)
{
    const QString t = plainDashes(typed.trimmed());
    if (t.isEmpty())
        return refuse(QStringLiteral("Значение не введено."));
    const FigureScale scale = scaleOf(request.table);
    // A dash after the first character joins the ends of a range; a leading one is a minus.
    if (t.indexOf(QLatin1Char('-'), 1) > 0)
        return checkRange(scale, request.table, t);
    return checkSingle(scale, request.table, t);
}

QString storedFigureFault(const QString &table, const QVariant &value)
{
    if (value.isNull())
        return QString();
    const QString text = valueToText(value).trimmed();
    if (text.isEmpty())
        return QString();
    const FigureScale scale = scaleOf(table);
    switch (scale) {
    case FigureScale::AccuracyClass:
        // A database keeps a class as its code, never as the printed class.
        if (standard::classCodeColumns().contains(text))
            return QString();
        return QStringLiteral("код класса точности (%1)").arg(standard::classCodeColumns().join(QStringLiteral(", ")));
    case FigureScale::Degree:
    case FigureScale::AllowanceRow: {
        if (checkSingle(scale, table, text).accepted)
            return QString();
        const WholeRange &range = wholeRangeOf(table);
        return QStringLiteral("%1 — целое число от %2 до %3")
            .arg(QString::fromUtf8(range.name).toLower())
            .arg(range.first)
            .arg(range.last);
    }
    case FigureScale::Measure:
        // A file may hold a nought where the standard prints no figure; it is no typing slip.
        if (checkMeasure(text).accepted || text == QLatin1String("0"))
            return QString();
        return QStringLiteral("неотрицательное число меньше %1, не более %2 знаков после запятой")
            .arg(text::formatGeneral(kMeasureLimit))
            .arg(kMeasureDecimals);
    }
    return QString();
}

QString orderWarning(RefStore &database, const FigureRequest &request, const QString &used,
                     const QList<UserFigure> &own)
{
    const OrderRule rule = standard::tableOrder(request.table);
    if (rule.downColumn == Direction::Unchecked && rule.alongRow == Direction::Unchecked
        && rule.keyed.direction == Direction::Unchecked)
        return QString();
    try {
        const auto figure = figureOf(QVariant(used), rule.classes);
        if (!figure || request.column.isEmpty())
            return QString();
        QStringList keyColumns;
        for (const auto &k : request.keys)
            keyColumns << k.first;
        QStringList resultColumns{request.column};
        for (const QString &c : rule.columns)
            if (c != request.column)
                resultColumns << c;
        Records records = readRecords(database, request.table, keyColumns, resultColumns);
        if (!records.rows.isEmpty() && !records.resultColumns.contains(request.column))
            return QString();
        addOwnFigures(records, request, keyColumns, own);

        QStringList sentences;
        const auto say = [&](const QList<Neighbour> &neighbours, Direction direction, bool sameRow) {
            for (const Neighbour &n : neighbours) {
                const QString s = breach(*figure, used, n, direction, rule.classes, sameRow);
                if (!s.isEmpty())
                    sentences << s;
            }
        };
        say(rowNeighbours(records, request, rule), rule.alongRow, true);
        if (!rule.keyed.keys.isEmpty())
            say(keyedNeighbours(records, request, rule), rule.keyed.direction, rule.keyed.placesAreColumns);
        if (keyColumns.contains(kMax))
            say(columnNeighbours(records, request, rule), rule.downColumn, false);
        return sentences.isEmpty() ? QString() : sentences.join(QStringLiteral(". ")) + QLatin1Char('.');
    } catch (const TochlitError &) {
        return QString();
    }
}

UserFigure userFigureFor(const FigureRequest &request, const QString &typed, const QString &used, const QString &origin,
                         const QDateTime &entered)
{
    const FigureTerms terms = describeFigure(request);
    return UserFigure{request.table, request.keyText(), request.column, typed,       used, entered,
                      origin,        terms.table,       terms.row,      terms.column};
}
