// The cost report window "Raport kosztów" through its handlers, over small tables in memory: the
// column order files, one vehicle against several and the page texts, "Wyznacz" with its
// download and table refreshes, confirmed options, the notes of both pages, the summary page's
// clicks and the PDF and CSV files with their title lines.
#include "costs/ui/RaportPaliwowy.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "costs/CacheLicznikiPoj.h"
#include "costs/RaportPaliwowyLogika.h"
#include "costs/RpPalOpcje.h"
#include "costs/ui/RpPal_Opcje.h"
#include "platform/ScriptedUiServices.h"
#include "platform/UiServices.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_GrafikPoj.h"

#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace velmo;
using velmo::test::TempProgramFolder;

// Days are whole numbers and the time of day is the fraction, so kRpgDzien + 1 + 8 * kRpgGodz is
// 08:00 on 2025-06-11.
constexpr double kRpgDzien = 45818; // 2025-06-10, a Tuesday
constexpr double kRpgGodz = 1.0 / 24;

// Vehicles: SN = id × 100, name "Pojazd <id>".
struct RpgHarness
{
    // Declared first and so destroyed last: the window is built on this folder's path and must be
    // gone before the folder is.
    TempProgramFolder dir;
    ScriptedUiServices ui;
    std::unique_ptr<TOCacheUwag> uwagi;
    // The global note cache as it was before the test. The destructor puts it back, so that the
    // global does not point at the freed uwagi.
    TOCacheUwag *poprzednieUwagi = nullptr;
    std::unique_ptr<TORaportPaliwowy> w;
    // One call of the download hook; its bool argument is not recorded.
    struct Zadanie
    {
        QByteArray sns;
        std::int32_t od = 0, do_ = 0;
    };
    std::vector<Zadanie> zadania;
    // The completion callback of the download. It is kept instead of called, so a test can look at
    // the window while it is busy and end the download by calling this.
    std::function<void()> oczekujace;
    std::vector<std::pair<TDateTime, TDateTime>> odswiezenia;
    // Returned by both table refreshes. 200 passes without a message, while 220 and 500 each have
    // a text of their own.
    int wynikOdswiezenia = 200;
    // Counts both pickers together, the single one and the multiple one.
    int wybory = 0;
    std::int32_t wybranyPojazd = 7;
    std::vector<std::int32_t> wybranePojazdy{7, 8};

    // The services, the prepared files and the note cache have to be in place before the window is
    // constructed; pliki therefore runs first, and the column order files it writes are there when
    // the window sets its columns up.
    explicit RpgHarness(const std::function<void(TempProgramFolder &)> &pliki = {})
    {
        setUi(&ui);
        if (pliki)
            pliki(dir);
        poprzednieUwagi = OCacheUwag;
        uwagi = std::make_unique<TOCacheUwag>();
        OCacheUwag = uwagi.get();
        w = std::make_unique<TORaportPaliwowy>(nullptr, dir.path());
        TRaportPaliwowyLogika &l = w->Logika();
        l.WczytujTabele = false;
        // The inverse of the SNPojazdu hook below: 700 / 100 gives vehicle 7. Both directions must
        // agree, or rows computed by SN would carry another vehicle's id and name.
        l.NazwaPojazduZSN = [](std::int32_t sn) {
            return QStringLiteral("Pojazd %1").arg(sn / 100);
        };
        l.IdPojazduZSN = [](std::int32_t sn) {
            return sn / 100;
        };
        l.NazwaPojazdu = [](std::int32_t id) {
            return QStringLiteral("Pojazd %1").arg(id);
        };
        l.Uzupelnij = [](const QString &, std::int64_t, std::int64_t) {
        };
        w->SNPojazdu = [](std::int32_t id) {
            return id * 100;
        };
        // The same norm for any vehicle, so a Norma of 0 in a test means that the window did not
        // take one over, not that the vehicle lacks it.
        w->NormaPojazdu = [](std::int32_t) {
            return 250;
        };
        // Does not finish by itself: bWyznaczClick returns with the window still busy, and the
        // computation goes on when a test calls oczekujace.
        w->Pobierz = [this](const QByteArray &sns, std::int32_t od, std::int32_t do_, bool,
                            std::function<void()> done) {
            zadania.push_back({sns, od, do_});
            oczekujace = std::move(done);
        };
        // Shared by the invoice and the schedule refresh, so one run leaves two entries in
        // odswiezenia and they do not tell which table asked.
        const auto odswiez = [this](TDateTime od, TDateTime do_) {
            odswiezenia.emplace_back(od, do_);
            return wynikOdswiezenia;
        };
        w->OdswiezFaktury = odswiez;
        w->OdswiezGrafik = odswiez;
        // An id of 0 stands for a cancelled picker. The text is filled in even then, so the window
        // has to go by the returned id.
        w->WybierzPojazd = [this](QString &tekst) {
            ++wybory;
            tekst = QStringLiteral("Pojazd %1").arg(wybranyPojazd);
            return wybranyPojazd;
        };
        w->WybierzPojazdy = [this](const std::vector<std::int32_t> &) {
            ++wybory;
            return wybranePojazdy;
        };
        // Both ends count: 2025-06-10 to 2025-06-20.
        w->UstawOkres(kRpgDzien, kRpgDzien + 10);
    }
    ~RpgHarness()
    {
        // The window goes first, while the note cache and the UI services it was built with are
        // still set; uwagi itself is freed after this body, when the global no longer points at
        // it.
        w.reset();
        OCacheUwag = poprzednieUwagi;
        setUi(nullptr);
    }

