/*
 * Splits a day's vehicle records into rides and divides their distance and fuel into private and
 * business use according to the drivers' activities. TDriverActivityMgr first loads the activities
 * for a whole period; DayByActivities then takes one day of it, lets TRideFinder cut the records
 * into rides, marks the rides nearest to business activities and adds everything up. Rides begin
 * as private, and only that marking changes them, so it has to be finished before the summing.
 * Outside data comes through the replaceable functions of TUslugiAktywnosci, most of which may be
 * left unset.
 */
#include "reporting/monthlytrips/EV_RaportMiesieczny_Jazdy.h"

#include "events/CacheDanychB.h"
#include "reporting/trips/EV_PrzejazdySluzbowe.h"
#include "server/XMLDataBin.h"
#include "tables/BXML_Kierowcy.h"

#include <QByteArrayList>

#include <cmath>
#include <map>
#include <utility>

namespace {

// Moments compared in whole milliseconds, so that two moments equally far by the clock are
// equally far here too.
long long mjMilisekundy(double dni)
{
    // A day has 86400000 milliseconds, so 0.5 becomes 43200000. Rounding absorbs the tiny errors
    // of times kept as fractions of a day.
    return std::llround(dni * 86400000.0);
}

// A record flagged as a halt still counts as part of the ride, so such a halt does not split it.
bool mjWJezdzie(const TRekZdarzenie &e)
{
    return (e.Flagi1() & (1u << TRekZdarzenie::F1_Jazda)) != 0
           || (e.Flagi3() & (1u << TRekZdarzenie::F3_Zatrzymanie)) != 0;
}

// The ride's counter, chosen on its first record: the second when it runs, else the first, else
// the third.
std::int32_t mjLicznik(const TRekZdarzenie &e, int ktory)
{
    switch (ktory) {
    case 2:
        return e.Licznik2();
    case 1:
        return e.Licznik1();
    default:
        return e.Licznik3();
    }
}

int mjWyborLicznika(const TRekZdarzenie &a)
{
    if (a.Licznik2() > 0)
        return 2;
    if (a.Licznik1() > 0)
        return 1;
    return 3;
}

// Needs a <= b, both valid indexes. One counter is chosen on the first record and read at both
// ends, since a difference between two different counters would mean nothing.
TRideRec mjJazda(const std::vector<TRekZdarzenie> &r, std::size_t a, std::size_t b)
{
    TRideRec j;
    j.Start = r[a].Czas();
    j.End = r[b].Czas();
    const int licznik = mjWyborLicznika(r[a]);
    j.Distance = mjLicznik(r[b], licznik) - mjLicznik(r[a], licznik);
    // The drop in level is corrected by what was filled in or lost on the way, both end records
    // included. Starting at 50, ending at 70 with a refuelling of 30 gives 50 - 70 + 30 = 10 used.
    double paliwo = r[a].Paliwo() - r[b].Paliwo();
    for (std::size_t i = a; i <= b; ++i) {
        const std::uint32_t f = r[i].Flagi1();
        if (f & (1u << TRekZdarzenie::F1_Tankowanie))
            paliwo += r[i].ZmianaPaliwa();
        if (f & (1u << TRekZdarzenie::F1_Ubytek))
            paliwo -= r[i].ZmianaPaliwa();
    }
    j.FuelLevel = paliwo;
    // The fuel counter runs in tenths: a difference of 125 is 12.5.
    j.FuelCounter = (r[b].LicznikPaliwa() - r[a].LicznikPaliwa()) / 10.0;
    j.Kind = TRideRec::Prywatna;
    return j;
}

void mjDodaj(TPeriodSum &s, const TRideRec &j)
{
    s.Distance += j.Distance;
    s.FuelLevel += float(j.FuelLevel);
    s.FuelCounter += float(j.FuelCounter);
}

} // namespace

// Each function that uses the program's cache tests it when called, not when this set is built, so
// the set may be created before the cache exists. Without a cache the answers are 0, an empty
// name, no id or false.
TUslugiAktywnosci TUslugiAktywnosci::Programu()
{
    TUslugiAktywnosci u;
    u.IdPojazduZSN = [](std::int32_t sn) {
        return OCacheDanychB ? OCacheDanychB->IdPojazduZSN(sn) : 0;
    };
    u.NazwaKierowcyPojazdu = [](std::int32_t vehicleId, std::int32_t driverId) {
        return OCacheDanychB ? OCacheDanychB->NazwaKierowcyPojazdu(vehicleId, driverId) : QString();
    };
    u.IdKierowcyWgNazwyWysw = [](const QString &name) -> std::optional<std::int32_t> {
        if (!OCacheDanychB)
            return std::nullopt;
        if (const TRekKierowcy *k = OCacheDanychB->KierowcaWgNazwyWysw(name))
            return k->XID;
        return std::nullopt;
    };
    u.PobierzAktywnosci
            = [](const QByteArray &ids, TDateTime od, TDateTime do_, QList<QByteArray> &linie) {
                  TOXMLDataBin bin;
                  return bin.PobierzAktywnoscKierowcow(ids, od, do_, linie);
              };
    u.CzynnoscWyrJazd = [](const QString &t) {
        return OCacheDanychB && OCacheDanychB->CzynnoscWyrJazd(t);
    };
    u.CzynnoscJazdaPrywatna = [](const QString &t) {
        return OCacheDanychB && OCacheDanychB->CzynnoscJazdaPrywatna(t);
    };
    return u;
}

