// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Chooses and opens the reference database: "Data.mdb" in the start folder when an entry of that
// name stands there (read through the Access reader), otherwise the shipped reference database
// installed beside the program; or a file the user names. Every way reads the eleven reference
// tables at open, an Access file only after it was checked in a separate process
// (DatabaseCheck.h). Failure throws DatabaseError naming the file and saying why.
#include "refdata/RefStore.h"

#include <QString>
#include <memory>

// File name of the shipped database, looked for in the program's folder.
inline constexpr const char *kShippedDatabaseName = "tochlit-reference.sqlite";
// File name of the user's Access database in the start folder, spelt exactly so.
inline constexpr const char *kStartFolderDatabaseName = "Data.mdb";

// Whether the folder holds an entry named exactly "Data.mdb": a file, a folder, a link, even one
// that leads nowhere. "data.mdb" is another name, even where the file system ignores case.
bool hasStartFolderDatabase(const QString &folder);

// Where the shipped database stands for a program in `programFolder`: beside it in the build
// tree, or in ../share/tochlit once installed. The first place when it is in neither.
QString shippedDatabasePath(const QString &programFolder);

std::unique_ptr<RefStore> openReferenceDatabase(const QString &currentFolder, const QString &programFolder);

// The shipped database of a program in `programFolder` (shippedDatabasePath).
std::unique_ptr<RefStore> openShippedDatabase(const QString &programFolder);

// Opens a database file the user names (an Access file, or a copy of the shipped SQLite data)
// and reads the eleven reference tables from it.
std::unique_ptr<RefStore> openDatabaseFile(const QString &path);
