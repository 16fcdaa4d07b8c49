// Fields and cut-outs among the areas: their marks, the field key, the colour's byte order, the
// new records through the table file, the display texts and the staleness of a field list.
#include "tables/BXML_Obszary.h"
#include "tables/BXML_ObszaryPola.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace PolaObszarow;

// The tests that build a TOBXML_Obszary use this fixture; the tests of marks, colours and texts
// need no table and are plain TESTs.
class FieldRecords : public velmo::test::TableFolderTest
{
};

// Counts vertices: enough to see which outline an entry took.
double polaTestPowierzchnia(const std::vector<velmo::MicroPoint> *w)
{
    // A null outline counts as 0. The field of polaTestWypelnij counts 4 and its cut-out 3, so the
    // two outlines cannot be mistaken for one another.
    return w ? double(w->size()) : 0;
}

TEST(FieldMarks, FieldsCutOutsAndNeither)
{
    // A row gives R1 and NZ and then the answers expected of the four functions called in the
    // loop. CzyPole and CzyWycinek go by R1, while KluczWycinka goes by NZ.
    const struct
    {
        // A field's R1 starts with "_rol_lvl0" and has three parts split by "|". The middle part
        // is the key, and the last part may be empty as long as its separator is there.
        const char *r1;
        const char *nz;
        bool pole;
        const char *klucz;
        // True just where R1 is exactly "_rol_lvl1", whatever NZ holds: "bez kreski" is still a
        // cut-out, though no key can be read from it.
        bool wycinek;
        // This follows the "|" in NZ and not the mark, so the plain area "Zwykły|obszar" gives
        // true as well. Code that wants the key of a real cut-out has to ask CzyWycinek too.
        bool kluczWycinka;
        // Wider than the two marks: "_rol_lvl1x" is neither a field nor a cut-out and is kept all
        // the same, while "predef|a|b" and an empty R1 are not.
        bool zachowany;
    } cases[] = {
            {"_rol_lvl0|260304050607089|2", "Pole", true, "260304050607089", false, false, true},
            {"_rol_lvl0|260304050607089|", "Pole", true, "260304050607089", false, false, true},
            // two parts only: no field
            {"_rol_lvl0|260304050607089", "Pole", false, "", false, false, true},
            {"_rol_lvl0x|k|1", "Pole", true, "k", false, false, true},
            {"_rol_lvl1", "260304050607089|1", false, "", true, true, true},
            {"_rol_lvl1", "bez kreski", false, "", true, false, true},
            // anything after the cut-out's mark: neither
            {"_rol_lvl1x", "260304050607089|1", false, "", false, true, true},
            {"predef|a|b", "Baza", false, "", false, false, false},
            {"", "Zwykły|obszar", false, "", false, true, false},
    };
    for (const auto &c : cases) {
        TRekObszary r;
        r.R1 = QString::fromLatin1(c.r1);
        // NZ holds Polish letters in one row, so it is read as UTF-8; the marks are plain ASCII.
        r.NZ = QString::fromUtf8(c.nz);
        // A new string for each row, so that a row which is no field also proves that no key is
        // handed out.
        QString klucz;
        EXPECT_EQ(CzyPole(r, &klucz), c.pole) << c.r1;
        EXPECT_EQ(klucz, QString::fromLatin1(c.klucz)) << c.r1;
        EXPECT_EQ(CzyWycinek(r), c.wycinek) << c.r1;
        QString kw;
        EXPECT_EQ(KluczWycinka(r, kw), c.kluczWycinka) << c.r1 << " " << c.nz;
        EXPECT_EQ(CzyZachowacPrzyImporcie(r), c.zachowany) << c.r1;
    }
    // With R1 empty in both checks, R2 alone turns the answer to true.
    TRekObszary zwykly;
    EXPECT_FALSE(CzyRekordRolniczy(zwykly));
    zwykly.R2 = QStringLiteral("x");
    EXPECT_TRUE(CzyRekordRolniczy(zwykly));
}

