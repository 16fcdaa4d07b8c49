// The operation report's daily page: the day, week and summary rows over a range with their event
// ranges, the rows' computation (drive share, averages over days, availability sums), the work
// start and stop of a day, the cells of "Dzienne" and "Okresowe", the kinds shown and the ranges a
// double click opens.
#include "core/RoboczeBitmapy.h"
#include "events/ObliczPodsumowanie.h"
#include "reporting/operation/EV_ROgol_Dzienne.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace EV_ROgol_Dzienne;
using R = TRekZdarzenie;

constexpr double kMin = 1.0 / 1440;
constexpr double kSek = 1.0 / 86400;
constexpr int kPn = 46083; // Monday 2026-03-02

// An event at a time with the ignition (input 1) state, its change flag, the drive state.
R ev(double t, bool zaplon, bool zmiana = false, bool jazda = false)
{
    R e;
    e.UstawCzas(t);
    e.UstawWejscia(zaplon ? 1 : 0);
    e.UstawFlagi2(zmiana ? 1 : 0);
    e.UstawFlage1(R::F1_Jazda, jazda);
    return e;
}

// A stand-in for the summary engine: the span of the range as its time, ten minutes of driving
// per driving event before the range's last one, the range's length in metres per event.
struct Silnik
{
    const std::vector<R> &z;
    std::vector<std::pair<int, int>> wywolania;
    void operator()(int a, int b, TRekEV_PodsumowanieOgolne &s)
    {
        wywolania.emplace_back(a, b);
        s.UstawCzasOkresu(z[size_t(b)].Czas() - z[size_t(a)].Czas());
        double jazda = 0;
        for (int i = a; i < b; ++i)
            if (z[size_t(i)].Flaga1(R::F1_Jazda))
                jazda += 10 * kMin;
        s.UstawCzasJazdy(jazda);
        s.UstawDystans(1000 * (b - a));
    }
};

struct Wiersz
{
    std::int32_t rodzaj, dzien, pierwsze, ostatnie;
    friend bool operator==(const Wiersz &, const Wiersz &) = default;
    friend std::ostream &operator<<(std::ostream &o, const Wiersz &w)
    {
        return o << "{" << w.rodzaj << ", " << w.dzien << ", " << w.pierwsze << ", " << w.ostatnie
                 << "}";
    }
};

std::vector<Wiersz> wiersze(const ListaDni &d)
{
    std::vector<Wiersz> w;
    for (const auto &r : d)
        w.push_back({r->Rodzaj, r->NumerDnia ? r->NumerDnia - kPn : 0, r->PierwszeZdarzenie,
                     r->OstatnieZdarzenie});
    return w;
}

ListaDni policz(const std::vector<R> &z, TDateTime od, TDateTime doKonca, Silnik *silnik = nullptr)
{
    Silnik s{z, {}};
    ListaDni d;
    WyznaczDzienne(z, doKonca, od, [&](int a, int b, TRekEV_PodsumowanieOgolne &p) {
        (silnik ? *silnik : s)(a, b, p);
    }, d);
    return d;
}

