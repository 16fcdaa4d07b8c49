// The two zone alarm windows against the emulator over loopback: zones made and exported through
// the zone table's operations over areas the area editor exported, the alarms the emulator
// computes from its simulation shown by the history report and the current view, checked against
// the simulation's ground truth (stops, refuels, data gaps, drives); a failing server.
#include "e2e/ServerE2eSupport.h"
#include "e2e/TablesE2eSupport.h"
#include "events/CacheDanychB.h"
#include "fleetsim/Simulation.h"
#include "maps/EdycjaObszarow.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/zonealarms/Strefy_RaportAkt.h"
#include "reporting/ui/zonealarms/Strefy_RaportHist.h"
#include "server/ZrodloPojazdow.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_Strefy.h"
#include "tables/TabeleWspolne.h"
#include "tables/ZnanePojazdy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>

#include <cmath>
#include <optional>

using namespace velmo;
using Strefy_RaportHist::TRekAlarmStrefy;

namespace {

// Times are in days, so these two constants turn minutes and seconds into fractions of a day.
constexpr double kMin = 1.0 / 1440, kSek = 1.0 / 86400;
// the simulation reports at most every few minutes while standing and driving
constexpr double kOdstep = 10 * kMin;

// Each test finds something in the simulated past, such as a stop, a refuel, a gap or a drive,
// puts a zone on it, exports the zone and reads the alarms back through a window. The order
// matters: areas and corridors must have their server ids before a zone can refer to them, and
// zones must be exported before alarms are asked for.
class ZoneAlarmsE2e : public velmo::test::LoggedInServerTest
{
protected:
    void SetUp() override
    {
        // The base comes first, since the lines below use its folder and its running server.
        LoggedInServerTest::SetUp();
        setUi(&ui);
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        velmo::test::ustawPojazdyEmulatora(*server);
        // The lambda keeps a pointer to this fixture, so TearDown has to replace it before the
        // fixture is gone.
        ustawCzyJestPojazdSN([this](std::int32_t sn) {
            for (const auto &v : server->fleet().vehicles())
                if (v.sn == sn)
                    return true;
            return false;
        });
        names = std::make_unique<TOCacheDanychB>();
        // The table is read from disk on each call, so a corridor saved later in a test is found
        // by name without setting the source again. If the file cannot be read, the list is simply
        // empty.
        names->ustawZrodloKorytarzy([] {
            std::vector<std::pair<std::int32_t, QString>> out;
            TOBXML_Korytarze t;
            if (t.Wczytaj())
                for (int i = 0; i < t.LiczbaRekordow(); ++i)
                    out.emplace_back(t.Rekord(i)->XID, t.Rekord(i)->NAZWA);
            return out;
        });
    }
    void TearDown() override
    {
        // The process-wide hooks refer to members of this fixture and to its server, so they are
        // undone before the base's TearDown.
        names.reset();
        ustawCzyJestPojazdSN({});
        ustawZrodloPojazdow(nullptr);
        glowny::TabelaObszarow.reset();
        setUi(nullptr);
        LoggedInServerTest::TearDown();
    }
    const fleetsim::DayTruth &truth(int vi, int day) { return server->fleet().day(vi, day)->truth; }

    // A server area made through the area editor: a square around the point.
    std::int32_t serverArea(const QString &name, double lon, double lat)
    {
        // Coordinates go out as whole millionths of a degree, rounded rather than cut: 19.1234567
        // becomes 19123457.
        const auto m = [](double v) {
            return std::int32_t(std::lround(v * 1e6));
        };
        // The corners run from the south-west counter-clockwise. The sides are 0.006 degrees of
        // longitude and 0.004 of latitude, at latitude 52 roughly 410 m by 445 m, so small scatter
        // around the stop stays inside.
        const std::vector<MicroPoint> poly = {{m(lon - 0.003), m(lat - 0.002)},
                                              {m(lon + 0.003), m(lat - 0.002)},
                                              {m(lon + 0.003), m(lat + 0.002)},
                                              {m(lon - 0.003), m(lat + 0.002)}};
        return velmo::test::obszarSerwerowy(name, poly);
    }
    // A zone of the vehicle over an object; `ustaw` sets its rule before the export.
    void zone(std::int32_t sn, const QString &name, std::int32_t ido, int tpp,
              const std::function<void(TRekBXML_StrefaPobytu &)> &ustaw)
    {
        // The reference points at the record in the zone table, so what is set on it, here and
        // last of all by `ustaw`, is what exportZones sends.
        TRekBXML_StrefaPobytu &z
                = zones.NowaStrefa(sn, TOBXML_StrefyPobytu::NazwaStrefy(sn, name), ido, tpp);
        z.S_OP = name + QStringLiteral(": opis");
        z.I_K1 = int(kolorRGB(0, 0, 160));
        z.I_K2 = int(kolorRGB(255, 255, 0));
        ustaw(z);
    }
    void exportZones() { ASSERT_EQ(zones.WyslijNaSerwer(nullptr), 200); }

