#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TOEV_Odczyt;

// The communication report's data: for chosen vehicles and a period, the terminal messages
// exchanged with each vehicle merged with the status changes its driver reported from the
// terminal (coded events, flag bit 26), and the status periods with their figures, summed per
// vehicle and per status label. Computed once the vehicles' events are in the day cache, on the
// GUI thread, linear in the events (the periods walk each vehicle's events once per status code).

// One row of the message table: a message (kind 0) or a status change (kind 1).
struct TMsgRec
{
    QString Pojazd;
    std::int32_t SN = 0;
    QString Operator;
    QString Tresc;  // "|" turned into blanks; empty for a status row
    QString Temat;  // empty for a status row
    QString Status; // "Wiadomość do pojazdu", "Wiadomość z pojazdu:" or the status text
    TDateTime Czas = 0;
    std::int32_t Rodzaj = 0;
    std::int32_t Licznik = 0; // km at the status event; 0 for messages
    QString Miejsce;          // "country, town, street" of the status event; empty for messages
};
using TMsgArray = std::vector<TMsgRec>;

// One row of the status table: a period (kind 0), a status heading (1) or a vehicle's summary of
// a status (2).
struct TStateRec
{
    enum : std::int32_t { Okres = 0, Naglowek = 1, Podsumowanie = 2 };
    std::int32_t Rodzaj = 0;
    TDateTime Poczatek = 0, Koniec = 0;
    std::int32_t LicznikPoczatku = 0;
    QString Miejsce;
    QString Klucz; // "name:text:SN"; a heading's "label:-1"
    QString Pojazd;
    std::int32_t Kod = 0; // -1 in headings
    QString Etykieta;     // "name: text"
    std::int32_t Liczba = 0;
    std::int32_t Czas = 0;      // seconds
    std::int32_t CzasJazdy = 0; // seconds
    std::int32_t Dystans = 0;   // km
    double Zatankowano = 0, Ubylo = 0;
    std::int32_t LiczbaTankowan = 0, LiczbaUbytkow = 0;
    double VMax = 0;
    double VSrednia = 0; // km/h, when the driving time is above 0
    std::int32_t LiczbaPrzekroczenV = 0;
    std::int32_t ObrotyMax = 0;
    std::int32_t LiczbaPrzekroczenObrotow = 0;
    std::int32_t LiczbaZanikowZasilania = 0;
    double Zuzycie = 0;        // litres
    double SrednieZuzycie = 0; // litres per 100 km, when the distance is above 0
    std::int32_t SN = 0;       // -1 in headings
    std::uint8_t Rozwiniety = 0;
};
using TStateArray = std::vector<TStateRec>;

// A distinct status code of one vehicle.
struct TKeidInfo
{
    std::int32_t Kod = 0;
    std::int32_t Liczba = 0;
    QString Klucz;
    QString Tekst;
};

namespace RaportKomunikacji {

inline constexpr char kDoPojazdu[] = "Wiadomość do pojazdu";
inline constexpr char kZPojazdu[] = "Wiadomość z pojazdu:";

// The title, operator and body of a message text by its direction (ID below 1: to the vehicle).
struct TTekstyWiadomosci
{
    QString Status, Temat, Operator, Tresc;
};
TTekstyWiadomosci TekstyWiadomosci(std::int32_t id, const QString &tr);

// The distance counter of an event: the first non-zero of counters 1, 2 and 3 (metres).
std::int32_t LicznikDystansu(const TRekZdarzenie &r);
// Seconds as "%dh%dm%ds", with the whole days first as "%dd"; 0 is "0s".
QString TekstCzasu(std::int32_t seconds);

// The cell texts of both tables by real column index (the window's, the PDF's and the CSV's).
QString TekstKomorkiWiadomosci(const TMsgRec &r, int kolumna);
QString TekstKomorkiStanu(const TStateRec &r, int kolumna);
// The headings of the columns (8 and 21).
const std::vector<QString> &NaglowkiWiadomosci();
const std::vector<QString> &NaglowkiStanow();

} // namespace RaportKomunikacji

