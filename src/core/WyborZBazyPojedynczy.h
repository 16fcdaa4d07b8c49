#pragma once

#include "core/DateTime.h"
#include "core/StartupSequence.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

// A saved route as the single-item picker hands it on.
struct TrasaZapisana
{
    QString nazwa;
    std::int32_t idPojazdu = 0;
    TDateTime od = 0;
    TDateTime do_ = 0;
};

// What the single-item picker needs of the route base and of the one-record picker; their owners
// install them (until then no route exists and nothing is picked).
struct WyborZBazyPojedynczyUslugi
{
    // The one-record picker over the route names, shown modally: the chosen id and name.
    std::function<std::pair<std::int32_t, QString>()> wybierzTrase;
    std::function<std::optional<TrasaZapisana>(std::int32_t id)> czytajTrase;
    // Sets the vehicle and period of an existing route and saves the route base.
    std::function<void(std::int32_t id, std::int32_t idPojazdu, TDateTime od, TDateTime do_)>
            zapiszTrase;
    std::function<void(std::int32_t id)> usunTrase;
};

// The single-item picker (created at start): the interface of a picker that once ran database
// queries; only route names are left.
class TOWyborZBazyPojedynczy : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOWyborZBazyPojedynczy(QObject *parent = nullptr);
    ~TOWyborZBazyPojedynczy() override;

    static void UstawUslugi(WyborZBazyPojedynczyUslugi uslugi);

    QStringList Zapytanie;
    QString KolumnaNazwy;
    std::int32_t WybraneId = 0;
    QString WybranaNazwa;

    // Routes only ("TS_Nazwa"): shows the one-record picker and takes its choice; any other column
    // changes nothing.
    void Wybierz();
    bool CzytajTrase(std::int32_t id, QString &nazwa, std::int32_t &idPojazdu, TDateTime &od,
                     TDateTime &do_);
    void ZapiszTrase(std::int32_t id, std::int32_t idPojazdu, TDateTime od, TDateTime do_);
    void UsunTrase(std::int32_t id);
    bool Otworz() { return true; }
    void Zamknij() {}
    void UstawPolaczenie() {}
};

extern TOWyborZBazyPojedynczy *OWyborZBazyPojedynczy;
