// The corridor editor's logic: the save operations and their limits, "Nowy", "Usuń" and
// "Zastosuj" with the table file and the change token, the route calculation and its failure, the
// route file import with its faults mended, and the map side (hit tests, the two menus, the
// insertion positions, the clipboard's orientation, the band's width and the route's pieces).
#include "core/Oglowny.h"
#include "core/RoboczeGeometria.h"
#include "maps/KorytarzeED.h"
#include "platform/ScriptedUiServices.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"
#include "tables/BXML_Korytarze.h"
#include "tables/TablesTestSupport.h"

#include <QDir>
#include <QFile>

#include <cmath>

#include <gtest/gtest.h>

using namespace velmo;
using L = TKorytarzeEDLogika;

namespace {

// A linear view: 10000 pixels a degree, (0, 0) at 53 N 20 E.
QPoint piks(const GeoPoint &g)
{
    return QPoint(int(std::lround((g.lon - 20.0) * 10000)), int(std::lround((53.0 - g.lat) * 10000)));
}
GeoPoint geo(QPoint p)
{
    return {53.0 - p.y() / 10000.0, 20.0 + p.x() / 10000.0};
}

class CorridorEditor : public test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui);
    }
    void TearDown() override { setUi(nullptr); }

    std::unique_ptr<L> edytor()
    {
        auto l = std::make_unique<L>();
        l->uslugi.zapytajNazwe = [this](const QString &caption, const QString &text, int max) {
            pytania << caption + QStringLiteral("|") + text + QStringLiteral("|") + QString::number(max);
            return nazwa;
        };
        l->uslugi.wyznaczTrase = [this](std::vector<TPunktTrasy> &p, bool dokladnie) {
            zadania.push_back(p);
            dokladnosc = dokladnie;
            p = odpowiedz;
            return status;
        };
        l->uslugi.wybierzMiejsce = [this](int) { return miejsce; };
        l->uslugi.odswiezMape = [this] { ++rysowania; };
        l->uslugi.oknoWidoczne = [this] { return widoczne; };
        l->widok.naPiksel = piks;
        l->widok.liniowo = piks;
        l->widok.zPiksela = geo;
        return l;
    }
    // the corridors the file holds, read by a second instance
    std::vector<std::int32_t> idsWPliku()
    {
        TOBXML_Korytarze t;
        t.WczytajZProstokatami();
        std::vector<std::int32_t> ids;
        for (const auto &r : t.Rekordy)
            ids.push_back(r->XID);
        return ids;
    }
    static std::vector<GeoPoint> linia(int n, double krok = 0.001)
    {
        std::vector<GeoPoint> p;
        for (int i = 0; i < n; ++i)
            p.push_back({52.0 + i * krok, 21.0});
        return p;
    }
    static std::vector<MicroPoint> slad(int n)
    {
        std::vector<MicroPoint> p;
        for (int i = 0; i < n; ++i)
            p.push_back({21000000, 52000000 + i * 100});
        return p;
    }

    ScriptedUiServices ui;
    std::optional<QString> nazwa = QStringLiteral("Trasa A");
    QStringList pytania;
    std::vector<std::vector<TPunktTrasy>> zadania;
    std::vector<TPunktTrasy> odpowiedz;
    bool dokladnosc = false;
    int status = 200;
    int miejsce = -1;
    int rysowania = 0;
    bool widoczne = false;
};

TEST_F(CorridorEditor, SavesAcceptUpTo3000PointsAndRefuseMore)
{
    for (const int n : {3000, 3001}) {
        SCOPED_TRACE(n);
        ui.clear();
        auto l = edytor();
        std::int32_t id = 7;
        const bool zapisano = l->ZapiszNowyKorytarz({52, 21}, {53, 21}, {}, linia(n), nullptr, id);
        const bool zTrasy = l->ZapiszKorytarzZTrasy(slad(n), QStringLiteral("Ślad"));
        EXPECT_EQ(zapisano, n == 3000);
        EXPECT_EQ(zTrasy, n == 3000);
        if (n == 3000) {
            EXPECT_LT(id, 0);
            ASSERT_NE(l->Biezacy, nullptr);
            EXPECT_EQ(l->Biezacy->Trasa.size(), 2998u); // the track's ends are the start and end
            EXPECT_EQ(l->Biezacy->NAZWA, QStringLiteral("Ślad"));
            EXPECT_TRUE(ui.messages().isEmpty());
        } else {
            EXPECT_EQ(id, 0);
            EXPECT_EQ(ui.messages(), QStringList({QStringLiteral("Zbyt wiele punktów korytarza"),
                                                  QStringLiteral("Zbyt wiele punktów korytarza")}));
            EXPECT_EQ(ui.callsOf(QStringLiteral("message")).front().caption,
                      QStringLiteral("Nie można żapisać korytarza"));
        }
    }
    // the 3000-point pair stored two corridors, the refused ones nothing
    EXPECT_EQ(idsWPliku().size(), 2u);
}

