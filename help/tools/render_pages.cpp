// Renders the pictures of the four step pages that the help shows, from the program's own window
// on the offscreen platform, so that they never differ from what the program draws.
//
//   tochlit-help-pages DATABASE FOLDER                  step1.png … step4.png into FOLDER
//   tochlit-help-pages DATABASE FOLDER --help ID[,ID…]  the help window at those sections, as
//                                                       help-ID.png and, as tall as the whole
//                                                       text, help-ID-whole.png, for looking
//                                                       them over
//
// Steps 1 to 3 show what a person types and chooses on each page, before any calculation. Step 4
// shows the results of a real calculation of those inputs on the reference data given (the
// shipped data at build time), run by the program's own steps: every figure the data hold is
// shown, and each one they lack reads "-". No figure is ever supplied for a missing one, and no
// question for one is opened, so the render never waits for a person.
#include "app/HelpWindow.h"
#include "app/PageControl.h"
#include "app/TForm1.h"
#include "core/Errors.h"
#include "engine/CastingSteps.h"
#include "engine/MissingFigures.h"
#include "engine/SizeFields.h"
#include "pages/Step3Page.h"
#include "pages/StepPage.h"
#include "refdata/FigureCollection.h"
#include "refdata/OpenDatabase.h"
#include "refdata/ReferenceData.h"
#include "widgets/Skin.h"
#include "worksheet/Fields.h"
#include "worksheet/Worksheet.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextStream>
#include <cstdio>
#include <functional>

