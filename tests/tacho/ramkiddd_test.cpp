// The remote download's control records as the console builds and reads them: every kind's
// fields, the request mask and the period's byte order around the serial range, the three frames
// of a kind-101 record with lengths that do not fit, the acknowledgement, records of other kinds
// and the result texts.
#include "tacho/RamkiDDD.h"

#include <gtest/gtest.h>

namespace {

QByteArray hx(const char *hex)
{
    return QByteArray::fromHex(hex);
}

} // namespace

TEST(DddRecords, EveryKindCarriesItsFieldsAndData)
{
    struct Case
    {
        const char *what;
        TRekSterowanieDDD rekord;
        std::int32_t typ, trans;
        QByteArray dane;
    };
    const QByteArray okres = hx("69af5f0069b15940");
    const Case cases[] = {
            {"card answer", RamkiDDD::Rekord(1, 100002, hx("0102039000")), 1, 0, hx("0102039000")},
            {"empty card answer", RamkiDDD::Rekord(1, 100002, {}), 1, 0, {}},
            {"start", RamkiDDD::RekordStartu(100002, RamkiDDD::MaskaZadania(0x21), okres), 2,
             0x40000021, okres},
            {"stop", RamkiDDD::Rekord(3, 100002), 3, 0, {}},
            {"acknowledgement", RamkiDDD::Rekord(4, 100002, hx("80f100020000")), 4, 0,
             hx("80f100020000")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.rekord.SN(), 100002) << c.what;
        EXPECT_EQ(c.rekord.TYP(), c.typ) << c.what;
        EXPECT_EQ(c.rekord.TRANS(), c.trans) << c.what;
        EXPECT_EQ(c.rekord.KOD(), 0) << c.what;
        EXPECT_EQ(c.rekord.IL(), c.dane.size()) << c.what;
        EXPECT_EQ(c.rekord.Dane(), c.dane) << c.what;
        // the reserved bytes and the block behind the data stay zero
        const QByteArray b = c.rekord.doBajtow();
        EXPECT_EQ(b.mid(4, 12), QByteArray(12, '\0')) << c.what;
        EXPECT_EQ(b.mid(28 + c.dane.size(), 512 - c.dane.size()),
                  QByteArray(512 - c.dane.size(), '\0'))
                << c.what;
    }
    // a card answer longer than the block is cut at 512
    EXPECT_EQ(RamkiDDD::Rekord(1, 1, QByteArray(600, 'a')).IL(), 512);
}

TEST(DddRecords, MaskAndPeriodFollowTheSerialRange)
{
    const TDateTime od = 46091;        // 2026-03-10 00:00 = 0x69AF5F00
    const TDateTime doCzasu = 46092.5; // 2026-03-11 12:00 = 0x69B15940
    struct Case
    {
        std::int32_t sn;
        bool zakres;
    };
    const Case cases[] = {{100001, false}, {110000, false}, {110001, true},
                          {199998, true},  {199999, false}, {-110001, false}};
    const std::int32_t maska
            = RamkiDDD::MaskaZadania(RamkiDDD::BitPrzeglad | RamkiDDD::BitKartaSlot2);
    ASSERT_EQ(maska, 0x40000041);
    for (const Case &c : cases) {
        EXPECT_EQ(RamkiDDD::MaskaWysylana(maska, c.sn), c.zakres ? 0x60000041 : 0x40000041) << c.sn;
        EXPECT_EQ(RamkiDDD::Okres(c.sn, od, doCzasu),
                  c.zakres ? hx("005faf694059b169") : hx("69af5f0069b15940"))
                << c.sn;
        const TRekSterowanieDDD start
                = RamkiDDD::RekordStartu(c.sn, maska, RamkiDDD::Okres(c.sn, od, doCzasu));
        EXPECT_EQ(start.TRANS(), RamkiDDD::MaskaWysylana(maska, c.sn)) << c.sn;
        EXPECT_EQ(start.IL(), 8) << c.sn;
        // "everything" is the same eight bytes for either order
        EXPECT_EQ(RamkiDDD::OkresWszystko(), hx("00000000ffffffff"));
    }
    // only the data bits and bit 30 make a job's mask; bit 29 is never stored
    EXPECT_EQ(RamkiDDD::MaskaZadania(-1), 0x4000007F);
    EXPECT_EQ(RamkiDDD::MaskaZadania(RamkiDDD::BitZakresuSN), 0x40000000);
}

