// The web-map tracking window's headless part: the script texts byte for byte, the page
// start-up in its two steps, the page's callbacks and the window's option file.
#include "core/Oglowny.h"
#include "core/ZdarzenieStare.h"
#include "maps/KontenerNagrywajacy.h"
#include "support/TestSupport.h"
#include "tracking/NW_OknoSledzenia.h"

#include <gtest/gtest.h>

using namespace velmo::sledzenie;

namespace {
// Tests the script texts as plain functions first, then the window logic over a page object that
// records scripts and lets a test call back as the page would. The order of calls matters:
// FormCreate reads the options, DocumentComplete sends the first scripts, and the mapInitialized
// callback releases the rest. The clock is a fixed day number, so dates in the expected texts are
// constant. The option tests use real files in a temporary program folder.
constexpr double kTeraz = 46000.5; // 2025-12-09 12:00:00
constexpr double kMinuta = 1.0 / 1440.0;
} // namespace

TEST(NWTeksty, AddAndUpdateInBothFormsWithTextsAsStringContent)
{
    // A quotation mark and a backslash would end or distort the script's string; both must come
    // out escaped.
    const QString nazwa = QStringLiteral("Ala \"x\" \\ y");
    EXPECT_EQ(nw::VehicleAdd(7, nazwa, 52.25, 21.05, QStringLiteral("src=gfx/pojazdy/a.png&fcolor=255&bcolor=0"),
                             QStringLiteral("WX 1"), 2, true),
              QStringLiteral("vehicleComp.add(7, \"Ala \\\"x\\\" \\\\ y\", 52.250000, 21.050000, "
                             "\"src=gfx/pojazdy/a.png&fcolor=255&bcolor=0\", \"WX 1\", 0, 2)"));
    // With the last argument false the closing parameter is left out altogether, so the 2 passed
    // here does not appear.
    EXPECT_EQ(nw::VehicleAdd(7, QStringLiteral("A"), 52.25, 21.05, QStringLiteral("i"),
                             QStringLiteral("R"), 2, false),
              QStringLiteral("vehicleComp.add(7, \"A\", 52.250000, 21.050000, \"i\", \"R\", 0)"));
    // Coordinates have six decimals, so 2.0000004 becomes 2.000000. Apostrophes are escaped too,
    // and the icon is the bare word null, not a string.
    EXPECT_EQ(nw::VehicleUpdate(7, QStringLiteral("<div class='a'>"), -1.5, 2.0000004,
                                QStringLiteral("R"), -1, 1, 3, true),
              QStringLiteral("vehicleComp.update(7, \"<div class=\\'a\\'>\", -1.500000, 2.000000, "
                             "null, \"R\", -1, 1, 3)"));
    EXPECT_EQ(nw::VehicleUpdate(7, QStringLiteral("p"), 1, 2, QStringLiteral("R"), 0, -1, 3, false),
              QStringLiteral("vehicleComp.update(7, \"p\", 1.000000, 2.000000, null, \"R\", 0, -1)"));
}

TEST(NWTeksty, StateCodesStopMinutesAndTheInputFlag)
{
    struct P
    {
        std::uint8_t rodzaj;
        double minut;
        int kod;
    };
    // For kinds 1 and 2, data more than 120 minutes old gives code 3: 120 still counts as current,
    // 121 does not. Kind 3 gives 3 even when fresh, and kinds 0 and 4 give 2 here.
    for (const P p : {P{1, 120, 1}, P{1, 121, 3}, P{2, 121, 3}, P{3, 5, 3}, P{4, 5, 2}, P{2, 0, 2},
                      P{0, 1, 2}})
        EXPECT_EQ(nw::KodStanu(p.rodzaj, kTeraz - p.minut * kMinuta, kTeraz), p.kod)
            << int(p.rodzaj) << " " << p.minut;

    // The switch is looked at first: with stops off the result is 0 even for data 200 minutes old,
    // where otherwise it would be -1 for no value.
    EXPECT_EQ(nw::MinutyPostoju(false, true, kTeraz - 200 * kMinuta, kTeraz, 17), 0) << "stops off";
    EXPECT_EQ(nw::MinutyPostoju(true, true, kTeraz - 5 * kMinuta, kTeraz, 17), 17);
    EXPECT_EQ(nw::MinutyPostoju(true, true, kTeraz - 121 * kMinuta, kTeraz, 17), -1) << "stale";
    EXPECT_EQ(nw::MinutyPostoju(true, false, kTeraz, kTeraz, 17), -1) << "no relay entry";
    // Both values share the upper digit; the lowest bit makes the difference.
    EXPECT_EQ(nw::FlagaWejscia(0x11), 1);
    EXPECT_EQ(nw::FlagaWejscia(0x10), -1);
}

