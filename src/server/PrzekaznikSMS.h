#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "platform/WaitLock.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace velmo {
class HttpConnection;
}

// A command waiting to be sent to a device through the SMS server.
struct TZadanieSMS
{
    std::int32_t SN = 0;
    QByteArray Tresc; // cp1250, at most 200 bytes
};

// What the relay remembers of one command kind of a vehicle.
struct TPotwierdzenieSMS
{
    bool Czeka = false;
    TDateTime Czas = 0;
    std::int32_t DanaI = 0;
    QByteArray DanaS; // at most 90 bytes
};

// A vehicle whose confirmations the relay waits for.
struct TSlotSMS
{
    static constexpr int kRodzaje = 47; // command kinds 0..46
    std::int32_t SN = 0;                // 0 = free
    std::int32_t IdPojazdu = 0;
    std::array<TPotwierdzenieSMS, kRodzaje> Rodzaje{};
};

// The relay's cycle: the commands of the queue go one by one to the SMS server under the relay's
// own session, and after each successful send the relay asks for the device confirmations for a
// while. A logic class: the relay thread calls Cykl() every 4 seconds; tests call it directly.
// Everything it needs of the GUI thread (the server set, the message windows, the early poll) goes
// through the services, which the owner runs on the GUI thread.
class TWatekKomBazy
{
public:
    static constexpr int kSloty = 10;
    static constexpr int kDlugoscTresci = 200;
    static constexpr int kDlugoscDanej = 90;
    static constexpr int kNadsluchCykli = 100;
    static constexpr int kPauzaLogowania = 35;
    static constexpr int kZamekMs = 3000;
    static constexpr int kKomendaStan = 28;
    static constexpr int kKomendaPozycje = 37;
    static constexpr int kWszystkieUstawienia = 255;

    struct TSerwerSMS
    {
        QString Adres;    // AdresSMS of the active set
        QByteArray Kod;   // KodSMS: "<LG>..</LG><HS>..</HS>"
    };
    struct TUslugi
    {
        std::function<TSerwerSMS()> serwer;
        // the error window: title, second line, colour, seconds
        std::function<void(const QString &, const QString &, velmo::TColor, int)> blad;
        // a confirmation to show: the slot copy with the kind's entry filled, and the kind
        std::function<void(const TSlotSMS &, int rodzaj)> potwierdzenie;
        std::function<void()> odpytajWkrotce;
        std::function<void(int ms)> spij;
        std::function<QByteArray()> identyfikatorInstalacji;
        std::function<TDateTime()> teraz;
        QString plikLogu; // "logwyss.log" beside the executable
    };

    TWatekKomBazy(TUslugi uslugi, std::atomic<int> &licznikZadania);
    ~TWatekKomBazy();
    TWatekKomBazy(const TWatekKomBazy &) = delete;
    TWatekKomBazy &operator=(const TWatekKomBazy &) = delete;

    // --- GUI side (under Zamek, at most 3 s; false when the lock was not had) ---
    bool Kolejkuj(const TZadanieSMS &zadanie);
    // Marks a kind (0..46, or 255 for kinds 2..46) waiting in the vehicle's slot (or the first
    // free one); nothing when all ten are taken by other vehicles.
    bool OznaczSlot(std::int32_t sn, std::int32_t idPojazdu, int rodzaj);

    // --- relay side ---
    // One cycle without its 4-second pause: the login pause, one command, the listening window.
    void Cykl();
    // Set by the owner when the thread is to end; checked between the steps.
    std::atomic<bool> Koniec{false};
    // The relay's connection (created by the first request in the relay's thread) and the
    // watchdog's way to end its running request from the GUI thread.
    std::atomic<velmo::HttpConnection *> Polaczenie{nullptr};
    void PrzerwijZadanie();
    // Frees the connection; called by the relay thread before it ends (its objects go with it).
    void ZwolnijPolaczenie();

    // --- state (for tests and the error window) ---
    int KodBledu() const { return m_kodBledu; }
    int PauzaLogowania() const { return m_pauzaLogowania; }
    int Nadsluch() const { return m_nadsluch; }
    int LicznikCykli() const { return m_licznikCykli; }
    QByteArray IdSesjiSMS() const { return m_idSesji; }
    std::size_t DlugoscKolejki();
    TSlotSMS Slot(int i);

    // The requests (public for tests).
    int RozkazSMS(const TZadanieSMS &zadanie);
    int Zaloguj();
    int PrzeslijOdebraneSMS(QByteArray &odpowiedz);
    void SprawdzPotwierdzenia();
    void CzytajPotwierdzenia(const QByteArray &odpowiedz);

private:
    struct TWynikPostu
    {
        int status = 0;
        QByteArray body;
    };
    TWynikPostu post(const QByteArray &text, int naWyjatek);
    void wyslij();
    void pokazBlad(int kod);
    void dopiszLog(const TZadanieSMS &zadanie);

    TUslugi m_uslugi;
    std::atomic<int> &m_licznik;
    velmo::WaitLock m_zamek;
    std::deque<TZadanieSMS> m_kolejka;
    std::array<TSlotSMS, kSloty> m_sloty{};
    std::unique_ptr<velmo::HttpConnection> m_http;
    QByteArray m_idSesji;
    int m_pauzaLogowania = 0;
    int m_kodBledu = 0;
    int m_nadsluch = 100000;
    int m_licznikCykli = 0;
};
