// The implements editor offscreen with scripted answers: the width box, saving on "Zastosuj", on
// a row change and on "OK", nothing saved over several rows or by "Anuluj", the vehicle choice,
// the appearance broadcast, and the messages of the exchange by status.
#include "agriculture/BXML_KompRolnicze.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "agriculture/ui/Roln_BazaKomponentow.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ListaPojazdow.h"
#include "server/WarstwaBaz.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"
#include "tables/BXML_Komponenty.h"
#include "tables/BXML_WejsciaWirtualne.h"
#include "tables/ExpImpXML.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <deque>
#include <functional>
#include <memory>

namespace {

// The exchange of the tables answered from a queue, with the editor's enabled state seen by each
// request.
class RolnEdWymiana : public TWymianaTabel
{
public:
    // Makes this object the exchange the tables use. The destructor takes it out again, so no
    // pointer to a destroyed object remains; two of these alive at once would replace each other.
    RolnEdWymiana() { ustawWymianeTabel(this); }
    ~RolnEdWymiana() override { ustawWymianeTabel(nullptr); }

    // Taken from the front, one per request; with none left the answer is 212.
    std::deque<int> statusy;
    // Called while a request is being answered, so a test can look at the window in the middle of
    // an exchange.
    std::function<void()> przyZadaniu;
    int zadania = 0;

    int EksportujNaSerwer(std::int32_t, const QList<QByteArray> &, QByteArray &) override
    {
        return odpowiedz();
    }
    // Brings no data whatever the status, so an import answered with 200 adds no records.
    int PobierzZSerwera(const TPobranie &, QByteArray &answer) override
    {
        answer.clear();
        return odpowiedz();
    }
    int UsunZSerwera(std::int32_t, QByteArrayView) override { return odpowiedz(); }
    int UsunZSerweraSN(std::int32_t, QByteArrayView) override { return odpowiedz(); }

private:
    // Shared by the four kinds of request, so the queue fixes the order of statuses, not the kind
    // of request they answer. The status is taken after the hook has run.
    int odpowiedz()
    {
        ++zadania;
        if (przyZadaniu)
            przyZadaniu();
        if (statusy.empty())
            return 212;
        const int s = statusy.front();
        statusy.pop_front();
        return s;
    }
};

// A small account in a temporary folder. The virtual input belongs to vehicle 1 alone and the two
// components to both, so vehicle 1 has three implements and vehicle 2 has two. Windows from
// otworz() reach these members through captured pointers, so they must be destroyed before the
// fixture.
class FarmImplementsEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the tables are used, so that they work under the temporary folder.
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/");
        QDir().mkpath(g.KatalogBaz);
        // The picker answers with ID while widths are looked up by SN, so 1 and 100 mean the same
        // vehicle, as do 2 and 200.
        std::vector<TRekPojazdSerwera> poj(2);
        poj[0].ID = 1;
        poj[0].SN = 100;
        poj[0].Nazwa = "Ciagnik";
        poj[1].ID = 2;
        poj[1].SN = 200;
        poj[1].Nazwa = "Kombajn";
        baza.ZbudujBaze(poj, {}, false);
        auto we = wejscia.NowyRekord();
        // The serial number ties the input to vehicle 1.
        we->SN = 100;
        we->NAZWA = QStringLiteral("Opryskiwacz");
        we->I_LI = 1;
        we->I_MA = 1;
        wejscia.Dodaj(std::move(we));
        for (const auto &[id, nazwa] :
             {std::pair{501, QStringLiteral("Pług")}, std::pair{502, QStringLiteral("Siewnik")}}) {
            auto k = komponenty->NowyRekord();
            k->I_ID = id;
            k->NAZWA = nazwa;
            komponenty->Dodaj(std::move(k));
        }
        // the start-up's hook (the farm picker) is put back afterwards
        hakStartu = TOQarn_Roln_BazaKomponentow::wybierzPojazd;
        // The hook is static and so shared by all windows. This one notes which vehicle the window
        // calls current and returns wybrany without opening a dialog.
        TOQarn_Roln_BazaKomponentow::wybierzPojazd = [this](int biezacy) {
            pytania.push_back(biezacy);
            return wybrany;
        };
    }
    // Without this the static hook would keep pointing into a fixture that no longer exists.
    void TearDown() override { TOQarn_Roln_BazaKomponentow::wybierzPojazd = hakStartu; }
    std::function<int(int)> hakStartu;

    std::unique_ptr<TOQarn_Roln_BazaKomponentow> otworz()
    {
        // The data sources are set before show(), because showing the window rebuilds the
        // implements table from them.
        auto w = std::make_unique<TOQarn_Roln_BazaKomponentow>();
        TRoln_BazaKomponentowLogika &l = w->Logika();
        l.Komponenty = [this] {
            return std::shared_ptr<const TOBXML_Komponenty>(komponenty);
        };
        l.Baza = [this] {
            return static_cast<const TOWarstwaBaz *>(&baza);
        };
        w->UstawWejsciaWirtualne(&wejscia);
        w->show();
        QApplication::processEvents();
        return w;
    }
    // The window with vehicle 1 (SN 100) chosen: rows "Opryskiwacz", "Pług", "Siewnik".
    std::unique_ptr<TOQarn_Roln_BazaKomponentow> otworzZPojazdem()
    {
        auto w = otworz();
        // The hook reads wybrany at the moment of the click, so it has to be set first; the value
        // stays for later clicks.
        wybrany = 1;
        w->bWybierzPojazdClick();
        return w;
    }
    // Types key by key over the selected text: the first accepted digit replaces the old content,
    // and if no key is accepted the old content remains.
    static void wpisz(TOQarn_Roln_BazaKomponentow &w, const QString &tekst)
    {
        w.cbSzerokoscRobocza->selectAll();
        QTest::keyClicks(w.cbSzerokoscRobocza, tekst);
    }
    // The width in the table's file.
    int wPliku(std::int32_t sn, const QString &nazwa)
    {
        // Reads a fresh table from disk, so a width the window holds only in memory does not count
        // as saved.
        TOQarn_BXML_KompRolnicze t;
        t.Wczytaj();
        return t.SzerokoscPrzyrzadu(sn, nazwa);
    }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TOQarn_cxDM dm;
    TOWarstwaBaz baza;
    TOBXML_WejsciaWirtualne wejscia;
    std::shared_ptr<TOBXML_Komponenty> komponenty = std::make_shared<TOBXML_Komponenty>();
    // The picker's next answer, a vehicle ID; 0 stands for a cancelled choice.
    int wybrany = 0;
    std::vector<int> pytania;
};

