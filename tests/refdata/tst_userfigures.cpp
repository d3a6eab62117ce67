// SPDX-License-Identifier: GPL-3.0-or-later
// The user's own figures file: storing and finding figures across runs, setting aside a file
// that is not a figures file, failed writes, and the CSV export and import.
#include "core/Errors.h"
#include "core/Plural.h"
#include "core/WholeFile.h"
#include "refdata/FigureEntry.h"
#include "refdata/FigureTerms.h"
#include "refdata/UserFigures.h"
#include "refdata/UserFiguresCsv.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>
#include <QtEndian>
#include <QtTest>
#include <atomic>
#include <thread>

// Tests the user's figures store and its CSV export and import with Qt Test. Each slot builds
// files in a fresh QTemporaryDir, opens a UserFigures on them, and checks the stored figures, the
// problem text, the set-aside copies and the messages of thrown DatabaseErrors. Helpers in the
// anonymous namespace make complete figures, describe them field by field for comparison, write
// raw bytes, run SQL over a separate named connection, and hold a lock from a second connection
// through OtherWriter. Many slots destroy the first store and open a second one on the same path,
// so the checks see what reached the disk and not only what sits in memory. The metatype
// declaration lets UserFigure serve as a QTest data column.
Q_DECLARE_METATYPE(UserFigure)

namespace {

// Every test uses this file name. setAsideNames finds the set-aside copies by adding ".damaged-*"
// to it.
const QString kFileName = QStringLiteral("user-figures.sqlite");

// Builds a complete figure with the given cell and typed text, fixed origin and printed row and
// column, and by default 19:30 at UTC+3. Tests then change single fields to make bad or distinct
// figures. The printed table takes part in the order that all() returns, which
// figuresSurviveReopening relies on.
UserFigure figure(const QString &table, const QString &keys, const QString &column, const QString &typed,
                  const QString &printedTable = QStringLiteral("Таблица 1"),
                  const QDateTime &entered = QDateTime(QDate(2026, 12, 12), QTime(19, 30), QTimeZone(3 * 3600)))
{
    UserFigure f;
    f.table = table;
    f.keys = keys;
    f.column = column;
    f.typed = typed;
    // used starts as a copy of typed. entered() replaces it with what checkEntry works out.
    f.used = typed;
    f.entered = entered;
    f.origin = QStringLiteral("введено вручную");
    f.printedTable = printedTable;
    f.printedRow = QStringLiteral("св. 250 до 400");
    f.printedColumn = QStringLiteral("Класс точности 7");
    return f;
}

// The key pairs keep the order they are given in. That order matters, because find() does not
// match the same keys reversed (see figuresSurviveReopening).
FigureRequest request(const QString &table, const QList<QPair<QString, QString>> &keys, const QString &column)
{
    return FigureRequest{table, keys, column};
}

// Every field, the time as an instant, so that a failing comparison shows what differs.
QString describe(const UserFigure &f)
{
    // The time becomes milliseconds since the epoch, so equal instants in different zones compare
    // equal. For example, 19:30 at UTC+3 and 16:30 UTC give the same number.
    return QStringList{
        f.table,  f.keys,         f.column,     f.typed,        f.used, QString::number(f.entered.toMSecsSinceEpoch()),
        f.origin, f.printedTable, f.printedRow, f.printedColumn}
        .join(QStringLiteral(" | "));
}

// Keeps the list's order, so comparing two descriptions also checks the order of all().
QStringList describe(const QList<UserFigure> &figures)
{
    QStringList out;
    for (const UserFigure &f : figures)
        out << describe(f);
    return out;
}

// Gives an empty array when the file cannot be opened, so callers see a missing file and an empty
// one alike.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncate makes shorter content fully replace a longer file. QFile creates no folders, so a path
// in a missing folder returns false; readOnlyTouchesNothing runs mkpath first for that reason.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The pattern also matches the "-journal" companion of a set-aside copy. Callers that expect a
// journal filter the names with "\d$" to keep only the copy itself.
QStringList setAsideNames(const QString &folder)
{
    return QDir(folder).entryList({kFileName + QStringLiteral(".damaged-*")}, QDir::Files, QDir::Name);
}

// The figures of a good file.
QList<UserFigure> goodFigures()
{
    // Makes 100 figures with keys max=0, 10 … 990 and id=3, typed "0,5" to "99,5".
    // readOnlyTouchesNothing looks up max=990 and expects "99,5", the figure with i=99.
    QList<UserFigure> figures;
    for (int i = 0; i < 100; ++i)
        figures << figure(QStringLiteral("fiveDRO"), QStringLiteral("max=%1; id=3").arg(i * 10), QStringLiteral("55"),
                          QStringLiteral("%1,5").arg(i));
    return figures;
}

// A good figures file with a few figures, as bytes.
QByteArray goodFileBytes()
{
    // The UserFigures temporary is destroyed at the end of its statement, so the file is closed
    // before it is read. The folder is removed only on return, after readAll has taken the bytes.
    QTemporaryDir dir;
    const QString path = dir.filePath(kFileName);
    UserFigures(path).put(goodFigures());
    return readBytes(path);
}

QString figuresCount(qsizetype n)
{
    // Gives the count with the Russian plural form, as the problem texts print it, for example in
    // "удалось прочитать: …".
    return text::countOf(n, QStringLiteral("значение"), QStringLiteral("значения"), QStringLiteral("значений"));
}

// Runs SQL on a database file of the test's own making.
bool execOn(const QString &path, const QStringList &statements)
{
    // The connection has a fixed name, "test-setup". The inner block lets db and query go out of
    // scope before removeDatabase, which Qt expects. Once open or any statement fails, ok stays
    // false and the later statements are skipped.
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-setup"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        for (const QString &s : statements)
            ok = ok && query.exec(s);
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-setup"));
    return ok;
}

// chmod does not stop the superuser: whether the folder really refuses a new file.
bool refusesNewFiles(const QString &folder)
{
    // If the probe file can be created, it is removed again and false is returned, so the caller
    // can skip the test.
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    if (!probe.open(QIODevice::WriteOnly))
        return true;
    probe.close();
    probe.remove();
    return false;
}

// Another program's connection to a figures file, holding a transaction on it from `begin` (for
// instance "BEGIN EXCLUSIVE") until destroyed, which rolls back unless commit() was called.
class OtherWriter {
public:
    // The fixed connection name allows only one OtherWriter at a time. The busy timeout lets its
    // own begin statement wait up to 10000 ms for a lock. ok() is false if the open or the begin
    // statement failed.
    OtherWriter(const QString &path, const QString &begin)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        m_ok = db.open() && QSqlQuery(db).exec(begin);
    }
    // ROLLBACK undoes whatever was not committed. After a COMMIT it fails and has no effect. The
    // inner block drops the copies of the connection before removeDatabase.
    ~OtherWriter()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(kName, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(kName);
    }
    bool ok() const { return m_ok; }
    // Runs on the same connection, so the statement joins the transaction that is still open.
    // Nothing runs if construction failed.
    bool exec(const QString &statement)
    {
        return m_ok && QSqlQuery(QSqlDatabase::database(kName, false)).exec(statement);
    }

private:
    inline static const QString kName = QStringLiteral("test-other-writer");
    bool m_ok = false;
};

// The message with the file's name taken out holds no Latin word (no SQLite or Qt English).
bool isRussian(QString message, const QString &path)
{
    // Temporary paths contain Latin letters, so the path is taken out first. Any run of three or
    // more Latin letters fails the check; runs of one or two letters pass.
    message.remove(QDir::toNativeSeparators(path));
    return !message.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}")));
}

