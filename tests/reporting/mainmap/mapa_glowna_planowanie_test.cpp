// Route planning on the main map window: the menu's points and the eighth item's caption, the
// route computed through the server service (not called without an end), its length label, the
// failed computation told with no route line, the planned route and the vehicle's track stored as
// corridors with the corridor editor's limits, the saved route's deletion and the vehicle picker.
#include "core/Oglowny.h"
#include "core/RoboczeGeometria.h"
#include "maps/KorytarzeED.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/mainmap/MXGlowneMapaPlanowanie.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"
#include "tables/BXML_Korytarze.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using P = TOMXGlowneMapaPlanowanie;

// A linear view: 10000 pixels a degree, (0, 0) at 53 N 19 E.
QPoint piks(double dl, double sz)
{
    // Pixel x grows to the east and y grows as the latitude falls, so 19.1 E 52.5 N lands on
    // (1000, 5000). Rounding comes before the cast because a product such as 0.5009 * 10000 may
    // come out just under 5009, and plain truncation would then move the point by a pixel, which
    // the nine pixel cases would notice.
    return QPoint(int(std::lround((dl - 19.0) * 10000)), int(std::lround((53.0 - sz) * 10000)));
}

// Fixture that runs the planning logic with no window and no server. Each service set in SetUp is
// a lambda that notes its arguments in a member and answers from another member, so a test sets
// the answer (status, odpowiedz, funkcja64, nazwa), calls a command and then reads what was noted.
// The members are read at the time of the call, so an answer can be changed between two commands.
class Planowanie : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        velmo::setUi(&ui);
        rys.naPiksel = piks;
        // The two inverse functions must stay in step with piks: pixel x 1000 gives back 19.1 and
        // pixel y 5000 gives back 52.5.
        rys.xNaDlugosc = [](int x) {
            return 19.0 + x / 10000.0;
        };
        rys.yNaSzerokosc = [](int y) {
            return 53.0 - y / 10000.0;
        };
        // The list is both request and answer, so it is copied into zadania before it is
        // overwritten. With status 200 it becomes odpowiedz; with another status it only loses its
        // first point, so the three points of plan() come back as two. That branch needs a list
        // that is not empty, since erasing at begin() of an empty vector is undefined.
        p.uslugi.wyznaczTrase = [this](std::vector<TPunktTrasy> &l, bool d) {
            zadania.push_back(l);
            dokladnie = d;
            if (status == 200)
                l = odpowiedz;
            else
                l.erase(l.begin()); // a failure leaves what it had not sent
            return status;
        };
        p.uslugi.rysujMape = [this](bool) {
            ++rysowania;
        };
        p.uslugi.korytarzeDozwolone = [this] {
            return funkcja64;
        };
        // Title and length limit are joined into one string, for example "Podaj nazwę
        // korytarza|40", so a test can compare both at once. An empty optional in nazwa plays the
        // cancelled question.
        p.uslugi.zapytajTekst = [this](const QString &c, const QString &, int max) {
            pytania << c + u'|' + QString::number(max);
            return nazwa;
        };
        // The editor's logic lives only for this call: the command's callback works on it, and the
        // callback's result tells whether the editor is to be shown, which is not the same as
        // whether something was stored. IdDoOtwarcia is copied out before the object goes away.
        p.uslugi.edytorKorytarzy = [this](const std::function<bool(TKorytarzeEDLogika &)> &zapis) {
            TKorytarzeEDLogika ed;
            ed.uslugi.zapytajNazwe = [this](const QString &, const QString &, int) {
                return nazwa;
            };
            pokazano = zapis(ed);
            idOtwarcia = ed.IdDoOtwarcia;
        };
    }
    // The scripted services are a member of the fixture, so the global pointer to them is cleared
    // before the fixture is destroyed.
    void TearDown() override { velmo::setUi(nullptr); }
    // the corridors the table file holds
    std::vector<std::unique_ptr<TRekBXML_Korytarz>> korytarze()
    {
        // A new table object reads the file again for each check, so the tests see what was really
        // written and not records still held by the command. The explicit move is needed because a
        // vector of unique_ptr cannot be copied and a member of a local object is not moved on
        // return by itself.
        TOBXML_Korytarze t;
        t.WczytajZProstokatami();
        return std::move(t.Rekordy);
    }
    // Route points are pairs of longitude and latitude, in that order. Start and end lie on one
    // meridian half a degree apart, and the intermediate point is a tenth of a degree to the east.
    void plan()
    {
        rys.PoczatekTrasy = {19.0, 52.0};
        rys.KoniecTrasy = {19.0, 52.5};
        rys.PunktyPosrednie = {{19.1, 52.2}};
    }

    velmo::ScriptedUiServices ui;
    // Members are constructed in the order of declaration: rys takes dane, and p takes both, so
    // these three lines must keep their order.
    TOMXGlowneMapaDane dane;
    TOMXGlowneMapaRysowanie rys{dane};
    P p{dane, rys};
    std::vector<std::vector<TPunktTrasy>> zadania;
    std::vector<TPunktTrasy> odpowiedz;
    // Starts as true so that finding false after a computation proves the service was called with
    // false.
    bool dokladnie = true;
    int status = 200;
    int rysowania = 0;
    bool funkcja64 = true;
    std::optional<QString> nazwa = QStringLiteral("Plan");
    QStringList pytania;
    bool pokazano = false;
    std::int32_t idOtwarcia = 0;
};

} // namespace

