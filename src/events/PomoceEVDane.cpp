#include "events/PomoceEVDane.h"

#include "core/DateTime.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeUrzadzenia.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace PomoceEV {

namespace {

struct Pozycja
{
    std::uint8_t rozmiar;
    const char *nazwa; // UTF-8
};

// Index = identifier; 0 is no item.
constexpr std::array<Pozycja, kOstatniaDana + 1> kKatalog = {{
        {0, ""},
        {1, "Wejścia 1..8"},
        {2, "Wejścia 1..16"},
        {3, "Wejścia 1..24"},
        {4, "Wejścia 1..32"},
        {1, "Wyjścia"},
        {2, "Operator GSM"},
        {1, "Poziom GSM"},
        {1, "Napięcie zasilania"},
        {1, "Termometr cyfrowy 1"},
        {1, "Termometr cyfrowy 2"},
        {1, "Termometr cyfrowy 3"},
        {1, "Termometr cyfrowy 4"},
        {1, "Temperatura silnika"},
        {2, "Paliwo ANA1"},
        {2, "Paliwo ANA2"},
        {2, "Paliwo ANA3"},
        {2, "Poziom paliwa MPP"},
        {2, "Poziom paliwa CAN"},
        {4, "Licznik paliwa CAN"},
        {4, "Licznik kilometrów"},
        {4, "Licznik kilometrów CAN"},
        {2, "RPM L7"},
        {2, "RPM L8"},
        {2, "RPM L9"},
        {2, "RPM L10"},
        {2, "RPM CAN"},
        {2, "Hz L7"},
        {2, "Hz L8"},
        {2, "Hz L9"},
        {2, "Hz L10"},
        {1, "Prędkość"},
        {1, "Prędkość CAN"},
        {2, "Identyfikacja"},
        {2, "Identyfikacja2"},
        {2, "Tacho: Kierowca1"},
        {2, "Tacho: Kierowca2"},
        {6, "Tacho: Dane czasów pracy"},
        {4, "Motogodziny"},
        {5, "Nacisk na osie"},
        {1, "Obciążenie silnika"},
        {1, "Nacisk na pedał gazu"},
        {1, "Poziom ADBlue"},
        {1, "GPS Ilość satelit"},
        {4, "Licznik aktywacji We9"},
        {4, "Licznik aktywacji We10"},
        {4, "Licznik aktywacji We11"},
        {4, "Licznik aktywacji We12"},
        {4, "Liczba hamowań"},
        {4, "Liczba przyspieszeń"},
        {4, "Liczba pedału w podłodze"},
        {4, "Liczba agresywnego gazu"},
        {1, "Wersja firmwaru"},
        {3, "Komunikator (tylko RQ1)"},
        {1, "Termometr cyfrowy 5"},
        {1, "Termometr cyfrowy 6"},
        {6, "Podstawa: Oper;GSM;GPS;Nap;Ver"},
        {2, "Zwiększona precyzja pozycji GPS"},
        {21, "Debug"},
        {2, "Id naczepy"},
        {3, "RFID 1"},
        {3, "RFID 2"},
        {3, "RFID 3"},
        {1, "RFTemp 1"},
        {2, "Km do serwisu"},
        {2, "Dni do serwisu"},
        {2, "Tech: FlashAktInd"},
        {6, "Tacho: Dodatkowe dane kier1"},
        {6, "Tacho: Dodatkowe dane kier2"},
        {2, "Przysp / hamow"},
        {4, "Licznik paliwa CANx10"},
        {1, "Wysokość (GPS)"},
        {4, "Tacho: Kierowca1 (32bit)"},
        {4, "Tacho: Kierowca2 (32bit)"},
        {8, "Tech: Status pamięci flash"},
        {3, "Akcelerator: chwilowe przeciążenia"},
        {4, "Licznik kilometrów (x5m) CAN"},
        {6, "SensorBLE v1"},
        {27, "Zaawansowane dane3 tacho kier1"},
        {27, "Zaawansowane dane3 tacho kier2"},
        {2, "Waga tira z naczepami"},
        {1, "Obciążenie retardera"},
        {8, "Tacho: Karta kierowcy1"},
        {8, "Tacho: Karta kierowcy2"},
        {29, "Zaawansowane dane4 tacho kier1"},
        {29, "Zaawansowane dane4 tacho kier2"},
        {130, "Debug2 (nie dodawac!)"},
        {8, "GPS/GLONASS SNR"},
        {2, "Wysokość barometryczna"},
        {3, "Temp1,2 x10"},
}};

constexpr int kDanaPodstawowa = 56;
constexpr int kDanaWagi = 80;
// An area whose byte 0 is this or more holds nothing.
constexpr int kGranicaDlugosci = 170;

std::once_flag g_nazwyRaz;
std::array<QString, kOstatniaDana + 1> g_nazwy;

void wypelnijNazwy()
{
    std::call_once(g_nazwyRaz, [] {
        for (std::size_t i = 1; i < kKatalog.size(); ++i)
            g_nazwy[i] = Robocze::TekstUI(QString::fromUtf8(kKatalog[i].nazwa));
    });
}

} // namespace

