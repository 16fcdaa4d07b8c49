// The global state's helpers: the gauge table and values, the driver-card line reader, the
// accessors.
#include "core/OglownyPomoce.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using velmo::test::TempProgramFolder;

namespace {

// Installs gauge services for a test and restores the stand-ins after it.
struct ScopedGaugeServices
{
    explicit ScopedGaugeServices(glowny::TUslugiZegarow u)
    {
        glowny::UstawUslugiZegarow(std::move(u));
    }
    ~ScopedGaugeServices() { glowny::UstawUslugiZegarow({}); }
};

TRekZdarzenieStare stan()
{
    TRekZdarzenieStare s;
    s.UstawPredkosc(87);
    s.UstawOBR(1500);
    s.UstawPaliwoBDZ(50.0);
    s.UstawPaliwo1(20.4);
    s.UstawNapiecieVM(150);
    s.UstawNapiecieVR(12);
    s.UstawWersjaUrz(100);
    s.setU8(TRekZdarzenieStare::kOffsetLST, 9);
    s.zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetT1, 200);
    s.zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetTR2, 127);
    s.zapisz<std::uint16_t>(TRekZdarzenieStare::kOffsetR, 321);
    return s;
}

} // namespace

TEST(Gauges, CaptionsUnitsAndWidthsOfEveryKind)
{
    struct Row
    {
        int kind;
        const char *caption, *shortCaption, *unit;
        int width;
    };
    const Row rows[] = {
            {0, "", "", "", 30},
            {1, "Paliwo", "Pal", "L", 30},
            {2, "Prędkość", "V", "km/h", 48},
            {3, "Obroty", "RPM", "rpm", 47},
            {4, "Temperatura1", "T1", "C", 30},
            {5, "Temperatura2", "T2", "C", 30},
            {6, "Nap. główne", "Zas", "V", 30},
            {7, "SAT:", "G:", "", 25},
            {8, "Nap. rezerw.", "Rez", "V", 30},
            {9, "Postój:", "P:", "", 42},
            {10, "Praca:", "W:", "", 42},
            {11, "Motogodziny:", "MTH:", "mth", 55},
            {12, "Paliwo1", "Pal", "L", 30},
            {13, "Paliwo2", "Pal", "L", 30},
            {14, "Wilgotność", "Wilg", "%", 30},
    };
    for (const Row &r : rows) {
        QString c = "x", s = "x", u = "x";
        int w = -1;
        glowny::OpisZegara(r.kind, c, s, u, w);
        EXPECT_EQ(c, QString::fromUtf8(r.caption)) << r.kind;
        EXPECT_EQ(s, QString::fromUtf8(r.shortCaption)) << r.kind;
        EXPECT_EQ(u, QString::fromUtf8(r.unit)) << r.kind;
        EXPECT_EQ(w, r.width) << r.kind;
    }
    for (int kind : {15, 99, -1}) {
        QString c = "c", s = "s", u = "u";
        int w = 7;
        glowny::OpisZegara(kind, c, s, u, w);
        EXPECT_EQ(c + s + u + QString::number(w), "csu7") << kind;
    }
}

TEST(Gauges, ValuesOfAStateWithTheStandIns)
{
    const TRekZdarzenieStare s = stan();
    struct Row
    {
        int kind;
        std::int32_t sn;
        const char *text;
    };
    const Row rows[] = {
            {0, 12345, ""},     {1, 12345, "50"}, // no fuel estimate: the level
            {2, 12345, "87"},   {3, 12345, "1500"},
            {4, 45000, "-56"},                     // newer devices: two's complement
            {4, 12345, "200"},  {5, 12345, "-1"},  // 73..127 of older devices
            {5, 45000, "?"},                       // the missing mark
            {6, 12345, "10.8"},                    // forced old form of byte 150
            {7, 12345, "9"},    {8, 12345, "4.2"}, // reserve battery of a newer device
            {9, 12345, ""},     {10, 12345, ""},
            {11, 12345, ""}, // no attached block
            {12, 12345, "20"},  {13, 12345, "30"},
            {14, 12345, ""}, // KSY2 bit 13 unknown
            {15, 12345, ""},    {-1, 12345, ""},
    };
    for (const Row &r : rows)
        EXPECT_EQ(glowny::WartoscZegara(r.kind, s, r.sn), QString::fromLatin1(r.text)) << r.kind;

    TRekZdarzenieStare empty;
    EXPECT_EQ(glowny::WartoscZegara(1, empty, 1), "0");
    EXPECT_EQ(glowny::WartoscZegara(2, empty, 1), "0");
    EXPECT_EQ(glowny::WartoscZegara(12, empty, 1), "0");
    EXPECT_EQ(glowny::WartoscZegara(13, empty, 1), "0");
    empty.UstawOBR(-20);
    EXPECT_EQ(glowny::WartoscZegara(3, empty, 1), "0");
}

