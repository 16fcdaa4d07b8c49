#pragma once
// What the administrators' integrations of the outside services read from the server: the
// border crossings and the drivers' stays abroad, made from the simulated tours abroad, and the
// two lists the server keeps per account, the Danish service's vehicles and the SENT data of
// each vehicle (in memory, like the catalogue's settings).

#include <cstdint>
#include <string>
#include <vector>

namespace fleetsim {

class Backend;
class FleetModel;
class CommandTable;

// One border crossing of a vehicle (BorderTruth of its generated days), in time order.
struct BorderCrossingRow
{
    double time = 0;
    bool leaving = false;
    std::uint8_t ckr = 0; // the country entered
};
std::vector<BorderCrossingRow> borderCrossings(const FleetModel &fleet, int vehicleIndex,
                                               double from, double to);

// A stay of a vehicle's driver in one country abroad: from the change into it to the next
// change, cut at the period's edges and at every midnight (the server's rows are per day). The
// driver is the one of the day the stay began (DayTruth::driver).
struct CountryStayRow
{
    std::int32_t driver = 0;
    std::uint8_t ckr = 0;
    double from = 0, to = 0;
};
std::vector<CountryStayRow> stayAbroadRows(const FleetModel &fleet, int vehicleIndex, double from,
                                           double to);

// The SENT data of one vehicle (cp1250 texts).
struct SentVehicleData
{
    std::int32_t vehicleId = 0;
    std::string business, mail, notices;
    double from = 0, to = 0; // 0: none
};

// The account's lists (tests read and seed them).
std::vector<std::int32_t> danishSerials(Backend &backend, const std::string &login);
void setDanishSerials(Backend &backend, const std::string &login, std::vector<std::int32_t> sns);
std::vector<SentVehicleData> sentData(Backend &backend, const std::string &login);
void setSentData(Backend &backend, const std::string &login, const SentVehicleData &d);

// GetPrzekroczeniaGranic, GetJazdyKierowcyPanstwa, DaniaGetSN, DaniaSetSN, SENT_PobierzDane,
// SENT_ZapiszDane.
void registerIntegrationCommands(CommandTable &table);

} // namespace fleetsim
