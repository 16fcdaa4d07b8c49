// The operation report's detail rows built from small event lists: kinds in event order, end
// indexes, colour pairs, the state in force and the stretch figures.
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using R = TRekZdarzenie;
using W = TRekWierszSzczegolow;
namespace K = RodzajWiersza;
using Kol = TRekKoloryROgol;

namespace {

// Times in these tests are days with a fraction: kDay + 8.0 / 24 is eight in the morning of day
// 46000, and kDay + 10 * kMin is ten minutes past its midnight.
constexpr double kDay = 46000;
constexpr double kMin = 1.0 / 1440;

// Sets the serial number, the time and the listed flags; all other fields keep the record's
// defaults until a test sets them through e.back() or an index. The serial number equals the SN
// given to the builder and the one FakeNames accepts for its colours.
R ev(double t, std::initializer_list<int> flags = {})
{
    R r;
    r.UstawSN(4711);
    r.UstawCzas(t);
    for (int b : flags)
        r.UstawFlage1(b, true);
    return r;
}

// Each answer contains the arguments it was asked with, so an expected text such as "Kierowca
// 12/100" proves both that the name was requested and that vehicle and identifier came in the
// right order.
class FakeNames : public NazwyWierszySzczegolow
{
public:
    QString NazwaObszaru(std::int32_t id) override { return QStringLiteral("Obszar %1").arg(id); }
    QString NazwaKierowcyPojazdu(std::int32_t vehicle, std::int32_t id) override
    {
        return QStringLiteral("Kierowca %1/%2").arg(vehicle).arg(id);
    }
    QString NazwaZdarzenia(std::int32_t code) override
    {
        return QStringLiteral("Kod %1").arg(code);
    }
    // The colours 111 and 222 lie outside the fixture's pairs, which start at 1000 and 2000, so a
    // row showing 111 can only have got it from here. Any other text or serial number returns
    // false and leaves both colours untouched.
    bool KoloryWejsciaWirtualnego(std::int32_t sn, const QString &text, velmo::TColor &tlo,
                                  velmo::TColor &napis) override
    {
        if (sn != 4711 || text != QStringLiteral("Drzwi"))
            return false;
        tlo = 111;
        napis = 222;
        return true;
    }
    QString NazwaKorytarzaLubDrogi(std::int32_t id) override
    {
        return id ? QStringLiteral("K%1").arg(id) : QString();
    }
    QString RozwinWartosciZEtykietami(std::int32_t, const QString &t) override { return t; }
};

// Holds all that the builder is given by pointer, so it has to outlive the use of the rows. A test
// may change opcje or kolory after construction, as long as it does so before calling build.
struct Fixture
{
    TRekOpcjeROgol opcje;
    TRekKoloryROgol kolory;
    FakeNames names;
    TWierszeSzczegolow rows;

    Fixture()
    {
        // The defaults come first; loaded after the switches below, they could undo them.
        EV_ROgol_Opcje::OpcjeDomyslne(opcje);
        for (int off :
             {TRekOpcjeROgol::Jazda, TRekOpcjeROgol::Obszar, TRekOpcjeROgol::Ident,
              TRekOpcjeROgol::Okres, TRekOpcjeROgol::Tankowania, TRekOpcjeROgol::LiniaIn1})
            opcje.ustawPrzelacznik(off, true);
        opcje.ustawLiczbe(TRekOpcjeROgol::ZrodloLKM, 2);
        EV_ROgol_OpcjeKol::KoloryDomyslne(kolory);
        // distinct pairs, so that a wrong pair shows
        for (int k = 0; k < Kol::kLiczbaPar; ++k)
            kolory.pary[static_cast<size_t>(k)] = {1000 + k, 2000 + k};
    }
    // May be called again on the same fixture: StretchFigures does so and then reads row 0 of the
    // second list, so a build has to replace the earlier rows.
    void build(const std::vector<R> &events)
    {
        TKontekstWierszy ctx;
        ctx.Opcje = &opcje;
        ctx.Kolory = &kolory;
        ctx.IdPojazdu = 12;
        ctx.SN = 4711;
        ctx.Nazwy = &names;
        rows.BudujWierszeSzczegolow(events, ctx);
    }
    std::vector<std::int32_t> kinds() const
    {
        std::vector<std::int32_t> v;
        for (const auto &w : rows.Wiersze)
            v.push_back(w->Rodzaj);
        return v;
    }
    // Expected colours are read from the same table the builder gets, so pair p means background
    // 1000 + p and text 2000 + p without repeating these numbers in the tests.
    Kol::Para pair(int p) const { return kolory.pary[static_cast<size_t>(p)]; }
};

} // namespace

