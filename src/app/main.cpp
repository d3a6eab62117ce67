#include "app/Startup.h"
#include "app/TForm1.h"
#include "app/Translations.h"
#include "refdata/ReferenceData.h"
#include "refdata/UserFigures.h"
#include "widgets/MessageBox.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QScreen>
#include <QSettings>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tochlit"));
    QApplication::setApplicationName(QStringLiteral("Tochlit"));
    applySkin(app);
    installQtTranslation(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Точность отливок по ГОСТ 26645-85"));
    parser.addHelpOption();
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("Справочная база данных на этот запуск (файл Access или SQLite)."),
                                      QStringLiteral("PATH"));
    parser.addOption(database);
    const QCommandLineOption selfTest(QStringLiteral("self-test"),
                                      QStringLiteral("Открыть справочную базу данных и окно программы, не показывая "
                                                     "его, и завершить работу (код 0 — всё открылось)."));
    parser.addOption(selfTest);
    parser.process(app);

    // A check of an installation: the database opens and the window is built; a failure is printed
    // instead of shown, and nothing of the user's (remembered choice, own figures) is read.
    if (parser.isSet(selfTest)) {
        StartOptions check;
        check.databaseArgument = parser.value(database);
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        Program started = startProgram(QDir::currentPath(), QCoreApplication::applicationDirPath(), check);
        if (!started.window) {
            QTextStream(stderr) << MessageBox::last().text << Qt::endl;
            return 1;
        }
        // Pages 2-4 wait for a first frame that never comes here: they are built all the same.
        started.window->buildLaterPages();
        QTextStream(stdout) << started.store->describe() << Qt::endl;
        return 0;
    }

    StartOptions options;
    options.databaseArgument = parser.value(database);
    options.rememberedDatabase = QSettings().value(QString::fromLatin1(kChosenDatabaseKey)).toString();
    options.ownFiguresPath = UserFigures::defaultPath();

    Program program = startProgram(QDir::currentPath(), QCoreApplication::applicationDirPath(), options);
    if (!program.window)
        return 1;

    TForm1 &window = *program.window;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
