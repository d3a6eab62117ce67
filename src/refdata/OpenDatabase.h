#pragma once
// Chooses and opens the reference database at start-up: "Data.mdb" in the current folder when
// one stands there (read through the Access reader), otherwise the shipped reference database
// installed beside the program. Failure throws DatabaseError with the reader's message.
#include "refdata/RefStore.h"

#include <QString>
#include <memory>

// File name of the shipped database, looked for in the program's folder.
inline constexpr const char *kShippedDatabaseName = "tochlit-reference.sqlite";

// Where the shipped database stands for a program in `programFolder`: beside it in the build
// tree, or in ../share/tochlit once installed. The first place when it is in neither.
QString shippedDatabasePath(const QString &programFolder);

std::unique_ptr<RefStore> openReferenceDatabase(const QString &currentFolder, const QString &programFolder);

// Opens a database file the user names (an Access file, or a copy of the shipped SQLite data)
// and checks that it holds the eleven reference tables; throws DatabaseError saying why not.
std::unique_ptr<RefStore> openDatabaseFile(const QString &path);

// Opens each of the eleven reference tables once; a table the database lacks or cannot read
// throws DatabaseError naming it.
void verifyReferenceTables(RefStore &store);
