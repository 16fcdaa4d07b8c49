#pragma once

#include "core/DateTime.h"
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

// ---- the command catalogue: records of its structured answers ----

// One driver assignment of KierowcaListaPrzypisan ("a;b;yymmddhhnnss" of a PRZYP line).
struct TRekPrzypisania
{
    std::int32_t Pierwszy = 0;
    std::int32_t Drugi = 0;
    TDateTime Czas = 0;
    bool operator==(const TRekPrzypisania &) const = default;
};

// A point of a road route, in degrees.
struct TPunktTrasy
{
    double Dlugosc = 0;
    double Szerokosc = 0;
    bool operator==(const TPunktTrasy &) const = default;
};

// The vehicle editor's eight limits: 0 MAXTEMP, 1 MINTEMP, 2 MAXRPM, 6 MAXV (the rest not sent).
using TLimityPojazdu = std::array<std::int32_t, 8>;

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
    QString NazwaKlienta;                  // the account's client name from the login answer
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
    // The same on a caller's own connection with its own counter (a worker thread's connection,
    // made in that thread): the same counting, the same 300 when the counter shows -2 at the end.
    TWynikWyslania WyslijNaPolaczeniu(velmo::HttpConnection &connection, std::atomic<int> &licznik,
                                      const QString &address, const QByteArray &text);
    // The watchdog also counts a caller's connection while it is registered here: after 120
    // ticks its running request is dropped and the counter set to -2. The caller unregisters
    // before the connection goes (any thread).
    void NadzorujPolaczenie(velmo::HttpConnection *connection, std::atomic<int> *licznik);
    void ZakonczNadzor(velmo::HttpConnection *connection);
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
    // The login over a caller's connection and counter; the new session id is kept as after any
    // login. Callable from the thread that owns the connection.
    int ZalogujNaPolaczeniu(velmo::HttpConnection &connection, std::atomic<int> &licznik);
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

    // ============================================================================================
    // The command catalogue: one operation per server command of the windows and tables. Every
    // row of the one table (DostepXMLKatalog.cpp) gives the command, its connection, its rule on
    // status 201, how the answer is handed over and its not-sent and exception numbers; the
    // operations only build their parameter lines. GUI thread only; nothing is shown.
    enum class TKomenda : int {
        PobierzDefinicjeSygnalow, DefinicjeSygnalowPojazdu, UsunObszaryZSerwera, PobierzOkresyZ,
        PobierzNazwyDrogPlatnych, PobierzSublicencje, ZapiszSublicencje, ZmienHasloSublicencji,
        PodajHasloSublicencji, SynchronizujObszar, SynchronizujOkresyZ,
        SynchronizujPojazdyOkresowZ, UsunObszarZSerwera, UsunOkresZ, NajblizszeZdarzenia,
        EksportujNaSerwer, UsunZSerwera, UsunZSerweraSN, AktualneAlarmyStref, PobierzStanZlecen24,
        OdbierzSMS, PobierzZleceniaSMS, HistoryczneAlarmyStref, WybudzUrzadzenie,
        PobierzUstawieniaPojazdu, PobierzUstawieniaPojazdu2, PobierzKierowcowTacho,
        ListaDokumentowQLDT, ListaPlikowDDD, PobierzStanLicznika, PojazdyIdentyfikatora,
        PrzypiszKierowce, ListaPrzypisanKierowcy, ZapiszUstawieniaPojazdu,
        ZapiszAdresEmailPojazdu, UstawParametrKSYS, ZapiszIkonePojazdu, KorektaLicznikaKm,
        TrasaOdcinka, WyslijSMS, WyslijKomunikatRQ1, OdbierzKomunikatyRQ1,
        Liczba
    };
    enum class TPonowneLogowanie {
        Nie,          // 201 is returned like any status
        Tak,          // log in again (synchronisation connection), repeat on the same connection
        NaPolaczeniu, // log in again on the caller's connection and repeat there
        PrzezSynchro, // log in again, the repeat goes over the synchronisation connection
    };
    enum class TOdpowiedz {
        Tekst,           // on 200 the answer text; the caller's text is kept otherwise
        TekstOprozniony, // the same, the caller's text emptied first
        Lista,           // on 200 the answer lines
        Status,          // only the status
    };
    enum class TWynik { Status, Bool, Brak };
    // The not-sent number of a command that reports the failed post's own status instead.
    static constexpr int kStatusPostu = -1;
    struct TOpisKomendy
    {
        TKomenda komenda;
        const char *rozkaz;
        TPolaczenie polaczenie; // SynchroHTTP runs under the synchronisation busy flag
        TPonowneLogowanie ponownie;
        TOdpowiedz odpowiedz;
        TWynik wynik;
        int nieWyslane;
        int wyjatek;
    };
    static const TOpisKomendy &OpisKomendy(TKomenda k);

    // Sends a request of the command as its row says: the status, or the row's not-sent or
    // exception number. `answer` gets the answer text on 200 (emptied first where the row says).
    // `polaczenie` is the caller's connection for the rows that use it.
    int WykonajKomende(TKomenda k, const TRozkazXML &request, QByteArray *answer,
                       TPolaczenie polaczenie = TPolaczenie::SynchroHTTP);
    int WykonajKomende(TKomenda k, const TRozkazXML &request, QList<QByteArray> &lines);
    // A new request of the command (the session and command lines).
    TRozkazXML RozkazKomendy(TKomenda k) const;

    // Signal definitions of a vehicle (PodajDefinicjeSygnalow); the second gives an empty text
    // on any failure.
    bool PobierzDefinicjeSygnalow(std::int32_t sn, QByteArray &text);
    void DefinicjeSygnalowPojazdu(std::int32_t sn, QByteArray &text);
    // Areas (0 not sent, 255 exception for the list).
    int UsunObszaryZSerwera(const QList<std::int32_t> &ids);
    int SynchronizujObszar(const QList<QByteArray> &lines, QByteArray &text);
    int UsunObszarZSerwera(std::int32_t id);
    // Advanced periods: none logs in again on 201.
    bool PobierzOkresyZ(QByteArray &text);
    int SynchronizujOkresyZ(const QList<QByteArray> &lines);
    int SynchronizujPojazdyOkresowZ(const QList<QByteArray> &lines);
    int UsunOkresZ(std::int32_t id);
    // Toll-road names: 0 while the connection is busy, the failed post's status, 213 exception.
    int PobierzNazwyDrogPlatnych(QByteArray &text);
    // Sub-accounts.
    bool PobierzSublicencje(QByteArray &text);
    int ZapiszSublicencje(const QList<QByteArray> &lines);
    int ZmienHasloSublicencji(std::int32_t id, const QString &login, const QString &haslo);
    // On 200: 101 without LG, 102 without HS (both missing: 102).
    int PodajHasloSublicencji(std::int32_t id, QString &login, QString &haslo);
    // Events of the older event database around a period.
    int NajblizszeZdarzenia(std::int32_t id, TDateTime od, TDateTime do_, QByteArray &text);
    // The generic table exchange.
    int EksportujNaSerwer(std::int32_t typ, const QList<QByteArray> &lines, QByteArray &text);
    int UsunZSerwera(std::int32_t typ, QByteArrayView ids);
    int UsunZSerweraSN(std::int32_t typ, QByteArrayView key);
    // Zone alarms; an empty serial text asks for every vehicle.
    int AktualneAlarmyStref(QByteArrayView sn, QByteArray &text);
    int HistoryczneAlarmyStref(QByteArrayView sn, TDateTime od, TDateTime do_, QByteArray &text);
    // Daily orders (dates of 0 or less are left out).
    int PobierzStanZlecen24(TDateTime od, TDateTime do_, QByteArray &text);
    // SMS and terminal messages.
    int OdbierzSMS(TDateTime czas, QByteArray &text);
    int PobierzZleceniaSMS(TDateTime czas, QByteArray &text);
    int WyslijSMS(const QString &numer, const QString &tekst, TPolaczenie polaczenie);
    // WyslijSMS2 over a caller's connection and its counter (the SMS sender thread's own): on 201
    // the login over that connection and one repetition there. 200, the server's status, 212 not
    // sent (also a request ended by the calling thread's stop flag or dropped before its answer),
    // 211, 300 when the answer came but the watchdog had dropped the request.
    int WyslijSMS(const QString &numer, const QString &tekst, velmo::HttpConnection &connection,
                  std::atomic<int> &licznik);
    // The one request of both forms: "NR" the number, "TR" the text with its line breaks escaped.
    TRozkazXML RozkazWyslijSMS(const QString &numer, const QString &tekst) const;
    int WyslijKomunikatRQ1(QByteArrayView sn, const QString &tekst, TDateTime czas);
    int OdbierzKomunikatyRQ1(TDateTime od, TDateTime do_, QByteArray &text);
    // Vehicle window and editor.
    int WybudzUrzadzenie(std::int32_t sn);
    int PobierzUstawieniaPojazdu(std::int32_t sn, QByteArray &text);
    int PobierzUstawieniaPojazdu2(std::int32_t sn, QByteArray &text);
    int ZapiszUstawieniaPojazdu(QByteArrayView sn, const TLimityPojazdu &limity,
                                std::int32_t rpmJalowe, std::int32_t rpmNiskie,
                                std::int32_t rpmWysokie, std::int32_t ks21, bool bezKS21);
    int ZapiszAdresEmailPojazdu(std::int32_t sn, const QString &adres); // cut to 50 characters
    // The e-mail address the server keeps for the vehicle: the EMAIL line of its settings on status
    // 200; empty on any failure, and for a serial number of 0 or less (nothing is asked).
    QString PobierzAdresEmailPojazdu(std::int32_t sn);
    int UstawParametrKSYS(QByteArrayView sn, std::int32_t numer, std::int32_t wartosc);
    int ZapiszIkonePojazdu(QByteArrayView sn, std::int32_t ikhi, std::int32_t iklo);
    int KorektaLicznikaKm(std::int32_t sn, std::int32_t km);
    void PobierzStanLicznika(QByteArrayView id, TDateTime data, QByteArray &text);
    // Drivers.
    int PobierzKierowcowTacho(QByteArray &text);
    int PrzypiszKierowce(std::int32_t sn, std::int32_t idKierowcy, TDateTime od);
    // Appends the assignment records to the list (not emptied first).
    int ListaPrzypisanKierowcy(std::int32_t sn, std::int32_t idKierowcy, bool tylkoAktywne,
                               std::vector<TRekPrzypisania> &lista);
    int PojazdyIdentyfikatora(QByteArrayView ident, TDateTime od, TDateTime do_,
                              QList<QByteArray> &lista);
    // Terminal documents and tachograph files (answer lines).
    int ListaDokumentowQLDT(QByteArrayView sn, TDateTime od, QList<QByteArray> &lista);
    int ListaPlikowDDD(QByteArrayView sn, QList<QByteArray> &lista);
    // One chunk of a road route: the points are taken out of the list when the request is built,
    // the route points of the answer are put into it.
    int TrasaOdcinka(std::vector<TPunktTrasy> &punkty, bool dokumentacja);
    // The road route of a polyline (200, or 0 when a chunk failed), replacing the list.
    int WyznaczTrase(std::vector<TPunktTrasy> &punkty, bool dokumentacja);
    // The pieces of the route, for tests.
    static void PrzerzedzPunkty(std::vector<TPunktTrasy> &punkty);
    static QByteArray LiniaPunktu(const TPunktTrasy &p);
    static void CzytajPunktyTrasy(const QByteArray &answer, std::vector<TPunktTrasy> &punkty);
    static void CzytajPrzypisania(const QByteArray &answer, std::vector<TRekPrzypisania> &lista);
    // ============================================================================================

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
    // One command by its row over `post` (the repeat after 201 asks for `powtorka`), with the
    // given login before the repeat.
    using PostKomendy = std::function<TWynikWyslania(bool powtorka, const QByteArray &text)>;
    int wykonaj(const TOpisKomendy &row, const TRozkazXML &request, QByteArray *answer,
                const PostKomendy &post, const std::function<void()> &zaloguj);
    struct TNadzorowane
    {
        velmo::HttpConnection *polaczenie;
        std::atomic<int> *licznik;
    };
    void ZakonczNadzorBezBlokady(velmo::HttpConnection *connection);
    std::mutex m_nadzorMutex;
    std::vector<TNadzorowane> m_nadzorowane;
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
