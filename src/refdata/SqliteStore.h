#pragma once
// The reference table store over an SQLite database, opened read-only: the shipped reference
// database, which is the program's own file and never changes while the program runs. A table is
// read once, at its first open (columns in table order, records in insertion order), and later
// opens reuse that snapshot.
#include "refdata/SnapshotStore.h"

#include <QHash>
#include <QString>

class SqliteStore : public SnapshotStore {
public:
    // Opens the database file read-only; a file that is missing or is not an SQLite database
    // throws DatabaseError.
    explicit SqliteStore(const QString &path);
    ~SqliteStore() override;

    SqliteStore(const SqliteStore &) = delete;
    SqliteStore &operator=(const SqliteStore &) = delete;

    QString location() const override { return m_path; }

protected:
    TableSnapshot readTable(const QString &name) override;

private:
    QString m_path;
    QString m_connectionName;
    QHash<QString, TableSnapshot> m_tables; // by case-folded table name
    QHash<QString, TableSnapshot> m_asked;  // the same, by each name as it was asked for
};
