// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up: chooses and opens the reference database, opens the user's own figures and creates
// the window. When the database cannot be opened the reader's message is shown in the standard
// error box and no window is created.
#include "app/TForm1.h"
#include "refdata/ReferenceData.h"
#include "refdata/UserFigures.h"

#include <QIcon>
#include <QString>
#include <memory>

struct Program {
    std::unique_ptr<UserFigures> ownFigures;
    std::unique_ptr<ReferenceData> store;
    std::unique_ptr<TForm1> window;
};

struct StartOptions {
    QString databaseArgument;   // --database PATH: this file for this run
    QString rememberedDatabase; // the file chosen in "Опции" at an earlier run, if any
    QString ownFiguresPath;     // the user's own figures file; empty: none are kept
};

// The database, in this order: the file named on the command line; Data.mdb in the current
// folder; the remembered choice; the shipped database beside the program. A named file or a
// Data.mdb that cannot be read ends the start with a message; a remembered file that cannot be
// read any more is said and the shipped database is used. Empty `window` when nothing opened.
Program startProgram(const QString &currentFolder, const QString &programFolder, const StartOptions &options = {});

// The settings key under which the chosen database file is remembered.
inline constexpr const char *kChosenDatabaseKey = "database/chosen";

// The window's icon: the 256×256 picture beside the program in the build tree, or where the
// package installs it (../share/icons/hicolor/256x256/apps/tochlit.png).
QIcon programIcon(const QString &programFolder);
