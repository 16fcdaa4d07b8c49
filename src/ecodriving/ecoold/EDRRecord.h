#pragma once

#include "core/DateTime.h"

#include <QString>

#include <array>
#include <cstdint>

// One class record of a statistics row: a speed class or a wrong-gear state, with how often the
// vehicle entered it, how long and how far it drove in it and the two shares.
struct TEDRClassRecord
{
    std::int32_t entries = 0;
    std::int32_t spare = 0;
    double entriesPer100m = 0;
    std::int32_t time = 0;
    std::int32_t timePercent = 0;
    std::int32_t distance = 0;
    std::int32_t distancePercent = 0;
};

// One statistics row of the older eco-driving report: one vehicle, day, driver, period name and
// country. Fields in the report's order; times in whole seconds, distances in metres, fuel in
// litres. While runs are measured the count fields hold counts and `engineLoad` the sum of load
// × seconds; NormaliseRow turns them into rates and the mean.
struct TEDRRecord
{
    std::int32_t SN = 0;
    QString driverName;
    QString countryName;
    QString periodName;
    TDateTime date = 0;
    QString vehicleName;
    std::int32_t typeCode = 0;
    std::int32_t overSpeedCount = 0;
    std::int32_t overRpmCount = 0;
    double overSpeedPer100km = 0;
    double overRpmPer100km = 0;
    std::int32_t overSpeedTime = 0;
    std::int32_t overRpmTime = 0;
    // classes 1..4 at 0..3; class 4 is above the vehicle's speed limit
    std::array<TEDRClassRecord, 4> speedClasses{};
    std::int32_t overRpmDistance = 0;
    std::int32_t accelerations = 0;
    std::int32_t brakings = 0;
    double accelerationsPer100km = 0;
    double brakingsPer100km = 0;
    double averageSpeed = 0; // metres per hour
    double maximumSpeed = 0; // km/h
    std::int32_t maximumRpm = 0;
    double engineLoad = 0; // percent
    std::int32_t lowGearTime = 0;
    std::int32_t highGearTime = 0;
    TEDRClassRecord lowGear;
    TEDRClassRecord highGear;
    double levelAverageConsumption = 0; // L/100 km
    double levelFuelUsed = 0;
    double canAverageConsumption = 0; // L/100 km
    double canFuelUsed = 0;
    std::int32_t distance = 0;
    std::int32_t drivingTime = 0;
    std::int32_t runLength = 0;
    double acceleratorPresses = 0;
    double acceleratorFloored = 0;
    std::int32_t uphillTime = 0;
    std::int32_t downhillTime = 0;
    std::int32_t absCount = 0;
    double absPer100km = 0;
};

// The shown name of a vehicle type code: "osobowy", "ciężarowy", "maszyna", "dystrybutor" for 11,
// 12, 14 and 15, empty for any other code.
QString EDRTypeName(std::int32_t typeCode);
