#pragma once

#include "core/DateTime.h"
#include "core/PozycjaRAW.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The vehicle data charts ("Wykresy"): what the window does without widgets. The records are the
// raw route positions of GetZdarzeniaBin7 (TRekPozycjiRAW) of one vehicle and period; each chart
// tab keeps the records of its own computation. The route animation has classes of the same names
// (TChartInfo, TRouteInfo, ...) in the global namespace; these live in LMWykresy.
namespace LMWykresy {

using TRekordy = std::vector<TRekPozycjiRAW>;

// --- the fields of a record ---------------------------------------------------------------------

// The device's bit 0 of the input word at 36: the route views call it the ignition, the charts
// the drive bit. One accessor for both.
inline bool BitJazdy(const TRekPozycjiRAW &r)
{
    return (r.czytaj<std::int32_t>(TRekPozycjiRAW::kOffsetWejscia) & 1) != 0;
}
inline std::int32_t SlowoStatusu(const TRekPozycjiRAW &r)
{
    return r.czytaj<std::int32_t>(TRekPozycjiRAW::kOffsetWejscia);
}
// 1 active, 0 standby
inline int Aktywnosc(const TRekPozycjiRAW &r)
{
    return r.u8(TRekPozycjiRAW::kOffsetStanUrz);
}
// driver 1 (the first 32-bit field is the vehicle id in this stream)
inline std::uint16_t Kierowca(const TRekPozycjiRAW &r)
{
    return r.czytaj<std::uint16_t>(TRekPozycjiRAW::kOffsetKierowca1);
}
inline int Predkosc(const TRekPozycjiRAW &r)
{
    return r.u8(TRekPozycjiRAW::kOffsetPredkosc);
}
inline double Paliwo(const TRekPozycjiRAW &r)
{
    return r.czytaj<double>(TRekPozycjiRAW::kOffsetPaliwo);
}
inline std::int32_t Licznik(const TRekPozycjiRAW &r)
{
    return r.czytaj<std::int32_t>(TRekPozycjiRAW::kOffsetLicznikM);
}
inline double LicznikPaliwa(const TRekPozycjiRAW &r)
{
    return r.czytaj<double>(TRekPozycjiRAW::kOffsetLicznikPaliwa);
}
inline bool Tankowanie(const TRekPozycjiRAW &r)
{
    return r.u8(TRekPozycjiRAW::kOffsetTankowanie) != 0;
}
inline bool Ubytek(const TRekPozycjiRAW &r)
{
    return r.u8(TRekPozycjiRAW::kOffsetUbytek) != 0;
}
// Data item `id` of the record's area through the common item reader; 0 when absent.
std::int64_t DanaRekordu(const TRekPozycjiRAW &r, int id);
bool MaDana(const TRekPozycjiRAW &r, int id);

// --- the data items offered
// -----------------------------------------------------------------------

struct TPozycjaDanych
{
    const char *tekst; // UTF-8, trailing blanks kept
    int kod;
};
inline constexpr int kLiczbaPozycji = 24;
const std::array<TPozycjaDanych, kLiczbaPozycji> &PozycjeDanych();
QString TekstPozycji(int indeks);
// The code of a combo item; nothing outside 0..23.
std::optional<int> ComboChosenValue(int indeks);
inline constexpr int kKodPaliwa = 8;

// The description of one data code, in a table of 101 entries by code.
struct TChartInfo
{
    QString Nazwa;
    QString Podpis;
    std::uint32_t Kolor = 0; // Windows colour
    std::uint32_t Wolne = 0;
    std::uint8_t Wlaczony = 0;
    double Wartosc1 = 0;
    double Wartosc2 = 0;
    std::uint8_t Bajt = 0;
    std::uint8_t StylLinii = 0; // 1 line, 0 filled area
};
using TTablicaWykresow = std::array<TChartInfo, 101>;

// One row of choices of the window: its check box, the combo's item (-1 none), colour and style
// text.
struct TWierszWyboru
{
    bool zaznaczony = true;
    int pozycja = -1;
    std::uint32_t kolor = 0;
    QString styl; // "Liniowy" or "Słupkowy"
};

// Fills the entries of the chosen codes from the rows (in row order, so two rows on one code
// share the entry and the later one's settings win) and resets entry 0; gives the three codes
// (0 for a row without an item).
std::array<int, 3> InitChartInfo(TTablicaWykresow &tablica,
                                 const std::array<TWierszWyboru, 3> &wiersze);
// The codes whose entry is enabled, in row order: the series of a chart.
std::vector<int> KodySerii(const TTablicaWykresow &tablica, const std::array<int, 3> &kody);

// The value of a code for record i of the list: 0 the time, 1 the activity flag, 2 the status
// word, 3 the driver, 37 data item 37, the codes of the items offered; 0 for unknown codes.
QVariant PobierzY(const TRekordy &lista, int kod, std::size_t i);
double PobierzYLiczba(const TRekordy &lista, int kod, std::size_t i);
inline double PobierzX(const TRekordy &lista, std::size_t i)
{
    return lista[i].Czas();
}

// The colour of a fuel point: drive bit clear RGB(0,64,0), set and standing RGB(0,128,0), set and
// moving the series colour.
std::uint32_t KolorPunktuPaliwa(const TRekPozycjiRAW &r, std::uint32_t kolorSerii);

// --- axes
// -------------------------------------------------------------------------------------------

struct TZakresOsi
{
    double min = 0;
    double max = 0;
};
// The vertical range of a series: below 2000 at its largest, 0 .. largest + 10 %; else smallest
// - 50 .. largest + 50.
TZakresOsi ZakresOsi(double najmniejsza, double najwieksza);

// The band of the plot's height a series' axis takes, in percent from the top.
struct TPasmo
{
    double od = 0;
    double do_ = 100;
    bool prawa = false; // on the right axis (the shared axis)
};
// The bands of 1..3 series; `wspolna` is "Wspólna oś Y" checked, `poOdznaczeniu` after it was
// unchecked again (the left axis then ends at 30 % with three series).
std::vector<TPasmo> PasmaSerii(int liczbaSerii, bool wspolna, bool poOdznaczeniu = false);
// A value of a series scaled into its band: the fraction 0 (bottom) .. 1 (top) of the plot.
double WPasmie(double wartosc, const TZakresOsi &zakres, const TPasmo &pasmo);

// The straight-line value at time t over points x, y (the displayed ones first..last): the index
// of the first point after t (last + 1 when none) goes to `poKursorze`; the pair used is clamped
// to 1..count-1. 0 when the two x are equal or there are fewer than two points.
double WartoscWCzasie(const std::vector<double> &x, const std::vector<double> &y, int pierwszy,
                      int ostatni, double t, int &poKursorze);

// --- the route summary
// ------------------------------------------------------------------------------

struct TRouteInfo
{
    TDateTime CzasPoczatku = 0;
    TDateTime CzasKonca = 0;
    QString MiejscePoczatku;
    QString MiejsceKonca;
    std::int32_t Dystans = 0;
    double Zuzycie = 0;
    double ZuzycieCAN = 0;
    double SrednieZuzycie = 0;
    double SrednieZuzycieCAN = 0;
    TDateTime CzasCalkowity = 0;
    TDateTime CzasJazdy = 0;
    TDateTime CzasPostojow = 0;
    double SredniaPredkosc = 0;
    double Zatankowano = 0;
    double Ubylo = 0;
    std::int32_t LiczbaTankowan = 0;
    std::int32_t LiczbaUbytkow = 0;
    QString Motogodziny = QStringLiteral("0");
};

// The address line of a position (longitude, latitude); empty when the store is off.
using TGeokoder = std::function<QString(double dlugosc, double szerokosc)>;
// The geocoding store's full address line.
TGeokoder GeokoderGlowny();
// The summary of records first..last (-1 the last one) of the list.
TRouteInfo GetRouteInfo(const TRekordy &lista, int pierwszy, int ostatni, const TGeokoder &geo,
                        TDateTime teraz);
// "%dh %dm" of a span's whole minutes, sign ignored.
QString CzasTrwania(TDateTime span);
// The decimal engine hours of item 38 (SekundyNaMinutyDziesietne read back); 0 without the item.
double MotogodzinyRekordu(const TRekPozycjiRAW &r);

// The route summary's one record, its rows chosen by tag.
class TRouteInfoDataSource
{
public:
    void Ustaw(const TRouteInfo &info) { m_info = info; }
    const TRouteInfo &Info() const { return m_info; }
    QVariant Wartosc(int tag) const;
    // The value as the summary grid shows it.
    QString Tekst(int tag) const;

private:
    TRouteInfo m_info;
};

// The rows of the summary grid: a category (tag -1) or a row with its tag.
struct TWierszPodsumowania
{
    const char *podpis;
    int tag;
};
const std::vector<TWierszPodsumowania> &WierszePodsumowania();

// --- the records table
// ------------------------------------------------------------------------------

struct TKolumnaTabeli
{
    const char *podpis;
    const char *nazwa;
    int tag;
    int szerokosc;
    int minSzerokosc;
    bool ukryta;
};
const std::vector<TKolumnaTabeli> &KolumnyTabeli();
// The text of a records-table cell (column position in KolumnyTabeli).
QString TekstKomorki(const TRekordy &lista, std::size_t wiersz, int kolumna);
// The state square: green active, blue standby; its hint.
std::uint32_t KolorStanu(const TRekPozycjiRAW &r);
QString PodpowiedzStanu(const TRekPozycjiRAW &r);

// --- the period
// --------------------------------------------------------------------------------------

// The period from the controls' texts "yy-mm-dd" and "hh:mm" ("20" before the date, ":00" after
// the time, so seconds are dropped); nothing when a text does not read.
std::optional<TDateTime> CzasZTekstow(const QString &data, const QString &czas);

// The checks of "Wyznacz", in order: the message to show, nothing when it may go on.
std::optional<QString> SprawdzWyznacz(std::int32_t idPojazdu, TDateTime od, TDateTime do_,
                                      const std::array<TWierszWyboru, 3> &wiersze);

inline const QString kTytul = QStringLiteral("Wykresy");

} // namespace LMWykresy
