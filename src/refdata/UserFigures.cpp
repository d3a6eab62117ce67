// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/UserFigures.h"

#include "core/Errors.h"
#include "core/FileProblem.h"
#include "core/Plural.h"
#include "refdata/FigureTerms.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>

namespace {

// Each connection gets a unique name, so stores and short-lived reading connections never share a
// QSqlDatabase name; the atomic increment keeps names distinct across threads.
QAtomicInt connectionCounter;

// What the `about` table says of a file of ours.
const QString kFormat = QStringLiteral("tochlit-user-figures");
// The highest format this code reads. createSchema writes it into a new file, readExisting refuses
// a file with a larger number, and readableFigures ignores one.
constexpr int kVersion = 1;

// The column order shared by every SELECT and INSERT: figureFromRow reads values by these
// positions and put binds them in the same order.
const QString kColumns = QStringLiteral(
    "ref_table, keys, ref_column, typed, used, entered, origin, printed_table, printed_row, printed_column");

// Files SQLite keeps beside a database while it writes; they belong to the database file and move
// with it, or SQLite would replay them into the fresh file that takes its name.
const QStringList kCompanions = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

// How long a lock held by another program (another window writing) is waited for, in ms.
constexpr int kBusyWaitMs = 3000;

// Only registers a named connection with its options and does not open the file; callers open it
// themselves and must hand the returned name to dropConnection.
QString addConnection(const QString &path, bool readOnly)
{
    const QString name = QStringLiteral("tochlit-user-figures-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    // Another copy of the program writing at the same moment is waited for, briefly, by readers too.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyWaitMs);
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    return name;
}

// SQLite's primary result code behind a failure, or -1.
int sqliteCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // SQLite's extended codes keep the primary code in the low byte; for example, 261 & 0xff gives
    // 5, the busy code. A native code that is not a number gives -1.
    return ok ? (code & 0xff) : -1;
}

// Another connection holds a lock (SQLITE_BUSY, SQLITE_LOCKED): the file is in use, not damaged.
bool isLocked(const QSqlError &error)
{
    const int code = sqliteCode(error);
    return code == 5 || code == 6;
}

const QString kLocked = QStringLiteral("файл занят другой программой");

// A failure of SQLite told in the user's words.
QString reasonOf(const QSqlError &error)
{
    switch (sqliteCode(error)) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return kLocked;
    case 3:  // SQLITE_PERM
    case 8:  // SQLITE_READONLY
    case 14: // SQLITE_CANTOPEN
    case 23: // SQLITE_AUTH
        return QStringLiteral("нет доступа к файлу или его папке, или они только для чтения");
    case 13: // SQLITE_FULL
        return QStringLiteral("нет места на диске");
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return QStringLiteral("файл повреждён");
    case 10: // SQLITE_IOERR
        return QStringLiteral("ошибка чтения или записи на диске");
    default:
        // Any code without its own wording is shown as a number, or as a plain database error when
        // the driver gave no code.
        return error.nativeErrorCode().isEmpty()
                   ? QStringLiteral("ошибка базы данных")
                   : QStringLiteral("ошибка базы данных (код %1)").arg(error.nativeErrorCode());
    }
}

