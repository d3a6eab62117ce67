// SPDX-License-Identifier: GPL-3.0-or-later
// Sub-step 1 of step 3: the casting mass, its accuracy class and its tolerance.
#include "pages/Step3Page.h"

#include "core/Errors.h"
#include "core/Text.h"
#include "engine/CastingSteps.h"
#include "engine/InputLimits.h"
#include "engine/MissingFigures.h"
#include "engine/Progress.h"
#include "engine/SizeFields.h"
#include "pages/PanelText.h"
#include "widgets/CommandButton.h"
#include "widgets/DisplayText.h"
#include "widgets/FocusFrame.h"
#include "widgets/MessageBox.h"
#include "widgets/NumericEntry.h"
#include "widgets/Panel.h"
#include "worksheet/Fields.h"
#include "worksheet/Worksheet.h"

#include <QLabel>
#include <QPushButton>

using engine::Milestone;

void Step3Page::buildMassPanel()
{
    Panel *panel = inputPanel(1);
    const int promptX = 24, promptY = 40;
    const int lineHeight = step3::lineHeight();

    auto *prompt = new QLabel(displayText(QStringLiteral("Введите массу отливки, кг, от\r\nдо")), panel);
    prompt->setObjectName(QStringLiteral("massa4_1"));
    prompt->setGeometry(promptX, promptY, 305, 2 * lineHeight);
    prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The process's limits continue the prompt: the lower one after "от", the upper after "до".
    m_massLow = new QLabel(panel);
    m_massLow->setObjectName(QStringLiteral("labelmassa1"));
    m_massLow->setGeometry(promptX + step3::lineWidth(QStringLiteral("Введите массу отливки, кг, от")), promptY, 90,
                           lineHeight);
    m_massHigh = new QLabel(panel);
    m_massHigh->setObjectName(QStringLiteral("labelmassa"));
    m_massHigh->setGeometry(promptX + step3::lineWidth(QStringLiteral("до")), promptY + lineHeight, 150, lineHeight);
    for (QLabel *l : {m_massLow, m_massHigh})
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_massEntry = new NumericEntry(panel);
    m_massEntry->setObjectName(QStringLiteral("massaedit4_1"));
    m_massEntry->setDecimalPlaces(2);
    m_massEntry->setDisplayFormat(QStringLiteral("### ### ##0.00;-### ### ##0.00;0"));
    m_massEntry->setMaxValue(100);
    m_massEntry->setMinValue(0.01);
    m_massEntry->setMaxLength(6);
    m_massEntry->setValue(0.01);
    m_massEntry->setContextMenu(host().entryMenu());
    m_massEntry->setGeometry(60, 130, 233, 40);

    m_confirmMass = new QPushButton(QStringLiteral("Подтвердить"), panel);
    m_confirmMass->setObjectName(QStringLiteral("sok4_1"));
    m_confirmMass->setFocusPolicy(Qt::NoFocus);
    m_confirmMass->setEnabled(false);
    m_confirmMass->setGeometry(60, 200, 233, 50);
    m_massEntry->setOwnButton(m_confirmMass);
    // A process with a smaller limit leaves the mass typed as it stands, for its confirmation to
    // refuse.
    m_massEntry->setKeepsTextAboveLimit(true);
    connect(m_massEntry, &NumericEntry::refused, this,
            [this] { refuseInput(m_massEntry, massRefusal(m_massEntry->plainText())); });

    connect(panel, &Panel::clicked, this, &Step3Page::sPanel25Click);
    connect(m_massEntry, &NumericEntry::clicked, this, &Step3Page::massaedit4_1Click);
    connect(m_massEntry, &NumericEntry::keyPress, this, &Step3Page::massaedit4_1KeyPress);
    connect(m_massEntry, &NumericEntry::changed, this, &Step3Page::massaedit4_1Change);
    connect(m_massEntry, &NumericEntry::exited, this, &Step3Page::massaedit4_1Exit);
    connect(m_confirmMass, &QPushButton::clicked, this, &Step3Page::sok4_1Click);
}

void Step3Page::MassaOtlivButClick()
{
    selectSubStep(1);
    recordMachining(false);
}

