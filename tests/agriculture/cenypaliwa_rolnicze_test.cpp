// The farm fuel prices table: its record text, the acceptance rule, the look-ups, the price in
// force on a day and the exchange cases that need no server.
#include "agriculture/BXML_CenaPaliwaRolnicze.h"
#include "core/DateTime.h"
#include "tables/TekstRekordu.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// The using-declarations make the reading and writing of one record public here, so a test can
// work on a single block of text without a file.
class CenyPaliwaOpen : public TOQarn_BXML_CenaPaliwaRolnicze
{
public:
    using TOQarn_BXML_CenaPaliwaRolnicze::TOQarn_BXML_CenaPaliwaRolnicze;
    using TOQarn_BXML_CenaPaliwaRolnicze::czytajRekord;
    using TOQarn_BXML_CenaPaliwaRolnicze::zapiszRekord;
};

// Wraps the body in the block's opening and closing lines and reads it as one record. The result
// is null when the block is refused.
std::unique_ptr<TRekCenaPaliwaRolnicze> cenyCzytaj(const CenyPaliwaOpen &t, const QByteArray &body)
{
    const QByteArray text = "<CENYPALIW_ROLN>\r\n" + body + "</CENYPALIW_ROLN>\r\n";
    // The lines are views into text and own nothing, so text has to live until the record has been
    // read.
    const std::vector<QByteArrayView> lines = velmo::linieTekstu(text);
    return t.czytajRekord(velmo::LinieBloku(lines));
}

TDateTime cenyDzien(int y, int m, int d)
{
    TDateTime t = 0;
    velmo::tryEncodeDate(y, m, d, t);
    return t;
}

TEST(FarmFuelPricesRecord, BlocksAndPrices)
{
    QTemporaryDir dir;
    CenyPaliwaOpen t(nullptr, dir.path() + QStringLiteral("/"));
    // The two fields a block cannot do without: a non-zero SN and a DATA. The cases below leave
    // out or spoil one at a time.
    const QByteArray head = "\t<SN>1</SN>\r\n\t<DATA>2026-01-02 03:04:05</DATA>\r\n";
    const struct
    {
        const char *name;
        QByteArray body;
        bool kept;
        double cena;
    } cases[] = {
            {"whole block", head + "\t<D_ZD>2026-01-02 00:00:00</D_ZD>\r\n\t<I_CEN>450</I_CEN>\r\n",
             true, 4.5},
            {"lines in another order, unknown tag",
             "\t<I_CEN>612</I_CEN>\r\n\t<X>1</X>\r\n" + head, true, 6.12},
            {"unreadable price", head + "\t<I_CEN>abc</I_CEN>\r\n", true, 0},
            {"without SN", "\t<DATA>2026-01-02 03:04:05</DATA>\r\n\t<I_CEN>450</I_CEN>\r\n", false, 0},
            {"SN 0", "\t<SN>0</SN>\r\n\t<DATA>2026-01-02 03:04:05</DATA>\r\n", false, 0},
            {"without DATA", "\t<SN>1</SN>\r\n\t<I_CEN>450</I_CEN>\r\n", false, 0},
    };
    // Prices are stored in hundredths, so 450 reads as 4.5 and 612 as 6.12. An unreadable price
    // costs only the price, which becomes 0, while a missing SN, an SN of 0 or a missing DATA
    // loses the whole record.
    for (const auto &c : cases) {
        auto r = cenyCzytaj(t, c.body);
        EXPECT_EQ(r != nullptr, c.kept) << c.name;
        // A refused block has no record to look at, and a wrongly refused one must not crash the
        // remaining cases.
        if (r) {
            EXPECT_DOUBLE_EQ(r->cena, c.cena) << c.name;
        }
    }
}

