#pragma once

// Handovers of vehicles and trailers: the protocols a driver fills in on the terminal when a
// truck or trailer changes hands, listed among the terminals' documents (QLDTListaDokumentow)
// and served as ZIP packages (BinTransPlikTemp, location 1) made from the simulation on request.
// The first truck changes its trailer every Monday morning (a trailer protocol); two further
// vehicles change drivers every other afternoon (car protocols). Everything follows from the
// fleet's seed and the clock, so a test reads the same handovers as its ground truth.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fleetsim {

class FleetModel;
struct VehicleSpec;

struct Handover
{
    int vehicleIndex = 0;
    std::int32_t sn = 0;
    double time = 0;           // local date-time, whole seconds
    long number = 0;           // the package's number (its file name's third part)
    std::string fileName;      // "protokolzd_8_<n>.zip"
    std::string kind;          // "0" a car protocol, "1" a trailer protocol
    std::string templateId;    // the shipped templates' id
    std::string handing, receiving; // UTF-8 names
    double lon = 0, lat = 0;
    int direction = 0;         // typprot: 0 handing over, 1 taking over
    bool byteOrderMark = false; // the protocol text begins with a UTF-8 byte-order mark
    int notes = 0, attachments = 0;
    std::string note;          // UTF-8, "<crlf>" between its lines
    std::vector<std::string> attachmentNames;
};

// The vehicles that hand over: their indexes in the fleet.
std::vector<int> handoverVehicles(const FleetModel &fleet);
// The handovers of one vehicle after `since` and at or before `now`, in time order.
std::vector<Handover> handoversOf(const FleetModel &fleet, int vehicleIndex, double since,
                                  double now);
// Every handover of the handing-over vehicles in that window, in time order.
std::vector<Handover> handovers(const FleetModel &fleet, double since, double now);

// A raw deflate stream (no zlib header), as a ZIP entry holds it.
std::string rawDeflate(std::string_view in);

// The protocol text of a handover, cp1250 key=value lines with CR LF.
std::string handoverText(const Handover &h);
// The package of the handover of that vehicle and file name by `now`; none for another name.
std::optional<std::string> handoverPackage(const FleetModel &fleet, const VehicleSpec &v,
                                           std::string_view name, double now);
// The name under which the document list names a handover (its hostile form when switched on).
std::string handoverListedName(const Handover &h);

// --- switches for tests, by package number ----------------------------------------------------
enum class HandoverFault {
    None,
    Damaged,          // the archive cut off in the middle
    DotDotEntry,      // a further entry named "../x", which the note's attachment names
    HugeDeclaredSize, // the protocol entry declares far more bytes than it holds
    ShortProtocol,    // the protocol entry holds 5 bytes
    HostileFileName,  // the document list names the package "protokolzd_8_\..\..\<n>.zip"
};
void setHandoverFault(long number, HandoverFault fault);
void clearHandoverFaults();

// --- a small ZIP writer ---------------------------------------------------------------------
struct ZipEntryOut
{
    std::string name; // as stored (raw bytes)
    std::string data;
    bool deflate = false;
    std::int64_t declaredSize = -1; // the uncompressed size written in the headers (-1: real)
};
// A whole archive: local headers, data, the central directory and its end record; entries dated
// 1980-01-01 00:00, no extra fields, no comment.
std::string writeZip(const std::vector<ZipEntryOut> &entries);

} // namespace fleetsim
