// The information-field dialog and the vehicle note, offscreen through their handlers: which
// position a choice goes to, the editing right, "Ustal innym" writing other vehicles at once, and
// the note's records (made only for a text, kept when emptied, stored into the table current when
// storing, at most 1023 characters).
#include "core/Oglowny.h"
#include "fleet/PolaInformacyjne.h"
#include "fleet/ui/EdycjaPojazdu_DefZegInfo.h"
#include "fleet/ui/NotkaPojED.h"
#include "server/WarstwaBaz.h"
#include "support/TestSupport.h"
#include "tables/BXML_NotkiPoj.h"
#include "tables/BXML_Pojazdy.h"
#include "tables/TabeleWspolne.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// The ID and the SN differ in these records (1 and 500, 2 and 600), so code that mixes them up
// finds no vehicle. The name comes from the ID: 3 gives "WX 1003", which the "Ustal innym" test
// expects in a settings record made from nothing.
TRekPojazdSerwera pojazdPolaTest(std::int32_t id, std::int32_t sn)
{
    TRekPojazdSerwera d;
    d.ID = id;
    d.SN = sn;
    d.Nazwa = "WX " + QByteArray::number(1000 + id);
    return d;
}

// The globals oglowny and OWarstwaBaz point at members of this fixture while a test runs. Both
// must be set before a dialog handler runs and cleared before the members are destroyed.
struct PolaInformacyjne : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    Toglowny g;
    TOWarstwaBaz baza;
    TOEdycjaPojazdu_DefZegInfo dlg;
    bool prawo = true;
    std::vector<std::int32_t> wybrane;
    void SetUp() override
    {
        g.KatalogBaz = folder.path() + QStringLiteral("BazyXML/T/");
        ASSERT_TRUE(QDir().mkpath(g.KatalogBaz));
        oglowny = &g;
        baza.ZbudujBaze({pojazdPolaTest(1, 500), pojazdPolaTest(2, 600), pojazdPolaTest(3, 700)}, {},
                        false);
        OWarstwaBaz = &baza;
        // Both hooks read the fixture's members when they are called, so a test can change prawo
        // or wybrane after SetUp and the dialog sees the new value.
        dlg.prawoEdycji = [this] { return prawo; };
        dlg.wybierzPojazdy = [this] { return wybrane; };
    }
    void TearDown() override
    {
        OWarstwaBaz = nullptr;
        oglowny = nullptr;
    }
    // setChecked works on a disabled button too, so a case without the editing right can still
    // move the choice and show that OK takes nothing from it.
    void wybierz(int kod) { dlg.Wybory[std::size_t(kod)]->setChecked(true); }
};

