// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the reference data serves: for each table the inputs that find a figure, and which
// inputs of the whole calculation (Steps 1 to 3) find every figure they need.
#include <QString>

namespace derive {

// The report for the SQLite reference database at `path`. Throws DeriveError when it cannot
// be opened or lacks one of the eleven tables.
QString coverageReport(const QString &path);

} // namespace derive
