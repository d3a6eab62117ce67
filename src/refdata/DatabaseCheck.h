// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check of an Access file in a separate process. libmdb trusts the file's structure, and a
// damaged file can crash it (or make it loop) in ways no check made beforehand can foresee; so
// before the program reads a file itself, a small helper (tochlit-check-database) opens it and
// reads every record of the tables the program reads, under a time limit. A crash, a time-out or a
// fault the helper reports refuses the file, and the program goes on unharmed.
#include <QString>
#include <QStringList>

#include <cstdio>

// File name of the helper, looked for beside the running program (the build tree), else in the
// folder the package installs it in.
inline constexpr const char *kCheckProgramName = "tochlit-check-database";

struct SeparateCheck {
    QString program;         // the helper to run; empty: kCheckProgramName, found as said above
    int timeLimitMs = 10000; // a file whose reading takes longer is taken for damaged
};

// Runs the helper on `path`, which reads `tables`. Throws DatabaseError saying what is wrong with
// the file ("файл повреждён: таблица «…» не читается — …"), or that it could not be checked.
void checkInSeparateProcess(const QString &path, const QStringList &tables, const SeparateCheck &how = {});

// The helper's side: opens the file, then reads each table, telling on `out` what it is about to
// read, so that a crash can be pinned on a table. Returns the process's exit status: 0 when the
// file is whole, 2 when it is refused (the reason written on `out`).
int runDatabaseCheck(const QString &path, const QStringList &tables, std::FILE *out);
