// The orders preview against the emulator over loopback: the preview documents of the last days
// lie in the server's store as the terminal keeps them (one just sent, one followed to its second
// stage with a driver's message, an estimate and a scan), and the window lists them with their
// state; a broken document and an order of a vehicle the account does not have are left out. The
// scan from the cab is fetched from the vehicle's file area and opened byte for byte.
#include "e2e/ServerE2eSupport.h"
#include "orders/NW_SynchroFiles.h"
#include "orders/NW_Zlecenia.h"
#include "planning/NW_ZleceniaZalaczniki.h"
#include "planning/PodgladZlecenDokument.h"
#include "planning/ui/NW_ZleceniaPodglad.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

#include <set>

namespace {

class PodgladZlecenE2e : public velmo::test::LoggedInServerTest
{
protected:
    using Dok = velmo::test::podglad::Dok;

    void place(int offset, const std::string &name, const QByteArray &data)
    {
        const std::string folder
                = TNW_SynchroThread::FolderDnia("ZleceniaPodglad", kDay + offset).toStdString();
        ASSERT_TRUE(server->backend().placeStoreFile("demo", folder, name, data.toStdString()));
    }
    // What the preview shows in a column (by value id) of the order of that number.
    QString cell(TONW_ZleceniaPodglad &w, const QString &nr, int id)
    {
        const int row = w.Logika().Znajdz(nr);
        if (row < 0)
            return QStringLiteral("<not listed>");
        return NW_ZleceniaPodglad::TekstKomorki(w.Logika().Lista()[std::size_t(row)], id);
    }
    bool refresh(TONW_ZleceniaPodglad &w)
    {
        w.Odswiez();
        return velmo::test::waitPumping([&] { return !w.Logika().Zajety; }, 30000);
    }

