// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figures the user supplied for what the reference database lacks, kept in an SQLite file of
// the user's own so that each is asked for once. The file holds nothing else: a file at that place
// that is not such a file (damaged, cut short, another program's database) is never modified; it
// is moved aside under a new name and a fresh file takes its place, holding every figure that
// could still be read from the damaged one.
//
// Every figure is also kept in memory, so that find() costs no file access; the file is read once,
// at construction, and every change goes to the file first and to memory only once it is stored.
#include "refdata/FigureRequest.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QSqlDatabase;

struct UserFigure {
    QString table;         // reference table the figure belongs to, e.g. "fiveDRO"
    QString keys;          // the record's keys, FigureRequest::keyText(): "max=250; id=3"
    QString column;        // result column, e.g. "55"
    QString typed;         // the figure as the user typed it, e.g. "3т-6"
    QString used;          // the figure as the program uses it, e.g. "55"
    QDateTime entered;     // when it was typed
    QString origin;        // "введено вручную", "импортировано из team.csv"
    QString printedTable;  // the printed standard's own wording of the table,
    QString printedRow;    //   the row
    QString printedColumn; //   and the column, for lists and shared files

    // The request this figure answers, its keys read back from `keys`.
    FigureRequest request() const;

    friend bool operator==(const UserFigure &, const UserFigure &) = default;
};

class UserFigures {
public:
    // The file in the user's application data folder.
    static QString defaultPath();

    enum class Access {
        ReadWrite, // the window: figures are added, changed and removed
        ReadOnly,  // the command line: the figures are only read, the file is never touched
    };

    // Opens the file at `path`, or creates it (and its folder) when there is none. Never throws:
    // when the file is not a figures file it is moved aside and a fresh one is created, holding the
    // figures that could still be read from it (problem() says how many); when even
    // that fails the object holds no figures, refuses every change, and problem() says why.
    // Read-only, a missing file holds no figures and nothing is created, and a file that is not a
    // figures file is left where it is: the object holds no figures and problem() says why.
    explicit UserFigures(const QString &path, Access access = Access::ReadWrite);
    ~UserFigures();

    UserFigures(const UserFigures &) = delete;
    UserFigures &operator=(const UserFigures &) = delete;

    QString path() const { return m_path; }

    // What went wrong at opening, for the user, or an empty text.
    QString problem() const { return m_problem; }

    // Whether changes can be stored (the file is open for writing).
    bool isWritable() const { return m_writable; }

    // The figure stored for the request's table, keys and column.
    std::optional<UserFigure> find(const FigureRequest &request) const;

    // Stores the figure, replacing one with the same table, keys and column. Several figures are
    // stored together or not at all. Throws DatabaseError (the file keeps its earlier content) when
    // a figure is incomplete (see defect()) or the file cannot be written.
    void put(const UserFigure &figure);
    void put(const QList<UserFigure> &figures);

    // Removes one figure (none when it is not stored) or all of them. Throws DatabaseError when
    // the file cannot be written.
    void remove(const QString &table, const QString &keys, const QString &column);
    void removeAll();

    // Every figure, by the printed table's name, then by the time it was entered.
    QList<UserFigure> all() const;
    int count() const { return int(m_figures.size()); }

    // Grows by one with every change stored; `observer` is called after it.
    quint64 revision() const { return m_revision; }
    void setChangeObserver(std::function<void()> observer) { m_observer = std::move(observer); }

    // What makes a figure unfit to store, in Russian ("не указана справочная таблица"), or an
    // empty text: a table, a column, the figure as typed and as used, and a valid time are needed.
    static QString defect(const UserFigure &figure);

private:
    static QString cacheKey(const QString &table, const QString &keys, const QString &column);
    void open();
    void openReadOnly();
    // Empty text when the file is ours and was read; `locked` is set when another program's lock
    // kept it from being read, which says nothing of its health.
    QString readExisting(bool *locked);
    // The figures of a damaged file that can still be read, without an incomplete one; the file is
    // only read.
    static QList<UserFigure> readableFigures(const QString &path);
    // Stores the figures read from a damaged file in the fresh one; says what was kept.
    QString keepReadable(const QList<UserFigure> &readable);
    QString setAside(const QString &reason);
    bool create(QString *failure);
    QString createSchema(QSqlDatabase &db, bool *locked);
    void requireWritable() const;
    // Runs `work` (which returns the failure, or an empty text) in one transaction; on a failure
    // the transaction is rolled back and DatabaseError thrown, `failedTo` ("Не удалось ... «%1»")
    // naming the action and the file.
    void runInTransaction(const QString &failedTo, const std::function<QString(QSqlDatabase &)> &work);
    void changed();

    QString m_path;
    QString m_connectionName;
    QString m_problem;
    bool m_readOnly = false;
    bool m_writable = false;
    QHash<QString, UserFigure> m_figures; // by cacheKey()
    quint64 m_revision = 0;
    std::function<void()> m_observer;
};