// The mass class and every tolerance and allowance of this page were found with the process,
// alloy group, class, surface degree, row of allowances and warpage degree of steps 1 and 2. When
// those change, the page goes back to its mass sub-step with the later sub-steps and the passage
// withdrawn, so the results table is reached again only through a new confirmation of the mass,
// the sizes and a kind of machining, never with figures of the earlier inputs beside the new
// ones. Typed values stay.
void Step3Page::withdrawResults()
{
    markSubStep(1);
    recordMass(false);
    recordSizes(false);
    recordMachining(false);
}

void Step3Page::earlierStepCalculated()
{
    // Also an input the new calculation no longer takes (a mass above the process's limit, a
    // nominal size above the overall size) loses its confirmation.
    if (m_standing.withdrawnBy(host().worksheet()) || confirmedInputsOutOfLimits())
        withdrawResults();
}

std::optional<QString> Step3Page::massRefusal(const QString &typed) const
{
    if (m_process == 0 || !text::isDecimal(typed))
        return std::nullopt;
    return engine::massRefusal(typed, m_process);
}

std::optional<engine::SizeRefusal> Step3Page::typedSizesRefusal() const
{
    QStringList typed;
    for (NumericEntry *entry : m_sizeEntries)
        typed << entry->plainText();
    return engine::refusedNominalSize(host().worksheet(), typed);
}

bool Step3Page::confirmedInputsOutOfLimits() const
{
    const Worksheet &ws = host().worksheet();
    const engine::Progress &progress = host().progress();
    if (progress.reached(Milestone::Mass) && massRefusal(ws.get(field::massaotlivki)))
        return true;
    if (!progress.reached(Milestone::Sizes))
        return false;
    QStringList confirmed;
    for (int k = 1; k <= engine::nominalSizesInUse(ws); ++k)
        confirmed << ws.get(step3::sizeField("nomrazmer4_", k));
    return engine::refusedNominalSize(ws, confirmed).has_value();
}

void Step3Page::sPanel25Click() { focusCurrentFrame(); }

// A click starts the edit from an empty entry.
void Step3Page::massaedit4_1Click()
{
    m_massEntry->clearText();
    m_confirmMass->setEnabled(false);
}

// The comma is the decimal separator and passes; the entry has already turned a typed full
// stop into it. A blank and the letters on the comma and full-stop keys of the Russian layout
// are dropped.
void Step3Page::massaedit4_1KeyPress(QChar &key)
{
    if (key == QLatin1Char(' ') || key == QLatin1Char('.') || key == QChar(0x0431) || key == QChar(0x044E))
        key = QChar();
}

// "Подтвердить" is enabled only for a mass from MinValue up to, not including, MaxValue. A text
// that is no number yet (while typing) leaves it as it is.
void Step3Page::massaedit4_1Change()
{
    const QString t = m_massEntry->plainText();
    if (t.isEmpty()) {
        m_confirmMass->setEnabled(false);
        return;
    }
    if (!text::isDecimal(t))
        return;
    const double mass = text::readDecimal(t);
    m_confirmMass->setEnabled(engine::massAccepted(mass, m_massEntry->minValue(), m_massEntry->maxValue()));
}

// Leaving the entry drops what was typed and not confirmed.
void Step3Page::massaedit4_1Exit()
{
    m_massEntry->setPlainText(host().worksheet().get(field::massaotlivki));
    m_confirmMass->setEnabled(true);
}

void Step3Page::sok4_1Click()
{
    try {
        confirmMass();
    } catch (const TochlitError &e) {
        MessageBox::reportError(window(), e);
    }
}

void Step3Page::confirmMass()
{
    const QString mass = m_massEntry->plainText();
    // A mass the process does not take is said and never confirmed.
    if (refuseInput(m_massEntry, massRefusal(mass)))
        return;
    const auto calculate = [&](Worksheet &sheet) { engine::confirmMass(sheet, host().store(), mass); };
    if (!askMissingFiguresFirst(host().worksheet(), host().store(), calculate))
        return;
    m_standing.confirmed(host().worksheet());
    calculate(host().worksheet());
    recordMass(true);
    frame(2)->setEnabled(true);
    NomRazmerButClick();
    fillProgress(1);
    host().showSummaryItem(field::massaotlivki);
}
