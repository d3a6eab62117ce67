// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a PDF shows, through poppler's tools: its page count and its text laid out as on the page.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

inline QString runTool(const QString &tool, const QStringList &arguments)
{
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pdfPages(const QString &pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(runTool(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The font draws "fi", "fl", "ff" … as one ligature glyph, which the text gives back as one
// character (U+FB01 …): it is spelt out again, so that a text such as a path reads as written.
inline QString pdfText(const QString &pdf)
{
    QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        if (text[i].unicode() >= 0xFB00 && text[i].unicode() <= 0xFB06)
            text.replace(i, 1, QString(text[i]).normalized(QString::NormalizationForm_KC));
    return text;
}

// The words of the line that holds `name`, after the name; empty when no line holds it.
inline QStringList wordsAfter(const QString &text, const QString &name)
{
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const qsizetype at = line.indexOf(name);
        if (at >= 0)
            return line.mid(at + name.size()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }
    return {};
}

// Every word of the text, for texts that may wrap onto several lines.
inline QStringList pdfWords(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}
