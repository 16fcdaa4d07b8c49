// The trips report's GPX waypoint file: one waypoint per row in row order without the day rows,
// the names ("Jazda" for every drive, none for an activity), markup escaped, the times in UTC
// whatever the local zone, a point in the coordinates under a comma locale, the root alone for no
// rows, the schema and a GPX reader agreeing, and an unwritable file reported without a remnant.
#include "reporting/trips/EV_PrzejazdyGPX.h"

#include "core/Cp1250.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <ctime>

namespace {

namespace G = EV_PrzejazdyGPX;
namespace W = EV_PrzejazdyWiersze;
constexpr double kMarzec = 46092; // 2026-03-11, winter time in Poland (UTC+1)
constexpr double kLipiec = 46218; // 2026-07-15, summer time (UTC+2)

// Sets the process's time zone to Warsaw for one scope and puts the old one back, so the expected
// UTC times do not depend on the machine and later tests are not affected.
struct StrefaWarszawy
{
    StrefaWarszawy()
    {
        const char *t = std::getenv("TZ");
        // Copied, because the pointer from getenv may no longer be valid once the variable is
        // changed.
        poprzednia = t ? QByteArray(t) : QByteArray();
        // Tells a variable that was not set from one set to an empty text; the destructor removes
        // the first and restores the second.
        byla = t != nullptr;
        qputenv("TZ", "Europe/Warsaw");
        // The C library has to read the changed variable again, here and after the restore.
        tzset();
    }
    ~StrefaWarszawy()
    {
        if (byla)
            qputenv("TZ", poprzednia);
        else
            qunsetenv("TZ");
        tzset();
    }
    QByteArray poprzednia;
    bool byla = false;
};

// Adds a row at a fixed place. The returned reference stays valid when the list grows, because the
// row is held by its own pointer; the tests use it to change single fields.
TRekEkran &dodaj(ListaWierszy &rows, std::int32_t rodzaj, double t, const QString &lok = {})
{
    auto w = std::make_unique<TRekEkran>();
    w->Rodzaj = rodzaj;
    w->Start.UstawCzas(t);
    w->Start.UstawSzerokosc(52.4064);
    w->Start.UstawDlugosc(16.9252);
    w->Lokalizacja = lok;
    rows.push_back(std::move(w));
    return *rows.back();
}

// Runs a program and returns its output with the error text mixed in, ready for a failure message.
// A program that does not start or does not end within 60 seconds gives the code -1.
QString uruchom(const QString &program, const QStringList &args, int *kod)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(60000)) {
        *kod = -1;
        return QStringLiteral("nie uruchomiono ") + program;
    }
    *kod = p.exitCode();
    return QString::fromUtf8(p.readAll());
}

// Compared byte for byte, CRLF line ends included.
const char kNaglowek[] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
        "<gpx version=\"1.1\" creator=\"velmo\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
        "http://www.topografix.com/GPX/1/1/gpx.xsd\">\r\n";

TEST(PrzejazdyGPX, WaypointsOfTheRows)
{
    StrefaWarszawy strefa;
    ListaWierszy rows;
    dodaj(rows, W::NowyDzien, kMarzec);
    dodaj(rows, W::Postoj, kMarzec + 10.0 / 24, QStringLiteral("Poznań, Kowalski & Syn <hurt>"));
    TRekEkran &j = dodaj(rows, W::Jazda, kMarzec + 11.0 / 24);
    // The drive carries an activity name of its own, yet its waypoint must still be called
    // "Jazda".
    j.Prywatny = 0;
    j.Aktywnosc = QStringLiteral("Klient");
    dodaj(rows, W::Tankowanie, kMarzec + 12.5 / 24).Start.UstawZmianaPaliwa(40);
    dodaj(rows, W::AktywnoscKierowcy, kMarzec + 13.0 / 24).Start.UstawTekstZdarzenia("Obiad");
    dodaj(rows, W::SumaDnia, kMarzec);
    dodaj(rows, W::Postoj, kLipiec + 10.0 / 24);
    const QByteArray gpx = G::Gpx(rows, EV_PrzejazdyKomorki::TKontekst{});
    EXPECT_TRUE(gpx.startsWith(kNaglowek));
    EXPECT_TRUE(gpx.endsWith("</gpx>\r\n"));
    // Seven rows less the day's start and sum rows. The space in the pattern keeps the closing
    // tags out of the count.
    EXPECT_EQ(gpx.count("<wpt "), 5);
    const QString t = QString::fromUtf8(gpx);
    // 10:00 in Warsaw in March is 09:00 UTC.
    const QString pierwszy = QStringLiteral(
            "<wpt lat=\"52.4064\" lon=\"16.9252\">\r\n   <time>2026-03-11T09:00:00Z</time>\r\n"
            "   <name>Postój</name>\r\n"
            "   <desc>Poznań, Kowalski &amp; Syn &lt;hurt&gt;</desc>\r\n</wpt>\r\n");
    EXPECT_TRUE(t.contains(pierwszy)) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("<time>2026-03-11T10:00:00Z</time>\r\n   <name>Jazda</name>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<name>Tankowanie 40.0L</name>")));
    // The text "Obiad" of the driver's activity must not appear as its name; the element stays but
    // is empty.
    EXPECT_TRUE(t.contains(QStringLiteral("<time>2026-03-11T12:00:00Z</time>\r\n   <name></name>")));
    // summer time: two hours off
    EXPECT_TRUE(t.contains(QStringLiteral("<time>2026-07-15T08:00:00Z</time>")));
    EXPECT_LT(t.indexOf(QStringLiteral("Postój")), t.indexOf(QStringLiteral("Jazda")));
}

