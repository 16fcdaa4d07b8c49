#pragma once

// "Edycja pojazdu  SN:<SN>": one vehicle's name, driver phone, consumption norm and CO2, driver
// identifier, input alarms, map icon and information fields, with the doors to its device
// settings, virtual inputs and identifier programming, the rename, the copies to other vehicles,
// the input descriptions, the export and import of the descriptions and the reset of the local
// vehicle tables. Shown modally for one vehicle (`Otworz`); while it is shown the background
// import leaves the vehicle descriptions alone.

#include "fleet/EdycjaPojazduLogika.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TOBXML_SygnalyPoj;
class TOPoleIdentyfikatora;

namespace velmo {
class ZnacznikOtwartegoEdytora;
}

class TOEdycjaPojazdu : public QDialog
{
    Q_OBJECT
public:
    explicit TOEdycjaPojazdu(QWidget *parent = nullptr);
    ~TOEdycjaPojazdu() override;

    // The window for the vehicle of the SN, shown modally; returns after it closed.
    static void Otworz(QWidget *parent, std::int32_t sn);

    velmo::flota::TEdycjaPojazduLogika Logika;

    QLineEdit *eNazwa = nullptr;
    std::array<QComboBox *, 4> eKat{};
    QComboBox *eMarka = nullptr, *eKolor = nullptr;
    QLineEdit *eRejestracja = nullptr, *ePojZbiornika = nullptr, *eNrTelKier = nullptr;
    QLineEdit *eNormaSpal = nullptr, *eEmisjaCO2 = nullptr;
    TOPoleIdentyfikatora *eIdentyfikator = nullptr;
    QGroupBox *gAlarmy = nullptr;
    std::array<QCheckBox *, velmo::flota::kLiczbaAlarmowWejsc> cbAl{};
    QLabel *ImSymbol = nullptr;
    QListWidget *ListBox1 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;
    QLabel *Image1 = nullptr, *Image2 = nullptr;
    QCheckBox *cbUsunLokalne = nullptr;
    QPushButton *bOK = nullptr, *bAnuluj = nullptr, *bZmien = nullptr, *bPolaInfo = nullptr,
                *bUstawienia = nullptr, *bParametry = nullptr, *bEmail = nullptr,
                *bAlarmDrzwi = nullptr, *bWejsciaWirtualne = nullptr, *bProgramowanie = nullptr,
                *bCzytnik = nullptr, *bZmienSymbol = nullptr, *bIkonaInnym = nullptr,
                *bNormaInnym = nullptr, *bAlarmyInnym = nullptr, *bPobierzOpisy = nullptr,
                *bPobierzOpisyWielu = nullptr, *bEksport = nullptr, *bImport = nullptr,
                *bReset = nullptr;

    // Replaceable for tests (each defaults to the program's own):
    std::function<bool()> prawoEdycji;                  // PojazdyEd
    std::function<bool()> sprawdzPIN;                   // the PIN asked
    // The vehicle picker in its several-vehicles mode started with these ids chosen; the chosen
    // vehicle ids, nothing when cancelled.
    std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
            wybierzPojazdy;
    // "Ustal symbol pojazdu" with the two words; the new words after its OK.
    std::function<std::optional<std::pair<std::int32_t, std::int32_t>>(std::int32_t, std::int32_t)>
            ustalIkone;
    // "Konfiguracja pól informacyjnych" with the four choices; the choices after its OK.
    std::function<std::optional<velmo::flota::TPolaInformacyjne>(
            const velmo::flota::TPolaInformacyjne &)>
            polaInformacyjne;
    std::function<bool()> kontakt;                      // the contact check (message included)
    std::function<void()> programowanie;                // "Programowanie identyfikatorów"
    std::function<std::uint16_t()> czytnikKart;         // "Odczyt kart Unique"
    std::function<QByteArray(std::int32_t sn)> definicjeSygnalow; // PodajDefinicjeSygnalow
    std::function<bool(std::int32_t sn)> zlecOpisyWejsc; // the contact thread's task of kind 2
    std::function<void()> zakonczProgram;               // the program's orderly ending
    QString folderSygnalow;                             // SygnalyPoj.xml (the program's when empty)

    // The window's showing for the SN (tests call it without showing).
    void Przygotuj(std::int32_t sn);
    void OKClick();
    void ZmienClick();
    void PolaInfoClick();
    void ZmienSymbolClick();
    void IkonaInnymClick();
    void NormaInnymClick();
    void AlarmyInnymClick();
    void PobierzOpisyClick();
    void PobierzOpisyWieluClick();
    void WybierzWejscie(int indeks);
    void EksportClick();
    void ImportClick();
    void ResetClick();
    void ProgramowanieClick();
    void CzytnikClick();
    void AlarmDrzwiClick();

    // The controls into the logic's texts and back.
    void DoLogiki();
    void ZLogiki();
    void RysujSymbol();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void wlaczEdycje();
    std::unique_ptr<TOBXML_SygnalyPoj> m_sygnaly;
    std::unique_ptr<velmo::ZnacznikOtwartegoEdytora> m_otwarty;
    int m_wejscie = -1;
};
