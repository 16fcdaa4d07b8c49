// Routes and points in the terminal message editor (the step, the working list, the waypoint
// merge, replacing blocks), the binary route file, a corridor's route in its three forms, and the
// automatic control's zone with its export order.
#include "messaging/KomRQ_Trasy.h"

#include "messaging/KomRQ_Formy.h"

#include "core/RoboczeKompresja.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_Strefy.h"

#include <QDateTime>
#include <QFile>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using GeometriaTrasy::TPunktXY;
using KomRQ::TEdytor;
using velmo::MicroPoint;
using velmo::test::TempProgramFolder;

namespace {

// Takes the fields in calendar order (year, month, day, hour, minute, second) and goes through a
// QDateTime built without a time zone, so the value is local wall-clock time.
TDateTime Czas(int y, int m, int d, int h, int n, int s)
{
    return velmo::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, n, s)));
}

// The route files take their names from this moment: 2024-03-05 14:30:00 becomes the stem
// trs240305143000, with a two-digit year. Changing it means changing every file name expected
// below. Its whole-day part is 45356, the start date used in the zone test.
const TDateTime kCzas = Czas(2024, 3, 5, 14, 30, 0);

} // namespace

// Binary route file -------------------------------------------------------------------------------

namespace {

QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

} // namespace

TEST(TerminalRouteFile, ThreePointsInHundredThousandthsAndTheirDeflatedCopy)
{
    TempProgramFolder folder;
    // longitudes and latitudes in millionths: a western and a southern value are cut toward 0
    const std::vector<MicroPoint> punkty{{21010790, 52231550}, {-3704567, 40416775}, {19, -9}};
    // Each point is two little-endian 32-bit integers, longitude before latitude, in
    // hundred-thousandths of a degree. 21010790 / 10 = 2101079 = 0x200f57, stored as 57 0f 20 00.
    // The cut towards zero shows in -3704567, which gives -370456 (e8 58 fa ff) where rounding
    // down would give -370457, and in -9, which gives 0 and not -1.
    const QByteArray rekordy = Hex("570f2000"
                                   "f3b24f00"
                                   "e858faff"
                                   "cdab3d00"
                                   "01000000"
                                   "00000000");
    EXPECT_EQ(KomRQ::RekordyTrasy(punkty), rekordy);

    // One call leaves two files in temp: the plain records as .trs and the deflated copy as .trz.
    // The returned path names the .trz, the one meant for attaching, so the two contents are
    // checked apart.
    const KomRQ::TPlikTrasy plik = KomRQ::ZapiszTraseBinarna(punkty, kCzas, folder.path());
    ASSERT_TRUE(plik.ok()) << plik.blad.toStdString();
    EXPECT_EQ(plik.plik, folder.file(QStringLiteral("temp/trs240305143000.trz")));
    EXPECT_EQ(folder.read(QStringLiteral("temp/trs240305143000.trs")), rekordy);
    QByteArray rozpakowane;
    // The deflated bytes are unpacked before comparing, so the test holds whatever compression
    // level produced them.
    ASSERT_TRUE(Robocze::DekompresujStrumien(
            folder.read(QStringLiteral("temp/trs240305143000.trz")), rozpakowane));
    EXPECT_EQ(rozpakowane, rekordy);
}

TEST(TerminalRouteFile, AnEmptyRouteMakesNoAttachment)
{
    TempProgramFolder folder;
    // An empty point list must be reported through the error text as well as by the absent .trz,
    // because callers decide on an attachment from the result and not by looking in the folder.
    const KomRQ::TPlikTrasy plik = KomRQ::ZapiszTraseBinarna({}, kCzas, folder.path());
    EXPECT_FALSE(plik.ok());
    EXPECT_FALSE(plik.blad.isEmpty());
    EXPECT_FALSE(folder.exists(QStringLiteral("temp/trs240305143000.trz")));
}

// Blocks in the editor ----------------------------------------------------------------------------

