// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TForm1.h"

#include "app/CalculationFileActions.h"
#include "app/DialogRules.h"
#include "app/DocumentActions.h"
#include "app/HelpWindow.h"
#include "app/MissingFigureDialog.h"
#include "app/OptionsDialog.h"
#include "app/PageControl.h"
#include "app/ReferenceTablesWindow.h"
#include "app/SummaryPanel.h"
#include "pages/ResultsPage.h"
#include "pages/Step1Page.h"
#include "pages/Step2Page.h"
#include "pages/Step3Page.h"
#include "pages/StepPage.h"
#include "refdata/ReferenceData.h"
#include "widgets/MessageBox.h"
#include "worksheet/Worksheet.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

namespace {

const QString kExitCaption = QStringLiteral("Выход из программы");
// How the question to save an unsaved calculation ends when the program is closed.
const QString kBeforeExit = QStringLiteral("перед выходом?");

} // namespace

TForm1::TForm1(ReferenceData &data, QWidget *parent) : TForm1(data, &data, parent) {}

TForm1::TForm1(RefStore &store, QWidget *parent) : TForm1(store, nullptr, parent) {}

TForm1::TForm1(RefStore &store, ReferenceData *data, QWidget *parent)
    : QWidget(parent), m_store(store), m_data(data), m_worksheet(new Worksheet)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tochlit"));
    setAttribute(Qt::WA_StyledBackground, true);

    // The pages and the summary stand on a canvas of the window's full size; where the screen is
    // smaller, the window is made to fit it (showEvent) and the canvas scrolls.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("formScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // A click on a control that takes no focus leaves the focus where it was, as without it.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_canvas = new QWidget;
    m_canvas->setObjectName(QStringLiteral("formCanvas"));
    m_canvas->setFixedSize(kFullSize);
    scroll->setWidget(m_canvas);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    // Room for a scrollbar beside the full canvas, for a screen that cuts the other direction.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    setMaximumSize(kFullSize + QSize(bar, bar));
    resize(kFullSize);

    buildMenus();

    m_pages = new PageControl(m_canvas);
    m_pages->setObjectName(QStringLiteral("sPageControl1"));
    m_pages->setGeometry(QRect(QPoint(0, 0), kFullSize));
    m_pages->addMenuTab(QStringLiteral("   Настройка   "), QStringLiteral("sTabSheet3"));
    connect(m_pages->tabBar(), &PageTabBar::tabPressed, this, &TForm1::onTabPressed);

    buildSteps(false);

    // Every dialog over the window fits the screen and has its help on F1.
    qApp->installEventFilter(new DialogRules([this](const QString &section) { showHelp(section); },
                                             [this] { return HelpBook::sectionOfStep(m_pages->currentStep()); }, this));

    // A figure the database lacks is asked for in the standard's terms, over this window.
    if (m_data) {
        // From the question, "Справочные таблицы…" opens the table of the figure over the question.
        const MissingFigureDialog::TablesOpener tables = [this](const QString &table) {
            if (UserFigures *own = m_data->ownFigures())
                ReferenceTablesWindow::showTables(QApplication::activeModalWidget(), m_data->database(), *own, table);
        };
        m_data->setAsker([this, tables](const FigureRequest &request, RefStore &database) {
            return MissingFigureDialog::ask(this, request, database, m_data->describe(), m_data->knownOwnFigures(),
                                            tables);
        });
        // Every figure a step's calculation needs is asked for in one question.
        m_data->setCollectedAsker([this, tables](const QList<FigureRequest> &needed,
                                                 const FigureRecollection &recollect, RefStore &database) {
            return MissingFigureDialog::askAll(this, needed, recollect, database, m_data->describe(),
                                               m_data->knownOwnFigures(), tables);
        });
        m_data->setSaveFailureHandler([this](const QString &message) {
            MessageBox::warning(this, QStringLiteral("Собственные значения"),
                                message + QStringLiteral("\n\nВведённое значение используется до закрытия программы."));
        });
    }
}

