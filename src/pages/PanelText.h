// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Placing the texts of step 3's input panels: a label that continues a prompt's line starts
// where the prompt's text ends, measured in the page's bold 16-pixel font.
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace step3 {

inline QFont panelFont()
{
    QFont f;
    f.setFamilies(
        {QStringLiteral("Trebuchet MS"), QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(16);
    f.setBold(true);
    return f;
}

// Height of a line of prompt text.
inline int lineHeight() { return QFontMetrics(panelFont()).lineSpacing(); }

// Width of a line of prompt text, with one blank after it.
inline int lineWidth(const QString &line)
{
    return QFontMetrics(panelFont()).horizontalAdvance(line + QLatin1Char(' '));
}

} // namespace step3
