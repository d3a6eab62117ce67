// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes the reference tables into a new SQLite file. The file is written under a temporary
// name and renamed at the end, so a failed run never leaves a half-written database.
#include "RefTable.h"

#include <QList>
#include <QString>

namespace derive {

// Throws DeriveError when the file cannot be written.
void writeDatabase(const QList<RefTable> &tables, const QString &path);

} // namespace derive
