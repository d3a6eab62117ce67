// SPDX-License-Identifier: GPL-3.0-or-later
// "Открыть в Еxcel" and "Печать" in the real window: disabled, with their keys inert, until the
// results page has been reached; then Ctrl+N writes a new workbook of the results and hands it to
// the desktop, and Ctrl+P previews the card, here drawn to a PDF as the preview would draw it.
// Both name the database the results were computed on; and every output of one calculation —
// the page, the card, the workbook, tochlit-calc and the calculation file — reads alike.
#include "app/CalculationFileActions.h"
#include "app/DocumentActions.h"
#include "cli/CalcCommand.h"
#include "core/Csv.h"
#include "core/Text.h"
#include "core/WholeFile.h"
#include "document/ResultCard.h"
#include "engine/ResultRows.h"
#include "refdata/ReferenceData.h"
#include "support/FullDisk.h"
#include "support/PdfText.h"
#include "support/SqliteCopy.h"
#include "support/Wizard.h"
#include "support/XlsxSheet.h"
#include "widgets/PathChooser.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace {

using namespace wizard;

const Casting kOneSize = {"sSpeedButton5", 1, 1, "500", "10", "200", "t1", "t3", "2,5", {"120"}, "sSpeedButton18"};
const Casting kFourSizes = {"sSpeedButton11", 3, 3, "300", "5", "25", "t2", "t4", "0,5", {"10", "50", "150", "280"},
                            "sSpeedButton20"};

// The wizard's rows read as a database file the user chose.
std::unique_ptr<ReferenceData> chosenDatabase(const QString &path)
{
    return std::make_unique<ReferenceData>(
        ReferenceData::Database{std::make_unique<MemoryStore>(wizardStore()), ReferenceData::Kind::Chosen, path},
        nullptr);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A key pressed as a person presses it: into the widget that has the focus.
void press(TForm1 &w, Qt::Key key)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
    QTest::keyClick(target, key, Qt::ControlModifier);
}

} // namespace

Q_DECLARE_METATYPE(wizard::Casting)

class TestDocuments : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void needResultsPage();
    void workbookOfResults_data();
    void workbookOfResults();
    void workbookNoProgramOpensIsSaid();
    void cardOfResults();
    void previewShowsOnePage();
    void previewOffersPrintAndPdf();
    void printFailureReported();
    void fullDiskWritesNothing();
    void databaseOfTheCalculation();
    void everyOutputAgrees();

private:
    // Takes the casting through the three pages to the results; false when a step failed.
    bool calculate(TForm1 &w, const Casting &c)
    {
        Person person(w);
        person.step1(c.process, c.processTab, c.alloy, c.size);
        if (QTest::currentTestFailed())
            return false;
        person.step2(c);
        if (QTest::currentTestFailed())
            return false;
        person.step3(c);
        return !QTest::currentTestFailed();
    }
    QStringList workbooks() const
    {
        return QDir(m_dir->filePath("books")).entryList({"*.xlsx"}, QDir::Files, QDir::Name);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QList<QUrl> m_opened;
    bool m_openerAnswers = true;
    QList<ResultsReport> m_previewed;
};

void TestDocuments::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_opened.clear();
    m_previewed.clear();
    m_openerAnswers = true;
    DocumentActions::setWorkbookFolder(m_dir->filePath("books"));
    DocumentActions::setUrlOpener([this](const QUrl &url) {
        m_opened << url;
        return m_openerAnswers;
    });
    DocumentActions::setPreview([this](QWidget *, const ResultsReport &report) { m_previewed << report; });
}

void TestDocuments::cleanup()
{
    DocumentActions::setWorkbookFolder(QString());
    DocumentActions::setUrlOpener({});
    DocumentActions::setPreview({});
}