TEST_F(CorridorEditor, SaveFromTrackTakesItsEndsAndNeedsThreePoints)
{
    auto l = edytor();
    EXPECT_FALSE(l->ZapiszKorytarzZTrasy(slad(2), QStringLiteral("x")));
    EXPECT_TRUE(ui.messages().isEmpty());
    ASSERT_TRUE(l->ZapiszKorytarzZTrasy(slad(3), QString(120, QLatin1Char('n'))));
    const TRekBXML_Korytarz &r = *l->Biezacy;
    EXPECT_EQ(r.I_PP, slad(3)[0]);
    EXPECT_EQ(r.I_KKP, slad(3)[2]);
    ASSERT_EQ(r.Trasa.size(), 1u);
    EXPECT_EQ(r.Trasa[0], slad(3)[1]);
    EXPECT_TRUE(r.PunktyPosrednie.empty());
    EXPECT_EQ(r.NAZWA.size(), 100);
    EXPECT_EQ(r.I_ML, 200);
    EXPECT_EQ(r.I_KK, 255);
}

TEST_F(CorridorEditor, NewSaveAsksForTheNameAndKeepsStageIndexes)
{
    auto l = edytor();
    nazwa.reset();
    std::int32_t id = 5;
    EXPECT_FALSE(l->ZapiszNowyKorytarz({52, 21}, {53, 21}, {}, linia(3), nullptr, id, QStringLiteral("Prop")));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(pytania, QStringList{QStringLiteral("Podaj nazwę korytarza|Prop|40")});
    EXPECT_TRUE(idsWPliku().empty());
    nazwa = QStringLiteral("B");
    const std::vector<std::int32_t> odcinki{0, 2};
    ASSERT_TRUE(l->ZapiszNowyKorytarz({52, 21}, {53, 21}, {{52.5, 21.1}}, linia(3), &odcinki, id));
    EXPECT_EQ(l->Biezacy->Odcinki, odcinki);
    EXPECT_EQ(l->Biezacy->PunktyPosrednie, std::vector<MicroPoint>({{21100000, 52500000}}));
    EXPECT_EQ(idsWPliku(), std::vector<std::int32_t>{id});
}

TEST_F(CorridorEditor, SaveWhileVisibleShowsTheNewCorridorWithItsOwnPoints)
{
    auto l = edytor();
    ASSERT_TRUE(l->ZapiszKorytarzZTrasy(slad(5), QStringLiteral("Stary")));
    widoczne = true;
    l->Pokaz();
    // unapplied edits of the shown corridor
    l->Trasa = linia(7, 0.01);
    l->Nazwa = QStringLiteral("zmieniony");
    l->Zmodyfikowany = true;
    std::int32_t id = 0;
    ASSERT_TRUE(l->ZapiszNowyKorytarz({50, 19}, {50.2, 19}, {}, linia(4), nullptr, id));
    EXPECT_EQ(l->Biezacy->XID, id);
    EXPECT_EQ(l->Nazwa, QStringLiteral("Trasa A"));
    EXPECT_EQ(l->Trasa.size(), 4u);
    EXPECT_EQ(l->TekstPunktow, QStringLiteral("4pkt"));
    EXPECT_FALSE(l->Zmodyfikowany);
    // applying now stores the new corridor's own points, and the old one stays as it was
    l->Zmodyfikowany = true;
    ASSERT_TRUE(l->bZast());
    EXPECT_EQ(l->Biezacy->Trasa.size(), 4u);
    TRekBXML_Korytarz *stary = l->Tabela().Rekord(l->Tabela().IndeksNazwy(QStringLiteral("Stary")));
    EXPECT_EQ(stary->Trasa.size(), 3u);
}

