#include "tables/ObszarySerwera.h"

#include <unordered_map>
#include <unordered_set>

using namespace velmo;

namespace ObszarySerwera {

bool ImportujPlikSerwera(TOBXML_Obszary &tabela, QByteArrayView tekst)
{
    const std::vector<QByteArrayView> lines = linieTekstu(tekst);
    std::unordered_set<std::int32_t> onServer;
    // the last area of each server id in table order, so that the merge stays linear
    std::unordered_map<std::int32_t, TRekObszary *> byServerId;
    byServerId.reserve(tabela.Rekordy.size());
    for (const auto &r : tabela.Rekordy)
        if (r->IDSRV > 0)
            byServerId[r->IDSRV] = r.get();
    dlaBlokow(lines, tabela.Znacznik, [&](LinieBloku block) {
        std::unique_ptr<TRekObszary> srv = tabela.TekstDoRekordu(block);
        if (!srv)
            return;
        if (srv->IDSRV > 0)
            onServer.insert(srv->IDSRV);
        if (srv->IK <= 0)
            srv->IK = -10; // the default symbol
        TRekObszary *local = nullptr;
        if (srv->IDSRV > 0) {
            const auto it = byServerId.find(srv->IDSRV);
            if (it != byServerId.end())
                local = it->second;
        }
        if (local) {
            *local = std::move(*srv);
        } else {
            if (srv->ID <= 0)
                srv->ID = tabela.NajwiekszeId() + 1;
            local = tabela.Dodaj(std::move(srv));
            if (local->IDSRV > 0)
                byServerId[local->IDSRV] = local;
        }
        local->L1 |= 1;
        if (local->IDSRV > 0)
            tabela.PrzyjmijIdSerwera(*local);
    });
    for (const auto &r : tabela.Rekordy) {
        if (r->IDSRV > 0 && (r->L1 & 1) && !onServer.count(r->IDSRV)) {
            r->IDSRV = 0;
            r->L1 &= ~1;
        }
    }
    tabela.Sortuj();
    return tabela.ZapiszZUnikalnymiNazwami();
}

} // namespace ObszarySerwera
