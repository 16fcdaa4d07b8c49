// The schedule window's logic without widgets: the history lists, the date range and the filter,
// the seven columns, the entry dialog's rules, and add / change / delete on the window's own
// table with the two mended faults (no vehicle, a failed server deletion).
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "fleet/TerminarzPojazduLogika.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace velmo::terminarz;

namespace {

// The result of the encoding is not checked, so only real dates may be passed. 1899-12-30 is day
// zero, so with it the value is a bare time of day.
TDateTime tpDzien(int y, int m, int d, int h = 0, int min = 0)
{
    TDateTime t = 0;
    velmo::tryEncodeDateTime({y, m, d, h, min, 0, 0}, t);
    return t;
}

class TerminarzLogika : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tables made without arguments look for their file here, so this comes before any of them
        // is built.
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
    }
    // An entry stored straight into the table's file.
    void zapiszWpis(std::int32_t sn, TDateTime data, const QString &opis, std::int32_t xid = -1)
    {
        TOBXML_GrafikPoj t;
        // Reading first keeps the entries of earlier calls, as Zapisz writes the whole table. The
        // result is ignored because there is no file yet at the first call.
        t.Wczytaj();
        auto r = t.NowyRekord();
        r->SN = sn;
        r->DATA = data;
        r->S_AK = opis;
        r->XID = xid;
        r->NAZWA = NazwaWpisu(data, opis);
        t.Dodaj(std::move(r));
        t.Sortuj();
        ASSERT_TRUE(t.Zapisz());
    }
    static QStringList opisy(const TTerminarzPojazduLogika &l)
    {
        QStringList o;
        for (const TRekBXML_GrafikPoj *r : l.Lista())
            o << r->S_AK;
        return o;
    }
    // Time, counter, notifications and cost stay blank, so an entry made from this falls at 00:00.
    static TDaneTerminu dane(const QString &opis, TDateTime data)
    {
        TDaneTerminu d;
        d.Opis = opis;
        d.Data = data;
        return d;
    }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
};

} // namespace

TEST(TerminarzHistoria, InsertsSortedWithoutCaseRepeats)
{
    // przed is changed in place by the function and then compared with po. An entry differing only
    // in case counts as a repeat and the spelling already listed stays; an empty text is not
    // added.
    struct Case
    {
        QStringList przed;
        const char *tekst;
        QStringList po;
        bool dodany;
    } cases[] = {
            {{}, "", {}, false},
            {{"+48 600"}, "+48 600", {"+48 600"}, false},
            {{"abc@x.pl"}, "ABC@X.PL", {"abc@x.pl"}, false},
            {{"Hamulce", "Przegląd"}, "Opony", {"Hamulce", "Opony", "Przegląd"}, true},
            {{"Hamulce"}, "wymiana oleju", {"Hamulce", "wymiana oleju"}, true},
            {{"b", "c"}, "A", {"A", "b", "c"}, true},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.tekst);
        EXPECT_EQ(DodajDoListyHistorii(c.przed, QString::fromUtf8(c.tekst)), c.dodany);
        EXPECT_EQ(c.przed, c.po);
    }
}

TEST(TerminarzOkres, FirstDaysOfTheMonths180DaysAround)
{
    TDateTime od = 0, do_ = 0;
    // The 13:30 must not reach the results, which are both midnights. The upper end goes back to
    // the first of its month too, so 2 to 12 December are outside the range.
    DomyslnyOkres(tpDzien(2024, 6, 15, 13, 30), od, do_);
    // 2023-12-18 and 2024-12-12
    EXPECT_EQ(od, tpDzien(2023, 12, 1));
    EXPECT_EQ(do_, tpDzien(2024, 12, 1));
}

