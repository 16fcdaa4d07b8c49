// The vehicle rows of the fleet state windows: building, new states in both windows, the derived
// values, tail values over fixture tails and the locations of moved vehicles.
#include "core/DateTime.h"
#include "maps/CacheGeoThrd.h"
#include "support/TestSupport.h"
#include "tracking/RekPojazdStanu.h"

#include <QDate>

#include <gtest/gtest.h>

#include <map>

using velmo::sledzenie::OczyscNazweKierowcy;
using velmo::sledzenie::TWierszePojazdowStanu;
using Okno = TWierszePojazdowStanu::Okno;

namespace {

velmo::TDanePojazdu pojazd(std::int32_t id, std::int32_t sn, const char *nazwa)
{
    velmo::TDanePojazdu p;
    p.Id = id;
    p.SN = sn;
    p.Nazwa = QString::fromLatin1(nazwa);
    // Includes -1 and 99 to show that every category id goes through the name lookup, which gives
    // K-1 and the missing-entry text.
    p.Kategorie = {1, 2, -1, 99};
    return p;
}

struct Fixture
{
    std::map<std::int32_t, TStanPojazdu> stany;
    bool ogony = true;
    // Read through the teraz service on each call, so it can be changed after the rows are built.
    double teraz = 46000.5; // noon
    int wywolaniaObszarow = 0, wywolaniaAdresow = 0;
    std::map<std::pair<int, int>, QString> obszary; // by latitude DDMM, longitude DDMM

    TWierszePojazdowStanu::TUslugi uslugi()
    {
        TWierszePojazdowStanu::TUslugi u;
        u.nazwaKategorii = [](std::int32_t id) {
            return id == 99 ? QStringLiteral("Brak w bazie") : QStringLiteral("K%1").arg(id);
        };
        u.nazwaKierowcyPojazdu = [](std::int32_t, std::int32_t k) {
            // Raw names for the clean-up: 5 ends with a separate T, 6 has two words run together
            // and 7 is already in its final form.
            switch (k) {
            case 5: return QStringLiteral("Abcd Efg T");
            case 6: return QStringLiteral("AbcdEfg");
            case 7: return QStringLiteral("Abcd efg");
            default: return QString();
            }
        };
        u.wlaczOdpytywanie = [] {};
        // Returns a pointer into the map, or null for a vehicle without an entry.
        u.stanPojazdu = [this](std::int32_t id) -> const TStanPojazdu * {
            const auto f = stany.find(id);
            return f == stany.end() ? nullptr : &f->second;
        };
        u.ogonyWczytane = [this] { return ogony; };
        u.dlugoscOgona = [] { return 24; };
        u.nazwyObszarow = [this](double dl, double sz) {
            ++wywolaniaObszarow;
            // The service gets longitude first, but the map key has latitude first. The tests use
            // whole degrees, where 52.0 * 100 equals the DDMM value 5200; with minutes the two
            // could differ.
            const auto f = obszary.find({int(sz * 100), int(dl * 100)});
            return f == obszary.end() ? QString() : f->second;
        };
        u.adres = [this](double, double) {
            ++wywolaniaAdresow;
            return QStringLiteral("Poznań, Główna 1");
        };
        // Only serial number 77 has a fuel estimate; a negative result means there is none.
        u.stanPaliwa = [](std::int32_t sn, double, TDateTime) { return sn == 77 ? 12.4 : -1.0; };
        u.alarmyWejscWirtualnych = [](std::int32_t, std::uint32_t wejscia,
                                      std::vector<TRekKomunikatDoWyswietlenia> &l) {
            // The alarm depends on the input bit of value 2, and its name contains a bar so that a
            // test can see the bar removed.
            if (wejscia & 2) {
                TRekKomunikatDoWyswietlenia k;
                k.Nazwa = "Drzwi|otwarte";
                l.push_back(k);
            }
        };
        u.baza = [] { return nullptr; };
        u.teraz = [this] { return teraz; };
        return u;
    }
};

// A reported state of kind 1 received at 46000.45, 72 minutes before the fixture's noon. Tests
// change single fields from here.
TStanPojazdu stan(std::int32_t id, std::int32_t sn)
{
    TStanPojazdu e;
    e.IdPojazdu = id;
    e.SN = sn;
    // The state's own id marks the row as reported; an entry with only IdPojazdu set counts as not
    // reported.
    e.Stan.UstawIdZdarzenia(id);
    e.Stan.UstawSN(sn);
    e.Stan.UstawCzasOdbioru(46000.45);
    e.Stan.UstawStan2(1);
    // The temperatures are stored at offsets 148 and 172, and 255 in both gives an empty
    // temperature text.
    e.Stan.zapisz<std::int32_t>(148, 255);
    e.Stan.zapisz<std::int32_t>(172, 255);
    return e;
}

TRekZdarzenieLite punkt(TDateTime czas, bool zaplon, std::uint8_t predkosc, std::int32_t ll)
{
    TRekZdarzenieLite p;
    p.UstawCzas(czas);
    // Ignition is the lowest bit of the inputs.
    p.UstawWejscia(zaplon ? 1 : 0);
    p.UstawPredkosc(predkosc);
    p.UstawFlagi(1);
    p.UstawLL(ll);
    return p;
}

} // namespace

