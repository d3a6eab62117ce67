#pragma once
// A batch of castings in a CSV file: a header line names the columns as the options do
// (process, alloy, size, thickness, length, mould, treatment, mass, nominal, machining; any
// order, any case), then one casting a line. The separator is the comma, or the semicolon when
// the header holds one (as spreadsheets write CSV in Russian settings); a field with the
// separator in it is quoted ("120,50").
#include "cli/CastingFields.h"
#include "core/Errors.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace cli {

// The file cannot serve as a batch at all (no header, a column missing, unknown or twice).
class BatchError : public TochlitError {
public:
    using TochlitError::TochlitError;
};

struct BatchLine {
    int line = 0;         // the line of the file where the casting starts, from 1
    CastingRecord record; // by column name, as given
    QString problem;      // why the line holds no casting (an empty line, too few fields); empty if it does
};

// Every line after the header, in the file's order; empty lines at the very end are no castings
// and are left out, an empty line between castings is a line with a problem. Throws BatchError.
QList<BatchLine> readBatch(const QByteArray &content);

} // namespace cli
