#pragma once

#include "core/DateTime.h"

#include <QString>

#include <cstdint>

// One grade row of the older eco-driving report: the points 0..10 of every graded statistic of a
// statistics row, the fuel grade and the weighted total. Fields in the report's order; times in
// whole seconds, distances in metres, fuel in litres.
struct TEDRGrade
{
    std::int32_t SN = 0;
    QString vehicleName;
    QString driverName;
    QString countryName;
    QString periodName;
    TDateTime date = 0;
    std::int32_t drivingTime = 0;
    std::int32_t distance = 0;
    double lowGearTime = 0;
    double highGearTime = 0;
    double lowGearDistance = 0;
    double highGearDistance = 0;
    double overSpeedTime = 0;
    double overSpeedDistance = 0;
    double overSpeedCount = 0;
    double overRpmTime = 0;
    double overRpmDistance = 0;
    double overRpmCount = 0;
    double accelerations = 0;
    double brakings = 0;
    double acceleratorPresses = 0;
    double acceleratorFloored = 0;
    double engineLoad = 0;
    double averageSpeed = 0;
    double maximumSpeed = 0;
    double speedClass1Time = 0;
    double speedClass1Distance = 0;
    double speedClass2Time = 0;
    double speedClass2Distance = 0;
    double speedClass3Time = 0;
    double speedClass3Distance = 0;
    double absPer100km = 0;
    double fuelGrade = 0;
    double score = 0;
    double levelFuelUsed = 0;
    double levelAverageConsumption = 0;
    double canFuelUsed = 0;
    double canAverageConsumption = 0;
    double fuelNorm = 0; // L/100 km
};
