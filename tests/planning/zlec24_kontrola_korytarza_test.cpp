// "Dodaj kontrolę korytarza" of the daily order editor: the refusals in their order, a new
// corridor made from the areas' centres, edited and exported before the zone, a stored server
// corridor found by id or by name and not sent again, the zone's fields and free names, and what a
// failure leaves stored.
#include "planning/Zlec24_EdZlec.h"
#include "planning/Zlec24_KontrolaKorytarza.h"
#include "platform/ScriptedUiServices.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_Obszary.h"
#include "tables/BXML_Strefy.h"
#include "tables/BXML_Zlec24_Trasy.h"
#include "tables/BXML_Zlec24_Zlec.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// the table folder is set before the tables of the fixture are made
struct KontrolaKorytarzaFolder
{
    KontrolaKorytarzaFolder()
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
    }
    velmo::test::TempProgramFolder dir;
    Toglowny g;
};

class Zlec24KontrolaKorytarza : public ::testing::Test, protected KontrolaKorytarzaFolder
{
protected:
    void SetUp() override
    {
        velmo::setUi(&ui);
        // five areas in a row eastwards, each 0.02 degree wide
        for (int i = 0; i < 5; ++i)
            area(QStringLiteral("Obszar %1").arg(i + 1), 18.0 + i * 0.1, 54.0);
        dzien = std::floor(velmo::now()) + 2;
    }
    void TearDown() override
    {
        TOBXML_Korytarze::ustawWyborZListy({});
        velmo::setUi(nullptr);
    }

    void area(const QString &name, double lon, double lat)
    {
        auto *o = obszary.Dodaj(std::make_unique<TRekObszary>());
        o->ID = int(obszary.Rekordy.size());
        o->NZ = name;
        o->X1 = lon;
        o->X2 = lon + 0.02;
        o->Y1 = lat;
        o->Y2 = lat + 0.02;
        obszary.Sortuj();
    }

    TRekBXML_Zlec24_Zlec &order(int points, const QString &route = QStringLiteral("Trasa Gdańsk"))
    {
        auto r = zlecenia.NowyRekord();
        r->DATA = dzien + 0.4;
        r->SN = 1234;
        r->S_NTR = route;
        for (int i = 0; i < points; ++i) {
            TRekPunktTrasyZlec24 p;
            p.S_PA = QStringLiteral("Obszar %1").arg(i % 5 + 1);
            r->Punkty.push_back(p);
        }
        zlecenia.NadajNumer(*r);
        return *zlecenia.Dodaj(std::move(r));
    }

    // a stored server corridor, exported and unchanged since
    void storeCorridor(const QString &name, std::int32_t xid)
    {
        TOBXML_Korytarze k;
        k.WczytajZProstokatami();
        auto r = k.NowyRekord();
        r->NAZWA = name;
        r->XID = xid;
        r->I_PP = {18000000, 54000000};
        r->I_KKP = {18100000, 54000000};
        r->Trasa = {r->I_PP, r->I_KKP};
        r->XDATA = r->XMODDATA + 1.0 / 86400;
        k.Dodaj(std::move(r));
        ASSERT_TRUE(k.UsunPowtorzonePunktyIZapisz());
    }

