// The main map window's data: the settings files, the lists built from a period's events (standby
// merge, gap records, track points) and the grid rows with their fuel values.
#include "core/RoboczeGeometria.h"
#include "platform/ProgramFolder.h"
#include "reporting/mainmap/MXGlowneMapa.h"
#include "reporting/output/RecordFiles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

#include <vector>

namespace {

// Times are counted in days, so a minute is 1/1440 of one; an event at minuty = 12 lies 12/1440 =
// 0.00833 after kStart.
constexpr double kMinuta = 1.0 / 1440;
// The fraction .25 is exact in binary, and so are sums of it with quarters of a day;
// NearestPositionToATime needs that for its tie.
const double kStart = 46000.25;

// One event of a test case, written as a positional brace list. The cases depend on the member
// order and on the defaults: {1, 2} is a standby event at minute 1 with everything else at its
// default. A new member therefore belongs at the end, otherwise the values of the existing cases
// shift to other members.
struct Ev
{
    double minuty;
    int stan = 1;          // 1 active, 2 standby, 3 SMS, 4 "F"
    double metryN = 0;     // metres north of the origin
    int predkosc = 40;
    int kurs = 0;
    bool zaplon = true;
    double paliwo = 50;
    bool tank = false;
    double metryE = 0;
};

// Turns a case's event into a record, placing it by metres from the origin at latitude 52,
// longitude 19, so that the cases can state distances directly.
TRekZdarzenieStare rek(const Ev &e)
{
    TRekZdarzenieStare r;
    r.UstawCzas(kStart + e.minuty * kMinuta);
    // One pair of variables serves both coordinates, so the latitude has to be stored before the
    // longitude is converted.
    int dd = 0, fr = 0;
    // 111195 m is one degree of latitude: metryN = 1000 gives 52 + 0.00899 degrees.
    Robocze::StopnieNaDDMM(52.0 + e.metryN / 111195.0, dd, fr);
    r.UstawSzerokoscDDMM(std::int16_t(dd));
    r.UstawSzerokoscUlamek(std::int16_t(fr));
    // A degree of longitude shrinks with the cosine of the latitude: 111195 * cos(52) is about
    // 68460 m. The factor fits just near latitude 52, which is enough for offsets of a few
    // kilometres.
    Robocze::StopnieNaDDMM(19.0 + e.metryE / 68460.0, dd, fr);
    r.UstawDlugoscDDMM(std::int16_t(dd));
    r.UstawDlugoscUlamek(std::int16_t(fr));
    // The field is one byte, so a case's speed has to stay within 0 to 255.
    r.UstawPredkosc(std::uint8_t(e.predkosc));
    r.UstawKurs(std::int16_t(e.kurs));
    r.UstawStan2(std::uint8_t(e.stan));
    // The driving state stays 1 even at speed 0; a case expresses standing through the speed and
    // the ignition alone.
    r.UstawStanJazdy(1);
    // The ignition is the lowest bit of the inputs; the other inputs stay off.
    r.UstawWejscia(e.zaplon ? 1 : 0);
    r.UstawPaliwoBDZ(e.paliwo);
    r.UstawSP1(e.tank ? 1 : 0);
    return r;
}

// The window's data built from a list of events without reading a vehicle. The constructor runs
// the whole preparation, so a test that edits the events afterwards has to rebuild whatever it
// then checks, as SeriesValues does with BudujWiersze.
struct Mapa
{
    TOMXGlowneMapaDane d;
    explicit Mapa(const std::vector<Ev> &ev, bool czuwanie = false, int tryb = 0)
    {
        // A day on either side of kStart, wide enough for the events of the cases, which lie
        // within minutes after it.
        d.Od = kStart - 1;
        d.Do = kStart + 1;
        d.Opcje.DaneZCzuwania = czuwanie;
        d.Opcje.TrybOkresu = tryb;
        for (const Ev &e : ev)
            d.Czytnik.Zdarzenia.push_back(rek(e));
        // The preparation changes the event list itself: standby runs shrink it and gap records
        // lengthen it. Indexes used after this point refer to the resulting list, not to the
        // case's events.
        d.PrzygotujDane();
    }
    // Counts the gap records through Dodatki, whose entries run parallel to the reader's events.
    int luki() const
    {
        int n = 0;
        for (const TDodatekZdarzenia &x : d.Dodatki)
            n += x.Luka ? 1 : 0;
        return n;
    }
};

} // namespace