TEST(RekPojazdStanu, RowsFromTheBase)
{
    Fixture f;
    TWierszePojazdowStanu older(Okno::Tabela, f.uslugi());
    TWierszePojazdowStanu newer(Okno::StanFloty, f.uslugi());
    auto a = pojazd(30, 300, "Trzeci");
    // Two 16-bit halves, both in tens: the upper 50 is the correction 500, the lower 1500 is the
    // interval 15000.
    a.KSY27 = (50 << 16) | 1500; // interval 15000, correction 500
    // Bit 13 switches the row to engine hours.
    a.K3EX = 1 << 13;
    // Out of id order on purpose, so that sorted and unsorted rows differ.
    const std::vector<velmo::TDanePojazdu> baza = {a, pojazd(10, 100, "Pierwszy"),
                                                    pojazd(20, 200, "Drugi")};
    older.UtworzWiersze(baza);
    newer.UtworzWiersze(baza);
    EXPECT_EQ(older.Wiersz(0).IdPojazdu, 30) << "the older table keeps the base order";
    EXPECT_EQ(newer.Wiersz(0).IdPojazdu, 10) << "the newer window sorts by vehicle id";
    EXPECT_EQ(newer.Indeks(30), 2);
    // -1 stands for an unknown vehicle, so callers must check it before using it as a row index.
    EXPECT_EQ(newer.Indeks(31), -1);
    const TRekPojazdStanu &w = *newer.WgId(30);
    EXPECT_EQ(w.Nazwa, QStringLiteral("Trzeci"));
    EXPECT_EQ(w.Kategorie, (std::array<QString, 4>{"K1", "K2", "K-1", "Brak w bazie"}));
    EXPECT_TRUE(w.Motogodziny);
    EXPECT_EQ(w.InterwalPrzegladu, 15000);
    EXPECT_EQ(w.KorektaPrzegladu, 500);
    // -1 means not calculated yet, as 0 would be a valid result.
    EXPECT_EQ(w.OstatniPostoj, -1);
    EXPECT_EQ(w.StartPracy, -1.0);
}

TEST(RekPojazdStanu, DriverNameCleanUp)
{
    // A closing T is removed, a capital or digit directly after a lower-case letter gets a space
    // before it, and outer spaces go. Names already in form and empty ones stay unchanged.
    const std::pair<const char *, const char *> przypadki[] = {
            {"Abcd Efg T", "Abcd Efg"}, {"AbcdEfg", "Abcd Efg"}, {"Abcd efg", "Abcd efg"},
            {"  Abcd Efg  ", "Abcd Efg"}, {"AbcdEfgT", "Abcd Ef"}, {"abc1", "abc 1"},
            {"Abcd", "Abcd"},           {"", ""},
            // Polish lower-case letters are lower-case, the upper-case ones start a word
            {"Wiśniewska Anna", "Wiśniewska Anna"}, {"ŁukaszŻak T", "Łukasz Żak"},
    };
    for (const auto &[z, na] : przypadki)
        EXPECT_EQ(OczyscNazweKierowcy(QString::fromUtf8(z)), QString::fromUtf8(na)) << z;
    // an unknown driver keeps the one name every window gives him (it was "Kierowca :20005")
    for (const char *z : {"Kierowca:20005 ", "Kierowca:7"})
        EXPECT_EQ(OczyscNazweKierowcy(QString::fromUtf8(z)), QString::fromUtf8(z).trimmed()) << z;
}

