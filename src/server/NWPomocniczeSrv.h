#pragma once

#include "core/DateTime.h"
#include "core/PozycjaRAW.h"
#include "core/ZdarzenieStare.h"
#include "server/XMLDataRAW.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// Results of the request builders' transfer family.
namespace WynikPomocniczy {
inline constexpr int OK = 0;
inline constexpr int WyjatekWyslania = 1; // also any transport error
inline constexpr int Status = 3;          // the status was not 200
inline constexpr int WyjatekOdczytu = 5;  // an exception while reading or inflating
inline constexpr int BladOdczytu = 6;     // the answer could not be read
inline constexpr int BladZlib = 8;        // the answer could not be inflated
} // namespace WynikPomocniczy

// A daily-sum record of GetEVSumyDzienne3 as it came: the 40-byte head, the 1144-byte summary
// block and the 336-byte block (zero beyond what the server sent). The vehicle event data build
// their daily sums from it.
struct TRekSumaDzienna3 : TBlokRAW<1520>
{
    static constexpr std::size_t kGlowa = 40;
    static constexpr std::size_t kPodsumowanie = 1144;
    static constexpr std::size_t kBlok336 = 336;
    static constexpr std::size_t kNajkrotszy = kGlowa + kPodsumowanie; // 1184
};
// The two record kinds of the eco-driving statistics (laid out by the eco-driving reports).
using TRekEcoStat = TBlokRAW<872>;
using TRekEcoStatKrotki = TBlokRAW<282>;

