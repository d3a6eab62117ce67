#pragma once
// The bounds by which the program turns an input into the `max` key of a reference table.
// A value x with b1 <= x <= bN is keyed by the smallest of b2 ... bN that is >= x, so the
// keys of a table are b2 ... bN and key bi stands for the interval from b(i-1) (excluded,
// included for i = 2) to bi (included).
#include <QList>
#include <optional>

namespace derive {

struct BracketBounds {
    const char *what;     // what the bounds measure, for messages
    QList<double> bounds; // strictly increasing

    // The keys b2 ... bN.
    QList<double> keys() const { return bounds.mid(1); }
    // The keys up to and including `last`.
    QList<double> keysUpTo(double last) const;
    // The key of a value, or nothing outside b1 ... bN.
    std::optional<double> keyOf(double x) const;
    // The key of a printed interval (from_excl, to_incl], to_incl absent for "above": the
    // interval must be the bracket of that key (the first may start lower, at or below b1).
    // Throws DeriveError otherwise.
    double keyOfInterval(double fromExcl, std::optional<double> toIncl) const;
};

const BracketBounds &overallSizeBounds();    // oneKRTO, twoSTPO
const BracketBounds &ratioBounds();          // threeSKET
const BracketBounds &massClassBounds();      // fourKTM
const BracketBounds &nominalSizeBounds();    // fiveDRO
const BracketBounds &formSizeBounds();       // sixDFSKO
const BracketBounds &massToleranceBounds();  // sevenDMO
const BracketBounds &sizeToleranceBounds();  // tenODEO rows
const BracketBounds &formToleranceBounds();  // tenODEO columns
const BracketBounds &totalToleranceBounds(); // elevenOP

} // namespace derive
