// The driving-time figures of the drivers: the grid's weekly figures and colours, the live items
// of the driver-logger readings, a new driver's figures from the last readings, the drivers of a
// vehicle, the name parts, the summer-time moment and the weekly analysis.
#include "core/DateTime.h"
#include "core/PoleLE.h"
#include "events/PomoceEVDane.h"
#include "tracking/DriverInfo.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace velmo::kierowcy;

namespace {

TDateTime dzien(int r, int m, int d)
{
    return velmo::fromQDate(QDate(r, m, d));
}

// A reading of kind 7 with its items written from area offset 16.
struct Pomiar
{
    TBlokDanych b{};
    int pos = 16;
    Pomiar(int rodzaj = 7) { velmo::le::zapisz<std::int32_t>(b.data(), rodzaj); }
    std::uint8_t *area() { return b.data() + 16; }
    Pomiar &pozycja(int id, std::initializer_list<int> dane)
    {
        area()[pos] = std::uint8_t(id);
        int k = 1;
        for (int v : dane)
            area()[pos + k++] = std::uint8_t(v);
        pos += 1 + PomoceEV::WartoscZTablicyPozycji(id);
        area()[0] = std::uint8_t(pos);
        return *this;
    }
    // item 37: the slot values at bytes 3-4 and 5-6, little-endian
    Pomiar &p37(int s1, int s2) { return pozycja(37, {0, 0, s1 & 255, s1 >> 8, s2 & 255, s2 >> 8}); }
    // items 67/68: continuous driving at 1-2, current activity at 5-6
    Pomiar &ciagla(int id, int c, int akt)
    {
        return pozycja(id, {c & 255, c >> 8, 0, 0, akt & 255, akt >> 8});
    }
    // items 35/36: the driver id, big-endian as the catalogue reads values
    Pomiar &kierowca(int id, int k) { return pozycja(id, {k >> 8, k & 255}); }
};

TTachoActivityRecord rek(TDateTime t, std::int32_t k1, int kod1, int w1 = 0, std::int32_t k2 = 0,
                         int kod2 = 0, int w2 = 0)
{
    TTachoActivityRecord r;
    r.UstawCzas(t);
    r.UstawSN(7);
    r.UstawSlot(1, std::uint8_t(kod1), std::uint16_t(w1), k1);
    r.UstawSlot(2, std::uint8_t(kod2), std::uint16_t(w2), k2);
    return r;
}

TDriverInfo przeanalizowany(int dwaTygodnie, int poprzedni)
{
    TDriverInfo d;
    d.JazdaDwochTygodni = dwaTygodnie;
    d.JazdaPoprzedniegoTygodnia = poprzedni;
    d.Przeanalizowany = 1;
    return d;
}

const velmo::TColor kCzerwony = velmo::kolorRGB(255, 0, 0);
const velmo::TColor kCzarny = velmo::kolorRGB(0, 0, 0);

} // namespace

TEST(DriverInfo, WeeklyFiguresAndColours)
{
    struct Przypadek
    {
        int dwaTygodnie, poprzedni;
        int poprzedniTydzien, obecny, pozostalo;
        velmo::TColor kolorPoprzedniego, kolorObecnego;
    } const przypadki[] = {
            {5000, 3000, 3000, 2000, 400, kCzarny, kCzarny}, // the two-week limit
            {3000, 0, 0, 3000, 360, kCzarny, kCzarny},
            {3400, 3400, 3400, 0, 2000, kCzerwony, kCzarny},
            {5600, 2000, 2000, 3600, -240, kCzarny, kCzerwony},
            {1000, 2000, 2000, 0, 3360, kCzarny, kCzarny}, // this week never below 0
            {0, -5, 0, 5, 3355, kCzarny, kCzarny},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.dwaTygodnie * 10000 + p.poprzedni);
        const TDriverInfo d = przeanalizowany(p.dwaTygodnie, p.poprzedni);
        EXPECT_EQ(PoprzedniTydzien(d), p.poprzedniTydzien);
        EXPECT_EQ(ObecnyTydzien(d), p.obecny);
        EXPECT_EQ(PozostaloTygodnia(d), p.pozostalo);
        EXPECT_EQ(KolorPoprzedniegoTygodnia(d), p.kolorPoprzedniego);
        EXPECT_EQ(KolorObecnegoTygodnia(d), p.kolorObecnego);
    }
    TDriverInfo nowy;
    nowy.JazdaDwochTygodni = 5000;
    EXPECT_EQ(PoprzedniTydzien(nowy), -1);
    EXPECT_EQ(ObecnyTydzien(nowy), -1);
    EXPECT_EQ(PozostaloTygodnia(nowy), -1);
}

