// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the window shows fits its room, on whatever face the machine substitutes for
// "Trebuchet MS": a person takes a casting with four nominal sizes through all four pages, the
// reference rows chosen so that the table of results carries the widest figures the tables hold,
// and at every state of every page each visible label and button is measured. So is every
// dialog and message box with the longest texts it can be given, each also in its height. The
// test runs again at twice the scale (QT_SCALE_FACTOR=2); each dialog is saved as a picture in
// the test's folder for a person to look at.
#include "app/CalculationFileActions.h"
#include "app/HelpWindow.h"
#include "app/MissingFigureDialog.h"
#include "app/OptionsDialog.h"
#include "app/Translations.h"
#include "core/Errors.h"
#include "core/Text.h"
#include "pages/ProcessButton.h"
#include "refdata/FigureTerms.h"
#include "refdata/Lookup.h"
#include "refdata/ReferenceData.h"
#include "refdata/UserFigures.h"
#include "standard/Bounds.h"
#include "standard/ProcessCatalogue.h"
#include "support/FigureAnswers.h"
#include "support/Wizard.h"
#include "widgets/FitText.h"
#include "widgets/MessageBox.h"
#include "widgets/PathChooser.h"
#include "widgets/Skin.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

using namespace wizard;

QString describe(const QWidget *w)
{
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(w->metaObject()->className()),
             w->objectName().isEmpty() ? QStringLiteral("(no name)") : w->objectName());
}

// The pieces of a line between which a wrapping text may break it: after a blank, a hyphen, a
// slash, as the Unicode rules of line breaking allow.
QStringList breakablePieces(const QString &line)
{
    QStringList pieces;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, line);
    qsizetype start = 0;
    while (finder.toNextBoundary() >= 0) {
        const QString piece = line.mid(start, finder.position() - start).trimmed();
        if (!piece.isEmpty())
            pieces << piece;
        start = finder.position();
    }
    return pieces;
}

// Adds to `faults` each piece of `text` that is wider than `room` in `font`. A text that wraps
// may break a line where line breaking allows, so those are the pieces; otherwise its lines are.
void measure(const QWidget *w, const QFont &font, const QString &text, int room, bool wraps, QStringList &faults)
{
    const QFontMetrics metrics(font);
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QStringList pieces = wraps ? breakablePieces(line) : QStringList{line};
        for (const QString &piece : pieces) {
            const int needed = metrics.horizontalAdvance(piece);
            if (needed > room)
                faults
                    << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(describe(w), piece).arg(needed).arg(room);
        }
    }
}

void measureLabel(const QLabel *label, QStringList &faults)
{
    QString text = label->text();
    const bool rich =
        label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    int room = labelTextRoom(label);
    // A cell of the results lies on a block with a border; what stands beyond the block's inside
    // runs under its neighbour or out of the row.
    for (const QFrame *block : label->parentWidget()->findChildren<QFrame *>(Qt::FindDirectChildrenOnly)) {
        if (block->property("role").toString() != QLatin1String("resultblock")
            || !block->geometry().contains(label->geometry().center()))
            continue;
        const QRect inside = block->contentsRect().translated(block->pos());
        room = std::min(room, label->geometry().intersected(inside).width());
    }
    measure(label, label->font(), text, room, label->wordWrap(), faults);
}

void measureButton(const QAbstractButton *button, QStringList &faults)
{
    if (auto *command = qobject_cast<const CommandButton *>(button)) {
        // The caption stands on one line above the note; the note wraps.
        measure(button, button->font(), button->text(), command->captionArea().width(), false, faults);
        measure(button, command->noteFont(), command->description(), command->captionArea().width(), true, faults);
    } else if (auto *process = qobject_cast<const ProcessButton *>(button)) {
        measure(button, button->font(), button->text(), process->captionArea().width(), false, faults);
    } else if (auto *push = qobject_cast<const QPushButton *>(button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        int room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
        if (!push->icon().isNull())
            room -= push->iconSize().width() + 4;
        measure(button, button->font(), button->text(), room, false, faults);
    } else if (auto *tool = qobject_cast<const QToolButton *>(button)) {
        // Whatever the style puts around a tool button's contents (border, padding, margins).
        QStyleOptionToolButton option;
        option.initFrom(tool);
        option.toolButtonStyle = Qt::ToolButtonTextOnly;
        const int around = tool->style()->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(0, 0), tool).width();
        measure(button, button->font(), button->text(), tool->width() - around, false, faults);
    }
}

