// Icons: the icon base's placeholders, server icons, user icons and grid; the icon lists and the
// picker's layout; and a server icon fetched from the emulator.
#include "core/Oglowny.h"
#include "fleetsim/FleetServer.h"
#include "server/DostepXML.h"
#include "shell/Ikony.h"
#include "shell/ui/ZarzadzanieIkonami.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

using velmo::IconBase;
using velmo::test::TempProgramFolder;

namespace {

// One flat colour in RGB888, which has no alpha, so a single pixel is enough to recognise the
// picture after it was cut, padded or saved.
QImage picture(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(c);
    return img;
}

// QImage::save does not create folders, so the parent path is made first. The format is passed
// explicitly and has to agree with the extension the caller chose.
bool savePicture(const QString &path, const QImage &img, const char *format = "BMP")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return img.save(path, format);
}

} // namespace

TEST(IconBase, APlaceholderFirstThenTheServersIcon)
{
    TempProgramFolder dir;
    IconBase b;
    std::vector<std::int32_t> asked;
    // Only notes the request and delivers nothing, so the placeholder stays until the test itself
    // hands over a picture through PodmienIkone.
    b.pobierz = [&](std::int32_t id) {
        asked.push_back(id);
    };
    b.Wczytaj();
    const QImage first = b.Ikona(1234);
    // A placeholder is 19 pixels wide and a real icon 20, so the width alone tells which one is
    // held; the window test relies on this too.
    EXPECT_EQ(first.width(), 19);
    EXPECT_EQ(first.height(), 20);
    EXPECT_EQ(first.format(), QImage::Format_RGB888);
    b.Ikona(1234); // held now: the server is not asked again
    EXPECT_EQ(asked, std::vector<std::int32_t>({1234}));
    // A placeholder has no column in the grid; it gets one when the real picture arrives.
    EXPECT_FALSE(b.Znajdz(1234)->Kolumna);
    EXPECT_EQ(b.Ikona(-10).width(), 20); // the default area picture

    // The 24 pixel wide picture is cut to 20, placed in column 1, counted as a change and written
    // to the cache folder.
    ASSERT_TRUE(b.PodmienIkone(1234, picture(24, 20, Qt::red)));
    EXPECT_EQ(b.LicznikZmian(), 1);
    EXPECT_EQ(b.Ikona(1234).width(), 20);
    EXPECT_EQ(b.Znajdz(1234)->Kolumna, 1);
    EXPECT_TRUE(dir.exists(QStringLiteral("CacheI/1234.bmp")));
    EXPECT_FALSE(b.PodmienIkone(99, picture(20, 20, Qt::red))); // not asked for: nothing
    EXPECT_EQ(b.LicznikZmian(), 1);

    // A second base over the same folder shows that the icon is read back from the cache without
    // asking the server.
    IconBase again;
    again.Wczytaj();
    ASSERT_TRUE(again.Znajdz(1234));
    EXPECT_EQ(again.Znajdz(1234)->Obraz.pixelColor(5, 5), QColor(Qt::red));
}

