// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WizardState.h"

#include "app/PageControl.h"
#include "app/TForm1.h"
#include "document/Recalculation.h"
#include "engine/Choices.h"
#include "engine/Progress.h"
#include "pages/ResultsPage.h"
#include "pages/Step1Page.h"
#include "pages/Step2Page.h"
#include "pages/Step3Page.h"
#include "standard/AlloyGroups.h"
#include "standard/ProcessCatalogue.h"
#include "widgets/CommandButton.h"
#include "widgets/NumericEntry.h"
#include "worksheet/Fields.h"
#include "worksheet/Worksheet.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTabWidget>

using engine::Milestone;

namespace {

// The index (from 1) of the item of `keys` whose text the field holds; 0 for none.
template <class Key>
int indexOf(const QList<Key> &items, const std::function<QString(const Key &)> &key, const QString &text)
{
    // Scans in list order and returns the position counted from 1, so the first matching item wins
    // a duplicate key, and an empty list or no match gives 0. For example, keys "A" and "B" with
    // the text "B" give 2.
    for (int i = 0; i < items.size(); ++i)
        if (key(items[i]) == text)
            return i + 1;
    return 0;
}

// The replay indexes this list by int(*c.machining), so the names must stand in the order of
// engine::Machining's values.
const char *const kMachiningButtons[] = {"sSpeedButton18", "sSpeedButton19", "sSpeedButton20", "sSpeedButton21"};

} // namespace

// The process and the alloy group are found by matching worksheet texts against the catalogues.
// The completed milestones are then capped, and each value is read only when its milestone is
// done; otherwise the member keeps its default.
engine::Calculation captureCalculation(TForm1 &form)
{
    using engine::Calculation;
    Calculation c;
    const Worksheet &ws = form.worksheet();
    // The step shown bounds both the progress read and the page saved.
    const int shown = form.pageControl()->currentStep();

    c.process = indexOf<CastingProcess>(
        castingProcesses(), [](const CastingProcess &p) { return p.summary; }, ws.get(field::texprocbutlab));
    const int alloy = indexOf<AlloyGroup>(
        alloyGroups(), [](const AlloyGroup &g) { return g.field; }, ws.get(field::tipsplava));

    // The milestones as the pages recorded them, as long as all before them are done; a process
    // or an alloy group the catalogue does not name ends them.
    c.completed = form.progress().completed(shown);
    // A process text that no catalogue summary matches caps completed at Process, so nothing past
    // it is taken from the worksheet.
    if (c.process == 0)
        c.completed = qMin(c.completed, int(Milestone::Process));
    if (alloy == 0)
        c.completed = qMin(c.completed, int(Milestone::Alloy));

    // The alloy's index, found above, is kept only once the Alloy milestone is done.
    if (c.done(Milestone::Alloy))
        c.alloy = alloy;
    if (c.done(Milestone::Size))
        c.overallSize = ws.get(field::srazmer);
    if (c.done(Milestone::Thickness))
        c.thickness = ws.get(field::labtolshina);
    if (c.done(Milestone::Length))
        c.length = ws.get(field::labdlina);
    // If the worksheet key matches neither mould nor treatment, that member stays unset, and the
    // replay then presses neither button.
    if (c.done(Milestone::Step2)) {
        for (engine::Mould m : {engine::Mould::Multiple, engine::Mould::Single})
            if (ws.get(field::tipformi) == engine::mouldKey(m))
                c.mould = m;
        for (engine::Treatment t : {engine::Treatment::NotHeatTreated, engine::Treatment::HeatTreatedStraightened})
            if (ws.get(field::vidobrab) == engine::treatmentKey(t))
                c.treatment = t;
    }
    if (c.done(Milestone::Mass))
        c.mass = ws.get(field::massaotlivki);
    if (c.done(Milestone::Sizes)) {
        // Reads the count entered in koledit. toInt gives 0 for a text that is not a number, so
        // then no sizes are read. Otherwise the fields nomrazmer4_1 up to nomrazmer4_<count> are
        // read.
        const int count = ws.get(field::koledit).toInt();
        for (int k = 1; k <= count; ++k)
            c.nominalSizes << ws.get(QStringLiteral("nomrazmer4_%1").arg(k));
    }
    if (c.done(Milestone::Machining)) {
        for (engine::Machining m : {engine::Machining::Rough, engine::Machining::SemiFinish, engine::Machining::Finish,
                                    engine::Machining::Fine})
            if (ws.get(field::vidobrabotki) == engine::machiningKey(m))
                c.machining = m;
    }

    // One page, plus one for each passage made. With Step2 and Step3 done but not Step4, pages is
    // 3. If step 4 is shown, page becomes 3, so the replay is never asked for a page it cannot
    // reach.
    const int pages = 1 + int(c.done(Milestone::Step2)) + int(c.done(Milestone::Step3)) + int(c.done(Milestone::Step4));
    c.page = qMin(shown, pages);
    StepPage *page = form.stepPage(c.page);
    // The sub-step is 0 when there is no page or the page has no sub-steps.
    c.subStep = page && page->subStepCount() > 0 ? page->currentSubStep() : 0;
    // The figures are computed from the captured calculation together with the worksheet.
    c.figures = document::figuresOf(c, ws);
    return c;
}

