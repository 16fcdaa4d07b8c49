#pragma once

#include "core/DateTime.h"
#include "core/PomoceVL.h"
#include "core/TColor.h"
#include "core/ZdarzenieStare.h"
#include "events/DostepBDZ.h"
#include "reporting/episodes/ObslJazdaPostoj.h"
#include "reporting/episodes/Obsl_DetekcjaTankowan.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

using velmo::TColor;

// --- settings files of the main map window -----------------------------------------------------

// "opcjeekrrpmapywew.bic": the window's and its options dialog's boxes, 56 bytes. The drawing
// reads the dialog's boxes from here, so the dialog edits this record.
struct TRekOpcjeOknaMapy
{
    static constexpr int kRozmiar = 56;
    bool PokazPoz = true;          // cbPokazPoz
    bool Obszary = true;           // cbObszary
    bool NazwyObs = false;         // cbNazwyObs
    bool ObszaryS = false;         // cbObszaryS
    bool Strefy = false;           // cbStrefy
    bool DaneZCzuwania = false;    // cbDaneZCzuwania
    bool Symbole = true;           // cbSymbole
    bool PominBadPoz = true;       // cbPominBadPoz
    bool FiltrEkran = true;        // cbFiltrEkran ("Wygładzanie")
    std::int32_t TrybOkresu = 0;   // 0 "Zd", 1 "1", 2 "5", 3 "10", 4 "20"
    bool AnimOpisy = true;         // cbAnimOpisy
    QByteArray SkalaObs = "8";     // eSkalaObs, at most 20 characters
    bool DrogiPlatne = false;      // cbDrogiPlatne
    bool Korytarze = false;        // cbKorytarze
    std::array<bool, 4> NOS{};     // cbNOS1..cbNOS4
    bool WyrWeKol = false;         // cbWyrWeKol
    // cbPaliwo, cbTemp, cbRMPSilnika, cbPomiarTempModulu, cbNap, cbPredkosc, cbSygnalKol, cbIlSat
    std::array<bool, 8> Wykresy{true, true, true, true, true, true, true, true};

    QByteArray Zapisz() const;
    // False (and the defaults) for a record of another size.
    bool Wczytaj(const QByteArray &bajty);
};

// "KonfRMC.bic": the track's speed classes, width, print quality, replay surroundings and mode,
// 40 bytes. The two reserved fields mean nothing to the window and go back as they were read.
struct TRekKonfiguracjaTrasy
{
    static constexpr int kRozmiar = 40;
    std::uint8_t Zarezerwowany0 = 1;
    std::int32_t Zarezerwowany4 = 100;
    std::array<std::int32_t, 4> Limity{25, 50, 75, 95};
    std::int32_t SzerokoscTrasy = 3;
    std::int32_t JakoscWydruku = 4;
    std::int32_t Otoczenie = -15; // minutes; above 0 switched on
    std::uint8_t TrybTrasy = 1;   // 1 speed colours, 0 direction arrows

    QByteArray Zapisz() const;
    bool Wczytaj(const QByteArray &bajty);
};

// One chart slot's colour and shown flag of "RPTelemColors.bic" (160 bytes, shared with the
// detail report).
struct TRekKoloryTelemetrii
{
    static constexpr int kRozmiar = 160;
    std::array<TColor, 8> Kolory{};
    std::array<bool, 8> Widoczne{};
    static TRekKoloryTelemetrii Domyslne();
    QByteArray Zapisz() const;
    bool Wczytaj(const QByteArray &bajty);
};

namespace MXGlowneMapa {
inline constexpr char kPlikOpcji[] = "opcjeekrrpmapywew.bic";
inline constexpr char kPlikKonfiguracji[] = "KonfRMC.bic";
inline constexpr char kPlikKolorow[] = "kolorymxm.cfg";
inline constexpr char kPlikKolorowTelemetrii[] = "RPTelemColors.bic";
inline constexpr char kPlikKolumnParametrow[] = "WyswKolParamTrasy.cfg";
inline constexpr char kPlikJezykowy[] = "RaportMBMapaSzczeg.txt";
inline constexpr char kTekstZakresDat[] = "Ńiepoprawny zakres dat";
inline constexpr char kTytulOkna[] = "Trasy pojazdów na mapie";

std::array<TColor, 5> DomyslneKoloryTrasy();
// Five decimal lines; any missing, unreadable or 0 value gives all five defaults.
std::array<TColor, 5> KoloryTrasyZTekstu(const QByteArray &tekst);
QByteArray KoloryTrasyNaTekst(const std::array<TColor, 5> &kolory);

// The twelve parameter names of the parameter panel, in kind order.
QStringList NazwyParametrow();
// The grouping minutes of a period mode (0 "Zd", then 1, 5, 10, 20).
int MinutyGrupowania(int trybOkresu);
} // namespace MXGlowneMapa

