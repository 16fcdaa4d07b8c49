// The order model: numbering and remote names, the ini text in its exact form and read back,
// arrival checks, messages, attachment names, the route points file and the drafts list.
#include "core/PlikIni.h"
#include "core/RoboczeDaty.h"
#include "orders/NW_Zlecenia.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace {

using GeometriaTrasy::TPunktMagnetyczny;

// An in-memory remote store that can be told to fail.
class PamiecMagazyn : public TMagazynZlecen
{
public:
    // An upload that fails returns the code before anything is touched: the map keeps its old
    // entry and zapisana is left as the caller had it. On success the name is handed back
    // unchanged, so files can be looked up under the names the order builds.
    int Wyslij(const QByteArray &folder, const QByteArray &nazwa, const QByteArray &dane,
               QByteArray &zapisana) override
    {
        if (blad)
            return blad;
        pliki[folder + '|' + nazwa] = dane;
        zapisana = nazwa;
        return 0;
    }
    // blad is not looked at here, so a store told to fail its uploads still serves downloads. A
    // missing file gives 404 and leaves dane as it was.
    int Pobierz(const QByteArray &folder, const QByteArray &nazwa, QByteArray &dane) override
    {
        auto it = pliki.find(folder + '|' + nazwa);
        if (it == pliki.end())
            return 404;
        dane = it->second;
        return 0;
    }
    // The code Wyslij returns when it is not 0; 0 lets uploads through.
    int blad = 0;
    // Keyed by folder, '|' and file name, for instance "ZleceniaTrasy\261229|5-2.dat". Tests read
    // entries and overwrite them directly to play the part of the server.
    std::map<QByteArray, QByteArray> pliki;
};

// Returns the non-empty lines of one section in file order, so that comparing lists checks order,
// spelling and surplus keys together. The text is split on CRLF alone: a bare LF would leave two
// lines joined and the comparison would fail. Section names are matched exactly, case included.
QStringList kluczeSekcji(const QString &tekst, const QString &sekcja)
{
    QStringList wynik;
    bool w = false;
    for (const QString &l : tekst.split(QStringLiteral("\r\n"))) {
        if (l.startsWith(u'[')) {
            w = l == u'[' + sekcja + u']';
            continue;
        }
        if (w && !l.isEmpty())
            wynik << l;
    }
    return wynik;
}

TEST(NwZlecenieModel, NumberingAndRemoteNames)
{
    struct Przypadek
    {
        int uid;
        const char *numer;
        const char *id;
        const char *ini;
    };
    // The display number is padded to four digits, while the order id and the file name carry the
    // bare number: 7 gives "0007" but "-7". A number wider than four digits is kept whole.
    const Przypadek tabela[] = {
            {7, "0007/261229", "123-261229-7", "123-7.ini"},
            {12345, "12345/261229", "123-261229-12345", "123-12345.ini"},
    };
    for (const Przypadek &p : tabela) {
        TNW_Commision z;
        // Day and vehicle are set ahead of SetNumber because CommisionNo and OrderId are put
        // together from them.
        z.DayFolder = QStringLiteral("261229");
        z.VehicleId = 123;
        z.SetNumber(p.uid);
        EXPECT_EQ(z.CommisionNo, QLatin1String(p.numer));
        EXPECT_EQ(z.OrderId, QLatin1String(p.id));
        EXPECT_EQ(z.IniFileName(), QByteArray(p.ini));
    }
    TNW_Commision z;
    z.DayFolder = QStringLiteral("261229");
    z.VehicleId = 123;
    z.SetNumber(12);
    z.AddStage(QStringLiteral("a"));
    z.AddStage(QStringLiteral("b"));
    // Stages a and b hold numbers 1 and 2. After a is removed, c gets 3 although just one stage is
    // left, so an id already given to a stage cannot come to mean another one.
    z.DeleteStage(0);
    z.AddStage(QStringLiteral("c")); // numbers are never reused
    // A stage id is the order id, a hyphen and the stage's own number, not its position: position
    // 0 ends in 2 here.
    z.FillStageIds();
    EXPECT_EQ(z.Stage(0)->StageId, QLatin1String("123-261229-12-2"));
    EXPECT_EQ(z.Stage(1)->StageId, QLatin1String("123-261229-12-3"));
    // The day is part of the folder and the vehicle and number are part of the file name, so the
    // same "123-12" can occur under different days.
    EXPECT_EQ(z.IniFolder(), QByteArray("Zlecenia\\261229"));
    EXPECT_EQ(z.RouteFolder() + '/' + z.RouteFileName(),
              QByteArray("ZleceniaTrasy\\261229/123-12.dat"));
    EXPECT_EQ(z.PreviewFolder() + '/' + z.PreviewFileName(),
              QByteArray("ZleceniaPodglad\\261229/123-12.xml"));
    // SetVehicle rebuilds the order id for the new vehicle and keeps the number 12.
    z.SetVehicle(9);
    EXPECT_EQ(z.OrderId, QLatin1String("9-261229-12"));
    z.ClearNumber();
    EXPECT_EQ(z.Uid, 0);
    EXPECT_TRUE(z.CommisionNo.isEmpty() && z.OrderId.isEmpty());
}

