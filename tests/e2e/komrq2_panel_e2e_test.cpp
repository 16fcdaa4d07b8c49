// "Panel komunikacji" against the emulator with a clock the test moves: a message sent from the
// panel comes back in later polls as not confirmed, confirmed and read, each at the moment the
// emulator's terminal model gives; the driver's answer arrives as a new message and marks his tab
// unread while another tab is selected; the photo of a stop is listed under the driver's message.
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "maps/KontenerNagrywajacy.h"
#include "messaging/KomRQ1_Pliki.h"
#include "messaging/KomRQ_Formy.h"
#include "messaging/ui/KomRQ2_Panel.h"
#include "tracking/NW_OknoSledzenia.h"

#include "fleetsim/Accounts.h"
#include "fleetsim/Terminals.h"
#include "fleetsim/Text.h"

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Fixture that runs the panel against a live emulator, with both reading the time from one
// variable. A test moves that variable and polls, so hours of message history pass without
// waiting. Sounds and message boxes are collected in lists instead of being played or shown.
class TerminalPanelLive : public velmo::test::LoggedInServerTest
{
protected:
    void SetUp() override
    {
        fleetsim::Options o = velmo::test::opcjeEmulatora(12, 7, kNow);
        // The callback captures the fixture and loads the clock on every call, so a later
        // assignment moves the emulator's time without a restart.
        o.clock = [this] {
            return zegar.load();
        };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        velmo::test::wskazEmulator(dx, *server, "/");
        g.AdresSerwera = dx.AdresXML();
        ASSERT_EQ(dx.Zaloguj(), 200);
        velmo::test::ustawPojazdyEmulatora(*server);
        // Takes the first vehicle with a formatted terminal and the first with an unformatted one.
        // Further matches fall through both branches. The pointers refer to the fleet's own
        // records, so they are valid only while the server exists.
        for (const auto &v : server->fleet().vehicles())
            if (v.terminal && fleetsim::formattedTerminal(v) && !ciezarowka)
                ciezarowka = &v;
            else if (v.terminal && !fleetsim::formattedTerminal(v) && !dostawczy)
                dostawczy = &v;
        ASSERT_TRUE(ciezarowka && dostawczy);

        TKomRQ2_PanelDane::TUslugi u;
        u.folder = dir.path();
        u.teraz = [this] {
            return zegar.load();
        };
        u.formatowany = [this](std::int32_t sn) {
            return KomRQ::FormatSformatowany(sn, &cache);
        };
        panel = std::make_unique<TOKomRQ2_Panel>(nullptr, u);
        panel->OdtworzDzwiek = [this](const QString &f) {
            dzwieki << f;
        };
        panel->UwagaPrzycisku = [](bool) {
        };
        panel->UslugiWysylania.komunikat = [this](const QString &t, const QString &) {
            okna << t;
        };
        panel->resize(1000, 680);
        panel->show();
    }
    void TearDown() override
    {
        // The panel goes first, while the vehicle source, the cache and the clock its callbacks
        // use are still there.
        panel.reset();
        velmo::ustawZrodloPojazdow(nullptr);
        LoggedInServerTest::TearDown();
    }
    // The panel's poll at a moment of the emulator's clock.
    TKomRQ2_PanelDane::TWynikOdpytania pollAt(double t)
    {
        // The clock must move before the poll, because the emulator and the panel both read it
        // while the poll runs.
        zegar = t;
        return panel->Dane->Odpytaj();
    }

    std::atomic<double> zegar{kNow};
    const fleetsim::VehicleSpec *ciezarowka = nullptr;
    const fleetsim::VehicleSpec *dostawczy = nullptr;
    TOCacheDanychB cache;
    std::unique_ptr<TOKomRQ2_Panel> panel;
    QStringList dzwieki, okna;
};

} // namespace