    // The record is made by the window's own table and handed over to it, so it belongs to the
    // table after Dodaj. SN 700 is vehicle 7.
    void faktura(double czas, std::int32_t litry, std::int32_t koszt, std::int32_t sn = 700)
    {
        auto f = w->Faktury().NowyRekord();
        f->SN = sn;
        f->DATA = czas;
        f->I_L = litry;
        f->I_TKP = 1;
        f->I_KST = koszt;
        f->S_WAL = QStringLiteral("PLN");
        w->Faktury().Dodaj(std::move(f));
    }
    // Unlike an invoice's cost, the cost here is text with a decimal comma, such as "450,00".
    void usluga(double czas, const char *koszt, std::int32_t sn = 700)
    {
        auto g = w->Grafik().NowyRekord();
        g->SN = sn;
        g->DATA = czas;
        g->S_KU = QString::fromUtf8(koszt);
        g->S_KT = QStringLiteral("PLN");
        g->I_SW = 1;
        g->S_AK = QStringLiteral("Wymiana oleju");
        w->Grafik().Dodaj(std::move(g));
    }
    // Two vehicles with invoices and a service each, computed.
    void wyznacz()
    {
        // Vehicle 7 gets invoices on 11 and 14 June and a service on 13 June, vehicle 8 one
        // invoice on 12 June. That makes two invoice rows on the first page and four rows in the
        // cost details.
        faktura(kRpgDzien + 1 + 8 * kRpgGodz, 60, 36000);
        faktura(kRpgDzien + 4 + 8 * kRpgGodz, 50, 30000);
        faktura(kRpgDzien + 2 + 9 * kRpgGodz, 40, 24000, 800);
        usluga(kRpgDzien + 3 + 10 * kRpgGodz, "450,00");
        w->ePojazdClick(); // one vehicle on the first page
        // The active page decides which picker ePojazdClick opens. The second choice, {7, 8},
        // replaces the list, but its first id is again 7, so the first page still reports vehicle
        // 7.
        w->PageControl1->setCurrentIndex(1);
        w->ePojazdClick(); // both on the cost pages
        w->bWyznaczClick();
        // A failed ASSERT leaves this helper only, not the calling test; it is here because
        // calling an empty std::function throws.
        ASSERT_TRUE(oczekujace);
        oczekujace();
    }
    // Takes a column id, not a position, because the order of columns can change. The column must
    // be visible, as a hidden one has position -1. Row 0 is the header, so row 1 is the first
    // record.
    QString tekst(TORaportPaliwowy::Siatka s, int kolumnaId, int wiersz) const
    {
        const int p = w->Kolejnosc(s).PozycjaKolumny(kolumnaId);
        return w->Model(s)->Komorka(p, wiersz).Tekst;
    }
};

