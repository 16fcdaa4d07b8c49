// The binary and file transfers against the emulator: a 20 MB file through the remote store,
// also over a connection that breaks off mid-answer; hostile packs and names; prepared files;
// uploads and downloads; recalculation jobs followed to their end and cancelled; the drivers'
// activities with and without their ids; the re-login and the watchdog.
#include "core/Oglowny.h"
#include "core/RoboczeKompresja.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/Activities.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"
#include "server/DostepXML.h"
#include "server/XMLDataBin.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <random>
#include <set>
#include <thread>

using velmo::test::TempProgramFolder;

namespace {

// Each test runs against its own in-process fleet server, which keeps its files in a temporary
// folder and has its clock fixed. SetUp must succeed before a test body runs: it starts the
// server, points the XML access at it and logs in, so the TOXMLDataBin objects the tests create
// need no login of their own. The tests then check both ends: what the client returned or wrote
// under dir, and what the server stored under data or logged as requests. Since the login is
// logged too, counts of Logowanie start at one.
class FileTransfers : public ::testing::Test
{
protected:
    static constexpr int kDay = 46091; // 2026-03-10
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid());
        fleetsim::Options o;
        o.vehicles = 8;
        o.sessionSeed = 9;
        o.dataDir = data.path().toStdString();
        // Time is counted in days, so 15.5 / 24 puts the server at 15:30 on kDay. With a fixed
        // clock, ranges such as kDay - 1 to kDay give the same data on every run.
        o.clock = [] {
            return kDay + 15.5 / 24;
        };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
    }
    void TearDown() override { server->stop(); }

    // Bytes that hold everything the text form must carry: 0, 1, line breaks, closing tags.
    static QByteArray awkwardBytes(qsizetype size, unsigned seed)
    {
        // The seed makes the bytes repeatable, so a failing transfer can be run again with the
        // same content.
        std::mt19937 rng(seed);
        QByteArray b(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            b[i] = static_cast<char>(rng() & 0xFF);
        // The length has to be given because the literal begins with a zero byte; without it
        // QByteArray would stop there and be empty.
        const QByteArray tricky("\x00\x01\r\n</BIN><BIN></PACK>\x01\x01\x01\x02", 24);
        // One awkward stretch goes in at offset 1000 and then every 1048576 bytes, so 20 MB gets
        // 20 of them and 300000 bytes gets one. The replacement is as long as what it covers, so
        // the size stays as asked.
        for (qsizetype at = 1000; at + tricky.size() < size; at += 1 << 20)
            b.replace(at, tricky.size(), tricky);
        return b;
    }
    // The path is in the demo account's folder on disk, which lets a test check or prepare the
    // server's files without going through the client.
    QString serverFile(const QString &rel) const
    {
        return data.filePath(QStringLiteral("pliki/demo/") + rel);
    }
    // The log runs from the server's start and is not reset between steps of a test, so sizes are
    // totals and back() is the latest request.
    std::vector<fleetsim::RequestLogEntry> posts(const char *command)
    {
        return server->log().entriesFor(command);
    }
    // A missing tag gives "(brak)" while an empty one gives "", because the protocol uses empty
    // tags as switches and the tests must tell the two apart.
    static std::string tag(const fleetsim::RequestLogEntry &e, const std::string &name)
    {
        for (const auto &[t, v] : e.tags)
            if (t == name)
                return v;
        return "(brak)";
    }
    // Hidden and system files are listed as well, so a leftover temporary file cannot escape the
    // check by its attributes.
    static QStringList filesIn(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // Members are destroyed in reverse order, so both temporary folders outlive the server and the
    // access object declared below them.
    TempProgramFolder dir;
    QTemporaryDir data;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
};

} // namespace

