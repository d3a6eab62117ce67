// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A process button of the catalogue: a choice button whose one- or two-line caption stands
// left-aligned, as the catalogue's long process names read best. A caption line wider than the
// button gets narrower letters, never a cut.
#include "widgets/ChoiceButton.h"

class ProcessButton : public ChoiceButton {
    Q_OBJECT
public:
    explicit ProcessButton(const QString &caption, QWidget *parent = nullptr);

    // Where the caption stands.
    QRect captionArea() const;

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
};
