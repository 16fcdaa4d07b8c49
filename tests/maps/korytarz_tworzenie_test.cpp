// "Tworzenie korytarza": the available areas and saved addresses, the moves between the two lists,
// and OK with its geocoding of the chosen addresses, its failure and the road route.
#include "core/Oglowny.h"
#include "maps/CacheGeo.h"
#include "maps/KorytarzTworzenieObszAdr.h"
#include "platform/ScriptedUiServices.h"
#include "server/DostepXML.h"
#include "tables/BXML_Adresy.h"
#include "tables/BXML_Obszary.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

using namespace velmo;
using L = TKorytarzTworzenieObszAdrLogika;

namespace {

// Saves a small set of areas and addresses to the test's tables, then lets logika build the
// corridor logic, which reads them back through WypelnijListe. Entries are found by text in
// Dostepne, moved to Wybrane, and Zatwierdz turns the chosen ones into Start, Posrednie, Koniec
// and Trasa. Geocoding and routing are replaced by hooks that log their input in the fixture and
// give fixed results. Those logs outlive a single logic object, so a test using several must clear
// them before counting.
class CorridorFromAreas : public test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui);
        TOBXML_Obszary o;
        // a square around a point, given by its corners in millionths (longitude first)
        const auto obszar = [&](std::int32_t id, const QString &nazwa, double dl, double szer) {
            auto r = std::make_unique<TRekObszary>();
            r->ID = id;
            r->NZ = nazwa;
            // For area 1 this gives x 20440000 and y 52050000, with corners at 20439000 to
            // 20441000 and 52048000 to 52052000, so the rectangle's centre is the given point
            // again.
            const auto x = std::int32_t(dl * 1e6), y = std::int32_t(szer * 1e6);
            r->WW = {{x - 1000, y - 2000}, {x + 1000, y - 2000}, {x + 1000, y + 2000}, {x - 1000, y + 2000}};
            o.Dodaj(std::move(r));
        };
        obszar(1, QStringLiteral("Żyrardów baza"), 20.44, 52.05);
        obszar(2, QStringLiteral("Łódź magazyn"), 19.46, 51.76);
        obszar(3, QStringLiteral("Łódź magazyn"), 19.50, 51.80); // the table saves it as "1Łódź magazyn"
        obszar(4, QString(60, u'O'), 21.0, 52.2);
        // An area made of an address entry, without outline points. It is saved with the others
        // but must be missing from the available list.
        auto adresowy = std::make_unique<TRekObszary>();
        adresowy->ID = 5;
        adresowy->NZ = QStringLiteral("Cały powiat");
        adresowy->WA.resize(1);
        o.Dodaj(std::move(adresowy));
        ASSERT_TRUE(o.Zapisz());
        TOBXML_Adresy a;
        const auto adres = [&](const QString &nazwa, const QString &miasto, const QString &ulica,
                               const QString &numer) {
            auto r = std::make_unique<TRekAdres>();
            // Runs before the fields are filled, so nothing it sets can overwrite them.
            a.NowyRekord(*r);
            r->NAZWA = nazwa;
            r->S_KR = QStringLiteral("Polska");
            r->S_MS = miasto;
            r->S_UL = ulica;
            r->S_NR = numer;
            a.Dodaj(std::move(r));
        };
        adres(QStringLiteral("Klient Radom"), QStringLiteral("Radom"), QStringLiteral("Żeromskiego"),
              QStringLiteral("12a"));
        // A town the geocoding hook does not know; this entry serves the failure test.
        adres(QStringLiteral("Adres zły"), QStringLiteral("Nigdzie"), QString(), QString());
        ASSERT_TRUE(a.Zapisz());
    }
    void TearDown() override { setUi(nullptr); }

    // The hooks hold the fixture's this, not the local l, so they keep working in the returned
    // object.
    L logika()
    {
        L l;
        // Returns 0 for success. For a town other than Radom it returns 1 and leaves both
        // coordinates untouched.
        l.uslugi.geokoduj = [this](const TRekAdresPozycji &a, double &szer, double &dl) {
            zapytania.push_back(a);
            if (a.Miasto != QStringLiteral("Radom"))
                return 1;
            szer = 51.4027;
            dl = 21.1471;
            return 0;
        };
        l.uslugi.wyznaczTrase = [this](std::vector<TPunktTrasy> &p, bool dokladnie) {
            // Logged before the insertion below, so trasy shows what was asked and Trasa what came
            // back: three points in, four out.
            trasy.push_back(p);
            this->dokladnie = dokladnie;
            // The extra point makes the returned route differ from the request. TPunktTrasy takes
            // longitude first, so it appears as GeoPoint{51.9, 20.0}.
            p.insert(p.begin() + 1, TPunktTrasy{20.0, 51.9});
            return status;
        };
        l.WypelnijListe();
        return l;
    }
    // The index holds only until the next move, because taking an entry shifts those behind it. A
    // missing text gives -1, which Dodaj refuses.
    int pozycja(const L &l, const QString &t) const { return int(l.Dostepne.indexOf(t)); }

    ScriptedUiServices ui;
    std::vector<TRekAdresPozycji> zapytania;
    std::vector<std::vector<TPunktTrasy>> trasy;
    // Starts as true so that the later check for false proves the hook was called with normal
    // accuracy.
    bool dokladnie = true;
    int status = 200;
};

