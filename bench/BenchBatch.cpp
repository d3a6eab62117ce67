// SPDX-License-Identifier: GPL-3.0-or-later
// Batch throughput of tochlit-calc's calculation on one core, on the shipped data's format (the
// SQLite reference database the build derives), beside the time the table lookups take of it.
//
// The shipped data does not yet hold every figure of the standard, so no whole calculation goes
// through on it as it is. The benchmark works on a copy whose missing figures are filled with
// made-up values of the right kind (classes, degrees, rows, tolerances), in the same tables, the
// same columns and about the same number of records; the figures are not the standard's.
#include "cli/CalcCommand.h"
#include "cli/CastingOutcome.h"
#include "refdata/AccessStore.h"
#include "refdata/KeptTables.h"
#include "refdata/ReferenceData.h"
#include "refdata/SqliteStore.h"
#include "standard/ProcessCatalogue.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>

namespace {

// The columns that key each table; every other column but the notes holds figures.
const QHash<QString, QStringList> &keyColumns()
{
    static const QHash<QString, QStringList> keys = {
        {"oneKRTO", {"max", "id"}}, {"twoSTPO", {"max", "id"}}, {"threeSKET", {"max", "tip", "vid"}},
        {"fourKTM", {"max", "id"}}, {"fiveDRO", {"max"}},       {"sixDFSKO", {"max"}},
        {"sevenDMO", {"max"}},      {"tenODEO", {"max"}},       {"elevenOP", {"max", "vidokonobrab"}},
    };
    return keys;
}

// What a missing figure of each table becomes: an SQL expression over the record's keys.
const QHash<QString, QString> &fillings()
{
    static const QHash<QString, QString> fill = {
        {"oneKRTO", "5 + id"}, // classes 10 .. 14
        {"twoSTPO", "4 + id"}, // degrees 5 .. 11
        {"threeSKET", "6"},
        {"fourKTM", "7 + id % 5"}, // mass classes 7 .. 11
        {"fiveDRO", "4.0"},
        {"sixDFSKO", "MIN(160, ROUND(max / 1000.0, 2))"},
        {"sevenDMO", "1.0"},
        {"tenODEO", "MIN(80, max * 1.2)"},
        {"elevenOP", "ROUND(max / 2 + 0.5, 1)"},
    };
    return fill;
}

bool fillMissingFigures(const QString &path)
{
    const QString connection = QStringLiteral("bench-filler");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ok = db.open() && db.transaction();
        QSqlQuery q(db);
        for (auto it = fillings().cbegin(); ok && it != fillings().cend(); ++it) {
            ok = q.exec(QStringLiteral("SELECT * FROM \"%1\" LIMIT 0").arg(it.key()));
            QStringList columns;
            for (int i = 0; ok && i < q.record().count(); ++i)
                columns << q.record().fieldName(i);
            q.finish();
            for (const QString &column : columns) {
                if (keyColumns().value(it.key()).contains(column) || column.endsWith(QLatin1String("_printed"))
                    || column == QLatin1String("unread") || column == QLatin1String("source_row")
                    || column == QLatin1String("sources"))
                    continue;
                ok = ok
                     && q.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = %3 WHERE \"%2\" IS NULL")
                                   .arg(it.key(), column, it.value()));
            }
        }
        // The allowance rows by surface degree and the minimal allowances by row.
        for (int degree = 1; ok && degree <= 22; ++degree)
            ok = q.exec(QStringLiteral("INSERT INTO eightRPNOO (stepentochnpov, ryadbolishie) VALUES (%1, %2)")
                            .arg(degree)
                            .arg(qMin(degree, 18)));
        for (int row = 1; ok && row <= 18; ++row)
            ok = q.exec(
                QStringLiteral("INSERT INTO nineMLP (ryad, litpripusk) VALUES (%1, %2)").arg(row).arg(row * 0.1));
        if (!ok)
            qWarning() << q.lastError().text();
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

