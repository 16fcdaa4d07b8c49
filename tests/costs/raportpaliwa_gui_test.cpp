// "Raport Paliwa (beta)" offscreen: the checks of the period and the vehicles, "Wyznacz" over
// hand-made day files filling the three bands, the layout kept in its file, and the operation
// report opened for a row's invoice stretch.
#include "costs/ui/RaportPaliwa.h"

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "events/EV_Odczyt.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/GridXlsx.h"
#include "reporting/ui/output/PasmaNaglowka.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "tables/BXML_FakturyTank.h"

#include "support/TestSupport.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

using namespace RaportPaliwa;

namespace {

// TDateTime counts days, so a whole number is midnight and the fixture's times are built as day +
// hour * kRpgGodz.
constexpr TDateTime kRpgDzien = 45818; // 2025-06-10
constexpr double kRpgGodz = 1.0 / 24;

// Vehicle 7 (SN 700) over ten days: 4 events a day, 25 km and 7.5 L between them, refuels on the
// morning of days 1 and 8; its two invoices on those mornings.
void rpgDane()
{
    // Both counters rise by one fixed step per event, so a distance or fuel use is the number of
    // steps times 25 km or 7.5 L. The raw units are metres and tenths of a litre: 25'000 and 75
    // per step.
    std::vector<TRekZdarzenie> zd;
    std::int32_t km = 1'000'000, lp = 10'000;
    double paliwo = 300;
    for (int d = 0; d < 10; ++d)
        for (int h : {6, 8, 12, 18}) {
            TRekZdarzenie e;
            e.UstawCzas(kRpgDzien + d + h * kRpgGodz);
            e.UstawLicznik2(km);
            e.UstawLicznikPaliwa(lp);
            if ((d == 1 || d == 8) && h == 8) {
                // The refuel is added before UstawPaliwo, so the level stored at the refuel event
                // already holds the 60 L. On day 1 at 8:00, after five steps, that is 300 - 37.5 +
                // 60 = 322.5 L.
                paliwo += 60;
                e.UstawZmianaPaliwa(60);
                // F1_Tankowanie is a bit number, not a mask, hence the shift.
                e.UstawFlagi1(1u << TRekZdarzenie::F1_Tankowanie);
            }
            e.UstawPaliwo(paliwo);
            zd.push_back(e);
            km += 25'000;
            lp += 75;
            paliwo -= 7.5;
        }
    TOEV_Odczyt o;
    ASSERT_TRUE(
            o.ZapiszDoCache(700, zd, std::int64_t(kRpgDzien) - 35, std::int64_t(kRpgDzien) + 15));
    TOBXML_FakTank t;
    for (int d : {1, 8}) {
        auto r = t.NowyRekord();
        r->SN = 700;
        // The invoices are stamped 7:30, half an hour before the refuel events at 8:00. The
        // expected stretch runs from 8:00 to 8:00, so the report has to pair each invoice with its
        // refuel and take the event's time.
        r->DATA = kRpgDzien + d + 7.5 * kRpgGodz;
        // The name is built from DATA, so DATA has to be set first.
        r->NAZWA = TOBXML_FakTank::NazwaFaktury(700, r->DATA);
        TOBXML_FakTank::UstawLitry(*r, 60);
        t.Rekordy.push_back(std::move(r));
    }
    t.Sortuj();
    ASSERT_TRUE(t.Zapisz());
}

// Gives each test a window with fixed collaborators and a temporary program folder. The folder is
// declared before the window, so it outlives it and can hold files shared by two windows in turn.
struct RpgOkno : ::testing::Test
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    std::unique_ptr<TONW_RaportPaliwa> okno;

