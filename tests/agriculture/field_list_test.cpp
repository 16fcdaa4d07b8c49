// The field list of the farm edition built from the areas table: which records become fields and
// cut-outs, the orphans, the look-up and the areas through the farm's own formula.
#include "agriculture/RolnictwoObliczenia.h"
#include "tables/BXML_Obszary.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using velmo::MicroPoint;

// Builds small areas tables from literal records, lets ZbudujListePol turn them into fields with
// attached cut-outs, and compares the list with what is expected. R1 decides the kind of record:
// "_rol_lvl0|key|number" makes a field, and exactly "_rol_lvl1" makes a cut-out, whose NZ starts
// with the key of its field before the "|". The list points at the table's own records instead of
// copying them, so the table has to outlive it.
struct PoleListaRekord
{
    std::int32_t id;
    const char *r1;
    const char *nz;
};

// The cut-out ids are expected in table order.
struct PoleListaOczekiwane
{
    std::int32_t id;
    const char *klucz;
    std::vector<std::int32_t> wycinki;
};

// Records keep the order in which they are added, and later Rekord(i) counts from 0 in that order.
// Without points a record has area 0.
void poleListaDodaj(TOBXML_Obszary &t, const PoleListaRekord &d, std::vector<MicroPoint> ww = {})
{
    auto r = std::make_unique<TRekObszary>();
    r->ID = d.id;
    r->R1 = QString::fromLatin1(d.r1);
    r->NZ = QString::fromUtf8(d.nz);
    r->WW = std::move(ww);
    t.Dodaj(std::move(r));
}

// The outline is left open: the last corner is not followed by the first again, and the closing
// edge is implied.
std::vector<MicroPoint> poleListaKwadrat(int bok)
{
    return {{0, 0}, {bok, 0}, {bok, bok}, {0, bok}};
}

// The number at the end of R1 does not limit the cut-outs: in the case of two fields with one key,
// the first says 1 yet takes both 3 and 4. The losing field is dropped without being listed as an
// orphan.
TEST(FieldList, WhichRecordsBecomeFieldsCutOutsAndOrphans)
{
    const struct
    {
        const char *name;
        std::vector<PoleListaRekord> rekordy;
        std::vector<PoleListaOczekiwane> pola;
        QStringList osierocone;
    } cases[] = {
            {"a two-part R1 is no field",
             {{1, "_rol_lvl0|A", "Pole"}, {2, "_rol_lvl1", "A|1"}},
             {},
             {"2"}},
            {"_rol_lvl1x is neither field nor cut-out",
             {{1, "_rol_lvl0|A|1", "Pole"}, {2, "_rol_lvl1x", "A|1"}},
             {{1, "A", {}}},
             {}},
            {"two fields of one key: the first wins, the cut-outs attach to it",
             {{1, "_rol_lvl0|A|1", "Pole"},
              {2, "_rol_lvl0|A|2", "Kopia"},
              {3, "_rol_lvl1", "A|1"},
              {4, "_rol_lvl1", "A|2"}},
             {{1, "A", {3, 4}}},
             {}},
            {"a cut-out before its field in table order still attaches; plain areas are skipped",
             {{1, "_rol_lvl1", "B|1"},
              {2, "", "Zwykły|obszar"},
              {3, "predef", "Baza"},
              {4, "_rol_lvl0|B|1", "Pole B"},
              {5, "_rol_lvl0|C|0", "Pole C"}},
             {{4, "B", {1}}, {5, "C", {}}},
             {}},
            {"orphans: an unknown key, a name without \"|\", one id listed once",
             {{12, "_rol_lvl1", "X|1"},
              {3, "_rol_lvl1", "bez kreski"},
              {12, "_rol_lvl1", "X|2"},
              {7, "_rol_lvl0|Y|1", "Pole"}},
             {{7, "Y", {}}},
             {"12", "3"}},
    };
    for (const auto &c : cases) {
        TOBXML_Obszary t;
        for (const auto &r : c.rekordy)
            poleListaDodaj(t, r);
        TRekListaPol lista;
        // repeated builds give the same list
        for (int build = 0; build < 3; ++build) {
            // The same list object is passed each time without clearing, so the build has to empty
            // it first; otherwise the second pass would find doubled fields and orphans.
            ASSERT_TRUE(t.ZbudujListePol(lista, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata))
                    << c.name;
            ASSERT_EQ(lista.Pola.size(), c.pola.size()) << c.name;
            for (size_t i = 0; i < c.pola.size(); ++i) {
                const RObszOK &p = *lista.Pola[i];
                EXPECT_EQ(p.Obszar->ID, c.pola[i].id) << c.name;
                EXPECT_EQ(p.Klucz, QString::fromLatin1(c.pola[i].klucz)) << c.name;
                std::vector<std::int32_t> ids;
                for (const RObszOK &w : p.Wycinki) {
                    ids.push_back(w.Obszar->ID);
                    // Cut-outs use the same type as fields, but carry no key and no cut-outs of
                    // their own.
                    EXPECT_TRUE(w.Klucz.isEmpty()) << c.name;
                    EXPECT_TRUE(w.Wycinki.empty()) << c.name;
                }
                EXPECT_EQ(ids, c.pola[i].wycinki) << c.name;
            }
            EXPECT_EQ(lista.Osierocone, c.osierocone) << c.name;
        }
    }
}

