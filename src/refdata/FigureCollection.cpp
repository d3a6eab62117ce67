// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/FigureCollection.h"

#include "refdata/RefStore.h"

FigureCollection::FigureCollection(RefStore &store, std::function<void()> calculation)
    : m_store(store), m_calculation(std::move(calculation))
{}

QList<FigureRequest> FigureCollection::collect(const QList<UserFigure> &typed)
{
    m_typed = typed;
    m_needed.clear();
    // The store asks this collection only while the run lasts, whatever ends it.
    struct Collecting {
        RefStore &store;
        Collecting(RefStore &s, FigureCollection *c) : store(s) { store.setCollection(c); }
        ~Collecting() { store.setCollection(nullptr); }
    } collecting(m_store, this);
    try {
        m_calculation();
    } catch (const TochlitError &) {
        // A figure wanted outside any part, or a failure the real calculation meets again and
        // reports.
    }
    return m_needed;
}

const UserFigure &FigureCollection::needed(const FigureRequest &request)
{
    if (!m_needed.contains(request))
        m_needed.append(request);
    for (const UserFigure &figure : m_typed)
        if (figure.table == request.table && figure.keys == request.keyText() && figure.column == request.column)
            return figure;
    throw FigureWanted();
}
