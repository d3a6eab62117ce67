#pragma once
// Sharing the user's figures with a team: a comma-separated file, UTF-8 with a byte-order mark
// (so that spreadsheets read the Cyrillic right), CR LF line ends, a header line, then one figure
// a line. The first columns are for people (the printed table, row and column, the figure as
// typed and as used, the date in ISO 8601, the origin); the last three (ref_table, keys,
// ref_column) say where the program uses the figure.
#include <QString>

class UserFigures;

// Writes every figure to `path`, replacing the file as a whole or not at all. Throws
// DatabaseError with a message for the user when the file cannot be written.
void exportUserFigures(const UserFigures &figures, const QString &path);

// Reads a file written by exportUserFigures (either line end) and stores its figures in one
// transaction, each replacing a stored figure with the same table, keys and column; returns the
// number of figure lines read. A file that is not such a file, or has a line that is not a
// complete figure, is refused as a whole: DatabaseError names the line and nothing is stored.
// A figure without an origin gets "импортировано из <file name>".
int importUserFigures(UserFigures &figures, const QString &path);
