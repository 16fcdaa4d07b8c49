// An order composed on our order page in the web engine and sent to fleetsim's simulated in-cab
// terminal over loopback: the editor's window with both map pages from fleetsim's page server;
// three stages at a terminal vehicle's later stops of a simulated day, their markers placed through
// the page calls and their addresses coming back from the server's reverse lookup; "Wyślij" has
// the page route the order along the road network and hand it back; the terminal holds the
// stages document and the navigation file of the vehicle's kind; the order is marked sent and
// leaves the drafts; as fleetsim's clock moves through the drive the preview document shows the
// statuses and current stage of the simulated arrivals.
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "e2e/ZlecenieE2eSupport.h"
#include "fleetsim/Gazetteer.h"
#include "fleetsim/MapService.h"
#include "fleetsim/OrderTerminal.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Text.h"
#include "orders/NW_Zlecenia.h"
#include "planning/NW_EdycjaZleceniaMapy.h"
#include "planning/ui/NW_EdycjaZlecenia.h"
#include "planning/ui/NW_EdycjaZleceniaAlarmyOkno.h"
#include "platform/ScriptedUiServices.h"
#include "server/XMLDataBin.h"
#include "web/WebSupport.h"

#include <QDomDocument>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class ZlecenieZeStronE2e : public velmo::test::EmulatorZDniemTerminala
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(uruchomEmulatorZDniem(velmo::test::buildWebFolder()));

        velmo::test::wskazEmulator(dx, *server, "/");
        g.AdresSerwera = dx.AdresXML();
        ASSERT_EQ(dx.Zaloguj(), 200);
        g.ConfigCfg.AdresStronMap = QStringLiteral("http://127.0.0.1:%1").arg(server->port());
        velmo::setUi(&ui);

        const TNW_EdycjaZleceniaLogika::Uslugi u
                = velmo::test::uslugiEdytoraE2e([this] { return teraz; });
        bin = std::make_unique<TOXMLDataBin>();
        magazyn = std::make_unique<TMagazynXMLDataBin>(*bin);
        okno.reset(TONW_EdycjaZlecenia::ZMapami(nullptr, u, magazyn.get()));
        TWysylanieZlecenia::Uslugi w = velmo::test::uslugiWysylaniaE2e(*server);
        w.wyslijAlarmy = [this] {
            return okno->Alarmy().WyslijAlarmy().Status;
        };
        okno->Logika().UstawUslugiWysylania(w);
        okno->Logika().Mapy().UstawRodzajMapy(velmo::zlecenia::kMapaPTV);
        okno->resize(1200, 800);
        okno->show();
        TNW_EdycjaZleceniaLogika &l = okno->Logika();
        ASSERT_TRUE(velmo::test::waitPumping([&l] { return l.MapaGotowa && l.MapaEtapowGotowa; },
                                             30000))
                << "both map pages ready";
    }
    void TearDown() override
    {
        okno.reset();
        velmo::setUi(nullptr);
        if (server)
            server->stop();
    }

    // The order's preview document as the client reads it.
    QDomDocument podglad()
    {
        TOXMLDataBin drugi;
        QByteArray xml;
        const TNW_Commision &z = okno->Logika().Zlecenie;
        EXPECT_EQ(drugi.SynchroPobierzPlik(z.PreviewFolder(), z.PreviewFileName(), xml), 0);
        QDomDocument d;
        EXPECT_TRUE(d.setContent(xml)) << xml.left(300).data();
        return d;
    }
    static QString atrybut(const QDomDocument &d, const QString &element, const QString &nazwa)
    {
        return d.elementsByTagName(element).at(0).toElement().attribute(nazwa);
    }
    QString adresSerwera(double lat, double lon)
    {
        const auto gaz = server->backend().map().gazetteer();
        return QString::fromStdString(fleetsim::Gazetteer::addressLine(gaz->reverse(lat, lon)));
    }

    velmo::test::TempProgramFolder folder;
    Toglowny g;
    TODostepXML dx;
    velmo::ScriptedUiServices ui;
    std::unique_ptr<TOXMLDataBin> bin;
    std::unique_ptr<TMagazynXMLDataBin> magazyn;
    std::unique_ptr<TONW_EdycjaZlecenia> okno;
};

} // namespace

