// "Dodaj kontrolę korytarza" of the daily order editor against the emulator over loopback: an
// order of a simulated vehicle through the places of its simulated day gets a corridor calculated
// by the server's road routing, exported with its stay-zone alarm; the emulator's evaluation of
// that alarm raises nothing on the day the vehicle kept to the order's places, and an absence
// during the drive to a place the order leaves out.
#include "core/RoboczeGeometria.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "fleetsim/Simulation.h"
#include "messaging/ui/KomRQ1_DodajAlarmKoryt.h"
#include "planning/ui/Zlec24_EdZlec.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/ui/zonealarms/Strefy_RaportHist.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_Obszary.h"
#include "tables/BXML_Strefy.h"
#include "tables/TabeleWspolne.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using velmo::GeoPoint;

constexpr double kSekKontroli = 1.0 / 86400;

class Zlec24KontrolaKorytarzaE2e : public velmo::test::LoggedInServerTest
{
protected:
    void SetUp() override
    {
        LoggedInServerTest::SetUp();
        velmo::setUi(&ui);
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        velmo::test::ustawPojazdyEmulatora(*server);
        obszary = std::make_shared<TOBXML_Obszary>(nullptr, g.KatalogBaz);
        glowny::TabelaObszarow = obszary;
        names = std::make_unique<TOCacheDanychB>();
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
        names.reset();
        velmo::ustawZrodloPojazdow(nullptr);
        glowny::TabelaObszarow.reset();
        velmo::setUi(nullptr);
        LoggedInServerTest::TearDown();
    }

    // The day's places in the simulation's order: where the first event stands, every stop,
    // where the last event stands.
    std::vector<GeoPoint> places(int vi, int day)
    {
        std::vector<fleetsim::EventRecord> ev;
        server->fleet().events(vi, day, day + 1 - kSekKontroli, kNow, ev);
        std::vector<GeoPoint> p;
        if (ev.empty())
            return p;
        p.push_back({ev.front().Szerokosc, ev.front().Dlugosc});
        for (const fleetsim::StopTruth &s : server->fleet().day(vi, day)->truth.stops)
            p.push_back({s.lat, s.lon});
        p.push_back({ev.back().Szerokosc, ev.back().Dlugosc});
        return p;
    }

