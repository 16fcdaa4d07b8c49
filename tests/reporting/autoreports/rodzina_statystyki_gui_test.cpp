// "Statystyka1" and "Przeliczenie" over the statistics window offscreen: the registry's family
// shown, given three vehicles and a period, computed in the fast mode until done, its PDF and CSV
// written and told; in the recalculation-only mode the run ends done with nothing computed.
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "events/EV_Odczyt.h"
#include "events/ZdarzeniaTestowe.h"
#include "reporting/autoreports/RodzinyAutoRaportow.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/ui/autoreports/RodzinaStatystyki.h"
#include "reporting/ui/autoreports/RodzinyOkienRaportow.h"
#include "reporting/ui/statistics/EV_RaportStatystyczny.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>

// The statistics names unqualified; the directive also keeps this file out of unity groups with
// the trips report's tests, whose global row type the statistics headers cannot sit beside.
using namespace EV_RStat_Obliczenia;

namespace {

constexpr double kStatDzien = 46000;
constexpr int kStatDni = 3;

// A vehicle's days: each day one drive of a length that grows with the vehicle's number.
std::vector<TRekZdarzenie> dniRodzinyStatystyki(std::int32_t sn, int v)
{
    std::vector<TRekZdarzenie> lista;
    std::int32_t licznik = 100000;
    for (int d = 0; d < kStatDni; ++d) {
        const int kroki = 4 + v;
        for (int k = 0; k <= kroki; ++k) {
            TRekZdarzenie r;
            r.UstawSN(sn);
            r.UstawCzas(kStatDzien + d + 8.0 / 24 + k * 10.0 / 1440);
            r.UstawFlagi1(velmo::test::kKraj | velmo::test::kStan
                          | (k < kroki ? velmo::test::kJazda : 0));
            licznik += 5000;
            r.UstawLicznik1(licznik);
            r.UstawLicznik2(licznik);
            r.UstawLicznik3(licznik);
            r.UstawGPS(80);
            r.UstawPredkosc(50);
            lista.push_back(r);
        }
    }
    return lista;
}

struct RodzinaStatystyki : ::testing::Test
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TOCacheUwag uwagi;

    void SetUp() override
    {
        g.UstawOpcjeZaawDomyslne(); // the fast mode
        for (const char *sub : {"temp", "CacheE"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        TOEV_Odczyt czytnik;
        for (int v = 0; v < 3; ++v)
            ASSERT_TRUE(czytnik.ZapiszDoCache(7000 + v, dniRodzinyStatystyki(7000 + v, v),
                                              std::int64_t(kStatDzien) - 2,
                                              std::int64_t(kStatDzien) + kStatDni + 1));
        velmo::registerReportWindowFamilies();
    }

    // The family of the type, its window fed with the names the test's vehicles have.
    std::unique_ptr<TRodzinaStatystyki> rodzina(const QString &typ)
    {
        const TFabrykaRodzinyAutoRaportu *f = RodzinyAutoRaportow::Znajdz(typ);
        if (!f)
            return nullptr;
        std::unique_ptr<TRodzinaAutoRaportu> r = (*f)();
        auto *s = dynamic_cast<TRodzinaStatystyki *>(r.get());
        if (!s)
            return nullptr;
        r.release();
        std::unique_ptr<TRodzinaStatystyki> out(s);
        EV_RStat_Raport::TRaport &raport = out->Okno().Raport();
        raport.DanePojazdu = [](std::int32_t id) {
            TDanePojazdu d;
            static const char *const nazwy[] = {"", "Scania", "Volvo", "MAN"};
            d.Nazwa = QString::fromLatin1(nazwy[id]);
            return d;
        };
        raport.SNPojazdu = [](std::int32_t id) {
            return 6999 + id;
        };
        out->Okno().Watki = 2;
        return out;
    }

    static bool wyznacz(TRodzinaAutoRaportu &r, bool przelicz)
    {
        r.Pokaz();
        r.UstawPojazdy({1, 2, 3});
        r.UstawOkres(velmo::toQDateTime(kStatDzien),
                     velmo::toQDateTime(kStatDzien + kStatDni - 1.0 / 86400));
        r.PoUstawieniuOkresu();
        r.UstawPrzelicz(przelicz);
        r.KasujZakonczono();
        if (r.Zakonczono())
            return false;
        r.Wyznacz();
        return velmo::test::waitPumping([&] { return r.Zakonczono(); }, 30000);
    }
};

} // namespace

TEST_F(RodzinaStatystyki, Statystyka1WritesItsPdfAndCsv)
{
    auto r = rodzina(QStringLiteral("Statystyka1"));
    ASSERT_TRUE(r);
    ASSERT_TRUE(wyznacz(*r, false));
    EXPECT_TRUE(r->Okno().isVisible());
    EXPECT_EQ(r->Okno().Obliczone(), 3);
    const QString pdf = dir.file(QStringLiteral("temp/Statystyka1.pdf"));
    const QString csv = dir.file(QStringLiteral("temp/Statystyka1.csv"));
    EXPECT_EQ(r->ZapiszPDF(0, pdf), WynikEksportu::Zapisany);
    EXPECT_TRUE(dir.read(QStringLiteral("temp/Statystyka1.pdf")).startsWith("%PDF"));
    EXPECT_EQ(r->ZapiszCSV(0, csv), WynikEksportu::Zapisany);
    const QByteArray tekst = dir.read(QStringLiteral("temp/Statystyka1.csv"));
    EXPECT_TRUE(tekst.contains("Scania") && tekst.contains("Volvo") && tekst.contains("MAN"))
            << tekst.toStdString();
    // the entry leaves the path set: clearing it is the runner's
    EXPECT_EQ(g.PlikEksportuAuto, csv);
    g.PlikEksportuAuto.clear();
    EXPECT_EQ(r->ZapiszPDF(1, dir.file(QStringLiteral("temp/drugi.pdf"))), WynikEksportu::Blad);
    EXPECT_EQ(r->ZapiszCSV(0, dir.file(QStringLiteral("brak/s.csv"))), WynikEksportu::Blad);
    EXPECT_TRUE(ui->callsOf(QStringLiteral("save")).isEmpty());
}

TEST_F(RodzinaStatystyki, PrzeliczenieIsDoneWithoutComputing)
{
    auto r = rodzina(QStringLiteral("Przeliczenie"));
    ASSERT_TRUE(r);
    r->UstawTylkoPrzeliczenie(true);
    ASSERT_TRUE(wyznacz(*r, true));
    EXPECT_EQ(r->Okno().Obliczone(), 0);
    EXPECT_FALSE(r->Okno().TylkoPobranie); // one run only
}
