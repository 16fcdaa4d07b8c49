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
// whenever the texts are prepared.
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

    void PrzygotujTeksty();
    void PrzekazDoMapy();
    void PokazChwile(TDateTime chwila);
    void PokazMape();
    void WyznaczNaMapie(QObject *sender = nullptr);
    void WyznaczTraseNaMapie(QObject *sender = nullptr);

    // Feature 12 (the map functions); replaceable for tests.
    std::function<bool()> mapyDozwolone;

private:
    void wypelnij();
};

extern TORaportMapy *ORaportMapy;