// Fills an order with a value for nearly every kind of key the writer produces; the writing and
// reading tests both rely on these exact values. It works on the caller's object and returns the
// same reference.
TNW_Commision &zlecenieWzorcowe(TNW_Commision &z)
{
    z.VehicleId = 123;
    z.DriverId = 45;
    z.TrailerId = 6;
    z.Name = QStringLiteral("Dostawa żwiru");
    z.DayFolder = QStringLiteral("261229");
    z.SetNumber(12);
    z.Route = true;
    z.RouteDistance = 321;
    z.RouteTime = 240;
    TNW_CommisionStage *s = z.AddStage(QStringLiteral("Załadunek"));
    s->IntName = QStringLiteral("ZALADUNEK");
    s->Title = QStringLiteral("Tytuł");
    s->SetMessageText(QStringLiteral("Pierwsza linia\r\nDruga"));
    // A latitude between -1 and 0 has no whole degrees, so the minus sign would be lost if degrees
    // and fraction were handled apart.
    s->Lat = -0.5f;
    s->Lon = 21.012345f;
    s->Address = QStringLiteral("Warszawa, Marszałkowska 1");
    s->ClientId = 77;
    // Times are day counts with the time of day as the fraction, so .5 is noon.
    s->Arrival = 46385.5;
    // Half an hour as a fraction of a day. It has no finite decimal form, which puts the number of
    // written digits to the test.
    s->Tolerance = 1.0 / 48;
    s->NotifySMS = {QStringLiteral("48600100200"), QStringLiteral("48600100201"),
                    QStringLiteral("48600100202")};
    // The lowest temperature is the second argument and the highest the last, after the name; the
    // expected T_MinTemp_0=-20 and T_MaxTemp_0=-5 pin that order down.
    s->AddTempAlarm(3, -20, true, true, QStringLiteral("Chłodnia"), -5);
    s->AddLineInAlarm(4, 5, false, QStringLiteral("Drzwi"));
    s->AddWaypoint(52.1f, 20.9f);
    s->Files << QStringLiteral("C:\\dok\\CMR_1.pdf");
    return z;
}

