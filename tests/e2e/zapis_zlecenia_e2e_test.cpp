// The order editor's storing operations over loopback: a new order takes its number from the
// name the emulator gives the "*" name, its ini text, preview document and route points lie under
// the order folders of its day and come back byte for byte through another workstation's session,
// whose editor reopens it from its draft; a vehicle change renames both files; "Zapisz" refuses a
// first stage in the past; a store the server cannot write is a failure.
#include "core/Cp1250.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "orders/NW_Zlecenia.h"
#include "planning/NW_ZapisZlecenia.h"
#include "server/DostepXML.h"
#include "server/XMLDataBin.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

TDateTime chwila(int h, int m = 0)
{
    return velmo::fromQDateTime(QDateTime(QDate(2026, 12, 29), QTime(h, m)));
}

class ZapisZleceniaE2e : public ::testing::Test
{
protected:
    static constexpr const char *kDzien = "261229";

    void SetUp() override
    {
        ASSERT_TRUE(dane.isValid());
        fleetsim::Options o = velmo::test::opcjeEmulatora(4, 5, chwila(10));
        o.dataDir = dane.path().toStdString();
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        bin = std::make_unique<TOXMLDataBin>();
        magazyn = std::make_unique<TMagazynXMLDataBin>(*bin);
        zapis = std::make_unique<TZapisZlecenia>(
                z, *magazyn, niewyslane, indeks, folder.file(QStringLiteral("temp")),
                [this](const QString &t, const QString &p) { komunikaty.emplace_back(t, p); });
        zapis->UstawZegar([] { return chwila(10); });

        z.DayFolder = QLatin1String(kDzien);
        z.VehicleId = 3;
        z.DriverId = 8;
        z.Name = QStringLiteral("Trasa Łódź – Gdańsk");
        const struct
        {
            const char *nazwa;
            float lat, lon;
            int godzina;
        } etapy[] = {{"Załadunek", 51.76f, 19.46f, 12}, {"Rozładunek", 54.35f, 18.65f, 18}};
        for (const auto &e : etapy) {
            TNW_CommisionStage *s = z.AddStage(QString::fromUtf8(e.nazwa));
            s->Lat = e.lat;
            s->Lon = e.lon;
            s->Arrival = chwila(e.godzina);
            s->Address = QStringLiteral("ul. Długa 5");
            s->SetMessageText(QStringLiteral("Brama 2\r\nzadzwonić"));
        }
    }
    void TearDown() override { server->stop(); }

