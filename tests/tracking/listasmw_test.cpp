// The vehicle list of the vector-map tracking window: what each cell shows for the states a
// device can report, the display order with its shared sort state, following, the delayed search
// and the removals under the records' lock.
#include "tracking/ListaSMW.h"

#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeBitmapy.h"
#include "events/PomoceEVDane.h"
#include "server/ListaPojazdow.h"
#include "server/WarstwaBaz.h"
#include "support/TestSupport.h"
#include "tracking/SledzenieMapaWew.h"

#include <gtest/gtest.h>

#include <map>

using namespace velmo::sledzenie;

namespace {

// The clock is fixed so that ages come out the same on every run. A TDateTime counts days, so the
// .5 is noon and kMinuta is one minute as a fraction of a day.
constexpr TDateTime kTeraz = 46000.5;
constexpr double kMinuta = 1.0 / 1440;

// SN differs from ID on purpose: vehicle 1 has SN 101. The fuel map is keyed by SN while the work
// times and distances are keyed by ID, so code that mixes up the two keys finds no entry.
TRekPojazdSerwera pojazd(std::int32_t id, const QByteArray &nazwa, const QByteArray &rejestracja)
{
    TRekPojazdSerwera d;
    d.ID = id;
    d.SN = 100 + id;
    d.Nazwa = nazwa;
    d.Rejestracja = rejestracja;
    return d;
}

// Member order matters. lista works on *dane, and dane reaches baza through a lambda, so each is
// declared after what it uses and destroyed before it. The maps stand in for the services: a test
// fills them, and the lambdas from uslugi() read them at the time of the call.
struct Lista : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    Toglowny g;
    TOWarstwaBaz baza;
    std::map<std::int32_t, double> paliwo; // the fuel estimate by SN
    std::map<std::int32_t, TCzasyRuchu> ruch; // the relay's work times by vehicle
    std::map<std::int32_t, std::array<std::int32_t, 3>> dystanse;
    std::unique_ptr<TSledzenieMapaWewLogika> dane;
    std::unique_ptr<TListaSMWLogika> lista;

    TListaSMWLogika::TUslugi uslugi()
    {
        TListaSMWLogika::TUslugi u;
        u.teraz = [] { return kTeraz; };
        // A missing entry gives -1, the "unknown" answer, on which the fuel cell falls back to the
        // level held in the state.
        u.stanPaliwa = [this](std::int32_t sn, double, TDateTime) {
            auto it = paliwo.find(sn);
            return it == paliwo.end() ? -1.0 : it->second;
        };
        // nullopt and a record of zeros are different answers: without a record the work-time
        // cells show "?", while a zero stop time shows "-".
        u.czasyRuchu = [this](std::int32_t id) -> std::optional<TCzasyRuchu> {
            auto it = ruch.find(id);
            return it == ruch.end() ? std::nullopt : std::optional(it->second);
        };
        // On a failed lookup the three outputs stay untouched, so the caller may use them only
        // after true.
        u.trzyWartosci = [this](std::int32_t id, std::int32_t &m, std::int32_t &t, std::int32_t &d) {
            auto it = dystanse.find(id);
            if (it == dystanse.end())
                return false;
            m = it->second[0];
            t = it->second[1];
            d = it->second[2];
            return true;
        };
        u.przerwaSMS = [] { return 0; };
        u.tekst = [](const QString &k) {
            return k == QLatin1String("StanAktywny") ? QStringLiteral("Aktywny")
                   : k == QLatin1String("StanCzuwania") ? QStringLiteral("Czuwanie") : QString();
        };
        // The ids run against the alphabet: 7 is Zenon and 8 is Adam. Sorting drivers by id
        // instead of by name would therefore give a different order.
        u.nazwaKierowcy = [](std::int32_t id) {
            return id == 7 ? QStringLiteral("Zenon") : id == 8 ? QStringLiteral("Adam") : QString();
        };
        return u;
    }

