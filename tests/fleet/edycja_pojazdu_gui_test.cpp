// "Edycja pojazdu" offscreen through its handlers: the caption and controls, OK with a changed
// name alone, the icon copy with only the own vehicle, the contact check, the identifier field's
// card number, the input descriptions, the reset's order, and the list window.
#include "core/Oglowny.h"
#include "fleet/ui/EdycjaPojazdu.h"
#include "fleet/ui/ListboxView.h"
#include "fleet/ui/PoleIdentyfikatora.h"
#include "platform/ScriptedUiServices.h"
#include "server/WarstwaBaz.h"
#include "support/TestSupport.h"
#include "tables/BXML_OpisyPoj.h"
#include "tables/BXML_Pojazdy.h"
#include "tables/BXML_SygnalyPoj.h"
#include "tables/OtwarteEdytory.h"
#include "tables/TabeleWspolne.h"
#include "tracking/NW_OknaZewnetrzne.h"
#include "tracking/ui/PojazdVL.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// KSY12 carries the fuel norm in tenths, so 85 is shown as 8.5, while KSY31 is shown unchanged as
// 600. ID and SN differ, and they must not be mixed up: the vehicle chooser answers with IDs, the
// editor is opened with an SN.
TRekPojazdSerwera epGuiPojazd(std::int32_t id, std::int32_t sn)
{
    TRekPojazdSerwera d;
    d.ID = id;
    d.SN = sn;
    d.Nazwa = "Bus " + QByteArray::number(id);
    d.Marka = id == 1 ? "MAN" : "DAF";
    d.KSY12 = 85;
    d.KSY31 = 600;
    return d;
}

// The window is built without arguments and reaches the database and the descriptions through
// globals. Two of these point to members of the fixture, so SetUp fills them before the window is
// made and TearDown clears them after it is gone. Server calls and dialogs are replaced by
// functions, so a click handler runs in full without a network or a second window.
struct EdycjaPojazduOkno : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TOWarstwaBaz baza;
    std::unique_ptr<TOEdycjaPojazdu> w;
    int ikony = 0;
    // The IDs the vehicle chooser will answer with. The function set in SetUp reads them when it
    // is called, so a test can fill them in later.
    std::vector<std::int32_t> wybrane;

    void SetUp() override
    {
        g.KatalogBaz = folder.path() + QStringLiteral("BazyXML/T/");
        ASSERT_TRUE(QDir().mkpath(g.KatalogBaz));
        oglowny = &g;
        glowny::TabelaOpisowPojazdow = std::make_shared<TOBXML_OpisyPoj>();
        baza.ZbudujBaze({epGuiPojazd(1, 500), epGuiPojazd(2, 600)}, {}, false);
        OWarstwaBaz = &baza;
        w = std::make_unique<TOEdycjaPojazdu>();
        w->prawoEdycji = [] { return true; };
        w->wybierzPojazdy = [this](const std::vector<std::int32_t> &) {
            return std::optional<std::vector<std::int32_t>>(wybrane);
        };
        // Counts the sends, so a test can tell a saved icon from a copied one; 200 is the status
        // for success.
        w->Logika.Serwer.zapiszIkone = [this](QByteArrayView, std::int32_t, std::int32_t) {
            ++ikony;
            return 200;
        };
        w->Logika.Serwer.ustawKSYS = [](QByteArrayView, std::int32_t, std::int32_t) { return 200; };
        w->Przygotuj(500);
    }
    void TearDown() override
    {
        // The window goes first, while the globals it works through still point to living objects.
        w.reset();
        OWarstwaBaz = nullptr;
        glowny::TabelaOpisowPojazdow.reset();
        oglowny = nullptr;
    }
};

