#include "tables/ObszarySerwera.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

using namespace velmo;

namespace {

// The areas by their ids while a download is merged, so that each block costs the same however
// big the table is: the holder of each id and the set of ids for the largest one.
class IdyObszarow
{
public:
    explicit IdyObszarow(const TOBXML_Obszary &t)
    {
        m_wgId.reserve(t.Rekordy.size());
        for (const auto &r : t.Rekordy)
            dodaj(*r);
    }
    std::int32_t Najwieksze() const
    {
        return m_idy.empty() ? 0 : std::max(0, m_idy.rbegin()->first);
    }
    bool zajete(std::int32_t id) const { return m_wgId.count(id) != 0; }
    // An area under its id; while another holds the id, that one stays its holder.
    void dodaj(TRekObszary &r)
    {
        m_wgId.try_emplace(r.ID, &r);
        ++m_idy[r.ID];
    }
    void usun(TRekObszary &r)
    {
        if (auto it = m_wgId.find(r.ID); it != m_wgId.end() && it->second == &r)
            m_wgId.erase(it);
        if (auto it = m_idy.find(r.ID); it != m_idy.end() && --it->second == 0)
            m_idy.erase(it);
    }
    // The area takes its server id as its id; another holder of that id gets the largest + 1.
    void przyjmijIdSerwera(TRekObszary &r)
    {
        usun(r);
        r.ID = r.IDSRV;
        if (const auto it = m_wgId.find(r.ID); it != m_wgId.end() && it->second != &r) {
            TRekObszary *inny = it->second;
            usun(*inny);
            inny->ID = std::max(Najwieksze(), r.ID) + 1;
            dodaj(*inny);
        }
        dodaj(r);
    }

private:
    std::unordered_map<std::int32_t, TRekObszary *> m_wgId;
    std::map<std::int32_t, int> m_idy;
};

} // namespace

namespace ObszarySerwera {

void ScalPlikSerwera(TOBXML_Obszary &tabela, QByteArrayView tekst)
{
    const std::vector<QByteArrayView> lines = linieTekstu(tekst);
    std::unordered_set<std::int32_t> onServer;
    // the last area of each server id in table order, so that the merge stays linear
    std::unordered_map<std::int32_t, TRekObszary *> byServerId;
    byServerId.reserve(tabela.Rekordy.size());
    for (const auto &r : tabela.Rekordy)
        if (r->IDSRV > 0)
            byServerId[r->IDSRV] = r.get();
    IdyObszarow idy(tabela);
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
            idy.usun(*local);
            *local = std::move(*srv);
        } else {
            // an id of its own that another area holds would mix the two up as well
            if (srv->ID <= 0 || (srv->IDSRV <= 0 && idy.zajete(srv->ID)))
                srv->ID = idy.Najwieksze() + 1;
            local = tabela.Dodaj(std::move(srv));
            if (local->IDSRV > 0)
                byServerId[local->IDSRV] = local;
        }
        idy.dodaj(*local);
        local->L1 |= 1;
        // also when the block's id already is the server id: a local area holding it moves away,
        // two areas never share an id
        if (local->IDSRV > 0)
            idy.przyjmijIdSerwera(*local);
    });
    for (const auto &r : tabela.Rekordy) {
        if (r->IDSRV > 0 && (r->L1 & 1) && !onServer.count(r->IDSRV)) {
            r->IDSRV = 0;
            r->L1 &= ~1;
        }
    }
    tabela.Sortuj();
}

bool ImportujPlikSerwera(TOBXML_Obszary &tabela, QByteArrayView tekst)
{
    ScalPlikSerwera(tabela, tekst);
    return tabela.ZapiszZUnikalnymiNazwami();
}

} // namespace ObszarySerwera
