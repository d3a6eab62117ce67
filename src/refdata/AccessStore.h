// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reference table store over a Microsoft Access file (Jet 3 or Jet 4) read through libmdb,
// read-only. The structure libmdb takes on trust is checked before it is relied on
// (AccessStructure.h); the tables named at open are read there, any other at its first open, and
// each is kept while the file is unchanged (SnapshotStore).
#include "refdata/SnapshotStore.h"

#include <QString>
#include <QStringList>
#include <functional>

// Tells libmdb the code page of Jet 3 files (which do not record it): Windows-1251. Sets the
// process environment, so it is called from the main thread before any other thread may read it;
// AccessStore calls it too, where it then finds it set.
void prepareAccessReading();

class AccessStore : public SnapshotStore {
public:
    // Run with the file's path before the file is read in this process, at open and again after
    // every change of the file; throws DatabaseError to refuse the file. The check in a separate
    // process goes here (DatabaseCheck.h), so that no file reaches libmdb in this process unchecked.
    using CheckFirst = std::function<void(const QString &path)>;

    // Opens the file read-only and reads `tablesReadAtOpen`. A missing or unreadable file, one that
    // is not an Access database, a damaged one, or one that lacks a table of `tablesReadAtOpen`
    // throws RefusedFileError.
    explicit AccessStore(const QString &path, const QStringList &tablesReadAtOpen = {}, CheckFirst checkFirst = {});
    ~AccessStore() override;

    AccessStore(const AccessStore &) = delete;
    AccessStore &operator=(const AccessStore &) = delete;

protected:
    void prepareReading() override;
    TableSnapshot readTable(const QString &name) override;

private:
    void closeFile();

    CheckFirst m_checkFirst;
    void *m_handle = nullptr; // MdbHandle*, kept out of this header so that glib stays private
    qint64 m_pageCount = 0;
};
