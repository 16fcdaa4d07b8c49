// The eco-driving report window's PDF outputs: the three documents written and read back, their
// pages and footers, the analysis document's sections placed on the pages the walk gives,
// "Wydruk bezpośredni" overwriting wydruk.pdf, and a cancelled or impossible file.
#include "core/Oglowny.h"
#include "ecodriving/eco/DrukEco.h"
#include "ecodriving/eco/OcenaEco.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "ecodriving/ui/eco/RaportEcoDriving3.h"
#include "ecodriving/ui/eco/WykresEco.h"
#include "events/CacheDanychB.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/DrukPDF.h"
#include "server/ZrodloPojazdow.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using velmo::test::DrawOp;
using velmo::test::RecordingPaintDevice;
using velmo::test::RecordingSurface;

// Tab indexes of pg1. The print buttons act on the current tab, so the tests select one of these
// before each click.
constexpr int kPodsumowanie = 0, kSzczegoly = 1, kRanking = 2;

// A computed report of six vehicles (or drivers), one with too little data to be ranked, with
// every parameter section filled and the summary drawn.
class DrukRaportuEco : public ::testing::Test
{
protected:
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    std::unique_ptr<TOCacheDanychB> names;
    // Created by oblicz, not by SetUp; d() and the other helpers must not be called before it.
    std::unique_ptr<TOEV_RaportEcoDriving3> w;

    void SetUp() override
    {
        // The logos go into the temporary program folder before a window is created.
        velmo::test::installLogos(dir.path());
        std::vector<velmo::TDanePojazdu> lista;
        for (int i = 1; i <= 6; ++i) {
            velmo::TDanePojazdu v;
            v.Id = i;
            v.SN = 100 + i;
            v.Nazwa = QStringLiteral("Pojazd %1").arg(i);
            v.Rejestracja = QStringLiteral("PO %1").arg(1000 + i);
            lista.push_back(v);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(lista));
        names = std::make_unique<TOCacheDanychB>();
        // The global pointer does not own the cache; names does. TearDown therefore destroys the
        // window first, then clears the pointer, and only then frees the cache.
        OCacheDanychB = names.get();
    }
    void TearDown() override
    {
        w.reset();
        OCacheDanychB = nullptr;
        names.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }

    TRaportEcoDriving3Dane &d() { return w->Dane(); }

