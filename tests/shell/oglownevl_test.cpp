// The main window's logic without windows: start-up files, the failed login, the purge of old
// geocoding files, name lists, skins, provider messages, the window bar's list, the command table
// and the toolbar layout file.
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/Version.h"
#include "shell/LogowanieProgramu.h"
#include "shell/OGlowneVL.h"
#include "shell/PasekOkien.h"
#include "shell/TabelaPolecen.h"
#include "shell/UkladPaskow.h"
#include "shell/WindowFrames.h"
#include "support/TestSupport.h"
#include "tables/BXML_KomunikatyRQ1.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

using velmo::test::TempProgramFolder;

// ZerujPominWyborSzablonu takes no path, yet it changes the AktSzablon.cfg written here, so a
// TempProgramFolder has to be alive before the call; many tests below rely on the same
// arrangement. The call puts 0 into the second line, adding that line if it is absent, and keeps
// the first line and whatever follows the second.
TEST(MainWindowFiles, TemplateChoiceIsOfferedAgainAfterAFailedLogin)
{
    const struct
    {
        // Empty means that no file is written at all, because the loop skips the write; the result
        // is then just the 0 line, with no template name before it.
        QByteArray before;
        QByteArray after;
    } cases[] = {
            {"Demo\r\n", "Demo\r\n0\r\n"},
            {"Demo\r\n1\r\n", "Demo\r\n0\r\n"},
            {"Demo\r\n1\r\nextra\r\n", "Demo\r\n0\r\nextra\r\n"},
            {"", "0\r\n"},
    };
    for (const auto &c : cases) {
        // A new folder for each case keeps the file of the previous case out of the one that
        // starts without a file.
        TempProgramFolder dir;
        if (!c.before.isEmpty())
            dir.write("AktSzablon.cfg", c.before);
        EXPECT_TRUE(OGlowneVL::ZerujPominWyborSzablonu());
        EXPECT_EQ(dir.read("AktSzablon.cfg"), c.after) << c.before.toStdString();
    }
}

// The stored v2.43 differs from the program's version, so the first call clears CacheE and CacheZ
// and returns true. CacheSD is outside this clean-up.
TEST(MainWindowFiles, AVersionChangeEmptiesTheEventCachesOnce)
{
    TempProgramFolder dir;
    dir.write("wersja.txt", "v2.43\r\n");
    dir.write("CacheE/123_240101.c01", "x");
    dir.write("CacheZ/sub/a.ch7", "x");
    dir.write("CacheSD/keep.bin", "x");
    EXPECT_TRUE(OGlowneVL::SprawdzZmianeWersji());
    // The same call stores the new version. Without that, the second call below would see a change
    // again and delete later.c01.
    EXPECT_EQ(dir.read("wersja.txt"), velmo::kWersja.toLatin1() + "\r\n");
    EXPECT_FALSE(dir.exists("CacheE/123_240101.c01"));
    // Subfolders go together with their files, while the cache folder itself stays, as the check
    // of CacheE shows.
    EXPECT_FALSE(dir.exists("CacheZ/sub"));
    EXPECT_TRUE(dir.exists("CacheE"));
    EXPECT_TRUE(dir.exists("CacheSD/keep.bin"));
    dir.write("CacheE/later.c01", "x");
    EXPECT_FALSE(OGlowneVL::SprawdzZmianeWersji());
    EXPECT_TRUE(dir.exists("CacheE/later.c01"));
}

TEST(MainWindowFiles, StartPictureIsRestoredFromTheDefaultLogoFiles)
{
    TempProgramFolder dir;
    dir.write("gfx/vl/LogoStart.bmp", "BM-logo");
    dir.write("gfx/vl/licencja.txt", "x");
    dir.write("gfx/Logo/stary.bmp", "old");
    // gfx/Logo exists but lacks LogoStart.bmp, and the missing picture is what starts the restore:
    // the old content is removed and both files of gfx/vl are copied in.
    OGlowneVL::OdtworzLogoStartowe();
    EXPECT_EQ(dir.read("gfx/Logo/LogoStart.bmp"), QByteArray("BM-logo"));
    EXPECT_TRUE(dir.exists("gfx/Logo/licencja.txt"));
    EXPECT_FALSE(dir.exists("gfx/Logo/stary.bmp"));
    // present: left alone
    dir.write("gfx/Logo/own.bmp", "own");
    // LogoStart.bmp is there from the first call, so nothing is cleared now; a restore at every
    // start would delete own.bmp.
    OGlowneVL::OdtworzLogoStartowe();
    EXPECT_TRUE(dir.exists("gfx/Logo/own.bmp"));
}

