// The 7256-byte event summary and the 7296-byte daily sum: every field at its offset, the
// references never taken from or written to a file image, the reset, the group lookup and the
// joining of summaries; the daily-sum assembly of the shared helpers.
#include "events/PodsumowanieOgolne.h"
#include "events/PomoceEV.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using S = TRekEV_PodsumowanieOgolne;

// One field of the image: the setter under test and the bytes it may touch, offset up to offset +
// size.
struct FieldCase
{
    const char *name;
    std::size_t offset, size;
    std::function<void(S &)> set;
};

// Positions of the non-zero bytes in the image. A new record is all zero, so after one setter
// these are the bytes it wrote, provided the value has no zero byte; a zero byte would look like
// one not written.
std::vector<std::size_t> changed(const S &s)
{
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < S::kRozmiar; ++i)
        if (s.obraz()[i] != 0)
            out.push_back(i);
    return out;
}

std::vector<std::size_t> range(std::size_t offset, std::size_t size)
{
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < size; ++i)
        out.push_back(offset + i);
    return out;
}

} // namespace

TEST(SummaryRecord, EveryFieldAtItsOffset)
{
    const double d = -1234.5678901234; // no zero byte in its image
    // Every byte of the test values is non-zero, so each written byte shows up in changed().
    const std::int32_t i = 0x11223344;
    const std::int16_t h = 0x1122;
// The macros build the row's label and the setter name from one word. The lambdas hold d, i and h
// by reference, so those have to live as long as the table.
#define D(N, O) {#N, O, 8, [&](S &s) { s.Ustaw##N(d); }}
#define I(N, O) {#N, O, 4, [&](S &s) { s.Ustaw##N(i); }}
#define H(N, O) {#N, O, 2, [&](S &s) { s.Ustaw##N(h); }}
    // Repeated fields count from 1, so the place of entry n is its base + (n - 1) * entry size:
    // input 3 lies at 264 + 2 * 24. Forty letters change 41 bytes, so a text takes one byte more
    // than its letters; the 45 letters given to NazwaGrupy also change 41, as the surplus is cut
    // off and does not run into the next field.
    const FieldCase cases[] = {
        D(Poczatek, 0), D(Koniec, 8), D(CzasJazdy, 16), D(CzasOkresu, 24), D(CzasWKraju, 32),
        D(CzasZaGranica, 40), D(CzasPostojuNaZaplonie, 48), I(LicznikPoczatek, 56),
        I(LicznikKoniec, 60), I(Dystans, 64), I(SumaPrzyrostow, 68), D(PaliwoPoczatek, 72),
        D(PaliwoKoniec, 80), D(Tankowania, 88), D(Serwer96, 96), D(Ubytki, 104),
        D(ZuzyciePoziom, 112), D(ZuzyciePostojPoziom, 120), D(ZuzyciePoziomSurowe, 128),
        D(SrednieZuzyciePoziom, 136), I(LiczbaTankowan, 144), I(Serwer148, 148),
        I(LiczbaUbytkow, 152), D(LicznikPaliwaPoczatek, 160), D(LicznikPaliwaKoniec, 168),
        D(ZuzycieLicznik, 176), D(ZuzyciePostojLicznik, 184), D(SrednieZuzycieLicznik, 192),
        I(MaxPredkoscAlarmu, 200), I(SredniaPredkosc, 204), I(MaxObroty, 208),
        I(LiczbaAlarmowObrotow, 212), I(LiczbaAlarmowPredkosci, 216), I(SredniGPS, 220),
        I(ProcentDanych, 224), I(LiczbaB12, 228), I(LiczbaSkokowLicznika, 232),
        I(LiczbaSkokowLicznikaPaliwa, 236), I(LiczbaJazdNaMagnesie, 240),
        I(SumaDystansuNaMagnesie, 244), I(SumaSkokowLicznika, 248),
        I(SumaSkokowLicznikaPaliwa, 252), I(LiczbaAlarmowTemperatury, 256),
        I(KolorNapisuGrupy, 1076), I(KolorGrupy, 1080), D(CzasJalowy, 1088),
        D(CzasJazdyBezJalowego, 1096), D(PaliwoJalowyLicznik, 1104),
        D(PaliwoBezJalowegoLicznik, 1112), D(PaliwoJalowyPoziom, 1120),
        D(PaliwoBezJalowegoPoziom, 1128), I(LiczbaB27, 1136), I(MinutyOkresu, 6900),
        I(MinutyJazdy, 6904), {"Pierwszy", 6908, 1, [](S &s) { s.UstawPierwszy(7); }},
        I(Serwer6912, 6912), I(IdGrupy, 6916), I(MaxPredkosc, 6920), I(DystansWKraju, 6924),
        I(PrzyrostMotogodzin, 6928),
        {"IdGrupy1Nisko", 6956, 2, [](S &s) { s.UstawIdGrupy1Nisko(0x1122); }},
        {"IdGrupy2Nisko", 6958, 2, [](S &s) { s.UstawIdGrupy2Nisko(0x1122); }},
        {"StalyCKR", 6960, 1, [](S &s) { s.UstawStalyCKR(9); }}, I(CzasAlarmowObrotow, 6984),
        I(PedalKrotkoLiczba, 7040), I(PedalDlugoLiczba, 7044), I(PedalKrotkoCzas, 7048),
        I(PedalDlugoCzas, 7052), I(CzasWKategoriiInnej, 7056), I(SumaLicznik492, 7060),
        I(SumaLicznik494, 7064), H(DlugieJazdyLiczba, 7128), I(DlugieJazdyCzas, 7132),
        I(NajdluzszaJazdaDystans, 7136), I(NajdluzszaJazdaCzas, 7140),
        H(AdBluePoczatek, 7236), H(AdBlueKoniec, 7238), H(TankowaniaAdBlue, 7240),
        H(ZuzycieAdBlue, 7242), H(LiczbaTankowanAdBlue, 7244), H(IdGrupy1Wysoko, 7246),
        H(IdGrupy2Wysoko, 7248), I(DystansTempomat, 7252),
        {"NazwaGrupy", 1032, 41, [](S &s) { s.UstawNazwaGrupy(QByteArray(45, 'x')); }},
        {"StatystykaWejscia 3", 264 + 2 * 24, 24,
         [](S &s) { s.UstawStatystykaWejscia(3, {0x11223344, 0x1122, 0x1122, -1234.5678901234, 0x11223344, 0x11223344}); }},
        {"KodZdarzenia 2", 1140 + 180, 4, [](S &s) { s.UstawKodZdarzenia(2, 0x11223344); }},
        {"NazwaKodu 2", 1140 + 180 + 4, 41, [](S &s) { s.UstawNazwaKodu(2, QByteArray(40, 'k')); }},
        {"LiczbaKodu 32", 1140 + 31 * 180 + 48, 4, [](S &s) { s.UstawLiczbaKodu(32, 0x11223344); }},
        {"KlasaJazd 5 count", 7068 + 48, 2, [](S &s) { s.UstawKlasaJazd(5, {0x1122, 0, 0}); }},
        {"KlasaJazd 5 distance", 7068 + 48 + 4, 4, [](S &s) { s.UstawKlasaJazd(5, {0, 0x11223344, 0}); }},
        {"KlasaJazd 5 time", 7068 + 48 + 8, 4, [](S &s) { s.UstawKlasaJazd(5, {0, 0, 0x11223344}); }},
        {"Tankowanie 4 time", 7144 + 48, 8, [](S &s) { s.UstawTankowanie(4, {-1234.5678901234, 0, 0}); }},
        {"Tankowanie 4 counter", 7144 + 48 + 8, 4, [](S &s) { s.UstawTankowanie(4, {0, 0x11223344, 0}); }},
        {"Tankowanie 4 litres", 7144 + 48 + 12, 2, [](S &s) { s.UstawTankowanie(4, {0, 0, 0x1122}); }},
        {"PrzeciazeniaA 3 +", 6932 + 8, 2, [](S &s) { s.UstawPrzeciazeniaADodatnie(3, 0x1122); }},
        {"PrzeciazeniaA 3 -", 6932 + 10, 2, [](S &s) { s.UstawPrzeciazeniaAUjemne(3, 0x1122); }},
        {"PrzeciazeniaB 1 +", 6944, 2, [](S &s) { s.UstawPrzeciazeniaBDodatnie(1, 0x1122); }},
        {"CzasWPrzedziale 3", 6988 + 12, 4, [](S &s) { s.UstawCzasWPrzedziale(3, 0x11223344); }},
        {"DystansWPrzedziale 0", 7004, 4, [](S &s) { s.UstawDystansWPrzedziale(0, 0x11223344); }},
        {"CzasWKategorii 5", 7020 + 16, 4, [](S &s) { s.UstawCzasWKategorii(5, 0x11223344); }},
        {"Serwer6964 5", 6964 + 16, 4, [](S &s) { s.UstawSerwer6964(5, 0x11223344); }},
    };
#undef D
#undef I
#undef H
    for (const FieldCase &c : cases) {
        // A new record for each row, so that bytes of an earlier setter are not counted. Comparing
        // the full list of positions finds a misplaced field as well as one that spills into its
        // neighbour.
        S s;
        c.set(s);
        EXPECT_EQ(changed(s), range(c.offset, c.size)) << c.name;
    }
    // A changed size of either record stops the build, since both are written out as fixed images.
    static_assert(S::kRozmiar == 7256);
    static_assert(TRekSumaDzienna2::kRozmiar == 7296);
}

