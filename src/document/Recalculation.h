// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A stored calculation computed again on the reference data in use (engine::runSteps) is compared
// with the figures the file keeps: the figures the completed milestones determine, and those that
// differ, named as the results table names them. No widgets.
#include "engine/Calculation.h"

#include <QList>
#include <QMap>
#include <QString>

class Worksheet;

namespace document {

// The cells of the results table that the completed milestones determine, with the texts the
// results page shows them with (a class as printed): the class, surface degree, row and minimal allowance once the size is calculated, the
// warpage degree once it is, the mass class and tolerance once the mass is confirmed, each size's
// heading and tolerances once the sizes are, the allowances once a kind of machining is.
QMap<QString, QString> figuresOf(const engine::Calculation &calculation, const Worksheet &worksheet);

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
