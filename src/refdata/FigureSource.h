// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a figure of the calculation was read from: the reference table, row and column it was
// found in (as a FigureRequest), and whether it came from the shipped data (with the codes of
// the transcriptions it was copied from), from a database file of the user's, or from the
// user's own figures (with the date it was entered).
#include "refdata/FigureRequest.h"

#include <QDateTime>
#include <QString>

struct FigureSource {
    enum class Kind {
        None,         // not a figure read from the reference data
        ShippedData,  // the program's own reference database
        DatabaseFile, // an Access file such as Data.mdb
        UserFigure,   // the user's own figures, typed in when the database lacked them
    };
    Kind kind = Kind::None;
    FigureRequest request;
    QString sourceCodes;  // ShippedData: the transcriptions' codes, "U+CA+CB"
    QString sourceRow;    // ShippedData: the line of the standard's table it was derived from
    QString printed;      // ShippedData: the cell as the standard prints it, where it was kept
                          // ("3т-6": a range, of which the figure is the one value taken)
    QString databasePath; // DatabaseFile: the file
    QDateTime entered;    // UserFigure: when the user entered or imported it
    QString typed;        // UserFigure: the figure as the user typed it
    QString origin;       // UserFigure: "введено вручную", "импортировано из …"
};

// A figure as a lookup found it: the text the worksheet stores and where it came from.
struct Figure {
    QString text;
    FigureSource source;
};
