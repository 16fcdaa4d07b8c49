// The show-on-map request: the period's values win over its texts, the texts a caller set reach
// the map window unchanged when no value is given, the request keeps what the last caller left,
// and a map window that is not allowed is not shown; in the route-animation mode the route goes to
// the one animation window, which computes only when the map is shown.
#include "reporting/common/RaportMapy.h"

#include "core/Oglowny.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

struct Okno
{
    int wypelnienia = 0, przygotowania = 0, pokazania = 0;
    std::vector<bool> wyznaczenia;
    QString odD, odT, doD, doT;
    std::int32_t pojazd = 0, trasa = 0;
    bool pomin = false;
    TDateTime chwila = 0;

    Okno()
    {
        TORaportMapy::OknoMapy o;
        o.wypelnij = [this](const TORaportMapy &r) {
            ++wypelnienia;
            odD = r.OdDataTekst;
            odT = r.OdCzasTekst;
            doD = r.DoDataTekst;
            doT = r.DoCzasTekst;
            pojazd = r.IdPojazdu;
            trasa = r.IdTrasy;
            pomin = r.PominBledne;
        };
        o.przygotujPojazd = [this] {
            ++przygotowania;
        };
        o.wyznacz = [this](bool t) {
            wyznaczenia.push_back(t);
        };
        o.pokaz = [this] {
            ++pokazania;
        };
        o.pokazChwile = [this](TDateTime t) {
            chwila = t;
        };
        TORaportMapy::ustawOkno(std::move(o));
    }
    ~Okno() { TORaportMapy::usunOkno(); }
};

} // namespace

TEST(RaportMapy, ValuesWinOverTexts)
{
    Okno okno;
    TORaportMapy r;
    r.mapyDozwolone = [] {
        return true;
    };
    EXPECT_TRUE(r.PominBledne);
    // with all four values 0 the caller's texts go through unchanged
    r.IdTrasy = -1;
    r.IdPojazdu = 7;
    r.OdDataTekst = QStringLiteral("26-03-02");
    r.OdCzasTekst = QStringLiteral("06:00");
    r.DoDataTekst = QStringLiteral("26-03-03");
    r.DoCzasTekst = QStringLiteral("18:30");
    r.PrzekazDoMapy();
    EXPECT_EQ(okno.odD, QStringLiteral("26-03-02"));
    EXPECT_EQ(okno.doT, QStringLiteral("18:30"));
    EXPECT_EQ(okno.pojazd, 7);
    EXPECT_EQ(okno.trasa, -1);
    EXPECT_EQ(okno.przygotowania, 1);
    EXPECT_EQ(okno.pokazania, 0); // handed over, not shown
    // the values, start and end, replace both texts of their side
    r.OdData = r.OdCzas = 46083 + 0.25;
    r.DoData = r.DoCzas = 46084 + 0.5;
    r.WyznaczNaMapie();
    EXPECT_EQ(okno.odD, QStringLiteral("26-03-02"));
    EXPECT_EQ(okno.odT, QStringLiteral("06:00:00"));
    EXPECT_EQ(okno.doD, QStringLiteral("26-03-03"));
    EXPECT_EQ(okno.doT, QStringLiteral("12:00:00"));
    // a later request that sets only texts keeps the earlier period unless it zeroes the values
    r.OdDataTekst = QStringLiteral("26-04-01");
    r.WyznaczTraseNaMapie();
    EXPECT_EQ(okno.odD, QStringLiteral("26-03-02"));
    EXPECT_EQ(okno.wyznaczenia, (std::vector<bool>{false, true}));
    // a start date without a time gives an empty start time
    r.OdCzas = 0;
    r.PrzygotujTeksty();
    EXPECT_EQ(r.OdCzasTekst, QString());
    r.PokazMape();
    EXPECT_EQ(okno.pokazania, 1);
    r.PokazChwile(46083.5);
    EXPECT_DOUBLE_EQ(okno.chwila, 46083.5);
}

TEST(RaportMapy, AForbiddenMapIsNotShownButStillComputed)
{
    Okno okno;
    TORaportMapy r;
    r.mapyDozwolone = [] {
        return false;
    };
    r.PokazMape();
    EXPECT_EQ(okno.pokazania, 0);
    EXPECT_EQ(okno.wypelnienia, 0);
    r.WyznaczNaMapie();
    EXPECT_EQ(okno.wyznaczenia.size(), 1u);
}

namespace {

// The animation window as the request sees it: made once through the creation hook, which
// installs what it offers; every call recorded in order.
struct Animacja
{
    int utworzenia = 0;
    bool dostepne = true;
    QStringList log;

