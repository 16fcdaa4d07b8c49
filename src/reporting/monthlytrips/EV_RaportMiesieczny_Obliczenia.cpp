/*
 * Sums distance and fuel per vehicle, day and category, choosing an interval's category by period
 * name, status event, input bit or driver activity, depending on the mode. UstawieniaRaportu and
 * PrzygotujZadania gather settings and tasks first; then Oblicz takes the vehicles in turn, or
 * ObliczFlote spreads them over workers. Both load records with WczytajZdarzenia, let ObliczPojazd
 * register categories and append day rows, and end with Zakoncz, which aligns rows and adds
 * totals. Category numbers are positions in the registry, and a vehicle's row sits at vehicle *
 * days + day, so a vehicle must supply exactly one row per day.
 */
#include "reporting/monthlytrips/EV_RaportMiesieczny_Obliczenia.h"

#include "core/Cp1250.h"
#include "events/EVObliczeniaLista.h"
#include "events/IndeksCacheE.h"
#include "events/UruchamiaczFloty.h"
#include "server/ZrodloPojazdow.h"

#include <QByteArrayView>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace {

using EV_RaportMiesieczny::TUstawienia;
using EV_RaportMiesieczny::TZadanie;

// TDateTime counts days, so a second is this fraction of 1; 86399 of them after midnight give
// 23:59:59.
constexpr double kRmSekunda = 1.0 / 86400.0;

// The period name's bytes in the record itself: the walks over a month of records compare names
// without copying them.
QByteArrayView rmNazwa(const TRekZdarzenie &e)
{
    // The name is stored as a length byte followed by its characters. The length is capped at 40
    // so that a larger byte cannot stretch the view beyond that. The view points into the record
    // and is valid only as long as the record stays in place.
    const std::size_t o = TRekZdarzenie::kOffsetNazwaOkresu;
    const int n = std::min<int>(e.bajty[o], 40);
    return QByteArrayView(reinterpret_cast<const char *>(e.bajty.data() + o + 1), n);
}

double rmDzien(TDateTime t)
{
    // Midnight of the moment's day, still as a TDateTime, so that days can be compared with == and
    // stepped by whole numbers.
    return std::floor(t);
}

void rmDodaj(TPeriodSum &s, const TPeriodSum &d)
{
    s.Distance += d.Distance;
    s.FuelLevel += d.FuelLevel;
    s.FuelCounter += d.FuelCounter;
}

void rmDodaj(TDatedPeriodSum &s, const TDatedPeriodSum &d)
{
    // Index is left alone: the caller must already have matched the two entries' categories.
    s.Distance += d.Distance;
    s.FuelLevel += d.FuelLevel;
    s.FuelCounter += d.FuelCounter;
}

void rmDodaj(TDatedPeriodSum &s, const TPeriodSum &d)
{
    s.Distance += d.Distance;
    s.FuelLevel += d.FuelLevel;
    s.FuelCounter += d.FuelCounter;
}

// The running sums of one day's row: one per plain category, and the dated entries in the order
// of their first hand-over.
struct RmSumyDnia
{
    std::vector<TPeriodSum> plain;
    std::vector<TDatedPeriodSum> dated;

    // At least one entry is made, so the total at index 0 has a place whatever count is passed.
    explicit RmSumyDnia(int n) : plain(std::size_t(std::max(n, 1))) {}
    void naPlain(int k, const TPeriodSum &s)
    {
        // An index outside the registry, such as the -1 of a failed search, is dropped silently;
        // callers pass search results on without testing them.
        if (k >= 0 && k < int(plain.size()))
            rmDodaj(plain[std::size_t(k)], s);
    }
    void naDated(int k, const TPeriodSum &s)
    {
        // A name that returns later on the same day adds to its existing entry, so an index occurs
        // once per row.
        for (TDatedPeriodSum &d : dated)
            if (d.Index == k) {
                rmDodaj(d, s);
                return;
            }
        TDatedPeriodSum d;
        d.Index = k;
        rmDodaj(d, s);
        dated.push_back(d);
    }
};

