// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sharing the user's figures with a team: a comma-separated file, UTF-8 with a byte-order mark
// (so that spreadsheets read the Cyrillic right), CR LF line ends, a header line, then one figure
// a line. The first columns are for people (the printed table, row and column, the figure as
// typed and as used, the date in ISO 8601, the origin); the last three (ref_table, keys,
// ref_column) say where the program uses the figure.
#include "refdata/UserFigures.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

// Writes every figure to `path`, replacing the file as a whole or not at all, and returns the
// number written. Throws DatabaseError with a message for the user when the file cannot be written.
int exportUserFigures(const UserFigures &figures, const QString &path);

// What a file of figures holds against the figures stored, found before anything is stored.
struct FigureImport {
    struct Refusal {
        int line = 0;   // the line the refused record starts at
        QString reason; // why, in Russian
    };
    struct Replacement {
        UserFigure stored; // the user's figure now
        UserFigure read;   // the file's figure for the same cell
    };

    QString fileName;
    QList<UserFigure> added;         // cells the user has no figure for
    QList<Replacement> replacements; // cells whose stored figure the file changes
    int unchanged = 0;               // cells whose stored figure the file repeats
    QList<Refusal> refusals;         // the first refused records, in file order
    int refused = 0;                 // every refused record
};

// The largest file read, and the most figures taken from one file: far more than the tables
// have cells, so that only a file that is no file of figures is refused for its size.
inline constexpr qint64 kImportFileLimit = 64ll * 1024 * 1024;
inline constexpr int kImportFigureLimit = 20000;

// Reads a file of figures (written by exportUserFigures, or by a spreadsheet: the columns in any
// order, separated by commas or, as a Russian-locale spreadsheet writes them, by semicolons;
// either line end), line by line, holding only the figures it will store. Each figure goes
// through the checks of a typed figure (checkEntry); a record that is not a complete, valid
// figure, or repeats a cell of an earlier record, is refused with its line. `progress`, when
// given, is told the bytes read and the file's size now and then; when it returns false the
// reading stops and nothing is returned. Throws DatabaseError, naming the file, when the file as
// a whole cannot be read as figures: it cannot be opened or read, it is too large, not UTF-8, has
// no header of the figures' columns, a quote left open, or too many figures.
std::optional<FigureImport> readFigureImport(const UserFigures &figures, const QString &path,
                                             const std::function<bool(qint64 read, qint64 size)> &progress = {});

// Stores the added figures and, with `replace`, the replacing ones, in one transaction. Throws
// DatabaseError (nothing stored) when the figures file cannot be written.
void applyFigureImport(UserFigures &figures, const FigureImport &import, bool replace);

// The question put before figures are replaced: every cell with its stored and its new value
// (the first ones, when there are many).
QString replacementQuestion(const FigureImport &import);

// What an import did: the counts of figures added, replaced, unchanged and kept (replacements
// declined), and of records refused with their lines and reasons.
QString importSummary(const FigureImport &import, bool replaced);
