// The detailed report's charts and tools: its two files, the channel scale and series values,
// the bottom-range helpers, the engine-speed thresholds and the calibration readings.
#include "reporting/detail/RaportSzczegolowyWykresy.h"

#include "core/DateTime.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczePliki.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using W = TORaportSzczegolowyWykresy;

// The steps share one temporary folder and depend on their order: the default readings come first,
// while the folder is still empty, and the later readings find the files this test has written.
TEST(RaportSzczegolowyWykresy, FilesGiveTheDefaultsWhenMissingOrDamaged)
{
    QTemporaryDir dir;
    const QString k = dir.path() + QLatin1Char('/');
    // no files: the events grid shown ("Każde zdarzenie"), "Filtr 1" down, the default channels
    const TOpcjeRaportuSzczeg o = TOpcjeRaportuSzczeg::Wczytaj(k);
    EXPECT_TRUE(o.PominBledne && o.DaneZCzuwania && o.KazdeZdarzenie && o.Wygladzanie);
    EXPECT_EQ(o.Filtr, 1);
    W w;
    w.WczytajKolory(k);
    EXPECT_EQ(w.Kanaly[2].Kolor, velmo::kolorRGB(0, 128, 0));
    EXPECT_FALSE(w.Kanaly[3].Widoczny);
    EXPECT_TRUE(w.Kanaly[7].Widoczny);

    // the record at its offsets, and back
    TOpcjeRaportuSzczeg z;
    z.DaneZCzuwania = false;
    z.Wygladzanie = false;
    z.Filtr = 3;
    const QByteArray b = z.Zapisz();
    ASSERT_EQ(b.size(), 12);
    // Bytes 0 and 2 are the flags left on and the cleared flags are zero. The filter is a
    // little-endian 32-bit number at offset 8, so 3 reads 03 00 00 00.
    EXPECT_EQ(b, QByteArray::fromHex("010001000000000003000000"));
    ASSERT_TRUE(z.ZapiszDo(k));
    // Each changed field differs from its default, so a reading that fell back to the defaults
    // would fail here.
    const TOpcjeRaportuSzczeg r = TOpcjeRaportuSzczeg::Wczytaj(k);
    EXPECT_FALSE(r.DaneZCzuwania);
    EXPECT_FALSE(r.Wygladzanie);
    EXPECT_TRUE(r.KazdeZdarzenie);
    EXPECT_EQ(r.Filtr, 3);

    // short records and a filter outside the four buttons give the defaults
    for (const QByteArray &zle : {QByteArray::fromHex("0000000000000000"),
                                  QByteArray::fromHex("000000000000000007000000")})
        EXPECT_EQ(TOpcjeRaportuSzczeg::Odczytaj(zle).Filtr, 1);

    // the colours: slot i at 8 (i - 1), colour then the shown byte, slots 9..20 zero
    w.Kanaly[0].Kolor = velmo::kolorRGB(1, 2, 3);
    w.Kanaly[0].Widoczny = false;
    const QByteArray c = w.ZapiszKolory();
    // 20 slots of 8 bytes make 160; the eight channels fill the first 64, which leaves 96 bytes of
    // zeros.
    ASSERT_EQ(c.size(), 160);
    EXPECT_EQ(c.left(8), QByteArray::fromHex("0102030000000000"));
    EXPECT_EQ(c.mid(64), QByteArray(96, '\0'));
    ASSERT_TRUE(w.ZapiszKoloryDo(k));
    W v;
    v.WczytajKolory(k);
    EXPECT_EQ(v.Kanaly[0].Kolor, velmo::kolorRGB(1, 2, 3));
    EXPECT_FALSE(v.Kanaly[0].Widoczny);
    // Slot 1 lies whole within these 100 bytes, yet its colour returns to the default red: a short
    // record is refused as a whole, not read as far as it goes.
    v.OdczytajKolory(c.left(100));
    EXPECT_EQ(v.Kanaly[0].Kolor, velmo::kolorRGB(255, 0, 0));
}