TEST(DriverInfo, LiveItemsOfTheReading)
{
    Pomiar p;
    p.kierowca(35, 11).kierowca(36, 22).p37(4100, 1200).ciagla(67, 300, 25).ciagla(68, 15, 7);
    TDriverInfo a, b;
    CzytajPomiarKierowcow(1, p.b, &a, &b);
    EXPECT_EQ(a.JazdaDwochTygodni, 4100);
    EXPECT_EQ(a.JazdaCiagla, 300);
    EXPECT_EQ(a.JazdaCiaglaPozostalo, -30) << "shown as \"----\" by the grid";
    EXPECT_EQ(a.DlugoscCzynnosci, 25);
    EXPECT_EQ(b.JazdaDwochTygodni, 1200) << "slot 2 reads the second value";
    EXPECT_EQ(b.JazdaCiagla, 15);
    EXPECT_EQ(b.JazdaCiaglaPozostalo, 255);
    EXPECT_EQ(b.DlugoscCzynnosci, 7);

    // the ignition off keeps the figures; another kind or a used length of 170 is ignored
    TDriverInfo c = a;
    Pomiar inny;
    inny.p37(10, 10).ciagla(67, 10, 10);
    CzytajPomiarKierowcow(0, inny.b, &c, nullptr);
    EXPECT_EQ(c.JazdaDwochTygodni, 4100);
    Pomiar rodzaj(3);
    rodzaj.p37(10, 10);
    CzytajPomiarKierowcow(1, rodzaj.b, &c, nullptr);
    EXPECT_EQ(c.JazdaDwochTygodni, 4100);
    inny.area()[0] = 170;
    CzytajPomiarKierowcow(1, inny.b, &c, nullptr);
    EXPECT_EQ(c.JazdaCiagla, 300);
    // an id the catalogue does not size ends the walk
    Pomiar urwany;
    urwany.p37(50, 60);
    urwany.area()[urwany.pos] = 200;
    urwany.area()[0] = std::uint8_t(urwany.pos + 10);
    TDriverInfo e;
    CzytajPomiar(urwany.b, 1, e);
    EXPECT_EQ(e.JazdaDwochTygodni, 50);
}

TEST(DriverInfo, ANewDriverFromTheLastReadings)
{
    Pomiar bezNiego;
    bezNiego.kierowca(35, 5).p37(1, 1);
    Pomiar drugi;
    drugi.kierowca(35, 5).kierowca(36, 22).p37(900, 1300).ciagla(68, 100, 9);
    Pomiar pozniej;
    pozniej.kierowca(35, 22).p37(7, 7);
    TDriverInfo d;
    d.IdKierowcy = 22;
    CzytajOstatniPomiar({bezNiego.b, drugi.b, pozniej.b}, d);
    EXPECT_EQ(d.JazdaDwochTygodni, 1300) << "slot 2 of the first reading naming him";
    EXPECT_EQ(d.JazdaCiagla, 100);
    EXPECT_EQ(d.JazdaCiaglaPozostalo, 170);
    EXPECT_EQ(d.DlugoscCzynnosci, 0) << "not taken from the last readings";

    // found in a reading of another kind: nothing; none: nothing
    Pomiar inny(3);
    inny.kierowca(35, 22).p37(5, 5);
    TDriverInfo e;
    e.IdKierowcy = 22;
    CzytajOstatniPomiar({inny.b, pozniej.b}, e);
    EXPECT_EQ(e.JazdaDwochTygodni, 0);
    EXPECT_EQ(e.JazdaCiaglaPozostalo, 270);
    // a reading naming him without item 37 or his item gives zeros
    Pomiar sam;
    sam.kierowca(35, 22);
    TDriverInfo f = przeanalizowany(100, 0);
    f.IdKierowcy = 22;
    f.JazdaCiagla = 50;
    CzytajOstatniPomiar({sam.b}, f);
    EXPECT_EQ(f.JazdaDwochTygodni, 0);
    EXPECT_EQ(f.JazdaCiagla, 0);
}

