#include "widgets/CommandButton.h"

#include <QKeyEvent>
#include <QMouseEvent>

CommandButton::CommandButton(const QString &caption, const QString &note, QWidget *parent)
    : QCommandLinkButton(caption, note, parent)
{
    setFocusPolicy(Qt::NoFocus);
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

void CommandButton::keyPressEvent(QKeyEvent *e) { e->ignore(); }
void CommandButton::keyReleaseEvent(QKeyEvent *e) { e->ignore(); }
