// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CalculationFileActions.h"

#include "app/TForm1.h"
#include "app/WizardState.h"
#include "core/Text.h"
#include "core/Version.h"
#include "document/CalculationFile.h"
#include "document/Recalculation.h"
#include "engine/CastingSteps.h"
#include "engine/MissingFigures.h"
#include "refdata/ReferenceData.h"
#include "widgets/MessageBox.h"
#include "widgets/PathChooser.h"
#include "worksheet/Worksheet.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// The QSettings key that holds the folder of the calculation file saved or opened last.
const char kFolderKey[] = "calculationFile/folder";
const QString kSaveCaption = QStringLiteral("Сохранение расчёта");
const QString kOpenCaption = QStringLiteral("Открытие расчёта");

QString filter() { return QStringLiteral("Расчёты Tochlit (*.%1)").arg(document::kFileSuffix); }

// A snapshot of every worksheet field by name. Comparing two snapshots is how a change to the
// calculation is detected.
QHash<QString, QString> fieldsOf(const Worksheet &ws)
{
    QHash<QString, QString> fields;
    for (const QString &name : ws.names())
        fields.insert(name, ws.get(name));
    return fields;
}

// The database in use, as the file records it: its kind and its file name; "other" for a bare
// store (`data` null).
void describeDatabase(const ReferenceData *data, const RefStore &store, engine::Calculation &c)
{
    // The kind is written into the file as one of these fixed words, and a bare store is written
    // as "other".
    if (data) {
        switch (data->kind()) {
        case ReferenceData::Kind::Shipped: c.databaseKind = QStringLiteral("shipped"); break;
        case ReferenceData::Kind::StartFolder: c.databaseKind = QStringLiteral("start-folder"); break;
        case ReferenceData::Kind::Chosen: c.databaseKind = QStringLiteral("chosen"); break;
        }
        c.databaseFile = QFileInfo(data->location()).fileName();
        return;
    }
    c.databaseKind = QStringLiteral("other");
    c.databaseFile = QFileInfo(store.location()).fileName();
}

} // namespace

// The object is parented to the window, so it lives as long as the window does. Both actions are
// added to the window with a window-wide context, so Shift+F12 and Ctrl+O work wherever the focus
// is inside it. The closing snapshot makes a fresh window count as unmodified.
CalculationFileActions::CalculationFileActions(TForm1 &form, QAction *save, QAction *open)
    : QObject(&form), m_form(form)
{
    setObjectName(QStringLiteral("calculationFileActions"));
    save->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F12));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    for (QAction *a : {save, open}) {
        a->setShortcutContext(Qt::WindowShortcut);
        form.addAction(a);
    }
    connect(save, &QAction::triggered, this, [this] { N2Click(); });
    connect(open, &QAction::triggered, this, [this] { N3Click(); });
    markUnmodified();
}

// Compares the current fields with the snapshot taken at construction or at the last save or open.
// A field changed and then set back counts as unmodified.
bool CalculationFileActions::isModified() const { return fieldsOf(m_form.worksheet()) != m_unmodified; }

// Returns true when there is nothing to lose, or when the person chooses to discard. On Save, the
// result is whether the save succeeded, so cancelling the save dialog also keeps the current
// calculation. Any other answer cancels.
bool CalculationFileActions::mayDrop(const QString &caption, const QString &then)
{
    if (!isModified())
        return true;
    // A calculation never saved (nor opened from a file) is not one changed since its saving.
    const QString state = m_fromFile ? QStringLiteral("Текущий расчёт изменён после сохранения.")
                                     : QStringLiteral("Текущий расчёт не сохранён.");
    switch (MessageBox::saveFirst(&m_form, caption, state + QStringLiteral(" Сохранить его ") + then)) {
    case MessageBox::Answer::Save: return N2Click();
    case MessageBox::Answer::Yes: return true;
    default: return false;
    }
}

void CalculationFileActions::markUnmodified() { m_unmodified = fieldsOf(m_form.worksheet()); }

