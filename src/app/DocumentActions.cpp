#include "app/DocumentActions.h"

#include "app/TForm1.h"
#include "document/ResultCard.h"
#include "document/Workbook.h"
#include "document/WorkbookPlace.h"
#include "refdata/ReferenceData.h"
#include "widgets/MessageBox.h"
#include "worksheet/Fields.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QUrl>
#include <memory>

namespace {

DocumentActions::UrlOpener &urlOpener()
{
    static DocumentActions::UrlOpener opener;
    return opener;
}

DocumentActions::Preview &preview()
{
    static DocumentActions::Preview p;
    return p;
}

QString &workbookFolder()
{
    static QString folder;
    return folder;
}

const QString kExcelCaption = QStringLiteral("Открыть в Еxcel");
const QString kPrintCaption = QStringLiteral("Печать");

void showPreview(QWidget *parent, const ResultsReport &report)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpCardPrinter(printer);
    std::unique_ptr<QPrintPreviewDialog> dialog(cardPreviewDialog(printer, report, parent));
    dialog->exec();
}

// A key of the window that works wherever the window is active, as long as its item is enabled.
void bindShortcut(TForm1 &form, QAction *action, const QKeySequence &keys)
{
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    form.addAction(action);
}

} // namespace

DocumentActions::DocumentActions(TForm1 &form, QAction *excel, QAction *print)
    : QObject(&form), m_form(form), m_excel(excel), m_print(print)
{
    for (QAction *a : {m_excel, m_print})
        a->setEnabled(false);
    bindShortcut(form, m_excel, QKeySequence(Qt::CTRL | Qt::Key_N));
    bindShortcut(form, m_print, QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(m_excel, &QAction::triggered, this, &DocumentActions::xcel1Click);
    connect(m_print, &QAction::triggered, this, &DocumentActions::N7Click);
}

void DocumentActions::resultsShown()
{
    m_shown = m_form.worksheet().detachedCopy();
    // The figures were computed on the database in use now; another may be put in use later,
    // while these results stay what the documents give.
    m_shownDatabase = databaseInWords(m_form.referenceData(), m_form.store());
    m_excel->setEnabled(true);
    m_print->setEnabled(true);
}

void DocumentActions::forgetResults()
{
    m_shown.reset();
    m_shownDatabase.clear();
    m_excel->setEnabled(false);
    m_print->setEnabled(false);
}

std::optional<ResultsReport> DocumentActions::report() const
{
    if (!m_shown)
        return std::nullopt;
    return resultsReport(*m_shown, m_shownDatabase, QDate::currentDate());
}

void DocumentActions::xcel1Click()
{
    const std::optional<ResultsReport> shown = report();
    if (!shown)
        return;
    const QString folder = workbookFolder().isEmpty() ? defaultWorkbookFolder() : workbookFolder();
    QString error;
    const QString path = claimWorkbookFile(folder, workbookBaseName(shown->date, m_shown->get(field::srazmer)), &error);
    if (path.isEmpty()) {
        MessageBox::warning(&m_form, kExcelCaption, error);
        return;
    }
    error = writeWorkbook(*shown, path);
    if (!error.isEmpty()) {
        // The empty file that held the name goes: nothing half-written is left behind.
        QFile::remove(path);
        MessageBox::warning(&m_form, kExcelCaption, error);
        return;
    }
    m_lastWorkbook = path;
    const QUrl url = QUrl::fromLocalFile(path);
    const bool opened = urlOpener() ? urlOpener()(url) : QDesktopServices::openUrl(url);
    if (!opened) {
        MessageBox::warning(&m_form, kExcelCaption,
                            QStringLiteral("Книга записана в файл\n%1\n\nПрограмма для открытия таблиц не найдена: "
                                           "откройте этот файл вручную.")
                                .arg(QDir::toNativeSeparators(path)));
    }
}

void DocumentActions::N7Click()
{
    const std::optional<ResultsReport> shown = report();
    if (!shown)
        return;
    if (preview())
        preview()(&m_form, *shown);
    else
        showPreview(&m_form, *shown);
}

void DocumentActions::setUrlOpener(UrlOpener opener) { urlOpener() = std::move(opener); }
void DocumentActions::setPreview(Preview p) { preview() = std::move(p); }
void DocumentActions::setWorkbookFolder(const QString &folder) { workbookFolder() = folder; }

QPrintPreviewDialog *cardPreviewDialog(QPrinter &printer, const ResultsReport &report, QWidget *parent)
{
    auto *dialog = new QPrintPreviewDialog(&printer, parent);
    dialog->setWindowTitle(QStringLiteral("Печать: результаты расчета"));
    // The dialog asks for its pages both to show them and to print them; printing to a printer
    // that cannot be painted on (a PDF file in a folder without the right to write) is reported.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [report, dialog](QPrinter *target) {
        QString why;
        if (printCard(*target, report, &why))
            return;
        const QString file = target->outputFileName();
        MessageBox::warning(dialog, kPrintCaption,
                            file.isEmpty() ? QStringLiteral("Не удалось напечатать карточку: %1.").arg(why)
                                           : QStringLiteral("Не удалось записать карточку в файл «%1»: %2.\nПрежний "
                                                            "файл, если он был, не изменён.")
                                                 .arg(QDir::toNativeSeparators(file), why));
    });
    return dialog;
}

QString databaseInWords(const ReferenceData *data, const RefStore &store)
{
    if (data)
        return data->describe();
    const QString location = store.location();
    return location.isEmpty() ? QStringLiteral("не указаны") : QDir::toNativeSeparators(location);
}
