// The route editor's logic on its own: the start-time shift across midnight, the grid's drag rules,
// intermediate points, the point parameters, the road distances as whole truncated kilometres and
// the point limit of the route table.
#include "core/RoboczeGeometria.h"
#include "planning/Zlec24_EdTrasa.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives TZlec24EdTrasaLogika over routes built in memory, with no window and no route server. A
// test fills TRekBXML_Zlec24_Trasa, hands it to the logic object by name, calls one operation and
// then reads the same route back, because the logic works on the caller's record and not on a
// copy. Road routing, the progress panel and event pumping are replaced by lambdas placed in
// `uslugi` before the computation starts. Times are fractions of a day, so one hour is 1/24, and
// values of 1 or more lie on a later day.
constexpr double kGodz = 1.0 / 24;

// The defaults stand for "not set": -1 is a missing arrival or departure, and a centre of 0, 0
// counts as no centre at all. A test that passes only a name therefore gets a point without times
// that is also left out of distances.
TRekPunktTrasyZlec24 punkt(const QString &nazwa, double przyjazd = -1, double wyjazd = -1,
                           double dl = 0, double sz = 0)
{
    TRekPunktTrasyZlec24 p;
    p.S_PA = nazwa;
    p.D_PB = przyjazd;
    p.D_PC = wyjazd;
    p.SrodekDl = dl;
    p.SrodekSz = sz;
    return p;
}

// Gives the order of the points as names, so that a move can be checked with one comparison.
QStringList nazwy(const TRekBXML_Zlec24_Trasa &t)
{
    QStringList n;
    for (const auto &p : t.Punkty)
        n << p.S_PA;
    return n;
}

// Moving the start from 20:00 to 18:00 shifts the set times by -2 h. Point C is stored as 01:00
// and 02:00, earlier than B's 23:30, so it is taken as the next day: 25 h - 2 h = 23:00 and 26 h -
// 2 h = 24 h, stored as 1.0.
TEST(Zlec24EdTrasaLogika, StartTimeShiftAcrossMidnight)
{
    TRekBXML_Zlec24_Trasa t;
    t.Punkty = {punkt("A", -1, 20 * kGodz), punkt("B", 22 * kGodz, 23.5 * kGodz),
                punkt("C", 1 * kGodz, 2 * kGodz)};
    TZlec24EdTrasaLogika l(t);
    ASSERT_TRUE(l.MoznaZmienicStart());
    EXPECT_NEAR(l.Start(), 20 * kGodz, 1e-9);
    ASSERT_TRUE(l.ZmienStart(18 * kGodz));
    EXPECT_EQ(t.Punkty[0].D_PB, -1); // an unset time stays unset
    EXPECT_NEAR(t.Punkty[0].D_PC, 18 * kGodz, 1e-9);
    EXPECT_NEAR(t.Punkty[1].D_PB, 20 * kGodz, 1e-9);
    EXPECT_NEAR(t.Punkty[1].D_PC, 21.5 * kGodz, 1e-9);
    EXPECT_NEAR(t.Punkty[2].D_PB, 23 * kGodz, 1e-9);
    EXPECT_NEAR(t.Punkty[2].D_PC, 1.0, 1e-9); // 00:00 of the next day
    // The text shows the time of day only, so 1.0 reads as 00:00 although the stored value keeps
    // its day.
    EXPECT_EQ(l.TekstKomorki(2, 2), QStringLiteral("23:00 - 00:00"));
}

TEST(Zlec24EdTrasaLogika, StartTimeNeedsPointsAndASetFirstDeparture)
{
    TRekBXML_Zlec24_Trasa pusta;
    // With no points there is no first departure to shift from, and the call must refuse instead
    // of reading element 0.
    EXPECT_FALSE(TZlec24EdTrasaLogika(pusta).ZmienStart(0.5));

    TRekBXML_Zlec24_Trasa t;
    t.Punkty = {punkt("A", -1, -1), punkt("B", 22 * kGodz, 23 * kGodz)};
    TZlec24EdTrasaLogika l(t);
    // The shift is the difference to the first departure. While that is -1 no difference exists,
    // so the change is refused and B's times, although set, stay as they were.
    EXPECT_FALSE(l.MoznaZmienicStart());
    EXPECT_FALSE(l.ZmienStart(0.5));
    EXPECT_NEAR(t.Punkty[1].D_PB, 22 * kGodz, 1e-12);
}