// The handle is closed in its own scope, so no QSqlDatabase copy is alive when removeDatabase
// runs; Qt warns and keeps the connection while one is. An empty name means no connection was made
// and does nothing.
void dropConnection(const QString &name)
{
    if (name.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// A figure from a row of `SELECT kColumns FROM figures`.
UserFigure figureFromRow(const QSqlQuery &query)
{
    // entered is stored by timeText as UTC ISO text with milliseconds and turned back into local
    // time here; text that does not parse gives an invalid time, which defect reports.
    UserFigure f;
    f.table = query.value(0).toString();
    f.keys = query.value(1).toString();
    f.column = query.value(2).toString();
    f.typed = query.value(3).toString();
    f.used = query.value(4).toString();
    f.entered = QDateTime::fromString(query.value(5).toString(), Qt::ISODateWithMs).toLocalTime();
    f.origin = query.value(6).toString();
    f.printedTable = query.value(7).toString();
    f.printedRow = query.value(8).toString();
    f.printedColumn = query.value(9).toString();
    return f;
}

// SQLite binds a null QString as NULL; every column is NOT NULL, so a missing text is stored empty.
QString nonNull(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }

QString timeText(const QDateTime &time) { return time.toUTC().toString(Qt::ISODateWithMs); }

// The database header's own account of the file size: the page size times the page count, or -1
// when the header does not vouch for its page count (SQLite before 3.7.0 did not keep it).
qint64 sizeByHeader(const QByteArray &header)
{
    // A header shorter than 100 bytes, from an empty or tiny file, vouches for nothing. A page
    // size field of 1 stands for 65536, since 16 bits cannot hold it. The page count at offset 28
    // is trusted only when the number at 92 equals the change counter at 24. For example,
    // 4096-byte pages and a count of 3 give 12288.
    if (header.size() < 100)
        return -1;
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    const quint32 pageSizeField = qFromBigEndian<quint16>(bytes + 16);
    const qint64 pageSize = pageSizeField == 1 ? 65536 : pageSizeField;
    const quint32 changeCounter = qFromBigEndian<quint32>(bytes + 24);
    const quint32 pageCount = qFromBigEndian<quint32>(bytes + 28);
    const quint32 validFor = qFromBigEndian<quint32>(bytes + 92);
    if (pageCount == 0 || changeCounter != validFor)
        return -1;
    return pageSize * pageCount;
}

} // namespace

// The keys text is split on "; " into name=value pairs, and only the first '=' splits, so "a=1;
// b=x=y" gives (a, 1) and (b, x=y). A pair with no '=', or with '=' first, is dropped.
FigureRequest UserFigure::request() const
{
    FigureRequest request;
    request.table = table;
    request.column = column;
    for (const QString &pair : keys.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq > 0)
            request.keys.append({pair.left(eq), pair.mid(eq + 1)});
    }
    return request;
}

QString UserFigures::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/user-figures.sqlite");
}

// A read-only store only reads an existing file. A writable one may also set a damaged file aside
// and create a fresh one. Either way, a problem is kept in m_problem rather than thrown.
UserFigures::UserFigures(const QString &path, Access access) : m_path(path), m_readOnly(access == Access::ReadOnly)
{
    if (m_readOnly)
        openReadOnly();
    else
        open();
}

// dropConnection ignores an empty name, so a store that never connected closes nothing.
UserFigures::~UserFigures() { dropConnection(m_connectionName); }

// Fields are joined with the unit separator U+001F, so ("a", "bc") and ("ab", "c") give different
// keys as long as no field contains that character.
QString UserFigures::cacheKey(const QString &table, const QString &keys, const QString &column)
{
    return table + QChar(0x1F) + keys + QChar(0x1F) + column;
}

// Checks run in this order and the first gap found is returned; text made only of spaces counts as
// missing. An empty result means the figure is complete.
QString UserFigures::defect(const UserFigure &figure)
{
    if (figure.table.trimmed().isEmpty())
        return QStringLiteral("не указана справочная таблица");
    if (figure.column.trimmed().isEmpty())
        return QStringLiteral("не указан столбец справочной таблицы");
    if (figure.typed.trimmed().isEmpty())
        return QStringLiteral("не указано значение, как оно введено");
    if (figure.used.trimmed().isEmpty())
        return QStringLiteral("не указано значение, которым пользуется программа");
    if (!figure.entered.isValid())
        return QStringLiteral("не указаны дата и время ввода");
    return QString();
}

