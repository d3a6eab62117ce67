#pragma once
// The orders in which the standard prints its classes and degrees, the codes under which the
// program keeps a class, and the one value taken from a printed range.
#include <QString>
#include <QStringList>
#include <optional>

namespace derive {

// Classes of dimensional and of mass accuracy, finest first, as the standard prints them.
const QStringList &classOrder();

// The program's code of a printed class: "7" -> 7, "3т" -> 33, "11т" -> 111, "13т" -> 133.
// Throws DeriveError for a text that is no class.
int classCode(const QString &printedClass);

// The program's codes of all 22 classes, in the standard's order, as column names.
QStringList classCodeColumns();

enum class Scale {
    Classes, // 1, 2, 3т, 3, 4, 5т ... 16
    Degrees, // whole numbers 1, 2, 3 ...
};

// One value from a printed range "a-b" (or a single value): the middle of the range in the
// scale's order; with an even count of members, the coarser (later) of the two middles.
// Classes give their code ("3т-6" -> 55), degrees their number ("1-4" -> 3).
// Throws DeriveError for a text that is no range of the scale or runs backwards.
int middleOfRange(const QString &printed, Scale scale);

// The larger end of a printed range of whole numbers ("7-9" -> 9, "5" -> 5).
int upperEndOfRange(const QString &printed);

// A number as the program writes it: general format, up to 15 significant digits, no
// trailing zeros, the decimal comma (0.12 -> "0,12", 43 -> "43").
QString commaText(double value);

// A cell of the standard's files read as a number written with a full stop.
std::optional<double> readNumber(const QString &cell);

// Whether a cell is one not read yet.
inline bool isUnread(const QString &cell) { return cell.trimmed() == QLatin1String("?"); }

} // namespace derive
