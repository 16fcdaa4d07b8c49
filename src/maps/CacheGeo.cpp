#include "maps/CacheGeo.h"

TRekAdresPozycji TOCacheGeo::AdresZWspolrzednych(double dlugosc, double szerokosc) const
{
    TRekAdresPozycji adres;
    if (!Wlaczony())
        return adres;
    // the store's cell files would be read here; with the store off nothing is
    (void)dlugosc;
    (void)szerokosc;
    return adres;
}

TOCacheGeo &cacheGeoGlowny()
{
    static TOCacheGeo store;
    return store;
}
