#pragma once

#include "core/DateTime.h"
#include "core/ZdarzenieStare.h"
#include "platform/WaitLock.h"
#include "server/StanyPojazdow.h"
#include "server/XMLDataRAW.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QThread;
class TODostepXML;
class TOTransmisjaDev;
class TRozkazXML;
namespace velmo {
class HttpConnection;
}

// A small job handed to the polling thread.
struct TRekZadanieKontaktu
{
    static constexpr std::int32_t kIkona = 1;     // parameter: the icon number
    static constexpr std::int32_t kDefinicje = 2; // parameter: the vehicle's serial number
    std::int32_t Rodzaj = 0;
    std::int32_t Proby = 0;
    std::int32_t Parametr = 0;
};

// One current-events answer decoded: each vehicle's state with its P7 block, and the valid
// terminal messages, in answer order.
struct TOdpowiedzZdarzen
{
    struct TStan
    {
        TRekZdarzenieStare Stan;
        TBlokDanych P7{};
    };
    std::vector<TStan> Stany;
    std::vector<TRekKomunikatTerminala> Komunikaty;
};

namespace OdswiezanieBiezacych {
// The options of the current-events request: three empty lines in this order.
void DodajOpcje(TRozkazXML &request);
// Decodes a PrzeslijAktualneZdarzenia answer: the names dictionary, every ZDARZENIE block with
// its P7 block, driver name, state entries and receipt time, and the RQP messages. `t` is the
// moment the answer was read, `now` the receipt time given to fresh events.
void CzytajOdpowiedz(const QByteArray &answer, TDateTime t, TDateTime now, TOdpowiedzZdarzen &out);
// Hands a decoded answer to the current-state store and announces the changes.
void Przekaz(const TOdpowiedzZdarzen &odpowiedz, TStanyPojazdow &stany);
} // namespace OdswiezanieBiezacych

// The live polling of the server access: its thread asks for the current events every
// OkresOdswiezania + 1 seconds while polling is on and the main window allows it, refreshes the
// drivers' working-time states every 121 seconds, checks the vehicle list every 721 seconds and
// runs the small jobs other parts queue (icons, signal definitions). Results reach the GUI thread
// by blocking calls (the current-state store of OTransmisjaDev, the icon manager, the drivers'
// states here).
//
// The loop is a step function: the thread calls Krok() once a second; tests call it directly
// (on the GUI thread, where the hand-overs run at once). One instance, `OKontaktXML`.
class TOKontaktXML : public QObject
{
    Q_OBJECT
public:
    static constexpr int kZamekWatkuMs = 1000;
    static constexpr int kZamekWywolujacegoMs = 10000;
    static constexpr int kMaksProb = 5;
    static constexpr int kOkresKierowcow = 120;
    static constexpr int kOkresListy = 720;
    static constexpr int kOstatnieDefinicje = 11;

    explicit TOKontaktXML(TODostepXML &dostep, QObject *parent = nullptr);
    ~TOKontaktXML() override;

    // --- what the rest of the program calls (GUI thread unless said) ---
    void WlaczOdpytywanie() { OdpytywanieWlaczone = true; } // any thread
    // The next current-events request about three seconds later (any thread).
    void OdpytajWkrotce();
    // Queues a job unless the same one is queued; false when it was not queued.
    bool ZlecWatkowiKontaktu(std::int32_t rodzaj, std::int32_t parametr);
    const TRekSumaTacho *StanKierowcy(std::int32_t ident) const;
    // Up to two drivers whose last vehicle is this one and who are not at rest.
    bool KierowcyWPojezdzie(std::int32_t sn, const TRekSumaTacho *&pierwszy,
                            const TRekSumaTacho *&drugi) const;
    void UruchomWatek();
    // Stops the thread and waits for it while handling events (never blocks the GUI thread on a
    // thread that waits for it).
    void ZatrzymajWatek();
    bool WatekDziala() const;
    // The pause of the thread's loop (1000 ms; end-to-end tests shorten it).
    int OkresKrokuMs = 1000;
    // The pause after a failed job (300 ms).
    int PauzaPoBledzieMs = 300;

    // --- the loop ---
    // One second of the loop (steps 3 to 7): jobs, counters, the one request that is due.
    void Krok();
    std::atomic<bool> Koniec{false};

    // --- state ---
    std::atomic<bool> OdpytywanieWlaczone{false};
    std::atomic<int> LicznikOdpytania{1000};
    std::atomic<int> LicznikKierowcow{1000};
    int LicznikListy = 0;
    std::atomic<TDateTime> CzasOstatnichZdarzen{0};
    int LiczbaZadanPojazdow = 0;
    std::vector<TRekSumaTacho> DaneKierowcow;  // the thread's last fetch
    std::vector<TRekSumaTacho> StanyKierowcow; // GUI thread; one per driver
    std::uint32_t CzasStanowKierowcow = 0;
    QStringList OstatnieDefinicje;
    std::size_t DlugoscKolejki();

    // What the steps ask of others; defaults use the program's modules, tests replace them.
    std::function<TDateTime()> Teraz;
    // The current-state store the answers go to (OTransmisjaDev's when not set).
    TStanyPojazdow *Stany = nullptr;
    std::function<int(std::vector<TRekSumaTacho> &)> PobierzSumyTacho;
    QString PlikKierowcow; // "dbg12_kier.txt" beside the executable

    // Counts of what the loop did (tests and the status line).
    std::atomic<int> LiczbaOdpytan{0};
    std::atomic<int> LiczbaOdswiezenKierowcow{0};
    std::atomic<int> LiczbaSprawdzenListy{0};
    std::atomic<int> OstatniStatus{0};

Q_SIGNALS:
    // An icon picture arrived (GUI thread).
    void ikonaPobrana(int numer, const QImage &obraz);
    // The signal definitions of a vehicle were stored in the signal-names file.
    void definicjePobrane(std::int32_t sn);
    // A current-events answer was handed to the store.
    void zdarzeniaPrzyjete();
    // The quick check of the vehicle list found a difference from the list of the login.
    void listaPojazdowInna();

private:
    int zadanie(QByteArrayView polecenie, const std::function<void(TRozkazXML &)> &linie,
                QByteArray &odpowiedz, bool ponownieLoguj = true);
    velmo::HttpConnection *polaczenie();
    void zwolnijPolaczenie();
    void wykonajZadania();
    bool wykonaj(TRekZadanieKontaktu &z);
    bool ikona(std::int32_t numer);
    bool definicje(std::int32_t sn);
    void krokOknaZadan();
    void aktualneZdarzenia();
    void odswiezKierowcow();
    void zastosujKierowcow();
    void sprawdzListe();
    TStanyPojazdow *stany() const;

    TODostepXML &m_dx;
    velmo::WaitLock m_zamekKolejki;
    std::deque<TRekZadanieKontaktu> m_kolejka;
    std::unique_ptr<velmo::HttpConnection> m_httpw;
    std::unique_ptr<QThread> m_thread;
    std::unordered_map<std::int32_t, std::size_t> m_indeksKierowcow;
    int m_krokiOkna = 0;
    bool m_oknoZadan = false;
};

extern TOKontaktXML *OKontaktXML;