TEST_F(CorridorEditor, NewIsKeptInMemoryUntilApplied)
{
    auto l = edytor();
    ASSERT_TRUE(l->ZapiszKorytarzZTrasy(slad(4), QStringLiteral("Pierwszy")));
    TRekBXML_Korytarz *pierwszy = l->Biezacy;
    l->Pokaz();
    nazwa.reset(); // "Anuluj" in the prompt
    l->Nowy();
    EXPECT_EQ(l->Biezacy, pierwszy);
    EXPECT_TRUE(l->Trasa.empty()); // the working lists were emptied before the prompt
    nazwa = QStringLiteral("Nowy korytarz");
    l->Nowy();
    ASSERT_NE(l->Biezacy, pierwszy);
    EXPECT_EQ(l->Biezacy->XID, pierwszy->XID - 1);
    EXPECT_EQ(l->Tabela().LiczbaRekordow(), 2);
    EXPECT_EQ(idsWPliku().size(), 1u); // "Anuluj" of the window writes nothing
    // the next "Zastosuj" of any corridor writes it too
    l->Biezacy = pierwszy;
    l->PokazKorytarz();
    l->Szerokosc = QStringLiteral("abc");
    ASSERT_TRUE(l->bZast());
    EXPECT_EQ(pierwszy->I_ML, 0);
    EXPECT_EQ(idsWPliku().size(), 2u);
}

TEST_F(CorridorEditor, ApplyStampsAndChangesTheTokenDeleteDoesNot)
{
    auto l = edytor();
    ASSERT_TRUE(l->ZapiszKorytarzZTrasy(slad(4), QStringLiteral("K")));
    l->Pokaz();
    l->Biezacy->XMODDATA = 1.0;
    g.ZnacznikKorytarzy = -5;
    ASSERT_TRUE(l->bZast()); // nothing changed: nothing applied
    EXPECT_EQ(g.ZnacznikKorytarzy.load(), -5);
    l->Opis = QStringLiteral("opis");
    EXPECT_TRUE(l->CzyZmieniony());
    ASSERT_TRUE(l->bZast());
    EXPECT_GT(l->Biezacy->XMODDATA, 40000.0);
    EXPECT_GE(g.ZnacznikKorytarzy.load(), 0);
    EXPECT_LT(g.ZnacznikKorytarzy.load(), 10000);
    EXPECT_FALSE(l->CzyZmieniony());
    g.ZnacznikKorytarzy = -5;
    ui.queueYesNo(true);
    l->Usun();
    EXPECT_EQ(l->Biezacy, nullptr);
    EXPECT_TRUE(idsWPliku().empty());
    EXPECT_EQ(g.ZnacznikKorytarzy.load(), -5);
    EXPECT_TRUE(l->Nazwa.isEmpty());
}

TEST_F(CorridorEditor, RouteCalculationPassesTheWaypointsAndReportsAFailure)
{
    auto l = edytor();
    l->Poczatek = {52.0, 21.0};
    l->Posrednie = {{52.1, 21.1}, {52.2, 21.2}};
    l->Koniec = {52.3, 21.3};
    odpowiedz = {{21.0, 52.0}, {21.05, 52.05}, {21.05, 52.05}, {21.1, 52.1}};
    status = 0; // the server failed after the first chunk
    EXPECT_FALSE(l->PrzeliczTrase(true));
    ASSERT_EQ(zadania.size(), 1u);
    const std::vector<TPunktTrasy> oczekiwane{{21.0, 52.0}, {21.1, 52.1}, {21.2, 52.2}, {21.3, 52.3}};
    EXPECT_EQ(zadania[0], oczekiwane);
    EXPECT_TRUE(dokladnosc);
    EXPECT_EQ(l->Trasa.size(), 3u); // what the calculation left, the repeated point gone
    EXPECT_EQ(l->TekstPunktow, QStringLiteral("3pkt"));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].startsWith(QStringLiteral("Nie udało się wyznaczyć całej trasy")));
    // the menu item without an end only redraws, and still marks the corridor modified
    l->Koniec = {};
    l->Zmodyfikowany = false;
    l->PrzeliczMenu(false);
    EXPECT_TRUE(l->Zmodyfikowany);
    EXPECT_EQ(zadania.size(), 1u);
}

