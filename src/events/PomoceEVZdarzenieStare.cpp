#include "events/PomoceEVZdarzenieStare.h"

#include "core/DateTime.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeUrzadzenia.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace PomoceEV {

namespace {

using R = TRekZdarzenieStare;
using M = TRekStanMapyZew;

struct Kopia
{
    std::size_t z, dokad, ile;
};

// Where the archive record's fields go in the record: from, to, bytes.
constexpr Kopia kArchiwum[] = {
        {8, 0, 8},     // Czas
        {16, 8, 8},    // Czas2
        {24, 16, 4},   // event id
        {28, 20, 4},   // SN
        {32, 24, 1},   // StanJazdy: the low byte of the archive's word
        {34, 26, 10},  // the four position words and the course
        {44, 36, 7},   // speed, Stan, Stan3, Stan2, kind, Stan4 and the byte after it
        {52, 44, 4},   // inputs
        {56, 48, 4},   // outputs
        {60, 52, 4},   // AK
        {64, 56, 4},   // Stan5
        {68, 60, 4},   // IDD
        {72, 88, 14},  // the packed analog block
        {88, 104, 4},  // LL
        {92, 108, 1},  // VM
        {93, 109, 1},  // VR
        {96, 112, 68}, // the analog area
        {164, 180, 4},  {168, 188, 4}, {172, 192, 4},
        {176, 200, 32}, // the three fuel doubles and the two words after them
        {208, 232, 1},  // SP1
        {209, 233, 1},  // SP2
        {212, 236, 36}, // LPI, LPL, ZZS, OBR, TAC, DS1..DS3
        {248, 293, 5},  // ZIM, the version and the byte after it
        {256, 304, 4},  {260, 308, 4}, {264, 312, 2}, // OP
        {266, 314, 1},  {267, 315, 1}, {268, 316, 1},
};

void zapiszBajt(std::uint32_t &word, int n, int value)
{
    word |= std::uint32_t(value & 0xFF) << (8 * n);
}

} // namespace

void DataCzasNaBajty(double czas, std::uint32_t &data, std::uint32_t &godzina)
{
    data = 0;
    godzina = 0;
    velmo::DateTimeParts p;
    const bool znany = std::isfinite(czas) && std::abs(czas) < 3.0e6;
    if (znany)
        p = velmo::decodeDateTime(czas);
    if (!znany || p.year < 2000 || p.year > 2255) {
        // the words have no room for such a date: the form every reader takes for "unknown"
        data = 0x01010100u;
        godzina = 0x01010100u;
        return;
    }
    zapiszBajt(data, 3, p.year - 2000);
    zapiszBajt(data, 2, p.month);
    zapiszBajt(data, 1, p.day);
    zapiszBajt(godzina, 3, p.hour);
    zapiszBajt(godzina, 2, p.minute);
    zapiszBajt(godzina, 1, p.second);
}

void ZArchiwum(const TRekArchiwum &archiwum, TRekZdarzenieStare &rekord)
{
    rekord.Resetuj();
    for (const Kopia &k : kArchiwum)
        std::memcpy(rekord.bajty.data() + k.dokad, archiwum.bajty.data() + k.z, k.ile);
}

