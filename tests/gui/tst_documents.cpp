// "Открыть в Еxcel" and "Печать" in the real window: disabled, with their keys inert, until the
// results page has been reached; then Ctrl+N writes a new workbook of the results and hands it to
// the desktop, and Ctrl+P previews the card, here drawn to a PDF as the preview would draw it.
#include "support/PdfText.h"
#include "app/DocumentActions.h"
#include "core/WholeFile.h"
#include "document/ResultCard.h"
#include "refdata/ReferenceData.h"
#include "support/FullDisk.h"
#include "support/Wizard.h"
#include "support/XlsxSheet.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

using namespace wizard;

const Casting kOneSize = {"sSpeedButton5", 1, 1, "500", "10", "200", "t1", "t3", "2,5", {"120"}, "sSpeedButton18"};
const Casting kFourSizes = {"sSpeedButton11", 3, 3, "300", "5", "25", "t2", "t4", "0,5", {"10", "50", "150", "280"}, "sSpeedButton20"};

// The wizard's rows read as a database file the user chose.
std::unique_ptr<ReferenceData> chosenDatabase(const QString &path)
{
    return std::make_unique<ReferenceData>(
        ReferenceData::Database{std::make_unique<MemoryStore>(wizardStore()), ReferenceData::Kind::Chosen, path}, nullptr);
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
    void cardOfResults();
    void previewShowsOnePage();
    void printFailureReported();
    void fullDiskWritesNothing();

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
    QStringList workbooks() const { return QDir(m_dir->filePath("books")).entryList({"*.xlsx"}, QDir::Files, QDir::Name); }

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
                                                    {"Класс размерной точности отливок", "n:9"},
                                                    {"Допуск размеров отливок", "n:2.4"},
                                                    {"Допуск формы для степени коробления", "n:0.5"},
                                                    {"Допуск массы отливки", "n:6"},
                                                    {"Минимальный литейный припуск, не более", "n:1.5"},
                                                    {"Общий припуск на сторону, мм, не более", "n:3.4"},
                                                    {"Точность отливки", "s:-"},
                                                    {"Масса отливки, кг", "n:2.5"}};
    QTest::newRow("four sizes") << kFourSizes
                                << QList<QStringList>{{"Номинальный размер, мм", "n:10", "n:50", "n:150", "n:280"},
                                                      {"Класс размерной точности отливок", "n:12"},
                                                      {"Допуск размеров отливок", "n:1", "n:1.6", "n:2", "n:3.2"},
                                                      {"Допуск формы для степени коробления", "n:0.4", "n:0.4", "n:0.5", "n:0.64"},
                                                      {"Общий допуск, не более", "n:1.2", "n:2", "n:2.4", "n:3.6"},
                                                      {"Общий припуск на сторону, мм, не более", "n:1.1", "n:1.4", "n:1.6", "n:2.2"},
                                                      {"Минимальный литейный припуск, не более", "s:MinLitPrip"},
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

void TestDocuments::cardOfResults()
{
    QTemporaryDir dir;
    const QString database = dir.filePath("Data.mdb");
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
    QCOMPARE(MessageBox::last().text, QString("Не удалось записать карточку в файл «%1»: %2.\nПрежний файл, если он был, не изменён.")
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
    QVERIFY2(MessageBox::last().text.startsWith(QString("Не удалось записать карточку в файл «%1»: %2.")
                                                    .arg(QDir::toNativeSeparators(pdf), writeFailureReason(FullDisk::kError, pdf))),
             qPrintable(MessageBox::last().text));
    QCOMPARE(fileBytes(pdf), earlierCard);
    QCOMPARE(QDir(m_dir->filePath("cards")).entryList(QDir::Files | QDir::Hidden), QStringList{"card.pdf"});
}

QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
