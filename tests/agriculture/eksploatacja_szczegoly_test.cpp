// The details of summary items of the machine-operation report: the classes of the report rows
// with their texts, the durations and the removal of the "off" details, the fuel invoices merged
// and matched with the refuellings, the advanced period, the maxima, the terminal code's sum, the
// temperature preview, the virtual lines and the click rules by parameter and input line.
#include "agriculture/Qarn_EV_RaportOgRolnictwoSzczegoly.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Qarn_ROgRol_Szczegoly;
namespace K = RodzajWiersza;
using W = TRekWierszSzczegolow;

namespace {

constexpr double kSzDzien = 46006; // a Monday

// The rows of a test and the context over them.
struct SzWiersze
{
    TListaWierszySzczegolow wszystkie;
    std::vector<W *> widoczne;
    TKontekstSzczegolow k;

    SzWiersze()
    {
        k.Wiersze = &widoczne;
        k.WszystkieWiersze = &wszystkie;
        k.Od = kSzDzien;
        k.Do = kSzDzien + 1;
    }
    W &dodaj(std::int32_t rodzaj, double minuty, W *okres = nullptr)
    {
        auto w = std::make_unique<W>();
        w->Rodzaj = rodzaj;
        w->Czas = kSzDzien + minuty / 1440.0;
        w->WierszOkresu = okres;
        w->Lokalizacja = QStringLiteral("Pole %1").arg(wszystkie.size());
        widoczne.push_back(w.get());
        wszystkie.push_back(std::move(w));
        return *wszystkie.back();
    }
    W &wejscie(int n, bool wl, double minuty, std::uint32_t slowo = 0)
    {
        W &w = dodaj(wl ? K::WejscieAktywne : K::WejscieNieaktywne, minuty);
        w.NumerWejscia = std::uint8_t(n);
        w.Wejscia = slowo;
        return w;
    }
    W &tankowanie(double minuty, double litry)
    {
        W &w = dodaj(K::Tankowanie, minuty);
        w.ZmianaPaliwa = litry;
        return w;
    }
};

QString szTrwanie(double minuty)
{
    return QStringLiteral(" (") + velmo::fromCp1250(Robocze::CzasTrwaniaTekst(minuty / 1440.0))
           + u')';
}

EV_ROgol_Przedzial::TFakturaPaliwa szFaktura(double minuty, int litry, int setne = 0)
{
    EV_ROgol_Przedzial::TFakturaPaliwa f;
    f.Data = kSzDzien + minuty / 1440.0;
    f.I_L = litry;
    f.I_LS = setne;
    f.Miejsce = QStringLiteral("Stacja Rolnik");
    return f;
}

std::vector<QString> szOpisy(const TSzczegolyPods &s)
{
    std::vector<QString> v;
    for (const TRekSzczegolPods &p : s.Pozycje())
        v.push_back(p.Opis());
    return v;
}

} // namespace

