/*
 * Computes handovers on demand instead of storing them: a vehicle's place in handoverVehicles is
 * its slot, and slot, day and fleet seed give one fixed Handover. handoversOf walks the days of a
 * window through handoverOn, handovers merges the vehicles, and handoverPackage finds a file name
 * by the same walk before turning the result into protocol text, photos and a ZIP from writeZip.
 * The shared state is the map of faults by package number, guarded by a mutex and read afresh
 * wherever a fault is honoured, so a fault set before a request shapes its answer.
 */
#include "fleetsim/Handovers.h"

#include "fleetsim/Simulation.h"
#include "fleetsim/Terminals.h"
#include "fleetsim/Text.h"
#include "fleetsim/Towns.h"

#include <zlib.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace fleetsim {

namespace {

constexpr std::uint64_t kHandoverSalt = 0x48414e44; // "HAND"
constexpr int kSlots = 3;                          // the trailer change and two driver changes

std::mutex &handoverFaultMutex()
{
    static std::mutex m;
    return m;
}

// Hands out the map unlocked: a caller takes handoverFaultMutex first and keeps it for as long as
// it uses the reference.
std::map<long, HandoverFault> &handoverFaultMap()
{
    static std::map<long, HandoverFault> faults;
    return faults;
}

// Copies the value out under the lock, and uses find so that asking about a number adds no entry.
HandoverFault faultOf(long number)
{
    std::lock_guard lock(handoverFaultMutex());
    const auto it = handoverFaultMap().find(number);
    return it == handoverFaultMap().end() ? HandoverFault::None : it->second;
}

// The array's size is the modulus of the draw in handoverOn, so adding or removing a name changes
// the receivers of existing handovers.
const char *const kReceivers[] = {"Tomasz Wiśniewski", "Marek Zieliński", "Paweł Wójcik",
                                  "Krzysztof Kamiński", "Łukasz Lewandowski", "Michał Dąbrowski"};

// Writes the low byte first whatever the host's byte order, as ZIP requires. Bits above the lowest
// 16 are dropped, so name lengths and entry counts must stay below 65536.
void put16(std::string &b, std::uint32_t v)
{
    b.push_back(char(v & 0xff));
    b.push_back(char((v >> 8) & 0xff));
}

// Low half first: 0x04034b50 comes out as the bytes 50 4b 03 04.
void put32(std::string &b, std::uint32_t v)
{
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}


// The handover of one slot on one day, when there is one.
std::optional<Handover> handoverOn(const FleetModel &fleet, int slot, int day)
{
    const std::vector<int> vehicles = handoverVehicles(fleet);
    if (slot >= int(vehicles.size()))
        return std::nullopt;
    // The list holds VehicleSpec::index values, used here as positions in vehicles(), so the two
    // must agree.
    const VehicleSpec &v = fleet.vehicles()[std::size_t(vehicles[std::size_t(slot)])];
    int minutes = 0;
    if (slot == 0) {
        if (dayOfWeekMonday1(day) != 1)
            return std::nullopt;
        minutes = 6 * 60 + 30;
    } else {
        // Slot 1 gets the odd days and slot 2 the even ones, so the two vehicles take turns.
        if ((day + slot) % 2 != 0)
            return std::nullopt;
        // Slot 1 starts from 14:45 and slot 2 from 15:30; the draw below adds at most 19 minutes
        // and 59 seconds.
        minutes = 14 * 60 + slot * 45;
    }
    // One hash feeds all the draws, each from its own shift. Changing a shift, or the order of the
    // arguments, changes every handover generated for a given seed.
    const std::uint64_t h = simulationHash(fleet.seed(), kHandoverSalt, std::uint64_t(day),
                                           std::uint64_t(slot));
    minutes += int(h % 20);
    Handover out;
    out.vehicleIndex = v.index;
    out.sn = v.sn;
    out.time = fromWholeSeconds(std::int64_t(day) * 86400 + minutes * 60 + int((h >> 8) % 60));
    // The last digit is the slot plus one, which keeps numbers unique across slots and days: day
    // 20000, slot 1 gives 200002.
    out.number = long(day) * 10 + slot + 1;
    out.fileName = "protokolzd_8_" + std::to_string(out.number) + ".zip";
    out.kind = slot == 0 ? "1" : "0";
    out.templateId = "1";
    out.handing = v.drivers.empty() ? std::string("Jan Kowalski") : v.drivers.front().name;
    out.receiving = kReceivers[(h >> 16) % std::size(kReceivers)];
    const Town &t = towns()[std::size_t(v.homeTown) % towns().size()];
    // The draw is 0 to 199, so each offset lies between -0.005 and 0.00495 degrees.
    out.lat = t.lat + double(int((h >> 24) % 200) - 100) / 20000.0;
    out.lon = t.lon + double(int((h >> 32) % 200) - 100) / 20000.0;
    out.direction = int((h >> 40) % 2);
    out.byteOrderMark = (h >> 41) % 3 == 0;
    out.note = slot == 0 ? "Plandeka przetarta przy lewym boku<crlf>Do naprawy w bazie"
                         : "Rysa na zderzaku";
    out.notes = 1;
    out.attachmentNames = {"zdjecie_1.jpg", "opis_szkody.pdf"};
    out.attachments = int(out.attachmentNames.size());
    // Replaces the names so that the protocol text refers to the same "../x" that handoverPackage
    // adds as an entry.
    if (faultOf(out.number) == HandoverFault::DotDotEntry)
        out.attachmentNames = {"../x"};
    return out;
}

std::string pdfBytes(const std::string &title)
{
    // a minimal one-page document; only its bytes matter to the client, which opens it
    return "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
           "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
           "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 100]>>endobj\n"
           "% " + title + "\ntrailer<</Root 1 0 R>>\n%%EOF\n";
}

} // namespace

