// The table base: files, crash safety, appended records, the per-file lock, the synchronisation
// state and the change stamps.
#include "core/RoboczeDaty.h"
#include "core/RoboczeKompresja.h"
#include "support/TestSupport.h"
#include "tables/TablesTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <thread>

using namespace velmo;
using velmo::test::TabelaProba;
using velmo::test::TempProgramFolder;

namespace {

class TableBase : public velmo::test::TableFolderTest
{
protected:
    // The failure hook is static and outlives a test. Clearing it here keeps a test that ends
    // early at an ASSERT from making the saves of the next test fail.
    void TearDown() override { TOOgolnaBazaXML::ustawAwarieZapisu({}); }

    QString bin() const { return g.KatalogBaz + QStringLiteral("Proba.bin"); }
    QString xml() const { return g.KatalogBaz + QStringLiteral("Proba.xml"); }
    // Reads the .bin without going through the table, so tests see the stored text itself, before
    // sorting or cutting at load. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    QByteArray inflated() const
    {
        QFile f(bin());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray out;
        EXPECT_TRUE(Robocze::DekompresujStrumien(f.readAll(), out));
        return out;
    }
    // Not a mere look at the files: loading merges a waiting .xml into the .bin and removes it.
    // Tests call this twice on purpose, the second time to read what the first call stored.
    std::vector<std::int32_t> loaded() const
    {
        TabelaProba t;
        EXPECT_TRUE(t.Wczytaj());
        return t.sns();
    }
    static QByteArray block(std::int32_t sn)
    {
        return "<PROBA>\r\n\t<SN>" + QByteArray::number(sn) + "</SN>\r\n</PROBA>\r\n";
    }

};

} // namespace

TEST_F(TableBase, SaveAndLoadRoundTripThroughTheCompressedFile)
{
    {
        TabelaProba t;
        // Added out of order, so that the file can show the list order and the loaded table the
        // sorted one.
        t.dodaj(30, QStringLiteral("trzeci"));
        t.dodaj(10, QStringLiteral("pierwszy"))->S_TX = QStringLiteral("zażółć gęślą jaźń ponad");
        t.dodaj(20, QStringLiteral("drugi"));
        ASSERT_TRUE(t.Zapisz());
    }
    EXPECT_TRUE(QFile::exists(bin()));
    EXPECT_FALSE(QFile::exists(xml()));
    EXPECT_TRUE(inflated().startsWith("<PROBA>\r\n\t<SN>30</SN>\r\n")); // list order, CR LF

    TabelaProba t;
    ASSERT_TRUE(t.Wczytaj());
    EXPECT_EQ(t.stanWczytania(), TOOgolnaBazaXML::StanWczytania::Wczytana);
    EXPECT_EQ(t.sns(), (std::vector<std::int32_t>{10, 20, 30})); // sorted at load
    EXPECT_EQ(t.Rekord(0)->S_TX, QStringLiteral("zażółć gęślą jaźń po")); // cut to 20 bytes
    EXPECT_DOUBLE_EQ(t.Rekord(0)->DATA, 45000);
    EXPECT_EQ(t.Rekord(0)->XDATA, -1); // 0 is written empty and reads back as -1
}

TEST_F(TableBase, EmptyAndMissingTables)
{
    {
        TabelaProba t;
        ASSERT_TRUE(t.Wczytaj()); // neither file: empty, and nothing is created
        EXPECT_EQ(t.LiczbaRekordow(), 0);
        EXPECT_TRUE(QDir(g.KatalogBaz).entryList(QDir::Files).isEmpty());
        // After this save the .bin exists and unpacks to nothing, which has to load as an empty
        // table and not as a damaged one.
        ASSERT_TRUE(t.Zapisz()); // an empty text in a valid stream
    }
    EXPECT_TRUE(QFile::exists(bin()));
    EXPECT_EQ(inflated(), QByteArray());
    EXPECT_TRUE(loaded().empty());
}

