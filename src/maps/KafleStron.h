#pragma once

#include "maps/MC2_GetTiled.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// The web pages' tiles that the tile folder does not hold yet: the misses of the program's URL
// scheme wait here while the pages' own tile loader fetches them. Misses that arrive close
// together (within the batch window) go to the loader as one grid, so one request carries them;
// misses arriving while a pass runs wait for its end and then go together. Each waiter is
// answered exactly once, on the GUI thread: with the tile's bytes once the file is there, or with
// nothing when the pass that asked for it ended without it, when the wait ran out, or when the
// loader went away. Nothing here blocks: the page's request is answered later.
class TKafleStron : public QObject
{
    Q_OBJECT
public:
    // The tile's bytes, or nullptr when there is no tile to give.
    using Odpowiedz = std::function<void(const QByteArray *plik)>;

    explicit TKafleStron(TOMC2_GetTiled &ladowacz, QObject *parent = nullptr);
    // Every waiter whose request still lives hears nullptr: no page waits for ever.
    ~TKafleStron() override;

    // A tile a page asked for that the folder did not have. `zlecajacy` is the object whose life
    // the wait is bound to (the page's request job): once it is gone, its answer is never called.
    void Czekaj(int zoom, int x, int y, QObject *zlecajacy, Odpowiedz odpowiedz);

    // The batch window (50 ms) and the longest wait of one request (60 s; the loader's own
    // watchdog ends a post after about 10 s, a login and a repeat may follow).
    void UstawOkno(int ms) { m_okno.setInterval(ms); }
    void UstawLimit(int ms);

    // For the tests: tiles waited for, grids handed over so far.
    int Oczekujace() const { return static_cast<int>(m_kafle.size()); }
    int Przekazania() const { return m_przekazania; }
    TOMC2_GetTiled *Ladowacz() const { return m_ladowacz; }

private:
    using Klucz = std::array<int, 3>; // zoom, column, row
    struct Czekajacy
    {
        QPointer<QObject> zlecajacy;
        Odpowiedz odpowiedz;
        qint64 termin = 0; // ms of m_zegar
    };
    struct Kafel
    {
        std::vector<Czekajacy> czekajacy;
        bool wDrodze = false; // in the grid of the running pass
    };
    // An answer to give once the state is consistent again: answering may start new requests or
    // end old ones (the web engine calls back synchronously).
    struct DoWyslania
    {
        Odpowiedz odpowiedz;
        QPointer<QObject> zlecajacy;
        std::optional<QByteArray> plik;
    };

    void przekaz();                                  // the batch window ended
    void poPrzebiegu(const TSiatkaKafelkow &siatka); // the loader's pass ended
    void przeglad();                                 // requests gone, waits run out
    void zakoncz(Kafel &k, const std::optional<QByteArray> &plik, std::vector<DoWyslania> &out);
    std::optional<QByteArray> czytaj(const Klucz &k) const;
    static void wyslij(std::vector<DoWyslania> &out);
    void porzucWszystko();

    QPointer<TOMC2_GetTiled> m_ladowacz;
    QString m_folder;
    std::map<Klucz, Kafel> m_kafle;
    QTimer m_okno;
    QTimer m_przeglad;
    QElapsedTimer m_zegar;
    int m_limitMs = 60000;
    bool m_przebieg = false; // a grid of ours is with the loader
    qint64 m_terminPrzebiegu = 0;
    int m_przekazania = 0;
};

// The pages' waiting tiles the URL scheme hands its misses to, set by the start-up (nullptr: a
// tile the folder does not hold is simply missing).
TKafleStron *KafleStron();
void UstawKafleStron(TKafleStron *k);