void UserFigures::open()
{
    QList<UserFigure> readable; // of a damaged file, to be kept in the fresh one
    const QFileInfo info(m_path);
    // A folder in place of the file is left alone: nothing is read, set aside or created, and the
    // store stays unwritable.
    if (info.exists() && !info.isFile()) {
        m_problem =
            QStringLiteral(
                "На месте файла ваших значений «%1» находится папка или иной не обычный файл. Ваши значения сейчас "
                "не используются и не сохраняются.")
                .arg(QDir::toNativeSeparators(m_path));
        return;
    }
    // An empty file holds nothing to keep: a copy of the program stopped while creating it.
    if (info.exists() && info.size() > 0) {
        QFile file(m_path);
        // The file is opened first only to find out whether it can be read at all, so an access
        // problem is reported with fileProblem's wording before SQLite is involved.
        if (!file.open(QIODevice::ReadOnly)) {
            m_problem = QStringLiteral("Не удалось прочитать файл ваших значений «%1»: %2. Ваши значения сейчас "
                                       "не используются и не сохраняются.")
                            .arg(QDir::toNativeSeparators(m_path), fileProblem(file));
            return;
        }
        file.close();

        bool locked = false;
        const QString damage = readExisting(&locked);
        // A file in use is healthy: it is left as it is, never set aside.
        if (locked) {
            m_problem = QStringLiteral("Файл ваших значений «%1» не прочитан: %2. Он оставлен как есть. Ваши значения "
                                       "сейчас не используются и не сохраняются; закройте другую программу и "
                                       "запустите эту снова.")
                            .arg(QDir::toNativeSeparators(m_path), damage);
            return;
        }
        // A healthy file already has its figures in m_figures from readExisting; a separate
        // read-write connection is now opened for later writes.
        if (damage.isEmpty()) {
            m_connectionName = addConnection(m_path, false);
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            if (!db.open()) {
                m_problem = QStringLiteral("Файл ваших значений «%1» прочитан, но открыть его для записи не удалось: "
                                           "%2. Новые значения не будут сохраняться.")
                                .arg(QDir::toNativeSeparators(m_path), reasonOf(db.lastError()));
                return;
            }
            m_writable = true;
            return;
        }
        // What can still be read is read before the file is moved aside, and stored in the fresh one.
        readable = readableFigures(m_path);
        const QString aside = setAside(damage);
        // On an empty result setAside has already written m_problem; the file is left where it is,
        // and no fresh file is created under its name.
        if (aside.isEmpty())
            return;
        m_problem = QStringLiteral("Файл ваших значений «%1» не прочитан: %2. Он сохранён без изменений под "
                                   "именем «%3».")
                        .arg(QDir::toNativeSeparators(m_path), damage, QDir::toNativeSeparators(aside));
    }

    // Reached when the file is missing, empty, or has been set aside.
    QString failure;
    if (create(&failure)) {
        // m_problem is set here only when a damaged file was set aside, so only then are its
        // readable figures carried into the fresh file.
        if (!m_problem.isEmpty())
            m_problem += QLatin1Char(' ') + keepReadable(readable);
        return;
    }
    const QString message = QStringLiteral("Не удалось создать файл ваших значений «%1»: %2. Новые значения "
                                           "не будут сохраняться.")
                                .arg(QDir::toNativeSeparators(m_path), failure);
    // A failed create after a setAside keeps both messages, the setAside one first.
    m_problem = m_problem.isEmpty() ? message : m_problem + QLatin1Char(' ') + message;
}

// A missing or empty file gives no figures and no problem. Nothing is ever created, set aside or
// made writable here, so any write later throws in requireWritable.
void UserFigures::openReadOnly()
{
    const QFileInfo info(m_path);
    if (!info.exists() || (info.isFile() && info.size() == 0))
        return;
    bool locked = false;
    const QString damage = info.isFile() ? readExisting(&locked) : QStringLiteral("это папка или иной не обычный файл");
    if (!damage.isEmpty())
        m_problem = QStringLiteral("Файл ваших значений «%1» не прочитан: %2. Ваши значения сейчас не используются.")
                        .arg(QDir::toNativeSeparators(m_path), damage);
}

