// The exchange with the server as every synchronised table runs it: export with its identifier
// and stamp passes, the import rules, refresh, deletion, the options file and the editors' texts.
#include "core/RoboczeDaty.h"
#include "support/TestSupport.h"
#include "tables/TablesTestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::FakeExchange;
using velmo::test::rk;
using velmo::test::TabelaProba;
using velmo::test::TempProgramFolder;

namespace {

class Exchange : public velmo::test::TableFolderTest
{
protected:

    // Google Test builds a new fixture object for each TEST_F, so answers left in the queues and
    // requests recorded by one test do not reach the next.
    FakeExchange fake;
};

// A TDateTime counts days, with the time of day as the fraction: .5 is noon. 45000.5 has an exact
// binary form, so comparing it with EXPECT_EQ is exact.
const TDateTime kT1 = 45000.5;                  // 2023-03-15 12:00:00
const char *kT1Text = "2023-03-15 12:00:00";
const char *kT2Text = "2023-03-15 13:00:00";     // an hour later
// One hour is 1/24 of a day, which has no exact binary form; a comparison by EXPECT_EQ needs the
// parsed text to give the very same double.
const TDateTime kT2 = 45000.5 + 1.0 / 24;

} // namespace

TEST_F(Exchange, NothingToSendOrDeleteMakesNoRequest)
{
    TabelaProba t;
    // Limits the export to records changed locally. The one record has XMODDATA -1, so nothing is
    // left to send and the result is 1, which the editors' texts treat as "say nothing".
    t.eksport.tylkoZmienione = true;
    t.dodaj(1, QStringLiteral("a"), 5)->XMODDATA = -1; // not changed here
    EXPECT_EQ(t.WyslijNaSerwer(nullptr), 1);
    // Neither -1 nor 0 is a server identifier, so there is nothing to delete there. The call still
    // answers 200, so a caller can go on as after a real deletion.
    const std::vector<velmo::test::TRekProba *> locals{t.dodaj(2, QStringLiteral("b"), -1),
                                                       t.dodaj(3, QStringLiteral("c"), 0)};
    EXPECT_EQ(t.UsunNaSerwerze(locals), 200);
    // The statuses alone would not prove that the server was left alone; the empty recordings do.
    EXPECT_TRUE(fake.exported.isEmpty());
    EXPECT_TRUE(fake.deleted.isEmpty());
    t.TypTabeli = 0; // a table outside the exchange answers 0 at once
    EXPECT_EQ(t.WyslijNaSerwer(nullptr), 0);
    EXPECT_EQ(t.PobierzZmianyZSerwera({}, 0, 0), 0);
}

TEST_F(Exchange, ExportAssignsServerIdentifiersAndStamps)
{
    // The five records cover the ways of matching an answer: record 1 by the identifier it sent, 2
    // and 5 by name, while 3 and 4 find no line of their own and keep XID 0.
    TabelaProba t;
    t.dodaj(1, QStringLiteral("Jan"), -3);
    // no identifier sent: the first R of the record's whole name that no record took (not
    // "Janusz Kowalski", which merely begins with it)
    t.dodaj(2, QStringLiteral("Jan"), 0);
    t.dodaj(3, QStringLiteral("Janusz"), 0); // no R of this name
    // a line already taken (57 by its identifier, 58 by record 2) goes to no second record
    t.dodaj(4, QStringLiteral("Jan"), 0);
    t.dodaj(5, QStringLiteral("Nowak;Jan"), 0);
    // Each R holds name;server identifier;sent identifier. Record 1 sent -3 and takes 57 from
    // "Jan;57;-3". Record 2 sent 0 and takes the next free "Jan", 58. Record 5 has a semicolon in
    // its name, so "Nowak;Jan;60;0" gives 60 only when the line is split from its end.
    fake.exports.push_back({200, "\r\n<XDATA>2023-03-15 12:00:00</XDATA>"
                                 "\r\n<R>Janusz Kowalski;99;0</R>"
                                 "\r\n<R>Jan;57;-3</R>"
                                 "\r\n<R>Jan;58;0</R>"
                                 "\r\n<R>Nowak;Jan;60;0</R>"});
    ASSERT_EQ(t.WyslijNaSerwer(nullptr), 200);
    ASSERT_EQ(fake.exported.size(), 1);
    // the record tag travels as RK
    EXPECT_EQ(fake.exported[0].front(), "<RK>");
    EXPECT_EQ(fake.exported[0].count("</RK>"), 5);
    // A map keyed by SN makes this check independent of the order of the records; the order is
    // checked on its own below.
    std::map<std::int32_t, std::int32_t> ids;
    for (const auto &r : t.Rekordy) {
        ids[r->SN] = r->XID;
        // The stamp of the answer goes to all five records, also to those that got no identifier.
        // It is StanSynchronizacji that keeps them apart: 1 with a server identifier, 0 without.
        EXPECT_EQ(r->XDATA, kT1);
        EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*r), r->XID > 0 ? 1 : 0);
    }
    EXPECT_EQ(ids, (std::map<std::int32_t, std::int32_t>{{1, 57}, {2, 58}, {3, 0}, {4, 0}, {5, 60}}));
    EXPECT_EQ(t.sns(), (std::vector<std::int32_t>{1, 2, 3, 4, 5})); // in the table's order again
    // saved: a fresh load sees the identifiers, and the export mark holds the export's stamp
    TabelaProba again;
    ASSERT_TRUE(again.Wczytaj());
    EXPECT_EQ(again.Rekord(0)->XID, 57);
    EXPECT_EQ(g.ZnacznikiImportu[6].load(), 0); // this table sets no mark unless asked
}

