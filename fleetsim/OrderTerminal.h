#pragma once
// The in-cab terminal's side of orders. A file sent into the terminals' folder "\QLDT\Wyslane\"
// whose name reads "SN_base_KKKKKKKK_00_yymmddhhnnss.ext" (the kind in eight upper-case hex
// digits) is taken by the terminal of that vehicle: kind 4 is an order's stages document
// ("z<vehicle>-<day>-<number>.xml", one element per stage with its NRETAPU), kind 11 the
// navigation file of the order's route, kind 0 a picture.
//
// The terminal carries the order out along the simulated drive from the moment it took the
// document: the order is new (1) at receipt, delivered (4) and read (5) a seeded minute or few
// later, begun (2) at the first arrival and finished (3) when the last stage is left. A stage is
// reached at the first simulated event within kReachMetres of its position (the preview
// document's POZYCJA) after the previous stage was left, and left at the first event farther
// away again. The driver writes at the arrivals arrivalMessage gives, and scans the delivery note
// when he leaves an unloading stage (an element named "ROZLADUNEK..."): "skan_<yymmddhhnnss>.jpg"
// of that moment, fetched as a document of the terminal.
//
// Whenever the client reads the order folders of the store, the preview document of every order
// a terminal took ("ZleceniaPodglad\<day>\<V>-<U>.xml") gets its POSTEP and ETA as of the clock,
// and the result file "ZleceniaRaporty\<day>\<V>-<U>.ini" is written: MAIN.CommId and per stage
// "ETAP<n>" its Start, Arrival, End and ActArrival status values "time;GPS time;lat;lon;km/h;
// data items" (items 19 and 21, the fuel and distance counters, in hex).
#include "fleetsim/ServerState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fleetsim {

class FleetModel;
struct VehicleSpec;

inline constexpr double kReachMetres = 500;
inline constexpr std::uint32_t kStagesDocumentKind = 4, kNavigationFileKind = 11, kPictureKind = 0;

struct TerminalFileName
{
    std::int32_t sn = 0;
    std::string base;
    std::uint32_t kind = 0;
    double time = 0;
    std::string extension; // with its dot
};
// Nothing for a name not of the terminal form.
std::optional<TerminalFileName> parseTerminalFileName(std::string_view name);

// A file a vehicle's terminal took.
struct ReceivedFile
{
    std::uint32_t kind = 0;
    std::string name; // as uploaded
    std::string base, extension;
    double time = 0; // when it was uploaded
};
// What the terminal of `sn` took of the account's uploads, in upload order: nothing for a
// vehicle without a terminal.
std::vector<ReceivedFile>
receivedFiles(const FleetModel &fleet, const std::vector<TerminalUpload> &uploads, std::int32_t sn);

struct TerminalStage
{
    std::string element; // the stage type's internal name
    std::int32_t number = 0;
    std::string title, stageId, orderNumber;
    double planned = 0; // DATACZAS
};
// The stages of a stages document; nothing when it does not read or holds no stage with a number.
std::optional<std::vector<TerminalStage>> parseStagesDocument(std::string_view xml);

// The order a stages document names: "z<vehicle>-<day>-<number>".
struct TerminalOrderKey
{
    std::int32_t vehicleId = 0;
    std::string day;
    std::int32_t uid = 0;
};
std::optional<TerminalOrderKey> orderKeyOfBase(std::string_view base);

// A stage as the terminal follows it: from the stages document and the preview document.
struct StagePoint
{
    std::int32_t number = 0;
    double lat = 0, lon = 0;
    double planned = 0;
    double tolerance = 0; // days, from the order's ini
    bool unloading = false;
};

struct StatusValue
{
    double time = 0, gpsTime = 0, lat = 0, lon = 0;
    int speed = 0;
    std::int64_t fuelCounter = 0, odometerM = 0; // tenths of litres, metres
};
// "yymmddhhnnss;yymmddhhnnss;lat;lon;speed;hex" with items 19 and 21 in the hex block.
std::string statusValueText(const StatusValue &v);

struct StageProgress
{
    std::optional<StatusValue> start, arrival, end;
};
struct DriverNote
{
    double time = 0;
    std::string text; // UTF-8
};
struct Eta
{
    int minutes = 0, km = 0, status = 0;
};
struct OrderProgress
{
    int orderStatus = 1;
    int current = 0;       // index of the current stage
    char stageStatus = 0;  // '0' on the way, '1' there, '2' left; 0 before the order was read
    double lastChange = 0; // of the order's state
    std::vector<StageProgress> stages;
    std::optional<DriverNote> lastMessage;
    std::vector<std::string> scans;
    std::optional<StatusValue> gps; // the last event at or before now
    std::optional<Eta> eta;         // of the current stage, while one is ahead or reached
};

// The moments the order goes from new to delivered and to read.
double orderDelivered(const VehicleSpec &v, std::int32_t uid, double received);
double orderRead(const VehicleSpec &v, std::int32_t uid, double received);
// The driver's message at the arrival at a stage, when he writes one there.
std::optional<std::string> arrivalMessage(const VehicleSpec &v, std::int32_t uid,
                                          std::int32_t stageNumber);
// "skan_<yymmddhhnnss>.jpg"
std::string scanName(double when);

// The order's state at `now`; the drive is looked at until a day after `now` for the ETA.
OrderProgress orderProgress(const FleetModel &fleet, const VehicleSpec &v, std::int32_t uid,
                            const std::vector<StagePoint> &stages, double received, double now);

// The preview document with POSTEP and ETA made from the progress (the stages keep what the
// client wrote); nothing when the document does not read.
std::optional<std::string> updatedPreview(std::string_view preview, const OrderProgress &p,
                                          const std::vector<StagePoint> &stages);
// The stage points of a preview document (ETAP ID, DATA, POZYCJA) with the tolerances of the
// order's ini and the kinds of the stages document.
std::vector<StagePoint> stagePoints(std::string_view preview, std::string_view orderIni,
                                    const std::vector<TerminalStage> &stages);
std::string resultFile(const TerminalOrderKey &key, const std::vector<StagePoint> &stages,
                       const OrderProgress &p);

} // namespace fleetsim
