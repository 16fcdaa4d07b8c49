/*
 * Builds and loads each shared table in a local pointer and only then moves it into its global, so
 * code that runs during a load still finds the previous table there, or null the first time.
 */
#include "tables/TabeleWspolne.h"

namespace TabeleWspolne {

// An exception from one load leaves the tables before it replaced and those after it untouched.
void Wczytaj()
{
    auto signals_ = std::make_shared<TOBXML_SygnalyPoj>();
    signals_->Wczytaj();
    glowny::TabelaSygnalowPoj = std::move(signals_);

    auto drivers = std::make_shared<TOBXML_Kierowcy>();
    drivers->WczytajINapraw();
    glowny::TabelaKierowcow = std::move(drivers);

    auto areas = std::make_shared<TOBXML_Obszary>();
    areas->WczytajZProstokatami();
    glowny::TabelaObszarow = std::move(areas);

    auto notes = std::make_shared<TOBXML_NotkiPoj>();
    notes->Wczytaj();
    notes->UsunDuplikatyPojazdow();
    glowny::TabelaNotekPojazdow = std::move(notes);

    auto components = std::make_shared<TOBXML_Komponenty>();
    components->WczytajZIndeksem();
    glowny::TabelaKomponentow = std::move(components);

    auto descriptions = std::make_shared<TOBXML_OpisyPoj>();
    descriptions->WczytajNajnowsze();
    glowny::TabelaOpisowPojazdow = std::move(descriptions);
}

void Zwolnij()
{
    glowny::TabelaOpisowPojazdow.reset();
    glowny::TabelaKomponentow.reset();
    glowny::TabelaNotekPojazdow.reset();
    glowny::TabelaObszarow.reset();
    glowny::TabelaKierowcow.reset();
    glowny::TabelaSygnalowPoj.reset();
    // Wczytaj does not fill this pointer; after a release only WczytajDrogiPlatne sets it again.
    glowny::TabelaDrogPlatnych.reset();
}

void WczytajDrogiPlatne()
{
    // The static function supplies the object; the global of the same name changes only after
    // loading.
    std::shared_ptr<TOBXML_Korytarze> roads = TOBXML_Korytarze::TabelaDrogPlatnych();
    roads->WczytajZProstokatami();
    glowny::TabelaDrogPlatnych = std::move(roads);
}

} // namespace TabeleWspolne
