#include "core/ListaIndeks.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace Robocze;

namespace {

struct Rek
{
    std::int32_t id = 0;
    int tag = 0;
    QByteArray nazwa;
};

std::int32_t indexKey(const Rek &r)
{
    return r.id;
}

TRekListaIndeks<Rek> listOf(const std::vector<std::int32_t> &keys)
{
    TRekListaIndeks<Rek> l;
    for (size_t i = 0; i < keys.size(); ++i)
        l.utworz(Rek{keys[i], static_cast<int>(i), {}});
    return l;
}

bool sortedByKey(const TRekIndeksWsk<Rek> &idx)
{
    for (int i = 2; i <= idx.liczba; ++i) {
        if (IndeksKlucz(idx, i - 1) > IndeksKlucz(idx, i))
            return false;
    }
    return true;
}

} // namespace

TEST(ListaIndeks, SearchRefusesAnUnsortedIndex)
{
    std::vector<Rek> recs = {{3}, {1}, {2}};
    TRekIndeksWsk<Rek> idx;
    IndeksInit(idx);
    EXPECT_EQ(IndeksSzukajPoz(idx, 1), -1); // never allocated
    IndeksPrzydziel(idx, 3);
    EXPECT_EQ(idx.elementy.size(), 13u);
    for (Rek &r : recs)
        EXPECT_TRUE(IndeksDodaj(idx, &r));
    EXPECT_FALSE(IndeksDodaj(idx, &recs[0])); // full
    EXPECT_EQ(idx.liczba, 3);
    EXPECT_EQ(IndeksSzukaj(idx, 3), nullptr); // present, but the index is not sorted
    EXPECT_EQ(IndeksSzukajPoz(idx, 3), -1);
    EXPECT_EQ(IndeksSzukajPierwszy(idx, 3), -1);
    IndeksSortuj(idx);
    EXPECT_TRUE(idx.posortowany);
    EXPECT_EQ(IndeksSzukaj(idx, 3), &recs[0]);
    EXPECT_EQ(IndeksSzukajPoz(idx, 1), 1);
    EXPECT_EQ(IndeksSzukaj(idx, 4), nullptr);

    // shuffling keeps every item once but the index is no longer sorted
    IndeksPrzetasuj(idx);
    EXPECT_FALSE(idx.posortowany);
    EXPECT_EQ(IndeksSzukaj(idx, 3), nullptr);
    std::vector<Rek *> items(idx.elementy.begin() + 1, idx.elementy.begin() + 4);
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<Rek *>{&recs[0], &recs[1], &recs[2]}));

    // re-allocating marks it unsorted again
    IndeksPrzydziel(idx, 1);
    EXPECT_FALSE(idx.posortowany);
    EXPECT_EQ(idx.liczba, 0);
}

TEST(ListaIndeks, EmptyAndSingleIndexesSortAndSearch)
{
    for (const std::vector<std::int32_t> &keys : {std::vector<std::int32_t>{}, {42}}) {
        TRekListaIndeks<Rek> l = listOf(keys);
        ListaIndeksBuduj(l);
        EXPECT_TRUE(l.indeks().posortowany);
        EXPECT_EQ(IndeksSzukajPoz(l.indeks(), 42), keys.empty() ? -1 : 1);
        EXPECT_EQ(IndeksSzukajPoz(l.indeks(), 41), -1);
    }
}

TEST(ListaIndeks, RunsOfEqualKeysAreFoundFromTheirFirstPosition)
{
    const struct
    {
        std::vector<std::int32_t> keys;
        std::int32_t key;
        int first;
    } cases[] = {
            {{5, 5, 5, 7}, 5, 1}, {{7, 5, 5, 5}, 5, 1},    {{1, 5, 5, 5, 5, 5, 9}, 5, 2},
            {{5, 5, 5, 5}, 5, 1}, {{1, 2, 3, 9, 9}, 9, 4}, {{1, 2, 3}, 4, -1},
    };
    // every rotation of the load order, so that the search meets different members of a run
    for (const auto &c : cases) {
        for (size_t rotation = 0; rotation < c.keys.size(); ++rotation) {
            std::vector<std::int32_t> keys = c.keys;
            std::rotate(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(rotation),
                        keys.end());
            TRekListaIndeks<Rek> l = listOf(keys);
            ListaIndeksBuduj(l);
            ASSERT_TRUE(sortedByKey(l.indeks()));
            EXPECT_EQ(IndeksSzukajPierwszy(l.indeks(), c.key), c.first);
            const int any = IndeksSzukajPoz(l.indeks(), c.key);
            if (c.first > 0) {
                ASSERT_GE(any, c.first);
                EXPECT_EQ(IndeksKlucz(l.indeks(), any), c.key);
            }
        }
    }
}

