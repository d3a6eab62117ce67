// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/Worksheet.h"

#include "worksheet/Fields.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <stdexcept>

namespace {

using Field = QPair<QString, QString>;

// Field names with their initial texts. The per-size groups of step 3 start as "-" for every
// size, size 1 included: a figure that was never found must never read as a figure.
const QList<Field> &initialFields()
{
    static const QList<Field> fields = [] {
        QList<Field> f = {
            // step 1
            {field::T9TexProcID, "0"},
            {field::t11texprocid, "0"},
            {field::tipsplava, "0"},
            {field::klasstochn, "klasstochn"},
            {field::stepentochn, "stepentochn"},
            {field::ryad, "ryad"},
            {field::MinLitPrip, "MinLitPrip"},
            // step 2
            {field::otnosh, "otnosh"},
            {field::tipformi, "-"},
            {field::vidobrab, "vidobrab"},
            {field::rezu, "rezu"},
            // step 3
            {field::KTMassi, "-"},
            {field::KlassTochnM, "-"},
            {field::maxmassi, "-"},
            {field::DopMassi, "-"},
            {field::koledit, "1"},
            {field::vidobrabotki, "-"},
            // input summary items
            {field::texprocbutlab, "-"},
            {field::tipbutlab, "-"},
            {field::srazmer, "3"},
            {field::labtolshina, "1"},
            {field::labdlina, "3"},
            {field::tipformlab, "-"},
            {field::vidobrbutlab, "-"},
            {field::massaotlivki, "0,01"},
            {field::vidobrlabel, "-"},
        };
        for (const QString &group : Worksheet::perSizeGroups())
            for (int k = 1; k <= 4; ++k)
                f.append({group + QString::number(k), kNotDetermined});
        return f;
    }();
    return fields;
}

// Each field's place in the worksheet's list of texts, by name: found by one hash of the name.
const QHash<QString, int> &placeOf()
{
    static const QHash<QString, int> places = [] {
        QHash<QString, int> h;
        for (const Field &f : initialFields())
            h.insert(f.first, int(h.size()));
        return h;
    }();
    return places;
}

// The initial texts in the fields' order, built once: a new worksheet shares them until its first
// change.
const QList<QString> &initialTexts()
{
    static const QList<QString> texts = [] {
        QList<QString> t;
        for (const Field &f : initialFields())
            t << f.second;
        return t;
    }();
    return texts;
}

[[noreturn]] void unknownField(const QString &name)
{
    throw std::logic_error("unknown worksheet field: " + name.toStdString());
}

} // namespace

namespace {

// The places of the names the program keeps for good (the field constants of Fields.h, whose
// texts the initial fields share, and the per-size names of sizeFieldName()), by where their
// characters lie. A text that lies there is that very name, since none of those names is ever
// changed or freed; any other text is found by its characters (placeOf()). An open-addressed table
// of about four times as many slots as names: a name is found in a slot or two, its text unread.
class KeptNames {
public:
    KeptNames()
    {
        const QList<Field> &fields = initialFields();
        Q_ASSERT(fields.size() < qsizetype(kSlots) / 2);
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const QString &name = fields[i].first;
            std::size_t at = slotOf(name.constData());
            while (m_slots[at].data)
                at = (at + 1) % kSlots;
            m_slots[at] = {name.constData(), name.size(), int(i)};
        }
    }

    // The place of the kept name that lies where `name` does; -1 for any other text.
    int placeOf(const QString &name) const
    {
        for (std::size_t at = slotOf(name.constData()); m_slots[at].data; at = (at + 1) % kSlots)
            if (m_slots[at].data == name.constData() && m_slots[at].size == name.size())
                return m_slots[at].place;
        return -1;
    }

private:
    static constexpr std::size_t kSlots = 256;
    static std::size_t slotOf(const QChar *data)
    {
        return std::size_t((quintptr(data) >> 3) * quintptr(0x9E3779B97F4A7C15ull) >> 56) % kSlots;
    }
    struct Slot {
        const QChar *data = nullptr;
        qsizetype size = 0;
        int place = -1;
    };
    Slot m_slots[kSlots];
};

} // namespace

