// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing and opening the reference database at start-up.
#include "LookupCasesSqlite.h"

#include "core/Errors.h"
#include "refdata/Lookup.h"
#include "refdata/OpenDatabase.h"
#include "support/JetFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString fixture() { return QStringLiteral(TOCHLIT_FIXTURES_DIR "/lookup-cases.mdb"); }

} // namespace

class TestOpenDatabase : public QObject {
    Q_OBJECT

private slots:
    void dataMdbInTheCurrentFolderIsRead()
    {
        QTemporaryDir current, program;
        QVERIFY(current.isValid() && program.isValid());
        const QString dataMdb = QDir(current.path()).filePath(QStringLiteral("Data.mdb"));
        QVERIFY(QFile::copy(QStringLiteral(TOCHLIT_FIXTURES_DIR "/reference-schema.mdb"), dataMdb));
        QFile::setPermissions(dataMdb, QFile::ReadOwner); // a read-only file must do
        // An empty shipped database shows which of the two was opened.
        QVERIFY(writeBytes(QDir(program.path()).filePath(kShippedDatabaseName), QByteArray()));

        std::unique_ptr<RefStore> store = openReferenceDatabase(current.path(), program.path());
        QVERIFY(store);
        const auto result =
            lookup(*store, QStringLiteral("oneKRTO"),
                   {LookupKey::ofWhole(QStringLiteral("max"), 100), LookupKey::ofWhole(QStringLiteral("id"), 1)},
                   QStringLiteral("tochn_tip1"));
        QCOMPARE(result.value_or(QString()), QStringLiteral("33"));
    }

    void shippedDatabaseWhenNoDataMdb()
    {
        QTemporaryDir current, program;
        QVERIFY(current.isValid() && program.isValid());
        const QString shipped = QDir(program.path()).filePath(kShippedDatabaseName);
        QVERIFY(QFile::copy(QStringLiteral(TOCHLIT_BINARY_DIR "/bin/") + kShippedDatabaseName, shipped));

        std::unique_ptr<RefStore> store = openReferenceDatabase(current.path(), program.path());
        QCOMPARE(store->location(), shipped);
    }

    // A database that cannot be read is an error with a message, never a silent fallback.
    void unreadableDatabasesAreErrors_data()
    {
        QTest::addColumn<QByteArray>("dataMdb"); // null: no Data.mdb
        QTest::addColumn<QByteArray>("shipped"); // null: no shipped database
        QTest::addColumn<QString>("named");      // the message names this file
        QByteArray garbage;
        for (int i = 0; i < 8192; ++i)
            garbage.append(char((i * 7919 + 13) % 251));
        QByteArray validShipped = "valid"; // replaced by a real database in the test
        QTest::newRow("garbage Data.mdb, valid shipped") << garbage << validShipped << QStringLiteral("Data.mdb");
        QTest::newRow("text file as Data.mdb")
            << QByteArray("not a database\n") << validShipped << QStringLiteral("Data.mdb");
        QTest::newRow("empty Data.mdb") << QByteArray("") << validShipped << QStringLiteral("Data.mdb");
        // A copy broken off: cut inside a page, or after the catalog, or where only a table's
        // last pages or its page map are lost (libmdb alone reads those as empty tables).
        QFile whole(fixture());
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray intact = whole.readAll();
        QCOMPARE(intact.size() % 4096, 0);
        for (int pages : {10, 30, 39, 41})
            QTest::addRow("Data.mdb cut after %d pages", pages)
                << intact.left(pages * 4096) << validShipped << QStringLiteral("Data.mdb");
        QTest::newRow("Data.mdb cut inside a page")
            << intact.left(100000) << validShipped << QStringLiteral("Data.mdb");
        QTest::newRow("neither database") << QByteArray() << QByteArray() << QString::fromLatin1(kShippedDatabaseName);
        QTest::newRow("garbage shipped database")
            << QByteArray() << garbage << QString::fromLatin1(kShippedDatabaseName);
    }

    void unreadableDatabasesAreErrors()
    {
        QFETCH(QByteArray, dataMdb);
        QFETCH(QByteArray, shipped);
        QFETCH(QString, named);
        QTemporaryDir current, program;
        QVERIFY(current.isValid() && program.isValid());
        const QString shippedPath = QDir(program.path()).filePath(kShippedDatabaseName);
        if (shipped == "valid")
            QVERIFY(writeLookupCasesSqlite(shippedPath));
        else if (!shipped.isNull())
            QVERIFY(writeBytes(shippedPath, shipped));
        if (!dataMdb.isNull())
            QVERIFY(writeBytes(QDir(current.path()).filePath(QStringLiteral("Data.mdb")), dataMdb));

        try {
            openReferenceDatabase(current.path(), program.path());
            QFAIL("no error for an unreadable database");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
        }
    }

    // The tables are read once, at open, and kept while the file stays as it was; a Data.mdb
    // replaced by another file or rewritten in place is read afresh at the next lookup.
    void aChangedDataMdbIsReadAfresh_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("replaced by another file") << false;
        QTest::newRow("rewritten in place") << true;
    }
    void aChangedDataMdbIsReadAfresh()
    {
        QFETCH(bool, inPlace);
        QTemporaryDir current, program;
        QVERIFY(current.isValid() && program.isValid());
        const QString dataMdb = QDir(current.path()).filePath(QStringLiteral("Data.mdb"));
        const JetFile jet(QStringLiteral(TOCHLIT_FIXTURES_DIR "/reference-schema.mdb"));
        const JetTable *table = jet.table(QStringLiteral("oneKRTO"));
        QVERIFY(table && !table->dataPages.isEmpty());
        QVERIFY(writeBytes(dataMdb, jet.bytes));

        std::unique_ptr<RefStore> store = openReferenceDatabase(current.path(), program.path());
        const auto classOfFirstRecord = [&] {
            return lookup(*store, QStringLiteral("oneKRTO"),
                          {LookupKey::ofWhole(QStringLiteral("max"), 100), LookupKey::ofWhole(QStringLiteral("id"), 1)},
                          QStringLiteral("tochn_tip1"))
                .value_or(QString());
        };
        QCOMPARE(classOfFirstRecord(), QStringLiteral("33"));

        // The same file with another figure in the first record of oneKRTO.
        QByteArray changed = jet.bytes;
        const int at = jet.fixedValue(table->dataPages.first(), 0, *table, QStringLiteral("tochn_tip1"));
        QCOMPARE(jet.int32(at), 33u);
        JetFile::put32(changed, at, 99);
        if (inPlace) {
            QFile f(dataMdb);
            QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(at) && f.write(changed.mid(at, 4)) == 4);
        } else {
            const QString next = dataMdb + QStringLiteral(".new");
            QVERIFY(writeBytes(next, changed));
            QVERIFY(::rename(QFile::encodeName(next).constData(), QFile::encodeName(dataMdb).constData()) == 0);
        }
        QCOMPARE(classOfFirstRecord(), QStringLiteral("99"));
        QCOMPARE(classOfFirstRecord(), QStringLiteral("99"));
    }
};

QTEST_MAIN(TestOpenDatabase)
#include "tst_opendatabase.moc"
