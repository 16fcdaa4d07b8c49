// The corridor check dialog's data: the recipients the current stay zones notify, the default end
// of the check, and the number after leaving the SMS box.
#include "messaging/KomRQ1_DodajAlarmKoryt.h"

#include "core/DateTime.h"
#include "support/TestSupport.h"
#include "tables/BXML_Strefy.h"

#include <gtest/gtest.h>

using velmo::test::TempProgramFolder;

namespace {

// A koniecOkna of -1 leaves the new record's windows as they are; another value becomes the end
// date of the first window. The record is only added to the table in memory, so the caller still
// has to save before the lists can see it.
void dodajStrefe(TOBXML_StrefyPobytu &t, const QString &nazwa, std::array<QString, 3> sms,
                 std::array<QString, 3> mail, TDateTime koniecOkna = -1)
{
    auto r = t.NowyRekord();
    r->SN = 10234;
    r->NAZWA = nazwa;
    r->I_IDO = 5;
    r->S_SA = std::move(sms);
    r->S_EA = std::move(mail);
    if (koniecOkna != -1)
        r->Okna[0].D_DDO = koniecOkna;
    t.Dodaj(std::move(r));
}

} // namespace

TEST(CorridorCheckLists, EveryZoneRecipientOnceSortedAndNoneWithoutZones)
{
    TempProgramFolder folder;
    // Nothing has been saved in the folder yet, and the lists come back empty rather than failing.
    EXPECT_TRUE(KomRQ::ListyPowiadomienAktualnych(folder.path()).SMS.isEmpty());
    EXPECT_TRUE(KomRQ::ListyPowiadomienAktualnych(folder.path()).Mail.isEmpty());

    TOBXML_StrefyPobytu t(nullptr, folder.path());
    dodajStrefe(t, QStringLiteral("Magazyn"),
                {QStringLiteral("48601234567"), QString(), QStringLiteral("48500100200")},
                {QStringLiteral("biuro@firma.pl"), QString(), QString()});
    // Both numbers of the first zone come again here in another order, so the result must merge
    // across zones as well as sort. "601 999 000" is not normalised and keeps its spaces.
    dodajStrefe(t, QStringLiteral("Klient"),
                {QStringLiteral("48500100200"), QStringLiteral("48601234567"),
                 QStringLiteral("601 999 000")},
                {QStringLiteral("Łukasz@firma.pl"), QStringLiteral("biuro@firma.pl"),
                 QStringLiteral("Biuro@firma.pl")});
    // a zone whose only window ended long ago is no longer current
    dodajStrefe(t, QStringLiteral("Stara"), {QStringLiteral("48777777777"), QString(), QString()},
                {QStringLiteral("stara@firma.pl"), QString(), QString()}, velmo::today() - 30);
    ASSERT_TRUE(t.Zapisz());

    const KomRQ::TListyPowiadomien l = KomRQ::ListyPowiadomienAktualnych(folder.path());
    EXPECT_EQ(l.SMS, (QStringList{QStringLiteral("48500100200"), QStringLiteral("48601234567"),
                                  QStringLiteral("601 999 000")}));
    // byte-wise in the code page: "B" < "b" < "Ł" (0xA3); only equal texts merge
    EXPECT_EQ(l.Mail,
              (QStringList{QStringLiteral("Biuro@firma.pl"), QStringLiteral("biuro@firma.pl"),
                           QStringLiteral("Łukasz@firma.pl")}));
}

TEST(CorridorCheckLists, TheCheckEndsTomorrowAtTheDaysLastSecond)
{
    TDateTime dzis = 0, koniec = 0, t = 0;
    // A leap year: the day after 28 February is the 29th.
    ASSERT_TRUE(velmo::tryEncodeDate(2024, 2, 28, dzis));
    ASSERT_TRUE(velmo::tryEncodeTime(23, 59, 59, 0, t));
    ASSERT_TRUE(velmo::tryEncodeDate(2024, 2, 29, koniec));
    // Both sides are compared as decoded parts, so a difference in the last bits of the doubles
    // does not matter. The start at 0.999 of the day and the one at midnight give the same end,
    // since the time of day is dropped before the day is added.
    EXPECT_EQ(velmo::decodeDateTime(KomRQ::KoniecKontroliDomyslny(dzis + 0.999)),
              velmo::decodeDateTime(koniec + t));
    EXPECT_EQ(velmo::decodeDateTime(KomRQ::KoniecKontroliDomyslny(dzis)),
              velmo::decodeDateTime(koniec + t));
}

TEST(CorridorCheckLists, LeavingTheSmsBoxPutsFortyEightBeforeNineCharactersOnly)
{
    struct Case
    {
        const char *wpisany;
        const char *wynik;
    };
    // Length decides, not content: nine letters get the prefix too, while eight digits or eleven
    // characters with spaces stay as typed. Nine characters that already begin with 48 are left
    // alone, so "481234567" does not become "48481234567".
    for (const Case c : {
                 Case{"601234567", "48601234567"},
                 Case{"481234567", "481234567"},
                 Case{"601 234 567", "601 234 567"},
                 Case{"60123456", "60123456"},
                 Case{"abcdefghi", "48abcdefghi"},
                 Case{"", ""},
         }) {
        SCOPED_TRACE(c.wpisany);
        EXPECT_EQ(KomRQ::NumerPoWyjsciu(QString::fromLatin1(c.wpisany)),
                  QString::fromLatin1(c.wynik));
    }
}
