#pragma once

#include "core/TColor.h"
#include "costs/RpPalOpcje.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TProbkaKoloruEV;

// "Opcje" of the cost report: the weekday highlight and its colour, the two optional columns of
// the first page, the four kinds of cost summaries and the pairing limits, kept in
// "RpPalOpcje.bin". The report keeps one instance and shows it modally. Every closing loads the
// file again, so whatever was not confirmed with "OK" is dropped; "OK" writes the file first and
// stays open, saying so, when that failed. The groups of weekday pairs and holiday pairs are kept
// in the file but hidden: they change nothing in the report.
class TORpPal_Opcje : public QDialog
{
    Q_OBJECT
public:
    explicit TORpPal_Opcje(QWidget *parent = nullptr);

    // The options as the file held them at the last load (after "OK": as written).
    const TRekRpPalOpcje &Opcje() const { return m_opcje; }
    // True when the dialog was last closed with "OK".
    bool Potwierdzono() const { return m_potwierdzono; }

    void FormCreate();
    void FormShow();
    void FormClose();
    void Button1Click(); // "OK"
    void Button2Click(); // "Anuluj"
    void ImKolorWyrDblClick();
    void ImKolorWyrParDblClick();
    void ImKolorWyrSwietaDblClick();

    // The colour dialog preset to a colour; tests replace it.
    std::function<std::optional<velmo::TColor>(velmo::TColor)> WybierzKolor;

    std::array<QCheckBox *, 7> cbWyrDni{}; // cbWyrPN .. cbWyrNd
    TProbkaKoloruEV *ImKolorWyr = nullptr;
    QGroupBox *gbWyrP = nullptr;
    QCheckBox *cbWyrP = nullptr;
    std::array<QRadioButton *, 7> rbWyrP1{}, rbWyrP2{};
    TProbkaKoloruEV *ImKolorWyrPar = nullptr;
    QGroupBox *gbWyrPSwieta = nullptr;
    QCheckBox *cbWyrPSwieta = nullptr;
    TProbkaKoloruEV *ImKolorWyrSwieta = nullptr;
    QCheckBox *cbKolZuzCan = nullptr, *cbKolTankSys = nullptr;
    QCheckBox *cbPodsPojKosztUsl = nullptr, *cbPodsPojKoszt = nullptr;
    QCheckBox *cbPodsAllKosztUsl = nullptr, *cbPodsAllKoszt = nullptr;
    QLineEdit *eMinCzasPowTank = nullptr, *eMaxLPowTank = nullptr, *ePrcWyr = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    void ustawKontrolki();
    TRekRpPalOpcje zKontrolek() const;
    void wybierzKolor(TProbkaKoloruEV *probka, velmo::TColor &kolor);
    static void malujProbke(TProbkaKoloruEV *probka, velmo::TColor kolor);

    TRekRpPalOpcje m_opcje;
    QButtonGroup *m_grupaP1 = nullptr, *m_grupaP2 = nullptr;
    // the colours the samples show (the pixel at 3,3 of the sample)
    velmo::TColor m_kolorWyr = 0, m_kolorPary = 0, m_kolorSwieta = 0;
    bool m_potwierdzono = false;
};
