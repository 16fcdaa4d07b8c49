/*
 * Sets up the report window on data held by the fixture, so that a test controls each step around
 * it. The global vehicle source and names cache are filled first, then the window is built and its
 * outgoing calls are led into the fixture's lists. A request for sums halts there: the test can
 * write the cached days with zapiszSumy and call czeka to let the window go on.
 */
#pragma once

// The eco-driving report window of the window tests: three buses in the vehicle list and the
// names cache, the window with its messages, the requests of daily sums and the callback caught,
// the period 1 to 3 March 2024; and the three days' sums of the three buses in the cache.

#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "ecodriving/ui/eco/RaportEcoDriving3.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ui/WprowadzDate.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class RaportEcoOknoFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<velmo::TDanePojazdu> list;
        for (int i = 1; i <= 3; ++i) {
            velmo::TDanePojazdu d;
            d.Id = i;
            d.SN = 100 + i;
            d.Nazwa = QStringLiteral("Bus %1").arg(i);
            d.TP1 = 12;
            d.KSY12 = 300;
            d.KSY7 = 50;
            // Two values share one number: 72 in the low byte and 90 in the next, 23112 together.
            d.KSY32 = 72 | (90 << 8);
            d.KSY34 = 1;
            list.push_back(d);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(list));
        names = std::make_unique<TOCacheDanychB>();
        OCacheDanychB = names.get();
        w = std::make_unique<TOEV_RaportEcoDriving3>();
        w->Dane().Krok = [] {
        };
        w->Komunikat = [this](const QString &t, const QString &c) {
            komunikaty << c + ": " + t;
        };
        // Nothing is computed here. The task is noted and its completion callback kept, so the
        // window waits until the test calls czeka. The list keeps every task, but czeka only the
        // callback of the latest.
        w->KolejkujSumy = [this](const TZadanieSumEco &z, std::function<void()> gotowe) {
            zadania.push_back(z);
            czeka = std::move(gotowe);
        };
        w->eOdD->UstawDate(velmo::fromQDate(QDate(2024, 3, 1)));
        w->eDoD->UstawDate(velmo::fromQDate(QDate(2024, 3, 3)));
    }
    void TearDown() override
    {
        // The window goes first, while the cache and the vehicle source it was built on still
        // exist. The global pointer is cleared before the cache is freed, so it never points to a
        // dead object.
        w.reset();
        OCacheDanychB = nullptr;
        names.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }
    // SetUp does not call this, so a test can also start with no cached sums. It writes nine
    // files, one for each bus and day.
    void zapiszSumy()
    {
        const std::int64_t d0 = velmo::dayNumber(velmo::fromQDate(QDate(2024, 3, 1)));
        for (int i = 1; i <= 3; ++i)
            for (std::int64_t d = d0; d < d0 + 3; ++d) {
                TRekSumaDzienna2 r;
                r.UstawSN(100 + i);
                r.UstawDzien(std::int32_t(d));
                auto &s = r.Podsumowanie;
                s.UstawNazwaGrupy("ALL");
                s.UstawDystans(100000);
                // 100 minutes as a fraction of a day. The tiny addition keeps a cut to whole
                // minutes from falling to 99 through rounding.
                s.UstawCzasJazdy(100.0 / 1440 + 1e-9);
                s.UstawProcentDanych(100);
                s.UstawMinutyOkresu(1440);
                // The values differ by bus but not by day: top speeds 90, 100 and 110, and
                // counters 200, 400 and 600, so over the three days a counter adds up to 600, 1200
                // or 1800.
                s.UstawMaxPredkosc(80 + 10 * i);
                s.UstawSumaLicznik492(200 * i);
                s.UstawSumaLicznik494(200 * i);
                s.UstawSredniaPredkosc(60);
                // The file name is built from the serial number and day by EV_Odczyt. A failed
                // assertion leaves only this helper, and the calling test runs on.
                ASSERT_TRUE(dir.write(QStringLiteral("CacheSD/")
                                              + EV_Odczyt::NazwaPlikuDnia(100 + i, d),
                                      r.bajty()));
            }
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<TOCacheDanychB> names;
    std::unique_ptr<TOEV_RaportEcoDriving3> w;
    QStringList komunikaty;
    std::vector<TZadanieSumEco> zadania;
    std::function<void()> czeka;
};
