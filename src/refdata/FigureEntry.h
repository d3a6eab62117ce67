// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entry of a figure the user reads from the printed standard for a cell the reference data
// lacks: what kind of figure the cell holds, whether a typed text is such a figure (and the text
// the program then stores), and whether the figure breaks the order of its known neighbours.
#include "refdata/FigureRequest.h"
#include "refdata/RefStore.h"
#include "refdata/UserFigures.h"
#include "standard/Tables.h"

#include <QString>
#include <QVariant>

// The kind of figure a reference table holds (standard/Tables.h).
using standard::FigureScale;
using standard::scaleOf;

struct EntryVerdict {
    bool accepted = false;
    QString used;    // accepted: the text the program stores ("55", "5", "0,5")
    QString refusal; // refused: why, in Russian
};

// Checks a typed figure for the cell a request names. Surrounding blanks are ignored. Where the
// printed table gives ranges ("3т-6", "1-4"; an en dash or another dash serves as well), a range
// is taken and turned into one figure by the rule that derives the shipped data from the
// printed ranges; anywhere else a range is refused. A measure may be written with the decimal
// comma or a full stop and is stored in the program's general format with the comma.
EntryVerdict checkEntry(const FigureRequest &request, const QString &typed);

// Whether a figure read from a database is one the result columns of `table` can hold, by the
// rules checkEntry applies to a typed figure: a class code (1 … 16, 33, 55, 77, 99, 111, 133), a
// whole degree or allowance row of the table's range, or a decimal below the largest measure
// taken, with at most as many digits after the comma, positive or nought. A NULL or an empty text is no figure
// and passes. An empty text when the figure fits; otherwise what the column holds, in words, for
// the message that reports the cell damaged.
QString storedFigureFault(const QString &table, const QVariant &value);

// A warning when `used` (a text checkEntry accepted) breaks the order of the known figures
// beside the cell: the nearest known cell before and after it in its row and in its column, in
// the printed table's order. A known figure is one of the database or, where the database has
// none, one of the user's figures `own` (any figure of another table is ignored, and so is one for
// the cell itself). Only orders that hold for every pair of known figures of the shipped data are
// checked. An empty text when the order holds, when no neighbour is known, or when the database
// lacks the table or a column; nothing here throws.
QString orderWarning(RefStore &database, const FigureRequest &request, const QString &used,
                     const QList<UserFigure> &own = {});

// The user's figure for the cell a request names, as checkEntry accepted `typed` (giving `used`),
// named in the standard's terms (describeFigure) for lists and shared files.
UserFigure userFigureFor(const FigureRequest &request, const QString &typed, const QString &used, const QString &origin,
                         const QDateTime &entered);
