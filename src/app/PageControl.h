// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page control whose tabs are the wizard's steps. The user can never change the page by
// clicking, wheeling or typing on the tabs: a press on a tab is only reported (tabPressed), and
// the window decides what it does ("Настройка" opens the menu, a step tab is refused).
// Pages change only through showPage(), which the passages call.
#include <QTabBar>
#include <QWidget>

class QStackedWidget;

class PageTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit PageTabBar(QWidget *parent = nullptr);

signals:
    void tabPressed(int index);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

class PageControl : public QWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);

    // Tab 0 is the menu tab, which has no page; tabs 1.. are the step pages in order.
    void addMenuTab(const QString &caption, const QString &name);
    void addPage(QWidget *page, const QString &caption);
    // A step's tab whose page is put in later with insertPage().
    void addStepTab(const QString &caption);
    // Puts a page at step n's place: one whose tab was added without it, or a new one after the
    // page that stood there was deleted. The step's tab stays as it is.
    void insertPage(int step, QWidget *page);

    PageTabBar *tabBar() const { return m_tabs; }
    // The parent a page is built under, so that addPage never moves it (a page moved under a new
    // parent has the style sheet applied to it all over again).
    QWidget *pageParent() const;
    int pageCount() const;
    QWidget *page(int step) const; // 1-based; null while the step's page is not put in
    int currentStep() const;       // 1-based
    void showPage(int step);
    void setStepEnabled(int step, bool enabled);
    bool isStepEnabled(int step) const;
    // The rectangle of a tab, in this widget's coordinates.
    QRect tabRect(int index) const;

private:
    PageTabBar *m_tabs;
    QStackedWidget *m_stack;
    bool m_hasMenuTab = false;
};
