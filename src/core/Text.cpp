// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Text.h"

#include "core/Errors.h"

#include <QList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace text {

namespace {

// The offending text goes through excerpt, so its control characters are escaped and a long text
// is shortened.
QString notWhole(const QString &t) { return QStringLiteral("\"%1\" не является целым числом").arg(excerpt(t)); }

QString notDecimal(const QString &t) { return QStringLiteral("\"%1\" не является числом").arg(excerpt(t)); }

// Only ASCII digits count. Other Unicode digits are refused by every reader here.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The characters that would act rather than show: C0 and C1 controls, DEL, the marks and
// embeddings that reorder a line, and the separators that break one.
bool actsRatherThanShows(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F
           || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

QString escaped(char32_t c)
{
    switch (c) {
    case U'\n': return QStringLiteral("\\n");
    case U'\r': return QStringLiteral("\\r");
    case U'\t': return QStringLiteral("\\t");
    default: break;
    }
    if (c <= 0xFF)
        return QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
    // Every code point that actsRatherThanShows selects above 0xFF is at most 0x2069, so four hex
    // digits always suffice.
    return QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
}

// At most `length` characters (code points: a surrogate pair is never split) of `outside`,
// escaped; of a longer text its first three quarters and its last quarter around "…".
QString excerptOf(const QString &outside, int length)
{
    // The text is handled as code points, not UTF-16 units, which keeps a surrogate pair together.
    const QList<uint> all = outside.toUcs4();
    // Example: with length 60 and a text of 100 code points, tail = 59/4 = 14 and head = 60-1-14 =
    // 45, so 45 + "…" + 14 makes 60 before escaping. Each escape makes the result longer than
    // that.
    const qsizetype tail = all.size() > length ? (length - 1) / 4 : 0;
    const qsizetype head = all.size() > length ? length - 1 - tail : all.size();
    QString shown;
    const auto put = [&](char32_t c) {
        if (actsRatherThanShows(c))
            shown += escaped(c);
        else
            shown += QString::fromUcs4(&c, 1);
    };
    for (qsizetype i = 0; i < head; ++i)
        put(all.at(i));
    if (tail > 0) {
        shown += QChar(0x2026);
        for (qsizetype i = all.size() - tail; i < all.size(); ++i)
            put(all.at(i));
    }
    return shown;
}

} // namespace

QString formatGeneral(double value)
{
    // Zero, negative zero included (-0.0 == 0.0), gives "0".
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0.0)
        return QStringLiteral("0");

    // Fifteen significant digits, rounded once: "d.dddddddddddddde±x", taken apart into the
    // mantissa's digits (trailing zeros dropped) and the decimal exponent. The text is put
    // together in a buffer of its own and made a QString once.
    const double magnitude = std::fabs(value);
    char sci[64];
    // Precision 14 after the point gives 15 significant digits. 1/40 gives "2.50000000000000e-02".
    const char *sciEnd = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, 14).ptr;
    const char *e = std::find(static_cast<const char *>(sci), sciEnd, 'e');
    char digits[32];
    int count = 0;
    // Takes the leading digit, then the digits after the '.' at sci[1], up to the 'e'.
    digits[count++] = sci[0];
    for (const char *p = sci + 2; p < e; ++p)
        digits[count++] = *p;
    // The trailing zeros are dropped, which leaves "25" (count 2) in the 1/40 example.
    while (count > 1 && digits[count - 1] == '0')
        --count;
    const char *exponentText = e + 1;
    if (*exponentText == '+')
        ++exponentText;
    int exponent = 0;
    // std::from_chars does not take a leading '+', so it was skipped above. "-02" gives -2.
    std::from_chars(exponentText, sciEnd, exponent);

    char out[64];
    int n = 0;
    const auto put = [&](const char *from, int length) {
        for (int i = 0; i < length; ++i)
            out[n++] = from[i];
    };
    const auto zeros = [&](int length) {
        for (int i = 0; i < length; ++i)
            out[n++] = '0';
    };
    if (value < 0)
        out[n++] = '-';
    // The test uses the unrounded magnitude, so 1e-6 gives "1E-6" and 1.5e15 gives "1,5E15".
    if (magnitude < 0.00001 || exponent >= 15) {
        out[n++] = digits[0];
        if (count > 1) {
            out[n++] = ',';
            put(digits + 1, count - 1);
        }
        out[n++] = 'E';
        if (exponent < 0)
            out[n++] = '-';
        // Writes the exponent's digits straight into the buffer and moves n to their end.
        n = int(std::to_chars(out + n, out + sizeof out, std::abs(exponent)).ptr - out);
    } else if (exponent >= 0) {
        const int intLen = exponent + 1;
        // Example: 1e8 has digits "1" and exponent 8, so intLen is 9, giving "1" plus eight zeros,
        // "100000000".
        if (count <= intLen) {
            put(digits, count);
            zeros(intLen - count);
        } else {
            // Example: 12.5 has digits "125" and exponent 1, so intLen is 2, giving "12,5".
            put(digits, intLen);
            out[n++] = ',';
            put(digits + intLen, count - intLen);
        }
    } else {
        // Example: 0.025 has digits "25" and exponent -2, giving "0," then one zero then "25",
        // which is "0,025".
        out[n++] = '0';
        out[n++] = ',';
        zeros(-exponent - 1);
        put(digits, count);
    }
    return QString::fromLatin1(out, n);
}

