// The trips report's run without its window: the download request (days from two before the
// start, queue and mode), the three checks of the callback, the computations over day caches
// written for the test: one vehicle with its margin days, three vehicles each under its heading
// row, and the "no metadata cache" switch given back its value after a multi-vehicle run; the
// input icons of the rows and the notes kept under each row's vehicle.
#include "reporting/trips/EV_Przejazdy.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using R = TRekZdarzenie;
namespace W = EV_PrzejazdyWiersze;
constexpr double kDzien = 46092; // Wednesday
constexpr double kMin = 1.0 / 1440;

R ev(std::int32_t sn, double t, bool granica = false, bool jazda = false)
{
    R r;
    r.UstawSN(sn);
    r.UstawCzas(t);
    r.UstawSzerokosc(52.0);
    r.UstawDlugosc(16.0);
    r.UstawFlage1(R::F1_Pomiar, true);
    r.UstawFlage1(R::F1_StanJazdy, granica);
    r.UstawFlage1(R::F1_Jazda, jazda);
    return r;
}

TEST(TripsRun, RequestOfARun)
{
    const double od = kDzien + 8 * 60 * kMin, doKonca = kDzien + 2 + 18 * 60 * kMin;
    auto z = EV_Przejazdy::ZbudujZadanie({4711}, false, od, doKonca, true, false);
    EXPECT_EQ(z.Pojazdy, QByteArray("4711"));
    EXPECT_EQ(z.DzienOd, std::int32_t(kDzien) - 2);
    EXPECT_EQ(z.DzienDo, std::int32_t(kDzien) + 2);
    EXPECT_EQ(z.Kolejka, 2);
    EXPECT_EQ(z.Tryb, 3);
    EXPECT_TRUE(z.Przelicz);
    EXPECT_EQ(z.Opis, QStringLiteral("Przejazdy"));
    EXPECT_EQ(z.PoczatekOkresu, od);
    EXPECT_EQ(z.KoniecOkresu, doKonca);

    z = EV_Przejazdy::ZbudujZadanie({4711, 0, 4712, -1, 4713}, true, od, doKonca, false, true);
    EXPECT_EQ(z.Pojazdy, QByteArray("4711,4712,4713")) << "only the SNs above 0";
    EXPECT_EQ(z.Kolejka, 1);
    EXPECT_EQ(z.Tryb, 1);
}

TEST(TripsRun, ChecksOfTheCallback)
{
    struct Przypadek
    {
        bool wiele;
        std::int32_t id;
        std::size_t lista;
        double od, do_;
        const char *tekst;
    };
    const std::vector<Przypadek> przypadki = {
            {false, -1, 3, kDzien, kDzien + 1, "Proszę wybrać pojazd"},
            {true, -1, 0, kDzien, kDzien + 1, "Proszę wybrać pojazdy"},
            {true, 5, 0, kDzien, kDzien + 1, "Proszę wybrać pojazdy"},
            {false, 5, 0, kDzien + 1, kDzien + 0.9, "Niepoprawny zakres dat"},
            {false, 5, 0, kDzien + 0.9, kDzien + 0.1, ""}, // the same day: only the dates count
            {true, -1, 2, kDzien, kDzien + 3, ""},
    };
    for (const Przypadek &c : przypadki)
        EXPECT_EQ(EV_Przejazdy::SprawdzWybor(c.wiele, c.id, c.lista, c.od, c.do_),
                  QString::fromUtf8(c.tekst));
    EXPECT_EQ(EV_Przejazdy::TekstPojazdow({1, 2, 3}, {}), QStringLiteral("Ilość wybranych: 3"));
    EXPECT_EQ(EV_Przejazdy::TekstPojazdow({2}, [](std::int32_t id) {
                  return QStringLiteral("Pojazd %1").arg(id);
              }),
              QStringLiteral("Pojazd 2"));
}

