#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "core/Zdarzenie.h"
#include "costs/RaportDystrybutorowOpcje.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TOBXML_FakTank;

// The fuel dispenser report ("Raport dystrybutorów") without its window: the download request,
// the fuelings found in each dispenser's events (who, how much, for which vehicle at which
// odometer), the deliveries from the invoices of the dispenser's SN, the tank levels and their
// history file `dyst<SN>.dst`, the three dispenser commands, and the summaries by driver and by
// vehicle. The window shows what this leaves in its lists.
namespace RaportDystrybutorow {

inline constexpr std::int32_t kTP1Dystrybutora = 15;
inline constexpr std::int32_t kRodzajUwag = 10; // the notes' report kind
inline constexpr int kDlugoscKlawiatury = 200;
inline constexpr int kDlugoscUwagi = 100;
inline constexpr int kDlugoscNazwy = 40;
inline constexpr double kMargines = 2;         // days read before the start and after the end
inline constexpr double kWiekLicznikow = 360;  // days: older fuelings are not asked about
inline constexpr std::int32_t kNiskiLicznik = 100;
inline constexpr double kOknoBiezacegoStanu = 15.0 / (24 * 60);
inline constexpr double kOdlegloscHistorii = 2; // days
inline constexpr std::int64_t kOdlegloscDanychZbiornika = 120; // seconds

enum Rodzaj : std::int32_t { kTankowanie = 1, kDostawa = 2 };
inline constexpr velmo::TColor kKolorTankowania = velmo::kolorRGB(255, 251, 240);
inline constexpr velmo::TColor kKolorDostawy = velmo::kolorRGB(207, 227, 255);
inline constexpr velmo::TColor kKolorZFaktura = velmo::kolorRGB(221, 255, 246);
inline constexpr velmo::TColor kKolorNiesparowany = velmo::kolorRGB(255, 224, 115);

// A chosen dispenser, in choice order.
struct TRekDystrybutor
{
    std::int32_t IdPojazdu = 0;
    std::int32_t SN = 0;
    QString Nazwa;              // 40
    std::int32_t Pojemnosc = 0; // litres: KSY31's low 16 bits
};

// A vehicle of the base as the report reads it.
struct TPojazdBazy
{
    std::int32_t Id = 0;
    std::int32_t SN = 0;
    QString Nazwa;
    std::int32_t Klucz = 0; // I_IT of the vehicle's description
    std::int32_t TP1 = 0;
    std::int32_t KSY31 = 0;
};

// A vehicle's identifier key: an identifier presented at a dispenser found here is a vehicle.
struct TRekKluczPojazdu
{
    std::int32_t Klucz = 0;
    std::int32_t IdPojazdu = 0;
    std::int32_t SN = 0;
    QString Nazwa; // 40
};

// One row of the report: a fueling or a delivery into the tank.
struct TRekEkran
{
    std::int32_t Rodzaj = kTankowanie;
    velmo::TColor Kolor = kKolorTankowania;
    velmo::TColor KolorNapisu = 0;
    TDateTime Czas = 0;
    std::int32_t IdDystrybutora = 0, SNDystrybutora = 0;
    QString NazwaDystrybutora; // 40
    TRekZdarzenie ZdPoczatek, ZdKoniec; // zero-filled for deliveries
    QString Uwaga;                      // 100
    velmo::TColor KolorNapisuUwagi = 0, KolorTlaUwagi = 0;
    std::int32_t IdKierowcy = 0;
    QString Kierowca;          // 200
    std::int32_t Ilosc = 0;    // tenths of a litre
    QString Klawiatura;        // 200: the keyed-in items
    QString Pojazd;            // the vehicle the fuel went to ("Pojazd (RQ)")
    std::int32_t Licznik = 0;  // km
    bool LicznikZSystemu = false;
    std::int32_t Stan = 0;     // tank level after the row, tenths of a litre
    bool StanZnany = false;    // deliveries only
    std::int32_t PierwszeZd = -1, OstatnieZd = -1;
    bool LicznikNizszy = false;
    double SrZuzycie = 0;      // the vehicle detail's, L/100 km
    std::int32_t Dystans = 0;  // the vehicle detail's, km
};

struct TRekEkranKier
{
    std::int32_t IdKierowcy = 0;
    QString Kierowca;
    std::int32_t Liczba = 0;
    std::int32_t Ilosc = 0;
};

struct TRekEkranPoj
{
    QString Pojazd;
    std::int32_t Liczba = 0;
    std::int32_t Ilosc = 0;
};

// An entry of the tank history, also the 16-byte record of `dyst<SN>.dst`: bytes 0-7 the time
// (little-endian double), 8-11 the level in tenths of a litre, 12-15 reserved (0).
struct TRekStanZbiornika
{
    static constexpr int kRozmiar = 16;
    TDateTime Czas = 0;
    std::int32_t Stan = 0;
    friend bool operator==(const TRekStanZbiornika &, const TRekStanZbiornika &) = default;
};

// An entry of the dispenser's own tank data ("DystrybGetTank"), litres.
struct TDanaZbiornika
{
    TDateTime Czas = 0;
    double Zmiana = 0, Stan = 0;
};

// --- the steps, each on its own --------------------------------------------------------------

// "<program folder>dyst<SN>.dst".
QString PlikHistorii(std::int32_t sn);
// The history in time order; a missing file is an empty history (true), a partial last entry is
// ignored. False when the file exists but cannot be read (`blad` says why).
bool CzytajHistorie(const QString &plik, std::vector<TRekStanZbiornika> &historia,
                    QString *blad = nullptr);
// The whole file rewritten through a temporary one; false when that failed.
bool ZapiszHistorie(const QString &plik, const std::vector<TRekStanZbiornika> &historia,
                    QString *blad = nullptr);

// One entry per vehicle whose key is above 0, sorted by key.
std::vector<TRekKluczPojazdu> IndeksKluczy(const std::vector<TPojazdBazy> &baza);
const TRekKluczPojazdu *ZnajdzKlucz(const std::vector<TRekKluczPojazdu> &indeks,
                                    std::int32_t klucz);
// A vehicle name as names are compared: lower-cased (letters A-Z only), every blank dropped.
QString NazwaPorownania(const QString &nazwa);
// The SN of the first vehicle of the base whose name compares equal to the text; -1 when none.
std::int32_t SNPojazduWgNazwy(const std::vector<TPojazdBazy> &baza, const QString &tekst);
// The same lookup for many texts: each vehicle name compared once.
class TNazwyPojazdow
{
public:
    explicit TNazwyPojazdow(const std::vector<TPojazdBazy> &baza);
    std::int32_t SN(const QString &tekst) const; // -1 when none
private:
    QHash<QString, std::int32_t> m_sn;
};
// The odometer keyed in: the number in brackets after the last "STAN LICZNIKA" (any case);
// 0 when there is none or it is no number.
std::int32_t LicznikZKlawiatury(const QString &klawiatura);
// yymmddhhnnss.
QByteArray CzasD12(TDateTime czas);

// What the fuelings are made of besides the events.
struct TNazwy
{
    std::function<QString(std::int32_t id)> Kierowca;
    std::function<QString(std::int32_t kod)> Zdarzenie;
};
// Fuelings from one dispenser's events (time order): the driver's key held from one event to the
// first without it, the amount from the pump counter (the end value after a reset), amounts of 0
// dropped; then the keypad and vehicle texts and the keyed-in odometer.
std::vector<TRekEkran> Tankowania(const std::vector<TRekZdarzenie> &zd,
                                  const std::vector<TRekKluczPojazdu> &indeks,
                                  const TNazwy &nazwy);
// Fuelings of the same vehicle text whose odometer does not rise over the previous one's.
void OznaczNizszeLiczniki(std::vector<TRekEkran> &wiersze);
// Deliveries from the invoices of the dispenser's SN with DATA in [od, do_], each put before the
// first row of a later time.
void DodajDostawy(std::vector<TRekEkran> &wiersze, const TOBXML_FakTank &faktury, std::int32_t sn,
                  std::int32_t pojemnosc, TDateTime od, TDateTime do_);
// The tank levels from a known delivery, else from the history entry nearest the first row;
// entries at or after a known delivery are dropped from the history. False when no anchor counted
// (the levels stay as they were).
bool WyznaczPoziomy(std::vector<TRekEkran> &wiersze, std::vector<TRekStanZbiornika> &historia);
// The levels walked back from the current content (litres) until a known delivery.
void ZastosujBiezacyStan(std::vector<TRekEkran> &wiersze, std::int32_t litry);
// Each row's level above 0 into the history (the entry of the same time, or a new one), sorted.
void DopiszDoHistorii(const std::vector<TRekEkran> &wiersze,
                      std::vector<TRekStanZbiornika> &historia);
// The data lines of a "DystrybGetTank" answer: from the third line to the last but one.
std::vector<TDanaZbiornika> CzytajDaneZbiornika(const QList<QByteArray> &odpowiedz);
// Each row matched against the dispenser's own data: the entry of the same second, else the last
// one less than 120 s away; unmatched rows lose their level. Nothing happens without entries.
void ZastosujDaneZbiornika(std::vector<TRekEkran> &wiersze, const std::vector<TDanaZbiornika> &dane);
// Drivers by name (with the closing "Ogółem") and vehicles by text, fuelings only.
void Podsumuj(const std::vector<TRekEkran> &wiersze, std::vector<TRekEkranKier> &kierowcy,
              std::vector<TRekEkranPoj> &pojazdy);

// --- what the window's pages show ------------------------------------------------------------

// The rows sorted ascending by a main-grid column kind (0 "Data" .. 9 "Uwagi"); texts in byte
// order, equal keys by time.
void Sortuj(std::vector<TRekEkran> &wiersze, int rodzajKolumny);
// The driver detail: the rows of the driver id in the rows' order ("Ogółem", id 0, gives none).
std::vector<TRekEkran *> SzczegolyKierowcy(std::vector<TRekEkran> &wiersze, std::int32_t id);
// The vehicle detail: copies of the rows of the (non-empty) vehicle text in the rows' order, with
// their own odometer-lower flags, distances and consumption (the fuel since the last counted
// reading over the distance to it, litres per 100 km).
std::vector<TRekEkran> SzczegolyPojazdu(const std::vector<TRekEkran> &wiersze,
                                        const QString &pojazd);

// --- the computation --------------------------------------------------------------------------

class TRaportDystrybutorow
{
public:
    TRaportDystrybutorow();
    ~TRaportDystrybutorow();

