#pragma once
// The working-time report from card files without its window: one driver's card files of a
// period fetched from the server, read from memory, their days gathered (each date once, from the
// earliest file), the daily summary, the activity changes, the driving and rest rules, and the
// four tables as cell functions that the grids, the PDF and the CSV share.
//
// The window (TORaportCzasuPracy_ddd) owns one TRaportCzasuPracyDDDLogika, calls Wyznacz on
// "Wyznacz", shows the messages the sink receives, and feeds its grids from FunkcjaKomorki.
#include "core/DateTime.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/output/KomorkaDruku.h"
#include "tacho/DDDFileLister.h"
#include "tacho/DDD_CzasPracy.h"
#include "tacho/LimitTypes.h"
#include "tacho/RaportCzP_DDD_Opcje.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TDDDReader;
class TDrukPDFRdzen;
class TCardDriverActivityBlock;

// One card day of the summary.
struct TSummaryRecord
{
    QString Day;                                                    // the record date, short date
    std::int32_t Work = 0, Rest = 0, Driving = 0, Availability = 0; // minutes
    std::int32_t Distance = 0;                                      // km, as the card holds it
    friend bool operator==(const TSummaryRecord &, const TSummaryRecord &) = default;
};

// One activity change of a card day.
struct TDetailRecord
{
    std::int32_t Activity = 0;
    TDateTime Day = 0;
    TDateTime Start = 0;
    TDateTime End = 0;
    QString Name;
    std::int32_t Duration = 0; // minutes
    friend bool operator==(const TDetailRecord &, const TDetailRecord &) = default;
};

using TSummaryArray = std::vector<TSummaryRecord>;
using TDetailsArray = std::vector<TDetailRecord>;

namespace ddd_report {

// The texts of the report: the short date "yyyy-MM-dd" and date with time "yyyy-MM-dd hh:mm:ss"
// (card times are UTC and shown as the card holds them).
QString ShortDate(TDateTime value);
QString DateTimeText(TDateTime value);
// The name of an activity code: 0 and 5 "Odpoczynek", 1 "Dyspozycyjnosc", 2 "Praca", 3 "Jazda",
// 4 "Nieznane", anything else empty.
QString ActivityName(int activity);

// Per day, in list order: the durations summed by activity (0 and 5 rest, 1 availability, 2 work,
// 3 driving; 4 and any other code nowhere) and the day's distance.
TSummaryArray BuildSummary(const DDD_CzasPracy::ListaDni &days);
// Per day, per activity change, one row.
TDetailsArray BuildDetails(const DDD_CzasPracy::ListaDni &days);

} // namespace ddd_report

// What the window shows in a message box: the warning box ("Uwaga") or a plain one.
struct TKomunikatCzP_DDD
{
    QString Tekst;
    bool Ostrzezenie = false; // true: the warning box with the caption "Uwaga"
    friend bool operator==(const TKomunikatCzP_DDD &, const TKomunikatCzP_DDD &) = default;
};

class TRaportCzasuPracyDDDLogika
{
public:
    // The pages (and the two limit sub-pages) whose table is shown and exported.
    enum class Strona { Szczegoly, Podsumowanie, Graficzne, Wykroczenia, PodsumowanieLimitow };

    // What a run of Wyznacz came to.
    enum class Wynik {
        Policzony,    // the tables hold the new calculation
        BrakKierowcy, // "Nie wybrano kierowcy"
        BrakPlikow,   // no card file of the driver for the period
        BrakDanych,   // files but no card day of the period: the tables are kept, the days gone
        Zajety,       // a run is already under way (its fetches run an event loop)
    };

    // Fetches a server file's bytes: the server's status (200 on success; any other value is the
    // failure to show). By default TOXMLDataBin::PobierzPlik(name, 2, bytes).
    using TPobieranie = std::function<int(const QByteArray &plik, QByteArray &dane)>;
    // Every message for the user, in order; nothing is shown by the logic itself.
    using TKomunikaty = std::function<void(const TKomunikatCzP_DDD &)>;
    // Before each fetch: the file's number from 1, the number of files and its name.
    using TPostep = std::function<void(int numer, int liczba, const QByteArray &plik)>;

    TRaportCzasuPracyDDDLogika();
    ~TRaportCzasuPracyDDDLogika();
    TRaportCzasuPracyDDDLogika(const TRaportCzasuPracyDDDLogika &) = delete;
    TRaportCzasuPracyDDDLogika &operator=(const TRaportCzasuPracyDDDLogika &) = delete;

    void UstawPobieranie(TPobieranie f) { m_pobieranie = std::move(f); }
    void UstawKomunikaty(TKomunikaty f) { m_komunikaty = std::move(f); }
    void UstawPostep(TPostep f) { m_postep = std::move(f); }
    // The colours of the limit summary rows (entries 5..9); the window passes its options'.
    void UstawKolory(const TKoloryCzP_DDD::Pary &kolory) { m_kolory = kolory; }

