// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bracket of the element's thickness-to-length ratio: the key `max` of the warpage table.
#include <QString>
#include <optional>

// The bracket text ("0,025", "0,05", "0,1", "0,2" or "100000000") of a ratio, or nothing when
// the ratio lies outside 0 .. 100000000.
std::optional<QString> ratioBracket(double ratio);
