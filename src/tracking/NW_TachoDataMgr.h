#pragma once

#include "core/DateTime.h"
#include "core/ZdarzenieStare.h"
#include "platform/HttpConnection.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One tachograph activity record of the drivers' data: the unit of the server's answer, of the
// day cache files and of the manager's list. 48 bytes, little-endian; the bytes not read here are
// carried as they came.
struct TTachoActivityRecord : velmo::le::Obraz<48>
{
    double Czas() const { return czytaj<double>(0); }
    void UstawCzas(double v) { zapisz(0, v); }
    std::int32_t SN() const { return czytaj<std::int32_t>(8); }
    void UstawSN(std::int32_t v) { zapisz(8, v); }
    std::uint8_t Kod1() const { return bajty[14]; }   // 0 rest, 1 availability, 2 work, 3 driving
    std::uint16_t Wartosc1() const { return czytaj<std::uint16_t>(16); }
    std::uint8_t Kod2() const { return bajty[26]; }
    std::uint16_t Wartosc2() const { return czytaj<std::uint16_t>(28); }
    std::int32_t Kierowca1() const { return czytaj<std::int32_t>(36); }
    std::int32_t Kierowca2() const { return czytaj<std::int32_t>(40); }
    void UstawSlot(int slot, std::uint8_t kod, std::uint16_t wartosc, std::int32_t kierowca)
    {
        const std::size_t o = slot == 1 ? 12 : 24;
        bajty[o + 2] = kod;
        zapisz(o + 4, wartosc);
        zapisz(slot == 1 ? 36 : 40, kierowca);
    }
};

// The result codes of one request.
namespace WynikTacho {
inline constexpr int OK = 0;
inline constexpr int Transfer = 1; // the transfer failed with an error
inline constexpr int Watchdog = 2; // the watchdog dropped the connection
inline constexpr int Status = 3;   // a status other than 200
inline constexpr int Obsluga = 5;  // an error while handling the answer (writing the cache)
inline constexpr int Podzial = 6;  // the inflated answer could not be split into records
inline constexpr int Zlib = 8;     // the answer could not be inflated
} // namespace WynikTacho

namespace velmo::tacho {
// The SNs of a comma-separated text: each element up to the next ","; an empty or non-numeric one
// reads as 0, and the first value not above 0 ends the list.
QList<std::int32_t> ParsujPojazdy(QByteArrayView tekst);
// "CacheDT/<SN>_<yyyymmdd>.c02" in the program folder.
QString PlikDnia(const QString &folderProgramu, std::int32_t sn, int dzien);
// The whole day of a date-time.
int Dzien(TDateTime t);
} // namespace velmo::tacho

// One request of the drivers' activity records with its stall watchdog, the answer's parser and
// the day cache writer. Lives on the thread that uses it (the worker of one job).
class TONW_XMLDataTachoRAW : public QObject
{
    Q_OBJECT
public:
    static constexpr int kOkresWatchdogaMs = 5000;
    static constexpr int kLimitPrzestoju = 77; // the 78th idle tick drops the request
    static constexpr int kRozmiarRekordu = 48;

    // How a request is posted (the program posts over its own connection; tests answer it).
    struct TUslugi
    {
        QString adres;
        QByteArray idSesji;
        // 200 and a body, another status, or sent = false for a transfer error
        std::function<velmo::HttpResult(const QString &url, const QByteArray &body)> post;
        // the unattended automatic-report mode: no warning at all
        std::function<bool()> trybBezobslugowy;
        // the time-out warning, handed to the GUI thread (never shown from the worker)
        std::function<void()> ostrzezenie;
        // the watchdog's period (tests over loopback shorten it, so that 78 ticks pass quickly)
        int okresWatchdogaMs = kOkresWatchdogaMs;
    };

    TONW_XMLDataTachoRAW(const QString &folderProgramu, TUslugi uslugi, QObject *parent = nullptr);
    ~TONW_XMLDataTachoRAW() override;

    int GetTachoData(const QByteArray &pojazdy, std::vector<TTachoActivityRecord> &rekordy,
                     TDateTime okresDo, TDateTime okresOd);

