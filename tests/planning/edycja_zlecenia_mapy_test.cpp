// The order editor's two web maps through recording page hosts: the pages' initialisation and
// readiness, the callbacks of each page, the PTV vehicle templates and options, the stages map's
// drawing, the map switch and the script literals made of typed texts.
#include "core/DateTime.h"
#include "core/PoleLE.h"
#include "maps/KontenerNagrywajacy.h"
#include "planning/EdycjaZleceniaTestSupport.h"
#include "planning/NW_EdycjaZleceniaLogika.h"
#include "planning/NW_EdycjaZleceniaMapy.h"
#include "platform/ScriptedUiServices.h"
#include "platform/UiServices.h"
#include "support/TestSupport.h"

#include <QDate>

#include <gtest/gtest.h>

#include <map>

namespace {

// One record of a multi-file stream: the name as a length-prefixed string in 68 bytes, the
// content's length (32-bit little-endian), the content.
QByteArray rekordPaczki(const QByteArray &nazwa, const QByteArray &tresc)
{
    // 68 bytes of name field and 4 of length make the 72-byte header. For "T1" byte 0 is 2, bytes
    // 1 and 2 hold the letters and the rest of the field stays zero. The name must fit in 67
    // bytes, or it would run into the length.
    QByteArray r(72, '\0');
    r[0] = char(nazwa.size());
    std::copy(nazwa.begin(), nazwa.end(), r.begin() + 1);
    velmo::le::zapisz<std::int32_t>(reinterpret_cast<std::uint8_t *>(r.data()) + 68,
                                    std::int32_t(tresc.size()));
    return r + tresc;
}

// The content of a JavaScript string literal read back (the escapes the formatter writes); empty
// optional when the literal is not closed exactly at the end of the text or holds a bare quote.
std::optional<QString> literalJS(QStringView s)
{
    // Takes the text between the quotes, without the quotes themselves, and undoes one escape at a
    // time.
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'"')
            return std::nullopt;
        // JavaScript does not allow a raw line feed or carriage return inside a quoted string, so
        // an unescaped one makes the literal invalid.
        if (c == u'\n' || c == u'\r')
            return std::nullopt;
        if (c != u'\\') {
            out += c;
            continue;
        }
        // A backslash as the last character would escape the closing quote, and the literal would
        // run on into the rest of the script.
        if (++i >= s.size())
            return std::nullopt;
        switch (s[i].unicode()) {
        case 'n':
            out += u'\n';
            break;
        case 'r':
            out += u'\r';
            break;
        case 't':
            out += u'\t';
            break;
        case 'u':
            if (i + 4 >= s.size())
                return std::nullopt;
            out += QChar(s.mid(i + 1, 4).toString().toUShort(nullptr, 16));
            i += 4;
            break;
        default:
            // Covers the escaped quote and the escaped backslash, which stand for themselves.
            out += s[i];
        }
    }
    return out;
}