TEST_F(CorridorFromAreas, TheAvailableListHoldsAreasWithAnOutlineAndTheAddressesSorted)
{
    const L l = logika();
    // The order is alphabetical in the Polish way: Ł comes before O, though its character code is
    // higher. The area without an outline is absent, which leaves four areas and two addresses.
    EXPECT_EQ(l.Dostepne, (QStringList{QStringLiteral("Adres: Adres zły"), QStringLiteral("Adres: Klient Radom"),
                                       QStringLiteral("Obszar: 1Łódź magazyn"), QStringLiteral("Obszar: Łódź magazyn"),
                                       QStringLiteral("Obszar: ") + QString(40, u'O'), // the table keeps 40
                                       QStringLiteral("Obszar: Żyrardów baza")}));
    EXPECT_TRUE(l.Wybrane.isEmpty());
    EXPECT_EQ(l.OK, 0);
    ASSERT_EQ(l.Wpisy.size(), 6u);
    // an area's point is the centre of its rectangle
    EXPECT_EQ(l.Wpisy[0].Tekst, QStringLiteral("Obszar: Żyrardów baza"));
    EXPECT_NEAR(l.Wpisy[0].Dlugosc, 20.44, 1e-9);
    EXPECT_NEAR(l.Wpisy[0].Szerokosc, 52.05, 1e-9);
}

TEST_F(CorridorFromAreas, EntriesMoveBetweenTheListsAndChangePlaces)
{
    L l = logika();
    const QString zyrardow = QStringLiteral("Obszar: Żyrardów baza"), radom = QStringLiteral("Adres: Klient Radom"),
                  lodz = QStringLiteral("Obszar: Łódź magazyn");
    // Dodaj returns the entry's new place in Wybrane, or -1 for an index out of range.
    EXPECT_EQ(l.Dodaj(pozycja(l, zyrardow)), 0);
    EXPECT_EQ(l.Dodaj(pozycja(l, radom)), 1);
    EXPECT_EQ(l.Dodaj(pozycja(l, lodz)), 2);
    EXPECT_EQ(l.Dodaj(-1), -1);
    EXPECT_EQ(l.Dostepne.size(), 3);
    EXPECT_EQ(l.Wybrane, (QStringList{zyrardow, radom, lodz}));
    struct Ruch
    {
        int (L::*f)(int);
        int z, na;
    };
    // The moves add up. The first two hit the ends and change nothing; WDol(0) gives Radom,
    // Żyrardów, Łódź; WGore(2) then gives Radom, Łódź, Żyrardów. An index out of range comes back
    // as it was.
    const Ruch ruchy[] = {{&L::WGore, 0, 0}, {&L::WDol, 2, 2}, {&L::WDol, 0, 1}, {&L::WGore, 2, 1},
                          {&L::WGore, -1, -1}, {&L::WDol, 7, 7}};
    for (const Ruch &r : ruchy)
        EXPECT_EQ((l.*r.f)(r.z), r.na) << r.z;
    EXPECT_EQ(l.Wybrane, (QStringList{radom, lodz, zyrardow}));
    // back to its sorted place, not where it was taken from
    EXPECT_EQ(l.Cofnij(2), 3);
    EXPECT_EQ(l.Dostepne.back(), zyrardow);
    EXPECT_EQ(l.Cofnij(0), 1);
    EXPECT_EQ(l.Dostepne[1], radom);
    // Out of range, as one entry is left in Wybrane.
    EXPECT_EQ(l.Cofnij(5), -1);
    EXPECT_EQ(l.Wybrane, QStringList{lodz});
}