// Rows come from flags on the events. Flag 0 reports a drive-state change, with flag 1 telling
// drive from stop; 14 reports areas, 2 the identifier, 3 refuelling and 28 the odometer alarm.
// Flag 5 alone begins missing data, and 5 with 6 ends it.
TEST(OperationRows, FixtureDay)
{
    std::vector<R> e;
    e.push_back(ev(kDay + 8.0 / 24, {0, 1, 14, 2})); // 0: drive, area 5 entered, driver 100
    e.back().UstawObszar(1, 5);
    e.back().UstawId(1, 100);
    e.push_back(ev(kDay + 8.5 / 24, {0, 14})); // 1: stop, area 5 left
    // The identifier is repeated on events 1 to 3 without flag 2, so it gives no further rows.
    // Event 4 carries the flag and no identifier, and that ends the row opened at event 0.
    e.back().UstawId(1, 100);
    e.back().UstawLicznik2(10000);
    e.push_back(ev(kDay + 9.0 / 24, {0, 1, 3})); // 2: drive, refuelling
    e.back().UstawId(1, 100);
    // Counter 2 starts the second drive at 10000 and stands at 70000 when it ends at event 4,
    // which gives the 60000 checked below. The 40000 at event 3 lies inside the drive and must not
    // cut it.
    e.back().UstawLicznik2(10000);
    // One event may enter several areas: each gets its own row and its own rotating colour pair.
    e.push_back(ev(kDay + 9.5 / 24, {14})); // 3: areas 6 and 8 entered
    e.back().UstawObszar(1, 6);
    e.back().UstawObszar(2, 8);
    e.back().UstawId(1, 100);
    e.back().UstawLicznik2(40000);
    // Areas 6 and 8 are repeated under flag 14. As both are already entered, the event gives no
    // area row, neither an entry nor an exit.
    e.push_back(ev(kDay + 10.0 / 24, {0, 2, 14})); // 4: stop, driver gone, input 1 on
    e.back().UstawObszar(1, 6);
    e.back().UstawObszar(2, 8);
    e.back().UstawFlagi2(1);
    // The input is on here; event 5 sets UstawFlagi2(1) again but no input state, which is what
    // makes its row an inactive one.
    e.back().UstawWejscia(1);
    e.back().UstawLicznik2(70000);
    e.push_back(ev(kDay + 10.2 / 24, {5})); // 5: input 1 off, data missing
    e.back().UstawFlagi2(1);
    e.push_back(ev(kDay + 10.4 / 24, {5, 6, 28})); // 6: data again, odometer alarm

    Fixture f;
    f.build(e);
    // Within one event the rows have a fixed order too: the drive state comes first, then areas,
    // identifier or refuelling, then inputs, then missing or returning data, and the odometer
    // alarm after that.
    const std::vector<std::int32_t> expected = {
            K::Jazda,
            K::WjazdDoObszaru,
            K::PoczatekIdentyfikacji, // 0
            K::Postoj,
            K::WyjazdZObszaru, // 1
            K::Jazda,
            K::Tankowanie, // 2
            K::WjazdDoObszaru,
            K::WjazdDoObszaru, // 3
            K::Postoj,
            K::KoniecIdentyfikacji,
            K::WejscieAktywne, // 4
            K::WejscieNieaktywne,
            K::BrakDanych, // 5
            K::SaDane,
            K::AlarmLicznika, // 6
    };
    // This must be an ASSERT: the table below addresses rows by position, so a missing row would
    // make the lookups wrong or out of range.
    ASSERT_EQ(f.kinds(), expected);

    // start and end are indexes into the event list, not row numbers. An end of -1 stands both for
    // rows that describe a single moment, such as refuelling, and for stretches still open after
    // the last event, such as the stop from event 4.
    struct Expect
    {
        int row, start, end;
        velmo::TColor bg, text;
    };
    // Rotating pairs are counted from 1 in the comments, while Kolor1 is the index of the first,
    // hence pair 2 is Kolor1 + 1.
    const Kol::Para rot2 = f.pair(Kol::Kolor1 + 1), rot3 = f.pair(Kol::Kolor1 + 2),
                    rot4 = f.pair(Kol::Kolor1 + 3);
    const Expect table[] = {
            {0, 0, 1, f.pair(Kol::Jazda).tlo, f.pair(Kol::Jazda).napis},
            {1, 0, 1, rot2.tlo, rot2.napis}, // the first area takes rotating pair 2
            {2, 0, 4, rot2.tlo, rot2.napis}, // so does the first identifier
            {3, 1, 2, f.pair(Kol::Postoj).tlo, f.pair(Kol::Postoj).napis},
            {4, 1, -1, rot2.tlo, 0}, // the exit keeps the entry's background
            {5, 2, 4, f.pair(Kol::Jazda).tlo, f.pair(Kol::Jazda).napis},
            {6, 2, -1, f.pair(Kol::Tankowanie).tlo, f.pair(Kol::Tankowanie).napis},
            {7, 3, -1, rot3.tlo, rot3.napis},
            {8, 3, -1, rot4.tlo, rot4.napis},
            {9, 4, -1, f.pair(Kol::Postoj).tlo, f.pair(Kol::Postoj).napis},
            {10, 4, -1, rot2.tlo, 0},
            {11, 4, 5, f.pair(Kol::AktywWe).tlo, f.pair(Kol::AktywWe).napis},
            {12, 5, -1, f.pair(Kol::DeaktywWe).tlo, f.pair(Kol::DeaktywWe).napis},
            {13, 5, 6, f.pair(Kol::BrakDanych).tlo, f.pair(Kol::BrakDanych).napis},
            {14, 6, -1, f.pair(Kol::SaDane).tlo, f.pair(Kol::SaDane).napis},
            {15, 6, -1, 255, 65535},
    };
    for (const Expect &x : table) {
        const W &w = f.rows[x.row];
        EXPECT_EQ(w.IndeksPoczatku, x.start) << "row " << x.row;
        EXPECT_EQ(w.IndeksKonca, x.end) << "row " << x.row;
        EXPECT_EQ(w.KolorTla, x.bg) << "row " << x.row;
        EXPECT_EQ(w.KolorNapisu, x.text) << "row " << x.row;
        // A row without an end index must have the end time 0, not the time of the last event.
        EXPECT_EQ(w.CzasKonca, x.end >= 0 ? e[static_cast<size_t>(x.end)].Czas() : 0.0) << x.row;
    }

    // names, numbers and the state in force
    EXPECT_EQ(f.rows[1].Obszar, 5);
    EXPECT_EQ(f.rows[1].NazwaObszaru(), QStringLiteral("Obszar 5"));
    EXPECT_EQ(f.rows[2].NazwaIdentyfikatora(), QStringLiteral("Kierowca 12/100"));
    EXPECT_EQ(f.rows[11].NumerWejscia, 1);
    // Addresses are compared, so the link must lead to the very row in the list and not to an
    // equal copy.
    EXPECT_EQ(f.rows[0].WierszJazdy, &f.rows[0]) << "a drive-state row is its own drive row";
    EXPECT_EQ(f.rows[1].WierszJazdy, &f.rows[0]);
    EXPECT_EQ(f.rows[1].Obszary()[0].id, 5);
    EXPECT_EQ(f.rows[4].Obszary()[0].id, -1) << "an exit row's copy is taken after the exit";
    EXPECT_EQ(f.rows[8].Obszary()[1].id, 8);
    EXPECT_EQ(f.rows[8].Obszary()[1].tlo, rot4.tlo);
    EXPECT_EQ(f.rows[10].Identyfikatory()[0].id, -1);

    // stretch figures: 10 km of counter 2 in 30 minutes, 30 km in 60 minutes
    EXPECT_EQ(f.rows[0].Dystans2(), 10000);
    // 10 km in half an hour is 20 km/h; row 5 has 60 km in one hour, from event 2 to event 4.
    EXPECT_EQ(f.rows[0].VSrednia(), 20);
    EXPECT_EQ(f.rows[5].Dystans2(), 60000);
    EXPECT_EQ(f.rows[5].VSrednia(), 60);
    EXPECT_EQ(f.rows[7].Dystans2(), -1) << "a stay without exit keeps its figures unset";
    EXPECT_EQ(f.rows[3].Dystans2(), -1) << "stops get no figures";

    // visible rows: the day of the fixture only
    EXPECT_EQ(f.rows.WybierzWidoczneWiersze(kDay, kDay), 17);
    EXPECT_EQ(f.rows.WybierzWidoczneWiersze(kDay + 1, kDay + 2), 2);
}

