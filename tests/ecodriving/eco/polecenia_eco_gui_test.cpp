// The eco-driving report's commands offscreen: the choice of the analysed parameters (the check
// list, the settings file, the page emptied and computed again), the check list's buttons, the
// sections' hints, the search boxes of both lists, the operation report of a row behind its
// feature switch, and the delayed repaint.
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "ecodriving/eco/OpisyParametrowEco.h"
#include "ecodriving/ui/eco/CheckListView.h"
#include "ecodriving/ui/eco/RaportEcoDriving3.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "reporting/output/PamiecZmiennych.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/WprowadzDate.h"
#include "support/RaportEcoOknoFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// TDateTime counts in days, so this is one second as a fraction of a day. It serves both as the
// step back from midnight to 23:59:59 and, halved, as the tolerance when two times are compared.
constexpr double kSekundaEco = 1.0 / 86400;

// Drives the report window `w` that the base fixture holds. A click on "Wyznacz" that passes its
// checks adds an entry to `zadania`, and the run does not finish until the test calls `czeka()`,
// so the state between request and result can be examined. Messages to the user collect in
// `komunikaty`. The check list is answered through the `PokazListeParametrow` hook, which has to
// be set before `BitBtn1Click`.
class PoleceniaEco : public RaportEcoOknoFixture
{
protected:
    // A fatal assertion leaves a test before its own reset of the feature switches. They are
    // cleared here too, because the switches a test passes in are a local object of that test.
    void TearDown() override
    {
        RaportEcoOknoFixture::TearDown();
        velmo::setProgramFeatures(nullptr);
    }
    // The route block made at the page's lowest free top, as its owner's drawing does.
    void blokTrasPrzyPokazaniu()
    {
        // `d` is captured by reference, so the callback must not outlive the window's data.
        // `Utworzony` makes it place the block once: a second call returns early until the flag is
        // cleared, which emptying the page has to do or the next run would get no block.
        TRaportEcoDriving3Dane &d = w->Dane();
        d.RysujStatystykiTrasy = [&d](TRekWybPojazd &) {
            if (d.BlokTras.Utworzony)
                return;
            d.BlokTras.Utworzony = true;
            // Takes the free top and moves it on by the block's height: a block placed at 900
            // leaves 1300 for whatever follows.
            d.BlokTras.Gora = d.NastepnaPozycja;
            d.NastepnaPozycja += 400;
        };
    }
    // The check list answered: each line's state from `stany`, then "OK" (or "Anuluj").
    void odpowiedz(std::array<bool, 10> stany, bool ok)
    {
        // The lambda runs later, when the command opens the list, so `stany` and `ok` are captured
        // by value. Title and line texts are copied out for the test to check afterwards.
        w->PokazListeParametrow = [this, stany, ok](TOCheckListView &d) {
            tytul = d.windowTitle();
            linie.clear();
            for (int i = 0; i < d.Ekran->count(); ++i) {
                linie << d.Ekran->item(i)->text();
                // Line i takes `stany[i]`, so the list may hold at most ten lines. The boxes are
                // changed before "Anuluj" as well, which lets a test show that a cancelled change
                // is dropped.
                d.Ekran->item(i)->setCheckState(stany[std::size_t(i)] ? Qt::Checked
                                                                      : Qt::Unchecked);
            }
            (ok ? d.Button1 : d.Button2)->click();
        };
    }
    // Rows of these names with the list lines the run makes of them, in both lists.
    void wiersze(const QStringList &nazwy)
    {
        TRaportEcoDriving3Dane &d = w->Dane();
        for (int i = 0; i < nazwy.size(); ++i) {
            auto r = std::make_unique<TRekWybPojazd>();
            r->Nazwa = nazwy[i];
            // Ids start at 1, one above the row's index. The list line for index 0 named "Bus 1"
            // becomes "Bus 1;95%;7.45;001".
            r->IdPojazdu = i + 1;
            d.Wiersze.push_back(std::move(r));
            d.LinieListy << nazwy[i] + QStringLiteral(";95%;7.45;00") + QString::number(i + 1);
        }
        // Both lists are filled from `LinieListy`, so this comes after the loop has added every
        // line.
        w->WypelnijListyWierszy();
    }
    QByteArray plikParametrow() const
    {
        // `dir.path()` ends with its separator, so the name is appended directly. A file that is
        // absent or cannot be opened gives an empty array, the same as an empty file.
        QFile f(dir.path() + QStringLiteral("evreco3_param.cfx"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Title and line texts of the check list last answered through `odpowiedz`; both are empty
    // until it has been shown once.
    QString tytul;
    QStringList linie;
};

// The choice that holds when no setting says otherwise, and the starting point for tests that
// leave single parameters out.
const std::array<bool, 10> kWszystkieEco{true, true, true, true, true,
                                         true, true, true, true, true};

} // namespace

TEST_F(PoleceniaEco, AllTenUncheckedWritesTenZerosAndTheNextWyznaczIsRefused)
{
    // "Anuluj": the flags and the file untouched
    odpowiedz({}, false);
    // The empty braces in the answer mean ten times false, so every box is cleared and then the
    // list is cancelled. Flags and file have to look as if it had never been opened.
    w->BitBtn1Click();
    EXPECT_EQ(tytul, "Wybierz analizowane parametry");
    ASSERT_EQ(linie.size(), 10);
    // Parameters are numbered from 1 and the list lines from 0, hence `k - 1`.
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(linie[k - 1], OpisyParametrowEco::Nazwa(k));
    EXPECT_EQ(linie[0], "Średnie zużycie względem normy");
    EXPECT_EQ(linie[9], "Procent jazdy z wykorzystaniem tempomatu");
    EXPECT_EQ(w->Dane().WybraneParametry, kWszystkieEco);
    EXPECT_FALSE(QFile::exists(dir.path() + "evreco3_param.cfx"));

    odpowiedz({}, true);
    w->BitBtn1Click();
    // The whole file is compared byte for byte: ten lines in parameter order, the first being
    // `param1 = "0"` with CR LF at its end.
    QByteArray oczekiwany;
    for (int k = 1; k <= 10; ++k)
        oczekiwany += "param" + QByteArray::number(k) + " = \"0\"\r\n";
    EXPECT_EQ(plikParametrow(), oczekiwany);
    EXPECT_TRUE(zadania.empty()) << "nothing had been computed";

    // Without a chosen vehicle "Wyznacz" returns silently, so one is set to reach the check on the
    // number of parameters.
    w->Dane().WyborPojazdow = {1};
    w->bSzybkoClick();
    EXPECT_EQ(komunikaty, QStringList{"Uwaga: Wybrano mniej parametrów niż minimalny próg "
                                      "klasyfikacji. Proszę poprawić."});
    EXPECT_TRUE(zadania.empty());

    // the check list shows the saved states the next time
    std::vector<bool> zaznaczone;
    // Records the boxes without changing any or pressing a button, so the vector holds what the
    // window itself offered.
    w->PokazListeParametrow = [&](TOCheckListView &d) {
        for (int i = 0; i < d.Liczba(); ++i)
            zaznaczone.push_back(d.Zaznaczona(i));
    };
    // Reads the flags back from the file first. A failed read would give all ten set, so ten false
    // values show that the saved zeros were really read.
    w->WczytajWybraneParametry();
    w->BitBtn1Click();
    EXPECT_EQ(zaznaczone, std::vector<bool>(10, false));
}

TEST_F(PoleceniaEco, TheSettingsFileReadMissingPartialOrUnreadable)
{
    // Entry names match regardless of case, and a parameter the file does not mention counts as
    // chosen. In the second case 3 and 7 are switched off, 9 is switched on by its entry, and the
    // other seven are on by default.
    const struct
    {
        const char *nazwa;
        QByteArray tresc; // empty: no file; "dir": a folder in its place
        std::array<bool, 10> oczekiwane;
    } przypadki[] = {
            {"missing", {}, kWszystkieEco},
            {"two entries",
             "PARAM3 = \"0\"\r\nparam7 = \"0\"\r\nparam9 = \"1\"\r\n",
             {true, true, false, true, true, true, false, true, true, true}},
            {"unreadable", "dir", kWszystkieEco},
    };
    const QString sciezka = dir.path() + "evreco3_param.cfx";
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Clears whatever is at the path, file or folder, so that no case sees what the one before
        // it wrote.
        QFile::remove(sciezka);
        QDir(sciezka).removeRecursively();
        if (p.tresc == "dir") {
            ASSERT_TRUE(QDir().mkpath(sciezka));
        } else if (!p.tresc.isEmpty()) {
            ASSERT_TRUE(dir.write("evreco3_param.cfx", p.tresc));
        }
        // Starting from all false means each true in the result must have been set by the read,
        // the defaults included.
        w->Dane().WybraneParametry.fill(false);
        w->WczytajWybraneParametry();
        EXPECT_EQ(w->Dane().WybraneParametry, p.oczekiwane);
    }

    // a file that cannot be replaced: the user is told, the choice still holds in the window
    ASSERT_TRUE(QDir(sciezka).exists());
    // The last case leaves its folder under the file's name, and that is what makes the write
    // below fail. Moving that case up the table would break this part.
    w->Dane().WybraneParametry[4] = false;
    EXPECT_FALSE(w->ZapiszWybraneParametry());
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty[0].startsWith("Uwaga: Nie można zapisać wybranych parametrów"))
            << komunikaty[0].toStdString();
    EXPECT_TRUE(QDir(sciezka).exists());
}