// A spread of castings over every process, alloy group, mould, treatment and kind of machining,
// with one to four nominal sizes.
QList<cli::CastingRecord> castings(int count)
{
    static const char *moulds[] = {"multiple", "single"};
    static const char *treatments[] = {"none", "straightened"};
    static const char *kinds[] = {"rough", "semi", "finish", "fine"};
    QList<cli::CastingRecord> list;
    for (int i = 0; i < count; ++i) {
        const CastingProcess &process = castingProcesses().at(i % 13);
        const int size = qMin(process.sizeMax, 200 + (i * 37) % 600);
        QStringList nominal;
        for (int k = 0; k <= i % 4; ++k)
            nominal << QString::number(20 + (i * 13 + k * 71) % (size - 20));
        list << cli::CastingRecord{
            {"process", QString::number(i % 13 + 1)},
            {"alloy", QString::number(i % 4 + 1)},
            {"size", QString::number(size)},
            {"thickness", QString::number(5 + i % 20)},
            {"length", QString::number(40 + i % 150)},
            {"mould", moulds[i % 2]},
            {"treatment", treatments[(i / 2) % 2]},
            {"mass", QString::number(1 + i % 90) + QStringLiteral(",5")},
            {"nominal", nominal.join(QLatin1Char(','))},
            {"machining", kinds[(i / 4) % 4]},
        };
    }
    return list;
}

// Passes every call on to the store and adds up the time from naming a table to closing it: the
// time of the lookups, the key comparisons included.
class TimedStore : public RefStore {
public:
    explicit TimedStore(RefStore &store) : m_store(store) {}
    void setTable(const QString &name) override
    {
        m_started = std::chrono::steady_clock::now();
        ++lookups;
        m_store.setTable(name);
    }
    void open() override { m_store.open(); }
    int recordCount() const override { return m_store.recordCount(); }
    void goToRecord(int position) override { m_store.goToRecord(position); }
    QVariant fieldValue(const QString &column) const override { return m_store.fieldValue(column); }
    void close() override
    {
        m_store.close();
        inLookups += std::chrono::steady_clock::now() - m_started;
    }
    QString tableName() const override { return m_store.tableName(); }
    bool isOpen() const override { return m_store.isOpen(); }
    QStringList columnNames() const override { return m_store.columnNames(); }
    QString location() const override { return m_store.location(); }

    std::chrono::steady_clock::duration inLookups{};
    long long lookups = 0;

private:
    RefStore &m_store;
    std::chrono::steady_clock::time_point m_started;
};

constexpr int kBatch = 1000;

// The processor time of this process, in seconds: on a machine shared with other work it is the
// fairer measure of one core's throughput than the time on the clock, which is given as well.
double processorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Rate {
    double perProcessorSecond;
    double perClockSecond;
    double processorSeconds;
    long long castings;
};

// Runs `batch` (which computes `castings` castings) again and again for at least two seconds of
// processor time.
Rate measure(long long castings, const std::function<void()> &batch)
{
    QElapsedTimer clock;
    clock.start();
    const double start = processorSeconds();
    long long done = 0;
    double used = 0;
    while (used < 2.0) {
        batch();
        done += castings;
        used = processorSeconds() - start;
    }
    return {done / used, done / (clock.nsecsElapsed() / 1e9), used, done};
}

void report(const char *what, const Rate &rate)
{
    qInfo("%s: %.0f castings per second of processor time (%.1f µs each); %.0f per second on the clock", what,
          rate.perProcessorSecond, 1e6 / rate.perProcessorSecond, rate.perClockSecond);
}

} // namespace

