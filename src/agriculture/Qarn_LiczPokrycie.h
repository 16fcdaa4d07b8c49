#pragma once

#include "agriculture/Qarn_EVObliczenia.h"
#include "core/DateTime.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TODostepXML;
namespace velmo {
class HttpConnection;
}

// The coverage of field stays computed by the fleet server (command QarnLiczPokrycie2): the
// stays are sent in groups of `WYLICZ` lines, the server answers per stay with the distance
// driven in the field and the area the passes covered, and the client turns these into the
// worked area (width x distance), the share of the field done, the per-hectare figures and the
// efficiency. One implementation for both farm reports: the machine-operation report and the
// fields-and-machines summary differ only in the switches of TOpcjePokrycia.

// The farm figures of one stay: its own summary, the field's areas, the implement and what the
// coverage answer made of them. Headers of the fields page keep their totals in `Sumy`.
struct TSumyPolaPokrycia
{
    double Dystans = 0, DystansNaHa = 0, PaliwoCANNaHa = 0, Zapas1 = 0, PaliwoCAN = 0, Paliwo = 0,
           PaliwoNaHa = 0, Zapas2 = 0, Efektywnosc = 0, PowBezWykluczenHa = 0,
           PowZWykluczeniamiHa = 0, PowPrzyrzadu = 0, ProcentBez = 0, ProcentZ = 0;
    std::int32_t Motogodziny = 0;  // minutes
    std::int32_t LiczbaWynikow = 0; // stays with results
};

struct TRekRolPodsumowanie
{
    std::uint8_t JestWynik = 0; // results present
    TGRekEV_PodsumowanieOgolne Podsumowanie;
    // per worked hectare
    double DystansNaHa = 0, PaliwoCANNaHa = 0, SrednieCANNaHa = 0, PaliwoNaHa = 0,
           SrednieNaHa = 0;
    double Efektywnosc = 0; // per cent, 0..100
    double Zapas = 0;
    double PowBrutto = 0, PowNetto = 0; // the field's areas without and with its cut-outs, m2
    double PowPrzyrzadu = 0;            // worked area, ha
    std::int32_t Szerokosc = 0;         // the implement's width, cm; -1 none
    std::uint8_t Wyliczone = 0;         // the per-hectare figures were computed
    double PowPokryta = 0;              // GrObsPokr of the answer, m2
    double ProcentBez = 0, ProcentZ = 0; // share of the gross and of the net area, 0..100
    double Dystans = 0;                 // Dyst of the answer, km
    TSumyPolaPokrycia Sumy;             // headers
    std::int32_t A = 0, B = 0;          // the two further integers of the request line
    QString NazwaPrzyrzadu;             // the implement or input of the stay
};

