// The display lines of the interval grid: which lines a row gets by the options and the fuel
// data, their heights, and the text and colours of every cell of each kind. The download request
// of the report: the checks that stop it before anything is sent, and the request for one
// vehicle and for several.
#include "reporting/intervals/EV_RPrzedz_Linie.h"
#include "reporting/intervals/EV_RPrzedz_Zadanie.h"

#include "IntervalTestSupport.h"
#include "core/RoboczeBitmapy.h"
#include "reporting/common/CacheUwag.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace EV_RPrzedz;
using velmo::test::at;
using velmo::test::event;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Packs the four switches into the options' byte form, one byte per option at the position given
// by its constant. The bytes not named here stay 0, so a test gets only the options it asks for.
TRekOpcjePrzedz opcje(bool lokalizacja, bool czas, bool dystans, bool paliwo)
{
    TRekOpcjePrzedz o;
    QByteArray b(6, '\0');
    b[TRekOpcjePrzedz::Lokalizacja] = lokalizacja;
    b[TRekOpcjePrzedz::Czas] = czas;
    b[TRekOpcjePrzedz::LKM] = dystans;
    b[TRekOpcjePrzedz::Pal] = paliwo;
    o.ustawBajty(b);
    return o;
}

// Two rows of one definition over a pair of events, with sums a driver would recognise.
struct Fixture
{
    TRekDefPrzedzialu def;
    // The rows keep plain pointers to these events and to def. Both events are therefore added
    // before the first address is taken, as a later push_back could move them, and a fixture must
    // stay where it was made while its rows are in use.
    std::vector<TRekZdarzenie> events;
    ListaPrzedzialow rows;

    Fixture()
    {
        def.NZ = s("Trasa do klienta");
        def.KT = velmo::kolorRGB(207, 0, 67);
        def.KN = velmo::kolorRGB(255, 255, 255);
        events.push_back(event(at("2025-03-03 07:15:00"), 1u << TRekZdarzenie::F1_Kraj)); // Monday
        events.push_back(event(at("2025-03-04 18:40:00"), 0));                            // abroad
        for (int i = 0; i < 2; ++i) {
            auto r = std::make_unique<TRekPrzedzial>();
            r->Definicja = &def;
            r->ZdarzeniePoczatku = &events[0];
            r->ZdarzenieKonca = &events[1];
            r->Numer = i + 1;
            r->Uwaga = i == 0 ? s("FV 12/2025") : QString();
            r->ObszaryPoczatku = s("Baza Łódź");
            r->ObszaryKonca = s("Klient Berlin");
            r->PolozeniePoczatku = s("Łódź, Piotrkowska 1");
            r->PolozenieKonca = s("Berlin, Hauptstraße 5");
            r->Kierowcy = s("Nowak Jan, Wiśniewska Anna");
            r->IdPojazdu = 10 + i;
            r->NazwaPojazdu = i == 0 ? s("WE 1234A") : s("EL 9876");
            TRekEV_PodsumowanieOgolne &p = r->Podsumowanie;
            // Times are fractions of a day: 1 + 11/24 + 25/1440 is shown as "1d:11h:25m", which is
            // also the span from Monday 07:15 to Tuesday 18:40.
            p.UstawCzasOkresu(1.0 + 11.0 / 24 + 25.0 / 1440);
            p.UstawCzasJazdy(8.0 / 24 + 5.0 / 1440);
            // Distances and counters are in metres and shown in kilometres: 612400 gives
            // "612.4km". The counters lose their fraction, so 124068400 becomes "124068km".
            p.UstawDystans(612400);
            p.UstawSredniaPredkosc(74);
            p.UstawMaxPredkosc(89);
            p.UstawZuzyciePoziom(183.3);
            p.UstawZuzycieLicznik(180.5);
            p.UstawSrednieZuzyciePoziom(29.9);
            p.UstawSrednieZuzycieLicznik(29.5);
            p.UstawTankowania(250);
            p.UstawUbytki(12.4);
            p.UstawSredniGPS(97);
            p.UstawProcentDanych(100);
            p.UstawLicznikPoczatek(123456000);
            p.UstawLicznikKoniec(124068400);
            p.UstawPaliwoPoczatek(402.5);
            p.UstawPaliwoKoniec(219.3);
            rows.push_back(std::move(r));
        }
    }
};

