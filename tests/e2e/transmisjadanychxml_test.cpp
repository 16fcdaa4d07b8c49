// The older transfer against the emulator: its own login, the order of each mode, the readiness
// questions with their limits, the chunked download with its failures, a broken chunk, the
// cancel button and the watchdog. No partial download is ever decoded or left behind.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Text.h"
#include "server/TransmisjaDanychXML.h"
#include "server/ui/TransmisjaDanychXMLOkno.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using velmo::test::TempProgramFolder;

namespace {

constexpr int kDay = 46091; // 2026-03-10

class OlderTransfer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid());
        fleetsim::Options o;
        o.vehicles = 6;
        o.sessionSeed = 5;
        o.dataDir = data.path().toStdString();
        o.clock = [] {
            return kDay + 15.5 / 24;
        };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        // the texts the window shows come from its language file
        ASSERT_TRUE(dir.write(QStringLiteral("lang/TransmisjaXML.txt"),
                              velmo::toCp1250(u"kom1=\"Zamawianie\"\r\nkom4=\"Pobrano\"\r\n"
                                              u"bladB1=\"Plik nie powstał\"\r\n"
                                              u"bladB205=\"Brak autoryzacji\"\r\n"
                                              u"bladB206=\"Błąd oczekiwania\"\r\n")));
    }
    void TearDown() override { server->stop(); }

    std::unique_ptr<TOTransmisjaDanychXML> okno(std::uint8_t tryb)
    {
        TCzasyTransmisji czasy{2, 2, 2, 10};
        auto t = std::make_unique<TOTransmisjaDanychXML>(nullptr, czasy);
        t->AdresXML = QStringLiteral("http://127.0.0.1:%1").arg(server->port());
        t->KodDostepu = "<LG>demo</LG><HS>demo</HS>";
        t->TrybTransmisji = tryb;
        t->OKRESOD = kDay - 3;
        t->OKRESDO = kDay - 1 + 0.5;
        return t;
    }
    QByteArray serials(int count) const
    {
        QByteArrayList l;
        for (int i = 0; i < count; ++i)
            l.append(QByteArray::number(server->fleet().vehicles()[static_cast<size_t>(i)].sn));
        return l.join(',');
    }
    std::size_t eventsOf(int vehicles, double from, double to) const
    {
        std::size_t n = 0;
        for (int i = 0; i < vehicles; ++i) {
            std::vector<fleetsim::EventRecord> out;
            server->fleet().events(i, from, to, kDay + 15.5 / 24, out);
            n += out.size();
        }
        return n;
    }
    std::size_t posts(const char *command) { return server->log().entriesFor(command).size(); }
    QStringList leftovers() const
    {
        return QDir(dir.path()).entryList({QStringLiteral("tmp*")}, QDir::Files | QDir::Hidden);
    }

    TempProgramFolder dir;
    QTemporaryDir data;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
};

} // namespace

TEST_F(OlderTransfer, EventsOfVehiclesArriveInChunksAfterTheThreadsOwnLogin)
{
    const int notice = server->accounts().addChangeNotice(server->fleet().vehicles()[0].sn, kDay);
    auto t = okno(1);
    t->ListaPojazdow = serials(4);
    t->INSTRG2 = kDay - 2;
    ASSERT_EQ(t->ShowModal(), TOTransmisjaDanychXML::WynikOK) << t->Tekst1().toStdString();
    EXPECT_FALSE(t->Widoczny());

    const std::size_t expected = eventsOf(4, kDay - 3, kDay - 1e-6);
    ASSERT_GT(expected, 100u);
    ASSERT_EQ(t->Rekordy.size(), expected);
    EXPECT_EQ(t->Rekordy.front().SN(), server->fleet().vehicles()[0].sn);
    EXPECT_GT(posts("TransPlikTransfer"), 2u) << "a file of several chunks";
    EXPECT_EQ(posts("TransPlikTransferPowtorz"), 0u);
    EXPECT_EQ(t->Postep(), 100) << "the bar ends full once every chunk is in";
    EXPECT_EQ(t->Tekst1(), QStringLiteral("Pobrano"));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    EXPECT_DOUBLE_EQ(t->INSTRG2, 0) << "cleared when the window closed";

    // the order went out without a session, was answered 201, and came again after the login
    const auto orders = server->log().entriesFor("PrzeslijEventy");
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].status, 201);
    std::vector<std::string> tags;
    for (const auto &[tag, value] : orders[1].tags)
        tags.push_back(tag);
    EXPECT_FALSE(orders[1].session.empty());
    EXPECT_EQ(tags, (std::vector<std::string>{"SNPOJAZD", "OKRESOD", "OKRESDO", "INSTRG2", "TRYB",
                                              "TRANSPLIKKOMPR"}));
    const auto logins = server->log().entriesFor("Logowanie");
    ASSERT_EQ(logins.size(), 1u);
    for (const auto &[tag, value] : logins[0].tags)
        EXPECT_TRUE(tag == "ROZKAZ" || tag == "LOGIN" || tag == "HASLO" || tag == "UNIK") << tag;
    // the change notice the answer named is recorded as handled
    EXPECT_EQ(dir.read(QStringLiteral("ZNEV_zk.txt")), QByteArray::number(notice) + "\r\n");
}

