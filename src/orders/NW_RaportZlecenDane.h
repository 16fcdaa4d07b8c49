#pragma once
// The data of the orders report: one row per order read from the order ini files of a period,
// with its stages, and what the server's result files of the same orders add to them (the status
// values of the stages, the fuel and distance counters of the device). Headless; the report's
// chain (planning/NW_RaportZlecen.h) downloads the files and calls in here, the window shows the
// rows.

#include "core/DateTime.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// One status value of a stage ("Start", "End", "ActArrival"): six fields separated by ";" (time
// 1, time 2 as "yymmddhhnnss", two numbers, an integer, the device's data-item block in hex).
struct TStatusData
{
    TDateTime Time1 = 0;
    TDateTime Time2 = 0;
    QString DataBlock;
    float Value1 = 0;
    float Value2 = 0;
    std::int32_t Value3 = 0;
};

struct TCommisonStageRec
{
    std::int32_t Number = 0;
    TDateTime PlannedArrival = 0; // Arrival of the order ini read as a number, 0 when absent
    TDateTime ActualTime = 0;     // Time1 of ActArrival
    QString Address;
    QString Name;
    std::int32_t Status = 1; // 1 "Nowy", 2 "Rozpoczęty", 3 "Zakończony"
    QString StartText;
    QString ArrivalText;
    QString EndText;
};

struct TCommisionRec
{
    QString OrderKey;    // "%d-%s-%d" of VehicleId, the day folder (CommisionNo after "/"), Uid
    QString CommisionNo; // MAIN.CommisionNo, or "%.4d/%s" of Uid and MAIN.Date as yymmdd
    QString SortKey;     // CommisionNo with its parts before and after "/" swapped
    std::int32_t Uid = 0;
    std::int32_t VehicleId = 0;
    QString VehicleName;
    std::int32_t DriverId = 0;
    QString DriverName;
    std::int32_t Status = 1; // 1 none finished, 2 some finished, 3 all finished
    std::int32_t StageCount = 0;
    std::int32_t DoneCount = 0;
    TDateTime Start = 0; // Time1 of the first stage's Start, 0 when absent
    TDateTime End = 0;   // Time1 of the last stage's End, 0 when absent
    std::vector<TCommisonStageRec> Stages;
    float FuelUsed = 0;               // litres
    std::int32_t Distance = 0;        // km
    std::int32_t PlannedDistance = 0; // MAIN.RouteDistance, km
};

namespace NW_RaportZlecenDane {

inline constexpr const char *kFolderZlecen = "Zlecenia";
inline constexpr const char *kFolderWynikow = "ZleceniaRaporty";
inline constexpr int kRozmiarBlokuDanych = 168; // bytes of the data-item block of a status value
inline constexpr int kDanaPaliwo = 19;          // "Licznik paliwa CAN", tenths of a litre
inline constexpr int kDanaDystans = 21;         // "Licznik kilometrów CAN", metres
// Files above this size are not read (an order ini is a few kilobytes).
inline constexpr qsizetype kMaksRozmiarPliku = 1024 * 1024;

// A status value into `d`: an empty text gives all fields 0 or empty (true); a text of another
// number of fields or a field that does not read gives false with the reason. The numbers read
// "," as the decimal point; a time field is empty or "yymmddhhnnss".
bool CzytajStatusData(const QString &tekst, TStatusData &d, QString *blad = nullptr);

// The stage status from its Start and End values: End not empty 3, else Start not empty 2, else 1.
std::int32_t StatusEtapu(const QString &start, const QString &end);

// The order status from its counts: 1 when no stage is finished (also without stages), 3 when
// all are, else 2.
std::int32_t StatusZlecenia(std::int32_t doneCount, std::int32_t stageCount);

// "Nowe", "Rozpoczęte", "Zakończone" (empty for another value) and the stages' "Nowy",
// "Rozpoczęty", "Zakończony".
QString NazwaStatusuZlecenia(std::int32_t status);
QString NazwaStatusuEtapu(std::int32_t status);

// Fuel and distance of an order from its first stage's StartText and its last stage's EndText:
// (item 19 at the end - at the start) / 10 litres and (item 21 at the end - at the start) div 1000
// km, a negative result 0; both 0 without stages or when either text is empty. False with the
// reason when a value does not read (the row keeps 0 then).
bool PaliwoIDystans(TCommisionRec &c, QString *blad = nullptr);

// The key a listing line ("NZ;name", NZ the day folder "Folder\yymmdd") gives a result file:
// vehicle id + "-" + day folder + "-" + Uid, from "\<day>;<vehicle>-<uid>.ini"; empty when the
// line is not of that form.
QString KluczZLiniiListy(const QByteArray &linia);

// The file name part of a listing line (after its first ";"; the whole line without one).
QByteArray NazwaZLiniiListy(const QByteArray &linia);

// Names of vehicles and drivers, and the vehicle base.
struct TZrodla
{
    std::function<bool(std::int32_t)> pojazdWBazie;
    std::function<QString(std::int32_t)> nazwaPojazdu;
    std::function<QString(std::int32_t)> nazwaKierowcy;
};
// The program's own: the vehicle base and the name caches.
TZrodla ZrodlaProgramu();

} // namespace NW_RaportZlecenDane

