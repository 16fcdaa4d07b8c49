#pragma once

#include "agriculture/Qarn_EVObliczenia.h"
#include "agriculture/Qarn_EV_ROgol_Opcje.h"
#include "events/CacheDanychB.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TWierszeSzczegolow;

// The input lines of the machine-operation report's "Podsumowanie" page: which input states are
// listed (the device inputs chosen in the options, or the vehicle's virtual inputs and
// implements), each line's time, count, litres and distance from the chosen summary, and the
// implement rows under each line (five figures for a farm machine).
namespace Qarn_ROgRol_Wejscia {

// One element of the input table; element 0 holds no input, 1..32 the vehicle's inputs.
struct TGTabLinieInRec
{
    std::int32_t Bity = 0, Maska = 0; // virtual inputs: the expected bits and mask
    std::int32_t IkonaWl = -1;        // icon while on
    std::int32_t IkonaWyl = -1;       // icon while off
    std::int32_t Flagi = 0;           // bit 1: show the off icon
    std::int32_t Zapas = 0;           // implements: the component identifier
    QString NazwaWl, NazwaWyl;        // state-on and state-off names
    std::uint8_t Rodzaj = 0;          // 1 an implement line (an RFID component), 0 any other
};
inline constexpr int kElementyTablicy = 33;
using TGTabLinieIn1 = std::vector<TGTabLinieInRec>;

// One implement row of a line.
struct TPodsOgWeItemChild
{
    QString Nazwa, Podpis, Zapas;
    double Wartosc = 0;
};
using TPrzyrzadyLinii = std::vector<std::vector<TPodsOgWeItemChild>>;

// One input line as the list shows it.
struct TPodsOgWeItem
{
    std::int32_t Numer = -1;
    QString Nazwa, Czas, Ilosc, Litry, Dystans;
    QString Zapas = QStringLiteral(" ");
    std::vector<TPodsOgWeItemChild> Dzieci;
};

// The line list of a run: code n (1..32) the on state of input n, 100 + n its off state.
inline constexpr int kMaksLinii = 100;
struct TLinieWejsc
{
    TGTabLinieIn1 Tablica;
    std::vector<std::int32_t> Linie;
    int NumerWebasto = 0, NumerAgregat = 0; // inputs 1..32, 0 none
    TPrzyrzadyLinii Przyrzady;              // one element per line
};

// UstalLinieWejsc: the table from the vehicle's descriptions, the webasto ("WEBASTO on") and
// generator ("AGREGAT on") inputs, the input texts and icons of the detail rows (when given), and
// the lines of the ticked "Wejście 1".."Wejście 12": line 1 alone, then for n = 2..12 the on line
// when named and the off line when its name is not empty and holds no "Wejście".
void UstalLinieWejsc(TLinieWejsc &l, const TOCacheDanychB::OpisyWejsc &opisy,
                     const TRekOpcjeRolnictwo &o, TWierszeSzczegolow *wiersze = nullptr,
                     const std::function<QImage(std::int32_t)> &ikona = {});

// TablicaLiniiWirtualnych: element 0 empty, then the vehicle's virtual inputs (both names the
// input's name, bits and mask copied), then its RFID implements with an identifier (names the
// implement's, line kind 1, the identifier kept); the table holds at most 32 inputs. Nothing is
// added while the SN is not positive.
void TablicaLiniiWirtualnych(std::int32_t sn, const Qarn_EVObliczenia::ListaWejsc &wejscia,
                             const Qarn_EVObliczenia::ListaPrzyrzadow &przyrzady,
                             TGTabLinieIn1 &tablica);
// UstalLinieWirtualne: no webasto or generator; one line per element 1..32 with a state-on name.
void UstalLinieWirtualne(TLinieWejsc &l);

// The implement rows sized to the lines: five captioned rows for a farm machine (type 14), else
// one row without a caption; the first row of line i carries the state-on name of element i + 1.
void UstawPrzyrzady(TLinieWejsc &l, int tp1);
const QStringList &PodpisyPrzyrzadow();

// What a line's texts read besides the lines.
struct TKontekstWejsc
{
    const TGRekEV_PodsumowanieOgolne *Podsumowanie = nullptr; // the chosen period's summary
    bool Standardowe = false;                           // `cbWejStandardowe`: the device inputs
    bool PaliwoCAN = false;                             // the vehicle reports CAN fuel
    std::int32_t StawkaWebasto = 0, StawkaAgregatu = 0; // tenths of a litre per hour
    bool BezJednostek = false;                          // the unit switch
};

// WierszWejscia: the line at position p (from 1); false when there is no such line or summary.
bool WierszWejscia(const TLinieWejsc &l, int p, const TKontekstWejsc &k, TPodsOgWeItem &item);
// Every line produced, with its implement rows (WypelnijWejscia's content).
std::vector<TPodsOgWeItem> WierszeWejsc(const TLinieWejsc &l, const TKontekstWejsc &k);
// The value text of implement row `pos` of a line: hours of the minutes, litres, km, ha; an
// implement row without a caption shows nothing.
QString TekstPrzyrzadu(const TPodsOgWeItemChild &c, int pos);

} // namespace Qarn_ROgRol_Wejscia
