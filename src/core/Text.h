// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's text conventions for numbers: the decimal comma, the general floating-point
// format and the readings of a text as a whole or a decimal number. None of it depends on the
// locale of the machine. And the form in which a text from outside the program stands in a
// message.
#include <QString>
#include <QStringView>
#include <cstdint>

namespace text {

// Up to 15 significant digits, no grouping, no trailing zeros, the decimal comma; exponent
// notation only below 0,00001 or at 10^15 and above (1/40 -> "0,025", 1e8 -> "100000000").
QString formatGeneral(double value);

// Whether two numbers are the same figure: equal up to a relative 1e-9 (an absolute 1e-9 below
// 1), so that a bound read back from a text or a database matches the number it was written from.
bool sameNumber(double a, double b);

// A whole number as plain decimal digits.
QString formatWhole(long long value);

// Reads a 32-bit signed whole number: optional surrounding blanks, an optional sign and digits.
// Anything else (empty, "-", "1,5", out of range) throws ConversionError.
std::int32_t readWhole(const QString &text);

// Reads a decimal number written with the decimal comma (optional surrounding blanks, sign,
// digits, a comma with digits, an exponent "E+5"). A full stop, an empty text or any other
// character throws ConversionError.
double readDecimal(const QString &text);

// Whether readWhole / readDecimal would succeed, without throwing.
bool isWhole(const QString &text);
bool isDecimal(const QString &text);
// Whether the text is one to `most` ASCII digits and nothing else.
bool isDigitRun(QStringView text, qsizetype most);
// Whether the text is one to `wholeMost` ASCII digits, followed or not by one of the characters
// of `points` and one to `fractionMost` digits: "12", "12,5" (the forms the entries accept).
bool isPlainDecimal(QStringView text, qsizetype wholeMost, QStringView points, qsizetype fractionMost);

// Number of decimal digits of a non-negative whole number, counting 0 as 0 digits
// (divide by ten until zero).
int digitCount(long long value);

// A text that came from outside the program (a file's header or cell, an argument, a value read
// from a file) as it stands in a message: control characters written as escapes ("\n", "\t",
// "\r", "\x1b", "\u202e" for the C0 and C1 controls, DEL, the bidirectional controls and the
// line and paragraph separators), so that none reaches a terminal or turns the message around;
// and of a long text only its first and last characters, kExcerptLength of them in all, with "…"
// where the middle was left out.
inline constexpr int kExcerptLength = 60;
QString excerpt(const QString &outside);

// The same for a file's name or path: escaped alike, but kept whole up to kPathExcerptLength
// characters, which a real path hardly reaches.
inline constexpr int kPathExcerptLength = 260;
QString pathExcerpt(const QString &path);

// Why a file above `limitBytes` is refused before it is read, in the words every such refusal
// uses: "он больше 1 МБ" (whole megabytes, or else kilobytes).
QString tooLargeFile(qint64 limitBytes);

} // namespace text