class BenchBatch : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_database;
    QList<cli::CastingRecord> m_castings; // those that compute whole

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_database = m_dir.filePath(QStringLiteral("filled.sqlite"));
        QVERIFY(QFile::copy(QStringLiteral(TOCHLIT_SHIPPED_DATABASE), m_database));
        QFile(m_database).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(fillMissingFigures(m_database));

        SqliteStore store(m_database);
        const QList<cli::CastingRecord> all = castings(kBatch);
        QMap<QString, int> failures;
        for (const cli::CastingRecord &c : all) {
            const cli::CastingOutcome outcome = cli::computeOutcome(c, 0, store);
            if (outcome.computed())
                m_castings << c;
            else
                ++failures[outcome.error.left(60)];
        }
        qInfo("%lld of %d castings compute whole; the others are left out", qlonglong(m_castings.size()), kBatch);
        for (auto it = failures.cbegin(); it != failures.cend(); ++it)
            qInfo("  %d not computed: %s…", it.value(), qPrintable(it.key()));
        QVERIFY(m_castings.size() > kBatch / 2);
    }

    // The calculation as tochlit-calc runs it for each line: reading the inputs, checking them,
    // the three steps and the results page's cells, on one store that keeps its tables read.
    void wholeCalculations()
    {
        ReferenceData store({std::make_unique<SqliteStore>(m_database), ReferenceData::Kind::Chosen, m_database},
                            nullptr);
        long long failed = 0;
        const Rate rate = measure(m_castings.size(), [&] {
            for (const cli::CastingRecord &c : m_castings)
                failed += cli::computeOutcome(c, 0, store).computed() ? 0 : 1;
        });
        QCOMPARE(failed, 0);
        report("whole calculations", rate);
    }

    // The same castings, with the time spent in the lookups added up apart.
    void lookupsAlone()
    {
        SqliteStore sqlite(m_database);
        TimedStore store(sqlite);
        QElapsedTimer clock;
        clock.start();
        const Rate rate = measure(m_castings.size(), [&] {
            for (const cli::CastingRecord &c : m_castings)
                cli::computeOutcome(c, 0, store);
        });
        // The lookups' share of the time on the clock, applied to the processor time.
        const double share = std::chrono::duration<double>(store.inLookups).count() / (clock.nsecsElapsed() / 1e9);
        const double perCasting = 1e6 / rate.perProcessorSecond;
        qInfo("lookups: %.1f per casting, %.2f µs each; %.1f µs of the casting's %.1f µs (%.0f %%), "
              "i.e. %.0f castings per second if the lookups were all there is",
              double(store.lookups) / rate.castings, share * perCasting * rate.castings / store.lookups,
              share * perCasting, perCasting, 100 * share, rate.perProcessorSecond / share);
    }

    // An Access file of the real tables' sizes: what opening a table costs through the window's
    // reader (the tables read at its open and kept while the file is unchanged, which every open
    // checks) and when they are kept for the run (tochlit-calc).
    void accessTables()
    {
        const QString path = QStringLiteral(TOCHLIT_FIXTURES_DIR "/reference-schema.mdb");
        const QStringList tables = {"oneKRTO",  "twoSTPO",    "threeSKET", "fourKTM", "fiveDRO", "sixDFSKO",
                                    "sevenDMO", "eightRPNOO", "nineMLP",   "tenODEO", "elevenOP"};
        const auto perOpen = [&](RefStore &store) -> double {
            const double start = processorSeconds();
            long long opens = 0;
            while (processorSeconds() - start < 1.0) {
                for (const QString &table : tables) {
                    store.setTable(table);
                    store.open();
                    if (store.recordCount() < 0)
                        qFatal("no records");
                    store.close();
                    ++opens;
                }
            }
            return (processorSeconds() - start) * 1e6 / opens;
        };
        AccessStore fromFile(path, tables);
        KeptTables kept(std::make_unique<AccessStore>(path, tables));
        const double read = perOpen(fromFile);
        const double keptOpen = perOpen(kept);
        qInfo("Access file, a table opened: %.2f µs kept while the file is unchanged, %.2f µs kept for "
              "the run; 17 lookups a casting through the window's reader cost %.0f µs",
              read, keptOpen, 17 * read);
    }

    // The whole command on a batch file in memory: reading the CSV, opening the database (each
    // table read once, at its first lookup), computing and writing JSON.
    void wholeCommand()
    {
        QByteArray csv = "process,alloy,size,thickness,length,mould,treatment,mass,nominal,machining\n";
        for (const cli::CastingRecord &c : m_castings) {
            QStringList fields;
            for (const char *name : {"process", "alloy", "size", "thickness", "length", "mould", "treatment", "mass",
                                     "nominal", "machining"})
                fields << QLatin1Char('"') + c.value(QString::fromLatin1(name)) + QLatin1Char('"');
            csv += fields.join(QLatin1Char(',')).toUtf8() + '\n';
        }
        const Rate rate = measure(m_castings.size(), [&] {
            QBuffer in(&csv);
            in.open(QIODevice::ReadOnly);
            QString outText, errText;
            QTextStream out(&outText), err(&errText);
            cli::CalcStreams streams{out, err, in};
            const cli::CalcContext context{m_dir.path(), m_dir.path(), QString(), false};
            if (cli::runCalc({"--batch", "-", "--format", "json", "--database", m_database}, context, streams)
                != cli::kAllComputed)
                qFatal("%s", qPrintable(errText));
        });
        report(qPrintable(
                   QStringLiteral("tochlit-calc --batch - --format json, runs of %1 castings").arg(m_castings.size())),
               rate);
    }
};

QTEST_GUILESS_MAIN(BenchBatch)
#include "BenchBatch.moc"
