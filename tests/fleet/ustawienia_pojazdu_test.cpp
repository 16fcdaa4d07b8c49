// What the device settings dialogs send: the door alarm's write after the dialog (nothing after
// "Anuluj", the group's SNs joined) and "Parametry" sending KSY27 before KSY26 with each failure's
// own text; the limits and KS21 of the settings answer.
#include "fleet/UstawieniaPojazduLogika.h"

#include <gtest/gtest.h>

#include <vector>

using namespace velmo::flota;

namespace {

struct UpWyslanie
{
    QByteArray sn;
    std::int32_t numer;
    std::int32_t wartosc;
};

} // namespace

// The dialog's outcome goes in as plain values and the result is either one write or nothing. A
// group takes the place of the dialog's own vehicle, and an SN of 0 with no group gives nothing
// even after OK.
TEST(UstawieniaPojazdu, DoorAlarmWritesOnlyAfterOKAndToTheGroupWhenChosen)
{
    struct Przypadek
    {
        const char *nazwa;
        bool ok;
        std::int32_t sn;
        QStringList grupa;
        std::optional<QByteArray> wynik;
    } przypadki[] = {
            {"cancel alone", false, 500, {}, std::nullopt},
            {"cancel with a group", false, 500, {"600", "700"}, std::nullopt},
            {"OK alone", true, 500, {}, QByteArray("500")},
            {"OK with a group", true, 500, {"600", "700"}, QByteArray("600,700")},
            {"OK without a vehicle", true, 0, {}, std::nullopt},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // 0x30048 is input code 3 with 72 hours; the word must come out exactly as it went in.
        const auto z = ZapisAlarmuDrzwi(p.ok, p.sn, 0x30048, p.grupa);
        // Once both sides are known to agree, a present z means that p.wynik can be dereferenced
        // too.
        ASSERT_EQ(z.has_value(), p.wynik.has_value());
        if (z) {
            EXPECT_EQ(z->sn, *p.wynik);
            EXPECT_EQ(z->slowo, 0x30048);
        }
    }
}

// The call order is 27, rebuilding the reminders, then 26. When 26 fails, 27 has already been
// taken by the server, so the rebuild still counts once although the save as a whole reports
// failure.
TEST(UstawieniaPojazdu, ParametersSend27Then26AndStopAtTheFirstFailure)
{
    struct Przypadek
    {
        const char *nazwa;
        int status27, status26;
        bool zapisano;
        QString blad;
        std::size_t wyslane;
        int przebudowy;
    } przypadki[] = {
            {"both saved", 200, 200, true, {}, 2, 1},
            {"27 fails", 500, 200, false, QStringLiteral("Wystąpił problem z zapisem: 500"), 1, 0},
            {"26 fails", 200, 404, false, QStringLiteral("Wystąpił problem z zapisem2: 404"), 2, 1},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        std::vector<UpWyslanie> wyslane;
        int przebudowy = 0;
        const auto ustaw = [&](QByteArrayView sn, std::int32_t numer, std::int32_t wartosc) {
            wyslane.push_back({sn.toByteArray(), numer, wartosc});
            return numer == 27 ? p.status27 : p.status26;
        };
        // The first word is an interval of 1500 in the low half and a correction of 1 in the high
        // half, both counted in tens.
        const TWynikParametrow w = ZapiszParametry(500, 0x10000 | 1500, 0x323232, ustaw, [&] {
            // the reminders are rebuilt after 27 and before 26
            EXPECT_EQ(wyslane.size(), 1u);
            ++przebudowy;
        });
        EXPECT_EQ(w.zapisano, p.zapisano);
        EXPECT_EQ(w.blad, p.blad);
        EXPECT_EQ(przebudowy, p.przebudowy);
        // Stops the case before the indexing below if the number of calls is wrong.
        ASSERT_EQ(wyslane.size(), p.wyslane);
        EXPECT_EQ(wyslane[0].sn, "500");
        EXPECT_EQ(wyslane[0].numer, 27);
        EXPECT_EQ(wyslane[0].wartosc, 0x10000 | 1500);
        if (wyslane.size() > 1) {
            EXPECT_EQ(wyslane[1].numer, 26);
            EXPECT_EQ(wyslane[1].wartosc, 0x323232);
        }
    }
}

