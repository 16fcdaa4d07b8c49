// The operation report window's pages "Komunikator", "Dla kierowcy", "Korytarze" and
// "Komponenty" over a cached day: their places among the pages, their grids after a run, and the
// corridor page's double click (the note of a passage kept in the notes store and found again by
// the next run; elsewhere the passage goes to the map, or the user hears there is no map).
#include "core/Cp1250.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/operation/OperationReportDaySupport.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/operation/EV_ROgol_StronaDlaKierowcy.h"
#include "reporting/ui/operation/EV_ROgol_StronaWynikow.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QTabWidget>

#include <cmath>

namespace {

using R = TRekZdarzenie;
using velmo::test::dzienZKorytarzem;

} // namespace

TEST(OperationReportPages, CorridorsCommunicatorComponentsAndDriverPagesAfterARun)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOCacheDanychB names;
    TOCacheUwag uwagi;
    velmo::TDanePojazdu v;
    v.Id = 4;
    v.SN = 5004;
    v.Nazwa = QStringLiteral("Ciężarowy 2");
    velmo::ustawZrodloPojazdow(
            std::make_shared<velmo::ListaPojazdowZrodlo>(std::vector<velmo::TDanePojazdu>{v}));
    const int day = int(velmo::dayNumber(velmo::today())) - 3;
    {
        TOEV_Odczyt cache;
        ASSERT_TRUE(cache.ZapiszDoCache(v.SN, dzienZKorytarzem(v.SN, day), day - 2, day));
    }

    TOEV_RaportOgolny w;
    // the pages in their fixed order after "Okresowe"
    QStringList tytuly;
    for (int i = 0; i < w.PageControl1()->count(); ++i)
        tytuly << w.PageControl1()->tabText(i);
    const qsizetype okresowe = tytuly.indexOf(QStringLiteral("Okresowe"));
    ASSERT_GE(okresowe, 0);
    EXPECT_EQ(tytuly.mid(tytuly.indexOf(QStringLiteral("Komunikator"))),
              QStringList({"Komunikator", "Dla kierowcy", "Korytarze", "Komponenty"}));
    EXPECT_GT(tytuly.indexOf(QStringLiteral("Komunikator")), okresowe);

    const auto uruchom = [&] {
        w.UstawPojazd(v.Id);
        w.UstawOkres(day, day + 86399.0 / 86400);
        w.PoPobraniuZdarzen();
        ASSERT_TRUE(w.ZakonczonoObliczenia());
    };
    uruchom();
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();

    // "Korytarze": the head and the passage from minute 30 to minute 60 (21 km)
    TStronaWynikowROgol &kor = *w.StronaKorytarze();
    const velmo::grid::TModelFunkcjiKomorek &mk = *kor.Model();
    ASSERT_EQ(mk.rowCount(), 2);
    EXPECT_EQ(mk.Komorka(0, 1).Tekst, QStringLiteral("Korytarz:77"));
    EXPECT_EQ(mk.Komorka(2, 2).Tekst, QStringLiteral("21km"));
    // "Komunikator": the three runs under two texts, sorted
    const velmo::grid::TModelFunkcjiKomorek &mr = *w.StronaKomunikator()->Model();
    ASSERT_EQ(mr.rowCount(), 2);
    EXPECT_TRUE(mr.Komorka(0, 1).Tekst.endsWith(QStringLiteral(": Jazda")));
    EXPECT_EQ(mr.Komorka(1, 2).Tekst, QStringLiteral("2"));
    // "Komponenty": the trailer's head and presence
    const velmo::grid::TModelFunkcjiKomorek &mc = *w.StronaKomponenty()->Model();
    ASSERT_EQ(mc.rowCount(), 2);
    EXPECT_EQ(mc.Komorka(0, 1).Tekst, QStringLiteral("Naczepa: 31"));
    // "Dla kierowcy": the statement's first line as the heading row
    const velmo::grid::TModelFunkcjiKomorek &md = *w.StronaDlaKierowcy()->Model();
    ASSERT_EQ(md.rowCount(), int(w.raport().LinieDlaKierowcy.size()) - 1);
    EXPECT_EQ(md.Komorka(0, 0).Tekst, w.raport().LinieDlaKierowcy[0].section(u';', 0, 0));
    EXPECT_EQ(md.Komorka(0, 1).Tekst, QStringLiteral("Stan licznika na początek okresu"));
    EXPECT_GE(md.LiczbaKolumn(), 3);

    // the double click on "Uwagi" of the passage: the dialog's answer is kept and shown
    int uwagiKol = -1;
    for (int c = 0; c < mk.LiczbaKolumn(); ++c)
        if (kor.Rodzaj(c) == EV_ROgol_Korytarze::kKolumnaUwag)
            uwagiKol = c;
    ASSERT_GE(uwagiKol, 0);
    int pytania = 0;
    w.EdytujUwageKorytarza = [&](const TOEV_RaportOgolny::TUwagaKorytarza &u)
            -> std::optional<TOEV_RaportOgolny::TUwagaKorytarza> {
        ++pytania;
        EXPECT_TRUE(u.Tekst.isEmpty());
        return TOEV_RaportOgolny::TUwagaKorytarza{QStringLiteral("objazd"), velmo::kolorRGB(9, 9, 9),
                                                  velmo::kKolorBialy};
    };
    w.eKorytarzeDblClick(1, EV_ROgol_Korytarze::kKolumnaUwag); // the head: nothing
    EXPECT_EQ(pytania, 0);
    w.eKorytarzeDblClick(2, EV_ROgol_Korytarze::kKolumnaUwag);
    EXPECT_EQ(pytania, 1);
    EXPECT_EQ(mk.Komorka(uwagiKol, 2).Tekst, QStringLiteral("objazd"));
    EXPECT_EQ(mk.Komorka(uwagiKol, 2).Kolor, velmo::kolorRGB(9, 9, 9));
    EXPECT_EQ(uwagi.Liczba(), 1);
    // a new run finds it again
    uruchom();
    EXPECT_EQ(kor.Model()->Komorka(uwagiKol, 2).Tekst, QStringLiteral("objazd"));

    // elsewhere the passage goes to the map; without a vector map the user is told
    ui->clear();
    w.eKorytarzeDblClick(2, 0);
    if (velmo::CzyFunkcjaAktywna(12))
        EXPECT_TRUE(ui->messages().contains(EV_RaportOgolny::kBrakMapyWektorowej))
                << ui->messages().join("; ").toStdString();
    else
        EXPECT_TRUE(ui->messages().isEmpty());
}
