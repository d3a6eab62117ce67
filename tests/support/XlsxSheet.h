// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first sheet of an .xlsx workbook as a test reads it: every cell with its kind, its value and
// the number format of its style, read from the archive with `unzip -p`.
#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

struct XlsxCell {
    QString kind;   // "n" a number, "s" a text, "" a cell without a value
    QString value;  // the number as stored ("2.4") or the text
    QString format; // the number format code of its style ("General" for the built-in one)
    QString colour; // its font's colour as ARGB ("FFFF8000"); empty for the default
};

struct XlsxSheet {
    bool read = false;
    QHash<QString, XlsxCell> cells; // by reference: "B5"
    QStringList merged;             // "B6:E6"
    QHash<int, double> widths;      // column (1 = A) -> width in characters, where set

    XlsxCell cell(const QString &ref) const { return cells.value(ref); }
    // The cells of column A, top to bottom, that hold text.
    QStringList column(QChar letter) const
    {
        QList<QPair<int, QString>> found;
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            if (it.key().startsWith(letter) && it.key().mid(1).toInt() > 0 && !it->value.isEmpty())
                found.append({it.key().mid(1).toInt(), it->value});
        std::sort(found.begin(), found.end());
        QStringList out;
        for (const auto &f : found)
            out << f.second;
        return out;
    }
    // The row whose column A holds `name`; 0 when none does.
    int rowNamed(const QString &name) const
    {
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            if (it.key().startsWith(QLatin1Char('A')) && it->kind == QLatin1String("s") && it->value == name)
                return it.key().mid(1).toInt();
        return 0;
    }
};

inline QByteArray unzipMember(const QString &archive, const QString &member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return QByteArray();
    return unzip.readAllStandardOutput();
}

inline XlsxSheet readXlsxSheet(const QString &path)
{
    XlsxSheet sheet;
    const QByteArray sheetXml = unzipMember(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QByteArray stringsXml = unzipMember(path, QStringLiteral("xl/sharedStrings.xml"));
    const QByteArray stylesXml = unzipMember(path, QStringLiteral("xl/styles.xml"));
    if (sheetXml.isEmpty() || stylesXml.isEmpty())
        return sheet;

    QStringList strings;
    for (QXmlStreamReader x(stringsXml); !x.atEnd();) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("si"))
            strings << QString();
        else if (x.isStartElement() && x.name() == QLatin1String("t"))
            strings.last() += x.readElementText();
    }

    QHash<int, QString> codes = {{0, QStringLiteral("General")}};
    QList<int> styleFormats;
    QList<int> styleFonts;
    QStringList fontColours;
    bool inCellXfs = false;
    bool inFonts = false;
    for (QXmlStreamReader x(stylesXml); !x.atEnd();) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
            codes.insert(x.attributes().value("numFmtId").toInt(), x.attributes().value("formatCode").toString());
        else if (x.isStartElement() && x.name() == QLatin1String("fonts"))
            inFonts = true;
        else if (x.isEndElement() && x.name() == QLatin1String("fonts"))
            inFonts = false;
        else if (inFonts && x.isStartElement() && x.name() == QLatin1String("font"))
            fontColours << QString();
        else if (inFonts && x.isStartElement() && x.name() == QLatin1String("color") && !fontColours.isEmpty())
            fontColours.last() = x.attributes().value("rgb").toString();
        else if (x.isStartElement() && x.name() == QLatin1String("cellXfs"))
            inCellXfs = true;
        else if (x.isEndElement() && x.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        else if (inCellXfs && x.isStartElement() && x.name() == QLatin1String("xf")) {
            styleFormats << x.attributes().value("numFmtId").toInt();
            styleFonts << x.attributes().value("fontId").toInt();
        }
    }

    QString ref;
    for (QXmlStreamReader x(sheetXml); !x.atEnd();) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value("r").toString();
            const int style = x.attributes().value("s").toInt();
            const int format = styleFormats.value(style);
            sheet.cells.insert(ref, {QString(), QString(), codes.value(format, QStringLiteral("#%1").arg(format)),
                                     fontColours.value(styleFonts.value(style))});
            if (x.attributes().value("t") == QLatin1String("s"))
                sheet.cells[ref].kind = QStringLiteral("s");
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            XlsxCell &c = sheet.cells[ref];
            const QString v = x.readElementText();
            if (c.kind == QLatin1String("s")) {
                c.value = strings.value(v.toInt());
            } else {
                c.kind = QStringLiteral("n");
                c.value = v;
            }
        } else if (x.isStartElement() && x.name() == QLatin1String("col")) {
            for (int c = x.attributes().value("min").toInt(); c <= x.attributes().value("max").toInt(); ++c)
                sheet.widths.insert(c, x.attributes().value("width").toDouble());
        } else if (x.isStartElement() && x.name() == QLatin1String("mergeCell")) {
            sheet.merged << x.attributes().value("ref").toString();
        }
    }
    sheet.read = true;
    return sheet;
}