std::string rawDeflate(std::string_view in)
{
    z_stream zs{};
    // Negative window bits make zlib leave out its header and checksum; a ZIP entry carries its
    // own CRC instead.
    deflateInit2(&zs, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // Sized by deflateBound after the init, so a single Z_FINISH call has room for the whole
    // stream; the excess is cut off below.
    std::string out(deflateBound(&zs, uLong(in.size())), '\0');
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.data()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// The order matters, since a position here is the slot: the first truck goes to the front for the
// trailer change, then other vehicles follow in fleet order until the slots are full. With no
// truck, slot 0 falls to the first eligible vehicle.
std::vector<int> handoverVehicles(const FleetModel &fleet)
{
    std::vector<int> out;
    const auto &vs = fleet.vehicles();
    for (const VehicleSpec &v : vs)
        if (v.kind == VehicleKind::Truck) {
            out.push_back(v.index);
            break;
        }
    for (const VehicleSpec &v : vs) {
        if (out.size() >= std::size_t(kSlots))
            break;
        if (v.kind == VehicleKind::Farm || v.kind == VehicleKind::Dispenser)
            continue;
        if (std::find(out.begin(), out.end(), v.index) == out.end())
            out.push_back(v.index);
    }
    return out;
}

// The window is open at `since` and closed at `now`, so consecutive windows neither repeat nor
// lose a handover. A vehicle without a slot gives an empty list.
std::vector<Handover> handoversOf(const FleetModel &fleet, int vehicleIndex, double since,
                                  double now)
{
    std::vector<Handover> out;
    const std::vector<int> vehicles = handoverVehicles(fleet);
    const auto it = std::find(vehicles.begin(), vehicles.end(), vehicleIndex);
    if (it == vehicles.end() || now <= 0)
        return out;
    const int slot = int(it - vehicles.begin());
    // the terminals keep a few weeks of documents
    const int first = std::max(dayNumber(since), dayNumber(now) - 35);
    for (int day = first; day <= dayNumber(now); ++day)
        if (auto h = handoverOn(fleet, slot, day); h && h->time > since && h->time <= now)
            out.push_back(std::move(*h));
    return out;
}

std::vector<Handover> handovers(const FleetModel &fleet, double since, double now)
{
    std::vector<Handover> out;
    for (const int i : handoverVehicles(fleet))
        for (Handover &h : handoversOf(fleet, i, since, now))
            out.push_back(std::move(h));
    // The lists arrive one vehicle after another, so they need merging by time; handovers at equal
    // times keep the vehicle order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Handover &a, const Handover &b) { return a.time < b.time; });
    return out;
}

// Only the listed name changes under the fault; Handover::fileName stays as it was, and
// handoverPackage matches against that one.
std::string handoverListedName(const Handover &h)
{
    if (faultOf(h.number) == HandoverFault::HostileFileName)
        return "protokolzd_8_\\..\\..\\" + std::to_string(h.number) + ".zip";
    return h.fileName;
}

std::string handoverText(const Handover &h)
{
    std::string t;
    auto line = [&](const std::string &key, const std::string &value) {
        t += key + "=" + value + "\r\n";
    };
    const std::string signedAt = tableDate(h.time);
    line("id", h.templateId);
    line("rodzaj", h.kind);
    line("typprot", std::to_string(h.direction));
    line("zdajacy:1", h.handing);
    line("przyjmujacy:1", h.receiving);
    line("dataprot:1", tableDate(h.time));
    line("miejsce:1", realText(h.lon, 6) + "/" + realText(h.lat, 6));
    line("!@#$%_uwagilicz", std::to_string(h.notes));
    line("!@#$%_plikilicz", std::to_string(h.attachments));
    // Derives the readings from the package number alone, so repeated requests give the same text:
    // mileage 100000 to 299999, fuel 10 to 89 percent.
    const std::uint64_t x = std::uint64_t(h.number) * 2654435761u;
    if (h.kind == "0") {
        line("nrrej", "P" + std::to_string(h.sn % 100000));
        line("przebieg", std::to_string(100000 + int(x % 200000)));
        line("paliwo", std::to_string(10 + int(x % 80)) + " %");
        line("dowod", "1");
        line("apteczka", "1");
        line("gasnica", (x >> 3) % 4 ? "1" : "0");
        line("trojkat", "1");
        line("opony", "dobre");
    } else {
        line("nrnaczepy", "PNA" + std::to_string(1000 + h.number % 9000));
        line("plandeka", "0");
        line("pasy", std::to_string(8 + int(x % 5)));
        line("oswietlenie", "1");
        line("opony", "dobre");
    }
    line("uwaga1", h.note);
    std::string names;
    for (const std::string &n : h.attachmentNames)
        names += (names.empty() ? "" : ";") + n;
    line("uwaga1_zal", h.attachmentNames.empty() ? "" : h.attachmentNames.front());
    line("pliki", names);
    line("podpis_zd", "podpis_zdajacego.jpg;" + signedAt);
    line("podpis_odb", "podpis_odbierajacego.jpg;" + tableDate(h.time + 60 * kSecond));
    // The mark is put in front after the conversion, so its three bytes do not pass through
    // toCp1250; the rest is cp1250 with or without it.
    std::string out = h.byteOrderMark ? std::string("\xef\xbb\xbf") : std::string();
    return out + toCp1250(t);
}

std::optional<std::string> handoverPackage(const FleetModel &fleet, const VehicleSpec &v,
                                           std::string_view name, double now)
{
    if (!name.starts_with("protokolzd_8_"))
        return std::nullopt;
    // Starting from 0 leaves the 35-day limit of handoversOf in charge, so older packages are no
    // longer found.
    for (const Handover &h : handoversOf(fleet, v.index, 0, now)) {
        if (h.fileName != name)
            continue;
        const HandoverFault fault = faultOf(h.number);
        std::vector<ZipEntryOut> entries;
        if (fault == HandoverFault::ShortProtocol)
            entries.push_back({"protokolzdawczy", "id=1\n", true});
        else if (fault == HandoverFault::HugeDeclaredSize)
            entries.push_back({"protokolzdawczy", handoverText(h), false, 0x7ffffff0});
        else
            entries.push_back({"protokolzdawczy", handoverText(h), true});
        // Serial number above, package number below. One vehicle's numbers are at least 10 apart
        // and the XOR touches just the two lowest bits, so no two of its photos share a key.
        const std::uint64_t key = (std::uint64_t(std::uint32_t(h.sn)) << 32)
                                  ^ std::uint64_t(h.number);
        entries.push_back({"podpis_zdajacego.jpg", photoJpeg(key ^ 1), false});
        entries.push_back({"podpis_odbierajacego.jpg", photoJpeg(key ^ 2), false});
        entries.push_back({"zdjecie_1.jpg", photoJpeg(key ^ 3), false});
        entries.push_back({"opis_szkody.pdf", pdfBytes(h.fileName), true});
        if (fault == HandoverFault::DotDotEntry)
            entries.push_back({"../x", "nie do zapisu poza katalogiem", true});
        std::string zip = writeZip(entries);
        // The central directory and end record are at the tail, so the cut removes the end record.
        if (fault == HandoverFault::Damaged)
            zip.resize(zip.size() / 2);
        return zip;
    }
    return std::nullopt;
}

void setHandoverFault(long number, HandoverFault fault)
{
    std::lock_guard lock(handoverFaultMutex());
    handoverFaultMap()[number] = fault;
}

void clearHandoverFaults()
{
    std::lock_guard lock(handoverFaultMutex());
    handoverFaultMap().clear();
}

std::string writeZip(const std::vector<ZipEntryOut> &entries)
{
    std::string body, dir;
    for (const ZipEntryOut &e : entries) {
        const std::string packed = e.deflate ? rawDeflate(e.data) : e.data;
        // The CRC covers the unpacked data and stays true even when declaredSize overrides the
        // size.
        const auto crc = std::uint32_t(
                crc32(0, reinterpret_cast<const Bytef *>(e.data.data()), uInt(e.data.size())));
        const auto size = std::uint32_t(e.declaredSize >= 0 ? e.declaredSize
                                                            : std::int64_t(e.data.size()));
        // Taken before the local header is appended, because the directory must point at that
        // header's first byte. A stored 5-byte entry named "a" takes 30 + 1 + 5 bytes, so the next
        // offset is 36.
        const auto offset = std::uint32_t(body.size());
        // Both headers share the run of fields from the needed version to the extra-field length;
        // the central one adds a version in front and five fields behind. The order is fixed by
        // the ZIP format.
        auto header = [&](std::string &b, bool central) {
            put32(b, central ? 0x02014b50 : 0x04034b50);
            if (central)
                put16(b, 20);
            put16(b, 20);
            put16(b, 0);
            put16(b, e.deflate ? 8 : 0);
            put16(b, 0);
            // A DOS date: year 0 counted from 1980, month 1 shifted left by 5, day 1, together
            // 0x21.
            put16(b, 0x21);
            put32(b, crc);
            put32(b, std::uint32_t(packed.size()));
            put32(b, size);
            put16(b, std::uint32_t(e.name.size()));
            put16(b, 0);
            if (central) {
                put16(b, 0);
                put16(b, 0);
                put16(b, 0);
                put32(b, 0);
                put32(b, offset);
            }
            b += e.name;
        };
        header(body, false);
        body += packed;
        header(dir, true);
    }
    // The directory directly follows the bodies, so body.size() is also its offset in the end
    // record.
    std::string out = body + dir;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, std::uint32_t(entries.size()));
    put16(out, std::uint32_t(entries.size()));
    put32(out, std::uint32_t(dir.size()));
    put32(out, std::uint32_t(body.size()));
    put16(out, 0);
    return out;
}

} // namespace fleetsim