    void SetUp() override
    {
        // The global points at the fixture's own object, so it is set before anything is built and
        // cleared in TearDown, before g is destroyed.
        oglowny = &g;
        // Vehicle 2 has no registration, which exercises the fallback to the name, and its
        // lower-case name shows whether sorting ignores case.
        baza.ZbudujBaze({pojazd(1, "Bravo", "WX 111"), pojazd(2, "alfa", ""),
                         pojazd(3, "Charlie", "PO 333")},
                        {}, false);
        TSledzenieMapaWewLogika::TUslugi u;
        u.baza = [this] { return static_cast<const TOWarstwaBaz *>(&baza); };
        u.nazwy = []() -> TOCacheDanychB * { return nullptr; };
        u.stanPojazdu = [](std::int32_t) -> const TStanPojazdu * { return nullptr; };
        u.wlaczOdpytywanie = [] {};
        u.dzwiek = [](const QString &) {};
        u.teraz = [] { return kTeraz; };
        dane = std::make_unique<TSledzenieMapaWewLogika>(u);
        dane->Tworzenie = false;
        lista = std::make_unique<TListaSMWLogika>(*dane, uslugi());
    }
    void TearDown() override { oglowny = nullptr; }

    // A failed ASSERT leaves only this helper, not the test that called it; the order is then not
    // rebuilt and the test carries on with the old one.
    void wybierz(const std::vector<std::int32_t> &ids)
    {
        ASSERT_TRUE(dane->UstawPojazdy(ids));
        lista->PrzebudujKolejnosc();
    }
    // Vehicle rows start at 1, since LiczbaWierszy counts one row more than the vehicles. An empty
    // list still reports 2 rows, and the null check skips the row that has no vehicle.
    std::vector<QString> nazwy() const
    {
        std::vector<QString> w;
        for (int n = 1; n < lista->LiczbaWierszy(); ++n)
            if (const TRekPodgladuPojazdu *p = lista->PojazdWiersza(n))
                w.push_back(QString::fromLatin1(p->Nazwa));
        return w;
    }
    // Turns a vehicle id into its 1-based row in the current order, so it must be called again
    // after a sort or removal. An id that is not listed gives the row just past the last one.
    int wiersz(std::int32_t id) const
    {
        const auto &k = lista->KolejnoscWierszy();
        return int(std::find(k.begin(), k.end(), id) - k.begin()) + 1;
    }
};

// A vehicle's state as the relay would have stored it: present, active, 8 satellites, a fix.
void stanAktywny(TRekPodgladuPojazdu &p)
{
    // An event id of 0 means that no state has arrived, so this line is what makes the cells show
    // anything beyond the label.
    p.Stan.UstawIdZdarzenia(p.Id);
    p.Stan.UstawStan2(1);
    p.Stan.setU8(TRekZdarzenieStare::kOffsetLST, 8);
    p.Stan.UstawStanJazdy(1);
    p.Stan.UstawNapiecieVM(90); // 12.8 V
    // 255 marks an absent temperature sensor. Leaving it out would leave 0, a real reading, in
    // both fields.
    p.Stan.zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetT1, 255);
    p.Stan.zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetTR2, 255);
    // Five minutes before the fixed clock, which the age line prints as "5:00".
    p.CzasStanu = kTeraz - 5 * kMinuta;
}

// The cell's texts as "y:text", and the warnings (yellow on red) marked with "!".
std::vector<QString> teksty(const TKomorkaSMW &k)
{
    std::vector<QString> w;
    for (const TTekstKomorki &t : k.teksty) {
        // Only a pure red background counts as a warning; a text with another background or none
        // gets no mark. The mark follows the text directly, so a text ending in a space reads "11V
        // !".
        const bool ostrz = t.tlo && *t.tlo == velmo::kolorRGB(255, 0, 0);
        w.push_back(QString::number(t.y) + u':' + t.tekst + (ostrz ? QStringLiteral("!") : QString()));
    }
    return w;
}

} // namespace

TEST_F(Lista, AnEmptyListHasTwoRowsAndPaintsNothing)
{
    wybierz({});
    // The heading row plus one blank row: the count does not drop to 1 when there are no vehicles.
    EXPECT_EQ(lista->LiczbaWierszy(), 2);
    EXPECT_FALSE(lista->Komorka(1, 0, 0, 120, 50, false, true).rysuj);
    EXPECT_FALSE(lista->SledzWiersz(1));
    EXPECT_EQ(lista->TikSzukania(QStringLiteral("a")), 0);
}

