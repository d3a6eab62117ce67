// SPDX-License-Identifier: GPL-3.0-or-later
// "Сохранить" and "Открыть" on the real window: a calculation saved at any step and opened again
// brings every control, the summary, the worksheet and the results back as a person left them;
// a file that is not a whole, possible calculation is refused and changes nothing; a failed write
// keeps the earlier file; a figure the data in use gives otherwise is named with both values; the
// figures the data in use lacks are asked for in one question, and declined there they leave the
// calculation as it was.
#include "app/CalculationFileActions.h"
#include "app/DocumentActions.h"
#include "core/WholeFile.h"
#include "refdata/ReferenceData.h"
#include "refdata/UserFigures.h"
#include "support/FigureAnswers.h"
#include "support/FullDisk.h"
#include "support/Wizard.h"
#include "widgets/FocusFrame.h"
#include "widgets/MessageBox.h"
#include "widgets/PathChooser.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace wizard;

namespace {

const Casting kOneSize = {"sSpeedButton5", 1, 1, "500", "10", "200", "t1", "t3", "2,5", {"120"}, "sSpeedButton18"};
const Casting kFourSizes = {"sSpeedButton11", 3, 3, "300", "5", "25", "t2", "t4", "0,5", {"10", "50", "150", "280"},
                            "sSpeedButton20"};

// How far a person takes the casting before saving.
enum class Until { Nothing, Step2Choice, Step3Mass, Results, ResultsThenBackToStep2 };

void drive(Person &p, const Casting &c, Until until)
{
#define STEP(call)                                                                                                     \
    do {                                                                                                               \
        call;                                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (0)
    if (until == Until::Nothing)
        return;
    STEP(p.step1(c.process, c.processTab, c.alloy, c.size));
    if (until == Until::Step2Choice) {
        STEP(p.type("tolshina3_1", c.thickness));
        p.click("sok5");
        STEP(p.type("dlina3_1", c.length));
        p.click("sok6");
        p.click(c.mould);
        return;
    }
    STEP(p.step2(c));
    if (until == Until::Step3Mass) {
        STEP(p.type("massaedit4_1", c.mass));
        p.click("sok4_1");
        return;
    }
    STEP(p.step3(c));
    if (until == Until::ResultsThenBackToStep2) {
        STEP(p.pass("sButton2", 3));
        STEP(p.pass("snazad4_1", 2));
    }
#undef STEP
}

// Everything a person can see or use, control by control: texts, hints, enabled, pressed and
// shown states, the entries' texts and limits, the progress bars, the current sub-steps, the tabs
// and the page shown, and every field of the worksheet.
QMap<QString, QString> windowState(const TForm1 &w)
{
    QMap<QString, QString> state;
    for (QWidget *c : w.findChildren<QWidget *>()) {
        const QString name = c->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        QString v = QString("enabled=%1 shown=%2").arg(c->isEnabled()).arg(c->isVisibleTo(&w));
        if (auto *e = qobject_cast<NumericEntry *>(c))
            v += QString(" text=%1 min=%2 max=%3 length=%4")
                     .arg(e->plainText())
                     .arg(e->minValue())
                     .arg(e->maxValue())
                     .arg(e->maxLength());
        else if (auto *l = qobject_cast<QLabel *>(c))
            v += " text=" + l->text() + " hint=" + l->toolTip() + " own=" + l->property("own").toString();
        else if (auto *b = qobject_cast<QAbstractButton *>(c))
            v += QString(" text=%1 checked=%2 hint=%3").arg(b->text()).arg(b->isChecked()).arg(b->toolTip());
        else if (auto *bar = qobject_cast<QProgressBar *>(c))
            v += QString(" value=%1").arg(bar->value());
        if (auto *f = qobject_cast<FocusFrame *>(c))
            v += QString(" default=%1").arg(f->isDefaultFrame());
        QString key = name;
        for (int n = 2; state.contains(key); ++n)
            key = QString("%1#%2").arg(name).arg(n);
        state.insert(key, v);
    }
    for (int n = 1; n <= 4; ++n)
        state.insert(QString("tab %1").arg(n), QString::number(w.pageControl()->isStepEnabled(n)));
    state.insert("page", QString::number(w.pageControl()->currentStep()));
    for (const QString &field : const_cast<TForm1 &>(w).worksheet().names())
        state.insert("worksheet " + field, const_cast<TForm1 &>(w).worksheet().get(field));
    return state;
}

// A window of its own takes the casting as far as asked and saves it to `path`; `state`, when
// given, receives what the window showed once saved.
void saveDriven(RefStore &store, const Casting &c, Until until, const QString &path,
                QMap<QString, QString> *state = nullptr)
{
    auto w = openWindow(store);
    Person person(*w);
    drive(person, c, until);
    if (QTest::currentTestFailed())
        return;
    PathChooser::setNextPath(path);
    QVERIFY(w->fileActions()->N2Click());
    QVERIFY(!w->fileActions()->isModified());
    if (state)
        *state = windowState(*w);
}

void compareStates(const QMap<QString, QString> &actual, const QMap<QString, QString> &expected)
{
    QStringList differences;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (actual.value(it.key(), "<none>") != it.value())
            differences
                << QString("%1: \"%2\", expected \"%3\"").arg(it.key(), actual.value(it.key(), "<none>"), it.value());
    for (auto it = actual.cbegin(); it != actual.cend(); ++it)
        if (!expected.contains(it.key()))
            differences << QString("%1 is new: \"%2\"").arg(it.key(), it.value());
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A whole calculation as a file holds it: the first casting of kOneSize, on the results page.
QJsonObject wholeCalculation()
{
    return QJsonObject{
        {"format", "tochlit-calculation"},
        {"version", 1},
        {"program", QJsonObject{{"name", "Tochlit"}, {"version", "0.1"}}},
        {"saved", "2026-12-01T10:00:00"},
        {"database", QJsonObject{{"kind", "other"}, {"file", "memory"}}},
        {"inputs", QJsonObject{{"process", 5},
                               {"alloy", 1},
                               {"overallSize", "500"},
                               {"thickness", "10"},
                               {"length", "200"},
                               {"mould", "multiple"},
                               {"treatment", "not-heat-treated"},
                               {"mass", "2,5"},
                               {"nominalSizes", QJsonArray{"120"}},
                               {"machining", "rough"}}},
        {"completed", QJsonArray{"process", "alloy", "size", "step2", "thickness", "length", "warpage", "step3", "mass",
                                 "sizes", "machining", "step4"}},
        {"page", 4},
        {"subStep", 0},
        {"figures", QJsonObject{{"klastochn1", "9"},
                                {"stepentochn1", "5"},
                                {"stepkorob1", "4"},
                                {"KlassTochnM1", "8"},
                                {"DopMassi1", "6"},
                                {"ryad1", "7"},
                                {"MinLitPrip1", "1,5"},
                                {"razlabel1", "120"},
                                {"DopRazmer1", "2,4"},
                                {"DopFormi1", "0,5"},
                                {"ObDopusk1", "2,8"},
                                {"pripusk1", "3,4"}}},
    };
}

QByteArray withInput(const char *key, const QJsonValue &value)
{
    QJsonObject root = wholeCalculation();
    QJsonObject inputs = root["inputs"].toObject();
    inputs[key] = value;
    root["inputs"] = inputs;
    return QJsonDocument(root).toJson();
}

QByteArray withRoot(const QJsonObject &changes)
{
    QJsonObject root = wholeCalculation();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        root[it.key()] = it.value();
    return QJsonDocument(root).toJson();
}

} // namespace

Q_DECLARE_METATYPE(wizard::Casting)
Q_DECLARE_METATYPE(Until)

class TestCalculationFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName("TochlitTest");
    }
    void init() { MessageBox::resetRecord(); }