// The folder is chosen in this order: the remembered one, then Documents, then the home folder.
// Each is used only if it exists as a directory.
QString CalculationFileActions::folder() const
{
    // A folder that is there: a file dialog given one that is not starts somewhere else (the
    // start folder, or the home folder with the missing name typed in as a file name).
    const QString remembered = QSettings().value(QString::fromLatin1(kFolderKey)).toString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Only the folder of the file is remembered, not the file itself.
void CalculationFileActions::rememberFolder(const QString &path)
{
    QSettings().setValue(QString::fromLatin1(kFolderKey), QFileInfo(path).absolutePath());
}

// With an overall size of 100, the name reads "Расчёт <today's ISO date>, 100 мм." followed by the
// suffix. Before the size is calculated, the name carries only the date.
QString CalculationFileActions::suggestedName() const
{
    // The date, and the casting's largest size once it is calculated.
    QString name = QStringLiteral("Расчёт %1").arg(QDate::currentDate().toString(Qt::ISODate));
    const engine::Calculation c = captureCalculation(m_form);
    if (!c.overallSize.isEmpty())
        name += QStringLiteral(", %1 мм").arg(c.overallSize);
    return name + QLatin1Char('.') + document::kFileSuffix;
}

// Returns true only when the file was written. The suffix is compared without regard to case, so a
// typed suffix in other letter case is not doubled. After success, the snapshot is renewed and
// m_fromFile is set, so later prompts say the calculation changed since its saving.
bool CalculationFileActions::N2Click()
{
    QString path = PathChooser::saveFile(&m_form, kSaveCaption, QDir(folder()).filePath(suggestedName()), filter());
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().compare(document::kFileSuffix, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + document::kFileSuffix;

    engine::Calculation c = captureCalculation(m_form);
    describeDatabase(m_form.referenceData(), m_form.store(), c);
    c.programVersion = QString::fromLatin1(kProgramVersion);
    c.saved = QDateTime::currentDateTime();
    try {
        document::writeCalculationFile(path, c);
    } catch (const document::FileError &e) {
        MessageBox::warning(&m_form, kSaveCaption, QStringLiteral("Расчёт не сохранён.\n\n") + e.message());
        return false;
    }
    rememberFolder(path);
    markUnmodified();
    m_fromFile = true;
    return true;
}

bool CalculationFileActions::N3Click()
{
    const QString path = PathChooser::openFile(&m_form, kOpenCaption, folder(), filter());
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return false;
    return openFile(path);
}

// Works in a fixed order: read and check the file, ask whether to drop the current calculation,
// compute the whole calculation apart from the window, and only then rebuild the window. Every
// return before startAfresh leaves the window as it was. The folder is remembered as soon as the
// file reads well, even if the opening stops later.
bool CalculationFileActions::openFile(const QString &path)
{
    const QString name = text::pathExcerpt(QFileInfo(path).fileName());
    const QString untouched = QStringLiteral("\n\nТекущий расчёт не изменён.");

    // The whole file is checked before anything changes.
    engine::Calculation c;
    try {
        c = document::readCalculationFile(path);
    } catch (const document::FileError &e) {
        MessageBox::warning(&m_form, kOpenCaption,
                            QStringLiteral("Расчёт из файла «%1» не открыт.\n\n").arg(name) + e.message() + untouched);
        return false;
    }
    rememberFolder(path);

    if (!mayDrop(kOpenCaption, QStringLiteral("прежде чем открыть расчёт из файла «%1»?").arg(name)))
        return false;

    // Computed first apart from the window: every figure the data lacks is asked for now, all of
    // them in one question (as a step of the wizard asks for its own), and a step the data in use
    // cannot take stops the opening before the window changes.
    if (!askMissingFiguresFirst(Worksheet(), m_form.store(), [&](Worksheet &) { engine::runSteps(c, m_form.store()); }))
        return false;
    try {
        // A second run apart from the window. A cancellation returns quietly, and any other error
        // explains that the data in use cannot repeat the calculation.
        engine::runSteps(c, m_form.store());
    } catch (const CalculationCancelled &) {
        return false;
    } catch (const TochlitError &e) {
        MessageBox::warning(&m_form, kOpenCaption,
                            QStringLiteral("Расчёт из файла «%1» не открыт: на справочных данных, что используются "
                                           "сейчас, его не повторить.\n\n%2")
                                    .arg(name, e.message())
                                + untouched);
        return false;
    }

    m_form.startAfresh();
    // replayCalculation returns the name of the step that failed, or an empty string when every
    // step ran.
    const QString failed = replayCalculation(m_form, c);
    // The snapshot is taken even after a partial restore, so the restored state counts as
    // unmodified.
    markUnmodified();
    m_fromFile = true;
    if (!failed.isEmpty()) {
        MessageBox::warning(
            &m_form, kOpenCaption,
            QStringLiteral("Расчёт из файла «%1» восстановлен не полностью: шаг «%2» не выполнен.").arg(name, failed));
        // Returns true because the window has already changed.
        return true;
    }

    const QList<document::FigureChange> changes =
        document::changedFigures(c.figures, document::figuresOf(c, m_form.worksheet()));
    if (!changes.isEmpty()) {
        QStringList lines;
        for (const document::FigureChange &change : changes)
            lines << QStringLiteral("• %1: было %2, стало %3").arg(change.name, change.before, change.now);
        QString text = QStringLiteral("Расчёт из файла «%1» выполнен заново на справочных данных, что используются "
                                      "сейчас. Эти значения отличаются от записанных в файле:\n\n")
                           .arg(name)
                       + lines.join(QLatin1Char('\n'));
        // When the file names the database it was saved with, that name is added as a hint to why
        // the figures differ.
        if (!c.databaseFile.isEmpty())
            text += QStringLiteral("\n\nФайл был сохранён с базой данных «%1».").arg(text::pathExcerpt(c.databaseFile));
        MessageBox::warning(&m_form, kOpenCaption, text);
    }
    return true;
}
