// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tolerance of the casting's mass: the confirmed mass gives the band key `maxmassi`, and
// `sevenDMO` gives the tolerance for that band in the column of the mass accuracy class
// (`KlassTochnM`) into `DopMassi`. The lookup runs even when the mass lies in no band, with the
// key `maxmassi` already holds. `DopMassi` reads "-" until the record gives it; a record the
// database lacks, other lookup failures and a mass that is not a number throw TochlitError.
class RefStore;
class Worksheet;

namespace step3 {

void calcMassTolerance(Worksheet &sheet, RefStore &store);

} // namespace step3
