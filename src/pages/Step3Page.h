// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page "Шаг 3.": casting mass, nominal sizes and final machining. Sub-step 1 confirms the
// mass and finds the mass accuracy class and the mass tolerance; sub-step 2 takes up to four
// nominal sizes and finds their size, form and total tolerances; sub-step 3 takes the kind of
// final machining and finds each size's total allowance per side. The handlers read the controls
// and call the engine's steps (engine/CastingSteps.h), which run this folder's calculations.
#include "engine/CastingSteps.h"
#include "engine/Step3Basis.h"
#include "pages/StepPage.h"

#include <QList>
#include <optional>

class ChoiceButton;
class NumericEntry;
struct CastingProcess;
class QButtonGroup;
class QLabel;
class QPushButton;

class Step3Page : public StepPage {
    Q_OBJECT
public:
    Step3Page(PageHost &host, QWidget *parent);

    NumericEntry *massEntry() const { return m_massEntry; }
    NumericEntry *sizeEntry(int k) const { return m_sizeEntries.value(k - 1); }

    // Everything this page found must be found again before the results can be reached: back to
    // the mass sub-step, the later sub-steps and the passage closed, every entry kept.
    void withdrawResults();
    // A calculation of step 1 or step 2 has ended: when it changed what this page's figures rest
    // on since its last confirmation, they are withdrawn; the same inputs calculated again leave
    // them standing.
    void earlierStepCalculated();
    // A process was picked on step 1: the mass entry takes the process's range.
    void setMassRange(const CastingProcess &process);
    // Step 1 was passed with a class and an overall size calculated: the nominal sizes run from
    // the class's smallest size up to the overall size. A class or size that is no number is
    // reported.
    void limitNominalSizes();

    // Frame and passages.
    void shag3MouseDown();
    void sPanel24Click();
    void sdalee4_1MouseDown();
    void sdalee4_1MouseUp();
    void snazad4_1MouseDown();
    void snazad4_1MouseUp();

    // Sub-step 1: the mass.
    void MassaOtlivButClick();
    void sPanel25Click();
    void massaedit4_1Click();
    void massaedit4_1KeyPress(QChar &key);
    void massaedit4_1Change();
    void massaedit4_1Exit();
    void sok4_1Click();

    // Sub-step 2: the nominal sizes. The handlers of the four entries differ only in the
    // entry's number; the key filter is one handler for all four.
    void NomRazmerButClick();
    void sPanel26Click();
    void sSpeedButton40Click();
    void sSpeedButton41Click();
    void nomrazedit4_1KeyPress(QChar &key);
    void nomrazeditClick(int k);
    void nomrazeditChange(int k);
    void nomrazeditExit(int k);
    void nomrazedit4_1Click() { nomrazeditClick(1); }
    void nomrazedit4_2Click() { nomrazeditClick(2); }
    void nomrazedit4_3Click() { nomrazeditClick(3); }
    void nomrazedit4_4Click() { nomrazeditClick(4); }
    void nomrazedit4_1Change() { nomrazeditChange(1); }
    void nomrazedit4_2Change() { nomrazeditChange(2); }
    void nomrazedit4_3Change() { nomrazeditChange(3); }
    void nomrazedit4_4Change() { nomrazeditChange(4); }
    void nomrazedit4_1Exit() { nomrazeditExit(1); }
    void nomrazedit4_2Exit() { nomrazeditExit(2); }
    void nomrazedit4_3Exit() { nomrazeditExit(3); }
    void nomrazedit4_4Exit() { nomrazeditExit(4); }
    void sok4_2Click();

    // Sub-step 3: the final machining. The four kind buttons differ only in their kind.
    void VidObrButClick();
    void sSpeedButton18Click() { machiningKindPressed(0); }
    void sSpeedButton19Click() { machiningKindPressed(1); }
    void sSpeedButton20Click() { machiningKindPressed(2); }
    void sSpeedButton21Click() { machiningKindPressed(3); }

private:
    void buildMassPanel();
    void buildSizePanel();
    void buildMachiningPanel();
    void connectFrame();
    // `sok4_1Click` without its error report.
    void confirmMass();
    // `sok4_2Click` without its error report.
    void confirmSizes();
    void machiningKindPressed(int kind);
    // Each opens or closes the control that leads on from a milestone and records the milestone
    // as reached or withdrawn: sub-step 2 after the mass (with it, the passage to this page
    // counts), sub-step 3 after the sizes, the passage after the machining.
    // Why the mass `typed` is refused for the process picked, or nothing.
    std::optional<QString> massRefusal(const QString &typed) const;
    // Why the nominal sizes typed are refused (the first one refused), with its number, or nothing.
    std::optional<engine::SizeRefusal> typedSizesRefusal() const;
    // Whether the mass or a nominal size confirmed no longer lies within its limits.
    bool confirmedInputsOutOfLimits() const;
    void recordMass(bool confirmed);
    void recordSizes(bool confirmed);
    void recordMachining(bool chosen);

    QLabel *m_massLow = nullptr;  // labelmassa1
    QLabel *m_massHigh = nullptr; // labelmassa
    NumericEntry *m_massEntry = nullptr;
    QPushButton *m_confirmMass = nullptr;
    QLabel *m_sizeLimits = nullptr; // RazmerMinMax
    QList<NumericEntry *> m_sizeEntries;
    QPushButton *m_confirmSizes = nullptr;
    QPushButton *m_addSize = nullptr;
    QPushButton *m_removeSize = nullptr;
    QButtonGroup *m_kinds = nullptr;
    QList<ChoiceButton *> m_kindButtons;
    Step3Standing m_standing; // what the figures of the last confirmation rest on
    int m_process = 0;        // the process picked on step 1, numbered from 1; 0 before any
};
