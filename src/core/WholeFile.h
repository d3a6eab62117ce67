// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file written whole or not at all. The bytes go to a temporary file beside the target, which
// takes the target's name only once every byte has reached the disk; a write that fails (a full
// disk, a folder without the right to write) leaves an earlier file as it was and no temporary
// file behind, and says why in the user's words.
#include <QSaveFile>
#include <QString>

// Why writing `path` failed, from the system's error number, in the user's words ("на диске нет
// места"); Qt's own error texts are English.
QString writeFailureReason(int error, const QString &path);

class WholeFile {
public:
    explicit WholeFile(const QString &path);
    // A file not committed is dropped: its temporary file is removed.
    ~WholeFile();
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    // Opens the temporary file; false when it cannot be created (failure() says why).
    bool open();
    // Where the bytes are written, once open.
    QIODevice *device();
    // Writes out what is buffered, puts it on the disk and gives the file the target's name; false
    // when any write failed on the way (failure() says why), and the target stays as it was.
    bool commit();
    // Why the file was not written; empty until something failed.
    QString failure() const { return m_failure; }

private:
    // QSaveFile notes a failed write, but not one that fails when its buffer is written out at
    // commit; this one keeps the first failure's error number as well.
    class Device : public QSaveFile {
    public:
        using QSaveFile::QSaveFile;
        int firstError = 0;

    protected:
        qint64 writeData(const char *data, qint64 length) override;
    };

    bool fail(int error);

    QString m_path;
    Device m_file;
    QString m_failure;
};