// --- the lists built from the period's events ----------------------------------------------------

// What the window adds to a record of the reader: the end time of a merged standby run or of a gap,
// and whether it is a gap record that the window inserted. Kept beside the records (index for index)
// so the records stay the reader's 336-byte images.
struct TDodatekZdarzenia
{
    TDateTime CzasKonca = 0;
    bool Luka = false;
};

struct TRekPozycjaMapy
{
    std::int32_t Zdarzenie = 0; // index in the reader's list
    std::int32_t Wiersz = -1;
    std::int32_t PunktTrasy = -1;
    std::int32_t ZnacznikPaliwa = 0; // 0 none, 1 refuelling, 2 fuel loss
};

// The values a grid row shows and the charts plot: one event's own in "Zd", aggregated in groups.
struct TWartosciWiersza
{
    std::int32_t Predkosc = 0;
    std::uint8_t NapiecieBajt = 0;
    std::int32_t Temp1 = 0;
    std::int32_t Satelity = 0;
    std::int32_t Temp2 = 0;
    double Paliwo = 0;
    std::int32_t Obroty = 0;
    std::int32_t PredkoscTacho = 0;
    std::uint8_t KodUrzadzenia = 0;
};

// The events of a grid row: consecutive indices of the reader's list, so a row keeps where they
// begin and how many there are (a month in "Zd" has 90,000 rows of one event each).
struct TZakresZdarzen
{
    std::int32_t od = 0, ile = 0;
    struct Iterator
    {
        std::int32_t i;
        std::int32_t operator*() const { return i; }
        Iterator &operator++()
        {
            ++i;
            return *this;
        }
        bool operator!=(const Iterator &o) const { return i != o.i; }
    };
    Iterator begin() const { return {od}; }
    Iterator end() const { return {od + ile}; }
    std::size_t size() const { return std::size_t(ile); }
    bool empty() const { return ile == 0; }
    std::int32_t front() const { return od; }
    std::int32_t back() const { return od + ile - 1; }
    // the rows take the events in their order: the next one follows the last
    void push_back(std::int32_t e)
    {
        if (ile == 0)
            od = e;
        ++ile;
    }
};

struct TRekWierszMapy
{
    TDateTime Czas = 0;
    TZakresZdarzen Zdarzenia; // indices in the reader's list
    TWartosciWiersza Wartosci;
    std::int32_t PierwszeZdarzenie = 0; // index in ListaPozycji
    std::int32_t ZnacznikPaliwa = 0;
    std::uint8_t Rodzaj = 1; // 1 normal, 2 standby, 3 gap
};

struct TRekPunktTrasy
{
    std::int32_t PierwszaPozycja = 0;
    std::int32_t OstatniaPozycja = 0;
    std::int32_t PierwszeZdarzenie = 0; // index in the reader's list (its place is the point's)
    std::int32_t OstatnieZdarzenie = 0;
    TDateTime PierwszyCzas = 0;
    TDateTime OstatniCzas = 0;
    std::uint8_t Postoj = 0;
    TDateTime CzasPostoju = 0;
    std::int32_t PozycjaPostoju = -1;
    std::uint8_t Tankowanie = 0;
    std::int32_t SredniaPredkosc = 0;
    std::uint16_t Wejscia = 0;
    std::uint8_t Flagi = 0;
    double SredniePaliwo = 0;
};

// One row of the parameter panel.
struct TRekEkranParam
{
    std::int32_t Rodzaj = 0; // 0..11
    QString Nazwa, Wartosc, Jednostka;
    TColor Kolor = 0;
};

// One vehicle of the parallel view: its own copies of its period's events and its colour.
struct TRekPojazdWielu
{
    std::int32_t IdPojazdu = 0;
    QString Nazwa; // at most 40 characters
    TColor Kolor = 0;
    std::vector<TRekZdarzenieStare> Zdarzenia;
    std::int32_t IndeksSzukania = 0;
};

// A highlight rule of the options dialog: names joined by "+" and the colour of the points whose
// events carry them.
struct TRegulaWyroznienia
{
    QString Tekst;
    TColor Kolor = 0;
};

// The data side of the main map window "Trasy pojazdów na mapie": the vehicle and its limits, the
// loading of a period ("Wyznacz", "Tylko trasa"), the lists built from the events (positions, grid
// rows, track points), the chart series and the settings files. The window holds the controls and
// calls this; tests drive it directly.
class TOMXGlowneMapaDane : public QObject
{
    Q_OBJECT
public:
    explicit TOMXGlowneMapaDane(QObject *parent = nullptr);
    ~TOMXGlowneMapaDane() override;