    // --- the input, as the window's controls hold it -----------------------------------------
    std::vector<TRekDystrybutor> Dystrybutory;
    TDateTime Poczatek = 0, Koniec = 0; // date plus time; Koniec is capped at now by the start
    bool Przelicz = false;              // "Przelicz"

    // --- what the start-up's objects answer by default; tests replace them -------------------
    // The download request, handed to the queue; it calls `poPobraniu` when the days are in the
    // cache, at once when the SN list is empty.
    struct TZlecenie
    {
        QByteArray Pojazdy; // SNs above 0 joined by ","
        std::int32_t DzienOd = 0, DzienDo = 0;
        TDateTime Poczatek = 0, Koniec = 0;
        std::uint8_t Tryb = 3;
        bool Przelicz = false;
    };
    std::function<void(const TZlecenie &, std::function<void()> poPobraniu)> Pobierz;
    std::function<bool()> NiePrzeliczajOstatniejDoby; // the advanced option of that name
    // One dispenser's events of the days, in time order, before the passes.
    std::function<std::vector<TRekZdarzenie>(std::int32_t sn, std::int64_t dzienOd,
                                             std::int64_t dzienDo)>
            CzytajZdarzenia;
    // The virtual-input pass over a dispenser's events.
    std::function<void(std::int32_t sn, std::vector<TRekZdarzenie> &)> WejsciaWirtualne;
    std::function<std::vector<TPojazdBazy>()> Baza;
    TNazwy Nazwy;
    // A one-off command: 200 and the answer lines when the server answered 200, else another
    // value (the program's sends through NWPomocniczeSrv::WyslijRozkaz).
    std::function<int(const QList<QByteArray> &linie, QList<QByteArray> &odpowiedz)> Wyslij;
    struct TUwaga
    {
        QString Tekst;
        velmo::TColor KolorNapisu = 0, KolorTla = 0;
    };
    std::function<TUwaga(std::int32_t sn, TDateTime czas, std::int32_t rodzaj)> Uwaga;
    std::function<TDateTime()> Teraz;
    QString FolderFaktur; // the invoice table's folder; the table folder when empty

