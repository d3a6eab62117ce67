// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bounds of the standard's intervals, by which the program turns a measured value into the
// key of a table row or column (core/Brackets.h): a value x with b1 <= x <= bN is keyed by the
// smallest of b2 ... bN that is >= x. Every list is written here once, as numbers; the texts the
// pages, the messages and the database show are made from them.
#include "core/Brackets.h"

namespace standard {

const BracketBounds &overallSizeBounds();    // `max` of oneKRTO and twoSTPO
const BracketBounds &ratioBounds();          // `max` of threeSKET
const BracketBounds &massClassBounds();      // `max` of fourKTM
const BracketBounds &nominalSizeBounds();    // `max` of fiveDRO
const BracketBounds &formSizeBounds();       // `max` of sixDFSKO
const BracketBounds &massToleranceBounds();  // `max` of sevenDMO
const BracketBounds &sizeToleranceBounds();  // `max` of tenODEO
const BracketBounds &formToleranceBounds();  // the columns of tenODEO
const BracketBounds &totalToleranceBounds(); // `max` of elevenOP

// The last size row the standard prints: its size tables end at 10000 mm, so a size in the
// program's bracket above it has no row to be read.
inline constexpr double kLastSizeRow = 10000;

} // namespace standard
