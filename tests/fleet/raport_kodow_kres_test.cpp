// What "Raport RFID" computes: which events are code readings, rows linked to the register by
// exact code or keeping 20 characters, the sort with ties by time in both directions, the
// period's rule, and a code registered from the report linking every row of that code at once
// on the register read anew.
#include "core/Oglowny.h"
#include "fleet/RaportKodowKresLogika.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace RaportKodowKres;

namespace {

constexpr TDateTime kDzienRfid = 46091; // 2026-03-10
constexpr TDateTime kMinutaRfid = 1.0 / 1440.0;

TRekZdarzenie zdarzenieRfid(TDateTime czas, const char *kod, std::int32_t rodzaj = kKodKreskowy,
                            bool kodowane = true)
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
    static QStringList kolumna(const TRaportKodowKres &r, int rodzaj)
    {
        QStringList l;
        for (int i = 0; i < int(r.Kolejnosc.size()); ++i)
            l << TekstKomorki(*r.Wiersz(i), rodzaj);
        return l;
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    TPojazdRFID pojazd{5, 77, QStringLiteral("Ciężarówka 5")};
};

} // namespace

TEST_F(RaportRfidLogika, OnlyCodedEventsOfTheBarCodeKindAreReadings)
{
    EXPECT_TRUE(CzyOdczytKodu(zdarzenieRfid(kDzienRfid, "A")));
    EXPECT_FALSE(CzyOdczytKodu(zdarzenieRfid(kDzienRfid, "A", 106)));
    EXPECT_FALSE(CzyOdczytKodu(zdarzenieRfid(kDzienRfid, "A", kKodKreskowy, false)));
}

TEST_F(RaportRfidLogika, ARegisteredCodeLinksOnlyItsExactReadings)
{
    zarejestruj({QStringLiteral("ABC")});
    TRaportKodowKres r;
    const std::vector<TRekZdarzenie> lista = {
            zdarzenieRfid(kDzienRfid + 10 * kMinutaRfid, "ABC"),
            zdarzenieRfid(kDzienRfid + 11 * kMinutaRfid, "abc"),
            zdarzenieRfid(kDzienRfid + 12 * kMinutaRfid, "ABC "),
            zdarzenieRfid(kDzienRfid + 13 * kMinutaRfid, "ABC", 106),
            zdarzenieRfid(kDzienRfid + 14 * kMinutaRfid, "PALETA-EUR-0000000000004711"),
    };
    DodajWiersze(lista, pojazd, r.Indeks(), r.Wiersze);
    r.Sortuj();
    ASSERT_EQ(r.Wiersze.size(), 4u);
    const TRekWierszRFID &abc = r.Wiersze[0];
    ASSERT_TRUE(abc.Wpis.has_value());
    EXPECT_EQ(TekstKomorki(abc, Kod), QStringLiteral("ABC"));
    EXPECT_EQ(TekstKomorki(abc, Miasto), QStringLiteral("Opole"));
    EXPECT_EQ(TekstKomorki(abc, Ulica), QStringLiteral("Długa 7"));
    EXPECT_EQ(TekstKomorki(abc, Klient), QStringLiteral("Klient ABC"));
    EXPECT_EQ(TekstKomorki(abc, Pojazd), QStringLiteral("Ciężarówka 5"));
    EXPECT_EQ(TekstKomorki(abc, Czas), QStringLiteral("2026-03-10 00:10:00"));
    for (const TRekWierszRFID *w : {&r.Wiersze[1], &r.Wiersze[2]}) {
        EXPECT_FALSE(w->Wpis.has_value());
        // an unlinked row shows only the time, the code and the vehicle
        for (int k = 0; k < kLiczbaKolumn; ++k)
            EXPECT_EQ(TekstKomorki(*w, k).isEmpty(), k != Czas && k != Kod && k != Pojazd) << k;
    }
    EXPECT_EQ(TekstKomorki(r.Wiersze[3], Kod), QStringLiteral("PALETA-EUR-000000000"));
}

TEST_F(RaportRfidLogika, EqualSortTextsKeepTimeOrderInBothDirections)
{
    TRaportKodowKres r;
    TPojazdRFID drugi{6, 78, QStringLiteral("Bus 6")};
    // out of time order on purpose: the tie is broken by time, not by list order
    DodajWiersze({zdarzenieRfid(kDzienRfid + 30 * kMinutaRfid, "X")}, pojazd, r.Indeks(),
                 r.Wiersze);
    DodajWiersze({zdarzenieRfid(kDzienRfid + 5 * kMinutaRfid, "Y")}, drugi, r.Indeks(), r.Wiersze);
    DodajWiersze({zdarzenieRfid(kDzienRfid + 10 * kMinutaRfid, "Z")}, pojazd, r.Indeks(),
                 r.Wiersze);
    r.RodzajSortowania = Pojazd;
    r.Sortuj();
    EXPECT_EQ(kolumna(r, Kod), (QStringList{"Y", "Z", "X"}));
    r.SortujWg(Pojazd); // the same column again: descending
    EXPECT_TRUE(r.Malejaco);
    EXPECT_EQ(kolumna(r, Kod), (QStringList{"Z", "X", "Y"}));
    r.SortujWg(Kod); // another column: ascending
    EXPECT_FALSE(r.Malejaco);
    EXPECT_EQ(kolumna(r, Kod), (QStringList{"X", "Y", "Z"}));
}

