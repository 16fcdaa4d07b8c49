// Sending an order to the in-cab terminal with stand-in services: the terminal file names, the
// checks of "Wyślij" in their order, the route asked of the map page, the files sent when the
// route comes, their size limits, the attachments an order may send, and the order marked sent.
#include "core/DateTime.h"
#include "maps/KontenerNagrywajacy.h"
#include "orders/NW_Zlecenia.h"
#include "planning/NW_EdycjaZleceniaLogika.h"
#include "planning/NW_EdycjaZleceniaWysylanie.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// A moment in December 2026 as TDateTime; the seconds matter because they end up in the terminal
// file names.
TDateTime wysylkaChwila(int d, int h, int m = 0, int s = 0)
{
    return velmo::fromQDateTime(QDateTime(QDate(2026, 12, d), QTime(h, m, s)));
}

// An in-memory store numbering "*" names from 5.
class MagazynWysylania : public TMagazynZlecen
{
public:
    // Stores a file under its folder and name, replacing an earlier one. The first "*" in the name
    // becomes the next counter value, so "a*.ini" is kept as "a5.ini", and the caller learns the
    // final name through zapisana. The result is 0 for success.
    int Wyslij(const QByteArray &folder, const QByteArray &nazwa, const QByteArray &dane,
               QByteArray &zapisana) override
    {
        zapisana = nazwa;
        if (const int g = zapisana.indexOf('*'); g >= 0)
            zapisana.replace(g, 1, QByteArray::number(nastepny++));
        // Folder and name are joined with "|"; tests that look into pliki must build the key the
        // same way.
        pliki[folder + '|' + zapisana] = dane;
        return 0;
    }
    // Gives back what Wyslij stored. An unknown file returns 404 and leaves dane untouched.
    int Pobierz(const QByteArray &folder, const QByteArray &nazwa, QByteArray &dane) override
    {
        auto it = pliki.find(folder + '|' + nazwa);
        if (it == pliki.end())
            return 404;
        dane = it->second;
        return 0;
    }
    int nastepny = 5;
    std::map<QByteArray, QByteArray> pliki;
};

// One file as it was handed to the sending service, kept for the checks.
struct PlikDoTerminala
{
    QByteArray folder, nazwa, dane;
};

// Fixture with an editor whose outside services are lambdas. They read the fixture's fields when
// they are called, so a test can change mapa, bladSerwera or statusAlarmow at any time and the
// next sending sees it.
class WysylanieZlecenia : public ::testing::Test
{
protected:
    void SetUp() override
    {
        most.PobierzOknoStrony();
        TWysylanieZlecenia::Uslugi u;
        u.nawigacja = [this](std::int32_t pojazd) {
            zapytanyPojazd = pojazd;
            return mapa;
        };
        // Every vehicle gets this serial number, so the files an order sends start with "40123_".
        u.snPojazdu = [](std::int32_t) {
            return 40123;
        };
        u.wyslijPlik
                = [this](QByteArrayView dane, const QByteArray &folder, const QByteArray &plik) {
                      // The file is recorded before the result is returned, so a refused file
                      // counts in wyslane too.
                      wyslane.push_back({folder, plik, dane.toByteArray()});
                      return bladSerwera;
                  };
        u.wyslijAlarmy = [this] {
            ++alarmy;
            return statusAlarmow;
        };
        // The fixed clock makes the names predictable: 29 December 2026, 10:05:09 becomes
        // 261229100509.
        u.teraz = [] {
            return wysylkaChwila(29, 10, 5, 9);
        };
        // The path has to be set before the folder is created from it; the stages document is
        // written there.
        edytor.FolderTemp = folder.file(QStringLiteral("temp"));
        edytor.UtworzFolderEdycji();
        edytor.UstawUslugiWysylania(u);
        noweZlecenie();
    }
    // Three stages of vehicle 12, order 3 of 29 December, the second with a waypoint.
    void noweZlecenie()
    {
        // Brings the order back to an unsent, valid state. SetUp calls it, and so does the table
        // of failing checks, where each case spoils the order in its own way.
        TNW_Commision &z = edytor.Zlecenie;
        z.ClearStages();
        z.SentToRQ = false;
        z.Route = false;
        z.SetNavigationType(QString());
        // Cleared together with the order, as a sending still pending would carry over into the
        // next case.
        edytor.WysylanieOczekuje = false;
        z.VehicleId = 12;
        // Vehicle, day and number together form the identifiers seen later, such as "12-261229-3".
        z.DayFolder = QStringLiteral("261229");
        z.SetNumber(3);
        for (int i = 0; i < 3; ++i) {
            TNW_CommisionStage *s = z.AddStage(QStringLiteral("Rozładunek"));
            s->IntName = QStringLiteral("ROZLADUNEK");
            s->Address = QStringLiteral("Adres %1").arg(i);
            s->Title = QStringLiteral("Temat %1").arg(i);
            // Arrivals at 12, 13 and 14 o'clock rise from stage to stage, which the check before
            // sending demands.
            s->Arrival = wysylkaChwila(29, 12 + i);
            s->Lat = 52.0f + float(i) / 10;
            s->Lon = 17.0f + float(i) / 10;
        }
        // A waypoint belongs to the stage it leads to: this one is passed between the first and
        // the second stage.
        z.Stage(1)->AddWaypoint(52.05f, 17.05f);
    }

