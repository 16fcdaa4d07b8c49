// An order sent from the editor's logic to fleetsim's simulated in-cab terminal over loopback,
// with a recording page bridge standing in for the map page's route: three stages at a terminal
// vehicle's later stops of a simulated day; the terminal holds the stages document, the
// navigation file of the vehicle's kind and the picture under their terminal names; the order is
// marked sent and leaves the drafts; as fleetsim's clock moves through the drive the preview
// document shows the statuses, current stage and ETA of the simulated arrivals, and the result
// file the stages' times and counters.
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "e2e/ServerE2eSupport.h"
#include "e2e/ZlecenieE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/OrderTerminal.h"
#include "fleetsim/Text.h"
#include "maps/KontenerNagrywajacy.h"
#include "orders/NW_Zlecenia.h"
#include "planning/NW_EdycjaZleceniaLogika.h"
#include "planning/NW_ZleceniaPodglad.h"
#include "planning/NW_ZleceniaZalaczniki.h"
#include "planning/ui/NW_ZleceniaPodglad.h"
#include "platform/ScriptedUiServices.h"
#include "server/DostepXML.h"
#include "server/XMLDataBin.h"
#include "support/TestSupport.h"

#include <QDomDocument>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

namespace {

class WysylanieZleceniaE2e : public velmo::test::EmulatorZDniemTerminala
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(uruchomEmulatorZDniem());

        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        velmo::setUi(&ui);
        most.PobierzOknoStrony();
        bin = std::make_unique<TOXMLDataBin>();
        magazyn = std::make_unique<TMagazynXMLDataBin>(*bin);
        edytor = velmo::test::edytorE2e(*magazyn, most, *server, [this] { return teraz; });
    }
    void TearDown() override
    {
        velmo::setUi(nullptr);
        server->stop();
    }

    // "Wyślij" of a three-stage order at the chosen stops (the second with a picture), and the
    // page's route through the stations answered through the bridge as GetRouteEx
    void wyslij()
    {
        TNW_EdycjaZleceniaLogika &e = *edytor;
        e.NoweZlecenie(true);
        TNW_Commision &z = e.Zlecenie;
        ASSERT_GT(z.Uid, 0);
        z.VehicleId = pojazd->id;
        z.SetNumber(z.Uid);
        cmr = folder.file(QStringLiteral("CMR_1.jpg"));
        ASSERT_TRUE(folder.write(QStringLiteral("CMR_1.jpg"), QByteArray(2000, 'c')));
        for (int i = 0; i < 3; ++i) {
            const fleetsim::StopTruth &p = postoje[std::size_t(i)];
            TNW_CommisionStage *s = z.AddStage(QStringLiteral("Etap %1").arg(i + 1));
            s->IntName = QLatin1String(rodzaje[i]);
            s->Address = QStringLiteral("Adres %1").arg(i + 1);
            s->Title = QStringLiteral("Temat %1").arg(i + 1);
            s->Lat = float(p.lat);
            s->Lon = float(p.lon);
            s->Arrival = p.start;
            s->Tolerance = 10.0 / 1440;
        }
        z.Stage(1)->Files << cmr;
        ASSERT_TRUE(e.ZapiszZlecenie());
        ASSERT_TRUE(e.ZapiszNiewyslane());
        ASSERT_EQ(e.Niewyslane.Count(), 1);
        e.OtworzNiewyslane(0);
        ASSERT_EQ(e.IndeksNiewyslanego, 0);
        ASSERT_EQ(z.StageCount(), 3);

        most.WyczyscSkrypty();
        ASSERT_TRUE(e.SendBtnClick()) << ui.messages().join(u'|').toStdString();
        ASSERT_EQ(most.Skrypty().size(), 5);
        EXPECT_EQ(most.Skrypty().last(), QStringLiteral("g_markers.calculateRoute(true)"));
        EXPECT_EQ(z.GetNavigationType(), sygic() ? u"sygic" : u"ptv");

        // the page's route through the three stations: one leg between each two
        QString trasa;
        for (int i = 0; i < 3; ++i) {
            const TNW_CommisionStage *s = z.Stage(i);
            if (i > 0)
                trasa += QStringLiteral("%1,%2,%3;")
                                 .arg((z.Stage(i - 1)->Lat + s->Lat) / 2, 0, 'f', 6)
                                 .arg((z.Stage(i - 1)->Lon + s->Lon) / 2, 0, 'f', 6)
                                 .arg(i - 1);
            trasa += QStringLiteral("%1,%2,%3;")
                             .arg(s->Lat, 0, 'f', 6)
                             .arg(s->Lon, 0, 'f', 6)
                             .arg(std::max(0, i - 1));
        }
        trasa.chop(1);
        // the page's answer through the bridge, as GetRouteEx: path "@" rest, title, km, minutes
        ASSERT_TRUE(most.Wywolaj(QStringLiteral("GetRouteEx"),
                                 {QString(trasa + u'@'), QStringLiteral("Trasa"), 90, 120, 0}));
    }
    bool sygic() const { return (pojazd->index / 3) % 3 == 2; }

    // The order's preview document as the client reads it.
    QDomDocument podglad()
    {
        TOXMLDataBin drugi;
        QByteArray xml;
        const TNW_Commision &z = edytor->Zlecenie;
        EXPECT_EQ(drugi.SynchroPobierzPlik(z.PreviewFolder(), z.PreviewFileName(), xml), 0);
        QDomDocument d;
        EXPECT_TRUE(d.setContent(xml)) << xml.left(300).data();
        return d;
    }
    static QString atrybut(const QDomDocument &d, const QString &element, const QString &nazwa)
    {
        return d.elementsByTagName(element).at(0).toElement().attribute(nazwa);
    }

    velmo::test::TempProgramFolder folder;
    TODostepXML dx;
    velmo::ScriptedUiServices ui;
    TKontenerNagrywajacy most;
    std::unique_ptr<TOXMLDataBin> bin;
    std::unique_ptr<TMagazynXMLDataBin> magazyn;
    std::unique_ptr<TNW_EdycjaZleceniaLogika> edytor;
    QString cmr;
    static constexpr const char *rodzaje[] = {"ZALADUNEK", "ZALADUNEK", "ROZLADUNEK"};
};

} // namespace

