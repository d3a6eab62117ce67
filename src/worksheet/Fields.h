// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of the worksheet's fields, each written once. Steps, pages and outputs name a field
// through these constants; the per-size fields are a group's prefix and the size's number
// (Worksheet::perSizeGroups()).
#include <QString>

namespace field {

// Step 1: the keys of the process, the alloy group's column and the figures found.
inline const QString T9TexProcID = QStringLiteral("T9TexProcID");
inline const QString t11texprocid = QStringLiteral("t11texprocid");
inline const QString tipsplava = QStringLiteral("tipsplava");
inline const QString klasstochn = QStringLiteral("klasstochn");
inline const QString stepentochn = QStringLiteral("stepentochn");
inline const QString ryad = QStringLiteral("ryad");
inline const QString MinLitPrip = QStringLiteral("MinLitPrip");

// Step 2: the element's ratio, the mould type, the treatment and the warpage degree.
inline const QString otnosh = QStringLiteral("otnosh");
inline const QString tipformi = QStringLiteral("tipformi");
inline const QString vidobrab = QStringLiteral("vidobrab");
inline const QString rezu = QStringLiteral("rezu");

// Step 3: the mass's bracket, class and tolerance, the number of nominal sizes in use and the kind of machining.
inline const QString KTMassi = QStringLiteral("KTMassi");
inline const QString KlassTochnM = QStringLiteral("KlassTochnM");
inline const QString maxmassi = QStringLiteral("maxmassi");
inline const QString DopMassi = QStringLiteral("DopMassi");
inline const QString koledit = QStringLiteral("koledit");
inline const QString vidobrabotki = QStringLiteral("vidobrabotki");

// The inputs as the summary panel shows them.
inline const QString texprocbutlab = QStringLiteral("texprocbutlab");
inline const QString tipbutlab = QStringLiteral("tipbutlab");
inline const QString srazmer = QStringLiteral("srazmer");
inline const QString labtolshina = QStringLiteral("labtolshina");
inline const QString labdlina = QStringLiteral("labdlina");
inline const QString tipformlab = QStringLiteral("tipformlab");
inline const QString vidobrbutlab = QStringLiteral("vidobrbutlab");
inline const QString massaotlivki = QStringLiteral("massaotlivki");
inline const QString vidobrlabel = QStringLiteral("vidobrlabel");

} // namespace field
