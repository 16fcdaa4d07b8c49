// "Dni wolne - kalendarz", "Dzień specjalny" and "Synchronizacja" offscreen: the calendar shown,
// all days, the dialog's refusal and an edit, deleting in a filtered list, the export in batches
// of 101 and the deletion that sends nothing for a local day.
#include "core/Oglowny.h"
#include "core/TextLines.h"
#include "fleet/ui/DniSpec_Dodaj.h"
#include "fleet/ui/DniSpec_ImportCSV.h"
#include "fleet/ui/DniSpec_Kal.h"
#include "fleet/ui/DniSpec_Synchro.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

// Gives each test its own folder and table directory, with the global oglowny pointing at g for as
// long as the test runs.
struct DniSpecOkno : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    QString katalog;

    // Runs before each test, so the window is registered repeatedly within one process. The
    // directory is created first because zapiszDni() saves into it; g.KatalogBaz carries the same
    // path for a window built without a directory argument, as in the factory test.
    void SetUp() override
    {
        katalog = folder.path() + QStringLiteral("BazyXML/T/");
        ASSERT_TRUE(QDir().mkpath(katalog));
        g.KatalogBaz = katalog;
        oglowny = &g;
        velmo::registerSpecialDaysWindow();
    }
    // g dies with the fixture after this call, so the global pointer is cleared while g still
    // exists.
    void TearDown() override { oglowny = nullptr; }

    // Month comes first, then day, always in 2026. Adding an integer to the result moves it by
    // that many days.
    static TDateTime dzien(int m, int d) { return velmo::fromQDate(QDate(2026, m, d)); }
    // The table file with days of the global calendar and of two vehicles.
    void zapiszDni(const std::vector<std::tuple<std::int32_t, TDateTime, const char *>> &dni)
    {
        // A separate table object writes the file and is gone on return, so a window opened
        // afterwards has to read the days from disk. SN 1 is the global calendar, other numbers
        // are vehicles. Each record is filled before Dodaj() because the move hands it over to the
        // table.
        TOBXML_DzienSpec t(nullptr, katalog);
        for (const auto &[sn, data, typ] : dni) {
            auto r = t.NowyRekord();
            r->SN = sn;
            r->DATA = data;
            r->S_TYP = QString::fromUtf8(typ);
            r->S_RDJ = QStringLiteral("R");
            r->XID = t.NowyIdLokalny();
            t.Dodaj(std::move(r));
        }
        // A failed ASSERT here leaves only this helper; the calling test is marked as failed but
        // goes on running.
        ASSERT_TRUE(t.Zapisz());
    }
    static QString nazwa(std::int32_t sn) { return QStringLiteral("Pojazd %1").arg(sn); }
};

