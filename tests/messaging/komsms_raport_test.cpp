// The SMS communication report's rows from the two tables: the period's two ends, the normalised
// key, received before sent at one time, texts cut to 160 with line breaks as blanks in the one
// cell function, and an empty number.
#include "core/RoboczeDaty.h"
#include "messaging/KomSMS_Raport.h"
#include "support/TestSupport.h"
#include "tables/BXML_SMSy.h"

#include <gtest/gtest.h>

namespace {

// Fills a table of received and a table of sent messages, then compares the rows that
// KomSMSRaport::Wyznacz makes of them for one number and period. The helper tresci turns each row
// into its kind and text, 1 for sent and 2 for received, so one list comparison checks selection,
// order and kind together. The second test hands the rows on to KomorkaRaportu, which fills one
// cell by column and row. Times are days, with the hour as the fraction.
constexpr TDateTime kOd = 46384;    // 2026-12-28
constexpr TDateTime kDo = 46386.75; // 2026-12-30 18:00: the day counts whole
// One second as a fraction of a day, for records just outside the period's ends.
constexpr double kSek = 1.0 / 86400;

class SmsRaport : public ::testing::Test
{
protected:
    void dodaj(TOBXML_SMS &t, TDateTime dt, const char *nr, const QString &tr)
    {
        t.Dodaj(std::make_unique<TRekBXML_SMS>(TRekBXML_SMS{dt, QString::fromLatin1(nr), tr}));
    }
    QStringList tresci(const std::vector<TRekWierszSMS> &w)
    {
        QStringList out;
        for (const auto &r : w)
            out << QString::number(r.Rodzaj) + QLatin1Char(':') + r.Tresc;
        return out;
    }
    velmo::test::TempProgramFolder dir;
    TOBXML_SMS odebrane, wyslane;
};

} // namespace

TEST_F(SmsRaport, ThePeriodRunsFromTheFirstMidnightToTheMidnightAfterTheLastDayBothIncluded)
{
    dodaj(odebrane, kOd - kSek, "48601234567", QStringLiteral("przed"));
    dodaj(odebrane, kOd, "48601234567", QStringLiteral("pierwsza północ"));
    dodaj(odebrane, 46387, "48601234567", QStringLiteral("północ po ostatnim dniu"));
    dodaj(odebrane, 46387 + kSek, "48601234567", QStringLiteral("sekundę później"));
    dodaj(wyslane, 46385.5, "48601234567", QStringLiteral("wysłana"));
    dodaj(wyslane, 46385.5, "48699999999", QStringLiteral("inny numer"));
    // The period is given as 09:36 on the first day to 18:00 on the last, but whole days count:
    // 46384 to 46387, both midnights included. The record a second before and the one a second
    // after fall out, as does the other number, and the two tables' rows come merged by time.
    const auto w
            = KomSMSRaport::Wyznacz(odebrane, wyslane, QStringLiteral("601234567"), kOd + 0.4, kDo);
    EXPECT_EQ(tresci(w),
              (QStringList{"2:pierwsza północ", "1:wysłana", "2:północ po ostatnim dniu"}));
}

TEST_F(SmsRaport, KeysTextsAndOrderAtEqualTimes)
{
    const QString dlugi
            = QString(150, QLatin1Char('a')) + QStringLiteral("\r\nb") + QString(47, 'c');
    // 150 + 2 for the line break + 1 + 47 = 200, so the text is longer than the 160 kept.
    ASSERT_EQ(dlugi.size(), 200);
    dodaj(wyslane, 46385.5, "48601234567", QStringLiteral("wysłana o tej samej chwili"));
    dodaj(odebrane, 46385.5, "48601234567", QStringLiteral("odebrana o tej samej chwili"));
    // Added last but the earliest in time, so its place at w[0] shows that the rows are sorted and
    // not left in the order added.
    dodaj(odebrane, 46385.25, "48601234567", dlugi);
    struct Case
    {
        const char *what;
        QString numer;
        int wierszy;
    };
    // An empty number and one of blanks match nothing; they do not select every record.
    for (const Case &c :
         std::vector<Case>{{"normalised form", QStringLiteral("48601234567"), 3},
                           {"blanks and a plus", QStringLiteral("+48 601 234 567"), 3},
                           {"an empty number", QString(), 0},
                           {"blanks only", QStringLiteral("   "), 0}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(int(KomSMSRaport::Wyznacz(odebrane, wyslane, c.numer, kOd, kDo).size()),
                  c.wierszy);
    }
    const auto w = KomSMSRaport::Wyznacz(odebrane, wyslane, QStringLiteral("601234567"), kOd, kDo);
    ASSERT_EQ(w.size(), 3u);
    // The sent record was added first at this same time, so its place behind the received one
    // comes from the rule, not from the order of adding.
    EXPECT_EQ(w[1].Rodzaj, 2) << "received before sent at one time";
    EXPECT_EQ(w[2].Rodzaj, 1);
    ASSERT_EQ(w[0].Tresc.size(), 160);

    TKomorkaDruku k;
    // The arguments after the rows are the column, then the row. The 160 characters kept are 150
    // "a", CR, LF, "b" and 7 "c"; the cell turns CR and LF into a blank each, hence two blanks
    // before the "b".
    KomSMSRaport::KomorkaRaportu(w, 2, 0, k);
    EXPECT_EQ(k.Tekst, QString(150, 'a') + QStringLiteral("  b") + QString(7, 'c'))
            << "the first 160 characters, the line break as blanks";
    EXPECT_EQ(k.Tlo, velmo::kolorRGB(255, 255, 204));
    EXPECT_EQ(k.Rozmiar, 8);
    KomSMSRaport::KomorkaRaportu(w, 0, 0, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("<-"));
    KomSMSRaport::KomorkaRaportu(w, 0, 2, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("->"));
    EXPECT_EQ(k.Tlo, velmo::kKolorBialy);
    KomSMSRaport::KomorkaRaportu(w, 1, 2, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("2026-12-29 12:00:00"));
    // The same k still holds the date from the call above, so the empty text shows that the cell
    // is reset for a row that does not exist.
    KomSMSRaport::KomorkaRaportu(w, 1, 3, k);
    EXPECT_TRUE(k.Tekst.isEmpty()) << "a row past the list";
    EXPECT_EQ(k.Tlo, velmo::kKolorBialy);
    // The title keeps the number as it was given, without the 48, and shows dates without the
    // hour.
    EXPECT_EQ(KomSMSRaport::TytulyPDF(QStringLiteral("601234567"), kOd, kDo),
              (QStringList{"Raport komunikacji SMS", "Telefon: 601234567",
                           "Okres: 2026-12-28  -   2026-12-30"}));
}
