// The machine-operation report's window offscreen, its lifecycle and looks: the column chooser of
// a first start and a later one, the layouts written on closing and read on showing, the "Sumy"
// boxes of their file, the run's check boxes laid out by the width, the drag rule, the focus
// memory and the wheel, the value cells' alignment, and a run over a cached day whose day before
// holds no data.
#include "../reporting/operation/OperationReportDaySupport.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoOkno.h"
#include "agriculture/ui/EV_RaportOgRolnictwo.h"
#include "agriculture/ui/EV_RaportOgRolnictwoWyglad.h"
#include "agriculture/ui/Qarn_WyborWyswKolumn.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QWheelEvent>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Okno = TOQarn_EV_RaportOgRolnictwo;
constexpr TDateTime kEm2KoniecDnia = 86399.0 / 86400.0;

// A program folder with the global state, one vehicle and the requests answered at once.
struct Em2Fixture
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TOCacheDanychB names;
    TOCacheUwag uwagi;
    velmo::TDanePojazdu v;
    std::vector<EV_RaportOgolny::TZadanie> zadania;
    QString folderProgramu = Qarn_cxDM::FolderProgramu;

    Em2Fixture()
    {
        oglowny = &g;
        v.Id = 7;
        v.SN = 5007;
        v.Nazwa = QStringLiteral("Ciągnik 1");
        velmo::ustawZrodloPojazdow(
                std::make_shared<velmo::ListaPojazdowZrodlo>(std::vector<velmo::TDanePojazdu>{v}));
    }
    ~Em2Fixture()
    {
        velmo::ustawZrodloPojazdow(nullptr);
        oglowny = nullptr;
        Qarn_cxDM::FolderProgramu = folderProgramu;
    }
    std::unique_ptr<Okno> okno()
    {
        auto w = std::make_unique<Okno>();
        w->ZlecPobranie
                = [this](const EV_RaportOgolny::TZadanie &z, const std::function<void()> &po) {
                      zadania.push_back(z);
                      po();
                  };
        return w;
    }
    QString cfg(const char *name) const
    {
        return dir.file(QStringLiteral("raporty/Ekspl_Rolnictwo/cfg/") + QString::fromUtf8(name));
    }
};

int em2Left(const Okno &w, const QWidget *c)
{
    return c->mapTo(&w, QPoint(0, 0)).x();
}

} // namespace

TEST(EksploatacjaMaszynOkno2, ChooserHidesFourOnTheFirstStartOnly)
{
    Em2Fixture f;
    {
        auto w = f.okno();
        TOQarn_WyborWyswKolumn *c = w->WyborKolumn();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Dane().Liczba(), 44);
        for (const QString &n : Qarn_ROgRol_Okno::NazwyParametrow())
            EXPECT_EQ(c->CzyWidocznaNazwa(n),
                      !Qarn_ROgRol_Okno::DomyslnieUkryteParametry().contains(n))
                    << n.toStdString();
        ASSERT_TRUE(QFile::exists(f.cfg("WyswKol_PodsOg_RapRolnictwo.cfg")));
        // the user shows "Czas w kraju" and hides "Dystans"
        for (int i = 0; i < c->Dane().Liczba(); ++i) {
            const QString &n = c->Dane().Pozycja(i).name;
            if (n == QStringLiteral("Czas w kraju"))
                c->Dane().Ustaw(i, true);
            if (n == QStringLiteral("Dystans"))
                c->Dane().Ustaw(i, false);
        }
        ASSERT_TRUE(c->Zapisz());
    }
    // a later start keeps the saved choice
    auto w = f.okno();
    EXPECT_TRUE(w->WyborKolumn()->CzyWidocznaNazwa(QStringLiteral("Czas w kraju")));
    EXPECT_FALSE(w->WyborKolumn()->CzyWidocznaNazwa(QStringLiteral("Dystans")));
    EXPECT_FALSE(w->WyborKolumn()->CzyWidocznaNazwa(QStringLiteral("Czas za granicą")));
}

