// SPDX-License-Identifier: GPL-3.0-or-later
#include "Coverage.h"

#include "DeriveError.h"
#include "core/Text.h"
#include "standard/Bounds.h"
#include "standard/Classes.h"
#include "standard/ProcessCatalogue.h"
#include "standard/Tables.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <cmath>
#include <functional>
#include <optional>

namespace derive {

using namespace standard;

namespace {

// One table read into memory, records in their order.
struct Loaded {
    // Column names in the order the query returned them.
    QStringList columns;
    // Each record maps a column name to its value, kept in rowid order.
    QList<QVariantMap> records;
};

bool keyMatches(const QVariant &column, const QVariant &key)
{
    if (column.isNull())
        return false;
    if (key.typeId() == QMetaType::QString)
        return column.typeId() == QMetaType::QString ? column.toString() == key.toString() : false;
    return text::sameNumber(column.toDouble(), key.toDouble());
}

// Holds every table of tableNames() in memory, read once when it is built. Every later question is
// answered by scanning these records, with no further queries.
class Data {
public:
    explicit Data(QSqlDatabase &db)
    {
        for (const QString &name : tableNames()) {
            QSqlQuery q(db);
            // Ordering by rowid keeps the stored order, so "the first record that matches" is the
            // same record on every run.
            if (!q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(name)))
                throw DeriveError(QStringLiteral("table %1: %2").arg(name, q.lastError().text()));
            Loaded t;
            const QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i)
                t.columns << rec.fieldName(i);
            while (q.next()) {
                QVariantMap m;
                for (int i = 0; i < rec.count(); ++i)
                    m.insert(t.columns[i], q.value(i));
                t.records << m;
            }
            m_tables.insert(name, t);
        }
    }

    // The name must be one of those loaded from tableNames().
    const Loaded &table(const QString &name) const { return m_tables.constFind(name).value(); }

    // The figure of the first record whose keys match, or nothing (no record, or NULL).
    std::optional<QVariant> figure(const QString &table, const QList<QPair<QString, QVariant>> &keys,
                                   const QString &result) const
    {
        // A record whose result cell is NULL counts the same as no matching record.
        const QVariantMap *r = record(table, keys);
        if (!r)
            return std::nullopt;
        const QVariant v = r->value(result);
        return v.isNull() ? std::nullopt : std::optional<QVariant>(v);
    }

    // Whether the first record whose keys match names the result column as not read yet.
    bool unread(const QString &table, const QList<QPair<QString, QVariant>> &keys, const QString &result) const
    {
        // True only when a matching record exists, its result cell is NULL, and the
        // space-separated list in its `unread` column names the result column.
        const QVariantMap *r = record(table, keys);
        return r && r->value(result).isNull()
               && r->value(QString(column::unread)).toString().split(QLatin1Char(' ')).contains(result);
    }

private:
    // A linear scan that returns the first record on which every key matches. With an empty key
    // list this is the first record. The pointer points into m_tables and stays valid as long as
    // this Data lives.
    const QVariantMap *record(const QString &table, const QList<QPair<QString, QVariant>> &keys) const
    {
        for (const QVariantMap &r : this->table(table).records) {
            bool all = true;
            for (const auto &k : keys)
                if (!keyMatches(r.value(k.first), k.second)) {
                    all = false;
                    break;
                }
            if (all)
                return &r;
        }
        return nullptr;
    }

    QMap<QString, Loaded> m_tables;
};

// Text stays as it is; anything else is printed as a number through formatGeneral.
QString label(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return text::formatGeneral(v.toDouble());
}

// The served members of a domain, runs of neighbours joined by a dash: "4–160; 400" (the
// semicolon because numbers carry the decimal comma).
QString runs(const QList<QVariant> &domain, const QList<bool> &served)
{
    // served must have one entry per member of domain. Take domain 4, 6, 8, 10: served T,T,T,F
    // gives "4–8", and T,T,F,T gives "4; 6; 10". A run of just two neighbours is listed, not
    // dashed.
    QStringList parts;
    int i = 0;
    while (i < domain.size()) {
        if (!served[i]) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < domain.size() && served[j + 1])
            ++j;
        parts << (j == i       ? label(domain[i])
                  : j == i + 1 ? label(domain[i]) + QStringLiteral("; ") + label(domain[j])
                               : label(domain[i]) + QStringLiteral("–") + label(domain[j]));
        i = j + 1;
    }
    return parts.join(QStringLiteral("; "));
}

