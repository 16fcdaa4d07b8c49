// The eco-driving report window's CSV export ("Eksport do Excel (CSV)").
#include "ecodriving/eco/EksportCsvEco.h"
#include "ecodriving/eco/TabeleParametrowEco.h"
#include "ecodriving/ui/eco/RaportEcoDriving3.h"
#include "platform/UiServices.h"

void TOEV_RaportEcoDriving3::BitBtn3Click()
{
    // the rows are rebuilt while a computation runs
    if (m_dane.Zajety)
        return;
    const QString plik
            = velmo::ui().chooseSaveFile(QStringLiteral("Podaj plik do zapisu"),
                                         QStringLiteral("Plik CSV (*.csv)"), QStringLiteral("csv"));
    if (plik.isEmpty())
        return;
    velmo::ui().setBusyCursor(true);
    const QString blad
            = EksportCsvEco::Zapisz(plik, m_dane.Wiersze, TabeleEco::KontekstTabelEco(m_dane));
    velmo::ui().setBusyCursor(false);
    if (!blad.isEmpty())
        velmo::ui().showMessage(blad, QStringLiteral("Błąd zapisu pliku"),
                                velmo::MessageKind::Error);
}
