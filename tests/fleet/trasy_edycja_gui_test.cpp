// "Trasy": the saved routes listed, sorted, edited through the fields and deleted, over a route
// store of two vehicles.
#include "fleet/ui/TrasyEdycja.h"

#include "core/Oglowny.h"
#include "reporting/common/BazaTras.h"
#include "server/ListaPojazdow.h"
#include "server/WarstwaBaz.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace {

// The two numbers are different keys: ID is what a route stores in IdPojazdu, SN is the device
// number. Tests here refer to vehicles by ID.
TRekPojazdSerwera trasyGui_pojazd(std::int32_t id, std::int32_t sn, const char *nazwa)
{
    TRekPojazdSerwera d;
    d.ID = id;
    d.SN = sn;
    d.Nazwa = nazwa;
    return d;
}

// The window works through the global oglowny and a raw pointer to baza, so both must outlive it.
// TearDown therefore drops the window first and clears the global afterwards. Tests add their
// routes with dodaj and then call otworz, so the first listing already holds them.
struct TrasyEdycjaOkno : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TOWarstwaBaz pojazdy;
    TOBazaTras baza;
    std::unique_ptr<TOTrasyEdycja> okno;

    void SetUp() override
    {
        // The directory has to exist before a route is written, and it lies in the temporary
        // folder, so each test starts with no stored routes.
        g.KatalogBaz = folder.path() + QStringLiteral("BazyXML/T/");
        ASSERT_TRUE(QDir().mkpath(g.KatalogBaz));
        oglowny = &g;
        pojazdy.ZbudujBaze({trasyGui_pojazd(1, 500, "Volvo"), trasyGui_pojazd(2, 600, "Scania")},
                           {}, false);
    }
    void TearDown() override
    {
        okno.reset();
        oglowny = nullptr;
    }
    // A failed ASSERT here only leaves this helper, not the calling test. The route's number is
    // not set; the tests rely on the first route added to an empty store being found as Trasa(1).
    void dodaj(std::int32_t pojazd, const QString &nazwa, TDateTime od, TDateTime do_,
               const QString &opis = {})
    {
        TRekZapisanaTrasa t;
        t.IdPojazdu = pojazd;
        t.Nazwa = nazwa;
        t.Od = od;
        t.Do = do_;
        t.Opis = opis;
        ASSERT_TRUE(baza.Dodaj(t));
    }
    // The store and the name lookup are assigned before show(), because the tests read filled rows
    // directly after it.
    void otworz()
    {
        okno = std::make_unique<TOTrasyEdycja>();
        okno->Logika.Baza = &baza;
        okno->Logika.NazwaPojazdu = [](std::int32_t id) {
            return id == 1 ? QStringLiteral("Volvo") : QStringLiteral("Scania");
        };
        okno->show();
    }
    // Reads the cells through the window's logic in display order, so a sort or a deletion shows
    // in the result. Column 0 is the name, 1 the start, 2 the duration and 3 the vehicle.
    QStringList kolumna(int k) const
    {
        QStringList out;
        for (int r = 0; r < okno->Logika.LiczbaWierszy(); ++r)
            out.append(okno->Logika.Tekst(k, r));
        return out;
    }
};

} // namespace

TEST_F(TrasyEdycjaOkno, ASecondsOnlyChangeIsNone)
{
    // Dates are day counts with the time as a fraction: 46100 is 2026-03-19 and .25 of a day is
    // 06:00, while .75 is 18:00.
    dodaj(1, QStringLiteral("A"), 46100.25, 46100.75);
    dodaj(2, QStringLiteral("B"), 46101.25, 46101.5);
    otworz();
    ASSERT_EQ(okno->WybranyWiersz(), 0);
    EXPECT_EQ(okno->eNazwa->text(), QStringLiteral("A"));
    EXPECT_FALSE(okno->bZast->isEnabled());
    EXPECT_EQ(kolumna(1), (QStringList{"2026-03-19 06:00", "2026-03-20 06:00"}));
    // 06:00:00 to 06:00:40: a click on the control enables "Zastosuj", the seconds change nothing
    okno->eOdT->setTime(QTime(6, 0, 40));
    EXPECT_TRUE(okno->bZast->isEnabled());
    // Choosing a row and calling EkranClick stands for a user's click on another row. The change
    // flag of row 0 is looked at only after that row has been left.
    okno->WybierzWiersz(1);
    okno->EkranClick();
    EXPECT_FALSE(okno->Logika.Wpisy[0].Zmieniony);
    // a minute is a change
    okno->WybierzWiersz(0);
    okno->EkranClick();
    // One minute past the stored 06:00 is the smallest step the list can show, and it must set the
    // flag that forty seconds did not.
    okno->eOdT->setTime(QTime(6, 1, 0));
    okno->WybierzWiersz(1);
    okno->EkranClick();
    EXPECT_TRUE(okno->Logika.Wpisy[0].Zmieniony);
    okno->bZast->click();
    EXPECT_FALSE(okno->bZast->isEnabled());
    // The stored start has moved by exactly the minute, with zero seconds, so the earlier 40
    // seconds left no trace in the route.
    EXPECT_EQ(BazaTras::DataCzasTrasy(baza.Trasa(1)->Od), QByteArray("2026-03-19 06:01:00"));
}

