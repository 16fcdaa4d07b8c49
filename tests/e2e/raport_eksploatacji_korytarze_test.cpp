// Corridors and trailers of the simulation through the operation report against the emulator.
// A corridor made from a simulated drive: the emulator marks the reports within its width, and
// "Korytarze" over the drive gives one passage from the first marked report to the first one
// after it, with the odometer distance between them. A truck's trailer changes: "Komponenty"
// gives a presence per simulated coupling, ended by the next one.
#include "core/Oglowny.h"
#include "e2e/ReportE2eSupport.h"
#include "e2e/ServerE2eSupport.h"
#include "events/EventyToLocalCache.h"
#include "fleetsim/AreaMarks.h"
#include "fleetsim/FleetServer.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "server/DostepXML.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"
#include "tables/BXML_Korytarze.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDay = 46091; // 2026-03-10, "today" of the emulator and of the queue
constexpr double kSec = 1.0 / 86400.0;
constexpr double kMin = 1.0 / 1440.0;

class RaportKorytarzy : public velmo::test::RaportEmulatoraTest
{
protected:
    int liczbaPojazdow() const override { return 3; }
    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        if (HasFatalFailure())
            return;
        g.AdresSerwera = dx.AdresXML();
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
    }
};

struct Odcinek
{
    int vi = -1;
    fleetsim::DriveTruth jazda;
    std::vector<fleetsim::EventRecord> zdarzenia; // the drive's day
    std::vector<fleetsim::LonLat> trasa;          // the drive's inner reports
};

} // namespace

TEST_F(RaportKorytarzy, ACorridorFromASimulatedDriveGivesOnePassageWithItsDistance)
{
    // a drive off the toll roads with enough inner reports, a few minutes from its ends
    Odcinek o;
    for (int d = kDay - 6; d < kDay && o.vi < 0; ++d)
        for (int v = 0; v < 3 && o.vi < 0; ++v) {
            std::vector<fleetsim::EventRecord> ev;
            server->fleet().events(v, d, d + 1 - kSec / 2, kDay + 15.5 / 24, ev);
            for (const fleetsim::DriveTruth &dr : server->fleet().truth(v, d).drives) {
                std::vector<fleetsim::LonLat> wew;
                bool platna = false;
                for (const fleetsim::EventRecord &e : ev) {
                    if (e.Czas < dr.start || e.Czas > dr.end)
                        continue;
                    platna = platna || e.IdKorytarza != 0;
                    if (e.Czas > dr.start + 3 * kMin && e.Czas < dr.end - 3 * kMin)
                        wew.push_back({e.Dlugosc, e.Szerokosc});
                }
                if (platna || wew.size() < 6 || dr.distanceM < 5000)
                    continue;
                o = {v, dr, ev, wew};
                break;
            }
        }
    ASSERT_GE(o.vi, 0) << "a drive of some length off the toll roads";
    const fleetsim::VehicleSpec &veh = server->fleet().vehicles()[std::size_t(o.vi)];

    std::int32_t xid = 0;
    {
        TOBXML_Korytarze c;
        auto rec = c.NowyRekord();
        rec->XID = c.NowyIdLokalny();
        rec->NAZWA = QStringLiteral("Dojazd do klienta");
        for (const fleetsim::LonLat &p : o.trasa)
            rec->Trasa.push_back({std::int32_t(std::lround(p.lon * 1e6)),
                                  std::int32_t(std::lround(p.lat * 1e6))});
        TRekBXML_Korytarz *k = c.Dodaj(std::move(rec));
        ASSERT_EQ(c.WyslijNaSerwer(nullptr), 200);
        xid = k->XID;
        ASSERT_GT(xid, 0);
        ASSERT_TRUE(c.Zapisz());
    }

    // the report over the drive with a minute on either side; the passage the emulator's
    // geometry gives: from the first report within the corridor's 200 m to the first one out
    const double od = std::floor(o.jazda.start / kMin) * kMin - kMin;
    const double doKonca = std::ceil(o.jazda.end / kMin) * kMin + kMin;
    const fleetsim::AreaMarker marker({}, {fleetsim::MarkCorridor{xid, o.trasa, 200}});
    int wjazd = -1, wyjazd = -1, przejazdy = 0;
    bool wKorytarzu = false;
    for (int i = 0; i < int(o.zdarzenia.size()); ++i) {
        const fleetsim::EventRecord &e = o.zdarzenia[size_t(i)];
        if (e.Czas < od || e.Czas > doKonca)
            continue;
        const bool wewnatrz = marker.corridorAt(e.Szerokosc, e.Dlugosc) == xid;
        if (wewnatrz && !wKorytarzu && ++przejazdy == 1)
            wjazd = i;
        if (!wewnatrz && wKorytarzu && wyjazd < 0)
            wyjazd = i;
        wKorytarzu = wewnatrz;
    }
    ASSERT_EQ(przejazdy, 1) << "the drive passes its own corridor once";
    ASSERT_GE(wyjazd, 0) << "and leaves it before it ends";

    TOEV_RaportOgolny w;
    w.UstawPojazd(veh.id);
    w.UstawOkres(od, doKonca);
    w.bWyznacz()->click();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 120000));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();

    const auto &lista = w.raport().PrzejazdyKorytarzami;
    ASSERT_EQ(lista.size(), 2u);
    const auto &glowa = *lista[0];
    const auto &p = *lista[1];
    EXPECT_EQ(glowa.Rodzaj, EV_ROgol_Korytarze::Glowa);
    EXPECT_EQ(glowa.Nazwa, QStringLiteral("Dojazd do klienta"));
    EXPECT_EQ(p.Rodzaj, EV_ROgol_Korytarze::Przejazd);
    EXPECT_EQ(p.Korytarz, xid);
    const fleetsim::EventRecord &a = o.zdarzenia[size_t(wjazd)];
    const fleetsim::EventRecord &b = o.zdarzenia[size_t(wyjazd)];
    EXPECT_NEAR(p.Czas, a.Czas, 1.5 * kSec);
    EXPECT_NEAR(p.Wyjazd, b.Czas, 1.5 * kSec);
    EXPECT_EQ(p.Dystans, b.Licznik2 - a.Licznik2);
    // the drive's distance within the corridor: at least its inner stretch, at most all of it
    std::int32_t pierwszy = -1, ostatni = -1;
    for (const fleetsim::EventRecord &e : o.zdarzenia)
        if (e.Czas > o.jazda.start + 3 * kMin && e.Czas < o.jazda.end - 3 * kMin) {
            pierwszy = pierwszy < 0 ? e.Licznik2 : pierwszy;
            ostatni = e.Licznik2;
        }
    EXPECT_GE(p.Dystans, ostatni - pierwszy);
    EXPECT_LE(p.Dystans, o.jazda.distanceM + 1000);
    EXPECT_EQ(glowa.Dystans, p.Dystans);
    EXPECT_NEAR(glowa.Czas, p.Wyjazd - p.Czas, 1e-9);

    // the page's cells: the head and the passage in km, the entry as date and time
    TKomorkaDruku k;
    EV_ROgol_Korytarze::KomorkaKorytarze(2, 2, lista, k);
    EXPECT_EQ(k.Tekst, QString::number(p.Dystans / 1000) + QStringLiteral("km"));
}