TEST_F(Lista, CellsShowWhatTheStateHolds)
{
    struct Przypadek
    {
        const char *opis;
        int rodzaj;
        // The fixture is passed in because these lambdas capture nothing, yet some cases must also
        // fill its service maps.
        std::function<void(Lista &, TRekPodgladuPojazdu &)> ustaw;
        std::vector<QString> oczekiwane;
    };
    const std::vector<Przypadek> przypadki = {
            {"no state: the label only", 0, [](Lista &, TRekPodgladuPojazdu &p) { p.Stan.UstawIdZdarzenia(0); },
             {"1:Bravo"}},
            {"no state: no parameters", 1, [](Lista &, TRekPodgladuPojazdu &p) { p.Stan.UstawIdZdarzenia(0); }, {}},
            {"no state: no age", 2, [](Lista &, TRekPodgladuPojazdu &p) { p.Stan.UstawIdZdarzenia(0); }, {}},
            {"age below 366 days", 2, [](Lista &, TRekPodgladuPojazdu &) {}, {"1:5:00", "19:Aktywny", "26:0"}},
            {"age of 366 days: only the mode", 2,
             [](Lista &, TRekPodgladuPojazdu &p) {
                 // Exactly 366 days is already too old for the age line, while the mode and the
                 // number below it stay. The limit itself is thus excluded.
                 p.CzasStanu = kTeraz - 366;
                 p.Stan.UstawStan2(2);
                 p.Stan.UstawOP(26001);
             },
             {"19:Czuwanie", "26:26001"}},
            {"unknown mode: no mode text", 2,
             [](Lista &, TRekPodgladuPojazdu &p) { p.Stan.UstawStan2(9); }, {"1:5:00", "26:0"}},
            {"temperature 1 absent, 2 on its own line", 7,
             [](Lista &, TRekPodgladuPojazdu &p) {
                 // The second temperature keeps its place at y 17 even when the first is absent,
                 // so a lone reading can still be told apart by its line.
                 p.Stan.zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetTR2, 20);
             },
             {"17:20stC"}},
            {"both temperatures", 7,
             [](Lista &, TRekPodgladuPojazdu &p) {
                 p.Stan.zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetT1, 4);
                 p.Stan.zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetTR2, 20);
             },
             {"1:4stC", "17:20stC"}},
            {"fuel unknown and level 0: empty", 6, [](Lista &, TRekPodgladuPojazdu &) {}, {}},
            {"fuel unknown: the level", 6,
             [](Lista &, TRekPodgladuPojazdu &p) { p.Stan.UstawPaliwoBDZ(12.4); }, {"1:12L"}},
            {"fuel estimate wins over the level", 6,
             [](Lista &l, TRekPodgladuPojazdu &p) {
                 // Both sources are set here: 12.4 in the state and 42.6 from the service. The
                 // expected 43L shows which one is used and that it is rounded, not cut.
                 p.Stan.UstawPaliwoBDZ(12.4);
                 l.paliwo[p.SN] = 42.6;
             },
             {"1:43L"}},
            {"satellites without warning", 9, [](Lista &, TRekPodgladuPojazdu &) {}, {"1:8"}},
            {"GPS warning: two satellites", 9,
             [](Lista &, TRekPodgladuPojazdu &p) { p.Stan.setU8(TRekZdarzenieStare::kOffsetLST, 2); }, {"1:2!"}},
            {"GPS warning: no fix", 9, [](Lista &, TRekPodgladuPojazdu &p) { p.Stan.UstawStanJazdy(0); }, {"1:8!"}},
            {"no GPS warning in standby", 9,
             [](Lista &, TRekPodgladuPojazdu &p) {
                 // Zero satellites would warn in active mode. Mode 2 is standby, where the count
                 // is still printed but without the red background.
                 p.Stan.UstawStan2(2);
                 p.Stan.setU8(TRekZdarzenieStare::kOffsetLST, 0);
             },
             {"1:0"}},
            {"voltage fine", 10, [](Lista &, TRekPodgladuPojazdu &p) { p.Stan.UstawNapiecieVR(0); },
             {"1:12.8V", "17:1.3V"}},
            {"voltage below 11.5 V warns on both lines", 10,
             [](Lista &, TRekPodgladuPojazdu &p) { p.Stan.UstawNapiecieVM(80); }, {"1:11.4V!", "17:1.3V!"}},
            {"engine speed without ignition: nothing", 8,
             [](Lista &, TRekPodgladuPojazdu &p) { p.Stan.UstawOBR(900); }, {}},
            {"engine speed with ignition", 8,
             [](Lista &, TRekPodgladuPojazdu &p) {
                 // The speed alone is not enough: bit 0 of the inputs is the ignition, and without
                 // it the cell stays empty even at 900.
                 p.Stan.UstawOBR(900);
                 p.Stan.UstawWejscia(1);
             },
             {"1:900"}},
            {"axle loads need the descriptor bit", 16,
             [](Lista &, TRekPodgladuPojazdu &p) {
                 p.Stan.zapisz<std::uint32_t>(TRekZdarzenieStare::kOffset168, 0x04030201);
             },
             {}},
            {"axle loads, low byte first, times 100", 16,
             [](Lista &, TRekPodgladuPojazdu &p) {
                 // The same word gives an empty cell without this flag. With it, 0x04030201 is
                 // read from the low byte up as 1, 2, 3, 4 and printed as 100, 200, 300 and 400
                 // kg.
                 p.KST6Bit11 = true;
                 p.Stan.zapisz<std::uint32_t>(TRekZdarzenieStare::kOffset168, 0x04030201);
             },
             {"1:100kg /200kg /300kg /400kg"}},
            {"distances: only readings above 0 with a positive difference", 18,
             [](Lista &l, TRekPodgladuPojazdu &p) {
                 // Each distance is the counter minus a stored reading: 1500 - 1000 gives 500km.
                 // The second reading is 0 and counts as none, and the third would give 1500 -
                 // 1600 = -100, so both are dropped.
                 p.Stan.UstawLL(1500);
                 l.dystanse[p.Id] = {1000, 0, 1600};
             },
             {"1:M:", "1:500km"}},
            {"distances: a failed read leaves nothing", 18,
             [](Lista &, TRekPodgladuPojazdu &p) { p.Stan.UstawLL(1500); }, {}},
            {"driving without relay tails", 14, [](Lista &, TRekPodgladuPojazdu &) {}, {"1:Sum:?", "17:Akt:?"}},
            {"no stop gives dashes, no driving zeros", 15,
             [](Lista &l, TRekPodgladuPojazdu &p) { l.ruch[p.Id] = {}; }, {"1:Sum:-", "16:Akt:-"}},
            {"driving times", 14,
             [](Lista &l, TRekPodgladuPojazdu &p) { l.ruch[p.Id] = {125, 0, 30, 5}; }, {"1:Sum:2:05", "17:Akt:0"}},
            {"an unknown driver gives nothing", 3, [](Lista &, TRekPodgladuPojazdu &) {}, {}},
            {"areas, corridors, server registration", 11,
             [](Lista &, TRekPodgladuPojazdu &p) { p.Obszary = QStringLiteral("Baza; Poznań"); },
             {"1:Baza; Poznań"}},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.opis);
        // The maps belong to the fixture and outlive a case, so an estimate or work time left from
        // one case would change the next one's text.
        paliwo.clear();
        ruch.clear();
        dystanse.clear();
        wybierz({1});
        // The record is looked up anew after each wybierz, as a pointer from an earlier selection
        // need not still be valid.
        TRekPodgladuPojazdu *p = dane->Pojazd(1);
        ASSERT_NE(p, nullptr);
        stanAktywny(*p);
        // The case's change comes after stanAktywny, which would otherwise overwrite the mode,
        // satellites, voltage and temperatures just set.
        c.ustaw(*this, *p);
        EXPECT_EQ(teksty(lista->Komorka(1, c.rodzaj, 3, 200, 50, false, false)), c.oczekiwane);
    }
}