const QString kHeader =
    QStringLiteral("Таблица,Строка,Графа,Как введено,Значение,Дата,Источник,ref_table,keys,ref_column");
const QString kLine2 = QStringLiteral(
    "Таблица 1,св. 6 до 10,класс 3,\"0,12\",\"0,12\",2026-12-12T19:30:00+03:00,от Петрова,fiveDRO,max=10,3");
const QString kLine3 =
    QStringLiteral("Таблица 1,св. 10 до 16,класс 3,\"0,14\",\"0,14\",2026-12-12T19:31:00+03:00,,fiveDRO,max=16,3");
// The value cell is empty. badRecordsAreRefusedWithTheirLines still expects this line to be taken,
// so the importer accepts an empty value.
const QString kLine4 =
    QStringLiteral("Таблица 1,св. 16 до 25,класс 3,\"0,16\",,2026-12-12T19:32:00+03:00,,fiveDRO,max=25,3");

// A figure as the missing-figure dialog would have made it of the typed text: the figure used
// and the printed terms worked out as the program does.
UserFigure entered(const QString &table, const QString &keys, const QString &column, const QString &typed)
{
    // The figure carries the printed terms from describeFigure and the used value from checkEntry,
    // so it matches what an import of the same cell works out. For example, oneKRTO typed "9т"
    // gets the used value "99", as importSortsTheFileAgainstTheStoredFigures expects.
    const FigureRequest request = FigureRequest::fromKeyText(table, keys, column);
    const FigureTerms terms = describeFigure(request);
    UserFigure f = figure(table, keys, column, typed, terms.table);
    f.used = checkEntry(request, typed).used;
    f.printedRow = terms.row;
    f.printedColumn = terms.column;
    return f;
}

// Reads a file and stores all of it, replacements included.
FigureImport importAll(UserFigures &store, const QString &path)
{
    // Without a progress callback, the read is expected never to be cancelled. The throw turns an
    // empty result into a failure. Passing true to applyFigureImport stores the replacements too.
    const auto import = readFigureImport(store, path);
    if (!import)
        throw DatabaseError(QStringLiteral("cancelled"));
    applyFigureImport(store, *import, true);
    return *import;
}

} // namespace

class TestUserFigures : public QObject {
    Q_OBJECT

private slots:
    // In test mode QStandardPaths gives test folders for writable locations, so no test touches
    // the real application data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void figuresSurviveReopening()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(kFileName);
        const UserFigure a = figure(QStringLiteral("fiveDRO"), QStringLiteral("max=250; id=3"), QStringLiteral("55"),
                                    QStringLiteral("3т-6"), QStringLiteral("Таблица 2"));
        UserFigure aReplaced = a;
        aReplaced.typed = QStringLiteral("4");
        aReplaced.used = QStringLiteral("4");
        UserFigure b = figure(QStringLiteral("fiveDRO"), QStringLiteral("max=250; id=3"), QStringLiteral("56"),
                              QStringLiteral("7"));
        b.printedRow = QString(); // null texts are stored as empty ones
        b.origin = QString();
        // c has no time zone and 250 milliseconds. The comparison after reopening shows that both
        // survive storage.
        const UserFigure c = figure(QStringLiteral("tochn"), QString(), QStringLiteral("tip2"), QStringLiteral("0,8"),
                                    QStringLiteral("Таблица 1"), QDateTime(QDate(2026, 1, 5), QTime(8, 0, 0, 250)));
        const UserFigure d =
            figure(QStringLiteral("tochn"), QStringLiteral("id=1"), QStringLiteral("tip2"), QStringLiteral("1"),
                   QStringLiteral("Таблица 1"), QDateTime(QDate(2025, 1, 5), QTime(8, 0)));
        {
            UserFigures store(path);
            QVERIFY2(store.problem().isEmpty(), qPrintable(store.problem()));
            // The observer counts notifications: one for the put of a, one for the batch of three,
            // one for aReplaced and one for removing d. Removing a cell that is not stored adds
            // none, and it does not raise the revision either.
            int notified = 0;
            store.setChangeObserver([&] { ++notified; });
            store.put(a);
            store.put({b, c, d});
            store.put(aReplaced);
            store.remove(d.table, d.keys, d.column);
            store.remove(QStringLiteral("none"), QString(), QStringLiteral("x")); // nothing to remove
            QCOMPARE(notified, 4);
            QCOMPARE(store.revision(), quint64(4));
        }

        // A second instance reads only what the first wrote to disk.
        UserFigures store(path);
        QVERIFY2(store.problem().isEmpty(), qPrintable(store.problem()));
        const auto keys = QList<QPair<QString, QString>>{{QStringLiteral("max"), QStringLiteral("250")},
                                                         {QStringLiteral("id"), QStringLiteral("3")}};
        QCOMPARE(
            describe(store.find(request(QStringLiteral("fiveDRO"), keys, QStringLiteral("55"))).value_or(UserFigure{})),
            describe(aReplaced));
        // The same keys in reversed order name another cell, so nothing is found.
        QVERIFY(!store.find(request(QStringLiteral("fiveDRO"), {keys.at(1), keys.at(0)}, QStringLiteral("55"))));
        // d was removed before reopening, so its cell is empty now.
        QVERIFY(!store.find(
            request(QStringLiteral("tochn"), {{QStringLiteral("id"), QStringLiteral("1")}}, QStringLiteral("tip2"))));
        // by printed table, then by time entered
        QCOMPARE(describe(store.all()), describe(QList<UserFigure>{c, b, aReplaced}));

