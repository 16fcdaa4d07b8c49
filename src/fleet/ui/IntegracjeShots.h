#pragma once

namespace velmo {
// The shots of the outside integrations: "Pobranie pliku z listą przekroczenia granic",
// "Ustal pojazdy dla Danii", "SENT integracja" with its row colours and "Dane integrowanego
// pojazdu".
void registerIntegrationShots();
} // namespace velmo
