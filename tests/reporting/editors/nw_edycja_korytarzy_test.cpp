// The corridor editor on the web map, its logic over a recording page: the texts that draw a
// corridor (escaped names, marker labels, colour texts), routes from the page (markers, thinning,
// stage starts, the feature switch, unreadable texts), new corridors with their defaults and a
// refused save, the width and colour from the page with the editors' stamp and the change token,
// and the commands.
#include "core/Oglowny.h"
#include "maps/KontenerNagrywajacy.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/editors/NW_EdycjaKorytarzy.h"
#include "tables/BXML_Korytarze.h"
#include "tables/TablesTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace velmo;
using L = TNW_EdycjaKorytarzyLogika;

namespace {

class WebCorridorEditor : public test::TableFolderTest
{
protected:
    void SetUp() override
    {
        // The base prepares the table folder first; the logic built later by edytor() reads and
        // writes its tables there.
        TableFolderTest::SetUp();
        setUi(&ui);
        k.PobierzOknoStrony();
    }
    // The ui is a member and dies with the fixture, so the global pointer set in SetUp() must be
    // cleared before that.
    void TearDown() override { setUi(nullptr); }

    // Builds a logic over the shared page and replaces its three outside services with lambdas.
    // They capture this and read the fixture's fields when called, so a case may change nazwa or
    // korytarze after the logic exists, but the logic must not outlive the fixture.
    std::unique_ptr<L> edytor()
    {
        auto l = std::make_unique<L>(k);
        l->uslugi.zapytajNazwe = [this](const QString &caption, const QString &text) {
            // Caption and text are kept as one entry, such as "Podaj nazwę korytarza|Od "A"", so
            // one comparison checks both and also the number of prompts.
            pytania << caption + u'|' + text;
            return nazwa;
        };
        // Feature 64 follows the korytarze field; for any other number the first half is true and
        // the feature counts as on.
        l->uslugi.funkcjaAktywna = [this](int n) { return n != 64 || korytarze; };
        l->uslugi.otworzStrone = [this](const QString &a) { strony << a; };
        return l;
    }
    // a stored corridor with the given intermediate points
    TRekBXML_Korytarz *korytarz(L &l, std::int32_t xid, const QString &n, int posrednich)
    {
        // The record is filled completely before it enters the table, with values that differ from
        // the defaults of a new corridor (250 against 1000 for the width), so a case can tell a
        // kept value from a reset one.
        auto r = l.Tabela().NowyRekord();
        r->XID = xid;
        r->NAZWA = n;
        // Red sits in the lowest byte: 0x99 is red, 0x66 green and 0x33 blue, which the page gets
        // as "#996633".
        r->I_KK = 0x00336699;
        r->I_ML = 250;
        // Points hold longitude first, in millionths of a degree: 19000000 is 19.0 east and
        // 52000000 is 52.0 north. The page's texts have latitude first.
        r->I_PP = {19000000, 52000000};
        r->I_KKP = {19500000, 52500000};
        r->Trasa = {{19100000, 52100000}, {19200000, 52200000}};
        for (int i = 0; i < posrednich; ++i)
            r->PunktyPosrednie.push_back({19100000 + i * 100000, 52150000});
        // Equal dates mean an unmodified record, so a later XMODDATA above XDATA can come only
        // from the edit under test.
        r->XDATA = 46000;
        r->XMODDATA = 46000;
        // The table owns the record from here on. The returned pointer is borrowed and ends with
        // the record, for instance when the corridor is deleted or the logic is reset.
        TRekBXML_Korytarz *w = l.Tabela().Dodaj(std::move(r));
        // Saving here lets a second table object find the corridor in the file. EXPECT is used
        // because gtest's ASSERT macros return without a value, which a function returning a
        // pointer does not allow.
        EXPECT_TRUE(l.Tabela().UsunPowtorzonePunktyIZapisz());
        return w;
    }
    // the table's files (the text and its binary twin), for the next case of a table
    void usunPliki()
    {
        // entryList() gives bare names that are appended without a separator, so KatalogBaz has to
        // end with one.
        for (const QString &f : QDir(g.KatalogBaz).entryList(QDir::Files))
            QFile::remove(g.KatalogBaz + f);
    }
    // Plays the page's GetRoute call. The data is the route as "lat,lon,stage" entries parted by
    // semicolons, then "@", then the markers as "lat,lon" entries. A true result says that the
    // call was handled, not that a corridor was stored.
    bool trasa(const QString &dane, const QString &tytul = QStringLiteral("Tytuł"))
    {
        return k.Wywolaj(QStringLiteral("GetRoute"), {dane, 1, tytul});
    }
    static QString linia(int n, double lat0, double lon0, int etap0 = 0, int zmiana = -1)
    {
        // a route of n vertices going north-east with a turn every vertex, the stage moving on
        // at `zmiana`
        QStringList t;
        // With lat0 52.1 and lon0 19.1 the first vertices are 52.10/19.100, 52.11/19.111 and
        // 52.12/19.102. The longitude jumps back and forth, so the line is not straight and
        // thinning has corners to keep.
        for (int i = 0; i < n; ++i)
            t << QStringLiteral("%1,%2,%3")
                         .arg(lat0 + i * 0.01, 0, 'f', 6)
                         .arg(lon0 + (i % 2) * 0.01 + i * 0.001, 0, 'f', 6)
                         .arg(zmiana >= 0 && i >= zmiana ? etap0 + 1 : etap0);
        return t.join(u';');
    }

