// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/SqliteStore.h"

#include "core/Errors.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QAtomicInt connectionCounter;

QString quoted(const QString &identifier)
{
    QString out = identifier;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// A column value as the store hands it out: NULL as a null QVariant, integers as qlonglong,
// reals as double, everything else as text.
QVariant normalised(const QVariant &value)
{
    if (value.isNull())
        return QVariant();
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return QVariant(value.toLongLong());
    case QMetaType::Double: return QVariant(value.toDouble());
    case QMetaType::QByteArray: return QVariant(QString::fromUtf8(value.toByteArray()));
    default: return QVariant(value.toString());
    }
}

} // namespace

// A connection to the file for one reading, in the thread that reads: Qt lets a connection be
// used only in the thread that made it, and the store may be made in one thread and used in another.
class SqliteStore::Connection {
public:
    explicit Connection(const QString &path)
        : m_name(QStringLiteral("tochlit-reference-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
    {
        QString failure;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (!db.open()) {
                failure = db.lastError().text();
            } else {
                // SQLite reads the header lazily; one query tells a database from any other file.
                QSqlQuery probe(db);
                if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
                    failure = probe.lastError().text();
            }
        }
        if (!failure.isEmpty()) {
            close();
            throw DatabaseError(QStringLiteral("файл не открывается как база данных SQLite: %1").arg(failure));
        }
    }
    ~Connection() { close(); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }

private:
    void close()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }

    QString m_name;
};

SqliteStore::SqliteStore(const QString &path, const QStringList &tablesReadAtOpen) : SnapshotStore(path)
{
    readFile(tablesReadAtOpen);
}

SqliteStore::~SqliteStore() = default;

void SqliteStore::prepareReading()
{
    m_reading.reset();
    if (!QFileInfo(location()).isFile())
        throw DatabaseError(QStringLiteral("файл не найден"));
    m_reading = std::make_unique<Connection>(location());
}

void SqliteStore::finishReading() { m_reading.reset(); }

TableSnapshot SqliteStore::readTable(const QString &name)
{
    // A table read after the file was (a table not read at open) has a connection of its own.
    std::unique_ptr<Connection> own;
    if (!m_reading)
        own = std::make_unique<Connection>(location());
    QSqlDatabase db = (m_reading ? m_reading : own)->database();

    QSqlQuery exists(db);
    exists.prepare(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE"));
    exists.addBindValue(name);
    if (!exists.exec())
        throw DatabaseError(QStringLiteral("список таблиц не читается: %1").arg(exists.lastError().text()));
    if (!exists.next())
        throw MissingTableError(QStringLiteral("в базе данных нет таблицы «%1»").arg(name));

    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM %1").arg(quoted(name))))
        throw DatabaseError(QStringLiteral("таблица «%1» не читается: %2").arg(name, query.lastError().text()));

    TableSnapshot snapshot;
    const QSqlRecord record = query.record();
    const int columnCount = record.count();
    snapshot.columns.reserve(columnCount);
    for (int i = 0; i < columnCount; ++i)
        snapshot.columns.append(record.fieldName(i));
    while (query.next()) {
        QList<QVariant> values;
        values.reserve(columnCount);
        for (int i = 0; i < columnCount; ++i)
            values.append(query.isNull(i) ? QVariant() : normalised(query.value(i)));
        snapshot.records.append(std::move(values));
    }
    if (query.lastError().isValid())
        throw DatabaseError(QStringLiteral("таблица «%1» не читается: %2").arg(name, query.lastError().text()));
    return snapshot;
}
