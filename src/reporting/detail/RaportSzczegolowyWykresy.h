#pragma once

#include "core/TColor.h"
#include "reporting/detail/RaportSzczegolowyDane.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// What the detailed report's three charts and their tools compute, headless: its two small files
// (the switches and the channel colours), the eight telemetry channels with their scale and
// colours, the points of a channel's series, the shared bottom range and its helpers, the
// thresholds drawn on the charts and the two fuel readings of the calibration panel.

// The switches of the window, "opcjeekrrpszczeg.bic": 12 bytes, four 0/1 switches, four
// reserved bytes, the filter button down as an int32 little-endian.
struct TOpcjeRaportuSzczeg
{
    static constexpr int kRozmiar = 12;
    static constexpr char kPlik[] = "opcjeekrrpszczeg.bic";
    bool PominBledne = true;    // "Pomiń błędne pozycje"
    bool DaneZCzuwania = true;  // "Dane z okresu czuwania"
    bool KazdeZdarzenie = true; // "Każde zdarzenie"
    bool Wygladzanie = true;    // "Wygładzanie"
    std::int32_t Filtr = 1;

    QByteArray Zapisz() const;
    // The defaults for anything but a full record with a filter of 0..3.
    static TOpcjeRaportuSzczeg Odczytaj(const QByteArray &b);
    // From the file beside the program; the defaults when it is missing or unreadable.
    static TOpcjeRaportuSzczeg Wczytaj(const QString &katalog);
    // Replaces the file whole; a failed write only beeps.
    bool ZapiszDo(const QString &katalog) const;
};

struct TKanalTelemetrii
{
    QString Nazwa;
    std::int32_t Skala = 0; // the decimal exponent, -5..5
    TColor Kolor = 0;
    bool Widoczny = true;
};

// One point of a channel's series.
struct TPunktSerii
{
    double Wartosc = 0;
    QString Etykieta;
    TColor Kolor = 0;
};

struct TZakres
{
    double Min = 0, Max = 0;
};

class TORaportSzczegolowyWykresy
{
public:
    static constexpr int kKanalow = 8;
    static constexpr int kKanalPaliwa = 3;
    static constexpr int kRozmiarKolorow = 160;
    static constexpr char kPlikKolorow[] = "RPTelemColors.bic";

    TORaportSzczegolowyWykresy();

    // Channels 1..8 at indices 0..7.
    std::array<TKanalTelemetrii, kKanalow> Kanaly;

    // The defaults of the channel table.
    void KoloryDomyslne();
    QByteArray ZapiszKolory() const;
    // Slots 1..8 of a full record; the defaults for anything shorter.
    void OdczytajKolory(const QByteArray &b);
    void WczytajKolory(const QString &katalog);
    bool ZapiszKoloryDo(const QString &katalog) const;

    // The scale after one step of a channel's up-down (held within -5..5) and its label.
    static std::int32_t KrokSkali(std::int32_t skala, int krok);
    static QString EtykietaKanalu(const QString &nazwa, std::int32_t skala);

    // The value of channel 1..8 of a position, unscaled.
    static double WartoscKanalu(const TRekPozycjaSzcz &p, int kanal);
    // The points of a channel: nothing when it is hidden; negative values 0 except for the two
    // temperatures; the fuel channel's points darkened by the ignition share of their samples.
    // `zdarzenia` are the records the samples point at.
    std::vector<TPunktSerii> Serie(int kanal, const std::vector<TRekPozycjaSzcz> &pozycje,
                                   const std::vector<TRekZdarzenieStare> &zdarzenia,
                                   bool wygladzanie) const;
    // The chart's smoothed fuel: within each stretch between marked positions, 50 back with
    // halving weights and 50 forward with weights falling by 1.1, from the unsmoothed values.
    static std::vector<double> PaliwoWygladzone(const std::vector<TRekPozycjaSzcz> &pozycje);

    // "<>": the left range of a channel's points (from 0 for the fuel channel).
    static TZakres ZakresLewy(const std::vector<TPunktSerii> &punkty, bool odZera);
    // The bottom range after centring on a row; unchanged while the row is inside.
    static TZakres CentrujNaWierszu(TZakres dol, int wiersz);
    // The range after the narrowing zoom, re-centred on the selected row.
    static TZakres PrzyblizOWiersz(TZakres dol, int wiersz);
    // The positions row under pixel x of the plot [lewy, prawy]; -1 when the plot or the range
    // is empty.
    static int WierszZPunktu(int x, int lewy, int prawy, TZakres dol, int pozycji);
    // The fuel series' area lines are shown while fewer than 23 points fall on 100 pixels.
    static bool LiniePola(TZakres dol, int szerokosc);
    // The cursor's x of a row, or nothing when the range is empty.
    static bool XKursora(int wiersz, int lewy, int prawy, TZakres dol, int &x);

    // --- thresholds (screen aids only; they outlive "Wyznacz") ---
    std::int32_t ObrotyJalowe = 0, ObrotyDolne = 0, ObrotyGorne = 0;
    bool ObrotyRysuj = false;
    double NapiecieMin = 0;
    std::int32_t PredkoscMaks = 0, TemperaturaMaks = 0;
    // A press on the engine-speed chart at value v.
    void UstawObroty(double v);

    // --- the two readings of the calibration panel ---
    struct TOdczytPaliwa
    {
        double Czas = 0;
        std::int32_t Srednia = -1; // -1 until taken
        double Paliwo = 0;
    };
    TOdczytPaliwa Przed, Po;
    // Takes the reading of a position; false (nothing taken) when smoothing is on and "Filtr 0"
    // is up, which the window then says with "dial12".
    enum class WynikOdczytu { Pobrany, Odmowa, BrakWiersza };
    static WynikOdczytu Odczyt(TOdczytPaliwa &odczyt, const std::vector<TRekPozycjaSzcz> &pozycje,
                               int wiersz, bool wygladzanie, int filtr);
    bool MaRoznice() const { return Przed.Srednia != -1 && Po.Srednia != -1; }
    double Roznica() const { return Po.Paliwo - Przed.Paliwo; }
};