TEST_F(TableBase, AnXmlOnlyTableIsConvertedAndItsLastOpenBlockDropped)
{
    // The blocks stand in the order 2, 1, and the third lacks its closing tag. The load sorts the
    // first two and leaves the open one out.
    ASSERT_TRUE(dir.write(QStringLiteral("BazyXML/demo/Proba.xml"),
                          block(2) + block(1) + "<PROBA>\r\n\t<SN>3</SN>\r\n"));
    EXPECT_EQ(loaded(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(QFile::exists(bin()));
    EXPECT_FALSE(QFile::exists(xml()));
    EXPECT_EQ(loaded(), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(TableBase, RefusedBlocksAreSkipped)
{
    // SN must be above zero here: 0 and -1 are refused, and the block between them is still read.
    ASSERT_TRUE(dir.write(QStringLiteral("BazyXML/demo/Proba.xml"), block(0) + block(5) + block(-1)));
    EXPECT_EQ(loaded(), (std::vector<std::int32_t>{5}));
}

TEST_F(TableBase, AppendedRecordsSurviveTheNextLoadAndAreStoredOnce)
{
    {
        TabelaProba t;
        t.dodaj(1, QStringLiteral("a"));
        ASSERT_TRUE(t.Zapisz());
    }
    {
        TabelaProba writer;
        auto r = std::make_unique<velmo::test::TRekProba>();
        r->SN = 7;
        r->NAZWA = QStringLiteral("dopisany");
        // The writer never loads the table. The record goes to the .xml beside the .bin and waits
        // there for the next load to merge it.
        ASSERT_TRUE(writer.DopiszRekord(*r));
        r->SN = 5;
        ASSERT_TRUE(writer.DopiszRekord(*r));
    }
    EXPECT_TRUE(QFile::exists(xml()));
    EXPECT_EQ(loaded(), (std::vector<std::int32_t>{1, 5, 7}));
    // stored in the .bin, the .xml gone, nothing read twice
    EXPECT_FALSE(QFile::exists(xml()));
    EXPECT_EQ(loaded(), (std::vector<std::int32_t>{1, 5, 7}));
}

TEST_F(TableBase, AFailedSaveAtAnyStepKeepsTheLastGoodTable)
{
    using K = TOOgolnaBazaXML::KrokZapisu;
    {
        TabelaProba t;
        t.dodaj(1, QStringLiteral("stary"));
        ASSERT_TRUE(t.Zapisz());
    }
    for (K step : {K::Otwarcie, K::Zapis, K::Zatwierdzenie}) {
        int failures = 0;
        // Returning true makes that step fail. Since && stops early, the counter moves only at the
        // chosen step, so the failure happens once and is used up before loaded() runs further
        // down.
        TOOgolnaBazaXML::ustawAwarieZapisu([&, step](K s) { return s == step && ++failures == 1; });
        QString notified;
        TOOgolnaBazaXML::ustawPowiadomienieOBledzieZapisu([&](const QString &p) { notified = p; });
        TabelaProba t;
        ASSERT_TRUE(t.Wczytaj());
        t.dodaj(2, QStringLiteral("nowy"));
        EXPECT_FALSE(t.Zapisz()) << int(step);
        EXPECT_EQ(notified, bin());
        // The callback holds a reference to the local string, so it has to be removed before this
        // round of the loop ends.
        TOOgolnaBazaXML::ustawPowiadomienieOBledzieZapisu({});
        EXPECT_EQ(loaded(), (std::vector<std::int32_t>{1})) << int(step);
        // no stray temporary file is left beside the table
        EXPECT_EQ(QDir(g.KatalogBaz).entryList(QDir::Files), QStringList{QStringLiteral("Proba.bin")});
    }
    TOOgolnaBazaXML::ustawAwarieZapisu({});
}

TEST_F(TableBase, AFailureWhileMergingAppendedRecordsLosesNothingAndDoublesNothing)
{
    using K = TOOgolnaBazaXML::KrokZapisu;
    {
        TabelaProba t;
        t.dodaj(1, QStringLiteral("a"));
        ASSERT_TRUE(t.Zapisz());
        velmo::test::TRekProba r;
        r.SN = 9;
        ASSERT_TRUE(t.DopiszRekord(r));
    }
    // The steps are listed in the order of the merge: the .bin is written, then committed, then
    // the .xml is tidied. After a failure at the last one both files hold record 9, and the next
    // load must still give {1, 9} and not {1, 9, 9}.
    for (K step : {K::Zapis, K::Zatwierdzenie, K::PorzadkowanieXml}) {
        // the merge fails once at this step: the records are loaded all the same
        bool done = false;
        // The assignment inside the condition is intended: it is reached only at the first match,
        // yields true and blocks every later one.
        TOOgolnaBazaXML::ustawAwarieZapisu([&](K s) { return s == step && !done && (done = true); });
        TabelaProba t;
        EXPECT_TRUE(t.Wczytaj());
        EXPECT_EQ(t.sns(), (std::vector<std::int32_t>{1, 9})) << int(step);
        TOOgolnaBazaXML::ustawAwarieZapisu({});
        // the next load finds the .xml again, or the .bin holding its record already
        EXPECT_EQ(loaded(), (std::vector<std::int32_t>{1, 9})) << int(step);
        EXPECT_FALSE(QFile::exists(xml()));
        velmo::test::TRekProba r;
        r.SN = 9;
        // the same state again for the next step
        TabelaProba reset;
        // Record 1 goes to the .bin and record 9 is appended to the .xml, as at the start of the
        // test, so each step is tried on the same files.
        reset.dodaj(1, QStringLiteral("a"));
        ASSERT_TRUE(reset.Zapisz());
        ASSERT_TRUE(reset.DopiszRekord(r));
    }
}

TEST_F(TableBase, ASaveAfterAFailedMergeRemovesOnlyWhatWasMerged)
{
    using K = TOOgolnaBazaXML::KrokZapisu;
    velmo::test::TRekProba r;
    r.SN = 4;
    {
        TabelaProba t;
        ASSERT_TRUE(t.DopiszRekord(r));
    }
    bool done = false;
    // The commit of the merge fails once, so record 4 is in memory while the .xml still holds it
    // and no merged .bin has been stored.
    TOOgolnaBazaXML::ustawAwarieZapisu([&](K s) { return s == K::Zatwierdzenie && !done && (done = true); });
    TabelaProba t;
    ASSERT_TRUE(t.Wczytaj());
    ASSERT_TRUE(QFile::exists(xml()));
    r.SN = 6;
    {
        TabelaProba other;
        ASSERT_TRUE(other.DopiszRekord(r)); // appended after that load
    }
    // The .xml now holds 4 and 6, but this table knows only 4. Deleting the whole file would lose
    // 6, and leaving it whole would bring 4 in twice, so only the part already merged may be taken
    // out.
    ASSERT_TRUE(t.Zapisz());
    EXPECT_TRUE(QFile::exists(xml())); // still holds the record appended later
    EXPECT_EQ(loaded(), (std::vector<std::int32_t>{4, 6}));
    EXPECT_EQ(loaded(), (std::vector<std::int32_t>{4, 6}));
}

TEST_F(TableBase, ADamagedTableIsKeptAsideAndNeverWrittenOver)
{
    {
        TabelaProba t;
        t.dodaj(1, QStringLiteral("a"));
        t.dodaj(2, QStringLiteral("b"));
        ASSERT_TRUE(t.Zapisz());
    }
    QByteArray packed = dir.read(QStringLiteral("BazyXML/demo/Proba.bin"));
    packed.chop(6); // a stream cut short must not load as a partial table
    ASSERT_TRUE(dir.write(QStringLiteral("BazyXML/demo/Proba.bin"), packed));
    TabelaProba t;
    // Damage does not make the load fail: it gives an empty table and puts the unreadable bytes
    // aside unchanged under the name ending in .uszkodzony.
    EXPECT_TRUE(t.Wczytaj());
    EXPECT_EQ(t.LiczbaRekordow(), 0);
    EXPECT_TRUE(QFile::exists(bin() + QStringLiteral(".uszkodzony")));
    EXPECT_EQ(dir.read(QStringLiteral("BazyXML/demo/Proba.bin.uszkodzony")), packed);
}

TEST_F(TableBase, ATableThatCouldNotBeReadRefusesToSave)
{
    // A folder with the table's name makes opening it as a file fail. Unlike a damaged stream,
    // this leaves the state Blad.
    QDir().mkpath(bin()); // a .bin that cannot be read as a file
    TabelaProba t;
    EXPECT_FALSE(t.Wczytaj());
    EXPECT_EQ(t.stanWczytania(), TOOgolnaBazaXML::StanWczytania::Blad);
    t.dodaj(1, QStringLiteral("a"));
    // The record in memory must not be taken for the whole table, so saving stays refused after a
    // failed load and whatever stands at the path is left alone.
    EXPECT_FALSE(t.Zapisz());
    EXPECT_TRUE(QFileInfo(bin()).isDir());
}

TEST_F(TableBase, ConcurrentWritersOfOneFileLoseNoRecord)
{
    // a window appending while the background import loads and saves the same table
    constexpr int kAppends = 200;
    // Each thread works with table objects of its own, so nothing in memory is shared and the lock
    // has to belong to the file and not to the object.
    std::thread appender([] {
        TabelaProba t;
        velmo::test::TRekProba r;
        for (int i = 1; i <= kAppends; ++i) {
            r.SN = i;
            ASSERT_TRUE(t.DopiszRekord(r));
        }
    });
    std::thread saver([] {
        for (int i = 0; i < 40; ++i) {
            TabelaProba t;
            ASSERT_TRUE(t.Wczytaj());
            ASSERT_TRUE(t.Zapisz());
        }
    });
    appender.join();
    saver.join();
    const std::vector<std::int32_t> sns = loaded();
    // The exact count and the run of 1 to 200 catch both errors: a lost record makes the list
    // shorter and one merged twice makes it longer.
    ASSERT_EQ(sns.size(), size_t(kAppends));
    for (int i = 0; i < kAppends; ++i)
        EXPECT_EQ(sns[size_t(i)], i + 1);
}

TEST(SyncState, StateAndColourOfEveryCombination)
{
    const double t = 45000.5;
    // A billionth of a day is under a tenth of a millisecond, yet a double near 45000 still holds
    // it. The states thus come from an exact comparison with no tolerance.
    const double tick = 1e-9;
    const struct
    {
        // With an XID of zero or less the state is 0 whatever the dates say. With a positive one,
        // XMODDATA equal to XDATA gives 1, later 2 and earlier 3. NaN is none of these and gives
        // -1.
        std::int32_t xid;
        double xdata, xmoddata;
        int state;
        TColor colour;
    } cases[] = {
            {0, t, t, 0, kolorRGB(224, 252, 252)},
            {-3, t, t + 1, 0, kolorRGB(224, 252, 252)},
            {5, t, t, 1, kolorRGB(255, 251, 240)},
            {5, t, t + tick, 2, kolorRGB(187, 255, 192)},
            {5, t, t - tick, 3, kolorRGB(255, 189, 73)},
            {5, t, std::nan(""), -1, kolorRGB(255, 255, 255)},
    };
    for (const auto &c : cases) {
        TRekNaglowekXML h;
        h.XID = c.xid;
        h.XDATA = c.xdata;
        h.XMODDATA = c.xmoddata;
        EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(h), c.state) << c.xid << " " << c.xmoddata;
        EXPECT_EQ(TOOgolnaBazaXML::KolorStanu(h), c.colour);
    }
}

TEST(SyncState, ChangeStampsAreWholeSecondsAndNeverBeforeTheServersNextSecond)
{
    const TDateTime now = TOOgolnaBazaXML::CzasZmiany();
    // The text form in the file has no milliseconds, so a stamp with a fraction of a second would
    // come back changed and no longer compare equal.
    EXPECT_EQ(decodeDateTime(now).msec, 0);
    EXPECT_EQ(Robocze::TekstNaDataCzas(Robocze::DataCzasTekst(now)), now); // survives the file

    TRekNaglowekXML h;
    h.XID = 3;
    h.XDATA = now + 3600.0 / 86400; // a server clock an hour ahead
    // The local clock is an hour behind XDATA, so the plain current time would make the change
    // look older than the server's copy. The stamp is therefore XDATA plus one second, which gives
    // state 2 below.
    const TDateTime stamp = TOOgolnaBazaXML::CzasZmianyRekordu(h);
    EXPECT_GT(stamp, h.XDATA);
    EXPECT_NEAR(stamp - h.XDATA, kSekunda, 1e-9);
    h.XMODDATA = stamp;
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(h), 2);
    h.XDATA = now - 1; // an older server copy: the current time
    // At least, and not equal: the clock may have passed into the next second since it was read at
    // the start.
    EXPECT_GE(TOOgolnaBazaXML::CzasZmianyRekordu(h), now);
}