    QStringList komunikaty() { return ui->messages(); }
    // Only builds the path, so it also serves for files that are meant to be missing.
    QString sciezka(const QString &nazwa) const
    {
        return folder.file(QStringLiteral("zal/") + nazwa);
    }
    // Creates an attachment of exactly rozmiar bytes and returns its path. It uses EXPECT because
    // ASSERT cannot stand in a function that returns a value.
    QString plik(const QString &nazwa, qsizetype rozmiar) const
    {
        EXPECT_TRUE(folder.write(QStringLiteral("zal/") + nazwa, QByteArray(rozmiar, 'j')));
        return sciezka(nazwa);
    }
    // "Wyślij" and the page's route through the three stages.
    void wyslij()
    {
        // The click only asks for the route. A failed ASSERT leaves just this helper, and the test
        // itself goes on.
        ASSERT_TRUE(edytor.SendBtnClick()) << komunikaty().join(u'|').toStdString();
        // Each point is latitude, longitude and the index of its stage, counted from 0; the
        // waypoint carries index 1 like the stage it leads to.
        edytor.PrzyjmijTrase(QStringLiteral("52.0,17.0,0;52.05,17.05,1;52.1,17.1,1;52.2,17.2,2"),
                             QString(), QString(), 40, 25, QString());
    }

    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    // The store and the map bridge come before the editor, which is built with references to them;
    // members are constructed in this order and destroyed in reverse.
    MagazynWysylania magazyn;
    TKontenerNagrywajacy most;
    TNW_EdycjaZleceniaLogika edytor{magazyn, {}, &most, nullptr};
    // What the navigation service answers for a vehicle: 2 means a Sygic terminal, while the other
    // values used in these tests lead to PTV.
    std::int32_t mapa = 1;
    std::int32_t zapytanyPojazd = 0;
    // Result of sending a file; 0 means that the server took it.
    int bladSerwera = 0;
    int alarmy = 0;
    // Result of sending the alarms. Here 200 counts as success and 255 as failure.
    int statusAlarmow = 200;
    std::vector<PlikDoTerminala> wyslane;
};

} // namespace

