// The GPX export of the map window's period: the settings file, the waypoints of the load and
// unload activities with the first-activity option, the escaping, the plain coordinates, the UTC
// times and the file of an empty period.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/RoboczeGeometria.h"
#include "reporting/mainmap/MXGlowneMapaGPX.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

using namespace MXGlowneMapaGPX;

// One minute in TDateTime units, which are days.
constexpr double kMin = 1.0 / 1440;
constexpr TDateTime kLipiec = 46204.5; // 2026-07-01 12:00 local

// The position is stored as degrees and minutes with a separate integer fraction, so a coordinate
// can come back slightly rounded. Tests that compare coordinates must read them back from the
// record.
TRekZdarzenieStare zd(double minuta, const QStringList &aktywnosci = {}, double szer = 52.25,
                      double dl = 21.0)
{
    TRekZdarzenieStare r;
    r.UstawCzas(kLipiec + minuta * kMin);
    int dd = 0, fr = 0;
    Robocze::StopnieNaDDMM(szer, dd, fr);
    r.UstawSzerokoscDDMM(std::int16_t(dd));
    r.UstawSzerokoscUlamek(std::int16_t(fr));
    Robocze::StopnieNaDDMM(dl, dd, fr);
    r.UstawDlugoscDDMM(std::int16_t(dd));
    r.UstawDlugoscUlamek(std::int16_t(fr));
    // Without activities the record gets no state block at all; this is the event that makes a gap
    // in a run.
    if (!aktywnosci.isEmpty()) {
        TBlokStanow b{};
        for (int i = 0; i < aktywnosci.size(); ++i) {
            // An entry takes 36 bytes: a number at its start, the name's length at byte 12 and the
            // text from byte 13. 13 + 23 = 36, so a name longer than 23 bytes would run into the
            // next entry and is cut. The code page uses one byte per letter, so bytes and
            // characters agree here.
            const std::size_t o = std::size_t(i) * 36;
            velmo::le::zapisz(b.data() + o, std::int32_t(100 + i));
            const QByteArray n = velmo::toCp1250(aktywnosci[i]).left(23);
            b[o + 12] = std::uint8_t(n.size());
            std::copy(n.begin(), n.end(), b.begin() + std::ptrdiff_t(o + 13));
        }
        r.BlokStanow = b;
    }
    return r;
}

// The pointers lead into z, so z must outlive them and must not grow while they are in use.
std::vector<const TRekZdarzenieStare *> wskazniki(const std::vector<TRekZdarzenieStare> &z)
{
    std::vector<const TRekZdarzenieStare *> out;
    for (const auto &r : z)
        out.push_back(&r);
    return out;
}

// Keeps the lines in file order, so the caller can check that Load comes before Unload. Trimming
// takes off the indent and the carriage return left by splitting at the line feed.
QStringList typyPunktow(const QByteArray &gpx)
{
    QStringList out;
    for (const QByteArray &l : gpx.split('\n'))
        if (l.contains("<type>"))
            out << QString::fromUtf8(l.trimmed());
    return out;
}

TEST(EksportGpx, SettingsFileKeysAnywhereAndTheLastOptionLineDecides)
{
    // Each line tries one rule: a key is found in any letter case and after other words, the value
    // is what the first pair of quotes holds, and what follows is ignored. So "Inne" is dropped,
    // the line without quotes adds nothing, and the two good load lines add up instead of
    // replacing each other.
    const QByteArray tekst = velmo::toCp1250(QStringLiteral("  typeload = \"Załadunek\"\r\n"
                                                            "TYPEUNLOAD=\"Rozładunek\" trailing\r\n"
                                                            "TylkoPierwszaAktywnosc = \"TAK\"\r\n"
                                                            "TypeLoad = no quotes here\n"
                                                            "xx TypeLoad = \"Palety\" \"Inne\"\n"));
    const TUstawienia u = CzytajUstawienia(tekst);
    EXPECT_TRUE(u.TylkoPierwszaAktywnosc);
    EXPECT_EQ(u.Zaladunki, (QStringList{QStringLiteral("Załadunek"), QStringLiteral("Palety")}));
    EXPECT_EQ(u.Rozladunki, QStringList{QStringLiteral("Rozładunek")});
    // only "TAK" in these capitals switches it on; a later line switches it off again
    EXPECT_FALSE(CzytajUstawienia("TylkoPierwszaAktywnosc = \"tak\"").TylkoPierwszaAktywnosc);
    EXPECT_FALSE(
            CzytajUstawienia("TylkoPierwszaAktywnosc = \"TAK\"\nTylkoPierwszaAktywnosc = \"NIE\"")
                    .TylkoPierwszaAktywnosc);
    // With no settings text the option is off.
    EXPECT_FALSE(CzytajUstawienia({}).TylkoPierwszaAktywnosc);
}