// With the linear view the clicks become (19.1, 52.5), (19.3, 52.8) and (19.2, 52.8).
TEST_F(Planowanie, MenuPointsTakeTheClickedPixelsPlace)
{
    p.Pocztektrasy1Click(QPoint(1000, 5000));
    p.Koniectrasy1Click(QPoint(3000, 2000));
    EXPECT_EQ(p.PopupMenu2Popup(QPoint(2000, 2000)), QStringLiteral("Punkt pośredni trasy"));
    p.Punktporednitrasy1Click(QPoint(2000, 2000));
    EXPECT_DOUBLE_EQ(rys.PoczatekTrasy.first, 19.1);
    EXPECT_DOUBLE_EQ(rys.PoczatekTrasy.second, 52.5);
    EXPECT_DOUBLE_EQ(rys.KoniecTrasy.first, 19.3);
    ASSERT_EQ(rys.PunktyPosrednie.size(), 1u);
    EXPECT_DOUBLE_EQ(rys.PunktyPosrednie[0].second, 52.8);
    // One redraw for each of the three points set; asking for the menu caption causes none.
    EXPECT_EQ(rysowania, 3);
    p.Usutras1Click();
    // A longitude of 0 marks a start or an end that is not set.
    EXPECT_EQ(rys.PoczatekTrasy.first, 0);
    EXPECT_EQ(rys.KoniecTrasy.first, 0);
    EXPECT_TRUE(rys.PunktyPosrednie.empty());
}

// In pixels the points are (1000, 5000), (1009, 5009) and (2000, 5000). The limit holds for each
// axis on its own: the cursor at (991, 4991) is about 12.7 px from the first point in a straight
// line and still hits it. At (1000, 5019) the second point is 9 px away across but 19 - 9 = 10 px
// down, so nothing is hit.
TEST_F(Planowanie, APointWithinNinePixelsIsRemovedTheLaterOfTwo)
{
    rys.PunktyPosrednie = {{19.1, 52.5}, {19.1009, 52.4991}, {19.2, 52.5}};
    const QPoint a = piks(19.1, 52.5);
    const struct
    {
        QPoint kursor;
        int wskazany;
    } przypadki[] = {
            {a + QPoint(9, 0), 1},    // both first points within 9 px: the later wins
            {a + QPoint(-9, -9), 0},  // only the first one
            {a + QPoint(-10, 0), -1}, // 10 px is not under the cursor
            {a + QPoint(0, 19), -1},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.wskazany);
        EXPECT_EQ(p.PopupMenu2Popup(c.kursor), c.wskazany < 0
                                                       ? QStringLiteral("Punkt pośredni trasy")
                                                       : QStringLiteral("Usuń punkt pośredni"));
        EXPECT_EQ(p.WskazanyPunktPosredni, c.wskazany);
    }
    // The loop ended with no point indicated, so the menu is asked again at (1009, 5000) to
    // indicate index 1 before the click that removes it.
    p.PopupMenu2Popup(a + QPoint(9, 0));
    p.Punktporednitrasy1Click(a + QPoint(9, 0));
    ASSERT_EQ(rys.PunktyPosrednie.size(), 2u);
    EXPECT_DOUBLE_EQ(rys.PunktyPosrednie[0].first, 19.1);
    EXPECT_DOUBLE_EQ(rys.PunktyPosrednie[1].first, 19.2);
}

