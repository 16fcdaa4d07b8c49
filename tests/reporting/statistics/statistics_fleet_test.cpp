// The fleet runner: a fleet computed by one worker and by several gives the same rows; a cancel
// keeps the vehicles computed and leaves the others reset; the reading of a vehicle from the day
// cache with its special days; the report's three pages alike from one worker and from several.
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "events/UruchamiaczFloty.h"
#include "reporting/statistics/EV_RStat_Obliczenia.h"
#include "reporting/statistics/EV_RStat_Raport.h"
#include "reporting/statistics/EV_RStat_Wyjscie.h"

#include "core/Cp1250.h"
#include "events/ZdarzeniaTestowe.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace EV_RStat_Obliczenia;
using velmo::test::kJazda;
using velmo::test::kKraj;
using velmo::test::kStan;

namespace {

constexpr double kDay = 46000;
constexpr int kDays = 7;

// A vehicle's week: each day a morning and an afternoon drive of a length that depends on the
// vehicle and the day, one fuel reading per event, GPS quality that falls in the evening.
std::vector<TRekZdarzenie> tydzien(std::int32_t sn, int v)
{
    std::vector<TRekZdarzenie> list;
    // Odometer, start time, drive length and speed depend on the vehicle, so rows swapped between
    // workers would show up as differences.
    std::int32_t odo = 100000 * v;
    double fuel = 300;
    for (int d = 0; d < kDays; ++d) {
        for (int drive = 0; drive < 2; ++drive) {
            const double start = kDay + d + (drive ? 14.0 : 7.0) / 24 + v / 1440.0;
            // Three to seven steps of ten minutes. Vehicle 0 on day 0 drives three in the morning,
            // giving four events from 7:00 to 7:30.
            const int steps = 3 + (v + d + drive) % 5;
            for (int k = 0; k <= steps; ++k) {
                TRekZdarzenie r;
                r.UstawSN(sn);
                r.UstawCzas(start + k * 10.0 / 1440);
                // The last event of a drive lacks the driving flag, which closes the drive.
                r.UstawFlagi1(kKraj | kStan | (k < steps ? kJazda : 0));
                odo += 8000 + 100 * ((v * 7 + k) % 13);
                // All three counters carry the same value, so the distance does not depend on
                // which of them is read.
                r.UstawLicznik1(odo);
                r.UstawLicznik2(odo);
                r.UstawLicznik3(odo);
                // Nothing is ever refuelled: a week has at most 88 events, which use 220 of the
                // 300 litres, so the level stays above zero.
                fuel -= 2.5;
                r.UstawPaliwo(fuel);
                r.UstawGPS(k == steps && drive ? 10 : 80);
                r.UstawPredkosc(40 + (v + k) % 50);
                r.UstawWejscia(k < steps ? 1u : 0u);
                list.push_back(r);
            }
        }
    }
    return list;
}

// dir is declared first because members are built in order and destroyed in reverse: the temporary
// folder exists before the reader and outlives it. wiersze and zadania are parallel, entry i of
// both describing the same vehicle.
struct Flota
{
    velmo::test::TempProgramFolder dir;
    TOEV_Odczyt reader;
    ListaWierszy wiersze;
    std::vector<TZadaniePojazdu> zadania;
    TUstawieniaObliczen u;

    explicit Flota(int n)
    {
        EV_ROgol_Opcje::OpcjeDomyslne(u.OpcjeROgol);
        u.Od = kDay;
        // The period ends one second before midnight of its last day.
        u.Do = kDay + kDays - 1.0 / 86400;
        // a holiday for everyone on day 2 and a service day of vehicle 3 on day 4
        u.DniSpecjalne = {{1, kDay + 2, 1, 255, 65280, QStringLiteral("Święto"), "x"},
                          {5003, kDay + 4, 1, 1, 2, QStringLiteral("Serwis"), "y"}};
        // Virtual inputs leave the events untouched.
        u.WejsciaWirtualne = [](std::int32_t, ListaZdarzen &) {
        };
        for (int v = 0; v < n; ++v) {
            const std::int32_t sn = 5000 + v;
            // The cached days reach beyond the period on both sides. EXPECT is used because ASSERT
            // returns from the function and cannot stand in a constructor.
            EXPECT_TRUE(reader.ZapiszDoCache(sn, tydzien(sn, v), std::int64_t(kDay) - 2,
                                             std::int64_t(kDay) + kDays + 1));
            auto w = std::make_unique<TRekEkran>();
            ZerujWiersz(*w);
            w->IdPojazdu = v + 1;
            w->NazwaPojazdu = QStringLiteral("Pojazd %1").arg(v);
            wiersze.push_back(std::move(w));
            TZadaniePojazdu z;
            z.SN = sn;
            z.WspolczynnikCO2 = 600 + v;
            // Noon of day 1 and noon of day 2; the second falls on the holiday, so that group must
            // get exactly one invoice.
            z.Faktury = {{kDay + 1.5, 100.0 + v}, {kDay + 2.5, 50}};
            zadania.push_back(z);
        }
    }
};

void expectSameRows(const ListaWierszy &a, const ListaWierszy &b)
{
    // Sizes come first, since the loop indexes both lists. A failed ASSERT leaves only this
    // helper, not the calling test. The figures are compared exactly, doubles included, because
    // the number of workers must not change even the last bit.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_TRUE(a[i]->Podsumowanie == b[i]->Podsumowanie) << i;
        EXPECT_EQ(a[i]->CO2, b[i]->CO2) << i;
        EXPECT_EQ(a[i]->CO2Grup, b[i]->CO2Grup) << i;
        EXPECT_EQ(a[i]->OstatniGPS, b[i]->OstatniGPS) << i;
        ASSERT_EQ(a[i]->Grupy.size(), b[i]->Grupy.size()) << i;
        for (std::size_t g = 0; g < a[i]->Grupy.size(); ++g)
            EXPECT_TRUE(*a[i]->Grupy[g] == *b[i]->Grupy[g]) << i << " " << g;
    }
}

} // namespace

