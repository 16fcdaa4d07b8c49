// Device data items: the catalogue, the scan of a data-item area, the values and the driver slots,
// the voltage of item 56, the signed temperatures, the driver of an older event, the small value
// helpers.
#include "events/PomoceEVDane.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using Area = std::vector<std::uint8_t>;

// An area of 169 bytes: the given bytes from offset 16 and byte 0 the used length (16 + their
// number) unless told otherwise.
Area area(std::initializer_list<int> items, int used = -1)
{
    Area a(PomoceEV::kRozmiarObszaruDanych, 0);
    std::size_t at = 16;
    for (int b : items)
        a[at++] = static_cast<std::uint8_t>(b);
    a[0] = static_cast<std::uint8_t>(used >= 0 ? used : int(at));
    return a;
}

} // namespace

TEST(DataItems, TheCatalogueHoldsEightyNineItemsWithTheirCaptionsAndSizes)
{
    PomoceEV::InicjujKatalogDanych();
    struct Row
    {
        int id;
        const char *caption;
        int size;
    };
    const Row rows[] = {
            {1, "Wejścia 1..8", 1},
            {8, "Napięcie zasilania", 1},
            {37, "Tacho: Dane czasów pracy", 6},
            {38, "Motogodziny", 4},
            {56, "Podstawa: Oper;GSM;GPS;Nap;Ver", 6},
            {58, "Debug", 21},
            {72, "Tacho: Kierowca1 (32bit)", 4},
            {78, "Zaawansowane dane3 tacho kier1", 27},
            {80, "Waga tira z naczepami", 2},
            {84, "Zaawansowane dane4 tacho kier1", 29},
            {86, "Debug2 (nie dodawac!)", 130},
            {89, "Temp1,2 x10", 3},
            {0, "", 0},
            {90, "", 0},
            {-1, "", 0},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(PomoceEV::NazwaDanej(r.id), QString::fromUtf8(r.caption)) << r.id;
        EXPECT_EQ(PomoceEV::WartoscZTablicyPozycji(r.id), r.size) << r.id;
    }
    int known = 0;
    for (int id = 0; id <= 255; ++id)
        known += PomoceEV::WartoscZTablicyPozycji(id) > 0 && !PomoceEV::NazwaDanej(id).isEmpty();
    EXPECT_EQ(known, 89);
}

TEST(DataItems, TheScanOfAnArea)
{
    struct Case
    {
        const char *name;
        Area area;
        int id;
        int offset;         // expected of ZnajdzDanaWBloku
        std::int64_t value; // expected of DanaZBloku
    };
    const Case cases[] = {
            {"byte 0 of 170 or more gives nothing", area({38, 0, 0, 1, 0}, 170), 38, 0, 0},
            {"items 56 then 38: 38 lies at 23",
             area({56, 1, 2, 3, 4, 5, 6, 38, 0x00, 0x01, 0x51, 0x80}), 38, 23, 86400},
            {"an unknown identifier hides what follows", area({95, 7, 38, 0, 0, 0, 9}), 38, 0, 0},
            {"identifier 0 is unknown too", area({0, 38, 0, 0, 0, 9}), 38, 0, 0},
            {"item 80 counts tens", area({80, 0x01, 0xF4}), 80, 16, 5000},
            {"a 6-byte item has no single value", area({37, 1, 2, 3, 4, 5, 6}), 37, 16, 0},
            {"the first of two wins", area({7, 11, 7, 12}), 7, 16, 11},
            {"an item past the used length is not there", area({7, 11, 8, 99}, 18), 8, 0, 0},
            {"an empty area", area({}), 38, 0, 0},
            {"offset 0 is never an item", area({38, 0, 0, 0, 1}), 21, 0, 0},
            {"values are big-endian", area({20, 0x12, 0x34, 0x56, 0x78}), 20, 16, 0x12345678},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PomoceEV::ZnajdzDanaWBloku(c.area, c.id), c.offset);
        EXPECT_EQ(PomoceEV::DanaZBloku(c.area, c.id), c.value);
    }
    // an item at the end of the area whose value bytes would lie beyond it reads them as 0
    Area edge(PomoceEV::kRozmiarObszaruDanych, 0);
    edge[0] = 169;
    for (std::size_t i = 16; i < 166; i += 3) {
        edge[i] = 6; // "Operator GSM": 2 bytes
        edge[i + 2] = 1;
    }
    edge[166] = 38;
    edge[167] = 0xAB;
    edge[168] = 0xCD;
    EXPECT_EQ(PomoceEV::ZnajdzDanaWBloku(edge, 38), 166);
    EXPECT_EQ(PomoceEV::DanaZBloku(edge, 38), std::int64_t(0xABCD0000));
}

TEST(DataItems, DriversBySlotFollowTheirPriorityNotTheirPlace)
{
    struct Case
    {
        const char *name;
        Area area;
        std::int64_t slot1, slot2;
    };
    const Case cases[] = {
            {"35 before 72: 72 wins", area({35, 0x00, 0x07, 72, 0, 1, 0x86, 0xA0}), 100000, 0},
            {"35 before 33", area({33, 0, 5, 35, 0, 9}), 9, 0},
            {"33 alone", area({33, 0, 5}), 5, 0},
            {"slot 2: 73, 36, 34", area({34, 0, 3, 36, 0, 4, 73, 0, 0, 0, 8}), 0, 8},
            {"slot 2 falls back to 34", area({34, 0, 3}), 0, 3},
            {"none", area({56, 1, 2, 3, 4, 5, 6}), 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PomoceEV::ZnajdzIDekodujDana(c.area, 1), c.slot1);
        EXPECT_EQ(PomoceEV::ZnajdzIDekodujDana(c.area, 2), c.slot2);
        EXPECT_EQ(PomoceEV::ZnajdzIDekodujDana(c.area, 3), 0);
    }
}

