// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/WholeFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

QString writeFailureReason(int error, const QString &path)
{
    const QFileInfo info(path);
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("нет прав на запись в папку «%1»").arg(folder);
    case EROFS: return QStringLiteral("папка «%1» только для чтения").arg(folder);
    case ENOSPC:
    case EDQUOT: return QStringLiteral("на диске нет места");
    case EFBIG: return QStringLiteral("система не позволяет записать файл такого размера");
    case EIO: return QStringLiteral("ошибка ввода-вывода на диске");
    case ENOENT:
    case ENOTDIR:
        return (info.absoluteDir().exists() ? QStringLiteral("в папке «%1» нельзя создать файл")
                                            : QStringLiteral("папки «%1» нет"))
            .arg(folder);
    case EISDIR: return QStringLiteral("под этим именем уже есть папка");
    default: return QStringLiteral("система сообщила об ошибке %1").arg(error);
    }
}

qint64 WholeFile::Device::writeData(const char *data, qint64 length)
{
    errno = 0;
    const qint64 written = QSaveFile::writeData(data, length);
    if (written != length && firstError == 0)
        firstError = errno ? errno : EIO;
    return written;
}

WholeFile::WholeFile(const QString &path) : m_path(path), m_file(path) {}

// QSaveFile's own destructor removes the temporary file of a file not committed.
WholeFile::~WholeFile() = default;

bool WholeFile::fail(int error)
{
    if (m_failure.isEmpty())
        m_failure = writeFailureReason(m_file.firstError ? m_file.firstError : error, m_path);
    m_file.cancelWriting();
    return false;
}

bool WholeFile::open()
{
    const QFileInfo target(m_path);
    if (target.isDir())
        return fail(EISDIR);
    if (target.exists() && !target.isWritable()) {
        m_failure = QStringLiteral("нет прав на запись в этот файл");
        return false;
    }
    errno = 0;
    if (!m_file.open(QIODevice::WriteOnly))
        return fail(errno ? errno : EIO);
    return true;
}

QIODevice *WholeFile::device() { return &m_file; }

bool WholeFile::commit()
{
    if (!m_file.isOpen())
        return false;
    // The buffered bytes are written here, so that a failure to write them is seen before the
    // file replaces the target.
    errno = 0;
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError || m_file.firstError)
        return fail(errno ? errno : EIO);
    // A disk that defers its writes reports a lack of space only when the file is synced.
    if (::fsync(m_file.handle()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return fail(errno);
    errno = 0;
    if (!m_file.commit())
        return fail(errno ? errno : EIO);
    return true;
}