void NaStanMapyZew(const TRekZdarzenieStare &r, TRekStanMapyZew &s)
{
    s.bajty.fill(0);
    std::memcpy(s.bajty.data() + M::kOffsetPozycja, r.bajty.data() + R::kOffsetSzerokoscDDMM, 10);
    s.bajty[M::kOffsetPredkosc] = r.Predkosc();
    s.bajty[M::kOffsetStan2] = r.Stan2();
    s.bajty[M::kOffsetStanJazdy] = r.StanJazdy();
    std::uint32_t data = 0, godzina = 0;
    DataCzasNaBajty(r.Czas(), data, godzina);
    s.zapisz(M::kOffsetData, data);
    s.zapisz(M::kOffsetCzas, godzina);
    s.bajty[M::kOffsetStan4] = r.Stan4();
    s.zapisz(M::kOffsetWejscia, r.Wejscia());
    s.bajty[M::kOffsetWyjscia] = r.Wyjscia();
    s.bajty[M::kOffsetStan5] = r.Stan5();
    s.zapisz(M::kOffsetAK, r.AK());
    s.bajty[M::kOffsetZglaszany] = (r.Stan() >> 2) & 1u;
    s.zapisz(M::kOffsetIDD, r.IDD());
    std::memcpy(s.bajty.data() + M::kOffsetAnalogiSpakowane,
                r.bajty.data() + R::kOffsetAnalogiSpakowane, R::kRozmiarAnalogiSpakowane);
    std::memcpy(s.bajty.data() + M::kOffsetAnalogi, r.bajty.data() + R::kOffsetAnalogi,
                R::kRozmiarAnalogi);
    s.zapisz(M::kOffsetWartosc188, r.Wartosc188());
    s.zapisz(M::kOffsetWartosc192, r.Wartosc192());
    s.zapisz(M::kOffsetLL, r.LL());
    s.bajty[M::kOffsetNapiecieVM] = r.NapiecieVM();
    s.bajty[M::kOffsetNapiecieVR] = r.NapiecieVR();
    std::memcpy(s.bajty.data() + M::kOffsetZIM, r.bajty.data() + R::kOffsetZIM, 3);
    s.bajty[M::kOffsetWersja] = r.u8(R::kOffsetWersjaUrzAnalogi);
    s.zapisz(M::kOffsetOP, r.OP());
    s.bajty[M::kOffsetStan3] = r.Stan3();
    if (Robocze::CzyWersjaUrz40_160(r.WersjaUrz())) {
        // newer devices keep LST in the analog area; the tracking windows read it where the
        // packed block of the older ones has it, with the flags of Stan3 in that block's SS2
        constexpr std::size_t lst = M::kOffsetAnalogi + (R::kOffsetLST - R::kOffsetAnalogi);
        constexpr std::size_t packedLst = M::kOffsetAnalogiSpakowane + 10;
        constexpr std::size_t packedSs2 = M::kOffsetAnalogiSpakowane + 11;
        s.bajty[packedLst] = s.bajty[lst];
        const std::uint8_t flagi = s.bajty[M::kOffsetStan3];
        if (flagi & 0x02u)
            s.bajty[packedSs2] |= 0x04u;
        if (flagi & 0x01u)
            s.bajty[packedSs2] |= 0x08u;
    }
}

void NaStanTacho(const TRekZdarzenieStare &r, TRekStanTacho &s)
{
    s.bajty.fill(0);
    s.zapisz(0, r.IdZdarzenia());
    s.zapisz(8, r.Czas());
    s.zapisz(16, static_cast<std::uint16_t>(r.Wejscia()));
    s.zapisz(20, r.LL());
    s.zapisz(24, r.czytaj<std::uint16_t>(R::kOffsetS));
    s.zapisz(26, r.czytaj<std::uint16_t>(R::kOffset166));
    s.bajty[28] = r.u8(R::kOffset168) & 3u;
    s.bajty[29] = r.u8(R::kOffset168 + 1) & 3u;
    s.bajty[30] = r.u8(R::kOffsetLE10);
    s.bajty[31] = r.u8(R::kOffsetLE10 + 2);
    s.bajty[32] = r.u8(R::kOffsetLE10 + 1);
    s.bajty[33] = r.u8(R::kOffsetLE10 + 3);
}

void SpakujAnalogi(std::span<std::uint8_t, 14> blok, std::uint8_t &bajt, std::uint32_t ax1,
                   std::uint32_t ax2, std::uint32_t ax3, std::uint32_t ax4)
{
    velmo::le::zapisz(blok.data(), ax4);
    velmo::le::zapisz(blok.data() + 4, ax3);
    velmo::le::zapisz(blok.data() + 8, ax2);
    blok[12] = static_cast<std::uint8_t>(ax1 >> 8);
    blok[13] = static_cast<std::uint8_t>(ax1 >> 16);
    bajt = static_cast<std::uint8_t>(ax1);
}

bool MaPozycje(const TRekZdarzenieStare &r)
{
    return r.SzerokoscDDMM() != 0 || r.SzerokoscUlamek() != 0 || r.DlugoscDDMM() != 0
           || r.DlugoscUlamek() != 0;
}

bool TeSamePolaPozycji(const TRekZdarzenieStare &a, const TRekZdarzenieStare &b)
{
    return a.SzerokoscDDMM() == b.SzerokoscDDMM() && a.SzerokoscUlamek() == b.SzerokoscUlamek()
           && a.DlugoscDDMM() == b.DlugoscDDMM() && a.DlugoscUlamek() == b.DlugoscUlamek();
}

std::int64_t OdlegloscZdarzen(const TRekZdarzenieStare &a, const TRekZdarzenieStare &b)
{
    if (!MaPozycje(a) || !MaPozycje(b))
        return 0;
    auto punkt = [](const TRekZdarzenieStare &r) {
        return velmo::GeoPoint{Robocze::DDMMNaStopnie(r.SzerokoscDDMM(), r.SzerokoscUlamek()),
                               Robocze::DDMMNaStopnie(r.DlugoscDDMM(), r.DlugoscUlamek())};
    };
    return velmo::roundHalfEvenToInt64(Robocze::OdlegloscKm(punkt(a), punkt(b)) * 1000.0);
}

bool StanZdarzeniaBit0(const TRekZdarzenieStare &r)
{
    return CzyBitWejscia0(r.Wejscia());
}

} // namespace PomoceEV