TEST_F(EdycjaPojazduOkno, ShowsTheVehicleWithItsCaptionAndRight)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Edycja pojazdu  SN:500"));
    ASSERT_NE(w->Logika.Pojazd(), nullptr);
    EXPECT_EQ(w->Logika.Pola.nazwa, QStringLiteral("Bus 1"));
    EXPECT_EQ(w->eNazwa->text(), QStringLiteral("Bus 1"));
    EXPECT_EQ(w->eNormaSpal->text(), QStringLiteral("8.5"));
    EXPECT_EQ(w->ePojZbiornika->text(), QStringLiteral("600"));
    EXPECT_TRUE(w->eNazwa->isEnabled());
    EXPECT_TRUE(w->bUstawienia->isEnabled()) << "the settings dialog asks for its own right";

    // The changed answer takes effect through the new Przygotuj, which sets the controls by the
    // right.
    w->prawoEdycji = [] { return false; };
    w->Przygotuj(500);
    for (QWidget *c : std::initializer_list<QWidget *>{w->eNazwa, w->eNormaSpal, w->eIdentyfikator,
                                                       w->bZmienSymbol, w->bEksport})
        EXPECT_FALSE(c->isEnabled());
}

TEST_F(EdycjaPojazduOkno, OKWithAChangedNameAloneWritesNothing)
{
    w->eNazwa->setText(QStringLiteral("Inny"));
    w->OKClick();
    EXPECT_EQ(baza.PojazdWgSN(500)->NazwaTekst(), QStringLiteral("Bus 1"));
    EXPECT_EQ(glowny::TabelaOpisowPojazdow->LiczbaRekordow(), 0);

    // a changed alarm box is saved, and the vehicle without a description gets a local one
    w->Przygotuj(500);
    // Box 2 stands for bit 2, so ticking it alone gives 0b100.
    w->cbAl[2]->setChecked(true);
    w->OKClick();
    EXPECT_EQ(baza.PojazdWgSN(500)->BityAlarmowWejsc, 0b100);
    ASSERT_NE(glowny::TabelaOpisowPojazdow->OpisPojazdu(500), nullptr);
    EXPECT_LT(glowny::TabelaOpisowPojazdow->OpisPojazdu(500)->XID, 0);
}

// The pair 7, 9 is the high and the low part of the icon, so IKLO becomes 9. The copy first saves
// the icon that was changed, and that is the one send counted. The own vehicle is left out of the
// copy's list for the server, so with only ID 1 chosen there is nobody left for a second send.
TEST_F(EdycjaPojazduOkno, TheIconCopyWithOnlyTheOwnVehicleSendsNothing)
{
    w->ustalIkone = [](std::int32_t, std::int32_t) {
        return std::optional<std::pair<std::int32_t, std::int32_t>>({7, 9});
    };
    w->ZmienSymbolClick();
    EXPECT_TRUE(w->Logika.IkonaZmieniona);
    wybrane = {1};
    w->IkonaInnymClick();
    EXPECT_EQ(ikony, 1) << "only the save of the changed icon";
    EXPECT_EQ(baza.PojazdWgSN(500)->IKLO, 9);
    // A fresh table read from the disk shows that the icon reached the settings file and not just
    // the vehicle in memory.
    TOBXML_Pojazdy t;
    t.Wczytaj();
    ASSERT_NE(t.PojazdWgSN(500), nullptr);
    EXPECT_EQ(t.PojazdWgSN(500)->IKL, 9);
}

TEST_F(EdycjaPojazduOkno, ProgrammingOpensOnlyAfterTheContactCheck)
{
    int otwarte = 0;
    w->programowanie = [&otwarte] { ++otwarte; };
    // The pass without contact must add nothing, so the two clicks together open the window once.
    for (const bool kontakt : {false, true}) {
        w->kontakt = [kontakt] { return kontakt; };
        w->ProgramowanieClick();
    }
    EXPECT_EQ(otwarte, 1);
}

