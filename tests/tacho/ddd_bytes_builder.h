/*
 * Builds tachograph card and unit data in memory, field by field, so that tests can feed the
 * reader known bytes. Bytes appends values in chained calls; small helpers make the nested fields,
 * the body and data functions string them together, and ef, signature and vuBlock put the outer
 * framing around the result. Nothing is shared between calls: the functions return fresh arrays,
 * which tests join with + into a file. Timestamps in the ready-made bodies are offsets from kDay,
 * so an expected value can be written as timeReal(kDay + n).
 */
#pragma once
// Hand-written tachograph bytes for the reader's tests: a big-endian byte builder and the EFs and
// unit blocks built from the layouts, field by field.
#include "core/DateTime.h"

#include <QByteArray>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace dddtest {

// A TimeReal as the reader holds it.
inline TDateTime timeReal(std::uint32_t seconds)
{
    // 25569 is 1970-01-01 as a TDateTime day number, and the seconds become a fraction of a day.
    // kDay is 20514 whole days, so it gives exactly 46083.0. Tests compare the result with ==, so
    // the reader has to arrive at the same double.
    return 25569.0 + double(seconds) / 86400.0;
}

// 2026-03-02 00:00:00 UTC and a few times after it.
constexpr std::uint32_t kDay = 1772409600u;

// The appenders return *this, so the order of a chain is the order of the bytes. Ending a chain on
// a temporary with .data is fine where the function returns by value, because the array is copied
// before the temporary goes away.
struct Bytes
{
    QByteArray data;

    // The mask keeps the low 8 bits, and the wider appenders and pattern rely on it: they pass
    // values that are merely shifted or have grown past 255.
    Bytes &u8(unsigned v)
    {
        data.append(char(v & 0xFF));
        return *this;
    }
    // High byte first, so 0x0102 becomes 01 02. Bits above the sixteenth are dropped without
    // notice: 70000 is written as 0x1170.
    Bytes &u16(unsigned v) { return u8(v >> 8).u8(v); }
    Bytes &u24(unsigned v) { return u8(v >> 16).u8(v >> 8).u8(v); }
    Bytes &u32(std::uint32_t v) { return u16(v >> 16).u16(v); }
    Bytes &bytes(const QByteArray &b)
    {
        data.append(b);
        return *this;
    }
    Bytes &bytes(std::initializer_list<int> b)
    {
        for (int v : b)
            u8(unsigned(v));
        return *this;
    }
    // A fixed-width text: the characters, then `fill` up to the width.
    Bytes &text(const char *s, int width, char fill = ' ')
    {
        // Cutting to the width first keeps the padding count from going negative. "WA 12345" in
        // width 13 gets five spaces; a longer text loses its end, so the fields after it stay in
        // place.
        QByteArray t(s);
        t = t.left(width);
        t.append(QByteArray(width - t.size(), fill));
        data.append(t);
        return *this;
    }
    Bytes &fill(int count, int value = 0)
    {
        data.append(QByteArray(count, char(value)));
        return *this;
    }
    // Bytes counting up from `first`, so that a misplaced read shows.
    Bytes &pattern(int count, int first = 1)
    {
        // The value wraps after 0xFF. With 128 bytes from 0x60 the last one is 0xDF, while a start
        // above 0x80 would run through 0x00.
        for (int i = 0; i < count; ++i)
            u8(unsigned(first + i));
        return *this;
    }
    int size() const { return int(data.size()); }
};

// A card EF: FID, type, length, data.
inline QByteArray ef(int fid, const QByteArray &body, int type = 0)
{
    // The length is taken from the body, so changing a body needs no change here. A 4-byte body
    // under FID 0x050E gives 05 0E 00 00 04 and then the four bytes. The field has 16 bits, so a
    // body must stay below 65536 bytes.
    return Bytes().u16(fid).u8(type).u16(body.size()).bytes(body).data;
}

// The signature record of an EF: FID, type 1, length 128, 128 bytes from `first`.
inline QByteArray signature(int fid, int first = 0x40, int type = 1, int length = 128)
{
    // One parameter sets both the length field and the number of bytes, so a signature of unusual
    // length is still consistent in itself.
    return Bytes().u16(fid).u8(type).u16(length).pattern(length, first).data;
}