TEST(DriverInfo, DriversOfAVehicleAndNameParts)
{
    const std::tuple<int, int, int, std::pair<int, int>> przypadki[] = {
            {5, 5, 6, {5, 6}}, {6, 5, 6, {6, 5}}, {7, 5, 6, {0, 0}},
            {5, 5, 0, {5, 0}}, {6, 5, 0, {0, 0}}, {0, 0, 0, {0, 0}},
    };
    for (const auto &[a, p, q, wynik] : przypadki)
        EXPECT_EQ(KierowcyPojazdu(a, p, q), wynik) << a << " " << p << " " << q;

    const std::tuple<const char *, const char *, const char *> nazwy[] = {
            {"Kowalski Jan T", "Kowalski", "Jan"},
            {"Anna Maria Nowak", "Anna Maria", "Nowak"},
            {"Nowak", "", "Nowak"},
            {"  Nowak T ", "", "Nowak"},
            {"", "", ""},
    };
    for (const auto &[n, imie, nazwisko] : nazwy) {
        QString i, z;
        PodzielNazwe(QString::fromLatin1(n), i, z);
        EXPECT_EQ(i, QString::fromLatin1(imie)) << n;
        EXPECT_EQ(z, QString::fromLatin1(nazwisko)) << n;
    }
}

TEST(DriverInfo, SummerTimeMomentAroundBothLastSundays)
{
    // 2026: the last Sunday of March is the 29th, of October the 25th
    const std::pair<TDateTime, bool> dni[] = {
            {dzien(2026, 3, 28), false}, {dzien(2026, 3, 29), true}, {dzien(2026, 3, 30), true},
            {dzien(2026, 10, 24), true}, {dzien(2026, 10, 25), false}, {dzien(2026, 10, 26), false},
            {dzien(2026, 2, 1), false},  {dzien(2026, 7, 1), true},  {dzien(2026, 11, 30), false},
    };
    for (const auto &[d, lato] : dni)
        EXPECT_EQ(CzasLetni(d + 0.5), lato) << d;

    // the previous week's driving is read from the first record at W + 2 h in summer, + 1 h else
    const std::pair<TDateTime, int> tygodnie[] = {
            {dzien(2026, 3, 23), 1111}, {dzien(2026, 3, 30), 2222},
            {dzien(2026, 10, 19), 2222}, {dzien(2026, 10, 26), 1111},
    };
    for (const auto &[w, minuty] : tygodnie) {
        const std::vector<TTachoActivityRecord> r = {
                rek(w + 0.5 / 24, 9, 3, 999), rek(w + 1.5 / 24, 9, 3, 1111),
                rek(w + 2.5 / 24, 9, 3, 2222)};
        EXPECT_EQ(JazdaPoprzedniegoTygodnia(9, r, w), minuty) << w;
    }
    // the driver in slot 2, a value of 0 passed over, another driver not his
    const TDateTime w = dzien(2026, 3, 2);
    EXPECT_EQ(JazdaPoprzedniegoTygodnia(9, {rek(w + 0.1, 9, 3, 0), rek(w + 0.2, 4, 3, 50),
                                             rek(w + 0.3, 4, 3, 60, 9, 1, 70)},
                                        w),
              70);
    EXPECT_EQ(JazdaPoprzedniegoTygodnia(9, {rek(w + 0.1, 4, 3, 50)}, w), 0);
    EXPECT_DOUBLE_EQ(PoczatekAnalizy(dzien(2026, 3, 12) + 0.6), dzien(2026, 3, 2));
    EXPECT_DOUBLE_EQ(PoczatekAnalizy(dzien(2026, 3, 9) + 0.1), dzien(2026, 3, 2));
    EXPECT_DOUBLE_EQ(PoczatekAnalizy(dzien(2026, 3, 15) + 0.9), dzien(2026, 3, 2));
}

