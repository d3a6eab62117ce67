// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped reference database: its tables and columns, unique keys, a record for every key
// the program looks up, the agreement between tables whose values name another table's columns,
// figures traced back to data/standard/ (unread ones named as such), spot checks against the
// transcription, and the kept coverage report.
#include "core/Csv.h"
#include "core/Errors.h"
#include "core/Text.h"
#include "derive/Cells.h"
#include "derive/Coverage.h"
#include "derive/Derive.h"
#include "derive/WriteSqlite.h"
#include "refdata/Lookup.h"
#include "refdata/OpenDatabase.h"
#include "refdata/SqliteStore.h"
#include "standard/Bounds.h"
#include "standard/Classes.h"
#include "standard/Tables.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace derive;
using namespace standard;

namespace {

// Directory of the standard's CSV transcription. The trace tests read its files, and
// coverageKeptWithData derives a fresh database from it. The path is fixed when the test is
// compiled.
const QString kStandardDir = QStringLiteral(TOCHLIT_SOURCE_DIR "/data/standard");

// Every test reads this one built database, found under the build tree's bin directory by
// kShippedDatabaseName. initTestCase fails at once if the file has not been built.
QString shippedPath()
{
    return QDir(QStringLiteral(TOCHLIT_BINARY_DIR "/bin")).filePath(QString::fromLatin1(kShippedDatabaseName));
}

// One reference table held in memory. Column names keep the database's order, and each record maps
// column name to value. A NULL cell stays a null QVariant, so tests can tell a dash or unread
// figure from zero.
struct Rows {
    QStringList columns;
    QList<QVariantMap> records;
};

} // namespace

// initTestCase loads each table named by tableNames() once into m_tables, and most slots then
// check those in-memory rows. programLookups and coverageKeptWithData instead open the shipped
// file through the program's own code. cleanupTestCase drops the connection.
class TstReferenceDb : public QObject {
    Q_OBJECT

    QSqlDatabase m_db;
    // Keyed by table name. Filled only in initTestCase, so slots that run after it see every
    // table.
    QMap<QString, Rows> m_tables;

    // The lookup is not checked. Callers pass only names that initTestCase loaded from
    // tableNames().
    const Rows &rows(const QString &t) const { return m_tables.find(t).value(); }

    // The values a result column yields, and the tables' column names.
    QSet<QString> yielded(const QString &table, const QStringList &columns) const
    {
        // Each non-NULL value goes through toLongLong and then to text, so a stored 55 or 55.0
        // becomes "55". That is the form class-code and row column names take. NULL cells, such as
        // dashes, contribute nothing.
        QSet<QString> out;
        for (const QVariantMap &r : rows(table).records)
            for (const QString &c : columns)
                if (!r.value(c).isNull())
                    out << QString::number(r.value(c).toLongLong());
        return out;
    }

    // Returns the result value of the first record whose key columns all match. String keys
    // compare as text; any other key compares as a double with qFuzzyCompare, so a key of 4
    // matches a stored 4.0. An empty optional means no record matched. A present but null QVariant
    // means the record exists and its figure is NULL.
    std::optional<QVariant> find(const QString &table, const QVariantMap &keys, const QString &result) const
    {
        for (const QVariantMap &r : rows(table).records) {
            bool all = true;
            for (auto k = keys.begin(); k != keys.end(); ++k) {
                const QVariant v = r.value(k.key());
                // A NULL key cell never matches, whatever the wanted value.
                if (v.isNull()
                    || (k.value().typeId() == QMetaType::QString ? v.toString() != k.value().toString()
                                                                 : !qFuzzyCompare(v.toDouble(), k.value().toDouble())))
                    all = false;
            }
            // Only the first match in rowid order is returned. keysUnique is what makes it the
            // only one.
            if (all)
                return r.value(result);
        }
        return std::nullopt;
    }

