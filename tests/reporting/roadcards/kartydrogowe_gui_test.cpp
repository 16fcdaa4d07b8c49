// The road-card window offscreen over hand-made rows: folding by a double click on "Lp" and the
// details by one elsewhere, the anomaly box across a fold, a dragged header writing the order
// file, the column chooser, the totals page, the busy rule while a download is queued, the date
// check, the context menu on a row that is no card, and the list's PDF read back.
#include "core/Oglowny.h"
#include "events/EV_Odczyt.h"
#include "reporting/operation/EV_RaportOgolny.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/roadcards/KartyDrogoweTestowe.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/output/WyborWyswKolumn.h"
#include "reporting/ui/roadcards/EV_KartyDrogowe.h"
#include "reporting/ui/roadcards/EV_KartyDrogowe_Szczegoly.h"
#include "server/ZrodloPojazdow.h"
#include "shell/SzablonyOpcji.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>

using namespace EV_KartyDrogowe;

namespace {

// Gives godz:min on 4 March 2024. The fixture passes a card's number as the hour, so card 7 runs
// from 07:00 to 07:50 and the cards stand in time order.
TDateTime kdgt_czas(int godz, int min)
{
    return velmo::fromQDateTime(QDateTime(QDate(2024, 3, 4), QTime(godz, min)));
}

// Opens the window over rows written straight into the list's state, so most tests need no
// computation. The window is the last member and is therefore destroyed first, while the folder,
// the scripted messages and the global options it was built with still exist.
class KdOkno : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.UstawOpcjeZaawDomyslne();
        QDir(dir.path()).mkpath(QStringLiteral("Temp"));
        QDir(dir.path()).mkpath(QStringLiteral("CacheE"));
        okno = std::make_unique<TOEV_KartyDrogowe>();
        // Both lookups derive their answer from the id, so a test can tell which vehicle was asked
        // for: id 3 gives "Bus 3" and number 7003.
        okno->NazwaPojazdu = [](std::int32_t id) {
            return QStringLiteral("Bus %1").arg(id);
        };
        okno->SNPojazdu = [](std::int32_t id) {
            return 7000 + id;
        };
        wypelnij();
    }

    // cards 7 (collapsed, one checked entry "Tankowanie"), 8 (start broken), 9
    void wypelnij()
    {
        TListaKart &l = okno->Lista();
        // An entry row shows under its unfolded card when its name is in this list. Card 7's entry
        // carries the same name, which is why unfolding that card adds two rows, the heading and
        // the entry.
        l.Wyroznione = {QStringLiteral("Tankowanie")};
        // The raw pointer stays usable while more rows are pushed: the vector may move its
        // unique_ptrs, but the card they own keeps its address.
        TRekEkran *k7 = karta(7, true);
        auto h = std::make_unique<TRekEkran>();
        h->Rodzaj = NaglowekRQ;
        h->KartaNad = k7;
        // The rows go in as card, heading, entry, the order in which the unfolded card shows them.
        l.Stan.Wszystkie.push_back(std::move(h));
        auto e = std::make_unique<TRekEkran>();
        e->Rodzaj = WpisRQ;
        e->KartaNad = k7;
        e->Etykieta = QStringLiteral("Tankowanie");
        e->MiejsceKoniec = QStringLiteral("Orlen");
        e->Czas = kdgt_czas(9, 15);
        l.Stan.Wszystkie.push_back(std::move(e));
        // The only broken flag in the fixture, so the anomaly filter must leave exactly this card.
        karta(8, false)->StartZgodny = false;
        karta(9, true);
        // The totals are set by hand and not summed from the cards; only the totals page reads
        // them in these tests.
        l.Stan.Sumy.Pojazdy = 1;
        l.Stan.Sumy.Karty = 3;
        l.Stan.Sumy.Dystans = 250000;
        // The list works out its visible rows first and the window then redraws from them; rows
        // pushed without both steps would not be on the grid.
        l.Przebuduj();
        okno->Odswiez();
    }
    // Adds a card to both containers of the state: Wszystkie owns the row, KartyLista holds only a
    // pointer to it. With zeZdarzeniami false the card has no events at all.
    TRekEkran *karta(int lp, bool zeZdarzeniami)
    {
        auto r = std::make_unique<TRekEkran>();
        r->Lp = lp;
        r->IdPojazdu = 7;
        r->NazwaPojazdu = QStringLiteral("Bus 7");
        // The card's ordinal is lp - 6, so card 7 is labelled "Bus 7_20240304_01" and card 9 ends
        // in "_03". The literal zero before it suits one-digit ordinals only.
        r->Etykieta = QStringLiteral("Bus 7_20240304_0%1").arg(lp - 6);
        r->Kierowcy = QStringLiteral("Anna Kowalska");
        r->Podsumowanie.UstawPoczatek(kdgt_czas(lp, 0));
        r->Podsumowanie.UstawKoniec(kdgt_czas(lp, 50));
        r->Podsumowanie.UstawDystans(83000);
        if (zeZdarzeniami) {
            TRekZdarzenie z;
            z.UstawCzas(kdgt_czas(lp, 0));
            r->Zdarzenia.push_back(z);
        }
        TRekEkran *p = r.get();
        okno->Lista().Stan.Wszystkie.push_back(std::move(r));
        okno->Lista().Stan.KartyLista.push_back(p);
        return p;
    }
    // Reads a cell by its shown position, not by its logical column, so after a drag or a column
    // choice the same number can mean another column. Row 0 holds the headings and the cards start
    // at row 1.
    QString komorka(int kolumna, int wiersz)
    {
        return okno->ModelEkranu()->Komorka(kolumna, wiersz).Tekst;
    }
    // The count leaves out the heading row: three folded cards give 3, and the last of them is row
    // 3.
    int wiersze() { return okno->ModelEkranu()->LiczbaWierszy(); }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    std::unique_ptr<TOEV_KartyDrogowe> okno;
};

} // namespace

