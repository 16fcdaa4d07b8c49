// The route positions of the animation: the raw stream record turned into the older record, the
// thinning, the index of a time, the values the views read, the CSV export and the queued download
// of the full events.
#include "core/Cp1250.h"
#include "core/PozycjaRAW.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/CacheBDZ.h"
#include "events/EV_Odczyt.h"
#include "events/KonwersjaPozycji.h"
#include "reporting/animation/RAWDataSource.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using R = TRekZdarzenieStare;
using P = TRekPozycjiRAW;

constexpr double kSekunda = 1.0 / 86400;
constexpr double kDzien = 46090; // 2026-03-09

P surowa(double czas)
{
    P p;
    p.zapisz<std::int32_t>(P::kOffsetIdPojazdu, 17);
    p.zapisz(P::kOffsetCzas, czas);
    p.zapisz(P::kOffsetDlugosc, 19.5);
    p.zapisz(P::kOffsetSzerokosc, 51.758333333);
    p.setU8(P::kOffsetSatelity, 7);
    p.setU8(P::kOffsetStanUrz, 1);
    return p;
}

TEST(RoutePositionConversion, EveryFieldReachesItsPlaceInTheOlderRecord)
{
    P p = surowa(kDzien + 0.5);
    p.zapisz<std::int32_t>(P::kOffsetWejscia, 0b101);
    p.setU8(P::kOffsetStatus, 0x42);
    p.setU8(P::kOffsetPredkosc, 87);
    p.zapisz<std::int32_t>(P::kOffsetLicznikM, 123999);
    p.zapisz<std::int32_t>(P::kOffsetLicznik48, 48);
    p.zapisz<std::int32_t>(P::kOffsetObroty, 1450);
    p.zapisz<std::int32_t>(P::kOffsetLicznik76, 76);
    p.zapisz<std::int32_t>(P::kOffsetLicznik80, 80);
    p.zapisz(P::kOffsetPaliwo, 312.5);
    p.setU8(P::kOffsetTankowanie, 1);
    p.setU8(P::kOffsetUbytek, 1);
    p.zapisz(P::kOffsetLicznikPaliwa, 9876.5);
    p.zapisz<std::uint16_t>(P::kOffsetKierowca1, 40001);
    p.zapisz<std::int16_t>(P::kOffsetKierowca2, 12);
    p.zapisz<std::int32_t>(P::kOffsetTemperatura1, 255);
    p.zapisz<std::int32_t>(P::kOffsetTemperatura2, 20);
    p.setU8(P::kOffsetWersjaUrz, 30);
    std::fill(p.bajty.begin() + 331, p.bajty.end(), std::uint8_t(0xEE)); // never read

    R r;
    r.BlokStanow = TBlokStanow{};
    r.bajty.fill(0xAA); // zero-filled before the conversion
    PomoceEV::KonwertujPozycjeRAW(p, 100017, TOCacheDanychB::DomyslneOpisyWejsc(), r);
    EXPECT_EQ(r.IdZdarzenia(), 17);
    EXPECT_EQ(r.SN(), 100017);
    EXPECT_EQ(r.Czas(), kDzien + 0.5);
    int ddmm = 0, fraction = 0;
    Robocze::StopnieNaDDMM(51.758333333, ddmm, fraction);
    EXPECT_EQ(r.SzerokoscDDMM(), ddmm);
    EXPECT_EQ(r.SzerokoscUlamek(), fraction);
    Robocze::StopnieNaDDMM(19.5, ddmm, fraction);
    EXPECT_EQ(r.DlugoscDDMM(), ddmm) << "longitude from offset 16";
    EXPECT_EQ(r.u8(R::kOffsetLST), 7);
    EXPECT_TRUE(r.PozycjaPoprawna());
    EXPECT_EQ(r.Wejscia(), 0b101);
    EXPECT_EQ(r.Stan(), 0x42);
    EXPECT_EQ(r.Predkosc(), 87);
    EXPECT_EQ(r.LL(), 123) << "metres to whole kilometres, truncated";
    EXPECT_EQ(r.Wartosc180(), 123999);
    EXPECT_EQ(r.DS1(), 48);
    EXPECT_EQ(r.DS2(), 76);
    EXPECT_EQ(r.DS3(), 80);
    EXPECT_EQ(r.OBR(), 1450);
    EXPECT_EQ(r.PaliwoBDZ(), 312.5);
    EXPECT_EQ(r.SP1(), 1);
    EXPECT_EQ(r.SP2(), 1);
    EXPECT_EQ(r.LPL(), 9876.5);
    EXPECT_EQ(r.czytaj<std::uint16_t>(R::kOffsetS), 40001);
    EXPECT_EQ(r.IDD(), 40001) << "the 16-bit id unsigned in the 32-bit field";
    EXPECT_EQ(r.czytaj<std::int16_t>(R::kOffset166), 12);
    EXPECT_EQ(r.czytaj<std::int32_t>(R::kOffsetT1), 255);
    EXPECT_EQ(r.czytaj<std::int32_t>(R::kOffsetT2), 20);
    EXPECT_EQ(r.WersjaUrz(), 30);
    EXPECT_EQ(r.u8(R::kOffsetWersjaUrzAnalogi), 30);
    EXPECT_EQ(r.czytaj<std::int32_t>(R::kOffsetBlokStanow), 0);
    EXPECT_EQ(r.czytaj<std::int32_t>(R::kOffsetBlokDanych), 0);
    ASSERT_TRUE(r.BlokDanych);
    EXPECT_EQ(velmo::le::czytaj<std::int32_t>(r.BlokDanych->data()), 0) << "no data items";
    EXPECT_TRUE(std::all_of(r.BlokDanych->begin(), r.BlokDanych->end(),
                            [](std::uint8_t b) { return b == 0; }));

    // the data-item area: version 7 and the 169 bytes at 16
    p.setU8(P::kOffsetDane, 5);
    p.setU8(P::kOffsetDane + 168, 0x5A);
    PomoceEV::KonwertujPozycjeRAW(p, 100017, TOCacheDanychB::DomyslneOpisyWejsc(), r);
    EXPECT_EQ(velmo::le::czytaj<std::int32_t>(r.BlokDanych->data()), 7);
    EXPECT_EQ((*r.BlokDanych)[16], 5);
    EXPECT_EQ((*r.BlokDanych)[16 + 168], 0x5A);
}

