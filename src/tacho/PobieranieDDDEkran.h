#pragma once
// What the download console shows: the texts of the job grid's ten columns and of the driver
// grid, the highlight of overdue rows by the download options, and the job grid's column widths
// kept in dddszerkol.txt beside the program. The window only paints what these give.
#include "core/DateTime.h"
#include "core/TColor.h"

#include <QString>

#include <cstdint>
#include <vector>

struct TRekZadanieDDD;
struct TRekKierowcaDDD;
struct TRekOpcjeDDD;

namespace PobieranieDDDEkran {

// The job grid's columns.
enum Kolumna : int {
    KolPojazd,
    KolKontakt,
    KolSlot1,
    KolSlot2,
    KolZlecenie,
    KolProba,
    KolStan,
    KolStatus,
    KolOstatniePobranie,
    KolPlik,
    LiczbaKolumn
};
// The driver grid's columns.
enum KolumnaKierowcy : int { KolKierowca, KolKierowcaPobranie, LiczbaKolumnKierowcy };

// The header colours of both grids (top to bottom), the data cells' background and the share a
// selected cell keeps of its background.
inline constexpr velmo::TColor kNaglowekGora = velmo::kolorRGB(242, 0, 71);
inline constexpr velmo::TColor kNaglowekDol = velmo::kolorRGB(199, 0, 66);
inline constexpr velmo::TColor kTloDanych = velmo::kolorRGB(255, 251, 240);
inline constexpr int kProcentZaznaczenia = 80;

QString Naglowek(int kolumna);
QString NaglowekKierowcy(int kolumna);

// The cell text of a job in a column; `teraz` is the console's clock (the "Kontakt" column's age).
QString TekstKomorki(const TRekZadanieDDD &z, int kolumna, TDateTime teraz);
// The parts of the columns that have rules of their own.
QString TekstKontaktu(const TRekZadanieDDD &z, TDateTime teraz);
QString TekstZlecenia(const TRekZadanieDDD &z);
QString TekstProby(const TRekZadanieDDD &z);
QString TekstStanu(const TRekZadanieDDD &z);
QString TekstStatusu(const TRekZadanieDDD &z);
QString TekstPliku(const TRekZadanieDDD &z);
// A transferred byte count as kilobytes with one decimal, cut (999 gives "0.9", 12345 "12.3").
QString Kilobajty(std::int32_t bajty);
// A date and time, empty for 0 and below.
QString DataCzas(TDateTime t);

QString TekstKierowcy(const TRekKierowcaDDD &k, int kolumna);

// The highlight colour of a job row, -1 for none: only periodic vehicle jobs with a past
// download, by the days since it against the statutory period for vehicle data, the job's own
// days and the warning ahead of the statutory period, in that order.
velmo::TColor KolorZadania(const TRekZadanieDDD &z, const TRekOpcjeDDD &o, TDateTime teraz);
// The same for an entry of the driver list, against the statutory period for driver data and the
// entry's days.
velmo::TColor KolorKierowcy(const TRekKierowcaDDD &k, const TRekOpcjeDDD &o, TDateTime teraz);

// The text colour on a highlighted row: white, as on the dark highlights; black on a light one
// (the default near-period yellow), where white would not read.
velmo::TColor KolorTekstuPodswietlenia(velmo::TColor tlo);

// The name the save dialog offers for a server file: its last path component only, so that a
// name from the server never points the dialog at another folder ("" when nothing is left).
QString NazwaDoZapisu(const QString &plikSerwera);

// dddszerkol.txt in the program folder.
QString PlikSzerokosci();
// The widths read over `szerokosci`: line i into column i while both last; a line that is not a
// number gives 100. False (nothing changed) when the file cannot be read.
bool CzytajSzerokosci(const QString &plik, std::vector<int> &szerokosci);
// One line per column; through a temporary file, false when it could not be written.
bool ZapiszSzerokosci(const QString &plik, const std::vector<int> &szerokosci);

} // namespace PobieranieDDDEkran
