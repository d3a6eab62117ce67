// SPDX-License-Identifier: GPL-3.0-or-later
// Batch throughput of tochlit-calc's calculation on one core.
//
// commandBesideFloor: the whole command (CSV in, JSON out) on the complete Access fixture
// reference-schema.mdb, beside the floor of the same batch measured in the same run: the same
// number of table scans per casting over the same tables in plain vectors, and JSON of the same
// shape, with nothing else done. The ratio of the two is the figure to watch.
//
// The other cases work on the shipped data's format (the SQLite reference database the build
// derives). The shipped data does not yet hold every figure of the standard, so no whole
// calculation goes through on it as it is: they work on a copy whose missing figures are filled
// with made-up values of the right kind (classes, degrees, rows, tolerances), in the same tables,
// the same columns and about the same number of records; the figures are not the standard's.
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

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// Runs `batch` (which computes `castings` castings) again and again for at least `seconds` of
// processor time.
Rate measure(long long castings, const std::function<void()> &batch, double seconds = 2.0)
{
    QElapsedTimer clock;
    clock.start();
    const double start = processorSeconds();
    long long done = 0;
    double used = 0;
    while (used < seconds) {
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


// The floor of a batch: what reading the same CSV, the same number of table scans per casting
// and writing JSON of the same shape cost when nothing else is done. The tables are the fixture's
// own, copied into plain vectors (numbers as doubles, texts as UTF-8); each casting's line is split
// at its commas and its numbers read with from_chars; each lookup scans its table from the first
// record for the record whose key columns hold the keys, as the calculation's lookups do, with keys
// taken from a record chosen by the casting, so that a scan goes as far into its table as a real
// one on average; the JSON line holds the ten inputs and 7 + 5 figures per nominal size, written
// with to_chars. No check, no message, no worksheet: a bound that no real calculation reaches.
namespace floorcalc {

struct Value {
    bool isText = false;
    double number = 0;
    std::string text;
    bool operator==(const Value &o) const { return isText == o.isText && (isText ? text == o.text : number == o.number); }
};

struct Table {
    std::vector<int> keyColumns;
    int resultColumn = -1;
    std::vector<std::vector<Value>> records;
};

Table tableOf(RefStore &store, const QString &name, const QStringList &keys)
{
    store.setTable(name);
    store.open();
    const TableSnapshot *snapshot = store.openSnapshot();
    Table t;
    for (const QString &k : keys)
        t.keyColumns.push_back(int(snapshot->columns.indexOf(k)));
    // The result: the first column that is neither a key nor a note and holds a figure somewhere.
    for (qsizetype c = 0; c < snapshot->columns.size() && t.resultColumn < 0; ++c) {
        if (keys.contains(snapshot->columns[c]))
            continue;
        for (const QList<QVariant> &r : snapshot->records)
            if (!r[c].isNull()) {
                t.resultColumn = int(c);
                break;
            }
    }
    for (const QList<QVariant> &r : snapshot->records) {
        std::vector<Value> record;
        for (const QVariant &v : r) {
            Value value;
            if (v.typeId() == QMetaType::QString) {
                value.isText = true;
                value.text = v.toString().toStdString();
            } else {
                value.number = v.toDouble();
            }
            record.push_back(std::move(value));
        }
        t.records.push_back(std::move(record));
    }
    store.close();
    return t;
}

// The first record whose key columns hold `keys`; its result, or NaN.
double scan(const Table &t, const std::vector<const Value *> &keys)
{
    for (const std::vector<Value> &record : t.records) {
        bool match = true;
        for (size_t k = 0; k < t.keyColumns.size() && match; ++k)
            match = record[size_t(t.keyColumns[k])] == *keys[k];
        if (match) {
            const Value &v = record[size_t(t.resultColumn)];
            return v.isText ? double(v.text.size()) : v.number;
        }
    }
    return std::nan("");
}

struct Tables {
    std::vector<Table> whole; // the seven lookups of the whole casting
    std::vector<Table> sized; // the four lookups of each nominal size
};

Tables tablesOf(RefStore &store)
{
    Tables t;
    for (const char *name : {"oneKRTO", "twoSTPO", "eightRPNOO", "nineMLP", "threeSKET", "fourKTM", "sevenDMO"}) {
        const QString n = QString::fromLatin1(name);
        QStringList keys = keyColumns().value(n);
        if (n == QLatin1String("eightRPNOO"))
            keys = {"stepentochnpov"};
        if (n == QLatin1String("nineMLP"))
            keys = {"ryad"};
        t.whole.push_back(tableOf(store, n, keys));
    }
    for (const char *name : {"fiveDRO", "sixDFSKO", "tenODEO", "elevenOP"}) {
        const QString n = QString::fromLatin1(name);
        t.sized.push_back(tableOf(store, n, keyColumns().value(n)));
    }
    return t;
}

void appendNumber(std::string &out, double v)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    out.append(buffer, end);
}

// Splits a CSV line at its commas, a quoted field kept whole.
void splitLine(std::string_view line, std::vector<std::string_view> &fields)
{
    fields.clear();
    size_t i = 0;
    while (i <= line.size()) {
        if (i < line.size() && line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            fields.push_back(line.substr(i + 1, close - i - 1));
            i = close + 2;
        } else {
            size_t comma = line.find(',', i);
            if (comma == std::string_view::npos)
                comma = line.size();
            fields.push_back(line.substr(i, comma - i));
            i = comma + 1;
        }
    }
}

// Computes the batch `csv` (a header line, then one casting a line) and writes its JSON to `out`.
long long run(const Tables &tables, std::string_view csv, FILE *out)
{
    static const char *names[] = {"process", "alloy", "size", "thickness", "length",
                                  "mould", "treatment", "mass", "nominal", "machining"};
    std::vector<std::string_view> fields;
    std::vector<const Value *> keys;
    std::string json;
    long long castings = 0;
    size_t at = csv.find('\n') + 1;
    json += "[\n";
    while (at < csv.size()) {
        const size_t end = csv.find('\n', at);
        splitLine(csv.substr(at, end - at), fields);
        at = end + 1;
        double numbers[10] = {};
        for (int f = 0; f < 10 && f < int(fields.size()); ++f)
            std::from_chars(fields[size_t(f)].data(), fields[size_t(f)].data() + fields[size_t(f)].size(), numbers[f]);
        std::vector<double> sizes;
        for (size_t p = 0; p < fields[8].size();) {
            double v = 0;
            p = size_t(std::from_chars(fields[8].data() + p, fields[8].data() + fields[8].size(), v).ptr - fields[8].data()) + 1;
            sizes.push_back(v);
        }
        // The lookups, each keyed by a record of its table chosen from the casting's inputs.
        const auto lookup = [&](const Table &t, double chooser) {
            const std::vector<Value> &chosen = t.records[size_t(chooser) % t.records.size()];
            keys.clear();
            for (int c : t.keyColumns)
                keys.push_back(&chosen[size_t(c)]);
            return scan(t, keys);
        };
        double figures[7 + 4 * 4];
        int n = 0;
        for (const Table &t : tables.whole)
            figures[n++] = lookup(t, numbers[2] + numbers[0] * 7 + numbers[1]);
        for (double size : sizes)
            for (const Table &t : tables.sized)
                figures[n++] = lookup(t, size + numbers[9]);
        json += "{\"inputs\": {";
        for (int f = 0; f < 10; ++f) {
            json += f ? ", \"" : "\"";
            json += names[f];
            json += "\": ";
            if (f == 8) {
                json += '[';
                for (size_t k = 0; k < sizes.size(); ++k) {
                    if (k)
                        json += ", ";
                    appendNumber(json, sizes[k]);
                }
                json += ']';
            } else if (f == 5 || f == 6 || f == 9) {
                json += '"';
                json += fields[size_t(f)];
                json += '"';
            } else {
                appendNumber(json, numbers[f]);
            }
        }
        json += '}';
        for (int k = 0; k < n; ++k) {
            json += ", \"figure";
            appendNumber(json, k);
            json += "\": ";
            appendNumber(json, figures[k]);
        }
        json += "},\n";
        ++castings;
        if (json.size() > 60000) {
            fwrite(json.data(), 1, json.size(), out);
            json.clear();
        }
    }
    json += "]\n";
    fwrite(json.data(), 1, json.size(), out);
    return castings;
}

} // namespace floorcalc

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

    // The whole command on the complete Access fixture, CSV in and JSON out, beside the floor of
    // the same batch (floorcalc above) in the same run: batches of 20 000 castings read from
    // memory, the output written to /dev/null, each measured for two seconds of processor time.
    void commandBesideFloor()
    {
        const QString path = QStringLiteral(TOCHLIT_FIXTURES_DIR "/reference-schema.mdb");
        const QStringList tables = {"oneKRTO",  "twoSTPO",    "threeSKET", "fourKTM", "fiveDRO", "sixDFSKO",
                                    "sevenDMO", "eightRPNOO", "nineMLP",   "tenODEO", "elevenOP"};
        KeptTables store(std::make_unique<AccessStore>(path, tables));
        QList<cli::CastingRecord> whole;
        for (const cli::CastingRecord &c : castings(2000))
            if (cli::computeOutcome(c, 0, store).computed())
                whole << c;
        QVERIFY(whole.size() > 1000);
        QByteArray csv = "process,alloy,size,thickness,length,mould,treatment,mass,nominal,machining\n";
        constexpr int kLines = 20000;
        for (int i = 0; i < kLines; ++i) {
            const cli::CastingRecord &c = whole[i % whole.size()];
            QStringList fields;
            for (const char *name : {"process", "alloy", "size", "thickness", "length", "mould", "treatment", "mass",
                                     "nominal", "machining"}) {
                QString value = c.value(QString::fromLatin1(name));
                if (QLatin1String(name) == QLatin1String("mass"))
                    value.replace(QLatin1Char(','), QLatin1Char('.'));
                fields << (value.contains(QLatin1Char(',')) ? QLatin1Char('"') + value + QLatin1Char('"') : value);
            }
            csv += fields.join(QLatin1Char(',')).toUtf8() + '\n';
        }
        FILE *null = std::fopen("/dev/null", "w");
        QVERIFY(null);
        const floorcalc::Tables plain = floorcalc::tablesOf(store);
        const std::string_view text(csv.constData(), size_t(csv.size()));
        QFile devNull(QStringLiteral("/dev/null"));
        QVERIFY(devNull.open(QIODevice::WriteOnly));
        const auto floorBatch = [&] {
            if (floorcalc::run(plain, text, null) != kLines)
                qFatal("the floor read another number of castings");
        };
        const auto commandBatch = [&] {
            QBuffer in(&csv);
            in.open(QIODevice::ReadOnly);
            QTextStream out(&devNull);
            QString errText;
            QTextStream err(&errText);
            cli::CalcStreams streams{out, err, in};
            const cli::CalcContext context{m_dir.path(), m_dir.path(), QString(), false};
            if (cli::runCalc({"--batch", "-", "--format", "json", "--database", path}, context, streams)
                != cli::kAllComputed)
                qFatal("%s", qPrintable(errText));
        };
        // Rounds of the two in turn, so that a change of the machine's speed during the run falls
        // on both; each round's ratio is taken, and the medians are given.
        constexpr int kRounds = 7;
        QList<double> floorRates, commandRates, ratios;
        for (int round = 0; round < kRounds; ++round) {
            const Rate floor = measure(kLines, floorBatch, 0.3);
            const Rate command = measure(kLines, commandBatch, 1.0);
            floorRates << floor.perProcessorSecond;
            commandRates << command.perProcessorSecond;
            ratios << floor.perProcessorSecond / command.perProcessorSecond;
        }
        std::fclose(null);
        const auto median = [](QList<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        const auto range = [](const QList<double> &v) {
            return QStringLiteral("%1–%2")
                .arg(*std::min_element(v.begin(), v.end()), 0, 'f', 0)
                .arg(*std::max_element(v.begin(), v.end()), 0, 'f', 0);
        };
        qInfo("%d rounds of %d castings, CSV in and JSON out, on reference-schema.mdb; castings per second of "
              "processor time, median (range):",
              kRounds, kLines);
        qInfo("  floor (plain scans and JSON): %.0f (%s), %.2f µs a casting", median(floorRates),
              qPrintable(range(floorRates)), 1e6 / median(floorRates));
        qInfo("  tochlit-calc --batch - --format json: %.0f (%s), %.2f µs a casting", median(commandRates),
              qPrintable(range(commandRates)), 1e6 / median(commandRates));
        qInfo("  tochlit-calc takes %.2f × the floor's processor time a casting (median of the rounds' ratios, "
              "%.2f–%.2f)",
              median(ratios), *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()));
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