std::vector<TDriverActivity> AktywnosciOdpowiedzi(const QList<QByteArray> &linie)
{
    std::vector<TDriverActivity> r;
    for (const EV_PrzejazdySluzbowe::TAktywnosc &a :
         EV_PrzejazdySluzbowe::CzytajAktywnosci(linie)) {
        TDriverActivity d;
        d.XID = a.XID;
        d.DATA = a.Czas;
        d.AKTYW = a.Tekst;
        d.LATNS = a.Szerokosc;
        d.LONEW = a.Dlugosc;
        d.IDOBS = a.IdObszaru;
        r.push_back(std::move(d));
    }
    return r;
}

// Note the argument order: the end comes before the start. The address of the events is kept, not
// a copy, so the caller's vector must outlive that use. Returns 0 on success and also when there
// is no driver to ask about; another value is the failed request's code, and the list of
// activities is then empty.
int TDriverActivityMgr::LoadActivities(const std::vector<TRekZdarzenie> &events, TDateTime end,
                                       TDateTime start)
{
    Clear();
    m_zdarzenia = &events;
    m_start = start;
    m_end = end;
    m_nazwy.clear();
    m_wyslaneId.clear();

    // the names of the vehicle's drivers; a vehicle's events repeat the same few identifiers,
    // each asked for once
    std::map<std::pair<std::int32_t, std::int32_t>, QString> znane;
    std::map<std::int32_t, std::int32_t> pojazdy;
    for (const TRekZdarzenie &e : events) {
        for (int i = 1; i <= 4; ++i) {
            const std::int32_t id = e.Id(i);
            if (id <= 0)
                continue;
            // The key holds the device number as well, because the name is looked up per vehicle
            // and the same identifier may mean another driver elsewhere.
            const auto k = std::make_pair(e.SN(), id);
            if (znane.count(k))
                continue;
            auto p = pojazdy.find(e.SN());
            if (p == pojazdy.end())
                p = pojazdy.emplace(e.SN(),
                                    m_uslugi.IdPojazduZSN ? m_uslugi.IdPojazduZSN(e.SN()) : 0)
                            .first;
            const QString n = m_uslugi.NazwaKierowcyPojazdu
                                      ? m_uslugi.NazwaKierowcyPojazdu(p->second, id)
                                      : QString();
            znane.emplace(k, n);
            // Several identifiers can lead to one name, which is kept once.
            if (!m_nazwy.contains(n))
                m_nazwy.append(n);
        }
    }
    m_nazwy.sort();

    // the drivers' server ids: a name ending in " T" is looked up without it
    QByteArrayList ids;
    for (const QString &nazwa : std::as_const(m_nazwy)) {
        QString n = nazwa;
        if (n.endsWith(QStringLiteral(" T")))
            n.chop(2);
        const std::optional<std::int32_t> xid
                = m_uslugi.IdKierowcyWgNazwyWysw ? m_uslugi.IdKierowcyWgNazwyWysw(n) : std::nullopt;
        if (xid)
            ids.append(QByteArray::number(*xid));
    }
    m_wyslaneId = ids.join(',');
    if (m_wyslaneId.isEmpty() || !m_uslugi.PobierzAktywnosci)
        return 0;

    QList<QByteArray> linie;
    const int wynik = m_uslugi.PobierzAktywnosci(m_wyslaneId, start, end, linie);
    if (wynik != 0)
        return wynik; // whatever came with a failed answer is no answer
    // Each activity gets its own allocation, so the pointers given out by ActivitiesOfDay do not
    // depend on how this vector grows.
    for (TDriverActivity &a : AktywnosciOdpowiedzi(linie))
        m_aktywnosci.push_back(std::make_unique<TDriverActivity>(std::move(a)));
    return 0;
}

// The result is one shared list, refilled by the next call and emptied by Clear, so use it before
// either. Its pointers belong to the manager. An activity at 45000.75 falls on day 45000.
const std::vector<const TDriverActivity *> &TDriverActivityMgr::ActivitiesOfDay(std::int64_t day)
{
    m_dnia.clear();
    for (const auto &a : m_aktywnosci)
        if (std::int64_t(std::floor(a->DATA)) == day)
            m_dnia.push_back(a.get());
    return m_dnia;
}

// Both lists go together, since the day's list points into the other. The names and sent ids are
// not touched here; LoadActivities empties those itself.
void TDriverActivityMgr::Clear()
{
    m_dnia.clear();
    m_aktywnosci.clear();
}

