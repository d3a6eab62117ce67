// SPDX-License-Identifier: GPL-3.0-or-later
// The table lookup run against both readers of the reference database: the Access file
// lookup-cases.mdb through libmdb, and an SQLite copy of the same data. Every case runs once per
// reader, so the two are held to one behaviour.
#include "LookupCasesSqlite.h"

#include "core/Errors.h"
#include "refdata/AccessStore.h"
#include "refdata/FigureTerms.h"
#include "refdata/KeptTables.h"
#include "refdata/Lookup.h"
#include "refdata/SqliteStore.h"
#include "support/MemoryStore.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <memory>

namespace {

// One outcome for each exception checkCase catches, plus Result for a found text and NoMatch for
// std::nullopt.
enum class Outcome { Result, NoMatch, Conversion, NullResult, MissingColumn, MissingTable };

// One lookup scenario. The name becomes the row tag, and the same list is run against every store.
struct Case {
    const char *name;
    QString table;
    QList<LookupKey> keys;
    QString resultColumn;
    Outcome outcome;
    QString result;            // Outcome::Result: the text expected
    QStringList mentions = {}; // errors: texts the message must name
};

using K = LookupKey;
QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// Rebuilt on each call. lookupCases_data and lookupCases both index into it, so the order must
// stay stable from one call to the next.
QList<Case> cases()
{
    return {
        // Order and first match.
        {"first of two matches wins",
         s("intKeys"),
         {K::ofWhole(s("max"), 100), K::ofWhole(s("id"), 1)},
         s("tochn_tip1"),
         Outcome::Result,
         s("5")},
        {"integer result column as digits",
         s("intKeys"),
         {K::ofWhole(s("max"), 1000000), K::ofWhole(s("id"), 9)},
         s("tochn_tip2"),
         Outcome::Result,
         s("16")},
        {"whole keys read from worksheet texts",
         s("intKeys"),
         {K::ofWholeText(s("max"), s("1000000")), K::ofWholeText(s("id"), s("9"))},
         s("tochn_tip1"),
         Outcome::Result,
         s("133")},
        {"text keys against integer columns",
         s("intKeys"),
         {K::ofText(s("max"), s("100")), K::ofText(s("id"), s("1,0"))},
         s("tochn_tip1"),
         Outcome::Result,
         s("5")},
        {"no record matches", s("intKeys"), {K::ofWhole(s("max"), 101)}, s("tochn_tip1"), Outcome::NoMatch},

        // NULL keys and results.
        {"NULL key is not zero",
         s("intKeys"),
         {K::ofWhole(s("id"), 2), K::ofWhole(s("max"), 0)},
         s("tochn_tip1"),
         Outcome::NoMatch},
        {"NULL text key column is not an empty text",
         s("intKeys"),
         {K::ofWhole(s("id"), 2), K::ofText(s("tochn_tip1"), s(""))},
         s("note"),
         Outcome::NoMatch},
        {"record after a NULL key still matches",
         s("intKeys"),
         {K::ofWhole(s("id"), 2)},
         s("tochn_tip2"),
         Outcome::Result,
         s("9")},
        {"NULL result is an error",
         s("intKeys"),
         {K::ofWhole(s("max"), 250), K::ofWhole(s("id"), 2)},
         s("tochn_tip1"),
         Outcome::NullResult,
         {},
         {s("«intKeys»"), s("«tochn_tip1»"), s("max=250"), s("id=2")}},
        {"empty text result is a missing figure",
         s("numbers"),
         {K::ofWhole(s("k"), 4)},
         s("s"),
         Outcome::NullResult,
         {},
         {s("«numbers»"), s("«s»"), s("k=4")}},
        {"NULL double result is an error",
         s("textKeys"),
         {K::ofText(s("max"), s("0,1"))},
         s("0,01"),
         Outcome::NullResult,
         {},
         {s("«textKeys»"), s("«0,01»"), s("max=0,1")}},

        // Missing table and columns.
        {"missing result column",
         s("intKeys"),
         {K::ofWhole(s("max"), 100)},
         s("klasstochn"),
         Outcome::MissingColumn,
         {},
         {s("«intKeys»"), s("«klasstochn»"), s("max=100")}},
        {"missing key column",
         s("intKeys"),
         {K::ofWhole(s("nomax"), 100)},
         s("tochn_tip1"),
         Outcome::MissingColumn,
         {},
         {s("«intKeys»"), s("«nomax»"), s("«tochn_tip1»")}},
        {"missing table",
         s("fiveDRO"),
         {K::ofWhole(s("max"), 100)},
         s("17"),
         Outcome::MissingTable,
         {},
         {s("«fiveDRO»"), s("«17»"), s("Таблица 1 (допуски размеров отливок)"), s("Св. 63 до 100 включ.")}},

        // Conversions, only when a comparison needs them.
        {"empty table never converts the keys",
         s("emptyTable"),
         {K::ofWholeText(s("max"), s("abc"))},
         s("res"),
         Outcome::NoMatch},
        {"bad whole text fails once earlier keys match",
         s("intKeys"),
         {K::ofWhole(s("max"), 100), K::ofWholeText(s("id"), s("abc"))},
         s("tochn_tip1"),
         Outcome::Conversion,
         {},
         {s("«intKeys»"), s("«id»"), s("abc")}},
        {"bad whole text unread while earlier keys differ",
         s("intKeys"),
         {K::ofWhole(s("max"), 999), K::ofWholeText(s("id"), s("abc"))},
         s("tochn_tip1"),
         Outcome::NoMatch},
        {"text key that is no number against a number",
         s("numbers"),
         {K::ofText(s("d"), s("abc"))},
         s("k"),
         Outcome::Conversion,
         {},
         {s("«numbers»"), s("«d»"), s("abc")}},
        {"whole key against a text that is no number",
         s("textKeys"),
         {K::ofWhole(s("43"), 1)},
         s("max"),
         Outcome::Conversion,
         {},
         {s("«textKeys»"), s("«43»"), s("\"x\"")}},

        // Equality across types.
        {"one fortieth as text equals the double",
         s("doubleKeys"),
         {K::ofText(s("max"), s("0,025")), K::ofText(s("tip"), s("Многократные формы")),
          K::ofText(s("vid"), s("Нетермообрабатываемые отливки"))},
         s("stepen_korob"),
         Outcome::Result,
         s("6")},
        {"whole key equals a double",
         s("doubleKeys"),
         {K::ofWhole(s("max"), 100000000)},
         s("stepen_korob"),
         Outcome::Result,
         s("4")},
        {"text compared exactly, case-sensitive",
         s("doubleKeys"),
         {K::ofText(s("max"), s("0,05")), K::ofText(s("tip"), s("разовые формы"))},
         s("stepen_korob"),
         Outcome::NoMatch},
        {"text compared without trimming",
         s("doubleKeys"),
         {K::ofText(s("max"), s("0,05")), K::ofText(s("tip"), s("Разовые формы "))},
         s("stepen_korob"),
         Outcome::NoMatch},
        {"100000000,0 is not the text 100000000",
         s("textKeys"),
         {K::ofText(s("max"), s("100000000,0"))},
         s("vidokonobrab"),
         Outcome::Result,
         s("Тонкая")},
        {"100000000 text matches itself",
         s("textKeys"),
         {K::ofText(s("max"), s("100000000"))},
         s("vidokonobrab"),
         Outcome::Result,
         s("Черновая")},
        {"100000000,0 text equals the number",
         s("numbers"),
         {K::ofText(s("d"), s("100000000,0"))},
         s("k"),
         Outcome::Result,
         s("1")},
        {"whole key equals a numeric text",
         s("textKeys"),
         {K::ofWhole(s("max"), 100000000)},
         s("vidokonobrab"),
         Outcome::Result,
         s("Черновая")},

        // Results as the worksheet stores them; column names that look like numbers.
        {"one third in fifteen digits",
         s("numbers"),
         {K::ofWhole(s("k"), 3)},
         s("d"),
         Outcome::Result,
         s("0,333333333333333")},
        {"one fortieth", s("numbers"), {K::ofWhole(s("k"), 2)}, s("d"), Outcome::Result, s("0,025")},
        {"large double without exponent",
         s("numbers"),
         {K::ofWhole(s("k"), 1)},
         s("d"),
         Outcome::Result,
         s("100000000")},
        {"largest 32-bit integer", s("numbers"), {K::ofWhole(s("k"), 1)}, s("i"), Outcome::Result, s("2147483647")},
        {"negative integer", s("numbers"), {K::ofWhole(s("k"), 2)}, s("i"), Outcome::Result, s("-5")},
        {"Cyrillic text", s("numbers"), {K::ofWhole(s("k"), 3)}, s("s"), Outcome::Result, s("текст")},
        {"column named 0,12",
         s("textKeys"),
         {K::ofText(s("max"), s("100000000,0"))},
         s("0,12"),
         Outcome::Result,
         s("12,5")},
        {"column named 0,01",
         s("textKeys"),
         {K::ofText(s("max"), s("100000000,0"))},
         s("0,01"),
         Outcome::Result,
         s("0,1")},
        {"tiny double in exponent form",
         s("textKeys"),
         {K::ofText(s("vidokonobrab"), s("Чистовая"))},
         s("0,12"),
         Outcome::Result,
         s("1E-6")},
        {"column named 43",
         s("textKeys"),
         {K::ofText(s("vidokonobrab"), s("Тонкая"))},
         s("43"),
         Outcome::Result,
         s("y")},
    };
}

// The SQLite copy read record by record and field by field name, as a store without snapshots is
// read: the lookup's other way through a table, held to the same cases.
class RecordByRecord : public RefStore {
public:
    // Forwards every call shown to the wrapped store and leaves openSnapshot to RefStore's own
    // version. The lookup therefore walks the SQLite data field by field, the path used for stores
    // without snapshots.
    explicit RecordByRecord(std::unique_ptr<RefStore> store) : m_store(std::move(store)) {}
    void setTable(const QString &name) override { m_store->setTable(name); }
    void open() override { m_store->open(); }
    int recordCount() const override { return m_store->recordCount(); }
    void goToRecord(int position) override { m_store->goToRecord(position); }
    QVariant fieldValue(const QString &column) const override { return m_store->fieldValue(column); }
    void close() override { m_store->close(); }
    QString tableName() const override { return m_store->tableName(); }
    bool isOpen() const override { return m_store->isOpen(); }
    QStringList columnNames() const override { return m_store->columnNames(); }

private:
    std::unique_ptr<RefStore> m_store;
};

// SHA-256 of the file's contents. An empty result means the file could not be opened, which
// initTestCase treats as a failure.
QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

} // namespace