// A label whose lines, wrapped at its width where it wraps, need more height than it has.
void measureHeight(const QLabel *label, QStringList &faults)
{
    if (label->text().isEmpty())
        return;
    const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    if (needed > label->height())
        faults << QStringLiteral("%1: \"%2\" needs %3 px of height, has %4")
                      .arg(describe(label), label->text().left(40))
                      .arg(needed)
                      .arg(label->height());
}

// The texts of all visible labels and buttons of the window that do not fit; with `heights`, the
// labels are measured in height too (a dialog lays its texts out by their own measure).
QStringList overflows(const QWidget &window, bool heights = false)
{
    QStringList faults;
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        if (auto *label = qobject_cast<const QLabel *>(w)) {
            measureLabel(label, faults);
            if (heights)
                measureHeight(label, faults);
        } else if (auto *button = qobject_cast<const QAbstractButton *>(w)) {
            measureButton(button, faults);
        }
    }
    return faults;
}

// The faults of a dialog as shown now, each headed by `state`; the dialog is saved as a picture.
QStringList dialogFaults(QWidget &dialog, const QString &state)
{
    QCoreApplication::processEvents();
    QString file = state;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    dialog.grab().save(QDir::current().filePath(file + QStringLiteral(".png")));
    QStringList faults;
    for (const QString &fault : overflows(dialog, true))
        faults << state + QStringLiteral(": ") + fault;
    return faults;
}

// Measures every message box that opens while `show` runs, then closes it.
QStringList boxFaults(const QString &state, const std::function<void()> &show)
{
    QStringList faults;
    int seen = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        ++seen;
        faults << dialogFaults(*box, QStringLiteral("%1 %2").arg(state).arg(seen));
        box->reject();
        if (box->isVisible())
            box->done(0);
    });
    poll.start(20);
    show();
    if (seen == 0)
        faults << state + QStringLiteral(": no box was shown");
    return faults;
}

// The request of Table 13 whose row reads longest: the processes that share a key are all named.
FigureRequest longestMassClassRequest()
{
    FigureRequest longest;
    int length = -1;
    for (const CastingProcess &process : castingProcesses()) {
        for (double bound : standard::massClassBounds().bounds()) {
            const FigureRequest request{
                QStringLiteral("fourKTM"),
                {{QStringLiteral("max"), text::formatGeneral(bound)}, {QStringLiteral("id"), process.accuracyKey}},
                QStringLiteral("tochn_tip4")};
            const int rowLength = int(describeFigure(request).row.size());
            if (rowLength > length) {
                length = rowLength;
                longest = request;
            }
        }
    }
    return longest;
}

} // namespace

class TestTextFits : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        applySkin(*qApp);
        // The buttons of the boxes as the program shows them, in Russian.
        installQtTranslation(*qApp);
    }
    void wholePass();
    void missingFigureDialog();
    void missingFiguresDialog();
    void optionsDialog();
    void helpWindow();
    void messageBoxes();
};

