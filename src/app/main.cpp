#include "app/Startup.h"
#include "app/TForm1.h"
#include "refdata/RefStore.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tochlit"));
    applySkin(app);

    Program program = startProgram(QDir::currentPath(), QCoreApplication::applicationDirPath());
    if (!program.window)
        return 1;

    TForm1 &window = *program.window;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