namespace {

// One degree of latitude in km on the program's earth (radius 6367 km).
constexpr double kKmStopnia = 6367.0 * 3.14159265358979323846 / 180.0;

// Swaps the order: callers give latitude first, as the message text does, while TPunktXY holds
// longitude in X and latitude in Y. P(52.0, 21.0) therefore becomes X = 21, Y = 52.
TPunktXY P(double szer, double dl)
{
    return TPunktXY{dl, szer};
}

// `liczba` points north along 21°E from 52°N, `km` apart.
std::vector<TPunktXY> Poludnik(int liczba, double km)
{
    std::vector<TPunktXY> l;
    // Each latitude is worked out from 52° and not from the point before, so rounding errors do
    // not add up over the 201 points of the longest route. With km = 1 the step is about 0.009°.
    for (int i = 0; i < liczba; ++i)
        l.push_back(P(52.0 + i * km / kKmStopnia, 21.0));
    return l;
}

// Comparing lists of lines makes a failure name the differing line. A trailing line break gives
// one more, empty element, so a stray blank line is caught too.
QStringList Linie(const QString &tekst)
{
    return tekst.split(u'\n');
}

// Points are compared in their written form, using the same TekstPunktu as the editor code. The
// number format itself is therefore pinned elsewhere, by literals such as 52.23155,21.01079.
QStringList LiniePunktow(const std::vector<TPunktXY> &l)
{
    QStringList w;
    for (const TPunktXY &p : l)
        w.append(KomRQ::TekstPunktu(p.Y, p.X));
    return w;
}

// Builds the expected block: opening tag, start, points between, end, closing tag, one per line
// and without a line break after the last. With no points between, the end follows the start
// directly.
QString BlokTrasy(const TPunktXY &start, const std::vector<TPunktXY> &pomiedzy,
                  const TPunktXY &koniec)
{
    QStringList l{QStringLiteral("<TRASA>"), KomRQ::TekstPunktu(start.Y, start.X)};
    l += LiniePunktow(pomiedzy);
    l += QStringList{KomRQ::TekstPunktu(koniec.Y, koniec.X), QStringLiteral("</TRASA>")};
    return l.join(u'\n');
}

// A corridor whose ends and single waypoint are in millionths of a degree, longitude first. Trasa
// stays empty, so a test that needs a corridor with its own route must fill it in.
TRekBXML_Korytarz Korytarz(std::int32_t xid, const QString &nazwa)
{
    TRekBXML_Korytarz k;
    k.XID = xid;
    k.NAZWA = nazwa;
    k.I_PP = {21000000, 52000000};
    k.I_KKP = {21500000, 52500000};
    k.PunktyPosrednie = {{21250000, 52250000}};
    return k;
}

} // namespace