TEST(RekPojazdStanu, NewStateInBothWindows)
{
    Fixture f;
    TWierszePojazdowStanu older(Okno::Tabela, f.uslugi());
    TWierszePojazdowStanu newer(Okno::StanFloty, f.uslugi());
    for (auto *w : {&older, &newer})
        w->UtworzWiersze({pojazd(1, 11, "A"), pojazd(2, 22, "B")});

    TStanPojazdu e = stan(2, 22);
    // The two driver ids differ so that the source shows: the older table names driver 5 from
    // here, the newer window names driver 6 from slot 1.
    e.Stan.UstawIDD(5);                      // the state's driver id
    e.Stan.zapisz<std::int16_t>(144, 6);     // the slot-1 driver
    e.Stan.BlokStanow = TBlokStanow{};
    // The layout of one icon entry: kind in byte 0, number in byte 8, name length in byte 12 and
    // the name itself from byte 13.
    e.Stan.BlokStanow->at(0) = 10;
    e.Stan.BlokStanow->at(8) = 4;            // icon number 4
    e.Stan.BlokStanow->at(12) = 3;
    std::memcpy(e.Stan.BlokStanow->data() + 13, "Zap", 3);
    // Byte 0 is the kind of the reading. Only kind 7 becomes the state's data block in the newer
    // window.
    e.BlokP7[0] = 7;
    // A marker far from the start, to show that the content is copied along with the kind.
    e.BlokP7[20] = 0x5A;
    TRekKomunikatTerminala k;
    k.CZ = 46000.4;
    k.TR = "tekst";
    e.Komunikaty.push_back(k);

    // The result is the index of the changed row; vehicle 2 sits in row 1.
    EXPECT_EQ(older.NowyStanPojazdu(2, e), 1);
    EXPECT_EQ(newer.NowyStanPojazdu(2, e), 1);
    EXPECT_EQ(newer.NowyStanPojazdu(3, e), -1) << "a vehicle added after the login is ignored";

    // References to the rows themselves, so they show what the calls above stored.
    const TRekPojazdStanu &o = older.Wiersz(1);
    const TRekPojazdStanu &n = newer.Wiersz(1);
    EXPECT_EQ(o.Kierowca, QStringLiteral("Abcd Efg T")) << "the older table as the cache gives it";
    EXPECT_EQ(n.Kierowca, QStringLiteral("Abcd Efg")) << "slot 1 (6), cleaned up";
    EXPECT_DOUBLE_EQ(n.OstatniRaport, 46000.45);
    EXPECT_TRUE(n.Swiezy);
    EXPECT_EQ(n.Komunikaty.size(), 1u);
    ASSERT_TRUE(n.Stan.BlokDanych.has_value()) << "a reading of kind 7 is the state's block";
    EXPECT_EQ(n.Stan.BlokDanych->at(20), 0x5A);
    EXPECT_EQ(n.PomiarLogKier[20], 0x5A);
    EXPECT_FALSE(o.Stan.BlokDanych.has_value()) << "the older table keeps the state's own";
    const auto ikony = TWierszePojazdowStanu::Ikony(n);
    ASSERT_EQ(ikony.size(), 1u);
    EXPECT_EQ(ikony[0].Rodzaj, 10);
    EXPECT_EQ(ikony[0].Numer, 4);
    EXPECT_EQ(ikony[0].Nazwa, QStringLiteral("Zap"));

    // a reading of another kind leaves the state without a block; slot 1 at 0 gives no name
    e.BlokP7[0] = 3;
    e.Stan.zapisz<std::int16_t>(144, 0);
    // The new state has no icon block, so the icons of the earlier one must go rather than stay in
    // the row.
    e.Stan.BlokStanow.reset();
    newer.NowyStanPojazdu(2, e);
    EXPECT_FALSE(newer.Wiersz(1).Stan.BlokDanych.has_value());
    EXPECT_TRUE(newer.Wiersz(1).Kierowca.isEmpty());
    EXPECT_FALSE(newer.Wiersz(1).IkonyWejsc.has_value());
    EXPECT_TRUE(TWierszePojazdowStanu::Ikony(newer.Wiersz(1)).empty());
}

