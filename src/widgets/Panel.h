// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A skinned panel that reports a click (left button pressed and released over it) on its own
// background (not on a child control), the way the step pages use it to move the focus back to
// the current sub-step's frame.
#include <QFrame>

class Panel : public QFrame {
    Q_OBJECT
public:
    explicit Panel(QWidget *parent = nullptr);

signals:
    void mouseDown();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    bool m_pressed = false;
};
