// The shipped reference database: its tables and columns, unique keys, the agreement between
// tables whose values name another table's columns, figures traced back to data/standard/,
// spot checks against the transcription, and the kept coverage report.
#include "derive/Brackets.h"
#include "derive/Coverage.h"
#include "derive/Csv.h"
#include "derive/Derive.h"
#include "derive/Scales.h"
#include "derive/WriteSqlite.h"
#include "core/Errors.h"
#include "refdata/Lookup.h"
#include "refdata/OpenDatabase.h"
#include "refdata/SqliteStore.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace derive;

namespace {

const QString kStandardDir = QStringLiteral(TOCHLIT_SOURCE_DIR "/data/standard");

QString shippedPath()
{
    return QDir(QStringLiteral(TOCHLIT_BINARY_DIR "/bin")).filePath(QString::fromLatin1(kShippedDatabaseName));
}

struct Rows {
    QStringList columns;
    QList<QVariantMap> records;
};

} // namespace

class TstReferenceDb : public QObject {
    Q_OBJECT

    QSqlDatabase m_db;
    QMap<QString, Rows> m_tables;

    const Rows &rows(const QString &t) const { return m_tables.find(t).value(); }

    // The values a result column yields, and the tables' column names.
    QSet<QString> yielded(const QString &table, const QStringList &columns) const
    {
        QSet<QString> out;
        for (const QVariantMap &r : rows(table).records)
            for (const QString &c : columns)
                if (!r.value(c).isNull())
                    out << QString::number(r.value(c).toLongLong());
        return out;
    }

