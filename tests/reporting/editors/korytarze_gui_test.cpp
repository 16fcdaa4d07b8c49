// The corridor editor's window over its logic: the main window's command registered, the open
// flag while shown, the general menu's texts as it opens, a release ignored while the previous
// one is handled, the manual point buttons, and the synchronisation window's grid.
#include "core/Oglowny.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/editors/KorytarzeED.h"
#include "reporting/ui/editors/PojazdyStrefyEDx.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"
#include "tables/OtwarteEdytory.h"
#include "tables/TablesTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace velmo;

static void initResources()
{
    Q_INIT_RESOURCE(velmo);
}

namespace {

class CorridorWindow : public test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui);
        w = std::make_unique<TOKorytarzeED>();
        std::vector<MicroPoint> slad;
        for (int i = 0; i < 5; ++i)
            slad.push_back({21000000 + i * 1000, 52200000});
        ASSERT_TRUE(w->Logika.ZapiszKorytarzZTrasy(slad, QStringLiteral("Okno")));
    }
    void TearDown() override
    {
        w.reset();
        setUi(nullptr);
    }
    ScriptedUiServices ui;
    std::unique_ptr<TOKorytarzeED> w;
};

TEST_F(CorridorWindow, ShowingHoldsTheOpenFlagAndLoadsTheCorridor)
{
    registerCorridorEditorWindow();
    EXPECT_TRUE(commandWindowRegistered(QStringLiteral("TOKorytarzeED")));
    EXPECT_FALSE(otwarteEdytory().OtwartaEdycjaKorytarzy.load());
    w->show();
    EXPECT_TRUE(otwarteEdytory().OtwartaEdycjaKorytarzy.load());
    EXPECT_EQ(w->eNazwa->text(), QStringLiteral("Okno"));
    EXPECT_EQ(w->eMaxD->text(), QStringLiteral("200"));
    EXPECT_EQ(w->Label7->text(), QStringLiteral("3pkt"));
    EXPECT_FALSE(w->Logika.ZamknietoZapisem);
    // typed fields reach the logic; "Zamknij" applies them and closes
    w->eMaxD->setText(QStringLiteral("350"));
    EXPECT_TRUE(w->Logika.CzyZmieniony());
    w->Button2->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->Logika.ZamknietoZapisem);
    EXPECT_EQ(w->Logika.Biezacy->I_ML, 350);
    EXPECT_FALSE(otwarteEdytory().OtwartaEdycjaKorytarzy.load());
    // the next showing opens the corridor asked for
    std::vector<MicroPoint> slad{{19000000, 50000000}, {19001000, 50000000}, {19002000, 50000000}};
    ASSERT_TRUE(w->Logika.ZapiszKorytarzZTrasy(slad, QStringLiteral("Drugi")));
    w->Logika.Biezacy->XID = 77; // exported: the order route editor opens server corridors
    const std::int32_t drugi = 77;
    w->Logika.Biezacy = w->Logika.Tabela().Rekord(0);
    w->Logika.IdDoOtwarcia = drugi;
    w->show();
    EXPECT_EQ(w->eNazwa->text(), QStringLiteral("Drugi"));
    EXPECT_EQ(w->Logika.IdDoOtwarcia, -1);
    w->Button6->click();
}

TEST_F(CorridorWindow, TheGeneralMenuFollowsThePointsUnderTheCursor)
{
    w->show();
    w->Logika.widok.naPiksel = [](const GeoPoint &) { return QPoint(50, 50); };
    w->Logika.Posrednie = {{52.2, 21.0}};
    w->PrzygotujMenuOgolne(QPoint(55, 45));
    EXPECT_EQ(w->Punktporednitrasy1->text(), QStringLiteral("Usuń punkt pośredni"));
    EXPECT_FALSE(w->Dodajpunkt1->isEnabled());
    w->Logika.PozycjaWstawiania = 1;
    w->PrzygotujMenuOgolne(QPoint(80, 45));
    EXPECT_EQ(w->Punktporednitrasy1->text(), QStringLiteral("Punkt pośredni trasy"));
    EXPECT_TRUE(w->Dodajpunkt1->isEnabled());
    QStringList teksty;
    for (QAction *a : w->PopupMenu1->actions())
        teksty << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(teksty.size(), 15);
    EXPECT_EQ(teksty[6], QStringLiteral("-"));
    EXPECT_EQ(teksty[10], QStringLiteral("-"));
    EXPECT_EQ(teksty[14], QStringLiteral("Wstaw na początek istniejącej"));
    w->Button6->click();
}