void TForm1::buildSteps(bool replacing)
{
    m_step1 = new Step1Page(*this, m_pages->pageParent());
    // What step 1 finds bounds the entries of steps 2 and 3, and may withdraw step 3's figures.
    connect(m_step1, &Step1Page::processChosen, this,
            [this](const CastingProcess &process) { step3()->setMassRange(process); });
    connect(m_step1, &Step1Page::overallSizeCalculated, this, [this] { step2()->boundByOverallSize(); });
    connect(m_step1, &Step1Page::calculationEnded, this, [this] { step3()->earlierStepCalculated(); });
    connect(m_step1, &Step1Page::passedOn, this, [this] { step3()->limitNominalSizes(); });
    // Step 1's "Выход" and step 4's "Выход" end through the exit confirmation.
    connect(m_step1, &Step1Page::exitRequested, this, [this] { exitConfirmation(true); });
    if (replacing) {
        m_pages->insertPage(1, m_step1);
        buildLaterPages();
    } else {
        m_pages->addPage(m_step1, QStringLiteral("      Шаг 1.      "));
        for (const QString &caption : {QStringLiteral("      Шаг 2.     "), QStringLiteral("      Шаг 3.       "),
                                       QStringLiteral("      Шаг 4      ")})
            m_pages->addStepTab(caption);
    }

    // The summary panel stands on the window above the page control, visible on every page.
    m_summary = new SummaryPanel(*m_worksheet, m_canvas);
    m_summary->setGeometry(784, 108, 377, 553);
    m_summary->raise();
    m_summary->show();
    m_worksheet->setObserver([this](const QString &name, const QString &text) { m_summary->fieldChanged(name, text); });

    for (int n = 2; n <= 4; ++n)
        m_pages->setStepEnabled(n, false);
    m_pages->setStepEnabled(1, true);
    m_pages->showPage(1);
}

void TForm1::buildLaterPages()
{
    if (m_step2)
        return;
    QWidget *parent = m_pages->pageParent();
    m_step2 = new Step2Page(*this, parent);
    m_step3 = new Step3Page(*this, parent);
    m_results = new ResultsPage(*this, parent);
    connect(m_step2, &Step2Page::calculationEnded, m_step3, &Step3Page::earlierStepCalculated);
    connect(m_results, &ResultsPage::exitRequested, this, [this] { exitConfirmation(true); });
    m_pages->insertPage(2, m_step2);
    m_pages->insertPage(3, m_step3);
    m_pages->insertPage(4, m_results);
}

void TForm1::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_fitted)
        return;
    m_fitted = true;
    fitWindow();
    // A window manager frames and places the window after the program did, and says nothing of
    // its frame until then: while it settles (the first seconds), the window is fitted again,
    // frame included, so that the title bar lies on the screen too. Without a window manager (as
    // offscreen) nothing places the window but the program.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    auto *settle = new QTimer(this);
    settle->setInterval(100);
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    connect(settle, &QTimer::timeout, this, [this, settle, since] {
        if (windowHandle() && !windowHandle()->frameMargins().isNull())
            DialogRules::fitToScreen(this);
        if (since->elapsed() > 3000) {
            settle->stop();
            settle->deleteLater();
        }
    });
    settle->start();
}

void TForm1::fitWindow()
{
    resize(kFullSize);
    DialogRules::fitToScreen(this);
    // A screen that cuts one direction makes the canvas scroll that way: the window takes the
    // style's scrollbar room in the other direction where the screen has it. (At 1.5 × the
    // skin's scrollbar is still wider than that, and a second scrollbar follows.)
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize cut = kFullSize - size();
    if (cut.height() > 0 && cut.width() <= 0)
        resize(kFullSize.width() + bar, height());
    else if (cut.width() > 0 && cut.height() <= 0)
        resize(width(), kFullSize.height() + bar);
    DialogRules::fitToScreen(this);
}

