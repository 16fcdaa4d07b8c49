#pragma once

#include "core/DateTime.h"
#include "reporting/operation/EV_ROgol_ListaPodsumowania.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QLabel;

namespace EV_RaportOgolny {
class TRaport;
}

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

class TModelPodsumowania;
class TModelWejsc;
class TModelOkresow;

// The "Podsumowanie" page of the operation report: the summary grid `ePodsOg` (caption and value
// of each row kind of the report's summary rows, a separator row for kind 0), the input grid
// `ePodsOgWe` and, when the stretch met advanced periods, the period list `eOkrZ` ("Całość" and
// one entry per period) that chooses which summary the two grids show. The window creates it and
// hands it the report; the page reads the report's rows and summaries each time it is shown.
class TStronaPodsumowania : public QWidget
{
    Q_OBJECT
public:
    explicit TStronaPodsumowania(EV_RaportOgolny::TRaport &raport, QWidget *parent = nullptr);
    ~TStronaPodsumowania() override;

    // The grids from the report's row lists and summaries; with `pusty` (no computed report yet)
    // the grids stay empty. The period list returns to "Całość".
    void Pokaz(bool pusty);
    // The values repainted (the summaries changed in place).
    void Odswiez();
    // The value cells of grid rows 3, 5, 15 and 16 marked: the figures came partly from data
    // sent from abroad.
    void UstawDaneZZagranicy(bool on);

    // The row of `eOkrZ` chosen: 1 the whole period, r >= 2 the per-period summary r - 2.
    int WybranyOkres() const { return m_okres; }
    void WybierzOkres(int wiersz);
    // A press on the period list: the period chosen, and the list of the input grid's current
    // row built anew for it.
    void eOkrZClick(int wiersz);

    // Caption and value of every row of `ePodsOg` but the separators, as shown.
    std::vector<std::pair<QString, QString>> WierszeWidoczne() const;

    // Asked before the column chooser opens: false while a run is on its way.
    std::function<bool()> CzyMoznaZmieniac;
    // Opens "Wybór wyświetlanych kolumn" over the report's chooser (the window's bar offers it);
    // after "OK" the summary rows are rebuilt and shown. True when the choice changed.
    bool WyborKolumnClick();

    // The event list `eSzczegPods` (the report's list, see EV_ROgol_ListaPodsumowania).
    // A click on a parameter row (grid row r >= 1) or an input row builds its list.
    void ePodsOgClick(int wiersz);
    void ePodsOgWeClick(int wiersz);
    // "Podgląd temperatury".
    void Button7Click();
    // The list of the current kind again (the addresses of the rows arrived).
    void PrzebudujListe();
    // The list's item of grid row r on the map (function 12; the window shows it).
    void eSzczegPodsDblClick(int wiersz);
    // The grid shows the list as it is now.
    void PokazListe();
    // 1 when the event list was pressed last, 0 when the parameter or the input grid was.
    int ListaAktywna() const { return m_listaAktywna; }
    void UstawListaAktywna(int v) { m_listaAktywna = v; }
    // The temperature group follows the run's data (shown and enabled with temperature data).
    void UstawGrupeTemperatur(bool on);
    // The narrow window's event list: widened over the input grid on a press while narrow.
    bool ListaRozszerzona() const { return m_rozszerzona; }
    void ZwezListe();
    void RozszerzListe();

    // The report period of the window's fields.
    std::function<std::pair<TDateTime, TDateTime>()> OkresRaportu;
    // True while the background address resolver runs.
    std::function<bool()> AdresyWToku;
    // Shows an item's stretch on the map (the window checks function 12 and the map session).
    std::function<void(const EV_ROgol_ListaPodsumowania::TRekPozycjaPodsumowania &)> PokazNaMapie;

    // "Lokalizacja - Zobacz": the located items (the invoices left out while it is shown) on
    // the preview map beside the list; `PokazPodglad` shows the preview modally (tests install
    // their own).
    void Button5Click();
    std::function<void(class TOEV_PokazNaMapieSzczegPods &)> PokazPodglad;
    QPushButton *Button5() const { return m_button5; }

    velmo::ReportGridView *eSzczegPods() const { return m_szczegPods; }
    QGroupBox *GrupaTemperatur() const { return m_grupaTemp; }
    QLineEdit *ePodgladTempMin() const { return m_podgladTempMin; }
    QCheckBox *cbAlarmyTemp() const { return m_alarmyTemp; }
    QCheckBox *cbINV() const { return m_inv; }
    QPushButton *Button7() const { return m_button7; }

    velmo::ReportGridView *ePodsOg() const { return m_podsOg; }
    velmo::ReportGridView *ePodsOgWe() const { return m_podsOgWe; }
    velmo::ReportGridView *eOkrZ() const { return m_okrZ; }

Q_SIGNALS:
    void wierszePodsumowaniaZmienione();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void pokazOkres();
    // The columns fitted to their texts, the value, input-name and period columns taking the
    // room left.
    void dopasujKolumny();
    EV_ROgol_ListaPodsumowania::TKontekstListy kontekstListy() const;
    void kolumnyListy();

    EV_RaportOgolny::TRaport &m_raport;
    bool m_pusty = true;
    bool m_zagranica = false;
    int m_okres = 1;
    TModelPodsumowania *m_modelPods = nullptr;
    TModelWejsc *m_modelWejsc = nullptr;
    TModelOkresow *m_modelOkresow = nullptr;
    velmo::ReportGridView *m_podsOg = nullptr;
    velmo::ReportGridView *m_podsOgWe = nullptr;
    velmo::ReportGridView *m_okrZ = nullptr;
    QLabel *m_okresOpis = nullptr;
    QWidget *m_srodek = nullptr;
    velmo::ReportGridView *m_szczegPods = nullptr;
    QPushButton *m_button5 = nullptr;
    velmo::grid::TModelFunkcjiKomorek *m_modelSzczeg = nullptr;
    QGroupBox *m_grupaTemp = nullptr;
    QPushButton *m_button7 = nullptr;
    QLineEdit *m_podgladTempMin = nullptr;
    QCheckBox *m_alarmyTemp = nullptr;
    QCheckBox *m_inv = nullptr;
    int m_listaAktywna = 0;
    int m_zapamietanyWiersz = -1; // the input row clicked while the addresses were on their way
    bool m_rozszerzona = false;
};