TEST(MainWindowFiles, OldXmlTablesArePackedAndTheXmlGoesOnlyAfterwards)
{
    TempProgramFolder dir;
    const QString folder = dir.path() + QStringLiteral("BazyXML/Demo/");
    QDir().mkpath(folder);
    dir.write("BazyXML/Demo/Korytarze.xml", "<KORYTARZ>1</KORYTARZ>\r\n");
    dir.write("BazyXML/Demo/WeWirtual.xml", "<WE>2</WE>\r\n");
    dir.write("BazyXML/Demo/Inna.xml", "<X/>");
    // The result counts the tables packed: Korytarze and WeWirtual make 2. Inna is not among the
    // names the conversion handles, so its .xml stays untouched.
    EXPECT_EQ(OGlowneVL::KonwertujStareTabele(folder), 2);
    EXPECT_FALSE(dir.exists("BazyXML/Demo/Korytarze.xml"));
    EXPECT_TRUE(dir.exists("BazyXML/Demo/Korytarze.bin"));
    EXPECT_TRUE(dir.exists("BazyXML/Demo/WeWirtual.bin"));
    EXPECT_TRUE(dir.exists("BazyXML/Demo/Inna.xml"));
    // A known table without an .xml gets no .bin, so the conversion leaves no empty tables behind.
    EXPECT_FALSE(dir.exists("BazyXML/Demo/FakTank.bin"));
    // An empty folder name converts nothing and returns 0 rather than failing.
    EXPECT_EQ(OGlowneVL::KonwertujStareTabele(QString()), 0);
}

TEST(MainWindowFiles, AnOldTerminalMessageTableIsPackedAndReadsAsTheTable)
{
    TempProgramFolder dir;
    Toglowny g;
    // The table objects below are given no folder; the one set here is where they are expected to
    // find the packed file.
    g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/Demo/");
    QDir().mkpath(g.KatalogBaz);
    // Builds one record in the old text form, with no root element around it. DT and CM get the
    // same time, and just the time and the TR text vary.
    const auto block = [](const char *time, const char *text) -> QByteArray {
        return QByteArray("<RQK>\r\n\t<DT>") + time + "</DT>\r\n\t<CM>" + time
               + "</CM>\r\n\t<SN>120045</SN>\r\n\t<ID>3</ID>\r\n\t<WS>0</WS>\r\n\t<TR>" + text
               + "</TR>\r\n</RQK>\r\n";
    };
    dir.write("BazyXML/Demo/KomRQ1.xml", block("2026-03-09 10:00:00", "stara"));
    EXPECT_EQ(OGlowneVL::KonwertujStareTabele(g.KatalogBaz), 1);
    EXPECT_FALSE(dir.exists("BazyXML/Demo/KomRQ1.xml"));
    {
        // The inner scope destroys this table before the second conversion, so the final check
        // reads the files and not what this object still held in memory.
        TOBXML_KomRQ1 t;
        ASSERT_TRUE(t.Wczytaj());
        ASSERT_EQ(t.LiczbaRekordow(), 1);
        EXPECT_EQ(t.Rekord(0)->TR, QStringLiteral("stara"));
        // a message appended since: the .xml beside the .bin
        auto r = std::make_unique<TRekBXML_KomRQ1>(*t.Rekord(0));
        // One day later than the first record, so the order of appending and the order of time
        // agree in the final check.
        r->DT = r->CM = Robocze::TekstNaDataCzas("2026-03-10 10:00:00");
        r->TR = QStringLiteral("dopisana");
        ASSERT_TRUE(t.DopiszRekord(*r));
    }
    // the start-up leaves such a pair to the table's load, which keeps both messages
    EXPECT_EQ(OGlowneVL::KonwertujStareTabele(g.KatalogBaz), 0);
    // Had the conversion packed the new .xml over the .bin, "stara" would be lost here; the 0
    // above and the two records now belong together.
    TOBXML_KomRQ1 t;
    ASSERT_TRUE(t.Wczytaj());
    ASSERT_EQ(t.LiczbaRekordow(), 2);
    EXPECT_EQ(t.Rekord(0)->TR, QStringLiteral("stara"));
    EXPECT_EQ(t.Rekord(1)->TR, QStringLiteral("dopisana"));
}

TEST(MainWindowLogin, FailureTextsAndReasons)
{
    // Without a reason the text is general and has its own title. With a reason, the reason comes
    // first, followed by the advice about the connection.
    const auto empty = OGlowneVL::KomunikatNieudanegoLogowania(QString());
    EXPECT_EQ(empty.tekst, QStringLiteral("Błąd dostępu do serwera. Sprawdź parametry logowania."));
    EXPECT_EQ(empty.tytul, QStringLiteral("Nieprawidłowy dostęp"));
    const auto withReason = OGlowneVL::KomunikatNieudanegoLogowania(QStringLiteral("Brak autoryzacji XML"));
    EXPECT_EQ(withReason.tekst,
              QStringLiteral("Brak autoryzacji XML\r\rProszę sprawdzić dostęp do sieci Internet, "
                             "oraz parametry połączenia"));
    EXPECT_EQ(withReason.tytul, QStringLiteral("Uwaga"));

    // 201 and 251 share one text. 202 and 0 give an empty string, which is the input that makes
    // KomunikatNieudanegoLogowania use its general text.
    const std::pair<int, const char16_t *> reasons[] = {
            {201, u"Brak autoryzacji XML"}, {251, u"Brak autoryzacji XML"},
            {205, u"Nie można pobrać danych autoryzacji klienta"},
            {253, u"Nie można skontaktować się z serwerem"}, {255, u"Błąd wewnętrzny"},
            {202, u""}, {0, u""}};
    for (const auto &[status, text] : reasons)
        EXPECT_EQ(velmo::przyczynaNieudanegoLogowania(status), QString::fromUtf16(text)) << status;
}