TEST(TerminalRouteBlocks, RoutesAndPointsInTheEditor)
{
    // These five points cover 12 km, yet no case below expects one of them in the text, not even
    // those without waypoints at settings 5 and 3. A route this small gives way to the start, the
    // waypoints and the end.
    const std::vector<TPunktXY> piec = Poludnik(5, 3.0);
    const std::vector<TPunktXY> dwa{P(52.01, 21.001), P(52.03, 21.002)};
    // Twenty points, so that in the case with setting 0 it is the setting, and not a route as
    // short as the five-point one, that keeps the route's points out.
    const std::vector<TPunktXY> dlugaTrasa = Poludnik(20, 1.0);
    // 12 km in 200 steps of 60 m: a step of 12 / 1000 km would write every point, 0.1 km every
    // second one
    const std::vector<TPunktXY> dwanascieKm = Poludnik(201, 0.06);
    std::vector<TPunktXY> coDrugi;
    // Distance is counted from the route's first point, which is not written itself. Index 1 lies
    // at 60 m, short of the 100 m step, and index 2 at 120 m reaches it, after which the count
    // starts again. So the indices 2, 4, ... 200 remain, 100 points with the last one among them.
    for (std::size_t i = 2; i < dwanascieKm.size(); i += 2)
        coDrugi.push_back(dwanascieKm[i]);
    // Start and end lie off the meridian and outside the latitudes of the routes, so a block that
    // took its ends from the route's own first and last points would not match.
    const TPunktXY s = P(51.9, 20.9), k = P(52.2, 21.1);
    // Coordinates found in no new block, so that any remnant of the old route shows up in the
    // comparison.
    const QString staraTrasa = BlokTrasy(P(1, 2), {}, P(3, 4));

    struct Case
    {
        const char *opis;
        TEdytor przed;
        // Holding the insertion as a function lets route and point insertions share one table:
        // each case is a state before, an action and a state after.
        std::function<TEdytor(const TEdytor &)> wstaw;
        TEdytor po;
    };
    const auto trasa = [&](const std::vector<TPunktXY> &r, const std::vector<TPunktXY> &w, int n) {
        // The route and waypoints are captured by copy because several cases pass {} for them, a
        // temporary that is gone before the loop runs the function. The start and end are reached
        // by reference, which works since they live until the test ends.
        return [&, r, w, n](const TEdytor &e) {
            return KomRQ::WstawTrase(e, s, k, r, w, n);
        };
    };
    const auto punkt = [](double szer, double dl) {
        return [=](const TEdytor &e) {
            return KomRQ::WstawPunkt(e, szer, dl);
        };
    };
    // Three rules run through the cases. An insertion cuts an earlier block of its own kind
    // together with everything after it, so "dalej" and "koniec" disappear; a block of the other
    // kind stays. The new block starts on its own line, with a line break added only where the
    // text lacks one. The title becomes "Trasa" or "Punkt" when it was empty, and a typed one is
    // left alone.
    const std::vector<Case> cases{
            {"5 points, 2 waypoints, setting 1000",
             {},
             trasa(piec, dwa, 1000),
             {BlokTrasy(s, dwa, k), QStringLiteral("Trasa")}},
            {"5 points, 2 waypoints, setting 1",
             {},
             trasa(piec, dwa, 1),
             {BlokTrasy(s, dwa, k), QStringLiteral("Trasa")}},
            {"setting 0 writes the waypoints alone",
             {},
             trasa(dlugaTrasa, dwa, 0),
             {BlokTrasy(s, dwa, k), QStringLiteral("Trasa")}},
            {"an empty route writes the waypoints alone",
             {},
             trasa({}, dwa, 1000),
             {BlokTrasy(s, dwa, k), QStringLiteral("Trasa")}},
            {"12 km with 1000 steps 0.1 km",
             {},
             trasa(dwanascieKm, {}, 1000),
             {BlokTrasy(s, coDrugi, k), QStringLiteral("Trasa")}},
            {"a title already typed stays",
             {QStringLiteral("Witaj"), QStringLiteral("Kurs 7")},
             trasa(piec, {}, 5),
             {QStringLiteral("Witaj\n") + BlokTrasy(s, {}, k), QStringLiteral("Kurs 7")}},
            {"a second route replaces the first and all after it",
             {QStringLiteral("Dzień dobry\n") + staraTrasa + QStringLiteral("\nkoniec"), {}},
             trasa(piec, dwa, 10),
             {QStringLiteral("Dzień dobry\n") + BlokTrasy(s, dwa, k), QStringLiteral("Trasa")}},
            {"a point replaces an earlier point",
             {QStringLiteral("Jedź\n<PUNKT>1,2</PUNKT>\ndalej"), QStringLiteral("Cel")},
             punkt(52.23155, 21.01079),
             {QStringLiteral("Jedź\n<PUNKT>52.23155,21.01079</PUNKT>"), QStringLiteral("Cel")}},
            {"a point after a route is appended",
             {staraTrasa, {}},
             punkt(50.5, 19.25),
             {staraTrasa + QStringLiteral("\n<PUNKT>50.5,19.25</PUNKT>"), QStringLiteral("Punkt")}},
            {"a route after a point removes nothing",
             {QStringLiteral("Jedź\n<PUNKT>1,2</PUNKT>"), {}},
             trasa(piec, {}, 3),
             {QStringLiteral("Jedź\n<PUNKT>1,2</PUNKT>\n") + BlokTrasy(s, {}, k),
              QStringLiteral("Trasa")}},
            {"a text ending in a line break gets no empty line",
             {QStringLiteral("Jedź\n"), {}},
             punkt(1, 2),
             {QStringLiteral("Jedź\n<PUNKT>1,2</PUNKT>"), QStringLiteral("Punkt")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.opis);
        const TEdytor po = c.wstaw(c.przed);
        EXPECT_EQ(Linie(po.tekst), Linie(c.po.tekst));
        EXPECT_EQ(po.tytul, c.po.tytul);
    }
}

TEST(TerminalRouteBlocks, WaypointsMergeIntoTheRouteAsWorkedOutByHand)
{
    // r0..r11 north along 21°E, 0.01° (1.11 km) apart
    std::vector<TPunktXY> r;
    for (int i = 0; i < 12; ++i)
        r.push_back(P(52.0 + 0.01 * i, 21.0));
    const TPunktXY w1 = P(52.052, 21.001); // nearest r5: r4, r5, r6 give way at index 4
    const TPunktXY w2 = P(52.1099, 21.0);  // nearest r11 (list index 9): r10 and r11 give way
    const TPunktXY w0 = P(51.99, 21.0);    // nearest r0: index 0 is not lowered

    // Waypoints are merged one after another into the changing list, so indices shift. After w1
    // replaces r4, r5 and r6 the list has 12 - 3 + 1 = 10 entries and r11 stands at index 9. For
    // w2 that is lowered to 8, and of the three entries to remove only r10 and r11 exist, which
    // leaves 8 + 1 = 9.
    const auto merged = KomRQ::ScalPosrednie(r, {w1, w2});
    const std::vector<TPunktXY> oczekiwane{r[0], r[1], r[2], r[3], w1, r[7], r[8], r[9], w2};
    // Must stop the test on a mismatch, because the loop below indexes both lists by the size of
    // the first.
    ASSERT_EQ(merged.size(), oczekiwane.size());
    for (std::size_t i = 0; i < merged.size(); ++i) {
        SCOPED_TRACE(i);
        // Exact comparison of doubles is right here: merging picks and reorders points but does no
        // arithmetic on their coordinates.
        EXPECT_EQ(merged[i].punkt.Y, oczekiwane[i].Y);
        EXPECT_EQ(merged[i].punkt.X, oczekiwane[i].X);
        EXPECT_EQ(merged[i].posredni, i == 4 || i == 8);
    }
    // The nearest entry is already the first, so the removal starts at index 0 and takes r0, r1
    // and r2. That leaves 12 - 3 + 1 = 10 entries, with r3 right behind the waypoint.
    const auto naPoczatku = KomRQ::ScalPosrednie(r, {w0});
    ASSERT_EQ(naPoczatku.size(), 10u);
    EXPECT_TRUE(naPoczatku[0].posredni);
    EXPECT_EQ(naPoczatku[1].punkt.Y, r[3].Y);

    // a waypoint next to the one before does not push it out of the route: both stay, in order
    const TPunktXY w1b = P(r[5].Y + 0.0002, 21.0);
    const auto blisko = KomRQ::ScalPosrednie(r, {w1, w1b});
    std::vector<TPunktXY> posrednieWLiscie;
    for (const auto &p : blisko)
        if (p.posredni)
            posrednieWLiscie.push_back(p.punkt);
    EXPECT_EQ(LiniePunktow(posrednieWLiscie), LiniePunktow({w1, w1b}));
    EXPECT_EQ(LiniePunktow(KomRQ::PunktyPomiedzy(r, {w1, w1b}, 1)), LiniePunktow({w1, w1b}));

    // a waypoint on a route point's very coordinates is still written as a waypoint
    const auto naPunkcie = KomRQ::ScalPosrednie(r, {r[6]});
    // The nearest point r6 is lowered to index 5, where the waypoint takes the place of r5, r6 and
    // r7. The mark must come from the merge itself, since comparing coordinates could not tell
    // this waypoint from a route point.
    EXPECT_TRUE(naPunkcie[5].posredni);

    // 12.2 km: setting 2 steps 6.1 km (only the waypoints reach it), setting 4 steps 3.05 km
    EXPECT_EQ(LiniePunktow(KomRQ::PunktyPomiedzy(r, {w1, w2}, 2)), LiniePunktow({w1, w2}));
    // The count starts again at each written point, waypoints included. From r0 the points r1 and
    // r2 stay below 3.05 km and r3 at 3.33 km is written. From w1, r7 is about 2.0 km away and r8
    // about 3.1 km, so r8 is written. Were the count not restarted at w1, r7 would be chosen
    // instead, being 4.4 km from r3.
    EXPECT_EQ(LiniePunktow(KomRQ::PunktyPomiedzy(r, {w1, w2}, 4)),
              LiniePunktow({r[3], w1, r[8], w2}));
}

TEST(TerminalRouteBlocks, ACorridorWithFewRoutePointsAWaypointWritesItsWaypointsAlone)
{
    TRekBXML_Korytarz k = Korytarz(7, QStringLiteral("K"));
    // Twelve route points 0.01° apart, the number that the checks at the end divide by the count
    // of waypoints.
    for (int i = 0; i < 12; ++i)
        k.Trasa.push_back({21000000, 52000000 + 10000 * i});
    const auto pomiedzy = [&](std::size_t posrednich) {
        // The corridor is shared between the calls through the reference capture, so the waypoints
        // of the previous call must go first.
        k.PunktyPosrednie.clear();
        for (std::size_t i = 0; i < posrednich; ++i)
            k.PunktyPosrednie.push_back({21003000, 52015000 + 30000 * std::int32_t(i)});
        // The old text already holds an opening tag. This function appends behind it and leaves
        // the title empty: cutting the old block and setting the title belong to TrasaKorytarza,
        // which is tested further down, and cutting twice could remove text the caller meant to
        // keep.
        const TEdytor e = KomRQ::WstawTraseKorytarza({QStringLiteral("<TRASA>"), {}}, k, 1000);
        EXPECT_TRUE(e.tekst.startsWith(QStringLiteral("<TRASA>\n<TRASA>\n52,21\n")))
                << "the text is not cut again";
        EXPECT_TRUE(e.tytul.isEmpty());
        return Linie(e.tekst).size() - 5; // the old line, the tags, the start and the end
    };
    EXPECT_EQ(pomiedzy(4), 4) << "12 / 4 = 3 points a waypoint";
    // Only "more than the waypoints" is asked for, so the check fixes the threshold of 4 route
    // points a waypoint without fixing which points the merge leaves.
    EXPECT_GT(pomiedzy(3), 3) << "12 / 3 = 4 points a waypoint: the route merged";
}

// Corridors ---------------------------------------------------------------------------------------

namespace {

// The corridor writer the start-up installs, replaced by one that records its calls and writes
// a file only for a corridor with route points, as the real writer does.
class PiszacyPTV
{
public:
    PiszacyPTV()
    {
        // The hook is static and the lambda captures this, so the object must outlive each call to
        // the writer. The tests keep it as a local variable for that reason.
        TOBXML_Korytarze::ustawZapisZadaniaTrasy([this](const QString &path, const QString &name,
                                                        const std::vector<TPunktTrasyPTV> &points,
                                                        const std::vector<velmo::GeoPoint> &) {
            // Recorded before the points are looked at, so a call that ends up writing nothing is
            // counted as well.
            wywolania.append(path + u'|' + name);
            QFile f(path);
            // The order of the conditions matters: with no points the file is never opened, so no
            // empty file is created. The stream closes when f goes out of scope, before the caller
            // can look for the file.
            return !points.empty() && f.open(QIODevice::WriteOnly) && f.write("PTV") == 3;
        });
    }
    // Clears the static hook, which would otherwise keep a pointer to a destroyed object for the
    // tests that follow.
    ~PiszacyPTV() { TOBXML_Korytarze::ustawZapisZadaniaTrasy({}); }
    QStringList wywolania;
};

} // namespace

TEST(TerminalCorridorRoute, TheCorridorIsPickedFromAllOfTheTable)
{
    TempProgramFolder folder;
    {
        // Written through one table and read through another, so the names offered below can come
        // only from the saved file. The negative id shows that such corridors are offered along
        // with the positive ones.
        TOBXML_Korytarze t(nullptr, folder.path());
        t.Dodaj(std::make_unique<TRekBXML_Korytarz>(Korytarz(7, QStringLiteral("Radom"))));
        t.Dodaj(std::make_unique<TRekBXML_Korytarz>(Korytarz(-2, QStringLiteral("Kielce"))));
        ASSERT_TRUE(t.Zapisz());
    }
    QStringList oferowane;
    // Captured by reference, so resetting it later turns the same hook into a user who closes the
    // list without choosing.
    std::optional<QString> wybor = QStringLiteral("Kielce");
    TOBXML_Korytarze::ustawWyborZListy([&](const QStringList &l) {
        oferowane = l;
        return wybor;
    });
    TOBXML_Korytarze tabela(nullptr, folder.path());
    const TRekBXML_Korytarz *k = KomRQ::WybierzKorytarz(tabela);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->XID, -2);
    // The names arrive sorted, although Radom was added first.
    EXPECT_EQ(oferowane, (QStringList{QStringLiteral("Kielce"), QStringLiteral("Radom")}));
    wybor.reset();
    // No choice must give a null pointer, which callers have to test before using the corridor.
    EXPECT_EQ(KomRQ::WybierzKorytarz(tabela), nullptr);
    // The hook is static and refers to local variables of this test, so it is removed before they
    // go out of scope.
    TOBXML_Korytarze::ustawWyborZListy({});
}

