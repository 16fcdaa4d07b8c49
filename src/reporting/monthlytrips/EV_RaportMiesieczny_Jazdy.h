#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The monthly trip report's mobile-application mode: the activities the drivers reported through
// the mobile application over the period (asked for once per vehicle), the rides of one day cut
// from its event records, and the day computation that makes the ride nearest to a business
// activity a business ride and lets a business ride carry over short stops.

// One activity of the server's answer. The position and IDOBS are kept, the report does not use
// them.
struct TDriverActivity
{
    std::int32_t XID = 0;
    TDateTime DATA = 0; // 0 when the answer's text was unreadable or empty: on no report day
    QString AKTYW;
    double LATNS = 0;
    double LONEW = 0;
    std::int32_t IDOBS = 0;
};

// What the activity manager and the day computation ask of the program; Programu() binds them to
// the name caches, the keyword files and the server.
struct TUslugiAktywnosci
{
    std::function<std::int32_t(std::int32_t sn)> IdPojazduZSN;
    // the driver's name for a vehicle and identifier word (the card name seen there, or the
    // drivers table's display name)
    std::function<QString(std::int32_t vehicleId, std::int32_t driverId)> NazwaKierowcyPojazdu;
    // the server id of the driver whose display name equals the text exactly; nullopt when none
    std::function<std::optional<std::int32_t>(const QString &)> IdKierowcyWgNazwyWysw;
    // GetAktywnoscKierowcow (ids joined by ",", start, end, answer lines): 0 when answered
    std::function<int(const QByteArray &, TDateTime, TDateTime, QList<QByteArray> &)>
            PobierzAktywnosci;
    // the keyword files CzynKier_WyrJazd.cfg and CzynKier_JazdaPrywatna.cfg
    std::function<bool(const QString &)> CzynnoscWyrJazd;
    std::function<bool(const QString &)> CzynnoscJazdaPrywatna;

    static TUslugiAktywnosci Programu();
};

// The activities of the drivers seen in one vehicle's events over the report period.
class TDriverActivityMgr
{
public:
    explicit TDriverActivityMgr(TUslugiAktywnosci uslugi)
        : m_uslugi(std::move(uslugi))
    {}

    // Finds the drivers of the events, asks the server for their activities between start and
    // end and keeps them (replacing the previous vehicle's). The events are kept by reference
    // and must outlive the manager's use of them. Returns the request's status: 0 when it was
    // answered or when no driver was known (nothing to ask), else the failed request's code, in
    // which case the vehicle has no activities and every ride of it stays private.
    int LoadActivities(const std::vector<TRekZdarzenie> &events, TDateTime end, TDateTime start);
    // The activities whose moment lies on the given whole day number, in answer order.
    const std::vector<const TDriverActivity *> &ActivitiesOfDay(std::int64_t dayNumber);
    void Clear();

    // The drivers' names of the last load (sorted, each once) and the ids sent for them.
    const QStringList &NazwyKierowcow() const { return m_nazwy; }
    const QByteArray &WyslaneId() const { return m_wyslaneId; }
    const std::vector<std::unique_ptr<TDriverActivity>> &Activities() const { return m_aktywnosci; }
    TDateTime Start() const { return m_start; }
    TDateTime End() const { return m_end; }

private:
    TUslugiAktywnosci m_uslugi;
    QStringList m_nazwy;
    std::vector<std::unique_ptr<TDriverActivity>> m_aktywnosci;
    TDateTime m_start = 0;
    TDateTime m_end = 0;
    const std::vector<TRekZdarzenie> *m_zdarzenia = nullptr;
    std::vector<const TDriverActivity *> m_dnia;
    QByteArray m_wyslaneId;
};

// The activities of an answer's AKTK blocks in answer order, read as the trips report reads them
// (one reading of the block): a block without a server id above 0 or without a text is no
// activity (such a text could mark no ride), a number or position that cannot be read is 0, and
// an unreadable or empty date is 0.
std::vector<TDriverActivity> AktywnosciOdpowiedzi(const QList<QByteArray> &linie);

// One ride of a day: a run of records in the drive or short-halt state up to the first record
// out of them.
struct TRideRec
{
    enum : std::int32_t { Prywatna = 1, Sluzbowa = 2 };
    TDateTime Start = 0;
    TDateTime End = 0;
    std::int32_t Kind = Prywatna;
    std::int32_t Distance = 0; // metres
    double FuelLevel = 0;      // litres by the tank level, refuels added, losses taken off
    double FuelCounter = 0;    // litres by the fuel-used counter
};

class TRideFinder
{
public:
    // Replaces the rides by those of one day's records (in time order).
    void FindRides(const std::vector<TRekZdarzenie> &dayRecords);
    // The ride nearest to the moment (of two equally near, the later one); nullptr without rides.
    TRideRec *NearestRide(TDateTime moment);
    int RideCount() const { return int(m_jazdy.size()); }
    TRideRec &Ride(int index) { return *m_jazdy[std::size_t(index)]; }
    const TRideRec &Ride(int index) const { return *m_jazdy[std::size_t(index)]; }

private:
    std::vector<std::unique_ptr<TRideRec>> m_jazdy;
};

// The sums of one category of a day or period: metres, litres by level, litres by counter.
struct TPeriodSum
{
    std::int32_t Distance = 0;
    float FuelLevel = 0;
    float FuelCounter = 0;
};

// The plain categories of the mobile-application mode: "Całość", "J. Prywatna", "J. Służbowa".
using TSumyAktywnosci = std::array<TPeriodSum, 3>;

// The minutes of stop a business ride carries over, read from the options dialog's text as a whole
// number; 2 when it is none.
int MaksCzasPostojuMin(const QString &tekst);

// The mobile-application day computation for the day of `cursor`: the day's rides, the business
// ones by the day's activities and by carrying over stops of at most `maksPostojuTekst` minutes,
// and each ride's distance and fuel added to "Całość" and to its kind's category. nullopt when
// the day lies outside the manager's period (no row is made for it). The rides stay in the
// finder for the caller to look at.
std::optional<TSumyAktywnosci> DayByActivities(const std::vector<TRekZdarzenie> &dayRecords,
                                               TDateTime cursor, TDriverActivityMgr &mgr,
                                               TRideFinder &finder, const QString &maksPostojuTekst,
                                               const TUslugiAktywnosci &uslugi);