class TripsRunCache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        raport.WejsciaWirtualne = false;
        raport.SNPojazdu = [](std::int32_t id) { return 1000 + id; };
        raport.NazwaPojazdu = [](std::int32_t id) { return QStringLiteral("Auto %1").arg(id); };
        raport.CzytajBezCache = [this] { return bezCache; };
        raport.UstawBezCache = [this](bool v) {
            bezCache = v;
            ustawienia.push_back(v);
        };
        raport.Uslugi = {};
    }
    // A stop, a drive of `minuty` and a stop on the day `dzien`, in the vehicle's cache.
    void zapisz(std::int32_t id, double dzien, int minuty)
    {
        const std::int32_t sn = 1000 + id;
        const std::vector<R> l = {ev(sn, dzien + 0.25, true, false),
                                  ev(sn, dzien + 0.5, true, true),
                                  ev(sn, dzien + 0.5 + minuty * kMin, true, false),
                                  ev(sn, dzien + 0.9)};
        std::vector<R> wszystkie;
        TOEV_Odczyt r;
        r.WczytajZCache(sn, std::int64_t(dzien), std::int64_t(dzien));
        wszystkie = r.Zdarzenia;
        wszystkie.insert(wszystkie.end(), l.begin(), l.end());
        ASSERT_TRUE(r.ZapiszDoCache(sn, wszystkie, std::int64_t(dzien), std::int64_t(dzien)));
    }

    velmo::test::TempProgramFolder folder;
    EV_Przejazdy::TRaport raport;
    bool bezCache = true;
    std::vector<bool> ustawienia;
};

TEST_F(TripsRunCache, OneVehicleReadsTheMarginDaysButShowsThePeriod)
{
    zapisz(1, kDzien - 2, 40); // read with the margin, but before the period
    zapisz(1, kDzien, 30);
    zapisz(1, kDzien + 1, 50);
    EV_Przejazdy::TParametryRun p;
    p.IdPojazdu = 1;
    p.Od = kDzien;
    p.Do = kDzien + 2 - kMin;
    raport.Oblicz(p);
    ASSERT_FALSE(raport.Odczyt.Zdarzenia.empty());
    EXPECT_LT(raport.Odczyt.Zdarzenia.front().Czas(), kDzien - 1) << "the margin was read";
    std::vector<std::pair<int, int>> jazdy; // drive rows: day offset, minutes
    for (const auto &w : raport.Wiersze) {
        EXPECT_GE(w->CzasStartu(), p.Od);
        EXPECT_LE(w->CzasStartu(), p.Do);
        if (w->Rodzaj == W::Jazda)
            jazdy.emplace_back(int(w->CzasStartu() - kDzien),
                               int(std::lround((w->Koniec.Czas() - w->CzasStartu()) / kMin)));
    }
    EXPECT_EQ(jazdy, (std::vector<std::pair<int, int>>{{0, 30}, {1, 50}}));
    EXPECT_TRUE(ustawienia.empty()) << "a single run leaves the switch alone";

    // new colours reach the rows without a new computation
    raport.Kolory.pary[TRekKoloryPrzej::Jazda] = {0x123456, 0x654321};
    raport.PrzekolorujWiersze();
    for (const auto &w : raport.Wiersze)
        if (w->Rodzaj == W::Jazda) {
            EXPECT_EQ(w->Tlo, 0x123456);
            EXPECT_EQ(w->KolorTekstu, 0x654321);
        }
}

TEST_F(TripsRunCache, InputRowsTakeTheVehiclesInputNames)
{
    const std::int32_t sn = 1001;
    std::vector<R> l = {ev(sn, kDzien + 0.25, true, false), ev(sn, kDzien + 0.3),
                        ev(sn, kDzien + 0.4)};
    l[1].UstawFlagi2(1u << 1);
    l[1].UstawWejscia(1u << 1);
    l[2].UstawFlagi2(1u << 1);
    TOEV_Odczyt r;
    ASSERT_TRUE(r.ZapiszDoCache(sn, l, std::int64_t(kDzien), std::int64_t(kDzien)));
    raport.Opcje.Rekord.ustawPrzelacznik(TRekOpcjePrzej::RowniezLinieOff, true);
    raport.OpisyWejsc = [](std::int32_t id) {
        EXPECT_EQ(id, 1);
        TOCacheDanychB::OpisyWejsc o = TOCacheDanychB::DomyslneOpisyWejsc();
        o[1].Nazwa = QStringLiteral("Drzwi otwarte");
        o[1].Nazwa2 = QStringLiteral("Drzwi zamknięte");
        return o;
    };
    EV_Przejazdy::TParametryRun p;
    p.IdPojazdu = 1;
    p.Od = kDzien;
    p.Do = kDzien + 1 - kMin;
    raport.Oblicz(p);
    QStringList nazwy;
    for (const auto &w : raport.Wiersze)
        if (w->Rodzaj == W::WejscieWl || w->Rodzaj == W::WejscieWyl)
            nazwy << w->Nazwa;
    EXPECT_EQ(nazwy, (QStringList{QStringLiteral("Drzwi otwarte"), QStringLiteral("Drzwi zamknięte")}));
}

