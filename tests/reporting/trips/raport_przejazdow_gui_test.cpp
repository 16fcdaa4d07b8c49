// The older trips report over hand-made position lists: halts against stops by the ignition share,
// a dropped stop joining its drives, area stays with their minimum and the last-positions rule,
// drives cut by driver changes, street stretches around stops, the order of rows of one time, the
// marking that never reaches the summary part, the marking's period, cell texts and the export.
#include "core/Cp1250.h"
#include "core/RoboczeGeometria.h"
#include "events/DostepBDZ.h"
#include "maps/CacheGeo.h"
#include "maps/CacheGeoThrd.h"
#include "maps/Obsl_Obszary.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/episodes/Obsl_ZmianyObszarow.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/trips/RaportPrzejazdow.h"
#include "support/TestSupport.h"
#include "tables/BXML_Obszary.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

constexpr double kSekunda = 1.0 / 86400;
constexpr double kStart = 46083.25;

using W = TRaportPrzejazdow;

// A position `s` seconds after the start at the given latitude (longitude 21.05).
TRekZdarzenieStare poz(double s, int predkosc, bool zaplon, double szer = 51.5, int ds = 0)
{
    TRekZdarzenieStare r;
    r.UstawCzas(kStart + s * kSekunda);
    int dd = 0, fr = 0;
    Robocze::StopnieNaDDMM(szer, dd, fr);
    r.UstawSzerokoscDDMM(std::int16_t(dd));
    r.UstawSzerokoscUlamek(std::int16_t(fr));
    Robocze::StopnieNaDDMM(21.05, dd, fr);
    r.UstawDlugoscDDMM(std::int16_t(dd));
    r.UstawDlugoscUlamek(std::int16_t(fr));
    r.UstawPredkosc(std::uint8_t(predkosc));
    r.UstawWejscia(zaplon ? 1 : 0);
    r.UstawDS1(ds);
    r.UstawDS2(ds);
    r.UstawDS3(ds);
    return r;
}

struct Raport
{
    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    std::shared_ptr<TOBXML_Obszary> tabela = std::make_shared<TOBXML_Obszary>();
    TOCacheUwag uwagi;
    W r;
    Raport()
    {
        // "Baza" covers latitudes 52.00 .. 52.10
        auto o = std::make_unique<TRekObszary>();
        o->ID = 1;
        o->NZ = QStringLiteral("Baza");
        o->X1 = 21.00;
        o->Y1 = 52.00;
        o->X2 = 21.10;
        o->Y2 = 52.10;
        o->T2 = 30;
        tabela->Dodaj(std::move(o));
        r.DetektorObszarow().Obszary().UstawTabele(tabela);
        velmo::mapy::obszaryZmienione();
        r.Uwagi = &uwagi;
        r.IdPojazdu = 7;
        r.Dekoder = [](velmo::ZrodloAdresowTrasy) { return std::shared_ptr<velmo::DekoderTrasy>(); };
        r.Opcje.InformacjaOPozycji = false;
        r.Opcje.Ulice = false;
    }
    void oblicz(std::vector<TRekZdarzenieStare> p)
    {
        r.Dostep().Zdarzenia = std::move(p);
        r.Dostep().Od = kStart;
        r.Dostep().Do = kStart + 1;
        r.Oblicz();
    }
    std::vector<int> rodzaje() const
    {
        std::vector<int> k;
        for (const auto &w : r.Wiersze)
            k.push_back(w->Rodzaj);
        return k;
    }
};

// drive, a standing stretch at `s0` whose second and third positions have the given ignition and
// times, then a drive
std::vector<TRekZdarzenieStare> postoj(double offSek, double onSek)
{
    return {poz(0, 50, true, 51.51, 0),      poz(60, 0, true, 51.51, 1000),
            poz(60 + offSek, 0, false, 51.51, 1000), poz(60 + offSek + onSek, 0, true, 51.51, 1000),
            poz(300, 50, true, 51.52, 2000), poz(400, 50, true, 51.53, 3000),
            poz(500, 50, true, 51.54, 4000)};
}

} // namespace

