// The road-card computation: the cards found in a vehicle's events (starts, ends, day ends, the
// period and its boundary events, the matching of names and contents), each card's figures
// (invoices, other costs, empty distance, places, drivers, continuity), the labels, the
// communicator rows and the rows shown, and the fleet runner giving what one thread gives.
#include "reporting/roadcards/EV_KartyDrogowe_Obliczenia.h"

#include "KartyDrogoweTestowe.h"
#include "core/RoboczeGeometria.h"
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <numbers>
#include <thread>

using namespace EV_KartyDrogowe;
using namespace kdtest;

namespace {

// A card reduced to the times of its first and last event, so that a whole list of found cards can
// be compared with an expected list in one assertion.
struct TKdOdcinek
{
    TDateTime Od, Do;
    // The comparison of two vectors needs this operator. It is exact, with no tolerance for times,
    // so an expected time has to be built by the same czas() arithmetic as the event it stands
    // for.
    friend bool operator==(const TKdOdcinek &, const TKdOdcinek &) = default;
};

// Needs at least one event in each card, since front() and back() are read unconditionally. A card
// of a single event gives a pair of equal times.
std::vector<TKdOdcinek> kdOdcinki(const ListaWierszy &karty)
{
    std::vector<TKdOdcinek> out;
    for (const auto &k : karty)
        out.push_back({k->Zdarzenia.front().Czas(), k->Zdarzenia.back().Czas()});
    return out;
}

// Finds the cards without the cache and without the boundary events that PrzeliczPojazd works
// with. The list is taken by value, so the caller's list can be used again for another call with
// other settings.
ListaWierszy kdKarty(ListaZdarzen lista, const TUstawienia &u)
{
    TWynikPojazdu w;
    ZnajdzKartyPojazdu(lista, u, w);
    return std::move(w.Karty);
}

// A degree of latitude in km on the sphere of the distance routine.
double kdStopnieNaKm(double km)
{
    // Arc length divided by the radius gives radians, then degrees: 3 km is 3 / 6367 * 180 / pi,
    // about 0.0270 degrees. It holds for a move along a meridian only, so the tests that use it
    // keep the longitude unchanged.
    return km / 6367.0 * 180.0 / std::numbers::pi;
}

// The vehicles' events written into a day cache, read back through the computation.
struct TKdFlota
{
    // Declared before the reader on purpose of order: members are built in this sequence and
    // destroyed in reverse, so the folder exists for the reader's whole life.
    velmo::test::TempProgramFolder dir;
    TOEV_Odczyt reader;
    std::vector<TPojazd> pojazdy;

    // Adds one vehicle: its events go to the cache and its identity to pojazdy. The order of the
    // calls becomes the order in which the fleet runner is given the vehicles, and so the order of
    // the cards and their running numbers.
    void dodaj(std::int32_t id, std::int32_t sn, const QString &nazwa, ListaZdarzen lista)
    {
        // Overwrites whatever serial number the events were built with, so one generator such as
        // kdTydzien can serve several vehicles.
        for (TRekZdarzenie &r : lista)
            r.UstawSN(sn);
        // The stored range runs from three days before F to ten after it. It has to contain the
        // events passed in, and kdTydzien makes them from day -2 to day 8.
        const std::int64_t d = std::int64_t(dzienF());
        // A failed write is recorded as a test failure but does not stop the helper, so the
        // vehicle is still added and the later assertions still run.
        EXPECT_TRUE(reader.ZapiszDoCache(sn, lista, d - 3, d + 10));
        pojazdy.push_back({id, sn, nazwa});
    }
    // Loads a new index at each call. Call it after the last dodaj, because an index value taken
    // earlier is separate from what is written afterwards.
    EV_Odczyt::TIndeksCacheE indeks() const
    {
        return EV_Odczyt::TIndeksCacheE::Wczytaj(reader.folder());
    }
};

TZrodla kdZrodla(const std::vector<TPojazd> &pojazdy)
{
    TZrodla z;
    // A serial number that is not in the list gives vehicle id 0.
    z.IdPojazduZSN = [pojazdy](std::int32_t sn) {
        for (const TPojazd &p : pojazdy)
            if (p.SN == sn)
                return p.Id;
        return 0;
    };
    z.NazwaPojazdu = [pojazdy](std::int32_t id) {
        for (const TPojazd &p : pojazdy)
            if (p.Id == id)
                return p.Nazwa;
        return QString();
    };
    // Vehicle 2 differs from the others, so a test can tell that the value was looked up by
    // vehicle id.
    z.PojazdTP1 = [](std::int32_t id) { return id == 2 ? 14 : 12; };
    // Driver 5 is known but has an empty name, while an id missing from the map gives an empty
    // text too. The other names differ in case or begin with Polish letters, which makes the sort
    // order visible.
    z.NazwaKierowcy = [](std::int32_t, std::int32_t kierowca) {
        static const std::map<std::int32_t, QString> n = {{1, QStringLiteral("Óla")},
                                                         {2, QStringLiteral("Ślusarz")},
                                                         {3, QStringLiteral("adam")},
                                                         {4, QStringLiteral("Adam")},
                                                         {5, QString()}};
        const auto it = n.find(kierowca);
        return it == n.end() ? QString() : it->second;
    };
    // The code put in brackets before the text shows that a content went through this function and
    // with which code: code 4 and "a|b" give "[4]a|b".
    z.RozwinTresc = [](std::int32_t kod, const QByteArray &tresc) -> QString {
        return QStringLiteral("[%1]").arg(kod) + velmo::fromCp1250(tresc);
    };
    // The longitude is the first parameter, but the text puts the latitude first, in the same
    // order as poz() takes them.
    z.Adres = [](double dl, double szer) { return QStringLiteral("%1 %2").arg(szer).arg(dl); };
    return z;
}

} // namespace

// --- finding the cards
// ------------------------------------------------------------------------------

