// How long the program takes to show its window, against a bare Qt window started the same way:
// whole processes, from their start to the window shown on the screen (offscreen unless
// QT_QPA_PLATFORM says otherwise), taken in turns so that a drift of the machine's speed touches
// both alike.
//
//   bench_startup [runs]     runs both in turns and prints the medians and the median ratio
//   bench_startup bare       one bare window: QApplication, a plain QWidget of the window's size
//   bench_startup program    one start of the program on the shipped data, as main() starts it
//   bench_startup program-mdb  the same with reference-schema.mdb as Data.mdb in the start folder
//                            (the check of the file in a separate process included)
#include "app/Startup.h"
#include "app/Translations.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Waits until the window is on the screen with its first frame painted: the platform's expose
// event paints it. (QTest::qWaitForWindowExposed would add a sleep of its own to both.)
int waitShown(QWidget &window)
{
    QElapsedTimer clock;
    clock.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed())) {
        if (clock.elapsed() > 10000)
            return 1;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::processEvents(); // a paint the expose only requested
    return 0;
}

int showBare(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1200, 832);
    window.show();
    return waitShown(window);
}

int showProgram(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tochlit"));
    QApplication::setApplicationName(QStringLiteral("Tochlit"));
    applySkin(app);
    installQtTranslation(app);
    Program program = startProgram(QDir::currentPath(), QCoreApplication::applicationDirPath());
    if (!program.window)
        return 1;
    program.window->show();
    return waitShown(*program.window);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds from the start of `mode` to its end, run in `folder`.
double timeRun(const QString &mode, const QString &folder)
{
    QProcess p;
    p.setProgram(QCoreApplication::applicationFilePath());
    p.setArguments({mode});
    p.setWorkingDirectory(folder);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    p.start();
    p.waitForFinished(-1);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        std::fprintf(stderr, "%s failed (exit %d)\n", qPrintable(mode), p.exitCode());
    return ms;
}

int compare(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, QString::fromLocal8Bit(argv[1]).toInt()) : 21;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir plain, withMdb;
    if (!QFile::copy(QStringLiteral(TOCHLIT_FIXTURES_DIR "/reference-schema.mdb"), withMdb.filePath("Data.mdb")))
        return 1;
    // One of each first, not counted: the files they read are then in the page cache.
    timeRun("bare", plain.path());
    timeRun("program", plain.path());
    timeRun("program-mdb", withMdb.path());
    std::vector<double> bare, program, mdb, ratio, mdbRatio;
    for (int r = 0; r < runs; ++r) {
        bare.push_back(timeRun("bare", plain.path()));
        program.push_back(timeRun("program", plain.path()));
        mdb.push_back(timeRun("program-mdb", withMdb.path()));
        ratio.push_back(program.back() / bare.back());
        mdbRatio.push_back(mdb.back() / bare.back());
    }
    std::printf("window shown, whole process (median of %d, %s)\n", runs, qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("  bare Qt window                %7.1f ms\n", median(bare));
    std::printf("  program, shipped data         %7.1f ms   %.2f x bare\n", median(program), median(ratio));
    std::printf("  program, Data.mdb             %7.1f ms   %.2f x bare\n", median(mdb), median(mdbRatio));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "bare")
        return showBare(argc, argv);
    if (mode == "program" || mode == "program-mdb")
        return showProgram(argc, argv);
    return compare(argc, argv);
}