TEST_F(TripsRunCache, ThreeVehiclesEachUnderItsHeading)
{
    for (int id : {1, 2, 3}) {
        zapisz(id, kDzien - 1, 5); // the day before ends in a stop
        zapisz(id, kDzien, 10 * id);
    }
    EV_Przejazdy::TParametryRun p;
    p.Wiele = true;
    p.Pojazdy = {3, 1, 2};
    p.Od = kDzien;
    p.Do = kDzien + 1 - kMin;
    std::vector<int> postep;
    p.Postep = [&](int zrobione, int wszystkie) {
        EXPECT_EQ(wszystkie, 3);
        postep.push_back(zrobione);
    };
    raport.Oblicz(p);
    std::vector<QString> naglowki;
    std::vector<int> jazdy;
    for (const auto &w : raport.Wiersze) {
        if (w->Rodzaj == W::NaglowekPojazdu) {
            naglowki.push_back(w->Uwaga);
            EXPECT_EQ(w->Tlo, raport.Kolory.pary[TRekKoloryPrzej::Pojazd].tlo);
        } else if (w->Rodzaj == W::Jazda) {
            // each vehicle's own drive under its own heading
            jazdy.push_back(int(std::lround((w->Koniec.Czas() - w->CzasStartu()) / kMin)));
            EXPECT_EQ(w->Start.SN(), 1000 + naglowki.back().mid(5).toInt());
        }
    }
    EXPECT_EQ(naglowki, (std::vector<QString>{"Auto 3", "Auto 1", "Auto 2"}));
    EXPECT_EQ(jazdy, (std::vector<int>{30, 10, 20}));
    EXPECT_EQ(raport.Wiersze.front()->Rodzaj, W::NaglowekPojazdu);
    EXPECT_EQ(postep, (std::vector<int>{1, 2, 3}));
    // off during the run, then back to what it was
    EXPECT_EQ(ustawienia, (std::vector<bool>{false, true}));
    bezCache = false;
    ustawienia.clear();
    raport.Oblicz(p);
    EXPECT_EQ(ustawienia, (std::vector<bool>{false, false}));
    EXPECT_FALSE(bezCache);
}

// The icons of "Wejścia": set inputs give their "active" icon, unset ones their "inactive" icon
// only when their flags show it; a set input without an icon holds the stop mark; at most 10.
TEST(TripsInputIcons, ActiveInactiveMissingAndTheLimit)
{
    TOCacheDanychB::OpisyWejsc o{};
    for (int i = 0; i < 32; ++i) {
        o[std::size_t(i)].A = 100 + i;
        o[std::size_t(i)].B = 200 + i;
    }
    o[2].C = 2;  // input 3 shows its inactive icon
    o[3].C = 2;  // input 4 too, but has none
    o[3].B = 0;
    o[4].A = -1; // input 5 has no active icon
    struct Case
    {
        std::uint32_t stan;
        std::vector<std::int32_t> want;
    };
    const std::vector<Case> cases = {
            {0, {202}},
            {0b1, {100, 202}},
            {0b1000, {202, 103}},
            {0b10000, {202, EV_Przejazdy::kBrakIkony}},
            {0x80000000u, {202, 131}},
            {0xFFFFFFFFu, {100, 101, 102, 103, EV_Przejazdy::kBrakIkony, 105, 106, 107, 108, 109}},
    };
    for (const Case &c : cases) {
        TRekEkran w;
        w.IkonyWejsc.fill(7); // anything left from before goes
        w.Start.UstawWejscia(c.stan);
        EV_Przejazdy::IkonyWejsc(w, o);
        std::vector<std::int32_t> got;
        for (std::int32_t id : w.IkonyWejsc)
            if (id != 0)
                got.push_back(id);
        EXPECT_EQ(got, c.want) << std::hex << c.stan;
    }
}

