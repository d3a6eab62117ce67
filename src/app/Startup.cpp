#include "app/Startup.h"

#include "app/TForm1.h"
#include "core/Errors.h"
#include "refdata/OpenDatabase.h"
#include "refdata/ReferenceData.h"
#include "refdata/UserFigures.h"
#include "widgets/MessageBox.h"

#include <QDir>
#include <QFileInfo>

namespace {

ReferenceData::Database chooseDatabase(const QString &currentFolder, const QString &programFolder,
                                       const StartOptions &options)
{
    if (!options.databaseArgument.isEmpty()) {
        const QString path = QFileInfo(options.databaseArgument).absoluteFilePath();
        return {openDatabaseFile(path), ReferenceData::Kind::Chosen, path};
    }
    if (!options.rememberedDatabase.isEmpty() && !hasStartFolderDatabase(currentFolder)) {
        try {
            return {openDatabaseFile(options.rememberedDatabase), ReferenceData::Kind::Chosen, options.rememberedDatabase};
        } catch (const TochlitError &e) {
            MessageBox::warning(nullptr, QStringLiteral("Справочная база данных"),
                                e.message() + QStringLiteral("\n\nИспользуются встроенные справочные данные программы."));
        }
    }
    std::unique_ptr<RefStore> store = openReferenceDatabase(currentFolder, programFolder);
    const QString location = store->location();
    const bool shipped = QFileInfo(location).fileName() == QLatin1String(kShippedDatabaseName);
    return {std::move(store), shipped ? ReferenceData::Kind::Shipped : ReferenceData::Kind::StartFolder,
            QFileInfo(location).absoluteFilePath()};
}

} // namespace

Program startProgram(const QString &currentFolder, const QString &programFolder, const StartOptions &options)
{
    Program p;
    ReferenceData::Database database;
    try {
        database = chooseDatabase(currentFolder, programFolder, options);
    } catch (const TochlitError &e) {
        MessageBox::error(nullptr, e.message());
        return p;
    }
    if (!options.ownFiguresPath.isEmpty()) {
        p.ownFigures = std::make_unique<UserFigures>(options.ownFiguresPath);
        // A damaged file was set aside, not emptied; the user is told where it went.
        if (!p.ownFigures->problem().isEmpty())
            MessageBox::warning(nullptr, QStringLiteral("Собственные значения"), p.ownFigures->problem());
    }
    p.store = std::make_unique<ReferenceData>(std::move(database), p.ownFigures.get());
    p.window = std::make_unique<TForm1>(*p.store);
    return p;
}