// The voltage boxes warn on the value they show. An older device sends its main voltage in data
// item 56 and a raw byte that stops at 18.1 V (or none at all); the parameter box and the voltage
// column read item 56 where the state carries it, and warn only below 11.5 V of it.
TEST_F(Lista, TheVoltageBoxesWarnOnTheVoltageTheyShow)
{
    glowny::TUslugiZegarow zegary;
    // Item 56 is read through this hook, which is shared by the whole process. The lambda captures
    // nothing, so it does not depend on the test's locals, and an empty set is installed at the
    // end to take it out again.
    zegary.napiecieZDanej56 = [](const TBlokDanych &b) {
        return PomoceEV::NapiecieZDanej56(PomoceEV::ObszarDanych(b));
    };
    glowny::UstawUslugiZegarow(std::move(zegary));
    // item 56 of a firmware-120 device: the main voltage in tenths above 8.4 V
    const auto blok = [](double volty) {
        TBlokDanych b{};
        std::uint8_t *area = b.data() + PomoceEV::kOffsetObszaruDanych;
        // The area's first byte holds its length: 16 bytes before the items plus the 7 of this
        // one, 23 in all. The item is copied in right behind those 16 bytes.
        area[0] = 16 + 7;
        const std::uint8_t item[7]
                = {56, 0x65, 0x91, 25, std::uint8_t(std::lround(volty * 10) - 84), 10, 120};
        // The fifth byte carries the voltage: 12.6 V gives 126 - 84 = 42, and 27.9 V gives 279 -
        // 84 = 195. lround keeps a product slightly below a whole number from losing a tenth. One
        // byte covers 8.4 to 33.9 V; a value outside that range would wrap.
        std::copy(std::begin(item), std::end(item), area + 16);
        return b;
    };
    struct Przypadek
    {
        const char *opis;
        // nullopt means that the state carries no data block at all, the one case where the raw
        // byte decides.
        std::optional<double> item56;
        std::uint8_t bajt; // the raw main-voltage byte of an older device (version 30)
        std::uint8_t satelity;
        std::vector<QString> pola, kolumna;
    };
    const std::vector<Przypadek> przypadki = {
            {"a healthy car that sends no voltage byte",
             12.6,
             0,
             10,
             {"1:12.6V ", "1:G:10 ", "1: ", "1: "},
             {"1:12.6V", "17:1.3V"}},
            {"a 24 V truck whose byte stopped at 18.1 V",
             27.9,
             127,
             10,
             {"1:27.9V ", "1:G:10 ", "1: ", "1: "},
             {"1:27.9V", "17:1.3V"}},
            {"a low battery in item 56 beside a healthy byte",
             11.0,
             90,
             10,
             {"1:11V !", "1:G:10 ", "1: ", "1: "},
             {"1:11V!", "17:1.3V!"}},
            {"no data block: the byte",
             std::nullopt,
             80,
             2,
             {"1:11.4V !", "1:G:2 !", "1: ", "1: "},
             {"1:11.4V!", "17:1.3V!"}},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.opis);
        wybierz({1});
        TRekPodgladuPojazdu *p = dane->Pojazd(1);
        ASSERT_NE(p, nullptr);
        stanAktywny(*p);
        // The byte is set in every case, also where item 56 is present, so that the two sources
        // disagree: 127 alone would show 18.1 V where 27.9 is expected.
        p->Stan.UstawNapiecieVM(c.bajt);
        p->Stan.UstawNapiecieVR(0);
        p->Stan.setU8(TRekZdarzenieStare::kOffsetLST, c.satelity);
        // The block is set or removed explicitly in each case, so that the last one really falls
        // back to the byte: 80 shows as 11.4 V and warns.
        if (c.item56)
            p->Stan.BlokDanych = blok(*c.item56);
        else
            p->Stan.BlokDanych.reset();
        // These numbers choose what the four boxes show: 6 is the voltage, 7 the satellites with
        // "G:", and 0 leaves a box holding a single space.
        p->PolaInfo = {6, 7, 0, 0};
        // the four boxes on the top line (the odometer and the address follow them)
        std::vector<QString> pola = teksty(lista->Komorka(1, 1, 3, 200, 50, false, false));
        // The min lets resize only shorten the list. Growing it would add empty strings and blur a
        // mismatch.
        pola.resize(std::min<std::size_t>(pola.size(), 4));
        EXPECT_EQ(pola, c.pola);
        EXPECT_EQ(teksty(lista->Komorka(1, 10, 3, 200, 50, false, false)), c.kolumna);
    }
    glowny::UstawUslugiZegarow({});
}

