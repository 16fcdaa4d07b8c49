// The relay without a server: the slots of the vehicles, the confirmations of an answer and the
// titles and lines of the confirmation windows.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// Stands in for the relay's surroundings: confirmations are collected, early polls counted, and
// sleeping returns at once. The callbacks hold references, so both arguments must outlive the
// relay. Each slot is stored as a copy and shows its state at the time of the call.
TWatekKomBazy::TUslugi services(std::vector<std::pair<TSlotSMS, int>> &shown, int &early)
{
    TWatekKomBazy::TUslugi u;
    u.potwierdzenie = [&shown](const TSlotSMS &s, int kind) { shown.emplace_back(s, kind); };
    u.odpytajWkrotce = [&early] { ++early; };
    u.spij = [](int) {};
    return u;
}

// Builds one WIADOMOSC block. A negative kind leaves out TYP and an empty time leaves out CZAS,
// which is how an incomplete message is made; DANA_I1 is fixed at 12.
QByteArray message(int sn, int kind, const QByteArray &time = "250311100000",
                   const QByteArray &text = {})
{
    QByteArray b = "\r\n<WIADOMOSC>\r\n\t<SNPOJAZD>" + QByteArray::number(sn) + "</SNPOJAZD>";
    if (kind >= 0)
        b += "\r\n\t<TYP>" + QByteArray::number(kind) + "</TYP>";
    if (!time.isEmpty())
        b += "\r\n\t<CZAS>" + time + "</CZAS>";
    b += "\r\n\t<DANA_I1>12</DANA_I1>\r\n\t<DANA_S1>" + text + "</DANA_S1>\r\n</WIADOMOSC>";
    return b;
}

} // namespace

TEST(Relay, TenVehiclesGetSlotsAndConfirmationsOfKnownOnesAreShown)
{
    std::vector<std::pair<TSlotSMS, int>> shown;
    int early = 0;
    std::atomic<int> counter{-1};
    TWatekKomBazy relay(services(shown, early), counter);
    for (int sn = 1; sn <= 10; ++sn)
        EXPECT_TRUE(relay.OznaczSlot(sn, 100 + sn, 28));
    EXPECT_FALSE(relay.OznaczSlot(11, 111, 28)); // the eleventh vehicle gets no slot
    EXPECT_TRUE(relay.OznaczSlot(3, 103, 255));  // its own slot again: kinds 2..46
    EXPECT_FALSE(relay.OznaczSlot(3, 103, 47));
    // Slots are numbered from 0 in the order they were given out, so vehicle 3 is at index 2.
    const TSlotSMS s3 = relay.Slot(2);
    EXPECT_EQ(s3.SN, 3);
    EXPECT_FALSE(s3.Rodzaje[1].Czeka);
    EXPECT_TRUE(s3.Rodzaje[2].Czeka);
    EXPECT_TRUE(s3.Rodzaje[46].Czeka);

    const QByteArray longText(120, 'x');
    // Two of the six messages get through. Vehicle 11 has no slot, kinds 0 and 47 are out of
    // range, and the message of kind 5 has no time. Vehicle 5 was only marked for kind 28, yet its
    // kind 2 is shown: a known vehicle is enough.
    relay.CzytajPotwierdzenia(message(3, 30) + message(11, 28) + message(4, 0) + message(4, 47)
                              + message(4, 5, {}) + message(5, 2, "250311100500", longText));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].second, 30);
    EXPECT_EQ(shown[0].first.SN, 3);
    // The copy handed to the window has the answer filled in and its waiting mark cleared.
    EXPECT_FALSE(shown[0].first.Rodzaje[30].Czeka);
    EXPECT_EQ(shown[0].first.Rodzaje[30].DanaI, 12);
    EXPECT_EQ(shown[1].second, 2);
    // The text of 120 characters is cut to 90.
    EXPECT_EQ(shown[1].first.Rodzaje[2].DanaS.size(), 90);
    EXPECT_EQ(early, 1); // kind 30 asks the live polling to poll soon, kind 2 does not
    // the slot itself keeps waiting
    EXPECT_TRUE(relay.Slot(2).Rodzaje[30].Czeka);
}

