/*
 * Matches planned area visits with a vehicle's recorded events and prepares the texts that show
 * the result. Wyznacz drives the whole path: it imports and filters the plans, resolves area names
 * to ids, loads events covering all the listed plans, computes the visits and shows the first
 * plan. The results are stored in the plan items themselves, and the lists and the view refer to
 * those records by plain pointer, so they are usable only while the table's records stay in place.
 */
#include "planning/Ovrum_Zlec1.h"

#include "core/RoboczeDaty.h"
#include "events/EV_Odczyt.h"
#include "tables/BXML_Obszary.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// A TDateTime counts days, so 23:59 is 1439 minutes out of 1440.
constexpr TDateTime kDoKoncaDniaOvrum = (23 * 60 + 59) / 1440.0;

QString tekstOvrum(const QByteArray &b)
{
    return QString::fromLatin1(b);
}

// A run of consecutive events inside one area: the indexes of its first and its last event.
struct TBiegOvrum
{
    // Both ends are inclusive: a run of a single event has od equal to do_.
    std::size_t od = 0, do_ = 0;
};

} // namespace

namespace Ovrum_Zlec1 {

void PierwszyIOstatniCzas(TRekOvrumPlan &plan)
{
    // A negative time means the item has no limit on that side and is skipped, while 0 counts as a
    // real time. Items with the windows 8:00-10:00 and unset-15:00 give 8:00 and 15:00.
    bool any = false;
    TDateTime first = 0, last = 0;
    for (const TRekOvrumPunkt &p : plan.Punkty)
        for (TDateTime t : {p.D_PC, p.D_PD}) {
            if (t < 0)
                continue;
            first = any ? std::min(first, t) : t;
            last = any ? std::max(last, t) : t;
            any = true;
        }
    plan.PierwszyCzas = any ? first : plan.DATA;
    plan.OstatniCzas = any ? last : plan.DATA + kDoKoncaDniaOvrum;
}

bool DzienWOkresie(const TRekOvrumPlan &plan, TDateTime od, TDateTime do_)
{
    // Whole days are compared, so a plan dated 100.9 is still inside a period ending at 100.0.
    const double day = std::floor(plan.DATA);
    return day >= std::floor(od) && day <= std::floor(do_);
}

void WyznaczWizyty(const std::vector<TRekOvrumPlan *> &plany,
                   const std::vector<TRekZdarzenie> &zdarzenia)
{
    // the runs of the events inside each planned area
    std::unordered_map<std::int32_t, std::vector<TBiegOvrum>> runs;
    for (const TRekOvrumPlan *p : plany)
        for (const TRekOvrumPunkt &pt : p->Punkty)
            if (pt.IdObszaru != 0)
                runs.try_emplace(pt.IdObszaru);
    // The events must be in ascending time order: the binary searches below and the running stop
    // sum both rely on it.
    const std::size_t n = zdarzenia.size();
    // the events' times, and the stop time summed up to each event
    std::vector<TDateTime> times(n), stop(n, 0);
    // The time between two events belongs to the earlier one. Events at 10:00 standing, 10:05
    // driving and 10:20 standing give the sums 0, 5 and 5 minutes. The first event has no
    // predecessor, so this starting value adds nothing.
    bool previousDriving = true;
    // an area slot mostly holds what it held at the event before: its runs are looked up again
    // only when it changes
    std::array<std::int32_t, 4> lastId{};
    // These point at values inside runs. That is sound because the map got all its keys above and
    // its elements do not move.
    std::array<std::vector<TBiegOvrum> *, 4> lastRuns{};
    for (std::size_t i = 0; i < n; ++i) {
        const TRekZdarzenie &z = zdarzenia[i];
        times[i] = z.Czas();
        if (i > 0)
            stop[i] = stop[i - 1] + (previousDriving ? 0.0 : times[i] - times[i - 1]);
        previousDriving = z.Flaga1(TRekZdarzenie::F1_Jazda);
        for (std::size_t k = 0; k < 4; ++k) {
            const std::int32_t a = z.Obszar(int(k) + 1);
            if (a == 0)
                continue;
            // Zero ids were skipped above, so the initial 0 in lastId cannot pass for a cached
            // area. An area that no plan asks for is cached as a null pointer.
            if (a != lastId[k]) {
                const auto f = runs.find(a);
                lastId[k] = a;
                lastRuns[k] = f == runs.end() ? nullptr : &f->second;
            }
            if (!lastRuns[k])
                continue;
            std::vector<TBiegOvrum> &v = *lastRuns[k];
            // A run grows only when its last event is the directly preceding one: an area seen at
            // events 3, 4 and 6 gets the runs 3-4 and 6-6.
            if (!v.empty() && v.back().do_ + 1 == i)
                v.back().do_ = i;
            else if (v.empty() || v.back().do_ != i) // an area named twice in one event
                v.push_back({i, i});
        }
    }

    // the events of a window [from, to] as indexes [lo, hi), searched within a range known to
    // hold it
    const auto window
            = [&times](TDateTime from, TDateTime to, std::size_t first, std::size_t last) {
                  // lower_bound keeps events exactly at the start and upper_bound those exactly at
                  // the end, so both window limits are inclusive.
                  const auto b = times.begin();
                  return std::pair{std::size_t(std::lower_bound(b + std::ptrdiff_t(first),
                                                                b + std::ptrdiff_t(last), from)
                                               - b),
                                   std::size_t(std::upper_bound(b + std::ptrdiff_t(first),
                                                                b + std::ptrdiff_t(last), to)
                                               - b)};
              };
    for (TRekOvrumPlan *p : plany) {
        // the plan's own times hold most windows: the items search inside them
        const auto [planLo, planHi] = window(p->PierwszyCzas, p->OstatniCzas, 0, n);
        for (TRekOvrumPunkt &pt : p->Punkty) {
            // Earlier results are cleared before any skip, so a repeated call leaves no stale
            // visits on an item without an area or events.
            pt.IloscWizyt = 0;
            pt.Wizyty = {};
            if (pt.IdObszaru == 0 || n == 0)
                continue;
            const TDateTime from = pt.D_PC < 0 ? p->PierwszyCzas : pt.D_PC;
            const TDateTime to = pt.D_PD < 0 ? p->OstatniCzas : pt.D_PD;
            // The plan's index range may bound the search only if it holds the whole item window;
            // otherwise events outside it would be missed, so the search covers all events.
            const bool inside = from >= p->PierwszyCzas && to <= p->OstatniCzas;
            const auto [lo, hi] = pt.D_PC < 0 && pt.D_PD < 0 ? std::pair{planLo, planHi}
                                                             : window(from, to, inside ? planLo : 0,
                                                                      inside ? planHi : n);
            if (lo >= hi)
                continue;
            const std::vector<TBiegOvrum> &v = runs[pt.IdObszaru];
            // Runs of one area are in order and do not overlap, so their last indexes ascend and
            // can be searched for the first run that reaches the window.
            auto it = std::lower_bound(
                    v.begin(), v.end(), lo,
                    [](const TBiegOvrum &b, std::size_t i) { return b.do_ < i; });
            for (; it != v.end() && it->od < hi && pt.IloscWizyt < TRekOvrumPunkt::kMaksWizyt;
                 ++it) {
                // A run reaching past the window is cut to it. For the run 3-9 and the window [5,
                // 8) the visit goes from event 5 to event 7, and its stop time is stop[7] -
                // stop[5], without the time that follows event 7.
                const std::size_t a = std::max(it->od, lo), b = std::min(it->do_, hi - 1);
                TRekOvrumWizyta &w = pt.Wizyty[std::size_t(pt.IloscWizyt++)];
                w.Wejscie = times[a];
                w.Wyjscie = times[b];
                w.Postoj = stop[b] - stop[a];
            }
        }
    }
}

TWidokPlanu PokazPlan(const TRekOvrumPlan &plan)
{
    TWidokPlanu w;
    w.IlOdwiedzin = QString::number(plan.Punkty.size());
    w.DataPrzeslania = tekstOvrum(Robocze::DataTekst(plan.XDATA));
    TDateTime total = 0;
    for (const TRekOvrumPunkt &p : plan.Punkty) {
        // An area name with no id cannot have visits, so it is listed as not visited with a note
        // that it is missing from the database; the text is cut to 55 characters after the note is
        // added.
        if (p.IdObszaru == 0) {
            w.Nieodwiedzone.append(QString(p.S_PA + QStringLiteral(" (brak w bazie)")).left(55));
        } else if (p.IloscWizyt > 0) {
            // This address points into plan.Punkty, so changing that vector invalidates the view.
            w.Odwiedzone.push_back(&p);
            for (int i = 0; i < p.IloscWizyt; ++i)
                total += p.Wizyty[std::size_t(i)].Postoj;
        } else {
            w.Nieodwiedzone.append(p.S_PA);
        }
    }
    w.IlOdw = QString::number(w.Odwiedzone.size());
    w.IlNieodw = QString::number(w.Nieodwiedzone.size());
    w.TPost = tekstOvrum(Robocze::GodzMinTekst(total));
    // The average is per visited item, not per visit: two stops of 15 minutes in one area and one
    // of 10 in another give 40 / 2 = 20 minutes. With no visited item the text stays empty, which
    // also avoids dividing by zero.
    w.TPostSred = w.Odwiedzone.empty()
                          ? QString()
                          : tekstOvrum(Robocze::GodzMinTekst(total / double(w.Odwiedzone.size())));
    return w;
}

std::array<QString, 3> LinieKomorki(const TRekOvrumPunkt &punkt)
{
    TDateTime stop = 0;
    for (int i = 0; i < punkt.IloscWizyt; ++i)
        stop += punkt.Wizyty[std::size_t(i)].Postoj;
    // Visits are stored in time order, so the first one holds the earliest entry.
    const TDateTime entry = punkt.IloscWizyt > 0 ? punkt.Wizyty[0].Wejscie : 0;
    return {punkt.S_PA,
            tekstOvrum(Robocze::DataCzasTekstKrotki(entry)) + QStringLiteral(" / ilość: ")
                    + QString::number(punkt.IloscWizyt),
            QStringLiteral("Postój: ") + tekstOvrum(Robocze::GodzMinTekst(stop))};
}

QString LiniaPlanu(const TRekOvrumPlan &plan)
{
    return tekstOvrum(Robocze::DataCzasTekstKrotki(plan.PierwszyCzas)) + QStringLiteral(" - ")
           + tekstOvrum(Robocze::DataCzasTekstKrotki(plan.OstatniCzas));
}

} // namespace Ovrum_Zlec1