TEST_F(Lista, TheLabelInputIconsAndNoteOfTheFirstColumn)
{
    wybierz({1, 2});
    TRekPodgladuPojazdu *p = dane->Pojazd(1);
    // Wejscia holds entries of 36 elements: offset 0 is the source, 8 the icon number and 33 the
    // blink flag. A source of 0 ends the list, so the untouched third entry is where it stops
    // here.
    p->Wejscia[0] = 10;
    p->Wejscia[8] = 3;  // icon number 3 of the input-icon list
    p->Wejscia[36] = 1;
    p->Wejscia[36 + 8] = 12;
    p->Wejscia[36 + 33] = 1; // blinks
    lista->Ustawienia.Rejestracja = true;
    const int n = wiersz(1);

    lista->FazaMigania = false;
    TKomorkaSMW k = lista->Komorka(n, 0, 0, 200, 50, false, true);
    EXPECT_EQ(teksty(k), std::vector<QString>{"1:WX 111"});
    EXPECT_TRUE(k.pasekIkon);
    ASSERT_EQ(k.obrazki.size(), 2u) << "the list ends at the first empty entry";
    EXPECT_EQ(k.obrazki[0].x, 2);
    EXPECT_EQ(k.obrazki[0].zrodlo, 10);
    EXPECT_EQ(k.obrazki[0].numer, 3);
    // Icons are 17 pixels apart, beginning at 2, so the second one stands at 2 + 17 = 19.
    EXPECT_EQ(k.obrazki[1].x, 19);
    EXPECT_EQ(k.obrazki[1].y, 19);
    EXPECT_TRUE(k.obrazki[1].pusty) << "a blinking icon in its dark phase";
    lista->FazaMigania = true;
    EXPECT_FALSE(lista->Komorka(n, 0, 0, 200, 50, false, true).obrazki[1].pusty);
    EXPECT_TRUE(lista->Komorka(n, 0, 0, 200, 50, false, false).obrazki.empty())
            << "no icons while position 0 is scrolled away";

    // the status-bar hints: icon (x div 17) + 1, nothing past the last icon
    StanUrzadzenia::TWpis opis = StanUrzadzenia::Czytaj(p->Wejscia, 1);
    opis.Nazwa = "Drzwi otwarte";
    StanUrzadzenia::Zapisz(p->Wejscia, 1, opis);
    // 16 div 17 is 0, the first icon, which has no description; 17 moves on to the second, and 34
    // would be a third that does not exist. A row past the list also gives an empty text.
    EXPECT_EQ(lista->OpisIkony(n, 16), QString());
    EXPECT_EQ(lista->OpisIkony(n, 17), QStringLiteral("Drzwi otwarte"));
    EXPECT_EQ(lista->OpisIkony(n, 34), QString());
    EXPECT_EQ(lista->OpisIkony(9, 17), QString());

    // an empty registration falls back to the name; the note goes on the third line
    TRekPodgladuPojazdu *p2 = dane->Pojazd(2);
    // The line break is shown as "; " so that the note fits on one line of the cell.
    p2->Notatka = QStringLiteral("Klucze\r\nu portiera");
    p2->CzasNotatki = kTeraz;
    EXPECT_EQ(teksty(lista->Komorka(wiersz(2), 0, 1, 200, 50, false, true)),
              (std::vector<QString>{"1:alfa", "39:Klucze; u portiera"}));
    // With the notes in a column of their own, the first column stops repeating them.
    lista->Ustawienia.KolumnaNotatek = true;
    EXPECT_EQ(teksty(lista->Komorka(wiersz(2), 0, 1, 200, 50, false, true)), std::vector<QString>{"1:alfa"});
}

