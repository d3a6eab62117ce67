// SPDX-License-Identifier: GPL-3.0-or-later
// The user's reference data in the window: the missing-figure dialog's checks, the start with a
// damaged file of the user's figures, the databases left byte for byte as they were, and "Опции"
// (the choice of a database file, the figures' export and import).
#include "app/MissingFigureDialog.h"
#include "app/OptionsDialog.h"
#include "app/Startup.h"
#include "refdata/FigureEntry.h"
#include "refdata/FigureTerms.h"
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
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace wizard;

namespace {

// Reads the whole file and hashes it with SHA-256, returning an empty array if the file cannot be
// opened; the tests compare these digests before and after a run to show that a file's bytes did
// not change.
QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString shippedDatabase()
{
    // TOCHLIT_BINARY_DIR "/bin/" is joined as adjacent string literals at compile time, so the
    // path points into the build tree's program folder.
    return QStringLiteral(TOCHLIT_BINARY_DIR "/bin/") + QString::fromLatin1(kShippedDatabaseName);
}
QString fixture(const char *name) { return QStringLiteral(TOCHLIT_FIXTURES_DIR "/") + QString::fromLatin1(name); }

// A size tolerance of the column of class 9 at nominal sizes up to 63 mm, whose neighbours (the
// rows above and below, the next class) are known.
FigureRequest toleranceRequest() { return {"fiveDRO", {{"max", "63"}}, "9"}; }

// One "fiveDRO" table with key column "max" and figure columns "9" and "11"; the row at 63 leaves
// column 9 empty, which is the cell toleranceRequest asks for. Of its neighbours, 0,8 is above,
// 2,4 below and 1,5 in the next class, so a typed 5 lies above all of them while 1,4 lies between
// 0,8 and 2,4 and under 1,5.
MemoryStore toleranceStore()
{
    MemoryStore s;
    s.addTable(
        "fiveDRO", {"max", "9", "11"},
        {{whole(10), txt("0,8"), txt("0,9")}, {whole(63), QVariant(), txt("1,5")}, {whole(160), txt("2,4"), txt("2")}});
    return s;
}

// A figure as the missing-figure dialog makes it of the typed text.
UserFigure ownFigure(const char *table, const char *keys, const char *column, const char *typed, const QDateTime &when)
{
    // The stored `used` value comes from checkEntry on the typed text, so it may differ from
    // `typed`, while `typed` keeps the text exactly as entered.
    const FigureRequest request = FigureRequest::fromKeyText(table, keys, column);
    const FigureTerms terms = describeFigure(request);
    return UserFigure{request.table,
                      request.keyText(),
                      request.column,
                      QString::fromUtf8(typed),
                      checkEntry(request, typed).used,
                      when,
                      "введено вручную",
                      terms.table,
                      terms.row,
                      terms.column};
}

// Types `text` into the open dialog and presses "Запомнить и продолжить".
void enter(MissingFigureDialog &dialog, const QString &text)
{
    auto *entry = dialog.findChild<QLineEdit *>("figureEntry");
    // Clearing first makes a second call on the same dialog replace the earlier text instead of
    // appending to it.
    entry->clear();
    typeText(entry, text);
    QTest::mouseClick(dialog.findChild<QPushButton *>("rememberButton"), Qt::LeftButton);
}

// Answers for every table, so that a calculation on any data goes through.
const QHash<QString, QString> kAnyAnswers = {
    {"oneKRTO", "9"},  {"twoSTPO", "10"},   {"threeSKET", "5"}, {"fourKTM", "9"}, {"fiveDRO", "1"}, {"sixDFSKO", "1"},
    {"sevenDMO", "5"}, {"eightRPNOO", "7"}, {"nineMLP", "1"},   {"tenODEO", "2"}, {"elevenOP", "2"}};

} // namespace

