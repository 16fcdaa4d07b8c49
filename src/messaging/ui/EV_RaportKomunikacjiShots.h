#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace velmo {
// "Raport komunikacji" after a run, on both tabs (the status tab collapsed and with "Szczegóły"),
// and its column chooser.
void registerCommunicationReportShots();

// What the shots' run reads: the vehicles with the events of the day as a day cache holds them,
// the server's answer of the messages, the status names and the places. The shot program sets it
// from the fleet emulator (this library does not link it); without it the tabs show an empty run.
struct TDaneRaportuKomunikacjiZdjec
{
    struct Pojazd
    {
        std::int32_t Id = 0, SN = 0;
        QString Nazwa;
        std::vector<TRekZdarzenie> Zdarzenia;
    };
    std::vector<Pojazd> Pojazdy;
    QByteArray Wiadomosci; // the answer of OdbierzRQ1Komunikat
    std::function<QString(std::int32_t code)> NazwaZdarzenia;
    std::function<QString(double dlugosc, double szerokosc)> Adres;
    TDateTime Od = 0, Do = 0;
};
void ustawDaneRaportuKomunikacjiZdjec(std::function<TDaneRaportuKomunikacjiZdjec()> dane);
} // namespace velmo
