// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A button that stays down once pressed (the catalogue's process buttons, the mould and
// treatment choices). Buttons of one exclusive QButtonGroup release each other; pressing the
// button that is down keeps it down and still reports the press. A click never gives it the
// focus; Tab reaches it (widgets/KeyOperation.h).
#include <QToolButton>

class ChoiceButton : public QToolButton {
    Q_OBJECT
public:
    explicit ChoiceButton(const QString &caption = QString(), QWidget *parent = nullptr);

protected:
    // Tab stops at every choice of a group, not only at the one that has the focus.
    void focusInEvent(QFocusEvent *e) override;
};
