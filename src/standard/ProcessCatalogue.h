// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed catalogue of the thirteen casting processes offered on the first sub-step of
// "Шаг 1.", one row per process button in the order of the tabs. A row carries everything a
// press of its button writes: the two process keys of the reference tables, the size limit of
// the overall-size entry, the mass range of the mass entry, and the texts shown for the process.
// Texts are held as stored: captions break lines with "\r\n", headings and descriptions with "\r".
#include <QList>
#include <QString>

struct CastingProcess {
    QString buttonName;  // objectName of the process button
    int tab;             // 1, 2 or 3: the tab of sPageControl2 that carries the button
    QString caption;     // button text
    QString summary;     // caption of the summary item: "Тип 1" .. "Тип 13"
    QString accuracyKey; // T9TexProcID: key `id` of oneKRTO (and of fourKTM)
    QString surfaceKey;  // t11texprocid: key `id` of twoSTPO
    QString limitText;   // caption of `mm`, after "... размер отливки, менее"
    int sizeMax;         // MaxValue of srazmer1: one below the limit
    int sizeLength;      // MaxLength of srazmer1: digits of sizeMax
    QString massMaxText; // caption of `labelmassa`
    double massMax;      // MaxValue of massaedit4_1
    int massLength;      // MaxLength of massaedit4_1: digits of massMax plus a comma and two decimals
    QString name;        // hint of the summary item
    QString heading;     // labelhelp2
    QString description; // labelhelp3
};

// The thirteen rows, in the order of the tabs and of the buttons on them.
const QList<CastingProcess> &castingProcesses();
// The process's number, from 1 in the catalogue's order ("Тип 5" is 5); 0 for a row not of the
// catalogue.
int processNumber(const CastingProcess &process);

// The lower mass limit every process shares: the caption of `labelmassa1` and the MinValue of
// the mass entry.
inline QString massMinText() { return QStringLiteral("0,01"); }
constexpr double kMassMin = 0.01;
