// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/Step3Page.h"

#include "core/Errors.h"
#include "core/Text.h"
#include "engine/CastingSteps.h"
#include "engine/Progress.h"
#include "standard/ProcessCatalogue.h"
#include "widgets/CommandButton.h"
#include "widgets/FocusFrame.h"
#include "widgets/MessageBox.h"
#include "widgets/NumericEntry.h"
#include "widgets/Panel.h"
#include "worksheet/Fields.h"
#include "worksheet/Worksheet.h"

#include <QLabel>

namespace {

// Describes the page's frame for StepPage: its names and captions, the three sub-steps (button,
// caption, frame and panel names), the forward and back passage buttons and the three progress
// cells.
StepFrameLayout pageFrame()
{
    StepFrameLayout l;
    l.pageName = QStringLiteral("shag3");
    l.title = QStringLiteral("Расчет общего припуска на сторону");
    l.helpPanelName = QStringLiteral("sPanel24");
    l.helpText = QStringLiteral(
        "Для того, чтобы расчитать общий\r\nприпуск на сторону отливки, \r\nнеобходимо ввести значение\r\n"
        "массы и номинальных размеров\r\nотливки. После чего выбрать вид\r\nокончательной обработки\r\n ");
    l.subSteps = {{"MassaOtlivBut", "1. Масса отливки", "obodok4_1", "sPanel25"},
                  {"NomRazmerBut", "2. Номинальный размер", "obodok4_2", "sPanel26"},
                  {"VidObrBut", "3. Вид окончательной обработки", "obodok4_3", "sPanel27"}};
    l.buttonX = 47;
    l.frameX = 41;
    l.panelHeight = 409;
    l.left = {"sdalee4_1", "Перейти к следующему шагу", "Нажмите для продолжения"};
    l.right = {"snazad4_1", "Назад", "Нажмите для возврата на предыдущий шаг"};
    l.progressNames = {"step4_1", "step4_2", "step4_3"};
    // The cells stand side by side, each starting where the 130-wide one before it ends, so 390
    // wide in all.
    l.progressX = {0, 130, 260};
    l.progressWidth = 130;
    return l;
}

} // namespace

using engine::Milestone;

Step3Page::Step3Page(PageHost &host, QWidget *parent) : StepPage(pageFrame(), host, parent)
{
    // The passage to step 4 stays closed until recordMachining(true) runs after a kind of
    // machining is calculated.
    leftButton()->setEnabled(false);
    // All three panels are built before connectFrame wires the frame's own controls.
    buildMassPanel();
    buildSizePanel();
    buildMachiningPanel();
    connectFrame();
}

void Step3Page::connectFrame()
{
    connect(this, &StepPage::pageMouseDown, this, &Step3Page::shag3MouseDown);
    connect(helpPanel(), &Panel::clicked, this, &Step3Page::sPanel24Click);
    connect(subStepButton(1), &QPushButton::clicked, this, &Step3Page::MassaOtlivButClick);
    connect(subStepButton(2), &QPushButton::clicked, this, &Step3Page::NomRazmerButClick);
    connect(subStepButton(3), &QPushButton::clicked, this, &Step3Page::VidObrButClick);
    // The forward passage is split into press and release: the press moves the focus away so any
    // entry's exit handler runs before the release shows step 4.
    connect(leftButton(), &CommandButton::mouseDown, this, &Step3Page::sdalee4_1MouseDown);
    connect(leftButton(), &CommandButton::mouseUp, this, &Step3Page::sdalee4_1MouseUp);
    connect(rightButton(), &CommandButton::mouseDown, this, &Step3Page::snazad4_1MouseDown);
    connect(rightButton(), &CommandButton::mouseUp, this, &Step3Page::snazad4_1MouseUp);
}

// Confirming the mass alone marks step 3 as reached; withdrawing it clears that milestone together
// with the mass.
void Step3Page::recordMass(bool confirmed)
{
    subStepButton(2)->setEnabled(confirmed);
    host().progress().set(Milestone::Mass, confirmed);
    host().progress().set(Milestone::Step3, confirmed);
}

void Step3Page::recordSizes(bool confirmed)
{
    subStepButton(3)->setEnabled(confirmed);
    host().progress().set(Milestone::Sizes, confirmed);
}

void Step3Page::recordMachining(bool chosen)
{
    leftButton()->setEnabled(chosen);
    host().progress().set(Milestone::Machining, chosen);
}

// The lower limit is always kMassMin whatever the process; only the upper limit, its caption and
// the entry's length come from the process.
void Step3Page::setMassRange(const CastingProcess &process)
{
    m_massLow->setText(massMinText());
    m_massHigh->setText(process.massMaxText);
    m_massEntry->setMinValue(kMassMin);
    m_massEntry->setMaxValue(process.massMax);
    m_massEntry->setMaxLength(process.massLength);
    // Set last; massRefusal checks nothing while this is still 0.
    m_process = processNumber(process);
}

// Without a smallest size, the label and minimum keep their previous values, but the maximum and
// length always follow the overall size. For example, an overall size of 1250 allows at most 4
// digits.
void Step3Page::limitNominalSizes()
{
    try {
        const Worksheet &ws = host().worksheet();
        const QString sizeText = ws.get(field::srazmer);
        const engine::NominalSizeRange range = engine::nominalSizeRange(ws.get(field::klasstochn), sizeText);
        if (range.smallest) {
            // Reads, for example, "16 до 1250", continuing the prompt's "от".
            m_sizeLimits->setText(QStringLiteral("%1 до %2").arg(*range.smallest).arg(sizeText));
            for (NumericEntry *entry : m_sizeEntries)
                entry->setMinValue(*range.smallest);
        }
        for (NumericEntry *entry : m_sizeEntries) {
            entry->setMaxLength(text::digitCount(range.overallSize));
            entry->setMaxValue(range.overallSize);
        }
    } catch (const TochlitError &e) {
        // A class or overall size that cannot be read is reported here, and the page stays usable.
        MessageBox::reportError(window(), e);
    }
}

void Step3Page::shag3MouseDown() { focusCurrentFrame(); }

void Step3Page::sPanel24Click() { focusCurrentFrame(); }

// The press moves the focus to the machining frame first, so that no entry of the page is
// left holding a value typed since its last confirmation.
void Step3Page::sdalee4_1MouseDown() { frame(3)->setFocus(Qt::OtherFocusReason); }

void Step3Page::sdalee4_1MouseUp() { host().showStepPage(4); }

void Step3Page::snazad4_1MouseDown() { focusCurrentFrame(); }

// A failure while step 2 is being shown is swallowed so the back passage never reports an error.
void Step3Page::snazad4_1MouseUp()
{
    try {
        host().showStepPage(2);
    } catch (const TochlitError &) {
        // Going back cannot lose anything: a failure while step 2 is shown is ignored.
    }
}
