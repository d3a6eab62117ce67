#pragma once
// A button that stays down once pressed (the catalogue's process buttons, the mould and
// treatment choices). Buttons of one exclusive QButtonGroup release each other; pressing the
// button that is down keeps it down and still reports the press. It never takes the focus.
#include <QToolButton>

class ChoiceButton : public QToolButton {
    Q_OBJECT
public:
    explicit ChoiceButton(const QString &caption = QString(), QWidget *parent = nullptr);
};