TEST_F(KdOkno, ADoubleClickOnLpFoldsAndElsewhereShowsTheCard)
{
    EXPECT_EQ(okno->windowTitle(), "Karty drogowe");
    EXPECT_EQ(okno->PageControl1()->currentIndex(), TOEV_KartyDrogowe::StronaLista);
    ASSERT_EQ(wiersze(), 3);
    EXPECT_EQ(komorka(0, 1), "[+] 7");
    QTableView *t = okno->Ekran()->table();
    // The table's sections count from 0 without the heading row, so section 0 is grid row 1.
    // Below, section 1 is the low heading row 2, and section 3 is card 8 in row 4.
    EXPECT_EQ(t->verticalHeader()->sectionSize(0), 32);

    // The arguments are row, then column, the reverse of komorka(). Column 0 is "Lp" as long as
    // nothing has been dragged.
    okno->EkranDblClick(1, 0);
    EXPECT_EQ(komorka(0, 1), "[-] 7");
    ASSERT_EQ(wiersze(), 5);
    EXPECT_EQ(komorka(1, 2), "Czas");
    EXPECT_EQ(komorka(2, 3), "Tankowanie");
    EXPECT_EQ(t->verticalHeader()->sectionSize(1), 16);
    EXPECT_EQ(t->verticalHeader()->sectionSize(3), 32);
    // The double click also makes its row the current one, and the commands that act on the
    // current card start from there.
    EXPECT_EQ(okno->BiezacyWiersz(), 1);

    // a double click on another column of a card opens its details
    okno->EkranDblClick(1, 3);
    EXPECT_EQ(okno->PageControl1()->currentIndex(), TOEV_KartyDrogowe::StronaSzczegoly);
    EXPECT_EQ(okno->StronaSzczegolow()->Karta(), okno->Lista().Stan.KartyLista[0]);
    // on an entry row nothing changes
    okno->PageControl1()->setCurrentIndex(TOEV_KartyDrogowe::StronaLista);
    // Row 3 is the entry "Tankowanie". Even in column 0 it has nothing to fold, and it is no card
    // whose details could open.
    okno->UstawBiezacyWiersz(3);
    okno->EkranDblClick(3, 0);
    EXPECT_EQ(wiersze(), 5);
    EXPECT_EQ(okno->PageControl1()->currentIndex(), TOEV_KartyDrogowe::StronaLista);
    // the next button of the page steps to the next card
    okno->UstawBiezacyWiersz(3);
    // From the entry in row 3 the step goes to row 4, card 8, the second in KartyLista. The
    // details page follows, though the list page is the one in front.
    okno->NastepnaKarta();
    EXPECT_EQ(okno->BiezacyWiersz(), 4);
    EXPECT_EQ(okno->StronaSzczegolow()->Karta(), okno->Lista().Stan.KartyLista[1]);
}