class TestLookup : public QObject {
    Q_OBJECT

private:
    QString m_accessPath = QStringLiteral(TOCHLIT_FIXTURES_DIR "/lookup-cases.mdb");
    // Taken before any store reads the fixture and compared again after all stores are gone. This
    // proves that reading never writes to the .mdb.
    QByteArray m_accessDigest;
    // Holds the SQLite copy, which is removed together with the test object.
    QTemporaryDir m_dir;
    // Store indexes are 0 for Access, 1 for SQLite, 2 for SQLite record by record and 3 for Access
    // with kept tables. m_storeNames follows the same order for the row tags.
    static constexpr int kStores = 4;
    std::unique_ptr<RefStore> m_stores[kStores];
    const char *m_storeNames[kStores] = {"access", "sqlite", "sqlite record by record", "access, tables kept"};

    // Runs one lookup and checks its outcome; the store must be closed afterwards either way.
    void checkCase(RefStore &store, const Case &c)
    {
        std::optional<QString> result;
        Outcome outcome = Outcome::Result;
        QString message;
        try {
            result = lookup(store, c.table, c.keys, c.resultColumn);
            // A lookup that returns without throwing either found a text or found no record.
            outcome = result ? Outcome::Result : Outcome::NoMatch;
        } catch (const NullResultError &e) {
            outcome = Outcome::NullResult;
            message = e.message();
        } catch (const MissingColumnError &e) {
            outcome = Outcome::MissingColumn;
            message = e.message();
        } catch (const MissingTableError &e) {
            outcome = Outcome::MissingTable;
            message = e.message();
        } catch (const ConversionError &e) {
            outcome = Outcome::Conversion;
            message = e.message();
        }
        // Checked after every outcome, errors included: each lookup must leave the store closed.
        QVERIFY2(!store.isOpen(), "the lookup left the store open");
        QCOMPARE(int(outcome), int(c.outcome));
        // The result is dereferenced only when a text was returned.
        if (outcome == Outcome::Result)
            QCOMPARE(*result, c.result);
        for (const QString &mention : c.mentions)
            QVERIFY2(message.contains(mention), qPrintable(message + QStringLiteral(" lacks ") + mention));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_accessDigest = fileDigest(m_accessPath);
        QVERIFY(!m_accessDigest.isEmpty());
        const QString sqlitePath = m_dir.filePath(QStringLiteral("lookup-cases.sqlite"));
        // Builds the SQLite copy of the fixture's data in the temporary directory.
        QVERIFY(writeLookupCasesSqlite(sqlitePath));
        m_stores[0] = std::make_unique<AccessStore>(m_accessPath);
        m_stores[1] = std::make_unique<SqliteStore>(sqlitePath);
        m_stores[2] = std::make_unique<RecordByRecord>(std::make_unique<SqliteStore>(sqlitePath));
        m_stores[3] = std::make_unique<KeptTables>(std::make_unique<AccessStore>(m_accessPath));
        // SqliteStore gives a snapshot only while a table is open. That is what separates store 1
        // from the record-by-record store 2.
        QVERIFY(m_stores[1]->openSnapshot() == nullptr); // closed
        m_stores[1]->setTable(QStringLiteral("numbers"));
        m_stores[1]->open();
        QVERIFY(m_stores[1]->openSnapshot() != nullptr);
        m_stores[1]->close();
    }

