// The terminals' document lines: reading them, the message time each belongs to, the names shown
// and the matching to the messages of a conversation.
#include "messaging/KomRQ1_Dokumenty.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "tables/BXML_KomunikatyRQ1.h"

#include <gtest/gtest.h>

#include <optional>

using KomRQ::TLiniaDokumentu;
using KomRQ::TRodzajDokumentu;

namespace {

// Adds a whole date to a fraction of a day. An impossible part fails the running test, but the sum
// is still returned.
TDateTime czas(int r, int m, int d, int g, int n, int s)
{
    TDateTime data = 0, godzina = 0;
    EXPECT_TRUE(velmo::tryEncodeDate(r, m, d, data));
    EXPECT_TRUE(velmo::tryEncodeTime(g, n, s, 0, godzina));
    return data + godzina;
}

} // namespace

TEST(TerminalDocumentLines, ALineReadsItsFirstDokElseItsFirstDowValue)
{
    struct Case
    {
        const char *linia;
        std::optional<TLiniaDokumentu> wynik;
    };
    const TDateTime t = czas(2024, 3, 5, 14, 30, 0);
    // The time reads as yymmddhhnnss, so 240305143000 is 2024-03-05 14:30:00. The name is
    // everything after the second semicolon, further semicolons included, and may be empty. A
    // negative number passes, but zero, text or nothing is refused. DOK wins even when DOW stands
    // before it, and an empty DOK makes the line fail instead of falling back to DOW.
    const std::vector<Case> cases{
            {"<DOK>10234;240305143000;foto_240305143000.jpg</DOK>",
             TLiniaDokumentu{10234, t, "foto_240305143000.jpg", TRodzajDokumentu::DOK}},
            {"<DOW>10234;240305143000;a;b.pdf</DOW>",
             TLiniaDokumentu{10234, t, "a;b.pdf", TRodzajDokumentu::DOW}},
            {"<DOW>7;240305143000;w.pdf</DOW><DOK>8;240305143000;k.jpg</DOK>",
             TLiniaDokumentu{8, t, "k.jpg", TRodzajDokumentu::DOK}},
            {"<DOK>-5;240305143000;</DOK>", TLiniaDokumentu{-5, t, "", TRodzajDokumentu::DOK}},
            {"<DOK>0;240305143000;zero.jpg</DOK>", std::nullopt},
            {"<DOK>abc;240305143000;x.jpg</DOK>", std::nullopt},
            {"<DOK>;240305143000;x.jpg</DOK>", std::nullopt},
            {"<DOK>10234;240305143000</DOK>", std::nullopt},
            {"<DOK>10234</DOK>", std::nullopt},
            {"<DOK></DOK><DOW>1;240305143000;w.jpg</DOW>", std::nullopt},
            {"<PLIK>1;240305143000;x.jpg</PLIK>", std::nullopt},
            {"", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.linia);
        TLiniaDokumentu d;
        // A refused line must return false; what it leaves in d is not checked, hence the skip
        // below.
        ASSERT_EQ(KomRQ::CzytajLinieDokumentu(c.linia, d), c.wynik.has_value());
        if (!c.wynik)
            continue;
        EXPECT_EQ(d.SN, c.wynik->SN);
        EXPECT_EQ(d.Czas, c.wynik->Czas);
        EXPECT_EQ(d.Plik, c.wynik->Plik);
        EXPECT_EQ(d.Rodzaj, c.wynik->Rodzaj);
    }
}

TEST(TerminalDocumentLines, AFileNameIsReadAsCp1250)
{
    TLiniaDokumentu d;
    // The line is raw bytes and "ł" is a single byte in CP1250. Read as UTF-8 the name would come
    // out damaged and match no file of that name.
    const QByteArray linia
            = QByteArray("<DOW>1;240305143000;") + velmo::toCp1250(u"Rozkład-dnia.jpg") + "</DOW>";
    ASSERT_TRUE(KomRQ::CzytajLinieDokumentu(linia, d));
    EXPECT_EQ(d.Plik, QStringLiteral("Rozkład-dnia.jpg"));
}