TEST(UstawieniaPojazdu, ThermometerRangesAreSentWhenChangedOrWithAGroup)
{
    const TZakresyTermometrow odczytane{-25, -15, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0};
    TZakresyTermometrow zmienione = odczytane;
    // The last of the twelve positions is changed, so a comparison that stopped early would miss
    // it.
    zmienione[11] = 30;
    EXPECT_FALSE(ZakresyDoWyslania(odczytane, odczytane, false));
    // A group may hold other ranges than the vehicle that was read, so equal values are no reason
    // to skip the write.
    EXPECT_TRUE(ZakresyDoWyslania(odczytane, odczytane, true));
    EXPECT_TRUE(ZakresyDoWyslania(odczytane, zmienione, false));

    const QByteArrayList linie = LinieZapisuZakresow("500,600", zmienione);
    ASSERT_EQ(linie.size(), 14);
    EXPECT_EQ(linie[0], "<ROZKAZ>ZakresyTermometrowPojazdu</ROZKAZ>");
    EXPECT_EQ(linie[1], "<SN>500,600</SN>");
    EXPECT_EQ(linie[2], "<T1MIN>-25</T1MIN>");
    EXPECT_EQ(linie[3], "<T1MAX>-15</T1MAX>");
    EXPECT_EQ(linie[5], "<T2MAX>8</T2MAX>");
    EXPECT_EQ(linie[13], "<T6MAX>30</T6MAX>");
}

// The limits go to the group in one call. KS21 is passed as 0 and the flag bezKS21 says to leave
// it out, so the 0 is not taken for a scale.
TEST(UstawieniaPojazdu, AGroupSaveOfLimitsNeverSendsKS21)
{
    TLimityUstawien limity;
    limity.maxV = 90;
    limity.maxRPM = 2400;
    int wywolania = 0;
    const auto zapisz
            = [&](QByteArrayView sn, const TLimityUstawien &l, std::int32_t ks21, bool bezKS21) {
                  ++wywolania;
                  EXPECT_EQ(sn, "500,600,700");
                  EXPECT_EQ(l.maxV, 90);
                  EXPECT_EQ(l.maxRPM, 2400);
                  EXPECT_EQ(ks21, 0);
                  EXPECT_TRUE(bezKS21);
                  return 200;
              };
    // The 0 among the SNs is dropped before joining, and the status of the call is handed back.
    EXPECT_EQ(ZapiszLimityGrupowo({500, 0, 600, 700}, limity, zapisz), 200);
    // With no SN left there is no call, and the result is 0 instead of a server status; the count
    // of one below confirms it.
    EXPECT_EQ(ZapiszLimityGrupowo({0}, limity, zapisz), 0);
    EXPECT_EQ(wywolania, 1);
}

TEST(UstawieniaPojazdu, TheSettingsAnswerGivesEachTagOrZero)
{
    // Each tag is read on its own: spaces around a number are ignored, and text that is no number
    // gives 0 without disturbing the others.
    const TUstawieniaPojazdu u = UstawieniaZOdpowiedzi(
            "<USTAWIENIA>\r\n <SN>500</SN>\r\n <MAXV>90</MAXV>\r\n <MINTEMP>-25</MINTEMP>\r\n"
            " <RPMJAL>x</RPMJAL>\r\n <RPMH> 1700 </RPMH>\r\n <KS21>256000005</KS21>\r\n"
            "</USTAWIENIA>");
    EXPECT_EQ(u.limity.maxV, 90);
    EXPECT_EQ(u.limity.minTemp, -25);
    EXPECT_EQ(u.limity.rpmWysokie, 1700);
    EXPECT_EQ(u.limity.rpmJalowe, 0) << "no number";
    EXPECT_EQ(u.limity.maxRPM, 0) << "missing";
    // 256000005 is 1000000 * 256 + 5, so it must be read as the full word, not just the scale.
    EXPECT_EQ(u.ks21, 256000005);
    // An empty answer is accepted and gives zeros.
    EXPECT_EQ(UstawieniaZOdpowiedzi({}).ks21, 0);
}