    // Builds a new window and fills its data in the order of dependence: rows, ranking, table
    // context, parameter sections, summary picture, and last the controls and their layout.
    void oblicz(bool kierowcy)
    {
        w = std::make_unique<TOEV_RaportEcoDriving3>();
        TRaportEcoDriving3Dane &dane = d();
        dane.Krok = [] {};
        dane.TrybKierowcow = kierowcy;
        dane.NazwaGrupy = kierowcy ? QStringLiteral("kierowców") : QStringLiteral("pojazdów");
        dane.Od = 46023;
        dane.Do = 46053;
        for (int i = 1; i <= 6; ++i) {
            auto r = std::make_unique<TRekWybPojazd>();
            // A driver's row has no vehicle of its own, marked by -1.
            r->IdPojazdu = kierowcy ? -1 : i;
            r->Kierowca = kierowcy;
            r->Nazwa = kierowcy ? QStringLiteral("Kierowca %1").arg(i)
                                : QStringLiteral("Pojazd %1").arg(i);
            r->TP1 = 12;
            // Row 6 has 40 percent of the data, below the 70 tested next, so its parameters stay
            // unfilled and it is the row that is not ranked.
            r->ProcentDanych = i == 6 ? 40 : 100;
            r->Podsumowanie.UstawDystans(1000 * (100 + 17 * i));
            if (r->ProcentDanych > 70)
                for (int k = 1; k <= TRekWybPojazd::kParametry; ++k) {
                    TParametrEco &p = r->Parametr(k);
                    p.Mianownik = 1000;
                    // Spreads the values between 10 and 66: row 1, parameter 1 gives 10 + 7 * 4 =
                    // 38. Rows three apart, such as 1 and 4, get equal values, because 3 * 3 is a
                    // whole turn of the remainder by 9.
                    p.Wartosc = 10.0 + 7 * ((i * 3 + k) % 9);
                    // Keeps the three fields consistent as a percentage: 38 gives a numerator of
                    // 380 over 1000.
                    p.Licznik = p.Wartosc * 10;
                }
            dane.Wiersze.push_back(std::move(r));
        }
        OcenaEco::TUstawieniaOceny u;
        u.Kierowcy = kierowcy;
        // The same triple for each parameter, whatever the arguments, so differences between the
        // rows come from their values alone.
        u.Trojki = [](int, bool) {
            OcenaEco::TTrojki t;
            for (TTrojkaEco &x : t)
                x = {1.0, 100, 0};
            return t;
        };
        // The rows must be rated before the ranking and the list lines are made from them; the
        // list returned here is also what the summary picture is drawn from.
        dane.ListaRankingu = OcenaEco::OcenWiersze(dane.Wiersze, u);
        dane.WierszeRankingu = OcenaEco::WypelnijRanking(dane.Wiersze, kierowcy);
        dane.LinieListy = OcenaEco::LinieWierszy(dane.Wiersze);
        // Set before the sections are filled. The callback refers to data owned by the window, so
        // it must not be called after the window is gone.
        dane.KontekstTabel = [&dane] {
            TKontekstTabelEco k;
            k.Wiersze = &dane.Wiersze;
            k.Norma = [](std::int32_t) -> std::uint16_t { return 300; };
            k.Limity = [](std::int32_t) { return TLimityPredkosciEco{50, 72, 90}; };
            k.NumerWejscia = [](const QString &, std::int32_t) { return 0; };
            return k;
        };
        dane.UtworzObrazNaglowka();
        for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
            dane.WypelnijSekcjeParametru(k);
        dane.RysujPodsumowanie(dane.ListaRankingu);
        w->UstawPodpisyTrybu(kierowcy);
        w->WypelnijRanking();
        w->WypelnijListyWierszy();
        // A fixed size makes the widget positions repeatable. Qt holds back the resize event of a
        // window that is not shown, so the layout methods are called directly.
        w->resize(1790, 1000);
        w->FormResize();
        w->UlozPodsumowanie();
        w->PokazSekcje();
    }

    // Shows the row of that name on the analysis page, selected in the list.
    void pokaz(const QString &nazwa)
    {
        // Showing the row and selecting it in the list are two separate steps, and both are done
        // here. A name that matches no row changes neither.
        for (const auto &r : d().Wiersze)
            if (r->Nazwa == nazwa)
                w->PokazPojazd(r.get());
        for (int i = 0; i < w->lbPoj->topLevelItemCount(); ++i)
            if (w->lbPoj->topLevelItem(i)->text(0) == nazwa)
                w->lbPoj->setCurrentItem(w->lbPoj->topLevelItem(i));
    }

    QStringList pliki() const
    {
        // QDir::Files leaves out folders, so a folder named like a document is not counted as one.
        return QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }

    // The sections of the analysis page as the walk sees them, and the route block's height.
    std::vector<DrukEco::TSekcjaDoDruku> sekcjeDoDruku()
    {
        std::vector<DrukEco::TSekcjaDoDruku> s;
        // Measured from the pictures as they are now, so this must be called after the row to be
        // printed has been shown. Parameter 1 is the fuel section.
        for (const auto &k : w->KontrolkiSekcji)
            s.push_back({k.Sekcja->Obraz.height(), k.IdParametru == 1, 0});
        return s;
    }
    int wysokoscTras()
    {
        const TBlokTrasEco &b = d().BlokTras;
        // Without a created block the height is 0, which the page walk takes as nothing to place.
        if (!b.Utworzony)
            return 0;
        // The block stacks a chart, a picture and an information box; the first of each stands for
        // its whole line.
        return TBlokTrasEco::kWysokoscWykresu + b.Obrazy[0].height() + b.Informacje[0].height();
    }
    int stronSzczegolow() { return DrukEco::UlozSzczegoly(987, sekcjeDoDruku(), wysokoscTras()).Stron; }
};

