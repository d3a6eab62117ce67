// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard/Bounds.h"

namespace standard {

// Each list is built on its first call and then returned by reference. By the rule in Bounds.h, a
// size of 300 is keyed 630, while exactly 100 is keyed 100 itself; anything above 10000 and up to
// 1000000 lands on the last bound.
const BracketBounds &overallSizeBounds()
{
    static const BracketBounds b{QStringLiteral("overall size"), {0, 100, 250, 630, 1600, 4000, 10000, 1000000}};
    return b;
}

const BracketBounds &ratioBounds()
{
    // The first bound is 0, so a ratio of 0 is covered; a ratio of 0.03 is keyed 0.05.
    static const BracketBounds b{QStringLiteral("thickness-to-length ratio"), {0, 0.025, 0.05, 0.1, 0.2, 100000000}};
    return b;
}

const BracketBounds &massClassBounds()
{
    // The first bound is 0.00001 rather than 0, so a mass of 0 lies below b1 and outside the rule.
    // A mass of 5 is keyed 10.
    static const BracketBounds b{QStringLiteral("mass (mass accuracy class)"),
                                 {0.00001, 1, 10, 100, 1000, 10000, 100000, 100000000}};
    return b;
}

const BracketBounds &nominalSizeBounds()
{
    static const BracketBounds b{
        QStringLiteral("nominal size"),
        {1, 4, 6, 10, 16, 25, 40, 63, 100, 160, 250, 400, 630, 1000, 1600, 2500, 4000, 6300, 10000, 100000000}};
    return b;
}

const BracketBounds &formSizeBounds()
{
    static const BracketBounds b{QStringLiteral("nominal size (form tolerance)"),
                                 {1,    125,  160,  200,  250,  315,  400,  500,  630,  800,   1000,
                                  1200, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 100000000}};
    return b;
}

const BracketBounds &massToleranceBounds()
{
    static const BracketBounds b{
        QStringLiteral("mass (mass tolerance)"),
        {0.00001, 0.1, 0.4, 1, 4, 10, 40, 100, 400, 1000, 4000, 10000, 40000, 100000, 100000000}};
    return b;
}

const BracketBounds &sizeToleranceBounds()
{
    // This list starts at 0.01 with no zero bound, so 0.01 itself and 0.015 are both keyed 0.02.
    // Values above 80 are past the last bound.
    static const BracketBounds b{QStringLiteral("size tolerance"),
                                 {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.08, 0.1, 0.12, 0.16, 0.2, 0.24, 0.32,
                                  0.4,  0.5,  0.64, 0.8,  1,    1.2,  1.6,  2,   2.4,  3.2,  4,   5,    6.4,
                                  8,    10,   12,   16,   20,   24,   32,   40,  50,   64,   80}};
    return b;
}

const BracketBounds &formToleranceBounds()
{
    // 43 stands between 40 and 50, as the standard prints it.
    static const BracketBounds b{QStringLiteral("form tolerance"),
                                 {0.00001, 0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.08, 0.1, 0.12, 0.16, 0.2,
                                  0.24,    0.32, 0.4,  0.48, 0.5,  0.64, 0.8,  1,    1.2, 1.28, 1.6,  2,
                                  2.4,     3.2,  4,    4.8,  5,    6.4,  8,    10,   12,  12.8, 16,   20,
                                  24,      32,   40,   43,   50,   64,   80,   100,  120, 128,  160}};
    return b;
}

const BracketBounds &totalToleranceBounds()
{
    // The steps are uneven: 0.105 is keyed 0.11, 0.13 is keyed 0.14, and 75 is keyed 80, the last
    // bound.
    static const BracketBounds b{QStringLiteral("total tolerance"),
                                 {0.00001, 0.1, 0.11, 0.12, 0.14, 0.16, 0.18, 0.2, 0.22, 0.24, 0.28, 0.32,
                                  0.36,    0.4, 0.44, 0.5,  0.56, 0.64, 0.7,  0.8, 0.9,  1,    1.1,  1.2,
                                  1.4,     1.6, 1.8,  2,    2.2,  2.4,  2.8,  3.2, 3.6,  4,    4.4,  5,
                                  5.6,     6.4, 7,    8,    9,    10,   11,   12,  14,   16,   18,   20,
                                  22,      24,  28,   32,   36,   40,   44,   50,  56,   64,   70,   80}};
    return b;
}

} // namespace standard