TEST(OlderTripsReport, IgnitionShareDecidesHaltOrStop)
{
    struct P
    {
        double off, on;
        int rodzaj, procent;
    } przypadki[] = {{49, 51, W::Zatrzymanie, 51}, {50, 50, W::Postoj, 50}, {90, 10, W::Postoj, 10}};
    for (const P &c : przypadki) {
        Raport t;
        t.oblicz(postoj(c.off, c.on));
        ASSERT_EQ(t.r.Odcinki.size(), 3u) << c.off;
        EXPECT_EQ(t.r.Odcinki[1]->Rodzaj, c.rodzaj) << c.off;
        EXPECT_EQ(t.r.Odcinki[1]->ProcentZaplonu, c.procent) << c.off;
        EXPECT_EQ(t.r.Odcinki[0]->Rodzaj, W::Jazda);
        EXPECT_EQ(t.r.Odcinki[2]->Rodzaj, W::Jazda);
        EXPECT_EQ(t.r.Odcinki[2]->Dystans2, 3000); // from the stop's end (1000) to the last (4000)
        EXPECT_EQ(t.r.Odcinki[1]->Dystans2, 1000); // the counter at the stop's start
    }
}

TEST(OlderTripsReport, StopBelowMinimumJoinsItsDrives)
{
    struct P
    {
        int minimum;
        std::vector<int> odcinki;
    } przypadki[] = {{1, {W::Jazda, W::Postoj, W::Jazda}}, {2, {W::Jazda}}};
    for (const P &c : przypadki) {
        Raport t;
        t.r.Opcje.MinCzasPostoju = c.minimum;
        t.oblicz(postoj(90, 10)); // a stop of 100 s: one whole minute
        std::vector<int> k;
        for (const auto &s : t.r.Odcinki)
            k.push_back(s->Rodzaj);
        EXPECT_EQ(k, c.odcinki) << c.minimum;
        if (c.odcinki.size() == 1) {
            EXPECT_EQ(t.r.Odcinki[0]->PierwszyIndeks, 0);
            EXPECT_EQ(t.r.Odcinki[0]->KoncowyIndeks, 6);
            EXPECT_EQ(t.r.Odcinki[0]->Dystans1, 4000);
        }
    }
}

TEST(OlderTripsReport, AreaStaysHonourMinimumAndLastPositions)
{
    // every area's minimum stay starts at 5 minutes; the stay is entered at 60 s
    struct P
    {
        const char *nazwa;
        double wyjazd;   // seconds of the first position outside again; <0 never left
        int poWjezdzie;  // positions after the entry when it is never left
        bool wiersz;
    } przypadki[] = {
            {"six minutes", 60 + 360, 0, true},
            {"three minutes", 60 + 180, 0, false},
            {"last entry with 5 positions after", -1, 5, false},
            {"last entry with 6 positions after", -1, 6, true},
    };
    for (const P &c : przypadki) {
        Raport t;
        std::vector<TRekZdarzenieStare> p = {poz(0, 50, true, 51.9), poz(60, 50, true, 52.05)};
        if (c.wyjazd > 0) {
            p.push_back(poz(c.wyjazd, 50, true, 51.9));
            for (int i = 1; i <= 6; ++i)
                p.push_back(poz(c.wyjazd + 60 * i, 50, true, 51.9 - 0.01 * i));
        } else {
            for (int i = 1; i <= c.poWjezdzie - 1; ++i)
                p.push_back(poz(60 + 60 * i, 50, true, 52.05));
        }
        t.oblicz(p);
        const auto k = t.rodzaje();
        const bool jest = std::find(k.begin(), k.end(), int(W::PobytObszar)) != k.end();
        EXPECT_EQ(jest, c.wiersz) << c.nazwa;
        EXPECT_EQ(std::count(k.begin(), k.end(), int(W::SumaObszaru)), c.wiersz ? 1 : 0) << c.nazwa;
        EXPECT_EQ(std::count(k.begin(), k.end(), int(W::Wizyta)), c.wiersz ? 1 : 0) << c.nazwa;
    }
}

