#pragma once
// What the command line gives for one casting: the inputs as given and either every figure of the
// results page (per nominal size where it is per size) or the reason it could not be computed.
#include "cli/CastingFields.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class RefStore;

namespace cli {

struct CastingOutcome {
    int line = 0;         // the batch file's line; 0 for a casting given as options
    CastingRecord inputs; // as given
    int sizes = 0;        // the nominal sizes in use
    // Every cell of four nominal sizes (outputCellNames(4)) and the text the results page shows it
    // with: "-" for every figure of a size not in use.
    QList<QPair<QString, QString>> cells;
    QStringList ownCells; // the cells holding a figure of the user's own
    QString error;        // why it was not computed, with its line and input; or empty
    bool computed() const { return error.isEmpty(); }
};

// The results page's cells for nominal sizes 1 .. `sizes`, in the order they are written: the
// figures of the whole casting in the page's row order (klastochn1 .. MinLitPrip1), then for each
// size its heading and figures (razlabelk, DopRazmerk, DopFormik, ObDopuskk, pripuskk).
QStringList outputCellNames(int sizes);

// Reads and computes one casting; never throws: a failure becomes the outcome's error, which
// names the batch line (when `line` is not 0) and the input refused, if an input was.
CastingOutcome computeOutcome(const CastingRecord &inputs, int line, RefStore &store);
// A batch line that holds no casting.
CastingOutcome unreadableLine(int line, const QString &problem);

} // namespace cli
