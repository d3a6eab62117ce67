// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's texts keep their stored line breaks ("\r\n" in form texts, a single "\r" in the
// process descriptions); a Qt label breaks lines at "\n" alone.
#include <QString>

inline QString displayText(const QString &stored)
{
    QString s = stored;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}
