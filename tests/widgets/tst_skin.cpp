// The dark skin as it comes out on screen: fonts of the roles, painted colours, the tab width and
// the hint box.
#include "app/PageControl.h"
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
#include <QToolTip>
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

QWidget *tipLabel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            return w;
    return nullptr;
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
    QVERIFY2(family == QLatin1String("Trebuchet MS") || family.startsWith(QLatin1String("DejaVu Sans")), qPrintable(family));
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
    QTest::newRow("frame enabled")
        << Factory([](QWidget *p) { return withRole(new QPushButton(p), "frame"); }) << true << leftBorder
        << QColor(255, 128, 0);
    QTest::newRow("frame disabled")
        << Factory([](QWidget *p) { return withRole(new QPushButton(p), "frame"); }) << false << leftBorder
        << QColor(105, 105, 105);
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
                                 .arg(caption.trimmed()).arg(painted).arg(expected(caption, c.pixels)).arg(c.pixels)
                                 .arg(expected(caption, c.otherPixels)).arg(c.otherPixels);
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
    QTRY_VERIFY(tipLabel());
    QWidget *tip = tipLabel();

    // A long hint wraps inside the box instead of being cut off: lines of at most 291 px, the
    // text 30 px inside the box on both sides.
    const QImage image = tip->grab().toImage();
    int left = image.width(), right = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y).lightness() > 200 && image.pixelColor(x, y).saturation() < 40) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    QVERIFY2(left >= 28 && left <= 34, qPrintable(QString::number(left)));
    const int rightMargin = image.width() - 1 - right;
    QVERIFY2(rightMargin >= 28 && rightMargin <= 60, qPrintable(QString::number(rightMargin)));
    QVERIFY2(right - left + 1 <= 291, qPrintable(QString::number(right - left + 1)));
    QVERIFY(tip->height() > 2 * tip->fontMetrics().height() + 60);

    // The bevelled border and the window colour.
    QCOMPARE(image.pixelColor(tip->width() / 2, 1).rgb(), QColor(255, 176, 96).rgb());
    QCOMPARE(image.pixelColor(tip->width() / 2, tip->height() - 2).rgb(), QColor(255, 174, 92).rgb());
    QCOMPARE(image.pixelColor(10, 10).rgb(), QColor(83, 83, 83).rgb());

    // It hides again by itself, about a second after it is shown (how soon exactly is not
    // asserted: a loaded machine would make that a timing test).
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 2500);
}

QTEST_MAIN(TestSkin)
#include "tst_skin.moc"
