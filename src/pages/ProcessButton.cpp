// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/ProcessButton.h"

#include "widgets/FitText.h"

#include <QEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

ProcessButton::ProcessButton(const QString &caption, QWidget *parent) : ChoiceButton(caption, parent) {}

QRect ProcessButton::captionArea() const { return rect().adjusted(12, 2, -6, -2); }

bool ProcessButton::event(QEvent *e)
{
    const bool handled = ChoiceButton::event(e);
    // Each caption line stays whole on its line where the face in use is wider than the one the
    // catalogue's captions were set for ("Литье в вакуумно-пленочные формы", say).
    // (A font the button gets when it is polished comes with a FontChange of its own; a button
    // not shown so far is fitted when its size reaches it, before it is first shown.)
    switch (e->type()) {
    case QEvent::FontChange:
        if (!testAttribute(Qt::WA_PendingResizeEvent))
            fitFont(this, text(), captionArea().width());
        break;
    case QEvent::Resize: fitFont(this, text(), captionArea().width()); break;
    default: break;
    }
    return handled;
}

void ProcessButton::paintEvent(QPaintEvent *)
{
    // The style draws the button without its text; the caption follows, left-aligned with a margin.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    style()->drawItemText(&painter, captionArea(), Qt::AlignLeft | Qt::AlignVCenter, option.palette, isEnabled(),
                          caption, QPalette::ButtonText);
}
