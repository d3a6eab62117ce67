#pragma once
// A process button of the catalogue: a choice button whose one- or two-line caption stands
// left-aligned, as the catalogue's long process names read best.
#include "widgets/ChoiceButton.h"

class ProcessButton : public ChoiceButton {
    Q_OBJECT
public:
    explicit ProcessButton(const QString &caption, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;
};
