#pragma once
// The one reusable table cursor through which every figure is read: a static snapshot of one
// reference table at a time, closed between lookups. Read-only.
#include <QString>
#include <QVariant>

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
};
