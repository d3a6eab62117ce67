// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/MissingFigures.h"

#include "core/Errors.h"
#include "refdata/RefStore.h"
#include "worksheet/Worksheet.h"

bool askMissingFiguresFirst(const Worksheet &worksheet, RefStore &store,
                            const std::function<void(Worksheet &)> &calculation)
{
    // The collecting pass runs on its own copy, so figures are gathered and asked for together
    // instead of one prompt at a time.
    FigureCollection collection(store, [&] {
        Worksheet scratch = worksheet.detachedCopy();
        calculation(scratch);
    });
    if (!store.supplyCollected(collection, collection.collect()))
        return false;
    // A second, fresh copy, because the collecting pass may have stopped early. This run meets,
    // and asks alone for, any figure still missing.
    Worksheet scratch = worksheet.detachedCopy();
    try {
        calculation(scratch);
    } catch (const CalculationCancelled &) {
        return false;
    } catch (const TochlitError &) {
        // Reported by the real calculation.
    }
    return true;
}