TEST(CorridorRouteFile, LinesGivePointsOnlyInTheirStrictForm)
{
    struct Case
    {
        const char *linia;
        bool punkt;
    } cases[] = {
            {"Point1=2337709,6800125,0", true},
            {"Point any text = 2337709,6800125,", true},
            {"Point1=2337709,6800125", false},   // no comma after the second number
            {"point1=2337709,6800125,0", false}, // lower case
            {"Station1=2337709,6800125,0", false},
            {"Point1 2337709,6800125,0", false}, // no "="
            {"Point1=a,b,c", false},              // both unreadable: -1 and -1
            {"Point1=a,6800125,0", true},         // x unreadable: -1
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.linia);
        MicroPoint p;
        EXPECT_EQ(L::LiniaBcr(QString::fromLatin1(c.linia), p), c.punkt);
    }
    const GeoPoint g = L::MerkatorNaStopnie(2335093.4595357333, 6792516.258268714);
    EXPECT_NEAR(g.lon, 21.0, 1e-9);
    EXPECT_NEAR(g.lat, 52.0, 1e-9);
    EXPECT_DOUBLE_EQ(L::MerkatorNaStopnie(20015086.796020572723, 0).lon, 180.0);
}

class CorridorImport : public CorridorEditor
{
protected:
    QString plik(const QList<QPoint> &punkty, const QByteArray &dopisek = {})
    {
        QByteArray t = "[Route]\r\nName=x\r\n" + dopisek;
        int i = 0;
        for (const QPoint &p : punkty)
            t += "Point" + QByteArray::number(++i) + "=" + QByteArray::number(p.x()) + ","
                 + QByteArray::number(p.y()) + ",0\r\n";
        const QString path = dir.path() + QStringLiteral("trasa%1.bcr").arg(++m_n);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(t);
        return path;
    }
    // a three-point track north from 52 N with the shortest end that reaches `metry` (whole
    // metres); one unit less at the end gives less
    QList<QPoint> sladDlugosci(std::int64_t metry)
    {
        const int x = 2335093, y0 = 6792516, ys = y0 + 4000;
        auto dl = [&](int y) {
            std::vector<MicroPoint> s;
            for (const int yy : {y0, ys, y})
                s.push_back(Robocze::PunktNaMikrostopnie(L::MerkatorNaStopnie(x, yy)));
            return L::DlugoscSladuM(s);
        };
        int lo = y0, hi = y0 + 20000;
        while (lo < hi) { // the smallest end that reaches the length
            const int mid = lo + (hi - lo) / 2;
            if (dl(mid) >= metry)
                hi = mid;
            else
                lo = mid + 1;
        }
        EXPECT_EQ(dl(lo), metry);
        EXPECT_LT(dl(lo - 1), metry);
        return {QPoint(x, y0), QPoint(x, ys), QPoint(x, lo)};
    }
    int m_n = 0;
};

TEST_F(CorridorImport, ShortTracksAreRefusedLongOnesCalculated)
{
    auto l = edytor();
    ASSERT_TRUE(l->ZapiszKorytarzZTrasy(slad(4), QStringLiteral("K")));
    l->Pokaz();
    QList<QPoint> krotki = sladDlugosci(5000);
    krotki.back().ry() -= 1; // below 5000 m
    l->ImportZPliku(plik(krotki));
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Trasa za krótka")});
    EXPECT_TRUE(zadania.empty());
    EXPECT_EQ(l->Biezacy->Trasa.size(), 3u); // the points read become the route
    EXPECT_TRUE(l->Zmodyfikowany);

    ui.clear();
    odpowiedz = {{21.0, 52.0}, {21.0, 52.02}, {21.0, 52.045}};
    l->ImportZPliku(plik(sladDlugosci(5000), "Point9=1,2\r\npoint9=1,2,3\r\n"));
    EXPECT_TRUE(ui.messages().isEmpty());
    ASSERT_EQ(zadania.size(), 1u);
    EXPECT_EQ(zadania[0].size(), 3u); // start, the one intermediate point, end: the bad lines skipped
    EXPECT_FALSE(dokladnosc);
    ASSERT_EQ(l->Biezacy->Trasa.size(), 3u);
    EXPECT_EQ(l->Biezacy->Trasa[1], (MicroPoint{21000000, 52020000}));
    EXPECT_EQ(l->Biezacy->I_PP, l->Biezacy->Trasa.front());
    EXPECT_EQ(l->Biezacy->I_KKP, l->Biezacy->Trasa.back());
    EXPECT_TRUE(l->Biezacy->PunktyPosrednie.empty());
    EXPECT_TRUE(l->Posrednie.empty());

    ui.clear();
    l->ImportZPliku(plik({QPoint(2337709, 6800125), QPoint(2337709, 6900125)}));
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Za mała liczba punktów trasy: 2")});
}