TEST(NwZlecenieModel, IniTextInTheWritersOrder)
{
    TNW_Commision z;
    zlecenieWzorcowe(z);
    // The argument becomes the Date key of MAIN; passing it in keeps the expected text independent
    // of the clock.
    const QString t = z.SaveToText(46384.25);
    EXPECT_TRUE(t.startsWith(QStringLiteral("[MAIN]\r\n")));
    EXPECT_EQ(kluczeSekcji(t, QStringLiteral("MAIN")),
              QStringList({"VehicleId=123", "DriverId=45", "Date=46384.25",
                           QStringLiteral("Name=Dostawa żwiru"), "CommisionNo=0012/261229",
                           "SentToRQ=0", "Route=1", "RouteDistance=321", "RouteTime=240",
                           "RouteForFirstStage=0", "TrailerId=6"}));
    // Numbering differs by group: sections and stage numbers start at 1, alarms, waypoints and
    // files at 0, and further addresses at 2. NotifySMS_Count leaves out the first address, so
    // three addresses give 2. The message's line break is written as character references to keep
    // it on one ini line. Longitude 20.9f is really about 20.8999996, so cutting gives 20899999
    // where rounding would give 20900000.
    EXPECT_EQ(kluczeSekcji(t, QStringLiteral("ETAP1")),
              QStringList({"IntName=ZALADUNEK",
                           QStringLiteral("Name=Załadunek"),
                           QStringLiteral("Title=Tytuł"),
                           "Message=Pierwsza linia&#13;&#10;Druga",
                           "Lat=-500000",
                           "Lon=21012344", // the 32-bit value cut toward zero
                           QStringLiteral("Address=Warszawa, Marszałkowska 1"),
                           "ClientId=77",
                           "Number=1",
                           "Arrival=46385.5",
                           "Tolerance=0.0208333333333333",
                           "NotifySMS=48600100200",
                           "NotifySMS_Count=2",
                           "NotifySMS_2=48600100201",
                           "NotifySMS_3=48600100202",
                           "NotifyEmail_Count=0",
                           "TempAlarmsCount=1",
                           QStringLiteral("T_Name_0=Chłodnia"),
                           "T_Id_0=3",
                           "T_MaxTemp_0=-5",
                           "T_MinTemp_0=-20",
                           "T_Trailer_0=1",
                           "T_Enabled_0=1",
                           "LineInAlarmsCount=1",
                           "LI_Name_0=Drzwi",
                           "LI_Id_0=4",
                           "LI_Lines_0=5",
                           "LI_Trailer_0=0",
                           "WptCount=1",
                           "wpt0lat=52099998",
                           "wpt0lon=20899999",
                           "FileCnt=1",
                           "Plik0=C:\\dok\\CMR_1.pdf"}));
}

TEST(NwZlecenieModel, IniReadBack)
{
    TNW_Commision z;
    zlecenieWzorcowe(z);
    // Set to true so that the false found after loading comes from the loader and not from the
    // default.
    z.SentToRQ = true;
    TNW_Commision r;
    r.LoadFromText(z.SaveToText());
    EXPECT_FALSE(r.SentToRQ); // loading always clears it
    EXPECT_EQ(r.VehicleId, 123);
    EXPECT_EQ(r.DriverId, 45);
    EXPECT_EQ(r.TrailerId, 6);
    EXPECT_TRUE(r.Route);
    EXPECT_EQ(r.RouteDistance, 321);
    EXPECT_EQ(r.Name, QStringLiteral("Dostawa żwiru"));
    EXPECT_TRUE(r.CommisionNo.isEmpty()); // the editor numbers a loaded order
    // The fatal check stops the test here, as the reference below needs a stage to refer to.
    ASSERT_EQ(r.StageCount(), 1);
    const TNW_CommisionStage &s = *r.Stage(0);
    EXPECT_EQ(s.GetMessageText(), QStringLiteral("Pierwsza linia\r\nDruga"));
    EXPECT_FLOAT_EQ(s.Lat, -0.5f);
    // Compared with the cut value from the file, not with the 21.012345 first assigned;
    // neighbouring floats near 21 are about 0.000002 apart.
    EXPECT_NEAR(s.Lon, 21.012344, 1e-6);
    EXPECT_EQ(s.NotifySMS.size(), 3);
    EXPECT_TRUE(s.NotifyEmail.isEmpty());
    EXPECT_DOUBLE_EQ(s.Arrival, 46385.5);
    // The text holds 15 significant digits, so the last bits of 1/48 may not come back and exact
    // equality would be too strict.
    EXPECT_NEAR(s.Tolerance, 1.0 / 48, 1e-15);
    ASSERT_EQ(s.TempAlarms.size(), 1u);
    EXPECT_EQ(s.TempAlarms[0].MinTemp, -20);
    EXPECT_TRUE(s.TempAlarms[0].Enabled);
    ASSERT_EQ(s.Waypoints.size(), 1u);
    EXPECT_NEAR(s.Waypoints[0].Y, 52.099998, 1e-6);
    EXPECT_EQ(s.Files, QStringList{QStringLiteral("C:\\dok\\CMR_1.pdf")});
}

