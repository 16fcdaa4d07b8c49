// The administrators' integrations against the emulator over loopback: the border crossings of
// eleven vehicles in requests of 5, 5 and 1 serials and the file against the simulated tours'
// crossings, a failing request told after the file of the others; the 4Trans file of the tours'
// stays abroad against the day truths; the Danish list read, changed and saved; the SENT list,
// its sort, colours, search and saves.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "e2e/ServerE2eSupport.h"
#include "fleet/DaniaSetSNLogika.h"
#include "fleet/PrzekroczeniaGranicLogika.h"
#include "fleet/SENT_PanelDefLogika.h"
#include "fleet/ui/DaniaSetSN.h"
#include "fleet/ui/PrzekroczeniaGranic.h"
#include "fleetsim/Countries.h"
#include "fleetsim/Integrations.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "platform/ScriptedUiServices.h"
#include "server/NWPomocniczeSrv.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ui/WprowadzDate.h"

#include <QFile>
#include <QListWidget>
#include <QSignalSpy>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace pg = velmo::przekroczenia;

namespace {

// Fixture for the tests below. Each one runs the client's code against an emulator of eleven
// vehicles and compares the outcome with the simulation's own truth or the emulator's stored data,
// so expected values are computed from the fleet, not written down by hand.
class IntegracjeE2e : public ::testing::Test
{
protected:
    static constexpr int kDay = 46091; // 2026-03-10
    // Day numbers carry the time of day as a fraction: 15.5 / 24 is 15:30 on the 10th of March.
    static constexpr double kNow = kDay + 15.5 / 24;
    // The start counts and the end does not: 46070 up to 46090 is twenty whole days, the 17th of
    // February to the 8th of March.
    static constexpr double kOd = kDay - 21, kDo = kDay - 1;

    void SetUp() override
    {
        // The server must be running before its address is handed to dx, and the address must be
        // set before the log-in. A failed ASSERT here skips the test body, but TearDown still
        // runs, so the server object is created first.
        server = std::make_unique<fleetsim::FleetServer>(velmo::test::opcjeEmulatora(11, 7, kNow));
        ASSERT_TRUE(server->start());
        velmo::test::wskazEmulator(dx, *server, "/");
        g.AdresSerwera = dx.AdresXML();
        ASSERT_EQ(dx.Zaloguj(), 200);
        velmo::setUi(&ui);
    }
    void TearDown() override
    {
        // The interface and the vehicle source are process-wide. They are reset here because ui is
        // a member of this fixture and a pointer to it must not outlive the test.
        velmo::setUi(nullptr);
        velmo::ustawZrodloPojazdow(nullptr);
        server->stop();
    }
    const fleetsim::FleetModel &fleet() const { return server->fleet(); }
    // The serials in the fleet's order. The tests rely on that order: it decides which vehicles
    // share a request and what an index such as s[2] means.
    std::vector<std::int32_t> serie() const
    {
        std::vector<std::int32_t> s;
        for (const fleetsim::VehicleSpec &v : fleet().vehicles())
            s.push_back(v.sn);
        return s;
    }
    // the client's vehicle base: the fleet's vehicles with their registrations, but `bez` left
    // out (a vehicle the server knows and the base does not)
    void bazaPojazdow(std::int32_t bez = 0)
    {
        std::vector<velmo::TDanePojazdu> b;
        for (const fleetsim::VehicleSpec &v : fleet().vehicles()) {
            // The default of 0 leaves nobody out as long as no vehicle has the serial 0.
            if (v.sn == bez)
                continue;
            velmo::TDanePojazdu d;
            d.Id = v.id;
            d.SN = v.sn;
            d.Nazwa = QString::fromStdString(v.name);
            d.Rejestracja = QString::fromStdString(v.plate);
            b.push_back(d);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(b));
    }
    pg::TUslugiPobierania uslugiPobierania(QByteArray *plik)
    {
        // Starts from the program's own services and replaces only the lookups, which then answer
        // from the fleet: 0 for an unknown serial, an empty name for an unknown driver.
        pg::TUslugiPobierania u = pg::TUslugiPobierania::Programu();
        u.idPojazduZSN = [this](std::int32_t sn) {
            const fleetsim::VehicleSpec *v = fleet().bySn(sn);
            return v ? v->id : 0;
        };
        u.nazwaKierowcy = [this](std::int32_t, std::int32_t k) {
            const fleetsim::DriverSpec *d = fleet().driverById(k);
            return d ? QString::fromStdString(d->name) : QString();
        };
        // With a buffer the file's bytes land in it and nothing is written to disk; with null the
        // program's own saving stays in place. The buffer is captured by pointer, so it must live
        // as long as the returned services.
        if (plik)
            u.zapiszPlik = [plik](const QString &, const QByteArray &dane, QString *) {
                *plik = dane;
                return true;
            };
        return u;
    }
    // the crossings of the vehicles' generated days over the period, as the file writes them
    QList<QByteArray> przekroczeniaSymulacji(const std::vector<std::int32_t> &sns) const
    {
        QList<QByteArray> l;
        for (const std::int32_t sn : sns) {
            const fleetsim::VehicleSpec &v = *fleet().bySn(sn);
            for (int d = fleetsim::dayNumber(kOd); d <= fleetsim::dayNumber(kDo); ++d)
                for (const fleetsim::BorderTruth &b : fleet().day(v.index, d)->truth.borders)
                    if (b.time >= kOd && b.time < kDo)
                        l.append(QByteArray::fromStdString(
                                std::to_string(sn) + ";" + fleetsim::toCp1250(v.plate) + ";"
                                + fleetsim::tableDate(b.time) + ";"
                                + fleetsim::toCp1250(fleetsim::countryName(b.ckr)) + ";"
                                + (b.leaving ? "Wyjazd" : "Wjazd")));
        }
        return l;
    }

