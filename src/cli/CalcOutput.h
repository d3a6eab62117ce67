#pragma once
// The outcomes of tochlit-calc written out: a table to read, with the results page's Russian row
// names and one column per nominal size; CSV with one line per casting; JSON, an array with one
// object per casting. CSV and JSON name every figure by its cell on the results page
// (klastochn1, DopRazmer2, ...) and give it the text the page shows (decimal comma).
#include "cli/CastingOutcome.h"

#include <QList>
#include <QString>

class QTextStream;

namespace cli {

// `database` and `ownFigures` say where the figures came from, in words (the latter may be
// empty); a figure of the user's own is marked with "*".
void writeTable(QTextStream &out, const QList<CastingOutcome> &outcomes, const QString &database,
                const QString &ownFigures);

// The header: the inputs' names, the cells of four nominal sizes, `error`. A casting not computed
// has its inputs and its error; a computed casting's size not in use reads "-", as on the page.
void writeCsv(QTextStream &out, const QList<CastingOutcome> &outcomes);

// Each object: `inputs` (the inputs as given, by name), then the cells of the sizes in use, or
// `error`.
void writeJson(QTextStream &out, const QList<CastingOutcome> &outcomes);

} // namespace cli
