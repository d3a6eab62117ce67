// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bracket search every step uses to turn a measured value into the key of a table row.
// The standard's rows are intervals closed at the top ("Св. a до b" = above a, up to and
// including b), so for strictly increasing bounds b1 < b2 < ... < bN a value x with
// b1 <= x <= bN belongs to the smallest of b2 ... bN that is >= x: the first bracket includes
// both its ends, every other its upper end only. Any other value has no bracket.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Index (1 .. N-1) of the bound that ends x's bracket, or nullopt.
std::optional<int> findBracketIndex(const QList<double> &bounds, double x);

// One fixed list of bounds and what they measure. The key of a bracket is the bound that ends it,
// so the keys are b2 ... bN; written as text, a bound takes the program's general number format
// with the decimal comma ("0,025", "100000000").
class BracketBounds {
public:
    // `bounds` strictly increasing; `what` names what they measure, for messages.
    BracketBounds(QString what, QList<double> bounds);

    const QString &what() const { return m_what; }
    const QList<double> &bounds() const { return m_bounds; }
    // Every bound as text, in order.
    const QStringList &texts() const { return m_texts; }

    // The keys b2 ... bN, and those of them up to and including `last`.
    QList<double> keys() const { return m_bounds.mid(1); }
    QList<double> keysUpTo(double last) const;

    // The key of a value and that key as text, or nothing outside b1 ... bN.
    std::optional<double> keyOf(double x) const;
    std::optional<QString> keyTextOf(double x) const;

    // The index (1 .. N-1) of the key that is the same number as `key` (text::sameNumber), or
    // nothing when `key` is no key of the list.
    std::optional<int> indexOfKey(double key) const;

private:
    QString m_what;
    QList<double> m_bounds;
    QStringList m_texts; // the bounds written as numbers are written (text::formatGeneral)
};
