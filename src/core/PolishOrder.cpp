#include "core/PolishOrder.h"

#include <QChar>
#include <QString>

#include <algorithm>

namespace velmo {

namespace {

// The Polish alphabet: each letter's place, the Polish letters right after their base letter.
int letterRank(char16_t lower)
{
    static constexpr char16_t kAlphabet[] = u"aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż";
    for (int i = 0; kAlphabet[i] != 0; ++i) {
        if (kAlphabet[i] == lower)
            return i;
    }
    return -1;
}

// Primary weight of a character: letters by the alphabet (other accented letters beside their
// base letter), everything else before the letters by code point.
int primaryWeight(QChar c)
{
    const QChar lower = c.toLower();
    int rank = letterRank(lower.unicode());
    if (rank >= 0)
        return 0x20000 + rank * 4;
    if (lower.decompositionTag() != QChar::NoDecomposition) {
        const QString d = lower.decomposition();
        if (!d.isEmpty()) {
            rank = letterRank(d.at(0).toLower().unicode());
            if (rank >= 0)
                return 0x20000 + rank * 4 + 1;
        }
    }
    if (lower.isLetter())
        return 0x30000 + lower.unicode();
    return lower.unicode();
}

} // namespace

int comparePolish(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int wa = primaryWeight(a[i]), wb = primaryWeight(b[i]);
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // equal but for case or accents of other scripts: lower case first, then by code point
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            const bool la = a[i].isLower(), lb = b[i].isLower();
            if (la != lb)
                return la ? -1 : 1;
            return a[i].unicode() < b[i].unicode() ? -1 : 1;
        }
    }
    return 0;
}

} // namespace velmo
