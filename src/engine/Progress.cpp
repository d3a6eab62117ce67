// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Progress.h"

namespace engine {

// Counts the leading run of milestones that count, in enum order. A milestone counts if it is
// recorded as reached, or, for the passages to steps 2, 3 and 4, if that step's page or a later
// one is shown. The count stops at the first milestone that does not count, so a reached milestone
// after a gap adds nothing.
int Progress::completed(int shownStep) const
{
    const auto counts = [&](Milestone m) {
        switch (m) {
        case Milestone::Step2: return reached(m) || shownStep >= 2;
        case Milestone::Step3: return reached(m) || shownStep >= 3;
        case Milestone::Step4: return reached(m) || shownStep >= 4;
        default: return reached(m);
        }
    };
    int done = 0;
    while (done < engine::kMilestones && counts(Milestone(done)))
        ++done;
    return done;
}

} // namespace engine