// Fixes the layout of the stored options: 56 bytes, with the period mode as a little-endian 32-bit
// number at 12, a length-prefixed text at 17 and the eight chart flags from 45. A moved field
// would make files already saved read wrongly.
TEST(MapaGlownaUstawienia, OptionsRecordIsByteExact)
{
    TRekOpcjeOknaMapy o;
    QByteArray b = o.Zapisz();
    ASSERT_EQ(b.size(), 56);
    // the defaults at their offsets
    EXPECT_EQ(b.left(9), QByteArray("\x01\x01\x00\x00\x00\x00\x01\x01\x01", 9));
    EXPECT_EQ(b.mid(12, 4), QByteArray("\x00\x00\x00\x00", 4));
    EXPECT_EQ(b[16], 1);
    // The literal is split because a hex escape takes in every hex digit after it: "\x018" would
    // be the single byte 0x18 rather than a length of 1 followed by the character 8.
    EXPECT_EQ(b.mid(17, 2), QByteArray("\x01" "8", 2));
    EXPECT_EQ(b.mid(45, 8), QByteArray(8, '\x01'));
    o.TrybOkresu = 3;
    o.SkalaObs = "12";
    o.Korytarze = true;
    o.NOS[2] = true;
    o.Wykresy[4] = false;
    b = o.Zapisz();
    EXPECT_EQ(b.mid(12, 4), QByteArray("\x03\x00\x00\x00", 4));
    EXPECT_EQ(b.mid(17, 3), QByteArray("\x02" "12", 3));
    EXPECT_EQ(b[39], 1);
    EXPECT_EQ(b[42], 1);
    // The chart flags start at 45, so Wykresy[4] is the byte at 45 + 4 = 49.
    EXPECT_EQ(b[49], 0);
    TRekOpcjeOknaMapy w;
    ASSERT_TRUE(w.Wczytaj(b));
    // Writing the loaded record again compares the whole of it at once, including fields this test
    // never names.
    EXPECT_EQ(w.Zapisz(), b);
    // a record of another size leaves the defaults
    EXPECT_FALSE(w.Wczytaj(b.left(40)));
    // The record held the loaded values before the failed call, so a refused size resets it
    // instead of keeping what it had.
    EXPECT_EQ(w.Zapisz(), TRekOpcjeOknaMapy().Zapisz());
}

// Reads hand-made bytes and writes them back unchanged: the reserved fields have to survive a load
// and save even though they are not settings.
TEST(MapaGlownaUstawienia, RouteConfigurationKeepsItsReservedFields)
{
    QByteArray b(40, '\0');
    b[0] = 7;
    // Low byte first: 0x39 + 0x30 * 256 = 57 + 12288 = 12345.
    b[4] = char(0x39);
    b[5] = char(0x30); // 12345
    b[8] = 30;
    b[24] = 5;
    // With the three 0xFF bytes after it this is 0xFFFFFFF1, which is -15 as a signed 32-bit
    // number.
    b[32] = char(0xF1); // -15
    b[33] = b[34] = b[35] = char(0xFF);
    // 0 differs from the default of 1, so the checks can tell a loaded mode from one that was
    // reset.
    b[36] = 0;
    TRekKonfiguracjaTrasy k;
    ASSERT_TRUE(k.Wczytaj(b));
    EXPECT_EQ(k.Zarezerwowany0, 7);
    EXPECT_EQ(k.Zarezerwowany4, 12345);
    EXPECT_EQ(k.Limity[0], 30);
    EXPECT_EQ(k.SzerokoscTrasy, 5);
    EXPECT_EQ(k.Otoczenie, -15);
    EXPECT_EQ(k.TrybTrasy, 0);
    EXPECT_EQ(k.Zapisz(), b);
    // short: the defaults
    EXPECT_FALSE(k.Wczytaj(b.left(39)));
    EXPECT_EQ(k.Limity[3], 95);
    EXPECT_EQ(k.TrybTrasy, 1);
}