// A name is the serial number, the base, the kind as eight hex digits, "00" and the time, joined
// by underscores, with the extension at the end. Underscores inside the base would blur these
// parts, so they turn into dashes.
TEST(WysylanieZleceniaNazwa, TheTerminalNameHasSerialBaseKindTimeAndExtension)
{
    using velmo::zlecenia::NazwaPlikuTerminala;
    const TDateTime t = wysylkaChwila(29, 10, 5, 9);
    // The base has 72 characters, 70 letters and "_b", and is cut to 64, so only letters remain
    // and the ".jpg" survives the cut.
    const QString dluga = QString(70, u'a') + QStringLiteral("_b.jpg");
    const struct
    {
        const char *what;
        QString nazwa;
        std::uint32_t rodzaj;
        QString wynik;
    } cases[] = {
            {"the stages document", QStringLiteral("z123-261229-12.xml"), 4,
             QStringLiteral("12345_z123-261229-12_00000004_00_261229100509.xml")},
            {"underscores become dashes", QStringLiteral("CMR_1.jpg"), 0,
             QStringLiteral("12345_CMR-1_00000000_00_261229100509.jpg")},
            {"kinds in upper-case hex", QStringLiteral("a.bcr"), 11,
             QStringLiteral("12345_a_0000000B_00_261229100509.bcr")},
            {"a long name keeps 64 characters and its extension", dluga, 0,
             QStringLiteral("12345_") + QString(64, u'a')
                     + QStringLiteral("_00000000_00_261229100509.jpg")},
            {"a name of three characters is all extension", QStringLiteral("abc"), 0,
             QStringLiteral("12345__00000000_00_261229100509abc")},
            {"an empty name", QString(), 0, QStringLiteral("12345__00000000_00_261229100509")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NazwaPlikuTerminala(12345, c.nazwa, c.rodzaj, t), c.wynik) << c.what;

    // An ".apk" may have up to 20000000 bytes, whatever the case of its extension. The ".jpg" gets
    // 524288, which is 512 * 1024.
    EXPECT_EQ(velmo::zlecenia::LimitRozmiaruPliku(QStringLiteral("app.apk")), 20000000);
    EXPECT_EQ(velmo::zlecenia::LimitRozmiaruPliku(QStringLiteral("APP.APK")), 20000000);
    EXPECT_EQ(velmo::zlecenia::LimitRozmiaruPliku(QStringLiteral("a.jpg")), 524288);
}

// Each case breaks a valid order in one way, or in two to show which is reported first. A failure
// must give exactly one message and leave neither a pending sending nor a route request.
TEST_F(WysylanieZlecenia, TheChecksStopAtTheFirstFailureWithItsTextAndCaption)
{
    struct Case
    {
        const char *what;
        // Applied to a freshly reset order just before the click.
        std::function<void(TNW_Commision &)> zmiana;
        std::int32_t mapa;
        QString tekst, podpis;
    };
    const Case cases[] = {
            {"no stages", [](TNW_Commision &z) { z.ClearStages(); }, 1,
             QStringLiteral("Brak etapów w zleeniu."), QStringLiteral("Edytor zleceń")},
            {"sent already", [](TNW_Commision &z) { z.SentToRQ = true; }, 1,
             QStringLiteral("Zlecenie 0003/261229 już jest wysłane."), QStringLiteral("Zlecenia")},
            {"arrivals out of order",
             [](TNW_Commision &z) { z.Stage(2)->Arrival = wysylkaChwila(29, 11); }, 1,
             QStringLiteral("Błędna data etapu nr 3"), QStringLiteral("Edytor zleceń")},
            {"no vehicle", [](TNW_Commision &z) { z.VehicleId = 0; }, 1,
             QStringLiteral("Nie wybrano pojazdu!"), QStringLiteral("Zlecenia")},
            {"an address missing", [](TNW_Commision &z) { z.Stage(1)->Address.clear(); }, 1,
             QStringLiteral("Etap 2: Nie podano adresu"), QStringLiteral("Uwaga")},
            {"a title missing, address first",
             [](TNW_Commision &z) {
                 // The second stage lacks its title and the third its address. The message names
                 // stage 2, so the checks go stage by stage and not first through all the
                 // addresses.
                 z.Stage(1)->Title.clear();
                 z.Stage(2)->Address.clear();
             },
             1, QStringLiteral("Etap 2: Nie podano tematu"), QStringLiteral("Uwaga")},
            {"a template for PTV on a Sygic terminal",
             [](TNW_Commision &z) { z.SetNavigationType(QStringLiteral("ptv")); }, 2,
             QStringLiteral("Wybrany szablon jest niezgodny z nawigacją pojazdu. Wybierz inny "
                            "pojazd lub zmień szablon."),
             QString()},
            {"a Sygic template where the question failed",
             [](TNW_Commision &z) { z.SetNavigationType(QStringLiteral("sygic")); }, -2,
             QStringLiteral("Wybrany szablon jest niezgodny z nawigacją pojazdu. Wybierz inny "
                            "pojazd lub zmień szablon."),
             QString()},
    };
    for (const Case &c : cases) {
        // The reset must come before the change below, or the damage of the previous case would be
        // reported instead.
        noweZlecenie();
        ui->clear();
        most.WyczyscSkrypty();
        // The navigation service reads this field during the click, so it has to be set
        // beforehand.
        mapa = c.mapa;
        c.zmiana(edytor.Zlecenie);
        EXPECT_FALSE(edytor.SendBtnClick()) << c.what;
        const auto m = ui->callsOf(QStringLiteral("message"));
        // Exactly one message, since the texts below are read from the first entry.
        ASSERT_EQ(m.size(), 1) << c.what;
        EXPECT_EQ(m[0].text, c.tekst) << c.what;
        EXPECT_EQ(m[0].caption, c.podpis) << c.what;
        EXPECT_FALSE(edytor.WysylanieOczekuje) << c.what;
        EXPECT_TRUE(most.Skrypty().isEmpty()) << c.what;
    }
}

// A terminal answer of 2 sets the order to "sygic" and the other answers to "ptv", even where the
// service failed or the order held an unknown name such as "abc".
TEST_F(WysylanieZlecenia, TheNavigationFollowsTheTerminalAndTheRouteIsAskedThroughAllStations)
{
    const struct
    {
        std::int32_t mapa;
        const char *nav, *wynik;
    } cases[] = {
            {2, "", "sygic"},   {2, "sygic", "sygic"}, {1, "", "ptv"},
            {-2, "ptv", "ptv"}, {0, "abc", "ptv"},     {-1, "", "ptv"},
    };
    for (const auto &c : cases) {
        mapa = c.mapa;
        // Every round must start with nothing pending, because a successful click leaves the order
        // waiting for its route.
        edytor.WysylanieOczekuje = false;
        // Clearing here leaves the scripts of the last round alone for the comparison after the
        // loop.
        most.WyczyscSkrypty();
        edytor.Zlecenie.SetNavigationType(QLatin1String(c.nav));
        EXPECT_TRUE(edytor.SendBtnClick()) << c.mapa << c.nav;
        EXPECT_EQ(zapytanyPojazd, 12);
        EXPECT_EQ(edytor.Zlecenie.GetNavigationType(), QLatin1String(c.wynik)) << c.mapa << c.nav;
        EXPECT_TRUE(edytor.WysylanieOczekuje);
    }
    // Old waypoints are cleared first, then all stations are added in travel order, and the
    // calculation is asked for last. Coordinates are floats, so 52.05 prints as 52.049999.
    EXPECT_EQ(most.Skrypty(),
              QStringList({QStringLiteral("g_markers.clearWaypoints()"),
                           QStringLiteral("g_markers.addWaypoint(52.000000, 17.000000)"),
                           QStringLiteral("g_markers.addWaypoint(52.049999, 17.049999)"),
                           QStringLiteral("g_markers.addWaypoint(52.099998, 17.100000)"),
                           QStringLiteral("g_markers.addWaypoint(52.200001, 17.200001)"),
                           QStringLiteral("g_markers.calculateRoute(true)")}));
    // Vehicle, day, order number and the stage's position counted from 1. A successful click has
    // already filled it in.
    EXPECT_EQ(edytor.Zlecenie.Stage(0)->StageId, QStringLiteral("12-261229-3-1"));
    EXPECT_TRUE(wyslane.empty()) << "nothing goes before the route";
}

TEST_F(WysylanieZlecenia, OneStageGivesTooFewStagesAndNothingIsSent)
{
    TNW_Commision &z = edytor.Zlecenie;
    // Deleted from the end, so that removing one stage does not shift the index of the other.
    z.DeleteStage(2);
    z.DeleteStage(1);
    // A single stage passes the checks of the click; that a route needs more shows only when the
    // page's answer arrives.
    ASSERT_TRUE(edytor.SendBtnClick());
    edytor.PrzyjmijTrase(QStringLiteral("52.0,17.0,0"), QString(), QString(), 1, 1, QString());
    const auto m = ui->callsOf(QStringLiteral("message"));
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].text, QStringLiteral("Za mało etapów aby utworzyć trasę"));
    EXPECT_EQ(m[0].caption, QStringLiteral("Edytor zleceń"));
    EXPECT_TRUE(wyslane.empty());
    // The order keeps its state: no route, not marked as sent, and no alarms sent.
    EXPECT_FALSE(z.Route);
    EXPECT_FALSE(z.SentToRQ);
    EXPECT_EQ(alarmy, 0);
}