// Runs the editor's logic without a window. The services answer from the fields at the end of the
// class and the view's hooks record into lists, so a test sets the fields, plays a page callback
// or calls the maps directly, then compares the records.
class EdycjaZleceniaMapy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmo::setUi(&ui);
        uslugi.listaPlikow
                = [this](const QByteArray &folder, const QByteArray &maska, QList<QByteArray> &l) {
                      // Recorded even when the listing is made to fail, so a test can tell a
                      // failed listing from one that was never asked for.
                      listowane << QString::fromLatin1(folder + '|' + maska);
                      // A folder without an entry gives an empty list.
                      l = listing.value(folder);
                      return wynikListy;
                  };
        uslugi.funkcjaAktywna = [](int) {
            return true;
        };
        uslugi.nazwaPojazdu = [](std::int32_t) {
            return QStringLiteral("Pojazd");
        };
        uslugi.nazwaKierowcy = [](std::int32_t) {
            return QString();
        };
        uslugi.nazwaKierowcyPojazdu = [](std::int32_t, std::int32_t) {
            return QString();
        };
        uslugi.informacjeOPojezdzie = [this](std::int32_t) {
            TVehicleInfo v;
            v.Lat = pozycjaPojazdu.first;
            v.Lon = pozycjaPojazdu.second;
            v.IconParams = QStringLiteral("src=gfx/pojazdy/0001truck.png&fcolor=1&bcolor=2");
            return v;
        };
        // A fixed moment, so that no result depends on when the tests run.
        uslugi.teraz = [] {
            return velmo::fromQDate(QDate(2026, 3, 10)) + 0.3;
        };
        // The services are filled in before the logic is built from them. The hooks below belong
        // to its maps object, so they can be set only once it exists.
        logika = std::make_unique<TNW_EdycjaZleceniaLogika>(magazyn, uslugi, &mapa, &etapy);
        TNW_EdycjaZleceniaMapy &m = logika->Mapy();
        m.uslugi.pobierzPliki
                = [this](const QByteArray &typ, const QList<QByteArray> &nazwy, QByteArray &p) {
                      pobierane << QString::fromLatin1(typ + '|' + nazwy.join(','));
                      // The stream is handed over even when the result reports a failure, so the
                      // failing case shows that the result is checked before the data is used.
                      p = paczka;
                      return wynikPobierania;
                  };
        m.uslugi.adresStrony = [](const QString &sciezka) {
            return QStringLiteral("http://strony.test/") + sciezka;
        };
        // Reads the field at each call, so a test can change the flag between two switches.
        m.uslugi.mapyBeta = [this] {
            return beta;
        };
        // This answer appears as "useAutocomplete = false;" in the page's initialisation scripts.
        m.uslugi.autouzupelnianie = [] {
            return false;
        };
        m.widok.nawiguj = [this](TNW_EdycjaZleceniaMapy::Mapa k, const QString &adres) {
            nawigacje << QString::number(int(k)) + u' ' + adres;
        };
        m.widok.stylStrony = [this](TNW_EdycjaZleceniaMapy::Mapa k) {
            style << int(k);
        };
        m.widok.podpowiedziAdresu = [this](const QStringList &l) {
            podpowiedzi = l;
        };
        m.widok.adresEtapu = [this](const QString &a) {
            adresy << a;
        };
        m.widok.wyczyscKlienta = [this] {
            ++wyczyszczeniaKlienta;
        };
        m.przyjmijTrase = [this](const QByteArray &trasa, const QByteArray &reszta,
                                 const QString &tytul, int dist, int time, int target) {
            // Joins the two parts again with "@", so the position of the split stays visible in
            // the record. The arg calls apply only to the last literal, so a percent sign in the
            // title is left alone.
            trasy << QString::fromLatin1(trasa + '@' + reszta) + u'|' + tytul
                             + QStringLiteral("|%1|%2|%3").arg(dist).arg(time).arg(target);
        };
        mapa.PobierzOknoStrony();
        etapy.PobierzOknoStrony();
    }
    void TearDown() override
    {
        // The logic holds pointers to both hosts and works with the store and the services, so it
        // has to go first.
        logika.reset();
        velmo::setUi(nullptr);
    }

    TNW_EdycjaZleceniaMapy &mapy() { return logika->Mapy(); }
    // Empties the script records only; the lists filled by the hooks are cleared by the tests that
    // use them.
    void wyczysc()
    {
        mapa.WyczyscSkrypty();
        etapy.WyczyscSkrypty();
    }
    // Three stages at known places; the second has two waypoints.
    void trzyEtapy()
    {
        // Stages are appended to what the order already holds. A test that calls this in a loop
        // has to clear the stages and the current stage at the end of each pass.
        TNW_Commision &z = logika->Zlecenie;
        const struct
        {
            const char *adres;
            // Kept as float like the stage's own fields. 52.4 has no exact float and is printed as
            // 52.400002, while values such as 51.75 are exact and print unchanged.
            float lat, lon;
        } e[] = {{"Poznań", 52.4f, 16.9f}, {"Łódź", 51.75f, 19.5f}, {"Warszawa", 52.25f, 21.f}};
        for (const auto &x : e) {
            TNW_CommisionStage *s = z.AddStage(QStringLiteral("Rozładunek"));
            s->Address = QString::fromUtf8(x.adres);
            s->Lat = x.lat;
            s->Lon = x.lon;
            s->ClientId = 7;
            s->ClientName = QStringLiteral("Klient");
        }
        z.Stage(1)->AddWaypoint(52.f, 17.5f);
        z.Stage(1)->AddWaypoint(51.875f, 18.25f);
        // Points into the order, so it must be set to null whenever the stages are cleared.
        logika->BiezacyEtap = z.Stage(0);
    }
    // Recognises a PTV call by the option prefix or the option function's name; one such script in
    // the list is enough.
    bool ptvCall(const QStringList &skrypty) const
    {
        for (const QString &s : skrypty)
            if (s.contains(QLatin1String("ptv-")) || s.contains(QLatin1String("vehicleOption")))
                return true;
        return false;
    }

    velmo::test::TempProgramFolder folder;
    velmo::ScriptedUiServices ui;
    velmo::test::edycja::MagazynWPamieci magazyn;
    TNW_EdycjaZleceniaLogika::Uslugi uslugi;
    // Declared before logika, which keeps their addresses, so they are also destroyed after it.
    TKontenerNagrywajacy mapa, etapy;
    std::unique_ptr<TNW_EdycjaZleceniaLogika> logika;

    // Keyed by folder. The listed names carry the folder too, as in "SzablonyPojazdow_Trasy;T1".
    QMap<QByteArray, QList<QByteArray>> listing;
    int wynikListy = 0;
    QByteArray paczka;
    int wynikPobierania = 0;
    bool beta = false;
    QStringList listowane, pobierane, nawigacje, podpowiedzi, adresy, trasy;
    QList<int> style;
    int wyczyszczeniaKlienta = 0;
    // Latitude and longitude of every vehicle asked for; a pair of zeros stands for a vehicle
    // without a known position.
    std::pair<double, double> pozycjaPojazdu{52.25, 21.5};
};

} // namespace

