// The farm implements table: its record text, the acceptance rule, the look-ups and the rebuild
// from the virtual inputs and the components.
#include "agriculture/BXML_KompRolnicze.h"
#include "agriculture/Funkcje.h"
#include "server/WarstwaBaz.h"
#include "tables/BXML_Komponenty.h"
#include "tables/BXML_WejsciaWirtualne.h"
#include "core/DateTime.h"
#include "tables/TekstRekordu.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Opens the reading and writing of a single record to the tests, which check three things: which
// record texts are accepted, how the table is rebuilt from virtual inputs and components, and when
// an exchange needs no server. The rebuild tests share an account whose source tables are filled
// first; odbuduj() then derives the implements table, and the rows are looked up by vehicle SN and
// name. Widths, which the sources do not hold, are carried over from the former rows, so most of
// these tests rebuild more than once and compare.
class KompRolniczeOpen : public TOQarn_BXML_KompRolnicze
{
public:
    using TOQarn_BXML_KompRolnicze::TOQarn_BXML_KompRolnicze;
    using TOQarn_BXML_KompRolnicze::czytajRekord;
    using TOQarn_BXML_KompRolnicze::zapiszRekord;
};

// Wraps the body in the record's block tags and returns null when the record is refused. The lines
// are views into text, so text has to stay alive until the reading is done.
std::unique_ptr<TRekKompRolniczy> kompCzytaj(const KompRolniczeOpen &t, const QByteArray &body)
{
    const QByteArray text = "<BAZAKOMP>\r\n" + body + "</BAZAKOMP>\r\n";
    const std::vector<QByteArrayView> lines = velmo::linieTekstu(text);
    return t.czytajRekord(velmo::LinieBloku(lines));
}

// A row with a component id is kept with nothing else. A row without one needs all three of a
// nonzero SN, a DATA and a nonzero I_LI; a name alone is not enough.
TEST(FarmImplementsRecord, AcceptanceRule)
{
    QTemporaryDir dir;
    KompRolniczeOpen t(nullptr, dir.path() + QStringLiteral("/"));
    const struct
    {
        const char *name;
        QByteArray body;
        bool kept;
    } cases[] = {
            {"input row", "\t<SN>5</SN>\r\n\t<DATA>2026-01-02 03:04:05</DATA>\r\n\t<I_LI>1</I_LI>\r\n", true},
            {"input row without bits", "\t<SN>5</SN>\r\n\t<DATA>2026-01-02 03:04:05</DATA>\r\n\t<I_LI>0</I_LI>\r\n", false},
            {"input row without DATA", "\t<SN>5</SN>\r\n\t<I_LI>1</I_LI>\r\n", false},
            {"input row with SN 0", "\t<SN>0</SN>\r\n\t<DATA>2026-01-02 03:04:05</DATA>\r\n\t<I_LI>1</I_LI>\r\n", false},
            {"component row alone", "\t<I_ID>77</I_ID>\r\n", true},
            {"nothing", "\t<NAZWA>Pług</NAZWA>\r\n", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kompCzytaj(t, c.body) != nullptr, c.kept) << c.name;
}

TEST(FarmImplementsRecord, TextInItsOrderRoundTrips)
{
    QTemporaryDir dir;
    KompRolniczeOpen t(nullptr, dir.path() + QStringLiteral("/"));
    TRekKompRolniczy r;
    r.SN = 12;
    // XDATA is left unset on purpose of the check below: an unset date is still written, as an
    // empty element.
    velmo::tryEncodeDate(2026, 3, 4, r.DATA);
    r.NAZWA = QStringLiteral("Opryskiwacz");
    r.XID = -2;
    r.XMODDATA = r.DATA + 0.5;
    r.szerokosc = 1850;
    r.linie = 4;
    r.maska = 6;
    velmo::TekstRekordu out;
    t.zapiszRekord(r, out, velmo::CelTekstu::Plik);
    const QByteArray text = out.tekst();
    QList<QByteArray> tags;
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype a = line.indexOf('<'), b = line.indexOf('>');
        // Takes the first opening tag of a line. Lines that start with a closing tag are skipped,
        // so the end of the block adds no entry, and b > a guarantees that there is a character
        // after the "<".
        if (a >= 0 && b > a && line.at(a + 1) != '/')
            tags.push_back(line.mid(a + 1, b - a - 1));
    }
    EXPECT_EQ(tags, (QList<QByteArray>{"BAZAKOMP", "SN", "DATA", "XDATA", "XID", "XMODDATA", "NAZWA",
                                       "I_LI", "I_MA", "I_SZ", "I_ID"}));
    EXPECT_TRUE(text.contains("<DATA>2026-03-04 00:00:00</DATA>"));
    EXPECT_TRUE(text.contains("<XDATA></XDATA>"));
    const std::vector<QByteArrayView> lines = velmo::linieTekstu(text);
    auto back = t.czytajRekord(velmo::LinieBloku(lines));
    // Stops the test on a refused record, since the checks below dereference it.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->NAZWA, r.NAZWA);
    EXPECT_EQ(back->szerokosc, 1850);
    EXPECT_EQ(back->maska, 6);
    EXPECT_EQ(back->XID, -2);
}