TEST_F(KdOkno, TheAnomalyBoxFiltersAndTheFilterSurvivesAFold)
{
    // Unfolded before filtering, so that its heading and entry are seen to leave with their card:
    // five rows become one.
    okno->EkranDblClick(1, 0); // card 7 unfolded
    ASSERT_EQ(wiersze(), 5);
    okno->cbTylkoAnomalie()->click();
    ASSERT_EQ(wiersze(), 1);
    EXPECT_EQ(komorka(0, 1), "[+] 8");
    // KolStart can serve as a position here because no order file exists and the columns stand in
    // their default order.
    TKomorkaDruku k = okno->ModelEkranu()->Komorka(KolStart, 1);
    EXPECT_EQ(k.Tlo, kTloAnomalii);
    EXPECT_EQ(k.Kolor, kTekstAnomalii);
    okno->EkranDblClick(1, 0); // the anomaly card unfolded: still only anomalies
    EXPECT_EQ(wiersze(), 1);
    EXPECT_EQ(komorka(0, 1), "[-] 8");
    // All rows come back with the folds they had: card 7 with its heading and entry, then 8 and 9,
    // five in all. Card 8 is unfolded too but has no rows of its own.
    okno->cbTylkoAnomalie()->click();
    EXPECT_EQ(wiersze(), 5);
    EXPECT_EQ(komorka(0, 1), "[-] 7");
}

TEST_F(KdOkno, ADraggedHeaderWritesTheOrderAndTheChooserDropsAColumn)
{
    QHeaderView *h = okno->Ekran()->table()->horizontalHeader();
    // The header's own move signal drives the list, as a user's drag would. Column 3 goes to the
    // front and the others shift right, giving 3, 0, 1, 2, 4 and so on.
    h->moveSection(KolPojazd, 0);
    EXPECT_EQ(komorka(0, 0), "Pojazd");
    EXPECT_EQ(komorka(0, 1), "Bus 7");
    const QList<QByteArray> linie = dir.read(QString::fromLatin1(kPlikKolejnosci)).split('\n');
    // One line for each of the 19 columns; the split may add an empty piece after the last break,
    // hence "at least". trimmed() takes off a carriage return.
    ASSERT_GE(linie.size(), 19);
    EXPECT_EQ(linie[0].trimmed(), "3");
    EXPECT_TRUE(ui->messages().isEmpty());
    // a file that cannot be replaced is told; the columns stand as dragged
    ASSERT_TRUE(QFile::remove(dir.file(QString::fromLatin1(kPlikKolejnosci))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(kPlikKolejnosci)));
    h->moveSection(1, 0);
    EXPECT_EQ(komorka(0, 0), "Lp");
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages()[0].contains(QString::fromLatin1(kPlikKolejnosci)));
    // Puts "Pojazd" back in front while the folder still blocks the write. Once the folder is
    // removed there is no order file on disk, so the order expected after the chooser comes from
    // memory.
    h->moveSection(1, 0);
    ASSERT_TRUE(QDir(dir.path()).rmdir(QString::fromLatin1(kPlikKolejnosci)));

    int pokazane = 0;
    // Stands in for running the dialog. It unchecks "Dystans", saves the chooser's file and
    // reports acceptance both in Wynik and in the return value.
    okno->PokazDialog = [&pokazane](QDialog &d) {
        auto &w = static_cast<TOWyborWyswKolumn &>(d);
        ++pokazane;
        EXPECT_TRUE(w.Dane().Pozycja(0).fixed);
        w.Dane().Ustaw(KolDystans, false);
        EXPECT_TRUE(w.Zapisz());
        w.Wynik = 1;
        return 1;
    };
    okno->BitBtn2Click();
    EXPECT_EQ(pokazane, 1);
    EXPECT_EQ(okno->ModelEkranu()->LiczbaKolumn(), kKolumnListy - 1);
    EXPECT_EQ(komorka(0, 0), "Pojazd"); // the dragged order stays
    // Looks at every shown heading, because after the drag the position of a column no longer
    // tells which one it is.
    for (int c = 0; c < kKolumnListy - 1; ++c)
        EXPECT_NE(komorka(c, 0), "Dystans") << c;
    // on "Podsumowanie" the button does nothing
    okno->PageControl1()->setCurrentIndex(TOEV_KartyDrogowe::StronaPodsumowanie);
    okno->BitBtn2Click();
    EXPECT_EQ(pokazane, 1);
}

