#pragma once

#include "reporting/mainmap/MXGlowneMapaDialogi.h"
#include "reporting/operation/EV_ROgol_ListaPodsumowania.h"
#include "reporting/output/KomorkaDruku.h"
#include "reporting/ui/common/PokazNaMapie.h"

#include <vector>

// "Podgląd": the located items of the operation report's summary event list on a map beside
// that list. The report lends the items and its cell routine for one modal showing; the window
// is the shared preview with a narrower list and the items' own marks.
class TOEV_PokazNaMapieSzczegPods : public TOknoPodgladu
{
    Q_OBJECT
public:
    explicit TOEV_PokazNaMapieSzczegPods(QWidget *parent = nullptr); // FormCreate

    // Set by the caller before showing: the items, the cell provider (column, row with row 0
    // the headings), the grid's row count (items + 1) and its columns.
    void UstawPozycje(std::vector<EV_ROgol_ListaPodsumowania::TRekPozycjaPodsumowania> pozycje,
                      TFunkcjaKomorki komorka, int kolumny = 3);

    // A row of the grid (1.. = item row - 1) chosen: the marks drawn again when the item lies
    // well inside the map, else the map centred on it and fetched anew.
    void eSzczegPodsClick(int wiersz) { EkranClick(wiersz); }

    // The shared window's grid and its model under this window's names.
    velmo::ReportGridView *eSzczegPods = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelSzczeg = nullptr;
    const std::vector<MXGlowneMapaDialogi::TPozycjaPodgladu> &Pozycje() const { return m_pozycje; }

protected:
    void ulozKolumny() override;
    std::vector<int> rysujZnaki(QPainter &p, QSize bitmapa,
                                const std::function<QPoint(double, double)> &piksel) override;

private:
    std::vector<MXGlowneMapaDialogi::TPozycjaPodgladu> m_pozycje;
};
