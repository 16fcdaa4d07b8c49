// The sound queue with the recording stand-in, and the ALSA layer on ALSA's "null" device.
#include "platform/Audio.h"
#include "platform/ToneWav.h"
#include "shell/GeneratorDzwiekow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace std::chrono_literals;
using velmo::RecordingAudioPlayer;

namespace {

// ASSERT_TRUE returns from the function it stands in, which is why this one is void; a failed
// write ends only this helper, and the calling test goes on.
void sounds(const velmo::test::TempProgramFolder &dir)
{
    ASSERT_TRUE(dir.write(QStringLiteral("alarm.wav"), velmo::toneWav({{880, 20}})));
    ASSERT_TRUE(dir.write(QStringLiteral("message.wav"), velmo::toneWav({{1000, 20}})));
}

} // namespace

TEST(GeneratorDzwiekow, ThreeAlarmsComeFiveHundredMillisecondsApartAfterEachEnds)
{
    velmo::test::TempProgramFolder dir;
    sounds(dir);
    // Each recorded play lasts 50 ms, long enough to have a start and an end that differ.
    RecordingAudioPlayer player(50ms);
    TOGeneratorDzwiekow g(&player);
    ASSERT_TRUE(g.CzyDziala());
    for (int i = 0; i < 3; ++i)
        g.OdtworzDzwiek(QStringLiteral("alarm.wav"));
    ASSERT_TRUE(velmo::test::waitFor([&] { return g.Odtworzone() == 3; }, 5000));
    const auto p = player.plays();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(player.names(), QStringList(3, QStringLiteral("alarm.wav")));
    EXPECT_EQ(p[0].path, dir.file(QStringLiteral("alarm.wav")));
    // Measured from the end of one play to the start of the next, so starts lie at least 550 ms
    // apart. Only a lower bound is checked, because a busy machine can lengthen the pause but not
    // shorten it.
    for (int i = 1; i < 3; ++i)
        EXPECT_GE(p[i].start - p[i - 1].end, 500ms) << "the pause follows the end of a play";
}

TEST(GeneratorDzwiekow, ANewNameReplacesTheQueuedOnesAndAMissingFileStillCounts)
{
    velmo::test::TempProgramFolder dir;
    sounds(dir);
    RecordingAudioPlayer player(150ms);
    // The shorter pause replaces the 500 ms one to keep the test quick.
    TOGeneratorDzwiekow g(&player, 10ms);
    g.OdtworzDzwiek(QStringLiteral("brak.wav"));
    ASSERT_TRUE(velmo::test::waitFor([&] { return g.Odtworzone() == 1; }, 3000))
            << "a missing file counts as played";
    // The missing file raised the counter without reaching the player.
    EXPECT_TRUE(player.plays().empty());

    g.OdtworzDzwiek(QStringLiteral("alarm.wav"));
    // Once the player is busy the first alarm has left the queue, so the new name cannot change it
    // any more.
    ASSERT_TRUE(velmo::test::waitFor([&] { return player.playing(); }, 3000));
    // queued while the first play runs, before the thread takes the next one
    for (int i = 0; i < 3; ++i)
        g.OdtworzDzwiek(QStringLiteral("alarm.wav"));
    // Three alarms wait at this point; the call renames them and adds its own, so four messages
    // follow. The counter reaches 6 with the missing file, the first alarm and these four, while
    // the player has five plays.
    g.OdtworzDzwiek(QStringLiteral("message.wav"));
    ASSERT_TRUE(velmo::test::waitFor([&] { return g.Odtworzone() == 6; }, 5000));
    EXPECT_EQ(player.names(),
              (QStringList{QStringLiteral("alarm.wav"), QStringLiteral("message.wav"),
                           QStringLiteral("message.wav"), QStringLiteral("message.wav"),
                           QStringLiteral("message.wav")}));
}

TEST(GeneratorDzwiekow, StoppingWaitsForThePlayingSoundAndNoDeviceIsLoggedOnce)
{
    velmo::test::TempProgramFolder dir;
    sounds(dir);
    RecordingAudioPlayer player(300ms);
    player.answer = velmo::AudioPlayer::Result::NoDevice;
    TOGeneratorDzwiekow g(&player, 10ms);
    g.OdtworzDzwiek(QStringLiteral("alarm.wav"));
    ASSERT_TRUE(velmo::test::waitFor([&] { return g.Odtworzone() == 1; }, 3000))
            << "without a device a play ends and counts";
    g.OdtworzDzwiek(QStringLiteral("alarm.wav"));
    // Stopping has to meet a sound in progress, otherwise the wait in Zatrzymaj would not be
    // tested.
    ASSERT_TRUE(velmo::test::waitFor([&] { return player.playing(); }, 3000));
    g.Zatrzymaj();
    // Already false when Zatrzymaj returns, and the second play is on record, so the sound was
    // waited for and not cut off.
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(player.plays().size(), 2u);
    EXPECT_FALSE(g.CzyDziala());
    // Both plays met NoDevice, but the log holds the message once.
    EXPECT_EQ(dir.read(QStringLiteral("errors.txt")).count("brak urz"), 1)
            << dir.read(QStringLiteral("errors.txt")).constData();

    g.Uruchom();
    EXPECT_TRUE(g.CzyDziala());
    EXPECT_EQ(g.Odtworzone(), 0) << "a new thread starts with cleared fields";
}

TEST(AlsaAudio, PlaysAGeneratedWavIntoTheNullDevice)
{
    velmo::test::TempProgramFolder dir;
    ASSERT_TRUE(
            dir.write(QStringLiteral("t.wav"), velmo::toneWav({{440, 30}, {0, 10}, {660, 30}})));
    // Starts like a WAV file but has no usable chunks after the header, so it must be told apart
    // from a missing device.
    ASSERT_TRUE(dir.write(QStringLiteral("zly.wav"), "RIFF....WAVEjunk"));
    // ALSA's null device discards what it is given, so playback runs without a sound card.
    velmo::AlsaAudioPlayer null(QStringLiteral("null"));
    EXPECT_EQ(null.play(dir.file(QStringLiteral("t.wav"))), velmo::AudioPlayer::Result::Played);
    EXPECT_EQ(null.play(dir.file(QStringLiteral("zly.wav"))), velmo::AudioPlayer::Result::BadFile);
    // The same good file is used with a card number that machines do not normally have, so the
    // failure can only come from opening the device.
    velmo::AlsaAudioPlayer none(QStringLiteral("hw:97,0"));
    EXPECT_EQ(none.play(dir.file(QStringLiteral("t.wav"))), velmo::AudioPlayer::Result::NoDevice);
}

TEST(AlsaAudio, TheBuildPutsBothSoundsBesideTheExecutable)
{
    for (const char *name : {"alarm.wav", "message.wav"}) {
        // The path is joined by the compiler from adjacent literals, so VELMO_BUILD_DIR must be
        // defined as a quoted string.
        QFile f(QStringLiteral(VELMO_BUILD_DIR "/") + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QByteArray b = f.readAll();
        // A WAV file has "RIFF" in bytes 0 to 3, a length in 4 to 7 and "WAVE" from byte 8. The
        // size check after it rejects a file that is little more than a header.
        EXPECT_TRUE(b.startsWith("RIFF") && b.mid(8, 4) == "WAVE") << name;
        EXPECT_GT(b.size(), 5000) << name;
    }
}