TEST(FarmFuelPricesRecord, TextInItsOrderAndHundredthsHalfToEven)
{
    QTemporaryDir dir;
    CenyPaliwaOpen t(nullptr, dir.path() + QStringLiteral("/"));
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 hundredths are true ties and go to the
    // even neighbours 12 and 38. 6.789 is no tie: 678.9 rounds to 679 and reads back as 6.79.
    const struct
    {
        double cena;
        const char *zapis;
        double odczyt;
    } cases[] = {{4.5, "<I_CEN>450</I_CEN>", 4.5},
                 {0.125, "<I_CEN>12</I_CEN>", 0.12},
                 {0.375, "<I_CEN>38</I_CEN>", 0.38},
                 {6.789, "<I_CEN>679</I_CEN>", 6.79},
                 {0, "<I_CEN>0</I_CEN>", 0}};
    for (const auto &c : cases) {
        TRekCenaPaliwaRolnicze r;
        r.SN = 1;
        r.DATA = cenyDzien(2026, 3, 4) + 0.5;
        r.NAZWA = QStringLiteral("2026-03-04 12:00:00");
        r.XID = -3;
        r.dataZakupu = cenyDzien(2026, 3, 1);
        r.cena = c.cena;
        velmo::TekstRekordu out;
        t.zapiszRekord(r, out, velmo::CelTekstu::Plik);
        const QByteArray text = out.tekst();
        QList<QByteArray> tags;
        // Collects the opening tags in the order written. From "<SN>1</SN>" it takes "SN", the
        // text between the first '<' and the first '>'; the line that closes the block starts with
        // "</" and is passed over.
        for (const QByteArray &line : text.split('\n')) {
            const qsizetype a = line.indexOf('<'), b = line.indexOf('>');
            if (a >= 0 && b > a && line.at(a + 1) != '/')
                tags.push_back(line.mid(a + 1, b - a - 1));
        }
        // The whole list is compared, so an added, missing or moved tag fails the test.
        EXPECT_EQ(tags, (QList<QByteArray>{"CENYPALIW_ROLN", "SN", "DATA", "XDATA", "XID",
                                           "XMODDATA", "NAZWA", "D_ZD", "I_CEN"}));
        EXPECT_TRUE(text.contains(c.zapis)) << c.cena;
        EXPECT_TRUE(text.contains("<D_ZD>2026-03-01 00:00:00</D_ZD>"));
        // XDATA was not set on this record, and a date not set is written as an empty tag rather
        // than left out.
        EXPECT_TRUE(text.contains("<XDATA></XDATA>"));
        const std::vector<QByteArrayView> lines = velmo::linieTekstu(text);
        // The text just written is read back, so the writer and the reader have to agree on every
        // field checked below.
        auto back = t.czytajRekord(velmo::LinieBloku(lines));
        ASSERT_TRUE(back);
        EXPECT_DOUBLE_EQ(back->cena, c.odczyt) << c.cena;
        EXPECT_EQ(back->dataZakupu, r.dataZakupu);
        EXPECT_EQ(back->NAZWA, r.NAZWA);
        EXPECT_EQ(back->XID, -3);
    }
}

// A table in a folder of its own. The members depend on each other in the order they stand: folder
// is built from dir, and t from folder, so they must not be reordered.
struct CenyTabela
{
    QTemporaryDir dir;
    QString folder = dir.path() + QStringLiteral("/");
    TOQarn_BXML_CenaPaliwaRolnicze t{nullptr, folder};

    // Adds one entry and returns a pointer to the record, which the table now owns. A test may
    // still change the record through it, but must not delete it.
    TRekCenaPaliwaRolnicze *dodaj(TDateTime zakup, double cena, std::int32_t xid,
                                  const QString &nazwa = QString())
    {
        auto r = t.NowyRekord();
        r->SN = 1;
        // A quarter of a day, so DATA is 06:00 and differs from the purchase day's midnight.
        r->DATA = zakup + 0.25;
        r->NAZWA = nazwa;
        r->XID = xid;
        r->dataZakupu = zakup;
        r->cena = cena;
        return t.Dodaj(std::move(r));
    }
};