TEST_F(Exchange, ExportMarksAreSetOnlyAfterSuccessWithTheExportStamp)
{
    TabelaProba t;
    t.eksport.znacznikEksportu = true;
    t.dodaj(1, QStringLiteral("a"), 5)->XMODDATA = kT2;
    // The failure comes first, on the same table that is then exported with success, so a mark or
    // stamp set too early would show before the second call could cover it.
    fake.exports.push_back({212, {}});
    EXPECT_EQ(t.WyslijNaSerwer(nullptr), 212);
    EXPECT_EQ(g.ZnacznikiImportu[6].load(), 0);
    EXPECT_EQ(t.Rekord(0)->XMODDATA, kT2); // untouched by a failed export
    EXPECT_EQ(t.Rekord(0)->XDATA, 0);
    fake.exports.push_back({200, QByteArray("\r\n<XDATA>") + kT2Text + "</XDATA>\r\n<R>a;5;5</R>"});
    EXPECT_EQ(t.WyslijNaSerwer(nullptr), 200);
    EXPECT_DOUBLE_EQ(g.ZnacznikiImportu[6].load(), kT2);
}

TEST_F(Exchange, AnswerWithoutStampStampsZero)
{
    TabelaProba t;
    t.dodaj(1, QStringLiteral("a"), 5);
    // The R line is present but XDATA is missing. The export still counts as done with 200, and
    // the record's stamp is 0, not some local time.
    fake.exports.push_back({200, "\r\n<R>a;5;5</R>"});
    EXPECT_EQ(t.WyslijNaSerwer(nullptr), 200);
    EXPECT_EQ(t.Rekord(0)->XDATA, 0);
}

