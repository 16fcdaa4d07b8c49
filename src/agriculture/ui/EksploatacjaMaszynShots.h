#pragma once

#include "core/DateTime.h"
#include "core/RoboczeGeometria.h"
#include "core/Zdarzenie.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace velmo {
// "Eksploatacja maszyn - raport" after a tractor's week on its pages, and the run's progress
// window, for `./x shots`.
void registerMachineOperationReportShots();

// What the farm pages' shots ("Podsumowanie", "Obszary") run the report over: a farm machine's
// days as its day cache holds them, its farm's fields with their cut-outs, its implements (the
// virtual-input ones by their input bits, the RFID ones by their component identifiers) with
// the widths set in the implements table, and the fleet server's answer to a coverage request.
// The shot program sets it from the fleet emulator (this library does not link it); without it
// the two pages show the hand-made tractor's week.
struct TDaneEksploatacjiZdjec
{
    struct Pole
    {
        std::int32_t Id = 0;
        QString Nazwa, Klucz;
        std::vector<MicroPoint> Obrys;
        std::vector<std::int32_t> IdWycinkow;
        std::vector<std::vector<MicroPoint>> Wycinki;
    };
    struct Przyrzad
    {
        QString Nazwa;
        std::int32_t Szerokosc = 0;          // cm
        std::int32_t Wejscia = 0, Maska = 0; // a virtual input's I_LI and I_MA
        std::int32_t IdKomponentu = 0;       // an RFID component's I_ID (0: a virtual input)
        std::int32_t RodzajKomponentu = 0;   // its I_RD
    };
    std::int32_t Id = 0, SN = 0;
    QString Nazwa;
    TDateTime Od = 0, Do = 0;             // the week shown
    int PierwszyDzien = 0, OstatniDzien = 0; // the days in the cache
    std::vector<TRekZdarzenie> Zdarzenia;
    std::vector<Pole> Pola;
    std::vector<Przyrzad> Przyrzady;
    // the server's answer to a QarnLiczPokrycie2 request text
    std::function<QByteArray(const QByteArray &)> Pokrycie;
};
void ustawDaneEksploatacjiZdjec(std::function<TDaneEksploatacjiZdjec()> dane);
} // namespace velmo
