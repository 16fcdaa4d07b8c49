#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "reporting/output/ColumnChoice.h"
#include "reporting/output/GridModel.h"
#include "reporting/output/KomorkaDruku.h"
#include "server/XMLDataRAW.h"
#include "tracking/RekPojazdStanu.h"

#include <QByteArray>
#include <QFont>
#include <QRect>
#include <QString>

class TODrukowanieTekstowe;

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmo::sledzenie {

// One display line of the older fleet state table's vehicle grid.
struct TRekWierszTabeli
{
    enum Rodzaj : std::int32_t { Kategoria = 1, Naglowek = 2, Pojazd = 3 };
    std::int32_t Rodzaj = Naglowek;
    QString NazwaKategorii;               // kind 1, up to 40 characters
    bool Motogodziny = false;             // kind 3: taken from the vehicle at the rebuild
    std::int32_t InterwalPrzegladu = 0;
    std::int32_t KorektaPrzegladu = 0;
    const TRekPojazdStanu *Wiersz = nullptr; // kind 3
};

// One communicator item of column 15 as it is drawn: its name with "; " in its own colours.
struct TSegmentKomunikatora
{
    QString Tekst;
    TColor Tlo = 0;
    TColor Kolor = 0;
};

struct TKomorkaTabeli
{
    QString Tekst;
    TColor Tlo = kolorRGB(240, 245, 252);
    TColor Kolor = kolorRGB(0, 0, 0);
    int Rozmiar = 8;
};

// The vehicle grid of the older fleet state table: its column order and visibility, the display
// lines grouped by category, the sort and the cell source shared by the grid and the exports.
class TSledzenieTabelaSiatka
{
public:
    static constexpr int kKolumn = 19;
    static constexpr int kSlotow = 20;

    explicit TSledzenieTabelaSiatka(TWierszePojazdowStanu &wiersze);

    static QString NaglowekKolumny(int id);
    static QString NazwaWWyborze(int id);
    static int DomyslnaSzerokosc(int id);

    // --- column order ---
    // The default order, without column 15 ("Komunikator").
    void DomyslnaKolejnosc();
    // The order file's contents replace the defaults: unreadable lines count as -1, ids outside
    // 0..18 are skipped, at most 19 are taken, then every id missing is appended in order.
    void WczytajKolejnosc(const QByteArray &tresc);
    // The first 19 slots, one per line (hidden columns as -1).
    QByteArray TrescKolejnosci() const;
    // After the column chooser was closed: the ids missing from the order are appended.
    void DopiszBrakujace();
    // The shown columns in order: 0 always, 8 never, the others as the chooser says.
    void UstawWidoczne(const std::array<bool, kKolumn> &wybrane);
    const std::vector<int> &Widoczne() const { return m_widoczne; }
    const std::array<int, kSlotow> &Kolejnosc() const { return m_kolejnosc; }
    // A column dragged from grid position 'z' to 'na' moves the same way in the order.
    void PrzesunKolumne(int z, int na);

    // --- widths, by column id ---
    int Szerokosc(int id) const;
    void UstawSzerokosc(int id, int szerokosc);
    // Every shown column as wide as its widest cell text (the shared fitting of the report
    // grids over this cell source), then "Wejścia" 100 and "Status" 60, and "Lokalizacja" the
    // room the others leave in the grid's client width less 20 when that is above 10.
    void DopasujKolumny(const QFont &czcionka, bool tytulyPogrubione, int szerokoscKlienta);

    // Where the input icons of a vehicle cell go: 16 x 16, the first 1 pixel from the cell's
    // left and 3 from its top, each next one 17 pixels on, at most 16.
    static std::vector<QRect> ProstokatyIkon(const QRect &komorka, int liczba);
    // Column 15 as it is drawn: each item's name without "|" and "; ", in the item's colours.
    static std::vector<TSegmentKomunikatora> SegmentyKomunikatora(const TRekPojazdStanu &w);

    // --- rows and sort ---
    void UstawGrupeKategorii(int grupa) { m_grupa = grupa; } // 1..4
    QString KluczSortowania(const TRekPojazdStanu &w) const;
    void PrzebudujWiersze();
    const std::vector<TRekWierszTabeli> &Wiersze() const { return m_wyswietlane; }
    int KolumnaSortowania() const { return m_kolumnaSort; }
    bool Malejaco() const { return m_malejaco; }
    void UstawSortowanie(int kolumna, bool malejaco);
    // A double click on the grid cell (grid column, display row): on a column heading line it
    // sorts by that column (the same one reverses); anywhere else nothing happens. True when
    // the rows were rebuilt.
    bool PodwojneKlikniecie(int kolumna, int wiersz);

    // The cell at grid column and display row.
    TKomorkaTabeli WartoscKomorki(int kolumna, int wiersz) const;
    int LiczbaKolumn() const { return int(m_widoczne.size()); }
    int LiczbaWierszy() const { return int(m_wyswietlane.size()); }
    const TRekPojazdStanu *PojazdWiersza(int wiersz) const;
    // The cell source of the CSV and PDF writers and of the text printing: the same cells as
    // the grid, display row r at row r.
    TFunkcjaKomorki FunkcjaKomorki() const;
    // "Wydruk bezpośredni": the grid as rows of the text printing, the column headings once on
    // top (the printing repeats them on every page), then the category and vehicle lines.
    void DoWydruku(TODrukowanieTekstowe &druk) const;

private:
    QString kategoria(const TRekPojazdStanu &w) const;

    TWierszePojazdowStanu &m_wiersze;
    std::array<int, kSlotow> m_kolejnosc{};
    std::array<bool, kKolumn> m_wybrane{};
    std::array<int, kKolumn> m_szerokosci{};
    std::vector<int> m_widoczne;
    std::vector<TRekWierszTabeli> m_wyswietlane;
    int m_grupa = 1;
    int m_kolumnaSort = 0;
    bool m_malejaco = false;
};

// The files, the one-second timer and the periods of the older fleet state table.
class TSledzenieTabelaLogika
{
public:
    explicit TSledzenieTabelaLogika(TWierszePojazdowStanu &wiersze);

    static QString PlikKolejnosci();     // "sledztabkolejkol.cfg"
    static QString PlikKolejnosciKier(); // "pdgkiertacho.cfg"
    static QString PlikWyboru();         // "sledztabWyswKol.cfg"
    static QString PlikAutoSladow();     // "opcjeekrsledztab.bic"

    // The vehicle column order from its file when it exists (the defaults otherwise).
    void WczytajKolejnosc();
    // After a column was moved; false (logged) when the file could not be written.
    bool ZapiszKolejnosc() const;
    // "Automatycznie pobierz ślady": exactly two bytes, byte 0 is 1 when checked; anything else
    // reads as unchecked.
    static bool CzytajAutoSlady();
    static bool ZapiszAutoSlady(bool wlaczone);

    // The driver column order (ids 0..10): defaults, then the file's ids the same way as the
    // vehicle order.
    static std::vector<int> KolejnoscKierowcow(const QByteArray *tresc);

    // FormShow: the location counter restarts and the first driver pass comes 6 s later.
    void Pokazanie();
    // What one tick of the 1-second timer asks for.
    struct TKrok
    {
        bool lokalizacje = false;   // fill the locations (column 10 shown) and rebuild
        bool dopasujKolumny = false;
        bool pobierzOgony = false;  // ask the relay to refresh the tails
        bool policzOgony = false;
        bool kierowcy = false;
        // the grid is told that its rows changed: only in the tail and location ticks, so an
        // idle table does not recompute its 10,000 lines every second
        bool odswiez = false;
    };
    TKrok Tick(bool lokalizacjaWidoczna, bool kolumnyOgonowWidoczne, bool autoSlady,
               bool ogonyWczytane);
    // A row took a new state: the tail counter restarts, so the tails are worked out and the
    // grid refreshed about 2 s later (one refresh for a whole answer of states).
    void NowyStan() { LicznikOgonow = 0; }
    // The column chooser over "sledztabWyswKol.cfg": its 19 names in id order ("Pojazd" fixed,
    // it is always shown), read from its file, and the shown columns set from it.
    void WczytajWybor();
    std::array<bool, TSledzenieTabelaSiatka::kKolumn> Wybrane() const;
    // After the column chooser was closed: the ids missing from the order appended, the shown
    // columns from the chooser, the locations due in 5 s and the tails at once.
    void PoWyborzeKolumn();

    // The period of the two route reports: the last 24 h with the option, else from today 00:00.
    static std::pair<TDateTime, TDateTime> OkresTrasy(bool ostatnie24h, TDateTime teraz);

    TSledzenieTabelaSiatka Siatka;
    velmo::ColumnChoice Wybor;
    int LicznikLokalizacji = 0, LicznikOgonow = 0, LicznikKierowcow = 0, OczekiwanieSladow = 0;
};

// One driver line of the driver grid.
struct TRekKierowcaTabeli
{
    QString Nazwa;        // up to 64 characters
    QString NazwaPojazdu; // up to 64
    std::int32_t IdPojazdu = -1;
    std::int32_t IdKierowcy = 0;
    TDateTime OstatniaInformacja = 0;
    std::int32_t Aktywnosc = 0; // 0 rest, 1 availability, 2 work, 3 driving
    bool Niezalogowany = false;
    TDateTime StartDnia = 0;
    TDateTime Jazda = 0, Praca = 0, Dyspozycja = 0, Odpoczynek = 0; // spans
    std::int32_t LiczbaPojazdow = 0;
};

// The driver grid of the older fleet state table: the drivers from the working-time states, their
// sort, column order and cells. The edition decides whether it is filled at all; in this one it
// is not, and the grid keeps its heading row only.
class TSledzenieTabelaKierowcy
{
public:
    static constexpr int kKolumn = 11;

    struct TUslugi
    {
        std::function<std::int32_t(std::int32_t sn)> idPojazduZSN;
        std::function<QString(std::int32_t id)> nazwaPojazdu;
        // the driver of a vehicle's current state (its first driver); nullopt without a state
        std::function<std::optional<std::int64_t>(std::int32_t id)> kierowcaPojazdu;
        std::function<TDateTime()> teraz;
    };

    explicit TSledzenieTabelaKierowcy(TUslugi uslugi = {});

    // Whether this edition has the driver list (the edition test with mask 0: no).
    static bool WEdycji();
    bool Wlaczona = WEdycji();

    static QString NaglowekKolumny(int id);

    // The column order (defaults, then "pdgkiertacho.cfg" when it exists) and its file.
    void WczytajKolejnosc();
    bool ZapiszKolejnosc() const;
    const std::vector<int> &Kolejnosc() const { return m_kolejnosc; }
    void PrzesunKolumne(int z, int na);
    int Szerokosc(int id) const;
    void UstawSzerokosc(int id, int szerokosc);

    // The driver pass: rows found by driver id or appended, their values from the states, the
    // rows of earlier months dropped, the not-logged-in mark, the sort. Nothing when the edition
    // has no driver list.
    void OdswiezKierowcow(const std::vector<TRekSumaTacho> &stany);
    void Sortuj();
    int KolumnaSortowania() const { return m_kolumnaSort; }
    bool Malejaco() const { return m_malejaco; }
    // A double click on the heading row (row 0) sorts by that column; elsewhere nothing.
    bool PodwojneKlikniecie(int kolumna, int wiersz);

    // Row 0 is the heading row; row r > 0 the driver r - 1.
    int LiczbaWierszy() const { return std::max(2, int(m_wiersze.size()) + 1); }
    int LiczbaKolumn() const { return int(m_kolejnosc.size()); }
    const TRekKierowcaTabeli *Kierowca(int wiersz) const;
    TKomorkaTabeli WartoscKomorkiKierowcy(int kolumna, int wiersz) const;
    const std::vector<std::unique_ptr<TRekKierowcaTabeli>> &Wiersze() const { return m_wiersze; }

private:
    QString klucz(const TRekKierowcaTabeli &k) const;

    TUslugi m_uslugi;
    std::vector<int> m_kolejnosc;
    std::array<int, kKolumn> m_szerokosci{};
    std::vector<std::unique_ptr<TRekKierowcaTabeli>> m_wiersze;
    int m_kolumnaSort = 0;
    bool m_malejaco = false;
};

// The driver grid as a model: one model column per column of the order, one row per grid row.
class TModelKierowcowTabeli : public velmo::grid::ReportTableModel
{
    Q_OBJECT
public:
    explicit TModelKierowcowTabeli(TSledzenieTabelaKierowcy &k, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant rawValue(int row, int columnId) const override;
    QString displayText(int row, int columnId) const override;
    velmo::grid::RowColours cellColours(int row, int columnId) const override;
    bool sortsItself() const override { return true; }
    void Przebuduj();

private:
    TSledzenieTabelaKierowcy &m_k;
};

// The vehicle grid as a model for the shared grid layer: one model column per shown column, one
// row per display line (the heading and category lines included), the texts and colours of
// the cell source. The lines are ordered by the table's own sort.
class TModelTabeliStanu : public velmo::grid::ReportTableModel
{
    Q_OBJECT
public:
    explicit TModelTabeliStanu(TSledzenieTabelaSiatka &siatka, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant rawValue(int row, int columnId) const override;
    QString displayText(int row, int columnId) const override;
    velmo::grid::RowColours cellColours(int row, int columnId) const override;
    bool sortsItself() const override { return true; }

    // After the shown columns changed or the lines were rebuilt.
    void Przebuduj();
    // A refresh of the values: a ranged update over the lines, no reset.
    void Odswiez();

private:
    TSledzenieTabelaSiatka &m_s;
};

} // namespace velmo::sledzenie
