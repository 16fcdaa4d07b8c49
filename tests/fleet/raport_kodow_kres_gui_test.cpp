// "Raport RFID" offscreen over a scripted download: the day cache emptied only once the download
// queue is idle (a scripted queue holds it while the report waits), the cache option and
// "Przelicz" after every computation, a To date in the future, the rows sorted by vehicle, a code
// registered from a row linking every row of that code, and the column files.
#include "core/Oglowny.h"
#include "events/EV_Odczyt.h"
#include "fleet/ui/EwidencjaKodow.h"
#include "fleet/ui/RaportKodowKres.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "shell/ui/WprowadzDate.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>

namespace rfidKres = RaportKodowKres;

namespace {

constexpr TDateTime kDzienOkna = 46091; // 2026-03-10

// The window runs over a temporary folder with names, date, clock, queue state and download all
// scripted, so the rows and their times are known in advance. Each test starts with a window that
// has not computed yet.
class RaportRfidOkno : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        QDir().mkpath(dir.path() + QStringLiteral("CacheE"));
        w = std::make_unique<TOEV_RaportKodowKres>();
        w->NazwaPojazdu = [](std::int32_t id) {
            return QStringLiteral("Pojazd %1").arg(id);
        };
        w->SNPojazdu = [](std::int32_t id) {
            return 1000 + id;
        };
        // Asked afresh at each call, so a test can hold the report and release it later by
        // changing zajeta.
        w->KolejkaZajeta = [this] {
            return zajeta;
        };
        w->Dzis = [] {
            return kDzienOkna;
        };
        // Noon of the same day that Dzis gives; the reader's clock and the window's date have to
        // agree on what today is.
        w->Czytnik().ustawZegar([] { return kDzienOkna + 0.5; });
        // Stands in for the download: for every serial number in the list and every day of the
        // period, both ends included, it returns three readings, at 8:00, 9:00 and 10:00. The
        // middle one differs only in letter case.
        w->Czytnik().ustawPobieranie([this](const QByteArray &sns, std::uint8_t, TDateTime from,
                                            TDateTime to, TDateTime, TDateTime,
                                            const TOEV_Odczyt::Opcje &,
                                            std::vector<TRekZdarzenie> &out, TPasekTransmisji *) {
            // Counts requests, not vehicles or days, so a test can tell one download for
            // everything from several.
            ++pobrania;
            out.clear();
            for (const QByteArray &s : sns.split(','))
                for (std::int64_t d = std::int64_t(from); d <= std::int64_t(to); ++d)
                    for (auto [h, kod] : {std::pair{8, "ABC"}, {9, "abc"}, {10, "ABC"}}) {
                        TRekZdarzenie z{};
                        z.UstawSN(s.toInt());
                        z.UstawCzas(TDateTime(d) + h / 24.0);
                        // An event counts as a code reading only with this flag and the bar code
                        // kind together. Without either one, no rows would come out.
                        z.UstawFlage1(TRekZdarzenie::F1_Kodowane, true);
                        z.UstawKodZdarzenia(rfidKres::kKodKreskowy);
                        z.UstawTekstZdarzenia(QByteArray(kod));
                        out.push_back(z);
                    }
            return 0;
        });
        // Given in reverse on purpose, so that the order by vehicle name in the grid must come
        // from the sort.
        w->UstawPojazdy({2, 1});
        w->UstawOkres(kDzienOkna - 1, kDzienOkna);
    }
    // The window goes first, while the folder, the scripted dialogs and the members its functions
    // read through this still exist.
    void TearDown() override { w.reset(); }
    // Presses the button and runs the event loop until the computation reports its end. A failed
    // ASSERT here leaves only this helper, and the calling test goes on.
    void oblicz()
    {
        w->bSzybko()->click();
        ASSERT_TRUE(velmo::test::waitPumping([&] { return w->Zakonczono; }, 10000));
    }
    // Takes the place of the column on screen, not its kind, so the answer changes once columns
    // are moved. Row 0 is the header and data starts at row 1.
    QString komorka(int kolumna, int wiersz) const
    {
        TKomorkaDruku k;
        w->PodajTekst(kolumna, wiersz, k);
        return k.Tekst;
    }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    bool zajeta = false;
    int pobrania = 0;
    std::unique_ptr<TOEV_RaportKodowKres> w;
};

} // namespace

TEST_F(RaportRfidOkno, TheCacheWaitsForTheDownloadQueueAndIsEmptiedOnceItIsIdle)
{
    // A file this report did not make. Its disappearance shows that the whole cache folder is
    // emptied, and its presence that the emptying has not happened yet.
    const QString inny = dir.path() + QStringLiteral("CacheE/inny_raport.ev");
    {
        QFile f(inny);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("dzien innego raportu");
    }
    // Set before the click, since the report asks about the queue as soon as it is started.
    zajeta = true;
    w->bSzybko()->click();
    EXPECT_TRUE(w->Czeka());
    EXPECT_FALSE(w->bSzybko()->isEnabled());
    QElapsedTimer t;
    t.start();
    // The condition is never true, so the event loop runs for the full four periods and the report
    // gets several chances to go on wrongly.
    velmo::test::waitPumping([] { return false; }, 4 * TOEV_RaportKodowKres::kOkresKolejkiMs);
    EXPECT_TRUE(QFile::exists(inny)) << "another report's day file stays while the queue runs";
    EXPECT_EQ(pobrania, 0);
    EXPECT_FALSE(w->Zakonczono);
    w->bSzybko()->click(); // disabled meanwhile: no second run
    EXPECT_TRUE(w->Czeka());
    zajeta = false;
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w->Zakonczono; }, 10000));
    EXPECT_FALSE(QFile::exists(inny));
    // A single request covers both vehicles and both days, which also shows that the click on the
    // disabled button started nothing.
    EXPECT_EQ(pobrania, 1);
    // Two vehicles, two days and three readings a day give 12 rows.
    EXPECT_EQ(int(w->Raport().Wiersze.size()), 2 * 2 * 3);
    EXPECT_TRUE(w->bSzybko()->isEnabled());
}

