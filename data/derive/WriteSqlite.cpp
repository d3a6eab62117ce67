// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteSqlite.h"

#include "DeriveError.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace derive {

namespace {

// Makes a table or column name usable in SQL by doubling each double quote and wrapping the result
// in double quotes, so a name with spaces or quotes still forms one identifier: a"b becomes
// "a""b".
QString quoted(const QString &identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString sqlType(RefColumn::Type type)
{
    switch (type) {
    case RefColumn::Type::Integer: return QStringLiteral("INTEGER");
    case RefColumn::Type::Real: return QStringLiteral("REAL");
    case RefColumn::Type::Text: return QStringLiteral("TEXT");
    }
    // A value outside the enum reaches this line after the switch and is stored as TEXT.
    return QStringLiteral("TEXT");
}

// Throws DeriveError on any failed statement, naming the file, SQLite's message and the statement
// itself.
void exec(QSqlQuery &q, const QString &sql, const QString &path)
{
    if (!q.exec(sql))
        throw DeriveError(QStringLiteral("%1: %2 (%3)").arg(path, q.lastError().text(), sql));
}

// Creates every table in one transaction, with its columns in the layout's order. Each record's
// values are bound by position, so they must follow that same column order. A null QVariant is
// bound as NULL.
void writeAll(QSqlDatabase &db, const QList<RefTable> &tables, const QString &path)
{
    QSqlQuery q(db);
    // No rollback journal is kept because the file is only a temporary. On any failure
    // writeDatabase deletes it rather than rolling it back.
    exec(q, QStringLiteral("PRAGMA journal_mode=OFF"), path);
    if (!db.transaction())
        throw DeriveError(QStringLiteral("%1: %2").arg(path, db.lastError().text()));
    for (const RefTable &t : tables) {
        QStringList defs;
        QStringList marks;
        for (const RefColumn &c : t.columns()) {
            defs << quoted(c.name) + QLatin1Char(' ') + sqlType(c.type);
            marks << QStringLiteral("?");
        }
        exec(q, QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(t.name), defs.join(QStringLiteral(", "))), path);
        const QString insert =
            QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoted(t.name), marks.join(QLatin1Char(',')));
        for (const QList<QVariant> &record : t.records) {
            // The insert is prepared again for each record, so every record starts with fresh
            // bindings.
            if (!q.prepare(insert))
                throw DeriveError(QStringLiteral("%1: %2").arg(path, q.lastError().text()));
            for (int i = 0; i < record.size(); ++i)
                q.bindValue(i, record[i]);
            if (!q.exec())
                throw DeriveError(QStringLiteral("%1: %2 (table %3)").arg(path, q.lastError().text(), t.name));
        }
    }
    if (!db.commit())
        throw DeriveError(QStringLiteral("%1: %2").arg(path, db.lastError().text()));
}

} // namespace

// Builds the database under "<path>.part" and renames it over path only after the commit succeeds.
// A .part file left by an earlier run is removed first. The connection name carries a fresh UUID
// so that it never meets an existing Qt connection of the same name.
void writeDatabase(const QList<RefTable> &tables, const QString &path)
{
    const QString temporary = path + QStringLiteral(".part");
    QFile::remove(temporary);
    const QString connection = QStringLiteral("derive-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(temporary);
        if (!db.open())
            throw DeriveError(QStringLiteral("%1: %2").arg(temporary, db.lastError().text()));
        try {
            writeAll(db, tables, temporary);
        } catch (...) {
            // The copy held in db must be released before removeDatabase. Otherwise Qt still
            // counts the connection as in use when it is removed.
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection);
            QFile::remove(temporary);
            throw;
        }
        db.close();
    }
    // This runs after the inner block ends, so the last QSqlDatabase handle is already destroyed.
    QSqlDatabase::removeDatabase(connection);
    // The old file is removed first because QFile::rename does not overwrite an existing target.
    QFile::remove(path);
    if (!QFile::rename(temporary, path))
        throw DeriveError(QStringLiteral("%1: cannot be replaced").arg(path));
}

} // namespace derive
