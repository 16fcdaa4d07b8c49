#include "server/ZrodloPojazdowWB.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "server/DanePojazduZOpisu.h"
#include "server/WarstwaBaz.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace velmo {

ZrodloPojazdowWB::ZrodloPojazdowWB(TOWarstwaBaz *baza) : m_baza(baza), m_wlasnaBaza(baza != nullptr)
{}

TOWarstwaBaz *ZrodloPojazdowWB::baza() const
{
    return m_wlasnaBaza ? m_baza.data() : OWarstwaBaz;
}

TDanePojazdu ZrodloPojazdowWB::DanePojazdu(const TRekWBPojazd &p)
{
    TDanePojazdu v;
    v.Id = p.Id;
    kopiujWspolnePolaPojazdu(v, p);
    v.Kategorie = p.Kategorie;
    v.PolaInfo = p.PozycjeInformacji;
    // the extra data are the three counters the base keeps with the vehicle
    for (int i = 0; i < 3; ++i)
        v.TrzyWartosci[std::size_t(i)] = p.Licznik(i);
    return v;
}

void ZrodloPojazdowWB::Odswiez()
{
    std::vector<TDanePojazdu> pojazdy;
    std::unordered_map<std::int32_t, std::size_t> wgId, wgSN;
    std::vector<TKategoriaGrupy> kategorie;
    std::vector<TDefinicjaZdarzenia> definicje;
    if (const TOWarstwaBaz *b = baza()) {
        pojazdy.reserve(std::size_t(b->LiczbaPojazdow()));
        for (const auto &p : b->Pojazdy()) {
            const std::size_t i = pojazdy.size();
            pojazdy.push_back(DanePojazdu(*p));
            // of two vehicles of one id or serial number, the one the base's own lookups give
            if (b->PojazdWgId(p->Id) == p.get())
                wgId[p->Id] = i;
            if (b->PojazdWgSN(p->SN) == p.get())
                wgSN[p->SN] = i;
        }
        for (const TRekKategoria &k : b->Kategorie())
            kategorie.push_back({TKategoriaPojazdu{k.Id, fromCp1250(k.Nazwa), k.Grupa}, k.Grupa});
        // the login's event definitions are the vehicle list's display groups: a coded event's
        // or a state's code is the group's KEID, its name the group's
        for (const TRekGrupaKart &g : b->GrupyKartBazy())
            definicje.push_back({g.KEID, fromCp1250(g.KEN)});
    }
    std::lock_guard lock(m_mutex);
    m_pojazdy = std::move(pojazdy);
    m_wgId = std::move(wgId);
    m_wgSN = std::move(wgSN);
    m_kategorie = std::move(kategorie);
    m_definicje = std::move(definicje);
}

std::vector<TDanePojazdu> ZrodloPojazdowWB::Pojazdy() const
{
    std::lock_guard lock(m_mutex);
    return m_pojazdy;
}

std::optional<TDanePojazdu> ZrodloPojazdowWB::PojazdWgId(std::int32_t id) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_wgId.find(id);
    if (it == m_wgId.end())
        return std::nullopt;
    return m_pojazdy[it->second];
}

std::optional<TDanePojazdu> ZrodloPojazdowWB::PojazdWgSN(std::int32_t sn) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_wgSN.find(sn);
    if (it == m_wgSN.end())
        return std::nullopt;
    return m_pojazdy[it->second];
}

std::vector<TKategoriaPojazdu> ZrodloPojazdowWB::Kategorie(int grupa) const
{
    std::vector<TKategoriaPojazdu> out;
    std::lock_guard lock(m_mutex);
    for (const TKategoriaGrupy &k : m_kategorie)
        if (grupa == 0 || k.grupa == grupa)
            out.push_back(k.k);
    return out;
}

std::vector<TDefinicjaZdarzenia> ZrodloPojazdowWB::DefinicjeZdarzen() const
{
    std::lock_guard lock(m_mutex);
    return m_definicje;
}

void ZrodloPojazdowWB::odswiezJesliStare(int maxAgeMinutes)
{
    TOWarstwaBaz *b = baza();
    if (!b)
        return;
    const TDateTime age = velmo::now() - b->CzasLicznikow;
    if (b->CzasLicznikow != 0 && age * 24 * 60 <= maxAgeMinutes)
        return;
    b->OdswiezLiczniki();
    Odswiez();
}

void ZrodloPojazdowWB::OdswiezDaneDodatkowe(int maxAgeMinutes)
{
    TOWarstwaBaz *b = baza();
    if (!b)
        return;
    if (QThread::currentThread() == b->thread()) {
        odswiezJesliStare(maxAgeMinutes);
        return;
    }
    // the base is the GUI thread's: the caller gets the values of the last reload meanwhile
    const std::weak_ptr<ZrodloPojazdowWB> weak = weak_from_this();
    if (weak.expired() || m_odswiezanieZlecone.exchange(true))
        return;
    QMetaObject::invokeMethod(
            b,
            [weak, maxAgeMinutes] {
                if (const auto self = weak.lock()) {
                    self->m_odswiezanieZlecone = false;
                    self->odswiezJesliStare(maxAgeMinutes);
                }
            },
            Qt::QueuedConnection);
}

} // namespace velmo
