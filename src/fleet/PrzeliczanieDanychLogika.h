#pragma once

#include "core/DateTime.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// What "Przeliczanie danych" does, without the window: the period from the year and month
// choices, the queue of vehicle SNs kept in "przeliczkolejka.txt", the batches taken one per
// tick, the three server operations with their log lines, the five-minute retry countdown, the
// lock and unlock of the period and the two checks.
class TPrzeliczanieDanychLogika
{
public:
    static constexpr int kPierwszyRok = 2012;
    static constexpr int kOdliczanie = 300;      // ticks before a failed batch is sent again
    static constexpr int kMiesiecyNaPojazd = 16; // months listed per vehicle by the check
    static constexpr int kDomyslnaPaczka = 5;

    // The server commands, each through a transfer object made for the call; replaceable in
    // tests. SNs travel as a text of SNs separated by ",".
    struct TSerwer
    {
        // WyznaczEventyDlaWieluPojazdow: the job id, empty on failure
        std::function<QByteArray(const QList<std::int32_t> &sn, TDateTime od, TDateTime do_)>
                Metadane;
        std::function<int(const QByteArray &sn, TDateTime od, TDateTime do_)> StyleJazdy;
        std::function<int(const QByteArray &sn, TDateTime od, TDateTime do_, int tryb)> Zaufane;
        std::function<int(TDateTime od, TDateTime do_, QByteArray &odp)> PobierzZaufane;
        std::function<int(const QByteArray &sn, TDateTime od, TDateTime do_, QByteArray &odp)>
                SumyDzienne;
    };

    // `katalog`: the program folder with its trailing "/", where the queue file lies.
    explicit TPrzeliczanieDanychLogika(QString katalog);

    TSerwer Serwer;
    // Names from the name caches; replaceable in tests.
    std::function<QString(std::int32_t sn)> NazwaZSN;
    std::function<std::int32_t(std::int32_t id)> SNPojazdu;
    // Warnings (text, caption); the program's warning box by default.
    std::function<void(const QString &, const QString &)> Komunikat;
    // Milliseconds of the system tick counter.
    std::function<std::uint32_t()> Tick;

    // --- the controls' state ---
    int Rok = 0;    // item index of the year list (0 = 2012)
    int MiesOd = 0; // 0 = January
    int MiesDo = 0;
    bool Meta = false, Style = false, Trusted = false;
    QString Ilosc = QStringLiteral("5");
    std::vector<std::int32_t> Wybrane; // picked vehicle ids
    QStringList Kolejka;               // queued SNs, head first
    QStringList Log;                   // the log memo's lines
    QString Przycisk = QStringLiteral("Start");
    bool TimerDziala = false;
    int Odliczanie = 0;
    bool Zajety = false;

    // The year list: 2012 to the current year (the indices keep their meaning, 0 = 2012).
    static QStringList Lata(int biezacyRok);
    // Year and both months set to the month before `dzis`; the year list is widened when needed.
    void UstawMiesiacPrzed(TDateTime dzis);

    TDateTime Pierwszy() const; // day 1 of the from-month, 00:00
    TDateTime Ostatni() const;  // the last day of the to-month, 00:00
    QString PlikKolejki() const;

    bool SprawdzDane();
    void WczytajKolejke();
    // False when the file could not be written (the queue is still in memory).
    bool ZapiszKolejke();
    // The picker may open only with an empty queue; otherwise the warning.
    bool MoznaWybierac();
    void UstawWybrane(std::vector<std::int32_t> ids) { Wybrane = std::move(ids); }

    // "Start": true when the timer is to run.
    bool Start();
    // One tick of the 1-second timer.
    void Takt();
    // Lock (tryb 0) or unlock (tryb 1) the period for the picked vehicles.
    void Blokuj(int tryb);
    // "Sprawdź": the list window's lines; nothing on failure (logged).
    std::optional<QStringList> Sprawdz();
    // "Sprawdź sumy": the list window's lines; nothing on failure.
    std::optional<QStringList> SprawdzSumy();

private:
    QByteArray snWybranych() const;
    int wielkoscPaczki() const;
    QString sekundy(std::uint32_t start) const;
    QString m_katalog;
};
