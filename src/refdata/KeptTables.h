// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A store that reads each table of another store once, at its first open, and keeps it for as
// long as it lives. tochlit-calc reads its database through it: a run then sees one state of the
// file from its first casting to its last, however long the batch, and an Access file's table is
// read from the file once per run (the window's readers keep a table only while the file is
// unchanged, and read every table afresh once it changed, since other programs may change the
// file while the window stays open).
#include "refdata/SnapshotStore.h"

#include <QHash>
#include <QString>
#include <memory>

class KeptTables : public SnapshotStore {
public:
    explicit KeptTables(std::unique_ptr<RefStore> store);

    QString location() const override { return m_store->location(); }

protected:
    void prepareReading() override {}
    // A table not kept yet is read through the other store; a failure to read it is passed on
    // and nothing is kept, so that the next open tries again.
    TableSnapshot readTable(const QString &name) override;

private:
    std::unique_ptr<RefStore> m_store;
    QHash<QString, TableSnapshot> m_kept; // by the name as asked
};