TEST(MainWindowLogin, ServerKindFlags)
{
    OGlowneVL::THostySerwerow hosts;
    hosts.dostawca = QStringLiteral("http://gps.example.pl");   // 18 characters compared
    hosts.partner = QStringLiteral("http://partner.example.com"); // 26
    const struct
    {
        const char *address;
        bool provider, partner;
    } cases[] = {
            {"http://gps.example.pl:8090", true, false},
            {"HTTP://GPS.EXAMPLE.PL/x", true, false},
            {"http://partner.example.com:81", false, true},
            {"http://127.0.0.1:18080", true, true},
            {"https://gps.example.pl", false, false},
            {"http://other.host", false, false},
    };
    for (const auto &c : cases) {
        const auto k = OGlowneVL::RodzajSerwera(QString::fromLatin1(c.address), hosts);
        EXPECT_EQ(k.dostawcy, c.provider) << c.address;
        EXPECT_EQ(k.partnera, c.partner) << c.address;
    }
}

TEST(MainWindowTimer, WindowPositionAndAutomaticImportRate)
{
    // Small negative positions are pulled back to the edge: -149 and -1 become 0. From -150
    // downwards the value is kept, as -150 and -300 show, and so are zero and positive values.
    for (const auto &[in, out] : {std::pair{-149, 0}, {-1, 0}, {-150, -150}, {0, 0}, {5, 5}, {-300, -300}})
        EXPECT_EQ(OGlowneVL::PoprawPozycjeOkna(in), out) << in;
    // Date-times are counted in days, so .5 is noon and a minute is 1/1440.
    const TDateTime last = 45000.5;
    const double minute = 1.0 / 1440;
    // The limit is eight minutes and inclusive: 7 min 59 s is not yet due, 8 min is. The sums are
    // rounded in a double, so a changed comparison must still accept the exact edge.
    EXPECT_FALSE(OGlowneVL::AutoImportNalezny(last, last + 7 * minute + 59.0 / 86400));
    EXPECT_TRUE(OGlowneVL::AutoImportNalezny(last, last + 8 * minute));
    // the forced import: the last one at the origin of the date-time
    EXPECT_TRUE(OGlowneVL::AutoImportNalezny(0, last));
}

TEST(GeocachePurge, OldFilesGoAndTheWalkIsLimitedInTime)
{
    const TDateTime now = 46000.5;
    // With 0 as the last argument just the distance from now counts: 181 days is old, 180.5 is
    // not.
    EXPECT_TRUE(OGlowneVL::CzyStaryPlik(now - 181, now, 0));
    EXPECT_FALSE(OGlowneVL::CzyStaryPlik(now - 180.5, now, 0));
    EXPECT_TRUE(OGlowneVL::CzyStaryPlik(now + 182, now, 0)); // far in the future, too
    // The last argument is a day number before which a file is old whatever its age. Here it is
    // 46000 - 2 = 45998, so a file of 45997.5 goes and one of 45999.5 stays.
    EXPECT_TRUE(OGlowneVL::CzyStaryPlik(now - 3, now, std::int64_t(now) - 2));
    EXPECT_FALSE(OGlowneVL::CzyStaryPlik(now - 1, now, std::int64_t(now) - 2));

    TempProgramFolder dir;
    dir.write("cacheT/a/old.png", "x");
    dir.write("cacheT/new.png", "x");
    QFile old(dir.file("cacheT/a/old.png"));
    // Qt sets a file time only on an open file, and ReadWrite keeps the content. The file is
    // closed again before the purge, because Windows refuses to delete a file that is still held
    // open this way.
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addDays(-200),
                                QFileDevice::FileModificationTime));
    old.close();
    OGlowneVL::TStanUsuwania s;
    // The caller sets the present time before the walk, since the ages of the files are measured
    // against it.
    s.teraz = velmo::now();
    OGlowneVL::UsunStarePliki(dir.file("cacheT"), s);
    EXPECT_FALSE(dir.exists("cacheT/a/old.png"));
    EXPECT_TRUE(dir.exists("cacheT/new.png"));
    // The purge deletes files only; a folder that has become empty stays.
    EXPECT_TRUE(dir.exists("cacheT/a"));
    EXPECT_EQ(s.usuniete, 1);
    // The counter takes every entry met, folders too: a, old.png and new.png make 3, although one
    // file was deleted.
    EXPECT_EQ(s.licznik, 3);

    // 20000 entries: the time is compared at 9999 and 19999; past the limit the walk stops there
    TempProgramFolder many;
    QDir().mkpath(many.file("c"));
    for (int i = 0; i < 20000; ++i)
        QFile(many.file(QStringLiteral("c/%1").arg(i))).open(QIODevice::WriteOnly);
    OGlowneVL::TStanUsuwania t;
    t.teraz = velmo::now();
    // A clock that stands still never reaches the limit, so the walk runs through all 20000
    // entries and compares the time twice on the way.
    t.tick = [] { return 0u; };
    OGlowneVL::UsunStarePliki(many.file("c"), t);
    EXPECT_EQ(t.sprawdzeniaCzasu, 2);
    EXPECT_EQ(t.licznik, 20000);
    OGlowneVL::TStanUsuwania late;
    late.teraz = velmo::now();
    std::uint32_t clock = 0;
    // Each reading moves the clock on by 300001, so the first comparison already finds the limit
    // passed. The clock is captured by reference and has to outlive the walk.
    late.tick = [&] { return clock += 300001; };
    OGlowneVL::UsunStarePliki(many.file("c"), late);
    EXPECT_EQ(late.sprawdzeniaCzasu, 1);
    // -1 marks a walk that was broken off, so the counter is not a number of entries in that case.
    EXPECT_EQ(late.licznik, -1);

    // the thread walks by itself and ends
    OGlowneVL::TWtUsunStaryGeocache thread(dir.file("cacheT"), 0);
    // Czekaj must come before the check of Zakonczony: without the wait the result would depend on
    // how fast the thread runs. The folder has to exist until then as well.
    thread.Uruchom();
    thread.Czekaj();
    EXPECT_TRUE(thread.Zakonczony());
}