// The account of the rebuild tests: two vehicles, their virtual inputs and two components.
struct KompKonto
{
    // The order of these members matters: folder is built from dir, and the three tables take
    // folder in their initializers.
    QTemporaryDir dir;
    QString folder = dir.path() + QStringLiteral("/");
    TOWarstwaBaz baza;
    TOBXML_WejsciaWirtualne wejscia{nullptr, folder};
    TOBXML_Komponenty komponenty{nullptr, folder};
    TOQarn_BXML_KompRolnicze przyrzady{nullptr, folder};

    // The vehicles come from the server layer, not from a table, and the rebuild reads them
    // through baza. They are needed before the first odbuduj(), as components get a row under each
    // of them.
    KompKonto()
    {
        std::vector<TRekPojazdSerwera> poj(2);
        poj[0].ID = 1;
        poj[0].SN = 100;
        poj[0].Nazwa = "Ciagnik";
        poj[1].ID = 2;
        poj[1].SN = 200;
        poj[1].Nazwa = "Kombajn";
        baza.ZbudujBaze(poj, {}, false);
    }
    // An input belongs to one vehicle through its SN; li and ma are the bit count and mask that
    // the implement row is matched on later.
    void wejscie(std::int32_t sn, const QString &nazwa, std::int32_t li, std::int32_t ma)
    {
        auto r = wejscia.NowyRekord();
        r->SN = sn;
        r->NAZWA = nazwa;
        r->I_LI = li;
        r->I_MA = ma;
        wejscia.Dodaj(std::move(r));
    }
    // A component names no vehicle, which is why the rebuild repeats it for all of them.
    void komponent(std::int32_t id, const QString &nazwa)
    {
        auto r = komponenty.NowyRekord();
        r->I_ID = id;
        r->NAZWA = nazwa;
        komponenty.Dodaj(std::move(r));
    }
    void odbuduj()
    {
        Qarn_Funkcje::OdbudujKomponentyRolnicze(wejscia, przyrzady, &komponenty,
                                                folder + QStringLiteral("log/"), &baza);
    }
    // The row still belongs to the table, and a rebuild can drop it, so look it up again after
    // every odbuduj() instead of keeping the pointer.
    TRekKompRolniczy *wiersz(std::int32_t sn, const QString &nazwa)
    {
        const int i = przyrzady.IndeksPrzyrzadu(sn, nazwa);
        return i < 0 ? nullptr : przyrzady.Rekord(i);
    }
};

TEST(FarmImplementsRebuild, RowsForInputsAndEveryComponentUnderEveryVehicle)
{
    KompKonto k;
    k.wejscie(100, QStringLiteral("Opryskiwacz"), 1, 1);
    k.komponent(501, QStringLiteral("Pług"));
    k.komponent(502, QStringLiteral("Siewnik"));
    k.odbuduj();
    // One input row plus two components under two vehicles: 1 + 2 * 2 = 5.
    ASSERT_EQ(k.przyrzady.LiczbaRekordow(), 5);
    EXPECT_EQ(k.przyrzady.LiczbaPrzyrzadow(100).wejscia, 1);
    EXPECT_EQ(k.przyrzady.LiczbaPrzyrzadow(100).komponenty, 2);
    EXPECT_EQ(k.przyrzady.LiczbaPrzyrzadow(200).wejscia, 0);
    EXPECT_EQ(k.przyrzady.LiczbaPrzyrzadow(200).komponenty, 2);
    for (const auto &r : k.przyrzady.Rekordy)
        EXPECT_EQ(r->szerokosc, 0);
    // local identifiers -1, -2, ... in working order: the input first, then vehicle 100's
    // components, then vehicle 200's
    EXPECT_EQ(k.wiersz(100, QStringLiteral("Opryskiwacz"))->XID, -1);
    EXPECT_EQ(k.wiersz(100, QStringLiteral("Pług"))->XID, -2);
    EXPECT_EQ(k.wiersz(100, QStringLiteral("Siewnik"))->XID, -3);
    EXPECT_EQ(k.wiersz(200, QStringLiteral("Pług"))->XID, -4);
    EXPECT_EQ(k.wiersz(200, QStringLiteral("Siewnik"))->XID, -5);
    // The next local identifier lies one below the lowest in use, here -5 - 1.
    EXPECT_EQ(k.przyrzady.NastepnyLokalnyXID(), -6);
    // The rebuild saves the table itself; nothing here asks for it.
    EXPECT_TRUE(QFile::exists(k.przyrzady.PlikBin()));

    // the saved table loads back with every row (component rows need no DATA check)
    TOQarn_BXML_KompRolnicze again(nullptr, k.folder);
    ASSERT_TRUE(again.Wczytaj());
    EXPECT_EQ(again.LiczbaRekordow(), 5);
}

