// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

FileStamp FileStamp::of(const QByteArray &encodedPath)
{
    struct stat st {};
    // Any failure of stat, a missing file or another, gives the default stamp: exists false, every
    // number zero.
    if (::stat(encodedPath.constData(), &st) != 0)
        return FileStamp();
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = qint64(st.st_size);
    // Seconds and nanoseconds joined into one count: 2 s and 500 ns give 2000000500.
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
    stamp.inode = quint64(st.st_ino);
    return stamp;
}

FileStamp FileStamp::of(const QString &path) { return of(QFile::encodeName(path)); }