TEST(KartyDrogoweSzukanie, CardsFoundByStartsEndsAndDayEnds)
{
    const TDateTime L = dzienF(); // a one-day period: L = F
    // One row of the table: the events fed in, whether the day end closes cards, and the exact
    // list of cards expected from them.
    struct Przypadek
    {
        const char *nazwa;
        bool koniecDoby;
        std::vector<Ev> zdarzenia;
        std::vector<TKdOdcinek> karty;
    };
    // The cases pin both ways a card can close. An end event closes it up to and including
    // midnight after L; with the day end on, a later event has to show that the day is over. In
    // the 23:30 case the event at 00:01 closes the card, yet the card keeps only the 23:30 event,
    // so both its times are equal.
    const std::vector<Przypadek> przypadki = {
            {"a second start before the end starts the card again",
             false,
             {Ev(czas(0, 8)).start(), Ev(czas(0, 9)), Ev(czas(0, 10)).start(), Ev(czas(0, 11)),
              Ev(czas(0, 12)).koniec()},
             {{czas(0, 10), czas(0, 12)}}},
            {"two cards one after the other",
             false,
             {Ev(czas(0, 8)).start(), Ev(czas(0, 9)).koniec(), Ev(czas(0, 10)).start(),
              Ev(czas(0, 11)).koniec()},
             {{czas(0, 8), czas(0, 9)}, {czas(0, 10), czas(0, 11)}}},
            {"an end without a start and a start without an end give none",
             false,
             {Ev(czas(0, 8)).koniec(), Ev(czas(0, 9)), Ev(czas(0, 10)).start(), Ev(czas(0, 11))},
             {}},
            {"the day end closes a card at the last event before midnight",
             true,
             {Ev(czas(0, 22)).start(), Ev(czas(0, 23)), Ev(czas(1, 1)), Ev(czas(1, 2)).koniec()},
             {{czas(0, 22), czas(0, 23)}}},
            {"without the day end the same events run to the end",
             false,
             {Ev(czas(0, 22)).start(), Ev(czas(0, 23)), Ev(czas(1, 0)).koniec()},
             {{czas(0, 22), czas(1, 0)}}},
            {"a start that is its day's last event is a card of one event",
             true,
             {Ev(czas(0, 23, 30)).start(), Ev(czas(1, 0, 0) + 1.0 / 1440)},
             {{czas(0, 23, 30), czas(0, 23, 30)}}},
            {"a card on the last day closes at the day end when a later event is read",
             true,
             {Ev(czas(0, 20)).start(), Ev(czas(0, 21)), Ev(czas(1, 8))},
             {{czas(0, 20), czas(0, 21)}}},
            {"without a later event the card on the last day gives none",
             true,
             {Ev(czas(0, 20)).start(), Ev(czas(0, 21))},
             {}},
            {"an end after L + 1 day gives no card",
             false,
             {Ev(czas(0, 20)).start(), Ev(czas(0, 21)), Ev(czas(1, 8)).koniec()},
             {}},
            {"an end at exactly L + 1 day belongs to the period",
             false,
             {Ev(czas(0, 20)).start(), Ev(L + 1).koniec()},
             {{czas(0, 20), L + 1}}},
            {"events before F take no part",
             false,
             {Ev(czas(-1, 20)).start(), Ev(czas(0, 8)), Ev(czas(0, 9)).koniec()},
             {}},
            {"names and contents match regardless of case and Polish letters",
             false,
             {Ev(czas(0, 8)).info(kStanKartyInaczej, QStringLiteral("sTaRt")), Ev(czas(0, 9)),
              Ev(czas(0, 10)).info(kStanKarty, QStringLiteral("KONIEC"))},
             {{czas(0, 8), czas(0, 10)}}},
            {"starts and ends need no communicator flag, only a name code",
             false,
             {Ev(czas(0, 8)).kod_(kStanKarty, QStringLiteral("Start")),
              Ev(czas(0, 9)).kod_(kStanKarty, QStringLiteral("Koniec"))},
             {{czas(0, 8), czas(0, 9)}}},
            {"a code without a definition is named ??? and matches nothing here",
             false,
             {Ev(czas(0, 8)).info(kNieznany, QStringLiteral("Start")),
              Ev(czas(0, 9)).koniec()},
             {}},
            {"other contents and names neither start nor end",
             false,
             {Ev(czas(0, 8)).start(), Ev(czas(0, 9)).info(kStanKarty, QStringLiteral("Koniec.")),
              Ev(czas(0, 10)).info(kTankowanie, QStringLiteral("Koniec")), Ev(czas(0, 11)).koniec()},
             {{czas(0, 8), czas(0, 11)}}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Settings are built anew for each case, so the day-end switch of one case cannot reach
        // the next.
        TUstawienia u = ustawienia();
        u.KoniecDoby = p.koniecDoby;
        ListaZdarzen lista;
        for (const Ev &e : p.zdarzenia)
            lista.push_back(e.r);
        // The whole list is compared, so a card too many fails just as a missing one does.
        EXPECT_EQ(kdOdcinki(kdKarty(lista, u)), p.karty);
    }
}

TEST(KartyDrogoweSzukanie, PairsWithAnEmptyTextOrTheUnknownName)
{
    // The 09:00 event carries the right name with no content, the 10:00 event a code without a
    // definition. Each of the two pair lists below is tried against the same events.
    const ListaZdarzen lista = zdarzenia({Ev(czas(0, 8)).start(), Ev(czas(0, 9)).info(kStanKarty, {}),
                                          Ev(czas(0, 10)).info(kNieznany, QStringLiteral("Stop"))});
    TUstawienia u = ustawienia();
    // an end pair with an empty content never ends a card, not even at an empty content
    u.ParyKoniec = {{QStringLiteral("Stan karty"), {}}};
    // The 09:00 event equals the pair in both name and content, and still the card stays open to
    // the end of the list and is not returned.
    EXPECT_TRUE(kdKarty(lista, u).empty());
    // The same rule asked of the matching function directly, without the card search around it.
    EXPECT_FALSE(PasujeDoPar(QStringLiteral("Stan karty"), {}, u.ParyKoniec));
    // a pair named ??? matches the codes without a definition
    u.ParyKoniec = {{{}, {}}, {QStringLiteral("???"), QStringLiteral("stop")}};
    // The wholly empty pair comes first and must neither match the 09:00 event nor stop the search
    // before the second pair is tried. The second one matches "Stop" at 10:00 regardless of case.
    EXPECT_EQ(kdOdcinki(kdKarty(lista, u)), (std::vector<TKdOdcinek>{{czas(0, 8), czas(0, 10)}}));
    EXPECT_TRUE(PasujeDoPar(QStringLiteral("STATUS POJAZDU"), QStringLiteral("ZALADOWANY"),
                            ustawienia().ParyZaladowany));
}

// Checks the search step by itself: it starts at a given index and hands back the indexes of the
// first and last event, both inclusive.
TEST(KartyDrogoweSzukanie, ZnajdzKarteFromAnIndex)
{
    const ListaZdarzen lista = zdarzenia({Ev(czas(0, 8)).start(), Ev(czas(0, 9)).koniec(),
                                          Ev(czas(0, 10)).start(), Ev(czas(0, 11)),
                                          Ev(czas(0, 12)).koniec()});
    const TUstawienia u = ustawienia();
    // Starting from -1, which is no valid index, makes it visible that the function really wrote
    // both results.
    int s = -1, e = -1;
    ASSERT_TRUE(ZnajdzKarte(lista, 0, u, s, e));
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 1);
    // Index 2 is the one after the previous card's end, which is how a caller goes on to the next
    // card.
    ASSERT_TRUE(ZnajdzKarte(lista, 2, u, s, e));
    EXPECT_EQ(s, 2);
    EXPECT_EQ(e, 4);
    // Index 5 is one past the last of the five events. It is a permitted argument and means that
    // nothing more can be found.
    EXPECT_FALSE(ZnajdzKarte(lista, 5, u, s, e));
}

