#pragma once

#include "orders/NW_Zlecenia.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TOBXML_StrefyPobytu;

// The door and temperature alarms of an order: the vehicle's thermometers and door inputs, the
// per-stage alarm records and the stay-zone rules sent with the order. The window part
// (planning/ui/NW_EdycjaZleceniaAlarmyOkno.h) shows them in the editor's controls.
namespace velmo::zlecenia {

// Six rows of thermometer controls: a vehicle with more thermometers has only its first six used.
inline constexpr int kMaksTermometrow = 6;
// The input number of a vehicle that has no input of a name.
inline constexpr int kBrakWejscia = 255;

inline const QString kAlarmOtwarciaDrzwi = QStringLiteral("Nieautoryzowane otwarcie drzwi");
inline const QString kAlarmTemperatury = QStringLiteral("Alarm temperatury");

// A thermometer as the server names it: its name and its default limits.
struct TTempInfo
{
    QString Name;
    std::int32_t Min = 0;
    std::int32_t Max = 0;
};

// The texts of the elements "<T1>".."</T1>", "<T2>".. of a thermometer answer, in order: the first
// k whose opening or closing tag is missing ends the list.
QStringList ParsujTermometry(const QString &tekst);
// "name;min;max" of each entry; a limit that is not an integer is 0.
std::vector<TTempInfo> InfoTermometrow(const QStringList &termometry);

// The vehicle's thermometers: the entries as the server gave them, their limits, and how many of
// them the controls show (at most six; 0 when the server did not answer).
struct TTermometryPojazdu
{
    QStringList Termometry;
    std::vector<TTempInfo> Info;
    int Liczba = 0;
};
// The thermometers of an answer's whole text.
TTermometryPojazdu TermometryZOdpowiedzi(const QString &tekst);

// The door input mask of a vehicle whose input number of a name (0..31, 255 = none) is given:
// "Drzwi otwarte" alone when the vehicle has it, else "Lewe drzwi otwarte" and "Prawe drzwi
// otwarte" together.
std::uint32_t MaskaDrzwi(const std::function<int(const QString &nazwa)> &numerWejscia);

// The door box of a stage changed (by the user): checked adds the door alarm with the vehicle's
// mask, unchecked removes every input-line alarm.
void ZmienAlarmDrzwi(TNW_CommisionStage &etap, bool zaznaczony, std::uint32_t maska);

// What the temperature controls hold when the alarms are saved.
struct TWierszTemperatury
{
    bool Wlaczony = true;
    std::int32_t Min = 0;
    std::int32_t Max = 0;
};
struct TKontrolkiTemperatur
{
    bool Rozdzielaj = false;       // "Rozdzielaj temperatury": a limit per thermometer
    std::int32_t Min = 0, Max = 0; // the common limits
    std::array<TWierszTemperatury, kMaksTermometrow> Wiersze{};
};
// The stage's temperature alarms replaced by one per thermometer shown (`liczba` of them).
void ZapiszAlarmyTemperatur(TNW_CommisionStage &etap, const QStringList &termometry, int liczba,
                            const TKontrolkiTemperatur &kontrolki);
// Every stage loses both kinds of alarm (the vehicle changed).
void UsunAlarmyEtapow(TNW_Commision &zlecenie);

// The rules of the order's alarms added to the loaded stay-zone table, which stores and sends
// each of them: one door rule over the areas of the stages with a door alarm, one temperature
// rule for each stage but the last. `nazwaObszaru` gives an area's name (empty when unknown).
struct TWynikAlarmow
{
    int Reguly = 0;   // rules added
    int Status = 200; // the first failed export's status, 200 when every one was sent
};
TWynikAlarmow WyslijAlarmy(const TNW_Commision &zlecenie, std::int32_t sn,
                           TOBXML_StrefyPobytu &tabela,
                           const std::function<QString(std::int32_t id)> &nazwaObszaru);

} // namespace velmo::zlecenia