TEST(EksportGpx, AnEmptyPeriodGivesTheFrameAndTheNamedRoute)
{
    // Compared byte by byte, so the line ends (CR and LF), the attributes and their order are
    // fixed too. The route element is written even with no points in it.
    EXPECT_EQ(Gpx({}, {}, {}),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
                         "<gpx version=\"1.1\" creator=\"GPX Editor 1.3.83.1509\" "
                         "xmlns=\"http://www.topografix.com/GPX/1/1\" "
                         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                         "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
                         "http://www.topografix.com/GPX/1/1/gpx.xsd\">\r\n"
                         "<rte>\r\n"
                         "   <name>Google Map Route #1</name>\r\n"
                         "</rte>\r\n"
                         "</gpx>\r\n"));
}

TEST(EksportGpx, WaypointsOfLoadAndUnloadActivities)
{
    const QString L = QStringLiteral("Załadunek"), U = QStringLiteral("Rozładunek"),
                  X = QStringLiteral("Tankowanie");
    struct Przypadek
    {
        const char *opis;
        bool pierwsza;
        std::vector<QStringList> zdarzenia;
        QStringList typy;
    };
    const QString load = QStringLiteral("<type>Load</type>");
    const QString unload = QStringLiteral("<type>Unload</type>");
    // A run lasts while consecutive events carry the activity. With the first-only option, {L},
    // {U}, {L, U} gives three waypoints: the third event has no L just before it, so Load is
    // written again, but U was there, so Unload is not.
    const std::vector<Przypadek> przypadki{
            {"three in a row, first only", true, {{L}, {L, X}, {L}}, {load}},
            {"three in a row, every one", false, {{L}, {L}, {L}}, {load, load, load}},
            {"a gap ends the run", true, {{L}, {}, {L}}, {load, load}},
            {"another activity does not end it", true, {{L}, {X, L}, {L}}, {load}},
            {"load and unload of one name, Load first",
             false,
             {{QStringLiteral("Obie")}},
             {load, unload}},
            {"each list keeps its own run", true, {{L}, {U}, {L, U}}, {load, unload, load}},
            {"letter case ignored, Polish letters too",
             false,
             {{QStringLiteral("ZAŁADUNEK")}},
             {load}},
            {"an unlisted name writes nothing", false, {{X}}, {}},
    };
    TUstawienia u;
    u.Zaladunki = {L, QStringLiteral("Obie")};
    // "obie" is in lower case here and "Obie" in the load list, so the single event matches both
    // lists only when letter case is ignored.
    u.Rozladunki = {U, QStringLiteral("obie")};
    for (const Przypadek &p : przypadki) {
        std::vector<TRekZdarzenieStare> z;
        // The events are a minute apart, and the index serves as the minute.
        for (std::size_t i = 0; i < p.zdarzenia.size(); ++i)
            z.push_back(zd(double(i), p.zdarzenia[i]));
        u.TylkoPierwszaAktywnosc = p.pierwsza;
        const QByteArray gpx
                = Gpx(wskazniki(z), u, [](double, double) { return QStringLiteral(" "); });
        EXPECT_EQ(typyPunktow(gpx), p.typy) << p.opis;
        // one route point per position whatever the waypoints
        EXPECT_EQ(gpx.count("<rtept "), qsizetype(z.size())) << p.opis;
    }
}