TEST(NWTeksty, PopupEscapesEveryTextAndTheNoteGetsTheHtmlForm)
{
    nw::TDanePopupu d;
    d.Nazwa = QStringLiteral("<script>alert(\"x\")</script>");
    d.Parametry = QStringLiteral("50 km/h");
    d.Wejscia.push_back({QStringLiteral("gfx/wejscia/1/AB.bmp"), QStringLiteral("Drzwi 'tył'")});
    d.RQ = true;
    d.OstatniKomunikat = QStringLiteral("2025-12-09 11:00: a'b<script>");
    d.Notatki = true;
    // The line break turns into two spaces, one for the carriage return and one for the line feed,
    // so the note stays on one line.
    d.Notatka = QStringLiteral("A & B < C\r\n");
    d.Wejscie0 = true;
    EXPECT_EQ(nw::PopupHtml(d),
              QStringLiteral("<div style='overflow:auto'>"
                             "<div class='vehicle-name'>&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;</div>"
                             "<div class='vehicle-speed'>50 km/h</div>"
                             "<div class='vehicle-line-in'><img src='gfx/wejscia/1/AB.bmp' "
                             "title='Drzwi &apos;tył&apos;'></img></div>"
                             "<div class='vehicle-rq-info'>2025-12-09 11:00: a&apos;b&lt;script&gt;</div>"
                             "<div class='vehicle-note'>A &amp; B &lt; C  </div>"
                             "</div>"));
    // The ampersand has to be replaced before the other characters. Done later, it would hit the
    // entities just written, and a plain < would become &amp;lt; as well.
    EXPECT_EQ(nw::BezpiecznyHtml(QStringLiteral("&lt;")), QStringLiteral("&amp;lt;"))
        << "each replacement once over the whole text";

    // Cleared so that the second popup holds nothing but the tachograph part.
    d = {};
    d.Tacho = true;
    d.SciezkaGfx = QStringLiteral("velmo://gfx");
    nw::TDanePopupu::Kierowca k;
    k.Nazwa = QStringLiteral("Jan");
    // The times go to the pictures in this order; the first one stands beside the driving picture.
    k.Czasy = {QStringLiteral("1h"), QStringLiteral("2h"), QStringLiteral("3h"), QStringLiteral("4h")};
    k.Start = QStringLiteral("2025-12-09 06:00");
    d.Kierowcy.push_back(k);
    const QString html = nw::PopupHtml(d);
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<div><div class='vehicle-tacho-info-2'><div>Jan</div><div><img "
        "src='velmo://gfx/tachojazda16_red.png'></img><span style='position:relative;top:-4px;'>1h</span>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<div>Start: 2025-12-09 06:00</div></div></div>")));
}

namespace {
TRekZdarzenieLite punkt(double minut, int szerDDMM, int szerUl, int dlDDMM, int dlUl, bool jazda)
{
    // A coordinate is stored in two parts: degrees and minutes as DDMM, then ten-thousandths of a
    // minute. 5215 with 0 is 52 + 15/60 = 52.25, and 0 with 30 is 0.003 of a minute, or 0.00005
    // degrees. Flag bit 0 means driving.
    TRekZdarzenieLite p{};
    p.UstawCzas(kTeraz - minut * kMinuta);
    p.UstawPozycje(0, std::int16_t(szerDDMM));
    p.UstawPozycje(1, std::int16_t(szerUl));
    p.UstawPozycje(2, std::int16_t(dlDDMM));
    p.UstawPozycje(3, std::int16_t(dlUl));
    p.UstawFlagi(jazda ? 1 : 0);
    return p;
}
} // namespace