TEST_F(PoleceniaEco, AfterAComputationTheChoiceEmptiesThePageAndComputesAgain)
{
    // The sums have to be in place before the request, because the run started by `czeka()`
    // computes from them.
    zapiszSumy();
    blokTrasPrzyPokazaniu();
    w->resize(1600, 800);
    w->show();
    w->Dane().WyborPojazdow = {1, 2, 3};
    w->bSzybkoClick();
    ASSERT_EQ(zadania.size(), 1u);
    czeka();
    TRaportEcoDriving3Dane &d = w->Dane();
    ASSERT_EQ(d.Sekcje.size(), 10u);
    ASSERT_NE(d.PokazanyPojazd, nullptr) << "the first row is shown";
    ASSERT_NE(w->KontrolkiBlokow.WykresyTras[0], nullptr);
    ASSERT_NE(w->ImNaglowek, nullptr);
    // Lets the layout settle first. A scroll bar clamps its value to its range, so setting 900 on
    // a page not yet laid out could leave it at 0 and the later check for 0 would prove nothing.
    QApplication::processEvents();
    w->sb1->verticalScrollBar()->setValue(900);
    ASSERT_GT(w->sb1->verticalScrollBar()->value(), 0);

    // parameter 5 left out: the page emptied, then the request of "Wyznacz" again
    std::array<bool, 10> bez5 = kWszystkieEco;
    // Index 4 is parameter 5.
    bez5[4] = false;
    odpowiedz(bez5, true);
    w->BitBtn1Click();
    EXPECT_TRUE(plikParametrow().contains("param5 = \"0\"\r\n"));
    EXPECT_TRUE(plikParametrow().contains("param4 = \"1\"\r\n"));
    // The second request is already made but `czeka()` has not been called, so the checks that
    // follow see the page between emptying and the new result.
    ASSERT_EQ(zadania.size(), 2u);
    EXPECT_TRUE(d.Sekcje.empty());
    EXPECT_TRUE(w->KontrolkiSekcji.empty());
    EXPECT_EQ(w->KontrolkiBlokow.WykresyTras[0], nullptr);
    EXPECT_EQ(w->ImNaglowek, nullptr);
    // If this flag stayed set, the route callback would return early and the new page would have
    // no route block.
    EXPECT_FALSE(d.BlokTras.Utworzony);
    EXPECT_TRUE(d.ObrazNaglowka.isNull());
    // The free top is back at the page's upper margin, the same 5 at which the new header is
    // placed after the run.
    EXPECT_EQ(d.NastepnaPozycja, 5);
    EXPECT_EQ(w->sb1->verticalScrollBar()->value(), 0);
    EXPECT_EQ(w->sb1->widget()->findChildren<QToolButton *>().size(), 0)
            << "no section's \"?\" button is left on the page";

    // the new run lays the page out from the top without parameter 5
    czeka();
    ASSERT_EQ(d.Sekcje.size(), 9u);
    for (const auto &s : d.Sekcje)
        EXPECT_NE(s->IdParametru, 5);
    EXPECT_EQ(d.GoraNaglowka, 5);
    // The first section lies below the header, with a gap of 5 above the header and another 5
    // beneath it.
    EXPECT_EQ(d.Sekcje[0]->Gora, 5 + TRaportEcoDriving3Dane::kWysokoscNaglowka + 5);
    EXPECT_EQ(w->KontrolkiSekcji.size(), 9u);
    EXPECT_NE(w->KontrolkiBlokow.WykresyTras[0], nullptr);

    // while the run is busy the choice is not even offered
    bool pokazana = false;
    w->PokazListeParametrow = [&](TOCheckListView &) {
        pokazana = true;
    };
    // The busy state is set by hand and taken back at the end, so the window is torn down idle.
    d.Zajety = true;
    w->BitBtn1Click();
    EXPECT_FALSE(pokazana);
    d.Zajety = false;
}

