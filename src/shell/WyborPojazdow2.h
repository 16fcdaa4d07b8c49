#pragma once

#include "server/ZrodloPojazdow.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// What the detailed vehicle picker ("Szczegółowy wybór pojazdów") computes, apart from its
// window: the rows made of the vehicle base, the twelve filters, the sort, the marks with their
// drag display, and the results the caller reads. Texts are kept as the cp1250 bytes of their
// short strings, because the filters and the sort compare them byte by byte.
namespace velmo {

struct TRekWierszWyboru
{
    std::int32_t IdPojazdu = 0;
    std::array<QByteArray, 4> Kategorie;                // 40 each
    QByteArray SN;                                      // decimal text, 20
    QByteArray Nazwa, Marka, Rejestracja, Kolor, Haslo; // 40 each
    std::array<QByteArray, 4> Kierowcy;                 // 40 each
    QByteArray Telefon;
};

// One record of the selection: the vehicle id and a spare word (callers put 88 there; it is not
// read).
struct TRekWybranyPojazd
{
    std::int32_t IdPojazdu = 0;
    std::int32_t Zapas = 0;
    friend bool operator==(const TRekWybranyPojazd &, const TRekWybranyPojazd &) = default;
};

class VehiclePicker
{
public:
    // The filter boxes, in the order of their labels.
    enum Filtr : int {
        Kat1,
        Kat2,
        Kat3,
        Kat4,
        NumerSeryjny,
        Kod,
        Marka,
        Rejestracja,
        Kolor,
        Haslo,
        Kierowca,
        Telefon,
        LiczbaFiltrow
    };
    static constexpr int kLiczbaKolumn = 10;

    // --- set by the caller before showing ---
    char TrybWyboru = 'W';                        // 'W' many vehicles, 'P' one vehicle
    std::int32_t PomijanyPojazd = 0;              // 0 or -1: none
    std::int32_t FiltrTP1 = 0;                    // 1 or more: only that TP1; reset on closing
    std::unordered_set<std::int32_t> DozwoloneSN; // empty: every vehicle
    std::vector<TRekWybranyPojazd> Wybrane;
    // --- results ---
    std::int32_t Wynik = 0;
    std::vector<TRekWybranyPojazd> WybraneKolejno;
    QString WybranaNazwa;
    std::int32_t WybranySN = 0;

    // Where the rows come from: the vehicle base, and category names by id (the name caches).
    std::function<std::vector<TDanePojazdu>()> pojazdy;
    std::function<QString(std::int32_t)> nazwaKategorii;

    void WyczyscWybor();
    // Every vehicle of the base into Wybrane (base order), Wynik 1, nothing shown.
    void WybierzWszystkie();

    // The showing: Wynik 0, the rows rebuilt, the filter lists refilled, filtered and sorted, the
    // marks set from Wybrane.
    void Pokaz();
    void BudujWiersze();
    void Filtruj();
    bool PasujeDoFiltrow(const TRekWierszWyboru &row) const;
    // true when a is sorted before b in the current column and direction
    bool PorownajWiersze(const TRekWierszWyboru &a, const TRekWierszWyboru &b) const;

    // Filters: the text of a box (as typed) and its drop-down list (distinct or repeated values,
    // sorted alphabetically without regard to case).
    void UstawFiltr(int box, const QString &text);
    QString TekstFiltru(int box) const { return m_filtry[static_cast<size_t>(box)]; }
    QStringList ListaFiltru(int box) const { return m_listy[static_cast<size_t>(box)]; }
    void WypelnijFiltry();

    // Sorting: a click on the header of a column.
    void KliknijNaglowek(int column);
    int KolumnaSortowania() const { return m_kolumna; }
    bool Rosnaco() const { return m_rosnaco; }

    // The visible rows (0-based here; the table shows them from its first data row).
    int LiczbaWidocznych() const { return static_cast<int>(m_widoczne.size()); }
    const TRekWierszWyboru &Widoczny(int i) const
    {
        return m_wiersze[static_cast<size_t>(m_widoczne[static_cast<size_t>(i)])];
    }
    int LiczbaWierszy() const { return static_cast<int>(m_wiersze.size()); }
    // The cell text of a visible row (column 0 its number from 1).
    QString Tekst(int visibleRow, int column) const;

    // Marks: the mark decides the result, the shown mark is painted; they differ only while a
    // drag is under way.
    bool Znacznik(std::int32_t vehicleId) const;
    bool ZnacznikWidoczny(std::int32_t vehicleId) const;
    bool ZnacznikWiersza(int visibleRow) const { return Znacznik(Widoczny(visibleRow).IdPojazdu); }
    bool PokazanyZnacznikWiersza(int visibleRow) const
    {
        return ZnacznikWidoczny(Widoczny(visibleRow).IdPojazdu);
    }
    void OdwrocZnacznik(int visibleRow);
    void ZaznaczWidoczne(bool on);
    // A drag: the press starts it without an anchor, the row under the press unchanged; each move
    // to another data row shows the opposite marks up to it; the release makes them the marks.
    void PoczatekPrzeciagania();
    void PrzeciagnijDo(int visibleRow);
    void ZatwierdzZnaczniki();
    bool Przeciaganie() const { return m_przeciaganie; }

    // "OK" with the table's current visible row (-1 none): the results are set; the window then
    // closes whatever the outcome.
    void Potwierdz(int currentVisibleRow);
    // Closing by any way: FiltrTP1 back to 0.
    void Zamknij() { FiltrTP1 = 0; }
    // The visible rows as "name;registration;serial number" lines.
    QStringList ListaWidocznych() const;

private:
    struct Znaczniki
    {
        bool znacznik = false;
        bool pokazany = false;
    };
    void sortuj();
    const QByteArray &wartoscKolumny(const TRekWierszWyboru &row, int column) const;

    std::vector<TRekWierszWyboru> m_wiersze;
    std::vector<int> m_widoczne;
    std::unordered_map<std::int32_t, Znaczniki> m_znaczniki;
    std::array<QString, LiczbaFiltrow> m_filtry;
    // the filters as the rows are compared with them: cp1250, a..z upper-cased
    std::array<QByteArray, LiczbaFiltrow> m_wzorceFiltrow;
    std::array<QStringList, LiczbaFiltrow> m_listy;
    int m_kolumna = 0;
    bool m_rosnaco = true;
    bool m_przeciaganie = false;
    int m_kotwica = -1;
};

// The report windows' two uses of the shared picker, every vehicle offered. `pokaz` shows the
// picker modally and returns when it closed (the window's exec, or a test that answers it).
// One vehicle: the chosen id (the picker gives the id as its result in this mode), -1 when none.
std::int32_t wybierzJedenPojazd(VehiclePicker &d, const std::function<void()> &pokaz);
// Several: the picker opens with the given list marked (the spare word 88, as every caller
// writes it); the chosen ids in the picker's order, empty when the choice was cancelled.
std::vector<std::int32_t> wybierzWielePojazdow(VehiclePicker &d,
                                               const std::vector<std::int32_t> &lista,
                                               const std::function<void()> &pokaz);

} // namespace velmo
