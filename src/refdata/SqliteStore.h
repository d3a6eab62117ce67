// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reference table store over an SQLite database, opened read-only: the shipped reference
// database, or a copy of it the user chose. The tables named at open are read there (columns in
// table order, records in insertion order); any other table at its first open. Snapshots are kept
// while the file is unchanged; the file is open only while it is read.
#include "refdata/SnapshotStore.h"

#include <QString>
#include <QStringList>
#include <memory>

class SqliteStore : public SnapshotStore {
public:
    // Opens the database file read-only and reads `tablesReadAtOpen` (those it has); a file that is
    // missing or is not an SQLite database throws RefusedFileError.
    explicit SqliteStore(const QString &path, const QStringList &tablesReadAtOpen = {});
    ~SqliteStore() override;

    SqliteStore(const SqliteStore &) = delete;
    SqliteStore &operator=(const SqliteStore &) = delete;

protected:
    void prepareReading() override;
    TableSnapshot readTable(const QString &name) override;
    void finishReading() override;

private:
    class Connection;
    std::unique_ptr<Connection> m_reading; // while the file is read
};
