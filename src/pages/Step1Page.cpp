// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/Step1Page.h"

#include "core/Errors.h"
#include "core/Text.h"
#include "engine/CastingSteps.h"
#include "engine/Choices.h"
#include "engine/InputLimits.h"
#include "engine/MissingFigures.h"
#include "engine/Progress.h"
#include "pages/ProcessButton.h"
#include "standard/AlloyGroups.h"
#include "standard/ProcessCatalogue.h"
#include "widgets/CommandButton.h"
#include "widgets/DisplayText.h"
#include "widgets/FocusFrame.h"
#include "widgets/GlowLabel.h"
#include "widgets/MessageBox.h"
#include "widgets/NumericEntry.h"
#include "widgets/Panel.h"
#include "worksheet/Fields.h"
#include "worksheet/Worksheet.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

StepFrameLayout pageFrame()
{
    StepFrameLayout l;
    l.pageName = QStringLiteral("shag1");
    l.title = QStringLiteral("Расчет класса размерной точности и \r\nстепени точности поверхностей отливки");
    l.helpPanelName = QStringLiteral("sPanel1");
    l.helpLabelName = QStringLiteral("LabelHelp");
    l.helpText = QStringLiteral(
        "Для того, чтобы найти класс \r\nразмерной точности отливки, в \r\nпервом пункте выберите \r\n"
        "необходимый процесс литья. \r\nЗатем перейдите к выбору типа \r\nсплава отливки. После чего, \r\n"
        "необходимо задать размер\r\nотливки.");
    l.subSteps = {{"texprocbut", "1. Технологический процесс", "obodok1_1", "sPanel2"},
                  {"tipsplavabut", "2. Тип сплава отливки", "obodok1_2", "sPanel3"},
                  {"razmerbut", "3. Размер отливки", "obodok1_3", "sPanel8"}};
    l.buttonX = 47;
    l.frameX = 41;
    l.panelHeight = 553;
    l.left = {"sdalee1", "Перейти к следующему шагу", "Нажмите для продолжения"};
    l.right = {"sexit", "Выход", "Нажмите, чтобы покинуть программу"};
    l.progressNames = {"step1_1", "step1_2", "step1_3"};
    l.progressX = {0, 130, 260};
    l.progressWidth = 130;
    return l;
}