    // --- vehicle and period ---
    std::int32_t IdPojazdu = 0;
    std::int32_t SN = 0;
    bool NaciskNaOs = false;
    std::int32_t IdZapisanejTrasy = -1;
    std::array<std::uint8_t, 4> PolaInfo{};
    std::int32_t MAXV = 0;
    std::int32_t MAXRPM = 0;
    QString NazwaPojazdu; // the vehicle name box
    TDateTime Od = 0, Do = 0;
    bool TrybTylkoTrasa = false;
    bool TrybArchiwum = false;
    bool WypelnianieList = false;
    std::int32_t MinutyPrzerwy = 25;

    // --- settings ---
    TRekOpcjeOknaMapy Opcje;
    TRekKonfiguracjaTrasy Konfiguracja;
    std::array<TColor, 5> KoloryTrasy = MXGlowneMapa::DomyslneKoloryTrasy();
    TRekKoloryTelemetrii KoloryTelemetrii = TRekKoloryTelemetrii::Domyslne();
    std::vector<TRegulaWyroznienia> RegulyWyroznienia;
    PomoceVL::Slownik Slownik;
    QString TekstCzuwania = QStringLiteral("Czuwanie"), SkrCzuw, SkrAkt, SkrSMS;

    // --- the data ---
    TODostepBDZ Czytnik;
    std::vector<TDodatekZdarzenia> Dodatki; // beside Czytnik.Zdarzenia, index for index
    std::vector<TRekPozycjaMapy> ListaPozycji;
    std::vector<TRekWierszMapy> ListaWierszy;
    std::vector<TRekPunktTrasy> ListaPunktowTrasy;
    std::vector<TRekPojazdWielu> WielePojazdow;
    TOObsl_DetekcjaTankowan DetekcjaTankowan;
    std::int32_t BiezacyPunkt = -1;

    // --- what the loading needs from outside, replaceable for tests ---
    struct Uslugi
    {
        // TODostepXML.PobierzUstawieniaPojazdu: status and the answer's lines
        std::function<int(std::int32_t sn, QByteArray &tekst)> ustawieniaPojazdu;
        // the login's raw-data rights (VerBinXML = 1 and DaneRAW = 1)
        std::function<bool()> prawaRAW;
        // progress line of the bar window; empty text hides it
        std::function<void(const QString &tekst)> pasek;
        // lets pending window messages run while loading
        std::function<void()> przetworzZdarzenia;
    };
    void ustawUslugi(Uslugi u) { m_uslugi = std::move(u); }

    // The settings files beside the executable.
    void WczytajUstawienia();
    bool ZapiszOpcjeOkna() const;
    bool ZapiszKonfiguracje() const;
    bool ZapiszKoloryTrasy() const;
    bool ZapiszKoloryTelemetrii() const;
    void WczytajKoloryTelemetrii();

    // The vehicle: its serial number, axle-load flag, name, information fields and limits.
    void UstawPojazd(std::int32_t id);
    void OdswiezDanePojazdu();
    void WczytajLimityPojazdu();

    // "Wyznacz" (tylkoTrasa false) or "Tylko trasa": false when the period was refused.
    bool Wyznacz(bool tylkoTrasa = false);
    // The lists from the reader's events (standby near refuels, merged standby runs, gap records,
    // positions, refuelling episodes, rows, track points).
    void PrzygotujDane();
    void BudujPunktyTrasy();
    void BudujWiersze();
    // Makes a parallel-view vehicle the main one.
    void PrzelaczPojazd(std::size_t indeks);
    // The position whose time is nearest to `czas` (of equal ones the later); -1 when none.
    int PozycjaNajblizszaCzasu(TDateTime czas) const;

    int MinutyGrupowania() const { return MXGlowneMapa::MinutyGrupowania(Opcje.TrybOkresu); }
    // Rows of the grid: 2 when fewer than 2 rows, else rows + 1.
    int LiczbaWierszySiatki() const;
    // A record is a standby event hidden from the rows (state 2 while standby data are not shown).
    bool UkrytyCzuwania(const TRekZdarzenieStare &r) const;
    const TRekZdarzenieStare &Zdarzenie(const TRekPozycjaMapy &p) const
    {
        return Czytnik.Zdarzenia[std::size_t(p.Zdarzenie)];
    }
    bool Luka(std::int32_t zdarzenie) const { return Dodatki[std::size_t(zdarzenie)].Luka; }

