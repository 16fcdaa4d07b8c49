#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "core/Zdarzenie.h"
#include "reporting/operation/EV_ROgol_Dzienne.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/output/KomorkaDruku.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The operation report's page "Sumy": the vehicle's activity over the computed range totalled in
// groups chosen by four boxes (by area, by driver identifier, by advanced-period name, home or
// abroad). A group counts the separate runs of its events and sums the event summaries of those
// runs; one event may count in several groups (every area x identifier combination it carries).
namespace EV_ROgol_Sumy {

// The four boxes above the grid: "Obszary", "Identyfikatory", "Okresy", "Kraj / zagr".
struct TGrupowanie
{
    bool Obszary = false;
    bool Identyfikatory = false;
    bool Okresy = false;
    bool KrajZagr = false;
    int Liczba() const { return int(Obszary) + int(Identyfikatory) + int(Okresy) + int(KrajZagr); }
    bool Zaznaczony(int rodzaj) const;
};

inline constexpr velmo::TColor kKlucz1 = velmo::kolorRGB(255, 251, 240);
inline constexpr velmo::TColor kKlucz2 = velmo::kolorRGB(245, 241, 230);

struct TRekGrupaSum
{
    std::int32_t Obszar = -1;        // -1: not grouped by area, or the event is in none
    std::int32_t Identyfikator = -1; // -1: not grouped by identifier, or the event has none
    QByteArray NazwaOkresu;          // cp1250, up to 40; empty when not grouped by period
    std::uint8_t Kraj = 1;           // 1 home, 0 abroad; 1 when not grouped so
    std::int32_t Ilosc = 0;          // "Ilość": the runs added
    TDateTime Czas = 0;
    TDateTime CzasJazdy = 0;
    std::int32_t Dystans = 0; // metres
    std::int32_t Tankowania = 0;
    std::int32_t Ubytki = 0;
    double Zatankowano = 0;
    double Ubylo = 0;
    std::int32_t VMax = 0;
    std::int32_t VSrednia = 0;
    std::int32_t PrzekroczeniaPredkosci = 0;
    std::int32_t ObrotyMax = 0;
    std::int32_t PrzekroczeniaObrotow = 0;
    std::int32_t ZanikiZasilania = 0;
    double ZuzycieCAN = 0;
    double SrednieZuzycieCAN = 0;
    QString NazwaObszaru;        // empty for an id of 0 or below
    QString NazwaIdentyfikatora; // empty for an id of 0 or below
    std::int32_t OstatnieZdarzenie = -10;
    std::int32_t PoczatekRunu = -1; // while building: the open run's first event
    std::array<velmo::TColor, 3> KoloryKlucza{kKlucz1, kKlucz1, kKlucz1};
};
using ListaGrup = std::vector<std::unique_ptr<TRekGrupaSum>>;

// The names of a new group: the area's name and the driver's name of the report's vehicle and
// the identifier (asked for ids above 0 only).
struct TNazwy
{
    std::function<QString(std::int32_t)> Obszar;
    std::function<QString(std::int32_t)> Identyfikator;
};

// TOEV_RaportOgolny.WyznaczSumy over [poczatek, koniec]: the groups, each summed over its runs
// (a run starts at an event that is not the group's last + 1 and ends at the first later event
// that does not belong to the group, or at the range's last event), finished, sorted and
// coloured. `oblicz` gives the summary of events first..last with the report's options.
void WyznaczSumy(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime koniec, TDateTime poczatek,
                 const TGrupowanie &grupowanie, const EV_ROgol_Dzienne::TObliczZakres &oblicz,
                 const TNazwy &nazwy, ListaGrup &grupy);

// The mean speed (distance x 60 / driving minutes, integer steps, then km/h, capped at the
// maximum) when the group drove a minute or more, and the CAN average when it drove at all.
void ZakonczGrupe(TRekGrupaSum &g);
// Ascending by the area name, the identifier name, the period name (bytes, "zzzz" for an empty
// text) and "1" home / "2" abroad; then the alternating key colours.
void SortujIKoloruj(ListaGrup &grupy);

inline constexpr int kRodzajeSum = 20;
inline constexpr velmo::TColor kTloNaglowka = velmo::kolorRGB(242, 0, 71);

struct TKontekstKomorek
{
    const ListaGrup *Grupy = nullptr;
    bool EksportCSV = false;  // units left out
    bool BrakWynikow = false; // every data cell empty
};

// TOEV_RaportOgolny.KomorkaSumy: the cell of a column kind and a grid row (row 0 the headings).
void KomorkaSumy(int rodzaj, int wiersz, const TKontekstKomorek &ctx, TKomorkaDruku &k);
// The grouping kinds 0..3 are painted on a vertical gradient of their background.
inline bool KomorkaGradientowa(int rodzaj)
{
    return rodzaj >= 0 && rodzaj <= 3;
}

// Whether a kind is shown: a grouping kind by its box, "Ilość" always, the others by their entry
// of the report's column chooser (`zaznaczona` asked with the entry's name).
bool PokazanaSumy(int rodzaj, const TGrupowanie &grupowanie,
                  const std::function<bool(const QString &)> &zaznaczona);
// The chooser's entry of a kind; empty for the grouping kinds and "Ilość".
QString WpisWyboru(int rodzaj);
// The ticked grouping kinds in their order (the leading columns of the page's order).
std::vector<int> KolumnyGrupujace(const TGrupowanie &grupowanie);

// The page's state in the report: the four boxes (kept for the window's lifetime), the groups of
// the last build and the page's column order (evrpogolkolejkolps.cfg, the ticked grouping kinds
// always first).
class TStronaSum
{
public:
    TStronaSum();
    TGrupowanie Grupowanie;
    ListaGrup Grupy;
    velmo::ColumnOrder Kolejnosc;
    bool BrakWynikow = true;

    void Wyznacz(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime koniec, TDateTime poczatek,
                 const EV_ROgol_Dzienne::TObliczZakres &oblicz, const TNazwy &nazwy);
    void Wyczysc();
    TKontekstKomorek Kontekst(bool eksportCSV = false) const;
    // The order rebuilt (the ticked grouping kinds, then the file's order, missing kinds
    // appended) and left with the kinds shown; the grid's column count.
    int UlozKolumny(const std::function<bool(const QString &)> &zaznaczona);
    // The grid's rows: the groups, at least one.
    int Wiersze() const { return std::max<int>(1, int(Grupy.size())); }
};

} // namespace EV_ROgol_Sumy
