#include "core/Text.h"

#include "core/Errors.h"

#include <charconv>
#include <cmath>
#include <string>

namespace text {

namespace {

QString notWhole(const QString &t)
{
    return QStringLiteral("\"%1\" не является целым числом").arg(t);
}

QString notDecimal(const QString &t)
{
    return QStringLiteral("\"%1\" не является числом").arg(t);
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

QString formatGeneral(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0.0)
        return QStringLiteral("0");

    // Fifteen significant digits, rounded once, as mantissa digits and a decimal exponent.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, ePos - 2);
    const int exponent = std::stoi(sci.substr(ePos + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    QString out = value < 0 ? QStringLiteral("-") : QString();
    const double magnitude = std::fabs(value);
    if (magnitude < 0.00001 || exponent >= 15) {
        out += QLatin1Char(digits[0]);
        if (digits.size() > 1)
            out += QLatin1Char(',') + QString::fromStdString(digits.substr(1));
        out += QLatin1Char('E');
        if (exponent < 0)
            out += QLatin1Char('-');
        out += QString::number(std::abs(exponent));
        return out;
    }
    if (exponent >= 0) {
        const std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intLen) {
            out += QString::fromStdString(digits) + QString(int(intLen - digits.size()), QLatin1Char('0'));
        } else {
            out += QString::fromStdString(digits.substr(0, intLen)) + QLatin1Char(',')
                + QString::fromStdString(digits.substr(intLen));
        }
        return out;
    }
    out += QStringLiteral("0,") + QString(-exponent - 1, QLatin1Char('0')) + QString::fromStdString(digits);
    return out;
}

QString formatWhole(long long value) { return QString::number(value); }

std::int32_t readWhole(const QString &t)
{
    int i = 0;
    const int n = t.size();
    while (i < n && t[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    if (i >= n)
        throw ConversionError(notWhole(t));
    long long v = 0;
    for (; i < n; ++i) {
        if (!isDigit(t[i]))
            throw ConversionError(notWhole(t));
        v = v * 10 + (t[i].unicode() - '0');
        if (v > 2147483648LL)
            throw ConversionError(notWhole(t));
    }
    if (negative)
        v = -v;
    if (v > 2147483647LL || v < -2147483648LL)
        throw ConversionError(notWhole(t));
    return static_cast<std::int32_t>(v);
}

double readDecimal(const QString &t)
{
    // Accepted: blanks* [sign] digits* [',' digits*] [('E'|'e') [sign] digits+] blanks*,
    // with at least one digit in the mantissa.
    const QString s = t.trimmed();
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
    if (i < n && s[i] == QLatin1Char(',')) {
        ascii += '.';
        ++i;
        while (i < n && isDigit(s[i])) {
            ascii += char(s[i++].unicode());
            ++mantissaDigits;
        }
    }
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
    if (*begin == '+')
        ++begin;
    double v = 0;
    const auto res = std::from_chars(begin, ascii.c_str() + ascii.size(), v);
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

bool isDecimal(const QString &t)
{
    try {
        readDecimal(t);
        return true;
    } catch (const ConversionError &) {
        return false;
    }
}

int digitCount(long long value)
{
    int count = 0;
    while (value != 0) {
        value /= 10;
        ++count;
    }
    return count;
}

} // namespace text