TEST(RaportPaliwowyOkno, OrderFilesSkipForeignLinesTakeAnIdOnceAndWriteMinusOneForHiddenColumns)
{
    RpgHarness h([](TempProgramFolder &d) {
        // "abc" is no number, the second 5 is a repeat and 99 is no column id. What stays is 5, 0,
        // and the ids not named follow in ascending order.
        d.write(QStringLiteral("RPalKolejKolZP.cfg"), "abc\r\n5\r\n5\r\n99\r\n0\r\n");
        d.write(QStringLiteral("RPalKolejKolKP.cfg"), "6\r\n-1\r\nx\r\n");
    });
    const std::vector<int> zp = h.w->Kolejnosc(TORaportPaliwowy::ZP).Lista();
    EXPECT_EQ(zp, (std::vector<int>{5, 0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(h.w->Model(TORaportPaliwowy::ZP)->LiczbaKolumn(), 13);
    EXPECT_EQ(h.w->Kolejnosc(TORaportPaliwowy::KP).Lista(),
              (std::vector<int>{6, 0, 1, 2, 3, 4, 5}));
    // no file: the default order
    EXPECT_EQ(h.w->Kolejnosc(TORaportPaliwowy::KPPods).Lista(),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));

    // column 3 hidden in the chooser, then a column dragged: 12 ids and -1 in the file
    QByteArray wybor;
    // The chooser's file lists the visible columns, one id a line; an id left out is a hidden
    // column.
    for (int i = 0; i < 13; ++i)
        if (i != 3)
            wybor += QByteArray::number(i) + "\r\n";
    h.dir.write(QStringLiteral("WyswKolRPalZP.cfg"), wybor);
    h.w->UstawKolumny(TORaportPaliwowy::ZP, true);
    EXPECT_EQ(h.w->Kolejnosc(TORaportPaliwowy::ZP).PozycjaKolumny(3), -1);
    // Moves 5 from position 0 to 1, so the order starts 0, 5, 1, 2, 4. Moving a column is also
    // what writes the order file.
    h.w->KolumnaPrzesunieta(TORaportPaliwowy::ZP, 0, 1);
    const QList<QByteArray> linie
            = h.dir.read(QStringLiteral("RPalKolejKolZP.cfg")).trimmed().split('\n');
    // Still 13 lines with 12 visible columns: the hidden one is written as -1 at the end, without
    // its id.
    ASSERT_EQ(linie.size(), 13);
    EXPECT_EQ(linie[0].trimmed(), "0");
    EXPECT_EQ(linie[1].trimmed(), "5");
    EXPECT_EQ(linie[12].trimmed(), "-1");
    for (const QByteArray &l : linie)
        EXPECT_NE(l.trimmed(), "3");
    EXPECT_EQ(h.w->Model(TORaportPaliwowy::ZP)->LiczbaKolumn(), 12);
}

TEST(RaportPaliwowyOkno, OneVehicleOnTheFirstPageSeveralOnTheCostPagesWithThePageTexts)
{
    RpgHarness h;
    EXPECT_EQ(h.w->ePojazd->text(), QStringLiteral("Wybierz pojazd"));
    h.w->ePojazdClick();
    TRaportPaliwowyLogika &l = h.w->Logika();
    EXPECT_EQ(l.IdPojazdu, 7);
    EXPECT_EQ(l.SNPojazdu, 700);
    EXPECT_EQ(l.Norma, 250);
    EXPECT_EQ(l.ListaPojazdow, QStringLiteral("7"));
    EXPECT_EQ(h.w->ePojazd->text(), QStringLiteral("Pojazd 7"));

    h.w->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(h.w->ePojazd->text(), QStringLiteral("Wybierz pojazdy"));
    // Given in descending order on purpose of the checks below: ListaPojazdow keeps the picker's
    // order, ZbiorSN is sorted, and the first picked id becomes the vehicle of the first page.
    h.wybranePojazdy = {8, 7};
    h.w->ePojazdClick();
    EXPECT_EQ(l.ListaPojazdow, QStringLiteral("8,7"));
    EXPECT_EQ(l.ZbiorSN, (std::vector<std::int32_t>{700, 800}));
    EXPECT_EQ(l.IdPojazdu, 8);
    EXPECT_EQ(l.Norma, 0);
    h.w->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(h.w->ePojazd->text(), QStringLiteral("Pojazd 8"));

    // a cancelled picker changes nothing
    h.wybranyPojazd = 0;
    h.w->ePojazdClick();
    EXPECT_EQ(l.IdPojazdu, 8);
}

TEST(RaportPaliwowyOkno, WyznaczDownloadsRefreshesBothTablesAndFillsBothPages)
{
    RpgHarness h;
    h.wyznacz();
    ASSERT_EQ(h.zadania.size(), 1u);
    EXPECT_EQ(h.zadania[0].sns, "700,800");
    // The download starts two days before the period, on 8 June, and ends on its last day.
    EXPECT_EQ(h.zadania[0].od, std::int32_t(kRpgDzien) - 2);
    EXPECT_EQ(h.zadania[0].do_, std::int32_t(kRpgDzien) + 10);
    ASSERT_EQ(h.odswiezenia.size(), 2u);
    for (const auto &[od, do_] : h.odswiezenia) {
        // The tables are refreshed over a wider range than the download: 30 days before the start
        // and 10 days after the end, which is kRpgDzien + 20.
        EXPECT_DOUBLE_EQ(od, kRpgDzien - 30);
        EXPECT_DOUBLE_EQ(do_, kRpgDzien + 20);
    }
    EXPECT_TRUE(h.ui.messages().isEmpty());
    EXPECT_FALSE(h.w->Zajety());
    EXPECT_TRUE(h.w->bWyznacz->isEnabled());

    const TRaportPaliwowyLogika &l = h.w->Logika();
    // the first page: vehicle 7's two invoices and the summary row
    EXPECT_EQ(l.WierszeZP().size(), 3u);
    EXPECT_EQ(h.w->Model(TORaportPaliwowy::ZP)->LiczbaWierszy(), 3);
    // the details: three invoices of both vehicles and the service
    EXPECT_EQ(l.WierszeKP().size(), 4u);
    EXPECT_EQ(h.w->Model(TORaportPaliwowy::KP)->LiczbaWierszy(), 4);
    EXPECT_FALSE(l.Podsumowania().empty());
    EXPECT_EQ(h.w->Model(TORaportPaliwowy::KPPods)->LiczbaWierszy(), int(l.Podsumowania().size()));
}

TEST(RaportPaliwowyOkno, RefusedAndFailedRefreshesAreShownAndTheReportStillComputes)
{
    for (const auto &[kod, tekst] : std::vector<std::pair<int, QString>>{
                 {220, QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi")},
                 {500, QStringLiteral("Błąd importu: 500")}}) {
        // A new harness for each code, so that messages do not add up. The text is expected twice
        // because both refreshes return the same code.
        RpgHarness h;
        h.wynikOdswiezenia = kod;
        h.wyznacz();
        EXPECT_EQ(h.ui.messages(), (QStringList{tekst, tekst}));
        EXPECT_EQ(h.w->Logika().WierszeKP().size(), 4u);
    }
}

TEST(RaportPaliwowyOkno, CommandsDoNothingWhileTheDownloadRuns)
{
    RpgHarness h;
    // No vehicle has been chosen here, yet the download starts and the window becomes busy.
    h.w->bWyznaczClick();
    ASSERT_TRUE(h.w->Zajety());
    EXPECT_FALSE(h.w->bWyznacz->isEnabled());
    EXPECT_FALSE(h.w->cbPrzelicz->isEnabled());
    int opcje = 0, kolumny = 0;
    h.w->PokazOpcje = [&opcje] {
        return ++opcje, true;
    };
    h.w->PokazWyborKolumn = [&kolumny](ColumnChoice &) {
        return ++kolumny, true;
    };
    h.w->ePojazdClick();
    h.w->BitBtn1Click();
    h.w->BitBtn5Click();
    h.w->bWyznaczClick();
    const TDateTime przed = h.w->Logika().Pierwszy;
    h.w->Wstawprzedziadat1Click();
    EXPECT_EQ(h.wybory, 0);
    EXPECT_EQ(opcje, 0);
    EXPECT_EQ(kolumny, 0);
    EXPECT_EQ(h.zadania.size(), 1u);
    EXPECT_EQ(h.w->Logika().Pierwszy, przed);
    h.oczekujace();
    EXPECT_FALSE(h.w->Zajety());
    // The same stub is reached once the download has ended, which shows that the zero counts above
    // came from the busy state.
    h.w->BitBtn5Click();
    EXPECT_EQ(kolumny, 1);
}

TEST(RaportPaliwowyOkno, NotesOfBothPagesAreStoredUnderTheirKindsAndShownAgain)
{
    RpgHarness h;
    std::vector<std::int32_t> rodzaje;
    h.w->EdytujUwage = [&rodzaje](std::int32_t rodzaj, const TUwagaWiersza &) {
        rodzaje.push_back(rodzaj);
        // Ten characters more than a note holds: it is cut to 120 both in the row and in the
        // cache.
        return std::optional<TUwagaWiersza>(
                TUwagaWiersza{QString(130, QLatin1Char('x')), kolorRGB(0, 0, 255), kKolorBialy});
    };
    h.wyznacz();
    TRaportPaliwowyLogika &l = h.w->Logika();
    const int uwagiZP = h.w->Kolejnosc(TORaportPaliwowy::ZP).PozycjaKolumny(12);
    const int uwagiKP = h.w->Kolejnosc(TORaportPaliwowy::KP).PozycjaKolumny(6);
    h.w->EkranZPDblClick(1, uwagiZP - 1); // another column: no dialog
    EXPECT_TRUE(rodzaje.empty());
    h.w->EkranZPDblClick(1, uwagiZP);
    h.w->EkranKPDblClick(2, uwagiKP);
    // Screen rows count from 1 below the header, so the row number equal to the size is the last
    // row, the summary.
    h.w->EkranZPDblClick(int(l.WierszeZP().size()), uwagiZP); // the summary row has none
    EXPECT_EQ(rodzaje, (std::vector<std::int32_t>{6, 7}));
    EXPECT_EQ(l.WierszZP(0)->Uwaga.size(), 120);
    EXPECT_EQ(l.WierszZP(0)->KolorUwagi, kolorRGB(0, 0, 255));
    const TRekWierszKP &kp = *l.WierszKP(1);
    // A note is found by its kind (6 for the first page, 7 for the cost details), the vehicle id
    // and the row's time.
    EXPECT_EQ(h.uwagi->PobierzUwage(6, 7, l.WierszZP(0)->Czas, 0).tekst.size(), 120);
    EXPECT_EQ(h.uwagi->PobierzUwage(7, kp.IdPojazdu, kp.Czas, 0).tekst.size(), 120);

    // the next computation takes the notes back from the cache
    h.w->bWyznaczClick();
    h.oczekujace();
    EXPECT_EQ(h.tekst(TORaportPaliwowy::ZP, 12, 1), QString(120, QLatin1Char('x')));
}

TEST(RaportPaliwowyOkno, SummaryHeaderSortsReversesAndARowOpensItsCosts)
{
    RpgHarness h;
    h.wyznacz();
    TRaportPaliwowyLogika &l = h.w->Logika();
    const int koszt = h.w->Kolejnosc(TORaportPaliwowy::KPPods).PozycjaKolumny(2);
    // Row 0 is the header. The first double click sorts ascending by that column, a second one on
    // the same column reverses the order.
    h.w->EkranKPPodsDblClick(0, koszt);
    EXPECT_EQ(l.KolumnaSortowania, 2);
    EXPECT_FALSE(l.Malejaco);
    h.w->EkranKPPodsDblClick(0, koszt);
    EXPECT_TRUE(l.Malejaco);

    int otwieralny = -1;
    for (std::size_t i = 0; i < l.Podsumowania().size(); ++i)
        if (l.Podsumowania()[i]->Rodzaj == 2) {
            otwieralny = int(i);
            break;
        }
    ASSERT_GE(otwieralny, 0);
    const std::size_t przed = l.Podsumowania().size();
    // The index in the list is one less than the screen row. The cost rows, Rodzaj 6, are inserted
    // right below the opened row, which keeps its place, so the same click closes it again.
    h.w->EkranKPPodsDblClick(otwieralny + 1, 0);
    EXPECT_GT(l.Podsumowania().size(), przed);
    EXPECT_EQ(l.Podsumowania()[std::size_t(otwieralny) + 1]->Rodzaj, 6);
    EXPECT_EQ(h.w->Model(TORaportPaliwowy::KPPods)->LiczbaWierszy(), int(l.Podsumowania().size()));
    h.w->EkranKPPodsDblClick(otwieralny + 1, 0);
    EXPECT_EQ(l.Podsumowania().size(), przed);
}

TEST(RaportPaliwowyOkno, PdfAndCsvAreWrittenWithTheTitleLinesOfTheActivePage)
{
    RpgHarness h;
    h.wyznacz();
    const QString okres = QStringLiteral("Okres: 2025-06-10  -   2025-06-20");
    h.w->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(h.w->TytulyPDF(), (QStringList{QStringLiteral("Raport paliwowy z faktur"),
                                             QStringLiteral("Pojazd Pojazd 7"), okres}));
    TODrukPDF pdf;
    const QString plikPdf = h.dir.file(QStringLiteral("raport.pdf"));
    ASSERT_TRUE(h.w->ZapiszPDF(plikPdf, pdf));
    EXPECT_TRUE(h.dir.read(QStringLiteral("raport.pdf")).startsWith("%PDF"));

    h.w->PageControl1->setCurrentIndex(1);
    h.w->PageControl2->setCurrentIndex(0);
    EXPECT_EQ(h.w->TytulyPDF(), (QStringList{QStringLiteral("Raport kosztów"), okres}));
    h.w->PageControl2->setCurrentIndex(1);
    EXPECT_EQ(h.w->TytulyPDF(),
              (QStringList{QStringLiteral("Raport kosztów - podsumowanie"), okres}));
    ASSERT_TRUE(h.w->ZapiszCSV(h.dir.file(QStringLiteral("pods.csv")), pdf));
    const QByteArray csv = h.dir.read(QStringLiteral("pods.csv"));
    // the CSV file is written in the program's code page
    const QString pierwsza = fromCp1250(csv.left(csv.indexOf('\n'))).trimmed();
    // The line is decoded first because the Polish letters differ between code pages; "Pojazd 7"
    // below is plain ASCII and can be looked for in the raw bytes.
    EXPECT_TRUE(pierwsza.contains(QStringLiteral("Raport kosztów: Podsumowanie  ") + okres))
            << pierwsza.toStdString();
    EXPECT_TRUE(csv.contains("Pojazd 7"));
}

} // namespace

namespace {

TEST(RaportPaliwowyOkno, OptionsConfirmedSetTheColumnsUpAgainAndStartWyznacz)
{
    RpgHarness h;
    h.w->PokazOpcje = [&h] {
        // "OK" with "Zużycie wg can" off: the file written, the dialog's record read again
        TRekRpPalOpcje o;
        o.KolZuzCan = false;
        EXPECT_TRUE(o.Zapisz());
        h.w->OknoOpcji().FormClose();
        return true;
    };
    ASSERT_GE(h.w->Kolejnosc(TORaportPaliwowy::ZP).PozycjaKolumny(9), 0);
    h.w->BitBtn1Click();
    // One option governs two columns, 9 and 10, so 11 of the 13 remain.
    EXPECT_EQ(h.w->Kolejnosc(TORaportPaliwowy::ZP).PozycjaKolumny(9), -1);
    EXPECT_EQ(h.w->Kolejnosc(TORaportPaliwowy::ZP).PozycjaKolumny(10), -1);
    EXPECT_EQ(h.w->Model(TORaportPaliwowy::ZP)->LiczbaKolumn(), 11);
    EXPECT_FALSE(h.w->Logika().Opcje.KolZuzCan);
    EXPECT_EQ(h.zadania.size(), 1u);

    // not confirmed: nothing changes, nothing is computed
    h.oczekujace();
    h.w->PokazOpcje = [] {
        return false;
    };
    // The first download had to be finished before this click: a busy window ignores it, and the
    // count would stay at 1 without the refusal being tried.
    h.w->BitBtn1Click();
    EXPECT_EQ(h.zadania.size(), 1u);
}

} // namespace
