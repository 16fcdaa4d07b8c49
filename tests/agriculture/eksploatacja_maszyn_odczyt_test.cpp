// The machine-operation report's reading: the farm passes switched by the farm options on small
// event lists, the recalculation bookkeeping, and the segment figures of the report rows.
#include "agriculture/Qarn_EV_RaportOgRolnictwoOdczyt.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoWiersze.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qarn_ROgRol_Odczyt;
using R = TRekZdarzenie;
using O = TRekOpcjeRolnictwo;

namespace {

// Feeds small hand-built event lists and option records to the farm report's functions and checks
// what comes back. The filter tests build a list with emEv, set the switches under test on a new
// EmFiltr and call run, which changes the list in place, so the checks read that same list
// afterwards. The later tests call the recalculation check, the row builder, the run request and
// the implement lists directly. Times are day numbers whose fraction is the time of day, so
// minutes and seconds are added as parts of a day.
constexpr double kEmDay = 46000;
constexpr double kEmMin = 1.0 / 1440;
constexpr double kEmSec = 1.0 / 86400;

// Flags are bit numbers, areas are field numbers and gps goes into counter 1. The vehicle number
// 4711 must match the one EmFiltr::run passes on.
R emEv(double t, std::initializer_list<int> flags = {},
       std::initializer_list<std::int32_t> areas = {}, std::int32_t gps = 0)
{
    R r;
    r.UstawSN(4711);
    r.UstawCzas(t);
    for (int b : flags)
        r.UstawFlage1(b, true);
    // Area slots are numbered from 1, so the first field in the list goes into slot 1.
    int k = 1;
    for (std::int32_t a : areas)
        r.UstawObszar(k++, a);
    r.UstawLicznik1(gps);
    return r;
}

// Farm options with every pass off, the engine's global marks left out.
struct EmFiltr
{
    velmo::FarmReportOptions opcje;
    TParametryOdczytu par;
    EmFiltr()
    {
        // The defaults must be loaded first; loaded later, they could turn the passes below on
        // again.
        Qarn_EV_ROgol_Opcje::OpcjeDomyslne(opcje.Rekord);
        for (int off : {O::PominObsZACC, O::MinTObs1, O::Okres})
            opcje.Rekord.ustawPrzelacznik(off, false);
        opcje.Rekord.ustawLiczbe(O::JazdaMinV, 0);
        opcje.Rekord.ustawLiczbe(O::MinCzasOpuszczenia, 0);
        par.OznaczDniSpecjalne = [](std::int32_t, ListaZdarzen &) {};
        par.PrzetworzWejsciaWirtualne = [](std::int32_t, ListaZdarzen &) {};
    }
    // The list is both input and result. Cases build their own EmFiltr, so a switch set for one
    // doesn't carry over to the next.
    void run(ListaZdarzen &list) { FiltrujZdarzenia(list, 4711, opcje, par); }
};

bool emHasDriveMark(const ListaZdarzen &list)
{
    return std::any_of(list.begin(), list.end(),
                       [](const R &r) { return r.Flaga1(R::F1_StanJazdy); });
}

bool emHoldsArea(const ListaZdarzen &list, std::int32_t area)
{
    return std::any_of(list.begin(), list.end(),
                       [area](const R &r) { return EV_ROgol_Odczyt::ListaMaObszar(r, area); });
}

} // namespace

// A drive has to last more whole minutes than the limit. With limit 2, a drive of 2:40 counts as 2
// minutes and loses its mark, while 3:00 counts as 3 and keeps it. Limit 0 turns the pass off, so
// even one minute stays.
TEST(EksploatacjaMaszynOdczyt, PreFiltersByWholeMinutes)
{
    struct Case
    {
        const char *what;
        int jazdaMin;
        double off; // ignition-off after the switch-on at 10:00
        bool kept;
    };
    const double ten = kEmDay + 10.0 / 24;
    for (const Case c : {Case{"2:40 with eJazdaMinV 2", 2, 2 * kEmMin + 40 * kEmSec, false},
                         Case{"3:00 with eJazdaMinV 2", 2, 3 * kEmMin, true},
                         Case{"pass off (eJazdaMinV 0)", 0, 1 * kEmMin, true}}) {
        EmFiltr f;
        f.opcje.Rekord.ustawLiczbe(O::JazdaMinV, c.jazdaMin);
        // Bits 0 and 1 together switch the ignition on, bit 0 alone switches it off. The outer
        // events, a minute before and an hour after the switch-on, keep the drive away from the
        // ends of the list.
        ListaZdarzen list = {emEv(ten - kEmMin), emEv(ten, {0, 1}), emEv(ten + c.off, {0}),
                             emEv(ten + 60 * kEmMin)};
        f.run(list);
        EXPECT_EQ(emHasDriveMark(list), c.kept) << c.what;
    }
}

