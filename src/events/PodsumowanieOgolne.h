#pragma once

#include "core/DateTime.h"
#include "core/PoleLE.h"
#include "core/RoboczeUrzadzenia.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// One refuel of a joined daily sum (the list that TankowaniaDni refers to) and of the summary's own
// list of its first four refuels.
struct TWpisTankowania
{
    TDateTime Czas = 0;       // 0 = entry not in use
    std::int32_t Licznik2 = 0; // distance counter 2 at the refuel
    std::int16_t Litry10 = 0;  // litres times 10, rounded
    friend bool operator==(const TWpisTankowania &, const TWpisTankowania &) = default;
};

// The input statistics of one input line.
struct TStatystykaWejscia
{
    std::int32_t Wlaczenia = 0;          // change marks with the line on
    std::int16_t Wylaczenia = 0;         // change marks with the line off
    std::int16_t PrzyrostMotogodzin = 0; // engine-hours increase while on
    double CzasWlaczenia = 0;            // days with the line on
    std::int32_t DystansWlaczenia = 0;   // distance with the line on
    std::int32_t PaliwoWlaczenia = 0;    // fuel counter increase (tenths of a litre) while on
    friend bool operator==(const TStatystykaWejscia &, const TStatystykaWejscia &) = default;
};

// Drives of one length class.
struct TKlasaJazd
{
    std::int16_t Liczba = 0;
    std::int32_t Dystans = 0; // by Licznik2
    std::int32_t Czas = 0;    // seconds
    friend bool operator==(const TKlasaJazd &, const TKlasaJazd &) = default;
};

// The general summary of a vehicle's events over a range: 7256 bytes kept as their file image, every
// field read and written at its offset. The image is also what the daily-sum caches store, so the
// bytes of the two kinds of in-memory references are never file content: the text of each
// interpretation element of the defined-event entries and the list of refuels of a joined daily
// sum live beside the image, and the image holds 0 at their places whatever was read into it.
class TRekEV_PodsumowanieOgolne
{
public:
    static constexpr std::size_t kRozmiar = 7256;
    static constexpr int kWejscia = 32, kKody = 32, kElementy = 16, kKlasyJazd = 5,
                         kTankowania = 4;
    static constexpr std::size_t kOffsetStatystykiWejsc = 264, kRozmiarStatystyki = 24;
    static constexpr std::size_t kOffsetKodyZdarzen = 1140, kRozmiarKodu = 180;
    static constexpr std::size_t kOffsetElementowKodu = 52, kRozmiarElementu = 8;
    static constexpr std::size_t kOffsetKlasyJazd = 7068, kRozmiarKlasy = 12;
    static constexpr std::size_t kOffsetListaTankowan = 7144, kRozmiarTankowania = 16;
    static constexpr std::size_t kOffsetTankowaniaDni = 7208;
    static constexpr std::size_t kOffsetPrzeciazeniaA = 6932, kOffsetPrzeciazeniaB = 6944;
    static constexpr std::size_t kOffsetCzasWPrzedzialach = 6988, kOffsetDystansWPrzedzialach = 7004;
    static constexpr std::size_t kOffsetCzasWKategoriach = 7020, kOffsetSerwer6964 = 6964;
    static constexpr std::size_t kOffsetSerwer7212 = 7212, kRozmiarSerwer7212 = 24;

    using Obraz = std::array<std::uint8_t, kRozmiar>;

    // A record of zero bytes (EVObliczenia::ZerujPodsumowanie gives the starting values).
    TRekEV_PodsumowanieOgolne() { m_obraz.fill(0); }

    const Obraz &obraz() const { return m_obraz; }
    Obraz &obraz() { return m_obraz; }
    // The file image: the fields, with 0 at the places of the references.
    QByteArray bajty() const;
    // Takes the first 7256 bytes as the fields; the references are not read (texts empty, no refuel
    // list). False, record unchanged, when there are fewer bytes.
    bool ustawBajty(QByteArrayView bytes);