TEST(TerminalCorridorRoute, TheThreeFormsOfACorridor)
{
    TempProgramFolder folder;
    PiszacyPTV ptv;
    TOBXML_Korytarze tabela(nullptr, folder.path());
    TRekBXML_Korytarz zTrasa = Korytarz(7, QStringLiteral("Radom"));
    // The middle point ends in digits that the binary records cannot hold: 21100005 and 52100009
    // become 2110000 and 5210000. It also differs from the corridor's waypoint at 21.25°E,
    // 52.25°N, so the text form shows which of the two was written.
    zTrasa.Trasa = {{21000000, 52000000}, {21100005, 52100009}, {21500000, 52500000}};
    const TRekBXML_Korytarz bezTrasy = Korytarz(8, QStringLiteral("Kielce"));
    // The title is empty and the text holds an attachment tag and an old route. The PTV, binary
    // and text forms alike cut both, from the attachment tag on, and leave "Jedź" with its line
    // break.
    const TEdytor przed{QStringLiteral("Jedź\n<ZALWYS>a.jpg</ZALWYS>\n<TRASA>\nx\n</TRASA>"), {}};
    const QString bcr = folder.file(QStringLiteral("temp/trs240305143000.bcr"));
    const QString trz = folder.file(QStringLiteral("temp/trs240305143000.trz"));

    std::vector<std::vector<TPunktTrasy>> zapytania;
    int statusTrasy = 200;
    KomRQ::TUslugiKorytarza uslugi;
    // The vector goes both ways: it arrives with the points to pass through and is replaced by the
    // road route, in degrees. It is filled whatever the status, so code that looked at the points
    // and not at the status would fail the last binary case.
    uslugi.wyznaczTrase = [&](std::vector<TPunktTrasy> &p, bool dokladnie) {
        EXPECT_TRUE(dokladnie);
        zapytania.push_back(p);
        p = {{21.0, 52.0}, {21.2, 52.2}, {21.5, 52.5}};
        return statusTrasy;
    };
    using R = KomRQ::TRodzajTrasyKorytarza;
    // Each form starts from the same unchanged text but shares the folder and the time, so the
    // file names repeat from one block to the next.
    const auto zrob = [&](const TRekBXML_Korytarz &k, R rodzaj) {
        return KomRQ::TrasaKorytarza(przed, tabela, k, rodzaj, 1000, kCzas, uslugi, folder.path());
    };

    {
        SCOPED_TRACE("PTV");
        const auto w = zrob(zTrasa, R::PTV);
        EXPECT_TRUE(w.blad.isEmpty());
        EXPECT_EQ(w.zalaczniki, QStringList{bcr});
        EXPECT_EQ(w.edytor.tekst, QStringLiteral("Jedź\nTrasa nawigacji PTV"));
        EXPECT_EQ(w.edytor.tytul, QStringLiteral("Trasa: Radom"));
        EXPECT_EQ(ptv.wywolania, QStringList{bcr + QStringLiteral("|Radom")});
    }
    {
        SCOPED_TRACE("PTV without route points attaches nothing");
        // The file from the previous block has the very name this one would use. Left in place, it
        // could pass for a freshly written attachment.
        QFile::remove(bcr);
        const auto w = zrob(bezTrasy, R::PTV);
        // On failure the result holds an error and no attachment, but the editor text has already
        // lost its old blocks: the cut comes before the attempt.
        EXPECT_FALSE(w.blad.isEmpty());
        EXPECT_TRUE(w.zalaczniki.isEmpty());
        EXPECT_EQ(w.edytor.tekst, QStringLiteral("Jedź\n"));
    }
    {
        SCOPED_TRACE("binary from the corridor's route");
        const auto w = zrob(zTrasa, R::Binarna);
        EXPECT_TRUE(w.blad.isEmpty());
        EXPECT_EQ(w.zalaczniki, QStringList{trz});
        EXPECT_EQ(w.edytor.tekst, QStringLiteral("Jedź\nTrasa binarna (plik)"));
        // A corridor with its own route must not cause a question to the server; the records come
        // straight from Trasa.
        EXPECT_TRUE(zapytania.empty());
        EXPECT_EQ(folder.read(QStringLiteral("temp/trs240305143000.trs")),
                  KomRQ::RekordyTrasy(zTrasa.Trasa));
    }
    {
        SCOPED_TRACE("binary from the server's road route");
        const auto w = zrob(bezTrasy, R::Binarna);
        EXPECT_EQ(w.zalaczniki, QStringList{trz});
        ASSERT_EQ(zapytania.size(), 1u);
        // Without a route the server is asked for one through start, waypoint and end, turned from
        // millionths into degrees: 21250000 becomes 21.25.
        const std::vector<TPunktTrasy> przez{{21.0, 52.0}, {21.25, 52.25}, {21.5, 52.5}};
        EXPECT_EQ(zapytania[0], przez);
        QByteArray rozpakowane;
        ASSERT_TRUE(Robocze::DekompresujStrumien(
                folder.read(QStringLiteral("temp/trs240305143000.trz")), rozpakowane));
        // The answer in degrees goes back to millionths before the records are made. That step has
        // to be exact: 21.2 arriving as 21199999 would be cut to 2119999 in the record instead of
        // 2120000.
        EXPECT_EQ(rozpakowane,
                  KomRQ::RekordyTrasy(
                          {{21000000, 52000000}, {21200000, 52200000}, {21500000, 52500000}}));
    }
    {
        SCOPED_TRACE("a road route the server did not finish attaches nothing");
        // The lambda reads this variable by reference, so the next call gets points together with
        // a failed status. The previous block's .trz still lies in the folder under the same name,
        // and it must not be attached either.
        statusTrasy = 0;
        const auto w = zrob(bezTrasy, R::Binarna);
        EXPECT_FALSE(w.blad.isEmpty());
        EXPECT_TRUE(w.zalaczniki.isEmpty());
        EXPECT_EQ(w.edytor.tekst, QStringLiteral("Jedź\n"));
    }
    {
        SCOPED_TRACE("text block, a typed title kept");
        const auto w = KomRQ::TrasaKorytarza({przed.tekst, QStringLiteral("Kurs")}, tabela, zTrasa,
                                             R::Tekst, 1000, kCzas, uslugi, folder.path());
        EXPECT_TRUE(w.zalaczniki.isEmpty());
        EXPECT_EQ(w.edytor.tytul, QStringLiteral("Kurs"));
        // Three route points for one waypoint is below the threshold of 4, so the waypoint
        // 52.25,21.25 is written and the route's middle point is not.
        EXPECT_EQ(Linie(w.edytor.tekst),
                  (QStringList{QStringLiteral("Jedź"), QStringLiteral("<TRASA>"),
                               QStringLiteral("52,21"), QStringLiteral("52.25,21.25"),
                               QStringLiteral("52.5,21.5"), QStringLiteral("</TRASA>")}));
    }
}