TEST(EksploatacjaSzczegoly, RowClassesAndTheirDescriptions)
{
    struct Case
    {
        std::int32_t rodzajWiersza;
        std::int32_t rodzaj;
        std::function<void(W &)> ustaw;
        std::int32_t klasa;
        QString opis;
    };
    const std::vector<Case> cases{
            {K::Tankowanie, 14, [](W &w) { w.ZmianaPaliwa = 12.46; }, 14, QStringLiteral("+12.5 L")},
            {K::Ubytek, 14, [](W &w) { w.ZmianaPaliwa = -3; }, 15, QStringLiteral("-3.0 L")},
            {K::Tankowanie, 15, [](W &w) { w.ZmianaPaliwa = 40; }, 14, QStringLiteral("+40.0 L")},
            {K::Granica, 16, [](W &w) { w.Kraj = 1; }, 16, QStringLiteral("Wjazd")},
            {K::Granica, 16, [](W &w) { w.Kraj = 0; }, 16, QStringLiteral("Wyjazd")},
            {K::Predkosc, 17, [](W &w) { w.Predkosc = 87; }, 17, QStringLiteral("87 km/h")},
            {K::Obroty, 18, [](W &w) { w.Obroty = 2300; }, 18, QStringLiteral("2300 rpm")},
            {K::ZanikZasilania, 19, [](W &) {}, 19, QString()},
            {K::SkokLicznika, 20, [](W &w) { w.SkokLicznika = 5999; }, 20, QStringLiteral("5 km")},
            {K::SkokLicznikaPaliwa, 21, [](W &w) { w.SkokLicznikaPaliwa = 39; }, 21,
             QStringLiteral("3 L")},
            {K::TemperaturaMax, 23,
             [](W &w) {
                 w.NumerCzujnika = 2;
                 w.Temperatura2 = 9;
             },
             23, QStringLiteral("Max Temp2: 9")},
            {K::TemperaturaMin, 23,
             [](W &w) {
                 w.NumerCzujnika = 1;
                 w.Temperatura1 = -18;
             },
             23, QStringLiteral("Min Temp1: -18")},
            // rows of another kind are passed over
            {K::Predkosc, 14, [](W &) {}, 0, QString()},
            {K::Tankowanie, 17, [](W &) {}, 0, QString()},
    };
    for (const Case &c : cases) {
        W w;
        w.Rodzaj = c.rodzajWiersza;
        c.ustaw(w);
        QString opis;
        SCOPED_TRACE(testing::Message() << c.rodzajWiersza << " for kind " << c.rodzaj);
        EXPECT_EQ(TSzczegolyPods::KlasaWiersza(w, c.rodzaj, opis), c.klasa);
        EXPECT_EQ(opis, c.opis);
    }
    // inputs: input 1 for kinds 1 and 2, input k - 1 for kind k, empty descriptions
    W we;
    we.Rodzaj = K::WejscieNieaktywne;
    we.NumerWejscia = 1;
    QString opis;
    EXPECT_EQ(TSzczegolyPods::KlasaWiersza(we, 1, opis), 2);
    EXPECT_EQ(TSzczegolyPods::KlasaWiersza(we, 3, opis), 0);
    we.NumerWejscia = 4;
    EXPECT_EQ(TSzczegolyPods::KlasaWiersza(we, 5, opis), 5);
    EXPECT_TRUE(opis.isEmpty());
}

TEST(EksploatacjaSzczegoly, DurationsMarkersAndTheOffDetailsRemoved)
{
    for (const bool brakOff : {false, true}) {
        SCOPED_TRACE(brakOff);
        SzWiersze r;
        r.wejscie(1, true, 480);
        r.wejscie(3, true, 500); // another input: not in kind 1
        r.wejscie(1, false, 570);
        r.wejscie(1, true, 600);
        r.wejscie(1, false, 615);
        r.k.BrakOFFWe = brakOff;
        TSzczegolyPods s;
        ASSERT_TRUE(s.ListaZdarzen(1, false, r.k));
        EXPECT_EQ(s.Rodzaj, 1);
        if (!brakOff) {
            EXPECT_EQ(szOpisy(s), (std::vector<QString>{szTrwanie(90), szTrwanie(30),
                                                        szTrwanie(15), QString()}));
            EXPECT_EQ(s.Pozycje()[1].Cieniowanie, 1); // class 2 marked
            EXPECT_EQ(s.Pozycje()[0].Cieniowanie, 0);
            EXPECT_EQ(s.LiczbaWezlow, 4);
        } else {
            // the on details keep their lengths up to the removed off details
            EXPECT_EQ(szOpisy(s), (std::vector<QString>{szTrwanie(90), szTrwanie(15)}));
            for (const TRekSzczegolPods &p : s.Pozycje())
                EXPECT_EQ(p.Rodzaj, 1);
        }
        EXPECT_TRUE(s.SaSzczegoly);
    }

    // a border crossing: "Wyjazd" marked, both with the time to the next crossing
    SzWiersze g;
    g.dodaj(K::Granica, 60).Kraj = 0;
    g.dodaj(K::Granica, 180).Kraj = 1;
    TSzczegolyPods s;
    s.ListaZdarzen(16, false, g.k);
    ASSERT_EQ(s.Liczba(), 2);
    EXPECT_EQ(s.Pozycje()[0].Opis(), QStringLiteral("Wyjazd") + szTrwanie(120));
    EXPECT_EQ(s.Pozycje()[0].Cieniowanie, 1);
    EXPECT_EQ(s.Pozycje()[1].Opis(), QStringLiteral("Wjazd"));
    EXPECT_EQ(s.Pozycje()[1].Cieniowanie, 0);
    EXPECT_EQ(s.Pozycje()[0].Lokalizacja(), QStringLiteral("Pole 0"));
}

