// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frame drawn behind a sub-step button. The frame of the current sub-step is enabled, holds
// the keyboard focus and carries the Default flag; the flag is the page's only record of which
// sub-step is current. Frames have no click action of their own.
#include <QPushButton>

class FocusFrame : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(bool Default READ isDefaultFrame WRITE setDefaultFrame)
public:
    explicit FocusFrame(QWidget *parent = nullptr);
    bool isDefaultFrame() const { return m_default; }
    void setDefaultFrame(bool on);

private:
    bool m_default = false;
};
