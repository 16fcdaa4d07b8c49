#pragma once

#include "core/PoleLE.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstddef>
#include <cstdint>

// One device event as the server sends it and the event day files hold it: 528 bytes,
// little-endian, kept byte for byte (a record read from the stream is written to the cache
// unchanged, alignment gaps included). Every field is read and written at its offset through the
// accessors below; nothing casts the bytes to a struct. Short strings are a length byte and up to
// n cp1250 characters.
struct TRekZdarzenie
{
    static constexpr std::size_t kRozmiar = 528;

    // Offsets of the fields (the record table of the event format).
    static constexpr std::size_t kOffsetSN = 0;
    static constexpr std::size_t kOffsetCzas = 8;
    static constexpr std::size_t kOffsetCzasOd = 16;
    static constexpr std::size_t kOffsetCzasDo = 24;
    static constexpr std::size_t kOffsetDlugosc = 32;
    static constexpr std::size_t kOffsetSzerokosc = 40;
    static constexpr std::size_t kOffsetKurs = 48;
    static constexpr std::size_t kOffsetId = 52;
    static constexpr std::size_t kOffsetSU = 68;
    static constexpr std::size_t kOffsetWejscia = 72;
    static constexpr std::size_t kOffsetWyjscia = 76;
    static constexpr std::size_t kOffsetObszar = 80;
    static constexpr std::size_t kOffsetNazwaOkresu = 96;
    static constexpr std::size_t kOffsetKolorNapisuOkresu = 140;
    static constexpr std::size_t kOffsetKolorOkresu = 144;
    static constexpr std::size_t kOffsetVMin = 148;
    static constexpr std::size_t kOffsetVMax = 152;
    static constexpr std::size_t kOffsetObrotyMax = 156;
    static constexpr std::size_t kOffsetSumaZZ = 160;
    static constexpr std::size_t kOffsetGPS = 164;
    static constexpr std::size_t kOffsetPredkosc = 168;
    static constexpr std::size_t kOffsetPaliwo = 176;
    static constexpr std::size_t kOffsetZmianaPaliwa = 184;
    static constexpr std::size_t kOffsetNapiecieVM = 192;
    static constexpr std::size_t kOffsetNapiecieVR = 200;
    static constexpr std::size_t kOffsetObroty = 208;
    static constexpr std::size_t kOffsetTemperatura1 = 212;
    static constexpr std::size_t kOffsetTemperatura2 = 216;
    static constexpr std::size_t kOffsetLicznik1 = 220;
    static constexpr std::size_t kOffsetLicznik2 = 224;
    static constexpr std::size_t kOffsetLicznik3 = 228;
    static constexpr std::size_t kOffsetLicznikPaliwa = 232;
    static constexpr std::size_t kOffsetFlagi1 = 236;
    static constexpr std::size_t kOffsetFlagi2 = 240;
    static constexpr std::size_t kOffsetFlagi3 = 244;
    static constexpr std::size_t kOffsetFlagi4 = 248;
    static constexpr std::size_t kOffsetFlagi5 = 252;
    static constexpr std::size_t kOffsetKodZdarzenia = 260;
    static constexpr std::size_t kOffsetIdKorytarza = 264;
    static constexpr std::size_t kOffsetPrzyrostLicznika = 276;
    static constexpr std::size_t kOffsetSkokLicznika = 288;
    static constexpr std::size_t kOffsetSkokLicznikaPaliwa = 292;
    static constexpr std::size_t kOffsetDystansNaMagnesie = 296;
    static constexpr std::size_t kOffsetCzasNaMagnesie = 300;
    static constexpr std::size_t kOffsetTekstZdarzenia = 304;
    static constexpr std::size_t kOffsetIdSpecjalny = 468;
    static constexpr std::size_t kOffsetKodCzynnosci = 472;
    static constexpr std::size_t kOffsetMotogodziny = 476;
    static constexpr std::size_t kOffsetPrzeciazenieA = 480;
    static constexpr std::size_t kOffsetPrzeciazenieB = 482;
    static constexpr std::size_t kOffsetKlasyPrzeciazen = 484;
    static constexpr std::size_t kOffsetOBE = 488;
    static constexpr std::size_t kOffsetCKR = 489;
    static constexpr std::size_t kOffsetPrzedzialPredkosci = 490;
    static constexpr std::size_t kOffsetKategoriaB = 491;
    static constexpr std::size_t kOffsetLicznik492 = 492;
    static constexpr std::size_t kOffsetLicznik494 = 494;
    static constexpr std::size_t kOffsetKomponent = 496;
    static constexpr std::size_t kOffsetPoziomAdBlue = 520;
    static constexpr std::size_t kOffsetTankowanieAdBlue = 522;
    static constexpr std::size_t kOffsetTemperatura3 = 524;
    static constexpr std::size_t kOffsetTemperatura4 = 525;
    static constexpr std::size_t kOffsetTemperatura5 = 526;
    static constexpr std::size_t kOffsetTemperatura6 = 527;