TEST_F(CorridorFromAreas, OkGeocodesTheAddressesAndRoutesThroughTheChosenPoints)
{
    L l = logika();
    // two areas of one name, as a table written elsewhere may hold them
    for (TRekObszAdr &w : l.Wpisy)
        if (w.Tekst == QStringLiteral("Obszar: 1Łódź magazyn"))
            w.Tekst = QStringLiteral("Obszar: Łódź magazyn");
    // Both lists have to be renamed alike, since a chosen text is matched with its entry in Wpisy
    // to find the point.
    l.Dostepne.replaceInStrings(QStringLiteral("Obszar: 1Łódź"), QStringLiteral("Obszar: Łódź"));
    // fewer than two: nothing happens
    l.Dodaj(pozycja(l, QStringLiteral("Obszar: Żyrardów baza")));
    EXPECT_FALSE(l.Zatwierdz());
    EXPECT_TRUE(trasy.empty());
    EXPECT_EQ(l.OK, 0);
    l.Dodaj(pozycja(l, QStringLiteral("Adres: Klient Radom")));
    // The order of choosing is the order of the route: Żyrardów is the start, Radom the
    // intermediate point, Łódź the end.
    l.Dodaj(pozycja(l, QStringLiteral("Obszar: Łódź magazyn")));
    ASSERT_TRUE(l.Zatwierdz());
    EXPECT_EQ(l.OK, 1);
    // The two areas already have their points, so the one address is the only thing to geocode.
    ASSERT_EQ(zapytania.size(), 1u);
    EXPECT_EQ(zapytania[0].Kraj, QStringLiteral("Polska"));
    EXPECT_EQ(zapytania[0].Miasto, QStringLiteral("Radom"));
    EXPECT_EQ(zapytania[0].Ulica, QStringLiteral("Żeromskiego"));
    EXPECT_EQ(zapytania[0].NumerDomu, QStringLiteral("12a"));
    EXPECT_TRUE(zapytania[0].Wojewodztwo.isEmpty() && zapytania[0].Powiat.isEmpty()
                && zapytania[0].KodPocztowy.isEmpty());
    EXPECT_NEAR(l.Start.lon, 20.44, 1e-9);
    EXPECT_NEAR(l.Start.lat, 52.05, 1e-9);
    ASSERT_EQ(l.Posrednie.size(), 1u);
    EXPECT_EQ(l.Posrednie[0], (GeoPoint{51.4027, 21.1471}));
    // two areas of the same name: the first one's point
    EXPECT_NEAR(l.Koniec.lon, 19.46, 1e-9);
    // the route asked with normal accuracy through start, the intermediate point and the end,
    // and what the server gave
    ASSERT_EQ(trasy.size(), 1u);
    EXPECT_FALSE(dokladnie);
    EXPECT_EQ(trasy[0].size(), 3u);
    ASSERT_EQ(l.Trasa.size(), 4u);
    EXPECT_EQ(l.Trasa[1], (GeoPoint{51.9, 20.0}));
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Equal texts are told apart by occurrence: the first pick gets the first matching entry, 19.46,
// and the second the next one, 19.50. Taking the first match twice would put start and end on the
// same point.
TEST_F(CorridorFromAreas, TwoChosenAreasOfOneNameGiveEachItsOwnPoint)
{
    L l = logika();
    for (TRekObszAdr &w : l.Wpisy)
        if (w.Tekst == QStringLiteral("Obszar: 1Łódź magazyn"))
            w.Tekst = QStringLiteral("Obszar: Łódź magazyn");
    l.Dostepne.replaceInStrings(QStringLiteral("Obszar: 1Łódź"), QStringLiteral("Obszar: Łódź"));
    l.Dodaj(pozycja(l, QStringLiteral("Obszar: Łódź magazyn")));
    l.Dodaj(pozycja(l, QStringLiteral("Obszar: Łódź magazyn")));
    ASSERT_EQ(l.Wybrane.size(), 2);
    ASSERT_TRUE(l.Zatwierdz());
    EXPECT_NEAR(l.Start.lon, 19.46, 1e-9);
    EXPECT_NEAR(l.Koniec.lon, 19.50, 1e-9);
    EXPECT_NEAR(l.Koniec.lat, 51.80, 1e-9);
}

TEST_F(CorridorFromAreas, FailuresOfOk)
{
    {
        SCOPED_TRACE("an address that cannot be geocoded keeps the window open");
        L l = logika();
        l.Dodaj(pozycja(l, QStringLiteral("Adres: Adres zły")));
        l.Dodaj(pozycja(l, QStringLiteral("Adres: Klient Radom")));
        EXPECT_FALSE(l.Zatwierdz());
        EXPECT_EQ(l.OK, 0);
        // The bad address was chosen first, so two queries show that its failure did not stop the
        // loop.
        EXPECT_EQ(zapytania.size(), 2u); // the others are still tried
        EXPECT_TRUE(trasy.empty());
        const auto k = ui.callsOf(QStringLiteral("message"));
        ASSERT_EQ(k.size(), 1);
        EXPECT_EQ(k[0].text, QStringLiteral("Błąd podczas dekodowania adresów"));
        EXPECT_EQ(k[0].caption, QStringLiteral("Błąd"));
        // another choice and OK again
        l.Cofnij(0);
        l.Dodaj(pozycja(l, QStringLiteral("Obszar: Żyrardów baza")));
        EXPECT_TRUE(l.Zatwierdz());
    }
    // The error from the block above would otherwise be counted with the single message expected
    // below.
    ui.clear();
    trasy.clear();
    {
        SCOPED_TRACE("a failed route calculation is told, and what it left is handed over");
        // The routing hook reads status when it is called, so this has to be set before Zatwierdz.
        status = 0;
        L l = logika();
        l.Dodaj(pozycja(l, QStringLiteral("Obszar: Żyrardów baza")));
        l.Dodaj(pozycja(l, QStringLiteral("Obszar: Łódź magazyn")));
        // Unlike a geocoding failure, a failed route still confirms the window.
        EXPECT_TRUE(l.Zatwierdz());
        EXPECT_EQ(l.OK, 1);
        EXPECT_TRUE(l.Posrednie.empty());
        // The two chosen points and the one inserted by the hook, kept despite the failed status.
        EXPECT_EQ(l.Trasa.size(), 3u);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_TRUE(ui.messages()[0].startsWith(QStringLiteral("Nie udało się wyznaczyć całej trasy")));
    }
}

} // namespace
