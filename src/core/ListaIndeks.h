#pragma once

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// A sorted index of record pointers beside the list that owns the records, searched by binary
// search. The index owns nothing: records belong to their list (TRekListaIndeks) or to whoever
// filled a bare index, so no record is ever freed twice. Records searched by an integer key
// declare it with a free function next to the record type:
//     inline std::int32_t indexKey(const TRekKierowca &r) { return r.Id; }
// Positions in the index are 1-based, as the callers count them.

namespace velmo::detail {

// A fast generator for the shuffle, seeded from the program's shared one.
class ShuffleRandom
{
public:
    ShuffleRandom();
    // A number in 0..n-1 (n > 0).
    std::uint64_t below(std::uint64_t n);

private:
    std::uint64_t m_state;
};

// Quicksort of a[0..n-1] with pending ranges on a fixed stack: the larger part is pushed and the
// smaller one sorted on, which bounds the stack by log2(n). The pivot is the median of the first,
// middle and last items, and a range that keeps partitioning badly is heap-sorted instead, so no
// input (sorted, reversed, organ pipe, all equal) makes it quadratic. Equal items are not swapped
// (`same`); the order of equal items is not kept.
template<class V, class Less, class Same>
void quickSort(V *a, std::ptrdiff_t n, Less less, Same same)
{
    constexpr std::ptrdiff_t kSmall = 16;
    struct Range
    {
        std::ptrdiff_t l, r;
        int budget; // partitions left before the range is heap-sorted
    };
    std::array<Range, 64> stack;
    int top = 0;
    if (n > 1)
        stack[top++] = {0, n - 1, 2 * static_cast<int>(std::bit_width(static_cast<size_t>(n)))};
    while (top > 0) {
        auto [l, r, budget] = stack[--top];
        while (l < r) {
            if (r - l < kSmall) {
                for (std::ptrdiff_t i = l + 1; i <= r; ++i) {
                    V v = std::move(a[i]);
                    std::ptrdiff_t j = i;
                    for (; j > l && less(v, a[j - 1]); --j)
                        a[j] = std::move(a[j - 1]);
                    a[j] = std::move(v);
                }
                break;
            }
            if (budget-- == 0) {
                std::make_heap(a + l, a + r + 1, less);
                std::sort_heap(a + l, a + r + 1, less);
                break;
            }
            const V &x = a[l], &y = a[l + (r - l) / 2], &z = a[r];
            const V pivot = less(x, y) ? (less(y, z) ? y : (less(x, z) ? z : x))
                                       : (less(x, z) ? x : (less(y, z) ? z : y));
            std::ptrdiff_t i = l, j = r;
            do {
                while (less(a[i], pivot))
                    ++i;
                while (less(pivot, a[j]))
                    --j;
                if (i <= j) {
                    if (!same(a[i], a[j]))
                        std::swap(a[i], a[j]);
                    ++i;
                    --j;
                }
            } while (i <= j);
            // [l, j] and [i, r] remain: push the larger, go on with the smaller
            const bool leftSmaller = j - l < r - i;
            const Range larger = leftSmaller ? Range{i, r, budget} : Range{l, j, budget};
            if (larger.l < larger.r) {
                if (top < static_cast<int>(stack.size())) {
                    stack[top++] = larger;
                } else { // cannot happen (the depth is at most log2(n)); sort it here all the same
                    std::make_heap(a + larger.l, a + larger.r + 1, less);
                    std::sort_heap(a + larger.l, a + larger.r + 1, less);
                }
            }
            if (leftSmaller)
                r = j;
            else
                l = i;
        }
    }
}

// Sorts packed keys (key in the high half, biased to sort unsigned, position in the low half).
void sortPackedKeys(std::uint64_t *keys, std::ptrdiff_t n);

} // namespace velmo::detail

// The index: sorted flag, capacity, the item the next IndeksDodaj appends, count, and the item
// array (capacity + 10 slots, items at 1..count).
template<class T>
struct TRekIndeksWsk
{
    bool posortowany = false;
    std::int32_t pojemnosc = 0;
    T *biezacy = nullptr;
    std::int32_t liczba = 0;
    std::vector<T *> elementy;
};

