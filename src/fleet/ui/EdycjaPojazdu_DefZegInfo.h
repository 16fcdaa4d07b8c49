#pragma once
// "Konfiguracja pól informacyjnych": which four values the tracking windows show for a vehicle.
// The vehicle editor opens it with the vehicle's four choice codes and takes them back after "OK"
// (Wynik 1); "Ustal innym" writes the choices into other vehicles at once.

#include "fleet/PolaInformacyjne.h"

#include <QDialog>

#include <array>
#include <functional>

class QRadioButton;
class QPushButton;

class TOEdycjaPojazdu_DefZegInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TOEdycjaPojazdu_DefZegInfo(QWidget *parent = nullptr);

    // In: the vehicle's codes (Przygotuj); out: the codes after "OK".
    velmo::flota::TPolaInformacyjne Kody{};
    // 1 after "OK" with the vehicle-editing right, otherwise 0.
    int Wynik = 0;

    std::array<QRadioButton *, 4> Pozycje{};
    std::array<QRadioButton *, velmo::flota::kLiczbaWyborowPola> Wybory{};
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;
    QPushButton *bUstalInnym = nullptr;

    // The vehicle-editing right (feature 51 by default).
    std::function<bool()> prawoEdycji;
    // The vehicle ids chosen for "Ustal innym" (by default the vehicle picker in its several-
    // vehicles mode, started empty); none stops it.
    std::function<std::vector<std::int32_t>()> wybierzPojazdy;
    // The folder of the local vehicle settings ("Ustal innym"); the program's by default.
    QString folderUstawien;

    // The state of a new showing: result 0, position 1 current and focused with its choice shown,
    // the choices and "Ustal innym" enabled only with the right.
    void Przygotuj(const velmo::flota::TPolaInformacyjne &kody);

    void PozycjaClick(int pozycja);
    void OKClick();
    void UstalInnymClick();

private:
    // The checked choice into the current position.
    void zapiszBiezaca();
    int m_biezaca = -1;
};
