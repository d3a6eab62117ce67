// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ChoiceButton.h"

#include <QButtonGroup>

ChoiceButton::ChoiceButton(const QString &caption, QWidget *parent) : QToolButton(parent)
{
    setText(caption);
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setProperty("role", "choice");
}

void ChoiceButton::focusInEvent(QFocusEvent *e)
{
    const Qt::FocusPolicy policy = focusPolicy();
    QToolButton::focusInEvent(e);
    // Qt keeps only the focused button of an exclusive group a stop of Tab, as for radio buttons
    // worked with the arrows; a choice is pressed like any button, so every one stays a stop.
    if (QButtonGroup *buttons = group())
        for (QAbstractButton *b : buttons->buttons())
            b->setFocusPolicy(policy);
}