void InicjujKatalogDanych()
{
    wypelnijNazwy();
}

int WartoscZTablicyPozycji(int id)
{
    return id >= 1 && id <= kOstatniaDana ? kKatalog[std::size_t(id)].rozmiar : 0;
}

QString NazwaDanej(int id)
{
    if (id < 1 || id > kOstatniaDana)
        return {};
    wypelnijNazwy();
    return g_nazwy[std::size_t(id)];
}

int ZnajdzDanaWBloku(std::span<const std::uint8_t> area, int id)
{
    if (area.empty())
        return 0;
    const int n = area[0];
    if (n >= kGranicaDlugosci)
        return 0;
    // offset 0 is never an item, so 0 can stand for "absent"
    for (int offset = int(kOffsetObszaruDanych); offset < n && offset < int(area.size());) {
        const int here = area[std::size_t(offset)];
        if (here == id)
            return offset;
        const int size = WartoscZTablicyPozycji(here);
        if (size == 0)
            return 0; // what follows an unknown identifier cannot be found
        offset += size + 1;
    }
    return 0;
}

std::int64_t WartoscDanej(std::span<const std::uint8_t> area, int offset)
{
    if (offset < 0 || std::size_t(offset) >= area.size())
        return 0;
    const int id = area[std::size_t(offset)];
    const int size = WartoscZTablicyPozycji(id);
    if (size > 4)
        return 0;
    std::int64_t v = 0;
    for (int i = 1; i <= size; ++i) {
        const std::size_t at = std::size_t(offset + i);
        v = (v << 8) | (at < area.size() ? area[at] : 0);
    }
    return id == kDanaWagi ? v * 10 : v;
}

std::int64_t DanaZBloku(std::span<const std::uint8_t> area, int id)
{
    const int offset = ZnajdzDanaWBloku(area, id);
    return offset == 0 ? 0 : WartoscDanej(area, offset);
}

std::int64_t ZnajdzIDekodujDana(std::span<const std::uint8_t> area, int slot)
{
    static constexpr int kSlot1[] = {72, 35, 33};
    static constexpr int kSlot2[] = {73, 36, 34};
    if (slot != 1 && slot != 2)
        return 0;
    for (int id : slot == 1 ? kSlot1 : kSlot2) {
        const int offset = ZnajdzDanaWBloku(area, id);
        if (offset != 0)
            return WartoscDanej(area, offset);
    }
    return 0;
}

double NapiecieZDanej56(std::span<const std::uint8_t> area)
{
    const int offset = ZnajdzDanaWBloku(area, kDanaPodstawowa);
    if (offset == 0)
        return 0.0;
    auto at = [&](int i) -> std::uint8_t {
        const std::size_t p = std::size_t(offset + i);
        return p < area.size() ? area[p] : 0;
    };
    const std::uint8_t raw = at(4);
    const int version = at(6);
    // the newer firmware sends the backup battery's voltage in the low range
    const bool battery = Robocze::CzyWersjaUrz80_160(version) && raw < 16;
    return Robocze::NapiecieZBajtu(raw, version, battery, false);
}

bool CzyDanaTemperatura(int id)
{
    return (id >= 9 && id <= 13) || id == 54 || id == 55 || id == 63;
}

int WartoscZeZnakiem(int raw, std::int32_t sn)
{
    return Robocze::TemperaturaZeZnakiem(raw, sn);
}

int WartoscZeZnakiemDomyslna(int raw)
{
    return Robocze::TemperaturaZeZnakiem(raw, 0);
}

std::int64_t WartoscKanalu(const TRekZdarzenieStare &record, int slot)
{
    if (slot != 1 && slot != 2)
        return 0;
    if (record.BlokDanych) {
        const std::int64_t fromBlock = ZnajdzIDekodujDana(ObszarDanych(*record.BlokDanych), slot);
        if (fromBlock != 0)
            return fromBlock;
    }
    return record.czytaj<std::uint16_t>(slot == 1 ? TRekZdarzenieStare::kOffsetS
                                                  : TRekZdarzenieStare::kOffset166);
}

int KlasaWartosci(std::int32_t engineSpeed, std::int32_t inputs)
{
    if ((inputs & 1) == 0 || engineSpeed < 0)
        return 0;
    return engineSpeed > 899 ? 2 : 1;
}

double ProcentLubWartosc(double value, double percent)
{
    return percent > 0 ? value * percent / 100.0 : value;
}

int ProcentZCharakterystyki(int raw)
{
    struct Odcinek
    {
        int doWartosci; // the last raw value of the piece
        double a, b;
    };
    static constexpr Odcinek kOdcinki[] = {
            {90, 0.355, -22},     {118, 0.2326, -7.6}, {161, 0.1923, -1.15},
            {266, 0.1889, -0.38}, {319, 0.2, -5.3},    {368, 0.238, -17.85},
    };
    double a = 0.25, b = -22.75; // above 368
    for (const Odcinek &o : kOdcinki) {
        if (raw <= o.doWartosci) {
            a = o.a;
            b = o.b;
            break;
        }
    }
    const std::int64_t v = velmo::roundHalfEvenToInt64(a * raw + b);
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, 100));
}

} // namespace PomoceEV
