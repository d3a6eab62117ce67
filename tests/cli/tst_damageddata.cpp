// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged Access files in tochlit-calc, through the command's own code (cli::runCalc, which the
// executable runs as it is): each kind of damage that one or two bytes of reference-schema.mdb
// make is refused at opening, named by --database and as a Data.mdb alike, with its table named;
// a record deleted the way Access deletes it is left out as Access leaves it out; and single-byte
// changes over the tables' definitions and data pages never give a figure other than the
// undamaged file's without an error.
#include "cli/CalcCommand.h"
#include "core/Errors.h"
#include "refdata/OpenDatabase.h"
#include "standard/Tables.h"
#include "support/DamagedKinds.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

QString fixture() { return QStringLiteral(TOCHLIT_FIXTURES_DIR "/reference-schema.mdb"); }

const QString kHeader = QStringLiteral("process,alloy,size,thickness,length,mould,treatment,mass,nominal,machining");

// Castings whose figures come from every table: several processes, alloy groups, sizes, moulds,
// treatments, masses and kinds of machining.
const QByteArray kBatch = (kHeader
                           + QStringLiteral("\n"
                                            "5,1,500,10,200,multiple,none,2.5,120,rough\n"
                                            "1,2,90,3,80,single,straightened,0.3,40,fine\n"
                                            "9,3,600,40,500,single,none,80,500,semi\n"
                                            "3,4,240,12,230,multiple,straightened,12,200,finish\n"))
                              .toUtf8();

struct Run {
    int status = -1;
    QString out;
    QString err;
    QJsonArray castings() const { return QJsonDocument::fromJson(out.toUtf8()).array(); }
};

// The size of a fixed-size value of a column type; 0 for the others.
int fixedSize(int type)
{
    switch (type) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT:
    case MDB_FLOAT: return 4;
    case MDB_DOUBLE:
    case MDB_MONEY: return 8;
    default: return 0;
    }
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

Q_DECLARE_METATYPE(DamagedKind)