TEST(ListaIndeks, SearchAgreesWithAnOrderedScanOnRandomSignedKeys)
{
    std::mt19937 gen(7);
    std::uniform_int_distribution<std::int32_t> dist(-50, 50);
    std::vector<std::int32_t> keys(500);
    for (auto &k : keys)
        k = dist(gen);
    keys.push_back(INT32_MIN);
    keys.push_back(INT32_MAX);
    TRekListaIndeks<Rek> l = listOf(keys);
    ListaIndeksBuduj(l);
    ASSERT_TRUE(sortedByKey(l.indeks()));
    std::vector<std::int32_t> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    for (std::int32_t key : {INT32_MIN, -51, -50, -1, 0, 1, 17, 50, 51, INT32_MAX}) {
        const auto lo = std::lower_bound(sorted.begin(), sorted.end(), key);
        const int expected = lo != sorted.end() && *lo == key ? int(lo - sorted.begin()) + 1 : -1;
        EXPECT_EQ(IndeksSzukajPierwszy(l.indeks(), key), expected) << key;
        Rek *r = IndeksSzukaj(l.indeks(), key);
        EXPECT_EQ(r != nullptr, expected > 0) << key;
        if (r) {
            EXPECT_EQ(r->id, key);
        }
    }
}

TEST(ListaIndeks, SortingPatternsThatDefeatASimpleQuicksort)
{
    // already sorted, reversed, organ pipe, all equal, few distinct: each sorts without the
    // pending-range stack running over
    const int n = 200000;
    std::vector<std::vector<std::int32_t>> inputs(5, std::vector<std::int32_t>(n));
    for (int i = 0; i < n; ++i) {
        inputs[0][i] = i;
        inputs[1][i] = n - i;
        inputs[2][i] = i < n / 2 ? i : n - i;
        inputs[3][i] = 7;
        inputs[4][i] = i % 3;
    }
    for (const auto &keys : inputs) {
        TRekListaIndeks<Rek> l = listOf(keys);
        ListaIndeksBuduj(l);
        EXPECT_TRUE(sortedByKey(l.indeks()));
        EXPECT_EQ(l.indeks().liczba, n);
        std::vector<Rek *> seen(l.indeks().elementy.begin() + 1,
                                l.indeks().elementy.begin() + 1 + n);
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()); // every record once
    }
    // the generic sort (records by the caller's function) on the same patterns
    for (const auto &keys : inputs) {
        std::vector<int> v(keys.begin(), keys.end());
        velmo::detail::quickSort(
                v.data(), n, [](int a, int b) { return a < b; },
                [](int a, int b) { return a == b; });
        EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
    }
}

TEST(ListaIndeks, SortAgreesWithTheStandardSortOnSmallRandomInputs)
{
    std::mt19937 gen(11);
    for (int round = 0; round < 300; ++round) {
        const int n = static_cast<int>(gen() % 80);
        std::vector<int> v(static_cast<size_t>(n));
        const unsigned spread = 1 + gen() % 20;
        for (int &x : v)
            x = static_cast<int>(gen() % spread);
        std::vector<int> expected = v;
        std::sort(expected.begin(), expected.end());
        velmo::detail::quickSort(
                v.data(), n, [](int a, int b) { return a < b; },
                [](int a, int b) { return a == b; });
        ASSERT_EQ(v, expected) << round;
    }
}

TEST(ListaIndeks, CallerFunctionsSortAndSearch)
{
    TRekListaIndeks<Rek> l;
    for (const char *name : {"Zakopane", "Baza", "Bazowa", "Łódź", "Auto"})
        l.utworz(Rek{0, 0, QByteArray(name)});
    auto less = [](const Rek &a, const Rek &b) {
        return NazwaRekorduMniejsza(a.nazwa, b.nazwa);
    };
    ListaIndeksBudujFunkcja(l, less);
    const auto &idx = l.indeks();
    ASSERT_EQ(idx.liczba, 5);
    QList<QByteArray> order;
    for (int i = 1; i <= idx.liczba; ++i)
        order.append(idx.elementy[i]->nazwa);
    // bytes above 127 sort after ASCII; a name that begins another sorts first
    EXPECT_EQ(order, (QList<QByteArray>{"Auto", "Baza", "Bazowa", "Zakopane", "Łódź"}));

    auto keyLess = [](const QByteArray &key, const Rek &r) {
        return NazwaRekorduMniejsza(key, r.nazwa);
    };
    auto equal = [](const Rek &r, const QByteArray &key) {
        return r.nazwa == key;
    };
    EXPECT_EQ(IndeksSzukajPozFunkcja(idx, QByteArray("Bazowa"), keyLess, equal), 3);
    Rek *found = IndeksSzukajFunkcja(idx, QByteArray("Auto"), keyLess, equal);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->nazwa, "Auto");
    EXPECT_EQ(IndeksSzukajFunkcja(idx, QByteArray("Baz"), keyLess, equal), nullptr);

    EXPECT_TRUE(NazwaRekorduMniejsza("Ab", "Abc"));
    EXPECT_FALSE(NazwaRekorduMniejsza("Abc", "Ab"));
    EXPECT_FALSE(NazwaRekorduMniejsza("Ab", "Ab"));
    EXPECT_TRUE(NazwaRekorduMniejsza("", "a"));
    EXPECT_TRUE(NazwaRekorduMniejsza("z", "\xA5"));
}

