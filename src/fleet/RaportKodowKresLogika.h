#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/output/KomorkaDruku.h"
#include "tables/BXML_EwidencjaKodow.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TOEV_Odczyt;

// What "Raport RFID" computes: for the chosen vehicles and period, one row per code reading of
// their events (a coded event of the bar-code kind, the code in its text), linked to the code
// register's entry of the same code. The window (fleet/ui/RaportKodowKres) shows it.
namespace RaportKodowKres {

// The identifier kind of a code reading ("Kod kreskowy" in the name caches).
inline constexpr std::int32_t kKodKreskowy = 65121;
// A row without a register entry keeps this many characters of the code.
inline constexpr int kDlugoscKodu = 20;
inline constexpr int kLiczbaKolumn = 11;
// Column kinds.
enum Kolumna : int {
    Czas = 0,
    Kod = 1,
    Miasto = 2,
    Ulica = 3,
    Klient = 4,
    Kategoria1 = 5,
    Uwagi = 9,
    Pojazd = 10,
};
QString Naglowek(int rodzaj);
QStringList Naglowki();

// The register's look-up and the column files of the report.
inline constexpr char kPlikKolejnosci[] = "rpkodowkreskolejkol.cfg";
inline constexpr char kPlikWidocznych[] = "WyswKolEVKodyKres.cfg";
velmo::ColumnOrderSpec SpecyfikacjaKolejnosci();

struct TPojazdRFID
{
    std::int32_t Id = 0;
    std::int32_t SN = 0;
    QString Nazwa; // 40
};

// TRekWierszRFID: one code reading. The entry is a copy of the register's record taken when the
// row was linked, so that the register may be reloaded (after a change made in the register
// window) without leaving rows pointing at freed records.
struct TRekWierszRFID
{
    std::int32_t IdPojazdu = 0;
    TDateTime Czas = 0;
    QString NazwaPojazdu;
    std::optional<TRekBXML_EwidencjaKodow> Wpis;
    QString Kod; // the code as read, cut to 20; only for a row without an entry
};

// Whether an event is a code reading: bit 26 of its flags with the bar-code kind.
bool CzyOdczytKodu(const TRekZdarzenie &z);
// The code of a reading (its event text).
QString KodOdczytu(const TRekZdarzenie &z);

// The four passes of the event list, in the order every report of the program makes them:
// identifier changes, special days, virtual inputs and, when `od` is above 0, the period's
// boundary events.
struct TPrzebiegi
{
    std::function<void(std::int32_t sn, std::vector<TRekZdarzenie> &)> DniSpecjalne;
    std::function<void(std::int32_t sn, std::vector<TRekZdarzenie> &)> WejsciaWirtualne;
    // The program's own: the special-days and virtual-inputs tables.
    static TPrzebiegi Programu();
};
void PrzygotujZdarzenia(std::int32_t sn, std::vector<TRekZdarzenie> &lista, TDateTime od,
                        TDateTime doKonca, const TPrzebiegi &przebiegi);

// One row per code reading of the list, in list order, linked through the register's index.
void DodajWiersze(const std::vector<TRekZdarzenie> &lista, const TPojazdRFID &pojazd,
                  const velmo::TIndeksKodow &indeks, std::vector<TRekWierszRFID> &wiersze);

// The text of a row's cell of a column kind.
QString TekstKomorki(const TRekWierszRFID &w, int rodzaj);

// The row order: by the text of the column kind (plain character comparison), ascending or
// descending; equal texts by time, earlier first, whatever the direction.
std::vector<int> Posortuj(const std::vector<TRekWierszRFID> &wiersze, int rodzaj, bool malejaco);

// Links every row without an entry whose code equals the record's code exactly; the number of
// rows linked.
int PolaczWiersze(std::vector<TRekWierszRFID> &wiersze, const TRekBXML_EwidencjaKodow &wpis);

// Whether the download queue is idle: neither of its two queues runs or holds a request. The
// report empties the day cache only then (see TRaportKodowKres::KolejkaZajeta).
bool KolejkaPobieraniaBezczynna();

// The report's state and its steps. GUI thread.
class TRaportKodowKres
{
public:
    explicit TRaportKodowKres(const QString &folderTabel = QString());

    std::vector<TPojazdRFID> Pojazdy;
    TDateTime Od = 0, Do = 0; // the two dates (whole days)
    std::vector<TRekWierszRFID> Wiersze;
    std::vector<int> Kolejnosc; // the rows in their shown order
    int RodzajSortowania = Czas;
    bool Malejaco = false;
    TPrzebiegi Przebiegi = TPrzebiegi::Programu();

    TOBXML_EwidencjaKodow &Rejestr() { return *m_rejestr; }
    const velmo::TIndeksKodow &Indeks() const { return m_indeks; }

    // The period's rule: a To in the future becomes today; false when To lies before From.
    bool PoprawOkres(TDateTime dzis);
    // The register read anew from its file, with its index: a code registered in the register
    // window since the last computation is linked too.
    void WczytajRejestr();
    void WyczyscWiersze();
    // The chunked download of the vehicles' days from From − 2 to To + 3; false when it failed.
    bool Pobierz(TOEV_Odczyt &czytnik);
    // One vehicle: its days From..To read from the day cache, the passes, the rows.
    void PrzetworzPojazd(TOEV_Odczyt &czytnik, const TPojazdRFID &pojazd);
    // The rows in the order of a column kind; a second call on the same kind flips the direction
    // (the header's double click), another kind starts ascending.
    void SortujWg(int rodzaj);
    void Sortuj();
    const TRekWierszRFID *Wiersz(int pozycja) const; // in shown order, nil outside
    // Registers a code as the register window's "Dodaj" does, on the register read anew so that
    // neither window overwrites the other's codes: the two checks (their message, nothing stored),
    // the record added, sorted and saved, then every unlinked row of exactly that code linked.
    // Empty when it was stored; the message otherwise (a failed save too).
    QString Zarejestruj(TRekBXML_EwidencjaKodow wpis, int *polaczone = nullptr);

private:
    std::unique_ptr<TOBXML_EwidencjaKodow> m_rejestr;
    velmo::TIndeksKodow m_indeks;
    QString m_folderTabel;
};

} // namespace RaportKodowKres