TEST_F(PoleceniaEco, TheCheckListsButtonsStayCentredWithTheirGap)
{
    TOCheckListView d;
    EXPECT_EQ(d.size(), QSize(300, 524));
    d.Dodaj("a", true);
    d.Dodaj("b", false);
    ASSERT_EQ(d.Liczba(), 2);
    EXPECT_TRUE(d.Zaznaczona(0));
    EXPECT_FALSE(d.Zaznaczona(1));
    // Two lines were added, so index 2 is past the end; it reads as unchecked.
    EXPECT_FALSE(d.Zaznaczona(2));
    EXPECT_EQ(d.Button1->text(), "OK");
    EXPECT_EQ(d.Button2->text(), "Anuluj");
    // A leftover result from an earlier showing; without it the check for 0 after `show()` would
    // pass on the initial value.
    d.Wynik = 1;
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.Wynik, 0) << "showing clears the result";
    EXPECT_EQ(d.Panel2->height(), 41);
    EXPECT_EQ(d.Panel2->y() + d.Panel2->height(), d.height()) << "the lower panel at the bottom";
    // The list fills what the lower panel leaves, at least 524 - 41 - 12 = 471 pixels, with up to
    // 12 allowed for the edges.
    EXPECT_GE(d.Ekran->height(), 524 - 41 - 12);
    if (const QScreen *s = QGuiApplication::primaryScreen()) {
        const QPoint c = s->availableGeometry().center() - d.frameGeometry().center();
        // Centres are whole pixels, so halving odd sizes may shift them slightly; a total of 2 is
        // tolerated.
        EXPECT_LE(c.manhattanLength(), 2) << "centred on the screen";
    }
    // The widths include an odd one and one below the initial 300. At 301 the middle is 150, so
    // "OK" ends at 140 and "Anuluj" starts at 160; at 220 the edges are 100 and 120.
    for (int szerokosc : {300, 301, 520, 220}) {
        SCOPED_TRACE(szerokosc);
        d.resize(szerokosc, 524);
        QApplication::processEvents();
        const int srodek = d.Panel2->width() / 2;
        EXPECT_EQ(d.Panel2->width(), szerokosc);
        EXPECT_EQ(d.Button1->x() + d.Button1->width(), srodek - 10);
        EXPECT_EQ(d.Button2->x(), srodek + 10);
        EXPECT_EQ(d.Button1->y(), d.Button2->y());
        EXPECT_GE(d.Button1->y(), 0);
        EXPECT_LE(d.Button1->y() + d.Button1->height(), 41);
    }
    d.Button2->click();
    EXPECT_EQ(d.Wynik, 0) << "\"Anuluj\"";
    d.show();
    // The result is 0 before this click, so the 1 can come from "OK" alone.
    d.Button1->click();
    EXPECT_EQ(d.Wynik, 1) << "\"OK\"";
}

