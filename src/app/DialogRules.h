// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every dialog of the program does, whoever opens it (the program's own, a message box,
// the file and print dialogs): it opens within the screen's available area, shrunk to it where
// it would be larger, and F1 in it opens the help at the dialog's section. A dialog names its
// section with the property "helpSection" ("data", or "data#missing" for an anchor); the
// program's dialogs that do not are named here by their class, and any other opens the
// section of the step shown.
#include <QMargins>
#include <QObject>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

class DialogRules : public QObject {
    Q_OBJECT
public:
    // `openHelp` shows a section ("step1", "data#missing") of the help; `stepSection` gives the
    // section of the step shown.
    using OpenHelp = std::function<void(const QString &section)>;
    DialogRules(OpenHelp openHelp, std::function<QString()> stepSection, QObject *parent);

    // The section F1 opens in the window `window` is part of.
    QString sectionOf(const QWidget *window) const;
    // Shrinks and moves a window, its frame included, to lie within its screen's available area
    // (the main window's too, as it is first shown and once it is framed).
    static void fitToScreen(QWidget *window);
    // The frame a window manager puts around `window` (none on a platform without one); before
    // the window is framed, the frame it will have.
    static QMargins frameOf(const QWidget *window);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OpenHelp m_openHelp;
    std::function<QString()> m_stepSection;
};
