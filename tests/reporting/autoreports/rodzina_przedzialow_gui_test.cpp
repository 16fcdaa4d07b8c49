// "Przedzialy" over the interval window offscreen: the registry's family shown, given a vehicle
// and four days, computed until done, its two PDF and two CSV files written in the run's order
// and each result told.
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/ZdarzeniaTestowe.h"
#include "reporting/autoreports/RodzinyAutoRaportow.h"
#include "reporting/intervals/EV_RPrzedz_Opisy.h"
#include "reporting/output/Drukara.h"
#include "reporting/ui/autoreports/RodzinaPrzedzialow.h"
#include "reporting/ui/autoreports/RodzinyOkienRaportow.h"
#include "reporting/ui/intervals/EV_RaportPrzedzialow.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>

namespace {

// Dates here are day numbers with the time as a fraction, so + 1 is the next day and + 8.0 / 24 is
// eight o'clock.
constexpr double kPrzedzPoniedzialek = 46146; // 2026-05-04
constexpr int kPrzedzDni = 4;

struct RodzinaPrzedzialow : ::testing::Test
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TODrukara drukara;
    std::unique_ptr<TOCacheDanychB> nazwy;

    void SetUp() override
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        // The folders are made before anything is stored, because the definitions, the event cache
        // and the report files are written below the program folder.
        for (const QString &sub : QStringList{g.KatalogBaz, dir.file(QStringLiteral("CacheE")),
                                              dir.file(QStringLiteral("temp"))})
            QDir().mkpath(sub);
        std::vector<velmo::TDanePojazdu> v(1);
        // The vehicle has two numbers: the report window is given the Id, 1, while the events are
        // stored under the SN, 7001.
        v[0].Id = 1;
        v[0].SN = 7001;
        v[0].Nazwa = QStringLiteral("WX 1");
        v[0].TP1 = 2;
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(v));
        // Created once the vehicle source is set; TearDown releases it before the source is taken
        // away.
        nazwy = std::make_unique<TOCacheDanychB>();
        // the stored definitions: one drive definition
        TOBXML_EVPrzedz t;
        // Clears what the object may hold, so that the drive definition is the only one saved.
        t.UsunWszystkie();
        auto r = t.NowyRekord();
        r->NZ = QStringLiteral("Jazda");
        // The interval begins with driving and ends with standing, which matches the events made
        // below.
        r->Poczatek(1).TP = EV_RPrzedz::kJazda;
        r->Poczatek(1).ID = 10;
        r->Koniec(1).TP = EV_RPrzedz::kPostoj;
        t.Dodaj(std::move(r));
        // A fatal failure in SetUp skips the test itself, but TearDown still runs.
        ASSERT_TRUE(t.Zapisz());
        // one drive a day
        std::vector<TRekZdarzenie> lista;
        std::int32_t licznik = 1000;
        for (int d = 0; d < kPrzedzDni; ++d)
            for (int k = 0; k < 12; ++k) {
                TRekZdarzenie e;
                e.UstawSN(7001);
                // Twelve events a day, 7 minutes apart from 8:00. Those with k from 1 to 9 are
                // driving, so each day has one drive, from 8:07 to the standing event at 9:10.
                e.UstawCzas(kPrzedzPoniedzialek + d + 8.0 / 24 + k * 7.0 / 1440);
                const bool jazda = k > 0 && k < 10;
                e.UstawFlagi1(velmo::test::kStan | velmo::test::kKraj
                              | (jazda ? velmo::test::kJazda : 0));
                // The counter grows during driving alone, 9 * 5000 = 45,000 a day, and goes on
                // over the days: from 1000 to 181,000 after four.
                licznik += jazda ? 5000 : 0;
                e.UstawLicznik2(licznik);
                e.UstawPredkosc(jazda ? 50 : 0);
                lista.push_back(e);
            }
        TOEV_Odczyt czytnik;
        // The stored range reaches from two days before Monday to two days past the end of the
        // four, wider than the period asked for.
        ASSERT_TRUE(czytnik.ZapiszDoCache(7001, lista, std::int64_t(kPrzedzPoniedzialek) - 2,
                                          std::int64_t(kPrzedzPoniedzialek) + kPrzedzDni + 2));
        // The global points at a member of this fixture, so TearDown must clear it before the
        // member is gone.
        ODrukara = &drukara;
        // The families have to be registered before the test looks one up by name.
        velmo::registerReportWindowFamilies();
    }
    void TearDown() override
    {
        ODrukara = nullptr;
        nazwy.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }
};

} // namespace

