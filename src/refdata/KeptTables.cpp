// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/KeptTables.h"

KeptTables::KeptTables(std::unique_ptr<RefStore> store) : m_store(std::move(store)) {}

TableSnapshot KeptTables::readTable(const QString &name)
{
    // A table read before comes from memory; the other store is not asked again.
    const auto kept = m_kept.constFind(name);
    if (kept != m_kept.constEnd())
        return *kept;

    // The other store is closed however the read ends; an exception passes on before anything is
    // kept.
    struct Closes {
        RefStore &store;
        ~Closes() { store.close(); }
    } closes{*m_store};
    m_store->setTable(name);
    m_store->open();
    TableSnapshot snapshot;
    // A store holding a snapshot is copied whole; else each record, from 1, is read field by field
    // in column order.
    if (const TableSnapshot *read = m_store->openSnapshot()) {
        snapshot = *read;
    } else {
        snapshot.columns = m_store->columnNames();
        const int count = m_store->recordCount();
        for (int position = 1; position <= count; ++position) {
            m_store->goToRecord(position);
            QList<QVariant> record;
            record.reserve(snapshot.columns.size());
            for (const QString &column : snapshot.columns)
                record.append(m_store->fieldValue(column));
            snapshot.records.append(std::move(record));
        }
    }
    m_kept.insert(name, snapshot);
    return snapshot;
}