TEST_F(EdycjaZleceniaMapy, EveryDocumentCompleteBeforeReadinessInitialisesThePageAgain)
{
    using M = TNW_EdycjaZleceniaMapy;
    const struct
    {
        M::Mapa mapa;
        const char *tryb;
    } cases[] = {{M::kMapaZlecenia, "mapMode = 1;"}, {M::kMapaEtapow, "mapMode = 2;"}};
    for (const auto &c : cases) {
        TKontenerNagrywajacy &most = c.mapa == M::kMapaZlecenia ? mapa : etapy;
        wyczysc();
        style.clear();
        // the page loads again: the new document is the target only after initialisation took it
        most.NowaStrona();
        // Two documents complete in a row, with no readiness between them. Each must receive the
        // whole initialisation, because scripts sent to the first document do not exist in the
        // second.
        mapy().InicjujStrone(c.mapa);
        mapy().InicjujStrone(c.mapa);
        const QStringList raz{QString::fromLatin1(c.tryb),
                              QStringLiteral("useAutocomplete = false;"),
                              QStringLiteral("fullInitialize(52.259,21.020,8)")};
        EXPECT_EQ(most.Skrypty(), raz + raz) << c.tryb;
        EXPECT_EQ(style, (QList<int>{int(c.mapa), int(c.mapa)})) << c.tryb;
        // The value tells which map is ready: 1 for the order map, 2 for the stages map.
        most.Wywolaj(QStringLiteral("SetIntValue"),
                     {QStringLiteral("mapInitialized"), c.mapa == M::kMapaZlecenia ? 1 : 2});
        // Readiness sends scripts of its own, so the record is emptied before checking that a
        // further document complete adds nothing.
        wyczysc();
        mapy().InicjujStrone(c.mapa);
        EXPECT_TRUE(most.Skrypty().isEmpty()) << c.tryb << ": ready, nothing again";
    }
    // the other map has no calls of the first one's initialisation
    EXPECT_TRUE(logika->MapaGotowa);
    EXPECT_TRUE(logika->MapaEtapowGotowa);
}

TEST_F(EdycjaZleceniaMapy, SetIntValueActsByNameAndValue)
{
    const struct
    {
        const char *name;
        int value;
        bool orderReady, stagesReady;
        std::optional<bool> route;
        int optimisation;
        QStringList stageScripts;
    } cases[] = {
            {"mapInitialized", 3, false, false, true, 50, {}},
            {"mapInitialized", 0, false, false, true, 50, {}},
            {"addRoute", 0, false, false, false, 50, {}},
            {"addRoute", 2, false, false, false, 50, {}},
            {"addRoute", 1, false, false, true, 50, {QStringLiteral("getRoutePath()")}},
            {"ptvOptimization", 70, false, false, true, 70, {}},
            {"MapInitialized", 1, false, false, true, 50, {}}, // names are exact
            {"somethingElse", 1, false, false, true, 50, {}},
    };
    // Route starts as true, so the rows with 0 and 2 show that any value other than 1 turns it
    // off. Only 1 also asks the page for its route path. The readiness flags are not reset,
    // because no row may set them.
    for (const auto &c : cases) {
        logika->Zlecenie.Route = true;
        logika->Optymalizacja = 50;
        wyczysc();
        // An unknown name or value is still answered as success; it is ignored and not reported to
        // the page as an error.
        EXPECT_TRUE(etapy.Wywolaj(QStringLiteral("SetIntValue"),
                                  {QString::fromLatin1(c.name), c.value}));
        EXPECT_EQ(logika->MapaGotowa, c.orderReady) << c.name << c.value;
        EXPECT_EQ(logika->MapaEtapowGotowa, c.stagesReady) << c.name << c.value;
        EXPECT_EQ(logika->Zlecenie.Route, *c.route) << c.name << c.value;
        EXPECT_EQ(logika->Optymalizacja, c.optimisation) << c.name << c.value;
        EXPECT_EQ(etapy.Skrypty(), c.stageScripts) << c.name << c.value;
        // Every call came from the stages page, so the order map must not receive an answer meant
        // for it.
        EXPECT_TRUE(mapa.Skrypty().isEmpty()) << c.name << c.value;
    }
}

TEST_F(EdycjaZleceniaMapy, BothReadinessSequencesInTheirOrder)
{
    listing["SzablonyPojazdow_Trasy"] = {"SzablonyPojazdow_Trasy;T1"};
    // The line break becomes the separator in the option text, and the one at the end leaves no
    // trailing "&": the page gets "FILE=T1&PROFILE=truck".
    paczka = rekordPaczki("T1", "PROFILE=truck\r\n");
    logika->SzablonPojazdu = QStringLiteral("T1");
    logika->Optymalizacja = 40;
    // 0 is the PTV map and 1 the Google map, which gets the same sequence without the PTV options.
    for (int kind : {0, 1}) {
        logika->RodzajMapy = kind;
        logika->MapaGotowa = logika->MapaEtapowGotowa = false;
        wyczysc();
        ASSERT_TRUE(
                mapa.Wywolaj(QStringLiteral("SetIntValue"), {QStringLiteral("mapInitialized"), 1}));
        EXPECT_TRUE(logika->MapaGotowa);
        EXPECT_FALSE(logika->MapaEtapowGotowa);
        // readiness with no drafts: a new order without stages, numbered by the store
        EXPECT_FALSE(logika->Zlecenie.CommisionNo.isEmpty());
        // The template's content goes first, then the option that names it, then the optimisation.
        const QStringList ptvMapy{
                QStringLiteral("setOptionValue(\"ptv-vt-load\",\"FILE=T1&PROFILE=truck\")"),
                QStringLiteral("setOptionValue(\"ptv-vt-init\",\"T1\")"),
                QStringLiteral("setOptionValue(\"ptv-optimization\",\"40\")")};
        EXPECT_EQ(mapa.Skrypty(), kind == 0 ? ptvMapy : QStringList()) << kind;

        // Added only now, because the order map's readiness starts a new order without stages.
        trzyEtapy();
        // Written straight into the order, which sends nothing by itself, so the vehicle's marker
        // below can only come from the readiness sequence.
        logika->Zlecenie.VehicleId = 5;
        wyczysc();
        ASSERT_TRUE(etapy.Wywolaj(QStringLiteral("SetIntValue"),
                                  {QStringLiteral("mapInitialized"), 2}));
        EXPECT_TRUE(logika->MapaEtapowGotowa);
        // The marker options come before any drawing. After them follow the stages, the vehicle
        // and, on the PTV map, the templates with their options. The template and the optimisation
        // are therefore sent twice there, once inside the drawing and once at the end.
        QStringList expected{QStringLiteral("g_markers.option(\"dragMarkers\", false)"),
                             QStringLiteral("g_markers.option(\"mapClick\", false)"),
                             QStringLiteral("g_markers.option(\"mapPanel\", true)"),
                             QStringLiteral("g_markers.option(\"markerFullAddress\", false)")};
        expected += velmo::zlecenia::skrypt::RysowanieEtapow(logika->Zlecenie, kind == 0,
                                                             QStringLiteral("T1"), 40);
        expected << QStringLiteral("g_markers.showVehicle(52.250000, 21.500000,\"src=gfx/pojazdy/"
                                   "0001truck.png&fcolor=1&bcolor=2\")");
        if (kind == 0)
            expected += ptvMapy;
        EXPECT_EQ(etapy.Skrypty(), expected) << kind;
        EXPECT_TRUE(mapa.Skrypty().isEmpty()) << kind;
        logika->Zlecenie.ClearStages();
        // ClearStages removes the stage this points to, and the next pass must not start with a
        // stale pointer.
        logika->BiezacyEtap = nullptr;
    }
}

