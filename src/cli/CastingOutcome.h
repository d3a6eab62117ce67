// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the command line gives for one casting: the inputs as echoed and either every figure of the
// results page (per nominal size where it is per size) or the reason it could not be computed.
#include "cli/CastingFields.h"
#include "engine/ResultRows.h"

#include <QList>
#include <QString>
#include <QStringList>

class RefStore;

namespace cli {

// The results page's cells of four nominal sizes, in the order they are written: the figures of
// the whole casting in the page's row order (klastochn1 .. MinLitPrip1), then for each size its
// heading and figures (razlabelk, DopRazmerk, DopFormik, ObDopuskk, pripuskk). Made once.
const QList<ResultCell> &outputCells();

// The names of the cells of nominal sizes 1 .. `sizes`: the first ones of outputCells().
QStringList outputCellNames(int sizes);

struct CastingOutcome {
    int line = 0;              // the batch file's line; 0 for a casting given as options
    QList<EchoedInput> inputs; // normalised (echoedInputs())
    int sizes = 0;             // the nominal sizes in use
    // The text the results page shows each of outputCells() with: "-" for every figure of a size
    // not in use; empty when the casting was not computed.
    QStringList cells;
    QList<bool> own; // per cell: a figure of the user's own
    QString error;   // why it was not computed, with its line and input; or empty
    bool computed() const { return error.isEmpty(); }
    bool anyOwn() const { return own.contains(true); }
};

// Reads and computes one casting; never throws: a failure becomes the outcome's error, which
// names the batch line (when `line` is not 0) and the input refused, if an input was.
CastingOutcome computeOutcome(const CastingRecord &inputs, int line, RefStore &store);
// A batch line that holds no casting.
CastingOutcome unreadableLine(int line, const QString &problem);

} // namespace cli
