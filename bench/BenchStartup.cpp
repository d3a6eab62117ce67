// SPDX-License-Identifier: GPL-3.0-or-later
// How long the program takes to show its window, against a bare Qt window started the same way:
// whole processes, started from here and taken in turns so that a drift of the machine's speed
// touches both alike (offscreen unless QT_QPA_PLATFORM says otherwise). Three moments of each,
// from the moment this process starts the other:
//   first frame    the window's first frame painted and handed to the screen, as the started
//                  process reads the same monotonic clock;
//   all pages      the program's pages 2-4 built as well (they follow the first frame; for the
//                  bare window this is its first frame);
//   whole process  its end, the window's and the application's teardown included.
//
//   bench_startup [runs]     runs both in turns and prints the medians and the median ratios
//   bench_startup bare       one bare window: QApplication, a plain QWidget of the window's size
//   bench_startup program    one start of the program on the shipped data, as main() starts it
//   bench_startup program-mdb  the same with reference-schema.mdb as Data.mdb in the start folder
//                            (the check of the file in a separate process included)
#include "app/Startup.h"
#include "app/TForm1.h"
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
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

qint64 clockNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Notes the window's first paint. The whole frame (the window, then its children, then the hand-
// over to the screen) is done when the turn of the event loop that painted it returns.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Waits until the window's first frame is on the screen and prints the clock then; then until
// `ready` holds and prints the clock again. (QTest::qWaitForWindowExposed would add a sleep of
// its own to both.)
int waitShown(QWidget &window, const std::function<bool()> &ready)
{
    PaintWatch watch;
    window.installEventFilter(&watch);
    window.show();
    QElapsedTimer clock;
    clock.start();
    while (!watch.painted) {
        if (clock.elapsed() > 10000)
            return 1;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    const qint64 shown = clockNow();
    while (!ready()) {
        if (clock.elapsed() > 10000)
            return 1;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    std::printf("%lld %lld\n", static_cast<long long>(shown), static_cast<long long>(clockNow()));
    std::fflush(stdout);
    return 0;
}

int showBare(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1200, 832);
    return waitShown(window, [] { return true; });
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
    TForm1 *window = program.window.get();
    return waitShown(*window, [window] { return window->laterPagesBuilt(); });
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Times {
    double shown = 0; // milliseconds from the start to the first frame
    double ready = 0; // ... to the whole window built
    double ended = 0; // ... to the process's end
};

// One run of `mode` in `folder`.
Times timeRun(const QString &mode, const QString &folder)
{
    QProcess p;
    p.setProgram(QCoreApplication::applicationFilePath());
    p.setArguments({mode});
    p.setWorkingDirectory(folder);
    p.setStandardErrorFile(QProcess::nullDevice());
    const qint64 start = clockNow();
    p.start();
    p.waitForFinished(-1);
    Times t;
    t.ended = (clockNow() - start) / 1e6;
    const QList<QByteArray> stamps = p.readAllStandardOutput().simplified().split(' ');
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || stamps.size() != 2) {
        std::fprintf(stderr, "%s failed (exit %d)\n", qPrintable(mode), p.exitCode());
        return t;
    }
    t.shown = (stamps[0].toLongLong() - start) / 1e6;
    t.ready = (stamps[1].toLongLong() - start) / 1e6;
    return t;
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
    struct Column {
        std::vector<double> shown, ready, ended;
        void add(const Times &t)
        {
            shown.push_back(t.shown);
            ready.push_back(t.ready);
            ended.push_back(t.ended);
        }
    } bare, program, mdb, programRatio, mdbRatio;
    for (int r = 0; r < runs; ++r) {
        const Times b = timeRun("bare", plain.path());
        const Times p = timeRun("program", plain.path());
        const Times m = timeRun("program-mdb", withMdb.path());
        bare.add(b);
        program.add(p);
        mdb.add(m);
        programRatio.add({p.shown / b.shown, p.ready / b.ready, p.ended / b.ended});
        mdbRatio.add({m.shown / b.shown, m.ready / b.ready, m.ended / b.ended});
    }
    std::printf("window started, medians of %d runs taken in turns (%s), ms and ratio to the bare window\n", runs,
                qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("                              first frame         all pages           whole process\n");
    const auto line = [](const char *name, const Column &c, const Column *ratio) {
        std::printf("  %-26s", name);
        const std::vector<double> *figures[] = {&c.shown, &c.ready, &c.ended};
        for (int k = 0; k < 3; ++k) {
            if (ratio) {
                const std::vector<double> *ratios[] = {&ratio->shown, &ratio->ready, &ratio->ended};
                std::printf("  %6.1f  %.2f x   ", median(*figures[k]), median(*ratios[k]));
            } else {
                std::printf("  %6.1f            ", median(*figures[k]));
            }
        }
        std::printf("\n");
    };
    line("bare Qt window", bare, nullptr);
    line("program, shipped data", program, &programRatio);
    line("program, Data.mdb", mdb, &mdbRatio);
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