TEST(RekPojazdStanu, FirstFillNamesTheDriverOfTheStateAndSkipsEmptyEntries)
{
    Fixture f;
    TStanPojazdu e = stan(1, 11);
    // Here the state's driver id decides, unlike in NowyStanPojazdu, where the newer window takes
    // slot 1. Driver 7 from the slot would give Abcd efg, so the two sources can be told apart.
    e.Stan.UstawIDD(6);
    e.Stan.zapisz<std::int16_t>(144, 7);
    f.stany[1] = e;
    TStanPojazdu pusty;
    pusty.IdPojazdu = 2; // no report yet: the state carries no vehicle id
    f.stany[2] = pusty;
    bool odpytywanie = false;
    // The services are a plain copy, so a single one can be replaced before the rows are built.
    auto u = f.uslugi();
    u.wlaczOdpytywanie = [&] { odpytywanie = true; };
    TWierszePojazdowStanu newer(Okno::StanFloty, u);
    newer.UtworzWiersze({pojazd(1, 11, "A"), pojazd(2, 22, "B")});
    newer.WypelnijZeStanow();
    EXPECT_TRUE(odpytywanie);
    EXPECT_EQ(newer.Wiersz(0).Kierowca, QStringLiteral("Abcd Efg")) << "driver 6, cleaned";
    // States loaded by the first fill are not marked as fresh; NowyStanPojazdu sets that mark.
    EXPECT_FALSE(newer.Wiersz(0).Swiezy);
    EXPECT_FALSE(newer.Wiersz(1).Zgloszony());
}