    TZlec24KontrolaKorytarza::TUslugi uslugi()
    {
        TZlec24KontrolaKorytarza::TUslugi u;
        u.serwer.wyznaczTrase = [this](std::vector<TPunktTrasy> &p, bool) {
            wejscieTrasy = p;
            // the road goes through a bend between every two points
            std::vector<TPunktTrasy> droga;
            for (std::size_t i = 0; i < p.size(); ++i) {
                droga.push_back(p[i]);
                droga.push_back(p[i]); // repeated points are dropped
                if (i + 1 < p.size())
                    droga.push_back({(p[i].Dlugosc + p[i + 1].Dlugosc) / 2, p[i].Szerokosc + 0.01});
            }
            p = droga;
            return statusTrasy;
        };
        u.serwer.eksportujKorytarz = [this](TOBXML_Korytarze &t, TRekBXML_Korytarz &k) {
            zdarzenia << QStringLiteral("korytarz ") + k.NAZWA;
            if (statusKorytarza != StatusXML::OK)
                return statusKorytarza;
            k.XID = 700 + int(zdarzenia.size());
            k.XDATA = k.XMODDATA + 1.0 / 86400;
            t.UsunPowtorzonePunktyIZapisz();
            return StatusXML::OK;
        };
        u.serwer.eksportujStrefe = [this](TOBXML_StrefyPobytu &, TRekBXML_StrefaPobytu &r) {
            zdarzenia << QStringLiteral("strefa ") + r.NAZWA;
            return statusStrefy;
        };
        u.serwer.nazwaPojazdu = [](std::int32_t sn) {
            return QStringLiteral("GD %1").arg(sn);
        };
        u.kontrola = [this](KomRQ::TDaneKontroli &d, TDateTime od, TDateTime do_) {
            zakres = {od, do_};
            zdarzenia << QStringLiteral("okno");
            d.odData = std::floor(od);
            d.odCzas = od - std::floor(od);
            d.doData = std::floor(do_);
            d.doCzas = do_ - std::floor(do_);
            d.sms = sms;
            d.email = email;
            return true;
        };
        u.edytorKorytarza = [this](std::int32_t id) {
            zdarzenia << QStringLiteral("edytor %1").arg(id);
            return edytorPrzyjety;
        };
        u.teraz = [] {
            return velmo::now();
        };
        return u;
    }

    void run(TRekBXML_Zlec24_Zlec &z)
    {
        TZlec24EdZlec ed(z, zlecenia);
        TZlec24KontrolaKorytarza k(ed, &obszary, uslugi());
        k.Wykonaj();
    }

    std::vector<TRekBXML_StrefaPobytu> zones() const
    {
        TOBXML_StrefyPobytu s;
        s.Wczytaj();
        std::vector<TRekBXML_StrefaPobytu> v;
        for (const auto &r : s.Rekordy)
            v.push_back(*r);
        return v;
    }
    const TRekBXML_Korytarz *corridor(TOBXML_Korytarze &k, const QString &name) const
    {
        k.WczytajZProstokatami();
        const int i = k.IndeksNazwy(name);
        return i < 0 ? nullptr : k.Rekord(i);
    }
    int routeIdk(const QString &name) const
    {
        TOBXML_Zlec24_Trasy t;
        t.Wczytaj();
        const int i = t.IndeksNazwy(name);
        return i < 0 ? -100 : t.Rekord(i)->I_IDK;
    }

    velmo::ScriptedUiServices ui;
    TOBXML_Obszary obszary{nullptr, dir.path()};
    TOBXML_Zlec24_Zlec zlecenia;
    TDateTime dzien = 0;
    QStringList zdarzenia;
    std::vector<TPunktTrasy> wejscieTrasy;
    std::pair<TDateTime, TDateTime> zakres{-1, -1};
    QString sms = QStringLiteral("48601234567"), email = QStringLiteral("dyspozytor@firma.pl");
    int statusTrasy = StatusXML::OK, statusKorytarza = StatusXML::OK, statusStrefy = StatusXML::OK;
    bool edytorPrzyjety = true;
};

