// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculation file (".tochlit"): UTF-8 JSON with a `format` and a `version`. Reading checks
// the whole file before anything is taken from it: its size, its JSON, its format and version, the
// order of what it says was completed, and every input through the engine's one check of the
// inputs (engine/InputLimits.h, checkInputs). Writing goes through a temporary file renamed over
// the old one, so that a failed write leaves the old file as it was.
#include "core/Errors.h"
#include "engine/Calculation.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace document {

inline const QString kFormatName = QStringLiteral("tochlit-calculation");
constexpr int kFormatVersion = 1;
inline const QString kFileSuffix = QStringLiteral("tochlit");
// A calculation takes a few kilobytes; anything above this is no calculation file.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

// The name a milestone has in the file: "process", "alloy", "size", "step2", ...
QString milestoneName(engine::Milestone m);
std::optional<engine::Milestone> milestoneNamed(const QString &name);

// A file that cannot be taken as a calculation; the message says why, in Russian.
class FileError : public TochlitError {
public:
    using TochlitError::TochlitError;
};

QByteArray toJson(const engine::Calculation &calculation);
// Throws FileError for anything that is not a whole, possible calculation of this version.
engine::Calculation fromJson(const QByteArray &bytes);

// Reads and checks a file; throws FileError (it cannot be read, it is too large, or fromJson's).
engine::Calculation readCalculationFile(const QString &path);
// Writes the file atomically; throws FileError saying why it failed (the old file is untouched).
void writeCalculationFile(const QString &path, const engine::Calculation &calculation);

} // namespace document
