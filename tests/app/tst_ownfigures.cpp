// The user's reference data in the window: the missing-figure dialog's checks, the start with a
// damaged file of the user's figures, the databases left byte for byte as they were, and "Опции"
// (the choice of a database file, the figures' export and import).
#include "app/MissingFigureDialog.h"
#include "app/OptionsDialog.h"
#include "app/Startup.h"
#include "refdata/OpenDatabase.h"
#include "refdata/ReferenceData.h"
#include "refdata/UserFigures.h"
#include "support/FigureAnswers.h"
#include "support/Wizard.h"
#include "widgets/MessageBox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace wizard;

namespace {

QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString shippedDatabase() { return QStringLiteral(TOCHLIT_BINARY_DIR "/bin/") + QString::fromLatin1(kShippedDatabaseName); }
QString fixture(const char *name) { return QStringLiteral(TOCHLIT_FIXTURES_DIR "/") + QString::fromLatin1(name); }

// A size tolerance of the column of class 9 at nominal sizes up to 63 mm, whose neighbours (the
// rows above and below, the next class) are known.
FigureRequest toleranceRequest() { return {"fiveDRO", {{"max", "63"}}, "9"}; }

MemoryStore toleranceStore()
{
    MemoryStore s;
    s.addTable("fiveDRO", {"max", "9", "11"},
               {{whole(10), txt("0,8"), txt("0,9")}, {whole(63), QVariant(), txt("1,5")}, {whole(160), txt("2,4"), txt("2")}});
    return s;
}

// Types `text` into the open dialog and presses "Запомнить и продолжить".
void enter(MissingFigureDialog &dialog, const QString &text)
{
    auto *entry = dialog.findChild<QLineEdit *>("figureEntry");
    entry->clear();
    typeText(entry, text);
    QTest::mouseClick(dialog.findChild<QPushButton *>("rememberButton"), Qt::LeftButton);
}

// Answers for every table, so that a calculation on any data goes through.
const QHash<QString, QString> kAnyAnswers = {
    {"oneKRTO", "9"},   {"twoSTPO", "10"},   {"threeSKET", "5"}, {"fourKTM", "9"},    {"fiveDRO", "1"},   {"sixDFSKO", "1"},
    {"sevenDMO", "5"},  {"eightRPNOO", "7"}, {"nineMLP", "1"},   {"tenODEO", "2"},   {"elevenOP", "2"}};

} // namespace