TEST(RoutePositionConversion, SatellitesGiveTheFixAndTheDeviceStateItsCode)
{
    struct Case
    {
        std::uint8_t satellites, state;
        bool fix;
        std::uint8_t code;
    } cases[] = {{0, 0, false, 2}, {2, 1, false, 1}, {3, 1, true, 1}, {12, 5, true, 0}};
    for (const Case &c : cases) {
        P p = surowa(kDzien);
        p.setU8(P::kOffsetSatelity, c.satellites);
        p.setU8(P::kOffsetStanUrz, c.state);
        R r;
        PomoceEV::KonwertujPozycjeRAW(p, 1, TOCacheDanychB::DomyslneOpisyWejsc(), r);
        EXPECT_EQ(r.PozycjaPoprawna(), c.fix) << int(c.satellites);
        EXPECT_EQ(r.Stan2(), c.code) << int(c.state);
    }
}

TEST(RoutePositionConversion, VoltageBytesAndTheirClampAtTheBottom)
{
    struct Case
    {
        double volts;
        int version;
        int byte;
    } cases[] = {
            {12.0, 30, 84},   // 12 / 0.1425 = 84.2
            {0.0, 30, 0},
            {40.0, 30, 255},  // 280 would wrap
            {12.0, 120, 27},  // (11.6 / 0.142 - 40) * 2 / 3 = 27.8
            {33.4, 120, 128}, // the exact 33: 233
            {0.4, 120, 0},    // the exact 0: 39 gives -1, clamped instead of 255
            {0.0, 120, 0},    // below the first step: negative, clamped instead of wrapping
            {-3.0, 30, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PomoceEV::BajtNapieciaGlownego(c.volts, c.version), c.byte)
                << c.volts << " V, version " << c.version;

    // the second voltage loses 1.3 V on the older devices while the main one is not above 11 V
    EXPECT_EQ(PomoceEV::BajtNapieciaDrugiego(13.0, 10.0, 30), 82);
    EXPECT_EQ(PomoceEV::BajtNapieciaDrugiego(13.0, 11.0, 30), 82);
    EXPECT_EQ(PomoceEV::BajtNapieciaDrugiego(13.0, 12.0, 30), 91);
    EXPECT_EQ(PomoceEV::BajtNapieciaDrugiego(13.0, 10.0, 120),
              PomoceEV::BajtNapieciaGlownego(13.0, 120));

    // what the views decode again lies within a step or two of what the device sent
    for (int version : {30, 120})
        for (double v = 9.0; v <= 18.0; v += 0.37) {
            const double back = Robocze::NapiecieZBajtu(PomoceEV::BajtNapieciaGlownego(v, version),
                                                        version, false, true);
            EXPECT_NEAR(back, v, 0.3) << v << " V, version " << version;
        }
}

TEST(RoutePositionConversion, TheInputBlockFromTheDescriptions)
{
    TOCacheDanychB::OpisyWejsc opisy = TOCacheDanychB::DomyslneOpisyWejsc();
    for (auto &o : opisy) {
        o.A = 0;
        o.B = 0;
        o.C = 0;
    }
    opisy[0] = {5, 6, QStringLiteral("Stacyjka"), QStringLiteral("Stacyjka wył."), 2, 0};
    opisy[1] = {7, 0, QStringLiteral("Drzwi"), QStringLiteral("Drzwi zamknięte"), 2, 0};
    opisy[2] = {9, 4, QStringLiteral("Pompa"), QStringLiteral("Pompa stoi"), 0, 0};
    opisy[12] = {3, 3, QStringLiteral("Trzynaste"), QStringLiteral("Trzynaste wył."), 2, 0};

    TBlokStanow blok{};
    // input 1 off with its "off" state shown; input 2 off but its off icon is 0: nothing; input 3
    // on; input 13 beyond the twelve
    PomoceEV::WypelnijBlokWejsc(0b1000000000100, opisy, blok);
    const TWpisStanuBDZ first = PomoceEV::CzytajWpisStanu(blok, 1);
    EXPECT_EQ(first.Rodzaj, 1);
    EXPECT_EQ(first.Numer, 1);
    EXPECT_EQ(first.Stan, 0);
    EXPECT_EQ(first.Wartosc, 6);
    EXPECT_EQ(first.Nazwa, velmo::toCp1250(QStringLiteral("Stacyjka wył.")));
    const TWpisStanuBDZ second = PomoceEV::CzytajWpisStanu(blok, 2);
    EXPECT_EQ(second.Numer, 3);
    EXPECT_EQ(second.Stan, 1);
    EXPECT_EQ(second.Wartosc, 9);
    EXPECT_EQ(second.Nazwa, "Pompa");
    for (int n = 3; n <= 16; ++n)
        EXPECT_EQ(PomoceEV::CzytajWpisStanu(blok, n).Rodzaj, 0) << n;

    R r;
    P p = surowa(kDzien);
    p.zapisz<std::int32_t>(P::kOffsetWejscia, 0b100);
    PomoceEV::KonwertujPozycjeRAW(p, 1, opisy, r);
    ASSERT_TRUE(r.BlokStanow);
    EXPECT_EQ(*r.BlokStanow, blok) << "the conversion fills the same block";
    EXPECT_EQ(TRAWDataSource::NazwyWejsc(r),
              (std::vector<QByteArray>{velmo::toCp1250(QStringLiteral("Stacyjka wył.")),
                                       "Pompa"}));
}

// A source fed by hand: no server, no download queue.
struct Zrodlo : TRAWDataSource
{
    std::vector<P> serwer;
    struct Zadanie
    {
        QByteArray pojazdy;
        std::int32_t od, do_;
        QString opis;
        int kolejka;
        std::function<void()> gotowe;
    };
    std::vector<Zadanie> zadania;

    Zrodlo()
    {
        PobierzPozycje = [this](std::int32_t, TDateTime, TDateTime, std::vector<P> &lista) {
            lista = serwer;
            return 0;
        };
        KolejkujPobranie = [this](const QByteArray &pojazdy, std::int32_t od, std::int32_t do_,
                                  std::function<void()> gotowe, const QString &opis, int kolejka) {
            zadania.push_back({pojazdy, od, do_, opis, kolejka, std::move(gotowe)});
        };
    }
    std::vector<double> czasy() const
    {
        std::vector<double> t;
        for (const R &r : Pozycje())
            t.push_back(r.Czas());
        return t;
    }
};

TEST(RoutePositionSource, TheThinningGapByTheRoundedPeriodLength)
{
    const struct
    {
        double days;
        int gap;
    } cases[] = {{0.0, 0}, {1.0, 0}, {3.0, 0}, {3.4, 0}, {3.0 + 13.0 / 24, 15},
                 {7.0, 15}, {7.4, 15}, {7.6, 60}, {30, 60}};
    for (const auto &c : cases)
        EXPECT_EQ(TRAWDataSource::OdstepPrzerzedzenia(kDzien, kDzien + c.days), c.gap) << c.days;
}

TEST(RoutePositionSource, ThinningKeepsTheFirstAndThoseMoreThanTheGapAfterTheLastKept)
{
    const struct
    {
        const char *what;
        int gap;
        std::vector<double> seconds, kept;
    } cases[] = {
            {"gap 0: a repeated second is dropped", 0, {0, 0, 1, 1, 2, 5}, {0, 1, 2, 5}},
            {"gap 15", 15, {0, 10, 16, 31, 40, 55, 56}, {0, 16, 40, 56}},
            {"gap 60 over a day's break", 60, {0, 30, 61, 86400 * 3, 86400 * 3 + 59},
             {0, 61, 86400 * 3}},
            {"the first record alone", 60, {100}, {100}},
            // around two seconds over the gap, where the whole seconds are no longer worked out
            {"fractions near the gap", 15, {0, 15.9, 16.95, 33.9, 50.95, 67.96, 70}, {0, 16.95, 33.9, 50.95, 67.96}},
            {"fractions near gap 0", 0, {0, 0.4, 1.2, 2.1, 3.99, 5.999}, {0, 1.2, 3.99, 5.999}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Zrodlo z;
        std::vector<P> raw;
        for (double s : c.seconds)
            raw.push_back(surowa(kDzien + s * kSekunda));
        z.DodajPozycje(raw, c.gap);
        std::vector<double> expected;
        for (double s : c.kept)
            expected.push_back(kDzien + s * kSekunda);
        EXPECT_EQ(z.czasy(), expected);
    }
}

TEST(RoutePositionSource, LoadingClearsThePreviousAndQueuesTheFullEvents)
{
    Zrodlo z;
    for (int s = 0; s < 10; ++s)
        z.serwer.push_back(surowa(kDzien + 0.25 + s * 5 * kSekunda));
    z.CzytnikZdarzen->Zdarzenia.resize(3);
    int wczytane = 0;
    z.OnWczytane = [&] { ++wczytane; };

    // four days: the 15-second gap keeps every fourth of the 5-second records
    z.Wczytaj(17, kDzien + 0.25, kDzien + 4.25);
    EXPECT_EQ(z.Liczba(), 3);
    EXPECT_TRUE(z.CzytnikZdarzen->Zdarzenia.empty()) << "the previous full events are gone";
    EXPECT_EQ(z.IdPojazdu, 17);
    ASSERT_EQ(z.zadania.size(), 1u);
    EXPECT_EQ(z.zadania[0].od, int(kDzien) - 2);
    EXPECT_EQ(z.zadania[0].do_, int(kDzien) + 4);
    EXPECT_EQ(z.zadania[0].opis, QStringLiteral("Animacja trasy"));
    EXPECT_EQ(z.zadania[0].kolejka, 2);
    EXPECT_EQ(z.zadania[0].pojazdy, QByteArray::number(z.SNPojazdu));

    // one day: every record; the download of the first load finishing late is not this one's
    z.Wczytaj(17, kDzien + 0.25, kDzien + 0.75);
    EXPECT_EQ(z.Liczba(), 10);
    ASSERT_EQ(z.zadania.size(), 2u);
    z.zadania[0].gotowe();
    EXPECT_EQ(wczytane, 0);
    z.zadania[1].gotowe();
    EXPECT_EQ(wczytane, 1);

    // a failed download keeps what came
    z.PobierzPozycje = [](std::int32_t, TDateTime, TDateTime, std::vector<P> &lista) {
        lista.push_back(surowa(kDzien));
        return 2;
    };
    z.Wczytaj(17, kDzien, kDzien + 1);
    EXPECT_EQ(z.Liczba(), 1);
}

TEST(RoutePositionSource, TheIndexOfATimeStaysInsideTheList)
{
    Zrodlo z;
    EXPECT_EQ(z.IndeksCzasu(kDzien), 0) << "empty";
    std::vector<P> raw;
    for (int s : {0, 10, 20, 30, 40})
        raw.push_back(surowa(kDzien + s * kSekunda));
    z.DodajPozycje(raw, 0);
    const struct
    {
        double second;
        std::vector<int> allowed;
    } cases[] = {{0, {0}},     {40, {4}},    {20, {2}},      {-100, {0}},
                 {1000, {4}},  {15, {1, 2}}, {35, {3, 4}},   {5, {0, 1}}};
    for (const auto &c : cases) {
        const int i = z.IndeksCzasu(kDzien + c.second * kSekunda);
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), i), c.allowed.end())
                << c.second << " gave " << i;
    }
}

