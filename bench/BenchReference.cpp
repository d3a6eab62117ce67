// SPDX-License-Identifier: GPL-3.0-or-later
// How long the reference data takes, on the Access fixture reference-schema.mdb and on the shipped
// SQLite data side by side, each beside a floor measured in the same run: the same cells of the
// same records visited in plain vectors, which is what no reader can do faster.
//
//   bench_reference [runs]        (run from the build's bin/, where the shipped data and the helper stand)
//
// Printed: opening each database (the Access file's check in a separate process apart), a lookup
// in each of the eleven tables after the first (the one whose match is the table's last record),
// and the whole calculation of one casting with four nominal sizes, the first after opening and
// the later ones. Figures are medians.
#include "engine/AccuracyClass.h"
#include "engine/CalcDopFormi.h"
#include "engine/CalcDopRazmer.h"
#include "engine/CalcMaxDopFormi.h"
#include "engine/CalcObDopusk.h"
#include "engine/CalcPripusk.h"
#include "engine/MassClass.h"
#include "engine/MassTolerance.h"
#include "engine/WarpageDegree.h"
#include "refdata/AccessStore.h"
#include "refdata/DatabaseCheck.h"
#include "refdata/Lookup.h"
#include "refdata/OpenDatabase.h"
#include "worksheet/Worksheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const QStringList kTables = {"oneKRTO",  "twoSTPO",    "threeSKET", "fourKTM", "fiveDRO", "sixDFSKO",
                             "sevenDMO", "eightRPNOO", "nineMLP",   "tenODEO", "elevenOP"};

// The key columns the program looks each table up by.
QStringList keyColumns(const QString &table)
{
    if (table == "oneKRTO" || table == "twoSTPO" || table == "fourKTM")
        return {"max", "id"};
    if (table == "threeSKET")
        return {"max", "tip", "vid"};
    if (table == "eightRPNOO")
        return {"stepentochnpov"};
    if (table == "nineMLP")
        return {"ryad"};
    if (table == "elevenOP")
        return {"max", "vidokonobrab"};
    return {"max"};
}

// Median of `runs` timings of `what`, each repeated `repeat` times; nanoseconds per repetition.
double medianNs(int runs, int repeat, const std::function<void()> &what)
{
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < repeat; ++i)
            what();
        times.push_back(double(clock.nsecsElapsed()) / repeat);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A store that passes everything on, remembers which cells each lookup visited, and supplies a
// figure the data lacks as the user's own figures would (the shipped data lacks many yet).
class Recorder : public RefStore {
public:
    explicit Recorder(RefStore &inner) : m_inner(inner) {}

    struct Visit {
        QString table;
        std::vector<std::pair<int, int>> cells; // record (0-based), column
    };
    mutable std::vector<Visit> visits;
    bool recording = false;
    int supplied = 0;

    void setTable(const QString &name) override { m_inner.setTable(name); }
    void open() override
    {
        m_inner.open();
        if (recording)
            visits.push_back({m_inner.tableName(), {}});
    }
    int recordCount() const override { return m_inner.recordCount(); }
    void goToRecord(int position) override
    {
        m_inner.goToRecord(position);
        m_record = position - 1;
    }
    QVariant fieldValue(const QString &column) const override
    {
        const QVariant v = m_inner.fieldValue(column);
        if (recording)
            visits.back().cells.emplace_back(m_record, int(m_inner.columnNames().indexOf(column, 0)));
        return v;
    }
    void close() override { m_inner.close(); }
    QString tableName() const override { return m_inner.tableName(); }
    bool isOpen() const override { return m_inner.isOpen(); }
    QStringList columnNames() const override { return m_inner.columnNames(); }
    QString location() const override { return m_inner.location(); }
    std::optional<Figure> supplyMissing(const FigureRequest &request) override
    {
        ++supplied;
        // Whole numbers keep the chains of keys going (degrees, rows, classes); decimals the rest.
        static const QHash<QString, QString> answers = {
            {"oneKRTO", "9"},  {"twoSTPO", "8"}, {"eightRPNOO", "5"}, {"nineMLP", "1"},   {"fourKTM", "9"},
            {"sevenDMO", "1"}, {"fiveDRO", "1"}, {"sixDFSKO", "0,4"}, {"tenODEO", "1,2"}, {"elevenOP", "1"}};
        return Figure{answers.value(request.table, QStringLiteral("1")), {}};
    }

private:
    RefStore &m_inner;
    int m_record = 0;
};

