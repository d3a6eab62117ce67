// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/CalculationFile.h"

#include "core/Plural.h"
#include "core/Text.h"
#include "core/WholeFile.h"
#include "engine/InputLimits.h"
#include "engine/ResultRows.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace document {

using engine::Calculation;
using engine::kMilestones;
using engine::Milestone;

namespace {

// These names are written in the file's "completed" list. Their index is the Milestone value, and
// their order is the order in which milestones are completed.
const char *const kMilestoneNames[kMilestones] = {"process", "alloy", "size", "step2", "thickness", "length",
                                                  "warpage", "step3", "mass", "sizes", "machining", "step4"};

// Every damage message shares one frame. Because it never returns, callers need no value after
// calling it.
[[noreturn]] void damaged(const QString &why)
{
    throw FileError(QStringLiteral("Файл повреждён или не является файлом расчёта: %1.").arg(why));
}

// An input the engine's one check refuses, after the file's own words; the refusal reads as
// tochlit-calc gives it.
[[noreturn]] void impossible(const QString &refusal)
{
    throw FileError(QStringLiteral("В файле записан расчёт, который программа не может принять. %1.").arg(refusal));
}

// The keys of the choices in the file, in the order of engine's enums.
const QStringList kMoulds = {QStringLiteral("multiple"), QStringLiteral("single")};
// Each list's index is cast straight to the engine's enum and written by key, so these keys must
// keep matching the enums' values.
const QStringList kTreatments = {QStringLiteral("not-heat-treated"), QStringLiteral("heat-treated-straightened")};
const QStringList kMachinings = {QStringLiteral("rough"), QStringLiteral("semi-finish"), QStringLiteral("finish"),
                                 QStringLiteral("fine")};

// One object's members, read with their types checked; a member of another type is damage.
class Reader {
public:
    // `where` is the object's dotted path, empty at the root. It is used only in messages.
    Reader(const QJsonObject &object, const QString &where) : m_object(object), m_where(where) {}

    bool has(const char *key) const { return m_object.contains(QLatin1String(key)); }
    QJsonValue value(const char *key) const { return m_object.value(QLatin1String(key)); }