TEST_F(CorridorImport, UnreadableFileKeepsTheStoredRoute)
{
    auto l = edytor();
    l->ImportTrasy(); // without a corridor
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Brak korytarza - utwórz lub wybierz")});
    ASSERT_TRUE(l->ZapiszKorytarzZTrasy(slad(6), QStringLiteral("K")));
    l->Biezacy->PunktyPosrednie = {{1, 1}};
    ui.clear();
    ui.queueOpenFile(dir.path() + QStringLiteral("brak.bcr"));
    l->ImportTrasy();
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(l->Biezacy->Trasa.size(), 4u);
    EXPECT_EQ(l->Biezacy->PunktyPosrednie.size(), 1u);
    EXPECT_FALSE(l->Zmodyfikowany);
}

class CorridorMap : public CorridorEditor
{
protected:
    void SetUp() override
    {
        CorridorEditor::SetUp();
        l = edytor();
        // route points 100 pixels apart, on the row y = 5000
        for (int i = 0; i < 5; ++i)
            l->Trasa.push_back(geo(QPoint(1000 + 100 * i, 5000)));
    }
    std::unique_ptr<L> l;
};

TEST_F(CorridorMap, PressNearAnIntermediatePointOpensTheGeneralMenu)
{
    l->Posrednie = {geo(QPoint(1105, 5004)), geo(QPoint(1108, 4998)), geo(QPoint(3000, 3000))};
    l->MouseDown(Qt::RightButton, QPoint(1101, 5001), QPoint(1101, 5001));
    EXPECT_EQ(l->PunktPodWcisnieciem, -1);
    EXPECT_EQ(l->MouseUp(Qt::RightButton), L::Menu::Ogolne);
    EXPECT_EQ(l->OtworzMenuOgolne(QPoint(1101, 5001)), QStringLiteral("Usuń punkt pośredni"));
    l->PunktPosredni(); // the later of the two near ones
    ASSERT_EQ(l->Posrednie.size(), 2u);
    EXPECT_EQ(piks(l->Posrednie[1]), QPoint(3000, 3000));
    // a press on a route point alone: the point menu; 10 pixels away is no longer near
    l->Posrednie.clear();
    l->MouseDown(Qt::RightButton, QPoint(1209, 4991), QPoint(1209, 4991));
    EXPECT_EQ(l->PunktPodWcisnieciem, 2);
    EXPECT_EQ(l->MouseUp(Qt::RightButton), L::Menu::Punktu);
    l->MouseDown(Qt::RightButton, QPoint(1210, 5000), QPoint(1210, 5000));
    EXPECT_EQ(l->PunktPodWcisnieciem, -1);
    EXPECT_EQ(l->OtworzMenuOgolne(QPoint(1210, 5000)), QStringLiteral("Punkt pośredni trasy"));
    EXPECT_EQ(l->MouseUp(Qt::LeftButton), L::Menu::Brak);
}