TEST(NWTeksty, TrailPointsWithStopsAndTheZeroPointSkipped)
{
    // The limit is 480 minutes, so the point 600 minutes old is left out. The points at 8 and 6
    // minutes both stand still and merge into one stop at the position of the first, lasting 2
    // minutes: it ends with the last standing point, not with the next drive. The last point is a
    // stop with nothing after it, so its duration is empty.
    const std::vector<TRekZdarzenieLite> ogon = {
        punkt(600, 5215, 0, 2103, 0, true), // older than the trail length
        punkt(10, 5215, 0, 2103, 0, true),
        punkt(9, 0, 30, 0, 30, true), // (0.00005, 0.00005)
        punkt(8, 5216, 0, 2103, 0, false),
        punkt(6, 5216, 60, 2103, 0, false),
        punkt(5, 5217, 0, 2103, 0, true),
        punkt(4, 5218, 0, 2103, 0, false),
    };
    nw::TStanSladu stan;
    const QStringList t = nw::TekstySladu(9, ogon, stan, 480, kTeraz);
    EXPECT_EQ(t, (QStringList{
                     QStringLiteral("vehicleComp.setCurrent(9)"),
                     QStringLiteral("vehicleComp.addTrailPoint(52.250000,21.050000, \"2025-12-09 11:50:00\")"),
                     QStringLiteral("vehicleComp.addTrailStop(52.266667, 21.050000, \"2025-12-09 11:52:00 2m:00s\")"),
                     QStringLiteral("vehicleComp.addTrailPoint(52.283333,21.050000, \"2025-12-09 11:55:00\")"),
                     QStringLiteral("vehicleComp.addTrailStop(52.300000, 21.050000, \"2025-12-09 11:56:00 \")"),
                 }));
    // The state remembers the time of the newest point used, and the next call continues from
    // there. Passing the same list again therefore gives the setCurrent line alone.
    EXPECT_DOUBLE_EQ(stan.Ostatni, kTeraz - 4 * kMinuta);
    EXPECT_EQ(nw::TekstySladu(9, ogon, stan, 480, kTeraz), QStringList{QStringLiteral("vehicleComp.setCurrent(9)")})
        << "nothing newer than the last point sent";
}

// --- the window's logic over a recording page ---------------------------------------------------

namespace {

// A window logic with its surroundings: zdarzenia collects the service calls as short words in the
// order they came, and strona collects the scripts. The member order matters, because l is built
// on a reference to strona and is declared last, so it is destroyed first.
struct Okno
{
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    TKontenerNagrywajacy strona;
    std::vector<QString> zdarzenia;
    std::unique_ptr<TNW_OknoSledzeniaLogika> l;

    Okno()
    {
        // The logic reaches the main object through this global pointer, so it is set before l is
        // created.
        oglowny = &g;
        g.ConfigCfg.AdresStronMap = QStringLiteral("http://127.0.0.1:9/");
        TNW_OknoSledzeniaLogika::TUslugi u;
        u.teraz = [] { return kTeraz; };
        // The first script run sends the difference of the two: 100 - 30 = 70 in
        // googleDisplayLimit.
        u.limitStron = [] { return std::pair<std::int32_t, std::int32_t>{100, 30}; };
        u.otworzStrone = [this](const QString &a) { zdarzenia.push_back(u"otworz " + a); };
        u.otworzMenu = [this](int t, int, int) { zdarzenia.push_back(u"menu " + QString::number(t)); };
        u.pierwszeWypelnienie = [this] { zdarzenia.push_back(QStringLiteral("wypelnij")); };
        u.dodajPojazd = [this](int id) { zdarzenia.push_back(u"dodaj " + QString::number(id)); };
        u.zapiszOpcjeFormy = [this] { zdarzenia.push_back(QStringLiteral("zapisz")); };
        u.czyscSlady = [this] { zdarzenia.push_back(QStringLiteral("czysc")); };
        u.komunikat = [this](const QString &t, const QString &) { zdarzenia.push_back(t); };
        l = std::make_unique<TNW_OknoSledzeniaLogika>(strona, std::move(u));
    }
    // This body runs before the members are destroyed, so the pointer is already null when l goes.
    ~Okno() { oglowny = nullptr; }
};

} // namespace

