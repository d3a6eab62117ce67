// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/CommandButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int kIconSize = 32;
constexpr int kMargin = 4; // left edge to icon, icon to text: "Перейти к следующему шагу" fits one line in 216 px
constexpr int kTop = 10;

enum class Glyph { Forward, Back, Exit };

// The icon follows what the button does: "Назад" points back, "Выход" leaves, the others go on.
Glyph glyphFor(const QString &caption)
{
    if (caption == QStringLiteral("Назад"))
        return Glyph::Back;
    if (caption == QStringLiteral("Выход"))
        return Glyph::Exit;
    return Glyph::Forward;
}

// A round badge with a white arrow, orange while the button is enabled, grey while it is not.
void drawIcon(QPainter &p, const QRect &r, Glyph glyph, bool enabled)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base = enabled ? QColor(255, 128, 0) : QColor(120, 120, 120);
    QRadialGradient fill(r.center() - QPoint(4, 5), r.width() * 0.7);
    fill.setColorAt(0, base.lighter(135));
    fill.setColorAt(1, base.darker(115));
    p.setPen(QPen(base.darker(150), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(r).adjusted(1, 1, -1, -1));

    p.setPen(QPen(enabled ? Qt::white : QColor(200, 200, 200), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF c = QRectF(r).center();
    QPainterPath path;
    if (glyph == Glyph::Exit) {
        // An open door frame with an arrow leaving it.
        path.moveTo(c + QPointF(-1, -8));
        path.lineTo(c + QPointF(-8, -8));
        path.lineTo(c + QPointF(-8, 8));
        path.lineTo(c + QPointF(-1, 8));
        path.moveTo(c + QPointF(-3, 0));
        path.lineTo(c + QPointF(9, 0));
        path.moveTo(c + QPointF(4, -5));
        path.lineTo(c + QPointF(9, 0));
        path.lineTo(c + QPointF(4, 5));
    } else {
        const qreal d = glyph == Glyph::Back ? -1 : 1;
        path.moveTo(c + QPointF(-8 * d, 0));
        path.lineTo(c + QPointF(8 * d, 0));
        path.moveTo(c + QPointF(1 * d, -7));
        path.lineTo(c + QPointF(8 * d, 0));
        path.lineTo(c + QPointF(1 * d, 7));
    }
    p.drawPath(path);
    p.restore();
}

} // namespace

CommandButton::CommandButton(const QString &caption, const QString &note, QWidget *parent)
    : QCommandLinkButton(caption, note, parent)
{
    // Tab reaches it; a mouse press leaves the focus where it is.
    setFocusPolicy(Qt::TabFocus);
    setIconSize(QSize(32, 32));
    setProperty("role", "command");
}

void CommandButton::mousePressEvent(QMouseEvent *e)
{
    // Let the left button draw the pressed look; every button acts.
    if (e->button() == Qt::LeftButton)
        QCommandLinkButton::mousePressEvent(e);
    else
        e->accept();
    emit mouseDown();
}

void CommandButton::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        QCommandLinkButton::mouseReleaseEvent(e);
    else
        e->accept();
    if (isEnabled())
        emit mouseUp();
}

void CommandButton::keyPressEvent(QKeyEvent *e)
{
    const bool press = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (!press || (e->modifiers() & ~Qt::KeypadModifier)) {
        e->ignore();
        return;
    }
    e->accept();
    if (e->isAutoRepeat() || !isEnabled())
        return;
    // A key press is a whole press and release of the mouse: what acts on the press runs first,
    // then what acts on the release or the click, as long as the press left the button enabled.
    emit mouseDown();
    if (!isEnabled())
        return;
    emit mouseUp();
    click();
}

void CommandButton::keyReleaseEvent(QKeyEvent *e) { e->ignore(); }

void CommandButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    p.drawControl(QStyle::CE_PushButton, option); // the skin's panel and border

    const int shift = isDown() ? 1 : 0;
    drawIcon(p, QRect(kMargin + shift, kTop + shift, kIconSize, kIconSize), glyphFor(text()), isEnabled());

    const QRect area = captionArea().translated(shift, shift);
    const QColor colour = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);

    QFont captionFont = font();
    p.setFont(captionFont);
    p.setPen(colour);
    QRect used;
    p.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text(), &used);

    p.setFont(noteFont());
    p.setPen(isEnabled() ? colour.darker(115) : colour);
    p.drawText(area.adjusted(0, used.bottom() + 3 - area.top(), 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               description());
}

QRect CommandButton::captionArea() const
{
    const int textX = kMargin + kIconSize + kMargin;
    return QRect(textX, kTop - 1, width() - textX - 2, height() - kTop - 4);
}

QFont CommandButton::noteFont() const
{
    QFont note = font();
    note.setBold(false);
    return note;
}
