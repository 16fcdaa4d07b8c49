// What "Raport RFID" computes: which events are code readings, rows linked to the register by
// exact code or keeping 20 characters, the sort with ties by time in both directions, the
// period's rule, and a code registered from the report linking every row of that code at once
// on the register read anew.
#include "core/Oglowny.h"
#include "fleet/RaportKodowKresLogika.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace rfidKres = RaportKodowKres;

namespace {

constexpr TDateTime kDzienRfid = 46091; // 2026-03-10
// One minute as a part of a day, since times here are counted in days: kDzienRfid + 10 minutes is
// 00:10 on that day.
constexpr TDateTime kMinutaRfid = 1.0 / 1440.0;

// Builds an event that counts as a reading by default. A test spoils one property at a time
// through the last two arguments, so a refusal has a single cause.
TRekZdarzenie zdarzenieRfid(TDateTime czas, const char *kod,
                            std::int32_t rodzaj = rfidKres::kKodKreskowy, bool kodowane = true)
{
    TRekZdarzenie z{};
    z.UstawSN(77);
    z.UstawCzas(czas);
    z.UstawFlage1(TRekZdarzenie::F1_Kodowane, kodowane);
    z.UstawKodZdarzenia(rodzaj);
    z.UstawTekstZdarzenia(QByteArray(kod));
    return z;
}

class RaportRfidLogika : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
    }
    // Reads the saved register before adding, so a second call extends it rather than starting
    // again. A report built earlier does not notice the change, which the tests use to play
    // another window at work.
    void zarejestruj(const QStringList &kody)
    {
        TOBXML_EwidencjaKodow t;
        t.Wczytaj();
        for (const QString &k : kody) {
            auto r = t.NowyRekord();
            r->NAZWA = k;
            r->S_MI = QStringLiteral("Opole");
            r->S_UL = QStringLiteral("Długa");
            r->S_ND = QStringLiteral("7");
            r->S_KL = QStringLiteral("Klient ") + k;
            t.Dodaj(std::move(r));
        }
        t.Sortuj();
        ASSERT_TRUE(t.Zapisz());
    }
    // Reads through the sorted order, as the report shows it. Wiersze itself is indexed directly
    // where a test needs one certain row.
    static QStringList kolumna(const rfidKres::TRaportKodowKres &r, int rodzaj)
    {
        QStringList l;
        for (int i = 0; i < int(r.Kolejnosc.size()); ++i)
            l << rfidKres::TekstKomorki(*r.Wiersz(i), rodzaj);
        return l;
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    // The name in the vehicle column comes from this record, which is handed over with the events.
    rfidKres::TPojazdRFID pojazd{5, 77, QStringLiteral("Ciężarówka 5")};
};

} // namespace

TEST_F(RaportRfidLogika, OnlyCodedEventsOfTheBarCodeKindAreReadings)
{
    EXPECT_TRUE(rfidKres::CzyOdczytKodu(zdarzenieRfid(kDzienRfid, "A")));
    // The right flag but another kind of event: the flag alone does not make it a reading.
    EXPECT_FALSE(rfidKres::CzyOdczytKodu(zdarzenieRfid(kDzienRfid, "A", 106)));
    EXPECT_FALSE(
            rfidKres::CzyOdczytKodu(zdarzenieRfid(kDzienRfid, "A", rfidKres::kKodKreskowy, false)));
}

