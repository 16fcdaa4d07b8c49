#pragma once

#include "planning/NW_ZleceniaPodglad.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class TNW_SynchroFileGetter;
class TPasmaNaglowka;

namespace velmo {
class ReportGridView;
class TLM_TimeAxis;
} // namespace velmo

// "Podgląd zleceń": the orders of the last few days with the state the server keeps in their
// preview documents, refreshed every two minutes; the selected order's stages on a time axis.
// Made once by the main window and kept.
class TONW_ZleceniaPodglad : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = NW_ZleceniaPodglad::kRodzajOkna;
    static constexpr int kWysokoscOsi = 105;

    explicit TONW_ZleceniaPodglad(QWidget *parent = nullptr);
    ~TONW_ZleceniaPodglad() override;

    NW_ZleceniaPodglad::TZleceniaPodglad &Logika() { return m_logika; }
    NW_ZleceniaPodglad::TModelZlecenPodgladu &Model() { return *m_model; }
    TNW_SynchroFileGetter &Getter() { return *m_getter; }

    void TimerTimer();
    void bOdswiezClick();
    // Starts the download of the days back (nothing while one runs).
    void Odswiez();
    // The download's end: the documents merged into the list and the grid read again.
    void LoadComplete();
    // The selected order's stages on the time axis (a row of the list; -1 none).
    void PokazOs(int wiersz);
    // The row of the list under the grid's current index, -1 none.
    int BiezacyWiersz() const;
    // The popup's vehicle: a record's vehicle id, -1 elsewhere.
    void UstawPojazdMenu(std::int32_t idPojazdu) { m_pojazdMenu = idPojazdu; }
    void PokazNaMapieClick();
    void OknoKomunikacjiClick();
    // A double click on a cell (row of the list, grid column id).
    void SiatkaDblClick(int wiersz, int kolumna);

    // What the commands open; the program's own by default, replaceable for tests.
    std::function<void(std::int32_t idPojazdu)> PokazNaMapie;
    std::function<void(std::int32_t idPojazdu)> OknoKomunikacji;
    std::function<void(std::int32_t sn, const QString &pliki)> PokazZalaczniki;
    std::function<std::int32_t(std::int32_t idPojazdu)> SNPojazdu;

    QPushButton *bOdswiez = nullptr;
    QLabel *lOdswiez = nullptr;
    QSpinBox *seDniWstecz = nullptr;
    QTabWidget *Strony = nullptr;
    velmo::ReportGridView *Siatka = nullptr;
    TPasmaNaglowka *PasmaSiatki = nullptr;
    QSplitter *Podzial = nullptr;
    QWidget *PanelOsi = nullptr;
    velmo::TLM_TimeAxis *Os = nullptr;
    QMenu *Popup = nullptr;
    QAction *aPokazNaMapie = nullptr, *aOknoKomunikacji = nullptr;
    QTimer Timer;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void zapiszUstawienia();

    NW_ZleceniaPodglad::TZleceniaPodglad m_logika;
    NW_ZleceniaPodglad::TModelZlecenPodgladu *m_model = nullptr;
    TNW_SynchroFileGetter *m_getter = nullptr;
    std::int32_t m_pojazdMenu = -1;
    QString m_folder;
};

namespace velmo {
// The factory of the command table ("Zlecenia" of "Podgląd", feature 36).
void registerOrdersPreviewWindow();
} // namespace velmo

extern TONW_ZleceniaPodglad *ONW_ZleceniaPodglad;
