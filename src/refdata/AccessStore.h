#pragma once
// The reference table store over a Microsoft Access file (Jet 3 or Jet 4) read through libmdb.
// The file is opened read-only and stays open; every open of a table reads it afresh from the
// file into a snapshot, since other programs may change the file meanwhile.
#include "refdata/SnapshotStore.h"

#include <QString>

class AccessStore : public SnapshotStore {
public:
    // Opens the file read-only; a missing or unreadable file, or one that is not an Access
    // database, throws DatabaseError.
    explicit AccessStore(const QString &path);
    ~AccessStore() override;

    AccessStore(const AccessStore &) = delete;
    AccessStore &operator=(const AccessStore &) = delete;

    QString location() const override { return m_path; }

protected:
    TableSnapshot readTable(const QString &name) override;

private:
    QString m_path;
    void *m_handle = nullptr; // MdbHandle*, kept out of this header so that glib stays private
};