TEST(FarmImplementsRebuild, WidthsSurviveRenamesDoNotNewComponentsAppear)
{
    KompKonto k;
    k.wejscie(100, QStringLiteral("Opryskiwacz"), 1, 1);
    k.wejscie(100, QStringLiteral("Kosiarka"), 2, 2);
    k.komponent(501, QStringLiteral("Pług"));
    k.odbuduj();
    // The widths are set on the rows in memory and not saved, so the next rebuild has to take them
    // from the table it is given.
    k.wiersz(100, QStringLiteral("Opryskiwacz"))->szerokosc = 1800;
    k.wiersz(100, QStringLiteral("Kosiarka"))->szerokosc = 300;
    k.wiersz(200, QStringLiteral("Pług"))->szerokosc = 250;

    // Rekord(1) is "Kosiarka", the second input added. A rename makes it a new implement: the old
    // name has no row any more and the width 300 is not carried over.
    k.wejscia.Rekord(1)->NAZWA = QStringLiteral("Kosiarka tylna"); // renamed
    k.komponent(502, QStringLiteral("Siewnik"));                   // new component
    k.odbuduj();
    EXPECT_EQ(k.przyrzady.SzerokoscPrzyrzadu(100, QStringLiteral("Opryskiwacz")), 1800);
    EXPECT_EQ(k.przyrzady.IndeksPrzyrzadu(100, QStringLiteral("Kosiarka")), -1);
    ASSERT_NE(k.wiersz(100, QStringLiteral("Kosiarka tylna")), nullptr);
    EXPECT_EQ(k.przyrzady.SzerokoscPrzyrzadu(100, QStringLiteral("Kosiarka tylna")), 0);
    EXPECT_EQ(k.przyrzady.SzerokoscPrzyrzadu(200, QStringLiteral("Pług")), 250);
    for (std::int32_t sn : {100, 200}) {
        ASSERT_NE(k.wiersz(sn, QStringLiteral("Siewnik")), nullptr) << sn;
        EXPECT_EQ(k.przyrzady.SzerokoscPrzyrzadu(sn, QStringLiteral("Siewnik")), 0);
    }
    // a changed mask is another implement too
    k.wejscia.Rekord(0)->I_MA = 3;
    k.odbuduj();
    EXPECT_EQ(k.przyrzady.SzerokoscPrzyrzadu(100, QStringLiteral("Opryskiwacz")), 0);
    // A width of 0 therefore means either not set or no such row; IndeksPrzyrzadu tells them apart
    // by returning -1.
    EXPECT_EQ(k.przyrzady.SzerokoscPrzyrzadu(7, QStringLiteral("Opryskiwacz")), 0); // no row: 0
}

// Both inputs match the same former row, and matching does not use that row up. Each new row takes
// its width 1200 and its identifier 44, so an XID can occur twice in the table.
TEST(FarmImplementsRebuild, TwoEqualInputsCopyOneRowTwice)
{
    KompKonto k;
    k.wejscie(100, QStringLiteral("Opryskiwacz"), 1, 1);
    k.odbuduj();
    k.przyrzady.Rekord(0)->szerokosc = 1200;
    k.przyrzady.Rekord(0)->XID = 44; // it has been on the server
    // Same vehicle, name, count and mask as the first input, so nothing distinguishes the two.
    k.wejscie(100, QStringLiteral("Opryskiwacz"), 1, 1);
    k.odbuduj();
    ASSERT_EQ(k.przyrzady.LiczbaRekordow(), 2);
    for (const auto &r : k.przyrzady.Rekordy) {
        EXPECT_EQ(r->szerokosc, 1200);
        EXPECT_EQ(r->XID, 44);
    }
}

TEST(FarmImplementsRebuild, NothingToBuildSavesNothing)
{
    KompKonto k;
    // The account has two vehicles, but vehicles alone give no rows, and an empty result is not
    // written to disk.
    k.odbuduj();
    EXPECT_EQ(k.przyrzady.LiczbaRekordow(), 0);
    EXPECT_FALSE(QFile::exists(k.przyrzady.PlikBin()));
}

TEST(FarmImplementsExchange, NothingNewerSendsNothingAndNoIdentifierNeedsNoRequest)
{
    KompKonto k;
    k.wejscie(100, QStringLiteral("Opryskiwacz"), 1, 1);
    k.odbuduj();
    TRekKompRolniczy &r = *k.przyrzady.Rekord(0);
    // A row counts as changed when XMODDATA is later than XDATA; making them equal leaves nothing
    // to send.
    r.XDATA = r.XMODDATA; // exchanged, unchanged since
    // no server at all: a request would fail, so 1 and 200 prove that none was made
    EXPECT_EQ(k.przyrzady.WyslijNaSerwer(nullptr), 1);
    // After the rebuild the row has the local XID -1, which no server knows, so the deletion
    // reports 200 as if it had been carried out.
    EXPECT_EQ(k.przyrzady.UsunNaSerwerze({&r}), 200);
}

} // namespace
