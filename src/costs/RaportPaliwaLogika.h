#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "reporting/output/GridModel.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TOBXML_FakTank;
struct TRekBXML_FakTank;

// The fuel report between invoices ("Raport Paliwa (beta)") without its window: per vehicle the
// fuel used over the settlement period and over the stretch between the refuellings of an opening
// and a closing invoice, measured by the tank level, the CAN counter, the heater's and the
// generator's running time at their rates, and the invoices' litres.
namespace RaportPaliwa {

// One row of the report, one vehicle.
struct TReportRec
{
    TDateTime PoczatekFaktur = 0; // the opening invoice's refuelling, else the period start
    TDateTime KoniecFaktur = 0;   // the closing invoice's refuelling, else the period end
    std::int32_t SN = 0;
    QString Nazwa;
    std::int32_t DystansFaktur = 0; // km
    std::int32_t DystansOkresu = 0;
    std::int32_t StatusFaktur = 0;
    double ZbiornikFaktur = 0, ZbiornikOkresu = 0;
    double CANFaktur = 0, CANOkresu = 0;
    double LitryFaktur = 0; // the invoices after the opening one
    double WebastoFaktur = 0, WebastoOkresu = 0;
    double AgregatFaktur = 0, AgregatOkresu = 0;
    double RazemFaktur = 0, RazemOkresu = 0; // CAN + heater + generator
    double ZatankowanoFaktur = 0, ZatankowanoOkresu = 0;
    double ZatankowanoLitryFaktur = 0;
    double SrZbiornikFaktur = 0, SrZbiornikOkresu = 0; // L/100 km
    double SrCANFaktur = 0, SrCANOkresu = 0;
    double SrLitryFaktur = 0;
    double SrRazemFaktur = 0, SrRazemOkresu = 0;
};

// The notes of the invoice status.
inline constexpr char16_t kBrakFaktur[] = u"Brak faktur w okresie rozliczeniowym";
inline constexpr char16_t kZaMaloFaktur[] = u"Za mało faktur w okresie rozliczeniowym";

// A row's value by its value number (0..27): texts, whole numbers, litres and dates as the grid
// binds its columns to them.
QVariant Wartosc(const TReportRec &r, int numer);

// --- ranges in one vehicle's event list ---------------------------------------------------------

struct TTankowanie
{
    TDateTime Czas = 0;
    int Numer = 0; // the event's place in the list
};
std::vector<TTankowanie> ListaTankowan(const std::vector<TRekZdarzenie> &zd);

// The opening and closing invoice among n of them (the positions in the list), (-1, -1) for none.
std::pair<int, int> ZakresFaktur(const std::vector<const TRekBXML_FakTank *> &faktury, TDateTime S);
// The event number of the refuelling that an invoice was paid for: the first refuelling at or
// after its moment; a closing invoice takes the last refuelling of that first one's day. -1 none.
int ZdarzenieFaktury(const std::vector<TTankowanie> &tankowania, TDateTime data, bool zamykajaca);
// The events of the period: the last one before S (or the first) to the last one not after E.
std::pair<int, int> ZakresOkresu(const std::vector<TRekZdarzenie> &zd, TDateTime S, TDateTime E);

// --- measures over events a..b (each 0 when a or b is -1) ---------------------------------------

std::int32_t Licznik(const TRekZdarzenie &e);
std::int32_t Dystans(const std::vector<TRekZdarzenie> &zd, int a, int b);
// Fuel used by the tank level; `zatankowano` gets the refuelled litres.
double ZuzycieZeZbiornika(const std::vector<TRekZdarzenie> &zd, int a, int b, bool poTankowaniu,
                          double &zatankowano);
double ZuzycieCAN(const std::vector<TRekZdarzenie> &zd, int a, int b);
// Fuel of a consumer on input line `linia` (1..32, 0 none) at `stawka` tenths of a litre per hour.
double ZuzycieWejscia(const std::vector<TRekZdarzenie> &zd, int a, int b, int linia,
                      std::int32_t stawka);
// The litres of the invoices after the opening one, to the end of the list.
double ZuzycieZFaktur(const std::vector<const TRekBXML_FakTank *> &faktury, int otwierajaca);

// What one vehicle's row is computed from.
struct TDanePojazdu
{
    std::int32_t SN = 0;
    QString Nazwa;
    TDateTime S = 0, E = 0;
    const std::vector<TRekZdarzenie> *Zdarzenia = nullptr;
    std::vector<const TRekBXML_FakTank *> Faktury;     // from S - 29 days to E + 2 days, in order
    int LiniaWebasto = 0, LiniaAgregat = 0;            // input lines 1..32, 0 none
    std::int32_t StawkaWebasto = 0, StawkaAgregat = 0; // tenths of a litre per hour
};
TReportRec WyliczPojazd(const TDanePojazdu &d);

// A vehicle's invoices with DATA in [od, do_] from a table sorted by SN, then DATA: found by a
// binary search instead of a scan of the whole table.
std::vector<const TRekBXML_FakTank *> FakturyPojazdu(const TOBXML_FakTank &tabela, std::int32_t sn,
                                                     TDateTime od, TDateTime do_);

// --- the grid's rows ----------------------------------------------------------------------------

enum Kolumna : int {
    CID_VEHICLE_NAME = 0,
    CID_DISTANCE_FULL,
    CID_FUEL_USAGE_FULL,
    CID_FUEL_USAGE_CAN_FULL,
    CID_FUEL_USAGE_WEBASTO_FULL,
    CID_FUEL_USAGE_AGREGAT_FULL,
    CID_FUEL_USAGE_TOTAL_FULL,
    CID_AVG_FUEL_USAGE_FULL,
    CID_AVG_FUEL_USAGE_CAN_FULL,
    CID_AVG_FUEL_USAGE_TOTAL_FULL,
    CID_NOTES,
    CID_INVOICE_COUNT,
    CID_START_DATE,
    CID_END_DATE,
    CID_DISTANCE,
    CID_FUEL_USAGE,
    CID_FUEL_USAGE_CAN,
    CID_FUEL_USAGE_WEBASTO,
    CID_FUEL_USAGE_AGREGAT,
    CID_FUEL_USAGE_TOTAL,
    CID_FUEL_USAGE_INV,
    CID_TANKINGS,
    CID_TANKINGS_INV,
    CID_AVG_FUEL_USAGE,
    CID_AVG_FUEL_USAGE_CAN,
    CID_AVG_FUEL_USGE_INV,
    CID_AVG_FUEL_USAGE_TOTAL,
    LiczbaKolumn
};

// A column of the grid: its band (0 "Ogólne", 1 "Okres rozliczeniowy", 2 "Okres z faktur"), the
// value number it shows, its caption and hint, its widths and how its value reads.
struct TKolumna
{
    int Pasmo = 0;
    int Numer = 0;
    QString Podpis, Podpowiedz;
    int MinSzerokosc = 80, Szerokosc = 120;
    enum Rodzaj { Tekst, Liczba, Km, Litry, Srednia, Data } Typ = Litry;
};
const std::vector<TKolumna> &Kolumny(); // by column id
const QStringList &NazwyPasm();

// The rows the grid reads (owned; new rows replace the old ones).
class TReportDataSource : public velmo::grid::ReportTableModel
{
    Q_OBJECT
public:
    explicit TReportDataSource(QObject *parent = nullptr);
    void UstawWiersze(std::vector<TReportRec> wiersze);
    const std::vector<TReportRec> &Wiersze() const { return m_wiersze; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant rawValue(int row, int columnId) const override;
    QString displayText(int row, int columnId) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<TReportRec> m_wiersze;
};

// The display text of a value: "%d km", "%.1f L", "%.1f L/100km", the date-time text.
QString TekstWartosci(const TKolumna &k, const QVariant &v);

// --- the computation ----------------------------------------------------------------------------

// The days a run asks for: the download from S - 29 days to E + d, the reading from S - 30 days,
// d = the whole days from E's day to today, at most 5.
struct TDniRaportu
{
    std::int64_t PobranieOd = 0, PobranieDo = 0;
    std::int64_t OdczytOd = 0, OdczytDo = 0;
};
TDniRaportu DniRaportu(TDateTime S, TDateTime E, TDateTime dzis);

class TFuelReport
{
public:
    explicit TFuelReport(TReportDataSource *zrodlo);
    ~TFuelReport();