// Saves all three tabs from one window, so a document that disturbed the state needed by the next
// one would show here.
TEST_F(DrukRaportuEco, TheThreeDocumentsAreWrittenToTheChosenFilesAndOpened)
{
    oblicz(false);
    pokaz(QStringLiteral("Pojazd 2"));
    const struct
    {
        int strona;
        const char *plik;
    } dokumenty[] = {{kPodsumowanie, "pods.pdf"}, {kSzczegoly, "szcz.pdf"}, {kRanking, "rank.pdf"}};
    for (const auto &dok : dokumenty) {
        // The answer has to be queued before the click, because the save dialog asks for it during
        // BitBtn2Click.
        ui->queueSaveFile(dir.file(QString::fromLatin1(dok.plik)));
        w->pg1->setCurrentIndex(dok.strona);
        w->BitBtn2Click();
    }
    EXPECT_EQ(ui->callsOf(QStringLiteral("save")).size(), 3);
    const auto otwarte = ui->callsOf(QStringLiteral("open"));
    ASSERT_EQ(otwarte.size(), 3);
    // Files are opened in the order in which they were saved, so the same index serves both lists.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(QFileInfo(otwarte[i].text).fileName(), QString::fromLatin1(dokumenty[i].plik));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();

    // the summary: one page 1400 wide, its footer numbered 2
    const auto pods = velmo::test::readPdf(dir.file(QStringLiteral("pods.pdf")));
    ASSERT_TRUE(pods.loaded);
    ASSERT_EQ(pods.pageCount, 1);
    // This page is twice the size of an analysis page in both directions: 2 * 700 by 2 * 987.
    EXPECT_NEAR(pods.pageSizes[0].width(), 1400, 1);
    EXPECT_NEAR(pods.pageSizes[0].height(), 1974, 1);
    EXPECT_TRUE(pods.pageHas(0, QStringLiteral("-2-"))) << pods.pageTexts[0].toStdString();
    EXPECT_FALSE(pods.pageHas(0, QStringLiteral("-1-")));

    // the analysis: pages 700 wide as the walk breaks them, each with its number
    const auto szcz = velmo::test::readPdf(dir.file(QStringLiteral("szcz.pdf")));
    ASSERT_TRUE(szcz.loaded);
    const int stron = stronSzczegolow();
    // With a single page the breaks and the numbering would not be tested, so the data must give
    // at least two.
    ASSERT_GT(stron, 1);
    ASSERT_EQ(szcz.pageCount, stron);
    for (int s = 0; s < stron; ++s) {
        EXPECT_NEAR(szcz.pageSizes[std::size_t(s)].width(), 700, 1);
        EXPECT_NEAR(szcz.pageSizes[std::size_t(s)].height(), 987, 1);
        EXPECT_TRUE(szcz.pageHas(s, QStringLiteral("-%1-").arg(s + 1)))
                << s << ": " << szcz.pageTexts[s].toStdString();
    }

    // the ranking: the grid in portrait under its title, the ranked rows in it
    const auto rank = velmo::test::readPdf(dir.file(QStringLiteral("rank.pdf")));
    ASSERT_TRUE(rank.loaded);
    ASSERT_GE(rank.pageCount, 1);
    EXPECT_LT(rank.pageSizes[0].width(), rank.pageSizes[0].height());
    EXPECT_TRUE(rank.pageHas(0, QStringLiteral("Ecodriving - ranking pojazdów")))
            << rank.pageTexts[0].toStdString();
    EXPECT_TRUE(rank.pageHas(0, QStringLiteral("Pojazd 3")));
}