TEST_F(KdOkno, TheTotalsPageShowsNineRows)
{
    velmo::grid::TModelFunkcjiKomorek *m = okno->ModelPodsumowania();
    ASSERT_EQ(m->LiczbaWierszy(), 9);
    EXPECT_EQ(m->Komorka(0, 1).Tekst, QString::fromUtf8("Ilość pojazdów"));
    EXPECT_EQ(m->Komorka(1, 2).Tekst, "3");
    // Row 4 is the loaded kilometres, the distance less the empty runs. The fixture sets 250000 m
    // and no empty runs, so the whole distance remains.
    EXPECT_EQ(m->Komorka(1, 4).Tekst, "250km   ");
    EXPECT_EQ(okno->EkranPods()->table()->horizontalHeader()->sectionSize(0), 174);
}

TEST_F(KdOkno, WhileADownloadIsQueuedTheCommandsThatCheckWyznaczDoNothing)
{
    int wybory = 0, dialogi = 0, opcje = 0;
    // The choice is returned as 3, 1, not sorted, and the window keeps that order: the first
    // vehicle afterwards is number 7003.
    okno->WybierzPojazdy = [&wybory](const std::vector<std::int32_t> &) {
        ++wybory;
        return std::vector<std::int32_t>{3, 1};
    };
    okno->PokazDialog = [&dialogi](QDialog &) {
        ++dialogi;
        return 0;
    };
    okno->PokazOpcje = [&opcje] {
        ++opcje;
        return false;
    };
    okno->ePojazdClick();
    EXPECT_EQ(okno->ePojazd()->text(), "Wybrano:2");
    ASSERT_EQ(okno->Pojazdy().size(), 2u);
    EXPECT_EQ(okno->Pojazdy()[0].SN, 7003);
    EXPECT_EQ(okno->Pojazdy()[0].Nazwa, "Bus 3");

    okno->UstawOkres(velmo::today() - 3, velmo::today() + 5); // a last day in the future
    okno->cbPrzelicz()->setChecked(true);
    // Starting disables the button and unchecks the recalculation box at once, before any result
    // is there.
    okno->bSzybkoClick();
    EXPECT_TRUE(okno->Zajety());
    EXPECT_FALSE(okno->bSzybko()->isEnabled());
    EXPECT_FALSE(okno->cbPrzelicz()->isChecked());
    // Each command is called directly, past the disabled button, so the handlers themselves must
    // turn it away. The single count in wybory is from the choice made before the start.
    okno->ePojazdClick();
    okno->BitBtn1Click();
    okno->BitBtn2Click();
    okno->bSzybkoClick();
    EXPECT_EQ(wybory, 1);
    EXPECT_EQ(dialogi, 0);
    EXPECT_EQ(opcje, 0);
    // The wait keeps the event loop running, which the queued work needs to report its end back to
    // the window.
    ASSERT_TRUE(velmo::test::waitPumping([this] { return okno->Zakonczono; }, 30000));
    EXPECT_FALSE(okno->Zajety());
    EXPECT_TRUE(okno->bSzybko()->isEnabled());
    // The last day was set five days ahead and has been cut to today.
    EXPECT_EQ(okno->Do(), velmo::today());
    EXPECT_TRUE(g.OpcjeZaaw.BrakCacheEV()) << "the user's setting is given back";
    // The same call now reaches the options, which shows that the zero above came from the busy
    // state and not from a callback that was never connected.
    okno->BitBtn1Click();
    EXPECT_EQ(opcje, 1);
}