TEST_F(FarmImplementsEditor, ShowingRebuildsWithoutAVehicleAndTheChoiceListsItsImplements)
{
    auto w = otworz();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Baza rolniczych komponentów"));
    EXPECT_EQ(w->Zakladki->tabText(0), QStringLiteral("Osprzęt"));
    EXPECT_TRUE(QDir(w->FolderCfg()).exists());
    EXPECT_EQ(w->cxGrid->proxy()->rowCount(), 0);
    EXPECT_EQ(w->cbSzerokoscRobocza->text(), QStringLiteral("0"));
    // the rebuild saved every implement of the account: one input, two components per vehicle
    TOQarn_BXML_KompRolnicze t;
    ASSERT_TRUE(t.Wczytaj());
    // 1 + 2 * 2 = 5, saved although no vehicle is chosen and the grid is still empty.
    EXPECT_EQ(t.LiczbaRekordow(), 5);
    // the things that do nothing are shown disabled
    EXPECT_FALSE(w->bDodaj->isEnabled());
    // The menu's entries are disabled, yet the button itself still starts an import, which the
    // exchange test relies on.
    ASSERT_EQ(w->bImportuj->menu()->actions().size(), 2);
    for (QAction *a : w->bImportuj->menu()->actions())
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();

    wybrany = 0; // the picker cancelled: nothing changes
    w->bWybierzPojazdClick();
    EXPECT_EQ(w->cxGrid->proxy()->rowCount(), 0);
    wybrany = 2;
    w->bWybierzPojazdClick();
    EXPECT_EQ(w->ePojazd->text(), QStringLiteral("Kombajn"));
    // a vehicle without virtual inputs still has every component
    ASSERT_EQ(w->cxGrid->proxy()->rowCount(), 2);
    EXPECT_EQ(w->NazwaWWierszu(0), QStringLiteral("Pług"));
    EXPECT_EQ(w->NazwaWWierszu(1), QStringLiteral("Siewnik"));
    wybrany = 1;
    w->bWybierzPojazdClick();
    // The picker is given the vehicle chosen before the click: 0 at first, still 0 after the
    // cancelled choice, then 2 on switching to vehicle 1.
    EXPECT_EQ(pytania, (std::vector<int>{0, 0, 2}));
    ASSERT_EQ(w->cxGrid->proxy()->rowCount(), 3);
    EXPECT_EQ(w->NazwaWWierszu(0), QStringLiteral("Opryskiwacz"));
}