class TestDamagedData : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // tochlit-calc on the batch, in `current`; `database` names the file for --database, if any.
    Run calc(const QString &current, const QString &database = {})
    {
        QByteArray input = kBatch;
        QBuffer in(&input);
        in.open(QIODevice::ReadOnly);
        Run r;
        QTextStream out(&r.out), err(&r.err);
        cli::CalcStreams streams{out, err, in};
        const cli::CalcContext context{current, m_dir.filePath("program"), QString(), false};
        QStringList args{"--batch", "-", "--format", "json"};
        if (!database.isEmpty())
            args << "--database" << database;
        r.status = cli::runCalc(args, context, streams);
        out.flush();
        err.flush();
        return r;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath("program"));
    }

    void eachKindIsRefusedAtOpening_data()
    {
        QTest::addColumn<DamagedKind>("kind");
        const JetFile jet(fixture());
        QVERIFY(jet.pageSize == 4096);
        for (const DamagedKind &kind : damagedkinds::all(jet))
            QTest::newRow(qPrintable(kind.name)) << kind;
    }
    void eachKindIsRefusedAtOpening()
    {
        QFETCH(DamagedKind, kind);
        QTemporaryDir current;
        const QString dataMdb = current.filePath("Data.mdb");
        QVERIFY(writeBytes(dataMdb, kind.bytes));
        for (const bool named : {true, false}) {
            const Run r = calc(current.path(), named ? dataMdb : QString());
            QCOMPARE(r.status, cli::kUsageError);
            QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
            QVERIFY2(r.err.contains(QStringLiteral("повреждён")) || r.err.contains(QStringLiteral("нет справочной")),
                     qPrintable(r.err));
            for (const QString &word : kind.words)
                QVERIFY2(r.err.contains(word), qPrintable(word + " not in: " + r.err));
        }
    }

    // A record Access deleted (its place marked, the table's count lowered) is not read: the file
    // is whole, and Table 5 lacks the row.
    void aRecordAccessDeletedIsLeftOut()
    {
        const JetFile jet(fixture());
        const JetTable &nine = *jet.table("nineMLP");
        QByteArray b = jet.bytes;
        const int third = jet.at(nine.dataPages.first(), JetFile::kRowOffsets + 2 * 2);
        JetFile::put16(b, third, jet.int16(third) | 0x8000);
        JetFile::put32(b, jet.at(nine.definitionPage, JetFile::kRowCountOnDefinition), nine.rowCount - 1);
        const QString path = m_dir.filePath("deleted.mdb");
        QVERIFY(writeBytes(path, b));
        std::unique_ptr<RefStore> store = openDatabaseFile(path);
        store->setTable("nineMLP");
        store->open();
        QCOMPARE(store->recordCount(), int(nine.rowCount) - 1);
        QList<qlonglong> rows;
        for (int r = 1; r <= store->recordCount(); ++r) {
            store->goToRecord(r);
            rows << store->fieldValue("ryad").toLongLong();
        }
        QVERIFY(!rows.contains(3));
        QVERIFY(rows.contains(2) && rows.contains(4));
        store->close();
    }

    // Single bytes of the tables' definition pages and data pages changed, sampled with a fixed
    // seed: each file is refused, or every casting gives the undamaged file's figures or an error.
    // A byte of a stored figure is the one exception: a Jet file keeps no checksum, so a figure
    // changed into another its column can hold reads as that figure, as an edit of the file would.
    void singleByteChangesGiveNoOtherFigure()
    {
        const JetFile jet(fixture());
        const Run pristine = calc(m_dir.path(), fixture());
        QVERIFY2(pristine.status == cli::kAllComputed || pristine.status == cli::kSomeNotComputed,
                 qPrintable(pristine.err));
        const QJsonArray wanted = pristine.castings();
        QCOMPARE(wanted.size(), 4);
        int computed = 0;
        for (const QJsonValue &c : wanted)
            computed += c.toObject().contains("error") ? 0 : 1;
        QVERIFY2(computed == 4, qPrintable(pristine.out));

        // The bytes in use on the pages: a definition's length, a data page's header, offsets and
        // records; the free space between them is left alone.
        struct Span {
            int from;
            int to;
        };
        QList<Span> spans;
        for (const QString &name : {"oneKRTO", "twoSTPO", "threeSKET", "fourKTM", "fiveDRO", "sixDFSKO", "sevenDMO",
                                    "eightRPNOO", "nineMLP", "tenODEO", "elevenOP"}) {
            const JetTable &t = *jet.table(name);
            const int length = int(jet.int32(jet.at(t.definitionPage, 8)));
            spans << Span{jet.at(t.definitionPage, 0), jet.at(t.definitionPage, qMin(length + 8, jet.pageSize))};
            for (quint32 page : t.dataPages) {
                const int rows = jet.int16(jet.at(page, JetFile::kRowCountOnData));
                spans << Span{jet.at(page, 0), jet.at(page, JetFile::kRowOffsets + 2 * rows)};
                spans << Span{jet.rowStart(page, rows - 1), jet.at(page + 1, 0)};
            }
        }
        qint64 total = 0;
        for (const Span &s : spans)
            total += s.to - s.from;
        // The bytes of the figures: each record's fixed-size values of the result columns.
        QSet<int> figureBytes;
        for (const standard::TableLayout &layout : standard::tableLayouts()) {
            const JetTable &t = *jet.table(layout.name);
            for (quint32 page : t.dataPages) {
                const int rows = jet.int16(jet.at(page, JetFile::kRowCountOnData));
                for (int row = 0; row < rows; ++row)
                    for (const standard::Column &result : layout.results)
                        for (const JetColumn &c : t.columns)
                            if (c.name == result.name && fixedSize(c.type) > 0)
                                for (int i = 0; i < fixedSize(c.type); ++i)
                                    figureBytes.insert(jet.fixedValue(page, row, t, c.name) + i);
            }
        }

        constexpr int kVariants = 1000;
        QRandomGenerator random(21);
        const QString path = m_dir.filePath("variant.mdb");
        int refused = 0, same = 0, failedCastings = 0, edited = 0;
        QElapsedTimer clock;
        clock.start();
        for (int v = 0; v < kVariants; ++v) {
            qint64 pick = qint64(random.bounded(quint32(total)));
            int at = 0;
            for (const Span &s : spans) {
                if (pick < s.to - s.from) {
                    at = s.from + int(pick);
                    break;
                }
                pick -= s.to - s.from;
            }
            QByteArray b = jet.bytes;
            // Half the changes flip one bit, half put another byte in.
            const quint8 was = quint8(b[at]);
            const quint8 now =
                v % 2 ? quint8(was ^ (1u << random.bounded(8))) : quint8(was ^ (1 + random.bounded(255)));
            b[at] = char(now);
            QVERIFY(writeBytes(path, b));
            const Run r = calc(m_dir.path(), path);
            const QString where = QStringLiteral("byte %1 (page %2, offset %3) %4 -> %5")
                                      .arg(at)
                                      .arg(at / jet.pageSize)
                                      .arg(at % jet.pageSize)
                                      .arg(was)
                                      .arg(now);
            if (r.status == cli::kUsageError) {
                QVERIFY2(!r.err.isEmpty(), qPrintable(where));
                ++refused;
                continue;
            }
            const QJsonArray got = r.castings();
            QVERIFY2(got.size() == wanted.size(), qPrintable(where + ": " + r.out));
            if (figureBytes.contains(at) && got != wanted) {
                ++edited;
                continue;
            }
            bool allSame = true;
            for (qsizetype i = 0; i < got.size(); ++i) {
                const QJsonObject g = got[i].toObject();
                if (g.contains("error")) {
                    allSame = allSame && g == wanted[i].toObject();
                    failedCastings += wanted[i].toObject().contains("error") ? 0 : 1;
                    continue;
                }
                QVERIFY2(g == wanted[i].toObject(),
                         qPrintable(QStringLiteral("%1: casting %2 gives\n%3\ninstead of\n%4")
                                        .arg(where)
                                        .arg(i + 1)
                                        .arg(QString::fromUtf8(QJsonDocument(g).toJson(QJsonDocument::Compact)),
                                             QString::fromUtf8(
                                                 QJsonDocument(wanted[i].toObject()).toJson(QJsonDocument::Compact)))));
            }
            same += allSame ? 1 : 0;
        }
        qInfo("%d single-byte variants of %lld bytes in use: %d refused, %d read with the same figures, %d castings "
              "failed with an error, %d read with a stored figure changed into another; %lld ms",
              kVariants, total, refused, same, failedCastings, edited, clock.elapsed());
    }
};

QTEST_GUILESS_MAIN(TestDamagedData)
#include "tst_damageddata.moc"
