// SPDX-License-Identifier: GPL-3.0-or-later
// Prints which inputs the reference data serves. Usage: tochlit-coverage [database file]
// Without an argument it reads the shipped database beside the program.
#include "derive/Coverage.h"
#include "derive/DeriveError.h"
#include "refdata/OpenDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString path =
        args.size() > 1
            ? args[1]
            : QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kShippedDatabaseName));
    try {
        QTextStream(stdout) << derive::coverageReport(path);
    } catch (const derive::DeriveError &e) {
        QTextStream(stderr) << "tochlit-coverage: " << e.message() << "\n";
        return 1;
    }
    return 0;
}