namespace {

// A person's presses on the window, each followed by a look whether it did what it does.
class Replay {
public:
    // Every action does nothing once failed is set, so the name of the first step that failed
    // survives and the later steps are skipped.
    explicit Replay(TForm1 &form) : f(form) {}

    void press(const QString &name)
    {
        if (!failed.isEmpty())
            return;
        // A button that is missing or disabled counts as the failure, under its name.
        auto *b = f.findChild<QAbstractButton *>(name);
        if (!b || !b->isEnabled()) {
            failed = name;
            return;
        }
        b->click();
    }
    // A click into the entry, which empties it, then its text typed.
    void type(NumericEntry *entry, const std::function<void()> &clicked, const QString &text)
    {
        if (!failed.isEmpty())
            return;
        if (!entry || !entry->isEnabled()) {
            // The entry's name when there is one; "?" when it is null.
            failed = entry ? entry->objectName() : QStringLiteral("?");
            return;
        }
        // The page's click handler runs before the text is set, because it empties the entry.
        // Setting the text first would lose it.
        clicked();
        entry->setPlainText(text);
    }
    // A passage button pressed and released.
    void pass(CommandButton *button)
    {
        if (!failed.isEmpty())
            return;
        if (!button || !button->isEnabled()) {
            failed = button ? button->objectName() : QStringLiteral("?");
            return;
        }
        // A passage button acts through its mouseDown and mouseUp signals, so both are emitted in
        // the order a press makes them.
        emit button->mouseDown();
        emit button->mouseUp();
    }
    // What the step just pressed must have left.
    void expect(bool done, const QString &what)
    {
        // Only records a failure when nothing failed earlier, so the earliest failure is the one
        // reported.
        if (failed.isEmpty() && !done)
            failed = what;
    }

    TForm1 &f;
    QString failed;
};

} // namespace

