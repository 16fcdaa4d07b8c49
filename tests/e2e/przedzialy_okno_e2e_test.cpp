// The interval report window against the emulator: "Wyznacz" for one vehicle goes through queue
// 2 and for several through queue 1, with the download mode 1 or 3 by the option "Nie przeliczaj
// ostatniej doby dla raportów przyspieszonych" (the emulator's request log); the completion fills
// both pages, and the automatic addresses come from the map server stand-in in one request of two
// positions a row.
#include "e2e/ReportE2eSupport.h"
#include "events/CacheDanychB.h"
#include "fleetsim/Towns.h"
#include "maps/CacheGeokodowania.h"
#include "maps/MapaWektorowa.h"
#include "reporting/ui/intervals/EV_RaportPrzedzialow.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <set>

using namespace EV_RPrzedz;

namespace {

// Presses "Wyznacz" in a real window and compares what it shows with what the emulator logged. The
// fixture points the map source at the emulator and stores a single definition; each test then
// writes the window's options, creates the window, sets vehicles and period, and calls `wyznacz`,
// which returns once the window reports completion. The server's logs keep growing, so a test
// notes their length before the press and the helpers read only from there on.
class PrzedzOknoE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    void dostosujEmulator(fleetsim::Options &o) override { o.mapPort = 0; }
    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        // A fatal assertion in the base `SetUp` returns from that function alone, so without this
        // check the lines below would go on with a fixture that isn't ready.
        if (HasFatalFailure())
            return;
        g.OpcjeZaaw.setBrakCacheEV(false);
        g.OpcjeZaaw.setFastAdr(false);
        g.OpcjeZaaw.setAdrMC(true);
        velmo::mapy::ustawZrodlo(velmo::test::zrodloMapEmulatora(*server));
        velmo::mapy::ustawSesjeMC2({});
        TOBXML_EVPrzedz t;
        // Emptied first so that "Jazda" is the sole definition and every computed row comes from
        // it.
        t.UsunWszystkie();
        auto jazda = t.NowyRekord();
        jazda->NZ = QStringLiteral("Jazda");
        jazda->Poczatek(1).TP = kJazda;
        jazda->Poczatek(1).ID = 10;
        jazda->Koniec(1).TP = kPostoj;
        t.Dodaj(std::move(jazda));
        ASSERT_TRUE(t.Zapisz());
    }
    void TearDown() override
    {
        // Reset before the base class tears down, the reverse of `SetUp`, so the source set for
        // this test doesn't stay behind for the next.
        velmo::mapy::ustawZrodlo(std::nullopt);
        RaportEmulatoraTest::TearDown();
    }

    // every line kind, the automatic addresses, "Wiele pojazdów" as asked
    void opcje(bool wiele)
    {
        // The explicit length 6 is needed for the variant ending in a zero byte: built from the
        // bare literal, the array would stop at five bytes. Only the last byte differs, and it
        // carries "Wiele pojazdów".
        ASSERT_TRUE(dir.write(QStringLiteral("evrprzedz.bic"),
                              QByteArray(wiele ? "\1\1\1\1\1\1" : "\1\1\1\1\1\0", 6)));
    }

    // The TRYB of the event downloads logged since `od`.
    std::set<std::string> tryby(std::size_t od)
    {
        // A set, so repeats collapse: comparing it with a single value shows that no logged
        // download carried another mode. `od` indexes the entries of this one request, not the
        // whole log.
        std::set<std::string> out;
        const auto posts = server->log().entriesFor("PrzeslijEventy2");
        for (std::size_t i = od; i < posts.size(); ++i)
            for (const auto &[t, v] : posts[i].tags)
                if (t == "TRYB")
                    out.insert(v);
        return out;
    }

    // The degeocoding requests and their positions since `od`.
    std::pair<int, int> degeokodowanie(std::size_t od)
    {
        // Unlike in `tryby`, `od` counts queries of every name here, and the filter is applied
        // after it.
        int zapytania = 0, punkty = 0;
        const auto log = server->map().queryLog();
        for (std::size_t i = od; i < log.size(); ++i)
            if (log[i].name == "Degeocode") {
                ++zapytania;
                punkty += log[i].points;
            }
        return {zapytania, punkty};
    }

    void wyznacz(TOEV_RaportPrzedzialow &w, int kolejka)
    {
        // Cleared before the press because the wait below watches it; a value left from an earlier
        // run would end the wait at once.
        w.Zakonczono = false;
        w.bWyznaczClick();
        // Running and waiting are added up because the task may or may not have started yet. This
        // has to be read before the pumping, which lets the task finish.
        EXPECT_EQ(queue->Pracuje(kolejka) + queue->Oczekujace(kolejka), 1) << kolejka;
        // `3 - kolejka` is the other queue: 1 for 2, and 2 for 1.
        EXPECT_EQ(queue->Pracuje(3 - kolejka) + queue->Oczekujace(3 - kolejka), 0);
        ASSERT_TRUE(velmo::test::waitPumping([&] { return w.Zakonczono; }, 120000));
    }

    static int ileRodzaju(const TOEV_RaportPrzedzialow &w, std::int32_t rodzaj)
    {
        int n = 0;
        for (const TLiniaPrzedzialu &l : w.Linie)
            n += l.Rodzaj == rodzaj;
        return n;
    }

    // rows starting in a fleet town name it in their start location
    void adresyZSerwera(const TOEV_RaportPrzedzialow &w)
    {
        int wMiescie = 0;
        for (const auto &r : w.Obliczenia.Przedzialy) {
            // Every row needs a start location, including those that begin far from any town.
            EXPECT_FALSE(r->PolozeniePoczatku.isEmpty());
            const TRekZdarzenie &e = *r->ZdarzeniePoczatku;
            for (std::size_t t = 0; t < fleetsim::towns().size(); ++t) {
                const fleetsim::Town &m = fleetsim::towns()[t];
                // Only starts within half the zone's radius are judged: with a radius of 4 km, one
                // 1.5 km from the centre must name the town, one at 3 km is passed over.
                if (fleetsim::greatCircleKm(e.Szerokosc(), e.Dlugosc(), m.lat, m.lon)
                    > 0.5 * fleetsim::townZoneRadiusKm(int(t)))
                    continue;
                ++wMiescie;
                EXPECT_TRUE(r->PolozeniePoczatku.contains(QString::fromUtf8(m.name)))
                        << r->PolozeniePoczatku.toStdString() << " / " << m.name;
                EXPECT_TRUE(r->PolozeniePoczatku.endsWith(u')'))
                        << "a home address names its region: "
                        << r->PolozeniePoczatku.toStdString();
            }
        }
        // Without at least one start in a town, the checks on names would have passed untested.
        EXPECT_GE(wMiescie, 1);
    }

    TOCacheDanychB nazwy;
    // Initialised before `SetUp` runs, which works because `dir` belongs to the base class and is
    // built earlier.
    TOCacheGeokodowania geokod{nullptr, dir.path() + QStringLiteral("cachegeo1.txt")};
};

} // namespace