std::vector<std::int32_t> rodzaje(const ListaLinii &l)
{
    std::vector<std::int32_t> out;
    for (const TLiniaPrzedzialu &x : l)
        out.push_back(x.Rodzaj);
    return out;
}

} // namespace

TEST(PrzedzOknoLinie, TheLinesOfARowByTheOptionsAndTheFuelData)
{
    Fixture f;
    struct Case
    {
        const char *what;
        TRekOpcjePrzedz o;
        // The first flag says that there is level data, the second that there is CAN data. Either
        // one is enough for the fuel line.
        TDanePaliwa dane;
        std::vector<std::int32_t> expected; // of one row
    };
    // The kinds in order: 0 is the heading, 1 the places, 2 the times, 3 the distance and
    // consumption values, 4 the fuel state, 5 the separator. Kinds 0 and 5 appear even with every
    // option off; kind 4 needs both its option and some fuel data.
    const std::vector<Case> cases = {
            {"all on with fuel", opcje(true, true, true, true), {true, false}, {0, 1, 2, 3, 4, 5}},
            {"CAN only is fuel data too",
             opcje(true, true, true, true),
             {false, true},
             {0, 1, 2, 3, 4, 5}},
            {"Paliwo on without any fuel data: no kind 4",
             opcje(true, true, true, true),
             {},
             {0, 1, 2, 3, 5}},
            {"Dystans off: no kind 3", opcje(true, true, false, false), {true, true}, {0, 1, 2, 5}},
            {"all off: heading and separator",
             opcje(false, false, false, false),
             {true, true},
             {0, 5}},
            {"areas and fuel only", opcje(true, false, false, true), {true, false}, {0, 1, 4, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ListaLinii linie;
        BudujLinie(
                f.rows, c.o, [&](const TRekPrzedzial &) { return c.dane; }, linie);
        // The fixture has two rows and both get the same fuel answer, so the expected kinds simply
        // come twice.
        std::vector<std::int32_t> both = c.expected;
        both.insert(both.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(rodzaje(linie), both);
        for (const TLiniaPrzedzialu &l : linie) {
            // A line leads back to its row in two ways, by position and by pointer, and they must
            // agree.
            EXPECT_EQ(l.Wiersz, f.rows[std::size_t(l.Indeks)].get());
            EXPECT_EQ(WysokoscLinii(l.Rodzaj), l.Rodzaj == kNaglowek ? 24 : 16);
        }
        EXPECT_EQ(linie.back().Indeks, 1);
    }
}

TEST(PrzedzOknoLinie, EveryCellOfEachKind)
{
    Fixture f;
    ListaLinii linie;
    BudujLinie(
            f.rows, opcje(true, true, true, true),
            [](const TRekPrzedzial &) {
                return TDanePaliwa{true, true};
            },
            linie);
    ASSERT_EQ(linie.size(), 12u);
    // This note belongs to the line and appears after the drivers. It is separate from the row's
    // own note, which stands in the heading ("FV 12/2025").
    linie[4].Uwaga = s("Dzwonić przed rozładunkiem");
    const velmo::TColor tlo = kTloLinii;
    struct Case
    {
        int line, column;
        const char *text;
        velmo::TColor background;
        int size;
    };
    const QString headings = NaglowkiWartosci();
    // The heading is built as name, space, note, two spaces and number, so an empty note leaves
    // three spaces before "[2]". The backgrounds of kinds 2, 3 and 4 are scaled by 98, 96 and 94,
    // while kinds 1 and 5 keep the plain one.
    const std::vector<Case> cases = {
            {0, 0, "1 START >>>", f.def.KT, 10},
            {0, 1, "Trasa do klienta FV 12/2025  [1]", f.def.KT, 10},
            {0, 2, ">>> STOP", f.def.KT, 10},
            {6, 0, "2 START >>>", f.def.KT, 10},
            {6, 1, "Trasa do klienta   [2]", f.def.KT, 10},
            {1, 0, "   Baza Łódź", tlo, 8},
            {1, 1, "   Łódź, Piotrkowska 1  -  Berlin, Hauptstraße 5", tlo, 8},
            {1, 2, "   Klient Berlin", tlo, 8},
            {2, 0, "   Pn 2025-03-03 07:15 [K]", Robocze::SkalujKolor(tlo, 98), 8},
            {2, 2, "   Wt 2025-03-04 18:40 [Z]", Robocze::SkalujKolor(tlo, 98), 8},
            {3, 0, "   Licznik: 123456km", Robocze::SkalujKolor(tlo, 96), 8},
            {3, 1,
             "1d:11h:25m |8h:5m |612.4km |74km/h |89km/h |183.3L  CAN:180.5L |29.9L/100km  "
             "CAN:29.5L/100km |250.0L |12.4L |97% |100% |",
             Robocze::SkalujKolor(tlo, 96), 8},
            {3, 2, "   Licznik: 124068km", Robocze::SkalujKolor(tlo, 96), 8},
            {4, 0, "   Stan paliwa: 402.5L", Robocze::SkalujKolor(tlo, 94), 8},
            {4, 1, "Kierowcy: Nowak Jan, Wiśniewska Anna   |Uwagi: Dzwonić przed rozładunkiem",
             Robocze::SkalujKolor(tlo, 94), 8},
            {4, 2, "   Stan paliwa: 219.3L", Robocze::SkalujKolor(tlo, 94), 8},
            {5, 0, "", tlo, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << "/" << c.column);
        // TekstKomorki takes the column before the line, the reverse of the order in the table.
        // The last argument is true for a report on one vehicle.
        const TKomorkaLinii k = TekstKomorki(linie, c.column, c.line, true);
        EXPECT_EQ(k.Tekst, s(c.text));
        EXPECT_EQ(k.Tlo, c.background);
        EXPECT_EQ(k.Rozmiar, c.size);
    }
    // The middle cell of the times line carries the headings for the values that stand one line
    // below it, in kind 3.
    EXPECT_EQ(TekstKomorki(linie, 1, 2, true).Tekst, headings);
    EXPECT_EQ(TekstKomorki(linie, 0, 0, true).Kolor, f.def.KN);
    EXPECT_EQ(TekstKomorki(linie, 1, 5, true).Kolor, f.def.KN) << "separator in the text colour";
    // the many-vehicle heading names the line's vehicle
    EXPECT_EQ(TekstKomorki(linie, 1, 6, false).Tekst, s("EL 9876: Trasa do klienta   [2]"));
    // outside the lines: the defaults
    for (int row : {-1, 12}) {
        // The lines run from 0 to 11, so -1 and 12 are the nearest numbers outside. They must be
        // caught before the list is indexed.
        const TKomorkaLinii k = TekstKomorki(linie, 1, row, true);
        EXPECT_EQ(k.Tekst, QString());
        EXPECT_EQ(k.Tlo, velmo::kolorRGB(255, 255, 255));
        EXPECT_EQ(k.Rozmiar, 8);
    }
}

TEST(PrzedzOknoLinie, WithoutLevelDataOnlyTheCANPartsAndEmptyRefuelColumns)
{
    Fixture f;
    ListaLinii linie;
    BudujLinie(
            f.rows, opcje(false, false, true, true),
            [](const TRekPrzedzial &) {
                return TDanePaliwa{false, true};
            },
            linie);
    ASSERT_EQ(rodzaje(linie), (std::vector<std::int32_t>{0, 3, 4, 5, 0, 3, 4, 5}));
    // The refuel and loss segments are left blank but keep their bars, so that "97%" still falls
    // under its own heading. The consumption segments drop the level part together with the gap
    // before "CAN:".
    EXPECT_EQ(TekstKomorki(linie, 1, 1, true).Tekst,
              s("1d:11h:25m |8h:5m |612.4km |74km/h |89km/h |CAN:180.5L |CAN:29.5L/100km | | "
                "|97% |100% |"));
    EXPECT_EQ(TekstKomorki(linie, 0, 2, true).Tekst, QString()) << "no level, no fuel state";
    EXPECT_EQ(TekstKomorki(linie, 2, 2, true).Tekst, QString());

    // a vehicle of kind 14 counts its averages per hour
    const_cast<TRekPrzedzial &>(*linie[1].Wiersz).RodzajPojazdu = 14;
    EXPECT_TRUE(TekstKomorki(linie, 1, 1, true).Tekst.contains(s("|CAN:29.5L/h |")));
}

TEST(PrzedzOknoLinie, TheSegmentsOfTheMiddleColumnStandAboveEachOther)
{
    // the headings and the values are cut at "|" and both advance the same way
    const std::vector<std::pair<int, int>> cases
            = {{0, 75}, {4, 75}, {5, 90}, {6, 160}, {7, 80}, {8, 75}, {10, 75}};
    // Counted from 0, segment 6 of the values is the average consumption. It can hold two figures,
    // as in "29.9L/100km  CAN:29.5L/100km", and has the widest advance, 160.
    for (const auto &[i, advance] : cases)
        EXPECT_EQ(PrzesuniecieKawalka(i), advance) << i;
    // The values text in the tests above splits into 12 pieces as well, the last one empty because
    // the text ends with a bar.
    EXPECT_EQ(NaglowkiWartosci().split(u'|').size(), 12);
}

TEST(PrzedzOknoZadanie, TheChecksThatSendNothing)
{
    const TDateTime monday = at("2025-03-03 00:00:00");
    struct Case
    {
        const char *what;
        bool oneVehicle;
        // -1 stands for no current vehicle. The current vehicle counts only in a request for one
        // vehicle and the number chosen only in a request for several: with one vehicle asked for,
        // three chosen ones do not help.
        std::int32_t current;
        std::size_t chosen;
        TDateTime from, to;
        const char *message;
    };
    // The dates are compared by whole days. An end at monday - 1 + 0.99 is only a hundredth of a
    // day too early but falls on Sunday, so it is refused; from 0.75 to 0.25 of the same Monday
    // runs backwards by half a day and passes.
    const std::vector<Case> cases = {
            {"one vehicle, none chosen", true, -1, 3, monday, monday + 6, "Proszę wybrać pojazd"},
            {"several, none chosen", false, 7, 0, monday, monday + 6, "Proszę wybrać pojazdy"},
            {"end one day before the start", true, 7, 0, monday, monday - 1 + 0.99,
             "Niepoprawny zakres dat"},
            {"several, end before the start", false, -1, 2, monday + 1, monday,
             "Niepoprawny zakres dat"},
            {"one day, an earlier hour at its end is fine", true, 7, 0, monday + 0.75,
             monday + 0.25, ""},
            {"several chosen, no current vehicle needed", false, -1, 2, monday, monday + 6, ""},
            {"vehicle id 0 is a vehicle", true, 0, 0, monday, monday, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EV_RPrzedz::SprawdzZadanie(c.oneVehicle, c.current, c.chosen, c.from, c.to),
                  s(c.message));
    }
}

TEST(PrzedzOknoZadanie, OneVehicleOnQueueTwoSeveralOnQueueOne)
{
    const TDateTime from = at("2025-03-03 08:00:00"), to = at("2025-03-09 17:30:00");
    // The day number leaves out the hour, so the 08:00 start and the 17:30 end do not affect the
    // expected days.
    const std::int32_t fromDay = std::int32_t(velmo::dayNumber(from));
    struct Case
    {
        const char *what;
        bool oneVehicle;
        std::vector<std::int32_t> sns;
        bool recalc, skipLastDay;
        QByteArray vehicles;
        int queue;
        int mode;
    };
    // Serials of 0 or below are dropped and the rest keep the order given, as "1002,1001" shows.
    // The mode follows skipLastDay alone, 1 when it is set and 3 when not; recalc does not change
    // it and travels separately in Przelicz.
    const std::vector<Case> cases = {
            {"one vehicle", true, {1001}, false, false, "1001", 2, 3},
            {"one vehicle, last day not recalculated", true, {1001}, true, true, "1001", 2, 1},
            {"several, serials of vehicles outside the base left out",
             false,
             {1001, 0, 1003, -4},
             false,
             true,
             "1001,1003",
             1,
             1},
            {"several", false, {1002, 1001}, true, false, "1002,1001", 1, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const EV_RaportOgolny::TZadanie z
                = EV_RPrzedz::ZbudujZadanie(c.oneVehicle, c.sns, from, to, c.recalc, c.skipLastDay);
        EXPECT_EQ(z.Pojazdy, c.vehicles);
        // The request starts two days before the period but ends on its last day: a period from 3
        // to 9 March asks for 1 to 9 March.
        EXPECT_EQ(z.DzienOd, fromDay - 2);
        EXPECT_EQ(z.DzienDo, fromDay + 6);
        EXPECT_EQ(z.Kolejka, c.queue);
        EXPECT_EQ(int(z.Tryb), c.mode);
        EXPECT_EQ(z.Przelicz, c.recalc);
        EXPECT_EQ(z.Opis, s("Przedziały"));
        EXPECT_EQ(z.PoczatekOkresu, 0);
        EXPECT_EQ(z.KoniecOkresu, 0);
    }
}

TEST(PrzedzOknoLinie, ANoteOnTheThirdVehiclesLineIsFoundAgainAfterTheNextComputation)
{
    velmo::test::TempProgramFolder dir;
    TOCacheUwag uwagi;
    TRekDefPrzedzialu def;
    def.NZ = s("Postój u klienta");
    def.XID = -3;
    const TRekZdarzenie start = event(at("2025-03-05 10:15:30"));
    // three vehicles' rows of one definition at the same time: only the serial number tells
    // their notes apart
    const auto compute = [&] {
        // Each call makes new row objects, as a new computation would, so a note can be found
        // again only by what the rows contain and not by their addresses.
        ListaPrzedzialow rows;
        for (std::int32_t v = 1; v <= 3; ++v) {
            auto r = std::make_unique<TRekPrzedzial>();
            r->Definicja = &def;
            r->ZdarzeniePoczatku = &start;
            r->ZdarzenieKonca = &start;
            r->IdPojazdu = v;
            rows.push_back(std::move(r));
        }
        return rows;
    };
    // Gives the serial number for a line's vehicle, here 1001 to 1003. Saving and loading must use
    // the same mapping, or the notes would be looked up under another vehicle.
    const auto sn = [](const TLiniaPrzedzialu &l) {
        return 1000 + l.IdPojazdu;
    };
    const TRekOpcjePrzedz o = opcje(false, false, false, true);
    const auto fuel = [](const TRekPrzedzial &) {
        return TDanePaliwa{true, false};
    };

    ListaPrzedzialow rows = compute();
    ListaLinii linie;
    BudujLinie(rows, o, fuel, linie);
    ASSERT_EQ(rodzaje(linie), (std::vector<std::int32_t>{0, 4, 5, 0, 4, 5, 0, 4, 5}));
    // The text has 23 characters, so six copies make 138 and the cut at 100 really takes place.
    const QString dlugi = s("Klient prosi o telefon ").repeated(6);
    ASSERT_TRUE(ZapiszUwage(linie[7], uwagi, sn(linie[7]), dlugi, 0xFF, 0xFF00));
    EXPECT_EQ(linie[7].Uwaga, dlugi.left(100));

    // This destroys the old rows while the lines still point to them, so BudujLinie must run
    // before any line is used again.
    rows = compute();
    BudujLinie(rows, o, fuel, linie);
    // Loading has to clear a line that has no stored note, not just fill those that have one; this
    // text must be gone afterwards.
    linie[0].Uwaga = s("left over");
    WczytajUwagi(linie, uwagi, sn);
    for (int i = 0; i < int(linie.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(linie[std::size_t(i)].Uwaga, i == 7 ? dlugi.left(100) : QString());
        EXPECT_EQ(linie[std::size_t(i)].KolorUwagi2, i == 7 ? 0xFF00 : 0);
    }
    EXPECT_TRUE(TekstKomorki(linie, 1, 7, false).Tekst.endsWith(dlugi.left(100)));

    // another definition at the same time and vehicle has a note of its own
    def.XID = -4;
    // The rows point to def, so the new XID applies to the existing lines without rebuilding them.
    // The lookup then finds nothing for it and the note shown before is cleared.
    WczytajUwagi(linie, uwagi, sn);
    EXPECT_EQ(linie[7].Uwaga, QString());
}