    template<class T>
    T czytaj(std::size_t offset) const
    {
        return velmo::le::czytaj<T>(m_obraz.data() + offset);
    }
    template<class T>
    void zapisz(std::size_t offset, T value)
    {
        velmo::le::zapisz<T>(m_obraz.data() + offset, value);
    }

#define VELMO_POLE(Typ, Nazwa, Offset)                                                             \
    static constexpr std::size_t kOffset##Nazwa = Offset;                                          \
    Typ Nazwa() const                                                                              \
    {                                                                                              \
        return czytaj<Typ>(Offset);                                                                \
    }                                                                                              \
    void Ustaw##Nazwa(Typ v)                                                                       \
    {                                                                                              \
        zapisz<Typ>(Offset, v);                                                                    \
    }

    VELMO_POLE(TDateTime, Poczatek, 0)
    VELMO_POLE(TDateTime, Koniec, 8)
    VELMO_POLE(double, CzasJazdy, 16)
    VELMO_POLE(double, CzasOkresu, 24)
    VELMO_POLE(double, CzasWKraju, 32)
    VELMO_POLE(double, CzasZaGranica, 40)
    VELMO_POLE(double, CzasPostojuNaZaplonie, 48)
    VELMO_POLE(std::int32_t, LicznikPoczatek, 56)
    VELMO_POLE(std::int32_t, LicznikKoniec, 60)
    VELMO_POLE(std::int32_t, Dystans, 64)
    VELMO_POLE(std::int32_t, SumaPrzyrostow, 68)
    VELMO_POLE(double, PaliwoPoczatek, 72)
    VELMO_POLE(double, PaliwoKoniec, 80)
    VELMO_POLE(double, Tankowania, 88)
    VELMO_POLE(double, Serwer96, 96)
    VELMO_POLE(double, Ubytki, 104)
    VELMO_POLE(double, ZuzyciePoziom, 112)
    VELMO_POLE(double, ZuzyciePostojPoziom, 120)
    VELMO_POLE(double, ZuzyciePoziomSurowe, 128)
    VELMO_POLE(double, SrednieZuzyciePoziom, 136)
    VELMO_POLE(std::int32_t, LiczbaTankowan, 144)
    VELMO_POLE(std::int32_t, Serwer148, 148)
    VELMO_POLE(std::int32_t, LiczbaUbytkow, 152)
    VELMO_POLE(double, LicznikPaliwaPoczatek, 160)
    VELMO_POLE(double, LicznikPaliwaKoniec, 168)
    VELMO_POLE(double, ZuzycieLicznik, 176)
    VELMO_POLE(double, ZuzyciePostojLicznik, 184)
    VELMO_POLE(double, SrednieZuzycieLicznik, 192)
    VELMO_POLE(std::int32_t, MaxPredkoscAlarmu, 200)
    VELMO_POLE(std::int32_t, SredniaPredkosc, 204)
    VELMO_POLE(std::int32_t, MaxObroty, 208)
    VELMO_POLE(std::int32_t, LiczbaAlarmowObrotow, 212)
    VELMO_POLE(std::int32_t, LiczbaAlarmowPredkosci, 216)
    VELMO_POLE(std::int32_t, SredniGPS, 220)
    VELMO_POLE(std::int32_t, ProcentDanych, 224)
    VELMO_POLE(std::int32_t, LiczbaB12, 228)
    VELMO_POLE(std::int32_t, LiczbaSkokowLicznika, 232)
    VELMO_POLE(std::int32_t, LiczbaSkokowLicznikaPaliwa, 236)
    VELMO_POLE(std::int32_t, LiczbaJazdNaMagnesie, 240)
    VELMO_POLE(std::int32_t, SumaDystansuNaMagnesie, 244)
    VELMO_POLE(std::int32_t, SumaSkokowLicznika, 248)
    VELMO_POLE(std::int32_t, SumaSkokowLicznikaPaliwa, 252)
    VELMO_POLE(std::int32_t, LiczbaAlarmowTemperatury, 256)
    VELMO_POLE(std::int32_t, KolorNapisuGrupy, 1076)
    VELMO_POLE(std::int32_t, KolorGrupy, 1080)
    VELMO_POLE(double, CzasJalowy, 1088)
    VELMO_POLE(double, CzasJazdyBezJalowego, 1096)
    VELMO_POLE(double, PaliwoJalowyLicznik, 1104)
    VELMO_POLE(double, PaliwoBezJalowegoLicznik, 1112)
    VELMO_POLE(double, PaliwoJalowyPoziom, 1120)
    VELMO_POLE(double, PaliwoBezJalowegoPoziom, 1128)
    VELMO_POLE(std::int32_t, LiczbaB27, 1136)
    VELMO_POLE(std::int32_t, MinutyOkresu, 6900)
    VELMO_POLE(std::int32_t, MinutyJazdy, 6904)
    VELMO_POLE(std::uint8_t, Pierwszy, 6908)
    VELMO_POLE(std::int32_t, Serwer6912, 6912)
    VELMO_POLE(std::int32_t, IdGrupy, 6916)
    VELMO_POLE(std::int32_t, MaxPredkosc, 6920)
    VELMO_POLE(std::int32_t, DystansWKraju, 6924)
    VELMO_POLE(std::int32_t, PrzyrostMotogodzin, 6928)
    VELMO_POLE(std::uint16_t, IdGrupy1Nisko, 6956)
    VELMO_POLE(std::uint16_t, IdGrupy2Nisko, 6958)
    VELMO_POLE(std::uint8_t, StalyCKR, 6960)
    VELMO_POLE(std::int32_t, CzasAlarmowObrotow, 6984)
    VELMO_POLE(std::int32_t, PedalKrotkoLiczba, 7040)
    VELMO_POLE(std::int32_t, PedalDlugoLiczba, 7044)
    VELMO_POLE(std::int32_t, PedalKrotkoCzas, 7048)
    VELMO_POLE(std::int32_t, PedalDlugoCzas, 7052)
    VELMO_POLE(std::int32_t, CzasWKategoriiInnej, 7056)
    VELMO_POLE(std::int32_t, SumaLicznik492, 7060)
    VELMO_POLE(std::int32_t, SumaLicznik494, 7064)
    VELMO_POLE(std::int16_t, DlugieJazdyLiczba, 7128)
    VELMO_POLE(std::int32_t, DlugieJazdyCzas, 7132)
    VELMO_POLE(std::int32_t, NajdluzszaJazdaDystans, 7136)
    VELMO_POLE(std::int32_t, NajdluzszaJazdaCzas, 7140)
    VELMO_POLE(std::int16_t, AdBluePoczatek, 7236)
    VELMO_POLE(std::int16_t, AdBlueKoniec, 7238)
    VELMO_POLE(std::int16_t, TankowaniaAdBlue, 7240)
    VELMO_POLE(std::int16_t, ZuzycieAdBlue, 7242)
    VELMO_POLE(std::int16_t, LiczbaTankowanAdBlue, 7244)
    VELMO_POLE(std::int16_t, IdGrupy1Wysoko, 7246)
    VELMO_POLE(std::int16_t, IdGrupy2Wysoko, 7248)
    VELMO_POLE(std::int32_t, DystansTempomat, 7252)

#undef VELMO_POLE