TEST(NWOkno, StartUpSendsTheMapTypeKeysFirstAndTheRestAfterMapInitialized)
{
    Okno o;
    // One key;value; pair per line. The last value is not a number and would close the script call
    // early if it were passed on.
    ASSERT_TRUE(o.dir.write(QStringLiteral("mapsWQSledzOption_.cfg"),
                            "roadmap;1;\r\ntraffic;0;\r\nosm;0;\r\nzly;1);alert(1;\r\n"));
    o.g.SrodekMapySzer = 52.5;
    o.g.SrodekMapyDl = 19.25;
    o.g.SrodekMapyZoom = 7;
    o.l->FormCreate(true, false);
    EXPECT_EQ(o.l->FMapKind, 1);
    o.l->DocumentComplete();
    // Of the stored keys just roadmap and osm go out here, ahead of fullInitialize; traffic waits
    // for the second step. The centre and the zoom come from the main object set above.
    EXPECT_EQ(o.strona.Skrypty(),
              (QStringList{QStringLiteral("useAutocomplete = 0;"), QStringLiteral("googleDisplayLimit(70)"),
                           QStringLiteral("setmapsWQSledzOption(\"roadmap\",1)"),
                           QStringLiteral("setmapsWQSledzOption(\"osm\",0)"),
                           QStringLiteral("fullInitialize(52.500000,19.250000,7);")}));
    // The buttons stay disabled until the page reports that its map exists.
    EXPECT_FALSE(o.l->PrzyciskiAktywne());
    o.strona.WyczyscSkrypty();

    // Acts as the page: this callback starts the second half of the start-up, including the first
    // filling with vehicles.
    ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("SetIntValue"), {QStringLiteral("mapInitialized"), 1}));
    EXPECT_TRUE(o.l->PrzyciskiAktywne());
    const QStringList &s = o.strona.Skrypty();
    // defaults: vehicle data, RQ and tachograph checked
    EXPECT_EQ(s.mid(0, 4), (QStringList{QStringLiteral("setDisplayOption(\"tacho-cbx\")"),
                                        QStringLiteral("setDisplayOption(\"rq-cbx\")"),
                                        QStringLiteral("setDisplayOption(\"vehicle-data-cbx\")"),
                                        QStringLiteral("setDisplayOption(\"lkm-cbx\")")}));
    EXPECT_EQ(s.at(4), QStringLiteral("setmapsWQSledzOption(\"traffic\",0)"))
        << "a value that is no number is not sent";
    EXPECT_TRUE(s.contains(QStringLiteral("setToolbarOption(\"last-pos-time\")")));
    // the option values end with navPTV; the templates follow them (none without a file store,
    // and the page leaves its waiting state all the same)
    ASSERT_GE(s.size(), 2);
    // Counted from the end, so the check does not depend on how many options come before.
    EXPECT_EQ(s.at(s.size() - 2), QStringLiteral("setOptionValue(\"navPTV\",\"0\")"));
    EXPECT_EQ(s.last(), QStringLiteral("setOptionValue(\"ptv-vt-init\",\"\")"));
    EXPECT_TRUE(s.contains(QStringLiteral("setOptionValue(\"routeCost\",\"0.50\")")));
    EXPECT_EQ(o.zdarzenia, std::vector<QString>{QStringLiteral("wypelnij")});

    o.strona.WyczyscSkrypty();
    o.l->DocumentComplete();
    EXPECT_TRUE(o.strona.Skrypty().isEmpty()) << "a second document completion does nothing";
}

