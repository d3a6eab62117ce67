// SPDX-License-Identifier: GPL-3.0-or-later
// A Data.mdb in the start folder, read through the real start-up: every damaged file is refused
// with a message that names it and says what is wrong, the program itself never crashing; every
// valid file gives exactly the figures of its plain twin. Besides the files of the shared
// fixtures, the cases damage one structure of reference-schema.mdb at a time (usage-map pointers,
// maps, definitions, column descriptors, data pages, the file's length); each such file must be
// refused, or read with exactly the figures of the undamaged file where the change leaves the
// records as they were.
//
// A Jet file carries no checksum: a stored figure changed into another figure its column can hold
// reads as that figure, and no reader can tell. A figure or key changed into something its column
// cannot hold, and the other kinds of damage of one or two bytes (support/DamagedKinds.h), are
// refused.
#include "app/OptionsDialog.h"
#include "app/Startup.h"
#include "refdata/AccessStore.h"
#include "refdata/RefStore.h"
#include "support/DamagedKinds.h"
#include "support/JetFile.h"
#include "widgets/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString fixture(const QString &name) { return QStringLiteral(TOCHLIT_FIXTURES_DIR "/") + name; }

const QStringList &referenceTables()
{
    static const QStringList names = {"oneKRTO",  "twoSTPO",    "threeSKET", "fourKTM", "fiveDRO", "sixDFSKO",
                                      "sevenDMO", "eightRPNOO", "nineMLP",   "tenODEO", "elevenOP"};
    return names;
}

// The tables of a fixture.
QStringList tablesOf(const QString &fixtureName)
{
    if (fixtureName == QLatin1String("lookup-cases.mdb"))
        return {"intKeys", "doubleKeys", "textKeys", "emptyTable", "numbers"};
    return referenceTables();
}

// Every figure of the tables as a store gives them: per table its columns, then its records.
using Figures = QMap<QString, QList<QVariantList>>;

Figures figuresOf(RefStore &store, const QStringList &tables)
{
    Figures out;
    for (const QString &table : tables) {
        store.setTable(table);
        store.open();
        QList<QVariantList> rows;
        QVariantList columns;
        for (const QString &c : store.columnNames())
            columns << c;
        rows << columns;
        for (int r = 1; r <= store.recordCount(); ++r) {
            store.goToRecord(r);
            QVariantList values;
            for (const QString &c : store.columnNames())
                values << store.fieldValue(c);
            rows << values;
        }
        store.close();
        out.insert(table, rows);
    }
    return out;
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What is expected of a case: refused with every one of these words in the message, or read with
// exactly the figures of `twin`; with both given, either.
struct Expected {
    QStringList words;
    QString twin;
};

} // namespace

Q_DECLARE_METATYPE(Expected)

class TestDamagedFiles : public QObject {
    Q_OBJECT

    QMap<QString, Figures> m_twins; // by fixture name

    const Figures &twin(const QString &name)
    {
        if (!m_twins.contains(name)) {
            AccessStore store(fixture(name));
            m_twins.insert(name, figuresOf(store, tablesOf(name)));
        }
        return m_twins[name];
    }

