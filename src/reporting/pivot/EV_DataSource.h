#pragma once

#include "core/DateTime.h"
#include "events/PodsumowanieOgolne.h"
#include "reporting/pivot/PivotSource.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

class TOCacheDanychB;

// One pivot row: a vehicle's figures of one day and one group (driver, country, period label).
// Spans are whole seconds, distances metres, fuel litres.
struct TDaySummaryExt
{
    std::int32_t SN = 0;
    QString Pojazd, Marka, Rejestracja;
    QString Kategoria1, Kategoria2, Kategoria3, Kategoria4;
    QString Kierowca;
    TDateTime Dzien = 0;
    QString Kraj;
    double ZatankowanoFV = 0; // invoice litres, filled by the window after the rows are built
    std::int32_t Czas = 0, CzasJazdy = 0, CzasKraj = 0, CzasZagranica = 0;
    std::int32_t Dystans = 0, DystansKraj = 0, DystansZagranica = 0;
    double ZuzycieCAN = 0, Zuzycie = 0, Zatankowano = 0, Ubylo = 0;
    std::int32_t LiczbaTankowan = 0, LiczbaUbytkow = 0;
    double SrednieCAN = 0, Srednie = 0;
    std::int32_t VMaks = 0;
    double VSrednia = 0;
    std::int32_t PrzekroczeniaV = 0, RPMMaks = 0, PrzekroczeniaRPM = 0, ZanikiZasilania = 0;
    std::int32_t LiczbaSkokowLKM = 0, LiczbaSkokowLPAL = 0, LiczbaZanikowLKM = 0, AlarmyTemp = 0;
    std::int32_t SkokiLKM = 0;  // metres
    std::int32_t SkokiLPAL = 0; // litres
    std::int32_t SumaZanikowLKM = 0;
    std::int32_t JaloweCzas = 0;
    double JaloweZuzycie = 0, JaloweZuzycieCAN = 0;
    std::int32_t RoboczeCzas = 0;
    double RoboczeZuzycie = 0, RoboczeZuzycieCAN = 0;
    QString Okres;
    std::int32_t AdBlueZuzycie = 0, AdBlueLiczbaTankowan = 0, AdBlueZatankowano = 0;
};

namespace EV_DataSource {

// The items (pivot fields) a row answers, in the window's order of creating its fields.
inline constexpr int kLiczbaPozycji = 49;
enum Pozycja {
    pPojazd,
    pKierowca,
    pKraj,
    pOkres,
    pMarka,
    pRejestracja,
    pKategoria1,
    pKategoria2,
    pKategoria3,
    pKategoria4,
    pData,
    pCzas,
    pCzasJazdy,
    pCzasKraj,
    pCzasZagranica,
    pDystans,
    pDystansKraj,
    pDystansZagranica,
    pZuzycieCAN,
    pZuzycie,
    pZatankowano,
    pUbylo,
    pLiczbaTankowan,
    pLiczbaUbytkow,
    pSrednieCAN,
    pSrednie,
    pVMaks,
    pVSrednia,
    pPrzekroczeniaV,
    pRPMMaks,
    pPrzekroczeniaRPM,
    pZanikiZasilania,
    pLiczbaSkokowLKM,
    pLiczbaSkokowLPAL,
    pLiczbaZanikowLKM,
    pAlarmyTemp,
    pSkokiLKM,
    pSkokiLPAL,
    pSumaZanikowLKM,
    pJaloweCzas,
    pJaloweZuzycie,
    pJaloweZuzycieCAN,
    pRoboczeCzas,
    pRoboczeZuzycie,
    pRoboczeZuzycieCAN,
    pZatankowanoFV,
    pAdBlueZuzycie,
    pAdBlueZatankowano,
    pAdBlueLiczbaTankowan,
};

// What kind of value an item gives.
enum class RodzajPozycji { Tekst, Data, Calkowita, Rzeczywista };
RodzajPozycji Rodzaj(int item);

// Whole seconds of a date-time span: 0 for a span that is not above 0, 86399 from one whole day
// on, otherwise the hours, minutes and seconds of its time of day (milliseconds dropped).
std::int32_t SekundyCzasu(double span);

// The first driver identifier of a summary (PomoceEV.IdentyfikatorKierowcy): its low half at 6956
// and high half at 7246, PomoceEV::Wartosc32ZPolowek of the first.
std::int32_t IdentyfikatorKierowcy(const TRekEV_PodsumowanieOgolne &s);

// The text of a country index: its entry of the country table, "Brak pozycjonowania" for an empty
// entry, "Kraj: " and the index for an index the table has no entry for.
QString NazwaKraju(int index);

// A row's value of an item as a variant: texts as strings, item 10 as a date-time, the reals as
// doubles, the whole numbers as 32-bit integers; an item outside 0..48 gives the integer 0.
QVariant Wartosc(const TDaySummaryExt &row, int item);
// The same value as a number (texts 0, the date as its day number); for typed column fetches.
double WartoscLiczbowa(const TDaySummaryExt &row, int item);
// The same value as a text (numbers empty).
QString WartoscTekstowa(const TDaySummaryExt &row, int item);

} // namespace EV_DataSource

