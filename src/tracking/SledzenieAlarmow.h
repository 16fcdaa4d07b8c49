#pragma once

#include "core/DateTime.h"
#include "core/ListaIndeks.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace velmo::sledzenie {

// The watch record of one vehicle's alarm inputs; also the 60-byte record of "alarmspoj.bin":
// the id, the alarm-input mask, the last and the current input word (int32 little-endian at 0,
// 4, 8, 12), the name as a length byte and 40 cp1250 characters at 16, 3 bytes unused.
struct TRekStanAlarmowPojazdu
{
    static constexpr int kRozmiar = 60;
    static constexpr int kNazwa = 40;

    std::int32_t Id = 0;
    std::int32_t Maska = 0;     // bit n - 1: input n is an alarm input
    std::int32_t Ostatnie = 0;  // the input word at the last check
    // the input word of the newest state: written by the polling thread's delivery, read by the
    // GUI thread's check, so one atomic word
    std::atomic<std::int32_t> Biezace{0};
    QString Nazwa;

    QByteArray Bajty() const;
};

inline std::int32_t indexKey(const TRekStanAlarmowPojazdu &r)
{
    return r.Id;
}

// One alarm line of the list.
struct TRekAlarmPojazdu
{
    std::int32_t IdPojazdu = 0;
    TDateTime Czas = 0;
    bool Potwierdzony = false;
    QString Nazwa; // 40
    QString Tekst; // 40: the input's name
};

// The vehicle alarm list: every vehicle's alarm inputs watched, a line for each that went on
// since the previous check, newest first, flashing and sounding until the user clicks it.
class TSledzenieAlarmowLogika
{
public:
    static constexpr int kWejsc = 12; // inputs 1..12 are watched

    struct TPojazd
    {
        std::int32_t Id = 0;
        QString Nazwa;
        std::int32_t Maska = 0;
    };
    struct TUslugi
    {
        std::function<TDateTime()> teraz;
        // the vehicle's name of input n (1-based); empty when it has none of its own
        std::function<QString(std::int32_t id, int n)> nazwaWejscia;
        std::function<QString()> plik; // "alarmspoj.bin" beside the program
    };

    explicit TSledzenieAlarmowLogika(TUslugi uslugi = {});

    // WczytajPojazdy: the watch records in the base's order, then the file's words.
    void WczytajPojazdy(const std::vector<TPojazd> &pojazdy);
    void WczytajStan();
    // Every record written whole through a temporary file; false when it was not written.
    bool ZapiszStan() const;

    // From the polling thread: the vehicle's current input word; a vehicle without a record is
    // ignored.
    void NowyStanPojazdu(std::int32_t id, std::int32_t wejscia);

    // The lines of every record whose word changed since the last check; the number added. The
    // file is written when any was.
    int SprawdzAlarmy();

    // What one 500 ms tick asks of the window.
    struct TTik
    {
        bool sprawdzono = false; // the check ran
        int dodane = 0;          // lines it added
        bool przerysuj = false;  // unacknowledged lines flash
        bool dzwiek = false;     // shown, raised and "alarm.wav" queued
    };
    TTik Tik();

    // A click on line i (0-based): acknowledged. False for no such line.
    bool Potwierdz(int i);
    bool MaNiepotwierdzone() const;

    const std::vector<TRekAlarmPojazdu> &Alarmy() const { return m_alarmy; }
    const TRekListaIndeks<TRekStanAlarmowPojazdu> &Rekordy() const { return m_rekordy; }
    bool FazaMigania() const { return m_faza; }
    int Licznik() const { return m_licznik; }

private:
    void dodajAlarmy(TRekStanAlarmowPojazdu &r, std::vector<TRekAlarmPojazdu> &nowe);

    TUslugi m_uslugi;
    TRekListaIndeks<TRekStanAlarmowPojazdu> m_rekordy;
    // the records' list and index against a delivery while they are built
    mutable std::mutex m_struktura;
    std::vector<TRekAlarmPojazdu> m_alarmy; // newest first
    int m_licznik = 0;
    bool m_faza = false;
};

} // namespace velmo::sledzenie