TEST_F(TerminalPanelLive, ASentMessageIsConfirmedReadAndAnsweredInLaterPolls)
{
    velmo::test::ScopedScriptedUi ui;
    // without a remembered operator the box shows the login's client name
    EXPECT_EQ(panel->cbOper->currentText().toStdString(), fleetsim::Account().clientName);
    panel->WybierzPojazd(ciezarowka->sn);
    panel->mTresc->setPlainText(QStringLiteral("Proszę o potwierdzenie\nrozładunku"));
    panel->bWyslij->click();
    ASSERT_TRUE(okna.isEmpty()) << okna.join(u'\n').toStdString();
    // The lambda returns the list by value, so the checks below work on a copy and not on the live
    // account state.
    const auto sent = server->state().account(
            "demo", [](fleetsim::AccountState &st) { return st.terminalMessages; });
    ASSERT_EQ(sent.size(), 1u);
    const fleetsim::TextMessage m = sent[0];
    const fleetsim::MessageStages stages = fleetsim::messageStages(server->fleet(), m);
    // The stages must be strictly ordered for the polls below to tell them apart. If reading
    // coincided with delivery, the poll one second before reading would still find the message
    // undelivered, and the expected 1 would fail.
    ASSERT_GT(stages.delivered, stages.taken);
    ASSERT_GT(stages.read, stages.delivered);
    const std::optional<fleetsim::DriverMessage> answer
            = fleetsim::driverAnswer(server->fleet(), m);

    // a second after sending: the message, not confirmed yet
    pollAt(kNow + 1.0 / 86400);
    // The record is found by the terminal's serial and the sending time. The same pointer is read
    // again after each later poll, so the test relies on polls updating this record in place.
    TRekBXML_KomRQ1 *k = panel->Dane->Tabela.ZnajdzKomunikat(ciezarowka->sn, m.time);
    ASSERT_NE(k, nullptr) << "the poll brought the panel's own message";
    EXPECT_EQ(k->WS, 0);
    // An identifier of zero or less marks the panel's own message here; the driver's answer
    // further down has a positive one.
    EXPECT_LE(k->ID, 0);
    // The emulator holds the text in code page 1250, so it is converted before being compared with
    // the panel's UTF-8.
    EXPECT_EQ(k->TR.toStdString(), fleetsim::fromCp1250(m.text));

    // the other tab is selected before the driver can answer, so the answer marks his tab
    panel->WybierzPojazd(dostawczy->sn);
    struct Stage
    {
        double at;
        int ws;
    };
    // Each change is probed one second before it and exactly at it, a second being 1/86400 of a
    // day. With delivery 30 s after sending, the poll at 29 s must give 0 and the one at 30 s must
    // give 1.
    for (const Stage &s : {Stage{stages.delivered - 1.0 / 86400, 0}, Stage{stages.delivered, 1},
                           Stage{stages.read - 1.0 / 86400, 1}, Stage{stages.read, 2}}) {
        pollAt(s.at);
        EXPECT_EQ(k->WS, s.ws) << "at " << (s.at - kNow) * 86400 << " s";
    }
    EXPECT_NEAR(k->CM, stages.read, 0.5 / 86400) << "the reading's stamp";

    // Whether an answer comes depends on the emulator's driver model. The skip leaves the function
    // here, after the confirmation and reading checks have already run.
    if (!answer)
        GTEST_SKIP() << "this driver leaves the message unanswered";
    // Earlier sounds are dropped so that the list compared below holds just what the answer's poll
    // played.
    dzwieki.clear();
    const auto w = pollAt(answer->time);
    EXPECT_TRUE(w.nowe);
    TRekBXML_KomRQ1 *a = panel->Dane->Tabela.ZnajdzKomunikat(ciezarowka->sn, answer->time);
    ASSERT_NE(a, nullptr) << "the driver's answer is a new message";
    EXPECT_EQ(a->ID, answer->id);
    EXPECT_GT(a->ID, 0);
    EXPECT_EQ(a->TR.toStdString(), fleetsim::fromCp1250(answer->text));
    TRekObslugaPojazdu *z = panel->Dane->ZakladkaSN(ciezarowka->sn);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->Nieprzeczytane, 1) << "the tab blinks until it is selected";
    EXPECT_EQ(dzwieki, QStringList{QStringLiteral("message.wav")});
    panel->WybierzPojazd(ciezarowka->sn);
    EXPECT_EQ(z->Nieprzeczytane, 0);
}

