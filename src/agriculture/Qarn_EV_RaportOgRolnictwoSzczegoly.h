#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "core/Zdarzenie.h"
#include "reporting/operation/EV_ROgol_ListaPodsumowania.h"
#include "reporting/operation/EV_ROgol_ProgiJazdy.h"
#include "reporting/operation/EV_ROgol_Przedzial.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The details of a summary item of the machine-operation report ("Podsumowanie", `cxSzczegPods`):
// the dated events behind the parameter, input line or period the user clicked last. The record,
// the insertion by time, the invoice neighbour search, the durations, the removal of the "off"
// details and the builders whose rules are the operation report's (tachograph states, one
// terminal code with its sum, the driving thresholds, the temperature preview) are those of the
// operation report's summary event list; the event classes, their texts and the maxima follow the
// farm rules below.
namespace Qarn_ROgRol_Szczegoly {

// One detail: time, class, the row kind it came from, location, description, marker (0 plain,
// 1 an "off" or "Wyjazd" detail, 255 an alarm), text and background colour (0: the list's
// default), position and a number (whole litres of a refuelling or invoice, minutes of an
// odometer failure).
using TRekSzczegolPods = EV_ROgol_ListaPodsumowania::TRekPozycjaPodsumowania;

inline constexpr velmo::TColor kTloSzczegolu = velmo::kolorRGB(255, 251, 240);
inline constexpr velmo::TColor kTloFaktury = velmo::kolorRGB(243, 253, 243);

// A virtual input line: defined by an input pattern (mask and expected bits) or, for an implement
// made from an RFID component, by its identifier.
struct TLiniaWirtualna
{
    QString Nazwa;
    std::uint32_t Bity = 0, Maska = 0;
    std::int32_t Identyfikator = 0;
    std::uint8_t Rodzaj = 0; // 0 pattern, 1 identifier
};

// What the builders read of the run and of the window.
struct TKontekstSzczegolow
{
    // the day-range list, and every report row of the run
    const std::vector<TRekWierszSzczegolow *> *Wiersze = nullptr;
    const TListaWierszySzczegolow *WszystkieWiersze = nullptr;
    TDateTime Od = 0, Do = 0; // the typed period, both ends included
    QString Okres;            // the chosen advanced period's name; empty for "Całość"
    bool BrakOFFWe = false;   // `cbBrakOFFWe`
    bool WejStandardowe = true; // `cbWejStandardowe` (the kind text in front of a description)
    const std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> *Faktury = nullptr;
    std::int32_t KSY11 = 0;
    bool Temperatura1 = false, Temperatura2 = false; // the run's presence flags
    const std::vector<EV_ROgol_ProgiJazdy::TRekProgJazdy> *Progi = nullptr;
    const std::vector<TRekZdarzenie> *Zdarzenia = nullptr; // the events the thresholds point into
    std::function<TDateTime()> Teraz;                     // velmo::now when empty
};

// The details list with its window state.
class TSzczegolyPods
{
public:
    const std::vector<TRekSzczegolPods> &Pozycje() const { return m_lista.Pozycje(); }
    int Liczba() const { return int(m_lista.Pozycje().size()); }
    const TRekSzczegolPods *Pozycja(int a) const; // from 1

    std::int32_t Rodzaj = 0;  // the current details kind, 0 none
    std::int32_t Kod = 0;     // the code id of kind 25
    int LiczbaWezlow = 1;     // the nodes shown: the count, at least 1
    bool SaSzczegoly = false; // details present

    // A new run: the list emptied, the kind forgotten.
    void Zresetuj();

    // Kinds 1 to 23 and 27; false (nothing done) for kind 0, or for the current kind unless
    // forced.
    bool ListaZdarzen(std::int32_t rodzaj, bool wymus, const TKontekstSzczegolow &k);
    // The fastest speed-excess row of the period; false, the list untouched, without one.
    bool LiniaMaksPredkosci(const TKontekstSzczegolow &k);
    // The highest interval engine speed of the period; false without a row in the period.
    bool LiniaMaksObrotow(const TKontekstSzczegolow &k);
    void LinieProgow(const TKontekstSzczegolow &k);
    // `interwal`: the text of "Nie częściej niż:" (3 minutes when not a number).
    void PodgladTemperatury(const QString &interwal, bool alarmy, const TKontekstSzczegolow &k);
    // Kind 26; false (nothing done) unless forced.
    bool ListaKartKierowcow(bool wymus, const TKontekstSzczegolow &k);
    // Kind 25 with its "Suma: " line; false for code 0.
    bool ListaKoduTerminala(std::int32_t kod, const TKontekstSzczegolow &k);
    void ListaLiniiMaska(const TLiniaWirtualna &linia, const TKontekstSzczegolow &k);
    void ListaLiniiId(const TLiniaWirtualna &linia, const TKontekstSzczegolow &k);

    // A click on a summary parameter by its id: true when the panel is to be refreshed (ids
    // 1..102). `kodLicznika(i)` is the code of entry i (from 0) of the whole report's code table.
    bool KlikParametru(std::int32_t id, const TKontekstSzczegolow &k,
                       const std::function<std::int32_t(int)> &kodLicznika);

    // How an input line id leads to its details.
    struct TLinieWejsc
    {
        bool Standardowe = true;             // `cbWejStandardowe`
        std::function<int(int id)> KodLinii; // the line's code (1..32, 101..132), 0 when none
        int LiczbaLinii = 0;                 // virtual line descriptors
        std::function<const TLiniaWirtualna *(int kod)> Linia; // the descriptor at a code
    };
    // A click on an input line: true when a builder ran.
    bool KlikWejscia(int idLinii, const TLinieWejsc &l, const TKontekstSzczegolow &k);

    // The steps, open for the tests.
    static std::int32_t KlasaWiersza(const TRekWierszSzczegolow &w, std::int32_t rodzaj,
                                     QString &opis);
    void DodajFaktury(const std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> &faktury);
    void PorownajZFakturami(std::int32_t ksy11);

    // The kind text of a details row ("Stacyjka ON", "Faktura:", ...; empty for others).
    static QString TekstRodzaju(std::int32_t klasa);
    // The three texts of details row a (from 1): the day name with the short date-time, the
    // description (with `cbWejStandardowe` the kind text, a blank and the item's text), the
    // location; false outside the list.
    bool WierszSzczegolu(int a, bool wejStandardowe, QString &czas, QString &opis,
                         QString &lokalizacja) const;

private:
    void zakoncz();
    void ustaw(std::vector<TRekSzczegolPods> pozycje);
    EV_ROgol_ListaPodsumowania::TKontekstListy kontekstListy(const TKontekstSzczegolow &k,
                                                             bool okres);
    std::vector<TRekWierszSzczegolow *> m_wybrane; // the rows handed to the shared builders
    EV_ROgol_ListaPodsumowania::TListaPodsumowania m_lista;
};

// Whether a row lies in the chosen advanced period (always for the whole).
bool WOkresieZaawansowanym(const TRekWierszSzczegolow &w, const QString &okres);

} // namespace Qarn_ROgRol_Szczegoly