TEST_F(KdOkno, AnEndBeforeTheStartIsRefusedAndTheListEmptied)
{
    okno->UstawOkres(velmo::today() - 1, velmo::today() - 5);
    // The fixture's three cards are in the list beforehand, so the empty list below is the work of
    // the refusal. The grid still keeps one blank row although the list counts none.
    okno->WyznaczKarty();
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Niepoprawny zakres dat")});
    EXPECT_EQ(okno->Lista().LiczbaWierszy(), 0);
    EXPECT_EQ(wiersze(), 1) << "one empty row";
    EXPECT_EQ(komorka(0, 1), "");
    EXPECT_FALSE(okno->Zajety());
}

TEST_F(KdOkno, TheContextMenuActsOnCardsOnly)
{
    // The report window is a global pointer. It must be null at the start, or the later check
    // could pass on a window left by another test.
    ASSERT_EQ(ORaportOgolny, nullptr);
    okno->EkranDblClick(1, 0);
    okno->UstawBiezacyWiersz(2); // the heading of card 7
    okno->Pokaraporteksploatacji1Click();
    EXPECT_EQ(ORaportOgolny, nullptr);
    okno->UstawBiezacyWiersz(1);
    okno->Pokaraporteksploatacji1Click();
    ASSERT_NE(ORaportOgolny, nullptr);
    EXPECT_EQ(ORaportOgolny->ePojazd()->text(), "Bus 7");
    // Deleted and set to null by hand, so the next test does not find a dangling pointer.
    delete ORaportOgolny;
    ORaportOgolny = nullptr;
}

TEST_F(KdOkno, ATemplateCarriesTheChosenColumnsAndTheFoldDefault)
{
    const QString wybor = QString::fromLatin1(kPlikWyboru);
    const QString rozwin = QString::fromLatin1(velmo::RoadCardOptions::kRozwin);
    // Columns 0 to 3 and 18 are chosen, 18 being the last, the other costs. "Dystans" is not
    // listed and so goes into the template as unchecked.
    ASSERT_TRUE(dir.write(wybor, "0\r\n1\r\n2\r\n3\r\n18\r\n"));
    okno->OpcjeKart().Formularz.przelaczniki.insert(rozwin, true);
    velmo::OptionTemplates t;
    t.ZnajdzLubDodajSzablon(IdOpcji::KartyDrogowe, QStringLiteral("Tydzień"));
    okno->ZapiszJakoSzablon(t);
    EXPECT_EQ(t.PobierzLogiczna(QStringLiteral("Inne koszty f.vat")), true);
    EXPECT_EQ(t.PobierzLogiczna(QStringLiteral("Dystans")), false);

    // The file is deleted and the switch turned off, so the columns and the unfolded card seen
    // after applying can come only from the template.
    QFile::remove(dir.file(wybor));
    okno->OpcjeKart().Formularz.przelaczniki.insert(rozwin, false);
    okno->ZastosujSzablon(t);
    ASSERT_EQ(okno->ModelEkranu()->LiczbaKolumn(), 5);
    EXPECT_EQ(komorka(4, 0), "Inne koszty|f.vat");
    EXPECT_EQ(komorka(0, 1), "[-] 7") << "the template's fold default";
    // Three cards and one heading: cards 8 and 9 are unfolded as well, but the fixture gave them
    // no heading rows.
    EXPECT_EQ(wiersze(), 4) << "card 7's heading; its entry's name is checked nowhere here";
    EXPECT_TRUE(dir.read(wybor).contains("18")) << "the chooser's file written from the template";
}