namespace Robocze {

template<class T>
void IndeksInit(TRekIndeksWsk<T> &idx)
{
    idx.posortowany = false;
    idx.pojemnosc = 0;
    idx.biezacy = nullptr;
    idx.liczba = 0;
    idx.elementy = {};
}

template<class T>
void IndeksResetuj(TRekIndeksWsk<T> &idx)
{
    idx.liczba = 0;
    idx.pojemnosc = 0;
    idx.elementy = {};
}

template<class T>
void IndeksPrzydziel(TRekIndeksWsk<T> &idx, std::int32_t n)
{
    idx.posortowany = false;
    IndeksResetuj(idx);
    if (n < 0)
        n = 0;
    idx.elementy.assign(static_cast<size_t>(n) + 10, nullptr);
    idx.pojemnosc = n;
}

// Appends the current item; false at the capacity.
template<class T>
bool IndeksDodaj(TRekIndeksWsk<T> &idx)
{
    if (idx.liczba >= idx.pojemnosc)
        return false;
    idx.elementy[static_cast<size_t>(++idx.liczba)] = idx.biezacy;
    return true;
}

template<class T>
bool IndeksDodaj(TRekIndeksWsk<T> &idx, T *item)
{
    idx.biezacy = item;
    return IndeksDodaj(idx);
}

template<class T>
std::int32_t IndeksKlucz(const TRekIndeksWsk<T> &idx, int position)
{
    return indexKey(*idx.elementy[static_cast<size_t>(position)]);
}

// Count random swaps of two items; the index no longer counts as sorted. (The sorts need no
// shuffle first: their pivot choice and heap fallback keep them O(n log n) on every input.)
template<class T>
void IndeksPrzetasuj(TRekIndeksWsk<T> &idx)
{
    if (idx.liczba < 2)
        return;
    idx.posortowany = false;
    velmo::detail::ShuffleRandom random;
    const auto n = static_cast<std::uint64_t>(idx.liczba);
    for (std::uint64_t k = 0; k < n; ++k)
        std::swap(idx.elementy[1 + random.below(n)], idx.elementy[1 + random.below(n)]);
}

// Sorts by integer key ascending (signed) and marks the index sorted, also for 0 or 1 items.
template<class T>
void IndeksSortuj(TRekIndeksWsk<T> &idx)
{
    const std::ptrdiff_t n = idx.liczba;
    if (n > 1) {
        // the keys are read once and sorted packed with their positions: no pointer is followed
        // while sorting
        std::vector<std::uint64_t> keys(static_cast<size_t>(n));
        for (std::ptrdiff_t i = 0; i < n; ++i) {
            const auto k = static_cast<std::uint32_t>(indexKey(*idx.elementy[1 + i])) ^ 0x80000000u;
            keys[i] = (std::uint64_t(k) << 32) | std::uint32_t(i);
        }
        velmo::detail::sortPackedKeys(keys.data(), n);
        const std::vector<T *> old(idx.elementy.begin() + 1, idx.elementy.begin() + 1 + n);
        for (std::ptrdiff_t j = 0; j < n; ++j)
            idx.elementy[1 + j] = old[keys[j] & 0xFFFFFFFFu];
    }
    idx.posortowany = true;
}

// The same with the caller's less-than on two records.
template<class T, class Less>
void IndeksSortujFunkcja(TRekIndeksWsk<T> &idx, Less less)
{
    if (idx.liczba > 1) {
        velmo::detail::quickSort(
                idx.elementy.data() + 1, idx.liczba,
                [&less](const T *a, const T *b) { return less(*a, *b); },
                [](const T *a, const T *b) { return a == b; });
    }
    idx.posortowany = true;
}

namespace detail {
// The binary search of every search routine: `equal(record)` tells a hit, `keyLess(record)`
// whether the key sorts before the record.
template<class T, class Equal, class KeyLess>
int searchPosition(const TRekIndeksWsk<T> &idx, Equal equal, KeyLess keyLess)
{
    if (!idx.posortowany || idx.liczba <= 0)
        return -1;
    const int count = idx.liczba;
    auto at = [&idx](int pos) -> const T & {
        return *idx.elementy[static_cast<size_t>(pos)];
    };
    int l = 1, r = count, found = 0;
    if (equal(at(1)))
        found = 1;
    if (equal(at(count)))
        found = count;
    int m = l + (r - l) / 2;
    do {
        if (equal(at(m))) {
            found = m;
            break;
        }
        if (l >= r)
            break;
        if (keyLess(at(m)))
            r = m - 1;
        else
            l = m + 1;
        m = l + (r - l) / 2;
    } while (found == 0 && m >= 1 && m <= count);
    return found >= 1 && found <= count ? found : -1;
}
} // namespace detail

// The 1-based position of an item with the key (any of several equal ones), or -1; also -1 when
// the index is not sorted.
template<class T>
int IndeksSzukajPoz(const TRekIndeksWsk<T> &idx, std::int32_t key)
{
    return detail::searchPosition(
            idx, [key](const T &r) { return indexKey(r) == key; },
            [key](const T &r) { return key < indexKey(r); });
}

template<class T>
T *IndeksSzukaj(const TRekIndeksWsk<T> &idx, std::int32_t key)
{
    const int pos = IndeksSzukajPoz(idx, key);
    return pos < 0 ? nullptr : idx.elementy[static_cast<size_t>(pos)];
}

// The lowest position of the run of items with the key, or -1.
template<class T>
int IndeksSzukajPierwszy(const TRekIndeksWsk<T> &idx, std::int32_t key)
{
    int pos = IndeksSzukajPoz(idx, key);
    while (pos > 1 && IndeksKlucz(idx, pos - 1) == key)
        --pos;
    return pos;
}

// With the caller's functions: less(keyData, record) and equal(record, keyData).
template<class T, class KeyData, class Less, class Equal>
int IndeksSzukajPozFunkcja(const TRekIndeksWsk<T> &idx, const KeyData &keyData, Less less,
                           Equal equal)
{
    return detail::searchPosition(
            idx, [&](const T &r) { return equal(r, keyData); },
            [&](const T &r) { return less(keyData, r); });
}

template<class T, class KeyData, class Less, class Equal>
T *IndeksSzukajFunkcja(const TRekIndeksWsk<T> &idx, const KeyData &keyData, Less less, Equal equal)
{
    const int pos = IndeksSzukajPozFunkcja(idx, keyData, less, equal);
    return pos < 0 ? nullptr : idx.elementy[static_cast<size_t>(pos)];
}

// The index frees no record (the records' owner does): this only empties the slots 1..count.
// The index then counts as unsorted, so no search follows an emptied slot.
template<class T>
void IndeksZwolnijElementy(TRekIndeksWsk<T> &idx)
{
    for (int i = 1; i <= idx.liczba; ++i)
        idx.elementy[static_cast<size_t>(i)] = nullptr;
    idx.posortowany = false;
}

// "A" and "T" both reset the index (the records stay with their owner); others do nothing.
template<class T>
void IndeksWyczysc(TRekIndeksWsk<T> &idx, char mode)
{
    if (mode == 'A') {
        IndeksZwolnijElementy(idx);
        IndeksResetuj(idx);
    } else if (mode == 'T') {
        IndeksResetuj(idx);
    }
}

} // namespace Robocze

