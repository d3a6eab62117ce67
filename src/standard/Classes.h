// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The classes of dimensional and of mass accuracy as the standard prints them and the codes under
// which the program keeps them, and the one figure the program takes from a printed range of
// classes or degrees.
#include <QString>
#include <QStringList>

namespace standard {

// The 22 classes, finest first, as the standard prints them: 1, 2, 3т, 3, 4, 5т ... 16.
const QStringList &classOrder();

// The program's code of a printed class: "7" -> 7, "3т" -> 33, "11т" -> 111, "13т" -> 133.
// Throws ConversionError for a text that is no class.
int classCode(const QString &printedClass);

// The codes of all 22 classes, in the standard's order, as texts: the result columns of the
// tables keyed by class.
const QStringList &classCodeColumns();

// The printed name of a class from its code: "99" -> "9т", "7" -> "7". A text that is no class
// code comes back unchanged.
QString printedClass(const QString &code);

enum class Scale {
    Classes, // 1, 2, 3т, 3, 4, 5т ... 16
    Degrees, // whole numbers 1, 2, 3 ...
};

// One value from a printed range "a-b" (or a single value): the middle of the range in the
// scale's order; with an even count of members, the coarser (later) of the two middles.
// Classes give their code ("3т-6" -> 55), degrees their number ("1-4" -> 3).
// Throws ConversionError for a text that is no range of the scale or runs backwards.
int middleOfRange(const QString &printed, Scale scale);

// The larger end of a printed range of whole numbers ("7-9" -> 9, "5" -> 5); throws
// ConversionError as middleOfRange does.
int upperEndOfRange(const QString &printed);

} // namespace standard