// A missing end is no failure: the command returns true and still redraws the map once, and only
// the server call is left out.
TEST_F(Planowanie, WithoutAStartOrAnEndTheServerIsNotAsked)
{
    rys.PoczatekTrasy = {19.0, 52.0};
    EXPECT_TRUE(p.Przelicztras1Click());
    EXPECT_TRUE(zadania.empty());
    EXPECT_EQ(rysowania, 1);
    rys.PoczatekTrasy = {0, 0};
    rys.KoniecTrasy = {19.0, 52.0};
    p.Przelicztras1Click();
    EXPECT_TRUE(zadania.empty());
}

// Half a degree of latitude is about 55.6 km, hence the label of 56km. In the second request the
// intermediate point must stand between start and end, because the list's order is the order of
// travel.
TEST_F(Planowanie, TheRouteThroughStartIntermediatesAndEndWithItsLength)
{
    // a start and end alone go as a two-point list
    rys.PoczatekTrasy = {19.0, 52.0};
    rys.KoniecTrasy = {19.0, 52.5};
    odpowiedz = {{19.0, 52.0}, {19.0, 52.25}, {19.0, 52.5}};
    ASSERT_TRUE(p.Przelicztras1Click());
    ASSERT_EQ(zadania.size(), 1u);
    EXPECT_EQ(zadania[0], (std::vector<TPunktTrasy>{{19.0, 52.0}, {19.0, 52.5}}));
    EXPECT_FALSE(dokladnie);
    EXPECT_EQ(rys.LiniaTrasy.size(), 3u);
    EXPECT_EQ(p.TekstDystansu, QStringLiteral("56km")); // 55.6 km of meridian
    plan();
    p.Przelicztras1Click();
    EXPECT_EQ(zadania[1], (std::vector<TPunktTrasy>{{19.0, 52.0}, {19.1, 52.2}, {19.0, 52.5}}));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(Planowanie, TheLengthLabelRoundsToWholeKilometres)
{
    // The length of one degree comes from the program's own distance function, so the latitudes
    // built below give the wanted kilometres whatever earth radius it uses. This function takes
    // latitude first, the line's pairs take longitude first.
    const double kmNaStopien = Robocze::OdlegloscKm({52.0, 19.0}, {53.0, 19.0});
    const struct
    {
        double km;
        const char *tekst;
    } przypadki[] = {{142.6, "143km"}, {142.4, "142km"}, {0.4, "0km"}, {1000.5, "1001km"}};
    for (const auto &c : przypadki) {
        const std::vector<std::pair<double, double>> linia{{19.0, 52.0},
                                                           {19.0, 52.0 + c.km / kmNaStopien}};
        EXPECT_EQ(P::TekstDlugosci(linia), QString::fromLatin1(c.tekst)) << c.km;
    }
    // A single point or an empty line has no section to measure and still gives a readable label.
    EXPECT_EQ(P::TekstDlugosci({{19.0, 52.0}}), QStringLiteral("0km"));
    EXPECT_EQ(P::TekstDlugosci({}), QStringLiteral("0km"));
}

// A successful computation comes first so that there is an old line to clear. The failing one
// leaves two of the three points in the list, enough to be drawn as a line if they were taken for
// a route.
TEST_F(Planowanie, AFailedComputationIsToldAndDrawsNoLine)
{
    plan();
    odpowiedz = {{19.0, 52.0}, {19.0, 52.5}};
    ASSERT_TRUE(p.Przelicztras1Click());
    ASSERT_FALSE(rys.LiniaTrasy.empty());
    status = 0;
    EXPECT_FALSE(p.Przelicztras1Click());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].startsWith(QStringLiteral("Nie udało się wyznaczyć trasy")));
    // the unsent points are no route: no line, no length; the planned points stay for a retry
    EXPECT_TRUE(rys.LiniaTrasy.empty());
    EXPECT_EQ(p.TekstDystansu, QStringLiteral("0km"));
    EXPECT_DOUBLE_EQ(rys.PoczatekTrasy.first, 19.0);
    EXPECT_EQ(rys.PunktyPosrednie.size(), 1u);
}