void TestTextFits::wholePass()
{
    // Process 11, four sizes, finishing machining: the allowances come from the rows 3 .. 6 of
    // column "8" of the finishing allowances, here the widest figures the tables have.
    const Casting c{"sSpeedButton11", 3, 3, "300", "5", "25", "t2", "t4", "0,5", {"10", "50", "150", "280"},
                    "sSpeedButton20"};
    const QStringList widest = {"10,125", "0,125", "12,25", "100000000"};
    MemoryStore store = wizardStore();
    for (int k = 0; k < 4; ++k)
        store.setValue("elevenOP", 3 + k, "8", widest[k]);
    auto w = openWindow(store);
    Person person(*w);

    QStringList faults;
    auto look = [&](const QString &state) {
        for (const QString &fault : overflows(*w))
            faults << state + QStringLiteral(": ") + fault;
    };
#define STEP(call)                                                                                                     \
    do {                                                                                                               \
        call;                                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (0)

    // Step 1: each tab of processes, each process's description, the alloy groups, the size.
    look("step 1");
    auto *tabs = named<QTabWidget>(*w, "sPageControl2");
    for (int t = 0; t < tabs->count(); ++t) {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(t).center());
        look(QStringLiteral("step 1, %1").arg(tabs->tabText(t)));
        for (ProcessButton *process : tabs->widget(t)->findChildren<ProcessButton *>()) {
            STEP(person.click(process->objectName()));
            look(QStringLiteral("step 1, %1 chosen").arg(process->objectName()));
        }
    }
    STEP(person.click(c.process));
    STEP(person.click("sok"));
    look("step 1, alloy groups");
    STEP(person.click(QStringLiteral("sSpeedButton%1").arg(13 + c.alloy)));
    STEP(person.type("srazmer1", c.size));
    look("step 1, size");
    STEP(person.click("sok2"));
    look("step 1, calculated");

    STEP(person.pass("sdalee1", 2));
    look("step 2");
    STEP(person.type("tolshina3_1", c.thickness));
    STEP(person.click("sok5"));
    look("step 2, length");
    STEP(person.type("dlina3_1", c.length));
    STEP(person.click("sok6"));
    look("step 2, mould and treatment");
    STEP(person.click(c.mould));
    STEP(person.click(c.treatment));
    STEP(person.click("sok7"));
    look("step 2, done");

    STEP(person.pass("sdalee3_1", 3));
    look("step 3");
    STEP(person.type("massaedit4_1", c.mass));
    STEP(person.click("sok4_1"));
    while (w->worksheet().get("koledit").toInt() < c.sizes.size())
        STEP(person.click("sSpeedButton40"));
    for (int k = 1; k <= c.sizes.size(); ++k)
        STEP(person.type(QStringLiteral("nomrazedit4_%1").arg(k), c.sizes[k - 1]));
    look("step 3, sizes");
    STEP(person.click("sok4_2"));
    look("step 3, machining");
    STEP(person.click(c.kind));
    look("step 3, done");

    STEP(person.pass("sdalee4_1", 4));
#undef STEP
    for (int k = 1; k <= 4; ++k)
        QCOMPARE(named<QLabel>(*w, qPrintable(QStringLiteral("pripusk%1").arg(k)))->text(), widest[k - 1]);
    look("step 4");

    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("\n") + faults.join(QLatin1Char('\n'))));
}

// The question for a missing figure with the longest row the program asks about, plain, with a
// refusal said and with "Подробности" open.
void TestTextFits::missingFigureDialog()
{
    MemoryStore store = wizardStore();
    const FigureRequest request = longestMassClassRequest();
    MissingFigureDialog dialog(request, store, QStringLiteral("Data.mdb"));
    dialog.show();
    QStringList faults = dialogFaults(dialog, QStringLiteral("missing figure"));
    typeText(dialog.findChild<QLineEdit *>(QStringLiteral("figureEntry")), QStringLiteral("17т-ю"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("rememberButton")), Qt::LeftButton);
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("figureMessage"))->isVisible());
    faults << dialogFaults(dialog, QStringLiteral("missing figure, refused"));
    QTest::mouseClick(dialog.findChild<QAbstractButton *>(QStringLiteral("detailsButton")), Qt::LeftButton);
    faults << dialogFaults(dialog, QStringLiteral("missing figure, details"));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("\n") + faults.join(QLatin1Char('\n'))));
}

// The question for every figure of a calculation, with the longest rows of the tables it asks
// about most (the mass class of each process, the allowances of every kind), so many that its
// lines scroll; plain, with a refusal and an order warning said, and with "Подробности" open.
void TestTextFits::missingFiguresDialog()
{
    MemoryStore store = wizardStore();
    QList<FigureRequest> needed{longestMassClassRequest()};
    for (const CastingProcess &process : castingProcesses())
        if (std::none_of(needed.cbegin(), needed.cend(), [&](const FigureRequest &r) {
                return r.table == "oneKRTO" && r.key("id") == process.accuracyKey;
            }))
            needed << FigureRequest{
                QStringLiteral("oneKRTO"),
                {{QStringLiteral("max"), QStringLiteral("630")}, {QStringLiteral("id"), process.accuracyKey}},
                QStringLiteral("tochn_tip4")};
    for (const QString &kind : {QStringLiteral("Получистовая"), QStringLiteral("Тонкая")})
        needed << FigureRequest{
            QStringLiteral("elevenOP"),
            {{QStringLiteral("max"), QStringLiteral("3,2")}, {QStringLiteral("vidokonobrab"), kind}},
            QStringLiteral("18")};
    needed << FigureRequest{
        QStringLiteral("tenODEO"), {{QStringLiteral("max"), QStringLiteral("2,4")}}, QStringLiteral("0,64")};
    MissingFigureDialog dialog(
        needed, [&](const QList<UserFigure> &) { return needed; }, store, QStringLiteral("Data.mdb"));
    dialog.setTablesOpener([](const QString &) {});
    dialog.show();
    QStringList faults = dialogFaults(dialog, QStringLiteral("missing figures"));
    const QList<QLineEdit *> entries = dialog.findChildren<QLineEdit *>(QStringLiteral("figureEntry"));
    typeText(entries.first(), QStringLiteral("17т-ю"));
    typeText(entries.last(), QStringLiteral("1,2"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("rememberButton")), Qt::LeftButton);
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("figureMessage"))->isVisible());
    faults << dialogFaults(dialog, QStringLiteral("missing figures, refused"));
    QTest::mouseClick(dialog.findChild<QAbstractButton *>(QStringLiteral("detailsButton")), Qt::LeftButton);
    faults << dialogFaults(dialog, QStringLiteral("missing figures, details"));
    // The whole dialog stands on a screen 768 pixels high.
    if (dialog.frameGeometry().height() > 768)
        faults << QStringLiteral("missing figures: %1 px high").arg(dialog.frameGeometry().height());
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("\n") + faults.join(QLatin1Char('\n'))));
}