TEST(EksploatacjaMaszynOdczyt, MinimumStayAndAbsenceBridging)
{
    struct Case
    {
        const char *what;
        bool minStays;
        int stayMin;       // field 7 held for this many whole minutes (the minimum is 10)
        int absenceMin;    // 0: no absence; else field 7 left for this long
        std::int32_t metres; // GPS counter moved during the absence
        // The two cases with 5 here differ only in metres, 900 against 1500, so it is the distance
        // that decides between them. 0 turns bridging off, and the same 900 m then leave two
        // stays.
        int bridge;        // eMinCzasOpuszczenia
        bool held;         // field 7 still in the list
        bool oneStay;      // the absence was bridged (no event without the field in between)
    };
    for (const Case c : {
                 Case{"stay equal to its minimum removed", true, 10, 0, 0, 0, false, true},
                 Case{"a minute longer kept", true, 11, 0, 0, 0, true, true},
                 Case{"minimum pass off keeps it", false, 10, 0, 0, 0, true, true},
                 Case{"20 min away under 1000 m bridged", false, 60, 20, 900, 5, true, true},
                 Case{"20 min away with 1500 m not bridged", false, 60, 20, 1500, 5, true, false},
                 Case{"bridging off", false, 60, 20, 900, 0, true, false},
         }) {
        EmFiltr f;
        f.opcje.Rekord.ustawPrzelacznik(O::MinTObs1, c.minStays);
        // Field 7 gets a minimum of 10 minutes. The stay must exceed it: 10 minutes are removed,
        // 11 are kept.
        f.opcje.MinCzasy.utworz(TRekMinCzasObszaru{7, 10, {}});
        f.opcje.Rekord.ustawLiczbe(O::MinCzasOpuszczenia, c.bridge);
        const double in = kEmDay + 8.0 / 24;
        ListaZdarzen list = {emEv(in - kEmMin, {}, {}, 0), emEv(in, {14}, {7}, 100)};
        double t = in;
        std::int32_t gps = 100;
        // The cases with an absence have the minimum pass off, so only bridging can change their
        // result.
        if (c.absenceMin > 0) {
            t += 20 * kEmMin;
            gps += 2000;
            list.push_back(emEv(t, {14}, {}, gps)); // out
            // An event inside the absence with half of its metres: for 900 m the counter goes from
            // 2100 at the exit to 2550 here and 3000 on the return.
            list.push_back(emEv(t + 5 * kEmMin, {0, 1}, {}, gps + c.metres / 2));
            t += c.absenceMin * kEmMin;
            gps += c.metres;
            list.push_back(emEv(t, {14}, {7}, gps)); // back in
            // The second part of the stay is what remains of the total: 60 - 20 - 20 = 20 minutes,
            // which puts the final exit at 9:00.
            t += (c.stayMin - 20 - c.absenceMin) * kEmMin;
        } else {
            t += c.stayMin * kEmMin;
        }
        list.push_back(emEv(t, {14}, {}, gps + 3000)); // out for good
        list.push_back(emEv(t + 60 * kEmMin, {0}, {}, gps + 5000));
        f.run(list);
        EXPECT_EQ(emHoldsArea(list, 7), c.held) << c.what;
        if (c.absenceMin > 0) {
            // between the first entry and the final exit, is there an event without the field?
            int gaps = 0;
            bool inside = false;
            // Counts area-change events without field 7 after the first entry. A bridged absence
            // leaves just the final exit, so 1; an absence that stays adds its own exit, so 2.
            for (const R &r : list) {
                const bool holds = EV_ROgol_Odczyt::ListaMaObszar(r, 7);
                if (holds)
                    inside = true;
                else if (inside && r.Flaga1(R::F1_ZmianaObszaru))
                    ++gaps;
            }
            EXPECT_EQ(gaps == 1, c.oneStay) << c.what << " gaps " << gaps;
        }
    }
}