bool TForm1::event(QEvent *e)
{
    // The first paint is the first frame on its way to the screen: pages 2-4 follow as soon as
    // the event loop comes back. (The window's own area is covered by its scroll area, whose
    // painting is done within the window's update request.)
    if ((e->type() == QEvent::Paint || e->type() == QEvent::UpdateRequest) && !m_laterPagesScheduled) {
        m_laterPagesScheduled = true;
        QTimer::singleShot(0, this, &TForm1::buildLaterPages);
    }
    return QWidget::event(e);
}

Step2Page *TForm1::step2()
{
    buildLaterPages();
    return m_step2;
}

Step3Page *TForm1::step3()
{
    buildLaterPages();
    return m_step3;
}

ResultsPage *TForm1::results()
{
    buildLaterPages();
    return m_results;
}

void TForm1::startAfresh()
{
    // An entry that has the focus gives it up first, as it would to a click elsewhere. Then the
    // pages and the summary go, so that no control of theirs is found by name while the new ones
    // are built.
    setFocus(Qt::OtherFocusReason);
    for (QWidget *old : std::initializer_list<QWidget *>{m_step1, m_step2, m_step3, m_results, m_summary})
        delete old;
    m_step1 = nullptr;
    m_step2 = nullptr;
    m_step3 = nullptr;
    m_results = nullptr;
    m_summary = nullptr;
    *m_worksheet = Worksheet();
    m_progress = engine::Progress();
    m_documents->forgetResults();
    buildSteps(true);
    if (StepPage *page = stepPage(1))
        page->focusCurrentFrame();
}

TForm1::~TForm1() { delete m_worksheet; }

StepPage *TForm1::stepPage(int n)
{
    if (n > 1)
        buildLaterPages();
    return qobject_cast<StepPage *>(m_pages->page(n));
}

void TForm1::showSummaryItem(const QString &item) { m_summary->showItem(item); }

void TForm1::showSummaryItem(const QString &item, const QString &caption, const QString &hint)
{
    m_summary->showItem(item, caption, hint);
}