TOvrum_Zlec1Logika::TOvrum_Zlec1Logika(const QString &folder, THaki haki)
    : Tabela(nullptr, folder)
    , m_folder(folder)
    , m_haki(std::move(haki))
    , m_odczyt(std::make_unique<TOEV_Odczyt>())
{
    Tabela.Wczytaj();
}

TOvrum_Zlec1Logika::~TOvrum_Zlec1Logika() = default;

void TOvrum_Zlec1Logika::Wyznacz()
{
    // The upper bound passed is the day after the last one: a period of days 5 to 7 asks for 5 to
    // 8.
    Tabela.PobierzZmianyZSerwera(QString::number(SNPojazdu), std::floor(Od), std::floor(Do) + 1);
    Plany.clear();
    Linie.clear();
    Wybrany = -1;
    Widok = {};
    // only the chosen vehicle's plans: another vehicle's plan checked against these events would
    // show visits that never happened
    for (const auto &r : Tabela.Rekordy) {
        if (r->SN != SNPojazdu || !Ovrum_Zlec1::DzienWOkresie(*r, Od, Do))
            continue;
        // This has to come first, since the list line, the range of events to load and the windows
        // of the visits all read the two times it sets.
        Ovrum_Zlec1::PierwszyIOstatniCzas(*r);
        Plany.push_back(r.get());
        Linie.append(Ovrum_Zlec1::LiniaPlanu(*r));
    }
    // Ids are needed before the visits are computed, because items with id 0 are skipped there.
    PrzypiszObszary();
    Zdarzenia.clear();
    if (!Plany.empty())
        WczytajZdarzenia();
    Ovrum_Zlec1::WyznaczWizyty(Plany, Zdarzenia);
    if (!Plany.empty())
        PokazPlan(0);
}