TEST(EksploatacjaMaszynOdczyt, PeriodMarkerAndBoundaries)
{
    struct Case
    {
        const char *name;
        bool okres;
        bool marked;
    };
    // The mark needs both the switch and a real period name: an empty name and "Niezdefiniowany"
    // count as no period.
    for (const Case c : {Case{"Zniwa", true, true}, Case{"Niezdefiniowany", true, false},
                         Case{"", true, false}, Case{"Zniwa", false, false}}) {
        EmFiltr f;
        f.opcje.Rekord.ustawPrzelacznik(O::Okres, c.okres);
        ListaZdarzen list = {emEv(kEmDay + 0.3, {0, 1}), emEv(kEmDay + 0.4, {0})};
        list[0].UstawNazwaOkresu(QByteArray(c.name));
        f.run(list);
        EXPECT_EQ(list.front().Flaga1(R::F1_ZmianaOkresu), c.marked) << c.name << c.okres;
    }
    // a start moment above 0 inserts the boundary events (the vehicle stands at both)
    EmFiltr f;
    // The range runs from 6:00 to 12:00 and no event lies on either moment: 0.25 falls between 0.2
    // and 0.3, 0.5 between 0.3 and 0.6. The marks checked below therefore need events at the
    // boundaries.
    f.par.Od = kEmDay + 0.25;
    f.par.Do = kEmDay + 0.5;
    ListaZdarzen list = {emEv(kEmDay + 0.2, {0}), emEv(kEmDay + 0.3), emEv(kEmDay + 0.6, {0, 1})};
    f.run(list);
    const auto has = [&list](int bit) {
        return std::any_of(list.begin(), list.end(), [bit](const R &r) { return r.Flaga1(bit); });
    };
    EXPECT_TRUE(has(R::F1_PoczatekOkresu));
    EXPECT_TRUE(has(R::F1_KoniecOkresu));
}

TEST(EksploatacjaMaszynOdczyt, RecalculationBookkeeping)
{
    TStanyOdczytuPojazdow stany;
    double now = kEmDay + 0.5;
    // The clock reads now by reference, so raising now in the loop moves time on without waiting.
    stany.ustawZegar([&now] { return now; });
    const double b = kEmDay - 7, e = kEmDay;
    struct Step
    {
        const char *what;
        double minutesLater;
        double start, end;
        bool expected;
    };
    // The delays add up to minutes 0, 10, 15, 16, 17, 19 and 33. Recalculations happen at 0, 16,
    // 17 and 33; the refused calls at 10, 15 and 19 don't restart the interval. Exactly 15 minutes
    // is still too soon, but a range reaching outside the remembered one is recalculated at once.
    for (const Step s : {Step{"first run", 0, b, e, true},
                         Step{"second within 15 min, inside the range", 10, b, e, false},
                         Step{"15 whole minutes since the first", 5, b + 1, e, false},
                         Step{"range widened by a day", 1, b - 1, e, true},
                         Step{"end widened by a day", 1, b, e + 1, true},
                         Step{"inside the widened range", 2, b - 1, e + 1, false},
                         Step{"16 minutes since the last recalculation", 14, b, e, true}}) {
        now += s.minutesLater * kEmMin;
        // The end of the range is passed before its start, the reverse of the order in Step.
        EXPECT_EQ(CzyAutoPrzeliczenie(stany, 55, 15, s.end, s.start), s.expected) << s.what;
    }
    // another vehicle has its own entry
    EXPECT_TRUE(CzyAutoPrzeliczenie(stany, 56, 15, e, b));
    // Stops the test before the pointer is used if vehicle 55 has no entry.
    ASSERT_NE(stany.Stan(55), nullptr);
    // The remembered range is the union of those asked for: the start comes from the fourth step,
    // the end from the fifth, and the last, narrower request doesn't shrink it.
    EXPECT_DOUBLE_EQ(stany.Stan(55)->OdczytOd, b - 1);
    EXPECT_DOUBLE_EQ(stany.Stan(55)->OdczytDo, e + 1);
}

