// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one window: the page control with the menu tab and the four step pages, the input
// summary panel, the menus and the exit confirmation. The step pages own their controls and
// handlers; the window owns what they share (the worksheet, the record of progress, the reference
// data), is their host, and carries what one page says to the others.
#include "engine/Progress.h"
#include "pages/PageHost.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <stdexcept>

class DocumentActions;
class CalculationFileActions;
class HelpWindow;
class QMenu;
class PageControl;
class RefStore;
class ReferenceData;
class StepPage;
class SummaryPanel;
class Worksheet;
class Step1Page;
class Step2Page;
class Step3Page;
class ResultsPage;

class TForm1 : public QWidget, public PageHost {
    Q_OBJECT
public:
    // The program's window: a figure the database lacks is asked for over it and remembered in
    // the user's own figures, and "Опции" changes the database in use.
    explicit TForm1(ReferenceData &data, QWidget *parent = nullptr);
    // A window on a bare store: a missing figure is only reported, and "Опции" does nothing.
    explicit TForm1(RefStore &store, QWidget *parent = nullptr);
    ~TForm1() override;

    Worksheet &worksheet() override { return *m_worksheet; }
    RefStore &store() override { return m_store; }
    // The reference data the window was given; null on a bare store.
    ReferenceData *referenceData() const { return m_data; }
    engine::Progress &progress() override { return m_progress; }
    QMenu *entryMenu() const override { return m_menu2; }
    void showSummaryItem(const QString &item) override;
    void showSummaryItem(const QString &item, const QString &caption, const QString &hint) override;
    SummaryPanel *summary() const { return m_summary; }
    PageControl *pageControl() const { return m_pages; }
    QMenu *popupMenu1() const { return m_menu1; }
    QMenu *popupMenu2() const { return m_menu2; }

    // Pages 2-4 are built just after the window's first frame, so that the window shows sooner.
    // Whatever needs them before that builds them at once: these accessors, and
    // buildLaterPages() for code that reaches their controls by name.
    Step1Page *step1() const { return m_step1; }
    Step2Page *step2();
    Step3Page *step3();
    ResultsPage *results();
    StepPage *stepPage(int n);
    void buildLaterPages();
    bool laterPagesBuilt() const { return m_step2 != nullptr; }

    // A control of the window by its name; a missing one is a programming error.
    template <class T>
    T *control(const QString &name) const
    {
        T *w = findChild<T *>(name);
        if (!w)
            throw std::logic_error("no control named " + name.toStdString());
        return w;
    }

    // Everything entered and computed is dropped: new pages, a new summary panel and a worksheet
    // with its initial texts, step 1 shown, as at start-up. Opening a calculation file starts so.
    void startAfresh();
    // "Сохранить" and "Открыть" of the "Файл" menu.
    CalculationFileActions *fileActions() const { return m_fileActions; }

    // Enables step n's tab alone (the others disabled, in the order 1, 2, 3, 4) and shows it;
    // step 4's page shows the worksheet's results as it opens.
    void showStepPage(int n) override;

    // Handlers of the window.
    void sPageControl1Changing(bool &allowChange);
    void N6Click();
    // "Опции": the reference database and the user's own figures.
    void N4Click();
    // "Справка" and F1: the help, at the section of the step shown.
    void N5Click();
    HelpWindow *helpWindow() const;
    // The help at a section, "data" or with an anchor, "data#missing".
    void showHelp(const QString &section);
    // "Открыть в Еxcel" and "Печать".
    DocumentActions *documents() const { return m_documents; }
    // Another reference database was put in use.
    void databaseChanged();

    // The window's full size; on a smaller screen it fits the screen's available area and its
    // pages scroll.
    static constexpr QSize kFullSize{1200, 832};

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    // Fits the window, with its frame, to the screen (DialogRules::fitToScreen).
    void fitWindow();
    // The window's close button (and the desktop's key for it): a calculation changed since the
    // last save is not closed without the question of "Выход".
    void closeEvent(QCloseEvent *e) override;

private:
    TForm1(RefStore &store, ReferenceData *data, QWidget *parent);
    void onTabPressed(int index);
    // Asks "Выход из программы"; on Yes closes the window, on No restores step 1's controls
    // when `restoring` is set.
    void exitConfirmation(bool restoring);
    void buildMenus();
    // Builds step 1's page, the summary panel and the step tabs; `replacing` builds pages 2-4 as
    // well and puts all four where the deleted ones stood.
    void buildSteps(bool replacing);

    RefStore &m_store;
    ReferenceData *m_data;
    Worksheet *m_worksheet;
    engine::Progress m_progress;
    SummaryPanel *m_summary = nullptr;
    PageControl *m_pages = nullptr;
    QMenu *m_menu1 = nullptr;
    QMenu *m_menu2 = nullptr;
    Step1Page *m_step1 = nullptr;
    Step2Page *m_step2 = nullptr;
    Step3Page *m_step3 = nullptr;
    ResultsPage *m_results = nullptr;
    QPointer<HelpWindow> m_help; // gone with a dialog it was shown over
    DocumentActions *m_documents = nullptr;
    CalculationFileActions *m_fileActions = nullptr;
    bool m_laterPagesScheduled = false;
    QWidget *m_canvas = nullptr;
    bool m_fitted = false;
    bool m_exitAsked = false; // the exit question was answered: the close goes through
};
