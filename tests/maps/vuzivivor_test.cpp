// The map server's XML client against a scripted transport: the queries as sent (declaration,
// escaping, the geocoding point's elements, empty arguments as empty elements), the session's
// states, the first of several positions, failures as results, and nothing sent by an object
// that never opened a session.
#include "maps/VuzIvivor.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <deque>

namespace {

// The client talks to a lambda instead of a network: every body it sends is kept in sent, and each
// query takes the next scripted answer. Tests queue their answers before the call that needs them.
struct VuzIvivorFixture : ::testing::Test
{
    std::vector<QByteArray> sent;
    std::deque<std::optional<QByteArray>> answers;
    // Declared last so that it is destroyed first: an open session sends one more query from the
    // destructor, and the lambda then still needs the two containers above.
    std::unique_ptr<TVuzIvivor> v;

    void SetUp() override
    {
        v = std::make_unique<TVuzIvivor>(
                [this](const QString &url, const QByteArray &body) -> std::optional<QByteArray> {
                    // The client is built with a bare host, so the port 6082 here is its default.
                    // A host given with a port keeps its own, as the address test shows.
                    EXPECT_EQ(url, QStringLiteral("http://127.0.0.1:6082/xml?version=2.0"));
                    sent.push_back(body);
                    // An exhausted queue plays a server that does not answer.
                    if (answers.empty())
                        return std::nullopt;
                    auto a = answers.front();
                    answers.pop_front();
                    return a;
                },
                QStringLiteral("127.0.0.1"));
    }
    void openSession()
    {
        // Opening a session takes two queries, one for the identifier and one for the layers, so
        // two answers are queued.
        answers.push_back(QByteArray("<?xml version=\"1.0\"?><ANSWER><RESULT>1</RESULT>"
                                     "<SessionID>S42</SessionID></ANSWER>"));
        answers.push_back(QByteArray("<ANSWER><RESULT>1</RESULT><DegeocodeLayers><L>ulice</L>"
                                     "<L>miasta</L></DegeocodeLayers></ANSWER>"));
        ASSERT_EQ(v->UtworzSesje(), 1);
    }
};

TEST(VuzIvivorZapytanie, DeclarationEscapingAndAddress)
{
    EXPECT_EQ(TVuzIvivor::Zapytanie(QStringLiteral("KeepSession"),
                                    {{QStringLiteral("SessionID"), QStringLiteral("a&b<c>")}}),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><QUERY><MC_QUERY_NAME>"
                         "KeepSession</MC_QUERY_NAME><SessionID>a&amp;b&lt;c&gt;</SessionID>"
                         "</QUERY>"));
    EXPECT_EQ(TVuzIvivor::AdresSerwera(QStringLiteral("mapy.example:7000")),
              QStringLiteral("http://mapy.example:7000/xml?version=2.0"));
}

TEST_F(VuzIvivorFixture, SessionGeocodeAndDrop)
{
    openSession();
    EXPECT_EQ(v->SessionId, QStringLiteral("S42"));
    // The layers come as L elements and are kept rewrapped as ITEM.
    EXPECT_EQ(v->Warstwy, QStringLiteral("<ITEM>ulice</ITEM><ITEM>miasta</ITEM>"));
    EXPECT_EQ(v->UtworzSesje(), 1); // open already: nothing sent
    EXPECT_EQ(sent.size(), 2u);

    answers.push_back(QByteArray("<ANSWER><RESULT>1</RESULT></ANSWER>"));
    EXPECT_TRUE(v->UtrzymajSesje());
    answers.push_back(QByteArray("<ANSWER><RESULT>0</RESULT></ANSWER>"));
    EXPECT_FALSE(v->UtrzymajSesje());
    EXPECT_TRUE(v->SesjaOtwarta); // a refusal does not close it

    // several positions: the first; the program's decimal separator is not touched
    for (const QLocale &loc : {QLocale(QLocale::English), QLocale(QLocale::Polish)}) {
        QLocale::setDefault(loc);
        answers.push_back(QByteArray(
                "<ANSWER><RESULT>1</RESULT><Positions><ITEM><Longitude>19.4560</Longitude>"
                "<Latitude>51.7592</Latitude></ITEM><ITEM><Longitude>1</Longitude><Latitude>2"
                "</Latitude></ITEM></Positions></ANSWER>"));
        const auto p = v->Geokoduj(QStringLiteral("Polska"), QStringLiteral("Łódź"), QString(),
                                   QString(), QString());
        ASSERT_TRUE(p);
        EXPECT_DOUBLE_EQ(p->first, 19.4560);
        EXPECT_DOUBLE_EQ(p->second, 51.7592);
        EXPECT_EQ(QLocale().decimalPoint(), loc.decimalPoint());
    }
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
    const QString q = QString::fromUtf8(sent.back());
    // The null strings passed for the other fields still appear as empty elements, in a fixed
    // order, with the session's identifier ahead of the points.
    EXPECT_TRUE(q.contains(QStringLiteral(
            "<SessionID>S42</SessionID><ASCIISearch>true</ASCIISearch><Points><ITEM><Country>Polska"
            "</Country><County></County><District></District><City>Łódź</City><Zip></Zip>"
            "<Street></Street><StreetNumber></StreetNumber></ITEM></Points></QUERY>")))
            << q.toStdString();

    // failures are results: no answer, no positions, a malformed answer, a DTD
    const std::optional<QByteArray> bad[]
            = {std::nullopt, QByteArray("<ANSWER><RESULT>1</RESULT></ANSWER>"),
               QByteArray("<ANSWER><Positions><ITEM><Longitude>x</Longitude>"),
               QByteArray("<!DOCTYPE a [<!ENTITY e \"1\">]><ANSWER><Positions><ITEM><Longitude>&e;"
                          "</Longitude><Latitude>2</Latitude></ITEM></Positions></ANSWER>")};
    for (const auto &b : bad) {
        answers.push_back(b);
        EXPECT_FALSE(v->Geokoduj(QStringLiteral("Polska"), QStringLiteral("Łódź"), QString(),
                                 QString(), QString()));
    }

    const size_t before = sent.size();
    v.reset(); // closing on destruction
    // Exactly one query is added, and the empty queue gives it no answer, so closing must cope
    // without one.
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_TRUE(sent.back().contains("<MC_QUERY_NAME>DropSession</MC_QUERY_NAME>"));
}

TEST_F(VuzIvivorFixture, RefusedSessionAndNeverOpened)
{
    answers.push_back(QByteArray("<ANSWER><RESULT>0</RESULT></ANSWER>"));
    EXPECT_EQ(v->UtworzSesje(), 0);
    EXPECT_FALSE(v->SesjaOtwarta);
    // The queue is empty by now, so no answer arrives, and the result is the same 0 as for a
    // refusal.
    EXPECT_EQ(v->UtworzSesje(), 0); // unreachable
    const size_t before = sent.size();
    // Only a session that was opened is dropped, so destroying this client must leave the count
    // unchanged.
    v.reset();
    EXPECT_EQ(sent.size(), before); // never opened: nothing sent
}

} // namespace