    void cleanupTestCase()
    {
        // The stores are destroyed first, so every handle on the .mdb is released before the
        // digest is compared.
        for (auto &store : m_stores)
            store.reset();
        QCOMPARE(fileDigest(m_accessPath), m_accessDigest);
    }

    void lookupCases_data()
    {
        QTest::addColumn<int>("backend");
        QTest::addColumn<int>("index");
        const QList<Case> all = cases();
        // One row per pair of store and case, tagged "store: case". Every case therefore runs
        // against all four stores.
        for (int b = 0; b < kStores; ++b)
            for (int i = 0; i < all.size(); ++i)
                QTest::addRow("%s: %s", m_storeNames[b], all[i].name) << b << i;
    }

    void lookupCases()
    {
        QFETCH(int, backend);
        QFETCH(int, index);
        checkCase(*m_stores[backend], cases().at(index));
    }

    // Kept tables are read from the other store once, whatever the number of lookups; a table it
    // lacks is not kept.
    void keptTablesAreReadOnce()
    {
        // Table a has two records with text values, and table b has one record holding a double.
        auto memory = std::make_unique<MemoryStore>();
        memory->addTable("a", {"k", "v"}, {{qlonglong(1), QString("x")}, {qlonglong(2), QString("y")}});
        memory->addTable("b", {"k", "v"}, {{qlonglong(1), 0.5}});
        // A reference is kept before ownership moves into KeptTables, so the open count can still
        // be read.
        MemoryStore &read = *memory;
        KeptTables kept(std::move(memory));
        for (int round = 0; round < 3; ++round) {
            QCOMPARE(lookup(kept, "a", {K::ofWhole("k", 2)}, "v").value_or(QString()), QStringLiteral("y"));
            QCOMPARE(lookup(kept, "b", {K::ofWhole("k", 1)}, "v").value_or(QString()), QStringLiteral("0,5"));
            QVERIFY_THROWS_EXCEPTION(MissingTableError, lookup(kept, "c", {K::ofWhole("k", 1)}, "v"));
        }
        // Three rounds of lookups still open the wrapped store only twice, once for a and once for
        // b. The missing table c is raised as an error in every round.
        QCOMPARE(read.openCount(), 2);
    }

