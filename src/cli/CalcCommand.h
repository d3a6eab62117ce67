// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tochlit-calc from its arguments to its exit status: reads the casting or the batch, opens the
// reference database as the window does (without asking for a figure it lacks: such a casting
// gets the window's message as its error), computes every casting and writes the outcomes. A batch
// is read, computed and written one casting at a time: its output starts before its input ends,
// and its length takes no memory.
#include <QString>
#include <QStringList>

class QIODevice;
class QTextStream;

namespace cli {

// Every casting was computed.
inline constexpr int kAllComputed = 0;
// At least one casting was not computed; the others were.
inline constexpr int kSomeNotComputed = 1;
// Nothing was computed: the arguments, the batch file's header or the database cannot be used.
inline constexpr int kUsageError = 2;

struct CalcContext {
    QString currentFolder;         // where Data.mdb is looked for
    QString programFolder;         // where the shipped database stands
    QString ownFiguresPath;        // the user's own figures file, read only; empty: none
    bool outputIsTerminal = false; // chooses the table as the default format
    bool errorIsTerminal = false;  // a long batch shows its progress on the error output
    int progressAfterMs = 1000;    // how long a batch runs before its progress is shown, and
                                   // a quarter of it between two showings
};

struct CalcStreams {
    QTextStream &out;
    QTextStream &err;
    QIODevice &in; // the batch "-"
};

// The help text, in Russian, with examples.
QString calcHelp();
// The answer to --version: the program's name and version.
QString calcVersion();

int runCalc(const QStringList &arguments, const CalcContext &context, CalcStreams &streams);

} // namespace cli