void TForm1::buildMenus()
{
    // The shortcuts stand beside the items as part of the item text; an item whose key works
    // while the menu is closed registers it on the window as well ("Справка", F1; "Выход", Esc).
    // Each caption has a letter that picks it while its menu is open.
    auto item = [](QMenu *menu, const char *name, const QString &caption, const QString &shortcut) {
        QAction *a = menu->addAction(shortcut.isEmpty() ? caption : caption + QLatin1Char('\t') + shortcut);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    m_menu1 = new QMenu(this);
    m_menu1->setObjectName(QStringLiteral("PopupMenu1"));
    QMenu *file = m_menu1->addMenu(QStringLiteral("&Файл"));
    file->setObjectName(QStringLiteral("N1Menu"));
    file->menuAction()->setObjectName(QStringLiteral("N1"));
    QAction *save = item(file, "N2", QStringLiteral("&Сохранить"), QStringLiteral("Shift+F12"));
    QAction *open = item(file, "N3", QStringLiteral("&Открыть"), QStringLiteral("Ctrl+O"));
    m_fileActions = new CalculationFileActions(*this, save, open);
    QAction *excel = item(file, "xcel1", QStringLiteral("Открыть в &Еxcel"), QStringLiteral("Ctrl+N"));
    QAction *print = item(file, "N7", QStringLiteral("&Печать"), QStringLiteral("Ctrl+P"));
    m_documents = new DocumentActions(*this, excel, print);
    QAction *options = item(m_menu1, "N4", QStringLiteral("&Опции"), QString());
    connect(options, &QAction::triggered, this, &TForm1::N4Click);
    QAction *help = item(m_menu1, "N5", QStringLiteral("&Справка"), QStringLiteral("F1"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    addAction(help);
    connect(help, &QAction::triggered, this, &TForm1::N5Click);
    QAction *exit = item(m_menu1, "N6", QStringLiteral("&Выход"), QStringLiteral("Esc"));
    exit->setShortcut(QKeySequence(Qt::Key_Escape));
    exit->setShortcutContext(Qt::WindowShortcut);
    addAction(exit);
    connect(exit, &QAction::triggered, this, &TForm1::N6Click);

    // Alt and the first letter of "Настройка" open its menu, as a press on the tab does.
    auto *menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("menuKey"));
    menuKey->setShortcuts({QKeySequence::mnemonic(QStringLiteral("&Настройка")), QKeySequence(Qt::Key_F10)});
    menuKey->setShortcutContext(Qt::WindowShortcut);
    addAction(menuKey);
    connect(menuKey, &QAction::triggered, this, [this] { onTabPressed(0); });

    m_menu2 = new QMenu(this);
    m_menu2->setObjectName(QStringLiteral("PopupMenu2"));
}

void TForm1::onTabPressed(int index)
{
    if (index == 0) {
        // "Настройка" opens the menu at the tab and never shows a page.
        const QRect r = m_pages->tabRect(0);
        m_menu1->popup(m_pages->mapToGlobal(r.bottomLeft()));
        return;
    }
    bool allow = true;
    sPageControl1Changing(allow);
    if (allow)
        m_pages->showPage(index);
}

void TForm1::sPageControl1Changing(bool &allowChange) { allowChange = false; }

void TForm1::showStepPage(int n)
{
    if (n > 1)
        buildLaterPages();
    for (int step = 1; step <= 4; ++step)
        m_pages->setStepEnabled(step, step == n);
    m_pages->showPage(n);
    if (n == 4)
        m_documents->resultsShown();
    if (StepPage *page = stepPage(n))
        page->focusCurrentFrame();
    if (n == 4)
        m_results->fillFromWorksheet();
}

void TForm1::closeEvent(QCloseEvent *e)
{
    if (!m_exitAsked && !m_fileActions->mayDrop(kExitCaption, kBeforeExit)) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void TForm1::N6Click() { exitConfirmation(false); }

void TForm1::N5Click() { showHelp(HelpBook::sectionOfStep(m_pages->currentStep())); }

HelpWindow *TForm1::helpWindow() const { return m_help; }

void TForm1::showHelp(const QString &section)
{
    // Over a modal dialog the help is the dialog's own window, so that it stands above the
    // dialog and takes the keyboard; otherwise the main window's.
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner || owner == m_help)
        owner = this;
    if (!m_help)
        m_help = new HelpWindow(m_store, owner);
    else if (m_help->parentWidget() != owner)
        m_help->setParent(owner, m_help->windowFlags());
    m_help->showSection(section.section(QLatin1Char('#'), 0, 0), section.section(QLatin1Char('#'), 1));
}

void TForm1::N4Click()
{
    if (!m_data)
        return;
    OptionsDialog dialog(
        *m_data, QCoreApplication::applicationDirPath(), [this] { databaseChanged(); }, this);
    dialog.exec();
}

// Figures found in the earlier database are not mixed with those of the new one: the wizard goes
// back to Step 1, whose calculation must be run again before any passage opens. Every entry
// keeps what was typed.
void TForm1::databaseChanged()
{
    showStepPage(1);
    m_step1->closePassage();
    step2()->closePassage();
    step3()->withdrawResults();
}

void TForm1::exitConfirmation(bool restoring)
{
    // A calculation not saved is asked about as "Открыть" asks, and that question is the exit
    // question; otherwise the plain one.
    const bool leave =
        m_fileActions->isModified()
            ? m_fileActions->mayDrop(kExitCaption, kBeforeExit)
            : MessageBox::question(this, kExitCaption, QStringLiteral("Вы дейтвительно завершить работу?"));
    if (leave) {
        m_exitAsked = true;
        close();
        m_exitAsked = false;
        return;
    }
    if (!restoring)
        return;
    // No: step 1's controls are put back, whichever page is shown.
    m_step1->exitDeclined();
}