TEST_F(FileTransfers, TwentyMegabytesRoundTripThroughTheRemoteStore)
{
    // The scripted UI has to exist before the first transfer, or the progress calls counted at the
    // end would be incomplete.
    velmo::test::ScopedScriptedUi ui;
    const QByteArray payload = awkwardBytes(20 << 20, 1);
    TOXMLDataBin bin;
    // The old value shows that the call really replaces the name and does not merely leave it
    // alone.
    QByteArray stored = "old";
    ASSERT_EQ(bin.SynchroWyslijPlik("Zlecenia\\260310", "*-7.dat", 0, payload, stored),
              WynikBin::OK);
    EXPECT_EQ(stored, "1-7.dat") << "the server numbers the star";
    QFile onServer(serverFile(QStringLiteral("magazyn/Zlecenia/260310/1-7.dat")));
    ASSERT_TRUE(onServer.open(QIODevice::ReadOnly));
    // Comparing inside EXPECT_TRUE keeps a failure from printing 20 MB of binary data, which
    // EXPECT_EQ would attempt.
    EXPECT_TRUE(onServer.readAll() == payload) << "the server keeps the bytes as they were";

    // The stale entry must be gone afterwards: a successful listing replaces the caller's list and
    // does not append to it.
    QList<QByteArray> list{"stale"};
    ASSERT_EQ(bin.SynchroListaPlikow("Zlecenia\\260310", "*.dat", list), WynikBin::OK);
    EXPECT_EQ(list, QList<QByteArray>{"Zlecenia\\260310;1-7.dat"});

    const QString target = dir.file(QStringLiteral("pobrane.dat"));
    ASSERT_EQ(bin.SynchroPobierzPlikDoPliku("Zlecenia\\260310", "1-7.dat", target), WynikBin::OK);
    QFile got(target);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_TRUE(got.readAll() == payload) << "byte for byte";

    // the transfers on the GUI thread showed their progress and hid it again
    EXPECT_GE(ui->callsOf(QStringLiteral("progressShow")).size(), 2);
    // Equal counts catch a progress window left open by either transfer.
    EXPECT_EQ(ui->callsOf(QStringLiteral("progressShow")).size(),
              ui->callsOf(QStringLiteral("progressHide")).size());
    EXPECT_FALSE(ui->callsOf(QStringLiteral("progressStep")).isEmpty());
}

TEST_F(FileTransfers, ADownloadThatBreaksOffIsRetriedOrReportedButNeverLeftHalfWritten)
{
    const QByteArray payload = awkwardBytes(20 << 20, 2);
    TOXMLDataBin bin;
    QByteArray stored;
    ASSERT_EQ(bin.SynchroWyslijPlik("Test", "duzy.bin", 0, payload, stored), WynikBin::OK);
    const QString target = dir.file(QStringLiteral("duzy.bin"));

    // one broken answer: the second try brings the whole file
    server->dropMidAnswer("SynchroPLK_RecvFile", 1);
    // The first request is cut off and the second succeeds, hence two logged posts. This is the
    // first download in the test, so nothing earlier adds to that count.
    ASSERT_EQ(bin.SynchroPobierzPlikDoPliku("Test", "duzy.bin", target), WynikBin::OK);
    EXPECT_EQ(posts("SynchroPLK_RecvFile").size(), 2u);
    {
        QFile got(target);
        ASSERT_TRUE(got.open(QIODevice::ReadOnly));
        EXPECT_TRUE(got.readAll() == payload);
    }

    // every answer broken: a failure, the earlier file untouched, no partial file anywhere
    ASSERT_TRUE(dir.write(QStringLiteral("duzy.bin"), "poprzedni"));
    // A count of -1 breaks every answer until clearFaults, so no number of retries can save the
    // transfer.
    server->dropMidAnswer("SynchroPLK_RecvFile", -1);
    EXPECT_EQ(bin.SynchroPobierzPlikDoPliku("Test", "duzy.bin", target), WynikBin::Wyjatek);
    EXPECT_EQ(dir.read(QStringLiteral("duzy.bin")), "poprzedni");
    const QString other = dir.file(QStringLiteral("nowy.bin"));
    EXPECT_EQ(bin.SynchroPobierzPlikDoPliku("Test", "duzy.bin", other, 3), WynikBin::Wyjatek);
    EXPECT_FALSE(QFile::exists(other));
    // Matching by prefix also finds a temporary file whose name is built from the target's, such
    // as nowy.bin with a suffix.
    for (const QString &f : filesIn(dir.path()))
        EXPECT_FALSE(f.startsWith(QStringLiteral("nowy.bin"))) << qPrintable(f);

    // the plain form leaves the caller's bytes as they were
    QByteArray mine = "moje";
    EXPECT_EQ(bin.SynchroPobierzPlik("Test", "duzy.bin", mine), WynikBin::Wyjatek);
    EXPECT_EQ(mine, "moje");
    server->clearFaults();
}

