#include "refdata/SnapshotStore.h"

#include "core/Errors.h"

void SnapshotStore::setTable(const QString &name)
{
    if (m_open && name != m_tableName)
        throw DatabaseError(QStringLiteral("Нельзя сменить справочную таблицу «%1» на «%2», пока она открыта")
                                .arg(m_tableName, name));
    m_tableName = name;
}

void SnapshotStore::open()
{
    if (m_open)
        return;
    if (m_tableName.isEmpty())
        throw DatabaseError(QStringLiteral("Не задано имя справочной таблицы"));
    m_snapshot = readTable(m_tableName);
    m_current = 0;
    m_open = true;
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
    if (position < 1 || position > m_snapshot.records.size())
        throw DatabaseError(QStringLiteral("В справочной таблице «%1» нет записи номер %2")
                                .arg(m_tableName)
                                .arg(position));
    m_current = position;
}

QVariant SnapshotStore::fieldValue(const QString &column) const
{
    if (!m_open || m_current == 0)
        throw DatabaseError(QStringLiteral("В справочной таблице «%1» не выбрана запись").arg(m_tableName));
    // Column names are matched without regard to case, as both databases match them.
    const QStringList &columns = m_snapshot.columns;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns[i].size() == column.size() && columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return m_snapshot.records[m_current - 1][i];
    }
    throw MissingColumnError(
        QStringLiteral("В справочной таблице «%1» нет столбца «%2»").arg(m_tableName, column));
}

void SnapshotStore::close()
{
    m_open = false;
    m_current = 0;
    m_snapshot = TableSnapshot();
}
