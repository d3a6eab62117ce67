#include "engine/MissingFigures.h"

#include "core/Errors.h"
#include "worksheet/Worksheet.h"

bool askMissingFiguresFirst(const Worksheet &worksheet, const std::function<void(Worksheet &)> &calculation)
{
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
