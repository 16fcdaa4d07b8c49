#pragma once

#include "reporting/EV_ROgol_ListaPodsumowania.h"
#include "reporting/KomorkaDruku.h"
#include "reporting/MXGlowneMapaDialogi.h"

#include <QDialog>
#include <QImage>

#include <vector>

class TOMapaWektorowa_Mapa;
namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Podgląd": the located items of the operation report's summary event list on a map beside
// that list. The report lends the items and its cell routine for one modal showing.
class TOEV_PokazNaMapieSzczegPods : public QDialog
{
    Q_OBJECT
public:
    explicit TOEV_PokazNaMapieSzczegPods(QWidget *parent = nullptr); // FormCreate
    ~TOEV_PokazNaMapieSzczegPods() override;                         // FormDestroy

    // Set by the caller before showing: the items, the cell provider (column, row with row 0
    // the headings), the grid's row count (items + 1) and its columns.
    void UstawPozycje(std::vector<EV_ROgol_ListaPodsumowania::TRekPozycjaPodsumowania> pozycje,
                      TFunkcjaKomorki komorka, int kolumny = 3);

    void FormShow();
    void FormResize();
    // A row of the grid (1.. = item row - 1) chosen: the marks drawn again when the item lies
    // well inside the map, else the map centred on it and fetched anew.
    void eSzczegPodsClick(int wiersz);
    // The overlay after each map drawing.
    void RysujNakladke();
    int WybranyWiersz() const { return m_wiersz; }

    QWidget *Im1 = nullptr;
    velmo::ReportGridView *eSzczegPods = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelSzczeg = nullptr;
    TOMapaWektorowa_Mapa *Mapa = nullptr;
    const std::vector<MXGlowneMapaDialogi::TPozycjaPodgladu> &Pozycje() const { return m_pozycje; }

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    std::vector<MXGlowneMapaDialogi::TPozycjaPodgladu> m_pozycje;
    TFunkcjaKomorki m_komorka;
    int m_wiersz = 0;
    QImage m_kula;
};
