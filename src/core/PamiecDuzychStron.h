#pragma once

#include <cstddef>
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

} // namespace velmo
