// The download console window and its new job dialog: the dialog's controls into the job
// parameters, the "DDD" mode's close button with and without a notification area, the tray's
// "Pokaż okno pobierania", and "Ponów transmisję" / "Usuń zaznaczone" on the selected rows.
#include "tacho/ui/PobieranieDDD.h"

#include "core/Oglowny.h"
#include "platform/ScriptedCardReader.h"
#include "support/TestSupport.h"
#include "tacho/DDD_SMC.h"
#include "tacho/PobieranieDDDEkran.h"
#include "tacho/RamkiDDD.h"
#include "tacho/ui/PobieranieDDD_Zlec.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// 2026-12-28 12:00
constexpr TDateTime kTeraz = 46384.5;
// The calendar day of kTeraz. The two must change together: the dialog takes its clock from
// kTeraz, while the dates the tests expect are counted from kDzis.
const QDate kDzis(2026, 12, 28);

// Builds a dialog on the fixed clock and calls FormShow directly, so no window has to appear.
// Rodzina goes in first because the title and the state of the driver button, checked after
// FormShow, differ by family.
std::unique_ptr<TOPobieranieDDD_Zlec> dialog(int rodzina)
{
    auto d = std::make_unique<TOPobieranieDDD_Zlec>([] { return kTeraz; }, nullptr);
    d->Rodzina = rodzina;
    d->FormShow();
    return d;
}

// A console window over a temporary folder and a scripted reader. Members are destroyed in reverse
// order, so the folder has to stay declared before the window: the window writes its tables there
// when it goes.
struct Konsola
{
    velmo::test::TempProgramFolder folder;
    std::unique_ptr<TOPobieranieDDD> w;