// Plain routines that send one command each on an HTTP client of their own: no watchdog, no busy
// flag, no new login on 201. Any thread may call them (each call has its own client); the hourglass
// cursor of the two that show it is changed on the GUI thread.
namespace NWPomocniczeSrv {

// Answers larger than this are refused rather than inflated.
inline constexpr qsizetype kNajwiekszaOdpowiedz = qsizetype(256) << 20;

// The caller's lines, joined unchanged (no session line), to the given address; on 200 the answer
// lines. The status; 255 on an exception or a transport error.
int WyslijNaAdres(const QString &url, const QList<QByteArray> &lines, QList<QByteArray> &answer);

// The device's trailer handling on or off: the session, the command, SN and ON in this order (the
// status of WyslijNaAdres, so no new login on 201).
int NaczepaWlaczObsluge(std::int32_t sn, bool wlacz);

// The navigation kind of a vehicle's in-cab terminal (KomunikatorParametry by vehicle id, the
// answer's MAPA): -1 no terminal, 0 none, 1 PTV, 2 Sygic; -2 when the request fails or MAPA is
// missing or not a number.
std::int32_t RodzajNawigacji(std::int32_t idPojazdu);

// Driver logins of the terminals (the status of WyslijNaAdres).
int ZapiszLoginKierowcy(std::int32_t id, std::int32_t xid, const QString &login,
                        const QString &haslo, const QString &imie, const QString &nazwisko);
int UsunLoginKierowcy(std::int32_t xid);
int UsunKierowceZKierTacho(std::int32_t id);
// On 200 the answer's ID, LOGIN, IMIE, NAZWISKO and HASLO.
int OdczytajLoginKierowcy(std::int32_t xid, std::int32_t &id, QString &login, QString &imie,
                          QString &nazwisko, QString &haslo);

// TermometryPojazdu: the list is emptied and gets exactly six names, the values of T1..T6 on
// 200 (empty for a tag that is missing), six empty texts otherwise. The status.
int NazwyTermometrow(std::int32_t sn, QStringList &nazwy);

// ZakresyTermometrowPojazdu read for one vehicle: the twelve range values T1MIN, T1MAX .. T6MIN,
// T6MAX as whole numbers on 200 (0 for a tag that is missing or no number), all 0 otherwise.
// The status.
int ZakresyTermometrow(std::int32_t sn, std::array<std::int32_t, 12> &zakresy);
// ZakresyTermometrowPojazdu that saves ranges: the session line, then the caller's lines (the
// command, the SN text and the twelve range lines) as they are. The status of WyslijNaAdres.
int ZapiszZakresyTermometrow(const QList<QByteArray> &lines);

// PobierzZSerwera to the global state's server address. Optional lines: SN and XID when not
// empty, the three dates when above 0. Plain: the status (211 on an exception), the answer text
// on 200. Packed ("<FPACK>1</FPACK>"): 200 with the inflated text, else WyslijSpakowane's code.
struct TParametryPobrania
{
    std::int32_t typ = 0;
    std::int32_t szczeg = 1;
    QByteArray sn;
    QByteArray xid;
    TDateTime dod = 0, ddo = 0, xdod = 0;
};
int PobierzZSerwera(const TParametryPobrania &p, QByteArray &answer);
int PobierzZSerweraSpakowane(const TParametryPobrania &p, QByteArray &answer);

// A complete request text; on 200 the inflated answer: 0 done, 2 status not 200, 1 not inflatable,
// 253 an exception while inflating, 255 an exception while sending.
int WyslijSpakowane(const QString &url, const QByteArray &request, QByteArray &answer);

// Eco-driving statistics: records of a kind other than 0 into the first list, kind 0 into the
// second (both appended). The transfer family.
int EcoDrivGetStat(const QByteArray &pojazdy, bool trybK, bool ostatniOkres,
                   std::vector<TRekEcoStat> &lista1, std::vector<TRekEcoStatKrotki> &lista2,
                   TDateTime od, TDateTime do_, std::int32_t pelne);
// GetZdarzeniaBin7: the route positions of the vehicle (336-byte position images, not older
// event records; events/KonwersjaPozycji.h converts them) appended. The transfer family.
int PobierzZdarzeniaBin7(std::int32_t id, TDateTime od, TDateTime do_,
                         std::vector<TRekPozycjiRAW> &lista);
// GetEVSumyDzienne3 (list emptied first). The first flag wins over the second, the second over
// the third. The transfer family.
int PobierzSumyDzienne3(const QByteArray &sn, std::vector<TRekSumaDzienna3> &lista,
                        bool sumyDzienne, bool statK, bool stat, TDateTime od, TDateTime do_);

// The session line, then the caller's lines; the inflated answer as lines (its size alone while
// the Test1 flag file was present). The transfer family.
int WyslijRozkazSpakowany(const QList<QByteArray> &lines, QList<QByteArray> &answer);
// The session line, then the caller's lines, the answer into the stream. Without inflating: the
// status. Inflating: on 200, 200 inflated, 6 not inflatable, 5 an exception while inflating;
// other statuses as they are; 1 an exception while sending.
int WyslijRozkazDoStrumienia(const QList<QByteArray> &lines, QIODevice &answer, bool inflate);
// The session line, then the caller's lines: 0 done (answer lines), 3 status not 200, 5 the
// answer could not be split, 1 an exception.
int WyslijRozkaz(const QList<QByteArray> &lines, QList<QByteArray> &answer);

// A device parameter read or written: the answer's WAR into the value; 205 without WAR, 207 on an
// exception.
int CzytajZapiszConfSys(QByteArrayView sn, char tryb, std::int32_t parametr,
                        std::int32_t &wartosc);
// A device command as bytes (upper-case hex); on 200 its id; 205 without IDUNIK, 207 exception.
int WyslijRozkazPLK(std::int32_t sn, QByteArrayView bajty, std::uint16_t &idRozkazu);
// The answer to a device command; 220 without HEX, 207 on an exception.
int SprawdzPLK(std::int32_t sn, std::uint16_t idRozkazu, QByteArray &hex);

// The readers of the packed record streams (inflated), for tests.
void CzytajSumyDzienne3(QByteArrayView data, std::vector<TRekSumaDzienna3> &lista);
void CzytajEcoStat(QByteArrayView data, std::vector<TRekEcoStat> &lista1,
                   std::vector<TRekEcoStatKrotki> &lista2);
// Inflates a whole zlib stream; false when it is damaged, cut short or over the limit.
bool Rozpakuj(QByteArrayView in, QByteArray &out, qsizetype limit = kNajwiekszaOdpowiedz);

} // namespace NWPomocniczeSrv