TEST_F(FarmImplementsEditor, WidthBoxTakesDigitsOnly)
{
    auto w = otworzZPojazdem();
    // The cases share one box and run in order: the 25 expected for "abc" is left from "2,5",
    // whose comma is dropped and not read as a decimal mark.
    const struct
    {
        const char *typed;
        const char *shown;
    } cases[] = {{"1800", "1800"}, {"12a3", "123"}, {"-5", "5"},
                 {"2,5", "25"},    {"abc", "25"}, // nothing typed: the box stays as it was
                 {" 7 ", "7"}};
    for (const auto &c : cases) {
        wpisz(*w, QString::fromUtf8(c.typed));
        EXPECT_EQ(w->cbSzerokoscRobocza->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
    // backspace removes
    wpisz(*w, QStringLiteral("15009"));
    QTest::keyClick(w->cbSzerokoscRobocza, Qt::Key_Backspace);
    EXPECT_EQ(w->cbSzerokoscRobocza->text(), QStringLiteral("1500"));
    // Saves to Opryskiwacz in row 0, the row shown once the vehicle is chosen.
    w->bZastosujClick();
    EXPECT_EQ(wPliku(100, QStringLiteral("Opryskiwacz")), 1500);
    // a pasted text goes in as it is and saves as 0, as does an emptied box
    QApplication::clipboard()->setText(QStringLiteral("x9"));
    w->cbSzerokoscRobocza->selectAll();
    // Pasting gets past the digit check on typed keys, so the box can hold letters. Such text must
    // save as 0, not as the 9 it contains.
    QTest::keyClick(w->cbSzerokoscRobocza, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->cbSzerokoscRobocza->text(), QStringLiteral("x9"));
    w->bZastosujClick();
    EXPECT_EQ(wPliku(100, QStringLiteral("Opryskiwacz")), 0);
    // Stores a nonzero width first, so the 0 expected after emptying the box proves a new save and
    // not a leftover of the paste.
    wpisz(*w, QStringLiteral("35"));
    w->bZastosujClick();
    EXPECT_EQ(wPliku(100, QStringLiteral("Opryskiwacz")), 35);
    w->cbSzerokoscRobocza->selectAll();
    QTest::keyClick(w->cbSzerokoscRobocza, Qt::Key_Backspace);
    w->bZastosujClick();
    EXPECT_EQ(wPliku(100, QStringLiteral("Opryskiwacz")), 0);
}

TEST_F(FarmImplementsEditor, ATypedWidthIsSavedByApplyByMovingOnAndByOk)
{
    auto w = otworzZPojazdem();
    ASSERT_EQ(w->NazwaWWierszu(1), QStringLiteral("Pług"));
    w->ZaznaczWiersze({1});
    wpisz(*w, QStringLiteral("250"));
    w->ZaznaczWiersze({2}); // moving to another row saves the one shown
    EXPECT_EQ(wPliku(100, QStringLiteral("Pług")), 250);
    // Both vehicles have a "Pług"; a width is found by serial number and name together.
    EXPECT_EQ(wPliku(200, QStringLiteral("Pług")), 0); // the other vehicle's stays
    EXPECT_EQ(w->cbSzerokoscRobocza->text(), QStringLiteral("0"));
    w->ZaznaczWiersze({1});
    EXPECT_EQ(w->cbSzerokoscRobocza->text(), QStringLiteral("250"));

    // how the window closes decides whether a width typed last is kept
    const struct
    {
        const char *how;
        std::function<void(TOQarn_Roln_BazaKomponentow &)> close;
        // Width expected in the file after closing; 0 means the typed 600 was dropped.
        int kept;
        int result;
    } cases[] = {
            {"OK", [](TOQarn_Roln_BazaKomponentow &o) { o.bOK->click(); }, 600, QDialog::Accepted},
            {"Anuluj", [](TOQarn_Roln_BazaKomponentow &o) { o.bAnuluj->click(); }, 0,
             QDialog::Rejected},
            {"the close box", [](TOQarn_Roln_BazaKomponentow &o) { o.close(); }, 0,
             QDialog::Rejected},
            {"Zastosuj, then Anuluj",
             [](TOQarn_Roln_BazaKomponentow &o) {
                 // Apply has already written 600, and cancelling afterwards does not take it back,
                 // though the dialog still ends as rejected.
                 o.bZastosuj->click();
                 o.bAnuluj->click();
             },
             600, QDialog::Rejected},
    };
    for (const auto &c : cases) {
        auto o = otworzZPojazdem();
        o->ZaznaczWiersze({2});
        ASSERT_EQ(o->NazwaWWierszu(2), QStringLiteral("Siewnik"));
        wpisz(*o, QStringLiteral("600"));
        c.close(*o);
        EXPECT_FALSE(o->isVisible()) << c.how;
        EXPECT_EQ(o->result(), c.result) << c.how;
        EXPECT_EQ(wPliku(100, QStringLiteral("Siewnik")), c.kept) << c.how;
        // every case starts from width 0
        TOQarn_BXML_KompRolnicze t;
        t.Wczytaj();
        // Without this, the 600 kept by "OK" would still be in the file when "Anuluj" expects 0.
        t.Rekord(t.IndeksPrzyrzadu(100, QStringLiteral("Siewnik")))->szerokosc = 0;
        ASSERT_TRUE(t.Zapisz());
    }
    // widths saved earlier stay whatever the closing
    EXPECT_EQ(wPliku(100, QStringLiteral("Pług")), 250);
}

TEST_F(FarmImplementsEditor, SeveralRowsSelectedSaveNothing)
{
    auto w = otworzZPojazdem();
    w->ZaznaczWiersze({0, 1});
    // Fatal, because with a single row selected the rest would test an ordinary save.
    ASSERT_EQ(w->cxGrid->table()->selectionModel()->selectedRows().size(), 2);
    wpisz(*w, QStringLiteral("777"));
    w->bZastosujClick();
    w->ZaznaczWiersze({2}); // back to one row: what was typed over two rows goes nowhere
    // OK saves a pending width of the row shown, so this also proves that 777 was not carried over
    // to "Siewnik".
    w->bOK->click();
    for (const QString &n :
         {QStringLiteral("Opryskiwacz"), QStringLiteral("Pług"), QStringLiteral("Siewnik")})
        EXPECT_EQ(wPliku(100, n), 0) << n.toStdString();
}

// The pending width has to be saved before the list changes. Saved after the switch, 320 could
// land on the "Pług" of SN 200, which has the same name.
TEST_F(FarmImplementsEditor, AWidthTypedBeforeChoosingAnotherVehicleStaysWithItsOwn)
{
    auto w = otworzZPojazdem();
    w->ZaznaczWiersze({1}); // "Pług" of vehicle 1
    wpisz(*w, QStringLiteral("320"));
    wybrany = 2;
    w->bWybierzPojazdClick(); // vehicle 2 has a "Pług" too, its first row
    EXPECT_EQ(wPliku(100, QStringLiteral("Pług")), 320);
    EXPECT_EQ(wPliku(200, QStringLiteral("Pług")), 0);
    EXPECT_EQ(w->cbSzerokoscRobocza->text(), QStringLiteral("0"));
}

TEST_F(FarmImplementsEditor, ARowTheRebuildRemovedCannotBeSaved)
{
    auto w = otworzZPojazdem();
    w->ZaznaczWiersze({0});
    // another window's rebuild dropped the row meanwhile (the virtual input was renamed)
    TOQarn_BXML_KompRolnicze &t = w->Logika().Tabela();
    // Renames the record in the window's table while the grid keeps the old name, so a lookup of
    // SN 100 with "Opryskiwacz" finds nothing to save to.
    t.Rekord(t.IndeksPrzyrzadu(100, QStringLiteral("Opryskiwacz")))->NAZWA = QStringLiteral("X");
    wpisz(*w, QStringLiteral("900"));
    w->bZastosujClick();
    // Checked first, because last() must not be called on an empty list.
    ASSERT_FALSE(ui->callsOf(QStringLiteral("message")).isEmpty());
    EXPECT_EQ(ui->callsOf(QStringLiteral("message")).last().text,
              QStringLiteral("Dane nie zostały zapisane"));
    EXPECT_EQ(ui->callsOf(QStringLiteral("message")).last().caption, QStringLiteral("Błąd"));
}

TEST_F(FarmImplementsEditor, TheAppearanceBroadcastReachesTheOpenWindow)
{
    auto main = std::make_unique<TOOGlowneVL>();
    main->creationHandler();
    main->BezLogowania();
    main->PokazJakPoStarcie();
    auto w = otworz();
    // Opening the window may have refreshed it already, so the check below is on the difference.
    const int before = w->LiczbaOdswiezenWygladu();
    g.Config2Cfg.TytulyBold = true;
    // 3 gives right alignment and 2, further down, centre. The settings are changed before the
    // broadcast, which makes the window take them over.
    g.OpcjeZaaw.setJust(3);
    main->PowiadomOknaNawigacji();
    EXPECT_EQ(w->LiczbaOdswiezenWygladu(), before + 1);
    EXPECT_TRUE(w->Zakladki->font().bold());
    EXPECT_EQ(w->WyrownanieNr() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // The second round goes the other way: bold has to be taken off again, not just put on.
    g.Config2Cfg.TytulyBold = false;
    g.OpcjeZaaw.setJust(2);
    main->PowiadomOknaNawigacji();
    EXPECT_FALSE(w->Zakladki->font().bold());
    EXPECT_EQ(w->WyrownanieNr() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(FarmImplementsEditor, ExchangeMessagesByStatusWithTheWindowDisabled)
{
    RolnEdWymiana wymiana;
    auto w = otworzZPojazdem();
    std::vector<bool> wlaczone;
    // Notes the state at the moment of the request; a look after the click would come too late, as
    // the window is enabled again by then.
    wymiana.przyZadaniu = [&] {
        wlaczone.push_back(w->isEnabled());
    };
    const QString niedozwolona = QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą "
                                                "usługi");
    const struct
    {
        bool eksport;
        int status;
        const char *text; // nullptr: no message
        const char *caption;
    } cases[] = {
            {true, 220, nullptr, "Usługa niedozwolona"},
            {true, 500, "Błąd eksportu: 500", "Uwaga"},
            {true, 0, "Błąd eksportu: 0", "Uwaga"},
            {false, 200, "Import zakończony", "Wykonano"},
            {false, 220, nullptr, "Usługa niedozwolona"},
            {false, 404, "Błąd importu: 404", "Uwaga"},
    };
    // Each round clears the recorded calls and queues one status and one "yes", so it must see one
    // request and one message.
    for (const auto &c : cases) {
        ui->clear();
        wymiana.statusy = {c.status};
        const int przed = wymiana.zadania;
        ui->queueYesNo(true);
        if (c.eksport)
            w->bEksportuj->click();
        else
            w->bImportuj->click();
        EXPECT_EQ(wymiana.zadania, przed + 1) << c.status;
        const auto m = ui->callsOf(QStringLiteral("message"));
        ASSERT_EQ(m.size(), 1) << c.status;
        // A null text in the table stands for the longer refusal in niedozwolona, shown for status
        // 220 in both directions.
        EXPECT_EQ(m[0].text, c.text ? QString::fromUtf8(c.text) : niedozwolona) << c.status;
        EXPECT_EQ(m[0].caption, QString::fromUtf8(c.caption)) << c.status;
        EXPECT_TRUE(w->isEnabled()) << c.status;
    }
    // Six cases with one request each, and the window was disabled during all of them.
    EXPECT_EQ(wlaczone, std::vector<bool>(6, false));
    // the import's rows are listed again
    EXPECT_EQ(w->cxGrid->proxy()->rowCount(), 3);

    // declined: nothing asked, nothing shown
    ui->clear();
    // No "yes" is queued for the two clicks below, so both questions count as declined.
    const int przed = wymiana.zadania;
    w->bEksportuj->click();
    w->bImportuj->click();
    EXPECT_EQ(wymiana.zadania, przed);
    EXPECT_TRUE(ui->callsOf(QStringLiteral("message")).isEmpty());

    // nothing changed since the last exchange: nothing sent, no message
    for (const auto &r : w->Logika().Tabela().Rekordy)
        r->XDATA = r->XMODDATA;
    // The question comes even when there is nothing to send, so an answer has to be ready.
    ui->queueYesNo(true);
    w->bEksportuj->click();
    EXPECT_EQ(wymiana.zadania, przed);
    EXPECT_TRUE(ui->callsOf(QStringLiteral("message")).isEmpty());

    // an empty table is refused before any question
    w->Logika().Tabela().UsunWszystkie();
    w->bEksportuj->click();
    const auto m = ui->callsOf(QStringLiteral("message"));
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].text, QStringLiteral("Lista jest pusta"));
    EXPECT_EQ(m[0].caption, QStringLiteral("Błąd"));
    // Counted since the last clear(): the declined export, the declined import and the confirmed
    // export without changes.
    EXPECT_EQ(ui->callsOf(QStringLiteral("yesno")).size(), 3); // no question for it
}

} // namespace