    // Both readers give the same values for every field of every table of the fixture.
    void readersAgreeOnEveryField_data()
    {
        QTest::addColumn<QString>("table");
        for (const char *t : {"intKeys", "doubleKeys", "textKeys", "emptyTable", "numbers"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }

    void readersAgreeOnEveryField()
    {
        QFETCH(QString, table);
        // Access columns a table lacks must also be missing in SQLite. The catch turns that into
        // an expected error and skips the column.
        const QStringList columns = {
            // every column name of the fixture; the ones a table lacks are skipped
            "max",  "id", "tochn_tip1", "tochn_tip2", "note", "tip", "vid", "stepen_korob", "vidokonobrab", "0,01",
            "0,12", "43", "res",        "k",          "d",    "i",   "s"};
        RefStore &access = *m_stores[0];
        RefStore &sqlite = *m_stores[1];
        for (RefStore *store : {&access, &sqlite}) {
            store->setTable(table);
            store->open();
        }
        QCOMPARE(access.recordCount(), sqlite.recordCount());
        // Records are addressed from position 1 up to recordCount.
        for (int p = 1; p <= access.recordCount(); ++p) {
            access.goToRecord(p);
            sqlite.goToRecord(p);
            for (const QString &column : columns) {
                QVariant a, b;
                try {
                    a = access.fieldValue(column);
                } catch (const MissingColumnError &) {
                    QVERIFY_THROWS_EXCEPTION(MissingColumnError, sqlite.fieldValue(column));
                    continue;
                }
                b = sqlite.fieldValue(column);
                const QString where = QStringLiteral("%1 record %2 column %3").arg(table).arg(p).arg(column);
                // Null-ness, meta-type and value must all agree, so one reader cannot, for
                // example, return a double where the other returns an integer.
                QVERIFY2(a.isNull() == b.isNull(), qPrintable(where));
                QVERIFY2(a.typeId() == b.typeId(), qPrintable(where));
                QVERIFY2(a == b, qPrintable(where));
            }
        }
        access.close();
        sqlite.close();
    }

    // The Access reader tells a NULL text from an empty one.
    void accessTellsNullFromEmptyText()
    {
        RefStore &access = *m_stores[0];
        access.setTable(QStringLiteral("intKeys"));
        access.open();
        // Record 4 of intKeys holds NULL in tochn_tip1, while record 4 of numbers holds an empty
        // text in s.
        access.goToRecord(4);
        QVERIFY(access.fieldValue(QStringLiteral("tochn_tip1")).isNull());
        access.close();
        access.setTable(QStringLiteral("numbers"));
        access.open();
        access.goToRecord(4);
        const QVariant empty = access.fieldValue(QStringLiteral("s"));
        QVERIFY(!empty.isNull());
        QCOMPARE(empty.typeId(), QMetaType::QString);
        QCOMPARE(empty.toString(), QString());
        access.close();
    }

    // Numbers read from the Access file do not depend on the decimal separator of the C locale.
    void accessNumbersIgnoreTheLocale()
    {
        // The current locale name is saved so it can be restored. Several locale names with a
        // decimal comma are tried, because installed names differ between systems.
        const QByteArray saved = std::setlocale(LC_ALL, nullptr);
        const char *commaLocale = nullptr;
        for (const char *name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "de_DE.utf8"}) {
            if (std::setlocale(LC_ALL, name)) {
                commaLocale = name;
                break;
            }
        }
        if (!commaLocale)
            QSKIP("no locale with a decimal comma is installed");
        const std::optional<QString> third =
            lookup(*m_stores[0], QStringLiteral("numbers"), {K::ofWhole(QStringLiteral("k"), 3)}, QStringLiteral("d"));
        const std::optional<QString> key =
            lookup(*m_stores[0], QStringLiteral("numbers"), {K::ofText(QStringLiteral("d"), QStringLiteral("0,025"))},
                   QStringLiteral("k"));
        // Restored before the comparisons, because a failing QCOMPARE returns from the function
        // and would otherwise leave the comma locale in place for later tests.
        std::setlocale(LC_ALL, saved.constData());
        QCOMPARE(third.value_or(QString()), QStringLiteral("0,333333333333333"));
        QCOMPARE(key.value_or(QString()), QStringLiteral("2"));
    }

    // The shipped data names the figures not yet read from the standard in `unread`; a NULL
    // figure listed there says so, a dash (NULL, not listed) does not, and names are matched
    // whole ("1" is not "10", "0,1" is not "0,12").
    void unreadFigureIsNamedInTheError_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("notTransferred");
        QTest::newRow("listed, first of two") << 1 << "0,12" << true;
        QTest::newRow("listed, last of two") << 1 << "10" << true;
        QTest::newRow("dash beside unread figures") << 1 << "0,1" << false;
        QTest::newRow("prefix of a listed name") << 1 << "1" << false;
        QTest::newRow("record with nothing unread") << 2 << "0,12" << false;
    }
    void unreadFigureIsNamedInTheError()
    {
        QFETCH(int, key);
        QFETCH(QString, column);
        QFETCH(bool, notTransferred);
        MemoryStore store;
        // Record 1 lists "0,12 10" as unread, and record 2 has nothing unread. Every figure is
        // NULL except column 1 of record 2.
        store.addTable(QStringLiteral("elevenOP"), {"max", "0,1", "0,12", "1", "10", "unread"},
                       {{qlonglong(1), QVariant(), QVariant(), QVariant(), QVariant(), QStringLiteral("0,12 10")},
                        {qlonglong(2), QVariant(), QVariant(), 0.5, QVariant(), QVariant()}});
        try {
            lookup(store, QStringLiteral("elevenOP"), {K::ofWhole(QStringLiteral("max"), key)}, column);
            // Every request here hits a NULL figure, so returning at all is a failure.
            QFAIL("no error for a NULL figure");
        } catch (const NullResultError &e) {
            // The cell as the standard prints it, not the reference table's own name.
            const FigureTerms terms =
                describeFigure({QStringLiteral("elevenOP"), {{QStringLiteral("max"), QString::number(key)}}, column});
            QVERIFY2(e.message().contains(terms.table) && e.message().contains(terms.row)
                         && e.message().contains(terms.column) && !e.message().contains(QStringLiteral("elevenOP")),
                     qPrintable(e.message()));
            // The note that the figure is not yet transferred appears only when the column is a
            // whole name in the unread list. So "1" and "0,1" do not match inside "10" or "0,12".
            QCOMPARE(e.message().contains(QStringLiteral("ещё не перенесено из ГОСТ 26645-85")), notTransferred);
        }
        QVERIFY(!store.isOpen());
    }

