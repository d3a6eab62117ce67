// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SummaryPanel.h"

#include "widgets/DisplayText.h"
#include "widgets/GlowLabel.h"
#include "worksheet/Worksheet.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

namespace {

// Decides what a row's value item is: Link and LinkNoHand rows get auto-raised tool buttons, and
// only Link gets the pointing-hand cursor; Label gives a left-aligned label and CentredLabel a
// centred one.
enum class ItemKind { Link, LinkNoHand, Label, CentredLabel };

struct Row {
    const char *label;
    const char *item; // nullptr for the row of the four nominal sizes
    ItemKind kind;
};

// Rows are laid out top to bottom in this order, each kRowHeight below the last from kTop, so the
// tenth row starts at 62 + 9 × 48 = 494. Every value item is keyed in m_items by its item name.
const Row kRows[] = {
    {"1. Тех. процесс", "texprocbutlab", ItemKind::Link},
    {"2. Тип сплава", "tipbutlab", ItemKind::Link},
    {"3. Наибольший габаритный\r\nразмер, мм", "srazmer", ItemKind::CentredLabel},
    {"4. Наименьший размер,\r\nмм", "labtolshina", ItemKind::CentredLabel},
    {"5. Длина элемента отливки,\r\nмм", "labdlina", ItemKind::CentredLabel},
    {"6. Тип формы", "tipformlab", ItemKind::Link},
    {"7. Вид обработки", "vidobrbutlab", ItemKind::Link},
    {"9. Масса отливки", "massaotlivki", ItemKind::Label},
    {"10. Номинальный размер,\r\nмм", nullptr, ItemKind::CentredLabel},
    {"11. Вид окончательной\r\nобработки", "vidobrlabel", ItemKind::LinkNoHand},
};

constexpr int kTop = 62;
constexpr int kRowHeight = 48;

} // namespace

SummaryPanel::SummaryPanel(Worksheet &worksheet, QWidget *parent) : QWidget(parent), m_worksheet(worksheet)
{
    setObjectName(QStringLiteral("sPanel10"));
    setAttribute(Qt::WA_StyledBackground, true);
    setProperty("role", "summary");

    auto *heading = new GlowLabel(QStringLiteral("Исходные данные"), GlowLabel::Glow::Heading, this);
    heading->setObjectName(QStringLiteral("summaryHeading"));
    heading->setGeometry(120, 24, 200, 28);

    int y = kTop;
    for (const Row &row : kRows) {
        auto *frame = new QFrame(this);
        frame->setProperty("role", "summaryrow");
        // The frame is 2 pixels shorter than the row step, leaving a gap between rows. It ignores
        // the mouse and is lowered, so the labels and buttons above it take the clicks.
        frame->setGeometry(16, y, 345, kRowHeight - 2);
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        frame->lower();

        auto *label = new GlowLabel(displayText(QString::fromUtf8(row.label)), GlowLabel::Glow::Item, this);
        label->setProperty("role", "small");
        label->setGeometry(32, y, 230, kRowHeight - 2);

        // A centred item stands in the middle of its column; a plain one reads from its left edge.
        auto addLabel = [&](const QString &name, const QRect &geometry, ItemKind kind = ItemKind::CentredLabel) {
            // The item starts with the worksheet field's current text and stays hidden until
            // showItem. Plain text keeps a value from being read as rich text.
            auto *value = new QLabel(m_worksheet.get(name), this);
            value->setTextFormat(Qt::PlainText);
            value->setObjectName(name);
            value->setAlignment(kind == ItemKind::Label ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            value->setGeometry(geometry);
            value->hide();
            m_items.insert(name, value);
        };

        if (!row.item) {
            const int half = (kRowHeight - 2) / 2;
            for (int k = 1; k <= 4; ++k) {
                const int col = (k - 1) % 2;
                const int line = (k - 1) / 2;
                addLabel(QStringLiteral("nomrazmer4_%1").arg(k), QRect(266 + col * 46, y + line * half, 44, half));
            }
        } else if (row.kind == ItemKind::Link || row.kind == ItemKind::LinkNoHand) {
            auto *button = new QToolButton(this);
            button->setObjectName(QString::fromLatin1(row.item));
            button->setText(m_worksheet.get(row.item));
            button->setAutoRaise(true);
            button->setFocusPolicy(Qt::NoFocus);
            button->setProperty("role", "link");
            if (row.kind == ItemKind::Link)
                button->setCursor(Qt::PointingHandCursor);
            button->setGeometry(266, y + 8, 80, 30);
            button->hide();
            m_items.insert(row.item, button);
        } else {
            addLabel(QString::fromLatin1(row.item), QRect(266, y, 90, kRowHeight - 2), row.kind);
        }
        y += kRowHeight;
    }
}

void SummaryPanel::showItem(const QString &item, const QString &caption, const QString &hint)
{
    QWidget *w = m_items.value(item);
    if (!w)
        return;
    // An unknown item returns before the field is written. Writing the field reaches the panel
    // again through the worksheet's observer, which TForm1 points at fieldChanged, so the item's
    // text follows.
    m_worksheet.set(item, caption);
    // A null hint keeps the tooltip the item already has, while an empty but non-null one clears
    // it.
    if (!hint.isNull())
        w->setToolTip(hint);
    w->show();
}

void SummaryPanel::showItem(const QString &item)
{
    if (QWidget *w = m_items.value(item))
        w->show();
}

bool SummaryPanel::isItemShown(const QString &name) const
{
    QWidget *w = m_items.value(name);
    // isHidden looks only at the item's own flag, so an item passed to showItem counts as shown
    // even while the panel itself is not visible.
    return w && !w->isHidden();
}

void SummaryPanel::fieldChanged(const QString &name, const QString &text)
{
    // A field the panel has no item for gives a null widget, which neither cast matches, so it is
    // ignored. Labels and buttons both take the new text.
    QWidget *w = m_items.value(name);
    if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        button->setText(text);
}