    // An order of the vehicle on the day through areas around the points, its corridor control
    // made through the editor with the real dialogs' acceptance; the new corridor's editor is
    // accepted as its "Zamknij" does.
    void control(int vi, int day, const QString &route, const std::vector<GeoPoint> &points)
    {
        auto r = zlecenia.NowyRekord();
        r->DATA = day + 0.25;
        r->SN = vehicle(vi).sn;
        r->S_NTR = route;
        for (std::size_t i = 0; i < points.size(); ++i) {
            auto *o = obszary->Dodaj(std::make_unique<TRekObszary>());
            o->ID = int(obszary->Rekordy.size());
            o->NZ = QStringLiteral("%1 / %2").arg(route).arg(i + 1);
            o->X1 = points[i].lon - 0.001;
            o->X2 = points[i].lon + 0.001;
            o->Y1 = points[i].lat - 0.001;
            o->Y2 = points[i].lat + 0.001;
            TRekPunktTrasyZlec24 p;
            p.S_PA = o->NZ;
            r->Punkty.push_back(p);
        }
        obszary->Sortuj();
        zlecenia.NadajNumer(*r);
        TRekBXML_Zlec24_Zlec &z = *zlecenia.Dodaj(std::move(r));
        const std::vector<TRekSublicencja> subl;
        TOZlec24_EdZlec e(z, zlecenia, subl);
        e.NazwaPojazdu = [](std::int32_t sn) {
            return QStringLiteral("Pojazd %1").arg(sn);
        };
        e.PokazDialog = [](QDialog &d) {
            if (auto *k = qobject_cast<TOKomRQ1_DodajAlarmKoryt *>(&d)) {
                k->eSMS->setEditText(QStringLiteral("48601234567"));
                k->bDodaj->click();
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        };
        e.UslugiKorytarza.edytorKorytarza = [](std::int32_t) {
            return true;
        };
        e.FormShow();
        ui.queueYesNo(false); // no existing corridor: a new one
        ASSERT_TRUE(e.Button8->isEnabled());
        e.Button8->click();
    }

    // the emulator's alarms of the vehicle's zones over the day, as the history window shows them
    std::vector<const Strefy_RaportHist::TRekAlarmStrefy *> alarms(TOStrefy_RaportHist &w, int vi,
                                                                   int day)
    {
        w.UstawPojazdy({vehicle(vi).id});
        w.UstawOkres(day, day);
        w.Button2Click();
        std::vector<const Strefy_RaportHist::TRekAlarmStrefy *> v;
        for (const auto &a : w.Raport().Wiersze())
            v.push_back(&a);
        return v;
    }

    // The vehicle's zone over the corridor reached the server (read right after it was made: a
    // later load drops zones whose day has passed).
    void expectZoneOnServer(int vi, std::int32_t corridorXid, int day)
    {
        TOBXML_StrefyPobytu zones;
        ASSERT_TRUE(zones.Wczytaj());
        int n = 0;
        for (const auto &z : zones.Rekordy)
            if (z->SN == vehicle(vi).sn && z->I_IDO == corridorXid) {
                ++n;
                EXPECT_GT(z->XID, 0) << z->NAZWA.toStdString();
                EXPECT_EQ(z->I_TPP, 1);
                EXPECT_EQ(z->S_SA[0], QStringLiteral("48601234567"));
                // the dialog's range as preset: the order's day from 00:00:01 to 23:59:59
                EXPECT_EQ(z->Okna[0].D_DOD, day);
                EXPECT_EQ(std::lround(z->Okna[0].D_TOD * 86400), 1);
                EXPECT_EQ(z->Okna[0].D_DDO, day);
                EXPECT_EQ(std::lround(z->Okna[0].D_TDO * 86400), 86399);
            }
        EXPECT_EQ(n, 1) << corridorXid;
    }
    const TRekBXML_Korytarz *corridor(TOBXML_Korytarze &k, const QString &name)
    {
        k.WczytajZProstokatami();
        const int i = k.IndeksNazwy(name);
        return i < 0 ? nullptr : k.Rekord(i);
    }

    velmo::ScriptedUiServices ui;
    std::shared_ptr<TOBXML_Obszary> obszary;
    std::unique_ptr<TOCacheDanychB> names;
    TOBXML_Zlec24_Zlec zlecenia;
};

TEST_F(Zlec24KontrolaKorytarzaE2e, TheRoutedCorridorHoldsTheKeptDayAndAlarmsOnTheDetour)
{
    // a day of one or two stops (three or four places), and another day whose middle stop lies
    // far from both of its neighbours: the order of that day leaves the stop out
    int vi = -1, keptDay = 0, detourDay = 0;
    std::size_t leftOut = 0;
    for (int v = 0; v < 6 && vi < 0; ++v) {
        keptDay = detourDay = 0;
        for (int d = kDay - 6; d < kDay; ++d) {
            const std::vector<GeoPoint> p = places(v, d);
            if (p.size() < 3 || p.size() > 8)
                continue;
            if (!keptDay && p.size() <= 4) {
                keptDay = d;
                continue;
            }
            for (std::size_t k = 1; !detourDay && k + 1 < p.size(); ++k)
                // off the way between its neighbours, not on it
                if (Robocze::OdlegloscKm(p[k], p[k - 1]) > 10
                    && Robocze::OdlegloscKm(p[k], p[k + 1]) > 10
                    && Robocze::OdlegloscKm(p[k - 1], p[k]) + Robocze::OdlegloscKm(p[k], p[k + 1])
                               > Robocze::OdlegloscKm(p[k - 1], p[k + 1]) + 15) {
                    detourDay = d;
                    leftOut = k;
                }
        }
        if (keptDay && detourDay)
            vi = v;
    }
    ASSERT_GE(vi, 0) << "no vehicle with a kept day and a day with a far stop";

    const std::size_t routes = seen("ROUTE");
    control(vi, keptDay, QStringLiteral("Trasa dnia"), places(vi, keptDay));
    EXPECT_EQ(ui.messages().value(ui.messages().size() - 1),
              QStringLiteral("Utworzono automatyczne powiadamianie"));
    EXPECT_GT(seen("ROUTE"), routes) << "the corridor is calculated by the server's routing";
    TOBXML_Korytarze k;
    const TRekBXML_Korytarz *kept = corridor(k, QStringLiteral("Trasa dnia"));
    ASSERT_NE(kept, nullptr);
    EXPECT_GT(kept->XID, 0) << "exported";
    EXPECT_EQ(kept->I_ML, 1500);
    EXPECT_GT(kept->Trasa.size(), places(vi, keptDay).size());
    const std::int32_t keptXid = kept->XID;
    expectZoneOnServer(vi, keptXid, keptDay);

    std::vector<GeoPoint> order = places(vi, detourDay);
    order.erase(order.begin() + std::ptrdiff_t(leftOut));
    control(vi, detourDay, QStringLiteral("Trasa z objazdem"), order);
    EXPECT_EQ(ui.messages().value(ui.messages().size() - 1),
              QStringLiteral("Utworzono automatyczne powiadamianie"))
            << ui.messages().join(QLatin1Char('|')).toStdString();
    const TRekBXML_Korytarz *detour = corridor(k, QStringLiteral("Trasa z objazdem"));
    ASSERT_NE(detour, nullptr);
    ASSERT_GT(detour->XID, 0);
    const std::int32_t detourXid = detour->XID;
    expectZoneOnServer(vi, detourXid, detourDay);

    TOStrefy_RaportHist w;
    for (const auto *a : alarms(w, vi, keptDay))
        EXPECT_NE(a->Poczatek->IO, keptXid)
                << "an absence from the corridor at " << a->Poczatek->Czas;

    const fleetsim::DayTruth &t = server->fleet().day(vi, detourDay)->truth;
    // the drive to the stop left out begins when the vehicle leaves the place before it
    const double leaves = leftOut == 1 ? t.drives.front().start : t.stops[leftOut - 2].end;
    const double arrives = t.stops[leftOut - 1].start;
    bool absence = false;
    for (const auto *a : alarms(w, vi, detourDay)) {
        if (a->Poczatek->IO == detourXid && ((a->Poczatek->B1 >> 15) & 3) == 1
            && a->Poczatek->Czas >= leaves && a->Poczatek->Czas <= arrives)
            absence = true;
    }
    EXPECT_TRUE(absence) << "no absence during the detour";
}

} // namespace
