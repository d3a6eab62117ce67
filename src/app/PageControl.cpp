// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PageControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

PageTabBar::PageTabBar(QWidget *parent) : QTabBar(parent)
{
    // With no focus the tab bar can never receive arrow keys, and keyPressEvent swallows keys
    // anyway, so the keyboard cannot move between tabs.
    setFocusPolicy(Qt::NoFocus);
    setExpanding(false);
    setDrawBase(false);
}

void PageTabBar::mousePressEvent(QMouseEvent *e)
{
    // The base QTabBar handler is not called, so a press never changes the current tab. It only
    // reports the tab under the pointer; a press beside every tab (index -1) is accepted and
    // reported to no one.
    const int index = tabAt(e->position().toPoint());
    e->accept();
    if (index >= 0)
        emit tabPressed(index);
}

// These events are accepted without reaching QTabBar, so none of them can switch the tab.
void PageTabBar::mouseReleaseEvent(QMouseEvent *e) { e->accept(); }
void PageTabBar::mouseDoubleClickEvent(QMouseEvent *e) { e->accept(); }
void PageTabBar::wheelEvent(QWheelEvent *e) { e->accept(); }
void PageTabBar::keyPressEvent(QKeyEvent *e) { e->accept(); }

PageControl::PageControl(QWidget *parent) : QWidget(parent)
{
    m_tabs = new PageTabBar(this);
    m_stack = new QStackedWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack, 1);
}

void PageControl::addMenuTab(const QString &caption, const QString &name)
{
    m_tabs->addTab(caption);
    // The name goes to tab 0, so it belongs to the menu tab only when this is called before any
    // page or step tab is added.
    m_tabs->setTabData(0, name);
    m_hasMenuTab = true;
    // The skin sets the menu tab's caption a size smaller than the steps'. A tab bar not polished
    // yet takes the property into account when it is, at the window's first show.
    m_tabs->setProperty("menuTab", true);
    // Once polished, the bar takes a new property selector from the skin only after an unpolish
    // and polish.
    if (m_tabs->testAttribute(Qt::WA_WState_Polished)) {
        m_tabs->style()->unpolish(m_tabs);
        m_tabs->style()->polish(m_tabs);
    }
}

void PageControl::addPage(QWidget *page, const QString &caption)
{
    m_stack->addWidget(page);
    const int index = m_tabs->addTab(caption);
    // A page's tab carries the page's object name as its data.
    m_tabs->setTabData(index, page->objectName());
}

void PageControl::addStepTab(const QString &caption) { m_tabs->addTab(caption); }

void PageControl::insertPage(int step, QWidget *page)
{
    // Steps are 1-based. The stack index is step - 1, and the tab index is one higher while the
    // menu tab holds tab 0: step 3 goes to stack index 2 and tab 3.
    m_stack->insertWidget(step - 1, page);
    m_tabs->setTabData(step - 1 + (m_hasMenuTab ? 1 : 0), page->objectName());
}

QWidget *PageControl::pageParent() const { return m_stack; }

int PageControl::pageCount() const { return m_stack->count(); }

QWidget *PageControl::page(int step) const { return m_stack->widget(step - 1); }

int PageControl::currentStep() const { return m_stack->currentIndex() + 1; }

void PageControl::showPage(int step)
{
    m_stack->setCurrentIndex(step - 1);
    // Blocked so that moving the current tab emits no currentChanged from the tab bar.
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(step - 1 + (m_hasMenuTab ? 1 : 0));
}

void PageControl::setStepEnabled(int step, bool enabled)
{
    m_tabs->setTabEnabled(step - 1 + (m_hasMenuTab ? 1 : 0), enabled);
}

bool PageControl::isStepEnabled(int step) const { return m_tabs->isTabEnabled(step - 1 + (m_hasMenuTab ? 1 : 0)); }

// `index` is a raw tab index, with the menu tab counted, not a step.
QRect PageControl::tabRect(int index) const { return m_tabs->tabRect(index).translated(m_tabs->pos()); }
