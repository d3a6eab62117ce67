#include "refdata/OpenDatabase.h"

#include "core/Errors.h"
#include "derive/Derive.h"
#include "refdata/AccessStore.h"
#include "refdata/SqliteStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    const QString accessPath = QDir(currentFolder).filePath(QStringLiteral("Data.mdb"));
    if (QFileInfo::exists(accessPath))
        return std::make_unique<AccessStore>(accessPath);

    const QString shippedPath = shippedDatabasePath(programFolder);
    if (!QFileInfo::exists(shippedPath))
        throw DatabaseError(QStringLiteral("Не найдена база данных: нет ни файла «%1», ни справочной базы «%2»")
                                .arg(QDir::toNativeSeparators(accessPath), QDir::toNativeSeparators(shippedPath)));
    return std::make_unique<SqliteStore>(shippedPath);
}

void verifyReferenceTables(RefStore &store)
{
    for (const QString &table : derive::tableNames()) {
        try {
            store.setTable(table);
            store.open();
            store.close();
        } catch (const MissingTableError &) {
            store.close();
            throw DatabaseError(QStringLiteral("В базе данных нет справочной таблицы «%1»").arg(table));
        } catch (const TochlitError &e) {
            store.close();
            throw DatabaseError(QStringLiteral("Справочная таблица «%1» не читается: %2").arg(table, e.message()));
        }
    }
}

std::unique_ptr<RefStore> openDatabaseFile(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.exists())
        throw DatabaseError(QStringLiteral("Файл «%1» не найден").arg(shown));
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("Файл «%1» не открывается для чтения: %2").arg(shown, file.errorString()));
    const bool sqlite = file.read(16) == QByteArray("SQLite format 3\0", 16);
    file.close();

    std::unique_ptr<RefStore> store;
    try {
        if (sqlite)
            store = std::make_unique<SqliteStore>(path);
        else
            store = std::make_unique<AccessStore>(path);
        verifyReferenceTables(*store);
    } catch (const TochlitError &e) {
        throw DatabaseError(QStringLiteral("Файл «%1» нельзя использовать как справочную базу данных: %2")
                                .arg(shown, e.message()));
    }
    return store;
}