// Notes of the rows: kept under each row's own vehicle, kind and start; the dialog's colours
// taken unless they are 0 (text) or white (background); removal; loaded again with the rows.
TEST_F(TripsRunCache, NotesOfRowsUnderTheirOwnVehicle)
{
    for (int id : {1, 2}) {
        zapisz(id, kDzien - 1, 5);
        zapisz(id, kDzien, 15); // both vehicles drive at the same times
    }
    TOCacheUwag notatki;
    raport.Uwagi = &notatki;
    EV_Przejazdy::TParametryRun p;
    p.Wiele = true;
    p.Pojazdy = {1, 2};
    p.Od = kDzien;
    p.Do = kDzien + 1 - kMin;
    raport.Oblicz(p);
    std::vector<int> jazdy, naglowki;
    for (std::size_t i = 0; i < raport.Wiersze.size(); ++i) {
        if (raport.Wiersze[i]->Rodzaj == W::Jazda)
            jazdy.push_back(int(i));
        if (raport.Wiersze[i]->Rodzaj == W::NaglowekPojazdu)
            naglowki.push_back(int(i));
    }
    ASSERT_EQ(jazdy.size(), 2u);
    ASSERT_EQ(naglowki.size(), 2u);
    const TRekEkran &j1 = *raport.Wiersze[std::size_t(jazdy[0])];
    const TRekEkran &j2 = *raport.Wiersze[std::size_t(jazdy[1])];
    ASSERT_EQ(j1.CzasStartu(), j2.CzasStartu());
    const TDateTime start = j1.CzasStartu();

    // the heading keeps its vehicle name whatever is selected
    ASSERT_TRUE(raport.DodajUwage({naglowki[0], jazdy[0], 9999}, QString(130, u'a') + u';', 0,
                                  velmo::kKolorBialy));
    EXPECT_EQ(raport.Wiersze[std::size_t(naglowki[0])]->Uwaga, QStringLiteral("Auto 1"));
    EXPECT_EQ(j1.Uwaga, QString(100, u'a'));
    EXPECT_EQ(j1.KolorUwagi, 0);
    EXPECT_EQ(j1.TloUwagi, 0) << "a white background keeps the earlier one";
    EXPECT_TRUE(j2.Uwaga.isEmpty());
    ASSERT_TRUE(raport.DodajUwage({jazdy[0]}, QStringLiteral("Trasa; Łódź"), 255, 0x00FF00));
    ASSERT_TRUE(raport.DodajUwage({jazdy[0]}, QStringLiteral("Trasa; Łódź"), 0,
                                  velmo::kKolorBialy));
    EXPECT_EQ(j1.Uwaga, QStringLiteral("Trasa  Łódź")) << "as the file keeps it";
    EXPECT_EQ(j1.KolorUwagi, 255);
    EXPECT_EQ(j1.TloUwagi, 0x00FF00);

    // a new computation (the rows made again), and a new program start, find it under vehicle 1
    // only
    TOCacheUwag poStarcie;
    ASSERT_TRUE(poStarcie.Wczytaj());
    raport.Uwagi = &poStarcie;
    raport.Oblicz(p);
    QStringList uwagi;
    for (const auto &w : raport.Wiersze)
        if (w->Rodzaj == W::Jazda)
            uwagi << w->Uwaga;
    EXPECT_EQ(uwagi, (QStringList{QStringLiteral("Trasa  Łódź"), QString()}));
    EXPECT_EQ(raport.Wiersze[std::size_t(jazdy[0])]->TloUwagi, 0x00FF00);

    raport.UsunUwagi({jazdy[0], jazdy[1], naglowki[1], -1});
    EXPECT_TRUE(raport.Wiersze[std::size_t(jazdy[0])]->Uwaga.isEmpty());
    EXPECT_EQ(raport.Wiersze[std::size_t(jazdy[0])]->TloUwagi, 0);
    EXPECT_EQ(raport.Wiersze[std::size_t(naglowki[1])]->Uwaga, QStringLiteral("Auto 2"));
    EXPECT_TRUE(poStarcie.PobierzUwage(EV_Przejazdy::kRodzajUwag, 1001, start, W::Jazda)
                        .tekst.isEmpty());
}

} // namespace