TEST(EksploatacjaSzczegoly, InvoicesMergedAndMatchedWithTheNearerRefuelling)
{
    struct Case
    {
        const char *nazwa;
        std::int32_t ksy11;
        std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> faktury;
        QString opisTankowania;
    };
    // a refuelling of 50 L at 12:00 (the times of the tie are exact fractions of a day)
    const std::vector<Case> cases{
            // exactly between two invoices: the one before (65 L: 15 L more) counts
            {"tie", 0, {szFaktura(675, 65), szFaktura(765, 30)}, QStringLiteral("+50.0 L (-15L)")},
            // the one after is nearer (30 L: 20 L less)
            {"later nearer", 0, {szFaktura(665, 65), szFaktura(770, 30)},
             QStringLiteral("+50.0 L (+20L)")},
            // within the tolerance of 10 L: no mark
            {"within", 0, {szFaktura(710, 60)}, QStringLiteral("+50.0 L")},
            // 60 whole minutes apart: not a pair
            {"window", 0, {szFaktura(660, 90)}, QStringLiteral("+50.0 L")},
            {"window minus one", 0, {szFaktura(661, 90)}, QStringLiteral("+50.0 L (-40L)")},
            // KSY11: 3 L, two five-minute steps
            {"ksy11", 3 | (2 << 8), {szFaktura(711, 54)}, QStringLiteral("+50.0 L (-4L)")},
            {"ksy11 window", 3 | (2 << 8), {szFaktura(705, 54)}, QStringLiteral("+50.0 L")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nazwa);
        SzWiersze r;
        r.tankowanie(720, 50);
        r.dodaj(K::Ubytek, 800).ZmianaPaliwa = -5;
        r.k.Faktury = &c.faktury;
        r.k.KSY11 = c.ksy11;
        TSzczegolyPods s;
        s.ListaZdarzen(14, false, r.k);
        ASSERT_EQ(s.Liczba(), int(c.faktury.size()) + 2);
        for (const TRekSzczegolPods &p : s.Pozycje())
            if (p.Rodzaj == 14) {
                EXPECT_EQ(p.Opis(), c.opisTankowania);
                EXPECT_EQ(p.Ilosc, 50);
                EXPECT_EQ(p.KolorTla, kTloSzczegolu);
            }
    }

    // the invoice's texts, an invoice inserted after details of equal time
    SzWiersze r;
    r.tankowanie(600, 45.6);
    const std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> f{szFaktura(600, 45, 50)};
    r.k.Faktury = &f;
    TSzczegolyPods s;
    s.ListaZdarzen(14, false, r.k);
    ASSERT_EQ(s.Liczba(), 2);
    const TRekSzczegolPods &fa = s.Pozycje()[1];
    EXPECT_EQ(fa.Rodzaj, 22);
    EXPECT_EQ(fa.Opis(), QStringLiteral("45.5 L"));
    EXPECT_EQ(fa.Lokalizacja(), QStringLiteral("Stacja Rolnik"));
    EXPECT_EQ(fa.Ilosc, 45);
    EXPECT_EQ(fa.KolorTla, kTloFaktury);
    EXPECT_EQ(fa.Dlugosc, 0);
    QString czas, opis, lok;
    ASSERT_TRUE(s.WierszSzczegolu(2, true, czas, opis, lok));
    EXPECT_EQ(opis, QStringLiteral("Faktura: 45.5 L"));
    EXPECT_EQ(czas, QStringLiteral("Pn ") + velmo::fromCp1250(Robocze::DataCzasTekstKrotki(fa.Czas)));
    ASSERT_TRUE(s.WierszSzczegolu(1, false, czas, opis, lok));
    EXPECT_EQ(opis, QStringLiteral("+45.6 L"));
    EXPECT_FALSE(s.WierszSzczegolu(3, true, czas, opis, lok));

    // invoices only with the refuel kind: the losses' list has none
    s.ListaZdarzen(15, false, r.k);
    EXPECT_EQ(s.Liczba(), 1);
}