TEST(TerminalCorridorControl, TheZoneNameTriesNumbersUpTo98)
{
    TOBXML_StrefyPobytu strefy;
    const TRekBXML_Korytarz k
            = Korytarz(7, QStringLiteral("Warszawa - Kraków przez Radom i Kielce"));
    const QString pierwsza = QStringLiteral("10234;Warszawa - Kraków przez Radom i Ki");
    // A name holds at most 40 characters, so a numbered form keeps the first 38 and adds two
    // digits. The cut falls after the space behind "i", giving "... Radom i 01".
    const QString rdzen = pierwsza.left(38);
    ASSERT_EQ(pierwsza.size(), 40);
    // The filled record is never added to the table, so asking for a name does not take it, and
    // repeated calls see only what zajmij put there.
    const auto nazwa = [&] {
        TRekBXML_StrefaPobytu r;
        KomRQ::WypelnijStrefeKorytarza(r, strefy, 10234, k, QStringLiteral("WX 1"), {}, kCzas);
        return r.NAZWA;
    };
    const auto zajmij = [&](const QString &n) {
        auto r = strefy.NowyRekord();
        r->SN = 555; // a name counts as taken whatever vehicle holds it
        r->NAZWA = n;
        strefy.Dodaj(std::move(r));
    };
    EXPECT_EQ(nazwa(), pierwsza);
    zajmij(pierwsza);
    EXPECT_EQ(nazwa(), rdzen + QStringLiteral("01"));
    // Takes 01 to 97 and leaves 98 as the last number to be tried.
    for (int i = 1; i <= 97; ++i)
        zajmij(rdzen + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(nazwa(), rdzen + QStringLiteral("98"));
    zajmij(rdzen + QStringLiteral("98"));
    // 99 is not tried. Once 98 is gone the plain name comes back although it is taken, so the
    // caller cannot rely on the name being unique.
    EXPECT_EQ(nazwa(), pierwsza) << "every numbered form taken";
}

TEST(TerminalCorridorControl, TheZonesFields)
{
    TOBXML_StrefyPobytu strefy;
    const TRekBXML_Korytarz k = Korytarz(712, QStringLiteral("Radom"));
    const QString dlugaNazwa(300, u'Ż');
    KomRQ::TDaneKontroli d;
    d.odData = 45356;
    // Dates and times of day are kept apart, the time as a fraction of a day: 0.25 is 06:00 and
    // 86399 / 86400 is 23:59:59.
    d.odCzas = 0.25;
    d.doData = 45357;
    d.doCzas = 86399.0 / 86400.0;
    d.sms = QStringLiteral("48601234567");
    d.email = QStringLiteral("dyspozytor@firma.pl");
    TRekBXML_StrefaPobytu r;
    KomRQ::WypelnijStrefeKorytarza(r, strefy, 10234, k, QStringLiteral("WX 1234"), d, kCzas);
    TRekBXML_StrefaPobytu dlugi;
    // The second record tests the limits: the phone number is cut from 30 to 20 characters, the
    // description to 250 and the SMS text to 160. With the e-mail address cleared, its text must
    // stay empty too.
    d.sms = QString(30, u'5');
    d.email.clear();
    KomRQ::WypelnijStrefeKorytarza(dlugi, strefy, 10234, k, dlugaNazwa, d, kCzas);

    const QString opis = QStringLiteral("Naruszenie Radom przez pojazd WX 1234");
    const QString dlugiOpis
            = QString(QStringLiteral("Naruszenie Radom przez pojazd ") + dlugaNazwa).left(250);
    struct Pole
    {
        const char *nazwa;
        // QVariant lets whole numbers, dates and texts stand in one table, so each field is one
        // row and a failure names it.
        QVariant jest, ma;
    };
    const std::vector<Pole> pola{
            {"SN", r.SN, 10234},
            {"DATA", r.DATA, kCzas},
            {"NAZWA", r.NAZWA, QStringLiteral("10234;Radom")},
            {"I_IDO", r.I_IDO, 712},
            {"I_TPP", r.I_TPP, 1},
            {"I_B1", r.I_B1, 1},
            {"I_TP", r.I_TP, 0},
            {"I_TV", r.I_TV, 0},
            {"I_AE", r.I_AE, 0},
            {"I_DTG", r.I_DTG, 127},
            {"S_OP", r.S_OP, opis},
            {"D_DOD", r.Okna[0].D_DOD, 45356.0},
            {"D_TOD", r.Okna[0].D_TOD, 0.25},
            {"D_DDO", r.Okna[0].D_DDO, 45357.0},
            {"D_TDO", r.Okna[0].D_TDO, 86399.0 / 86400.0},
            {"second window unset", r.Okna[1].D_DOD, -1.0},
            {"S_SA1", r.S_SA[0], QStringLiteral("48601234567")},
            {"S_ST1", r.S_ST[0], opis},
            {"S_EA1", r.S_EA[0], QStringLiteral("dyspozytor@firma.pl")},
            {"S_ET1", r.S_ET[0], opis},
            {"S_SA2", r.S_SA[1], QString()},
            {"long S_OP", dlugi.S_OP, dlugiOpis},
            {"long S_SA1", dlugi.S_SA[0], QString(20, u'5')},
            {"long S_ST1", dlugi.S_ST[0], dlugiOpis.left(160)},
            {"no e-mail address", dlugi.S_EA[0], QString()},
            {"no e-mail text", dlugi.S_ET[0], QString()},
    };
    for (const Pole &p : pola) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(p.jest, p.ma);
    }
}

