#include "app/Startup.h"

#include "app/TForm1.h"
#include "core/Errors.h"
#include "refdata/ReferenceData.h"
#include "refdata/UserFigures.h"
#include "widgets/MessageBox.h"

Program startProgram(const QString &currentFolder, const QString &programFolder, const StartOptions &options)
{
    Program p;
    ReferenceData::Database database;
    try {
        database = chooseDatabase(currentFolder, programFolder, options.databaseArgument, options.rememberedDatabase,
                                  [](const QString &reason) {
                                      MessageBox::warning(nullptr, QStringLiteral("Справочная база данных"),
                                                          reason + QStringLiteral("\n\nИспользуются встроенные "
                                                                                  "справочные данные программы."));
                                  });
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
