// SPDX-License-Identifier: GPL-3.0-or-later
// Every box of the program shows its text as written: a file name that looks like markup reads
// literally, in each kind of box.
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void markupInTheTextIsShownAsWritten_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("question") << 0;
        QTest::newRow("warning") << 1;
        QTest::newRow("error") << 2;
    }

    void markupInTheTextIsShownAsWritten()
    {
        QFETCH(int, kind);
        const QString text = QStringLiteral("Расчёт из файла «<b>x</b>.tochlit» не открыт.");
        // The box is read and closed once it is up.
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            shown = label->text();
            format = label->textFormat();
            box->done(QMessageBox::No);
        });
        const std::function<void()> show[] = {
            [&] { MessageBox::question(nullptr, QStringLiteral("Открыть"), text); },
            [&] { MessageBox::warning(nullptr, QStringLiteral("Открыть"), text); },
            [&] { MessageBox::error(nullptr, text); },
        };
        show[kind]();
        QCOMPARE(shown, text);
        QCOMPARE(format, Qt::PlainText);
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