TEST(OlderTripsReport, DriveCrossedByTwoDriverChangesGivesThreeRows)
{
    Raport t;
    std::vector<TRekZdarzenieStare> p;
    for (int i = 0; i < 10; ++i)
        p.push_back(poz(60 * i, 50, true, 51.5 + 0.01 * i, 1000 * i));
    t.r.Dostep().Zdarzenia = p;
    t.r.WyznaczOdcinki();
    ASSERT_EQ(t.r.Odcinki.size(), 1u);
    const auto &pp = t.r.Pozycje();
    auto &z = t.r.DetektorKierowcow().Zmiany;
    const auto zmiana = [&](int i, std::int32_t id, const char *nazwa) {
        TRekZmianaKierowcy c;
        c.Pozycja = &pp[std::size_t(i)];
        c.Indeks = i;
        c.Biezacy = {id, 0, 0};
        c.Nazwy = QString::fromLatin1(nazwa);
        z.push_back(c);
    };
    zmiana(0, 11, "Anna");
    zmiana(3, 12, "Bogdan");
    zmiana(7, 13, "Celina");
    t.r.Opcje.Identyfikacja = true;
    t.r.PrzypiszKierowcow();
    t.r.WyznaczDystanseIAdresy();
    ASSERT_EQ(t.r.Odcinki.size(), 3u);
    const struct
    {
        int od, do_;
        std::int32_t kierowca;
        const char *nazwy;
        std::int32_t dystans;
    } oczekiwane[] = {{0, 3, 11, "Anna", 3000}, {3, 7, 12, "Bogdan", 4000}, {7, 9, 13, "Celina", 2000}};
    for (int i = 0; i < 3; ++i) {
        const TRekOdcinekRaportu &s = *t.r.Odcinki[std::size_t(i)];
        EXPECT_EQ(s.PierwszyIndeks, oczekiwane[i].od) << i;
        EXPECT_EQ(s.KoncowyIndeks, oczekiwane[i].do_) << i;
        EXPECT_EQ(s.Kierowcy[0], oczekiwane[i].kierowca) << i;
        EXPECT_EQ(s.NazwyKierowcow, QString::fromLatin1(oczekiwane[i].nazwy)) << i;
        EXPECT_EQ(s.Dystans1, oczekiwane[i].dystans) << i;
    }
}