TEST_F(TrasyEdycjaOkno, TwoRoutesOfOneVehicleSortBothWays)
{
    dodaj(1, QStringLiteral("B"), 46100.25, 46100.75);
    dodaj(1, QStringLiteral("A"), 46101.25, 46101.5);
    dodaj(2, QStringLiteral("C"), 46102.25, 46103.5);
    otworz();
    // by name at start, ascending
    EXPECT_EQ(kolumna(0), (QStringList{"A", "B", "C"}));
    // The first double click on another column sorts it ascending. The two Volvo rows tie and come
    // out as A, B, which is the order of the names and not the order in which they were added.
    okno->EkranDblClick(3);
    EXPECT_EQ(kolumna(3), (QStringList{"Scania", "Volvo", "Volvo"}));
    EXPECT_EQ(kolumna(0), (QStringList{"C", "A", "B"}));
    okno->EkranDblClick(3);
    // A second double click on the same column reverses the whole list, ties included: C, A, B
    // becomes B, A, C.
    EXPECT_EQ(kolumna(0), (QStringList{"B", "A", "C"}));
    // the duration: 12 h, 6 h, 1 d 6 h
    okno->EkranDblClick(2);
    // The order follows the length of time, 6 h, 12 h and 30 h. Sorting the written forms as text
    // would put "1 d 6 h" ahead of "12 h" and "6 h".
    EXPECT_EQ(kolumna(0), (QStringList{"A", "B", "C"}));
    okno->EkranDblClick(2);
    EXPECT_EQ(kolumna(0), (QStringList{"C", "B", "A"}));
}

TEST_F(TrasyEdycjaOkno, ALongDescriptionShowsAndKeeps240)
{
    dodaj(1, QStringLiteral("A"), 46100.25, 46100.75);
    // The description is set directly on the stored route after Dodaj, so the window is opened
    // over a text longer than it will show.
    baza.Trasa(1)->Opis = QString(300, u'd');
    otworz();
    EXPECT_EQ(okno->Memo1->toPlainText(), QString(240, u'd'));
    okno->eNazwa->setText(QStringLiteral("A2"));
    // closing asks, and Yes saves
    ui->queueYesNo(true);
    // The pending state is raised by hand in both the logic and the button, so that closing finds
    // something to save. The answer is queued before the click because the question is asked while
    // the click is being handled.
    okno->Logika.ZastosujAktywny = true;
    okno->bZast->setEnabled(true);
    okno->bZamknij->click();
    EXPECT_EQ(ui->callsOf(QStringLiteral("yesno")).at(0).text,
              QStringLiteral("Czy zapisać zmiany?"));
    EXPECT_EQ(baza.Trasa(1)->Nazwa, QStringLiteral("A2"));
    // Only the name was edited, yet saving the row also stores the description as the window held
    // it, cut from 300 to 240 characters.
    EXPECT_EQ(baza.Trasa(1)->Opis, QString(240, u'd'));
    // A second store shares no memory with baza, so what it loads can only come from the files the
    // save wrote.
    TOBazaTras czytana;
    czytana.Wczytaj();
    ASSERT_NE(czytana.Trasa(1), nullptr);
    EXPECT_EQ(czytana.Trasa(1)->Opis, QString(240, u'd'));
}

TEST_F(TrasyEdycjaOkno, DeletingTheLastRow)
{
    // The list opens sorted by name, so rows 0, 1 and 2 are A, B and C.
    dodaj(1, QStringLiteral("A"), 46100.25, 46100.75);
    dodaj(1, QStringLiteral("B"), 46101.25, 46101.5);
    dodaj(2, QStringLiteral("C"), 46102.25, 46103.5);
    otworz();
    // the middle row: the same row number shows the next route
    okno->WybierzWiersz(1);
    okno->EkranClick();
    // Each deletion asks its own question and uses up one queued answer, which is why another is
    // queued before the second click.
    ui->queueYesNo(true);
    okno->Button1->click();
    EXPECT_EQ(kolumna(0), (QStringList{"A", "C"}));
    EXPECT_EQ(okno->WybranyWiersz(), 1);
    EXPECT_EQ(okno->eNazwa->text(), QStringLiteral("C"));
    // the last row: the row number is gone, the fields follow the grid's own selection
    ui->queueYesNo(true);
    okno->Button1->click();
    EXPECT_EQ(kolumna(0), (QStringList{"A"}));
    EXPECT_EQ(baza.Trasy().size(), 1u);
    // Whether the grid keeps a selection after losing its last row is left open. What must hold is
    // that the fields agree with it: the route's name when a row is selected, empty when none is.
    const int r = okno->WybranyWiersz();
    if (r >= 0)
        EXPECT_EQ(okno->eNazwa->text(), QStringLiteral("A"));
    else
        EXPECT_TRUE(okno->eNazwa->text().isEmpty());
    // and the up-down control stays within the data rows
    okno->UpDown1Click(false);
    // Both starting points, no selection and row 0, must end on row 0, the one row left.
    EXPECT_EQ(okno->WybranyWiersz(), 0);
    EXPECT_EQ(okno->eNazwa->text(), QStringLiteral("A"));
}
