// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/StepPage.h"

#include "widgets/CommandButton.h"
#include "widgets/DisplayText.h"
#include "widgets/FocusFrame.h"
#include "widgets/GlowLabel.h"
#include "widgets/KeyOperation.h"
#include "widgets/MessageBox.h"
#include "widgets/NumericEntry.h"
#include "widgets/Panel.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

// Lays the frame out at fixed pixel positions. Every widget is made a child of the page or of one
// of its panels, so Qt deletes it with the page. No key wiring happens here: prepareKeys waits for
// the first show, when the derived page has added its own controls.
StepPage::StepPage(const StepFrameLayout &layout, PageHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(layout.pageName);
    setAttribute(Qt::WA_StyledBackground, true);

    auto *titleBar = new QFrame(this);
    titleBar->setObjectName(layout.pageName + QStringLiteral("TitleBar"));
    titleBar->setProperty("role", "titlebar");
    // The label below covers the whole title bar, so the title is centred over the page's full
    // width of 1192.
    titleBar->setGeometry(0, 0, 1192, 75);
    m_title = new QLabel(displayText(layout.title), titleBar);
    m_title->setProperty("role", "title");
    m_title->setGeometry(0, 0, 1192, 75);
    m_title->setAlignment(Qt::AlignCenter);

    // With no help panel name, m_help and m_helpText stay null, and helpPanel() and helpLabel()
    // return null.
    if (!layout.helpPanelName.isEmpty()) {
        m_help = new Panel(this);
        m_help->setObjectName(layout.helpPanelName);
        m_help->setGeometry(43, 80, 313, 329);
        auto *heading = new GlowLabel(QStringLiteral("Подсказка"), GlowLabel::Glow::Heading, m_help);
        heading->setGeometry(10, 8, 293, 28);
        heading->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        m_helpText = new QLabel(displayText(layout.helpText), m_help);
        if (!layout.helpLabelName.isEmpty())
            m_helpText->setObjectName(layout.helpLabelName);
        m_helpText->setGeometry(16, 44, 290, 275);
        m_helpText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Clicks on the help text pass through to the panel behind it instead of stopping at the
        // label.
        m_helpText->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // The top of each sub-step button. Its frame starts 7 pixels higher and is 78 tall, so it
    // wraps the 65-pixel button; for the second sub-step the frame runs from 498 to 576 around a
    // button at 505.
    static const int ys[] = {423, 505, 583};
    // At most three sub-steps are built, one for each entry of ys; any further ones in the layout
    // are ignored. Index i of m_frames, m_buttons and m_panels always belongs to sub-step i + 1.
    for (int i = 0; i < layout.subSteps.size() && i < 3; ++i) {
        const auto &s = layout.subSteps[i];
        auto *frame = new FocusFrame(this);
        frame->setObjectName(s.frameName);
        frame->setGeometry(layout.frameX, ys[i] - 7, 318, 78);
        // Only sub-step 1 starts enabled, Default and with its panel visible, so a new page with
        // sub-steps reports currentSubStep() == 1.
        frame->setEnabled(i == 0);
        frame->setDefaultFrame(i == 0);
        m_frames << frame;

        auto *button = new QPushButton(s.caption, this);
        button->setObjectName(s.buttonName);
        button->setProperty("role", "substep");
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(layout.buttonX, ys[i], 305, 65);
        button->setEnabled(i == 0);
        m_buttons << button;

        auto *panel = new Panel(this);
        panel->setObjectName(s.panelName);
        // All input panels share one rectangle; showing only the current one keeps them from
        // covering each other.
        panel->setGeometry(400, 80, 353, layout.panelHeight);
        panel->setVisible(i == 0);
        m_panels << panel;
    }

    // An empty name means no command button; m_left stays null, and prepareKeys skips it.
    if (!layout.left.name.isEmpty()) {
        m_left = new CommandButton(layout.left.caption, layout.left.note, this);
        m_left->setObjectName(layout.left.name);
        m_left->setGeometry(0, 691, 216, 89);
    }
    if (!layout.right.name.isEmpty()) {
        m_right = new CommandButton(layout.right.caption, layout.right.note, this);
        m_right->setObjectName(layout.right.name);
        m_right->setGeometry(216, 691, 185, 89);
    }

    auto *status = new QFrame(this);
    status->setObjectName(layout.pageName + QStringLiteral("StatusBar"));
    status->setProperty("role", "statusbar");
    status->setGeometry(0, 780, 1192, 19);
    // Each bar has the range 0 to 1, so it is either empty or full, which fillProgress sets.
    // progressX.value(i) gives x = 0 for a name that has no position.
    for (int i = 0; i < layout.progressNames.size(); ++i) {
        auto *bar = new QProgressBar(status);
        bar->setObjectName(layout.progressNames[i]);
        bar->setRange(0, 1);
        bar->setValue(0);
        bar->setTextVisible(false);
        bar->setGeometry(layout.progressX.value(i), 2, layout.progressWidth, 15);
        m_bars << bar;
    }
}

// k counts from 1. Out of range, progress(k) returns null and nothing changes.
void StepPage::fillProgress(int k)
{
    if (QProgressBar *bar = progress(k))
        bar->setValue(1);
}

// When no frame carries the Default flag, the focus stays where it is.
void StepPage::focusCurrentFrame()
{
    for (FocusFrame *f : m_frames)
        if (f->isDefaultFrame())
            f->setFocus(Qt::OtherFocusReason);
}

// Returns true when the input was refused, so the caller stops handling it. A null or disabled
// entry gets only the message.
bool StepPage::refuseInput(NumericEntry *entry, const std::optional<QString> &why)
{
    if (!why)
        return false;
    MessageBox::warning(window(), QStringLiteral("Ошибка"), *why);
    if (entry && entry->isEnabled())
        entry->setFocus(Qt::OtherFocusReason);
    return true;
}

void StepPage::selectSubStep(int k)
{
    // The new frame takes the focus before the others are disabled, so that disabling the frame
    // that held it never sends the focus wandering into an entry of the page.
    if (FocusFrame *f = frame(k)) {
        // Enabling comes first because a disabled widget cannot take the focus.
        f->setEnabled(true);
        f->setFocus(Qt::OtherFocusReason);
    }
    // For a k with no frame, markSubStep disables every frame and hides every panel, and
    // currentSubStep() then returns 0.
    markSubStep(k);
}

void StepPage::markSubStep(int k)
{
    for (int i = 0; i < m_frames.size(); ++i) {
        FocusFrame *f = m_frames[i];
        const bool current = i == k - 1;
        f->setEnabled(current);
        f->setDefaultFrame(current);
    }
    for (int i = 0; i < m_panels.size(); ++i)
        m_panels[i]->setVisible(i == k - 1);
}

// Returns a 1-based number, matching the k that markSubStep takes.
int StepPage::currentSubStep() const
{
    for (int i = 0; i < m_frames.size(); ++i)
        if (m_frames[i]->isDefaultFrame())
            return i + 1;
    return 0;
}

void StepPage::mousePressEvent(QMouseEvent *e)
{
    // The press is accepted, so it does not propagate to the parent widget.
    e->accept();
    emit pageMouseDown();
}

bool StepPage::eventFilter(QObject *watched, QEvent *event)
{
    // A number typed while a sub-step's frame holds the focus (as it does once the sub-step has
    // opened) goes into the sub-step's entry, as a person typing on expects: the entry takes the
    // focus, its text selected, and the key.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A watched object that is not one of the frames gives -1, and its keys pass on untouched.
        const int k = int(m_frames.indexOf(static_cast<FocusFrame *>(watched)));
        const QString typed = key->text();
        // Only a printable, non-space character with no Ctrl, Alt or Meta counts as typing. Tab,
        // Enter, arrows, space and shortcuts therefore still reach the frame.
        const bool typing = !typed.isEmpty() && typed.at(0).isPrint() && !typed.at(0).isSpace()
                            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (k >= 0 && typing && m_panels.value(k) && m_panels[k]->isVisible()) {
            // The first enabled, visible NumericEntry in reading order takes the key. If the panel
            // has none, the event goes on to the frame.
            for (QWidget *stop : keys::tabStopsInReadingOrder(m_panels[k])) {
                auto *entry = qobject_cast<NumericEntry *>(stop);
                if (!entry || !entry->isEnabled() || !entry->isVisible())
                    continue;
                // The text is selected only when the entry is just receiving the focus, so the
                // first digit replaces the old value and later digits are appended.
                if (!entry->hasFocus()) {
                    entry->setFocus(Qt::TabFocusReason);
                    entry->selectAll();
                }
                // A copy of the key goes to the entry. Returning true keeps the frame from also
                // handling the original.
                QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), typed);
                QCoreApplication::sendEvent(entry, &again);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StepPage::prepareKeys()
{
    keys::operateByKeys(this);
    // The filter in eventFilter acts only on the frames, so it is installed on them alone.
    for (FocusFrame *frame : m_frames)
        frame->installEventFilter(this);
    QList<QWidget *> chain;
    // m_buttons[i] is in range because the constructor fills m_buttons and m_frames together.
    for (int i = 0; i < m_frames.size(); ++i)
        chain << m_frames[i] << m_buttons[i];
    for (Panel *panel : m_panels)
        chain << keys::tabStopsInReadingOrder(panel);
    for (QWidget *command : {static_cast<QWidget *>(m_left), static_cast<QWidget *>(m_right)})
        if (command)
            chain << command;
    // Chaining each pair of neighbours sets the whole Tab order, one link at a time.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void StepPage::showEvent(QShowEvent *e)
{
    // Built by now: the page's own controls were added after the frame.
    if (!m_keysReady) {
        // The flag is set before the call, and the wiring runs only on the first show.
        m_keysReady = true;
        prepareKeys();
    }
    QWidget::showEvent(e);
    // Emitted after the base class has handled the show.
    emit pageShown();
}
