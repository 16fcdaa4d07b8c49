/*
 * Turns the server's XML event lines into fixed-layout records and reads the compressed files that
 * hold them. The event decoders split a line into tag and value, switch on the tag packed into a
 * number and write the value at a byte offset of the record. The older event format takes two
 * passes, version first, since the version decides what several tags mean; the EV format needs
 * one. The file readers inflate into a temporary file, cut it into blocks or lines, and hand over
 * their result only after the whole file was read.
 */
#include "server/KodDekodXML.h"

#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeKompresja.h"
#include "core/RoboczeLiczby.h"
#include "core/RoboczeUrzadzenia.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "platform/WaitLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>

#include <cstring>
#include <string_view>

namespace {

// Tags of the event blocks are at most four characters: packed into a number, a tag is found by
// one switch instead of a chain of text comparisons (a poll answer holds tens of thousands).
constexpr std::uint32_t T(std::string_view s)
{
    // The first character lands in the low byte: "CZ" gives 0x5A43. A label of five characters
    // would shift by 32 bits, which is no constant expression, so such a `case` does not compile.
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        v |= std::uint32_t(static_cast<unsigned char>(s[i])) << (8 * i);
    return v;
}

std::uint32_t packed(QByteArrayView tag)
{
    // 0 matches no `case`, because a label has at least one character; an empty or longer tag
    // therefore ends in `default`. The packing below must stay the same as in T.
    if (tag.isEmpty() || tag.size() > 4)
        return 0;
    std::uint32_t v = 0;
    for (qsizetype i = 0; i < tag.size(); ++i)
        v |= std::uint32_t(static_cast<unsigned char>(tag[i])) << (8 * i);
    return v;
}

// ObslXML::RozbierzLinie on views: the tag between the first "<" and the first ">", the value up
// to the first "</tag>" behind that ">".
bool splitLine(QByteArrayView line, QByteArrayView &tag, QByteArrayView &value)
{
    const qsizetype lt = line.indexOf('<');
    if (lt < 0)
        return false;
    const qsizetype gt = line.indexOf('>');
    if (gt < 0)
        return false;
    tag = gt > lt ? line.sliced(lt + 1, gt - lt - 1) : QByteArrayView();
    const char *p = line.data() + gt + 1;
    const qsizetype n = line.size() - gt - 1;
    // The closing tag is the tag plus the three characters "</" and ">". In "<SN>12</SN>" the rest
    // behind the first ">" has 7 characters and `need` is 5, so the last possible start is index
    // 2, where the value "12" ends.
    const qsizetype need = tag.size() + 3;
    for (qsizetype i = 0; i + need <= n; ++i) {
        // The search covers just the places where a whole closing tag still fits, so the reads of
        // p[i + 1] up to p[i + 2 + tag.size()] stay inside the line. A "<" that starts something
        // else is part of the value and the loop goes on behind it.
        const void *hit = std::memchr(p + i, '<', static_cast<size_t>(n - need + 1 - i));
        if (!hit)
            return false;
        i = static_cast<const char *>(hit) - p;
        if (p[i + 1] == '/' && p[i + 2 + tag.size()] == '>'
            && (tag.isEmpty() || std::memcmp(p + i + 2, tag.data(), size_t(tag.size())) == 0)) {
            value = QByteArrayView(p, i);
            return true;
        }
    }
    return false;
}

std::int32_t integer(QByteArrayView v, std::int32_t def = 0)
{
    // `def` stands for text that does not parse, an empty value included. A tag whose line is
    // absent does not get here and keeps what the clearing of the record left.
    return velmo::parseInt32(v).value_or(def);
}

double real(QByteArrayView v)
{
    if (v.isEmpty())
        return 0;
    // the common form first, without the copy that the general reader makes
    if (!v.contains(','))
        if (const auto d = velmo::parseDouble(v, '.'))
            return *d;
    // Reached by values with a comma and by those that the quick reader refused.
    return Robocze::TekstNaLiczbeDef(v, 0);
}

double date(QByteArrayView v)
{
    return Robocze::TekstXMLNaDataCzas(v);
}

// The two overloads let the decoder templates take lines that own their bytes as well as plain
// views into a larger text.
QByteArrayView asView(const QByteArray &b)
{
    return QByteArrayView(b);
}
QByteArrayView asView(QByteArrayView b)
{
    return b;
}

template<class Line>
int firstVersion(std::span<const Line> lines)
{
    // The first line with a complete VZ element decides, even if its number does not parse and
    // gives 0. Later ones are not looked at.
    for (const Line &l : lines) {
        const QByteArrayView line = asView(l);
        if (!line.contains("<VZ>") || !line.contains("</VZ>"))
            continue;
        QByteArray value;
        ObslXML::WartoscZnacznika(line, "VZ", value);
        return integer(value);
    }
    return 0;
}

using R = TRekZdarzenieStare;

// Decodes one event of the older format. Single tags are written as they come, while the AX words
// are collected and unpacked after the loop, when it is known whether there were four of them and
// whether an LE line came too. `texts` may be null; the voltage and driver texts are then dropped.
template<class Line>
void decodeOlder(std::span<const Line> lines, R &r, TTekstyZdarzenia *texts)
{
    r.Zeruj(); // the attached blocks stay with the record
    // Read ahead of the loop because PO, the LE tags, TR1, TR2 and the AX words depend on it, and
    // the VZ line may stand behind them.
    const int version = firstVersion(lines);
    const bool newer = Robocze::CzyWersjaUrz40_160(version);
    int axCount = 0;
    std::uint32_t ax[4] = {};
    bool anyLE = false;
    auto u8 = [&](std::size_t off, std::int32_t v) { r.setU8(off, static_cast<std::uint8_t>(v)); };
    auto i32 = [&](std::size_t off, std::int32_t v) { r.zapisz(off, v); };
    // Adds one bit and leaves the others, since several bits of PO share a target byte.
    auto setBit = [&](std::size_t off, int bit) {
        r.setU8(off, static_cast<std::uint8_t>(r.u8(off) | (1u << bit)));
    };
    for (const Line &l : lines) {
        QByteArrayView tag, v;
        if (!splitLine(asView(l), tag, v))
            continue;
        switch (packed(tag)) {
        case T("CZ"):
            r.UstawCzas(date(v));
            break;
        case T("ID"):
            i32(R::kOffsetIdZdarzenia, integer(v, -1));
            break;
        case T("SN"):
            i32(R::kOffsetSN, integer(v, -1));
            break;
        case T("LA"):
        case T("LO"): {
            int whole = 0, fraction = 0;
            Robocze::StopnieNaDDMM(real(v), whole, fraction);
            // Both tags have two characters and differ in the second, which picks the pair of
            // offsets.
            const bool lat = tag[1] == 'A';
            r.zapisz(lat ? R::kOffsetSzerokoscDDMM : R::kOffsetDlugoscDDMM,
                     static_cast<std::int16_t>(whole));
            r.zapisz(lat ? R::kOffsetSzerokoscUlamek : R::kOffsetDlugoscUlamek,
                     static_cast<std::int16_t>(fraction));
            break;
        }
        case T("KR"):
            r.zapisz(R::kOffsetKurs, static_cast<std::int16_t>(integer(v)));
            break;
        case T("VV"):
            u8(R::kOffsetPredkosc, integer(v));
            break;
        case T("PO"): {
            // In the older layout bits 8 to 15 fill the second state byte as they are. In the
            // newer one just bits 8 to 10 go there and bits 12, 14 and 15 are spread over other
            // bytes. With 0x9203 the first byte is 3; the second is 0x92 in the older layout, but
            // 2 in the newer one, where bits 1 and 2 of kOffsetStan3 and bit 2 of kOffsetSS2 are
            // set as well.
            const auto po = static_cast<std::uint32_t>(integer(v));
            u8(R::kOffsetStan, static_cast<std::int32_t>(po & 0xFF));
            if (!newer) {
                u8(R::kOffsetStan2, static_cast<std::int32_t>((po >> 8) & 0xFF));
            } else {
                u8(R::kOffsetStan2, static_cast<std::int32_t>((po >> 8) & 7));
                if (po & (1u << 12))
                    setBit(R::kOffsetStan3, 2);
                if (po & (1u << 15)) {
                    setBit(R::kOffsetStan3, 1);
                    setBit(R::kOffsetSS2, 2);
                }
                if (po & (1u << 14))
                    setBit(R::kOffsetStan6, 1);
            }
            break;
        }
        case T("IN"):
            i32(R::kOffsetWejscia, integer(v));
            break;
        case T("OU"):
            u8(R::kOffsetWyjscia, integer(v));
            break;
        case T("AK"):
            i32(R::kOffsetAK, integer(v));
            break;
        case T("AX1"):
        case T("AX2"):
        case T("AX3"):
        case T("AX4"):
            // every occurrence counts; the last value of each stays
            ++axCount;
            // The third character gives the index, so AX1 goes to ax[0]. The value is read as a
            // signed number and kept as unsigned with the same bits (-1 becomes 0xFFFFFFFF), which
            // makes the later right shifts fill with zeros.
            ax[tag[2] - '1'] = static_cast<std::uint32_t>(integer(v));
            break;
        case T("IDD"):
            i32(R::kOffsetIDD, integer(v));
            break;
        case T("LL"):
            i32(R::kOffsetLL, integer(v));
            break;
        case T("VM"):
            u8(R::kOffsetNapiecieVM, integer(v));
            break;
        case T("VR"):
            u8(R::kOffsetNapiecieVR, integer(v));
            break;
        case T("LE7"):
            if (newer) {
                // Marks that LE lines were present; the values they wrote then win over the ones
                // packed in the AX words.
                anyLE = true;
                i32(R::kOffsetC1, integer(v));
                i32(R::kOffsetC2, integer(v));
            }
            break;
        case T("LE8"):
            if (newer) {
                anyLE = true;
                i32(R::kOffsetA3, integer(v));
                // 132 takes what 120 holds at this moment: where LE8 stands matters
                i32(R::kOffsetA4, r.czytaj<std::int32_t>(R::kOffsetC1));
            }
            break;
        case T("LE9"):
            if (newer) {
                anyLE = true;
                i32(R::kOffsetLE9, integer(v));
            }
            break;
        case T("LE10"):
            if (newer) {
                anyLE = true;
                i32(R::kOffsetLE10, integer(v));
            }
            break;
        case T("TM1"):
            i32(R::kOffsetT1, integer(v));
            break;
        case T("TR1"):
            // For the newer versions TR1 shares its place with TM1, so the later of the two lines
            // stays. TR2 has a place of its own, apart from TM2.
            if (newer)
                i32(R::kOffsetT1, integer(v));
            break;
        case T("TM2"):
            i32(R::kOffsetT2, integer(v));
            break;
        case T("TR2"):
            if (newer)
                i32(R::kOffsetTR2, integer(v));
            break;
        case T("LST"):
            u8(R::kOffsetLST, integer(v));
            break;
        case T("SS2"):
            // Writes the whole byte, together with the bit that PO may have set there, so the
            // order of the two lines counts.
            u8(R::kOffsetSS2, integer(v));
            break;
        case T("VZ"): {
            const std::int32_t vz = integer(v);
            u8(R::kOffsetWersjaUrz, vz);
            // readEntry reads the version from this second place. For older versions it stays as
            // the clearing left it, and the voltages are then taken from the texts.
            if (newer)
                u8(R::kOffsetWersjaUrzAnalogi, vz);
            break;
        }
        case T("PAL1"):
            // Sent as whole tenths: 123 becomes 12.3. The other divisions by 10.0 work the same
            // way.
            r.UstawPaliwo1(integer(v) / 10.0);
            break;
        case T("PAL2"):
            r.UstawPaliwo2(integer(v) / 10.0);
            break;
        case T("PAL"):
            r.UstawPaliwoBDZ(integer(v) / 10.0);
            break;
        case T("SP"):
            // "1" sets the first flag. "2" clears the first and sets the second; with another
            // value the second is not touched.
            r.UstawSP1(v == QByteArrayView("1") ? 1 : 0);
            if (v == QByteArrayView("2"))
                r.UstawSP2(1);
            break;
        case T("LPI"):
            i32(R::kOffsetLPI, integer(v));
            break;
        case T("LPL"):
            r.UstawLPL(integer(v) / 10.0);
            break;
        case T("ZZS"):
            r.UstawZZS(v == QByteArrayView("1") ? 1 : 0);
            break;
        case T("OBR"):
            i32(R::kOffsetOBR, integer(v));
            break;
        case T("TAC"):
            i32(R::kOffsetTAC, integer(v));
            break;
        case T("DS1"):
            i32(R::kOffsetDS1, integer(v));
            break;
        case T("DS2"):
            i32(R::kOffsetDS2, integer(v));
            break;
        case T("DS3"):
            i32(R::kOffsetDS3, integer(v));
            break;
        case T("ZIM"):
            // Just the low 24 bits are kept.
            r.UstawZIM(static_cast<std::uint32_t>(integer(v)) & 0xFFFFFFu);
            break;
        case T("OP"):
            r.zapisz(R::kOffsetOP, static_cast<std::int16_t>(integer(v)));
            break;
        case T("VMV"):
            if (texts)
                texts->VMV = v.toByteArray();
            break;
        case T("VRV"):
            if (texts)
                texts->VRV = v.toByteArray();
            break;
        case T("KIER"):
            if (texts)
                texts->KIER = v.toByteArray();
            break;
        default:
            break;
        }
    }
    // Incomplete sets are ignored. With four words the unpacked values replace what single tags
    // wrote to the same offsets, for example LST in the newer layout; the LE values are the
    // exception.
    if (axCount == 4) {
        auto byteOf = [](std::uint32_t word, int n) {
            return static_cast<std::uint8_t>(word >> (8 * n));
        };
        if (!newer) {
            // Fourteen packed bytes: AX2, AX3 and AX4 in little-endian order, then bytes 1 and 2
            // of AX1. Byte 0 of AX1 goes to UstawStan5 and byte 3 is not used. All of them have to
            // be in the record before DekodujDaneRozszerzone gets it.
            std::uint8_t *p = r.bajty.data() + R::kOffsetAnalogiSpakowane;
            velmo::le::write(p, ax[1]);
            velmo::le::write(p + 4, ax[2]);
            velmo::le::write(p + 8, ax[3]);
            p[12] = byteOf(ax[0], 1);
            p[13] = byteOf(ax[0], 2);
            r.UstawStan5(byteOf(ax[0], 0));
            PomoceEV::DekodujDaneRozszerzone(r);
        } else {
            // the 40-bit value: AX1 low byte first, then the low byte of AX2
            const std::array<std::uint8_t, 5> v40
                    = {byteOf(ax[0], 0), byteOf(ax[0], 1), byteOf(ax[0], 2), byteOf(ax[0], 3),
                       byteOf(ax[1], 0)};
            // Five bytes make 40 bits, that is four groups of 10 bits, stored in the order in
            // which they are returned.
            const std::array<std::uint16_t, 4> group = PomoceEV::Rozbij10Bitowe(v40);
            r.zapisz(R::kOffsetR, group[0]);
            r.zapisz(R::kOffsetA1, group[1]);
            r.zapisz(R::kOffsetA2, group[2]);
            r.zapisz(R::kOffset164, group[3]);
            r.setU8(R::kOffsetLST, byteOf(ax[1], 1));
            if (!anyLE) {
                // The upper half of AX2 holds the number with its high byte first: byte 2 = 0x12
                // and byte 3 = 0x34 give 0x12 * 256 + 0x34 = 4660. As with an LE7 line, the number
                // goes to both places.
                const std::int32_t le7 = byteOf(ax[1], 2) * 256 + byteOf(ax[1], 3);
                i32(R::kOffsetC1, le7);
                i32(R::kOffsetC2, le7);
                // The two bytes change places on the way into the record, as do the pairs at
                // kOffset168, kOffsetS and kOffset166 below. An AX3 whose low bytes are 0x02 and
                // 0x01 is stored as 0x01, 0x02.
                r.setU8(R::kOffsetA3, byteOf(ax[2], 1));
                r.setU8(R::kOffsetA3 + 1, byteOf(ax[2], 0));
            }
            r.setU8(R::kOffset168, byteOf(ax[2], 3));
            r.setU8(R::kOffset168 + 1, byteOf(ax[2], 2));
            // Copies all four bytes of kOffsetA3, whether they come from AX3 or from an LE8 line,
            // so it has to follow the block above. It also replaces what LE8 wrote to kOffsetA4.
            i32(R::kOffsetA4, r.czytaj<std::int32_t>(R::kOffsetA3));
            r.setU8(R::kOffsetS, byteOf(ax[3], 1));
            r.setU8(R::kOffsetS + 1, byteOf(ax[3], 0));
            r.setU8(R::kOffset166, byteOf(ax[3], 3));
            r.setU8(R::kOffset166 + 1, byteOf(ax[3], 2));
        }
    }
    // Bit 1 of the first state byte: a state of 2 gives 1, a state of 5 gives 0. Taken after the
    // loop, so the place of the PO line does not matter.
    r.UstawStanJazdy((r.Stan() >> 1) & 1u);
}

// Decodes one EV block in a single pass, as no tag here depends on another line. If a tag is
// repeated, the last line stays for the fields written by offset. Tags without a `case` are
// skipped.
template<class Line>
void decodeEV(std::span<const Line> lines, TRekZdarzenie &r)
{
    r.Wyczysc();
    auto i32 = [&](std::size_t off, std::int32_t v) { r.setInt32(off, v); };
    auto f64 = [&](std::size_t off, double v) { r.setFloat64(off, v); };
    using Z = TRekZdarzenie;
    for (const Line &l : lines) {
        QByteArrayView tag, v;
        if (!splitLine(asView(l), tag, v))
            continue;
        switch (packed(tag)) {
        case T("SN"):
            i32(Z::kOffsetSN, integer(v, -1));
            break;
        case T("CZ"):
            f64(Z::kOffsetCzas, date(v));
            break;
        case T("TWO"):
            f64(Z::kOffsetCzasOd, date(v));
            break;
        case T("TWD"):
            f64(Z::kOffsetCzasDo, date(v));
            break;
        case T("LO"):
            f64(Z::kOffsetDlugosc, real(v));
            break;
        case T("LA"):
            f64(Z::kOffsetSzerokosc, real(v));
            break;
        case T("KR"):
            i32(Z::kOffsetKurs, integer(v));
            break;
        case T("ID1"):
        case T("ID2"):
        case T("ID3"):
        case T("ID4"):
            // The digit of the tag picks one of the neighbouring 4-byte fields: ID1 is at the
            // offset itself, ID3 is 8 bytes on. OB1 to OB4 and TG1 to TG5 are placed the same way,
            // so these fields must stay next to each other.
            i32(Z::kOffsetId + 4 * std::size_t(tag[2] - '1'), integer(v));
            break;
        case T("SU"):
            i32(Z::kOffsetSU, integer(v));
            break;
        case T("IN"):
            i32(Z::kOffsetWejscia, integer(v));
            break;
        case T("OU"):
            i32(Z::kOffsetWyjscia, integer(v));
            break;
        case T("OB1"):
        case T("OB2"):
        case T("OB3"):
        case T("OB4"):
            i32(Z::kOffsetObszar + 4 * std::size_t(tag[2] - '1'), integer(v));
            break;
        case T("OKR"):
            r.UstawNazwaOkresu(v);
            break;
        case T("OKN"):
            i32(Z::kOffsetKolorNapisuOkresu, integer(v));
            break;
        case T("OKT"):
            // 16777215 is used when the line is there but its number does not parse. Without the
            // line the field keeps the state after Wyczysc.
            i32(Z::kOffsetKolorOkresu, integer(v, 16777215));
            break;
        case T("VMIN"):
            i32(Z::kOffsetVMin, integer(v));
            break;
        case T("VMAX"):
            i32(Z::kOffsetVMax, integer(v));
            break;
        case T("RMAX"):
            i32(Z::kOffsetObrotyMax, integer(v));
            break;
        case T("ZZ"):
            i32(Z::kOffsetSumaZZ, integer(v));
            break;
        case T("GPS"):
            i32(Z::kOffsetGPS, integer(v));
            break;
        case T("VV"):
            i32(Z::kOffsetPredkosc, integer(v));
            break;
        case T("PAL"):
            f64(Z::kOffsetPaliwo, real(v));
            break;
        case T("SKP"):
            f64(Z::kOffsetZmianaPaliwa, real(v));
            break;
        case T("VM"):
            f64(Z::kOffsetNapiecieVM, real(v));
            break;
        case T("VR"):
            f64(Z::kOffsetNapiecieVR, real(v));
            break;
        case T("RPM"):
            i32(Z::kOffsetObroty, integer(v));
            break;
        case T("T1"):
            i32(Z::kOffsetTemperatura1, integer(v));
            break;
        case T("T2"):
            i32(Z::kOffsetTemperatura2, integer(v));
            break;
        case T("D1"):
            i32(Z::kOffsetLicznik1, integer(v));
            break;
        case T("D2"):
            i32(Z::kOffsetLicznik2, integer(v));
            break;
        case T("D3"):
            i32(Z::kOffsetLicznik3, integer(v));
            break;
        case T("LP"):
            i32(Z::kOffsetLicznikPaliwa, integer(v));
            break;
        case T("TG1"):
        case T("TG2"):
        case T("TG3"):
        case T("TG4"):
        case T("TG5"):
            i32(Z::kOffsetFlagi1 + 4 * std::size_t(tag[2] - '1'), integer(v));
            break;
        case T("KEID"):
            i32(Z::kOffsetKodZdarzenia, integer(v));
            break;
        case T("IDKR"):
            i32(Z::kOffsetIdKorytarza, integer(v));
            break;
        case T("KET"):
            r.UstawTekstZdarzenia(v);
            break;
        case T("MTH"):
            i32(Z::kOffsetMotogodziny, integer(v));
            break;
        case T("UA2"):
            r.UstawPrzeciazenieA(static_cast<std::int16_t>(integer(v)));
            break;
        case T("UA3"):
            r.UstawPrzeciazenieB(static_cast<std::int16_t>(integer(v)));
            break;
        case T("DD1"):
            i32(Z::kOffsetKlasyPrzeciazen, integer(v));
            break;
        case T("OBE"):
            r.UstawOBE(static_cast<std::uint8_t>(integer(v)));
            break;
        case T("CKR"):
            r.UstawCKR(static_cast<std::uint8_t>(integer(v)));
            break;
        case T("PVS"):
            r.UstawPrzedzialPredkosci(static_cast<std::uint8_t>(integer(v)));
            break;
        case T("T3"):
        case T("T4"):
        case T("T5"):
        case T("T6"):
            // One byte for each of these four, counted from '3': T5 lands 2 bytes behind the
            // offset. Values are cut to their low 8 bits.
            r.bajty[Z::kOffsetTemperatura3 + std::size_t(tag[1] - '3')]
                    = static_cast<std::uint8_t>(integer(v));
            break;
        default:
            break;
        }
    }
}

// Views of the lines of a text (CR LF, LF or CR), without copying them.
std::vector<QByteArrayView> lineViews(QByteArrayView text)
{
    // The views point into `text`, which has to outlive them. Empty lines in the middle are kept,
    // so that "A", CR LF, CR LF, "B" gives three entries.
    std::vector<QByteArrayView> out;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        out.push_back(text.sliced(start, i - start));
        // CR LF counts as one line end; without this step the LF would add an empty line.
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Takes a last line without a line end. A text that does end with one gets no extra empty
    // entry.
    if (start < n)
        out.push_back(text.sliced(start));
    return out;
}

// Lets the window messages run now and then while a file is read on the GUI thread; never from a
// reader that is itself running inside such a pass (no deeper nesting), never the user's input.
class Responsiveness
{
public:
    // The thread is checked once here, so the object belongs on the stack of the function that
    // reads. In a worker thread its calls do nothing.
    Responsiveness()
        : m_gui(velmo::onGuiThread())
    {
        m_timer.start();
    }
    void operator()()
    {
        // At most one pass in 20 ms, so that small blocks do not pay for the event loop one by
        // one.
        if (!m_gui || s_pumping || m_timer.elapsed() < 20)
            return;
        // Set around the pass because the events handled in it may start another file reader on
        // this thread, whose own calls then return at once.
        s_pumping = true;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        s_pumping = false;
        // Restarted after the pass, so the time spent on events does not count towards the next 20
        // ms.
        m_timer.restart();
    }

private:
    bool m_gui;
    QElapsedTimer m_timer;
    static inline thread_local bool s_pumping = false;
};

// The inflated file, in a temporary file of its own (another reader, in this program or another
// one sharing the folder, never writes into it). Empty optional: not inflated.
std::unique_ptr<QTemporaryFile> inflated(const QString &fileName)
{
    QFile source(fileName);
    if (!source.open(QIODevice::ReadOnly))
        return nullptr;
    // The program's own Temp folder if it exists, else the temporary folder of the system.
    QString dir = velmo::programPath(QStringLiteral("Temp"));
    if (!QDir(dir).exists())
        dir = QDir::tempPath();
    // Qt replaces the XXXXXX with characters that make the name unique, and removes the file when
    // the object is destroyed. The caller must therefore keep the returned pointer for as long as
    // it reads.
    auto target = std::make_unique<QTemporaryFile>(dir + QStringLiteral("/kdd_XXXXXX.tmp"));
    if (!target->open())
        return nullptr;
    // The position is at the end after writing, so it goes back to the start for the reader. A
    // failure in any of the three steps gives nullptr, and the partly written file is removed with
    // `target`.
    if (!Robocze::DekompresujStrumien(source, *target) || !target->flush() || !target->seek(0))
        return nullptr;
    return target;
}

QByteArray firstValue(const QList<QByteArray> &lines, QByteArrayView tag, bool &found)
{
    QByteArray value;
    // Reported apart from the value, so a caller can tell a missing line from an empty value.
    found = ObslXML::IndeksLiniiZnacznika(lines, tag, 0) >= 0;
    ObslXML::WartoscZListy(lines, tag, value);
    return value;
}

void readNames(const QList<QByteArray> &block, std::vector<TRekNazwaXML> &out)
{
    int start = 0, first = -1, closing = -1;
    while (velmo::nextBlockRange(block, "NAZWA", start, first, closing)) {
        // `first` and `closing` are both part of the entry, hence the + 1. The next search starts
        // behind `closing`; otherwise the loop would find the same entry again.
        const QList<QByteArray> entry = block.mid(first, closing - first + 1);
        start = closing + 1;
        bool has = false;
        const std::int32_t nr = integer(firstValue(entry, "NR", has), -1);
        // An entry needs a number of 0 or more. One that does not parse came back as -1 and is
        // dropped here as well.
        if (!has || nr < 0)
            continue;
        QByteArray ss = firstValue(entry, "SS", has);
        // Cut to 20 bytes, not characters.
        ss.truncate(20);
        out.push_back({nr, std::move(ss)});
    }
}

// Reads the lines from `first` to `closing`, both included. A number that does not parse gives -1,
// which becomes 255 in the byte-sized P. A tag that is absent leaves the member as
// TRekStanUrzadzenia sets it up.
TRekStanUrzadzenia readState(const QList<QByteArray> &lines, int first, int closing)
{
    TRekStanUrzadzenia s;
    for (int i = first; i <= closing; ++i) {
        QByteArrayView tag, v;
        if (!splitLine(lines[i], tag, v))
            continue;
        switch (packed(tag)) {
        case T("I"):
            s.I = integer(v, -1);
            break;
        case T("S"):
            s.S = integer(v, -1);
            break;
        case T("B"):
            s.B = integer(v, -1);
            break;
        case T("N"):
            s.N = integer(v, -1);
            break;
        case T("M"):
            s.M = v == QByteArrayView("1");
            break;
        case T("P"):
            s.P = static_cast<std::uint8_t>(integer(v, -1));
            break;
        default:
            break;
        }
    }
    return s;
}

// Splits one ZDARZENIE block into its states and the event itself. The states are collected first,
// because their count decides how many lines belong to the event. The event decoder then runs over
// those lines, and the voltages and driver number are worked out from the record and the texts it
// left.
void readEntry(const QList<QByteArray> &block, TRekZdarzenieZeStanami &e)
{
    int start = 0, first = -1, closing = -1, count = 0, eventEnd = int(block.size());
    while (velmo::nextBlockRange(block, "STAN", start, first, closing)) {
        // A number of lines, not an index: with `closing` at 12 the event gets 14 lines, indexes 0
        // to 13, limited to the size of the block. The state lines inside that range do no harm,
        // as the tags that readState knows have no `case` in decodeOlder.
        if (count++ == 0)
            eventEnd = std::min<int>(closing + 2, int(block.size()));
        e.Stany.push_back(readState(block, first, closing));
        start = closing + 1;
    }
    // with two states or more, the event's own lines end after the first state block
    if (count < 2)
        eventEnd = int(block.size());
    TTekstyZdarzenia texts;
    KodDekodXML::DekodujZdarzenie(
            KodDekodXML::Linie(block.constData(), static_cast<std::size_t>(eventEnd)), e.Zdarzenie,
            &texts);
    TRekZdarzenieStare &r = e.Zdarzenie;
    const int version = r.u8(R::kOffsetWersjaUrzAnalogi);
    // Newer versions send the voltage as a byte that is converted with the help of the version.
    // For the others the text holds whole tenths: "127" gives 12.7, and a missing or unreadable
    // text gives 0.
    if (Robocze::CzyWersjaUrz40_160(version)) {
        e.NapiecieGlowne = Robocze::NapiecieZBajtu(r.NapiecieVM(), version, false, true);
        e.NapiecieRezerwowe = Robocze::NapiecieZBajtu(r.NapiecieVR(), version, false, true);
    } else {
        e.NapiecieGlowne = integer(texts.VMV) / 10.0;
        e.NapiecieRezerwowe = integer(texts.VRV) / 10.0;
    }
    e.Kierowca = integer(texts.KIER);
    r.setU8(R::kOffsetNazwaZBloku, 0);
}

} // namespace

