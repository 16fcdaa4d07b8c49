// The desktop-control layer: the null implementation installed by default, and the scripted
// desktop whose outside map program starts, imports a typed track file and draws it.
#include "platform/DesktopControl.h"
#include "platform/FakeDesktop.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

using velmo::FakeDesktop;
using velmo::KeyEvent;
using velmo::SynthKey;

namespace {

// Events for one character typed while Alt is held. The character is released before Alt, so Alt
// stays down for the whole keystroke; alt(u'i') gives four events. The tests send the same vectors
// that program() stores as the import keys.
std::vector<KeyEvent> alt(char16_t c)
{
    return {KeyEvent::press(SynthKey::Alt), KeyEvent::press(SynthKey::Character, c),
            KeyEvent::release(SynthKey::Character, c), KeyEvent::release(SynthKey::Alt)};
}

// Gives a press and a release for each UTF-16 unit, in the order of the text. A character outside
// the basic plane would come out as two keystrokes, and an empty string gives no events.
std::vector<KeyEvent> typed(const QString &t)
{
    std::vector<KeyEvent> e;
    for (QChar c : t) {
        e.push_back(KeyEvent::press(SynthKey::Character, c.unicode()));
        e.push_back(KeyEvent::release(SynthKey::Character, c.unicode()));
    }
    return e;
}

// Sets only the import keys, the import title and the first frame. Everything else keeps its
// MapProgram default, so the tests read mainTitle, commandLine and trackColour from the returned
// object instead of repeating them.
FakeDesktop::MapProgram program()
{
    FakeDesktop::MapProgram m;
    m.importStart = alt(u'i');
    m.importOk = alt(u'o');
    m.importTitle = QStringLiteral("Import ścieżki");
    m.initialFrame = QRect(300, 100, 900, 700);
    return m;
}

// Compares only red, green and blue: the mask drops the alpha byte, so the result does not depend
// on the image having an alpha channel.
int countColour(const QImage &img, QRgb c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) & 0xffffffu) == (c & 0xffffffu);
    return n;
}

} // namespace

TEST(DesktopControl, TheNullOneIsInstalledAndDoesNothing)
{
    velmo::DesktopControl &d = velmo::desktopControl();
    EXPECT_FALSE(d.available());
    EXPECT_EQ(d.findWindow(QStringLiteral("Mapa")), 0u);
    EXPECT_FALSE(d.startProgram(QStringLiteral("mapa.exe")));
    EXPECT_TRUE(d.capture(QRect(0, 0, 10, 10)).isNull());
    EXPECT_FALSE(d.paint(QImage(4, 4, QImage::Format_RGB888), {}));
    EXPECT_FALSE(d.pixelUnderCursor().has_value());

    FakeDesktop fake;
    velmo::setDesktopControl(&fake);
    EXPECT_TRUE(velmo::desktopControl().available());
    // The fake is a local object, so it has to be uninstalled before the test ends; otherwise the
    // global pointer would outlive it.
    velmo::setDesktopControl(nullptr);
    EXPECT_FALSE(velmo::desktopControl().available());
}

TEST(FakeDesktop, TheProgramAppearsAfterItsStartAndOnlyForItsCommandLine)
{
    struct Case
    {
        int polls;
        bool starts;
        int foundAtSearch; // 0: never within 5 searches
    };
    // With 3 polls the first three searches after the start give 0 and the fourth finds the
    // window. In the last case startProgram still returns true although no window ever comes.
    for (const Case c : {Case{0, true, 1}, Case{3, true, 4}, Case{2, false, 0}}) {
        auto m = program();
        m.pollsUntilWindow = c.polls;
        m.starts = c.starts;
        FakeDesktop d(QSize(1280, 1024), m);
        // This search precedes the start and must not use up one of the polls, or the case with 3
        // would be found at search 3 instead of 4.
        EXPECT_EQ(d.findWindow(m.mainTitle), 0u);
        EXPECT_FALSE(d.startProgram(QStringLiteral("inny.exe")));
        ASSERT_TRUE(d.startProgram(m.commandLine));
        int found = 0;
        for (int i = 1; i <= 5 && !found; ++i)
            if (d.findWindow(m.mainTitle))
                found = i;
        EXPECT_EQ(found, c.foundAtSearch) << c.polls << " " << c.starts;
    }
}