TEST_F(WysylanieZleceniaE2e, TheOrderReachesTheTerminalAndFollowsTheSimulatedDrive)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    TNW_EdycjaZleceniaLogika &e = *edytor;
    TNW_Commision &z = e.Zlecenie;
    ASSERT_NO_FATAL_FAILURE(wyslij());
    const bool sygic = this->sygic();
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Zlecenie wysłane.")});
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

    // what the vehicle's terminal took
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
    EXPECT_TRUE(pliki[2].base.starts_with("CMR-1"));
    // the stages document as the terminal holds it: one element per stage, of its type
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

    // the drive: statuses, current stage and ETA of the simulated arrivals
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

    // the result file after the order, and the delivery note scanned at the unloading
    teraz = chwile[3].kiedy;
    const QDomElement zalacznik = podglad()
                                          .documentElement()
                                          .firstChildElement(QStringLiteral("POSTEP"))
                                          .firstChildElement(QStringLiteral("ZALACZNIKI"))
                                          .firstChildElement(QStringLiteral("PLIK"));
    ASSERT_FALSE(zalacznik.isNull());
    QByteArray skan;
    EXPECT_EQ(bin->PobierzPlik(QByteArray::number(pojazd->sn) + '\\' + zalacznik.text().toLatin1(),
                               1, skan),
              200);
    EXPECT_TRUE(skan.startsWith("\xFF\xD8")) << "a JPEG picture";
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
        const QByteArray przyjazd = wynik.mid(p + 11, 12);
        EXPECT_NEAR(Robocze::TekstXMLNaDataCzas(przyjazd), postoje[std::size_t(i)].start,
                    3 * minuta)
                << sekcja.data();
        const qsizetype k = wynik.indexOf("End=", at);
        EXPECT_NE(wynik.at(k + 4), '\r') << sekcja.data() << " was left";
    }
}