    // Progress: dispenser i of n done (0 of n when the computation starts).
    std::function<void(int i, int n)> Postep;
    // The buttons back (the window enables "Wyznacz", "Generuj faktury" and "Przelicz").
    std::function<void()> PrzedObliczeniem;
    // Called when a computation has ended; false with the reason when it stopped early.
    std::function<void(bool ok, const QString &blad)> PoWyznaczeniu;

    // The vehicle-name cache's name of a vehicle id.
    std::function<QString(std::int32_t id)> NazwaPojazdu;

    // --- the operations ----------------------------------------------------------------------
    // "Wyznacz": the end capped at now, the checks (their warnings shown), the download queued.
    // False when nothing was started.
    bool bWyznaczClick();
    // The download's completion: every dispenser computed, the rows merged, summed and sorted by
    // time. `Wyliczono` is set however it ends.
    void PoPobraniu();
    // One dispenser's rows from its events (the steps from the fuelings to the period cut).
    // False when its tank history could not be read or written.
    bool WyznaczTankowania(const TRekDystrybutor &d, std::vector<TRekZdarzenie> &zd,
                           std::vector<TRekEkran> &wiersze, QString &blad);
    // Deliveries, levels and the tank history of one dispenser.
    bool WyznaczStanyZbiornika(const TRekDystrybutor &d, std::vector<TRekEkran> &wiersze,
                               QString &blad);
    // "DystrybGetTank": the dispenser's own tank data applied to the rows.
    void PobierzStanyZbiornika(const TRekDystrybutor &d, std::vector<TRekEkran> &wiersze);
    // "GetKilometry2": the system's odometers of the fuelings keyed in below 100 km.
    void PobierzLicznikiZSystemu(std::vector<TRekEkran> &wiersze);
    // "PobierzAktPaliwoDystrybutora": the current content in whole litres, 0 when unknown.
    std::int32_t AktualnePaliwo(std::int32_t sn);