TEST(TerminalDocumentLines, EachDocumentBelongsToTheMessageTimeItsNameCarries)
{
    struct Case
    {
        TRodzajDokumentu rodzaj;
        const char *plik;
        TDateTime czas; // 0: no message
    };
    const TDateTime t = czas(2024, 3, 5, 14, 30, 0);
    // For DOK the stamp is the twelve digits before the first dot, as "foto_240305143000.tar.gz"
    // shows, and a zip has no message in either letter case. Year, month or day 00, month 13 and
    // minute 60 are refused, while a time of 000000 is a valid midnight. A DOW name must have the
    // full attachment form, so "foto_240305143000.jpg" gives a time as DOK but none as DOW.
    const std::vector<Case> cases{
            {TRodzajDokumentu::DOK, "foto_240305143000.jpg", t},
            {TRodzajDokumentu::DOK, "foto_240305143000.ZIP", 0},
            {TRodzajDokumentu::DOK, "foto_240305143000.zip", 0},
            {TRodzajDokumentu::DOK, "foto_240305143000.tar.gz", t},
            {TRodzajDokumentu::DOK, "foto_240305143000", t},
            {TRodzajDokumentu::DOK, "240305143000.png", t},
            {TRodzajDokumentu::DOK, "foto_000305143000.jpg", 0},
            {TRodzajDokumentu::DOK, "foto_240005143000.jpg", 0},
            {TRodzajDokumentu::DOK, "foto_240300143000.jpg", 0},
            {TRodzajDokumentu::DOK, "foto_240305000000.jpg", czas(2024, 3, 5, 0, 0, 0)},
            {TRodzajDokumentu::DOK, "foto_241305143000.jpg", 0},
            {TRodzajDokumentu::DOK, "foto_240305146000.jpg", 0},
            {TRodzajDokumentu::DOK, "foto_24030514300x.jpg", 0},
            {TRodzajDokumentu::DOK, "4030514300.jpg", 0},
            {TRodzajDokumentu::DOW, "10234_Rozkład-dnia_00000000_00_240305143000.jpg", t},
            {TRodzajDokumentu::DOW, "10234_trasa_00000001_00_240305143000.trz", t},
            {TRodzajDokumentu::DOW, "Rozkład.jpg", 0},
            {TRodzajDokumentu::DOW, "foto_240305143000.jpg", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plik);
        // The line's own time is set to 0, so a right answer can come only from the file name.
        const TLiniaDokumentu d{1, 0, QString::fromUtf8(c.plik), c.rodzaj};
        EXPECT_EQ(KomRQ::SekundyCzasu(KomRQ::CzasKomunikatu(d)), KomRQ::SekundyCzasu(c.czas));
        // Checks the "no message" answer by its sign too, as callers can tell it from a real time
        // that way.
        EXPECT_EQ(KomRQ::CzasKomunikatu(d) > 0, c.czas > 0);
    }
}

TEST(TerminalDocumentLines, TheShownNameDropsTheTimeStampOrComesFromTheAttachmentName)
{
    struct Case
    {
        TRodzajDokumentu rodzaj;
        const char *plik;
        const char *nazwa;
    };
    // A DOK name loses its extension and the 13 characters of "_" and stamp: "foto_240305143000"
    // has 17, leaving "foto", and a shorter name leaves nothing. A DOW name keeps what stands
    // between the number and the last three fields, underscores included, and gets its extension
    // back. One that does not parse, for instance with seven digits instead of eight, shows as
    // "xxx.xxx".
    const std::vector<Case> cases{
            {TRodzajDokumentu::DOK, "foto_240305143000.jpg", "foto"},
            {TRodzajDokumentu::DOK, "_240305143000.jpg", ""},
            {TRodzajDokumentu::DOK, "krótka.jpg", ""},
            {TRodzajDokumentu::DOW, "10234_Rozkład-dnia_00000000_00_240305143000.jpg",
             "Rozkład-dnia.jpg"},
            // a four-letter extension leaves no "." before it: the attachment name does not parse
            {TRodzajDokumentu::DOW, "10234_photo._00000000_00_240305143000jpeg", "xxx.xxx"},
            {TRodzajDokumentu::DOW, "10234_plan_dnia_00000000_00_240305143000.pdf",
             "plan_dnia.pdf"},
            {TRodzajDokumentu::DOW, "Rozkład.jpg", "xxx.xxx"},
            {TRodzajDokumentu::DOW, "10234_a_0000000_00_240305143000.jpg", "xxx.xxx"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plik);
        EXPECT_EQ(KomRQ::NazwaWyswietlana({1, 0, QString::fromUtf8(c.plik), c.rodzaj}),
                  QString::fromUtf8(c.nazwa));
    }
}

