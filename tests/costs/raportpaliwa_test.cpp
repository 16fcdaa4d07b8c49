// The fuel report between invoices: the invoice and period ranges, the measures over the events
// (odometer jumps, the magnet distance, tank and CAN usage, the heater's runs) and the rows of
// hand-made vehicles, including the run over day files with the invoice table read at each run.
#include "costs/RaportPaliwaLogika.h"

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "events/EV_Odczyt.h"
#include "tables/BXML_FakturyTank.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace RaportPaliwa;

namespace {

constexpr TDateTime kRplDzien = 45818; // 2025-06-10, a Tuesday long past
constexpr double kRplGodz = 1.0 / 24;
constexpr std::uint32_t kRplTank = 1u << TRekZdarzenie::F1_Tankowanie;
constexpr std::uint32_t kRplUbytek = 1u << TRekZdarzenie::F1_Ubytek;
constexpr std::uint32_t kRplSkok = 1u << TRekZdarzenie::F1_SkokLicznika;
constexpr std::uint32_t kRplSkokLP = 1u << TRekZdarzenie::F1_SkokLicznikaPaliwa;
constexpr std::uint32_t kRplMagnes = 1u << TRekZdarzenie::F1_Magnes;

struct RplEv
{
    double czas;
    std::int32_t km = 0; // odometer (counter 2), metres
    double paliwo = 0;
    double zmiana = 0;
    std::uint32_t flagi = 0;
    std::int32_t lp = 0; // tenths of a litre
    std::uint32_t wejscia = 0;
    std::int32_t l1 = 0, l3 = 0;
};

std::vector<TRekZdarzenie> rplZdarzenia(const std::vector<RplEv> &evs)
{
    std::vector<TRekZdarzenie> w;
    for (const RplEv &e : evs) {
        TRekZdarzenie r;
        r.UstawCzas(e.czas);
        r.UstawLicznik2(e.km);
        r.UstawLicznik1(e.l1);
        r.UstawLicznik3(e.l3);
        r.UstawPaliwo(e.paliwo);
        r.UstawZmianaPaliwa(e.zmiana);
        r.UstawFlagi1(e.flagi);
        r.UstawLicznikPaliwa(e.lp);
        r.UstawWejscia(e.wejscia);
        w.push_back(r);
    }
    return w;
}

struct RplFaktury
{
    std::vector<std::unique_ptr<TRekBXML_FakTank>> rek;
    std::vector<const TRekBXML_FakTank *> lista() const
    {
        std::vector<const TRekBXML_FakTank *> w;
        for (const auto &r : rek)
            w.push_back(r.get());
        return w;
    }
    void dodaj(std::int32_t sn, TDateTime data, double litry)
    {
        auto r = std::make_unique<TRekBXML_FakTank>();
        r->SN = sn;
        r->DATA = data;
        TOBXML_FakTank::UstawLitry(*r, litry);
        rek.push_back(std::move(r));
    }
};

// A week of one vehicle: the period is Wednesday..Friday; refuels on Monday at 8:00 and on
// Saturday at 10:00 and 10:30; 100 km a day, 30 L a day from the tank and the counter.
std::vector<RplEv> rplTydzien()
{
    std::vector<RplEv> e;
    const TDateTime pn = kRplDzien - 1; // Monday
    double paliwo = 100;
    std::int32_t km = 1'000'000, lp = 50'000;
    for (int d = 0; d < 6; ++d) {
        for (int h : {6, 8, 12, 18}) {
            RplEv ev{pn + d + h * kRplGodz, km, paliwo};
            ev.lp = lp;
            e.push_back(ev);
            km += 25'000;
            paliwo -= 7.5;
            lp += 75;
        }
    }
    // Monday's 8:00 event is the refuel of 50 L
    e[1].flagi = kRplTank;
    e[1].zmiana = 50;
    e[1].paliwo += 50;
    for (std::size_t i = 2; i < e.size(); ++i)
        e[i].paliwo += 50;
    // Saturday 8:00 (index 21) and 12:00 (index 22): two refuels of one day
    for (std::size_t i : {std::size_t(21), std::size_t(22)}) {
        e[i].flagi = kRplTank;
        e[i].zmiana = 20;
        for (std::size_t k = i; k < e.size(); ++k)
            e[k].paliwo += 20;
    }
    return e;
}

} // namespace

