// SPDX-License-Identifier: GPL-3.0-or-later
#include "LookupCasesSqlite.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QtTest>

// Builds the SQLite fixture at path and returns false after logging the first failure. The tables
// cover INTEGER, REAL and TEXT keys, two rows matching the same key, NULL keys and results, an
// empty table, and edge numbers such as 2147483647 (the largest 32-bit int) and 1.0 / 3.0. Column
// names such as "0,01" and "43" are double-quoted because SQLite identifiers cannot otherwise
// start with a digit or contain a comma.
bool writeLookupCasesSqlite(const QString &path)
{
    // Long Integer -> INTEGER, Double -> REAL, Text -> TEXT; records in the fixture's order.
    const QStringList statements = {
        QStringLiteral(
            "CREATE TABLE intKeys (max INTEGER, id INTEGER, tochn_tip1 TEXT, tochn_tip2 INTEGER, note TEXT)"),
        QStringLiteral("INSERT INTO intKeys VALUES (100, 1, '5', 7, 'first of two matches')"),
        QStringLiteral("INSERT INTO intKeys VALUES (100, 1, '6', 8, 'second of two matches')"),
        QStringLiteral("INSERT INTO intKeys VALUES (NULL, 2, '9', 9, 'NULL key')"),
        QStringLiteral("INSERT INTO intKeys VALUES (250, 2, NULL, 10, 'NULL result in tochn_tip1')"),
        QStringLiteral("INSERT INTO intKeys VALUES (1000000, 9, '133', 16, 'largest bracket')"),

        QStringLiteral("CREATE TABLE doubleKeys (max REAL, tip TEXT, vid TEXT, stepen_korob INTEGER)"),
        QStringLiteral(
            "INSERT INTO doubleKeys VALUES (0.025, 'Многократные формы', 'Нетермообрабатываемые отливки', 6)"),
        QStringLiteral(
            "INSERT INTO doubleKeys VALUES (0.05, 'Разовые формы', 'Термообработанные отливки после правки', 8)"),
        QStringLiteral(
            "INSERT INTO doubleKeys VALUES (100000000.0, 'Разовые формы', 'Нетермообрабатываемые отливки', 4)"),

        QStringLiteral(
            "CREATE TABLE textKeys (max TEXT, vidokonobrab TEXT, \"0,01\" REAL, \"0,12\" REAL, \"43\" TEXT)"),
        QStringLiteral("INSERT INTO textKeys VALUES ('100000000', 'Черновая', 0.5, 1.25, 'x')"),
        QStringLiteral("INSERT INTO textKeys VALUES ('100000000,0', 'Тонкая', 0.1, 12.5, 'y')"),
        QStringLiteral("INSERT INTO textKeys VALUES ('0,1', 'Чистовая', NULL, 0.000001, 'z')"),

        QStringLiteral("CREATE TABLE emptyTable (max INTEGER, res TEXT)"),

        QStringLiteral("CREATE TABLE numbers (k INTEGER, d REAL, i INTEGER, s TEXT)"),
        QStringLiteral("INSERT INTO numbers VALUES (1, 100000000.0, 2147483647, '100000000,0')"),
        QStringLiteral("INSERT INTO numbers VALUES (2, 0.025, -5, '0,025')"),
        QStringLiteral("INSERT INTO numbers VALUES (3, 1.0 / 3.0, 0, 'текст')"),
        QStringLiteral("INSERT INTO numbers VALUES (4, 4.0, 12, '')"),
    };

    // A named connection leaves the application's default connection untouched.
    const QString connection = QStringLiteral("lookup-cases-writer");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // On a failed open, ok is cleared. The statement loop then breaks at once and the commit
        // is skipped.
        if (!db.open()) {
            qWarning() << "cannot create" << path << db.lastError().text();
            ok = false;
        }
        // All statements go in one transaction, so they are committed together.
        db.transaction();
        QSqlQuery query(db);
        for (const QString &statement : statements) {
            if (!ok)
                break;
            if (!query.exec(statement)) {
                qWarning() << statement << query.lastError().text();
                ok = false;
            }
        }
        // Releases the query's active result before the commit and close.
        query.finish();
        if (ok && !db.commit()) {
            qWarning() << "cannot commit" << path << db.lastError().text();
            ok = false;
        }
        db.close();
    }
    // Runs after the block has destroyed db and query. Qt's removeDatabase expects no QSqlDatabase
    // or QSqlQuery still using the connection.
    QSqlDatabase::removeDatabase(connection);
    return ok;
}