TEST_F(Lista, RowBackgrounds)
{
    wybierz({1, 2, 3});
    const velmo::TColor parzyste = velmo::kolorRGB(255, 251, 240), nieparzyste = velmo::kolorRGB(250, 249, 238);
    EXPECT_EQ(lista->Komorka(1, 0, 0, 100, 50, false, true).tlo, nieparzyste);
    EXPECT_EQ(lista->Komorka(2, 0, 0, 100, 50, false, true).tlo, parzyste);
    // Row 1 is odd, yet its selected colour is derived from the even one: selection ignores the
    // striping.
    EXPECT_EQ(lista->Komorka(1, 0, 0, 100, 50, true, true).tlo, Robocze::SkalujKolor(parzyste, 95));

    TRekPodgladuPojazdu *p = lista->PojazdWiersza(1);
    TRekKomunikatDoWyswietlenia alarm;
    // A message with this bit set makes the row flash. The row shows its normal stripe in one
    // blink phase and the alarm colour in the other, so both phases are checked.
    alarm.AB = 1 << 2;
    p->Komunikaty.push_back(alarm);
    lista->FazaMigania = false;
    EXPECT_EQ(lista->Komorka(1, 0, 0, 100, 50, false, true).tlo, nieparzyste);
    lista->FazaMigania = true;
    EXPECT_EQ(lista->Komorka(1, 0, 0, 100, 50, false, true).tlo, velmo::kolorRGB(255, 188, 43));
    // Following darkens whatever colour the row has at that moment, here the alarm colour, and
    // does not replace it.
    lista->SledzonyId = p->Id;
    EXPECT_EQ(lista->Komorka(1, 0, 0, 100, 50, false, true).tlo,
              Robocze::SkalujKolor(velmo::kolorRGB(255, 188, 43), 90));
}