TEST_F(FileTransfers, APackWithAHostileEntryNameWritesNothing)
{
    TOXMLDataBin bin;
    QByteArray stored;
    ASSERT_EQ(bin.SynchroWyslijPlik("Zestawy", "a.xml", 0, QByteArray("<A/>"), stored), 0);
    ASSERT_EQ(bin.SynchroWyslijPlik("Zestawy", "b.xml", 0, QByteArray("<B/>"), stored), 0);

    // the honest pack: two files in the folder, a missing name left out
    const QString folder = dir.file(QStringLiteral("zestawy"));
    QStringList written;
    // A name missing on the server does not fail the call: the result is still OK, and written
    // lists just the two files that came.
    ASSERT_EQ(bin.SynchroPobierzPlikiDoKatalogu("Zestawy", {"a.xml", "b.xml", "brak.xml"}, folder,
                                                &written),
              WynikBin::OK);
    EXPECT_EQ(written.size(), 2);
    EXPECT_EQ(dir.read(QStringLiteral("zestawy/b.xml")), "<B/>");

    // a server that names an entry outside the folder
    auto entry = [](std::string name, std::string content) {
        // Each entry begins with a 72-byte head: the name's length in byte 0, the name from byte 1
        // and the content size in bytes 68 to 71, lowest byte first. For "ok.txt" with "dobry"
        // that is 6, the name, zeros, then 5 0 0 0, and the whole entry takes 77 bytes. Names must
        // stay within 67 bytes or they run into the size.
        std::string head(72, '\0');
        head[0] = static_cast<char>(name.size());
        head.replace(1, name.size(), name);
        const auto n = static_cast<std::uint32_t>(content.size());
        for (int i = 0; i < 4; ++i)
            head[68 + i] = static_cast<char>(n >> (8 * i));
        return head + content;
    };
    // This handler takes the place of the server's own for the command, so the next download
    // receives the forged pack.
    server->backend().commands().add("SynchroPLK_RecvMultiFile", [&](fleetsim::CommandContext &) {
        fleetsim::Answer a;
        // The good entry comes first on purpose: a client that wrote entries while reading them
        // would already have saved ok.txt when it met the bad name.
        a.body = entry("ok.txt", "dobry") + entry("../uciekinier.txt", "zly");
        return a;
    });
    const QString other = dir.file(QStringLiteral("inne"));
    EXPECT_EQ(bin.SynchroPobierzPlikiDoKatalogu("Zestawy", {"ok.txt"}, other),
              WynikBin::BladZapisu);
    // From the folder inne, "../uciekinier.txt" leads to the root of dir, so that is where an
    // escaped file would appear.
    EXPECT_FALSE(dir.exists(QStringLiteral("uciekinier.txt")));
    EXPECT_FALSE(dir.exists(QStringLiteral("inne/ok.txt"))) << "the pack is refused as a whole";
}

TEST_F(FileTransfers, TheServerConfinesEveryNameToTheAccountsStore)
{
    TOXMLDataBin bin;
    QByteArray stored = "x";
    // Folder names are refused for climbing up, for holding a separator of either kind within the
    // name and for being empty.
    for (const QByteArray &typ : {QByteArray("..\\..\\poza"), QByteArray("a/b"), QByteArray("")})
        EXPECT_EQ(bin.SynchroWyslijPlik(typ, "p.txt", 0, QByteArray("1"), stored),
                  fleetsim::status::BadParameter)
                << typ.constData();
    for (const QByteArray &name :
         {QByteArray("../p.txt"), QByteArray("a\\p.txt"), QByteArray("..")})
        EXPECT_EQ(bin.SynchroWyslijPlik("Test", name, 0, QByteArray("1"), stored),
                  fleetsim::status::BadParameter)
                << name.constData();
    EXPECT_TRUE(stored.isEmpty()) << "cleared after the post and set only from a 200 answer";
    // The source does not exist either, yet the expected status is the one for a bad parameter:
    // the new name is judged regardless of the missing file.
    EXPECT_EQ(bin.SynchroZmienNazwe("Test", "brak.txt", "../x.txt"),
              fleetsim::status::BadParameter);
    QByteArray file;
    EXPECT_EQ(bin.PobierzPlik("..\\accounts.json", 1, file), WynikBin::Status);
    EXPECT_FALSE(QFile::exists(data.filePath(QStringLiteral("poza/p.txt"))));
    EXPECT_FALSE(QFile::exists(data.filePath(QStringLiteral("pliki/p.txt"))));
}