TEST(OlderTripsReport, StreetRowsNeverCoverStopsButRunThroughHalts)
{
    Raport t;
    // drive 0..600, stop 600..1200 (ignition off), drive, halt 1800..2400 (ignition on), drive
    std::vector<TRekZdarzenieStare> p;
    double s = 0;
    const auto jazda = [&](int n) {
        for (int i = 0; i < n; ++i, s += 60)
            p.push_back(poz(s, 50, true, 51.0 + s / 100000));
    };
    const auto stoj = [&](int n, bool zaplon) {
        for (int i = 0; i < n; ++i, s += 60)
            p.push_back(poz(s, 0, zaplon, 51.0 + s / 100000));
    };
    jazda(10);
    stoj(11, false);
    jazda(9);
    stoj(11, true);
    jazda(10);
    t.r.Opcje.Ulice = true;
    t.r.Dekoder = [](velmo::ZrodloAdresowTrasy) {
        struct D : velmo::DekoderTrasy
        {
            std::vector<velmo::TPrzejazdUlica> DekodujTrase(std::int32_t,
                                                            const std::vector<TRekZdarzenieStare> &) override
            {
                // one street over the whole day, one inside the first drive
                return {{kStart + 100 * kSekunda, QStringLiteral("Polska"), QStringLiteral("mazowieckie"),
                         QStringLiteral("Polna")},
                        {kStart + 300 * kSekunda, QStringLiteral("Niemcy"), QString(), QStringLiteral("Hauptstr.")},
                        {kStart + 2900 * kSekunda, QStringLiteral("Polska"), QString(), QStringLiteral("Koniec")}};
            }
        };
        return std::shared_ptr<velmo::DekoderTrasy>(std::make_shared<D>());
    };
    t.r.Dostep().Zdarzenia = p;
    t.r.Dostep().IdPojazdu = 7;
    t.r.WyznaczUlice();
    t.oblicz(p);
    const TRekOdcinekRaportu *stop = nullptr, *halt = nullptr;
    for (const auto &o : t.r.Odcinki) {
        if (o->Rodzaj == W::Postoj)
            stop = o.get();
        if (o->Rodzaj == W::Zatrzymanie)
            halt = o.get();
    }
    ASSERT_TRUE(stop && halt);
    std::vector<std::pair<TDateTime, TDateTime>> ulice;
    for (const auto &w : t.r.Wiersze)
        if (w->Rodzaj == W::Ulica) {
            ulice.push_back({w->Start, w->Koniec});
            EXPECT_FALSE(w->Start < stop->KoncowaPozycja->Czas() && w->Koniec > stop->PierwszaPozycja->Czas())
                    << "a street row covers the stop";
        }
    ASSERT_EQ(ulice.size(), 3u);
    EXPECT_NEAR(ulice[0].first, kStart + 101 * kSekunda, 1e-9);
    EXPECT_NEAR(ulice[0].second, kStart + 300 * kSekunda, 1e-9);
    EXPECT_NEAR(ulice[1].second, stop->PierwszaPozycja->Czas(), 1e-9);
    EXPECT_NEAR(ulice[2].first, stop->KoncowaPozycja->Czas() + kSekunda, 1e-9);
    EXPECT_NEAR(ulice[2].second, kStart + 2900 * kSekunda, 1e-9); // through the halt
    // the street texts by the address text rule
    for (const auto &w : t.r.Wiersze) {
        if (w->Rodzaj != W::Ulica)
            continue;
        EXPECT_EQ(t.r.TekstKomorki(*w, 7), w->Start < kStart + 200 * kSekunda
                                                   ? QStringLiteral("Polna (mazowieckie)")
                                                   : QStringLiteral("Niemcy: Hauptstr."));
    }
}

TEST(OlderTripsReport, RowsOfOneTimeKeepAreaSegmentStreetRefuelOrder)
{
    Raport t;
    // at 600 s the vehicle enters "Baza", stops and refuels there; a street point lies 1 s before
    std::vector<TRekZdarzenieStare> p;
    for (int i = 0; i < 10; ++i)
        p.push_back(poz(60 * i, 50, true, 51.9905 + 0.001 * i)); // the last one 55 m outside
    for (int i = 10; i < 30; ++i)
        p.push_back(poz(60 * i, 0, false, 52.0003));
    for (int i = 30; i < 40; ++i)
        p.push_back(poz(60 * i, 50, true, 51.9 - 0.001 * i));
    p[10].UstawSP1(1);
    p[10].UstawPaliwoBDZ(80);
    p[9].UstawPaliwoBDZ(20.4);
    t.r.Opcje.Ulice = true;
    t.r.Ulice = {{kStart + 599 * kSekunda, QStringLiteral("Polska"), QString(), QStringLiteral("A")},
                 {kStart + 700 * kSekunda, QStringLiteral("Polska"), QString(), QStringLiteral("B")}};
    // no stops of kind 2 may cut this stretch: give the test stop a halt's ignition
    for (int i = 10; i < 30; ++i)
        p[std::size_t(i)].UstawWejscia(1);
    t.oblicz(p);
    std::vector<int> przy600;
    for (const auto &w : t.r.Wiersze)
        if (std::abs(w->Start - (kStart + 600 * kSekunda)) < 1e-9 && w->Rodzaj != W::Wizyta)
            przy600.push_back(w->Rodzaj);
    EXPECT_EQ(przy600, (std::vector<int>{W::PobytObszar, W::Zatrzymanie, W::Ulica, W::Tankowanie}));
    for (const auto &w : t.r.Wiersze)
        if (w->Rodzaj == W::Tankowanie) {
            EXPECT_EQ(w->Litry, 60);
            EXPECT_EQ(t.r.TekstKomorki(*w, 5), QStringLiteral("60L"));
        }
    // the rows are in time order up to the summary part
    for (std::size_t i = 1; i < t.r.Wiersze.size() && t.r.Wiersze[i]->Rodzaj != W::Separator; ++i)
        EXPECT_LE(t.r.Wiersze[i - 1]->Start, t.r.Wiersze[i]->Start);
}