TEST(TerminarzKolumny, CellsOfTheSevenColumns)
{
    TRekBXML_GrafikPoj r;
    r.DATA = tpDzien(2024, 3, 5, 8, 7);
    r.S_AK = QStringLiteral("Przegląd");
    r.S_KU = QStringLiteral("120,50");
    r.S_KT = QStringLiteral("EUR");
    r.S_IF = QStringLiteral("ASO");
    EXPECT_EQ(TekstKolumny(r, 0), QStringLiteral("24-03-05 08:07"));
    EXPECT_EQ(TekstKolumny(r, 1), QString());
    EXPECT_EQ(TekstKolumny(r, 3), QStringLiteral("120,50 EUR"));
    EXPECT_EQ(TekstKolumny(r, 5), QStringLiteral("Nie wykonano"));
    EXPECT_EQ(TekstKolumny(r, 6), QStringLiteral("ASO"));
    // The hours and the counter appear only above 0, so -3 leaves its part empty. Three spaces
    // follow in every case, then S for an SMS and P for a mail; states 1 and 2 give the same
    // letter.
    struct Case
    {
        int pt, pl, ds, dm;
        const char *tekst;
    } cases[] = {
            {0, 0, 0, 0, "   "},      {0, 500, 0, 0, " / 500km   "},
            {24, 0, 1, 0, "24h   S"}, {24, 500, 2, 1, "24h / 500km   SP"},
            {-3, 0, 0, 2, "   P"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tekst);
        r.I_PT = c.pt;
        r.I_PL = c.pl;
        r.I_DS = c.ds;
        r.I_DM = c.dm;
        EXPECT_EQ(TekstKolumny(r, kKolumnaPowiadomienia), QString::fromLatin1(c.tekst));
    }
    r.I_SW = 1;
    EXPECT_EQ(TekstKolumny(r, 5), QStringLiteral("Wykonano"));
    // A state other than 0 or 1 has no text of its own and leaves the cell empty.
    r.I_SW = 3;
    EXPECT_EQ(TekstKolumny(r, 5), QString());
    // The letter is the same for both states, so its colour tells them apart: red for still to be
    // sent, blue for sent. State 0 has no letter and therefore no colour.
    EXPECT_EQ(KolorLiteryPowiadomienia(1), velmo::kolorRGB(255, 0, 0));
    EXPECT_EQ(KolorLiteryPowiadomienia(2), velmo::kolorRGB(0, 0, 255));
    EXPECT_FALSE(KolorLiteryPowiadomienia(0));
}

TEST(TerminarzDialog, RulesOfOkAndTheFieldsWrittenBack)
{
    TDaneTerminu d;
    EXPECT_EQ(BladTerminu(d), QStringLiteral("Proszę wprowadzić opis akcji"));
    d.Opis = QStringLiteral("Wymiana opon na zimowe i kontrola ciśnienia w kołach zapasowych");
    EXPECT_EQ(BladTerminu(d), QStringLiteral("Proszę wprowadzić datę akcji"));
    d.Data = tpDzien(2024, 11, 4);
    EXPECT_EQ(BladTerminu(d), QString());

    d.Licznik = QStringLiteral("120000");
    // A text that is not a number is written as 0 and raises no error, while the spaces around 500
    // below are dropped.
    d.CzasPowiad = QStringLiteral("x");
    d.LicznikPowiad = QStringLiteral(" 500 ");
    d.PowiadSMS = true;
    d.PowiadomionoSMS = true;
    d.Telefon = QStringLiteral("+48 600 100 200 300 400");
    d.PowiadMail = false;
    d.PowiadomionoMail = true; // without its first box it counts nothing
    d.Koszt = QStringLiteral("1234567890123456789012345678901234");
    d.Waluta = QStringLiteral("EURO-PLN");
    TRekBXML_GrafikPoj r;
    // The dialog's data holds no vehicle, so the number set beforehand must survive the writing.
    r.SN = 77;
    ZapiszDoRekordu(d, r);
    EXPECT_EQ(r.SN, 77);
    EXPECT_EQ(r.DATA, tpDzien(2024, 11, 4)); // a blank time counts 00:00
    EXPECT_EQ(r.I_LK, 120000);
    EXPECT_EQ(r.I_PT, 0);
    EXPECT_EQ(r.I_PL, 500);
    EXPECT_EQ(r.I_DS, 2);
    EXPECT_EQ(r.I_DM, 0);
    // Longer texts are cut to the width of their field: the phone from 23 characters to 20, the
    // cost from 34 to 32, the currency from 8 to 6.
    EXPECT_EQ(r.S_ST.size(), 20);
    EXPECT_EQ(r.S_KU.size(), 32);
    EXPECT_EQ(r.S_KT, QStringLiteral("EURO-P"));
    // The name takes the first 20 characters of the description, so "Wymiana opon na zimowe" ends
    // at "zimo".
    EXPECT_EQ(r.NAZWA, QStringLiteral("2024-11-04 00:00:00;Wymiana opon na zimo"));

    // Day zero with a time is the fraction 885 / 1440 alone, so joining it to the date moves the
    // entry to 14:45 of the same day.
    d.Czas = tpDzien(1899, 12, 30, 14, 45);
    d.PowiadomionoSMS = false;
    ZapiszDoRekordu(d, r);
    EXPECT_EQ(r.DATA, tpDzien(2024, 11, 4, 14, 45));
    EXPECT_EQ(r.I_DS, 1);

    // loading shows numbers only above 0 and the boxes from the states
    r.I_PT = 0;
    r.I_DM = 2;
    r.I_SW = 1;
    const TDaneTerminu z = DaneZRekordu(r);
    EXPECT_EQ(z.CzasPowiad, QString());
    EXPECT_EQ(z.Licznik, QStringLiteral("120000"));
    EXPECT_TRUE(z.PowiadSMS);
    EXPECT_FALSE(z.PowiadomionoSMS);
    EXPECT_TRUE(z.PowiadMail);
    EXPECT_TRUE(z.PowiadomionoMail);
    EXPECT_TRUE(z.Wykonano);
    // The record stands at 14:45, but the date field gets midnight, as date and time are separate
    // fields in the dialog.
    EXPECT_EQ(z.Data, tpDzien(2024, 11, 4));
}