TEST(RekPojazdStanu, DerivedValues)
{
    Fixture f;
    TWierszePojazdowStanu w(Okno::StanFloty, f.uslugi());
    auto mth = pojazd(1, 11, "M");
    mth.K3EX = 1 << 13;
    // Counted in tens like the kilometres: 25 gives 250 hours, with a correction of 0.
    mth.KSY27 = 25;                           // 250 hours
    auto km = pojazd(2, 77, "K");
    km.KSY27 = (50 << 16) | 1000;             // 10000 km, correction 500
    w.UtworzWiersze({mth, km});
    // Both references are used to the end of the test: each new state updates the row in place,
    // and some fields are set through them by hand.
    TRekPojazdStanu &m = w.Wiersz(0);
    TRekPojazdStanu &k = w.Wiersz(1);

    // no state yet: nothing of the state shows, the counters start from zero
    EXPECT_TRUE(TWierszePojazdowStanu::TekstStatusu(k, Okno::Tabela).isEmpty());
    EXPECT_TRUE(w.TekstTemperatury(k).isEmpty());
    EXPECT_EQ(TWierszePojazdowStanu::Obroty(k), -1);
    EXPECT_EQ(TWierszePojazdowStanu::Predkosc(k), -1);
    EXPECT_EQ(TWierszePojazdowStanu::Licznik(k), -1);
    // This vehicle has an estimate of 12.4 in the fixture, yet the result is 0, as it has not
    // reported yet.
    EXPECT_EQ(w.Paliwo(k), 0);
    // Interval 10000 plus correction 500, with the distance counter taken as 0.
    EXPECT_EQ(TWierszePojazdowStanu::TekstPrzegladu(k), QStringLiteral("10500"));
    EXPECT_EQ(TWierszePojazdowStanu::TekstMotogodzin(m), QStringLiteral("0.00"));
    EXPECT_EQ(TWierszePojazdowStanu::TekstPrzegladu(m), QStringLiteral("250.00"));
    EXPECT_TRUE(TWierszePojazdowStanu::TekstMotogodzin(k).isEmpty());

    // One sensor at 255 is left out: 255 and 12 give 12stC, while 12 and 255 keep the separator
    // after the first value. Engine and road speed show for kinds 1 and 3; for 0, 2 and 4 they are
    // -1, although every state carries 1200 and 50.
    struct Przypadek
    {
        std::uint8_t rodzaj;
        std::int32_t t1, t2;
        const char *status, *temperatura;
        std::int32_t obroty, predkosc;
    } const przypadki[] = {
            {1, 255, 12, "Aktywność", "12stC", 1200, 50},
            {4, 12, 255, "Aktywność", "12stC / ", -1, -1},
            {2, 21, 4, "Czuwanie", "21stC / 4stC", -1, -1}, // standby hides the speeds
            {3, 255, 255, "SMS", "", 1200, 50},
            {0, 255, 255, "", "", -1, -1},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(int(p.rodzaj));
        TStanPojazdu e = stan(2, 77);
        e.Stan.UstawStan2(p.rodzaj);
        e.Stan.zapisz<std::int32_t>(148, p.t1);
        e.Stan.zapisz<std::int32_t>(172, p.t2);
        e.Stan.UstawOBR(1200);
        e.Stan.UstawPredkosc(50);
        w.NowyStanPojazdu(2, e);
        EXPECT_EQ(TWierszePojazdowStanu::TekstStatusu(k, Okno::StanFloty),
                  QString::fromUtf8(p.status));
        EXPECT_EQ(w.TekstTemperatury(k), QString::fromLatin1(p.temperatura));
        EXPECT_EQ(TWierszePojazdowStanu::Obroty(k), p.obroty);
        EXPECT_EQ(TWierszePojazdowStanu::Predkosc(k), p.predkosc);
    }
    EXPECT_EQ(TWierszePojazdowStanu::KoloryStatusu(QStringLiteral("SMS"))->Tlo,
              velmo::kolorRGB(0, 31, 95));
    EXPECT_EQ(TWierszePojazdowStanu::KoloryStatusu(QStringLiteral("SMS"))->Tekst,
              velmo::kolorRGB(255, 255, 255));
    EXPECT_EQ(TWierszePojazdowStanu::KoloryStatusu(QStringLiteral("Czuwanie"))->Tlo,
              velmo::kolorRGB(149, 216, 241));
    // Colours are chosen by the status text, so a row without a status has none.
    EXPECT_FALSE(TWierszePojazdowStanu::KoloryStatusu(QString()).has_value());

    // service and engine hours
    TStanPojazdu e = stan(2, 77);
    e.Stan.UstawLL(31000);
    w.NowyStanPojazdu(2, e);
    // Set on the row by hand, so the expected value depends only on the counter and the interval.
    k.KorektaPrzegladu = 0;
    k.InterwalPrzegladu = 15000;
    // 31000 is 1000 past the second full interval of 15000, so 14000 are left.
    EXPECT_EQ(TWierszePojazdowStanu::TekstPrzegladu(k), QStringLiteral("14000"));
    EXPECT_EQ(TWierszePojazdowStanu::Licznik(k), 31000);
    TStanPojazdu em = stan(1, 11);
    em.Stan.zapisz<std::int32_t>(166, 30000); // 500 hours
    w.NowyStanPojazdu(1, em);
    // The counter at 166 is in minutes: 30000 / 60 gives 500 hours. That is exactly two intervals
    // of 250, so a full interval is left rather than 0.
    EXPECT_EQ(TWierszePojazdowStanu::TekstPrzegladu(m), QStringLiteral("250.00"));
    EXPECT_EQ(TWierszePojazdowStanu::TekstMotogodzin(m), QStringLiteral("500.00"));
    em.Stan.zapisz<std::int32_t>(166, 90);
    w.NowyStanPojazdu(1, em);
    // The decimals are a part of an hour, not minutes: 90 minutes are 1.50.
    EXPECT_EQ(TWierszePojazdowStanu::TekstMotogodzin(m), QStringLiteral("1.50"));
    m.InterwalPrzegladu = 0;
    // An interval of 0 means that no service is planned, and the text stays empty.
    EXPECT_TRUE(TWierszePojazdowStanu::TekstPrzegladu(m).isEmpty());

    // fuel: the estimate when there is one (SN 77), else the state's level, whole litres
    e.Stan.UstawPaliwoBDZ(56.6);
    w.NowyStanPojazdu(2, e);
    em.Stan.UstawPaliwoBDZ(56.6);
    w.NowyStanPojazdu(1, em);
    // The estimate 12.4 wins over the level of 56.6 in the state and is rounded to 12.
    EXPECT_EQ(w.Paliwo(k), 12);
    // Serial number 11 has no estimate, so the level is used; it is rounded to the nearest litre,
    // 56.6 to 57 and 0.3 to 0.
    EXPECT_EQ(w.Paliwo(m), 57);
    em.Stan.UstawPaliwoBDZ(0.3);
    w.NowyStanPojazdu(1, em);
    EXPECT_EQ(w.Paliwo(m), 0);

    // communicator: the items' names, the virtual-input alarms appended once per new state
    e.Stan.UstawWejscia(2);
    TRekKomunikatTerminala t;
    e.Komunikaty = {t};
    w.NowyStanPojazdu(2, e);
    // Named after the state was taken in, since a new state replaces the row's items.
    k.Komunikaty[0].Nazwa = "Trasa|1";
    EXPECT_EQ(w.TekstKomunikacji(k), QStringLiteral("Trasa1; Drzwiotwarte"));
    // The second call must give the same text; adding the alarm again on each call would repeat
    // it.
    EXPECT_EQ(w.TekstKomunikacji(k), QStringLiteral("Trasa1; Drzwiotwarte"));
}

