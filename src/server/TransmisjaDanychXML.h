#pragma once

#include "core/DateTime.h"
#include "core/ListaIndeks.h"
#include "core/PomoceVL.h"
#include "core/StartupSequence.h"
#include "core/Zdarzenie.h"
#include "server/KodDekodXML.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

class QEventLoop;
namespace velmo {
class HttpConnection;
}

// What the older transfer window draws; the program's window implements it (none headless).
class WidokTransmisjiDanych
{
public:
    virtual ~WidokTransmisjiDanych() = default;
    virtual void pokazOkno() = 0;
    virtual void zamknijOkno() = 0;
    virtual void ustawTekst(const QString &tekst) = 0;   // Label1
    virtual void ustawLicznik(const QString &tekst) = 0; // Label2
    virtual void ustawPostep(int pozycja) = 0;           // pg1, 0..100
};

// The lengths of the run's waits; tests shorten them to milliseconds.
struct TCzasyTransmisji
{
    int krokMs = 1000;           // the thread's sleep before every step
    int czekanieNaPlikMs = 5000; // before every readiness question
    int poWyjatkuMs = 5000;      // after an exception in a step
    int tykniecieMs = 1000;      // Timer1
};

// The older transfer (TOTransmisjaDanychXML): the server prepares a compressed file, the worker
// thread (TWatek) asks until it is ready, downloads it in chunks of the server's and the window
// decodes it into the lists its caller takes over. The thread logs in on its own connection with
// its own session, so the readiness and chunk questions carry that session, not the main one.
//
// The caller sets the request fields and calls ShowModal; the run ends when the window closes
// itself (done, failed or cancelled). A partial download never reaches the decoder: chunks go to a
// temporary file that gets its final (unique) name only when the server has announced the end and
// the bytes add up to the announced size.
class TOTransmisjaDanychXML : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRozmiarPaczki = 30000; // the server's chunk, for the progress only
    static constexpr int kLimitWidoczny = 120;   // ticks a request may run while visible
    static constexpr int kLimitUkryty = 15;      // ... and while hidden
    static constexpr int kLimitNieGotowy = 51;   // "not ready yet" answers of one wait
    static constexpr int kLimitBledow = 11;      // other failed readiness answers
    static constexpr int kProbyPaczki = 4;       // failed chunk attempts in a row
    static constexpr int kLimitWyjatkow = 10;

    enum : int {
        StanCzeka = 0,
        StanZamow = 1,
        StanCzekajNaPlik = 2,
        StanPobierz = 3,
        StanPobrany = 101,
        StanBlad = 105
    };
    enum : int {
        WynikOK = 0,
        WynikStatusPaczki = 1,
        WynikNieWyslano = 2,
        WynikDekodowanie = 3,
        WynikBlad = 105
    };

    explicit TOTransmisjaDanychXML(QObject *parent = nullptr, TCzasyTransmisji czasy = {});
    ~TOTransmisjaDanychXML() override; // FormDestroy

    // --- set by the caller before ShowModal (the thread reads them during the run) ---
    std::uint8_t TrybTransmisji = 0; // 0 archive events, 1 events of vehicles, 2 of an identifier,
                                     // 3 areas; other values are taken as 0
    QString AdresXML;
    QByteArray KodDostepu;         // "<LG>..</LG><HS>..</HS>", never logged
    std::int32_t NumerPojazdu = 0; // serial number (mode 0) or identifier (mode 2)
    QByteArray ListaPojazdow;      // serial numbers "1,2,3" (mode 1) or the area index (mode 3)
    TDateTime OKRESOD = 0, OKRESDO = 0;
    TDateTime INSTRG1 = 0, INSTRG2 = 0; // sent only when above 0; zeroed when the window closes
    std::uint8_t TrybZdarzen = 0;
    bool InterpretacjaDanych = false, InterpretacjaStanow = false, PominBledne = false;
    // The caller moves the lists out after the run; the flag only tells the window not to keep
    // anything of them (the containers own their records either way).
    bool WynikiPrzejete = false;
    // Copies the address and the credential line of the main session (ODostepXML).
    void UstawDostepZSesji();

    // --- the run ---
    std::atomic<int> Stan{StanCzeka};
    std::atomic<int> WynikTransmisji{WynikOK};
    std::atomic<bool> Anulowano{false};
    std::atomic<int> LicznikSprawdzen{0};
    std::atomic<int> LicznikZadania{-1}; // -1 idle, 0.. seconds running, -2 dropped

    // --- results (GUI thread, after the run) ---
    std::vector<TRekZdarzenieZeStanami> Zdarzenia; // mode 0
    TRekListaIndeks<TRekNazwaXML> Nazwy;           // mode 0
    std::vector<TRekZdarzenie> Rekordy;            // modes 1 and 2
    QList<QByteArray> Linie;                       // mode 3

    PomoceVL::Slownik Teksty; // lang/TransmisjaXML.txt

    // Shows the window and waits (window messages keep being handled) until it closes itself;
    // the result of the run.
    int ShowModal();
    void FormShow();
    void Button2Click();
    void Timer1Timer();
    bool Widoczny() const { return m_widoczny; }

    // What the window shows now (tests and the window read them).
    QString Tekst1() const { return m_tekst1; }
    int Postep() const { return m_postep; }

    // The request of the mode with the given session line.
    QByteArray TekstZamowienia(QByteArrayView idSesji) const;
    // The thread's login: no session line, login, password and installation id only.
    static QByteArray TekstLogowania(QByteArrayView login, QByteArrayView haslo,
                                     QByteArrayView unik);
    // The worth of one chunk on a scale of 10000 for a file of `rozmiar` bytes; 0 when the file
    // is smaller than one chunk (no progress shown).
    static int WagaPaczki(qint64 rozmiar);
    // The text of Label1 for a failed order.
    QString TekstBledu(int status) const;

    void ustawWidok(std::unique_ptr<WidokTransmisjiDanych> widok);
    WidokTransmisjiDanych *widok() const { return m_widok.get(); }
    // The program installs the window that every new instance gets.
    using FabrykaWidoku
            = std::function<std::unique_ptr<WidokTransmisjiDanych>(TOTransmisjaDanychXML &)>;
    static void UstawFabrykeWidoku(FabrykaWidoku fabryka);

    QTimer Timer1;

