// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/Step2Page.h"

#include "core/Errors.h"
#include "core/Text.h"
#include "engine/CastingSteps.h"
#include "engine/InputLimits.h"
#include "engine/Progress.h"
#include "widgets/CommandButton.h"
#include "widgets/DisplayText.h"
#include "widgets/FocusFrame.h"
#include "widgets/MessageBox.h"
#include "widgets/NumericEntry.h"
#include "widgets/Panel.h"
#include "worksheet/Fields.h"
#include "worksheet/Worksheet.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

StepFrameLayout pageFrame()
{
    StepFrameLayout l;
    l.pageName = QStringLiteral("shag2");
    l.title = QStringLiteral("Расчет степени коробления элементов отливок");
    l.helpPanelName = QStringLiteral("sPanel17");
    l.helpText =
        QStringLiteral("Для того, чтобы вычислить\r\nстепень коробления элементов\r\nотливок, неообходимо задать\r\n"
                       "наименьшую толщину отливки\r\nи длину элемента. Затем, \r\nвыбрать тип формы и вид\r\n"
                       "обработки отливки.");
    l.subSteps = {{"RazOtlivbut", "1. Размеры отливки", "obodok3_1", "sPanel18"},
                  {"sKorobOtlivbut", "2. Степень коробления отливки", "obodok3_2", "sPanel21"}};
    l.buttonX = 48;
    l.frameX = 42;
    l.panelHeight = 553;
    l.left = {"sdalee3_1", "Перейти к следующему шагу", "Нажмите для продолжения"};
    l.right = {"snazad1", "Назад", "Нажмите для возврата на предыдущий шаг"};
    l.progressNames = {"step3_1", "step3_2"};
    l.progressX = {2, 201};
    l.progressWidth = 200;
    return l;
}

const QString kDisplayFormat = QStringLiteral("### ### ##0;-### ### ##0.00;0");

QLabel *makeLabel(QWidget *parent, const char *name, const QString &storedText, const QRect &geometry)
{
    auto *label = new QLabel(displayText(storedText), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // The button must not take the focus: the entry's leave behaviour would otherwise put the
    // confirmed value back before the button reads the typed one.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setGeometry(geometry);
    return button;
}

// Puts the bound label right after the last line of its prompt, as the prompt's own continuation.
void placeAfterPrompt(QLabel *prompt, QLabel *bound)
{
    prompt->ensurePolished();
    bound->ensurePolished();
    const QString lastLine = prompt->text().section(QLatin1Char('\n'), -1);
    const QFontMetrics metrics = prompt->fontMetrics();
    const int lines = int(prompt->text().count(QLatin1Char('\n')));
    bound->move(prompt->x() + metrics.horizontalAdvance(lastLine + QLatin1Char(' ')),
                prompt->y() + lines * metrics.lineSpacing());
    bound->resize(metrics.horizontalAdvance(QStringLiteral("10000000")), metrics.lineSpacing());
}

} // namespace

using engine::Milestone;

Step2Page::Step2Page(PageHost &host, QWidget *parent) : StepPage(pageFrame(), host, parent)
{
    leftButton()->setEnabled(false);
    buildSizePanel();
    buildWarpagePanel();

    connect(subStepButton(1), &QPushButton::clicked, this, &Step2Page::RazOtlivbutClick);
    connect(subStepButton(2), &QPushButton::clicked, this, &Step2Page::sKorobOtlivbutClick);
    connect(helpPanel(), &Panel::clicked, this, &Step2Page::sPanel17Click);
    connect(inputPanel(1), &Panel::clicked, this, &Step2Page::sPanel18Click);
    connect(this, &StepPage::pageMouseDown, this, &Step2Page::shag2MouseDown);
    connect(this, &StepPage::pageShown, this, &Step2Page::shag2Show);
    connect(leftButton(), &CommandButton::mouseDown, this, &Step2Page::sdalee3_1MouseDown);
    connect(leftButton(), &CommandButton::mouseUp, this, &Step2Page::sdalee3_1MouseUp);
    connect(rightButton(), &CommandButton::mouseDown, this, &Step2Page::snazad1MouseDown);
    connect(rightButton(), &CommandButton::mouseUp, this, &Step2Page::snazad1MouseUp);
}