TEST(OlderTripsReport, MarkingNeverReachesSeparatorOrSums)
{
    struct P
    {
        const char *nazwa;
        bool zObszarem;
    } przypadki[] = {{"sums only", false}, {"with area summaries", true}};
    for (const P &c : przypadki) {
        Raport t;
        std::vector<TRekZdarzenieStare> p;
        for (int i = 0; i < 20; ++i)
            p.push_back(poz(60 * i, i >= 5 && i < 12 ? 0 : 50, !(i >= 5 && i < 12),
                            c.zObszarem && i >= 3 && i < 14 ? 52.05 : 51.5 + 0.001 * i, i * 500));
        t.oblicz(p);
        int sep = -1;
        for (std::size_t i = 0; i < t.r.Wiersze.size(); ++i)
            if (t.r.Wiersze[i]->Rodzaj == W::Separator)
                sep = int(i) + 1; // its grid row
        ASSERT_GT(sep, 1) << c.nazwa;
        t.r.ZaznaczWszystko();
        EXPECT_EQ(t.r.ZaznaczOd, 1) << c.nazwa;
        EXPECT_EQ(t.r.ZaznaczDo, sep - 1) << c.nazwa;
        EXPECT_FALSE(t.r.Zaznaczony(sep)) << c.nazwa;
        // a drag from the first row down to the last sum stops there too
        t.r.WyczyscZaznaczenie();
        t.r.MyszWDol(1);
        t.r.ZmianaKomorki(2); // arms
        t.r.ZmianaKomorki(t.r.LiczbaWierszySiatki() - 1);
        EXPECT_EQ(t.r.ZaznaczOd, 1) << c.nazwa;
        EXPECT_EQ(t.r.ZaznaczDo, sep - 1) << c.nazwa;
        // cell changes with the button up change nothing
        t.r.MyszWGore();
        t.r.ZmianaKomorki(2);
        EXPECT_EQ(t.r.ZaznaczDo, sep - 1) << c.nazwa;
        t.r.OdznaczWszystko();
        EXPECT_FALSE(t.r.Zaznaczony(1)) << c.nazwa;
    }
}

TEST(OlderTripsReport, PeriodOfMarking)
{
    Raport t;
    std::vector<TRekZdarzenieStare> p = postoj(90, 10); // drive 0..60, stop 60..160, drive 160..500
    p[5].UstawSP1(1); // a refuelling at 400 s
    t.oblicz(p);
    ASSERT_EQ(t.r.Wiersze[3]->Rodzaj, W::Tankowanie);
    TDateTime od = 0, do_ = 0;
    // nothing marked: the reader's period
    ASSERT_TRUE(t.r.OkresZaznaczenia(od, do_));
    EXPECT_DOUBLE_EQ(od, kStart);
    EXPECT_DOUBLE_EQ(do_, kStart + 1);
    struct P
    {
        int a, b;
        double od, do_; // seconds after the start
    } przypadki[] = {
            {1, 1, 0, 60},      // the first drive: two minutes apart, kept
            {4, 4, 340, 460},   // the refuelling alone, in one minute: widened by 60 s each way
            {3, 2, 60, 500},    // from the stop down to the last drive, marked upwards
            {2, 3, 60, 500},
    };
    for (const P &c : przypadki) {
        t.r.ZaznaczOd = c.a;
        t.r.ZaznaczDo = c.b;
        ASSERT_TRUE(t.r.OkresZaznaczenia(od, do_)) << c.a;
        EXPECT_NEAR(od, kStart + c.od * kSekunda, 1e-7) << c.a;
        EXPECT_NEAR(do_, kStart + c.do_ * kSekunda, 1e-7) << c.a;
    }
}

