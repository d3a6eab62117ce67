// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reference tables of one casting for the step 3 tests: process 5, alloy column "tochn_tip2",
// accuracy class "7", warpage degree "3", allowance row "5". Every row is the test's own.
#include "support/MemoryStore.h"
#include "worksheet/Worksheet.h"

namespace step3test {

// Each helper wraps a value in the QVariant type MemoryStore holds: qlonglong, double, or a
// QString decoded from UTF-8.
inline QVariant whole(qlonglong v) { return QVariant(v); }
inline QVariant dec(double v) { return QVariant(v); }
inline QVariant txt(const char *s) { return QVariant(QString::fromUtf8(s)); }

// A fresh store on each call, so a test may change its rows without touching another test's.
inline MemoryStore castingStore()
{
    MemoryStore s;
    // The first row has id 6; the three after it share id 5, with max 1, 10 and 100.
    s.addTable("fourKTM", {"max", "id", "tochn_tip1", "tochn_tip2"},
               {{whole(1), whole(6), txt("1"), txt("2")},
                {whole(1), whole(5), txt("3"), txt("4")},
                {whole(10), whole(5), txt("5"), txt("6")},
                {whole(100), whole(5), txt("7"), txt("8")}});
    // The figures are texts with a comma as the decimal mark ("1,6"), while max is a double.
    s.addTable("sevenDMO", {"max", "4", "6", "8"},
               {{dec(0.1), txt("10"), txt("12"), txt("14")},
                {dec(0.4), txt("8"), txt("10"), txt("12")},
                {dec(1), txt("6"), txt("8"), txt("10")},
                {dec(4), txt("5"), txt("6"), txt("8")},
                {dec(40), txt("4"), txt("5"), txt("6")},
                {dec(100000), txt("1,6"), txt("2"), txt("2,4")},
                {dec(100000000), txt("1"), txt("1,2"), txt("1,6")}});
    s.addTable("fiveDRO", {"max", "6", "7"},
               {{whole(4), txt("0,5"), txt("0,64")}, {whole(100), txt("1,2"), txt("1,6")}});
    s.addTable("sixDFSKO", {"max", "2", "3"},
               {{whole(125), txt("0,12"), txt("0,16")}, {whole(160), txt("0,16"), txt("0,2")}});
    // Here max is text too, and the column names are comma decimals ("0,16").
    s.addTable("tenODEO", {"max", "0,16", "0,2"},
               {{txt("0,5"), txt("0,64"), txt("0,8")}, {txt("1,6"), txt("2"), txt("2,4")}});
    // Both rows have max 2 and differ only in vidokonobrab.
    s.addTable("elevenOP", {"max", "vidokonobrab", "4", "5"},
               {{dec(2), txt("Черновая"), txt("1,1"), txt("1,5")}, {dec(2), txt("Тонкая"), txt("0,6"), txt("0,8")}});
    return s;
}

// The fields steps 1 and 2 would have written.
inline void fillEarlierSteps(Worksheet &w)
{
    // All six fields are set as text, even the numbers.
    w.set("T9TexProcID", "5");
    w.set("tipsplava", "tochn_tip2");
    w.set("klasstochn", "7");
    w.set("srazmer", "630");
    w.set("rezu", "3");
    w.set("ryad", "5");
}

// A new worksheet holding only the fields of steps 1 and 2.
inline Worksheet castingSheet()
{
    Worksheet w;
    fillEarlierSteps(w);
    return w;
}

} // namespace step3test