// The five colours are taken all or not at all: one bad line discards the good ones too, so a
// track never mixes stored and default colours.
TEST(MapaGlownaUstawienia, SpeedColoursFallBackToAllDefaults)
{
    const auto domyslne = MXGlowneMapa::DomyslneKoloryTrasy();
    struct
    {
        QByteArray tekst;
        bool domyslne;
    } const przypadki[] = {
            {"1\r\n2\r\n3\r\n4\r\n5\r\n", false},
            {"1\r\n2\r\n0\r\n4\r\n5\r\n", true}, // a 0 on the third line
            {"1\r\n2\r\n3\r\n4\r\n", true},      // one missing
            {"1\r\n2\r\nx\r\n4\r\n5\r\n", true}, // unreadable
    };
    for (const auto &p : przypadki) {
        const auto k = MXGlowneMapa::KoloryTrasyZTekstu(p.tekst);
        const std::array<TColor, 5> oczekiwane
                = p.domyslne ? domyslne : std::array<TColor, 5>{1, 2, 3, 4, 5};
        EXPECT_EQ(k, oczekiwane) << p.tekst.constData();
    }
    EXPECT_EQ(MXGlowneMapa::KoloryTrasyZTekstu(MXGlowneMapa::KoloryTrasyNaTekst(domyslne)), domyslne);
}

TEST(MapaGlownaUstawienia, FilesWrittenAndReadBack)
{
    // The saves and the read below go to the program folder, so the temporary one has to be in
    // place before the first save.
    velmo::test::TempProgramFolder dir;
    TOMXGlowneMapaDane d;
    d.Opcje.TrybOkresu = 2;
    d.Opcje.Wykresy[0] = false; // cbPaliwo: slot 3
    d.Konfiguracja.SzerokoscTrasy = 6;
    d.KoloryTrasy[4] = 0x123456;
    d.KoloryTelemetrii.Kolory[2] = 0x00FF00;
    ASSERT_TRUE(d.ZapiszOpcjeOkna());
    ASSERT_TRUE(d.ZapiszKonfiguracje());
    ASSERT_TRUE(d.ZapiszKoloryTrasy());
    ASSERT_TRUE(d.ZapiszKoloryTelemetrii());
    QByteArray t;
    ASSERT_TRUE(velmo::readRecordFile(velmo::programFolder() + "RPTelemColors.bic", 160, t));
    // The colour file holds 8 bytes per slot with the shown flag at byte 4 of each. Slot 3 has
    // index 2, so its flag is byte 2 * 8 + 4 = 20, and it is 0 because Wykresy[0] was switched off
    // above.
    EXPECT_EQ(t[2 * 8 + 4], 0); // the fuel slot's shown flag follows its box
    // Eight slots of 8 bytes fill the first 64 bytes; the other 96 of the 160 are written as
    // zeros.
    EXPECT_EQ(t.mid(64), QByteArray(96, '\0'));
    // A second object, so that the values checked can come from nowhere but the files.
    TOMXGlowneMapaDane e;
    e.WczytajUstawienia();
    EXPECT_EQ(e.Opcje.TrybOkresu, 2);
    EXPECT_FALSE(e.Opcje.Wykresy[0]);
    EXPECT_EQ(e.Konfiguracja.SzerokoscTrasy, 6);
    EXPECT_EQ(e.KoloryTrasy[4], 0x123456);
    EXPECT_EQ(e.KoloryTelemetrii.Kolory[2], 0x00FF00);
}

// The difference is taken the short way round the circle and 70 itself still joins: 350 and 10
// differ by 20, 10 and 80 by 70, while 300 and 20 differ by 80 and stay apart.
TEST(MapaGlowna, CoursesJoinWithin70Degrees)
{
    struct
    {
        int a, b;
        bool zgodne;
    } const przypadki[] = {{350, 10, true}, {10, 350, true}, {10, 100, false}, {10, 80, true},
                           {0, 71, false},  {300, 20, false}, {330, 20, true}, {359, 0, true},   {180, 250, true}};
    for (const auto &p : przypadki)
        EXPECT_EQ(MXGlowneMapa::KursyZgodne(p.a, p.b), p.zgodne) << p.a << " " << p.b;
}