TEST_F(EdycjaZleceniaMapy, AVehicleWithoutAPositionIsPlacedOnNeitherMap)
{
    // Zero for both coordinates means that the position is not known; drawing it would put the
    // vehicle at the crossing of the equator and the prime meridian.
    pozycjaPojazdu = {0, 0};
    ASSERT_TRUE(mapa.Wywolaj(QStringLiteral("SetIntValue"), {QStringLiteral("mapInitialized"), 1}));
    trzyEtapy();
    logika->Zlecenie.VehicleId = 5;
    ASSERT_TRUE(etapy.Wywolaj(QStringLiteral("SetIntValue"), {QStringLiteral("mapInitialized"), 2}));
    // By now both maps are ready, so this choice would reach both pages if there were a position
    // to show.
    logika->UstawPojazd(6);
    for (const QStringList &skrypty : {mapa.Skrypty(), etapy.Skrypty()})
        for (const QString &s : skrypty)
            EXPECT_FALSE(s.contains(QLatin1String("showVehicle"))) << s.toStdString();
    // a position comes with the next choice of the vehicle
    pozycjaPojazdu = {52.25, 21.5};
    // The position is asked for again with each choice, so the earlier lack of one has no lasting
    // effect.
    logika->UstawPojazd(5);
    EXPECT_TRUE(mapa.Skrypty().last().startsWith(QLatin1String("g_markers.showVehicle(52.25")));
    EXPECT_TRUE(etapy.Skrypty().last().startsWith(QLatin1String("g_markers.showVehicle(52.25")));
}

TEST_F(EdycjaZleceniaMapy, TheStagesMapDrawsEachStagesWaypointsThenTheStage)
{
    trzyEtapy();
    // The quotes in the name must reach the page escaped, as the expected option text shows.
    logika->SzablonPojazdu = QStringLiteral("Ciężarowy \"40t\"");
    logika->Optymalizacja = 80;
    // Each stage gives its own waypoints, then its position as one more waypoint, then its marker.
    // The second stage thus has three addWaypoint calls before placeMarker. Clearing comes first,
    // and fitting and the route search last, when all points are known.
    const QStringList stages{
            QStringLiteral("g_markers.clearMarkers()"),
            QStringLiteral("g_markers.clearWaypoints()"),
            QStringLiteral("g_markers.addWaypoint(52.400002, 16.900000)"),
            QStringLiteral("g_markers.placeMarker(52.400002, 16.900000, \"Poznań\")"),
            QStringLiteral("g_markers.addWaypoint(52.000000, 17.500000)"),
            QStringLiteral("g_markers.addWaypoint(51.875000, 18.250000)"),
            QStringLiteral("g_markers.addWaypoint(51.750000, 19.500000)"),
            QStringLiteral("g_markers.placeMarker(51.750000, 19.500000, \"Łódź\")"),
            QStringLiteral("g_markers.addWaypoint(52.250000, 21.000000)"),
            QStringLiteral("g_markers.placeMarker(52.250000, 21.000000, \"Warszawa\")"),
            QStringLiteral("g_markers.fitOnMap()"),
            QStringLiteral("g_markers.findRoute()")};
    const struct
    {
        int kind;
        bool ready;
        QStringList expected;
    } cases[] = {
            {0, false, {}},
            {1, true, stages},
            {0, true,
             QStringList{
                     QStringLiteral("setOptionValue(\"ptv-vt-init\",\"Ciężarowy \\\"40t\\\"\")"),
                     QStringLiteral("setOptionValue(\"ptv-optimization\",\"80\")")}
                     + stages},
    };
    for (const auto &c : cases) {
        logika->RodzajMapy = c.kind;
        logika->MapaEtapowGotowa = c.ready;
        wyczysc();
        // The count is compared as a difference, since earlier rows have already run scripts. In
        // the PTV row 14 calls, two options and twelve for the stages, still make one run.
        const int runs = etapy.LiczbaUruchomien();
        mapy().RysujMapeEtapow();
        EXPECT_EQ(etapy.Skrypty(), c.expected) << c.kind << c.ready;
        // the drawing is one run of the page
        EXPECT_EQ(etapy.LiczbaUruchomien() - runs, c.ready ? 1 : 0);
    }
}