NumericEntry *Step2Page::makeEntry(QWidget *parent, const char *name, double minValue)
{
    auto *entry = new NumericEntry(parent);
    entry->setObjectName(QString::fromLatin1(name));
    entry->setDecimalPlaces(0);
    entry->setDisplayFormat(kDisplayFormat);
    // Step 1 replaces the maximum and the length with the overall size before the page is
    // reached; until then the entry takes the size entry's own limits.
    entry->setMaxValue(1000000);
    entry->setMaxLength(7);
    entry->setMinValue(minValue);
    entry->setValue(minValue);
    entry->setContextMenu(host().entryMenu());
    // A smaller overall size leaves the number typed as it stands, for its confirmation to refuse.
    entry->setKeepsTextAboveLimit(true);
    connect(entry, &NumericEntry::refused, this, [this, entry] { refuseInput(entry, typedRefusal(entry)); });
    return entry;
}

void Step2Page::buildSizePanel()
{
    Panel *panel = inputPanel(1); // sPanel18

    m_thicknessGroup = new Panel(panel);
    m_thicknessGroup->setObjectName(QStringLiteral("sPanel19"));
    m_thicknessGroup->setGeometry(6, 16, 341, 250);
    m_thicknessPrompt =
        makeLabel(m_thicknessGroup, "labeltolshina",
                  QStringLiteral("Наименьшая толщина или высота\r\nэлемента отливки, менее"), QRect(8, 18, 328, 48));
    m_thicknessBound = makeLabel(m_thicknessGroup, "LabelTol", QString(), QRect(220, 42, 100, 24));
    placeAfterPrompt(m_thicknessPrompt, m_thicknessBound);
    m_thickness = makeEntry(m_thicknessGroup, "tolshina3_1", 1);
    m_thickness->setGeometry(8, 96, 200, 32);
    m_confirm = makeButton(m_thicknessGroup, "sok5", QStringLiteral("Подтвердить"), QRect(8, 166, 160, 40));

    m_lengthGroup = new Panel(panel);
    m_lengthGroup->setObjectName(QStringLiteral("sPanel20"));
    m_lengthGroup->setGeometry(6, 282, 341, 250);
    m_lengthPrompt = makeLabel(m_lengthGroup, "labeldlina", QStringLiteral("Длина элемента отливки, не\r\nболее"),
                               QRect(8, 18, 328, 48));
    m_lengthBound = makeLabel(m_lengthGroup, "LabelDlin", QString(), QRect(76, 42, 100, 24));
    placeAfterPrompt(m_lengthPrompt, m_lengthBound);
    m_length = makeEntry(m_lengthGroup, "dlina3_1", 3);
    m_length->setGeometry(8, 96, 200, 32);
    m_next = makeButton(m_lengthGroup, "sok6", QStringLiteral("Далее"), QRect(8, 166, 160, 40));
    m_thickness->setOwnButton(m_confirm);
    m_length->setOwnButton(m_next);

    // The length waits for the thickness.
    m_lengthPrompt->setEnabled(false);
    m_lengthBound->setEnabled(false);
    m_length->setEnabled(false);
    m_next->setEnabled(false);

    connect(m_thicknessGroup, &Panel::clicked, this, &Step2Page::sPanel19Click);
    connect(m_lengthGroup, &Panel::clicked, this, &Step2Page::sPanel20Click);
    connect(m_thickness, &NumericEntry::clicked, this, &Step2Page::tolshina3_1Click);
    connect(m_thickness, &NumericEntry::keyPress, this, &Step2Page::tolshina3_1KeyPress);
    connect(m_thickness, &NumericEntry::changed, this, &Step2Page::tolshina3_1Change);
    connect(m_thickness, &NumericEntry::exited, this, &Step2Page::tolshina3_1Exit);
    connect(m_length, &NumericEntry::clicked, this, &Step2Page::dlina3_1Click);
    connect(m_length, &NumericEntry::keyPress, this, &Step2Page::dlina3_1KeyPress);
    connect(m_length, &NumericEntry::changed, this, &Step2Page::dlina3_1Change);
    connect(m_length, &NumericEntry::exited, this, &Step2Page::dlina3_1Exit);
    connect(m_confirm, &QPushButton::clicked, this, &Step2Page::sok5Click);
    connect(m_next, &QPushButton::clicked, this, &Step2Page::sok6Click);
}

