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

// The same over bounds written as decimal texts with the comma ("0,025"), compared as the
// numbers they denote; returns the bound's text as written.
std::optional<QString> findBracketBound(const QStringList &bounds, double x);

// A fixed table of bounds written as decimal texts, read once: the brackets every calculation
// looks its values up in. find() is findBracketBound() over the table.
class BracketBounds {
public:
    // A text that is no number throws ConversionError.
    explicit BracketBounds(const QStringList &texts);
    std::optional<QString> find(double x) const;

private:
    QStringList m_texts;
    QList<double> m_values;
};
