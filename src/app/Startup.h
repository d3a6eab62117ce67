#pragma once
// Start-up: opens the reference database and creates the window. When the database cannot be
// opened the reader's message is shown in the standard error box and no window is created.
#include <QString>
#include <memory>

class RefStore;
class TForm1;

struct Program {
    std::unique_ptr<RefStore> store;
    std::unique_ptr<TForm1> window;
};

// Empty `window` (and `store`) when the database could not be opened.
Program startProgram(const QString &currentFolder, const QString &programFolder);