QString UserFigures::readExisting(bool *locked)
{
    // A file that cannot be opened leaves the header empty and is reported as not a database.
    QByteArray header;
    {
        QFile file(m_path);
        if (file.open(QIODevice::ReadOnly))
            header = file.read(100);
    }
    // The literal includes the terminating zero, so all 16 bytes of SQLite's header string are
    // compared.
    if (!header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return QStringLiteral("это не файл базы данных");

    QHash<QString, UserFigure> figures;
    QString damage;
    // A journal beside the file is the trace of a write that was cut off; reading the file for
    // writing lets SQLite roll the write back first, as it would for any later connection.
    const bool interrupted = QFileInfo::exists(m_path + QStringLiteral("-journal"));
    const QString name = addConnection(m_path, m_readOnly || !interrupted);
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // A lock held by another program is no damage: it is reported as such and nothing is set aside.
        const auto failed = [&](const QString &what, const QSqlError &error) {
            if (isLocked(error)) {
                *locked = true;
                return kLocked;
            }
            const int code = sqliteCode(error);
            return code == 11 || code == 26 ? QStringLiteral("файл повреждён")
                                            : QStringLiteral("%1 (%2)").arg(what, reasonOf(error));
        };
        if (!db.open()) {
            damage = failed(QStringLiteral("файл не открывается как база данных"), db.lastError());
        } else if (!query.exec(QStringLiteral("PRAGMA integrity_check"))) {
            damage = failed(QStringLiteral("файл повреждён"), query.lastError());
        } else {
            QStringList report;
            while (query.next())
                report << query.value(0).toString();
            // Anything other than the single row "ok" counts as damage, and the count of reported
            // lines is shown; for example, three lines give "3 ошибки".
            if (query.lastError().isValid())
                damage = failed(QStringLiteral("файл повреждён"), query.lastError());
            else if (report != QStringList{QStringLiteral("ok")})
                damage = QStringLiteral("файл повреждён (проверка нашла %1)")
                             .arg(text::countOf(report.size(), QStringLiteral("ошибку"), QStringLiteral("ошибки"),
                                                QStringLiteral("ошибок")));
        }

        if (damage.isEmpty()) {
            QString format, version;
            // A missing or unreadable about table leaves format empty, so the file reads as
            // another program's unless the failure was a lock.
            if (query.exec(QStringLiteral("SELECT key, value FROM about"))) {
                while (query.next()) {
                    if (query.value(0).toString() == QLatin1String("format"))
                        format = query.value(1).toString();
                    else if (query.value(0).toString() == QLatin1String("version"))
                        version = query.value(1).toString();
                }
            }
            bool isNumber = false;
            const int number = version.toInt(&isNumber);
            if (isLocked(query.lastError()))
                damage = failed(QString(), query.lastError());
            else if (format != kFormat)
                damage = QStringLiteral("это база данных другой программы");
            else if (!isNumber || number < 1)
                damage = QStringLiteral("неизвестная версия формата файла «%1»").arg(version);
            else if (number > kVersion)
                damage = QStringLiteral("файл записан более новой версией программы (формат %1)").arg(number);
        }

        if (damage.isEmpty()) {
            if (!query.exec(QStringLiteral("SELECT %1 FROM figures").arg(kColumns))) {
                damage = failed(QStringLiteral("таблица значений не того вида"), query.lastError());
            } else {
                // Reading stops at the first record with a defect, and the damage message names
                // that record's table, keys and column.
                while (damage.isEmpty() && query.next()) {
                    const UserFigure f = figureFromRow(query);
                    if (const QString d = defect(f); !d.isEmpty())
                        damage = QStringLiteral("в записи «%1», «%2», «%3» %4").arg(f.table, f.keys, f.column, d);
                    // Records with the same cache key replace one another, the later one winning.
                    figures.insert(cacheKey(f.table, f.keys, f.column), f);
                }
                if (damage.isEmpty() && query.lastError().isValid())
                    damage = failed(QStringLiteral("ошибка чтения"), query.lastError());
            }
        }
    }
    // The connection is dropped before the size check and before any return, so no handle outlives
    // this read.
    dropConnection(name);
    if (!damage.isEmpty() || *locked)
        return damage;

    // SQLite reads a file cut short at a page boundary, or by a few bytes, without complaint;
    // the header knows how long the file should be.
    {
        // The header is read again because opening for writing over a journal may have let SQLite
        // roll the file back.
        QFile file(m_path);
        if (file.open(QIODevice::ReadOnly))
            header = file.read(100);
        const qint64 expected = sizeByHeader(header);
        // For example, a header saying 4096 × 3 = 12288 against a file of 12000 bytes is reported
        // as cut short or extended; a header that vouches for nothing skips the check.
        if (expected >= 0 && expected != file.size())
            return QStringLiteral("файл обрезан или дописан: в нём %1 вместо %2")
                .arg(
                    text::countOf(file.size(), QStringLiteral("байт"), QStringLiteral("байта"), QStringLiteral("байт")))
                .arg(expected);
    }
    // The figures are taken only once every check has passed; any damage leaves m_figures as it
    // was.
    m_figures = figures;
    return QString();
}