TEST(SummaryRecord, ReferencesAreNeverFileContent)
{
    // a server image with garbage everywhere, the reference places included
    QByteArray garbage(qsizetype(S::kRozmiar), char(0xA5));
    S s;
    // An image of the full size is accepted whatever it holds; the reference places are zeroed
    // while it is taken in, since a reference from a file would point nowhere in this process.
    ASSERT_TRUE(s.ustawBajty(garbage));
    EXPECT_EQ(s.czytaj<std::int32_t>(7208), 0);
    EXPECT_TRUE(s.TankowaniaDni.empty());
    // The first and last entry of both indexes, to catch a clearing loop that stops one short at
    // either end.
    for (int k : {1, 32})
        for (int e : {0, 15})
            EXPECT_EQ(s.czytaj<std::int32_t>(S::offsetElementu(k, e)), 0) << k << " " << e;
    // the element values beside the references are kept
    EXPECT_EQ(s.czytaj<std::uint32_t>(S::offsetElementu(1, 0) + 4), 0xA5A5A5A5u);
    // an in-memory refuel list never reaches the image
    s.TankowaniaDni.push_back({46000.5, 10, 20});
    // The list now has an entry, yet its place at 7208 is written as zeros: the image holds no
    // trace of the in-memory list.
    const QByteArray image = s.bajty();
    ASSERT_EQ(image.size(), qsizetype(S::kRozmiar));
    EXPECT_EQ(image.mid(7208, 4), QByteArray(4, '\0'));
    S back;
    ASSERT_TRUE(back.ustawBajty(image));
    EXPECT_EQ(back.bajty(), image) << "written and read back gives the same bytes";
    // An image of 7000 bytes, shorter than the record, is refused.
    EXPECT_FALSE(back.ustawBajty(image.left(7000)));
}