// A button that confirms or calculates: it never takes the focus, so that the size entry keeps
// a typed value until the button has read it.
QPushButton *commandButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLabel *plainLabel(const QString &stored, QWidget *parent)
{
    auto *l = new QLabel(displayText(stored), parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace

using engine::Milestone;

Step1Page::Step1Page(PageHost &host, QWidget *parent) : StepPage(pageFrame(), host, parent)
{
    leftButton()->setEnabled(false);
    buildHelpTexts();
    buildProcessPanel();
    buildAlloyPanel();
    buildSizePanel();
    connectHandlers();
}

// ---------------------------------------------------------------------------------------------
// Building the page

void Step1Page::buildHelpTexts()
{
    // The picked process's heading above its description; the description stands where the
    // general help stands, and the two are shown one at a time.
    m_processHeading = new GlowLabel(QString(), GlowLabel::Glow::Item, helpPanel());
    m_processHeading->setObjectName(QStringLiteral("labelhelp2"));
    m_processHeading->setGeometry(16, 44, 290, 50);
    m_processHeading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_processHeading->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_processText = new QLabel(helpPanel());
    m_processText->setObjectName(QStringLiteral("labelhelp3"));
    m_processText->setGeometry(16, 100, 290, 219);
    m_processText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_processText->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_processText->hide();
}

void Step1Page::buildProcessPanel()
{
    Panel *panel = inputPanel(1);
    auto *heading = new GlowLabel(displayText(QStringLiteral("Выберите необходимый \r\nтехнологический процесс")),
                                  GlowLabel::Glow::Heading, panel);
    heading->setGeometry(10, 10, 333, 52);
    heading->setAlignment(Qt::AlignCenter);

    m_processTabs = new QTabWidget(panel);
    m_processTabs->setObjectName(QStringLiteral("sPageControl2"));
    m_processTabs->setGeometry(8, 72, 337, 410);
    m_processTabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    m_processTabs->setStyleSheet(QStringLiteral("QTabBar::tab { width: 104px; padding: 4px 0px; }"));
    const QString tabNames[] = {QStringLiteral("sTabSheet1"), QStringLiteral("sTabSheet2"),
                                QStringLiteral("sTabSheet4")};
    QWidget *tabs[3];
    for (int t = 0; t < 3; ++t) {
        tabs[t] = new QWidget;
        tabs[t]->setObjectName(tabNames[t]);
        m_processTabs->addTab(tabs[t], QStringLiteral("Вкладка %1").arg(t + 1));
    }

    // One exclusive group across the three tabs: the button pressed stays down, and pressing it
    // again keeps it down and still runs its row.
    m_processGroup = new QButtonGroup(this);
    m_processGroup->setExclusive(true);
    int placed[3] = {0, 0, 0};
    for (const CastingProcess &process : castingProcesses()) {
        const int t = process.tab - 1;
        auto *button = new ProcessButton(displayText(process.caption), tabs[t]);
        button->setObjectName(process.buttonName);
        button->setGeometry(6, 8 + placed[t] * 72, 321, 66);
        ++placed[t];
        m_processGroup->addButton(button);
        connect(button, &QAbstractButton::clicked, this, [this, &process] { processButtonClick(process); });
    }
    m_processTabs->setCurrentIndex(0);

    m_confirm = commandButton(QStringLiteral("sok"), QStringLiteral("Подтвердить"), panel);
    m_confirm->setGeometry(96, 496, 160, 42);
    m_confirm->setEnabled(false);
}

void Step1Page::buildAlloyPanel()
{
    Panel *panel = inputPanel(2);
    auto *heading = new GlowLabel(QStringLiteral("Выберите нужный тип сплава"), GlowLabel::Glow::Heading, panel);
    heading->setObjectName(QStringLiteral("title2"));
    heading->setGeometry(10, 10, 333, 40);
    heading->setAlignment(Qt::AlignCenter);

    // Rows one under another; each label as high as its lines need.
    const int lineHeight = 21;
    int y = 70;
    for (const AlloyGroup &group : alloyGroups()) {
        const int lines = int(group.label.count(QStringLiteral("\r\n"))) + 1;
        auto *button = new QToolButton(panel);
        button->setObjectName(group.buttonName);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setGeometry(20, y, 40, 40);
        connect(button, &QAbstractButton::clicked, this, [this, &group] { alloyButtonClick(group); });

        auto *label = new GlowLabel(displayText(group.label), GlowLabel::Glow::Item, panel);
        label->setGeometry(76, y, 265, lines * lineHeight + 6);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        y += qMax(40, lines * lineHeight) + 30;
    }
}

void Step1Page::buildSizePanel()
{
    Panel *panel = inputPanel(3);
    const QString promptText = QStringLiteral("Введите наибольший габаритный\r\nразмер отливки, менее");
    QLabel *prompt = plainLabel(promptText, panel);
    prompt->setObjectName(QStringLiteral("sLabelFX10"));
    prompt->setGeometry(20, 40, 320, 50);

    // The limit follows the prompt's second line.
    prompt->ensurePolished();
    const QString lastLine = displayText(promptText).section(QLatin1Char('\n'), -1);
    const int lineHeight = prompt->fontMetrics().lineSpacing();
    const int after = prompt->fontMetrics().horizontalAdvance(lastLine + QLatin1Char(' '));
    m_limit = new QLabel(QStringLiteral("mm"), panel);
    m_limit->setObjectName(QStringLiteral("mm"));
    m_limit->setGeometry(20 + after, 40 + lineHeight, 320 - after, lineHeight + 2);
    m_limit->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_size = new NumericEntry(panel);
    m_size->setObjectName(QStringLiteral("srazmer1"));
    m_size->setDecimalPlaces(0);
    m_size->setDisplayFormat(QStringLiteral("### ### ##0;-### ### ##0.00;0"));
    m_size->setMaxLength(7);
    m_size->setMaxValue(1000000);
    m_size->setMinValue(3);
    m_size->setValue(3);
    m_size->setContextMenu(host().entryMenu());
    m_size->setGeometry(20, 110, 200, 34);
    // A process with a smaller limit leaves the size typed as it stands: "Вычислить" then says why
    // it is refused, instead of calculating a size the user never typed.
    m_size->setKeepsTextAboveLimit(true);

    m_calculate = commandButton(QStringLiteral("sok2"), QStringLiteral("Вычислить"), panel);
    m_calculate->setGeometry(20, 170, 160, 42);
    m_size->setOwnButton(m_calculate);
    connect(m_size, &NumericEntry::refused, this, [this] { refuseInput(m_size, sizeRefusal()); });
}

void Step1Page::connectHandlers()
{
    connect(m_confirm, &QPushButton::clicked, this, &Step1Page::sokClick);
    connect(subStepButton(1), &QPushButton::clicked, this, &Step1Page::texprocbutClick);
    connect(subStepButton(2), &QPushButton::clicked, this, &Step1Page::tipsplavabutClick);
    connect(subStepButton(3), &QPushButton::clicked, this, &Step1Page::razmerbutClick);

    connect(m_size, &NumericEntry::clicked, this, &Step1Page::srazmer1Click);
    connect(m_size, &NumericEntry::keyPress, this, &Step1Page::srazmer1KeyPress);
    connect(m_size, &NumericEntry::changed, this, &Step1Page::srazmer1Change);
    connect(m_size, &NumericEntry::exited, this, &Step1Page::srazmer1Exit);

    connect(inputPanel(3), &Panel::clicked, this, &Step1Page::sPanel8Click);
    connect(helpPanel(), &Panel::clicked, this, &Step1Page::sPanel1Click);
    connect(this, &StepPage::pageMouseDown, this, &Step1Page::shag1MouseDown);
    connect(this, &StepPage::pageShown, this, &Step1Page::shag1Show);

    connect(m_calculate, &QPushButton::clicked, this, &Step1Page::sok2Click);
    connect(leftButton(), &CommandButton::mouseDown, this, &Step1Page::sdalee1MouseDown);
    connect(leftButton(), &CommandButton::mouseUp, this, &Step1Page::sdalee1MouseUp);
    connect(rightButton(), &CommandButton::mouseDown, this, &Step1Page::sexitMouseDown);
    connect(rightButton(), &CommandButton::mouseUp, this, &Step1Page::sexitMouseUp);
}

void Step1Page::recordProcess(bool confirmed)
{
    subStepButton(2)->setEnabled(confirmed);
    host().progress().set(Milestone::Process, confirmed);
}

void Step1Page::recordAlloy(bool chosen)
{
    subStepButton(3)->setEnabled(chosen);
    host().progress().set(Milestone::Alloy, chosen);
}

void Step1Page::recordSize(bool calculated)
{
    leftButton()->setEnabled(calculated);
    host().progress().set(Milestone::Size, calculated);
}

// ---------------------------------------------------------------------------------------------
// Sub-step 1: the casting process

void Step1Page::showGeneralHelp()
{
    m_processHeading->hide();
    helpLabel()->show();
    m_processText->hide();
}

void Step1Page::showProcessHelp()
{
    m_processText->show();
    m_processHeading->show();
    helpLabel()->hide();
}

void Step1Page::processButtonClick(const CastingProcess &process)
{
    Worksheet &ws = host().worksheet();
    m_confirm->setEnabled(true);

    m_processHeading->setText(displayText(process.heading));
    m_processText->setText(displayText(process.description));
    helpLabel()->hide();
    m_processText->show();

    engine::chooseProcess(ws, process);
    m_process = processNumber(process);

    // The new limit; a size typed above it stays as typed, for "Вычислить" to refuse with the limit.
    m_limit->setText(process.limitText);
    m_size->setMaxValue(process.sizeMax);
    m_size->setMaxLength(process.sizeLength);

    host().showSummaryItem(field::texprocbutlab, process.summary, process.name);
    emit processChosen(process);
}

void Step1Page::sokClick()
{
    try {
        fillProgress(1);
        selectSubStep(2);
        recordProcess(true);
        showGeneralHelp();
        // An alloy group chosen before keeps sub-step 3 open.
        if (host().worksheet().get(field::tipsplava) != QLatin1String("0"))
            recordAlloy(true);
    } catch (const TochlitError &) {
        // Nothing to report: what was done stays done.
    }
}

void Step1Page::texprocbutClick()
{
    selectSubStep(1);
    // "Подтвердить" is enabled once some process has been picked.
    if (m_confirm->isEnabled())
        showProcessHelp();
    recordProcess(false);
    recordAlloy(false);
    recordSize(false);
}

// ---------------------------------------------------------------------------------------------
// Sub-steps 2 and 3: alloy group and overall size

void Step1Page::alloyButtonClick(const AlloyGroup &group)
{
    fillProgress(2);
    selectSubStep(3);
    recordAlloy(true);
    engine::chooseAlloy(host().worksheet(), group);
    host().showSummaryItem(field::tipbutlab, group.summary, group.name);
}

void Step1Page::tipsplavabutClick()
{
    selectSubStep(2);
    showGeneralHelp();
    recordSize(false);
}

void Step1Page::razmerbutClick()
{
    selectSubStep(3);
    showGeneralHelp();
}

void Step1Page::srazmer1Click()
{
    // Every edit starts from an empty entry, and the passage waits for a new calculation.
    m_size->clearText();
    recordSize(false);
}

void Step1Page::srazmer1KeyPress(QChar &key)
{
    // No decimal separator, blank or the letters on the comma and full-stop keys of the Russian
    // layout.
    static const QString dropped = QStringLiteral(" ,.бю");
    if (dropped.contains(key))
        key = QChar();
}

void Step1Page::srazmer1Change()
{
    // "Вычислить" is enabled exactly for a whole number from 1 up to the size maximum, written
    // without a leading zero.
    const QString t = m_size->plainText();
    int passed = 0;
    if (!t.isEmpty())
        ++passed;
    else
        m_calculate->setEnabled(false);
    try {
        const int n = text::readWhole(t);
        if (engine::overallSizeAccepted(n, m_size->maxValue()))
            ++passed;
        else
            m_calculate->setEnabled(false);
    } catch (const ConversionError &) {
        return;
    }
    if (t.at(0) >= QLatin1Char('1') && t.at(0) <= QLatin1Char('9'))
        ++passed;
    else
        m_calculate->setEnabled(false);
    if (passed == 3)
        m_calculate->setEnabled(true);
}

void Step1Page::srazmer1Exit()
{
    // Whatever was typed and not calculated gives way to the confirmed size.
    m_size->setPlainText(host().worksheet().get(field::srazmer));
    m_calculate->setEnabled(true);
}

void Step1Page::focusFrameOfSubStep(bool recalculate)
{
    if (frame(1)->isDefaultFrame())
        frame(1)->setFocus(Qt::OtherFocusReason);
    if (frame(2)->isDefaultFrame())
        frame(2)->setFocus(Qt::OtherFocusReason);
    if (frame(3)->isDefaultFrame()) {
        // The entry falls back to the confirmed size as it loses the focus, so the calculation
        // repeats with that size.
        frame(3)->setFocus(Qt::OtherFocusReason);
        if (recalculate)
            calculate(false);
    }
}

void Step1Page::sPanel8Click() { focusFrameOfSubStep(true); }

void Step1Page::sPanel1Click() { focusFrameOfSubStep(true); }

void Step1Page::shag1MouseDown() { focusFrameOfSubStep(true); }

void Step1Page::shag1Show() { focusFrameOfSubStep(false); }

void Step1Page::sdalee1MouseDown()
{
    // The entry falls back to the confirmed size before the release reads it.
    frame(3)->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// The calculation and the passage to Step 2

std::optional<QString> Step1Page::sizeRefusal() const
{
    const QString t = m_size->plainText();
    if (m_process == 0 || !text::isWhole(t))
        return std::nullopt;
    return engine::overallSizeRefusal(text::readWhole(t), m_process);
}

void Step1Page::sok2Click() { calculate(true); }

void Step1Page::calculate(bool say)
{
    Worksheet &ws = host().worksheet();
    try {
        const int size = text::readWhole(m_size->plainText());
        if (size <= 0) {
            m_size->setPlainText(QStringLiteral("3"));
            return;
        }
        // A size the process does not take is never calculated.
        if (const auto why = sizeRefusal()) {
            if (say)
                refuseInput(m_size, why);
            return;
        }
        const QString sizeText = m_size->plainText();
        const bool answered = askMissingFiguresFirst(
            ws, host().store(), [&](Worksheet &sheet) { engine::calculateAccuracy(sheet, host().store(), sizeText); });
        if (!answered)
            return;
        fillProgress(3);
        host().showSummaryItem(field::srazmer);
        // Whatever rests on this calculation is told once it has ended, whether it ended with all
        // its figures or with a failure part way.
        struct Ends {
            Step1Page *page;
            ~Ends() { emit page->calculationEnded(); }
        } ends{this};
        engine::calculateAccuracy(ws, host().store(), sizeText);
        recordSize(true);
        emit overallSizeCalculated();
    } catch (const TochlitError &e) {
        // A failure is said (a figure or table the reference data lacks, a size outside the
        // table's intervals), so that the engineer knows why the passage stays closed; the
        // calculation ends here.
        MessageBox::reportError(window(), e);
    }
}

void Step1Page::sdalee1MouseUp()
{
    host().showStepPage(2);
    emit passedOn();
}

void Step1Page::closePassage() { recordSize(false); }

void Step1Page::sexitMouseDown() { focusCurrentFrame(); }

void Step1Page::sexitMouseUp() { emit exitRequested(); }

void Step1Page::exitDeclined()
{
    rightButton()->setEnabled(false);
    rightButton()->setEnabled(true);
    m_size->setPlainText(host().worksheet().get(field::srazmer));
    m_calculate->setEnabled(true);
}
