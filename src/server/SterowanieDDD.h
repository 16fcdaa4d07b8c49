#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class TODostepXML;
class TRozkazXML;

namespace velmo {
class BinaryChannel;
}

// One control record of the remote tachograph download: the client (holding the company card)
// and the vehicle's device exchange these through the server until the device has read the
// vehicle unit or the driver card. 544 bytes, little-endian, kept byte for byte; every field is
// read and written at its offset.
struct TRekSterowanieDDD
{
    static constexpr std::size_t kRozmiar = 544;
    static constexpr std::size_t kOffsetSN = 0;
    // 4..15: not read or set by the client; they travel as the record holds them
    static constexpr std::size_t kOffsetTYP = 16;
    static constexpr std::size_t kOffsetTRANS = 20;
    static constexpr std::size_t kOffsetKOD = 24;
    static constexpr std::size_t kOffsetDane = 28;
    static constexpr std::size_t kRozmiarDanych = 512;
    static constexpr std::size_t kOffsetIL = 540;

    // The kinds. The client writes 1..4 and reads 101 and 102; a record of any other kind from
    // the server means nothing to it.
    enum Typ : std::int32_t {
        TypKarta = 1,         // written: the company card's answer (response data, status bytes)
        TypStart = 2,         // written: start the vehicle's download (TRANS = the request mask)
        TypKoniec = 3,        // written: stop the vehicle's download
        TypPotwierdzenie = 4, // written: the acknowledgement of a protocol switch request
        TypRamkaKarty = 101,  // read: a frame from the tachograph for the company card
        TypStan = 102,        // read: the state of the vehicle's transfer (TRANS, KOD, file name)
    };

    std::array<std::uint8_t, kRozmiar> bajty{};

    std::int32_t int32(std::size_t offset) const;
    void setInt32(std::size_t offset, std::int32_t value);

    std::int32_t SN() const { return int32(kOffsetSN); }
    void UstawSN(std::int32_t v) { setInt32(kOffsetSN, v); }
    std::int32_t TYP() const { return int32(kOffsetTYP); }
    void UstawTYP(std::int32_t v) { setInt32(kOffsetTYP, v); }
    std::int32_t TRANS() const { return int32(kOffsetTRANS); }
    void UstawTRANS(std::int32_t v) { setInt32(kOffsetTRANS, v); }
    std::int32_t KOD() const { return int32(kOffsetKOD); }
    void UstawKOD(std::int32_t v) { setInt32(kOffsetKOD, v); }
    // The length field as it stands (a server's record may hold anything here).
    std::int32_t IL() const { return int32(kOffsetIL); }
    void UstawIL(std::int32_t v) { setInt32(kOffsetIL, v); }
    // The number of valid data bytes: IL clamped to 0..512, so that no reader goes past the block.
    int DlugoscDanych() const;

    // The data text: its first DlugoscDanych() bytes.
    QByteArray Dane() const;
    // Copies the text's bytes into the block (cut at 512) and sets IL to their number; the bytes
    // behind them stay as they are.
    void UstawDane(QByteArrayView tekst);

    QByteArray doBajtow() const;
    // The record of the first 544 bytes (zero-filled when fewer are given).
    static TRekSterowanieDDD zBajtow(QByteArrayView bytes);

    bool operator==(const TRekSterowanieDDD &) const = default;
};
static_assert(sizeof(TRekSterowanieDDD::bajty) == TRekSterowanieDDD::kRozmiar);

// Results of the two relay commands.
namespace WynikDDD {
inline constexpr int OK = 0;
inline constexpr int Status = 2;      // an answer with a status other than 200
inline constexpr int Przerwane = 254; // the watchdog dropped the request
inline constexpr int Wyjatek = 255;   // not sent, no answer, a refused value
} // namespace WynikDDD

// The client's end of the relay: the two commands of the binary-transfer module that read and
// write control records, and the server's list of tachograph files.
namespace SterowanieDDD {

// The request lines of DDDReadCTRL: SN always (empty = every vehicle), FKAS only above 0.
TRozkazXML RozkazOdczytu(QByteArrayView idSesji, QByteArrayView sn, std::int32_t fkas);
// The request lines of DDDWriteCTRL: SN, TYP, TRANS, KOD, IL, then HEX of the whole block.
TRozkazXML RozkazZapisu(QByteArrayView idSesji, const TRekSterowanieDDD &rekord);
// All 512 bytes of the data block, whatever IL says, as 1024 upper-case hex digits.
QByteArray HexBloku(const TRekSterowanieDDD &rekord);
// Appends every whole 544-byte record of an answer body to the list; a shorter tail is ignored.
void CzytajRekordy(QByteArrayView body, std::vector<TRekSterowanieDDD> &lista);

// TOXMLDataBin.CzytajSterowanieDDD: the records of one vehicle (`fkas` 101 for its exchange) or
// of all (empty serial number) appended to the list. A result of WynikDDD.
int CzytajSterowanieDDD(velmo::BinaryChannel &kanal, QByteArrayView sn, std::int32_t fkas,
                        std::vector<TRekSterowanieDDD> &lista);
// TOXMLDataBin.ZapiszSterowanieDDD: sends one record (copied). A result of WynikDDD.
int ZapiszSterowanieDDD(velmo::BinaryChannel &kanal, TRekSterowanieDDD rekord);

// TODostepXML.ListaPlikowDDD: the lines of the server's answer (DOK lines name tachograph files)
// replace `linie` on 200. The status of the synchronisation family (212 not sent, 211 exception).
// `sn` nullptr: every vehicle.
int ListaPlikowDDD(TODostepXML &dostep, const QByteArray *sn, QList<QByteArray> &linie);
// The DOK values of such lines, in order.
QList<QByteArray> PlikiZListy(const QList<QByteArray> &linie);

} // namespace SterowanieDDD