// Walks the milestones in the order a person reaches them. After each confirmation it checks the
// record of progress, and ends by passing back to the saved page and sub-step.
QString replayCalculation(TForm1 &form, const engine::Calculation &c)
{
    Replay r(form);
    Step1Page *s1 = form.step1();
    Step2Page *s2 = form.step2();
    Step3Page *s3 = form.step3();
    // Asks the record of progress, which the pages' own handlers have just updated.
    const auto reached = [&form](Milestone m) { return form.progress().reached(m); };

    // Step 1.
    if (c.process) {
        // c.process counts from 1, as indexOf gives it, and so does process.tab. The process's tab
        // is shown before its button is pressed.
        const CastingProcess &process = castingProcesses().at(c.process - 1);
        if (auto *tabs = form.findChild<QTabWidget *>(QStringLiteral("sPageControl2")))
            tabs->setCurrentIndex(process.tab - 1);
        // The process button is pressed even when the process was never confirmed, so an
        // unconfirmed choice is restored too.
        r.press(process.buttonName);
    }
    if (c.done(Milestone::Process)) {
        r.press(QStringLiteral("sok"));
        r.expect(reached(Milestone::Process), QStringLiteral("технологический процесс"));
    }
    // c.alloy counts from 1, as indexOf gives it.
    if (c.done(Milestone::Alloy))
        r.press(alloyGroups().at(c.alloy - 1).buttonName);
    if (c.done(Milestone::Size)) {
        r.type(
            s1->sizeEntry(), [s1] { s1->srazmer1Click(); }, c.overallSize);
        r.press(QStringLiteral("sok2"));
        r.expect(reached(Milestone::Size), QStringLiteral("наибольший габаритный размер"));
    }
    // Passes to step 2 only when the saved calculation had reached it.
    if (c.done(Milestone::Step2))
        r.pass(s1->leftButton());

    // Step 2.
    if (c.done(Milestone::Thickness)) {
        r.type(
            form.findChild<NumericEntry *>(QStringLiteral("tolshina3_1")), [s2] { s2->tolshina3_1Click(); },
            c.thickness);
        r.press(QStringLiteral("sok5"));
    }
    if (c.done(Milestone::Length)) {
        r.type(
            form.findChild<NumericEntry *>(QStringLiteral("dlina3_1")), [s2] { s2->dlina3_1Click(); }, c.length);
        r.press(QStringLiteral("sok6"));
        r.expect(reached(Milestone::Length), QStringLiteral("длина элемента"));
    }
    // Pressed whenever a mould was captured: t1 for Multiple, t2 for Single.
    if (c.mould)
        r.press(*c.mould == engine::Mould::Multiple ? QStringLiteral("t1") : QStringLiteral("t2"));
    if (c.treatment)
        r.press(*c.treatment == engine::Treatment::NotHeatTreated ? QStringLiteral("t3") : QStringLiteral("t4"));
    if (c.done(Milestone::Warpage)) {
        r.press(QStringLiteral("sok7"));
        r.expect(reached(Milestone::Warpage), QStringLiteral("степень коробления"));
    }
    if (c.done(Milestone::Step3))
        r.pass(s2->leftButton());

    // Step 3.
    if (c.done(Milestone::Mass)) {
        r.type(
            s3->massEntry(), [s3] { s3->massaedit4_1Click(); }, c.mass);
        r.press(QStringLiteral("sok4_1"));
        r.expect(reached(Milestone::Mass), QStringLiteral("масса отливки"));
    }
    if (c.done(Milestone::Sizes)) {
        // Presses sSpeedButton40 until koledit counts as many entries as there are saved sizes. A
        // failed press sets failed and ends the loop.
        while (r.failed.isEmpty() && form.worksheet().get(field::koledit).toInt() < c.nominalSizes.size())
            r.press(QStringLiteral("sSpeedButton40"));
        // The entries are numbered from 1, the saved sizes from 0.
        for (int k = 1; k <= c.nominalSizes.size(); ++k)
            r.type(
                s3->sizeEntry(k), [s3, k] { s3->nomrazeditClick(k); }, c.nominalSizes[k - 1]);
        r.press(QStringLiteral("sok4_2"));
        r.expect(reached(Milestone::Sizes), QStringLiteral("номинальные размеры"));
    }
    if (c.done(Milestone::Machining)) {
        // The Machining milestone is done here, so the captured kind selects its button by index.
        r.press(QString::fromLatin1(kMachiningButtons[int(*c.machining)]));
        r.expect(reached(Milestone::Machining), QStringLiteral("вид окончательной обработки"));
    }
    if (c.done(Milestone::Step4))
        r.pass(s3->leftButton());

    // Back to the page and the sub-step shown when the calculation was saved.
    CommandButton *back[] = {nullptr, s2->rightButton(), s3->rightButton(), form.results()->rightButton()};
    while (r.failed.isEmpty() && form.pageControl()->currentStep() > c.page)
        r.pass(back[form.pageControl()->currentStep() - 1]);
    StepPage *page = form.stepPage(form.pageControl()->currentStep());
    // The sub-step button is clicked only when it exists and is enabled. A disabled one is passed
    // over without counting as a failure.
    if (r.failed.isEmpty() && page && c.subStep > 0 && page->currentSubStep() != c.subStep) {
        if (QPushButton *button = page->subStepButton(c.subStep); button && button->isEnabled())
            button->click();
    }
    // Empty when every step went through.
    return r.failed;
}
