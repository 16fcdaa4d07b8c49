// The report windows as families of the unattended run, each over its own window offscreen: made
// from the registry by its type text, shown, given the vehicles and the period, computed until
// its done flag is set, then its files written under the run's paths and each result told
// (written, nothing to write, failed). The automatic-report output path is the runner's to clear.
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "events/EV_Odczyt.h"
#include "reporting/autoreports/RodzinyAutoRaportow.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/ui/areavisits/EV_RpOdwiedzinObs.h"
#include "reporting/ui/autoreports/RodzinaEksploatacji.h"
#include "reporting/ui/autoreports/RodzinaPrzedzialow.h"
#include "reporting/ui/autoreports/RodzinaPrzejazdow.h"
#include "reporting/ui/autoreports/RodzinaStatystyki.h"
#include "reporting/ui/autoreports/RodzinaWizyt.h"
#include "reporting/ui/autoreports/RodzinyOkienRaportow.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
#include "server/ZrodloPojazdow.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include "reporting/operation/OperationReportDaySupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The registry's family of a type, of the adapter class the type must have.
template<class Rodzina>
std::unique_ptr<Rodzina> rodzinaTypu(const QString &typ)
{
    // Znajdz returns a pointer to the registered factory, or null for a type text that is not
    // registered. Null here therefore means either no family or, further down, a family of another
    // class; the tests' ASSERT_TRUE covers both.
    const TFabrykaRodzinyAutoRaportu *f = RodzinyAutoRaportow::Znajdz(typ);
    if (!f)
        return nullptr;
    // The factory's product is owned from the start, so the early return below destroys a family
    // of the wrong class.
    std::unique_ptr<TRodzinaAutoRaportu> r = (*f)();
    auto *wlasciwa = dynamic_cast<Rodzina *>(r.get());
    if (!wlasciwa)
        return nullptr;
    // Ownership moves only once the cast has succeeded. Both pointers name one object, so without
    // the release it would be deleted twice.
    r.release();
    return std::unique_ptr<Rodzina>(wlasciwa);
}

// A program folder with the global state, the logos, "temp/" and the families registered.
struct RodzinyOkien : ::testing::Test
{
    // Declared first, so it is destroyed last: the program folder outlives the other members of
    // the fixture.
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TOCacheUwag uwagi;

    void SetUp() override
    {
        g.UstawOpcjeZaawDomyslne();
        velmo::test::installLogos(dir.path());
        // mkdir fails when the folder already exists, so this also proves that the test starts
        // with no "temp" of its own.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("temp")));
        velmo::registerReportWindowFamilies();
    }
    // flota() sets the vehicle source outside the fixture, so it has to be taken back here or the
    // next test would start with this one's vehicles. TearDown also runs after a failed ASSERT in
    // the test body.
    void TearDown() override { velmo::ustawZrodloPojazdow(nullptr); }

    // Installs the fleet that ties the two numbers of a vehicle together: the runs below are given
    // ids, while the cached events are stored under serial numbers. With {4, 5004} the test
    // selects vehicle 4, named "WX 4", and its events lie in the cache under 5004.
    void flota(const std::vector<std::pair<std::int32_t, std::int32_t>> &idSn)
    {
        std::vector<velmo::TDanePojazdu> v;
        for (const auto &[id, sn] : idSn) {
            velmo::TDanePojazdu d;
            d.Id = id;
            d.SN = sn;
            d.Nazwa = QStringLiteral("WX %1").arg(id);
            v.push_back(d);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(v));
    }

