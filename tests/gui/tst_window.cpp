// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a person meets it: the tabs that refuse every change, the menu tab, the exit
// confirmation, and start-up on a database that cannot be opened.
#include "app/PageControl.h"
#include "app/Startup.h"
#include "app/SummaryPanel.h"
#include "app/TForm1.h"
#include "app/Translations.h"
#include "pages/Step1Page.h"
#include "pages/StepPage.h"
#include "refdata/RefStore.h"
#include "standard/ProcessCatalogue.h"
#include "support/MemoryStore.h"
#include "support/WindowFixture.h"
#include "widgets/CommandButton.h"
#include "widgets/FocusFrame.h"
#include "widgets/MessageBox.h"
#include "widgets/NumericEntry.h"
#include "widgets/PathChooser.h"

#include <QAction>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestWindow : public QObject {
    Q_OBJECT

    MemoryStore store;

    static void clickTab(TForm1 &w, int index)
    {
        PageTabBar *bar = w.pageControl()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    static void pressAndRelease(QWidget *button)
    {
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
    }
    static QList<bool> enabledSteps(TForm1 &w)
    {
        QList<bool> out;
        for (int n = 1; n <= 4; ++n)
            out << w.pageControl()->isStepEnabled(n);
        return out;
    }

private slots:
    void laterPagesFollowFirstFrame()
    {
        // Before its first frame the window holds step 1's page alone, behind all its tabs; pages
        // 2-4 follow the first paint without anything asking for them, each behind its tab.
        TForm1 w(store);
        PageControl *pages = w.pageControl();
        QCOMPARE(pages->tabBar()->count(), 5);
        QCOMPARE(pages->pageCount(), 1);
        QVERIFY(!w.laterPagesBuilt());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(w.laterPagesBuilt());
        QCOMPARE(pages->pageCount(), 4);
        for (int n = 1; n <= 4; ++n) {
            QVERIFY(pages->page(n));
            QCOMPARE(pages->tabBar()->tabData(n).toString(), pages->page(n)->objectName());
        }
        QCOMPARE(pages->currentStep(), 1);
        QVERIFY(!pages->page(2)->isVisible());
    }

    void processChosenBeforeLaterPages()
    {
        // A process chosen while pages 2-4 are not built yet still gives Step 3's mass entry its
        // range: the pages are built at once instead of the range being passed over.
        const CastingProcess &process = castingProcesses().at(4);
        TForm1 w(store);
        QVERIFY(!w.laterPagesBuilt());
        w.step1()->processButtonClick(process);
        QVERIFY(w.laterPagesBuilt());
        QCOMPARE(named<QLabel>(w, "labelmassa")->text(), process.massMaxText);
        auto *mass = named<NumericEntry>(w, "massaedit4_1");
        QCOMPARE(mass->maxValue(), process.massMax);
        QCOMPARE(mass->maxLength(), process.massLength);
    }

    void startsOnStepOne()
    {
        auto w = openWindow(store);
        QCOMPARE(w->objectName(), QStringLiteral("Form1"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Tochlit"));
        QCOMPARE(w->size(), QSize(1200, 832));
        QCOMPARE(w->pageControl()->currentStep(), 1);
        QCOMPARE(enabledSteps(*w), (QList<bool>{true, false, false, false}));
        // The first frame of the page holds the focus and the Default flag.
        auto *frame = named<FocusFrame>(*w, "obodok1_1");
        QVERIFY(frame->isDefaultFrame());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(frame));
        QVERIFY(!named<FocusFrame>(*w, "obodok1_2")->isEnabled());
        QVERIFY(!named<QWidget>(*w, "sdalee1")->isEnabled());
        // The summary panel's value items stay hidden until confirmed.
        QVERIFY(!w->summary()->isItemShown(QStringLiteral("srazmer")));
    }

    void tabsRefuseEveryChange()
    {
        auto w = openWindow(store);
        for (int index : {2, 3, 4, 1}) {
            clickTab(*w, index);
            QCOMPARE(w->pageControl()->currentStep(), 1);
        }
        bool allow = true;
        w->sPageControl1Changing(allow);
        QVERIFY(!allow);
        // Even an enabled tab other than the shown one cannot be chosen.
        w->showStepPage(2);
        QCOMPARE(enabledSteps(*w), (QList<bool>{false, true, false, false}));
        clickTab(*w, 1);
        QCOMPARE(w->pageControl()->currentStep(), 2);
    }

    void showStepPageKeepsOneTabEnabled()
    {
        auto w = openWindow(store);
        for (int n : {3, 4, 2, 1}) {
            w->showStepPage(n);
            QCOMPARE(w->pageControl()->currentStep(), n);
            for (int k = 1; k <= 4; ++k)
                QCOMPARE(w->pageControl()->isStepEnabled(k), k == n);
        }
    }

    void menuTabOpensTheMenuOnly()
    {
        auto w = openWindow(store);
        clickTab(*w, 0);
        QTRY_VERIFY(w->popupMenu1()->isVisible());
        QCOMPARE(w->pageControl()->currentStep(), 1);
        w->popupMenu1()->hide();
        // Every item but "Выход", its file dialog cancelled, does nothing: no box, no page
        // change, the window stays.
        for (const char *name : {"N2", "N3", "xcel1", "N7", "N4", "N5"}) {
            auto *action = w->findChild<QAction *>(QString::fromLatin1(name));
            QVERIFY2(action, name);
            PathChooser::setNextPath(QString());
            action->trigger();
        }
        QCOMPARE(MessageBox::shownCount(), 0);
        QVERIFY(w->isVisible());
        QCOMPARE(w->pageControl()->currentStep(), 1);
        // The shortcuts stand beside the items; Esc is live for "Выход".
        QCOMPARE(w->findChild<QAction *>(QStringLiteral("N6"))->shortcut(), QKeySequence(Qt::Key_Escape));
        QVERIFY(w->findChild<QAction *>(QStringLiteral("N6"))->text().endsWith(QStringLiteral("\tEsc")));
        QCOMPARE(w->popupMenu2()->actions().size(), 0);
    }

    void menuExitAsksAndClosesOnYes()
    {
        auto w = openWindow(store);
        MessageBox::setNextAnswer(MessageBox::Answer::No);
        w->findChild<QAction *>(QStringLiteral("N6"))->trigger();
        QCOMPARE(MessageBox::last().kind, QStringLiteral("question"));
        QCOMPARE(MessageBox::last().caption, QStringLiteral("Выход из программы"));
        QCOMPARE(MessageBox::last().text, QStringLiteral("Вы дейтвительно завершить работу?"));
        QVERIFY(w->isVisible());
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        w->findChild<QAction *>(QStringLiteral("N6"))->trigger();
        QVERIFY(!w->isVisible());
    }

    void exitButtonNoRestoresStepOne()
    {
        auto w = openWindow(store);
        auto *exit = named<CommandButton>(*w, "sexit");
        MessageBox::setNextAnswer(MessageBox::Answer::No);
        pressAndRelease(exit);
        QCOMPARE(MessageBox::shownCount(), 1);
        QVERIFY(w->isVisible());
        QVERIFY(exit->isEnabled());
        // The press kept the focus on the current sub-step's frame.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(named<FocusFrame>(*w, "obodok1_1")));
        if (auto *calc = w->findChild<QWidget *>(QStringLiteral("sok2")))
            QVERIFY(calc->isEnabled());

        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        pressAndRelease(exit);
        QVERIFY(!w->isVisible());
    }

    void stepFourExitNoKeepsStepFour()
    {
        auto w = openWindow(store);
        w->showStepPage(4);
        MessageBox::setNextAnswer(MessageBox::Answer::No);
        QTest::mouseClick(named<QWidget>(*w, "sButton1"), Qt::LeftButton);
        QCOMPARE(MessageBox::shownCount(), 1);
        QCOMPARE(w->pageControl()->currentStep(), 4);
        QVERIFY(w->isVisible());
    }

    void closeBoxAsksNothing()
    {
        auto w = openWindow(store);
        w->close();
        QCOMPARE(MessageBox::shownCount(), 0);
        QVERIFY(!w->isVisible());
    }

    void corruptDataMdbEndsBeforeAnyWindow()
    {
        QTemporaryDir current;
        QFile bad(current.filePath(QStringLiteral("Data.mdb")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("this is not an Access database, only text pretending to be one\n");
        bad.close();
        MessageBox::resetRecord();
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        // The program's own folder holds a shipped database: a broken Data.mdb must not fall back to it.
        Program p = startProgram(current.path(), QStringLiteral(TOCHLIT_BINARY_DIR "/bin"));
        QVERIFY(!p.window);
        QCOMPARE(MessageBox::shownCount(), 1);
        QCOMPARE(MessageBox::last().kind, QStringLiteral("error"));
        QVERIFY(!MessageBox::last().text.isEmpty());
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TForm1 *>(top));
    }

    // Every box speaks Russian, down to the Cyrillic "ОК"; the exit question has "Да" as its
    // default answer.
    void boxesHaveRussianButtons_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("defaultCaption");
        QTest::newRow("exit question") << "question" << QStringList{"Да", "Нет"} << "Да";
        QTest::newRow("warning") << "warning" << QStringList{"ОК"} << "";
        QTest::newRow("error") << "error" << QStringList{"ОК"} << "";
    }
    // The file dialogs' "Тип" column names a folder in Russian.
    void fileDialogNamesFoldersInRussian()
    {
        QVERIFY(installQtTranslation(*qApp));
        QTemporaryDir dir;
        QCOMPARE(QFileIconProvider().type(QFileInfo(dir.path())), QString("Папка"));
    }

    void boxesHaveRussianButtons()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, captions);
        QFETCH(QString, defaultCaption);
        QVERIFY(installQtTranslation(*qApp));
        auto w = openWindow(store);
        QStringList shown;
        QString shownDefault;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !shown.isEmpty())
                return;
            for (QAbstractButton *b : box->buttons())
                shown << b->text().remove(QLatin1Char('&'));
            if (box->defaultButton())
                shownDefault = box->defaultButton()->text().remove(QLatin1Char('&'));
            box->button(kind == QLatin1String("question") ? QMessageBox::No : QMessageBox::Ok)->click();
        });
        poll.start(10);
        if (kind == QLatin1String("question"))
            w->N6Click();
        else if (kind == QLatin1String("warning"))
            MessageBox::warning(w.get(), QStringLiteral("Ошибка"), QStringLiteral("Введен некорректный размер"));
        else
            MessageBox::error(w.get(), QStringLiteral("Нет связи с базой данных"));
        shown.sort();
        QCOMPARE(shown, captions);
        if (!defaultCaption.isEmpty())
            QCOMPARE(shownDefault, defaultCaption);
        QVERIFY(w->isVisible());
    }

    void missingShippedDatabaseEndsWithAnError()
    {
        QTemporaryDir current, program;
        MessageBox::resetRecord();
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        Program p = startProgram(current.path(), program.path());
        QVERIFY(!p.window);
        QCOMPARE(MessageBox::last().kind, QStringLiteral("error"));
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
