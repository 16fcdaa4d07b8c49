// The machine-operation report's window offscreen: the checks before a request is queued, the
// request itself, a period ending in the future, a period starting today, and a run over a cached
// day filling the pages.
#include "agriculture/ui/EV_RaportOgRolnictwo.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/PomoceEV.h"
#include "reporting/common/CacheUwag.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"
#include "../reporting/operation/OperationReportDaySupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr TDateTime kEmOknoKoniecDnia = 86399.0 / 86400.0;

// The window with a scripted UI, one vehicle in the program's list and the requests recorded
// (each answered at once, as a download with nothing to fetch does).
struct EmOknoFixture
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOCacheDanychB names;
    TOCacheUwag uwagi;
    velmo::TDanePojazdu v;
    std::unique_ptr<TOQarn_EV_RaportOgRolnictwo> w;
    std::vector<EV_RaportOgolny::TZadanie> zadania;
    QString folderProgramu = Qarn_cxDM::FolderProgramu; // the window sets the farm units' folder

    EmOknoFixture()
    {
        v.Id = 7;
        v.SN = 5007;
        v.Nazwa = QStringLiteral("Ciągnik 1");
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(
                std::vector<velmo::TDanePojazdu>{v}));
        velmo::registerMachineOperationReportWindow();
        w.reset(static_cast<TOQarn_EV_RaportOgRolnictwo *>(
                velmo::createCommandWindow(QStringLiteral("TOQarn_EV_RaportOgRolnictwo"), nullptr)));
        w->ZlecPobranie = [this](const EV_RaportOgolny::TZadanie &z,
                                 const std::function<void()> &po) {
            zadania.push_back(z);
            po();
        };
    }
    ~EmOknoFixture()
    {
        w.reset();
        velmo::ustawZrodloPojazdow(nullptr);
        Qarn_cxDM::FolderProgramu = folderProgramu;
    }
};

} // namespace

TEST(EksploatacjaMaszynOkno, CreatedWithItsCaptionPagesAndPeriod)
{
    velmo::test::awayFromMidnight();
    EmOknoFixture f;
    ASSERT_NE(f.w, nullptr);
    EXPECT_EQ(f.w->windowTitle(), QStringLiteral("Eksploatacja maszyn - raport"));
    EXPECT_EQ(f.w->ePojazd()->text(), QStringLiteral("Wybierz pojazd"));
    EXPECT_EQ(f.w->PageControl1()->tabText(0), QStringLiteral("Podsumowanie"));
    EXPECT_DOUBLE_EQ(f.w->Od(), std::floor(PomoceEV::PoczatekTygodnia()));
    EXPECT_NEAR(f.w->Do(), velmo::today() + kEmOknoKoniecDnia, 1e-9);
    EXPECT_FALSE(f.w->cbIgnorujBraki()->isVisibleTo(f.w.get()));
    EXPECT_FALSE(f.w->cbIgnorujBraki()->isEnabled());
    EXPECT_TRUE(QDir(f.dir.file(QStringLiteral("raporty/Ekspl_Rolnictwo/cfg"))).exists());
    EXPECT_TRUE(QDir(f.dir.file(QStringLiteral("raporty/Ekspl_Rolnictwo/log"))).exists());
    // the factory gives the same window again
    EXPECT_EQ(velmo::createCommandWindow(QStringLiteral("TOQarn_EV_RaportOgRolnictwo"), nullptr),
              f.w.get());
}

