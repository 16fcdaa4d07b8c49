// The documents of an order: the preview document in its exact form, the stages document with
// each stage's share of the routed path, its refusals, and the whole route's navigation file.
#include "orders/NW_Zlecenia.h"
#include "support/TestSupport.h"

#include <QDomDocument>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace GeometriaTrasy;

// Stages with 0, 2 and 1 waypoints: six stations, so the routed path has legs 0..4, two
// magnetic points each.
void trzyEtapy(TNW_Commision &z)
{
    z.VehicleId = 123;
    z.DayFolder = QStringLiteral("261229");
    z.SetNumber(12);
    // The stations run stage 0, two waypoints, stage 1, one waypoint, stage 2. Legs 0 to 2
    // therefore lead to stage 1 and legs 3 and 4 to stage 2, which is the split the tests below
    // expect.
    const int wpt[] = {0, 2, 1};
    for (int i = 0; i < 3; ++i) {
        TNW_CommisionStage *s = z.AddStage(QStringLiteral("Etap %1").arg(i + 1));
        s->IntName = QStringLiteral("ZALADUNEK");
        s->Lat = 52.0f + float(i);
        s->Lon = 20.0f + float(i);
        // TDateTime counts days, so 46385.5 is noon on 2026-12-29 and each further stage is
        // planned for noon one day later.
        s->Arrival = 46385.5 + i;
        for (int w = 0; w < wpt[i]; ++w)
            s->AddWaypoint(52.5f + float(i) + 0.1f * float(w), 20.5f + float(i));
    }
    z.FillStageIds();
    // Ten points result, with X running from 20.0 to 20.9; leg 3, for example, gives 20.6 and
    // 20.7. The last member is the leg index by which a stage's share of the path is picked.
    for (int leg = 0; leg < 5; ++leg)
        for (int k = 0; k < 2; ++k)
            z.RoutePoints.push_back({20.0 + leg * 0.2 + k * 0.1, 52.0 + leg * 0.2, 45, 0.01, leg});
}

// What a stage element says about its route: the TYP attribute and the request text held in the
// CDATA section of TRASA.
struct Trasa
{
    QString typ;
    QString zadanie;
};

// Reads the stages document back through a real XML parser, so a document that is not well formed
// fails here. The result has one entry per child of the root, in document order; a stage without
// TRASA would give two empty strings.
std::vector<Trasa> trasy(const QString &xml)
{
    QDomDocument d;
    EXPECT_TRUE(bool(d.setContent(xml)));
    std::vector<Trasa> w;
    for (QDomElement e = d.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement()) {
        const QDomElement t = e.firstChildElement(QStringLiteral("TRASA"));
        w.push_back({t.attribute(QStringLiteral("TYP")), t.firstChild().toCDATASection().data()});
    }
    return w;
}

