// The route editor's window offscreen, driven through its public entry: the caption and the modes,
// "Anuluj" after adding points, the 101st point, the point parameters of the first and the last
// point, the drag in the point grid, the start-time dialog, the corridor and the intermediate
// points of the map's menu.
#include "maps/MapaWektorowa.h"
#include "planning/ui/Zlec24_EdSubl.h"
#include "planning/ui/Zlec24_EdTrasa.h"
#include "planning/ui/Zlec24_EdTrasa_ZmianaCzasP.h"
#include "planning/ui/Zlec24_TrasaParamPunkt.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WyborZListy.h"
#include "support/TestSupport.h"
#include "tables/BXML_Korytarze.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// One hour as a fraction of a day, the unit of the route times: 10 * kGodz is 10:00.
constexpr double kGodz = 1.0 / 24;

class Zlec24EdTrasaOknoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The map source is shared by the whole program and not held by the window, so it is
        // chosen before a window is made and given back in TearDown.
        velmo::mapy::ZrodloMap z;
        z.serwerKafelkowy = true;
        z.przegladarka = false;
        velmo::mapy::ustawZrodlo(z);
        obszary = std::make_shared<TOBXML_Obszary>(nullptr, folder.path());
        // The ids follow the list: Baza 1, Sklep 1 2, Sklep 2 3 and Sklep 3 4. The tests below
        // choose areas by these numbers, so a new area belongs at the end.
        int id = 1;
        for (auto [nazwa, dl, sz] : {std::tuple{"Baza", 16.92, 52.40},
                                     {"Sklep 1", 17.00, 52.42},
                                     {"Sklep 2", 17.08, 52.41},
                                     {"Sklep 3", 17.12, 52.38}}) {
            auto o = std::make_unique<TRekObszary>();
            o->ID = id++;
            o->NZ = QString::fromUtf8(nazwa);
            // The edges lie evenly around the given point, so the centre worked out from them is
            // that point again: 16.91 and 16.93 give 16.92 for Baza.
            o->X1 = dl - 0.01;
            o->X2 = dl + 0.01;
            o->Y1 = sz - 0.005;
            o->Y2 = sz + 0.005;
            o->L1 = 1;
            obszary->Dodaj(std::move(o));
        }
        obszary->Sortuj();
    }
    // Both settings are static and would pass into the next test. The hook also holds a pointer to
    // this fixture, which is about to be destroyed.
    void TearDown() override
    {
        TOZlec24_EdTrasa::ustawPokazanie({});
        velmo::mapy::ustawZrodlo(std::nullopt);
    }

    // Points carry only a name, and the editor finds the area by it; a name absent from the table
    // set up above makes a point without an area.
    TRekBXML_Zlec24_Trasa trasa(std::initializer_list<const char *> punkty)
    {
        TRekBXML_Zlec24_Trasa t;
        t.NAZWA = QStringLiteral("Trasa 1");
        for (const char *n : punkty) {
            TRekPunktTrasyZlec24 p;
            p.S_PA = QString::fromUtf8(n);
            t.Punkty.push_back(p);
        }
        return t;
    }

    // The window as Edytuj makes it, shown (not modally) and handed to `f`, then closed.
    bool edytuj(TRekBXML_Zlec24_Trasa &t, QChar tryb, std::function<void(TOZlec24_EdTrasa &)> f)
    {
        TOZlec24_EdTrasa::ustawPokazanie([this, f](TOZlec24_EdTrasa &w) {
            w.UstawTabeleObszarow(obszary);
            w.resize(1000, 640);
            w.show();
            // Lets the pending show and resize events run, so that sizes read in `f` are those of
            // the laid out window.
            QApplication::processEvents();
            f(w);
            // A test that has pressed Button4 or Button6 itself leaves the window hidden, and it
            // is not closed a second time.
            if (w.isVisible())
                w.Button6->click();
        });
        return TOZlec24_EdTrasa::Edytuj(nullptr, t, tryb, {});
    }

    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    std::shared_ptr<TOBXML_Obszary> obszary;
};

