// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys the bracket tables of step 3 give (the bounds are standard/Bounds.h): a value is keyed
// by the bound that ends its bracket (core/Brackets.h), written as the program writes numbers (the
// general format with the decimal comma); the first bracket includes both its ends, every other
// one its upper end only. A value outside the table has no key, and the caller then leaves its
// destination field as it is.
#include <QString>
#include <optional>

namespace step3 {

// Mass, kg -> `KTMassi`, the `max` key of `fourKTM`: "1", "10", ... "100000000".
std::optional<QString> massClassKey(double mass);
// Mass, kg -> `maxmassi`, the `max` key of `sevenDMO`: the bound with ",0" added where it is whole
// ("1,0", "100000000,0"), the bound alone where it is not ("0,1", "0,4").
std::optional<QString> massToleranceKey(double mass);
// Nominal size, mm -> `max4_k`, the `max` key of `fiveDRO`.
std::optional<QString> nominalSizeKey(double size);
// Nominal size, mm -> `maxformi4_k`, the `max` key of `sixDFSKO`.
std::optional<QString> formSizeKey(double size);
// Form tolerance, mm -> `MaxDopFormi4_k`, a column of `tenODEO`.
std::optional<QString> formToleranceKey(double tolerance);
// Size tolerance, mm -> `MaxDopusk4_k`, the `max` key of `tenODEO`.
std::optional<QString> sizeToleranceKey(double tolerance);
// Total tolerance, mm -> `obprip4_k`, the `max` key of `elevenOP`.
std::optional<QString> totalToleranceKey(double tolerance);

} // namespace step3
