// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mass accuracy class: the confirmed mass (`massaotlivki`) gives the band key `KTMassi`, and
// `fourKTM` gives the class for that band, the casting process (`T9TexProcID`) and the alloy
// group's column (`tipsplava`) into `KlassTochnM`. A mass outside every band leaves `KTMassi`
// as it is. `KlassTochnM` reads "-" until the record gives it; a record the database lacks, other
// lookup failures and a mass that is not a number throw TochlitError.
class RefStore;
class Worksheet;

namespace step3 {

void calcMassClass(Worksheet &sheet, RefStore &store);

} // namespace step3
