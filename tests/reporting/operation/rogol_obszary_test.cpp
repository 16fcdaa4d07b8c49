// The operation report's page "Obszary": stays per area with their ends at the range's edges, the
// head rows, the stay limits, the communicator lines, the operating-area total, the country stays
// closed by the first event after the range, the cells, and the notes kept across builds.
#include "reporting/common/CacheUwag.h"
#include "reporting/operation/EV_ROgol_Obszary.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>

namespace {

using namespace EV_ROgol_Obszary;
using R = TRekZdarzenie;

// Times are doubles counted in days, so a minute is 1/1440 and the .25 in kT0 stands for 6 hours.
constexpr double kMin = 1.0 / 1440;
constexpr double kT0 = 46083.25; // 2026-03-02 06:00

// An entry that gives only its minute is an event in no area, in country 36 and without a status.
// Leaving an area therefore needs an event with an empty list.
struct Ev
{
    double minuta;
    std::initializer_list<std::int32_t> obszary = {};
    std::uint8_t kraj = 36;
    std::int32_t status = 0;
};

// Each event's odometer is 1 km per minute.
std::vector<R> zdarzenia(std::initializer_list<Ev> lista)
{
    std::vector<R> z;
    for (const Ev &e : lista) {
        R r;
        r.UstawCzas(kT0 + e.minuta * kMin);
        // Area slots count from 1 and fill in list order: {1, 2} puts area 1 in slot 1 and area 2
        // in slot 2.
        int s = 1;
        for (std::int32_t a : e.obszary)
            r.UstawObszar(s++, a);
        r.UstawCKR(e.kraj);
        // The counter is in metres: minute 10 gives 10000, which the cells show as "10km".
        r.UstawLicznik2(std::int32_t(e.minuta * 1000));
        if (e.status) {
            r.UstawFlage1(R::F1_Kodowane, true);
            r.UstawKodZdarzenia(e.status);
            r.UstawTekstZdarzenia("w drodze");
        }
        z.push_back(r);
    }
    return z;
}

// Supplies the callbacks that the build uses for names, addresses and limits. The limits map an
// area id to its minimum and maximum stay in minutes; an area without an entry has none.
TParametry parametry(std::map<std::int32_t, std::pair<int, int>> limity = {})
{
    TParametry p;
    p.Licznik = [](const R &e) {
        return e.Licznik2();
    };
    p.NazwaObszaru = [](std::int32_t id) {
        return QStringLiteral("Obszar %1").arg(id);
    };
    p.TekstObszaru = [](std::int32_t id) {
        return QStringLiteral("ul. Polna %1").arg(id);
    };
    // The map is captured by value because the callback stays in the returned parameters and
    // outlives the argument.
    p.ParametryObszaru = [limity](std::int32_t id, std::int32_t &tMin, std::int32_t &tMax) {
        const auto it = limity.find(id);
        if (it == limity.end())
            return false;
        tMin = it->second.first;
        tMax = it->second.second;
        return true;
    };
    p.NazwaKraju = [](int kod) {
        return kod == 36 ? QStringLiteral("Polska") : QStringLiteral("Kraj %1").arg(kod);
    };
    p.NazwaZdarzenia = [](std::int32_t kod) {
        return QStringLiteral("Status %1").arg(kod);
    };
    // The name decides which operating areas belong to this vehicle, and the SN is part of the key
    // under which notes are stored.
    p.NazwaPojazdu = QStringLiteral("WX 1234");
    p.SN = 5001;
    return p;
}

// A row reduced to whole minutes for comparison. In a head, numer is the count of stays; in a
// stay, it is the stay's number within its area. CountryStays puts Licznik there instead.
struct Wiersz
{
    int rodzaj;
    std::int32_t id;
    double wjazd, czas; // minutes from kT0
    std::int32_t numer;
    // This compares the doubles exactly, which works only because the rows are filled with rounded
    // minutes.
    friend bool operator==(const Wiersz &, const Wiersz &) = default;
    friend std::ostream &operator<<(std::ostream &o, const Wiersz &w)
    {
        return o << "{" << w.rodzaj << ", " << w.id << ", " << w.wjazd << ", " << w.czas << ", "
                 << w.numer << "}";
    }
};

std::vector<Wiersz> obszary(const ListaPobytow &l)
{
    std::vector<Wiersz> out;
    for (const auto &w : l) {
        // This drops PobytWKraju and every kind numbered above it, so the area kinds, Komunikator
        // included, must keep lower values.
        if (w->Rodzaj >= PobytWKraju)
            continue;
        // Day fractions such as 10/1440 are not exact in binary, so the division can land slightly
        // off a whole minute; rounding removes that.
        out.push_back({w->Rodzaj, w->Id, std::round((w->Wjazd - kT0) / kMin),
                       std::round(w->Czas / kMin), w->Numer});
    }
    return out;
}

// Takes the start before the end, in minutes from kT0, while WyznaczObszary wants the end first.
// Both are doubles, so a swap would compile unnoticed.
ListaPobytow policz(const std::vector<R> &z, double od, double doKonca, const TParametry &p)
{
    ListaPobytow l;
    WyznaczObszary(z, kT0 + doKonca * kMin, kT0 + od * kMin, p, l);
    return l;
}

// Reads one cell by column kind and grid row. Row 0 is the header, so row n shows l[n - 1]. Pass c
// to check the colours as well as the text.
QString komorka(const ListaPobytow &l, int rodzaj, int wiersz, TKomorkaDruku *c = nullptr,
                bool komunikator = false)
{
    TKontekstKomorek k;
    k.Wiersze = &l;
    k.ZdarzeniaKomunikatora = komunikator;
    TKomorkaDruku x;
    KomorkaObszary(rodzaj, wiersz, k, x);
    if (c)
        *c = x;
    return x.Tekst;
}

class AreasPage : public ::testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse, so the temporary folder exists for
    // the whole life of notes.
    velmo::test::TempProgramFolder dir;
    TOCacheUwag notes; // the program's notes store of the test
};

