#pragma once

#include "planning/NW_EdycjaZleceniaAlarmy.h"

#include <QByteArray>
#include <QList>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;
class TNW_EdycjaZleceniaLogika;
class TOBXML_StrefyPobytu;

// The alarm controls of the order editor ("Alarmy wejść", "Alarmy temperatur"): the vehicle's
// thermometers shown in the six rows, the enabling of the controls, the current stage's alarms
// shown, cleared and saved, and the rules sent with the order. The controls are found by their
// names below the editor's window; their change handlers are connected here.
class TNW_EdycjaZleceniaAlarmy
{
public:
    // What the alarms ask of the program; each empty one has the program's own default.
    struct Uslugi
    {
        std::function<std::int32_t(std::int32_t pojazd)> snPojazdu;
        // TermometryPojazdy of a serial number: 0 when the server answered, its lines
        std::function<int(std::int32_t sn, QList<QByteArray> &linie)> termometry;
        // the input (0..31) of a vehicle that a name marks, 255 when none
        std::function<int(std::int32_t pojazd, const QString &nazwa)> numerWejscia;
        std::function<QString(std::int32_t idObszaru)> nazwaObszaru;
        // the stay-zone table the rules are added to, loaded by WyslijAlarmy
        std::function<std::unique_ptr<TOBXML_StrefyPobytu>()> tabelaStref;
    };

    TNW_EdycjaZleceniaAlarmy(QWidget &okno, TNW_EdycjaZleceniaLogika &logika, Uslugi uslugi = {});
    ~TNW_EdycjaZleceniaAlarmy();
    TNW_EdycjaZleceniaAlarmy(const TNW_EdycjaZleceniaAlarmy &) = delete;
    TNW_EdycjaZleceniaAlarmy &operator=(const TNW_EdycjaZleceniaAlarmy &) = delete;

    // Replaces the services (tests); the empty ones keep the program's defaults.
    void UstawUslugi(Uslugi uslugi);
    // The editor's flag of its controls being filled from a stage (their change handlers then
    // change nothing); none: never set.
    std::function<bool()> Wczytywanie;

    // --- the vehicle's thermometers ---
    int LiczbaTermometrow = 0;
    QStringList Termometry;
    std::vector<velmo::zlecenia::TTempInfo> InfoTermometrow;

    void WczytajTermometry(std::int32_t pojazd);
    void PokazTermometry();
    std::uint32_t MaskaDrzwi(std::int32_t pojazd) const;
    // The vehicle of the order was set or the order shown: its thermometers and door inputs
    // read again, the labels and the controls' states.
    void PojazdZmieniony();

    // --- enabling and showing ---
    void UstawKontrolkiTemperatur();
    void UstawTrybTemperatur(bool wspolne);
    void WlaczAlarmDrzwi(bool on);
    // both of the editing state's calls: the door box by the order vehicle's mask, the
    // temperature controls
    void WlaczAlarmy();

    // --- the current stage ---
    void PokazAlarmDrzwi();
    void PokazAlarmyTemperatur();
    void WyczyscAlarmDrzwi();
    void WyczyscAlarmyTemperatur();
    void ZapiszAlarmyTemperatur();
    // every stage loses both kinds of alarm
    void UsunAlarmyEtapow();
    // The rules of the order's alarms added to the stay-zone table (which stores and sends them).
    velmo::zlecenia::TWynikAlarmow WyslijAlarmy();

    // --- handlers ---
    void OpenDoorAlarmChkPropertiesChange();
    void GlobalTempAlarmsChkPropertiesChange();
    void TempChkPropertiesChange(int k); // k = 1..6
    void SaveTempAlarmsBtnClick() { ZapiszAlarmyTemperatur(); }
    void ClearTempAlarmsBtnClick();

    // The controls of row k (1..6), found by their names.
    struct Wiersz
    {
        QLabel *NameLbl = nullptr;
        QCheckBox *Chk = nullptr;
        QLabel *MinLbl = nullptr;
        QSpinBox *MinSE = nullptr;
        QLabel *MaxLbl = nullptr;
        QSpinBox *MaxSE = nullptr;
    };
    const Wiersz &WierszTemperatury(int k) const { return m_wiersze[std::size_t(k - 1)]; }

private:
    bool wczytywanie() const;
    bool saEtapy() const;
    velmo::zlecenia::TKontrolkiTemperatur kontrolki() const;

    TNW_EdycjaZleceniaLogika &m_logika;
    Uslugi m_uslugi;
    QCheckBox *m_drzwi = nullptr;
    QCheckBox *m_rozdzielaj = nullptr;
    QSpinBox *m_min = nullptr;
    QSpinBox *m_max = nullptr;
    QPushButton *m_zapisz = nullptr;
    QPushButton *m_usun = nullptr;
    std::array<Wiersz, velmo::zlecenia::kMaksTermometrow> m_wiersze{};
    // set while this part itself shows a stage's alarms in the controls
    bool m_pokazywanie = false;
};