QList<QVariant> numbers(const QList<double> &values)
{
    QList<QVariant> out;
    for (double v : values)
        out << v;
    return out;
}

// Both ends are included. The members are doubles, so keyMatches compares them as numbers.
QList<QVariant> wholeRange(int first, int last)
{
    QList<QVariant> out;
    for (int i = first; i <= last; ++i)
        out << double(i);
    return out;
}

QList<QVariant> texts(const QStringList &values)
{
    QList<QVariant> out;
    for (const QString &v : values)
        out << v;
    return out;
}

// A key column and the values it is tried with.
struct Dim {
    QString column;
    QList<QVariant> domain;
};

// One table: for every combination of the outer keys and every result column, the members of
// the inner key that find a figure. Result columns with the same members share a line.
QString tableSection(const Data &data, const QString &table, const QString &title, const QList<Dim> &outer,
                     const Dim &inner, const QStringList &results)
{
    // Works through every combination of the outer domains like an odometer, the last dimension
    // changing fastest. Within each combination, every result column is tried with every inner
    // member.
    QString out = QStringLiteral("%1: %2\n").arg(table, title);
    int served = 0;
    int total = 0;
    int notRead = 0;
    // One position per outer dimension. With no outer dimensions the list is empty and the loop
    // below runs exactly once.
    QList<int> index(outer.size(), 0);
    bool anyLine = false;
    while (true) {
        QList<QPair<QString, QVariant>> keys;
        QStringList outerText;
        for (int d = 0; d < outer.size(); ++d) {
            keys << qMakePair(outer[d].column, outer[d].domain[index[d]]);
            outerText << QStringLiteral("%1 %2").arg(outer[d].column, label(outer[d].domain[index[d]]));
        }
        QString lastRuns;
        QStringList group;
        // Prints the collected group of result columns. Nothing is printed when their runs are
        // empty, so result columns that serve no input leave no line.
        auto flush = [&] {
            if (!group.isEmpty() && !lastRuns.isEmpty()) {
                const QString cols = (group.size() == 1 ? QStringLiteral("column ") + group.first()
                                                        : QStringLiteral("columns ") + group.first()
                                                              + QStringLiteral("…") + group.last());
                QStringList head = outerText;
                head << cols;
                out += QStringLiteral("  %1: %2 %3\n").arg(head.join(QStringLiteral(", ")), inner.column, lastRuns);
                anyLine = true;
            }
            group.clear();
        };
        // Neighbouring result columns whose runs text is identical are gathered and named together
        // as first…last.
        for (const QString &result : results) {
            QList<bool> hit;
            for (const QVariant &v : inner.domain) {
                QList<QPair<QString, QVariant>> k = keys;
                k.insert(0, qMakePair(inner.column, v));
                // The lookups compare `max` first; the order does not change which record matches.
                const bool ok = data.figure(table, k, result).has_value();
                // Counts inputs that found no figure but are named in the `unread` column of the
                // record that matched.
                notRead += !ok && data.unread(table, k, result) ? 1 : 0;
                hit << ok;
                served += ok ? 1 : 0;
                // The total counts every combination of outer keys, result column and inner
                // member.
                ++total;
            }
            const QString r = runs(inner.domain, hit);
            // At the first result column, lastRuns and group are both empty, so this flush prints
            // nothing.
            if (r != lastRuns)
                flush();
            lastRuns = r;
            group << result;
        }
        flush();
        // Moves the odometer forward. Take outer sizes 2 and 3: (0,2) becomes (1,0), and after
        // (1,2) both positions wrap, d becomes -1 and the loop ends.
        int d = int(outer.size()) - 1;
        while (d >= 0 && ++index[d] == outer[d].domain.size()) {
            index[d] = 0;
            --d;
        }
        if (d < 0)
            break;
    }
    if (!anyLine)
        out += QStringLiteral("  no figure\n");
    out += QStringLiteral("  figures for %1 of %2 inputs\n").arg(served).arg(total);
    if (notRead > 0)
        out += QStringLiteral("  figures not yet read from the standard (named in `unread`): %1 inputs\n").arg(notRead);
    out += QLatin1Char('\n');
    return out;
}

// t9 is the id key into oneKRTO and fourKTM; t11 is the id key into twoSTPO.
struct Process {
    int t9;
    int t11;
    double sizeLimit; // sizes below it
    double massLimit; // masses below it
};