namespace Qarn_LiczPokrycie {

// What the request reads of one stay and where the answer goes.
struct TPobytPokrycia
{
    std::uint8_t Ruch = 1; // movement mark: 0 the period had no movement
    std::int32_t IdPola = 0;
    TDateTime Czas = 0, CzasTrwania = 0;
    std::int32_t IdPojazdu = 0; // the vehicle's identifier (not its serial number)
    std::int32_t Nr = 0;        // the position sent as n; 0: the stay's place in the list (1-based)
    std::int32_t A = 0, B = 0;  // the line's two further integers when there is no Wynik
    TRekRolPodsumowanie *Wynik = nullptr;
};

// The differences between the two farm reports.
//  - ZeroweDystanse: stays with movement mark 0 are sent too ("Uwzględniaj zerowe dystanse
//    (tylko zakładka obszary)"); without it they are left out, their positions still counted.
//  - GrupaNaPojazd: a stay of another vehicle than the group's opener opens a new group (the
//    summary sends several vehicles; the machine-operation report has one).
//  - WynikBezDystansu: results are present for every stay whose field has both areas above 0;
//    when false (the summary without its option) also the answer's Dyst must be above 0.
//  - CichyPrzyAnulowaniu: status 0 (cancelled) shows nothing, like 213 (the summary); the
//    machine-operation report shows "Nieznany".
// The summary sets Nr of each stay to its row's position and A, B from the row.
struct TOpcjePokrycia
{
    bool ZeroweDystanse = false;
    bool GrupaNaPojazd = false;
    bool WynikBezDystansu = true;
    bool CichyPrzyAnulowaniu = false;
};

// One request: its WYLICZ lines, each followed by CR LF, with its earliest start and latest end.
struct TRekListaZapSerw
{
    QByteArray Tekst;
    double NajwczesniejszyStart = 1.7e308;
    double NajpozniejszyKoniec = -657434.0;
    std::int32_t IdPojazdu = 0; // of the stay that opened it
    TDateTime StartOtwierajacego = 0;
};

inline constexpr int kStatusOK = 200, kStatusSesja = 201, kStatusWyjatek = 211,
                     kStatusNieWyslane = 212, kStatusNicDoWyslania = 213, kStatusAnulowane = 0;

// What one post gave: whether an answer arrived, its HTTP status and its body.
struct TOdpowiedzPOST
{
    bool Wyslane = false;
    int Status = 0;
    QByteArray Tresc;
};

// The way to the server: the post itself, the session and its new login on 201, the progress
// and its cancel. `Krok` makes one progress step, lets the window process pending messages and
// tells whether the user cancelled.
struct TKanalPokrycia
{
    std::function<TOdpowiedzPOST(const QByteArray &tekst)> Wyslij;
    std::function<QByteArray()> IdSesji;
    std::function<void()> ZalogujPonownie;
    std::function<void(int)> UstawLiczbeKrokow;
    std::function<bool()> Krok;
    QString FolderLogu; // "Excn.log" of the report
};

// Every "," read as "."; 0 when the text is not a number.
double LiczbaZKropka(const QByteArray &tekst);
// The log folder with its trailing "/" (the exception log joins folder and file name).
QString FolderLogu(const QString &folder);
// value / area; 0 when the area is 0.
double NaHektar(double powierzchnia, double wartosc);

// The request groups of the stays, in their order (sorted by end, then field).
std::vector<TRekListaZapSerw> ZbudujZapytaniaPokrycia(const std::vector<TPobytPokrycia> &pobyty,
                                                      const TOpcjePokrycia &opcje);
// The whole request text of one group: the session, the command, the period and its lines.
QByteArray TekstZapytania(const TRekListaZapSerw &grupa, const QByteArray &idSesji);
// Sends the groups; the answers of the groups answered with 200 are appended to `odpowiedz`.
// 200 the last group was answered, 201 authorisation failed after one new login, 211 an
// exception (logged), 212 not sent, 213 nothing to send, 0 cancelled, otherwise the status of
// the last group.
int WyslijLiczPokrycie(const std::vector<TPobytPokrycia> &pobyty, const TOpcjePokrycia &opcje,
                       const TKanalPokrycia &kanal, QByteArray &odpowiedz);
// Stores the WYNIK blocks of the answer into the stays and computes the figures.
void CzytajWynikPokrycia(const std::vector<TPobytPokrycia> &pobyty, const QByteArray &odpowiedz,
                         const TOpcjePokrycia &opcje);
// The box text of a status ("" when nothing is shown); the box is captioned "Błąd".
QString TekstStatusu(int status, const TOpcjePokrycia &opcje);

// The figures of one answered stay, the one arithmetic of both farm reports: the worked area
// A = w x D / 1000 ha (0 for w = -1, no implement), its shares of the gross and the net area
// capped at 100, and the efficiency min(100, A x 100 / (G / 10000)), 0 when G is 0. Nothing is
// computed (Jest false) unless both areas are above 0 and, without `wynikBezDystansu`, D is too.
struct TWynikPola
{
    bool Jest = false;
    double PowPrzyrzadu = 0, ProcentBez = 0, ProcentZ = 0, Efektywnosc = 0;
};
TWynikPola PoliczWynikPola(std::int32_t szerokosc, double dyst, double grObsPokr, double powBrutto,
                           double powNetto, bool wynikBezDystansu);
// The WYNIK blocks of an answer in their order: NR (-1 when unreadable), GrObsPokr and Dyst.
void BlokiWyniku(const QByteArray &odpowiedz,
                 const std::function<void(int nr, double grObsPokr, double dyst)> &blok);

// The channel over a report's own connection to the session's fleet server address: content
// type "text/html", accept "text/html, */*", a read time-out of 30 s, the new login of the
// server access (the program's when none is given), the program's progress window.
TKanalPokrycia KanalSerwera(velmo::HttpConnection &polaczenie, const QString &folderLogu,
                            TODostepXML *dostep = nullptr);

} // namespace Qarn_LiczPokrycie
