// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arguments of tochlit-calc: one casting as options (--process 5 --size 500 ...) or a batch
// file (--batch FILE, "-" for the standard input), the output format, the database, the help and
// the version. Options take their value as the next argument or after "=" (--size=500).
#include "cli/CastingFields.h"
#include "core/Errors.h"

#include <QString>
#include <QStringList>

namespace cli {

// The arguments cannot be used: the message says why.
class UsageError : public TochlitError {
public:
    using TochlitError::TochlitError;
};

enum class Format { ByTerminal, Table, Csv, Json, JsonLines };

struct CalcArguments {
    bool help = false;
    bool version = false;
    Format format = Format::ByTerminal;
    QString database;      // --database: this file for this run
    QString batch;         // --batch: the file ("-": the standard input); empty for one casting
    CastingRecord casting; // the casting's options, when there is no batch
};

// Reads the arguments that follow the program's name. Throws UsageError for an unknown option, an
// option without its value or given twice, a format not known, casting options beside --batch,
// and a casting without all its options.
CalcArguments parseCalcArguments(const QStringList &arguments);

} // namespace cli