    Konsola()
    {
        auto reader = std::make_unique<velmo::ScriptedCardReader>();
        reader->setReaders({QStringLiteral("Virtual PCD 00 00")});
        TUslugiKonsoliDDD u;
        u.Teraz = [] {
            return kTeraz;
        };
        u.FolderTabel = folder.path();
        u.FolderProgramu = folder.path();
        w = std::make_unique<TOPobieranieDDD>(
                nullptr, std::make_unique<TODDD_SMC>(std::move(reader)), std::move(u), false);
        // Stopped so that no one-second tick can touch the jobs while a test is looking at them. A
        // test that needs the timer starts it itself.
        w->Timer1.stop();
    }
    // Puts a job straight into the console's list and returns it for further changes. The list
    // takes ownership, so the reference is good only until that job is removed.
    TRekZadanieDDD &dodaj(int id, bool aktywne = false, int kolejnosc = 0)
    {
        auto z = std::make_unique<TRekZadanieDDD>();
        z->IdPojazdu = id;
        z->SN = 10000 + id;
        z->NazwaPojazdu = QStringLiteral("Pojazd ") + QString::number(id);
        z->Rodzaj = TRekZadanieDDD::RodzajJednokrotnie;
        z->Maska = RamkiDDD::MaskaZadania(0x1F);
        z->LimitProb = 3;
        z->Aktywne = aktywne;
        z->Kolejnosc = kolejnosc;
        TRekZadanieDDD *r = w->Konsola().Zadania().dodaj(std::move(z));
        // The job went into the list directly, so the index and the grid are brought up to date by
        // hand, the index before the view is refreshed.
        w->Konsola().BudujIndeks();
        w->Odswiez();
        return *r;
    }
    // Replaces the selection with whole rows, given by their position in the grid and not by
    // vehicle id. The old selection is cleared once, before the loop; clearing with each select
    // would leave only the last row, so {1, 3} would end as {3}.
    void zaznacz(std::initializer_list<int> wiersze)
    {
        QItemSelectionModel *s = w->Ekran->selectionModel();
        s->clearSelection();
        for (int r : wiersze)
            s->select(w->ModelZadan->index(r, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

} // namespace

TEST(TOPobieranieDDD_Zlec, InitialStateAndFamilies)
{
    auto d = dialog(1);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Pobranie danych tachografu"));
    EXPECT_FALSE(d->eKier->isEnabled());
    EXPECT_EQ(d->ePojazd->text(), QStringLiteral("Wybierz pojazdy"));
    EXPECT_EQ(d->eKier->text(), QStringLiteral("Wybierz kierowców"));
    EXPECT_TRUE(d->cbOkresOkres->isChecked());
    // The default period leaves out the running day: with today at 12-28 it goes from 12-21 to
    // 12-27, seven full days.
    EXPECT_EQ(d->OkresDo->date(), kDzis.addDays(-1));
    EXPECT_EQ(d->OkresOd->date(), kDzis.addDays(-7));
    EXPECT_EQ(d->eIlDni->text(), QStringLiteral("7"));
    EXPECT_FALSE(d->eIlDni->isEnabled()); // only with "Co "
    EXPECT_EQ(d->eRetrans->text(), QStringLiteral("3"));
    EXPECT_TRUE(d->cbTLast->isChecked());
    // The period choices exclude each other, so clicking this one also releases the date range
    // choice. The day count and its label follow it, and are disabled again when the test choice
    // takes over.
    d->cbOkresPeriod->click();
    EXPECT_TRUE(d->eIlDni->isEnabled());
    EXPECT_TRUE(d->lIlDni->isEnabled());
    d->cbOkresTest->click();
    EXPECT_FALSE(d->eIlDni->isEnabled());

    auto k = dialog(2);
    EXPECT_EQ(k->windowTitle(), QStringLiteral("Pobranie danych kierowców"));
    EXPECT_TRUE(k->eKier->isEnabled());
}

TEST(TOPobieranieDDD_Zlec, PickersFillTheLists)
{
    auto d = dialog(2);
    std::vector<std::int32_t> podane;
    std::vector<std::int32_t> wybor = {501, 502, 507};
    d->WybierzPojazdy = [&](const std::vector<std::int32_t> &obecne) {
        podane = obecne;
        return wybor;
    };
    d->ePojazdClick();
    EXPECT_EQ(d->Pojazdy, wybor);
    EXPECT_EQ(d->ePojazd->text(), QStringLiteral("Wybrano: 3"));
    // the picker gets the dialog's vehicles; a cancelled choice keeps them
    wybor.clear();
    // For vehicles an empty result counts as a cancelled choice, so the three already picked stay.
    // The picker is still offered those three, which podane shows.
    d->ePojazdClick();
    EXPECT_EQ(podane, (std::vector<std::int32_t>{501, 502, 507}));
    EXPECT_EQ(d->Pojazdy.size(), 3u);

    // The driver picker reports a cancelled choice differently: it returns an empty optional, not
    // an empty list, and it gets no current selection as an argument.
    std::optional<std::vector<std::int32_t>> kierowcy = std::vector<std::int32_t>{11, 12};
    d->WybierzKierowcow = [&] {
        return kierowcy;
    };
    d->eKierClick();
    EXPECT_EQ(d->Kierowcy, (std::vector<std::int32_t>{11, 12}));
    EXPECT_EQ(d->eKier->text(), QStringLiteral("Wybrano: 2"));
    kierowcy.reset(); // cancelled: kept
    d->eKierClick();
    EXPECT_EQ(d->Kierowcy.size(), 2u);
}

TEST(TOPobieranieDDD_Zlec, ZlecConvertsTheControls)
{
    using Z = TRekZadanieDDD;
    // One row of the table: the family the dialog opens with, a step that sets its controls and a
    // check on the resulting parameters. Each case gets a new dialog, so no setting carries over
    // to the next.
    struct P
    {
        const char *nazwa;
        int rodzina;
        std::function<void(TOPobieranieDDD_Zlec &)> ustaw;
        std::function<void(const TParametryZleceniaDDD &)> sprawdz;
    };
    const std::vector<P> przypadki = {
            {"a test from the driver button becomes family 1", 2,
             [](auto &d) { d.cbOkresTest->setChecked(true); },
             [](const auto &p) {
                 // The dialog was opened for family 2, yet the test choice turns the job into
                 // family 1. The next case shows that the driver family survives a real download.
                 EXPECT_EQ(p.Rodzina, 1);
                 EXPECT_EQ(p.Rodzaj, Z::RodzajTest);
             }},
            {"a driver download stays family 2", 2,
             [](auto &d) { d.cbOkresJedenRaz->setChecked(true); },
             [](const auto &p) {
                 EXPECT_EQ(p.Rodzina, 2);
                 EXPECT_EQ(p.Rodzaj, Z::RodzajJednokrotnie);
             }},
            {"both ignition boxes give only on", 1,
             [](auto &d) {
                 d.cbACCon->setChecked(true);
                 d.cbAccOff->setChecked(true);
                 d.cbKierLog->setChecked(true);
             },
             [](const auto &p) {
                 // With both boxes ticked, "on" wins and "off" is dropped, so the two flags are
                 // never both set here. The driver condition is independent of them.
                 EXPECT_TRUE(p.TylkoStacyjkaWl);
                 EXPECT_FALSE(p.TylkoStacyjkaWyl);
                 EXPECT_TRUE(p.TylkoZKierowca);
             }},
            {"ignition off alone", 1, [](auto &d) { d.cbAccOff->setChecked(true); },
             [](const auto &p) {
                 EXPECT_FALSE(p.TylkoStacyjkaWl);
                 EXPECT_TRUE(p.TylkoStacyjkaWyl);
             }},
            {"a period ending today ends yesterday", 1, [](auto &d) { d.OkresDo->setDate(kDzis); },
             [](const auto &p) {
                 // The case picks no kind of its own; this is the date range choice the dialog
                 // opens with. Its end is pulled back from 12-28 to 12-27, while the start stays
                 // at 12-21.
                 EXPECT_EQ(p.Rodzaj, Z::RodzajOkres);
                 EXPECT_EQ(p.OkresDo, velmo::fromQDate(kDzis.addDays(-1)));
                 EXPECT_EQ(p.OkresOd, velmo::fromQDate(kDzis.addDays(-7)));
             }},
            {"today allowed", 1,
             [](auto &d) {
                 d.cbDzienAkt->setChecked(true);
                 d.OkresDo->setDate(kDzis);
             },
             [](const auto &p) {
                 // Ticking cbDzienAkt lifts the limit by a day, so an end date of 12-28 goes
                 // through unchanged.
                 EXPECT_EQ(p.OkresDo, velmo::fromQDate(kDzis));
             }},
            {"the end date rule only for the period choice", 1,
             [](auto &d) {
                 d.OkresDo->setDate(kDzis.addDays(3));
                 d.cbOkresPeriod->setChecked(true);
                 d.eIlDni->setText(QStringLiteral("abc"));
                 d.eRetrans->setText(QStringLiteral("-2"));
             },
             [](const auto &p) {
                 EXPECT_EQ(p.Rodzaj, Z::RodzajOkresowo);
                 // With the periodic choice the end date isn't corrected: 12-28 plus three days
                 // stays 12-31, although it lies ahead of the clock.
                 EXPECT_EQ(p.OkresDo, velmo::fromQDate(kDzis.addDays(3)));
                 EXPECT_EQ(p.Dni, QStringLiteral("abc")); // the console reads the edits
                 EXPECT_EQ(p.Powtorzenia, QStringLiteral("-2"));
             }},
            {"from the last download, protocol T0", 1,
             [](auto &d) {
                 d.cbOkresJedenRazOdOstatniego->setChecked(true);
                 d.cbT0->setChecked(true);
             },
             [](const auto &p) {
                 EXPECT_EQ(p.Rodzaj, Z::RodzajOdOstatniego);
                 // The protocol is a number: 0 for T0, 1 for T1 and -1 for the last one, which is
                 // also what an untouched dialog gives. Zero is therefore a real choice and can't
                 // serve as "not set".
                 EXPECT_EQ(p.Protokol, 0);
             }},
            {"protocol T1, last one by default", 1, [](auto &d) { d.cbT1->setChecked(true); },
             [](const auto &p) {
                 EXPECT_EQ(p.Protokol, 1);
             }},
            {"the last protocol", 1, [](auto &) {},
             [](const auto &p) {
                 EXPECT_EQ(p.Protokol, -1);
             }},
    };
    for (const P &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        auto d = dialog(c.rodzina);
        // The vehicles are set directly, past the picker, and must come out of Parametry()
        // unchanged whatever the other controls hold.
        d->Pojazdy = {501, 502};
        c.ustaw(*d);
        d->Button2Click();
        EXPECT_TRUE(d->Zatwierdzone);
        const TParametryZleceniaDDD p = d->Parametry();
        EXPECT_EQ(p.Pojazdy, (std::vector<std::int32_t>{501, 502}));
        c.sprawdz(p);
    }
    // no period chosen at all
    auto d = dialog(1);
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so the exclusivity has
    // to go first; otherwise the next line would have no effect and a kind would still be chosen.
    d->cbOkresOkres->setAutoExclusive(false);
    d->cbOkresOkres->setChecked(false);
    EXPECT_EQ(d->Parametry().Rodzaj, 0);
}

TEST(TOPobieranieDDD_Zlec, LeavingTheEndDate)
{
    auto d = dialog(1);
    // Five days ahead is 2027-01-02. Leaving the field brings it back to yesterday, 12-27, the
    // latest day allowed while cbDzienAkt is clear.
    d->OkresDo->setDate(kDzis.addDays(5));
    d->OkresDoExit();
    EXPECT_EQ(d->OkresDo->date(), kDzis.addDays(-1));
    // Only the upper limit is applied on leaving: 11-28 stays, even though it is earlier than the
    // start date of 12-21 the dialog opened with.
    d->OkresDo->setDate(kDzis.addDays(-30));
    d->OkresDoExit();
    EXPECT_EQ(d->OkresDo->date(), kDzis.addDays(-30));
    d->cbDzienAkt->setChecked(true);
    d->OkresDo->setDate(kDzis);
    d->OkresDoExit();
    EXPECT_EQ(d->OkresDo->date(), kDzis);
    // "Anuluj" creates nothing
    d->Button1Click();
    EXPECT_FALSE(d->Zatwierdzone);
}

TEST(TOPobieranieDDD, NewJobsFromTheDialog)
{
    Konsola k;
    TParametryZleceniaDDD otrzymane;
    int rodzinaDialogu = 0;
    // Takes the place of showing the dialog: it fills in the controls, presses the accept button
    // and returns its result. The family is noted first, as the console handed it over.
    k.w->PokazZlecenie = [&](TOPobieranieDDD_Zlec &d) {
        rodzinaDialogu = d.Rodzina;
        d.Pojazdy = {501, 502};
        d.cbOkresTest->setChecked(true);
        d.Button2Click();
        return d.Zatwierdzone;
    };
    k.w->NoweZlecenie(2);
    EXPECT_EQ(rodzinaDialogu, 2);
    // One accepted dialog makes one job for each vehicle, so 501 and 502 give two jobs and two
    // grid rows.
    ASSERT_EQ(k.w->Konsola().LiczbaZadan(), 2);
    EXPECT_EQ(k.w->Ekran->model()->rowCount(), 2);
    // The creation time comes from the injected clock, which is why an exact comparison holds.
    EXPECT_EQ(k.w->Konsola().Zadanie(0)->Utworzone, kTeraz);
    // a cancelled dialog adds nothing
    k.w->PokazZlecenie = [](TOPobieranieDDD_Zlec &) {
        return false;
    };
    k.w->NoweZlecenie(1);
    EXPECT_EQ(k.w->Konsola().LiczbaZadan(), 2);
}

TEST(TOPobieranieDDD, ControlsAndGrids)
{
    Konsola k;
    EXPECT_EQ(k.w->windowTitle(), QStringLiteral("Pobieranie plików DDD"));
    EXPECT_EQ(k.w->Button1->text(), QStringLiteral("Parametry"));
    EXPECT_EQ(k.w->Button12->text(), QStringLiteral("Pobranie DDD z tacho"));
    EXPECT_EQ(k.w->Button2->text(), QStringLiteral("Pobranie DDD kierowców"));
    EXPECT_EQ(k.w->Button3->text(), QStringLiteral("Pliki pojazdów"));
    EXPECT_EQ(k.w->Button4->text(), QStringLiteral("Pliki kierowcy"));
    EXPECT_EQ(k.w->Timer1.interval(), 1000);
    const QList<QAction *> menu = k.w->PopupMenu1->actions();
    ASSERT_EQ(menu.size(), 3);
    EXPECT_EQ(menu[0]->text(), QStringLiteral("Ponów transmisję"));
    EXPECT_TRUE(menu[1]->isSeparator());
    EXPECT_EQ(menu[2]->text(), QStringLiteral("Usuń zaznaczone"));
    ASSERT_EQ(k.w->Ekran->model()->columnCount(), 10);
    EXPECT_EQ(k.w->Ekran->model()->headerData(9, Qt::Horizontal).toString(),
              QStringLiteral("Plik"));
    EXPECT_EQ(k.w->EkranKierowca->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Kierowca"));
    // the file buttons reach the file manager through its hook
    std::vector<char> tryby;
    // The hook is static and shared by all windows, and this lambda refers to the local tryby. It
    // is cleared right after the clicks, since a later call would otherwise write to a vector that
    // no longer exists.
    TOPobieranieDDD::MenedzerPlikow() = [&](QWidget *, char tryb) {
        tryby.push_back(tryb);
    };
    k.w->Button3->click();
    k.w->Button4->click();
    TOPobieranieDDD::MenedzerPlikow() = {};
    EXPECT_EQ(tryby, (std::vector<char>{'P', 'K'}));
}

TEST(TOPobieranieDDD, DddModeHidesWithATrayAndMinimisesWithout)
{
    Toglowny g;
    g.TrybDDD = true;
    Konsola k;
    // The fixture stopped the timer, so it is started again here; without that the check after the
    // close would say nothing about the window's effect on it.
    k.w->Timer1.start();
    bool zasobnik = true;
    // The answer is taken through a reference, so the test can remove the notification area later
    // without setting the hook again.
    k.w->JestZasobnik = [&] {
        return zasobnik;
    };
    k.w->show();
    ASSERT_TRUE(k.w->isVisible());
    k.w->close();
    // In this mode, with a tray, close only hides: the same window object is shown again further
    // down.
    EXPECT_FALSE(k.w->isVisible());
    EXPECT_TRUE(k.w->Timer1.isActive()); // the downloads go on

    // the tray's "Pokaż okno pobierania", wired as the start-up does
    GlobalStateServices przed = globalStateServices();
    GlobalStateServices s = przed;
    s.showDownloadWindow = [] {
        TOPobieranieDDD::PokazOkno();
    };
    setGlobalStateServices(s);
    g.PokazOknoPobierania();
    EXPECT_TRUE(k.w->isVisible());

    // no notification area: hiding would leave no way back, so the console only minimises
    zasobnik = false;
    k.w->close();
    // Qt counts a minimised window as visible, so this check alone can't tell it from an untouched
    // one; the window state on the next line does.
    EXPECT_TRUE(k.w->isVisible());
    EXPECT_TRUE(k.w->windowState() & Qt::WindowMinimized);
    g.PokazOknoPobierania();
    EXPECT_FALSE(k.w->windowState() & Qt::WindowMinimized);
    setGlobalStateServices(przed);

    // outside the "DDD" mode the close button closes
    g.TrybDDD = false;
    k.w->close();
    EXPECT_FALSE(k.w->isVisible());
}

TEST(TOPobieranieDDD, PonowAndUsunActOnTheSelectedRows)
{
    Konsola k;
    // The arguments are the vehicle id, whether the job is active and its order key. The keys 5,
    // 3, 7 and 9 make 3 the lowest before anything is repeated.
    k.dodaj(501, false, 5);
    k.dodaj(502, true, 3);
    k.dodaj(503, false, 7);
    TRekZadanieDDD &czwarte = k.dodaj(504, false, 9);
    // Values that differ from those expected after a repeat, so the checks below prove a reset:
    // attempts go from 2 to 0, Przerwa from 0 to 10 and the last download time to 0.
    czwarte.Proby = 2;
    czwarte.Przerwa = 0;
    czwarte.OstatniePobranie = kTeraz - 3;

    // nothing selected: nothing changes
    k.w->Ponwtransmisj1->trigger();
    EXPECT_EQ(k.w->Konsola().Zadanie(0)->Kolejnosc, 5);

    // Rows 1 and 3 are the active job 502 and the idle job 504, which covers both ways a repeat
    // treats a job.
    k.zaznacz({1, 3});
    k.w->Ponwtransmisj1->trigger();
    const TKonsolaDDD &c = k.w->Konsola();
    EXPECT_EQ(c.Zadanie(0)->Kolejnosc, 5);
    EXPECT_EQ(c.Zadanie(2)->Kolejnosc, 7);
    // the selection is served first: its keys below every other job's
    EXPECT_LT(c.Zadanie(1)->Kolejnosc, 3);
    EXPECT_LT(c.Zadanie(3)->Kolejnosc, 3);
    EXPECT_EQ(c.Zadanie(3)->Proby, 0);
    EXPECT_EQ(c.Zadanie(3)->Przerwa, 10);
    EXPECT_EQ(c.Zadanie(3)->OstatniePobranie, 0);
    EXPECT_EQ(c.Zadanie(1)->Przerwa, 0); // an active job: only its order key

    // "Usuń zaznaczone" asks first; a "no" keeps everything
    QString pytanie = QStringLiteral("-");
    bool odpowiedz = false;
    k.w->Potwierdz = [&](const QString &q) {
        pytanie = q;
        return odpowiedz;
    };
    k.zaznacz({0, 2});
    k.w->Usuzaznaczone1->trigger();
    EXPECT_EQ(c.LiczbaZadan(), 4);
    EXPECT_TRUE(pytanie.isEmpty()); // the program's own question
    odpowiedz = true;
    // The refusal left the selection alone, so the same two rows, jobs 501 and 503, are removed
    // now without selecting them again. The remaining jobs keep their order and move up to
    // positions 0 and 1.
    k.w->Usuzaznaczone1->trigger();
    ASSERT_EQ(c.LiczbaZadan(), 2);
    EXPECT_EQ(c.Zadanie(0)->IdPojazdu, 502);
    EXPECT_EQ(c.Zadanie(1)->IdPojazdu, 504);
    EXPECT_EQ(k.w->Ekran->model()->rowCount(), 2);
}

TEST(TOPobieranieDDD, DoubleClickOnPlikFetchesAndSaves)
{
    Konsola k;
    TRekZadanieDDD &z = k.dodaj(501);
    z.Wynik = TRekZadanieDDD::WynikKoniec;
    // The leading "../" must reach the server request unchanged, but the name suggested for saving
    // has to be the bare file name.
    z.PlikSerwera = QStringLiteral("../10234_501_M_20261228_1130_WZ4521K_VIN.DDD");
    k.dodaj(502); // no server file
    QString zadanyPlik, proponowana, komunikat, tytul;
    int lokalizacja = 0;
    int wynik = 200;
    // Stands in for the transfer: it fills the buffer and returns a result code. It delivers bytes
    // for each code, so the failing case below shows that the code decides, not the data.
    k.w->PobierzPlik = [&](const QString &plik, int loc, QByteArray &dane) {
        zadanyPlik = plik;
        lokalizacja = loc;
        dane = "DDD-BYTES";
        return wynik;
    };
    const QString cel = k.folder.file("zapisany.DDD");
    k.w->WybierzPlikZapisu = [&](const QString &nazwa) {
        proponowana = nazwa;
        return cel;
    };
    k.w->Komunikat = [&](const QString &t, const QString &c) {
        komunikat = t;
        tytul = c;
    };
    k.w->EkranDblClick(0, PobieranieDDDEkran::KolStan); // another column: nothing
    EXPECT_TRUE(zadanyPlik.isEmpty());
    k.w->EkranDblClick(1, PobieranieDDDEkran::KolPlik); // no file name: nothing
    EXPECT_TRUE(zadanyPlik.isEmpty());

    k.w->EkranDblClick(0, PobieranieDDDEkran::KolPlik);
    EXPECT_EQ(zadanyPlik, z.PlikSerwera);
    EXPECT_EQ(lokalizacja, 2);
    EXPECT_EQ(proponowana, QStringLiteral("10234_501_M_20261228_1130_WZ4521K_VIN.DDD"));
    EXPECT_EQ(k.folder.read("zapisany.DDD"), QByteArray("DDD-BYTES"));
    EXPECT_TRUE(komunikat.isEmpty());

    wynik = 254;
    // Cleared so that the name from the successful run can't hide a second save prompt. With code
    // 254 only the message appears and nobody is asked where to save.
    proponowana.clear();
    k.w->EkranDblClick(0, PobieranieDDDEkran::KolPlik);
    EXPECT_EQ(komunikat, QStringLiteral("Błąd transmisji pliku: 254"));
    EXPECT_EQ(tytul, QStringLiteral("Uwaga"));
    EXPECT_TRUE(proponowana.isEmpty());
}

TEST(TOPobieranieDDD, JobsAndColumnWidthsOutliveTheWindow)
{
    velmo::test::TempProgramFolder folder;
    // One width per line in column order. The first is used, while "x" is no number and leaves
    // column 1 at 100.
    ASSERT_TRUE(folder.write("dddszerkol.txt", "200\r\nx\r\n"));
    TUslugiKonsoliDDD u;
    u.FolderTabel = folder.path();
    u.FolderProgramu = folder.path();
    u.Teraz = [] {
        return kTeraz;
    };
    {
        // The inner scope matters: the window saves its jobs and widths when it is destroyed. The
        // services are passed as a copy because the second window needs the same folders.
        TOPobieranieDDD w(
                nullptr, std::make_unique<TODDD_SMC>(std::make_unique<velmo::ScriptedCardReader>()),
                u);
        EXPECT_EQ(w.Ekran->columnWidth(0), 200);
        EXPECT_EQ(w.Ekran->columnWidth(1), 100);
        w.Ekran->setColumnWidth(9, 333);
        auto z = std::make_unique<TRekZadanieDDD>();
        z->IdPojazdu = 501;
        z->NazwaPojazdu = QStringLiteral("WZ 4521K Scania");
        // Added without refreshing the grid; saving works from the job list and not from what the
        // grid shows.
        w.Konsola().Zadania().dodaj(std::move(z));
    }
    // the jobs outlive the window: saved when it went, shown by the next one
    {
        TOPobieranieDDD w(
                nullptr, std::make_unique<TODDD_SMC>(std::make_unique<velmo::ScriptedCardReader>()),
                u);
        ASSERT_EQ(w.Konsola().LiczbaZadan(), 1);
        EXPECT_EQ(w.Ekran->model()->rowCount(), 1);
        EXPECT_EQ(w.Ekran->model()->index(0, 0).data().toString(),
                  QStringLiteral("WZ 4521K Scania"));
        w.Ekran->setColumnWidth(9, 333);
    }
    const QStringList linie
            = QString::fromLatin1(folder.read("dddszerkol.txt")).split(QStringLiteral("\r\n"));
    // Checked before indexing, since the grid has ten columns and linie[9] is read below. A
    // closing line break would add one more, empty entry, hence "at least".
    ASSERT_GE(linie.size(), 10);
    EXPECT_EQ(linie[0], QStringLiteral("200"));
    EXPECT_EQ(linie[1], QStringLiteral("100"));
    EXPECT_EQ(linie[9], QStringLiteral("333"));
}
