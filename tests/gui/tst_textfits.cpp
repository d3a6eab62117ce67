// Every text the window shows fits its room, on whatever face the machine substitutes for
// "Trebuchet MS": a person takes a casting with four nominal sizes through all four pages, the
// reference rows chosen so that the table of results carries the widest figures the tables hold,
// and at every state of every page each visible label and button is measured.
#include "step1/ProcessButton.h"
#include "support/Wizard.h"
#include "widgets/FitText.h"
#include "widgets/Skin.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace {

using namespace wizard;

QString describe(const QWidget *w)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()),
                                           w->objectName().isEmpty() ? QStringLiteral("(no name)") : w->objectName());
}

// Adds to `faults` each piece of `text` that is wider than `room` in `font`. A text that wraps
// may break a line between words, so its words are the pieces; otherwise its lines are.
void measure(const QWidget *w, const QFont &font, const QString &text, int room, bool wraps, QStringList &faults)
{
    const QFontMetrics metrics(font);
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QStringList pieces = wraps ? line.split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList{line};
        for (const QString &piece : pieces) {
            const int needed = metrics.horizontalAdvance(piece);
            if (needed > room)
                faults << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(describe(w), piece).arg(needed).arg(room);
        }
    }
}

void measureLabel(const QLabel *label, QStringList &faults)
{
    QString text = label->text();
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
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

// The texts of all visible labels and buttons of the window that do not fit.
QStringList overflows(const QWidget &window)
{
    QStringList faults;
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        if (auto *label = qobject_cast<const QLabel *>(w))
            measureLabel(label, faults);
        else if (auto *button = qobject_cast<const QAbstractButton *>(w))
            measureButton(button, faults);
    }
    return faults;
}

} // namespace

class TestTextFits : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { applySkin(*qApp); }
    void wholePass();
};

void TestTextFits::wholePass()
{
    // Process 11, four sizes, finishing machining: the allowances come from the rows 3 .. 6 of
    // column "8" of the finishing allowances, here the widest figures the tables have.
    const Casting c{"sSpeedButton11", 3, 3, "300", "5", "25", "t2", "t4", "0,5", {"10", "50", "150", "280"}, "sSpeedButton20"};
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
#define STEP(call) do { call; if (QTest::currentTestFailed()) return; } while (0)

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

QTEST_MAIN(TestTextFits)
#include "tst_textfits.moc"