    void roundTrip_data();
    void roundTrip();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void failedWriteKeepsTheEarlierFile_data();
    void failedWriteKeepsTheEarlierFile();
    void changedFigureIsNamed();
    void dialogsStartInAFolderThatIsThere();
    void declinedFigureKeepsTheCalculation();
    void missingFiguresAskedTogetherWhenOpening();
    void unsavedChangesAreAskedAbout();
    void keysWorkWhileTheWindowIsActive();
    void resultItemsFollowTheOpenedCalculation();
    void classCodesOfAnEarlierVersion();
};

void TestCalculationFile::roundTrip_data()
{
    QTest::addColumn<Casting>("casting");
    QTest::addColumn<Until>("until");
    QTest::newRow("nothing entered") << kOneSize << Until::Nothing;
    QTest::newRow("one size, results") << kOneSize << Until::Results;
    QTest::newRow("four sizes, results") << kFourSizes << Until::Results;
    QTest::newRow("step 2, mould chosen") << kOneSize << Until::Step2Choice;
    QTest::newRow("step 3, mass confirmed") << kFourSizes << Until::Step3Mass;
    QTest::newRow("results, back on step 2") << kFourSizes << Until::ResultsThenBackToStep2;
}

// Saved from one window and opened in another that holds a different calculation: the second
// ends exactly as the first was left.
void TestCalculationFile::roundTrip()
{
    QFETCH(Casting, casting);
    QFETCH(Until, until);
    QTemporaryDir dir;
    const QString path = dir.filePath("casting.tochlit");
    MemoryStore store = wizardStore();

    QMap<QString, QString> saved;
    saveDriven(store, casting, until, path, &saved);
    if (QTest::currentTestFailed())
        return;
    const QJsonObject json = QJsonDocument::fromJson(readAll(path)).object();
    QCOMPARE(json["format"].toString(), QString("tochlit-calculation"));
    QCOMPARE(json["version"].toInt(), 1);

    auto w = openWindow(store);
    Person person(*w);
    const Casting &other = casting.process == kOneSize.process ? kFourSizes : kOneSize;
    person.step1(other.process, other.processTab, other.alloy, other.size);
    QVERIFY(w->fileActions()->isModified());
    MessageBox::resetRecord();
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    PathChooser::setNextPath(path);
    QVERIFY(w->fileActions()->N3Click());
    QCOMPARE(MessageBox::shownCount(), 1); // the question about the unsaved calculation, nothing else
    QCOMPARE(MessageBox::last().kind, QString("question"));
    QVERIFY(!w->fileActions()->isModified());
    compareStates(windowState(*w), saved);
}