// Eleven different areas follow one another, so eleven colours are taken from a ring of ten. The
// first entry takes pair 2, the ninth pair 10, the tenth pair 1 and the eleventh pair 2 again.
TEST(OperationRows, RotatingPairsWrapAfterTen)
{
    std::vector<R> e;
    for (int k = 0; k < 11; ++k) {
        // Only area slot 1 is filled, so each event also leaves the previous area. Those exit rows
        // repeat the background of their entry, which is why the loop below collects entries only.
        e.push_back(ev(kDay + k * kMin, {14}));
        e.back().UstawObszar(1, 100 + k);
    }
    Fixture f;
    f.build(e);
    std::vector<velmo::TColor> got, want;
    for (const auto &w : f.rows.Wiersze)
        if (w->Rodzaj == K::WjazdDoObszaru)
            got.push_back(w->KolorTla);
    for (int c : {2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2})
        want.push_back(f.pair(Kol::Kolor1 + c - 1).tlo);
    EXPECT_EQ(got, want);
}

TEST(OperationRows, AreaSlotsAndUncheckedDriveState)
{
    // This event does report a drive through flags 0 and 1. The missing drive rows are therefore
    // due to the switch turned off below and not to the data.
    R r = ev(kDay, {0, 1, 14});
    for (int k = 1; k <= 4; ++k)
        r.UstawObszar(k, k);
    // The last event has flag 14 and no areas, which is how areas 1 to 4 are left. With the exit
    // of area 9 at the middle event that makes 1 + 4 = 5 exits.
    std::vector<R> e = {ev(kDay - kMin, {14}), r, ev(kDay + kMin, {14})};
    e[0].UstawObszar(1, 9);
    Fixture f;
    // Has to precede build, which reads the options while it makes the rows.
    f.opcje.ustawPrzelacznik(TRekOpcjeROgol::Jazda, false);
    f.build(e);
    int entries = 0, exits = 0;
    for (const auto &w : f.rows.Wiersze) {
        EXPECT_EQ(w->WierszJazdy, nullptr) << "no drive rows without \"Tryb jazdy\"";
        entries += w->Rodzaj == K::WjazdDoObszaru;
        exits += w->Rodzaj == K::WyjazdZObszaru;
    }
    // 9 then 1..4; 9 leaves at the second event so 1..4 all find a slot; at the end all four leave
    EXPECT_EQ(entries, 5);
    EXPECT_EQ(exits, 5);
}

