// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard/Tables.h"

#include "core/Text.h"
#include "standard/AlloyGroups.h"
#include "standard/Bounds.h"
#include "standard/Classes.h"

namespace standard {

namespace {

using Type = Column::Type;

// Builds a table's note columns, all of them text: the given printed-range columns first, then
// `unread`, `source_row` and `sources`. With no argument only those three are returned.
QList<Column> noteColumns(const QStringList &printedColumns = {})
{
    QList<Column> out;
    for (const QString &p : printedColumns)
        out << Column{p, Type::Text};
    out << Column{column::unread, Type::Text} << Column{column::sourceRow, Type::Text}
        << Column{column::sources, Type::Text};
    return out;
}

// Gives one column per name, in the given order, each of the same type.
QList<Column> columnsOf(const QStringList &names, Type type)
{
    QList<Column> out;
    for (const QString &n : names)
        out << Column{n, type};
    return out;
}

// Builds the eleven layouts. The order of the returned list is the order tableLayouts() and
// tableNames() report. Each alloy result column gets a text note named after it plus "_printed",
// which holds the range the standard prints.
QList<TableLayout> buildLayouts()
{
    const QList<Column> tips = columnsOf(alloyColumns(), Type::Integer);
    QStringList printedTips;
    for (const Column &tip : tips)
        printedTips << tip.name + QStringLiteral("_printed");
    QStringList formColumns;
    // The result columns of tenODEO are named after the form-tolerance bounds, written as the
    // program writes numbers. They follow the order of those bounds' keys.
    for (double b : formToleranceBounds().keys())
        formColumns << text::formatGeneral(b);
    // Tables 9, 11 and 13 share one shape. They are keyed by `max` and then by the process `id`,
    // and they give one integer class or degree per alloy group. Only the type of `max` differs
    // between them.
    const auto processLayout = [&](const QString &name, Type maxType) {
        return TableLayout{name, {{column::max, maxType}, {column::id, Type::Integer}}, tips, noteColumns(printedTips)};
    };
    // Tables keyed by `max` alone. Their result columns are all real, and they carry only the
    // three common notes.
    const auto intervalLayout = [](const QString &name, Type maxType, const QStringList &results) {
        return TableLayout{name, {{column::max, maxType}}, columnsOf(results, Type::Real), noteColumns()};
    };
    return {
        processLayout(table::oneKRTO, Type::Integer),
        processLayout(table::twoSTPO, Type::Integer),
        TableLayout{table::threeSKET,
                    {{column::max, Type::Real}, {column::tip, Type::Text}, {column::vid, Type::Text}},
                    {{column::stepenKorob, Type::Integer}},
                    noteColumns({QString(column::stepenKorob) + QStringLiteral("_printed")})},
        processLayout(table::fourKTM, Type::Real),
        intervalLayout(table::fiveDRO, Type::Integer, classCodeColumns()),
        intervalLayout(table::sixDFSKO, Type::Integer, numberedColumns(kWarpageDegrees)),
        intervalLayout(table::sevenDMO, Type::Real, classCodeColumns()),
        TableLayout{table::eightRPNOO,
                    {{column::stepenTochnPov, Type::Integer}},
                    {{column::ryadBolishie, Type::Integer}},
                    noteColumns({QString(column::ryadBolishie) + QStringLiteral("_printed")})},
        TableLayout{table::nineMLP, {{column::ryad, Type::Integer}}, {{column::litPripusk, Type::Real}}, noteColumns()},
        intervalLayout(table::tenODEO, Type::Real, formColumns),
        TableLayout{table::elevenOP,
                    {{column::max, Type::Real}, {column::vidOkonObrab, Type::Text}},
                    columnsOf(numberedColumns(kAllowanceRows), Type::Real),
                    noteColumns()},
    };
}

// Turns bound keys into lookup values of the key column's type. For Integer the double is cut to a
// qlonglong, so 250.0 becomes 250. For Real the double is kept as it is.
QList<QVariant> keyValues(const QList<double> &keys, Type type)
{
    QList<QVariant> out;
    for (double k : keys)
        out << (type == Type::Integer ? QVariant(qlonglong(k)) : QVariant(k));
    return out;
}

// Gives the whole numbers first to last, inclusive. For example, (1, 9) gives nine values; an
// empty list results when first is larger than last.
QList<QVariant> wholeNumbers(int first, int last)
{
    QList<QVariant> out;
    for (int i = first; i <= last; ++i)
        out << QVariant(qlonglong(i));
    return out;
}

// Wraps each text as a QVariant, keeping its order.
QList<QVariant> textValues(const QStringList &texts)
{
    QList<QVariant> out;
    for (const QString &s : texts)
        out << QVariant(s);
    return out;
}

// The keys the program looks each table up by, so that every lookup finds its record: the
// program's brackets (standard/Bounds.h), its process numbers (1-9 for Tables 9 and 13, 1-8 for
// Table 11), mould types, treatments and kinds of machining. The size tables leave out the
// program's bracket above the last size row. Tables 14 and 5 have none: their degrees and rows
// are keys only as the standard prints them, and the transcription has not read that range yet.
QList<QList<QVariant>> keyDomain(const QString &t)
{
    // Both process tables use the same size keys. They stop at kLastSizeRow, as keysUpTo is called
    // with it.
    const auto sizes = [] { return keyValues(overallSizeBounds().keysUpTo(kLastSizeRow), Type::Integer); };
    if (t == table::oneKRTO)
        return {sizes(), wholeNumbers(1, 9)};
    if (t == table::twoSTPO)
        return {sizes(), wholeNumbers(1, 8)};
    if (t == table::threeSKET)
        return {keyValues(ratioBounds().keys(), Type::Real), textValues(mouldTypes()), textValues(treatments())};
    if (t == table::fourKTM)
        return {keyValues(massClassBounds().keys(), Type::Real), wholeNumbers(1, 9)};
    if (t == table::fiveDRO)
        return {keyValues(nominalSizeBounds().keysUpTo(kLastSizeRow), Type::Integer)};
    if (t == table::sixDFSKO)
        return {keyValues(formSizeBounds().keysUpTo(kLastSizeRow), Type::Integer)};
    if (t == table::sevenDMO)
        return {keyValues(massToleranceBounds().keys(), Type::Real)};
    if (t == table::tenODEO)
        return {keyValues(sizeToleranceBounds().keys(), Type::Real)};
    if (t == table::elevenOP)
        return {keyValues(totalToleranceBounds().keys(), Type::Real), textValues(machiningKinds())};
    // Tables 14 and 5 (eightRPNOO, nineMLP) and any unknown name get no key lists.
    return {};
}

// Writes a bound as the table prints it. A negative `decimals` hands the value to the program's
// general formatter. Otherwise the value gets exactly that many decimals and a comma separator, so
// 0.1 with 3 decimals goes "0.100" → "0,100".
QString boundText(double value, int decimals)
{
    if (decimals < 0)
        return text::formatGeneral(value);
    QString s = QString::number(value, 'f', decimals);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// Table 9 prints its overall sizes as whole numbers ("До 100", "Св. 100 до 250").
const IntervalWording &overallSizeRows()
{
    // The fields are, in order: bounds, decimals, includedWord, lastIsOpen. Each wording below is
    // a function-local static built on its first call, so rowIntervals can hand out pointers to
    // it.
    static const IntervalWording w{overallSizeBounds(), -1, false, true};
    return w;
}
// Table 10 prints three decimals ("Св. 0,100 до 0,200", "До 0,025") and ends with "Св. 0,200".
const IntervalWording &ratioRows()
{
    static const IntervalWording w{ratioBounds(), 3, false, true};
    return w;
}
const IntervalWording &massClassRows()
{
    // Written as the program writes numbers; the last bound prints as an open "Св." row.
    static const IntervalWording w{massClassBounds(), -1, false, true};
    return w;
}
// Table 1 ends every upper bound with "включ." ("До 4 включ.", "Св. 4 до 6 включ.").
const IntervalWording &nominalSizeRows()
{
    // This is the only wording that both adds "включ." and leaves its last row open.
    static const IntervalWording w{nominalSizeBounds(), -1, true, true};
    return w;
}
const IntervalWording &formSizeRows()
{
    static const IntervalWording w{formSizeBounds(), -1, false, true};
    // Same settings as the overall sizes: general number format, no "включ.", open last row.
    return w;
}
const IntervalWording &massToleranceRows()
{
    // The same settings serve Table 4's masses, whose interval wording has not been read from the
    // printed table (see headingsTranscribed).
    static const IntervalWording w{massToleranceBounds(), -1, false, true};
    return w;
}
const IntervalWording &sizeToleranceRows()
{
    // Here the last bound is closed, so the last row reads "Св. a до b" like the others.
    static const IntervalWording w{sizeToleranceBounds(), -1, false, false};
    return w;
}
const IntervalWording &formToleranceColumnWording()
{
    // Words the column intervals of tenODEO rather than rows. Same settings as the size
    // tolerances.
    static const IntervalWording w{formToleranceBounds(), -1, false, false};
    return w;
}
// Table 6 prints two decimals ("Св. 0,90 до 1,00", "Св. 24,00 до 28,00").
const IntervalWording &totalToleranceRows()
{
    // Two fixed decimals with a closed last row, so a bound 1.1 prints as "1,10".
    static const IntervalWording w{totalToleranceBounds(), 2, false, false};
    return w;
}

} // namespace

// Searches keys, then results, then notes, the concatenation columns() builds anew on each call.
// For a process table `max` is 0, `id` is 1 and the first alloy column is 2. The first match wins.
int TableLayout::indexOf(const QString &name) const
{
    const QList<Column> all = columns();
    for (int i = 0; i < all.size(); ++i)
        if (all[i].name == name)
            return i;
    return -1;
}

const QList<TableLayout> &tableLayouts()
{
    // Built once, on the first call. The pointers findLayout returns point into this list and stay
    // valid for the rest of the program.
    static const QList<TableLayout> all = buildLayouts();
    return all;
}

QStringList tableNames()
{
    QStringList names;
    for (const TableLayout &t : tableLayouts())
        names << t.name;
    return names;
}

// Returns the first layout whose name matches under the given case sensitivity, as a pointer into
// the static list.
const TableLayout *findLayout(const QString &name, Qt::CaseSensitivity cs)
{
    for (const TableLayout &t : tableLayouts())
        if (t.name.compare(name, cs) == 0)
            return &t;
    return nullptr;
}

// Public entry to keyDomain, which stays file-local.
QList<QList<QVariant>> programKeyDomain(const QString &table) { return keyDomain(table); }

// There are only two chains: twoSTPO's degrees key eightRPNOO, and eightRPNOO's rows key nineMLP.
// Any other name gives an empty string.
QString tableGivingKeys(const QString &t)
{
    if (t == table::eightRPNOO)
        return table::twoSTPO;
    if (t == table::nineMLP)
        return table::eightRPNOO;
    return QString();
}

// One column per alloy group, taken from each group's `field` in alloyGroups() order. The list is
// rebuilt on each call, while the headings below are cached.
QStringList alloyColumns()
{
    QStringList out;
    for (const AlloyGroup &g : alloyGroups())
        out << g.field;
    return out;
}

const QStringList &alloyHeadings()
{
    static const QStringList headings = [] {
        QStringList out;
        for (const AlloyGroup &g : alloyGroups())
            out << g.name;
        return out;
    }();
    return headings;
}

const QStringList &mouldTypes()
{
    // The order matters: warpageColumns pairs these mould-major, and keyDomain looks up the same
    // values for `tip`.
    static const QStringList moulds = {QStringLiteral("Многократные формы"), QStringLiteral("Разовые формы")};
    return moulds;
}

const QStringList &treatments()
{
    static const QStringList treatments = {QStringLiteral("Нетермообрабатываемые отливки"),
                                           QStringLiteral("Термообработанные отливки после правки")};
    return treatments;
}

const QList<QPair<QString, QString>> &warpageColumns()
{
    // Mould type varies slowest, giving (Многократные, Нетермообрабатываемые), (Многократные,
    // Термообработанные), (Разовые, Нетермообрабатываемые), (Разовые, Термообработанные).
    static const QList<QPair<QString, QString>> columns = [] {
        QList<QPair<QString, QString>> out;
        for (const QString &tip : mouldTypes())
            for (const QString &vid : treatments())
                out.append({tip, vid});
        return out;
    }();
    return columns;
}

const QStringList &machiningKinds()
{
    // This order gives the places of elevenOP's keyed order and the values keyDomain looks up for
    // `vidokonobrab`.
    static const QStringList kinds = {QStringLiteral("Черновая"), QStringLiteral("Получистовая"),
                                      QStringLiteral("Чистовая"), QStringLiteral("Тонкая")};
    return kinds;
}

// Names are "1" up to `last` in decimal. A `last` below 1 gives an empty list.
QStringList numberedColumns(int last)
{
    QStringList out;
    for (int i = 1; i <= last; ++i)
        out << QString::number(i);
    return out;
}

// Names other than these four, including unknown ones, fall through to Measure.
FigureScale scaleOf(const QString &t)
{
    if (t == table::oneKRTO || t == table::fourKTM)
        return FigureScale::AccuracyClass;
    if (t == table::twoSTPO || t == table::threeSKET)
        return FigureScale::Degree;
    if (t == table::eightRPNOO)
        return FigureScale::AllowanceRow;
    return FigureScale::Measure;
}

bool printsRanges(const QString &t)
{
    // Exactly five tables print ranges; every other name gives false.
    return t == table::oneKRTO || t == table::twoSTPO || t == table::threeSKET || t == table::fourKTM
           || t == table::eightRPNOO;
}

TableOrder tableOrder(const QString &t)
{
    // A default TableOrder leaves both directions Unchecked, classes false and columns and keyed
    // empty. Tables without a branch below return it unchanged.
    TableOrder r;
    if (t == table::oneKRTO) {
        r.downColumn = r.alongRow = Direction::Rising;
        r.classes = true;
        r.columns = alloyColumns();
    } else if (t == table::threeSKET) {
        // Table 10 has a single result column, so its order along a printed row lives in `keyed`.
        // The four mould/treatment places stand side by side (placesAreColumns true), and alongRow
        // is left Unchecked.
        r.downColumn = Direction::Falling;
        QList<QStringList> places;
        for (const auto &[tip, vid] : warpageColumns())
            places << QStringList{tip, vid};
        r.keyed = {{column::tip, column::vid}, places, Direction::Rising, true};
    } else if (t == table::fiveDRO) {
        r.downColumn = r.alongRow = Direction::Rising;
        r.columns = classCodeColumns();
    } else if (t == table::sevenDMO) {
        // The tolerance falls as the row's mass grows but rises through the class columns.
        r.downColumn = Direction::Falling;
        r.alongRow = Direction::Rising;
        r.columns = classCodeColumns();
    } else if (t == table::elevenOP) {
        // downColumn stays Unchecked because figures do not keep one order from interval to
        // interval. The kinds of machining stand one above another within an interval, so
        // placesAreColumns is false.
        r.alongRow = Direction::Rising;
        r.columns = numberedColumns(kAllowanceRows);
        QList<QStringList> places;
        for (const QString &kind : machiningKinds())
            places << QStringList{kind};
        r.keyed = {{column::vidOkonObrab}, places, Direction::Rising, false};
    }
    return r;
}

QString tableTitle(const QString &t)
{
    // Titles are given only where their title line has been read; the rest are named by number
    // with a plain description in parentheses. The title of Table 5 is read in GOST R 53464-2009.
    if (t == table::oneKRTO)
        return QStringLiteral("Таблица 9. Классы размерной точности отливок");
    if (t == table::twoSTPO)
        return QStringLiteral("Таблица 11 (степени точности поверхностей отливок)");
    if (t == table::threeSKET)
        return QStringLiteral("Таблица 10. Степень коробления элементов отливок");
    if (t == table::fourKTM)
        return QStringLiteral("Таблица 13 (классы точности массы отливок)");
    if (t == table::fiveDRO)
        return QStringLiteral("Таблица 1 (допуски размеров отливок)");
    if (t == table::sixDFSKO)
        return QStringLiteral("Таблица 2 (допуски формы и расположения элементов отливок)");
    if (t == table::sevenDMO)
        return QStringLiteral("Таблица 4 (допуски массы отливок)");
    if (t == table::eightRPNOO)
        return QStringLiteral("Таблица 14 (ряды припусков на обработку отливок)");
    if (t == table::nineMLP)
        return QStringLiteral("Таблица 5. Минимальный литейный припуск");
    if (t == table::tenODEO)
        return QStringLiteral("Таблица общих допусков элементов отливок (номер не установлен)");
    if (t == table::elevenOP)
        return QStringLiteral("Таблица 6 (припуски на механическую обработку на сторону)");
    // Unknown names are quoted into a plain phrase instead of being given a number.
    return QStringLiteral("справочная таблица «%1»").arg(t);
}

// Looks up the printed process row by the same `id` the reference tables key on. Any id outside 1
// to 4 gives an empty string.
QString printedProcessOfTable9(int id)
{
    // The process rows of Table 9 as printed (data/standard/t09, process_row 1 to 4); the
    // derivation keys these rows by the same number the program's processes carry as `id`.
    switch (id) {
    case 1:
        return QStringLiteral("Литье под давлением в металлические формы и по выжигаемым моделям с применением "
                              "малотерморасширяющихся огнеупорных материалов (плавленого кварца, корунда и т.п.)");
    case 2: return QStringLiteral("Литье по выжигаемым моделям с применением кварцевых огнеупорных материалов");
    case 3: return QStringLiteral("Литье по выплавляемым моделям с применением кварцевых огнеупорных материалов");
    case 4: return QStringLiteral("Литье под низким давлением и в кокиль без песчаных стержней");
    default: return QString();
    }
}

const IntervalWording *rowIntervals(const QString &t)
{
    // Tables 9 and 11 share the overall-size wording. Tables 14 and 5, and any unknown name, fall
    // through to null.
    if (t == table::oneKRTO || t == table::twoSTPO)
        return &overallSizeRows();
    if (t == table::threeSKET)
        return &ratioRows();
    if (t == table::fourKTM)
        return &massClassRows();
    if (t == table::fiveDRO)
        return &nominalSizeRows();
    if (t == table::sixDFSKO)
        return &formSizeRows();
    if (t == table::sevenDMO)
        return &massToleranceRows();
    if (t == table::tenODEO)
        return &sizeToleranceRows();
    if (t == table::elevenOP)
        return &totalToleranceRows();
    return nullptr;
}

// Public entry to the file-local column wording of tenODEO.
const IntervalWording &formToleranceColumns() { return formToleranceColumnWording(); }

// Bounds are indexed so that index 1 is the first printed row. Say the bounds were 0, 100, 250
// with lastIsOpen false: key 100 gives "До 100" and key 250 gives "Св. 100 до 250". With
// lastIsOpen true, key 250 gives "Св. 100", which never takes "включ.". A key that is not a bound
// gives nullopt.
std::optional<QString> printedInterval(const IntervalWording &wording, double key)
{
    const QList<double> &b = wording.bounds.bounds();
    const auto found = wording.bounds.indexOfKey(key);
    if (!found)
        return std::nullopt;
    const int i = *found;
    // The open last row returns early, so "включ." is added only to closed intervals.
    if (wording.lastIsOpen && i == b.size() - 1)
        return QStringLiteral("Св. ") + boundText(b[i - 1], wording.decimals);
    QString s = i == 1 ? QStringLiteral("До ") + boundText(b[i], wording.decimals)
                       : QStringLiteral("Св. %1 до %2")
                             .arg(boundText(b[i - 1], wording.decimals), boundText(b[i], wording.decimals));
    if (wording.includedWord)
        s += QStringLiteral(" включ.");
    return s;
}

// The fields are, in order: rowHeading, keyHeading, columnHeading, purpose. Only elevenOP fills
// keyHeading. The column headings that end in a space have a class, degree or figure written after
// them.
TableWording tableWording(const QString &t)
{
    // The size heading of Tables 11 and 13 is Table 9's; they have not been read, and the unit of
    // Table 13's masses is unknown: the program's masses are in kilograms.
    if (t == table::oneKRTO)
        return {QStringLiteral("наибольший габаритный размер отливки, мм"),
                {},
                {},
                QStringLiteral("класс размерной точности отливки (Шаг 1)")};
    if (t == table::twoSTPO)
        return {QStringLiteral("наибольший габаритный размер отливки, мм"),
                {},
                {},
                QStringLiteral("степень точности поверхностей отливки (Шаг 1)")};
    if (t == table::fourKTM)
        return {QStringLiteral("номинальная масса отливки, кг"),
                {},
                {},
                QStringLiteral("класс точности массы отливки (Шаг 3)")};
    if (t == table::threeSKET)
        return {QStringLiteral("отношение наименьшего размера элемента отливки к наибольшему"),
                {},
                {},
                QStringLiteral("степень коробления элементов отливки (Шаг 2)")};
    if (t == table::fiveDRO)
        return {QStringLiteral("номинальный размер, мм"),
                {},
                QStringLiteral("класс точности размеров "),
                QStringLiteral("допуск размера отливки, мм (Шаг 3)")};
    if (t == table::sixDFSKO)
        return {QStringLiteral("номинальный размер, мм"),
                {},
                QStringLiteral("степень коробления "),
                QStringLiteral("допуск формы для степени коробления, мм (Шаг 3)")};
    if (t == table::sevenDMO)
        return {QStringLiteral("номинальная масса отливки, кг"),
                {},
                QStringLiteral("класс точности массы "),
                QStringLiteral("допуск массы отливки, % (Шаг 3)")};
    if (t == table::eightRPNOO)
        return {QStringLiteral("степень точности поверхности отливки"),
                {},
                QStringLiteral("ряд припуска (из напечатанного диапазона берётся наибольший)"),
                QStringLiteral("ряд припусков на обработку отливки (Шаг 1)")};
    if (t == table::nineMLP)
        return {QStringLiteral("ряд припусков отливки"),
                {},
                QStringLiteral("минимальный литейный припуск"),
                QStringLiteral("минимальный литейный припуск, мм (Шаг 1)")};
    if (t == table::tenODEO)
        return {QStringLiteral("допуск размера, мм"),
                {},
                QStringLiteral("допуск формы и расположения, мм: "),
                QStringLiteral("общий допуск элемента отливки, мм (Шаг 3)")};
    if (t == table::elevenOP)
        return {QStringLiteral("общий допуск элемента поверхности, мм"),
                QStringLiteral("вид окончательной механической обработки"), QStringLiteral("ряд припуска "),
                QStringLiteral("общий припуск на сторону, мм (Шаг 3)")};
    return {};
}

QString processHeading() { return QStringLiteral("технологический процесс литья"); }

// Only these four tables give true; every other name, known or not, gives false.
bool headingsTranscribed(const QString &t)
{
    // Table 4's figures were read without the wording of its intervals; Tables 2, 5, 11, 13, 14
    // and the total tolerances have not been read at all.
    return t == table::oneKRTO || t == table::threeSKET || t == table::fiveDRO || t == table::elevenOP;
}

} // namespace standard
