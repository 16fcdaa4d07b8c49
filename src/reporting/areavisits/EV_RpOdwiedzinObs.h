#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "events/EV_Odczyt.h"
#include "reporting/areavisits/EV_RpOdwiedzinObs_Opcje.h"
#include "reporting/areavisits/EV_RpOdwiedzinObs_Wizyty.h"
#include "reporting/operation/EV_RaportOgolny.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/KomorkaDruku.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TOBXML_OpcjeExpImp;
class TODrukowanieTekstowe;
class TOCacheUwag;

// The "Wizyty" report without its window: the run over the chosen vehicles (checks, loading with
// the margin, the passes, the scan, the notes, the grouping), the grid's cells, folding, notes on
// visits, the settings files and the CSV file. The window holds the controls and calls in here.
namespace EV_RpOdwiedzinObs {

inline constexpr int kMargines = 2;      // days read around the period
inline constexpr int kDodatkoweDni = 2;  // days fetched before the from date
inline constexpr int kKolejka = 1;       // the download queue of this report
inline constexpr int kRodzajUwag = 5;    // the report kind of its notes
inline constexpr int kLiczbaKolumn = 8, kMiejscaKolumn = 9;
inline constexpr char kPlikUstawien[] = "EvRpOdwObs2.cfg";
inline constexpr char kPlikKolejnosci[] = "evrodwobskolejkol.cfg";
inline constexpr char kPlikObszarow[] = "EvRpOdwObs_WybObs.cfg";
inline constexpr char kTytul[] = "Raport odwiedzin obszarów";

enum Kolumna : int { kWjazd, kPojazd, kIlosc, kWyjazd, kCzas, kLicznik, kKierowca, kUwagi };
const std::vector<QString> &NaglowkiKolumn();
velmo::ColumnOrderSpec SpecyfikacjaKolejnosci();

// Area stays during which every event carries the drive mark lose that area (the events of the
// stay no longer hold its id); repeated area marks are cleared afterwards and the plain events
// thinned. One walk over the list.
void RozciagnijIdentyfikatory14(std::vector<TRekZdarzenie> &list);

// The download of a queued run: the SNs joined by ",", the days from two before the from date to
// the to date, queue 1, caption "Wizyty".
EV_RaportOgolny::TZadanie ZbudujZadanie(const std::vector<std::int32_t> &sns, TDateTime od,
                                        TDateTime doKonca, bool przelicz);

// The wait window of a run (the window shows it 85 px above the screen's centre).
struct TCzekanie
{
    std::function<void(const QString &tekst, int kroki)> Pokaz;
    std::function<void(const QString &tekst2)> Tekst2; // the vehicle's name; messages handled
    std::function<void()> Krok, Ukryj;
    std::function<bool()> Przerwano; // the program-wide cancel flag
    std::function<void()> WyczyscPrzerwanie;
};

class TRaportWizyt
{
public:
    TRaportWizyt();

    // the window's state
    std::vector<std::int32_t> WybranePojazdy; // in the order chosen
    std::vector<std::int32_t> WybraneObszary; // empty: every area
    WierszeWizyt Wiersze, UkryteWiersze;
    bool Korytarze = true, DrogiPlatne = true, Szczegoly = false;
    TDateTime Od = 0, Do = 0; // the controls' dates
    bool Wyznaczono = false;

    velmo::AreaVisitReportOptions Opcje;
    TOEV_Odczyt Odczyt;
    velmo::ColumnOrder Kolumny;
    TCzekanie Czekanie;

    // Services, the program's own where not set (tests set their own).
    std::function<int()> ZrodloLicznika; // a freshly loaded general options record
    std::function<TDateTime()> Teraz;
    std::function<std::int32_t(std::int32_t)> SNPojazdu;
    std::function<QString(std::int32_t)> NazwaPojazdu, NazwaObszaru, NazwaKorytarza,
            NazwaDrogiPlatnej;
    std::function<QString(std::int32_t pojazd, std::int32_t kierowca)> NazwaKierowcy;
    TOCacheUwag *Uwagi = nullptr; // the program's notes when not set
    bool WejsciaWirtualne = true; // the virtual-input pass (off where a test has no tables)

    // The whole run; false when the checks stopped it (the message was shown, nothing changed).
    bool bWyznaczClick();
    void WczytajZdarzenia(int margines, std::int32_t idPojazdu);
    void PrzetworzPojazd(std::int32_t idPojazdu, int zrodloLicznika);
    void WczytajUwagi();
    void Grupuj();
    void WyczyscWyniki();
    // max(2, rows + 1)
    int LiczbaWierszySiatki() const;

    // The cell of a shown column and a grid row (0 the header).
    void TekstKomorki(int kolumna, int wiersz, TKomorkaDruku &k) const;
    TFunkcjaKomorki FunkcjaKomorki() const;
    int LiczbaKolumnSiatki() const { return Kolumny.LiczbaKolumn(); }

    // Folding by a double click on a grid row; false when the row is no total.
    bool PrzelaczPojazd(int wiersz);
    bool PrzelaczObszar(int wiersz);
    // The note dialog's answer on a visit row: the text cut to 100, a text colour other than 0
    // and a background other than white replace the visit's; the note is stored. False when the
    // row is no visit or the notes file could not be written.
    bool ZapiszUwage(int wiersz, const QString &tekst, velmo::TColor napis, velmo::TColor tlo);

    // Settings files in the program folder.
    void CzytajUstawienia();
    bool ZapiszUstawienia() const;
    void CzytajWybraneObszary();
    bool ZapiszWybraneObszary() const;
    void CzytajKolejnoscKolumn();
    bool PrzesunKolumne(int z, int na);

    // The CSV of the rows shown; ZapiszPlikCSV writes it whole or leaves no file (false, `blad`).
    QByteArray TekstCSV() const;
    bool ZapiszPlikCSV(const QString &plik, QString *blad = nullptr) const;

    // The three outputs of the rows shown. The file names come from the writer (its dialog, or
    // the automatic-report output path); a file that cannot be written is reported to the user.
    QStringList TytulyPDF() const;
    WynikEksportu EksportPDF(TDrukPDFRdzen &pdf) const;
    WynikEksportu EksportCSV(const TDrukPDFRdzen &pdf) const;
    // False when the printer setup was cancelled.
    bool Wydruk(TODrukowanieTekstowe &druk) const;
    // The automatic reports' outputs to a given path: no dialog, the file not opened afterwards.
    WynikEksportu ZapiszPDF(const QString &sciezka, TDrukPDFRdzen &pdf) const;
    WynikEksportu ZapiszCSV(const QString &sciezka, const TDrukPDFRdzen &pdf) const;

    void EksportujOpcje(TOBXML_OpcjeExpImp &tabela) const;
    // Copies the four settings files to the prefix followed by their names; missing ones are
    // skipped.
    void KopiujUstawienia(const QString &prefiks) const;

private:
    const TRekWizyta *wiersz(int wierszSiatki) const;
    TDateTime teraz() const;
    std::int32_t sn(std::int32_t id) const;
    QString nazwaPojazdu(std::int32_t id) const;
    TOCacheUwag *uwagi() const;
    TDateTime m_koniecWczytanych = 0;
};

} // namespace EV_RpOdwiedzinObs