// Six names go in and five come out, because the second "Tempomat" is not inserted again. The
// order follows character codes and not the alphabet: H is 72, T is 84, a is 97, t is 116 and Ź is
// 377, so capitals precede small letters and the Polish letter comes last. A locale-aware
// comparison would break this order, and with it the search for the place to insert.
TEST(NameLists, SortedInsertionByCharacterCodes)
{
    QStringList l;
    for (const char16_t *n : {u"tempomat", u"Tempomat", u"Hamulec", u"Tempomat", u"Źródło", u"alarm"})
        OGlowneVL::WstawPosortowana(l, QString::fromUtf16(n));
    EXPECT_EQ(l, (QStringList{QStringLiteral("Hamulec"), QStringLiteral("Tempomat"),
                              QStringLiteral("alarm"), QStringLiteral("tempomat"),
                              QStringLiteral("Źródło")}));
}

TEST(Skins, TheFileDecidesTheLook)
{
    TempProgramFolder dir;
    // A missing file gives no value, which a caller can tell from the text "Brak" stored below.
    EXPECT_FALSE(OGlowneVL::CzytajPlikSkorki().has_value());
    ASSERT_TRUE(OGlowneVL::ZapiszPlikSkorki(QStringLiteral("Brak")));
    EXPECT_EQ(OGlowneVL::CzytajPlikSkorki(), QStringLiteral("Brak"));
    // The first line alone is the skin's name; its line end and anything after it are dropped.
    dir.write("skr.txt", "Office 2007 Blue\r\nignored\r\n");
    EXPECT_EQ(OGlowneVL::CzytajPlikSkorki(), QStringLiteral("Office 2007 Blue"));
    // The default has to be in the list of available skins, or the program would fall back on a
    // look it cannot offer.
    EXPECT_TRUE(OGlowneVL::DostepneSkorki().contains(OGlowneVL::kSkorkaDomyslna));
}

TEST(ProviderMessages, DueByKindAndInterval)
{
    const TDateTime noon = 46000.5;
    const double minute = 1.0 / 1440;
    TRekMonitXML once;
    // A one-time message is due as long as OstatniePokazanie is unset. Once that is filled in, no
    // amount of time makes it due again, not even 100 days.
    once.Jednorazowy = true;
    EXPECT_TRUE(OGlowneVL::KomunikatNalezny(once, noon));
    once.OstatniePokazanie = noon;
    EXPECT_FALSE(OGlowneVL::KomunikatNalezny(once, noon + 100));
    EXPECT_EQ(OGlowneVL::CzekanieNaZamkniecie(once), 5);

    TRekMonitXML every10;
    every10.OkresMinut = 10;
    EXPECT_TRUE(OGlowneVL::KomunikatNalezny(every10, noon)); // never shown: due at once
    // With an interval of 10 minutes the message is not due at 12:10:30 or at 12:11:00, after 10
    // and 10.5 minutes. It is due at 12:11:31, when 11 full minutes have passed, so reaching the
    // interval exactly is not enough.
    every10.OstatniePokazanie = noon + 30.0 / 86400;          // 12:00:30
    EXPECT_FALSE(OGlowneVL::KomunikatNalezny(every10, noon + 10 * minute + 30.0 / 86400));
    EXPECT_FALSE(OGlowneVL::KomunikatNalezny(every10, noon + 11 * minute));
    EXPECT_TRUE(OGlowneVL::KomunikatNalezny(every10, noon + 11 * minute + 31.0 / 86400));
    // The wait before closing depends on the kind: 5 for a one-time message, 15 for a recurring
    // one.
    EXPECT_EQ(OGlowneVL::CzekanieNaZamkniecie(every10), 15);

    // a recurring message without an interval: once per login, never every minute
    TRekMonitXML bezOkresu;
    EXPECT_TRUE(OGlowneVL::KomunikatNalezny(bezOkresu, noon));
    bezOkresu.OstatniePokazanie = noon;
    // The extra second puts each moment clearly beyond its full minute, so that rounding cannot
    // hide a message that would be due right there.
    for (int m : {1, 2, 60, 24 * 60})
        EXPECT_FALSE(OGlowneVL::KomunikatNalezny(bezOkresu, noon + m * minute + 1.0 / 86400)) << m;
}

