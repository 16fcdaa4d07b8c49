// The live commands of the emulator through its protocol core: device commands and their
// confirmations, icon pictures, the terminal messages of the current events.
#include "FleetsimTestSupport.h"

#include <gtest/gtest.h>

using namespace fleetsim;

namespace {

// Drives one backend per test through process(), as two logins with different views: the demo
// account and "jeden", limited to the vehicle at index 1. Commands go out through sms(), and the
// devices' confirmations are collected with a separate request. Collecting uses a confirmation up
// for both logins, so the order in which they ask is part of what is tested. The fixed time of the
// test support makes dates comparable as text.
struct LiveCommands : ::testing::Test
{
    Backend b{fstest::options()};
    std::string session;
    void SetUp() override
    {
        ASSERT_TRUE(b.init());
        // Starts from the demo account, so only the login and the visible vehicles differ.
        Account one = AccountStore::demoAccount();
        one.login = "jeden";
        one.vehicles = {b.fleet().vehicles()[1].sn};
        ASSERT_TRUE(b.accounts().put(one, "tajne"));
        // The login comes last because it needs the initialised backend.
        session = fstest::login(b);
    }
    Answer sms(const std::string &s, std::int32_t sn, const std::string &text)
    {
        return b.process(fstest::request(s, "RozkazSMS",
                                         {{"SNPOJAZD", std::to_string(sn)},
                                          {"TRESC", text},
                                          {"START_ANALIZY_ZMIAN", ""}}));
    }
};

} // namespace

TEST_F(LiveCommands, ADeviceConfirmsItsOwnCommandsOnceToALoginThatSeesIt)
{
    const VehicleSpec &v = b.fleet().vehicles()[1];
    // This and the next command each leave a confirmation waiting; nothing collects them until
    // "jeden" asks below.
    EXPECT_EQ(sms(session, v.sn, v.code + "#stan##").status, status::Ok);
    EXPECT_EQ(sms(session, v.sn, v.code + "#pozycje#15#").status, status::Ok);
    // The status tells only that the command was accepted, not that a device will answer it.
    EXPECT_EQ(sms(session, v.sn, "9999#stan##").status, status::Ok); // another code: no reply
    EXPECT_EQ(sms(session, v.sn, v.code + "#pozycje#x#").status, status::BadParameter);
    // The text is the one accepted above, so it is the serial number that gets this refused.
    EXPECT_EQ(sms(session, 1, v.code + "#stan##").status, status::BadParameter);

    // "jeden" sees only this vehicle: it asks first and takes both confirmations
    const VehicleSpec &first = b.fleet().vehicles()[0];
    EXPECT_EQ(sms(session, first.sn, first.code + "#stan##").status, status::Ok);
    const std::string other = fstest::login(b, "jeden", "tajne");
    const Answer theirs = b.process(fstest::request(other, "PrzeslijOdebraneSMS"));
    EXPECT_EQ(fstest::value(theirs.body, "SNPOJAZD"), std::to_string(v.sn));
    // The demo login's command to the other vehicle must not show up for a login that can't see
    // that vehicle.
    EXPECT_EQ(theirs.body.find(std::to_string(first.sn)), std::string::npos);
    // each is delivered once: the demo login gets only the other vehicle's
    const Answer mine = b.process(fstest::request(session, "PrzeslijOdebraneSMS"));
    EXPECT_EQ(fstest::value(mine.body, "SNPOJAZD"), std::to_string(first.sn));
    // The second search starts just behind the first hit, so finding nothing means there is a
    // single message.
    EXPECT_EQ(mine.body.find("<WIADOMOSC>", mine.body.find("<WIADOMOSC>") + 1), std::string::npos);

    // The earlier confirmations are used up by now, so the next answer holds just this one.
    EXPECT_EQ(sms(session, v.sn, v.code + "#stan##").status, status::Ok);
    const Answer a = b.process(fstest::request(session, "PrzeslijOdebraneSMS"));
    ASSERT_EQ(a.status, status::Ok);
    EXPECT_EQ(fstest::value(a.body, "TYP"), "28");
    EXPECT_EQ(fstest::value(a.body, "CZAS"), protocolDate(fstest::fixedNow()));
}

TEST_F(LiveCommands, IconsAreBitmapsAndMessagesTravelWithTheCurrentEvents)
{
    const Answer icon = b.process(fstest::request(session, "Bitmap", {{"NUMER", "12"}}));
    ASSERT_EQ(icon.status, status::Ok);
    // The served picture must equal the generated one byte for byte.
    EXPECT_EQ(icon.body, iconBitmap(12));
    EXPECT_EQ(icon.body.substr(0, 2), "BM");
    EXPECT_EQ(icon.body[28], 24); // bits per pixel
    // Without a number the request is refused; there is no default icon.
    EXPECT_EQ(b.process(fstest::request(session, "Bitmap")).status, status::BadParameter);

    const VehicleSpec &v = b.fleet().vehicles()[2];
    // The text has a line break, and the vehicle is outside the view of "jeden"; the checks below
    // use both.
    b.fleet().addTerminalMessage({v.id, 40, 4, fstest::fixedNow(), "Jestem\nna miejscu"});
    const Answer events = b.process(fstest::request(session, "PrzeslijAktualneZdarzenia"));
    const std::size_t rqp = events.body.find("<RQP>");
    ASSERT_NE(rqp, std::string::npos);
    // Messages follow the last event. With no event in the answer rfind gives the largest value
    // and the check fails, so events must be present.
    EXPECT_GT(rqp, events.body.rfind("</ZDARZENIE>"));
    // The line break travels as "&!".
    EXPECT_EQ(fstest::value(events.body, "TR"), "Jestem&!na miejscu");
    EXPECT_EQ(fstest::value(events.body, "IDP"), std::to_string(v.id));
    const std::string other = fstest::login(b, "jeden", "tajne");
    EXPECT_EQ(b.process(fstest::request(other, "PrzeslijAktualneZdarzenia")).body.find("<RQP>"),
              std::string::npos);
}