TEST(RaportSzczegolowyWykresy, ScaleAndValuesOfTheSeries)
{
    // pressing down seven times from 2 stops at -5
    std::int32_t s = 2;
    for (int i = 0; i < 7; ++i)
        s = W::KrokSkali(s, -1);
    EXPECT_EQ(s, -5);
    // 5 is the upper end of the scale, so a further step up leaves it unchanged.
    EXPECT_EQ(W::KrokSkali(5, 1), 5);
    struct
    {
        // A power of ten: 2 multiplies by 100, 0 by 1, and a negative one is written as a
        // division, -3 giving /1000.
        std::int32_t skala;
        const char *etykieta;
    } etykiety[] = {{2, "V x100"}, {0, "V x1"}, {-3, "V /1000"}};
    for (const auto &e : etykiety)
        EXPECT_EQ(W::EtykietaKanalu(QStringLiteral("V"), e.skala), QLatin1String(e.etykieta));

    std::vector<TRekPozycjaSzcz> p(1);
    p[0].Predkosc = 50;
    p[0].Temperatura = -12;
    p[0].Napiecie = -1;
    p[0].TemperaturaModulu = -3;
    W w;
    // A hidden channel gives an empty series, so all are shown before their values are compared.
    for (auto &k : w.Kanaly)
        k.Widoczny = true;
    // Kanaly counts from 0 but Serie takes channel numbers from 1: this is channel 2, whose speed
    // of 50 becomes 50 x 100 = 5000.
    w.Kanaly[1].Skala = 2;
    const std::vector<TRekZdarzenieStare> z;
    struct
    {
        // Temperatures keep their sign (-12 and -3), while channel 6 gives 0 although Napiecie is
        // -1.
        int kanal;
        double wartosc;
    } wartosci[] = {{2, 5000}, {4, -12}, {6, 0}, {8, -3}};
    for (const auto &c : wartosci) {
        const auto punkty = w.Serie(c.kanal, p, z, false);
        ASSERT_EQ(punkty.size(), 1u);
        EXPECT_DOUBLE_EQ(punkty[0].Wartosc, c.wartosc) << c.kanal;
    }
    // the points are labelled with the position's date and time
    for (double czas : {46000.5, 46091.0 + 23.0 / 24 + 59.0 / 1440, 36526.0 + 7.0 / 1440}) {
        // Minutes such as 23:59 and 00:07 have no exact binary day fraction; cutting the fraction
        // off instead of rounding could label them a minute early.
        p[0].Czas = czas;
        EXPECT_EQ(w.Serie(2, p, z, false)[0].Etykieta,
                  velmo::toQDateTime(czas).toString(QStringLiteral("yy-MM-dd HH:mm")));
    }
    w.Kanaly[1].Widoczny = false;
    EXPECT_TRUE(w.Serie(2, p, z, false).empty());
}

TEST(RaportSzczegolowyWykresy, FuelPointsShadedByIgnitionAndSpeed)
{
    std::vector<TRekZdarzenieStare> z(10);
    for (int i = 0; i < 10; ++i)
        z[std::size_t(i)].UstawWejscia(i < 1 ? 1 : 0); // 1 of 10 with ignition
    std::vector<TRekPozycjaSzcz> p(3);
    // The last number of a sample is the index of its event in z. This position covers all ten
    // events, the other two just event 0, the one with ignition.
    for (int i = 0; i < 10; ++i)
        p[0].Probki.push_back({0, 0, 0, 0, 0, i});
    p[1].Probki.push_back({0, 0, 0, 0, 0, 0}); // ignition on, stopped
    p[2].Probki.push_back({0, 0, 0, 0, 0, 0});
    p[2].Predkosc = 40;
    W w;
    const TColor k = w.Kanaly[2].Kolor;
    const auto punkty = w.Serie(3, p, z, false);
    ASSERT_EQ(punkty.size(), 3u);
    // Ignition in 1 sample of 10 darkens the colour to 50; ignition with speed 0 gives 70, and
    // ignition at speed 40 keeps the full colour.
    EXPECT_EQ(punkty[0].Kolor, Robocze::SkalujKolor(k, 50));
    EXPECT_EQ(punkty[1].Kolor, Robocze::SkalujKolor(k, 70));
    EXPECT_EQ(punkty[2].Kolor, k);
}

TEST(RaportSzczegolowyWykresy, ChartSmoothingNeverCrossesAMark)
{
    std::vector<TRekPozycjaSzcz> p(6);
    const double v[] = {10, 10, 10, 80, 80, 80};
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i].Paliwo = v[i];
    p[3].Znacznik = 1;
    // Averaging over the mark at index 3 would pull index 2 up towards 80 and index 3 down towards
    // 10; unchanged values show that each side is smoothed alone.
    const std::vector<double> g = W::PaliwoWygladzone(p);
    for (std::size_t i = 0; i < p.size(); ++i)
        EXPECT_DOUBLE_EQ(g[i], v[i]) << i;
    // The expected mean is 600 / 30 = 20. Forward from index 1 the window ends at index 2, as the
    // next position carries the mark.
    p[1].Paliwo = 40;
    const std::vector<double> h = W::PaliwoWygladzone(p);
    // 10 back with weight 10, 40 itself, 10 forward with weight 10
    EXPECT_DOUBLE_EQ(h[1], (10 * 40 + 10 * 10 + 10 * 10) / 30.0);
    EXPECT_DOUBLE_EQ(h[4], 80);
}