class TRaportKomunikacji
{
public:
    // What the computation takes from outside; each left empty gets the program's own.
    struct TUslugi
    {
        // OdbierzRQ1Komunikat: the server's status and answer text.
        std::function<int(TDateTime od, TDateTime do_, QByteArray &text)> odbierz;
        std::function<QString(std::int32_t sn)> nazwaPojazdu;
        std::function<QString(std::int32_t code)> nazwaZdarzenia;
        // "country, town, street" of the position (degrees).
        std::function<QString(double dlugosc, double szerokosc)> adres;
        // The vehicle's events of the whole days from the day cache, in time order, into the list.
        std::function<void(std::int32_t sn, std::int64_t firstDay, std::int64_t lastDay,
                           std::vector<TRekZdarzenie> &list)>
                zdarzenia;
    };

    explicit TRaportKomunikacji(TUslugi uslugi = {});
    ~TRaportKomunikacji();
    // the program's own services hold the object's reader
    TRaportKomunikacji(const TRaportKomunikacji &) = delete;
    TRaportKomunikacji &operator=(const TRaportKomunikacji &) = delete;

    // One run for the vehicles (device serial numbers, in the order chosen) over [s, e]. The
    // server's status of the message request (200 when the messages were read).
    int Wyznacz(const std::vector<std::int32_t> &sns, TDateTime s, TDateTime e);

    TMsgArray Wiadomosci;     // the messages read from the server
    TMsgArray Wiersze;        // the merged rows of all vehicles
    TStateArray Podsumowania; // the headings, each followed by its summaries
    TStateArray Okresy;       // the periods

private:
    void czytajWiadomosci(const QByteArray &text, const std::vector<std::int32_t> &sns, TDateTime s,
                          TDateTime e);
    void scal(const QString &nazwa, const std::vector<TRekZdarzenie> &list,
              const std::vector<std::size_t> &statusy, const std::vector<std::size_t> &wiadomosci);
    void okresy(std::int32_t sn, const QString &nazwa, const std::vector<TRekZdarzenie> &list,
                std::size_t koniec, const std::vector<std::size_t> &statusy,
                TStateArray &podsumowania);
    void naglowki(TStateArray &podsumowania);
    QString miejsce(const TRekZdarzenie &r) const;

    TUslugi m_uslugi;
    std::unique_ptr<TOEV_Odczyt> m_odczyt;
    std::vector<TRekZdarzenie> m_lista;
};

// What the report's window shows of the rows: the message filter, the status display list, the
// expansion of summaries and the sorting of both tables.
namespace RaportKomunikacji {

// The rows of the message table that pass the filter (0 all, 1 messages only, 2 statuses only).
std::vector<std::size_t> WierszeWiadomosci(const TMsgArray &wiersze, int filtr);

// One entry of the status table: a heading or summary, or a period under an expanded summary.
struct TPozycjaStanu
{
    bool Okres = false;
    std::size_t Indeks = 0; // in the summaries or in the periods
};
// Modes 0 and 1 set every summary's expanded flag to the mode (2 leaves them); then every heading
// and summary in list order, each expanded summary followed by its periods in period order.
std::vector<TPozycjaStanu> ListaStanow(TStateArray &podsumowania, const TStateArray &okresy,
                                       int tryb);
// A double click on a summary inverts its flag; on a heading, the heading's flag is inverted and
// its summaries up to the next heading take the new flag, so that one click expands all of its
// vehicles and the next collapses them. The new flag (false for a row that is no summary or
// heading).
bool PrzelaczRozwiniecie(TStateArray &podsumowania, std::size_t indeks);

// The message rows by a column (1..6 by their field, 0 by vehicle and within it by time
// ascending; 7 not at all), stable. False when the column does not sort.
bool SortujWiadomosci(TMsgArray &wiersze, int kolumna, bool malejaco);
// The headings by their label (column 0) or count (column 1), each heading's summaries sorted
// under it by the vehicle name or the count; other columns do not sort (false).
bool SortujStany(TStateArray &podsumowania, int kolumna, bool rosnaco);

} // namespace RaportKomunikacji

// The options of the report: what the message table shows (0 all, 1 messages, 2 statuses), kept
// in "ev_rap_kom.bic" beside the executable as one signed 32-bit record.
class TOpcjeRaportuKomunikacji
{
public:
    static constexpr char kPlik[] = "ev_rap_kom.bic";
    std::int32_t Wyswietlaj = 0;
    // Reads the file; when it is missing (or short) the index becomes 0 and the file is written.
    void Wczytaj();
    // False (logged, the old file kept) when the file could not be written.
    bool Zapisz() const;
};