TEST_F(Zlec24EdTrasaOknoTest, CaptionModesAndCentres)
{
    TRekBXML_Zlec24_Trasa t = trasa({"Baza", "Nieznany", "Sklep 1"});
    // 'P' opens the route for viewing and 'E', used in the other tests, for editing.
    edytuj(t, QLatin1Char('P'), [](TOZlec24_EdTrasa &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Edycja trasy: Trasa 1"));
        EXPECT_FALSE(w.Button1->isEnabled());
        EXPECT_FALSE(w.Button2->isEnabled());
        EXPECT_FALSE(w.Button3->isEnabled());
        EXPECT_TRUE(w.Button7->isEnabled());
        EXPECT_EQ(w.ePunkty->model()->rowCount(), 3);
        // The second point has no area of its name in the table, and its row is marked red.
        EXPECT_EQ(w.ePunkty->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
                  QColor(255, 0, 0));
        // The map takes what the side panel and the bars leave: a window of 1000 by 640 gives 753
        // by 555.
        EXPECT_EQ(w.Im1->width(), w.width() - 247);
        EXPECT_EQ(w.Im1->height(), w.height() - 85);
        // a double click opens nothing in view mode
        int dialogi = 0;
        w.PokazDialog = [&](QDialog &) {
            ++dialogi;
            return 0;
        };
        w.WybierzPunkt(0);
        // Calls the handler directly, since a click on the disabled button would do nothing; the
        // handler has to check the mode itself.
        w.Button3Click();
        EXPECT_EQ(dialogi, 0);
        w.PrzygotujMenu({20, 20});
        EXPECT_FALSE(w.Tworzobszar1->isEnabled());
        EXPECT_FALSE(w.Dodajobszardotrasy1->isEnabled());
    });
    // The centres are written into the route even in view mode; the point with no area keeps 0.
    EXPECT_NEAR(t.Punkty[0].SrodekDl, 16.92, 1e-9);
    EXPECT_EQ(t.Punkty[1].SrodekDl, 0);
}

TEST_F(Zlec24EdTrasaOknoTest, CancelAfterAddingPointsLeavesTheFileUnchanged)
{
    TOBXML_Zlec24_Trasy tabela(nullptr, folder.path());
    auto r = tabela.NowyRekord();
    r->NAZWA = QStringLiteral("Trasa 1");
    TRekPunktTrasyZlec24 p;
    p.S_PA = QStringLiteral("Baza");
    r->Punkty.push_back(p);
    tabela.Dodaj(std::move(r));
    ASSERT_TRUE(tabela.Zapisz());
    QFile plik(tabela.PlikBin());
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    const QByteArray przed = plik.readAll();
    plik.close();

    // A second table read from the file, so the route being edited is not the object that wrote
    // it.
    TOBXML_Zlec24_Trasy wczytana(nullptr, folder.path());
    ASSERT_TRUE(wczytana.Wczytaj());
    // The helper above covers the overload that takes a route; this test needs the one with a
    // table and a position, so it sets its own hook.
    TOZlec24_EdTrasa::ustawPokazanie([this](TOZlec24_EdTrasa &w) {
        w.UstawTabeleObszarow(obszary);
        w.show();
        std::int32_t id = 2;
        // Gives 2 and then 3, so the two clicks add Sklep 1 and Sklep 2 after Baza.
        w.WybierzObszar = [&id] {
            return id++;
        };
        w.ZapewnijSerwerowy = [](std::int32_t, TRekObszary &) {
            return 1;
        };
        w.Button1Click();
        w.Button1Click();
        EXPECT_EQ(w.Trasa.Punkty.size(), 3u);
        EXPECT_EQ(w.WybranyPunkt(), 2); // the new point is selected
        w.Button6->click();
    });
    EXPECT_FALSE(TOZlec24_EdTrasa::Edytuj(nullptr, wczytana, 0, QLatin1Char('E'), {}));
    // The table holds one route, so position 5 does not exist and the result is false as well.
    EXPECT_FALSE(TOZlec24_EdTrasa::Edytuj(nullptr, wczytana, 5, QLatin1Char('E'), {}));
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    // Compared byte by byte: two points were added in the window, and none of it may reach the
    // file after Button6.
    EXPECT_EQ(plik.readAll(), przed);
}

TEST_F(Zlec24EdTrasaOknoTest, TheHundredAndFirstPointIsRefusedWithAMessage)
{
    TRekBXML_Zlec24_Trasa t;
    t.NAZWA = QStringLiteral("Długa");
    // A hundred points is the largest route allowed, so the very next one must be refused.
    for (int i = 0; i < 100; ++i) {
        TRekPunktTrasyZlec24 p;
        p.S_PA = QStringLiteral("Baza");
        t.Punkty.push_back(p);
    }
    const bool ok = edytuj(t, QLatin1Char('E'), [this](TOZlec24_EdTrasa &w) {
        int wybory = 0;
        w.WybierzObszar = [&] {
            ++wybory;
            return 2;
        };
        w.Button1Click();
        // The limit is checked before the user is asked to choose an area, not after.
        EXPECT_EQ(wybory, 0);
        EXPECT_EQ(ui->messages(), QStringList{TZlec24EdTrasaLogika::kZaDuzoPunktow});
        // the map menu's "Dodaj obszar do trasy" is refused the same way
        w.Mapa.Menu.ObszarDoDodania = 2;
        w.DodajObszarDoTrasy();
        EXPECT_EQ(ui->messages().size(), 2);
        EXPECT_EQ(w.Trasa.Punkty.size(), 100u);
        w.Button4->click();
    });
    EXPECT_TRUE(ok);
}