std::optional<int> Step2Page::overallSize() const
{
    const QString size = host().worksheet().get(field::srazmer);
    if (!text::isWhole(size))
        return std::nullopt;
    return text::readWhole(size);
}

void Step2Page::boundByOverallSize()
{
    const auto size = overallSize();
    if (!size)
        return;
    for (NumericEntry *entry : {m_thickness, m_length}) {
        entry->setMaxLength(text::digitCount(*size));
        entry->setMaxValue(*size);
    }
    const QString sizeText = host().worksheet().get(field::srazmer);
    m_thicknessBound->setText(sizeText);
    m_lengthBound->setText(sizeText);
    withdrawInputsBeyond();
}

std::optional<QString> Step2Page::refusalOf(NumericEntry *entry, const QString &typed) const
{
    const auto size = overallSize();
    if (!size || !text::isWhole(typed))
        return std::nullopt;
    const long long value = text::readWhole(typed);
    return entry == m_thickness ? engine::thicknessRefusal(value, *size) : engine::lengthRefusal(value, *size);
}

std::optional<QString> Step2Page::typedRefusal(NumericEntry *entry) const
{
    return refusalOf(entry, entry->plainText());
}

void Step2Page::withdrawInputsBeyond()
{
    engine::Progress &progress = host().progress();
    const Worksheet &ws = host().worksheet();
    const bool thicknessOut =
        progress.reached(Milestone::Thickness) && refusalOf(m_thickness, ws.get(field::labtolshina)).has_value();
    const bool lengthOut =
        progress.reached(Milestone::Length) && refusalOf(m_length, ws.get(field::labdlina)).has_value();
    if (!thicknessOut && !lengthOut)
        return;
    // The inputs the new size no longer takes lose their confirmation, and with them the degree
    // calculated from them: the page goes back to its first sub-step, the later one and the
    // passage closed. Each entry shows what the user confirmed, for "Подтвердить" or "Далее" to
    // refuse with the limit it breaks.
    recordWarpage(false);
    recordLength(false);
    if (thicknessOut) {
        progress.set(Milestone::Thickness, false);
        progress.set(Milestone::Step2, false);
        m_lengthPrompt->setEnabled(false);
        m_lengthBound->setEnabled(false);
        m_length->setEnabled(false);
    }
    markSubStep(1);
    m_thickness->setPlainText(ws.get(field::labtolshina));
    m_length->setPlainText(ws.get(field::labdlina));
    tolshina3_1Change();
    dlina3_1Change();
    if (thicknessOut)
        m_next->setEnabled(false);
}

void Step2Page::recordLength(bool confirmed)
{
    subStepButton(2)->setEnabled(confirmed);
    host().progress().set(Milestone::Length, confirmed);
}

void Step2Page::recordWarpage(bool calculated)
{
    leftButton()->setEnabled(calculated);
    host().progress().set(Milestone::Warpage, calculated);
}

void Step2Page::recordStep2() { host().progress().set(Milestone::Step2, true); }

void Step2Page::closePassage() { recordWarpage(false); }

void Step2Page::RazOtlivbutClick()
{
    selectSubStep(1);
    recordLength(false);
    recordWarpage(false);
}

void Step2Page::tolshina3_1Click()
{
    m_thickness->clearText();
    m_lengthPrompt->setEnabled(false);
    m_length->setEnabled(false);
    m_lengthBound->setEnabled(false);
}

void Step2Page::dlina3_1Click() { m_length->clearText(); }

void Step2Page::dropNonDigits(QChar &key)
{
    static const QString dropped = QStringLiteral(" ,.бю");
    if (dropped.contains(key))
        key = QChar();
}

void Step2Page::tolshina3_1KeyPress(QChar &key) { dropNonDigits(key); }