// Both numbers are rows counted from 0, and the target is read in the order before the move. For 0
// -> 2 point 1 lands before point 3, giving 2134; only a drop on the last row puts the point
// behind its target.
TEST(Zlec24EdTrasaLogika, DragRules)
{
    struct Case
    {
        int z, na;
        bool moved;
        const char *order;
    };
    const Case cases[] = {
            {0, 2, true, "2134"}, // down, not the last row: before the point dropped on
            {0, 3, true, "2341"}, // down onto the last row: last
            {3, 0, true, "4123"}, // up: before the point dropped on
            {2, 1, true, "1324"},   {1, 3, true, "1342"}, {1, 1, false, "1234"}, // onto itself
            {0, -1, false, "1234"},                                              // outside the rows
            {0, 4, false, "1234"},
    };
    // Each case starts from a new 1234 route, so an earlier move cannot change the expected order.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.z << " -> " << c.na);
        TRekBXML_Zlec24_Trasa t;
        t.Punkty = {punkt("1"), punkt("2"), punkt("3"), punkt("4")};
        TZlec24EdTrasaLogika l(t);
        EXPECT_EQ(l.PrzeniesPunkt(c.z, c.na), c.moved);
        EXPECT_EQ(nazwy(t).join(QString()), QString::fromLatin1(c.order));
    }
}

// Intermediate points belong to the route point that ends their leg. Those between A and B are
// kept in B, at index 1, and at most eight fit.
TEST(Zlec24EdTrasaLogika, IntermediatePoints)
{
    TRekBXML_Zlec24_Trasa t;
    t.Punkty = {punkt("A"), punkt("B")};
    TZlec24EdTrasaLogika l(t);
    EXPECT_EQ(l.Odcinki(), QStringList{QStringLiteral("A - B")});
    EXPECT_FALSE(l.DodajPosredni(0, 17, 52)); // the first point ends no leg
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(l.DodajPosredni(1, 17 + i / 100.0, 52));
    EXPECT_FALSE(l.DodajPosredni(1, 18, 53)); // the ninth is ignored
    EXPECT_EQ(t.Punkty[1].LiczbaPosrednich, 8);
    // Coordinates are kept as whole millionths of a degree: the eighth point, 17 + 8/100 = 17.08,
    // becomes 17080000.
    EXPECT_EQ(t.Punkty[1].Posrednie[7].x, 17080000);

    TRekBXML_Zlec24_Trasa t3;
    t3.Punkty = {punkt("A"), punkt("B")};
    TZlec24EdTrasaLogika l3(t3);
    l3.DodajPosredni(1, 17.1, 52.1);
    l3.DodajPosredni(1, 17.2, 52.2);
    l3.DodajPosredni(1, 17.3, 52.3);
    // The removal takes its target from two fields set beforehand: the route point counted from 0
    // and the intermediate point counted from 1. Number 2 is thus array element 1, the one at
    // 17.2, and the one at 17.3 moves up into its place.
    l3.UsuwanyPunkt = 1;
    l3.UsuwanyNumer = 2;
    l3.UsunPosredni();
    ASSERT_EQ(t3.Punkty[1].LiczbaPosrednich, 2);
    EXPECT_EQ(t3.Punkty[1].Posrednie[0].x, 17100000);
    EXPECT_EQ(t3.Punkty[1].Posrednie[1].x, 17300000);
    // The target is reset after use, so a repeated call cannot remove the neighbour that moved
    // into the gap.
    EXPECT_EQ(l3.UsuwanyPunkt, -1);
    // a pending removal of a number the point no longer has does nothing
    l3.UsuwanyPunkt = 1;
    l3.UsuwanyNumer = 3;
    l3.UsunPosredni();
    EXPECT_EQ(t3.Punkty[1].LiczbaPosrednich, 2);

    // the showing clears them: they are never kept
    l3.Pokaz(nullptr);
    EXPECT_EQ(t3.Punkty[1].LiczbaPosrednich, 0);
}

