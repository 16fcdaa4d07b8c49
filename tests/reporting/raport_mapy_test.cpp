// The show-on-map request: the period's values win over its texts, the texts a caller set reach
// the map window unchanged when no value is given, the request keeps what the last caller left,
// and a map window that is not allowed is not shown.
#include "reporting/RaportMapy.h"

#include <gtest/gtest.h>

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
        o.przygotujPojazd = [this] { ++przygotowania; };
        o.wyznacz = [this](bool t) { wyznaczenia.push_back(t); };
        o.pokaz = [this] { ++pokazania; };
        o.pokazChwile = [this](TDateTime t) { chwila = t; };
        TORaportMapy::ustawOkno(std::move(o));
    }
    ~Okno() { TORaportMapy::usunOkno(); }
};

} // namespace

TEST(RaportMapy, ValuesWinOverTexts)
{
    Okno okno;
    TORaportMapy r;
    r.mapyDozwolone = [] { return true; };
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
    r.mapyDozwolone = [] { return false; };
    r.PokazMape();
    EXPECT_EQ(okno.pokazania, 0);
    EXPECT_EQ(okno.wypelnienia, 0);
    r.WyznaczNaMapie();
    EXPECT_EQ(okno.wyznaczenia.size(), 1u);
}