    std::optional<QVariant> find(const QString &table, const QVariantMap &keys, const QString &result) const
    {
        for (const QVariantMap &r : rows(table).records) {
            bool all = true;
            for (auto k = keys.begin(); k != keys.end(); ++k) {
                const QVariant v = r.value(k.key());
                if (v.isNull() || (k.value().typeId() == QMetaType::QString ? v.toString() != k.value().toString()
                                                                             : !qFuzzyCompare(v.toDouble(), k.value().toDouble())))
                    all = false;
            }
            if (all)
                return r.value(result);
        }
        return std::nullopt;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(shippedPath()), qPrintable(shippedPath()));
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("shipped"));
        m_db.setDatabaseName(shippedPath());
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(m_db.open());
        for (const QString &t : tableNames()) {
            QSqlQuery q(m_db);
            QVERIFY2(q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t)), qPrintable(t));
            Rows r;
            for (int i = 0; i < q.record().count(); ++i)
                r.columns << q.record().fieldName(i);
            while (q.next()) {
                QVariantMap m;
                for (int i = 0; i < r.columns.size(); ++i)
                    m.insert(r.columns[i], q.value(i));
                r.records << m;
            }
            m_tables.insert(t, r);
        }
    }

    void schema_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("leading"); // key columns in lookup order, then results
        const QStringList tips{"tochn_tip1", "tochn_tip2", "tochn_tip3", "tochn_tip4"};
        QTest::newRow("oneKRTO") << "oneKRTO" << QStringList{"max", "id"} + tips;
        QTest::newRow("twoSTPO") << "twoSTPO" << QStringList{"max", "id"} + tips;
        QTest::newRow("threeSKET") << "threeSKET" << QStringList{"max", "tip", "vid", "stepen_korob"};
        QTest::newRow("fourKTM") << "fourKTM" << QStringList{"max", "id"} + tips;
        QTest::newRow("fiveDRO") << "fiveDRO" << QStringList{"max"} + classCodeColumns();
        QTest::newRow("sixDFSKO") << "sixDFSKO" << QStringList{"max", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
        QTest::newRow("sevenDMO") << "sevenDMO" << QStringList{"max"} + classCodeColumns();
        QTest::newRow("eightRPNOO") << "eightRPNOO" << QStringList{"stepentochnpov", "ryadbolishie"};
        QTest::newRow("nineMLP") << "nineMLP" << QStringList{"ryad", "litpripusk"};
        QStringList ten{"max", "0,01", "0,02", "0,03", "0,04", "0,05", "0,06", "0,08", "0,1", "0,12", "0,16", "0,2",
                        "0,24", "0,32", "0,4", "0,48", "0,5", "0,64", "0,8", "1", "1,2", "1,28", "1,6", "2", "2,4",
                        "3,2", "4", "4,8", "5", "6,4", "8", "10", "12", "12,8", "16", "20", "24", "32", "40", "43",
                        "50", "64", "80", "100", "120", "128", "160"};
        QTest::newRow("tenODEO") << "tenODEO" << ten;
        QStringList eleven{"max", "vidokonobrab"};
        for (int i = 1; i <= 18; ++i)
            eleven << QString::number(i);
        QTest::newRow("elevenOP") << "elevenOP" << eleven;
    }
    void schema()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, leading);
        QCOMPARE(rows(table).columns.mid(0, leading.size()), leading);
        QVERIFY(rows(table).columns.contains("source_row"));
        QVERIFY(rows(table).columns.contains("unread"));
    }

    void keysUnique()
    {
        const QMap<QString, QStringList> keys{
            {"oneKRTO", {"max", "id"}}, {"twoSTPO", {"max", "id"}}, {"threeSKET", {"max", "tip", "vid"}},
            {"fourKTM", {"max", "id"}}, {"fiveDRO", {"max"}}, {"sixDFSKO", {"max"}}, {"sevenDMO", {"max"}},
            {"eightRPNOO", {"stepentochnpov"}}, {"nineMLP", {"ryad"}}, {"tenODEO", {"max"}},
            {"elevenOP", {"max", "vidokonobrab"}}};
        for (auto t = keys.begin(); t != keys.end(); ++t) {
            QSet<QString> seen;
            for (const QVariantMap &r : rows(t.key()).records) {
                QStringList k;
                for (const QString &c : t.value()) {
                    QVERIFY2(!r.value(c).isNull(), qPrintable(t.key() + " NULL key " + c));
                    k << r.value(c).toString();
                }
                QVERIFY2(!seen.contains(k.join('|')), qPrintable(t.key() + " " + k.join('|')));
                seen << k.join('|');
            }
        }
    }

    // A value one table yields that a later lookup uses as a column name is a column there.
    void yieldedValuesNameColumns()
    {
        const QStringList tips{"tochn_tip1", "tochn_tip2", "tochn_tip3", "tochn_tip4"};
        for (const QString &c : yielded("oneKRTO", tips))
            QVERIFY2(rows("fiveDRO").columns.contains(c), qPrintable("class " + c));
        for (const QString &c : yielded("fourKTM", tips))
            QVERIFY2(rows("sevenDMO").columns.contains(c), qPrintable("mass class " + c));
        for (const QString &c : yielded("threeSKET", {"stepen_korob"}))
            QVERIFY2(rows("sixDFSKO").columns.contains(c), qPrintable("warpage degree " + c));
        for (const QString &c : yielded("eightRPNOO", {"ryadbolishie"}))
            QVERIFY2(rows("elevenOP").columns.contains(c), qPrintable("allowance row " + c));
        // Every form tolerance in sixDFSKO falls in a bracket that names a tenODEO column.
        for (const QVariantMap &r : rows("sixDFSKO").records)
            for (int d = 1; d <= 11; ++d)
                if (!r.value(QString::number(d)).isNull()) {
                    const auto b = formToleranceBounds().keyOf(r.value(QString::number(d)).toDouble());
                    QVERIFY(b && rows("tenODEO").columns.contains(commaText(*b)));
                }
        QVERIFY(!yielded("oneKRTO", tips).isEmpty());
        QVERIFY(!yielded("threeSKET", {"stepen_korob"}).isEmpty());
    }

    // Where both tables have figures, a figure of one leads to a row of the next.
    void chainsMeetWhereBothHaveFigures()
    {
        auto keysOf = [&](const QString &t, const QString &k) {
            QSet<double> out;
            for (const QVariantMap &r : rows(t).records)
                out << r.value(k).toDouble();
            return out;
        };
        const QSet<double> tenKeys = keysOf("tenODEO", "max");
        if (!tenKeys.isEmpty())
            for (const QVariantMap &r : rows("fiveDRO").records)
                for (const QString &c : classCodeColumns())
                    if (!r.value(c).isNull()) {
                        const auto k = sizeToleranceBounds().keyOf(r.value(c).toDouble());
                        QVERIFY2(k && tenKeys.contains(*k), qPrintable("size tolerance " + r.value(c).toString()));
                    }
        const QSet<double> nineKeys = keysOf("nineMLP", "ryad");
        if (!nineKeys.isEmpty())
            for (const QString &r : yielded("eightRPNOO", {"ryadbolishie"}))
                QVERIFY2(nineKeys.contains(r.toDouble()), qPrintable("row " + r));
        const QSet<double> eightKeys = keysOf("eightRPNOO", "stepentochnpov");
        if (!eightKeys.isEmpty())
            for (const QString &d : yielded("twoSTPO", {"tochn_tip1", "tochn_tip2", "tochn_tip3", "tochn_tip4"}))
                QVERIFY2(eightKeys.contains(d.toDouble()), qPrintable("surface degree " + d));
    }

    // The program's smallest nominal size per class is where the class's size tolerances begin.
    void classMinimumSizesMeetSizeTolerances_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("smallest");
        const QList<QPair<const char *, int>> table{{"1", 1}, {"2", 1}, {"33", 1}, {"3", 1}, {"4", 1}, {"55", 1},
                                                    {"5", 1}, {"6", 1}, {"77", 1}, {"7", 1}, {"8", 1}, {"99", 1},
                                                    {"9", 1}, {"10", 1}, {"111", 1}, {"11", 1}, {"12", 6},
                                                    {"133", 10}, {"13", 10}, {"14", 16}, {"15", 25}, {"16", 25}};
        for (const auto &e : table)
            QTest::newRow(e.first) << QString::fromLatin1(e.first) << e.second;
    }
    void classMinimumSizesMeetSizeTolerances()
    {
        QFETCH(QString, code);
        QFETCH(int, smallest);
        double first = -1;
        for (const QVariantMap &r : rows("fiveDRO").records)
            if (!r.value(code).isNull() && (first < 0 || r.value("max").toDouble() < first))
                first = r.value("max").toDouble();
        QCOMPARE(first, *nominalSizeBounds().keyOf(smallest));
    }

    void spotChecks_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("keys");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("expected"); // invalid: NULL
        const QString mk = QStringLiteral("Многократные формы"), rz = QStringLiteral("Разовые формы");
        const QString nt = QStringLiteral("Нетермообрабатываемые отливки"), tt = QStringLiteral("Термообработанные отливки после правки");
        QTest::newRow("t01 До 4, class 1") << "fiveDRO" << QVariantMap{{"max", 4}} << "1" << QVariant(0.06);
        QTest::newRow("t01 Св. 100 до 160, class 16") << "fiveDRO" << QVariantMap{{"max", 160}} << "16" << QVariant(20.0);
        QTest::newRow("t01 Св. 6300 до 10000, class 9") << "fiveDRO" << QVariantMap{{"max", 10000}} << "9" << QVariant(8.0);
        QTest::newRow("t01 Св. 6300 до 10000, class 9т is a dash") << "fiveDRO" << QVariantMap{{"max", 10000}} << "99" << QVariant();
        QTest::newRow("t01 До 4, class 12 is a dash") << "fiveDRO" << QVariantMap{{"max", 4}} << "12" << QVariant();
        QTest::newRow("t01 Св. 2500 до 4000, class 7") << "fiveDRO" << QVariantMap{{"max", 4000}} << "7" << QVariant(3.2);
        QTest::newRow("t04 up to 0,1, class 1") << "sevenDMO" << QVariantMap{{"max", 0.1}} << "1" << QVariant(1.6);
        QTest::newRow("t04 above 100000, class 16") << "sevenDMO" << QVariantMap{{"max", 100000000.0}} << "16" << QVariant(10.0);
        QTest::newRow("t04 Св. 1 до 4, class 12") << "sevenDMO" << QVariantMap{{"max", 4.0}} << "12" << QVariant(32.0);
        QTest::newRow("t09 row 1 До 100, 3т-6") << "oneKRTO" << QVariantMap{{"max", 100}, {"id", 1}} << "tochn_tip1" << QVariant(55);
        QTest::newRow("t09 row 2 Св. 250 до 630, 7т-11т") << "oneKRTO" << QVariantMap{{"max", 630}, {"id", 2}} << "tochn_tip4" << QVariant(99);
        QTest::newRow("t09 row 4 Св. 100 до 250, 6-10") << "oneKRTO" << QVariantMap{{"max", 250}, {"id", 4}} << "tochn_tip2" << QVariant(8);
        QTest::newRow("t10 Св. 0,200, 1-4") << "threeSKET" << QVariantMap{{"max", 100000000.0}, {"tip", mk}, {"vid", nt}} << "stepen_korob" << QVariant(3);
        QTest::newRow("t10 До 0,025, 8-11") << "threeSKET" << QVariantMap{{"max", 0.025}, {"tip", rz}, {"vid", tt}} << "stepen_korob" << QVariant(10);
        QTest::newRow("t06 Св. 0,90 до 1,00 Черновая row 1") << "elevenOP" << QVariantMap{{"max", 1.0}, {"vidokonobrab", "Черновая"}} << "1" << QVariant(0.8);
        QTest::newRow("t06 Св. 32,00 до 36,00 Тонкая row 18") << "elevenOP" << QVariantMap{{"max", 36.0}, {"vidokonobrab", "Тонкая"}} << "18" << QVariant(42.5);
        QTest::newRow("t06 Св. 1,10 до 1,20 Тонкая row 10 unread") << "elevenOP" << QVariantMap{{"max", 1.2}, {"vidokonobrab", "Тонкая"}} << "10" << QVariant();
        QTest::newRow("t06 Св. 24,00 до 28,00 Чистовая row 8 dash") << "elevenOP" << QVariantMap{{"max", 28.0}, {"vidokonobrab", "Чистовая"}} << "8" << QVariant();
    }
    void spotChecks()
    {
        QFETCH(QString, table);
        QFETCH(QVariantMap, keys);
        QFETCH(QString, column);
        QFETCH(QVariant, expected);
        const auto v = find(table, keys, column);
        QVERIFY2(v.has_value(), "no record");
        if (!expected.isValid())
            QVERIFY(v->isNull());
        else
            QCOMPARE(v->toDouble(), expected.toDouble());
    }

    // Inputs for which the standard has no row, or whose row is not read yet, find no record.
    void absentFiguresStayAbsent()
    {
        QVERIFY(!find("oneKRTO", {{"max", 1600}, {"id", 4}}, "tochn_tip1")); // row not read
        QVERIFY(!find("oneKRTO", {{"max", 1000000}, {"id", 1}}, "tochn_tip1"));
        QVERIFY(!find("fiveDRO", {{"max", 100000000}}, "16")); // no row above 10000 mm
        QVERIFY(!find("elevenOP", {{"max", 40.0}, {"vidokonobrab", "Черновая"}}, "18")); // row not read
        QCOMPARE(find("elevenOP", {{"max", 1.2}, {"vidokonobrab", "Тонкая"}}, "unread")->toString(),
                 QStringLiteral("10 11 12 13 14 15 16 17 18"));
        for (const QString &t : {"twoSTPO", "fourKTM", "sixDFSKO", "eightRPNOO", "nineMLP", "tenODEO"})
            QVERIFY2(rows(t).records.isEmpty(), qPrintable(t));
    }

    // Every figure goes back to its row of data/standard/, and its sources have addresses.
    void figuresTraceToStandard()
    {
        const QMap<QString, QString> sources = readSources(kStandardDir);
        QMap<QString, CsvFile> files;
        int traced = 0;
        const QStringList keyColumns{"max", "id", "tip", "vid", "vidokonobrab", "stepentochnpov", "ryad"};
        for (const QString &t : tableNames()) {
            for (const QVariantMap &r : rows(t).records) {
                const QString where = r.value("source_row").toString();
                const QString file = where.section(':', 0, 0);
                const int line = where.section(':', 1).toInt();
                if (!files.contains(file))
                    files.insert(file, readCsv(QDir(kStandardDir).filePath(file)));
                const CsvFile &csv = files[file];
                const CsvRecord *rec = nullptr;
                for (const CsvRecord &c : csv.records)
                    if (c.line == line)
                        rec = &c;
                QVERIFY2(rec, qPrintable(t + " " + where));
                const QString codes = r.value("sources").toString();
                QVERIFY2(!codes.isEmpty(), qPrintable(where));
                for (const QString &code : codes.split('+'))
                    QVERIFY2(!sources.value(code).isEmpty(), qPrintable(where + " " + code));
                QVERIFY(rec->cells.contains(codes));
                // Each figure of the record is a cell of that row: itself, or its printed range.
                for (const QString &col : rows(t).columns) {
                    const QVariant v = r.value(col);
                    if (v.isNull() || col == "source_row" || col == "sources" || col == "unread" || col.endsWith("_printed"))
                        continue;
                    bool found = rec->cells.contains(v.toString()) || rows(t).columns.contains(col + "_printed");
                    for (const QString &cell : rec->cells)
                        if (const auto n = readNumber(cell); n && qFuzzyCompare(*n, v.toDouble()))
                            found = true;
                    if (keyColumns.contains(col))
                        found = true; // keys come from the interval, process and heading cells
                    QVERIFY2(found, qPrintable(QStringLiteral("%1 %2 %3 = %4").arg(t, where, col, v.toString())));
                    ++traced;
                }
                for (const QString &col : rows(t).columns)
                    if (col.endsWith("_printed") && !r.value(col).isNull())
                        QVERIFY2(rec->cells.contains(r.value(col).toString()), qPrintable(where + " " + col));
            }
        }
        QVERIFY(traced > 500);
    }

    // The shipped file is what the derivation gives now, and the kept report describes it.
    void coverageKeptWithData()
    {
        QFile kept(QStringLiteral(TOCHLIT_SOURCE_DIR "/data/COVERAGE.txt"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        const QString keptText = QString::fromUtf8(kept.readAll());
        QTemporaryDir dir;
        const QString fresh = dir.filePath("fresh.sqlite");
        writeDatabase(deriveAll(kStandardDir), fresh);
        const QString freshReport = coverageReport(fresh);
        QCOMPARE(freshReport, keptText);
        QCOMPARE(coverageReport(shippedPath()), keptText);
    }

    // The program's own lookups, with keys written as the worksheet holds them, read the
    // shipped file as intended: whole-number keys, text keys against numeric columns, text
    // keys of mould and machining, result columns named by class and degree texts.
    void programLookups_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<LookupKey>>("keys");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected"); // "none": no record; "error": NULL figure
        using K = LookupKey;
        QTest::newRow("class, size 100") << "oneKRTO" << QList<K>{K::ofWhole("max", 100), K::ofWholeText("id", "1")}
                                         << "tochn_tip1" << "55";
        QTest::newRow("class, row 4 not read above 630") << "oneKRTO"
                                         << QList<K>{K::ofWhole("max", 1600), K::ofWholeText("id", "4")} << "tochn_tip1" << "none";
        QTest::newRow("warpage, ratio 0,025") << "threeSKET"
                                              << QList<K>{K::ofText("max", "0,025"), K::ofText("tip", "Разовые формы"),
                                                          K::ofText("vid", "Термообработанные отливки после правки")}
                                              << "stepen_korob" << "10";
        QTest::newRow("warpage, ratio above 0,2") << "threeSKET"
                                                  << QList<K>{K::ofText("max", "100000000"), K::ofText("tip", "Многократные формы"),
                                                              K::ofText("vid", "Нетермообрабатываемые отливки")}
                                                  << "stepen_korob" << "3";
        QTest::newRow("size tolerance, class 5т") << "fiveDRO" << QList<K>{K::ofWholeText("max", "4")} << "55" << "0,2";
        QTest::newRow("size tolerance, dash") << "fiveDRO" << QList<K>{K::ofWholeText("max", "4")} << "12" << "error";
        QTest::newRow("mass tolerance 0,1") << "sevenDMO" << QList<K>{K::ofText("max", "0,1")} << "1" << "1,6";
        QTest::newRow("mass tolerance 1,0") << "sevenDMO" << QList<K>{K::ofText("max", "1,0")} << "1" << "1";
        QTest::newRow("mass tolerance 100000000,0") << "sevenDMO" << QList<K>{K::ofText("max", "100000000,0")} << "16" << "10";
        QTest::newRow("allowance 1,1 Получистовая") << "elevenOP"
                                                    << QList<K>{K::ofText("max", "1,1"), K::ofText("vidokonobrab", "Получистовая")}
                                                    << "1" << "1,1";
        QTest::newRow("allowance not read") << "elevenOP"
                                            << QList<K>{K::ofText("max", "1,2"), K::ofText("vidokonobrab", "Тонкая")} << "10" << "error";
        QTest::newRow("total tolerance, no figures yet") << "tenODEO" << QList<K>{K::ofText("max", "0,12")} << "0,16" << "none";
    }
    void programLookups()
    {
        QFETCH(QString, table);
        QFETCH(QList<LookupKey>, keys);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        SqliteStore store(shippedPath());
        if (expected == "error") {
            QVERIFY_THROWS_EXCEPTION(DatabaseError, lookup(store, table, keys, column));
            return;
        }
        const std::optional<QString> got = lookup(store, table, keys, column);
        if (expected == "none")
            QVERIFY(!got);
        else
            QCOMPARE(got.value_or("(none)"), expected);
    }

    void cleanupTestCase()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("shipped"));
    }
};

QTEST_GUILESS_MAIN(TstReferenceDb)
#include "tst_referencedb.moc"