// Best-effort salvage from a file already found damaged: no check fails the whole read, and every
// figure that reads whole is returned.
QList<UserFigure> UserFigures::readableFigures(const QString &path)
{
    QHash<QString, UserFigure> figures;
    const QString name = addConnection(path, true);
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // A file that says it is another program's, or of a newer format, holds no figures of ours.
        bool ours = db.open();
        if (ours && query.exec(QStringLiteral("SELECT key, value FROM about"))) {
            while (query.next()) {
                const QString key = query.value(0).toString();
                const QString value = query.value(1).toString();
                if ((key == QLatin1String("format") && value != kFormat)
                    || (key == QLatin1String("version") && value.toInt() > kVersion))
                    ours = false;
            }
        }
        // A damaged page ends a reading there: the records are read from the first on and from the
        // last back, so that those on either side of one damaged page are kept. An incomplete
        // record is left out, and so is one holding a zero character: SQLite fills the part of a
        // page that a file cut short lacks with zeros, which no figure or wording holds.
        for (const QString &order : {QStringLiteral("ASC"), QStringLiteral("DESC")}) {
            // If a pass fails to run, it is skipped and the other pass still runs.
            if (!ours || !query.exec(QStringLiteral("SELECT %1 FROM figures ORDER BY rowid %2").arg(kColumns, order)))
                continue;
            while (query.next()) {
                const UserFigure f = figureFromRow(query);
                bool zeros = false;
                // Every column of the row is scanned for a zero character, not only the ones
                // defect checks.
                for (int i = 0; i < query.record().count(); ++i)
                    zeros = zeros || query.value(i).toString().contains(QChar(0));
                // Figures are keyed by cacheKey, so a record read in both passes counts once.
                if (defect(f).isEmpty() && !zeros)
                    figures.insert(cacheKey(f.table, f.keys, f.column), f);
            }
        }
    }
    dropConnection(name);
    // QHash gives no fixed order; keepReadable and put do not depend on one.
    return figures.values();
}

// m_figures now holds what createSchema found in the fresh file, so anything another copy stored
// there meanwhile is kept over the salvaged version.
QString UserFigures::keepReadable(const QList<UserFigure> &readable)
{
    // What another copy of the program stored in the fresh file meanwhile stands.
    QList<UserFigure> kept;
    for (const UserFigure &f : readable)
        if (!m_figures.contains(cacheKey(f.table, f.keys, f.column)))
            kept << f;
    if (kept.isEmpty())
        return QStringLiteral("Для новых значений начат пустой файл.");
    // A failing put is turned into the message text, so open() never throws because of the
    // salvage.
    try {
        put(kept);
    } catch (const DatabaseError &e) {
        return QStringLiteral("Значения, которые удалось из него прочитать, в новый файл не перенесены: %1")
            .arg(e.message());
    }
    return QStringLiteral("Из него в новый файл перенесено всё, что удалось прочитать: %1.")
        .arg(text::countOf(kept.size(), QStringLiteral("значение"), QStringLiteral("значения"),
                           QStringLiteral("значений")));
}

QString UserFigures::setAside(const QString &reason)
{
    // A dangling symbolic link counts as taken, so a rename never lands on one.
    const auto taken = [](const QString &name) {
        const QFileInfo info(name);
        return info.exists() || info.isSymLink();
    };
    // The stamp has one-second resolution. The first name has no number, then "-2" and so on up to
    // "-1000"; if all are taken, nothing is renamed.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target;
    for (int n = 1; n <= 1000 && target.isEmpty(); ++n) {
        QString candidate = m_path + QStringLiteral(".damaged-") + stamp;
        if (n > 1)
            candidate += QStringLiteral("-%1").arg(n);
        bool free = !taken(candidate);
        // A name is used only if its companion names are free too, so the journal and WAL files
        // can follow the database file.
        for (const QString &suffix : kCompanions)
            free = free && !taken(candidate + suffix);
        if (free)
            target = candidate;
    }

    const QString notUsed = QStringLiteral("Ваши значения сейчас не используются и не сохраняются.");
    QFile file(m_path);
    // If the rename fails or no name is free, the damaged file stays in place with its name, and
    // open() creates nothing over it.
    if (target.isEmpty() || !file.rename(target)) {
        m_problem =
            QStringLiteral("Файл ваших значений «%1» не прочитан: %2. Переименовать его не удалось (%3), "
                           "поэтому он оставлен как есть. %4")
                .arg(QDir::toNativeSeparators(m_path), reason,
                     target.isEmpty() ? QStringLiteral("все запасные имена заняты") : file.errorString(), notUsed);
        return QString();
    }
    // Companions are moved after the main file. If one cannot be moved, the renamed file stays
    // renamed and an empty result stops open() from creating a fresh file that SQLite would replay
    // the old journal into.
    for (const QString &suffix : kCompanions) {
        QFile companion(m_path + suffix);
        if (companion.exists() && !companion.rename(target + suffix)) {
            m_problem = QStringLiteral("Файл ваших значений «%1» не прочитан: %2. Он сохранён без изменений под именем "
                                       "«%3», но перенести к нему служебный файл «%4» не удалось (%5). %6")
                            .arg(QDir::toNativeSeparators(m_path), reason, QDir::toNativeSeparators(target),
                                 QDir::toNativeSeparators(m_path + suffix), companion.errorString(), notUsed);
            return QString();
        }
    }
    return target;
}