// One table in plain vectors: numbers as doubles, texts as UTF-8 strings.
struct PlainCell {
    bool null = true;
    bool number = false;
    double value = 0;
    std::string text;
    bool operator==(const PlainCell &o) const
    {
        return null == o.null && number == o.number && (number ? value == o.value : text == o.text);
    }
};
using PlainTable = std::vector<std::vector<PlainCell>>;

PlainTable plainCopy(RefStore &store, const QString &table)
{
    store.setTable(table);
    store.open();
    PlainTable out;
    const QStringList columns = store.columnNames();
    for (int r = 1; r <= store.recordCount(); ++r) {
        store.goToRecord(r);
        std::vector<PlainCell> row;
        for (const QString &c : columns) {
            const QVariant v = store.fieldValue(c);
            PlainCell cell;
            cell.null = v.isNull();
            cell.number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong;
            cell.value = v.toDouble();
            cell.text = v.toString().toStdString();
            row.push_back(cell);
        }
        out.push_back(std::move(row));
    }
    store.close();
    return out;
}

// The floor of a recorded visit: the same cells compared, in plain vectors, with the cell of the
// last record visited in the same column (the key that matched there).
struct Floor {
    std::vector<const PlainTable *> tables;
    std::vector<const std::vector<std::pair<int, int>> *> cells;
    double run() const
    {
        int equal = 0;
        for (size_t v = 0; v < tables.size(); ++v) {
            const PlainTable &t = *tables[v];
            const auto &visit = *cells[v];
            if (visit.empty())
                continue;
            const int last = visit.back().first;
            for (const auto &[r, c] : visit)
                equal += t[size_t(r)][size_t(c)] == t[size_t(last)][size_t(c)];
        }
        return equal;
    }
};

struct Database {
    QString name;
    std::function<std::unique_ptr<RefStore>()> open;
    std::unique_ptr<RefStore> store;
    QHash<QString, PlainTable> plain;
};

// The last record's keys, as the program passes them: numbers as their text, texts as they are.
QList<LookupKey> lastRecordKeys(RefStore &store, const QString &table, QString &result)
{
    store.setTable(table);
    store.open();
    // A table without records (the shipped data has not every table yet) is looked up all the same.
    const bool empty = store.recordCount() == 0;
    if (!empty)
        store.goToRecord(store.recordCount());
    QList<LookupKey> keys;
    const QStringList keyNames = keyColumns(table);
    for (const QString &k : keyNames) {
        const QVariant v = empty ? QVariant(qlonglong(0)) : store.fieldValue(k);
        keys << (v.typeId() == QMetaType::LongLong ? LookupKey::ofWholeText(k, v.toString())
                                                   : LookupKey::ofText(k, valueToText(v)));
    }
    result.clear();
    for (const QString &c : store.columnNames()) {
        static const QStringList notes = {"unread", "sources", "source_row"};
        if (!keyNames.contains(c) && !notes.contains(c) && (empty || !store.fieldValue(c).isNull())) {
            result = c;
            break;
        }
    }
    store.close();
    return keys;
}

// One casting with four nominal sizes through every calculation of the four steps, as the pages
// call them.
void wholeCalculation(RefStore &store)
{
    Worksheet w;
    w.set("srazmer", "200");
    w.set("T9TexProcID", "1");
    w.set("t11texprocid", "1");
    w.set("tipsplava", "tochn_tip1");
    findAccuracyFigures(w, store);
    w.set("otnosh", "0,1");
    w.set("tipformi", QStringLiteral("Многократные формы"));
    w.set("vidobrab", QStringLiteral("Нетермообрабатываемые отливки"));
    calcWarpageDegree(w, store);
    w.set("massaotlivki", "5");
    step3::calcMassClass(w, store);
    step3::calcMassTolerance(w, store);
    const char *sizes[] = {"10", "50", "120", "180"};
    w.set("koledit", "4");
    for (int k = 1; k <= 4; ++k)
        w.set(QStringLiteral("nomrazmer4_%1").arg(k), sizes[k - 1]);
    for (int k = 1; k <= 4; ++k) {
        step3::CalcDopRazmer(w, store, k);
        step3::CalcDopFormi(w, store, k);
        step3::CalcMaxDopFormi(w, k);
        step3::CalcObDopusk(w, store, k);
    }
    w.set("vidobrabotki", QStringLiteral("Черновая"));
    for (int k = 1; k <= 4; ++k)
        step3::CalcPripusk(w, store, k);
}