    static void addFile(const char *row, const QByteArray &bytes, const QStringList &words, const QString &twin = {})
    {
        QTest::newRow(row) << bytes << QString() << QVariant::fromValue(Expected{words, twin});
    }
    static void addMutation(const QString &row, const QByteArray &bytes, const QStringList &words,
                            const QString &twin = {})
    {
        QTest::newRow(qPrintable(row)) << bytes << QString()
                                       << QVariant::fromValue(
                                              Expected{words, words.isEmpty() ? "reference-schema.mdb" : twin});
    }

private slots:
    void startUpOnDataMdb_data()
    {
        QTest::addColumn<QByteArray>("bytes");   // Data.mdb's contents, unless a link
        QTest::addColumn<QString>("linkTarget"); // Data.mdb is a link to this path; "/": a folder
        QTest::addColumn<QVariant>("expected");

        const QString damaged = QStringLiteral("повреждён");
        const QString cut = QStringLiteral("обрывается");

        // The damaged files of the fixtures, each with what its message must say.
        const QMap<QString, QString> damagedFiles = {
            {"lookup-cases-intKeys-empty-usage-map.mdb", "таблица «intKeys» не читается"},
            {"synthetic-MSysObjects-usage-map-row-0x51-on-page-0.mdb", "список таблиц файла (MSysObjects) не читается"},
            {"synthetic-eightRPNOO-usage-map-row-0x53-on-page-0.mdb", "таблица «eightRPNOO» не читается"},
            {"synthetic-elevenOP-usage-map-row-0x52-on-page-0.mdb", "таблица «elevenOP» не читается"},
            {"synthetic-fiveDRO-usage-map-row-0x53-on-page-0.mdb", "таблица «fiveDRO» не читается"},
            {"synthetic-nineMLP-usage-map-row-0x51-on-page-0.mdb", "таблица «nineMLP» не читается"},
            {"synthetic-oneKRTO-usage-map-row-0x52-on-page-0.mdb", "таблица «oneKRTO» не читается"},
            {"synthetic-tenODEO-usage-map-row-0x52-on-page-0.mdb", "таблица «tenODEO» не читается"},
            {"tableerr-1433.mdb", "таблица «oneKRTO» не читается"},
            {"tableerr-2076.mdb", "таблица «sixDFSKO» не читается"},
            {"type-confusion.mdb", "столбец «tochn_tip4»"},
            {"zeroed-elevenOP-last-datapage.mdb", "таблица «elevenOP» не читается"},
            {"zeroed-oneKRTO-datapage.mdb", "таблица «oneKRTO» не читается"},
        };
        const QStringList present = QDir(fixture("damaged")).entryList({"*.mdb"}, QDir::Files);
        QVERIFY2(!present.isEmpty(), "no damaged fixtures");
        for (const QString &name : present) {
            QVERIFY2(damagedFiles.contains(name), qPrintable("no expectation for damaged/" + name));
            addFile(qPrintable("damaged/" + name), bytesOf(fixture("damaged/" + name)), {damaged, damagedFiles[name]});
        }

        // Valid files stored encoded with their database key.
        addFile("valid/encoded-reference-schema.mdb", bytesOf(fixture("valid/encoded-reference-schema.mdb")), {},
                "reference-schema.mdb");
        addFile("plain reference-schema.mdb", bytesOf(fixture("reference-schema.mdb")), {}, "reference-schema.mdb");
        // A whole file, but without the reference tables.
        addFile("valid/encoded-lookup-cases.mdb", bytesOf(fixture("valid/encoded-lookup-cases.mdb")),
                {"нет справочной таблицы «oneKRTO»"});
        QTest::newRow("Data.mdb a link that leads nowhere")
            << QByteArray() << QStringLiteral("gone/Data.mdb") << QVariant::fromValue(Expected{{"ссылка", "gone"}, {}});
        QTest::newRow("Data.mdb a folder")
            << QByteArray() << QStringLiteral("/") << QVariant::fromValue(Expected{{"папка"}, {}});

        // One structure of reference-schema.mdb damaged at a time.
        const JetFile jet(fixture("reference-schema.mdb"));
        QVERIFY(jet.pageSize == 4096 && jet.tables.size() > 11);
        const QByteArray whole = jet.bytes;
        const quint32 pages = quint32(whole.size() / jet.pageSize);
        QStringList mutated = referenceTables();
        mutated.prepend("MSysObjects");
        for (const QString &name : mutated) {
            const JetTable *t = jet.table(name);
            QVERIFY2(t, qPrintable(name));
            const int pointer = jet.at(t->definitionPage, JetFile::kUsageMapPointer);
            auto withPointer = [&](quint32 row, quint32 page) {
                QByteArray b = whole;
                JetFile::put32(b, pointer, (page << 8) | row);
                return b;
            };
            addMutation(name + ": usage map named as row 0x51 of page 0", withPointer(0x51, 0), {damaged, name});
            addMutation(name + ": usage map named as a row its page lacks", withPointer(0x7f, t->mapPage),
                        {damaged, name});
            addMutation(name + ": usage map named on a page past the end", withPointer(0, pages + 5), {cut, name});

            QByteArray b = whole;
            b.replace(jet.at(t->definitionPage, 0), jet.pageSize, QByteArray(jet.pageSize, '\0'));
            addMutation(name + ": definition page zeroed", b, {damaged});

            // The usage map's row: its type byte, its first page field.
            b = whole;
            b[jet.at(t->mapPage, t->mapRowStart)] = char(7);
            addMutation(name + ": usage map of an unknown type", b, {damaged, name});
            b = whole;
            const int firstPage = jet.at(t->mapPage, t->mapRowStart + 1);
            const quint32 was = jet.int32(firstPage);
            JetFile::put32(b, firstPage, was + 1 < pages ? was + 1 : was - 1);
            addMutation(name + ": usage map's first page field moved by one", b, {damaged, name});
            for (quint32 bitmap : t->bitmapPages) {
                b = whole;
                b.replace(jet.at(bitmap, 0), jet.pageSize, QByteArray(jet.pageSize, '\0'));
                addMutation(name + QStringLiteral(": bitmap page %1 zeroed").arg(bitmap), b, {damaged, name});
                b = whole;
                b[jet.at(bitmap, 4)] = char(quint8(b[jet.at(bitmap, 4)]) ^ 0x08); // names page 3
                addMutation(name + QStringLiteral(": bitmap page %1 names a page of another table").arg(bitmap), b,
                            {damaged, name});
            }
            if (name == QLatin1String("MSysObjects"))
                continue; // the catalog's records and columns are libmdb's to read

            for (int i = 0; i < t->dataPages.size(); ++i) {
                const quint32 page = t->dataPages[i];
                if (i != 0 && i != t->dataPages.size() - 1)
                    continue; // the first and the last page stand for the others
                b = whole;
                b.replace(jet.at(page, 0), jet.pageSize, QByteArray(jet.pageSize, '\0'));
                addMutation(name + QStringLiteral(": data page %1 zeroed").arg(page), b, {damaged, name});
                const int rowCount = jet.int16(jet.at(page, JetFile::kRowCountOnData));
                b = whole;
                JetFile::put16(b, jet.at(page, JetFile::kRowCountOnData), quint32(rowCount - 1));
                addMutation(name + QStringLiteral(": data page %1 counts a record fewer").arg(page), b,
                            {damaged, name});
                b = whole;
                JetFile::put16(b, jet.at(page, JetFile::kRowCountOnData), quint32(rowCount + 1));
                // The offset of the record that is not there is whatever follows the offsets: a
                // record made of it is refused, or libmdb passes over it.
                addMutation(name + QStringLiteral(": data page %1 counts a record more").arg(page), b, {damaged, name},
                            "reference-schema.mdb");
            }

            const int rows = jet.at(t->definitionPage, JetFile::kRowCountOnDefinition);
            b = whole;
            JetFile::put32(b, rows, t->rowCount + 1);
            addMutation(name + ": definition counts a record more", b, {damaged, name});
            // A database closed uncleanly counts no records; its records are all still there.
            b = whole;
            JetFile::put32(b, rows, 0);
            addMutation(name + ": definition counts no records", b, {});
            b = whole;
            b[jet.at(t->definitionPage, JetFile::kColumnCount + 1)] = char(4);
            addMutation(name + ": definition counts 1024 columns more", b, {damaged, name});

            for (int c = 0; c < jet.columnCount(*t); ++c) {
                const int entry = jet.columnEntry(*t, c);
                const int type = quint8(whole[entry + JetFile::kColumnTypeInEntry]);
                b = whole;
                const int size = jet.int16(entry + JetFile::kColumnSizeInEntry);
                JetFile::put16(b, entry + JetFile::kColumnSizeInEntry, quint32(size / 2));
                if (type == MDB_TEXT) {
                    // The stored length of each text, not the column's declared size, says where it ends.
                    addMutation(name + QStringLiteral(": text column %1 declared half as long").arg(c), b, {});
                } else if (c == 0 || c == jet.columnCount(*t) - 1) {
                    addMutation(name + QStringLiteral(": column %1 declared half as long").arg(c), b, {damaged, name});
                }
            }
        }

        for (const DamagedKind &kind : damagedkinds::all(jet))
            addMutation(kind.name, kind.bytes, kind.words);

        // A file broken off: inside a page, or after the catalog, or before a table's last page.
        const JetTable *last = jet.table("elevenOP");
        for (int keep : {4, 20, int(last->dataPages.last())})
            addMutation(QStringLiteral("cut after %1 pages").arg(keep), whole.left(keep * jet.pageSize), {cut});
        addMutation("cut inside a page", whole.left(whole.size() - 100), {cut});
    }