TEST_F(TerminarzLogika, TheListFollowsTheVehicleAndTheRangeWithToAtMidnight)
{
    // The range ends at 00:00 of the last day, so this entry at 10:00 on 31 March is left out
    // while the one at midnight is kept.
    zapiszWpis(5, tpDzien(2024, 3, 31, 10, 0), QStringLiteral("po końcu"));
    zapiszWpis(5, tpDzien(2024, 3, 31), QStringLiteral("ostatni dzień"));
    zapiszWpis(5, tpDzien(2024, 3, 1), QStringLiteral("pierwszy dzień"));
    zapiszWpis(5, tpDzien(2024, 2, 29, 23, 59), QStringLiteral("przed"));
    zapiszWpis(6, tpDzien(2024, 3, 10), QStringLiteral("inny pojazd"));
    TTerminarzPojazduLogika l;
    // Had the 15:00 counted, the entry at 00:00 on 1 March would be missing from the list.
    l.Od = tpDzien(2024, 3, 1, 15, 0); // the controls' times do not count
    l.Do = tpDzien(2024, 3, 31, 12, 0);
    l.WypelnijListe();
    EXPECT_TRUE(l.Lista().empty()); // no vehicle chosen
    l.SN = 5;
    l.WypelnijListe();
    EXPECT_EQ(opisy(l), (QStringList{"pierwszy dzień", "ostatni dzień"}));
}

TEST_F(TerminarzLogika, AddingNeedsAVehicleAndShowsAnEntryOutsideTheRangeUntilTheRefill)
{
    int przeladowania = 0;
    TTerminarzPojazduLogika l;
    l.Uslugi.poZmianie = [&] {
        ++przeladowania;
    };
    l.Od = tpDzien(2024, 1, 1);
    l.Do = tpDzien(2024, 6, 1);
    EXPECT_FALSE(l.Dodaj(dane(QStringLiteral("Przegląd"), tpDzien(2024, 2, 1))));
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Proszę wybrać pojazd")});
    EXPECT_EQ(l.Tabela().LiczbaRekordow(), 0);
    // A refused entry changes nothing, so the callback that reloads the reminders must stay
    // silent.
    EXPECT_EQ(przeladowania, 0);

    l.SN = 9;
    ASSERT_TRUE(l.Dodaj(dane(QStringLiteral("Luty"), tpDzien(2024, 2, 1))));
    // Lies after the end of the range, 1 June, yet stays in the list until WypelnijListe filters
    // again, so the user sees what was just added.
    ASSERT_TRUE(l.Dodaj(dane(QStringLiteral("Wrzesień"), tpDzien(2024, 9, 1))));
    ASSERT_TRUE(l.Dodaj(dane(QStringLiteral("Styczeń"), tpDzien(2024, 1, 10))));
    EXPECT_EQ(opisy(l), (QStringList{"Styczeń", "Luty", "Wrzesień"}));
    EXPECT_EQ(przeladowania, 3);
    // The numbers go -1, -2, -3 in the order of adding, but the list is sorted by date, so the
    // entry added last stands first.
    EXPECT_EQ(l.Lista()[0]->XID, -3);
    EXPECT_EQ(l.Lista()[0]->NAZWA, QStringLiteral("2024-01-10 00:00:00;Styczeń"));
    l.WypelnijListe();
    EXPECT_EQ(opisy(l), (QStringList{"Styczeń", "Luty"}));

    // Read by a separate table, which proves that the entries reached the file, including the one
    // outside the range.
    TOBXML_GrafikPoj zapisana;
    ASSERT_TRUE(zapisana.Wczytaj());
    EXPECT_EQ(zapisana.LiczbaRekordow(), 3);
}