void row(const char *what, double a, double aFloor, double s, double sFloor, const char *unit)
{
    const auto cell = [](double v) {
        return v < 0 ? std::string("      -") : QString::asprintf("%7.2f", v).toStdString();
    };
    std::printf("%-34s %s %s   %s %s  %s\n", what, cell(a).c_str(), cell(aFloor).c_str(), cell(s).c_str(),
                cell(sFloor).c_str(), unit);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    const QString bin = QCoreApplication::applicationDirPath();
    const QString accessPath = QStringLiteral(TOCHLIT_FIXTURES_DIR "/reference-schema.mdb");

    Database access{"Access", [&] { return openDatabaseFile(accessPath); }, nullptr, {}};
    Database sqlite{"SQLite", [&] { return openShippedDatabase(bin); }, nullptr, {}};
    Database *both[] = {&access, &sqlite};

    std::printf("Reference data: Access %s | SQLite %s\n", qPrintable(accessPath),
                qPrintable(QDir(bin).filePath(kShippedDatabaseName)));
    std::printf("%-34s %7s %7s   %7s %7s\n", "", "Access", "floor", "SQLite", "floor");

    try {
        // Opening, and the first calculation right after it.
        double openMs[2], firstMs[2];
        for (int d = 0; d < 2; ++d) {
            std::vector<double> opens, firsts;
            for (int r = 0; r < std::min(runs, 11); ++r) {
                QElapsedTimer clock;
                clock.start();
                std::unique_ptr<RefStore> store = both[d]->open();
                opens.push_back(clock.nsecsElapsed() / 1e6);
                Recorder supplier(*store);
                clock.restart();
                wholeCalculation(supplier);
                firsts.push_back(clock.nsecsElapsed() / 1e6);
            }
            std::sort(opens.begin(), opens.end());
            std::sort(firsts.begin(), firsts.end());
            openMs[d] = opens[opens.size() / 2];
            firstMs[d] = firsts[firsts.size() / 2];
            both[d]->store = both[d]->open();
            for (const QString &t : kTables)
                both[d]->plain.insert(t, plainCopy(*both[d]->store, t));
        }
        const double checkMs =
            medianNs(std::min(runs, 11), 1, [&] { checkInSeparateProcess(accessPath, kTables); }) / 1e6;
        const double inProcessMs =
            medianNs(std::min(runs, 11), 1, [&] { AccessStore store(accessPath, kTables); }) / 1e6;
        row("open, all eleven tables read", openMs[0], -1, openMs[1], -1, "ms");
        row("  of which the check process", checkMs, -1, -1, -1, "ms");
        row("  reading in this process", inProcessMs, -1, -1, -1, "ms");

        // A lookup in each table, after the first.
        for (const QString &table : kTables) {
            double t[2], f[2];
            for (int d = 0; d < 2; ++d) {
                Recorder recorder(*both[d]->store);
                QString result;
                const QList<LookupKey> keys = lastRecordKeys(recorder, table, result);
                const auto once = [&] {
                    try {
                        lookup(recorder, table, keys, result);
                    } catch (const TochlitError &) {
                    }
                };
                once();
                recorder.recording = true;
                once();
                recorder.recording = false;
                Floor floor;
                floor.tables.push_back(&both[d]->plain[table]);
                floor.cells.push_back(&recorder.visits.back().cells);
                volatile double sink = 0;
                t[d] = medianNs(runs, 200, once) / 1e3;
                f[d] = medianNs(runs, 200, [&] { sink = sink + floor.run(); }) / 1e3;
            }
            row(qPrintable(QStringLiteral("lookup %1").arg(table)), t[0], f[0], t[1], f[1], "µs");
        }

        // The whole calculation.
        double calc[2], calcFloor[2];
        int supplied[2], lookups[2];
        for (int d = 0; d < 2; ++d) {
            Recorder recorder(*both[d]->store);
            recorder.recording = true;
            wholeCalculation(recorder);
            recorder.recording = false;
            supplied[d] = recorder.supplied;
            lookups[d] = int(recorder.visits.size());
            Floor floor;
            for (const auto &v : recorder.visits) {
                floor.tables.push_back(&both[d]->plain[v.table]);
                floor.cells.push_back(&v.cells);
            }
            volatile double sink = 0;
            calc[d] = medianNs(runs, 20, [&] { wholeCalculation(recorder); }) / 1e6;
            calcFloor[d] = medianNs(runs, 20, [&] { sink = sink + floor.run(); }) / 1e6;
        }
        row("four-size calculation, first", firstMs[0], -1, firstMs[1], -1, "ms");
        row("four-size calculation, later", calc[0], calcFloor[0], calc[1], calcFloor[1], "ms");
        std::printf("(one calculation: %d lookups on Access, %d on SQLite; figures the data lacks, supplied as the "
                    "user's own: %d and %d)\n",
                    lookups[0], lookups[1], supplied[0], supplied[1]);
    } catch (const TochlitError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
