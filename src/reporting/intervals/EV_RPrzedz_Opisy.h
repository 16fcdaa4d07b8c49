#pragma once

#include "tables/BXML_EVPrzedzialy.h"

#include <QString>

#include <array>
#include <cstdint>

class TOCacheDanychB;

// What the interval report reads of the name caches: area, corridor, driver and event names and
// the area categories. The engine asks through this interface so that a computation on a worker
// thread and the tests need no window; the cache's own lock makes its lookups safe from workers.
namespace EV_RPrzedz {

class TNazwy
{
public:
    virtual ~TNazwy() = default;
    virtual QString NazwaObszaru(std::int32_t id) = 0;
    virtual QString NazwaKorytarza(std::int32_t id) = 0;
    // The three category texts of an area; false when the area is unknown.
    virtual bool KategorieObszaru(std::int32_t id, std::array<QString, 3> &out) = 0;
    virtual QString NazwaKierowcyPojazdu(std::int32_t idPojazdu, std::int32_t idKierowcy) = 0;
    virtual QString NazwaZdarzenia(std::int32_t kod) = 0;
};

// The names of TOCacheDanychB (the global one for nullptr; empty answers without one).
class TNazwyZCache : public TNazwy
{
public:
    explicit TNazwyZCache(TOCacheDanychB *cache = nullptr);
    QString NazwaObszaru(std::int32_t id) override;
    QString NazwaKorytarza(std::int32_t id) override;
    bool KategorieObszaru(std::int32_t id, std::array<QString, 3> &out) override;
    QString NazwaKierowcyPojazdu(std::int32_t idPojazdu, std::int32_t idKierowcy) override;
    QString NazwaZdarzenia(std::int32_t kod) override;

private:
    TOCacheDanychB *cache() const;
    TOCacheDanychB *m_cache;
};

// The moment kinds of a condition (TP).
enum RodzajMomentu : std::int32_t {
    kWlaczenieWejscia = 1,
    kWylaczenieWejscia = 2,
    kWejscieWObszar = 3,
    kWyjscieZObszaru = 4,
    kInformacjaRQ1 = 5,
    kTankowanie = 6,
    kWyjazdZaGranice = 7,
    kPowrotDoKraju = 8,
    kTachograf = 9,
    kZanikTachografu = 10,
    kOkresZaawansowany = 11,
    kZanikOkresu = 12,
    kFakturaTankowania = 14,
    kZalogowanie = 15,
    kWylogowanie = 16,
    kJazda = 17,
    kPostoj = 18,
    kWejscieWKategorie = 19,
    kWyjscieZKategorii = 20,
    kPobytWObszarze = 21,
    kBrakPobytuWObszarze = 22,
    kPobytWKorytarzu = 23,
    kBrakPobytuWKorytarzu = 24,
};

// A decimal text as the conditions read their numbers: 0 when it does not read.
std::int32_t LiczbaParametru(const QString &text);

// The tachograph part of a condition's description, from the state mask and the flag byte.
QString OpisTachografu(std::int32_t maska, std::int32_t flagi);
// The description of one condition in the dialogs; empty for an empty or unknown kind.
QString OpisMomentu(const TRekWarunekMomentu &w, TNazwy &nazwy);

} // namespace EV_RPrzedz