TEST_F(Lista, SortingByNameKindsAndTheSharedState)
{
    wybierz({1, 2, 3});
    // The order ignores case. By character codes "alfa" would come last, since small letters
    // follow capitals.
    EXPECT_EQ(nazwy(), (std::vector<QString>{"alfa", "Bravo", "Charlie"})) << "by name at creation";
    // the vehicles differ in what these columns show, yet they sort by name
    for (int rodzaj : {5, 14, 15, 16, 18}) {
        SCOPED_TRACE(rodzaj);
        // The sort column and direction are static, so they are reset for each kind; the first
        // double-click then starts from the same state every time.
        TSortowanieSMW::Resetuj();
        lista->NaglowekDwuklik(rodzaj);
        EXPECT_EQ(nazwy(), (std::vector<QString>{"alfa", "Bravo", "Charlie"}));
        lista->NaglowekDwuklik(rodzaj);
        EXPECT_EQ(nazwy(), (std::vector<QString>{"Charlie", "Bravo", "alfa"})) << "second click descending";
        lista->NaglowekDwuklik(rodzaj);
        EXPECT_EQ(nazwy(), (std::vector<QString>{"alfa", "Bravo", "Charlie"})) << "third ascending again";
    }

    // a numeric key with ties falling back to the name, and the state shared by another window
    dane->Pojazd(1)->Stan.UstawPaliwoBDZ(10);
    dane->Pojazd(2)->Stan.UstawPaliwoBDZ(30);
    dane->Pojazd(3)->Stan.UstawPaliwoBDZ(10);
    // The second window is built before the double-click because construction resets the shared
    // sort state; built later, it would undo the choice. It picks up the new order only when its
    // own PrzebudujKolejnosc runs.
    TListaSMWLogika drugie(*dane, uslugi());
    lista->NaglowekDwuklik(6);
    drugie.PrzebudujKolejnosc();
    std::vector<std::int32_t> oczekiwane{1, 3, 2};
    EXPECT_EQ(drugie.KolejnoscWierszy(), oczekiwane);
    lista->NaglowekDwuklik(6);
    drugie.PrzebudujKolejnosc();
    oczekiwane = {2, 3, 1};
    EXPECT_EQ(drugie.KolejnoscWierszy(), oczekiwane) << "descending, ties by name descending too";

    // the driver column sorts by the driver's name
    dane->Pojazd(1)->Kierowca2 = 8;
    dane->Pojazd(2)->Kierowca2 = 7;
    lista->NaglowekDwuklik(17);
    oczekiwane = {3, 1, 2};
    EXPECT_EQ(lista->KolejnoscWierszy(), oczekiwane) << "no driver, Adam, Zenon";

    TListaSMWLogika trzecie(*dane, uslugi());
    EXPECT_EQ(TSortowanieSMW::Kolumna, 0) << "a new window starts by name";
    EXPECT_FALSE(TSortowanieSMW::Malejace);
}