        // A fresh instance is checked too, to show that removeAll reached the file.
        store.removeAll();
        QVERIFY(store.all().isEmpty());
        QVERIFY(UserFigures(path).all().isEmpty());
    }

    void incompleteFigureIsRefused_data()
    {
        QTest::addColumn<UserFigure>("bad");
        // Each row breaks one field of this good figure. A table made of a single space counts as
        // no table.
        const UserFigure good =
            figure(QStringLiteral("fiveDRO"), QStringLiteral("max=250"), QStringLiteral("55"), QStringLiteral("3"));
        UserFigure f = good;
        f.table = QStringLiteral(" ");
        QTest::newRow("no table") << f;
        f = good;
        f.column.clear();
        QTest::newRow("no column") << f;
        f = good;
        f.typed.clear();
        QTest::newRow("nothing typed") << f;
        f = good;
        f.used.clear();
        QTest::newRow("nothing used") << f;
        f = good;
        f.entered = QDateTime();
        QTest::newRow("no time") << f;
    }

    void incompleteFigureIsRefused()
    {
        QFETCH(UserFigure, bad);
        QTemporaryDir dir;
        UserFigures store(dir.filePath(kFileName));
        const UserFigure good =
            figure(QStringLiteral("fiveDRO"), QStringLiteral("max=400"), QStringLiteral("55"), QStringLiteral("3"));
        try {
            // The good figure comes first in the batch. The checks below show that the bad figure
            // refuses the whole batch, in memory and on disk.
            store.put({good, bad});
            QFAIL("no exception");
        } catch (const DatabaseError &e) {
            // The cell is named as the standard prints it, not by the program's table name.
            QVERIFY2(!e.message().contains(QStringLiteral("fiveDRO")), qPrintable(e.message()));
        }
        QVERIFY(store.all().isEmpty());
        QVERIFY(UserFigures(dir.filePath(kFileName)).all().isEmpty());
    }

    // A missing file (in a missing folder) or an empty one is a fresh start, without complaint.
    void freshStart_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<bool>("emptyFileThere");
        // The store is expected to create the missing folders a/b itself.
        QTest::newRow("missing folder") << QStringLiteral("a/b/") + kFileName << false;
        QTest::newRow("empty file") << kFileName << true;
    }

    void freshStart()
    {
        QFETCH(QString, relativePath);
        QFETCH(bool, emptyFileThere);
        QTemporaryDir dir;
        const QString path = dir.filePath(relativePath);
        if (emptyFileThere)
            QVERIFY(writeBytes(path, QByteArray()));
        const UserFigure f =
            figure(QStringLiteral("t"), QStringLiteral("k=1"), QStringLiteral("c"), QStringLiteral("1"));
        {
            UserFigures store(path);
            QVERIFY2(store.problem().isEmpty(), qPrintable(store.problem()));
            store.put(f);
        }
        UserFigures store(path);
        QCOMPARE(describe(store.all()), describe(QList<UserFigure>{f}));
        // Neither a missing file nor an empty one is set aside as damaged.
        QVERIFY(setAsideNames(dir.path()).isEmpty());
    }

    void defaultPathIsInTheApplicationDataFolder()
    {
        QTemporaryDir home;
        // HOME points at a temporary folder, so the default path must fall inside it.
        const QByteArray savedHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        const QString path = UserFigures::defaultPath();
        {
            UserFigures store(path);
            QVERIFY2(store.problem().isEmpty(), qPrintable(store.problem()));
        }
        // HOME is restored before any check, because a failing QCOMPARE returns at once and would
        // leave it changed.
        qputenv("HOME", savedHome);
        QCOMPARE(QFileInfo(path).fileName(), kFileName);
        QVERIFY2(path.startsWith(home.path() + QLatin1Char('/')), qPrintable(path));
        QVERIFY(QFileInfo(path).isFile());
    }

    void damagedFileIsSetAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("journal"); // left beside the file; empty for none
        QTest::addColumn<QString>("reason");     // a fragment of the message
        // For -1, the test only asks for fewer figures than the good file holds.
        QTest::addColumn<int>("kept");           // figures read from it and kept; -1: some, not all

        const QByteArray good = goodFileBytes();
        // Over 8192 bytes means the good file spans several pages, so cutting it in half loses
        // records and not only the header.
        QVERIFY(good.size() > 8192);
        QByteArray garbage(5000, '\0');
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 7919 + 13) % 251);
        // An SQLite file's header takes its first 100 bytes, so this keeps a real header in front
        // of garbage.
        QByteArray headerThenGarbage = good.left(100) + garbage;

        QTemporaryDir dir;
        const QString foreign = dir.filePath(QStringLiteral("foreign.sqlite"));
        // A database with a table named figures but other columns and no about table, as another
        // program might make it.
        QVERIFY(execOn(foreign, {QStringLiteral("CREATE TABLE figures (a TEXT)"),
                                 QStringLiteral("INSERT INTO figures VALUES ('x')")}));
        const QString newer = dir.filePath(QStringLiteral("newer.sqlite"));
        QVERIFY(writeBytes(newer, good));
        // Same file with its version entry in the about table raised to '2'.
        QVERIFY(execOn(newer, {QStringLiteral("UPDATE about SET value = '2' WHERE key = 'version'")}));
        const QString noTable = dir.filePath(QStringLiteral("no-table.sqlite"));
        QVERIFY(writeBytes(noTable, good));
        QVERIFY(execOn(noTable, {QStringLiteral("DROP TABLE figures")}));

        // Each reason is a fragment of the expected message: not a database file, damaged,
        // truncated, appended to, another program's file, made by a newer version, the figures
        // table.
        QTest::newRow("garbage") << garbage << QByteArray() << QStringLiteral("не файл базы данных") << 0;
        QTest::newRow("garbage with a journal")
            << garbage << garbage.left(600) << QStringLiteral("не файл базы данных") << 0;
        QTest::newRow("header then garbage") << headerThenGarbage << QByteArray() << QStringLiteral("повреждён") << 0;
        QTest::newRow("truncated to half")
            << good.left(good.size() / 2) << QByteArray() << QStringLiteral("повреждён") << -1;
        // The record whose last byte is cut off is left out.
        QTest::newRow("one byte short") << good.left(good.size() - 1) << QByteArray() << QStringLiteral("обрезан")
                                        << 99;
        QTest::newRow("bytes appended") << good + QByteArray(10, 'x') << QByteArray() << QStringLiteral("дописан")
                                        << 100;
        QTest::newRow("foreign database")
            << readBytes(foreign) << QByteArray() << QStringLiteral("другой программы") << 0;
        QTest::newRow("newer format") << readBytes(newer) << QByteArray() << QStringLiteral("более новой версией") << 0;
        QTest::newRow("no figures table")
            << readBytes(noTable) << QByteArray() << QStringLiteral("таблица значений") << 0;
    }

    void damagedFileIsSetAside()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, journal);
        QFETCH(QString, reason);
        QFETCH(int, kept);
        QTemporaryDir dir;
        const QString path = dir.filePath(kFileName);
        QVERIFY(writeBytes(path, content));
        if (!journal.isEmpty())
            QVERIFY(writeBytes(path + QStringLiteral("-journal"), journal));

        const UserFigure f =
            figure(QStringLiteral("t"), QStringLiteral("k=1"), QStringLiteral("c"), QStringLiteral("1"));
        QStringList keptFigures;
        {
            // Opening the damaged file sets it aside and starts a fresh file with whatever figures
            // could be read.
            UserFigures store(path);
            // What could be read is kept as it was, and said.
            const QStringList good = describe(goodFigures());
            keptFigures = describe(store.all());
            for (const QString &k : keptFigures)
                QVERIFY2(good.contains(k), qPrintable(k));
            if (kept >= 0)
                QCOMPARE(keptFigures.size(), kept);
            else
                QVERIFY(keptFigures.size() < good.size());
            // The "\d$" filter leaves out the "-journal" companion. Exactly one set-aside copy
            // must exist.
            const QStringList aside = setAsideNames(dir.path()).filter(QRegularExpression(QStringLiteral("\\d$")));
            QCOMPARE(aside.size(), 1);
            const QString asidePath = dir.filePath(aside.first());
            // The copy must hold the damaged bytes unchanged. A journal left beside the file moves
            // along with the copy, and none stays at the original path.
            QCOMPARE(readBytes(asidePath), content);
            if (!journal.isEmpty())
                QCOMPARE(readBytes(asidePath + QStringLiteral("-journal")), journal);
            QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));

            const QString problem = store.problem();
            QVERIFY2(problem.contains(QDir::toNativeSeparators(path))
                         && problem.contains(QDir::toNativeSeparators(asidePath)) && problem.contains(reason),
                     qPrintable(problem));
            // With nothing kept, the message says an empty file was started. Otherwise it gives
            // the count read, for example "удалось прочитать: 99 значений." for the one-byte-short
            // file.
            QVERIFY2(
                keptFigures.isEmpty()
                    ? problem.contains(QStringLiteral("начат пустой файл"))
                    : problem.contains(QStringLiteral("удалось прочитать: %1.").arg(figuresCount(keptFigures.size()))),
                qPrintable(problem));
            store.put(f);
        }
        // The fresh file opens without a problem and holds the kept figures plus f.
        UserFigures store(path);
        QVERIFY2(store.problem().isEmpty(), qPrintable(store.problem()));
        QVERIFY(describe(store.all()).contains(describe(f)));
        QCOMPARE(store.count(), keptFigures.size() + 1);
    }

    // One damaged page or one bad value: every figure that can still be read is kept in the fresh
    // file, the damaged original is set aside as it was, and the message says how many were kept.
    void readableFiguresAreKept_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("a page of figures") << QStringLiteral("table page");
        QTest::newRow("an index page") << QStringLiteral("index page");
        QTest::newRow("one bad value") << QStringLiteral("bad value");
    }
    void readableFiguresAreKept()
    {
        QFETCH(QString, damage);
        QTemporaryDir dir;
        const QString path = dir.filePath(kFileName);
        // Each figure's typed text is found in its own record only: it tells the page it stands on.
        QList<UserFigure> figures;
        // Typed texts "100,25" to "199,25" all have three digits, so no text turns up inside
        // another. "1,25", for instance, would appear inside "101,25". Each indexOf therefore
        // finds its own record.
        for (int i = 0; i < 100; ++i)
            figures << figure(QStringLiteral("fiveDRO"), QStringLiteral("max=%1; id=3").arg(i * 10),
                              QStringLiteral("55"), QStringLiteral("%1,25").arg(100 + i));
        UserFigures(path).put(figures);
        QByteArray bytes = readBytes(path);
        // An SQLite header stores the page size as a big-endian 16-bit number at offset 16.
        const qsizetype pageSize = qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(bytes.constData()) + 16);
        // Gives the zero-based page that holds the first occurrence of the text, counted from the
        // start of the file.
        const auto pageOf = [&](const QString &text) { return bytes.indexOf(text.toUtf8()) / pageSize; };
        const UserFigure &marked = figures[42];
        QSet<int> lost;
        // A date cell that cannot be read as a time spoils only figure 42. Every page stays
        // intact.
        if (damage == QLatin1String("bad value")) {
            QVERIFY(execOn(
                path, {QStringLiteral("UPDATE figures SET entered = 'вчера' WHERE keys = '%1'").arg(marked.keys)}));
            lost << 42;
        } else {
            const qsizetype recordPage = pageOf(marked.typed);
            qsizetype page = recordPage;
            if (damage == QLatin1String("index page")) {
                // The index holds the keys too, on a page of its own.
                const QByteArray key = marked.keys.toUtf8();
                // Scans every occurrence of the keys and keeps the last one that lies outside the
                // record's page. That page belongs to the index.
                for (qsizetype at = bytes.indexOf(key); at >= 0; at = bytes.indexOf(key, at + 1))
                    if (at / pageSize != recordPage)
                        page = at / pageSize;
                QVERIFY(page != recordPage);
            } else {
                // Zeroing a table page loses every figure whose typed text stands on that page.
                for (int i = 0; i < figures.size(); ++i)
                    if (pageOf(figures[i].typed) == recordPage)
                        lost << i;
            }
            // Page 0 holds the header and the schema. Zeroing it would leave no figures file at
            // all.
            QVERIFY(page > 0);
            bytes.replace(page * pageSize, pageSize, QByteArray(pageSize, '\0'));
            QVERIFY(writeBytes(path, bytes));
        }
        // Taken from disk after the damage, to compare with the set-aside copy byte for byte.
        const QByteArray damaged = readBytes(path);
        QStringList expected;
        for (int i = 0; i < figures.size(); ++i)
            if (!lost.contains(i))
                expected << describe(figures[i]);
        QVERIFY(!expected.isEmpty());
        // Sorted on both sides, since the records on surviving pages can come back in any order.
        expected.sort();

        {
            UserFigures store(path);
            QStringList found = describe(store.all());
            found.sort();
            QCOMPARE(found, expected);
            const QStringList aside = setAsideNames(dir.path()).filter(QRegularExpression(QStringLiteral("\\d$")));
            QCOMPARE(aside.size(), 1);
            QCOMPARE(readBytes(dir.filePath(aside.first())), damaged);
            QVERIFY2(
                store.problem().contains(QStringLiteral("удалось прочитать: %1.").arg(figuresCount(expected.size()))),
                qPrintable(store.problem()));
        }
        // The fresh file is healthy and holds exactly the figures that were kept.
        UserFigures again(path);
        QVERIFY2(again.problem().isEmpty(), qPrintable(again.problem()));
        QCOMPARE(again.count(), expected.size());
    }

    // The command line reads the figures and touches nothing: no file is created, a damaged one is
    // neither set aside nor replaced, and nothing can be stored.
    void readOnlyTouchesNothing_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<int>("figures");
        QTest::addColumn<QString>("problem"); // a fragment of the message; empty for none
        QByteArray garbage(5000, '\0');
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 7919 + 13) % 251);
        QTest::newRow("no file yet") << QByteArray() << 0 << QString();
        QTest::newRow("a figures file") << goodFileBytes() << 100 << QString();
        QTest::newRow("garbage") << garbage << 0 << QStringLiteral("не файл базы данных");
    }

    void readOnlyTouchesNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, figures);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        // The file sits in a subfolder, so the "no file yet" row also checks that no folder is
        // created.
        const QString path = dir.filePath(QStringLiteral("folder/") + kFileName);
        if (!content.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QVERIFY(writeBytes(path, content));
        }
        // Listed before opening and compared after, so no folder, set-aside copy or journal may
        // appear.
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        {
            UserFigures store(path, UserFigures::Access::ReadOnly);
            QCOMPARE(store.count(), figures);
            if (figures > 0) {
                const auto found =
                    store.find(request(QStringLiteral("fiveDRO"), {{"max", "990"}, {"id", "3"}}, QStringLiteral("55")));
                QVERIFY(found);
                QCOMPARE(found->used, QStringLiteral("99,5"));
            }
            QVERIFY2(problem.isEmpty() ? store.problem().isEmpty() : store.problem().contains(problem),
                     qPrintable(store.problem()));
            QVERIFY(!store.isWritable());
            // A read-only store refuses every put with a DatabaseError, even on a healthy file.
            QVERIFY_THROWS_EXCEPTION(DatabaseError, store.put(figure(QStringLiteral("t"), QStringLiteral("k=1"),
                                                                     QStringLiteral("c"), QStringLiteral("1"))));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        if (!content.isEmpty()) {
            // The folder holds nothing but the file, and its bytes are unchanged, even for
            // garbage.
            QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{kFileName});
            QCOMPARE(readBytes(path), content);
        }
    }

    // A second damaged file, even within the same second, gets a name of its own.
    void setAsideNeverReplacesAnEarlierOne()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(kFileName);
        const QList<QByteArray> contents = {QByteArray("first damaged file"), QByteArray("second damaged file"),
                                            QByteArray("third damaged file")};
        // None of the three contents is a database, so each opening sets the file aside under a
        // new name. Sorting both lists compares the contents whatever the names are.
        for (const QByteArray &content : contents) {
            QVERIFY(writeBytes(path, content));
            UserFigures store(path);
            QVERIFY(!store.problem().isEmpty());
        }
        QList<QByteArray> kept;
        for (const QString &name : setAsideNames(dir.path()))
            kept << readBytes(dir.filePath(name));
        std::sort(kept.begin(), kept.end());
        QList<QByteArray> expected = contents;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(kept, expected);
    }

    // A healthy file that another program holds locked (a second window writing, sqlite3 in a
    // transaction) is waited for, then reported as in use: never set aside, never replaced, and
    // its figures are all there once the other program lets go.
    void aLockedFileIsLeftInPlace_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("window") << false;
        QTest::newRow("command line") << true;
    }

    void aLockedFileIsLeftInPlace()
    {
        QFETCH(bool, readOnly);
        QTemporaryDir dir;
        const QString path = dir.filePath(kFileName);
        QVERIFY(writeBytes(path, goodFileBytes()));
        const QByteArray before = readBytes(path);
        {
            // The exclusive transaction keeps the store from reading the file at all, for as long
            // as other lives.
            OtherWriter other(path, QStringLiteral("BEGIN EXCLUSIVE"));
            QVERIFY(other.ok());
            UserFigures store(path, readOnly ? UserFigures::Access::ReadOnly : UserFigures::Access::ReadWrite);
            // The store waits, then gives up: it shows no figures, cannot be written, and reports
            // in Russian that the file is in use.
            QCOMPARE(store.count(), 0);
            QVERIFY(!store.isWritable());
            QVERIFY2(store.problem().contains(QStringLiteral("занят другой программой")), qPrintable(store.problem()));
            QVERIFY2(isRussian(store.problem(), path), qPrintable(store.problem()));
        }
        // When other is destroyed it rolls back. The file must be neither set aside nor changed,
        // and a fresh store then finds all 100 figures.
        QCOMPARE(setAsideNames(dir.path()), QStringList());
        QCOMPARE(readBytes(path), before);
        UserFigures store(path);
        QVERIFY2(store.problem().isEmpty(), qPrintable(store.problem()));
        QCOMPARE(store.count(), 100);
    }

    // A save while another program holds the file fails in Russian, keeps what was stored, and
    // succeeds once the other program lets go.
    void aSaveWhileLockedSaysSo()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(kFileName);
        const UserFigure a =
            figure(QStringLiteral("t"), QStringLiteral("k=1"), QStringLiteral("c"), QStringLiteral("1"));
        const UserFigure b =
            figure(QStringLiteral("t"), QStringLiteral("k=2"), QStringLiteral("c"), QStringLiteral("2"));
        // Opened and written before the lock, so the store is writable when the lock is taken.
        UserFigures store(path);
        store.put(a);
        {
            OtherWriter other(path, QStringLiteral("BEGIN EXCLUSIVE"));
            QVERIFY(other.ok());
            try {
                store.put(b);
                QFAIL("no exception");
            } catch (const DatabaseError &e) {
                QVERIFY2(e.message().contains(QStringLiteral("занят другой программой")), qPrintable(e.message()));
                QVERIFY2(isRussian(e.message(), path), qPrintable(e.message()));
            }
            // The failed put leaves only a in memory.
            QCOMPARE(describe(store.all()), describe(QList<UserFigure>{a}));
        }
        // Once other has rolled back and let go, the same put succeeds, and a fresh instance
        // counts both figures.
        store.put(b);
        QCOMPARE(UserFigures(path).count(), 2);
    }

    // Two windows started together without a file: while one is creating it, the other finds it
    // empty. Both use the one file, and neither loses a figure.
    void twoCreatorsShareTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(kFileName);
        // A file made by UserFigures itself supplies the real schema, its two tables, and one
        // figure to copy.
        const QString model = dir.filePath(QStringLiteral("model.sqlite"));
        const UserFigure first =
            figure(QStringLiteral("t"), QStringLiteral("k=0"), QStringLiteral("c"), QStringLiteral("0"));
        UserFigures(model).put(first);

        // The first window, half-way through creating the file: its tables exist only in its
        // transaction.
        OtherWriter creating(path, QStringLiteral("ATTACH '%1' AS model").arg(model));
        QVERIFY(creating.ok());
        QVERIFY(creating.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QSqlQuery tables(QSqlDatabase::database(QStringLiteral("test-other-writer"), false));
        QVERIFY(tables.exec(QStringLiteral("SELECT sql FROM model.sqlite_master WHERE type = 'table'")));
        QStringList schema;
        while (tables.next())
            schema << tables.value(0).toString();
        tables.finish();
        // The two table definitions of the model (about and figures) are replayed inside the open
        // transaction. The new file exists, but its tables are not yet committed.
        QCOMPARE(schema.size(), 2);
        for (const QString &statement : schema)
            QVERIFY(creating.exec(statement));
        QVERIFY(creating.exec(QStringLiteral("INSERT INTO about SELECT * FROM model.about")));
        QVERIFY(creating.exec(QStringLiteral("INSERT INTO figures SELECT * FROM model.figures")));

        // The second window starts meanwhile and enters its figures.
        QList<UserFigure> second;
        for (int i = 1; i <= 10; ++i)
            second << figure(QStringLiteral("t"), QStringLiteral("k=%1").arg(i), QStringLiteral("c"),
                             QString::number(i));
        QString problem;
        std::atomic<bool> started = false;
        // The second window runs on its own thread with its own store. It finds the file while the
        // first window's transaction is still open.
        std::thread window([&] {
            started = true;
            UserFigures store(path);
            problem = store.problem();
            try {
                for (const UserFigure &f : second)
                    store.put(f);
            } catch (const DatabaseError &e) {
                problem += e.message();
            }
        });
        // The main thread waits until the thread has begun, then gives it 500 ms to meet the open
        // transaction before committing.
        while (!started)
            std::this_thread::yield();
        QThread::msleep(500);
        // The commit is checked only after the join, so a failed check cannot leave the thread
        // running.
        const bool committed = creating.exec(QStringLiteral("COMMIT"));
        window.join();
        QVERIFY(committed);
        // The second window must neither complain nor lose a put while it waits for the commit.
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        UserFigures store(path);
        QVERIFY2(store.problem().isEmpty(), qPrintable(store.problem()));
        // The one file holds the first window's figure and all ten of the second's, and nothing
        // was set aside.
        QStringList stored = describe(store.all()), expected = describe(QList<UserFigure>{first} + second);
        stored.sort();
        expected.sort();
        QCOMPARE(stored, expected);
        QCOMPARE(setAsideNames(dir.path()), QStringList());
    }

    void aFolderInPlaceOfTheFileIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(kFileName);
        // A non-empty folder stands at the file's path.
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        UserFigures store(path);
        // The store names the path in its problem, cannot be written, and leaves the folder and
        // its contents alone.
        QVERIFY(store.problem().contains(QDir::toNativeSeparators(path)));
        QVERIFY(!store.isWritable());
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, store.put(figure(QStringLiteral("t"), QString(), QStringLiteral("c"), QStringLiteral("1"))));
        QVERIFY(QFileInfo(path + QStringLiteral("/inside")).isDir());
        QVERIFY(setAsideNames(dir.path()).isEmpty());
    }

    // A write that fails throws, and neither the file nor the figures in memory change.
    void failedWriteKeepsTheEarlierContent_data()
    {
        // Without the read-only folder, a folder made at the journal's path keeps SQLite from
        // creating its journal.
        QTest::addColumn<bool>("readOnlyFolder"); // otherwise a folder takes the journal's name
        QTest::newRow("read-only folder") << true;
        QTest::newRow("journal cannot be created") << false;
    }

    void failedWriteKeepsTheEarlierContent()
    {
        QFETCH(bool, readOnlyFolder);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        const QString path = folder + QLatin1Char('/') + kFileName;
        const QString journal = path + QStringLiteral("-journal");
        const UserFigure a =
            figure(QStringLiteral("t"), QStringLiteral("k=1"), QStringLiteral("c"), QStringLiteral("1"));
        UserFigure aChanged = a;
        aChanged.used = QStringLiteral("2");
        const UserFigure b =
            figure(QStringLiteral("t"), QStringLiteral("k=2"), QStringLiteral("c"), QStringLiteral("5"));
        const QStringList before = describe(QList<UserFigure>{a});
        {
            UserFigures store(path);
            store.put(a);
            if (readOnlyFolder) {
                // Read and execute only. The file can still be read, but no journal can be created
                // beside it.
                QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
                if (!refusesNewFiles(folder)) {
                    // Permissions are restored before skipping, so QTemporaryDir can still delete
                    // the folder.
                    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                    QSKIP("the folder accepts writes despite its permissions (running as the superuser)");
                }
            } else {
                // The folder is made non-empty, so it cannot simply be removed in the journal's
                // place.
                QVERIFY(QDir().mkpath(journal + QStringLiteral("/x")));
            }
            // Each of the four writes below must throw, and neither the figures in memory nor the
            // revision may change.
            const quint64 revision = store.revision();
            QVERIFY_THROWS_EXCEPTION(DatabaseError, store.put(aChanged));
            QVERIFY_THROWS_EXCEPTION(DatabaseError, store.put({b, aChanged}));
            QVERIFY_THROWS_EXCEPTION(DatabaseError, store.remove(a.table, a.keys, a.column));
            QVERIFY_THROWS_EXCEPTION(DatabaseError, store.removeAll());
            QCOMPARE(describe(store.all()), before);
            QCOMPARE(store.revision(), revision);
            try {
                store.put(b);
                QFAIL("no exception");
            } catch (const DatabaseError &e) {
                // The message names the file by its native path.
                QVERIFY2(e.message().contains(QDir::toNativeSeparators(path)), qPrintable(e.message()));
            }
        }
        // Permissions are restored and the blocking folder removed. A fresh store then must find
        // only a, the content from before the failures.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(journal).removeRecursively();
        UserFigures store(path);
        QVERIFY2(store.problem().isEmpty(), qPrintable(store.problem()));
        QCOMPARE(describe(store.all()), before);
    }

    void damagedFileInReadOnlyFolderIsLeftInPlace()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(kFileName);
        const QByteArray content("not a figures file");
        QVERIFY(writeBytes(path, content));
        // Without write access to the folder, no set-aside copy can be made beside the file.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        const bool refuses = refusesNewFiles(dir.path());
        if (refuses) {
            // The damaged file cannot be set aside, so the store reports it by path, shows no
            // figures and refuses every put.
            UserFigures store(path);
            QVERIFY2(store.problem().contains(QDir::toNativeSeparators(path)), qPrintable(store.problem()));
            QVERIFY(store.all().isEmpty());
            QVERIFY_THROWS_EXCEPTION(DatabaseError, store.put(figure(QStringLiteral("t"), QString(),
                                                                     QStringLiteral("c"), QStringLiteral("1"))));
        }
        // Permissions are restored before QSKIP and before the checks, so the folder can be
        // cleaned up in every case.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!refuses)
            QSKIP("the folder accepts writes despite its permissions (running as the superuser)");
        QCOMPARE(readBytes(path), content);
        QVERIFY(setAsideNames(dir.path()).isEmpty());
    }

    // Export, remove everything, import: the same figures, every field, with either line end.
    void csvRoundTrip_data()
    {
        QTest::addColumn<bool>("lfOnly");
        QTest::newRow("CR LF") << false;
        QTest::newRow("LF") << true;
    }

    void csvRoundTrip()
    {
        QFETCH(bool, lfOnly);
        QTemporaryDir dir;
        UserFigures store(dir.filePath(kFileName));
        // tricky has a decimal point in its typed text and a time with milliseconds at UTC-5. Its
        // origin holds a comma, guillemets, a line break and double quotes, all of which need
        // quoting in CSV.
        UserFigure tricky =
            entered(QStringLiteral("fiveDRO"), QStringLiteral("max=250"), QStringLiteral("55"), QStringLiteral("0.12"));
        tricky.entered = QDateTime(QDate(2026, 3, 1), QTime(7, 5, 9, 42), QTimeZone(-5 * 3600));
        tricky.origin = QStringLiteral("от Петрова, «цех 2»,\n\"ОТК\"");
        UserFigure range = entered(QStringLiteral("oneKRTO"), QStringLiteral("max=250; id=1"),
                                   QStringLiteral("tochn_tip1"), QStringLiteral("3т-6"));
        range.entered = QDateTime(QDate(2026, 1, 5), QTime(8, 0), QTimeZone::utc());
        // The keys hold spaces and Cyrillic text, and the time has no zone.
        UserFigure warpage = entered(QStringLiteral("threeSKET"),
                                     QStringLiteral("max=0,1; tip=Разовые формы; vid=Нетермообрабатываемые отливки"),
                                     QStringLiteral("stepen_korob"), QStringLiteral("4-7"));
        warpage.entered = QDateTime(QDate(2025, 7, 1), QTime(23, 59, 59));
        store.put({tricky, range, warpage});
        const QStringList before = describe(store.all());

        const QString csv = dir.filePath(QStringLiteral("team.csv"));
        // The export returns the number of figures written.
        QCOMPARE(exportUserFigures(store, csv), 3);
        QByteArray bytes = readBytes(csv);
        // The file starts with the UTF-8 byte order mark.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // The LF row turns every CR LF into LF, so the importer must read both line ends.
        if (lfOnly) {
            bytes.replace("\r\n", "\n");
            QVERIFY(writeBytes(csv, bytes));
        }
        store.removeAll();
        // All three come back into the emptied store, every field equal, in memory and on disk.
        const FigureImport import = importAll(store, csv);
        QCOMPARE(import.added.size(), 3);
        QCOMPARE(import.refused, 0);
        QCOMPARE(describe(store.all()), before);
        QCOMPARE(describe(UserFigures(dir.filePath(kFileName)).all()), before);
    }

    // Against the stored figures, a file's figure is new, repeats a stored one, or would replace
    // one: replacements are stored only when asked for, and the question and the summary name
    // what happens. The columns may come in any order, separated as a Russian spreadsheet does.
    void importSortsTheFileAgainstTheStoredFigures_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<bool>("replace");
        QTest::newRow("commas, replaced") << QChar(u',') << true;
        QTest::newRow("semicolons, kept") << QChar(u';') << false;
    }

    void importSortsTheFileAgainstTheStoredFigures()
    {
        QFETCH(QChar, separator);
        QFETCH(bool, replace);
        QTemporaryDir dir;
        UserFigures store(dir.filePath(kFileName));
        // The stored "9т" is used as "99", the value that a replacement from the file would
        // change.
        const UserFigure byHand = entered(QStringLiteral("oneKRTO"), QStringLiteral("max=250; id=1"),
                                          QStringLiteral("tochn_tip1"), QStringLiteral("9т"));
        const UserFigure same =
            entered(QStringLiteral("fiveDRO"), QStringLiteral("max=10"), QStringLiteral("3"), QStringLiteral("0,12"));
        const UserFigure other =
            entered(QStringLiteral("fiveDRO"), QStringLiteral("max=400"), QStringLiteral("3"), QStringLiteral("1"));
        store.put({byHand, same, other});

        // ref_column first; with semicolons the decimal comma stands unquoted, as a spreadsheet
        // writes it
        const auto line = [&](const QString &table, const QString &keys, const QString &column, const QString &typed,
                              const QString &origin) {
            // The value cell is left empty, so the used value must come from the typed text. Any
            // cell holding the separator is quoted. With commas, "0,12" gets quotes; with
            // semicolons, "max=250; id=1" gets them and "0,12" stays bare.
            QStringList cells = {QStringLiteral("Таблица"),
                                 QStringLiteral("строка"),
                                 QStringLiteral("графа"),
                                 typed,
                                 QString(),
                                 QStringLiteral("2026-12-12T16:31:00Z"),
                                 origin,
                                 table,
                                 keys};
            for (QString &c : cells)
                if (c.contains(separator))
                    c = QLatin1Char('"') + c + QLatin1Char('"');
            // ref_column comes first, to check that columns are found by the header and not by
            // position.
            return (QStringList{column} + cells).join(separator);
        };
        // The header is written with commas, then they are turned into the row's separator.
        const QString header =
            QStringLiteral("ref_column,Таблица,Строка,Графа,Как введено,Значение,Дата,Источник,ref_table,keys")
                .replace(u',', separator);
        const QString csv = dir.filePath(QStringLiteral("team.csv"));
        // The file has three lines. The oneKRTO line would replace "9т" with "5". The max=10 line
        // repeats a stored figure, though with another origin and time. The max=16 line is new.
        QVERIFY(writeBytes(csv, QStringList{header, line("oneKRTO", "max=250; id=1", "tochn_tip1", "5", ""),
                                            line("fiveDRO", "max=10", "3", "0,12", "от Петрова"),
                                            line("fiveDRO", "max=16", "3", "0,14", "")}
                                    .join(QStringLiteral("\r\n"))
                                    .toUtf8()));

        const auto import = readFigureImport(store, csv);
        QVERIFY(import);
        QCOMPARE(import->added.size(), 1);
        // The empty value cell is filled from the typed text. The empty origin becomes "imported
        // from team.csv", and the "Z" time is read as UTC.
        QCOMPARE(import->added.first().used, QStringLiteral("0,14"));
        QCOMPARE(import->added.first().origin, QStringLiteral("импортировано из team.csv"));
        QCOMPARE(import->added.first().entered, QDateTime(QDate(2026, 12, 12), QTime(16, 31), QTimeZone::utc()));
        QCOMPARE(import->unchanged, 1);
        QCOMPARE(import->replacements.size(), 1);
        QCOMPARE(import->refused, 0);
        // The question names the number of cells and both texts: "now «9т», in the file «5»".
        const QString question = replacementQuestion(*import);
        QVERIFY2(question.contains(QStringLiteral("для 1 ячейки"))
                     && question.contains(QStringLiteral("сейчас «9т», в файле «5»")),
                 qPrintable(question));

        applyFigureImport(store, *import, replace);
        const FigureRequest cell =
            request(QStringLiteral("oneKRTO"),
                    {{QStringLiteral("max"), QStringLiteral("250")}, {QStringLiteral("id"), QStringLiteral("1")}},
                    QStringLiteral("tochn_tip1"));
        // Whether the replacement was stored depends only on the flag given to applyFigureImport.
        QCOMPARE(store.find(cell)->typed, replace ? QStringLiteral("5") : QStringLiteral("9т"));
        QCOMPARE(store.find(cell)->used, replace ? QStringLiteral("5") : QStringLiteral("99"));
        // The repeated figure keeps its stored origin and time.
        QCOMPARE(describe(*store.find(request(QStringLiteral("fiveDRO"),
                                              {{QStringLiteral("max"), QStringLiteral("10")}}, QStringLiteral("3")))),
                 describe(same));
        // Three stored figures plus one added, whether or not the replacement was taken.
        QCOMPARE(store.count(), 4);

        const QString summary = importSummary(*import, replace);
        // Without replacement, the summary reports nothing replaced and adds a line for the
        // earlier figures that were kept because the replacement was not confirmed.
        const QStringList expected =
            replace ? QStringList{QStringLiteral("Добавлено: 1 значение."), QStringLiteral("Заменено: 1 значение."),
                                  QStringLiteral("Без изменений: 1 значение."), QStringLiteral("Отклонено: 0 строк.")}
                    : QStringList{QStringLiteral("Добавлено: 1 значение."), QStringLiteral("Заменено: 0 значений."),
                                  QStringLiteral("Оставлены ваши прежние (замена не подтверждена): 1 значение."),
                                  QStringLiteral("Без изменений: 1 значение."), QStringLiteral("Отклонено: 0 строк.")};
        for (const QString &e : expected)
            QVERIFY2(summary.contains(e), qPrintable(summary));
    }

    // A record that is no valid figure is refused with its line and its reason, by the checks of
    // a typed figure; the good records around it are taken.
    void badRecordsAreRefusedWithTheirLines_data()
    {
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("fragment");
        // Changes one part of kLine3, which is otherwise a valid line.
        const auto third = [](const QString &from, const QString &to) { return QString(kLine3).replace(from, to); };
        // A oneKRTO line whose class text and value cell the row chooses.
        const auto cls = [](const QString &typed, const QString &used = QString()) {
            return QStringLiteral("Таблица 9,св. 100 до 250,сплавы,%1,%2,2026-12-12T19:31:00+03:00,,oneKRTO,max=250; "
                                  "id=1,tochn_tip1")
                .arg(typed, used);
        };
        QTest::newRow("class abc") << cls(QStringLiteral("abc"))
                                   << QStringLiteral("Класса точности abc нет в стандарте");
        QTest::newRow("class 17") << cls(QStringLiteral("17")) << QStringLiteral("Класса точности 17 нет в стандарте");
        // The used value "5" does not follow from the typed "9т", whose value is "99".
        QTest::newRow("a value the typed text does not give")
            << cls(QStringLiteral("9т"), QStringLiteral("5"))
            << QStringLiteral("«Значение» («5») не отвечает графе «Как введено»");
        QTest::newRow("allowance -5") << QStringLiteral(
            "Таблица 6,x,ряд 1,-5,-5,2026-12-12T19:31:00+03:00,,elevenOP,max=1; vidokonobrab=Черновая,1")
                                      << QStringLiteral("больше нуля");
        QTest::newRow("unknown table") << third(QStringLiteral(",fiveDRO,"), QStringLiteral(",twelveX,"))
                                       << QStringLiteral("справочной таблицы «twelveX» в программе нет");
        QTest::newRow("the same cell twice") << third(QStringLiteral("max=16"), QStringLiteral("max=10"))
                                             << QStringLiteral("та же ячейка, что в строке 2");
        QTest::newRow("keys of another form")
            << third(QStringLiteral("max=16"), QStringLiteral("max 16")) << QStringLiteral("«max 16» не того вида");
        QTest::newRow("a cell too many") << kLine3 + QStringLiteral(",x") << QStringLiteral("11 граф вместо 10");
        // Drops the last cell, leaving nine.
        QTest::newRow("a cell short") << QString(kLine3).section(QLatin1Char(','), 0, -2)
                                      << QStringLiteral("9 граф вместо 10");
        QTest::newRow("empty ref_table") << third(QStringLiteral(",fiveDRO,"), QStringLiteral(",,"))
                                         << QStringLiteral("не указана справочная таблица");
        // Only the final cell of kLine3 is ",3", so this empties ref_column alone.
        QTest::newRow("empty ref_column")
            << third(QStringLiteral(",3"), QStringLiteral(",")) << QStringLiteral("не указан столбец");
        // Empties the typed cell and keeps the value cell.
        QTest::newRow("empty figure") << third(QStringLiteral("\"0,14\",\"0,14\""), QStringLiteral(",\"0,14\""))
                                      << QStringLiteral("не указано значение, как оно введено");
        QTest::newRow("bad date") << third(QStringLiteral("2026-12-12T19:31:00+03:00"), QStringLiteral("12.12.2026"))
                                  << QStringLiteral("дата «12.12.2026» не распознана");
    }

    void badRecordsAreRefusedWithTheirLines()
    {
        QFETCH(QString, bad);
        QFETCH(QString, fragment);
        QTemporaryDir dir;
        UserFigures store(dir.filePath(kFileName));
        const QString csv = dir.filePath(QStringLiteral("team.csv"));
        QVERIFY(writeBytes(csv,
                           QStringList{kHeader, kLine2, bad, QString(), kLine4}.join(QStringLiteral("\r\n")).toUtf8()));
        const FigureImport import = importAll(store, csv);
        QCOMPARE(import.refused, 1);
        QCOMPARE(import.refusals.size(), 1);
        QCOMPARE(import.refusals.first().line, 3);
        QVERIFY2(import.refusals.first().reason.contains(fragment), qPrintable(import.refusals.first().reason));
        // The summary lists each refused line with its number and its reason.
        QVERIFY2(importSummary(import, true)
                     .contains(QStringLiteral("Отклонено: 1 строка:\nстрока 3: ") + import.refusals.first().reason),
                 qPrintable(importSummary(import, true)));
        QCOMPARE(import.added.size(), 2);
        QCOMPARE(store.count(), 2);
    }

    // A file that is no file of figures as a whole is refused and nothing of it is stored.
    void malformedImportStoresNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("size"); // the file is made this long (with zero bytes), when not 0
        QTest::addColumn<QString>("fragment");
        const auto file = [](const QStringList &lines) { return lines.join(QStringLiteral("\r\n")).toUtf8(); };

        QTest::newRow("unterminated quote")
            << file({kHeader, kLine2, kLine3, QStringLiteral("Таблица 9,\"св. 16"), QStringLiteral("до 25,Ряд 3")})
            << qint64(0) << QStringLiteral("в строке 4: открыта кавычка");
        QTest::newRow("header lacks a column")
            << file({QString(kHeader).remove(QStringLiteral(",keys")), kLine2}) << qint64(0) << QStringLiteral("keys");
        // Bytes that are not valid UTF-8.
        QTest::newRow("not UTF-8") << QByteArray("\xD2\xE0\xE1\xEB\xE8\xF6\xE0,\r\n") << qint64(0)
                                   << QStringLiteral("UTF-8");
        QTest::newRow("not UTF-8 further on") << file({kHeader, kLine2}) + QByteArray("\r\n\xD2\xE0,\r\n") << qint64(0)
                                              << QStringLiteral("UTF-8 (строка 3)");
        // A byte order mark and a line break, with no header.
        QTest::newRow("empty file") << QByteArray("\xEF\xBB\xBF\r\n") << qint64(0) << QStringLiteral("пуст");
        // Said as a calculation file too large is said.
        QTest::newRow("too large") << file({kHeader, kLine2}) << kImportFileLimit + 1
                                   << QStringLiteral("не загружен: он больше 64 МБ. Ни одно значение");
        // A 70000-character line is longer than the line limit that the message states as 64 KB.
        QTest::newRow("a line too long") << file({kHeader, kLine2, QString(70000, QLatin1Char('x'))}) << qint64(0)
                                         << QStringLiteral("строка 3 длиннее 64 КБ");
        QStringList many{kHeader};
        for (int i = 1; i <= kImportFigureLimit + 1; ++i)
            many << QStringLiteral("т,с,г,1,1,2026-12-12T19:31:00+03:00,,fiveDRO,max=%1,3").arg(i);
        // One figure more than kImportFigureLimit. The message states the limit as 20000.
        QTest::newRow("too many figures") << file(many) << qint64(0) << QStringLiteral("не больше 20000 значений");
    }

    void malformedImportStoresNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, size);
        QFETCH(QString, fragment);
        QTemporaryDir dir;
        const QString path = dir.filePath(kFileName);
        UserFigures store(path);
        // a figure the file would replace
        store.put(
            entered(QStringLiteral("fiveDRO"), QStringLiteral("max=10"), QStringLiteral("3"), QStringLiteral("9")));
        const QStringList before = describe(store.all());

        const QString csv = dir.filePath(QStringLiteral("team.csv"));
        QVERIFY(writeBytes(csv, content));
        // resize pads the file with zero bytes up to the row's size.
        if (size > 0) {
            QFile f(csv);
            QVERIFY(f.resize(size));
        }
        try {
            importAll(store, csv);
            QFAIL("the file was accepted");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("team.csv")) && e.message().contains(fragment),
                     qPrintable(e.message()));
        }
        // Nothing changed, in memory or on disk.
        QCOMPARE(describe(store.all()), before);
        QCOMPARE(describe(UserFigures(path).all()), before);
    }

    // The reading tells its progress as it goes and stops when told to, giving nothing.
    void readingTellsItsProgressAndCanBeCancelled()
    {
        QTemporaryDir dir;
        UserFigures store(dir.filePath(kFileName));
        QStringList lines{kHeader};
        for (int i = 1; i <= 1200; ++i)
            lines << QStringLiteral("т,с,г,1,1,2026-12-12T19:31:00+03:00,,fiveDRO,max=%1,3").arg(i);
        const QString csv = dir.filePath(QStringLiteral("team.csv"));
        // LF line ends, and enough lines for the progress to be reported several times.
        QVERIFY(writeBytes(csv, lines.join(QStringLiteral("\n")).toUtf8()));
        const qint64 size = QFileInfo(csv).size();

        QList<qint64> told;
        // The callback returns true to go on. Here it goes on only while total is the file's full
        // size.
        const auto all = readFigureImport(store, csv, [&](qint64 read, qint64 total) {
            told << read;
            return total == size;
        });
        QVERIFY(all);
        QCOMPARE(all->added.size(), 1200);
        // The bytes read only grow, and the last report is the whole file.
        QVERIFY(told.size() >= 3);
        QVERIFY(std::is_sorted(told.begin(), told.end()));
        QCOMPARE(told.last(), size);

        int calls = 0;
        // Returning false on the second call cancels the read. The result is empty, and nothing
        // reaches the store.
        QVERIFY(!readFigureImport(store, csv, [&](qint64, qint64) { return ++calls < 2; }));
        QCOMPARE(calls, 2);
        QCOMPARE(store.count(), 0);
    }

    void exportFailureIsReported()
    {
        QTemporaryDir dir;
        UserFigures store(dir.filePath(kFileName));
        store.put(figure(QStringLiteral("t"), QString(), QStringLiteral("c"), QStringLiteral("1")));
        // The target's folder does not exist.
        const QString target = dir.filePath(QStringLiteral("missing/team.csv"));
        try {
            exportUserFigures(store, target);
            QFAIL("no exception");
        } catch (const DatabaseError &e) {
            // The message names the target by its native path, and no file is left at the target.
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(target)), qPrintable(e.message()));
        }
        QVERIFY(!QFileInfo::exists(target));
    }

    // The disk takes no byte more: the export says why, and the earlier file is as it was.
    void exportOnAFullDiskKeepsTheEarlierFile()
    {
        QTemporaryDir dir;
        UserFigures store(dir.filePath(kFileName));
        store.put(figure(QStringLiteral("t"), QString(), QStringLiteral("c"), QStringLiteral("1")));
        const QString target = dir.filePath(QStringLiteral("team.csv"));
        const QByteArray earlier = "earlier figures\r\n";
        QVERIFY(writeBytes(target, earlier));
        // Hidden files are listed too, so no leftover temporary file may remain after the failure.
        const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        try {
            // The export runs while the FullDisk object lives and is expected to fail with the
            // reason that writeFailureReason gives for FullDisk::kError.
            FullDisk full;
            exportUserFigures(store, target);
            QFAIL("no exception");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(writeFailureReason(FullDisk::kError, target)), qPrintable(e.message()));
        }
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The earlier content is byte for byte unchanged.
        QCOMPARE(file.readAll(), earlier);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files);
    }
};

// Makes a QCoreApplication without a GUI, which is enough for the SQL and file checks.
QTEST_GUILESS_MAIN(TestUserFigures)
#include "tst_userfigures.moc"