TEST_F(RaportRfidLogika, ARegisteredCodeLinksOnlyItsExactReadings)
{
    // Must come before the report is created, since the report takes its register at that moment
    // and later changes to the file do not reach it by themselves.
    zarejestruj({QStringLiteral("ABC")});
    rfidKres::TRaportKodowKres r;
    const std::vector<TRekZdarzenie> lista = {
            zdarzenieRfid(kDzienRfid + 10 * kMinutaRfid, "ABC"),
            zdarzenieRfid(kDzienRfid + 11 * kMinutaRfid, "abc"),
            zdarzenieRfid(kDzienRfid + 12 * kMinutaRfid, "ABC "),
            zdarzenieRfid(kDzienRfid + 13 * kMinutaRfid, "ABC", 106),
            zdarzenieRfid(kDzienRfid + 14 * kMinutaRfid, "PALETA-EUR-0000000000004711"),
    };
    rfidKres::DodajWiersze(lista, pojazd, r.Indeks(), r.Wiersze);
    r.Sortuj();
    // Five events go in and the one of kind 106 is dropped, which leaves four rows.
    ASSERT_EQ(r.Wiersze.size(), 4u);
    const rfidKres::TRekWierszRFID &abc = r.Wiersze[0];
    ASSERT_TRUE(abc.Wpis.has_value());
    EXPECT_EQ(rfidKres::TekstKomorki(abc, rfidKres::Kod), QStringLiteral("ABC"));
    EXPECT_EQ(rfidKres::TekstKomorki(abc, rfidKres::Miasto), QStringLiteral("Opole"));
    // Street and house number are two fields of the register shown in one column.
    EXPECT_EQ(rfidKres::TekstKomorki(abc, rfidKres::Ulica), QStringLiteral("Długa 7"));
    EXPECT_EQ(rfidKres::TekstKomorki(abc, rfidKres::Klient), QStringLiteral("Klient ABC"));
    EXPECT_EQ(rfidKres::TekstKomorki(abc, rfidKres::Pojazd), QStringLiteral("Ciężarówka 5"));
    EXPECT_EQ(rfidKres::TekstKomorki(abc, rfidKres::Czas), QStringLiteral("2026-03-10 00:10:00"));
    // The rows for "abc" and "ABC " with a trailing space. Neither letter case nor spaces are
    // evened out when a code is looked up.
    for (const rfidKres::TRekWierszRFID *w : {&r.Wiersze[1], &r.Wiersze[2]}) {
        EXPECT_FALSE(w->Wpis.has_value());
        // an unlinked row shows only the time, the code and the vehicle
        for (int k = 0; k < rfidKres::kLiczbaKolumn; ++k)
            EXPECT_EQ(rfidKres::TekstKomorki(*w, k).isEmpty(),
                      k != rfidKres::Czas && k != rfidKres::Kod && k != rfidKres::Pojazd)
                    << k;
    }
    // "PALETA-EUR-" is 11 characters long, so 9 zeros fit before the limit of 20 and the closing
    // digits 4711 are lost.
    EXPECT_EQ(rfidKres::TekstKomorki(r.Wiersze[3], rfidKres::Kod),
              QStringLiteral("PALETA-EUR-000000000"));
}

TEST_F(RaportRfidLogika, EqualSortTextsKeepTimeOrderInBothDirections)
{
    rfidKres::TRaportKodowKres r;
    rfidKres::TPojazdRFID drugi{6, 78, QStringLiteral("Bus 6")};
    // out of time order on purpose: the tie is broken by time, not by list order
    rfidKres::DodajWiersze({zdarzenieRfid(kDzienRfid + 30 * kMinutaRfid, "X")}, pojazd, r.Indeks(),
                           r.Wiersze);
    // The event carries serial number 77, yet the row belongs to "Bus 6", because the vehicle
    // passed in decides and not the number in the event.
    rfidKres::DodajWiersze({zdarzenieRfid(kDzienRfid + 5 * kMinutaRfid, "Y")}, drugi, r.Indeks(),
                           r.Wiersze);
    rfidKres::DodajWiersze({zdarzenieRfid(kDzienRfid + 10 * kMinutaRfid, "Z")}, pojazd, r.Indeks(),
                           r.Wiersze);
    r.RodzajSortowania = rfidKres::Pojazd;
    r.Sortuj();
    // "Bus 6" sorts before "Ciężarówka 5", so Y is first. The two rows of the truck tie and go by
    // time: Z at 10 minutes, then X at 30.
    EXPECT_EQ(kolumna(r, rfidKres::Kod), (QStringList{"Y", "Z", "X"}));
    r.SortujWg(rfidKres::Pojazd); // the same column again: descending
    EXPECT_TRUE(r.Malejaco);
    // The vehicles change places, but Z still precedes X. Simply reversing the ascending list
    // would give X, Z, Y.
    EXPECT_EQ(kolumna(r, rfidKres::Kod), (QStringList{"Z", "X", "Y"}));
    // A new column starts ascending even though the previous one was descending, so the direction
    // does not carry over.
    r.SortujWg(rfidKres::Kod); // another column: ascending
    EXPECT_FALSE(r.Malejaco);
    EXPECT_EQ(kolumna(r, rfidKres::Kod), (QStringList{"X", "Y", "Z"}));
}

TEST_F(RaportRfidLogika, AToInTheFutureBecomesTodayAndAReversedPeriodIsRefused)
{
    rfidKres::TRaportKodowKres r;
    r.Od = kDzienRfid - 3;
    r.Do = kDzienRfid + 4;
    // The part of the day in the argument is dropped: 0.6 of a day past midnight still gives the
    // whole day number as the end.
    EXPECT_TRUE(r.PoprawOkres(kDzienRfid + 0.6));
    EXPECT_EQ(r.Do, kDzienRfid);
    r.Od = kDzienRfid;
    r.Do = kDzienRfid - 1;
    // The end is one day before the start and not in the future, so nothing can be corrected and
    // the answer is false.
    EXPECT_FALSE(r.PoprawOkres(kDzienRfid));
}