TEST(DailyRows, RangesWeeksAndTheSummaryRow)
{
    // one day, one event: the day and the summary, no week row (its range holds one event)
    std::vector<R> jedno = {ev(kPn + 0.5, true)};
    EXPECT_EQ(wiersze(policz(jedno, kPn, kPn + 1 - kSek)),
              (std::vector<Wiersz>{{Dzien, 0, 0, 0}, {Suma, 0, 0, 0}}));
    // one day, two events: a week row before the summary
    std::vector<R> dwa = {ev(kPn + 0.4, true), ev(kPn + 0.5, false)};
    EXPECT_EQ(wiersze(policz(dwa, kPn, kPn + 1 - kSek)),
              (std::vector<Wiersz>{{Dzien, 0, 0, 1}, {Tydzien, 0, 0, 1}, {Suma, 0, 0, 1}}));

    // Saturday to Tuesday with nothing on Saturday: Saturday takes Sunday's first event as an
    // empty range; Sunday ends on Monday's first event; a week row goes before Monday, never
    // before the first row; an event before the range is not counted
    const std::vector<R> z = {ev(kPn - 3 + 0.5, true), ev(kPn - 1 + 0.3, true),
                              ev(kPn - 1 + 0.6, false), ev(kPn + 0.3, true),
                              ev(kPn + 0.7, false), ev(kPn + 1 + 0.2, true)};
    EXPECT_EQ(wiersze(policz(z, kPn - 2, kPn + 2 - kSek)),
              (std::vector<Wiersz>{{Dzien, -2, 1, 1},
                                   {Dzien, -1, 1, 3},
                                   {Tydzien, -1, 1, 3},
                                   {Dzien, 0, 3, 5},
                                   {Dzien, 1, 5, 5},
                                   {Tydzien, 1, 3, 5},
                                   {Suma, 0, 1, 5}}));
    // a day without events after one with: an empty range at the last event before it
    EXPECT_EQ(wiersze(policz(z, kPn, kPn + 3 - kSek)).at(2), (Wiersz{Dzien, 2, 5, 5}));
    // no event in the range: no rows; an end before the start: none either
    EXPECT_TRUE(policz(z, kPn + 5, kPn + 6).empty());
    EXPECT_TRUE(policz(z, kPn + 1, kPn).empty());
}

TEST(DailyRows, SharesAveragesAndAvailability)
{
    // Monday and Tuesday each 08:00-16:00 with two hours of driving, Wednesday without events
    std::vector<R> z;
    for (int d = 0; d < 2; ++d) {
        z.push_back(ev(kPn + d + 8.0 / 24, true, true));
        for (int k = 0; k < 12; ++k)
            z.push_back(ev(kPn + d + 9.0 / 24 + k * 10 * kMin, true, false, true));
        z.push_back(ev(kPn + d + 16.0 / 24, false, true));
    }
    Silnik s{z, {}};
    const ListaDni d = policz(z, kPn, kPn + 3 - kSek, &s);
    ASSERT_EQ(d.size(), 5u); // Mon, Tue, Wed, week, summary
    const TRekPodsDzien &pn = *d[0], &wt = *d[1], &sr = *d[2], &tydz = *d[3], &suma = *d[4];
    EXPECT_NEAR(pn.PracaStart, kPn + 8.0 / 24, kSek);
    EXPECT_NEAR(pn.PracaStop, kPn + 16.0 / 24, kSek);
    EXPECT_NEAR(pn.Dyspozycyjnosc, 8.0 / 24, kSek);
    // Monday's range reaches Tuesday's first event: 2 h of driving = 120 * 100 / 1440 = 8 %
    EXPECT_EQ(pn.UdzialJazdy, 8);
    EXPECT_NEAR(pn.JazdaDobowa, 2.0 / 24, kSek);
    EXPECT_EQ(sr.PierwszeZdarzenie, sr.OstatnieZdarzenie);
    EXPECT_EQ(sr.UdzialJazdy, 0);
    EXPECT_EQ(sr.Dyspozycyjnosc, 0);
    EXPECT_EQ(sr.Podsumowanie.Dystans(), 0) << "an empty range keeps its reset summary";
    // the week over its three days, its availability the days' sum
    EXPECT_NEAR(tydz.JazdaDobowa, 4.0 / 24 / 3, kSek);
    EXPECT_EQ(tydz.UdzialJazdy, 6); // round(17 / 3)
    EXPECT_NEAR(tydz.Dyspozycyjnosc, 16.0 / 24, kSek);
    // the summary over the days from its first to its last event (Monday, Tuesday), not three
    EXPECT_NEAR(suma.JazdaDobowa, 4.0 / 24 / 2, kSek);
    EXPECT_NEAR(suma.Dyspozycyjnosc, 16.0 / 24, kSek);
    EXPECT_EQ(wt.Podsumowanie.Dystans(), 1000 * 13);
    // the empty Wednesday was never computed
    for (const auto &[a, b] : s.wywolania)
        EXPECT_LT(a, b);
}