// The answer has 21 points, the last at i = 20 being 19.02 E 52.5 N. The corridor keeps them all
// in Trasa, ends included, with the planned intermediate point beside them. The expected values
// are written latitude first, the reverse of the route's pairs.
TEST_F(Planowanie, ThePlannedRouteStoredAsACorridor)
{
    plan();
    for (int i = 0; i <= 20; ++i)
        odpowiedz.push_back({19.0 + 0.001 * i, 52.0 + 0.025 * i});
    ASSERT_TRUE(p.Przelicztras1Click());
    ASSERT_TRUE(p.Zapiszjakokorytarz1Click());
    EXPECT_TRUE(pokazano);
    const auto k = korytarze();
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0]->NAZWA, QStringLiteral("Plan"));
    EXPECT_EQ(idOtwarcia, k[0]->XID);
    EXPECT_EQ(k[0]->Trasa.size(), 21u);
    EXPECT_EQ(k[0]->Trasa[20], Robocze::PunktNaMikrostopnie({52.5, 19.02}));
    ASSERT_EQ(k[0]->PunktyPosrednie.size(), 1u);
    EXPECT_EQ(k[0]->PunktyPosrednie[0], Robocze::PunktNaMikrostopnie({52.2, 19.1}));
}

// The line is filled directly with 3001 points, one over the limit, without a computation. Each
// later step restores what the step before it refused, so that one condition at a time is under
// test: the line is cut to 10 points before the feature is turned off, and the feature is turned
// on again before the name is cancelled.
TEST_F(Planowanie, CorridorLimitsFeatureAndCancelledName)
{
    plan();
    // more than 3000 route points are refused by the editor with its message
    for (int i = 0; i < 3001; ++i)
        rys.LiniaTrasy.push_back({19.0, 52.0 + 0.0001 * i});
    EXPECT_FALSE(p.Zapiszjakokorytarz1Click());
    EXPECT_FALSE(pokazano);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0], QStringLiteral("Zbyt wiele punktów korytarza"));
    EXPECT_TRUE(korytarze().empty());
    // without feature 64 neither command does anything
    rys.LiniaTrasy.resize(10);
    funkcja64 = false;
    EXPECT_FALSE(p.Zapiszjakokorytarz1Click());
    EXPECT_FALSE(p.Zapisztraspojazdujakokorytarz1Click(0, 1e6));
    EXPECT_TRUE(pytania.isEmpty());
    EXPECT_TRUE(korytarze().empty());
    // a cancelled name stores nothing
    funkcja64 = true;
    nazwa.reset();
    EXPECT_FALSE(p.Zapiszjakokorytarz1Click());
    EXPECT_TRUE(korytarze().empty());
}

namespace {
// A position is stored as two 16-bit parts, degrees with whole minutes and the fraction of a
// minute: 52.01 degrees is 52 degrees 0.6 minutes, so 5200 and 6000 ten-thousandths. dd and fr are
// used for both coordinates, so the latitude must be written before the second conversion.
TRekZdarzenieStare rekord(double czas, double szer, double dl)
{
    TRekZdarzenieStare r;
    r.UstawCzas(czas);
    int dd = 0, fr = 0;
    Robocze::StopnieNaDDMM(szer, dd, fr);
    r.UstawSzerokoscDDMM(std::int16_t(dd));
    r.UstawSzerokoscUlamek(std::int16_t(fr));
    Robocze::StopnieNaDDMM(dl, dd, fr);
    r.UstawDlugoscDDMM(std::int16_t(dd));
    r.UstawDlugoscUlamek(std::int16_t(fr));
    return r;
}
} // namespace