TEST_F(FileTransfers, StoreCommandsRenameAppendAndDelete)
{
    TOXMLDataBin bin;
    QByteArray stored;
    // The first append creates the file and the second extends it, giving the bytes 0, 1, 2.
    // Lengths are explicit because the first piece starts with a zero byte.
    ASSERT_EQ(bin.SynchroDodajPlik("Rekordy", "r.bin", QByteArray("\x00\x01", 2), stored), 0);
    ASSERT_EQ(bin.SynchroDodajPlik("Rekordy", "r.bin", QByteArray("\x02", 1), stored), 0);
    EXPECT_EQ(stored, "r.bin");
    ASSERT_EQ(bin.SynchroZmienNazwe("Rekordy", "r.bin", "s.bin"), 0);
    QByteArray bytes;
    ASSERT_EQ(bin.SynchroPobierzPlik("Rekordy", "s.bin", bytes), 0);
    EXPECT_EQ(bytes, QByteArray("\x00\x01\x02", 3));
    ASSERT_EQ(bin.SynchroUsunPlik("Rekordy", "s.bin"), 0);
    // A failed download must leave the caller's buffer alone, so it is filled with a known word
    // first.
    bytes = "zostaje";
    EXPECT_NE(bin.SynchroPobierzPlik("Rekordy", "s.bin", bytes), 0);
    EXPECT_EQ(bytes, "zostaje");

    // a 201 answer: one new login, and only the file's bytes reach the caller
    ASSERT_EQ(bin.SynchroWyslijPlik("Rekordy", "t.bin", 0, QByteArray("tresc"), stored), 0);
    server->answer201Once("SynchroPLK_RecvFile");
    ASSERT_EQ(bin.SynchroPobierzPlik("Rekordy", "t.bin", bytes), 0);
    EXPECT_EQ(bytes, "tresc");
    // One login comes from SetUp and the other from the 201 answer; a third would mean the client
    // logged in again needlessly.
    EXPECT_EQ(server->log().entriesFor("Logowanie").size(), 2u);
}

TEST_F(FileTransfers, PreparedAreaFileIsPolledUntilReady)
{
    TOXMLDataBin bin;
    QByteArray name = "przed";
    ASSERT_EQ(bin.PobierzObszaryPlik({}, name), WynikBin::OK);
    EXPECT_NE(name, "przed");
    // With no index given, IDX is left out altogether, while TRANSPLIKKOMPR is sent as an empty
    // tag that acts as a switch.
    EXPECT_EQ(tag(posts("PrzeslijObszary2").back(), "IDX"), "(brak)");
    EXPECT_EQ(tag(posts("PrzeslijObszary2").back(), "TRANSPLIKKOMPR"), "");
    std::vector<int> answers;
    // The limit of five questions makes a file that never becomes ready fail the comparison below
    // instead of hanging the test.
    for (int i = 0; i < 5 && (answers.empty() || answers.back() != 200); ++i)
        answers.push_back(bin.CzyPlikGotowy(name));
    EXPECT_EQ(answers, (std::vector<int>{210, 210, 200}));
    QByteArray file;
    // Success here is the server's status 200, not WynikBin::OK as in the store commands.
    ASSERT_EQ(bin.PobierzPlikBin(name, file), 200);
    QByteArray text;
    EXPECT_TRUE(Robocze::DekompresujStrumien(file, text)) << "a zlib stream of the areas";

    // 200 without PLIK: 310, the name as the caller passed it
    server->backend().commands().add("PrzeslijObszary2",
                                     [](fleetsim::CommandContext &) { return fleetsim::Answer{}; });
    QByteArray kept = "moja";
    EXPECT_EQ(bin.PobierzObszaryPlik("5", kept), WynikBin::BrakWartosci);
    EXPECT_EQ(kept, "moja");
    EXPECT_EQ(tag(posts("PrzeslijObszary2").back(), "IDX"), "5");
}