    void SetUp() override { okno = nowe(); }
    void TearDown() override
    {
        // The operation report is a global that one test opens. Deleting a null pointer does
        // nothing in the others, and resetting it lets the next test rely on starting from
        // nullptr.
        delete ORaportOgolny;
        ORaportOgolny = nullptr;
        okno.reset();
    }
    // Static and separate from SetUp so that a test can build a second, identically wired window
    // after destroying the first.
    static std::unique_ptr<TONW_RaportPaliwa> nowe()
    {
        auto w = std::make_unique<TONW_RaportPaliwa>();
        // Today is pinned to day 20, which keeps the period check independent of the date the
        // tests run on.
        w->Dzis = [] {
            return kRpgDzien + 20;
        };
        // Inverse of SNPojazdu below: vehicle 7 has SN 700, and vehicle 0 gets SN 0, which stands
        // for a vehicle without one.
        w->IdPojazduZSN = [](std::int32_t sn) {
            return sn / 100;
        };
        TFuelReport &r = w->Raport();
        r.SNPojazdu = [](std::int32_t id) {
            return id * 100;
        };
        r.NazwaPojazduZSN = [](std::int32_t sn) {
            return QStringLiteral("Ciężarówka %1").arg(sn);
        };
        r.Odbiorniki = [](std::int32_t) {
            return TFuelReport::TOdbiorniki{};
        };
        // The download fetches nothing and calls the continuation at once. The report therefore
        // works from the day files on disk, and its rows are ready when CalcBtnClick returns.
        r.Pobierz = [](const TFuelReport::TZlecenie &, std::function<void()> po) {
            po();
        };
        w->resize(1400, 400);
        return w;
    }
};

} // namespace

TEST_F(RpgOkno, ThePeriodAndTheVehiclesAreChecked)
{
    struct Przypadek
    {
        double od, doKonca; // days after the fixture's day 0; today is day 20
        bool pojazdy;
        const char *komunikat;
    };
    const std::vector<Przypadek> przypadki{
            {3, 21, true, "Zły zakres dat"}, // the end after today
            {5, 4, true, "Zły zakres dat"},  // the end before the start
            {3, 5, false, "Nie wybrano pojazdów"},
    };
    for (const Przypadek &p : przypadki) {
        (*ui).clear();
        okno->UstawPojazdy(p.pojazdy ? std::vector<std::int32_t>{7} : std::vector<std::int32_t>{});
        okno->UstawOkres(kRpgDzien + p.od, kRpgDzien + p.doKonca);
        okno->CalcBtnClick();
        // Fatal, because the next line reads the first message.
        ASSERT_EQ((*ui).messages().size(), 1) << p.komunikat;
        EXPECT_EQ((*ui).messages()[0], QString::fromUtf8(p.komunikat));
        EXPECT_EQ(okno->Zrodlo().rowCount(), 0);
        // A refused run must leave the button usable for another try.
        EXPECT_TRUE(okno->CalcBtn()->isEnabled());
    }
}