    // Bits of Flagi1 the program interprets (bit 0 is the least significant).
    enum BitFlagi1 : int {
        F1_StanJazdy = 0,        // the event states the drive state (bit 1)
        F1_Jazda = 1,            // drive state: set = driving
        F1_ZmianaId = 2,         // Id1..Id4 changed
        F1_Tankowanie = 3,       // refuelling of ZmianaPaliwa litres
        F1_Ubytek = 4,           // fuel drain of ZmianaPaliwa litres
        F1_BrakDanych = 5,       // alone: a data gap begins; with bit 6: it ends
        F1_KoniecBraku = 6,
        F1_Temp1Max = 7,
        F1_Temp1Min = 8,
        F1_Temp2Max = 9,
        F1_Temp2Min = 10,
        F1_Obroty = 11,          // engine-speed alarm begins
        F1_ZanikZasilania = 12,
        F1_ZmianaOkresu = 13,
        F1_ZmianaObszaru = 14,
        F1_PrzekroczeniePredkosci = 15,
        F1_Granica = 16,         // border crossing: the event states the country state (bit 17)
        F1_Kraj = 17,            // set = in the home country
        F1_KorektaLicznika = 18,
        F1_PoczatekOkresu = 19,  // boundary event at the start of a computed period
        F1_KoniecOkresu = 20,    // boundary event at the end of a computed period
        F1_Przeliczenie = 21,
        F1_SkokLicznika = 22,
        F1_SkokLicznikaPaliwa = 23,
        F1_Pomiar = 24,
        F1_KlasaObrotow = 25,
        F1_Kodowane = 26,        // coded event: KodZdarzenia, TekstZdarzenia
        F1_ZmianaTacho = 27,
        F1_Magnes = 28,          // driving on a magnet
        F1_Korytarz = 29,
        F1_Uderzenie = 30,
    };
    // Bits of Flagi3.
    enum BitFlagi3 : int {
        F3_ObrotyWNormie = 0,
        F3_ZmianaKraju = 1,
        F3_PrzedzialPredkosci = 2,
        F3_KategoriaB = 3,
        F3_Komponenty = 4,
        F3_TankowanieAdBlue = 5,
        F3_Zatrzymanie = 6,
        F3_SzybkieZmianyWejscia = 7,
    };

    std::array<std::uint8_t, kRozmiar> bajty{};

    // --- raw little-endian access ---
    template <class T>
    T czytaj(std::size_t offset) const
    {
        return velmo::le::czytaj<T>(bajty.data() + offset);
    }
    template <class T>
    void zapisz(std::size_t offset, T value)
    {
        velmo::le::zapisz(bajty.data() + offset, value);
    }
    std::int32_t int32(std::size_t offset) const { return czytaj<std::int32_t>(offset); }
    void setInt32(std::size_t offset, std::int32_t value) { zapisz(offset, value); }
    double float64(std::size_t offset) const { return czytaj<double>(offset); }
    void setFloat64(std::size_t offset, double value) { zapisz(offset, value); }

    // A short string field: the bytes of its text (the length byte counts, capped at the capacity).
    QByteArray tekst(std::size_t offset, int capacity) const;
    // Writes a text cut to the capacity (bytes); the unused bytes become zero.
    void ustawTekst(std::size_t offset, int capacity, QByteArrayView text);

