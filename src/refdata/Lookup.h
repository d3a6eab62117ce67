// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table lookup: the first record, in the table's own order, whose key columns all equal
// the given keys (compared in the given order) yields its result column as text.
#include "refdata/LookupKey.h"
#include "refdata/RefStore.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>


// Whether a key equals a column value. NULL never equals and raises nothing; a text that must
// be read as a number and is not one throws ConversionError.
bool keyEquals(const LookupKey &key, const QVariant &columnValue);

// A column value as the text the worksheet stores: whole numbers as digits, floating-point
// numbers in the general format with the decimal comma, texts unchanged.
QString valueToText(const QVariant &value);

// Runs the lookup; std::nullopt when no record matches. Failures (missing table or column,
// conversion, NULL result) throw the errors of core/Errors.h with a message that names the
// table, the column and the keys; where the table's `unread` column lists the result column, the
// message adds that the figure has not yet been transferred from the standard. The store is
// closed again in every case.
std::optional<QString> lookup(RefStore &store, const QString &table, const QList<LookupKey> &keys,
                              const QString &resultColumn);

// The same lookup, with where its figure came from. Where the matching record holds no figure, or
// the shipped data has no record for the keys (a row not transcribed yet), the store is asked for
// one (RefStore::supplyMissing) before the lookup fails with NullResultError.
std::optional<Figure> lookupFigure(RefStore &store, const QString &table, const QList<LookupKey> &keys,
                                   const QString &resultColumn);

// The figure a calculation cannot go on without: the same lookup, and where no record matches,
// NullResultError naming the row the database lacks as the standard prints it (table, row and
// column), so that a figure never found is never taken for one.
Figure requiredFigure(RefStore &store, const QString &table, const QList<LookupKey> &keys, const QString &resultColumn);