TEST_F(CorridorMap, InsertionsAfterADeletedPointLandThereInTurn)
{
    EXPECT_FALSE(l->SrodekDostepny());
    l->PozycjaWcisniecia = QPoint(7, 7);
    l->DodajWSrodek();
    EXPECT_EQ(l->Trasa.size(), 5u);
    l->MouseDown(Qt::RightButton, QPoint(1300, 5000), QPoint(1300, 5000));
    l->UsunPunkt(); // route point 3
    EXPECT_EQ(l->PozycjaWstawiania, 3);
    EXPECT_EQ(l->PunktPodWcisnieciem, -1);
    EXPECT_TRUE(l->SrodekDostepny());
    l->PozycjaWcisniecia = QPoint(1310, 5100);
    l->DodajWSrodek();
    l->PozycjaWcisniecia = QPoint(1320, 5100);
    l->DodajWSrodek();
    ASSERT_EQ(l->Trasa.size(), 6u);
    EXPECT_EQ(piks(l->Trasa[3]), QPoint(1310, 5100));
    EXPECT_EQ(piks(l->Trasa[4]), QPoint(1320, 5100));
    EXPECT_EQ(piks(l->Trasa[5]), QPoint(1400, 5000));
    EXPECT_TRUE(l->Zmodyfikowany);
    // a stale index of the point menu does nothing
    l->PunktPodWcisnieciem = 6;
    l->UsunPunkt();
    EXPECT_EQ(l->Trasa.size(), 6u);
}

TEST_F(CorridorMap, IntermediatePointsGoWhereTheDialogSays)
{
    struct Case
    {
        int wybor;
        int gdzie; // -1 nothing inserted
    } cases[] = {{-1, -1}, {0, 0}, {1, 1}, {2, 2}, {7, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wybor);
        l->Posrednie = {geo(QPoint(10, 10)), geo(QPoint(20, 20))};
        l->PosredniPodKursorem = -1;
        miejsce = c.wybor;
        l->PozycjaWcisniecia = QPoint(500, 500);
        l->PunktPosredni();
        if (c.gdzie < 0) {
            EXPECT_EQ(l->Posrednie.size(), 2u);
        } else {
            ASSERT_EQ(l->Posrednie.size(), 3u);
            EXPECT_EQ(piks(l->Posrednie[size_t(c.gdzie)]), QPoint(500, 500));
        }
    }
    // without intermediate points the first one is appended without asking
    l->Posrednie.clear();
    miejsce = -1;
    l->PunktPosredni();
    EXPECT_EQ(l->Posrednie.size(), 1u);
    EXPECT_FALSE(l->Zmodyfikowany); // inputs of the calculation only
}