void TestCalculationFile::refusedFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("said");

    const QByteArray whole = QJsonDocument(wholeCalculation()).toJson();
    QTest::newRow("empty") << QByteArray() << "пуст";
    for (const int cut : {1, int(whole.size() / 3), int(whole.size() / 2), int(whole.size() - 3)})
        QTest::addRow("truncated at %d of %d", cut, int(whole.size())) << whole.left(cut) << "обрывается";
    QTest::newRow("not JSON") << QByteArrayLiteral("PK\x03\x04 a workbook, say") << "JSON";
    QTest::newRow("a JSON list") << QByteArray("[1, 2, 3]") << "нет описания расчёта";
    QTest::newRow("another format") << withRoot({{"format", "spreadsheet"}}) << "не файл расчёта";
    QTest::newRow("newer version") << withRoot({{"version", 2}}) << "более новой версией";
    QTest::newRow("process 14") << withInput("process", 14) << "процесса 14 нет";
    QTest::newRow("negative size") << withInput("overallSize", "-500") << "«-500»: нужно целое число миллиметров";
    QTest::newRow("size above the process's limit")
        << withInput("overallSize", "4000") << "вне допустимого для процесса 5";
    QTest::newRow("thickness of the whole size") << withInput("thickness", "500") << "Толщина элемента 500";
    QTest::newRow("mass above the process's limit") << withInput("mass", "100000") << "Масса отливки";
    QTest::newRow("five nominal sizes") << withInput("nominalSizes", QJsonArray{"1", "2", "3", "4", "5"})
                                        << "от одного до четырёх";
    QTest::newRow("a size as a number") << withInput("overallSize", 500) << "не текст";
    QTest::newRow("10 MB text field") << withInput("thickness", QString(10 * 1024 * 1024, 'x')) << "больше 1 МБ";
    QTest::newRow("steps out of order") << withRoot({{"completed", QJsonArray{"alloy", "process"}}}) << "не по порядку";
    QTest::newRow("an input not confirmed")
        << withRoot({{"completed", QJsonArray{"process", "alloy", "size"}}, {"page", 1}})
        << "значение «толщина элемента» записано";
    QTest::newRow("a page not reached") << withRoot({{"completed", QJsonArray{"process"}}}) << "показан шаг 4";
}

