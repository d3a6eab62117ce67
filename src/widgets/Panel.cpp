#include "widgets/Panel.h"

#include <QMouseEvent>

Panel::Panel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setAttribute(Qt::WA_StyledBackground, true);
}

void Panel::mousePressEvent(QMouseEvent *e)
{
    m_pressed = true;
    emit mouseDown();
    e->accept();
}

void Panel::mouseReleaseEvent(QMouseEvent *e)
{
    const bool inside = rect().contains(e->position().toPoint());
    if (m_pressed && inside)
        emit clicked();
    m_pressed = false;
    e->accept();
}