// The boundary event at F 00:00 copies the last event before F with its name code and content.
TEST(KartyDrogoweSzukanie, AStartBeforeFStartsACardOnlyThroughTheBoundaryEvent)
{
    // The expected cards here depend on which event is the last one before F, so each case goes
    // through the cache.
    struct Przypadek
    {
        const char *nazwa;
        std::vector<Ev> zdarzenia;
        std::vector<TKdOdcinek> karty;
    };
    // In the first case 20:00 is the last event before F, so its copy at 00:00 is a start and the
    // card runs from 00:00 to 10:00. In the second the 21:00 event is copied instead. It is no
    // start, so the end at 10:00 has nothing to close.
    const std::vector<Przypadek> przypadki = {
            {"the start is the event before F",
             {Ev(czas(-1, 20)).start(), Ev(czas(0, 8)), Ev(czas(0, 10)).koniec()},
             {{czas(0, 0), czas(0, 10)}}},
            {"another event lies between the start and F",
             {Ev(czas(-1, 20)).start(), Ev(czas(-1, 21)), Ev(czas(0, 8)), Ev(czas(0, 10)).koniec()},
             {}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // A new folder and cache for each case, so the events of the first case are not read in
        // the second.
        TKdFlota f;
        ListaZdarzen lista;
        for (const Ev &e : p.zdarzenia)
            lista.push_back(e.r);
        f.dodaj(1, kSN, QStringLiteral("Bus 7"), lista);
        TWynikPojazdu w;
        // The boundary event appears on this path only. Given a similar list with a start the day
        // before, ZnajdzKartyPojazdu called directly finds no card, as the case "events before F
        // take no part" shows.
        PrzeliczPojazd(f.indeks(), f.pojazdy[0], ustawienia(), w);
        EXPECT_EQ(kdOdcinki(w.Karty), p.karty);
        // The second case yields no card, so the first element may be read only after this check.
        if (!w.Karty.empty()) { // the copy is no communicator event
            EXPECT_FALSE(w.Karty[0]->Zdarzenia.front().Flaga1(TRekZdarzenie::F1_Kodowane));
        }
    }
}

// --- each card's figures
// ----------------------------------------------------------------------------

TEST(KartyDrogoweKarta, EmptyDistanceFollowsTheLoadedAndUnloadedInformations)
{
    // The expected value is in the units of the counter, which are metres.
    struct Przypadek
    {
        const char *nazwa;
        std::vector<Ev> zdarzenia;
        std::int32_t pustobiegi;
    };
    // The distance is the counter difference over the unloaded stretch: unloaded at 2000 and
    // loaded at 7000 gives 5000. In the third case the status is already unloaded when the card
    // starts, so the whole card counts, 4000 - 1000 = 3000, and the counter of the earlier event
    // plays no part. A status event before F is thus still used, although no card may contain it.
    const std::vector<Przypadek> przypadki = {
            {"no status information: loaded all the way",
             {Ev(czas(0, 8), 1000).start(), Ev(czas(0, 9), 5000), Ev(czas(0, 10), 9000).koniec()},
             0},
            {"unloaded between the second and the fourth event",
             {Ev(czas(0, 8), 1000).start(), Ev(czas(0, 9), 2000).rozladowany(),
              Ev(czas(0, 10), 4500), Ev(czas(0, 11), 7000).zaladowany(),
              Ev(czas(0, 12), 9000).koniec()},
             5000},
            {"unloaded before the card starts (the day before), in Polish letters and case",
             {Ev(czas(-1, 18), 0).info(kStatus, QStringLiteral("ROZLADOWANY")),
              Ev(czas(0, 8), 1000).start(), Ev(czas(0, 9), 3000), Ev(czas(0, 10), 4000).koniec()},
             3000},
            {"a status information without the communicator flag counts for nothing",
             {Ev(czas(0, 8), 1000).start(), Ev(czas(0, 9), 2000).kod_(kStatus, QStringLiteral("Rozładowany")),
              Ev(czas(0, 10), 4000).koniec()},
             0},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        ListaZdarzen lista;
        for (const Ev &e : p.zdarzenia)
            lista.push_back(e.r);
        const ListaWierszy karty = kdKarty(lista, ustawienia());
        // Stops the test here if the count is wrong, because the lines below read the first
        // element.
        ASSERT_EQ(karty.size(), 1u);
        EXPECT_EQ(karty[0]->Pustobiegi, p.pustobiegi);
        // The card's distance is the last counter minus the first, whatever the status was: 9000 -
        // 1000 = 8000 in the second case.
        EXPECT_EQ(karty[0]->Podsumowanie.Dystans(),
                  karty[0]->Zdarzenia.back().Licznik2() - karty[0]->Zdarzenia.front().Licznik2());
    }
}

// ZaladowanyW answers whether the vehicle is loaded at a time and also returns the time of the
// next change, so a caller can go through a card in stretches of one status.
TEST(KartyDrogoweKarta, StatusAtATimeWalksTheListBackwards)
{
    // Entries are in ascending time. Two of them share the time 20 with opposite states.
    const std::vector<TZmianaStatusu> s = {{10, false}, {20, true}, {20, false}, {30, true}};
    // The initial -1 is neither an entry's time nor the 0 returned for no further change, so an
    // unwritten result would show.
    TDateTime nast = -1;
    // Before the first entry the vehicle counts as loaded, and the next change is that first
    // entry.
    EXPECT_TRUE(ZaladowanyW(s, 5, nast));
    EXPECT_EQ(nast, 10);
    EXPECT_FALSE(ZaladowanyW(s, 15, nast));
    EXPECT_EQ(nast, 20);
    EXPECT_FALSE(ZaladowanyW(s, 25, nast)); // the later of two entries at one time holds
    EXPECT_EQ(nast, 30);
    // After the last entry its state goes on holding, and 0 says that no change follows.
    EXPECT_TRUE(ZaladowanyW(s, 31, nast));
    EXPECT_EQ(nast, 0);
    // With no status entries at all the answer is loaded, which is why a card without status
    // information has no empty distance.
    EXPECT_TRUE(ZaladowanyW({}, 31, nast));
}

TEST(KartyDrogoweKoszty, CostTextsReadInHundredths)
{
    // With both separators present, the later one is the decimal mark. One that repeats separates
    // thousands, so "1.234.567" is 1234567.00. A single one is decimal even before three digits:
    // "1.234" is 1.234, cut to 123 hundredths. "0,125" gives 12, not 13. Text without digits gives
    // 0, and an amount too large for 32 bits stops at 2147483647.
    const std::vector<std::pair<QString, std::int32_t>> przypadki = {
            {"120,50", 12050},      {"79.5", 7950},        {"120.50", 12050},
            {"1.234,56", 123456},   {"1 234,56", 123456},  {"1,234.56", 123456},
            {"1.234.567", 123456700}, {"1.234", 123},      {"120,50 zł", 12050},
            {"12", 1200},           {"0,125", 12},         {"", 0},
            {"brak", 0},            {",", 0},              {"99999999999", 2147483647},
    };
    // The text itself is printed on failure, since the two numbers alone would not tell which
    // entry failed.
    for (const auto &[tekst, kwota] : przypadki)
        EXPECT_EQ(KwotaKosztu(tekst), kwota) << tekst.toStdString();
}

TEST(KartyDrogoweKoszty, SlotsPerCurrency)
{
    TKoszty k;
    // The first two amounts share a slot: 12050 + 7950 = 20000.
    EXPECT_TRUE(DodajKoszt(k, 12050, QStringLiteral("PLN")));
    EXPECT_TRUE(DodajKoszt(k, 7950, QStringLiteral("PLN")));
    EXPECT_TRUE(DodajKoszt(k, 100, QStringLiteral("pln"))); // case-sensitive: a slot of its own
    // Seven characters, one more than a slot keeps. The lookup has to use the shortened text as
    // well, or the next call would open a second slot: 5 + 6 = 11 in one slot shows that it does.
    EXPECT_TRUE(DodajKoszt(k, 5, QStringLiteral("DOLARY7")));
    EXPECT_TRUE(DodajKoszt(k, 6, QStringLiteral("DOLARY7"))); // cut to 6, then found again
    EXPECT_EQ(k[0], (TKoszt{20000, QStringLiteral("PLN")}));
    EXPECT_EQ(k[1], (TKoszt{100, QStringLiteral("pln")}));
    EXPECT_EQ(k[2], (TKoszt{11, QStringLiteral("DOLARY")}));
    // An amount of -1 marks a slot as free.
    EXPECT_EQ(k[3].Kwota, -1);
    // Three slots are taken, so this fills indexes 3 to 9 with the currencies W3 to W9, each
    // holding its own index as the amount.
    for (int i = 3; i < kSlotowKosztow; ++i)
        EXPECT_TRUE(DodajKoszt(k, i, QStringLiteral("W%1").arg(i)));
    // ten currencies full: another one is not counted, a known one still is
    EXPECT_FALSE(DodajKoszt(k, 1, QStringLiteral("EUR")));
    // W9 already holds 9, so one more makes the 10 checked below; a full table refuses new
    // currencies only.
    EXPECT_TRUE(DodajKoszt(k, 1, QStringLiteral("W9")));
    EXPECT_EQ(k[9], (TKoszt{10, QStringLiteral("W9")}));
}

// Follows invoices and costs from the settings to the card whose time span and serial number they
// match, and from the cards to the totals.
TEST(KartyDrogoweKoszty, InvoicesAndScheduleCostsOfTheCardAndTheTotals)
{
    TUstawienia u = ustawienia(2);
    // The first card, 08:00 to 12:00, takes 40.5 and 10. The 99 at 13:00 lies between the cards
    // and the 77 belongs to another serial number, so neither is counted. The 20 goes to the
    // second day's card.
    u.Faktury = {{kSN, czas(0, 9), 40.5},  {kSN, czas(0, 11), 10},      {kSN, czas(0, 13), 99},
                 {kSN + 1, czas(0, 9), 77}, {kSN, czas(1, 9), 20}};
    // For the first card the PLN entries add up to 12050 + 7950 = 20000 and the EUR entry is
    // 123456. The 500 at 13:00 is outside both cards, and the 7 is another vehicle's.
    u.Grafik = {{kSN, czas(0, 9), QStringLiteral("120,50"), QStringLiteral("PLN")},
                {kSN, czas(0, 10), QStringLiteral("79.5 zł"), QStringLiteral("PLN")},
                {kSN, czas(0, 10), QStringLiteral("1.234,56"), QStringLiteral("EUR")},
                {kSN, czas(0, 13), QStringLiteral("500"), QStringLiteral("PLN")},
                {kSN + 1, czas(0, 9), QStringLiteral("7"), QStringLiteral("PLN")},
                {kSN, czas(1, 9), QStringLiteral("1 234,56"), QStringLiteral("EUR")}};
    ListaZdarzen lista = zdarzenia({Ev(czas(0, 8), 1000).start(), Ev(czas(0, 10), 2000),
                                    Ev(czas(0, 12), 3000).koniec(), Ev(czas(1, 8), 3000).start(),
                                    Ev(czas(1, 10), 8000).koniec()});
    TWynikPojazdu w;
    ZnajdzKartyPojazdu(lista, u, w);
    ASSERT_EQ(w.Karty.size(), 2u);
    // Both references are taken through w, so they are read only before w is moved from below.
    const TRekEkran &a = *w.Karty[0], &b = *w.Karty[1];
    // Here Serwer148 holds the number of the card's invoices and Serwer96 their sum.
    EXPECT_EQ(a.Podsumowanie.Serwer148(), 2);
    EXPECT_DOUBLE_EQ(a.Podsumowanie.Serwer96(), 50.5);
    EXPECT_EQ(b.Podsumowanie.Serwer148(), 1);
    EXPECT_EQ(a.InneKoszty[0], (TKoszt{20000, QStringLiteral("PLN")}));
    EXPECT_EQ(a.InneKoszty[1], (TKoszt{123456, QStringLiteral("EUR")}));
    // Two currencies were used, so the third slot is still free.
    EXPECT_EQ(a.InneKoszty[2].Kwota, -1);
    EXPECT_EQ(b.InneKoszty[0], (TKoszt{123456, QStringLiteral("EUR")}));

    TStan stan;
    // Takes over the vehicle's result and adds its figures to the totals. The empty sources leave
    // out names and addresses, which the sums do not need.
    DodajKartyPojazdu(std::move(w), stan, u, {});
    EXPECT_EQ(stan.Sumy.Pojazdy, 1);
    EXPECT_EQ(stan.Sumy.Karty, 2);
    // Only the distance inside the cards: (3000 - 1000) + (8000 - 3000) = 7000.
    EXPECT_EQ(stan.Sumy.Dystans, 7000);
    EXPECT_DOUBLE_EQ(stan.Sumy.Faktury, 70.5);
    EXPECT_EQ(stan.Sumy.InneKoszty[0], (TKoszt{20000, QStringLiteral("PLN")}));
    // Slots are merged by currency, not by position: EUR is the second slot of the first card and
    // the first slot of the second, and the total is 2 * 123456.
    EXPECT_EQ(stan.Sumy.InneKoszty[1], (TKoszt{246912, QStringLiteral("EUR")}));
}

TEST(KartyDrogoweKarta, ContinuityBetweenConsecutiveCardsOfOneVehicle)
{
    struct Przypadek
    {
        const char *nazwa;
        // The threshold is in kilometres, the counter difference in metres.
        std::int32_t prog, roznicaLicznika;
        double metry; // between the first card's end and the second card's start
        bool oznaczone;
    };
    // Counter and position are two separate tests, and either is enough to mark a break. With the
    // threshold 3, a counter gap of exactly 3000 m passes while 3500 m does not; for positions
    // 2999 m passes and 3000 m already marks. The threshold 0 switches both off, even for gaps of
    // 9 km.
    const std::vector<Przypadek> przypadki = {
            {"counters 3500 m apart", 3, 3500, 0, true},
            {"counters 3000 m apart, positions 2999 m", 3, 3000, 2999, false},
            {"counters 3000 m apart, positions 3000 m", 3, 3000, 3000, true},
            {"no check with the threshold 0", 0, 9000, 9000, false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TUstawienia u = ustawienia();
        u.ProgKm = p.prog;
        // Only the latitude moves, so the distance between the two positions is the wanted number
        // of metres.
        const double lat = 52.0, lat2 = lat + kdStopnieNaKm(p.metry / 1000);
        // The first card ends at counter 5000 and the second starts at 5000 plus the gap. Position
        // stays the same within each card, so the only jump is the one between them.
        ListaZdarzen lista = zdarzenia(
                {Ev(czas(0, 8), 1000).start().poz(lat, 21), Ev(czas(0, 9), 5000).koniec().poz(lat, 21),
                 Ev(czas(0, 10), 5000 + p.roznicaLicznika).start().poz(lat2, 21),
                 Ev(czas(0, 11), 9000 + p.roznicaLicznika).koniec().poz(lat2, 21)});
        TWynikPojazdu w;
        ZnajdzKartyPojazdu(lista, u, w);
        TStan stan;
        DodajKartyPojazdu(std::move(w), stan, u, {});
        ASSERT_EQ(stan.KartyLista.size(), 2u);
        // A break marks the two sides that face each other, the end of the first card and the
        // start of the second. The outer sides have no neighbour to disagree with and stay
        // consistent.
        EXPECT_TRUE(stan.KartyLista[0]->StartZgodny);
        EXPECT_EQ(stan.KartyLista[0]->KoniecZgodny, !p.oznaczone);
        EXPECT_EQ(stan.KartyLista[1]->StartZgodny, !p.oznaczone);
        EXPECT_TRUE(stan.KartyLista[1]->KoniecZgodny);
    }
}

TEST(KartyDrogoweKarta, TheFirstCardOfAVehicleIsNeverMarkedAtItsStart)
{
    const TUstawienia u = ustawienia();
    TStan stan;
    // Both vehicles go into one state in turn. Their counters and positions are so far apart that
    // comparing the second vehicle's card with the first vehicle's would mark a break.
    for (const auto &[sn, licznik, lat] : {std::tuple{kSN, 1000, 50.0}, std::tuple{kSN + 1, 900000, 54.0}}) {
        ListaZdarzen lista = zdarzenia({Ev(czas(0, 8), licznik, sn).start().poz(lat, 18),
                                        Ev(czas(0, 9), licznik + 10, sn).koniec().poz(lat, 18)});
        TWynikPojazdu w;
        ZnajdzKartyPojazdu(lista, u, w);
        DodajKartyPojazdu(std::move(w), stan, u, {});
    }
    ASSERT_EQ(stan.KartyLista.size(), 2u);
    for (const TRekEkran *k : stan.KartyLista)
        EXPECT_FALSE(k->Anomalia());
    EXPECT_EQ(stan.Sumy.Pojazdy, 2);
}

TEST(KartyDrogoweKarta, PlacesDriversNamesAndCommunicatorRows)
{
    TUstawienia u = ustawienia();
    // eight events: positions only on the third and the seventh, so the start place is the
    // third's and the end place, among the last six, the seventh's
    ListaZdarzen lista = zdarzenia(
            {Ev(czas(0, 8), 100).start().kier(1, 1), Ev(czas(0, 9)).kier(1, 2).kier(2, 5),
             Ev(czas(0, 10)).poz(50.5, 19.5).info(kTankowanie, QStringLiteral("a|b")),
             Ev(czas(0, 11)).kier(3, 4).kier(4, 3), Ev(czas(0, 11, 30)).zaladowany(),
             Ev(czas(0, 12)).kier(2, 1), Ev(czas(0, 13)).poz(51.5, 20.5), Ev(czas(0, 14), 900).koniec()});
    // Id 2 is the vehicle for which the sources return 14, checked below.
    std::vector<TPojazd> pojazdy = {{2, kSN, QStringLiteral("Koparka 2")}};
    const TZrodla z = kdZrodla(pojazdy);
    for (const bool wgNazwy : {false, true}) {
        SCOPED_TRACE(wgNazwy);
        u.SortujWgCzynnosci = wgNazwy;
        // Each pass works on a fresh copy, so both sort orders start from the same events.
        ListaZdarzen kopia = lista;
        TWynikPojazdu w;
        ZnajdzKartyPojazdu(kopia, u, w);
        TStan stan;
        DodajKartyPojazdu(std::move(w), stan, u, z);
        ASSERT_EQ(stan.KartyLista.size(), 1u);
        const TRekEkran &k = *stan.KartyLista[0];
        EXPECT_EQ(k.Lp, 1);
        EXPECT_EQ(k.IdPojazdu, 2);
        EXPECT_EQ(k.NazwaPojazdu, QStringLiteral("Koparka 2"));
        EXPECT_EQ(k.TP1, 14);
        EXPECT_EQ(k.MiejsceStart, QStringLiteral("50.5 19.5"));
        EXPECT_EQ(k.MiejsceKoniec, QStringLiteral("51.5 20.5"));
        // byte-wise in code page 1250: "Ś" (0x8C) before "Ó" (0xD3), upper case before lower
        EXPECT_EQ(k.Kierowcy, QStringLiteral("Adam; adam; Ślusarz; Óla"));

        // heading, then the four communicator events by time or by name and time
        ASSERT_EQ(stan.Wszystkie.size(), 6u);
        // The card is itself the first row of the list, followed by its heading and its entries.
        EXPECT_EQ(stan.Wszystkie[0].get(), &k);
        EXPECT_EQ(stan.Wszystkie[1]->Rodzaj, NaglowekRQ);
        QStringList nazwy;
        for (std::size_t i = 2; i < 6; ++i) {
            EXPECT_EQ(stan.Wszystkie[i]->Rodzaj, WpisRQ);
            // Each entry points back to the card it belongs to.
            EXPECT_EQ(stan.Wszystkie[i]->KartaNad, &k);
            nazwy << stan.Wszystkie[i]->Etykieta;
        }
        // Sorted by name, the start at 08:00 and the end at 14:00 come together, the earlier one
        // first. By time the same four rows run 08:00, 10:00, 11:30, 14:00.
        EXPECT_EQ(nazwy, wgNazwy ? QStringList({"Stan karty", "Stan karty", "Status pojazdu", "Tankowanie"})
                                 : QStringList({"Stan karty", "Tankowanie", "Status pojazdu", "Stan karty"}));
        const TRekEkran &tank = **std::find_if(stan.Wszystkie.begin(), stan.Wszystkie.end(),
                                               [](const auto &r) { return r->Etykieta == "Tankowanie"; });
        // In an entry row this field carries the expanded content of the event, not an end place.
        EXPECT_EQ(tank.MiejsceKoniec, QStringLiteral("[4]a|b"));
        EXPECT_EQ(tank.MiejsceStart, QStringLiteral("50.5 19.5"));
        EXPECT_EQ(tank.Czas, czas(0, 10));
        // The card's end event at 14:00 is the second "Stan karty" row when sorted by name, index
        // 3, and the last row when sorted by time, index 5.
        const TRekEkran &ostatni = *stan.Wszystkie[wgNazwy ? 3 : 5];
        EXPECT_EQ(ostatni.Licznik, 900);
        // That event has no position, so its place stays empty although the card found an end
        // place in an earlier event.
        EXPECT_TRUE(ostatni.MiejsceStart.isEmpty());
    }

    // without the address database every place stays empty, the card is still built
    TZrodla bezAdresow = z;
    // An unset function stands for the missing database, and the computation has to check for it
    // before the call.
    bezAdresow.Adres = nullptr;
    TWynikPojazdu w;
    ZnajdzKartyPojazdu(lista, u, w);
    TStan stan;
    DodajKartyPojazdu(std::move(w), stan, u, bezAdresow);
    ASSERT_EQ(stan.KartyLista.size(), 1u);
    EXPECT_TRUE(stan.KartyLista[0]->MiejsceStart.isEmpty());
    EXPECT_TRUE(stan.KartyLista[0]->MiejsceKoniec.isEmpty());
}

// --- labels and rows shown
// ---------------------------------------------------------------------------

TEST(KartyDrogoweListy, LabelsRestartWithEachDayAndEachVehicle)
{
    TKdFlota f;
    f.dodaj(1, kSN, QStringLiteral("Bus 7"),
            zdarzenia({Ev(czas(0, 8)).start(), Ev(czas(0, 9)).koniec(), Ev(czas(0, 10)).start(),
                       Ev(czas(0, 11)).koniec(), Ev(czas(1, 8)).start(), Ev(czas(1, 9)).koniec()}));
    f.dodaj(3, kSN + 1, QStringLiteral("Bus 9"),
            zdarzenia({Ev(czas(1, 10)).start(), Ev(czas(1, 11)).koniec()}));
    // A vehicle with events but no card: it counts as processed, so WyznaczKarty returns 3, but
    // the vehicle total below is 2.
    f.dodaj(4, kSN + 2, QStringLiteral("Bez kart"), zdarzenia({Ev(czas(1, 10)), Ev(czas(1, 11))}));
    TStan stan;
    const TUstawienia u = ustawienia(2);
    // The last argument asks for one thread, with neither a cancel question nor a progress call.
    EXPECT_EQ(WyznaczKarty(stan, f.pojazdy, f.indeks(), u, kdZrodla(f.pojazdy), {1, {}, {}}), 3);
    QStringList etykiety;
    std::vector<std::int32_t> lp;
    for (const TRekEkran *k : stan.KartyLista) {
        etykiety << k->Etykieta;
        lp.push_back(k->Lp);
    }
    // The label is made of vehicle name, day and a two-digit number. The number goes to 02 for the
    // second card of the same day and returns to 01 for a new day or vehicle.
    EXPECT_EQ(etykiety, QStringList({"Bus 7_20240304_01", "Bus 7_20240304_02", "Bus 7_20240305_01",
                                     "Bus 9_20240305_01"}));
    // Unlike the number in the label, Lp runs on across days and vehicles.
    EXPECT_EQ(lp, (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(stan.Sumy.Pojazdy, 2);
    EXPECT_EQ(stan.Sumy.Karty, 4);
}

TEST(KartyDrogoweListy, RowsShownByFoldMarksCheckedNamesAndAnomalies)
{
    TUstawienia u = ustawienia();
    u.DomyslnieRozwin = true;
    // The first card ends at counter 10 and the second starts at 50000, which gives the break used
    // by the anomaly part at the end.
    ListaZdarzen lista = zdarzenia({Ev(czas(0, 8), 0).start(), Ev(czas(0, 9), 10).koniec(),
                                    Ev(czas(0, 10), 50000).start(),
                                    Ev(czas(0, 10, 30), 50000).info(kTankowanie, QStringLiteral("20 l")),
                                    Ev(czas(0, 11), 60000).koniec()});
    TWynikPojazdu w;
    ZnajdzKartyPojazdu(lista, u, w);
    TStan stan;
    DodajKartyPojazdu(std::move(w), stan, u, {});
    ASSERT_EQ(stan.KartyLista.size(), 2u);
    const TRekEkran *a = stan.KartyLista[0], *b = stan.KartyLista[1];
    ASSERT_EQ(stan.Wszystkie.size(), 9u); // two cards, two headings, five entries
    // Writes the visible rows as numbers: a card is ten times its Lp, other rows are their kind, 3
    // for a heading and 2 for an entry. So 10, 3, 20, 3 reads as card one, heading, card two,
    // heading.
    const auto rodzaje = [&stan] {
        std::vector<int> v;
        for (const TRekEkran *r : stan.Widoczne)
            v.push_back(r->Rodzaj == Karta ? 10 * r->Lp : r->Rodzaj);
        return v;
    };

    // unfolded, nothing checked: the cards and their headings
    UstalWidoczneWiersze(stan, {});
    EXPECT_EQ(rodzaje(), (std::vector<int>{10, 3, 20, 3}));
    // "Tankowanie" checked (in another case): its row is shown as soon as the list is rebuilt
    UstalWidoczneWiersze(stan, {QStringLiteral("TANKOWANIE")});
    // Only the second card has a "Tankowanie" event, so the single entry follows its heading.
    EXPECT_EQ(rodzaje(), (std::vector<int>{10, 3, 20, 3, 2}));
    // the first equal entry decides
    UstalWidoczneWiersze(stan, {"tankowanie", "Tankowanie", "Stan karty"}, {false, true, true});
    // "tankowanie" comes first and is unchecked, so the checked "Tankowanie" after it has no
    // effect. The two entries under each card are its start and its end, both named "Stan karty".
    EXPECT_EQ(rodzaje(), (std::vector<int>{10, 3, 2, 2, 20, 3, 2, 2}));
    // folding hides a card's rows
    UstawZwiniecie(stan, false);
    // The name is checked, but a folded card hides its heading and entries whatever the names say.
    UstalWidoczneWiersze(stan, {QStringLiteral("Tankowanie")});
    EXPECT_EQ(rodzaje(), (std::vector<int>{10, 20}));
    // only anomalies: the far second card breaks the continuity of both
    EXPECT_FALSE(a->KoniecZgodny);
    EXPECT_FALSE(b->StartZgodny);
    // Unfolded again, or the result would not show whether the anomaly filter keeps the entries.
    UstawZwiniecie(stan, true);
    UstalWidoczneWiersze(stan, {QStringLiteral("Tankowanie")}, true);
    // Both cards carry a mark, so the filter removes neither and the rows are those seen before
    // folding.
    EXPECT_EQ(rodzaje(), (std::vector<int>{10, 3, 20, 3, 2}));
}

// --- the fleet
// --------------------------------------------------------------------------------------

namespace {

// A vehicle's week: a card each working day, its counters running on, status changes, a
// communicator note and drivers that depend on the vehicle.
ListaZdarzen kdTydzien(int v)
{
    ListaZdarzen out;
    // Each vehicle starts from its own counter value, so mixed-up vehicles would show in the
    // figures.
    std::int32_t licznik = 10000 * v;
    // Runs from day -2 to day 8, beyond both ends of the seven-day period the fleet tests use, so
    // reading also meets events outside it.
    for (int d = -2; d < 9; ++d) {
        // Leaves out days by vehicle: none of vehicle 0's but day 4, for vehicle 1 days 3 and 8.
        // For a negative sum the remainder is not positive, so those days are kept.
        if ((d + v) % 5 == 4)
            continue;
        // Makes one event and moves the counter on by 3000 to 3600 m first. With jedzie false the
        // counter stands still, so a card starts exactly where the last one ended. For vehicle 0
        // the 07:10 event adds 3000 and the 08:10 event 3100.
        const auto ev = [&](int hh, int mm, bool jedzie = true) {
            if (jedzie)
                licznik += 3000 + 100 * ((v + hh) % 7);
            Ev e(czas(d, hh, mm), licznik);
            e.poz(50 + v * 0.01 + hh * 0.001, 19 + d * 0.01).kier(1, 1 + (v + d) % 4);
            return e;
        };
        out.push_back(ev(6, v % 30, false).start().r);
        // Unloaded at 09:10 and loaded at 11:10, so the empty distance of a card is the two steps
        // in between: for vehicle 0, 3300 + 3400 = 6700.
        for (int h = 7; h < 15; ++h) {
            Ev e = ev(h, 10);
            if (h == 9)
                e.rozladowany();
            if (h == 11)
                e.zaladowany();
            // Vehicles with an odd number alone get this note, so the number of entry rows differs
            // between vehicles.
            if (h == 12 && v % 2)
                e.info(kTankowanie, QStringLiteral("%1 l").arg(v));
            out.push_back(e.r);
        }
        out.push_back(ev(15, 0).koniec().r);
        // Runs after the day's end event, so the jump shows at the start of the next card. Vehicle
        // 1 meets the condition but has no day 3, as the continue above skips it; of twelve
        // vehicles 4, 7 and 10 get the jump.
        if (v % 3 == 1 && d == 3)
            licznik += 9000; // a counter jump between two cards
    }
    return out;
}

// Compares two results row by row in order, so a fleet run that finds the right cards in another
// order fails as well.
void kdOczekujRowne(const TStan &a, const TStan &b)
{
    // A different number of rows ends the helper here, before the loop would index past the
    // shorter list.
    ASSERT_EQ(a.Wszystkie.size(), b.Wszystkie.size());
    for (std::size_t i = 0; i < a.Wszystkie.size(); ++i) {
        const TRekEkran &x = *a.Wszystkie[i], &y = *b.Wszystkie[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(x.Rodzaj, y.Rodzaj);
        EXPECT_EQ(x.IdPojazdu, y.IdPojazdu);
        EXPECT_EQ(x.SN, y.SN);
        EXPECT_EQ(x.Lp, y.Lp);
        EXPECT_EQ(x.Zwiniecie, y.Zwiniecie);
        EXPECT_EQ(x.Kierowcy, y.Kierowcy);
        EXPECT_EQ(x.NazwaPojazdu, y.NazwaPojazdu);
        EXPECT_EQ(x.TP1, y.TP1);
        ASSERT_EQ(x.Zdarzenia.size(), y.Zdarzenia.size());
        // Events are compared by their raw bytes, which covers each stored field.
        for (std::size_t e = 0; e < x.Zdarzenia.size(); ++e)
            EXPECT_TRUE(x.Zdarzenia[e].bajty == y.Zdarzenia[e].bajty);
        EXPECT_TRUE(x.Podsumowanie == y.Podsumowanie);
        EXPECT_EQ(x.InneKoszty, y.InneKoszty);
        EXPECT_EQ(x.MiejsceStart, y.MiejsceStart);
        EXPECT_EQ(x.MiejsceKoniec, y.MiejsceKoniec);
        EXPECT_EQ(x.StartZgodny, y.StartZgodny);
        EXPECT_EQ(x.KoniecZgodny, y.KoniecZgodny);
        EXPECT_EQ(x.Pustobiegi, y.Pustobiegi);
        EXPECT_EQ(x.Etykieta, y.Etykieta);
        EXPECT_EQ(x.Czas, y.Czas);
        EXPECT_EQ(x.Licznik, y.Licznik);
    }
    // The visible lists hold pointers to the rows of their own state, so two equal results never
    // hold equal pointers and the sizes are compared instead.
    ASSERT_EQ(a.Widoczne.size(), b.Widoczne.size());
    ASSERT_EQ(a.Migawka.size(), a.Widoczne.size());
    EXPECT_EQ(a.Sumy.Pojazdy, b.Sumy.Pojazdy);
    EXPECT_EQ(a.Sumy.Karty, b.Sumy.Karty);
    EXPECT_EQ(a.Sumy.Dystans, b.Sumy.Dystans);
    EXPECT_EQ(a.Sumy.Pustobiegi, b.Sumy.Pustobiegi);
    EXPECT_EQ(a.Sumy.InneKoszty, b.Sumy.InneKoszty);
}

} // namespace

TEST(KartyDrogoweFlota, TheFleetRunnerGivesTheSerialCards)
{
    TKdFlota f;
    for (int v = 0; v < 12; ++v)
        f.dodaj(v + 1, kSN + v, QStringLiteral("Auto %1").arg(v), kdTydzien(v));
    TUstawienia u = ustawienia(7);
    // the first vehicle takes far longer than the others: the workers hand the others over
    // first, and they must still be taken in after it
    u.WejsciaWirtualne = [](std::int32_t sn, ListaZdarzen &) {
        // The delay applies to the first vehicle alone, and the hook leaves the events as they
        // are.
        if (sn == kSN)
            std::this_thread::sleep_for(std::chrono::milliseconds(350));
    };
    u.DomyslnieRozwin = true;
    u.WyroznioneNazwy = {QStringLiteral("Tankowanie")};
    // One cost per vehicle at 10:00, inside a card's hours if the vehicle has a card that day.
    // Vehicle 3 gets "3,5" in PLN on day 3, which is 350 hundredths.
    for (int v = 0; v < 12; ++v)
        u.Grafik.push_back({kSN + v, czas(v % 7, 10), QStringLiteral("%1,5").arg(v), v % 2 ? "PLN" : "EUR"});
    const EV_Odczyt::TIndeksCacheE indeks = f.indeks();
    const TZrodla z = kdZrodla(f.pojazdy);

    TStan serial, rownolegle;
    // The single-threaded run is the reference; the return value is the number of vehicles
    // processed.
    EXPECT_EQ(WyznaczKarty(serial, f.pojazdy, indeks, u, z, {1, {}, {}}), 12);
    int postep = -1;
    EXPECT_EQ(WyznaczKarty(rownolegle, f.pojazdy, indeks, u, z, {4, {}, [&](int g) { postep = g; }}), 12);
    // The last progress value reported has to be the full number of vehicles.
    EXPECT_EQ(postep, 12);
    // Keeps the comparison from passing on empty results. The generator gives 12 * 7 = 84 vehicle
    // days less 16 skipped ones, so 68 cards.
    EXPECT_GT(serial.Sumy.Karty, 50);
    EXPECT_GT(serial.Sumy.Pustobiegi, 0);
    bool anomalia = false;
    for (const TRekEkran *k : serial.KartyLista)
        anomalia = anomalia || k->Anomalia();
    // The counter jumps have to have marked some card, or the comparison of the continuity flags
    // would say little.
    EXPECT_TRUE(anomalia);
    kdOczekujRowne(serial, rownolegle);

    // a second computation starts from nothing
    EXPECT_EQ(WyznaczKarty(rownolegle, f.pojazdy, indeks, u, z, {4, {}, {}}), 12);
    // Rows or sums left over from the previous run would make this state larger than the
    // reference.
    kdOczekujRowne(serial, rownolegle);
}

TEST(KartyDrogoweFlota, ACancelKeepsTheVehiclesTakenIn)
{
    TKdFlota f;
    for (int v = 0; v < 6; ++v)
        f.dodaj(v + 1, kSN + v, QStringLiteral("Auto %1").arg(v), kdTydzien(v));
    const TUstawienia u = ustawienia(7);
    const EV_Odczyt::TIndeksCacheE indeks = f.indeks();
    // The question answers yes at the third call. With one thread it is asked before each vehicle,
    // so two vehicles are taken in and the third is not started.
    int pytania = 0;
    TStan stan;
    EXPECT_EQ(WyznaczKarty(stan, f.pojazdy, indeks, u, kdZrodla(f.pojazdy),
                           {1, [&] { return ++pytania > 2; }, {}}),
              2);
    ASSERT_FALSE(stan.KartyLista.empty());
    // The cards end with those of the second vehicle in the list, whose id is 2.
    EXPECT_EQ(stan.KartyLista.back()->IdPojazdu, 2);
    EXPECT_EQ(stan.Sumy.Pojazdy, 2);
    // After a cancel the visible rows are still set up. Cards are folded by default here, so the
    // only rows shown are the cards themselves.
    EXPECT_EQ(stan.Widoczne.size(), stan.KartyLista.size());
    EXPECT_FALSE(stan.KartyLista.front()->Etykieta.isEmpty());
}

TEST(KartyDrogoweZrodla, NamesOfCodesAreASnapshotOfTheDefinitions)
{
    velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(
            std::vector<velmo::TDanePojazdu>{}, std::vector<velmo::TKategoriaPojazdu>{},
            std::vector<velmo::TDefinicjaZdarzenia>{{1, QStringLiteral("Stan karty")},
                                                    {1, QStringLiteral("Inna")},
                                                    {2, QStringLiteral("Status pojazdu")}}));
    // The function is obtained while the source is set and asked for names only after the source
    // is removed, so it has to carry its own copy of the definitions.
    const auto nazwa = NazwyKodowZCache();
    // Also leaves no global source behind for the tests that follow.
    velmo::ustawZrodloPojazdow(nullptr);
    // the first definition of a code names it; what the definitions lack is "???", but the bar
    // code the names cache names itself
    EXPECT_EQ(nazwa(1), QStringLiteral("Stan karty"));
    EXPECT_EQ(nazwa(2), QStringLiteral("Status pojazdu"));
    EXPECT_EQ(nazwa(65121), QStringLiteral("Kod kreskowy"));
    EXPECT_EQ(nazwa(3), QStringLiteral("???"));
}

TEST(KartyDrogoweZrodla, TheComputationTakesTheOptionsOfTheDialog)
{
    velmo::RoadCardOptions o;
    o.UstawWpisyRQ({QStringLiteral("Tankowanie"), QStringLiteral("TANKOWANIE"), QStringLiteral("Stan karty")});
    // Stops the test if the order differs, because the check marks set next are matched to the
    // names by position.
    ASSERT_EQ(o.WpisyRQ, (QStringList{"Stan karty", "TANKOWANIE", "Tankowanie"}));
    // "Stan karty" and "Tankowanie" are checked, "TANKOWANIE" is not. The two spellings are
    // separate entries here, though they are equal when rows are matched.
    o.ZaznaczoneRQ = {true, false, true};
    o.Formularz.teksty.insert(QString::fromLatin1(velmo::RoadCardOptions::kProg), QStringLiteral("5"));
    o.Formularz.przelaczniki.insert(QString::fromLatin1(velmo::RoadCardOptions::kRozwin), true);
    TUstawienia u = ustawienia();
    // Emptied so that a card can be found further down only if taking over the options fills the
    // start pairs again.
    u.ParyStart.clear();
    u.UstawOpcje(o);
    // The threshold is typed text in the form and has to arrive as a number.
    EXPECT_EQ(u.ProgKm, 5);
    EXPECT_FALSE(u.KoniecDoby);
    EXPECT_TRUE(u.SortujWgCzynnosci);
    EXPECT_TRUE(u.DomyslnieRozwin);

    TKdFlota f;
    f.dodaj(1, kSN, QStringLiteral("Bus 7"),
            zdarzenia({Ev(czas(0, 8)).start(), Ev(czas(0, 9)).info(kTankowanie, QStringLiteral("20")),
                       Ev(czas(0, 10)).koniec()}));
    TStan stan;
    ASSERT_EQ(WyznaczKarty(stan, f.pojazdy, f.indeks(), u, {}, {1, {}, {}}), 1);
    // the default pairs found the card; "Tankowanie" is decided by the unchecked "TANKOWANIE"
    std::vector<QString> widoczne;
    // Entries are written by name and other rows by the number of their kind, 1 for the card and 3
    // for its heading.
    for (const TRekEkran *r : stan.Widoczne)
        widoczne.push_back(r->Rodzaj == WpisRQ ? r->Etykieta : QString::number(r->Rodzaj));
    EXPECT_EQ(widoczne, (std::vector<QString>{"1", "3", "Stan karty", "Stan karty"}));
    // The snapshot holds the same row pointers in the same order as the visible list.
    EXPECT_EQ(stan.Migawka, stan.Widoczne);
}
