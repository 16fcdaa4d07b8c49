#pragma once

#include "tables/BXML_SzablonySJ.h"

#include <QColor>
#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

// "Parametry szablonu stylu jazdy": the parameter block of one driving-style template. The caller
// sets Parametry, shows the dialog modally and takes Parametry back when Zaakceptowano is set.
class TOStyleJazdySzablonyParams : public QDialog
{
    Q_OBJECT
public:
    explicit TOStyleJazdySzablonyParams(QWidget *parent = nullptr);
    ~TOStyleJazdySzablonyParams() override;

    TParametrySJ Parametry;
    bool Zaakceptowano = false;

    // "Punktacja obrotów: "
    QLineEdit *eAgrRpmAl = nullptr, *eAgrRpmWys = nullptr, *eAgrRpmOpt = nullptr;
    QLineEdit *eAgrRpmNis = nullptr, *eAgrRpmJal = nullptr;
    // "Punktacja w unormowanym przedziale czasowym: "
    QLineEdit *eAgrHamowCzas = nullptr;
    std::array<QComboBox *, 4> ComboBox{};     // ComboBox1..ComboBox4
    std::array<QLineEdit *, 4> ePunktyZdarzen{}; // eAgrHamow, eAgrHamAgr, eAgrHamNorm, ePrzyspAgr
    QLineEdit *eAgrMaxV = nullptr;
    // "Wynik punktacji: " (eSum1..3, eNazwa1..4, iKolor1..4)
    std::array<QLineEdit *, 3> eSum{};
    std::array<QLineEdit *, 4> eNazwa{};
    std::array<QLabel *, 4> iKolor{};
    // "Punktacja paliwa (ekonomika): " (eEkonL1..3, eEkonN1..4, ekoKol1..4)
    std::array<QLineEdit *, 3> eEkonL{};
    std::array<QLineEdit *, 4> eEkonN{};
    std::array<QLabel *, 4> ekoKol{};

    // Every control from Parametry; the accepted flag cleared.
    void FormShow();
    // "OK": Parametry from the controls, the flag set, the dialog closed.
    void bOKClick();
    // A double-click on a colour sample (0..3 style, 4..7 economy).
    void KolorDblClick(int probka);

    // The colour choice; tests replace it (an invalid colour: cancelled).
    std::function<QColor(const QColor &start)> wybierzKolor;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void utworzKontrolki();
    void pomalujProbki();
    velmo::TColor &kolorProbki(int probka);
    QLabel *probka(int i) const;
};