// The complete path of a successful sending: stages document, navigation file and pictures go out
// in this order, then the alarms; the order is stored as sent and leaves the list of drafts.
TEST_F(WysylanieZlecenia, TheRouteSendsStagesNavigationPicturesAndAlarmsAndMarksTheOrderSent)
{
    mapa = 2; // Sygic: the navigation file is ".sgc"
    const QString cmr = plik(QStringLiteral("CMR_1.jpg"), 1000);
    edytor.Zlecenie.Stage(1)->Files << cmr;
    // the order is the box's second draft
    edytor.Niewyslane.Add(edytor.Zlecenie);
    // The same order is added twice to give two drafts. Entry 1 matches the position 1 chosen
    // below, and the draft list and its captions must both lose that entry.
    edytor.Niewyslane.Add(edytor.Zlecenie);
    edytor.PozycjeNiewyslanych << QStringLiteral("inne") << edytor.Zlecenie.CommisionNo;
    edytor.IndeksNiewyslanego = 1;
    QStringList pole;
    // Catches the captions that the editor passes to its view after the list has changed.
    edytor.widok.niewyslane = [&pole](const QStringList &l) {
        pole = l;
    };

    wyslij();

    // Asserted because the checks below index three files; on failure the messages shown to the
    // user help to find the reason.
    ASSERT_EQ(wyslane.size(), 3u) << komunikaty().join(u'|').toStdString();
    for (const auto &w : wyslane)
        EXPECT_EQ(w.folder, QByteArray("\\QLDT\\Wyslane\\"));
    // The stages document has kind 4, the navigation file 11, written as hex 0000000B, and the
    // picture 0.
    EXPECT_EQ(wyslane[0].nazwa, QByteArray("40123_z12-261229-3_00000004_00_261229100509.xml"));
    EXPECT_TRUE(wyslane[0].dane.contains("<ROZLADUNEK")) << wyslane[0].dane.left(200).data();
    EXPECT_TRUE(wyslane[0].dane.contains("TYP=\"sygic\""));
    EXPECT_EQ(wyslane[1].nazwa, QByteArray("40123_12-261229-3-ztr_0000000B_00_261229100509.sgc"));
    EXPECT_FALSE(wyslane[1].dane.isEmpty());
    // The picture's base gets the stage's identifier without dashes: "CMR-1" followed by 12,
    // 261229, 3 and 2 for the second stage.
    EXPECT_EQ(wyslane[2].nazwa, QByteArray("40123_CMR-11226122932_00000000_00_261229100509.jpg"));
    EXPECT_EQ(wyslane[2].dane, QByteArray(1000, 'j'));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("temp/z12-261229-3.xml"))));
    EXPECT_EQ(alarmy, 1);

    EXPECT_EQ(komunikaty(), QStringList{QStringLiteral("Zlecenie wysłane.")});
    const TNW_Commision &z = edytor.Zlecenie;
    EXPECT_TRUE(z.SentToRQ);
    EXPECT_TRUE(z.Route);
    EXPECT_FALSE(edytor.WysylanieOczekuje);
    // The sent mark has to reach the store and not just the order in memory.
    EXPECT_TRUE(magazyn.pliki[z.IniFolder() + "|12-3.ini"].contains("SentToRQ=1"));
    // -1 means that no draft is selected, as the one that was has been removed.
    EXPECT_EQ(edytor.IndeksNiewyslanego, -1);
    EXPECT_EQ(edytor.Niewyslane.Count(), 1);
    EXPECT_EQ(pole, QStringList{QStringLiteral("inne")});

    // a route asked later for the map alone sends nothing again
    wyslane.clear();
    // A route is accepted at any time, but files go out only while WysylanieOczekuje is set, and
    // the sending above has cleared it.
    edytor.PrzyjmijTrase(QStringLiteral("52.0,17.0,0;52.2,17.2,2"), QString(), QString(), 4, 2,
                         QString());
    EXPECT_TRUE(wyslane.empty());
}