    // What the runner does up to the files: show, vehicles, period, "Przelicz" off, the done flag
    // cleared, compute, wait for the flag.
    static bool wyznacz(TRodzinaAutoRaportu &r, const std::vector<std::int32_t> &pojazdy,
                        TDateTime od, TDateTime doKonca)
    {
        // The order is the one a run needs: the vehicles and the period are in the window before
        // Wyznacz, and PoUstawieniuOkresu follows the period it reacts to.
        r.Pokaz();
        r.UstawPojazdy(pojazdy);
        // The end is passed on as given, so callers choose the last moment themselves: day +
        // 86399.0 / 86400 is 23:59:59 of that day.
        r.UstawOkres(velmo::toQDateTime(od), velmo::toQDateTime(doKonca));
        r.PoUstawieniuOkresu();
        r.UstawPrzelicz(false);
        // Cleared and then checked before computing: a flag still set from earlier would end the
        // wait below at once and let a test read results that are not there yet.
        r.KasujZakonczono();
        if (r.Zakonczono())
            return false;
        r.Wyznacz();
        // The flag is polled while events are pumped, so a computation that reports back through
        // the event loop can finish. The limit turns one that never ends into a failed test.
        return velmo::test::waitPumping([&] { return r.Zakonczono(); }, 30000);
    }

    // Paths made here lie in the "temp" folder from SetUp. The failing writes use dir.file with
    // "brak/" instead, a folder that is never created.
    QString plik(const QString &nazwa) const { return dir.file(QStringLiteral("temp/") + nazwa); }
};

} // namespace

// Checks the registry in both directions. rodzinaTypu gives null for a wrong adapter class as well
// as for a missing type, so a type registered with another window's family fails here too.
TEST_F(RodzinyOkien, EveryKnownTypeHasItsFamilyAndOthersNone)
{
    for (const QString &typ : velmo::typyAutoraportuEksploatacji()) {
        SCOPED_TRACE(typ.toStdString());
        EXPECT_TRUE(rodzinaTypu<TRodzinaEksploatacji>(typ));
    }
    // Keeps the loop above honest: an empty or shortened list would pass it with fewer types
    // checked.
    EXPECT_EQ(velmo::typyAutoraportuEksploatacji().size(), 8);
    EXPECT_TRUE(rodzinaTypu<TRodzinaPrzejazdow>(QStringLiteral("Przejazdy")));
    EXPECT_TRUE(rodzinaTypu<TRodzinaWizyt>(QStringLiteral("Wizyty")));
    EXPECT_TRUE(rodzinaTypu<TRodzinaStatystyki>(QStringLiteral("Statystyka1")));
    // Two type texts share this adapter class, so the class alone does not tell which of the two
    // runs was asked for.
    EXPECT_TRUE(rodzinaTypu<TRodzinaStatystyki>(QStringLiteral("Przeliczenie")));
    EXPECT_TRUE(rodzinaTypu<TRodzinaPrzedzialow>(QStringLiteral("Przedzialy")));
    // the run's own failures, not families of these windows
    for (const char *typ : {"Dystrybutor", "EcoDriving", "Tabele przestawne", "Eksploatacja"})
        EXPECT_EQ(RodzinyAutoRaportow::Znajdz(QString::fromLatin1(typ)), nullptr) << typ;
}