TEST_F(AreasPage, StaysAtTheRangesEdgesAndInTwoAreas)
{
    // in area 1 before the range starts and still inside after it ends; area 2 entered at 20,
    // overlapping, left at 40
    const auto z = zdarzenia({{0, {1}},
                              {10, {1}},
                              {20, {1, 2}},
                              {30, {1, 2}},
                              {40, {1}},
                              {50, {}},
                              {60, {1}},
                              {70, {1}},
                              {80, {1}}});
    // The range 5 to 75 leaves out the events at 0 and 80. Area 1 is then held from 10 until 50,
    // the first event without it, and from 60 to 70, which makes 40 + 10 minutes.
    const ListaPobytow l = policz(z, 5, 75, parametry());
    EXPECT_EQ(obszary(l),
              (std::vector<Wiersz>{// a stay already running starts at the range's first event
                                   {Naglowek, 1, 10, 40 + 10, 2},
                                   {Pobyt, 1, 10, 40, 1},
                                   // one still running ends at the last event within the range
                                   {Pobyt, 1, 60, 10, 2},
                                   // the event in two areas starts a stay under each head
                                   {Naglowek, 2, 20, 20, 1},
                                   {Pobyt, 2, 20, 20, 1}}));
    EXPECT_EQ(l[0]->Nazwa, QStringLiteral("Obszar 1"));
    EXPECT_EQ(l[0]->Adres, QStringLiteral("ul. Polna 1"));
    EXPECT_EQ(komorka(l, 2, 1), QStringLiteral("Pobyty: 2 [50m:00s]"));
    EXPECT_EQ(komorka(l, 0, 2), QStringLiteral(" 1"));
    EXPECT_EQ(komorka(l, 2, 2), QStringLiteral("2026-03-02 06:10:00"));
    EXPECT_EQ(komorka(l, 3, 2), QStringLiteral("2026-03-02 06:50:00"));
    // In an area row this column shows the odometer at entry, not the distance: the stay lasts 40
    // minutes but the cell reads 10 km.
    EXPECT_EQ(komorka(l, 5, 2), QStringLiteral("10km"));
    EXPECT_EQ(komorka(l, 6, 1), QStringLiteral("ul. Polna 1"));
    EXPECT_EQ(komorka(l, 1, 0), QStringLiteral("Obszar"));
    EXPECT_EQ(komorka(l, 1, 0, nullptr, true), QStringLiteral("Obszar / Komunikator"));

    // an empty range: the country heading alone
    const ListaPobytow pusta = policz(z, 100, 200, parametry());
    // The size is asserted first because the next lines read element 0.
    ASSERT_EQ(pusta.size(), 1u);
    EXPECT_EQ(pusta[0]->Rodzaj, NaglowekKrajow);
    EXPECT_EQ(komorka(pusta, 1, 1), QStringLiteral("Pobyty w krajach"));
    EXPECT_EQ(komorka(pusta, 5, 1), QStringLiteral("Dystans"));
}

