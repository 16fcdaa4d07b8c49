#pragma once

#include "core/Zdarzenie.h"
#include "events/CacheDanychB.h"
#include "reporting/operation/EV_ROgol_Opcje.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TWierszeSzczegolow;

// Which rows the operation report's summary grid and input grid have, in which order: each row is
// a kind number that the drawing turns into a caption and a value of the period summary. A figure
// is listed only when the vehicle's data can fill it, the options ask for it and the column chooser
// did not switch its key off.
namespace EV_ROgol_Podsumowanie {

// What the vehicle's events hold (each true when any event meets the condition), then the
// report's own overrides (invoices, aggregate inputs, the vehicle's fuel settings).
struct TDostepneDane
{
    std::array<bool, 6> Temperatura{};
    bool Paliwo = false;    // fuel-probe data
    bool PaliwoCAN = false; // CAN fuel data
    bool Obroty = false;
    bool BiegJalowy = false;
    bool ZmiennyLicznikPaliwa = false;
    bool Tacho = false;
    bool AlarmLicznika = false;
    bool Motogodziny = false;
    bool Uderzenia = false;
    bool AdBlue = false;
    std::array<bool, 4> Przedzial{};
    bool Faktury = false;
    bool Agregat = false;

    bool jakasTemperatura() const;
};
TDostepneDane OkreslDostepneDane(const std::vector<TRekZdarzenie> &zdarzenia);

// One entry of the period summary's table of defined events (its 32 places): the code (0 or less:
// unused) and its name, filled from the event names when empty.
struct TKodZdarzenia
{
    std::int32_t Kod = 0;
    QString Nazwa;
};

// What BudujWierszePodsumowania reads. The period summary itself is computed by the summary
// engine; only its defined-event table is needed here.
struct TKontekstPodsumowania
{
    const TDostepneDane *Dane = nullptr;
    const TRekOpcjeROgol *Opcje = nullptr;
    std::int32_t KSY12 = 0;
    std::int32_t KSY2 = 0;
    bool PracaNaPostoju = false; // CzyPracaNaPostoju of the window
    int NumerWebasto = 0;
    int NumerAgregat = 0;
    // The column chooser's keys; every key visible when not given.
    std::function<bool(int key)> Widoczny;
    std::vector<TKodZdarzenia> *Kody = nullptr;               // up to 32 entries
    std::function<QString(std::int32_t code)> NazwaZdarzenia; // the name caches when not given
};

// The summary grid's rows: 126 places (place n is grid row n + 1); kind 0 is a separator.
class TWierszePodsumowania
{
public:
    static constexpr int kMiejsca = 126;
    std::array<std::int32_t, kMiejsca> Rodzaje{};
    int Liczba = 0;

    // Appends the kind when the key is -1 or visible; a full list takes nothing more.
    void DodajWierszPodsumowania(std::int32_t kind, int key, const TKontekstPodsumowania &ctx);
    void BudujWierszePodsumowania(const TKontekstPodsumowania &ctx);
    int LiczbaWierszySiatki() const { return Liczba + 1; }
    std::vector<std::int32_t> lista() const { return {Rodzaje.begin(), Rodzaje.begin() + Liczba}; }
};

// The input grid's rows: 24 places; kind j shows input j under its name, 100 + j under its second
// name.
class TWierszeWejsc
{
public:
    static constexpr int kMiejsca = 24;
    std::array<std::int32_t, kMiejsca> Rodzaje{};
    int Liczba = 0;

    // `zaznaczone(j)`: "Wejście j" checked (1..12).
    void BudujWierszeWejsc(const TOCacheDanychB::OpisyWejsc &opisy,
                           const std::function<bool(int)> &zaznaczone);
    int LiczbaWierszySiatki() const { return Liczba + 1; }
    std::vector<std::int32_t> lista() const { return {Rodzaje.begin(), Rodzaje.begin() + Liczba}; }

private:
    void dodaj(std::int32_t kind);
};

// The first input (1..32) whose name is exactly the text; 0 when none.
int NumerWejscia(const TOCacheDanychB::OpisyWejsc &opisy, const QString &name);
inline int NumerWejsciaWebasto(const TOCacheDanychB::OpisyWejsc &opisy)
{
    return NumerWejscia(opisy, QStringLiteral("WEBASTO on"));
}
inline int NumerWejsciaAgregat(const TOCacheDanychB::OpisyWejsc &opisy)
{
    return NumerWejscia(opisy, QStringLiteral("AGREGAT on"));
}
// Whether some input named as an aggregate speed changes at some event.
bool DaneAgregatu(const TOCacheDanychB::OpisyWejsc &opisy,
                  const std::vector<TRekZdarzenie> &zdarzenia);

// The input texts and icons of the detail rows: kind 109 takes the input's name, kind 110 its
// second name; then up to ten icons of inputs 1..12 (the on icon of an input that is on, the off
// icon of one that is off when its flag word asks for it).
void PrzygotujWejscia(TWierszeSzczegolow &wiersze, const TOCacheDanychB::OpisyWejsc &opisy,
                      const std::function<QImage(std::int32_t iconId)> &ikona);

} // namespace EV_ROgol_Podsumowanie
