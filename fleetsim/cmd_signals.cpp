// The signal definitions of the vehicles' devices: PodajDefinicjeSygnalow for one vehicle (no SN
// in the blocks, the client adds it) and PodajDefinicjeSygnalow2 for all of them (a zlib stream,
// each block with its SN, the blocks of a vehicle together).
#include "fleetsim/Backend.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"

namespace fleetsim {

namespace {

struct SignalDef
{
    int input;
    const char *name0, *name1, *third;
    int icon0, icon1;
};

// The demo fleet's devices: the ignition on input 1, the cargo door on input 2 where fitted, the
// business/private switch on input 4 of the van that has one (active: business driving), the
// business-drive switch on input 9 of some vehicles with a terminal, a
// parking heater on input 3 and a generator on input 4 of some trucks, and the eco-driving inputs
// 5 to 8 (foot brake, throttle floored, cruise control, ABS) where fitted.
std::vector<SignalDef> definitionsOf(const VehicleSpec &v)
{
    std::vector<SignalDef> d{{1, "Zapłon wyłączony", "Zapłon włączony", "Zapłon", 1, 2}};
    if (v.doorInput)
        d.push_back({2, "Drzwi zamknięte", "Drzwi otwarte", "Drzwi ładowni", 3, 4});
    if (v.businessInput)
        d.push_back({4, kPrivateDrivingName, kBusinessDrivingName, "Tryb jazdy", 0, 0});
    if (v.businessDriveInput)
        d.push_back({kBusinessDriveInput, kBusinessDrivingName, kBusinessDrivingName,
                     kBusinessDrivingName, 0, 0});
    // the reports find these two by their first name, exactly
    if (v.webasto)
        d.push_back({3, "WEBASTO on", "WEBASTO on", "Webasto", 0, 0});
    if (v.generator)
        d.push_back({4, "AGREGAT on", "AGREGAT on", "Agregat", 0, 0});
    // the eco-driving report finds these by their first name, exactly
    if (v.footBrake)
        d.push_back({kFootBrakeInput, kFootBrakeName, kFootBrakeName, "Hamulec", 0, 0});
    if (v.throttle)
        d.push_back({kThrottleInput, kThrottleName, kThrottleName, "Gaz", 0, 0});
    if (v.cruise)
        d.push_back({kCruiseInput, kCruiseName, kCruiseName, kCruiseName, 0, 0});
    if (v.abs)
        d.push_back({kAbsInput, kAbsName, kAbsName, kAbsName, 0, 0});
    return d;
}

void writeDefinitions(TagWriter &w, const VehicleSpec &v, bool withSn)
{
    for (const SignalDef &d : definitionsOf(v)) {
        w.open("SYGNAL");
        if (withSn)
            w.field("SN", v.sn, 1);
        w.field("RJ", 1, 1);
        w.field("IDN", d.input, 1);
        w.field("O0", 0, 1);
        w.field("O1", 1, 1);
        w.field("OS", 0, 1);
        w.field("N0", toCp1250Field(d.name0, 20), 1);
        w.field("N1", toCp1250Field(d.name1, 20), 1);
        w.field("NS", toCp1250Field(d.third, 20), 1);
        w.field("I0", d.icon0, 1);
        w.field("I1", d.icon1, 1);
        w.field("IS", 0, 1);
        // the door's and the driving switches' states are shown as texts (bit 5), an open door
        // raises an alarm (bit 0)
        const bool texts = d.input == 2 || d.input == 4 || d.input == kBusinessDriveInput;
        w.field("A0", texts ? 32 : 0, 1);
        w.field("A1", d.input == 2 ? 33 : (texts ? 32 : 0), 1);
        w.field("AS", 0, 1);
        w.close("SYGNAL");
    }
}

Answer oneVehicle(CommandContext &ctx)
{
    const std::int32_t sn = ctx.requiredInt("SNPOJAZD");
    TagWriter w;
    for (int vi : ctx.backend.vehiclesOf(*ctx.account)) {
        const VehicleSpec &v = ctx.backend.fleet().vehicles()[static_cast<std::size_t>(vi)];
        if (v.sn == sn)
            writeDefinitions(w, v, false);
    }
    Answer a;
    a.body = w.take();
    return a;
}

Answer allVehicles(CommandContext &ctx)
{
    TagWriter w;
    for (int vi : ctx.backend.vehiclesOf(*ctx.account))
        writeDefinitions(w, ctx.backend.fleet().vehicles()[static_cast<std::size_t>(vi)], true);
    Answer a;
    a.body = deflateBytes(w.text());
    return a;
}

} // namespace

void registerSignalCommands(CommandTable &table)
{
    table.add("PodajDefinicjeSygnalow", oneVehicle);
    table.add("PodajDefinicjeSygnalow2", allVehicles);
}

} // namespace fleetsim
