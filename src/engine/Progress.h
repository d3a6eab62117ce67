// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far a person has taken the wizard: each milestone of the calculation reached or not. The
// pages record it as the user confirms something and as going back to an earlier sub-step
// withdraws it; saving a calculation reads it, and nothing reads it back from the widgets.
#include "engine/Calculation.h"

#include <array>

namespace engine {

class Progress {
public:
    using Milestone = engine::Milestone;

    void set(Milestone m, bool reached) { m_reached[std::size_t(m)] = reached; }
    bool reached(Milestone m) const { return m_reached[std::size_t(m)]; }

    // The milestones completed, in their order: the leading run of those that count, with the
    // page of step `shownStep` shown. A passage to step 2, 3 or 4 counts while that step's page or
    // a later one is shown, and while its page records something confirmed on it as standing.
    int completed(int shownStep) const;

private:
    std::array<bool, engine::kMilestones> m_reached{};
};

} // namespace engine