TEST(NwZlecenieModel, IniReadingEdgeCases)
{
    struct Przypadek
    {
        const char *nazwa;
        const char *tekst;
        int etapow;
        int ostatniNumer;
        bool route;
    };
    // Sections after the first become stages under whatever name, "[E]" included. In the first row
    // ETAP4 is taken as MAIN, which leaves one stage with number 7. An empty "Number=" reads as 0.
    const Przypadek tabela[] = {
            // the first section is MAIN whatever its name: a stage first is lost
            {"stage first", "[ETAP4]\r\nNumber=4\r\n[ETAP7]\r\nNumber=7\r\n", 1, 7, false},
            // the largest number read, not the last
            {"numbers out of order",
             "[MAIN]\r\nRoute=2\r\n[ETAP9]\r\nNumber=9\r\n[ETAP3]\r\nNumber=3\r\n", 2, 9, true},
            // a boolean is true when not 0; a number that does not read gives the default
            {"bad values", "[MAIN]\r\nRoute=x\r\nVehicleId=1a\r\n[E]\r\nNumber=\r\n", 1, 0, false},
            {"empty", "", 0, 0, false},
    };
    for (const Przypadek &p : tabela) {
        SCOPED_TRACE(p.nazwa);
        TNW_Commision z;
        // The order starts with a stage and three route points to show that loading replaces the
        // old content. Even the empty text must bring the stage count and LastStageNumber, raised
        // by this AddStage, back to 0.
        z.AddStage(QStringLiteral("stary"));
        z.RoutePoints.resize(3);
        z.LoadFromText(QString::fromUtf8(p.tekst));
        EXPECT_EQ(z.StageCount(), p.etapow);
        EXPECT_EQ(z.LastStageNumber, p.ostatniNumer);
        EXPECT_EQ(z.Route, p.route);
        // "1a" is rejected as a whole and not read as 1; the other rows have no VehicleId key and
        // give 0 too.
        EXPECT_EQ(z.VehicleId, 0);
        EXPECT_TRUE(z.RoutePoints.empty());
    }
    // dates written with ',' by some workstation still read
    TNW_Commision z;
    z.LoadFromText(QStringLiteral("[MAIN]\r\n[ETAP1]\r\nArrival=46385,25\r\nTolerance=abc\r\n"));
    ASSERT_EQ(z.StageCount(), 1);
    // The comma is taken as a decimal separator, while "abc" falls back to 0 without affecting the
    // keys around it.
    EXPECT_DOUBLE_EQ(z.Stage(0)->Arrival, 46385.25);
    EXPECT_DOUBLE_EQ(z.Stage(0)->Tolerance, 0);
}

