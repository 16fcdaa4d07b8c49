#pragma once

#include "core/TColor.h"
#include "tacho/PobieranieDDDOpcje.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TODDD_SMC;

// "Opcje" of remote tachograph download. The console creates it hidden with itself, hands it the
// card bridge, fills its reader choice each time it is shown (UstawCzytniki) and reads its current
// values while it runs; "OK" stores them, "Anuluj" loads the stored ones again.
class TOPobieranieDDDOpcje : public QDialog
{
    Q_OBJECT
public:
    explicit TOPobieranieDDDOpcje(TODDD_SMC *smc, QWidget *parent = nullptr);

    // The reader choice gets the bridge's reader names; then the stored values are loaded.
    void UstawCzytniki();
    // The defaults, the options file over them (any failure: the defaults), the switches file;
    // the stored reader selected when the choice holds it; every control filled.
    void Wczytaj();
    // The controls' values into both files; false when a file could not be written.
    bool Zapisz();

    void bSprawdzClick();
    void bOKClick();
    void bAnulujClick();
    void ProbkaClick(int probka);

    // The values the console reads.
    int IndeksCzytnika() const; // -1: none selected (the bridge's preferred reader)
    bool RozlaczKartePoUwierz() const;
    bool AutoProtokol() const;
    bool DaneDDD(int rodzaj) const;
    // The stored values as the last Wczytaj or Zapisz left them.
    const TRekOpcjeDDD &Opcje() const { return m_opcje; }
    const TPrzelacznikiDDD &Przelaczniki() const { return m_przelaczniki; }
    velmo::TColor Kolor(int probka) const { return m_kolory[std::size_t(probka)]; }

    // The colour dialog preset to a colour; tests replace it.
    std::function<std::optional<velmo::TColor>(velmo::TColor)> WybierzKolor;

    QComboBox *cbCzytnik = nullptr;
    QPushButton *bSprawdz = nullptr;
    QLabel *lWynikSprawdzenia = nullptr;
    QCheckBox *cbRozlaczKartePoUwierz = nullptr;
    QLineEdit *eOkresUstawKierowca = nullptr;
    QLineEdit *eOkresUstawPojazd = nullptr;
    QCheckBox *cbWyrKolPrzedUst = nullptr;
    QLineEdit *eDniPrzedUst = nullptr;
    QCheckBox *cbWyrKolPoUst = nullptr;
    QCheckBox *cbWyrKolPoOkr = nullptr;
    std::array<QToolButton *, 3> ImKol{}; // ImKolPrzedUst, ImKolPoUst, ImKolPoOkr
    QCheckBox *cbAutoProtokol = nullptr;
    std::array<QCheckBox *, TPrzelacznikiDDD::kRodzajeDanych> cbDaneDDD{};
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

private:
    void malujProbke(int probka);

    TODDD_SMC *m_smc;
    TRekOpcjeDDD m_opcje;
    TPrzelacznikiDDD m_przelaczniki;
    std::array<velmo::TColor, 3> m_kolory{};
};