TEST_F(RodzinyOkien, TheOperationReportWritesThePageOfEachType)
{
    flota({{4, 5004}});
    // Counted back from today, so the reported day is already over whenever the test runs.
    const int day = int(velmo::dayNumber(velmo::today())) - 3;
    {
        TOEV_Odczyt cache;
        ASSERT_TRUE(
                cache.ZapiszDoCache(5004, velmo::test::dzienZKorytarzem(5004, day), day - 2, day));
    }
    struct Przypadek
    {
        const char *typ;
        const char *nazwa; // the run's file name without its extension
        // What ZapiszCSV must answer for this type; it also decides whether a file may exist
        // afterwards.
        WynikEksportu csv;
    };
    // The names are listed because they do not follow from the type text by a rule: "Eksploatacja
    // Sumy Dzienne" is written as "EksploatacjaSumaDzienna" and "Eksploatacja Dla kierowcy" as
    // plain "Eksploatacja".
    const Przypadek przypadki[] = {
            {"Eksploatacja Suma", "EksploatacjaSuma", WynikEksportu::Zapisany},
            {"Eksploatacja Sumy Dzienne", "EksploatacjaSumaDzienna", WynikEksportu::Zapisany},
            {"Eksploatacja Obszary", "EksploatacjaObszary", WynikEksportu::Zapisany},
            {"Eksploatacja Komunikator", "EksploatacjaKomunikator", WynikEksportu::Zapisany},
            {"Eksploatacja Korytarze", "EksploatacjaKorytarze", WynikEksportu::Zapisany},
            {"Eksploatacja Temperatury", "EksploatacjaTemperatury", WynikEksportu::Zapisany},
            // the eco page has no CSV: nothing to write, which is not a failure
            {"Eksploatacja Ecodriving", "EksploatacjaEco", WynikEksportu::Anulowany},
            {"Eksploatacja Dla kierowcy", "Eksploatacja", WynikEksportu::Zapisany},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.typ);
        auto r = rodzinaTypu<TRodzinaEksploatacji>(QString::fromLatin1(p.typ));
        ASSERT_TRUE(r);
        // Switched on beforehand so that the unchecked box below proves something: it can only
        // come from the run switching it off.
        r->Okno().UstawPrzelicz(true);
        ASSERT_TRUE(wyznacz(*r, {4}, day, day + 86399.0 / 86400));
        EXPECT_EQ(r->Okno().IdPojazdu(), 4);
        EXPECT_FALSE(r->Okno().cbPrzelicz()->isChecked());
        EXPECT_TRUE(r->Okno().isVisible());
        const QString nazwa = QString::fromLatin1(p.nazwa);
        EXPECT_EQ(r->ZapiszPDF(0, plik(nazwa + QStringLiteral(".pdf"))), WynikEksportu::Zapisany);
        EXPECT_TRUE(dir.read(QStringLiteral("temp/") + nazwa + QStringLiteral(".pdf"))
                            .startsWith("%PDF"));
        EXPECT_EQ(r->ZapiszCSV(0, plik(nazwa + QStringLiteral(".csv"))), p.csv);
        // A result other than Zapisany must leave no file behind, not even an empty one. For the
        // eco page the right side is false, so its CSV must be absent.
        EXPECT_EQ(QFile::exists(plik(nazwa + QStringLiteral(".csv"))),
                  p.csv == WynikEksportu::Zapisany);
        // one file per format; a write that fails is told apart from no data
        EXPECT_EQ(r->ZapiszPDF(1, plik(QStringLiteral("drugi.pdf"))), WynikEksportu::Blad);
        // The number is valid here and only the path is bad, so the failure comes from the writing
        // itself.
        EXPECT_EQ(r->ZapiszPDF(0, dir.file(QStringLiteral("brak/x.pdf"))), WynikEksportu::Blad);
    }
    // Checked after the whole table: an unattended run has nobody to answer a file dialog or look
    // at an opened file.
    EXPECT_TRUE(ui->callsOf(QStringLiteral("save")).isEmpty());
    EXPECT_TRUE(ui->callsOf(QStringLiteral("open")).isEmpty());
}

// Ties the done flag to the computation: set when it has finished, gone after KasujZakonczono, and
// set again by a further Wyznacz on the same window.
TEST_F(RodzinyOkien, TheOperationReportIsDoneOnlyWhenItsComputationIs)
{
    flota({{4, 5004}});
    const int day = int(velmo::dayNumber(velmo::today())) - 3;
    {
        TOEV_Odczyt cache;
        ASSERT_TRUE(
                cache.ZapiszDoCache(5004, velmo::test::dzienZKorytarzem(5004, day), day - 2, day));
    }
    auto r = rodzinaTypu<TRodzinaEksploatacji>(QStringLiteral("Eksploatacja Suma"));
    ASSERT_TRUE(r);
    // a fresh window has looked up no addresses: that alone must not hold the run forever
    ASSERT_FALSE(r->Okno().LokalizacjeGotowe());
    ASSERT_TRUE(wyznacz(*r, {4}, day, day + 86399.0 / 86400));
    EXPECT_TRUE(r->Okno().ZakonczonoObliczenia());
    // the window itself tells that no lookup is on its way
    EXPECT_TRUE(r->Okno().LokalizacjeGotowe());
    // a second vehicle's run: cleared, then done again
    r->KasujZakonczono();
    // The earlier computation is still complete in the window at this point, yet the flag must
    // read false; otherwise the next wait would accept the previous result.
    EXPECT_FALSE(r->Zakonczono());
    // Only the flag was cleared, so this run reuses the vehicle and the period that wyznacz set.
    r->Wyznacz();
    EXPECT_TRUE(velmo::test::waitPumping([&] { return r->Zakonczono(); }, 30000));
}

