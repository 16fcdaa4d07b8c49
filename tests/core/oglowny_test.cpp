#include "core/Oglowny.h"

#include "core/DateTime.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

TEST(StartModes, ParameterThatMerelyContainsTheWordSelectsTheMode)
{
    struct Case
    {
        QStringList params;
        bool autoRaporty;
        bool ddd;
    } cases[] = {
        {{}, false, false},
        {{"AutoRaporty"}, true, false},
        {{"/AutoRaporty"}, true, false},
        {{"xAutoRaportyx"}, true, false},
        {{"autoraporty"}, false, false}, // case-sensitive
        {{"AUTORAPORTY"}, false, false},
        {{"DDD"}, false, true},
        {{"xDDDx"}, false, true},
        {{"ddd"}, false, false},
        {{"DD", "D"}, false, false},
        {{"DDD", "AutoRaporty"}, true, true},
        {{"-x", "--AutoRaportyDDD"}, true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(velmo::parameterContains(c.params, u"AutoRaporty"), c.autoRaporty) << c.params.join(' ').toStdString();
        EXPECT_EQ(velmo::parameterContains(c.params, u"DDD"), c.ddd) << c.params.join(' ').toStdString();
    }
}

namespace {
std::int64_t today() { return velmo::dayNumber(velmo::now()); }
} // namespace

TEST(GlobalState, DateWindowClamp)
{
    Toglowny g;
    const std::int64_t t = today();
    struct Case
    {
        double tod, tdo;
        int mdw;
        std::int64_t od, do_;
        std::int64_t wantOd, wantDo;
    } cases[] = {
        // no limits: unchanged
        {0, 0, 0, t - 10, t - 5, t - 10, t - 5},
        // TOD raises the start (its date part only)
        {double(t - 7) + 0.75, 0, 0, t - 10, t - 5, t - 7, t - 5},
        // TOD before the start changes nothing
        {double(t - 20), 0, 0, t - 10, t - 5, t - 10, t - 5},
        // TDO lowers the end
        {0, double(t - 8) + 0.5, 0, t - 10, t - 5, t - 10, t - 8},
        // MDW = 30, a range ending 40 days ago becomes the single day 30 days ago
        {0, 0, 30, t - 45, t - 40, t - 30, t - 30},
        // MDW only raises the start of a range that is partly inside
        {0, 0, 30, t - 45, t - 2, t - 30, t - 2},
        // both limits can leave an empty range (od > do): nothing to fetch
        {double(t - 3), double(t - 6), 0, t - 10, t - 1, t - 3, t - 6},
    };
    for (const Case &c : cases) {
        g.TOD = c.tod;
        g.TDO = c.tdo;
        g.MDW = c.mdw;
        std::int64_t od = c.od, do_ = c.do_;
        g.OgraniczZakresDni(od, do_);
        EXPECT_EQ(od - t, c.wantOd - t);
        EXPECT_EQ(do_ - t, c.wantDo - t);
    }
}

TEST(GlobalState, PinCheck)
{
    ScopedScriptedUi ui;
    Toglowny g;

    g.PPI = 0; // no PIN: true without any prompt
    EXPECT_TRUE(g.SprawdzPIN());
    EXPECT_TRUE(ui->callsOf("pin").isEmpty());

    g.PPI = 123;
    struct Case
    {
        std::optional<QString> typed;
        bool ok;
    } cases[] = {
        {QStringLiteral("123"), true},
        {QStringLiteral("0123"), true}, // compared as a number
        {QStringLiteral("124"), false},
        {QStringLiteral("abc"), false}, // unreadable reads as 0
        {QStringLiteral("123x"), false},
        {QStringLiteral("$7B"), false}, // no hexadecimal forms
        {QString(), false},
        {std::nullopt, false}, // Escape or closing the prompt
    };
    for (const Case &c : cases) {
        ui->queuePin(c.typed);
        EXPECT_EQ(g.SprawdzPIN(), c.ok) << (c.typed ? c.typed->toStdString() : "<escape>");
    }
    EXPECT_EQ(ui->callsOf("pin").size(), qsizetype(std::size(cases)));
}

TEST(GlobalState, CreationMakesTheCacheFoldersAndReadsFlagFiles)
{
    TempProgramFolder dir;
    dir.write("fTylkoWPX.txt", "");
    dir.write("googleapikey.txt", "KEY-123\r\nsecond line\r\n");
    dir.write("debugNWOKnoSledzenia.cfg", "1\r\nhttp://127.0.0.1/strona.html\r\n");
    dir.write("debugNWAnimacjaTrasy.cfg", "1\r\n"); // one line only: off, no address
    setStartParameters({});
    int catalogue = 0;
    GlobalStateServices services;
    services.fillDataItemCatalogue = [&] {
        ++catalogue;
    };
    setGlobalStateServices(services);
    Toglowny g;
    g.creationHandler();
    setGlobalStateServices({});
    EXPECT_EQ(catalogue, 1) << "the catalogue of device data items is filled at the creation";
    for (const char *sub : {"Temp", "CacheE", "CacheI", "CacheSD", "CacheSDC"})
        EXPECT_TRUE(QDir(dir.file(sub)).exists()) << sub;
    EXPECT_EQ(g.KatalogProgramu, dir.path());
    EXPECT_FALSE(g.TrybAutoRaporty);
    EXPECT_FALSE(g.TrybDDD);
    EXPECT_TRUE(glowny::TylkoWPX);
    EXPECT_FALSE(glowny::MapyBetaNW);
    EXPECT_EQ(glowny::GoogleApiKey, QStringLiteral("KEY-123"));
    EXPECT_TRUE(glowny::TraceNWOkno);
    EXPECT_EQ(glowny::AdresStronyNWOkno, QStringLiteral("http://127.0.0.1/strona.html"));
    EXPECT_FALSE(glowny::TraceNWAnimacja);
    EXPECT_TRUE(glowny::AdresStronyNWAnimacja.isEmpty());
    // the values of the login answer before any login
    EXPECT_EQ(g.ZEZW.load(), -1);
    EXPECT_EQ(g.BFU1.load(), -1);
    EXPECT_EQ(g.BFU4.load(), -1);
    EXPECT_EQ(g.MDW.load(), 0);
    EXPECT_EQ(g.SchowekPojazdId, -1);
    EXPECT_EQ(g.NazwyWejscWirtualnych[2], QStringLiteral("WeWirt3"));
    EXPECT_EQ(glowny::NazwaWPDF, QStringLiteral("XML"));
    EXPECT_EQ(oglowny, &g);
}

TEST(GlobalState, UnattendedModeMarksTheRunAndIsSilent)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    dir.write("AutoRP_OFF.txt", "mozna wylaczyc\r\n");
    // a run whose parameters are complete (a recompute run needs no report folder)
    dir.write("config.cfg", "KatalogAutoRaportow = \"raporty/\"\r\n");
    dir.write("AutoRP.cfg", "Przeliczenie\r\nhttp://127.0.0.1:8090\r\njan\r\nx\r\n"
                            "2024-03-01 00:00:00\r\n2024-03-02 00:00:00\r\n");
    setStartParameters({QStringLiteral("/AutoRaporty")});
    {
        Toglowny g;
        g.creationHandler();
        EXPECT_TRUE(g.TrybAutoRaporty);
        EXPECT_FALSE(dir.exists("AutoRP_OFF.txt")); // removed for the time of the run
        velmo::ui().showMessage("nobody sees this", "Uwaga", velmo::MessageKind::Warning);
        EXPECT_TRUE(ui->calls().isEmpty());
        EXPECT_TRUE(velmo::ui().askYesNo("?", "Uwaga")); // questions answer Yes in this mode
    }
    setStartParameters({});
    EXPECT_EQ(dir.read("AutoRP_OFF.txt"), QByteArray("mozna wylaczyc\r\n"));
    const QList<QByteArray> lines = dir.read("TraceAutoRP.txt").split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(": CREATE\r")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(": DESTROY\r")) << lines[1].toStdString();
    EXPECT_EQ(lines[0].size(), QByteArray("yyyy-mm-dd hh:mm:ss: CREATE\r").size());
}