TEST_F(PoleceniaEco, TheHintOfASectionsButton)
{
    TRaportEcoDriving3Dane &d = w->Dane();
    // Four rows with a different value for each parameter, for instance 10 * (3 + 10) = 130 for
    // the last row and parameter 10. The sections are then built straight from these rows, with no
    // request or downloaded sums.
    for (int i = 0; i < 4; ++i) {
        auto r = std::make_unique<TRekWybPojazd>();
        r->Nazwa = QStringLiteral("Bus %1").arg(i);
        r->ProcentDanych = 100;
        for (int k = 1; k <= TRekWybPojazd::kParametry; ++k) {
            r->Parametr(k).Wartosc = 10.0 * (i + k);
            r->Parametr(k).Licznik = 10.0 * (i + k);
            r->Parametr(k).Mianownik = 100;
        }
        d.Wiersze.push_back(std::move(r));
    }
    for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
        d.WypelnijSekcjeParametru(k);
    w->resize(1790, 900);
    w->show();
    // The positions compared below need a real layout, so the details tab is brought to the front
    // and the events processed before any section is looked up.
    w->pg1->setCurrentIndex(1);
    w->PokazSekcje();
    QApplication::processEvents();

    const struct
    {
        int k;
        QStringList linie; // the first and the last line of the body, and their number
        int liczba;
    } przypadki[] = {
            {1,
             {"Jest to spalanie pojazdu wyrażone w procentach normy spalania.",
              "Dzięki wyrażeniu spalania względem normy, można porównywać ze sobą różne typy "
              "pojazdów."},
             4},
            {6,
             {"Jest maksymalna prędkość pojazdu wyrażona jako procent jego prędkości granicznej.",
              "Choć ten parametr nie wpływa bezpośrednio na ekonomikę jazdy, to duże przekroczenia "
              "prędkości nie są wskazane."},
             2},
            {9,
             {"Praca na biegu jałowym (wyrażona jako procent całkowitej jazdy) jest zmarnowanym",
              "Należy minimalizować te straty."},
             3},
    };
    // One frame serves every section: its texts and place change with the button, so the pointer
    // is taken once.
    QFrame *h = w->PodpowiedzParametru;
    ASSERT_NE(h, nullptr);
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.k);
        const TOEV_RaportEcoDriving3::TKontrolkiSekcji *s = w->KontrolkiSekcjiParametru(p.k);
        ASSERT_NE(s, nullptr);
        // the section scrolled into view, the mouse over its "?" button, then away from it
        w->sb1->verticalScrollBar()->setValue(s->Sekcja->Gora - 20);
        QApplication::processEvents();
        QEvent wejscie(QEvent::Enter);
        // The events are sent directly, since there is no real mouse here. `sendEvent` returns
        // after the handler has run, so the hint can be checked at once.
        QApplication::sendEvent(s->PrzyciskPomocy, &wejscie);
        ASSERT_TRUE(h->isVisible());
        EXPECT_EQ(h->findChild<QLabel *>("Tytul")->text(), OpisyParametrowEco::Nazwa(p.k));
        const QStringList tekst = h->findChild<QLabel *>("Tekst")->text().split('\n');
        EXPECT_EQ(tekst.size(), p.liczba);
        EXPECT_EQ(tekst.constFirst(), p.linie[0]);
        EXPECT_EQ(tekst.constLast(), p.linie[1]);
        // A text of n lines has n - 1 breaks: the four lines of parameter 1 mean three CRs. The
        // label was split at LF above, so the breaks must have been converted on the way to the
        // screen.
        EXPECT_EQ(OpisyParametrowEco::Opis(p.k).count('\r'), p.liczba - 1)
                << "the stored text breaks its lines with CR alone";
        EXPECT_FALSE(OpisyParametrowEco::Opis(p.k).contains('\n'));
        const QPoint przycisk = s->PrzyciskPomocy->mapTo(w.get(), QPoint(0, 0));
        // The hint's top left corner lies 25 pixels right of and below that of the button, both
        // measured in the report window.
        EXPECT_EQ(h->pos(), przycisk + QPoint(25, 25));
        QEvent wyjscie(QEvent::Leave);
        QApplication::sendEvent(s->PrzyciskPomocy, &wyjscie);
        EXPECT_FALSE(h->isVisible());
    }
    EXPECT_EQ(OpisyParametrowEco::Nazwa(6), "Prędkość maksymalna względem prędkości granicznej");

    // a parameter without a section: no hint; the page emptied hides a hint that is shown
    w->PokazPomocParametru(11);
    EXPECT_FALSE(h->isVisible());
    w->PokazPomocParametru(2);
    ASSERT_TRUE(h->isVisible());
    w->WyczyscSzczegoly();
    EXPECT_FALSE(h->isVisible());
}

