// SPDX-License-Identifier: GPL-3.0-or-later
// The glow of a GlowLabel, drawn once and kept, looks as a drop shadow of the same colour and
// radius without an offset would: the label is painted beside a plain label carrying such a
// shadow, on the same ground, and the two pictures may differ by rounding only, before and after
// the text changes (a glow kept for the old text would show at once).
#include "widgets/GlowLabel.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

struct Pair {
    QWidget glowGround;
    QWidget shadowGround;
    GlowLabel *glow = nullptr;
    QLabel *shadow = nullptr;
};

void place(QLabel *label, const QRect &geometry, Qt::Alignment alignment, bool wrap)
{
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    label->setWordWrap(wrap);
}

// The largest difference of a colour channel between two pictures of the same size.
int largestDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            largest = std::max(
                {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// How far the ground around the letters is tinted at all: a glow must be there to compare.
int tintedPixels(const QImage &picture, QRgb ground)
{
    const QImage x = picture.convertToFormat(QImage::Format_RGB32);
    int tinted = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            if (p != ground && qRed(p) != qGreen(p))
                ++tinted;
        }
    return tinted;
}

} // namespace

class TestGlow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { applySkin(*qApp); }
    void looksAsAShadowWithoutOffset_data();
    void looksAsAShadowWithoutOffset();
};

void TestGlow::looksAsAShadowWithoutOffset_data()
{
    QTest::addColumn<bool>("heading");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("later");

    QTest::newRow("heading, centred") << true << QRect(20, 20, 293, 28) << int(Qt::AlignCenter) << false
                                      << QStringLiteral("Подсказка") << QStringLiteral("Исходные данные");
    QTest::newRow("item, two lines, top left")
        << false << QRect(30, 24, 265, 52) << int(Qt::AlignLeft | Qt::AlignTop) << false
        << QStringLiteral("Углеродистые\nстали") << QStringLiteral("Чугун");
    QTest::newRow("item, wrapped, odd size")
        << false << QRect(25, 15, 251, 61) << int(Qt::AlignLeft | Qt::AlignVCenter) << true
        << QStringLiteral("Степень коробления элементов отливок") << QStringLiteral("Допуск массы отливки");
    QTest::newRow("rich text") << true << QRect(20, 20, 300, 30) << int(Qt::AlignCenter) << false
                               << QStringLiteral("<i>Масса</i>, кг") << QStringLiteral("Масса, <u>кг</u>");
}

void TestGlow::looksAsAShadowWithoutOffset()
{
    QFETCH(bool, heading);
    QFETCH(QRect, geometry);
    QFETCH(int, alignment);
    QFETCH(bool, wrap);
    QFETCH(QString, text);
    QFETCH(QString, later);

    Pair pair;
    for (QWidget *ground : {&pair.glowGround, &pair.shadowGround}) {
        ground->setAttribute(Qt::WA_StyledBackground, true);
        ground->resize(geometry.right() + 40, geometry.bottom() + 40);
    }
    pair.glow = new GlowLabel(text, heading ? GlowLabel::Glow::Heading : GlowLabel::Glow::Item, &pair.glowGround);
    pair.shadow = new QLabel(text, &pair.shadowGround);
    auto *shadow = new QGraphicsDropShadowEffect(pair.shadow);
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(GlowLabel::kGlowRadius);
    shadow->setColor(heading ? QColor(0, 255, 0) : QColor(255, 128, 0));
    pair.shadow->setGraphicsEffect(shadow);
    place(pair.glow, geometry, Qt::Alignment(alignment), wrap);
    place(pair.shadow, geometry, Qt::Alignment(alignment), wrap);

    const QRgb ground = qRgb(83, 83, 83);
    for (const QString &shown : {text, later}) {
        pair.glow->setText(shown);
        pair.shadow->setText(shown);
        const QImage glowPicture = pair.glowGround.grab().toImage();
        const QImage shadowPicture = pair.shadowGround.grab().toImage();
        QVERIFY2(tintedPixels(shadowPicture, ground) > 200, qPrintable(shown));
        const int difference = largestDifference(glowPicture, shadowPicture);
        QVERIFY2(difference <= 6, qPrintable(QStringLiteral("\"%1\" differs by %2").arg(shown).arg(difference)));
        // Painted again from what was kept, it is the same picture.
        QCOMPARE(pair.glowGround.grab().toImage(), glowPicture);
    }
}

QTEST_MAIN(TestGlow)
#include "tst_glow.moc"
