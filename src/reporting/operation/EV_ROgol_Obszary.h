#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "core/Zdarzenie.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/output/KomorkaDruku.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TOCacheUwag;

// The operation report's page "Obszary": every stay of the vehicle in each area over the
// computed range, under a head row per area with the count and the total time; optionally the
// in-cab communicator statuses sent inside an area; the total of the vehicle's operating areas;
// the stays per country with the distance driven there. Every row may carry a user note kept in
// the report-notes store.
namespace EV_ROgol_Obszary {

enum RodzajWiersza : std::uint8_t {
    Naglowek = 1,       // an area's head, also the operating-area total (id 0)
    Pobyt = 2,          // a stay in an area
    Komunikator = 3,    // a communicator status sent inside an area
    PobytWKraju = 10,   // a stay in a country
    NaglowekKrajow = 11 // the heading of the country stays
};

struct TRekPobytObszaru
{
    std::uint8_t Rodzaj = Pobyt;
    std::int32_t Id = 0; // the area (1, 2, 3), the country (10); 0 for the operating-area total
    QString Nazwa;       // up to 40: the area's name (1), the country's (10)
    TDateTime Wjazd = 0; // the entry event's time; a head keeps its area's first row's
    TDateTime Czas = 0;  // the stay (2, 10), the sum of the stays (1)
    std::int32_t Licznik = 0;         // odometer at entry (2, 3), metres driven in the country (10)
    std::int32_t Numer = 0;           // the stay's number in its area (2), the number of stays (1)
    QString Adres;                    // up to 250: the area's text (1)
    std::int32_t MaxPrzekroczony = 0; // minutes: the area's maximum when the stay was longer
    std::int32_t MinNieosiagniety = 0;  // minutes: the area's minimum when it was shorter
    QString Uwaga;                      // up to 100
    velmo::TColor KolorNapisuUwagi = 0; // 0 none
    velmo::TColor KolorTlaUwagi = 0;    // 0 none
    QString NazwaStatusu;               // up to 80 (3)
    QString TekstStatusu;               // up to 80 (3)
};
using ListaPobytow = std::vector<std::unique_ptr<TRekPobytObszaru>>;

// The notes of the page: report kind 4, the vehicle's SN, the row's entry time and its code.
inline constexpr std::int32_t kRodzajUwag = 4;
inline constexpr int kDlugoscUwagi = 100;
inline std::int32_t KodWiersza(const TRekPobytObszaru &w)
{
    return std::int32_t(w.Rodzaj) * 10000000 + w.Id;
}

inline constexpr char kObszarDzialania[] = "Obszar działania";
inline constexpr char kDopiskiDzialania[] = " [Obs. Działania]";
inline constexpr char kLacznieDzialania[] = "Łącznie w obszarze działania";

// What the build reads besides the events (each may be left empty: no name, no limits...).
struct TParametry
{
    std::function<std::int32_t(const TRekZdarzenie &)> Licznik; // the report's odometer source
    bool Komunikator = false; // "Dodaj do podsumowania obszarów informacje z komunikatora"
    QString NazwaPojazdu;     // as the window's vehicle field shows it
    std::int32_t SN = 0;
    TOCacheUwag *Uwagi = nullptr; // the program's notes when none
    std::function<QString(std::int32_t)> NazwaObszaru;
    std::function<QString(std::int32_t)> TekstObszaru;
    // minimum and maximum stay in minutes, 0 unset; false when unknown
    std::function<bool(std::int32_t, std::int32_t &, std::int32_t &)> ParametryObszaru;
    std::function<bool(const QString &, std::array<QString, 3> &)> KategorieObszaru;
    std::function<QString(std::int32_t)> NazwaZdarzenia; // a communicator status's name
    std::function<QString(int)> NazwaKraju;              // the country table, 0 empty
};

// The communicator status id an event carries (a coded event's code), 0 when none.
std::int32_t StatusKomunikatora(const TRekZdarzenie &e);
// Whether the events hold a communicator event (the heading of column 1 says so).
bool ZdarzeniaKomunikatora(const std::vector<TRekZdarzenie> &zdarzenia);

// TOEV_RaportOgolny.WyznaczObszary over [poczatek, koniec]: the stays and communicator lines
// grouped under their heads, the operating-area total, the country stays, the notes.
void WyznaczObszary(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime koniec,
                    TDateTime poczatek, const TParametry &p, ListaPobytow &wiersze);

// A note edited on a row: the text (cut to 100) and colours into the row and into the notes
// store under the row's key. False when the store could not write it (the row keeps it).
bool ZapiszUwage(TRekPobytObszaru &w, const QString &tekst, velmo::TColor napis, velmo::TColor tlo,
                 std::int32_t sn, TOCacheUwag *uwagi = nullptr);

inline constexpr int kRodzajeObszarow = 8;
inline constexpr int kKolumnaUwag = 7;

struct TKontekstKomorek
{
    const ListaPobytow *Wiersze = nullptr;
    bool EksportCSV = false;
    bool BrakWynikow = false;
    bool ZdarzeniaKomunikatora = false;
};

// TOEV_RaportOgolny.KomorkaObszary: the cell of a column kind and a grid row (row 0 headings).
void KomorkaObszary(int rodzaj, int wiersz, const TKontekstKomorek &ctx, TKomorkaDruku &k);

// The page's state in the report: the rows of the last build, the page's column order
// (evrpogolkolejkolbo.cfg; every kind is shown) and the run's communicator flag.
class TStronaObszarow
{
public:
    TStronaObszarow();
    ListaPobytow Wiersze;
    velmo::ColumnOrder Kolejnosc;
    bool BrakWynikow = true;
    bool ZdarzeniaKomunikatora = false;
    std::int32_t SN = 0; // of the last build: the key of its notes

    void Wyznacz(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime koniec, TDateTime poczatek,
                 const TParametry &p);
    void Wyczysc();
    TKontekstKomorek Kontekst(bool eksportCSV = false) const;
    int UlozKolumny();
    int LiczbaWierszy() const { return std::max<int>(1, int(Wiersze.size())); }
    // The row of a grid row; nullptr past the list.
    TRekPobytObszaru *Wiersz(int wiersz) const;
};

} // namespace EV_ROgol_Obszary