TEST(TerminalCorridorControl, TheCorridorGoesToTheServerFirstAndAFailureMakesNoZone)
{
    struct Case
    {
        const char *opis;
        std::int32_t xid;
        TDateTime xdata, xmoddata;
        int statusKorytarza; // with the id the server gives
        int statusStrefy;
        bool eksportKorytarza, eksportStrefy, utworzono;
        QString tekst, tytul;
    };
    const QString bladKorytarza = QStringLiteral("Nie można wyeksportować korytarza na serwer");
    const QString bladStrefy = QStringLiteral("Nie można wyeksportować powiadomienia na serwer");
    const QString blad = QStringLiteral("Błąd");
    // A corridor whose XMODDATA is later than XDATA is sent, and one with the two equal is not.
    // The unsent one carries status 500, which would fail the case if it were sent after all.
    // Failures use 212 as well as 0, because nothing but 200 counts as success.
    const std::vector<Case> cases{
            {"a local corridor exported", -3, 0, 45000, 200, 200, true, true, true,
             QStringLiteral("Utworzono automatyczne powiadamianie"), QStringLiteral("Wykonano")},
            {"a corridor changed here exported", 40, 45000, 45001, 200, 200, true, true, true,
             QStringLiteral("Utworzono automatyczne powiadamianie"), QStringLiteral("Wykonano")},
            {"a corridor as on the server not exported", 40, 45001, 45001, 500, 200, false, true,
             true, QStringLiteral("Utworzono automatyczne powiadamianie"),
             QStringLiteral("Wykonano")},
            {"a failed corridor export makes no zone", -3, 0, 45000, 212, 200, true, false, false,
             bladKorytarza, blad},
            {"a failed export of a changed corridor makes no zone", 40, 45000, 45001, 0, 200, true,
             false, false, bladKorytarza, blad},
            {"a failed zone export", 40, 45001, 45001, 200, 212, false, true, false, bladStrefy,
             blad},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.opis);
        TempProgramFolder folder;
        TOBXML_Korytarze korytarze(nullptr, folder.path());
        TOBXML_StrefyPobytu strefy(nullptr, folder.path());
        TRekBXML_Korytarz k = Korytarz(c.xid, QStringLiteral("Radom"));
        k.XDATA = c.xdata;
        k.XMODDATA = c.xmoddata;
        bool eksportKorytarza = false, eksportStrefy = false;
        std::int32_t idoWyslanej = 0;
        KomRQ::TUslugiKorytarza u;
        u.eksportujKorytarz = [&](TOBXML_Korytarze &, TRekBXML_Korytarz &r) {
            eksportKorytarza = true;
            // Imitates the server: the id is replaced on success alone. The zone has to be filled
            // after this step, or it would keep -3 instead of 901.
            if (c.statusKorytarza == 200)
                r.XID = 901;
            return c.statusKorytarza;
        };
        u.eksportujStrefe = [&](TOBXML_StrefyPobytu &, TRekBXML_StrefaPobytu &r) {
            eksportStrefy = true;
            // Noted at the moment of the export, so the check sees the id that was sent and not
            // one corrected afterwards.
            idoWyslanej = r.I_IDO;
            return c.statusStrefy;
        };
        u.nazwaPojazdu = [](std::int32_t) {
            return QStringLiteral("WX 1");
        };
        const KomRQ::TWynikKontroli w
                = KomRQ::DodajKontroleKorytarza(korytarze, k, strefy, 10234, {}, kCzas, u);
        EXPECT_EQ(eksportKorytarza, c.eksportKorytarza);
        EXPECT_EQ(w.korytarzWyeksportowany, c.eksportKorytarza && c.statusKorytarza == 200);
        EXPECT_EQ(eksportStrefy, c.eksportStrefy);
        EXPECT_EQ(w.utworzono, c.utworzono);
        EXPECT_EQ(w.tekst, c.tekst);
        EXPECT_EQ(w.tytul, c.tytul);
        if (c.eksportStrefy) {
            EXPECT_EQ(idoWyslanej, c.eksportKorytarza ? 901 : 40)
                    << "the zone watches the corridor by its server id";
            // Holds for the failed zone export too: the result says not created, yet the zone
            // remains in the table and in the file, because both steps come before the sending.
            EXPECT_EQ(strefy.LiczbaRekordow(), 1);
            // A fresh table reads the folder, which proves the record reached the disk and not
            // just the memory of the first table.
            TOBXML_StrefyPobytu zapisane(nullptr, folder.path());
            ASSERT_TRUE(zapisane.Wczytaj());
            EXPECT_EQ(zapisane.LiczbaRekordow(), 1) << "saved before the export";
        } else {
            // A corridor that could not be sent stops the work before a zone is added, so no
            // record is left pointing at an id unknown to the server.
            EXPECT_EQ(strefy.LiczbaRekordow(), 0);
        }
    }
}

