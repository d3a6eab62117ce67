// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figures a calculation will need and the reference data lacks, gathered by running the
// calculation before it runs for real, so that the user is asked for all of them at once. While a
// collection runs, a store that would ask the user for a figure asks the collection instead: the
// figure typed for it so far serves; a figure not typed yet is noted as wanted and ends the part
// of the calculation that needs it (FigureWanted), while the parts that do not need it go on.
// Nothing is remembered: the figures typed are only tried.
#include "core/Errors.h"
#include "refdata/FigureRequest.h"
#include "refdata/UserFigures.h"

#include <QList>
#include <functional>

class RefStore;

// Ends the part of a calculation that needs a figure the user has not given yet, while figures
// are being collected. Never thrown outside a collection.
class FigureWanted : public TochlitError {
public:
    FigureWanted() : TochlitError(QStringLiteral("В справочных данных нет значения")) {}
};

// The calculation run again with the figures typed so far (not remembered): every figure it then
// needs from the user, typed or not, in the order it meets them.
using FigureRecollection = std::function<QList<FigureRequest>(const QList<UserFigure> &typed)>;

class FigureCollection {
public:
    // `calculation` runs the calculation once, on a scratch copy, reading the figures from `store`.
    FigureCollection(RefStore &store, std::function<void()> calculation);

    // Runs the calculation with `typed` known: every figure it needs from the user, in the order
    // met. A failure of any other kind ends the run; what was met before it is given.
    QList<FigureRequest> collect(const QList<UserFigure> &typed = {});

    // For the store, at a figure it would ask the user for: notes the request as needed, and gives
    // the figure typed for it, or throws FigureWanted when none is.
    const UserFigure &needed(const FigureRequest &request);

private:
    RefStore &m_store;
    std::function<void()> m_calculation;
    QList<UserFigure> m_typed;
    QList<FigureRequest> m_needed;
};