TEST_F(RpgOkno, WyznaczFillsTheThreeBands)
{
    rpgDane();
    okno->show();
    okno->UstawPojazdy({7, 0});
    EXPECT_EQ(okno->ePojazd()->text(), QStringLiteral("Wybranych pojazdów: 2"));
    // Both invoices, on days 1 and 8, lie outside this period, so the invoice stretch has to reach
    // beyond it on either side.
    okno->UstawOkres(kRpgDzien + 2, kRpgDzien + 6);
    okno->cbPrzelicz()->setChecked(true);
    okno->CalcBtnClick();
    EXPECT_TRUE((*ui).messages().isEmpty());
    EXPECT_TRUE(okno->CalcBtn()->isEnabled());
    // The run clears the tick itself, so a forced recalculation applies to one run.
    EXPECT_FALSE(okno->cbPrzelicz()->isChecked());
    ASSERT_EQ(okno->Zrodlo().rowCount(), 1) << "the vehicle without an SN is left out";

    const TReportRec &r = okno->Zrodlo().Wiersze()[0];
    EXPECT_EQ(r.StatusFaktur, 1);
    // The last event before the period's start is the base, and the end day counts in full. With
    // four events a day that is event 7 to event 27, so 20 steps.
    EXPECT_EQ(r.DystansOkresu, 20 * 25); // day 1 18:00 .. day 6 18:00
    EXPECT_EQ(r.DystansFaktur, 28 * 25); // day 1 8:00 .. day 8 8:00
    // Two invoices of 60 L bound the stretch, but one of them is counted, giving 60 and not 120.
    EXPECT_DOUBLE_EQ(r.LitryFaktur, 60);

    // Looks the column up by its id and reads the display text, so the checks cover the formatting
    // too.
    auto tekst = [&](int id) {
        return okno->Zrodlo().index(0, okno->Zrodlo().columnOf(id)).data().toString();
    };
    EXPECT_EQ(tekst(CID_VEHICLE_NAME), QStringLiteral("Ciężarówka 700"));
    EXPECT_EQ(tekst(CID_DISTANCE_FULL), QStringLiteral("500 km"));
    // 20 steps of 7.5 L make 150 L, and 150 / 500 * 100 gives the 30.0 L/100km below.
    EXPECT_EQ(tekst(CID_FUEL_USAGE_CAN_FULL), QStringLiteral("150.0 L"));
    EXPECT_EQ(tekst(CID_AVG_FUEL_USAGE_CAN_FULL), QStringLiteral("30.0 L/100km"));
    EXPECT_EQ(tekst(CID_NOTES), QStringLiteral("Za mało faktur w okresie rozliczeniowym"));
    EXPECT_EQ(tekst(CID_START_DATE), QStringLiteral("2025-06-11 08:00:00"));
    EXPECT_EQ(tekst(CID_END_DATE), QStringLiteral("2025-06-18 08:00:00"));
    EXPECT_EQ(tekst(CID_DISTANCE), QStringLiteral("700 km"));
    EXPECT_EQ(tekst(CID_TANKINGS_INV), QStringLiteral("60.0 L"));
    EXPECT_EQ(okno->Zrodlo()
                      .headerData(okno->Zrodlo().columnOf(CID_FUEL_USAGE_TOTAL), Qt::Horizontal,
                                  Qt::ToolTipRole)
                      .toString(),
              QStringLiteral("Zużycie CAN + Webasto + Agregat"));

    // the bands lie over their columns, one after the other
    TPasmaNaglowka *b = okno->Pasma();
    ASSERT_EQ(b->Pasma().size(), 3u);
    EXPECT_EQ(b->Pasma()[0].Nazwa, QStringLiteral("Ogólne"));
    EXPECT_EQ(b->Pasma()[1].Nazwa, QStringLiteral("Okres rozliczeniowy"));
    EXPECT_EQ(b->Pasma()[2].Nazwa, QStringLiteral("Okres z faktur"));
    const QRect r0 = b->ProstokatPasma(0), r1 = b->ProstokatPasma(1);
    EXPECT_FALSE(r0.isEmpty());
    // QRect::right() is the last pixel inside the rectangle, so adjoining bands differ by one.
    EXPECT_EQ(r0.right() + 1, r1.left());

    // a hidden band stays hidden in the next window through grid.ini
    b->UkryjPasmo(1, true);
    okno.reset();
    EXPECT_TRUE(QFile::exists(TONW_RaportPaliwa::PlikUkladu()));
    okno = nowe();
    EXPECT_FALSE(okno->ReportGrid()->isColumnShown(CID_DISTANCE_FULL));
    // The distance of the invoice band stays visible, which shows that hiding touched the one
    // band.
    EXPECT_TRUE(okno->ReportGrid()->isColumnShown(CID_DISTANCE));
}