TEST_F(WysylanieZlecenia, AStagesDocumentTheServerRefusesEndsSendingAndTheNextRouteTriesAgain)
{
    // Set before the first file, so the stages document itself is refused; the navigation file and
    // the alarms must then not be tried.
    bladSerwera = 2;
    wyslij();
    ASSERT_EQ(wyslane.size(), 1u);
    EXPECT_EQ(komunikaty(), QStringList{QStringLiteral("Problem z wysłaniem zlecenia: 2")});
    // The sending stays pending after the refusal. That is why the route given below sends again
    // without another click.
    EXPECT_TRUE(edytor.WysylanieOczekuje);
    EXPECT_FALSE(edytor.Zlecenie.SentToRQ);
    EXPECT_EQ(alarmy, 0);

    bladSerwera = 0;
    edytor.PrzyjmijTrase(QStringLiteral("52.0,17.0,0;52.2,17.2,2"), QString(), QString(), 4, 2,
                         QString());
    EXPECT_TRUE(edytor.Zlecenie.SentToRQ);
    EXPECT_FALSE(edytor.WysylanieOczekuje);
}

// The alarms go last and their failure does not undo the sending: the user is told about it first
// and then that the order was sent.
TEST_F(WysylanieZlecenia, AlarmsTheServerDidNotTakeAreToldAndTheOrderIsStillSent)
{
    statusAlarmow = 255;
    wyslij();
    EXPECT_EQ(alarmy, 1);
    EXPECT_EQ(komunikaty(), QStringList({QStringLiteral("Nie wysłano alarmów zlecenia: 255"),
                                         QStringLiteral("Zlecenie wysłane.")}));
    EXPECT_TRUE(edytor.Zlecenie.SentToRQ);
}

