// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame every step page repeats: the title bar, the help panel headed "Подсказка", the
// numbered sub-step buttons with their focus frames, the input panels (one visible at a time),
// the two command buttons and the status bar with the sub-step progress bars. A step's page
// class derives from it and adds its own controls and handlers; it works on the calculation
// through its host (PageHost.h).
#include "pages/PageHost.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class CommandButton;
class FocusFrame;
class NumericEntry;
class Panel;
class QLabel;
class QProgressBar;
class QPushButton;

struct StepFrameLayout {
    struct SubStep {
        QString buttonName;
        QString caption;
        QString frameName;
        QString panelName;
    };
    struct Command {
        QString name;
        QString caption;
        QString note;
    };

    QString pageName;      // "shag1"
    QString title;         // the title bar's text
    QString helpPanelName; // empty: the page has no help panel
    QString helpLabelName; // name of the help text label, if the page names it
    QString helpText;
    QList<SubStep> subSteps;
    int buttonX = 47;
    int frameX = 41;
    int panelHeight = 553;
    Command left;
    Command right;
    QStringList progressNames;
    QList<int> progressX;
    int progressWidth = 130;
};

class StepPage : public QWidget {
    Q_OBJECT
public:
    StepPage(const StepFrameLayout &layout, PageHost &host, QWidget *parent);

    PageHost &host() const { return m_host; }

    QLabel *titleLabel() const { return m_title; }
    Panel *helpPanel() const { return m_help; }
    QLabel *helpLabel() const { return m_helpText; }
    int subStepCount() const { return m_frames.size(); }
    QPushButton *subStepButton(int k) const { return m_buttons.value(k - 1); }
    FocusFrame *frame(int k) const { return m_frames.value(k - 1); }
    Panel *inputPanel(int k) const { return m_panels.value(k - 1); }
    CommandButton *leftButton() const { return m_left; }
    CommandButton *rightButton() const { return m_right; }
    QProgressBar *progress(int k) const { return m_bars.value(k - 1); }
    void fillProgress(int k);

    // Gives the focus to the frame whose Default flag is set (first, second, third in order).
    void focusCurrentFrame();
    // Enables frame k, disables the others, gives k the focus, sets its Default flag and clears
    // the others', shows input panel k and hides the others.
    void selectSubStep(int k);
    // The same without moving the focus, for a page that is not shown: its current frame takes
    // the focus when the page is shown again.
    void markSubStep(int k);
    // The sub-step whose frame carries the Default flag (0 if none).
    int currentSubStep() const;

    // A typed input its confirmation refuses: says why in the "Ошибка" box and gives the entry the
    // focus, its text kept. False, and nothing shown, when `why` is empty.
    bool refuseInput(NumericEntry *entry, const std::optional<QString> &why);

signals:
    // A mouse press on the page's own background.
    void pageMouseDown();
    // The page was shown.
    void pageShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    PageHost &m_host;
    QLabel *m_title = nullptr;
    Panel *m_help = nullptr;
    QLabel *m_helpText = nullptr;
    QList<QPushButton *> m_buttons;
    QList<FocusFrame *> m_frames;
    QList<Panel *> m_panels;
    CommandButton *m_left = nullptr;
    CommandButton *m_right = nullptr;
    QList<QProgressBar *> m_bars;
    bool m_keysReady = false;

    // The page is worked by keys (widgets/KeyOperation.h), and Tab goes through it in reading
    // order: the sub-step buttons, the input panels' controls, the command buttons.
    void prepareKeys();
};