TEST_F(ZlecenieZeStronE2e, AnOrderComposedOnThePageReachesTheTerminalAndFollowsTheDrive)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    TNW_EdycjaZleceniaLogika &e = okno->Logika();
    e.NoweZlecenie(true);
    TNW_Commision &z = e.Zlecenie;
    ASSERT_GT(z.Uid, 0);
    z.VehicleId = pojazd->id;
    z.SetNumber(z.Uid);
    const char *rodzaje[] = {"ZALADUNEK", "ZALADUNEK", "ROZLADUNEK"};
    for (int i = 0; i < 3; ++i) {
        const fleetsim::StopTruth &p = postoje[std::size_t(i)];
        TNW_CommisionStage *s = z.AddStage(QStringLiteral("Etap %1").arg(i + 1));
        s->IntName = QLatin1String(rodzaje[i]);
        s->Title = QStringLiteral("Temat %1").arg(i + 1);
        s->Arrival = p.start;
        s->Tolerance = 10.0 / 1440;
    }
    // the markers: a new one at the map's centre, then moved onto the stop; each placing comes
    // back as SetMarkerData with the server's address of the point
    for (int i = 0; i < 3; ++i) {
        const fleetsim::StopTruth &p = postoje[std::size_t(i)];
        const TNW_CommisionStage *s = z.Stage(i);
        e.Mapy().DodajZnacznik();
        ASSERT_TRUE(velmo::test::waitPumping([s] { return !s->Address.isEmpty(); }, 10000))
                << "stage " << i << " placed";
        e.Mapy().ZnacznikZPozycji(i, p.lat, p.lon);
        const QString adres = adresSerwera(p.lat, p.lon);
        ASSERT_FALSE(adres.isEmpty());
        ASSERT_TRUE(velmo::test::waitPumping(
                [&] { return std::abs(s->Lat - p.lat) < 1e-4 && s->Address == adres; }, 10000))
                << "stage " << i << ": " << s->Address.toStdString() << " at " << s->Lat << ","
                << s->Lon << " instead of " << adres.toStdString();
        EXPECT_NEAR(s->Lon, p.lon, 1e-4);
    }
    // a picture for the driver at the second stage
    const QString cmr = folder.file(QStringLiteral("CMR_1.jpg"));
    ASSERT_TRUE(folder.write(QStringLiteral("CMR_1.jpg"), QByteArray(2000, 'c')));
    z.Stage(1)->Files << cmr;
    ASSERT_TRUE(e.ZapiszZlecenie());
    ASSERT_TRUE(e.ZapiszNiewyslane());
    ASSERT_EQ(e.Niewyslane.Count(), 1);
    e.OtworzNiewyslane(0);
    ASSERT_EQ(e.IndeksNiewyslanego, 0);
    ASSERT_EQ(z.StageCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(z.Stage(i)->Address,
                  adresSerwera(postoje[std::size_t(i)].lat, postoje[std::size_t(i)].lon));

    // "Wyślij": the page routes the stations along the roads and hands the route back
    okno->SendBtn->click();
    ASSERT_TRUE(velmo::test::waitPumping(
            [&] { return ui.messages().contains(QStringLiteral("Zlecenie wysłane.")); }, 30000))
            << ui.messages().join(u'|').toStdString();
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Zlecenie wysłane.")});
    const bool sygic = (pojazd->index / 3) % 3 == 2;
    EXPECT_EQ(z.GetNavigationType(), sygic ? u"sygic" : u"ptv");
    // the route handed back runs along the road network through the stations the sending gave
    // the page, the stages' positions as written into its calls
    const fleetsim::RoadNetwork &siec = fleetsim::RoadNetwork::instance();
    long long metry = 0, sekundy = 0;
    for (int i = 0; i + 1 < 3; ++i) {
        const auto punkt = [&z](int k) {
            return fleetsim::GeoPoint{QString::number(z.Stage(k)->Lat, 'f', 6).toDouble(),
                                      QString::number(z.Stage(k)->Lon, 'f', 6).toDouble()};
        };
        const fleetsim::RoadPath w = siec.routeThrough({punkt(i), punkt(i + 1)});
        metry += std::llround(w.lengthM);
        sekundy += std::llround(w.lengthM / (fleetsim::FleetServer::kPageRouteKmh / 3.6));
    }
    ASSERT_GT(metry, 10000);
    EXPECT_TRUE(z.Route);
    EXPECT_EQ(z.RouteDistance, std::llround(double(metry) / 1000));
    EXPECT_EQ(z.RouteTime, std::llround(double(sekundy) / 60));
    EXPECT_FALSE(z.RoutePoints.empty());
    EXPECT_TRUE(z.SentToRQ);
    EXPECT_EQ(e.Niewyslane.Count(), 0);
    EXPECT_EQ(e.IndeksNiewyslanego, -1);
    EXPECT_FALSE(e.WysylanieOczekuje);
    QByteArray ini;
    ASSERT_EQ(magazyn->Pobierz(z.IniFolder(), z.IniFileName(), ini), 0);
    EXPECT_TRUE(ini.contains("SentToRQ=1")) << "stored as sent";
    TCommDraftList szkice;
    szkice.LoadFromFile(e.PlikNiewyslanych);
    EXPECT_EQ(szkice.Count(), 0) << "the drafts file no longer holds it";

    // what the vehicle's terminal took: the stages document, the routed navigation file and the
    // picture under its terminal name
    const auto uploads = server->backend().state().account(
            "demo", [](fleetsim::AccountState &a) { return a.terminalUploads; });
    const auto pliki = fleetsim::receivedFiles(fleet, uploads, pojazd->sn);
    ASSERT_EQ(pliki.size(), 3u);
    EXPECT_EQ(pliki[0].kind, 4u);
    EXPECT_EQ(QString::fromStdString(pliki[0].base), QStringLiteral("z") + z.OrderId);
    EXPECT_EQ(pliki[1].kind, 11u);
    EXPECT_EQ(pliki[1].extension, sygic ? ".sgc" : ".bcr");
    EXPECT_EQ(pliki[2].kind, 0u);
    EXPECT_EQ(QString::fromStdString(pliki[2].base + pliki[2].extension),
              z.Stage(1)->ServerFileName(cmr));
    QByteArray dokument;
    ASSERT_EQ(bin->PobierzPlik(QByteArray::number(pojazd->sn) + '\\'
                                       + QByteArray::fromStdString(pliki[0].name),
                               3, dokument),
              200);
    const auto etapy = fleetsim::parseStagesDocument(dokument.toStdString());
    ASSERT_TRUE(etapy);
    ASSERT_EQ(etapy->size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((*etapy)[std::size_t(i)].element, rodzaje[i]);
        EXPECT_EQ((*etapy)[std::size_t(i)].number, z.Stage(i)->Number);
        EXPECT_EQ(QString::fromStdString((*etapy)[std::size_t(i)].stageId), z.Stage(i)->StageId);
    }

    // the drive: statuses and current stage of the simulated arrivals
    const double minuta = 1.0 / 1440;
    const double wDrodze = (postoje[0].end + postoje[1].start) / 2;
    const struct
    {
        const char *co;
        double kiedy;
        const char *zlecenie, *etap;
        int aktualny;
    } chwile[] = {
            {"at the first stage", (postoje[0].start + postoje[0].end) / 2, "2", "1", 1},
            {"on the way to the second", wDrodze, "2", "0", 2},
            {"at the third", (postoje[2].start + postoje[2].end) / 2, "2", "1", 3},
            {"the third left", postoje[2].end + 60 * minuta, "3", "2", 3},
    };
    for (const auto &c : chwile) {
        teraz = c.kiedy;
        const QDomDocument d = podglad();
        EXPECT_EQ(atrybut(d, QStringLiteral("STATUS"), QStringLiteral("ZLECENIE")),
                  QLatin1String(c.zlecenie))
                << c.co;
        EXPECT_EQ(atrybut(d, QStringLiteral("STATUS"), QStringLiteral("ETAP")),
                  QLatin1String(c.etap))
                << c.co;
        const QDomElement akt = d.documentElement()
                                        .firstChildElement(QStringLiteral("POSTEP"))
                                        .firstChildElement(QStringLiteral("AKT_ETAP"));
        EXPECT_EQ(akt.attribute(QStringLiteral("ID")),
                  QString::number(z.Stage(c.aktualny - 1)->Number))
                << c.co;
    }

    teraz = wDrodze;
    const QDomElement eta = podglad()
                                    .documentElement()
                                    .firstChildElement(QStringLiteral("ETA"))
                                    .firstChildElement(QStringLiteral("AKT_ETAP"));
    EXPECT_NEAR(eta.firstChildElement(QStringLiteral("CZAS")).text().toDouble(),
                (postoje[1].start - teraz) * 1440, 3);
    EXPECT_EQ(eta.firstChildElement(QStringLiteral("STATUS")).text(), QStringLiteral("0"));

    // the result file after the order: its id and each stage's arrival of the ground truth
    teraz = chwile[3].kiedy;
    podglad();
    TOXMLDataBin drugi;
    QByteArray wynik;
    ASSERT_EQ(drugi.SynchroPobierzPlik("ZleceniaRaporty\\" + z.DayFolder.toLatin1(),
                                       QByteArray::number(z.VehicleId) + '-'
                                               + QByteArray::number(z.Uid) + ".ini",
                                       wynik),
              0);
    EXPECT_TRUE(wynik.contains(QByteArray("CommId=" + z.OrderId.toLatin1() + "\r\n")))
            << wynik.data();
    for (int i = 0; i < 3; ++i) {
        const QByteArray sekcja = "[ETAP" + QByteArray::number(z.Stage(i)->Number) + "]";
        const qsizetype at = wynik.indexOf(sekcja);
        ASSERT_GE(at, 0) << sekcja.data();
        const qsizetype p = wynik.indexOf("ActArrival=", at);
        EXPECT_NEAR(Robocze::TekstXMLNaDataCzas(wynik.mid(p + 11, 12)),
                    postoje[std::size_t(i)].start, 3 * minuta)
                << sekcja.data();
    }
}