TEST(Gauges, ValuesThroughTheInstalledServices)
{
    glowny::TUslugiZegarow u;
    u.stanPaliwa = [](std::int32_t sn, double licznik, TDateTime) {
        return sn == 7 ? licznik + 0.5 : -1;
    };
    u.danaZBloku = [](const TBlokDanych &b, int dana) -> std::int64_t {
        return dana == 38 ? (std::int64_t(b[16]) << 8 | b[17]) : 0;
    };
    u.napiecieZDanej56 = [](const TBlokDanych &) {
        return 27.38;
    };
    u.wilgotnoscProcent = [](std::uint16_t raw) {
        return raw / 10;
    };
    u.ksy2Bit13 = [](std::int32_t sn) {
        return sn == 7;
    };
    ScopedGaugeServices scoped(std::move(u));

    TRekZdarzenieStare s = stan();
    s.UstawLPL(61.0);
    EXPECT_EQ(glowny::WartoscZegara(1, s, 7), "62") << "61.5 to the even neighbour";
    EXPECT_EQ(glowny::WartoscZegara(1, s, 8), "50") << "no estimate for this one";
    EXPECT_EQ(glowny::WartoscZegara(14, s, 7), "32");
    EXPECT_EQ(glowny::WartoscZegara(14, s, 8), "");

    // engine hours: the minute-counting devices give the same text for sixty times the value
    TBlokDanych block{};
    s.BlokDanych = block;
    EXPECT_EQ(glowny::WartoscZegara(11, s, 90000), glowny::WartoscZegara(11, s, 150000));
    block[16] = 7200 >> 8;
    block[17] = 7200 & 0xFF;
    TRekZdarzenieStare minutes = s;
    minutes.BlokDanych = block;
    TBlokDanych seconds{};
    seconds[17] = 120;
    s.BlokDanych = seconds;
    EXPECT_EQ(glowny::WartoscZegara(11, minutes, 150000), glowny::WartoscZegara(11, s, 90000));
    EXPECT_EQ(glowny::WartoscZegara(11, s, 90000),
              QString::fromLatin1(Robocze::SekundyNaMinutyDziesietne(120)));
    EXPECT_EQ(glowny::WartoscZegara(6, s, 1), "27.4") << "item 56 of the block";
}

TEST(DriverCards, LinesOfSevenFieldsAreRead)
{
    struct Case
    {
        const char *value;
        bool ok;
        std::int32_t driver, vehicle;
        TDateTime date;
    };
    const Case cases[] = {
            {"12;34;5;260301080000;0;0;260310063000;", true, 12, 34, 46091 + 6.5 / 24},
            {"12;34;;;;;260310063000;Jan Kowalski;reszta", true, 12, 34, 46091 + 6.5 / 24},
            {"12;34;x;zle;y;z;260310000000;", true, 12, 34, 46091},
            {"12;34;5;6;7;8;261399000000;", true, 12, 34, 0}, // no 13th month
            {"12;34;5;6;7;8;;", true, 12, 34, -1},
            {"12;34;5;6;7;8;260310063000", false, 0, 0, 0}, // the seventh ";" is missing
            {"x;34;5;6;7;8;9;", false, 0, 0, 0},
            {"12;;5;6;7;8;9;", false, 0, 0, 0},
            {"-1;34;5;6;7;8;9;", false, 0, 0, 0},
            {"", false, 0, 0, 0},
    };
    for (const Case &c : cases) {
        TRekKierTacho e;
        ASSERT_EQ(glowny::CzytajKTCH(c.value, e), c.ok) << c.value;
        if (!c.ok)
            continue;
        EXPECT_EQ(e.idKierowcy, c.driver) << c.value;
        EXPECT_EQ(e.idPojazdu, c.vehicle) << c.value;
        EXPECT_NEAR(e.data, c.date, 1e-9) << c.value;
    }
}

TEST(GlobalStateAccessors, VirtualInputNamesBreaksPermissionsAndTheCacheQuestion)
{
    Toglowny g;
    g.NazwyWejscWirtualnych = {"pierwsze", "drugie", "trzecie"};
    EXPECT_EQ(g.NazwaWejsciaWirtualnego(65132), g.NazwaWejsciaWirtualnego(2));
    EXPECT_EQ(g.NazwaWejsciaWirtualnego(65131), "pierwsze");
    EXPECT_EQ(g.NazwaWejsciaWirtualnego(7), "trzecie");
    EXPECT_EQ(g.NazwaWejsciaWirtualnego(0), "pierwsze");
    EXPECT_EQ(g.NazwaWejsciaWirtualnego(-5), "pierwsze");

    g.ConfigCfg.InterpretowacPrzerweJakoSMS = 15;
    EXPECT_TRUE(g.CzyPrzerwaSMS(16));
    EXPECT_FALSE(g.CzyPrzerwaSMS(15));

    glowny::ZezwoleniaListy = 1 << 12;
    EXPECT_TRUE(glowny::ZezwolenieOknaNW());
    EXPECT_FALSE(glowny::ZezwoleniePrzeliczania());
    glowny::ZezwoleniaListy = 1 << 13;
    EXPECT_FALSE(glowny::ZezwolenieOknaNW());
    EXPECT_TRUE(glowny::ZezwoleniePrzeliczania());
    glowny::ZezwoleniaListy = 0;

    EXPECT_EQ(g.ZapytajNiekompletnyCache("bez okna"), 0);
    QStringList asked;
    int answer = 2;
    velmo::setIncompleteCacheQuestion([&](const QString &t) {
        asked << t;
        return answer;
    });
    EXPECT_EQ(g.ZapytajNiekompletnyCache("Pojazd 1"), 2);
    answer = 1;
    EXPECT_EQ(g.ZapytajNiekompletnyCache("Pojazd 2"), 1);
    answer = -1; // closed some other way
    EXPECT_EQ(g.ZapytajNiekompletnyCache("Pojazd 3"), 0);
    g.TrybAutoRaporty = true;
    EXPECT_EQ(g.ZapytajNiekompletnyCache("Pojazd 4"), 0);
    EXPECT_EQ(asked, (QStringList{"Pojazd 1", "Pojazd 2", "Pojazd 3"}));
    velmo::setIncompleteCacheQuestion({});
}
