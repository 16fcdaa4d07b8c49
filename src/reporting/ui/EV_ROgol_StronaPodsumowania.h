#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QPushButton;
class QLabel;

namespace EV_RaportOgolny {
class TRaport;
}

namespace velmo {
class ReportGridView;
}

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

    // Caption and value of every row of `ePodsOg` but the separators, as shown.
    std::vector<std::pair<QString, QString>> WierszeWidoczne() const;

    // Asked before the column chooser opens: false while a run is on its way.
    std::function<bool()> CzyMoznaZmieniac;
    // Opens "Wybór wyświetlanych kolumn" over the report's chooser (the window's bar offers it);
    // after "OK" the summary rows are rebuilt and shown. True when the choice changed.
    bool WyborKolumnClick();

    velmo::ReportGridView *ePodsOg() const { return m_podsOg; }
    velmo::ReportGridView *ePodsOgWe() const { return m_podsOgWe; }
    velmo::ReportGridView *eOkrZ() const { return m_okrZ; }

Q_SIGNALS:
    void wierszePodsumowaniaZmienione();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void pokazOkres();
    // The columns fitted to their texts, the value, input-name and period columns taking the
    // room left.
    void dopasujKolumny();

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
};
