#pragma once
// The blocks of one type a tachograph file's reader holds, in file order.
#include "tacho/ddd_reader.h"

#include <vector>

namespace velmo::test {

template<class Block>
std::vector<const Block *> blocksOf(const TDDDReader &reader)
{
    std::vector<const Block *> found;
    for (int i = 0; i < reader.Count(); ++i)
        if (const auto *b = dynamic_cast<const Block *>(reader.Blocks(i)))
            found.push_back(b);
    return found;
}

} // namespace velmo::test