// Positions join a track point when they are near and of a similar course: 20 m joins, 30 m does
// not. In the refuelling case the third event lies exactly where the mark does and still opens a
// new point, so nothing is added to a marked point either.
TEST(MapaGlowna, TrackPointsJoinNearPositionsOfOneCourse)
{
    struct
    {
        const char *nazwa;
        std::vector<Ev> ev;
        std::size_t punkty;
    } const przypadki[] = {
            {"20 m apart, courses 350 and 10: one point",
             {{0, 1, 0, 40, 350}, {0.1, 1, 20, 40, 10}}, 1},
            {"20 m apart, courses 10 and 100: two points",
             {{0, 1, 0, 40, 10}, {0.1, 1, 20, 40, 100}}, 2},
            {"30 m apart: two points", {{0, 1, 0, 40, 10}, {0.1, 1, 30, 40, 10}}, 2},
            {"a refuelling mark opens its own point",
             {{0, 1, 0, 0, 0}, {0.1, 1, 5, 0, 0, true, 60, true}, {0.2, 1, 5, 0, 0}}, 3},
    };
    for (const auto &p : przypadki) {
        Mapa m(p.ev);
        EXPECT_EQ(m.d.ListaPunktowTrasy.size(), p.punkty) << p.nazwa;
        // Without gap records each position belongs to a track point; -1 is kept for positions on
        // none.
        for (const TRekPozycjaMapy &poz : m.d.ListaPozycji)
            EXPECT_GE(poz.PunktTrasy, 0) << p.nazwa;
    }
    Mapa m({{0, 1, 0, 30, 0}, {0.1, 1, 10, 50, 5}, {0.2, 1, 15, 70, 10}});
    ASSERT_EQ(m.d.ListaPunktowTrasy.size(), 1u);
    // The point's speed is the mean of its positions: (30 + 50 + 70) / 3 = 50.
    EXPECT_EQ(m.d.ListaPunktowTrasy[0].SredniaPredkosc, 50);
    EXPECT_EQ(m.d.ListaPunktowTrasy[0].OstatniaPozycja, 2);
}

// A run of standby events becomes one record, its head, with the run's end kept in Dodatki; with
// the standby data shown the run stays whole.
TEST(MapaGlowna, StandbyRunsCollapseUnlessShown)
{
    std::vector<Ev> ev = {{0, 1, 0}};
    // Five standby events at minutes 1 to 5. Their speed of 7 is there to show that the head's
    // speed is cleared.
    for (int i = 0; i < 5; ++i)
        ev.push_back({1.0 + i, 2, 100, 7});
    ev.push_back({10, 1, 200});
    {
        Mapa m(ev);
        ASSERT_EQ(m.d.Czytnik.Zdarzenia.size(), 3u);
        const TRekZdarzenieStare &glowa = m.d.Czytnik.Zdarzenia[1];
        EXPECT_EQ(glowa.Stan2(), 2);
        EXPECT_EQ(glowa.Predkosc(), 0);
        // The end is the time of the run's last event, minute 5, not that of the next active event
        // at minute 10.
        EXPECT_DOUBLE_EQ(m.d.Dodatki[1].CzasKonca, kStart + 5 * kMinuta);
        EXPECT_EQ(m.d.ListaWierszy[1].Rodzaj, 2); // a hidden standby row
    }
    {
        Mapa m(ev, true);
        EXPECT_EQ(m.d.Czytnik.Zdarzenia.size(), 7u);
    }
    // state 4 with the ignition off counts as standby; a refuelling nearby wakes standby up
    Mapa m({{0, 1}, {1, 4, 0, 0, 0, false}, {2, 2}, {3, 1}});
    EXPECT_EQ(m.d.Czytnik.Zdarzenia.size(), 3u);
    // The refuelling at minute 3 turns the standby before it into state 1, so there is no run left
    // to collapse and all four events remain.
    Mapa t({{0, 1}, {1, 2}, {2, 2}, {3, 1, 0, 0, 0, true, 80, true}});
    EXPECT_EQ(t.d.Czytnik.Zdarzenia.size(), 4u);
    EXPECT_EQ(t.d.Czytnik.Zdarzenia[1].Stan2(), 1);
}