// Records are expected in time order. Earlier rides are destroyed, which ends the life of any
// pointer obtained from NearestRide.
void TRideFinder::FindRides(const std::vector<TRekZdarzenie> &r)
{
    m_jazdy.clear();
    std::size_t i = 0;
    while (i < r.size()) {
        if (!mjWJezdzie(r[i])) {
            ++i;
            continue;
        }
        const std::size_t a = i;
        std::size_t b = a + 1;
        // Stops on the first record outside the ride, and that record closes it, giving the end
        // time and counters. With in-ride marks 0, 1, 1, 0, 0 the ride spans records 1 to 3 and
        // the search resumes at 4. A ride opening on the very last record starts and ends there,
        // with no distance.
        while (b < r.size() && mjWJezdzie(r[b]))
            ++b;
        if (b == r.size())
            b = r.size() - 1; // still open at the day's last record
        m_jazdy.push_back(std::make_unique<TRideRec>(mjJazda(r, a, b)));
        i = b + 1;
    }
}

// A moment before the first ride gives the first, one after the last gives the last, and one
// inside a ride, ends included, gives that ride; null only when there are no rides. The finder
// keeps ownership.
TRideRec *TRideFinder::NearestRide(TDateTime x)
{
    if (m_jazdy.empty())
        return nullptr;
    const long long t = mjMilisekundy(x);
    // This test also guarantees that k is at least 1 when the loop reaches a gap, so k - 1 below
    // is a valid index.
    if (t < mjMilisekundy(m_jazdy.front()->Start))
        return m_jazdy.front().get();
    for (std::size_t k = 0; k < m_jazdy.size(); ++k) {
        const long long s = mjMilisekundy(m_jazdy[k]->Start);
        if (t < s) {
            // between the end of ride k-1 and the start of ride k: the nearer, the later on a tie
            const long long poKoncu = t - mjMilisekundy(m_jazdy[k - 1]->End);
            // With an end at 10:00 and the next start at 10:10, 10:04 belongs to the earlier ride
            // and 10:05, a tie, to the later.
            return poKoncu < s - t ? m_jazdy[k - 1].get() : m_jazdy[k].get();
        }
        if (t <= mjMilisekundy(m_jazdy[k]->End))
            return m_jazdy[k].get();
    }
    return m_jazdy.back().get();
}

// Text that is not a whole number, empty text included, means 2 minutes. Surrounding blanks are
// ignored, and 0 is accepted as given.
int MaksCzasPostojuMin(const QString &tekst)
{
    bool ok = false;
    const int m = tekst.trimmed().toInt(&ok);
    return ok ? m : 2;
}

std::optional<TSumyAktywnosci> DayByActivities(const std::vector<TRekZdarzenie> &dayRecords,
                                               TDateTime cursor, TDriverActivityMgr &mgr,
                                               TRideFinder &finder, const QString &maksPostojuTekst,
                                               const TUslugiAktywnosci &uslugi)
{
    const double dzien = std::floor(cursor);
    // The end is exclusive: with an end of exactly 45010.0, day 45010 is outside. A start in
    // mid-day still admits its whole day. No value means outside the period, unlike the zero sums
    // of a day without records.
    if (dzien < std::floor(mgr.Start()) || dzien >= mgr.End())
        return std::nullopt;
    TSumyAktywnosci sumy{};
    if (dayRecords.empty()) {
        // Run even with nothing to find, so that the finder does not keep the previous day's
        // rides.
        finder.FindRides(dayRecords);
        return sumy;
    }
    const std::vector<const TDriverActivity *> &aktywnosci
            = mgr.ActivitiesOfDay(std::int64_t(dzien));
    finder.FindRides(dayRecords);
    for (const TDriverActivity *a : aktywnosci) {
        const bool prywatna
                = uslugi.CzynnoscJazdaPrywatna && uslugi.CzynnoscJazdaPrywatna(a->AKTYW);
        const bool sluzbowa = uslugi.CzynnoscWyrJazd && uslugi.CzynnoscWyrJazd(a->AKTYW);
        // An activity that counts as both kinds is treated as private and marks nothing.
        if (prywatna || !sluzbowa)
            continue;
        if (TRideRec *j = finder.NearestRide(a->DATA))
            j->Kind = TRideRec::Sluzbowa;
    }
    // a business ride carries over a stop of up to the limit, counted in whole seconds
    const long long limit = 60LL * MaksCzasPostojuMin(maksPostojuTekst);
    // Going forward lets the business mark pass along a chain, because a ride marked here is the
    // predecessor in the next step. The division drops the fraction: with a limit of 2 minutes a
    // stop of 120.9 seconds still carries over, one of 121 does not.
    for (int k = 1; k < finder.RideCount(); ++k) {
        const TRideRec &przed = finder.Ride(k - 1);
        TRideRec &j = finder.Ride(k);
        const long long sekundy = (mjMilisekundy(j.Start) - mjMilisekundy(przed.End)) / 1000;
        if (przed.Kind == TRideRec::Sluzbowa && sekundy <= limit)
            j.Kind = TRideRec::Sluzbowa;
    }
    for (int k = 0; k < finder.RideCount(); ++k) {
        const TRideRec &j = finder.Ride(k);
        // Index 0 takes every ride, 1 the private and 2 the business ones.
        mjDodaj(sumy[0], j);
        mjDodaj(sumy[std::size_t(j.Kind == TRideRec::Sluzbowa ? 2 : 1)], j);
    }
    return sumy;
}