TEST_F(Lista, FollowingAndTheDelayedSearch)
{
    wybierz({1, 2, 3});
    lista->Ustawienia.Rejestracja = true;
    // Following a row asks for no position: vehicle 3 has none here and is still accepted, unlike
    // in UstawSledzonyPojazd below.
    EXPECT_TRUE(lista->SledzWiersz(wiersz(3)));
    EXPECT_EQ(lista->SledzonyId, 3);
    EXPECT_TRUE(dane->DoPrzerysowania);
    EXPECT_EQ(lista->OdliczanieRysowania, 2);
    EXPECT_FALSE(lista->SledzWiersz(4)) << "past the count";
    EXPECT_EQ(lista->SledzonyId, 3);

    struct Szukanie
    {
        const char *tekst;
        std::int32_t sledzony;
    };
    // labels: "alfa" (no registration), "WX 111", "PO 333"
    const Szukanie przypadki[] = {{"zzz", 3}, {"", 3}, {"wx", 1}, {"a", 2}, {"3", 3}};
    for (const Szukanie &s : przypadki) {
        SCOPED_TRACE(s.tekst);
        lista->SledzonyId = 3;
        // Each change of the text restarts the countdown, so the search runs on the second tick
        // after the last keystroke.
        lista->ZmianaSzukania();
        EXPECT_EQ(lista->TikSzukania(QString::fromUtf8(s.tekst)), 0) << "first tick only counts down";
        lista->TikSzukania(QString::fromUtf8(s.tekst));
        EXPECT_EQ(lista->SledzonyId, s.sledzony);
    }

    // another window's request: only a vehicle with a position is followed
    lista->OdliczanieRysowania = 0;
    lista->UstawSledzonyPojazd(2);
    EXPECT_EQ(lista->SledzonyId, 3);
    EXPECT_EQ(lista->OdliczanieRysowania, 2);
    // A latitude alone is enough for the vehicle to count as having a position.
    dane->Pojazd(2)->Stan.UstawSzerokoscDDMM(5212);
    lista->UstawSledzonyPojazd(2);
    EXPECT_EQ(lista->SledzonyId, 2);
}

TEST_F(Lista, RemovalsUnderTheLock)
{
    wybierz({1, 2, 3});
    lista->SledzonyId = 2;
    // Usun takes row numbers, not vehicle ids, hence the conversion through wiersz.
    ASSERT_TRUE(lista->Usun({wiersz(3)}));
    EXPECT_EQ(dane->Pojazdy().liczba(), 2);
    EXPECT_EQ(lista->SledzonyId, 2);
    EXPECT_EQ(lista->LiczbaWierszy(), 3);

    // Row 99 does not exist. It is skipped, and the valid row beside it is still removed.
    ASSERT_TRUE(lista->Usun({wiersz(2), 99}));
    EXPECT_EQ(dane->Pojazd(2), nullptr);
    EXPECT_EQ(lista->SledzonyId, -1) << "removing the followed vehicle stops following";
    EXPECT_EQ(lista->Sledzony(), nullptr);
    EXPECT_FALSE(dane->Zajety);

    // a busy lock: nothing removed
    wybierz({1, 2, 3});
    // The wait is cut to 20 ms so that the refused removal gives up quickly.
    lista->CzekanieUsuwaniaMs = 20;
    // Resetting the event imitates another holder of the lock. It has to be set again afterwards,
    // or the removals below would be refused as well.
    dane->Blokada().reset();
    EXPECT_FALSE(lista->UsunWszystkie());
    dane->Blokada().set();
    EXPECT_EQ(dane->Pojazdy().liczba(), 3);
    // The busy flag must be clear on the refused path too, not only after a removal that went
    // through.
    EXPECT_FALSE(dane->Zajety);

    // only vehicles strictly inside the map stay
    const std::map<std::int32_t, std::pair<int, int>> piksele{{1, {1, 1}}, {2, {0, 5}}, {3, {100, 5}}};
    ASSERT_TRUE(lista->PozostawWidoczne(
            [&](const TRekPodgladuPojazdu &p, int &x, int &y) {
                std::tie(x, y) = piksele.at(p.Id);
                return true;
            },
            100, 80));
    EXPECT_EQ(lista->KolejnoscWierszy(), std::vector<std::int32_t>{1});

    ASSERT_TRUE(lista->UsunWszystkie());
    // Back to the count of an empty list: the heading and one blank row.
    EXPECT_EQ(lista->LiczbaWierszy(), 2);
}