    // Members are destroyed in reverse order, so the folder outlives the server, the connection
    // and the scripted interface.
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    velmo::ScriptedUiServices ui;
};

} // namespace

TEST_F(IntegracjeE2e, BorderCrossingsOfElevenVehiclesInThreeRequests)
{
    pg::TZadanie z;
    z.serie = serie();
    ASSERT_EQ(z.serie.size(), 11u);
    z.od = kOd;
    z.do_ = kDo;
    QByteArray plik;
    const pg::TWynikPobrania w = pg::Pobierz(z, uslugiPobierania(&plik), {});
    EXPECT_EQ(w.nieudanePojazdy, 0);
    const auto zapytania = server->log().entriesFor("GetPrzekroczeniaGranic");
    ASSERT_EQ(zapytania.size(), 3u);
    // The serials of a request travel in one SN tag separated by commas, so the size of a batch is
    // the commas plus one: four commas mean five vehicles.
    std::vector<std::size_t> ile;
    for (const auto &e : zapytania)
        for (const auto &[t, v] : e.tags)
            if (t == "SN")
                ile.push_back(std::size_t(std::count(v.begin(), v.end(), ',')) + 1);
    EXPECT_EQ(ile, (std::vector<std::size_t>{5, 5, 1}));
    QList<QByteArray> linie = plik.split('\n');
    // Splitting on the line feed leaves an empty last part only if the file ends with one, so this
    // also checks that the last line is terminated.
    ASSERT_EQ(linie.takeLast(), "");
    for (QByteArray &l : linie) {
        // Lines end with CR LF. The CR is checked and cut off, so that the rest can be compared
        // with the expected lines.
        ASSERT_TRUE(l.endsWith('\r'));
        l.chop(1);
    }
    ASSERT_FALSE(linie.isEmpty());
    EXPECT_EQ(linie.takeFirst(), "SN;NrRej;Data;Kraj;Kierunek");
    const QList<QByteArray> prawda = przekroczeniaSymulacji(z.serie);
    // Without this guard two empty lists would compare equal and the test would prove nothing.
    ASSERT_FALSE(prawda.isEmpty()) << "the simulated fleet crossed no border in the period";
    EXPECT_EQ(linie, prawda);
}