TEST_F(CorridorWindow, ReleasesWhileBusyAndTheManualButtons)
{
    w->show();
    const std::size_t n = w->Logika.Trasa.size();
    w->sbWstawKon->setChecked(true);
    EXPECT_TRUE(w->Logika.WstawNaKoniec);
    auto nacisnij = [&](Qt::MouseButton b) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(30, 30), w->Im1->mapToGlobal(QPointF(30, 30)), b, b,
                      Qt::NoModifier);
        QApplication::sendEvent(w->Im1, &e);
    };
    nacisnij(Qt::LeftButton);
    EXPECT_EQ(w->Logika.Trasa.size(), n + 1);
    nacisnij(Qt::RightButton);
    EXPECT_FALSE(w->sbWstawKon->isChecked());
    // a right release while the previous one is handled opens no menu
    w->Logika.Zajety = true;
    bool otwarte = false;
    QObject::connect(w->PopupMenu1, &QMenu::aboutToShow, [&] { otwarte = true; });
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(30, 30), w->Im1->mapToGlobal(QPointF(30, 30)),
                  Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w->Im1, &e);
    EXPECT_FALSE(otwarte);
    EXPECT_TRUE(w->Logika.Zajety);
    // not busy: the general menu opens at the release
    w->Logika.Zajety = false;
    QTimer::singleShot(50, w->PopupMenu1, [&] { w->PopupMenu1->close(); });
    QApplication::sendEvent(w->Im1, &e);
    EXPECT_TRUE(otwarte);
    EXPECT_FALSE(w->Logika.Zajety);
    w->Button6->click();
}

TEST_F(CorridorWindow, SynchronisationGridShowsMarksAndState)
{
    TOBXML_Korytarze &t = w->Logika.Tabela();
    t.Rekord(0)->XID = 12;
    t.Rekord(0)->XDATA = t.Rekord(0)->XMODDATA + 1;
    auto r = t.NowyRekord();
    r->XID = -3;
    r->NAZWA = QStringLiteral("Lokalny");
    t.Dodaj(std::move(r));
    TOKorytarze_Synchro s(t, w.get());
    s.show();
    EXPECT_EQ(s.ModelEkranu->LiczbaWierszy(), 2);
    s.Button4->click(); // the local one is not synchronised
    EXPECT_EQ(s.Logika.LiczbaZaznaczonych(), 1);
    EXPECT_EQ(s.Logika.TekstKomorki(1), QStringLiteral("Lokalny"));
    s.close();
}

// The main window's "Korytarze" opens this editor (the web editor is not in the program), under
// the main window, the same window each time.
TEST(CorridorCommand, TheMainWindowsCommandOpensTheEditorUnderIt)
{
    initResources();
    test::TempProgramFolder dir;
    test::ScopedScriptedUi ui;
    registerCorridorEditorWindow();
    auto m = std::make_unique<TOOGlowneVL>();
    m->creationHandler();
    m->BezLogowania();
    m->PokazJakPoStarcie();
    m->show();
    ASSERT_TRUE(m->PolecenieDostepne(QStringLiteral("Edycja.Korytarze")));
    ASSERT_TRUE(m->Uruchom(QStringLiteral("Edycja.Korytarze")));
    TOKorytarzeED *e = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *k = qobject_cast<TOKorytarzeED *>(w); k && k->isVisible())
            e = k;
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(otwarteEdytory().OtwartaEdycjaKorytarzy.load());
    const TWpisPaskaOkien *wpis = m->PasekOkien().Wpis(e);
    ASSERT_NE(wpis, nullptr);
    EXPECT_EQ(wpis->Rodzaj, 45);
    EXPECT_GE(e->frameGeometry().top(), m->frameGeometry().bottom());
    EXPECT_EQ(e->frameGeometry().left(), m->frameGeometry().left());
    e->close();
    EXPECT_EQ(m->PasekOkien().Wpis(e), nullptr);
    ASSERT_TRUE(m->Uruchom(QStringLiteral("Edycja.Korytarze")));
    EXPECT_TRUE(e->isVisible());
    e->close();
    delete e;
    m.reset();
}

} // namespace