// A calculation on the results page, then a file that cannot be taken: a message says why, and
// nothing on the window has changed.
void TestCalculationFile::refusedFileChangesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.tochlit");
    writeAll(path, bytes);
    MemoryStore store = wizardStore();
    auto w = openWindow(store);
    Person person(*w);
    drive(person, kOneSize, Until::Results);
    if (QTest::currentTestFailed())
        return;
    const QMap<QString, QString> before = windowState(*w);

    MessageBox::resetRecord();
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    PathChooser::setNextPath(path);
    QVERIFY(!w->fileActions()->N3Click());
    QCOMPARE(MessageBox::shownCount(), 1);
    const MessageBox::Record box = MessageBox::last();
    QCOMPARE(box.kind, QString("warning"));
    QVERIFY2(box.text.contains(said), qPrintable(box.text));
    QVERIFY2(box.text.contains("Текущий расчёт не изменён"), qPrintable(box.text));
    compareStates(windowState(*w), before);
}

void TestCalculationFile::failedWriteKeepsTheEarlierFile_data()
{
    QTest::addColumn<bool>("earlier");
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("a new file in a read-only folder") << false << false;
    QTest::newRow("over a file in a read-only folder") << true << false;
    QTest::newRow("a new file on a full disk") << false << true;
    QTest::newRow("over a file on a full disk") << true << true;
}

// The folder refuses writing (for the superuser, who is never refused, the write is made under an
// ordinary user's rights), or the disk takes no byte more: the failure is said, the earlier file is
// byte for byte as it was, and nothing else is left in the folder.
void TestCalculationFile::failedWriteKeepsTheEarlierFile()
{
    QFETCH(bool, earlier);
    QFETCH(bool, fullDisk);
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                                  | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
    const QString folder = dir.filePath("readonly");
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + "/casting.tochlit";
    const QByteArray old = "{\"format\": \"tochlit-calculation\", \"earlier\": true}\n";
    if (earlier)
        writeAll(path, old);
    if (!fullDisk)
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                                                  | QFile::ReadGroup | QFile::ExeGroup));

    MemoryStore store = wizardStore();
    auto w = openWindow(store);
    Person person(*w);
    drive(person, kOneSize, Until::Results);
    if (QTest::currentTestFailed())
        return;
    MessageBox::resetRecord();
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    PathChooser::setNextPath(path);
    bool written = false;
    if (fullDisk) {
        FullDisk full;
        written = w->fileActions()->N2Click();
    } else {
        const bool superuser = geteuid() == 0;
        if (superuser)
            QCOMPARE(seteuid(65534), 0);
        written = w->fileActions()->N2Click();
        if (superuser)
            QCOMPARE(seteuid(0), 0);
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(!written);
    QCOMPARE(MessageBox::last().kind, QString("warning"));
    const QString why = fullDisk ? writeFailureReason(FullDisk::kError, path) : QString("нет прав на запись в папку");
    QVERIFY2(MessageBox::last().text.contains("Расчёт не сохранён"), qPrintable(MessageBox::last().text));
    QVERIFY2(MessageBox::last().text.contains("«casting.tochlit»: " + why), qPrintable(MessageBox::last().text));
    QVERIFY(w->fileActions()->isModified());
    if (earlier)
        QCOMPARE(readAll(path), old);
    else
        QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), earlier ? 1 : 0);
}