TEST(DailyRows, WorkStartAndStop)
{
    struct Przypadek
    {
        const char *opis;
        std::vector<R> z;
        double start, stop; // hours of Monday; -1 for none
    };
    const double pn = kPn;
    const Przypadek przypadki[] = {
            {"on at 08:00, off at 16:00",
             {ev(pn + 7.0 / 24, false), ev(pn + 8.0 / 24, true, true), ev(pn + 12.0 / 24, true),
              ev(pn + 16.0 / 24, false, true), ev(pn + 18.0 / 24, false)},
             8, 16},
            {"on since Sunday: from midnight; on into Tuesday: to 23:59:59",
             {ev(pn - 0.1, true, true), ev(pn + 6.0 / 24, true), ev(pn + 23.5 / 24, true),
              ev(pn + 1 + 1.0 / 24, true)},
             0, 86399.0 / 3600},
            {"the day's last event with the ignition on, off at the next day's first",
             {ev(pn + 9.0 / 24, true, true), ev(pn + 20.0 / 24, true),
              ev(pn + 1 + 1.0 / 24, false, true)},
             9, 20},
            {"a gap beginning with the ignition on after the last switching off",
             [&] {
                 std::vector<R> z = {ev(pn + 8.0 / 24, true, true), ev(pn + 12.0 / 24, false, true),
                                     ev(pn + 13.0 / 24, true, true), ev(pn + 15.0 / 24, true),
                                     ev(pn + 18.0 / 24, false)};
                 z[3].UstawFlage1(R::F1_BrakDanych, true);
                 return z;
             }(),
             8, 15},
            {"never on", {ev(pn + 8.0 / 24, false), ev(pn + 9.0 / 24, false)}, -1, -1},
    };
    for (const Przypadek &p : przypadki) {
        const ListaDni d = policz(p.z, pn, pn + 1 - kSek);
        ASSERT_FALSE(d.empty()) << p.opis;
        const TRekPodsDzien &r = *d[0];
        if (p.start < 0) {
            EXPECT_EQ(r.PracaStart, 0) << p.opis;
            EXPECT_EQ(r.PracaStop, 0) << p.opis;
            continue;
        }
        EXPECT_NEAR(r.PracaStart, pn + p.start / 24, kSek / 2) << p.opis;
        EXPECT_NEAR(r.PracaStop, pn + p.stop / 24, kSek / 2) << p.opis;
        EXPECT_NEAR(r.Dyspozycyjnosc, (p.stop - p.start) / 24, kSek / 2) << p.opis;
    }
}