TEST(RoutePositionSource, ValuesByDataId)
{
    Zrodlo z;
    std::vector<P> raw;
    const struct
    {
        std::uint8_t state;
        std::int32_t rpm, t1;
        double fuel;
    } rows[] = {{1, 1500, 255, 12.5}, {5, 1500, 20, 13.5}, {0, 900, 30, -2.0}, {1, -5, 0, 0.4}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        P p = surowa(kDzien + double(i) * kSekunda);
        p.setU8(P::kOffsetStanUrz, rows[i].state);
        p.zapisz(P::kOffsetObroty, rows[i].rpm);
        p.zapisz(P::kOffsetTemperatura1, rows[i].t1);
        p.zapisz(P::kOffsetPaliwo, rows[i].fuel);
        p.setU8(P::kOffsetPredkosc, 50);
        p.zapisz<std::int32_t>(P::kOffsetLicznikM, 5500);
        raw.push_back(p);
    }
    z.DodajPozycje(raw, 0);
    ASSERT_EQ(z.Liczba(), 4);
    using D = TRAWDataSource;
    EXPECT_EQ(z.Wartosc(0, D::Temperatura1).toInt(), 255) << "no sensor";
    EXPECT_EQ(z.Wartosc(0, D::Obroty).toInt(), 1500);
    EXPECT_EQ(z.Wartosc(1, D::KodStanu).toInt(), 0);
    EXPECT_EQ(z.Wartosc(1, D::Obroty).toInt(), 0) << "no engine speed without a state";
    EXPECT_EQ(z.Wartosc(2, D::Obroty).toInt(), 0) << "standby";
    EXPECT_EQ(z.Wartosc(3, D::Obroty).toInt(), 0) << "not above 0";
    // the probe level without an estimate, halves to even, 0 unless above 0
    EXPECT_EQ(z.Wartosc(0, D::Paliwo).toInt(), 12);
    EXPECT_EQ(z.Wartosc(1, D::Paliwo).toInt(), 14);
    EXPECT_EQ(z.Wartosc(2, D::Paliwo).toInt(), 0);
    EXPECT_EQ(z.Wartosc(3, D::Paliwo).toInt(), 0);
    EXPECT_EQ(z.Wartosc(0, D::Predkosc).toInt(), 50);
    EXPECT_EQ(z.Wartosc(0, D::Licznik).toInt(), 5);
    EXPECT_EQ(z.Wartosc(0, D::Czas).toDouble(), kDzien);
    EXPECT_EQ(z.Wartosc(0, D::AdBlue).toInt(), 0) << "no data items";
    EXPECT_EQ(z.Wartosc(0, D::Os1).toInt(), 0);
    EXPECT_EQ(z.Wartosc(4, D::Predkosc), QVariant(0)) << "past the list";
    EXPECT_EQ(z.Wartosc(-1, D::Predkosc), QVariant(0));

    // the single position: texts for the state
    EXPECT_EQ(z.WartoscPojedyncza(&z.Pozycja(0), D::KodStanu).toString(),
              QStringLiteral("Aktywność"));
    EXPECT_EQ(z.WartoscPojedyncza(&z.Pozycja(2), D::KodStanu).toString(),
              QStringLiteral("Czuwanie"));
    EXPECT_EQ(z.WartoscPojedyncza(&z.Pozycja(1), D::KodStanu).toString(), QString());
    EXPECT_EQ(z.WartoscPojedyncza(&z.Pozycja(0), D::Predkosc).toInt(), 50);
    EXPECT_EQ(z.WartoscPojedyncza(nullptr, D::Predkosc), QVariant(0));
}

