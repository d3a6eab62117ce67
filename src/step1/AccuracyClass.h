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
// `klasstochn`, `stepentochn`, `ryad` and `MinLitPrip`. A lookup that matches nothing leaves its
// field as it was and the chain goes on with that text. Throws a TochlitError (a text that is not
// a whole number, a missing column, a database failure, a size without a bracket); what was
// written before stays written.
void findAccuracyFigures(Worksheet &worksheet, RefStore &store);