// A list of records that owns them, in the owner's working (load) order, and a sorted index over
// the same records, rebuilt from the list whenever it must reflect it. Adding keeps the index as
// it was built (the new record is not in it until the next build); removing takes the record out
// of the index too, so the index never points at a freed record.
template<class T>
class TRekListaIndeks
{
public:
    TRekListaIndeks() = default;
    TRekListaIndeks(const TRekListaIndeks &) = delete;
    TRekListaIndeks &operator=(const TRekListaIndeks &) = delete;
    TRekListaIndeks(TRekListaIndeks &&) noexcept = default;
    TRekListaIndeks &operator=(TRekListaIndeks &&) noexcept = default;

    int liczba() const { return static_cast<int>(m_lista.size()); }
    bool pusta() const { return m_lista.empty(); }
    // 0-based position in the list
    T *operator[](int i) const { return m_lista[static_cast<size_t>(i)].get(); }
    const std::vector<std::unique_ptr<T>> &lista() const { return m_lista; }
    const TRekIndeksWsk<T> &indeks() const { return m_indeks; }

    T *dodaj(std::unique_ptr<T> record)
    {
        m_lista.push_back(std::move(record));
        return m_lista.back().get();
    }
    template<class... Args>
    T *utworz(Args &&...args)
    {
        return dodaj(std::make_unique<T>(std::forward<Args>(args)...));
    }
    std::unique_ptr<T> wyjmij(int i)
    {
        std::unique_ptr<T> r = std::move(m_lista[static_cast<size_t>(i)]);
        m_lista.erase(m_lista.begin() + i);
        dropFromIndex(r.get());
        return r;
    }
    void usun(int i) { wyjmij(i); }

