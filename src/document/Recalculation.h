#pragma once
// A stored calculation computed again on the reference data in use: the engine's steps run with
// the stored inputs as far as the stored calculation had gone, and the figures compared with
// those the file keeps. No widgets: the window runs this first on a worksheet of its own, so that
// every figure the data lacks is asked for and every failure met before its pages change.
#include "document/Calculation.h"

#include <QList>
#include <QMap>
#include <QString>

class RefStore;
class Worksheet;

namespace document {

// Runs the steps the calculation completed on a new worksheet and returns it. Throws
// CalculationCancelled when the user declined a missing figure, TochlitError (InputError for an
// input the class now found refuses) for anything that would stop a step on the window.
Worksheet recalculate(const Calculation &calculation, RefStore &store);

// The cells of the results table that the completed milestones determine, with the texts the
// results page shows them with (a class as printed): the class, surface degree, row and minimal allowance once the size is calculated, the
// warpage degree once it is, the mass class and tolerance once the mass is confirmed, each size's
// heading and tolerances once the sizes are, the allowances once a kind of machining is.
QMap<QString, QString> figuresOf(const Calculation &calculation, const Worksheet &worksheet);

// A figure whose text differs between the file and the calculation made now.
struct FigureChange {
    QString name; // as the results table names its row, with the size for a per-size figure
    QString before;
    QString now;
};
// The figures of `stored` whose texts differ in `now`, and those `now` has that `stored` lacks,
// in the order of the results table.
QList<FigureChange> changedFigures(const QMap<QString, QString> &stored, const QMap<QString, QString> &now);

} // namespace document