TEST_F(Exchange, ImportRulesDecideWhichSideWins)
{
    // local stamps against the server's: server newer, local newer, equal
    const struct
    {
        RegulaImportu rule;
        // The last case reverses both defaults: with NIE for a newer server copy "lokalny1" stays,
        // and with TAK for a newer local one "serwer2" comes in. Its second key and value are in
        // lower case and its last line has no line end, so it also covers the tolerance of the
        // reader.
        const char *cfg; // ExpImpXML.cfg, or nullptr for none
        bool takeServerNewer, takeLocalNewer;
    } cases[] = {
            {RegulaImportu::ZachowajLokalne, nullptr, true, false},
            {RegulaImportu::SerwerWygrywa, nullptr, true, true},
            {RegulaImportu::WgOpcji, nullptr, true, false}, // the defaults
            {RegulaImportu::WgOpcji, "AutoImport_ModSer = \"NIE\"\r\nautoimport_modlocal = \"tak\"",
             false, true},
    };
    for (const auto &c : cases) {
        // The cases share one folder, so the options file of an earlier case has to go, or a case
        // meant to run on the defaults would read it.
        QFile::remove(TOpcjeImportuXML::plik());
        if (c.cfg) {
            ASSERT_TRUE(dir.write(QStringLiteral("ExpImpXML.cfg"), c.cfg));
        }
        TabelaProba t;
        t.import.regula = c.rule;
        auto *serverNewer = t.dodaj(1, QStringLiteral("lokalny1"), 11);
        // Both local stamps are kT1, an hour before the server's kT2: unchanged here, newer there.
        serverNewer->XDATA = serverNewer->XMODDATA = kT1;
        auto *localNewer = t.dodaj(2, QStringLiteral("lokalny2"), 12);
        localNewer->XDATA = kT1;
        // Adding 1 means one day, so this local change is later than the server's kT2 while the
        // record's last exchange, kT1, is earlier.
        localNewer->XMODDATA = kT2 + 1;
        auto *equal = t.dodaj(3, QStringLiteral("lokalny3"), 13);
        equal->XDATA = equal->XMODDATA = kT2;
        // The three copies carry the SN and XID of the local records, so they meet them and none
        // is added as new.
        fake.fetches.push_back({200, rk(1, "serwer1", 11, kT2Text, kT2Text)
                                             + rk(2, "serwer2", 12, kT2Text, kT2Text)
                                             + rk(3, "serwer3", 13, kT2Text, kT2Text)});
        ASSERT_EQ(t.PobierzZmianyZSerwera({}, 0, 0), 200);
        EXPECT_EQ(serverNewer->NAZWA, c.takeServerNewer ? "serwer1" : "lokalny1") << int(c.rule);
        EXPECT_EQ(localNewer->NAZWA, c.takeLocalNewer ? "serwer2" : "lokalny2") << int(c.rule);
        EXPECT_EQ(equal->NAZWA, QStringLiteral("lokalny3"));
        // kept local fields take the server's stamp and stay to be exported
        EXPECT_EQ(serverNewer->XDATA, kT2);
        // The states seen here: 1 after the server's copy was taken, 3 for a record kept although
        // the server's was newer, 2 for one kept because its local change was later.
        EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*serverNewer), c.takeServerNewer ? 1 : 3);
        EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*localNewer), c.takeLocalNewer ? 1 : 2);
    }
}

TEST_F(Exchange, ImportAddsUnknownRecordsAndMatchesBySecondKey)
{
    TabelaProba t;
    // The second key is tried for a record whose XID does not match: the local one has -1, the
    // server's has 40. The optional lets a record have no such key; here each gives its name.
    t.import.drugiKlucz = [](const velmo::test::TRekProba &r) -> std::optional<QByteArray> {
        return r.NAZWA.toUtf8();
    };
    auto *local = t.dodaj(5, QStringLiteral("wspólny"), -1);
    local->XMODDATA = kT1;
    // The server text is in code page 1250, where the byte F3 is "ó". It has to be decoded before
    // the names are compared, or "wspólny" would not match and a second record would be added. The
    // escape ends after F3 because "l" is no hex digit.
    fake.fetches.push_back({200, rk(5, "wsp\xF3lny", 40, kT2Text, kT2Text, "\r\n\t<S_TX>z serwera</S_TX>")
                                         + rk(8, "nowy", 41, kT1Text, "")});
    ASSERT_EQ(t.PobierzZmianyZSerwera(QStringLiteral("5,8"), kT1, kT2), 200);
    ASSERT_EQ(fake.fetched.size(), 1);
    EXPECT_EQ(fake.fetched[0].sn, "5,8");
    EXPECT_EQ(fake.fetched[0].dod, kT1);
    EXPECT_EQ(fake.fetched[0].ddo, kT2);
    EXPECT_EQ(fake.fetched[0].szczeg, 1);
    ASSERT_EQ(t.LiczbaRekordow(), 2);
    EXPECT_EQ(local->XID, 40);
    EXPECT_EQ(local->S_TX, QStringLiteral("z serwera"));
    // SN 8 has no local partner by either key, so its record is appended after the existing one,
    // and its empty stamp does not keep it from counting as equal.
    EXPECT_EQ(t.Rekord(1)->XID, 41);
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*t.Rekord(1)), 1); // added as equal
}