TEST_F(Planowanie, TheVehiclesTrackOfThePeriodStoredAsACorridor)
{
    // ten track points an hour apart; the period takes the third to the seventh, ends included
    const double t0 = 46000.0;
    for (int i = 0; i < 10; ++i) {
        dane.Czytnik.Zdarzenia.push_back(rekord(t0 + i / 24.0, 52.0 + 0.01 * i, 19.0));
        // This p hides the fixture's p inside the loop only; the calls after the loop go to the
        // planning object.
        TRekPunktTrasy p;
        p.PierwszeZdarzenie = p.OstatnieZdarzenie = i;
        p.PierwszyCzas = p.OstatniCzas = t0 + i / 24.0;
        dane.ListaPunktowTrasy.push_back(p);
    }
    // Both limits are computed with the same expression as the points' times, so they equal the
    // times of points 2 and 6 exactly and the test of the included ends does not hang on rounding.
    const double od = t0 + 2 / 24.0, do_ = t0 + 6 / 24.0;
    const std::vector<velmo::MicroPoint> slad = p.SladOkresu(od, do_);
    ASSERT_EQ(slad.size(), 5u);
    // The expected point is read back from the stored record, since packing into parts of a minute
    // rounds the degrees given to rekord().
    const auto naMikro = [&](int i) {
        const TRekZdarzenieStare &r = dane.Czytnik.Zdarzenia[std::size_t(i)];
        return Robocze::PunktNaMikrostopnie(
                {Robocze::DDMMNaStopnie(r.SzerokoscDDMM(), r.SzerokoscUlamek()),
                 Robocze::DDMMNaStopnie(r.DlugoscDDMM(), r.DlugoscUlamek())});
    };
    EXPECT_EQ(slad.front(), naMikro(2));
    EXPECT_EQ(slad.back(), naMikro(6));

    ASSERT_TRUE(p.Zapisztraspojazdujakokorytarz1Click(od, do_));
    EXPECT_EQ(pytania, QStringList{QStringLiteral("Podaj nazwę korytarza|40")});
    EXPECT_TRUE(pokazano);
    auto k = korytarze();
    ASSERT_EQ(k.size(), 1u);
    // the first point is the start, the last the end, the others the route
    EXPECT_EQ(k[0]->Trasa.size(), 3u);

    // a period without track points stores nothing (the editor is shown all the same)
    pokazano = false;
    // Twenty days later there are no track points. The callback still asks for the editor to be
    // shown while the command returns false, so the two results must be kept apart.
    EXPECT_FALSE(p.Zapisztraspojazdujakokorytarz1Click(t0 + 20, t0 + 21));
    EXPECT_TRUE(pokazano);
    EXPECT_EQ(korytarze().size(), 1u);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The queued answers are used in order, first no and then yes. The service's list is compared once
// at the end: a single 7 proves that neither the call with nothing loaded nor the declined one
// reached it.
TEST_F(Planowanie, TheSavedRouteIsDeletedOnlyWhenLoadedAndConfirmed)
{
    std::vector<std::int32_t> usuniete;
    p.uslugi.usunTrase = [&](std::int32_t id) {
        usuniete.push_back(id);
    };
    // nothing loaded: not even asked
    EXPECT_FALSE(p.bUsunClick());
    EXPECT_TRUE(ui.callsOf(QStringLiteral("askYesNo")).isEmpty());
    dane.IdZapisanejTrasy = 7;
    ui.queueYesNo(false);
    EXPECT_FALSE(p.bUsunClick());
    EXPECT_EQ(dane.IdZapisanejTrasy, 7);
    ui.queueYesNo(true);
    EXPECT_TRUE(p.bUsunClick());
    EXPECT_EQ(usuniete, std::vector<std::int32_t>{7});
    EXPECT_EQ(dane.IdZapisanejTrasy, -1);
}

TEST_F(Planowanie, ASavedRouteLoadsItsVehicleAndPeriodAndACancelledPickerLeavesNoVehicle)
{
    // Results come back through the reference parameters and count only when the function returns
    // true; for id 4 nothing is written and the vehicle stays 0.
    p.uslugi.czytajTrase
            = [](std::int32_t id, QString &n, std::int32_t &v, TDateTime &od, TDateTime &do_) {
                  if (id != 3)
                      return false;
                  n = QStringLiteral("Trasa");
                  v = 12;
                  od = 46000.25;
                  do_ = 46000.75;
                  return true;
              };
    EXPECT_FALSE(p.WczytajZapisanaTrase(4));
    EXPECT_EQ(dane.IdPojazdu, 0);
    ASSERT_TRUE(p.WczytajZapisanaTrase(3));
    EXPECT_EQ(dane.IdPojazdu, 12);
    EXPECT_DOUBLE_EQ(dane.Od, 46000.25);
    EXPECT_DOUBLE_EQ(dane.Do, 46000.75);

    dane.IdZapisanejTrasy = 3;
    dane.NazwaPojazdu = QStringLiteral("WX 1");
    dane.SN = 55;
    // Vehicle 0 is the picker's cancelled answer. It clears the identifier, SN and the name
    // together and also drops the saved route, so no part of the former vehicle stays behind.
    p.UstawPojazdZWyboru(0);
    EXPECT_EQ(dane.IdPojazdu, 0);
    EXPECT_EQ(dane.SN, 0);
    EXPECT_TRUE(dane.NazwaPojazdu.isEmpty());
    EXPECT_EQ(dane.IdZapisanejTrasy, -1);
}
