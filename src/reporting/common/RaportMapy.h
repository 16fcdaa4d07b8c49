#pragma once

#include "core/DateTime.h"
#include "core/StartupSequence.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

// The one show-on-map request that report and tracking windows fill and hand on (ORaportMapy): a
// vehicle, a period, the skip of invalid positions and a saved route. It is one shared object: what
// a caller leaves in it stays for the next one, and the period's values win over its texts
// whenever the texts are prepared. When the newer route window is in effect (the newer windows
// permitted and "Nowe okno trasy" on) the route goes to the route animation window instead of the
// main map window.
class TORaportMapy : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TORaportMapy(QObject *parent = nullptr);
    ~TORaportMapy() override;

    std::int32_t IdTrasy = 0;
    std::int32_t IdPojazdu = 0;
    QString OdDataTekst, DoDataTekst, OdCzasTekst, DoCzasTekst;
    TDateTime OdData = 0, DoData = 0, OdCzas = 0, DoCzas = 0;
    bool PominBledne = true;

    // What the main map window offers the request; the window installs it when it is made.
    struct OknoMapy
    {
        // saved route, vehicle, the four period texts and the skip of invalid positions
        std::function<void(const TORaportMapy &)> wypelnij;
        std::function<void()> przygotujPojazd;
        std::function<void(bool tylkoTrasa)> wyznacz;
        std::function<void()> pokaz;
        std::function<void(TDateTime)> pokazChwile;
    };
    static void ustawOkno(OknoMapy okno);
    static void usunOkno();

    // The route animation window as the request drives it; the window installs it when it is
    // made and removes it when it goes.
    struct OknoAnimacji
    {
        // the start date, start time, end date and end time fields, from the four values
        std::function<void(TDateTime odData, TDateTime odCzas, TDateTime doData, TDateTime doCzas)>
                ustawOkres;
        std::function<void(std::int32_t idPojazdu)> ustawPojazd;
        // compute once the map page reports that it is initialised
        std::function<void()> wyznaczPoStarcieMapy;
        // shown (not modally), then its "Wyznacz"
        std::function<void()> pokazIWyznacz;
    };
    static void ustawOknoAnimacji(OknoAnimacji okno);
    static void usunOknoAnimacji();
    // How the one animation window comes to exist; the start-up installs it. `dostepne`: the
    // program has the window; `utworz`: makes it (owned by the main window) when it is missing,
    // which installs its OknoAnimacji.
    struct TworzenieAnimacji
    {
        std::function<bool()> dostepne;
        std::function<void()> utworz;
    };
    static void ustawTworzenieAnimacji(TworzenieAnimacji t);

    // The period from `od` to `doKonca`: the days, the times of day and their texts
    // ("yyyy-MM-dd", "HH:mm"), as the reports' route commands hand it to the map.
    void UstawOkres(TDateTime od, TDateTime doKonca);
    void PrzygotujTeksty();
    void PrzekazDoMapy();
    void PokazChwile(TDateTime chwila);
    void PokazMape();
    void WyznaczNaMapie(QObject *sender = nullptr);
    void WyznaczTraseNaMapie(QObject *sender = nullptr);

    // Feature 12 (the map functions); replaceable for tests.
    std::function<bool()> mapyDozwolone;
    // Route-animation mode: the newer windows permitted, "Nowe okno trasy" on and the animation
    // window in the program; replaceable for tests.
    std::function<bool()> trybAnimacji;
    bool TrybAnimacji() const;

private:
    void wypelnij();
    // the animation window, created when missing; null when it cannot be had
    OknoAnimacji *oknoAnimacji();
};

extern TORaportMapy *ORaportMapy;