void TestDocuments::needResultsPage()
{
    MemoryStore store = wizardStore();
    auto w = openWindow(store);
    auto *excel = named<QAction>(*w, "xcel1");
    auto *print = named<QAction>(*w, "N7");
    QVERIFY(!excel->isEnabled() && !print->isEnabled());

    Person person(*w);
    person.step1(kOneSize.process, kOneSize.processTab, kOneSize.alloy, kOneSize.size);
    person.step2(kOneSize);
    QVERIFY(!QTest::currentTestFailed());
    // On step 3, all but confirmed: the keys do nothing yet.
    press(*w, Qt::Key_N);
    press(*w, Qt::Key_P);
    QVERIFY(m_opened.isEmpty() && m_previewed.isEmpty() && workbooks().isEmpty());
    QCOMPARE(MessageBox::shownCount(), 0);

    person.step3(kOneSize);
    QVERIFY(excel->isEnabled() && print->isEnabled());
    // Back on step 3 they stay enabled, and the keys work from there, even in an entry.
    person.pass("sButton2", 3);
    QVERIFY(excel->isEnabled() && print->isEnabled());
    QTest::mouseClick(named<QWidget>(*w, "massaedit4_1"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), named<QWidget>(*w, "massaedit4_1"));
    press(*w, Qt::Key_N);
    press(*w, Qt::Key_P);
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_previewed.size(), 1);
}

void TestDocuments::workbookOfResults_data()
{
    QTest::addColumn<Casting>("casting");
    // A row's name, then its cells from column B on: "n:2.4" a number, "s:9" a text.
    QTest::addColumn<QList<QStringList>>("expected");
    QTest::newRow("one size") << kOneSize
                              << QList<QStringList>{{"Номинальный размер, мм", "n:120"},
                                                    {"Класс размерной точности отливок", "s:9"},
                                                    {"Допуск размеров отливок", "n:2.4"},
                                                    {"Допуск формы для степени коробления", "n:0.5"},
                                                    {"Допуск массы отливки", "n:6"},
                                                    {"Минимальный литейный припуск, не более", "n:1.5"},
                                                    {"Общий припуск на сторону, мм, не более", "n:3.4"},
                                                    {"Точность отливки", "s:-"},
                                                    {"Масса отливки, кг", "n:2.5"}};
    QTest::newRow("four sizes") << kFourSizes
                                << QList<QStringList>{
                                       {"Номинальный размер, мм", "n:10", "n:50", "n:150", "n:280"},
                                       {"Класс размерной точности отливок", "s:12"},
                                       {"Допуск размеров отливок", "n:1", "n:1.6", "n:2", "n:3.2"},
                                       {"Допуск формы для степени коробления", "n:0.4", "n:0.4", "n:0.5", "n:0.64"},
                                       {"Общий допуск, не более", "n:1.2", "n:2", "n:2.4", "n:3.6"},
                                       {"Общий припуск на сторону, мм, не более", "n:1.1", "n:1.4", "n:1.6", "n:2.2"},
                                       {"Минимальный литейный припуск, не более", "n:2"},
                                       {"Масса отливки, кг", "n:0.5"},
                                       {"Номинальные размеры, мм", "s:10; 50; 150; 280"}};
}

void TestDocuments::workbookOfResults()
{
    QFETCH(Casting, casting);
    QFETCH(QList<QStringList>, expected);
    MemoryStore store = wizardStore();
    auto w = openWindow(store);
    QVERIFY(calculate(*w, casting));

    press(*w, Qt::Key_N);
    QCOMPARE(workbooks().size(), 1);
    const QString path = QDir(m_dir->filePath("books")).filePath(workbooks().first());
    QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    QCOMPARE(MessageBox::shownCount(), 0);
    QVERIFY(path.endsWith(QString(" отливка %1 мм.xlsx").arg(casting.size)));

    const XlsxSheet sheet = readXlsxSheet(path);
    QVERIFY(sheet.read);
    for (const QStringList &e : expected) {
        const int row = sheet.rowNamed(e[0]);
        QVERIFY2(row > 0, qPrintable(e[0]));
        for (int k = 1; k < e.size(); ++k) {
            const XlsxCell cell = sheet.cell(QString("%1%2").arg(QChar('A' + k)).arg(row));
            QCOMPARE(cell.kind + ":" + cell.value, e[k]);
            // A number shows with the decimal comma through its format.
            if (cell.kind == "n")
                QVERIFY2(cell.format.startsWith("[$-419]0"), qPrintable(cell.format));
        }
    }
    // One column per nominal size in use: nothing beyond the last.
    const int sizesRow = sheet.rowNamed("Номинальный размер, мм");
    QVERIFY(!sheet.cells.contains(QString("%1%2").arg(QChar(char16_t(u'B' + casting.sizes.size()))).arg(sizesRow)));

    // A second workbook never replaces the first; with no program to open it, the user is told
    // where it is.
    const auto bytes = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray first = bytes(path);
    m_openerAnswers = false;
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    press(*w, Qt::Key_N);
    QCOMPARE(workbooks().size(), 2);
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(MessageBox::shownCount(), 1);
    QVERIFY2(MessageBox::last().text.contains(QDir::toNativeSeparators(m_opened.last().toLocalFile())),
             qPrintable(MessageBox::last().text));
    QVERIFY(!first.isEmpty());
    QCOMPARE(bytes(path), first);
}

