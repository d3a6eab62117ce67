// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A worksheet holding a finished calculation, for the workbook and card tests: a process, an
// alloy group and the other inputs, and figures of every kind a cell can hold (a decimal, a class
// with a letter, "-", an empty figure).
#include "document/ResultsReport.h"
#include "worksheet/Worksheet.h"

#include <QStringList>

struct SampleFigures {
    QStringList sizes, tolerances, forms, totals, allowances;
    QString sizeClass = QStringLiteral("9т");
    QStringList own = {}; // the worksheet fields whose figures are the user's own
};

inline SampleFigures oneSize() { return {{"120"}, {"2,4"}, {"0,5"}, {"2,8"}, {"3,4"}}; }

inline SampleFigures fourSizes()
{
    return {{"10", "50", "150", "280"},
            {"1", "1,6", "2", "3,2"},
            {"0,4", "0,4", "", "0,64"},
            {"1,2", "2", "-", "3,6"},
            {"1,1", "1,4", "1,6", "2,2"}};
}

// Four sizes whose figures are as long as a cell may get.
inline SampleFigures longFigures()
{
    return {{"9999", "1234", "5678", "9990"},
            {"1234567,891", "12,3456789", "3т-6т", "0,000012"},
            {"987654321", "0,64", "11т-13т", "100000000"},
            {"123456,789", "2", "-", "3,6"},
            {"2,123456789", "1,4", "1,6", "22222,2222"},
            QStringLiteral("10т-12т")};
}

inline Worksheet sampleWorksheet(const SampleFigures &f)
{
    Worksheet ws;
    const auto set = [&](const char *name, const QString &text) { ws.set(QString::fromLatin1(name), text); };
    set("texprocbutlab", QStringLiteral("Тип 5"));
    set("tipsplava", QStringLiteral("tochn_tip1"));
    set("srazmer", QStringLiteral("500"));
    set("labtolshina", QStringLiteral("10"));
    set("labdlina", QStringLiteral("200"));
    set("tipformi", QStringLiteral("Многократные формы"));
    set("vidobrab", QStringLiteral("Нетермообрабатываемые отливки"));
    set("massaotlivki", QStringLiteral("2,5"));
    set("vidobrabotki", QStringLiteral("Черновая"));
    set("klasstochn", f.sizeClass);
    set("stepentochn", QStringLiteral("5"));
    set("rezu", QStringLiteral("4"));
    set("KlassTochnM", QStringLiteral("8"));
    set("DopMassi", QStringLiteral("6"));
    set("ryad", QStringLiteral("7"));
    set("MinLitPrip", QString());
    set("koledit", QString::number(f.sizes.size()));
    for (int k = 0; k < f.sizes.size(); ++k) {
        const QString n = QString::number(k + 1);
        ws.set("nomrazmer4_" + n, f.sizes[k]);
        ws.set("DopRazmer4_" + n, f.tolerances[k]);
        ws.set("DopFormi4_" + n, f.forms[k]);
        ws.set("ObDopusk4_" + n, f.totals[k]);
        ws.set("pripusk4_" + n, f.allowances[k]);
    }
    for (const QString &field : f.own) {
        FigureSource source;
        source.kind = FigureSource::Kind::UserFigure;
        ws.setFigure(field, {ws.get(field), source});
    }
    return ws;
}

inline ResultsReport sampleReport(const SampleFigures &f,
                                  const QString &database = QStringLiteral("файл /srv/data/Data.mdb"))
{
    return resultsReport(sampleWorksheet(f), database, QDate(2026, 3, 14));
}