    ScriptedUiServices ui;
    TKontenerNagrywajacy k;
    QStringList pytania, strony;
    // An empty optional stands for a cancelled name prompt.
    std::optional<QString> nazwa = QStringLiteral("Nowy z mapy");
    bool korytarze = true;
};

// Three intermediate points give five markers: the start is "1", the intermediate points are "2"
// to "4" and the end is "5". The path itself is made of the two points of Trasa alone; start and
// end appear just as markers.
TEST_F(WebCorridorEditor, DrawingTextsEscapeTheNameAndLabelTheMarkersOneToNPlusTwo)
{
    auto l = edytor();
    // A quote, a backslash and a line break would each end or damage the quoted JavaScript text,
    // so the name holds all three.
    TRekBXML_Korytarz *r = korytarz(*l, 7, QStringLiteral("A\"B\\C\nD"), 3);
    l->RysujKorytarz(*r);
    const QStringList oczekiwane{
            QStringLiteral("corridorsComp.addPath(7,\"A\\\"B\\\\C\\nD\", \"#996633\")"),
            QStringLiteral("corridorsComp.addPointToPath(52.100000, 19.100000)"),
            QStringLiteral("corridorsComp.addPointToPath(52.200000, 19.200000)"),
            QStringLiteral("corridorsComp.addMarkerToPath(52.000000, 19.000000, \"1\")"),
            QStringLiteral("corridorsComp.addMarkerToPath(52.150000, 19.100000, \"2\")"),
            QStringLiteral("corridorsComp.addMarkerToPath(52.150000, 19.200000, \"3\")"),
            QStringLiteral("corridorsComp.addMarkerToPath(52.150000, 19.300000, \"4\")"),
            QStringLiteral("corridorsComp.addMarkerToPath(52.500000, 19.500000, \"5\")"),
            QStringLiteral("corridorsComp.selectPath(7)"),
            QStringLiteral("setOptionValue(\"corrColor\",\"#996633\")"),
            QStringLiteral("setOptionValue(\"corrWidth\",250)")};
    // Comparing whole lists also fixes the order: the path is added before its points and markers,
    // and the selection and the two option values come last.
    EXPECT_EQ(k.Skrypty(), oczekiwane);
    EXPECT_EQ(k.LiczbaUruchomien(), 1); // one batch
    EXPECT_EQ(l->Wybrany, r);
    EXPECT_EQ(l->Nazwa, r->NAZWA);

    // a redraw clears the path first and does not add it again
    k.WyczyscSkrypty();
    l->OdswiezKorytarz(*r);
    ASSERT_FALSE(k.Skrypty().isEmpty());
    EXPECT_EQ(k.Skrypty().front(), QStringLiteral("corridorsComp.clearPath(7)"));
    // clearPath takes the place of addPath at the front, and everything after it has to match the
    // first drawing.
    EXPECT_EQ(k.Skrypty().mid(1), oczekiwane.mid(1));
}

// The two directions are not mirror images: the table's colour goes out with a leading "#", while
// the text coming back must not have one.
TEST_F(WebCorridorEditor, ColoursBetweenTheTableAndThePage)
{
    // 255 is 0x0000FF, its low byte is red, hence "#FF0000". 0x0A0B0C has three different bytes
    // and shows the full reversal to "#0C0B0A".
    const std::pair<std::int32_t, const char *> naTekst[] = {
            {255, "#FF0000"}, {16711680, "#0000FF"}, {0x00336699, "#996633"}, {0, "#000000"},
            {0x00FFFFFF, "#FFFFFF"}, {0x0A0B0C, "#0C0B0A"}};
    for (const auto &[v, t] : naTekst)
        EXPECT_EQ(L::KolorNaTekst(v), QLatin1String(t)) << v;
    // Six hexadecimal digits in either case are read as red, green, blue. Of eight digits the
    // first six count: "00FF00AB" gives red 00, green FF, blue 00. A "#", a short text, a space or
    // a letter beyond F yields no colour rather than zero, which would be black.
    const std::pair<const char *, std::optional<std::int32_t>> zTekstu[] = {
            {"FF0000", 255},         {"0000ff", 16711680}, {"996633", 0x00336699},
            {"00FF00AB", 0x00FF00},  {"#00FF00", {}},      {"12345", {}},
            {"GG0000", {}},          {"", {}},             {"00 000", {}}};
    for (const auto &[t, v] : zTekstu)
        EXPECT_EQ(L::TekstNaKolor(QString::fromLatin1(t)), v) << t;
}

// The first marker becomes the start, the last one the end and those between become intermediate
// points. A single marker therefore serves as both start and end, and four markers leave two in
// the middle.
TEST_F(WebCorridorEditor, ARouteFromThePageBecomesANewCorridorByItsMarkers)
{
    struct Przypadek
    {
        const char *znaczniki;
        std::size_t posrednich;
        bool startRownyKoncowi;
    };
    const Przypadek przypadki[] = {
            {"52.100000,19.100000", 0, true},
            {"52.100000,19.100000;52.300000,19.300000", 0, false},
            {"52.100000,19.100000;52.200000,19.250000;52.300000,19.300000", 1, false},
            {"52.1,19.1;52.15,19.2;52.2,19.25;52.3,19.3", 2, false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.znaczniki);
        auto l = edytor();
        k.WyczyscSkrypty();
        pytania.clear();
        const int przed = l->Tabela().LiczbaRekordow();
        // Read before the route arrives, so that the comparison further down shows the token
        // growing through this save.
        const std::int32_t znacznik = g.ZnacznikKorytarzy;
        // Forty vertices with stage 0 up to index 19 and stage 1 from index 20, which makes
        // exactly one stage change.
        ASSERT_TRUE(trasa(linia(40, 52.1, 19.1, 0, 20) + u'@' + QLatin1String(p.znaczniki),
                          QStringLiteral("Od \"A\"")));
        // A fatal check, because the next line dereferences Wybrany, which stays null when nothing
        // was stored.
        ASSERT_EQ(l->Tabela().LiczbaRekordow(), przed + 1);
        const TRekBXML_Korytarz &r = *l->Wybrany;
        // The title sent by the page is offered as the text of the prompt, but the name that is
        // stored is the prompt's answer.
        EXPECT_EQ(pytania, QStringList{QStringLiteral("Podaj nazwę korytarza|Od \"A\"")});
        EXPECT_EQ(r.NAZWA, QStringLiteral("Nowy z mapy"));
        // Corridors created here get a negative XID, unlike the positive numbers that korytarz()
        // hands out in these cases.
        EXPECT_LT(r.XID, 0);
        EXPECT_EQ(r.I_ML, 1000);
        // 16711680 is 0xFF0000, blue in the table's byte order, and is expected on the page as
        // "#0000FF".
        EXPECT_EQ(r.I_KK, 16711680);
        EXPECT_EQ(r.PunktyPosrednie.size(), p.posrednich);
        EXPECT_EQ(r.I_PP == r.I_KKP, p.startRownyKoncowi);
        // The marker text "52.1,19.1" has latitude first, so the two numbers must change places on
        // the way into the point.
        EXPECT_EQ(r.I_PP, (MicroPoint{19100000, 52100000}));
        // thinned (fewer points than sent), with the one stage change of the route
        EXPECT_GT(r.Trasa.size(), 2u);
        EXPECT_LT(r.Trasa.size(), 40u);
        ASSERT_EQ(r.Odcinki.size(), 1u);
        EXPECT_GT(r.Odcinki[0], 0);
        EXPECT_GT(g.ZnacznikKorytarzy, znacznik);
        // stored, and drawn with the stored defaults (the page's own ones do not count)
        TOBXML_Korytarze b;
        // A separate table object reads the files again, which proves that the corridor was
        // written and not just added in memory.
        ASSERT_TRUE(b.Wczytaj());
        EXPECT_EQ(b.LiczbaRekordow(), przed + 1);
        EXPECT_TRUE(k.Skrypty().contains(QStringLiteral("setOptionValue(\"corrWidth\",1000)")));
        EXPECT_TRUE(k.Skrypty().contains(QStringLiteral("setOptionValue(\"corrColor\",\"#0000FF\")")));
        EXPECT_EQ(l->Nazwa, QStringLiteral("Nowy z mapy"));
        // The reference r ends with the logic. The files go afterwards, so the next round's logic
        // starts from an empty folder.
        l.reset();
        usunPliki();
    }
}

// In all seven rows the page's call still returns true, yet no record, selection or script may
// result. The rows differ in the trace: texts that cannot be read leave a line in errors.txt,
// while a switched-off feature, an empty marker list and a cancelled prompt pass silently.
TEST_F(WebCorridorEditor, RoutesThatStoreNothing)
{
    struct Przypadek
    {
        const char *nazwa;
        QString dane;
        bool funkcja;
        bool anulowano;
        bool slad; // a line in errors.txt
    };
    const QString dobra = linia(10, 52.0, 19.0);
    const Przypadek przypadki[] = {
            {"feature 64 off", dobra + QStringLiteral("@52.0,19.0;52.1,19.1"), false, false, false},
            {"no marker", dobra + QStringLiteral("@"), true, false, false},
            {"no @ at all: the route taken for markers", dobra, true, false, true},
            {"unreadable marker", dobra + QStringLiteral("@52.0,19.0;abc"), true, false, true},
            {"marker without longitude", dobra + QStringLiteral("@52.0"), true, false, true},
            {"unreadable route", QStringLiteral("52.0,19.0,0;x,y,z@52.0,19.0"), true, false, true},
            {"name prompt cancelled", dobra + QStringLiteral("@52.0,19.0;52.1,19.1"), true, true, false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        korytarze = p.funkcja;
        nazwa = p.anulowano ? std::nullopt : std::optional<QString>(QStringLiteral("X"));
        auto l = edytor();
        k.WyczyscSkrypty();
        // Otherwise a line logged by an earlier row would make the file exist for the silent rows
        // that follow.
        QFile::remove(dir.file(QStringLiteral("errors.txt")));
        EXPECT_TRUE(trasa(p.dane));
        EXPECT_EQ(l->Tabela().LiczbaRekordow(), 0);
        EXPECT_EQ(l->Wybrany, nullptr);
        EXPECT_TRUE(k.Skrypty().isEmpty());
        EXPECT_EQ(QFile::exists(dir.file(QStringLiteral("errors.txt"))), p.slad);
    }
}

TEST_F(WebCorridorEditor, ARouteForTheSelectedCorridorReplacesItsRouteAndStampsIt)
{
    auto l = edytor();
    TRekBXML_Korytarz *r = korytarz(*l, 12, QStringLiteral("Stary"), 2);
    // Drawing a corridor also selects it, and the selection is what makes the next GetRoute
    // replace this route instead of asking for a name and adding a corridor.
    l->RysujKorytarz(*r);
    k.WyczyscSkrypty();
    const std::int32_t znacznik = g.ZnacznikKorytarzy;
    // No stage change and two markers: the two old intermediate points have to disappear and the
    // list of stage starts has to be empty.
    ASSERT_TRUE(trasa(linia(30, 51.0, 18.0) + QStringLiteral("@51.0,18.0;51.3,18.3")));
    EXPECT_TRUE(pytania.isEmpty());
    EXPECT_EQ(l->Tabela().LiczbaRekordow(), 1);
    EXPECT_EQ(r->NAZWA, QStringLiteral("Stary"));
    EXPECT_EQ(r->I_ML, 250);
    EXPECT_EQ(r->I_KK, 0x00336699);
    EXPECT_EQ(r->I_PP, (MicroPoint{18000000, 51000000}));
    EXPECT_EQ(r->I_KKP, (MicroPoint{18300000, 51300000}));
    EXPECT_TRUE(r->PunktyPosrednie.empty());
    EXPECT_TRUE(r->Odcinki.empty());
    // the change counts as not synchronised and the map windows reload
    EXPECT_GT(r->XMODDATA, r->XDATA);
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*r), 2);
    EXPECT_GT(g.ZnacznikKorytarzy, znacznik);
    ASSERT_FALSE(k.Skrypty().isEmpty());
    // The path is already on the page, so it is cleared and refilled under the same number instead
    // of being added a second time.
    EXPECT_EQ(k.Skrypty().front(), QStringLiteral("corridorsComp.clearPath(12)"));
    TOBXML_Korytarze b;
    ASSERT_TRUE(b.Wczytaj());
    EXPECT_EQ(b.Rekord(0)->I_KKP, r->I_KKP);
}