TEST_F(DrukRaportuEco, TheDriversRankingIsTitledWithTheirNoun)
{
    // Needs no shown row: the ranking covers the whole group. The noun in the title comes from
    // NazwaGrupy, which oblicz sets by mode.
    oblicz(true);
    ui->queueSaveFile(dir.file(QStringLiteral("k.pdf")));
    w->pg1->setCurrentIndex(kRanking);
    w->BitBtn2Click();
    const auto rank = velmo::test::readPdf(dir.file(QStringLiteral("k.pdf")));
    ASSERT_TRUE(rank.loaded);
    EXPECT_TRUE(rank.pageHas(0, QStringLiteral("Ecodriving - ranking kierowców")))
            << rank.pageTexts.join("\n").toStdString();
    EXPECT_TRUE(rank.pageHas(0, QStringLiteral("Kierowca 1")));
}

TEST_F(DrukRaportuEco, DirectPrintingOverwritesWydrukPdfAndOpensItEachTime)
{
    oblicz(false);
    pokaz(QStringLiteral("Pojazd 1"));
    // The program folder is the temporary one here, so this is the same folder that pliki() lists.
    const QString plik = velmo::programPath(QStringLiteral("wydruk.pdf"));
    w->pg1->setCurrentIndex(kRanking);
    w->BitBtn4Click();
    auto c = velmo::test::readPdf(plik);
    ASSERT_TRUE(c.loaded);
    EXPECT_TRUE(c.pageHas(0, QStringLiteral("Ecodriving - ranking")));
    w->pg1->setCurrentIndex(kPodsumowanie);
    w->BitBtn4Click();
    // The second document goes to the same path. One page of the summary's width and no ranking
    // title show that the file was replaced, not extended.
    c = velmo::test::readPdf(plik);
    ASSERT_TRUE(c.loaded);
    EXPECT_EQ(c.pageCount, 1);
    EXPECT_NEAR(c.pageSizes[0].width(), 1400, 1);
    EXPECT_FALSE(c.pageHas(0, QStringLiteral("Ecodriving - ranking")));
    const auto otwarte = ui->callsOf(QStringLiteral("open"));
    ASSERT_EQ(otwarte.size(), 2);
    // Canonical paths compare equal even if the temporary folder is reached through a symbolic
    // link. They are empty for a missing file, but the file was read just above.
    for (const auto &o : otwarte)
        EXPECT_EQ(QFileInfo(o.text).canonicalFilePath(), QFileInfo(plik).canonicalFilePath());
    EXPECT_TRUE(ui->callsOf(QStringLiteral("save")).isEmpty());
    EXPECT_EQ(pliki(), QStringList{QStringLiteral("wydruk.pdf")});
}

TEST_F(DrukRaportuEco, ACancelledChoiceOrAFileThatCannotBeMadeWritesAndOpensNothing)
{
    oblicz(false);
    pokaz(QStringLiteral("Pojazd 1"));
    for (int strona : {kPodsumowanie, kSzczegoly, kRanking}) {
        SCOPED_TRACE(strona);
        // An empty name is the scripted answer for a cancelled dialog.
        ui->queueSaveFile(QString());
        w->pg1->setCurrentIndex(strona);
        w->BitBtn2Click();
    }
    // The dialog must still have come up each time; otherwise the missing files would prove
    // nothing about cancelling.
    EXPECT_EQ(ui->callsOf(QStringLiteral("save")).size(), 3);
    EXPECT_TRUE(pliki().isEmpty()) << pliki().join(", ").toStdString();
    EXPECT_TRUE(ui->callsOf(QStringLiteral("open")).isEmpty());

    // "wydruk.pdf" held by something else: a folder of that name in its place
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("wydruk.pdf")));
    for (int strona : {kPodsumowanie, kSzczegoly, kRanking}) {
        SCOPED_TRACE(strona);
        w->pg1->setCurrentIndex(strona);
        w->BitBtn4Click();
    }
    // The record covers the whole test, so this also includes the cancelled saves above.
    EXPECT_TRUE(ui->callsOf(QStringLiteral("open")).isEmpty());
    // the grid composer tells its own failure; the two composed documents end silently
    EXPECT_EQ(ui->messages().size(), 1) << ui->messages().join("; ").toStdString();
}

