/*
 * Turns an EventRecord into the forms in which it travels. encodeEventRecord places the fields at
 * fixed byte offsets of a 528-byte buffer through the small put helpers; appendEventStream puts a
 * length word before such records and adds them to a string, while evBlock writes an event as
 * tagged text through a TagWriter. No state is kept between calls, so the functions can be called
 * in any order. The offsets are the contract with whoever reads the bytes: a new field has to go
 * into a gap and must not shift its neighbours.
 */
#include "fleetsim/EventRecord.h"

#include "fleetsim/Text.h"

#include <algorithm>
#include <cstring>

namespace fleetsim {

namespace {
// Shifting the value out byte by byte gives little-endian order on any host: 528 (0x210) becomes
// 10 02 00 00. The destination needs no alignment.
void put32(unsigned char *p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}
void puti(unsigned char *p, std::int32_t v)
{
    put32(p, static_cast<std::uint32_t>(v));
}
void put16(unsigned char *p, std::uint16_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
// memcpy takes the bit pattern without breaking the aliasing rules; the bytes then go out lowest
// first, as for the integers.
void putd(unsigned char *p, double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<unsigned char>(bits >> (8 * i));
}
// Length byte first, then at most `capacity` bytes; longer text is cut and no terminator is
// written. The slot takes capacity + 1 bytes: 40 at offset 96 ends with byte 136, before the next
// field at 140. A capacity above 255 would not fit the length byte.
void putShortString(unsigned char *p, const std::string &s, std::size_t capacity)
{
    const std::size_t n = std::min(s.size(), capacity);
    p[0] = static_cast<unsigned char>(n);
    std::memcpy(p + 1, s.data(), n);
}
} // namespace

void encodeEventRecord(const EventRecord &r, unsigned char *o)
{
    // Clearing first makes the gaps between the fields and the unused ends of both texts zero;
    // without it, old buffer contents would be sent along.
    std::memset(o, 0, kEventRecordSize);
    puti(o + 0, r.SN);
    putd(o + 8, r.Czas);
    putd(o + 16, r.CzasOd);
    putd(o + 24, r.CzasDo);
    putd(o + 32, r.Dlugosc);
    putd(o + 40, r.Szerokosc);
    puti(o + 48, r.Kurs);
    for (int i = 0; i < 4; ++i)
        puti(o + 52 + 4 * i, r.Id[i]);
    puti(o + 68, r.SU);
    puti(o + 72, r.Wejscia);
    puti(o + 76, r.Wyjscia);
    for (int i = 0; i < 4; ++i)
        puti(o + 80 + 4 * i, r.Obszar[i]);
    putShortString(o + 96, r.NazwaOkresu, 40);
    puti(o + 140, r.KolorNapisuOkresu);
    puti(o + 144, r.KolorOkresu);
    puti(o + 148, r.VMin);
    puti(o + 152, r.VMax);
    puti(o + 156, r.ObrotyMax);
    puti(o + 160, r.SumaZZ);
    puti(o + 164, r.GPS);
    puti(o + 168, r.Predkosc);
    putd(o + 176, r.Paliwo);
    putd(o + 184, r.ZmianaPaliwa);
    putd(o + 192, r.NapiecieVM);
    putd(o + 200, r.NapiecieVR);
    puti(o + 208, r.Obroty);
    puti(o + 212, r.Temperatura1);
    puti(o + 216, r.Temperatura2);
    puti(o + 220, r.Licznik1);
    puti(o + 224, r.Licznik2);
    puti(o + 228, r.Licznik3);
    puti(o + 232, r.LicznikPaliwa);
    put32(o + 236, r.Flagi1);
    put32(o + 240, r.Flagi2);
    put32(o + 244, r.Flagi3);
    put32(o + 248, r.Flagi4);
    put32(o + 252, r.Flagi5);
    puti(o + 260, r.KodZdarzenia);
    puti(o + 264, r.IdKorytarza);
    puti(o + 296, r.DystansNaMagnesie);
    putShortString(o + 304, r.TekstZdarzenia, 160);
    puti(o + 476, r.Motogodziny);
    put16(o + 480, static_cast<std::uint16_t>(r.PrzeciazenieA));
    put16(o + 482, static_cast<std::uint16_t>(r.PrzeciazenieB));
    puti(o + 484, r.KlasyPrzeciazen);
    o[488] = r.OBE;
    o[489] = r.CKR;
    o[490] = r.PrzedzialPredkosci;
    o[491] = r.KategoriaB;
    put16(o + 492, r.Licznik492);
    put16(o + 494, r.Licznik494);
    for (int i = 0; i < 6; ++i)
        puti(o + 496 + 4 * i, r.Komponent[i]);
    put16(o + 520, static_cast<std::uint16_t>(r.PoziomAdBlue));
    put16(o + 522, static_cast<std::uint16_t>(r.TankowanieAdBlue));
    o[524] = static_cast<unsigned char>(r.Temperatura3);
    o[525] = static_cast<unsigned char>(r.Temperatura4);
    o[526] = static_cast<unsigned char>(r.Temperatura5);
    o[527] = static_cast<unsigned char>(r.Temperatura6);
}

std::array<unsigned char, kEventRecordSize> encodeEventRecord(const EventRecord &r)
{
    std::array<unsigned char, kEventRecordSize> a;
    encodeEventRecord(r, a.data());
    return a;
}

void appendEventStream(std::string &out, std::span<const EventRecord> records)
{
    const std::size_t start = out.size();
    out.resize(start + records.size() * (4 + kEventRecordSize));
    // The pointer is taken after the resize, which may move the string's storage. Each record
    // needs 4 + 528 = 532 bytes, so two records add 1064; an empty span adds nothing.
    auto *p = reinterpret_cast<unsigned char *>(out.data() + start);
    for (const EventRecord &r : records) {
        put32(p, static_cast<std::uint32_t>(kEventRecordSize));
        encodeEventRecord(r, p + 4);
        p += 4 + kEventRecordSize;
    }
}

std::string encodeEventStream(std::span<const EventRecord> records)
{
    std::string out;
    appendEventStream(out, records);
    return out;
}

// The tags follow the order of the binary layout, but not every field has one: DystansNaMagnesie,
// KategoriaB, Licznik492, Licznik494, Komponent and the two AdBlue values are not written here.
std::string evBlock(const EventRecord &r)
{
    TagWriter w;
    auto i32 = [&](const char *tag, long long v) {
        w.field(tag, v, 1);
    };
    // A word with bit 31 set comes out negative: 0x80000000 is written as -2147483648.
    auto u32 = [&](const char *tag, std::uint32_t v) {
        // flag words travel as the signed 32-bit integer the reader parses
        w.field(tag, static_cast<long long>(static_cast<std::int32_t>(v)), 1);
    };
    auto real = [&](const char *tag, double v, int decimals) {
        w.field(tag, realText(v, decimals), 1);
    };
    auto date = [&](const char *tag, double v) {
        w.field(tag, protocolDate(v), 1);
    };
    w.open("EV");
    i32("SN", r.SN);
    date("CZ", r.Czas);
    date("TWO", r.CzasOd);
    date("TWD", r.CzasDo);
    real("LO", r.Dlugosc, 6);
    real("LA", r.Szerokosc, 6);
    i32("KR", r.Kurs);
    // The tags count from 1 and the array from 0, so Id[0] goes out as ID1.
    for (int i = 0; i < 4; ++i)
        i32(("ID" + std::to_string(i + 1)).c_str(), r.Id[i]);
    i32("SU", r.SU);
    i32("IN", r.Wejscia);
    i32("OU", r.Wyjscia);
    for (int i = 0; i < 4; ++i)
        i32(("OB" + std::to_string(i + 1)).c_str(), r.Obszar[i]);
    // Cut to the same 40 bytes as in the binary form. cp1250 has one byte per character, so the
    // cut cannot split one.
    w.field("OKR", r.NazwaOkresu.substr(0, 40), 1);
    i32("OKN", r.KolorNapisuOkresu);
    i32("OKT", r.KolorOkresu);
    i32("VMIN", r.VMin);
    i32("VMAX", r.VMax);
    i32("RMAX", r.ObrotyMax);
    i32("ZZ", r.SumaZZ);
    i32("GPS", r.GPS);
    i32("VV", r.Predkosc);
    real("PAL", r.Paliwo, 1);
    real("SKP", r.ZmianaPaliwa, 1);
    real("VM", r.NapiecieVM, 2);
    real("VR", r.NapiecieVR, 2);
    i32("RPM", r.Obroty);
    i32("T1", r.Temperatura1);
    i32("T2", r.Temperatura2);
    i32("D1", r.Licznik1);
    i32("D2", r.Licznik2);
    i32("D3", r.Licznik3);
    i32("LP", r.LicznikPaliwa);
    u32("TG1", r.Flagi1);
    u32("TG2", r.Flagi2);
    u32("TG3", r.Flagi3);
    u32("TG4", r.Flagi4);
    u32("TG5", r.Flagi5);
    i32("KEID", r.KodZdarzenia);
    i32("IDKR", r.IdKorytarza);
    w.field("KET", r.TekstZdarzenia.substr(0, 160), 1);
    i32("MTH", r.Motogodziny);
    i32("UA2", r.PrzeciazenieA);
    i32("UA3", r.PrzeciazenieB);
    i32("DD1", r.KlasyPrzeciazen);
    i32("OBE", r.OBE);
    i32("CKR", r.CKR);
    i32("PVS", r.PrzedzialPredkosci);
    i32("T3", r.Temperatura3);
    i32("T4", r.Temperatura4);
    i32("T5", r.Temperatura5);
    i32("T6", r.Temperatura6);
    w.close("EV");
    return w.take();
}

} // namespace fleetsim
