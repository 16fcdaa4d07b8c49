#include "tables/ObszarySerwera.h"

#include <unordered_set>

using namespace velmo;

namespace ObszarySerwera {

bool ImportujPlikSerwera(TOBXML_Obszary &tabela, QByteArrayView tekst)
{
    const std::vector<QByteArrayView> lines = linieTekstu(tekst);
    std::unordered_set<std::int32_t> onServer;
    dlaBlokow(lines, tabela.Znacznik, [&](LinieBloku block) {
        std::unique_ptr<TRekObszary> srv = tabela.TekstDoRekordu(block);
        if (!srv)
            return;
        if (srv->IDSRV > 0)
            onServer.insert(srv->IDSRV);
        TRekObszary *local = nullptr;
        if (srv->IDSRV > 0)
            for (const auto &r : tabela.Rekordy)
                if (r->IDSRV == srv->IDSRV)
                    local = r.get(); // the last such in table order
        if (local) {
            *local = std::move(*srv);
        } else {
            if (srv->ID <= 0)
                srv->ID = tabela.NajwiekszeId() + 1;
            local = tabela.Dodaj(std::move(srv));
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
