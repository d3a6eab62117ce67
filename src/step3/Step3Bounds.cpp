/*
 * Holds step 3's bracket bounds as decimal-comma texts. Each key function builds its BracketBounds
 * from one list and returns the text of the bound that ends the value's bracket. That text is
 * itself the lookup key, so a bound's spelling is part of the key.
 */
#include "step3/Step3Bounds.h"

#include "core/Brackets.h"

namespace step3 {

const QStringList &massClassBounds()
{
    // The bounds go up in steps of ten kg. 100000000 closes the last bracket, so any mass above
    // 10000 keys "100000000".
    static const QStringList b = {"0,00001", "1", "10", "100", "1000", "10000", "100000", "100000000"};
    return b;
}

const QStringList &massToleranceBounds()
{
    // The bounds alternate 1 and 4 times a power of ten; for example 2,5 kg lies in (1; 4] and
    // keys "4".
    static const QStringList b = {"0,00001", "0,1",  "0,4",  "1",     "4",     "10",     "40",       "100",
                                  "400",     "1000", "4000", "10000", "40000", "100000", "100000000"};
    return b;
}

const QStringList &nominalSizeBounds()
{
    // The lowest bound is 1, so a size below 1 mm has no key; 50 lies in (40; 63] and keys "63".
    static const QStringList b = {"1",   "4",   "6",   "10",   "16",   "25",   "40",   "63",   "100",   "160",
                                  "250", "400", "630", "1000", "1600", "2500", "4000", "6300", "10000", "100000000"};
    return b;
}

const QStringList &formSizeBounds()
{
    // The list jumps from 1 to 125, so every size from 1 to 125 mm shares the first bracket.
    static const QStringList b = {"1",    "125",  "160",  "200",  "250",   "315",      "400",  "500",
                                  "630",  "800",  "1000", "1200", "1600",  "2000",     "2500", "3150",
                                  "4000", "5000", "6300", "8000", "10000", "100000000"};
    return b;
}

const QStringList &formToleranceBounds()
{
    // 43 stands between 40 and 50, as the standard prints it.
    static const QStringList b = {"0,00001", "0,01", "0,02", "0,03", "0,04", "0,05", "0,06", "0,08", "0,1", "0,12",
                                  "0,16",    "0,2",  "0,24", "0,32", "0,4",  "0,48", "0,5",  "0,64", "0,8", "1",
                                  "1,2",     "1,28", "1,6",  "2",    "2,4",  "3,2",  "4",    "4,8",  "5",   "6,4",
                                  "8",       "10",   "12",   "12,8", "16",   "20",   "24",   "32",   "40",  "43",
                                  "50",      "64",   "80",   "100",  "120",  "128",  "160"};
    return b;
}

const QStringList &sizeToleranceBounds()
{
    // This list starts at 0,01, so a tolerance below 0,01 has no key, while 0,01 itself keys
    // "0,01".
    static const QStringList b = {"0,01", "0,02", "0,03", "0,04", "0,05", "0,06", "0,08", "0,1", "0,12", "0,16",
                                  "0,2",  "0,24", "0,32", "0,4",  "0,5",  "0,64", "0,8",  "1",   "1,2",  "1,6",
                                  "2",    "2,4",  "3,2",  "4",    "5",    "6,4",  "8",    "10",  "12",   "16",
                                  "20",   "24",   "32",   "40",   "50",   "64",   "80"};
    return b;
}

const QStringList &totalToleranceBounds()
{
    // A value of 0,13 lies in (0,12; 0,14] and keys "0,14".
    static const QStringList b = {"0,00001", "0,1",  "0,11", "0,12", "0,14", "0,16", "0,18", "0,2",  "0,22", "0,24",
                                  "0,28",    "0,32", "0,36", "0,4",  "0,44", "0,5",  "0,56", "0,64", "0,7",  "0,8",
                                  "0,9",     "1",    "1,1",  "1,2",  "1,4",  "1,6",  "1,8",  "2",    "2,2",  "2,4",
                                  "2,8",     "3,2",  "3,6",  "4",    "4,4",  "5",    "5,6",  "6,4",  "7",    "8",
                                  "9",       "10",   "11",   "12",   "14",   "16",   "18",   "20",   "22",   "24",
                                  "28",      "32",   "36",   "40",   "44",   "50",   "56",   "64",   "70",   "80"};
    return b;
}

// Each table's bounds are read as numbers once, at the first use.
std::optional<QString> massClassKey(double mass)
{
    static const BracketBounds bounds(massClassBounds());
    return bounds.find(mass);
}

std::optional<QString> massToleranceKey(double mass)
{
    static const BracketBounds bounds(massToleranceBounds());
    auto bound = bounds.find(mass);
    // Whole bounds get ",0" appended, so 2,5 kg keys "4,0". A mass of 0,3 keys "0,4" unchanged,
    // and the lowest bound already has its comma.
    if (bound && !bound->contains(QLatin1Char(',')))
        bound->append(QStringLiteral(",0"));
    return bound;
}

std::optional<QString> nominalSizeKey(double size)
{
    // A bound belongs to the bracket it ends: 40 keys "40", and 40,5 keys "63".
    static const BracketBounds bounds(nominalSizeBounds());
    return bounds.find(size);
}

std::optional<QString> formSizeKey(double size)
{
    static const BracketBounds bounds(formSizeBounds());
    return bounds.find(size);
}

std::optional<QString> formToleranceKey(double t)
{
    static const BracketBounds bounds(formToleranceBounds());
    // Values above 160 get no key.
    return bounds.find(t);
}

std::optional<QString> sizeToleranceKey(double t)
{
    static const BracketBounds bounds(sizeToleranceBounds());
    return bounds.find(t);
}

std::optional<QString> totalToleranceKey(double t)
{
    static const BracketBounds bounds(totalToleranceBounds());
    return bounds.find(t);
}

} // namespace step3
