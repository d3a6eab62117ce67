// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The warpage degree of the casting's elements, looked up by the ratio's bracket, the mould type
// and the kind of treatment.

class RefStore;
class Worksheet;

// Writes "-" into `rezu`, reads `otnosh` as a decimal number, finds its bracket and looks
// `threeSKET` up by `max` = the bracket text, `tip` = `tipformi` and `vid` = `vidobrab`; the
// matching record's `stepen_korob` goes into `rezu`. A ratio that is no number or has no bracket,
// a record the database lacks (named as the standard prints it) and every failure of the lookup
// throw a TochlitError, and `rezu` then reads "-".
void calcWarpageDegree(Worksheet &worksheet, RefStore &store);