    // The group name (string[40] at 1032): "ALL" for a whole-vehicle daily sum.
    static constexpr std::size_t kOffsetNazwaGrupy = 1032;
    static constexpr int kNazwaGrupy = 40;
    QByteArray NazwaGrupy() const { return tekst(kOffsetNazwaGrupy, kNazwaGrupy); }
    void UstawNazwaGrupy(QByteArrayView v) { ustawTekst(kOffsetNazwaGrupy, kNazwaGrupy, v); }

    // Input line k = 1..32.
    TStatystykaWejscia StatystykaWejscia(int k) const;
    void UstawStatystykaWejscia(int k, const TStatystykaWejscia &s);

    // Defined-event entry i = 1..32: the code (0 = free), a name, the count and the interpretation
    // elements of the events' texts.
    std::int32_t KodZdarzenia(int i) const { return czytaj<std::int32_t>(offsetKodu(i)); }
    void UstawKodZdarzenia(int i, std::int32_t kod) { zapisz(offsetKodu(i), kod); }
    static constexpr int kNazwaKodu = 40;
    QByteArray NazwaKodu(int i) const { return tekst(offsetKodu(i) + 4, kNazwaKodu); }
    void UstawNazwaKodu(int i, QByteArrayView v) { ustawTekst(offsetKodu(i) + 4, kNazwaKodu, v); }
    std::int32_t LiczbaKodu(int i) const { return czytaj<std::int32_t>(offsetKodu(i) + 48); }
    void UstawLiczbaKodu(int i, std::int32_t n) { zapisz(offsetKodu(i) + 48, n); }
    // Element texts live beside the image; their kinds are the 32-bit words of the image.
    Robocze::TRekRQInfo_Interp InterpKodu(int i) const;
    void UstawInterpKodu(int i, const Robocze::TRekRQInfo_Interp &elements);

