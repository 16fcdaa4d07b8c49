#pragma once

#include "core/StartupSequence.h"
#include "server/XMLDataRAW.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TOProgressBar;

// What the shared progress window draws. The program's window implements it; without one (tests,
// headless runs) the progress logic keeps its state and nothing is drawn.
class WidokPaskaPostepu
{
public:
    virtual ~WidokPaskaPostepu() = default;
    virtual void pokazOkno() = 0;
    virtual void ukryjOkno() = 0;
    // The main bar, 0..100 (the logic's position limited to the bar's range).
    virtual void ustawPasek(double percent) = 0;
    virtual void ustawOpis(const QString &text) = 0;
    // The thin inner bar: visible or not, its maximum and position.
    virtual void ustawPasek2(bool visible, qint64 maximum, qint64 position) = 0;
    virtual void ustawAnuluj(bool visible) = 0;
};

// The shared progress window of long work (OProgressBar): a main percentage bar advanced in steps
// (optionally within stages), a thin inner bar that transfers move, an information line and a
// cancel button. Everything it computes lives here, headless; the window only draws it. GUI thread.
class TOProgressBar : public QObject, public velmo::StartupObject, public TPasekTransmisji
{
    Q_OBJECT
public:
    using Hak = std::function<void(TOProgressBar *sender)>;

    explicit TOProgressBar(QObject *parent = nullptr);
    ~TOProgressBar() override;

    // The window that draws this state (owned); nullptr for none.
    void ustawWidok(std::unique_ptr<WidokPaskaPostepu> widok);
    WidokPaskaPostepu *widok() const { return m_widok.get(); }

    // The hooks, each called with this window: "Anuluj" pressed, shown, hidden.
    Hak NaAnuluj;
    Hak NaPokaz;
    Hak NaUkryj;

    std::int32_t LiczbaKrokow = 0;
    double WielkoscKroku = 0;    // percent of the main bar per step
    std::int32_t LiczbaEtapow = 1;
    float UdzialEtapu = 100;     // percent of the main bar per stage
    bool TrybEtapow = false;
    bool Pokazany = false;       // read by callers
    bool Anulowany = false;      // "Anuluj" was pressed since the window was last shown or hidden
    std::int32_t Pasek2Maks = 0, Pasek2Poz = 0;
    bool Pasek2Pokazany = false;

    // Unless shown already: NaPokaz, main bar to 0, not cancelled, shown.
    void Pokaz();
    // NaUkryj, hidden, not cancelled.
    void Ukryj();
    void UstawOpis(const QString &text);
    void KrokZOpisem(const QString &text);
    void Krok();
    void UstawPozycje(double percent);
    // n steps cover the whole bar, or one stage in stage mode: a step is 100 / (n - 1), or the
    // stage share / (n - 1); n below 2 counts as 2.
    void UstawLiczbeKrokow(std::int32_t n);
    // Stage mode when k is not 1, each stage 100 / k of the bar; k below 1 counts as 1.
    void UstawLiczbeEtapow(std::int32_t k);
    // The inner bar: started at 0 with a maximum and shown, moved (both let window messages run),
    // set without messages (shown once, values changed only when they differ), hidden.
    void Pasek2Start(qint64 maximum) override;
    void Pasek2Pozycja(qint64 position) override;
    void Pasek2Ustaw(qint64 maximum, qint64 position);
    void Pasek2Ukryj() override;
    // The cancel button's handler: cancelled, NaAnuluj, then hidden.
    void CancelBtnClick();
    // Callers show or hide the cancel button themselves.
    void UstawAnulujWidoczny(bool visible);
    bool AnulujWidoczny() const { return m_anulujWidoczny; }

    double Pozycja() const { return m_pozycja; }
    QString Opis() const { return m_opis; }

private:
    void odswiezPasek();
    void obsluzKomunikaty();

    std::unique_ptr<WidokPaskaPostepu> m_widok;
    double m_pozycja = 0;
    QString m_opis;
    bool m_anulujWidoczny = true;
};

extern TOProgressBar *OProgressBar;