TEST_F(Zlec24EdTrasaOknoTest, AServerAreaRefusedAddsNoPoint)
{
    TRekBXML_Zlec24_Trasa t = trasa({"Baza"});
    edytuj(t, QLatin1Char('E'), [](TOZlec24_EdTrasa &w) {
        w.WybierzObszar = [] {
            return 3;
        };
        // A result of 0 stands for an area that could not be had on the server, and the chosen
        // area 3 is then not added although the table has it.
        w.ZapewnijSerwerowy = [](std::int32_t, TRekObszary &) {
            return 0;
        };
        w.Button1Click();
        EXPECT_EQ(w.Trasa.Punkty.size(), 1u);
        w.WybierzObszar = [] {
            return 77;
        }; // no such area
        // Now answers 1, so that the unknown id 77 alone is the reason why no point is added.
        w.ZapewnijSerwerowy = [](std::int32_t, TRekObszary &) {
            return 1;
        };
        w.Button1Click();
        EXPECT_EQ(w.Trasa.Punkty.size(), 1u);
    });
}

TEST_F(Zlec24EdTrasaOknoTest, PointParametersOfTheFirstAndTheLastPoint)
{
    TRekBXML_Zlec24_Trasa t = trasa({"Baza", "Sklep 1", "Sklep 2"});
    t.Punkty[2].D_PB = 10 * kGodz;
    t.Punkty[2].I_PE = 14;
    edytuj(t, QLatin1Char('E'), [](TOZlec24_EdTrasa &w) {
        struct Stan
        {
            bool przyjazd, dystans, wyjazd;
        };
        std::vector<Stan> stany;
        // Stands in for the modal showing: it notes which fields are enabled, fills in and
        // confirms the dialog of Sklep 2 only, and returns its result. The cast to a reference
        // throws if another kind of dialog is opened.
        w.PokazDialog = [&](QDialog &d) {
            auto &p = dynamic_cast<TOZlec24_TrasaParamPunkt &>(d);
            stany.push_back(
                    {p.eCzasIn->isEnabled(), p.eDystans->isEnabled(), p.eCzasOut->isEnabled()});
            if (p.eObszar->text() == QStringLiteral("Sklep 2")) {
                EXPECT_EQ(p.eDystans->text(), QStringLiteral("14"));
                EXPECT_EQ(p.eCzasIn->PobierzCzasTekst(), QStringLiteral("10:00"));
                p.eOpis->setText(QStringLiteral("rampa"));
                p.eDystans->setText(QStringLiteral("21"));
                p.cbFStop->setChecked(true);
                p.Button1->click();
            }
            return p.Wynik;
        };
        w.WybierzPunkt(0);
        w.Button3Click();
        w.WybierzPunkt(2);
        w.Button3Click();
        ASSERT_EQ(stany.size(), 2u);
        // The first point has no arrival and no distance to it, the last has no departure; the
        // middle point is not opened here.
        EXPECT_FALSE(stany[0].przyjazd);
        EXPECT_FALSE(stany[0].dystans);
        EXPECT_TRUE(stany[0].wyjazd);
        EXPECT_TRUE(stany[1].przyjazd);
        EXPECT_TRUE(stany[1].dystans);
        EXPECT_FALSE(stany[1].wyjazd);
    });
    EXPECT_EQ(t.Punkty[2].S_PF, QStringLiteral("rampa"));
    EXPECT_EQ(t.Punkty[2].I_PE, 21);
    EXPECT_TRUE(t.Punkty[2].I_PD);
    // The time went into the dialog as the text 10:00 and came back, so it is compared with a
    // tolerance of a millionth of a day, under a tenth of a second.
    EXPECT_NEAR(t.Punkty[2].D_PB, 10 * kGodz, 1e-6);
}

