// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"

#include "app/TForm1.h"
#include "core/Errors.h"
#include "refdata/AccessStore.h"
#include "refdata/OpenDatabase.h"
#include "refdata/ReferenceData.h"
#include "refdata/UserFigures.h"
#include "widgets/MessageBox.h"

#include <QDir>
#include <QFileInfo>

#include <future>

namespace {

// What opening the database came to: the database, or why none; and a word for the user about a
// remembered file that could not be used.
struct Opened {
    ReferenceData::Database database;
    QString failure;
    QString notice;
};

// Opens the database without showing anything (chooseDatabase, as the command line opens it):
// it runs beside the window's construction.
Opened openDatabase(const QString &currentFolder, const QString &programFolder, const StartOptions &options)
{
    Opened out;
    try {
        out.database = chooseDatabase(currentFolder, programFolder, options.databaseArgument,
                                      options.rememberedDatabase, [&out](const QString &reason) {
                                          out.notice = reason
                                                       + QStringLiteral("\n\nИспользуются встроенные "
                                                                        "справочные данные программы.");
                                      });
    } catch (const TochlitError &e) {
        out.failure = e.message();
    }
    return out;
}

// The window is built before the database is open; nothing reads through this meanwhile.
class NoDatabaseYet : public RefStore {
public:
    void setTable(const QString &) override { fail(); }
    void open() override { fail(); }
    int recordCount() const override { fail(); }
    void goToRecord(int) override { fail(); }
    QVariant fieldValue(const QString &) const override { fail(); }
    void close() override {}
    QString tableName() const override { return QString(); }
    bool isOpen() const override { return false; }

private:
    [[noreturn]] static void fail() { throw DatabaseError(QStringLiteral("Справочная база данных ещё не открыта")); }
};

} // namespace

Program startProgram(const QString &currentFolder, const QString &programFolder, const StartOptions &options)
{
    // Opening the database (for an Access file, its check in a separate process) takes as long
    // as building the window, and the two need nothing of each other: they run side by side.
    // Only the window's thread shows anything.
    prepareAccessReading();
    std::future<Opened> opening =
        std::async(std::launch::async, [=] { return openDatabase(currentFolder, programFolder, options); });

    Program p;
    std::unique_ptr<UserFigures> ownFigures;
    if (!options.ownFiguresPath.isEmpty())
        ownFigures = std::make_unique<UserFigures>(options.ownFiguresPath);
    auto store = std::make_unique<ReferenceData>(
        ReferenceData::Database{std::make_unique<NoDatabaseYet>(), ReferenceData::Kind::Shipped, QString()},
        ownFigures.get());
    auto window = std::make_unique<TForm1>(*store);

    Opened opened = opening.get();
    if (!opened.failure.isEmpty()) {
        window.reset();
        MessageBox::error(nullptr, opened.failure);
        return p;
    }
    store->setDatabase(std::move(opened.database));
    if (!opened.notice.isEmpty())
        MessageBox::warning(nullptr, QStringLiteral("Справочная база данных"), opened.notice);
    // A damaged file was set aside, not emptied; the user is told where it went.
    if (ownFigures && !ownFigures->problem().isEmpty())
        MessageBox::warning(nullptr, QStringLiteral("Собственные значения"), ownFigures->problem());
    p.ownFigures = std::move(ownFigures);
    p.store = std::move(store);
    p.window = std::move(window);
    return p;
}

QIcon programIcon(const QString &programFolder)
{
    const QDir program(programFolder);
    const QString beside = program.filePath(QStringLiteral("tochlit.png"));
    const QString installed =
        QDir::cleanPath(program.filePath(QStringLiteral("../share/icons/hicolor/256x256/apps/tochlit.png")));
    return QIcon(!QFileInfo::exists(beside) && QFileInfo::exists(installed) ? installed : beside);
}