TEST(UpdateOffer, OfferedOncePerNameAndSavedInsideTheFolder)
{
    TempProgramFolder dir;
    // Before anything is saved the last offer is an empty text, which equals no file name, so the
    // first update found will be offered.
    EXPECT_TRUE(OGlowneVL::OstatniaAktualizacja().isEmpty());
    ASSERT_TRUE(OGlowneVL::ZapiszOstatniaAktualizacje(QStringLiteral("velmo_245.exe")));
    EXPECT_EQ(OGlowneVL::OstatniaAktualizacja(), QStringLiteral("velmo_245.exe"));
    // Just the part after the last slash or backslash is used and placed in the program folder:
    // "../../etc/x.exe" becomes x.exe there. Folders named in the input have no effect.
    EXPECT_EQ(OGlowneVL::SciezkaPobranegoPliku(QStringLiteral("../../etc/x.exe")),
              dir.path() + QStringLiteral("x.exe"));
    EXPECT_EQ(OGlowneVL::SciezkaPobranegoPliku(QStringLiteral("a\\b\\c.exe")),
              dir.path() + QStringLiteral("c.exe"));
    // When no usable file name remains, as with ".." or a name ending in a slash, there is no path
    // at all, and a caller has to test for that before saving.
    EXPECT_FALSE(OGlowneVL::SciezkaPobranegoPliku(QStringLiteral("..")).has_value());
    EXPECT_FALSE(OGlowneVL::SciezkaPobranegoPliku(QStringLiteral("dir/")).has_value());
    EXPECT_TRUE(OGlowneVL::PytanieOAktualizacje(QStringLiteral("v.exe"))
                        .startsWith(QStringLiteral("Jest dostępna nowa wersja terminala:\r\nv.exe\r\r")));
}

TEST(Editions, AnswersOfThisBuild)
{
    // In this build the lists that hold 0 are accepted and those without it are refused: {3} fails
    // while {0, 3} passes. An empty list means unavailable, not unrestricted.
    EXPECT_FALSE(OGlowneVL::DostepneWEdycji({}));
    EXPECT_FALSE(OGlowneVL::DostepneWEdycji({3}));
    EXPECT_TRUE(OGlowneVL::DostepneWEdycji({0, 3}));
    EXPECT_TRUE(OGlowneVL::DostepneWEdycji({0, 2, 3}));
    EXPECT_TRUE(OGlowneVL::DostepneZawsze());
}

