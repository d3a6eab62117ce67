// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Сохранить" (Shift+F12) and "Открыть" (Ctrl+O) of the "Файл" menu: the calculation shown is
// written to a ".tochlit" file, and a file's calculation is brought onto the window by running
// its steps again on the reference data in use. Both keys work whenever the window is active.
#include <QHash>
#include <QObject>
#include <QString>

class QAction;
class TForm1;

class CalculationFileActions : public QObject {
    Q_OBJECT
public:
    // Takes over the two menu items, whose texts already show their keys.
    CalculationFileActions(TForm1 &form, QAction *save, QAction *open);

    // "Сохранить": asks for a file and writes the calculation; whether it was written.
    bool N2Click();
    // "Открыть": asks for a file, checks it whole, asks before dropping unsaved changes, computes
    // it again (asking for any figure the data lacks) and only then replaces the calculation
    // shown; whether it was opened.
    bool N3Click();
    // "Открыть" once the file is chosen: the file named on the command line goes through here too.
    bool openFile(const QString &path);

    // Whether anything was entered or confirmed since the start, the last save or the last open.
    bool isModified() const;

    // Before what would drop the calculation shown: when it changed since the start, the last
    // save or open, asks under `caption` whether to save it, `then` ending the question ("перед
    // выходом?"); its first words say whether it was ever saved ("Сохранить" saves it first, "Не
    // сохранять" drops it, "Отмена" keeps it). Whether to go on: true when nothing is lost, it was
    // saved or the user let it go.
    bool mayDrop(const QString &caption, const QString &then);

private:
    void markUnmodified();
    QString folder() const;
    void rememberFolder(const QString &path);
    QString suggestedName() const;

    TForm1 &m_form;
    QHash<QString, QString> m_unmodified; // the worksheet as it stood at the last save or open
    bool m_fromFile = false;              // the calculation shown was saved or opened at least once
};
