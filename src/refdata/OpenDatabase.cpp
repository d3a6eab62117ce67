#include "refdata/OpenDatabase.h"

#include "core/Errors.h"
#include "refdata/AccessStore.h"
#include "refdata/SqliteStore.h"

#include <QDir>
#include <QFileInfo>

std::unique_ptr<RefStore> openReferenceDatabase(const QString &currentFolder, const QString &programFolder)
{
    // A Data.mdb of the user's takes precedence; if it cannot be read that is an error, not a
    // reason to use other figures silently.
    const QString accessPath = QDir(currentFolder).filePath(QStringLiteral("Data.mdb"));
    if (QFileInfo::exists(accessPath))
        return std::make_unique<AccessStore>(accessPath);

    const QString shippedPath = QDir(programFolder).filePath(QString::fromLatin1(kShippedDatabaseName));
    if (!QFileInfo::exists(shippedPath))
        throw DatabaseError(QStringLiteral("Не найдена база данных: нет ни файла «%1», ни справочной базы «%2»")
                                .arg(QDir::toNativeSeparators(accessPath), QDir::toNativeSeparators(shippedPath)));
    return std::make_unique<SqliteStore>(shippedPath);
}