// A desktop whose opener finds no program for the workbook (xdg-open ends with an error): where the
// workbook was written is said, with its folder offered.
void TestDocuments::workbookNoProgramOpensIsSaid()
{
    QTemporaryDir bin;
    QFile opener(bin.filePath("xdg-open"));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nexit 3\n");
    opener.close();
    opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ":" + path);
    DocumentActions::setUrlOpener({});
    MemoryStore store = wizardStore();
    auto w = openWindow(store);
    QVERIFY(calculate(*w, kFourSizes));
    MessageBox::resetRecord();
    MessageBox::setNextAnswer(MessageBox::Answer::No);
    press(*w, Qt::Key_N);
    QTRY_COMPARE(MessageBox::shownCount(), 1);
    qputenv("PATH", path);
    QCOMPARE(workbooks().size(), 1);
    QCOMPARE(MessageBox::last().kind, QString("question"));
    QVERIFY2(MessageBox::last().text.contains(QDir::toNativeSeparators(m_dir->filePath("books"))),
             qPrintable(MessageBox::last().text));
}

void TestDocuments::cardOfResults()
{
    QTemporaryDir dir;
    // A folder whose "fi" the card's font draws as one glyph: the path still reads as written.
    const QString database = dir.filePath("profiles/Data.mdb");
    auto store = chosenDatabase(database);
    auto w = openWindow(*store);
    QVERIFY(calculate(*w, kFourSizes));
    press(*w, Qt::Key_P);
    QCOMPARE(m_previewed.size(), 1);

    const QString pdf = dir.filePath("card.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        setUpCardPrinter(printer);
        QVERIFY(printCard(printer, m_previewed.first()));
    }
    QCOMPARE(pdfPages(pdf), 1);
    const QString text = pdfText(pdf);
    const QStringList words = pdfWords(text);
    for (const QString input : {"Литье", "(Тип", "11)", "300", "25", "Разовые", "0,5", "Чистовая"})
        QVERIFY2(words.contains(input), qPrintable(input));
    QCOMPARE(wordsAfter(text, "Номинальный размер, мм"), QStringList({"10", "50", "150", "280"}));
    QCOMPARE(wordsAfter(text, "Общий припуск на сторону, мм, не более"), QStringList({"1,1", "1,4", "1,6", "2,2"}));
    QCOMPARE(wordsAfter(text, "Класс размерной точности отливок"), QStringList({"12"}));
    QVERIFY2(text.contains("выбранный файл " + QDir::toNativeSeparators(database)), qPrintable(text));
    QVERIFY(text.contains(QDate::currentDate().toString("dd.MM.yyyy")));
}

void TestDocuments::previewShowsOnePage()
{
    MemoryStore store = wizardStore();
    auto w = openWindow(store);
    QVERIFY(calculate(*w, kFourSizes));
    QPrinter printer(QPrinter::HighResolution);
    setUpCardPrinter(printer);
    std::unique_ptr<QPrintPreviewDialog> dialog(cardPreviewDialog(printer, *w->documents()->report(), w.get()));
    dialog->show();
    auto *pages = dialog->findChild<QPrintPreviewWidget *>();
    QVERIFY(pages);
    QTRY_COMPARE(pages->pageCount(), 1);
    const QString shot = qEnvironmentVariable("TOCHLIT_SHOTS");
    if (!shot.isEmpty()) {
        dialog->resize(900, 1000);
        pages->fitInView();
        QTest::qWait(100);
        dialog->grab().save(shot + "/preview.png");
    }
}

