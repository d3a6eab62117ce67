// SPDX-License-Identifier: GPL-3.0-or-later
// Sub-step 2 of step 3: up to four nominal sizes and their size, form and total tolerances.
#include "pages/Step3Page.h"

#include "core/Errors.h"
#include "core/Text.h"
#include "engine/CastingSteps.h"
#include "engine/InputLimits.h"
#include "engine/MissingFigures.h"
#include "engine/SizeFields.h"
#include "pages/PanelText.h"
#include "widgets/CommandButton.h"
#include "widgets/DisplayText.h"
#include "widgets/FocusFrame.h"
#include "widgets/MessageBox.h"
#include "widgets/NumericEntry.h"
#include "widgets/Panel.h"
#include "worksheet/Worksheet.h"

#include <QLabel>
#include <QPushButton>

using step3::sizeField;

namespace {

// A tall narrow button whose caption stands one letter a line.
QPushButton *letterButton(const QString &name, const QString &word, QWidget *parent)
{
    QStringList letters;
    for (QChar c : word)
        letters << QString(c);
    auto *b = new QPushButton(displayText(letters.join(QStringLiteral("\r\n"))), parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

void Step3Page::buildSizePanel()
{
    Panel *panel = inputPanel(2);
    const int promptX = 24, promptY = 24;
    const int lineHeight = step3::lineHeight();

    auto *prompt = new QLabel(displayText(QStringLiteral("Введите номинальный размер,\r\nв мм, от")), panel);
    prompt->setGeometry(promptX, promptY, 305, 2 * lineHeight);
    prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The passage from step 1 writes the smallest size of the accuracy class and the overall size
    // here; until then, and for a class without a smallest size, it reads as the program starts it.
    m_sizeLimits = new QLabel(QStringLiteral("100000000"), panel);
    m_sizeLimits->setObjectName(QStringLiteral("RazmerMinMax"));
    const int limitsX = promptX + step3::lineWidth(QStringLiteral("в мм, от"));
    m_sizeLimits->setGeometry(limitsX, promptY + lineHeight, 353 - limitsX - 8, lineHeight);
    m_sizeLimits->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    for (int k = 1; k <= 4; ++k) {
        auto *entry = new NumericEntry(panel);
        entry->setObjectName(sizeField("nomrazedit4_", k));
        entry->setDisplayFormat(QStringLiteral("### ### ##0;-### ### ##0.00;0"));
        entry->setMinValue(1);
        entry->setMaxValue(1000000);
        entry->setMaxLength(7);
        entry->setValue(1);
        entry->setContextMenu(host().entryMenu());
        entry->setEnabled(k == 1);
        entry->setGeometry(80, 95 + (k - 1) * 57, 193, 40);
        m_sizeEntries << entry;
        connect(entry, &NumericEntry::clicked, this, [this, k] { nomrazeditClick(k); });
        connect(entry, &NumericEntry::keyPress, this, &Step3Page::nomrazedit4_1KeyPress);
        connect(entry, &NumericEntry::changed, this, [this, k] { nomrazeditChange(k); });
        connect(entry, &NumericEntry::exited, this, [this, k] { nomrazeditExit(k); });
        // A smaller overall size leaves the size typed as it stands, for its confirmation to refuse.
        entry->setKeepsTextAboveLimit(true);
        connect(entry, &NumericEntry::refused, this, [this] {
            if (const auto refusal = typedSizesRefusal())
                refuseInput(sizeEntry(refusal->size), refusal->message);
        });
    }

    m_removeSize = letterButton(QStringLiteral("sSpeedButton41"), QStringLiteral("Удалить"), panel);
    m_removeSize->setGeometry(20, 95, 44, 211);
    m_addSize = letterButton(QStringLiteral("sSpeedButton40"), QStringLiteral("Добавить"), panel);
    m_addSize->setGeometry(289, 95, 44, 211);

    m_confirmSizes = new QPushButton(QStringLiteral("Подтвердить"), panel);
    m_confirmSizes->setObjectName(QStringLiteral("sok4_2"));
    m_confirmSizes->setFocusPolicy(Qt::NoFocus);
    m_confirmSizes->setEnabled(false);
    m_confirmSizes->setGeometry(80, 330, 193, 50);
    for (NumericEntry *entry : m_sizeEntries)
        entry->setOwnButton(m_confirmSizes);

    connect(panel, &Panel::clicked, this, &Step3Page::sPanel26Click);
    connect(m_addSize, &QPushButton::clicked, this, &Step3Page::sSpeedButton40Click);
    connect(m_removeSize, &QPushButton::clicked, this, &Step3Page::sSpeedButton41Click);
    connect(m_confirmSizes, &QPushButton::clicked, this, &Step3Page::sok4_2Click);
}

// Opening the sizes withdraws the machining sub-step and the passage until the sizes are
// confirmed again and a kind of machining is pressed again.
void Step3Page::NomRazmerButClick()
{
    selectSubStep(2);
    recordMachining(false);
    recordSizes(false);
}

void Step3Page::sPanel26Click() { focusCurrentFrame(); }

void Step3Page::sSpeedButton40Click()
{
    try {
        const int count = engine::addNominalSize(host().worksheet());
        if (NumericEntry *entry = sizeEntry(count))
            entry->setEnabled(true);
    } catch (const TochlitError &) {
    }
}

// The entries above the new count are put back to their lowest value and disabled; their
// result fields are left alone until the next confirmation.
void Step3Page::sSpeedButton41Click()
{
    try {
        const int count = engine::removeNominalSize(host().worksheet());
        for (int k = count + 1; k <= 4; ++k) {
            NumericEntry *entry = sizeEntry(k);
            entry->setEnabled(false);
            entry->setPlainText(QString());
        }
    } catch (const TochlitError &) {
    }
}

// No decimal separator and no blank can be typed into a nominal size.
void Step3Page::nomrazedit4_1KeyPress(QChar &key)
{
    if (key == QLatin1Char(' ') || key == QLatin1Char(',') || key == QLatin1Char('.') || key == QChar(0x0431)
        || key == QChar(0x044E))
        key = QChar();
}

void Step3Page::nomrazeditClick(int k)
{
    sizeEntry(k)->clearText();
    m_confirmSizes->setEnabled(false);
}

// "Подтвердить" is enabled only for a size from MinValue up to and including MaxValue (the
// overall size).
void Step3Page::nomrazeditChange(int k)
{
    NumericEntry *entry = sizeEntry(k);
    const QString t = entry->plainText();
    if (t.isEmpty()) {
        m_confirmSizes->setEnabled(false);
        return;
    }
    if (!text::isWhole(t))
        return;
    const double size = text::readWhole(t);
    m_confirmSizes->setEnabled(engine::nominalSizeAccepted(size, entry->minValue(), entry->maxValue()));
}

// Unlike the other entries, a nominal size is not put back when the entry is left: the entry
// keeps what was typed (brought within its limits by the entry itself).
void Step3Page::nomrazeditExit(int) { m_confirmSizes->setEnabled(true); }

void Step3Page::sok4_2Click()
{
    try {
        confirmSizes();
    } catch (const TochlitError &e) {
        MessageBox::reportError(window(), e);
    }
}

void Step3Page::confirmSizes()
{
    Worksheet &sheet = host().worksheet();
    RefStore &store = host().store();
    QStringList typed;
    for (NumericEntry *entry : m_sizeEntries)
        typed << entry->plainText();
    // A refused size is said in the "Ошибка" box, and its entry takes the focus.
    const auto refuse = [&](const engine::SizeRefusal &refusal) { refuseInput(sizeEntry(refusal.size), refusal.message); };
    // A size in use whose entry was emptied, or which lies outside the limits of the casting as it
    // now stands, is refused before anything is written.
    if (const auto refusal = engine::refusedNominalSize(sheet, typed)) {
        refuse(*refusal);
        return;
    }
    if (!askMissingFiguresFirst(sheet, store, [&](Worksheet &w) { engine::confirmNominalSizes(w, store, typed); }))
        return;
    m_standing.confirmed(sheet);
    for (int k = 1; k <= 4; ++k)
        host().showSummaryItem(sizeField("nomrazmer4_", k));
    if (const auto refusal = engine::confirmNominalSizes(sheet, store, typed)) {
        refuse(*refusal);
        return;
    }

    recordSizes(true);
    frame(3)->setEnabled(true);
    VidObrButClick();
    fillProgress(2);
}