TEST(TerminalDocumentLines, DocumentsJoinTheMessageOfTheirVehicleAtTheSameSecond)
{
    TOBXML_KomRQ1 tabela;
    // The record moves into the table, which owns it from then on; the pointers returned here are
    // valid while tabela lives.
    const auto dodaj = [&](std::int32_t sn, TDateTime dt) {
        auto r = std::make_unique<TRekBXML_KomRQ1>();
        r->SN = sn;
        r->DT = dt;
        return tabela.Dodaj(std::move(r));
    };
    // The message time as the poll reads it from its text, the document time built from parts:
    // the two doubles need not be equal.
    TRekBXML_KomRQ1 *m1 = dodaj(10234, Robocze::TekstXMLNaDataCzas("240305143000"));
    // One second after m1 for the same SN, so a match that is too loose would put documents on the
    // wrong message.
    TRekBXML_KomRQ1 *m2 = dodaj(10234, czas(2024, 3, 5, 14, 30, 1));
    TRekBXML_KomRQ1 *inny = dodaj(777, czas(2024, 3, 5, 14, 30, 0));
    // the same moment summed from its hours and minutes: another double than the name's time
    const TDateTime suma = czas(2024, 3, 5, 0, 0, 0) + 14.0 / 24 + 30.0 / 1440;
    // Guards the case itself: if the two doubles happened to be equal, the match below would not
    // show that times are compared by whole seconds.
    ASSERT_NE(suma, czas(2024, 3, 5, 14, 30, 0));
    TRekBXML_KomRQ1 *zSumy = dodaj(999, suma);

    const std::vector<TLiniaDokumentu> linie = KomRQ::CzytajLinieDokumentow({
            "<DOK>10234;240305143000;foto_240305143000.jpg</DOK>",
            "<DOK>10234;240305143000;foto_240305143000.ZIP</DOK>",
            "<DOW>10234;240305143001;10234_plan_00000000_00_240305143001.pdf</DOW>",
            "<DOK>10234;240305143000;foto_000305143000.jpg</DOK>",
            "<DOK>555;240305143000;foto_240305143000.jpg</DOK>",
            "<DOW>10234;240305143000;nie-pasuje.pdf</DOW>",
            "<DOK>0;240305143000;foto_240305143000.jpg</DOK>",
            "<DOK>999;240305143000;skan_240305143000.pdf</DOK>",
    });
    // Eight lines go in, and the one with SN 0 is dropped while reading.
    ASSERT_EQ(linie.size(), 7u);

    // One document each for m1, m2 and zSumy. Of the other four, the zip, the stamp with year 00
    // and "nie-pasuje.pdf" carry no message time, and no message has SN 555.
    EXPECT_EQ(KomRQ::DopasujDokumenty(linie, tabela), 3);
    EXPECT_EQ(zSumy->Dokumenty, QStringList{QStringLiteral("skan_240305143000.pdf")});
    EXPECT_EQ(m1->Dokumenty, QStringList{QStringLiteral("foto_240305143000.jpg")});
    EXPECT_EQ(m2->Dokumenty,
              QStringList{QStringLiteral("10234_plan_00000000_00_240305143001.pdf")});
    EXPECT_TRUE(inny->Dokumenty.isEmpty()) << "another vehicle's message at that time";

    // the list fetched again adds nothing twice; the other overload matches the same way
    EXPECT_EQ(KomRQ::DopasujDokumenty(linie, std::vector<TRekBXML_KomRQ1 *>{m1, m2, inny, zSumy}),
              0);
    EXPECT_EQ(m1->Dokumenty.size(), 1);
}

TEST(TerminalDocumentLines, WholeSecondsFollowTheDateTimeRounding)
{
    const TDateTime t = czas(2024, 3, 5, 14, 30, 0);
    // One millisecond as a fraction of a day.
    const double ms = 1.0 / velmo::kMsPerDay;
    EXPECT_EQ(KomRQ::SekundyCzasu(t + 0.4 * ms), KomRQ::SekundyCzasu(t));
    EXPECT_EQ(KomRQ::SekundyCzasu(t - 0.4 * ms), KomRQ::SekundyCzasu(t))
            << "rounds to 14:30:00.000";
    // The time is first rounded to the nearest millisecond and then cut to whole seconds. At 0.4
    // ms before 14:30:00 it rounds back up to it, at 0.6 ms it becomes 14:29:59.999 and so the
    // second before, and 999 ms after it is still the same second.
    EXPECT_EQ(KomRQ::SekundyCzasu(t - 0.6 * ms), KomRQ::SekundyCzasu(t) - 1) << "14:29:59.999";
    EXPECT_EQ(KomRQ::SekundyCzasu(t + 999 * ms), KomRQ::SekundyCzasu(t));
}