    // A missing or null member reads as empty, so callers cannot tell it from an empty string.
    // Longer texts are damage; the default limit is 64.
    QString text(const char *key, int maxLength = 64) const
    {
        const QJsonValue v = value(key);
        if (v.isUndefined() || v.isNull())
            return QString();
        if (!v.isString())
            damaged(QStringLiteral("«%1» не текст").arg(path(key)));
        const QString s = v.toString();
        if (s.size() > maxLength)
            damaged(QStringLiteral("«%1» длиннее %2")
                        .arg(path(key), text::countOf(maxLength, QStringLiteral("знака"), QStringLiteral("знаков"),
                                                      QStringLiteral("знаков"))));
        return s;
    }
    int whole(const char *key, int absent = 0) const
    {
        const QJsonValue v = value(key);
        if (v.isUndefined() || v.isNull())
            return absent;
        // Non-numbers get -1e300 and fail. A fraction such as 2.5 fails the round trip through
        // qint64, and the ±1e9 bound keeps int(d) in range.
        const double d = v.toDouble(-1e300);
        if (!v.isDouble() || d != double(qint64(d)) || d < -1e9 || d > 1e9)
            damaged(QStringLiteral("«%1» не целое число").arg(path(key)));
        return int(d);
    }
    QJsonObject object(const char *key) const
    {
        const QJsonValue v = value(key);
        if (v.isUndefined() || v.isNull())
            return {};
        if (!v.isObject())
            damaged(QStringLiteral("«%1» не объект").arg(path(key)));
        return v.toObject();
    }
    QJsonArray array(const char *key) const
    {
        const QJsonValue v = value(key);
        if (v.isUndefined() || v.isNull())
            return {};
        if (!v.isArray())
            damaged(QStringLiteral("«%1» не список").arg(path(key)));
        return v.toArray();
    }
    // One of `keys`, as its index; nothing when absent.
    std::optional<int> choice(const char *key, const QStringList &keys) const
    {
        // An empty string counts as absent, just like a missing member.
        const QString s = text(key);
        if (s.isEmpty())
            return std::nullopt;
        const int i = int(keys.indexOf(s));
        if (i < 0)
            damaged(QStringLiteral("«%1»: неизвестное значение «%2»").arg(path(key), text::excerpt(s)));
        return i;
    }
    QString path(const char *key) const
    {
        // Example: where "inputs" and key "mass" give "inputs.mass".
        return m_where.isEmpty() ? QString::fromLatin1(key) : m_where + QLatin1Char('.') + QLatin1String(key);
    }

private:
    QJsonObject m_object;
    QString m_where;
};

// What was completed against what is written: an input is there exactly when the milestone that
// confirms it is.
void checkCompleted(const Calculation &c)
{
    // Fails in both directions: a value without its milestone, or a milestone without its value.
    const auto confirmedAs = [&](bool present, Milestone m, const QString &what) {
        if (present != c.done(m))
            damaged(present ? QStringLiteral("значение «%1» записано, а шаг, на котором его подтверждают, не выполнен")
                                  .arg(what)
                            : QStringLiteral("шаг «%1» выполнен, а его значение не записано").arg(what));
    };
    // process and alloy use 0 for "not chosen". For process, only the milestone-without-value case
    // is checked.
    if (c.done(Milestone::Process) && c.process == 0)
        damaged(QStringLiteral("технологический процесс подтверждён, но не записан"));
    confirmedAs(c.alloy != 0, Milestone::Alloy, QStringLiteral("тип сплава"));
    confirmedAs(!c.overallSize.isEmpty(), Milestone::Size, QStringLiteral("наибольший габаритный размер"));
    confirmedAs(!c.thickness.isEmpty(), Milestone::Thickness, QStringLiteral("толщина элемента"));
    confirmedAs(!c.length.isEmpty(), Milestone::Length, QStringLiteral("длина элемента"));
    confirmedAs(!c.mass.isEmpty(), Milestone::Mass, QStringLiteral("масса отливки"));
    confirmedAs(!c.nominalSizes.isEmpty(), Milestone::Sizes, QStringLiteral("номинальный размер"));
    confirmedAs(c.machining.has_value(), Milestone::Machining, QStringLiteral("вид окончательной обработки"));
    // A mould or treatment may be set only once Step2 is done.
    if ((c.mould || c.treatment) && !c.done(Milestone::Step2))
        damaged(QStringLiteral("тип формы или вид обработки выбран до шага 2"));
    // Warpage may be done only when both the mould and the treatment are set.
    if (c.done(Milestone::Warpage) && !(c.mould && c.treatment))
        damaged(QStringLiteral("степень коробления вычислена без типа формы и вида обработки"));
}

QStringList knownCells()
{
    QStringList cells;
    // The cell names that filledCells(4) yields are the only keys fromJson accepts under
    // "figures".
    for (const ResultCell &c : filledCells(4))
        cells << c.cell;
    return cells;
}

} // namespace

// The table is indexed by the enum's value, so m must be below kMilestones.
QString milestoneName(Milestone m) { return QString::fromLatin1(kMilestoneNames[int(m)]); }

std::optional<Milestone> milestoneNamed(const QString &name)
{
    // Exact, case-sensitive match. An unknown name gives nullopt.
    for (int i = 0; i < kMilestones; ++i)
        if (name == QLatin1String(kMilestoneNames[i]))
            return Milestone(i);
    return std::nullopt;
}

