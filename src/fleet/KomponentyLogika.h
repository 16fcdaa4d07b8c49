#pragma once

#include "core/DateTime.h"
#include "tables/BXML_Komponenty.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The components' texts shared by the editor and the preview.
namespace Komponenty {
// The code column's sort key: the code as upper-case hex of at least six digits.
QString KluczKodu(const TRekKomponenty &r);
// The code field read back: six hex digits (first pair the highest byte) when `hex`, else a
// decimal integer; 0 when unreadable.
std::int32_t CzytajKod(const QString &text, bool hex);
// The code field's text: six upper-case hex digits of the low 24 bits, or decimal.
QString TekstKodu(std::int32_t kod, bool hex);
// "Lokalny" for a server id below 0, else "Serwerowy".
QString TekstSynchronizacji(const TRekKomponenty &r);
} // namespace Komponenty

// What "Edycja komponentów" computes apart from its widgets: its own components table, the list
// shown in the grid with its sort, the current record and its edit fields, adding, deleting,
// "Zastosuj", the export in slices and the import. Dialogs and the server come through seams.
class TEdycjaKomponentowLogika
{
public:
    using TRek = TRekKomponenty;

    // The edit fields of the window, as the logic reads and fills them.
    struct TPola
    {
        int Rodzaj = 0; // the item index of "Rodzaj identyfikacji"
        int Typ = 0;    // the item index of "Typ komponentu:"
        QString Kod;
        std::array<QString, 4> Kategorie;
        QString Wejscie;   // "Aktywny tylko gdy włączone:"
        QString Centralka; // read only: the bound vehicle's name
    };

    enum Kolumna {
        Nazwa,
        Kod,
        Typ,
        Kategoria1,
        Kategoria2,
        Kategoria3,
        Kategoria4,
        Centralka,
        Synchronizacja,
        LiczbaKolumn
    };

    explicit TEdycjaKomponentowLogika(const QString &folder = QString());

    QString Folder;
    std::unique_ptr<TOBXML_Komponenty> Tabela;
    std::vector<TRek *> Lista; // grid rows 1..n
    TRek *Biezacy = nullptr;
    TPola Pola;
    bool Hex = false;
    bool ZastosujAktywne = false;
    int KolumnaSortowania = 0;
    bool Malejaco = false;

    static constexpr int kPorcja = 51;

    // --- seams (the program's by default; tests replace them) ---
    std::function<QString(std::int32_t sn)> NazwaPojazduZSN;
    std::function<void(const QString &text, const QString &caption)> Komunikat;
    // One slice of the export (only changed records go out).
    std::function<int(const std::vector<TRek *> &porcja)> WyslijPorcje;
    // The whole table of the server into a fresh, empty table.
    std::function<int(TOBXML_Komponenty &tabela)> PobierzZSerwera;
    std::function<int(const std::vector<TRek *> &lista)> UsunNaSerwerze;
    // The step bar: shown with its number of steps, a step per slice, hidden.
    std::function<void(int kroki)> PokazPostep;
    std::function<void()> KrokPostepu;
    std::function<void()> UkryjPostep;
    // After "Zastosuj": the shared table reloaded and an open preview merged.
    std::function<void()> PoZastosowaniu;

    bool Wczytaj();
    // The list by name, sort column 0 ascending, "Zastosuj" off, no current record.
    void ZbudujListe();
    // A header double click: ascending, or reversed on the same column; the edits committed
    // first. The current record's row afterwards (1 when none).
    int SortujWgKolumny(int kolumna);
    void Sortuj();

    QString TekstKomorki(const TRek &r, int kolumna) const;
    QString KluczSortowania(const TRek &r, int kolumna) const;
    // The distinct non-empty values of category k (0..3), sorted.
    QStringList ElementyKategorii(int k) const;

    // The row (1..n) of a record, 0 when not listed.
    int WierszRekordu(const TRek *r) const;
    TRek *RekordWiersza(int wiersz) const;

