#pragma once

#include "core/PomoceVL.h"
#include "core/StartupSequence.h"
#include "server/PrzekaznikSMS.h"
#include "server/StanyPojazdow.h"
#include "server/XMLDataRAW.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

class QThread;
class TOWarstwaBaz;

// The device relay and the current vehicle states: commands that travel to the devices as SMS
// texts through the provider's SMS server (its own session and thread), the confirmations shown in
// timed message windows, and the store of the current state of every vehicle that the live polling
// feeds. One instance, `OTransmisjaDev`, created at start-up; its relay thread runs until it is
// destroyed.
class TOTransmisjaDev : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    static constexpr int kLimitTykniec = 120;

    explicit TOTransmisjaDev(QObject *parent = nullptr);
    ~TOTransmisjaDev() override;

    void creationHandler() override { DataModuleCreate(); }
    // Loads the language texts, starts the watchdog and the relay thread.
    void DataModuleCreate();
    // The texts of "TransDev.txt".
    void WczytajTeksty();

    // --- the relay ---
    // A position report of the vehicle (silent: no message and even for the code "0000").
    void WyslijSMSZgloszenia(std::int32_t idPojazdu, bool cicho);
    // A burst of positions for WielpozMin minutes of the advanced options.
    void WyslijSMSWielopozycyjny(std::int32_t idPojazdu);
    void UruchomWatek();
    // Asks the thread to end and waits for it, handling events meanwhile.
    void ZatrzymajWatek();
    bool WatekDziala() const;
    TWatekKomBazy *Watek() const { return m_watek.get(); }
    // The relay without its thread, for callers that run its cycles themselves (tests).
    TWatekKomBazy &PrzekaznikBezWatku();
    // "logwyss.log" beside the executable: one line per command sent.
    QString PlikLogu;
    // The pause between two relay cycles (4000 ms; tests shorten it) and after a confirmation.
    int OkresCykluMs = 4000;
    int PauzaPotwierdzeniaMs = 5000;
    std::atomic<int> LicznikZadania{-1};
    void Timer1Timer();
    void UstawOkresWatchdoga(int ms) { m_timer1.setInterval(ms); }
    // The language text of a key of "TransDev.txt".
    QString Tekst(const char *klucz) const;
    // Shows a confirmation the relay received (GUI thread): the title of the kind and the
    // vehicle's name with the value. Public so that the table of kinds can be tested.
    void PokazPotwierdzenie(const TSlotSMS &slot, int rodzaj);
    // The title and second line of a confirmation; false for kinds that show nothing.
    bool TekstPotwierdzenia(const TSlotSMS &slot, int rodzaj, QString &tytul, QString &linia) const;

    // --- the current states (GUI thread) ---
    TStanyPojazdow Stany;
    void ZbudujStany();
    TStanPojazdu *StanPojazdu(std::int32_t id) { return Stany.StanPojazdu(id); }
    void KopiaStanowPojazdow(std::vector<TRekZdarzenieStare> &lista) const
    {
        Stany.KopiaStanowPojazdow(lista);
    }
    void PrzyjmijStan(const TRekZdarzenieStare &stan, const TBlokDanych &p7)
    {
        Stany.PrzyjmijStan(stan, p7);
    }
    void PrzyjmijKomunikat(const TRekKomunikatTerminala &k) { Stany.PrzyjmijKomunikat(k); }
    // The end of a current-events answer: tells the tracking management (and the signal) which
    // vehicles changed.
    void OglosZmiany();
    // The tracking management (Part of the live tracking) installs this: one call per changed
    // vehicle with its entry.
    std::function<void(std::int32_t idPojazdu, const TStanPojazdu &stan)> ZarzadzanieSledzeniem;
    // The same as the live polling's switch (the relay and the live windows call it).
    void WlaczOdpytywanie();

    // Tails: refreshes those that are empty or begin less than 600 minutes ago from the light
    // events of the last DlugoscOgona hours, 50 vehicles a request, then thins them.
    void OdswiezOgony();
    bool OgonyTrwa = false;
    bool OgonyWczytane = false;
    using PobieranieOgonow = std::function<int(const QByteArray &ids,
                                               std::vector<TRekZdarzenieLite> &lista,
                                               TDateTime od, TDateTime do_)>;
    void UstawPobieranieOgonow(PobieranieOgonow f) { m_pobierzOgony = std::move(f); }
    std::function<TDateTime()> Teraz;

Q_SIGNALS:
    // The vehicles whose current state changed with the last answer, in base order.
    void stanyZmienione(const QList<std::int32_t> &idPojazdow);

private:
    TWatekKomBazy::TUslugi uslugi();
    void pokazCzasowy(const QString &linia1, const QString &linia2, velmo::TColor kolor,
                      int sekundy);
    void wyslijSMS(std::int32_t idPojazdu, const QByteArray &tekst, int rodzaj, bool cicho);

    PomoceVL::Slownik m_teksty;
    QTimer m_timer1;
    std::unique_ptr<TWatekKomBazy> m_watek;
    std::unique_ptr<QThread> m_thread;
    PobieranieOgonow m_pobierzOgony;
};

extern TOTransmisjaDev *OTransmisjaDev;

namespace TransmisjaDev {
// The terminal messages ready for display: copies in time order (equal times in arrival order)
// with the name and the colour rule of their display group in the vehicle base.
void KopiujPozycjeStanu(const std::vector<TRekKomunikatTerminala> &zrodlo,
                        std::vector<TRekKomunikatDoWyswietlenia> &cel, const TOWarstwaBaz *baza);
} // namespace TransmisjaDev
