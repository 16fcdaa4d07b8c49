#include "server/ZrodloPojazdow.h"

#include "server/DanePojazduZOpisu.h"
#include "server/DostepXML.h"

#include <mutex>

namespace velmo {

namespace {

std::mutex g_mutex;
std::shared_ptr<ZrodloPojazdow> g_zrodlo;

TDanePojazdu zOpisu(const TRekPojazdSerwera &d)
{
    TDanePojazdu v;
    v.Id = d.ID;
    kopiujWspolnePolaPojazdu(v, d);
    for (std::size_t i = 0; i < 4; ++i)
        v.Kategorie[i] = d.Kategorie[i].trimmed().toInt(); // the descriptor gives the id as text
    return v;
}

// The stand-in until the vehicle base exists: a copy of the server's descriptors taken on every
// call (they are replaced whole on the GUI thread; callers of the name caches rebuild rarely).
class ZrodloOpisowSerwera : public ZrodloPojazdow
{
public:
    std::vector<TDanePojazdu> Pojazdy() const override
    {
        std::vector<TDanePojazdu> out;
        if (!ODostepXML)
            return out;
        out.reserve(ODostepXML->OpisyPojazdow.size());
        for (const TRekPojazdSerwera &d : ODostepXML->OpisyPojazdow)
            out.push_back(zOpisu(d));
        return out;
    }
    std::optional<TDanePojazdu> PojazdWgId(std::int32_t id) const override
    {
        if (ODostepXML)
            for (const TRekPojazdSerwera &d : ODostepXML->OpisyPojazdow)
                if (d.ID == id)
                    return zOpisu(d);
        return std::nullopt;
    }
    std::optional<TDanePojazdu> PojazdWgSN(std::int32_t sn) const override
    {
        if (ODostepXML)
            for (const TRekPojazdSerwera &d : ODostepXML->OpisyPojazdow)
                if (d.SN == sn)
                    return zOpisu(d);
        return std::nullopt;
    }
    std::vector<TKategoriaPojazdu> Kategorie(int) const override { return {}; }
    std::vector<TDefinicjaZdarzenia> DefinicjeZdarzen() const override { return {}; }
};

} // namespace

void ustawZrodloPojazdow(std::shared_ptr<ZrodloPojazdow> source)
{
    std::lock_guard lock(g_mutex);
    g_zrodlo = std::move(source);
}

std::shared_ptr<ZrodloPojazdow> zrodloPojazdow()
{
    static const auto standIn = std::make_shared<ZrodloOpisowSerwera>();
    std::lock_guard lock(g_mutex);
    return g_zrodlo ? g_zrodlo : standIn;
}

ListaPojazdowZrodlo::ListaPojazdowZrodlo(std::vector<TDanePojazdu> vehicles,
                                         std::vector<TKategoriaPojazdu> categories,
                                         std::vector<TDefinicjaZdarzenia> definitions)
    : m_pojazdy(std::move(vehicles))
    , m_kategorie(std::move(categories))
    , m_definicje(std::move(definitions))
{}

std::optional<TDanePojazdu> ListaPojazdowZrodlo::PojazdWgId(std::int32_t id) const
{
    for (const TDanePojazdu &v : m_pojazdy)
        if (v.Id == id)
            return v;
    return std::nullopt;
}

std::optional<TDanePojazdu> ListaPojazdowZrodlo::PojazdWgSN(std::int32_t sn) const
{
    for (const TDanePojazdu &v : m_pojazdy)
        if (v.SN == sn)
            return v;
    return std::nullopt;
}

} // namespace velmo