namespace KodDekodXML {

void DekodujZdarzenie(Linie lines, TRekZdarzenieStare &record, TTekstyZdarzenia *teksty)
{
    decodeOlder(lines, record, teksty);
}

// The line views live just for this call. The texts are copied out of them, so `teksty` stays
// valid after `text` is gone.
void DekodujZdarzenieTekst(QByteArrayView text, TRekZdarzenieStare &record,
                           TTekstyZdarzenia *teksty)
{
    const std::vector<QByteArrayView> lines = lineViews(text);
    decodeOlder(std::span<const QByteArrayView>(lines), record, teksty);
}

// Gives 0 when no line holds a version.
int WersjaZdarzenia(Linie lines)
{
    return firstVersion(lines);
}

// Fills the block from three lines: a date at byte 8, 168 bytes of hex data from byte 16 and a
// second date at byte 185. The rest of the block is left alone. Without its line a date keeps its
// old bytes, so the block is complete only when the result is true.
bool DekodujP7(Linie lines, TBlokDanych &block)
{
    // Clears bytes 16 to 184, one more than the hex data can fill, so byte 184 stays zero.
    std::fill(block.begin() + 16, block.begin() + 185, std::uint8_t(0));
    int count = 0;
    for (const QByteArray &l : lines) {
        QByteArrayView tag, v;
        if (!splitLine(l, tag, v))
            continue;
        // Compared as text because P7HEX has five characters, too many for packed().
        if (tag == QByteArrayView("P7CZ")) {
            velmo::le::write(block.data() + 8, date(v));
        } else if (tag == QByteArrayView("P7CP")) {
            velmo::le::write(block.data() + 185, date(v));
        } else if (tag == QByteArrayView("P7HEX")) {
            Robocze::HexNaBufor(v, std::span<std::uint8_t>(block.data() + 16, 168));
        } else {
            continue;
        }
        ++count;
    }
    // Counts recognised lines, not different tags: a fourth one also makes the result false.
    return count == 3;
}

void DekodujEV(Linie lines, TRekZdarzenie &record)
{
    decodeEV(lines, record);
}

// Reads a compressed event file into entries and a name index. A file that does not exist is an
// empty result and counts as success. On false both outputs are empty, since the finds are
// collected in locals and moved out at the end.
bool WczytajPlikZdarzen(const QString &fileName, std::vector<TRekZdarzenieZeStanami> &entries,
                        TRekListaIndeks<TRekNazwaXML> &names)
{
    entries.clear();
    names.oproznij();
    if (!QFile::exists(fileName))
        return true;
    try {
        const auto file = inflated(fileName);
        if (!file)
            return false;
        // Events may run while the file is being read; code started by them sees the outputs
        // empty, not half filled.
        Responsiveness pump;
        std::vector<TRekNazwaXML> foundNames;
        QList<QByteArray> block;
        {
            // A first pass of its own for the names, as the NAZWY block may stand anywhere in the
            // file. The scope ends this reader before the file is rewound for the second one.
            velmo::LineReader reader(*file);
            if (ObslXML::CzytajBlokZPliku(reader, "NAZWY", block))
                readNames(block, foundNames);
            if (reader.hasError())
                return false;
        }
        if (!file->seek(0))
            return false;
        std::vector<TRekZdarzenieZeStanami> found;
        velmo::LineReader reader(*file);
        while (ObslXML::CzytajBlokZPliku(reader, "ZDARZENIE", block)) {
            // emplace_back returns a reference to the new entry, which is decoded in place. It is
            // good just until the next one is added, as the vector may then move.
            readEntry(block, found.emplace_back());
            pump();
        }
        // The loop ends in the same way at the end of the file and after a read error; this check
        // tells them apart and drops a partial result.
        if (reader.hasError())
            return false;
        entries = std::move(found);
        // The index takes ownership of each name, and is built once after the last one was added.
        for (TRekNazwaXML &n : foundNames)
            names.dodaj(std::make_unique<TRekNazwaXML>(std::move(n)));
        names.buduj();
        return true;
    } catch (...) {
        // An exception can also come after `entries` was filled, while the names are added, so
        // both are emptied again.
        entries.clear();
        names.oproznij();
        return false;
    }
}

// Same contract as WczytajPlikZdarzen, with a single pass because EV files are read without a name
// block.
bool WczytajPlikEV(const QString &fileName, std::vector<TRekZdarzenie> &records)
{
    records.clear();
    if (!QFile::exists(fileName))
        return true;
    try {
        const auto file = inflated(fileName);
        if (!file)
            return false;
        Responsiveness pump;
        std::vector<TRekZdarzenie> found;
        QList<QByteArray> block;
        velmo::LineReader reader(*file);
        while (ObslXML::CzytajBlokZPliku(reader, "EV", block)) {
            DekodujEV(block, found.emplace_back());
            pump();
        }
        if (reader.hasError())
            return false;
        records = std::move(found);
        return true;
    } catch (...) {
        records.clear();
        return false;
    }
}

// Returns the plain lines without decoding them, under the same rules: a file that does not exist
// gives true and no lines, a failure gives false and no lines.
bool WczytajPlikLinii(const QString &fileName, QList<QByteArray> &lines)
{
    lines.clear();
    if (!QFile::exists(fileName))
        return true;
    try {
        const auto file = inflated(fileName);
        if (!file)
            return false;
        Responsiveness pump;
        QList<QByteArray> found;
        QByteArray line;
        velmo::LineReader reader(*file);
        while (reader.readLine(line)) {
            found.append(line);
            pump();
        }
        if (reader.hasError())
            return false;
        lines = std::move(found);
        return true;
    } catch (...) {
        lines.clear();
        return false;
    }
}

void DopiszWciecie(int count, QByteArray &text, QByteArrayView line)
{
    // The line end comes before the line, so a text built with this starts with CR LF and has none
    // at its end. With a count of 2, the line follows CR LF and two spaces; 0 or less gives no
    // indent.
    text.append("\r\n");
    if (count > 0)
        text.append(count, ' ');
    text.append(line);
}

} // namespace KodDekodXML
