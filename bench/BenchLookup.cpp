// How long a lookup takes on each reader: one lookup that scans a whole table, and the twelve
// lookups of one button press (four sizes, three tables each).
#include "refdata/AccessStore.h"
#include "refdata/Lookup.h"
#include "refdata/SqliteStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr int kRecords = 60;

// Three tables shaped like the per-size tables: a whole `max` key, a text `max` key and a
// double `max` key, each with sixty records and a few result columns.
bool writeBenchDatabase(const QString &path)
{
    const QString connection = QStringLiteral("bench-writer");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ok = db.open() && db.transaction();
        QSqlQuery q(db);
        ok = ok && q.exec(QStringLiteral("CREATE TABLE sizes (max INTEGER, \"11\" REAL, \"12\" REAL, \"13\" REAL)"));
        ok = ok && q.exec(QStringLiteral("CREATE TABLE forms (max INTEGER, \"5\" REAL, \"6\" REAL, \"7\" REAL)"));
        ok = ok && q.exec(QStringLiteral("CREATE TABLE totals (max TEXT, \"0,2\" REAL, \"0,24\" REAL, \"0,32\" REAL)"));
        for (int r = 1; ok && r <= kRecords; ++r) {
            ok = q.exec(QStringLiteral("INSERT INTO sizes VALUES (%1, %2, %3, %4)").arg(r * 10).arg(r * 0.1).arg(r * 0.2).arg(r * 0.3))
                && q.exec(QStringLiteral("INSERT INTO forms VALUES (%1, %2, %3, %4)").arg(r * 10).arg(r * 0.01).arg(r * 0.02).arg(r * 0.03))
                && q.exec(QStringLiteral("INSERT INTO totals VALUES ('%1,5', %2, %3, %4)").arg(r).arg(r * 0.4).arg(r * 0.5).arg(r * 0.6));
            if (!ok)
                qWarning() << q.lastError().text();
        }
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

std::optional<QString> lastSize(RefStore &store)
{
    return lookup(store, QStringLiteral("sizes"), {LookupKey::ofWhole(QStringLiteral("max"), kRecords * 10)},
                  QStringLiteral("12"));
}

} // namespace

class BenchLookup : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<SqliteStore> m_sqlite;
    std::unique_ptr<AccessStore> m_access;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("bench.sqlite"));
        QVERIFY(writeBenchDatabase(path));
        m_sqlite = std::make_unique<SqliteStore>(path);
        m_access = std::make_unique<AccessStore>(QStringLiteral(TOCHLIT_FIXTURES_DIR "/lookup-cases.mdb"));
        m_access->setTable(QStringLiteral("intKeys"));
        m_access->open();
        qInfo("Access table intKeys: %d records", m_access->recordCount());
        m_access->close();
    }

    // One lookup whose match is the last of sixty records.
    void sqliteOneLookup()
    {
        QCOMPARE(lastSize(*m_sqlite).value_or(QString()), QStringLiteral("12"));
        QBENCHMARK {
            lastSize(*m_sqlite);
        }
    }

    // One lookup whose match is the last record of the largest table of the Access fixture.
    void accessOneLookup()
    {
        const QList<LookupKey> keys = {LookupKey::ofWhole(QStringLiteral("max"), 1000000),
                                       LookupKey::ofWhole(QStringLiteral("id"), 9)};
        QCOMPARE(lookup(*m_access, QStringLiteral("intKeys"), keys, QStringLiteral("tochn_tip1")).value_or(QString()),
                 QStringLiteral("133"));
        QBENCHMARK {
            lookup(*m_access, QStringLiteral("intKeys"), keys, QStringLiteral("tochn_tip1"));
        }
    }

    // The twelve lookups of confirming four nominal sizes: three tables per size.
    void sqliteTwelveLookups()
    {
        QBENCHMARK {
            for (int size = 1; size <= 4; ++size) {
                const int max = size * 15 * 10;
                lookup(*m_sqlite, QStringLiteral("sizes"), {LookupKey::ofWholeText(QStringLiteral("max"), QString::number(max))},
                       QStringLiteral("12"));
                lookup(*m_sqlite, QStringLiteral("forms"), {LookupKey::ofWholeText(QStringLiteral("max"), QString::number(max))},
                       QStringLiteral("6"));
                lookup(*m_sqlite, QStringLiteral("totals"), {LookupKey::ofText(QStringLiteral("max"), QStringLiteral("%1,5").arg(size * 15))},
                       QStringLiteral("0,24"));
            }
        }
    }

    void accessTwelveLookups()
    {
        QBENCHMARK {
            for (int size = 1; size <= 4; ++size) {
                lookup(*m_access, QStringLiteral("intKeys"),
                       {LookupKey::ofWhole(QStringLiteral("max"), 1000000), LookupKey::ofWhole(QStringLiteral("id"), 9)},
                       QStringLiteral("tochn_tip1"));
                lookup(*m_access, QStringLiteral("doubleKeys"), {LookupKey::ofText(QStringLiteral("max"), QStringLiteral("100000000,0"))},
                       QStringLiteral("stepen_korob"));
                lookup(*m_access, QStringLiteral("textKeys"), {LookupKey::ofText(QStringLiteral("max"), QStringLiteral("0,1"))},
                       QStringLiteral("0,12"));
            }
        }
    }
};

QTEST_MAIN(BenchLookup)
#include "BenchLookup.moc"