TEST_F(CorridorMap, ClipboardInsertionsAreOrientedByWholeMetres)
{
    const std::vector<GeoPoint> trasa{{52.0, 21.0}, {52.1, 21.0}};
    struct Case
    {
        const char *nazwa;
        std::vector<GeoPoint> schowek;
        bool naKoniec;
        std::vector<GeoPoint> wynik;
    } cases[] = {
            // both ends equally far from the route's end: last point first
            {"end, equal", {{52.1, 20.99}, {52.1, 21.01}}, true,
             {{52.0, 21.0}, {52.1, 21.0}, {52.1, 21.01}, {52.1, 20.99}}},
            {"end, near first", {{52.11, 21.0}, {52.2, 21.0}}, true,
             {{52.0, 21.0}, {52.1, 21.0}, {52.11, 21.0}, {52.2, 21.0}}},
            {"end, near last", {{52.2, 21.0}, {52.11, 21.0}}, true,
             {{52.0, 21.0}, {52.1, 21.0}, {52.11, 21.0}, {52.2, 21.0}}},
            {"start, near first", {{51.99, 21.0}, {51.9, 21.0}}, false,
             {{51.9, 21.0}, {51.99, 21.0}, {52.0, 21.0}, {52.1, 21.0}}},
            {"start, equal", {{52.0, 20.99}, {52.0, 21.01}}, false,
             {{52.0, 20.99}, {52.0, 21.01}, {52.0, 21.0}, {52.1, 21.0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nazwa);
        l->Trasa = trasa;
        l->Schowek = c.schowek;
        c.naKoniec ? l->WstawNaKoniecIstniejacej() : l->WstawNaPoczatekIstniejacej();
        EXPECT_EQ(l->Trasa, c.wynik);
    }
    l->Trasa.clear();
    l->Schowek = cases[0].schowek;
    l->WstawNaKoniecIstniejacej();
    EXPECT_EQ(l->Trasa, cases[0].schowek); // an empty route takes the clipboard as it is
    l->Trasa = trasa;
    l->KopiujTrase();
    l->Trasa.clear();
    l->WstawJakoNowa();
    EXPECT_EQ(l->Trasa, trasa);
}

TEST_F(CorridorMap, ManualModesAddPointsUntilTheRightButton)
{
    l->WstawNaKoniec = true;
    l->MouseDown(Qt::LeftButton, QPoint(9000, 9000), QPoint(9000, 9000));
    EXPECT_EQ(piks(l->Trasa.back()), QPoint(9000, 9000));
    l->MouseDown(Qt::RightButton, QPoint(9100, 9000), QPoint(9100, 9000));
    EXPECT_FALSE(l->WstawNaKoniec);
    EXPECT_EQ(l->Trasa.size(), 6u);
    l->WstawNaPoczatek = true;
    l->MouseDown(Qt::MiddleButton, QPoint(8, 8), QPoint(8, 8));
    EXPECT_EQ(piks(l->Trasa.front()), QPoint(8, 8));
}

TEST_F(CorridorMap, BandWidthAndRoutePieces)
{
    // a view of 100 pixels a degree: 1 km is about 1.5 pixels across and 0.9 up
    l->widok.naPiksel = l->widok.liniowo = [](const GeoPoint &g) {
        return QPoint(int(std::lround((g.lon - 20.0) * 100)), int(std::lround((53.0 - g.lat) * 100)));
    };
    l->widok.zPiksela = [](QPoint p) { return GeoPoint{53.0 - p.y() / 100.0, 20.0 + p.x() / 100.0}; };
    const QSize obraz(200, 200);
    struct Case
    {
        const char *szerokosc;
        int piksele;
    } cases[] = {{"0", 5}, {"1000", 5}, {"abc", 5}, {"10000", 29}, {"50000", 146}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.szerokosc);
        l->Szerokosc = QString::fromLatin1(c.szerokosc);
        EXPECT_NEAR(l->SzerokoscPasma(obraz), c.piksele, 1);
    }
    // points outside split the line; the edges themselves are outside
    l->Trasa = {{52.5, 20.5}, {52.4, 20.6}, {52.0, 23.0}, {52.3, 20.7}, {53.0, 20.8}, {52.2, 20.9}};
    const auto kawalki = l->KawalkiLinii(obraz);
    ASSERT_EQ(kawalki.size(), 3u);
    EXPECT_EQ(kawalki[0].size(), 2u);
    EXPECT_EQ(kawalki[1].size(), 1u);
    EXPECT_EQ(kawalki[2].size(), 1u);
    double a, b, c, d;
    EXPECT_EQ(l->ZakresKorytarza(a, b, c, d), 6);
    EXPECT_DOUBLE_EQ(a, 20.5);
    EXPECT_DOUBLE_EQ(d, 53.0);
    // drawn: the route's colour on the line, the band blended beside it, the map elsewhere
    QImage mapa(obraz, QImage::Format_RGB32);
    mapa.fill(QColor(200, 200, 200));
    l->Kolor = kolorRGB(0, 0, 255);
    l->Szerokosc = QStringLiteral("20000");
    l->Trasa = {{52.5, 20.2}, {52.5, 21.8}};
    l->RysujKorytarz(mapa);
    EXPECT_EQ(mapa.pixelColor(100, 50), QColor(0, 0, 255));
    // 75 % map, 25 % band
    const QColor pasmo = mapa.pixelColor(100, 60);
    EXPECT_NEAR(pasmo.red(), 150, 1);
    EXPECT_NEAR(pasmo.green(), 150, 1);
    EXPECT_NEAR(pasmo.blue(), 213, 1);
    // where the route turns back over itself the band is laid once
    mapa.fill(QColor(200, 200, 200));
    l->Trasa = {{52.5, 20.2}, {52.5, 21.8}, {52.45, 21.0}, {52.55, 21.0}};
    l->RysujKorytarz(mapa);
    EXPECT_NEAR(mapa.pixelColor(100, 75).blue(), 213, 1);
    EXPECT_EQ(mapa.pixelColor(100, 150), QColor(200, 200, 200));
}

} // namespace