// "Печать" and "Сохранить в PDF" stand on the preview's tool bar, shown, at its default size; the
// PDF is offered beside the workbooks under the workbook's name, which the print dialog's file
// takes as well, and is written there.
void TestDocuments::previewOffersPrintAndPdf()
{
    MemoryStore store = wizardStore();
    auto w = openWindow(store);
    QVERIFY(calculate(*w, kOneSize));
    const QString base = QDate::currentDate().toString(Qt::ISODate) + " отливка 500 мм";
    const QString suggested = w->documents()->suggestedPdf();
    QCOMPARE(suggested, QDir(m_dir->filePath("books")).filePath(base + ".pdf"));

    QPrinter printer(QPrinter::HighResolution);
    setUpCardPrinter(printer);
    std::unique_ptr<QPrintPreviewDialog> dialog(
        cardPreviewDialog(printer, *w->documents()->report(), w.get(), suggested));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QCOMPARE(printer.docName(), base);
    auto *bar = dialog->findChild<QToolBar *>();
    QVERIFY(bar);
    for (const char *name : {"print", "savePdf"}) {
        auto *action = dialog->findChild<QAction *>(name);
        QVERIFY2(action, name);
        QToolButton *button = nullptr;
        for (QToolButton *b : bar->findChildren<QToolButton *>())
            if (b->defaultAction() == action)
                button = b;
        QVERIFY2(button && button->isVisible() && bar->rect().contains(button->geometry()), name);
        QVERIFY(!button->text().isEmpty());
    }
    QCOMPARE(dialog->findChild<QAction *>("print")->text(), QString("Печать"));

    const QString chosen = m_dir->filePath("card");
    PathChooser::setNextPath(chosen);
    dialog->findChild<QAction *>("savePdf")->trigger();
    QCOMPARE(PathChooser::lastOffered(), suggested);
    QCOMPARE(pdfPages(chosen + ".pdf"), 1);
    QCOMPARE(MessageBox::shownCount(), 0);
}

void TestDocuments::printFailureReported()
{
    MemoryStore store = wizardStore();
    auto w = openWindow(store);
    QVERIFY(calculate(*w, kOneSize));
    QPrinter printer(QPrinter::HighResolution);
    setUpCardPrinter(printer);
    std::unique_ptr<QPrintPreviewDialog> dialog(cardPreviewDialog(printer, *w->documents()->report(), w.get()));

    // "Печать" in the preview to a PDF where no file can be written.
    QPrinter target(QPrinter::HighResolution);
    target.setOutputFormat(QPrinter::PdfFormat);
    const QString file = m_dir->filePath("no such folder/card.pdf");
    target.setOutputFileName(file);
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    emit dialog->paintRequested(&target);
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::last().text,
             QString("Не удалось записать карточку в файл «%1»: %2.\nПрежний файл, если он был, не изменён.")
                 .arg(QDir::toNativeSeparators(file), writeFailureReason(ENOENT, file)));
}

// The disk takes no byte more: the workbook and the card's PDF each say why they were not written,
// an earlier file is byte for byte as it was, and nothing else is left in its folder.
void TestDocuments::fullDiskWritesNothing()
{
    MemoryStore store = wizardStore();
    auto w = openWindow(store);
    QVERIFY(calculate(*w, kOneSize));

    press(*w, Qt::Key_N);
    QCOMPARE(workbooks().size(), 1);
    const QString book = m_dir->filePath("books/" + workbooks().first());
    const QByteArray earlierBook = fileBytes(book);
    MessageBox::resetRecord();
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    {
        FullDisk full;
        press(*w, Qt::Key_N);
    }
    QCOMPARE(MessageBox::shownCount(), 1);
    QVERIFY2(MessageBox::last().text.startsWith("Не удалось записать книгу")
                 && MessageBox::last().text.contains(writeFailureReason(FullDisk::kError, book)),
             qPrintable(MessageBox::last().text));
    QCOMPARE(QDir(m_dir->filePath("books")).entryList(QDir::Files | QDir::Hidden), QStringList{workbooks().first()});
    QCOMPARE(fileBytes(book), earlierBook);
    QCOMPARE(m_opened.size(), 1);

    QVERIFY(QDir().mkpath(m_dir->filePath("cards")));
    const QString pdf = m_dir->filePath("cards/card.pdf");
    QPrinter target(QPrinter::HighResolution);
    target.setOutputFormat(QPrinter::PdfFormat);
    target.setOutputFileName(pdf);
    setUpCardPrinter(target);
    QVERIFY(printCard(target, *w->documents()->report()));
    const QByteArray earlierCard = fileBytes(pdf);
    QCOMPARE(pdfPages(pdf), 1);
    std::unique_ptr<QPrintPreviewDialog> dialog(cardPreviewDialog(target, *w->documents()->report(), w.get()));
    MessageBox::resetRecord();
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    {
        FullDisk full;
        emit dialog->paintRequested(&target);
    }
    QCOMPARE(MessageBox::shownCount(), 1);
    QVERIFY2(MessageBox::last().text.startsWith(
                 QString("Не удалось записать карточку в файл «%1»: %2.")
                     .arg(QDir::toNativeSeparators(pdf), writeFailureReason(FullDisk::kError, pdf))),
             qPrintable(MessageBox::last().text));
    QCOMPARE(fileBytes(pdf), earlierCard);
    QCOMPARE(QDir(m_dir->filePath("cards")).entryList(QDir::Files | QDir::Hidden), QStringList{"card.pdf"});
}

