// SPDX-License-Identifier: GPL-3.0-or-later
// "Справка": F1 and the menu item open the help at the section of the step shown, wherever the
// focus is; the sections are complete (every placeholder filled, every link leading to a
// section that exists); the coverage and the database named follow the data in use; the pictures
// of the pages were rendered by the build; the search goes on into the other sections.
#include "app/HelpBook.h"
#include "app/HelpWindow.h"
#include "pages/StepPage.h"
#include "refdata/OpenDatabase.h"
#include "refdata/ReferenceData.h"
#include "standard/Tables.h"
#include "support/FigureAnswers.h"
#include "support/Wizard.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

using namespace wizard;

namespace {

QString plainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// The help's first line: the section's heading.
QString shownHeading(const HelpWindow &help) { return help.browser()->document()->firstBlock().text().simplified(); }

void pressF1()
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key_F1);
}

void activate(QWidget &window)
{
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// The help shows the section of step n, whose heading names the page's own title.
void expectStepSection(TForm1 &window, int n)
{
    HelpWindow *help = window.helpWindow();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->currentSection(), HelpBook::sectionOfStep(n));
    const QString title = window.stepPage(n)->titleLabel()->text().simplified();
    QVERIFY2(shownHeading(*help).endsWith(title), qPrintable(shownHeading(*help) + " / " + title));
    QVERIFY(shownHeading(*help).startsWith(QStringLiteral("Шаг %1").arg(n)));
}

// The test ends at the first step whose section is not shown.
#define EXPECT_STEP_SECTION(window, n)                                                                                 \
    do {                                                                                                               \
        expectStepSection(window, n);                                                                                  \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

// A copy of the shipped database that a test may change.
QString copyOfShippedDatabase(const QTemporaryDir &dir, const char *name)
{
    const QString shipped = QStringLiteral(TOCHLIT_BINARY_DIR "/bin/") + QString::fromLatin1(kShippedDatabaseName);
    const QString copy = dir.filePath(QString::fromLatin1(name));
    if (!QFile::copy(shipped, copy))
        qFatal("cannot copy %s", qPrintable(shipped));
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

void execute(const QString &database, const QString &statement)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("change"));
        db.setDatabaseName(database);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
        QCOMPARE(query.numRowsAffected(), 1);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("change"));
}

// "48 из 216": the figures of a table as the coverage section gives them.
QPair<int, int> coverageOf(const QString &sectionText, const QString &refTable)
{
    const QString title = standard::tableTitle(refTable);
    const qsizetype at = sectionText.indexOf(title);
    if (at < 0)
        return {-1, -1};
    static const QRegularExpression count(QStringLiteral("(\\d+) из (\\d+)"));
    const QRegularExpressionMatch m = count.match(sectionText, at + title.size());
    return m.hasMatch() ? QPair<int, int>{m.captured(1).toInt(), m.captured(2).toInt()} : QPair<int, int>{-1, -1};
}

// The sources the section names for Table 9: its row of the table of sources, which the row of
// Table 11 follows.
QString sourcesOfTable9(const QString &sectionText)
{
    const qsizetype table = sectionText.indexOf("Откуда перенесены значения");
    const qsizetype from = sectionText.indexOf(standard::tableTitle("oneKRTO"), table);
    const qsizetype to = sectionText.indexOf(standard::tableTitle("twoSTPO"), from);
    return table < 0 || from < 0 || to < 0 ? QString() : sectionText.mid(from, to - from);
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void f1OnEachStepOpensThatStepsSection();
    void menuItemOpensTheSectionOfTheStepShown();
    void everySectionIsComplete();
    void coverageAndDatabaseFollowTheDataInUse();
    void picturesOfThePagesWereRenderedByTheBuild();
    void searchGoesOnIntoTheOtherSections();
    void searchTakesYoForYe();
    void f1InADialogOpensItsSection();
    void helpOverAModalDialogIsUsable();
};

