// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/SnapshotStore.h"

#include "core/Text.h"
#include "refdata/TableFit.h"

#include <QDir>
#include <QFile>

// The path is encoded once; an empty path leaves no encoded path, which open() treats as a store
// with no file of its own.
SnapshotStore::SnapshotStore(const QString &path) : m_path(path), m_encodedPath(QFile::encodeName(path)) {}

// The path in the message is shortened by pathExcerpt; reason() keeps the bare cause.
RefusedFileError::RefusedFileError(const QString &path, const QString &reason)
    : DatabaseError(QStringLiteral("Файл «%1» нельзя использовать как справочную базу данных: %2")
                        .arg(text::pathExcerpt(QDir::toNativeSeparators(path)), reason)),
      m_reason(reason)
{}

void SnapshotStore::readFile(const QStringList &tablesReadAtOpen)
{
    m_readAtOpen = tablesReadAtOpen;
    // Everything kept is dropped first: should the read fail, nothing stays and the default stamp
    // makes the next open read again.
    m_kept.clear();
    m_asked.clear();
    m_found.clear();
    m_stamp = FileStamp();
    // The stamp is taken before reading: a change made while the file is read shows at the next open.
    const FileStamp stamp = FileStamp::of(m_encodedPath);
    // Tables gather here and go into m_kept only when all were read, so a failure never leaves
    // some old and some new.
    QHash<QString, TableSnapshot> kept;
    try {
        prepareReading();
        for (const QString &name : m_readAtOpen) {
            try {
                // Keyed by the case-folded name, as open() looks tables up.
                kept.insert(name.toCaseFolded(), checkedTable(name));
            } catch (const MissingTableError &) {
                throw DatabaseError(QStringLiteral("в базе данных нет справочной таблицы «%1»").arg(name));
            }
        }
    } catch (const TochlitError &e) {
        // finishReading runs on failure too, before the refusal is thrown.
        finishReading();
        throw RefusedFileError(m_path, e.message());
    }
    finishReading();
    m_kept = std::move(kept);
    // Set last: only a complete read marks the file as current.
    m_stamp = stamp;
}

void SnapshotStore::setTable(const QString &name)
{
    // Renaming is refused only while open and only to another name.
    if (m_open && name != m_tableName)
        throw DatabaseError(
            QStringLiteral("Нельзя сменить справочную таблицу «%1» на «%2», пока она открыта").arg(m_tableName, name));
    m_tableName = name;
}

void SnapshotStore::open()
{
    if (m_open)
        return;
    if (m_tableName.isEmpty())
        throw DatabaseError(QStringLiteral("Не задано имя справочной таблицы"));
    // A store without a file of its own never rereads and passes its failures on unchanged.
    const bool ownFile = !m_encodedPath.isEmpty();
    if (ownFile) {
        const FileStamp now = FileStamp::of(m_encodedPath);
        // A vanished or changed file has every table read again, which also empties m_asked, so
        // what follows finds only the new data.
        if (!now.exists || now != m_stamp)
            readFile(m_readAtOpen);
    }
    // Every lookup opens its table: the name as asked finds the snapshot without folding its case.
    const auto asked = m_asked.constFind(m_tableName);
    if (asked != m_asked.constEnd()) {
        m_snapshot = *asked;
        m_current = 0;
        m_open = true;
        return;
    }
    // Case-folded fallback: "Table" and "TABLE" share one kept snapshot, each spelling then
    // getting its own m_asked entry.
    const QString key = m_tableName.toCaseFolded();
    auto kept = m_kept.constFind(key);
    if (kept == m_kept.constEnd()) {
        try {
            // A table not read at open is read and checked on first ask, then kept.
            kept = m_kept.insert(key, checkedTable(m_tableName));
        } catch (const MissingTableError &) {
            // Caught first so a missing table passes on as itself rather than as a refused file.
            throw;
        } catch (const TochlitError &e) {
            if (!ownFile)
                throw;
            throw RefusedFileError(m_path, e.message());
        }
    }
    // Kept under the spelling asked for, so the next open of that name skips case folding.
    m_asked.insert(m_tableName, *kept);
    m_snapshot = *kept;
    m_current = 0;
    m_open = true;
}

TableSnapshot SnapshotStore::checkedTable(const QString &name)
{
    TableSnapshot snapshot = readTable(name);
    tablefit::checkFigures(name, snapshot);
    return snapshot;
}

int SnapshotStore::recordCount() const
{
    if (!m_open)
        throw DatabaseError(QStringLiteral("Справочная таблица «%1» не открыта").arg(m_tableName));
    return int(m_snapshot.records.size());
}

void SnapshotStore::goToRecord(int position)
{
    if (!m_open)
        throw DatabaseError(QStringLiteral("Справочная таблица «%1» не открыта").arg(m_tableName));
    // Positions are 1-based: with three records, 1 to 3 are valid and 0 or 4 throw.
    if (position < 1 || position > m_snapshot.records.size())
        throw DatabaseError(
            QStringLiteral("В справочной таблице «%1» нет записи номер %2").arg(m_tableName).arg(position));
    m_current = position;
}

QVariant SnapshotStore::fieldValue(const QString &column) const
{
    // After open() no record is current until goToRecord() picks one.
    if (!m_open || m_current == 0)
        throw DatabaseError(QStringLiteral("В справочной таблице «%1» не выбрана запись").arg(m_tableName));
    // Column names are matched without regard to case, as both databases match them; the name
    // as the table spells it, the common case, is found first and fast.
    const QStringList &columns = m_snapshot.columns;
    qsizetype at = columns.indexOf(column);
    // The loop runs only when the exact search failed; the first case-insensitive match wins, e.g.
    // "NAME" against columns "Id", "Name" gives 1.
    for (qsizetype i = 0; at < 0 && i < columns.size(); ++i) {
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0)
            at = i;
    }
    if (at >= 0)
        return m_snapshot.records[m_current - 1][at];
    throw MissingColumnError(QStringLiteral("В справочной таблице «%1» нет столбца «%2»").arg(m_tableName, column));
}

void SnapshotStore::close()
{
    m_open = false;
    m_current = 0;
    // Only the open copy is dropped; kept tables remain, so reopening an unchanged file reads
    // nothing.
    m_snapshot = TableSnapshot();
}