TEST_F(AreasPage, StayLimits)
{
    struct Przypadek
    {
        double minuty;
        int tMin, tMax;
        const char *czas;
        bool czerwony;
    };
    // A limit is broken only when passed: exactly 15 minutes meets TMin 15 and exactly 60 meets
    // TMax 60, while 10 and 61 are marked. A limit of 0 is switched off, so the last case stays
    // plain.
    const Przypadek przypadki[] = {
            {10, 15, 0, "10m:00s [TMin:15m]", true},
            {15, 15, 0, "15m:00s", false},
            {61, 0, 60, "1h:1m [TMax:1h]", true},
            {60, 0, 60, "1h", false},
            {10, 0, 0, "10m:00s", false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.czas);
        const auto z = zdarzenia({{0, {3}}, {p.minuty, {}}});
        const ListaPobytow l = policz(z, 0, 100, parametry({{3, {p.tMin, p.tMax}}}));
        // Grid row 2 is the stay below its head, so the list needs two rows before the cell is
        // read.
        ASSERT_GE(l.size(), 2u);
        TKomorkaDruku c;
        EXPECT_EQ(komorka(l, 4, 2, &c), QString::fromUtf8(p.czas));
        EXPECT_EQ(c.Tlo, p.czerwony ? velmo::kolorRGB(255, 0, 0) : velmo::kolorRGB(255, 251, 240));
        EXPECT_EQ(c.Kolor, p.czerwony ? velmo::kolorRGB(255, 255, 0) : velmo::kKolorCzarny);
    }
}

TEST_F(AreasPage, CommunicatorLines)
{
    // The event at 10 carries a status but no area: it ends the stay begun at 0 and adds no line.
    // Only the status at 5 falls inside area 4.
    const auto z = zdarzenia({{0, {4}}, {5, {4}, 36, 17}, {10, {}, 36, 17}, {15, {}}});
    TParametry p = parametry();
    EXPECT_EQ(obszary(policz(z, 0, 100, p)).size(), 2u) << "without the option no line";
    p.Komunikator = true;
    const ListaPobytow l = policz(z, 0, 100, p);
    // neither counted nor numbered; a status outside every area gives no line
    EXPECT_EQ(obszary(l),
              (std::vector<Wiersz>{
                      {Naglowek, 4, 0, 10, 1}, {Pobyt, 4, 0, 10, 1}, {Komunikator, 4, 5, 0, 0}}));
    TKomorkaDruku c;
    EXPECT_EQ(komorka(l, 1, 3, &c), QStringLiteral("  RQ: Status 17: w drodze"));
    EXPECT_EQ(c.Tlo, velmo::kolorRGB(217, 231, 255));
    EXPECT_EQ(komorka(l, 5, 3), QStringLiteral("5km"));
    EXPECT_TRUE(komorka(l, 0, 3).isEmpty());
    EXPECT_TRUE(ZdarzeniaKomunikatora(z));

    // the cells are the kinds' whatever the order: a dragged column keeps its values
    TStronaObszarow s;
    // The rows are assigned directly instead of through Wyznacz, so BrakWynikow is cleared by
    // hand.
    s.Wiersze = policz(z, 0, 100, p);
    s.BrakWynikow = false;
    s.UlozKolumny();
    ASSERT_TRUE(s.Kolejnosc.PrzesunKolumne(1, 6));
    EXPECT_EQ(s.Kolejnosc.KolumnaNaPozycji(6), 1);
    TKomorkaDruku k;
    // KomorkaObszary expects a column kind, not a screen position, so position 6 is first
    // translated back to kind 1.
    KomorkaObszary(s.Kolejnosc.KolumnaNaPozycji(6), 3, s.Kontekst(), k);
    EXPECT_EQ(k.Tekst, QStringLiteral("  RQ: Status 17: w drodze"));
}