// The orders preview over the same server: the order sent through the editor is listed with what
// the simulated terminal reports at each moment of the drive (order status, current stage, the
// estimate of the preview document, the driver's message), its stages make the time axis, and the
// delivery note scanned at the unloading is fetched from the cab's file area byte for byte.
TEST_F(WysylanieZleceniaE2e, ThePreviewFollowsTheSentOrderAndFetchesTheScan)
{
    ASSERT_NO_FATAL_FAILURE(wyslij());
    const TNW_Commision &z = edytor->Zlecenie;
    ASSERT_TRUE(z.SentToRQ);
    std::set<std::int32_t> ids;
    for (const auto &v : server->fleet().vehicles())
        ids.insert(v.id);
    TONW_ZleceniaPodglad w;
    w.Logika().Dzis = [this] {
        return TDateTime(std::floor(teraz));
    };
    w.Logika().PojazdWBazie = [&ids](std::int32_t id) {
        return ids.count(id) > 0;
    };
    w.Logika().Nazwy = {};
    const auto odswiez = [&w] {
        w.Odswiez();
        return velmo::test::waitPumping([&w] { return !w.Logika().Zajety; }, 30000);
    };
    const auto komorka = [&w, &z](int id) {
        const int row = w.Logika().Znajdz(z.CommisionNo);
        if (row < 0)
            return QStringLiteral("<not listed>");
        return NW_ZleceniaPodglad::TekstKomorki(w.Logika().Lista()[std::size_t(row)], id);
    };
    const auto tekstDokumentu = [this](const char *sekcja, const char *element) {
        return podglad()
                .documentElement()
                .firstChildElement(QLatin1String(sekcja))
                .firstChildElement(QLatin1String("AKT_ETAP"))
                .firstChildElement(QLatin1String(element))
                .text();
    };
    using namespace NW_ZleceniaPodglad;

    // on the way to the second stage: started, the second stage current, the terminal's estimate
    teraz = (postoje[0].end + postoje[1].start) / 2;
    ASSERT_TRUE(odswiez());
    EXPECT_EQ(komorka(CID_COMM_STATUS), QStringLiteral("Rozpoczęte"));
    EXPECT_EQ(komorka(CID_COMM_CURR_STAGE), QStringLiteral("2/3"));
    const int minuty = tekstDokumentu("ETA", "CZAS").toInt();
    EXPECT_NEAR(minuty, (postoje[1].start - teraz) * 1440, 3) << "the estimate of the drive";
    EXPECT_EQ(komorka(CID_COMM_ETA_TIME),
              QStringLiteral("%1h:%2m").arg(minuty / 60).arg(minuty % 60));
    EXPECT_EQ(komorka(CID_COMM_ETA_DIST), tekstDokumentu("ETA", "DYSTANS") + u"km");
    // the driver's message of the preview document, as the terminal wrote it
    const QString wiadomosc = podglad()
                                      .documentElement()
                                      .firstChildElement(QStringLiteral("POSTEP"))
                                      .firstChildElement(QStringLiteral("WIADOMOSC"))
                                      .firstChildElement(QStringLiteral("TRESC"))
                                      .text();
    EXPECT_EQ(komorka(CID_COMM_LAST_MSG), wiadomosc);
    // the selected order's time axis holds its three stages
    const int row = w.Logika().Znajdz(z.CommisionNo);
    ASSERT_GE(row, 0);
    TDateTime od = 0, do_ = 0;
    std::vector<NW_ZleceniaPodglad::TElementOsi> elementy;
    ASSERT_TRUE(NW_ZleceniaPodglad::OsCzasu(w.Logika().Lista()[std::size_t(row)], std::floor(teraz),
                                            od, do_, elementy));
    EXPECT_EQ(elementy.size(), 3u);
    EXPECT_LE(od, postoje[0].start);
    EXPECT_GE(do_, postoje[2].start);

    // after the last stage: finished, and the scan of the unloading among the attachments
    teraz = postoje[2].end + 1.0 / 24;
    ASSERT_TRUE(odswiez());
    EXPECT_EQ(komorka(CID_COMM_STATUS), QStringLiteral("Zakończone"));
    EXPECT_EQ(komorka(CID_COMM_CURR_STAGE), QStringLiteral("3/3"));
    const QString pliki = komorka(CID_COMM_STAGE_FILES);
    ASSERT_FALSE(pliki.isEmpty());
    const QString skan = pliki.split(u'\n').first().trimmed();
    QByteArray bajty;
    ASSERT_EQ(bin->PobierzPlik(QByteArray::number(pojazd->sn) + '\\' + skan.toLatin1(), 1, bajty),
              200);
    NW_ZleceniaZalaczniki::TZalacznikiZlecenia zal;
    zal.VehicleSn = pojazd->sn;
    ASSERT_TRUE(zal.Otworz(skan));
    EXPECT_EQ(folder.read(QStringLiteral("temp.") + QFileInfo(skan).suffix()), bajty);
}