TEST(FarmFuelPricesTable, FreshRecordLookupsAndLocalIds)
{
    CenyTabela k;
    // Taken before the record is made, so the record's XMODDATA cannot be earlier.
    const TDateTime przed = velmo::now();
    auto fresh = k.t.NowyRekord();
    EXPECT_EQ(fresh->SN, 0);
    EXPECT_EQ(fresh->DATA, 0);
    EXPECT_EQ(fresh->XID, 0);
    EXPECT_EQ(fresh->cena, 0);
    EXPECT_TRUE(fresh->NAZWA.isEmpty());
    EXPECT_GE(fresh->XMODDATA, przed);

    EXPECT_EQ(k.t.NowyIdLokalny(), -1); // empty table
    k.dodaj(cenyDzien(2026, 1, 1), 5, 7, QStringLiteral("Zakup A"));
    k.dodaj(cenyDzien(2026, 1, 2), 5, -3, QStringLiteral("zakup b"));
    // The next local id lies one below the lowest in use: with 7 and -3 it is -4. The positive
    // server id plays no part.
    EXPECT_EQ(k.t.NowyIdLokalny(), -4);
    EXPECT_EQ(k.t.IndeksXID(-3), 1);
    // Indexes count from 0, and -1 means not found.
    EXPECT_EQ(k.t.IndeksXID(8), -1);
    // Names match without regard to case but as a whole, so "zakup" does not find "zakup b".
    EXPECT_EQ(k.t.IndeksNazwy(QStringLiteral("ZAKUP B")), 1);
    EXPECT_EQ(k.t.IndeksNazwy(QStringLiteral("zakup")), -1);
}

TEST(FarmFuelPricesTable, PriceInForceOnADayAfterLoading)
{
    CenyTabela k;
    // The entries are added out of day order on purpose; the look-up is tested on a table that has
    // been saved and loaded.
    k.dodaj(cenyDzien(2026, 2, 10) + 0.6, 6.2, -1); // a time of day counts as the whole day
    k.dodaj(cenyDzien(2026, 2, 1), 5.8, -2);
    k.dodaj(cenyDzien(2026, 2, 20), 6.5, -3);
    k.dodaj(cenyDzien(2026, 2, 20), 6.5, -4); // two purchases on one day, the same price
    ASSERT_TRUE(k.t.Zapisz());
    TOQarn_BXML_CenaPaliwaRolnicze again(nullptr, k.folder);
    ASSERT_TRUE(again.Wczytaj());
    ASSERT_EQ(again.LiczbaRekordow(), 4);
    const struct
    {
        TDateTime dzien;
        double cena;
    } cases[] = {{cenyDzien(2026, 1, 31), 0},
                 {cenyDzien(2026, 2, 1), 5.8},
                 {cenyDzien(2026, 2, 9) + 0.99, 5.8},
                 {cenyDzien(2026, 2, 10), 6.2},
                 {cenyDzien(2026, 2, 19), 6.2},
                 {cenyDzien(2026, 2, 20) + 0.5, 6.5},
                 {cenyDzien(2027, 1, 1), 6.5}};
    // The price in force is that of the latest purchase day not after the day asked, and 0 before
    // the first purchase. 9 February at 0.99 still gives 5.8, while midnight of the 10th already
    // gives 6.2 although that purchase is stamped 0.6 into the day.
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(again.CenaWDniu(c.dzien), c.cena) << c.dzien;
    CenyTabela pusta;
    EXPECT_EQ(pusta.t.CenaWDniu(cenyDzien(2026, 2, 1)), 0);
}

TEST(FarmFuelPricesExchange, NothingChangedSendsNothingAndLocalEntriesNeedNoRequest)
{
    CenyTabela k;
    TRekCenaPaliwaRolnicze *r = k.dodaj(cenyDzien(2026, 1, 1), 5, -1);
    // Equal stamps mean nothing has changed since the last exchange, so there is nothing to send.
    r->XDATA = r->XMODDATA;
    // no server at all: a request would fail, so 1 and 200 prove that none was made
    EXPECT_EQ(k.t.WyslijNaSerwer(nullptr), 1);
    EXPECT_EQ(k.t.UsunNaSerwerze({r}), 200);
}

} // namespace