TEST(EksploatacjaMaszynOdczyt, SegmentFiguresOfADrive)
{
    // a drive of 30 minutes over 15 km by GPS, 12 km by the odometer, with a refuel of 40 L and a
    // drain of 5 L inside it; the tank level falls from 200 to 180
    ListaZdarzen list;
    const double t0 = kEmDay + 0.4;
    auto ev = [&](double min, std::initializer_list<int> flags, std::int32_t gps, std::int32_t odo,
                  double fuel, std::int32_t vmin, std::int32_t vmax, std::int32_t gpsq) {
        R r = emEv(t0 + min * kEmMin, flags, {}, gps);
        r.UstawLicznik2(odo);
        r.UstawPaliwo(fuel);
        r.UstawVMin(vmin);
        r.UstawVMax(vmax);
        r.UstawGPS(gpsq);
        r.UstawSumaZZ(2);
        return r;
    };
    // The values of 99 must not reach the row. An event's speeds and GPS quality belong to the
    // stretch that ends at it, so the starting event counts only for its counters and fuel level.
    // SumaZZ likewise adds three events of 2, giving 6.
    list.push_back(ev(0, {0, 1}, 1000, 5000, 200, 99, 99, 99));
    list.push_back(ev(10, {3}, 6000, 9000, 235, 30, 60, 80));
    list.back().UstawZmianaPaliwa(40);
    list.push_back(ev(20, {4}, 11000, 13000, 225, 20, 70, 100));
    // The drain is stored as a positive amount, like the refuel, and is subtracted only in the
    // consumption: 200 - 180 + 40 - 5 = 55.
    list.back().UstawZmianaPaliwa(5);
    list.push_back(ev(30, {0}, 16000, 17000, 180, 40, 50, 60));

    struct Case
    {
        int source;
        std::int32_t speed;
    };
    // The source picks the counter behind the average speed: 1 takes 15 km by GPS in half an hour,
    // 30 km/h; 2 takes 12 km by the odometer, 24 km/h. Both distances stay in the row either way.
    for (const Case c : {Case{1, 30}, Case{2, 24}}) {
        TRekOpcjeRolnictwo o;
        Qarn_EV_ROgol_Opcje::OpcjeDomyslne(o);
        o.ustawLiczbe(O::ZrodloLKM, c.source);
        TWierszeSzczegolow rows;
        Qarn_ROgRol_Wiersze::TKontekst ctx;
        // The context holds plain pointers, so the options and names must outlive the call that
        // builds the rows.
        ctx.Opcje = &o;
        NazwyWierszySzczegolow names;
        ctx.Nazwy = &names;
        Qarn_ROgRol_Wiersze::ZbudujListeSzczegolow(rows, list, ctx);
        ASSERT_GE(rows.liczba(), 1);
        const TRekWierszSzczegolow &d = rows[0];
        ASSERT_EQ(d.Rodzaj, RodzajWiersza::Jazda);
        EXPECT_EQ(d.IndeksKonca, 3);
        EXPECT_EQ(d.Dystans1(), 15000);
        EXPECT_EQ(d.Dystans2(), 12000);
        EXPECT_EQ(d.VSrednia(), c.speed) << c.source;
        EXPECT_EQ(d.VMin(), 20);
        EXPECT_EQ(d.VMax(), 70);
        EXPECT_EQ(d.SumaZZ(), 6);
        EXPECT_EQ(d.GPSSrednia(), 80); // (80 + 100 + 60) x 10 min / 30 min
        EXPECT_DOUBLE_EQ(d.ZuzyciePaliwa(), 200 - 180 + 40 - 5);
    }
}

