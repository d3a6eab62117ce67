// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page "Шаг 2.": element thickness and length, mould type, heat treatment and the warpage
// degree.
#include "engine/Choices.h"
#include "pages/StepPage.h"

#include <optional>

class ChoiceButton;
class NumericEntry;
class Panel;
class QButtonGroup;
class QLabel;
class QPushButton;

class Step2Page : public StepPage {
    Q_OBJECT
public:
    Step2Page(PageHost &host, QWidget *parent);

    // Step 1 calculated the overall size (`srazmer`): the thickness and the length are bounded by
    // it.
    void boundByOverallSize();
    // The passage waits for the degree to be calculated again (another database was put in use).
    void closePassage();

    // Sub-step 1: thickness and length.
    void RazOtlivbutClick();
    void tolshina3_1Click();
    void dlina3_1Click();
    void tolshina3_1KeyPress(QChar &key);
    void dlina3_1KeyPress(QChar &key);
    void tolshina3_1Change();
    void dlina3_1Change();
    void tolshina3_1Exit();
    void dlina3_1Exit();
    void sok5Click();
    void sok6Click();
    void sPanel17Click();
    void sPanel18Click();
    void sPanel19Click();
    void sPanel20Click();
    void shag2MouseDown();
    void shag2Show();

    // Sub-step 2: mould type, treatment, warpage degree; the passages.
    void sKorobOtlivbutClick();
    void t1Click();
    void t2Click();
    void t3Click();
    void t4Click();
    void sok7Click();
    void sdalee3_1MouseDown();
    void sdalee3_1MouseUp();
    void snazad1MouseDown();
    void snazad1MouseUp();

signals:
    // The warpage degree's calculation has ended, with its figure or with a failure.
    void calculationEnded();

private:
    void buildSizePanel();
    void buildWarpagePanel();
    NumericEntry *makeEntry(QWidget *parent, const char *name, double minValue);
    // The overall size Step 1 calculated (`srazmer`) as a whole number; nothing when it is no
    // whole number.
    std::optional<int> overallSize() const;
    // Each opens or closes the control that leads on from a milestone and records the milestone
    // as reached or withdrawn: sub-step 2 after the length, the passage after the degree.
    void recordLength(bool confirmed);
    void recordWarpage(bool calculated);
    // Something confirmed on this page stands from now on: the passage to it counts.
    void recordStep2();
    // Why the overall size refuses `typed` as the thickness (entry `m_thickness`) or the length
    // (`m_length`), or nothing (also before step 1 has calculated a size); typedRefusal() for the
    // entry's own text.
    std::optional<QString> refusalOf(NumericEntry *entry, const QString &typed) const;
    std::optional<QString> typedRefusal(NumericEntry *entry) const;
    // After a new overall size: a confirmed thickness or length it no longer takes is withdrawn.
    void withdrawInputsBeyond();
    // Enables `button` when `entry` holds a whole number from 1 up to (or, when `strict`, below)
    // the overall size, written without a leading zero; disables it otherwise.
    void checkEntry(NumericEntry *entry, QPushButton *button, bool strict);
    // A mould type or a treatment pressed: into the worksheet, then its summary item.
    void chooseMould(engine::Mould mould, const QString &caption);
    void chooseTreatment(engine::Treatment treatment, const QString &caption);
    void chosen(const QString &item, const QString &caption, const QString &fullText);
    // Enables "Вычислить" once both groups have a choice; always disables the passage.
    void choiceCheck();
    static void dropNonDigits(QChar &key);

    // Sub-step 1.
    Panel *m_thicknessGroup = nullptr; // sPanel19
    Panel *m_lengthGroup = nullptr;    // sPanel20
    QLabel *m_thicknessPrompt = nullptr;
    QLabel *m_thicknessBound = nullptr;
    NumericEntry *m_thickness = nullptr;
    QPushButton *m_confirm = nullptr; // sok5
    QLabel *m_lengthPrompt = nullptr;
    QLabel *m_lengthBound = nullptr;
    NumericEntry *m_length = nullptr;
    QPushButton *m_next = nullptr; // sok6

    // Sub-step 2.
    ChoiceButton *m_t1 = nullptr;
    ChoiceButton *m_t2 = nullptr;
    ChoiceButton *m_t3 = nullptr;
    ChoiceButton *m_t4 = nullptr;
    QButtonGroup *m_mouldGroup = nullptr;
    QButtonGroup *m_treatmentGroup = nullptr;
    QPushButton *m_calculate = nullptr; // sok7
};