TEST_F(Zlec24EdTrasaOknoTest, DraggingInThePointGrid)
{
    TRekBXML_Zlec24_Trasa t = trasa({"Baza", "Sklep 1", "Sklep 2", "Sklep 3"});
    edytuj(t, QLatin1Char('E'), [](TOZlec24_EdTrasa &w) {
        const int h = w.ePunkty->rowHeight(0);
        EXPECT_EQ(h, 16);
        // With 16 pixel rows this presses at (30, 8). The moves are summed over both axes: (33,
        // 12) is 3 + 4 = 7 away and too little, (34, 12) is 4 + 4 = 8 and starts the drag.
        w.PunktyMouseDown({30, h / 2}, false);
        EXPECT_FALSE(w.PunktyMouseMove({33, h / 2 + 4})); // 7 pixels do not start it
        EXPECT_TRUE(w.PunktyMouseMove({34, h / 2 + 4}));
        // Row 0 dropped on row 2 goes in front of it: Sklep 1, Baza, Sklep 2, Sklep 3.
        w.PunktyDrop(2);
        EXPECT_EQ(w.Trasa.Punkty[0].S_PA, QStringLiteral("Sklep 1"));
        EXPECT_EQ(w.Trasa.Punkty[1].S_PA, QStringLiteral("Baza"));
        // armed right after a double click: no drag
        w.PunktyMouseDown({30, h / 2}, true);
        // The distance of 40 pixels would be more than enough, so it is the double click that
        // blocks the drag; the drop that follows must then change nothing.
        EXPECT_FALSE(w.PunktyMouseMove({30, 3 * h}));
        w.PunktyDrop(3);
        EXPECT_EQ(w.Trasa.Punkty[0].S_PA, QStringLiteral("Sklep 1"));
    });
}

TEST_F(Zlec24EdTrasaOknoTest, TheStartTimeDialog)
{
    TRekBXML_Zlec24_Trasa t = trasa({"Baza", "Sklep 1", "Sklep 2"});
    // The route runs over midnight: 20:00, 22:00 to 23:30, then 01:00 to 02:00. Starting at 18:00
    // moves every time back by two hours, and the last point has to come back across midnight to
    // 23:00.
    t.Punkty[0].D_PC = 20 * kGodz;
    t.Punkty[1].D_PB = 22 * kGodz;
    t.Punkty[1].D_PC = 23.5 * kGodz;
    t.Punkty[2].D_PB = 1 * kGodz;
    t.Punkty[2].D_PC = 2 * kGodz;
    edytuj(t, QLatin1Char('E'), [](TOZlec24_EdTrasa &w) {
        w.PokazDialog = [](QDialog &d) {
            auto &c = dynamic_cast<TOZlec24_EdTrasa_ZmianaCzasP &>(d);
            EXPECT_EQ(c.Edit1->text(), QStringLiteral("20:00"));
            c.eCzas->UstawCzasTekst(QStringLiteral("18:00"));
            c.Button1->click();
            return c.Wynik;
        };
        w.Button8Click();
        EXPECT_EQ(w.ePunkty->model()->index(2, 2).data(), QStringLiteral("23:00 - 00:00"));
        w.Button4->click();
    });
    EXPECT_NEAR(t.Punkty[1].D_PC, 21.5 * kGodz, 1e-6);
    // 02:00 less two hours is midnight, which is stored as 1.0 and not as 0, while the grid shows
    // it as 00:00.
    EXPECT_NEAR(t.Punkty[2].D_PC, 1.0, 1e-6);

    // no set first departure: the dialog is not even shown
    TRekBXML_Zlec24_Trasa bez = trasa({"Baza"});
    edytuj(bez, QLatin1Char('E'), [](TOZlec24_EdTrasa &w) {
        int dialogi = 0;
        w.PokazDialog = [&](QDialog &) {
            return ++dialogi;
        };
        w.Button8Click();
        EXPECT_EQ(dialogi, 0);
    });
}

