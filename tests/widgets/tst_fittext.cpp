// SPDX-License-Identifier: GPL-3.0-or-later
// A label kept fitted shows its text whole in its room once it is on the screen, whatever came
// to it before: a text too wide for its room, a font that changed while the label was hidden,
// a room that shrank after it was shown. A text that fits keeps its natural width.
#include "widgets/FitText.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

class TestFitText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { applySkin(*qApp); }
    void wholeOnceShown_data();
    void wholeOnceShown();
};

void TestFitText::wholeOnceShown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("hiddenFontPixels"); // a font given while hidden; 0: none
    QTest::addColumn<int>("laterWidth");       // a width given once shown; 0: none
    QTest::addColumn<bool>("narrowed");

    const QString longText = QStringLiteral("Общий припуск на сторону, мм, не более");
    QTest::newRow("fits") << QStringLiteral("Масса") << 300 << 0 << 0 << false;
    QTest::newRow("too wide") << longText << 280 << 0 << 0 << true;
    QTest::newRow("larger font while hidden") << longText << 380 << 19 << 0 << true;
    QTest::newRow("room shrinks once shown") << longText << 600 << 0 << 300 << true;
}

void TestFitText::wholeOnceShown()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, hiddenFontPixels);
    QFETCH(int, laterWidth);
    QFETCH(bool, narrowed);

    QWidget top;
    top.resize(700, 100);
    auto *label = new QLabel(text, &top);
    label->setGeometry(10, 10, width, 40);
    keepFitted(label);
    if (hiddenFontPixels > 0) {
        QFont font = label->font();
        font.setPixelSize(hiddenFontPixels);
        label->setFont(font);
    }
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    if (laterWidth > 0)
        label->resize(laterWidth, 40);

    const int needed = QFontMetrics(label->font()).horizontalAdvance(text);
    QVERIFY2(needed <= labelTextRoom(label),
             qPrintable(QStringLiteral("needs %1 px, has %2").arg(needed).arg(labelTextRoom(label))));
    QCOMPARE(label->font().stretch() != QFont::AnyStretch, narrowed);
    if (hiddenFontPixels > 0)
        QCOMPARE(label->font().pixelSize(), hiddenFontPixels);
}

QTEST_MAIN(TestFitText)
#include "tst_fittext.moc"