// The rows of the report and the two readings over the downloaded streams.
class TRaportZlecenDane
{
public:
    TRaportZlecenDane(); // with the program's sources
    explicit TRaportZlecenDane(NW_RaportZlecenDane::TZrodla zrodla);

    NW_RaportZlecenDane::TZrodla Zrodla;
    // Every file read through the core's IniScanner, none through the report's own scanner
    // (velmo::OrderReportScanner); the tests compare the two readings.
    bool CzytnikOgolny = false;

    // How a reading went: files read, files of vehicles outside the base (first reading) or of
    // no known order (second reading), files skipped for an error, with "name: reason" of each.
    struct TWynik
    {
        int przeczytane = 0;
        int pominiete = 0;
        int bledne = 0;
        QStringList bledy;
    };

    // One order ini (the entry's file name, e.g. "12-7.ini", and its bytes) read into a new row
    // appended to `rows`. True also when the file was skipped for its vehicle (`pominiety` set);
    // false with the reason when it does not read (nothing appended).
    bool CzytajZlecenie(QByteArrayView nazwa, QByteArrayView dane, std::vector<TCommisionRec> &rows,
                        bool *pominiety = nullptr, QString *blad = nullptr) const;

    // One result file: its own listing line gives the key when MAIN.CommId is empty; the row
    // of that key gets the file's stage values. True also when no row has the key (`pominiety`
    // set); false with the reason when the file does not read (the row is left as it was).
    bool CzytajWynik(QByteArrayView dane, QByteArrayView liniaListy,
                     std::vector<TCommisionRec> &rows, bool *pominiety = nullptr,
                     QString *blad = nullptr) const;

    // The pairing of the second reading: for each file of the stream the index of its own
    // listing line, the first line of the file's name not taken by an earlier file (so that a
    // day that gave lines but no files shifts nothing); -1 when none is left.
    static std::vector<int> ParujZListaPlikow(const std::vector<QByteArray> &nazwyPlikow,
                                              const QList<QByteArray> &lista);
    static std::vector<int> ParujZListaPlikow(const std::vector<QByteArrayView> &nazwyPlikow,
                                              const QList<QByteArray> &lista);

    // A reading over a downloaded stream, done whole or in slices (so that the window stays
    // painted): Rozpocznij takes the stream (a damaged stream reads nothing, logged), CzytajDalej
    // reads up to `ile` more files and answers true when all are read. The first reading
    // (Zlecenia) builds a new list of rows that replaces the rows only when it is done; the
    // second (Wyniki) updates the rows, each result file keyed with the listing line
    // ParujZListaPlikow gives it (a file without one needs its CommId). An unreadable file is
    // skipped and logged, the others are read.
    enum class Rodzaj { Zlecenia, Wyniki };
    void Rozpocznij(Rodzaj rodzaj, const QByteArray &strumien, const QList<QByteArray> &lista = {});
    bool CzytajDalej(int ile);
    int Przeczytane() const { return m_pozycja; }
    int Wszystkie() const { return m_wszystkie; }
    const TWynik &Wynik() const { return m_wynik; }

    // Both readings whole.
    TWynik CzytajZlecenia(const QByteArray &strumien);
    TWynik CzytajWyniki(const QByteArray &strumien, const QList<QByteArray> &lista);

    const std::vector<TCommisionRec> &Zlecenia() const { return m_rows; }
    std::vector<TCommisionRec> &Zlecenia() { return m_rows; }
    void Wyczysc() { m_rows.clear(); }

private:
    // CzytajWynik with the rows found through an index of their keys (first row of each key).
    bool czytajWynik(QByteArrayView dane, QByteArrayView liniaListy,
                     std::vector<TCommisionRec> &rows, const QHash<QString, std::size_t> *indeks,
                     bool *pominiety, QString *blad) const;

    // A file of the stream being read, left where the stream holds it.
    struct TPlik
    {
        QByteArrayView nazwa, dane;
        int linia = -1; // the listing line of a result file
    };
    QByteArray m_strumien; // the stream being read, kept for its files
    std::vector<TCommisionRec> m_rows;
    std::vector<TCommisionRec> m_nowe; // the first reading's rows until it is done
    std::vector<TPlik> m_pliki;
    QList<QByteArray> m_lista;
    QHash<QString, std::size_t> m_indeks; // of the rows by OrderKey, while results are read
    Rodzaj m_rodzaj = Rodzaj::Zlecenia;
    int m_pozycja = 0;
    int m_wszystkie = 0;
    bool m_gotowe = true; // nothing begun, or the reading done
    TWynik m_wynik;
};