TEST_F(FileTransfers, UploadsArriveInflatedAndDownloadsAreSavedOnlyUnderPlainNames)
{
    TOXMLDataBin bin;
    const QByteArray route = awkwardBytes(300000, 3);
    // The backslash folder given by the client becomes terminal/QLDT/Wyslane on the server's disk.
    ASSERT_EQ(bin.WyslijPlik(route, "\\QLDT\\Wyslane\\", "100001_trasa_00000001_00_260310.trz"),
              WynikBin::OK);
    QFile sent(serverFile(
            QStringLiteral("terminal/QLDT/Wyslane/100001_trasa_00000001_00_260310.trz")));
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sent.readAll() == route);
    // the server keeps a definition only as a pack that unpacks: here an empty folder's head
    // (size -1) and its end marker
    QByteArray archiwum(144, '\0');
    archiwum[0] = 7;
    archiwum.replace(1, 7, "raport1");
    archiwum.replace(68, 4, QByteArray(4, '\xFF'));
    archiwum[72] = 9;
    archiwum.replace(73, 9, "!%Koniec!");
    // QByteArray::replace would shift all later bytes if a new piece differed in length from the
    // old one, so the size is checked before sending.
    ASSERT_EQ(archiwum.size(), 144);
    ASSERT_EQ(bin.WyslijDefAutoRaport(archiwum, "raport1"), 200);
    QFile def(serverFile(QStringLiteral("autoraporty/raport1")));
    ASSERT_TRUE(def.open(QIODevice::ReadOnly));
    EXPECT_EQ(def.readAll(), archiwum);

    // the update the server offers
    ASSERT_TRUE(QDir().mkpath(data.filePath(QStringLiteral("pliki/wspolne"))));
    QFile upd(data.filePath(QStringLiteral("pliki/wspolne/aktualizacja.bin")));
    ASSERT_TRUE(upd.open(QIODevice::WriteOnly));
    upd.write("instalator");
    upd.close();
    ASSERT_EQ(bin.PobierzAktualizacje(QStringLiteral("velmo_setup.bin")), WynikBin::OK);
    EXPECT_EQ(dir.read(QStringLiteral("velmo_setup.bin")), "instalator");
    // The count is taken after the accepted download, so any request caused by a refused name
    // shows up as a difference.
    const auto before = posts("PrzeslijUpdateXML").size();
    for (const QString &hostile : {QStringLiteral("../velmo.bin"), QStringLiteral("a/b.bin"),
                                   QStringLiteral("..\\b.bin"), QString()})
        EXPECT_EQ(bin.PobierzAktualizacje(hostile), WynikBin::BladZapisu) << qPrintable(hostile);
    EXPECT_EQ(posts("PrzeslijUpdateXML").size(), before) << "nothing asked for a refused name";

    // nothing offered: status 2, nothing written
    EXPECT_EQ(bin.PobierzReklame(dir.file(QStringLiteral("reklama.jpg"))), WynikBin::Status);
    EXPECT_FALSE(dir.exists(QStringLiteral("reklama.jpg")));
}

TEST_F(FileTransfers, ARecalculationJobIsFollowedToItsEnd)
{
    TOXMLDataBin bin;
    const auto &v = server->fleet().vehicles();
    const QList<std::int32_t> sns{v[0].sn, v[1].sn, v[2].sn};
    const QByteArray job = bin.ZlecWyznaczenieEventow(sns, true, false, true, kDay - 3, kDay - 1,
                                                      kDay - 4, kDay);
    ASSERT_FALSE(job.isEmpty());
    const auto start = posts("WyznaczEventyDlaWieluPojazdow").back();
    EXPECT_EQ(tag(start, "SN"), std::to_string(v[0].sn) + "," + std::to_string(v[1].sn) + ","
                                        + std::to_string(v[2].sn));
    // Switches do not share one form: IBZ is an empty tag, BLOK carries the word TAK, and TRYB is
    // absent.
    EXPECT_EQ(tag(start, "IBZ"), "");
    EXPECT_EQ(tag(start, "TRYB"), "(brak)");
    EXPECT_EQ(tag(start, "BLOK"), "TAK");

    std::vector<int> seen;
    TSledzenieZadania how;
    how.okresMs = 5;
    how.postep = [&](int p) {
        seen.push_back(p);
    };
    EXPECT_EQ(bin.SledzZadanie(job, how), TKoniecZadania::Zakonczone);
    // The callback receives each polled value in order, including the final 9999 after which
    // following ends.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 9999}));
    // the recalculation changed the stored history: a notice for each vehicle
    EXPECT_EQ(server->accounts().noticesAfter(0).size(), 3u);
    // An unknown job reads as progress 0, so a caller cannot tell it from a job that has not got
    // going.
    EXPECT_EQ(bin.PostepWyznaczania("nieznane"), 0);
}

TEST_F(FileTransfers, FollowingAJobCanBeCancelled)
{
    TOXMLDataBin bin;
    // All vehicles are used so that the job lasts long enough to be cancelled, then timed out, and
    // still have work left.
    QList<std::int32_t> sns;
    for (const auto &v : server->fleet().vehicles())
        sns.append(v.sn);
    const QByteArray job = bin.ZlecTrustedRaw(sns, 0, kDay - 3, kDay - 1);
    ASSERT_FALSE(job.isEmpty());
    std::atomic<bool> cancel{false};
    TSledzenieZadania how;
    how.okresMs = 5;
    how.anuluj = &cancel;
    // The cancel flag is raised from inside the callback at progress 3. The third answer is
    // therefore the last, which the count of three posts confirms.
    how.postep = [&](int p) {
        if (p >= 3)
            cancel = true;
    };
    EXPECT_EQ(bin.SledzZadanie(job, how), TKoniecZadania::Anulowane);
    EXPECT_EQ(posts("WEDWP_Progress").size(), 3u) << "no question after the cancel";

    // The flag is still true, so it must be detached; otherwise the next call would end as
    // cancelled instead of reaching its time limit.
    how.anuluj = nullptr;
    how.postep = nullptr;
    how.okresMs = 20;
    how.limitMs = 50;
    EXPECT_EQ(bin.SledzZadanie(job, how), TKoniecZadania::PrzekroczonyCzas);

    // A limit of 0 means no limit. The same job now runs to its end, since cancelling and timing
    // out stopped only the following, not the job on the server.
    how.limitMs = 0;
    how.okresMs = 1;
    EXPECT_EQ(bin.SledzZadanie(job, how), TKoniecZadania::Zakonczone);
    const QByteArray scan = bin.SkanujTrustedRaw(kDay - 3, kDay - 3);
    EXPECT_EQ(scan.count("<TR>"), sns.size()) << scan.constData();
}

