#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace velmo {

// A block of `rozmiar` bytes aligned to its own size (a power of two, such as 2 MB), which the
// system is asked to back with huge pages, so that filling it does not stop at a page fault for
// every 4 KB: the pools and lists of report rows take their memory in such blocks. The request
// is only advice; without huge pages the block is faulted in as any memory. Freed with
// std::free; std::bad_alloc when no memory is given.
inline void *ZajmijBlokDuzychStron(std::size_t rozmiar)
{
    void *p = std::aligned_alloc(rozmiar, rozmiar);
    if (!p)
        throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    ::madvise(p, rozmiar, MADV_HUGEPAGE);
#endif
    return p;
}

#if defined(__linux__)
// Whole huge pages of 2 MB for `bajty` bytes, mapped from the system on their own and given back
// to it by OddajMapowanyBlokDuzychStron, rather than taken from the heap: a large block the heap
// hands out from a mapping of its own raises, when it is freed, the heap's thresholds for mapping
// and for trimming to its size, and every later allocation of the program then finds the heap
// grown by it. For blocks that come and go with a list of the program's own; the system is asked
// to back them with huge pages, only as advice. std::bad_alloc when no memory is given.
inline constexpr std::size_t kDuzaStrona = 2 * 1024 * 1024;

inline std::size_t RozmiarMapowanegoBloku(std::size_t bajty)
{
    return (bajty + kDuzaStrona - 1) / kDuzaStrona * kDuzaStrona;
}

inline void *MapujBlokDuzychStron(std::size_t bajty)
{
    const std::size_t n = RozmiarMapowanegoBloku(bajty);
    // a huge page starts at a multiple of its size: one page more is mapped, and what lies before
    // the first such start and behind the block is given back
    void *m = ::mmap(nullptr, n + kDuzaStrona, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                     -1, 0);
    if (m == MAP_FAILED)
        throw std::bad_alloc();
    char *const poczatek = static_cast<char *>(m);
    const std::size_t reszta = reinterpret_cast<std::uintptr_t>(poczatek) % kDuzaStrona;
    const std::size_t przed = reszta == 0 ? 0 : kDuzaStrona - reszta;
    char *const p = poczatek + przed;
    if (przed > 0)
        ::munmap(poczatek, przed);
    ::munmap(p + n, kDuzaStrona - przed);
#if defined(MADV_HUGEPAGE)
    ::madvise(p, n, MADV_HUGEPAGE);
#endif
    return p;
}

inline void OddajMapowanyBlokDuzychStron(void *p, std::size_t bajty) noexcept
{
    ::munmap(p, RozmiarMapowanegoBloku(bajty));
}
#endif

} // namespace velmo