// The first point has no arrival and no distance, since no leg leads to it, and the last has no
// departure. A single point is first and last at once, so all three fields are off.
TEST(Zlec24EdTrasaLogika, PointParametersOfTheFirstAndTheLastPoint)
{
    struct Case
    {
        int punkty, wiersz;
        bool przyjazd, dystans, wyjazd;
    };
    const Case cases[] = {
            {3, 0, false, false, true},
            {3, 1, true, true, true},
            {3, 2, true, true, false},
            {1, 0, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.punkty << " points, row " << c.wiersz);
        TRekBXML_Zlec24_Trasa t;
        for (int i = 0; i < c.punkty; ++i)
            t.Punkty.push_back(punkt(QString::number(i)));
        const auto p = TZlec24EdTrasaLogika(t).Parametry(c.wiersz);
        EXPECT_EQ(p.CzasInAktywny, c.przyjazd);
        EXPECT_EQ(p.DystansAktywny, c.dystans);
        EXPECT_EQ(p.CzasOutAktywny, c.wyjazd);
    }
}

// B's arrival is stored as 1 + 0.5 h, that is 00:30 on the next day. Typing 00:30 again keeps the
// leading 1, while the departure typed as 03:00 differs from the stored 01:00 and is saved without
// a day.
TEST(Zlec24EdTrasaLogika, PointParametersWrittenBack)
{
    TRekBXML_Zlec24_Trasa t;
    t.Punkty = {punkt("A", -1, 8 * kGodz), punkt("B", 1 + 0.5 * kGodz, 1 + 1 * kGodz)};
    t.Punkty[1].I_PE = 12;
    TZlec24EdTrasaLogika l(t);
    auto p = l.Parametry(1);
    EXPECT_EQ(p.Dystans, QStringLiteral("12"));
    p.Opis = QString(70, QLatin1Char('x'));
    p.Dystans = QStringLiteral("12a");
    p.Stop = true;
    // the time control knows no days: the same time of day keeps the stored day after midnight,
    // another one is taken as typed
    p.CzasIn = 0.5 * kGodz;
    p.CzasOut = 3 * kGodz;
    l.ZapiszParametry(1, p);
    const auto &b = t.Punkty[1];
    // The description is cut from 70 to 64 characters. A distance that is not wholly a number,
    // such as "12a", becomes 0 and not 12, whereas the spaces around " 7 " below are accepted.
    EXPECT_EQ(b.S_PF.size(), 64);
    EXPECT_EQ(b.I_PE, 0);
    EXPECT_TRUE(b.I_PD);
    EXPECT_NEAR(b.D_PB, 1 + 0.5 * kGodz, 1e-9);
    EXPECT_NEAR(b.D_PC, 3 * kGodz, 1e-9);
    p.Dystans = QStringLiteral(" 7 ");
    p.CzasIn = -1;
    l.ZapiszParametry(1, p);
    EXPECT_EQ(b.I_PE, 7);
    // -1 from the time control clears the arrival, and the day rule does not apply to it.
    EXPECT_EQ(b.D_PB, -1);
}

