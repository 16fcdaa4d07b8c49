#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "reporting/trips/EV_Przej_OpcjeKol.h"
#include "reporting/trips/EV_PrzejazdyWiersze.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Business and private drives of one vehicle's rows: the drivers' activities reported on the
// terminals (downloaded per run, shown as rows of their own and turning nearby drives into
// business ones), communicator messages holding the business word, and periods opened and closed
// by two chosen activities. Runs as the last step of a vehicle's rows, after the numbering.
namespace EV_PrzejazdySluzbowe {

// A period marker: the time of an activity whose text opens a business (1) or private (0) period.
struct TZnacznik
{
    TDateTime Czas = 0;
    std::int32_t Stan = 0;
};

// One "AKTK" block of the server's answer.
struct TAktywnosc
{
    std::int32_t XID = 0;
    TDateTime Czas = 0;
    std::int32_t IdObszaru = 0;
    QString Tekst;
    double Szerokosc = 0; // LATNS
    double Dlugosc = 0;   // LONEW
};

struct TUslugi
{
    // the request (comma-separated driver ids or names, start, end, answer lines): 0 when the
    // answer came
    std::function<int(const QByteArray &, TDateTime, TDateTime, QList<QByteArray> &)>
            PobierzAktywnosci;
    // the server id of the driver with this display name, nullopt when none has it
    std::function<std::optional<std::int32_t>(const QString &)> XIDKierowcyWgNazwy;
    std::function<QString(std::int32_t)> NazwaKierowcyWgXID;
    std::function<bool(const QString &)> CzynnoscWyrJazd;       // the activity marks a business drive
    std::function<bool(const QString &)> CzynnoscJazdaPrywatna; // the activity is ignored
    std::function<QString(std::int32_t)> NazwaObszaruWgIdSrv;
    // the program's server access and name caches
    static TUslugi Programu();
};

struct TParametry
{
    bool AktKier = false;    // "Aktywność kierowców"
    bool Komunikator = false; // "Komunikator definiuje jazdy służbowe"
    bool SluzbPryw = true;   // "Rozróźniaj jazdy prywatne / służbowe"
    bool OkresySP = false;   // periods by activities
    QString TekstSluzb;      // the activity that starts a business period
    QString TekstPryw;       // the activity that starts a private period
    std::int32_t JazdaSluzbNext = 0; // minutes of stop a business drive spreads across
    TDateTime OdDnia = 0;    // the from date, 00:00
    TDateTime DoDnia = 0;    // the to date, 00:00
    TRekKoloryPrzej Kolory;
};

// The minutes within which an activity takes an event's counters and a drive.
inline constexpr int kMinutyZdarzenia = 15;
inline constexpr int kMinutyJazdy = 14;

// The request's driver list: the distinct non-empty drivers texts in row order, a known driver's
// name replaced by his server id, any other text sent as it is, joined by ",".
QByteArray ListaKierowcow(const ListaWierszy &rows, const TUslugi &u);

// The counted "AKTK" blocks of an answer (XID above 0 and a text), in the answer's order.
std::vector<TAktywnosc> CzytajAktywnosci(const QList<QByteArray> &linie);

// The event nearest in time to t among those less than 15 whole minutes away (of two at equal
// distance the earlier one); -1 when there is none. The events are in time order.
int NajblizszeZdarzenie(const std::vector<TRekZdarzenie> &events, TDateTime t);

// The drive an activity at t belongs to: its row and where t lies against it.
enum class Polozenie { Wewnatrz, Przed, Po };
struct TJazdaCzasu
{
    int Wiersz = -1;
    Polozenie Gdzie = Polozenie::Wewnatrz;
};
std::optional<TJazdaCzasu> JazdaDlaCzasu(const ListaWierszy &rows, TDateTime t);

// The activity step: downloads the activities, appends the period markers and places the rows.
void CzynnosciKierowcow(ListaWierszy &rows, const std::vector<TRekZdarzenie> &events,
                        const TParametry &p, const TUslugi &u, std::vector<TZnacznik> &znaczniki);
// One activity placed (driver's name known), as the activity step does for each of its blocks.
void UmiescAktywnosc(ListaWierszy &rows, const std::vector<TRekZdarzenie> &events,
                     const TParametry &p, const TUslugi &u, const TAktywnosc &a,
                     const QString &kierowca);

// Whether a communicator text holds the business word (Polish letters folded, any case).
bool SlowoSluzbowe(const QByteArray &tekstCp1250);

// The communicator step: a drive with a business-word time in [start - 1 min, end + 5 min]
// becomes business, its activity text cleared.
void SluzboweZKomunikatora(ListaWierszy &rows, const std::vector<TDateTime> &czasy);

// The period step.
void OkresySluzbowe(ListaWierszy &rows, const std::vector<TZnacznik> &znaczniki,
                    const TParametry &p);

// The three steps in their order, as the options ask.
void Oznacz(ListaWierszy &rows, const std::vector<TRekZdarzenie> &events,
            const std::vector<TDateTime> &czasySluzbowe, const TParametry &p, const TUslugi &u);

} // namespace EV_PrzejazdySluzbowe