TEST_F(EdycjaZleceniaMapy, SetMarkerDataChangesOnlyAStageAndTouchesTheBoxesOnlyForTheCurrentOne)
{
    // Ids are stage indexes from 0. With three stages 2 is the last valid one, so 3 and -1 fall
    // just outside on either side.
    trzyEtapy();
    const struct
    {
        const char *what;
        int id;
        bool clientChosen;
        bool changed;
        int addressShown;
        int clientCleared;
    } cases[] = {
            {"id equal to the stage count", 3, false, false, 0, 0},
            {"negative id", -1, false, false, 0, 0},
            {"another stage than the current", 2, false, true, 0, 0},
            {"the current stage, client chosen: kept", 0, true, true, 1, 0},
            {"the current stage: client cleared", 0, false, true, 1, 1},
    };
    for (const auto &c : cases) {
        TNW_Commision &z = logika->Zlecenie;
        // Every row starts from the same old values, so a change to a wrong stage shows up in the
        // loop below.
        for (auto &s : z.Stages) {
            s->Lat = s->Lon = 1;
            s->Address = QStringLiteral("stary");
            s->ClientId = 7;
            s->ClientName = QStringLiteral("Klient");
        }
        logika->KlientWybrany = c.clientChosen;
        adresy.clear();
        wyczyszczeniaKlienta = 0;
        // An id outside the order is answered as success and changes nothing.
        EXPECT_TRUE(mapa.Wywolaj(QStringLiteral("SetMarkerData"),
                                 {c.id, 50.5, 20.25, QStringLiteral("Kielce, ul. Sienkiewicza 1")}))
                << c.what;
        for (int i = 0; i < z.StageCount(); ++i) {
            const TNW_CommisionStage *s = z.Stage(i);
            // Only the addressed stage may differ. The new coordinates, 50.5 and 20.25, are exact
            // in float and can be compared for equality.
            const bool to = c.changed && i == c.id;
            EXPECT_EQ(s->Lat, to ? 50.5f : 1.f) << c.what << i;
            EXPECT_EQ(s->Lon, to ? 20.25f : 1.f) << c.what << i;
            EXPECT_EQ(s->Address,
                      to ? QStringLiteral("Kielce, ul. Sienkiewicza 1") : QStringLiteral("stary"))
                    << c.what << i;
            // The client is dropped only when the moved marker belongs to the current stage and no
            // client was chosen just before. A move of another stage changes its address but keeps
            // its client.
            const bool cleared = to && c.clientCleared;
            EXPECT_EQ(s->ClientId, cleared ? -1 : 7) << c.what << i;
            EXPECT_EQ(s->ClientName.isEmpty(), cleared) << c.what << i;
        }
        EXPECT_EQ(adresy.size(), c.addressShown) << c.what;
        EXPECT_EQ(wyczyszczeniaKlienta, c.clientCleared) << c.what;
        // the choice of a client holds for one placement of the current marker only
        EXPECT_EQ(logika->KlientWybrany, c.clientChosen && c.addressShown == 0) << c.what;
    }
    // the stages map's marker data is not the editor's
    logika->KlientWybrany = false;
    EXPECT_TRUE(
            etapy.Wywolaj(QStringLiteral("SetMarkerData"), {1, 10.0, 10.0, QStringLiteral("x")}));
    // The last row of the table changed stage 0 only, so stage 1 still has its old address unless
    // the stages page's call got through.
    EXPECT_EQ(logika->Zlecenie.Stage(1)->Address, QStringLiteral("stary"));
}

