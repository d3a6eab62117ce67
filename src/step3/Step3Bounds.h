#pragma once
// The bracket tables of step 3, in one place, and the keys they give. Every table is a strictly
// increasing list of bounds written as the program writes numbers (the general format with the
// decimal comma); a value is keyed by the bound that ends its bracket (core/Brackets.h): the
// first bracket includes both its ends, every other one its upper end only. A value outside the
// table has no key, and the caller then leaves its destination field as it is.
#include <QString>
#include <QStringList>
#include <optional>

namespace step3 {

// Mass, kg -> `KTMassi`, the `max` key of `fourKTM`.
const QStringList &massClassBounds();
// Mass, kg -> `maxmassi`, the `max` key of `sevenDMO`.
const QStringList &massToleranceBounds();
// Nominal size, mm -> `max4_k`, the `max` key of `fiveDRO`.
const QStringList &nominalSizeBounds();
// Nominal size, mm -> `maxformi4_k`, the `max` key of `sixDFSKO`.
const QStringList &formSizeBounds();
// Form tolerance, mm -> `MaxDopFormi4_k`, a column of `tenODEO`.
const QStringList &formToleranceBounds();
// Size tolerance, mm -> `MaxDopusk4_k`, the `max` key of `tenODEO`.
const QStringList &sizeToleranceBounds();
// Total tolerance, mm -> `obprip4_k`, the `max` key of `elevenOP`.
const QStringList &totalToleranceBounds();

// "1", "10", ... "100000000".
std::optional<QString> massClassKey(double mass);
// The bound with ",0" added where it is whole ("1,0", "100000000,0"), the bound alone where it
// is not ("0,1", "0,4").
std::optional<QString> massToleranceKey(double mass);
std::optional<QString> nominalSizeKey(double size);
std::optional<QString> formSizeKey(double size);
std::optional<QString> formToleranceKey(double tolerance);
std::optional<QString> sizeToleranceKey(double tolerance);
std::optional<QString> totalToleranceKey(double tolerance);

} // namespace step3