namespace {

// A save that the table refuses (a list longer than its tags can number) is a failure shown to
// the user, and the refused corridor does not stay in the table.
TEST_F(CorridorEditor, ARefusedSaveIsAFailure)
{
    auto l = edytor();
    ASSERT_TRUE(l->ZapiszKorytarzZTrasy(slad(4), QStringLiteral("Dobry")));
    TRekBXML_Korytarz *dobry = l->Biezacy;
    const std::vector<std::int32_t> odcinki(TOBXML_Korytarze::kMaksPozycji + 1, 0);
    std::int32_t id = 3;
    EXPECT_FALSE(l->ZapiszNowyKorytarz({52, 21}, {53, 21}, {}, linia(5), &odcinki, id));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(l->Biezacy, dobry);
    EXPECT_EQ(l->Tabela().LiczbaRekordow(), 1);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].contains(QStringLiteral("odcinków")));
    // applying a corridor grown past the limit keeps the edits pending
    ui.clear();
    l->Pokaz();
    l->Posrednie.assign(TOBXML_Korytarze::kMaksPozycji + 1, {52.5, 21.0});
    l->Zmodyfikowany = true;
    EXPECT_FALSE(l->bZast());
    EXPECT_TRUE(l->Zmodyfikowany);
    EXPECT_EQ(ui.messages().size(), 1);
}

} // namespace

namespace {

// Choosing from the list offers every corridor, local ones included; a cancelled choice changes
// nothing, and pending edits are offered for saving first.
TEST_F(CorridorEditor, ChoosingFromTheListOffersEveryCorridor)
{
    auto l = edytor();
    ASSERT_TRUE(l->ZapiszKorytarzZTrasy(slad(4), QStringLiteral("Lokalny")));
    ASSERT_TRUE(l->ZapiszKorytarzZTrasy(slad(5), QStringLiteral("Serwerowy")));
    l->Biezacy->XID = 40;
    l->Pokaz();
    QStringList oferowane;
    std::optional<QString> wybor;
    TOBXML_Korytarze::ustawWyborZListy([&](const QStringList &n) {
        oferowane = n;
        return wybor;
    });
    l->Wybierz();
    EXPECT_EQ(oferowane, QStringList({QStringLiteral("Lokalny"), QStringLiteral("Serwerowy")}));
    EXPECT_EQ(l->Nazwa, QStringLiteral("Serwerowy"));
    l->Opis = QStringLiteral("zmiana");
    ui.queueYesNo(true); // "Czy zapisać zmiany?"
    wybor = QStringLiteral("Lokalny");
    l->Wybierz();
    TOBXML_Korytarze::ustawWyborZListy({});
    ASSERT_EQ(ui.callsOf(QStringLiteral("yesno")).size(), 1);
    EXPECT_EQ(ui.callsOf(QStringLiteral("yesno")).front().text, QStringLiteral("Czy zapisać zmiany?"));
    ASSERT_GE(l->Tabela().IndeksWgId(40), 0);
    EXPECT_EQ(l->Tabela().Rekord(l->Tabela().IndeksWgId(40))->S_OP, QStringLiteral("zmiana"));
    EXPECT_EQ(l->Nazwa, QStringLiteral("Lokalny"));
    EXPECT_EQ(l->Trasa.size(), 2u);
}

} // namespace

namespace {

// The centring buttons: a found point becomes the marked point and the map's centre; a failed
// search clears the mark and leaves the map; an area picked centres on its rectangle's middle,
// none picked changes nothing.
TEST_F(CorridorEditor, CentringOnAnAddressOrAnArea)
{
    auto l = edytor();
    std::vector<GeoPoint> srodki;
    l->ustawSrodek = [&](const GeoPoint &g) { srodki.push_back(g); };
    l->Zaznaczony = {52, 21};
    l->Wyszukano(std::nullopt);
    EXPECT_EQ(l->Zaznaczony, GeoPoint{});
    EXPECT_TRUE(srodki.empty());
    EXPECT_EQ(rysowania, 0);
    l->Wyszukano(GeoPoint{51.5, 19.5});
    EXPECT_EQ(l->Zaznaczony, (GeoPoint{51.5, 19.5}));
    EXPECT_EQ(rysowania, 1);
    l->WybranoObszar(0, 18, 50, 19, 51);
    EXPECT_EQ(l->Zaznaczony, (GeoPoint{51.5, 19.5}));
    l->WybranoObszar(7, 18, 50, 19, 51);
    EXPECT_EQ(l->Zaznaczony, (GeoPoint{50.5, 18.5}));
    EXPECT_EQ(srodki, (std::vector<GeoPoint>{{51.5, 19.5}, {50.5, 18.5}}));
}

} // namespace