TEST(EksploatacjaMaszynOkno, RefusedChoicesQueueNothing)
{
    EmOknoFixture f;
    const TDateTime day = std::floor(velmo::today()) - 10;
    struct Case
    {
        std::int32_t id;
        TDateTime od, doKonca;
        const char *message;
    };
    const Case cases[] = {
            {-1, day, day + 1, "Proszę wybrać pojazd"},
            {7, day, day - 1 + 0.5, "Niepoprawny zakres dat"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        f.ui->clear();
        f.w->UstawPojazd(c.id);
        f.w->UstawOkres(c.od, c.doKonca);
        f.w->bWyznaczClick();
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.zadania.empty());
        EXPECT_EQ(f.w->LiczbaObliczen(), 0);
        EXPECT_FALSE(f.w->Zajety());
        EXPECT_TRUE(f.w->bWyznacz()->isEnabled());
        const auto msgs = f.ui->callsOf(QStringLiteral("message"));
        ASSERT_EQ(msgs.size(), 1);
        EXPECT_EQ(msgs[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(msgs[0].caption, QStringLiteral("Uwaga"));
    }
}

TEST(EksploatacjaMaszynOkno, AFutureEndIsCutToNowAndAStartTodayRecomputes)
{
    velmo::test::awayFromMidnight();
    EmOknoFixture f;
    f.w->UstawPojazd(7);
    const TDateTime today = std::floor(velmo::today());

    // from three days back to tomorrow: the request from two days before the start, the end cut
    f.w->UstawOkres(today - 3, today + 1 + kEmOknoKoniecDnia);
    f.w->bWyznaczClick();
    ASSERT_EQ(f.zadania.size(), 1u);
    EXPECT_EQ(f.zadania[0].DzienOd, int(today) - 5);
    EXPECT_EQ(f.zadania[0].Kolejka, 2);
    EXPECT_EQ(f.zadania[0].Opis, QStringLiteral("Eksploatacja maszyn"));
    EXPECT_EQ(f.zadania[0].Pojazdy, QByteArray("5007"));
    EXPECT_LE(f.w->Do(), velmo::now());
    EXPECT_GT(f.w->Do(), velmo::now() - 1.0 / 24);
    EXPECT_FALSE(f.w->PrzeliczOdczytu());
    EXPECT_FALSE(f.w->Zajety());
    EXPECT_EQ(f.w->LiczbaObliczen(), 1);

    // a start today always recomputes, and the boxes are clear again after the run
    f.w->UstawOkres(today, today + kEmOknoKoniecDnia);
    f.w->bWyznaczClick();
    ASSERT_EQ(f.zadania.size(), 2u);
    EXPECT_TRUE(f.w->PrzeliczOdczytu());
    EXPECT_FALSE(f.w->cbPrzelicz()->isChecked());
    EXPECT_FALSE(f.w->cbAutoPrzelicz()->isChecked());
    EXPECT_TRUE(f.w->bWyznacz()->isEnabled());
}

TEST(EksploatacjaMaszynOkno, ARunOverACachedDayFillsTheDailyPage)
{
    EmOknoFixture f;
    const int day = int(velmo::dayNumber(velmo::today())) - 5;
    {
        TOEV_Odczyt cache;
        ASSERT_TRUE(cache.ZapiszDoCache(f.v.SN, velmo::test::dzienZKorytarzem(f.v.SN, day),
                                        day - 2, day + 2));
    }
    f.w->UstawPojazd(7);
    EXPECT_EQ(f.w->ePojazd()->text(), QStringLiteral("Ciągnik 1"));
    // three days: long enough for no period-mismatch question
    f.w->UstawOkres(day - 1, day + 1 + kEmOknoKoniecDnia);
    f.w->bWyznaczClick();
    ASSERT_EQ(f.w->LiczbaObliczen(), 1);
    EXPECT_TRUE(f.ui->messages().isEmpty()) << f.ui->messages().join("; ").toStdString();

    TModelListy *dzienne = f.w->Model(TOQarn_EV_RaportOgRolnictwo::DzienneLista);
    // three days, the week rows and the total
    ASSERT_GE(dzienne->rowCount(), 5);
    const auto &rows = dzienne->rows();
    EXPECT_EQ(rows.back().Teksty.value(0), QStringLiteral("Podsumowanie"));
    // the driven day's distance is the fixture's odometer span, and so is the total's
    const std::vector<TRekZdarzenie> zdarzenia = velmo::test::dzienZKorytarzem(f.v.SN, day);
    const double km = (zdarzenia.back().Licznik2() - zdarzenia.front().Licznik2()) / 1000.0;
    const QString dystans = QString::number(km, 'f', 1) + QStringLiteral(" km");
    int dni = 0;
    QString dystansDnia;
    for (const TRekWierszaListy &r : rows) {
        const QString &d = r.Teksty.value(0);
        if (!d.contains(QStringLiteral(" \\ ")))
            continue;
        ++dni;
        if (d.endsWith(velmo::fromCp1250(Robocze::DataTekst(day))))
            dystansDnia = r.Teksty.value(7);
    }
    EXPECT_EQ(dni, 3);
    EXPECT_EQ(dystansDnia, dystans);
    EXPECT_EQ(rows.back().Teksty.value(7), dystans);
    // the period page holds its whole-period row
    const TModelListy *okresowe = f.w->Model(TOQarn_EV_RaportOgRolnictwo::Okresowe);
    ASSERT_GE(okresowe->rowCount(), 1);
    EXPECT_EQ(okresowe->rows().back().Teksty.value(0), QStringLiteral("Całość"));
    EXPECT_GT(f.w->Model(TOQarn_EV_RaportOgRolnictwo::DlaKierowcy)->rowCount(), 0);
}

TEST(EksploatacjaMaszynOkno, TheVehicleBoxKeepsTheChosenVehicleOnly)
{
    EmOknoFixture f;
    std::int32_t wybor = 7;
    f.w->WybierzPojazd = [&wybor] { return wybor; };
    f.w->ePojazdClick();
    EXPECT_EQ(f.w->IdPojazdu(), 7);
    EXPECT_EQ(f.w->ePojazd()->text(), QStringLiteral("Ciągnik 1"));
    // "Anuluj" in the picker keeps the vehicle
    wybor = 0;
    f.w->ePojazdClick();
    EXPECT_EQ(f.w->IdPojazdu(), 7);
}