TEST(EksploatacjaMaszynOkno2, LayoutsSavedOnClosingAndReadOnShowing)
{
    Em2Fixture f;
    {
        auto w = f.okno();
        w->resize(1200, 640);
        w->show();
        QCoreApplication::processEvents();
        // "Obszary" ticked alone without a file; the user adds "Okresy" (no vehicle: no run)
        EXPECT_TRUE(w->Wyglad()->cbPSObszary()->isChecked());
        EXPECT_FALSE(w->Wyglad()->cbPSOkresy()->isChecked());
        w->Wyglad()->cbPSOkresy()->click();
        EXPECT_TRUE(f.zadania.empty());
        // a moved width of the daily list
        QHeaderView *h = w->Siatka(Okno::DzienneLista)->table()->horizontalHeader();
        h->resizeSection(2, 133);
        w->close();
    }
    for (const auto &u : Qarn_ROgRol_Okno::PlikiUkladu())
        EXPECT_TRUE(QFile::exists(f.cfg(u.Plik))) << u.Plik;
    ASSERT_TRUE(QFile::exists(f.cfg("Pos_Sumy_fiszki.ini")));
    EXPECT_EQ(Qarn_ROgRol_Okno::WczytajFiszkiSum(f.cfg("Pos_Sumy_fiszki.ini"), QString()),
              (Qarn_ROgRol_Okno::TFiszkiSum{true, false, true, false}));

    // shown again: the width and the boxes come back; setting the boxes starts no run
    auto w = f.okno();
    w->UstawPojazd(7);
    w->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Siatka(Okno::DzienneLista)->table()->horizontalHeader()->sectionSize(2), 133);
    EXPECT_TRUE(w->Wyglad()->cbPSOkresy()->isChecked());
    EXPECT_TRUE(f.zadania.empty());
    // the split columns follow their boxes
    EXPECT_FALSE(w->Siatka(Okno::Sumy)->table()->isColumnHidden(2));
    EXPECT_TRUE(w->Siatka(Okno::Sumy)->table()->isColumnHidden(1));
}

TEST(EksploatacjaMaszynOkno2, SumsFileWithOnlyOkresyZero)
{
    Em2Fixture f;
    ASSERT_TRUE(f.dir.write(QStringLiteral("raporty/Ekspl_Rolnictwo/cfg/Pos_Sumy_fiszki.ini"),
                            "[OknoSumy]\r\nOkresy=0\r\n"));
    auto w = f.okno();
    w->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->Wyglad()->cbPSObszary()->isChecked());
    EXPECT_TRUE(w->Wyglad()->cbPSIdenty()->isChecked());
    EXPECT_FALSE(w->Wyglad()->cbPSOkresy()->isChecked());
    EXPECT_TRUE(w->Wyglad()->cbPSKrajZagr()->isChecked());
}