Q_SIGNALS:
    void zamknieto();

private:
    class TWatek;
    friend class TWatek;

    void zamknij();                        // FormClose and the end of ShowModal
    void pokazTekst(const QString &tekst); // any thread
    void pokazPostep(int pozycja);         // any thread
    void ustawPostepGUI(int pozycja);
    bool tyknijLicznik(int limit); // true when the tick dropped the request
    void przerwijZadanie();
    void zdekoduj();
    QString zabierzPlik();

    TCzasyTransmisji m_czasy;
    std::unique_ptr<WidokTransmisjiDanych> m_widok;
    std::unique_ptr<TWatek> m_watek;
    QEventLoop *m_petla = nullptr;
    bool m_widoczny = false;
    bool m_wTimerze = false;
    int m_odliczanie = 0;
    QString m_tekst1;
    int m_postep = 0;
    int m_limitPostepu = 70;
    std::mt19937 m_losowanie{std::random_device{}()};

    std::mutex m_mutex; // the thread's connection (for the watchdog) and the finished file
    velmo::HttpConnection *m_polaczenie = nullptr;
    QString m_plikGotowy;
};

// The data module of the same family created at start-up: the containers and the dictionary of the
// older transfer, with no request of its own.
class TOTransmisjaDanychXML2 : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOTransmisjaDanychXML2(QObject *parent = nullptr);
    ~TOTransmisjaDanychXML2() override;
    void creationHandler() override { DataModuleCreate(); }
    void DataModuleCreate();
    void DataModuleDestroy();

    std::unique_ptr<velmo::HttpConnection> HTTP;
    PomoceVL::Slownik Teksty;
    std::atomic<int> LicznikZadania{-1};
    std::vector<TRekZdarzenieZeStanami> Zdarzenia;
    TRekListaIndeks<TRekNazwaXML> Nazwy;
    std::vector<TRekZdarzenie> Rekordy;
    TDateTime INSTRG1 = 0, INSTRG2 = 0;
};

extern TOTransmisjaDanychXML2 *OTransmisjaDanychXML2;