    velmo::test::TempProgramFolder folder;
};

TEST_F(PodgladZlecenE2e, ThePreviewListsTheOrdersTheServerKeeps)
{
    const fleetsim::VehicleSpec &van = vehicle(0);
    const fleetsim::VehicleSpec &truck = vehicle(1);
    // an order just sent, in the form the order editor stores it
    TNW_Commision sent;
    sent.VehicleId = van.id;
    sent.DriverId = 4;
    sent.DayFolder = QStringLiteral("260310");
    sent.SetNumber(3);
    sent.SentToRQ = true;
    for (int i = 0; i < 2; ++i) {
        TNW_CommisionStage *s = sent.AddStage(QStringLiteral("Etap %1").arg(i + 1));
        s->Address = QStringLiteral("Adres %1").arg(i + 1);
        s->Arrival = kDay + (12 + 3 * i) / 24.0;
        s->Lat = 52.1f;
        s->Lon = 21.0f + float(i);
    }
    sent.FillStageIds();
    place(0, sent.PreviewFileName().toStdString(),
          sent.BuildPreviewXML(QStringLiteral("Van"), QStringLiteral("Kierowca")).toUtf8());
    // an order of the day before, followed to its second stage
    Dok going;
    going.numer = "0001/260309";
    going.pojazd = QByteArray::number(truck.id);
    going.zalaczniki = "<PLIK>skan1.pdf</PLIK>";
    place(-1, std::to_string(truck.id) + "-1.xml", velmo::test::podglad::xml(going));
    // a broken document and an order of a vehicle the account does not have
    place(-1, "zepsuty.xml", "<ZLECENIE><INFO NUMER=");
    Dok foreign = going;
    foreign.numer = "0002/260309";
    foreign.pojazd = "999999";
    place(-1, "999999-2.xml", velmo::test::podglad::xml(foreign));

    std::set<std::int32_t> ids;
    for (const auto &v : server->fleet().vehicles())
        ids.insert(v.id);
    TONW_ZleceniaPodglad w;
    w.Logika().Dzis = [] {
        return TDateTime(kDay);
    };
    w.Logika().PojazdWBazie = [&ids](std::int32_t id) {
        return ids.count(id) > 0;
    };
    w.Logika().Nazwy = {};
    ASSERT_EQ(w.Logika().DniWstecz(), 3);
    ASSERT_TRUE(refresh(w));
    EXPECT_FALSE(w.lOdswiez->isVisible());
    // one list and at most one download a day for the four days back
    EXPECT_EQ(seen("SynchroPLK_ListFile"), 4u);
    ASSERT_EQ(w.Logika().Lista().size(), 2u);
    EXPECT_EQ(w.Model().rowCount(), 2);

    using namespace NW_ZleceniaPodglad;
    const QString nrSent = sent.CommisionNo;
    EXPECT_EQ(cell(w, nrSent, CID_COMM_STATUS), QStringLiteral("Nowe"));
    EXPECT_EQ(cell(w, nrSent, CID_COMM_CURR_STAGE), QStringLiteral("0/2"));
    EXPECT_EQ(cell(w, nrSent, CID_COMM_VEHICLE), QStringLiteral("Van"));
    EXPECT_EQ(cell(w, nrSent, CID_COMM_ETA_TIME), QString());
    const QString nrGoing = QStringLiteral("0001/260309");
    EXPECT_EQ(cell(w, nrGoing, CID_COMM_STATUS), QStringLiteral("Rozpoczęte"));
    EXPECT_EQ(cell(w, nrGoing, CID_COMM_CURR_STAGE), QStringLiteral("2/2"));
    EXPECT_EQ(cell(w, nrGoing, CID_COMM_LAST_MSG), QStringLiteral("Jestem na miejscu"));
    EXPECT_EQ(cell(w, nrGoing, CID_COMM_ETA_TIME), QStringLiteral("2h:15m"));
    EXPECT_EQ(cell(w, nrGoing, CID_COMM_STAGE_FILES), QStringLiteral("skan1.pdf"));

    // the terminal moves the estimate on: the next refresh shows it
    going.eta = "<AKT_ETAP><CZAS>30</CZAS><DYSTANS>12</DYSTANS><STATUS>0</STATUS></AKT_ETAP>";
    place(-1, std::to_string(truck.id) + "-1.xml", velmo::test::podglad::xml(going));
    ASSERT_TRUE(refresh(w));
    EXPECT_EQ(cell(w, nrGoing, CID_COMM_ETA_TIME), QStringLiteral("0h:30m"));
    EXPECT_EQ(cell(w, nrGoing, CID_COMM_ETA_DIST), QStringLiteral("12km"));
    EXPECT_EQ(cell(w, nrGoing, CID_COMM_ETA_STATUS), QStringLiteral("Zgodnie z planem"));

    // the double click on "Załączniki" hands the vehicle's SN and the files on
    std::int32_t snAsked = 0;
    QString filesAsked;
    w.SNPojazdu = [&](std::int32_t id) {
        return id == truck.id ? truck.sn : 0;
    };
    w.PokazZalaczniki = [&](std::int32_t sn, const QString &f) {
        snAsked = sn;
        filesAsked = f;
    };
    w.SiatkaDblClick(w.Logika().Znajdz(nrGoing),
                     TModelZlecenPodgladu::Kolumna(CID_COMM_STAGE_FILES));
    EXPECT_EQ(snAsked, truck.sn);
    EXPECT_EQ(filesAsked, QStringLiteral("skan1.pdf"));
    // a double click elsewhere opens nothing
    snAsked = 0;
    w.SiatkaDblClick(w.Logika().Znajdz(nrGoing), TModelZlecenPodgladu::Kolumna(CID_COMM_NAME));
    EXPECT_EQ(snAsked, 0);
}

// The scan the driver sent, as the cab's file area keeps it, fetched by "SN\name" from location
// 1 and opened from its temporary copy, byte for byte; a name the area does not hold does nothing.
TEST_F(PodgladZlecenE2e, TheAttachmentFromTheCabIsFetchedWhole)
{
    const fleetsim::VehicleSpec &truck = vehicle(1);
    QByteArray scan("%PDF-1.4\r\n", 10);
    for (int i = 0; i < 5000; ++i)
        scan += char(i * 7 % 256);
    const QString area = QString::fromStdString(server->backend().filesRoot())
                         + QStringLiteral("/demo/lokalizacja1/") + QString::number(truck.sn);
    ASSERT_TRUE(QDir().mkpath(area));
    QFile f(area + QStringLiteral("/skan1.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(scan), scan.size());
    f.close();

    velmo::test::ScopedScriptedUi ui;
    NW_ZleceniaZalaczniki::TZalacznikiZlecenia z;
    z.VehicleSn = truck.sn;
    ASSERT_TRUE(z.Otworz(QStringLiteral("skan1.pdf")));
    EXPECT_EQ(lastTag("BinTransPlikTemp", "LOC"), "1");
    EXPECT_EQ(folder.read(QStringLiteral("temp.pdf")), scan);
    ASSERT_EQ(ui->callsOf(QStringLiteral("open")).size(), 1);

    ui->clear();
    EXPECT_FALSE(z.Otworz(QStringLiteral("brak.jpg")));
    EXPECT_FALSE(folder.exists(QStringLiteral("temp.jpg")));
    EXPECT_TRUE(ui->messages().isEmpty());
}

} // namespace