// A casting taken through the four steps; on each, F1 is pressed where the focus happens to be
// (in an entry just typed into, on a frame), with the help left open from the step before.
void TestHelp::f1OnEachStepOpensThatStepsSection()
{
    MemoryStore store = wizardStore();
    auto window = openWindow(store);
    Person p(*window);
    const Casting c = {"sSpeedButton5", 1, 1, "500", "10", "200", "t1", "t3", "2,5", {"120"}, "sSpeedButton18"};
    QVERIFY(!window->helpWindow());

    // Step 1, the size typed and not yet calculated: the help leaves it in its entry.
    QTabBar *processTabs = named<QTabWidget>(*window, "sPageControl2")->tabBar();
    QTest::mouseClick(processTabs, Qt::LeftButton, {}, processTabs->tabRect(c.processTab - 1).center());
    p.click(c.process);
    p.click("sok");
    p.click("sSpeedButton14");
    p.type("srazmer1", c.size);
    pressF1();
    EXPECT_STEP_SECTION(*window, 1);
    activate(*window);
    QCOMPARE(named<NumericEntry>(*window, "srazmer1")->plainText(), c.size);
    p.click("sok2");
    QCOMPARE(window->worksheet().get("srazmer"), c.size);
    p.pass("sdalee1", 2);

    pressF1();
    EXPECT_STEP_SECTION(*window, 2);
    activate(*window);
    p.step2(c);

    pressF1();
    EXPECT_STEP_SECTION(*window, 3);
    activate(*window);
    p.step3(c);

    pressF1();
    EXPECT_STEP_SECTION(*window, 4);
    QCOMPARE(window->findChildren<HelpWindow *>().size(), 1);
}

// "Настройка" → "Справка", chosen with the mouse, on the step shown.
void TestHelp::menuItemOpensTheSectionOfTheStepShown()
{
    MemoryStore store = wizardStore();
    auto window = openWindow(store);
    window->showStepPage(3);
    PageTabBar *tabs = window->pageControl()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QMenu *menu = window->popupMenu1();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    auto *item = window->findChild<QAction *>("N5");
    QVERIFY(item);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    expectStepSection(*window, 3);
}