    // a vehicle with a stop of more than an hour the day before now
    bool findStop(int &vi, fleetsim::StopTruth &stop)
    {
        // The loop variable is the caller's vi, so on success it stays at the vehicle found. After
        // a failure it is 6, which is no vehicle, and callers therefore assert the result first.
        for (vi = 0; vi < 6; ++vi)
            for (const fleetsim::StopTruth &s : truth(vi, kDay - 1).stops)
                if (s.end - s.start > 1.0 / 24) {
                    // More than an hour leaves room for a 30-minute stay limit to run out well
                    // before the departure, and for a clock set to the middle of the stop.
                    stop = s;
                    return true;
                }
        return false;
    }
    // The history window's rows of the vehicle over the days, as "Wyznacz" makes them.
    const std::vector<TRekAlarmStrefy> &history(TOStrefy_RaportHist &w, int vi, int from, int to)
    {
        w.UstawPojazdy({vehicle(vi).id});
        w.UstawOkres(from, to);
        w.Button2Click();
        // The rows belong to the report in the window. A further call on the same window makes
        // them anew, so anything needed from them must be taken out before that.
        return w.Raport().Wiersze();
    }
    // The alarm code is the top byte of B1. The cast to unsigned keeps the shift from spreading a
    // set top bit: 0x80000000 gives 128 and not -128.
    static int code(const TRekAlarmStrefy &r) { return int(std::uint32_t(r.Poczatek->B1) >> 24); }
    static QString alarmText(TOStrefy_RaportHist &w, const TRekAlarmStrefy &r)
    {
        // Grid row 0 is the header, so alarms start at 1. Rows are matched by address, so r must
        // refer to an element of the report's own list; a copy would give an empty text.
        for (int i = 1; i < w.Raport().LiczbaWierszySiatki(); ++i)
            if (w.Raport().WierszSiatki(i) == &r) {
                TKomorkaDruku k;
                w.Raport().Komorka(Strefy_RaportHist::kAlarm, i, k);
                return k.Tekst;
            }
        return {};
    }

    ScriptedUiServices ui;
    std::unique_ptr<TOCacheDanychB> names;
    TOBXML_StrefyPobytu zones;
};

} // namespace