    // --- the fields ---
    // serial number of the vehicle's device (tag SN)
    std::int32_t SN() const { return czytaj<std::int32_t>(kOffsetSN); }
    void UstawSN(std::int32_t v) { zapisz(kOffsetSN, v); }
    // time of the event (CZ)
    double Czas() const { return czytaj<double>(kOffsetCzas); }
    void UstawCzas(double v) { zapisz(kOffsetCzas, v); }
    // start of the span of device data behind the event (TWO)
    double CzasOd() const { return czytaj<double>(kOffsetCzasOd); }
    void UstawCzasOd(double v) { zapisz(kOffsetCzasOd, v); }
    // end of that span (TWD)
    double CzasDo() const { return czytaj<double>(kOffsetCzasDo); }
    void UstawCzasDo(double v) { zapisz(kOffsetCzasDo, v); }
    // longitude in degrees (LO); 0 with Szerokosc 0 = no position
    double Dlugosc() const { return czytaj<double>(kOffsetDlugosc); }
    void UstawDlugosc(double v) { zapisz(kOffsetDlugosc, v); }
    // latitude in degrees (LA)
    double Szerokosc() const { return czytaj<double>(kOffsetSzerokosc); }
    void UstawSzerokosc(double v) { zapisz(kOffsetSzerokosc, v); }
    // course (KR)
    std::int32_t Kurs() const { return czytaj<std::int32_t>(kOffsetKurs); }
    void UstawKurs(std::int32_t v) { zapisz(kOffsetKurs, v); }
    // identifiers 1..4 (ID1..ID4); 0 or less = empty; bit 31 = packed tachograph state
    // i = 1..4
    std::int32_t Id(int i) const { return czytaj<std::int32_t>(kOffsetId + 4 * std::size_t(i - 1)); }
    void UstawId(int i, std::int32_t v) { zapisz(kOffsetId + 4 * std::size_t(i - 1), v); }
    // carried unchanged (SU)
    std::int32_t SU() const { return czytaj<std::int32_t>(kOffsetSU); }
    void UstawSU(std::int32_t v) { zapisz(kOffsetSU, v); }
    // input lines, bit n = input n+1 (IN)
    std::uint32_t Wejscia() const { return czytaj<std::uint32_t>(kOffsetWejscia); }
    void UstawWejscia(std::uint32_t v) { zapisz(kOffsetWejscia, v); }
    // output lines, bit n = output n+1 (OU)
    std::uint32_t Wyjscia() const { return czytaj<std::uint32_t>(kOffsetWyjscia); }
    void UstawWyjscia(std::uint32_t v) { zapisz(kOffsetWyjscia, v); }
    // areas 1..4 containing the position (OB1..OB4); 0 or less = empty
    // i = 1..4
    std::int32_t Obszar(int i) const { return czytaj<std::int32_t>(kOffsetObszar + 4 * std::size_t(i - 1)); }
    void UstawObszar(int i, std::int32_t v) { zapisz(kOffsetObszar + 4 * std::size_t(i - 1), v); }
    // name of the advanced period in force (OKR)
    QByteArray NazwaOkresu() const { return tekst(kOffsetNazwaOkresu, 40); }
    void UstawNazwaOkresu(QByteArrayView v) { ustawTekst(kOffsetNazwaOkresu, 40, v); }
    // text colour of the period, Windows RGB (OKN)
    std::int32_t KolorNapisuOkresu() const { return czytaj<std::int32_t>(kOffsetKolorNapisuOkresu); }
    void UstawKolorNapisuOkresu(std::int32_t v) { zapisz(kOffsetKolorNapisuOkresu, v); }
    // background colour of the period, Windows RGB (OKT)
    std::int32_t KolorOkresu() const { return czytaj<std::int32_t>(kOffsetKolorOkresu); }
    void UstawKolorOkresu(std::int32_t v) { zapisz(kOffsetKolorOkresu, v); }
    // lowest speed since the previous event, km/h (VMIN)
    std::int32_t VMin() const { return czytaj<std::int32_t>(kOffsetVMin); }
    void UstawVMin(std::int32_t v) { zapisz(kOffsetVMin, v); }
    // highest speed since the previous event, km/h (VMAX)
    std::int32_t VMax() const { return czytaj<std::int32_t>(kOffsetVMax); }
    void UstawVMax(std::int32_t v) { zapisz(kOffsetVMax, v); }
    // highest engine speed since the previous event, rpm (RMAX)
    std::int32_t ObrotyMax() const { return czytaj<std::int32_t>(kOffsetObrotyMax); }
    void UstawObrotyMax(std::int32_t v) { zapisz(kOffsetObrotyMax, v); }
    // an amount accumulated since the previous event (ZZ)
    std::int32_t SumaZZ() const { return czytaj<std::int32_t>(kOffsetSumaZZ); }
    void UstawSumaZZ(std::int32_t v) { zapisz(kOffsetSumaZZ, v); }
    // GPS reception value (GPS)
    std::int32_t GPS() const { return czytaj<std::int32_t>(kOffsetGPS); }
    void UstawGPS(std::int32_t v) { zapisz(kOffsetGPS, v); }
    // speed at the event, km/h (VV)
    std::int32_t Predkosc() const { return czytaj<std::int32_t>(kOffsetPredkosc); }
    void UstawPredkosc(std::int32_t v) { zapisz(kOffsetPredkosc, v); }
    // fuel level, litres (PAL)
    double Paliwo() const { return czytaj<double>(kOffsetPaliwo); }
    void UstawPaliwo(double v) { zapisz(kOffsetPaliwo, v); }
    // litres refuelled (bit 3) or drained (bit 4) (SKP)
    double ZmianaPaliwa() const { return czytaj<double>(kOffsetZmianaPaliwa); }
    void UstawZmianaPaliwa(double v) { zapisz(kOffsetZmianaPaliwa, v); }
    // supply voltage (VM)
    double NapiecieVM() const { return czytaj<double>(kOffsetNapiecieVM); }
    void UstawNapiecieVM(double v) { zapisz(kOffsetNapiecieVM, v); }
    // backup voltage (VR)
    double NapiecieVR() const { return czytaj<double>(kOffsetNapiecieVR); }
    void UstawNapiecieVR(double v) { zapisz(kOffsetNapiecieVR, v); }
    // engine speed, rpm (RPM)
    std::int32_t Obroty() const { return czytaj<std::int32_t>(kOffsetObroty); }
    void UstawObroty(std::int32_t v) { zapisz(kOffsetObroty, v); }
    // temperature 1 (T1)
    std::int32_t Temperatura1() const { return czytaj<std::int32_t>(kOffsetTemperatura1); }
    void UstawTemperatura1(std::int32_t v) { zapisz(kOffsetTemperatura1, v); }
    // temperature 2 (T2)
    std::int32_t Temperatura2() const { return czytaj<std::int32_t>(kOffsetTemperatura2); }
    void UstawTemperatura2(std::int32_t v) { zapisz(kOffsetTemperatura2, v); }
    // distance counter 1, metres (D1)
    std::int32_t Licznik1() const { return czytaj<std::int32_t>(kOffsetLicznik1); }
    void UstawLicznik1(std::int32_t v) { zapisz(kOffsetLicznik1, v); }
    // distance counter 2, metres (D2)
    std::int32_t Licznik2() const { return czytaj<std::int32_t>(kOffsetLicznik2); }
    void UstawLicznik2(std::int32_t v) { zapisz(kOffsetLicznik2, v); }
    // distance counter 3, metres (D3)
    std::int32_t Licznik3() const { return czytaj<std::int32_t>(kOffsetLicznik3); }
    void UstawLicznik3(std::int32_t v) { zapisz(kOffsetLicznik3, v); }
    // fuel counter, tenths of a litre (LP)
    std::int32_t LicznikPaliwa() const { return czytaj<std::int32_t>(kOffsetLicznikPaliwa); }
    void UstawLicznikPaliwa(std::int32_t v) { zapisz(kOffsetLicznikPaliwa, v); }
    // event-kind bits (TG1)
    std::uint32_t Flagi1() const { return czytaj<std::uint32_t>(kOffsetFlagi1); }
    void UstawFlagi1(std::uint32_t v) { zapisz(kOffsetFlagi1, v); }
    // change marks of the input lines (TG2)
    std::uint32_t Flagi2() const { return czytaj<std::uint32_t>(kOffsetFlagi2); }
    void UstawFlagi2(std::uint32_t v) { zapisz(kOffsetFlagi2, v); }
    // further event-kind bits (TG3)
    std::uint32_t Flagi3() const { return czytaj<std::uint32_t>(kOffsetFlagi3); }
    void UstawFlagi3(std::uint32_t v) { zapisz(kOffsetFlagi3, v); }
    // further event-kind bits (TG4)
    std::uint32_t Flagi4() const { return czytaj<std::uint32_t>(kOffsetFlagi4); }
    void UstawFlagi4(std::uint32_t v) { zapisz(kOffsetFlagi4, v); }
    // further event-kind bits (TG5)
    std::uint32_t Flagi5() const { return czytaj<std::uint32_t>(kOffsetFlagi5); }
    void UstawFlagi5(std::uint32_t v) { zapisz(kOffsetFlagi5, v); }
    // code of a coded event (KEID)
    std::int32_t KodZdarzenia() const { return czytaj<std::int32_t>(kOffsetKodZdarzenia); }
    void UstawKodZdarzenia(std::int32_t v) { zapisz(kOffsetKodZdarzenia, v); }
    // corridor: 0 none, below -99999 a toll road (IDKR)
    std::int32_t IdKorytarza() const { return czytaj<std::int32_t>(kOffsetIdKorytarza); }
    void UstawIdKorytarza(std::int32_t v) { zapisz(kOffsetIdKorytarza, v); }
    // increments of counters 1..3 at an odometer correction (filled on reading)
    // i = 1..3
    std::int32_t PrzyrostLicznika(int i) const { return czytaj<std::int32_t>(kOffsetPrzyrostLicznika + 4 * std::size_t(i - 1)); }
    void UstawPrzyrostLicznika(int i, std::int32_t v) { zapisz(kOffsetPrzyrostLicznika + 4 * std::size_t(i - 1), v); }
    // size of an odometer jump (filled on reading)
    std::int32_t SkokLicznika() const { return czytaj<std::int32_t>(kOffsetSkokLicznika); }
    void UstawSkokLicznika(std::int32_t v) { zapisz(kOffsetSkokLicznika, v); }
    // size of a fuel-counter jump (filled on reading)
    std::int32_t SkokLicznikaPaliwa() const { return czytaj<std::int32_t>(kOffsetSkokLicznikaPaliwa); }
    void UstawSkokLicznikaPaliwa(std::int32_t v) { zapisz(kOffsetSkokLicznikaPaliwa, v); }
    // metres driven without the odometer signal (filled on reading)
    std::int32_t DystansNaMagnesie() const { return czytaj<std::int32_t>(kOffsetDystansNaMagnesie); }
    void UstawDystansNaMagnesie(std::int32_t v) { zapisz(kOffsetDystansNaMagnesie, v); }
    // minutes of the odometer alarm (filled on reading)
    std::int32_t CzasNaMagnesie() const { return czytaj<std::int32_t>(kOffsetCzasNaMagnesie); }
    void UstawCzasNaMagnesie(std::int32_t v) { zapisz(kOffsetCzasNaMagnesie, v); }
    // text of the defined event (KET)
    QByteArray TekstZdarzenia() const { return tekst(kOffsetTekstZdarzenia, 160); }
    void UstawTekstZdarzenia(QByteArrayView v) { ustawTekst(kOffsetTekstZdarzenia, 160, v); }
    // the packed tachograph state word (filled on reading)
    std::int32_t IdSpecjalny() const { return czytaj<std::int32_t>(kOffsetIdSpecjalny); }
    void UstawIdSpecjalny(std::int32_t v) { zapisz(kOffsetIdSpecjalny, v); }
    // the analysed driver's activity, written by the working-time reports into their own lists
    std::int32_t KodCzynnosci() const { return czytaj<std::int32_t>(kOffsetKodCzynnosci); }
    void UstawKodCzynnosci(std::int32_t v) { zapisz(kOffsetKodCzynnosci, v); }
    // engine-hours counter (MTH)
    std::int32_t Motogodziny() const { return czytaj<std::int32_t>(kOffsetMotogodziny); }
    void UstawMotogodziny(std::int32_t v) { zapisz(kOffsetMotogodziny, v); }
    // acceleration along the vehicle (UA2)
    std::int16_t PrzeciazenieA() const { return czytaj<std::int16_t>(kOffsetPrzeciazenieA); }
    void UstawPrzeciazenieA(std::int16_t v) { zapisz(kOffsetPrzeciazenieA, v); }
    // acceleration across the vehicle (UA3)
    std::int16_t PrzeciazenieB() const { return czytaj<std::int16_t>(kOffsetPrzeciazenieB); }
    void UstawPrzeciazenieB(std::int16_t v) { zapisz(kOffsetPrzeciazenieB, v); }
    // strength classes of the two readings (DD1)
    std::int32_t KlasyPrzeciazen() const { return czytaj<std::int32_t>(kOffsetKlasyPrzeciazen); }
    void UstawKlasyPrzeciazen(std::int32_t v) { zapisz(kOffsetKlasyPrzeciazen, v); }
    // weighted by time in the eco-driving report (OBE)
    std::uint8_t OBE() const { return czytaj<std::uint8_t>(kOffsetOBE); }
    void UstawOBE(std::uint8_t v) { zapisz(kOffsetOBE, v); }
    // country of the position (CKR)
    std::uint8_t CKR() const { return czytaj<std::uint8_t>(kOffsetCKR); }
    void UstawCKR(std::uint8_t v) { zapisz(kOffsetCKR, v); }
    // speed band 0..3 (PVS)
    std::uint8_t PrzedzialPredkosci() const { return czytaj<std::uint8_t>(kOffsetPrzedzialPredkosci); }
    void UstawPrzedzialPredkosci(std::uint8_t v) { zapisz(kOffsetPrzedzialPredkosci, v); }
    // category 1..5
    std::uint8_t KategoriaB() const { return czytaj<std::uint8_t>(kOffsetKategoriaB); }
    void UstawKategoriaB(std::uint8_t v) { zapisz(kOffsetKategoriaB, v); }
    // seconds summed over an interval
    std::uint16_t Licznik492() const { return czytaj<std::uint16_t>(kOffsetLicznik492); }
    void UstawLicznik492(std::uint16_t v) { zapisz(kOffsetLicznik492, v); }
    // seconds summed over an interval
    std::uint16_t Licznik494() const { return czytaj<std::uint16_t>(kOffsetLicznik494); }
    void UstawLicznik494(std::uint16_t v) { zapisz(kOffsetLicznik494, v); }
    // components 1..6 at a component change; the list ends at the first 0
    // i = 1..6
    std::int32_t Komponent(int i) const { return czytaj<std::int32_t>(kOffsetKomponent + 4 * std::size_t(i - 1)); }
    void UstawKomponent(int i, std::int32_t v) { zapisz(kOffsetKomponent + 4 * std::size_t(i - 1), v); }
    // AdBlue level
    std::int16_t PoziomAdBlue() const { return czytaj<std::int16_t>(kOffsetPoziomAdBlue); }
    void UstawPoziomAdBlue(std::int16_t v) { zapisz(kOffsetPoziomAdBlue, v); }
    // AdBlue refilled
    std::int16_t TankowanieAdBlue() const { return czytaj<std::int16_t>(kOffsetTankowanieAdBlue); }
    void UstawTankowanieAdBlue(std::int16_t v) { zapisz(kOffsetTankowanieAdBlue, v); }
    // temperature 3 (T3)
    std::int8_t Temperatura3() const { return czytaj<std::int8_t>(kOffsetTemperatura3); }
    void UstawTemperatura3(std::int8_t v) { zapisz(kOffsetTemperatura3, v); }
    // temperature 4 (T4)
    std::int8_t Temperatura4() const { return czytaj<std::int8_t>(kOffsetTemperatura4); }
    void UstawTemperatura4(std::int8_t v) { zapisz(kOffsetTemperatura4, v); }
    // temperature 5 (T5)
    std::int8_t Temperatura5() const { return czytaj<std::int8_t>(kOffsetTemperatura5); }
    void UstawTemperatura5(std::int8_t v) { zapisz(kOffsetTemperatura5, v); }
    // temperature 6 (T6)
    std::int8_t Temperatura6() const { return czytaj<std::int8_t>(kOffsetTemperatura6); }
    void UstawTemperatura6(std::int8_t v) { zapisz(kOffsetTemperatura6, v); }

    bool Flaga1(int bit) const { return (Flagi1() >> bit) & 1u; }
    bool Flaga3(int bit) const { return (Flagi3() >> bit) & 1u; }
    void UstawFlage1(int bit, bool on) { UstawFlagi1(on ? Flagi1() | (1u << bit) : Flagi1() & ~(1u << bit)); }
    void UstawFlage3(int bit, bool on) { UstawFlagi3(on ? Flagi3() | (1u << bit) : Flagi3() & ~(1u << bit)); }
    // Input line k (1-based) is on / changed its state at this event.
    bool Wejscie(int k) const { return (Wejscia() >> (k - 1)) & 1u; }
    bool ZmianaWejscia(int k) const { return (Flagi2() >> (k - 1)) & 1u; }

    // The day of the record: the whole part of Czas.
    std::int64_t Dzien() const;

    // PomoceEV.WyczyscZdarzenie
    void Wyczysc() { bajty.fill(0); }
    bool operator==(const TRekZdarzenie &) const = default;
};
static_assert(sizeof(TRekZdarzenie) == TRekZdarzenie::kRozmiar);