// A parsed document's line ends are LF (XML reading normalises CR LF).
QString lf(QString t)
{
    // Expected request texts are built with CR LF, so they pass through here before being compared
    // with text taken from a parsed document.
    return t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// Takes the points of `ile` legs starting at leg `od` through the order's own method, so the
// expected requests below use the same selection as the document. legi(z, 3, 2) gives the four
// points of legs 3 and 4.
std::vector<TPunktMagnetyczny> legi(const TNW_Commision &z, int od, int ile)
{
    std::vector<TPunktMagnetyczny> w;
    z.FindPointsForStage(od, ile, w);
    return w;
}

TEST(NwDokumentyEtapy, EachStageTakesItsLegs)
{
    TNW_Commision z;
    trzyEtapy(z);
    z.Route = true;
    // Both flags are set, so the lack of a routed request for stage 0 comes from its having no
    // legs and not from a switched-off flag.
    z.RouteForFirstStage = true;
    const std::optional<QString> xml = z.BuildStagesXML();
    ASSERT_TRUE(xml);
    const std::vector<Trasa> t = trasy(*xml);
    ASSERT_EQ(t.size(), 3u);
    // NAV empty: the one-station request is Sygic's and keeps the empty type; stage 0 has no
    // legs of its own (Count 0) and keeps it
    EXPECT_EQ(t[0].typ, QString());
    EXPECT_EQ(t[0].zadanie, TekstCeluSygic(20.0, 52.0));
    // stage 1: legs 0..2 from stage 0 through its two waypoints; routes are PTV unless "sygic"
    const auto &s = z.Stages;
    // The station list of a routed request starts where the vehicle comes from, the previous
    // stage, and ends at the stage itself. Points are X then Y, so longitude 20 comes before
    // latitude 52. Here that makes four stations for three legs.
    std::vector<TPunktXY> w1 = {{20, 52}};
    w1.insert(w1.end(), s[1]->Waypoints.begin(), s[1]->Waypoints.end());
    w1.push_back({21, 53});
    EXPECT_EQ(t[1].typ, QStringLiteral("ptv"));
    EXPECT_EQ(t[1].zadanie,
              lf(*TekstTrasyPTV(QStringLiteral("Etap2"), legi(z, 0, 3), w1, std::nullopt)));
    // Points of leg n are written in the section of station n + 2, the station where the leg ends,
    // so leg 2 needs Station4.
    EXPECT_TRUE(t[1].zadanie.contains(QStringLiteral("[Station4Segmentcenters]")));
    // stage 2: legs 3..4 rebased to 0..1
    std::vector<TPunktXY> w2 = {{21, 53}};
    w2.insert(w2.end(), s[2]->Waypoints.begin(), s[2]->Waypoints.end());
    w2.push_back({22, 54});
    EXPECT_EQ(t[2].zadanie,
              lf(*TekstTrasyPTV(QStringLiteral("Etap3"), legi(z, 3, 2), w2, std::nullopt)));
    EXPECT_EQ(legi(z, 3, 2).size(), 4u);
    // With the legs renumbered from 0, two legs fill the sections of Station2 and Station3. Legs
    // left as 3 and 4 would point past the three stations of this request.
    EXPECT_FALSE(t[2].zadanie.contains(QStringLiteral("[Station4Segmentcenters]")));

    // "sygic" routes every stage with the Sygic request
    z.SetNavigationType(QStringLiteral("sygic"));
    const std::vector<Trasa> ts = trasy(*z.BuildStagesXML());
    EXPECT_EQ(ts[1].typ, QStringLiteral("sygic"));
    // The Sygic request is one line of JSON without line breaks, so no line end conversion is
    // needed here.
    EXPECT_EQ(ts[1].zadanie, *TekstTrasySygic(legi(z, 0, 3), w1));
    // without its own flag stage 0 gets no route at all, and without Route nobody does
    z.RouteForFirstStage = false;
    z.Route = false;
    z.SetNavigationType(QStringLiteral("ptv"));
    // Every stage now falls back to a request with itself as the one destination, built from its
    // own address and position. With the type set to "ptv" the TYP attribute is filled in, unlike
    // the empty type above.
    const std::vector<Trasa> tp = trasy(*z.BuildStagesXML());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tp[std::size_t(i)].typ, QStringLiteral("ptv"));
        const auto &e = *s[std::size_t(i)];
        EXPECT_EQ(tp[std::size_t(i)].zadanie,
                  lf(TekstCeluPTV(e.Address, std::nullopt, e.Lon, e.Lat)));
    }
}

TEST(NwDokumentyEtapy, StageElementInItsOrder)
{
    TNW_Commision z;
    z.VehicleId = 7;
    z.DayFolder = QStringLiteral("261229");
    z.WersjaSzablonu = 12;
    z.SetNumber(8);
    TNW_CommisionStage *s = z.AddStage(QStringLiteral("Rozładunek"));
    s->IntName = QStringLiteral("ROZLADUNEK");
    s->Title = QStringLiteral("Tytuł \"A\" & B");
    s->SetMessageText(QStringLiteral("Pierwsza\r\nDruga"));
    // Five seconds are added as 5/86400 of a day, which checks that DATACZAS keeps the seconds:
    // 12:00:05.
    s->Arrival = 46385.5 + 1.0 / 86400 * 5;
    z.FillStageIds();
    QString xml = *z.BuildStagesXML();
    // The stage has no position, so its request is the one for the point 0, 0. Building it with
    // the production function keeps this test on the element order, the escaping and the
    // identifiers: 7-261229-8-1 is vehicle, day, order number and stage, while NRZLECENIA pads the
    // number to four digits.
    const QString cel = TekstCeluSygic(0, 0);
    EXPECT_EQ(xml,
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                             "<ZLECENIE><ROZLADUNEK VER=\"12\" DATACZAS=\"2026-12-29 12:00:05\" "
                             "TYTUL=\"Tytuł &quot;A&quot; &amp; B\"><IDZLECENIA>7-261229-8-1"
                             "</IDZLECENIA><NRZLECENIA>0008/261229</NRZLECENIA><NRETAPU>1"
                             "</NRETAPU><INFO>Pierwsza&#13;&#10;Druga</INFO><TRASA TYP=\"\">"
                             "<![CDATA[")
                      + cel + QStringLiteral("]]></TRASA></ROZLADUNEK></ZLECENIE>"));
    // the character references read back as the line break
    QDomDocument d;
    // An XML parser turns a literal CR LF into LF but leaves character references alone, so INFO
    // needs &#13;&#10; to bring the message's line break back unchanged.
    ASSERT_TRUE(bool(d.setContent(xml)));
    EXPECT_EQ(d.documentElement()
                      .firstChildElement()
                      .firstChildElement(QStringLiteral("INFO"))
                      .text(),
              QStringLiteral("Pierwsza\r\nDruga"));

    // files: PLIKI with the name without its folder and the server's name
    s->Files << QStringLiteral("C:\\dok\\CMR_1.pdf");
    // PLIKI comes after TRASA and appears once the stage has a file; the exact document above has
    // none. The folder is cut at the backslash.
    xml = *z.BuildStagesXML();
    EXPECT_TRUE(xml.contains(QStringLiteral("</TRASA><PLIKI><PLIK SNAZWA=\"CMR-1726122981.pdf\">"
                                            "CMR_1.pdf</PLIK></PLIKI></ROZLADUNEK>")));

    // An order without stages still gives a document, with the root element closed in its own tag.
    TNW_Commision pusty;
    EXPECT_EQ(*pusty.BuildStagesXML(),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ZLECENIE/>"));
}