TEST_F(IntegracjeE2e, AFailingRequestLeavesTheFileOfTheOthersAndTheMessage)
{
    TOPobranieCSVPrzekrGranic w;
    // Null keeps the program's file saving, so this test reads a real file back from disk.
    w.Uslugi = uslugiPobierania(nullptr);
    w.SNPojazdu = [this](std::int32_t id) {
        const fleetsim::VehicleSpec *v = fleet().byId(id);
        return v ? v->sn : 0;
    };
    // Stands in for the picker: it ignores the current choice and returns the whole fleet in its
    // order, which makes the batches the same as in the test above.
    w.WybierzPojazdy = [this](const std::vector<std::int32_t> &) {
        std::vector<std::int32_t> ids;
        for (const fleetsim::VehicleSpec &v : fleet().vehicles())
            ids.push_back(v.id);
        return std::optional<std::vector<std::int32_t>>(ids);
    };
    w.bWybierzClick();
    w.eOd->UstawDate(kOd);
    w.eDo->UstawDate(kDo);
    fleetsim::Fault f;
    f.command = "GetPrzekroczeniaGranic";
    f.status = 500;
    // Lets the first request through and fails the second, the one with the sixth to the tenth
    // vehicle. That is why the message speaks of 5 vehicles.
    f.skip = 1;
    server->addFault(f);
    const QString plik = dir.path() + QStringLiteral("granice.csv");
    // The answer to the save dialog has to be queued before the click that asks for it.
    ui.queueSaveFile(plik);
    // The spy is connected before the click. Its wait() reacts only to a signal emitted while it
    // waits, so the end of the download must come through the event loop.
    QSignalSpy koniec(&w, &TOPobranieCSVPrzekrGranic::Zakonczono);
    w.show();
    w.bPobierzClick();
    ASSERT_TRUE(koniec.wait(60000));
    EXPECT_EQ(ui.messages(),
              QStringList{QStringLiteral("Błąd w komunikacji. Nie pobrano danych dla 5 pojazdów")});
    EXPECT_FALSE(w.isVisible());
    QFile f2(plik);
    ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
    QList<QByteArray> linie = f2.readAll().split('\n');
    linie.removeLast();
    for (QByteArray &l : linie)
        l.chop(1);
    ASSERT_FALSE(linie.isEmpty());
    EXPECT_EQ(linie.takeFirst(), "SN;NrRej;Data;Kraj;Kierunek");
    std::vector<std::int32_t> bezDrugiej = serie();
    // Removes the indices 5 to 9 and leaves six serials, the first five and the eleventh: the
    // request after the failed one must still reach the file.
    bezDrugiej.erase(bezDrugiej.begin() + 5, bezDrugiej.begin() + 10);
    EXPECT_EQ(linie, przekroczeniaSymulacji(bezDrugiej));
}

