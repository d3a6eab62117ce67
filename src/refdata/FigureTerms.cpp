#include "refdata/FigureTerms.h"

#include "core/Text.h"
#include "derive/Brackets.h"
#include "derive/Scales.h"
#include "step1/ProcessCatalogue.h"

#include <QStringList>
#include <cmath>
#include <optional>

namespace {

// How a table prints the intervals of its rows. The intervals are the program's brackets
// (derive/Brackets.h): key b(i) stands for "Св. b(i-1) до b(i)", the first key for "До b(1)".
struct IntervalRule {
    const derive::BracketBounds &bounds;
    int decimals = -1;         // digits after the comma as the table prints them; -1: as the program writes numbers
    bool includedWord = false; // "включ." after the upper bound
    bool lastIsOpen = false;   // the last bound only closes the program's bracket: its row reads "Св. b(N-1)"
};

// Table 9 prints its overall sizes as whole numbers ("До 100", "Св. 100 до 250").
const IntervalRule &overallSizeRule()
{
    static const IntervalRule r{derive::overallSizeBounds(), -1, false, true};
    return r;
}

// Table 10 prints three decimals ("Св. 0,100 до 0,200", "До 0,025") and ends with "Св. 0,200".
const IntervalRule &ratioRule()
{
    static const IntervalRule r{derive::ratioBounds(), 3, false, true};
    return r;
}

const IntervalRule &massClassRule()
{
    static const IntervalRule r{derive::massClassBounds(), -1, false, true};
    return r;
}

// Table 1 ends every upper bound with "включ." ("До 4 включ.", "Св. 4 до 6 включ.").
const IntervalRule &nominalSizeRule()
{
    static const IntervalRule r{derive::nominalSizeBounds(), -1, true, true};
    return r;
}

const IntervalRule &formSizeRule()
{
    static const IntervalRule r{derive::formSizeBounds(), -1, false, true};
    return r;
}

const IntervalRule &massToleranceRule()
{
    static const IntervalRule r{derive::massToleranceBounds(), -1, false, true};
    return r;
}

const IntervalRule &sizeToleranceRule()
{
    static const IntervalRule r{derive::sizeToleranceBounds(), -1, false, false};
    return r;
}

const IntervalRule &formToleranceRule()
{
    static const IntervalRule r{derive::formToleranceBounds(), -1, false, false};
    return r;
}

// Table 6 prints two decimals ("Св. 0,90 до 1,00", "Св. 24,00 до 28,00").
const IntervalRule &totalToleranceRule()
{
    static const IntervalRule r{derive::totalToleranceBounds(), 2, false, false};
    return r;
}

bool sameNumber(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

// A key or column text read as a number; a full stop is taken for the comma.
std::optional<double> numberOf(QString t)
{
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    if (!text::isDecimal(t))
        return std::nullopt;
    return text::readDecimal(t);
}

QString boundText(double value, int decimals)
{
    if (decimals < 0)
        return text::formatGeneral(value);
    QString s = QString::number(value, 'f', decimals);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// The printed interval of a key, or nothing when the key is no bound of the rule.
std::optional<QString> intervalOf(const IntervalRule &rule, const QString &key)
{
    const auto value = numberOf(key);
    if (!value)
        return std::nullopt;
    const QList<double> &b = rule.bounds.bounds;
    int i = -1;
    for (int k = 1; k < b.size(); ++k)
        if (sameNumber(*value, b[k]))
            i = k;
    if (i < 1)
        return std::nullopt;
    if (rule.lastIsOpen && i == b.size() - 1)
        return QStringLiteral("Св. ") + boundText(b[i - 1], rule.decimals);
    QString s =
        i == 1 ? QStringLiteral("До ") + boundText(b[i], rule.decimals)
               : QStringLiteral("Св. %1 до %2").arg(boundText(b[i - 1], rule.decimals), boundText(b[i], rule.decimals));
    if (rule.includedWord)
        s += QStringLiteral(" включ.");
    return s;
}

// A key's value as the request gives it, for terms that cannot be read: "max=5".
QString rawKey(const FigureRequest &request, const QString &key)
{
    const QString v = request.key(key);
    return v.isEmpty() ? QStringLiteral("%1 не задан").arg(key) : key + QLatin1Char('=') + v;
}

QString intervalOrRaw(const IntervalRule &rule, const FigureRequest &request,
                      const QString &key = QStringLiteral("max"))
{
    return intervalOf(rule, request.key(key)).value_or(rawKey(request, key));
}

// The headings of the four alloy columns of Table 9, as printed. Tables 11 and 13 have not been
// read; the program keys them by the same alloy groups, so the same words name their columns.
QString alloyHeading(const QString &column)
{
    static const QStringList headings = {
        QStringLiteral("Цветные легкие нетермообрабатываемые сплавы"),
        QStringLiteral("Нетермообрабатываемые черные и цветные тугоплавкие сплавы и термообрабатываемые цветные "
                       "легкие сплавы"),
        QStringLiteral("Термообрабатываемые чугунные и цветные тугоплавкие сплавы"),
        QStringLiteral("Термообрабатываемые стальные сплавы"),
    };
    static const QStringList columns = {QStringLiteral("tochn_tip1"), QStringLiteral("tochn_tip2"),
                                        QStringLiteral("tochn_tip3"), QStringLiteral("tochn_tip4")};
    const int i = int(columns.indexOf(column));
    return i < 0 ? QString() : headings[i];
}

// The process rows of Table 9 as printed (data/standard/t09, process_row 1 to 4); the
// derivation keys these rows by the same number the program's processes carry as `id`.
QString printedProcessOfTable9(int id)
{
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

enum class ProcessKey { Accuracy, Surface };

// The names of the program's processes whose key equals `id`, in catalogue order.
QString processNames(const QString &id, ProcessKey which)
{
    QStringList names;
    const auto wanted = numberOf(id);
    for (const CastingProcess &p : castingProcesses()) {
        const QString key = which == ProcessKey::Accuracy ? p.accuracyKey : p.surfaceKey;
        if (wanted && numberOf(key) && sameNumber(*numberOf(key), *wanted))
            names << p.name;
    }
    return names.join(QStringLiteral("; "));
}

QString processTerm(const FigureRequest &request, ProcessKey which, bool preferTable9)
{
    const QString id = request.key(QStringLiteral("id"));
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
    return QStringLiteral("технологический процесс (%1)").arg(rawKey(request, QStringLiteral("id")));
}

QString classColumn(const QString &what, const QString &column)
{
    const QString printed = printedClass(column);
    if (!derive::classOrder().contains(printed))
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
    const QString tip = request.key(QStringLiteral("tip"));
    const QString vid = request.key(QStringLiteral("vid"));
    if (tip.isEmpty() || vid.isEmpty())
        return QString();
    return tip + QStringLiteral(" / ") + vid;
}

QString fallbackColumn(const QString &column)
{
    return column.isEmpty() ? QStringLiteral("столбец не задан") : QStringLiteral("столбец «%1»").arg(column);
}

} // namespace

QString printedClass(const QString &code)
{
    const int i = int(derive::classCodeColumns().indexOf(code.trimmed()));
    return i < 0 ? code : derive::classOrder().at(i);
}

QString standardTable(const QString &refTable)
{
    // Titles are given only where their title line has been read; the rest are named by number
    // with a plain description in parentheses. The title of Table 5 is read in GOST R 53464-2009.
    if (refTable == QLatin1String("oneKRTO"))
        return QStringLiteral("Таблица 9. Классы размерной точности отливок");
    if (refTable == QLatin1String("twoSTPO"))
        return QStringLiteral("Таблица 11 (степени точности поверхностей отливок)");
    if (refTable == QLatin1String("threeSKET"))
        return QStringLiteral("Таблица 10. Степень коробления элементов отливок");
    if (refTable == QLatin1String("fourKTM"))
        return QStringLiteral("Таблица 13 (классы точности массы отливок)");
    if (refTable == QLatin1String("fiveDRO"))
        return QStringLiteral("Таблица 1 (допуски размеров отливок)");
    if (refTable == QLatin1String("sixDFSKO"))
        return QStringLiteral("Таблица 2 (допуски формы и расположения элементов отливок)");
    if (refTable == QLatin1String("sevenDMO"))
        return QStringLiteral("Таблица 4 (допуски массы отливок)");
    if (refTable == QLatin1String("eightRPNOO"))
        return QStringLiteral("Таблица 14 (ряды припусков на обработку отливок)");
    if (refTable == QLatin1String("nineMLP"))
        return QStringLiteral("Таблица 5. Минимальный литейный припуск");
    if (refTable == QLatin1String("tenODEO"))
        return QStringLiteral("Таблица общих допусков элементов отливок (номер не установлен)");
    if (refTable == QLatin1String("elevenOP"))
        return QStringLiteral("Таблица 6 (припуски на механическую обработку на сторону)");
    return QStringLiteral("справочная таблица «%1»").arg(refTable);
}

QString rowBoundTerm(const FigureRequest &request)
{
    const QString &t = request.table;
    if (t == QLatin1String("oneKRTO") || t == QLatin1String("twoSTPO"))
        return intervalOrRaw(overallSizeRule(), request);
    if (t == QLatin1String("threeSKET"))
        return intervalOrRaw(ratioRule(), request);
    if (t == QLatin1String("fourKTM"))
        return intervalOrRaw(massClassRule(), request);
    if (t == QLatin1String("fiveDRO"))
        return intervalOrRaw(nominalSizeRule(), request);
    if (t == QLatin1String("sixDFSKO"))
        return intervalOrRaw(formSizeRule(), request);
    if (t == QLatin1String("sevenDMO"))
        return intervalOrRaw(massToleranceRule(), request);
    if (t == QLatin1String("tenODEO"))
        return intervalOrRaw(sizeToleranceRule(), request);
    if (t == QLatin1String("elevenOP"))
        return intervalOrRaw(totalToleranceRule(), request);
    if (t == QLatin1String("eightRPNOO"))
        return request.key(QStringLiteral("stepentochnpov")).isEmpty()
                   ? rawKey(request, QStringLiteral("stepentochnpov"))
                   : request.key(QStringLiteral("stepentochnpov"));
    if (t == QLatin1String("nineMLP"))
        return request.key(QStringLiteral("ryad")).isEmpty() ? rawKey(request, QStringLiteral("ryad"))
                                                             : request.key(QStringLiteral("ryad"));
    return request.keys.isEmpty() ? QStringLiteral("без ключей") : request.keyText();
}

FigureTerms describeFigure(const FigureRequest &request)
{
    FigureTerms terms;
    const QString &t = request.table;
    terms.table = standardTable(t);
    const QString bound = rowBoundTerm(request);
    QString column;

    if (t == QLatin1String("oneKRTO") || t == QLatin1String("twoSTPO") || t == QLatin1String("fourKTM")) {
        const bool surface = t == QLatin1String("twoSTPO");
        const bool mass = t == QLatin1String("fourKTM");
        const QString process =
            processTerm(request, surface ? ProcessKey::Surface : ProcessKey::Accuracy, t == QLatin1String("oneKRTO"));
        // The size heading is Table 9's; Tables 11 and 13 have not been read, and the unit of
        // Table 13's masses is unknown: the program's masses are in kilograms.
        const QString heading = mass ? QStringLiteral("номинальная масса отливки, кг")
                                     : QStringLiteral("наибольший габаритный размер отливки, мм");
        terms.row = QStringLiteral("%1 — %2: %3").arg(process, heading, bound);
        column = alloyHeading(request.column);
        terms.purpose = surface ? QStringLiteral("степень точности поверхностей отливки (Шаг 1)")
                        : mass ? QStringLiteral("класс точности массы отливки (Шаг 3)")
                               : QStringLiteral("класс размерной точности отливки (Шаг 1)");
    } else if (t == QLatin1String("threeSKET")) {
        terms.row = QStringLiteral("отношение наименьшего размера элемента отливки к наибольшему: ") + bound;
        column = warpageColumn(request);
        terms.purpose = QStringLiteral("степень коробления элементов отливки (Шаг 2)");
    } else if (t == QLatin1String("fiveDRO")) {
        terms.row = QStringLiteral("номинальный размер, мм: ") + bound;
        column = classColumn(QStringLiteral("класс точности размеров "), request.column);
        terms.purpose = QStringLiteral("допуск размера отливки, мм (Шаг 3)");
    } else if (t == QLatin1String("sixDFSKO")) {
        terms.row = QStringLiteral("номинальный размер, мм: ") + bound;
        column = wholeColumn(QStringLiteral("степень коробления "), request.column, 1, 11);
        terms.purpose = QStringLiteral("допуск формы для степени коробления, мм (Шаг 3)");
    } else if (t == QLatin1String("sevenDMO")) {
        terms.row = QStringLiteral("номинальная масса отливки, кг: ") + bound;
        column = classColumn(QStringLiteral("класс точности массы "), request.column);
        terms.purpose = QStringLiteral("допуск массы отливки, % (Шаг 3)");
    } else if (t == QLatin1String("eightRPNOO")) {
        terms.row = QStringLiteral("степень точности поверхности отливки: ") + bound;
        if (request.column == QLatin1String("ryadbolishie"))
            column = QStringLiteral("ряд припуска (из напечатанного диапазона берётся наибольший)");
        terms.purpose = QStringLiteral("ряд припусков на обработку отливки (Шаг 1)");
    } else if (t == QLatin1String("nineMLP")) {
        terms.row = QStringLiteral("ряд припусков отливки: ") + bound;
        if (request.column == QLatin1String("litpripusk"))
            column = QStringLiteral("минимальный литейный припуск");
        terms.purpose = QStringLiteral("минимальный литейный припуск, мм (Шаг 1)");
    } else if (t == QLatin1String("tenODEO")) {
        terms.row = QStringLiteral("допуск размера, мм: ") + bound;
        if (const auto form = intervalOf(formToleranceRule(), request.column))
            column = QStringLiteral("допуск формы и расположения, мм: ") + *form;
        terms.purpose = QStringLiteral("общий допуск элемента отливки, мм (Шаг 3)");
    } else if (t == QLatin1String("elevenOP")) {
        const QString kind = request.key(QStringLiteral("vidokonobrab"));
        terms.row = QStringLiteral("общий допуск элемента поверхности, мм: %1; вид окончательной механической "
                                   "обработки: %2")
                        .arg(bound, kind.isEmpty() ? QStringLiteral("не задан") : kind);
        column = wholeColumn(QStringLiteral("ряд припуска "), request.column, 1, 18);
        terms.purpose = QStringLiteral("общий припуск на сторону, мм (Шаг 3)");
    } else {
        terms.row = bound;
        terms.purpose = QStringLiteral("значение столбца «%1» справочной таблицы «%2»").arg(request.column, t);
    }
    terms.column = column.isEmpty() ? fallbackColumn(request.column) : column;
    return terms;
}

QString printedCell(const FigureRequest &request)
{
    const FigureTerms terms = describeFigure(request);
    return QStringLiteral("ГОСТ 26645-85, %1\nСтрока: %2\nСтолбец: %3").arg(terms.table, terms.row, terms.column);
}