    // A store whose table name is set may not switch tables while open.
    void storeRefusesToSwitchAnOpenTable_data()
    {
        QTest::addColumn<int>("backend");
        QTest::newRow("access") << 0;
        QTest::newRow("sqlite") << 1;
    }

    void storeRefusesToSwitchAnOpenTable()
    {
        QFETCH(int, backend);
        RefStore &store = *m_stores[backend];
        store.setTable(QStringLiteral("intKeys"));
        store.open();
        // The fixture's intKeys table has five records.
        QCOMPARE(store.recordCount(), 5);
        // Setting the name that is already open is accepted. Only a different name throws.
        store.setTable(QStringLiteral("intKeys"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, store.setTable(QStringLiteral("numbers")));
        store.close();
        // A second close is tolerated, and once closed the store may switch tables again.
        store.close();
        store.setTable(QStringLiteral("numbers"));
        QCOMPARE(store.tableName(), QStringLiteral("numbers"));
    }

    // A figure the database lacks is asked of the store (which the user's own figures stand
    // behind) with the keys as compared, the store closed; a dash of the printed table (a NULL the
    // shipped data does not list as unread) and a key without a record are not.
    void aMissingFigureIsAskedForWithItsKeys_data()
    {
        QTest::addColumn<QVariant>("figure");
        QTest::addColumn<QVariant>("unread"); // the record's list of unread figures; invalid: no such column
        QTest::addColumn<bool>("asked");
        QTest::newRow("NULL") << QVariant() << QVariant() << true;
        QTest::newRow("empty text") << QVariant(QString()) << QVariant() << true;
        QTest::newRow("listed as unread") << QVariant() << QVariant(QStringLiteral("tochn_tip1 tochn_tip2")) << true;
        QTest::newRow("a dash of the shipped data") << QVariant() << QVariant(QString()) << false;
        QTest::newRow("a figure") << QVariant(7LL) << QVariant() << false;
    }
    void aMissingFigureIsAskedForWithItsKeys()
    {
        QFETCH(QVariant, figure);
        QFETCH(QVariant, unread);
        struct AskingStore : MemoryStore {
            QList<FigureRequest> asked;
            bool openWhenAsked = false;
            // Records each request and whether the store was open at that moment, then supplies
            // the figure "9".
            std::optional<Figure> supplyMissing(const FigureRequest &request) override
            {
                asked << request;
                openWhenAsked = isOpen();
                return Figure{QStringLiteral("9"), {}};
            }
        } store;
        // Record 1 (max 100, id 2) holds a figure. Record 2 (max 250, id 2) holds the value under
        // test, and an unread column is added only when the row gives one.
        QStringList columns = {"max", "id", "tochn_tip1"};
        QVariantList row = {250LL, 2LL, figure};
        if (unread.isValid()) {
            columns << "unread";
            row << unread;
        }
        store.addTable("oneKRTO", columns, {{100LL, 2LL, 5LL}, row});
        // The keys are mixed on purpose: the whole 250 and the whole text "2" must both reach
        // supplyMissing as the texts "250" and "2".
        const QList<LookupKey> keys = {LookupKey::ofWhole("max", 250), LookupKey::ofWholeText("id", "2")};
        QString result;
        QString failure;
        try {
            result = lookup(store, "oneKRTO", keys, "tochn_tip1").value_or("no record");
        } catch (const NullResultError &e) {
            failure = e.message();
        }
        // A real figure is returned as stored. A dash, meaning an unread column that is present
        // but empty, is not asked for and fails with a message that mentions "прочерк".
        if (QTest::currentDataTag() == QLatin1String("a figure")) {
            QCOMPARE(result, QString("7"));
        } else if (store.asked.isEmpty()) {
            QVERIFY(failure.contains("прочерк"));
        } else {
            QCOMPARE(result, QString("9"));
            // The request carries the printed table's internal name, the keys as compared, and the
            // result column.
            QCOMPARE(store.asked.first(), (FigureRequest{"oneKRTO", {{"max", "250"}, {"id", "2"}}, "tochn_tip1"}));
            QVERIFY(!store.openWhenAsked);
        }
        QFETCH(bool, asked);
        QCOMPARE(store.asked.size(), asked ? 1 : 0);

        // No record for the keys: nothing is asked, nothing is found.
        store.asked.clear();
        // max 630 has no record. The lookup returns std::nullopt and asks nothing, because only a
        // found record with no figure is asked for.
        QCOMPARE(
            lookup(store, "oneKRTO", {LookupKey::ofWhole("max", 630), LookupKey::ofWholeText("id", "2")}, "tochn_tip1"),
            std::nullopt);
        QCOMPARE(store.asked.size(), 0);
    }
};

QTEST_MAIN(TestLookup)
#include "tst_lookup.moc"