TEST_F(Zlec24KontrolaKorytarza, PointCountsOutsideTwoToEightAreRefusedBeforeAnythingElse)
{
    struct Case
    {
        int points;
        const char *message;
    };
    const Case cases[] = {
            {0, "Zbyt mała liczba punktów trasy"},
            {1, "Zbyt mała liczba punktów trasy"},
            {9, "Nie można utworzyć dla trasy złożonej z większej liczby punktów niż 8"},
    };
    for (const Case &c : cases) {
        ui.clear();
        TRekBXML_Zlec24_Zlec &z = order(c.points, QStringLiteral("Trasa %1").arg(c.points));
        run(z);
        EXPECT_EQ(ui.messages(), QStringList{QString::fromUtf8(c.message)}) << c.points;
        // nothing else happened: no route stored for the order, no question, no window
        EXPECT_EQ(routeIdk(z.S_NTR), -100) << c.points;
        EXPECT_TRUE(ui.callsOf(QStringLiteral("yesno")).isEmpty()) << c.points;
    }
    EXPECT_TRUE(zdarzenia.isEmpty());
}

TEST_F(Zlec24KontrolaKorytarza, AMissingAreaEndsWithTheCoordinatesMessage)
{
    TRekBXML_Zlec24_Zlec &z = order(3);
    z.Punkty[1].S_PA = QStringLiteral("Usunięty");
    run(z);
    EXPECT_EQ(ui.messages(),
              QStringList{QStringLiteral("Nie można ustalić współrzędnych punktów.\rSprawdź czy "
                                         "istnieją wszystkie obszary ze zlecenia")});
    EXPECT_EQ(z.Punkty[1].SrodekDl, 0);
    EXPECT_NEAR(z.Punkty[2].SrodekDl, 18.21, 1e-9);
    EXPECT_TRUE(zdarzenia.isEmpty());
    TOBXML_Korytarze k;
    EXPECT_EQ(corridor(k, z.S_NTR), nullptr);
}

