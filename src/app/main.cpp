// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CalculationFileActions.h"
#include "app/Startup.h"
#include "app/TForm1.h"
#include "app/Translations.h"
#include "app/WizardState.h"
#include "core/Plural.h"
#include "core/Version.h"
#include "document/CalculationFile.h"
#include "refdata/ReferenceData.h"
#include "refdata/UserFigures.h"
#include "widgets/MessageBox.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QTextStream>

#include <vector>

namespace {

// The program's command line. Its help, in Russian, is also the source of the manual page.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption database{QStringLiteral("database"),
                                QStringLiteral("Справочная база данных на этот запуск (файл Access или SQLite)."),
                                QStringLiteral("ПУТЬ")};
    QCommandLineOption selfTest{QStringLiteral("self-test"),
                                QStringLiteral("Открыть справочную базу данных и окно программы, не показывая его, "
                                               "и завершить работу (код 0 — всё открылось). С именем файла расчёта "
                                               "открывает и его и выводит расчёт, каким его показывает окно.")};

    CommandLine()
    {
        parser.setApplicationDescription(
            QStringLiteral("Точность отливок по ГОСТ 26645-85: класс размерной точности, степени точности "
                           "поверхности и коробления, класс точности массы, допуски размеров, формы и массы, ряд "
                           "припусков и припуски на механическую обработку. Подробно — в справке программы (F1)."));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOption(database);
        parser.addOption(selfTest);
        parser.addPositionalArgument(
            QStringLiteral("файл"),
            QStringLiteral("Расчёт (.%1), который открыть при запуске, как его открывает «Открыть».")
                .arg(document::kFileSuffix),
            QStringLiteral("[файл]"));
    }
};

// Whether the command line asks only for the help or the version: those are answered on the
// terminal before anything of the window system is touched, so that they work without a display.
bool asksHelpOrVersion(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--")
            return false;
        if (a == "-h" || a == "--help" || a == "-?" || a == "--help-all" || a == "-v" || a == "--version")
            return true;
    }
    return false;
}

// The file named on the command line, opened with the checks and messages of "Открыть"; true when
// none was named or it opened.
bool openStartFile(TForm1 &window, const QStringList &positional)
{
    if (positional.isEmpty())
        return true;
    return window.fileActions()->openFile(QFileInfo(positional.constFirst()).absoluteFilePath());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tochlit"));
    QCoreApplication::setApplicationName(QStringLiteral("Tochlit"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));

    if (asksHelpOrVersion(argc, argv)) {
        // The help names the program as the user calls it, without its folder.
        QByteArray name = QFileInfo(QFile::decodeName(argv[0])).fileName().toLocal8Bit();
        std::vector<char *> arguments(argv, argv + argc);
        arguments[0] = name.data();
        int count = argc;
        QCoreApplication app(count, arguments.data());
        installQtTranslation(app); // before the options are made: Qt's own options in Russian too
        CommandLine commandLine;
        commandLine.parser.process(app); // prints the help or the version and ends the process
        return 0;
    }

    QApplication app(argc, argv);
    // The window belongs to the desktop entry tochlit.desktop, and has its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tochlit"));
    QApplication::setWindowIcon(programIcon(QCoreApplication::applicationDirPath()));
    applySkin(app);
    installQtTranslation(app);
    CommandLine commandLine;
    QCommandLineParser &parser = commandLine.parser;
    parser.process(app);
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        QTextStream(stderr) << QStringLiteral("Можно открыть только один файл расчёта, а задано %1.")
                                   .arg(text::countOf(positional.size(), QStringLiteral("файл"),
                                                      QStringLiteral("файла"), QStringLiteral("файлов")))
                            << Qt::endl;
        return 1;
    }

    // A check of an installation: the database opens and the window is built (and the file named,
    // if any, opens on it); a failure is printed instead of shown, and nothing of the user's
    // (remembered choice, own figures) is read.
    if (parser.isSet(commandLine.selfTest)) {
        StartOptions check;
        check.databaseArgument = parser.value(commandLine.database);
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        Program started = startProgram(QDir::currentPath(), QCoreApplication::applicationDirPath(), check);
        if (!started.window) {
            QTextStream(stderr) << MessageBox::last().text << Qt::endl;
            return 1;
        }
        // Pages 2-4 wait for a first frame that never comes here: they are built all the same.
        started.window->buildLaterPages();
        QTextStream(stdout) << started.store->describe() << Qt::endl;
        if (!positional.isEmpty()) {
            // Every box is answered at once (no question is asked at start) and printed.
            MessageBox::resetRecord();
            MessageBox::setAnswers(QList<MessageBox::Answer>(8, MessageBox::Answer::Ok));
            const bool opened = openStartFile(*started.window, positional);
            for (const MessageBox::Record &box : MessageBox::recorded())
                QTextStream(stderr) << box.text << Qt::endl;
            if (!opened)
                return 1;
            QTextStream(stdout) << document::toJson(captureCalculation(*started.window));
        }
        return 0;
    }

    StartOptions options;
    options.databaseArgument = parser.value(commandLine.database);
    options.rememberedDatabase = QSettings().value(QString::fromLatin1(kChosenDatabaseKey)).toString();
    options.ownFiguresPath = UserFigures::defaultPath();

    Program program = startProgram(QDir::currentPath(), QCoreApplication::applicationDirPath(), options);
    if (!program.window)
        return 1;

    TForm1 &window = *program.window;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    // A file that cannot be opened is said over the window, which stays at step 1.
    openStartFile(window, positional);
    return app.exec();
}
