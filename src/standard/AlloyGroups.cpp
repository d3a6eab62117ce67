// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard/AlloyGroups.h"

// Built on the first call and then returned by reference, so every caller iterates the same four
// rows for the program's lifetime.
const QList<AlloyGroup> &alloyGroups()
{
    // Listed from tochn_tip1 to tochn_tip4, one row per button sSpeedButton14 to sSpeedButton17.
    // Each row holds the same wording twice: on one line for the hint, and broken with "\r\n" for
    // the label. A change of wording has to be made in both.
    static const QList<AlloyGroup> rows = {
        {QStringLiteral("sSpeedButton14"), QStringLiteral("tochn_tip1"), QStringLiteral("Тип 1"),
         QStringLiteral("Цветные легкие нетермообрабатываемые сплавы"),
         QStringLiteral("Цветные легкие \r\nнетермообрабатываемые \r\nсплавы")},
        {QStringLiteral("sSpeedButton15"), QStringLiteral("tochn_tip2"), QStringLiteral("Тип 2"),
         QStringLiteral("Нетермообрабатываемые черные и цветные тугоплавкие сплавы и термообрабатываемые цветные "
                        "легкие сплавы"),
         QStringLiteral("Нетермообрабатываемые \r\nчерные и цветные\r\nтугоплавкие сплавы и\r\n"
                        "термообрабатываемые\r\nцветные легкие сплавы")},
        {QStringLiteral("sSpeedButton16"), QStringLiteral("tochn_tip3"), QStringLiteral("Тип 3"),
         QStringLiteral("Термообрабатываемые чугунные и цветные тугоплавкие сплавы"),
         QStringLiteral("Термообрабатываемые\r\nчугунные и цветные \r\nтугоплавкие сплавы")},
        {QStringLiteral("sSpeedButton17"), QStringLiteral("tochn_tip4"), QStringLiteral("Тип 4"),
         QStringLiteral("Термообрабатываемые стальные сплавы"),
         QStringLiteral("Термообрабатываемые \r\nстальные сплавы")},
    };
    return rows;
}