// "Опции" with a figure of the user's for that longest row among the figures.
void TestTextFits::optionsDialog()
{
    QTemporaryDir dir;
    UserFigures own(dir.filePath(QStringLiteral("own.sqlite")));
    const FigureRequest request = longestMassClassRequest();
    const FigureTerms terms = describeFigure(request);
    own.put(UserFigure{request.table, request.keyText(), request.column, QStringLiteral("13т"), QStringLiteral("133"),
                       QDateTime::currentDateTime(), QStringLiteral("введено вручную"), terms.table, terms.row,
                       terms.column});
    ReferenceData data(
        {std::make_unique<MemoryStore>(wizardStore()), ReferenceData::Kind::Chosen, QStringLiteral("Data.mdb")}, &own);
    OptionsDialog dialog(data, dir.path(), [] {});
    dialog.show();
    const QStringList faults = dialogFaults(dialog, QStringLiteral("options"));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("\n") + faults.join(QLatin1Char('\n'))));
}

// "Справка" at each of its sections.
void TestTextFits::helpWindow()
{
    MemoryStore store = wizardStore();
    HelpWindow help(store);
    QStringList faults;
    for (const HelpSection &section : HelpBook::sections()) {
        help.showSection(section.id);
        faults << dialogFaults(help, QStringLiteral("help ") + section.id);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("\n") + faults.join(QLatin1Char('\n'))));
}

// Boxes with the longest texts the program says: a figure the data does not give, as a failed
// calculation reports it, and a calculation file the program refuses to open or cannot write.
void TestTextFits::messageBoxes()
{
    MessageBox::resetRecord();
    MemoryStore lacking = wizardStore();
    const FigureRequest request = longestMassClassRequest();
    lacking.addRow("fourKTM", {request.key("max"), whole(request.key("id").toLongLong()), QVariant(), QVariant(),
                               QVariant(), QVariant()});
    QString failure;
    try {
        lookup(lacking, request.table,
               {LookupKey::ofText(QStringLiteral("max"), request.key("max")),
                LookupKey::ofWholeText(QStringLiteral("id"), request.key("id"))},
               request.column);
    } catch (const TochlitError &e) {
        failure = e.message();
    }
    QVERIFY(!failure.isEmpty());
    QStringList faults = boxFaults(QStringLiteral("calculation failed"), [&] { MessageBox::error(nullptr, failure); });

    MemoryStore store = wizardStore();
    auto w = openWindow(store);
    QTemporaryDir dir;
    const QString newer = dir.filePath(QStringLiteral("Отливка из будущего, с очень длинным названием файла.tochlit"));
    QFile file(newer);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"format": "tochlit-calculation", "version": 999})");
    file.close();
    PathChooser::setNextPath(newer);
    faults << boxFaults(QStringLiteral("file not opened"), [&] { w->fileActions()->N3Click(); });
    PathChooser::setNextPath(dir.filePath(QStringLiteral("нет такой папки/и такой тоже/расчёт.tochlit")));
    faults << boxFaults(QStringLiteral("file not saved"), [&] { w->fileActions()->N2Click(); });
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("\n") + faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestTextFits)
#include "tst_textfits.moc"