// Each slot builds its own temporary folders and stores; the static MessageBox record and its
// scripted answers are reset wherever a test inspects message boxes.
class TestOwnFigures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Test mode points QStandardPaths at test locations, and the organization and application
        // names scope QSettings(), which aChosenDatabaseIsCheckedBeforeUse writes and removes.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName("TochlitTest");
        QCoreApplication::setApplicationName("tst_ownfigures");
    }

    void badFiguresAreRefusedWithAReason_data()
    {
        QTest::addColumn<QString>("typed");
        // An empty string cannot name its own row, so that row is called "empty".
        for (const char *t : {"17", "abc", "-1", "", "0", "6-3т"})
            QTest::newRow(*t ? t : "empty") << QString::fromUtf8(t);
    }
    void badFiguresAreRefusedWithAReason()
    {
        QFETCH(QString, typed);
        MemoryStore store;
        // An empty store gives the entry no neighbours, so only the typed text's own validity can
        // refuse it; a refusal keeps the dialog open, gives no figure and shows a non-empty
        // message.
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
        // The typed "9т" is kept as typed, while the value used becomes "99" and the figure's
        // printed table names Table 9.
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
        // The first press on an out-of-order figure only warns: the dialog stays open with its
        // message shown.
        enter(dialog, "5");
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.findChild<QLabel *>("figureMessage")->isVisible());
        // A different text after the warning is checked anew; 1,4 fits its neighbours, so one
        // press closes the dialog.
        enter(dialog, "1,4");
        QVERIFY2(!dialog.isVisible(), qPrintable(dialog.findChild<QLabel *>("figureMessage")->text()));
        QCOMPARE(dialog.figure()->used, QString("1,4"));

        // A fresh dialog starts with no pending warning, so the warn-then-keep path is tested from
        // a clean state.
        MissingFigureDialog again(toleranceRequest(), store, "test");
        again.show();
        enter(again, "5");
        QVERIFY(again.isVisible());
        // A second press with the same text unchanged is what turns the warning into acceptance of
        // "5".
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
        // A file filled with one repeated byte is not a valid database, so opening the user's
        // figures must fail.
        damaged.write(QByteArray(3000, '\x5a'));
        damaged.close();
        // Resetting the record makes last() the box raised during startup; the scripted Ok answers
        // it so no modal box waits.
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
        QCOMPARE(digest(data.filePath(aside.first())),
                 QCryptographicHash::hash(QByteArray(3000, '\x5a'), QCryptographicHash::Sha256));
    }

    // A file that takes no writes fails every figure entered for the same reason: the user is told
    // once, and every figure still serves the run.
    void anUnwritableFileWarnsOnce()
    {
        QTemporaryDir data;
        const QString path = data.filePath("own.sqlite");
        // The file is opened while still writable; `own` is declared before `refs`, so it outlives
        // the ReferenceData that holds its address.
        UserFigures own(path);
        QVERIFY(own.isWritable());
        // A folder in the journal's place keeps SQLite from writing, even for the superuser.
        QVERIFY(QDir().mkpath(path + "-journal/x"));
        // ReferenceData gets its own copy of the tolerance store, marked as shipped, with no file
        // path.
        ReferenceData refs({std::make_unique<MemoryStore>(toleranceStore()), ReferenceData::Kind::Shipped, QString()},
                           &own);
        int asked = 0;
        // The asker numbers its answers by call: sizes 10, 63 and 160 get "1", "2" and "3" in
        // turn, so size 63 at index 1 expects "2" below.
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
        // Each supplyMissing must still return a figure even though saving it fails.
        for (const QString &max : sizes)
            QVERIFY(refs.supplyMissing({"fiveDRO", {{"max", max}}, "9"}).has_value());
        // Three failed saves with the same cause produce a single message, and that message names
        // the file by its native path.
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QDir::toNativeSeparators(path)), qPrintable(told.first()));
        // Asked once each; the unsaved figures serve without asking again.
        for (const QString &max : sizes)
            QCOMPARE(refs.supplyMissing({"fiveDRO", {{"max", max}}, "9"})->text,
                     QString::number(sizes.indexOf(max) + 1));
        // Three calls in all means the second pass over the sizes was served from the figures kept
        // in memory, without asking again.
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
        // The database is copied into the folder startProgram reads it from, the current folder
        // for Data.mdb and the program folder for the shipped file, so the digest covers exactly
        // the file the program opens.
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
        const Casting casting = {"sspeedbutton2", 1, 1, "200", "10", "100", "t1", "t3", "1", {"50", "120"},
                                 "sSpeedButton18"};
        person.step1(casting.process, casting.processTab, casting.alloy, casting.size);
        // A failed QVERIFY or QCOMPARE inside a helper returns only from that helper, so the test
        // checks currentTestFailed after each step to stop there.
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
        // Each figure asked for during the run is stored once in the user's own file, so the
        // counts match.
        QCOMPARE(p.ownFigures->count(), answers.asked.size());
        // The window and the store are released first, so the program has let go of the file
        // before its digest is taken again.
        p.window.reset();
        p.store.reset();
        QCOMPARE(digest(copy), before);
    }

    // "Опции": a file that is no reference database is refused and the database in use stays; a
    // good one is put in use and remembered; the shipped data can be taken back.
    void aChosenDatabaseIsCheckedBeforeUse()
    {
        QTemporaryDir dir;
        // Removing the key clears a choice left by an earlier run, so the "not remembered" checks
        // start from nothing.
        QSettings().remove(kChosenDatabaseKey);
        const QString bad = dir.filePath("Data.mdb");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A zero-filled file named Data.mdb has the right name but is no database.
        f.write(QByteArray(8192, '\0'));
        f.close();
        UserFigures own(dir.filePath("own.sqlite"));
        ReferenceData data({openDatabaseFile(shippedDatabase()), ReferenceData::Kind::Shipped, shippedDatabase()},
                           &own);
        int changes = 0;
        OptionsDialog options(data, QStringLiteral(TOCHLIT_BINARY_DIR "/bin"), [&] { ++changes; });
        const QString shown = options.findChild<QLabel *>("databaseInUse")->text();

        MessageBox::resetRecord();
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        // The refusal shows an error box and changes nothing: the data stays Shipped, the label
        // keeps its text, the callback never runs and no choice is saved.
        QVERIFY(!options.useDatabaseFile(bad));
        QCOMPARE(MessageBox::last().kind, QString("error"));
        QCOMPARE(data.kind(), ReferenceData::Kind::Shipped);
        QCOMPARE(options.findChild<QLabel *>("databaseInUse")->text(), shown);
        QCOMPARE(changes, 0);
        QVERIFY(!QSettings().contains(kChosenDatabaseKey));

        // A good file switches the data to Chosen, saves its absolute path and fires the change
        // callback once.
        QVERIFY(options.useDatabaseFile(fixture("reference-schema.mdb")));
        QCOMPARE(data.kind(), ReferenceData::Kind::Chosen);
        QCOMPARE(QSettings().value(kChosenDatabaseKey).toString(),
                 QFileInfo(fixture("reference-schema.mdb")).absoluteFilePath());
        QCOMPARE(changes, 1);

        // Going back to the shipped data removes the saved choice, so the next start uses the
        // shipped file again.
        QVERIFY(options.useShippedDatabase());
        QCOMPARE(data.kind(), ReferenceData::Kind::Shipped);
        QVERIFY(!QSettings().contains(kChosenDatabaseKey));
    }

    // Export and import say what they did; the count under the coverage follows every change.
    void exportDeleteImportGivesTheSameFigures()
    {
        QTemporaryDir dir;
        UserFigures own(dir.filePath("own.sqlite"));
        const QDateTime when = QDateTime(QDate(2026, 12, 1), QTime(10, 30));
        own.put(ownFigure("oneKRTO", "max=250; id=1", "tochn_tip1", "3т-6", when));
        own.put(ownFigure("fiveDRO", "max=63", "9", "1.4", when.addDays(1)));
        const QList<UserFigure> before = own.all();
        ReferenceData data({openDatabaseFile(shippedDatabase()), ReferenceData::Kind::Shipped, shippedDatabase()},
                           &own);
        OptionsDialog options(data, QStringLiteral(TOCHLIT_BINARY_DIR "/bin"), {});
        auto *list = options.findChild<QTableWidget *>("ownFiguresTable");
        auto *coverage = options.findChild<QPlainTextEdit *>("coverageText");
        // The " (" after the number keeps counted(2) from also matching a count such as 20.
        const auto counted = [&](int n) {
            return coverage->toPlainText().contains(QStringLiteral("Собственных значений пользователя: %1 (").arg(n));
        };
        QCOMPARE(list->rowCount(), 2);
        QVERIFY(counted(2));

        const QString csv = dir.filePath("figures.csv");
        MessageBox::resetRecord();
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        QVERIFY(options.exportFigures(csv));
        QCOMPARE(MessageBox::last().kind, QString("information"));
        QVERIFY2(MessageBox::last().text.contains("записано: 2 значения."), qPrintable(MessageBox::last().text));
        // Row 1 is deleted before row 0; in the other order, index 1 would be past the end of the
        // one remaining row.
        options.deleteFigure(1);
        QVERIFY(counted(1));
        options.deleteFigure(0);
        QCOMPARE(own.count(), 0);
        QCOMPARE(list->rowCount(), 0);
        QVERIFY(counted(0));
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        QVERIFY(options.importFigures(csv));
        // Comparing whole records shows every field, the entry date included, survives the CSV
        // round trip.
        QCOMPARE(own.all(), before);
        QCOMPARE(list->rowCount(), 2);
        QVERIFY(counted(2));
        QCOMPARE(MessageBox::last().kind, QString("information"));
        QVERIFY2(MessageBox::last().text.contains("Добавлено: 2 значения."), qPrintable(MessageBox::last().text));
    }

    // A figure typed by hand is never replaced unasked: the question names the old and the new
    // value, "Нет" keeps it, and the summary says so.
    void importAsksBeforeReplacing()
    {
        QTemporaryDir dir;
        UserFigures own(dir.filePath("own.sqlite"));
        const UserFigure byHand =
            ownFigure("oneKRTO", "max=250; id=5", "tochn_tip1", "9т", QDateTime::currentDateTime());
        own.put(byHand);
        const QString csv = dir.filePath("team.csv");
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Semicolons separate fields and each keys value is quoted because it contains "; ". The
        // first row collides with the hand-typed figure (max=250; id=5), the second is new, and
        // the third has an invalid class.
        file.write("Таблица;Строка;Графа;Как введено;Значение;Дата;Источник;ref_table;keys;ref_column\r\n"
                   "т;с;г;5;;2026-12-12T19:30:00+03:00;;oneKRTO;\"max=250; id=5\";tochn_tip1\r\n"
                   "т;с;г;7;;2026-12-12T19:30:00+03:00;;oneKRTO;\"max=630; id=5\";tochn_tip1\r\n"
                   "т;с;г;abc;;2026-12-12T19:30:00+03:00;;oneKRTO;\"max=100; id=5\";tochn_tip1\r\n");
        file.close();
        ReferenceData data({openDatabaseFile(shippedDatabase()), ReferenceData::Kind::Shipped, shippedDatabase()},
                           &own);
        OptionsDialog options(data, QStringLiteral(TOCHLIT_BINARY_DIR "/bin"), {});

        MessageBox::resetRecord();
        // "No" answers the replacement question for the colliding row; "Ok" closes the summary
        // box.
        MessageBox::setAnswers({MessageBox::Answer::No, MessageBox::Answer::Ok});
        QVERIFY(options.importFigures(csv));
        const QList<MessageBox::Record> boxes = MessageBox::recorded();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0].kind, QString("question"));
        QVERIFY2(boxes[0].text.contains("сейчас «9т», в файле «5»"), qPrintable(boxes[0].text));
        QCOMPARE(boxes[1].kind, QString("information"));
        for (const char *line : {"Добавлено: 1 значение.", "Заменено: 0 значений.",
                                 "Оставлены ваши прежние (замена не подтверждена): 1 значение.",
                                 "Отклонено: 1 строка:\nстрока 4: Класса точности abc нет в стандарте"})
            QVERIFY2(boxes[1].text.contains(QString::fromUtf8(line)), qPrintable(boxes[1].text));
        // The hand-typed figure plus the one new row make two; the value typed by hand still reads
        // "9т".
        QCOMPARE(own.count(), 2);
        QCOMPARE(own.find(FigureRequest::fromKeyText("oneKRTO", "max=250; id=5", "tochn_tip1"))->typed, QString("9т"));
    }

    // "Отмена" in the progress of a long import leaves the figures as they were, and says nothing.
    void aCancelledImportChangesNothing()
    {
        QTemporaryDir dir;
        UserFigures own(dir.filePath("own.sqlite"));
        own.put(ownFigure("fiveDRO", "max=63", "9", "1,4", QDateTime::currentDateTime()));
        const QList<UserFigure> before = own.all();
        const QString csv = dir.filePath("team.csv");
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Таблица,Строка,Графа,Как введено,Значение,Дата,Источник,ref_table,keys,ref_column\n");
        // Keys from max=100001 upward are all distinct and never meet the existing max=63, and the
        // file grows past 1 MiB so the import runs long enough to show its progress dialog.
        for (int i = 1; i <= 18000; ++i)
            file.write(
                QStringLiteral("т,с,г,2,,2026-12-12T19:30:00+03:00,,fiveDRO,max=%1,9\n").arg(i + 100000).toUtf8());
        file.close();
        QVERIFY(file.size() > 1024 * 1024);
        ReferenceData data({openDatabaseFile(shippedDatabase()), ReferenceData::Kind::Shipped, shippedDatabase()},
                           &own);
        OptionsDialog options(data, QStringLiteral(TOCHLIT_BINARY_DIR "/bin"), {});

        bool seen = false;
        QTimer canceller;
        // With a zero interval the timer fires whenever events are processed, including inside the
        // import's progress loop, and cancels as soon as the progress dialog is visible.
        connect(&canceller, &QTimer::timeout, [&] {
            auto *progress = options.findChild<QProgressDialog *>("importProgress");
            if (progress && progress->isVisible()) {
                seen = true;
                progress->cancel();
            }
        });
        canceller.start(0);
        MessageBox::resetRecord();
        // Should a box come, it is answered rather than left waiting.
        MessageBox::setAnswers({MessageBox::Answer::Ok, MessageBox::Answer::Ok});
        QVERIFY(!options.importFigures(csv));
        // `seen` proves the cancel really happened; without it, a false return could come from
        // some other failure.
        QVERIFY(seen);
        QCOMPARE(own.all(), before);
        QCOMPARE(MessageBox::shownCount(), 0);
    }

    // "Изменить…" shows the figure as it is now and speaks of changing it; the user's other
    // figures are its known neighbours.
    void editShowsTheCurrentFigure()
    {
        QTemporaryDir dir;
        UserFigures own(dir.filePath("own.sqlite"));
        // Process row 5 of Table 9 has no figures in the shipped data.
        own.put(ownFigure("oneKRTO", "max=250; id=5", "tochn_tip1", "9т", QDateTime::currentDateTime().addSecs(-60)));
        // Both figures are in the same process row, which gives tochn_tip2 a known neighbour in
        // tochn_tip1; the test relies on the figure entered later, "11т", sitting in list row 1.
        own.put(ownFigure("oneKRTO", "max=250; id=5", "tochn_tip2", "11т", QDateTime::currentDateTime()));
        ReferenceData data({openDatabaseFile(shippedDatabase()), ReferenceData::Kind::Shipped, shippedDatabase()},
                           &own);
        OptionsDialog options(data, QStringLiteral(TOCHLIT_BINARY_DIR "/bin"), {});
        options.show();
        auto *list = options.findChild<QTableWidget *>("ownFiguresTable");
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(list->item(1, 3)->text(), QString("11т"));
        list->selectRow(1);

        QString title, entryText, current, intro, button, warning;
        bool keptAfterWarning = false;
        // The edit button opens a modal dialog whose own event loop runs this queued call, so the
        // lambda finds the dialog through activeModalWidget.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<MissingFigureDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            title = dialog->windowTitle();
            auto *entry = dialog->findChild<QLineEdit *>("figureEntry");
            entryText = entry->text();
            if (auto *label = dialog->findChild<QLabel *>("figureCurrent"))
                current = label->text();
            if (auto *label = dialog->findChild<QLabel *>("figureIntro"))
                intro = label->text();
            auto *save = dialog->findChild<QPushButton *>("rememberButton");
            button = save->text();
            entry->clear();
            // "7" is finer than the neighbouring "9т" in the same row, so the first press warns
            // and the second one keeps it.
            typeText(entry, "7");
            QTest::mouseClick(save, Qt::LeftButton);
            if (dialog->isVisible())
                warning = dialog->findChild<QLabel *>("figureMessage")->text();
            QTest::mouseClick(save, Qt::LeftButton);
            keptAfterWarning = !dialog->isVisible();
            // Rejecting a dialog that is still open ends its modal loop, so a failure cannot hang
            // the test.
            if (dialog->isVisible())
                dialog->reject();
        });
        QTest::mouseClick(options.findChild<QPushButton *>("editFigureButton"), Qt::LeftButton);

        QCOMPARE(title, QString("Изменить собственное значение"));
        QCOMPARE(entryText, QString("11т"));
        QVERIFY2(current.startsWith("11т (введено вручную, "), qPrintable(current));
        QVERIFY2(!intro.contains("расчёт"), qPrintable(intro));
        QCOMPARE(button, QString("Сохранить"));
        QVERIFY2(warning.contains("Класс 7 точнее, чем у соседней ячейки «Цветные легкие нетермообрабатываемые сплавы» "
                                  "(класс 9т) той же строки")
                     && warning.contains("Нажмите «Сохранить» ещё раз"),
                 qPrintable(warning));
        QVERIFY(keptAfterWarning);
        QCOMPARE(own.find(FigureRequest::fromKeyText("oneKRTO", "max=250; id=5", "tochn_tip2"))->typed, QString("7"));
        // After the edit, the selection stays on the changed figure, which now shows "7".
        const QModelIndexList selected = list->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(list->item(selected.first().row(), 3)->text(), QString("7"));
    }
};

// QTEST_MAIN builds the application object and runs the private slots in declaration order; the
// .moc include is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestOwnFigures)
#include "tst_ownfigures.moc"