TEST(DailySum, HeadAndAssembly)
{
    TRekSumaDzienna2 d;
    d.UstawSN(4711);
    d.UstawDzien(46000);
    d.UstawSlowo8(1);
    d.UstawSlowoSerwera(1, 0x01020304);
    d.UstawSlowoSerwera(6, 0x05060708);
    const QByteArray bytes = d.bajty();
    ASSERT_EQ(bytes.size(), 7296);
    // Numbers are stored with the low byte first: 4711 is 0x1267 and gives 67 12 00 00.
    EXPECT_EQ(bytes.mid(0, 4), QByteArray::fromHex("67120000"));
    EXPECT_EQ(bytes.mid(12, 4), QByteArray(4, '\0'));
    // Server words count from 1 and start at byte 16, so word 6 lies at 16 + 5 * 4 = 36, the last
    // of the 40 head bytes that precede the 7256 of the summary.
    EXPECT_EQ(bytes.mid(16, 4), QByteArray::fromHex("04030201"));
    EXPECT_EQ(bytes.mid(36, 4), QByteArray::fromHex("08070605"));

    // ZlozSumeDzienna: the head, bytes 0..1143 of the summary, zeros, then 336 bytes of state
    S summary;
    // Each source is filled with a byte of its own, so any byte of the result tells where it came
    // from.
    summary.obraz().fill(0x11);
    const QByteArray state(336, char(0x22));
    const QByteArray head(40, char(0x33));
    TRekSumaDzienna2 out;
    PomoceEV::ZlozSumeDzienna(out, summary, state, head);
    const QByteArray img = out.Podsumowanie.bajty();
    EXPECT_EQ(img.mid(0, 1140), QByteArray(1140, char(0x11)));
    EXPECT_EQ(img.mid(1144, 6920 - 1144), QByteArray(6920 - 1144, '\0'));
    // The 336 bytes of state fill 6920..7255, the end of the record. They are checked up to 7208,
    // where the reference place interrupts them.
    EXPECT_EQ(img.mid(6920, 288), QByteArray(288, char(0x22)));
    EXPECT_EQ(img.mid(7208, 4), QByteArray(4, '\0')) << "the reference from the state is dropped";
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(out.naglowek.data()), 40), head);

    // a 32-bit group id kept as halves: low at 6954 + 2i, high (signed) at 7244 + 2i
    S g;
    // A negative value tests the sign. -123456 is 0xFFFE1DC0: the low half is 0x1DC0 = 7616, the
    // high half 0xFFFE = -2, and -2 * 65536 + 7616 gives the number back. The low half has to be
    // read as unsigned and the high half as signed.
    PomoceEV::ZapiszWartosc32(g, 2, -123456);
    EXPECT_EQ(PomoceEV::Wartosc32ZPolowek(g, 2), -123456);
    EXPECT_EQ(g.IdGrupy2Nisko(), std::uint16_t(std::uint32_t(-123456) & 0xFFFF));
    EXPECT_EQ(g.IdGrupy2Wysoko(), std::int16_t(std::uint32_t(-123456) >> 16));
}