TEST(EksploatacjaSzczegoly, TypedAndAdvancedPeriodsAndTheRebuildRule)
{
    SzWiersze r;
    W &a = r.dodaj(K::Okres, 0);
    a.UstawNazwaOkresu(QStringLiteral("Orka"));
    W &b = r.dodaj(K::Okres, 300);
    b.UstawNazwaOkresu(QStringLiteral("Siew"));
    r.tankowanie(100, 20).WierszOkresu = &a;
    r.tankowanie(400, 30).WierszOkresu = &b;
    r.tankowanie(500, 40).WierszOkresu = &b;
    r.tankowanie(1500, 50).WierszOkresu = &b; // the next day: outside the typed period

    TSzczegolyPods s;
    EXPECT_TRUE(s.ListaZdarzen(14, false, r.k));
    EXPECT_EQ(s.Liczba(), 3);
    // the same kind again: not rebuilt, unless forced
    r.k.Okres = QStringLiteral("Siew");
    EXPECT_FALSE(s.ListaZdarzen(14, false, r.k));
    EXPECT_EQ(s.Liczba(), 3);
    EXPECT_TRUE(s.ListaZdarzen(14, true, r.k));
    EXPECT_EQ(szOpisy(s), (std::vector<QString>{QStringLiteral("+30.0 L"), QStringLiteral("+40.0 L")}));
    EXPECT_FALSE(s.ListaZdarzen(0, true, r.k));
    // the typed times bound it too
    r.k.Od = kSzDzien + 450 / 1440.0;
    s.ListaZdarzen(14, true, r.k);
    EXPECT_EQ(szOpisy(s), (std::vector<QString>{QStringLiteral("+40.0 L")}));
    // a new run forgets the kind
    s.Zresetuj();
    EXPECT_EQ(s.Rodzaj, 0);
    EXPECT_EQ(s.LiczbaWezlow, 1);
    EXPECT_FALSE(s.SaSzczegoly);
}

TEST(EksploatacjaSzczegoly, MaximumSpeedAndEngineSpeedLines)
{
    SzWiersze r;
    r.dodaj(K::Jazda, 10).Predkosc = 120; // not a speed excess row
    W &p1 = r.dodaj(K::Predkosc, 20);
    p1.Predkosc = 70;
    r.dodaj(K::Predkosc, 30).Predkosc = 70; // an equal maximum later: the first counts
    r.dodaj(K::Predkosc, 2000).Predkosc = 99; // outside the typed period
    TSzczegolyPods s;
    ASSERT_TRUE(s.LiniaMaksPredkosci(r.k));
    ASSERT_EQ(s.Liczba(), 1);
    EXPECT_EQ(s.Pozycje()[0].Opis(), QStringLiteral("Prędkość max: 70 km/h"));
    EXPECT_EQ(s.Pozycje()[0].Czas, p1.Czas);
    EXPECT_EQ(s.Pozycje()[0].Rodzaj, 0);
    EXPECT_EQ(s.Pozycje()[0].KolorTla, kTloSzczegolu);

    // without a speed excess row in the period the list stays as it was
    SzWiersze brak;
    brak.dodaj(K::Jazda, 10).Predkosc = 50;
    EXPECT_FALSE(s.LiniaMaksPredkosci(brak.k));
    EXPECT_EQ(s.Liczba(), 1);

    // engine speed: the interval maximum gives time and value, the momentary one the place
    SzWiersze o;
    W &o1 = o.dodaj(K::Jazda, 10);
    o1.UstawObrotyMax(1800);
    W &o2 = o.dodaj(K::Jazda, 20);
    o2.UstawObrotyMax(2100);
    o2.Obroty = 900;
    W &o3 = o.dodaj(K::Obroty, 30);
    o3.UstawObrotyMax(2100); // equal: not greater
    o3.Obroty = 2500;
    o3.Dlugosc = 19.5;
    ASSERT_TRUE(s.LiniaMaksObrotow(o.k));
    EXPECT_EQ(s.Pozycje()[0].Opis(), QStringLiteral("RPM max: 2100"));
    EXPECT_EQ(s.Pozycje()[0].Czas, o2.Czas);
    EXPECT_EQ(s.Pozycje()[0].Lokalizacja(), o3.Lokalizacja);
    EXPECT_EQ(s.Pozycje()[0].Dlugosc, 19.5);
    // no interval figure above 0: the period's first row
    SzWiersze z;
    W &z1 = z.dodaj(K::Jazda, 10);
    z.dodaj(K::Jazda, 20);
    ASSERT_TRUE(s.LiniaMaksObrotow(z.k));
    EXPECT_EQ(s.Pozycje()[0].Czas, z1.Czas);
    EXPECT_EQ(s.Pozycje()[0].Opis(), QStringLiteral("RPM max: 0"));
}

