// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The accuracy figures of Step 1: the overall size's bracket and the four chained lookups that
// give the class of dimensional accuracy, the degree of surface accuracy, the row of machining
// allowances and the minimal casting allowance.
#include <optional>

class RefStore;
class Worksheet;

// The key `max` of oneKRTO and twoSTPO for an overall size in whole millimetres: the bound that
// ends the size's bracket among standard::overallSizeBounds() (a size on a bound belongs to the
// bracket that ends there). Nothing for a size outside them.
std::optional<int> overallSizeBracket(long long size);

// Reads the confirmed size from `srazmer`, the process keys from `T9TexProcID` and
// `t11texprocid` and the alloy column from `tipsplava`, and writes what the lookups find into
// `klasstochn`, `stepentochn`, `ryad` and `MinLitPrip`. All four read "-" first, so that a figure
// not found never shows a start text or an earlier calculation's figure. Throws a TochlitError (a
// record the database lacks, named as the standard prints it; a text that is not a whole number,
// a missing column, a database failure, a size without a bracket); what was found before stays
// written.
void findAccuracyFigures(Worksheet &worksheet, RefStore &store);