class TestOwnFigures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName("TochlitTest");
        QCoreApplication::setApplicationName("tst_ownfigures");
    }

    void badFiguresAreRefusedWithAReason_data()
    {
        QTest::addColumn<QString>("typed");
        for (const char *t : {"17", "abc", "-1", "", "0", "6-3т"})
            QTest::newRow(*t ? t : "empty") << QString::fromUtf8(t);
    }
    void badFiguresAreRefusedWithAReason()
    {
        QFETCH(QString, typed);
        MemoryStore store;
        MissingFigureDialog dialog({"oneKRTO", {{"max", "250"}, {"id", "1"}}, "tochn_tip1"}, store, "test");
        dialog.show();
        enter(dialog, typed);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.figure());
        auto *message = dialog.findChild<QLabel *>("figureMessage");
        QVERIFY(message->isVisible());
        QVERIFY(!message->text().isEmpty());
    }

    void aClassIsTakenAsPrinted()
    {
        MemoryStore store;
        MissingFigureDialog dialog({"oneKRTO", {{"max", "250"}, {"id", "1"}}, "tochn_tip1"}, store, "test");
        dialog.show();
        enter(dialog, "9т");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.figure()->typed, QString("9т"));
        QCOMPARE(dialog.figure()->used, QString("99"));
        QVERIFY(dialog.figure()->printedTable.contains("Таблица 9"));
    }

    // A figure out of order with its known neighbours is said; a second press keeps it, a new
    // text is looked at afresh.
    void aFigureOutOfOrderIsWarnedThenKept()
    {
        MemoryStore store = toleranceStore();
        MissingFigureDialog dialog(toleranceRequest(), store, "test");
        dialog.show();
        enter(dialog, "5");
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.findChild<QLabel *>("figureMessage")->isVisible());
        enter(dialog, "1,4");
        QVERIFY2(!dialog.isVisible(), qPrintable(dialog.findChild<QLabel *>("figureMessage")->text()));
        QCOMPARE(dialog.figure()->used, QString("1,4"));

        MissingFigureDialog again(toleranceRequest(), store, "test");
        again.show();
        enter(again, "5");
        QVERIFY(again.isVisible());
        QTest::mouseClick(again.findChild<QPushButton *>("rememberButton"), Qt::LeftButton);
        QVERIFY(!again.isVisible());
        QCOMPARE(again.figure()->used, QString("5"));
    }

    void aDamagedFileOfOwnFiguresIsSetAsideAndTheProgramStarts()
    {
        QTemporaryDir current, data;
        const QString ownPath = data.filePath("user-figures.sqlite");
        QFile damaged(ownPath);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(3000, '\x5a'));
        damaged.close();
        MessageBox::resetRecord();
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        StartOptions options;
        options.ownFiguresPath = ownPath;
        Program p = startProgram(current.path(), QStringLiteral(TOCHLIT_BINARY_DIR "/bin"), options);
        QVERIFY(p.window);
        QCOMPARE(MessageBox::last().kind, QString("warning"));
        QVERIFY(!p.ownFigures->problem().isEmpty());
        // The damaged bytes are kept under another name.
        const QStringList aside = QDir(data.path()).entryList({"user-figures.sqlite.*"}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(digest(data.filePath(aside.first())), QCryptographicHash::hash(QByteArray(3000, '\x5a'), QCryptographicHash::Sha256));
    }

    // A file that takes no writes fails every figure entered for the same reason: the user is told
    // once, and every figure still serves the run.
    void anUnwritableFileWarnsOnce()
    {
        QTemporaryDir data;
        const QString path = data.filePath("own.sqlite");
        UserFigures own(path);
        QVERIFY(own.isWritable());
        // A folder in the journal's place keeps SQLite from writing, even for the superuser.
        QVERIFY(QDir().mkpath(path + "-journal/x"));
        ReferenceData refs({std::make_unique<MemoryStore>(toleranceStore()), ReferenceData::Kind::Shipped, QString()}, &own);
        int asked = 0;
        refs.setAsker([&](const FigureRequest &request, RefStore &) {
            ++asked;
            UserFigure f;
            f.table = request.table;
            f.keys = request.keyText();
            f.column = request.column;
            f.typed = f.used = QString::number(asked);
            f.entered = QDateTime::currentDateTime();
            return std::optional<UserFigure>(f);
        });
        QStringList told;
        refs.setSaveFailureHandler([&](const QString &message) { told << message; });
        const QStringList sizes = {"10", "63", "160"};
        for (const QString &max : sizes)
            QVERIFY(refs.supplyMissing({"fiveDRO", {{"max", max}}, "9"}).has_value());
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QDir::toNativeSeparators(path)), qPrintable(told.first()));
        // Asked once each; the unsaved figures serve without asking again.
        for (const QString &max : sizes)
            QCOMPARE(refs.supplyMissing({"fiveDRO", {{"max", max}}, "9"})->text, QString::number(sizes.indexOf(max) + 1));
        QCOMPARE(asked, 3);
    }

    // A calculation that asks for missing figures reads the database and writes only the user's
    // own file: the shipped data and a Data.mdb stay byte for byte as they were.
    void theDatabasesAreNeverWritten_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<bool>("asDataMdb");
        QTest::newRow("shipped data") << shippedDatabase() << false;
        QTest::newRow("Data.mdb") << fixture("reference-schema.mdb") << true;
    }
    void theDatabasesAreNeverWritten()
    {
        QFETCH(QString, database);
        QFETCH(bool, asDataMdb);
        QTemporaryDir current, program, data;
        const QString copy = asDataMdb ? current.filePath("Data.mdb") : program.filePath(kShippedDatabaseName);
        QVERIFY(QFile::copy(database, copy));
        const QByteArray before = digest(copy);

        StartOptions options;
        options.ownFiguresPath = data.filePath("own.sqlite");
        MessageBox::resetRecord();
        Program p = startProgram(current.path(), program.path(), options);
        QVERIFY(p.window);
        p.window->show();
        QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
        FigureAnswers answers(kAnyAnswers);
        Person person(*p.window);
        const Casting casting = {"sspeedbutton2", 1, 1, "200", "10", "100", "t1", "t3", "1", {"50", "120"}, "sSpeedButton18"};
        person.step1(casting.process, casting.processTab, casting.alloy, casting.size);
        QVERIFY(!QTest::currentTestFailed());
        // The synthetic figures of the Access file name no real class, so its use ends at step 2.
        if (!asDataMdb) {
            person.step2(casting);
            QVERIFY(!QTest::currentTestFailed());
            person.step3(casting);
            QVERIFY(!QTest::currentTestFailed());
        }
        QCOMPARE(answers.refused.size(), 0);
        if (!asDataMdb)
            QVERIFY(!answers.asked.isEmpty()); // the shipped data lacks figures this casting needs
        QCOMPARE(p.ownFigures->count(), answers.asked.size());
        p.window.reset();
        p.store.reset();
        QCOMPARE(digest(copy), before);
    }

    // "Опции": a file that is no reference database is refused and the database in use stays; a
    // good one is put in use and remembered; the shipped data can be taken back.
    void aChosenDatabaseIsCheckedBeforeUse()
    {
        QTemporaryDir dir;
        QSettings().remove(kChosenDatabaseKey);
        const QString bad = dir.filePath("Data.mdb");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, '\0'));
        f.close();
        UserFigures own(dir.filePath("own.sqlite"));
        ReferenceData data({openDatabaseFile(shippedDatabase()), ReferenceData::Kind::Shipped, shippedDatabase()}, &own);
        int changes = 0;
        OptionsDialog options(data, QStringLiteral(TOCHLIT_BINARY_DIR "/bin"), [&] { ++changes; });
        const QString shown = options.findChild<QLabel *>("databaseInUse")->text();

        MessageBox::resetRecord();
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        QVERIFY(!options.useDatabaseFile(bad));
        QCOMPARE(MessageBox::last().kind, QString("error"));
        QCOMPARE(data.kind(), ReferenceData::Kind::Shipped);
        QCOMPARE(options.findChild<QLabel *>("databaseInUse")->text(), shown);
        QCOMPARE(changes, 0);
        QVERIFY(!QSettings().contains(kChosenDatabaseKey));

        QVERIFY(options.useDatabaseFile(fixture("reference-schema.mdb")));
        QCOMPARE(data.kind(), ReferenceData::Kind::Chosen);
        QCOMPARE(QSettings().value(kChosenDatabaseKey).toString(), QFileInfo(fixture("reference-schema.mdb")).absoluteFilePath());
        QCOMPARE(changes, 1);

        QVERIFY(options.useShippedDatabase());
        QCOMPARE(data.kind(), ReferenceData::Kind::Shipped);
        QVERIFY(!QSettings().contains(kChosenDatabaseKey));
    }

    void exportDeleteImportGivesTheSameFigures()
    {
        QTemporaryDir dir;
        UserFigures own(dir.filePath("own.sqlite"));
        const QDateTime when = QDateTime(QDate(2026, 12, 1), QTime(10, 30));
        own.put(UserFigure{"oneKRTO", "max=250; id=1", "tochn_tip1", "3т-6", "55", when, "введено вручную",
                           "Таблица 9", "Св. 100 до 250", "сплавы"});
        own.put(UserFigure{"fiveDRO", "max=63", "9", "1.4", "1,4", when.addDays(1), "введено вручную", "Таблица 1",
                           "Св. 40 до 63", "класс 9"});
        const QList<UserFigure> before = own.all();
        ReferenceData data({openDatabaseFile(shippedDatabase()), ReferenceData::Kind::Shipped, shippedDatabase()}, &own);
        OptionsDialog options(data, QStringLiteral(TOCHLIT_BINARY_DIR "/bin"), {});
        auto *list = options.findChild<QTableWidget *>("ownFiguresTable");
        QCOMPARE(list->rowCount(), 2);

        const QString csv = dir.filePath("figures.csv");
        QVERIFY(options.exportFigures(csv));
        options.deleteFigure(1);
        options.deleteFigure(0);
        QCOMPARE(own.count(), 0);
        QCOMPARE(list->rowCount(), 0);
        QVERIFY(options.importFigures(csv));
        QCOMPARE(own.all(), before);
        QCOMPARE(list->rowCount(), 2);
    }
};

QTEST_MAIN(TestOwnFigures)
#include "tst_ownfigures.moc"