// The thirteen processes of the program's catalogue with their two table keys and entry limits.
const QList<Process> &processes()
{
    // Built once, on first use, from castingProcesses(). sizeLimit is the catalogue's sizeMax plus
    // one.
    static const QList<Process> p = [] {
        QList<Process> out;
        for (const CastingProcess &c : castingProcesses())
            out.append({c.accuracyKey.toInt(), c.surfaceKey.toInt(), double(c.sizeMax) + 1, c.massMax});
        return out;
    }();
    return p;
}

// Turns a figure into the name of the column it selects in the next table.
QString colText(const QVariant &v) { return v.typeId() == QMetaType::QString ? v.toString() : label(v); }

// The whole calculation: which process × alloy group × size bracket find every figure from
// Step 1 to the allowances of Step 3 for at least one choice of the later inputs.
QString wholeSection(const Data &data)
{
    QString out = QStringLiteral("Whole calculation (process 1–13 × alloy group 1–4 × size bracket, "
                                 "with some mass, ratio, mould, treatment, nominal size and kind of machining)\n");

    // Warpage degrees that Step 2 can give.
    QList<QVariant> degrees;
    // Gathers each distinct warpage degree that threeSKET gives for any ratio key, mould type and
    // treatment. The later check only needs some degree that serves, so every one of them is tried
    // against sixDFSKO.
    for (double r : ratioBounds().keys())
        for (const QString &m : mouldTypes())
            for (const QString &t : treatments())
                if (auto d =
                        data.figure(QString(table::threeSKET),
                                    {{QString(column::max), r}, {QString(column::tip), m}, {QString(column::vid), t}},
                                    QString(column::stepenKorob)))
                    if (!degrees.contains(*d))
                        degrees << *d;

    // For each combination that is not served, counts the table where it stopped.
    QMap<QString, int> stops;
    QStringList servedLines;
    int total = 0;
    int served = 0;
    for (int p = 0; p < processes().size(); ++p) {
        const Process &proc = processes()[p];
        for (int a = 0; a < alloyColumns().size(); ++a) {
            QList<double> brackets;
            for (double b : overallSizeBounds().keys()) {
                // The bracket is (prev, b]. It is kept when prev + 1, its smallest whole size,
                // lies below the limit. With sizeMax 100 the limit is 101, so a bracket above 100
                // is dropped and one above 99 is kept.
                const double prev = overallSizeBounds().bounds()[overallSizeBounds().bounds().indexOf(b) - 1];
                if (prev + 1 < proc.sizeLimit)
                    brackets << b;
            }
            QStringList okBrackets;
            for (double s : brackets) {
                ++total;
                // The chain runs oneKRTO class, twoSTPO degree, eightRPNOO row, nineMLP allowance.
                // The first table with no figure takes the stop, and the rest of the checks are
                // skipped.
                const auto cls =
                    data.figure(QString(table::oneKRTO), {{QString(column::max), s}, {QString(column::id), proc.t9}},
                                alloyColumns()[a]);
                if (!cls) {
                    stops[QString(table::oneKRTO)]++;
                    continue;
                }
                const auto deg =
                    data.figure(QString(table::twoSTPO), {{QString(column::max), s}, {QString(column::id), proc.t11}},
                                alloyColumns()[a]);
                if (!deg) {
                    stops[QString(table::twoSTPO)]++;
                    continue;
                }
                const auto row = data.figure(QString(table::eightRPNOO), {{QString(column::stepenTochnPov), *deg}},
                                             QString(column::ryadBolishie));
                if (!row) {
                    stops[QString(table::eightRPNOO)]++;
                    continue;
                }
                if (!data.figure(QString(table::nineMLP), {{QString(column::ryad), *row}},
                                 QString(column::litPripusk))) {
                    stops[QString(table::nineMLP)]++;
                    continue;
                }
                // When no warpage degree exists at all, every combination reaching this point
                // stops at threeSKET.
                if (degrees.isEmpty()) {
                    stops[QString(table::threeSKET)]++;
                    continue;
                }
                // Mass: some mass band below the process's limit with a class and a tolerance.
                bool massOk = false;
                // Tells whether the failure lies in fourKTM (no class in any band) or in sevenDMO
                // (a class, but no tolerance).
                bool classFound = false;
                for (double k : massClassBounds().keys()) {
                    const double low = massClassBounds().bounds()[massClassBounds().bounds().indexOf(k) - 1];
                    // A mass band (low, k] that starts at or above the process's mass limit cannot
                    // be entered.
                    if (low >= proc.massLimit)
                        continue;
                    const auto mc =
                        data.figure(QString(table::fourKTM),
                                    {{QString(column::max), k}, {QString(column::id), proc.t9}}, alloyColumns()[a]);
                    if (!mc)
                        continue;
                    classFound = true;
                    // Only sevenDMO keys that lie inside the same band (low, k] are tried, in the
                    // column named by the class.
                    for (double m : massToleranceBounds().keys())
                        if (m > low && m <= k
                            && data.figure(QString(table::sevenDMO), {{QString(column::max), m}}, colText(*mc)))
                            massOk = true;
                }
                if (!massOk) {
                    stops[classFound ? QString(table::sevenDMO) : QString(table::fourKTM)]++;
                    continue;
                }
                // Nominal sizes: every bound of both size brackets up to the overall size.
                QList<double> sizes = nominalSizeBounds().bounds() + formSizeBounds().bounds();
                std::sort(sizes.begin(), sizes.end());
                QString stop = QString(table::fiveDRO);
                bool sizeOk = false;
                for (double n : sizes) {
                    // Once a size serves, the remaining candidates are passed over.
                    if (n > s || sizeOk)
                        continue;
                    const auto nk = nominalSizeBounds().keyOf(n);
                    const auto fk = formSizeBounds().keyOf(n);
                    if (!nk || !fk)
                        continue;
                    // Reads the size tolerance from fiveDRO, in the column named by the accuracy
                    // class.
                    const auto tol = data.figure(QString(table::fiveDRO), {{QString(column::max), *nk}}, colText(*cls));
                    if (!tol)
                        continue;
                    for (const QVariant &d : degrees) {
                        const auto form =
                            data.figure(QString(table::sixDFSKO), {{QString(column::max), *fk}}, colText(d));
                        if (!form) {
                            // A sixDFSKO failure replaces only the starting fiveDRO, so it never
                            // overrides a stop found further along the chain.
                            if (stop == QString(table::fiveDRO))
                                stop = QString(table::sixDFSKO);
                            continue;
                        }
                        // Both tolerances are bracketed: the size tolerance gives the tenODEO row,
                        // and the form tolerance gives the column, named by its formatted key.
                        const auto tk = sizeToleranceBounds().keyOf(tol->toDouble());
                        const auto fb = formToleranceBounds().keyOf(form->toDouble());
                        // This local `total` is the total tolerance read from tenODEO; it shadows
                        // the combination counter.
                        const auto total = tk && fb
                                               ? data.figure(QString(table::tenODEO), {{QString(column::max), *tk}},
                                                             text::formatGeneral(*fb))
                                               : std::nullopt;
                        if (!total) {
                            stop = QString(table::tenODEO);
                            continue;
                        }
                        // A total tolerance outside the bounds gives nothing, and then no kind of
                        // machining can serve.
                        const auto ok = totalToleranceBounds().keyOf(total->toDouble());
                        // Any kind of machining whose elevenOP figure exists, in the column named
                        // by the allowance row, is enough.
                        for (const QString &kind : machiningKinds())
                            if (ok
                                && data.figure(QString(table::elevenOP),
                                               {{QString(column::max), *ok}, {QString(column::vidOkonObrab), kind}},
                                               colText(*row)))
                                sizeOk = true;
                        if (!sizeOk)
                            stop = QString(table::elevenOP);
                    }
                }
                if (!sizeOk) {
                    stops[stop]++;
                    continue;
                }
                ++served;
                okBrackets << text::formatGeneral(s);
            }
            // A process and alloy pair is listed only when at least one of its size brackets is
            // served.
            if (!okBrackets.isEmpty())
                servedLines << QStringLiteral("  process %1, %2: size bracket %3\n")
                                   .arg(p + 1)
                                   .arg(alloyColumns().at(a))
                                   .arg(okBrackets.join(QStringLiteral("; ")));
        }
    }
    for (const QString &l : servedLines)
        out += l;
    out += QStringLiteral("  served: %1 of %2 combinations\n").arg(served).arg(total);
    if (!stops.isEmpty()) {
        out += QStringLiteral("  the others stop at the first table without a figure:\n");
        // Stops are printed in the order of tableNames(), not in the map's alphabetical order.
        for (const QString &t : tableNames())
            if (stops.contains(t))
                out += QStringLiteral("    %1: %2\n").arg(t).arg(stops[t]);
    }
    return out + QLatin1Char('\n');
}

