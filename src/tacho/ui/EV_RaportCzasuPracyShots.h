#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace czas_pracy {
class TNazwyZbierania;
class TZrodloOpisowPojazdow;
} // namespace czas_pracy

namespace velmo {
// The working-time report from device events on each of its pages after a run, its column
// choosers and the bar window of its collection.
void registerEventWorkingTimeReportShots();

// What the shots' run reads: the drivers (the first is the report's driver, all of them make the
// group page), their vehicles with the events of the period's days as a day cache would hold
// them, and the period. The shot program sets it from the fleet emulator (this library does not
// link it); without it the pages show an empty run.
struct TDaneCzasuPracyZdjec
{
    struct Pojazd
    {
        std::int32_t Id = 0, SN = 0, TP1 = 0;
        QString Nazwa;
        std::vector<TRekZdarzenie> Zdarzenia;
    };
    struct Kierowca
    {
        std::int32_t Id = 0;
        QString Nazwa;
        std::vector<std::int32_t> Pojazdy; // ids
    };
    std::vector<Kierowca> Kierowcy;
    std::vector<Pojazd> Pojazdy;
    TDateTime Od = 0, Do = 0;
};
void ustawDaneCzasuPracyZdjec(std::function<TDaneCzasuPracyZdjec()> dane);
// The data the shots' program set (built once, on first use), a vehicle of it by serial number,
// a driver's name, and the name and description services over it that both working-time
// reports' shots hand to their collection.
const TDaneCzasuPracyZdjec &daneCzasuPracyZdjec();
const TDaneCzasuPracyZdjec::Pojazd *pojazdZdjecSN(std::int32_t sn);
QString nazwaKierowcyZdjec(std::int32_t id);
std::unique_ptr<czas_pracy::TNazwyZbierania> nazwyCzasuPracyZdjec();
std::unique_ptr<czas_pracy::TZrodloOpisowPojazdow> opisyCzasuPracyZdjec();
} // namespace velmo