    void startUpOnDataMdb()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, linkTarget);
        QFETCH(QVariant, expected);
        const Expected want = expected.value<Expected>();

        QTemporaryDir current;
        QVERIFY(current.isValid());
        const QString dataMdb = current.filePath("Data.mdb");
        if (linkTarget == QLatin1String("/")) {
            QVERIFY(QDir(current.path()).mkdir("Data.mdb"));
        } else if (!linkTarget.isEmpty()) {
            QVERIFY(QFile::link(current.filePath(linkTarget), dataMdb));
        } else {
            QFile f(dataMdb);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        }

        MessageBox::resetRecord();
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        // The program's folder holds the shipped database: a refused Data.mdb must not fall back to it.
        Program p = startProgram(current.path(), QStringLiteral(TOCHLIT_BINARY_DIR "/bin"));

        if (!want.words.isEmpty() && !(p.window && !want.twin.isEmpty())) {
            QVERIFY2(!p.window, "a damaged Data.mdb was taken");
            QCOMPARE(MessageBox::shownCount(), 1);
            const MessageBox::Record box = MessageBox::last();
            QCOMPARE(box.kind, QStringLiteral("error"));
            QVERIFY2(box.text.contains(QDir::toNativeSeparators(dataMdb)), qPrintable(box.text));
            for (const QString &word : want.words)
                QVERIFY2(box.text.contains(word), qPrintable(word + " not in: " + box.text));
            return;
        }
        QVERIFY2(p.window, qPrintable("refused: " + MessageBox::last().text));
        QCOMPARE(MessageBox::shownCount(), 0);
        QCOMPARE(p.store->location(), dataMdb);
        QVERIFY(figuresOf(*p.store, tablesOf(want.twin)) == twin(want.twin));
    }

    // A file named on the command line, and one chosen in "Опции", are checked as Data.mdb is.
    void otherWaysInAreCheckedAlike()
    {
        const QString damaged = fixture("damaged/synthetic-oneKRTO-usage-map-row-0x52-on-page-0.mdb");
        QTemporaryDir current;
        MessageBox::resetRecord();
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        StartOptions named;
        named.databaseArgument = damaged;
        Program refused = startProgram(current.path(), QStringLiteral(TOCHLIT_BINARY_DIR "/bin"), named);
        QVERIFY(!refused.window);
        QVERIFY2(MessageBox::last().text.contains("таблица «oneKRTO» не читается"),
                 qPrintable(MessageBox::last().text));

        MessageBox::resetRecord();
        Program p = startProgram(current.path(), QStringLiteral(TOCHLIT_BINARY_DIR "/bin"));
        QVERIFY(p.window);
        OptionsDialog options(*p.store, QStringLiteral(TOCHLIT_BINARY_DIR "/bin"), [] {});
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        QVERIFY(!options.useDatabaseFile(damaged));
        QVERIFY2(MessageBox::last().text.contains("таблица «oneKRTO» не читается"),
                 qPrintable(MessageBox::last().text));
        QCOMPARE(p.store->kind(), ReferenceData::Kind::Shipped);
    }

    // Only an entry spelt "Data.mdb" is the program's file; another spelling is left alone, even
    // a damaged one, and the shipped data is used without a word.
    void anotherSpellingIsNotTheProgramsFile()
    {
        for (const char *name : {"data.mdb", "DATA.MDB", "Data.MDB"}) {
            QTemporaryDir current;
            QVERIFY(QFile::copy(fixture("damaged/synthetic-MSysObjects-usage-map-row-0x51-on-page-0.mdb"),
                                current.filePath(name)));
            MessageBox::resetRecord();
            MessageBox::setNextAnswer(MessageBox::Answer::Ok);
            Program p = startProgram(current.path(), QStringLiteral(TOCHLIT_BINARY_DIR "/bin"));
            QVERIFY2(p.window, name);
            QCOMPARE(MessageBox::shownCount(), 0);
            QVERIFY(p.store->location().endsWith("tochlit-reference.sqlite"));
        }
    }
};

QTEST_MAIN(TestDamagedFiles)
#include "tst_damagedfiles.moc"
