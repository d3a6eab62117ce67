// SPDX-License-Identifier: GPL-3.0-or-later
// The dark skin as it comes out on screen: fonts of the roles, painted colours, the tab width and
// the hint box.
#include "app/PageControl.h"
#include "widgets/HintWindow.h"
#include "widgets/NumericEntry.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QCommandLinkButton>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using Factory = std::function<QWidget *(QWidget *parent)>;

QWidget *withRole(QWidget *w, const char *role)
{
    if (role)
        w->setProperty("role", role);
    return w;
}

} // namespace

Q_DECLARE_METATYPE(Factory)

class TestSkin : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fonts_data();
    void fonts();
    void paintedColours_data();
    void paintedColours();
    void disabledTextGreyed();
    void tabsAre239Wide();
    void menuTabCaptionIs12px();
    void hintBox();
    void hintThatStaysHidesWhenThePointerLeaves();
};

void TestSkin::initTestCase()
{
    applySkin(*qApp);
    QVERIFY(qApp->styleSheet().contains(QLatin1String("role=\"substep\"")));
}

void TestSkin::fonts_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<int>("pixelSize");

    QTest::newRow("body label") << Factory([](QWidget *p) { return new QLabel("Текст", p); }) << 16;
    QTest::newRow("title") << Factory([](QWidget *p) { return withRole(new QLabel("Шаг", p), "title"); }) << 19;
    QTest::newRow("small") << Factory([](QWidget *p) { return withRole(new QLabel("Тип", p), "small"); }) << 13;
    QTest::newRow("entry") << Factory([](QWidget *p) { return new NumericEntry(p); }) << 16;
    QTest::newRow("command") << Factory([](QWidget *p) { return new QCommandLinkButton("Выход", "note", p); }) << 11;
}

void TestSkin::fonts()
{
    QFETCH(Factory, make);
    QFETCH(int, pixelSize);

    QWidget top;
    QWidget *w = make(&top);
    top.show();
    w->ensurePolished();
    QCOMPARE(w->font().pixelSize(), pixelSize);
    QVERIFY(w->font().bold());
    // "Trebuchet MS" is asked for first; where it is missing the text falls back to DejaVu Sans (Condensed),
    // never to an arbitrary font.
    QCOMPARE(w->font().families().value(0), QStringLiteral("Trebuchet MS"));
    const QString family = QFontInfo(w->font()).family();
    QVERIFY2(family == QLatin1String("Trebuchet MS") || family.startsWith(QLatin1String("DejaVu Sans")),
             qPrintable(family));
}

void TestSkin::paintedColours_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");

    const QColor ground(83, 83, 83);
    const QPoint inside(60, 20);
    const QPoint leftBorder(0, 20);
    QTest::newRow("window") << Factory([](QWidget *p) { return new QWidget(p); }) << true << inside << ground;
    QTest::newRow("entry") << Factory([](QWidget *p) { return new NumericEntry(p); }) << true << inside << ground;
    QTest::newRow("frame enabled") << Factory([](QWidget *p) { return withRole(new QPushButton(p), "frame"); }) << true
                                   << leftBorder << QColor(255, 128, 0);
    QTest::newRow("frame disabled") << Factory([](QWidget *p) { return withRole(new QPushButton(p), "frame"); })
                                    << false << leftBorder << QColor(105, 105, 105);
}

void TestSkin::paintedColours()
{
    QFETCH(Factory, make);
    QFETCH(bool, enabled);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);

    QWidget top;
    QWidget *w = make(&top);
    w->setAttribute(Qt::WA_StyledBackground, true);
    w->setEnabled(enabled);
    w->setGeometry(10, 10, 120, 40);
    top.resize(200, 100);
    top.show();
    const QImage image = w->grab().toImage();
    QCOMPARE(image.pixelColor(at).rgb(), colour.rgb());
}

void TestSkin::disabledTextGreyed()
{
    QWidget top;
    auto *label = new QLabel(QStringLiteral("Длина"), &top);
    auto *button = new QPushButton(QStringLiteral("Далее"), &top);
    label->setEnabled(false);
    button->setEnabled(false);
    top.show();
    const QColor grey(140, 140, 140);
    QCOMPARE(label->palette().color(QPalette::Disabled, QPalette::WindowText), grey);
    QCOMPARE(button->palette().color(QPalette::Disabled, QPalette::ButtonText), grey);
    QCOMPARE(label->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::white));
}

void TestSkin::tabsAre239Wide()
{
    QTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("   Настройка   "));
    tabs.addTab(new QWidget, QStringLiteral("      Шаг 1.      "));
    tabs.resize(1200, 300);
    tabs.show();
    QCOMPARE(tabs.tabBar()->tabRect(0).width(), 239);
    QCOMPARE(tabs.tabBar()->tabRect(1).width(), 239);
    QCOMPARE(tabs.tabBar()->font().pixelSize(), 13);
}

// The width of the letters painted inside a tab: the columns, borders aside, with a pixel that
// differs from the tab's ground.
static int inkWidth(const QImage &image, const QRect &tab)
{
    const QRect inside = tab.adjusted(4, 4, -4, -3);
    const QRgb ground = image.pixel(inside.topLeft());
    int left = inside.right(), right = inside.left() - 1;
    for (int x = inside.left(); x <= inside.right(); ++x)
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            if (image.pixel(x, y) != ground) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    return right - left + 1;
}

