// SPDX-License-Identifier: GPL-3.0-or-later
// How far the wizard got, as the pages record it while a person clicks: each confirmation adds
// its milestone, going back to an earlier sub-step or another database withdraws what rested on
// it, and what a saved calculation names as completed is that record.
#include "app/WizardState.h"
#include "engine/Progress.h"
#include "support/Wizard.h"

#include <QTest>
#include <functional>

using namespace wizard;

// One slot drives the real window through a fixed walk of clicks and checks the milestone count
// after each.
class TestProgress : public QObject {
    Q_OBJECT

private slots:
    void recordFollowsTheClicks();
};

// The checks run in order on one window, so each act works on the pages that earlier acts left,
// and a reordering changes every expected count after it.
void TestProgress::recordFollowsTheClicks()
{
    MemoryStore store = wizardStore();
    auto w = openWindow(store);
    Person p(*w);

    // One act in the walk, with the milestone count expected once it has run; `what` names the act
    // in any failure message.
    struct Check {
        const char *what;
        std::function<void()> act;
        int completed; // milestones done afterwards
    };
    // Going back withdraws only what rested on the sub-step: returning from an empty step 2 drops
    // 4 to 3, but with the thickness confirmed it stays 5. Reopening the sizes drops 12 to 9, the
    // step 2 sizes 5, another database 2, the process 0; confirming the process again gives 2
    // because the alloy group is kept.
    const QList<Check> walk = {
        {"nothing done", [] {}, 0},
        {"a process picked", [&] { p.click("sSpeedButton5"); }, 0},
        {"the process confirmed", [&] { p.click("sok"); }, 1},
        {"an alloy group picked", [&] { p.click("sSpeedButton14"); }, 2},
        {"the size calculated",
         [&] {
             p.type("srazmer1", "500");
             p.click("sok2");
         },
         3},
        {"passed to step 2", [&] { p.pass("sdalee1", 2); }, 4},
        {"back with nothing done on step 2", [&] { p.pass("snazad1", 1); }, 3},
        {"passed again", [&] { p.pass("sdalee1", 2); }, 4},
        {"the thickness confirmed",
         [&] {
             p.type("tolshina3_1", "10");
             p.click("sok5");
         },
         5},
        {"back with the thickness standing", [&] { p.pass("snazad1", 1); }, 5},
        {"passed with the thickness standing", [&] { p.pass("sdalee1", 2); }, 5},
        {"the length confirmed",
         [&] {
             p.type("dlina3_1", "200");
             p.click("sok6");
         },
         6},
        {"the mould and the treatment chosen",
         [&] {
             p.click("t1");
             p.click("t3");
         },
         6},
        {"the degree calculated", [&] { p.click("sok7"); }, 7},
        {"passed to step 3", [&] { p.pass("sdalee3_1", 3); }, 8},
        {"the mass confirmed",
         [&] {
             p.type("massaedit4_1", "2,5");
             p.click("sok4_1");
         },
         9},
        {"the size confirmed",
         [&] {
             p.type("nomrazedit4_1", "120");
             p.click("sok4_2");
         },
         10},
        {"a kind of machining pressed", [&] { p.click("sSpeedButton18"); }, 11},
        {"passed to the results", [&] { p.pass("sdalee4_1", 4); }, 12},
        {"back with the results standing", [&] { p.pass("sButton2", 3); }, 12},
        {"the sizes opened again", [&] { p.click("NomRazmerBut"); }, 9},
        {"the step 2 sizes opened again",
         [&] {
             p.pass("snazad4_1", 2);
             p.click("RazOtlivbut");
         },
         5},
        {"another database", [&] { w->databaseChanged(); }, 2},
        {"the process opened again", [&] { p.click("texprocbut"); }, 0},
        {"the process confirmed again, the alloy group kept", [&] { p.click("sok"); }, 2},
    };
    for (const Check &check : walk) {
        check.act();
        // If a helper inside the act already failed, the walk stops here under the act's name
        // rather than comparing counts on a window in an unknown state.
        if (QTest::currentTestFailed())
            QFAIL(check.what);
        // The count is asked for the page the control shows after the act.
        const int shown = w->pageControl()->currentStep();
        QVERIFY2(w->progress().completed(shown) == check.completed, check.what);
        // A captured calculation must report the same count as the live record.
        QVERIFY2(captureCalculation(*w).completed == check.completed, check.what);
    }
}

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