// Columns are 0 number, 1 name, 2 times and 3 distance. A distance of 0 gives an empty cell.
TEST(Zlec24EdTrasaLogika, GridTextsAndColours)
{
    TRekBXML_Zlec24_Trasa t;
    t.Punkty
            = {punkt("Bez", -1, 0.25), punkt("Stop", 0.5, -1, 17, 52), punkt("Inny", 0, 0, 17, 52)};
    t.Punkty[1].I_PD = true;
    t.Punkty[1].I_PE = 45;
    TZlec24EdTrasaLogika l(t);
    EXPECT_EQ(l.TekstKomorki(0, 0), QStringLiteral("1"));
    EXPECT_EQ(l.TekstKomorki(0, 1), QStringLiteral("Bez"));
    EXPECT_EQ(l.TekstKomorki(0, 2), QStringLiteral("-:- - 06:00"));
    EXPECT_EQ(l.TekstKomorki(0, 3), QString());
    EXPECT_EQ(l.TekstKomorki(1, 2), QStringLiteral("12:00 - -:-"));
    EXPECT_EQ(l.TekstKomorki(1, 3), QStringLiteral("45km"));
    EXPECT_EQ(l.TekstKomorki(2, 2), QStringLiteral("-:- - -:-")); // 0 is not above 0
    // A row is red with yellow text when its point has no centre, here "Bez". With a centre, a
    // stop gets the blue background and an ordinary point the cream one.
    EXPECT_EQ(l.KoloryWiersza(0).Tlo, velmo::kolorRGB(255, 0, 0));
    EXPECT_EQ(l.KoloryWiersza(0).Tekst, velmo::kolorRGB(255, 255, 0));
    EXPECT_EQ(l.KoloryWiersza(1).Tlo, velmo::kolorRGB(179, 196, 239));
    EXPECT_EQ(l.KoloryWiersza(2).Tlo, velmo::kolorRGB(251, 250, 215));
    EXPECT_EQ(l.KoloryWiersza(2).Tekst, velmo::kolorRGB(0, 0, 0));
}

// The centre is the middle of the area's box, X being longitude and Y latitude: (17 + 17.2) / 2 =
// 17.1 and (52 + 52.4) / 2 = 52.2. A name that is not found leaves the point without a centre.
TEST(Zlec24EdTrasaLogika, CentresFromTheAreaTable)
{
    velmo::test::TempProgramFolder folder;
    TOBXML_Obszary obszary(nullptr, folder.path());
    auto *o = obszary.Dodaj(std::make_unique<TRekObszary>());
    o->ID = 1;
    o->NZ = QStringLiteral("Magazyn");
    o->X1 = 17;
    o->X2 = 17.2;
    o->Y1 = 52;
    o->Y2 = 52.4;
    obszary.Sortuj();
    TRekBXML_Zlec24_Trasa t;
    t.Punkty = {punkt("Magazyn"), punkt("magazyn"), punkt("Brak")};
    TZlec24EdTrasaLogika l(t);
    l.UzupelnijSrodkiPunktow(&obszary);
    EXPECT_NEAR(t.Punkty[0].SrodekDl, 17.1, 1e-9);
    EXPECT_NEAR(t.Punkty[0].SrodekSz, 52.2, 1e-9);
    EXPECT_FALSE(TZlec24EdTrasaLogika::MaSrodek(t.Punkty[1])); // names match exactly
    EXPECT_FALSE(TZlec24EdTrasaLogika::MaSrodek(t.Punkty[2]));
}

