#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "events/DostepBDZ.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/KomorkaDruku.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TOCacheUwag;
class TODrukowanieTekstowe;

namespace Strefy_RaportHist {

// One alarm of the history: its start event and, when one was found, its end event.
struct TRekAlarmStrefy
{
    static constexpr int kDlugoscNazwy = 40, kDlugoscUwagi = 250;
    const TRekAlarmuStrefy *Poczatek = nullptr;
    const TRekAlarmuStrefy *Koniec = nullptr;
    QString NazwaPojazdu;                                 // at most 40
    QString NazwaObiektu;                                 // at most 40
    QString Uwaga;                                        // at most 250
    std::int32_t KolorNapisuUwagi = 0, KolorTlaUwagi = 0; // 0: none
};

inline constexpr int kRodzajUwag = 9;
inline constexpr int kMaksDni = 98;
inline constexpr int kLiczbaKolumn = 6;
inline constexpr char kTytul[] = "Strefy - raport pobytu";
inline constexpr char kZaDuzyZakres[] = "Zbyt duży zakres dat. Maksymalny zakres analizy to 98 dni";

enum Kolumna : int { kPoczatek, kCzas, kPojazd, kOpis, kAlarm, kUwagi };
const std::vector<QString> &NaglowkiKolumn();

// Whether the dates (whole days) span at most 98 days.
bool ZakresDozwolony(TDateTime od, TDateTime doDnia);

// The alarms of the events in their order: each start event (flags bit 1) makes a row; the
// first later event of the same vehicle, zone key and object ends it when it is an end event and
// leaves it without an end when it is another start. End events make no row. One pass.
std::vector<TRekAlarmStrefy> ParujZdarzenia(const std::vector<TRekAlarmuStrefy> &zdarzenia);

// The description as the map shows it: the part before the last blank ahead of the first ":",
// the whole text when it has no ":" or no blank ahead of it.
QString SkroconyOpis(const QString &opis);

// The vehicle box's text.
QString TekstPojazdow(std::size_t wybranych);

// A symbol of "Na mapę".
struct TSymbol
{
    std::int32_t Id = 0;
    QString Tekst;
    double Dlugosc = 0, Szerokosc = 0;
};

// The report without its window: the run, the pairing, the notes, the sort, the one cell function
// behind the grid, the PDF, the CSV and the printout, the map's symbols.
class TStrefyRaportHist
{
public:
    struct TUslugi
    {
        // the history of [od, do] of the vehicles (ids joined by ","; empty: all vehicles): true
        // on a 200 answer; the status otherwise (0 when nothing could be asked)
        std::function<bool(const QString &ids, TDateTime od, TDateTime doCzasu,
                           std::vector<TRekAlarmuStrefy> &wynik, int &status)>
                Pobierz;
        std::function<QString(std::int32_t id)> NazwaPojazdu;
        std::function<QString(std::int32_t b1, std::int32_t io)> NazwaObiektu;
        TOCacheUwag *Uwagi = nullptr; // the program's notes when not set
    };
    TStrefyRaportHist() = default;
    explicit TStrefyRaportHist(TUslugi uslugi);

    TUslugi Uslugi;
    std::vector<std::int32_t> WybranePojazdy; // empty: all vehicles
    TDateTime Od = 0, Do = 0;                 // the controls' dates

    // "Wyznacz": false when the period was refused (the message was shown, nothing changed).
    // A failed request empties the report and tells the user with its status.
    bool Wyznacz();
    void WczytajUwagi();
    void Sortuj();
    // A press on a header cell: another column sorts by it (true); the current one does nothing.
    bool Naglowek(int kolumna);
    int KolumnaSortowania() const { return m_kolumna; }

    const std::vector<TRekAlarmuStrefy> &Zdarzenia() const { return m_zdarzenia; }
    // The rows in the order they were made.
    const std::vector<TRekAlarmStrefy> &Wiersze() const { return m_wiersze; }
    // The row shown at grid row `wiersz` (1 the first), nullptr outside the data.
    const TRekAlarmStrefy *WierszSiatki(int wiersz) const;
    int LiczbaWierszySiatki() const; // max(2, rows + 1)
    std::optional<int> Blad() const { return m_blad; }

    void Komorka(int kolumna, int wiersz, TKomorkaDruku &k) const;
    TFunkcjaKomorki FunkcjaKomorki() const;

    // The note dialog's answer on a grid row: the text cut to 250, a text colour other than 0 and
    // a background other than white replace the row's; the note is stored. False when the row is
    // no data row or the notes file could not be written.
    bool ZapiszUwage(int wiersz, const QString &tekst, velmo::TColor napis, velmo::TColor tlo);

    // The map text of the row made `i`-th: the start, the vehicle and the shortened description,
    // the server's texts escaped as HTML text.
    QString TekstNaMape(int i) const;
    std::vector<TSymbol> SymboleMapy() const;

    QStringList TytulyPDF() const;
    WynikEksportu EksportPDF(TDrukPDFRdzen &pdf) const;
    WynikEksportu EksportCSV(TDrukPDFRdzen &pdf) const;
    // False when the printer setup was cancelled.
    bool Wydruk(TODrukowanieTekstowe &druk) const;

private:
    void przygotujTabele(TDrukPDFRdzen &pdf) const;
    TOCacheUwag *uwagi() const;

    std::vector<TRekAlarmuStrefy> m_zdarzenia;
    std::vector<TRekAlarmStrefy> m_wiersze;
    std::vector<int> m_indeks;
    int m_kolumna = 0;
    std::optional<int> m_blad;
};

} // namespace Strefy_RaportHist