TEST(RekPojazdStanu, TailValuesOverFixtureTailsInBothModes)
{
    Fixture f;
    f.teraz = 46000.5; // noon
    const double dzis = 46000;
    // ignition on with driving from 20:00 yesterday to 02:00 today every 10 minutes, then off;
    // standing (speed 0) from 11:00
    TStanPojazdu e = stan(1, 11);
    std::int32_t ll = 1000;
    // m is in minutes from midnight: -240 is 20:00 yesterday, 120 is 02:00 and 720 is noon. Of the
    // 97 points, 37 have the ignition on and each of those adds 1 to the counter.
    for (int m = -240; m <= 720; m += 10) {
        const bool zaplon = m <= 120;
        const bool jedzie = m <= 120;
        if (jedzie)
            ll += 1;
        // From 02:10 to 10:50 the ignition is off but the speed is 5, so standing starts only at
        // 11:00.
        e.OgonPozycji.push_back(punkt(dzis + m / 1440.0, zaplon, jedzie ? 60 : (m < 660 ? 5 : 0), ll));
    }
    f.stany[1] = e;
    TWierszePojazdowStanu w(Okno::StanFloty, f.uslugi());
    w.UtworzWiersze({pojazd(1, 11, "A"), pojazd(2, 22, "B"), pojazd(3, 33, "C")});

    f.ogony = false;
    // The service says the tails are not loaded, so the pass changes nothing even though the state
    // already has one.
    EXPECT_TRUE(w.WartosciOgonow(true).empty());
    EXPECT_EQ(w.Wiersz(0).CzasPracy, -1) << "nothing until the tails are loaded";

    f.ogony = true;
    // last hours: the whole tail
    EXPECT_EQ(w.WartosciOgonow(true), std::vector<int>{0}) << "no entry for 2: the pass stops";
    const TRekPojazdStanu &r = w.Wiersz(0);
    // From 11:00, the first point with speed 0, to noon.
    EXPECT_EQ(r.OstatniPostoj, 60);
    // 20:00 to 02:00 with the ignition on, 6 hours in minutes.
    EXPECT_EQ(r.CzasPracy, 360);
    EXPECT_DOUBLE_EQ(r.StartPracy, dzis - 240 / 1440.0);
    // The first point already reads 1001 and the last driving one 1037, which gives 36 and not 37.
    EXPECT_EQ(r.Dystans, 36);
    EXPECT_TRUE(w.WartosciOgonow(true).empty()) << "unchanged values change no row";

    // since midnight: today's records only, the work start not before 00:00
    EXPECT_EQ(w.WartosciOgonow(false), std::vector<int>{0});
    EXPECT_EQ(r.OstatniPostoj, 60);
    EXPECT_DOUBLE_EQ(r.StartPracy, dzis);
    EXPECT_EQ(r.CzasPracy, 130) << "00:00..02:00 and the step reaching back over midnight";
    // The counter reads 1025 at midnight and 1037 at 02:00.
    EXPECT_EQ(r.Dystans, 12);
    // The row of vehicle 2 keeps its starting value, as the pass ended at its missing entry.
    EXPECT_EQ(w.Wiersz(1).CzasPracy, -1);
}