TEST(StatRunner, OneWorkerAndSeveralGiveTheSameRowsGroupsAndTotals)
{
    Flota f(60);
    // The index is read from the folder that the fixture has just filled, so the fixture has to
    // come first.
    const EV_Odczyt::TIndeksCacheE indeks = EV_Odczyt::TIndeksCacheE::Wczytaj(f.reader.folder());

    TParametryFloty serial;
    serial.Watki = 1;
    ASSERT_EQ(ObliczFlote(f.wiersze, f.zadania, indeks, f.u, serial), 60);
    // The second run writes into the same rows, so the first results are copied. The groups are
    // held by unique_ptr and have to be cloned one by one.
    ListaWierszy pierwsze;
    for (auto &w : f.wiersze) {
        auto c = std::make_unique<TRekEkran>();
        c->Podsumowanie = w->Podsumowanie;
        for (const auto &g : w->Grupy)
            c->Grupy.push_back(std::make_unique<TRekEV_PodsumowanieOgolne>(*g));
        c->CO2 = w->CO2;
        c->CO2Grup = w->CO2Grup;
        c->OstatniGPS = w->OstatniGPS;
        c->NumerWebasto = w->NumerWebasto;
        c->NumerAgregat = w->NumerAgregat;
        pierwsze.push_back(std::move(c));
    }
    const TPodsumowanie sumySerial = ObliczPodsumowanie(f.wiersze, 90, 650);

    // the figures are real: distance, invoices and the special-day groups
    EXPECT_GT(f.wiersze[0]->Podsumowanie.Dystans(), 0);
    EXPECT_EQ(f.wiersze[0]->Podsumowanie.Serwer148(), 2);
    ASSERT_EQ(f.wiersze[3]->Grupy.size(), 3u) << "Standard, the holiday and the service day";
    ASSERT_EQ(f.wiersze[4]->Grupy.size(), 2u);
    int holidayInvoices = 0;
    for (const auto &g : f.wiersze[4]->Grupy)
        if (g->NazwaGrupy() == velmo::toCp1250(QStringLiteral("Święto: x")))
            holidayInvoices = g->Serwer148();
    EXPECT_EQ(holidayInvoices, 1);

    int calls = 0, last = 0;
    TParametryFloty parallel;
    parallel.Watki = 4;
    // done is a running total: it may repeat but must not fall, and it has to end at 60.
    parallel.Postep = [&](int done) {
        ++calls;
        EXPECT_GE(done, last);
        last = done;
    };
    // The rows still hold the first run's results here. Groups added to the old ones instead of
    // replacing them would show as a different count.
    ASSERT_EQ(ObliczFlote(f.wiersze, f.zadania, indeks, f.u, parallel), 60);
    EXPECT_EQ(last, 60);
    EXPECT_LE(calls, 60) << "progress is not reported per vehicle";
    expectSameRows(pierwsze, f.wiersze);
    const TPodsumowanie sumy = ObliczPodsumowanie(f.wiersze, 90, 650);
    EXPECT_EQ(sumy.Liczba, sumySerial.Liczba);
    EXPECT_EQ(sumy.Dystans, sumySerial.Dystans);
    EXPECT_EQ(sumy.SredniDystans, sumySerial.SredniDystans);
    EXPECT_EQ(sumy.Koszt, sumySerial.Koszt);
    EXPECT_EQ(sumy.Zuzycie, sumySerial.Zuzycie);
}