TEST(OperationRows, ComponentsCodedEventsIdleRunningAndRecalculation)
{
    std::vector<R> e;
    e.push_back(ev(kDay, {0, 1, 21})); // 0: drive, recalculation marker
    e.push_back(ev(kDay + kMin, {}));  // 1: components 7, 8
    // F3_Komponenty marks an event that carries a component list. Event 3 lacks it and so leaves
    // the open components alone, while event 4 has it with an empty list and thereby ends
    // component 7.
    e.back().UstawFlage3(R::F3_Komponenty, true);
    e.back().UstawKomponent(1, 7);
    e.back().UstawKomponent(2, 8);
    e.push_back(ev(kDay + 2 * kMin, {25})); // 2: component 7 again first, 9 new: no rows
    e.back().UstawFlage3(R::F3_Komponenty, true);
    e.back().UstawKomponent(1, 7);
    // Compared with event 1 the list drops 8 and keeps 7: the row of 8 ends here, at index 2, and
    // the row of 7 runs on.
    e.back().UstawKomponent(2, 9);
    e.back().UstawLicznikPaliwa(100);
    // Flag 25 again ends the idle row begun at event 2, and a second idle row follows from this
    // event. Nothing ends that one, so its end index stays -1 and its text empty.
    e.push_back(ev(kDay + 5 * kMin + 5.0 / 86400, {25, 26})); // 3: idle end; coded event
    e.back().UstawLicznikPaliwa(123);
    e.back().UstawKodZdarzenia(65131);
    e.back().UstawTekstZdarzenia("Drzwi");
    e.push_back(ev(kDay + 6 * kMin, {26})); // 4: a terminal message
    e.back().UstawKodZdarzenia(12);
    e.back().UstawIdKorytarza(3);
    e.back().UstawFlage3(R::F3_Komponenty, true);

    Fixture f;
    f.build(e);
    const std::vector<std::int32_t> expected
            = {K::Jazda,      K::Przeliczenie, K::Komponent,  K::Komponent,
               K::BiegJalowy, K::Kodowane,     K::BiegJalowy, K::Kodowane};
    ASSERT_EQ(f.kinds(), expected);
    EXPECT_EQ(f.rows[2].IdKomponentu, 7);
    EXPECT_EQ(f.rows[2].IndeksKonca, 4) << "the list of event 4 is empty";
    EXPECT_EQ(f.rows[3].IdKomponentu, 8);
    EXPECT_EQ(f.rows[3].IndeksKonca, 2);
    EXPECT_EQ(f.rows[4].IndeksKonca, 3);
    // From 2 minutes to 5 minutes 5 seconds is 3m:05s. The fuel counter goes from 100 to 123, and
    // 23 shown as 2.3 means it counts tenths of a litre.
    EXPECT_EQ(f.rows[4].NazwaObszaru(), QStringLiteral("3m:05s (2.3L)"));
    EXPECT_EQ(f.rows[6].IndeksKonca, -1);
    EXPECT_TRUE(f.rows[6].NazwaObszaru().isEmpty());
    EXPECT_EQ(f.rows[5].KolorTla, 111) << "the vehicle's virtual-input colours";
    EXPECT_EQ(f.rows[5].NazwaZdarzenia(), QStringLiteral("Kod 65131"));
    EXPECT_EQ(f.rows[7].KolorTla, f.pair(Kol::RQ1Info).tlo);
    EXPECT_EQ(f.rows[7].NazwaKorytarza(), QStringLiteral("K3"));
    EXPECT_TRUE(f.rows.WejsciaWirtualne);
    // the drive still open is ended by the marker: no end time, figures from the marker's event
    EXPECT_EQ(f.rows[0].IndeksKonca, -1) << "the marker is at the drive's own event";
}

