#pragma once
// The page "Шаг 1.": casting process, alloy group, overall size and the accuracy-class
// calculation, with the passage to Step 2.
#include "app/StepPage.h"

class NumericEntry;
class QButtonGroup;
class QLabel;
class QPushButton;
class QTabWidget;
struct AlloyGroup;
struct CastingProcess;

class Step1Page : public StepPage {
    Q_OBJECT
public:
    explicit Step1Page(TForm1 &form);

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
    // Bounds the Step 2 thickness and length entries by the overall size just calculated.
    void boundStep2Entries(int size, const QString &sizeText);

    NumericEntry *m_size = nullptr;
    QPushButton *m_confirm = nullptr;   // "Подтвердить"
    QPushButton *m_calculate = nullptr; // "Вычислить"
    QLabel *m_limit = nullptr;          // mm
    QLabel *m_processHeading = nullptr; // labelhelp2
    QLabel *m_processText = nullptr;    // labelhelp3
    QTabWidget *m_processTabs = nullptr;
    QButtonGroup *m_processGroup = nullptr;
};