TEST(DriverInfo, WeeklyAnalysis)
{
    const TDateTime start = dzien(2026, 3, 2); // Monday of the previous week
    const TDateTime w = start + 7;
    const TDateTime teraz = w + 3.5;           // Thursday 12:00
    const TDateTime granica = w + 2 + 1439.0 / 1440;
    const double h = 1.0 / 24;
    const std::int32_t D = 9;

    // the previous week ends with a rest from Saturday 12:00 to Monday 06:00 (42 h); then two
    // days of 9 h 10 min of driving and one of 9 h, each followed by the night's rest
    std::vector<TTachoActivityRecord> r = {
            rek(start + 5 * 24 * h - 3 * h, D, 3, 2000), rek(start + 5 * 24 * h + 12 * h, 0, 0),
    };
    for (int d = 0; d < 3; ++d) {
        const double jazda = d < 2 ? 9 + 10.0 / 60 : 9;
        r.push_back(rek(w + d + 6 * h, D, 3, 2400));
        r.push_back(rek(w + d + (6 + jazda) * h, D, 0, 2400));
    }
    r.push_back(rek(w + 3 + 6 * h, D, 3, 2400)); // today's: past the sequence's end
    const TRekAnalizaTygodnia a = AnalizujTydzien(D, r, start, teraz, granica);
    EXPECT_EQ(a.IdKierowcy, D);
    EXPECT_EQ(a.JazdaPoprzedniegoTygodnia, 2400);
    EXPECT_EQ(a.DniWydluzone, 2) << "9 h 10 min twice; 9 h is not above 9 h";
    EXPECT_DOUBLE_EQ(a.StartOdpoczynku, start + 5 * 24 * h + 12 * h);
    EXPECT_EQ(a.DlugoscOdpoczynku, 42 * 3600);

    TDriverInfo d;
    ZapiszAnalize(d, a);
    EXPECT_EQ(d.OdpoczynekTygodniowy, 42 * 60);
    EXPECT_EQ(d.DniWydluzonePozostalo, 0);
    EXPECT_EQ(d.Przeanalizowany, 1);

    // the last rest runs to the request time: a rest since Wednesday evening counts when long
    const TRekAnalizaTygodnia dluga = AnalizujTydzien(D, r, start, w + 5, granica);
    EXPECT_DOUBLE_EQ(dluga.StartOdpoczynku, w + 2 + 15 * h);

    // no record before yesterday 23:59: no weekly rest and no extended day
    const std::vector<TTachoActivityRecord> dzis = {rek(w + 3 + 6 * h, D, 3, 2400),
                                                    rek(w + 3 + 16 * h, D, 0, 2400)};
    const TRekAnalizaTygodnia b = AnalizujTydzien(D, dzis, start, teraz, granica);
    EXPECT_EQ(b.DlugoscOdpoczynku, 0);
    EXPECT_EQ(b.DniWydluzone, 0);
    EXPECT_EQ(b.JazdaPoprzedniegoTygodnia, 2400);
    const TRekAnalizaTygodnia pusta = AnalizujTydzien(D, {}, start, teraz, granica);
    EXPECT_EQ(pusta.JazdaPoprzedniegoTygodnia, 0);
    EXPECT_EQ(pusta.DniWydluzone, 0);

    // a driver in neither slot counts as resting: another driver's records give him 48 h of rest
    const std::vector<TTachoActivityRecord> inny = {rek(w + 6 * h, 4, 3), rek(w + 1, 4, 0)};
    const TRekAnalizaTygodnia c = AnalizujTydzien(D, inny, start, w + 2 + 6 * h, granica);
    EXPECT_EQ(c.DlugoscOdpoczynku, 48 * 3600);
    EXPECT_EQ(c.DniWydluzone, 0);

    // a day ends after 24 h even without a long rest
    const std::vector<TTachoActivityRecord> bezPrzerwy = {
            rek(w + 1 * h, D, 3), rek(w + 11 * h, D, 2), rek(w + 25 * h, D, 3),
            rek(w + 35 * h, D, 0)};
    EXPECT_EQ(AnalizujTydzien(D, bezPrzerwy, start, w + 36 * h, granica).DniWydluzone, 2);
}