// Ten digits followed by Enter are taken as a card number and replaced by an identifier of at most
// 16 bits. The exact result is not compared, only that the text changed and is a number up to
// 65535.
TEST_F(EdycjaPojazduOkno, TheIdentifierFieldTakesACardNumberAndTheReader)
{
    w->show();
    w->eIdentyfikator->setFocus();
    QTest::keyClicks(w->eIdentyfikator, QStringLiteral("1234567890"));
    QTest::keyClick(w->eIdentyfikator, Qt::Key_Return);
    EXPECT_NE(w->eIdentyfikator->text(), QStringLiteral("1234567890"));
    bool ok = false;
    const int id = w->eIdentyfikator->text().toInt(&ok);
    EXPECT_TRUE(ok);
    EXPECT_LE(id, 65535);
    EXPECT_TRUE(w->isVisible()) << "Enter in the field does not close the editor";

    // A reader answer of 0 means that no card was read and leaves the typed "12" alone; 4660
    // replaces it.
    for (const std::uint16_t odczyt : {std::uint16_t(0), std::uint16_t(4660)}) {
        w->eIdentyfikator->setText(QStringLiteral("12"));
        w->czytnikKart = [odczyt] { return odczyt; };
        w->CzytnikClick();
        EXPECT_EQ(w->eIdentyfikator->text(), odczyt ? QStringLiteral("4660") : QStringLiteral("12"));
    }
    w->hide();
}

// Preparing the editor does not raise the flag: show does, and reject lowers it again.
TEST_F(EdycjaPojazduOkno, TheOpenFlagIsHeldWhileShown)
{
    EXPECT_FALSE(velmo::otwarteEdytory().OtwartaEdycjaPojazdu);
    w->show();
    EXPECT_TRUE(velmo::otwarteEdytory().OtwartaEdycjaPojazdu);
    w->reject();
    EXPECT_FALSE(velmo::otwarteEdytory().OtwartaEdycjaPojazdu);
}

// The handler asks for the definitions of one chosen vehicle after another, turning IDs 1 and 2
// into SNs 500 and 600. The first answers with a block for input 3 and the second with nothing,
// which does not spoil what the first one gave.
TEST_F(EdycjaPojazduOkno, TheInputDescriptionsOfOneAndOfManyVehicles)
{
    wybrane = {1, 2};
    std::vector<std::int32_t> zapytane;
    w->definicjeSygnalow = [&zapytane](std::int32_t sn) {
        zapytane.push_back(sn);
        // a block carries every field once
        return sn == 500 ? QByteArray("<SYGNAL>\n<RJ>1</RJ>\n<IDN>3</IDN>\n<O0>0</O0>\n<O1>0</O1>\n"
                                      "<OS>0</OS>\n<N0>Zamkniete</N0>\n<N1>Otwarte</N1>\n"
                                      "<NS></NS>\n<I0>1</I0>\n<I1>2</I1>\n<IS>0</IS>\n"
                                      "<A0>0</A0>\n<A1>0</A1>\n<AS>0</AS>\n</SYGNAL>\n")
                         : QByteArray();
    };
    // Taken before the click, because the counter belongs to the class and not to this test, so
    // only its growth can be checked.
    const auto generacja = TOBXML_SygnalyPoj::Generacja();
    w->PobierzOpisyWieluClick();
    EXPECT_EQ(zapytane, (std::vector<std::int32_t>{500, 600}));
    EXPECT_GT(TOBXML_SygnalyPoj::Generacja(), generacja) << "the readers told to reload";
    w->ListBox1->setCurrentRow(1); // "wejście 3"
    // The texts cross over: the first field shows N1 and the second N0.
    EXPECT_EQ(w->Edit1->text(), QStringLiteral("Otwarte"));
    EXPECT_EQ(w->Edit2->text(), QStringLiteral("Zamkniete"));
    w->ListBox1->setCurrentRow(0);
    EXPECT_TRUE(w->Edit1->text().isEmpty());

    int zlecone = 0;
    // The single download is ordered for the vehicle being edited, even though wybrane still holds
    // two IDs.
    w->zlecOpisyWejsc = [&zlecone](std::int32_t sn) {
        zlecone = sn;
        return true;
    };
    w->PobierzOpisyClick();
    EXPECT_EQ(zlecone, 500);
}

