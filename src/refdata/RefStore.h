// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one reusable table cursor through which every figure is read: a static snapshot of one
// reference table at a time, closed between lookups. Read-only.
#include "refdata/FigureSource.h"
#include "refdata/TableSnapshot.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class FigureCollection;
class FoundFigures;

class RefStore {
public:
    virtual ~RefStore() = default;

    // Names the table to open next. Allowed while closed, or with the name already set;
    // anything else throws DatabaseError.
    virtual void setTable(const QString &name) = 0;
    // Opens the named table as a snapshot. A table the database lacks throws MissingTableError.
    virtual void open() = 0;
    // Exact number of records of the open table.
    virtual int recordCount() const = 0;
    // Makes record `position` (1-based) current.
    virtual void goToRecord(int position) = 0;
    // The value of a column of the current record: a null QVariant for NULL, otherwise an
    // integer (qlonglong), a floating-point number (double) or a text (QString).
    // A column the table lacks throws MissingColumnError.
    virtual QVariant fieldValue(const QString &column) const = 0;
    // Closes the table; closing a closed store does nothing.
    virtual void close() = 0;

    virtual QString tableName() const = 0;
    virtual bool isOpen() const = 0;

    // The column names of the open table, in table order; empty where the store cannot tell.
    virtual QStringList columnNames() const { return QStringList(); }

    // The open table's records, for a store that holds them as read (null for one that does not,
    // or while closed). A lookup then compares the records in place, each key's column found once,
    // instead of going from record to record and finding every field by its name; the records,
    // their order and their values are the ones goToRecord() and fieldValue() give.
    virtual const TableSnapshot *openSnapshot() const { return nullptr; }

    // The figures this store's tables have given so far (FoundFigures.h), for a store whose tables
    // stay as read between lookups; null for one that keeps none. A lookup asks it once the table
    // is open, since opening is where a store notices that its file changed.
    virtual FoundFigures *foundFigures() { return nullptr; }

    // The database file the store reads, to say where a figure came from; empty for none.
    virtual QString location() const { return QString(); }

    // Asked by a lookup, with the store closed, when the record it found holds no figure in the
    // result column (NULL or an empty text). A store that knows the figure from elsewhere (the
    // user's own figures, or the user asked there and then) gives it; one that cannot throws
    // CalculationCancelled when the user declined, or returns nothing, and the lookup then
    // reports the figure missing.
    virtual std::optional<Figure> supplyMissing(const FigureRequest &request)
    {
        Q_UNUSED(request);
        return std::nullopt;
    }

    // While a collection is set, a figure supplyMissing() would ask the user for is asked of the
    // collection instead (FigureCollection.h); null ends the collecting. A store that never asks
    // ignores it.
    virtual void setCollection(FigureCollection *collection) { Q_UNUSED(collection); }
    // Asks the user at once for the figures `collection` needs (running it again as the user
    // types) and remembers them as supplyMissing() remembers one. False when the user declined;
    // true once they are given, or when the store cannot ask.
    virtual bool supplyCollected(FigureCollection &collection, const QList<FigureRequest> &needed)
    {
        Q_UNUSED(collection);
        Q_UNUSED(needed);
        return true;
    }
};