// A recalculation marker at a later event closes the open drive in its own way: the end index
// points to the marker's event, but the end time stays 0, unlike a drive ended by a stop.
TEST(OperationRows, RecalculationMarkerEndsOpenRows)
{
    std::vector<R> e = {ev(kDay, {0, 1}), ev(kDay + 10 * kMin), ev(kDay + 20 * kMin, {21})};
    e[2].UstawLicznik2(5000);
    for (R &r : e)
        r.UstawGPS(80);
    Fixture f;
    f.build(e);
    const W &drive = f.rows[0];
    EXPECT_EQ(drive.IndeksKonca, 2);
    EXPECT_EQ(drive.CzasKonca, 0.0);
    EXPECT_EQ(drive.Dystans2(), 5000);
    EXPECT_EQ(drive.VSrednia(), 15) << "5 km in 20 minutes, timed to the marker's event";
    EXPECT_EQ(drive.GPSSrednia(), 80);
}

TEST(OperationRows, StretchFigures)
{
    // The drive lasts 40 minutes, with events after 10, 30 and 40 minutes. The refuelling at 30
    // does not split it, so one row has to gather the figures of all three later events.
    std::vector<R> e = {ev(kDay, {0, 1}), ev(kDay + 10 * kMin), ev(kDay + 30 * kMin, {3}),
                        ev(kDay + 40 * kMin, {0})};
    e[0].UstawPaliwo(50);
    e[1].UstawVMin(20);
    e[1].UstawVMax(70);
    e[1].UstawObrotyMax(1800);
    e[1].UstawSumaZZ(2);
    e[1].UstawGPS(100);
    e[2].UstawVMin(5);
    e[2].UstawVMax(90);
    e[2].UstawObrotyMax(2500);
    e[2].UstawSumaZZ(3);
    e[2].UstawGPS(40);
    e[2].UstawZmianaPaliwa(30);
    e[3].UstawVMin(10);
    e[3].UstawVMax(60);
    e[3].UstawSumaZZ(1);
    e[3].UstawGPS(70);
    e[3].UstawPaliwo(70);
    Fixture f;
    f.build(e);
    const W &drive = f.rows[0];
    ASSERT_EQ(drive.Rodzaj, K::Jazda);
    EXPECT_EQ(drive.VMin(), 5);
    EXPECT_EQ(drive.VMax(), 90);
    EXPECT_EQ(drive.ObrotyMax(), 2500);
    EXPECT_EQ(drive.SumaZZ(), 6);
    // Each GPS value is weighted with the minutes since the previous event: (1000 + 800 + 700) /
    // 40 gives 62 in whole numbers. A plain mean of 100, 40 and 70 would be 70, so lost weights
    // would show.
    EXPECT_EQ(drive.GPSSrednia(), (10 * 100 + 20 * 40 + 10 * 70) / 40);
    // The level rises from 50 to 70 although 30 was added on the way, so 10 was used. Without the
    // added fuel the result would be -20.
    EXPECT_DOUBLE_EQ(drive.ZuzyciePaliwa(), 50 - 70 + 30);

    // under a minute: average speed 0
    std::vector<R> quick = {ev(kDay, {0, 1}), ev(kDay + 0.5 * kMin, {0})};
    quick[1].UstawLicznik2(800);
    f.build(quick);
    EXPECT_EQ(f.rows[0].VSrednia(), 0);
    EXPECT_EQ(f.rows[0].Dystans2(), 800);
}

