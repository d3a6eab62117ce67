// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/OpenDatabase.h"

#include "core/Errors.h"
#include "core/FileProblem.h"
#include "core/Text.h"
#include "refdata/AccessStore.h"
#include "refdata/DatabaseCheck.h"
#include "refdata/SqliteStore.h"
#include "standard/Tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString shown(const QString &path) { return text::pathExcerpt(QDir::toNativeSeparators(path)); }

// Refuses an entry that is no file to read: a link that leads nowhere, a folder, a missing file.
void requireFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists())
        throw RefusedFileError(
            path, QStringLiteral("это ссылка на «%1», а такого файла нет").arg(shown(info.symLinkTarget())));
    if (!info.exists())
        throw DatabaseError(QStringLiteral("Файл «%1» не найден").arg(shown(path)));
    if (info.isDir())
        throw RefusedFileError(path, QStringLiteral("это папка, а не файл"));
}

std::unique_ptr<RefStore> openAccessFile(const QString &path)
{
    const QStringList tables = standard::tableNames();
    return std::make_unique<AccessStore>(path, tables,
                                         [tables](const QString &file) { checkInSeparateProcess(file, tables); });
}

} // namespace

bool hasStartFolderDatabase(const QString &folder)
{
    const QString name = QString::fromLatin1(kStartFolderDatabaseName);
    const QFileInfo info(QDir(folder).filePath(name));
    if (!info.exists() && !info.isSymLink())
        return false;
    // Where the file system ignores letter case, "data.mdb" answers to the name too; the folder's
    // own listing tells the entry's real name.
    const QStringList entries =
        QDir(folder).entryList({name}, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    return entries.contains(name, Qt::CaseSensitive);
}

QString shippedDatabasePath(const QString &programFolder)
{
    const QString name = QString::fromLatin1(kShippedDatabaseName);
    const QString beside = QDir(programFolder).filePath(name);
    const QString installed = QDir(programFolder).filePath(QStringLiteral("../share/tochlit/") + name);
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed))
        return QDir::cleanPath(installed);
    return beside;
}

std::unique_ptr<RefStore> openReferenceDatabase(const QString &currentFolder, const QString &programFolder)
{
    // A Data.mdb of the user's takes precedence; if it cannot be read that is an error, not a
    // reason to use other figures silently.
    if (hasStartFolderDatabase(currentFolder)) {
        const QString path = QDir(currentFolder).filePath(QString::fromLatin1(kStartFolderDatabaseName));
        requireFile(path);
        return openAccessFile(path);
    }
    const QString shippedPath = shippedDatabasePath(programFolder);
    if (!QFileInfo::exists(shippedPath))
        throw DatabaseError(QStringLiteral("Не найдена база данных: нет ни файла «%1», ни справочной базы «%2»")
                                .arg(shown(QDir(currentFolder).filePath(QString::fromLatin1(kStartFolderDatabaseName))),
                                     shown(shippedPath)));
    return openShippedDatabase(programFolder);
}

std::unique_ptr<RefStore> openShippedDatabase(const QString &programFolder)
{
    return std::make_unique<SqliteStore>(shippedDatabasePath(programFolder), standard::tableNames());
}

std::unique_ptr<RefStore> openDatabaseFile(const QString &path)
{
    requireFile(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RefusedFileError(path, QStringLiteral("файл не открывается для чтения: %1").arg(fileProblem(file)));
    const bool sqlite = file.read(16) == QByteArray("SQLite format 3\0", 16);
    file.close();
    // Either store reads every reference table at open, and refuses a file that lacks one.
    if (sqlite)
        return std::make_unique<SqliteStore>(path, standard::tableNames());
    return openAccessFile(path);
}