TEST(TerminalCorridorControl, ACorridorTheServerGaveNoIdMakesNoZone)
{
    TempProgramFolder folder;
    TOBXML_Korytarze korytarze(nullptr, folder.path());
    TOBXML_StrefyPobytu strefy(nullptr, folder.path());
    TRekBXML_Korytarz k = Korytarz(-3, QStringLiteral("Radom"));
    bool eksportStrefy = false;
    KomRQ::TUslugiKorytarza u;
    // Reports success but leaves the id at -3. The status alone is therefore not enough: the id
    // must be checked before the zone is made, and the user gets the same message as for a failed
    // export.
    u.eksportujKorytarz = [](TOBXML_Korytarze &, TRekBXML_Korytarz &) {
        return 200;
    };
    u.eksportujStrefe = [&](TOBXML_StrefyPobytu &, TRekBXML_StrefaPobytu &) {
        eksportStrefy = true;
        return 200;
    };
    const auto w = KomRQ::DodajKontroleKorytarza(korytarze, k, strefy, 10234, {}, kCzas, u);
    EXPECT_FALSE(w.utworzono);
    EXPECT_EQ(w.tekst, QStringLiteral("Nie można wyeksportować korytarza na serwer"));
    EXPECT_FALSE(eksportStrefy);
    EXPECT_EQ(strefy.LiczbaRekordow(), 0);
}