TEST_F(EdycjaZleceniaMapy, TheTemplateContentReplacesTheOrdersTemplateOnlyWhenItsNumbersRead)
{
    TVehicleTemplate &t = logika->Zlecenie.VehicleTemplate;
    const QString full = QStringLiteral("NAME=Ciężki 40 t&FILE=T1&PROFILE=truck&NAV=sygic"
                                        "&TOTAL_WEIGHT=40000&WIDTH=255&LENGTH=1650&HEIGHT=400");
    // The four numeric keys must all be present and hold whole numbers; their order does not
    // matter.
    const struct
    {
        const char *what;
        QString content;
        bool accepted;
    } cases[] = {
            {"all keys", full, true},
            {"keys in any order, spaces kept in texts",
             QStringLiteral("HEIGHT=400&LENGTH=1650&WIDTH=255&TOTAL_WEIGHT=40000&NAV=sygic"
                            "&PROFILE=truck&FILE=T1&NAME=Ciężki 40 t"),
             true},
            {"no HEIGHT", QStringLiteral("NAME=x&TOTAL_WEIGHT=1&WIDTH=2&LENGTH=3"), false},
            {"HEIGHT not an integer",
             QStringLiteral("NAME=x&TOTAL_WEIGHT=1&WIDTH=2&LENGTH=3&HEIGHT=3.5"), false},
            {"WIDTH empty", QStringLiteral("TOTAL_WEIGHT=1&WIDTH=&LENGTH=3&HEIGHT=4"), false},
            {"nothing", QString(), false},
    };
    for (const auto &c : cases) {
        // The old name and height are marks that a refused content must leave in place, while
        // every other field starts at its default.
        t = {};
        t.NAME = QStringLiteral("poprzedni");
        t.HEIGHT = 111;
        // The log keeps growing over the rows, so only the part added after this size is examined.
        const qsizetype logBefore = folder.read(QStringLiteral("errors.txt")).size();
        // a content that does not convert answers the page with an error status
        EXPECT_EQ(mapa.Wywolaj(QStringLiteral("SetStringValue"),
                               {QStringLiteral("ptvVehicleTemplateContent"), c.content}),
                  c.accepted)
                << c.what;
        if (c.accepted) {
            EXPECT_EQ(t.NAME, QStringLiteral("Ciężki 40 t")) << c.what;
            EXPECT_EQ(t.FILE, QStringLiteral("T1")) << c.what;
            EXPECT_EQ(t.PROFILE, QStringLiteral("truck")) << c.what;
            EXPECT_EQ(t.NAV, QStringLiteral("sygic")) << c.what;
            EXPECT_EQ(t.TOTAL_WEIGHT, 40000) << c.what;
            EXPECT_EQ(t.WIDTH, 255) << c.what;
            EXPECT_EQ(t.LENGTH, 1650) << c.what;
            EXPECT_EQ(t.HEIGHT, 400) << c.what;
        } else {
            // the page cannot be told why: the reason is a new line of the errors log
            const QByteArray log = folder.read(QStringLiteral("errors.txt"));
            EXPECT_GT(log.size(), logBefore) << c.what;
            EXPECT_TRUE(log.mid(logBefore).contains("SetStringValue")) << c.what;
            EXPECT_EQ(t.NAME, QStringLiteral("poprzedni")) << c.what;
            EXPECT_EQ(t.HEIGHT, 111) << c.what;
            // Some refused contents hold a readable TOTAL_WEIGHT. A zero here shows that the
            // values are taken over together and not one by one as they are read.
            EXPECT_EQ(t.TOTAL_WEIGHT, 0) << c.what;
        }
    }
    // the template's name from either page; other names change nothing
    EXPECT_TRUE(etapy.Wywolaj(QStringLiteral("SetStringValue"),
                              {QStringLiteral("ptvVehicleTemplate"), QStringLiteral("T7")}));
    EXPECT_EQ(logika->SzablonPojazdu, QStringLiteral("T7"));
    EXPECT_TRUE(etapy.Wywolaj(QStringLiteral("SetStringValue"),
                              {QStringLiteral("ptvTemplate"), QStringLiteral("T8")}));
    // Only the exact name "ptvVehicleTemplate" sets the template, so the previous call's T7
    // remains.
    EXPECT_EQ(logika->SzablonPojazdu, QStringLiteral("T7"));
}

TEST_F(EdycjaZleceniaMapy, StoredTemplatesGoToThePageAndTheInitialTemplateAlways)
{
    // The first name has spaces around it and its content a FILE line of its own; the second uses
    // bare line feeds and has no final line break. Both must come out as one line joined with "&",
    // starting with FILE and the trimmed record name.
    const QByteArray dwa = rekordPaczki(" T1 ", "FILE=x.dat\r\nPROFILE=truck\r\n")
                           + rekordPaczki("T2", "NAME=Lekki\nHEIGHT=300");
    // The header announces 13 bytes of content but only 5 follow, so the stream ends in the middle
    // of a record.
    const QByteArray uszkodzona = rekordPaczki("T1", "PROFILE=truck").left(72 + 5);
    const QString init = QStringLiteral("setOptionValue(\"ptv-vt-init\",\"T2\")");
    const struct
    {
        const char *what;
        int listResult;
        // The part before ";" is the folder. The download asks for the rest exactly as listed, so
        // " T1 " keeps its spaces there and loses them only in the option text.
        QList<QByteArray> listed;
        int downloadResult;
        QByteArray pack;
        QStringList downloads;
        // The initial template closes every row, also the failing ones. In the damaged stream two
        // good records come before the broken one, and they are not sent either.
        QStringList scripts;
    } cases[] = {
            {"two files: their own FILE lines left out",
             0,
             {"SzablonyPojazdow_Trasy; T1 ", "SzablonyPojazdow_Trasy;T2"},
             0,
             dwa,
             {QStringLiteral("SzablonyPojazdow_Trasy| T1 ,T2")},
             {QStringLiteral("setOptionValue(\"ptv-vt-load\",\"FILE=T1&PROFILE=truck\")"),
              QStringLiteral("setOptionValue(\"ptv-vt-load\",\"FILE=T2&NAME=Lekki&HEIGHT=300\")"),
              init}},
            {"the listing fails", 3, {"SzablonyPojazdow_Trasy;T1"}, 0, dwa, {}, {init}},
            {"nothing listed", 0, {}, 0, dwa, {}, {init}},
            {"the download fails",
             0,
             {"SzablonyPojazdow_Trasy;T1"},
             2,
             dwa,
             {QStringLiteral("SzablonyPojazdow_Trasy|T1")},
             {init}},
            {"a damaged stream gives nothing",
             0,
             {"SzablonyPojazdow_Trasy;T1"},
             0,
             dwa + uszkodzona,
             {QStringLiteral("SzablonyPojazdow_Trasy|T1")},
             {init}},
    };
    logika->SzablonPojazdu = QStringLiteral("T2");
    for (const auto &c : cases) {
        wynikListy = c.listResult;
        listing["SzablonyPojazdow_Trasy"] = c.listed;
        wynikPobierania = c.downloadResult;
        paczka = c.pack;
        listowane.clear();
        pobierane.clear();
        wyczysc();
        // Called for one map only, so the other page's record has to stay empty.
        mapy().WczytajSzablonyPojazdow(TNW_EdycjaZleceniaMapy::kMapaEtapow);
        EXPECT_EQ(listowane, QStringList{QStringLiteral("SzablonyPojazdow_Trasy|*.*")}) << c.what;
        EXPECT_EQ(pobierane, c.downloads) << c.what;
        EXPECT_EQ(etapy.Skrypty(), c.scripts) << c.what;
        EXPECT_TRUE(mapa.Skrypty().isEmpty()) << c.what;
    }
}

