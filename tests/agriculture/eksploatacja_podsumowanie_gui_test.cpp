// The machine-operation report's "Podsumowanie" page offscreen: a run over a cached day of a farm
// machine fills the period list, the parameters (the distance of the day) and the input lines
// with their five implement rows; the column chooser's file hides its numbers; choosing a period
// that has no summary empties the parameters and lines.
#include "../reporting/operation/OperationReportDaySupport.h"
#include "agriculture/ui/EV_RaportOgRolnictwo.h"
#include "agriculture/ui/Qarn_WyborWyswKolumn.h"
#include "agriculture/ui/EV_RaportOgRolnictwoPodsumowanie.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/Cp1250.h"
#include "core/RoboczeLiczby.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "reporting/common/CacheUwag.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>
#include <vector>

namespace {

using Okno = TOQarn_EV_RaportOgRolnictwo;

struct EpOknoFixture
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOCacheDanychB names;
    TOCacheUwag uwagi;
    velmo::TDanePojazdu v;
    std::unique_ptr<Okno> w;
    QString folderProgramu = Qarn_cxDM::FolderProgramu;
    int day = int(velmo::dayNumber(velmo::today())) - 5;

    EpOknoFixture()
    {
        v.Id = 7;
        v.SN = 5007;
        v.Nazwa = QStringLiteral("Ciągnik 1");
        v.TP1 = 14;
        velmo::ustawZrodloPojazdow(
                std::make_shared<velmo::ListaPojazdowZrodlo>(std::vector<velmo::TDanePojazdu>{v}));
        w = std::make_unique<Okno>();
        w->ZlecPobranie = [](const EV_RaportOgolny::TZadanie &, const std::function<void()> &po) {
            po();
        };
        TOEV_Odczyt cache;
        EXPECT_TRUE(cache.ZapiszDoCache(v.SN, velmo::test::dzienZKorytarzem(v.SN, day), day - 2,
                                        day + 2));
    }
    ~EpOknoFixture()
    {
        w.reset();
        velmo::ustawZrodloPojazdow(nullptr);
        Qarn_cxDM::FolderProgramu = folderProgramu;
    }
    // the options file with standard inputs and input 1 ticked
    void opcjeStandardowe()
    {
        TRekOpcjeRolnictwo o;
        Qarn_EV_ROgol_Opcje::OpcjeDomyslne(o);
        o.ustawLiczbe(TRekOpcjeRolnictwo::RodzajWejsc, 2);
        QFile f(w->FolderRaportu() + QStringLiteral("/cfg/RapRolnictwo_Opcje.cfg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(o.bajty());
    }
    void run()
    {
        w->UstawPojazd(v.Id);
        w->UstawOkres(day - 1, day + 1 + 86399.0 / 86400);
        w->bWyznaczClick();
        ASSERT_EQ(w->LiczbaObliczen(), 1);
    }
    QString wartosc(const QString &podpis) const
    {
        for (const TRekWierszaListy &r : w->Model(Okno::PodsOg)->rows())
            if (r.Teksty.value(0) == podpis)
                return r.Teksty.value(1);
        return QStringLiteral("<none>");
    }
};

} // namespace

TEST(EksploatacjaPodsumowanieOkno, ARunFillsPeriodsParametersAndInputLines)
{
    EpOknoFixture f;
    f.opcjeStandardowe();
    f.run();
    const std::vector<TRekZdarzenie> ev = velmo::test::dzienZKorytarzem(f.v.SN, f.day);
    const std::int64_t metres = ev.back().Licznik2() - ev.front().Licznik2();

    const auto &okresy = f.w->Model(Okno::OkrZ)->rows();
    ASSERT_EQ(okresy.size(), 1u);
    EXPECT_EQ(okresy[0].Teksty.value(0), QStringLiteral("Całość"));

    EXPECT_EQ(f.wartosc(QStringLiteral("Przejechany dystans")),
              velmo::fromCp1250(Robocze::DystansTekst(metres)) + QStringLiteral(" km"));
    EXPECT_NE(f.wartosc(QStringLiteral("Czas pracy")), QStringLiteral("<none>")) << "type 14";
    const auto &param = f.w->Model(Okno::PodsOg)->rows();
    EXPECT_TRUE(std::any_of(param.begin(), param.end(), [](const TRekWierszaListy &r) {
        return r.Numer == 0;
    })) << "separators";

    // line 1 with the whole distance, then the five implement rows of a farm machine
    const auto &linie = f.w->Model(Okno::PodsOgWe)->rows();
    ASSERT_GE(linie.size(), 6u);
    EXPECT_EQ(linie[0].Numer, 1);
    EXPECT_EQ(linie[0].Teksty.value(4), QString::number(metres / 1000) + QStringLiteral(" km"));
    QStringList podpisy;
    for (int i = 1; i <= 5; ++i)
        podpisy << linie[std::size_t(i)].Teksty.value(0).trimmed();
    EXPECT_EQ(podpisy, Qarn_ROgRol_Wejscia::PodpisyPrzyrzadow());
    EXPECT_EQ(linie[5].Teksty.value(1), QStringLiteral("0.00 ha"));

    // a period index without a summary shows no parameters and no lines
    f.w->StronaPodsumowania()->WybierzOkres(3);
    EXPECT_EQ(f.w->Model(Okno::PodsOg)->rowCount(), 0);
    EXPECT_EQ(f.w->Model(Okno::PodsOgWe)->rowCount(), 0);
    f.w->StronaPodsumowania()->WybierzOkres(0);
    EXPECT_EQ(f.w->Model(Okno::PodsOg)->rowCount(), int(param.size()));
}

TEST(EksploatacjaPodsumowanieOkno, TheChoosersFileHidesItsNumbers)
{
    EpOknoFixture f;
    // every position but 4 ("Dystans") shown
    QFile plik(f.w->FolderRaportu() + QStringLiteral("/cfg/WyswKol_PodsOg_RapRolnictwo.cfg"));
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    for (int i = 0; i < 44; ++i)
        if (i != 4)
            plik.write(QByteArray::number(i) + "\r\n");
    plik.close();
    // the window's chooser reads its file (as it does when the window is made)
    ASSERT_TRUE(f.w->WyborKolumn()->Wczytaj());
    f.run();
    EXPECT_EQ(f.wartosc(QStringLiteral("Przejechany dystans")), QStringLiteral("<none>"));
    EXPECT_NE(f.wartosc(QStringLiteral("Łączny czas")), QStringLiteral("<none>"));
    // with virtual inputs and none defined there are no input lines
    EXPECT_EQ(f.w->Model(Okno::PodsOgWe)->rowCount(), 0);
}