TEST_F(Zlec24EdTrasaOknoTest, IntermediatePointsFromTheMapMenu)
{
    TRekBXML_Zlec24_Trasa t = trasa({"Baza", "Sklep 1", "Sklep 2"});
    edytuj(t, QLatin1Char('E'), [](TOZlec24_EdTrasa &w) {
        // Three points make two legs. The second, Sklep 1 - Sklep 2, is chosen, and its
        // intermediate points are kept in the point where it ends, Punkty[2].
        w.PokazDialog = [](QDialog &d) {
            auto &l = dynamic_cast<TOWyborZListy &>(d);
            EXPECT_EQ(l.windowTitle(), QStringLiteral("Podaj odcinek"));
            EXPECT_EQ(l.ListBox1->count(), 2);
            EXPECT_EQ(l.ListBox1->item(1)->text(), QStringLiteral("Sklep 1 - Sklep 2"));
            l.ListBox1->setCurrentRow(1);
            l.Wynik = 1;
            return 1;
        };
        // The pixel given here is the place the new point gets, so the menu has to be prepared
        // before its command is called.
        w.PrzygotujMenu({100, 120});
        EXPECT_EQ(w.Punktposredni1->text(), TZlec24EdTrasaMapa::kDodajPosredni);
        w.PunktPosredniClick();
        ASSERT_EQ(w.Trasa.Punkty[2].LiczbaPosrednich, 1);
        double dl = 0, sz = 0;
        w.Mapa.ZPiksela({100, 120}, dl, sz);
        // Intermediate points are kept in millionths of a degree, so 16.92 would be 16920000; the
        // tolerance is one such unit.
        EXPECT_NEAR(w.Trasa.Punkty[2].Posrednie[0].x / 1e6, dl, 1e-6);
        EXPECT_NEAR(w.Trasa.Punkty[2].Posrednie[0].y / 1e6, sz, 1e-6);

        // found by the hover, it is removed from the menu
        w.Mapa.PosredniPunkt = 2;
        w.Mapa.PosredniNumer = 1;
        // Needed again, as the caption and the action are chosen when the menu is prepared: the
        // same command now removes instead of adding.
        w.PrzygotujMenu({100, 120});
        EXPECT_EQ(w.Punktposredni1->text(), TZlec24EdTrasaMapa::kUsunPosredni);
        w.PunktPosredniClick();
        EXPECT_EQ(w.Trasa.Punkty[2].LiczbaPosrednich, 0);
    });
}

TEST_F(Zlec24EdTrasaOknoTest, SubLicencesOfTheRoute)
{
    TRekBXML_Zlec24_Trasa t = trasa({"Baza", "Sklep 1"});
    t.Sublicencje = {{5, QStringLiteral("Baza")}};
    edytuj(t, QLatin1Char('E'), [](TOZlec24_EdTrasa &w) {
        bool pokazano = false;
        w.PokazDialog = [&](QDialog &d) {
            auto &s = dynamic_cast<TOZlec24_EdSubl &>(d);
            pokazano = true;
            // The dialog gets the address of the window's own list and not a copy, so its changes
            // need no copying back.
            EXPECT_EQ(s.Logika.Wpisy, &w.Trasa.Sublicencje);
            return 0;
        };
        w.Button9Click();
        EXPECT_TRUE(pokazano);
    });
}

TEST_F(Zlec24EdTrasaOknoTest, TheCorridorShownByItsNameAndRemoved)
{
    TOBXML_Korytarze k; // the table folder the editor reads
    auto r = std::make_unique<TRekBXML_Korytarz>();
    r->XID = 321;
    r->NAZWA = QStringLiteral("Korytarz A2");
    r->Trasa = {{16900000, 52400000}, {17100000, 52410000}};
    k.Dodaj(std::move(r));
    // The corridors have to be on disk before the window opens, because the editor reads them from
    // the table folder and not from `k`.
    ASSERT_TRUE(k.Zapisz());
    TRekBXML_Zlec24_Trasa t = trasa({"Baza"});
    t.I_IDK = 321;
    // Answers a corridor choice with nothing chosen, so no list window can wait for a user; being
    // static, it is withdrawn at the end of the test.
    TOBXML_Korytarze::ustawWyborZListy(
            [](const QStringList &) -> std::optional<QString> { return std::nullopt; });
    edytuj(t, QLatin1Char('E'), [this](TOZlec24_EdTrasa &w) {
        EXPECT_EQ(w.eKorytarz->text(), QStringLiteral("Korytarz A2"));
        EXPECT_TRUE(w.BitBtn1->isEnabled());
        std::int32_t pokazany = 0;
        w.PokazKorytarz = [&](std::int32_t id) {
            pokazany = id;
        };
        w.BitBtn1Click();
        EXPECT_EQ(pokazany, 321);
        // Removing the corridor asks first, so the answer is queued before the click. Afterwards
        // I_IDK is -1, which stands for no corridor, and the show button goes off together with
        // the name.
        ui->queueYesNo(true);
        w.eKorytarzClick();
        EXPECT_EQ(w.Trasa.I_IDK, -1);
        EXPECT_TRUE(w.eKorytarz->text().isEmpty());
        EXPECT_FALSE(w.BitBtn1->isEnabled());
    });
    TOBXML_Korytarze::ustawWyborZListy({});
}

} // namespace
