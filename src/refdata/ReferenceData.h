// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reference data the calculations read: the database in use (the shipped data, a Data.mdb
// of the start folder, or a file the user chose) and, where that database lacks a figure, the
// user's own figures. A figure the database lacks and the user has not given yet is asked for
// through the asker the window installs; what the user gives is remembered in the user's own
// figures, never written into the database.
#include "refdata/FigureCollection.h"
#include "refdata/RefStore.h"
#include "refdata/UserFigures.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class ReferenceData : public RefStore {
public:
    enum class Kind {
        Shipped,     // the database shipped beside the program
        StartFolder, // Data.mdb in the folder the program was started from
        Chosen,      // a file chosen in "Опции" (remembered) or named on the command line
    };
    struct Database {
        std::unique_ptr<RefStore> store;
        Kind kind = Kind::Shipped;
        QString path;
    };

    // `own` may be null: then nothing is remembered and a missing figure is only asked for.
    ReferenceData(Database database, UserFigures *own);
    ~ReferenceData() override;

    // Puts another database in use; the store must be closed.
    void setDatabase(Database database);
    Kind kind() const { return m_database.kind; }
    QString path() const { return m_database.path; }
    RefStore &database() { return *m_database.store; }
    // The database in use in words, with its file: "встроенные справочные данные программы (…)".
    QString describe() const;
    UserFigures *ownFigures() const { return m_own; }
    // Every figure of the user's known now: those of the file and those entered this run that
    // the file could not keep.
    QList<UserFigure> knownOwnFigures() const;

    // Asks the user for a figure the database lacks: the entered figure, or nothing when the user
    // declined. Given the database so that the asker can read the figure's neighbours.
    using Asker = std::function<std::optional<UserFigure>(const FigureRequest &request, RefStore &database)>;
    void setAsker(Asker asker) { m_asker = std::move(asker); }
    // Asks the user at once for every figure a calculation needs and the database lacks (`needed`,
    // in the order the calculation meets them); `recollect` runs the calculation again with the
    // figures typed so far and gives those it then needs. The figures entered, or nothing when the
    // user declined.
    using CollectedAsker = std::function<std::optional<QList<UserFigure>>(
        const QList<FigureRequest> &needed, const FigureRecollection &recollect, RefStore &database)>;
    void setCollectedAsker(CollectedAsker asker) { m_collectedAsker = std::move(asker); }
    // Told when an entered figure could not be written to the user's own figures (it then serves
    // until the program ends); told once per run for each cause, not for every figure entered.
    void setSaveFailureHandler(std::function<void(const QString &message)> handler)
    {
        m_saveFailed = std::move(handler);
    }

    void setTable(const QString &name) override { m_database.store->setTable(name); }
    void open() override { m_database.store->open(); }
    int recordCount() const override { return m_database.store->recordCount(); }
    void goToRecord(int position) override { m_database.store->goToRecord(position); }
    QVariant fieldValue(const QString &column) const override { return m_database.store->fieldValue(column); }
    void close() override { m_database.store->close(); }
    QString tableName() const override { return m_database.store->tableName(); }
    bool isOpen() const override { return m_database.store->isOpen(); }
    QString location() const override
    {
        return m_database.path.isEmpty() ? m_database.store->location() : m_database.path;
    }
    QStringList columnNames() const override { return m_database.store->columnNames(); }
    const TableSnapshot *openSnapshot() const override { return m_database.store->openSnapshot(); }
    FoundFigures *foundFigures() override { return m_database.store->foundFigures(); }

    // The user's own figure when there is one; otherwise asks, remembers and gives what the user
    // entered. A declined question throws CalculationCancelled.
    std::optional<Figure> supplyMissing(const FigureRequest &request) override;
    void setCollection(FigureCollection *collection) override { m_collection = collection; }
    bool supplyCollected(FigureCollection &collection, const QList<FigureRequest> &needed) override;

private:
    // Keeps an entered figure in the user's own figures, or for this run when the file cannot.
    void remember(const UserFigure &entered);

    Database m_database;
    UserFigures *m_own;
    Asker m_asker;
    CollectedAsker m_collectedAsker;
    FigureCollection *m_collection = nullptr;
    std::function<void(const QString &)> m_saveFailed;
    QList<UserFigure> m_unsaved;      // entered this run but not written
    QSet<QString> m_saveFailuresTold; // the messages already given to m_saveFailed
};

// The user's figure as a figure of the calculation, with its source.
Figure figureOf(const UserFigure &figure, const FigureRequest &request);

// The database of a run, in this order: the file named for the run (`named`, --database);
// Data.mdb in the current folder; the file chosen in "Опции" at an earlier run (`remembered`);
// the shipped database beside the program. A named file, a Data.mdb or a shipped database that
// cannot be read throws DatabaseError: a run never silently uses other figures. A remembered file
// that cannot be read any more is told to `rememberedUnreadable` with the reason, and the search
// goes on.
ReferenceData::Database chooseDatabase(const QString &currentFolder, const QString &programFolder, const QString &named,
                                       const QString &remembered = QString(),
                                       const std::function<void(const QString &reason)> &rememberedUnreadable = {});
