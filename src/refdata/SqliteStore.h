#pragma once
// The reference table store over an SQLite database, opened read-only. Each open reads the
// whole table (columns in table order, records in insertion order) into a snapshot.
#include "refdata/SnapshotStore.h"

#include <QString>

class SqliteStore : public SnapshotStore {
public:
    // Opens the database file read-only; a file that is missing or is not an SQLite database
    // throws DatabaseError.
    explicit SqliteStore(const QString &path);
    ~SqliteStore() override;

    SqliteStore(const SqliteStore &) = delete;
    SqliteStore &operator=(const SqliteStore &) = delete;

protected:
    TableSnapshot readTable(const QString &name) override;

private:
    QString m_path;
    QString m_connectionName;
};
