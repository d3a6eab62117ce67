// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page "Шаг 4": the table of results and the passages around it. The page computes nothing:
// the passage from step 3 shows the worksheet's texts in the table's cells, each as
// engine/ResultRows.h shows a cell.
#include "pages/StepPage.h"

class Panel;
class QLabel;

class ResultsPage : public StepPage {
    Q_OBJECT
public:
    ResultsPage(PageHost &host, QWidget *parent);

    // Shows the size headings and the 27 result texts of the worksheet (shownText(): a class as
    // printed, "-" for a size not in use), each with its source as its hint, and records the
    // results as reached. The cell "Точность отливки" (`tochnostotliv`) is never written.
    void fillFromWorksheet();

    // "Выход" on step 4: the window asks whether to end.
    void sButton1Click();
    // "Назад" on step 4, mouse released: back to step 3.
    void sButton2MouseUp();

    Panel *resultsPanel() const { return m_panel; }

signals:
    void exitRequested();

private:
    void buildTable();
    QLabel *addCell(const QString &name, int x, int width, int rowTop);

    Panel *m_panel = nullptr;
    QLabel *m_ownLegend = nullptr; // says what the orange figures are, when there are any
};