TEST(FakeDesktop, ImportsTheTypedTrackFileAndDrawsItInTheTrackColour)
{
    velmo::test::TempProgramFolder folder;
    const QString plik = folder.path() + QStringLiteral("ramka.trk");
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("H  LATITUDE  LONGITUDE  DATE      TIME     ALT    ;track\r\n"
            "T  N51.99000 E0018.9500 01-NOV-01 12:00:00 -9999\r\n"
            "T  N51.99000 E0019.0500 01-NOV-01 12:00:00 -9999\r\n"
            "T  N52.01000 E0019.0500 01-NOV-01 12:00:00 -9999\r\n"
            "T  N52.01000 E0018.9500 01-NOV-01 12:00:00 -9999\r\n"
            "T  N51.99000 E0018.9500 01-NOV-01 12:00:00 -9999\r\n");
    // Closing flushes the buffered text, so the whole track is on disk before the fake opens the
    // file.
    f.close();

    const auto m = program();
    FakeDesktop d(QSize(1280, 1024), m);
    d.send(m.importStart);
    EXPECT_EQ(d.findWindow(m.importTitle), 0u) << "no program: the keys reach nothing";
    ASSERT_TRUE(d.startProgram(m.commandLine));
    const auto glowne = d.findWindow(m.mainTitle);
    ASSERT_NE(glowne, 0u);

    d.send(m.importStart);
    const auto import = d.findWindow(m.importTitle);
    EXPECT_NE(import, 0u);
    d.send(typed(plik));
    d.send(m.importOk);
    EXPECT_EQ(d.imports(), 1);
    EXPECT_EQ(d.typedFileName(), plik);
    // Five points for four corners: the last repeats the first and closes the frame.
    ASSERT_EQ(d.importedTrack().size(), 5u);
    // The third T line, N52.01000 E0019.0500: x holds the latitude and y the longitude.
    EXPECT_DOUBLE_EQ(d.importedTrack()[2].x(), 52.01);
    EXPECT_DOUBLE_EQ(d.importedTrack()[2].y(), 19.05);

    // the frame of 0.1 x 0.02 degrees at 4000 x 6000 px per degree, centred in the map
    const QPoint lg = d.mapPoint(52.01, 18.95), pd = d.mapPoint(51.99, 19.05);
    EXPECT_EQ(pd.x() - lg.x(), 400);
    EXPECT_EQ(pd.y() - lg.y(), 120);
    // Rounding to whole pixels may move the centre a little, so a distance of 2, summed over both
    // axes, is accepted.
    EXPECT_LE((QRect(lg, pd).center() - d.mapArea().center()).manhattanLength(), 2);
    const QImage ekran = d.capture(QRect(QPoint(0, 0), d.screen().size()));
    EXPECT_EQ(ekran.format(), QImage::Format_RGB888);
    EXPECT_EQ(ekran.pixel(lg), m.trackColour);
    EXPECT_EQ(ekran.pixel(pd), m.trackColour);
    // the import window still covers part of it; closing it shows the whole frame
    d.closeWindow(import);
    EXPECT_EQ(d.findWindow(m.importTitle), 0u);
    // The outline spans 401 by 121 pixels because both end pixels count. Two full rows and two
    // columns without their corners make 2 * 401 + 2 * 119 = 1040, the same as 2 * 400 + 2 * 120.
    // The exact count also needs the rest of the screen to be free of the track colour.
    EXPECT_EQ(countColour(d.capture(QRect(QPoint(0, 0), d.screen().size())), m.trackColour),
              2 * 400 + 2 * 120);

    // a file that is not there leaves the last import
    d.send(m.importStart);
    d.send(typed(folder.path() + QStringLiteral("brak.trk")));
    d.send(m.importOk);
    EXPECT_EQ(d.imports(), 1);
    EXPECT_EQ(d.importedTrack().size(), 5u);
}

TEST(FakeDesktop, PaintingStaysUntilTheWindowsAreDrawnAgainAndCapturesOutsideAreBlack)
{
    auto m = program();
    FakeDesktop d(QSize(640, 480), m);
    const auto w = d.addWindow(QStringLiteral("Notatnik"), QRect(10, 10, 200, 100));
    QImage plama(20, 10, QImage::Format_ARGB32);
    plama.fill(qRgb(1, 2, 3));
    // One fully transparent pixel in an otherwise opaque patch; painted at (100, 200), it lands
    // exactly there.
    plama.setPixel(0, 0, qRgba(0, 0, 0, 0));
    ASSERT_TRUE(d.paint(plama, QPoint(100, 200)));
    // Falls on pixel (5, 5) of the patch, which is opaque.
    d.setCursor(QPoint(105, 205));
    EXPECT_EQ(d.pixelUnderCursor(), qRgb(1, 2, 3));
    EXPECT_NE(d.screen().pixel(100, 200), qRgb(1, 2, 3)) << "a transparent pixel leaves the screen";
    // Moving any window redraws the screen, which wipes the patch although the window never
    // touched it.
    d.moveWindow(w, QRect(20, 20, 200, 100));
    EXPECT_NE(d.pixelUnderCursor(), qRgb(1, 2, 3));
    EXPECT_EQ(d.windowRect(w), QRect(20, 20, 200, 100));

    // Only the top left 10 x 10 pixels of this area lie on the 640 x 480 screen. Pixel (15, 15)
    // would be (645, 485), so it must be black, while the image keeps the size asked for.
    const QImage c = d.capture(QRect(630, 470, 20, 20));
    EXPECT_EQ(c.size(), QSize(20, 20));
    EXPECT_EQ(c.pixel(15, 15), qRgb(0, 0, 0));
    d.setCursor(QPoint(700, 10));
    EXPECT_FALSE(d.pixelUnderCursor().has_value());
}