    // Rebuilds the index from the list (room for count + 2) and sorts it by key.
    void buduj()
    {
        fill();
        Robocze::IndeksSortuj(m_indeks);
    }
    template<class Less>
    void budujFunkcja(Less less)
    {
        fill();
        Robocze::IndeksSortujFunkcja(m_indeks, less);
    }
    // Every record freed, the list and the index empty.
    void oproznij()
    {
        Robocze::IndeksResetuj(m_indeks);
        m_indeks.posortowany = false;
        m_lista.clear();
    }

private:
    void fill()
    {
        Robocze::IndeksPrzydziel(m_indeks, liczba() + 2);
        for (const auto &r : m_lista)
            Robocze::IndeksDodaj(m_indeks, r.get());
    }
    void dropFromIndex(const T *record)
    {
        auto &e = m_indeks.elementy;
        for (int i = 1; i <= m_indeks.liczba; ++i) {
            if (e[static_cast<size_t>(i)] != record)
                continue;
            for (int k = i; k < m_indeks.liczba; ++k)
                e[static_cast<size_t>(k)] = e[static_cast<size_t>(k) + 1];
            e[static_cast<size_t>(m_indeks.liczba--)] = nullptr;
            break;
        }
        if (m_indeks.biezacy == record)
            m_indeks.biezacy = nullptr;
    }

    std::vector<std::unique_ptr<T>> m_lista;
    TRekIndeksWsk<T> m_indeks;
};

namespace Robocze {

template<class T>
void ListaIndeksBuduj(TRekListaIndeks<T> &li)
{
    li.buduj();
}
template<class T, class Less>
void ListaIndeksBudujFunkcja(TRekListaIndeks<T> &li, Less less)
{
    li.budujFunkcja(less);
}
// The two ways of creating and emptying a list with its index; with the list as the one
// owner they are the same: every record freed once, list and index empty.
inline constexpr auto ListaIndeksOproznij = [](auto &li) {
    li.oproznij();
};
inline constexpr auto ListaIndeksUtworz = ListaIndeksOproznij;
inline constexpr auto ListaIndeksZwolnij = ListaIndeksOproznij;
inline constexpr auto ListaIndeksWyczysc = ListaIndeksOproznij;
inline constexpr auto ListaIndeksWyczysc2 = ListaIndeksOproznij;

// Plain lists of records or points (vectors of owned records or of values): every item freed,
// the list emptied. Seven names for the record lists, the point lists and the outline.
inline constexpr auto WyczyscListeRek = [](auto &list) {
    list.clear();
};
inline constexpr auto WyczyscListeRek2 = WyczyscListeRek;
inline constexpr auto WyczyscListeRek3 = WyczyscListeRek;
inline constexpr auto ZwolnijRekordyListy = WyczyscListeRek;
inline constexpr auto WyczyscListePunktow = WyczyscListeRek;
inline constexpr auto WyczyscListePunktow2 = WyczyscListeRek;
inline constexpr auto WyczyscListePunktow3 = WyczyscListeRek;

// Less-than of two area names (short texts of up to 40 bytes): byte by byte, unsigned, the
// shorter first when one begins the other.
bool NazwaRekorduMniejsza(QByteArrayView a, QByteArrayView b);

} // namespace Robocze