TEST(NWOkno, OptionValuesAndRouteCostAtTheNextStartUp)
{
    Okno o;
    o.l->FormCreate(true, false);
    // The page sends the cost in hundredths: 250 is kept as 2.5 and written back as 2.50.
    o.l->SetIntValue("routeCost", 250);
    // The quotation marks are kept in the option as they came, and escaped when the script text is
    // made.
    o.l->SetStringValue("stop-color-3", "\"red\"");
    o.l->SetIntValue("stop-time-2", 300);
    EXPECT_EQ(nw::OptionValues(o.l->Opcje),
              (QStringList{
                  QStringLiteral("setOptionValue(\"trailLength\", 480)"),
                  QStringLiteral("setOptionValue(\"trailWeight\", 4)"),
                  QStringLiteral("setOptionValue(\"selColor\", \"0000FF\")"),
                  QStringLiteral("setOptionValue(\"otherColor\", \"00FF00\")"),
                  QStringLiteral("setOptionValue(\"trailStops\", 0)"),
                  QStringLiteral("setOptionValue(\"pokazStrzalkiSladow\",0)"),
                  QStringLiteral("setOptionValue(\"pokazDymkiSladow\",0)"),
                  QStringLiteral("setOptionValue(\"stop-color-0\",\"00FF00\")"),
                  QStringLiteral("setOptionValue(\"stop-color-1\",\"C9E81B\")"),
                  QStringLiteral("setOptionValue(\"stop-color-2\",\"80F0F0\")"),
                  QStringLiteral("setOptionValue(\"stop-color-3\",\"\\\"red\\\"\")"),
                  QStringLiteral("setOptionValue(\"stop-color-4\",\"AA0000\")"),
                  QStringLiteral("setOptionValue(\"stop-color-5\",\"CACACA\")"),
                  QStringLiteral("setOptionValue(\"stop-time-1\",20)"),
                  QStringLiteral("setOptionValue(\"stop-time-2\",300)"),
                  QStringLiteral("setOptionValue(\"stop-time-3\",510)"),
                  QStringLiteral("setOptionValue(\"routeCurrency\",\"PLN\")"),
                  QStringLiteral("setOptionValue(\"routeCost\",\"2.50\")"),
                  QStringLiteral("setOptionValue(\"areaNames\",\"0\")"),
                  QStringLiteral("setOptionValue(\"navPTV\",\"0\")"),
              }));
    // A new trail length clears the trails drawn so far. It is the single event in the list, so
    // the three settings above caused none.
    o.l->SetIntValue("trailLength", 90);
    EXPECT_EQ(o.l->Opcje.FTrailMinutes, 90);
    EXPECT_EQ(o.zdarzenia, std::vector<QString>{QStringLiteral("czysc")});
    // Unknown names are ignored without an error, which the values read back below confirm.
    o.l->SetIntValue("nieznana", 5);
    o.l->SetStringValue("nieznana", "x");
    // Closing the window writes the option file; a fresh TOptionsEx then shows what really reached
    // the disk.
    o.l->FormDestroy();
    TOptionsEx r;
    r.Czytaj();
    EXPECT_FLOAT_EQ(r.FRouteCost, 2.5f);
    EXPECT_EQ(r.FStopColors[3], QStringLiteral("\"red\""));
    EXPECT_EQ(r.FTrailMinutes, 90);
}

TEST(NWOkno, SetOptionTable)
{
    Okno o;
    o.l->FormCreate(true, false);
    // A reference, not a copy: the lambdas in the table must see the state after each SetOption.
    const auto &m = o.l->Wyswietlanie.Mapa;
    struct P
    {
        int opcja;
        std::function<bool()> cel;
    };
    // Pairs the page's option number with the field it has to switch. The numbers do not follow
    // the order of OpcjeWOknie (7 goes to index 11, 15 to index 0), so a wrong pairing would
    // otherwise go unnoticed.
    const P tabela[] = {
        {1, [&] { return m.DaneTacho; }},      {2, [&] { return m.DaneRQ; }},
        {3, [&] { return m.Notatki; }},        {4, [&] { return m.Korytarze; }},
        {5, [&] { return m.DrogiPlatne; }},    {6, [&] { return m.Obszary; }},
        {7, [&] { return m.OpcjeWOknie[11]; }}, {8, [&] { return m.OpcjeWOknie[9]; }},
        {9, [&] { return m.OpcjeWOknie[10]; }}, {10, [&] { return m.OpcjeWOknie[12]; }},
        {11, [&] { return m.OpcjeWOknie[7]; }}, {12, [&] { return m.OpcjeWOknie[8]; }},
        {13, [&] { return m.OpcjeWOknie[5]; }}, {14, [&] { return m.OpcjeWOknie[4]; }},
        {15, [&] { return m.OpcjeWOknie[0]; }}, {16, [&] { return o.l->FTrailAll; }},
        {17, [&] { return m.Strefy; }},        {18, [&] { return m.DanePojazdow; }},
        {19, [&] { return m.OpcjeWOknie[6]; }}, {20, [&] { return o.l->Wyswietlanie.CzasPoprPoz; }},
        {22, [&] { return m.Rejestracja; }},
        {24, [&] { return o.l->Wyswietlanie.Ustawienia.LicznikKm; }},
    };
    for (const P &p : tabela) {
        o.l->SetOption(p.opcja, true);
        EXPECT_TRUE(p.cel()) << p.opcja;
        o.l->SetOption(p.opcja, false);
        EXPECT_FALSE(p.cel()) << p.opcja;
    }
    // Here a copy is wanted, to compare the state before and after.
    const TOpcjeWyswietlaniaNW przed = o.l->Wyswietlanie;
    // The loop above has left its traces in both, so they are cleared to see the effect of this
    // one call.
    o.l->FDirty = false;
    o.zdarzenia.clear();
    o.l->SetOption(21, true);
    EXPECT_EQ(o.l->Wyswietlanie.Mapa.Obraz(), przed.Mapa.Obraz()) << "option 21 changes nothing";
    EXPECT_TRUE(o.l->FDirty);
    // The call still marks the options as changed and has the form options saved.
    EXPECT_EQ(o.zdarzenia, std::vector<QString>{QStringLiteral("zapisz")});
}