// --- "Przejazdy" ------------------------------------------------------------------------------

namespace {

// An event at a fixed position. "granica" marks it as a change of the driving state and "jazda"
// gives the state, so a trip is made of a pair: (true, true) where it begins and (true, false)
// where it ends.
TRekZdarzenie rodzinyZdarzenieTrasy(std::int32_t sn, double t, bool granica, bool jazda)
{
    TRekZdarzenie r;
    r.UstawSN(sn);
    r.UstawCzas(t);
    r.UstawSzerokosc(52.0);
    r.UstawDlugosc(16.0);
    r.UstawFlage1(TRekZdarzenie::F1_Pomiar, true);
    r.UstawFlage1(TRekZdarzenie::F1_StanJazdy, granica);
    r.UstawFlage1(TRekZdarzenie::F1_Jazda, jazda);
    return r;
}

} // namespace

TEST_F(RodzinyOkien, TheTripsReportWritesItsFourFilesInTheRunsOrder)
{
    flota({{1, 7001}, {2, 7002}});
    // The floor drops any time of day, so the fractions added below are hours of that day: 0.25 is
    // 06:00 and 0.5 is 12:00.
    const double dzien = std::floor(velmo::today()) - 5;
    constexpr double kMin = 1.0 / 1440;
    {
        TOEV_Odczyt o;
        // One trip between two stops: standing from 06:00, driving from 12:00, standing again from
        // 12:20. The last event, at 21:36, changes no state and only carries the second stop on.
        // This gives both the trips files and the stops files something to write.
        const std::vector<TRekZdarzenie> l
                = {rodzinyZdarzenieTrasy(7002, dzien + 0.25, true, false),
                   rodzinyZdarzenieTrasy(7002, dzien + 0.5, true, true),
                   rodzinyZdarzenieTrasy(7002, dzien + 0.5 + 20 * kMin, true, false),
                   rodzinyZdarzenieTrasy(7002, dzien + 0.9, false, false)};
        // Stored for vehicle 2 only, the one the run selects; vehicle 1 stays in the fleet without
        // events.
        ASSERT_TRUE(o.ZapiszDoCache(7002, l, std::int64_t(dzien), std::int64_t(dzien)));
    }
    auto r = rodzinaTypu<TRodzinaPrzejazdow>(QStringLiteral("Przejazdy"));
    ASSERT_TRUE(r);
    r->Okno().Raport().WejsciaWirtualne = false;
    // The end is one minute before the next midnight, 23:59 of the cached day, so the period does
    // not reach into a day the cache lacks.
    ASSERT_TRUE(wyznacz(*r, {2}, dzien, dzien + 1 - kMin));
    EXPECT_TRUE(r->Okno().isVisible());
    struct Plik
    {
        bool pdf;
        // Counts within one format and starts again at 0 for the CSV files: 0 is the trips, 1 the
        // stops.
        int nr;
        const char *nazwa;
    };
    const Plik pliki[] = {{true, 0, "Przejazdy.pdf"},
                          {true, 1, "Przejazdy_Postoje.pdf"},
                          {false, 0, "Przejazdy.csv"},
                          {false, 1, "Przejazdy_Postoje.csv"}};
    // Nothing is computed between the files, so one finished run must serve the four of them in
    // this order.
    for (const Plik &p : pliki) {
        SCOPED_TRACE(p.nazwa);
        const QString f = plik(QString::fromLatin1(p.nazwa));
        EXPECT_EQ(p.pdf ? r->ZapiszPDF(p.nr, f) : r->ZapiszCSV(p.nr, f), WynikEksportu::Zapisany);
        EXPECT_TRUE(QFile::exists(f));
    }
    // the trips file holds the vehicle's one trip of 20 minutes
    EXPECT_TRUE(dir.read(QStringLiteral("temp/Przejazdy.csv")).contains("Jazda"));
    EXPECT_TRUE(dir.read(QStringLiteral("temp/Przejazdy.pdf")).startsWith("%PDF"));
    // Two CSV files exist, 0 and 1, so 2 is the first number out of range. The path itself is
    // fine, which leaves the number as the cause.
    EXPECT_EQ(r->ZapiszCSV(2, plik(QStringLiteral("trzeci.csv"))), WynikEksportu::Blad);
    EXPECT_EQ(r->ZapiszCSV(0, dir.file(QStringLiteral("brak/p.csv"))), WynikEksportu::Blad);
    EXPECT_TRUE(ui->callsOf(QStringLiteral("save")).isEmpty());
}