TEST_F(RpgOkno, RaportEksploatacjiOpensTheOperationReportForTheStretch)
{
    rpgDane();
    okno->show();
    okno->UstawPojazdy({7});
    okno->UstawOkres(kRpgDzien + 2, kRpgDzien + 6);
    okno->CalcBtnClick();
    ASSERT_EQ(okno->Zrodlo().rowCount(), 1);

    // the menu notes the row under the pointer, none below the rows
    QTableView *t = okno->ReportGrid()->table();
    // visualRect gives viewport coordinates, and the popup takes its point in the same ones.
    okno->ReportGridContextPopup(t->visualRect(t->model()->index(0, 0)).center());
    EXPECT_EQ(okno->WierszMenu(), 0);
    okno->MenuSiatki()->hide();
    // With a single row in a window 400 pixels high, a point near the bottom edge lies below the
    // rows.
    okno->ReportGridContextPopup(QPoint(5, t->viewport()->height() - 3));
    EXPECT_EQ(okno->WierszMenu(), -1);
    okno->MenuSiatki()->hide();
    // The command acts on the row noted by the last popup, here -1.
    okno->dxGridGoToExplBtnClick();
    EXPECT_EQ(ORaportOgolny, nullptr) << "no row: nothing opened";

    okno->OtworzRaportEksploatacji(0);
    ASSERT_NE(ORaportOgolny, nullptr);
    EXPECT_EQ(ORaportOgolny->IdPojazdu(), 7);
    const double minuta = 1.0 / 1440;
    // The report opens two minutes after each refuel event, from 08:02 on day 1 to 08:02 on day 8.
    // The first refuel thus falls outside the range and the second inside. The tolerance of one
    // second absorbs the rounding of fractional days.
    EXPECT_NEAR(ORaportOgolny->Od(), kRpgDzien + 1 + 8 * kRpgGodz + 2 * minuta, minuta / 60);
    EXPECT_NEAR(ORaportOgolny->Do(), kRpgDzien + 8 + 8 * kRpgGodz + 2 * minuta, minuta / 60);
    EXPECT_EQ(ORaportOgolny->ePojazd()->text(), QStringLiteral("Ciężarówka 700"));
}

TEST_F(RpgOkno, TheCommandsFactoryMakesOneWindow)
{
    // Registration has to come before the factory is asked for the window by name.
    velmo::registerFuelReportWindow();
    QWidget *a = velmo::createCommandWindow(QStringLiteral("TONW_RaportPaliwa"), nullptr);
    QWidget *b = velmo::createCommandWindow(QStringLiteral("TONW_RaportPaliwa"), nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Raport Paliwa (beta)"));
    // The factory's window has no parent, so the test deletes it. The global must then read
    // nullptr; a and b are dangling from here on.
    delete ONW_RaportPaliwa;
    EXPECT_EQ(ONW_RaportPaliwa, nullptr);
}

TEST_F(RpgOkno, ExportsCarryTheHeadingsAndTellAFailedWrite)
{
    rpgDane();
    okno->show();
    okno->UstawPojazdy({7});
    okno->UstawOkres(kRpgDzien + 2, kRpgDzien + 6);
    okno->CalcBtnClick();
    ASSERT_EQ(okno->Zrodlo().rowCount(), 1);
    // The heading prints the end day at 00:00, although the row's figures include that day's
    // events.
    EXPECT_EQ(okno->TytulyWydruku(),
              (QStringList{QStringLiteral("Wygenerowany przez: GPS VELMO"),
                           QStringLiteral("Raport paliwa"),
                           QStringLiteral("Okres: od 2025-06-12 00:00 do 2025-06-16 00:00")}));

    const QString pdf = dir.file(QStringLiteral("raport.pdf"));
    EXPECT_TRUE(okno->EksportujPDF(pdf));
    EXPECT_GT(QFile(pdf).size(), 0);
    const QString xlsx = dir.file(QStringLiteral("raport.xlsx"));
    EXPECT_TRUE(okno->EksportujXLS(xlsx));
    EXPECT_GT(QFile(xlsx).size(), 0);
    // the sheet has the band row over the column captions
    const velmo::GridSheet s = velmo::gridSheet(*okno->ReportGrid(), okno->Pasma()->PasmaArkusza());
    ASSERT_EQ(s.bands.size(), 3u);
    EXPECT_EQ(s.bands[2].caption, QStringLiteral("Okres z faktur"));
    ASSERT_EQ(s.rows.size(), 1u);
    EXPECT_EQ(s.rows[0].value(1), QStringLiteral("500 km"));
    // Successful exports stay silent, which also makes the single message counted below belong to
    // the failed write.
    EXPECT_TRUE((*ui).messages().isEmpty());

    // a folder that does not exist: the message, and no success
    EXPECT_FALSE(okno->EksportujXLS(dir.file(QStringLiteral("brak/raport.xlsx"))));
    ASSERT_EQ((*ui).messages().size(), 1);
    EXPECT_TRUE((*ui).messages()[0].startsWith(QStringLiteral("Błąd zapisu pliku. Upewnij się")));
}