TEST(NwZlecenieModel, AddressListsOfNoneAndThree)
{
    struct Przypadek
    {
        QStringList lista;
        QStringList klucze;
    };
    // One address and none both write a count of 0, so a reader has to look at NotifySMS itself to
    // tell them apart. An empty address in the middle keeps its place, otherwise "3" would move up
    // to second.
    const Przypadek tabela[] = {
            {{}, {"NotifySMS_Count=0"}},
            {{"a@b.pl"}, {"NotifySMS=a@b.pl", "NotifySMS_Count=0"}},
            {{"1", "", "3"}, {"NotifySMS=1", "NotifySMS_Count=2", "NotifySMS_2=", "NotifySMS_3=3"}},
    };
    for (const Przypadek &p : tabela) {
        TNW_Commision z;
        z.AddStage(QString())->NotifySMS = p.lista;
        QStringList klucze;
        // The prefix takes in the first address, the count and the numbered keys, and leaves
        // NotifyEmail out.
        for (const QString &k : kluczeSekcji(z.SaveToText(), QStringLiteral("ETAP1")))
            if (k.startsWith(QStringLiteral("NotifySMS")))
                klucze << k;
        EXPECT_EQ(klucze, p.klucze);
        TNW_Commision r;
        r.LoadFromText(z.SaveToText());
        EXPECT_EQ(r.Stage(0)->NotifySMS, p.lista);
    }
}

TEST(NwZlecenieModel, PositionsInMillionthsCutTowardZero)
{
    struct Przypadek
    {
        float stopnie;
        const char *zapis;
    };
    // The digits come from the nearest float, not from the literal: 52.229676f is about
    // 52.2296753, hence 52229675. -33.8688f is about -33.8688011; cutting toward zero gives
    // -33868801, where rounding down would give -33868802.
    const Przypadek tabela[] = {{-0.5f, "Lat=-500000"},
                                {0.0f, "Lat=0"},
                                {52.229676f, "Lat=52229675"},
                                {-33.8688f, "Lat=-33868801"}};
    for (const Przypadek &p : tabela) {
        TNW_Commision z;
        z.AddStage(QString())->Lat = p.stopnie;
        EXPECT_TRUE(kluczeSekcji(z.SaveToText(), QStringLiteral("ETAP1"))
                            .contains(QLatin1String(p.zapis)))
                << p.zapis;
    }
}

TEST(NwZlecenieModel, CheckArrivalOrder)
{
    const TDateTime teraz = 46380.5;
    struct Przypadek
    {
        const char *nazwa;
        std::vector<double> przyjazdy;
        int wynik;
    };
    // The result is the index of the first stage that breaks the order, or -1 when none does. The
    // first stage must be strictly later than now and each following one strictly later than the
    // one before it: 46382 after 46383 gives 2, and two equal times give 1. An order without
    // stages passes.
    const Przypadek tabela[] = {
            {"in order", {46381, 46382, 46383}, -1},        {"equal arrivals", {46381, 46381}, 1},
            {"first stage in the past", {46380, 46382}, 0}, {"first stage now", {46380.5}, 0},
            {"later goes back", {46381, 46383, 46382}, 2},  {"no stages", {}, -1},
    };
    for (const Przypadek &p : tabela) {
        TNW_Commision z;
        for (double a : p.przyjazdy)
            z.AddStage(QString())->Arrival = a;
        EXPECT_EQ(z.CheckArrivalOrder(teraz), p.wynik) << p.nazwa;
    }
}

TEST(NwZlecenieModel, MessagesAndServerFileNames)
{
    TNW_CommisionStage s;
    s.SetMessageText(QStringLiteral("A\r\nB\r\nC"));
    EXPECT_EQ(s.Message, QStringLiteral("A&#13;&#10;B&#13;&#10;C"));
    EXPECT_EQ(s.GetMessageText(), QStringLiteral("A\r\nB\r\nC"));

    // The stage id goes into the server name without its hyphens, as 726122989.
    s.StageId = QStringLiteral("7-261229-8-9");
    struct Przypadek
    {
        const char *sciezka;
        const char *nazwa;
    };
    // The folder is dropped for both kinds of slash, '_' turns into '-', and the digits go between
    // the base name and the extension: CMR_1.pdf becomes CMR-1, 726122989, .pdf. Without an
    // extension the digits end the name.
    const Przypadek tabela[] = {
            {"C:\\dok\\CMR_1.pdf", "CMR-1726122989.pdf"},
            {"/home/a/zdjecie.jpg", "zdjecie726122989.jpg"},
            {"bez_rozszerzenia", "bez-rozszerzenia726122989"},
    };
    for (const Przypadek &p : tabela)
        EXPECT_EQ(s.ServerFileName(QLatin1String(p.sciezka)), QLatin1String(p.nazwa));
}