TEST_F(PolaInformacyjne, ChoicesGoToThePositionShownAndUnclickedOnesKeepTheirCodes)
{
    // The steps run between Przygotuj and OKClick. The expected codes are compared just where the
    // flag is 1; for a refused edit the flag alone is checked.
    struct Przypadek
    {
        const char *nazwa;
        std::function<void(PolaInformacyjne &)> kroki;
        bool prawo;
        velmo::flota::TPolaInformacyjne wynik;
        int flaga;
    } przypadki[] = {
            {"OK at once", [](PolaInformacyjne &) {}, true, {4, 5, 8, 9}, 1},
            // position 1 is the one shown when the dialog opens: its changed choice is kept
            {"position 1 changed before any click", [](PolaInformacyjne &t) { t.wybierz(1); },
             true, {1, 5, 8, 9}, 1},
            {"position 2 and 4 changed",
             [](PolaInformacyjne &t) {
                 // PozycjaClick counts from 0, so 1 is position 2 and 3 is position 4. From {4, 5,
                 // 8, 9} the two choices give {4, 14, 8, 9} and then {4, 14, 8, 0}.
                 t.dlg.PozycjaClick(1);
                 t.wybierz(14);
                 t.dlg.PozycjaClick(3);
                 t.wybierz(0);
             },
             true, {4, 14, 8, 0}, 1},
            {"without the right nothing is taken",
             [](PolaInformacyjne &t) {
                 t.dlg.PozycjaClick(2);
                 t.wybierz(2);
             },
             false, {4, 5, 8, 9}, 0},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // The right is set before Przygotuj, because the enabled state of the buttons is checked
        // straight after it. One dialog serves all the cases, so Przygotuj must also go back to
        // position 1 and its code 4, whatever the case before left behind.
        prawo = p.prawo;
        dlg.Przygotuj({4, 5, 8, 9});
        EXPECT_TRUE(dlg.Pozycje[0]->isChecked());
        EXPECT_TRUE(dlg.Wybory[4]->isChecked());
        EXPECT_EQ(dlg.Wybory[0]->isEnabled(), p.prawo);
        EXPECT_EQ(dlg.bUstalInnym->isEnabled(), p.prawo);
        p.kroki(*this);
        dlg.OKClick();
        EXPECT_EQ(dlg.Wynik, p.flaga);
        if (p.flaga) {
            EXPECT_EQ(dlg.Kody, p.wynik);
        }
    }
    EXPECT_EQ(velmo::flota::NazwaWyboruPola(11), QStringLiteral("Motogodziny (v56)"));
    EXPECT_EQ(velmo::flota::PodpowiedzWyboruPola(9),
              QStringLiteral("Czas trwania aktualnego postoju (tylko w śledzeniu)"));
}

TEST_F(PolaInformacyjne, UstalInnymWritesTheChosenVehiclesAtOnceAndLeavesTheResultUnset)
{
    // vehicle 600 has its settings record already, 700 none
    {
        // This table is written and gone before the dialog opens the file. TK1 is a field the
        // dialog has no business with; it shows later whether the existing record was changed in
        // place or replaced.
        TOBXML_Pojazdy u;
        auto r = std::make_unique<TRekPojazdy>();
        r->SN = 600;
        r->NAZWA = QStringLiteral("Chłodnia");
        r->TK1 = QStringLiteral("601234567");
        u.Dodaj(std::move(r));
        ASSERT_TRUE(u.Zapisz());
    }
    dlg.Przygotuj({0, 0, 0, 0});
    dlg.PozycjaClick(1);
    wybierz(12);
    // nothing chosen stops it
    wybrane = {};
    dlg.UstalInnymClick();
    EXPECT_EQ(baza.PojazdWgId(2)->PozycjeInformacji, (velmo::flota::TPolaInformacyjne{}));

    wybrane = {2, 3, 42};
    dlg.UstalInnymClick();
    // ID 42 is not in the base and must be passed over without stopping the other two. The whole
    // set of four codes is written, so the untouched positions arrive as 0.
    const velmo::flota::TPolaInformacyjne oczekiwane{0, 12, 0, 0};
    EXPECT_EQ(baza.PojazdWgId(2)->PozycjeInformacji, oczekiwane);
    EXPECT_EQ(baza.PojazdWgId(3)->PozycjeInformacji, oczekiwane);
    EXPECT_EQ(baza.PojazdWgId(1)->PozycjeInformacji, (velmo::flota::TPolaInformacyjne{}));
    // A fresh table reads the file again, so these checks see what reached the disk. 600 keeps its
    // phone number, 700 gets a new record named from the base, and 500, which was not chosen, gets
    // none.
    TOBXML_Pojazdy u;
    u.Wczytaj();
    ASSERT_NE(u.PojazdWgSN(600), nullptr);
    EXPECT_EQ(u.PojazdWgSN(600)->ZP, oczekiwane);
    EXPECT_EQ(u.PojazdWgSN(600)->TK1, QStringLiteral("601234567"));
    ASSERT_NE(u.PojazdWgSN(700), nullptr);
    EXPECT_EQ(u.PojazdWgSN(700)->ZP, oczekiwane);
    EXPECT_EQ(u.PojazdWgSN(700)->NAZWA, QStringLiteral("WX 1003"));
    EXPECT_EQ(u.PojazdWgSN(500), nullptr);
    // then "Anuluj": the opener takes nothing over
    dlg.reject();
    // The other vehicles stay written although the result is 0: cancelling concerns just the
    // vehicle the dialog was opened for.
    EXPECT_EQ(dlg.Wynik, 0);
}