bool sameNumber(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

QString formatWhole(long long value) { return QString::number(value); }

std::int32_t readWhole(const QString &t)
{
    int i = 0;
    const int n = t.size();
    // Only leading spaces are skipped. A space after the digits fails the digit test below.
    while (i < n && t[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    // A text of only spaces, or a sign with nothing after it, ends up here.
    if (i >= n)
        throw ConversionError(notWhole(t));
    long long v = 0;
    for (; i < n; ++i) {
        if (!isDigit(t[i]))
            throw ConversionError(notWhole(t));
        v = v * 10 + (t[i].unicode() - '0');
        // Stops once the value passes 2147483648, the size of the most negative int32, so the long
        // long never overflows. "99999999999" is refused at its tenth digit.
        if (v > 2147483648LL)
            throw ConversionError(notWhole(t));
    }
    if (negative)
        v = -v;
    // After the sign is applied, "-2147483648" passes and "2147483648" is refused.
    if (v > 2147483647LL || v < -2147483648LL)
        throw ConversionError(notWhole(t));
    return static_cast<std::int32_t>(v);
}

double readDecimal(const QString &t)
{
    // Accepted: blanks* [sign] digits* [',' digits*] [('E'|'e') [sign] digits+] blanks*,
    // with at least one digit in the mantissa.
    const QString s = t.trimmed();
    // The number is rebuilt in C form, with '.' for the comma, so that std::from_chars reads it
    // without regard to any locale.
    std::string ascii;
    int i = 0;
    const int n = s.size();
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        ascii += char(s[i++].unicode());
    int mantissaDigits = 0;
    while (i < n && isDigit(s[i])) {
        ascii += char(s[i++].unicode());
        ++mantissaDigits;
    }
    // A digit on just one side of the comma is enough: both "5," and ",5" are accepted.
    if (i < n && s[i] == QLatin1Char(',')) {
        ascii += '.';
        ++i;
        while (i < n && isDigit(s[i])) {
            ascii += char(s[i++].unicode());
            ++mantissaDigits;
        }
    }
    // "," or "-E5" has no mantissa digit and is refused.
    if (mantissaDigits == 0)
        throw ConversionError(notDecimal(t));
    if (i < n && (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e'))) {
        ascii += 'e';
        ++i;
        if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
            ascii += char(s[i++].unicode());
        int expDigits = 0;
        while (i < n && isDigit(s[i])) {
            ascii += char(s[i++].unicode());
            ++expDigits;
        }
        if (expDigits == 0)
            throw ConversionError(notDecimal(t));
    }
    if (i != n)
        throw ConversionError(notDecimal(t));
    const char *begin = ascii.c_str();
    // std::from_chars does not take a leading '+', so it is skipped once the form has been
    // checked.
    if (*begin == '+')
        ++begin;
    double v = 0;
    const auto res = std::from_chars(begin, ascii.c_str() + ascii.size(), v);
    // A value beyond the range of a double, such as "1E400", fails through the error code or the
    // finiteness test.
    if (res.ec != std::errc() || res.ptr != ascii.c_str() + ascii.size() || !std::isfinite(v))
        throw ConversionError(notDecimal(t));
    return v;
}

bool isWhole(const QString &t)
{
    try {
        readWhole(t);
        return true;
    } catch (const ConversionError &) {
        return false;
    }
}

bool isDigitRun(QStringView t, qsizetype most)
{
    if (t.isEmpty() || t.size() > most)
        return false;
    return std::all_of(t.begin(), t.end(), isDigit);
}

bool isPlainDecimal(QStringView t, qsizetype wholeMost, QStringView points, qsizetype fractionMost)
{
    // point becomes the index of the first character from `points`, or the text's length if there
    // is none.
    qsizetype point = 0;
    while (point < t.size() && !points.contains(t[point]))
        ++point;
    // The whole part must have 1 to wholeMost digits, so ",5" fails.
    if (!isDigitRun(t.first(point), wholeMost))
        return false;
    // Whatever follows the point must be 1 to fractionMost digits, so "12," fails, and so does a
    // second point character.
    return point == t.size() || isDigitRun(t.sliced(point + 1), fractionMost);
}

bool isDecimal(const QString &t)
{
    try {
        readDecimal(t);
        return true;
    } catch (const ConversionError &) {
        return false;
    }
}

QString excerpt(const QString &outside) { return excerptOf(outside, kExcerptLength); }

QString pathExcerpt(const QString &path) { return excerptOf(path, kPathExcerptLength); }

QString tooLargeFile(qint64 limitBytes)
{
    constexpr qint64 kKilobyte = 1024;
    constexpr qint64 kMegabyte = 1024 * kKilobyte;
    // 1048576 gives "1 МБ" and 524288 gives "512 КБ". A limit that is not a whole number of
    // kilobytes is rounded down.
    const QString limit = limitBytes % kMegabyte == 0 ? QStringLiteral("%1 МБ").arg(limitBytes / kMegabyte)
                                                      : QStringLiteral("%1 КБ").arg(limitBytes / kKilobyte);
    return QStringLiteral("он больше %1").arg(limit);
}

int digitCount(long long value)
{
    int count = 0;
    // Division truncates toward zero, so -123 also counts 3.
    while (value != 0) {
        value /= 10;
        ++count;
    }
    return count;
}

} // namespace text
