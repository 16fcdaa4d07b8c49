#pragma once

#include "core/StartupSequence.h"
#include "server/RozkazXML.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace velmo {
class HttpConnection;
}

// The six HTTP connections of the server access, each carrying one request at a time.
enum class TPolaczenie : int {
    HTTP = 0,            // the login, the port-rotation attempts, the vehicle list
    HTTPw,               // the polling thread's requests (created in that thread)
    SynchroHTTP,         // the synchronisation connection: most commands and the re-login
    httpRaportStrefyAkt, // current stay-zone alarms
    httpZlec24,          // state of the daily orders
    httpOdbSMS,          // received SMS and terminal messages
};
inline constexpr int kLiczbaPolaczen = 6;

// What a post on one connection gave.
struct TWynikWyslania
{
    bool wyslane = false; // false: transport error, HTTP error status, or dropped
    int status = 0;       // the HTTP status, or 300 when the watchdog dropped the request
    QByteArray odpowiedz; // the whole answer body
};

// Status numbers of the client's own (the server's are the HTTP 2xx statuses it answers with).
namespace StatusXML {
inline constexpr int NieRozpoczete = 0;
inline constexpr int OK = 200;
inline constexpr int SesjaNieznana = 201;
inline constexpr int BrakAutoryzacji = 205;
inline constexpr int Wyjatek = 211;
inline constexpr int NieWyslane = 212;
inline constexpr int WyjatekDrogPlatnych = 213;
inline constexpr int ListaInna = 215;
inline constexpr int WyjatekLogowania = 250;
inline constexpr int BrakLogowania = 251;
inline constexpr int SerwerNiedostepny = 253;
inline constexpr int LogowaniePoPrzerwaniu = 254;
inline constexpr int BladRotacji = 255;
inline constexpr int Przerwane = 300;
inline constexpr int NieWyslaneWatku = 310;
} // namespace StatusXML

// The client end of the fleet protocol: the session, the request framing, the six connections
// with their one-second watchdog, the busy flags and the rule "201: log in again once, repeat
// once". One instance, `ODostepXML`, the third object of the start-up list.
class TODostepXML : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    // The watchdog drops a request after this many ticks; a port-rotation attempt starts at 90.
    static constexpr int kLimitTykniec = 120;
    static constexpr int kStartRotacji = 90;
    static constexpr int kBlokadaLogowaniaSekund = 600;

    explicit TODostepXML(QObject *parent = nullptr);
    ~TODostepXML() override;

    void creationHandler() override { DataModuleCreate(); }
    void DataModuleCreate();

    // --- session, read by the polling thread too (one lock) ---
    QByteArray IdSesji() const;
    void UstawIdSesji(const QByteArray &id);
    QString AdresXML() const;
    void UstawAdresXML(const QString &address);
    QByteArray KodDostepu() const; // "<LG>login</LG><HS>password</HS>", never logged
    void UstawKodDostepu(const QByteArray &code);

    std::atomic<int> BlokadaLogowania{0};
    std::atomic<int> OkresOdswiezania{60}; // polling period of current events, seconds
    QString InfoTekst;                     // a message for the user from the login answer
    bool LoginZapytany = false;            // the user typed the login at this start
    std::atomic<bool> SynchroZajete{false};
    std::atomic<bool> PobieranieTrwa{false};

    // --- connections and their watchdog counters: -1 idle, 0.. seconds running, -2 dropped ---
    std::atomic<int> &LicznikZadania(TPolaczenie c) { return m_liczniki[static_cast<int>(c)]; }
    velmo::HttpConnection *Polaczenie(TPolaczenie c) const;
    // The polling thread creates its HTTPw in its own thread and registers it here (nullptr to
    // unregister before the thread ends).
    void ZarejestrujPolaczenie(TPolaczenie c, velmo::HttpConnection *connection);

    // Posts a request on a connection: counter 0 before, -1 after; 300 when the watchdog dropped it.
    TWynikWyslania WyslijNaPolaczeniu(TPolaczenie c, const QString &address, const QByteArray &text);
    // The same on the synchronisation connection under its busy flag: a second concurrent call
    // (re-entered from an event handled during the first) is refused at once, without a post.
    TWynikWyslania WyslijSynchro(const QString &address, const QByteArray &text);

    // A request with the present session line and the command line.
    TRozkazXML NowyRozkaz(QByteArrayView command) const;

    // How a command of the catalogue is sent.
    struct TSposobWyslania
    {
        TPolaczenie polaczenie = TPolaczenie::SynchroHTTP;
        bool ponownieLoguj = true; // 201: log in again once and repeat once
        int nieWyslane = StatusXML::NieWyslane;
        int wyjatek = StatusXML::Wyjatek;
    };
    // Sends one command and gives its status; on 200 the answer body is in `answer`. A request
    // whose builder refused a value is not sent (the exception number; the reason in `error`).
    int WyslijRozkaz(const TRozkazXML &request, QByteArray *answer, const TSposobWyslania &how,
                     QString *error = nullptr);
    int WyslijRozkaz(const TRozkazXML &request, QByteArray *answer)
    {
        return WyslijRozkaz(request, answer, TSposobWyslania{});
    }

    // The login on the synchronisation connection under its busy flag (212 while it is busy):
    // what every command calls on status 201.
    int ZalogujPonownie();
    // The login on HTTP, and on another connection (both count the connection's time).
    int Zaloguj() { return ZalogujNaPolaczeniu(TPolaczenie::HTTP); }
    int ZalogujNaPolaczeniu(TPolaczenie c);
    void ZdejmijBlokadeLogowania() { BlokadaLogowania = 0; }
    // Tests replace the login to exercise this core alone.
    using LoginFunction = std::function<int(TPolaczenie)>;
    void setLogin(LoginFunction login) { m_login = std::move(login); }

    // --- the watchdog ---
    void Timer1Timer();
    // Tests run a 121-tick time-out in about a second.
    void UstawOkresWatchdoga(int ms);
    int OkresWatchdoga() const { return m_timer1.interval(); }

Q_SIGNALS:
    // A request on a connection was dropped by the watchdog.
    void zadaniePrzerwane(int polaczenie);

private:
    mutable std::mutex m_sessionMutex;
    QByteArray m_idSesji;
    QString m_adresXML;
    QByteArray m_kodDostepu;

    std::array<std::atomic<int>, kLiczbaPolaczen> m_liczniki;
    std::array<std::atomic<velmo::HttpConnection *>, kLiczbaPolaczen> m_polaczenia{};
    std::array<std::unique_ptr<velmo::HttpConnection>, kLiczbaPolaczen> m_wlasne;
    QTimer m_timer1;
    LoginFunction m_login;
};

extern TODostepXML *ODostepXML;