    // The value of chart slot 1..8 for a row (before the scale factor), fuel smoothed when asked.
    double WartoscSerii(int slot, std::size_t wiersz) const;
    // Fuel of every row as the fuel series plots it ("Wygładzanie" smooths it between the marks).
    std::vector<double> PaliwoSerii() const;
    // The scale exponents of the eight slots (values are plotted times 10 to this power), -5..5.
    std::array<std::int32_t, 8> WykladnikiSerii{};
    double CzynnikSerii(int slot) const;
    // The slot's up-down: the exponent moved by one within -5..5; the slot's label text.
    QString ZmienWykladnik(int slot, int krok);
    QString EtykietaSlotu(int slot) const;
    // The colour of a fuel point: the slot colour at 50 % when fewer than 15 % of the row's events
    // have the ignition on (a row without events counts as none), else at 70 % when the row's
    // speed is below 2, else the slot colour.
    TColor KolorPunktuPaliwa(std::size_t wiersz) const;
    // The reference values of the charts (0 at start): slot 1 three (blue, green, red) and their
    // flag, slot 6 one (blue), slot 2 one (red), slot 4 two (blue, red).
    std::array<std::int32_t, 3> OdniesienieObrotow{};
    bool OdniesienieObrotowUstawione = false;
    double OdniesienieNapiecia = 0;
    std::int32_t OdniesieniePredkosci = 0;
    std::array<std::int32_t, 2> OdniesienieTemperatury{};
    // The "C" buttons of the eight slots.
    std::array<bool, 8> PrzyciskiC{};
    // The lines a chart page draws after it paints: value and colour, in drawing order
    // (page 0 the fuel chart, 1 "Wykres 2", 2 "Wykres 3").
    std::vector<std::pair<double, TColor>> LinieOdniesienia(int strona) const;
    // The drivers of a row's events, sorted, without repeats, joined by ",".
    QString KierowcyWiersza(std::size_t wiersz) const;
    std::function<QString(std::int32_t idPojazdu, std::int32_t idKierowcy)> nazwaKierowcy;

    // The parameter panel of a grid row (0-based row of ListaWierszy); the kinds chosen in the
    // column chooser ("WyswKolParamTrasy.cfg"), every kind without it.
    std::vector<TRekEkranParam> ListaParametrow;
    void WypelnijParametry(int wiersz);
    std::function<bool(int rodzaj)> parametrWidoczny;
    // the address of a position (the local address store by default)
    std::function<QString(double dl, double szer, QString &ulica)> adresPozycji;

    // --- for the drawing ---
    double Szerokosc(std::int32_t zdarzenie) const;
    double Dlugosc(std::int32_t zdarzenie) const;

private:
    void zwolnijListy();
    Uslugi m_uslugi;
};

namespace MXGlowneMapa {
// Fuel of a row's events: the mean, or for more than 3 events the mean of the two thirds nearest to
// that mean.
double PaliwoWiersza(const std::vector<double> &paliwa);
// Smoothing of the fuel series: runs cut at the marked rows, each value the weighted mean of its
// own and up to 50 following values of its run; the last marked row and the rows after it keep
// their values.
std::vector<double> WygladzPaliwo(const std::vector<double> &paliwa,
                                  const std::vector<bool> &oznaczone);
// The row under a horizontal pixel of the fuel chart and back: the plot's left and right edge,
// the bottom axis range; -1 when the plot or the range is empty. Rows are clamped to 0..rows-1.
int WierszDlaX(int x, int lewa, int prawa, double min, double max, int wiersze);
int XDlaWiersza(int wiersz, int lewa, int prawa, double min, double max);
// The fuel series shows its area lines when zoomed in: fewer than 23 rows per 100 pixels.
bool LiniePaliwaWidoczne(double min, double max, int szerokoscWykresu);
// The label of a slot: its title and " x1" followed by as many "0" as a positive exponent,
// " /1" and as many "0" for a negative one, " x1" for 0.
QString EtykietaSlotu(const QString &tytul, int wykladnik);
// Where a reference line of value v lies over a plot from `gora` to `dol` whose left axis runs
// from min to max: -100 when the axis has no range.
int YLiniiOdniesienia(double v, double min, double max, int gora, int dol);
// The value of a chart's left axis at a pixel row: 0 for a plot without height.
double WartoscWPikselu(int y, double min, double max, int gora, int dol);
// The scroll bar under the charts: its maximum, position and page from the rows and the fuel
// chart's bottom axis.
struct TPasekWykresow
{
    int maks = 0, pozycja = 0, strona = 0;
};
TPasekWykresow SynchronizujPasek(int wiersze, double min, double max);
// The bottom axis brought to a grid row (1-based): unchanged when the row lies strictly inside
// the rounded range, else the same width w from row - w / 2.
std::pair<double, double> ZakresDoWiersza(int wiersz, double min, double max);
// The bottom axis after the scroll bar moved to a position: the same width, the maximum first
// raised to position + 1 when the position passes it.
std::pair<double, double> ZakresPaska(int pozycja, double min, double max);
// The window's place while it is moved or sized: a left or top edge between -149 and -1 goes to
// 0, and the top never rises above the main window's bottom edge (none: -1).
void PoprawPolozenie(int &lewa, int &gora, int dolOknaGlownego);
// Two positions join one track point when their courses differ by at most 70 degrees.
bool KursyZgodne(int a, int b);
} // namespace MXGlowneMapa
