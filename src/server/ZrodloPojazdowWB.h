#pragma once

#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"

#include <QPointer>

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace velmo {

// The vehicles of the vehicle base as the event data read them. The base lives on the GUI thread
// and is rebuilt by every login, while the name caches ask from any thread: the adapter answers
// from its own copy, taken on the GUI thread by Odswiez (after each build of the base) and read
// under its lock.
class ZrodloPojazdowWB : public ZrodloPojazdow,
                         public std::enable_shared_from_this<ZrodloPojazdowWB>
{
public:
    // Over the given base, or over OWarstwaBaz of the moment when none is given.
    explicit ZrodloPojazdowWB(TOWarstwaBaz *baza = nullptr);

    // Copies the base's vehicles and categories (GUI thread). Without a base the copy is empty.
    void Odswiez();

    std::vector<TDanePojazdu> Pojazdy() const override;
    std::optional<TDanePojazdu> PojazdWgId(std::int32_t id) const override;
    std::optional<TDanePojazdu> PojazdWgSN(std::int32_t sn) const override;
    std::vector<TKategoriaPojazdu> Kategorie(int grupa) const override;
    std::vector<TDefinicjaZdarzenia> DefinicjeZdarzen() const override;
    // Reloads the counters of the base when they were never loaded or are older than the limit;
    // from another thread the reload is handed to the GUI thread (when the adapter is owned by a
    // shared_ptr, as installed) and this call returns at once.
    void OdswiezDaneDodatkowe(int maxAgeMinutes) override;

    // One vehicle of the base as the event data see it.
    static TDanePojazdu DanePojazdu(const TRekWBPojazd &p);

private:
    TOWarstwaBaz *baza() const;
    void odswiezJesliStare(int maxAgeMinutes);

    // the given base, watched: the source may outlive it in a caller's copy
    QPointer<TOWarstwaBaz> m_baza;
    bool m_wlasnaBaza = false;
    mutable std::mutex m_mutex;
    std::vector<TDanePojazdu> m_pojazdy;
    std::unordered_map<std::int32_t, std::size_t> m_wgId;
    std::unordered_map<std::int32_t, std::size_t> m_wgSN;
    struct TKategoriaGrupy
    {
        TKategoriaPojazdu k;
        std::int32_t grupa = 0;
    };
    std::vector<TKategoriaGrupy> m_kategorie;
    std::vector<TDefinicjaZdarzenia> m_definicje;
    std::atomic<bool> m_odswiezanieZlecone{false};
};

} // namespace velmo