// Every section has its heading, every placeholder is filled, every link leads to a section
// and an anchor that exist, and no file of the help is left out of the contents.
void TestHelp::everySectionIsComplete()
{
    MemoryStore store = wizardStore();
    HelpBook book(store, HelpBook::defaultPictureFolder());
    QSet<QString> listed;
    QHash<QString, QString> html;
    for (const HelpSection &section : HelpBook::sections()) {
        QVERIFY2(!section.title.isEmpty(), qPrintable(section.id));
        listed << section.id + ".html";
        html.insert(section.id, book.html(section.id));
    }
    const QStringList files = QDir(":/help").entryList({"*.html"});
    QCOMPARE(QSet<QString>(files.begin(), files.end()), listed);

    static const QRegularExpression link(R"(href="([a-z0-9]+)\.html(?:#([a-z0-9-]+))?")");
    for (auto it = html.cbegin(); it != html.cend(); ++it) {
        QVERIFY2(!it.value().contains("{{"), qPrintable(it.key()));
        for (QRegularExpressionMatchIterator m = link.globalMatch(it.value()); m.hasNext();) {
            const QRegularExpressionMatch target = m.next();
            const QString where = it.key() + " → " + target.captured(0);
            QVERIFY2(html.contains(target.captured(1)), qPrintable(where));
            if (!target.captured(2).isEmpty())
                QVERIFY2(html[target.captured(1)].contains(QString("name=\"%1\"").arg(target.captured(2))),
                         qPrintable(where));
        }
    }
    for (int step = 1; step <= 4; ++step)
        QVERIFY(HelpBook::hasSection(HelpBook::sectionOfStep(step)));
}

// The section on the reference data is made from the database in use each time it is shown: after
// another database is put in use (as "Опции" does) — a copy of the shipped data with one figure
// more, naming another source — the section counts that figure, names that source and that file.
// "О программе" gives the date of the database's file, and the licence.
void TestHelp::coverageAndDatabaseFollowTheDataInUse()
{
    QTemporaryDir dir;
    const QString first = copyOfShippedDatabase(dir, "first.sqlite");
    QFile file(first);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime(QDate(2021, 3, 4), QTime(10, 0)), QFileDevice::FileModificationTime));
    file.close();
    const QString second = copyOfShippedDatabase(dir, "second.sqlite");
    execute(second, "UPDATE oneKRTO SET tochn_tip1 = 99, sources = 'LM' WHERE rowid = "
                    "(SELECT rowid FROM oneKRTO WHERE tochn_tip1 IS NULL LIMIT 1)");

    ReferenceData data({openDatabaseFile(first), ReferenceData::Kind::Chosen, first}, nullptr);
    QWidget owner;
    HelpWindow help(data, &owner);
    help.showSection("about");
    QVERIFY(help.browser()->toPlainText().contains("04.03.2021"));
    QVERIFY(help.browser()->toPlainText().contains("(GPL-3.0-or-later)"));
    help.showSection("data");
    const QString before = help.browser()->toPlainText();
    QVERIFY(before.contains(QDir::toNativeSeparators(first)));
    const QPair<int, int> counted = coverageOf(before, "oneKRTO");
    QVERIFY(counted.first >= 0 && counted.first < counted.second);
    QVERIFY(!sourcesOfTable9(before).contains("LM"));

    data.setDatabase({openDatabaseFile(second), ReferenceData::Kind::Chosen, second});
    help.showSection("data");
    const QString after = help.browser()->toPlainText();
    QVERIFY(after.contains(QDir::toNativeSeparators(second)));
    QCOMPARE(coverageOf(after, "oneKRTO"), qMakePair(counted.first + 1, counted.second));
    QCOMPARE(coverageOf(after, "fiveDRO"), coverageOf(before, "fiveDRO"));
    QVERIFY(sourcesOfTable9(after).contains("LM — data file of the mass tolerances"));
}

// The build renders a picture of each page, and the step's section shows it.
void TestHelp::picturesOfThePagesWereRenderedByTheBuild()
{
    MemoryStore store;
    const QString folder = HelpBook::defaultPictureFolder();
    HelpBook book(store, folder);
    QList<QImage> pictures;
    for (int step = 1; step <= 4; ++step) {
        const QString path = QDir(folder).filePath(QString("step%1.png").arg(step));
        const QImage picture(path);
        QVERIFY2(!picture.isNull(), qPrintable(path + " was not rendered"));
        // The window's proportions, 1200 × 832.
        QVERIFY(qAbs(picture.height() - picture.width() * 832 / 1200) <= 1);
        QVERIFY(!pictures.contains(picture));
        pictures << picture;
        QVERIFY(book.html(HelpBook::sectionOfStep(step)).contains(QUrl::fromLocalFile(path).toString()));
    }
}

// Enter in the search line goes to the next place of the text, into the next section that holds
// it; sections without it are greyed in the contents; a text found nowhere is said so.
void TestHelp::searchGoesOnIntoTheOtherSections()
{
    MemoryStore store = wizardStore();
    QWidget owner;
    HelpWindow help(store, &owner);
    help.showSection("step1");
    QVERIFY(QTest::qWaitForWindowExposed(&help));

    const QString phrase = QStringLiteral("Запомнить и продолжить");
    help.searchLine()->setFocus();
    typeText(help.searchLine(), phrase);
    auto *contents = help.findChild<QListWidget *>("helpContents");
    auto itemOf = [&](const QString &id) {
        for (int row = 0; row < contents->count(); ++row)
            if (contents->item(row)->data(Qt::UserRole).toString() == id)
                return contents->item(row);
        return static_cast<QListWidgetItem *>(nullptr);
    };
    QVERIFY(itemOf("about")->foreground() != itemOf("data")->foreground());

    QTest::keyClick(help.searchLine(), Qt::Key_Return);
    QCOMPARE(help.currentSection(), QString("data"));
    QCOMPARE(help.browser()->textCursor().selectedText(), phrase);
    QCOMPARE(contents->currentItem(), itemOf("data"));

    help.searchLine()->clear();
    typeText(help.searchLine(), QStringLiteral("шпиндель"));
    QTest::keyClick(help.searchLine(), Qt::Key_Return);
    QCOMPARE(help.currentSection(), QString("data"));
    QCOMPARE(help.findChild<QLabel *>("helpSearchState")->text(), QString("Не найдено"));
}

