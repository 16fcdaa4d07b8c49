#pragma once

// One vehicle's days in the older-event block cache, read warm: the reports' benchmarks compare
// their work with reading the same blocks alone through the older event access.
#include "events/CacheBDZ.h"
#include "events/CacheDanychB.h"
#include "events/DostepBDZ.h"
#include "server/ZrodloPojazdow.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace velmo::bench {

class WarmBlockCache
{
public:
    // The cache over `folder` (written beforehand), its clock after the last day, never asking
    // the server; the vehicle source and the name cache hold the one vehicle.
    WarmBlockCache(const QString &folder, std::int32_t id, std::int32_t sn, std::int64_t first,
                   std::int64_t days)
        : m_id(id)
        , m_first(first)
        , m_days(days)
    {
        velmo::TDanePojazdu v;
        v.Id = id;
        v.SN = sn;
        velmo::ustawZrodloPojazdow(
                std::make_shared<velmo::ListaPojazdowZrodlo>(std::vector<velmo::TDanePojazdu>{v}));
        m_nazwy = std::make_unique<TOCacheDanychB>();
        cache.ustawFolder(folder);
        cache.ustawZegar([first, days] { return TDateTime(first + days + 5); });
        cache.ustawPobieranie([](auto &&...) { return false; }); // never asked: all cached
    }
    // The period's events read alone; their count.
    std::size_t CzytajSame()
    {
        TODostepBDZ access;
        access.ustawCache(&cache);
        access.IdPojazdu = m_id;
        access.Od = double(m_first);
        access.Do = double(m_first + m_days) - 1.0 / 86400;
        access.PobierzZdarzenia(1, false);
        return access.Zdarzenia.size();
    }

    TOCacheBDZ cache;

private:
    std::int32_t m_id;
    std::int64_t m_first, m_days;
    std::unique_ptr<TOCacheDanychB> m_nazwy;
};

} // namespace velmo::bench
