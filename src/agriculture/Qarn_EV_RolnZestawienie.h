#pragma once

#include "agriculture/Qarn_EVObliczenia.h"
#include "agriculture/Qarn_EV_RolnZestawienieOpcje.h"
#include "agriculture/Qarn_EV_RolnZestawieniePivot.h"
#include "core/DateTime.h"
#include "core/Zdarzenie.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TOQarn_BXML_KompRolnicze;

// One stay of one vehicle on one field, later one pivot row (every figure the run does not set
// stays 0).
struct TRekRolObszary
{
    std::uint8_t Ruch = 0; // the ignition mark of the stay's implement period
    QString Przyrzad, Kierowca, Obszar;
    TDateTime Start = 0, Czas = 0; // Czas: the duration in days
    std::int32_t IdPojazdu = 0, SN = 0, IdObszaru = 0, A = 1, B = 0;
    std::int32_t Motogodziny = 0; // engine minutes
    std::int32_t LicznikWjazdu = 0; // metres, the vehicle odometer of the entry event
    double ZuzycieCAN = 0, SrednieCAN = 0, Zuzycie = 0, Srednie = 0;
    double CalkowiteCAN = 0, Calkowite = 0, PozaCAN = 0, Poza = 0;
    double KosztZuzycie = 0, KosztZuzycieCAN = 0, KosztPoza = 0, KosztPozaCAN = 0;
    // the coverage results
    std::uint8_t WynikiObecne = 0, Policzone = 0;
    double GrObsPokr = 0, Dyst = 0, PowPrzyrz = 0, PrBezWykl = 0, PrZWykl = 0, DystNa1ha = 0;
    double ZuzycieCANNa1ha = 0, SrednieCANNa1ha = 0, ZuzycieNa1ha = 0, SrednieNa1ha = 0;
    double Efektywnosc = 0;
    double PowBrutto = 0, PowNetto = 0; // m2
    std::int32_t Szerokosc = 0;         // cm, -1 without an implement name
    std::uint8_t ZnacznikWejscia = 0;   // 1 defined, 2 an undefined pattern
    std::uint8_t RodzajPrzyrzadu = 0;   // 1 component, 0 virtual input

    TDateTime Koniec() const { return Start + Czas; }
};

// A chosen vehicle with its stays.
struct TPojazdRekZestawienia
{
    std::int32_t Id = 0, SN = 0, Rodzaj = 0;
    QString Nazwa;
    std::vector<std::unique_ptr<TRekRolObszary>> Pobyty;
};

// A field as the run needs it: its name and areas in square metres.
struct TPoleZestawienia
{
    QString Nazwa;
    double Powierzchnia = 0, PowierzchniaNetto = 0;
};

// The fields-and-machines summary without its window: the stays of a vehicle on the fields,
// their split by implements, the drops, the rows, the coverage answer and the fuel costs.
namespace Qarn_EV_RolnZestawienie {

// The stays of the events on the fields (WyznaczPobyty): walking from the first event at or
// after `od` to the last not after `doKonca`, a stay opens at each event holding an area the
// previous walked event did not hold and ends at the first event without it (or the last
// walked one). Sorted by field, then start; areas that `pole` does not know as fields dropped.
std::vector<std::unique_ptr<TRekRolObszary>>
WyznaczPobyty(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime od, TDateTime doKonca,
              const std::function<std::optional<TPoleZestawienia>(std::int32_t)> &pole);

// The name of an input pattern that no virtual input defines: "Niezdefiniowane [2,4]" for bits
// 1 and 3 of (bits AND mask), "[0]" when none of bits 0..11 is set.
QString NazwaNiezdefiniowanego(std::int32_t bity, std::int32_t maska);

// What the split needs of the vehicle and the options.
struct TKontekstPodzialu
{
    std::int32_t SN = 0;
    int Rodzaj = 0;
    bool Wirtualne = false, Komponenty = false, BezSkokowPaliwa = false;
    bool MinCzasy = false;
    std::function<std::int32_t(std::int32_t idObszaru)> MinimalnyCzas;
    const Qarn_EVObliczenia::ListaWejsc *Wejscia = nullptr;
    const TOQarn_BXML_KompRolnicze *Przyrzady = nullptr;
    std::function<QString(std::int32_t)> NazwaKomponentu;
    std::function<QString(std::int32_t)> NazwaKierowcy;
};

// Whether the field's minimum stay is at least the span in whole minutes (a stay under one
// minute goes even on a field without a minimum).
bool PonizejMinimum(const TKontekstPodzialu &k, std::int32_t idObszaru, TDateTime czas);

// One stay split by its implement periods: the first period makes the stay itself, later ones
// copies; the periods are given (OkresyPrzyrzadow's result). False when the stay is dropped.
bool PodzielPobyt(TRekRolObszary &s, const Qarn_EVObliczenia::ListaOkresow &okresy,
                  const TKontekstPodzialu &k,
                  std::vector<std::unique_ptr<TRekRolObszary>> &dodatkowe);

// The drops after the split (unless undefined inputs are kept): undefined-pattern stays of
// virtual inputs, then stays under the field's minimum.
void UsunPobyty(std::vector<std::unique_ptr<TRekRolObszary>> &pobyty, const TKontekstPodzialu &k,
                bool niezdefiniowane);

// By vehicle id, then end, then field id.
void SortujWiersze(std::vector<TRekRolObszary *> &wiersze);

// The answer of the coverage exchange into the rows (NR = 1-based position): results present
// only with both field areas above 0 and the zero-distance option or a distance above 0.
void CzytajWynikPokrycia(const std::vector<TRekRolObszary *> &wiersze, const QByteArray &odpowiedz,
                         bool zeroweDystanse);

// One fuel invoice as the costs need it.
struct TFakturaKosztu
{
    TDateTime Data = 0;
    double KosztSetne = 0; // I_KST, hundredths
    double Litry = 0;
};
// The price of a day from the invoices sorted by date: the last one whose day is not later;
// cost / litres, 0 when the litres are 0 or there is none.
double CenaZFaktur(const std::vector<TFakturaKosztu> &posortowane, TDateTime dzien);
// The four costs of a row at a price.
void UstawKoszty(TRekRolObszary &w, double cena);

// The pivot row of a stay, only when its figures were computed.
std::optional<TRekPokryciePol> WierszPivota(const QString &pojazd, const TRekRolObszary &s);

// The skipped-vehicle alert's text: each name after two blanks, CR LF between.
QString TekstPominietych(const QStringList &nazwy);

} // namespace Qarn_EV_RolnZestawienie