TEST_F(PoleceniaEco, TheSearchBoxesOfBothListsWithTheSharedCounter)
{
    // matches at positions 2 and 5, written in capitals with Polish letters
    wiersze({"Bus 7", "ŁÓDŹ ŻURAW 1", "Scania R450", "Volvo FH 2", "Łódź Żuraw 2", "MAN TGX"});
    // Both lists go through the same steps, each with its own box, arrows and tab index, so a
    // difference between them shows up under the list's name.
    const struct
    {
        const char *lista;
        int strona;
        QLineEdit *pole;
        QToolButton *dol, *gora;
        QTreeWidget *wiersze;
    } listy[] = {
            {"Szczegóły", 1, w->eWysz, w->bWyszD, w->bWyszG, w->lbPoj},
            {"Podsumowanie", 0, w->eWyszPods, w->bWyszDPods, w->bWyszGPods, w->lbPojPods},
    };
    // Gives the index of the selected line, or -1 when nothing is selected.
    const auto zaznaczony = [](QTreeWidget *l) {
        const QList<QTreeWidgetItem *> z = l->selectedItems();
        return z.isEmpty() ? -1 : l->indexOfTopLevelItem(z.constFirst());
    };
    for (const auto &l : listy) {
        SCOPED_TRACE(l.lista);
        w->pg1->setCurrentIndex(l.strona);
        l.wiersze->clearSelection();
        l.pole->clear();
        // Case and Polish letters, "Ł" included, are ignored in the comparison, so this finds
        // "ŁÓDŹ ŻURAW 1" at index 1 and "Łódź Żuraw 2" at index 4.
        QTest::keyClicks(l.pole, "lodz zuraw"); // typed lower case without diacritics
        EXPECT_EQ(zaznaczony(l.wiersze), 1);
        // The counter is the number of the current match, from 1. Both lists share it, so typing
        // in the second box must start it again whatever the first search left.
        EXPECT_EQ(w->LicznikSzukania, 1);
        const struct
        {
            QToolButton *przycisk;
            int wiersz, licznik;
        } kroki[] = {
                {l.dol, 4, 2},  // down: the next match
                {l.dol, 4, 2},  // down again: no third, the counter taken back
                {l.gora, 1, 1}, // up: the first again
                {l.gora, 1, 1}, // up at the first: nothing
        };
        // Each step continues from the state the previous one left, so their order matters.
        for (const auto &k : kroki) {
            k.przycisk->click();
            EXPECT_EQ(zaznaczony(l.wiersze), k.wiersz);
            EXPECT_EQ(w->LicznikSzukania, k.licznik);
        }
        // a text only the first line holds selects it; a text none holds leaves the selection
        l.pole->clear();
        QTest::keyClicks(l.pole, "bus");
        EXPECT_EQ(zaznaczony(l.wiersze), 0);
        // The box now holds "busx", which matches no line, so the selection stays on the line
        // found for "bus".
        QTest::keyClicks(l.pole, "x");
        EXPECT_EQ(zaznaczony(l.wiersze), 0);
        EXPECT_EQ(w->SzukajNaLiscie("busx", l.wiersze), -1);
    }
    // the details list's selection shows its row as a click does
    w->eWysz->clear();
    QTest::keyClicks(w->eWysz, "volvo");
    // No line was clicked: typing selected the line, and the selection alone set the shown row.
    ASSERT_NE(w->Dane().PokazanyPojazd, nullptr);
    EXPECT_EQ(w->Dane().PokazanyPojazd->Nazwa, "Volvo FH 2");
}