// "расчет" and "расчёт" find the same places, written either way.
void TestHelp::searchTakesYoForYe()
{
    MemoryStore store = wizardStore();
    QWidget owner;
    HelpWindow help(store, &owner);
    help.showSection("step1");
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    auto *state = help.findChild<QLabel *>("helpSearchState");
    QStringList found;
    for (const QString &word : {QStringLiteral("расчёт"), QStringLiteral("расчет"), QStringLiteral("РАСЧЕТ")}) {
        help.searchLine()->clear();
        typeText(help.searchLine(), word);
        found << state->text();
        QTest::keyClick(help.searchLine(), Qt::Key_Return);
        QCOMPARE(help.browser()->textCursor().selectedText().toLower().replace(QChar(0x0451), QChar(0x0435)),
                 QString("расчет"));
    }
    QCOMPARE(found[1], found[0]);
    QCOMPARE(found[2], found[0]);
}

// F1 in a dialog over the window opens the help at the dialog's section: one it names, one the
// program knows by its class, else the step's; a box over a dialog takes the dialog's.
void TestHelp::f1InADialogOpensItsSection()
{
    MemoryStore store = wizardStore();
    auto w = openWindow(store);
    QDialog named(w.get());
    named.setProperty("helpSection", "keys");
    named.show();
    QVERIFY(QTest::qWaitForWindowExposed(&named));
    QTest::keyClick(&named, Qt::Key_F1);
    QVERIFY(w->helpWindow());
    QCOMPARE(w->helpWindow()->currentSection(), QString("keys"));
    named.hide();

    QPrintPreviewDialog preview(w.get());
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &preview, Qt::Key_F1);
    QCOMPARE(w->helpWindow()->currentSection(), QString("step4"));
    QMessageBox box(QMessageBox::Information, "x", "y", QMessageBox::Ok, &preview);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    w->helpWindow()->showSection("about");
    QTest::keyClick(&box, Qt::Key_F1);
    QCOMPARE(w->helpWindow()->currentSection(), QString("step4"));
    box.hide();
    preview.hide();

    QDialog plain(w.get());
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QTest::keyClick(&plain, Qt::Key_F1);
    QCOMPARE(w->helpWindow()->currentSection(), QString("step1"));
}

// F1 in a modal dialog shows the help above the dialog, where the keyboard reaches it; Esc in the
// help closes the help alone, never asking the exit question.
void TestHelp::helpOverAModalDialogIsUsable()
{
    MemoryStore store = wizardStore();
    auto w = openWindow(store);
    QDialog modal(w.get());
    modal.setModal(true);
    modal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&modal));
    QTest::keyClick(&modal, Qt::Key_F1);
    HelpWindow *help = w->helpWindow();
    QVERIFY(help);
    QCOMPARE(help->parentWidget(), &modal);
    QVERIFY(help->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(help));
    help->activateWindow();
    QApplication::setActiveWindow(help);
    QTest::keyClick(help->findChild<QWidget *>("helpSearch"), Qt::Key_Escape);
    QVERIFY(!help->isVisible());
    QVERIFY(modal.isVisible());
    QCOMPARE(MessageBox::shownCount(), 0);
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