TEST_F(EdycjaZleceniaMapy, TheGoogleMapNeverGetsAPtvCall)
{
    listing["SzablonyPojazdow_Trasy"] = {"SzablonyPojazdow_Trasy;T1"};
    paczka = rekordPaczki("T1", "PROFILE=truck");
    // The Google pass comes first. The PTV pass then repeats the same calls and must produce PTV
    // scripts, which shows that the first pass was silent because of the map kind and not for lack
    // of data.
    for (int kind : {1, 0}) {
        logika->RodzajMapy = kind;
        logika->MapaGotowa = logika->MapaEtapowGotowa = false;
        wyczysc();
        mapa.Wywolaj(QStringLiteral("SetIntValue"), {QStringLiteral("mapInitialized"), 1});
        // The order map's readiness above begins a new order, so the stages are added after it and
        // before the stages map reports.
        trzyEtapy();
        etapy.Wywolaj(QStringLiteral("SetIntValue"), {QStringLiteral("mapInitialized"), 2});
        mapy().ZmianaStrony(1);
        mapy().ZmianaStrony(0);
        mapy().UstawSzablonPojazdu(QStringLiteral("T1"));
        mapy().UstawOptymalizacje(90);
        mapy().RysujMapeEtapow();
        EXPECT_EQ(ptvCall(mapa.Skrypty()), kind == 0) << kind;
        EXPECT_EQ(ptvCall(etapy.Skrypty()), kind == 0) << kind;
        // the options themselves are kept for a later PTV map
        EXPECT_EQ(logika->SzablonPojazdu, QStringLiteral("T1"));
        EXPECT_EQ(logika->Optymalizacja, 90);
        logika->Zlecenie.ClearStages();
        logika->BiezacyEtap = nullptr;
    }
}