TEST(DailyCells, TextsUnitsAndBackgrounds)
{
    std::vector<R> z = {ev(kPn + 0.3, true, true, true), ev(kPn + 0.5, false, true),
                        ev(kPn + 1 + 0.3, true, true), ev(kPn + 1 + 0.4, false, true)};
    ListaDni d = policz(z, kPn, kPn + 2 - kSek);
    ASSERT_EQ(d.size(), 4u);
    d[0]->Podsumowanie.UstawDystans(1000);
    d[0]->Podsumowanie.UstawZuzyciePoziom(10);
    d[1]->Podsumowanie.UstawDystans(1001);
    d[1]->Podsumowanie.UstawZuzyciePoziom(10);
    TKontekstKomorek ctx;
    ctx.Dni = &d;
    ctx.CenaPaliwa = 550;
    const auto tekst = [&](int rodzaj, int w) {
        TKomorkaDruku k;
        KomorkaDzienne(rodzaj, w, ctx, k);
        return k.Tekst;
    };
    EXPECT_EQ(tekst(0, 1), QStringLiteral("Pn \\ 2026-03-02"));
    EXPECT_EQ(tekst(0, 3), QStringLiteral("Tydzień: 10"));
    EXPECT_EQ(tekst(0, 4), QStringLiteral("Podsumowanie"));
    EXPECT_EQ(tekst(1, 0), QStringLiteral("Czas jazdy"));
    EXPECT_EQ(tekst(8, 1), QStringLiteral("0.0L/100km"));
    // the cost per whole kilometre from above 1000 m: 550 x 10 / 1 = 5500 hundredths
    EXPECT_EQ(tekst(27, 1), QString());
    EXPECT_EQ(tekst(27, 2), QStringLiteral("55.00 PLN/km"));
    EXPECT_EQ(tekst(4, 2), QStringLiteral("1km   "));
    EXPECT_EQ(tekst(23, 1), QStringLiteral("07:12:00"));
    ctx.TP1 = 14;
    EXPECT_EQ(tekst(1, 0), QStringLiteral("Czas pracy"));
    EXPECT_EQ(tekst(8, 1), QStringLiteral("0.0L/h"));
    ctx.EksportCSV = true;
    EXPECT_EQ(tekst(27, 2), QStringLiteral("55.00"));
    EXPECT_EQ(tekst(4, 2), QStringLiteral("1"));
    ctx.BrakWynikow = true;
    EXPECT_EQ(tekst(4, 2), QString());
    EXPECT_EQ(tekst(4, 0), QStringLiteral("Dystans")) << "the headings stay";
    ctx.BrakWynikow = false;

    TKomorkaDruku k;
    KomorkaDzienne(4, 0, ctx, k);
    EXPECT_EQ(k.Tlo, velmo::kolorRGB(242, 0, 71));
    EXPECT_EQ(k.Kolor, velmo::kKolorBialy);
    EXPECT_EQ(k.Rozmiar, 10);
    KomorkaDzienne(4, 1, ctx, k);
    EXPECT_EQ(k.Tlo, velmo::kolorRGB(240, 251, 255));
    KomorkaDzienne(4, 3, ctx, k);
    EXPECT_EQ(k.Tlo, Robocze::SkalujKolor(velmo::kolorRGB(240, 251, 255), 95)) << "a week row";
    KomorkaDzienne(0, 1, ctx, k);
    EXPECT_EQ(k.Tlo, velmo::kolorRGB(255, 254, 253)) << "a Monday";
    KomorkaDzienne(0, 2, ctx, k);
    EXPECT_EQ(k.Tlo, velmo::kolorRGB(255, 251, 240)) << "a Tuesday";
    KomorkaDzienne(44, 0, ctx, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("Okres")) << "an unknown kind counts as kind 0";

    // the double click: a day, a week, the report's own period
    TDateTime od = 0, doK = 0;
    ASSERT_TRUE(OkresWiersza(d, 2, 1, 2, od, doK));
    EXPECT_EQ(od, kPn + 1);
    EXPECT_NEAR(doK, kPn + 2 - kSek, 1e-9);
    ASSERT_TRUE(OkresWiersza(d, 3, 1, 2, od, doK));
    EXPECT_EQ(od, kPn);
    ASSERT_TRUE(OkresWiersza(d, 4, 1, 2, od, doK));
    EXPECT_EQ(od, 1);
    EXPECT_EQ(doK, 2);
    EXPECT_FALSE(OkresWiersza(d, 5, 1, 2, od, doK));
}

TEST(DailyCells, PeriodicPageAndTheKindsShown)
{
    EV_ROgol_Dzienne::TKontekstKomorek ctx;
    std::vector<std::unique_ptr<TRekEV_PodsumowanieOgolne>> grupy;
    grupy.push_back(std::make_unique<TRekEV_PodsumowanieOgolne>());
    grupy[0]->UstawNazwaGrupy("Poniedzia\xb3" "ek");
    grupy[0]->UstawKolorGrupy(velmo::kolorRGB(10, 20, 30));
    grupy[0]->UstawKolorNapisuGrupy(velmo::kolorRGB(200, 0, 0));
    grupy[0]->UstawDystans(12345);
    TRekEV_PodsumowanieOgolne calosc;
    calosc.UstawDystans(54321);
    ctx.Grupy = &grupy;
    ctx.PodsumowanieCalosci = &calosc;
    TKomorkaDruku k;
    KomorkaOkresowe(0, 1, ctx, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("Poniedziałek"));
    EXPECT_EQ(k.Tlo, velmo::kolorRGB(10, 20, 30));
    EXPECT_EQ(k.Kolor, velmo::kolorRGB(200, 0, 0));
    KomorkaOkresowe(5, 1, ctx, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("12.3km   "));
    KomorkaOkresowe(0, 2, ctx, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("Całość"));
    EXPECT_EQ(k.Tlo, velmo::kolorRGB(255, 251, 250));
    KomorkaOkresowe(5, 2, ctx, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("54.3km   "));
    KomorkaOkresowe(4, 0, ctx, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("Czas |jazdy"));

    TWarunkiKolumn w;
    QStringList odznaczone = {QStringLiteral("Czas jazdy"), QStringLiteral("Dystans")};
    w.Zaznaczona = [&](const QString &n) { return !odznaczone.contains(n); };
    EXPECT_TRUE(PokazanaDzienne(0, w));
    EXPECT_FALSE(PokazanaDzienne(1, w));
    EXPECT_FALSE(PokazanaDzienne(26, w)) << "kind 26 follows \"Czas jazdy\"";
    EXPECT_TRUE(PokazanaDzienne(2, w));
    EXPECT_FALSE(PokazanaDzienne(31, w)) << "no fuel-probe data";
    w.DanePaliwa = w.PracaNaPostoju = true;
    EXPECT_TRUE(PokazanaDzienne(31, w));
    EXPECT_FALSE(PokazanaDzienne(32, w));
    w.DaneJalowe = w.ObrotyJalowe = true;
    EXPECT_TRUE(PokazanaDzienne(39, w));
    EXPECT_FALSE(PokazanaDzienne(35, w)) << "the CAN counter did not change";
    EXPECT_TRUE(PokazanaOkresowe(4, w)) << "kinds 0 to 4 always";
    EXPECT_FALSE(PokazanaOkresowe(5, w));
    EXPECT_TRUE(PokazanaOkresowe(22, w));
}

} // namespace