// The location text is the two coordinates as QString::number(v, 'g', 8) writes them: plain and
// exponent forms, rounding at the 8th digit, exact ties of the 9th digit, signs and zeros, the
// same position twice in a row and then another one.
TEST(OperationRows, LocationTextIsTheGeneralFormOfEightDigits)
{
    auto qt = [](double a, double b) -> QString {
        return QString::number(a, 'g', 8) + QStringLiteral("  ") + QString::number(b, 'g', 8);
    };
    // 1.00390625 and 17.0078125 are exact in binary, so their ninth digit is a true tie;
    // 1.00390635 is not exact and rounds by its stored value. 99999999.5 rounds up to nine digits
    // and so changes to the exponent form, and 1e-4 and 0.000099999 lie on either side of the
    // lower limit for plain notation.
    const std::vector<double> values = {0.0,          -0.0,        19.123456789, 52.2297,
                                        -0.5,         180.0,       -179.99999995, 1.00390625,
                                        1.00390635,   12345678.5,  99999999.5,   123456789.0,
                                        1e-4,         0.000099999, 1e-7,         2.5e12,
                                        51.99999999,  0.1,         1.0 / 3,      17.0078125,
                                        std::nan(""), HUGE_VAL,    -HUGE_VAL,    4.9e-324};
    for (double a : values)
        for (double b : {a, 51.5, -a}) {
            EXPECT_EQ(EV_ROgol_Wiersze::TekstPolozenia(a, b), qt(a, b)) << a << ' ' << b;
            EXPECT_EQ(EV_ROgol_Wiersze::TekstPolozenia(a, b), qt(a, b)) << "again " << a;
        }
    // a spread of positions over the country, at GPS resolution and finer
    std::uint64_t x = 88172645463325252ull;
    // The generator starts from a fixed value, so each run checks the same positions and a failing
    // index can be repeated. Its state must not be zero, since shifts and exclusive-ors would then
    // keep it at zero.
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const double lon = 14.0 + double(x % 1000000000ull) * 1e-8;
        // Latitude runs from 49 to just under 55 in steps of five decimals. Adding 0, 1/256 or
        // 2/256 brings in further digits, so that rounding at the eighth digit really takes place.
        const double lat = 49.0 + double((x >> 32) % 600000) / 100000.0 + (i % 3) / 256.0;
        ASSERT_EQ(EV_ROgol_Wiersze::TekstPolozenia(lon, lat), qt(lon, lat)) << i;
    }
}