TEST(OlderTripsReport, CellTexts)
{
    Raport t;
    t.r.Opcje.ZrodloDystansu = 2;
    t.oblicz(postoj(90, 10));
    const TRekWierszPrzejazdow &jazda = *t.r.Wiersze[2];
    const TRekWierszPrzejazdow &stop = *t.r.Wiersze[1];
    ASSERT_EQ(jazda.Rodzaj, W::Jazda);
    ASSERT_EQ(stop.Rodzaj, W::Postoj);
    const TRekWierszPrzejazdow *suma = nullptr;
    for (const auto &w : t.r.Wiersze)
        if (w->Rodzaj == W::SumaJazd)
            suma = w.get();
    ASSERT_TRUE(suma);
    EXPECT_EQ(t.r.TekstKomorki(jazda, 1), QString(11, u' ') + QStringLiteral("Jazda"));
    EXPECT_EQ(t.r.TekstKomorki(jazda, 5), QStringLiteral("3km"));
    EXPECT_EQ(t.r.TekstKomorki(*suma, 5), QStringLiteral("4km"));
    t.r.Opcje.Jednolity = false;
    EXPECT_EQ(t.r.TekstKomorki(jazda, 5), QStringLiteral("3km/3km/3km"));
    EXPECT_EQ(t.r.TekstKomorki(*suma, 5), QStringLiteral("4km / 4km / 4km"));
    // the counter replaces the note of a stop when the vehicle was chosen here
    t.r.UstawUwage(const_cast<TRekWierszPrzejazdow &>(stop), QStringLiteral("klient"));
    EXPECT_EQ(t.r.TekstKomorki(stop, 6), QStringLiteral("klient"));
    t.r.WybranyTutaj = true;
    EXPECT_EQ(t.r.TekstKomorki(stop, 6), QStringLiteral("Licznik: 1km"));
    // the note is found again by a new computation
    t.r.WybranyTutaj = false;
    t.oblicz(postoj(90, 10));
    EXPECT_EQ(t.r.TekstKomorki(*t.r.Wiersze[1], 6), QStringLiteral("klient"));
}

TEST(OlderTripsReport, AreaStayOverMaximumShowsMaxT)
{
    Raport t; // "Baza" has a maximum of 30 minutes
    std::vector<TRekZdarzenieStare> p = {poz(0, 50, true, 51.9)};
    for (int i = 1; i <= 46; ++i)
        p.push_back(poz(60 * i, 0, false, 52.05));
    for (int i = 47; i < 55; ++i)
        p.push_back(poz(60 * i, 50, true, 51.9 - 0.001 * i));
    t.oblicz(p);
    const TRekWierszPrzejazdow *pobyt = nullptr, *suma = nullptr;
    for (const auto &w : t.r.Wiersze) {
        if (w->Rodzaj == W::PobytObszar)
            pobyt = w.get();
        if (w->Rodzaj == W::SumaObszaru)
            suma = w.get();
    }
    ASSERT_TRUE(pobyt);
    ASSERT_TRUE(suma);
    EXPECT_EQ(t.r.TekstKomorki(*pobyt, 1), QStringLiteral("Baza"));
    EXPECT_EQ(t.r.TekstKomorki(*pobyt, 6), QStringLiteral("MaxT: 00:16"));
    EXPECT_EQ(t.r.TekstKomorki(*suma, 5), QStringLiteral("1"));
}

