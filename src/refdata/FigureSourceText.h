// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a figure comes from, in words for its hint: the standard's table, row and column, then
// the shipped data with its transcription's sources, the database file, or the user's own
// figure with its date.
#include "refdata/FigureSource.h"

#include <QString>

// An empty text for a field that holds no figure of the reference data.
QString describeSource(const FigureSource &source);
