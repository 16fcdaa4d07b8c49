// The road-card options: the record file byte for byte, the defaults of a first start, the two
// layers (the record saved, the controls edited), the cancelled editing, templates and the write
// failures.
#include "reporting/roadcards/EV_KartyDrogowe_Opcje.h"
#include "shell/SzablonyOpcji.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QtEndian>

#include <gtest/gtest.h>

using velmo::RoadCardOptions;
using velmo::test::TempProgramFolder;
using G = TRekOpcjeKartDrogowych::Grupa;

namespace {

// A short string of 40 written by hand at its offset.
void put(QByteArray &b, int offset, const QByteArray &cp1250)
{
    // The length goes into the first byte and the characters follow: "Start" at 205 puts 5 there
    // and the letters at 206 to 210. The rest of the 41-byte slot keeps the buffer's zeros, and
    // text over 40 bytes would run into the next slot.
    b[offset] = char(cp1250.size());
    for (int i = 0; i < cp1250.size(); ++i)
        b[offset + 1 + i] = cp1250[i];
}

class RoadCardOptionsTest : public ::testing::Test
{
protected:
    // Each call gives a new instance over the same folder, so it shows defaults before a save and
    // the saved files after one. The names hold a repeat and a lower-case entry on purpose; once
    // sorted, indexes 0 to 3 are "Awaria", "Stan karty", "Status pojazdu" and "alarm".
    RoadCardOptions fresh()
    {
        RoadCardOptions o;
        o.UstawWpisyRQ({QStringLiteral("Stan karty"), QStringLiteral("alarm"),
                        QStringLiteral("Status pojazdu"), QStringLiteral("Stan karty"),
                        QStringLiteral("Awaria")});
        o.WczytajOpcje();
        return o;
    }
    void edit(RoadCardOptions &o, const QString &pole, const QString &tekst)
    {
        // Only the edited layer changes; the record and the pairs read from it stay as they were
        // until ZapiszOpcje.
        o.Formularz.teksty.insert(pole, tekst);
    }

    TempProgramFolder dir;
};

} // namespace

TEST_F(RoadCardOptionsTest, AFirstStartShowsTheDefaultsAndTheListSortedOnce)
{
    RoadCardOptions o = fresh();
    // sorted case-sensitively (capitals first), the repeated name once, none checked
    EXPECT_EQ(o.WpisyRQ, (QStringList{"Awaria", "Stan karty", "Status pojazdu", "alarm"}));
    EXPECT_EQ(o.ZaznaczoneRQ, std::vector<bool>(4, false));
    const std::pair<G, QStringList> pierwsze[] = {
            {G::Start, {"Stan karty", "Start"}},
            {G::Koniec, {"Stan karty", "Koniec"}},
            {G::Zaladowany, {"Status pojazdu", QString::fromUtf8("Załadowany")}},
            {G::Rozladowany, {"Status pojazdu", QString::fromUtf8("Rozładowany")}},
    };
    for (const auto &[g, para] : pierwsze) {
        const auto pary = o.Pary(g);
        ASSERT_EQ(pary.size(), 5u);
        EXPECT_EQ(pary[0].Nazwa, para[0]);
        EXPECT_EQ(pary[0].Tresc, para[1]);
        for (int i = 1; i < 5; ++i)
            EXPECT_TRUE(pary[std::size_t(i)].Nazwa.isEmpty() && pary[std::size_t(i)].Tresc.isEmpty());
        // The pairs above come from the record, this text from the edited layer, so both layers
        // are shown to start with the same defaults.
        EXPECT_EQ(o.Formularz.tekst(EV_KartyDrogowe_Opcje::NazwaPola(g, true, 0)), para[1]);
    }
    EXPECT_EQ(EV_KartyDrogowe_Opcje::NazwaPola(G::Start, false, 0), QStringLiteral("eJazdaP_I1"));
    EXPECT_EQ(EV_KartyDrogowe_Opcje::NazwaPola(G::Rozladowany, true, 4), QStringLiteral("eRoz_T5"));
    EXPECT_FALSE(o.KoniecDoby());
    EXPECT_EQ(o.ProgKm(), 3);
    EXPECT_TRUE(o.SortujWgCzynnosci());
    EXPECT_FALSE(o.DomyslnieRozwin());
}