TEST_F(Exchange, AFailedImportLeavesTheTableAsItWas)
{
    TabelaProba t;
    t.dodaj(1, QStringLiteral("a"), 3)->XMODDATA = kT1;
    ASSERT_TRUE(t.Zapisz());
    // The same table goes through all four failures, so damage done by one of them would still
    // show in the rounds that follow.
    for (int status : {201, 212, 220, 2}) {
        fake.fetches.push_back({status, {}});
        EXPECT_EQ(t.PobierzZmianyZSerwera({}, 0, 0), status);
        EXPECT_EQ(t.LiczbaRekordow(), 1);
        EXPECT_EQ(t.Rekord(0)->XMODDATA, kT1);
    }
}

TEST_F(Exchange, RefreshTakesTheServerCopyOfOneRecord)
{
    TabelaProba t;
    auto *r = t.dodaj(1, QStringLiteral("stary"), 77);
    r->XMODDATA = kT1;
    // Both copies have SN 1, and the wrong one comes first. Only XID 77 tells them apart, so
    // taking the first record or matching by SN would give "inny".
    fake.fetches.push_back({200, rk(1, "inny", 76, kT2Text, kT2Text) + rk(1, "nowy", 77, kT2Text, "")});
    ASSERT_EQ(t.OdswiezRekordZSerwera(*r), 200);
    EXPECT_EQ(fake.fetched[0].xid, "77");
    EXPECT_EQ(fake.fetched[0].sn, "");
    EXPECT_EQ(r->NAZWA, QStringLiteral("nowy"));
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*r), 1);
}

TEST_F(Exchange, DeletionByIdentifiersAndByKey)
{
    TabelaProba t;
    const std::vector<velmo::test::TRekProba *> list{t.dodaj(1, QStringLiteral("a"), 5),
                                                     t.dodaj(2, QStringLiteral("b"), -2),
                                                     t.dodaj(3, QStringLiteral("c"), 9),
                                                     t.dodaj(4, QStringLiteral("d"), 12)};
    fake.deletions.push_back({200, {}});
    EXPECT_EQ(t.UsunNaSerwerze(list), 200);
    fake.deletions.push_back({220, {}});
    EXPECT_EQ(t.UsunNaSerwerzeSN(QStringLiteral("101,102,1")), 220);
    // The first call leaves out record 2, whose -2 is a local identifier, and joins the rest with
    // commas. The second passes its text on as it came, under another prefix.
    EXPECT_EQ(fake.deleted, (QList<QByteArray>{"XID:5,9,12", "SSN:101,102,1"}));
    EXPECT_EQ(t.LiczbaRekordow(), 4); // the caller removes the local records
}

TEST_F(Exchange, RetaggingReplacesTheTagEverywhereInALine)
{
    QList<QByteArray> lines{"<PROBA>", "\t<NAZWA>a<PROBA>b</NAZWA>", "</PROBA>"};
    QList<QByteArray> r;
    // Starts at 1 so that the 0 expected after the failed call proves that the stamp was reset and
    // not merely left alone.
    TDateTime stamp = 1;
    fake.exports.push_back({201, {}});
    EXPECT_EQ(ExpImpXML::EksportujRekordy(6, "PROBA", lines, r, stamp), 201);
    // The caller's list itself is changed, even though the export failed with 201, and a tag
    // inside a field's text is replaced like the outer ones.
    EXPECT_EQ(lines, (QList<QByteArray>{"<RK>", "\t<NAZWA>a<RK>b</NAZWA>", "</RK>"}));
    EXPECT_EQ(stamp, 0);
}

TEST(ExpImpXMLUnit, RValuesSplitFromTheEnd)
{
    EXPECT_EQ(ExpImpXML::IdSerweraZR("Kowalski;57;-3"), 57);
    EXPECT_EQ(ExpImpXML::IdWyslanyZR("Kowalski;57;-3"), -3);
    EXPECT_EQ(ExpImpXML::NazwaZR("Nowak;Jan;57;-3"), QByteArray("Nowak;Jan"));
    // An empty name is still a name. With two parts, as in "57;0", there is no room for one, and
    // the result is nullopt; callers have to tell the two apart.
    EXPECT_EQ(ExpImpXML::NazwaZR(";57;0"), QByteArray(""));
    EXPECT_FALSE(ExpImpXML::NazwaZR("57;0").has_value());
    EXPECT_EQ(ExpImpXML::IdWyslanyZR("bez"), 0);
}

