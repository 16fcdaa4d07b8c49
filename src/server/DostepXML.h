#pragma once

#include "core/StartupSequence.h"
#include "server/ListaPojazdow.h"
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
#include <vector>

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

    // Posts a request on a connection: the counter starts at `licznikStartowy` (0, or 90 for an
    // attempt of the port rotation) and is -1 after; 300 when the watchdog dropped it.
    TWynikWyslania WyslijNaPolaczeniu(TPolaczenie c, const QString &address, const QByteArray &text,
                                      int licznikStartowy = 0);
    // True when the watchdog dropped the last request posted on the connection.
    bool OstatniePrzerwane(TPolaczenie c) const { return m_przerwane[static_cast<int>(c)].load(); }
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
    // what every command calls on status 201. Called from another thread (the transfer modules'
    // workers), the login runs on this module's thread and the caller waits for it.
    int ZalogujPonownie();
    // The login on HTTP, and on another connection (both count the connection's time).
    int Zaloguj() { return ZalogujNaPolaczeniu(TPolaczenie::HTTP); }
    int ZalogujNaPolaczeniu(TPolaczenie c, int licznikStartowy = 0);
    void ZdejmijBlokadeLogowania() { BlokadaLogowania = 0; }
    // The re-login of the vehicle list and the polling thread after status 201: the login on HTTP;
    // when it leaves no session, logins are blocked for 600 s. The login status.
    int ZalogujPoUtracieSesji();
    // The login with port rotation: up to three attempts, each limited to about 30 ticks, the
    // next port of the active template after every failed one. True when a login succeeded.
    bool ZalogujZRotacjaPortow();
    // Tests replace the login to exercise this core alone.
    using LoginFunction = std::function<int(TPolaczenie, int licznikStartowy)>;
    void setLogin(LoginFunction login) { m_login = std::move(login); }

    // The trying-port window of the rotation, made by the program's windows (none headless).
    class OknoRotacji
    {
    public:
        virtual ~OknoRotacji() = default;
        // Shows the port of the attempt now starting, restarts its bar and lets events run.
        virtual void PokazPort(int port) = 0;
    };
    using FabrykaOknaRotacji = std::function<std::unique_ptr<OknoRotacji>()>;
    void UstawOknoRotacji(FabrykaOknaRotacji fabryka) { m_oknoRotacji = std::move(fabryka); }

    // --- the vehicle list (read on the GUI thread) ---
    std::vector<TRekPojazdSerwera> OpisyPojazdow; // in answer order
    std::vector<TRekGrupaKart> GrupyKart;
    std::vector<TRekMonitXML> Komunikaty;
    // The tachograph-card driver names of the last full list, for the name caches to take.
    std::vector<TWpisKTCH> NazwyKTCH;
    bool ListaZPamieci = false; // a list was taken from the saved copy during this run
    // The serial numbers of OpisyPojazdow in the same order; rebuilt while PobieranieTrwa is held.
    QList<std::int32_t> NumeryPojazdow() const;

    // The vehicle list as the login orchestration uses it: the saved copy when the quick check
    // confirms it, else the full list. 200 when the lists hold a usable list; 0 while another
    // vehicle-data request runs.
    int PobierzListePojazdow();
    int WczytajZapisanaListe();
    int PobierzPelnaListe();
    int SprawdzListePojazdow();
    void CzytajListePojazdow(const QByteArray &answer);
    void ZwolnijOpisyPojazdow() { OpisyPojazdow.clear(); }
    void ZwolnijGrupyKart() { GrupyKart.clear(); }
    // "<KatalogBaz>DozwPoj.bin" (empty while no table folder is set).
    static QString SciezkaZapisanejListy();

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

    void odbudujNumeryPojazdow();
    int wyslijListe(QByteArrayView command, QByteArray &answer);
    bool zapiszKopieListy(const QByteArray &answer);
    int porownajZListaSzybka(const QByteArray &answer);

    std::array<std::atomic<int>, kLiczbaPolaczen> m_liczniki;
    std::array<std::atomic<bool>, kLiczbaPolaczen> m_przerwane{};
    std::array<std::atomic<velmo::HttpConnection *>, kLiczbaPolaczen> m_polaczenia{};
    std::array<std::unique_ptr<velmo::HttpConnection>, kLiczbaPolaczen> m_wlasne;
    QTimer m_timer1;
    LoginFunction m_login;
    FabrykaOknaRotacji m_oknoRotacji;
    mutable std::mutex m_numeryMutex;
    QList<std::int32_t> m_numeryPojazdow;
};

extern TODostepXML *ODostepXML;