// --- "Wizyty" ---------------------------------------------------------------------------------

TEST_F(RodzinyOkien, TheAreaVisitsReportWritesItsPdfAndCsv)
{
    flota({{1, 7001}, {2, 7002}});
    g.OpcjeZaaw.setBrakCacheEV(true);
    constexpr TDateTime kDzien = 46090;
    constexpr TDateTime kMin = 1.0 / 1440;
    // Takes minutes from midnight, so 600 is 10:00 and 630 is 10:30.
    auto zdarzenie = [](double minuta, std::int32_t obszar) {
        TRekZdarzenie r;
        r.UstawCzas(kDzien + minuta * kMin);
        r.UstawObszar(1, obszar);
        r.UstawFlage1(14, true);
        return r;
    };
    {
        TOEV_Odczyt o;
        // The vehicle is in area 3 from 10:00, and at 10:30 the area changes to 0, which closes
        // the visit. Vehicle 2 is selected as well but has no events, so the rows come from
        // vehicle 1.
        ASSERT_TRUE(o.ZapiszDoCache(7001, {zdarzenie(600, 3), zdarzenie(630, 0)},
                                    std::int64_t(kDzien), std::int64_t(kDzien)));
    }
    TODrukPDF pdf;
    ODrukPDF = &pdf;
    auto r = rodzinaTypu<TRodzinaWizyt>(QStringLiteral("Wizyty"));
    ASSERT_TRUE(r);
    r->Okno().Raport().WejsciaWirtualne = false;
    // Area names come from this callback, so the report needs no stored list of areas: id 3
    // becomes "Obszar 3".
    r->Okno().Raport().NazwaObszaru = [](std::int32_t id) {
        return QStringLiteral("Obszar %1").arg(id);
    };
    // Both ends are midnight of the same day, yet rows are expected from events after 10:00, so
    // the end has to count as a whole day.
    ASSERT_TRUE(wyznacz(*r, {1, 2}, kDzien, kDzien));
    EXPECT_EQ(r->Okno().ePojazd->text(), QStringLiteral("Ilość wybranych: 2"));
    EXPECT_FALSE(r->Okno().Raport().Wiersze.empty());
    EXPECT_EQ(r->ZapiszPDF(0, plik(QStringLiteral("Wizyty.pdf"))), WynikEksportu::Zapisany);
    EXPECT_TRUE(dir.read(QStringLiteral("temp/Wizyty.pdf")).startsWith("%PDF"));
    EXPECT_EQ(r->ZapiszCSV(0, plik(QStringLiteral("Wizyty.csv"))), WynikEksportu::Zapisany);
    // Compared byte for byte with the report's own text, so the adapter may add or convert nothing
    // on the way to the file.
    EXPECT_EQ(dir.read(QStringLiteral("temp/Wizyty.csv")), r->Okno().Raport().TekstCSV());
    EXPECT_EQ(r->ZapiszPDF(1, plik(QStringLiteral("drugi.pdf"))), WynikEksportu::Blad);
    EXPECT_EQ(r->ZapiszCSV(0, dir.file(QStringLiteral("brak/w.csv"))), WynikEksportu::Blad);
    ODrukPDF = nullptr;
}