TEST(IconBase, UserIconsAreNumberedFrom50000AndFittedTo20x20)
{
    TempProgramFolder dir;
    IconBase b;
    b.Wczytaj();
    b.Ikona(1234);
    // A server icon is held first, to show that user numbers start at 50000 and do not simply
    // follow the largest number in use.
    b.PodmienIkone(1234, picture(20, 20, Qt::blue));
    const QString wide = dir.file(QStringLiteral("wide.bmp"));
    const QString exact = dir.file(QStringLiteral("exact.bmp"));
    // Fitting 32 by 16 into 20 by 20 drops 12 columns on the right and adds 4 white rows below,
    // without scaling.
    ASSERT_TRUE(savePicture(wide, picture(32, 16, Qt::green)));
    ASSERT_TRUE(savePicture(exact, picture(20, 20, Qt::yellow)));
    IconBase::WynikDodania w = b.DodajPliki({wide});
    ASSERT_EQ(w.dodane, std::vector<std::int32_t>({50000}));
    EXPECT_TRUE(w.dopasowano);
    const QImage fitted = b.Znajdz(50000)->Obraz;
    EXPECT_EQ(fitted.size(), QSize(20, 20));
    EXPECT_EQ(fitted.pixelColor(19, 0), QColor(Qt::green)); // cut at the right
    EXPECT_EQ(fitted.pixelColor(0, 19), QColor(Qt::white)); // padded at the bottom
    // A file that cannot be read is reported in bledy and does not stop the others. The good one
    // has the right size already, so dopasowano is false.
    w = b.DodajPliki({exact, dir.file(QStringLiteral("brak.bmp"))});
    EXPECT_EQ(w.dodane, std::vector<std::int32_t>({50001}));
    EXPECT_FALSE(w.dopasowano);
    EXPECT_EQ(w.bledy.size(), 1);
    for (int i = 0; i < 6; ++i)
        b.DodajPliki({exact});
    // Six more after 50001 take 50002 to 50007.
    EXPECT_EQ(b.NajwiekszeId(), 50007);
    EXPECT_EQ(b.DodajPliki({exact}).dodane, std::vector<std::int32_t>({50008}));
    EXPECT_TRUE(dir.exists(QStringLiteral("CacheI/50008.bmp")));
    bool fit = false;
    // Replaces the picture under an existing number; the last argument reports whether it had to
    // be fitted.
    ASSERT_TRUE(b.ZmienIkone(50008, wide, fit));
    EXPECT_TRUE(fit);
    ASSERT_TRUE(b.ZapiszIkone(50008, dir.file(QStringLiteral("kopia.bmp"))));
    EXPECT_EQ(QImage(dir.file(QStringLiteral("kopia.bmp"))).size(), QSize(20, 20));
}

TEST(IconBase, AFullGridTakesOnlyWhatFits)
{
    TempProgramFolder dir;
    // A grid of 29 by 17 has 493 cells, so 492 icons leave exactly one free, the last at (29, 17).
    for (int id = 1; id <= 492; ++id)
        ASSERT_TRUE(savePicture(dir.file(QStringLiteral("CacheI/%1.bmp").arg(id)),
                                picture(20, 20, Qt::gray)));
    savePicture(dir.file(QStringLiteral("CacheI/0.bmp")), picture(20, 20, Qt::gray)); // no entry
    dir.write(QStringLiteral("CacheI/777.bmp"), "not a picture");                     // unreadable
    IconBase b;
    b.Wczytaj();
    // Neither 0.bmp nor the unreadable 777.bmp adds to the count.
    EXPECT_EQ(b.Liczba(), 492);
    ASSERT_TRUE(b.PierwszaWolnaKomorka());
    EXPECT_EQ(*b.PierwszaWolnaKomorka(), QPoint(29, 17));
    const QString f = dir.file(QStringLiteral("nowa.bmp"));
    savePicture(f, picture(20, 20, Qt::cyan));
    // The same file three times: the first copy takes the last cell and is kept, and brakMiejsca
    // reports that the others found no room.
    const IconBase::WynikDodania w = b.DodajPliki({f, f, f});
    EXPECT_EQ(w.dodane.size(), 1u);
    EXPECT_TRUE(w.brakMiejsca);
    EXPECT_FALSE(b.PierwszaWolnaKomorka());
}