    // Length class 1..5.
    TKlasaJazd KlasaJazd(int k) const;
    void UstawKlasaJazd(int k, const TKlasaJazd &c);

    // Refuel 1..4 of the summary's own list.
    TWpisTankowania Tankowanie(int n) const;
    void UstawTankowanie(int n, const TWpisTankowania &t);

    // Strength class 1..3: counts of positive and of negative readings.
    std::int16_t PrzeciazeniaADodatnie(int klasa) const { return czytaj<std::int16_t>(offPrz(kOffsetPrzeciazeniaA, klasa)); }
    std::int16_t PrzeciazeniaAUjemne(int klasa) const { return czytaj<std::int16_t>(offPrz(kOffsetPrzeciazeniaA, klasa) + 2); }
    std::int16_t PrzeciazeniaBDodatnie(int klasa) const { return czytaj<std::int16_t>(offPrz(kOffsetPrzeciazeniaB, klasa)); }
    std::int16_t PrzeciazeniaBUjemne(int klasa) const { return czytaj<std::int16_t>(offPrz(kOffsetPrzeciazeniaB, klasa) + 2); }
    void UstawPrzeciazeniaADodatnie(int klasa, std::int16_t v) { zapisz(offPrz(kOffsetPrzeciazeniaA, klasa), v); }
    void UstawPrzeciazeniaAUjemne(int klasa, std::int16_t v) { zapisz(offPrz(kOffsetPrzeciazeniaA, klasa) + 2, v); }
    void UstawPrzeciazeniaBDodatnie(int klasa, std::int16_t v) { zapisz(offPrz(kOffsetPrzeciazeniaB, klasa), v); }
    void UstawPrzeciazeniaBUjemne(int klasa, std::int16_t v) { zapisz(offPrz(kOffsetPrzeciazeniaB, klasa) + 2, v); }

    // Speed band 0..3.
    std::int32_t CzasWPrzedziale(int b) const { return czytaj<std::int32_t>(kOffsetCzasWPrzedzialach + 4 * std::size_t(b)); }
    void UstawCzasWPrzedziale(int b, std::int32_t v) { zapisz(kOffsetCzasWPrzedzialach + 4 * std::size_t(b), v); }
    std::int32_t DystansWPrzedziale(int b) const { return czytaj<std::int32_t>(kOffsetDystansWPrzedzialach + 4 * std::size_t(b)); }
    void UstawDystansWPrzedziale(int b, std::int32_t v) { zapisz(kOffsetDystansWPrzedzialach + 4 * std::size_t(b), v); }
    // Category 1..5.
    std::int32_t CzasWKategorii(int k) const { return czytaj<std::int32_t>(kOffsetCzasWKategoriach + 4 * std::size_t(k - 1)); }
    void UstawCzasWKategorii(int k, std::int32_t v) { zapisz(kOffsetCzasWKategoriach + 4 * std::size_t(k - 1), v); }
    // Server fields 1..5 at 6964.
    std::int32_t Serwer6964(int n) const { return czytaj<std::int32_t>(kOffsetSerwer6964 + 4 * std::size_t(n - 1)); }
    void UstawSerwer6964(int n, std::int32_t v) { zapisz(kOffsetSerwer6964 + 4 * std::size_t(n - 1), v); }