// The value's name and the method must fit together: the width counts just through SetIntValue and
// the colour through SetStringValue. Rows that mix them, name an unknown option or hold an
// unreadable colour change neither the record nor the file.
TEST_F(WebCorridorEditor, WidthAndColourFromThePageAreStoredAtOnceWithTheStamp)
{
    struct Przypadek
    {
        const char *metoda, *nazwa;
        // A QVariant lets one table carry whole numbers and texts to the two methods.
        QVariant wartosc;
        std::int32_t szerokosc, kolor;
        bool zmiana;
    };
    const Przypadek przypadki[] = {
            {"SetIntValue", "corrWidth", 1500, 1500, 0x00336699, true},
            {"SetIntValue", "corrWidth", 250, 250, 0x00336699, false}, // the same width
            {"SetStringValue", "corrColor", QStringLiteral("00FF00"), 250, 0x0000FF00, true},
            {"SetStringValue", "corrColor", QStringLiteral("#00FF00"), 250, 0x00336699, false},
            {"SetStringValue", "corrColor", QStringLiteral("zielony"), 250, 0x00336699, false},
            {"SetStringValue", "corrWidth", QStringLiteral("800"), 250, 0x00336699, false},
            {"SetIntValue", "corrColor", 255, 250, 0x00336699, false},
            {"SetIntValue", "inna", 5, 250, 0x00336699, false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(std::string(p.metoda) + " " + p.nazwa);
        auto l = edytor();
        TRekBXML_Korytarz *r = korytarz(*l, 3, QStringLiteral("K"), 0);
        // without a selected corridor the page's value is ignored
        ASSERT_TRUE(k.Wywolaj(QLatin1String(p.metoda), {QLatin1String(p.nazwa), p.wartosc}));
        EXPECT_EQ(r->I_ML, 250);
        EXPECT_EQ(r->I_KK, 0x00336699);
        l->RysujKorytarz(*r);
        // Taken after korytarz() has saved, so growth beyond this value can come only from the
        // page's call.
        const std::int32_t znacznik = g.ZnacznikKorytarzy;
        ASSERT_TRUE(k.Wywolaj(QLatin1String(p.metoda), {QLatin1String(p.nazwa), p.wartosc}));
        EXPECT_EQ(r->I_ML, p.szerokosc);
        EXPECT_EQ(r->I_KK, p.kolor);
        // Both dates start at 46000. The stamp may appear only for a real change; sending the
        // stored width 250 again must leave the record unmodified.
        EXPECT_EQ(r->XMODDATA > r->XDATA, p.zmiana);
        EXPECT_EQ(g.ZnacznikKorytarzy > znacznik, p.zmiana);
        // Nothing is called between the page's value and this reading, so the setter itself has to
        // save.
        TOBXML_Korytarze b;
        ASSERT_TRUE(b.Wczytaj());
        EXPECT_EQ(b.Rekord(0)->I_ML, p.szerokosc);
        EXPECT_EQ(b.Rekord(0)->I_KK, p.kolor);
        l.reset();
        usunPliki();
    }
}

TEST_F(WebCorridorEditor, SavesOfOtherWindowsHaveNoPointLimitButTheTableRefusesOverItsTags)
{
    auto l = edytor();
    std::vector<GeoPoint> trasa4000;
    for (int i = 0; i < 4000; ++i)
        trasa4000.push_back({52.0 + i * 0.0001, 19.0});
    // Starts at 5 so that both outcomes are visible: a negative number after a save and 0 after a
    // refusal.
    std::int32_t id = 5;
    ASSERT_TRUE(l->ZapiszNowyKorytarz({52.0, 19.0}, {52.4, 19.0}, {}, trasa4000, nullptr, id));
    EXPECT_LT(id, 0);
    // All 4000 points lie on one straight line and still remain, so this way of saving does not
    // thin the route as GetRoute does.
    EXPECT_EQ(l->Wybrany->Trasa.size(), 4000u);
    EXPECT_EQ(l->Wybrany->I_ML, 1000);
    // a name longer than the field keeps its first 100 characters
    nazwa = QString(150, u'n');
    // This adds a second corridor rather than changing the first, which is why the later checks
    // expect two records.
    ASSERT_TRUE(l->ZapiszNowyKorytarz({52.0, 19.0}, {52.4, 19.0}, {}, trasa4000, nullptr, id));
    EXPECT_EQ(l->Wybrany->NAZWA.size(), 100);
    TRekBXML_Korytarz *ostatni = l->Wybrany;

    // over the 10,000 positions the tags can number: refused, told, nothing of it kept
    std::vector<GeoPoint> zaDuzo(10001, GeoPoint{52.0, 19.0});
    // Each point gets its own longitude, so that removing repeated points cannot bring the list of
    // 10,001 back under the limit.
    for (std::size_t i = 0; i < zaDuzo.size(); ++i)
        zaDuzo[i].lon += double(i) * 0.00001;
    ui.clear();
    EXPECT_FALSE(l->ZapiszNowyKorytarz({52.0, 19.0}, {52.4, 19.0}, {}, zaDuzo, nullptr, id));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(l->Tabela().LiczbaRekordow(), 2);
    // A refused save must also leave the former selection, not a null pointer or the discarded
    // record.
    EXPECT_EQ(l->Wybrany, ostatni);
    // The first and last points of a track become start and end, so 10,003 points leave 10,001 for
    // the route, one over the limit.
    std::vector<MicroPoint> slad(10003, MicroPoint{19000000, 52000000});
    for (std::size_t i = 0; i < slad.size(); ++i)
        slad[i].x += std::int32_t(i);
    EXPECT_FALSE(l->ZapiszKorytarzZTrasy(slad, QStringLiteral("Długi")));
    EXPECT_EQ(l->Tabela().LiczbaRekordow(), 2);
    TOBXML_Korytarze b;
    ASSERT_TRUE(b.Wczytaj());
    EXPECT_EQ(b.LiczbaRekordow(), 2);

    // the same refusal for a route from the page replacing the selected corridor's
    QStringList dlugi;
    // Latitude swings between 52.0 and 52.3 at every step. Each vertex is a sharp corner that
    // thinning has to keep, so the route stays above the limit.
    for (int i = 0; i < 20003; ++i)
        dlugi << QStringLiteral("%1,%2,0").arg(52.0 + (i % 2) * 0.3, 0, 'f', 6).arg(19.0 + i * 0.0003, 0, 'f', 6);
    // A copy of the points, needed because a replacement would change the record in place.
    const std::vector<MicroPoint> przed = ostatni->Trasa;
    ui.clear();
    ASSERT_TRUE(trasa(dlugi.join(u';') + QStringLiteral("@52.0,19.0;52.3,19.3")));
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ostatni->Trasa, przed);
}