// The data in use now gives the mass tolerance otherwise than when the file was saved: the
// calculation is made with the figure of now, and the message names it with both texts.
void TestCalculationFile::changedFigureIsNamed()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("casting.tochlit");
    MemoryStore store = wizardStore();
    auto w = openWindow(store);
    Person person(*w);
    drive(person, kOneSize, Until::Results);
    if (QTest::currentTestFailed())
        return;
    PathChooser::setNextPath(path);
    QVERIFY(w->fileActions()->N2Click());

    store.setValue("sevenDMO", 1, "8", txt("7"));
    MessageBox::resetRecord();
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    PathChooser::setNextPath(path);
    QVERIFY(w->fileActions()->N3Click());
    QCOMPARE(MessageBox::shownCount(), 1);
    const QString text = MessageBox::last().text;
    QVERIFY2(text.contains("• Допуск массы отливки: было 6, стало 7"), qPrintable(text));
    QCOMPARE(text.count("• "), 1);
    QCOMPARE(named<QLabel>(*w, "DopMassi1")->text(), QString("7"));
    QCOMPARE(named<QLabel>(*w, "pripusk1")->text(), QString("3,4"));
    QCOMPARE(w->pageControl()->currentStep(), 4);
}

// The database lacks a figure the file's calculation needs: it is asked for while opening, and
// "Отмена" leaves the calculation shown as it was.
void TestCalculationFile::declinedFigureKeepsTheCalculation()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("casting.tochlit");
    {
        MemoryStore store = wizardStore();
        saveDriven(store, kOneSize, Until::Results, path);
        if (QTest::currentTestFailed())
            return;
    }
    auto gaps = std::make_unique<MemoryStore>(wizardStore());
    gaps->setValue("sevenDMO", 1, "8", QVariant());
    UserFigures own(dir.filePath("own.sqlite"));
    ReferenceData data({std::move(gaps), ReferenceData::Kind::Chosen, "gaps.mdb"}, &own);
    auto w = openWindow(data);
    Person person(*w);
    drive(person, kFourSizes, Until::Step3Mass);
    if (QTest::currentTestFailed())
        return;
    const QMap<QString, QString> before = windowState(*w);

    FigureAnswers answers({}); // every question cancelled
    MessageBox::resetRecord();
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    PathChooser::setNextPath(path);
    QVERIFY(!w->fileActions()->N3Click());
    QCOMPARE(answers.asked.size(), 1);
    QCOMPARE(answers.asked[0].table, QString("sevenDMO"));
    QCOMPARE(MessageBox::shownCount(), 1); // the question about the unsaved calculation
    compareStates(windowState(*w), before);
}