TEST_F(PrzedzOknoE2e, OneVehicleOnQueueTwoFillsBothPagesWithTheMapServersAddresses)
{
    opcje(false);
    // a vehicle that works on the last day of the period
    const int vi = workingOn(kDzien - 1, kDzien - 1);
    ASSERT_GE(vi, 0);
    TOEV_RaportPrzedzialow w;
    w.UstawPojazd(server->fleet().vehicles()[std::size_t(vi)].id);
    w.UstawOkres(kDzien - 5, kDzien - 1);
    const std::size_t pobrania = downloads();
    const std::size_t mapa = server->map().queryLog().size();
    // With the option off the expected mode is "3"; the other test turns it on and expects "1".
    g.OpcjeZaaw.setEV_NiePrzeliczajOstatniejDoby(false);
    wyznacz(w, 2);
    EXPECT_GT(downloads(), pobrania);
    EXPECT_EQ(tryby(pobrania), std::set<std::string>{"3"});
    ASSERT_FALSE(w.Obliczenia.Przedzialy.empty());
    const int n = int(w.Obliczenia.Przedzialy.size());
    // Each row has exactly one line of each of these kinds, so every count equals the number of
    // rows.
    for (std::int32_t rodzaj : {kNaglowek, kObszary, kCzasy, kDystans, kSeparator})
        EXPECT_EQ(ileRodzaju(w, rodzaj), n) << rodzaj;
    // the fuel line by the vehicle's fuel data
    EXPECT_TRUE(ileRodzaju(w, kPaliwo) == 0 || ileRodzaju(w, kPaliwo) == n);
    EXPECT_GT(w.Podsumowanie.LiczbaWierszy(), 1) << "the summary page fills too";
    const auto [zapytania, punkty] = degeokodowanie(mapa);
    EXPECT_GE(zapytania, 1);
    // The start and the end of each row, with repeated places not merged: 12 rows make 24
    // positions.
    EXPECT_EQ(punkty, 2 * int(w.Obliczenia.Przedzialy.size()));
    adresyZSerwera(w);
    EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(PrzedzOknoE2e, SeveralVehiclesOnQueueOneWithoutRecalculatingTheLastDay)
{
    opcje(true);
    const auto &vehicles = server->fleet().vehicles();
    std::vector<std::int32_t> ids;
    for (const fleetsim::VehicleSpec &v : vehicles)
        ids.push_back(v.id);
    TOEV_RaportPrzedzialow w;
    w.UstawPojazdy(ids);
    w.UstawOkres(kDzien - 3, kDzien);
    const std::size_t pobrania = downloads();
    g.OpcjeZaaw.setEV_NiePrzeliczajOstatniejDoby(true);
    wyznacz(w, 1);
    EXPECT_EQ(tryby(pobrania), std::set<std::string>{"1"});
    ASSERT_FALSE(w.TrybJednegoPojazdu());
    std::set<std::int32_t> zWierszami;
    for (const auto &r : w.Obliczenia.Przedzialy)
        zWierszami.insert(r->IdPojazdu);
    EXPECT_GE(zWierszami.size(), 2u) << "rows of several vehicles";
    // rows vehicle after vehicle, in the chosen order
    std::vector<std::int32_t> kolejnosc;
    // An id is noted at each change of vehicle. Rows of A, A, B, A give A, B, A, three entries
    // against two distinct ids, so equal sizes below prove that no vehicle's rows are split.
    for (const auto &r : w.Obliczenia.Przedzialy)
        if (kolejnosc.empty() || kolejnosc.back() != r->IdPojazdu)
            kolejnosc.push_back(r->IdPojazdu);
    EXPECT_EQ(kolejnosc.size(), zWierszami.size());
    EXPECT_TRUE(
            std::is_sorted(kolejnosc.begin(), kolejnosc.end(), [&](std::int32_t a, std::int32_t b) {
                // Orders by place in the chosen list, not by the id's value. A vehicle without
                // rows is simply absent and doesn't disturb the order.
                return std::find(ids.begin(), ids.end(), a) < std::find(ids.begin(), ids.end(), b);
            }));
    EXPECT_GT(w.Podsumowanie.LiczbaWierszy(), 1);
    EXPECT_GT(ileRodzaju(w, kNaglowek), 0);
    adresyZSerwera(w);
}