// A long silence between events gets a record of its own. Two normal events need time alone: 30
// minutes is a gap and 25 is not. With another state involved distance counts as well: after 26
// minutes, 1 km is no gap and 3 km is one.
TEST(MapaGlowna, GapRecords)
{
    struct
    {
        const char *nazwa;
        std::vector<Ev> ev;
        int luki;
    } const przypadki[] = {
            {"30 minutes between two normal events", {{0}, {1}, {31}, {32}}, 1},
            {"25 minutes are no gap", {{0}, {1}, {26}, {27}}, 0},
            {"after a hidden standby event", {{0}, {1, 2}, {31}, {32}}, 0},
            {"1 km and 26 minutes, one of them in state 3",
             {{0}, {1, 3, 0}, {27, 1, 1000}, {28, 1, 1000}}, 0},
            {"3 km and 26 minutes, one of them in state 3",
             {{0}, {1, 3, 0}, {27, 1, 3000}, {28, 1, 3000}}, 1},
            {"fewer than 4 events", {{0}, {1}, {31}}, 0},
    };
    for (const auto &p : przypadki) {
        Mapa m(p.ev);
        EXPECT_EQ(m.luki(), p.luki) << p.nazwa;
        // A gap record always stands between two events, so i - 1 and i + 1 exist. For events at
        // minutes 0, 1, 31 and 32 it is inserted at index 2, starts at minute 1 and ends at minute
        // 31.
        for (std::size_t i = 0; i < m.d.Dodatki.size(); ++i) {
            if (!m.d.Dodatki[i].Luka)
                continue;
            // a copy of the event before it, without blocks, ending when the data resume
            EXPECT_EQ(m.d.Czytnik.Zdarzenia[i].Czas(), m.d.Czytnik.Zdarzenia[i - 1].Czas()) << p.nazwa;
            EXPECT_FALSE(m.d.Czytnik.Zdarzenia[i].BlokStanow.has_value());
            EXPECT_DOUBLE_EQ(m.d.Dodatki[i].CzasKonca, m.d.Czytnik.Zdarzenia[i + 1].Czas());
            EXPECT_EQ(m.d.ListaPozycji[i].PunktTrasy, -1); // on no track point
            EXPECT_EQ(m.d.ListaWierszy[i].Rodzaj, 3);
        }
    }
    // the standby-data box lets the gap after a standby event through
    Mapa m({{0}, {1, 2}, {31, 2}, {32}}, true);
    EXPECT_EQ(m.luki(), 0); // standby to standby: neither both state 1 nor 2 km apart
    // The same standby pair, now 2.5 km apart: the distance alone makes the gap.
    Mapa n({{0}, {1, 2}, {31, 2, 2500}, {32}}, true);
    EXPECT_EQ(n.luki(), 1);
}

TEST(MapaGlowna, StopsOfFiveMinutesAreStopPoints)
{
    // driving, 12 minutes standing with the ignition off, driving on
    std::vector<Ev> ev = {{0, 1, 0, 50}, {1, 1, 800, 50}};
    // Seven standing events at minutes 2 to 14, two minutes apart, so that no gap record splits
    // the stop.
    for (int i = 0; i <= 12; i += 2)
        ev.push_back({2.0 + i, 1, 1000, 0, 0, false});
    ev.push_back({15, 1, 1800, 50});
    Mapa m(ev);
    int postoje = 0;
    for (const TRekPunktTrasy &p : m.d.ListaPunktowTrasy)
        if (p.Postoj) {
            ++postoje;
            // The stop lasts from its first standing event to its last, 14 - 2 = 12 minutes; the
            // drive resuming at minute 15 does not extend it. The tolerance absorbs the rounding
            // of day numbers near 46000.
            EXPECT_NEAR(p.CzasPostoju / kMinuta, 12.0, 1e-6);
        }
    EXPECT_EQ(postoje, 1);
}

// Outliers are dropped once there are enough values: 10, 20, 30, 100 gives (20 + 30) / 2 = 25,
// where the plain mean would be 40. Three values are averaged whole, (10 + 10 + 40) / 3 = 20, and
// an empty row gives 0.
TEST(MapaGlownaWiersze, RowFuelIsATrimmedMean)
{
    struct
    {
        std::vector<double> paliwa;
        double wynik;
    } const przypadki[] = {{{50, 50, 50, 50, 50, 80}, 50}, {{10, 10, 40}, 20},
                           {{30}, 30},                     {{}, 0},
                           {{10, 20, 30, 100}, 25}};
    for (const auto &p : przypadki)
        EXPECT_DOUBLE_EQ(MXGlowneMapa::PaliwoWiersza(p.paliwa), p.wynik);
}