TEST_F(RoadCardOptionsTest, SavedOptionsAreTheRecordByteForByteAndReadBack)
{
    RoadCardOptions o = fresh();
    edit(o, QStringLiteral("eJazdaP_I2"), QStringLiteral("Karta"));
    edit(o, QStringLiteral("eJazdaP_T2"), QStringLiteral("Otwarta"));
    edit(o, QStringLiteral("eRoz_T1"), QString::fromUtf8("Pusty ładunek"));
    // 45 characters: the first 40 are kept
    edit(o, QStringLiteral("eZal_I5"), QString(45, u'x'));
    edit(o, QStringLiteral("eAnomalieMinDyst"), QStringLiteral("12"));
    o.Formularz.przelaczniki.insert(QStringLiteral("cbJazdaKKoniecD"), true);
    o.Formularz.przelaczniki.insert(QStringLiteral("cbWyrDaneRQRozwin"), true);
    o.ZaznaczoneRQ[2] = true; // "Status pojazdu"
    ASSERT_TRUE(o.ZapiszOpcje());

    QByteArray expected(1648, '\0');
    // A string lies at 410 * group + 205 for a content + 41 * index. The second content of the
    // first group is 0 + 205 + 41 = 246, and the fifth name of the third group is 820 + 4 * 41 =
    // 984.
    put(expected, 0, "Stan karty");
    put(expected, 41, "Karta");
    put(expected, 205, "Start");
    put(expected, 246, "Otwarta");
    put(expected, 410, "Stan karty");
    put(expected, 615, "Koniec");
    put(expected, 820, "Status pojazdu");
    put(expected, 820 + 4 * 41, QByteArray(40, 'x'));
    // The literal is split because a hex escape takes as many hex digits as follow, and the "a" of
    // "adowany" would be read as part of it.
    put(expected, 1025, "Za\xb3" "adowany");
    put(expected, 1230, "Status pojazdu");
    put(expected, 1435, "Pusty \xb3" "adunek");
    expected[1640] = 1;
    // The threshold starts at 1644, a multiple of four; bytes 1641 to 1643 after the flag must
    // stay zero for the comparison to hold.
    qToLittleEndian<std::int32_t>(12, expected.data() + 1644);
    EXPECT_EQ(dir.read(QStringLiteral("evkdop.bic")), expected);
    EXPECT_EQ(dir.read(QStringLiteral("evrpkartydrg_wyrrq.cfg")), QByteArray("Status pojazdu\r\n"));
    // Here only the presence of the two switch names is checked, so the layout of this file is not
    // fixed by the test.
    const QByteArray values = dir.read(QStringLiteral("EVKartyDrogoweOpcje2.cfg"));
    EXPECT_TRUE(values.contains("cbWyrDaneRQSortCzynnosci")) << values.constData();
    EXPECT_TRUE(values.contains("cbWyrDaneRQRozwin")) << values.constData();

    RoadCardOptions back = fresh();
    EXPECT_EQ(back.Rekord, o.Rekord);
    EXPECT_TRUE(back.KoniecDoby());
    EXPECT_EQ(back.ProgKm(), 12);
    EXPECT_TRUE(back.DomyslnieRozwin());
    EXPECT_TRUE(back.SortujWgCzynnosci());
    EXPECT_EQ(back.WyroznioneNazwy(), QStringList{"Status pojazdu"});
    EXPECT_EQ(back.Pary(G::Zaladowany)[4].Nazwa, QString(40, u'x'));
    EXPECT_EQ(back.Pary(G::Start)[1].Tresc, QStringLiteral("Otwarta"));

    // a threshold that is no whole number is saved as 0 (the check off); a file that is short
    // reads as the defaults
    edit(back, QStringLiteral("eAnomalieMinDyst"), QStringLiteral("3,5"));
    ASSERT_TRUE(back.ZapiszOpcje());
    // The check reads the record itself, the layer where the unusable text has become a number.
    EXPECT_EQ(back.Rekord.liczba(TRekOpcjeKartDrogowych::kProg), 0);
    // 1000 bytes are fewer than the 1648 of a record, and they are not zero, so a partly read
    // record would show up in the values below. The threshold goes back to 3, not to the 0 saved
    // just before.
    ASSERT_TRUE(dir.write(QStringLiteral("evkdop.bic"), QByteArray(1000, '\x01')));
    RoadCardOptions krotki = fresh();
    EXPECT_EQ(krotki.ProgKm(), 3);
    EXPECT_EQ(krotki.Pary(G::Start)[0].Tresc, QStringLiteral("Start"));
}

