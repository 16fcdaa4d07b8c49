#pragma once

#include "core/DateTime.h"
#include "ecodriving/rpmstyle/AnalizaStyluObr.h"
#include "ecodriving/rpmstyle/KonfiguracjaAnalizyObr.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TODostepBDZ;

namespace PomoceVL {
struct Slownik;
}

// The engine-speed style report without its window: the analysis of one vehicle behind a small
// interface to the event reading and the status window, the results brought in line with the
// chosen vehicles, the grids' cell texts, their sorting and the export of the vehicle list.
namespace RaportStyluObr {

using AnalizaStyluObr::TRekJazdaObr;
using AnalizaStyluObr::TRekOdcinekObr;
using AnalizaStyluObr::TRekWynikStyluPojazdu;
using ListaWynikow = std::vector<std::unique_ptr<TRekWynikStyluPojazdu>>;

inline constexpr char kPlikJezykowy[] = "RaportStyli.txt";

// What the analysis needs from outside: the events, the vehicle's thresholds and name, the status
// window with its Esc and the warning. The window reads through TODostepBDZ and shows
// TOPasekPostepu; tests script it.
class TOdczytStyluObr
{
public:
    virtual ~TOdczytStyluObr() = default;
    // The vehicle's events of [od, doCzasu] in time order: 0 when read, anything else a failure
    // (the events read before it stay in `lista`).
    virtual int Pobierz(std::int32_t idPojazdu, TDateTime od, TDateTime doCzasu,
                        AnalizaStyluObr::ListaZdarzen &lista)
            = 0;
    virtual AnalizaStyluObr::TProgiObrotow Progi(std::int32_t idPojazdu) = 0;
    virtual QString Nazwa(std::int32_t idPojazdu) = 0;
    // The status window with an endless bar, the busy cursor on; hidden and the cursor back.
    virtual void PokazStatus(const QString &nazwa, const QString &tekst) = 0;
    virtual void UkryjStatus() = 0;
    // Esc pressed in the status window since the computation began.
    virtual bool Przerwano() = 0;
    virtual void Ostrzezenie(const QString &tekst, const QString &tytul) = 0;
};

// The reading through the event-block access: the events through the block cache only (the
// light records of the RAW mode carry no engine speed, so every ride would go unclassified), the
// thresholds and the name from the names cache (the defaults without one); no status window.
class TOdczytStyluObrBDZ : public TOdczytStyluObr
{
public:
    explicit TOdczytStyluObrBDZ(TODostepBDZ &dostep)
        : m_dostep(dostep)
    {
    }
    int Pobierz(std::int32_t idPojazdu, TDateTime od, TDateTime doCzasu,
                AnalizaStyluObr::ListaZdarzen &lista) override;
    AnalizaStyluObr::TProgiObrotow Progi(std::int32_t idPojazdu) override;
    QString Nazwa(std::int32_t idPojazdu) override;
    void PokazStatus(const QString &, const QString &) override {}
    void UkryjStatus() override {}
    bool Przerwano() override { return false; }
    void Ostrzezenie(const QString &, const QString &) override {}

private:
    TODostepBDZ &m_dostep;
};

// The general texts of the status window and of a failed read.
struct TTekstyStatusu
{
    QString TrwaOdczyt, Obrobka, BladOdczyt;
    static TTekstyStatusu Globalne();
};

// One vehicle: read (a failed read warned of, then the events read analysed), analysed and
// appended to `wyniki`. False, nothing appended, when Esc was pressed in the status window.
bool AnalizujPojazd(TOdczytStyluObr &odczyt, std::int32_t idPojazdu, TDateTime od,
                    TDateTime doCzasu, const KonfiguracjaStyluObr &konfiguracja,
                    const TTekstyStatusu &teksty, ListaWynikow &wyniki);
// Every chosen vehicle in order into emptied results; false when Esc stopped it (the results of
// the vehicles analysed before stay).
bool Wyznacz(TOdczytStyluObr &odczyt, const std::vector<std::int32_t> &pojazdy, TDateTime od,
             TDateTime doCzasu, const KonfiguracjaStyluObr &konfiguracja,
             const TTekstyStatusu &teksty, ListaWynikow &wyniki);

// Every chosen vehicle without a result gets an empty one (style ".........."), the results of
// vehicles no longer chosen go; the kept ones stay in their order, new ones follow.
void UzgodnijWyniki(ListaWynikow &wyniki, const std::vector<std::int32_t> &pojazdy);

// --- texts ----------------------------------------------------------------------------------

// The report's language texts: the grids' headers and the two words of the idle-share column.
struct TTekstyRaportu
{
    QStringList NaglowkiPojazdow; // "skol1", "skol2"
    QStringList NaglowkiJazd;     // "skol1b".."skol6b"
    QString Brak, Wszystko;       // "sBrak", "sWszystko"
    static TTekstyRaportu Z(const PomoceVL::Slownik &slownik);
};

// The whole seconds from the ride's first event to its last.
std::int64_t SekundyJazdy(const TRekJazdaObr &jazda);
// "h:mm" from 100 seconds on, else the seconds and "s".
QString DlugoscJazdy(std::int64_t sekundy);
// The idle share of all samples as a word: up to 12 the lowest, up to 38 "1/4", 64 "1/2",
// 95 "3/4", 99 "9/10", 100 the highest.
QString UdzialJalowych(std::int32_t udzial, const TTekstyRaportu &teksty);

// A ride grid cell. Column 0 holds the date and, after a TAB, the time, two blanks and the
// ride's length (the grid draws the part after the TAB 80 pixels from the cell's left).
QString TekstJazdy(const TRekJazdaObr &jazda, int kolumna, const TTekstyRaportu &teksty);
// A vehicle grid cell: the vehicle's name, its style name.
QString TekstPojazdu(const TRekWynikStyluPojazdu &wynik, int kolumna, const QString &nazwa);
// A detail grid cell of segment i of the ride. Column 0 holds the date ("yy-mm-dd") and, after a
// TAB, the time (drawn 60 pixels from the left); column 1 the seconds to the next segment (the
// last one's own duration) as a clock; column 2 the class's name.
QString TekstOdcinka(const std::vector<TRekOdcinekObr> &odcinki, std::size_t i, int kolumna);

// --- sorting --------------------------------------------------------------------------------

using NazwaPojazdu = std::function<QString(std::int32_t id)>;
// Column 0 by name, column 1 by the average idle share, ties by name.
void SortujPojazdy(ListaWynikow &wyniki, int kolumna, const NazwaPojazdu &nazwa);
// Column 0 by start time, 1 by idle share, 2..4 by the low, normal, high share of the non-idle
// samples, 5 by style name; ties by start time.
void SortujJazdy(TRekWynikStyluPojazdu &wynik, int kolumna);

// --- export ---------------------------------------------------------------------------------

// The header texts, then one line per result: name, TAB, style name; code page 1250, CR LF.
QByteArray TekstEksportu(const ListaWynikow &wyniki, const QStringList &naglowki,
                         const NazwaPojazdu &nazwa);
enum class WynikEksportu { OK, NieUtworzono, BladZapisu };
// Written under a temporary name and renamed: an error leaves no partial file.
WynikEksportu ZapiszEksport(const QString &plik, const QByteArray &tekst);

} // namespace RaportStyluObr