TEST(EksploatacjaMaszynOdczyt, RunRequestAndChecks)
{
    struct Case
    {
        const char *what;
        std::int32_t vehicle;
        double od, doKonca;
        const char *message;
    };
    // An empty message means the choice is accepted. A start and end within the same day are
    // valid.
    for (const Case &c : {Case{"no vehicle", -1, kEmDay, kEmDay + 1, "Proszę wybrać pojazd"},
                          Case{"end day before start day", 5, kEmDay, kEmDay - 0.5,
                               "Niepoprawny zakres dat"},
                          Case{"one day", 5, kEmDay + 0.25, kEmDay + 0.75, ""}})
        EXPECT_EQ(SprawdzWybor(c.vehicle, c.od, c.doKonca), QString::fromUtf8(c.message)) << c.what;
    for (const bool lastDay : {true, false}) {
        const EV_RaportOgolny::TZadanie z
                = ZbudujZadanie(4711, kEmDay + 0.25, kEmDay + 6.99, true, lastDay);
        EXPECT_EQ(z.Pojazdy, QByteArray("4711"));
        // The request reads from two days before the start day, while the period's own start and
        // end keep their exact times. The end day is cut to a whole number: 6.99 gives day 6.
        EXPECT_EQ(z.DzienOd, int(kEmDay) - 2);
        EXPECT_EQ(z.DzienDo, int(kEmDay) + 6);
        EXPECT_DOUBLE_EQ(z.PoczatekOkresu, kEmDay + 0.25);
        EXPECT_DOUBLE_EQ(z.KoniecOkresu, kEmDay + 6.99);
        EXPECT_EQ(z.Tryb, lastDay ? 1 : 3);
        EXPECT_TRUE(z.Przelicz);
        EXPECT_EQ(z.Kolejka, 2);
        EXPECT_EQ(z.Opis, QStringLiteral("Eksploatacja maszyn"));
    }
}

TEST(EksploatacjaMaszynOdczyt, ImplementListsOfTheVehicle)
{
    TOQarn_BXML_KompRolnicze table;
    // The table owns its records, so each one is moved in.
    auto add = [&table](std::int32_t sn, const char *name, std::int32_t component) {
        auto r = std::make_unique<TRekKompRolniczy>();
        r->SN = sn;
        r->NAZWA = QString::fromUtf8(name);
        r->idKomponentu = component;
        table.Rekordy.push_back(std::move(r));
    };
    // Only records of vehicle 7 with a component number other than 0 may come back, which leaves
    // out "Siewnik" and the record of vehicle 8. They are added unsorted so that the order of the
    // result shows the sorting.
    add(7, "brona", 11);
    add(7, "Agregat", 12);
    add(7, "Siewnik", 0); // a virtual input
    add(8, "Pług", 13);
    add(7, "Zgrabiarka", 14);
    Qarn_EVObliczenia::ListaPrzyrzadow list;
    ZrobListeKomponentowRFID(7, table, true, list);
    QStringList names;
    for (const auto &r : list)
        names << r.NAZWA;
    // case-sensitive: capitals before small letters
    EXPECT_EQ(names, (QStringList{"Agregat", "Zgrabiarka", "brona"}));
    // The list still holds three names from the call before, so this also shows that it is emptied
    // and not just left alone.
    ZrobListeKomponentowRFID(7, table, false, list);
    EXPECT_TRUE(list.empty());

    std::vector<TRekBXML_WejscieWirtualne> inputs(3);
    inputs[0].SN = 7;
    inputs[1].SN = 8;
    inputs[2].SN = 7;
    // Marks the third record, so the check below can tell that it was the one taken, and in second
    // place.
    inputs[2].I_LI = 4;
    Qarn_EVObliczenia::ListaWejsc mine;
    WejsciaWirtualnePojazdu(7, inputs, mine);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[1].I_LI, 4);

    TRekOpcjeRolnictwo o;
    Qarn_EV_ROgol_Opcje::OpcjeDomyslne(o);
    o.ustawLiczbe(O::ZrodloLKM, 1);
    // Both GPS counter values are whole thousands of metres, which gives false; adding 7350, which
    // is not, turns the answer to true.
    ListaZdarzen events = {emEv(kEmDay, {}, {}, 5000), emEv(kEmDay + kEmMin, {}, {}, 7000)};
    EXPECT_FALSE(LicznikMaMetry(events, o));
    events.push_back(emEv(kEmDay + 2 * kEmMin, {}, {}, 7350));
    EXPECT_TRUE(LicznikMaMetry(events, o));
}