TEST(NWOkno, CallbacksThroughTheBridge)
{
    Okno o;
    o.l->FormCreate(true, false);
    o.l->DocumentComplete(); // the page is taken: scripts reach it
    // The arguments are the target, two coordinates and the vehicle. The vehicle is remembered
    // even when the target has no menu.
    ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("ShowPopupMenu"), {5, 10, 20, 33}));
    EXPECT_EQ(o.l->FMenuVehicle, 33);
    EXPECT_TRUE(o.zdarzenia.empty()) << "target 5 opens no menu";
    ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("ShowPopupMenu"), {2, 10, 20, 34}));
    EXPECT_EQ(o.zdarzenia, std::vector<QString>{QStringLiteral("menu 2")});
    ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("SelectVehicle"), {12}));
    EXPECT_EQ(o.l->FLastClickedVehicle, 12);
    ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("ShowStops"), {1}));
    EXPECT_TRUE(o.l->Wyswietlanie.WyrPost);
    EXPECT_TRUE(o.l->FDirty);
    ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("ShowTrail"), {1}));
    EXPECT_TRUE(o.l->Wyswietlanie.Ogony);
    ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("ShowRegNumbers"), {1}));
    EXPECT_TRUE(o.l->Wyswietlanie.Mapa.Rejestracja);

    // outside a reload the view becomes the default, with '.'
    o.zdarzenia.clear();
    // The coordinate passes through a 32-bit float: 52.26 becomes 52.259998, while 21.5 is exact
    // in binary and stays as it is.
    ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("GetMapSettings"), {52.26, 21.5, 9}));
    EXPECT_EQ(o.dir.read(QStringLiteral("CenterLocalization.cfg")),
              QByteArray("52.259998\r\n21.5\r\n9\r\n"))
        << "the page's 32-bit float, written with 8 digits";
    EXPECT_FLOAT_EQ(float(o.g.SrodekMapySzer), 52.26f);
    EXPECT_NE(o.g.SrodekMapySzer, 52.26) << "callback coordinates stay 32-bit floats";
    EXPECT_EQ(o.zdarzenia, std::vector<QString>{QStringLiteral("Ustawiono nową pozycję mapy")});

    // in a reload the page opens again and the file stays
    o.zdarzenia.clear();
    // A reload has two halves: this call just asks the page for its view, and the page is opened
    // again when the answer arrives.
    o.l->PrzeladujStrone();
    ASSERT_FALSE(o.strona.Skrypty().isEmpty());
    EXPECT_EQ(o.strona.Skrypty().last(), QStringLiteral("getMapSettings()"));
    // The same callback as before, but the pending reload sends it the other way: one event, the
    // opening, and neither a message nor a written file.
    ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("GetMapSettings"), {10.0, 11.0, 3}));
    ASSERT_EQ(o.zdarzenia.size(), 1u);
    EXPECT_TRUE(o.zdarzenia[0].endsWith(QStringLiteral("/stary_velmo_mapy/okno-sledzenia-bostravo.html")))
        << o.zdarzenia[0].toStdString();
    EXPECT_EQ(o.dir.read(QStringLiteral("CenterLocalization.cfg")),
              QByteArray("52.259998\r\n21.5\r\n9\r\n"));
}

