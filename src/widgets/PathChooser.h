// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file dialogs of the program go through here. A test presets the path the next dialog
// gives (or a cancelled dialog), so that no dialog waits for a person, and can read what the
// dialog would have offered.
#include <QString>

class QWidget;

namespace PathChooser {

// A file to write: the dialog starts at `suggested` (a folder and a file name) and asks before
// replacing an existing file. An empty text when the user cancelled.
QString saveFile(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter);
// A file to read, starting in `folder`. An empty text when the user cancelled.
QString openFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filter);

// Test hooks: the next dialog gives `path` at once (an empty path: the dialog was cancelled).
void setNextPath(const QString &path);
// The suggestion (save) or folder (open) the last dialog started from, shown or preset.
QString lastOffered();

} // namespace PathChooser
