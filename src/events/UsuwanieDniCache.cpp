#include "events/UsuwanieDniCache.h"

#include "events/IndeksCacheE.h"

#include <QFile>

namespace velmo {

int usunDniZCacheE(std::int32_t sn, std::int64_t fromDay, std::int64_t toDay)
{
    if (toDay < fromDay)
        return 0;
    // one listing of the vehicle's files, not one look-up per day; the name parser matches the
    // serial number whole
    EV_Odczyt::TIndeksCacheE idx = EV_Odczyt::TIndeksCacheE::Wczytaj(EV_Odczyt::FolderCacheE(), sn);
    int deleted = 0;
    for (const std::int64_t d : idx.dniPojazdu(sn)) {
        if (d < fromDay || d > toDay)
            continue;
        const auto files = idx.pliki(sn, d); // a copy: the index changes below
        for (const auto &f : files) {
            if (QFile::remove(idx.folder() + f.nazwa)) {
                idx.usun(sn, d, f.nazwa);
                ++deleted;
            }
        }
    }
    return deleted;
}

} // namespace velmo
