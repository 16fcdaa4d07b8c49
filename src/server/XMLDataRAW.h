#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "core/ZdarzenieStare.h"
#include "server/NadzorTransmisji.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velmo {
class HttpConnection;
}

// The inner bar of the shared progress window, as the transfers move it. GUI thread only.
class TPasekTransmisji
{
public:
    virtual ~TPasekTransmisji() = default;
    virtual void Pasek2Start(qint64 rozmiar) = 0;
    virtual void Pasek2Pozycja(qint64 pozycja) = 0;
    virtual void Pasek2Ukryj() = 0;
};

// The caller's view of a running transfer: the size it announced and the bytes moved so far (-1
// once it has ended). Written by the transfer's thread, read by any.
struct TPostepTransmisji
{
    std::atomic<std::int32_t> rozmiar{0};
    std::atomic<std::int32_t> przeslano{0};
};

// Results of the binary event stream.
namespace WynikRAW {
inline constexpr int OK = 0;
inline constexpr int Wyjatek = 1;        // no connection, send or read failure, read time-out
inline constexpr int Przerwane = 2;      // the stall watchdog dropped the request
inline constexpr int Status = 3;         // an HTTP status other than 200 (after one re-login)
inline constexpr int WyjatekOdczytu = 5; // an exception while inflating or reading
inline constexpr int BladOdczytu = 6;    // the record reader failed
inline constexpr int BladZlib = 8;       // the answer is not a valid zlib stream
} // namespace WynikRAW

// Results of the other raw-data commands use the same numbers; two commands have their own.
namespace WynikSynchronizacji {
inline constexpr int OK = 0;
inline constexpr int Krotka = 1;    // the answer is shorter than 256 bytes
inline constexpr int Status = 2;    // an HTTP status other than 200
inline constexpr int Wyjatek = 3;   // no connection, send or read failure
} // namespace WynikSynchronizacji
namespace WynikStyluWTle {
inline constexpr int Zlecone = 200; // the job was started (its id may be empty)
} // namespace WynikStyluWTle

// A record of the raw-data commands carried as it came: its users read its fields.
template<std::size_t N>
using TBlokRAW = velmo::le::Obraz<N>;
using TRekStanKomponentu = TBlokRAW<48>;    // GetStanKomponentow
using TRekStylJazdy = TBlokRAW<160>;        // RAWOdczytajStyleJazdyPoj
using TRekSumaDziennaLite = TBlokRAW<1120>; // GetEVSumyDzienneLite
using TRekLicznikiPojazdu = TBlokRAW<48>;   // GetRAWLicznikiPoj: SN at 0, counters at 4, 16, 32

// A driver's working-time state (GetRAWSumyTacho), 248 bytes.
struct TRekSumaTacho : TBlokRAW<248>
{
    std::int32_t Identyfikator() const { return czytaj<std::int32_t>(0); }
    // the driver's name: a length byte at 4 and up to 100 characters
    QByteArray Nazwa() const;
    void UstawNazwe(QByteArrayView name);
    std::int32_t SN() const { return czytaj<std::int32_t>(108); } // the vehicle last driven
    std::int32_t Stan() const { return czytaj<std::int32_t>(116); } // 0 rest .. 3 driving
    double CzasStanu() const { return czytaj<double>(120); }
    // the spans of rest, of the whole, of work, of driving and of the continuous break (days)
    double Okres(int i) const { return czytaj<double>(136 + 8 * std::size_t(i)); }
    // the start of the driver's day and the 16 further vehicles he drove (0 = none)
    double StartDnia() const { return czytaj<double>(128); }
    std::int32_t SNDodatkowy(int i) const { return czytaj<std::int32_t>(176 + 4 * std::size_t(i)); }
};

// Six bytes of a time in the logs: year - 2000, month, day, hour, minute, second.
using TCzas6 = std::array<std::uint8_t, 6>;

// A record of the driver activity log (GetTachoLogKier), big-endian on the wire.
struct TRekLogTachoKier
{
    static constexpr std::size_t kRozmiar = 36;
    std::int32_t SN = 0;
    TCzas6 TZ{};
    TCzas6 TG{};
    std::int32_t ID1 = 0;
    std::uint32_t Aktywnosc1 = 0; // 0 break, 1 available, 2 work, 3 driving
    std::int32_t ID2 = 0;
    std::uint32_t Aktywnosc2 = 0;
    std::int32_t LKM = 0;
    bool operator==(const TRekLogTachoKier &) const = default;
};