TEST(EksploatacjaMaszynOkno2, CheckBoxesLaidOutFromTheRunButton)
{
    Em2Fixture f;
    for (bool bezCache : {false, true}) {
        SCOPED_TRACE(bezCache ? "without the metadata cache" : "all boxes");
        f.g.OpcjeZaaw.setBrakCacheEV(bezCache);
        auto w = f.okno();
        w->resize(1300, 640);
        w->show();
        QCoreApplication::processEvents();
        const int x = w->width() - w->bWyznacz()->width() - 7;
        EXPECT_EQ(em2Left(*w, w->bWyznacz()) + w->bWyznacz()->width(), w->width() - 5);
        EXPECT_FALSE(w->cbIgnorujBraki()->isVisibleTo(w.get()));
        if (!bezCache) {
            EXPECT_EQ(em2Left(*w, w->cbPominCache()), x);
            EXPECT_EQ(em2Left(*w, w->cbAutoPrzelicz()), x - w->cbAutoPrzelicz()->width() - 5);
            EXPECT_EQ(em2Left(*w, w->cbPrzelicz()),
                      em2Left(*w, w->cbAutoPrzelicz()) - w->cbPrzelicz()->width() - 5);
        } else {
            EXPECT_FALSE(w->cbPominCache()->isVisibleTo(w.get()));
            EXPECT_FALSE(w->cbAutoPrzelicz()->isVisibleTo(w.get()));
            EXPECT_FALSE(w->cbPominCache()->isChecked());
            EXPECT_EQ(em2Left(*w, w->cbPrzelicz()), x);
        }
        // the boxes lie under the button's row
        EXPECT_GT(w->cbPrzelicz()->mapTo(w.get(), QPoint(0, 0)).y(),
                  w->bWyznacz()->mapTo(w.get(), QPoint(0, 0)).y());
    }
    f.g.OpcjeZaaw.setBrakCacheEV(false);
}

TEST(EksploatacjaMaszynOkno2, DragRuleAndFocusMemory)
{
    Em2Fixture f;
    auto w = f.okno();
    w->resize(1200, 640);
    w->show();
    QCoreApplication::processEvents();
    TModelListy *m = w->Model(Okno::PodsOg);
    std::vector<TRekWierszaListy> rows;
    for (int id : {1, 2, 75, 3}) {
        TRekWierszaListy r;
        r.Numer = id;
        r.Teksty << QStringLiteral("P%1").arg(id) << QString::number(id * 10);
        rows.push_back(r);
    }
    m->setRows(rows);
    const auto order = [m] {
        std::vector<int> o;
        for (const auto &r : m->rows())
            o.push_back(r.Numer);
        return o;
    };
    TWygladRaportuRolnictwa *wy = w->Wyglad();
    // onto an event counter: nothing
    EXPECT_FALSE(wy->PrzeniesWiersz(Okno::PodsOg, 0, 2));
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 75, 3}));
    // before the last row: moved there and remembered as the focused row
    EXPECT_TRUE(wy->PrzeniesWiersz(Okno::PodsOg, 0, 3));
    EXPECT_EQ(order(), (std::vector<int>{2, 75, 1, 3}));
    EXPECT_EQ(wy->IndeksFokusu(TWygladRaportuRolnictwa::PamPodsOg), 2);
    EXPECT_EQ(wy->IdFokusu(TWygladRaportuRolnictwa::PamPodsOg), 1);

    // a drop from elsewhere moves nothing
    QTableView *t = w->Siatka(Okno::PodsOg)->table();
    auto *mime = new QMimeData;
    mime->setData("application/x-velmo-wiersz-listy", "cxPodsOg");
    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(t->viewport(), &drop);
    EXPECT_EQ(order(), (std::vector<int>{2, 75, 1, 3}));
    delete mime;

    // the wheel towards the user moves the focus one row down, and it is remembered
    int out = -1;
    wy->WybierzWiersz(Okno::PodsOg, 0, out);
    EXPECT_EQ(out, 0);
    QWheelEvent wheel(QPointF(5, 5), t->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(t->viewport(), &wheel);
    EXPECT_EQ(wy->IndeksFokusu(TWygladRaportuRolnictwa::PamPodsOg), 1);
    EXPECT_EQ(wy->IdFokusu(TWygladRaportuRolnictwa::PamPodsOg), 75);
    // a row outside the list changes nothing; removing the focus forgets it
    out = 9;
    wy->WybierzWiersz(Okno::PodsOg, 4, out);
    EXPECT_EQ(out, 9);
    wy->UsunFokus(Okno::PodsOg);
    EXPECT_EQ(wy->IndeksFokusu(TWygladRaportuRolnictwa::PamPodsOg), -1);
    EXPECT_EQ(wy->IdFokusu(TWygladRaportuRolnictwa::PamPodsOg), 0);
}