int Worksheet::place(const QString &name)
{
    static const KeptNames kept;
    if (const int at = kept.placeOf(name); at >= 0)
        return at;
    const auto it = placeOf().constFind(name);
    if (it == placeOf().constEnd())
        unknownField(name);
    return *it;
}

Worksheet::Worksheet() : m_texts(initialTexts()) {}

QString Worksheet::get(const QString &name) const { return m_texts[place(name)]; }

void Worksheet::set(const QString &name, const QString &text)
{
    const int at = place(name);
    m_texts[at] = text;
    if (!m_sources.isEmpty())
        m_sources.remove(at);
    if (m_observer)
        m_observer(name, text);
}

void Worksheet::setFigure(const QString &name, const Figure &figure)
{
    set(name, figure.text);
    m_sources.insert(place(name), figure.source);
}

void Worksheet::setFigure(const QString &name, Figure &&figure)
{
    set(name, figure.text);
    m_sources.insert(place(name), std::move(figure.source));
}

FigureSource Worksheet::source(const QString &name) const { return m_sources.value(place(name)); }

FigureSource::Kind Worksheet::sourceKind(const QString &name) const
{
    const auto it = m_sources.constFind(place(name));
    return it == m_sources.constEnd() ? FigureSource::Kind::None : it->kind;
}

Worksheet Worksheet::detachedCopy() const
{
    Worksheet copy(*this);
    copy.m_observer = nullptr;
    return copy;
}

bool Worksheet::has(const QString &name) const { return placeOf().contains(name); }

QStringList Worksheet::names() const
{
    QStringList out;
    for (const Field &f : initialFields())
        out << f.first;
    return out;
}

const QStringList &Worksheet::perSizeGroups()
{
    static const QStringList groups = {"max4_",       "DopRazmer4_", "maxformi4_", "DopFormi4_", "MaxDopFormi4_",
                                       "MaxDopusk4_", "ObDopusk4_",  "obprip4_",   "pripusk4_",  "nomrazmer4_"};
    return groups;
}

QString Worksheet::initialText(const QString &name) { return initialTexts()[place(name)]; }

namespace {

// The initial field's own text of a name.
const QString &placedName(const QString &name)
{
    for (const Field &f : initialFields())
        if (f.first == name)
            return f.first;
    throw std::logic_error("unknown worksheet field: " + name.toStdString());
}

// The forty names of the worksheet's per-size groups, made once, in the order of the groups and
// then of the sizes; they are the initial fields' own texts, so that they are kept names
// (KeptNames).
const QList<QString> &sizeNames()
{
    static const QList<QString> names = [] {
        QList<QString> n;
        for (const QString &g : Worksheet::perSizeGroups())
            for (int size = 1; size <= 4; ++size)
                n << placedName(g + QString::number(size));
        return n;
    }();
    return names;
}

// The name of a group and a size: one of sizeNames() for a group of perSizeGroups(), else made.
template <class Group>
QString sizeName(const Group &group, int k)
{
    const QStringList &groups = Worksheet::perSizeGroups();
    for (qsizetype i = 0; i < groups.size(); ++i)
        if (groups[i] == group && k >= 1 && k <= 4)
            return sizeNames()[i * 4 + (k - 1)];
    return group + QString::number(k);
}

} // namespace

QString Worksheet::sizeFieldName(QLatin1StringView group, int k) { return sizeName(group, k); }

QString Worksheet::sizeFieldName(const QString &group, int k) { return sizeName(group, k); }

void Worksheet::setObserver(std::function<void(const QString &, const QString &)> observer)
{
    m_observer = std::move(observer);
}