TEST_F(IntegracjeE2e, TheFourTransFileListsEachDriversStaysAbroad)
{
    // nine weeks: the tours into Germany are rarer than those to the neighbours in the east
    const double kOd = kDay - 63;
    // the ground truth: every change of country of the vehicles' days, a stay abroad running to
    // the next change, with the driver of its day, cut at the period's edges
    struct Pobyt
    {
        std::int32_t kierowca;
        std::uint8_t ckr;
        double od, do_;
    };
    std::vector<Pobyt> prawda;
    for (const fleetsim::VehicleSpec &v : fleet().vehicles()) {
        std::vector<std::tuple<double, std::uint8_t, std::int32_t>> zmiany;
        // Starts five days early to catch a stay already under way when the period opens. A border
        // crossed at kOd - 2.5 and left at kOd + 0.5 becomes a stay from kOd to kOd + 0.5.
        for (int d = fleetsim::dayNumber(kOd) - 5; d <= fleetsim::dayNumber(kDo); ++d) {
            const auto dzien = fleet().day(v.index, d);
            for (const fleetsim::CountryChangeTruth &c : dzien->truth.countryChanges)
                zmiany.emplace_back(c.time, c.ckr, dzien->truth.driver);
        }
        for (std::size_t i = 0; i < zmiany.size(); ++i) {
            const auto [t, ckr, kierowca] = zmiany[i];
            // The last known change has no successor, so its stay runs to the end of the period.
            const double koniec = i + 1 < zmiany.size() ? std::get<0>(zmiany[i + 1]) : kDo;
            const double a = std::max(kOd, t), b = std::min(kDo, koniec);
            // A change to Poland only ends the stay before it. A stay that was over before the
            // period gets b below a and drops out, as does one whose day has no driver.
            if (ckr != fleetsim::kPolandCountry && b > a && kierowca != 0)
                prawda.push_back({kierowca, ckr, a, b});
        }
    }
    // The grouping below needs each driver's stays side by side and in time order, also when he
    // drove several vehicles.
    std::stable_sort(prawda.begin(), prawda.end(), [](const Pobyt &a, const Pobyt &b) {
        return a.kierowca != b.kierowca ? a.kierowca < b.kierowca : a.od < b.od;
    });
    // per driver: neighbours in one country joined, then Germany alone has a code
    std::map<std::int32_t, QStringList> oczekiwane;
    std::set<std::int32_t> wszyscy;
    for (std::size_t i = 0; i < prawda.size();) {
        std::size_t j = i;
        std::vector<Pobyt> grupa;
        for (; j < prawda.size() && prawda[j].kierowca == prawda[i].kierowca; ++j) {
            // Joining ignores the gap between two stays: Germany from day 1 to 3 and again from 5
            // to 6 becomes 1 to 6. A stay in another country in between keeps them apart, even one
            // without a code, because the filter on Germany comes only afterwards.
            if (!grupa.empty() && grupa.back().ckr == prawda[j].ckr)
                grupa.back().do_ = prawda[j].do_;
            else
                grupa.push_back(prawda[j]);
        }
        // Collects every driver who was abroad, so the end of the test can check those who never
        // entered Germany.
        wszyscy.insert(prawda[i].kierowca);
        for (const Pobyt &p : grupa)
            if (std::string(fleetsim::countryIso(p.ckr)) == "DE")
                oczekiwane[p.kierowca].append(QString::fromStdString(
                        fleetsim::tableDate(p.od) + "|" + fleetsim::tableDate(p.do_) + "|D"));
        i = j;
    }
    // Also protects the begin() below, which needs at least one entry.
    ASSERT_FALSE(oczekiwane.empty()) << "no driver of the simulated fleet was in Germany";

    pg::TZadanie z;
    z.xml = true;
    z.serie = serie();
    z.od = kOd;
    z.do_ = kDo;
    QByteArray plik;
    pg::TUslugiPobierania u = uslugiPobierania(&plik);
    // The map is ordered, so this is the lowest driver number among those expected in the file.
    const std::int32_t zAmpersandem = oczekiwane.begin()->first;
    // Gives one driver a name with an ampersand, which has to be escaped for the file to remain
    // valid XML.
    u.nazwaKierowcy = [this, zAmpersandem](std::int32_t, std::int32_t k) {
        const fleetsim::DriverSpec *d = fleet().driverById(k);
        QString n = d ? QString::fromStdString(d->name) : QString();
        return k == zAmpersandem ? n + QStringLiteral(" & Syn") : n;
    };
    const pg::TWynikPobrania w = pg::Pobierz(z, u, {});
    EXPECT_EQ(w.nieudanePojazdy, 0);
    // The stays take a request for each vehicle, eleven in all, where the crossings went out in
    // batches of five.
    EXPECT_EQ(server->log().entriesFor("GetJazdyKierowcyPanstwa").size(), 11u);
    EXPECT_TRUE(plik.contains("&amp;Syn</nazwisko>"));

    // the file reads as XML (the bytes are cp1250 under the fixed declaration)
    QXmlStreamReader r(velmo::fromCp1250(plik));
    std::map<std::int32_t, QStringList> wPliku;
    std::map<std::int32_t, QString> nazwiska;
    std::int32_t kierowca = 0;
    QString od, do_, nazwisko;
    // The reader meets elements in document order and the variables hold the latest values: the
    // surname waits for the number in wartosc, and both dates wait for sam, which completes a row.
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString n = r.name().toString();
        if (n == QLatin1String("nazwisko"))
            nazwisko = r.readElementText();
        else if (n == QLatin1String("wartosc")) {
            kierowca = r.readElementText().toInt();
            nazwiska[kierowca] = nazwisko;
        } else if (n == QLatin1String("data_od"))
            od = r.readElementText();
        else if (n == QLatin1String("data_do"))
            do_ = r.readElementText();
        else if (n == QLatin1String("sam"))
            wPliku[kierowca].append(od + QLatin1Char('|') + do_ + QLatin1Char('|')
                                    + r.readElementText());
    }
    // atEnd() is also true after a parse error, so without this check a broken file would look
    // like a short one.
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(wPliku, oczekiwane);
    // Parsing turns the entity back into a plain ampersand. The space that followed it in the
    // driver's name is not expected in the file.
    EXPECT_TRUE(nazwiska[zAmpersandem].endsWith(QLatin1String("&Syn")));
    // drivers who were abroad only in countries without a code are not in the file
    for (const std::int32_t k : wszyscy) {
        if (!oczekiwane.count(k)) {
            EXPECT_EQ(wPliku.count(k), 0u) << k;
        }
    }
}