TEST(WindowBarList, RegistrationNumberingAndCaptions)
{
    TPasekOkien bar;
    // Plain QObjects are enough here, because the bar tells its entries apart by the object's
    // address.
    QObject a, b, c, d;
    EXPECT_TRUE(bar.Dodaj(&a, QStringLiteral("x"), true, 3));
    EXPECT_FALSE(bar.Dodaj(&a, QStringLiteral("x"), true, 3)); // twice: one entry
    EXPECT_TRUE(bar.Dodaj(&b, QStringLiteral("x"), true, 3));
    EXPECT_TRUE(bar.Dodaj(&c, QStringLiteral("x"), true, 3));
    ASSERT_EQ(bar.Wpisy().size(), 3u);
    // Windows of kind 3 are captioned by kind and number, and the given "x" is ignored. The
    // refused second registration of a does not use up a number, so c is the third.
    EXPECT_EQ(bar.Wpisy()[2].Opis, QStringLiteral("Śledzenie3"));
    bar.Usun(&a);
    // After the removal of a, index 1 is c and it keeps its 3; a caption must not change under the
    // user while the window is open.
    EXPECT_EQ(bar.Wpisy()[1].Opis, QStringLiteral("Śledzenie3")); // not renumbered
    // Kind 50 keeps the caption it was given, without a number.
    EXPECT_TRUE(bar.Dodaj(&d, QStringLiteral("Raport zleceń"), false, 50));
    EXPECT_EQ(bar.Wpis(&d)->Opis, QStringLiteral("Raport zleceń"));
    bar.UstawOpis(&d, QStringLiteral("Nowy"));
    EXPECT_EQ(bar.Wpis(&d)->Opis, QStringLiteral("Nowy"));
    bar.UstawUwage(&d, true);
    EXPECT_EQ(bar.Wpis(&d)->Uwaga, 1);
    // Calling for attention leaves the switch state alone; the two marks are independent.
    EXPECT_EQ(bar.Wpis(&d)->Przelacznik, 0);
    {
        // This object is destroyed while still registered. UsunZamkniete must notice that and drop
        // the entry, which leaves b, c and d.
        QObject gone;
        bar.Dodaj(&gone, QString(), false, 14);
    }
    bar.UsunZamkniete();
    EXPECT_EQ(bar.Wpisy().size(), 3u);

    // Some kinds have a fixed caption that replaces the given text, as 14 does; for others, such
    // as 1, the given text is used.
    EXPECT_EQ(TPasekOkien::OpisRodzaju(14, QStringLiteral("x")), QStringLiteral("Eksploatacja"));
    EXPECT_EQ(TPasekOkien::OpisRodzaju(1, QStringLiteral("Pojazd")), QStringLiteral("Pojazd"));
    EXPECT_EQ(TPasekOkien::ObrazRodzaju(34).indeks, 48);
    EXPECT_EQ(TPasekOkien::TematPomocy(14), QStringLiteral("Newtopic7.html"));
    EXPECT_EQ(TPasekOkien::TematPomocy(21), QStringLiteral("Newtopic24.html"));
    // An empty topic means that this kind has no help page of its own.
    EXPECT_TRUE(TPasekOkien::TematPomocy(20).isEmpty());
    EXPECT_TRUE(TPasekOkien::RodzajRaportu(14));
    EXPECT_FALSE(TPasekOkien::RodzajRaportu(28));
    EXPECT_TRUE(TPasekOkien::RodzajDokowany(46));
    EXPECT_FALSE(TPasekOkien::RodzajDokowany(18));
}

TEST(WindowBarList, MouseOnTheStripAndTheStatusText)
{
    const int bx = 190;
    // The edges do not belong to the strip: x = 190, y = 0 and y = 20 all miss, while 191 with y =
    // 1 is the first slot. Slots count from 0, and -1 means none.
    EXPECT_EQ(TPasekOkien::SlotPodMysza(bx, 10, bx), -1); // exactly the button x
    EXPECT_EQ(TPasekOkien::SlotPodMysza(bx + 1, 0, bx), -1);
    EXPECT_EQ(TPasekOkien::SlotPodMysza(bx + 1, 20, bx), -1);
    EXPECT_EQ(TPasekOkien::SlotPodMysza(bx + 1, 1, bx), 0);
    EXPECT_EQ(TPasekOkien::SlotPodMysza(bx + 180, 19, bx), 2);
    // The arrows lie between 150 and 190, the left edge again excluded. 170, exactly halfway,
    // already belongs to the second arrow.
    EXPECT_EQ(TPasekOkien::StrzalkaPodMysza(151, 5, 150, 190), 0);
    EXPECT_EQ(TPasekOkien::StrzalkaPodMysza(170, 5, 150, 190), 1);
    EXPECT_EQ(TPasekOkien::StrzalkaPodMysza(150, 5, 150, 190), -1);
    // The text is empty without a connection, port 0 leaves out the brackets, and seconds above 99
    // are shown as 99, so 100 gives "99s".
    EXPECT_EQ(TPasekOkien::TekstPolaczenia(0, false, 0), QString());
    EXPECT_EQ(TPasekOkien::TekstPolaczenia(8091, true, 12), QStringLiteral("[8091] OK 12s"));
    EXPECT_EQ(TPasekOkien::TekstPolaczenia(0, true, 100), QStringLiteral("OK 99s"));
}