TEST(RekPojazdStanu, LocationsOfMovedVehiclesOnly)
{
    Fixture f;
    // The only named area. Vehicle 1 stands in it from the start, and vehicle 2 moves there later.
    f.obszary[{5200, 1700}] = QStringLiteral("Baza; Parking");
    auto u = f.uslugi();
    TWierszePojazdowStanu w(Okno::StanFloty, u);
    w.UtworzWiersze({pojazd(1, 11, "A"), pojazd(2, 22, "B")});
    TStanPojazdu a = stan(1, 11);
    a.Stan.UstawSzerokoscDDMM(5200);
    a.Stan.UstawDlugoscDDMM(1700);
    TStanPojazdu b = stan(2, 22);
    b.Stan.UstawSzerokoscDDMM(5300);
    b.Stan.UstawDlugoscDDMM(1800);
    // Lokalizacje works on positions stored in the rows, so the states have to be passed in first.
    w.NowyStanPojazdu(1, a);
    w.NowyStanPojazdu(2, b);

    EXPECT_EQ(w.Lokalizacje(), (std::vector<int>{0, 1}));
    EXPECT_EQ(w.Wiersz(0).Lokalizacja, QStringLiteral("Baza; Parking"));
    EXPECT_EQ(w.Wiersz(1).Lokalizacja, QStringLiteral("Poznań, Główna 1"));
    EXPECT_EQ(f.wywolaniaAdresow, 1) << "a position inside areas is not geocoded";

    // nothing moved: nothing asked again
    EXPECT_TRUE(w.Lokalizacje().empty());
    // Two area lookups so far, one for each vehicle; the second pass adds none because the
    // positions are the same.
    EXPECT_EQ(f.wywolaniaObszarow, 2);
    b.Stan.UstawSzerokoscDDMM(5200);
    b.Stan.UstawDlugoscDDMM(1700);
    w.NowyStanPojazdu(2, b);
    EXPECT_EQ(w.Lokalizacje(), std::vector<int>{1});
    // Only the moved vehicle is looked up, so the count goes up by one.
    EXPECT_EQ(f.wywolaniaObszarow, 3);
    EXPECT_EQ(w.Wiersz(1).Lokalizacja, QStringLiteral("Baza; Parking"));
    w.UniewaznijLokalizacje();
    // Both areas are asked for again, which takes the count from 3 to 5, but the texts come out
    // the same and so no row is reported as changed.
    EXPECT_TRUE(w.Lokalizacje().empty());
    EXPECT_EQ(f.wywolaniaObszarow, 5);
}

TEST(RekPojazdStanu, OlderTableDecodesThroughTheMapServerWhenAllowed)
{
    Fixture f;
    auto u = f.uslugi();
    // The shared fixture leaves this service unset; here it turns on decoding through the map
    // server.
    u.dekodowanieMapa = [] { return true; };
    std::size_t zapytania = 0;
    // Gets all open queries in one list and writes the answers into the same entries. The order
    // follows the rows, so entry 0 belongs to vehicle 1.
    u.dekodujAdresy = [&](std::vector<TRekZapytanieAdresu> &l) {
        zapytania = l.size();
        l[0].Adres.PelnyAdres = QStringLiteral("Gniezno");
        // the second one stays unresolved
    };
    TWierszePojazdowStanu w(Okno::Tabela, u);
    // The third vehicle never gets a state and so has no position to ask for.
    w.UtworzWiersze({pojazd(1, 11, "A"), pojazd(2, 22, "B"), pojazd(3, 33, "C")});
    for (std::int32_t id : {1, 2}) {
        TStanPojazdu e = stan(id, id * 11);
        // 5001 and 5002 lie in no area of the fixture, so both positions need an address.
        e.Stan.UstawSzerokoscDDMM(std::int16_t(5000 + id));
        e.Stan.UstawDlugoscDDMM(1700);
        w.NowyStanPojazdu(id, e);
    }
    w.Lokalizacje();
    EXPECT_EQ(zapytania, 2u) << "the vehicle without a position is not asked for";
    EXPECT_EQ(w.Wiersz(0).Lokalizacja, QStringLiteral("Gniezno"));
    // A query without an answer shows a question mark, which sets it apart from a vehicle without
    // a position, whose text stays empty.
    EXPECT_EQ(w.Wiersz(1).Lokalizacja, QStringLiteral("?"));
    EXPECT_TRUE(w.Wiersz(2).Lokalizacja.isEmpty());
    // The lookup of single addresses is not used when the map server does the decoding, not even
    // for the unanswered query.
    EXPECT_EQ(f.wywolaniaAdresow, 0);
}
