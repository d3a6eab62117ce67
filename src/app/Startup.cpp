#include "app/Startup.h"

#include "app/TForm1.h"
#include "core/Errors.h"
#include "refdata/OpenDatabase.h"
#include "refdata/RefStore.h"
#include "widgets/MessageBox.h"

Program startProgram(const QString &currentFolder, const QString &programFolder)
{
    Program p;
    try {
        p.store = openReferenceDatabase(currentFolder, programFolder);
    } catch (const TochlitError &e) {
        MessageBox::error(nullptr, e.message());
        return p;
    }
    p.window = std::make_unique<TForm1>(*p.store);
    return p;
}