TEST_F(PoleceniaEco, RaportEksploatacjiPreparesTheOperationReportAndShowsItWhenAllowed)
{
    velmo::registerOperationReportWindow();
    wiersze({"Bus 1", "Bus 2", "Bus 3"});
    const TDateTime od = velmo::fromQDate(QDate(2024, 3, 1)),
                    do_ = velmo::fromQDate(QDate(2024, 3, 3));
    // Fixes the run's period as 1 to 3 March; the report must take its dates from here and not
    // from the date boxes.
    w->Dane().ZadanieSum(od, do_, false, false);
    // the boxes changed after the computation: the rows' days count
    w->eOdD->UstawDate(velmo::fromQDate(QDate(2024, 5, 1)));

    // no selected line, or a line without its row: nothing
    w->pg1->setCurrentIndex(1);
    w->Raporteksploatacji1->trigger();
    EXPECT_EQ(ORaportOgolny, nullptr);
    // The renamed line no longer matches any row's name, so the command finds no vehicle and must
    // not create the report.
    w->lbPoj->topLevelItem(2)->setText(0, "Bus 9");
    w->lbPoj->setCurrentItem(w->lbPoj->topLevelItem(2));
    w->Raporteksploatacji1->trigger();
    EXPECT_EQ(ORaportOgolny, nullptr);

    velmo::FeatureSwitches funkcje;
    bool dozwolona = false;
    // `dozwolona` is captured by reference and read whenever the set is asked for, so each case
    // just changes the variable.
    funkcje.zestawLogowania = [&dozwolona] {
        // -1 has all its bits set, so every feature starts switched on and bit 13 alone varies
        // between the cases.
        velmo::FeatureSwitches::Zestaw z{-1, -1, -1, -1};
        velmo::FeatureSwitches::UstawBitZestawu(z, 13, dozwolona);
        return z;
    };
    velmo::setProgramFeatures(&funkcje);
    const struct
    {
        const char *nazwa;
        bool dozwolona;
        int strona;
        QTreeWidget *lista;
        int wiersz;
    } przypadki[] = {
            {"feature 13 off, details list", false, 1, w->lbPoj, 1},
            {"feature 13 on, summary list", true, 0, w->lbPojPods, 0},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        dozwolona = p.dozwolona;
        w->pg1->setCurrentIndex(p.strona);
        // the other list's selection does not count
        w->lbPoj->setCurrentItem(w->lbPoj->topLevelItem(2));
        // In the summary case the details list stays on the renamed "Bus 9" line, so using the
        // wrong list could not give the expected vehicle. In the details case this call moves the
        // selection to index 1.
        p.lista->setCurrentItem(p.lista->topLevelItem(p.wiersz));
        w->Raporteksploatacji1->trigger();
        // The report is created and filled even with the feature off; the switch decides whether
        // it is shown and computed.
        ASSERT_NE(ORaportOgolny, nullptr);
        TOEV_RaportOgolny &r = *ORaportOgolny;
        EXPECT_EQ(r.parentWidget(), w.get()) << "owned by the report window";
        EXPECT_EQ(r.IdPojazdu(), p.wiersz + 1);
        EXPECT_EQ(r.ePojazd()->text(), QStringLiteral("Bus %1").arg(p.wiersz + 1));
        EXPECT_NEAR(r.Od(), od, kSekundaEco / 2);
        // The end is the last second of the final day: 3 March plus one day less one second,
        // 23:59:59. Half a second of tolerance absorbs the rounding of fractions of a day.
        EXPECT_NEAR(r.Do(), do_ + 1 - kSekundaEco, kSekundaEco / 2);
        EXPECT_EQ(r.isVisible(), p.dozwolona);
        if (p.dozwolona) {
            // The computation finishes while events are being processed, so the test pumps them,
            // with a limit, instead of checking at once.
            EXPECT_TRUE(velmo::test::waitPumping([&r] { return r.ZakonczonoObliczenia(); }, 10000))
                    << "computed as by its \"Wyznacz\"";
        } else {
            EXPECT_FALSE(r.ZakonczonoObliczenia());
        }
    }
    // Cleared while `funkcje` still exists, since it is destroyed when the test returns.
    velmo::setProgramFeatures(nullptr);
}

TEST_F(PoleceniaEco, TheDelayedRepaintCountsDownUnlessTheProgramCloses)
{
    w->show();
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 1000);
    w->FormActivate();
    EXPECT_EQ(w->LicznikOdswiezania, 2);
    // A flag of the whole program, not of the window, so it has to be put back before the
    // countdown and before other tests run.
    glowny::Zamykanie = true;
    w->Timer1Timer();
    EXPECT_EQ(w->LicznikOdswiezania, 2) << "nothing while the program closes";
    glowny::Zamykanie = false;
    // From 2 the counter goes to 1, then 0, and stays at 0 on further ticks instead of turning
    // negative.
    for (int oczekiwany : {1, 0, 0}) {
        w->Timer1Timer();
        EXPECT_EQ(w->LicznikOdswiezania, oczekiwany);
    }
    w->close();
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 0);
}