    // The refuels of a joined daily sum (TankowaniaDni); empty otherwise. Never part of the image.
    std::vector<TWpisTankowania> TankowaniaDni;

    QByteArray tekst(std::size_t offset, int capacity) const;
    void ustawTekst(std::size_t offset, int capacity, QByteArrayView text);

    // The image and the element texts are equal (the refuel lists are not compared).
    bool operator==(const TRekEV_PodsumowanieOgolne &other) const;

    // Every element text emptied (the kinds in the image stay).
    void wyczyscTeksty() { m_teksty.clear(); }

    static std::size_t offsetKodu(int i) { return kOffsetKodyZdarzen + kRozmiarKodu * std::size_t(i - 1); }
    static std::size_t offsetElementu(int i, int e)
    {
        return offsetKodu(i) + kOffsetElementowKodu + kRozmiarElementu * std::size_t(e);
    }

private:
    static std::size_t offPrz(std::size_t base, int klasa) { return base + 4 * std::size_t(klasa - 1); }
    void wyzerujReferencje();

    Obraz m_obraz;
    // 32 x 16 element texts, allocated when the first text is set
    std::vector<QByteArray> m_teksty;
};

// A daily sum: a 40-byte head and the summary, 7296 bytes in the daily-sum caches.
struct TRekSumaDzienna2
{
    static constexpr std::size_t kRozmiar = 7296, kRozmiarNaglowka = 40;

    std::array<std::uint8_t, kRozmiarNaglowka> naglowek{};
    TRekEV_PodsumowanieOgolne Podsumowanie;

    std::int32_t SN() const { return velmo::le::czytaj<std::int32_t>(naglowek.data()); }
    void UstawSN(std::int32_t v) { velmo::le::zapisz(naglowek.data(), v); }
    // The day number; 0 in a sum joined over several days.
    std::int32_t Dzien() const { return velmo::le::czytaj<std::int32_t>(naglowek.data() + 4); }
    void UstawDzien(std::int32_t v) { velmo::le::zapisz(naglowek.data() + 4, v); }
    // As delivered by the server; 1 in a joined sum.
    std::int32_t Slowo8() const { return velmo::le::czytaj<std::int32_t>(naglowek.data() + 8); }
    void UstawSlowo8(std::int32_t v) { velmo::le::zapisz(naglowek.data() + 8, v); }
    // The six server words at 16, n = 1..6.
    std::int32_t SlowoSerwera(int n) const { return velmo::le::czytaj<std::int32_t>(naglowek.data() + 12 + 4 * n); }
    void UstawSlowoSerwera(int n, std::int32_t v) { velmo::le::zapisz(naglowek.data() + 12 + 4 * n, v); }

    QByteArray bajty() const;
    bool ustawBajty(QByteArrayView bytes);
};

// The summary routines of the computation unit (the computation itself is built on them).
namespace EVObliczenia {

using ListaPodsumowan = std::vector<std::unique_ptr<TRekEV_PodsumowanieOgolne>>;

// Every field to its starting value: 0, with KolorGrupy white, the six idle fields -1, the
// defined-event entries emptied (their names kept), no refuel list. Pierwszy and the padding keep
// their bytes.
void ZerujPodsumowanie(TRekEV_PodsumowanieOgolne &s);
// The summary of the list named so; a new one (reset, Pierwszy 1) is appended when there is none.
// Colours other than 0 replace those of a found one.
TRekEV_PodsumowanieOgolne &PodsumowanieGrupy(ListaPodsumowan &list, QByteArrayView name,
                                              std::int32_t textColour, std::int32_t colour);
// Adds the source into the target, field by field as the joiners need it.
void DodajPodsumowanie(TRekEV_PodsumowanieOgolne &target, const TRekEV_PodsumowanieOgolne &source);
void ZwolnijPodsumowania(ListaPodsumowan &list);
// Empties the list; with the flag each record's refuel list is let go first.
void ZwolnijSumyDzienne(std::vector<TRekSumaDzienna2> &list, bool withRefuels);

} // namespace EVObliczenia