QString report(const Data &data)
{
    QString out =
        QStringLiteral("Coverage of the shipped reference data\n"
                       "Generated by tochlit-coverage from the database built out of data/standard/.\n"
                       "Each line names the inputs that find a figure; every input not named finds none.\n\n");
    out += wholeSection(data);

    // The result column names of tenODEO's layout are the columns tried for that table.
    QStringList formColumns;
    for (const Column &c : findLayout(table::tenODEO)->results)
        formColumns << c.name;
    const Dim sizeBracket{QString(column::max), numbers(overallSizeBounds().keys())};

    // The outer domain is the key domain at index 1 of the table's program keys, used for the id
    // column.
    out += tableSection(data, QString(table::oneKRTO), QStringLiteral("class of dimensional accuracy (Table 9)"),
                        {{QString(column::id), programKeyDomain(table::oneKRTO).at(1)}}, sizeBracket, alloyColumns());
    out += tableSection(data, QString(table::twoSTPO), QStringLiteral("degree of surface accuracy (Table 11)"),
                        {{QString(column::id), programKeyDomain(table::twoSTPO).at(1)}}, sizeBracket, alloyColumns());
    out += tableSection(data, QString(table::threeSKET), QStringLiteral("warpage degree (Table 10)"),
                        {{QString(column::tip), texts(mouldTypes())}, {QString(column::vid), texts(treatments())}},
                        {QString(column::max), numbers(ratioBounds().keys())}, {QString(column::stepenKorob)});
    out += tableSection(data, QString(table::fourKTM), QStringLiteral("mass accuracy class (Table 13)"),
                        {{QString(column::id), programKeyDomain(table::fourKTM).at(1)}},
                        {QString(column::max), numbers(massClassBounds().keys())}, alloyColumns());
    // These tables have no outer keys, so there is a single pass over the inner domain.
    out += tableSection(data, QString(table::fiveDRO), QStringLiteral("size tolerance by class (Table 1)"), {},
                        {QString(column::max), numbers(nominalSizeBounds().keys())}, classCodeColumns());
    out += tableSection(data, QString(table::sixDFSKO), QStringLiteral("form tolerance by warpage degree (Table 2)"),
                        {}, {QString(column::max), numbers(formSizeBounds().keys())}, numberedColumns(kWarpageDegrees));
    out += tableSection(data, QString(table::sevenDMO), QStringLiteral("mass tolerance by mass class (Table 4)"), {},
                        {QString(column::max), numbers(massToleranceBounds().keys())}, classCodeColumns());
    out += tableSection(
        data, QString(table::eightRPNOO), QStringLiteral("row of allowances by surface degree (Table 14)"), {},
        {QString(column::stepenTochnPov), wholeRange(1, kSurfaceDegrees)}, {QString(column::ryadBolishie)});
    out += tableSection(data, QString(table::nineMLP), QStringLiteral("minimal casting allowance by row (Table 5)"), {},
                        {QString(column::ryad), wholeRange(1, kAllowanceRows)}, {QString(column::litPripusk)});
    out += tableSection(data, QString(table::tenODEO),
                        QStringLiteral("total tolerance by size-tolerance and form-tolerance bracket"), {},
                        {QString(column::max), numbers(sizeToleranceBounds().keys())}, formColumns);
    out +=
        tableSection(data, QString(table::elevenOP),
                     QStringLiteral("allowance per side by total-tolerance bracket, kind and row (Table 6)"),
                     {{QString(column::vidOkonObrab), texts(machiningKinds())}},
                     {QString(column::max), numbers(totalToleranceBounds().keys())}, numberedColumns(kAllowanceRows));
    return out;
}

} // namespace

QString coverageReport(const QString &path)
{
    // A fresh name for each call, so the connection never clashes with one that is already
    // registered.
    const QString connection = QStringLiteral("coverage-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // The database is opened read-only, so the report cannot change the file.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            throw DeriveError(QStringLiteral("%1: %2").arg(path, db.lastError().text()));
        // When loading or reporting throws, the connection is closed, its handle dropped and the
        // connection removed before the exception goes on.
        try {
            const Data data(db);
            out = report(data);
        } catch (...) {
            db.close();
            // Drops this handle, so that removeDatabase finds no copy of the connection still in
            // use.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection);
            throw;
        }
        db.close();
    }
    // Runs after the inner scope has destroyed db, for the same reason.
    QSqlDatabase::removeDatabase(connection);
    return out;
}

} // namespace derive