TEST_F(DrukRaportuEco, NothingIsPrintedWhileTheReportComputes)
{
    oblicz(false);
    // Set only after the report is complete, so the busy flag is the one thing that can stop the
    // printing.
    d().Zajety = true;
    for (int strona : {kPodsumowanie, kSzczegoly, kRanking}) {
        w->pg1->setCurrentIndex(strona);
        w->BitBtn4Click();
    }
    EXPECT_TRUE(pliki().isEmpty());
    // Not even a message or a dialog is allowed: the click is ignored silently.
    EXPECT_TRUE(ui->calls().isEmpty());
}

// The analysis document recorded: the header and logo, each section's title, histogram at half
// size, picture and separator at the positions of the walk, the footers on every page.
TEST_F(DrukRaportuEco, TheAnalysisDocumentPlacesEachSectionWhereTheWalkPutsIt)
{
    oblicz(false);
    pokaz(QStringLiteral("Pojazd 6")); // not ranked: its sections show the data message
    TODrukPDF pdf;
    auto rec = std::make_shared<RecordingPaintDevice>();
    // The document is composed on a recording surface instead of a file. The recording is shared,
    // so it can still be read after the document has been closed.
    ASSERT_TRUE(pdf.OtworzNaPowierzchni(std::make_unique<RecordingSurface>(rec)));
    w->ZlozSzczegoly(pdf);
    ASSERT_TRUE(pdf.ZapiszIZamknij());

    const std::vector<DrukEco::TSekcjaDoDruku> s = sekcjeDoDruku();
    // The expected places come from the same page walk, with 987 as the page height in points;
    // what is tested is that the drawing follows it.
    const DrukEco::TUkladSzczegolow u = DrukEco::UlozSzczegoly(987, s, wysokoscTras());
    ASSERT_EQ(int(rec->pages.size()), u.Stron);

    // Looks for an image with exactly this rectangle on one page, after rounding to whole units.
    // The recording counts pages from 0.
    auto obrazW = [&](int strona, QRect r) {
        for (const DrawOp &op : rec->of(DrawOp::Image, strona))
            if (op.rect.toRect() == r)
                return true;
        return false;
    };
    // The header picture ends at 301, which leaves room for the first section's title at 340 - 20
    // = 320.
    EXPECT_TRUE(obrazW(0, QRect(50, 1, 800, 300)));
    const QSize h = w->KontrolkiSekcji[0].Histogram->size();
    // The sizes below rest on this: half of 821 x 271 is drawn as 410 x 136.
    ASSERT_EQ(h, QSize(821, 271));
    for (std::size_t i = 0; i < s.size(); ++i) {
        SCOPED_TRACE(i);
        // The walk counts pages from 1 and the recording from 0.
        const int strona = u.Sekcje[i].Strona - 1, y = u.Sekcje[i].Y;
        EXPECT_TRUE(obrazW(strona, QRect(30, y - 20, 800, 22)));
        EXPECT_TRUE(obrazW(strona, QRect(40, y + 30, 410, 136)));
        // The picture stands right of the histogram: 821 / 2 is 410 in whole numbers, so x is 445,
        // five units off a histogram that spans 40 to 450 and therefore slightly over its right
        // edge.
        EXPECT_TRUE(obrazW(strona, QRect(821 / 2 + 35, y + 30, 450, 260)));
        // The separator ends at y + 298, the picture height plus 38, the same extent that the page
        // break test keeps above the footer. The fuel section has its own layout below the
        // picture, so it is not checked here.
        if (!s[i].Paliwo) {
            EXPECT_TRUE(obrazW(strona, QRect(0, y + 260 + 35, 1800, 3)));
        }
    }
    // The search is limited to page p, so a number printed on the wrong page does not count.
    for (int p = 0; p < u.Stron; ++p)
        EXPECT_NE(rec->findText(QStringLiteral("-%1-").arg(p + 1), p), nullptr) << p;
}