TEST_F(IntegracjeE2e, DanishListReadPickedAndSaved)
{
    const std::vector<std::int32_t> s = serie();
    const std::int32_t nieznany = s.back();
    bazaPojazdow(nieznany);
    fleetsim::setDanishSerials(server->backend(), "demo", {s[2], s[0], nieznany});
    // Lookups through the client's vehicle base, shared by the bare logic and the dialog. An
    // unknown serial or id gives 0, while the name and the registration need an id the base knows.
    const auto zBazy = [] {
        TDaniaSetSNLogika::TUslugi u = TDaniaSetSNLogika::TUslugi::Programu();
        u.idPojazduZSN = [](std::int32_t sn) {
            const auto p = velmo::zrodloPojazdow()->PojazdWgSN(sn);
            return p ? p->Id : 0;
        };
        u.snPojazdu = [](std::int32_t id) {
            const auto p = velmo::zrodloPojazdow()->PojazdWgId(id);
            return p ? p->SN : 0;
        };
        u.nazwaPojazdu = [](std::int32_t id) {
            return velmo::zrodloPojazdow()->PojazdWgId(id)->Nazwa;
        };
        u.rejestracjaPojazdu = [](std::int32_t id) {
            return velmo::zrodloPojazdow()->PojazdWgId(id)->Rejestracja;
        };
        return u;
    };
    TDaniaSetSNLogika l;
    l.Uslugi = zBazy();
    ASSERT_EQ(l.Wczytaj(), 0);
    // The list keeps all three serials, but only the two vehicles found in the base are shown.
    EXPECT_EQ(l.Lista.size(), 3);
    EXPECT_EQ(l.PozycjeListy().size(), 2);
    // saved without "Wybierz": the serial the base does not know goes back
    ASSERT_TRUE(l.Zapisz());
    EXPECT_EQ(fleetsim::danishSerials(server->backend(), "demo"),
              (std::vector<std::int32_t>{s[2], s[0], nieznany}));
    // the picker's choice
    l.UstawWybor(std::vector<std::int32_t>{fleet().bySn(s[4])->id, fleet().bySn(s[1])->id});
    ASSERT_TRUE(l.Zapisz());
    EXPECT_EQ(fleetsim::danishSerials(server->backend(), "demo"),
              (std::vector<std::int32_t>{s[4], s[1]}));
    // through the dialog: the picker cancelled, then "Zapisz" empties the server's list
    {
        TODaniaSetSN d;
        d.Logika.Uslugi = zBazy();
        // Receives the two vehicles now on the list and returns an empty optional, which stands
        // for a cancelled picker.
        d.WybierzPojazdy = [](const std::vector<std::int32_t> &obecne) {
            EXPECT_EQ(obecne.size(), 2u);
            return std::optional<std::vector<std::int32_t>>();
        };
        d.show();
        EXPECT_EQ(d.lbPojazdy->count(), 2);
        d.bWybierzClick();
        // Cancelling clears the list instead of keeping the previous choice.
        EXPECT_EQ(d.lbPojazdy->count(), 0);
        // a refused save keeps the dialog open
        server->answerStatus("DaniaSetSN", 500);
        d.bZapiszClick();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(ui.messages(),
                  QStringList{QStringLiteral("Wystąpił problem z zapisem na serwer")});
        EXPECT_EQ(fleetsim::danishSerials(server->backend(), "demo").size(), 2u);
        d.bZapiszClick();
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_TRUE(fleetsim::danishSerials(server->backend(), "demo").empty());
    // An emptied list is sent as a request with no SN tag at all, not with an empty one.
    const auto ostatni = server->log().entriesFor("DaniaSetSN").back();
    for (const auto &[t, v] : ostatni.tags)
        EXPECT_NE(t, "SN");
}

TEST_F(IntegracjeE2e, SentListSortedColouredSearchedAndSaved)
{
    bazaPojazdow();
    const auto &v = fleet().vehicles();
    fleetsim::SentVehicleData a; // ended yesterday
    a.vehicleId = v[0].id;
    a.business = "BIZ-A";
    a.mail = "a@firma.pl";
    a.notices = "48600100200;b@firma.pl;";
    a.from = kDay - 20;
    a.to = kDay - 1;
    // Copied from the first, so both share the mail and the notices and differ in vehicle,
    // business id and dates.
    fleetsim::SentVehicleData b = a; // ends today
    b.vehicleId = v[1].id;
    b.business = "BIZ-B";
    b.from = kDay - 5;
    b.to = kDay;
    fleetsim::setSentData(server->backend(), "demo", a);
    fleetsim::setSentData(server->backend(), "demo", b);

    TDateTime teraz = kNow;
    TSENT_PanelDefLogika l;
    l.Uslugi.teraz = [&teraz] {
        return teraz;
    };
    l.Wczytaj();
    ASSERT_EQ(l.Lista.size(), v.size());
    // Looks a vehicle up by its id because sorting moves the entries. The id must be on the list,
    // and the reference is good only until the list is sorted or read again.
    const auto wpis = [&l](std::int32_t id) -> TRekPojazdSENT & {
        return *std::find_if(l.Lista.begin(), l.Lista.end(),
                             [id](const TRekPojazdSENT &p) { return p.Id == id; });
    };
    EXPECT_EQ(wpis(v[0].id).IdBiznesowy, "BIZ-A");
    EXPECT_EQ(wpis(v[0].id).Powiadomienia, "48600100200;b@firma.pl;");
    EXPECT_EQ(wpis(v[1].id).Do, kDay);
    using K = TSENT_PanelDefLogika::KolorTekstu;
    // Grey is a period that is over, green one that still runs, black a vehicle with no period.
    EXPECT_EQ(TSENT_PanelDefLogika::Kolor(wpis(v[0].id), teraz), K::Szary);
    EXPECT_EQ(TSENT_PanelDefLogika::Kolor(wpis(v[1].id), teraz), K::Zielony);
    // The last day counts in full although Do holds only its midnight: 0.99998 of a day is about
    // two seconds before the next midnight and still green, 1.00002 about two seconds after it and
    // grey.
    EXPECT_EQ(TSENT_PanelDefLogika::Kolor(wpis(v[1].id), kDay + 0.99998), K::Zielony);
    EXPECT_EQ(TSENT_PanelDefLogika::Kolor(wpis(v[1].id), kDay + 1.00002), K::Szary);
    EXPECT_EQ(TSENT_PanelDefLogika::Kolor(wpis(v[2].id), teraz), K::Czarny);

    // sorted by the start: the two with one first, the others after them
    l.Sortuj(4);
    EXPECT_EQ(l.Lista[0].Id, v[0].id);
    EXPECT_EQ(l.Lista[1].Id, v[1].id);
    // A vehicle without a period has the start 0, which a plain numeric sort would put at the
    // front.
    for (std::size_t i = 2; i < l.Lista.size(); ++i)
        EXPECT_EQ(l.Lista[i].Od, 0) << i;

    // a lower-case part of a registration while sorted by registration
    l.Sortuj(1);
    const QString rej = QString::fromStdString(v[3].plate);
    // Takes three characters from the second one on, so the search has to match inside the
    // registration and ignore case. A plate WX12345 would be searched as x12.
    const int znaleziony = l.Wyszukaj(rej.mid(1, 3).toLower());
    ASSERT_GE(znaleziony, 0);
    EXPECT_TRUE(l.Lista[std::size_t(znaleziony)].Rejestracja.contains(rej.mid(1, 3)));
    // No earlier row may match, so the search returns the first hit in the current order.
    for (int i = 0; i < znaleziony; ++i)
        EXPECT_FALSE(l.Lista[std::size_t(i)].Rejestracja.contains(rej.mid(1, 3)));

    // "OK" without a change sends nothing
    const int iA = int(&wpis(v[0].id) - l.Lista.data());
    EXPECT_FALSE(l.Zapisz(iA, l.Lista[std::size_t(iA)]));
    EXPECT_TRUE(server->log().entriesFor("SENT_ZapiszDane").empty());
    // the 1st to the 31st is accepted and saved; the 1st to the 2nd of the next month is not
    const TDateTime pierwszy = velmo::fromQDate(QDate(2026, 3, 1));
    EXPECT_EQ(TSENT_PanelDefLogika::SprawdzDialog(pierwszy, velmo::fromQDate(QDate(2026, 4, 2)),
                                                  QStringLiteral("a@firma.pl")),
              QStringLiteral("Zbyt długi okres integracji"));
    // Edits a copy, because the save detects a change by comparing with the entry still on the
    // list. The copy also carries the notices along, and they must survive the save.
    TRekPojazdSENT n = l.Lista[std::size_t(iA)];
    n.Od = pierwszy;
    n.Do = velmo::fromQDate(QDate(2026, 3, 31));
    // An empty text means the dates and the mail are accepted.
    ASSERT_TRUE(TSENT_PanelDefLogika::SprawdzDialog(n.Od, n.Do, n.Mail).isEmpty());
    EXPECT_TRUE(l.Zapisz(iA, n));
    // Reads the emulator's stored data directly, so the check does not depend on the client's own
    // list.
    const auto zapisane = fleetsim::sentData(server->backend(), "demo");
    const auto it = std::find_if(
            zapisane.begin(), zapisane.end(),
            [&](const fleetsim::SentVehicleData &d) { return d.vehicleId == v[0].id; });
    ASSERT_NE(it, zapisane.end());
    EXPECT_EQ(it->from, pierwszy);
    EXPECT_EQ(it->to, n.Do);
    EXPECT_EQ(it->notices, "48600100200;b@firma.pl;");
    // a fresh read finds it; a failing read leaves no vehicles
    l.Wczytaj();
    EXPECT_EQ(wpis(v[0].id).Do, n.Do);
    server->answerStatus("SENT_PobierzDane", 500);
    // A failed read empties the list instead of leaving the entries of the previous one.
    l.Wczytaj();
    EXPECT_TRUE(l.Lista.empty());
}
