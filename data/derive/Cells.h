// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cells of the standard's files as the derivation reads them: numbers written with a full
// stop, cells not read yet, and the printed intervals of a row as brackets of the program.
#include "core/Brackets.h"

#include <QString>
#include <optional>

namespace derive {

// A cell of the standard's files read as a number written with a full stop.
std::optional<double> readNumber(const QString &cell);

// Whether a cell is one not read yet.
inline bool isUnread(const QString &cell) { return cell.trimmed() == QLatin1String("?"); }

// The key of a printed interval (from_excl, to_incl], to_incl absent for "above": the interval
// must be the bracket of that key (the first may start lower, at or below b1). Throws DeriveError
// otherwise.
double keyOfInterval(const BracketBounds &bounds, double fromExcl, std::optional<double> toIncl);

} // namespace derive
