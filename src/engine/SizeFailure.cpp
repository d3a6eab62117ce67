// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SizeFailure.h"

#include "engine/SizeFields.h"
#include "standard/Bounds.h"
#include "standard/Tables.h"
#include "worksheet/Worksheet.h"

namespace step3 {

namespace {

// Explains in words why size k lacks a figure; the result is empty when the size, form and total
// tolerances are all set. Otherwise it checks, in this order, the size bracket, the form-size
// bracket, then the size-tolerance and form-tolerance brackets. The first one missing is named
// with its table's title and the range from the first to the last bound text, which `outside`
// assembles. If none of these is missing, a general message about an incorrect size is returned.
QString outside(const QString &what, const QString &value, const QString &table, const BracketBounds &bounds)
{
    const QStringList texts = bounds.texts();
    return QStringLiteral("%1 %2 вне интервалов таблицы «%3» (от %4 до %5)")
        .arg(what, value, standard::tableTitle(table), texts.first(), texts.last());
}

} // namespace

QString sizeFailure(const Worksheet &sheet, int k)
{
    const auto get = [&](const char *group) { return sheet.get(sizeField(group, k)); };
    if (get("DopRazmer4_") != kNotDetermined && get("DopFormi4_") != kNotDetermined
        && get("ObDopusk4_") != kNotDetermined)
        return QString();
    const QString size = get("nomrazmer4_");
    // The brackets are found before the lookups; a bracket not found means a value the table's
    // intervals do not hold.
    if (get("max4_") == kNotDetermined)
        return outside(QStringLiteral("Номинальный размер, мм,"), size, standard::table::fiveDRO,
                       standard::nominalSizeBounds());
    if (get("maxformi4_") == kNotDetermined)
        return outside(QStringLiteral("Номинальный размер, мм,"), size, standard::table::sixDFSKO,
                       standard::formSizeBounds());
    // A tolerance bracket is blamed only when its tolerance itself was found, since a "-"
    // tolerance never gets a bracket and has already been explained by the checks above.
    if (get("DopRazmer4_") != kNotDetermined && get("MaxDopusk4_") == kNotDetermined)
        return outside(QStringLiteral("Допуск размера %1, мм,").arg(size), get("DopRazmer4_"), standard::table::tenODEO,
                       standard::sizeToleranceBounds());
    if (get("DopFormi4_") != kNotDetermined && get("MaxDopFormi4_") == kNotDetermined)
        return outside(QStringLiteral("Допуск формы размера %1, мм,").arg(size), get("DopFormi4_"),
                       standard::table::tenODEO, standard::formToleranceBounds());
    // The brackets were all found, yet a figure is still missing, so no interval can be named.
    return QStringLiteral("Введен некорректный размер");
}

} // namespace step3
