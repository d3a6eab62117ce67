// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/DatabaseCheck.h"

#include "core/Errors.h"
#include "core/Text.h"
#include "refdata/AccessStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

// What the helper writes, one line each: "opening", "reading <table>", then "ok" or "fault <reason>".
constexpr char kOpening[] = "opening";
constexpr char kReading[] = "reading ";
constexpr char kOk[] = "ok";
constexpr char kFault[] = "fault ";
constexpr int kRefused = 2;

void say(std::FILE *out, const QByteArray &line)
{
    std::fputs(line.constData(), out);
    std::fputc('\n', out);
    std::fflush(out); // a crash right after must not swallow the line
}

// What the helper was reading when it stopped, in the words of a message.
QString whatWasRead(const QList<QByteArray> &lines)
{
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (it->startsWith(kReading))
            return QStringLiteral("таблица «%1»").arg(QString::fromUtf8(it->mid(int(sizeof kReading) - 1)));
        if (*it == kOpening)
            break;
    }
    return QStringLiteral("список таблиц файла (MSysObjects)");
}

// A line of the helper's output that it did not write itself: libmdb's own complaint about the
// record it was reading (the helper's error output joins its answer).
bool isComplaint(const QByteArray &line)
{
    return !line.isEmpty() && line != kOpening && line != kOk && !line.startsWith(kReading) && !line.startsWith(kFault);
}

// Beside the running program in the build tree; once installed, in the folder the build fixed
// for it (TOCHLIT_HELPER_DIR, the package's libexec folder), whatever folder the program runs from.
QString helperPath(const SeparateCheck &how)
{
    if (!how.program.isEmpty())
        return how.program;
    const QString name = QString::fromLatin1(kCheckProgramName);
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    const QString installed = QDir(QStringLiteral(TOCHLIT_HELPER_DIR)).filePath(name);
    return !QFileInfo::exists(beside) && QFileInfo::exists(installed) ? installed : beside;
}

} // namespace

void checkInSeparateProcess(const QString &path, const QStringList &tables, const SeparateCheck &how)
{
    const QString program = helperPath(how);
    QProcess helper;
    helper.setProgram(program);
    helper.setArguments(QStringList{path} + tables);
    helper.setStandardErrorFile(QProcess::nullDevice()); // nothing: libmdb's words come with the answer
    helper.start(QIODevice::ReadOnly);
    if (!helper.waitForStarted(how.timeLimitMs))
        throw DatabaseError(QStringLiteral("файл не удалось проверить: программа проверки «%1» не запускается (%2)")
                                .arg(QDir::toNativeSeparators(program), helper.errorString()));
    const bool finished = helper.waitForFinished(how.timeLimitMs);
    if (!finished) {
        helper.kill();
        helper.waitForFinished(-1);
    }
    const QList<QByteArray> lines = helper.readAllStandardOutput().split('\n');
    if (!finished)
        throw DatabaseError(QStringLiteral("файл повреждён: %1 не читается — чтение не закончилось за %2 с")
                                .arg(whatWasRead(lines), text::formatGeneral(how.timeLimitMs / 1000.0)));
    if (helper.exitStatus() == QProcess::CrashExit)
        throw DatabaseError(QStringLiteral("файл повреждён: %1 не читается — чтение аварийно завершило проверку "
                                           "файла, проведённую в отдельном процессе")
                                .arg(whatWasRead(lines)));
    const bool whole = helper.exitCode() == 0 && lines.contains(kOk);
    if (!whole) {
        for (const QByteArray &line : lines) {
            if (line.startsWith(kFault))
                throw DatabaseError(QString::fromUtf8(line.mid(int(sizeof kFault) - 1)));
        }
    }
    // libmdb passes over a record it cannot take apart and only says so: the file is damaged even
    // when everything that was left could be read.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isComplaint(lines.at(i)))
            throw DatabaseError(
                QStringLiteral("файл повреждён: %1 не читается — при чтении найдены испорченные данные (%2)")
                    .arg(whatWasRead(lines.first(i)), text::excerpt(QString::fromUtf8(lines.at(i)))));
    }
    if (whole)
        return;
    throw DatabaseError(QStringLiteral("файл не удалось проверить: программа проверки «%1» завершилась с кодом %2")
                            .arg(QDir::toNativeSeparators(program))
                            .arg(helper.exitCode()));
}

int runDatabaseCheck(const QString &path, const QStringList &tables, std::FILE *out)
{
    try {
        say(out, kOpening);
        AccessStore store(path);
        for (const QString &table : tables) {
            say(out, kReading + table.toUtf8());
            store.setTable(table);
            try {
                store.open();
            } catch (const MissingTableError &) {
                continue; // a table the file lacks is for the program to say
            }
            store.close();
        }
    } catch (const RefusedFileError &e) {
        say(out, kFault + e.reason().toUtf8());
        return kRefused;
    } catch (const TochlitError &e) {
        say(out, kFault + e.message().toUtf8());
        return kRefused;
    }
    say(out, kOk);
    return 0;
}
