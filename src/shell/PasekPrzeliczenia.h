#pragma once

#include "core/DateTime.h"
#include "server/JobPoller.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <cstdint>
#include <functional>

class TOEV_Odczyt;

// What the recalculation panel draws; the panel (shell/ui/PasekPrzeliczenia.h) implements it.
class WidokPaskaPrzeliczenia
{
public:
    virtual ~WidokPaskaPrzeliczenia() = default;
    virtual void pokazNaSrodku() = 0;
    virtual void ukryj() = 0;
    virtual void ustawPasek(int minimum, int maksimum, int pozycja) = 0;
};

// The logic of the server recalculation panel TOPasekPrzeliczenia: it starts the server's
// recalculation of the vehicles' events through the event reader, asks for the job's progress
// every 2 s with no time limit until the server reports 9999, and stops on "Anuluj" without
// telling the server. GUI thread.
class TPrzeliczenieNaSerwerze : public QObject
{
    Q_OBJECT
public:
    static constexpr int kOkresMs = 2000;
    static constexpr int kZakonczone = 9999;
    using Hak = std::function<void(QObject *nadawca)>;

    explicit TPrzeliczenieNaSerwerze(QObject *parent = nullptr);
    ~TPrzeliczenieNaSerwerze() override;

    // Set by the owner after creation (not owned).
    TOEV_Odczyt *Odczyt = nullptr;
    Hak NaKoniec, NaKrok, NaAnuluj, NaStart;
    std::int32_t LiczbaPojazdow = 0;
    std::int32_t OstatniStatus = 0;
    bool Trwa = false;
    QByteArray TekstZadania;
    std::int32_t Dodatkowa = 0; // the owners' own value
    std::uint8_t Tryb = 0;

    // Asks the server to recalculate the vehicles (serial numbers) for [od, do_], the window of
    // the recalculation widened to two whole days before the day of `od` and after the day of
    // `do_`. A refused request shows nothing and calls no hook.
    void Start(const QList<std::int32_t> &pojazdy, std::uint8_t tryb, TDateTime do_, TDateTime od);
    // The status check of the timer.
    void Sprawdz();
    // "Anuluj".
    void Anuluj();

    void ustawWidok(WidokPaskaPrzeliczenia *widok) { m_widok = widok; }
    // The sender the hooks get (the panel).
    void ustawNadawce(QObject *nadawca) { m_nadawca = nadawca; }
    // The polling interval (tests shorten it).
    void ustawOkres(int ms) { m_poller.setInterval(ms); }
    int okres() const { return m_poller.interval(); }
    QTimer &timer() { return m_poller.timer(); }

    int Minimum() const { return m_min; }
    int Maksimum() const { return m_max; }
    int Pozycja() const { return m_poz; }

private:
    void pasek(int minimum, int maksimum, int pozycja);
    void wywolaj(const Hak &hak);

    void krok(int stan);
    void koniec();

    JobPoller m_poller;
    WidokPaskaPrzeliczenia *m_widok = nullptr;
    QObject *m_nadawca = nullptr;
    int m_min = 0, m_max = 0, m_poz = 0;
};