TEST_F(RoadCardOptionsTest, ACancelledEditingLeavesTheSavedOptionsAndNoneOfItsChecks)
{
    RoadCardOptions o = fresh();
    o.ZaznaczoneRQ[0] = true;
    ASSERT_TRUE(o.ZapiszOpcje());
    // edited, then "Anuluj": closing reloads the files
    edit(o, QStringLiteral("eJazdaP_T1"), QStringLiteral("Otwarcie"));
    o.ZaznaczoneRQ[3] = true;
    o.ZaznaczoneRQ[0] = false;
    // Loading into the same object must replace its checks and not add to them: entry 3, checked
    // after the save, is not in the file and has to end up cleared.
    o.WczytajOpcje();
    EXPECT_EQ(o.Formularz.tekst(QStringLiteral("eJazdaP_T1")), QStringLiteral("Start"));
    EXPECT_EQ(o.ZaznaczoneRQ, (std::vector<bool>{true, false, false, false}));
    // the file's lines check their entries whatever their case; unknown lines are skipped
    ASSERT_TRUE(dir.write(QStringLiteral("evrpkartydrg_wyrrq.cfg"), "ALARM\r\nNieznany\r\n"));
    o.WczytajOpcje();
    // The line "ALARM" checks the entry, but the name returned keeps the spelling of the list.
    EXPECT_EQ(o.WyroznioneNazwy(), QStringList{"alarm"});
}

TEST_F(RoadCardOptionsTest, TemplatesCarryTheControlsButNotTheEndOfDayOrTheSavedPairs)
{
    RoadCardOptions o = fresh();
    edit(o, QStringLiteral("eJazdaK_I2"), QStringLiteral("Karta"));
    edit(o, QStringLiteral("eAnomalieMinDyst"), QStringLiteral("7"));
    o.Formularz.przelaczniki.insert(QStringLiteral("cbWyrDaneRQSortCzynnosci"), false);
    o.ZaznaczoneRQ[1] = true;
    velmo::OptionTemplates t;
    t.ZnajdzLubDodajSzablon(IdOpcji::KartyDrogowe, QStringLiteral("Trasy"));
    o.ZapiszDoSzablonu(t);
    EXPECT_EQ(t.Biezacy->Klucze.first(), QStringLiteral("cbWyrDaneRQSortCzynnosci"));
    EXPECT_EQ(t.Biezacy->Klucze.last(), QStringLiteral("eAnomalieMinDyst"));
    EXPECT_FALSE(t.Biezacy->Klucze.contains(QStringLiteral("cbJazdaKKoniecD")));
    // Two switches, the four entries of the list, 40 pair fields and the threshold; the entries
    // make the count depend on the list in fresh().
    EXPECT_EQ(t.Biezacy->Klucze.size(), 2 + 4 + 40 + 1);

    // another workstation's list has a definition the template never saw: it stays unchecked
    RoadCardOptions b;
    b.UstawWpisyRQ({QStringLiteral("Stan karty"), QStringLiteral("Awaria"),
                    QStringLiteral("Nowa definicja")});
    b.WczytajOpcje();
    b.Formularz.przelaczniki.insert(QStringLiteral("cbJazdaKKoniecD"), true);
    b.ZaznaczoneRQ[2] = true;
    b.WczytajZSzablonu(t);
    EXPECT_EQ(b.Formularz.tekst(QStringLiteral("eJazdaK_I2")), QStringLiteral("Karta"));
    // "Stan karty" is entry 1 in the first list and entry 2 in this one, so checks are matched by
    // name; matching by position would have checked "Nowa definicja".
    EXPECT_EQ(b.WyroznioneNazwy(), QStringList{"Stan karty"});
    EXPECT_TRUE(b.Formularz.przelacznik(QStringLiteral("cbJazdaKKoniecD"))); // kept
    // the computation: the template's threshold, names and sort, the record's pairs
    EXPECT_EQ(b.ProgKm(), 7);
    EXPECT_FALSE(b.SortujWgCzynnosci());
    EXPECT_FALSE(b.DomyslnieRozwin());
    // The control already shows "Karta" and the end-of-day switch is on, yet the pair is empty and
    // KoniecDoby is false: these two come from the record, which reading a template leaves alone.
    EXPECT_TRUE(b.Pary(G::Koniec)[1].Nazwa.isEmpty());
    EXPECT_FALSE(b.KoniecDoby());
}

TEST_F(RoadCardOptionsTest, AFileThatCannotBeWrittenIsToldAndTheOthersAreWritten)
{
    RoadCardOptions o = fresh();
    // A folder with the file's name makes opening it for writing fail whatever rights the user
    // has, while the other files in the same place can still be written.
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("evkdop.bic"))));
    o.ZaznaczoneRQ[0] = true;
    QString blad;
    EXPECT_FALSE(o.ZapiszOpcje(&blad));
    EXPECT_TRUE(blad.contains(QStringLiteral("evkdop.bic"))) << blad.toStdString();
    // The failure is reported but does not stop the save: the list of checked names and the
    // switches are still written.
    EXPECT_EQ(dir.read(QStringLiteral("evrpkartydrg_wyrrq.cfg")), QByteArray("Awaria\r\n"));
    EXPECT_TRUE(dir.exists(QStringLiteral("EVKartyDrogoweOpcje2.cfg")));
}
