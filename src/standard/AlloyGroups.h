// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four alloy groups of the second sub-step of "Шаг 1.". A group decides which column of the
// accuracy tables is read, so the worksheet keeps the column's name (tipsplava), not a number.
#include <QList>
#include <QString>

struct AlloyGroup {
    QString buttonName; // objectName of the square button
    QString field;      // written into tipsplava: "tochn_tip1" .. "tochn_tip4"
    QString summary;    // caption of the summary item tipbutlab
    QString name;       // hint of tipbutlab
    QString label;      // text beside the button (line breaks "\r\n")
};

const QList<AlloyGroup> &alloyGroups();
