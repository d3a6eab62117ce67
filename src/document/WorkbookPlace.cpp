// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/WorkbookPlace.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

QString workbookBaseName(const QDate &date, const QString &overallSize)
{
    QString size;
    // At most the first 20 characters of the trimmed size are used. Letters, digits and commas are
    // kept and anything else becomes '_', so "500 x 300" gives "500_x_300".
    for (const QChar c : overallSize.trimmed().left(20))
        size += c.isLetterOrNumber() || c == QLatin1Char(',') ? c : QLatin1Char('_');
    if (size.isEmpty())
        size = QStringLiteral("_");
    // The ISO date gives the form yyyy-MM-dd.
    return QStringLiteral("%1 отливка %2 мм").arg(date.toString(Qt::ISODate), size);
}

QString defaultWorkbookFolder()
{
    // When the system names no documents folder, the home folder takes its place.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return QDir(documents).filePath(QStringLiteral("Tochlit"));
}

QString claimWorkbookFile(const QString &folder, const QString &base, QString *error)
{
    const QString shownFolder = QDir::toNativeSeparators(folder);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("Не удалось создать папку «%1» для книги.").arg(shownFolder);
        return QString();
    }
    const QDir dir(folder);
    // A name is tried until one is free; a thousand taken names means something else is wrong.
    for (int n = 1; n <= 1000; ++n) {
        const QString name = n == 1 ? base + QStringLiteral(".xlsx") : QStringLiteral("%1 (%2).xlsx").arg(base).arg(n);
        QFile file(dir.filePath(name));
        if (file.exists())
            continue;
        // NewOnly fails when the file exists, so a name taken between exists() and open() is never
        // overwritten.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file.fileName();
        // If the open failed and the file still does not exist, the cause is real (rights, disk)
        // and is reported. If it exists now, another writer has just taken the name and the next
        // number is tried.
        if (!file.exists()) {
            *error = QStringLiteral("Не удалось создать файл «%1»: %2.")
                         .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
            return QString();
        }
    }
    *error = QStringLiteral("В папке «%1» нет свободного имени для книги «%2».").arg(shownFolder, base);
    return QString();
}