TEST_F(FileTransfers, TextCommandsAndTheirRepeats)
{
    TOXMLDataBin bin;
    const std::int32_t sn = server->fleet().vehicles()[0].sn;
    QByteArray answer = "przed";
    server->answer201Once("ObecnoscSumDziennych");
    ASSERT_EQ(bin.SprawdzSumyDzienne(QByteArray::number(sn), true, kDay - 2, kDay + 2, answer), 0);
    const auto p = posts("ObecnoscSumDziennych");
    // The 201 answer forces a login and a repeat, so both posts are checked for the switch.
    ASSERT_EQ(p.size(), 2u);
    for (const auto &e : p)
        EXPECT_EQ(tag(e, "BRAK"), "") << "the switch travels in the repeat too";
    EXPECT_EQ(answer.count("<DT>"), 2) << "the two days after today have no sums";

    // The range runs from day 46051, 29 January 2026, to day 46056, 3 February. The entry expected
    // below is the one for January, written as year and month.
    ASSERT_EQ(bin.ZapiszTrustedEvents(QByteArray::number(sn), kDay - 40, kDay - 35, 0), 0);
    ASSERT_EQ(bin.PobierzZaufaneZdarzenia(kDay - 60, kDay, answer), 0);
    EXPECT_TRUE(answer.contains(QByteArray("<TE>" + QByteArray::number(sn) + ";2026;1</TE>")))
            << answer.constData();
    EXPECT_EQ(bin.ZlecRaportStyliJazdy(QByteArray::number(sn), kDay - 1, kDay), 0);

    // the thermometers of each vehicle that has them, nothing of the others
    QList<QByteArray> lines{"stare"};
    int withSensors = 0;
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
        lines = {"stare"};
        ASSERT_EQ(bin.PobierzTermometry(v.sn, lines), 0);
        EXPECT_EQ(lines.join().contains("<T1>"), v.temperature1) << lines.join().constData();
        withSensors += v.temperature1;
    }
    // Without at least one vehicle with a thermometer the loop above would only have compared
    // absences.
    EXPECT_GT(withSensors, 0);
    const QByteArray query = "SELECT PO_NumerSeryjny, PO_Nazwa, PO_KodSterownika, PO_Telefon FROM "
                             "Pojazdy WHERE PO_NumerSeryjny = "
                             + *TOXMLDataBin::LiczbaSQL(QString::number(sn));
    ASSERT_EQ(bin.ZapytanieSQMultiBase({query}, lines), 0);
    EXPECT_EQ(lines.join().count("<R>"), 1);

    std::vector<TRekPomiarLogKier> readings;
    ASSERT_EQ(bin.PobierzOstatniePomiaryLogKier(readings), WynikBin::OK);
    EXPECT_EQ(readings.size(), server->fleet().vehicles().size());
    server->corruptBody("PrzeslijOstatniePomiaryLogKier");
    EXPECT_EQ(bin.PobierzOstatniePomiaryLogKier(readings), WynikBin::BladZlib);
    EXPECT_EQ(readings.size(), server->fleet().vehicles().size()) << "unchanged";
    // The two blank records must not survive the call, or the size comparison with the simulation
    // fails.
    std::vector<TRekZdarzenieArch> archive(2);
    EXPECT_EQ(bin.PobierzArchiwumZdarzenBin(sn, true, false, true, kDay - 1, kDay, archive), 0);
    // the simulation's events of the two days, as archive records
    std::vector<fleetsim::EventRecord> events;
    // Subtracting 0.5 / 86400 ends the range half a second before midnight, so the whole of kDay
    // counts but nothing of the day after. The last argument is the same 15:30 as the server's
    // clock.
    server->fleet().events(0, kDay - 1, kDay + 1 - 0.5 / 86400, kDay + 15.5 / 24, events);
    ASSERT_EQ(archive.size(), events.size());
    ASSERT_FALSE(archive.empty());
    // Records are read by byte offset, the time as a double at 8. A tolerance of 1e-9 days is
    // under a tenth of a millisecond.
    EXPECT_NEAR(archive.back().czytaj<double>(8), events.back().Czas, 1e-9);
    EXPECT_EQ(archive.back().czytaj<std::int32_t>(88), events.back().Licznik2 / 1000)
            << "LL in whole kilometres";
    EXPECT_EQ(tag(posts("PrzeslijArchBinZdarz").back(), "POMINBLEDNEPOZ"), "");
    EXPECT_EQ(tag(posts("PrzeslijArchBinZdarz").back(), "INTERPRETACJA_STANOW"), "(brak)");
}

