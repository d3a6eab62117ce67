// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculation worksheet: every input, key and result the steps pass on, held as a named
// text with its initial text. It lives as long as the window and is never cleared.
#include "refdata/FigureSource.h"

#include <QHash>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// "-": the text of a figure or key not determined, and of every field of a nominal size not in
// use. Each calculation writes it into the fields it computes before it looks their figures up,
// so that neither a field's start text nor an earlier calculation's figure is ever read as a
// figure found now.
inline const QString kNotDetermined = QStringLiteral("-");

class Worksheet {
public:
    Worksheet();

    // The current text of a field. An unknown name is a programming error (std::logic_error).
    QString get(const QString &name) const;
    // Writes a text; the field then holds no figure of the reference data (its source is None).
    void set(const QString &name, const QString &text);
    bool has(const QString &name) const;

    // Writes a figure read from the reference data, remembering where it came from.
    void setFigure(const QString &name, const Figure &figure);
    void setFigure(const QString &name, Figure &&figure);
    // Where the field's text came from; Kind::None for a text not read from the reference data.
    FigureSource source(const QString &name) const;
    // The same source's kind alone.
    FigureSource::Kind sourceKind(const QString &name) const;

    // A copy of every field and source that tells no observer of its changes: a scratch sheet.
    Worksheet detachedCopy() const;

    // Every field name, in the order of the worksheet's tables.
    QStringList names() const;
    static QString initialText(const QString &name);
    // The groups of fields kept per nominal size, each numbered 1 to 4 ("DopRazmer4_" + 2):
    // the keys, brackets and figures of step 3 and the sizes themselves.
    static const QStringList &perSizeGroups();

    // Called after every set(); the input summary panel mirrors its items through it.
    void setObserver(std::function<void(const QString &name, const QString &text)> observer);

    // A per-size name, its group's and the size's ("DopRazmer4_" and 2: "DopRazmer4_2"); those of
    // the worksheet's groups are made once, any other (a control's) each time it is asked.
    static QString sizeFieldName(QLatin1StringView group, int k);
    static QString sizeFieldName(const QString &group, int k);

private:
    // The place of a named field in m_texts; an unknown name throws std::logic_error.
    static int place(const QString &name);

    QList<QString> m_texts;              // by place, in the order of names()
    QHash<int, FigureSource> m_sources;  // by place: fields whose text is a figure of the reference data
    std::function<void(const QString &, const QString &)> m_observer;
};
