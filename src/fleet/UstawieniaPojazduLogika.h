#pragma once
// What the vehicle device settings dialogs send, without their widgets: the trailer door alarm's
// word 39 after the dialog (nothing after "Anuluj", also with a group), and the service interval
// and impact sensor words, KSY27 before KSY26, each failure with its own text.

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace velmo::flota {

// Word 39 to write and the SN list (joined by ",") to write it to.
struct TZapisAlarmuDrzwi
{
    QByteArray sn;
    std::int32_t slowo = 0;
};

// After the door alarm dialog: nothing when it was not left with "OK" (a cancelled dialog writes
// no vehicle, the group's included); otherwise the group's SNs when a group was chosen, else the
// vehicle's own SN.
std::optional<TZapisAlarmuDrzwi> ZapisAlarmuDrzwi(bool zatwierdzony, std::int32_t sn,
                                                  std::int32_t slowo, const QStringList &grupa);

// Sends one configuration word (TODostepXML::UstawParametrKSYS); the status.
using TUstawKSYS = std::function<int(QByteArrayView sn, std::int32_t numer, std::int32_t wartosc)>;

struct TWynikParametrow
{
    bool zapisano = false;
    QString blad; // the message for "Uwaga" when not saved
};

// "Zapisz ustawienia" of "Parametry": KSY27 first; on 200 `poKSY27` (the service reminders
// rebuilt), then KSY26. Either failure stops with its text and the status.
TWynikParametrow ZapiszParametry(std::int32_t sn, std::int32_t ksy27, std::int32_t ksy26,
                                 const TUstawKSYS &ustaw, const std::function<void()> &poKSY27);

// The twelve thermometer range values T1MIN, T1MAX .. T6MIN, T6MAX.
using TZakresyTermometrow = std::array<std::int32_t, 12>;

// The lines after the session line of "ZakresyTermometrowPojazdu" that saves the ranges for the
// SN text (one SN or a list joined by ","): the command, the SN and the twelve range lines.
QByteArrayList LinieZapisuZakresow(QByteArrayView sn, const TZakresyTermometrow &zakresy);
// "Zapisz ustawienia" sends the ranges only when one differs from the value read; a group save
// sends them always.
bool ZakresyDoWyslania(const TZakresyTermometrow &odczytane, const TZakresyTermometrow &wpisane,
                       bool grupowo);

// The limits of "Edycja ustawień pojazdu" as the settings save takes them.
struct TLimityUstawien
{
    std::int32_t maxV = 0, maxRPM = 0, maxTemp = 0, minTemp = 0;
    std::int32_t rpmJalowe = 0, rpmNiskie = 0, rpmWysokie = 0;
};
// The settings answer (PobierzUstawieniaPojazdu, status 200): MAXV, MAXRPM, MAXTEMP, MINTEMP,
// RPMJAL, RPML, RPMH and KS21 as whole numbers, each 0 when its tag is missing or no number.
struct TUstawieniaPojazdu
{
    TLimityUstawien limity;
    std::int32_t ks21 = 0;
};
TUstawieniaPojazdu UstawieniaZOdpowiedzi(QByteArrayView odpowiedz);
// Sends the settings (TODostepXML::ZapiszUstawieniaPojazdu): the SN text, the limits, KS21 and
// whether KS21 is left out; the status.
using TZapiszUstawienia = std::function<int(QByteArrayView sn, const TLimityUstawien &limity,
                                            std::int32_t ks21, bool bezKS21)>;
// "Zapisz innym" of the limits: the chosen SNs (this vehicle's included) joined by ",", always
// without KS21, so each vehicle keeps its own fuel counter scale. 0 when no SN was chosen.
int ZapiszLimityGrupowo(const std::vector<std::int32_t> &sny, const TLimityUstawien &limity,
                        const TZapiszUstawienia &zapisz);

} // namespace velmo::flota
