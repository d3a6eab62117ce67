#pragma once
// The part of a reference table store that both database readers share: the table name, the
// open/closed state and the snapshot of the open table (column names and all its records, read
// at open), through which records are reached by position and fields by column name.
#include "refdata/RefStore.h"
#include "refdata/TableSnapshot.h"

#include <QString>

class SnapshotStore : public RefStore {
public:
    void setTable(const QString &name) override;
    void open() override;
    int recordCount() const override;
    void goToRecord(int position) override;
    QVariant fieldValue(const QString &column) const override;
    void close() override;

    QStringList columnNames() const override { return m_snapshot.columns; }
    const TableSnapshot *openSnapshot() const override { return m_open ? &m_snapshot : nullptr; }
    QString tableName() const override { return m_tableName; }
    bool isOpen() const override { return m_open; }

protected:
    // Reads the whole named table; a table the database lacks throws MissingTableError,
    // any other failure DatabaseError.
    virtual TableSnapshot readTable(const QString &name) = 0;

private:
    QString m_tableName;
    bool m_open = false;
    TableSnapshot m_snapshot;
    int m_current = 0; // 1-based; 0 before the first record is chosen
};
