// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Panel.h"

#include <QMouseEvent>

Panel::Panel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setAttribute(Qt::WA_StyledBackground, true);
}

void Panel::mousePressEvent(QMouseEvent *e)
{
    // Only the left button clicks; every button reports the press.
    if (e->button() == Qt::LeftButton)
        m_pressed = true;
    emit mouseDown();
    // Accepting keeps the press from reaching the parent widget.
    e->accept();
}

void Panel::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        const bool inside = rect().contains(e->position().toPoint());
        // A left press released outside the panel, or a left release with no press here, is no
        // click; every left release clears m_pressed either way.
        if (m_pressed && inside)
            emit clicked();
        m_pressed = false;
    }
    e->accept();
}