// Each value becomes a weighted mean of itself and the rows after it in its run, with weights 10,
// 10 and 10/1.1. A marked row starts a new run, so fuel from before a refuelling is never mixed
// with fuel from after it. The rows from the last mark on stay as they are.
TEST(MapaGlownaWiersze, FuelSmoothingRunsBetweenMarks)
{
    const std::vector<double> p = {10, 20, 30, 40, 50, 60};
    const auto wygladz = [&](std::vector<bool> m) { return MXGlowneMapa::WygladzPaliwo(p, m); };
    // no marked row: nothing changes
    EXPECT_EQ(wygladz({false, false, false, false, false, false}), p);
    // one marked row in the middle: only the rows before it change
    const auto jeden = wygladz({false, false, false, true, false, false});
    EXPECT_DOUBLE_EQ(jeden[2], 30); // the last row of its run has nothing after it
    EXPECT_DOUBLE_EQ(jeden[1], (10 * 20 + 10 * 30) / 20.0);
    // Rows 0 to 2 give (100 + 200 + 272.73) / 29.09 = 19.69; row 3 is marked and contributes
    // nothing.
    EXPECT_DOUBLE_EQ(jeden[0], (10 * 10 + 10 * 20 + 10 / 1.1 * 30) / (20 + 10 / 1.1));
    EXPECT_EQ(std::vector<double>(jeden.begin() + 3, jeden.end()),
              std::vector<double>(p.begin() + 3, p.end()));
    // two marked rows: the first is smoothed with the rows up to the second
    const auto dwa = wygladz({false, true, false, false, true, false});
    // The run is rows 1 to 3, the marked row included: (200 + 300 + 363.64) / 29.09 = 29.69.
    EXPECT_DOUBLE_EQ(dwa[1], (10 * 20 + 10 * 30 + 10 / 1.1 * 40) / (20 + 10 / 1.1));
    EXPECT_DOUBLE_EQ(dwa[4], 50);
    EXPECT_DOUBLE_EQ(dwa[5], 60);
}

TEST(MapaGlownaWiersze, GroupingAroundARefuellingMark)
{
    // a 20-minute row broken by a refuelling-marked event in the middle of a drive
    Mapa m({{0}, {2}, {4}, {6, 1, 0, 0, 0, true, 90, true}, {8, 1, 0, 0, 0, true, 90}, {10}}, false, 4);
    // The ten minutes of events would fit one 20-minute row; the mark at event 3 closes the first
    // row early and opens the second.
    ASSERT_EQ(m.d.ListaWierszy.size(), 2u);
    EXPECT_EQ(m.d.ListaWierszy[0].Zdarzenia.size(), 3u);
    EXPECT_EQ(m.d.ListaWierszy[1].ZnacznikPaliwa, 1);
    EXPECT_EQ(m.d.ListaWierszy[1].PierwszeZdarzenie, 3);
    // The grid has one row more than the list, 2 + 1 = 3, and never fewer than 2.
    EXPECT_EQ(m.d.LiczbaWierszySiatki(), 3);
    // "Zd" with one position and with none: 2 grid rows
    EXPECT_EQ(Mapa(std::vector<Ev>{{0}}).d.LiczbaWierszySiatki(), 2);
    EXPECT_EQ(Mapa(std::vector<Ev>{}).d.LiczbaWierszySiatki(), 2);
}

// WartoscSerii takes the series number and then the row: 2 is speed, 3 is fuel, 4 and 8 are the
// two temperatures.
TEST(MapaGlownaWiersze, SeriesValues)
{
    std::vector<Ev> ev = {{0}, {1}, {2}};
    Mapa m(ev);
    // Written into the record's raw bytes as a signed 32-bit number, so the sign has to survive
    // the reading as well.
    m.d.Czytnik.Zdarzenia[1].zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetT1, -12);
    m.d.Czytnik.Zdarzenia[1].zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetT2, -3);
    m.d.Czytnik.Zdarzenia[1].UstawPredkosc(0);
    // The rows were built in the constructor, so they are rebuilt after the edits; running the
    // full preparation again would also repeat the standby merge and the gap search.
    m.d.BudujWiersze();
    EXPECT_EQ(m.d.WartoscSerii(4, 1), -12); // a negative temperature plotted as it is
    EXPECT_EQ(m.d.WartoscSerii(8, 1), -3);
    EXPECT_EQ(m.d.WartoscSerii(2, 2), 40);
    // row 0 plots zeros but its fuel
    EXPECT_EQ(m.d.WartoscSerii(2, 0), 0);
    EXPECT_EQ(m.d.WartoscSerii(3, 0), 50);
}

// Mode 4 puts the four events into one row. The drivers are met as B, A, B, so "A,B" shows both
// the sorting and the removal of repeats.
TEST(MapaGlownaWiersze, DriversListedSortedWithoutRepeats)
{
    Mapa m({{0}, {1}, {2}, {3}}, false, 4);
    const std::int32_t idd[] = {2, 1, 2, 0};
    for (int i = 0; i < 4; ++i)
        m.d.Czytnik.Zdarzenia[std::size_t(i)].UstawIDD(idd[i]);
    // The name lookup is set after the rows were built, which works because KierowcyWiersza asks
    // for names when it is called.
    m.d.nazwaKierowcy = [](std::int32_t, std::int32_t id) {
        return id == 1 ? QStringLiteral("A") : QStringLiteral("B");
    };
    EXPECT_EQ(m.d.KierowcyWiersza(0), QStringLiteral("A,B"));
}