TEST(WindowBarList, TheStatusBoxGrowsToItsTextsAndTheSlotsStopBeforeIt)
{
    const int W = 1280;
    struct Przypadek
    {
        // Widths in pixels of the two texts as they would be drawn.
        int status, polaczenie;
    };
    // short texts keep the design's boxes; a table name of an import and a rotating port's text
    // get boxes of their own widths
    for (const Przypadek c : {Przypadek{0, 0}, {40, 30}, {85, 30}, {85, 70}, {300, 120}}) {
        const TPasekOkien::TUkladStatusu u = TPasekOkien::UkladStatusu(W, c.status, c.polaczenie);
        SCOPED_TRACE(testing::Message() << c.status << " " << c.polaczenie);
        // QRect::right() is the last pixel inside the box, so the connection part keeps this right
        // edge and can grow only to the left.
        EXPECT_EQ(u.Polaczenie.right(), W - 26);
        // Each box is its text plus 4 pixels but never below its minimum: 30 gives max(50, 34) =
        // 50, and 120 gives 124.
        EXPECT_GE(u.Polaczenie.width(), std::max(50, c.polaczenie + 4));
        EXPECT_GE(u.Status.width(), std::max(60, c.status + 4));
        EXPECT_LT(u.Status.right(), u.Polaczenie.left()) << "the two parts never overlap";
        EXPECT_EQ(u.Status.top(), 2);
        EXPECT_EQ(u.Status.bottom(), 17);
        // the slots drawn end left of the box, and as many are drawn as fit there
        int x0 = 190;
        // Steps over the slots that fit, so x0 ends where the first slot left out would begin.
        while (TPasekOkien::SlotPrzedStatusem(x0, u))
            x0 += TPasekOkien::kSzerokoscSlotu;
        EXPECT_LE(x0, u.Status.left());
        // One more slot would run into the box; this catches a layout that stops too early, as the
        // check before it catches one that stops too late.
        EXPECT_GT(x0 + TPasekOkien::kSzerokoscSlotu, u.Status.left());
    }
    const TPasekOkien::TUkladStatusu d = TPasekOkien::UkladStatusu(W, 10, 10);
    // Both corner points belong to the rectangle, so W - 135 to W - 76 is 60 wide and W - 75 to W
    // - 26 is 50: the minimum widths, side by side without a gap.
    EXPECT_EQ(d.Status, QRect(QPoint(W - 135, 2), QPoint(W - 76, 17)));
    EXPECT_EQ(d.Polaczenie, QRect(QPoint(W - 75, 2), QPoint(W - 26, 17)));
}

TEST(WindowFrames, ADockedWindowsFrameStandsBelowTheMainWindowsFrameEvenBeforeItIsFramed)
{
    // a desktop frame: 1 pixel borders and a 20-pixel title bar, as a window manager draws them
    const QMargins ramka(1, 20, 1, 1);
    const QRect glowne(0, 0, 1280, 226); // the main window's frame
    const QRect obszar(0, 0, 1280, 1024);
    struct Przypadek
    {
        const char *opis;
        QMargins wlasna; // the docked window's own margins as Qt knows them
        QMargins uzyte;
    };
    for (const Przypadek &c : {Przypadek{"framed", ramka, ramka},
                               {"not framed yet: the main window's", QMargins(), ramka},
                               {"framed otherwise", QMargins(2, 2, 2, 2), QMargins(2, 2, 2, 2)}}) {
        SCOPED_TRACE(c.opis);
        // The window's own margins win whenever it has any. All-zero margins mean it has no frame
        // yet, and then the main window's serve as the estimate.
        const QMargins m = velmo::effectiveFrameMargins(c.wlasna, ramka);
        EXPECT_EQ(m, c.uzyte);
        // Without a height to keep, the frame fills the space below: glowne.bottom() is 225, so it
        // runs from 226 to 1023.
        const std::optional<QRect> f = velmo::dockedFrame(glowne, obszar, false, 0);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->top(), glowne.bottom() + 1);
        EXPECT_EQ(f->bottom(), obszar.bottom());
        EXPECT_EQ(f->left(), glowne.left());
        EXPECT_EQ(f->width(), glowne.width());
        // the client area lies inside the frame: the title bar below the main window
        const QRect k = velmo::clientRectOfFrame(*f, m);
        // With a 20-pixel title bar the client area starts at 246, and 246 - 20 is 226 again.
        // Placing the client area at 226 would push the title bar under the main window.
        EXPECT_EQ(k.top() - c.uzyte.top(), glowne.bottom() + 1);
        EXPECT_EQ(k.marginsAdded(c.uzyte), *f);
    }
    // the windows keep their heights; too little room below leaves the window where it is
    EXPECT_EQ(velmo::dockedFrame(glowne, obszar, true, 400)->height(), 400);
    // 400 - 226 leaves 174 pixels, which is too little, so there is no frame. A kept height of 150
    // is refused as well, although 798 pixels are free; callers have to handle the empty result.
    EXPECT_FALSE(velmo::dockedFrame(glowne, QRect(0, 0, 1280, 400), false, 0));
    EXPECT_FALSE(velmo::dockedFrame(glowne, obszar, true, 150));
}

