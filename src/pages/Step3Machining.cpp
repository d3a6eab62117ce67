// SPDX-License-Identifier: GPL-3.0-or-later
// Sub-step 3 of step 3: the kind of final machining and each size's total allowance per side.
#include "pages/Step3Page.h"

#include "core/Errors.h"
#include "core/Text.h"
#include "engine/CastingSteps.h"
#include "engine/MissingFigures.h"
#include "widgets/ChoiceButton.h"
#include "widgets/CommandButton.h"
#include "widgets/DisplayText.h"
#include "widgets/GlowLabel.h"
#include "widgets/MessageBox.h"
#include "widgets/Panel.h"
#include "worksheet/Fields.h"
#include "worksheet/Worksheet.h"

#include <QButtonGroup>
#include <QLabel>

namespace {

struct MachiningKind {
    const char *button;
    const char *label;      // beside the button
    engine::Machining kind; // its key is the summary's hint
    const char *summary;    // the summary's caption
};

const MachiningKind kKinds[] = {
    {"sSpeedButton18", "Черновая обработка", engine::Machining::Rough, "Тип 1"},
    {"sSpeedButton19", "Получистовая обработка", engine::Machining::SemiFinish, "Тип 2"},
    {"sSpeedButton20", "Чистовая обработка", engine::Machining::Finish, "Тип 3"},
    {"sSpeedButton21", "Тонкая обработка", engine::Machining::Fine, "Тип 4"},
};

} // namespace

void Step3Page::buildMachiningPanel()
{
    Panel *panel = inputPanel(3);
    auto *prompt = new QLabel(displayText(QStringLiteral("Выберите вид окончательной\r\nобработки")), panel);
    prompt->setGeometry(24, 24, 305, 48);
    prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Pressing a kind leaves it down and releases the one that was down; pressing the kind that
    // is down keeps it down and computes again.
    m_kinds = new QButtonGroup(this);
    m_kinds->setExclusive(true);
    for (int i = 0; i < 4; ++i) {
        auto *button = new ChoiceButton(QString(), panel);
        button->setObjectName(QString::fromLatin1(kKinds[i].button));
        button->setGeometry(40, 100 + i * 64, 40, 40);
        m_kinds->addButton(button, i);
        m_kindButtons << button;
        auto *label = new GlowLabel(QString::fromUtf8(kKinds[i].label), GlowLabel::Glow::Item, panel);
        label->setGeometry(96, 100 + i * 64, 240, 40);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    connect(m_kindButtons[0], &ChoiceButton::clicked, this, &Step3Page::sSpeedButton18Click);
    connect(m_kindButtons[1], &ChoiceButton::clicked, this, &Step3Page::sSpeedButton19Click);
    connect(m_kindButtons[2], &ChoiceButton::clicked, this, &Step3Page::sSpeedButton20Click);
    connect(m_kindButtons[3], &ChoiceButton::clicked, this, &Step3Page::sSpeedButton21Click);
}

// The passage keeps its state: a kind that stays down from an earlier visit does not count.
void Step3Page::VidObrButClick() { selectSubStep(3); }

void Step3Page::machiningKindPressed(int index)
{
    const MachiningKind &kind = kKinds[index];
    const auto calculate = [&](Worksheet &sheet) { engine::chooseMachining(sheet, host().store(), kind.kind); };
    if (!askMissingFiguresFirst(host().worksheet(), host().store(), calculate))
        return;
    m_standing.confirmed(host().worksheet());
    try {
        calculate(host().worksheet());
        fillProgress(3);
    } catch (const TochlitError &e) {
        MessageBox::reportError(window(), e);
        return;
    }
    recordMachining(true);
    host().showSummaryItem(field::vidobrlabel, QString::fromUtf8(kind.summary), engine::machiningKey(kind.kind));
}