TEST(NwDokumentyEtapy, InvalidStageNamesRefused)
{
    // IntName becomes the element's name, so it must be a valid XML name: not empty, not starting
    // with a digit, and free of blanks and markup characters. The colon is refused too, as XML
    // uses it for namespace prefixes.
    const char *zle[] = {"", "1ETAP", "ETAP PIERWSZY", "A<B", "xml:etap", "E&"};
    for (const char *nazwa : zle) {
        TNW_Commision z;
        z.AddStage(QStringLiteral("Załadunek"))->IntName = QStringLiteral("ZALADUNEK");
        z.AddStage(QStringLiteral("Dziwny"))->IntName = QString::fromUtf8(nazwa);
        QString blad;
        EXPECT_FALSE(z.BuildStagesXML(&blad)) << nazwa;
        // The first stage is valid, so the message has to point at the second, counted from 1 and
        // with its display name.
        EXPECT_TRUE(blad.contains(QStringLiteral("Etap nr 2 (Dziwny)"))) << blad.toStdString();
    }
    TNW_Commision z;
    // Letters outside ASCII are allowed, and so are digits, dots, hyphens and underscores after
    // the first character. The display name may be empty.
    z.AddStage(QString())->IntName = QStringLiteral("ZAŁADUNEK_2.a-b");
    EXPECT_TRUE(z.BuildStagesXML());
}

TEST(NwDokumentyEtapy, StaleLegIndexesRefused)
{
    TNW_Commision z;
    trzyEtapy(z);
    z.Route = true;
    z.SetNavigationType(QStringLiteral("sygic"));
    // Building succeeds before the waypoints are cleared, so the refusal below can come from that
    // change alone. Afterwards four stations remain, while legs 0 to 4 need six.
    ASSERT_TRUE(z.BuildStagesXML());
    // the waypoints changed without routing again: the path's legs run beyond the stations
    z.Stage(1)->ClearWaypoints();
    QString blad;
    EXPECT_FALSE(z.BuildStagesXML(&blad));
    EXPECT_TRUE(blad.contains(QStringLiteral("Etap nr 2 (Etap 2)"))) << blad.toStdString();
    // the whole route's file is refused as well, and no file is left
    velmo::test::TempProgramFolder dir;
    // The temporary folder's path ends with a separator, which is cut off because the saving
    // method puts its own between folder and file name.
    EXPECT_FALSE(z.SaveNavigationFile(dir.path().chopped(1), &blad));
    EXPECT_FALSE(dir.exists(QStringLiteral("123-261229-12-ztr.sgc")));
}

