// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Step3Bounds.h"

#include "standard/Bounds.h"

namespace step3 {

// Each function maps a value to its bracket key through the matching bounds in standard/Bounds.h,
// and a value outside the bounds gives nothing. Only massToleranceKey reshapes the key text.
std::optional<QString> massClassKey(double mass) { return standard::massClassBounds().keyTextOf(mass); }

std::optional<QString> massToleranceKey(double mass)
{
    auto bound = standard::massToleranceBounds().keyTextOf(mass);
    // A bound with no decimal comma is whole and gets ",0" appended, so "1" becomes "1,0" while
    // "0,4" is kept as it is.
    if (bound && !bound->contains(QLatin1Char(',')))
        bound->append(QStringLiteral(",0"));
    return bound;
}

std::optional<QString> nominalSizeKey(double size) { return standard::nominalSizeBounds().keyTextOf(size); }

std::optional<QString> formSizeKey(double size) { return standard::formSizeBounds().keyTextOf(size); }

std::optional<QString> formToleranceKey(double t) { return standard::formToleranceBounds().keyTextOf(t); }

std::optional<QString> sizeToleranceKey(double t) { return standard::sizeToleranceBounds().keyTextOf(t); }

std::optional<QString> totalToleranceKey(double t) { return standard::totalToleranceBounds().keyTextOf(t); }

} // namespace step3