QByteArray toJson(const Calculation &c)
{
    QJsonObject inputs;
    // Empty texts are left out, so an absent input and an empty one are written the same way and
    // both read back as empty.
    const auto put = [&](const char *key, const QString &value) {
        if (!value.isEmpty())
            inputs.insert(QLatin1String(key), value);
    };
    // 0 means not chosen and is not written. checkCompleted relies on this.
    if (c.process)
        inputs.insert(QStringLiteral("process"), c.process);
    if (c.alloy)
        inputs.insert(QStringLiteral("alloy"), c.alloy);
    put("overallSize", c.overallSize);
    put("thickness", c.thickness);
    put("length", c.length);
    if (c.mould)
        put("mould", kMoulds.at(int(*c.mould)));
    if (c.treatment)
        put("treatment", kTreatments.at(int(*c.treatment)));
    put("mass", c.mass);
    if (!c.nominalSizes.isEmpty())
        inputs.insert(QStringLiteral("nominalSizes"), QJsonArray::fromStringList(c.nominalSizes));
    if (c.machining)
        put("machining", kMachinings.at(int(*c.machining)));

    QJsonArray completed;
    // In memory only a count is kept: the first c.completed milestones of the order. They are
    // written out by name.
    for (int i = 0; i < c.completed; ++i)
        completed.append(milestoneName(Milestone(i)));

    QJsonObject figures;
    for (auto it = c.figures.cbegin(); it != c.figures.cend(); ++it)
        figures.insert(it.key(), it.value());

    QJsonObject root;
    root.insert(QStringLiteral("format"), kFormatName);
    root.insert(QStringLiteral("version"), kFormatVersion);
    root.insert(QStringLiteral("program"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Tochlit")},
                                                       {QStringLiteral("version"), c.programVersion}});
    root.insert(QStringLiteral("saved"), c.saved.toString(Qt::ISODate));
    root.insert(QStringLiteral("database"),
                QJsonObject{{QStringLiteral("kind"), c.databaseKind}, {QStringLiteral("file"), c.databaseFile}});
    root.insert(QStringLiteral("inputs"), inputs);
    root.insert(QStringLiteral("completed"), completed);
    root.insert(QStringLiteral("page"), c.page);
    root.insert(QStringLiteral("subStep"), c.subStep);
    root.insert(QStringLiteral("figures"), figures);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Calculation fromJson(const QByteArray &bytes)
{
    // Bytes over the limit are refused before parsing. This also catches the one extra byte that
    // readCalculationFile reads.
    if (bytes.size() > kMaxFileBytes)
        damaged(text::tooLargeFile(kMaxFileBytes));
    // A text of only whitespace counts as empty.
    if (bytes.trimmed().isEmpty())
        damaged(QStringLiteral("он пуст"));
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        damaged(QStringLiteral("он обрывается или не записан в формате JSON (ошибка у знака %1)").arg(error.offset));
    if (!json.isObject())
        damaged(QStringLiteral("в нём нет описания расчёта"));
    const Reader root(json.object(), QString());
    // A missing or non-string "format" reads as an empty string and fails here.
    if (root.value("format").toString() != kFormatName)
        damaged(QStringLiteral("это не файл расчёта программы (формат «%1»)")
                    .arg(text::excerpt(root.value("format").toString())));
    // A missing version reads as -1. The newer-version test comes first, so a newer file gets the
    // message asking for an update rather than a damage message about members this version does
    // not know.
    const int version = root.whole("version", -1);
    if (version > kFormatVersion)
        throw FileError(QStringLiteral("Файл записан более новой версией программы (версия формата %1; эта версия "
                                       "программы читает версию %2 и более ранние). Обновите программу.")
                            .arg(version)
                            .arg(kFormatVersion));
    if (version < 1)
        damaged(QStringLiteral("версия формата не указана"));

    Calculation c;
    const Reader program(root.object("program"), QStringLiteral("program"));
    c.programVersion = program.text("version");
    c.saved = QDateTime::fromString(root.text("saved"), Qt::ISODate);
    const Reader database(root.object("database"), QStringLiteral("database"));
    c.databaseKind = database.text("kind");
    // The database file name may be up to 1024 characters; other texts are held to 64.
    c.databaseFile = database.text("file", 1024);

    const Reader inputs(root.object("inputs"), QStringLiteral("inputs"));
    c.process = inputs.whole("process");
    c.alloy = inputs.whole("alloy");
    c.overallSize = inputs.text("overallSize");
    c.thickness = inputs.text("thickness");
    c.length = inputs.text("length");
    if (const auto m = inputs.choice("mould", kMoulds))
        c.mould = engine::Mould(*m);
    if (const auto t = inputs.choice("treatment", kTreatments))
        c.treatment = engine::Treatment(*t);
    c.mass = inputs.text("mass");
    // Every nominal size must be a string of at most 64 characters.
    for (const QJsonValue &v : inputs.array("nominalSizes")) {
        if (!v.isString() || v.toString().size() > 64)
            damaged(QStringLiteral("«inputs.nominalSizes» содержит не текст"));
        c.nominalSizes << v.toString();
    }
    if (const auto k = inputs.choice("machining", kMachinings))
        c.machining = engine::Machining(*k);

    // The completed milestones must be the first ones of the wizard's order.
    const QJsonArray completed = root.array("completed");
    // Each name must be the next milestone in order. ["process","alloy"] passes, but ["alloy"]
    // fails because its index 1 is not the count 0, and a duplicate fails the same way.
    for (const QJsonValue &v : completed) {
        const auto m = milestoneNamed(v.toString());
        if (!m)
            damaged(QStringLiteral("неизвестный этап «%1»").arg(text::excerpt(v.toString())));
        if (int(*m) != c.completed)
            damaged(QStringLiteral("этапы расчёта записаны не по порядку"));
        ++c.completed;
    }
    c.page = root.whole("page", 1);
    // Page 1 is always reachable, plus one page for each of Step2, Step3 and Step4 done. With only
    // Step2 done, pages 1 and 2 are allowed.
    const int reached =
        1 + int(c.done(Milestone::Step2)) + int(c.done(Milestone::Step3)) + int(c.done(Milestone::Step4));
    if (c.page < 1 || c.page > reached)
        damaged(QStringLiteral("показан шаг %1, а пройдено шагов %2").arg(c.page).arg(reached));
    // Defaults to 1 when absent. Values 0 through 3 are accepted.
    c.subStep = root.whole("subStep", 1);
    if (c.subStep < 0 || c.subStep > 3)
        damaged(QStringLiteral("подшага %1 нет").arg(c.subStep));

    const QJsonObject figures = root.object("figures");
    const QStringList cells = knownCells();
    for (auto it = figures.constBegin(); it != figures.constEnd(); ++it) {
        if (!cells.contains(it.key()))
            damaged(QStringLiteral("неизвестная ячейка результатов «%1»").arg(text::excerpt(it.key())));
        if (!it.value().isString() || it.value().toString().size() > 64)
            damaged(QStringLiteral("значение ячейки «%1» не короткий текст").arg(it.key()));
        // A class written under its code by an earlier version ("99") reads as printed ("9т").
        c.figures.insert(it.key(), shownTextOf(it.key(), it.value().toString()));
    }

    // The cross-checks run only after every member is read, since they compare values with
    // milestones. The engine's input check comes last.
    checkCompleted(c);
    try {
        engine::checkInputs(c);
    } catch (const engine::InputError &e) {
        // The engine's InputError becomes a FileError, so callers of fromJson catch a single
        // exception type.
        impossible(e.message());
    }
    return c;
}

Calculation readCalculationFile(const QString &path)
{
    QFile file(path);
    // The name is escaped and shortened before it appears in any message.
    const QString name = text::pathExcerpt(QFileInfo(path).fileName());
    // A missing path and a folder both give the "no file" message, since isFile is false for both.
    if (!QFileInfo(path).isFile())
        throw FileError(QStringLiteral("Файла «%1» нет.").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Файл «%1» не открыть для чтения: нет прав на чтение.").arg(name));
    // The size is checked before the file is read, so that a huge file is never loaded.
    if (file.size() > kMaxFileBytes)
        damaged(text::tooLargeFile(kMaxFileBytes));
    // Reads at most one byte over the limit. A file that grew after the size check is still
    // refused by fromJson.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Файл «%1» не удалось прочитать до конца.").arg(name));
    return fromJson(bytes);
}

void writeCalculationFile(const QString &path, const Calculation &calculation)
{
    // A write that fails is seen by commit(), which then leaves the earlier file alone.
    WholeFile file(path);
    // If open fails, nothing is written. commit() then returns false and failure() holds the
    // reason from open, so the message always has a cause.
    if (file.open())
        file.device()->write(toJson(calculation));
    if (!file.commit())
        throw FileError(QStringLiteral("Не удалось записать файл «%1»: %2.\nПрежний файл, если он был, не изменён.")
                            .arg(QFileInfo(path).fileName(), file.failure()));
}

} // namespace document