// Area grows with the square of the side: 800 against 1000 gives 0.64, so each cut-out of A has
// about 7904.37. The net area is 12350.575 - 2 * 7904.37, about -3458.16, and it is not clamped to
// 0.
TEST(FieldList, AreasNetOfCutOutsMayBeNegative)
{
    TOBXML_Obszary t;
    poleListaDodaj(t, {1, "_rol_lvl0|A|2", "Pole"}, poleListaKwadrat(1000));
    poleListaDodaj(t, {2, "_rol_lvl1", "A|1"}, poleListaKwadrat(800));
    poleListaDodaj(t, {3, "_rol_lvl1", "A|2"}, poleListaKwadrat(800));
    poleListaDodaj(t, {4, "_rol_lvl0|B|1", "Małe"}, poleListaKwadrat(1000));
    poleListaDodaj(t, {5, "_rol_lvl1", "B|1"}, poleListaKwadrat(500));
    poleListaDodaj(t, {6, "_rol_lvl0|C|0", "Dwa punkty"}, {{0, 0}, {1000, 1000}});
    TRekListaPol lista;
    ASSERT_TRUE(t.ZbudujListePol(lista, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata));
    ASSERT_EQ(lista.Pola.size(), 3u);

    const RObszOK &a = *lista.Pola[0];
    EXPECT_NEAR(a.Powierzchnia, 12350.575, 0.0005);
    ASSERT_EQ(a.Wycinki.size(), 2u);
    for (const RObszOK &w : a.Wycinki) {
        EXPECT_NEAR(w.Powierzchnia, 12350.575 * 0.64, 0.01);
        // The net area of a cut-out is not computed; it stays at -1, which for fields is an
        // ordinary value, since theirs may be negative.
        EXPECT_EQ(w.PowierzchniaNetto, -1);
    }
    EXPECT_DOUBLE_EQ(a.PowierzchniaNetto,
                     a.Powierzchnia - a.Wycinki[0].Powierzchnia - a.Wycinki[1].Powierzchnia);
    EXPECT_LT(a.PowierzchniaNetto, -3458);

    const RObszOK &b = *lista.Pola[1];
    // A half side is a quarter of the area, so three quarters remain.
    EXPECT_NEAR(b.PowierzchniaNetto, 12350.575 * 0.75, 0.01);

    const RObszOK &c = *lista.Pola[2];
    // Two points enclose nothing, so the area is 0 and no error is reported.
    EXPECT_EQ(c.Powierzchnia, 0);
    EXPECT_EQ(c.PowierzchniaNetto, 0);

    // computed again on request, from the records as they are now
    t.Rekord(4)->WW.clear();
    // Rekord(4) is the record with ID 5, the cut-out of B. With its points gone it subtracts 0,
    // and net equals gross. The call gets the list alone and still sees the change, because the
    // list refers to the records.
    TOBXML_Obszary::PoliczPowierzchnie(lista, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata);
    EXPECT_DOUBLE_EQ(lista.Pola[1]->PowierzchniaNetto, lista.Pola[1]->Powierzchnia);
}

TEST(FieldList, FindsFieldsByIdOrKeyNeverACutOut)
{
    TOBXML_Obszary t;
    poleListaDodaj(t, {1, "_rol_lvl0|A|1", "Pole A"});
    poleListaDodaj(t, {2, "_rol_lvl0|A|0", "Druga z kluczem A"});
    poleListaDodaj(t, {3, "_rol_lvl1", "A|1"});
    poleListaDodaj(t, {4, "_rol_lvl0|B|0", "Pole B"});
    poleListaDodaj(t, {5, "_rol_lvl1", "Z|1"});
    TRekListaPol lista;
    ASSERT_TRUE(t.ZbudujListePol(lista, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata));

    // Record 2 repeats key A and so has no entry; its id finds nothing although the record is in
    // the table.
    const struct
    {
        std::int32_t id;
        const char *klucz;
        std::int32_t znaleziony; // 0: nothing
    } cases[] = {
            // an id other than -1 ignores the key
            {1, "", 1},
            {4, "A", 4},
            // -1: by the key, exactly
            {-1, "A", 1},
            {-1, "B", 4},
            {-1, "a", 0},
            {-1, "", 0},
            // a cut-out's id, an orphan's, the second record of a key (no entry)
            {3, "", 0},
            {5, "", 0},
            {2, "", 0},
            {99, "", 0},
    };
    for (const auto &c : cases) {
        const RObszOK *p = TOBXML_Obszary::ZnajdzPole(lista, c.id, QString::fromLatin1(c.klucz));
        // A null result is turned into 0, an id that no record here uses.
        EXPECT_EQ(p ? p->Obszar->ID : 0, c.znaleziony) << c.id << " " << c.klucz;
    }

    TOBXML_Obszary::WyczyscListePol(lista);
    EXPECT_TRUE(lista.Pola.empty());
    EXPECT_TRUE(lista.Osierocone.isEmpty());
    EXPECT_EQ(TOBXML_Obszary::ZnajdzPole(lista, 1, QString()), nullptr);
    // Clearing the list leaves the table's records untouched.
    EXPECT_EQ(t.LiczbaRekordow(), 5);
}

} // namespace