TEST_F(TerminalPanelLive, ADriversPhotoIsUnreadUntilSavedAndComesByteForByte)
{
    velmo::test::ScopedScriptedUi ui;
    // a terminal truck whose driver photographed a delivery note in the last days
    const fleetsim::VehicleSpec *v = nullptr;
    // Refilled for each vehicle; after the break it holds the photos of the chosen one, and the
    // reference to its last element stays valid because the vector is not changed again.
    std::vector<fleetsim::TerminalDocument> photos;
    for (const auto &c : server->fleet().vehicles()) {
        photos = fleetsim::terminalPhotos(server->fleet(), c.index, 0, kNow);
        if (!photos.empty()) {
            v = &c;
            break;
        }
    }
    ASSERT_NE(v, nullptr) << "the test fleet took no photo";
    const fleetsim::TerminalDocument &photo = photos.back();

    TKomRQ1_Pliki::TUslugi u;
    u.folderTabel = dir.path();
    u.folderProgramu = dir.path();
    const QString cel = dir.file(QStringLiteral("zapisane.jpg"));
    QString preset;
    // Takes the place of the save dialog: it notes the proposed file name and returns a fixed
    // target path.
    u.wybierzPlikZapisu = [&](const QString &nazwa) {
        preset = nazwa;
        return cel;
    };
    // Each call builds a new object over the same table folder, so the second opening can learn
    // that the photo was read only from what the first one stored. The vehicle list is filled
    // before the index is looked up in it, and the selection is set before the refresh.
    auto otworz = [&] {
        auto m = std::make_unique<TKomRQ1_Pliki>(u);
        m->WypelnijPojazdy();
        m->Wybrany = m->IndeksPojazdu(v->sn);
        EXPECT_TRUE(m->Odswiez());
        return m;
    };
    std::unique_ptr<TKomRQ1_Pliki> pm = otworz();
    TKomRQ1_Pliki &m = *pm;
    ASSERT_EQ(m.Dokumenty.size(), photos.size());
    // Stays -1 if no document has the photo's name, which the assertion after the loop catches
    // before the value is used as an index.
    int i = -1;
    for (std::size_t j = 0; j < m.Dokumenty.size(); ++j)
        if (m.Dokumenty[j]->Plik.toStdString() == photo.name)
            i = int(j);
    ASSERT_GE(i, 0);
    EXPECT_FALSE(m.Dokumenty[std::size_t(i)]->Przeczytany);
    ASSERT_TRUE(m.ZapiszJako(i));
    EXPECT_EQ(preset.toStdString(), photo.name);
    QFile f(cel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::optional<std::string> bytes
            = fleetsim::photoBytes(server->fleet(), *v, photo.name, kNow);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(f.readAll().toStdString(), *bytes) << "the emulator's photo, byte for byte";

    // the next opening shows it read, below the unread ones
    std::unique_ptr<TKomRQ1_Pliki> pm2 = otworz();
    TKomRQ1_Pliki &m2 = *pm2;
    // Counting over the whole list shows that saving one photo marked that one alone. With a
    // single read document, finding it last is enough to prove the order.
    int read = 0;
    for (const auto &d : m2.Dokumenty) {
        if (d->Plik.toStdString() == photo.name) {
            EXPECT_TRUE(d->Przeczytany);
        }
        read += d->Przeczytany ? 1 : 0;
    }
    EXPECT_EQ(read, 1);
    EXPECT_TRUE(m2.Dokumenty.back()->Przeczytany) << "read documents come after the unread ones";
}

TEST_F(TerminalPanelLive, TheWebMapsCommandAndPointReachThePanelsTabAndText)
{
    velmo::test::ScopedScriptedUi ui;
    TKontenerNagrywajacy strona;
    velmo::sledzenie::TNW_OknoSledzeniaLogika::TUslugi u;
    u.teraz = [] {
        return kNow;
    };
    u.funkcja = [](int) {
        return true;
    };
    u.komunikat = [](const QString &, const QString &) {
    };
    u.zapytaj = [](const QString &) {
        return true;
    };
    // Hands the tracking logic the fixture's panel as an interface pointer; ownership stays with
    // the fixture. This is the link by which the commands below reach the panel.
    u.okna.panelKomunikacjiRQ = [this]() -> velmo::sledzenie::IPanelKomunikacjiRQ * {
        return panel.get();
    };
    u.otworzStrone = [](const QString &) {
    };
    velmo::sledzenie::TNW_OknoSledzeniaLogika l(strona, std::move(u));
    l.FormCreate(true, false);
    // Each record carries both keys, because the tracking logic is told the vehicle by its id
    // while the panel's tab is checked by the terminal's serial.
    for (const auto &v : server->fleet().vehicles()) {
        auto r = std::make_unique<TRekPodgladuPojazdu>();
        r->Id = v.id;
        r->SN = v.sn;
        l.FVehicles.Dodaj(std::move(r));
    }
    l.FVehicles.Sortuj();

    // the grid's "Komunikacja RQ" opens the vehicle's tab
    l.FGridMenuVehicle = ciezarowka->id;
    l.WykonajPolecenie(velmo::sledzenie::TNW_OknoSledzeniaLogika::PolecenieSiatki::KomunikacjaRQ);
    ASSERT_NE(panel->Dane->Wybrana, nullptr);
    EXPECT_EQ(panel->Dane->Wybrana->SN, ciezarowka->sn);

    // a point from the page for a terminal without navigation becomes the point block
    const fleetsim::VehicleSpec *bezNawigacji = nullptr;
    // There is no break, so the last match is kept. The integer division groups indices by three
    // and takes every third group: 10 gives 3, then 0, and matches, while 4 gives 1 and does not.
    for (const auto &v : server->fleet().vehicles())
        if (v.terminal && (v.index / 3) % 3 == 0)
            bezNawigacji = &v;
    ASSERT_NE(bezNawigacji, nullptr);
    panel->WybierzPojazd(bezNawigacji->sn);
    l.FLastClickedVehicle = bezNawigacji->id;
    // Both coordinates are exact in binary floating point, so the expected text has no rounding
    // tail; a value such as 52.1f would widen to about 52.0999985.
    strona.MapaGoogle().OnGetCoordsAndAddress(52.25f, 21.5f, "Warszawa");
    EXPECT_EQ(panel->mTresc->toPlainText(), QStringLiteral("<PUNKT>52.25,21.5</PUNKT>"));
    EXPECT_EQ(panel->eTytul->currentText(), QStringLiteral("Punkt: Warszawa"))
            << "the web map names the point after the panel wrote it";
}