    // The column of a standard's file that holds a result column of a record.
    static int cellColumn(const QString &table, const QStringList &header, const QVariantMap &record,
                          const QString &column)
    {
        // Maps a database result column back to its index in the standard file's header, following
        // each table's own header convention. It returns -1 when no header fits, and the caller
        // then treats the cell as "?".
        for (int i = 0; i < header.size(); ++i) {
            const QString h = header[i].trimmed();
            // Columns tochn_tip1..4 sit right after the "to_incl" header. The digits after the
            // nine-character prefix give the offset, so tochn_tip1 maps to the index of "to_incl"
            // plus 1.
            if (column.startsWith("tochn_tip")) {
                if (h.startsWith("to_incl"))
                    return i + column.mid(9).toInt();
            } else if (table == "fiveDRO" || table == "sevenDMO") {
                // Headers here are class names. A header matches when classCode of that name,
                // written as a number, equals the column's code text.
                if (classOrder().contains(h) && QString::number(classCode(h)) == column)
                    return i;
            } else if (table == "threeSKET") {
                // One header per mould type and treatment pair, written "tip / vid". The record's
                // own pair picks its stepen_korob cell, so the column name itself plays no part.
                if (h == record.value("tip").toString() + " / " + record.value("vid").toString())
                    return i;
            } else if (table == "elevenOP") {
                // The header text carries the row number, so column "18" matches "Ряд припуска
                // 18".
                if (h == "Ряд припуска " + column)
                    return i;
            } else if (table == "tenODEO") {
                // Headers after the first three are numbers. Each is formatted with formatGeneral
                // and compared with the column name, for example a header reading 0.16 against
                // column "0,16".
                if (const auto n = readNumber(h); n && i > 2 && text::formatGeneral(*n) == column)
                    return i;
            } else if (table == "eightRPNOO") {
                // Every result of this table is traced to the single printed-rows column.
                if (h == "rows_as_printed")
                    return i;
            } else if (table == "nineMLP") {
                // Column 1 is returned without looking at the header.
                return 1;
            } else if (h == column && i > 2) {
                return i;
            }
        }
        return -1;
    }

private slots:
    // Opens the shipped file under its own connection name, "shipped", so cleanupTestCase can
    // remove it by name. Then it copies every table into m_tables, failing at the first query that
    // does not run.
    void initTestCase()
    {
        QVERIFY2(QFile::exists(shippedPath()), qPrintable(shippedPath()));
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("shipped"));
        m_db.setDatabaseName(shippedPath());
        // Read-only, so no test can alter the file that ships.
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(m_db.open());
        for (const QString &t : tableNames()) {
            QSqlQuery q(m_db);
            // The table name is quoted as an identifier. Ordering by rowid keeps records in
            // written order, which makes find's first match and failure messages stable.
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

    // Each row gives a table and the columns it must begin with: key columns in the order lookups
    // use them, then the result columns.
    void schema_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("leading"); // key columns in lookup order, then results
        const QStringList tips{"tochn_tip1", "tochn_tip2", "tochn_tip3", "tochn_tip4"};
        QTest::newRow("oneKRTO") << "oneKRTO" << QStringList{"max", "id"} + tips;
        QTest::newRow("twoSTPO") << "twoSTPO" << QStringList{"max", "id"} + tips;
        QTest::newRow("threeSKET") << "threeSKET" << QStringList{"max", "tip", "vid", "stepen_korob"};
        QTest::newRow("fourKTM") << "fourKTM" << QStringList{"max", "id"} + tips;
        // Result columns of this table are the class codes, in classCodeColumns() order.
        QTest::newRow("fiveDRO") << "fiveDRO" << QStringList{"max"} + classCodeColumns();
        QTest::newRow("sixDFSKO") << "sixDFSKO"
                                  << QStringList{"max", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
        QTest::newRow("sevenDMO") << "sevenDMO" << QStringList{"max"} + classCodeColumns();
        QTest::newRow("eightRPNOO") << "eightRPNOO" << QStringList{"stepentochnpov", "ryadbolishie"};
        QTest::newRow("nineMLP") << "nineMLP" << QStringList{"ryad", "litpripusk"};
        // Result columns are tolerance figures written with a decimal comma, the same text
        // cellColumn rebuilds with formatGeneral.
        QStringList ten{"max",  "0,01", "0,02", "0,03", "0,04", "0,05", "0,06", "0,08", "0,1", "0,12", "0,16", "0,2",
                        "0,24", "0,32", "0,4",  "0,48", "0,5",  "0,64", "0,8",  "1",    "1,2", "1,28", "1,6",  "2",
                        "2,4",  "3,2",  "4",    "4,8",  "5",    "6,4",  "8",    "10",   "12",  "12,8", "16",   "20",
                        "24",   "32",   "40",   "43",   "50",   "64",   "80",   "100",  "120", "128",  "160"};
        QTest::newRow("tenODEO") << "tenODEO" << ten;
        QStringList eleven{"max", "vidokonobrab"};
        // Row columns "1" to "18" follow the two keys.
        for (int i = 1; i <= 18; ++i)
            eleven << QString::number(i);
        QTest::newRow("elevenOP") << "elevenOP" << eleven;
    }
    void schema()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, leading);
        // Only the leading prefix is compared. Bookkeeping columns such as source_row, unread,
        // sources and any _printed columns may follow in any order.
        QCOMPARE(rows(table).columns.mid(0, leading.size()), leading);
        QVERIFY(rows(table).columns.contains("source_row"));
        QVERIFY(rows(table).columns.contains("unread"));
    }

    // For each table, the key values of a record are joined with '|' and must not repeat. A NULL
    // key fails at once, because find could never match it.
    void keysUnique()
    {
        const QMap<QString, QStringList> keys{{"oneKRTO", {"max", "id"}},
                                              {"twoSTPO", {"max", "id"}},
                                              {"threeSKET", {"max", "tip", "vid"}},
                                              {"fourKTM", {"max", "id"}},
                                              {"fiveDRO", {"max"}},
                                              {"sixDFSKO", {"max"}},
                                              {"sevenDMO", {"max"}},
                                              {"eightRPNOO", {"stepentochnpov"}},
                                              {"nineMLP", {"ryad"}},
                                              {"tenODEO", {"max"}},
                                              {"elevenOP", {"max", "vidokonobrab"}}};
        // Each table keeps its own seen set, so equal keys in different tables do not clash.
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
        // Class codes that oneKRTO yields are looked up as fiveDRO column names. For example, a
        // yielded "55" needs a fiveDRO column "55".
        for (const QString &c : yielded("oneKRTO", tips))
            QVERIFY2(rows("fiveDRO").columns.contains(c), qPrintable("class " + c));
        for (const QString &c : yielded("fourKTM", tips))
            QVERIFY2(rows("sevenDMO").columns.contains(c), qPrintable("mass class " + c));
        for (const QString &c : yielded("threeSKET", {"stepen_korob"}))
            QVERIFY2(rows("sixDFSKO").columns.contains(c), qPrintable("warpage degree " + c));
        // Allowance rows named by eightRPNOO must be elevenOP row columns "1".."18". The loop is
        // empty while eightRPNOO holds no records.
        for (const QString &c : yielded("eightRPNOO", {"ryadbolishie"}))
            QVERIFY2(rows("elevenOP").columns.contains(c), qPrintable("allowance row " + c));
        // Every form tolerance in sixDFSKO falls in a bracket that names a tenODEO column.
        for (const QVariantMap &r : rows("sixDFSKO").records)
            for (int d = 1; d <= 11; ++d)
                if (!r.value(QString::number(d)).isNull()) {
                    // The form tolerance is placed in its formToleranceBounds bracket. That
                    // bracket's key, formatted like tenODEO headers, must be one of tenODEO's
                    // column names.
                    const auto b = formToleranceBounds().keyOf(r.value(QString::number(d)).toDouble());
                    QVERIFY(b && rows("tenODEO").columns.contains(text::formatGeneral(*b)));
                }
        // These two guard against the loops above passing only because the source tables are
        // empty.
        QVERIFY(!yielded("oneKRTO", tips).isEmpty());
        QVERIFY(!yielded("threeSKET", {"stepen_korob"}).isEmpty());
    }

    // Where both tables have figures, a figure of one leads to a row of the next.
    void chainsMeetWhereBothHaveFigures()
    {
        // A column's values as doubles. A NULL value becomes 0.0 here.
        auto keysOf = [&](const QString &t, const QString &k) {
            QSet<double> out;
            for (const QVariantMap &r : rows(t).records)
                out << r.value(k).toDouble();
            return out;
        };
        const QSet<double> tenKeys = keysOf("tenODEO", "max");
        // Each chain is checked only when the receiving table has records. eightRPNOO and nineMLP
        // are still empty, so their chains are skipped for now.
        if (!tenKeys.isEmpty())
            for (const QVariantMap &r : rows("fiveDRO").records)
                for (const QString &c : classCodeColumns())
                    if (!r.value(c).isNull()) {
                        // A size tolerance from fiveDRO is put into its sizeToleranceBounds
                        // bracket. The bracket key must be a max of some tenODEO record.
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
        // Each row pairs a class code with the smallest nominal size the program allows for it.
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("smallest");
        const QList<QPair<const char *, int>> table{
            {"1", 1},  {"2", 1},    {"33", 1},  {"3", 1},   {"4", 1},   {"55", 1}, {"5", 1},   {"6", 1},
            {"77", 1}, {"7", 1},    {"8", 1},   {"99", 1},  {"9", 1},   {"10", 1}, {"111", 1}, {"11", 1},
            {"12", 6}, {"133", 10}, {"13", 10}, {"14", 16}, {"15", 25}, {"16", 25}};
        // The code doubles as the row name, so a failure names its class.
        for (const auto &e : table)
            QTest::newRow(e.first) << QString::fromLatin1(e.first) << e.second;
    }
    void classMinimumSizesMeetSizeTolerances()
    {
        QFETCH(QString, code);
        QFETCH(int, smallest);
        // Finds the smallest max among fiveDRO records where this class has a figure. If the class
        // has none, first stays -1 and the comparison fails.
        double first = -1;
        for (const QVariantMap &r : rows("fiveDRO").records)
            if (!r.value(code).isNull() && (first < 0 || r.value("max").toDouble() < first))
                first = r.value("max").toDouble();
        // The program's smallest size is mapped to its nominal-size bracket key. For code "14"
        // with 16, the first non-dash fiveDRO row must be the bracket holding 16.
        QCOMPARE(first, *nominalSizeBounds().keyOf(smallest));
    }

    void spotChecks_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("keys");
        QTest::addColumn<QString>("column");
        // An invalid QVariant stands for an expected NULL cell.
        QTest::addColumn<QVariant>("expected"); // invalid: NULL
        const QString mk = QStringLiteral("Многократные формы"), rz = QStringLiteral("Разовые формы");
        const QString nt = QStringLiteral("Нетермообрабатываемые отливки"),
                      tt = QStringLiteral("Термообработанные отливки после правки");
        // Row names give the standard's table and printed interval. The max key is that interval's
        // upper bound, so "До 4" is found with max 4.
        QTest::newRow("t01 До 4, class 1") << "fiveDRO" << QVariantMap{{"max", 4}} << "1" << QVariant(0.06);
        QTest::newRow("t01 Св. 100 до 160, class 16")
            << "fiveDRO" << QVariantMap{{"max", 160}} << "16" << QVariant(20.0);
        QTest::newRow("t01 Св. 6300 до 10000, class 9")
            << "fiveDRO" << QVariantMap{{"max", 10000}} << "9" << QVariant(8.0);
        QTest::newRow("t01 Св. 6300 до 10000, class 9т is a dash")
            << "fiveDRO" << QVariantMap{{"max", 10000}} << "99" << QVariant();
        QTest::newRow("t01 До 4, class 12 is a dash") << "fiveDRO" << QVariantMap{{"max", 4}} << "12" << QVariant();
        QTest::newRow("t01 Св. 2500 до 4000, class 7")
            << "fiveDRO" << QVariantMap{{"max", 4000}} << "7" << QVariant(3.2);
        QTest::newRow("t04 up to 0,1, class 1") << "sevenDMO" << QVariantMap{{"max", 0.1}} << "1" << QVariant(1.6);
        QTest::newRow("t04 above 100000, class 16")
            << "sevenDMO" << QVariantMap{{"max", 100000000.0}} << "16" << QVariant(10.0);
        QTest::newRow("t04 Св. 1 до 4, class 12") << "sevenDMO" << QVariantMap{{"max", 4.0}} << "12" << QVariant(32.0);
        QTest::newRow("t09 row 1 До 100, 3т-6")
            << "oneKRTO" << QVariantMap{{"max", 100}, {"id", 1}} << "tochn_tip1" << QVariant(55);
        QTest::newRow("t09 row 2 Св. 250 до 630, 7т-11т")
            << "oneKRTO" << QVariantMap{{"max", 630}, {"id", 2}} << "tochn_tip4" << QVariant(99);
        QTest::newRow("t09 row 4 Св. 100 до 250, 6-10")
            << "oneKRTO" << QVariantMap{{"max", 250}, {"id", 4}} << "tochn_tip2" << QVariant(8);
        QTest::newRow("t10 Св. 0,200, 1-4")
            << "threeSKET" << QVariantMap{{"max", 100000000.0}, {"tip", mk}, {"vid", nt}} << "stepen_korob"
            << QVariant(3);
        QTest::newRow("t10 До 0,025, 8-11")
            << "threeSKET" << QVariantMap{{"max", 0.025}, {"tip", rz}, {"vid", tt}} << "stepen_korob" << QVariant(10);
        QTest::newRow("t06 Св. 0,90 до 1,00 Черновая row 1")
            << "elevenOP" << QVariantMap{{"max", 1.0}, {"vidokonobrab", "Черновая"}} << "1" << QVariant(0.8);
        QTest::newRow("t06 Св. 32,00 до 36,00 Тонкая row 18")
            << "elevenOP" << QVariantMap{{"max", 36.0}, {"vidokonobrab", "Тонкая"}} << "18" << QVariant(42.5);
        QTest::newRow("t06 Св. 1,10 до 1,20 Тонкая row 10 unread")
            << "elevenOP" << QVariantMap{{"max", 1.2}, {"vidokonobrab", "Тонкая"}} << "10" << QVariant();
        QTest::newRow("t06 Св. 24,00 до 28,00 Чистовая row 8 dash")
            << "elevenOP" << QVariantMap{{"max", 28.0}, {"vidokonobrab", "Чистовая"}} << "8" << QVariant();
    }
    // The record must exist even when NULL is expected. Figures compare as doubles, so an int 55
    // matches a stored 55.0.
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

    // Every key the program can look a table up by has its record. The key lists are the
    // program's: its brackets, process numbers, mould types, treatments and kinds of machining;
    // sizes stop at the standard's last row (10000 mm).
    void everyProgramKeyHasItsRecord_data()
    {
        // Each table lists its key columns and one domain of values per column, in the same order.
        // The test then walks every combination of them.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QList<QVariantList>>("domains");
        // nums turns a list of doubles into variants. whole gives the integers a to b, both
        // included.
        auto nums = [](const QList<double> &v) {
            QVariantList out;
            for (double d : v)
                out << d;
            return out;
        };
        auto whole = [](int a, int b) {
            QVariantList out;
            for (int i = a; i <= b; ++i)
                out << i;
            return out;
        };
        // Overall-size bracket keys stop at 10000. Keys above it are left to
        // keysBeyondTheStandardHaveNoRecord.
        const QVariantList sizes = nums(overallSizeBounds().keysUpTo(10000));
        const QVariantList kinds{"Черновая", "Получистовая", "Чистовая", "Тонкая"};
        QTest::newRow("oneKRTO") << "oneKRTO" << QStringList{"max", "id"} << QList<QVariantList>{sizes, whole(1, 9)};
        QTest::newRow("twoSTPO") << "twoSTPO" << QStringList{"max", "id"} << QList<QVariantList>{sizes, whole(1, 8)};
        QTest::newRow("threeSKET") << "threeSKET" << QStringList{"max", "tip", "vid"}
                                   << QList<QVariantList>{
                                          nums(ratioBounds().keys()),
                                          {"Многократные формы", "Разовые формы"},
                                          {"Нетермообрабатываемые отливки", "Термообработанные отливки после правки"}};
        QTest::newRow("fourKTM") << "fourKTM" << QStringList{"max", "id"}
                                 << QList<QVariantList>{nums(massClassBounds().keys()), whole(1, 9)};
        QTest::newRow("fiveDRO") << "fiveDRO" << QStringList{"max"}
                                 << QList<QVariantList>{nums(nominalSizeBounds().keysUpTo(10000))};
        QTest::newRow("sixDFSKO") << "sixDFSKO" << QStringList{"max"}
                                  << QList<QVariantList>{nums(formSizeBounds().keysUpTo(10000))};
        QTest::newRow("sevenDMO") << "sevenDMO" << QStringList{"max"}
                                  << QList<QVariantList>{nums(massToleranceBounds().keys())};
        QTest::newRow("tenODEO") << "tenODEO" << QStringList{"max"}
                                 << QList<QVariantList>{nums(sizeToleranceBounds().keys())};
        QTest::newRow("elevenOP") << "elevenOP" << QStringList{"max", "vidokonobrab"}
                                  << QList<QVariantList>{nums(totalToleranceBounds().keys()), kinds};
    }
    void everyProgramKeyHasItsRecord()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QList<QVariantList>, domains);
        // index works like an odometer over the domains, and the last one turns fastest. With 3
        // sizes and ids 1..9 it visits (s0,1)…(s0,9), (s1,1)… and so on, 27 keys in all.
        QList<int> index(domains.size(), 0);
        int count = 0;
        while (true) {
            QVariantMap keys;
            for (int d = 0; d < domains.size(); ++d)
                keys.insert(columns[d], domains[d][index[d]]);
            QStringList shown;
            for (auto k = keys.begin(); k != keys.end(); ++k)
                shown << k.key() + " " + k.value().toString();
            // "unread" is asked for only because every record has it. The check is that a record
            // exists, whether its figures are NULL or not.
            QVERIFY2(find(table, keys, "unread").has_value(), qPrintable(table + ": " + shown.join(", ")));
            ++count;
            int d = int(domains.size()) - 1;
            // The rightmost index that reaches its domain's size resets to 0 and carries left.
            // When d falls below 0, every combination has been visited.
            while (d >= 0 && ++index[d] == domains[d].size())
                index[d] = 0, --d;
            if (d < 0)
                break;
        }
        // Keys are unique and every combination was found, so equal counts mean the table holds no
        // record outside the program's key space.
        QCOMPARE(rows(table).records.size(), count); // and no record beside them
    }

    // What the program can still not find: sizes above the standard's last row, and the
    // degrees and rows of Tables 14 and 5, whose range the transcription has not read.
    void keysBeyondTheStandardHaveNoRecord()
    {
        // One past the last size row is not found, for either the interval or the class tables.
        QVERIFY(!find("oneKRTO", {{"max", 1000000}, {"id", 1}}, "tochn_tip1"));
        QVERIFY(!find("fiveDRO", {{"max", 100000000}}, "16"));
        QVERIFY(!find("sixDFSKO", {{"max", 100000000}}, "1"));
        // Both tables are empty, so every lookup into them finds nothing.
        QVERIFY(rows("eightRPNOO").records.isEmpty());
        QVERIFY(rows("nineMLP").records.isEmpty());
    }

    // A NULL figure is named in `unread` exactly when its cell in data/standard/ is "?" (or the
    // row is missing there); a dash is NULL and not named; a read figure is never named.
    void unreadNamesExactlyTheUnreadCells()
    {
        // Parsed CSV files are cached by file name, so each standard file is read once across all
        // tables.
        QMap<QString, CsvFile> files;
        const QStringList unreadable{"unread", "source_row", "sources"};
        int named = 0;
        int dashes = 0;
        for (const QString &t : tableNames()) {
            QStringList results;
            // Result columns are everything except keys, bookkeeping columns and printed twins.
            // Only these carry figures that can be unread.
            for (const QString &c : rows(t).columns)
                if (!c.endsWith("_printed") && !unreadable.contains(c)
                    && !QStringList{"max", "id", "tip", "vid", "vidokonobrab", "stepentochnpov", "ryad"}.contains(c))
                    results << c;
            for (const QVariantMap &r : rows(t).records) {
                // unread holds result column names separated by spaces.
                const QStringList listed = r.value("unread").toString().split(' ', Qt::SkipEmptyParts);
                const QString where = r.value("source_row").toString();
                // A record with no source row must list every result column as unread, in column
                // order because the lists are compared whole. Each of those columns must also be
                // NULL.
                if (where.isEmpty()) { // a key no row of the standard gives
                    QCOMPARE(listed, results);
                    for (const QString &c : results)
                        QVERIFY(r.value(c).isNull());
                    continue;
                }
                // source_row is "file:line". The text before the first colon names the file and
                // the rest is the CSV line number.
                const QString file = where.section(':', 0, 0);
                if (!files.contains(file))
                    files.insert(file, readCsv(QDir(kStandardDir).filePath(file)));
                const CsvFile &csv = files[file];
                QStringList cells;
                // The last record with that line wins. No match leaves cells empty and fails on
                // the next line.
                for (const CsvRecord &c : csv.records)
                    if (c.line == where.section(':', 1).toInt())
                        cells = c.cells;
                QVERIFY2(!cells.isEmpty(), qPrintable(where));
                for (const QString &c : results) {
                    const int col = cellColumn(t, csv.header, r, c);
                    // A column with no matching header counts as "?", so its figure must be NULL
                    // and named.
                    const QString cell = col >= 0 ? cells.value(col).trimmed() : QStringLiteral("?");
                    const QString what = QStringLiteral("%1 %2 %3 \"%4\"").arg(t, where, c, cell);
                    // Two rules for each cell. It is named in unread exactly when it reads "?",
                    // and it is NULL exactly when it is "?" or empty. So "" gives NULL and not
                    // named, "?" gives NULL and named, and "0,8" gives a figure and not named.
                    QVERIFY2(listed.contains(c) == (cell == "?"), qPrintable(what));
                    QVERIFY2(r.value(c).isNull() == (cell == "?" || cell.isEmpty()), qPrintable(what));
                    named += listed.contains(c) ? 1 : 0;
                    dashes += cell.isEmpty() ? 1 : 0;
                }
            }
        }
        // Both kinds must occur at least once, so the rules cannot pass on data that has neither.
        QVERIFY(named > 0 && dashes > 0);
    }

    // Every figure goes back to its row of data/standard/, and its sources have addresses.
    void figuresTraceToStandard()
    {
        // Source codes mapped to their addresses, as readSources reads them from the standard
        // directory.
        const QMap<QString, QString> sources = readSources(kStandardDir);
        QMap<QString, CsvFile> files;
        int traced = 0;
        const QStringList keyColumns{"max", "id", "tip", "vid", "vidokonobrab", "stepentochnpov", "ryad"};
        for (const QString &t : tableNames()) {
            for (const QVariantMap &r : rows(t).records) {
                const QString where = r.value("source_row").toString();
                if (where.isEmpty())
                    continue; // no row of the standard: no figure either (unreadNamesExactlyTheUnreadCells)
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
                // sources may join several codes with '+'. Each code needs a non-empty address,
                // and the joined text must appear verbatim as a cell of the row.
                const QString codes = r.value("sources").toString();
                QVERIFY2(!codes.isEmpty(), qPrintable(where));
                for (const QString &code : codes.split('+'))
                    QVERIFY2(!sources.value(code).isEmpty(), qPrintable(where + " " + code));
                QVERIFY(rec->cells.contains(codes));
                // Each figure of the record is a cell of that row: itself, or its printed range.
                for (const QString &col : rows(t).columns) {
                    const QVariant v = r.value(col);
                    if (v.isNull() || col == "source_row" || col == "sources" || col == "unread"
                        || col.endsWith("_printed"))
                        continue;
                    // A figure is found if its text is a cell of the row, or if a cell reads as a
                    // number fuzzy-equal to it, so "0,8" can match 0.8. A column with a _printed
                    // twin is also accepted, because that twin is checked verbatim below.
                    bool found = rec->cells.contains(v.toString()) || rows(t).columns.contains(col + "_printed");
                    for (const QString &cell : rec->cells)
                        if (const auto n = readNumber(cell); n && qFuzzyCompare(*n, v.toDouble()))
                            found = true;
                    // Keys are accepted without a search. They come from interval, process and
                    // heading cells, not from a figure cell.
                    if (keyColumns.contains(col))
                        found = true; // keys come from the interval, process and heading cells
                    QVERIFY2(found, qPrintable(QStringLiteral("%1 %2 %3 = %4").arg(t, where, col, v.toString())));
                    ++traced;
                }
                // Each non-NULL printed range must be a cell of its row exactly as written.
                for (const QString &col : rows(t).columns)
                    if (col.endsWith("_printed") && !r.value(col).isNull())
                        QVERIFY2(rec->cells.contains(r.value(col).toString()), qPrintable(where + " " + col));
            }
        }
        // The count guards against the loops passing on an almost empty database.
        QVERIFY(traced > 500);
    }

    // The shipped file is what the derivation gives now, and the kept report describes it.
    void coverageKeptWithData()
    {
        // The kept report is compared with two others. One comes from a database derived now from
        // data/standard into a temporary directory, the other from the shipped file. Both must
        // equal the kept text, so data, shipped file and report cannot drift apart.
        QFile kept(QStringLiteral(TOCHLIT_SOURCE_DIR "/data/COVERAGE.txt"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        const QString keptText = QString::fromUtf8(kept.readAll());
        // The temporary directory and the fresh file in it are removed when dir goes out of scope.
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
        // Keys are built with the LookupKey forms the worksheet's cells give. Results are compared
        // as the text lookup returns, with a decimal comma, for example "0,2" or "1,6".
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<LookupKey>>("keys");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected"); // "none": no record; "error": NULL figure; "unread": not read yet
        using K = LookupKey;
        QTest::newRow("class, size 100") << "oneKRTO" << QList<K>{K::ofWhole("max", 100), K::ofWholeText("id", "1")}
                                         << "tochn_tip1"
                                         << "55";
        QTest::newRow("class, row 4 not read above 630")
            << "oneKRTO" << QList<K>{K::ofWhole("max", 1600), K::ofWholeText("id", "4")} << "tochn_tip1"
            << "unread";
        QTest::newRow("class, process 9 not read")
            << "oneKRTO" << QList<K>{K::ofWhole("max", 100), K::ofWholeText("id", "9")} << "tochn_tip4"
            << "unread";
        QTest::newRow("class, above the last row")
            << "oneKRTO" << QList<K>{K::ofWhole("max", 1000000), K::ofWholeText("id", "1")} << "tochn_tip1"
            << "none";
        QTest::newRow("surface degree, table not read")
            << "twoSTPO" << QList<K>{K::ofWhole("max", 250), K::ofWholeText("id", "8")} << "tochn_tip2"
            << "unread";
        QTest::newRow("mass class, table not read")
            << "fourKTM" << QList<K>{K::ofText("max", "100000000"), K::ofWholeText("id", "1")} << "tochn_tip1"
            << "unread";
        QTest::newRow("warpage, ratio 0,025") << "threeSKET"
                                              << QList<K>{K::ofText("max", "0,025"), K::ofText("tip", "Разовые формы"),
                                                          K::ofText("vid", "Термообработанные отливки после правки")}
                                              << "stepen_korob"
                                              << "10";
        QTest::newRow("warpage, ratio above 0,2")
            << "threeSKET"
            << QList<K>{K::ofText("max", "100000000"), K::ofText("tip", "Многократные формы"),
                        K::ofText("vid", "Нетермообрабатываемые отливки")}
            << "stepen_korob"
            << "3";
        // The column is a class code given as text, so "55" selects that class's column.
        QTest::newRow("size tolerance, class 5т") << "fiveDRO" << QList<K>{K::ofWholeText("max", "4")} << "55"
                                                  << "0,2";
        QTest::newRow("size tolerance, dash") << "fiveDRO" << QList<K>{K::ofWholeText("max", "4")} << "12"
                                              << "error";
        QTest::newRow("mass tolerance 0,1") << "sevenDMO" << QList<K>{K::ofText("max", "0,1")} << "1"
                                            << "1,6";
        // The mass key is given as text with a decimal comma and a trailing zero. It must still
        // reach the record found by 1.0 in spotChecks.
        QTest::newRow("mass tolerance 1,0") << "sevenDMO" << QList<K>{K::ofText("max", "1,0")} << "1"
                                            << "1";
        QTest::newRow("mass tolerance 100000000,0") << "sevenDMO" << QList<K>{K::ofText("max", "100000000,0")} << "16"
                                                    << "10";
        QTest::newRow("allowance 1,1 Получистовая")
            << "elevenOP" << QList<K>{K::ofText("max", "1,1"), K::ofText("vidokonobrab", "Получистовая")} << "1"
            << "1,1";
        QTest::newRow("allowance not read")
            << "elevenOP" << QList<K>{K::ofText("max", "1,2"), K::ofText("vidokonobrab", "Тонкая")} << "10"
            << "unread";
        QTest::newRow("allowance dash") << "elevenOP"
                                        << QList<K>{K::ofText("max", "28"), K::ofText("vidokonobrab", "Чистовая")}
                                        << "8"
                                        << "error";
        QTest::newRow("allowance interval not read")
            << "elevenOP" << QList<K>{K::ofText("max", "0,1"), K::ofText("vidokonobrab", "Черновая")} << "1"
            << "unread";
        QTest::newRow("total tolerance, no figures yet") << "tenODEO" << QList<K>{K::ofText("max", "0,12")} << "0,16"
                                                         << "unread";
        QTest::newRow("form tolerance, no figures yet") << "sixDFSKO" << QList<K>{K::ofWholeText("max", "125")} << "3"
                                                        << "unread";
    }
    void programLookups()
    {
        QFETCH(QString, table);
        QFETCH(QList<LookupKey>, keys);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        // A fresh SqliteStore on the shipped file for each row, so no state carries between rows.
        SqliteStore store(shippedPath());
        // A NULL figure must throw NullResultError, and falling through to QFAIL means lookup
        // returned instead. The message must name the table by tableTitle and not by its database
        // name. "ещё не перенесено" appears exactly when the figure is unread and not a dash. Any
        // other exception type is not caught here.
        if (expected == "error" || expected == "unread") {
            try {
                lookup(store, table, keys, column);
                QFAIL("no error for a missing figure");
            } catch (const NullResultError &e) {
                // Named as the standard prints the cell, never by the reference table's own name.
                QVERIFY2(e.message().contains(tableTitle(table)) && !e.message().contains(table),
                         qPrintable(e.message()));
                QCOMPARE(e.message().contains(QStringLiteral("ещё не перенесено")), expected == "unread");
            }
            return;
        }
        // "none" expects an empty optional. Otherwise the text is compared, and value_or makes a
        // missing record show as "(none)" in the failure.
        const std::optional<QString> got = lookup(store, table, keys, column);
        if (expected == "none")
            QVERIFY(!got);
        else
            QCOMPARE(got.value_or("(none)"), expected);
    }

    // The handle is reset before removeDatabase so no QSqlDatabase copy still refers to the
    // "shipped" connection when it is removed.
    void cleanupTestCase()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("shipped"));
    }
};

// Runs the tests under a QCoreApplication, with no GUI. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TstReferenceDb)
#include "tst_referencedb.moc"