TEST_F(ZoneAlarmsE2e, ForbiddenMandatoryAndStayZonesAroundASimulatedStop)
{
    int vi = 0;
    fleetsim::StopTruth stop;
    ASSERT_TRUE(findStop(vi, stop));
    const std::int32_t sn = vehicle(vi).sn;
    const std::int32_t area = serverArea(QStringLiteral("Postój"), stop.lon, stop.lat);
    ASSERT_GT(area, 0);
    // All three zones share one area and differ only in their rule: I_B1 of 0 forbids being there,
    // 1 demands it, and 4 with I_TP limits the stay to 30 minutes. One stop thus has to raise
    // three different kinds of alarm.
    zone(sn, QStringLiteral("Zakaz"), area, 0, [](auto &z) { z.I_B1 = 0; });
    zone(sn, QStringLiteral("Obowiązek"), area, 0, [](auto &z) { z.I_B1 = 1; });
    zone(sn, QStringLiteral("Pobyt"), area, 0, [](auto &z) {
        z.I_B1 = 4; // any
        z.I_TP = 30;
    });
    exportZones();

    TOStrefy_RaportHist w;
    const std::vector<TRekAlarmStrefy> &rows = history(w, vi, kDay - 1, kDay - 1);
    ASSERT_FALSE(rows.empty());

    // Text and time must both match, since one stop gives several alarms and the day may hold
    // others of the same kind. The time may be off by the 10 minutes of kOdstep, because an alarm
    // can begin only at a reported position.
    const auto find = [&](const QString &text, double start) -> const TRekAlarmStrefy * {
        for (const TRekAlarmStrefy &r : rows)
            if (alarmText(w, r) == text && std::abs(r.Poczatek->Czas - start) <= kOdstep)
                return &r;
        return nullptr;
    };
    const TRekAlarmStrefy *forbidden = find(QStringLiteral("Niedozwolony pobyt"), stop.start);
    ASSERT_TRUE(forbidden) << "a start at the stop's arrival";
    ASSERT_TRUE(forbidden->Koniec);
    // Arrival and departure can each be off by one reporting interval, so the duration is allowed
    // two.
    EXPECT_NEAR(forbidden->Koniec->Czas - forbidden->Poczatek->Czas, stop.end - stop.start,
                2 * kOdstep)
            << "lasting the stop";
    EXPECT_EQ(forbidden->Poczatek->IO, area);
    // The zone's description was set to its name followed by ": opis", and its first five letters
    // tell this zone from the other two.
    EXPECT_EQ(QString::fromLatin1(forbidden->Poczatek->OP1).left(5), QStringLiteral("Zakaz"));
    EXPECT_EQ(forbidden->Poczatek->K1, int(kolorRGB(0, 0, 160)));

    const TRekAlarmStrefy *stay
            = find(QStringLiteral("Przekroczono czas pobytu"), stop.start + 30 * kMin);
    ASSERT_TRUE(stay) << "the stay limit passed 30 minutes after the arrival";
    EXPECT_EQ(code(*stay), 1);

    // the mandatory zone alarms while the vehicle is away: its absence ends at the arrival (the
    // absence began before the period, so that end makes no row) and a new one begins at the
    // departure
    bool endsAtArrival = false, startsAtDeparture = false;
    // In B1 the lowest bit marks a mandatory zone and the next one a start, so a mandatory alarm's
    // start has 3 in these bits and its end has 1. The raw events are searched because this end
    // has no row.
    for (const TRekAlarmuStrefy &e : w.Raport().Zdarzenia())
        if ((e.B1 & 1) && !(e.B1 & 2) && std::abs(e.Czas - stop.start) <= kOdstep)
            endsAtArrival = true;
    for (const TRekAlarmStrefy &r : rows) {
        if (alarmText(w, r) != QStringLiteral("Brak pojazdu w strefie"))
            continue;
        if (std::abs(r.Poczatek->Czas - stop.end) <= kOdstep)
            startsAtDeparture = true;
        // The margins at both ends leave out the late first report and the early last one.
        // Strictly between them, the vehicle is in the zone and cannot be absent from it.
        EXPECT_FALSE(r.Poczatek->Czas > stop.start + kOdstep
                     && r.Poczatek->Czas < stop.end - kOdstep)
                << "no absence while the vehicle stands there";
    }
    EXPECT_TRUE(endsAtArrival);
    EXPECT_TRUE(startsAtDeparture);

    // every start the emulator sent is one row of the grid
    int starts = 0;
    // Only events with the start bit are counted, because an end closes an existing row and adds
    // none.
    for (const TRekAlarmuStrefy &e : w.Raport().Zdarzenia())
        starts += (e.B1 & 2) ? 1 : 0;
    EXPECT_EQ(int(rows.size()), starts);
    EXPECT_EQ(lastTag("PrzeslijHistoryczneAlarmyStref", "SN"), std::to_string(sn));
    // The period is sent as year, month, day and time in two digits each. A last day of kDay - 1
    // reaches to 23:59:59, so the whole day is included.
    EXPECT_EQ(lastTag("PrzeslijHistoryczneAlarmyStref", "OKRESDO"), "260309235959");
}