// The activities the terminals reported: without a driver's id the client leaves XID out and
// receives every driver's of the account, in time order; with one, only his.
TEST_F(FileTransfers, DriverActivitiesOfEveryDriverWithoutAnId)
{
    TOXMLDataBin bin;
    // The range ends at noon, so it covers one and a half days: 46089.0 to 46090.5.
    const double od = kDay - 2, do_ = kDay - 1 + 0.5;
    std::vector<fleetsim::ActivityTruth> all;
    for (std::size_t vi = 0; vi < server->fleet().vehicles().size(); ++vi)
        for (fleetsim::ActivityTruth &a :
             fleetsim::driverActivities(server->fleet(), int(vi), od, do_, kDay + 15.5 / 24))
            all.push_back(std::move(a));
    // Activities were gathered vehicle by vehicle and need one common time order. A stable sort
    // keeps vehicle order for equal times, which matters because the answer is compared index by
    // index.
    std::stable_sort(all.begin(), all.end(),
                     [](const auto &a, const auto &b) { return a.time < b.time; });
    ASSERT_GT(all.size(), 4u);
    // Tags are cut off by length: "<XID>12</XID>" loses 5 characters in front and 6 behind,
    // leaving 12. A DATA line fills in the latest XID, and one that comes before any XID is
    // ignored.
    const auto received = [](const QList<QByteArray> &lines) {
        std::vector<std::pair<std::int32_t, QByteArray>> out;
        for (const QByteArray &l : lines)
            if (l.trimmed().startsWith("<XID>"))
                out.emplace_back(l.trimmed().mid(5).chopped(6).toInt(), QByteArray());
            else if (l.trimmed().startsWith("<DATA>") && !out.empty())
                out.back().second = l.trimmed().mid(6).chopped(7);
        return out;
    };
    QList<QByteArray> lines{"stare"};
    ASSERT_EQ(bin.PobierzAktywnoscKierowcow(QByteArray(), od, do_, lines), 0);
    EXPECT_EQ(tag(posts("GetAktywnoscKierowcow").back(), "XID"), "(brak)");
    auto got = received(lines);
    ASSERT_EQ(got.size(), all.size()) << lines.join("|").constData();
    std::set<std::int32_t> drivers;
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(got[i].first, all[i].driver) << i;
        EXPECT_EQ(got[i].second, QByteArray::fromStdString(fleetsim::protocolDate(all[i].time)))
                << i;
        drivers.insert(all[i].driver);
    }
    // With a single driver the filtered request below would return the same as the unfiltered one
    // and prove nothing.
    EXPECT_GT(drivers.size(), 1u);

    const std::int32_t one = *drivers.begin();
    ASSERT_EQ(bin.PobierzAktywnoscKierowcow(QByteArray::number(one), od, do_, lines), 0);
    got = received(lines);
    EXPECT_EQ(got.size(), std::size_t(std::count_if(all.begin(), all.end(), [&](const auto &a) {
                  return a.driver == one;
              })));
    for (const auto &[xid, date] : got)
        EXPECT_EQ(xid, one);
}

TEST_F(FileTransfers, TheWatchdogDropsAStalledTransfer)
{
    TOXMLDataBin bin;
    bin.UstawTykniecie(5); // 61 ticks in about a third of a second
    server->stallAnswer("SynchroPLK_ListFile");
    QList<QByteArray> list{"zostaje"};
    // The dropped transfer has its own result, and the list keeps what the caller had in it.
    EXPECT_EQ(bin.SynchroListaPlikow("Test", "*.*", list), WynikBin::Przerwane);
    EXPECT_EQ(list, QList<QByteArray>{"zostaje"});
    EXPECT_EQ(bin.LicznikCzasu.load(), -1);
    server->releaseStalled();

    server->stallAnswer("TRUSTEDRAW");
    // This method returns the job's name rather than a code, so a dropped request can be
    // recognised only by the empty name.
    EXPECT_TRUE(bin.ZlecTrustedRaw({1}, 0, kDay - 1, kDay).isEmpty());
    server->releaseStalled();

    // a watchdog-free command is not dropped by it
    server->delayAnswer("TransPlikCzyJest", std::chrono::milliseconds(600));
    EXPECT_EQ(bin.CzyPlikGotowy("nieznany"), 230);
}