// The changed phone number makes OK save, and that save creates the descriptions file the reset
// has to remove. A No leaves the file and the program alone.
TEST_F(EdycjaPojazduOkno, TheResetDeletesBothTablesThenEndsTheProgram)
{
    w->eNrTelKier->setText(QStringLiteral("5"));
    w->OKClick();
    const QString opisy = TOBXML_OpisyPoj().PlikBin();
    ASSERT_TRUE(QFile::exists(opisy));
    bool zakonczono = false;
    // The checks sit inside the ending itself, so they see the state at that moment: the file is
    // already deleted and the shared table released.
    w->zakonczProgram = [&] {
        zakonczono = true;
        EXPECT_FALSE(QFile::exists(opisy)) << "the files go before the ending";
        EXPECT_EQ(glowny::TabelaOpisowPojazdow, nullptr);
    };
    ui->queueYesNo(false);
    w->ResetClick();
    EXPECT_FALSE(zakonczono);
    EXPECT_TRUE(QFile::exists(opisy));
    ui->queueYesNo(true);
    w->ResetClick();
    EXPECT_TRUE(zakonczono);
    EXPECT_TRUE(ui->messages().contains(QStringLiteral("Wykonano. Aplikacja zostanie wyłączona")));
}

// All three records fit into one slice, so a single answer of 500 fails the lot and the report
// says 0/3.
TEST_F(EdycjaPojazduOkno, TheExportReportsAShortfall)
{
    for (int i = 0; i < 3; ++i) {
        auto r = glowny::TabelaOpisowPojazdow->NowyRekord();
        r->SN = 900 + i;
        glowny::TabelaOpisowPojazdow->Dodaj(std::move(r));
    }
    w->Logika.Serwer.wyslijOpisy = [](TOBXML_OpisyPoj &, const std::vector<TRekOpisyPoj *> &) {
        return 500;
    };
    ui->queueYesNo(true);
    w->EksportClick();
    EXPECT_TRUE(ui->messages().contains(QStringLiteral("Nie wyeksportowano wszystkich opisów: 0/3")));
}

TEST(EdycjaPojazduOtwieranie, TheOneVehicleWindowOpensTheEditorWhereTheProgramHasIt)
{
    velmo::test::TempProgramFolder dir;
    // Each call builds a new window, since the button is enabled or not by whether the hook is set
    // when the window gets its vehicle.
    const auto okno = [] {
        TPojazdVLLogika::TUslugi u;
        u.teraz = [] { return 46000.5; };
        u.pojazdBazy = [](std::int32_t) {
            return std::optional<TPojazdVLLogika::TDaneBazy>(TPojazdVLLogika::TDaneBazy{
                    77, QStringLiteral("Bus 5"), QStringLiteral("WX 5"), {}, QStringLiteral("Ford")});
        };
        auto w = std::make_unique<TOPojazdVL>(std::move(u));
        w->UstawPojazd(5);
        return w;
    };
    auto &hak = velmo::sledzenie::hakiOkienNW().edycjaPojazdu;
    // The hook is shared by the whole program, so its old value is kept and put back after the
    // click.
    const auto bylo = hak;
    hak = {};
    EXPECT_FALSE(okno()->GEdycja->isEnabled());
    std::vector<std::int32_t> otwarte;
    hak = [&](std::int32_t sn) { otwarte.push_back(sn); };
    auto w = okno();
    ASSERT_TRUE(w->GEdycja->isEnabled());
    w->GEdycja->click();
    hak = bylo;
    // The window was given 5, but the editor is opened with 77, the number that pojazdBazy
    // returned for it.
    EXPECT_EQ(otwarte, std::vector<std::int32_t>{77});
}

// Rows count from 0, so after two lines the current row 1 is the one added last.
TEST(ListboxView, AddsAndSelectsLines)
{
    TOListboxView v;
    v.DodajIZaznacz(QStringLiteral("a"));
    v.DodajIZaznacz(QStringLiteral("b"));
    EXPECT_EQ(v.ListBox1->count(), 2);
    EXPECT_EQ(v.ListBox1->currentRow(), 1);
    EXPECT_TRUE(v.windowFlags() & Qt::Tool);
}

} // namespace