namespace {

// The example's inputs that both the pages show typed and the calculation of step 4 reads.
const QString kOverallSize = QStringLiteral("100");
const QString kMass = QStringLiteral("2,5");
const QStringList kNominalSizes = {QStringLiteral("40"), QStringLiteral("80")};

// Half the window's width: small enough to stand in the text, large enough to read the captions.
constexpr int kPictureWidth = 600;

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

template <class T>
T *named(const QWidget &window, const char *name)
{
    T *w = window.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        throw std::runtime_error(std::string("no control named ") + name);
    return w;
}

void click(const QWidget &window, const char *name) { QTest::mouseClick(named<QWidget>(window, name), Qt::LeftButton); }

void type(const QWidget &window, const char *name, const QString &keys)
{
    QWidget *entry = named<QWidget>(window, name);
    QTest::mouseClick(entry, Qt::LeftButton);
    QTest::keyClicks(entry, keys);
}

bool save(QWidget &window, const QDir &folder, const QString &name)
{
    // The pointer rests outside every control, so that no button is drawn under it.
    QTest::mouseMove(&window, QPoint(window.width() - 4, window.height() - 4));
    QApplication::processEvents();
    const QImage picture = window.grab().toImage().scaledToWidth(kPictureWidth, Qt::SmoothTransformation);
    const QString path = folder.filePath(name);
    if (!picture.save(path, "PNG")) {
        err() << "cannot write " << path << Qt::endl;
        return false;
    }
    return true;
}

// Runs the calculation of the inputs the pictures of steps 1 to 3 show (the process, alloy group,
// thickness, length, mould and treatment chosen there are already on the window's worksheet)
// through the program's steps in the window's order, as far as the reference data allow. It runs
// as a collection of the missing figures does (FigureCollection.h): a figure the data lack ends
// only the part that needs it, which leaves "-" in what that part computes, and the parts after
// it still run. Anything else that stops a step fails the render. The kind of machining is chosen
// by its page's own handler, which also names it on the summary.
bool calculateExample(TForm1 &window)
{
    Worksheet &sheet = window.worksheet();
    RefStore &store = window.store();
    bool ok = true;
    const auto part = [&](const char *what, const std::function<void()> &calculation) {
        try {
            engine::independentPart(calculation);
        } catch (const TochlitError &e) {
            err() << "step 4 example, " << what << ": " << e.message() << Qt::endl;
            ok = false;
        }
    };
    FigureCollection example(store, [&] {
        part("overall size", [&] { engine::calculateAccuracy(sheet, store, kOverallSize); });
        part("warpage", [&] { engine::calculateWarpage(sheet, store); });
        part("mass", [&] { engine::confirmMass(sheet, store, kMass); });
        part("nominal sizes", [&] {
            while (engine::nominalSizesInUse(sheet) < kNominalSizes.size())
                engine::addNominalSize(sheet);
            // A size is refused when one of its tolerances is missing; what was found stays.
            engine::confirmNominalSizes(sheet, store, kNominalSizes);
        });
    });
    const QList<FigureRequest> lacking = example.collect();
    err() << "step 4 example: " << lacking.size() << " figures not in the reference data" << Qt::endl;

    window.showSummaryItem(field::massaotlivki);
    for (int k = 1; k <= 4; ++k)
        window.showSummaryItem(step3::sizeField("nomrazmer4_", k));
    Step3Page *step3 = window.findChild<Step3Page *>();
    if (!step3) {
        err() << "step 4 example: no page of step 3" << Qt::endl;
        return false;
    }
    step3->sSpeedButton18Click();
    return ok;
}

bool renderPages(TForm1 &window, const QDir &folder)
{
    // Step 1: a process, an alloy group and the overall size typed, before "Вычислить".
    QTabBar *processTabs = named<QTabWidget>(window, "sPageControl2")->tabBar();
    QTest::mouseClick(processTabs, Qt::LeftButton, {}, processTabs->tabRect(0).center());
    click(window, "sspeedbutton2");
    click(window, "sok");
    click(window, "sSpeedButton14");
    type(window, "srazmer1", kOverallSize);
    // The summary shows the size as a calculation confirms it (the shipped data lack the figures
    // that calculation needs).
    window.worksheet().set(field::srazmer, kOverallSize);
    window.showSummaryItem(field::srazmer);
    bool ok = save(window, folder, QStringLiteral("step1.png"));

    // Step 2: the warpage sub-step with a mould type and a treatment chosen.
    // The thickness and the length confirmed, as the summary then shows them.
    window.showStepPage(2);
    type(window, "tolshina3_1", QStringLiteral("10"));
    click(window, "sok5");
    type(window, "dlina3_1", QStringLiteral("80"));
    click(window, "sok6");
    click(window, "t2");
    click(window, "t3");
    ok = save(window, folder, QStringLiteral("step2.png")) && ok;

    // Step 3: the mass typed, within the limits of the process chosen on step 1.
    window.showStepPage(3);
    type(window, "massaedit4_1", kMass);
    ok = save(window, folder, QStringLiteral("step3.png")) && ok;

    // Step 4: the results of the inputs above, with two nominal sizes and a kind of machining.
    ok = calculateExample(window) && ok;
    window.showStepPage(4);
    ok = save(window, folder, QStringLiteral("step4.png")) && ok;
    return ok;
}

bool renderHelp(TForm1 &window, RefStore &store, const QDir &folder, const QStringList &sections)
{
    HelpWindow help(store, &window, folder.absolutePath());
    bool ok = true;
    for (const QString &id : sections) {
        help.showSection(id);
        QApplication::processEvents();
        const QString path = folder.filePath(QStringLiteral("help-%1.png").arg(id));
        if (!help.grab().save(path, "PNG")) {
            err() << "cannot write " << path << Qt::endl;
            ok = false;
        }
        // The whole section at once: the window as tall as its text.
        const QSize usual = help.size();
        const int text = int(help.browser()->document()->size().height());
        help.resize(usual.width(), usual.height() + text - help.browser()->viewport()->height() + 4);
        QApplication::processEvents();
        const QString whole = folder.filePath(QStringLiteral("help-%1-whole.png").arg(id));
        if (!help.grab().save(whole, "PNG")) {
            err() << "cannot write " << whole << Qt::endl;
            ok = false;
        }
        help.resize(usual);
    }
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    // Never a display: the build runs this on machines that have none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applySkin(app);

    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3 && !(args.size() == 5 && args[3] == QLatin1String("--help"))) {
        err() << "usage: tochlit-help-pages DATABASE FOLDER [--help ID[,ID...]]" << Qt::endl;
        return 2;
    }
    const QDir folder(args[2]);
    if (!QDir().mkpath(folder.absolutePath())) {
        err() << "cannot create " << folder.absolutePath() << Qt::endl;
        return 1;
    }
    try {
        ReferenceData::Database database{openDatabaseFile(args[1]), ReferenceData::Kind::Shipped,
                                         QFileInfo(args[1]).absoluteFilePath()};
        ReferenceData store(std::move(database), nullptr);
        TForm1 window(store);
        // No question for a missing figure ever waits for a person: every one is declined, and
        // the step that asked leaves everything as it was.
        store.setAsker([](const FigureRequest &, RefStore &) { return std::nullopt; });
        store.setCollectedAsker([](const QList<FigureRequest> &, const FigureRecollection &, RefStore &) {
            return std::optional<QList<UserFigure>>();
        });
        window.show();
        // The whole window, whatever the offscreen screen's size, which it would be fitted to.
        window.resize(TForm1::kFullSize);
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            err() << "the window did not become active; the pictures may lack the focus frame" << Qt::endl;
        const bool ok = args.size() == 5 ? renderHelp(window, store, folder, args[4].split(QLatin1Char(',')))
                                         : renderPages(window, folder);
        return ok ? 0 : 1;
    } catch (const TochlitError &e) {
        err() << e.message() << Qt::endl;
    } catch (const std::exception &e) {
        err() << e.what() << Qt::endl;
    }
    return 1;
}