TEST_F(TerminarzLogika, ChangingRewritesTheEntryAndStampsIt)
{
    zapiszWpis(5, tpDzien(2024, 3, 10), QStringLiteral("Przegląd"), 40);
    TTerminarzPojazduLogika l;
    l.SN = 5;
    l.Od = tpDzien(2024, 1, 1);
    l.Do = tpDzien(2024, 6, 1);
    l.WypelnijListe();
    ASSERT_EQ(l.Lista().size(), 1u);
    // Starting from the record's own data keeps the fields that are not edited, since the change
    // writes all the dialog's fields back.
    TDaneTerminu d = DaneZRekordu(*l.Lista()[0]);
    d.Opis = QStringLiteral("Przegląd roczny");
    d.Wykonano = true;
    ASSERT_TRUE(l.Zmien(0, d));
    // The list has one row, so index 1 is refused and nothing is written.
    EXPECT_FALSE(l.Zmien(1, d));
    TOBXML_GrafikPoj zapisana;
    ASSERT_TRUE(zapisana.Wczytaj());
    ASSERT_EQ(zapisana.LiczbaRekordow(), 1);
    const TRekBXML_GrafikPoj &r = *zapisana.Rekord(0);
    EXPECT_EQ(r.S_AK, QStringLiteral("Przegląd roczny"));
    EXPECT_EQ(r.I_SW, 1);
    // The number links the entry with the server's copy, so a change must not replace it.
    EXPECT_EQ(r.XID, 40);
    EXPECT_GT(r.XMODDATA, 0);
    EXPECT_EQ(r.NAZWA, QStringLiteral("2024-03-10 00:00:00;Przegląd roczny"));
}

TEST_F(TerminarzLogika, DeletingAsksTheServerOnlyForExportedEntriesAndReportsItsFailure)
{
    zapiszWpis(5, tpDzien(2024, 3, 1), QStringLiteral("lokalny"), -1);
    zapiszWpis(5, tpDzien(2024, 3, 2), QStringLiteral("na serwerze"), 70);
    zapiszWpis(5, tpDzien(2024, 3, 3), QStringLiteral("odmowa"), 71);
    std::vector<std::int32_t> usuniete;
    int status = 200;
    TTerminarzPojazduLogika l;
    // Takes the place of the server call: it notes the numbers it is given and returns status,
    // which the test alters later through the reference.
    l.Uslugi.usun = [&](TOBXML_GrafikPoj &, const std::vector<TRekBXML_GrafikPoj *> &lista) {
        for (const TRekBXML_GrafikPoj *r : lista)
            usuniete.push_back(r->XID);
        return status;
    };
    l.SN = 5;
    l.Od = tpDzien(2024, 1, 1);
    l.Do = tpDzien(2024, 6, 1);
    l.WypelnijListe();
    ASSERT_EQ(l.Lista().size(), 3u);

    // Each deletion moves the rest up one row, so index 0 means "lokalny", then "na serwerze",
    // then "odmowa".
    ASSERT_TRUE(l.Usun(0)); // local only: no server question
    EXPECT_TRUE(ui->callsOf(QStringLiteral("yesno")).isEmpty());
    EXPECT_TRUE(usuniete.empty());
    EXPECT_EQ(l.Tabela().LiczbaRekordow(), 2);

    ui->queueYesNo(false); // kept on the server, deleted here
    ASSERT_TRUE(l.Usun(0));
    EXPECT_EQ(ui->callsOf(QStringLiteral("yesno")).value(0).text,
              QStringLiteral("Czy usunąć również z serwera?"));
    EXPECT_TRUE(usuniete.empty());
    EXPECT_EQ(l.Tabela().LiczbaRekordow(), 1);

    // 220 is handled as a failure, and its number goes into the message.
    status = 220;
    ui->queueYesNo(true);
    ASSERT_TRUE(l.Usun(0));
    EXPECT_EQ(usuniete, std::vector<std::int32_t>{71});
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Błąd usunięcia z serwera 220")});
    EXPECT_TRUE(l.Lista().empty());
    // The entry leaves the visible list but not the table, so it is not lost here while the server
    // still has it.
    EXPECT_EQ(l.Tabela().LiczbaRekordow(), 1); // kept: it shows again at the next refill
    l.WypelnijListe();
    EXPECT_EQ(opisy(l), QStringList{QStringLiteral("odmowa")});
    EXPECT_FALSE(l.Usun(1));
}