TEST(NwZlecenieModel, FindPointsForStageRebasesLegs)
{
    TNW_Commision z;
    // X holds a copy of the original leg number, so a point can still be recognised once its
    // Odcinek has been renumbered.
    for (int leg : {0, 3, 4, 4, 5, 6, 7, 2})
        z.RoutePoints.push_back({double(leg), 0, 0, 0, leg});
    std::vector<TPunktMagnetyczny> w;
    // Asks for three legs from leg 4, that is 4, 5 and 6. The first becomes 0, so 4, 4, 5, 6 turn
    // into 0, 0, 1, 2; leg 7 lies just past the end and the stray 2 after it is left out as well.
    z.FindPointsForStage(4, 3, w);
    std::vector<int> legi, x;
    for (const auto &p : w) {
        legi.push_back(p.Odcinek);
        x.push_back(int(p.X));
    }
    EXPECT_EQ(legi, (std::vector<int>{0, 0, 1, 2}));
    EXPECT_EQ(x, (std::vector<int>{4, 4, 5, 6}));
    EXPECT_EQ(z.RoutePoints[2].Odcinek, 4); // the order's own points stay
}

TEST(NwZlecenieModel, RoutePointsFile)
{
    TNW_Commision z;
    z.DayFolder = QStringLiteral("261229");
    z.VehicleId = 5;
    z.SetNumber(2);
    PamiecMagazyn m;
    // three vertices, legs 0 and 1: two segments, both kept
    ASSERT_TRUE(z.SetRoute(QStringLiteral("52,21,0;52.1,21.1,0;52.2,21.0,1"), 12, 34, false, m).ok);
    ASSERT_FALSE(z.RoutePoints.empty());
    EXPECT_EQ(z.RouteDistance, 12);
    // SetRoute uploads the points itself, under a name made from day, vehicle and number, so these
    // have to be set before it is called.
    const QByteArray zapis = m.pliki.at("ZleceniaTrasy\\261229|5-2.dat");
    // Each point takes a fixed 40 bytes with no header, which is how the reader can tell the
    // number of points from the size.
    EXPECT_EQ(zapis.size(), qsizetype(z.RoutePoints.size()) * 40);
    EXPECT_EQ(zapis, z.RoutePointsData());

    TNW_Commision r;
    // The second order needs the same day, vehicle and number, as they are all it has to find the
    // file by.
    r.DayFolder = z.DayFolder;
    r.VehicleId = 5;
    r.SetNumber(2);
    ASSERT_TRUE(r.DownloadRoutePoints(m));
    ASSERT_EQ(r.RoutePoints.size(), z.RoutePoints.size());
    EXPECT_EQ(r.RoutePointsData(), zapis);

    // a file cut short: 100 bytes are two whole records, the partial third is dropped
    ASSERT_GE(zapis.size(), 80);
    // The 20 filler bytes are half a record; had they been read as a point, the size and the bytes
    // compared below would differ.
    const QByteArray sto = zapis.left(80) + QByteArray(20, '\x7f');
    m.pliki["ZleceniaTrasy\\261229|5-2.dat"] = sto;
    ASSERT_TRUE(r.DownloadRoutePoints(m));
    EXPECT_EQ(r.RoutePoints.size(), 2u);
    EXPECT_EQ(r.RoutePointsData(), sto.left(80));

    // an unreadable text leaves no route; resetting the legs zeroes them
    EXPECT_FALSE(z.SetRoute(QStringLiteral("52,21"), 1, 1, false, m).ok);
    EXPECT_TRUE(z.RoutePoints.empty());
    // The fourth argument asks for the reset: legs 0, 1 and 2 in the text all come out as 0.
    ASSERT_TRUE(z.SetRoute(QStringLiteral("52,21,0;52.1,21.1,1;52.2,21.0,2"), 1, 1, true, m).ok);
    for (const auto &p : z.RoutePoints)
        EXPECT_EQ(p.Odcinek, 0);
}