TEST(EksploatacjaSzczegoly, TerminalCodeSumTemperaturePreviewAndTachograph)
{
    // no matching rows: only the "Suma: " line, at the current time
    SzWiersze r;
    r.dodaj(K::Kodowane, 10).KodZdarzenia = 7;
    r.k.Teraz = [] { return kSzDzien + 3; };
    TSzczegolyPods s;
    EXPECT_FALSE(s.ListaKoduTerminala(0, r.k));
    ASSERT_TRUE(s.ListaKoduTerminala(9, r.k));
    ASSERT_EQ(s.Liczba(), 1);
    EXPECT_TRUE(s.Pozycje()[0].Opis().startsWith(QStringLiteral("Suma: ")));
    EXPECT_EQ(s.Pozycje()[0].Czas, kSzDzien + 3);
    EXPECT_EQ(s.Rodzaj, 25);
    EXPECT_EQ(s.Kod, 9);
    EXPECT_TRUE(s.SaSzczegoly);

    // the preview with "Nie częściej niż:" empty: one row every 3 minutes, from all rows of the
    // day-range list (the typed times not applied)
    SzWiersze t;
    for (int m = 0; m <= 7; ++m) {
        W &w = t.dodaj(m == 4 ? K::TemperaturaMax : K::Jazda, m);
        w.Temperatura1 = 10 + m;
        w.Temperatura2 = 20 + m;
        w.NumerCzujnika = 1;
    }
    t.k.Od = kSzDzien + 5 / 1440.0; // not applied
    t.k.Temperatura1 = t.k.Temperatura2 = true;
    for (const QString &interwal : {QString(), QStringLiteral("abc")}) {
        s.PodgladTemperatury(interwal, false, t.k);
        EXPECT_EQ(s.Rodzaj, 24);
        ASSERT_EQ(s.Liczba(), 3);
        EXPECT_EQ(s.Pozycje()[1].Czas, kSzDzien + 3 / 1440.0);
        EXPECT_EQ(s.Pozycje()[2].Czas, kSzDzien + 6 / 1440.0);
    }
    // every 2 minutes with the alarms: the alarm row at minute 4 adds its class-23 detail
    s.PodgladTemperatury(QStringLiteral("2"), true, t.k);
    ASSERT_EQ(s.Liczba(), 5);
    EXPECT_EQ(s.Pozycje()[3].Rodzaj, 23);
    EXPECT_EQ(s.Pozycje()[3].Cieniowanie, 255);
    EXPECT_EQ(s.Pozycje()[3].Opis(), QStringLiteral("Max Temp1: 14"));

    // the tachograph list only when forced
    EXPECT_FALSE(s.ListaKartKierowcow(false, t.k));
    EXPECT_EQ(s.Rodzaj, 24);
}

TEST(EksploatacjaSzczegoly, VirtualLinesByMaskAndByIdentifier)
{
    SzWiersze r;
    // inputs 2 and 3 on means the implement works (mask 0b110, bits 0b110)
    r.wejscie(2, true, 60, 0b010);
    r.wejscie(3, true, 70, 0b110);  // ON
    r.wejscie(4, true, 80, 0b1110); // still matches: nothing
    r.wejscie(2, false, 100, 0b1100); // OFF
    r.wejscie(2, true, 130, 0b1110);  // ON
    TLiniaWirtualna m{QStringLiteral("Siewnik"), 0b110, 0b110, 0, 0};
    TSzczegolyPods s;
    s.Rodzaj = 14;
    s.ListaLiniiMaska(m, r.k);
    EXPECT_EQ(s.Rodzaj, 14); // the kind is left as it was
    EXPECT_EQ(szOpisy(s), (std::vector<QString>{QStringLiteral("Siewnik ON") + szTrwanie(30),
                                                QStringLiteral("Siewnik OFF") + szTrwanie(30),
                                                QStringLiteral("Siewnik ON")}));
    EXPECT_EQ(s.Pozycje()[1].RodzajWiersza, K::WejscieNieaktywne);
    r.k.BrakOFFWe = true;
    s.ListaLiniiMaska(m, r.k);
    EXPECT_EQ(szOpisy(s), (std::vector<QString>{QStringLiteral("Siewnik ON") + szTrwanie(30),
                                                QStringLiteral("Siewnik ON")}));

    // an RFID implement: input rows whose identifier's lowest 24 bits are the line's
    SzWiersze c;
    c.dodaj(K::WejscieAktywne, 60).IdKomponentu = 0x01000042;
    c.dodaj(K::WejscieAktywne, 65).IdKomponentu = 0x43;
    c.dodaj(K::WejscieNieaktywne, 105).IdKomponentu = 0x42;
    TLiniaWirtualna id{QStringLiteral("Brona"), 0, 0, 0x42, 1};
    s.ListaLiniiId(id, c.k);
    EXPECT_EQ(szOpisy(s), (std::vector<QString>{QStringLiteral("Brona ON") + szTrwanie(45),
                                                QStringLiteral("Brona OFF")}));
    EXPECT_EQ(s.Pozycje()[0].Rodzaj, 1);
    EXPECT_EQ(s.Pozycje()[1].Rodzaj, 2);
}

