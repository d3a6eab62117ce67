// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The part of a reference table store that both database readers share: the table name, the
// open/closed state and the snapshots of the tables read from the file, through which records
// are reached by position and fields by column name.
//
// A table's snapshot is kept while the file stays as it was read (FileStamp: size, modification
// time, inode), which every open checks; once the file changed, every table is read afresh from
// it, so that a lookup always sees what the file holds now, and never a mix of two versions.
#include "core/Errors.h"
#include "refdata/FileStamp.h"
#include "refdata/FoundFigures.h"
#include "refdata/RefStore.h"
#include "refdata/TableSnapshot.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// A database file refused as a whole. The message names the file and says why; reason() is the
// why alone.
class RefusedFileError : public DatabaseError {
public:
    RefusedFileError(const QString &path, const QString &reason);
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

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
    QString location() const override { return m_path; }
    FoundFigures *foundFigures() override { return &m_found; }

protected:
    explicit SnapshotStore(const QString &path);
    // A store over no file of its own (one that reads its tables through another store): its
    // tables are kept for as long as it lives, and a failure to read one is passed on as it is.
    SnapshotStore() { m_found.setLastsAsLongAsTheStore(true); }

    // Reads the file: the reader is made ready (prepareReading), then the tables named here are
    // read, checked (TableFit.h) and kept; a file that lacks one of them is refused. Derived
    // constructors call it once; later it runs again whenever the file has changed. A failure
    // throws RefusedFileError; nothing is kept then, and the next open tries again.
    void readFile(const QStringList &tablesReadAtOpen);

    // Makes the reader ready to read the file as it is now (opening it again after a change).
    virtual void prepareReading() = 0;
    // The reading that prepareReading began is over, well or not.
    virtual void finishReading() {}
    // Reads the whole named table; a table the database lacks throws MissingTableError,
    // any other failure DatabaseError.
    virtual TableSnapshot readTable(const QString &name) = 0;

private:
    // A table read and checked: a reference table whose keys or figures do not fit throws.
    TableSnapshot checkedTable(const QString &name);

    QString m_path;
    QByteArray m_encodedPath;
    FileStamp m_stamp; // of the file whose tables are kept; exists is false when none are
    QStringList m_readAtOpen;
    QHash<QString, TableSnapshot> m_kept;  // by case-folded table name
    QHash<QString, TableSnapshot> m_asked; // the same, by each name as it was asked for
    FoundFigures m_found;                  // what the kept tables have given

    QString m_tableName;
    bool m_open = false;
    TableSnapshot m_snapshot;
    int m_current = 0; // 1-based; 0 before the first record is chosen
};
