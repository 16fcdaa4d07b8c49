#include "ecodriving/eco/TabeleParametrowEco.h"

#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "events/CacheDanychB.h"

#include <QPainter>

namespace TabeleEco {

TKontekstTabelEco KontekstTabelEco(TRaportEcoDriving3Dane &dane)
{
    TKontekstTabelEco k;
    k.Wiersze = &dane.Wiersze;
    k.Norma = [&dane](std::int32_t id) -> std::uint16_t {
        TOCacheDanychB *c = dane.cache();
        return c ? c->PojazdKSY12Nisko(id) : 0;
    };
    k.Limity = [&dane](std::int32_t id) {
        TLimityPredkosciEco l;
        if (TOCacheDanychB *c = dane.cache())
            c->PojazdKSY7KSY32(id, l.L1, l.L2, l.L3);
        return l;
    };
    k.NumerWejscia = [&dane](const QString &nazwa, std::int32_t id) {
        return dane.NumerWejscia(nazwa, id);
    };
    return k;
}

void RysujTabeleParametru(TSekcjaParametru &s, TRekWybPojazd &wiersz, const TKontekstTabelEco &k)
{
    if (s.Obraz.isNull())
        return;
    QPainter p(&s.Obraz);
    RysujTabeleParametru(p, s, wiersz, k);
}

void RysujTabeleParametru(QPainter &, TSekcjaParametru &, TRekWybPojazd &, const TKontekstTabelEco &)
{
    // the ten tables follow
}

} // namespace TabeleEco