TEST(MapaGlowna, RefusedPeriodAndMissingVehicle)
{
    velmo::test::ScopedScriptedUi ui;
    TOMXGlowneMapaDane d;
    // A period that ends at its own start is refused with a message, before anything is read.
    d.Od = d.Do = kStart;
    EXPECT_FALSE(d.Wyznacz());
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_EQ(ui->messages()[0], QStringLiteral("Ńiepoprawny zakres dat"));
    // no vehicle and no parallel-view vehicle: the reader reports none and the grid keeps 2 rows
    d.Do = kStart + 1;
    // A failed read still returns true: false is for a refused period, while here the window goes
    // on with empty lists.
    EXPECT_TRUE(d.Wyznacz());
    EXPECT_TRUE(d.ListaPozycji.empty());
    EXPECT_EQ(d.LiczbaWierszySiatki(), 2);
    // The count includes the refusal above, so the failed read added exactly one message.
    EXPECT_EQ(ui->messages().size(), 2); // the failed read is told
}

// A limit that is missing or unreadable becomes 0, and so do both when the status is not 200, even
// if the text holds a valid limit.
TEST(MapaGlowna, LimitsFromTheVehicleSettings)
{
    TOMXGlowneMapaDane d;
    struct
    {
        int status;
        QByteArray tekst;
        int maxv, maxrpm;
    } const przypadki[] = {{200, "<MAXV>90</MAXV>\r\n<MAXRPM>2500</MAXRPM>\r\n", 90, 2500},
                           {200, "<MAXV>x</MAXV>\r\n", 0, 0},
                           {253, "<MAXV>90</MAXV>\r\n", 0, 0}};
    for (const auto &p : przypadki) {
        TOMXGlowneMapaDane::Uslugi u;
        // The service refers to the current case, so every pass installs its own before the limits
        // are read.
        u.ustawieniaPojazdu = [&p](std::int32_t, QByteArray &t) {
            t = p.tekst;
            return p.status;
        };
        d.ustawUslugi(u);
        // A value no case expects, so a limit left untouched would fail the check.
        d.MAXV = d.MAXRPM = 7;
        d.WczytajLimityPojazdu();
        EXPECT_EQ(d.MAXV, p.maxv);
        EXPECT_EQ(d.MAXRPM, p.maxrpm);
    }
}

TEST(MapaGlowna, NearestPositionToATime)
{
    // Ten minutes apart is too short for a gap record, so indexes 0 to 3 are still the case's
    // events when their times are replaced below.
    Mapa m({{0}, {10}, {20}, {30}});
    // times a quarter of a day apart, exact in binary, so that "equally near" is exact
    for (int i = 0; i < 4; ++i)
        m.d.Czytnik.Zdarzenia[std::size_t(i)].UstawCzas(kStart + 0.25 * i);
    // 0.3 is 0.05 from event 1 and 0.2 from event 2.
    EXPECT_EQ(m.d.PozycjaNajblizszaCzasu(kStart + 0.3), 1);
    EXPECT_EQ(m.d.PozycjaNajblizszaCzasu(kStart + 0.375), 2); // equally near: the later
    // A time outside the events gives the last or the first position, not -1.
    EXPECT_EQ(m.d.PozycjaNajblizszaCzasu(kStart + 5), 3);
    EXPECT_EQ(m.d.PozycjaNajblizszaCzasu(kStart - 5), 0);
}