TEST(PrzejazdyGPX, NoRowsGiveTheRootAloneAndACommaLocaleKeepsThePoint)
{
    EXPECT_EQ(G::Gpx({}, {}), QByteArray(kNaglowek) + "</gpx>\r\n");
    // The default locale belongs to the whole process, so it is kept here and put back right after
    // the file's text is made.
    const QLocale przed;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    ListaWierszy rows;
    dodaj(rows, W::Postoj, kMarzec + 0.5).Start.UstawSzerokosc(52.125);
    const QByteArray gpx = G::Gpx(rows, {});
    QLocale::setDefault(przed);
    EXPECT_TRUE(gpx.contains("<wpt lat=\"52.125\" lon=\"16.9252\">")) << gpx.toStdString();
}

TEST(PrzejazdyGPX, TheSchemaAndAReaderAgree)
{
    StrefaWarszawy strefa;
    QTemporaryDir dir;
    ListaWierszy rows;
    dodaj(rows, W::Postoj, kMarzec + 10.0 / 24, QStringLiteral("Łódź & okolice"));
    // A different latitude lets the reader's output tell the two points apart.
    dodaj(rows, W::Jazda, kMarzec + 11.0 / 24).Start.UstawSzerokosc(51.7592);
    const QString plik = dir.filePath(QStringLiteral("trasa.gpx"));
    // An empty text from Zapisz means success; otherwise it holds the error.
    ASSERT_TRUE(G::Zapisz(plik, G::Gpx(rows, {})).isEmpty());
    int kod = -1;
    const QString xsd = QStringLiteral(VELMO_TEST_DATA_DIR "/gpx/gpx11_export.xsd");
    // xmllint must be installed: with --schema it ends with 0 only when the file is valid, and
    // --noout keeps the document itself out of the output.
    const QString wynik = uruchom(QStringLiteral("xmllint"),
                                  {QStringLiteral("--noout"), QStringLiteral("--schema"), xsd, plik},
                                  &kod);
    EXPECT_EQ(kod, 0) << wynik.toStdString();
    // Prints one line per waypoint: latitude, longitude, time, name and description. A missing
    // description prints as nothing, so the drive's line ends with "|". The python3 used must have
    // gpxpy.
    const QString skrypt = QStringLiteral(
            "import gpxpy,sys\n"
            "g=gpxpy.parse(open(sys.argv[1],encoding='utf-8'))\n"
            "for w in g.waypoints:\n"
            "  print('%.4f %.4f %s %s|%s'%(w.latitude,w.longitude,w.time.isoformat(),w.name,w.description or ''))\n");
    const QString py
            = uruchom(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), skrypt, plik}, &kod);
    ASSERT_EQ(kod, 0) << py.toStdString();
    const QStringList l = py.trimmed().split(u'\n');
    // Fatal, because the two lines are indexed below.
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0], QStringLiteral("52.4064 16.9252 2026-03-11T09:00:00+00:00 Postój|Łódź & okolice"));
    EXPECT_EQ(l[1], QStringLiteral("51.7592 16.9252 2026-03-11T10:00:00+00:00 Jazda|"));
}

TEST(PrzejazdyGPX, AnUnwritableFileIsReportedAndLeavesNothing)
{
    QTemporaryDir dir;
    // The folder "brak" does not exist, so the file cannot be created in it.
    const QString plik = dir.filePath(QStringLiteral("brak/trasa.gpx"));
    EXPECT_FALSE(G::Zapisz(plik, G::Gpx({}, {})).isEmpty());
    EXPECT_FALSE(QFile::exists(plik));
    // The parent folder is listed as well, to catch a temporary file left beside the target's
    // folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
