// SPDX-License-Identifier: GPL-3.0-or-later
// Sub-step 2 of the page "Шаг 2.": mould type, treatment and the warpage degree, and the page's
// two passages.
#include "pages/Step2Page.h"

#include "core/Errors.h"
#include "engine/CastingSteps.h"
#include "engine/Choices.h"
#include "engine/MissingFigures.h"
#include "widgets/ChoiceButton.h"
#include "widgets/CommandButton.h"
#include "widgets/DisplayText.h"
#include "widgets/FocusFrame.h"
#include "widgets/GlowLabel.h"
#include "widgets/NumericEntry.h"
#include "widgets/MessageBox.h"
#include "widgets/Panel.h"
#include "worksheet/Fields.h"
#include "worksheet/Worksheet.h"

#include <QButtonGroup>
#include <QPushButton>

namespace {

ChoiceButton *makeChoice(QWidget *parent, const char *name, const QString &storedLabel, int y)
{
    auto *button = new ChoiceButton(QString(), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(18, y, 30, 30);
    auto *label = new GlowLabel(displayText(storedLabel), GlowLabel::Glow::Item, parent);
    label->setGeometry(62, y - 8, 260, 48);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return button;
}

} // namespace

void Step2Page::buildWarpagePanel()
{
    Panel *panel = inputPanel(2); // sPanel21

    auto *mould = new Panel(panel);
    mould->setObjectName(QStringLiteral("sPanel22"));
    mould->setGeometry(6, 16, 341, 200);
    auto *mouldTitle = new GlowLabel(QStringLiteral("Тип формы"), GlowLabel::Glow::Heading, mould);
    mouldTitle->setGeometry(10, 12, 321, 28);
    mouldTitle->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The mould types' labels are their keys; the treatments' labels break theirs.
    m_t1 = makeChoice(mould, "t1", engine::mouldKey(engine::Mould::Multiple), 70);
    m_t2 = makeChoice(mould, "t2", engine::mouldKey(engine::Mould::Single), 134);

    auto *treatment = new Panel(panel);
    treatment->setObjectName(QStringLiteral("sPanel23"));
    treatment->setGeometry(6, 232, 341, 200);
    auto *treatmentTitle = new GlowLabel(QStringLiteral("Вид обработки отливки"), GlowLabel::Glow::Heading, treatment);
    treatmentTitle->setGeometry(10, 12, 321, 28);
    treatmentTitle->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_t3 = makeChoice(treatment, "t3", QStringLiteral("Нетермообрабатываемые\r\nотливки"), 70);
    m_t4 = makeChoice(treatment, "t4", QStringLiteral("Термообработанные\r\nотливки после правки"), 134);

    // Within a group the pressed button releases the other; pressing the pressed one keeps it.
    m_mouldGroup = new QButtonGroup(this);
    m_mouldGroup->setExclusive(true);
    m_mouldGroup->addButton(m_t1);
    m_mouldGroup->addButton(m_t2);
    m_treatmentGroup = new QButtonGroup(this);
    m_treatmentGroup->setExclusive(true);
    m_treatmentGroup->addButton(m_t3);
    m_treatmentGroup->addButton(m_t4);

    m_calculate = new QPushButton(QStringLiteral("Вычислить"), panel);
    m_calculate->setObjectName(QStringLiteral("sok7"));
    m_calculate->setFocusPolicy(Qt::NoFocus);
    m_calculate->setAutoDefault(false);
    m_calculate->setGeometry(14, 470, 160, 40);
    m_calculate->setEnabled(false);

    connect(m_t1, &ChoiceButton::clicked, this, &Step2Page::t1Click);
    connect(m_t2, &ChoiceButton::clicked, this, &Step2Page::t2Click);
    connect(m_t3, &ChoiceButton::clicked, this, &Step2Page::t3Click);
    connect(m_t4, &ChoiceButton::clicked, this, &Step2Page::t4Click);
    connect(m_calculate, &QPushButton::clicked, this, &Step2Page::sok7Click);
}

void Step2Page::sKorobOtlivbutClick()
{
    // Confirms the thickness and the length again from the entries, which recomputes the ratio
    // and closes the passage until the degree is computed again. An entry the overall size does
    // not take keeps the page on its first sub-step and says why.
    const bool confirmAgain = m_confirm->isEnabled() == m_next->isEnabled();
    if (confirmAgain) {
        for (NumericEntry *entry : {m_thickness, m_length})
            if (const auto why = typedRefusal(entry)) {
                refuseInput(entry, why);
                return;
            }
    }
    selectSubStep(2);
    if (confirmAgain) {
        sok5Click();
        sok6Click();
    }
}

void Step2Page::chosen(const QString &item, const QString &caption, const QString &fullText)
{
    host().showSummaryItem(item, caption, fullText);
    choiceCheck();
}

void Step2Page::choiceCheck()
{
    const bool mouldChosen = m_t1->isChecked() || m_t2->isChecked();
    const bool treatmentChosen = m_t3->isChecked() || m_t4->isChecked();
    if (mouldChosen && treatmentChosen)
        m_calculate->setEnabled(true);
    recordWarpage(false);
}

void Step2Page::t1Click() { chooseMould(engine::Mould::Multiple, QStringLiteral("Тип 1")); }
void Step2Page::t2Click() { chooseMould(engine::Mould::Single, QStringLiteral("Тип 2")); }
void Step2Page::t3Click() { chooseTreatment(engine::Treatment::NotHeatTreated, QStringLiteral("Тип 1")); }
void Step2Page::t4Click() { chooseTreatment(engine::Treatment::HeatTreatedStraightened, QStringLiteral("Тип 2")); }

void Step2Page::chooseMould(engine::Mould mould, const QString &caption)
{
    engine::chooseMould(host().worksheet(), mould);
    // A mould type once chosen stays in the worksheet: the passage to this page counts from now on.
    recordStep2();
    chosen(field::tipformlab, caption, engine::mouldKey(mould));
}

void Step2Page::chooseTreatment(engine::Treatment treatment, const QString &caption)
{
    engine::chooseTreatment(host().worksheet(), treatment);
    chosen(field::vidobrbutlab, caption, engine::treatmentKey(treatment));
}

void Step2Page::sok7Click()
{
    // Not guarded: a failure is reported and the passage stays as it was; a record the database
    // lacks is such a failure.
    const bool answered = askMissingFiguresFirst(
        host().worksheet(), host().store(), [&](Worksheet &sheet) { engine::calculateWarpage(sheet, host().store()); });
    if (!answered)
        return;
    try {
        engine::calculateWarpage(host().worksheet(), host().store());
    } catch (const TochlitError &e) {
        emit calculationEnded();
        MessageBox::reportError(window(), e);
        return;
    }
    // A new warpage degree withdraws the form tolerances found with the earlier one.
    emit calculationEnded();
    recordWarpage(true);
    fillProgress(2);
}

void Step2Page::sdalee3_1MouseDown() { frame(2)->setFocus(Qt::OtherFocusReason); }

void Step2Page::sdalee3_1MouseUp() { host().showStepPage(3); }

void Step2Page::snazad1MouseDown() { focusCurrentFrame(); }

void Step2Page::snazad1MouseUp()
{
    try {
        host().showStepPage(1);
    } catch (const TochlitError &) {
        // Going back never reports a failure.
    }
}