TEST_F(DniSpecOkno, TheFactoryOpensTheCalendarWithOnlyTheGlobalDaysAndAllOnDemand)
{
    zapiszDni({{1, dzien(12, 25), "Święto"},
               {500101, dzien(12, 24), "Urlop"},
               {1, dzien(11, 11), "Święto"},
               {500102, dzien(12, 1), "Serwis"}});
    ASSERT_TRUE(velmo::commandWindowRegistered(QStringLiteral("TODniSpec_Kal")));
    // Created without a parent, so the unique_ptr is the sole owner; k below only borrows the
    // window.
    std::unique_ptr<QWidget> w(
            velmo::createCommandWindow(QStringLiteral("TODniSpec_Kal"), nullptr));
    auto *k = qobject_cast<TODniSpec_Kal *>(w.get());
    ASSERT_TRUE(k);
    EXPECT_EQ(k->windowTitle(), QStringLiteral("Dni wolne - kalendarz"));
    // The name lookup is set after the window has been built, so the list is refreshed before its
    // texts are checked.
    k->Logika.NazwaPojazduZSN = &DniSpecOkno::nazwa;
    k->Odswiez();
    // Two of the four days have SN 1: 25 December and 11 November. They are stored in that order,
    // so finding November first proves the sorting.
    ASSERT_EQ(k->Logika.Lista().size(), 2u);
    // sorted by "Dzień"
    EXPECT_EQ(k->Logika.Lista()[0]->DATA, dzien(11, 11));
    // Komorka() takes the column and then the row, with the listed days starting at row 1: row 1
    // here is Lista()[0].
    EXPECT_EQ(k->ModelEkranu->Komorka(1, 1).Tekst, QStringLiteral("2026-11-11"));
    EXPECT_EQ(k->ModelEkranu->Komorka(0, 1).Tekst, QStringLiteral("Kalendarz globalny"));

    // No refresh is called: ticking the box alone has to rebuild the list with all four days.
    k->cbWszystkie->setChecked(true);
    EXPECT_EQ(k->Logika.Lista().size(), 4u);
    k->NaglowekDblClick(TDniSpecKalLogika::KolTyp);
    // "Serwis" comes first whether "Ś" is sorted next to "S" or after "Z", so the check does not
    // depend on the collation used.
    EXPECT_EQ(k->ModelEkranu->Komorka(3, 1).Tekst, QStringLiteral("Serwis"));
    EXPECT_EQ(k->ModelEkranu->KolumnaSortowania(), TDniSpecKalLogika::KolTyp);

    // a vehicle chosen shows its calendar; "Kalendarz globalny" goes back
    k->cbWszystkie->setChecked(false);
    // Plays the user's choice in the vehicle picker, so PojazdClick() opens no window that waits
    // for input.
    k->WybierzPojazd = [] {
        return 500101;
    };
    k->PojazdClick();
    EXPECT_EQ(k->ePojazd->text(), QStringLiteral("Pojazd 500101"));
    ASSERT_EQ(k->Logika.Lista().size(), 1u);
    EXPECT_EQ(k->Logika.Lista()[0]->S_TYP, QStringLiteral("Urlop"));
    k->GlobalnyClick();
    EXPECT_EQ(k->Logika.Lista().size(), 2u);
    EXPECT_TRUE(k->ePojazd->text().startsWith(QStringLiteral("Wybierz pojazd")));
}

// The record's own colours belong to the type and kind cells only; the day cell keeps the ordinary
// row background.
TEST_F(DniSpecOkno, TypeAndKindPaintedInTheRecordsColours)
{
    TODniSpec_Kal k(nullptr, katalog);
    TDaneDniaSpec d;
    d.Data = dzien(5, 3);
    d.Typ = QStringLiteral("Święto");
    d.Rodzaj = QStringLiteral("Narodowe");
    d.Napis = velmo::kolorRGB(255, 255, 255);
    d.Tlo = velmo::kolorRGB(200, 0, 0);
    // Goes straight into the window's own table, with no record given to edit, so a new day is
    // added for SN 1. The window is not told of it, hence the refresh that follows.
    ASSERT_TRUE(TDniSpecDodajLogika::Zatwierdz(k.Logika.Tabela(), 1, nullptr, d));
    k.Odswiez();
    for (int kol : {TDniSpecKalLogika::KolTyp, TDniSpecKalLogika::KolRodzaj}) {
        const TKomorkaDruku c = k.ModelEkranu->Komorka(kol, 1);
        EXPECT_EQ(c.Tlo, d.Tlo);
        EXPECT_EQ(c.Kolor, d.Napis);
    }
    EXPECT_EQ(k.ModelEkranu->Komorka(TDniSpecKalLogika::KolDzien, 1).Tlo,
              TDniSpecKalLogika::kTloWiersza);
}