bool UserFigures::create(QString *failure)
{
    const QString folder = QFileInfo(m_path).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        *failure = QStringLiteral("не удалось создать папку «%1»").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    const QString name = addConnection(m_path, false);
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.open()) {
            *failure = reasonOf(db.lastError());
        } else {
            // Another copy of the program may be creating the same file at this moment: both end up
            // using the one file. A lock outlasting the wait is tried again a few times.
            for (int attempt = 1; attempt <= 3; ++attempt) {
                bool locked = false;
                *failure = createSchema(db, &locked);
                // Only a lock leads to another try; success or any other failure ends the loop.
                // After three locked tries, failure holds the last reason.
                if (!locked)
                    break;
            }
        }
    }
    // On failure the new connection is removed and m_connectionName and m_writable stay as they
    // were.
    if (!failure->isEmpty()) {
        dropConnection(name);
        return false;
    }
    m_connectionName = name;
    m_writable = true;
    return true;
}

QString UserFigures::createSchema(QSqlDatabase &db, bool *locked)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The query is finished first, so its statement is no longer active when ROLLBACK runs on a
    // second query.
    const auto failed = [&](const QSqlError &error) {
        *locked = isLocked(error);
        query.finish();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return reasonOf(error);
    };
    // IMMEDIATE takes the write lock at once, so that two creators wait for each other rather
    // than both reading and then failing to write.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        *locked = isLocked(query.lastError());
        return reasonOf(query.lastError());
    }
    // IF NOT EXISTS and INSERT OR IGNORE let two creators run the same statements; the format and
    // version rows written first are kept.
    const QStringList statements = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS about (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"),
        QStringLiteral("INSERT OR IGNORE INTO about (key, value) VALUES ('format', '%1'), ('version', '%2')")
            .arg(kFormat)
            .arg(kVersion),
        QStringLiteral("CREATE TABLE IF NOT EXISTS figures (ref_table TEXT NOT NULL, keys TEXT NOT NULL, "
                       "ref_column TEXT NOT NULL, typed TEXT NOT NULL, used TEXT NOT NULL, "
                       "entered TEXT NOT NULL, origin TEXT NOT NULL, printed_table TEXT NOT NULL, "
                       "printed_row TEXT NOT NULL, printed_column TEXT NOT NULL, "
                       "PRIMARY KEY (ref_table, keys, ref_column))"),
    };
    for (const QString &statement : statements) {
        if (!query.exec(statement))
            return failed(query.lastError());
    }
    // What another copy stored in the file it created meanwhile is kept and used here too.
    QHash<QString, UserFigure> figures;
    // This read runs inside the same transaction, so it sees the file exactly as the schema
    // statements left it.
    if (!query.exec(QStringLiteral("SELECT %1 FROM figures").arg(kColumns)))
        return failed(query.lastError());
    while (query.next()) {
        const UserFigure f = figureFromRow(query);
        figures.insert(cacheKey(f.table, f.keys, f.column), f);
    }
    if (query.lastError().isValid())
        return failed(query.lastError());
    // The SELECT is finished before COMMIT, so it does not hold the read open during the commit.
    query.finish();
    if (!query.exec(QStringLiteral("COMMIT")))
        return failed(query.lastError());
    // m_figures is replaced only after the commit succeeds; any failure leaves the cache as it
    // was.
    m_figures = figures;
    return QString();
}

// The thrown message prefers the stored problem, then says the file is read-only, and otherwise
// says it is not open.
void UserFigures::requireWritable() const
{
    if (!m_writable)
        throw DatabaseError(QStringLiteral("Значения не сохраняются: %1")
                                .arg(!m_problem.isEmpty() ? m_problem
                                     : m_readOnly ? QStringLiteral("файл ваших значений открыт только для чтения")
                                                  : QStringLiteral("файл ваших значений не открыт")));
}

// Called only after a write has committed and the cache has been updated, so the observer sees the
// new state and the new m_revision.
void UserFigures::changed()
{
    ++m_revision;
    if (m_observer)
        m_observer();
}