namespace {

// The rows over the summary engine's packed copy of the list equal the rows over the records:
// ranges, work times, shares, on a fixture with midnight crossings, a data gap, days without
// events and ignition changes.
TEST(DailyRows, ThePackedListGivesTheRowsOfTheRecords)
{
    std::vector<R> z = {ev(kPn - 0.1, true, true),          ev(kPn + 6.0 / 24, true),
                        ev(kPn + 9.0 / 24, true, false, true), ev(kPn + 23.5 / 24, true),
                        ev(kPn + 1 + 1.0 / 24, true),       ev(kPn + 1 + 8.0 / 24, false, true),
                        ev(kPn + 1 + 13.0 / 24, true, true), ev(kPn + 1 + 15.0 / 24, true),
                        ev(kPn + 1 + 18.0 / 24, false),     ev(kPn + 4 + 10.0 / 24, true, true),
                        ev(kPn + 4 + 11.0 / 24, true, false, true),
                        ev(kPn + 4 + 12.0 / 24, false, true)};
    z[7].UstawFlage1(R::F1_BrakDanych, true);
    const EVObliczenia::TObliczeniaZdarzen engine(z, EVObliczenia::TUstawieniaPojazdu{});
    ASSERT_EQ(engine.skroty().size(), z.size());
    Silnik s1{z, {}}, s2{z, {}};
    ListaDni zRekordow, zeSkrotow;
    WyznaczDzienne(z, kPn + 6 - kSek, kPn, [&](int a, int b, TRekEV_PodsumowanieOgolne &p) {
        s1(a, b, p);
    }, zRekordow);
    WyznaczDzienne(engine.skroty(), kPn + 6 - kSek, kPn,
                   [&](int a, int b, TRekEV_PodsumowanieOgolne &p) { s2(a, b, p); }, zeSkrotow);
    ASSERT_EQ(wiersze(zRekordow), wiersze(zeSkrotow));
    ASSERT_GT(zRekordow.size(), 6u);
    for (std::size_t i = 0; i < zRekordow.size(); ++i) {
        EXPECT_EQ(zRekordow[i]->PracaStart, zeSkrotow[i]->PracaStart) << i;
        EXPECT_EQ(zRekordow[i]->PracaStop, zeSkrotow[i]->PracaStop) << i;
        EXPECT_EQ(zRekordow[i]->Dyspozycyjnosc, zeSkrotow[i]->Dyspozycyjnosc) << i;
        EXPECT_EQ(zRekordow[i]->UdzialJazdy, zeSkrotow[i]->UdzialJazdy) << i;
    }
    EXPECT_EQ(s1.wywolania, s2.wywolania);
    // the fixture's work times are there to compare
    EXPECT_NEAR(zRekordow[1]->PracaStop, kPn + 1 + 15.0 / 24, kSek / 2) << "the gap";
}

} // namespace
