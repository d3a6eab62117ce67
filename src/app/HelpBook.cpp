// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HelpBook.h"

#include "core/Csv.h"
#include "core/Errors.h"
#include "core/Version.h"
#include "engine/AccuracyClass.h"
#include "refdata/Coverage.h"
#include "refdata/FigureTerms.h"
#include "refdata/ReferenceData.h"
#include "standard/Classes.h"
#include "standard/Tables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

// Set by the build from the project's version and its licence file.

// Outside any namespace, as Qt's resource macro wants.
static void initHelpResources() { Q_INIT_RESOURCE(help); }

// Reads a help file from the compiled-in resource folder and decodes it as UTF-8; a file that is
// absent or cannot be opened gives empty text, not an error, so every caller copes with a missing
// page by getting nothing.
QString helpFile(const QString &name)
{
    // The resource is registered before the read, so help files are found even when nothing else
    // registered them.
    initHelpResources();
    QFile file(QStringLiteral(":/help/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

namespace {

// The ids of the help sections in the order sections() lists them; each id names "<id>.html" among
// the resources.
const char *const kSectionFiles[] = {"start",   "step1", "step2", "step3", "step4",
                                     "results", "rules", "data",  "keys",  "about"};

QString escaped(const QString &text) { return text.toHtmlEscaped(); }

// The plain text of the first <h1> of a section file.
QString headingOf(const QString &html)
{
    // Non-greedy and matching across lines, so a heading broken over lines is taken up to its
    // first closing tag only: "<h1 class=x>Шаг <b>1</b>\n</h1>" gives "Шаг 1" once the inner tags
    // are removed and the spaces simplified.
    static const QRegularExpression h1(QStringLiteral("<h1[^>]*>(.*?)</h1>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    const QRegularExpressionMatch m = h1.match(html);
    // A file without an <h1> (or with no text) gives an empty heading.
    if (!m.hasMatch())
        return QString();
    QString title = m.captured(1);
    title.remove(tag);
    return title.simplified();
}

// A source as SOURCES.csv describes it: the link it is reached at and the document's title.
struct Source {
    QString address;
    QString document;
};

// The sources of the shipped data by code, as data/standard/SOURCES.csv gives them.
QMap<QString, Source> sourceList()
{
    QMap<QString, Source> out;
    // A file that cannot be parsed gives an empty list rather than stopping the help; a missing
    // column gives an empty list too.
    try {
        const CsvFile csv = parseCsv(QStringLiteral("SOURCES.csv"), helpFile(QStringLiteral("SOURCES.csv")));
        const int code = csv.column(QStringLiteral("code"));
        const int address = csv.column(QStringLiteral("address"));
        const int document = csv.column(QStringLiteral("document"));
        if (code < 0 || address < 0 || document < 0)
            return out;
        // Short rows give empty cells; a code met twice keeps the later row, as QMap::insert
        // replaces.
        for (const CsvRecord &r : csv.records)
            out.insert(r.cells.value(code).trimmed(),
                       {r.cells.value(address).trimmed(), r.cells.value(document).trimmed()});
    } catch (const CsvError &) {
    }
    return out;
}

// The source codes the records of a table name ("U+CA+CB" gives U, CA and CB), in the order first
// met; nothing when the table has no column of sources or cannot be read.
QStringList sourceCodes(RefStore &store, const QString &table, bool *hasColumn)
{
    // The flag is cleared first, so a table that fails to open reports no column of sources.
    QStringList codes;
    *hasColumn = false;
    // A store error ends the reading but keeps the codes gathered so far; the store is closed
    // afterwards in either case.
    try {
        store.setTable(table);
        store.open();
        if (store.columnNames().contains(QStringLiteral("sources"))) {
            *hasColumn = true;
            const int count = store.recordCount();
            // Records are numbered from 1, so the last position is the count itself.
            for (int position = 1; position <= count; ++position) {
                store.goToRecord(position);
                const QVariant v = store.fieldValue(QStringLiteral("sources"));
                // Empty parts are skipped, so "U++CA" or a trailing "+" adds no empty code; a code
                // already listed, after trimming, is not added again.
                for (const QString &code : v.toString().split(QLatin1Char('+'), Qt::SkipEmptyParts))
                    if (!codes.contains(code.trimmed()))
                        codes << code.trimmed();
            }
        }
    } catch (const TochlitError &) {
    }
    store.close();
    return codes;
}

QString percent(int part, int whole)
{
    if (whole <= 0)
        return QStringLiteral("—");
    // Rounded to the nearest percent: 150 of 300 gives 50 %, while 1 of 300 rounds to 0 and is
    // shown as 1 %.
    const int p = int(100.0 * part / whole + 0.5);
    // A table that holds a few figures is not said to hold none.
    return QStringLiteral("%1 %").arg(part > 0 && p == 0 ? 1 : p);
}

} // namespace

HelpBook::HelpBook(RefStore &store, QString pictureFolder) : m_store(store), m_pictureFolder(std::move(pictureFolder))
{}

const QList<HelpSection> &HelpBook::sections()
{
    // Built once, on the first call, from the headings in the resource files; a section whose file
    // is missing keeps its id with an empty title.
    static const QList<HelpSection> list = [] {
        QList<HelpSection> out;
        for (const char *file : kSectionFiles) {
            const QString id = QString::fromLatin1(file);
            out.append({id, headingOf(helpFile(id + QStringLiteral(".html")))});
        }
        return out;
    }();
    return list;
}

bool HelpBook::hasSection(const QString &id)
{
    for (const HelpSection &s : sections())
        if (s.id == id)
            return true;
    return false;
}

// Steps 1 to 4 have sections of their own; any other number, 0 or 5 included, opens "start".
QString HelpBook::sectionOfStep(int step)
{
    return step >= 1 && step <= 4 ? QStringLiteral("step%1").arg(step) : QStringLiteral("start");
}

QString HelpBook::styleSheet() { return helpFile(QStringLiteral("help.css")); }

// Beside the program in the build tree; in ../share/tochlit/help once installed.
QString HelpBook::defaultPictureFolder()
{
    const QDir program(QCoreApplication::applicationDirPath());
    const QString beside = program.filePath(QStringLiteral("help"));
    const QString installed = QDir::cleanPath(program.filePath(QStringLiteral("../share/tochlit/help")));
    // The folder beside the program wins unless it is missing and the installed one exists; when
    // neither exists the one beside is returned, and pictures then show as not built.
    return !QFileInfo::exists(beside) && QFileInfo::exists(installed) ? installed : beside;
}

QString HelpBook::html(const QString &id) const
{
    // A missing section file gives empty text, hence an empty page.
    QString text = helpFile(id + QStringLiteral(".html"));
    // A placeholder is "{{name}}" or "{{name argument}}", the name of lower-case letters and
    // hyphens, the argument anything up to the first "}"; text between placeholders is copied
    // unchanged, so "Версия {{version}}" becomes "Версия " followed by the program's version.
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{([a-z-]+)(?: ([^}]*))?\\}\\}"));
    QString out;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += fill(m.captured(1), m.captured(2).trimmed());
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

QString HelpBook::fill(const QString &name, const QString &argument) const
{
    // Plain-text answers are escaped here; coverage, sources and pictures come back as ready HTML
    // and are not escaped again.
    if (name == QLatin1String("table"))
        return escaped(standard::tableTitle(argument));
    if (name == QLatin1String("database"))
        return escaped(databaseText());
    if (name == QLatin1String("database-date"))
        return escaped(databaseDateText());
    if (name == QLatin1String("own-figures"))
        return escaped(ownFiguresText());
    if (name == QLatin1String("coverage"))
        return coverageHtml();
    if (name == QLatin1String("sources"))
        return sourcesHtml();
    if (name == QLatin1String("picture"))
        return pictureHtml(argument);
    if (name == QLatin1String("version"))
        return escaped(QString::fromLatin1(kProgramVersion));
    if (name == QLatin1String("licence"))
        return escaped(QString::fromUtf8(kProgramLicence));
    if (name == QLatin1String("overall-size-row")) {
        // A non-numeric argument reads as 0; a size with no bracket gives a dash.
        const std::optional<int> bracket = overallSizeBracket(argument.toLongLong());
        if (!bracket)
            return QStringLiteral("—");
        return escaped(
            rowBoundTerm({standard::table::oneKRTO, {{standard::column::max, QString::number(*bracket)}}, QString()}));
    }
    if (name == QLatin1String("class-order"))
        return escaped(standard::classOrder().join(QStringLiteral(", ")));
    // Both placeholders share the code, the name choosing the scale; an argument the standard
    // cannot convert gives a dash.
    if (name == QLatin1String("middle-class") || name == QLatin1String("middle-degree")) {
        try {
            const bool classes = name == QLatin1String("middle-class");
            const int value =
                standard::middleOfRange(argument, classes ? standard::Scale::Classes : standard::Scale::Degrees);
            return escaped(classes ? standard::printedClass(QString::number(value)) : QString::number(value));
        } catch (const ConversionError &) {
            return QStringLiteral("—");
        }
    }
    // A placeholder the program does not know shows as written, so that a slip in a file is seen.
    return escaped(QStringLiteral("{{%1 %2}}").arg(name, argument));
}

QString HelpBook::databaseText() const
{
    // The store may be full reference data, which can describe itself; a bare store is named by
    // its file.
    if (const auto *data = dynamic_cast<const ReferenceData *>(&m_store))
        return data->describe();
    const QString location = m_store.location();
    return location.isEmpty() ? QStringLiteral("база данных без файла") : QDir::toNativeSeparators(location);
}

QString HelpBook::ownFiguresText() const
{
    const auto *data = dynamic_cast<const ReferenceData *>(&m_store);
    // Without reference data or an open file of own figures, the text says entered figures last
    // until the program closes.
    if (!data || !data->ownFigures())
        return QStringLiteral("файл собственных значений не открыт, введённое действует до закрытия программы");
    return QStringLiteral("%1 (сейчас значений в нём: %2)")
        .arg(QDir::toNativeSeparators(data->ownFigures()->path()))
        .arg(data->ownFigures()->count());
}

QString HelpBook::databaseDateText() const
{
    // The database's date is its file's last modification, day.month.year; a store without a file,
    // or whose file is gone, has none.
    const QFileInfo file(m_store.location());
    if (m_store.location().isEmpty() || !file.exists())
        return QStringLiteral("дата файла неизвестна");
    return file.lastModified().toString(QStringLiteral("dd.MM.yyyy"));
}

QString HelpBook::coverageHtml() const
{
    QString rows;
    // One row per measured table; a read problem is reported before anything else, then an empty
    // table, then one with no figures, then a full one, and anything else is partial: 40 of 160
    // filled reads "40 из 160", "25 %", "заполнена частично".
    for (const TableCoverage &c : measureCoverage(m_store)) {
        QString state;
        if (!c.problem.isEmpty())
            state = QStringLiteral("не читается: ") + escaped(c.problem);
        else if (c.cells == 0)
            state = QStringLiteral("ни одной строки — ещё не перенесена");
        else if (c.filled == 0)
            state = QStringLiteral("строки есть, значения ещё не перенесены");
        else if (c.filled == c.cells)
            state = QStringLiteral("заполнена полностью");
        else
            state = QStringLiteral("заполнена частично");
        // The state is already escaped where it quotes a problem, so it goes in as it is.
        rows += QStringLiteral(
                    "<tr><td>%1</td><td class=\"number\">%2 из %3</td><td class=\"number\">%4</td><td>%5</td></tr>\n")
                    .arg(escaped(standard::tableTitle(c.table)))
                    .arg(c.filled)
                    .arg(c.cells)
                    .arg(percent(c.filled, c.cells), state);
    }
    return QStringLiteral("<table class=\"grid\" width=\"100%\" cellspacing=\"0\" cellpadding=\"4\">\n"
                          "<tr><th width=\"46%\">Таблица ГОСТ "
                          "26645-85</th><th>Значений</th><th>Доля</th><th>Состояние</th></tr>\n")
           + rows + QStringLiteral("</table>");
}

QString HelpBook::sourcesHtml() const
{
    const QMap<QString, Source> known = sourceList();
    QString rows;
    for (const QString &table : standard::tableNames()) {
        bool hasColumn = false;
        // The one store is reused for every table, its table set and then closed, so it ends
        // closed after the list is built.
        const QStringList codes = sourceCodes(m_store, table, &hasColumn);
        QStringList cited;
        for (const QString &code : codes) {
            // An unknown code finds a Source with an empty address, which marks it as not
            // described; a known code is linked, its address encoded as a URL and then escaped for
            // the attribute.
            const Source s = known.value(code);
            if (s.address.isEmpty())
                cited << QStringLiteral("%1 (источник не описан)").arg(escaped(code));
            else
                cited << QStringLiteral("<b>%1</b> — <a href=\"%2\">%3</a>")
                             .arg(escaped(code), escaped(QUrl(s.address).toString(QUrl::FullyEncoded)),
                                  escaped(s.document));
        }
        QString text;
        if (!hasColumn)
            text = QStringLiteral("в этой базе данных источники не указаны");
        else if (cited.isEmpty())
            text = QStringLiteral("значения ещё не перенесены");
        else
            text = cited.join(QStringLiteral("<br>"));
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n").arg(escaped(standard::tableTitle(table)), text);
    }
    return QStringLiteral("<table class=\"grid\" width=\"100%\" cellspacing=\"0\" cellpadding=\"4\">\n"
                          "<tr><th width=\"40%\">Таблица ГОСТ 26645-85</th><th>Откуда перенесены значения</th></tr>\n")
           + rows + QStringLiteral("</table>");
}

QString HelpBook::pictureHtml(const QString &name) const
{
    // The picture is looked up as "<name>.png" in the picture folder; when it is missing a note
    // stands in its place, otherwise it is shown by its escaped file URL.
    const QString path = QDir(m_pictureFolder).filePath(name + QStringLiteral(".png"));
    if (!QFileInfo::exists(path))
        return QStringLiteral("<p class=\"note\">(Картинка страницы не построена при сборке программы.)</p>");
    return QStringLiteral("<p class=\"picture\"><img src=\"%1\"></p>")
        .arg(escaped(QUrl::fromLocalFile(path).toString()));
}
