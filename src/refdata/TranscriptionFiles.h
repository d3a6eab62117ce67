// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's own figures as files shaped like the transcriptions the shipped data is built from
// (data/standard/: one file per printed table, the same columns, numbers with a full stop, ranges
// as printed, `?` for a cell not given), so that figures checked against the printed standard can
// be taken into the shipped data. A line holds the figures of one printed row; its `sources` cell
// says "введено пользователем" with the date of the row's latest figure, for whoever takes the
// row in to replace by the code of the source it was checked against.
#include "refdata/UserFigures.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TranscriptionFile {
    QString fileName;         // "t01-size-tolerances.csv"
    QList<QStringList> lines; // the header, then a line per row
    int figures = 0;
};

// One file per table that holds any of the figures, in the order of their names.
QList<TranscriptionFile> transcriptionFiles(const QList<UserFigure> &figures);

// Writes those files into `folder` (UTF-8 with a byte-order mark, CR LF, each whole or not at
// all) and returns them. Throws DatabaseError, naming the file, when one cannot be written.
QList<TranscriptionFile> exportTranscriptionFiles(const UserFigures &figures, const QString &folder);