inline QByteArray registration(int nation, const char *number)
{
    // 15 bytes: nation, the 0x01 byte and 13 characters. The reader keeps the 0x01 as part of the
    // registration number, so tests expect 14 bytes there or skip the first.
    return Bytes().u8(nation).u8(0x01).text(number, 13).data;
}

inline QByteArray cardNumber(int type, int nation, const char *number)
{
    return Bytes().u8(type).u8(nation).text(number, 16).data;
}

// --- card EF bodies ---------------------------------------------------------------------------

inline QByteArray iccBody()
{
    return Bytes()
            .u8(0x3C) // ClockStop
            .u32(123456)
            .u16(0x0307)
            .u8(1)
            .u8(0x40)         // serial, 2007-03, driver card, manufacturer
            .pattern(8, 0xA0) // approval number
            .u8(0x2B)         // personaliser
            .pattern(5, 0xB0) // embedder
            .u16(0x1234)
            .data;
}

inline QByteArray chipBody()
{
    return Bytes().u32(0x0A0B0C0D).u32(0x01020304).data;
}

inline QByteArray appIdBody()
{
    return Bytes().u8(1).bytes({0x00, 0x02}).u8(12).u8(24).u16(13776).u16(200).u8(112).data;
}

inline QByteArray eventRecord(int type, std::uint32_t begin, std::uint32_t end, const char *reg)
{
    // 1 + 4 + 4 + 15 = 24 bytes. The tests cut and count slots by this size.
    return Bytes().u8(type).u32(begin).u32(end).bytes(registration(0x28, reg)).data;
}

inline QByteArray currentUseBody()
{
    return Bytes().u32(kDay + 3600).bytes(registration(0x28, "WA 12345")).data;
}

inline QByteArray controlBody()
{
    return Bytes()
            .u8(0xC0)
            .u32(kDay + 7200)
            .bytes(cardNumber(3, 0x28, "CTRL000000000001"))
            .bytes(registration(0x28, "KR 555"))
            .u32(kDay - 86400)
            .u32(kDay)
            .data;
}

inline QByteArray lastDownloadBody()
{
    return Bytes().u32(kDay + 60).data;
}

inline QByteArray identificationBody()
{
    // The texts of width 35 have a 0x01 byte in front and so take 36 bytes. The birth date is
    // written as decimal digits in hex, 0x19701224, and not as seconds like the other dates.
    return Bytes()
            .u8(0x28)
            .text("PL00000012345678", 16)
            .u8(0x01)
            .text("Urzad", 35)
            .u32(kDay - 1000 * 86400u)
            .u32(kDay - 999 * 86400u)
            .u32(kDay + 800 * 86400u)
            .u8(0x01)
            .text("Kowalski", 35)
            .u8(0x01)
            .text("Jan", 35)
            .u32(0x19701224)
            .text("pl", 2)
            .data;
}

inline QByteArray licenceBody()
{
    return Bytes().u8(0x01).text("Starosta", 35).u8(0x28).text("LIC123", 16).data;
}

inline QByteArray certificateBody(int first = 0x10)
{
    // 194 bytes, of which `first` changes just the leading 128; two certificates in one file are
    // told apart by that part.
    return Bytes()
            .pattern(128, first)
            .pattern(58, 0x90)
            .u8(0x28)
            .text("PL ", 3)
            .u8(7)
            .bytes({0xFF, 0xFF})
            .u8(1)
            .data;
}

// One day record of the activity buffer: previous length, its own length, date, counter,
// distance, then the changes (two bytes each).
inline QByteArray dayRecord(int previous, std::uint32_t date, int distance,
                            const std::vector<std::uint16_t> &changes, int presence = 0x0001)
{
    // The 12 in the length is the header written here: 2 + 2 + 4 + 2 + 2. Eight changes therefore
    // give 28. `previous` is written as passed, without a check against the record before, and the
    // presence counter goes before the distance although the parameters come the other way round.
    Bytes b;
    b.u16(previous).u16(12 + 2 * int(changes.size())).u32(date).u16(presence).u16(distance);
    for (std::uint16_t c : changes)
        b.u16(c);
    return b.data;
}

// A change: slot, driving status, card not inserted, activity, start minute.
inline std::uint16_t change(int activity, int minute, int slot = 0, int status = 0, int out = 0)
{
    // The minute takes bits 0-10 and the activity bits 11-12, so change(3, 700) is 0x1800 + 0x2BC
    // = 0x1ABC. Nothing is masked: an activity above 3 or a minute above 2047 would spill into the
    // next field.
    return std::uint16_t((slot << 15) | (status << 14) | (out << 13) | (activity << 11) | minute);
}

