#pragma once

#include "core/DateTime.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace velmo {
class HttpConnection;
}

namespace KomSMS {

// One line of the SMS contact panel: a message of the conversation or of the received list, and
// an entry of the sending queue (which uses only the number and the text). In the panel's own
// namespace: the trips report has a line record of the same name.
struct TRekEkran
{
    static constexpr int kNumer = 20;
    static constexpr int kNazwa = 40;
    std::uint8_t Rodzaj = 0; // 1 sent to the number, 2 received from it
    TDateTime Czas = 0;
    QString Tresc;
    QString Numer; // at most 20 characters
    QString Nazwa; // at most 40 characters
};

} // namespace KomSMS

// The SMS sender: a queue worked off one message every five seconds over a connection of the
// thread's own, from the panel's creation to its destruction. The queue is shared with the GUI
// thread under one lock; the send runs outside it. The thread touches neither the tables nor the
// windows: an accepted message and a refusal reach the GUI thread through blocking calls.
class TWatekWysSMS : public QThread
{
    Q_OBJECT
public:
    static constexpr int kOkresMs = 5000;

    struct TUslugi
    {
        // Sends one message over the thread's connection and its counter; the status. Default:
        // the server access's WyslijSMS over that connection.
        std::function<int(const QString &numer, const QString &tekst, velmo::HttpConnection &,
                          std::atomic<int> &licznik)>
                wyslij;
        // On the GUI thread, the thread waiting: an accepted message to record.
        std::function<void(const QString &numer, const QString &tekst)> zapiszWyslany;
        // On the GUI thread, the thread waiting: a failed message's status. Default: PokazBlad.
        std::function<void(int kod)> pokazBlad;
        // A pause of `ms`; false when the thread was told to stop (at once, whatever is left of
        // the pause). Default: a wait on the thread's own condition that the stop wakes.
        std::function<bool(int ms)> czekaj;
    };

    // `gui` names the thread of the blocking calls (the panel); the thread is not started.
    TWatekWysSMS(QObject *gui, TUslugi uslugi);
    // Stops and joins the thread (see Zatrzymaj).
    ~TWatekWysSMS() override;

    // Appends an entry at the end of the queue (the number cut to 20 characters).
    void Dodaj(const QString &numer, const QString &tekst);
    int DlugoscKolejki() const;

    // Tells the thread to stop and waits for it, serving the blocking calls it queued meanwhile,
    // so that neither a pause nor a held request keeps the caller waiting. Entries still queued
    // are not sent: each is written to the error log with its number and text, and dropped.
    void Zatrzymaj();
    bool Zatrzymany() const { return Koniec.load(); }

    // The warning of a refused message: 214, 215 and 225 have a text, every other status none.
    static QString TekstBledu(int kod);
    // Shows the warning of a status (caption "Uwaga"), nothing for a status without a text.
    static void PokazBlad(int kod);

    std::atomic<std::int32_t> Wyslane{0}; // accepted since creation ("OK:")
    std::atomic<std::int32_t> Bledy{0};   // refused or failed ("BAD:")
    // The request-time counter of the thread's connection: -1 idle, 0.. seconds, -2 dropped.
    std::atomic<int> LicznikZapytan{-1};
    // The status of the last failed attempt and the last accepted message, handed to the GUI.
    std::int32_t KodBledu = 0;
    QString Numer;
    QString Tresc;

protected:
    void run() override;

private:
    bool czekaj(int ms);
    void WyslijJeden(const KomSMS::TRekEkran &e, velmo::HttpConnection &polaczenie);

    QObject *m_gui;
    TUslugi m_uslugi;
    std::atomic<bool> Koniec{false};
    mutable std::mutex m_kolejkaMutex;
    std::deque<KomSMS::TRekEkran> Kolejka;
    std::mutex m_czekanieMutex;
    std::condition_variable m_czekanie;
};
