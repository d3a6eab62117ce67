// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard/Classes.h"

#include "core/Errors.h"

namespace standard {

namespace {

const QChar kTe(0x0442); // Cyrillic "т"

// Turns every dash-like character a printed range may use into a plain hyphen and trims the text,
// so rangeEnds can split on one character.
QString normalizeDashes(QString s)
{
    for (QChar dash : {QChar(0x2015), QChar(0x2013), QChar(0x2014), QChar(0x2212)})
        s.replace(dash, QLatin1Char('-'));
    return s.trimmed();
}

// Splits a printed range into two trimmed ends, and a single value becomes both ends: "5" gives
// {"5", "5"}. Empty text, a dash at either end ("-3") or more than one dash ("1-2-3") throws.
QStringList rangeEnds(const QString &printed)
{
    const QString s = normalizeDashes(printed);
    const QStringList parts = s.split(QLatin1Char('-'));
    if (parts.size() == 1 && !parts[0].isEmpty())
        return {parts[0].trimmed(), parts[0].trimmed()};
    if (parts.size() == 2 && !parts[0].trimmed().isEmpty() && !parts[1].trimmed().isEmpty())
        return {parts[0].trimmed(), parts[1].trimmed()};
    throw ConversionError(QStringLiteral("\"%1\" is not a printed range").arg(printed));
}

int wholeDegree(const QString &t, const QString &printed)
{
    bool ok = false;
    const int v = t.toInt(&ok);
    // toInt accepts a leading plus sign, so that sign is refused separately; v < 1 refuses zero.
    if (!ok || v < 1 || t.startsWith(QLatin1Char('+')))
        throw ConversionError(QStringLiteral("\"%1\" in \"%2\" is no degree").arg(t, printed));
    return v;
}

} // namespace

const QStringList &classOrder()
{
    static const QStringList order = {
        QStringLiteral("1"),  QStringLiteral("2"),  QString(QStringLiteral("3") + kTe),
        QStringLiteral("3"),  QStringLiteral("4"),  QString(QStringLiteral("5") + kTe),
        QStringLiteral("5"),  QStringLiteral("6"),  QString(QStringLiteral("7") + kTe),
        QStringLiteral("7"),  QStringLiteral("8"),  QString(QStringLiteral("9") + kTe),
        QStringLiteral("9"),  QStringLiteral("10"), QString(QStringLiteral("11") + kTe),
        QStringLiteral("11"), QStringLiteral("12"), QString(QStringLiteral("13") + kTe),
        QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"),
        QStringLiteral("16"),
    };
    return order;
}

int classCode(const QString &printedClass)
{
    const QString c = printedClass.trimmed();
    // Only the exact trimmed texts of classOrder pass, so a Latin "t" or a capital Cyrillic letter
    // in place of kTe is refused.
    if (!classOrder().contains(c))
        throw ConversionError(QStringLiteral("\"%1\" is no class of accuracy").arg(printedClass));
    if (c.endsWith(kTe)) {
        // An intermediate class is coded by its number followed by the number's last digit.
        const QString number = c.left(c.size() - 1);
        // For "9т", the number is "9" and its last digit is "9", which gives 99, the code
        // printedClass maps back to "9т".
        return (number + number.right(1)).toInt();
    }
    return c.toInt();
}

const QStringList &classCodeColumns()
{
    // Computed once on first use. classCode cannot throw here, because every text it gets comes
    // from classOrder.
    static const QStringList codes = [] {
        QStringList out;
        for (const QString &c : classOrder())
            out << QString::number(classCode(c));
        return out;
    }();
    return codes;
}

QString printedClass(const QString &code)
{
    // A code and its printed class share one index, so the position found in the code list picks
    // the printed name.
    const int i = int(classCodeColumns().indexOf(code.trimmed()));
    return i < 0 ? code : classOrder().at(i);
}

int middleOfRange(const QString &printed, Scale scale)
{
    const QStringList ends = rangeEnds(printed);
    int first = 0;
    int last = 0;
    // For classes the arithmetic below works on positions in classOrder, and the code is taken
    // only at the end; for degrees the values themselves are used.
    if (scale == Scale::Classes) {
        first = int(classOrder().indexOf(ends[0]));
        last = int(classOrder().indexOf(ends[1]));
        if (first < 0 || last < 0)
            throw ConversionError(QStringLiteral("\"%1\" is no range of classes").arg(printed));
    } else {
        first = wholeDegree(ends[0], printed);
        last = wholeDegree(ends[1], printed);
    }
    if (last < first)
        throw ConversionError(QStringLiteral("the range \"%1\" runs backwards").arg(printed));
    // count = last - first + 1; the middle, or the later of the two middles, is first + count / 2.
    const int middle = first + (last - first + 1) / 2;
    // For "3т-6", the indices are 2 and 7, giving a count of 6 and a middle index of 5, which is
    // "5т". For the degrees "2-5", the middle is 2 + 4 / 2 = 4.
    return scale == Scale::Classes ? classCode(classOrder().at(middle)) : middle;
}

int upperEndOfRange(const QString &printed)
{
    // Works on whole degrees only: a range of classes such as "3т-5" throws from wholeDegree.
    const QStringList ends = rangeEnds(printed);
    const int a = wholeDegree(ends[0], printed);
    const int b = wholeDegree(ends[1], printed);
    if (b < a)
        throw ConversionError(QStringLiteral("the range \"%1\" runs backwards").arg(printed));
    return b;
}

} // namespace standard