    // The request text: CR LF before each line, ROZKAZ first.
    static QByteArray Zapytanie(const QByteArray &idSesji, const QByteArray &pojazdy,
                                TDateTime okresOd, TDateTime okresDo);
    // Length-prefixed records: a length of at most 48 reads that many bytes and zero-fills the
    // rest, a longer one keeps 48 and skips the others; a short read drops the record and ends.
    static bool ParseRecords(QByteArrayView dane, std::vector<TTachoActivityRecord> &rekordy);
    // One file per (SN, day) of the answer, its records in answer order, written once through a
    // temporary file and a rename, so that a group coming again later cannot overwrite the
    // earlier one and a reader never sees a torn file. False (with the reason) when a write failed.
    bool WriteCache(const std::vector<TTachoActivityRecord> &rekordy, QString *blad = nullptr);
    // An empty file for every day of the period that has none.
    bool MarkEmptyDays(const QList<std::int32_t> &sn, TDateTime okresDo, TDateTime okresOd);

    // The watchdog's tick: true when this one gave up (the warning is then handed on, the
    // connection dropped).
    bool TimerTimer();
    void HTTPwWork(); // data moved: the idle count starts again
    std::atomic<int> LicznikBezczynnosci{0};

private:
    QString m_folder;
    TUslugi m_uslugi;
    std::unique_ptr<velmo::HttpConnection> m_http;
    QTimer m_timer;
};

// The job handed to a worker.
struct TJobRecord
{
    QByteArray Pojazdy;
    TDateTime OkresOd = 0;
    TDateTime OkresDo = 0;
    std::function<void()> onFinished;
    std::function<void(int)> onBatchDone;
    // what the request needs of the session, read on the GUI thread when the job is made
    QString Adres;
    QByteArray IdSesji;
    QString FolderProgramu;
    std::function<velmo::HttpResult(const QString &url, const QByteArray &body)> Post;
};

class TNW_TachoDataMgr;

// The worker of one job: the batches of 25 SNs, one data module for the whole job; the callbacks
// go to the GUI thread.
class TNW_WorkThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int kRozmiarPaczki = 25;
    TNW_WorkThread(TNW_TachoDataMgr *mgr, TJobRecord job);

    int LicznikPaczek = 0;
    TJobRecord Job;
    std::atomic<bool> Stop{false};

protected:
    void run() override; // Execute

private:
    QPointer<TNW_TachoDataMgr> m_mgr;
};

// The drivers' tachograph data: which vehicles' day files are missing or stale, fetching them on
// a worker thread in batches, and reading the cache into one list of records.
class TNW_TachoDataMgr : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSwiezoscMinut = 8;

    explicit TNW_TachoDataMgr(QObject *parent = nullptr);
    ~TNW_TachoDataMgr() override;

    void ClearData();
    // Fetches the stale vehicles of the comma-separated list; `onFinished` runs before this
    // returns when every vehicle is fresh, else on the GUI thread after the last batch.
    void RequestData(const QByteArray &pojazdy, std::function<void(int)> onBatchDone,
                     std::function<void()> onFinished, TDateTime okresDo, TDateTime okresOd);
    QByteArray CheckCache(const QByteArray &pojazdy, TDateTime okresDo, TDateTime okresOd) const;
    bool IsVehicleCached(std::int32_t sn, TDateTime okresDo, TDateTime okresOd) const;
    bool IsFileFresh(const QString &plik) const;
    void ReadCache(const QByteArray &pojazdy, TDateTime okresDo, TDateTime okresOd);

    const std::vector<TTachoActivityRecord> &Rekordy() const { return m_rekordy; }
    std::vector<TTachoActivityRecord> &Rekordy() { return m_rekordy; }
    bool Trwa() const { return m_trwa; }

    // The clock of the freshness test; how a request is posted (tests).
    std::function<QDateTime()> Teraz;
    std::function<velmo::HttpResult(const QString &url, const QByteArray &body)> Post;

private:
    friend class TNW_WorkThread;
    QString folder() const;

    std::vector<TTachoActivityRecord> m_rekordy;
    QPointer<TNW_WorkThread> m_watek; // the last job's worker until it has freed itself
    bool m_trwa = false;
};