inline QByteArray activityBody(int oldest, int newest, const QByteArray &buffer)
{
    // The pointers count from the first byte of `buffer`, not from the start of the body, and are
    // written unchecked so that tests can pass impossible ones.
    return Bytes().u16(oldest).u16(newest).bytes(buffer).data;
}

// --- unit block data ------------------------------------------------------------------------

inline QByteArray overviewData(int locks = 0, int controls = 0)
{
    Bytes b;
    b.bytes(certificateBody(0x10)).bytes(certificateBody(0x20));
    b.text("WVWZZZ1JZXW000001", 17).bytes(registration(0x28, "WA 12345"));
    b.u32(kDay + 3600).u32(kDay - 86400).u32(kDay).u8(0x11).u32(kDay + 3000);
    b.bytes(cardNumber(4, 0x28, "COMP000000000001")).u8(0x01).text("Firma", 35);
    // The count byte must agree with the records that follow, since no length is stored: a lock
    // record takes 98 bytes and a control record 31. Zero leaves just the count.
    b.u8(locks);
    for (int i = 0; i < locks; ++i)
        b.u32(kDay - 100)
                .u32(kDay - 50)
                .u8(1)
                .text("Firma", 35)
                .u8(1)
                .text("Adres", 35)
                .bytes(cardNumber(4, 0x28, "COMP000000000001"));
    b.u8(controls);
    for (int i = 0; i < controls; ++i)
        b.u8(0x80)
                .u32(kDay + 10)
                .bytes(cardNumber(3, 0x28, "CTRL000000000001"))
                .u32(kDay - 86400)
                .u32(kDay);
    return b.data;
}

inline QByteArray activitiesData(const std::vector<std::uint16_t> &changes)
{
    Bytes b;
    b.u32(kDay).u24(123456).u16(0).u16(int(changes.size()));
    for (std::uint16_t c : changes)
        b.u16(c);
    b.u8(0).u16(0);
    return b.data;
}

inline QByteArray eventsFaultsData()
{
    return Bytes().u8(0).u8(0).u32(kDay).u32(kDay - 86400).u8(3).u8(0).u8(0).data;
}

inline QByteArray detailedSpeedData(int records)
{
    Bytes b;
    b.u16(records);
    // Records are 64 bytes and one minute apart, and their speeds start at the record's index:
    // record 2 has the time kDay + 120 and the speeds 2 to 61.
    for (int i = 0; i < records; ++i)
        b.u32(kDay + 60u * std::uint32_t(i)).pattern(60, i);
    return b.data;
}

inline QByteArray technicalData(int calibrations)
{
    Bytes b;
    b.u8(1).text("Producent", 35).u8(1).text("Adres", 35).text("PN-1", 16);
    b.u32(777).u16(0x0108).u8(6).u8(0xA1);
    b.text("V1.0", 4).u32(kDay - 500 * 86400u).u32(kDay - 600 * 86400u).text("e1-84", 8);
    b.u32(888).u16(0x0208).u8(7).u8(0xA1).text("e1-85", 8).u32(kDay - 400 * 86400u);
    b.u8(calibrations);
    // A calibration record takes 167 bytes. The records are identical, so a test can check their
    // number and fields but not their order.
    for (int i = 0; i < calibrations; ++i) {
        b.u8(3).u8(1)
                .text("Warsztat", 35)
                .u8(1)
                .text("Adres", 35)
                .bytes(cardNumber(2, 0x28, "WORK000000000001"))
                .u32(kDay + 86400);
        b.text("WVWZZZ1JZXW000001", 17).bytes(registration(0x28, "WA 12345"));
        b.u16(8000).u16(8000).u16(3200).text("315/80 R22.5", 15).u8(90);
        b.u24(1000).u24(1001).u32(kDay).u32(kDay + 1).u32(kDay + 730 * 86400u);
    }
    return b.data;
}

// A unit block: 0x76, the TREP, the data, a signature of 128 bytes.
inline QByteArray vuBlock(int trep, const QByteArray &data, int signatureFirst = 0x60)
{
    // The block stores no length, so its end follows from the counts inside the data. A wrong
    // count there moves the place where the signature is expected.
    return Bytes().u8(0x76).u8(trep).bytes(data).pattern(128, signatureFirst).data;
}

} // namespace dddtest