TEST_F(RaportRfidLogika, AToInTheFutureBecomesTodayAndAReversedPeriodIsRefused)
{
    TRaportKodowKres r;
    r.Od = kDzienRfid - 3;
    r.Do = kDzienRfid + 4;
    EXPECT_TRUE(r.PoprawOkres(kDzienRfid + 0.6));
    EXPECT_EQ(r.Do, kDzienRfid);
    r.Od = kDzienRfid;
    r.Do = kDzienRfid - 1;
    EXPECT_FALSE(r.PoprawOkres(kDzienRfid));
}

TEST_F(RaportRfidLogika, RegisteringLinksEveryUnlinkedRowOfThatCodeAtOnce)
{
    zarejestruj({QStringLiteral("B1")});
    TRaportKodowKres r;
    DodajWiersze({zdarzenieRfid(kDzienRfid + 1 * kMinutaRfid, "N9"),
                  zdarzenieRfid(kDzienRfid + 2 * kMinutaRfid, "n9"),
                  zdarzenieRfid(kDzienRfid + 3 * kMinutaRfid, "N9"),
                  zdarzenieRfid(kDzienRfid + 4 * kMinutaRfid, "SSCC-00590123450000000017")},
                 pojazd, r.Indeks(), r.Wiersze);
    zarejestruj({QStringLiteral("W5")}); // the register window adds a code meanwhile

    TRekBXML_EwidencjaKodow nowy;
    nowy.NAZWA = QStringLiteral("N9");
    nowy.S_KL = QStringLiteral("Hurtownia");
    int polaczone = -1;
    EXPECT_EQ(r.Zarejestruj(nowy, &polaczone), QString());
    EXPECT_EQ(polaczone, 2);
    EXPECT_EQ(TekstKomorki(r.Wiersze[0], Klient), QStringLiteral("Hurtownia"));
    EXPECT_EQ(TekstKomorki(r.Wiersze[2], Klient), QStringLiteral("Hurtownia"));
    EXPECT_FALSE(r.Wiersze[1].Wpis.has_value());
    // the register was read anew: the other window's code is kept
    TOBXML_EwidencjaKodow t;
    ASSERT_TRUE(t.Wczytaj());
    EXPECT_EQ(t.LiczbaRekordow(), 3);
    EXPECT_GE(t.ZnajdzKod(QStringLiteral("W5")), 0);
    EXPECT_LT(t.Rekord(t.ZnajdzKod(QStringLiteral("N9")))->XID, 0);

    // a code longer than 20 characters registered whole links nothing now: the rows keep 20
    nowy.NAZWA = QStringLiteral("SSCC-00590123450000000017");
    EXPECT_EQ(r.Zarejestruj(nowy, &polaczone), QString());
    EXPECT_EQ(polaczone, 0);
    // and the checks hold: the code exists now
    EXPECT_EQ(r.Zarejestruj(nowy, &polaczone), QStringLiteral("Taki kod już istnieje."));
    nowy.NAZWA = QStringLiteral("  ");
    EXPECT_EQ(r.Zarejestruj(nowy, &polaczone), QStringLiteral("Należy podać kod"));
}

TEST_F(RaportRfidLogika, TheRegisterIsReadAnewAtEachComputation)
{
    TRaportKodowKres r;
    zarejestruj({QStringLiteral("K1")});
    EXPECT_EQ(r.Indeks().znajdz(QStringLiteral("K1")), nullptr);
    r.WczytajRejestr();
    EXPECT_NE(r.Indeks().znajdz(QStringLiteral("K1")), nullptr);
}

TEST_F(RaportRfidLogika, ColumnFilesAndHeaders)
{
    const velmo::ColumnOrderSpec s = SpecyfikacjaKolejnosci();
    EXPECT_EQ(s.file, QStringLiteral("rpkodowkreskolejkol.cfg"));
    EXPECT_EQ(s.idCount, 11);
    EXPECT_EQ(Naglowki().size(), 11);
    EXPECT_EQ(Naglowek(Pojazd), QStringLiteral("Pojazd"));
    EXPECT_EQ(Naglowek(Uwagi), QStringLiteral("Uwagi"));
}
