// SPDX-License-Identifier: GPL-3.0-or-later
// On a real desktop (an X server with a window manager, run by tests/support/xdesktop.sh): every
// window lies on the screen with its frame, title bar included, and every button of a dialog can
// be reached. The window manager's frame and placement exist only there; offscreen, a window has
// neither, and these tests are skipped.
#include "app/DocumentActions.h"
#include "app/MissingFigureDialog.h"
#include "document/ResultCard.h"
#include "support/Wizard.h"
#include "widgets/MessageBox.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

using namespace wizard;

namespace {

QRect available(const QWidget *w) { return w->screen()->availableGeometry(); }

// Waits for the window manager to frame the window and for the program to place it after.
bool framed(QWidget *w)
{
    if (!QTest::qWaitFor([&] { return w->windowHandle() && !w->windowHandle()->frameMargins().isNull(); }, 5000))
        return false;
    QTest::qWait(200);
    return true;
}

// Why the window or one of its buttons is not wholly on the screen; empty when all are.
QString offScreen(QWidget *w)
{
    const QRect screen = available(w);
    const QRect frame = w->frameGeometry();
    if (!screen.contains(frame))
        return QStringLiteral("window %1,%2 %3x%4 (inside %5,%6 %7x%8) outside %9x%10")
            .arg(frame.x())
            .arg(frame.y())
            .arg(frame.width())
            .arg(frame.height())
            .arg(w->x())
            .arg(w->geometry().y())
            .arg(w->width())
            .arg(w->height())
            .arg(screen.width())
            .arg(screen.height());
    // A dialog's buttons (the main window's stand on a canvas that scrolls to them).
    if (!qobject_cast<QDialog *>(w))
        return QString();
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(w) || b->window() != w)
            continue;
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        if (!screen.contains(r))
            return QStringLiteral("button «%1» at %2,%3 off the screen").arg(b->text()).arg(r.x()).arg(r.y());
    }
    return QString();
}

// A calculation that needs `count` size tolerances, then as many again once the first is typed:
// the question grows to its largest while it is shown.
struct GrowingCalculation {
    int count;
    QList<FigureRequest> operator()(const QList<UserFigure> &typed) const
    {
        QList<FigureRequest> needed;
        const int rows = typed.isEmpty() ? count : 2 * count;
        for (int i = 0; i < rows; ++i)
            needed << FigureRequest{"fiveDRO", {{"max", QString::number(10 + 10 * i)}}, "9"};
        return needed;
    }
};

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a desktop with a window manager (tests/support/xdesktop.sh)");
    }

    // The main window with its title bar on the screen.
    void theWindowLiesOnTheScreen()
    {
        MemoryStore store = wizardStore();
        auto w = openWindow(store);
        QVERIFY(framed(w.get()));
        QString off;
        QTRY_VERIFY2((off = offScreen(w.get())).isEmpty(), qPrintable(off));
        QVERIFY(w->frameGeometry().top() >= available(w.get()).top());
    }

    // The missing-figure question, grown to its largest while shown, stays on the screen with all
    // its buttons.
    void aGrownQuestionStaysOnTheScreen()
    {
        MemoryStore store = wizardStore();
        auto w = openWindow(store);
        MissingFigureDialog dialog(GrowingCalculation{6}(QList<UserFigure>()), GrowingCalculation{6}, store, "test",
                                   w.get());
        dialog.show();
        QVERIFY(framed(&dialog));
        QString off = offScreen(&dialog);
        QVERIFY2(off.isEmpty(), qPrintable(off));
        // Placed low, as a window manager may place it, then grown.
        dialog.move(dialog.x(), available(&dialog).bottom() - dialog.height() / 2);
        auto *first = dialog.findChild<QLineEdit *>("figureEntry");
        first->setFocus();
        QTest::keyClicks(first, "1");
        QTest::keyClick(first, Qt::Key_Return);
        QTRY_COMPARE(dialog.findChildren<QLineEdit *>("figureEntry").size(), 12);
        QTRY_VERIFY2((off = offScreen(&dialog)).isEmpty(), qPrintable(off));
    }

    // The print preview opens at a size a page is read at, within the screen.
    void thePreviewOpensReadable()
    {
        MemoryStore store = wizardStore();
        auto w = openWindow(store);
        QPrinter printer(QPrinter::HighResolution);
        setUpCardPrinter(printer);
        std::unique_ptr<QPrintPreviewDialog> dialog(cardPreviewDialog(printer, ResultsReport(), w.get()));
        dialog->show();
        QVERIFY(framed(dialog.get()));
        const QString off = offScreen(dialog.get());
        QVERIFY2(off.isEmpty(), qPrintable(off));
        QVERIFY2(dialog->height() >= available(dialog.get()).height() / 2, qPrintable(QString::number(dialog->height())));
    }

    // A box with a list longer than the screen scrolls the list and keeps its button on it.
    void aLongMessageKeepsItsButton()
    {
        MemoryStore store = wizardStore();
        auto w = openWindow(store);
        QStringList lines;
        for (int i = 1; i <= 120; ++i)
            lines << QStringLiteral("Таблица %1: значение изменено").arg(i);
        QString off = QStringLiteral("(no box)");
        QTimer::singleShot(0, this, [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box) {
                QTimer::singleShot(100, this, [&] {
                    if (QWidget *later = QApplication::activeModalWidget()) {
                        framed(later);
                        off = offScreen(later);
                        later->close();
                    }
                });
                return;
            }
            framed(box);
            off = offScreen(box);
            box->close();
        });
        MessageBox::information(w.get(), QStringLiteral("Открыть"), lines.join('\n'));
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