// Of the three legs only A - B has a centre at both ends, so one request is sent: A, the
// intermediate point, B. The legs to and from X are skipped and their old 33 and 44 survive.
TEST(Zlec24EdTrasaLogika, RoadDistancesAreWholeTruncatedKilometres)
{
    TRekBXML_Zlec24_Trasa t;
    t.Punkty = {punkt("A", -1, -1, 17.0, 52.0), punkt("B", -1, -1, 17.0, 52.1), punkt("X"),
                punkt("C", -1, -1, 17.2, 52.1)};
    t.Punkty[2].I_PE = 33; // no centre: its two legs keep what they had
    t.Punkty[3].I_PE = 44;
    TZlec24EdTrasaLogika l(t);
    l.DodajPosredni(1, 16.9, 52.05);
    std::vector<std::vector<TPunktTrasy>> wyslane;
    QString panel;
    std::vector<bool> panele;
    // The service gets the polyline by reference and may replace it with the road's points; the
    // distance is then measured along whatever it leaves there.
    l.uslugi.wyznaczTrase = [&](std::vector<TPunktTrasy> &p) {
        wyslane.push_back(p);
        return 200; // the road route is the polyline itself
    };
    l.uslugi.dopiszDoPanelu = [&](const QString &s) {
        panel += s;
    };
    l.uslugi.pokazPanel = [&](bool w) {
        panele.push_back(w);
    };
    int pompowania = 0;
    // Pumping lets other events run in the middle of a computation, so a second start can arrive
    // from there. It must be refused, or both runs would write the same distances.
    l.uslugi.pompuj = [&] {
        ++pompowania;
        EXPECT_FALSE(l.WyliczOdleglosci()); // a second computation cannot start
    };
    ASSERT_TRUE(l.WyliczOdleglosci());
    ASSERT_EQ(wyslane.size(), 1u);
    ASSERT_EQ(wyslane[0].size(), 3u);
    EXPECT_EQ(wyslane[0][1], (TPunktTrasy{16.9, 52.05}));
    // OdlegloscKm takes latitude first, while TPunktTrasy holds longitude first, so the pairs are
    // swapped here on purpose.
    const double km = Robocze::OdlegloscKm({52.0, 17.0}, {52.05, 16.9})
                      + Robocze::OdlegloscKm({52.05, 16.9}, {52.1, 17.0});
    // The sum is rounded to metres and then divided as an integer: about 17.6 km is stored as 17,
    // not 18.
    EXPECT_EQ(t.Punkty[1].I_PE, std::int32_t(std::llround(km * 1000) / 1000));
    EXPECT_EQ(t.Punkty[2].I_PE, 33);
    EXPECT_EQ(t.Punkty[3].I_PE, 44);
    EXPECT_EQ(l.TrasaDrogowa.size(), 3u);
    EXPECT_EQ(panel,
              QStringLiteral("B... ") + QString::number(t.Punkty[1].I_PE) + QStringLiteral("\n"));
    EXPECT_EQ(panele, (std::vector<bool>{true, false}));
    EXPECT_EQ(pompowania, 2);
    EXPECT_FALSE(l.LiczenieTrwa());
}

// The service cuts the polyline to one point, which has no length, so the old 9 is overwritten
// with 0. This differs from a point without a centre, whose leg is never sent and keeps its value.
TEST(Zlec24EdTrasaLogika, ALegTheServerCannotRouteCountsWhatIsLeft)
{
    TRekBXML_Zlec24_Trasa t;
    t.Punkty = {punkt("A", -1, -1, 17.0, 52.0), punkt("B", -1, -1, 17.0, 52.1)};
    t.Punkty[1].I_PE = 9;
    TZlec24EdTrasaLogika l(t);
    l.uslugi.wyznaczTrase = [](std::vector<TPunktTrasy> &p) {
        p.resize(1);
        return 0;
    };
    l.WyliczOdleglosci();
    EXPECT_EQ(t.Punkty[1].I_PE, 0);
    EXPECT_TRUE(l.TrasaDrogowa.empty());
}

// The limit is checked before adding, so the refused call leaves the 100 points untouched and the
// route still passes the table's own length check.
TEST(Zlec24EdTrasaLogika, TheHundredAndFirstPointIsRefused)
{
    TRekBXML_Zlec24_Trasa t;
    TZlec24EdTrasaLogika l(t);
    TRekObszary o;
    o.NZ = QString(50, QLatin1Char('n')) + QString(30, QLatin1Char('m'));
    o.X1 = 17;
    o.X2 = 17.5;
    o.Y1 = 52;
    o.Y2 = 52.5;
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(l.DodajPunkt(o));
    EXPECT_FALSE(l.MoznaDodacPunkt());
    EXPECT_FALSE(l.DodajPunkt(o));
    EXPECT_EQ(t.Punkty.size(), 100u);
    EXPECT_FALSE(TOBXML_Zlec24_Trasy::BladDlugosci(t).has_value());
    const auto &p = t.Punkty.back();
    // The area's name has 80 characters and is cut to 64 when it becomes the point's name. Both
    // times start as unset.
    EXPECT_EQ(p.S_PA.size(), 64);
    EXPECT_EQ(p.D_PB, -1);
    EXPECT_EQ(p.D_PC, -1);
    EXPECT_NEAR(p.SrodekDl, 17.25, 1e-12);
    EXPECT_NEAR(p.SrodekSz, 52.25, 1e-12);
}

} // namespace