    Animacja()
    {
        TORaportMapy::ustawTworzenieAnimacji(
                {[this] { return dostepne; },
                 [this] {
                     ++utworzenia;
                     TORaportMapy::OknoAnimacji a;
                     a.ustawOkres = [this](TDateTime a1, TDateTime a2, TDateTime b1, TDateTime b2) {
                         log << QStringLiteral("okres %1 %2 %3 %4")
                                         .arg(a1, 0, 'f', 2)
                                         .arg(a2, 0, 'f', 2)
                                         .arg(b1, 0, 'f', 2)
                                         .arg(b2, 0, 'f', 2);
                     };
                     a.ustawPojazd = [this](std::int32_t id) {
                         log << QStringLiteral("pojazd %1").arg(id);
                     };
                     a.wyznaczPoStarcieMapy = [this] {
                         log << QStringLiteral("po starcie mapy");
                     };
                     a.pokazIWyznacz = [this] {
                         log << QStringLiteral("pokaz i wyznacz");
                     };
                     TORaportMapy::ustawOknoAnimacji(std::move(a));
                 }});
    }
    ~Animacja()
    {
        TORaportMapy::usunOknoAnimacji();
        TORaportMapy::ustawTworzenieAnimacji({});
    }
};

} // namespace

TEST(RaportMapy, InAnimationModeOnlyPokazMapeComputesAndTheWindowIsMadeOnce)
{
    Okno okno;
    Animacja anim;
    TORaportMapy r;
    r.mapyDozwolone = [] {
        return true;
    };
    r.trybAnimacji = [] {
        return true;
    };
    // the report windows' calling order
    r.PominBledne = false;
    r.IdTrasy = -1;
    r.IdPojazdu = 12;
    r.PrzekazDoMapy(); // still the main map window's, without showing it
    EXPECT_EQ(okno.przygotowania, 1);
    r.OdData = r.OdCzas = 46083.25;
    r.DoData = r.DoCzas = 46084.5;
    r.WyznaczNaMapie();
    EXPECT_EQ(anim.utworzenia, 1) << "the window has to exist";
    EXPECT_TRUE(anim.log.isEmpty()) << "nothing is computed yet";
    r.WyznaczTraseNaMapie();
    EXPECT_EQ(anim.utworzenia, 1);
    EXPECT_TRUE(okno.wyznaczenia.empty()) << "the main map window computes nothing";
    r.PokazMape();
    EXPECT_EQ(anim.log, QStringList({QStringLiteral("okres 46083.25 46083.25 46084.50 46084.50"),
                                     QStringLiteral("pojazd 12"), QStringLiteral("po starcie mapy"),
                                     QStringLiteral("pokaz i wyznacz")}))
            << anim.log.join(u'/').toStdString();
    EXPECT_EQ(okno.pokazania, 0);
    EXPECT_EQ(okno.wypelnienia, 1) << "only PrzekazDoMapy filled the main map window";
    EXPECT_EQ(anim.utworzenia, 1) << "the one window stays for later requests";
    r.PokazChwile(46083.5);
    EXPECT_DOUBLE_EQ(okno.chwila, 46083.5);

    // a request with texts only and the values zeroed: empty dates for the window, whose own
    // period check then applies; a forbidden map shows nothing
    anim.log.clear();
    r.OdData = r.OdCzas = r.DoData = r.DoCzas = 0;
    r.OdDataTekst = QStringLiteral("26-04-01");
    r.PokazMape();
    EXPECT_EQ(anim.log.value(0), QStringLiteral("okres 0.00 0.00 0.00 0.00"));
    anim.log.clear();
    r.mapyDozwolone = [] {
        return false;
    };
    r.PokazMape();
    EXPECT_TRUE(anim.log.isEmpty());
}

TEST(RaportMapy, TheAnimationModeNeedsThePermitTheOptionAndTheWindow)
{
    Animacja anim;
    Toglowny g;
    const std::int32_t przed = glowny::ZezwoleniaListy;
    struct Przypadek
    {
        bool zezwolenie, opcja, okno, tryb;
    } przypadki[] = {{true, true, true, true},
                     {false, true, true, false},
                     {true, false, true, false},
                     {true, true, false, false}};
    for (const Przypadek &p : przypadki) {
        glowny::ZezwoleniaListy = p.zezwolenie ? (1 << 12) : 0;
        g.Config2Cfg.cbTrasaNW = p.opcja;
        anim.dostepne = p.okno;
        EXPECT_EQ(TORaportMapy().TrybAnimacji(), p.tryb) << p.zezwolenie << p.opcja << p.okno;
    }
    glowny::ZezwoleniaListy = przed;

    // outside the mode the main map window gets the route, filled as the request says
    Okno okno;
    TORaportMapy r;
    r.mapyDozwolone = [] {
        return true;
    };
    r.IdPojazdu = 3;
    r.PokazMape();
    EXPECT_EQ(okno.pokazania, 1);
    EXPECT_EQ(okno.pojazd, 3);
    EXPECT_EQ(anim.utworzenia, 0);
}
