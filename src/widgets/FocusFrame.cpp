// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FocusFrame.h"

#include <QStyle>

// Tab and clicks both give the frame the focus; without auto-default, a focused frame does not
// become a dialog's default button.
FocusFrame::FocusFrame(QWidget *parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    setProperty("role", "frame");
}

// Re-polishing makes the style sheet read the changed "current" property again.
void FocusFrame::setDefaultFrame(bool on)
{
    m_default = on;
    setProperty("current", on);
    style()->unpolish(this);
    style()->polish(this);
}