// "Настройка" is captioned in 12 px, the steps in the tab bar's 13 px: the painted letters are as
// wide as the 12 px caption measures, and nearer to it than to the 13 px one.
void TestSkin::menuTabCaptionIs12px()
{
    PageControl pages;
    pages.addMenuTab(QStringLiteral("   Настройка   "), QStringLiteral("sTabSheet3"));
    pages.addPage(new QWidget, QStringLiteral("      Шаг 1.      "));
    pages.resize(1200, 200);
    pages.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pages));
    PageTabBar *bar = pages.tabBar();
    const QImage image = bar->grab().toImage();

    auto expected = [&](const QString &caption, int pixels) {
        QFont font = bar->font();
        font.setPixelSize(pixels);
        return QFontMetrics(font).boundingRect(caption.trimmed()).width();
    };
    const struct {
        int index;
        int pixels;
        int otherPixels;
    } cases[] = {{0, 12, 13}, {1, 13, 12}};
    for (const auto &c : cases) {
        const QString caption = bar->tabText(c.index);
        const int painted = inkWidth(image, bar->tabRect(c.index));
        const QString what = QStringLiteral("%1: %2 px painted, %3 px at %4 px, %5 px at %6 px")
                                 .arg(caption.trimmed())
                                 .arg(painted)
                                 .arg(expected(caption, c.pixels))
                                 .arg(c.pixels)
                                 .arg(expected(caption, c.otherPixels))
                                 .arg(c.otherPixels);
        QVERIFY2(qAbs(painted - expected(caption, c.pixels)) <= 2, qPrintable(what));
        QVERIFY2(qAbs(painted - expected(caption, c.pixels)) < qAbs(painted - expected(caption, c.otherPixels)),
                 qPrintable(what));
    }
}

void TestSkin::hintBox()
{
    QWidget top;
    top.resize(400, 200);
    auto *item = new QLabel(QStringLiteral("Тип 2"), &top);
    item->setGeometry(10, 10, 100, 30);
    item->setToolTip(QStringLiteral("Нетермообрабатываемые черные и цветные тугоплавкие сплавы и "
                                    "термообрабатываемые цветные легкие сплавы"));
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));

    QHelpEvent help(QEvent::ToolTip, QPoint(20, 20), item->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(item, &help);
    QTRY_VERIFY(HintWindow::current() && HintWindow::current()->isVisible());
    HintWindow *hint = HintWindow::current();
    const QRect box = hint->box()->geometry();

    // A long hint wraps inside the box instead of being cut off: lines of at most 291 px that
    // reach close to it (not at half of it), the text 30 px inside the box on both sides.
    const QImage image = hint->grab().toImage();
    int left = image.width(), right = -1;
    for (int x = box.left(); x <= box.right(); ++x)
        for (int y = box.top(); y <= box.bottom(); ++y)
            if (image.pixelColor(x, y).lightness() > 200 && image.pixelColor(x, y).saturation() < 40) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    QVERIFY2(left - box.left() >= 28 && left - box.left() <= 34, qPrintable(QString::number(left)));
    const int rightMargin = box.right() - right;
    QVERIFY2(rightMargin >= 28 && rightMargin <= 36, qPrintable(QString::number(rightMargin)));
    QVERIFY2(right - left + 1 <= 291 && right - left + 1 >= 250, qPrintable(QString::number(right - left + 1)));
    QVERIFY(box.height() > 2 * hint->box()->fontMetrics().height() + 60);

    // The bevelled border and the window colour.
    QCOMPARE(image.pixelColor(box.center().x(), box.top() + 1).rgb(), QColor(255, 176, 96).rgb());
    QCOMPARE(image.pixelColor(box.center().x(), box.bottom() - 1).rgb(), QColor(255, 174, 92).rgb());
    QCOMPARE(image.pixelColor(box.left() + 10, box.top() + 10).rgb(), QColor(83, 83, 83).rgb());

    // The shadow: 8 px to the lower right, black and 56 % transparent where it is whole; nothing
    // beside the box above the offset.
    QCOMPARE(image.size(), box.size() + QSize(8, 8));
    for (const QPoint at : {QPoint(box.right() + 3, box.center().y()), QPoint(box.center().x(), box.bottom() + 3)}) {
        const QColor shadow = image.pixelColor(at);
        QVERIFY2(shadow.black() == 255 && qAbs(shadow.alpha() - 112) <= 4,
                 qPrintable(QString("%1,%2: %3").arg(at.x()).arg(at.y()).arg(shadow.name(QColor::HexArgb))));
    }
    QCOMPARE(image.pixelColor(box.right() + 4, box.top() + 2).alpha(), 0);
    QCOMPARE(image.pixelColor(box.left() + 2, box.bottom() + 4).alpha(), 0);

    // It hides again by itself, about a second after it is shown (how soon exactly is not
    // asserted: a loaded machine would make that a timing test).
    QTRY_VERIFY_WITH_TIMEOUT(!HintWindow::current(), 2500);
}

// A hint that says where a figure comes from outlasts the second of other hints and goes when
// the pointer leaves its widget.
void TestSkin::hintThatStaysHidesWhenThePointerLeaves()
{
    QWidget top;
    top.resize(400, 200);
    auto *cell = new QLabel(QStringLiteral("12,25"), &top);
    cell->setGeometry(10, 10, 100, 30);
    cell->setToolTip(QStringLiteral("Таблица 11"));
    cell->setProperty("hintStays", true);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));

    QHelpEvent help(QEvent::ToolTip, QPoint(20, 20), cell->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(cell, &help);
    QVERIFY(HintWindow::current());
    QTest::qWait(kHintDisplayMsec + 500);
    QVERIFY(HintWindow::current() && HintWindow::current()->isVisible());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(cell, &leave);
    QTRY_VERIFY(!HintWindow::current());
}

QTEST_MAIN(TestSkin)
#include "tst_skin.moc"