namespace {

TEST(GlobalState, PeriodClipboardCarriesAPeriodAndAPositiveVehicleBetweenWindows)
{
    TempProgramFolder dir;
    Toglowny g;
    g.creationHandler();
    using Okno = Toglowny::TOkresSchowka;
    // a window before anything was copied: its period stays (no 1899-12-30 from an empty clipboard)
    Okno trzecie{45000.25, 45001.75, 9, QStringLiteral("GD 9")};
    const Toglowny::TWstawienie nic = g.WstawOkres(trzecie);
    EXPECT_FALSE(nic.okres);
    EXPECT_FALSE(nic.pojazd);
    EXPECT_EQ(trzecie.Od, 45000.25);
    EXPECT_EQ(trzecie.IdPojazdu, 9);

    struct Case
    {
        std::int32_t id;
        bool pojazd;
    } const cases[] = {{1234, true}, {1, true}, {0, false}, {-1, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const Okno pierwsze{45425.25, 45426.5, c.id, QStringLiteral("WE 1234A")};
        g.KopiujOkres(pierwsze);
        Okno drugie{45000, 45001, 77, QStringLiteral("KR 77")};
        const Toglowny::TWstawienie w = g.WstawOkres(drugie);
        EXPECT_TRUE(w.okres);
        EXPECT_EQ(w.pojazd, c.pojazd);
        EXPECT_EQ(drugie.Od, 45425.25);
        EXPECT_EQ(drugie.Do, 45426.5);
        EXPECT_EQ(drugie.IdPojazdu, c.pojazd ? c.id : 77);
        EXPECT_EQ(drugie.NazwaPojazdu,
                  c.pojazd ? QStringLiteral("WE 1234A") : QStringLiteral("KR 77"));
        // the global state's own clipboard fields hold the copied period
        EXPECT_EQ(g.SchowekOd, 45425.25);
        EXPECT_EQ(g.SchowekPojazdId, c.id);
        EXPECT_EQ(g.SchowekOkresu().NazwaPojazdu, QStringLiteral("WE 1234A"));
    }
}

TEST(GlobalState, CopiedCoordinatesAndTheirTextWhateverTheLocale)
{
    TempProgramFolder dir;
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    Toglowny g;
    EXPECT_EQ(Toglowny::TekstWspolrzednych(52.25, 21.0), QStringLiteral("52.25,21"));
    EXPECT_EQ(Toglowny::TekstWspolrzednych(-33.8688197, 151.2092955),
              QStringLiteral("-33.8688197,151.2092955"));
    // headless: no clipboard, but the point and the text are kept
    EXPECT_FALSE(g.KopiujWspolrzedne(54.35, 18.65));
    EXPECT_EQ(g.SchowekSzerokosc, 54.35);
    EXPECT_EQ(g.SchowekDlugosc, 18.65);
    EXPECT_EQ(g.TekstSchowka, QStringLiteral("54.35,18.65"));
    QLocale::setDefault(before);
}

} // namespace
