#pragma once
// The calculation file (".tochlit"): UTF-8 JSON with a `format` and a `version`. Reading checks
// the whole file before anything is taken from it: its size, its JSON, its format and version, the
// order of what it says was completed, and every input against the limits the window's entries
// and the engine use. Writing goes through a temporary file renamed over the old one, so that a
// failed write leaves the old file as it was.
#include "core/Errors.h"
#include "document/Calculation.h"

#include <QByteArray>
#include <QString>

namespace document {

inline const QString kFormatName = QStringLiteral("tochlit-calculation");
constexpr int kFormatVersion = 1;
inline const QString kFileSuffix = QStringLiteral("tochlit");
// A calculation takes a few kilobytes; anything above this is no calculation file.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

// A file that cannot be taken as a calculation; the message says why, in Russian.
class FileError : public TochlitError {
public:
    using TochlitError::TochlitError;
};

QByteArray toJson(const Calculation &calculation);
// Throws FileError for anything that is not a whole, possible calculation of this version.
Calculation fromJson(const QByteArray &bytes);

// Reads and checks a file; throws FileError (it cannot be read, it is too large, or fromJson's).
Calculation readCalculationFile(const QString &path);
// Writes the file atomically; throws FileError saying why it failed (the old file is untouched).
void writeCalculationFile(const QString &path, const Calculation &calculation);

} // namespace document