TEST(RoutePositionSource, TheCsvExportAndItsWriteError)
{
    Zrodlo z;
    std::vector<P> raw{surowa(kDzien + 0.5), surowa(kDzien + 0.5 + kSekunda)};
    raw[1].zapisz(P::kOffsetSzerokosc, -33.25);
    raw[1].zapisz(P::kOffsetDlugosc, -70.5);
    z.DodajPozycje(raw, 0);
    // one input with a name: its entry follows the coordinates after a blank
    TWpisStanuBDZ w;
    w.Rodzaj = 1;
    w.Numer = 1;
    w.Nazwa = velmo::toCp1250(QStringLiteral("Stacyjka wł."));
    TRekZdarzenieStare &first = const_cast<TRekZdarzenieStare &>(z.Pozycja(0));
    first.BlokStanow = TBlokStanow{};
    PomoceEV::ZapiszWpisStanu(*first.BlokStanow, 1, w);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("trasa.csv"));
    QString error;
    ASSERT_TRUE(z.EksportujCSV(file, &error)) << error.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray lat = QByteArray::number(double(float(
            Robocze::DDMMNaStopnie(first.SzerokoscDDMM(), first.SzerokoscUlamek()))), 'f', 6);
    EXPECT_EQ(f.readAll(), "2026-03-09 12:00:00," + lat + ",19.500000, "
                                   + velmo::toCp1250(QStringLiteral("Stacyjka wł.")) + "\r\n"
                                   "2026-03-09 12:00:01,-33.250000,-70.500000,\r\n");

    // a folder where the file should be: reported, not a success
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("zajete.csv")));
    error.clear();
    EXPECT_FALSE(z.EksportujCSV(dir.filePath(QStringLiteral("zajete.csv")), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