void TOvrum_Zlec1Logika::PokazPlan(int linia)
{
    // An index outside the list clears the selection and the view instead of keeping the previous
    // plan.
    if (linia < 0 || linia >= int(Plany.size())) {
        Wybrany = -1;
        Widok = {};
        return;
    }
    Wybrany = linia;
    Widok = Ovrum_Zlec1::PokazPlan(*Plany[std::size_t(linia)]);
}

void TOvrum_Zlec1Logika::PrzypiszObszary()
{
    std::function<std::int32_t(const QString &)> lookup = m_haki.idObszaru;
    std::unique_ptr<TOBXML_Obszary> areas;
    // The default lookup builds its own area table for this call. The lambda refers to it, so the
    // table must outlive the loop below, which it does as a local of the same function.
    if (!lookup) {
        areas = std::make_unique<TOBXML_Obszary>(nullptr, m_folder);
        areas->WczytajZProstokatami();
        // The name lookup goes through this index, so the sort comes after loading and before the
        // first search.
        areas->SortujIndeksWgNazwy();
        lookup = [&areas](const QString &name) {
            // The planned name is cut to the table's name length before the search, so a longer
            // one is looked up by its first kNazwa characters.
            const TRekObszary *a = areas->ObszarWgNazwyIndeks(name.left(TOBXML_Obszary::kNazwa));
            return a ? a->IDSRV : 0;
        };
    }
    for (TRekOvrumPlan *p : Plany)
        for (TRekOvrumPunkt &pt : p->Punkty)
            pt.IdObszaru = lookup(pt.S_PA);
}

void TOvrum_Zlec1Logika::WczytajZdarzenia()
{
    // The list must not be empty here, as front() needs an element; Wyznacz checks that before
    // calling.
    TDateTime first = Plany.front()->PierwszyCzas, last = Plany.front()->OstatniCzas;
    for (const TRekOvrumPlan *p : Plany) {
        first = std::min(first, p->PierwszyCzas);
        last = std::max(last, p->OstatniCzas);
    }
    // One day is added on each side before cutting to whole days: times from 100.25 to 102.9 load
    // days 99 to 103. One range serves all the plans, so days between them are loaded too.
    const auto d0 = std::int64_t(std::floor(first - 1)), d1 = std::int64_t(std::floor(last + 1));
    if (m_haki.wczytajZdarzenia) {
        m_haki.wczytajZdarzenia(SNPojazdu, d0, d1, Zdarzenia);
        return;
    }
    m_odczyt->OdpowiedzCache = 0;
    m_odczyt->WczytajZCacheIScal(SNPojazdu, d0, d1, false, false, false, false, 0, 0);
    Zdarzenia = m_odczyt->Zdarzenia;
}