TEST_F(KdOkno, TheListsPdfHoldsTheTitleTheHeadingsAndTheCards)
{
    // The export takes the rows as shown; without this unfolding "Tankowanie" and "Lokalizacja"
    // would be missing from the PDF.
    okno->EkranDblClick(1, 0);
    const QString plik = dir.file(QStringLiteral("karty.pdf"));
    g.PlikEksportuAuto = plik; // the output path without a dialog; nothing opens the result
    ASSERT_EQ(okno->BitBtn3Click(), WynikEksportu::Zapisany);
    const velmo::test::PdfContents pdf = velmo::test::readPdf(plik);
    ASSERT_TRUE(pdf.loaded);
    // The glyphs of all pages are joined and searched without blanks, which is why the expected
    // words are written together, as in "Kartydrogowe".
    const QString glify = pdf.pageGlyphs.join(QString());
    for (const char *t : {"Kartydrogowe", "Nrkarty", "Kierowca", "Inne", "Bus7_20240304_01",
                          "Bus7_20240304_03", "Tankowanie", "Lokalizacja"})
        EXPECT_TRUE(glify.contains(QString::fromUtf8(t))) << t;
    // a cell's two grid lines stay apart by a blank on the page's one line
    EXPECT_TRUE(pdf.pageTexts.join(QString()).contains(QString::fromUtf8("Licznik początkowy")))
            << pdf.pageTexts.join(QString()).toStdString();
    // the direct print: wydruk.pdf in the program folder, no dialog
    ASSERT_EQ(okno->BitBtn5Click(), WynikEksportu::Zapisany);
    EXPECT_TRUE(velmo::test::readPdf(dir.file(QStringLiteral("wydruk.pdf"))).loaded);
}

namespace {

// A week's vehicle in the day cache, computed by "Wyznacz": two cards on 4 March, the second
// starting 10 km after the first ended (the first's end and the second's start broken), an
// information "Tankowanie" on the second; a third card where the second ended.
class KdOknoObliczone : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using kdtest::czas;
        using kdtest::Ev;
        g.UstawOpcjeZaawDomyslne();
        QDir(dir.path()).mkpath(QStringLiteral("Temp"));
        QDir(dir.path()).mkpath(QStringLiteral("CacheE"));
        velmo::TDanePojazdu v;
        v.Id = 7;
        v.SN = kdtest::kSN;
        v.Nazwa = QStringLiteral("Bus 7");
        // The source is shared by the whole process. Its definitions give the codes the names by
        // which the start and end pairs recognise a card's events; TearDown takes it away again.
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(
                std::vector<velmo::TDanePojazdu>{v}, std::vector<velmo::TKategoriaPojazdu>{},
                std::vector<velmo::TDefinicjaZdarzenia>{
                        {kdtest::kStanKarty, QStringLiteral("Stan karty")},
                        {kdtest::kStatus, QStringLiteral("Status pojazdu")},
                        {kdtest::kTankowanie, QStringLiteral("Tankowanie")}}));
        // The meters are in metres. Card one runs 100000 to 180000, 80 km; card two starts at
        // 190000, which leaves the 10 km gap; card three starts at 250000, exactly where card two
        // ended.
        const std::vector<TRekZdarzenie> lista = kdtest::zdarzenia({
                Ev(czas(0, 6), 100000).start(),
                Ev(czas(0, 8), 140000),
                Ev(czas(0, 10), 180000).koniec(),
                Ev(czas(0, 11), 190000).start(),
                Ev(czas(0, 12), 210000).info(kdtest::kTankowanie, QStringLiteral("Orlen")),
                Ev(czas(0, 14), 250000).koniec(),
                Ev(czas(0, 15), 250000).start(),
                Ev(czas(0, 16), 290000).koniec(),
        });
        TOEV_Odczyt czytnik;
        // The cast cuts the date to its whole day number. The cache is filled for three days on
        // either side of the one day asked for.
        const std::int64_t d = std::int64_t(kdtest::dzienF());
        ASSERT_TRUE(czytnik.ZapiszDoCache(kdtest::kSN, lista, d - 3, d + 3));
        okno = std::make_unique<TOEV_KartyDrogowe>();
        okno->NazwaPojazdu = [](std::int32_t) {
            return QStringLiteral("Bus 7");
        };
        okno->SNPojazdu = [](std::int32_t) {
            return kdtest::kSN;
        };
        // The computation takes its lookups from here, separately from the window's two functions
        // above, so both sets must name the same vehicle.
        okno->Zrodla = [] {
            TZrodla z;
            z.IdPojazduZSN = [](std::int32_t) {
                return 7;
            };
            z.NazwaPojazdu = [](std::int32_t) {
                return QStringLiteral("Bus 7");
            };
            return z;
        };
        okno->Watki = 1;
        okno->UstawPojazdy({7});
        okno->UstawOkres(kdtest::dzienF(), kdtest::dzienF());
    }
    void TearDown() override
    {
        // The window goes first, while the vehicle source it worked with is still set.
        okno.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }
    void wyznacz()
    {
        // The flag stays true after a finished run. Without this reset the wait of a second call
        // would end at once, on the old rows.
        okno->Zakonczono = false;
        okno->bSzybkoClick();
        // A failed ASSERT leaves only this helper; the calling test runs on, so it checks the row
        // count itself.
        ASSERT_TRUE(velmo::test::waitPumping([this] { return okno->Zakonczono; }, 30000));
    }
    QString komorka(int kolumna, int wiersz)
    {
        return okno->ModelEkranu()->Komorka(kolumna, wiersz).Tekst;
    }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    std::unique_ptr<TOEV_KartyDrogowe> okno;
};

} // namespace