TEST(NwZlecenieModel, FailedUploadIsReported)
{
    TNW_Commision z;
    z.DayFolder = QStringLiteral("261229");
    z.SetNumber(1);
    PamiecMagazyn m;
    m.blad = 500;
    // The text itself is valid, so the failure can come just from the store; its code 500 is
    // turned into a message for the user.
    const TWynikZlecenia w = z.SetRoute(QStringLiteral("52,21,0;52.1,21.1,0"), 1, 1, false, m);
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.blad, QStringLiteral("Błąd zapisu zlecenia"));
    EXPECT_FALSE(z.UploadRoutePoints(m).ok);
    // Once the store accepts files again, UploadRoutePoints succeeds by itself, without another
    // SetRoute.
    m.blad = 0;
    EXPECT_TRUE(z.UploadRoutePoints(m).ok);
}

TEST(NwZlecenieModel, DraftsAddUpdateAndAFileWithABadLine)
{
    velmo::test::TempProgramFolder dir;
    TNW_Commision z;
    z.DayFolder = QStringLiteral("261229");
    z.VehicleId = 123;
    z.SetNumber(12);
    TCommDraftList l;
    l.Add(z);
    // Duplicates are judged by the order number, not the vehicle. Assigning VehicleId directly
    // leaves the number as it was, so Add keeps the entry with vehicle 123, and Update is the way
    // to change it.
    z.VehicleId = 9; // the same number listed again: nothing added
    l.Add(z);
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(l.Draft(0).VehicleId, 123);
    l.Update(0, z);
    EXPECT_EQ(l.Draft(0).VehicleId, 9);

    // A line holds the order number, day folder, vehicle and numeric id, parted by semicolons. The
    // second line has too few fields and the third a vehicle that is not a number; both are
    // skipped and reading goes on to the last.
    ASSERT_TRUE(dir.write(QStringLiteral("d.txt"), "0012/261229;261229;123;12\r\n"
                                                   "zepsuty wiersz\r\n"
                                                   "0013/261229;261229;x;13\r\n"
                                                   "0014/261229;261229;124;14\r\n"));
    TCommDraftList d;
    d.LoadFromFile(dir.file(QStringLiteral("d.txt")));
    ASSERT_EQ(d.Count(), 2);
    EXPECT_EQ(d.Draft(1).CommisionNo, QLatin1String("0014/261229"));
    EXPECT_EQ(d.Draft(1).Uid, 14);
    // Saving writes the entries in memory, so the two skipped lines disappear from the file.
    ASSERT_TRUE(d.SaveToFile(dir.file(QStringLiteral("d.txt"))));
    EXPECT_EQ(dir.read(QStringLiteral("d.txt")),
              QByteArray("0012/261229;261229;123;12\r\n0014/261229;261229;124;14\r\n"));
    // A file that does not exist leaves the list as it was instead of emptying it.
    d.LoadFromFile(dir.file(QStringLiteral("brak.txt")));
    EXPECT_EQ(d.Count(), 2);

    PamiecMagazyn m;
    // The key is what draft 1 must produce from its own fields: day 261229, vehicle 124, number
    // 14. Draft 0 has no file in the store, and its failed download comes back as empty text.
    m.pliki["Zlecenia\\261229|124-14.ini"] = "[MAIN]\r\nName=x\r\n";
    EXPECT_EQ(d.DownloadOrderText(1, m), QStringLiteral("[MAIN]\r\nName=x\r\n"));
    EXPECT_TRUE(d.DownloadOrderText(0, m).isEmpty());
}