TEST(CommandTable, EveryCommandOnceAndTheGates)
{
    QSet<QString> ids;
    // Commands are looked up by id, so a second entry with the same id could not be told from the
    // first.
    for (const velmo::TPolecenie &p : velmo::TabelaPolecen()) {
        EXPECT_FALSE(ids.contains(p.id)) << p.id.toStdString();
        ids.insert(p.id);
        EXPECT_FALSE(p.klasa.isEmpty()) << p.id.toStdString();
    }
    // every tool button runs a command of the table
    for (const velmo::TGuzikGraficzny &g : velmo::GuzikiGraficzne())
        EXPECT_NE(velmo::ZnajdzPolecenie(QString::fromLatin1(g.polecenie)), nullptr) << g.nazwa;
    for (const auto *list : {&velmo::GuzikiWizualizacji(), &velmo::GuzikiEdycji()})
        for (const velmo::TGuzikKlasyczny &g : *list) {
            // A classic button may have no command, which is not an error; one that names a
            // command must find it in the table.
            if (g.polecenie) {
                EXPECT_NE(velmo::ZnajdzPolecenie(QString::fromLatin1(g.polecenie)), nullptr)
                        << g.polecenie;
            }
        }

    // A gate answers for a number whether it is allowed. The two extremes show whether a command
    // depends on its gate at all.
    const auto all = [](int) { return true; };
    const auto none = [](int) { return false; };
    const auto visible = [&](const char *id, auto gate, bool serweEdit) {
        // The lookup result is dereferenced unchecked, so each id used below has to exist in the
        // table.
        return velmo::PolecenieWidoczne(*velmo::ZnajdzPolecenie(QString::fromLatin1(id)), gate,
                                        serweEdit);
    };
    EXPECT_TRUE(visible("Raporty.Eksploatacja", all, false));
    EXPECT_FALSE(visible("Raporty.Eksploatacja", none, false));
    EXPECT_FALSE(visible("Raporty.JazdyPrywatne", all, false)); // "never"
    EXPECT_FALSE(visible("Edycja.Klienci", all, false));         // hidden outright
    EXPECT_FALSE(visible("Raporty.ZleceniaOvrum", all, false));
    EXPECT_TRUE(visible("Plik.Wyjscie", none, false));           // always
    // This command ignores the gate: it is hidden with everything allowed and shown with nothing
    // allowed, following serweEdit alone.
    EXPECT_FALSE(visible("Zaaw.ZaufaneOkresy", all, false));
    EXPECT_TRUE(visible("Zaaw.ZaufaneOkresy", none, true));
    EXPECT_EQ(velmo::MenuGlowne().size(), 7);
    EXPECT_EQ(velmo::MenuGlowne()[0], QStringLiteral("    Plik    "));
}

TEST(CommandTable, VehicleListOfTheProviderStaff)
{
    const std::vector<velmo::TPojazdListy> v = {{50000, 7, QStringLiteral("*x")},
                                                {39999, 8, QStringLiteral("Stary")},
                                                {61000, 3, QStringLiteral("Scania")},
                                                {40000, 12, QStringLiteral("Volvo")}};
    // The name starting with * and the number 39999 drop out, while 40000 is just high enough.
    // 40000 comes out first although it was listed last, and 77 is put into every line after the
    // vehicle's second number.
    EXPECT_EQ(velmo::ListaPojazdowZD(v, 77),
              (QStringList{QStringLiteral("40000;12;77;Volvo;"), QStringLiteral("61000;3;77;Scania;")}));
}

TEST(ToolbarLayout, PositionsOrderAndFile)
{
    TempProgramFolder dir;
    // ten lines: the first ten buttons of the report toolbar get places, the others 9999
    QByteArray text;
    // The positions fall from 870 to 87, so sorting by position has to reverse the first ten
    // buttons.
    for (int i = 0; i < 10; ++i)
        text += QByteArray::number((10 - i) * 87) + "\r\n";
    auto pos = velmo::CzytajPozycjeGuzikow(text);
    EXPECT_EQ(pos[0], 870);
    EXPECT_EQ(pos[9], 87);
    EXPECT_EQ(pos[10], 9999);
    std::vector<int> order = velmo::KolejnoscPaska(pos, 2);
    ASSERT_EQ(order.size(), 24u);
    // The result holds button indexes, leftmost first: button 9 stands at 87 and leads, button 0
    // at 870 is tenth.
    EXPECT_EQ(order[0], 9);
    EXPECT_EQ(order[9], 0);
    // the rest in the order the selection sort leaves them (stable only for the first found)
    QSet<int> rest(order.begin() + 10, order.end());
    // 24 - 10 = 14 different indexes show that no button is lost or doubled, whatever order the
    // equal 9999 positions end in.
    EXPECT_EQ(rest.size(), 14);

    // equal positions: the first found first; unreadable and negative lines give 9999
    pos = velmo::CzytajPozycjeGuzikow("5\r\n5\r\nabc\r\n-10\r\n");
    EXPECT_EQ(pos[2], 9999);
    EXPECT_EQ(pos[3], 9999);
    order = velmo::KolejnoscPaska(pos, 2);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[1], 1);

    std::array<int, velmo::kLiczbaGuzikow> lefts{};
    // -1 marks a button without a place. It is written as -10, and reading turns a negative number
    // into 9999, so such a button sorts to the end.
    lefts.fill(-1);
    lefts[0] = 174;
    ASSERT_TRUE(velmo::ZapiszUklad(lefts));
    const QByteArray saved = dir.read("guzikipoz.cfg");
    EXPECT_TRUE(saved.startsWith("174\r\n-10\r\n"));
    // The file has one line for every button of all the toolbars, placed or not, because a
    // position is found by its line.
    EXPECT_EQ(saved.count("\r\n"), velmo::kLiczbaGuzikow);
    EXPECT_EQ(velmo::CzytajPozycjeGuzikow(saved)[0], 174);
}
