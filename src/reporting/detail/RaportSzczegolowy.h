#pragma once

#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "reporting/detail/RaportSzczegolowyDane.h"
#include "reporting/detail/RaportSzczegolowySiatki.h"
#include "reporting/detail/RaportSzczegolowyWykresy.h"

#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class TODostepBDZ;
class TORaportMapy;

// The state and the commands of the detailed telemetry report window, headless: the vehicle, the
// entered period, the switches of the options file, the event reader with the lists built from its
// records, the charts' channels and tools, and what each command hands on to the other windows.
// The window holds the controls and shows what this gives; the telemetry-on-map window reads the
// same lists through Dane() (Dane().Zdarzenia, Wpisy, Pozycje) and runs Wyznacz.
class TORaportSzczegolowyLogika
{
public:
    static inline const QString kWybierzPojazd = QStringLiteral("Wybierz pojazd");

    // What the logic asks of the rest of the program; the defaults read the vehicle data cache.
    struct Pojazdy
    {
        std::function<QString(std::int32_t id)> nazwa;
        std::function<std::int32_t(std::int32_t id)> sn;
        std::function<std::array<std::uint8_t, 4>(std::int32_t id)> polaInfo;
        std::function<std::int32_t(std::int32_t id)> tp1;
    };

    TORaportSzczegolowyLogika();
    ~TORaportSzczegolowyLogika();

    Pojazdy pojazdy;

    // --- state ----------------------------------------------------------------------------------
    std::int32_t IdPojazdu = 0; // -1 shows "Wybierz pojazd"
    std::int32_t SNPojazdu = 0;
    std::int32_t IdTrasy = -1;
    QString NazwaPojazdu = kWybierzPojazd; // the text of the vehicle field
    // The vehicle's four information-field kinds; the first two give the events grid's columns.
    std::array<std::uint8_t, 4> PolaInfo{2, 3, 6, 7};
    TOkresSzczeg Okres;                 // the four entered period fields
    TDateTime OkresOd = 0, OkresDo = 0; // set by "Wyznacz" and by the period commands
    TOpcjeRaportuSzczeg Opcje;          // the options dialog's boxes and the filter down
    bool TrasyZewnetrzne = false;
    bool Utworzony = false;
    bool PodgladOtwarty = false;
    int OdliczaniePodgladu = 0;

    TODostepBDZ &Czytnik() { return *m_czytnik; }
    TORaportSzczegolowyDane &Dane() { return m_dane; }
    const TORaportSzczegolowyDane &Dane() const { return m_dane; }
    TORaportSzczegolowyWykresy &Wykresy() { return m_wykresy; }
    TSynchronizacjaSiatek &Siatki() { return m_siatki; }

    // --- the vehicle and the period --------------------------------------------------------------
    // UstawPojazd: the vehicle field's text and the information-field kinds (2, 3, 6, 7 when the
    // vehicle has none of its own).
    void UstawPojazd();
    // The vehicle picker's answer: 0 for a cancelled picker.
    void WybranoPojazd(std::int32_t id);
    // "Kopiuj przedział dat" / "Wstaw przedział dat" through the program's period clipboard.
    // Wstaw returns false when nothing was ever copied (nothing changes then).
    Toglowny::TOkresSchowka DoSchowka() const;
    bool ZeSchowka(const Toglowny &g);
    // The entered period as a caller hands it: the start fields from `od`, the end from `do_`.
    void UstawOkres(TDateTime od, TDateTime do_);
    // The entered start and end, both valid (non-zero), or nothing.
    std::optional<std::pair<TDateTime, TDateTime>> OkresWpisany() const;

    // --- rows ------------------------------------------------------------------------------------
    // The time of a grid row (rows count from 1 under the header): the positions grid or the
    // events grid; nothing past the list.
    std::optional<TDateTime> CzasWiersza(bool pozycje, int wiersz) const;
    // "Ustaw jako początek okresu" / "Ustaw jako koniec okresu" of a row; false without one.
    bool UstawPoczatek(bool pozycje, int wiersz);
    bool UstawKoniec(bool pozycje, int wiersz);
    // "Zaznacz wszystko": the first row's time to the last one's; false with an empty list.
    bool ZaznaczWszystko(bool pozycje);

    // --- the run ---------------------------------------------------------------------------------
    // "Wyznacz" with the entered period: the reader's result (1 without a vehicle, which the
    // window tells with "dial5"); -1 when the period cannot be read (nothing is read then).
    int Wyznacz();
    // A filter button: the positions rebuilt from the same events.
    void ZmienFiltr(int filtr);
    int MinutyFiltra() const { return TORaportSzczegolowyDane::MinutyFiltra(Opcje.Filtr); }

    // --- hand-offs -------------------------------------------------------------------------------
    // The show-on-map request of "Mapa wektorowa" and of the route command: the vehicle, the skip
    // of invalid positions, no saved route, the entered period (values and texts).
    void WypelnijZadanieMapy(TORaportMapy &m) const;
    enum class Trasa { Nic, OknoTelemetrii, Dyspozytor };
    // What the route command does: nothing without the map functions; the telemetry-on-map
    // window when the outside-map option is on or a caller asked for it; the dispatcher otherwise.
    Trasa PolecenieTrasy(bool mapyDozwolone, bool opcjaMapyZewnetrznej) const;

    // --- placement -------------------------------------------------------------------------------
    static constexpr int kMinWysokosc = 357;
    // The window under the main window: its left and width, the top at its bottom edge, the
    // height down to the work area's bottom (kept when `zachowajWysokosc`), never under 357.
    static QRect Umieszczenie(const QRect &glowne, const QRect &obszar, bool zachowajWysokosc,
                              int wysokosc);
    // A move never takes the top above the main window's bottom edge.
    static int GoraOkna(int gora, int dolGlownego) { return std::max(gora, dolGlownego); }
    // The preview band: the window's height and the band's height over a work area of height
    // `a` below a main window ending at `b`.
    struct TPasmoPodgladu
    {
        int WysokoscOkna = 0;
        int Gora = 0, Wysokosc = 0; // the band: from the main window's bottom
    };
    static TPasmoPodgladu PasmoPodgladu(int dolGlownego, int wysokoscObszaru);

private:
    std::unique_ptr<TODostepBDZ> m_czytnik;
    TORaportSzczegolowyDane m_dane;
    TORaportSzczegolowyWykresy m_wykresy;
    TSynchronizacjaSiatek m_siatki{m_dane};
};