TEST(NwZlecenieModel, StageGridModel)
{
    TNW_Commision z;
    z.AddStage(QStringLiteral("Załadunek"))->Title = QStringLiteral("T1");
    z.AddStage(QStringLiteral("Rozładunek"))->Address = QStringLiteral("Kraków");
    // Pairs of displayed and internal stage type names. The model is given a pointer to this
    // table, which is declared first and so outlives it.
    const std::vector<TTypEtapu> typy
            = {{QStringLiteral("Załadunek"), QStringLiteral("ZALADUNEK")},
               {QStringLiteral("Rozładunek"), QStringLiteral("ROZLADUNEK")}};
    TCommisionDataSource ds(z);
    // Watches the model through the calls below and checks that it keeps the rules of Qt item
    // models; in this mode breaches are logged as warnings and do not fail the test.
    QAbstractItemModelTester tester(&ds, QAbstractItemModelTester::FailureReportingMode::Warning);
    ds.UstawTypyEtapow(&typy);
    EXPECT_EQ(ds.GetRecordCount(), 2);
    EXPECT_EQ(ds.GetValue(0, 1).toString(), QStringLiteral("T1"));
    EXPECT_EQ(ds.GetValue(1, 3).toString(), QStringLiteral("Kraków"));
    // Column 5 shows the stage number, which starts at 1, so row 1 gives 2.
    EXPECT_EQ(ds.GetValue(1, 5).toInt(), 2);
    EXPECT_EQ(ds.GetValue(1, 9).toString(), QString());
    // Row 2 is one past the last stage and gives an invalid value, unlike column 9 above, which
    // gives an empty string.
    EXPECT_FALSE(ds.GetValue(2, 0).isValid());
    // Choosing a type in column 0 also looks up its internal name in the table, and the change
    // lands in the order itself, not in a copy. The title in column 1 refuses edits through
    // setData.
    EXPECT_TRUE(ds.setData(ds.index(0, 0), QStringLiteral("Rozładunek")));
    EXPECT_EQ(z.Stage(0)->IntName, QStringLiteral("ROZLADUNEK"));
    EXPECT_FALSE(ds.setData(ds.index(0, 1), QStringLiteral("x")));
    EXPECT_TRUE(ds.SetValue(1, 0, QStringLiteral("Inny"))); // not in the table: kept
    // With no matching type there is no internal name to take, so it is empty.
    EXPECT_EQ(z.Stage(1)->IntName, QString());
}

TEST(NwZlecenieModel, IniInMemoryText)
{
    velmo::TPlikIni ini;
    // Byte B9 is 'ą' in code page 1250. The second section mixes in bare LF line ends and spaces
    // around '=' to show that the reader accepts them.
    ini.UstawTekstCp1250(QByteArray("[A]\r\nk=\xb9\r\n[b]\nx = 1\n"));
    EXPECT_EQ(ini.CzytajTekst(QStringLiteral("A"), QStringLiteral("k"), QString()),
              QStringLiteral("ą"));
    // Section and key are found regardless of case: "B" and "X" match "[b]" and "x".
    EXPECT_EQ(ini.CzytajLiczbe(QStringLiteral("B"), QStringLiteral("X"), 0), 1);
    // Writing evens out the layout: CRLF throughout, no spaces around '=', and a blank line after
    // each section. Names keep the case they were read with.
    EXPECT_EQ(ini.TekstCp1250(), QByteArray("[A]\r\nk=\xb9\r\n\r\n[b]\r\nx=1\r\n\r\n"));
    velmo::test::TempProgramFolder dir;
    ASSERT_TRUE(ini.Zapisz(dir.file(QStringLiteral("a.ini"))));
    EXPECT_EQ(dir.read(QStringLiteral("a.ini")), ini.TekstCp1250());
}

} // namespace