TEST_F(FileTransfers, FilesByLocationCarryTheirLocationOnlyWhenGiven)
{
    ASSERT_TRUE(QDir().mkpath(serverFile(QStringLiteral("lokalizacja2"))));
    ASSERT_TRUE(QDir().mkpath(serverFile(QStringLiteral("lokalizacja0"))));
    QFile f(serverFile(QStringLiteral("lokalizacja2/karta.ddd")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("DDD");
    f.close();
    QFile t(serverFile(QStringLiteral("lokalizacja0/WE1.trs")));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("TRS");
    t.close();

    velmo::test::ScopedScriptedUi ui;
    TOXMLDataBin bin;
    // This local hides the fixture's folder of the same name from here on; serverFile still uses
    // the member.
    QByteArray data;
    ASSERT_EQ(bin.PobierzPlik("WE1.trs", 0, data), 200);
    EXPECT_EQ(data, "TRS");
    EXPECT_EQ(tag(posts("BinTransPlikTemp").back(), "LOC"), "(brak)");
    server->answer201Once("BinTransPlikTemp");
    ASSERT_EQ(bin.PobierzPlik("karta.ddd", 2, data), 200);
    EXPECT_EQ(data, "DDD");
    const auto p = posts("BinTransPlikTemp");
    // One post fetched WE1.trs; the other two are the 201 answer for karta.ddd and its repeat, so
    // p[2] is the repeat and must still carry LOC and FILE.
    ASSERT_EQ(p.size(), 3u) << "one repeat after the new login";
    EXPECT_EQ(tag(p[2], "LOC"), "2");
    EXPECT_EQ(tag(p[2], "FILE"), "karta.ddd");
    // The switch must be back on even after the repeat, although the UI recorded no progress
    // window for these downloads.
    EXPECT_TRUE(bin.PokazPostep) << "switched on again";
    EXPECT_TRUE(ui->callsOf(QStringLiteral("progressShow")).isEmpty());
}

TEST_F(FileTransfers, AProgressThatIsNoNumberIsZeroAndTheAddressPackShowsItsFailure)
{
    server->backend().commands().add("WEDWP_Progress", [](fleetsim::CommandContext &) {
        fleetsim::Answer a;
        a.body = "\r\n<PRGS>dużo</PRGS>";
        return a;
    });
    TOXMLDataBin bin;
    EXPECT_EQ(bin.PostepWyznaczania("WE1"), 0);

    velmo::test::ScopedScriptedUi ui;
    server->dropConnection("PrzeslijAdrePak", -1);
    EXPECT_EQ(bin.PobierzAdrePak(QStringLiteral("adresy.pak")), WynikBin::Wyjatek);
    const auto shown = ui->callsOf(QStringLiteral("message"));
    // However many attempts are made, the user sees a single message.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Błąd"));
    EXPECT_FALSE(dir.exists(QStringLiteral("adresy.pak")));
    server->clearFaults();
}

TEST_F(FileTransfers, ATransferInAWorkerThreadLeavesTheSharedProgressAlone)
{
    TOXMLDataBin gui;
    QByteArray stored;
    const QByteArray payload = awkwardBytes(3 << 20, 4);
    ASSERT_EQ(gui.SynchroWyslijPlik("Test", "w.bin", 0, payload, stored), 0);
    // Recording starts after the upload, because that one ran on the GUI thread and its progress
    // calls would spoil the check for an empty list.
    velmo::test::ScopedScriptedUi ui;
    int result = -1;
    QByteArray got;
    TPostepTransmisji pair;
    std::thread worker([&] {
        TOXMLDataBin bin;
        result = bin.SynchroPobierzPlik("Test", "w.bin", got);
        // The second download reports into the caller's own pair of counters, while the first ran
        // with none set.
        bin.PostepTransmisji = &pair;
        result += bin.SynchroPobierzPlik("Test", "w.bin", got);
    });
    while (!velmo::test::waitFor([&] { return result != -1; }, 50)) {
    }
    // The value leaves -1 after the first download already, so it is the join that ensures the
    // second has finished before the results are compared.
    worker.join();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(got == payload);
    EXPECT_TRUE(ui->calls().isEmpty());
    // After the end the size stays at the full 3145728 bytes, while the transferred count is back
    // at -1.
    EXPECT_EQ(pair.rozmiar.load(), payload.size());
    EXPECT_EQ(pair.przeslano.load(), -1);
}