TEST(FieldMarks, KeyIsTheLocalMomentToTheMillisecond)
{
    // The moment 2026-03-04 05:06:07.089 becomes 26 03 04 05 06 07 089. Every part is padded to a
    // fixed width, which makes the key 15 digits long.
    const QDateTime t(QDate(2026, 3, 4), QTime(5, 6, 7, 89), Qt::LocalTime);
    EXPECT_EQ(KluczPola(t), QStringLiteral("260304050607089"));
    // The century is dropped: 1999 gives "99", so as text this key sorts after that of 2026.
    EXPECT_EQ(KluczPola(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999), Qt::LocalTime)),
              QStringLiteral("991231235959999"));
    // The clock's value cannot be foreseen, so only the form is checked: 15 characters that parse
    // back into a real date and time.
    const QString teraz = NowyKluczPola();
    EXPECT_EQ(teraz.size(), 15);
    EXPECT_EQ(QDateTime::fromString(teraz, QStringLiteral("yyMMddHHmmsszzz")).isValid(), true)
            << teraz.toStdString();
    EXPECT_EQ(R1Pola(QStringLiteral("260304050607089"), 0),
              QStringLiteral("_rol_lvl0|260304050607089|0"));
    // The name of a cut-out is the key of its field, "|" and a number. KluczWycinka looks for this
    // form in NZ, so the two must change together.
    EXPECT_EQ(NazwaWycinka(QStringLiteral("260304050607089"), 12),
              QStringLiteral("260304050607089|12"));
}

TEST(FieldMarks, ColourKeepsRedInTheLowestByte)
{
    const struct
    {
        // KL is laid out as alpha, blue, green, red from the top byte down, and argb as alpha,
        // red, green, blue. Swapping the first and third bytes from the bottom converts either
        // way: 0x12345678 gives 0x12785634.
        std::uint32_t kl, argb;
    } cases[] = {
            {0x800000FFu, 0x80FF0000u}, // red at opacity 128
            {0x80FF0000u, 0x800000FFu}, // blue
            {0x8000FF00u, 0x8000FF00u}, // green stays
            {0x80000000u, 0x80000000u}, // a new field: black at opacity 128
            {0x12345678u, 0x12785634u},
    };
    for (const auto &c : cases) {
        // The values with the top bit set are negative as a signed KL. The comparisons are made on
        // unsigned values, so that the bit pattern counts and not the sign.
        EXPECT_EQ(KLNaArgb(std::int32_t(c.kl)), c.argb) << std::hex << c.kl;
        EXPECT_EQ(std::uint32_t(ArgbNaKL(c.argb)), c.kl) << std::hex << c.kl;
        EXPECT_EQ(std::uint32_t(ArgbNaKL(KLNaArgb(std::int32_t(c.kl)))), c.kl);
    }
    // QColor::fromRgba expects alpha, red, green, blue. Given KL unconverted, it would make this
    // red a blue.
    const QColor czerwony = QColor::fromRgba(KLNaArgb(std::int32_t(0x800000FFu)));
    EXPECT_EQ(czerwony.red(), 255);
    EXPECT_EQ(czerwony.blue(), 0);
    EXPECT_EQ(czerwony.alpha(), 128);
}

