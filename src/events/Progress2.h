#pragma once

#include "core/StartupSequence.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <memory>

// What the small busy window draws; the program's window implements it.
class WidokProgress2
{
public:
    virtual ~WidokProgress2() = default;
    virtual void pokazOkno() = 0;
    virtual void zamknijOkno() = 0;
    virtual void ustawPasek(int minimum, int maximum, int position) = 0;
    // Picture 0..3 of the running animation.
    virtual void rysujKlatke(int frame) = 0;
};

// The small half-transparent window shown while tables are synchronised or rebuilt (OProgress2):
// a bar that its caller moves and a running animation. A watchdog closes it when the bar has not
// moved for more than 60 seconds, so a caller that never finishes cannot leave it up for good.
// GUI thread.
class TOProgress2 : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    static constexpr int kOkresAnimacjiMs = 25;
    static constexpr int kOkresStrazyMs = 1000;
    static constexpr int kLimitSekund = 60;

    explicit TOProgress2(QObject *parent = nullptr);
    ~TOProgress2() override;

    void ustawWidok(std::unique_ptr<WidokProgress2> widok);
    WidokProgress2 *widok() const { return m_widok.get(); }

    // The bar (pg): its range and position, set by callers.
    void UstawZakres(int minimum, int maximum);
    void UstawPozycje(int position);
    int Minimum() const { return m_min; }
    int Maksimum() const { return m_max; }
    int Pozycja() const { return m_pos; }

    void Show();
    void Close();
    bool Widoczny() const { return m_widoczny; }

    bool Zajety = false;
    int LicznikAnimacji = 0;    // 0..3
    int PozycjaStrazy = 0;      // the position the watchdog saw a second ago
    int SekundyBezZmiany = 0;

    QTimer Timer1; // animation
    QTimer Timer2; // watchdog
    void Timer1Timer();
    void Timer2Timer();

private:
    std::unique_ptr<WidokProgress2> m_widok;
    int m_min = 0, m_max = 100, m_pos = 0;
    bool m_widoczny = false;
};

extern TOProgress2 *OProgress2;