TEST(DataItems, SupplyVoltageFromItem56)
{
    // the 4th value byte is the voltage, the 6th the version
    EXPECT_DOUBLE_EQ(PomoceEV::NapiecieZDanej56(area({56, 0x65, 0x91, 25, 40, 10, 120})), 12.4);
    EXPECT_DOUBLE_EQ(PomoceEV::NapiecieZDanej56(area({56, 0, 0, 0, 194, 0, 120})), 27.8);
    EXPECT_DOUBLE_EQ(PomoceEV::NapiecieZDanej56(area({56, 0, 0, 0, 10, 0, 120})), 4.0)
            << "a low byte of the newer firmware is the backup battery";
    EXPECT_NEAR(PomoceEV::NapiecieZDanej56(area({56, 0, 0, 0, 87, 0, 30})), 12.3975, 1e-9);
    EXPECT_DOUBLE_EQ(PomoceEV::NapiecieZDanej56(area({38, 0, 0, 0, 1})), 0.0);
}

TEST(DataItems, SignedTemperaturesByDeviceGroup)
{
    struct Case
    {
        int raw;
        std::int32_t sn;
        int value;
    };
    const Case cases[] = {
            {200, 45000, -56}, {200, 12345, 200},  {100, 12345, -28},  {100, 45000, 100},
            {128, 45000, 128}, {129, 45000, -127}, {200, 150000, -56}, {72, 12345, 72},
            {73, 12345, -55},  {127, 12345, -1}, // the older form
            {100, 0, -28},     {200, 0, -56},      {128, 0, -128},     {72, 0, 72}, // no SN
    };
    for (const Case &c : cases)
        EXPECT_EQ(PomoceEV::WartoscZeZnakiem(c.raw, c.sn), c.value) << c.raw << " " << c.sn;
    EXPECT_EQ(PomoceEV::WartoscZeZnakiemDomyslna(100), -28);
    for (int id : {9, 10, 11, 12, 13, 54, 55, 63})
        EXPECT_TRUE(PomoceEV::CzyDanaTemperatura(id)) << id;
    for (int id : {8, 14, 53, 56, 62, 64, 89})
        EXPECT_FALSE(PomoceEV::CzyDanaTemperatura(id)) << id;
}

TEST(DataItems, TheDriverOfAnOlderEventFromItsBlockOrItsOwnFields)
{
    TRekZdarzenieStare r;
    r.zapisz(TRekZdarzenieStare::kOffsetS, std::uint16_t(40001)); // above the int16 range
    r.zapisz(TRekZdarzenieStare::kOffset166, std::uint16_t(77));
    EXPECT_EQ(PomoceEV::WartoscKanalu(r, 1), 40001) << "no block";
    EXPECT_EQ(PomoceEV::WartoscKanalu(r, 2), 77);

    TBlokDanych block{};
    const Area items = area({56, 1, 2, 3, 4, 5, 6, 72, 0, 0, 0x4E, 0x21});
    std::copy(items.begin(), items.end(), block.begin() + 16);
    r.BlokDanych = block;
    EXPECT_EQ(PomoceEV::WartoscKanalu(r, 1), 20001) << "the block names the driver";
    EXPECT_EQ(PomoceEV::WartoscKanalu(r, 2), 77) << "the block has nobody in slot 2";
    EXPECT_EQ(PomoceEV::WartoscKanalu(r, 0), 0);
}

TEST(DataItems, ValueHelpers)
{
    struct Klasa
    {
        std::int32_t rpm, inputs;
        int klasa;
    };
    for (const Klasa &k : {Klasa{1000, 1, 2}, Klasa{900, 1, 2}, Klasa{899, 1, 1}, Klasa{0, 1, 1},
                           Klasa{500, 0, 0}, Klasa{500, 2, 0}, Klasa{-1, 1, 0}})
        EXPECT_EQ(PomoceEV::KlasaWartosci(k.rpm, k.inputs), k.klasa) << k.rpm << " " << k.inputs;

    EXPECT_DOUBLE_EQ(PomoceEV::ProcentLubWartosc(50, 200), 100);
    EXPECT_DOUBLE_EQ(PomoceEV::ProcentLubWartosc(45, 0), 45);
    EXPECT_DOUBLE_EQ(PomoceEV::ProcentLubWartosc(45, -10), 45);

    struct Procent
    {
        int raw, percent;
    };
    const Procent characteristic[] = {
            {60, 0}, // -0.7: rounded, then clamped
            {0, 0},     {90, 10},    {91, 14},  {118, 20}, {119, 22},
            {161, 30},  {162, 30},   {266, 50}, {267, 48}, {319, 59},
            {320, 58},  {368, 70},   {369, 70}, {373, 70}, // 70.5: the half goes to the even
                                                           // neighbour
            {500, 100}, {1023, 100},
    };
    for (const Procent &p : characteristic)
        EXPECT_EQ(PomoceEV::ProcentZCharakterystyki(p.raw), p.percent) << p.raw;
}
