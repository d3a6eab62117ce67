// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: derives the reference tables from the standard's tables and writes the shipped
// database. Usage: tochlit-build-reference <standard folder> <database file>
#include "derive/Derive.h"
#include "derive/DeriveError.h"
#include "derive/WriteSqlite.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: tochlit-build-reference <standard folder> <database file>\n";
        return 2;
    }
    try {
        derive::writeDatabase(derive::deriveAll(args[1]), args[2]);
    } catch (const derive::DeriveError &e) {
        err << "tochlit-build-reference: " << e.message() << "\n";
        return 1;
    }
    return 0;
}
