// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page "Шаг 1.": casting process, alloy group, overall size and the accuracy-class
// calculation, with the passage to Step 2.
#include "pages/StepPage.h"
#include "standard/ProcessCatalogue.h"

#include <optional>

class NumericEntry;
class QButtonGroup;
class QLabel;
class QPushButton;
class QTabWidget;
struct AlloyGroup;

class Step1Page : public StepPage {
    Q_OBJECT
public:
    Step1Page(PageHost &host, QWidget *parent);

    NumericEntry *sizeEntry() const { return m_size; }

    // Sub-step 1: the process catalogue.
    void processButtonClick(const CastingProcess &process);
    void sokClick();
    void texprocbutClick();

    // Sub-steps 2 and 3: alloy group and overall size.
    void alloyButtonClick(const AlloyGroup &group);
    void tipsplavabutClick();
    void razmerbutClick();
    void srazmer1Click();
    void srazmer1KeyPress(QChar &key);
    void srazmer1Change();
    void srazmer1Exit();
    void sPanel8Click();
    void sPanel1Click();
    void shag1MouseDown();
    void shag1Show();
    void sdalee1MouseDown();

    // The calculation and the passage to Step 2.
    void sok2Click();
    void sdalee1MouseUp();
    // The passage waits for the size to be calculated again (another database was put in use).
    void closePassage();

    // "Выход": the press gives the focus back to the current frame, the release asks whether to
    // end; when the user declines, the controls the question interrupted are put back.
    void sexitMouseDown();
    void sexitMouseUp();
    void exitDeclined();

signals:
    // A process was picked: step 3's mass range is the process's.
    void processChosen(const CastingProcess &process);
    // The overall size was calculated into `srazmer`: step 2's entries are bounded by it.
    void overallSizeCalculated();
    // A calculation of this step has ended, with all its figures or with a failure part way.
    void calculationEnded();
    // The passage to step 2 was taken: step 3's nominal sizes take their limits from the class
    // and the size calculated.
    void passedOn();
    void exitRequested();

private:
    void buildProcessPanel();
    void buildAlloyPanel();
    void buildSizePanel();
    void buildHelpTexts();
    void connectHandlers();

    // The help panel shows either the general help or the picked process.
    void showGeneralHelp();
    void showProcessHelp();
    // Gives the focus to the current sub-step's frame; in sub-step 3 also recalculates when
    // `recalculate` is set.
    void focusFrameOfSubStep(bool recalculate);
    // Each opens or closes the control that leads on from a milestone and records the milestone
    // as reached or withdrawn: sub-step 2 after the process, sub-step 3 after the alloy group,
    // the passage after the size.
    void recordProcess(bool confirmed);
    void recordAlloy(bool chosen);
    void recordSize(bool calculated);
    // `sok2Click`; a size the process does not take is said (`say`) or passed over in silence.
    void calculate(bool say);
    // Why the size typed is refused for the process picked, or nothing.
    std::optional<QString> sizeRefusal() const;

    NumericEntry *m_size = nullptr;
    QPushButton *m_confirm = nullptr;   // "Подтвердить"
    QPushButton *m_calculate = nullptr; // "Вычислить"
    QLabel *m_limit = nullptr;          // mm
    QLabel *m_processHeading = nullptr; // labelhelp2
    QLabel *m_processText = nullptr;    // labelhelp3
    QTabWidget *m_processTabs = nullptr;
    QButtonGroup *m_processGroup = nullptr;
    int m_process = 0; // the process picked, numbered from 1; 0 before any
};