TEST(StatRunner, ACancelStopsNewVehiclesAndKeepsTheComputedOnes)
{
    for (const int watki : {1, 3}) {
        // Plain ints rather than bool: vector<bool> packs its flags into shared words, which
        // workers could not write at the same time without a race.
        std::vector<int> computed(40, 0), takenIn(40, 0);
        // Atomic, because the work raises it on the workers while the cancel check reads it.
        std::atomic<int> started{0};
        UruchamiaczFloty::TParametry p;
        p.Liczba = 40;
        p.Watki = watki;
        p.OdstepMs = 5;
        p.Praca = [&](int i) {
            ++started;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            computed[std::size_t(i)] = 1;
        };
        p.Wstaw = [&](int i) {
            takenIn[std::size_t(i)] = 1;
        };
        // The cancel becomes true with the fourth start, and vehicles already running still
        // finish. So at least 4 are done, and the rest of the 40 are not all reached.
        p.Przerwij = [&] {
            return started.load() >= 4;
        };
        const int done = UruchamiaczFloty::Uruchom(p);
        EXPECT_GE(done, 4) << watki;
        EXPECT_LT(done, 40) << watki;
        EXPECT_EQ(computed, takenIn) << "every running vehicle finished and was taken in";
        int n = 0;
        for (int c : computed)
            n += c;
        EXPECT_EQ(n, done);
    }

    Flota f(6);
    const EV_Odczyt::TIndeksCacheE indeks = EV_Odczyt::TIndeksCacheE::Wczytaj(f.reader.folder());
    // The 1 tells three outcomes apart: more than 1 is computed, 0 is reset, and 1 would mean that
    // the row was never touched.
    for (auto &w : f.wiersze)
        w->Podsumowanie.UstawDystans(1); // stale results of an earlier run
    int asked = 0;
    TParametryFloty serial;
    serial.Watki = 1;
    // The first two questions get no and the third yes. A single worker asks before each vehicle,
    // so exactly two are computed.
    serial.Przerwij = [&asked] {
        return ++asked > 2;
    };
    EXPECT_EQ(ObliczFlote(f.wiersze, f.zadania, indeks, f.u, serial), 2);
    EXPECT_GT(f.wiersze[1]->Podsumowanie.Dystans(), 1);
    for (std::size_t i = 2; i < f.wiersze.size(); ++i)
        EXPECT_EQ(f.wiersze[i]->Podsumowanie.Dystans(), 0) << "left reset " << i;
}

TEST(RStatRunner, TheReportsPagesOfOneWorkerAndSeveralAreTheSame)
{
    // the same fleet computed through the report by one worker and by four: every cell of the
    // three pages, the grid rows with their groups and the sheet's blocks and subtotals
    const auto pages = [](int watki) {
        // A new fleet for each run, because its rows are moved into the report below.
        Flota f(60);
        const EV_Odczyt::TIndeksCacheE indeks
                = EV_Odczyt::TIndeksCacheE::Wczytaj(f.reader.folder());
        EV_RStat_Raport::TRaport r;
        r.Opcje.Rekord.ustawPrzelacznik(TRekOpcjeRStat::WyswPodsOkr, true);
        r.Wiersze = std::move(f.wiersze);
        // A fixed clock, since the ages shown in the cells would otherwise depend on when each run
        // took place.
        r.Teraz = [] {
            return kDay + 30;
        };
        TParametryFloty p;
        p.Watki = watki;
        EXPECT_EQ(r.Oblicz(f.u, f.zadania, indeks, p), 60);
        QStringList cells;
        for (EV_RStat_Raport::Strona s :
             {EV_RStat_Raport::Statystyka, EV_RStat_Raport::Podsumowanie,
              EV_RStat_Raport::Statystyka2}) {
            const EV_RStat_Wyjscie::TTabela t
                    = EV_RStat_Wyjscie::Tabela(r, s, r.Kolejnosc.LiczbaKolumn());
            for (int w = 0; w < t.Wiersze; ++w)
                for (int k = 0; k < t.Kolumny; ++k) {
                    // A fresh cell each time, so text from the cell before cannot hide one left
                    // unfilled.
                    TKomorkaDruku c;
                    t.Komorka(k, w, c);
                    cells << c.Tekst + QString::number(c.Tlo);
                }
            // The mark ends a page, so cells that slipped from one page to the next would not
            // compare equal.
            cells << QStringLiteral("--");
        }
        return cells;
    };
    const QStringList serial = pages(1), parallel = pages(4);
    ASSERT_EQ(serial.size(), parallel.size());
    // Two empty lists would be equal too; this demands more than 60 cells per vehicle on average.
    EXPECT_GT(serial.size(), 60 * 60);
    EXPECT_TRUE(serial == parallel);
    // Finding this caption together with its background shows that the subtotal rows are among the
    // cells compared.
    EXPECT_TRUE(serial.contains(QStringLiteral("Podsumowanie")
                                + QString::number(velmo::kolorRGB(254, 244, 164))));
}