TEST_F(ZoneAlarmsE2e, RefuelAndGprsLossZonesAtTheSimulatedRefuelAndGap)
{
    std::optional<std::pair<int, fleetsim::RefuelTruth>> refuel;
    std::optional<std::pair<int, fleetsim::GapTruth>> gap;
    int refuelDay = 0, gapDay = 0;
    // Goes back from yesterday over at most 39 days and stops after the day on which both cases
    // are found. Refuel and gap may belong to different vehicles and days, so each keeps its own.
    for (int d = kDay - 1; d > kDay - 40 && (!refuel || !gap); --d)
        for (int vi = 0; vi < 6; ++vi) {
            const fleetsim::DayTruth &t = truth(vi, d);
            // Only the first refuel of a day qualifies, because it is compared below with the
            // first refuel alarm of that day.
            if (!refuel && !t.refuels.empty() && t.refuels.front().litres >= 25) {
                refuel = {vi, t.refuels.front()};
                refuelDay = d;
            }
            // The gap must last at least 4 minutes, so that half of it is a usable limit, and must
            // lie within one day, so that a one-day report contains its alarm.
            for (const fleetsim::GapTruth &g_ : t.gaps)
                if (!gap && g_.end - g_.start >= 4 * kMin && std::floor(g_.start) == d
                    && std::floor(g_.end) == d) {
                    gap = {vi, g_};
                    gapDay = d;
                }
        }
    ASSERT_TRUE(refuel);
    ASSERT_TRUE(gap);
    // Whole minutes, with the fraction cut off: a gap of 7 minutes gives 3. The limit therefore
    // always runs out while the gap still lasts.
    const int half = int((gap->second.end - gap->second.start) / kMin / 2);
    // The special zones are tied to an event and not to a place, so no area is made. The list is
    // searched by id: -100126 goes to the vehicle that refuelled and -100124, with the limit, to
    // the one with the gap.
    for (const TStrefaSpecjalna &s : TOBXML_StrefyPobytu::StrefySpecjalne()) {
        if (s.id == -100126) {
            const std::int32_t sn = vehicle(refuel->first).sn;
            zones.NowaStrefa(sn, TOBXML_StrefyPobytu::NazwaStrefySpecjalnej(sn, s), s.id, 0);
        } else if (s.id == -100124) {
            const std::int32_t sn = vehicle(gap->first).sn;
            zones.NowaStrefa(sn, TOBXML_StrefyPobytu::NazwaStrefySpecjalnej(sn, s), s.id, 0).I_TP
                    = half;
        }
    }
    exportZones();

    TOStrefy_RaportHist w;
    // Copies the times out of the rows, since the same window is asked a second time for the other
    // vehicle and day.
    const auto startsOf = [&](const std::vector<TRekAlarmStrefy> &rows, const QString &text) {
        std::vector<double> t;
        for (const TRekAlarmStrefy &r : rows)
            if (alarmText(w, r) == text)
                t.push_back(r.Poczatek->Czas);
        return t;
    };
    const std::vector<double> refuels = startsOf(history(w, refuel->first, refuelDay, refuelDay),
                                                 QStringLiteral("Tankowanie"));
    ASSERT_FALSE(refuels.empty());
    EXPECT_NEAR(refuels.front(), refuel->second.time, kSek);

    const std::vector<double> losses
            = startsOf(history(w, gap->first, gapDay, gapDay), QStringLiteral("Zanik GPRS"));
    ASSERT_FALSE(losses.empty());
    // The day can hold other gaps, so one loss at the right moment is enough. A gap from 10:00 to
    // 10:07 has the limit 3 and must raise its alarm at 10:03, within a second.
    EXPECT_NE(std::find_if(losses.begin(), losses.end(),
                           [&](double t) {
                               return std::abs(t - (gap->second.start + half * kMin)) < kSek;
                           }),
              losses.end())
            << "the alarm as many minutes into the gap as the zone allows";
}