TEST(ExpImpXMLUnit, EditorsReportResultsWithTheirTexts)
{
    EXPECT_EQ(ExpImpXML::KomunikatEksportu(200)->tekst, QStringLiteral("Eksport wykonany pomyślnie"));
    EXPECT_EQ(ExpImpXML::KomunikatEksportu(200)->tytul, QStringLiteral("Wykonano"));
    // 1 is the answer of an export that had nothing to send, so there is no text to show. An
    // import has a text for every status tried here, which is why its result is not an optional.
    EXPECT_FALSE(ExpImpXML::KomunikatEksportu(1).has_value());
    EXPECT_EQ(ExpImpXML::KomunikatEksportu(212)->tekst, QStringLiteral("Błąd eksportu: 212"));
    EXPECT_EQ(ExpImpXML::KomunikatEksportu(212)->tytul, QStringLiteral("Uwaga"));
    EXPECT_EQ(ExpImpXML::KomunikatImportu(200).tekst, QStringLiteral("Import zakończony"));
    EXPECT_EQ(ExpImpXML::KomunikatImportu(2).tekst, QStringLiteral("Błąd importu: 2"));
    for (int s : {0, 1}) // importing never says nothing
        EXPECT_TRUE(ExpImpXML::KomunikatImportu(s).tekst.startsWith(QStringLiteral("Błąd importu")));
    const auto denied = ExpImpXML::KomunikatImportu(220);
    EXPECT_EQ(denied.tekst, QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi"));
    EXPECT_EQ(denied.tytul, QStringLiteral("Usługa niedozwolona"));
    EXPECT_EQ(ExpImpXML::KomunikatEksportu(220)->tekst, denied.tekst);

    velmo::test::TempProgramFolder dir;
    // Collects the messages in place of real message boxes, which would wait for a click.
    velmo::test::ScopedScriptedUi ui;
    ExpImpXML::PokazWynikEksportu(1);
    ExpImpXML::PokazWynikEksportu(200);
    ExpImpXML::PokazWynikImportu(220);
    // Three calls give two messages: the export result 1 adds none.
    EXPECT_EQ(ui->messages(), (QStringList{QStringLiteral("Eksport wykonany pomyślnie"), denied.tekst}));
}

TEST(ExpImpXMLUnit, OptionsFileReadAndWritten)
{
    velmo::test::TempProgramFolder dir;
    TOpcjeImportuXML o = TOpcjeImportuXML::wczytaj(); // no file: the defaults
    EXPECT_TRUE(o.AutoImport_ModSer);
    EXPECT_FALSE(o.AutoImport_ModLocal);
    // The key is found in any case and after an unrelated line, and what follows the closing quote
    // is ignored.
    o = TOpcjeImportuXML::zTekstu("x\r\nAUTOIMPORT_MODLOCAL = \"Tak\" and more\r\n");
    EXPECT_TRUE(o.AutoImport_ModSer); // its line is missing
    EXPECT_TRUE(o.AutoImport_ModLocal);
    // The default of this option is on, so getting false shows that the line was read and its
    // whole value compared: "TAKI" begins with TAK but is not it.
    o = TOpcjeImportuXML::zTekstu("AutoImport_ModSer = \"TAKI\"");
    EXPECT_FALSE(o.AutoImport_ModSer); // only TAK counts as on
    o.AutoImport_ModLocal = true;
    ASSERT_TRUE(o.zapisz());
    EXPECT_EQ(dir.read(QStringLiteral("ExpImpXML.cfg")),
              "AutoImport_ModSer = \"NIE\"\r\nAutoImport_ModLocal = \"TAK\"\r\n");
    // Both values are now the opposite of the defaults, so a file that was not read would fail
    // both checks.
    const TOpcjeImportuXML back = TOpcjeImportuXML::wczytaj();
    EXPECT_FALSE(back.AutoImport_ModSer);
    EXPECT_TRUE(back.AutoImport_ModLocal);
}