// The day computation of modes 0 and 1: each run of records of one name is handed over to its
// name's category (the pair leading into the next name counts for the old one). With `dated`, a
// name that is no plain category goes to the dated category of that name on the day.
void rmDzienOkresow(const TPeriodData &rej, const std::vector<TRekZdarzenie> &r, std::size_t a,
                    std::size_t b, TDateTime kursor, bool dated, RmSumyDnia &wynik)
{
    // A day without records leaves the sums at zero; r[a] below would belong to another day or lie
    // past the end.
    if (a == b)
        return;
    TPeriodSum biezace;
    // Closes a run: adds its sum to the category of its name and to the total, then starts again
    // from zero. The category search happens once per run here, not once per record.
    const auto oddaj = [&](QByteArrayView nazwaSurowa) {
        const QString nazwa = velmo::fromCp1250(nazwaSurowa.toByteArray());
        const int k = rej.FindPeriod(nazwa);
        if (k < 0 && dated) {
            const int d = rej.FindDatedPeriod(nazwa, kursor);
            if (d >= 0)
                wynik.naDated(d, biezace);
        } else {
            wynik.naPlain(k, biezace);
        }
        // The total takes the run even when its name was found in neither list, so it can exceed
        // the sum of the categories.
        wynik.naPlain(0, biezace);
        biezace = TPeriodSum{};
    };
    QByteArrayView nazwaP = rmNazwa(r[a]);
    for (std::size_t i = a; i < b; ++i) {
        // The day's first record is paired with itself and adds nothing, so the step from the
        // previous day's last record is not counted on this day.
        const std::size_t p = i == a ? a : i - 1;
        rmDodaj(biezace, EV_RaportMiesieczny::Przedzial(r[p], r[i], p == i));
        const QByteArrayView nazwaR = rmNazwa(r[i]);
        // The interval was added before this test, so it goes to the old name. With counters 100
        // (A), 300 (A), 700 (B), 900 (B), A gets 200 + 400 = 600, B gets 200 and the total 800.
        if (nazwaR != nazwaP)
            oddaj(nazwaP);
        nazwaP = nazwaR;
    }
    // The last run has no following name to close it, so it is handed over here.
    oddaj(nazwaP);
}

bool rmKodStatusu(const TUstawienia &u, std::int32_t kod)
{
    return kod > 0 && std::find(u.KodyStatusu.begin(), u.KodyStatusu.end(), kod)
                              != u.KodyStatusu.end();
}

} // namespace

// --- registry -----------------------------------------------------------------------------------

void TPeriodData::Reset()
{
    // The total is put back as the first plain category, which is why index 0 means the total
    // throughout. Dated categories are not touched; Zacznij clears them separately.
    m_plain.clear();
    TPeriodInfo c;
    c.Name = QString::fromUtf8(EV_RaportMiesieczny::kCalosc);
    c.TextColour = kBialy;
    c.Background = kTloCalosci;
    m_plain.push_back(c);
}

void TPeriodData::AddPeriod(const QString &name, std::int32_t textColour, std::int32_t background)
{
    // The first registration of a name keeps its colours; later ones change nothing. As entries
    // are only appended, indexes already stored in rows stay valid.
    if (FindPeriod(name) >= 0)
        return;
    TPeriodInfo p;
    p.Name = name;
    // A colour of -1 asks for the default, white text on the total's background.
    p.TextColour = textColour == -1 ? kBialy : textColour;
    p.Background = background == -1 ? kTloCalosci : background;
    m_plain.push_back(p);
}

int TPeriodData::FindPeriod(const QString &name) const
{
    // The comparison is exact, including case; -1 means the name is not registered.
    for (std::size_t i = 0; i < m_plain.size(); ++i)
        if (m_plain[i].Name == name)
            return int(i);
    return -1;
}

void TPeriodData::AddDatedPeriod(const QString &name, std::int32_t textColour, TDateTime day,
                                 std::int32_t background)
{
    // A plain category takes precedence over a dated one of the same name, so plain names must be
    // registered first. The same name on another day is a separate entry.
    if (FindPeriod(name) >= 0 || FindDatedPeriod(name, day) >= 0)
        return;
    TPeriodInfo p;
    p.Name = name;
    p.TextColour = textColour;
    p.Background = background;
    // Only the day is stored, because FindDatedPeriod compares it with the floor of the moment it
    // is given.
    p.Day = rmDzien(day);
    m_dated.push_back(p);
}

int TPeriodData::FindDatedPeriod(const QString &name, TDateTime time) const
{
    const double d = rmDzien(time);
    for (std::size_t i = 0; i < m_dated.size(); ++i)
        if (m_dated[i].Day == d && m_dated[i].Name == name)
            return int(i);
    return -1;
}

TPeriodInfo TPeriodData::GetPeriod(int index) const
{
    // An index out of range, -1 included, yields a nameless entry in the default colours instead
    // of reading outside the list.
    if (index < 0 || index >= int(m_plain.size())) {
        TPeriodInfo p;
        p.TextColour = kBialy;
        p.Background = kTloCalosci;
        return p;
    }
    return m_plain[std::size_t(index)];
}

TPeriodInfo TPeriodData::GetDatedPeriod(int index) const
{
    if (index < 0 || index >= int(m_dated.size()))
        return TPeriodInfo{};
    return m_dated[std::size_t(index)];
}

