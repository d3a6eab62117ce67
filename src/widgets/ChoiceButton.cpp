#include "widgets/ChoiceButton.h"

ChoiceButton::ChoiceButton(const QString &caption, QWidget *parent) : QToolButton(parent)
{
    setText(caption);
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setProperty("role", "choice");
}
