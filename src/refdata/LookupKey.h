// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One key of a table lookup: the key column and the value its records must hold.
#include <QString>
#include <cstdint>

struct LookupKey {
    enum class Kind {
        Text,          // passed as a text
        Whole,         // passed as a 32-bit whole number
        WholeFromText, // a worksheet text read as a whole number afresh at each comparison
    };
    QString column;
    Kind kind = Kind::Text;
    QString text;
    std::int32_t whole = 0;

    static LookupKey ofText(const QString &column, const QString &text);
    static LookupKey ofWhole(const QString &column, std::int32_t value);
    static LookupKey ofWholeText(const QString &column, const QString &text);
};