TEST_F(DniSpecOkno, OkWithAnEmptyTypeStaysOpenAndAnEditKeepsItsXid)
{
    TODniSpec_Kal k(nullptr, katalog);
    int pokazane = 0;
    // Takes the place of showing the dialog: the lambda fills the fields, presses OK and returns
    // the dialog's Wynik, which tells DodajClick() whether a day was accepted.
    k.PokazDodaj = [&](TODniSpec_Dodaj &d) {
        ++pokazane;
        d.eData->UstawDate(dzien(6, 1));
        d.cbRodzaj->setEditText(QStringLiteral("Wolne"));
        d.cbTyp->setEditText(QString());
        d.OKClick();
        EXPECT_FALSE(d.Wynik);
        // The dialog may be hidden simply because nothing showed it, so being hidden counts as
        // closing only together with an Accepted result.
        EXPECT_FALSE(d.isHidden() && d.result() == QDialog::Accepted);
        d.cbTyp->setEditText(QStringLiteral("Urlop"));
        // Text that is not a number does not block OK; the number of days becomes 1, as I_ILD
        // shows below.
        d.eIloscDni->setText(QStringLiteral("abc"));
        d.OKClick();
        return d.Wynik;
    };
    k.DodajClick();
    ASSERT_EQ(pokazane, 1);
    ASSERT_EQ(k.Logika.Lista().size(), 1u);
    TRekBXML_DzienSpec *r = k.Logika.Lista()[0];
    EXPECT_EQ(r->I_ILD, 1);
    EXPECT_EQ(r->SN, 1);
    // A positive XID with equal XDATA and XMODDATA makes the day look synchronised. The edit then
    // has to keep 3131 and move the state to 2, which means exported but changed since.
    r->XID = 3131; // as if exported since
    r->XDATA = r->XMODDATA;

    k.PokazDodaj = [&](TODniSpec_Dodaj &d) {
        // the dialog offers the table's types and shows the record
        EXPECT_EQ(d.cbTyp->findText(QStringLiteral("Urlop")), 0);
        EXPECT_EQ(d.cbTyp->currentText(), QStringLiteral("Urlop"));
        d.WybierzKolor = [](velmo::TColor) {
            return velmo::kolorRGB(0, 0, 255);
        };
        // With false the colour chosen is the background, which is stored in I_KLT.
        d.KolorClick(false);
        d.eIloscDni->setText(QStringLiteral("4"));
        d.OKClick();
        return d.Wynik;
    };
    k.EdytujWiersz(0);
    // Still one record, so the edit changed the day in place. It is fetched from the table again
    // rather than through r, which need not survive an edit.
    ASSERT_EQ(k.Logika.Tabela().LiczbaRekordow(), 1);
    const TRekBXML_DzienSpec *e = k.Logika.Tabela().Rekord(0);
    EXPECT_EQ(e->XID, 3131);
    EXPECT_EQ(e->I_ILD, 4);
    EXPECT_EQ(e->I_KLT, velmo::kolorRGB(0, 0, 255));
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*e), 2);
}

