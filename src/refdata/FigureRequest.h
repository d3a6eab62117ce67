// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One figure a lookup asks a reference table for: the table, the record's keys as the lookup
// compared them, and the result column. It names a figure the database lacks, a figure the
// user supplied, and the place a figure on the results page was read from.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct FigureRequest {
    QString table;                       // reference table, e.g. "fiveDRO"
    QList<QPair<QString, QString>> keys; // key column and key value as text, in lookup order
                                         // (whole numbers as plain digits: "250", "3")
    QString column;                      // result column, e.g. "55" or "tochn_tip2"

    // The value of a key column, or an empty text when the request has no such key.
    QString key(const QString &keyColumn) const
    {
        for (const auto &k : keys)
            if (k.first == keyColumn)
                return k.second;
        return QString();
    }

    // The keys as one text, "max=250; id=3": how the user's own figures file keys a figure.
    QString keyText() const
    {
        QStringList parts;
        for (const auto &k : keys)
            parts << k.first + QLatin1Char('=') + k.second;
        return parts.join(QStringLiteral("; "));
    }

    // The request a stored figure answers, from its table, its key text ("max=250; id=3") and its
    // column; a part of the key text without "=" is left out.
    static FigureRequest fromKeyText(const QString &table, const QString &keyText, const QString &column)
    {
        FigureRequest request{table, {}, column};
        for (const QString &pair : keyText.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            if (eq > 0)
                request.keys.append({pair.left(eq), pair.mid(eq + 1)});
        }
        return request;
    }

    friend bool operator==(const FigureRequest &a, const FigureRequest &b)
    {
        return a.table == b.table && a.keys == b.keys && a.column == b.column;
    }
};
