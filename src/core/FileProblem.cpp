// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FileProblem.h"

#include <QFileDevice>
#include <QFileInfo>

QString fileProblem(const QFileDevice &file)
{
    const QFileInfo info(file.fileName());
    // An empty file name skips the existence check. A dangling symbolic link exists as a link but
    // has no target, so it gets its own words.
    if (!file.fileName().isEmpty() && !info.exists())
        return info.isSymLink() ? QStringLiteral("ссылка ведёт на файл, которого нет")
                                : QStringLiteral("файл не найден");
    if (info.isDir())
        return QStringLiteral("это папка, а не файл");
    switch (file.error()) {
    case QFileDevice::PermissionsError: return QStringLiteral("нет прав на чтение");
    case QFileDevice::ReadError: return QStringLiteral("ошибка чтения с диска");
    case QFileDevice::ResourceError: return QStringLiteral("не хватает памяти или открытых файлов");
    case QFileDevice::OpenError:
        // OpenError alone gives no cause, so the file's readability is checked to name missing
        // rights when that is the case.
        if (!info.isReadable())
            return QStringLiteral("нет прав на чтение");
        return QStringLiteral("файл не открывается");
    default: return QStringLiteral("файл не читается");
    }
}