TEST_F(AreasPage, OperatingAreaTotal)
{
    // Area 1 is held for 10 and 5 minutes and area 2 for 30, so the total is 45 minutes in 3
    // stays. The 5 minutes in area 3 stay out.
    const auto z = zdarzenia(
            {{0, {1}}, {10, {}}, {20, {2}}, {50, {}}, {60, {1}}, {65, {}}, {70, {3}}, {75, {}}});
    TParametry p = parametry();
    // areas 1 and 2 are this vehicle's operating areas, 3 another vehicle's
    p.KategorieObszaru = [](const QString &nazwa, std::array<QString, 3> &k) {
        // Area 3 has the same first category but names another vehicle in the third entry, so it
        // gets neither the suffix nor a share in the total.
        if (nazwa == QStringLiteral("Obszar 3")) {
            k = {QStringLiteral("Obszar działania"), QString(), QStringLiteral("KR 999")};
            return true;
        }
        if (nazwa != QStringLiteral("Obszar 1") && nazwa != QStringLiteral("Obszar 2"))
            return false;
        k = {QStringLiteral("Obszar działania"), QStringLiteral("Magazyny"),
             QStringLiteral("WX 1234")};
        return true;
    };
    const ListaPobytow l = policz(z, 0, 100, p);
    std::vector<QString> glowy;
    for (const auto &w : l)
        if (w->Rodzaj == Naglowek)
            glowy.push_back(w->Nazwa);
    EXPECT_EQ(glowy, (std::vector<QString>{QStringLiteral("Obszar 1 [Obs. Działania]"),
                                           QStringLiteral("Obszar 2 [Obs. Działania]"),
                                           QStringLiteral("Obszar 3"),
                                           QStringLiteral("Łącznie w obszarze działania")}));
    // The total is a head with id 0, which tells it apart from the heads of real areas.
    const auto suma = std::find_if(
            l.begin(), l.end(), [](const auto &w) { return w->Rodzaj == Naglowek && w->Id == 0; });
    ASSERT_NE(suma, l.end());
    EXPECT_EQ((*suma)->Numer, 3);
    // The tolerance is in days: 1e-9 is less than a tenth of a millisecond.
    EXPECT_NEAR((*suma)->Czas, 45 * kMin, 1e-9);
    EXPECT_EQ((*suma)->Wjazd, 0);

    // no matching area: no total
    p.NazwaPojazdu = QStringLiteral("PO 55");
    const ListaPobytow bez = policz(z, 0, 100, p);
    EXPECT_TRUE(std::none_of(bez.begin(), bez.end(),
                             [](const auto &w) { return w->Rodzaj == Naglowek && w->Id == 0; }));
}