TEST(RaportPaliwa, InvoiceRangeByCount)
{
    const TDateTime S = kRplDzien;
    struct Przypadek
    {
        std::vector<double> daty; // days after S
        int otw, zam;
    };
    const std::vector<Przypadek> przypadki{
            {{}, -1, -1},
            {{-5}, 0, 0},
            {{-5, 3}, 0, 1},
            {{2, 3}, 0, 1},              // two: the first opens even when after S
            {{-9, -5, -1, 3}, 2, 3},     // the last before S opens
            {{1, 2, 3}, 0, 2},           // none before S: the first
            {{-3, -2, 0, 0.5, 4}, 1, 4}, // one at S's own moment is not before it
    };
    for (const Przypadek &p : przypadki) {
        RplFaktury f;
        for (double d : p.daty)
            f.dodaj(1, S + d, 10);
        EXPECT_EQ(ZakresFaktur(f.lista(), S), std::make_pair(p.otw, p.zam)) << p.daty.size();
    }
}

TEST(RaportPaliwa, RefuelOfAnInvoiceAndThePeriodRange)
{
    const auto zd = rplZdarzenia(rplTydzien());
    const auto t = ListaTankowan(zd);
    ASSERT_EQ(t.size(), 3u);
    // opening: the first refuel at or after the moment
    EXPECT_EQ(ZdarzenieFaktury(t, kRplDzien - 1 + 7 * kRplGodz, false), 1);
    EXPECT_EQ(ZdarzenieFaktury(t, kRplDzien - 1 + 8 * kRplGodz, false), 1);
    EXPECT_EQ(ZdarzenieFaktury(t, kRplDzien + 4 + 7 * kRplGodz, false), 21);
    // closing: the last refuel of that first one's day
    EXPECT_EQ(ZdarzenieFaktury(t, kRplDzien + 4 + 7 * kRplGodz, true), 22);
    EXPECT_EQ(ZdarzenieFaktury(t, kRplDzien + 4 + 13 * kRplGodz, true), -1);
    EXPECT_EQ(ZdarzenieFaktury({}, kRplDzien, true), -1);

    const TDateTime S = kRplDzien + 1, E = kRplDzien + 3 + 86399.0 / 86400;
    EXPECT_EQ(ZakresOkresu(zd, S, E), std::make_pair(7, 19)); // Tuesday 18:00 .. Friday 18:00
    EXPECT_EQ(ZakresOkresu(zd, kRplDzien - 30, kRplDzien - 20), std::make_pair(0, -1));
    EXPECT_EQ(ZakresOkresu(zd, kRplDzien - 30, kRplDzien + 30), std::make_pair(0, 23));
    EXPECT_EQ(ZakresOkresu({}, S, E), std::make_pair(-1, -1));
}