    // The dispensers chosen by vehicle id, in that order (SN and capacity from the vehicle base,
    // the name from the name cache; a vehicle not in the base gets SN and capacity 0). An empty
    // list changes nothing.
    void UstawDystrybutory(const std::vector<std::int32_t> &ids);

    bool Zajety() const { return m_zajety; }
    bool Wyliczono = false;

    const TRekEVRpDystOpcje &Opcje() const { return m_opcje; }
    void UstawOpcje(const TRekEVRpDystOpcje &o) { m_opcje = o; }
    std::vector<TRekEkran> &Wiersze() { return m_wiersze; }
    const std::vector<TRekEkran> &Wiersze() const { return m_wiersze; }
    const std::vector<TRekEkranKier> &Kierowcy() const { return m_kierowcy; }
    const std::vector<TRekEkranPoj> &Pojazdy() const { return m_pojazdy; }
    const std::vector<TRekKluczPojazdu> &IndeksKluczyPojazdow() const { return m_klucze; }
    const std::vector<TPojazdBazy> &BazaPojazdow() const { return m_baza; }
    // Money of an amount at the options' price: hundredths, truncated.
    std::int64_t Koszt(std::int32_t ilosc) const { return m_opcje.Koszt(ilosc); }
    // Empties the rows and summaries (a new choice of dispensers).
    void Wyczysc();
    // Rows computed elsewhere (a shot, a window test) taken as a finished run's: summed and
    // sorted by time like the computation's own.
    void UstawWiersze(std::vector<TRekEkran> wiersze);

private:
    void zakoncz(bool ok, const QString &blad);
    static void sortujWgCzasu(std::vector<TRekEkran> &wiersze);

    TRekEVRpDystOpcje m_opcje;
    std::vector<TPojazdBazy> m_baza;
    std::vector<TRekKluczPojazdu> m_klucze;
    std::vector<TRekEkran> m_wiersze;
    std::vector<TRekEkranKier> m_kierowcy;
    std::vector<TRekEkranPoj> m_pojazdy;
    bool m_zajety = false;
};

} // namespace RaportDystrybutorow