TEST_F(ZoneAlarmsE2e, ACorridorZoneOverASimulatedDriveCarriesTheCorridorBitAndItsName)
{
    int vi = 0;
    std::vector<fleetsim::EventRecord> drive;
    const int day = kDay - 1;
    // Looks for the first unbroken run of at least 20 driving events. A shorter run is dropped at
    // the first event without the driving flag, and a long enough one ends the search there.
    for (; vi < 6 && drive.size() < 20; ++vi) {
        drive.clear();
        std::vector<fleetsim::EventRecord> ev;
        server->fleet().events(vi, day, day + 1 - kSek, kNow, ev);
        for (const fleetsim::EventRecord &e : ev) {
            if (e.Flagi1 & fleetsim::flag1::Driving)
                drive.push_back(e);
            else if (drive.size() >= 20)
                break;
            else
                drive.clear();
        }
    }
    ASSERT_GE(drive.size(), 20u);
    // The loop raised vi once more before it saw that the drive was long enough, so this steps
    // back to the vehicle that made it.
    --vi;
    const auto micro = [](double lon, double lat) {
        return MicroPoint{std::int32_t(std::lround(lon * 1e6)),
                          std::int32_t(std::lround(lat * 1e6))};
    };
    TOBXML_Korytarze corridors;
    auto r = corridors.NowyRekord();
    r->XID = corridors.NowyIdLokalny();
    r->NAZWA = QStringLiteral("Trasa dnia");
    r->I_ML = 300;
    // The first and last events become the corridor's ends and only those between them go into
    // Trasa, so a drive of 20 events gives 18 inner points.
    r->I_PP = micro(drive.front().Dlugosc, drive.front().Szerokosc);
    r->I_KKP = micro(drive.back().Dlugosc, drive.back().Szerokosc);
    for (std::size_t i = 1; i + 1 < drive.size(); ++i)
        r->Trasa.push_back(micro(drive[i].Dlugosc, drive[i].Szerokosc));
    // The table takes the record over, so r is empty from here on and the returned pointer is the
    // way to reach it.
    TRekBXML_Korytarz *k = corridors.Dodaj(std::move(r));
    ASSERT_EQ(corridors.WyslijNaSerwer(nullptr), 200);
    // Saved after the export, so that the file read by the name source set in SetUp holds the id
    // valid on the server.
    ASSERT_TRUE(corridors.Zapisz());
    // Read only after the export: the record began with a local id, and the zone must refer to the
    // positive one it has now.
    const std::int32_t corridor = k->XID;
    ASSERT_GT(corridor, 0);

    // mandatory: the vehicle is on the day's route most of the day and alarms when it leaves it
    zone(vehicle(vi).sn, QStringLiteral("Trasa dnia"), corridor, 1, [](auto &z) { z.I_B1 = 1; });
    exportZones();
    TOStrefy_RaportHist w;
    const std::vector<TRekAlarmStrefy> &rows = history(w, vi, day, day);
    ASSERT_FALSE(rows.empty());
    for (int i = 1; i <= int(rows.size()); ++i) {
        const TRekAlarmStrefy &a = *w.Raport().WierszSiatki(i);
        EXPECT_EQ(a.Poczatek->IO, corridor);
        // Bits 15 and 16 of B1 hold the kind of object, so 0x8000 gives 1, the same value that was
        // passed to zone() for a corridor.
        EXPECT_EQ((a.Poczatek->B1 >> 15) & 3, 1) << "the corridor bit";
        EXPECT_TRUE(a.Poczatek->B1 & 1) << "the mandatory bit";
        EXPECT_EQ(a.NazwaObiektu, QStringLiteral("Trasa dnia"));
        TKomorkaDruku c;
        w.Raport().Komorka(Strefy_RaportHist::kOpis, i, c);
        // The cell puts a name in front of the zone's description, and the description itself
        // begins with the zone's name, hence the repetition.
        EXPECT_EQ(c.Tekst, QStringLiteral("Trasa dnia: Trasa dnia: opis"));
        // on the corridor through the whole drive: no absence begins within it
        EXPECT_FALSE(a.Poczatek->Czas > drive.front().Czas + kSek
                     && a.Poczatek->Czas < drive.back().Czas - kSek);
    }
}

