// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What tells one state of a file from another without reading it: its size, its modification
// time and its inode. A file rewritten in place changes its time, a file replaced by another
// changes its inode; either way the stamp differs.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0; // nanoseconds since the epoch
    quint64 inode = 0;

    // The stamp of the file at `encodedPath` (QFile::encodeName) as it is now; a missing file gives
    // a stamp that exists is false.
    static FileStamp of(const QByteArray &encodedPath);
    static FileStamp of(const QString &path);

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};