    // "Wyznacz" after the window checked its dates: the driver's files of the period
    // (TDDDFileLister::SelectFiles), each fetched and read from memory (no file is written), the
    // days of its first driver activity block from `od` to `do_` inclusive added once per date
    // (the earliest file wins), the days sorted by date, then Compute. A file that cannot be
    // fetched ("Błąd transmisji pliku: <status>", then "Nie mogę ściągnąć pliku %s.") or read
    // ("Nie mogę wczytać pliku %s. Plik może być uszkodzony.") is skipped. Refused (Zajety,
    // nothing changed) while a run is under way.
    Wynik Wyznacz(const TDDDFileLister &lista, const QString &kierowca, TDateTime od,
                  TDateTime do_);
    bool Trwa() const { return m_trwa; }

    // The tables of the current days: "Brak danych" (and false) for no days, which keeps the
    // tables as they were; otherwise the summary, the details and the rules' rows.
    bool Compute();

    // --- the calculation (the charts read the days and the summary) ---
    const DDD_CzasPracy::ListaDni &Dni() const { return m_dni; }
    const TSummaryArray &Podsumowanie() const { return m_podsumowanie; }
    const TDetailsArray &Szczegoly() const { return m_szczegoly; }
    const DDD_CzasPracy::TDDDViolationList &Wykroczenia() const { return m_wykroczenia; }
    const TSummaryList &PodsumowaniaLimitow() const { return m_limity; }
    QString Kierowca() const { return m_kierowca; }

    // Adds the block's days from `od` to `do_` inclusive whose dates are not in the list yet, in
    // block order. The block must outlive the days (its reader is kept).
    void AddDays(const TCardDriverActivityBlock &blok, TDateTime od, TDateTime do_);
    // Replaces the days (tests, the benchmark); the records must outlive their use.
    void UstawDni(DDD_CzasPracy::ListaDni dni) { m_dni = std::move(dni); }

    // --- the tables: one cell function per grid, shared by the grid, the PDF and the CSV ---
    // Columns and data rows of a page's table (Graficzne has none).
    static int LiczbaKolumn(Strona strona);
    int LiczbaWierszy(Strona strona) const;
    // Row 0 the headings (size 8, white on RGB(242, 0, 71)), rows 1.. the data (size 10, black
    // on RGB(255, 251, 240); a limit summary row in its kind's colours).
    // The function reads the current tables of this object, which must outlive it.
    TFunkcjaKomorki FunkcjaKomorki(Strona strona) const;
    // A grid's model after a calculation: the page's columns, rows and cell function.
    void UstawModel(Strona strona, velmo::grid::TModelFunkcjiKomorek &model) const;

    // --- exports ---
    // The page's CSV in cp1250: the heading line and a line per row, ";" between fields, a
    // field holding ";", a quote or a line break quoted with its quotes doubled; empty for
    // Graficzne.
    QByteArray CSV(Strona strona) const;
    // Writes it (through a temporary file); false with the reason. True means "Eksport
    // zakończony.".
    bool WriteCSV(Strona strona, const QString &plik, QString *blad = nullptr) const;
    // The PDF title lines: the driver box's text and the period as the date controls hold it.
    static QStringList TytulyPDF(const QString &kierowca, TDateTime od, TDateTime do_);
    // The table of the page (Graficzne and Podsumowanie: the summary) handed to the writer:
    // columns, rows and the cell function.
    void UstawTabelePDF(Strona strona, TDrukPDFRdzen &druk) const;
    // The whole PDF export through a new TODrukPDF: the file name (the dialog), the page and the
    // title page or page header by the program's PDF settings, the table, the writing and the
    // opening of the result. Anulowany for no name; Blad when the file could not be written (the
    // writer told the user).
    WynikEksportu ExportPdf(Strona strona, const QStringList &tytuly) const;

private:
    TPobieranie m_pobieranie;
    TKomunikaty m_komunikaty;
    TPostep m_postep;
    TKoloryCzP_DDD::Pary m_kolory = TKoloryCzP_DDD::Domyslne();
    bool m_trwa = false;

    // the readers of the current days' files: the days point into them
    std::vector<std::unique_ptr<TDDDReader>> m_czytniki;
    DDD_CzasPracy::ListaDni m_dni;
    QString m_kierowca;
    TSummaryArray m_podsumowanie;
    TDetailsArray m_szczegoly;
    DDD_CzasPracy::TDDDViolationList m_wykroczenia;
    TSummaryList m_limity;

    void komunikat(const QString &tekst, bool ostrzezenie) const;
};
