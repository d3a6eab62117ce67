// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes an SQLite database holding the same tables and records as the Access fixture
// lookup-cases.mdb, with the same column types, so both readers can be held to one behaviour.
#include <QString>

// Creates the file at `path` (which must not exist yet); fails the calling test on an error.
bool writeLookupCasesSqlite(const QString &path);