namespace {

// The navigation route request of a stored corridor, through the writer the start-up installs:
// the start and end as stations, every segment between the route points written (no thinning).
TEST_F(CorridorWindow, AStoredCorridorAsARouteRequestFile)
{
    TRekBXML_Korytarz &r = *w->Logika.Biezacy;
    const QString plik = dir.path() + QStringLiteral("trasa.bcr");
    ASSERT_TRUE(w->Logika.Tabela().ZapiszJakoTrasePTV(r, plik, QStringLiteral("Okno")));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray t = f.readAll();
    EXPECT_TRUE(t.startsWith("[CLIENT]\r\nREQUEST=True\r\nROUTENAME=Okno\r\nVehicleprofile=car.dat\r\n"));
    EXPECT_TRUE(t.contains("STATION2=Standort,999999999\r\n"));
    EXPECT_FALSE(t.contains("STATION3="));
    const int blok = t.indexOf("[Station2Segmentcenters]\r\n");
    ASSERT_GE(blok, 0);
    // three route points: two segments, both written
    EXPECT_TRUE(t.mid(blok).contains("Point2="));
    EXPECT_FALSE(t.mid(blok).contains("Point3="));
    EXPECT_FALSE(TOBXML_Korytarze().ZapiszJakoTrasePTV(TRekBXML_Korytarz{}, plik, QString()))
            << "an empty route writes nothing";
}

} // namespace

namespace {

// The stay-zone editor's "Sprawdź lokalizację" on a corridor zone: the main window's corridor
// editor (made once and kept) shows that corridor.
TEST_F(CorridorWindow, TheZoneEditorShowsAZonesCorridorInTheEditor)
{
    initResources();
    ASSERT_FALSE(w->Logika.Tabela().Rekordy.empty());
    w->Logika.Tabela().Rekordy.front()->XID = 77;
    ASSERT_TRUE(w->Logika.Tabela().Zapisz());
    registerCorridorEditorWindow();
    auto m = std::make_unique<TOOGlowneVL>();
    m->creationHandler();
    m->BezLogowania();
    m->PokazJakPoStarcie();
    {
        TOPojazdyStrefyEDx strefy;
        strefy.Logika.Robocza.I_TPP = 1;
        strefy.Logika.Robocza.I_IDO = 77;
        QPushButton *sprawdz = nullptr;
        for (QPushButton *b : strefy.findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Sprawdź lokalizację"))
                sprawdz = b;
        ASSERT_NE(sprawdz, nullptr);
        sprawdz->click();
        sprawdz->click();
    }
    std::vector<TOKorytarzeED *> otwarte;
    for (QWidget *o : QApplication::topLevelWidgets())
        if (auto *k = qobject_cast<TOKorytarzeED *>(o); k && k->isVisible() && k != w.get())
            otwarte.push_back(k);
    ASSERT_EQ(otwarte.size(), 1u) << "one editor, kept between the clicks";
    ASSERT_NE(otwarte[0]->Logika.Biezacy, nullptr);
    EXPECT_EQ(otwarte[0]->Logika.Biezacy->XID, 77);
    otwarte[0]->close();
    m.reset();
}

} // namespace