TEST_F(EdycjaZleceniaMapy, OptionsGoToEveryReadyPageTheOrderMapFirst)
{
    logika->RodzajMapy = 0;
    const QString init = QStringLiteral("setOptionValue(\"ptv-vt-init\",\"T3\")");
    const QString opt = QStringLiteral("setOptionValue(\"ptv-optimization\",\"20\")");
    const struct
    {
        bool orderReady, stagesReady;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    // The four rows cover each combination of ready pages; a page that is not ready gets nothing,
    // and nothing is queued for it.
    for (const auto &c : cases) {
        logika->MapaGotowa = c.orderReady;
        logika->MapaEtapowGotowa = c.stagesReady;
        wyczysc();
        mapy().UstawSzablonPojazdu(QStringLiteral("T3"));
        mapy().UstawOptymalizacje(20);
        mapy().ZmianaStrony(0);
        // The first pair comes from the two setters, the second from the page change, which sends
        // both options again. Going to page 0 adds no drawing of the stages.
        const QStringList each{init, opt, init, opt};
        EXPECT_EQ(mapa.Skrypty(), c.orderReady ? each : QStringList()) << c.orderReady;
        EXPECT_EQ(etapy.Skrypty(), c.stagesReady ? each : QStringList()) << c.stagesReady;
    }
}

TEST_F(EdycjaZleceniaMapy, TheMapSwitchLoadsTheNewKindInBothBrowsers)
{
    const struct
    {
        const char *what;
        int from, to;
        bool beta, orderReady;
        QStringList navigations;
    } cases[] = {
            {"the same kind: nothing", 0, 0, false, true, {}},
            {"to Google",
             0,
             1,
             false,
             true,
             {QStringLiteral("0 http://strony.test/google/gm_zlecenia_mod3.html"),
              QStringLiteral("1 http://strony.test/google/gm_zlecenia_mod3.html")}},
            {"to PTV",
             1,
             0,
             false,
             true,
             {QStringLiteral("0 http://strony.test/google/ptv_zlecenia_mod3.html"),
              QStringLiteral("1 http://strony.test/google/ptv_zlecenia_mod3.html")}},
            {"to PTV with the beta flag",
             1,
             0,
             true,
             false,
             {QStringLiteral("0 http://strony.test/google/ptv_zlecenia_test.html"),
              QStringLiteral("1 http://strony.test/google/ptv_zlecenia_test.html")}},
    };
    for (const auto &c : cases) {
        logika->RodzajMapy = c.from;
        // One flag serves both pages. The beta row starts with neither ready, so the switch does
        // not depend on the old pages having finished loading.
        logika->MapaGotowa = logika->MapaEtapowGotowa = c.orderReady;
        logika->PokazPoZmianieMapy = false;
        beta = c.beta;
        nawigacje.clear();
        mapy().ZmienMape(c.to);
        EXPECT_EQ(nawigacje, c.navigations) << c.what;
        EXPECT_EQ(logika->RodzajMapy, c.to) << c.what;
        const bool switched = c.from != c.to;
        EXPECT_EQ(logika->PokazPoZmianieMapy, switched) << c.what;
        // After a real switch the page counts as not ready until the new document reports;
        // choosing the same kind must keep the readiness it had.
        EXPECT_EQ(logika->MapaGotowa, !switched && c.orderReady) << c.what;
    }
    // only a browser whose page is not ready is navigated; setting the kind loads nothing
    logika->MapaGotowa = true;
    logika->MapaEtapowGotowa = false;
    nawigacje.clear();
    // The table ends on PTV, so this does change the kind, yet without loading: navigation is left
    // to OtworzMapy.
    mapy().UstawRodzajMapy(1);
    EXPECT_TRUE(nawigacje.isEmpty());
    mapy().OtworzMapy();
    // The beta flag is still set from the table's last row, but the Google address is the usual
    // one: the flag matters only for the PTV page.
    EXPECT_EQ(nawigacje,
              QStringList{QStringLiteral("1 http://strony.test/google/gm_zlecenia_mod3.html")});
}

TEST_F(EdycjaZleceniaMapy, TypedAddressesReachThePageAsValidLiterals)
{
    // The second text has a backslash just before a quote. Escaping the quote alone would leave
    // two backslashes and a bare quote, which ends the literal early, so the backslash has to be
    // escaped as well.
    const QString cases[] = {
            QStringLiteral("Warszawa, ul. \"Złota\" 44"),
            QStringLiteral("C:\\dane\\\" + alert(1) + \""),
            QStringLiteral("Łódź\nPiotrkowska"),
            QStringLiteral("'); g_markers.clearMarkers(); ('"),
    };
    for (const QString &a : cases) {
        wyczysc();
        // No page has reported readiness in this test, and both calls are sent all the same.
        mapy().SzukajAdresu(a);
        mapy().ZnacznikZAdresu(2, a);
        ASSERT_EQ(mapa.Skrypty().size(), 2) << a.toStdString();
        // Kept in a variable because the string view below only points into it.
        const QString p = mapa.Skrypty()[0];
        ASSERT_TRUE(p.startsWith(QLatin1String("getPredictions(\""))
                    && p.endsWith(QLatin1String("\")")))
                << p.toStdString();
        // The call's opening with its quote takes 16 characters and the closing quote with its
        // bracket 2, hence the start at 16 and the length shortened by 18.
        EXPECT_EQ(literalJS(QStringView(p).mid(16, p.size() - 18)), a) << p.toStdString();
        const QString m = mapa.Skrypty()[1];
        const QString head = QStringLiteral("g_markers.markerFromAddress(2,\"");
        ASSERT_TRUE(m.startsWith(head) && m.endsWith(QLatin1String("\")"))) << m.toStdString();
        EXPECT_EQ(literalJS(QStringView(m).mid(head.size(), m.size() - head.size() - 2)), a)
                << m.toStdString();
    }
}

TEST_F(EdycjaZleceniaMapy, PredictionsAndRoutesFromThePages)
{
    // Parts are neither trimmed nor skipped: " a |b||c" gives four entries, the third empty. An
    // empty text gives an empty list and not a list with one empty entry.
    const struct
    {
        QString addresses;
        QStringList list;
    } cases[] = {
            {QStringLiteral("Poznań, ul. Głogowska 1|Poznań, ul. Głogowska 10"),
             {QStringLiteral("Poznań, ul. Głogowska 1"),
              QStringLiteral("Poznań, ul. Głogowska 10")}},
            {QStringLiteral(" a |b||c"),
             {QStringLiteral(" a "), QStringLiteral("b"), QString(), QStringLiteral("c")}},
            {QStringLiteral("jeden"), {QStringLiteral("jeden")}},
            {QString(), {}},
    };
    for (const auto &c : cases) {
        // The old entry makes the empty case meaningful: the list can only become empty if the
        // hook was really called.
        podpowiedzi = {QStringLiteral("stare")};
        // The second argument stays the same in every row, also where it has more parts than there
        // are addresses, and has no effect on the list.
        EXPECT_TRUE(mapa.Wywolaj(QStringLiteral("SetPredictions"),
                                 {c.addresses, QStringLiteral("1|2")}));
        EXPECT_EQ(podpowiedzi, c.list) << c.addresses.toStdString();
    }
    // the stages map's predictions are not the editor's
    podpowiedzi.clear();
    EXPECT_TRUE(etapy.Wywolaj(QStringLiteral("SetPredictions"), {QStringLiteral("x"), QString()}));
    EXPECT_TRUE(podpowiedzi.isEmpty());

    // GetRouteEx from either page reaches the route's taker split at the first "@"; GetRoute of
    // the stages page is accepted and ignored
    EXPECT_TRUE(mapa.Wywolaj(
            QStringLiteral("GetRouteEx"),
            {QStringLiteral("52.1,16.9,0;52.2,17.1,1@r@s"), QStringLiteral("Trasa"), 312, 245, 0}));
    EXPECT_TRUE(etapy.Wywolaj(QStringLiteral("GetRouteEx"),
                              {QStringLiteral("52.1,16.9,0"), QStringLiteral("T"), 1, 2, 1}));
    EXPECT_TRUE(etapy.Wywolaj(QStringLiteral("GetRoute"),
                              {QStringLiteral("52.1,16.9@x"), 1, QStringLiteral("T")}));
    // In the first call everything after the first "@" stays together as "r@s". A text without "@"
    // arrives whole as the second part with the first one empty, hence the leading "@". GetRoute
    // leaves no entry.
    EXPECT_EQ(trasy, (QStringList{QStringLiteral("52.1,16.9,0;52.2,17.1,1@r@s|Trasa|312|245|0"),
                                  QStringLiteral("@52.1,16.9,0|T|1|2|1")}));
}