TEST_F(KdOknoObliczone, WyznaczFindsTheCardsAndTheFilterHoldsOnTheNewRows)
{
    wyznacz();
    ASSERT_EQ(okno->ModelEkranu()->LiczbaWierszy(), 3);
    EXPECT_EQ(komorka(KolLp, 1), "[+] 1");
    EXPECT_EQ(komorka(KolNrKarty, 1), "Bus 7_20240304_01");
    EXPECT_EQ(komorka(KolNrKarty, 3), "Bus 7_20240304_03");
    EXPECT_EQ(komorka(KolDystans, 1), "80km   ");
    struct Przypadek
    {
        int wiersz, kolumna;
        velmo::TColor tlo;
    } przypadki[]
            = {{1, KolStart, kTloKarty},  {1, KolKoniec, kTloAnomalii}, {2, KolStart, kTloAnomalii},
               {2, KolKoniec, kTloKarty}, {3, KolStart, kTloKarty},     {3, KolKoniec, kTloKarty}};
    // The gap marks both of its sides: the end of card 1 and the start of card 2. Cards 2 and 3
    // meet at the same meter, so neither is marked there.
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(okno->ModelEkranu()->Komorka(p.kolumna, p.wiersz).Tlo, p.tlo)
                << p.wiersz << "," << p.kolumna;
    EXPECT_EQ(okno->ModelPodsumowania()->Komorka(1, 2).Tekst, "3");

    // the entry shows under its unfolded card once its name is checked
    velmo::RoadCardOptions &o = okno->OpcjeKart();
    const qsizetype i = o.WpisyRQ.indexOf(QStringLiteral("Tankowanie"));
    // Stops the test when the name is absent, since -1 turned into an index would reach far
    // outside ZaznaczoneRQ. The two lists run in parallel, one mark for each name.
    ASSERT_GE(i, 0);
    // Plays a user who checks the entry and the unfold switch and then accepts; the return value
    // true tells the window to take the options over.
    okno->PokazOpcje = [&o, i] {
        o.ZaznaczoneRQ[std::size_t(i)] = true;
        o.Formularz.przelaczniki.insert(QString::fromLatin1(velmo::RoadCardOptions::kRozwin), true);
        return true;
    };
    okno->BitBtn1Click();
    // each card with its heading, the second's checked entry under it
    ASSERT_EQ(okno->ModelEkranu()->LiczbaWierszy(), 7);
    EXPECT_EQ(komorka(KolLp, 1), "[-] 1");
    EXPECT_EQ(komorka(KolKierowca, 2), "Status");
    EXPECT_EQ(komorka(KolLp, 3), "[-] 2");
    EXPECT_EQ(komorka(KolKierowca, 5), "Tankowanie");
    EXPECT_EQ(komorka(KolPojazd, 5), "Orlen");

    // the filter, and the next computation with the box still checked
    okno->cbTylkoAnomalie()->click();
    // The rows were card 1 and heading, card 2 with heading and entry, card 3 and heading. The
    // filter drops the last two, so 7 becomes 5.
    EXPECT_EQ(okno->ModelEkranu()->LiczbaWierszy(), 5);
    wyznacz();
    ASSERT_EQ(okno->ModelEkranu()->LiczbaWierszy(), 5);
    for (int w = 1; w <= 5; ++w)
        EXPECT_NE(komorka(KolNrKarty, w), "Bus 7_20240304_03") << w;
    okno->cbTylkoAnomalie()->click();
    EXPECT_EQ(okno->ModelEkranu()->LiczbaWierszy(), 7);
}