// The data in use lacks figures of every step of the file's calculation (the class, the mass
// tolerance, a size tolerance, the allowance): opening asks for all of them in one question, the
// figures found from those typed following as they are typed; the calculation then opens on the
// results page with them, and a second opening asks nothing.
void TestCalculationFile::missingFiguresAskedTogetherWhenOpening()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("casting.tochlit");
    QMap<QString, QString> saved;
    {
        MemoryStore store = wizardStore();
        saveDriven(store, kOneSize, Until::Results, path, &saved);
        if (QTest::currentTestFailed())
            return;
    }
    auto gaps = std::make_unique<MemoryStore>(wizardStore());
    gaps->setValue("oneKRTO", 0, "tochn_tip1", QVariant());
    gaps->setValue("sevenDMO", 1, "8", QString());
    gaps->setValue("fiveDRO", 2, "9", QVariant());
    gaps->setValue("elevenOP", 0, "7", QVariant());
    UserFigures own(dir.filePath("own.sqlite"));
    ReferenceData data({std::move(gaps), ReferenceData::Kind::Chosen, "gaps.mdb"}, &own);
    auto w = openWindow(data);
    const QStringList shown = {"klastochn1", "KlassTochnM1", "DopMassi1", "DopRazmer1", "ObDopusk1", "pripusk1"};
    for (int round = 0; round < 2; ++round) {
        // The figures as the wizard's data holds them, so the calculation comes out as saved.
        FigureAnswers answers({{"oneKRTO", "9"}, {"sevenDMO", "6"}, {"fiveDRO", "2,4"}, {"elevenOP", "3,4"}});
        MessageBox::resetRecord();
        PathChooser::setNextPath(path);
        QVERIFY(w->fileActions()->N3Click());
        QCOMPARE(answers.dialogs, round == 0 ? 1 : 0);
        QStringList tables;
        for (const FigureRequest &r : answers.asked)
            tables << r.table;
        QCOMPARE(tables, round == 0 ? QStringList({"oneKRTO", "sevenDMO", "fiveDRO", "elevenOP"}) : QStringList());
        QCOMPARE(MessageBox::shownCount(), 0);
        QCOMPARE(w->pageControl()->currentStep(), 4);
        for (const QString &cell : shown)
            QVERIFY2(saved.value(cell).contains(" text=" + named<QLabel>(*w, qPrintable(cell))->text() + " hint="),
                     qPrintable(cell + ": " + saved.value(cell)));
    }
    QCOMPARE(own.count(), 4);
}

// At start nothing is unsaved, so opening asks nothing; once something is entered it asks, and
// "Нет" keeps the calculation.
void TestCalculationFile::unsavedChangesAreAskedAbout()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("casting.tochlit");
    writeAll(path, QJsonDocument(wholeCalculation()).toJson());
    MemoryStore store = wizardStore();
    auto w = openWindow(store);
    QVERIFY(!w->fileActions()->isModified());
    PathChooser::setNextPath(path);
    QVERIFY(w->fileActions()->N3Click());
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(named<QLabel>(*w, "klastochn1")->text(), QString("9"));

    Person person(*w);
    QVERIFY(!w->fileActions()->isModified());
    person.pass("sButton2", 3);
    QVERIFY(!w->fileActions()->isModified()); // going back confirms nothing
    person.type("massaedit4_1", "3");
    person.click("sok4_1");
    QVERIFY(w->fileActions()->isModified());
    const QMap<QString, QString> before = windowState(*w);
    MessageBox::setNextAnswer(MessageBox::Answer::No);
    PathChooser::setNextPath(path);
    QVERIFY(!w->fileActions()->N3Click());
    QCOMPARE(MessageBox::last().kind, QString("question"));
    QVERIFY2(MessageBox::last().text.contains("«casting.tochlit»?"), qPrintable(MessageBox::last().text));
    compareStates(windowState(*w), before);
}

// Shift+F12 and Ctrl+O reach the actions while the window is active and the menu is closed,
// whichever control has the focus.
void TestCalculationFile::keysWorkWhileTheWindowIsActive()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keys.tochlit");
    MemoryStore store = wizardStore();
    auto w = openWindow(store);
    Person person(*w);
    person.step1(kOneSize.process, kOneSize.processTab, kOneSize.alloy, kOneSize.size);
    person.type("tolshina3_1", "12");

    PathChooser::setNextPath(path);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12, Qt::ShiftModifier);
    QVERIFY(QFile::exists(path));
    QVERIFY(PathChooser::lastOffered().endsWith(
        QString("%1, 500 мм.tochlit").arg(QDate::currentDate().toString(Qt::ISODate))));
    const QJsonObject inputs = QJsonDocument::fromJson(readAll(path)).object()["inputs"].toObject();
    QCOMPARE(inputs["overallSize"].toString(), QString("500"));
    QVERIFY(!inputs.contains("thickness")); // typed, not confirmed

    PathChooser::setNextPath(QString()); // the dialog cancelled
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(PathChooser::lastOffered(), dir.path()); // the folder of the last save
    QCOMPARE(w->pageControl()->currentStep(), 2);
}

