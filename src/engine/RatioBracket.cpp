// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/RatioBracket.h"

#include "standard/Bounds.h"

// Each row of the warpage table covers the ratios above the bound before it, up to and including
// its own; the key is the bound as text.
std::optional<QString> ratioBracket(double ratio) { return standard::ratioBounds().keyTextOf(ratio); }