// The note window finds its table through the shared pointer glowny::TabelaNotekPojazdow, so a
// test can exchange the table while a window is open.
struct NotkaPojazdu : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    // The initialiser uses folder, so folder has to stay declared above it.
    QString tabele = folder.path() + QStringLiteral("T/");
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(tabele));
        glowny::TabelaNotekPojazdow = std::make_shared<TOBXML_NotkiPoj>(nullptr, tabele);
    }
    void TearDown() override { glowny::TabelaNotekPojazdow.reset(); }
    // Counts through a separate table object that reads the file, so records held just in memory
    // are not counted.
    static std::size_t zapisane(const QString &folder)
    {
        TOBXML_NotkiPoj t(nullptr, folder);
        t.Wczytaj();
        return t.Rekordy.size();
    }
};

// The blocks depend on their order: the second makes the note of 500, and the third opens and
// empties it.
TEST_F(NotkaPojazdu, ARecordOnlyForATextAnEmptiedNoteStaysAndTheCurrentTableIsWritten)
{
    {
        TONotkaPojED d;
        d.UstawSN(500);
        EXPECT_TRUE(d.Memo->toPlainText().isEmpty());
        d.ZapiszClick();
        EXPECT_EQ(zapisane(tabele), 0u);
    }
    {
        TONotkaPojED d;
        d.UstawSN(500);
        d.Memo->setPlainText(QStringLiteral("Wymiana opon\nw czwartek"));
        d.ZapiszClick();
        const TRekBXML_NotkaPoj *n = glowny::TabelaNotekPojazdow->NotkaPojazdu(500);
        ASSERT_NE(n, nullptr);
        // A note made in this window gets an XID below 0, and its name starts with the SN.
        EXPECT_LT(n->XID, 0);
        EXPECT_EQ(n->NAZWA, QStringLiteral("500;Notka_01"));
        EXPECT_EQ(n->S_TR, QStringLiteral("Wymiana opon\nw czwartek"));
        EXPECT_EQ(zapisane(tabele), 1u);
    }
    {
        // a background import puts a new table in place while the note is open: the text goes
        // into the new one
        TONotkaPojED d;
        d.UstawSN(500);
        EXPECT_EQ(d.Memo->toPlainText(), QStringLiteral("Wymiana opon\nw czwartek"));
        auto nowa = std::make_shared<TOBXML_NotkiPoj>(nullptr, tabele);
        nowa->Wczytaj();
        glowny::TabelaNotekPojazdow = nowa;
        d.Memo->clear();
        d.ZapiszClick();
        // The record is looked up in the new table. A window that held on to the table it was
        // opened with would write the text where nothing reads it any more. The emptied record
        // stays, so the count on disk is still 1.
        const TRekBXML_NotkaPoj *n = nowa->NotkaPojazdu(500);
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(n->S_TR.isEmpty());
        EXPECT_EQ(zapisane(tabele), 1u);
    }
    {
        TONotkaPojED d;
        d.UstawSN(600);
        // 1100 characters are over the limit of 1023, so the last 77 are cut as the text is set,
        // before anything is stored.
        d.Memo->setPlainText(QString(1100, QLatin1Char('x')));
        EXPECT_EQ(d.Memo->toPlainText().size(), TONotkaPojED::kMaksZnakow);
        // without a server the pull fails and the note is shown as it was
        d.OdczytZSerwera();
        // 600 has no stored note, so showing it again empties the field and the unsaved text is
        // gone.
        EXPECT_TRUE(d.Memo->toPlainText().isEmpty());
    }
}

} // namespace
