#pragma once

#include "core/DateTime.h"
#include "tables/BXML_WejsciaWirtualne.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// What the window "Wejścia wirtualne" computes for one vehicle, apart from its widgets: the shown
// list of the vehicle's virtual inputs (sorted by name), the selected record, the names of the
// three kinds, "Zastosuj", the copy to other vehicles, the export and the import, and the archive
// of older names of one record. It works on its own instance of the table, made with it.
class TWejsciaWirtualneLogika
{
public:
    using TRek = TRekBXML_WejscieWirtualne;

    explicit TWejsciaWirtualneLogika(const QString &folder = QString());

    std::unique_ptr<TOBXML_WejsciaWirtualne> Tabela;
    std::int32_t SN = 0;
    std::vector<TRek *> Lista; // the vehicle's records, not kind records
    TRek *Wybrany = nullptr;
    std::array<QString, 3> NazwyRodzajow; // the texts of "Rodzaj1:".."Rodzaj3:"

    // --- seams (the window's and the table's by default; tests replace them) ---
    // The window's two box lists as bits (expected states, mask); unset: nothing is stored.
    std::function<std::pair<std::int32_t, std::int32_t>()> Pola;
    // The vehicle picker (several, none chosen at first, `oznaczone` marked): the chosen SNs,
    // nothing when cancelled or empty.
    std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &oznaczone)>
            WybierzPojazdy;
    // The number of vehicles of the vehicle base (a choice of all of them imports unfiltered).
    std::function<int()> LiczbaPojazdowBazy;
    std::function<void(const QString &text, const QString &caption)> Komunikat;
    // The server: the delete by an SN list, the send of one slice and the pull with a filter.
    std::function<int(const QString &klucz)> UsunNaSerwerze;
    std::function<int(const std::vector<TRek *> &porcja)> WyslijPorcje;
    std::function<int(const QString &filtr)> PobierzZSerwera;
    // The export's progress: called with (slices done, slices) before the first and after each.
    std::function<void(int, int)> Postep;

    static constexpr int kPorcja = 101;

    // The table with its kinds, the kind names, the shown list and row 0 selected.
    void Wczytaj(std::int32_t sn);
    void ZbudujListe();
    // The boxes into the selected record (before every change of selection, add, apply, copy).
    void ZapiszPola();
    // A row chosen (-1: none): the boxes go to the previous record first.
    void Wybierz(int wiersz);
    int WierszWybranego() const;

    // "Dodaj": a new input of the vehicle expecting input 1 on (I_LI 1, mask empty), selected.
    TRek *Dodaj(const QString &nazwa, std::int32_t rodzaj);
    // "Usuń": the selected record out of the table; row 0 selected when rows remain.
    void Usun();
    // "Zastosuj": the kind names into their records and the global state, the table saved, the
    // virtual-input stamp moved on. False when the file could not be written.
    bool Zastosuj();
    // "Przypisz innym": every chosen vehicle (not this one) gets copies of the shown inputs in
    // place of its own. The number of vehicles written.
    int PrzypiszInnym(const std::vector<std::int32_t> &sns);
    // The vehicles that have records in the table (the export's marks).
    std::vector<std::int32_t> PojazdyZRekordami() const;
    // "Eksportuj na serwer": true when everything was sent (false also when nothing was chosen).
    bool Eksportuj();
    // "Importuj z serwera": the server's status (-1 when nothing was chosen); every record
    // restored unless 200.
    int Importuj();

    // --- the archive of older names of one record ---
    static int LiczbaSlotow(const TRek &r);
    // "Dodaj obecny opis do archiwum": nothing when slot 1 holds the current name; on a full
    // archive only after `potwierdzPelne`; the date from `data` (preset with today). True when
    // the record changed.
    static bool DodajDoArchiwum(TRek &r, const std::function<bool()> &potwierdzPelne,
                                const std::function<TDateTime(TDateTime)> &data,
                                TDateTime dzis);
    static void UsunSlot(TRek &r, int slot); // 0-based
    static bool ZmienDateSlotu(TRek &r, int slot, TDateTime data);

    static QString NazwaRodzaju(std::int32_t rodzaj);
    static QString ListaSN(const std::vector<std::int32_t> &sns); // "a,b,c,1"

private:
    void rodzajeDoStanu();
};