TEST(Relay, ConfirmationWindowsByKind)
{
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    QDir().mkpath(dir.path() + QStringLiteral("lang"));
    QFile lang(dir.path() + QStringLiteral("lang/TransDev.txt"));
    ASSERT_TRUE(lang.open(QIODevice::WriteOnly));
    lang.write(velmo::toCp1250(QStringLiteral(
            "SMSOdbIP=\"IP\"\r\nSMSOdbPORT=\"Port\"\r\nSMSOdbTransOut=\"Okres\"\r\n"
            "SMSOdbVMin=\"Napięcie\"\r\nSMSOdbSterWy=\"Wyjście\"\r\nStanAkt=\"aktywne\"\r\n"
            "StanNieakt=\"nieaktywne\"\r\nSMSOdbStanGPRS=\"GPRS\"\r\nGPRSStanPL=\"PL\"\r\n"
            "GPRSStanAL=\"AL\"\r\nSMSOdbAlarm2=\"Alarm drugi\"\r\nSMSOdbPoz=\"Pozycja\"\r\n"
            "SMSOdbWielpoz=\"Seria\"\r\nSMSOdbWielpoz1=\"Start:\"\r\n")));
    // Closing writes out the buffered text, which has to be on disk before WczytajTeksty is
    // called.
    lang.close();
    TOWarstwaBaz baza;
    TRekPojazdSerwera d;
    d.ID = 1;
    d.SN = 500;
    d.Nazwa = velmo::toCp1250(QStringLiteral("Ciągnik"));
    baza.ZbudujBaze({d}, {}, false);
    TOTransmisjaDev dev;
    dev.WczytajTeksty();

    // The slot is filled by hand, so no relay takes part. Kind 2 shows its text field, the other
    // values its number.
    TSlotSMS slot;
    slot.SN = 500;
    slot.Rodzaje[2].DanaS = "10.0.0.1";
    slot.Rodzaje[4].DanaI = 8080;
    slot.Rodzaje[6].DanaI = 15;
    slot.Rodzaje[18].DanaI = 11;
    slot.Rodzaje[10].DanaI = 1;
    slot.Rodzaje[11].DanaI = 0;
    slot.Rodzaje[24].DanaI = 2;
    slot.Rodzaje[25].DanaI = 9;
    // The line is usually the vehicle's name, a colon and the value, with a unit for kinds 6 and
    // 18. For outputs the title carries the kind less 8, so 10 gives "Wyjście 2", and the value 1
    // or 0 picks the active or inactive text. Kind 30 shows the name alone, and 37 puts its own
    // text before it.
    const struct
    {
        int kind;
        bool shows;
        const char *title, *line;
    } cases[] = {
            {2, true, "IP", "Ciągnik:  10.0.0.1"},
            {4, true, "Port", "Ciągnik:  8080"},
            {6, true, "Okres", "Ciągnik:  15min"},
            {18, true, "Napięcie", "Ciągnik:  11V"},
            {10, true, "Wyjście 2", "Ciągnik:  aktywne"},
            {11, true, "Wyjście 3", "Ciągnik:  nieaktywne"},
            {24, true, "GPRS", "Ciągnik:  PL"},
            {30, true, "Alarm drugi", "Ciągnik"},
            {37, true, "Seria", "Start: Ciągnik"},
            {3, false, "", ""},  // its title has no text here
            {13, false, "", ""}, // not in the table
            {1, false, "", ""},
    };
    for (const auto &c : cases) {
        QString title, line;
        EXPECT_EQ(dev.TekstPotwierdzenia(slot, c.kind, title, line), c.shows) << c.kind;
        if (c.shows) {
            EXPECT_EQ(title, QString::fromUtf8(c.title)) << c.kind;
            EXPECT_EQ(line, QString::fromUtf8(c.line)) << c.kind;
        }
    }
    // Vehicle 501 is not in the base built above. The window is still shown, with "Brak:" and the
    // number in place of the name.
    slot.SN = 501;
    QString title, line;
    ASSERT_TRUE(dev.TekstPotwierdzenia(slot, 28, title, line));
    EXPECT_EQ(line, QStringLiteral("Brak:501"));
}