TEST(ListaIndeks, TheListOwnsTheRecordsAndTheIndexNeverDangles)
{
    // run under the address sanitizer: a record freed twice or read after being freed fails here
    TRekListaIndeks<Rek> l = listOf({4, 2, 9, 2});
    ListaIndeksBuduj(l);
    Rek *nine = IndeksSzukaj(l.indeks(), 9);
    ASSERT_NE(nine, nullptr);

    l.usun(2); // the 9
    EXPECT_EQ(l.liczba(), 3);
    EXPECT_EQ(l.indeks().liczba, 3);
    EXPECT_EQ(IndeksSzukaj(l.indeks(), 9), nullptr);
    EXPECT_TRUE(sortedByKey(l.indeks()));
    EXPECT_EQ(IndeksSzukajPierwszy(l.indeks(), 2), 1);

    // a record added after the build is not in the index until the next one
    l.utworz(Rek{11, 0, {}});
    EXPECT_EQ(IndeksSzukaj(l.indeks(), 11), nullptr);
    EXPECT_NE(IndeksSzukaj(l.indeks(), 4), nullptr);
    ListaIndeksBuduj(l);
    EXPECT_NE(IndeksSzukaj(l.indeks(), 11), nullptr);

    std::unique_ptr<Rek> taken = l.wyjmij(0);
    EXPECT_EQ(taken->id, 4);
    EXPECT_EQ(IndeksSzukaj(l.indeks(), 4), nullptr);

    // the emptying routines free every record once, those added after the build included
    l.utworz(Rek{12, 0, {}});
    ListaIndeksOproznij(l);
    EXPECT_EQ(l.liczba(), 0);
    EXPECT_EQ(l.indeks().liczba, 0);
    EXPECT_EQ(IndeksSzukaj(l.indeks(), 2), nullptr);
    for (int way = 0; way < 4; ++way) {
        TRekListaIndeks<Rek> m = listOf({1, 2, 3});
        ListaIndeksBuduj(m);
        m.utworz(Rek{4, 0, {}});
        if (way == 0)
            ListaIndeksZwolnij(m);
        else if (way == 1)
            ListaIndeksWyczysc(m);
        else if (way == 2)
            ListaIndeksWyczysc2(m);
        else
            ListaIndeksUtworz(m);
        EXPECT_TRUE(m.pusta());
        EXPECT_EQ(IndeksSzukajPoz(m.indeks(), 1), -1);
    }
}

TEST(ListaIndeks, ClearingABareIndexLeavesTheRecordsToTheirOwner)
{
    std::vector<std::unique_ptr<Rek>> owner;
    for (int k : {3, 1, 2})
        owner.push_back(std::make_unique<Rek>(Rek{k, 0, {}}));
    for (char mode : {'A', 'T'}) {
        TRekIndeksWsk<Rek> idx;
        IndeksPrzydziel(idx, 3);
        for (auto &r : owner)
            IndeksDodaj(idx, r.get());
        IndeksSortuj(idx);
        IndeksWyczysc(idx, mode);
        EXPECT_EQ(idx.liczba, 0);
        EXPECT_EQ(idx.pojemnosc, 0);
        EXPECT_TRUE(idx.elementy.empty());
        EXPECT_EQ(IndeksSzukaj(idx, 1), nullptr);
    }
    EXPECT_EQ(owner[1]->id, 1); // still alive
    TRekIndeksWsk<Rek> idx;
    IndeksPrzydziel(idx, 3);
    IndeksDodaj(idx, owner[0].get());
    IndeksSortuj(idx);
    IndeksWyczysc(idx, 'x'); // any other character: nothing
    EXPECT_EQ(idx.liczba, 1);
    IndeksZwolnijElementy(idx);
    EXPECT_EQ(idx.liczba, 1);
    EXPECT_EQ(idx.elementy[1], nullptr);
    EXPECT_EQ(IndeksSzukaj(idx, 3), nullptr); // no search follows an emptied slot

    WyczyscListeRek(owner);
    EXPECT_TRUE(owner.empty());
}