TEST(EksploatacjaMaszynOkno2, ValueTextsKeepTwoPixelsFromTheEdge)
{
    Em2Fixture f;
    std::unique_ptr<TOQarn_cxDM> dm;
    if (!OQarn_cxDM)
        dm = std::make_unique<TOQarn_cxDM>();
    ASSERT_NE(OQarn_cxDM, nullptr);
    struct Case
    {
        int just;
        bool right; // the text's right end checked, else its left start
    };
    for (const Case c : {Case{3, true}, Case{1, false}}) {
        SCOPED_TRACE(c.just);
        f.g.OpcjeZaaw.setJust(c.just);
        OQarn_cxDM->OdswiezWyglad();
        QImage img(120, 20, QImage::Format_RGB32);
        img.fill(Qt::white);
        const QRect cell(0, 0, 120, 20);
        {
            QPainter p(&img);
            TWygladRaportuRolnictwa::MalujKomorkeWartosci(&p, cell, QStringLiteral("8888"), false,
                                                          QFont());
        }
        // the text's dark pixels between the border lines
        int lewy = cell.right(), prawy = 0;
        for (int x = 1; x < cell.right(); ++x)
            for (int y = 2; y < cell.bottom() - 1; ++y)
                if (qGray(img.pixel(x, y)) < 100) {
                    lewy = std::min(lewy, x);
                    prawy = std::max(prawy, x);
                }
        ASSERT_LT(lewy, prawy);
        if (c.right) {
            EXPECT_LE(prawy, cell.right() - 2);
            EXPECT_GE(prawy, cell.right() - 4);
        } else {
            EXPECT_GE(lewy, 2);
            EXPECT_LE(lewy, 4);
        }
        // the border is black
        EXPECT_EQ(img.pixel(0, 10), qRgb(0, 0, 0));
        EXPECT_EQ(img.pixel(cell.right(), 10), qRgb(0, 0, 0));
    }
    f.g.OpcjeZaaw.setJust(0);
}

TEST(EksploatacjaMaszynOkno2, ADayBeforeTheCachedDataIsADayWithoutData)
{
    Em2Fixture f;
    const int day = int(velmo::dayNumber(velmo::today())) - 5;
    {
        TOEV_Odczyt cache;
        ASSERT_TRUE(cache.ZapiszDoCache(f.v.SN, velmo::test::dzienZKorytarzem(f.v.SN, day), day - 2,
                                        day + 2));
    }
    auto w = f.okno();
    w->UstawPojazd(7);
    w->UstawOkres(day - 1, day + 1 + kEm2KoniecDnia);
    w->bWyznaczClick();
    ASSERT_EQ(w->LiczbaObliczen(), 1);
    const QString przed = velmo::fromCp1250(Robocze::DataTekst(day - 1));
    bool znaleziony = false;
    for (const TRekWierszaListy &r : w->Model(Okno::DzienneLista)->rows()) {
        const QString &d = r.Teksty.value(0);
        if (!d.contains(QStringLiteral(" \\ ")))
            continue;
        // no day is driven for more than its 24 hours
        const int procent = r.Teksty.value(8).section(u' ', 0, 0).toInt();
        EXPECT_LE(procent, 100) << d.toStdString();
        if (d.endsWith(przed)) {
            znaleziony = true;
            EXPECT_TRUE(r.Teksty.value(4).isEmpty()) << r.Teksty.value(4).toStdString();
            EXPECT_TRUE(r.Teksty.value(5).isEmpty()) << r.Teksty.value(5).toStdString();
        }
    }
    EXPECT_TRUE(znaleziony);
    // what the run learnt of the data: no invoices, no thresholds without their option
    EXPECT_TRUE(w->Faktury().empty());
    EXPECT_FALSE(w->DostepneDane().Faktury);
    EXPECT_TRUE(w->ProgiJazdy().empty());
}