TEST(DddRecords, FramesAndTheirCommands)
{
    using R = RamkiDDD::Ramka;
    struct Case
    {
        const char *ramka;
        R rodzaj;
        const char *rozkaz; // the command the bridge would transmit
        bool t1;            // the protocol flag of a card frame
        int protokol;       // told by the frame (255 none) or asked by a switch request
    };
    const Case cases[] = {
            // card frames
            {"c5fc0310aabb", R::Karty, "aabb", true, 1},
            {"c5fc0300aabb", R::Karty, "aabb", false, 0},
            {"c5000310aabb", R::Karty, "aabb", true, 255},  // no FC: tells no protocol
            {"c5fc0910aabb", R::Karty, "aabb", true, 1},    // announces 8, holds 2
            {"c5fc0010aabb", R::Karty, "", true, 1},        // N = 0
            {"c5fc01100000", R::Karty, "", true, 1},        // N = 1: nothing
            {"c5fc03", R::Karty, "", false, 255},           // too short for the flags
            {"c5f1000300000001", R::Karty, "", false, 255}, // C5 first: never a switch
            // protocol switch requests
            {"80f10003000001", R::ZmianaProtokolu, "", false, 1},
            {"00f1ff0344550000", R::ZmianaProtokolu, "", false, 0},
            {"00f1000300", R::ZmianaProtokolu, "", false, 0}, // byte 7 missing
            // plain frames
            {"00f10004000011223344", R::Zwykla, "1122", false, 255}, // byte 4 not 3
            {"0000000500001122334455", R::Zwykla, "112233", false, 255},
            {"00000009000011", R::Zwykla, "11", false, 255}, // announces 7, holds 1
            {"00000002000011", R::Zwykla, "", false, 255},   // M below 3
            {"00000000000011", R::Zwykla, "", false, 255},
            {"0000", R::Zwykla, "", false, 255},
            {"", R::Zwykla, "", false, 255},
    };
    for (const Case &c : cases) {
        const QByteArray f = hx(c.ramka);
        EXPECT_EQ(RamkiDDD::RodzajRamki(f), c.rodzaj) << c.ramka;
        int protokol = -1;
        switch (c.rodzaj) {
        case R::Karty:
            EXPECT_EQ(RamkiDDD::RozkazRamkiKarty(f), hx(c.rozkaz)) << c.ramka;
            EXPECT_EQ(RamkiDDD::FlagaT1(f), c.t1) << c.ramka;
            EXPECT_EQ(RamkiDDD::ProtokolRamki(f), c.protokol) << c.ramka;
            EXPECT_FALSE(RamkiDDD::ProtokolZmiany(f, protokol)) << c.ramka;
            break;
        case R::ZmianaProtokolu:
            ASSERT_TRUE(RamkiDDD::ProtokolZmiany(f, protokol)) << c.ramka;
            EXPECT_EQ(protokol, c.protokol) << c.ramka;
            break;
        case R::Zwykla:
            EXPECT_EQ(RamkiDDD::RozkazRamkiZwyklej(f), hx(c.rozkaz)) << c.ramka;
            EXPECT_FALSE(RamkiDDD::ProtokolZmiany(f, protokol)) << c.ramka;
            break;
        }
    }

    // a switch request's bytes after the frame's end are not read, even when the record holds
    // something there
    TRekSterowanieDDD r = RamkiDDD::Rekord(101, 1, hx("00f1000300000001"));
    r.UstawDane(hx("00f100"));
    EXPECT_EQ(RamkiDDD::RodzajOdebranego(r), RamkiDDD::Odebrany::RamkaZwykla);
}

TEST(DddRecords, TheAcknowledgementOfASwitch)
{
    EXPECT_EQ(RamkiDDD::Potwierdzenie(hx("80f1000300000001")), hx("80f100020000"));
    EXPECT_EQ(RamkiDDD::Potwierdzenie(hx("00f1aa03bbcc01")), hx("00f1aa02bbcc"));
    EXPECT_EQ(RamkiDDD::Potwierdzenie(hx("00f10003bb")), hx("00f10002bb"));
    EXPECT_EQ(RamkiDDD::Potwierdzenie(hx("00f1")), hx("00f1"));
}

TEST(DddRecords, OnlyFramesAndStatesAreRead)
{
    using O = RamkiDDD::Odebrany;
    struct Case
    {
        std::int32_t typ;
        const char *dane;
        O rodzaj;
    };
    const Case cases[] = {
            {101, "c5fc0310aabb", O::RamkaKarty},
            {101, "80f1000300000001", O::ZmianaProtokolu},
            {101, "0000000500001122334455", O::RamkaZwykla},
            {102, "", O::Stan},
            {102, "c5fc0310aabb", O::Stan},
            // the kinds the client writes, and anything else, are nothing to it
            {1, "c5fc0310aabb", O::Pomin},
            {2, "c5fc0310aabb", O::Pomin},
            {3, "", O::Pomin},
            {4, "80f1000300000001", O::Pomin},
            {0, "c5fc0310aabb", O::Pomin},
            {100, "c5fc0310aabb", O::Pomin},
            {103, "", O::Pomin},
            {-101, "c5fc0310aabb", O::Pomin},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RamkiDDD::RodzajOdebranego(RamkiDDD::Rekord(c.typ, 7, hx(c.dane))), c.rodzaj)
                << c.typ << " " << c.dane;
}

TEST(DddRecords, ResultCodesAndTexts)
{
    struct Case
    {
        int kod;
        bool test;
        const char *tekst;
    };
    const Case cases[] = {
            {1, false, "Brak danych do pobrania"},
            {2, false, "Karta Timeout"},
            {12, false, "Błąd komunikacji tacho<->karta"},
            {13, false, "Niepoprawna autoryzacja kartą (niepoprawna data waznosci)"},
            {16, false, "GLOBAL TIMEOUT"},
            {16, true, "Tacho BAD"},
            {255, true, "TEST OK"},
            {255, false, "255"},
            {13, true, "Niepoprawna autoryzacja kartą (niepoprawna data waznosci)"},
            {0, false, "0"},
            {17, false, "17"},
            {-3, false, "-3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RamkiDDD::TekstKodu(c.kod, c.test), QString::fromUtf8(c.tekst)) << c.kod;

    struct Stan
    {
        std::int32_t trans, kod;
        bool udany, zakonczony;
    };
    const Stan stany[] = {{0, 0, true, true},
                          {0, 13, false, true},
                          {-1, 0, false, true},
                          {4000, 0, false, false},
                          {4000, 3, false, false}};
    for (const Stan &s : stany) {
        TRekSterowanieDDD r = RamkiDDD::Rekord(102, 1);
        r.UstawTRANS(s.trans);
        r.UstawKOD(s.kod);
        EXPECT_EQ(RamkiDDD::CzyUdany(r), s.udany) << s.trans << " " << s.kod;
        EXPECT_EQ(RamkiDDD::CzyZakonczony(r), s.zakonczony) << s.trans << " " << s.kod;
    }
}
