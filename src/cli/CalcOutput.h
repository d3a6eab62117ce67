// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The outcomes of tochlit-calc written out, each as soon as it is computed: a table to read, with
// the results page's Russian row names and one column per nominal size; CSV with one line per
// casting; JSON, an array with one object per casting; JSON Lines, one object a line. CSV and
// JSON name every figure by its cell on the results page (klastochn1, DopRazmer2, ...).
//
// Every figure is written from the text the results page shows (shownText()): as that text in
// the table and in CSV (decimal comma); in JSON, a figure whose text is a number as that number
// (the comma read as the decimal point), a class or any other text as the text, a figure not
// determined ("-") as null.
#include "cli/CalcArguments.h"
#include "cli/CastingOutcome.h"

#include <QString>
#include <memory>

class QTextStream;

namespace cli {

class OutcomeWriter {
public:
    virtual ~OutcomeWriter() = default;
    // Writes one casting's outcome.
    virtual void write(const CastingOutcome &outcome) = 0;
    // Writes what follows the last outcome (the end of the JSON array, the table's legend).
    virtual void finish() = 0;
};

// A writer of `format` (not ByTerminal) to `out`:
// - Table: `database` and `ownFigures` say where the figures came from, in words (the latter may
//   be empty); a figure of the user's own is marked with "*".
// - Csv: UTF-8 with a byte-order mark and CR LF line ends, as the user's figures are exported; the
//   header names the inputs, the cells of four nominal sizes and `error`. A casting not computed
//   has its inputs and its error; a computed casting's size not in use reads "-", as on the page.
//   The nominal sizes read "120; 50" (a comma would make a spreadsheet read one number).
// - Json, JsonLines: each object has `inputs` (normalised: numbers as numbers, the nominal sizes
//   as a list), then the cells of the sizes in use, or `error`.
std::unique_ptr<OutcomeWriter> outcomeWriter(Format format, QTextStream &out, const QString &database,
                                             const QString &ownFigures);

} // namespace cli