// work returns an empty text on success or a reason on failure. A failure, whether in work or in
// the commit, rolls back and throws, with %1 in failedTo replaced by the file's native path.
void UserFigures::runInTransaction(const QString &failedTo, const std::function<QString(QSqlDatabase &)> &work)
{
    requireWritable();
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    QString failure;
    if (!db.transaction()) {
        failure = reasonOf(db.lastError());
    } else {
        failure = work(db);
        if (failure.isEmpty() && !db.commit())
            failure = reasonOf(db.lastError());
        if (!failure.isEmpty())
            db.rollback();
    }
    if (!failure.isEmpty())
        throw DatabaseError(failedTo.arg(QDir::toNativeSeparators(m_path)) + QStringLiteral(": ") + failure);
}

// Matches only when the request's key text equals the stored keys text exactly, since both go
// through cacheKey.
std::optional<UserFigure> UserFigures::find(const FigureRequest &request) const
{
    const auto found = m_figures.constFind(cacheKey(request.table, request.keyText(), request.column));
    if (found == m_figures.constEnd())
        return std::nullopt;
    return *found;
}

void UserFigures::put(const UserFigure &figure) { put(QList<UserFigure>{figure}); }

// Every figure is validated before anything is written, so one defective figure means none is
// stored. An empty list ends after the check and writes nothing.
void UserFigures::put(const QList<UserFigure> &figures)
{
    for (const UserFigure &f : figures) {
        if (const QString d = defect(f); !d.isEmpty())
            throw DatabaseError(QStringLiteral("Значение не сохранено: %1.\n%2").arg(d, printedCell(f.request())));
    }
    if (figures.isEmpty())
        return;
    runInTransaction(QStringLiteral("Не удалось сохранить значения в файле «%1»"), [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        query.prepare(
            QStringLiteral("INSERT OR REPLACE INTO figures (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(kColumns));
        for (const UserFigure &f : figures) {
            // The values are bound in kColumns order, and the entered time is stored in UTC by
            // timeText.
            for (const QString &value : {f.table, f.keys, f.column, f.typed, f.used, timeText(f.entered), f.origin,
                                         f.printedTable, f.printedRow, f.printedColumn})
                query.addBindValue(nonNull(value));
            if (!query.exec())
                return reasonOf(query.lastError());
        }
        return QString();
    });
    // The cache is updated only after runInTransaction returns, since a failure throws first.
    // entered is turned into local time to match what figureFromRow gives on reading.
    for (UserFigure f : figures) {
        f.entered = f.entered.toLocalTime();
        m_figures.insert(cacheKey(f.table, f.keys, f.column), f);
    }
    changed();
}

// requireWritable runs before the lookup, so a store that cannot write throws even for a key it
// does not hold. A missing key on a writable store writes nothing and does not call changed().
void UserFigures::remove(const QString &table, const QString &keys, const QString &column)
{
    const QString key = cacheKey(table, keys, column);
    requireWritable();
    if (!m_figures.contains(key))
        return;
    runInTransaction(QStringLiteral("Не удалось удалить значение из файла «%1»"), [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("DELETE FROM figures WHERE ref_table = ? AND keys = ? AND ref_column = ?"));
        for (const QString &value : {table, keys, column})
            query.addBindValue(nonNull(value));
        return query.exec() ? QString() : reasonOf(query.lastError());
    });
    m_figures.remove(key);
    changed();
}

// On a writable store with no cached figures, nothing is written and observers are not told.
void UserFigures::removeAll()
{
    requireWritable();
    if (m_figures.isEmpty())
        return;
    runInTransaction(QStringLiteral("Не удалось удалить значения из файла «%1»"), [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        return query.exec(QStringLiteral("DELETE FROM figures")) ? QString() : reasonOf(query.lastError());
    });
    m_figures.clear();
    changed();
}

QList<UserFigure> UserFigures::all() const
{
    QList<UserFigure> list = m_figures.values();
    // Figures are sorted by printed table, then by entry time, then by cache key; cache keys are
    // unique in m_figures, so the order is fully fixed.
    std::sort(list.begin(), list.end(), [](const UserFigure &a, const UserFigure &b) {
        if (a.printedTable != b.printedTable)
            return a.printedTable < b.printedTable;
        if (a.entered != b.entered)
            return a.entered < b.entered;
        return cacheKey(a.table, a.keys, a.column) < cacheKey(b.table, b.keys, b.column);
    });
    return list;
}