// "Открыть в Еxcel" and "Печать" give the results of the calculation in the window: after a file
// saved on step 2 is opened over a finished calculation, they wait again for the results page,
// and a file saved on the results page gives them its own figures.
void TestCalculationFile::resultItemsFollowTheOpenedCalculation()
{
    QTemporaryDir dir;
    const QString atStep2 = dir.filePath("step2.tochlit");
    const QString atResults = dir.filePath("results.tochlit");
    MemoryStore store = wizardStore();
    saveDriven(store, kOneSize, Until::Step2Choice, atStep2);
    saveDriven(store, kOneSize, Until::Results, atResults);
    if (QTest::currentTestFailed())
        return;
    auto w = openWindow(store);
    Person person(*w);
    drive(person, kFourSizes, Until::Results);
    QAction *excel = w->findChild<QAction *>("xcel1");
    QAction *print = w->findChild<QAction *>("N7");
    QVERIFY(excel && print);
    QVERIFY(excel->isEnabled() && print->isEnabled());

    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    PathChooser::setNextPath(atStep2);
    QVERIFY(w->fileActions()->N3Click());
    QVERIFY(!excel->isEnabled());
    QVERIFY(!print->isEnabled());
    QVERIFY(!w->documents()->report());

    PathChooser::setNextPath(atResults);
    QVERIFY(w->fileActions()->N3Click());
    QVERIFY(excel->isEnabled() && print->isEnabled());
    const std::optional<ResultsReport> report = w->documents()->report();
    QVERIFY(report);
    QCOMPARE(w->worksheet().get("srazmer"), QString("500"));
}

// A file of an earlier version holds the classes by their codes ("99" for 9т): it opens with no
// figure reported as changed, and the classes read as printed.
void TestCalculationFile::classCodesOfAnEarlierVersion()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("earlier.tochlit");
    QJsonObject root = wholeCalculation();
    QJsonObject figures = root["figures"].toObject();
    figures["klastochn1"] = "99";
    figures["KlassTochnM1"] = "77";
    root["figures"] = figures;
    writeAll(path, QJsonDocument(root).toJson());

    MemoryStore store = letterClassStore();
    auto w = openWindow(store);
    MessageBox::setNextAnswer(MessageBox::Answer::Ok); // a report of changes, should one come
    PathChooser::setNextPath(path);
    QVERIFY(w->fileActions()->N3Click());
    QVERIFY2(MessageBox::shownCount() == 0, qPrintable(MessageBox::last().text));
    QCOMPARE(w->pageControl()->currentStep(), 4);
    QCOMPARE(named<QLabel>(*w, "klastochn1")->text(), QString("9т"));
    QCOMPARE(named<QLabel>(*w, "KlassTochnM1")->text(), QString("7т"));
}

// Before anything was saved, "Сохранить" and "Открыть" both start in the documents folder, or in
// the home folder where there is none: never in a folder that is not there, which a file dialog
// replaces with another.
void TestCalculationFile::dialogsStartInAFolderThatIsThere()
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    QSettings().remove("calculationFile/folder");
    MemoryStore store = wizardStore();
    auto w = openWindow(store);
    for (const QString &expected : {home.path(), home.filePath("Documents")}) {
        if (expected != home.path())
            QVERIFY(QDir().mkpath(expected));
        PathChooser::setNextPath(QString());
        w->fileActions()->N2Click();
        QCOMPARE(QFileInfo(PathChooser::lastOffered()).absolutePath(), expected);
        PathChooser::setNextPath(QString());
        w->fileActions()->N3Click();
        QCOMPARE(PathChooser::lastOffered(), expected);
    }
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
}

QTEST_MAIN(TestCalculationFile)
#include "tst_calculationfile.moc"