TEST(IconLists, NumbersComeFromTheFirstFourCharacters)
{
    TempProgramFolder dir;
    const QString folder = dir.file(QStringLiteral("Ikony/Pojazdy/"));
    savePicture(folder + QStringLiteral("0003bus.bmp"), picture(24, 18, Qt::red));
    savePicture(folder + QStringLiteral("12345.bmp"), picture(16, 30, Qt::blue));
    // The first four characters are not digits, so this file gives no number.
    savePicture(folder + QStringLiteral("abcd.bmp"), picture(20, 20, Qt::green));
    savePicture(folder + QStringLiteral("0700.jpg"), picture(20, 20, Qt::green), "JPG");
    TOListaIkon l;
    l.ObrazDomyslny = velmo::heavyVehiclePicture();
    l.Wczytaj(folder, false);
    EXPECT_TRUE(l.MaIkone(3));
    EXPECT_EQ(l.NazwaIkony(3), QStringLiteral("0003bus"));
    EXPECT_TRUE(l.MaIkone(1234)); // "12345" reads as 1234
    EXPECT_FALSE(l.MaIkone(700)); // bitmaps only
    // Without a file for the number, and also for -1 or a number above four digits, the list falls
    // back to the default name and picture.
    EXPECT_EQ(l.NazwaIkony(5), QStringLiteral("0001truck"));
    EXPECT_EQ(l.NazwaIkony(-1), QStringLiteral("0001truck"));
    EXPECT_EQ(l.Ikona(10000).size(), l.ObrazDomyslny.size());
    // Width and height are taken separately: 24 comes from the 24 by 18 picture and 30 from the 16
    // by 30 one.
    EXPECT_EQ(l.NajwiekszyRozmiar(), QSize(24, 30));
    EXPECT_EQ(l.Ikona(3).format(), QImage::Format_RGB888);
}

TEST(IconLists, ThePickerLaysOutAscendingRows)
{
    TempProgramFolder dir;
    const QString folder = dir.file(QStringLiteral("Ikony/Obszary/"));
    for (const char *n : {"0700a.jpg", "0000b.jpg", "0005c.jpg"})
        savePicture(folder + QString::fromLatin1(n), picture(20, 20, Qt::green), "JPG");
    TOListaIkon l;
    // Here true lets the JPG files in; the list in the test before passed false and skipped
    // 0700.jpg.
    l.Wczytaj(folder, true);
    // room for two columns of 20 pixels
    const auto rows = velmo::layoutIconPicker(l, 60 + 2 * 20 + 5);
    EXPECT_EQ(rows, (std::vector<std::vector<int>>{{0, 5}, {700}}));
    TOListaIkon empty;
    EXPECT_TRUE(velmo::layoutIconPicker(empty, 500).empty());
}

TEST(IconBaseWindow, TheServersIconArrivesFromTheEmulator)
{
    TempProgramFolder dir;
    fleetsim::Options o;
    o.vehicles = 3;
    fleetsim::FleetServer server(o);
    ASSERT_TRUE(server.start());
    Toglowny g;
    TODostepXML dx;
    dx.DataModuleCreate();
    // The emulator's port is known only once it has started, so the address is set after that and
    // before the login.
    dx.UstawAdresXML(QStringLiteral("http://127.0.0.1:%1/").arg(server.port()));
    dx.UstawKodDostepu("<LG>demo</LG><HS>demo</HS>");
    ASSERT_EQ(dx.Zaloguj(), 200);

    // The call takes nothing but a number, so the address and the login have to be in place before
    // it.
    const std::optional<QImage> img = velmo::fetchIconFromServer(17);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->size(), QSize(20, 20));
    EXPECT_EQ(img->pixelColor(0, 0), QColor(Qt::white));
    EXPECT_FALSE(velmo::fetchIconFromServer(60000)); // no server icon has that number

    TOZarzadzanieIkonami w;
    w.creationHandler(); // the fetch after the asking window message, on the GUI thread
    // Attached before the first request, so the signal cannot be missed.
    QSignalSpy changed(&w, &TOZarzadzanieIkonami::ikonyZmienione);
    EXPECT_EQ(w.Ikona(17).width(), 19);
    // qWaitFor keeps the event loop running, which the posted fetch needs; a plain sleep would
    // hold it back until the wait ran out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() == 1; }, 5000));
    EXPECT_EQ(w.Ikona(17).width(), 20);
    EXPECT_EQ(w.Ikona(17), *img);
    EXPECT_TRUE(dir.exists(QStringLiteral("CacheI/17.bmp")));
    // Three requests in all: 17 and 60000 fetched directly, then 17 once more by the window. The
    // later readings of icon 17 use the held picture.
    EXPECT_EQ(server.log().entriesFor("Bitmap").size(), 3u);
    server.stop();
}