TEST(OlderTripsReport, ExportHoldsGridTextsAndReportsWriteFailure)
{
    Raport t;
    t.oblicz(postoj(90, 10));
    const QString plik = t.folder.file(QStringLiteral("eksport.txt"));
    QString blad;
    ASSERT_TRUE(t.r.EksportTAB(plik, blad)) << blad.toStdString();
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linie = f.readAll().split('\n');
    ASSERT_EQ(linie.size(), qsizetype(t.r.Wiersze.size()) + 2); // header, rows, empty after the last
    EXPECT_EQ(linie[2].trimmed(), velmo::toCp1250(t.r.WierszeEksportu()[2].join(u'\t')).trimmed());
    EXPECT_EQ(linie[2].split('\t').size(), 8);
    // a folder in place of the file: reported, not silent
    QDir(t.folder.path()).mkpath(QStringLiteral("katalog"));
    blad.clear();
    EXPECT_FALSE(t.r.EksportTAB(t.folder.file(QStringLiteral("katalog")), blad));
    EXPECT_FALSE(blad.isEmpty());
    // a target that cannot be created (its folder is a file): reported, and the earlier export
    // of that name elsewhere is not touched
    blad.clear();
    EXPECT_FALSE(t.r.EksportTAB(plik + QStringLiteral("/raport.txt"), blad));
    EXPECT_FALSE(blad.isEmpty());
    QFile f2(plik);
    ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
    EXPECT_EQ(f2.readAll().count("\r\n"), qsizetype(t.r.Wiersze.size()) + 1);
}

TEST(OlderTripsReport, PrintRowsCarryColours)
{
    Raport t;
    t.oblicz(postoj(90, 10));
    TODrukowanieTekstowe druk;
    t.r.DoWydruku(druk);
    ASSERT_EQ(druk.Wiersze().size(), t.r.Wiersze.size() + 1);
    EXPECT_EQ(druk.Wiersze()[0]->Tlo, velmo::kKolorBialy);
    EXPECT_EQ(druk.Wiersze()[1]->Tlo, t.r.Kolory.Kolory[TRekKoloryRPPrzejazdow::Jazda]);
    EXPECT_EQ(druk.Wiersze()[2]->Tlo, t.r.Kolory.Kolory[TRekKoloryRPPrzejazdow::Postoj]);
    EXPECT_EQ(druk.Wiersze()[2]->Komorki.size(), 8);
}

TEST(OlderTripsReport, StopAddressesThroughTheMapServerOrTheOutsideProgram)
{
    struct P
    {
        const char *nazwa;
        velmo::ZrodloAdresowTrasy zrodlo;
        int wynikSerwera; // -1: no map server configured
        const char *adres;
    } przypadki[] = {
            {"map server answers", velmo::ZrodloAdresowTrasy::MapaWektorowa, 0,
             "Polna 1 (łódzkie)"},
            {"map server fails", velmo::ZrodloAdresowTrasy::MapaWektorowa, 5,
             "Nie wyznaczono: Nie wyznaczono"},
            // nothing known: no separators standing alone
            {"outside program missing", velmo::ZrodloAdresowTrasy::ProgramMapyZewnetrznej, -1, ""},
    };
    for (const P &c : przypadki) {
        Raport t;
        t.r.Opcje.InformacjaOPozycji = true;
        t.r.ZrodloAdresow = [&] { return c.zrodlo; };
        int zapytan = 0;
        if (c.wynikSerwera >= 0)
            t.r.DekodujAdresy = [&](std::vector<TRekZapytanieAdresu> &l) {
                zapytan = int(l.size());
                for (TRekZapytanieAdresu &z : l) {
                    z.Adres.Kraj = QStringLiteral("Polska");
                    z.Adres.Wojewodztwo = QStringLiteral("łódzkie");
                    z.Adres.PelnyAdres = QStringLiteral("Polna 1");
                }
                return c.wynikSerwera;
            };
        t.oblicz(postoj(90, 10));
        ASSERT_EQ(t.r.Wiersze[1]->Rodzaj, W::Postoj) << c.nazwa;
        EXPECT_EQ(t.r.TekstKomorki(*t.r.Wiersze[1], 7), QString::fromUtf8(c.adres)) << c.nazwa;
        if (c.wynikSerwera >= 0) {
            EXPECT_EQ(zapytan, 1) << c.nazwa; // the one stop; drives ask nothing
        }
    }
}