void TPeriodData::AddPeriodsFromEvents(const std::vector<TRekZdarzenie> &events)
{
    // a record repeating the name of the one before adds nothing: the first of a name decides
    QByteArrayView poprzednia;
    // The flag is needed because an empty name equals the initial empty view: without it, a first
    // record with an empty name would be skipped and its category not registered.
    bool pierwszy = true;
    for (const TRekZdarzenie &e : events) {
        const QByteArrayView n = rmNazwa(e);
        if (!pierwszy && n == poprzednia)
            continue;
        pierwszy = false;
        AddPeriod(velmo::fromCp1250(n.toByteArray()), e.KolorNapisuOkresu(), e.KolorOkresu());
        poprzednia = n;
    }
}

void TPeriodData::AddDatedPeriodsFromEvents(const std::vector<TRekZdarzenie> &events)
{
    QByteArrayView poprzednia;
    double dzien = 0;
    bool pierwszy = true;
    for (const TRekZdarzenie &e : events) {
        const QByteArrayView n = rmNazwa(e);
        const double d = rmDzien(e.Czas());
        // The day is compared as well as the name: a name that runs on past midnight needs an
        // entry for each day it touches.
        if (!pierwszy && n == poprzednia && d == dzien)
            continue;
        pierwszy = false;
        AddDatedPeriod(velmo::fromCp1250(n.toByteArray()), e.KolorNapisuOkresu(), e.Czas(),
                       e.KolorOkresu());
        poprzednia = n;
        dzien = d;
    }
}

bool operator==(const TPeriodSum &a, const TPeriodSum &b)
{
    return a.Distance == b.Distance && a.FuelLevel == b.FuelLevel
           && a.FuelCounter == b.FuelCounter;
}

bool operator==(const TDatedPeriodSum &a, const TDatedPeriodSum &b)
{
    // The floats are compared exactly, without tolerance, so equal results require the same
    // additions in the same order.
    return a.Index == b.Index && a.Distance == b.Distance && a.FuelLevel == b.FuelLevel
           && a.FuelCounter == b.FuelCounter;
}

bool TReportRecExt::operator==(const TReportRecExt &o) const
{
    // The vectors compare position by position, so rows with the same dated sums in a different
    // order count as different.
    return VehicleId == o.VehicleId && Text == o.Text && Day == o.Day && Sums == o.Sums
           && DatedSums == o.DatedSums;
}

