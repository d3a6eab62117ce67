// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/ReferenceData.h"

#include "core/Errors.h"
#include "refdata/OpenDatabase.h"
#include "refdata/UserFigures.h"

#include <QDir>
#include <QFileInfo>

// `own` is only pointed to, never deleted here: the caller keeps the UserFigures alive while this
// object lives, and null means no figures file at all.
ReferenceData::ReferenceData(Database database, UserFigures *own) : m_database(std::move(database)), m_own(own) {}

ReferenceData::~ReferenceData() = default;

void ReferenceData::setDatabase(Database database)
{
    // The old store is closed before it is dropped; a default Database holds no store, hence the
    // null check.
    if (m_database.store)
        m_database.store->close();
    m_database = std::move(database);
}

QString ReferenceData::describe() const
{
    const QString file = QDir::toNativeSeparators(m_database.path);
    switch (m_database.kind) {
    case Kind::Shipped: return QStringLiteral("встроенные справочные данные программы (%1)").arg(file);
    case Kind::StartFolder: return QStringLiteral("файл Data.mdb из папки запуска (%1)").arg(file);
    case Kind::Chosen: return QStringLiteral("выбранный файл %1").arg(file);
    }
    // Reached only for a kind outside the enum; then the bare path is all there is to say.
    return file;
}

Figure figureOf(const UserFigure &figure, const FigureRequest &request)
{
    // The figure's value is `used`; the request and the user's entered, typed and origin texts go
    // into the source, so a result can say the figure came from the user.
    FigureSource source;
    source.kind = FigureSource::Kind::UserFigure;
    source.request = request;
    source.entered = figure.entered;
    source.typed = figure.typed;
    source.origin = figure.origin;
    return Figure{figure.used, source};
}

QList<UserFigure> ReferenceData::knownOwnFigures() const
{
    // The file's figures come first, then those of this run that could not be written; with no
    // file, only the latter.
    return (m_own ? m_own->all() : QList<UserFigure>()) + m_unsaved;
}

// Looks in turn at this run's unsaved figures, the file, the collection being gathered and finally
// the user; the first that answers wins.
std::optional<Figure> ReferenceData::supplyMissing(const FigureRequest &request)
{
    // A saved figure matches on all three: table, the request's key text and column.
    for (const UserFigure &unsaved : m_unsaved)
        if (unsaved.table == request.table && unsaved.keys == request.keyText() && unsaved.column == request.column)
            return figureOf(unsaved, request);
    if (m_own) {
        if (const auto known = m_own->find(request))
            return figureOf(*known, request);
    }
    // A figure met while collecting is one of those asked for together, typed or not yet.
    if (m_collection)
        return figureOf(m_collection->needed(request), request);
    // With no asker installed the figure is simply reported missing; nothing is cancelled.
    if (!m_asker)
        return std::nullopt;
    const std::optional<UserFigure> entered = m_asker(request, *m_database.store);
    // A declined question ends the whole calculation rather than leaving one figure missing.
    if (!entered)
        throw CalculationCancelled();
    // Remembered before it is returned, so the same request later is answered without asking
    // again.
    remember(*entered);
    return figureOf(*entered, request);
}

bool ReferenceData::supplyCollected(FigureCollection &collection, const QList<FigureRequest> &needed)
{
    // Nothing needed, or no way to ask, counts as given, so the calculation goes on.
    if (!m_collectedAsker || needed.isEmpty())
        return true;
    // The asker reruns the calculation through this without seeing the collection itself.
    const auto recollect = [&collection](const QList<UserFigure> &typed) { return collection.collect(typed); };
    const std::optional<QList<UserFigure>> entered = m_collectedAsker(needed, recollect, *m_database.store);
    // Declined: nothing entered is remembered.
    if (!entered)
        return false;
    for (const UserFigure &figure : *entered)
        remember(figure);
    return true;
}

void ReferenceData::remember(const UserFigure &entered)
{
    // A figure the file cannot keep (a full disk, a read-only folder) still serves this run; the
    // user is told that it will be asked for again after the next start.
    if (m_own) {
        try {
            m_own->put(entered);
        } catch (const TochlitError &e) {
            m_unsaved.append(entered);
            // The same cause (a locked or read-only file) fails every later figure alike: the
            // user hears of it once.
            if (m_saveFailed && !m_saveFailuresTold.contains(e.message())) {
                // The message is the cause: two figures failing with the same message make one
                // call, a different message makes another.
                m_saveFailuresTold.insert(e.message());
                m_saveFailed(e.message());
            }
        }
    } else {
        // Without a figures file every entered figure lasts only for this run.
        m_unsaved.append(entered);
    }
}

ReferenceData::Database chooseDatabase(const QString &currentFolder, const QString &programFolder, const QString &named,
                                       const QString &remembered,
                                       const std::function<void(const QString &)> &rememberedUnreadable)
{
    if (!named.isEmpty()) {
        // Resolved against the current folder now, so the path kept with the database does not
        // depend on later changes of folder.
        const QString path = QFileInfo(named).absoluteFilePath();
        return {openDatabaseFile(path), ReferenceData::Kind::Chosen, path};
    }
    // A Data.mdb in the start folder outranks the remembered file, which is then not even tried.
    if (!remembered.isEmpty() && !hasStartFolderDatabase(currentFolder)) {
        try {
            return {openDatabaseFile(remembered), ReferenceData::Kind::Chosen, remembered};
        } catch (const TochlitError &e) {
            // The remembered file is given up and the choice falls through to the start folder or
            // the shipped data.
            if (rememberedUnreadable)
                rememberedUnreadable(e.message());
        }
    }
    std::unique_ptr<RefStore> store = openReferenceDatabase(currentFolder, programFolder);
    const QString location = store->location();
    // Told apart by file name alone: ".../tochlit-reference.sqlite" counts as Shipped,
    // ".../Data.mdb" as StartFolder.
    const bool shipped = QFileInfo(location).fileName() == QLatin1String(kShippedDatabaseName);
    return {std::move(store), shipped ? ReferenceData::Kind::Shipped : ReferenceData::Kind::StartFolder,
            QFileInfo(location).absoluteFilePath()};
}
