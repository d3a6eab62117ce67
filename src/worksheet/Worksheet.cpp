// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/Worksheet.h"

#include "worksheet/Fields.h"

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

// The fields with their initial texts, built once: a new worksheet shares it until its first
// change.
const QHash<QString, QString> &initialSheet()
{
    static const QHash<QString, QString> sheet = [] {
        QHash<QString, QString> h;
        for (const Field &f : initialFields())
            h.insert(f.first, f.second);
        return h;
    }();
    return sheet;
}

} // namespace

Worksheet::Worksheet() : m_fields(initialSheet()) {}

QString Worksheet::get(const QString &name) const
{
    auto it = m_fields.constFind(name);
    if (it == m_fields.constEnd())
        throw std::logic_error("unknown worksheet field: " + name.toStdString());
    return *it;
}

void Worksheet::set(const QString &name, const QString &text)
{
    auto it = m_fields.find(name);
    if (it == m_fields.end())
        throw std::logic_error("unknown worksheet field: " + name.toStdString());
    *it = text;
    m_sources.remove(name);
    if (m_observer)
        m_observer(name, text);
}

void Worksheet::setFigure(const QString &name, const Figure &figure)
{
    set(name, figure.text);
    m_sources.insert(name, figure.source);
}

FigureSource Worksheet::source(const QString &name) const
{
    if (!m_fields.contains(name))
        throw std::logic_error("unknown worksheet field: " + name.toStdString());
    return m_sources.value(name);
}

Worksheet Worksheet::detachedCopy() const
{
    Worksheet copy(*this);
    copy.m_observer = nullptr;
    return copy;
}

bool Worksheet::has(const QString &name) const { return m_fields.contains(name); }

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

QString Worksheet::initialText(const QString &name)
{
    for (const Field &f : initialFields())
        if (f.first == name)
            return f.second;
    throw std::logic_error("unknown worksheet field: " + name.toStdString());
}

void Worksheet::setObserver(std::function<void(const QString &, const QString &)> observer)
{
    m_observer = std::move(observer);
}