    TDateTime S = 0, E = 0;
    void UstawPojazdy(const std::vector<std::int32_t> &ids) { m_pojazdy = ids; }
    const std::vector<std::int32_t> &Pojazdy() const { return m_pojazdy; }

    // The download request of a run, handed to the queue (the download queue by default); it
    // calls `poPobraniu` when the days are in the cache.
    struct TZlecenie
    {
        QByteArray Pojazdy; // SNs joined by ","
        std::int64_t DzienOd = 0, DzienDo = 0;
        bool Przelicz = false;
    };
    std::function<void(const TZlecenie &, std::function<void()> poPobraniu)> Pobierz;

    // Replaceable for tests and benchmarks; the names cache by default.
    std::function<std::int32_t(std::int32_t id)> SNPojazdu;
    std::function<QString(std::int32_t sn)> NazwaPojazduZSN;
    // The heater's and generator's input lines (1..32, 0 none) and rates (KSY10 bytes 3 and 1).
    struct TOdbiorniki
    {
        int LiniaWebasto = 0, LiniaAgregat = 0;
        std::int32_t StawkaWebasto = 0, StawkaAgregat = 0;
    };
    std::function<TOdbiorniki(std::int32_t id)> Odbiorniki;
    std::function<TDateTime()> Dzis; // today's date (midnight)
    QString FolderZdarzen;           // the day cache's folder; CacheE/ when empty
    QString FolderFaktur;            // the invoice table's folder; the table folder when empty
    // Progress of the computation: vehicle i of n done.
    std::function<void(int i, int n)> Postep;
    // Called when a computation has ended.
    std::function<void()> PoWyznaczeniu;

    // Queues the download; the computation follows in its callback. The invoice table is read
    // again at each run, so invoices entered since the last one count.
    void Wyznacz(bool przelicz);
    void PoPobraniu();
    // The rows of the vehicles from their cached days (no download).
    void Oblicz();
    bool Zajety() const { return m_zajety; }
    TOBXML_FakTank &Faktury() { return *m_faktury; }

private:
    TReportDataSource *m_zrodlo;
    std::vector<std::int32_t> m_pojazdy;
    std::unique_ptr<TOBXML_FakTank> m_faktury;
    bool m_zajety = false;
};

} // namespace RaportPaliwa