TEST(EksploatacjaSzczegoly, ClickRulesByParameterAndInputLine)
{
    SzWiersze r;
    r.tankowanie(100, 20);
    r.dodaj(K::Granica, 200).Kraj = 0;
    r.dodaj(K::AlarmLicznika, 300).CzasNaMagnesie = 25;
    r.wejscie(1, true, 400, 1);
    r.wejscie(5, true, 410, 0b10001);
    r.dodaj(K::Kodowane, 420).KodZdarzenia = 31;

    struct Case
    {
        std::int32_t id;
        bool odswiez;
        std::int32_t rodzaj; // the details kind after the click
        int liczba;
    };
    const std::vector<Case> cases{
            {12, true, 14, 1}, {37, true, 14, 1}, {13, true, 15, 1}, {2, true, 16, 1},
            {3, true, 16, 1},  {41, true, 27, 1}, {26, true, 23, 0}, {16, true, 17, 0},
            // a parameter without details empties the list, the kind kept
            {5, true, 17, 0},  {0, false, 17, 0}, {103, false, 17, 0},
            // the counters: the code of entry id - 70 of the whole report's table
            {71, true, 25, 2}, {70, true, 25, 1},
    };
    TSzczegolyPods s;
    std::vector<int> wpisy;
    const auto kod = [&wpisy](int i) {
        wpisy.push_back(i);
        return i == 1 ? 31 : 5;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(s.KlikParametru(c.id, r.k, kod), c.odswiez);
        EXPECT_EQ(s.Rodzaj, c.rodzaj);
        EXPECT_EQ(s.Liczba(), c.liczba);
    }
    EXPECT_EQ(wpisy, (std::vector<int>{1, 0}));
    EXPECT_EQ(s.Kod, 5);
    // "Brak działania licznika km" keeps the failure's minutes
    s.KlikParametru(41, r.k, kod);
    EXPECT_EQ(s.Pozycje()[0].Ilosc, 25);

    // standard input lines: the line's code gives the kind
    TSzczegolyPods::TLinieWejsc l;
    const std::vector<int> kody{0, 1, 105, 13, 112};
    l.KodLinii = [&kody](int id) { return id < int(kody.size()) ? kody[size_t(id)] : 0; };
    EXPECT_TRUE(s.KlikWejscia(1, l, r.k));
    EXPECT_EQ(s.Rodzaj, 1);
    EXPECT_EQ(s.Liczba(), 1);
    EXPECT_TRUE(s.KlikWejscia(2, l, r.k)); // input 5 (off line 105): kind 6
    EXPECT_EQ(s.Rodzaj, 6);
    EXPECT_EQ(s.Liczba(), 1);
    EXPECT_FALSE(s.KlikWejscia(3, l, r.k)); // code 13: nothing
    EXPECT_TRUE(s.KlikWejscia(4, l, r.k));
    EXPECT_EQ(s.Rodzaj, 13);
    EXPECT_FALSE(s.KlikWejscia(25, l, r.k));
    EXPECT_FALSE(s.KlikWejscia(0, l, r.k));

    // virtual lines: the descriptor at the line's code by its kind byte
    const std::vector<TLiniaWirtualna> linie{
            {}, {QStringLiteral("Pług"), 1, 1, 0, 0}, {QStringLiteral("Inna"), 0, 0, 0, 7}};
    l.Standardowe = false;
    l.LiczbaLinii = 2;
    l.KodLinii = [](int id) { return id; };
    l.Linia = [&linie](int c) {
        return c >= 1 && c < int(linie.size()) ? &linie[size_t(c)] : nullptr;
    };
    s.Rodzaj = 14;
    EXPECT_TRUE(s.KlikWejscia(1, l, r.k));
    ASSERT_EQ(s.Liczba(), 1);
    EXPECT_TRUE(s.Pozycje()[0].Opis().startsWith(QStringLiteral("Pług ON")));
    EXPECT_EQ(s.Rodzaj, 14);
    EXPECT_FALSE(s.KlikWejscia(2, l, r.k)); // kind byte 7
    EXPECT_FALSE(s.KlikWejscia(3, l, r.k)); // beyond the descriptors
}