TEST(NWOkno, TheWindowTracesItsOwnRunnerLines)
{
    Okno o;
    // The switch is global, so it is turned off again before the checks; otherwise later tests
    // would write traces too.
    glowny::TraceNWOkno = true;
    o.l->FormCreate(true, false);
    o.l->DocumentComplete();
    o.l->ExecScripts({QStringLiteral("a()"), QStringLiteral("b()")});
    glowny::TraceNWOkno = false;
    const QByteArray slad = o.dir.read(QStringLiteral("Trace_NW_OknoSledzenia.txt"));
    EXPECT_TRUE(slad.contains(": EXE->JS: [useAutocomplete = 0;]")) << slad.constData();
    EXPECT_TRUE(slad.contains(": EXE->JS: [a()]"));
    EXPECT_TRUE(slad.contains(": EXE->JS: [b()]"));
    EXPECT_FALSE(slad.contains("EXE_MG->JS"));
    // DocumentComplete accounts for three runs: autocomplete, display limit and fullInitialize.
    // There is no map option file here, hence no map-type lines. The two scripts of the batch make
    // the fourth.
    EXPECT_EQ(o.strona.LiczbaUruchomien(), 3 + 1) << "the batch is one run";
}

TEST(NWOkno, PageKindByTheSwitchAndFeature90)
{
    Okno o;
    // The file asks for kind 0. The calls below show that this counts only without the WQ switch
    // and with feature 90 present.
    ASSERT_TRUE(o.dir.write(QStringLiteral("okno_sledzenia.ini"), "[OGOLNE]\r\nMapa=0\r\n"));
    o.l->FormCreate(true, true);
    EXPECT_EQ(o.l->FMapKind, 1) << "the WQ switch wins";
    // The same object is created again; FMapKind is worked out anew on each FormCreate.
    o.l->FormCreate(false, false);
    EXPECT_EQ(o.l->FMapKind, 1) << "no feature 90";
    EXPECT_TRUE(o.l->AdresStrony().endsWith(QStringLiteral("/google/gm_sledzenie2_mod3.html")));
    o.l->FormCreate(false, true);
    EXPECT_EQ(o.l->FMapKind, 0);
    EXPECT_TRUE(o.l->AdresStrony().endsWith(QStringLiteral("/google/ptv_sledzenie_mod3.html")));
}

TEST(NWOpcje, IniRoundTripSectionOrderAndDefaults)
{
    velmo::test::TempProgramFolder dir;
    TOptionsEx d;
    // There is no file yet, so these are the defaults.
    d.Czytaj();
    EXPECT_EQ(d.FPanelWidth, 280);
    EXPECT_FLOAT_EQ(d.FRouteCost, 0.5f);
    EXPECT_EQ(d.FStopTimes[2], 510);
    d.FPanelWidth = 333;
    d.FRouteCost = 2.5f;
    d.FRouteCurrency = QStringLiteral("zł");
    d.FStopColors[5] = QStringLiteral("123456");
    ASSERT_TRUE(d.Zapisz());
    // Read as raw bytes, since the order of the sections and the encoding cannot be seen through
    // Czytaj.
    const QByteArray t = dir.read(QStringLiteral("okno_sledzenia.ini"));
    const qsizetype o = t.indexOf("[OGOLNE]"), s = t.indexOf("[SLADY]"), p = t.indexOf("[POSTOJE]"),
                    tr = t.indexOf("[TRASA]"), ob = t.indexOf("[OBSZARY]");
    // Position 0 for the first section also means that nothing, such as a byte order mark,
    // precedes it.
    EXPECT_TRUE(o == 0 && o < s && s < p && p < tr && tr < ob) << t.constData();
    // The decimal separator is a point, also where the system would use a comma.
    EXPECT_TRUE(t.contains("Koszt=2.5\r\n"));
    // The letter ł is the single byte B3 in cp1250; in UTF-8 it would take two.
    EXPECT_TRUE(t.contains("Waluta=z\xb3\r\n")) << "cp1250";
    EXPECT_FALSE(t.contains("ptvOptimization"));
    // A second object, so the values can only come from the file.
    TOptionsEx r;
    r.Czytaj();
    EXPECT_EQ(r.FPanelWidth, 333);
    EXPECT_EQ(r.FRouteCurrency, QStringLiteral("zł"));
    EXPECT_EQ(r.FStopColors[5], QStringLiteral("123456"));
    EXPECT_FLOAT_EQ(r.FRouteCost, 2.5f);
}