TEST(NwDokumentyPodglad, ExactDocument)
{
    TNW_Commision z;
    z.Name = QStringLiteral("Zlecenie <1>");
    z.VehicleId = 123;
    z.DriverId = 4;
    z.DayFolder = QStringLiteral("261229");
    z.SetNumber(12);
    TNW_CommisionStage *s = z.AddStage(QStringLiteral("Załadunek"));
    s->Address = QStringLiteral("Łódź");
    // Both coordinates are exact in binary floating point, so their text form has no rounding
    // digits to depend on.
    s->Lat = 51.75f;
    s->Lon = -0.5f;
    s->Arrival = 46385.5;
    // The first address goes into EMAIL and the rest into DOD_EMAIL. With a single phone number
    // DOD_SMS stays as an empty element.
    s->NotifyEmail = {QStringLiteral("a@b.pl"), QStringLiteral("c@d.pl")};
    s->NotifySMS = {QStringLiteral("48600")};
    // This stage has no addresses or numbers, so the notification elements are left out
    // altogether. 46386.25 is 06:00 on the next day, written as 261230060000.
    z.AddStage(QStringLiteral("Rozładunek"))->Arrival = 46386.25;
    EXPECT_EQ(
            z.BuildPreviewXML(QStringLiteral("WX 1234"), QStringLiteral("Jan Kowalski")),
            QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                    "<ZLECENIE NAZWA=\"Zlecenie &lt;1&gt;\"><INFO DATA=\"261229\" "
                    "NUMER=\"0012/261229\" "
                    "UID=\"12\"><POJAZD><ID>123</ID><NAZWA>WX "
                    "1234</NAZWA></POJAZD><KIEROWCA><ID>4</ID>"
                    "<NAZWA>Jan Kowalski</NAZWA></KIEROWCA><ETAPY LICZBA=\"2\"><ETAP "
                    "ID=\"1\"><DATA>"
                    "261229120000</DATA><NAZWA>Załadunek</NAZWA><ADRES>Łódź</ADRES><EMAIL>a@b.pl</"
                    "EMAIL>"
                    "<DOD_EMAIL><EMAIL>c@d.pl</EMAIL></DOD_EMAIL><SMS>48600</SMS><DOD_SMS/>"
                    "<POZYCJA LAT=\"51.75\" LON=\"-0.5\"/></ETAP><ETAP "
                    "ID=\"2\"><DATA>261230060000</DATA>"
                    "<NAZWA>Rozładunek</NAZWA><ADRES/><POZYCJA LAT=\"0\" LON=\"0\"/></ETAP></ETAPY>"
                    "<ID_OST_ETAP>2</ID_OST_ETAP></INFO><POSTEP><STATUS ZLECENIE=\"0\" ETAP=\"\"/>"
                    "<DATA/><AKT_ETAP ID=\"0\" XID=\"0\" AKCJA=\"\"/><WIADOMOSC><DATA/><TRESC>"
                    "<![CDATA[]]></TRESC></WIADOMOSC><DANE_GPS><POMIAR/><DATA_GPS/>"
                    "<POZYCJA LAT=\"0\" LON=\"0\"/><LKM/></DANE_GPS></POSTEP><ETA><AKT_ETAP/>"
                    "<ZLECENIE/></ETA></ZLECENIE>"));
}

TEST(NwDokumentyPodglad, OrderWithoutStagesAndSent)
{
    TNW_Commision z;
    // Being sent shows as ZLECENIE="1" in STATUS, where the unsent order above has "0".
    z.SentToRQ = true;
    const QString xml = z.BuildPreviewXML(QString(), QString());
    EXPECT_TRUE(xml.contains(QStringLiteral("<ETAPY LICZBA=\"0\"/><ID_OST_ETAP>0</ID_OST_ETAP>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<STATUS ZLECENIE=\"1\" ETAP=\"\"/>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("EMAIL")));
}

TEST(NwDokumentyNawigacja, FileNamedByTheOrder)
{
    velmo::test::TempProgramFolder dir;
    const QString folder = dir.path().chopped(1);
    struct Przypadek
    {
        const char *nav;
        const char *plik;
    };
    // The type decides the extension: "sygic" gives .sgc, while "ptv" and an empty type both give
    // .bcr. The name before it is vehicle, day, order number and a fixed ending.
    const Przypadek tabela[] = {{"sygic", "123-261229-12-ztr.sgc"},
                                {"ptv", "123-261229-12-ztr.bcr"},
                                {"", "123-261229-12-ztr.bcr"}};
    for (const Przypadek &p : tabela) {
        TNW_Commision z;
        trzyEtapy(z);
        z.Route = true;
        z.SetNavigationType(QLatin1String(p.nav));
        QString blad;
        const std::optional<QString> sciezka = z.SaveNavigationFile(folder, &blad);
        ASSERT_TRUE(sciezka) << blad.toStdString();
        EXPECT_EQ(*sciezka, folder + u'/' + QLatin1String(p.plik));
        EXPECT_TRUE(dir.exists(QLatin1String(p.plik)));
    }
    // PTV needs a routed path
    TNW_Commision z;
    trzyEtapy(z);
    // The stages and their stations are still there, so the refusal comes from the missing
    // magnetic points alone.
    z.RoutePoints.clear();
    EXPECT_FALSE(z.SaveNavigationFile(folder));
}

} // namespace