    QList<QByteArray> lista(const QByteArray &folder)
    {
        TOXMLDataBin drugi;
        QList<QByteArray> l;
        EXPECT_EQ(drugi.SynchroListaPlikow(folder, "*.*", l), WynikBin::OK);
        return l;
    }
    QByteArray plikTemp(const char *nazwa) const
    {
        QFile f(folder.file(QStringLiteral("temp/") + QLatin1String(nazwa)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dane;
    velmo::test::TempProgramFolder folder;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    std::unique_ptr<TOXMLDataBin> bin;
    std::unique_ptr<TMagazynXMLDataBin> magazyn;
    TNW_Commision z;
    TCommDraftList niewyslane;
    int indeks = -1;
    std::vector<std::pair<QString, QString>> komunikaty;
    std::unique_ptr<TZapisZlecenia> zapis;
};

} // namespace

TEST_F(ZapisZleceniaE2e, ANewOrderIsNumberedStoredAndReopenedByAnotherWorkstation)
{
    ASSERT_TRUE(zapis->Zapisz());
    EXPECT_EQ(komunikaty, (std::vector<std::pair<QString, QString>>{
                                  {QStringLiteral("Zlecenie zapisane"), QString()}}));
    EXPECT_EQ(z.Uid, 1) << "the first order of the folder";
    EXPECT_EQ(z.CommisionNo, QStringLiteral("0001/261229"));
    // the route of the map page, stored under the order's name
    ASSERT_TRUE(z.SetRoute(QStringLiteral("51.76,19.46,0;52.5,19.0,0;53.4,18.8,1;54.35,18.65,1"),
                           340, 260, false, *magazyn)
                        .ok);
    ASSERT_FALSE(z.RoutePoints.empty());
    z.Route = true;
    ASSERT_TRUE(zapis->ZapiszZlecenie()) << "stored again under its number";
    EXPECT_EQ(z.Uid, 1);
    niewyslane.Add(z);

    EXPECT_EQ(lista("Zlecenia\\261229"), QList<QByteArray>{"Zlecenia\\261229;3-1.ini"});
    EXPECT_EQ(lista("ZleceniaPodglad\\261229"),
              QList<QByteArray>{"ZleceniaPodglad\\261229;3-1.xml"});
    EXPECT_EQ(lista("ZleceniaTrasy\\261229"), QList<QByteArray>{"ZleceniaTrasy\\261229;3-1.dat"});

    // another workstation's session brings the files back as they were written
    TOXMLDataBin drugi;
    QByteArray ini, podglad, punkty;
    ASSERT_EQ(drugi.SynchroPobierzPlik("Zlecenia\\261229", "3-1.ini", ini), WynikBin::OK);
    ASSERT_EQ(drugi.SynchroPobierzPlik("ZleceniaPodglad\\261229", "3-1.xml", podglad),
              WynikBin::OK);
    ASSERT_EQ(drugi.SynchroPobierzPlik("ZleceniaTrasy\\261229", "3-1.dat", punkty), WynikBin::OK);
    EXPECT_EQ(ini, plikTemp("zlec.ini"));
    EXPECT_EQ(podglad, plikTemp("zlec_podglad.xml"));
    EXPECT_EQ(podglad, z.BuildPreviewXML().toUtf8());
    EXPECT_EQ(punkty, z.RoutePointsData());

    // and its editor reopens the order from the draft
    TMagazynXMLDataBin magazyn2(drugi);
    const QString tekst = niewyslane.DownloadOrderText(0, magazyn2);
    ASSERT_FALSE(tekst.isEmpty());
    EXPECT_EQ(velmo::toCp1250(tekst), ini);
    TNW_Commision r;
    r.LoadFromText(tekst);
    r.DayFolder = niewyslane.Draft(0).DayFolder;
    r.SetNumber(niewyslane.Draft(0).Uid);
    ASSERT_TRUE(r.DownloadRoutePoints(magazyn2));
    EXPECT_EQ(r.CommisionNo, z.CommisionNo);
    EXPECT_EQ(r.VehicleId, 3);
    EXPECT_EQ(r.DriverId, 8);
    EXPECT_EQ(r.Name, z.Name);
    EXPECT_TRUE(r.Route);
    ASSERT_EQ(r.StageCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(r.Stage(i)->Name, z.Stage(i)->Name);
        EXPECT_EQ(r.Stage(i)->GetMessageText(), z.Stage(i)->GetMessageText());
    }
    EXPECT_EQ(r.RoutePointsData(), z.RoutePointsData());
    r.FillStageIds();
    EXPECT_EQ(r.SaveToText(chwila(11)), z.SaveToText(chwila(11)));

    // the next new order of the day takes the next number
    TNW_Commision nowe;
    nowe.DayFolder = QLatin1String(kDzien);
    nowe.VehicleId = 3;
    TZapisZlecenia zapis2(nowe, magazyn2, niewyslane, indeks, folder.file(QStringLiteral("temp2")),
                          {});
    ASSERT_TRUE(zapis2.ZapiszZlecenie());
    EXPECT_EQ(nowe.Uid, 2);
}

TEST_F(ZapisZleceniaE2e, AVehicleChangeRenamesBothRemoteFiles)
{
    ASSERT_TRUE(zapis->ZapiszZlecenie());
    const QByteArray ini = plikTemp("zlec.ini");
    niewyslane.Add(z);
    indeks = 0;
    // an order of the new vehicle made the same day has a number of its own
    TNW_Commision inne;
    inne.DayFolder = QLatin1String(kDzien);
    inne.VehicleId = 4;
    inne.AddStage(QStringLiteral("Inny"));
    TCommDraftList bezSzkicow;
    int bezIndeksu = -1;
    TZapisZlecenia zapisInnego(inne, *magazyn, bezSzkicow, bezIndeksu,
                               folder.file(QStringLiteral("temp2")), {});
    ASSERT_TRUE(zapisInnego.ZapiszZlecenie());
    EXPECT_EQ(inne.Uid, 2);

    zapis->ZmienPojazdWPlikach(3, 4);
    EXPECT_EQ(lista("Zlecenia\\261229"),
              (QList<QByteArray>{"Zlecenia\\261229;4-1.ini", "Zlecenia\\261229;4-2.ini"}));
    EXPECT_EQ(lista("ZleceniaPodglad\\261229"),
              (QList<QByteArray>{"ZleceniaPodglad\\261229;4-1.xml",
                                 "ZleceniaPodglad\\261229;4-2.xml"}));
    EXPECT_EQ(niewyslane.Draft(0).VehicleId, 4);

    // the draft finds the renamed order, as it was
    TOXMLDataBin drugi;
    TMagazynXMLDataBin magazyn2(drugi);
    EXPECT_EQ(velmo::toCp1250(niewyslane.DownloadOrderText(0, magazyn2)), ini);

    // the order takes its vehicle and is stored again under the new name, keeping its number
    z.SetVehicle(4);
    ASSERT_TRUE(zapis->ZapiszZlecenie());
    EXPECT_EQ(z.CommisionNo, QStringLiteral("0001/261229"));
    EXPECT_EQ(lista("Zlecenia\\261229").size(), 2);
    QByteArray drugieIni;
    ASSERT_EQ(drugi.SynchroPobierzPlik("Zlecenia\\261229", "4-2.ini", drugieIni), WynikBin::OK);
    EXPECT_EQ(drugieIni, plikTemp("../temp2/zlec.ini")) << "the other order is untouched";
}

TEST_F(ZapisZleceniaE2e, ZapiszWithAFirstStageInThePastStoresNothing)
{
    z.Stage(0)->Arrival = chwila(9);
    EXPECT_FALSE(zapis->Zapisz());
    EXPECT_EQ(komunikaty,
              (std::vector<std::pair<QString, QString>>{{QStringLiteral("Błędna data etapu nr 1"),
                                                         QStringLiteral("Edytor zleceń")}}));
    EXPECT_TRUE(z.OrderId.isEmpty());
    EXPECT_TRUE(lista("Zlecenia\\261229").isEmpty());
}

TEST_F(ZapisZleceniaE2e, AStoreTheServerCannotWriteIsAFailure)
{
    // a file where the day's order folder should be: the server cannot store into it
    const QString magazynSerwera = dane.filePath(QStringLiteral("pliki/demo/magazyn/Zlecenia"));
    ASSERT_TRUE(QDir().mkpath(magazynSerwera));
    QFile zawada(magazynSerwera + QStringLiteral("/261229"));
    ASSERT_TRUE(zawada.open(QIODevice::WriteOnly));
    zawada.close();

    EXPECT_FALSE(zapis->Zapisz());
    EXPECT_EQ(komunikaty,
              (std::vector<std::pair<QString, QString>>{
                      {QStringLiteral("Błąd zapisu zlecenia"), QStringLiteral("Zlecenia")}}));
    EXPECT_TRUE(z.OrderId.isEmpty());
    EXPECT_EQ(z.Uid, 0);
    EXPECT_TRUE(lista("ZleceniaPodglad\\261229").isEmpty()) << "no preview after a failed store";

    // a server out of reach likewise
    komunikaty.clear();
    server->stop();
    EXPECT_FALSE(zapis->ZapiszZlecenie());
    EXPECT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(z.Uid, 0);
}
