#pragma once
// "Ustawienia alarmu braku zmian drzwi": the trailer door alarm, word 39 of the vehicle's device
// configuration (hours without a door change in twelves, the input watched). The vehicle editor
// passes the SN and the word, and reads back the word (changed only by "OK") and the group chosen
// with "Grupowo"; `Zapis` says what is to be written, nothing after "Anuluj".

#include "fleet/UstawieniaPojazduLogika.h"

#include <QDialog>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

class TONaczepaAlarmBrakuZmianDrzwi : public QDialog
{
    Q_OBJECT
public:
    explicit TONaczepaAlarmBrakuZmianDrzwi(QWidget *parent = nullptr);

    std::int32_t SN = 0;
    std::int32_t Slowo = 0;
    // The SN texts chosen with "Grupowo".
    QStringList Grupa;

    QSlider *tbCzas = nullptr;
    QLabel *lCzas = nullptr;
    QComboBox *cbWejscie = nullptr;
    QPushButton *bGrupowo = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

    // The vehicle ids chosen for the group (by default the shared vehicle picker, started without
    // marks); nothing when the choice was cancelled.
    std::function<std::optional<std::vector<std::int32_t>>()> wybierzPojazdy;

    // The state of a new showing from the SN and the word.
    void Przygotuj(std::int32_t sn, std::int32_t slowo);
    void CzasZmieniony(int pozycja);
    void OKClick();
    void GrupowoClick();

    // What the opener writes: nothing unless the dialog was left with "OK".
    std::optional<velmo::flota::TZapisAlarmuDrzwi> Zapis() const;

private:
    bool m_ok = false;
};

// Writes word 39 as `Zapis` gives it (UstawParametrKSYS 39); the status, 0 when nothing is sent.
int WyslijAlarmDrzwi(const std::optional<velmo::flota::TZapisAlarmuDrzwi> &zapis);