TEST(SummaryRoutines, ResetGroupsAndJoining)
{
    using namespace EVObliczenia;
    S s;
    s.UstawNazwaKodu(3, "Kod trzeci");
    s.UstawKodZdarzenia(3, 77);
    s.UstawPierwszy(1);
    s.UstawDystans(5);
    // The reset does not clear the whole record: the code and the distance go to 0, while the name
    // of the code and Pierwszy stay as they were.
    ZerujPodsumowanie(s);
    EXPECT_EQ(s.KolorGrupy(), 16777215);
    // -1 marks an idle figure as unknown, which sets it apart from a measured 0.
    for (double v : {s.CzasJalowy(), s.CzasJazdyBezJalowego(), s.PaliwoJalowyLicznik(),
                     s.PaliwoBezJalowegoLicznik(), s.PaliwoJalowyPoziom(), s.PaliwoBezJalowegoPoziom()})
        EXPECT_EQ(v, -1.0);
    EXPECT_EQ(s.Dystans(), 0);
    EXPECT_EQ(s.KodZdarzenia(3), 0);
    EXPECT_EQ(s.NazwaKodu(3), QByteArray("Kod trzeci"));
    EXPECT_EQ(s.Pierwszy(), 1);

    ListaPodsumowan list;
    // The first call makes the entry and the second finds it by name. The colours given on the
    // second call are ignored, so 0x10 and 0x20 remain.
    S &a = PodsumowanieGrupy(list, "Trasa", 0x10, 0x20);
    S &b = PodsumowanieGrupy(list, "Trasa", 0, 0);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(a.KolorGrupy(), 0x20);
    EXPECT_EQ(a.KolorNapisuGrupy(), 0x10);
    EXPECT_EQ(a.Pierwszy(), 1);

    // Joining two unknown idle times leaves -1. When a known one arrives it replaces the mark and
    // is not added to it, giving 0.1 and not -0.9.
    S target;
    ZerujPodsumowanie(target);
    S idleUnknown;
    ZerujPodsumowanie(idleUnknown);
    DodajPodsumowanie(target, idleUnknown);
    EXPECT_EQ(target.CzasJalowy(), -1.0);
    S idle;
    ZerujPodsumowanie(idle);
    idle.UstawCzasJalowy(0.1);
    DodajPodsumowanie(target, idle);
    EXPECT_DOUBLE_EQ(target.CzasJalowy(), 0.1);

    // five sources with a refuel each fill four entries
    for (int k = 1; k <= 5; ++k) {
        S src;
        // Each source has its refuel in entry 1; joining puts it into the next free entry of the
        // target. The fifth finds none and is dropped from the list, so counters 1 to 4 remain.
        src.UstawTankowanie(1, {46000.0 + k, k, std::int16_t(10 * k)});
        src.UstawCzasJazdy(2.0 / 1440); // two whole minutes
        src.UstawSredniGPS(50);
        src.UstawMaxPredkosc(10 * k);
        DodajPodsumowanie(target, src);
    }
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(target.Tankowanie(n).Licznik2, n);
    // While summaries are being joined this field holds a running sum of average times minutes,
    // here 500, and becomes an average again only after a division by the driving minutes. The top
    // speed is the largest of the sources, not a sum.
    EXPECT_EQ(target.SredniGPS(), 5 * 50 * 2) << "weighted by whole minutes of driving";
    EXPECT_EQ(target.MaxPredkosc(), 50);
}