TEST(RaportPaliwa, DistanceTakesTheOdometerJumpsAndTheMagnetOut)
{
    // odometer = counter 2, else 1, else 3
    const auto l = rplZdarzenia({{0, 5}, {0, 0, 0, 0, 0, 0, 0, 7}, {0, 0, 0, 0, 0, 0, 0, 0, 9}});
    EXPECT_EQ(Licznik(l[0]), 5);
    EXPECT_EQ(Licznik(l[1]), 7);
    EXPECT_EQ(Licznik(l[2]), 9);

    // 10 km, then a restart of the counter to 0 (bit 22: its jump taken out), then 5 km, with
    // 2 km driven on a magnet (bit 28, counter 3) added
    const auto zd = rplZdarzenia({
            {0.1, 100'000},
            {0.2, 110'000},
            {0.3, 200, 0, 0, kRplSkok},
            {0.4, 5'200, 0, 0, kRplMagnes, 0, 0, 0, 2'000},
    });
    EXPECT_EQ(Dystans(zd, 0, 3), 10 + 0 + 5 + 2);
    EXPECT_EQ(Dystans(zd, 0, 1), 10);
    EXPECT_EQ(Dystans(zd, 0, -1), 0);
    EXPECT_EQ(Dystans(zd, -1, 3), 0);
    // a jump flagged at the range's first event is taken against the event before it, as the
    // walk's rule has it (the fall of the restart is added back)
    EXPECT_EQ(Dystans(zd, 2, 3), (5'200 + 2'000 - 200 + 109'800) / 1000);
    // whole kilometres, the rest dropped
    EXPECT_EQ(Dystans(rplZdarzenia({{0.1, 0}, {0.2, 1'999}}), 0, 1), 1);
}

TEST(RaportPaliwa, TankAndCanUsage)
{
    // 60 L at the start, a refuel of 40 at event 1 (80 after it), a drain of 10 at event 3
    const auto zd = rplZdarzenia({
            {0.1, 0, 60, 0, 0, 1000},
            {0.2, 0, 80, 40, kRplTank, 1100},
            {0.3, 0, 70, 0, 0, 1200},
            {0.4, 0, 55, 10, kRplUbytek, 50, 0}, // a CAN counter reset at event 3 (bit 23 not set)
            {0.5, 0, 50, 0, kRplSkokLP, 9000},   // a jump of the CAN counter, taken out
            {0.6, 0, 45, 0, 0, 9050},
    });
    double zat = -1;
    // the period way: from the level before event 0 (60), refuelled 40, drained 10, ends at 45
    EXPECT_DOUBLE_EQ(ZuzycieZeZbiornika(zd, 0, 5, false, zat), 40 + 60 - 45 - 10);
    EXPECT_DOUBLE_EQ(zat, 40);
    // after a refuel (the invoice stretch): from the event after the opening refuel, its own level
    EXPECT_DOUBLE_EQ(ZuzycieZeZbiornika(zd, 1, 5, true, zat), 0 + 70 - 45 - 10);
    EXPECT_DOUBLE_EQ(zat, 0);
    // the closing refuel's own level ends the stretch: its litres against the level before it
    EXPECT_DOUBLE_EQ(ZuzycieZeZbiornika(zd, 0, 1, true, zat), 40 + 40 - 80);
    EXPECT_DOUBLE_EQ(zat, 40);
    // the level before a refuel at the end of the period way
    EXPECT_DOUBLE_EQ(ZuzycieZeZbiornika(zd, 0, 1, false, zat), 40 + 60 - 40);
    // a stretch of one event has nothing after its refuel
    EXPECT_DOUBLE_EQ(ZuzycieZeZbiornika(zd, 5, 5, true, zat), 0);
    EXPECT_DOUBLE_EQ(ZuzycieZeZbiornika(zd, -1, 5, true, zat), 0);
    // never below 0
    const auto wzrost = rplZdarzenia({{0.1, 0, 10}, {0.2, 0, 30}});
    EXPECT_DOUBLE_EQ(ZuzycieZeZbiornika(wzrost, 0, 1, false, zat), 0);

    // CAN: 1000 -> 1200 is 20 L, the fall to 50 counts -115 L, the jump at 4 (+8950) is out, +5 L
    EXPECT_DOUBLE_EQ(ZuzycieCAN(zd, 0, 2), 20);
    EXPECT_DOUBLE_EQ(ZuzycieCAN(zd, 3, 5), 5);
    EXPECT_DOUBLE_EQ(ZuzycieCAN(zd, 0, 3), 0) << "a fall is shown as 0";
    EXPECT_DOUBLE_EQ(ZuzycieCAN(zd, 2, -1), 0);
}

TEST(RaportPaliwa, HeaterRunsAtTheirRateAndARunStillOnEndsAtTheLastEvent)
{
    const std::uint32_t w3 = 1u << 2; // input line 3
    const double m = 1.0 / 1440;
    const auto zd = rplZdarzenia({
            {kRplDzien, 0, 0, 0, 0, 0, 0},
            {kRplDzien + 10 * m, 0, 0, 0, 0, 0, w3},
            {kRplDzien + 40 * m, 0, 0, 0, 0, 0, w3},
            {kRplDzien + 100 * m, 0, 0, 0, 0, 0, 0}, // 90 min
            {kRplDzien + 200 * m, 0, 0, 0, 0, 0, w3},
            {kRplDzien + 230 * m, 0, 0, 0, 0, 0, w3}, // on at the last event: 30 min
    });
    // 25 tenths of a litre per hour: 2.5 L/h over 120 minutes
    EXPECT_DOUBLE_EQ(ZuzycieWejscia(zd, 0, 5, 3, 25), 2.5 * 2);
    EXPECT_DOUBLE_EQ(ZuzycieWejscia(zd, 0, 3, 3, 25), 2.5 * 1.5);
    EXPECT_DOUBLE_EQ(ZuzycieWejscia(zd, 4, 4, 3, 25), 0) << "seen on only at b: no time";
    EXPECT_DOUBLE_EQ(ZuzycieWejscia(zd, 0, 5, 0, 25), 0) << "no such line";
    EXPECT_DOUBLE_EQ(ZuzycieWejscia(zd, 0, 5, 4, 25), 0);
    EXPECT_DOUBLE_EQ(ZuzycieWejscia(zd, 0, 5, 3, 0), 0);
}

TEST(RaportPaliwa, RowsOfTheEdgeCases)
{
    const auto zd = rplZdarzenia(rplTydzien());
    const TDateTime S = kRplDzien + 1, E = kRplDzien + 3 + 86399.0 / 86400;
    auto dane = [&](const RplFaktury &f) {
        TDanePojazdu d;
        d.SN = 7;
        d.Nazwa = QStringLiteral("WA 1234");
        d.S = S;
        d.E = E;
        d.Zdarzenia = &zd;
        d.Faktury = f.lista();
        return d;
    };

    // no invoices: status 0 and its note, the stretch is the period, the period band computed
    {
        const TReportRec r = WyliczPojazd(dane({}));
        EXPECT_EQ(r.StatusFaktur, 0);
        EXPECT_EQ(Wartosc(r, 16).toString(),
                  QStringLiteral("Brak faktur w okresie rozliczeniowym"));
        EXPECT_EQ(r.PoczatekFaktur, S);
        EXPECT_EQ(r.KoniecFaktur, E);
        EXPECT_EQ(r.DystansOkresu, 12 * 25); // Tuesday 18:00 .. Friday 18:00
        EXPECT_DOUBLE_EQ(r.ZbiornikOkresu, 12 * 7.5);
        EXPECT_DOUBLE_EQ(r.CANOkresu, 12 * 7.5);
        EXPECT_DOUBLE_EQ(r.SrCANOkresu, 30);
    }
    // one invoice: status 1, the stretch is the period and its values 0
    {
        RplFaktury f;
        f.dodaj(7, kRplDzien - 1 + 7 * kRplGodz, 50);
        const TReportRec r = WyliczPojazd(dane(f));
        EXPECT_EQ(r.StatusFaktur, 1);
        EXPECT_EQ(Wartosc(r, 16).toString(),
                  QStringLiteral("Za mało faktur w okresie rozliczeniowym"));
        EXPECT_EQ(r.PoczatekFaktur, S);
        EXPECT_EQ(r.KoniecFaktur, E);
        EXPECT_EQ(r.DystansFaktur, 0);
        EXPECT_DOUBLE_EQ(r.LitryFaktur, 0);
        EXPECT_EQ(r.DystansOkresu, 300);
    }
    // two invoices, the second after S, its refuels two on Saturday: status 1, the band computed
    // to the later refuel of that day
    {
        RplFaktury f;
        f.dodaj(7, kRplDzien - 1 + 7 * kRplGodz, 50);
        f.dodaj(7, kRplDzien + 4 + 7 * kRplGodz, 40);
        const TReportRec r = WyliczPojazd(dane(f));
        EXPECT_EQ(r.StatusFaktur, 1);
        EXPECT_EQ(Wartosc(r, 16).toString(),
                  QStringLiteral("Za mało faktur w okresie rozliczeniowym"));
        EXPECT_EQ(r.PoczatekFaktur, zd[1].Czas());
        EXPECT_EQ(r.KoniecFaktur, zd[22].Czas());
        EXPECT_EQ(r.DystansFaktur, 21 * 25);
        EXPECT_DOUBLE_EQ(r.CANFaktur, 21 * 7.5);
        // the tank counts from the event after the opening refuel
        EXPECT_DOUBLE_EQ(r.ZbiornikFaktur, 20 * 7.5);
        EXPECT_DOUBLE_EQ(r.ZatankowanoFaktur, 40);
        EXPECT_DOUBLE_EQ(r.LitryFaktur, 40);
        EXPECT_DOUBLE_EQ(r.ZatankowanoLitryFaktur, 40);
        EXPECT_DOUBLE_EQ(r.SrLitryFaktur, 40.0 / 525 * 100);
        EXPECT_DOUBLE_EQ(r.RazemFaktur, r.CANFaktur);
    }
    // three invoices, the last at or before S: status 1, no stretch
    {
        RplFaktury f;
        f.dodaj(7, kRplDzien - 3, 50);
        f.dodaj(7, kRplDzien - 2, 50);
        f.dodaj(7, S, 50);
        EXPECT_EQ(WyliczPojazd(dane(f)).StatusFaktur, 1);
        EXPECT_EQ(WyliczPojazd(dane(f)).DystansFaktur, 0);
    }
    // the closing invoice's refuel was not detected: its end stays E and the measures are 0,
    // the invoice litres still counted; the status counts the invoices in between
    {
        RplFaktury f;
        f.dodaj(7, kRplDzien - 5, 50);
        f.dodaj(7, kRplDzien - 1 + 7 * kRplGodz, 50);
        f.dodaj(7, kRplDzien + 2, 30);
        f.dodaj(7, kRplDzien + 4 + 20 * kRplGodz, 40);
        const TReportRec r = WyliczPojazd(dane(f));
        EXPECT_EQ(r.StatusFaktur, 2);
        EXPECT_EQ(r.PoczatekFaktur, zd[1].Czas());
        EXPECT_EQ(r.KoniecFaktur, E);
        EXPECT_EQ(r.DystansFaktur, 0);
        EXPECT_DOUBLE_EQ(r.ZbiornikFaktur, 0);
        EXPECT_DOUBLE_EQ(r.LitryFaktur, 70);
        EXPECT_DOUBLE_EQ(r.SrLitryFaktur, 0) << "no distance: no averages";
        EXPECT_EQ(Wartosc(r, 16).toString(), QString());
    }
    // a vehicle standing still: distance 0 gives every average 0
    {
        const auto stoi
                = rplZdarzenia({{S + 0.1, 5000, 50, 0, 0, 100}, {S + 0.5, 5000, 40, 0, 0, 200}});
        TDanePojazdu d = dane({});
        d.Zdarzenia = &stoi;
        const TReportRec r = WyliczPojazd(d);
        EXPECT_EQ(r.DystansOkresu, 0);
        EXPECT_DOUBLE_EQ(r.ZbiornikOkresu, 10);
        EXPECT_DOUBLE_EQ(r.SrZbiornikOkresu, 0);
        EXPECT_DOUBLE_EQ(r.SrCANOkresu, 0);
        EXPECT_DOUBLE_EQ(r.SrRazemOkresu, 0);
    }
    // no events at all: zero measures
    {
        TDanePojazdu d = dane({});
        d.Zdarzenia = nullptr;
        const TReportRec r = WyliczPojazd(d);
        EXPECT_EQ(r.DystansOkresu, 0);
        EXPECT_DOUBLE_EQ(r.ZbiornikOkresu, 0);
    }
}

TEST(RaportPaliwa, DaysAskedForByTheEndDate)
{
    const TDateTime dzis = kRplDzien;
    struct Przypadek
    {
        int koniecWstecz; // the end date, days before today
        std::int64_t doDnia;
    };
    for (const Przypadek &p : std::vector<Przypadek>{{0, 45818}, {3, 45818}, {10, 45813}}) {
        const TDateTime E = dzis - p.koniecWstecz + 86399.0 / 86400;
        const TDateTime S = dzis - p.koniecWstecz - 6;
        const TDniRaportu d = DniRaportu(S, E, dzis);
        EXPECT_EQ(d.PobranieOd, std::int64_t(S) - 29) << p.koniecWstecz;
        EXPECT_EQ(d.OdczytOd, std::int64_t(S) - 30) << p.koniecWstecz;
        EXPECT_EQ(d.PobranieDo, p.doDnia) << p.koniecWstecz;
        EXPECT_EQ(d.OdczytDo, p.doDnia) << p.koniecWstecz;
    }
}

TEST(RaportPaliwa, InvoicesOfAVehicleByBinarySearchAsTheScanFindsThem)
{
    velmo::test::TempProgramFolder dir;
    TOBXML_FakTank t;
    for (std::int32_t sn : {5, 7, 9})
        for (int d = -40; d <= 10; d += 3) {
            auto r = t.NowyRekord();
            r->SN = sn;
            r->DATA = kRplDzien + d + 0.25;
            t.Rekordy.push_back(std::move(r));
        }
    t.Sortuj();
    for (std::int32_t sn : {4, 5, 7, 9, 10}) {
        std::vector<TRekBXML_FakTank *> skan;
        t.FakturyPojazduWOkresie(sn, skan, kRplDzien - 29, kRplDzien + 2);
        const auto w = FakturyPojazdu(t, sn, kRplDzien - 29, kRplDzien + 2);
        ASSERT_EQ(w.size(), skan.size()) << sn;
        for (std::size_t i = 0; i < w.size(); ++i)
            EXPECT_EQ(w[i], skan[i]);
    }
}

TEST(RaportPaliwa, RunOverDayFilesReadsTheInvoiceTableAtEveryRun)
{
    velmo::test::TempProgramFolder dir;
    {
        TOEV_Odczyt o;
        ASSERT_TRUE(o.ZapiszDoCache(700, rplZdarzenia(rplTydzien()), std::int64_t(kRplDzien) - 35,
                                    std::int64_t(kRplDzien) + 10));
    }
    auto zapiszFakture = [](TDateTime data, double litry) {
        TOBXML_FakTank t;
        t.Wczytaj();
        auto r = t.NowyRekord();
        r->SN = 700;
        r->DATA = data;
        r->NAZWA = TOBXML_FakTank::NazwaFaktury(700, data);
        TOBXML_FakTank::UstawLitry(*r, litry);
        t.Rekordy.push_back(std::move(r));
        t.Sortuj();
        ASSERT_TRUE(t.Zapisz());
    };
    zapiszFakture(kRplDzien - 1 + 7 * kRplGodz, 50);

    TReportDataSource zrodlo;
    TFuelReport raport(&zrodlo);
    raport.SNPojazdu = [](std::int32_t id) {
        return id == 7 ? 700 : 0;
    };
    raport.NazwaPojazduZSN = [](std::int32_t sn) {
        return QStringLiteral("P%1").arg(sn);
    };
    raport.Odbiorniki = [](std::int32_t) {
        return TFuelReport::TOdbiorniki{};
    };
    raport.Dzis = [] {
        return kRplDzien + 20;
    };
    std::vector<TFuelReport::TZlecenie> zlecenia;
    raport.Pobierz = [&](const TFuelReport::TZlecenie &z, std::function<void()> po) {
        zlecenia.push_back(z);
        po();
    };
    std::vector<int> postep;
    raport.Postep = [&](int i, int n) {
        postep.push_back(i * 10 + n);
    };
    int konce = 0;
    raport.PoWyznaczeniu = [&] {
        ++konce;
    };
    raport.S = kRplDzien + 1;
    raport.E = kRplDzien + 3 + 86399.0 / 86400;
    raport.UstawPojazdy({7, 8}); // 8 has no SN: left out

    raport.Wyznacz(false);
    ASSERT_EQ(zlecenia.size(), 1u);
    EXPECT_EQ(zlecenia[0].Pojazdy, QByteArray("700,0"));
    EXPECT_EQ(zlecenia[0].DzienOd, std::int64_t(kRplDzien) + 1 - 29);
    EXPECT_EQ(zlecenia[0].DzienDo, std::int64_t(kRplDzien) + 3 + 5);
    EXPECT_EQ(postep, (std::vector<int>{12, 22}));
    EXPECT_EQ(konce, 1);
    ASSERT_EQ(zrodlo.rowCount(), 1);
    EXPECT_EQ(zrodlo.Wiersze()[0].StatusFaktur, 1);
    EXPECT_EQ(zrodlo.Wiersze()[0].DystansOkresu, 300);
    EXPECT_EQ(zrodlo.displayText(0, CID_VEHICLE_NAME), QStringLiteral("P700"));
    EXPECT_EQ(zrodlo.displayText(0, CID_DISTANCE_FULL), QStringLiteral("300 km"));
    EXPECT_EQ(zrodlo.displayText(0, CID_FUEL_USAGE_FULL), QStringLiteral("90.0 L"));
    EXPECT_EQ(zrodlo.displayText(0, CID_AVG_FUEL_USAGE_CAN_FULL), QStringLiteral("30.0 L/100km"));
    EXPECT_EQ(zrodlo.displayText(0, CID_START_DATE), QStringLiteral("2025-06-11 00:00:00"));

    // an invoice entered after the first run counts at the next one
    zapiszFakture(kRplDzien + 4 + 7 * kRplGodz, 40);
    raport.Wyznacz(false);
    ASSERT_EQ(zrodlo.rowCount(), 1);
    EXPECT_EQ(zrodlo.Wiersze()[0].DystansFaktur, 525);
    EXPECT_DOUBLE_EQ(zrodlo.Wiersze()[0].LitryFaktur, 40);
    EXPECT_EQ(zrodlo.displayText(0, CID_INVOICE_COUNT), QStringLiteral("1"));
}
