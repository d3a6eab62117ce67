// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen smaller than itself: it opens within the screen's available area, and
// every control of every page and sub-step can be scrolled into view there. Dialogs fit the
// screen as well. CTest runs this on several screens (tests/support/screens, scale factors); with
// TOCHLIT_SHOTS naming a folder, each page is saved there as it shows.
#include "app/SummaryPanel.h"
#include "pages/StepPage.h"
#include "support/Wizard.h"
#include "widgets/Skin.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>

namespace {

using namespace wizard;

QRect globalRect(const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The controls a person works: buttons, entries, tab bars; shown ones only.
QList<QWidget *> controlsOf(QWidget *page)
{
    QList<QWidget *> controls;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QTabBar *>(w))
            controls << w;
    }
    return controls;
}

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT

    MemoryStore store = wizardStore();

private slots:
    // In the program's skin, whose fonts and borders the controls are drawn with.
    void initTestCase() { applySkin(*qApp); }

    void windowFitsAndEveryControlIsReachable()
    {
        auto w = openWindow(store);
        const QRect available = w->screen()->availableGeometry();
        qInfo() << "available" << available << "window" << w->frameGeometry();
        QVERIFY(available.contains(w->frameGeometry()));
        auto *scroll = named<QScrollArea>(*w, "formScroll");
        const QString shots = qEnvironmentVariable("TOCHLIT_SHOTS");

        QStringList unreachable;
        for (int n = 1; n <= 4; ++n) {
            w->showStepPage(n);
            StepPage *page = w->stepPage(n);
            for (int k = 1; k <= qMax(1, page->subStepCount()); ++k) {
                if (page->subStepCount() > 0)
                    page->markSubStep(k);
                QApplication::processEvents();
                const QList<QWidget *> controls =
                    controlsOf(page) + controlsOf(w->summary()) + QList<QWidget *>{w->pageControl()->tabBar()};
                for (QWidget *control : controls) {
                    // A tab bar is reached tab by tab; anything else whole.
                    QList<QRect> parts{control->rect()};
                    if (auto *bar = qobject_cast<QTabBar *>(control)) {
                        parts.clear();
                        for (int t = 0; t < bar->count(); ++t)
                            parts << bar->tabRect(t);
                    }
                    for (const QRect &part : parts) {
                        const QPoint centre = control->mapTo(scroll->widget(), part.center());
                        scroll->ensureVisible(centre.x(), centre.y(), part.width() / 2 + 1, part.height() / 2 + 1);
                        QApplication::processEvents();
                        const QRect shown(control->mapToGlobal(part.topLeft()), part.size());
                        const QRect viewport = globalRect(scroll->viewport());
                        if (!viewport.contains(shown) || !available.contains(shown))
                            unreachable << QString("step %1.%2 %3 %4")
                                               .arg(n)
                                               .arg(k)
                                               .arg(control->objectName(), control->metaObject()->className());
                    }
                }
                if (!shots.isEmpty()) {
                    scroll->ensureVisible(0, 0);
                    w->grab().save(QDir(shots).filePath(QString("step%1-%2.png").arg(n).arg(k)));
                }
            }
        }
        QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join('\n')));
    }

    // A dialog larger than the screen (as "Опции" is at 1024 wide) opens within it.
    void dialogFits()
    {
        auto w = openWindow(store);
        const QRect available = w->screen()->availableGeometry();
        QDialog dialog(w.get());
        dialog.resize(1080, 720);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY2(available.contains(dialog.frameGeometry()),
                 qPrintable(QString("%1x%2").arg(dialog.frameGeometry().width()).arg(dialog.frameGeometry().height())));
    }
};

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
