// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PathChooser.h"

#include <QFileDialog>
#include <optional>

namespace PathChooser {

namespace {

// The preset answer for the next dialog only: no value opens a real dialog, while a preset empty
// text stands for a cancelled one.
std::optional<QString> g_next;
QString g_offered;

// Records what the dialog starts from even when a preset answers it, and consumes the preset so
// that it answers a single dialog.
std::optional<QString> take(const QString &offered)
{
    g_offered = offered;
    std::optional<QString> preset = g_next;
    g_next.reset();
    return preset;
}

} // namespace

QString saveFile(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter)
{
    if (const auto preset = take(suggested))
        return *preset;
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

QString openFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    if (const auto preset = take(folder))
        return *preset;
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

void setNextPath(const QString &path) { g_next = path; }

QString lastOffered() { return g_offered; }

} // namespace PathChooser