// The route block of a ranked row: its three pies in a line, their pictures below, then the
// recommendations and the two information boxes.
TEST_F(DrukRaportuEco, TheRouteBlockFollowsTheSectionsOnItsPage)
{
    oblicz(false);
    pokaz(QStringLiteral("Pojazd 2"));
    // Whether the block exists depends on the shown row's data; without it there is nothing to
    // compare, so the test is skipped.
    if (!d().BlokTras.Utworzony)
        GTEST_SKIP() << "no route block on this page";
    TODrukPDF pdf;
    auto rec = std::make_shared<RecordingPaintDevice>();
    ASSERT_TRUE(pdf.OtworzNaPowierzchni(std::make_unique<RecordingSurface>(rec)));
    w->ZlozSzczegoly(pdf);
    ASSERT_TRUE(pdf.ZapiszIZamknij());
    const DrukEco::TUkladSzczegolow u
            = DrukEco::UlozSzczegoly(987, sekcjeDoDruku(), wysokoscTras());
    ASSERT_EQ(int(rec->pages.size()), u.Stron);
    // Taken from the walk, so the checks hold wherever the block lands, on the last section's page
    // or on a new one.
    const int strona = u.BlokTras.Strona - 1, y = u.BlokTras.Y;
    QList<QRect> obrazy;
    for (const DrawOp &op : rec->of(DrawOp::Image, strona))
        obrazy << op.rect.toRect();
    // The pies take 200 units and the pictures start 10 below them. They end at y + 330, and the
    // next line starts another 10 lower, at y + 340.
    for (int x : {40, 340, 650}) {
        EXPECT_TRUE(obrazy.contains(QRect(x, y, 300, 200))) << x;
        EXPECT_TRUE(obrazy.contains(QRect(x, y + 210, 280, 120))) << x;
    }
    // The boxes stand side by side with 5 units between them: 400 + 300 = 700, and the second
    // starts at 705.
    EXPECT_TRUE(obrazy.contains(QRect(400, y + 340, 300, 150)));
    EXPECT_TRUE(obrazy.contains(QRect(705, y + 340, 300, 150)));
}

// The summary document recorded: the header pictures, the page's pictures and charts 150 lower.
TEST_F(DrukRaportuEco, TheSummaryDocumentKeepsThePagesLayoutBelowItsHeader)
{
    // No row is shown first, because the summary describes the whole group.
    oblicz(false);
    TODrukPDF pdf;
    auto rec = std::make_shared<RecordingPaintDevice>();
    ASSERT_TRUE(pdf.OtworzNaPowierzchni(std::make_unique<RecordingSurface>(rec)));
    w->ZlozPodsumowanie(pdf);
    ASSERT_TRUE(pdf.ZapiszIZamknij());
    QList<QRect> obrazy;
    for (const DrawOp &op : rec->of(DrawOp::Image, 0))
        obrazy << op.rect.toRect();
    // Both header pictures end by y = 130, above the 150 by which the page's content is moved
    // down.
    for (const QRect &r : {QRect(1, 30, 400, 100), QRect(400, 0, 800, 100)})
        EXPECT_TRUE(obrazy.contains(r)) << r.x() << "," << r.y();
    // The expected rectangles are read from the laid out widgets, so each one must keep its size
    // and x and change only its y. This relies on UlozPodsumowanie having run in oblicz.
    for (const QWidget *k : std::initializer_list<const QWidget *>{
                 w->ImPods1, w->ImPodsWykr, w->ImPods2, w->chPods, w->chIlPkt})
        EXPECT_TRUE(obrazy.contains(k->geometry().translated(0, 150)))
                << k->objectName().toStdString();
    EXPECT_NE(rec->findText(QStringLiteral("-2-"), 0), nullptr);
}

} // namespace