    // The edit fields into the current record; true when it changed (its stamp then now).
    bool Zatwierdz();
    // `WybierzWiersz`: rows outside 1..n ignored; the fields committed, the row made current and
    // the fields filled from it. False when ignored.
    bool WybierzWiersz(int wiersz);
    // The fields of the current record (also after "HEX" is toggled).
    void WypelnijPola();
    void UstawHex(bool hex);

    // The vehicle picker's choice (the serial), or none: unbound when `usunPoprzednia`.
    void UstawCentralke(std::optional<std::int32_t> sn, bool usunPoprzednia);

    // "Dodaj": nullptr and "Niepoprawna nazwa." for an empty name; the new record otherwise,
    // current.
    TRek *Dodaj(const QString &nazwa);
    // "Usuń" of a row (after the question): false when the row is no data row.
    bool Usun(int wiersz, bool zSerwera);
    // "Zastosuj": false when the table could not be written.
    bool Zastosuj();
    // "Eksportuj na serwer": the number of records exported; the messages shown.
    int Eksportuj();
    // "Importuj z serwera": the server's status; the local table replaced only on 200.
    int Importuj();
};

// One entry of the preview: a copy of the component, its last state and the place.
struct TRekPodgladKomponentu
{
    TRekKomponenty Komponent;
    std::array<std::uint8_t, 48> Stan{};
    QString Miejsce; // at most 80

    static constexpr int kMiejsce = 80;

    int StanRodzaj() const { return Stan[0]; }
    std::int32_t StanKod() const;
    std::int32_t StanGrupa() const;
    std::int32_t Pojazd() const;
    TDateTime Czas() const;
};

// The 48-byte component state record at its offsets.
namespace StanKomponentu {
std::int32_t Kod(const std::array<std::uint8_t, 48> &s);
std::int32_t Grupa(const std::array<std::uint8_t, 48> &s);
std::int32_t Pojazd(const std::array<std::uint8_t, 48> &s);
TDateTime Czas(const std::array<std::uint8_t, 48> &s);
double Dlugosc(const std::array<std::uint8_t, 48> &s);   // offset 32
double Szerokosc(const std::array<std::uint8_t, 48> &s); // offset 40
std::array<std::uint8_t, 48> Zbuduj(int rodzaj, std::int32_t kod, std::int32_t grupa,
                                    std::int32_t pojazd, TDateTime czas, double dlugosc,
                                    double szerokosc);
} // namespace StanKomponentu

// What "Podgląd komponentów" computes: the entries with their two indexes, the merge of the
// table file, the tick counter and the refresh from the state cache.
class TKomponentyPodgladLogika
{
public:
    explicit TKomponentyPodgladLogika(const QString &folder = QString());

    QString Folder;
    std::vector<std::unique_ptr<TRekPodgladKomponentu>> Wpisy;
    std::vector<TRekPodgladKomponentu *> WgNazwy;  // grid rows 1..n
    std::vector<TRekPodgladKomponentu *> WgKlucza; // kind, code, group
    int Licznik = 0;
    std::vector<int> ZmienioneWiersze;

    static constexpr int kStartLicznika = 89, kProgLicznika = 90;

    std::function<void(std::vector<std::array<std::uint8_t, 48>> &lista)> Stany;
    // The full address line of a position (longitude, latitude).
    std::function<QString(double dlugosc, double szerokosc)> Miejsce;

    // `OdswiezZBazy`: server records of the table file merged in; true when entries were
    // appended.
    bool OdswiezZBazy();
    // The window shown: the counter set for a first refresh two ticks later.
    void Pokaz() { Licznik = kStartLicznika; }
    // One timer tick; true when the states were refreshed (their changed rows then in
    // ZmienioneWiersze).
    bool Tick();
    // The changed entries' rows (in name order, 1-based); empty when nothing changed.
    std::vector<int> OdswiezStany();
    // The entry of the triple; nullptr when none.
    TRekPodgladKomponentu *Szukaj(int rodzaj, std::int32_t kod, std::int32_t grupa) const;
    TRekPodgladKomponentu *WpisWiersza(int wiersz) const;

private:
    void zbudujIndeksy();
};