TEST_F(RaportRfidLogika, RegisteringLinksEveryUnlinkedRowOfThatCodeAtOnce)
{
    zarejestruj({QStringLiteral("B1")});
    rfidKres::TRaportKodowKres r;
    // The first three codes test matching of equal and differently cased text; the last is longer
    // than the 20 characters a row keeps and is used at the end.
    rfidKres::DodajWiersze(
            {zdarzenieRfid(kDzienRfid + 1 * kMinutaRfid, "N9"),
             zdarzenieRfid(kDzienRfid + 2 * kMinutaRfid, "n9"),
             zdarzenieRfid(kDzienRfid + 3 * kMinutaRfid, "N9"),
             zdarzenieRfid(kDzienRfid + 4 * kMinutaRfid, "SSCC-00590123450000000017")},
            pojazd, r.Indeks(), r.Wiersze);
    // Saved after the report took its register, so the report's own copy lacks W5. Saving that
    // copy with N9 added would lose the code.
    zarejestruj({QStringLiteral("W5")}); // the register window adds a code meanwhile

    TRekBXML_EwidencjaKodow nowy;
    nowy.NAZWA = QStringLiteral("N9");
    nowy.S_KL = QStringLiteral("Hurtownia");
    // A value no count can have, so a 2 afterwards was certainly written by the call.
    int polaczone = -1;
    // An empty text means success; a refusal returns the message to show.
    EXPECT_EQ(r.Zarejestruj(nowy, &polaczone), QString());
    // Rows 0 and 2 carry "N9" and are linked by one registration, while "n9" in row 1 is a
    // different code.
    EXPECT_EQ(polaczone, 2);
    EXPECT_EQ(rfidKres::TekstKomorki(r.Wiersze[0], rfidKres::Klient), QStringLiteral("Hurtownia"));
    EXPECT_EQ(rfidKres::TekstKomorki(r.Wiersze[2], rfidKres::Klient), QStringLiteral("Hurtownia"));
    EXPECT_FALSE(r.Wiersze[1].Wpis.has_value());
    // the register was read anew: the other window's code is kept
    TOBXML_EwidencjaKodow t;
    ASSERT_TRUE(t.Wczytaj());
    // B1 from the start, W5 from the other window and N9 registered here.
    EXPECT_EQ(t.LiczbaRekordow(), 3);
    EXPECT_GE(t.ZnajdzKod(QStringLiteral("W5")), 0);
    // The record added through the report carries a negative XID in the saved register.
    EXPECT_LT(t.Rekord(t.ZnajdzKod(QStringLiteral("N9")))->XID, 0);

    // a code longer than 20 characters registered whole links nothing now: the rows keep 20
    nowy.NAZWA = QStringLiteral("SSCC-00590123450000000017");
    EXPECT_EQ(r.Zarejestruj(nowy, &polaczone), QString());
    // The row holds only the first 20 characters, so it does not equal the full code just saved.
    // Registering succeeds and still links 0 rows.
    EXPECT_EQ(polaczone, 0);
    // and the checks hold: the code exists now
    EXPECT_EQ(r.Zarejestruj(nowy, &polaczone), QStringLiteral("Taki kod już istnieje."));
    nowy.NAZWA = QStringLiteral("  ");
    // A name of spaces alone counts as no code.
    EXPECT_EQ(r.Zarejestruj(nowy, &polaczone), QStringLiteral("Należy podać kod"));
}

TEST_F(RaportRfidLogika, TheRegisterIsReadAnewAtEachComputation)
{
    rfidKres::TRaportKodowKres r;
    zarejestruj({QStringLiteral("K1")});
    // The code was saved after the report was created, so the index does not know it until the
    // register is loaded again.
    EXPECT_EQ(r.Indeks().znajdz(QStringLiteral("K1")), nullptr);
    r.WczytajRejestr();
    EXPECT_NE(r.Indeks().znajdz(QStringLiteral("K1")), nullptr);
}

TEST_F(RaportRfidLogika, ColumnFilesAndHeaders)
{
    const velmo::ColumnOrderSpec s = rfidKres::SpecyfikacjaKolejnosci();
    EXPECT_EQ(s.file, QStringLiteral("rpkodowkreskolejkol.cfg"));
    EXPECT_EQ(s.idCount, 11);
    // Has to equal the number of ids in the order file's specification, so that every saved column
    // has a heading.
    EXPECT_EQ(rfidKres::Naglowki().size(), 11);
    EXPECT_EQ(rfidKres::Naglowek(rfidKres::Pojazd), QStringLiteral("Pojazd"));
    EXPECT_EQ(rfidKres::Naglowek(rfidKres::Uwagi), QStringLiteral("Uwagi"));
}
