// The older trips report against the emulator: a vehicle and a past two-day period read through
// the older event access fill the block cache from the emulator; the report's stops, halts and
// drives follow the simulation's own record, an area around a customer stop gives its stay and
// its visit, and the TAB export holds the grid's texts.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "e2e/BlockCacheE2eSupport.h"
#include "events/DostepBDZ.h"
#include "fleetsim/FleetServer.h"
#include "maps/Obsl_Obszary.h"
#include "reporting/episodes/Obsl_ZmianyObszarow.h"
#include "reporting/trips/RaportPrzejazdow.h"
#include "support/TestSupport.h"
#include "tables/BXML_Obszary.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSecond = 1.0 / 86400;
using W = TRaportPrzejazdow;

using RaportPrzejazdowStary = velmo::test::BlockCacheServerTest;

TEST_F(RaportPrzejazdowStary, TwoPastDaysFollowTheSimulationAndExport)
{
    const int first = kDay - 6, last = kDay - 5;
    // a vehicle that halts inside its drives and has a long customer stop on the first day
    int vi = -1;
    fleetsim::StopTruth stop;
    for (int v = 0; v < 6 && vi < 0; ++v) {
        const fleetsim::DayTruth t = server->fleet().truth(v, first);
        if (t.halts.empty())
            continue;
        for (const fleetsim::StopTruth &st : t.stops)
            if (st.kind == fleetsim::StopKind::Customer && st.end - st.start > 15 * 60 * kSecond) {
                vi = v;
                stop = st;
                break;
            }
    }
    ASSERT_GE(vi, 0);
    const fleetsim::VehicleSpec &v = vehicle(vi);

    // an area of about 400 m around the stop
    auto tabela = std::make_shared<TOBXML_Obszary>();
    auto o = std::make_unique<TRekObszary>();
    o->ID = 1;
    o->NZ = QStringLiteral("Klient");
    o->X1 = stop.lon - 0.003;
    o->X2 = stop.lon + 0.003;
    o->Y1 = stop.lat - 0.002;
    o->Y2 = stop.lat + 0.002;
    tabela->Dodaj(std::move(o));

    TRaportPrzejazdow r;
    r.Dostep().ustawCache(cache.get());
    r.DetektorObszarow().Obszary().UstawTabele(tabela);
    velmo::mapy::obszaryZmienione();
    r.Opcje.InformacjaOPozycji = false;
    r.Opcje.Ulice = false;
    // the simulation's halts last two or three minutes: standing groups with the ignition on are
    // taken from one minute on
    r.Opcje.MinCzasGrupy = 1;
    r.IdPojazdu = v.id;
    ASSERT_EQ(r.Wyznacz(first, last + 86399 * kSecond), W::Wynik::OK);
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();
    // the block cache was filled from the emulator: a second run sends nothing
    EXPECT_GE(server->log().entriesFor("PrzeslijArchiwalneZdarzenia").size()
                      + server->log().entriesFor("PrzeslijArchBinZdarz").size(),
              1u);
    const std::size_t sent = server->log().entries().size();
    ASSERT_EQ(r.Wyznacz(first, last + 86399 * kSecond), W::Wynik::OK);
    EXPECT_EQ(server->log().entries().size(), sent);

    const auto near = [](double a, double b, double s) { return std::abs(a - b) < s * kSecond; };
    const auto has = [&](int kind, double start, double end) {
        return std::any_of(r.Wiersze.begin(), r.Wiersze.end(), [&](const auto &w) {
            // a stop ends, and a drive begins, when the engine is started, a few minutes before the
            // vehicle moves
            return w->Rodzaj == kind && near(w->Start, start, 300) && near(w->Koniec, end, 300);
        });
    };
    std::size_t stops = 0, halts = 0;
    for (int d = first; d <= last; ++d) {
        const fleetsim::DayTruth t = server->fleet().truth(vi, d);
        for (const fleetsim::StopTruth &st : t.stops) {
            ++stops;
            // a short refuel stop may be a halt: the report counts the interval up to the
            // ignition's switching on (most of such a stop) as time with the ignition on
            EXPECT_TRUE(has(W::Postoj, st.start, st.end)
                        || (st.kind == fleetsim::StopKind::Refuel
                            && has(W::Zatrzymanie, st.start, st.end)))
                    << "stop at " << st.start;
        }
        for (const fleetsim::HaltTruth &h : t.halts)
            if (h.end - h.start >= 2 * 60 * kSecond) {
                ++halts;
                EXPECT_TRUE(has(W::Zatrzymanie, h.start, h.end)) << "halt at " << h.start;
            }
        // every drive is covered end to end by drive and halt rows
        for (const fleetsim::DriveTruth &dr : t.drives) {
            double at = dr.start;
            for (const auto &w : r.Wiersze)
                if ((w->Rodzaj == W::Jazda || w->Rodzaj == W::Zatrzymanie) && near(w->Start, at, 300)
                    && w->Koniec <= dr.end + 300 * kSecond)
                    at = w->Koniec;
            EXPECT_TRUE(near(at, dr.end, 300)) << "drive at " << dr.start << " covered to " << at;
        }
    }
    EXPECT_GT(stops, 1u);
    EXPECT_GT(halts, 0u);
    // the drive sum's counter distance is the simulation's distance of the two days
    const auto suma = std::find_if(r.Wiersze.begin(), r.Wiersze.end(),
                                   [](const auto &w) { return w->Rodzaj == W::SumaJazd; });
    ASSERT_NE(suma, r.Wiersze.end());
    std::int64_t dystans = 0;
    for (int d = first; d <= last; ++d)
        dystans += server->fleet().truth(vi, d).distanceM;
    EXPECT_NEAR(double((*suma)->Dystans2), double(dystans), 0.02 * double(dystans) + 1000);
    // the area around the customer stop: a stay covering it, its summary and its visit
    const auto pobyt = std::find_if(r.Wiersze.begin(), r.Wiersze.end(), [&](const auto &w) {
        return w->Rodzaj == W::PobytObszar && w->Start <= stop.start + 60 * kSecond
               && w->Koniec >= stop.end - 60 * kSecond;
    });
    ASSERT_NE(pobyt, r.Wiersze.end());
    EXPECT_EQ(r.TekstKomorki(**pobyt, 1), QStringLiteral("Klient"));
    const auto k = std::find_if(r.Wiersze.begin(), r.Wiersze.end(),
                                [](const auto &w) { return w->Rodzaj == W::SumaObszaru; });
    ASSERT_NE(k, r.Wiersze.end());
    EXPECT_GE((*k)->Numer, 1);
    ASSERT_LT(k + 1, r.Wiersze.end());
    EXPECT_EQ((*(k + 1))->Rodzaj, W::Wizyta);

    // the TAB export: the header and every row, as the grid shows them
    const QString plik = dir.path() + QStringLiteral("przejazdy.txt");
    QString blad;
    ASSERT_TRUE(r.EksportTAB(plik, blad)) << blad.toStdString();
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> linie = f.readAll().split('\n');
    ASSERT_EQ(linie.takeLast(), QByteArray());
    const QList<QStringList> tekst = r.WierszeEksportu();
    ASSERT_EQ(linie.size(), tekst.size());
    for (qsizetype i = 0; i < linie.size(); ++i)
        EXPECT_EQ(velmo::fromCp1250(linie[i].chopped(1)), tekst[i].join(u'\t')) << i;
    EXPECT_EQ(tekst[0][2], r.TekstNaglowka(2));
}

} // namespace