// The trailers of the fleet's first truck over three weeks: one presence per simulated coupling,
// each ending at the next one (the data give no end to the last), with the odometer distance
// between the two couplings.
TEST_F(RaportKorytarzy, TrailerPresencesFollowTheSimulatedCouplings)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    int vi = -1;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles())
        if (v.trailerChanges)
            vi = v.index;
    ASSERT_GE(vi, 0) << "a truck of the fleet changes trailers";
    const fleetsim::VehicleSpec &veh = fleet.vehicles()[std::size_t(vi)];
    const int first = kDay - 22, last = kDay - 1;

    struct Sprzegniecie
    {
        double czas;
        std::int32_t naczepa;
        std::int32_t licznik;
    };
    std::vector<Sprzegniecie> oczekiwane;
    for (int d = first; d <= last; ++d) {
        const auto dzien = fleet.day(vi, d);
        const std::vector<fleetsim::EventRecord> &ev = dzien->events;
        for (const fleetsim::ComponentTruth &c : dzien->truth.componentChanges) {
            ASSERT_EQ(c.ids.size(), 1u);
            const auto e = std::find_if(ev.begin(), ev.end(), [&](const fleetsim::EventRecord &r) {
                return std::abs(r.Czas - c.time) < kSec / 2;
            });
            ASSERT_NE(e, ev.end());
            oczekiwane.push_back({c.time, c.ids[0], e->Licznik2});
        }
    }
    ASSERT_GE(oczekiwane.size(), 2u) << "a new trailer each week";

    TOEV_RaportOgolny w;
    w.UstawPojazd(veh.id);
    w.UstawOkres(first, last + 86399 * kSec);
    w.bWyznacz()->click();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 120000));

    std::vector<const EV_ROgol_Komponenty::TRekPobytKomponentu *> pobyty;
    for (const auto &p : w.raport().PracaKomponentow)
        if (p->Rodzaj == EV_ROgol_Komponenty::Pobyt)
            pobyty.push_back(p.get());
    std::sort(pobyty.begin(), pobyty.end(), [](auto *a, auto *b) { return a->Czas < b->Czas; });
    ASSERT_EQ(pobyty.size(), oczekiwane.size());
    for (std::size_t i = 0; i < pobyty.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pobyty[i]->Komponent, oczekiwane[i].naczepa);
        EXPECT_NEAR(pobyty[i]->Czas, oczekiwane[i].czas, 1.5 * kSec);
        if (i + 1 < oczekiwane.size()) {
            EXPECT_NEAR(pobyty[i]->Koniec, oczekiwane[i + 1].czas, 1.5 * kSec);
            EXPECT_EQ(pobyty[i]->Dystans, oczekiwane[i + 1].licznik - oczekiwane[i].licznik);
        } else {
            EXPECT_EQ(pobyty[i]->Koniec, 0);
            EXPECT_EQ(pobyty[i]->Dystans, 0);
        }
    }
}