TEST_F(RodzinaPrzedzialow, WritesTheIntervalsAndTheSummaryAsPdfAndCsv)
{
    const TFabrykaRodzinyAutoRaportu *f = RodzinyAutoRaportow::Znajdz(QStringLiteral("Przedzialy"));
    ASSERT_TRUE(f);
    std::unique_ptr<TRodzinaAutoRaportu> r = (*f)();
    // A view of the same object for reaching its window; `r` stays the owner.
    auto *p = dynamic_cast<TRodzinaPrzedzialow *>(r.get());
    ASSERT_TRUE(p);
    r->Pokaz();
    r->UstawPojazdy({1});
    // The last day is included, so four days end at Monday + 3.
    r->UstawOkres(velmo::toQDateTime(kPrzedzPoniedzialek),
                  velmo::toQDateTime(kPrzedzPoniedzialek + kPrzedzDni - 1));
    r->PoUstawieniuOkresu(); // no package in the program folder: the stored definitions
    r->UstawPrzelicz(false);
    // Cleared before the computing starts, or the wait below could end at once on an old flag.
    r->KasujZakonczono();
    ASSERT_FALSE(r->Zakonczono());
    r->Wyznacz();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return r->Zakonczono(); }, 30000));
    EXPECT_TRUE(p->Okno().isVisible());
    EXPECT_FALSE(p->Okno().cbPrzelicz->isChecked());
    EXPECT_FALSE(p->Okno().Podsumowanie.Linie.empty());
    struct Plik
    {
        bool pdf;
        int nr;
        const char *nazwa;
    };
    // Number 0 is the list of intervals and 1 the summary, in both formats.
    const Plik pliki[] = {{true, 0, "Przedzialy.pdf"},
                          {true, 1, "Przedzialy_Podsumowanie.pdf"},
                          {false, 0, "Przedzialy.csv"},
                          {false, 1, "Przedzialy_Podsumowanie.csv"}};
    for (const Plik &pl : pliki) {
        SCOPED_TRACE(pl.nazwa);
        const QString plik = dir.file(QStringLiteral("temp/") + QString::fromLatin1(pl.nazwa));
        EXPECT_EQ(pl.pdf ? r->ZapiszPDF(pl.nr, plik) : r->ZapiszCSV(pl.nr, plik),
                  WynikEksportu::Zapisany);
        EXPECT_TRUE(QFile::exists(plik));
        g.PlikEksportuAuto.clear(); // the runner's part
    }
    // "Jazda" is the name of the definition saved in SetUp, so it has come through the computing
    // into the file.
    EXPECT_TRUE(dir.read(QStringLiteral("temp/Przedzialy.csv")).contains("Jazda"));
    // Number 2 is past the two reports, and the folder "brak" below was never made. Both are
    // answered with Blad.
    EXPECT_EQ(r->ZapiszPDF(2, dir.file(QStringLiteral("temp/x.pdf"))), WynikEksportu::Blad);
    EXPECT_EQ(r->ZapiszCSV(0, dir.file(QStringLiteral("brak/p.csv"))), WynikEksportu::Blad);
    // No save question was recorded, not even for the failed exports: the path given is used as it
    // is.
    EXPECT_TRUE(ui->callsOf(QStringLiteral("save")).isEmpty());
}