// Vehicle 500101 has B and D, so row 1 of the filtered list is D, while row 1 of the whole table
// is B. Using the list row as a table index would delete the wrong day.
TEST_F(DniSpecOkno, DeletingInAFilteredListRemovesExactlyTheSelectedDay)
{
    zapiszDni({{1, dzien(1, 1), "A"},
               {500101, dzien(1, 2), "B"},
               {1, dzien(1, 3), "C"},
               {500101, dzien(1, 4), "D"}});
    TODniSpec_Kal k(nullptr, katalog);
    k.WybierzPojazd = [] {
        return 500101;
    };
    k.PojazdClick();
    ASSERT_EQ(k.Logika.Lista().size(), 2u);
    k.UstawBiezacyWiersz(1);
    ASSERT_EQ(k.BiezacyWiersz(), 1);
    // The answer has to be queued before the click that asks for it.
    ui->queueYesNo(true);
    k.UsunClick();
    // Read back by a second table object, which proves that the deletion reached the file and not
    // only the memory.
    TOBXML_DzienSpec zapisana(nullptr, katalog);
    ASSERT_TRUE(zapisana.Wczytaj());
    std::set<QString> typy;
    for (int i = 0; i < zapisana.LiczbaRekordow(); ++i)
        typy.insert(zapisana.Rekord(i)->S_TYP);
    EXPECT_EQ(typy,
              (std::set<QString>{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // a refused confirmation removes nothing
    ui->queueYesNo(false);
    // Only B is left in the filtered list, so row 0 is a valid choice and the refusal alone keeps
    // the count at 3.
    k.UstawBiezacyWiersz(0);
    k.UsunClick();
    EXPECT_EQ(k.Logika.Tabela().LiczbaRekordow(), 3);
}

// 260 days less the 10 switched off leave 250, sent as 101, 101 and 48. The second batch fails, so
// 101 + 48 = 149 are exported: a failure does not stop the batches after it.
TEST_F(DniSpecOkno, SynchronisationExportsMarkedDaysInBatchesOf101)
{
    TOBXML_DzienSpec t(nullptr, katalog);
    for (int i = 0; i < 260; ++i) {
        auto r = t.NowyRekord();
        r->SN = 1;
        r->DATA = dzien(1, 1) + i;
        r->XID = t.NowyIdLokalny();
        t.Dodaj(std::move(r));
    }
    std::vector<std::size_t> paczki;
    TDniSpecSynchroLogika::TUslugi u;
    u.eksportuj = [&](const std::vector<TRekBXML_DzienSpec *> &p) {
        paczki.push_back(p.size());
        // The size is taken after the push, so 2 means the second call. Any status other than 200
        // in this test counts its whole batch as not exported.
        return paczki.size() == 2 ? 500 : 200; // the second batch fails
    };
    TODniSpec_Synchro w(t, nullptr, u);
    w.FormShow();
    w.Logika.ZaznaczWszystkie(true);
    // Przelacz() flips a mark, so after marking all rows it clears the first ten.
    for (int i = 0; i < 10; ++i)
        w.Logika.Przelacz(i);
    ASSERT_EQ(w.Logika.LiczbaZaznaczonych(), 250);
    EXPECT_EQ(w.Logika.Eksportuj(), 149);
    EXPECT_EQ(paczki, (std::vector<std::size_t>{101, 101, 48}));
    EXPECT_TRUE(
            ui->messages().contains(QStringLiteral("Nie wyeksportowano wszystkich dni: 149/250")));
    // The marks are cleared for the failed batch too, so a retry has to mark those days again.
    EXPECT_EQ(w.Logika.LiczbaZaznaczonych(), 0);
}

TEST_F(DniSpecOkno, SynchronisationMarksByDoubleClickDragAndUnsynchronisedState)
{
    TOBXML_DzienSpec t(nullptr, katalog);
    for (int i = 0; i < 5; ++i) {
        auto r = t.NowyRekord();
        r->SN = 1;
        r->DATA = dzien(2, 1) + i;
        // Rows 0 and 1 get the negative ids -1 and -2 of local days; rows 2 to 4 get 102, 103 and
        // 104.
        r->XID = i < 2 ? -1 - i : 100 + i;
        r->XDATA = 46000;
        // Row 4 was modified after its last synchronisation (46001 against 46000), rows 2 and 3
        // are level with it. So rows 0, 1 and 4 count as not synchronised.
        r->XMODDATA = i == 4 ? 46001 : (i < 2 ? r->XMODDATA : 46000);
        t.Dodaj(std::move(r));
    }
    TODniSpec_Synchro w(t);
    w.FormShow();
    w.Logika.ZaznaczNiezsynchronizowane();
    std::vector<int> stan;
    for (int i = 0; i < 5; ++i)
        stan.push_back(w.Logika.Wiersz(i)->Zaznaczony);
    EXPECT_EQ(stan, (std::vector<int>{1, 1, 0, 0, 1}));
    EXPECT_EQ(w.Logika.Tlo(2), TDniSpecSynchroLogika::kTloZsynchronizowany);
    EXPECT_EQ(w.Logika.Tlo(0), velmo::kolorRGB(190, 214, 214));
    w.Logika.ZaznaczWszystkie(false);
    // a drag from row 1 over 2 and 3 and back over 2: the rows entered toggle once each
    w.Logika.MyszWcisnieta(false, 1);
    // Rows 2 and 3 switch on when first entered, and coming back over row 2 does not switch it
    // off. Row 1, where the drag began, stays unmarked.
    for (int r : {2, 3, 2, 1})
        w.Logika.WyborWiersza(r);
    w.Logika.MyszZwolniona();
    w.Logika.DwuKlik(4);
    stan.clear();
    for (int i = 0; i < 5; ++i)
        stan.push_back(w.Logika.Wiersz(i)->Zaznaczony);
    EXPECT_EQ(stan, (std::vector<int>{0, 0, 1, 1, 1}));
    // the header: "Dzień" again reverses
    w.Logika.KliknijNaglowek(TDniSpecSynchroLogika::KolDzien);
    w.Logika.KliknijNaglowek(TDniSpecSynchroLogika::KolDzien);
    EXPECT_TRUE(w.Logika.Malejaco());
    // The days run from 1 to 5 February, so in descending order the fifth comes first.
    EXPECT_EQ(w.Logika.Wiersz(0)->DATA, dzien(2, 5));
}

// A negative XID exists only in the local table, so deleting it needs no service call. For server
// days the local removal goes ahead even when the service reports fewer deletions than asked.
TEST_F(DniSpecOkno, DeletingALocalOnlyDaySendsNothingAndServerFailuresStillRemoveLocally)
{
    TOBXML_DzienSpec t(nullptr, katalog);
    for (std::int32_t xid : {-1, 71, 72}) {
        auto r = t.NowyRekord();
        r->SN = 1;
        r->DATA = dzien(3, 1) + xid;
        r->XID = xid;
        t.Dodaj(std::move(r));
    }
    std::vector<std::vector<std::int32_t>> wyslane;
    TDniSpecSynchroLogika::TUslugi u;
    u.usun = [&](const std::vector<TRekBXML_DzienSpec *> &l) {
        std::vector<std::int32_t> ids;
        for (auto *r : l)
            ids.push_back(r->XID);
        wyslane.push_back(ids);
        // Reports one deletion fewer than requested: for two days it returns 1, which leads to the
        // "1/2" message.
        return int(l.size()) - 1;
    };
    TDniSpecSynchroLogika s(t, u);
    s.Pokaz();
    // The row is looked up by its XID, so the test does not depend on the order in which the list
    // shows the days.
    for (int i = 0; i < s.LiczbaWierszy(); ++i)
        if (s.Wiersz(i)->XID == -1)
            s.Przelacz(i);
    ui->queueYesNo(true);
    ASSERT_TRUE(s.Usun());
    // Checks that the service was not called at all, not even with an empty list.
    EXPECT_TRUE(wyslane.empty());
    EXPECT_EQ(t.LiczbaRekordow(), 2);

    s.ZaznaczWszystkie(true);
    ui->queueYesNo(true);
    ASSERT_TRUE(s.Usun());
    ASSERT_EQ(wyslane.size(), 1u);
    EXPECT_EQ(wyslane[0].size(), 2u);
    EXPECT_TRUE(ui->messages().contains(QStringLiteral("Nie usunięto wszystkich dni: 1/2")));
    EXPECT_EQ(t.LiczbaRekordow(), 0);
    // The saved file has to be empty as well, otherwise the days would come back at the next load.
    TOBXML_DzienSpec zapisana(nullptr, katalog);
    ASSERT_TRUE(zapisana.Wczytaj());
    EXPECT_EQ(zapisana.LiczbaRekordow(), 0);
}

// The list holds pointers to the table's records, and the import may delete those records. It
// therefore has to be empty before the import starts and be rebuilt once the import returns.
TEST_F(DniSpecOkno, TheCalendarShowsNoFreedDaysWhileTheImportRemovesThemAndRefreshesAfter)
{
    zapiszDni({{1, dzien(1, 1), "A"}, {1, dzien(1, 2), "B"}});
    TODniSpec_Kal k(nullptr, katalog);
    ASSERT_EQ(k.Logika.Lista().size(), 2u);
    k.PokazImport = [&](TOBXML_DzienSpec &t) {
        EXPECT_TRUE(k.Logika.Lista().empty());
        // With the list empty, asking for row 1 has to give an empty text instead of reaching for
        // a record.
        EXPECT_EQ(k.ModelEkranu->Komorka(0, 1).Tekst, QString());
        t.UsunJesli([](const TRekBXML_DzienSpec &r) { return r.S_TYP == QStringLiteral("A"); });
    };
    k.ImportClick();
    ASSERT_EQ(k.Logika.Lista().size(), 1u);
    EXPECT_EQ(k.Logika.Lista()[0]->S_TYP, QStringLiteral("B"));
}

TEST_F(DniSpecOkno, TheImportDialogReadsItsSettingsWhenShownAndImportsThroughTheCalendarsTable)
{
    zapiszDni({{1, dzien(1, 1), "Święto"}});
    const QString cfg = folder.file(QStringLiteral("DniSpecImpCSV.cfg"));
    TUstawieniaImportuDni u;
    // Column numbers are texts and count from 1: in "2026-12-24;1;Wigilia" column 1 is the date, 2
    // the number of days and 3 the kind. "0" means that the file has no such column, so the day
    // goes to the global calendar, SN 1.
    u.KolPojazd = QStringLiteral("0");
    u.KolData = QStringLiteral("1");
    u.KolDni = QStringLiteral("2");
    u.KolRodzaj = QStringLiteral("3");
    u.Typ = QStringLiteral("Święto");
    u.Tlo = velmo::kolorRGB(200, 0, 0);
    ASSERT_TRUE(u.Zapisz(cfg));
    ASSERT_TRUE(folder.write(QStringLiteral("dni.csv"), "2026-12-24;1;Wigilia\r\n"));

    TODniSpec_Kal k(nullptr, katalog);
    k.PokazImport = [&](TOBXML_DzienSpec &t) {
        // Works on the calendar's own table, passed by reference, so the imported day is there
        // when ImportClick() refreshes the list. The settings file has to be written beforehand
        // because the fields are checked right after show().
        TODniSpec_ImportCSV d(t, nullptr, cfg);
        d.WybierzPlik = [&] {
            return folder.file(QStringLiteral("dni.csv"));
        };
        d.show();
        EXPECT_EQ(d.eKolPojazd->text(), QStringLiteral("0"));
        EXPECT_EQ(d.cbTyp->currentText(), QString::fromUtf8("Święto"));
        EXPECT_EQ(d.cbTyp->findText(QString::fromUtf8("Święto")), 0);
        d.PlikClick();
        EXPECT_EQ(d.ePrzyklad->text(), QStringLiteral("2026-12-24;1;Wigilia"));
        d.TestClick(1);
        EXPECT_EQ(d.wData->text(), QStringLiteral("2026-12-24"));
        d.eWiersz->setText(QStringLiteral("1"));
        EXPECT_EQ(d.ImportujClick(), TDniSpecImportCSVLogika::TWynik::Zakonczono);
    };
    k.ImportClick();
    ASSERT_EQ(k.Logika.Lista().size(), 2u);
    const TRekBXML_DzienSpec *w = nullptr;
    // The day already in the table has the kind "R" from zapiszDni(), so "Wigilia" picks out the
    // imported one.
    for (auto *r : k.Logika.Lista())
        if (r->S_RDJ == QStringLiteral("Wigilia"))
            w = r;
    ASSERT_TRUE(w);
    EXPECT_EQ(w->SN, 1);
    // The file carries no colour; the background comes from the saved settings.
    EXPECT_EQ(w->I_KLT, velmo::kolorRGB(200, 0, 0));
    QStringList linie;
    ASSERT_TRUE(velmo::czytajLinieCp1250(cfg, linie));
    // Adding or dropping a line in the settings format changes this count.
    EXPECT_EQ(linie.size(), 12);
}

} // namespace