TEST_F(ZoneAlarmsE2e, TheCurrentViewShowsTheAlarmMidStopAndDropsItOnceTheVehicleLeft)
{
    int vi = 0;
    fleetsim::StopTruth stop;
    ASSERT_TRUE(findStop(vi, stop));
    const std::int32_t area = serverArea(QStringLiteral("Plac"), stop.lon, stop.lat);
    zone(vehicle(vi).sn, QStringLiteral("Plac"), area, 0, [](auto &z) { z.I_B1 = 0; });
    exportZones();

    TOStrefy_RaportAkt w;
    auto &l = w.Logika();
    // The middle of the stop: for one from 10:00 to 11:20 the server answers as of 10:40, when the
    // vehicle has long arrived and not yet left.
    server->setClock([&] { return (stop.start + stop.end) / 2; });
    EXPECT_TRUE(l.OdswiezAlarmy()) << "a new alarm";
    ASSERT_EQ(l.Alarmy().size(), 1u);
    EXPECT_EQ(l.Alarmy()[0].IdPojazdu, vehicle(vi).id);
    EXPECT_NEAR(l.Alarmy()[0].Czas, stop.start, kOdstep) << "since the arrival";
    EXPECT_EQ(l.TekstAlarmu(3, 1), QStringLiteral("Niedozwolony pobyt"));
    EXPECT_EQ(l.TekstAlarmu(1, 1), QString::fromStdString(vehicle(vi).name));
    EXPECT_TRUE(l.Alarmy()[0].Nowy);
    // The result says whether anything new came, not whether the request worked. The same alarm on
    // a second poll gives false and loses its Nowy mark but stays in the list.
    EXPECT_FALSE(l.OdswiezAlarmy()) << "the same alarm again";
    EXPECT_FALSE(l.Alarmy()[0].Nowy);

    // a failing server keeps the row and says so
    server->answerStatus("PrzeslijAktualneAlarmyStref", 503);
    // This also gives false, so BladOdswiezenia() is what tells a failed poll from one without
    // news.
    EXPECT_FALSE(l.OdswiezAlarmy());
    EXPECT_EQ(l.Alarmy().size(), 1u);
    ASSERT_TRUE(l.BladOdswiezenia());
    EXPECT_NE(*l.BladOdswiezenia(), 200);
    w.OdswiezSiatki();
    // The window is never shown in this test, so isVisible() would be false in any case.
    // isHidden() tells whether the label itself was switched off.
    EXPECT_FALSE(w.lBlad->isHidden());
    EXPECT_TRUE(w.lBlad->text().contains(QString::number(*l.BladOdswiezenia())));

    // Twenty minutes is twice kOdstep, so a report from after the departure has had time to come.
    // This poll succeeds and therefore clears both the row and the earlier error.
    server->setClock([&] { return stop.end + 20 * kMin; });
    EXPECT_FALSE(l.OdswiezAlarmy());
    EXPECT_TRUE(l.Alarmy().empty()) << "gone once the vehicle has left";
    EXPECT_FALSE(l.BladOdswiezenia());
    w.OdswiezSiatki();
    EXPECT_TRUE(w.lBlad->isHidden());

    l.UstawFiltr({vehicle(1).id, vehicle(3).id});
    l.OdswiezAlarmy();
    // The filter takes vehicle ids, while the request carries serial numbers joined by commas. An
    // empty filter means the whole fleet, and the SN tag is then left out.
    EXPECT_EQ(lastTag("PrzeslijAktualneAlarmyStref", "SN"),
              std::to_string(vehicle(1).sn) + "," + std::to_string(vehicle(3).sn));
    l.UstawFiltr({});
    l.OdswiezAlarmy();
    EXPECT_EQ(lastTag("PrzeslijAktualneAlarmyStref", "SN"), "<none>");
}

TEST_F(ZoneAlarmsE2e, AFailingHistoryRequestSaysSo)
{
    int vi = 0;
    fleetsim::StopTruth stop;
    ASSERT_TRUE(findStop(vi, stop));
    zone(vehicle(vi).sn, QStringLiteral("Plac"),
         serverArea(QStringLiteral("Plac"), stop.lon, stop.lat), 0, [](auto &z) { z.I_B1 = 0; });
    exportZones();
    // Messages from making the area and the zone are dropped, so that the count below covers the
    // history requests alone.
    ui.clear();
    TOStrefy_RaportHist w;
    // The first request must bring rows, so that the empty result after the failure shows they
    // were removed. The history differs here from the current view, which keeps its rows when a
    // poll fails.
    ASSERT_FALSE(history(w, vi, kDay - 1, kDay).empty());
    server->answerStatus("PrzeslijHistoryczneAlarmyStref", 503);
    EXPECT_TRUE(history(w, vi, kDay - 1, kDay).empty());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].startsWith(QStringLiteral("Błąd: ")))
            << ui.messages()[0].toStdString();
    ASSERT_TRUE(w.Raport().Blad());
    EXPECT_NE(*w.Raport().Blad(), 200);
    EXPECT_TRUE(ui.messages()[0].contains(QString::number(*w.Raport().Blad())));
    // The one remaining row is the header.
    EXPECT_EQ(w.ModelEkranu->LiczbaWierszy(), 1) << "an empty grid";
}