namespace EV_RaportMiesieczny {

int LiczbaDni(TDateTime od, TDateTime do_)
{
    // Both end days count: from day 10 to day 12 gives 12 - 10 + 1 = 3, and times within the days
    // do not matter.
    return int(velmo::dayNumber(do_) - velmo::dayNumber(od)) + 1;
}

TDateTime KoniecGranicy(TDateTime od, TDateTime do_, int tryb)
{
    // Midnight at the start of the last day; for days 10 to 12 that is 10 + (3 - 1) = 12.0. Only
    // the special days mode moves the boundary on to 23:59:59 of that day.
    const double ostatni = rmDzien(od) + (LiczbaDni(od, do_) - 1);
    return tryb == DniSpecjalne ? ostatni + 86399 * kRmSekunda : ostatni;
}

// The position found is used by ObliczPojazd as the bit number in a record's input word. The first
// description with a match in either of its two names wins; -1 means the vehicle has no such
// input.
int IndeksWejsciaSluzbowego(const TOCacheDanychB::OpisyWejsc &opisy)
{
    const QString nazwa = QString::fromUtf8(kNazwaWejscia);
    for (std::size_t i = 0; i < opisy.size(); ++i)
        if (opisy[i].Nazwa == nazwa || opisy[i].Nazwa2 == nazwa)
            return int(i);
    return -1;
}

std::vector<std::int32_t> KodyZdarzenWgNazwy(const QString &tekst,
                                             const std::function<QString(std::int32_t)> &nazwa)
{
    // the codes the names cache gives names to: the defined events, the bar code and the three
    // virtual inputs
    std::vector<std::int32_t> kody;
    if (const auto zrodlo = velmo::zrodloPojazdow())
        for (const velmo::TDefinicjaZdarzenia &d : zrodlo->DefinicjeZdarzen())
            kody.push_back(d.Kod);
    for (std::int32_t k : {65121, 65131, 65132, 65133})
        kody.push_back(k);
    // The same code may come from both sources or be defined more than once; sorting first is what
    // lets unique remove all the repeats.
    std::sort(kody.begin(), kody.end());
    kody.erase(std::unique(kody.begin(), kody.end()), kody.end());
    std::vector<std::int32_t> wynik;
    for (std::int32_t k : kody) {
        // A passed function takes precedence over the global names cache; with neither, each name
        // is empty.
        const QString n = nazwa ? nazwa(k)
                          : OCacheDanychB ? OCacheDanychB->NazwaZdarzenia(k)
                                          : QString();
        if (k > 0 && n == tekst)
            wynik.push_back(k);
    }
    return wynik;
}

void WczytajZdarzenia(const EV_Odczyt::TIndeksCacheE &indeks, std::int32_t sn,
                      const TUstawienia &u, std::vector<TRekZdarzenie> &lista)
{
    // The list is emptied first because callers reuse one vector for vehicle after vehicle.
    lista.clear();
    EV_Odczyt::CzytajDniKoncowe(indeks, sn, velmo::dayNumber(u.Od), velmo::dayNumber(u.Do), lista);
    EVObliczenia::OznaczZmianyIdentyfikatorow(lista);
    // The boundaries run from midnight of the first day to the moment KoniecGranicy gives for the
    // mode, which the day walk in ObliczPojazd then works through.
    EVObliczenia::WstawGraniceOkresu(lista, rmDzien(u.Od), KoniecGranicy(u.Od, u.Do, u.Tryb));
}

std::int32_t LicznikPrzedzialu(const TRekZdarzenie &e)
{
    // Chooses which counter measures the distance. For counters 1, 2, 3: (500, 0, 9) gives 500,
    // (500, 700, 9) gives 700 and (0, 700, 9) gives 9.
    if (e.Licznik2() == 0)
        return e.Licznik1();
    return e.Licznik1() != 0 ? e.Licznik2() : e.Licznik3();
}

TPeriodSum Przedzial(const TRekZdarzenie &p, const TRekZdarzenie &r, bool tenSam)
{
    TPeriodSum s;
    // A record paired with itself gives zeros; going on would still apply its refuel or loss,
    // although the levels cancel out.
    if (tenSam)
        return s;
    s.Distance = LicznikPrzedzialu(r) - LicznikPrzedzialu(p);
    // Consumption is the fall in level, corrected by the later record's refuel or loss. From 50 to
    // 80 with 40 refuelled: 50 - 80 + 40 = 10 used. From 50 to 30 with a loss of 15: 20 - 15 = 5
    // used.
    double paliwo = p.Paliwo() - r.Paliwo();
    const std::uint32_t f = r.Flagi1();
    if (f & (1u << TRekZdarzenie::F1_Tankowanie))
        paliwo += r.ZmianaPaliwa();
    if (f & (1u << TRekZdarzenie::F1_Ubytek))
        paliwo -= r.ZmianaPaliwa();
    s.FuelLevel = float(paliwo);
    // The counter runs in tenths of a litre: a step from 1200 to 1234 is 3.4 litres.
    s.FuelCounter = float((r.LicznikPaliwa() - p.LicznikPaliwa()) / 10.0);
    return s;
}

std::int32_t Kilometry(std::int32_t metry)
{
    // Integer division drops the remainder: 1999 metres give 1 kilometre.
    return metry / 1000;
}

float PaliwoPodsumowania(const TPeriodSum &s)
{
    // The fuel counter is preferred; the tank level stands in when the counter shows no
    // consumption.
    return s.FuelCounter > 0 ? s.FuelCounter : s.FuelLevel;
}

TUstawienia UstawieniaRaportu(TDateTime dataOd, TDateTime dataDo, int tryb,
                              const QString &maksCzasPostoju)
{
    TUstawienia u;
    u.Od = rmDzien(dataOd);
    // The end covers the whole last day up to 23:59:59, whatever time the caller passed.
    u.Do = rmDzien(dataDo) + 86399 * kRmSekunda;
    u.Tryb = tryb;
    u.MaksCzasPostoju = maksCzasPostoju;
    // Codes and special days are loaded only for the mode that uses them; in other modes the
    // fields keep their defaults.
    if (tryb == StatusJazdy)
        u.KodyStatusu = KodyZdarzenWgNazwy(QString::fromUtf8(kNazwaStatusu));
    if (tryb == DniSpecjalne)
        u.DniSpecjalne = glowny::WczytajDniSpecjalne();
    u.Uslugi = TUslugiAktywnosci::Programu();
    return u;
}

std::vector<TZadanie> PrzygotujZadania(const std::vector<TVehicleRec> &pojazdy,
                                       const EV_Odczyt::TIndeksCacheE &indeks,
                                       const TUstawienia &u, TOCacheDanychB *names,
                                       const TUslugiAktywnosci *uslugi)
{
    // Without a cache of its own the call uses the global one; if that is null too, the input
    // index keeps its default.
    if (!names)
        names = OCacheDanychB;
    std::vector<TZadanie> zadania;
    for (const TVehicleRec &p : pojazdy) {
        TZadanie z;
        z.Pojazd = p;
        if (u.Tryb == WejscieSluzbowe && names)
            z.IndeksWejscia = IndeksWejsciaSluzbowego(names->OpisyWejscPojazdu(p.Id));
        if (u.Tryb == Aplikacja) {
            std::vector<TRekZdarzenie> lista;
            WczytajZdarzenia(indeks, p.SN, u, lista);
            z.Aktywnosci = std::make_shared<TDriverActivityMgr>(
                    uslugi ? *uslugi : TUslugiAktywnosci::Programu());
            // The end comes before the start in this call. It is the midnight after the last day:
            // a period of 3 days from day 10 ends at 13.0, so the last day is fully covered.
            z.StatusAktywnosci = z.Aktywnosci->LoadActivities(
                    lista, rmDzien(u.Od) + LiczbaDni(u.Od, u.Do), rmDzien(u.Od));
        }
        // One task per vehicle in the given order; that order fixes where the vehicle's rows are
        // found later.
        zadania.push_back(std::move(z));
    }
    return zadania;
}

// --- the computation ----------------------------------------------------------------------------

void TObliczenie::Zacznij(const TUstawienia &u, int liczbaPojazdow)
{
    Dni.clear();
    Podsumowanie.clear();
    BezAktywnosci.clear();
    Blad.clear();
    // Reset leaves the dated categories in place, so both calls are needed to start with the total
    // alone.
    Rejestr.Reset();
    Rejestr.ClearDated();
    m_od = rmDzien(u.Od);
    LiczbaDniOkresu = LiczbaDni(u.Od, u.Do);
    LiczbaPojazdow = liczbaPojazdow;
}

TReportRecExt TObliczenie::wiersz(const std::vector<TPeriodSum> &sums,
                                  const std::vector<TDatedPeriodSum> &dated, TDateTime day,
                                  std::int32_t vehicleId) const
{
    TReportRecExt w;
    w.VehicleId = vehicleId;
    w.Day = day;
    w.Sums = sums;
    // The row is brought to the number of categories known now, with zeros for those not given; an
    // empty vector therefore makes a zero row. Categories registered later are added to older rows
    // by Zakoncz.
    w.Sums.resize(std::size_t(Rejestr.PeriodCount()));
    w.DatedSums = dated;
    return w;
}

void TObliczenie::AddDayRow(const std::vector<TPeriodSum> &sums,
                            const std::vector<TDatedPeriodSum> &dated, TDateTime day,
                            std::int32_t vehicleId)
{
    Dni.push_back(wiersz(sums, dated, day, vehicleId));
}

void TObliczenie::AddSummaryRow(const std::vector<TPeriodSum> &sums,
                                const std::vector<TDatedPeriodSum> &dated, TDateTime day,
                                std::int32_t vehicleId)
{
    Podsumowanie.push_back(wiersz(sums, dated, day, vehicleId));
}

void TObliczenie::ObliczPojazd(const TZadanie &z, std::vector<TRekZdarzenie> &lista,
                               const TUstawienia &u)
{
    const int tryb = u.Tryb;
    const std::int32_t id = z.Pojazd.Id;
    // preparation
    std::shared_ptr<TDriverActivityMgr> mgr;
    switch (tryb) {
    case OkresyZaawansowane:
        Rejestr.AddPeriodsFromEvents(lista);
        break;
    case DniSpecjalne:
        // The order matters: the plain names are registered before OznaczDni works on the list, so
        // a name found only afterwards becomes a dated category.
        Rejestr.AddPeriodsFromEvents(lista);
        glowny::OznaczDni(u.DniSpecjalne, z.Pojazd.SN, lista);
        Rejestr.AddDatedPeriodsFromEvents(lista);
        break;
    default:
        if (tryb == Aplikacja) {
            mgr = z.Aktywnosci;
            if (!mgr) {
                // no activities handed over: a manager over the period without any
                mgr = std::make_shared<TDriverActivityMgr>(TUslugiAktywnosci{});
                mgr->LoadActivities(lista, m_od + LiczbaDniOkresu, m_od);
            }
            // The vehicle is still computed; its name is only noted as one whose activities could
            // not be obtained.
            if (z.StatusAktywnosci != 0)
                BezAktywnosci.append(z.Pojazd.Name);
        }
        Rejestr.AddPeriod(QString::fromUtf8(kPrywatna), -1, -1);
        Rejestr.AddPeriod(QString::fromUtf8(kSluzbowa), -1, -1);
        break;
    }
    // Looked up after the registration above. In the two period name modes these can be -1, but
    // those modes do not use them.
    const int kPryw = Rejestr.FindPeriod(QString::fromUtf8(kPrywatna));
    const int kSluz = Rejestr.FindPeriod(QString::fromUtf8(kSluzbowa));

    if (lista.empty()) {
        // A vehicle without records still gets its full set of day rows, because rows are
        // addressed by position.
        for (int d = 0; d < LiczbaDniOkresu; ++d)
            AddDayRow({}, {}, m_od + d, id);
        return;
    }

    TRideFinder finder;
    // The cursor starts at the first record's moment and moves by whole days, so it keeps that
    // time of day; dzien is its midnight.
    TDateTime kursor = lista.front().Czas();
    std::size_t i = 0;
    for (int d = 0; d < LiczbaDniOkresu; ++d, kursor += 1) {
        const double dzien = rmDzien(kursor);
        // The index only moves forward, so the whole list is walked once for all days. This needs
        // records in time order; a..b is then the day's half-open range, empty when the day has
        // none.
        while (i < lista.size() && rmDzien(lista[i].Czas()) < dzien)
            ++i;
        const std::size_t a = i;
        while (i < lista.size() && rmDzien(lista[i].Czas()) == dzien)
            ++i;
        const std::size_t b = i;
        RmSumyDnia s(Rejestr.PeriodCount());
        switch (tryb) {
        case OkresyZaawansowane:
        case DniSpecjalne:
            rmDzienOkresow(Rejestr, lista, a, b, kursor, tryb == DniSpecjalne, s);
            break;
        case StatusJazdy: {
            // Each day starts as private; a business status does not carry over midnight.
            bool sluzbowa = false;
            for (std::size_t k = a; k < b; ++k) {
                const TRekZdarzenie &r = lista[k];
                // The status is updated before the interval is added, so the stretch leading up to
                // a status record already counts under the new status.
                if (rmKodStatusu(u, r.KodZdarzenia()))
                    sluzbowa = r.TekstZdarzenia().toUpper() != "PRYWATNA";
                const TPeriodSum q = Przedzial(lista[k == a ? a : k - 1], r, k == a);
                s.naPlain(sluzbowa ? kSluz : kPryw, q);
                s.naPlain(0, q);
            }
            break;
        }
        case WejscieSluzbowe: {
            // Without a usable input the day's row stays zero, total included. The check also
            // keeps the shift below within the bits of a 32-bit word.
            if (z.IndeksWejscia < 0 || z.IndeksWejscia > 31)
                break;
            bool sluzbowa = false;
            for (std::size_t k = a; k < b; ++k) {
                const TRekZdarzenie &r = lista[k];
                const TPeriodSum q = Przedzial(lista[k == a ? a : k - 1], r, k == a);
                s.naPlain(sluzbowa ? kSluz : kPryw, q);
                s.naPlain(0, q);
                // The input is read after the interval is added, so a stretch counts by the state
                // at its beginning, unlike in the status mode. With the bit set at 300 and cleared
                // at 700, the 400 between them is business.
                sluzbowa = ((r.Wejscia() >> z.IndeksWejscia) & 1u) != 0;
            }
            break;
        }
        case Aplikacja: {
            const std::vector<TRekZdarzenie> dnia(lista.begin() + std::ptrdiff_t(a),
                                                  lista.begin() + std::ptrdiff_t(b));
            const std::optional<TSumyAktywnosci> sumy
                    = DayByActivities(dnia, kursor, *mgr, finder, u.MaksCzasPostoju, u.Uslugi);
            // The result's order is fixed: total, private, business. No result means the day lies
            // outside the activities' period, and its row stays zero.
            if (sumy) {
                s.naPlain(0, (*sumy)[0]);
                s.naPlain(kPryw, (*sumy)[1]);
                s.naPlain(kSluz, (*sumy)[2]);
            }
            break;
        }
        default:
            break;
        }
        // Added whatever the mode did, so that the number of rows equals the number of days.
        AddDayRow(s.plain, s.dated, dzien, id);
    }
}

void TObliczenie::dopelnijPojazd(int v)
{
    // a vehicle whose computation stopped keeps its place: its missing days are zero rows
    const std::size_t chciane = std::size_t(v + 1) * std::size_t(LiczbaDniOkresu);
    // The next missing day follows from the row count, so vehicles must be filled up in ascending
    // order. With 30 days, vehicle 1 and 42 rows present, days 12 to 29 are added until there are
    // 60. The vehicle id 0 is replaced by the callers.
    while (Dni.size() < chciane) {
        const int d = int(Dni.size() % std::size_t(std::max(LiczbaDniOkresu, 1)));
        AddDayRow({}, {}, m_od + d, 0);
    }
}

void TObliczenie::Zakoncz()
{
    const int D = LiczbaDniOkresu;
    const int V = LiczbaPojazdow;
    const std::size_t n = std::size_t(Rejestr.PeriodCount());
    // widening
    for (TReportRecExt &w : Dni)
        w.Sums.resize(n);
    // dated alignment, then the all-vehicles day rows
    for (int d = 0; d < D; ++d) {
        // The dated categories met on this day by any vehicle, in order of first appearance. If
        // one vehicle has 4 and the next 2 and 4, both rows become 4, 2, with zero where a vehicle
        // had none.
        std::vector<std::int32_t> indeksy;
        for (int v = 0; v < V; ++v)
            for (const TDatedPeriodSum &e : Dni[std::size_t(v * D + d)].DatedSums)
                if (std::find(indeksy.begin(), indeksy.end(), e.Index) == indeksy.end())
                    indeksy.push_back(e.Index);
        std::vector<TDatedPeriodSum> razem(indeksy.size());
        for (std::size_t k = 0; k < indeksy.size(); ++k)
            razem[k].Index = indeksy[k];
        std::vector<TPeriodSum> razemPlain(n);
        for (int v = 0; v < V; ++v) {
            TReportRecExt &w = Dni[std::size_t(v * D + d)];
            std::vector<TDatedPeriodSum> nowe(razem.size());
            for (std::size_t k = 0; k < indeksy.size(); ++k) {
                nowe[k].Index = indeksy[k];
                for (const TDatedPeriodSum &e : w.DatedSums)
                    if (e.Index == indeksy[k])
                        rmDodaj(nowe[k], e);
                rmDodaj(razem[k], nowe[k]);
            }
            w.DatedSums = std::move(nowe);
            for (std::size_t k = 0; k < n; ++k)
                rmDodaj(razemPlain[k], w.Sums[k]);
        }
        if (V > 0)
            AddDayRow(razemPlain, razem, m_od + d, -1);
    }
    // the summary rows: per vehicle, then all vehicles
    if (V == 0)
        return;
    // Unlike the day rows, the summary rows carry all dated categories of the registry, with
    // position equal to index; that is why e.Index can address them directly below.
    const int nd = Rejestr.DatedCount();
    std::vector<TPeriodSum> wszystkie(n);
    std::vector<TDatedPeriodSum> wszystkieDated(static_cast<std::size_t>(nd));
    for (int k = 0; k < nd; ++k)
        wszystkieDated[std::size_t(k)].Index = k;
    for (int v = 0; v < V; ++v) {
        std::vector<TPeriodSum> plain(n);
        std::vector<TDatedPeriodSum> dated(static_cast<std::size_t>(nd));
        for (int k = 0; k < nd; ++k)
            dated[std::size_t(k)].Index = k;
        for (int d = 0; d < D; ++d) {
            const TReportRecExt &w = Dni[std::size_t(v * D + d)];
            for (std::size_t k = 0; k < n; ++k)
                rmDodaj(plain[k], w.Sums[k]);
            for (const TDatedPeriodSum &e : w.DatedSums)
                if (e.Index >= 0 && e.Index < nd)
                    rmDodaj(dated[std::size_t(e.Index)], e);
        }
        for (std::size_t k = 0; k < n; ++k)
            rmDodaj(wszystkie[k], plain[k]);
        for (int k = 0; k < nd; ++k)
            rmDodaj(wszystkieDated[std::size_t(k)], dated[std::size_t(k)]);
        AddSummaryRow(plain, dated, 0, Dni[std::size_t(v * D)].VehicleId);
    }
    // The last summary row, again with id -1, is the sum of the vehicles' rows. Day 0 marks a row
    // that belongs to no single day.
    AddSummaryRow(wszystkie, wszystkieDated, 0, -1);
}

void TObliczenie::Oblicz(const EV_Odczyt::TIndeksCacheE &indeks,
                         const std::vector<TZadanie> &zadania, const TUstawienia &u)
{
    Zacznij(u, int(zadania.size()));
    std::vector<TRekZdarzenie> lista;
    int v = 0;
    // The try surrounds the whole loop: the first exception ends the computation for the remaining
    // vehicles too. Days already finished are kept.
    try {
        for (; v < int(zadania.size()); ++v) {
            const TZadanie &z = zadania[std::size_t(v)];
            WczytajZdarzenia(indeks, z.Pojazd.SN, u, lista);
            ObliczPojazd(z, lista, u);
        }
    } catch (const std::exception &e) {
        Blad = QString::fromLocal8Bit(e.what());
    }
    for (int w = 0; w < int(zadania.size()); ++w) {
        // Missing rows must be filled before the ids are set and before Zakoncz, both of which
        // index rows by vehicle and day.
        dopelnijPojazd(w);
        for (int d = 0; d < LiczbaDniOkresu; ++d)
            Dni[std::size_t(w * LiczbaDniOkresu + d)].VehicleId = zadania[std::size_t(w)].Pojazd.Id;
    }
    Zakoncz();
}

void TObliczenie::wstawWynik(const TObliczenie &wynik)
{
    // the vehicle's categories join the registry in its own order, as the serial computation
    // registers them
    std::vector<int> mapaPlain(static_cast<std::size_t>(wynik.Rejestr.PeriodCount()));
    for (int k = 0; k < wynik.Rejestr.PeriodCount(); ++k) {
        const TPeriodInfo p = wynik.Rejestr.GetPeriod(k);
        Rejestr.AddPeriod(p.Name, p.TextColour, p.Background);
        mapaPlain[std::size_t(k)] = Rejestr.FindPeriod(p.Name);
    }
    // The caller must have checked that no dated name of the result is a plain category here;
    // AddDatedPeriod would refuse it and the map would hold -1.
    std::vector<int> mapaDated(static_cast<std::size_t>(wynik.Rejestr.DatedCount()));
    for (int k = 0; k < wynik.Rejestr.DatedCount(); ++k) {
        const TPeriodInfo p = wynik.Rejestr.GetDatedPeriod(k);
        Rejestr.AddDatedPeriod(p.Name, p.TextColour, p.Day, p.Background);
        mapaDated[std::size_t(k)] = Rejestr.FindDatedPeriod(p.Name, p.Day);
    }
    for (const TReportRecExt &w : wynik.Dni) {
        // Sized after all categories have joined, so each mapped position exists; categories the
        // vehicle lacks stay zero.
        std::vector<TPeriodSum> sumy(static_cast<std::size_t>(Rejestr.PeriodCount()));
        for (std::size_t k = 0; k < w.Sums.size() && k < mapaPlain.size(); ++k)
            sumy[std::size_t(mapaPlain[k])] = w.Sums[k];
        std::vector<TDatedPeriodSum> dated = w.DatedSums;
        for (TDatedPeriodSum &e : dated)
            e.Index = mapaDated[std::size_t(e.Index)];
        AddDayRow(sumy, dated, w.Day, w.VehicleId);
    }
    BezAktywnosci.append(wynik.BezAktywnosci);
}

void TObliczenie::ObliczFlote(const EV_Odczyt::TIndeksCacheE &indeks,
                              const std::vector<TZadanie> &zadania, const TUstawienia &u,
                              int watki, const std::function<void(int gotowe)> &postep)
{
    Zacznij(u, int(zadania.size()));
    const int n = int(zadania.size());
    // each worker computes its vehicle against a registry of its own; the calling thread joins
    // the vehicles in list order. A vehicle whose names met a category of an earlier vehicle in
    // a way its own registry could not see (a special day's name that an earlier vehicle has as
    // a plain period) is computed again on the calling thread against the whole registry.
    std::vector<std::unique_ptr<TObliczenie>> wyniki(static_cast<std::size_t>(n));
    std::vector<QString> bledy(static_cast<std::size_t>(n));
    UruchamiaczFloty::TParametry r;
    r.Liczba = n;
    r.Watki = watki;
    r.Postep = postep;
    r.Praca = [&](int i) {
        auto w = std::make_unique<TObliczenie>();
        // The worker's object covers one vehicle and is not finished with Zakoncz, so it holds day
        // rows only and no totals get merged.
        w->Zacznij(u, 1);
        try {
            std::vector<TRekZdarzenie> lista;
            WczytajZdarzenia(indeks, zadania[std::size_t(i)].Pojazd.SN, u, lista);
            w->ObliczPojazd(zadania[std::size_t(i)], lista, u);
        } catch (const std::exception &e) {
            bledy[std::size_t(i)] = QString::fromLocal8Bit(e.what());
        }
        // Each job writes only the slots of its own index, so the workers need no lock for these
        // vectors.
        wyniki[std::size_t(i)] = std::move(w);
    };
    bool zatrzymane = false;
    r.Wstaw = [&](int i) {
        // The result is moved out before the stop test, so its memory is released even when it is
        // not used.
        std::unique_ptr<TObliczenie> w = std::move(wyniki[std::size_t(i)]);
        if (zatrzymane)
            return;
        if (!bledy[std::size_t(i)].isEmpty()) {
            // the first error stops the vehicles' computation, as the serial one
            Blad = bledy[std::size_t(i)];
            zatrzymane = true;
            return;
        }
        bool ponownie = false;
        // If an earlier vehicle has X as a plain category and this one has X as a dated one, the
        // serial order would have counted X as plain. Merging cannot repair that, so the vehicle
        // is recomputed.
        for (int k = 0; k < w->Rejestr.DatedCount() && !ponownie; ++k)
            ponownie = Rejestr.FindPeriod(w->Rejestr.GetDatedPeriod(k).Name) >= 0;
        if (!ponownie) {
            wstawWynik(*w);
            return;
        }
        try {
            std::vector<TRekZdarzenie> lista;
            // The records are loaded anew because the worker's list ended with its job.
            // ObliczPojazd appends straight to this object, so wstawWynik is not called.
            WczytajZdarzenia(indeks, zadania[std::size_t(i)].Pojazd.SN, u, lista);
            ObliczPojazd(zadania[std::size_t(i)], lista, u);
        } catch (const std::exception &e) {
            Blad = QString::fromLocal8Bit(e.what());
            zatrzymane = true;
        }
    };
    UruchamiaczFloty::Uruchom(r);
    for (int w = 0; w < n; ++w) {
        dopelnijPojazd(w);
        for (int d = 0; d < LiczbaDniOkresu; ++d)
            Dni[std::size_t(w * LiczbaDniOkresu + d)].VehicleId = zadania[std::size_t(w)].Pojazd.Id;
    }
    // Totals are made once, after all vehicles have their rows and the registry is complete.
    Zakoncz();
}

} // namespace EV_RaportMiesieczny
