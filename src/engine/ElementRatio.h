// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ratio of the element's smallest thickness to its length, kept in the worksheet.
#include <QString>

class Worksheet;

// The ratio thickness / length in the general format ("0,025" for 1 / 40). The length must be at
// least 1 (ConversionError otherwise).
QString formatRatio(int thickness, int length);

// Reads the confirmed thickness `labtolshina` and length `labdlina` as whole numbers and writes
// their ratio into `otnosh`. Throws ConversionError when either is no whole number or the length
// is below 1, leaving `otnosh` as it was.
void writeElementRatio(Worksheet &worksheet);