// A record of the position log (GetPozycjeLog), big-endian on the wire except the inputs.
struct TRekLogPozycji
{
    static constexpr std::size_t kRozmiar = 55;
    std::int32_t SN = 0;
    TCzas6 TZ{};
    TCzas6 TG{};
    std::uint32_t IN = 0;
    std::int32_t Lat = 0;
    std::int32_t Lon = 0;
    std::uint32_t V = 0;
    std::int32_t LKM = 0;
    std::int32_t LPal = 0;
    std::uint32_t W41 = 0;  // byte at 41
    std::uint32_t W42 = 0;  // 16-bit at 42
    std::int32_t W44 = 0;
    std::int32_t W48 = 0;
    std::uint32_t W52 = 0, W53 = 0, W54 = 0;
    bool operator==(const TRekLogPozycji &) const = default;
};

// The server's stamps of the 32 table kinds (slot k-1 = kind k).
using TStanySynchronizacji = std::array<double, 32>;

// The module of the commands whose answers are zlib streams of binary records, with an HTTP
// connection of its own. Each user creates an instance in the thread that uses it (the event
// download's worker, or the GUI thread for the reader of cached days) and frees it afterwards.
class TOXMLDataRAW : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRozmiarGrupy = 20;
    static constexpr int kLimitPrzestoju = 77; // the 78th tick without data drops the request
    static constexpr int kLimitOdczytuMs = 180000;
    // Records kept from one call at most (about 2 GiB): a stream of short records must not make
    // the client allocate without bound, whatever the server sends.
    static constexpr std::size_t kMaksRekordow = std::size_t(1) << 22;

    explicit TOXMLDataRAW(QObject *parent = nullptr);
    ~TOXMLDataRAW() override;

    // Downloads the events of the vehicles (serial numbers separated by commas) for the period,
    // in groups of 20 vehicles, into `rekordy` (emptied first). The result of WynikRAW.
    int PobierzEventyGrupami(const QByteArray &pojazdy, std::uint8_t tryb, TDateTime okresOd,
                             TDateTime okresDo, TDateTime instrg1, TDateTime instrg2,
                             const std::array<std::int32_t, 5> &wartosci,
                             std::vector<TRekZdarzenie> &rekordy, TPasekTransmisji *pasek = nullptr,
                             TPostepTransmisji *postep = nullptr);

    // --- the other raw-data commands (one operation each; results of WynikRAW unless noted) ---
    // GetStanKomponentow (list emptied first; one new login on 201; no watchdog).
    int PobierzStanKomponentow(std::vector<TRekStanKomponentu> &lista);
    // GetExpImpXMLLastSynchro: the 32 stamps, zero unless read (WynikSynchronizacji; no watchdog).
    int PobierzStanySynchronizacji(TStanySynchronizacji &stany);
    // RAWOdczytajStyleJazdyPoj for the vehicles' ids (list emptied first).
    int PobierzStyleJazdy(const QByteArray &id, TDateTime od, TDateTime do_,
                          std::vector<TRekStylJazdy> &lista);
    // The same as a background job of the server: WynikStyluWTle::Zlecone with the job's id
    // (empty when the answer has none), otherwise 1, 2, 3 or 5.
    int ZlecStyleJazdyWTle(const QByteArray &id, TDateTime od, TDateTime do_, QByteArray &idZadania);
    // GetTachoLogKier and GetPozycjeLog of a logger (appended; 8 = the reader failed).
    int PobierzLogTachoKierowcow(const QByteArray &idLicznika, std::vector<TRekLogTachoKier> &lista);
    int PobierzLogPozycji(const QByteArray &idLicznika, std::vector<TRekLogPozycji> &lista);
    // GetEVSumyDzienneLite of the vehicles (serial numbers separated by commas; appended).
    int PobierzSumyDzienneLite(const QByteArray &pojazdy, bool sumyDzienne,
                               std::vector<TRekSumaDziennaLite> &lista, TDateTime od, TDateTime do_);
    // GetRAWSumyTacho: each name gets " T" (appended; no watchdog while BezNadzoru is set).
    int PobierzSumyTacho(std::vector<TRekSumaTacho> &lista);
    // GetRAWLicznikiPoj (appended).
    int PobierzLicznikiPojazdow(std::vector<TRekLicznikiPojazdu> &lista);
    // TransLiteZdarzRAW2 for vehicle ids (one, or several separated by commas): the records whose
    // time lies in [od, do_], as older records or as they came (lists emptied first).
    int PobierzZdarzeniaLite(const QByteArray &ids, std::vector<TRekZdarzenieStare> &lista,
                             TDateTime od, TDateTime do_);
    int PobierzZdarzeniaLiteSurowe(const QByteArray &ids, std::vector<TRekZdarzenieLite> &lista,
                                   TDateTime od, TDateTime do_);

    // The readers of the two big-endian logs (plain bodies; a trailing part is ignored).
    static void CzytajLogTachoKier(QByteArrayView dane, std::vector<TRekLogTachoKier> &lista);
    static void CzytajLogPozycji(QByteArrayView dane, std::vector<TRekLogPozycji> &lista);
    // " T" appended to the name of a working-time state, within its 100 characters.
    static void DopiszT(TRekSumaTacho &suma);

    // The length of one watchdog second (tests run 78 "seconds" in milliseconds).
    void UstawTykniecie(int ms) { m_tykniecieMs = ms; }

    // Set by the caller to stop after the running group.
    std::atomic<bool> PrzerwijGrupy{false};
    // Used by the other raw-data commands.
    bool BezNadzoru = false;

    // --- the stall watchdog: ticks since data last moved; -1 = dropped ---
    std::atomic<int> LicznikCzasu{0};
    void UruchomWatchdog(int okresMs);
    void ZatrzymajWatchdog();
    void Timer1Timer();
    // The read time-out (180 s by default; tests shorten it).
    void UstawLimitOdczytu(int ms);

    // The progress window taken when none is passed (the application's shared one, or none).
    static void UstawWspolnyPasek(TPasekTransmisji *pasek);

    // --- the pieces of the download, for tests and the other commands ---
    // Cuts a comma list into groups of `rozmiar` items; empty items use up their place, and a
    // group left with no item is skipped.
    static QList<QByteArray> PodzielNaGrupy(QByteArrayView lista, int rozmiar = kRozmiarGrupy);
    // Reads length-prefixed records of an inflated answer into the list; false when the list
    // would grow beyond `limit` records (those before stay).
    static bool CzytajRekordy(QByteArrayView dane, std::vector<TRekZdarzenie> &rekordy,
                              std::size_t limit = kMaksRekordow);
    enum class Dekodowanie { OK, BladZlib, BladOdczytu };
    // Inflates a zlib answer and reads its records as they come out; `rozmiar` gets the inflated
    // size. On a damaged stream the records of this answer are taken back out of the list.
    static Dekodowanie DekodujStrumien(QByteArrayView skompresowane,
                                       std::vector<TRekZdarzenie> &rekordy,
                                       qint64 *rozmiar = nullptr,
                                       std::size_t limit = kMaksRekordow);

private:
    // One exchange of the other commands: 0 answered 200 (its body in `body`), 1 no connection or
    // a send or read failure, 2 dropped by the stall watchdog, 3 another status. A watchdog of
    // 0 seconds runs none (the read time-out still applies).
    int wymien(const QByteArray &text, const QString &address, int watchdogSeconds, bool relogin,
               QByteArray &body);
    // The two loggers' logs: their plain bodies read with the hourglass cursor.
    int pobierzLog(QByteArrayView command, const QByteArray &idLicznika,
                   const std::function<void(const QByteArray &)> &read);
    int wymienGrupe(const QByteArray &grupa, std::uint8_t tryb, TDateTime okresOd,
                    TDateTime okresDo, TDateTime instrg1, TDateTime instrg2,
                    const std::array<std::int32_t, 5> &wartosci,
                    std::vector<TRekZdarzenie> &rekordy);

    std::unique_ptr<velmo::HttpConnection> m_http;
    QTimer m_timer1;
    velmo::TransferProgress m_postep;
    int m_tykniecieMs = 1000;
};