TEST_F(RaportRfidOkno, AfterEveryComputationPrzeliczIsUntickedAndTheCacheOptionOn)
{
    // Whatever the option was before, it is on afterwards, so both starting values are tried.
    for (bool opcja : {false, true}) {
        SCOPED_TRACE(opcja);
        g.OpcjeZaaw.setBrakCacheEV(opcja);
        oblicz();
        EXPECT_TRUE(g.OpcjeZaaw.BrakCacheEV());
        EXPECT_FALSE(w->cbPrzelicz()->isChecked());
    }
    // a reversed period too
    w->UstawOkres(kDzienOkna, kDzienOkna - 2);
    // Turned off again, so that the check below proves the refused period also goes through the
    // closing steps.
    g.OpcjeZaaw.setBrakCacheEV(false);
    oblicz();
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Niepoprawny zakres dat")});
    EXPECT_TRUE(g.OpcjeZaaw.BrakCacheEV());
    // The rows of the computation before must not stay visible under a period that was refused.
    EXPECT_TRUE(w->Raport().Wiersze.empty());
    EXPECT_EQ(w->Siatka()->model()->rowCount(), 1); // the header and one empty row
}

TEST_F(RaportRfidOkno, AToDateInTheFutureIsComputedUpToToday)
{
    // Six days past today. Without the cut, the scripted download would return readings for those
    // days too.
    w->UstawOkres(kDzienOkna - 1, kDzienOkna + 6);
    oblicz();
    EXPECT_EQ(w->Do(), kDzienOkna);
    EXPECT_EQ(int(w->Raport().Wiersze.size()), 2 * 2 * 3);
    // The bound is the next midnight, because today's readings at 8:00 to 10:00 lie after the
    // whole day number.
    for (const rfidKres::TRekWierszRFID &r : w->Raport().Wiersze)
        EXPECT_LT(r.Czas, kDzienOkna + 1);
}

TEST_F(RaportRfidOkno, RowsAreSortedByVehicleAndRegisteringARowLinksEveryRowOfItsCode)
{
    oblicz();
    EXPECT_EQ(w->ePojazd()->text(), QStringLiteral("Wybrano:2"));
    EXPECT_EQ(w->Raport().RodzajSortowania, int(rfidKres::Pojazd));
    EXPECT_EQ(komorka(10, 1), QStringLiteral("Pojazd 1"));
    // Each vehicle has six rows, so "Pojazd 1" fills rows 1 to 6 and "Pojazd 2" rows 7 to 12.
    EXPECT_EQ(komorka(10, 12), QStringLiteral("Pojazd 2"));
    EXPECT_EQ(komorka(0, 1), QStringLiteral("2026-03-09 08:00:00")); // ties by time
    EXPECT_EQ(w->Siatka()->Naglowek()->Podkreslona(), 10);

    // Takes the place of the shown dialog: it checks that the code of the clicked row is filled
    // in, enters a remark, and accepts by returning true.
    w->PokazDialogKodu = [](TOEwidencjaKodowEdit &d) {
        EXPECT_EQ(d.eKod->text(), QStringLiteral("ABC"));
        d.eUwagi->setText(QStringLiteral("Rampa"));
        return true;
    };
    w->WierszDblClick(1);
    EXPECT_TRUE(ui->messages().isEmpty());
    int polaczone = 0;
    for (const rfidKres::TRekWierszRFID &r : w->Raport().Wiersze)
        if (r.Wpis) {
            ++polaczone;
            EXPECT_EQ(r.Wpis->NAZWA, QStringLiteral("ABC"));
        }
    // Two vehicles, two days and two readings of "ABC" a day make 8. The four "abc" rows stay
    // unlinked, because letter case counts.
    EXPECT_EQ(polaczone, 2 * 2 * 2);
    EXPECT_EQ(komorka(9, 1), QStringLiteral("Rampa"));
    // a linked row opens nothing
    w->PokazDialogKodu = [](TOEwidencjaKodowEdit &) {
        ADD_FAILURE() << "no dialog for a linked row";
        return false;
    };
    w->WierszDblClick(1);

    // the next computation reads the register anew and links at once
    oblicz();
    EXPECT_EQ(komorka(9, 1), QStringLiteral("Rampa"));
}

TEST_F(RaportRfidOkno, ColumnsHiddenByTheChooserLeaveTheGridAndADraggedOrderIsWritten)
{
    // Moves the vehicle column from place 10 to the front. The order file has to be there straight
    // after the move, without closing the window.
    w->PrzesunKolumne(10, 0);
    EXPECT_EQ(komorka(0, 0), QStringLiteral("Pojazd"));
    QFile f(dir.path() + QStringLiteral("rpkodowkreskolejkol.cfg"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One line for each of the 11 columns.
    EXPECT_EQ(f.readAll().trimmed().split('\n').size(), 11);
    f.close();

    // The column is hidden in the chooser's data first. The scripted dialog then only accepts, and
    // the grid follows when BitBtn2Click applies the choice.
    w->Wybor().Ustaw(rfidKres::Uwagi, false);
    w->PokazDialog = [](QDialog &) {
        return 1;
    };
    w->BitBtn2Click();
    EXPECT_EQ(w->Siatka()->Model()->LiczbaKolumn(), 10);
    for (int c = 0; c < 10; ++c)
        EXPECT_NE(komorka(c, 0), QStringLiteral("Uwagi"));
}