TEST_F(FieldRecords, NewFieldAndCutOutSurviveTheFile)
{
    const QString klucz = QStringLiteral("260304050607089");
    {
        // The first table goes out of scope before the second one loads, so everything checked
        // below has come from the file.
        TOBXML_Obszary t;
        auto zwykly = std::make_unique<TRekObszary>();
        // The one identifier set by hand. The expected 8 and 9 follow on from it, with each record
        // added to the table before the next is initialised.
        zwykly->ID = 7;
        zwykly->NZ = QStringLiteral("Baza");
        t.Dodaj(std::move(zwykly));
        auto pole = std::make_unique<TRekObszary>();
        t.InicjujPole(*pole, QStringLiteral("Łąka za stawem"), klucz);
        pole->WW = {{19455000, 51759000}, {19470000, 51770000}, {19460000, 51745000}};
        t.Dodaj(std::move(pole));
        auto wycinek = std::make_unique<TRekObszary>();
        // This cut-out gets no vertices, and it must still come back as a record of its own.
        t.InicjujWycinek(*wycinek, klucz, 1);
        t.Dodaj(std::move(wycinek));
        ASSERT_TRUE(t.Zapisz());
    }
    TOBXML_Obszary t;
    ASSERT_TRUE(t.WczytajZProstokatami());
    ASSERT_EQ(t.LiczbaRekordow(), 3);
    const TRekObszary &p = *t.Rekord(1);
    EXPECT_EQ(p.ID, 8);
    EXPECT_EQ(p.IDSRV, 0);
    EXPECT_EQ(p.NZ, QStringLiteral("Łąka za stawem"));
    EXPECT_EQ(p.R1, QStringLiteral("_rol_lvl0|260304050607089|0"));
    EXPECT_TRUE(p.R2.isEmpty());
    EXPECT_EQ(p.IK, -10);
    // Black at opacity 128 is 0x80000000, the lowest signed 32-bit number, so the sign has to
    // survive the file as well.
    EXPECT_EQ(std::uint32_t(p.KL), 0x80000000u);
    EXPECT_EQ(p.L1, 0);
    EXPECT_EQ(p.B1, 0);
    EXPECT_EQ(p.WW.size(), 3u);
    const TRekObszary &w = *t.Rekord(2);
    EXPECT_EQ(w.ID, 9);
    EXPECT_EQ(w.NZ, QStringLiteral("260304050607089|1"));
    EXPECT_EQ(w.R1, QStringLiteral("_rol_lvl1"));
    EXPECT_EQ(w.KL, 0);
    EXPECT_EQ(w.IK, -10);
    EXPECT_EQ(w.T1, 0);
    EXPECT_EQ(w.T2, 0);
    EXPECT_LE(w.DW, 0); // no validity date (an empty date reads back as -1)
}

TEST(FieldAreaTexts, ZeroOrLessShowsZero)
{
    const struct
    {
        // Zero or less is decided on the square metres and not on the rounded text: 0.4 m² is
        // 0.00004 ha and shows "0.00", while 0 shows "0". The drawing's text keeps two decimals in
        // every row, and -2500 shows there as 0.00 and not as -0.25.
        double m2;
        const char *ha, *m, *rysunek;
    } cases[] = {
            {123456.789, "12.35", "123456.79", "Powierzchnia: 12.35 ha"},
            {0.4, "0.00", "0.40", "Powierzchnia: 0.00 ha"},
            {0, "0", "0", "Powierzchnia: 0.00 ha"},
            {-2500, "0", "0", "Powierzchnia: 0.00 ha"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TekstHektarow(c.m2), QString::fromLatin1(c.ha)) << c.m2;
        EXPECT_EQ(TekstMetrow(c.m2), QString::fromLatin1(c.m)) << c.m2;
        EXPECT_EQ(TekstPowierzchniRysunku(c.m2), QString::fromLatin1(c.rysunek)) << c.m2;
    }
}

// A field of key "k" with one cut-out, and a cut-out of a key no field has.
void polaTestWypelnij(TOBXML_Obszary &t)
{
    // In an empty table the three records get the identifiers 1, 2 and 3 in this order; the orphan
    // lists expected below name them by these.
    auto pole = std::make_unique<TRekObszary>();
    t.InicjujPole(*pole, QStringLiteral("Pole"), QStringLiteral("k"));
    pole->WW = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
    t.Dodaj(std::move(pole));
    auto w = std::make_unique<TRekObszary>();
    t.InicjujWycinek(*w, QStringLiteral("k"), 1);
    w->WW = {{1, 1}, {2, 1}, {2, 2}};
    t.Dodaj(std::move(w));
    auto sierota = std::make_unique<TRekObszary>();
    // The number 1 is used again under another key, so the names "k|1" and "inny|1" still differ.
    t.InicjujWycinek(*sierota, QStringLiteral("inny"), 1);
    t.Dodaj(std::move(sierota));
}