TEST(RaportSzczegolowyWykresy, BottomRangeHelpers)
{
    // after "Wyznacz" the bottom range is 0 .. positions: a click at the right edge selects the
    // last row, one at the left edge the first
    const TZakres caly{0, 40};
    // The right edge stands for 40, one past the last zero-based row, so the result is held to 39.
    EXPECT_EQ(W::WierszZPunktu(500, 100, 500, caly, 40), 39);
    EXPECT_EQ(W::WierszZPunktu(100, 100, 500, caly, 40), 0);
    // With equal left and right edges there is no width to divide by, and -1 means no row.
    EXPECT_EQ(W::WierszZPunktu(300, 100, 100, caly, 40), -1);
    // the fuel axis starts at 0 and every point is inside
    std::vector<TPunktSerii> punkty{{55, {}, 0}, {20, {}, 0}, {70, {}, 0}};
    const TZakres l = W::ZakresLewy(punkty, true);
    EXPECT_DOUBLE_EQ(l.Min, 0);
    EXPECT_DOUBLE_EQ(l.Max, 75);
    EXPECT_DOUBLE_EQ(W::ZakresLewy(punkty, false).Min, 15);

    struct
    {
        // The range keeps its width of 20 and puts 10 on either side of the row. It isn't held at
        // 0: row 3 gives -7..13.
        TZakres dol;
        int wiersz;
        double min, max;
    } centrowanie[] = {{{0, 20}, 10, 0, 20}, {{0, 20}, 20, 10, 30}, {{10, 30}, 3, -7, 13}};
    for (const auto &c : centrowanie) {
        const TZakres r = W::CentrujNaWierszu(c.dol, c.wiersz);
        EXPECT_DOUBLE_EQ(r.Min, c.min);
        EXPECT_DOUBLE_EQ(r.Max, c.max);
    }
    // 100 / 22 is about 4.55 and 100 / 23 about 4.35; the lines stop being drawn between these two
    // densities.
    EXPECT_TRUE(W::LiniePola({0, 22}, 100));
    EXPECT_FALSE(W::LiniePola({0, 23}, 100));
    int x = 0;
    // Row 10 of 40 is a quarter of the 400 between the edges: 100 + 100 = 200.
    ASSERT_TRUE(W::XKursora(10, 100, 500, caly, x));
    EXPECT_EQ(x, 200);
    EXPECT_FALSE(W::XKursora(10, 100, 500, {5, 5}, x));
}

TEST(RaportSzczegolowyWykresy, EngineSpeedThresholds)
{
    W w;
    struct
    {
        double klik;
        std::int32_t jalowe, dolne, gorne;
    } kroki[] = {{1234, 1200, 1300, 1400}, {1450, 1400, 1500, 1600}, {-30, 0, 1500, 1600}};
    for (const auto &k : kroki) {
        // One object takes all the clicks, so each row starts from the thresholds before it. A
        // higher idle speed pushes the other two up to stay 100 apart (1400, 1500, 1600); a lower
        // one doesn't pull them back, and -30 is held to 0.
        w.UstawObroty(k.klik);
        EXPECT_EQ(w.ObrotyJalowe, k.jalowe);
        EXPECT_EQ(w.ObrotyDolne, k.dolne);
        EXPECT_EQ(w.ObrotyGorne, k.gorne);
    }
    EXPECT_TRUE(w.ObrotyRysuj);
}

TEST(RaportSzczegolowyWykresy, CalibrationReadings)
{
    std::vector<TRekPozycjaSzcz> p(2);
    p[0].Paliwo = 40.4;
    p[0].Probki = {{0, 100, 0, 0, 0, 0}, {0, 201, 0, 0, 0, 0}};
    p[1].Paliwo = 95.25;
    W w;
    using R = W::WynikOdczytu;
    // Refusal needs both the true flag and the nonzero last argument: the same row is read below
    // with 0, and row 2 with the flag false.
    EXPECT_EQ(W::Odczyt(w.Przed, p, 1, true, 1), R::Odmowa);
    // Rows count from 1, so with two positions row 3 doesn't exist.
    EXPECT_EQ(W::Odczyt(w.Przed, p, 3, false, 1), R::BrakWiersza);
    EXPECT_FALSE(w.MaRoznice());
    EXPECT_EQ(W::Odczyt(w.Przed, p, 1, true, 0), R::Pobrany);
    // (100 + 201) / 2 is 150.5, kept as the whole number 150.
    EXPECT_EQ(w.Przed.Srednia, 150);
    EXPECT_EQ(W::Odczyt(w.Po, p, 2, false, 1), R::Pobrany);
    // A position without samples is still read; its mean is 0 rather than a division by zero.
    EXPECT_EQ(w.Po.Srednia, 0);
    ASSERT_TRUE(w.MaRoznice());
    // The difference is the later fuel less the earlier, 54.85, and exists once both readings have
    // been taken.
    EXPECT_DOUBLE_EQ(w.Roznica(), 95.25 - 40.4);
}

} // namespace