TEST_F(OlderTransfer, ArchiveEventsComeWithTheirStatesAndNamesAndAreasAsLines)
{
    const std::int32_t sn = server->fleet().vehicles()[1].sn;
    auto t = okno(0);
    t->NumerPojazdu = sn;
    ASSERT_EQ(t->ShowModal(), TOTransmisjaDanychXML::WynikOK);
    const std::vector<fleetsim::EventRecord> expected = [&] {
        std::vector<fleetsim::EventRecord> out;
        server->fleet().events(1, kDay - 3, kDay - 1e-6, kDay + 15.5 / 24, out);
        return out;
    }();
    ASSERT_EQ(t->Zdarzenia.size(), expected.size());
    ASSERT_FALSE(t->Zdarzenia.empty());
    EXPECT_EQ(t->Zdarzenia[0].Zdarzenie.SN(), sn);
    EXPECT_FALSE(t->Zdarzenia[0].Stany.empty());
    EXPECT_EQ(t->Nazwy.liczba(), 4);
    // the three switches were off: none of their lines went out
    const auto order = server->log().entriesFor("PrzeslijArchiwalneZdarzenia").back();
    for (const auto &[tag, value] : order.tags)
        EXPECT_TRUE(tag != "INTERPRETACJA_DANYCH" && tag != "INTERPRETACJA_STANOW"
                    && tag != "POMINBLEDNEPOZ")
                << tag;

    std::string error;
    ASSERT_TRUE(server->tables().change(
            "demo",
            [](fleetsim::AccountTables &tables) {
                tables.areas[7] = {"\t<ID>7</ID>", "\t<NZ>Baza Radom</NZ>"};
                tables.areas[9] = {"\t<ID>9</ID>", "\t<NZ>Magazyn Kielce</NZ>"};
                return true;
            },
            &error))
            << error;
    auto a = okno(3);
    ASSERT_EQ(a->ShowModal(), TOTransmisjaDanychXML::WynikOK);
    EXPECT_EQ(a->Linie.count("<OBSZAR>"), 2);
    EXPECT_TRUE(a->Linie.contains("\t<NZ>Magazyn Kielce</NZ>"));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(OlderTransfer, AFileThatNeverGetsReadyIsCancelledOnce)
{
    struct Case
    {
        int status, times;
        QString text;
    };
    for (const Case &c : {Case{210, 51, QStringLiteral("Plik nie powstał")},
                          Case{205, 11, QStringLiteral("Brak autoryzacji")},
                          Case{202, 11, QStringLiteral("Błąd oczekiwania")}}) {
        SCOPED_TRACE(c.status);
        server->log().clear();
        server->answerStatus("TransPlikCzyJest", c.status, c.times);
        auto t = okno(3);
        EXPECT_EQ(t->ShowModal(), TOTransmisjaDanychXML::WynikBlad);
        EXPECT_EQ(t->Tekst1(), c.text);
        EXPECT_EQ(posts("TransPlikCzyJest"), static_cast<std::size_t>(c.times));
        EXPECT_EQ(posts("TransPlikAnuluj"), 1u);
        EXPECT_EQ(posts("TransPlikRozpocznij"), 0u);
        EXPECT_EQ(t->LicznikSprawdzen.load(), c.times);
        server->clearFaults();
    }
}

TEST_F(OlderTransfer, FailedChunksEndTheDownloadWithoutDecodingAPartialFile)
{
    server->answerStatus("TransPlikTransfer", 202, 1);
    server->answerStatus("TransPlikTransferPowtorz", 202, 3);
    auto t = okno(1);
    t->ListaPojazdow = serials(2);
    EXPECT_EQ(t->ShowModal(), TOTransmisjaDanychXML::WynikStatusPaczki);
    EXPECT_EQ(posts("TransPlikTransfer"), 1u);
    EXPECT_EQ(posts("TransPlikTransferPowtorz"), 3u);
    EXPECT_TRUE(t->Rekordy.empty());
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

TEST_F(OlderTransfer, AChunkThatBreaksOffIsAskedForAgainAndTheFileArrivesWhole)
{
    auto t = okno(1);
    t->ListaPojazdow = serials(4);
    server->dropMidAnswer("TransPlikTransfer", 1);
    ASSERT_EQ(t->ShowModal(), TOTransmisjaDanychXML::WynikOK);
    EXPECT_EQ(posts("TransPlikTransferPowtorz"), 1u);
    EXPECT_EQ(t->Rekordy.size(), eventsOf(4, kDay - 3, kDay - 1e-6));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(OlderTransfer, CancellingDuringTheDownloadTellsTheServerAndClosesTheWindow)
{
    auto t = okno(1);
    t->ListaPojazdow = serials(4);
    server->stallAnswer("TransPlikTransfer", 1);
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (server->stalledNow() > 0) {
            t->Button2Click();
            server->releaseStalled();
            poll.stop();
        }
    });
    poll.start();
    t->ShowModal();
    EXPECT_TRUE(t->Anulowano.load());
    EXPECT_TRUE(g.Przerwij.load()) << "the global cancel flag is set too";
    EXPECT_TRUE(velmo::test::waitFor([&] { return posts("TransPlikAnuluj") == 1; }, 20000));
    EXPECT_TRUE(t->Rekordy.empty());
    EXPECT_TRUE(velmo::test::waitFor([&] { return leftovers().isEmpty(); }, 20000))
            << leftovers().join(' ').toStdString();
}

TEST_F(OlderTransfer, ARequestThatHangsIsDroppedWithAMessage)
{
    velmo::test::ScopedScriptedUi ui;
    server->stallAnswer("PrzeslijArchiwalneZdarzenia", 1);
    auto t = okno(0);
    t->NumerPojazdu = server->fleet().vehicles()[0].sn;
    EXPECT_EQ(t->ShowModal(), TOTransmisjaDanychXML::WynikBlad);
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Time out")});
    EXPECT_EQ(t->Tekst1(), QStringLiteral("Nieznany błąd"));
    EXPECT_EQ(t->LicznikZadania.load(), -1);
    server->releaseStalled();
}

TEST_F(OlderTransfer, TheWindowFollowsTheRunAndItsButtonCancels)
{
    zainstalujOknoTransmisjiDanych();
    auto t = okno(1);
    TOTransmisjaDanychXML::UstawFabrykeWidoku(nullptr);
    auto *w = dynamic_cast<TOTransmisjaDanychXMLOkno *>(t->widok());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size(), QSize(444, 70));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Init..."));
    t->ListaPojazdow = serials(4);
    server->stallAnswer("TransPlikTransfer", 1);
    bool widocznePodczas = false;
    QString tekstPodczas;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (server->stalledNow() > 0) {
            widocznePodczas = w->isVisible();
            tekstPodczas = w->Label1->text();
            w->Button2->click();
            server->releaseStalled();
            poll.stop();
        }
    });
    poll.start();
    t->ShowModal();
    EXPECT_TRUE(widocznePodczas);
    EXPECT_FALSE(w->isVisible()) << "the run closed it";
    EXPECT_TRUE(t->Anulowano.load());
    EXPECT_NE(tekstPodczas, QStringLiteral("Init...")) << "the thread's texts reached the label";
}