// The results were computed on a database file; then "Встроенные данные" is put in use. The card
// and the workbook of those results still name the file they were computed on.
void TestDocuments::databaseOfTheCalculation()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Data.mdb");
    auto store = chosenDatabase(file);
    auto w = openWindow(*store);
    QVERIFY(calculate(*w, kOneSize));
    store->setDatabase({std::make_unique<MemoryStore>(wizardStore()), ReferenceData::Kind::Shipped,
                        dir.filePath("tochlit-reference.sqlite")});
    w->databaseChanged();
    QCOMPARE(w->pageControl()->currentStep(), 1);

    const QString computedOn = "выбранный файл " + QDir::toNativeSeparators(file);
    press(*w, Qt::Key_P);
    QCOMPARE(m_previewed.size(), 1);
    QCOMPARE(m_previewed.first().database, computedOn);
    press(*w, Qt::Key_N);
    QCOMPARE(workbooks().size(), 1);
    const XlsxSheet sheet = readXlsxSheet(QDir(m_dir->filePath("books")).filePath(workbooks().first()));
    QCOMPARE(sheet.cell(QString("B%1").arg(sheet.rowNamed("Справочные данные"))).value, computedOn);
}

// One calculation of a casting of class 9т and mass class 7т whose second nominal size was removed
// after the results were shown: the results page, the card, the workbook, tochlit-calc's table,
// CSV and JSON, and the calculation file saved give every cell the same text.
void TestDocuments::everyOutputAgrees()
{
    QTemporaryDir dir;
    const QString database = dir.filePath("letters.sqlite");
    QVERIFY(writeSqliteCopy(letterClassStore(), database));
    MemoryStore store = letterClassStore();
    auto w = openWindow(store);
    Casting casting = kOneSize;
    casting.sizes = {"120", "50"};
    QVERIFY(calculate(*w, casting));
    Person person(*w);
    person.pass("sButton2", 3);
    person.click("NomRazmerBut");
    person.click("sSpeedButton41");
    person.click("sok4_2");
    person.click(casting.kind);
    person.pass("sdalee4_1", 4);
    QCOMPARE(MessageBox::shownCount(), 0);

    Cells page;
    for (const ResultCell &cell : filledCells(4))
        page.insert(cell.cell, named<QLabel>(*w, qPrintable(cell.cell))->text());
    QCOMPARE(page["klastochn1"], QString("9т"));
    QCOMPARE(page["KlassTochnM1"], QString("7т"));
    for (const char *cell : {"razlabel2", "DopRazmer2", "DopFormi2", "ObDopusk2", "pripusk2"})
        QCOMPARE(page[cell], QString("-"));
    // The class came from a printed range: its hint names it.
    const QString hint = named<QLabel>(*w, "klastochn1")->toolTip();
    QVERIFY2(hint.contains("как напечатано: 7-10"), qPrintable(hint));

    // Each output's cells by name, compared with the page's: those of the size in use, or of all
    // four sizes where the output has them.
    const auto agrees = [&](const QString &output, const Cells &cells, int sizes) {
        QStringList differences;
        for (const ResultCell &cell : filledCells(sizes))
            if (cells.value(cell.cell, "<none>") != page.value(cell.cell))
                differences << QString("%1 %2: \"%3\", the page \"%4\"")
                                   .arg(output, cell.cell, cells.value(cell.cell, "<none>"), page.value(cell.cell));
        return differences;
    };
    QStringList differences;
    // A text laid out as rows named as on the page, one word a figure: the card and the table.
    const auto byRowNames = [](const QString &text) {
        Cells cells;
        for (const ResultRow &row : QList<ResultRow>{sizeHeadings()} + resultRows()) {
            if (row.field.isEmpty())
                continue;
            const QStringList words = wordsAfter(text, row.name);
            for (int k = 0; k < words.size(); ++k)
                cells.insert(cellOf(row, row.perSize ? k + 1 : 0).cell, words[k]);
        }
        return cells;
    };

    // The card.
    press(*w, Qt::Key_P);
    QCOMPARE(m_previewed.size(), 1);
    const QString pdf = dir.filePath("card.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        setUpCardPrinter(printer);
        QVERIFY(printCard(printer, m_previewed.first()));
    }
    differences << agrees("card", byRowNames(pdfText(pdf)), 1);

    // The workbook: a number as the spreadsheet shows it, with the decimal comma.
    press(*w, Qt::Key_N);
    QCOMPARE(workbooks().size(), 1);
    const XlsxSheet sheet = readXlsxSheet(QDir(m_dir->filePath("books")).filePath(workbooks().first()));
    QVERIFY(sheet.read);
    Cells book;
    for (const ResultRow &row : QList<ResultRow>{sizeHeadings()} + resultRows()) {
        const int at = sheet.rowNamed(row.name);
        for (int k = 1; k <= (row.perSize ? 4 : 1); ++k) {
            const XlsxCell cell = sheet.cell(QString("%1%2").arg(QChar('A' + k)).arg(at));
            if (!cell.kind.isEmpty())
                book.insert(cellOf(row, row.perSize ? k : 0).cell,
                            cell.kind == "n" ? QString(cell.value).replace('.', ',') : cell.value);
        }
    }
    QCOMPARE(sheet.cell(QString("B%1").arg(sheet.rowNamed("Класс размерной точности отливок"))).kind, QString("s"));
    differences << agrees("workbook", book, 1);

    // tochlit-calc on the same rows, for the casting as it now stands.
    const auto calc = [&](const QString &format) {
        QString out, err;
        QByteArray none;
        QBuffer in(&none);
        in.open(QIODevice::ReadOnly);
        QTextStream outStream(&out), errStream(&err);
        cli::CalcStreams streams{outStream, errStream, in};
        const QStringList args = {"--process",   "5",     "--alloy",    "1",      "--size",    "500",
                                  "--thickness", "10",    "--length",   "200",    "--mould",   "multiple",
                                  "--treatment", "none",  "--mass",     "2,5",    "--nominal", "120",
                                  "--machining", "rough", "--database", database, "--format",  format};
        const int status = cli::runCalc(args, {dir.path(), dir.path(), QString(), false}, streams);
        outStream.flush();
        if (status != cli::kAllComputed)
            qWarning() << err;
        return out;
    };
    differences << agrees("tochlit-calc table", byRowNames(calc("table")), 1);
    const CsvFile csv = parseCsv("calc.csv", calc("csv"));
    Cells csvCells;
    for (int i = 0; i < csv.header.size() && !csv.records.isEmpty(); ++i)
        csvCells.insert(csv.header[i], csv.records.first().cells.value(i));
    differences << agrees("tochlit-calc CSV", csvCells, 4);
    const QJsonObject json = QJsonDocument::fromJson(calc("json").toUtf8()).array().at(0).toObject();
    Cells jsonCells;
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        // A number stands for the page's text where that text reads as the same number.
        const QString shown = page.value(it.key());
        if (it.value().isString())
            jsonCells.insert(it.key(), it.value().toString());
        else if (it.value().isNull())
            jsonCells.insert(it.key(), QStringLiteral("-"));
        else if (it.value().isDouble())
            jsonCells.insert(it.key(), text::isDecimal(shown) && text::readDecimal(shown) == it.value().toDouble()
                                           ? shown
                                           : QString::number(it.value().toDouble()));
    }
    differences << agrees("tochlit-calc JSON", jsonCells, 1);

    // The calculation file.
    const QString saved = dir.filePath("casting.tochlit");
    PathChooser::setNextPath(saved);
    QVERIFY(w->fileActions()->N2Click());
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    Cells fileCells;
    const QJsonObject figures = QJsonDocument::fromJson(file.readAll()).object()["figures"].toObject();
    for (auto it = figures.constBegin(); it != figures.constEnd(); ++it)
        fileCells.insert(it.key(), it.value().toString());
    differences << agrees("calculation file", fileCells, 1);

    QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
}

QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