TEST_F(WysylanieZlecenia, TheSizeLimitsAndTheAttachmentsAnOrderMaySend)
{
    // Ten million bytes are far above the general limit but below that of an ".apk", so acceptance
    // proves that the larger limit was used.
    const QString apk = plik(QStringLiteral("app.apk"), 10000000);
    const QString duzy = plik(QStringLiteral("skan.jpg"), 600000);
    // Exactly the limit of 524288 bytes, which is still accepted; a file is too big only above it.
    const QString granica = plik(QStringLiteral("max.jpg"), 524288);
    const QString nieJpg = plik(QStringLiteral("notatki.txt"), 10);
    TWysylanieZlecenia &w = edytor.wysylanie();

    EXPECT_EQ(w.WyslijPlikDoTerminala(1, apk, std::nullopt, 0), TWysylanieZlecenia::Wynik::Wyslany);
    ASSERT_EQ(wyslane.size(), 1u);
    EXPECT_EQ(wyslane[0].dane.size(), 10000000);
    EXPECT_EQ(w.WyslijPlikDoTerminala(1, duzy, std::nullopt, 0),
              TWysylanieZlecenia::Wynik::Odrzucony);
    EXPECT_EQ(komunikaty(), QStringList{QStringLiteral("Za duży plik: ") + duzy});
    EXPECT_EQ(ui->callsOf(QStringLiteral("message"))[0].caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(w.WyslijPlikDoTerminala(1, granica, std::nullopt, 0),
              TWysylanieZlecenia::Wynik::Wyslany);
    EXPECT_EQ(w.WyslijPlikDoTerminala(1, sciezka(QStringLiteral("brak.bcr")), std::nullopt, 11),
              TWysylanieZlecenia::Wynik::Nieczytelny);
    // Only the ".apk" and the file of exactly the limit reached the service. The oversized and the
    // unreadable ones were stopped before it.
    EXPECT_EQ(wyslane.size(), 2u);

    // attachments: a path that is not a regular ".jpg" is refused unread, the rest are sent
    ui->clear();
    wyslane.clear();
    // Normally the click fills these in. Here the attachments are sent directly, and their names
    // need the stage identifiers.
    edytor.Zlecenie.FillStageIds();
    // In turn: a wrong extension, a missing file, a folder, a picture of exactly the limit and one
    // that is too big. Only the fourth may be sent.
    edytor.Zlecenie.Stage(0)->Files = {nieJpg, sciezka(QStringLiteral("brak.jpg")),
                                       folder.file(QStringLiteral("zal")), granica, duzy};
    // True although four of the five files were turned down: a refused attachment is reported and
    // skipped, and the rest go on.
    EXPECT_TRUE(w.WyslijZalaczniki(7));
    ASSERT_EQ(wyslane.size(), 1u);
    EXPECT_TRUE(wyslane[0].nazwa.startsWith("7_max1226122931_00000000_00_"));
    const QStringList m = komunikaty();
    // One message for each refused file, in the order of the list; the accepted picture gives
    // none.
    ASSERT_EQ(m.size(), 4);
    EXPECT_TRUE(m[0].endsWith(nieJpg));
    EXPECT_TRUE(m[1].endsWith(sciezka(QStringLiteral("brak.jpg"))));
    EXPECT_TRUE(m[2].endsWith(folder.file(QStringLiteral("zal"))));
    EXPECT_EQ(m[3], QStringLiteral("Za duży plik: ") + duzy);
}