void Step2Page::dlina3_1KeyPress(QChar &key) { dropNonDigits(key); }

void Step2Page::checkEntry(NumericEntry *entry, QPushButton *button, bool strict)
{
    const QString t = entry->plainText();
    int count = 0;
    if (t.isEmpty()) {
        button->setEnabled(false);
        return;
    }
    ++count;
    // A text that is no whole number (it cannot be typed, but a program may set one) fails the
    // range condition rather than escaping the handler.
    bool inRange = false;
    if (text::isWhole(t)) {
        if (const auto size = overallSize()) {
            const long long value = text::readWhole(t);
            inRange = strict ? engine::thicknessAccepted(value, *size) : engine::lengthAccepted(value, *size);
        }
    }
    if (inRange)
        ++count;
    else
        button->setEnabled(false);
    if (t.at(0) >= QLatin1Char('1') && t.at(0) <= QLatin1Char('9'))
        ++count;
    else
        button->setEnabled(false);
    if (count == 3)
        button->setEnabled(true);
}

void Step2Page::tolshina3_1Change() { checkEntry(m_thickness, m_confirm, true); }

void Step2Page::dlina3_1Change() { checkEntry(m_length, m_next, false); }

void Step2Page::tolshina3_1Exit()
{
    m_lengthPrompt->setEnabled(true);
    m_length->setEnabled(true);
    m_lengthBound->setEnabled(true);
    m_thickness->setPlainText(host().worksheet().get(field::labtolshina));
    m_confirm->setEnabled(true);
}

void Step2Page::dlina3_1Exit()
{
    m_length->setPlainText(host().worksheet().get(field::labdlina));
    m_next->setEnabled(true);
}

void Step2Page::sok5Click()
{
    // A thickness the overall size does not take is said and never confirmed.
    if (refuseInput(m_thickness, typedRefusal(m_thickness)))
        return;
    m_lengthPrompt->setEnabled(true);
    m_length->setEnabled(true);
    m_lengthBound->setEnabled(true);
    engine::confirmThickness(host().worksheet(), m_thickness->plainText());
    m_next->setEnabled(true);
    if (const auto size = overallSize())
        m_length->setMaxValue(*size);
    host().showSummaryItem(field::labtolshina);
    // A confirmed thickness is never withdrawn: it stands until another calculation replaces it.
    host().progress().set(Milestone::Thickness, true);
    recordStep2();
}

void Step2Page::sok6Click()
{
    // "Подтвердить" enables "Далее" without looking at the length, so the length entry may be
    // empty, hold 0 or more than the overall size here. Such a length is refused as the length
    // check would refuse it: the button turns disabled and nothing is confirmed, so the user types
    // a length and goes on.
    // A length longer than the casting's largest size (left from before the size was made
    // smaller on step 1) describes no casting and is refused the same way.
    const QString lengthText = m_length->plainText();
    const auto size = overallSize();
    const bool accepted =
        text::isWhole(lengthText)
        && (size ? engine::lengthAccepted(text::readWhole(lengthText), *size) : text::readWhole(lengthText) > 0);
    if (!accepted) {
        m_next->setEnabled(false);
        // A length longer than the casting is said with its limit (an empty one or 0 is not).
        if (text::isWhole(lengthText) && text::readWhole(lengthText) > 0)
            refuseInput(m_length, typedRefusal(m_length));
        return;
    }
    try {
        engine::confirmLength(host().worksheet(), lengthText);
    } catch (const TochlitError &e) {
        MessageBox::reportError(window(), e);
        return;
    }
    recordWarpage(false);
    selectSubStep(2);
    recordLength(true);
    fillProgress(1);
    host().showSummaryItem(field::labdlina);
}

void Step2Page::sPanel17Click() { focusCurrentFrame(); }
void Step2Page::sPanel18Click() { focusCurrentFrame(); }
void Step2Page::sPanel19Click() { focusCurrentFrame(); }
void Step2Page::sPanel20Click() { focusCurrentFrame(); }
void Step2Page::shag2MouseDown() { focusCurrentFrame(); }
void Step2Page::shag2Show() { focusCurrentFrame(); }