TEST_F(Zlec24KontrolaKorytarza, ANewCorridorIsMadeEditedAndExportedBeforeItsZoneTwiceNamedApart)
{
    TRekBXML_Zlec24_Zlec &z = order(2);
    ui.queueYesNo(false); // no existing corridor: make one
    run(z);
    ASSERT_EQ(ui.callsOf(QStringLiteral("yesno")).size(), 1);
    EXPECT_EQ(ui.callsOf(QStringLiteral("yesno"))[0].text,
              QStringLiteral("Czy chcesz przyporządkować istniejący korytarz?"));
    // the road routing got the two centres only (no via points)
    ASSERT_EQ(wejscieTrasy.size(), 2u);
    EXPECT_NEAR(wejscieTrasy[0].Dlugosc, 18.01, 1e-6);
    EXPECT_NEAR(wejscieTrasy[1].Dlugosc, 18.11, 1e-6);
    EXPECT_NEAR(wejscieTrasy[1].Szerokosc, 54.01, 1e-6);

    TOBXML_Korytarze k;
    const TRekBXML_Korytarz *c = corridor(k, QStringLiteral("Trasa Gdańsk"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->I_ML, 1500);
    EXPECT_TRUE(c->PunktyPosrednie.empty());
    EXPECT_EQ(c->I_PP.x, 18010000);
    EXPECT_EQ(c->I_KKP.y, 54010000);
    EXPECT_EQ(c->Trasa.size(), 3u); // start, bend, end: the repeats dropped
    // the editor opened on the local id, the corridor exported (server id) before the zone
    ASSERT_EQ(zdarzenia.size(), 4);
    EXPECT_TRUE(zdarzenia[0].startsWith(QStringLiteral("edytor -"))) << zdarzenia[0].toStdString();
    EXPECT_EQ(zdarzenia.mid(1),
              (QStringList{QStringLiteral("okno"), QStringLiteral("korytarz Trasa Gdańsk"),
                           QStringLiteral("strefa 1234;Trasa Gdańsk")}));
    EXPECT_GT(c->XID, 0);
    EXPECT_EQ(ui.messages().last(), QStringLiteral("Utworzono automatyczne powiadamianie"));
    EXPECT_NEAR(zakres.first, dzien + 1.0 / 86400, 1e-9);
    EXPECT_NEAR(zakres.second, dzien + 86399.0 / 86400, 1e-9);
    // the route is not given the corridor's id in this branch
    EXPECT_EQ(routeIdk(QStringLiteral("Trasa Gdańsk")), -1);

    // again: the stored server corridor is found by name and not sent again
    zdarzenia.clear();
    sms.clear();
    email.clear();
    run(z);
    EXPECT_EQ(zdarzenia,
              (QStringList{QStringLiteral("okno"), QStringLiteral("strefa 1234;Trasa Gdańsk01")}));

    const std::vector<TRekBXML_StrefaPobytu> s = zones();
    ASSERT_EQ(s.size(), 2u);
    const TRekBXML_StrefaPobytu &a
            = s[0].NAZWA == QStringLiteral("1234;Trasa Gdańsk") ? s[0] : s[1];
    const TRekBXML_StrefaPobytu &b = &a == &s[0] ? s[1] : s[0];
    EXPECT_EQ(b.NAZWA, QStringLiteral("1234;Trasa Gdańsk01"));
    for (const TRekBXML_StrefaPobytu *r : {&a, &b}) {
        EXPECT_EQ(r->SN, 1234);
        EXPECT_EQ(r->I_IDO, c->XID);
        EXPECT_EQ(r->I_TPP, 1);
        EXPECT_EQ(r->I_B1, 1);
        EXPECT_EQ(r->I_DTG, 127);
        EXPECT_EQ(r->S_OP, QStringLiteral("Naruszenie Trasa Gdańsk przez pojazd GD 1234"));
        EXPECT_NEAR(r->Okna[0].D_DOD, dzien, 1e-9);
        EXPECT_NEAR(r->Okna[0].D_TDO, 86399.0 / 86400, 1e-6);
    }
    EXPECT_EQ(a.S_SA[0], QStringLiteral("48601234567"));
    EXPECT_EQ(a.S_ST[0], a.S_OP);
    EXPECT_EQ(a.S_EA[0], QStringLiteral("dyspozytor@firma.pl"));
    // empty targets: the record is still made and exported, without targets
    EXPECT_TRUE(b.S_SA[0].isEmpty());
    EXPECT_TRUE(b.S_EA[0].isEmpty());
}

TEST_F(Zlec24KontrolaKorytarza, ARouteCorridorIdFoundByIdOrFallingBackToTheNameIsNotExported)
{
    struct Case
    {
        std::int32_t idk; // the route's corridor id
        std::int32_t expected;
    };
    storeCorridor(QStringLiteral("Trasa Gdańsk"), 77);
    storeCorridor(QStringLiteral("Inny korytarz"), 88);
    const Case cases[] = {{88, 88}, {999, 77}, {-1, 77}};
    for (const Case &c : cases) {
        {
            TOBXML_Zlec24_Trasy t;
            t.Wczytaj();
            if (t.LiczbaRekordow() == 0) {
                auto r = t.NowyRekord();
                r->NAZWA = QStringLiteral("Trasa Gdańsk");
                r->Punkty = order(3).Punkty;
                t.Dodaj(std::move(r));
            }
            t.Rekord(0)->I_IDK = c.idk;
            t.Sortuj();
            ASSERT_TRUE(t.Zapisz());
        }
        zdarzenia.clear();
        run(order(3));
        EXPECT_EQ(zdarzenia.size(), 2) << c.idk << zdarzenia.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(ui.callsOf(QStringLiteral("yesno")).isEmpty()) << c.idk;
        const std::vector<TRekBXML_StrefaPobytu> s = zones();
        ASSERT_FALSE(s.empty());
        EXPECT_TRUE(std::any_of(s.begin(), s.end(), [&](const auto &r) {
            return r.I_IDO == c.expected && r.DATA > 0;
        })) << c.idk;
    }
}

TEST_F(Zlec24KontrolaKorytarza, AssigningAServerCorridorFromTheListStoresItsIdInTheRoute)
{
    storeCorridor(QStringLiteral("Obwodnica"), 55);
    QStringList pokazane;
    TOBXML_Korytarze::ustawWyborZListy([&](const QStringList &n) {
        pokazane = n;
        return std::optional<QString>(QStringLiteral("Obwodnica"));
    });
    {
        // a local corridor stays off the list
        TOBXML_Korytarze k;
        k.WczytajZProstokatami();
        auto r = k.NowyRekord();
        r->NAZWA = QStringLiteral("Lokalny");
        r->XID = k.NowyIdLokalny();
        k.Dodaj(std::move(r));
        ASSERT_TRUE(k.UsunPowtorzonePunktyIZapisz());
    }
    ui.queueYesNo(true);
    run(order(4));
    EXPECT_EQ(pokazane, QStringList{QStringLiteral("Obwodnica")});
    EXPECT_EQ(routeIdk(QStringLiteral("Trasa Gdańsk")), 55);
    EXPECT_EQ(zdarzenia,
              (QStringList{QStringLiteral("okno"), QStringLiteral("strefa 1234;Obwodnica")}));
}

TEST_F(Zlec24KontrolaKorytarza, FailuresKeepWhatWasAlreadyStored)
{
    struct Case
    {
        const char *name;
        bool editorAccepted;
        int routeStatus, corridorStatus, zoneStatus;
        const char *lastMessage; // nullptr: none
        bool corridorStored;
        int zonesStored;
    };
    const Case cases[] = {
            {"editor left otherwise", false, 200, 200, 200, nullptr, true, 0},
            {"road routing failed", true, 0, 200, 200,
             "Nie można utworzyć trasy na podstawie punktów", false, 0},
            {"corridor export failed", true, 200, 500, 200,
             "Nie można wyeksportować korytarza na serwer", true, 0},
            {"zone export failed", true, 200, 200, 500,
             "Nie można wyeksportować powiadomienia na serwer", true, 1},
    };
    int n = 0;
    for (const Case &c : cases) {
        ui.clear();
        edytorPrzyjety = c.editorAccepted;
        statusTrasy = c.routeStatus;
        statusKorytarza = c.corridorStatus;
        statusStrefy = c.zoneStatus;
        const QString route = QStringLiteral("Trasa nr %1").arg(++n);
        const std::size_t before = zones().size();
        ui.queueYesNo(false);
        run(order(3, route));
        const QStringList m = ui.messages();
        if (c.lastMessage) {
            EXPECT_EQ(m.value(m.size() - 1), QString::fromUtf8(c.lastMessage)) << c.name;
        } else {
            EXPECT_TRUE(m.isEmpty()) << c.name << m.join(QLatin1Char('|')).toStdString();
        }
        TOBXML_Korytarze k;
        const TRekBXML_Korytarz *kor = corridor(k, route);
        EXPECT_EQ(kor != nullptr, c.corridorStored) << c.name;
        if (kor && c.corridorStatus != 200) {
            EXPECT_LT(kor->XID, 0) << c.name; // still local
        }
        EXPECT_EQ(zones().size() - before, std::size_t(c.zonesStored)) << c.name;
    }
}

TEST_F(Zlec24KontrolaKorytarza, CorridorNamesTakeTheFirst35CharactersAndViaPointsTheMiddleOnes)
{
    // longer than a corridor name, within a route name
    const QString longName = QStringLiteral("Trasa długa przez pięć obszarów wschodu");
    ASSERT_EQ(longName.size(), 39);
    ui.queueYesNo(false);
    run(order(5, longName));
    TOBXML_Korytarze k;
    const TRekBXML_Korytarz *c = corridor(k, longName.left(35));
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->PunktyPosrednie.size(), 3u);
    EXPECT_EQ(c->PunktyPosrednie[0].x, 18110000);
    EXPECT_EQ(c->PunktyPosrednie[2].x, 18310000);
    EXPECT_EQ(wejscieTrasy.size(), 5u);
}

} // namespace
