/*
 * Reads a vehicle's events for a period and reworks the list before the report uses it.
 * WczytajIFiltrujZdarzenia finds the SN, may ask TStanyOdczytuPojazdow whether a refresh is due,
 * fills the reader from the archive or the cache and hands its list to FiltrujZdarzenia. That runs
 * the passes chosen by the options in a fixed order, each working in place on what the one before
 * left. The passes defined here for short drives, stays and absences edit marks or area slots and
 * then have EVObliczenia merge events, passing along the boundaries from GranicePodsumowan.
 */
#include "reporting/operation/EV_ROgol_Odczyt.h"

#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "events/EVObliczeniaLista.h"
#include "events/EV_Odczyt.h"
#include "reporting/operation/EV_ROgol_Przedzial.h"
#include "tables/SpecialDayRows.h"

#include <cmath>

namespace EV_ROgol_Odczyt {

namespace {

using R = TRekZdarzenie;

bool bit14(const R &r)
{
    return r.Flaga1(R::F1_ZmianaObszaru);
}

std::int64_t minutyMiedzy(const R &a, const R &b)
{
    return Robocze::RoznicaMinut(b.Czas() - a.Czas());
}

// The ids of the area list (up to the first id not above 0).
int obszary(const R &r, std::int32_t (&out)[4])
{
    int n = 0;
    for (int k = 1; k <= 4; ++k) {
        const std::int32_t id = r.Obszar(k);
        if (id <= 0)
            break;
        out[n++] = id;
    }
    return n;
}

// Takes the area out of the four slots: the other ids keep their order and move up, the freed
// slots at the end become 0.
void usunObszar(R &r, std::int32_t area)
{
    // Slots 9, 7, 5, 0 without 7 become 9, 5, 0, 0. Closing the gap matters, because obszary and
    // ListaMaObszar stop at the first empty slot.
    std::int32_t ids[4];
    int n = 0;
    for (int k = 1; k <= 4; ++k) {
        const std::int32_t id = r.Obszar(k);
        if (id != area)
            ids[n++] = id;
    }
    for (int k = 0; k < 4; ++k)
        r.UstawObszar(k + 1, k < n ? ids[k] : 0);
}

bool maWolneMiejsce(const R &r)
{
    for (int k = 1; k <= 4; ++k)
        if (r.Obszar(k) <= 0)
            return true;
    return false;
}

// The area goes before the first slot whose id is smaller (a free slot counts as smaller); the
// following ids move one slot on and the fourth is dropped.
void wstawObszar(R &r, std::int32_t area)
{
    std::int32_t ids[4];
    for (int k = 0; k < 4; ++k)
        ids[k] = r.Obszar(k + 1);
    // Ids are kept in descending order: 7 put into 9, 5, 0, 0 stops at index 1 and gives 9, 7, 5,
    // 0. When all four ids are at least as large as the new one, nothing changes.
    int at = 0;
    while (at < 4 && ids[at] > 0 && ids[at] >= area)
        ++at;
    if (at >= 4)
        return;
    for (int k = 3; k > at; --k)
        ids[k] = ids[k - 1];
    ids[at] = area;
    for (int k = 0; k < 4; ++k)
        r.UstawObszar(k + 1, ids[k]);
}

// Shared ending of both area passes. The repeated marks go before the merge, so the merge sees the
// marks in their final state.
void poZmianachObszarow(ListaZdarzen &list, const Granice &granice)
{
    EVObliczenia::UsunPowtorzoneZnaczniki14(list);
    EVObliczenia::ScalZdarzeniaBezZnacznikow(list, granice);
}

} // namespace

// Relies on the slots being filled from the front; an id behind an empty slot is not found.
bool ListaMaObszar(const TRekZdarzenie &r, std::int32_t area)
{
    for (int k = 1; k <= 4; ++k) {
        const std::int32_t id = r.Obszar(k);
        if (id <= 0)
            return false;
        if (id == area)
            return true;
    }
    return false;
}

void PominKrotkieJazdy(ListaZdarzen &list, int minutes, const Granice &granice)
{
    const int n = static_cast<int>(list.size());
    // The next stop start after each position, from the list as it was: a cleared drive reaches
    // no further than its own stop, and no later drive looks back before it.
    std::vector<int> nastepnyPostoj(static_cast<size_t>(n) + 1, -1);
    // Filled from the back, with one extra entry of -1, so that index i + 1 is valid even for the
    // last event and then means that no stop follows.
    for (int i = n - 1; i >= 0; --i) {
        const R &r = list[static_cast<size_t>(i)];
        const bool postoj = r.Flaga1(R::F1_StanJazdy) && !r.Flaga1(R::F1_Jazda);
        nastepnyPostoj[static_cast<size_t>(i)]
                = postoj ? i : nastepnyPostoj[static_cast<size_t>(i) + 1];
    }
    for (int i = 0; i < n; ++i) {
        R &r = list[static_cast<size_t>(i)];
        if (!(r.Flaga1(R::F1_StanJazdy) && r.Flaga1(R::F1_Jazda)))
            continue;
        const int j = nastepnyPostoj[static_cast<size_t>(i) + 1];
        // A drive with no stop after it has no known end, so it stays whatever its length.
        if (j <= 0)
            continue;
        if (minutyMiedzy(r, list[static_cast<size_t>(j)]) > minutes)
            continue;
        // Includes the start of the stop, so the stop before the drive simply runs on: with a
        // limit of 5, a drive from 10:00 and the stop from 10:03 both lose their marks. A drive of
        // exactly the limit is cleared too.
        for (int k = i; k <= j; ++k) {
            R &e = list[static_cast<size_t>(k)];
            e.UstawFlage1(R::F1_StanJazdy, false);
            e.UstawFlage1(R::F1_Jazda, false);
        }
    }
    EVObliczenia::ScalZdarzeniaBezZnacznikow(list, granice);
}

// For every area change and each area it holds, measures the time to the area's exit and takes the
// area out of the events up to there when that time is within the minimum. A result of 0 or less
// from minuty means the area has no minimum.
void UwzglednijMinimalneCzasyPobytow(ListaZdarzen &list,
                                     const std::function<std::int32_t(std::int32_t)> &minuty,
                                     const Granice &granice)
{
    const int n = static_cast<int>(list.size());
    // The exit found for an area stays the exit for every later area change before it (the events
    // in between all hold the area), so each stay is scanned once. -1: no exit to the end.
    std::unordered_map<std::int32_t, int> wyjscie;
    for (int e = 0; e < n; ++e) {
        if (!bit14(list[static_cast<size_t>(e)]))
            continue;
        // A copy, because usunObszar rewrites the slots of this same event while the loop runs.
        std::int32_t kopia[4];
        const int liczba = obszary(list[static_cast<size_t>(e)], kopia);
        for (int a = 0; a < liczba; ++a) {
            const std::int32_t b = kopia[a];
            auto it = wyjscie.find(b);
            int x;
            // A stored exit at or before e belongs to an earlier stay and has to be searched
            // again, while -1 holds for the rest of the list.
            if (it != wyjscie.end() && (it->second < 0 || it->second > e)) {
                x = it->second;
            } else {
                x = -1;
                for (int k = e + 1; k < n; ++k) {
                    const R &c = list[static_cast<size_t>(k)];
                    if (bit14(c) && !ListaMaObszar(c, b)) {
                        x = k;
                        break;
                    }
                }
                wyjscie[b] = x;
            }
            // With no exit in the list the length is unknown, so the area is kept.
            if (x <= 0)
                continue;
            const std::int32_t c = minuty(b);
            if (c <= 0)
                continue;
            const R &wejscie = list[static_cast<size_t>(e)];
            const R &koniec = list[static_cast<size_t>(x)];
            // Reaching the minimum exactly still counts as short: with 15, a stay of 15 minutes is
            // removed and one of 16 is kept. Times that run backwards leave the area alone.
            if (koniec.Czas() < wejscie.Czas() || minutyMiedzy(wejscie, koniec) > c)
                continue;
            for (int k = e; k <= x; ++k)
                usunObszar(list[static_cast<size_t>(k)], b);
        }
    }
    poZmianachObszarow(list, granice);
}

void UwzglednijMinimalneCzasyPobytow(ListaZdarzen &list,
                                     const TRekListaIndeks<TRekMinCzasObszaru> &minCzasy,
                                     const Granice &granice)
{
    // emplace does not overwrite, so the first record wins when an area is listed twice. An area
    // without a record gets 0 below, which means no minimum.
    std::unordered_map<std::int32_t, std::int32_t> mapa;
    for (const auto &r : minCzasy.lista())
        mapa.emplace(r->IdObszaru, r->Minuty);
    UwzglednijMinimalneCzasyPobytow(
            list,
            [&mapa](std::int32_t area) {
                const auto it = mapa.find(area);
                return it == mapa.end() ? 0 : it->second;
            },
            granice);
}

// Writes an area back into the events between its exit and its return when the absence was short,
// which joins the two stays into one. An area that never returns in the list is left as it is.
void PominKrotkieOpuszczenia(ListaZdarzen &list, int minutes, const Granice &granice)
{
    const int n = static_cast<int>(list.size());
    if (n == 0)
        return;
    // The area-change events holding each area, in order, with a cursor that only moves on: the
    // walk asks for an area's return from ever later events. Insertions add the area only before
    // its return, where the walk does not ask for it again.
    struct Pozycje
    {
        std::vector<int> zdarzenia;
        std::size_t kursor = 0;
    };
    std::unordered_map<std::int32_t, Pozycje> pozycje;
    for (int i = 0; i < n; ++i) {
        const R &r = list[static_cast<size_t>(i)];
        if (!bit14(r))
            continue;
        std::int32_t ids[4];
        const int liczba = obszary(r, ids);
        for (int a = 0; a < liczba; ++a) {
            auto &p = pozycje[ids[a]];
            // Keeps an event from being recorded twice when the same id sits in two of its slots.
            if (p.zdarzenia.empty() || p.zdarzenia.back() != i)
                p.zdarzenia.push_back(i);
        }
    }
    auto powrot = [&](std::int32_t b, int from) {
        auto it = pozycje.find(b);
        if (it == pozycje.end())
            return -1;
        Pozycje &p = it->second;
        // Positions before `from` are skipped for good, so calls for one area must not go back to
        // earlier events. The cursor stays on a found event, which can then be returned again.
        while (p.kursor < p.zdarzenia.size()) {
            const int k = p.zdarzenia[p.kursor];
            if (k >= from && ListaMaObszar(list[static_cast<size_t>(k)], b))
                return k;
            ++p.kursor;
        }
        return -1;
    };

    // Index of the previous area change, or event 0 until the first one. Areas held there but not
    // at event i are the ones just left.
    int p = 0;
    for (int i = 0; i < n; ++i) {
        if (!bit14(list[static_cast<size_t>(i)]))
            continue;
        std::int32_t poprzednie[4];
        const int liczba = obszary(list[static_cast<size_t>(p)], poprzednie);
        for (int a = 0; a < liczba; ++a) {
            const std::int32_t b = poprzednie[a];
            if (ListaMaObszar(list[static_cast<size_t>(i)], b))
                continue;
            const int r = powrot(b, i);
            if (r <= 0)
                continue;
            const R &wyjazd = list[static_cast<size_t>(i)];
            const R &powrotR = list[static_cast<size_t>(r)];
            const std::int64_t metry = std::llabs(std::int64_t(powrotR.Licznik1())
                                                  - std::int64_t(wyjazd.Licznik1()));
            // Either limit is enough: with minutes at 10, an absence of 45 minutes still counts as
            // short when Licznik1 differs by 600, but no longer when it differs by 1000.
            const bool krotkie = minutyMiedzy(wyjazd, powrotR) <= minutes || metry < 1000;
            if (!krotkie)
                continue;
            // The whole gap is checked before the first event is changed, so it is filled
            // completely or not at all, and wstawObszar never has to push an id out of the fourth
            // slot.
            bool miejsce = true;
            for (int k = i; k < r && miejsce; ++k)
                miejsce = maWolneMiejsce(list[static_cast<size_t>(k)]);
            if (!miejsce)
                continue;
            for (int k = i; k < r; ++k)
                wstawObszar(list[static_cast<size_t>(k)], b);
        }
        // Moved on after the insertions, so the next change is compared with slots that already
        // include the areas just written back.
        p = i;
    }
    poZmianachObszarow(list, granice);
}

// Marks the first event as a period change, so that a named period already running there gets a
// start. An empty name or "Niezdefiniowany" counts as no period.
void OznaczOkresNaPoczatku(ListaZdarzen &list)
{
    if (list.empty())
        return;
    R &first = list.front();
    if (first.Flaga1(R::F1_ZmianaOkresu))
        return;
    const QByteArray name = first.NazwaOkresu();
    if (name.isEmpty() || name == "Niezdefiniowany")
        return;
    first.UstawFlage1(R::F1_ZmianaOkresu, true);
}

void PominPobytyBezWylaczeniaStacyjki(ListaZdarzen &list, const Granice &granice)
{
    EVObliczenia::PominPobytyBezWylaczeniaStacyjki(list, granice);
}

// --- the read records ----------------------------------------------------------------------

TDateTime TStanyOdczytuPojazdow::teraz() const
{
    const TDateTime t = m_zegar ? m_zegar() : velmo::now();
    // whole seconds, as the records keep them
    return std::round(t * 86400.0) / 86400.0;
}

const TRekStanOdczytuPojazdu *TStanyOdczytuPojazdow::Stan(std::int32_t sn) const
{
    const auto it = m_stany.find(sn);
    return it == m_stany.end() ? nullptr : &it->second;
}

// The end comes before the start in the parameters, and both have one type. A vehicle asked about
// for the first time is recorded and reported as due.
bool TStanyOdczytuPojazdow::CzyOdswiezycPojazd(std::int32_t sn, int minutes, TDateTime end,
                                               TDateTime start)
{
    const auto it = m_stany.find(sn);
    if (it == m_stany.end()) {
        m_stany.emplace(sn, TRekStanOdczytuPojazdu{sn, teraz(), start, end});
        return true;
    }
    TRekStanOdczytuPojazdu &s = it->second;
    bool wynik = true;
    // Only a span inside the one already covered has to wait for the interval; one that reaches
    // beyond it on either side is due at once.
    if (!(start < s.OdczytOd) && !(end > s.OdczytDo))
        wynik = Robocze::RoznicaMinut(teraz() - s.CzasSprawdzenia) > minutes;
    // Renewed only when a refresh is due. Renewing it on every question would put the refresh off
    // again and again for a vehicle asked about often.
    if (wynik)
        s.CzasSprawdzenia = teraz();
    // The covered span only grows: days 10 to 12 followed by a request for 11 to 13 leave 10 to
    // 13.
    if (start < s.OdczytOd)
        s.OdczytOd = start;
    if (end > s.OdczytDo)
        s.OdczytDo = end;
    return wynik;
}

// --- the reading ---------------------------------------------------------------------------

Granice GranicePodsumowan(TDateTime od, TDateTime do_)
{
    Granice g;
    // Without a start above 0, or with an end before the start, there are no boundaries at all.
    if (!(od > 0) || do_ < od)
        return g;
    // From 100.25 to 102.5 the list becomes 100.25, 101, 102, 102.5 and the end of that last
    // minute.
    g.push_back(od);
    // every midnight inside the period: the daily figures start and end there
    for (std::int64_t d = velmo::dayNumber(od) + 1; TDateTime(d) <= do_; ++d)
        g.push_back(TDateTime(d));
    // the summary runs to the end of the end's minute
    g.push_back(do_);
    g.push_back(EV_ROgol_Przedzial::KoniecMinuty(do_));
    return g;
}

// The order of the passes matters, since each sees the list as changed by the earlier ones. A
// function supplied in parametry replaces the default for special days or virtual inputs, and a
// limit of 0 or less switches its pass off.
void FiltrujZdarzenia(ListaZdarzen &list, std::int32_t sn,
                      const velmo::OperationReportOptions &opcje,
                      const TParametryOdczytu &parametry)
{
    const TRekOpcjeROgol &o = opcje.Rekord;
    EVObliczenia::OznaczZmianyIdentyfikatorow(list);
    if (parametry.OznaczDniSpecjalne)
        parametry.OznaczDniSpecjalne(sn, list);
    else
        glowny::OznaczDniSpecjalne(sn, list);
    if (parametry.PrzetworzWejsciaWirtualne)
        parametry.PrzetworzWejsciaWirtualne(sn, list);
    else
        EVObliczenia::PrzetworzWejsciaWirtualne(sn, list);

    const Granice granice = GranicePodsumowan(parametry.Od, parametry.Do);
    const std::int32_t jazdaMin = o.liczba(TRekOpcjeROgol::JazdaMinV);
    if (jazdaMin > 0)
        PominKrotkieJazdy(list, jazdaMin, granice);
    if (o.przelacznik(TRekOpcjeROgol::PominObsZACC))
        PominPobytyBezWylaczeniaStacyjki(list, granice);
    // Runs before the short absences are filled, so a stay removed here as too short cannot serve
    // as the return that ends an absence there.
    if (o.przelacznik(TRekOpcjeROgol::MinTObs1))
        UwzglednijMinimalneCzasyPobytow(list, opcje.MinCzasy, granice);
    const std::int32_t minOpuszczenie = o.liczba(TRekOpcjeROgol::MinCzasOpuszczenia);
    if (minOpuszczenie > 0)
        PominKrotkieOpuszczenia(list, minOpuszczenie, granice);

    if (parametry.Od > 0)
        EVObliczenia::WstawGraniceOkresu(list, parametry.Od, parametry.Do);
    // Looks at the front of the list, so it has to follow the insertion of the period's
    // boundaries.
    if (o.przelacznik(TRekOpcjeROgol::Okres))
        OznaczOkresNaPoczatku(list);
    // 1/1440 of a day is one minute, so the end passed here lies one minute after Do.
    EVObliczenia::PodzielNaGranicachOkresu(list, parametry.Od, parametry.Do + 1.0 / 1440.0);
}

// Besides the SN, results come back through parametry: Automatycznie may be switched on, and
// ArchiwumOdczytane is set when the archive is read. The SN stays 0 when there is neither a lookup
// function nor the global cache.
std::int32_t WczytajIFiltrujZdarzenia(TOEV_Odczyt &reader, TStanyOdczytuPojazdow &stany,
                                      const velmo::OperationReportOptions &opcje,
                                      TParametryOdczytu &parametry)
{
    std::int32_t sn = 0;
    if (parametry.SNPojazdu)
        sn = parametry.SNPojazdu(parametry.IdPojazdu);
    else if (OCacheDanychB)
        sn = OCacheDanychB->SNPojazdu(parametry.IdPojazdu);

    const std::int64_t dzienOd = velmo::dayNumber(parametry.Od);
    const std::int64_t dzienDo = velmo::dayNumber(parametry.Do);
    if (parametry.BezCacheMetadanych) {
        // Asked even when Przelicz is set, so the vehicle's record is updated in that case too.
        // Whole days are passed, the end first.
        const bool odswiezyc
                = stany.CzyOdswiezycPojazd(sn, 15, TDateTime(dzienDo), TDateTime(dzienOd));
        if (!parametry.Przelicz && odswiezyc)
            parametry.Automatycznie = true;
    }

    reader.OdpowiedzCache = 0;
    // The archive is read without dates, the cache by whole days widened on both sides: days 100
    // to 102 with DodatkoweDni 1 read 99 to 103.
    if (parametry.ZArchiwum)
        parametry.ArchiwumOdczytane = reader.WczytajMetadane(QString());
    else
        reader.WczytajZCache(sn, dzienOd - parametry.DodatkoweDni,
                             dzienDo + parametry.DodatkoweDni);
    // Works on the reader's own list, so afterwards the reader holds the filtered events and no
    // longer the ones it read.
    FiltrujZdarzenia(reader.Zdarzenia, sn, opcje, parametry);
    return sn;
}

} // namespace EV_ROgol_Odczyt