TEST(EksportGpx, WaypointLinesNamesCutToTwentyCharactersAndEscaped)
{
    // 23 characters, the most an activity entry holds
    const QString dluga = QStringLiteral("Rozład. & <palet> rampa");
    TUstawienia u;
    u.Rozladunki = {dluga};
    u.TylkoPierwszaAktywnosc = true;
    std::vector<TRekZdarzenieStare> z{zd(0, {dluga}, 52.3538633333333, 21.0123)};
    const QByteArray gpx = Gpx(wskazniki(z), u, [](double, double) {
        return QStringLiteral("Łódź Piotrkowska \"B&B\"");
    });
    const QString tekst = QString::fromUtf8(gpx);
    const int a = tekst.indexOf(QStringLiteral("<wpt "));
    ASSERT_GE(a, 0);
    const int b = tekst.indexOf(QStringLiteral("</wpt>\r\n"), a);
    ASSERT_GT(b, a);
    // The 8 added is the length of the closing tag with its line end, so the split yields seven
    // lines and an empty last piece, the eight checked below.
    const QStringList linie = tekst.mid(a, b - a + 8).split(QStringLiteral("\r\n"));
    // The expected text is built from the stored position, not from the literals above, because
    // storing may round them.
    const double szer = Robocze::DDMMNaStopnie(z[0].SzerokoscDDMM(), z[0].SzerokoscUlamek());
    const double dl = Robocze::DDMMNaStopnie(z[0].DlugoscDDMM(), z[0].DlugoscUlamek());
    ASSERT_EQ(linie.size(), 8);
    EXPECT_EQ(linie[0],
              QStringLiteral("<wpt lat=\"%1\" lon=\"%2\">")
                      .arg(QString::fromLatin1(Liczba(szer)), QString::fromLatin1(Liczba(dl))));
    // The hour depends on the time zone of the machine, so the check stops after the date.
    EXPECT_TRUE(linie[1].startsWith(QStringLiteral("     <time>2026-07-01T")));
    // the first 20 characters of the whole name, then escaped (the cut counts characters)
    EXPECT_EQ(linie[2], QStringLiteral("     <name>Rozład. &amp; &lt;palet&gt; ra</name>"));
    EXPECT_EQ(linie[3], QStringLiteral("     <desc>Łódź Piotrkowska &quot;B&amp;B&quot;</desc>"));
    EXPECT_EQ(linie[4], QStringLiteral("     <sym>Dot</sym>"));
    EXPECT_EQ(linie[5], QStringLiteral("     <type>Unload</type>"));
    EXPECT_EQ(linie[6], QStringLiteral("</wpt>"));
    // the lookup takes the whole name: its first 20 characters alone are not listed
    u.Rozladunki = {dluga.left(20)};
    // Listing just the shortened form finds nothing, so the cut to 20 characters applies to the
    // written name and not to the comparison.
    EXPECT_EQ(Gpx(wskazniki(z), u, {}).count("<wpt "), 0);
    // without the option the description stays empty and no address is asked
    u.Rozladunki = {dluga};
    u.TylkoPierwszaAktywnosc = false;
    bool zapytano = false;
    // The address lookup may be costly, so it must not run when its result is not written; the
    // flag records any call.
    const QByteArray bez = Gpx(wskazniki(z), u, [&](double, double) {
        zapytano = true;
        return QString();
    });
    EXPECT_TRUE(bez.contains("     <desc></desc>\r\n"));
    EXPECT_FALSE(zapytano);
}

TEST(EksportGpx, CoordinatesArePlainDecimals)
{
    struct Przypadek
    {
        double v;
        const char *tekst;
    };
    // Common number formatting turns 0.00001 into 1e-05, a form these coordinates must not take.
    // The long values keep all their 15 digits, and 21 gets no decimal point.
    for (const Przypadek &p : {Przypadek{52.3538633333333, "52.3538633333333"}, Przypadek{21, "21"},
                               Przypadek{-0.5, "-0.5"}, Przypadek{0.00001, "0.00001"},
                               Przypadek{-0.0000123, "-0.0000123"}, Przypadek{0, "0"},
                               Przypadek{179.99999999999, "179.99999999999"}}) {
        EXPECT_EQ(Liczba(p.v), QByteArray(p.tekst)) << p.tekst;
    }
}

TEST(EksportGpx, TimesAreUtc)
{
    // The zone is a process-wide setting, so the old value is kept and put back at the end. The
    // checks between are EXPECT and not ASSERT, so a failed one does not skip the restoring.
    const QByteArray stara = qgetenv("TZ");
    qputenv("TZ", "Europe/Warsaw");
    // Changing the variable alone is not enough: tzset makes the C library read it again, here and
    // after the restoring.
    tzset();
    // summer: two hours ahead; winter: one
    EXPECT_EQ(CzasUTC(kLipiec), QByteArray("2026-07-01T10:00:00Z"));
    EXPECT_EQ(CzasUTC(46023.5), QByteArray("2026-01-01T11:00:00Z"));
    // A variable that was not set reads as null, which differs from an empty one; it has to be
    // removed again, not set to an empty text.
    if (stara.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", stara);
    tzset();
}

} // namespace