// The pivot's rows: owns one list of rows and answers how many there are and what the value of an
// item of a row is (the pivot engine asks it column by column). It also turns a general summary
// into a row (spans to seconds, the derived splits, the names of the vehicle, its categories, the
// driver and the country). GUI thread only; names come from the vehicle source and the name caches
// (the global ones unless given).
class TEVSummaryDataSource : public velmo::pivot::PivotSource
{
public:
    explicit TEVSummaryDataSource(TOCacheDanychB *names = nullptr);
    ~TEVSummaryDataSource() override;
    TEVSummaryDataSource(const TEVSummaryDataSource &) = delete;
    TEVSummaryDataSource &operator=(const TEVSummaryDataSource &) = delete;

    void Wyczysc();
    int LiczbaWierszy() const { return int(m_wiersze.size()); }
    TDaySummaryExt &Wiersz(int index) { return *m_wiersze[std::size_t(index)]; }
    const TDaySummaryExt &Wiersz(int index) const { return *m_wiersze[std::size_t(index)]; }
    std::int32_t SNWiersza(int index) const { return Wiersz(index).SN; }
    // The value question of the grid: record handle = row index, item handle = item number.
    QVariant Wartosc(int record, int item) const;

    // The engine's column fetches: field index = item number; an item outside 0..48 gives 0 in
    // every record (and, as texts, the empty text).
    int rowCount() const override { return LiczbaWierszy(); }
    void fetchNumbers(int index, std::vector<double> &out) const override;
    void fetchTexts(int index, velmo::pivot::TextColumn &out) const override;

    // A new row with every summary-derived field filled; the caller completes and adds it.
    static std::unique_ptr<TDaySummaryExt> UtworzWiersz(const TRekEV_PodsumowanieOgolne &s);
    // The row of a summary computed from events: the driver from the summary's driver id, the
    // country from the given index.
    TDaySummaryExt &DodajWiersz(const TRekEV_PodsumowanieOgolne &s, std::int32_t sn,
                                int countryIndex, std::int32_t day);
    // The row of a daily sum: the driver from the summary's first driver identifier, the country
    // from the summary's own index.
    TDaySummaryExt &DodajWierszSumy(const TRekEV_PodsumowanieOgolne &s, std::int32_t sn,
                                    std::int32_t day);

private:
    TDaySummaryExt &dodaj(const TRekEV_PodsumowanieOgolne &s, std::int32_t sn, std::int32_t driver,
                          int countryIndex, std::int32_t day);
    TOCacheDanychB *nazwy() const;

    // The names of the vehicle of the last row added and of its drivers: rows come vehicle by
    // vehicle, so each vehicle's record and each driver's name is looked up once per computation
    // (emptied with the rows).
    struct NazwyPojazdu
    {
        std::int32_t SN = 0;
        std::int32_t Id = 0;
        QString Pojazd, Marka, Rejestracja;
        QString Kategorie[4];
        std::vector<std::pair<std::int32_t, QString>> Kierowcy;
    };
    NazwyPojazdu &nazwyPojazdu(std::int32_t sn);
    QString nazwaKierowcy(NazwyPojazdu &v, std::int32_t driver);

    TOCacheDanychB *m_nazwy;
    std::vector<std::unique_ptr<TDaySummaryExt>> m_wiersze;
    std::unique_ptr<NazwyPojazdu> m_pojazd;
};
