// SPDX-License-Identifier: GPL-3.0-or-later
// tochlit-calc: the calculation of the window for one casting or a batch, on the command line.
#include "cli/CalcCommand.h"
#include "refdata/UserFigures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The same names as the window's, so that the user's own figures are found where it keeps them.
    QCoreApplication::setOrganizationName(QStringLiteral("Tochlit"));
    QCoreApplication::setApplicationName(QStringLiteral("Tochlit"));

    // The standard input by its descriptor: read through Qt's own buffer, a line at a time with no
    // call to the system for each line (as reading through the C library's stream would make).
    QFile in;
    if (!in.open(STDIN_FILENO, QIODevice::ReadOnly))
        return cli::kUsageError;
    QTextStream out(stdout);
    QTextStream err(stderr);
    cli::CalcStreams streams{out, err, in};

    cli::CalcContext context;
    context.currentFolder = QDir::currentPath();
    context.programFolder = QCoreApplication::applicationDirPath();
    context.ownFiguresPath = UserFigures::defaultPath();
    context.outputIsTerminal = isatty(fileno(stdout));
    context.errorIsTerminal = isatty(fileno(stderr));

    const int status = cli::runCalc(QCoreApplication::arguments().mid(1), context, streams);
    out.flush();
    err.flush();
    return status;
}