// A pixel maps linearly onto the visible range: x = 300 in 50 to 550 is half way, so the range 10
// to 20 gives row 15. Pixels beyond the chart clamp to the first or last row (600 with 50 rows
// gives 49). A chart without width or an empty range has no answer and gives -1, which also avoids
// a division by zero.
TEST(MapaGlownaWiersze, ChartPixelsAndRows)
{
    struct
    {
        int x, lewa, prawa;
        double min, max;
        int wiersze, wiersz;
    } const przypadki[] = {{50, 50, 550, 0, 100, 200, 0},   {550, 50, 550, 0, 100, 200, 100},
                           {300, 50, 550, 10, 20, 200, 15}, {600, 50, 550, 0, 100, 50, 49},
                           {10, 50, 550, 0, 100, 50, 0},    {60, 50, 50, 0, 100, 50, -1},
                           {60, 50, 550, 5, 5, 50, -1}};
    for (const auto &p : przypadki)
        EXPECT_EQ(MXGlowneMapa::WierszDlaX(p.x, p.lewa, p.prawa, p.min, p.max, p.wiersze), p.wiersz)
                << p.x;
    EXPECT_EQ(MXGlowneMapa::XDlaWiersza(15, 50, 550, 10, 20), 300);
    EXPECT_EQ(MXGlowneMapa::XDlaWiersza(15, 50, 550, 10, 10), -1);
    // the fuel area lines: zoomed in to fewer than 23 rows per 100 px
    EXPECT_TRUE(MXGlowneMapa::LiniePaliwaWidoczne(0, 100, 500));
    EXPECT_FALSE(MXGlowneMapa::LiniePaliwaWidoczne(0, 115, 500));
    EXPECT_FALSE(MXGlowneMapa::LiniePaliwaWidoczne(0, 1000, 0));
}

// A coordinate slightly off the screen, down to -149, is pulled to 0, while -150 and below is left
// alone. The third value is a lower bound for the top edge, so 100 becomes 200 with a bound of
// 200; -1 means no bound, as -150 staying put shows.
TEST(MapaGlowna, WindowPlacement)
{
    struct
    {
        int lewa, gora, dol, wLewa, wGora;
    } const przypadki[] = {{-1, 300, -1, 0, 300},   {-149, -149, -1, 0, 0}, {-150, -150, -1, -150, -150},
                           {50, 100, 200, 50, 200}, {50, 300, 200, 50, 300}, {-20, -20, 100, 0, 100}};
    for (const auto &p : przypadki) {
        int l = p.lewa, g = p.gora;
        MXGlowneMapa::PoprawPolozenie(l, g, p.dol);
        EXPECT_EQ(l, p.wLewa) << p.lewa << " " << p.gora << " " << p.dol;
        EXPECT_EQ(g, p.wGora) << p.lewa << " " << p.gora << " " << p.dol;
    }
}

// PrzelaczPojazd takes an index into WielePojazdow. The vehicle shown until then is appended with
// its events if the list lacks it, which is what makes switching back possible.
TEST(MapaGlowna, SwitchingToAParallelVehicleKeepsTheOneShownInTheList)
{
    Mapa m(std::vector<Ev>{{0}, {1}, {2}});
    m.d.IdPojazdu = 5;
    m.d.NazwaPojazdu = QStringLiteral("Pierwszy");
    TRekPojazdWielu drugi;
    drugi.IdPojazdu = 9;
    drugi.Nazwa = QStringLiteral("Drugi");
    // Five events against the first vehicle's three, so the number of positions tells which
    // vehicle is loaded.
    for (int i = 0; i < 5; ++i)
        drugi.Zdarzenia.push_back(rek({10.0 + i, 1, 100.0 * i}));
    m.d.WielePojazdow.push_back(drugi);
    m.d.PrzelaczPojazd(0);
    EXPECT_EQ(m.d.IdPojazdu, 9);
    EXPECT_EQ(m.d.NazwaPojazdu, QStringLiteral("Drugi"));
    EXPECT_EQ(m.d.IdZapisanejTrasy, -1);
    EXPECT_EQ(m.d.ListaPozycji.size(), 5u);
    // The chosen vehicle keeps its place at index 0 and the former one is added at 1, so indexes
    // already handed out stay valid.
    ASSERT_EQ(m.d.WielePojazdow.size(), 2u);
    EXPECT_EQ(m.d.WielePojazdow[1].IdPojazdu, 5);
    EXPECT_EQ(m.d.WielePojazdow[1].Nazwa, QStringLiteral("Pierwszy"));
    EXPECT_EQ(m.d.WielePojazdow[1].Zdarzenia.size(), 3u);
    // and back: the first one is in the list already, nothing is added
    m.d.PrzelaczPojazd(1);
    EXPECT_EQ(m.d.IdPojazdu, 5);
    // The three positions are rebuilt from the events kept in the list at the first switch.
    EXPECT_EQ(m.d.ListaPozycji.size(), 3u);
    EXPECT_EQ(m.d.WielePojazdow.size(), 2u);
}
