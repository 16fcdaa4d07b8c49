#include "events/ZrodloPojazdow.h"

#include "core/Cp1250.h"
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
    v.SN = d.SN;
    v.Nazwa = fromCp1250(d.Nazwa);
    v.Rejestracja = fromCp1250(d.Rejestracja);
    v.Marka = fromCp1250(d.Marka);
    v.Model = fromCp1250(d.Model);
    v.Typ = fromCp1250(d.Typ);
    v.TypSilnika = d.TypSilnika;
    for (std::size_t i = 0; i < 4; ++i)
        v.Kategorie[i] = d.Kategorie[i].trimmed().toInt(); // the descriptor gives the id as text
    for (int k = TNazwyWejscUrz::kPierwsze; k <= TNazwyWejscUrz::kOstatnie; ++k)
        v.Alarmy[std::size_t(k - TNazwyWejscUrz::kPierwsze)] = fromCp1250(d.Konfiguracja.Nazwa(k));
    v.TP1 = d.TP1;
    v.KST6 = d.KST6;
    v.KST11 = d.KST11;
    v.KSY2 = d.KSY2;
    v.KSY7 = d.KSY7;
    v.KSY10 = d.KSY10;
    v.KSY11 = d.KSY11;
    v.KSY12 = d.KSY12;
    v.KSY21 = d.KSY21;
    v.KSY27 = d.KSY27;
    v.KSY30 = d.KSY30;
    v.KSY31 = d.KSY31;
    v.KSY32 = d.KSY32;
    v.KSY33 = d.KSY33;
    v.KSY34 = d.KSY34;
    v.KSY38 = d.KSY38;
    v.K3EX = d.K3EX;
    v.OBRSZ = d.OBRSZ;
    v.IKHI = d.IKHI;
    v.IKLO = d.IKLO;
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
