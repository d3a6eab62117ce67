// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes the tables of a MemoryStore into an SQLite database, each value with the storage class
// of its type (whole numbers INTEGER, doubles REAL, texts TEXT, NULL), as the shipped database
// holds them: a program that opens a database file reads the rows a window test reads.
#include "support/MemoryStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

inline bool writeSqliteCopy(const MemoryStore &store, const QString &path)
{
    const QString connection = QStringLiteral("sqlite-copy");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ok = db.open() && db.transaction();
        QSqlQuery q(db);
        const auto quoted = [](QString name) {
            return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        };
        for (auto it = store.tables().cbegin(); ok && it != store.tables().cend(); ++it) {
            QStringList columns, marks;
            for (const QString &c : it->columns) {
                columns << quoted(c);
                marks << QStringLiteral("?");
            }
            ok = q.exec(
                QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(it.key()), columns.join(QStringLiteral(", "))));
            for (const QVariantList &row : it->rows) {
                ok = ok
                     && q.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                      .arg(quoted(it.key()), marks.join(QStringLiteral(", "))));
                for (const QVariant &v : row)
                    q.addBindValue(v);
                ok = ok && q.exec();
            }
        }
        if (!ok)
            qWarning() << q.lastError().text();
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}