TEST_F(FieldRecords, ListIsStaleAfterLoadSaveAndDeletionAndRebuilt)
{
    TOBXML_Obszary t;
    polaTestWypelnij(t);
    // Saved first so that the "load" step further down has a file to read.
    ASSERT_TRUE(t.Zapisz());

    TRekListaPol lista;
    // A list that was never built is not current, so the first refresh has to build it.
    EXPECT_FALSE(t.ListaPolAktualna(lista));
    ASSERT_TRUE(t.OdswiezListePol(lista, &polaTestPowierzchnia));
    ASSERT_TRUE(t.ListaPolAktualna(lista));
    // The address of the first entry serves as a witness: a rebuild would put a new entry in its
    // place.
    const RObszOK *przed = lista.Pola.front().get();
    // current: no rebuild
    ASSERT_TRUE(t.OdswiezListePol(lista, &polaTestPowierzchnia));
    EXPECT_EQ(lista.Pola.front().get(), przed);

    // The steps run in this order on one table and build on each other: 3 records after the load
    // and the save, 2 after the last one is deleted, 1 after the cut-outs go, and 0 after the
    // emptying.
    const struct
    {
        const char *what;
        std::function<void()> zmiana;
    } steps[] = {
            {"load",
             [&] {
                 // A failed ASSERT leaves only this lambda and not the test, so the checks after
                 // the step still run.
                 ASSERT_TRUE(t.WczytajZProstokatami());
             }},
            {"save",
             [&] {
                 // Saving alone makes the list stale, even though no two names are alike here.
                 ASSERT_TRUE(t.ZapiszZUnikalnymiNazwami());
             }},
            {"deletion of one record",
             [&] {
                 t.Usun(t.LiczbaRekordow() - 1);
             }},
            {"deletion by a rule",
             [&] {
                 t.UsunJesli([](const TRekObszary &r) { return CzyWycinek(r); });
             }},
            {"emptying",
             [&] {
                 t.UsunWszystkie();
             }},
    };
    for (const auto &s : steps) {
        // Every step must start from a current list; otherwise the staleness checked after it
        // could be left over from the step before.
        ASSERT_TRUE(t.OdswiezListePol(lista, &polaTestPowierzchnia));
        s.zmiana();
        EXPECT_FALSE(t.ListaPolAktualna(lista)) << s.what;
        ASSERT_TRUE(t.OdswiezListePol(lista, &polaTestPowierzchnia));
        EXPECT_TRUE(t.ListaPolAktualna(lista)) << s.what;
        // every entry points at a record of the table as it is now
        for (const auto &p : lista.Pola) {
            // PozycjaRekordu looks for the entry's record in the table, so an entry left from
            // before the change would not give a position of 0 or more.
            EXPECT_GE(t.PozycjaRekordu(p->Obszar), 0) << s.what;
            for (const RObszOK &w : p->Wycinki)
                EXPECT_GE(t.PozycjaRekordu(w.Obszar), 0) << s.what;
        }
    }
    EXPECT_TRUE(lista.Pola.empty());
    EXPECT_TRUE(lista.Osierocone.isEmpty());

    // the stamp of one table never makes a list of another current
    TOBXML_Obszary inna;
    // The list is current for t at this point and both tables are empty, so the contents cannot be
    // what tells them apart.
    EXPECT_FALSE(inna.ListaPolAktualna(lista));
}

TEST_F(FieldRecords, DeletedFieldLeavesItsCutOutsOrphanedAtTheRebuild)
{
    TOBXML_Obszary t;
    polaTestWypelnij(t);
    TRekListaPol lista;
    // Called directly to build the list, whereas OdswiezListePol further down rebuilds only
    // because the deletion has made it stale.
    ASSERT_TRUE(t.ZbudujListePol(lista, &polaTestPowierzchnia));
    ASSERT_EQ(lista.Pola.size(), 1u);
    ASSERT_EQ(lista.Pola[0]->Wycinki.size(), 1u);
    EXPECT_EQ(lista.Osierocone, QStringList{QStringLiteral("3")});
    // Only the field's own record goes. Its cut-out stays in the table and, with no field of key
    // "k" left, joins the orphans. Records 2 and 3 now stand at positions 0 and 1, so the list
    // holds identifiers and not positions.
    t.Usun(0);
    ASSERT_TRUE(t.OdswiezListePol(lista, &polaTestPowierzchnia));
    EXPECT_TRUE(lista.Pola.empty());
    EXPECT_EQ(lista.Osierocone, (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
}

} // namespace