TEST_F(AreasPage, CountryStays)
{
    // home, abroad from 30, home again from 60; the range ends at 70, the first event after it
    // at 90 closes the last stay
    const auto z = zdarzenia({{0}, {10}, {30, {}, 56}, {45, {}, 56}, {60}, {70}, {90}, {100}});
    // The stays run 10 to 30, 30 to 60 and 60 to 90. Area stays stop at the last event within the
    // range, whereas the last country stay runs past 70 to the event at 90.
    const ListaPobytow l = policz(z, 5, 75, parametry());
    std::vector<Wiersz> kraje;
    for (const auto &w : l)
        if (w->Rodzaj == PobytWKraju)
            kraje.push_back({w->Rodzaj, w->Id, std::round((w->Wjazd - kT0) / kMin),
                             std::round(w->Czas / kMin), w->Licznik});
    // The last figure is the distance in metres: the first stay covers 10 km to 30 km on the
    // odometer, hence 20000.
    EXPECT_EQ(kraje, (std::vector<Wiersz>{{PobytWKraju, 36, 10, 20, 20000},
                                          {PobytWKraju, 56, 30, 30, 30000},
                                          {PobytWKraju, 36, 60, 30, 30000}}));
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(komorka(l, 1, 2), QStringLiteral("Polska"));
    EXPECT_EQ(komorka(l, 1, 3), QStringLiteral("Kraj 56"));
    EXPECT_EQ(komorka(l, 5, 3), QStringLiteral("30km"));
    EXPECT_EQ(komorka(l, 0, 3), QStringLiteral(" "));
    // without units in CSV
    TKontekstKomorek k;
    k.Wiersze = &l;
    k.EksportCSV = true;
    TKomorkaDruku c;
    KomorkaObszary(5, 3, k, c);
    EXPECT_EQ(c.Tekst, QStringLiteral("30"));
}

TEST_F(AreasPage, ANoteComesBackAfterANewBuild)
{
    const auto z = zdarzenia({{0, {1}}, {10, {}}, {20}});
    const TParametry p = parametry();
    TStronaObszarow s;
    // Nothing else here sets s.SN, so this call must take it from the parameters before the note
    // is saved under it.
    s.Wyznacz(z, kT0 + 100 * kMin, kT0, p);
    ASSERT_EQ(s.Wiersz(2)->Rodzaj, Pobyt);
    const QString dluga = QString(120, QLatin1Char('x'));
    ASSERT_TRUE(ZapiszUwage(*s.Wiersz(2), dluga, velmo::kolorRGB(0, 0, 255),
                            velmo::kolorRGB(200, 255, 200), s.SN));
    EXPECT_EQ(s.Wiersz(2)->Uwaga.size(), kDlugoscUwagi);
    // stored under kind 4, the SN, the entry and the row code kind x 10000000 + id
    const TOCacheUwag::Wynik u = notes.PobierzUwage(4, 5001, kT0, 2 * 10000000 + 1);
    EXPECT_EQ(u.tekst.size(), kDlugoscUwagi);
    // Clearing the rows first means that the text found after the next build can come only from
    // the store.
    s.Wyczysc();
    s.Wyznacz(z, kT0 + 100 * kMin, kT0, p);
    EXPECT_EQ(s.Wiersz(2)->Uwaga, dluga.left(kDlugoscUwagi));
    TKomorkaDruku c;
    KomorkaObszary(kKolumnaUwag, 2, s.Kontekst(), c);
    EXPECT_EQ(c.Kolor, velmo::kolorRGB(0, 0, 255));
    EXPECT_EQ(c.Tlo, velmo::kolorRGB(200, 255, 200));
    // the head of the same area and time keeps its own note (another row code)
    EXPECT_TRUE(s.Wiersz(1)->Uwaga.isEmpty());
    // another vehicle does not see it
    TParametry inny = p;
    // Only the SN differs, so the same stay at the same time must miss the stored note.
    inny.SN = 5002;
    s.Wyznacz(z, kT0 + 100 * kMin, kT0, inny);
    EXPECT_TRUE(s.Wiersz(2)->Uwaga.isEmpty());
}

} // namespace