// Two points are too few and are refused. Of five points the first and last become start and end,
// and the three between them form the route. The name comes with the call, so there is no prompt.
TEST_F(WebCorridorEditor, ACorridorFromATrack)
{
    auto l = edytor();
    EXPECT_FALSE(l->ZapiszKorytarzZTrasy({{1, 1}, {2, 2}}, QStringLiteral("Krótki")));
    EXPECT_EQ(l->Tabela().LiczbaRekordow(), 0);
    const std::vector<MicroPoint> slad{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    ASSERT_TRUE(l->ZapiszKorytarzZTrasy(slad, QStringLiteral("Z trasy")));
    const TRekBXML_Korytarz &r = *l->Wybrany;
    EXPECT_TRUE(pytania.isEmpty());
    EXPECT_EQ(r.NAZWA, QStringLiteral("Z trasy"));
    EXPECT_EQ(r.I_PP, (MicroPoint{1, 1}));
    EXPECT_EQ(r.I_KKP, (MicroPoint{5, 5}));
    EXPECT_EQ(r.Trasa, (std::vector<MicroPoint>{{2, 2}, {3, 3}, {4, 4}}));
    EXPECT_TRUE(r.PunktyPosrednie.empty());
    EXPECT_EQ(r.I_ML, 1000);
    EXPECT_EQ(r.I_KK, 16711680);
}

TEST_F(WebCorridorEditor, CommandsAndTheirTexts)
{
    auto l = edytor();
    // "Edytuj" without a corridor
    l->Edytuj();
    const auto komunikaty = ui.callsOf(QStringLiteral("message"));
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_EQ(komunikaty[0].text, QStringLiteral("Nie wybrano korytarza."));
    EXPECT_EQ(komunikaty[0].caption, QStringLiteral("Edycja korytarzy"));
    EXPECT_TRUE(k.Skrypty().isEmpty());

    TRekBXML_Korytarz *r = korytarz(*l, 9, QStringLiteral("Do usunięcia"), 1);
    l->RysujKorytarz(*r);
    k.WyczyscSkrypty();
    l->Edytuj();
    EXPECT_EQ(k.Skrypty(), QStringList{QStringLiteral("editCorridor()")});

    // deleting asks first; No keeps it
    k.WyczyscSkrypty();
    ui.queueYesNo(false);
    l->UsunKorytarz();
    EXPECT_EQ(l->Tabela().LiczbaRekordow(), 1);
    EXPECT_TRUE(k.Skrypty().isEmpty());
    ui.queueYesNo(true);
    // The record is destroyed here, so r must not be used again until it is assigned anew further
    // down.
    l->UsunKorytarz();
    EXPECT_EQ(l->Tabela().LiczbaRekordow(), 0);
    EXPECT_EQ(l->Wybrany, nullptr);
    EXPECT_TRUE(l->Nazwa.isEmpty());
    // Path number 0 stands for no selection on the page.
    EXPECT_EQ(k.Skrypty(), (QStringList{QStringLiteral("corridorsComp.removePath(9)"),
                                        QStringLiteral("corridorsComp.selectPath(0)"),
                                        QStringLiteral("hidePoly()")}));
    TOBXML_Korytarze b;
    ASSERT_TRUE(b.Wczytaj());
    EXPECT_EQ(b.LiczbaRekordow(), 0);

    // "Nowy" drops the selection
    r = korytarz(*l, 10, QStringLiteral("Inny"), 0);
    l->RysujKorytarz(*r);
    k.WyczyscSkrypty();
    l->Nowy();
    EXPECT_EQ(l->Wybrany, nullptr);
    EXPECT_TRUE(l->Nazwa.isEmpty());
    EXPECT_EQ(k.Skrypty(), QStringList{QStringLiteral("newCorridor()")});

    // the list draws the chosen corridor and tells the page
    TOBXML_Korytarze::ustawWyborZListy([](const QStringList &n) { return std::optional<QString>(n.value(0)); });
    k.WyczyscSkrypty();
    l->WybierzZListy();
    TOBXML_Korytarze::ustawWyborZListy({});
    // The same pointer as before shows that "Nowy" dropped the selection without touching the
    // record.
    EXPECT_EQ(l->Wybrany, r);
    ASSERT_FALSE(k.Skrypty().isEmpty());
    EXPECT_TRUE(k.Skrypty().front().startsWith(QStringLiteral("corridorsComp.addPath(10,")));
    EXPECT_EQ(k.Skrypty().back(), QStringLiteral("selectCorridor()"));
}

TEST_F(WebCorridorEditor, ThePageIsLoadedOnceAndTheSelectedCorridorRedrawnAtEveryShowing)
{
    g.ConfigCfg.AdresStronMap = QStringLiteral("http://127.0.0.1:8080");
    auto l = edytor();
    TRekBXML_Korytarz *r = korytarz(*l, 4, QStringLiteral("K"), 0);
    // Selected without drawing, so the first addPath can come only from the page reporting that
    // its map is ready.
    l->Wybrany = r;
    k.NowaStrona();
    l->FormShow();
    EXPECT_EQ(strony, QStringList{QStringLiteral("http://127.0.0.1:8080/google/gm_korytarze_mod3.html")});
    // The controls stay off until the page sends mapInitialized; opening the address is not
    // enough.
    EXPECT_FALSE(l->KontrolkiAktywne);
    // The map is not ready in either round, so DocumentComplete() sends the set-up texts both
    // times, with the autocomplete switch as it stands at that moment.
    for (const bool auto_ : {false, true}) {
        glowny::AutoUzupelnianie = auto_;
        k.WyczyscSkrypty();
        l->DocumentComplete();
        EXPECT_EQ(k.Skrypty(),
                  (QStringList{auto_ ? QStringLiteral("useAutocomplete = true;")
                                     : QStringLiteral("useAutocomplete = false;"),
                               QStringLiteral("fullInitialize(52.259,21.020,8);")}));
    }
    // The switch is global and would otherwise be carried into later cases.
    glowny::AutoUzupelnianie = false;
    k.WyczyscSkrypty();
    // The ready signal uses the same SetIntValue entry as the width. It turns the controls on and
    // draws the selected corridor.
    ASSERT_TRUE(k.Wywolaj(QStringLiteral("SetIntValue"), {QStringLiteral("mapInitialized"), 1}));
    EXPECT_TRUE(l->MapaZainicjowana);
    EXPECT_TRUE(l->KontrolkiAktywne);
    ASSERT_FALSE(k.Skrypty().isEmpty());
    EXPECT_TRUE(k.Skrypty().front().startsWith(QStringLiteral("corridorsComp.addPath(4,")));
    // a later load of the ready page sets nothing up again; a second showing redraws only
    k.WyczyscSkrypty();
    l->DocumentComplete();
    EXPECT_TRUE(k.Skrypty().isEmpty());
    l->FormShow();
    EXPECT_EQ(strony.size(), 1);
    ASSERT_FALSE(k.Skrypty().isEmpty());
    EXPECT_TRUE(k.Skrypty().front().startsWith(QStringLiteral("corridorsComp.addPath(4,")));
}

// The logic holds the table in memory and saves it whole. Without reading it again after an
// import, the next width change would write the old single corridor over the imported ones.
TEST_F(WebCorridorEditor, AnImportWhileHiddenIsReadAgainAndNotWrittenBackOver)
{
    auto l = edytor();
    TRekBXML_Korytarz *r = korytarz(*l, 21, QStringLiteral("Wybrany"), 0);
    l->RysujKorytarz(*r);
    {
        // the background import writes the file with one corridor more
        TOBXML_Korytarze t;
        ASSERT_TRUE(t.WczytajZProstokatami());
        auto n = t.NowyRekord();
        n->XID = 22;
        n->NAZWA = QStringLiteral("Z serwera");
        t.Dodaj(std::move(n));
        ASSERT_TRUE(t.UsunPowtorzonePunktyIZapisz());
    }
    // Reloading finds the selection again by its XID. The checks that follow go through l->Wybrany
    // and no longer through r, which points at a record from before the reload.
    l->PrzeladujKorytarze();
    ASSERT_NE(l->Wybrany, nullptr);
    EXPECT_EQ(l->Wybrany->XID, 21);
    EXPECT_EQ(l->Nazwa, QStringLiteral("Wybrany"));
    ASSERT_TRUE(k.Wywolaj(QStringLiteral("SetIntValue"), {QStringLiteral("corrWidth"), 700}));
    TOBXML_Korytarze b;
    ASSERT_TRUE(b.Wczytaj());
    // Two records together with the new width show that the edit was added to the imported file.
    EXPECT_EQ(b.LiczbaRekordow(), 2);
    ASSERT_NE(b.KorytarzWgId(21), nullptr);
    EXPECT_EQ(b.KorytarzWgId(21)->I_ML, 700);
    // a selected corridor the import removed is no longer selected
    {
        TOBXML_Korytarze t;
        ASSERT_TRUE(t.WczytajZProstokatami());
        // Usun() takes a position, not an id, hence the lookup.
        t.Usun(t.IndeksWgId(21));
        ASSERT_TRUE(t.UsunPowtorzonePunktyIZapisz());
    }
    l->PrzeladujKorytarze();
    EXPECT_EQ(l->Wybrany, nullptr);
    EXPECT_TRUE(l->Nazwa.isEmpty());
}

} // namespace
