#pragma once

#include "core/DateTime.h"
#include "events/Zdarzenie.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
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

    // GetExpImpXMLLastSynchro: the server's change stamps of the table kinds (slot k-1 for kind
    // k), zeroed first. 0 read, 1 the answer is shorter than 256 bytes, 2 status not 200 (a 201
    // included: no new login), 3 an exception or no answer.
    int PobierzStanySynchronizacji(std::array<TDateTime, 32> &stany);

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
    int wymienGrupe(const QByteArray &grupa, std::uint8_t tryb, TDateTime okresOd,
                    TDateTime okresDo, TDateTime instrg1, TDateTime instrg2,
                    const std::array<std::int32_t, 5> &wartosci,
                    std::vector<TRekZdarzenie> &rekordy);
    void postep(qint64 done, qint64 total, bool upload);
    void koniecPostepu();

    std::unique_ptr<velmo::HttpConnection> m_http;
    QTimer m_timer1;
    TPasekTransmisji *Pasek = nullptr;
    TPostepTransmisji *PostepTransmisji = nullptr;
    std::optional<bool> m_kierunek; // direction of the transfer under way: true = upload
};
