/*
 * Turns one vehicle's event list into visit rows and arranges the collected rows for display.
 * PrzetworzPojazd scans the events, opens a row at an entry mark, completes its length and drivers
 * at the exit and drops stays below the minimum. It appends to the list it is given, so calls for
 * several vehicles build up one result. Grupuj then works on that whole list: it adds area and
 * vehicle totals and, without details, moves the single visits to a second list. Its sorting
 * depends on PorownajWiersze, which places a total above the rows it sums.
 */
#include "reporting/areavisits/EV_RpOdwiedzinObs_Wizyty.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"

#include <QStringList>

#include <algorithm>
#include <map>

namespace WizytyObszarow {

namespace {

constexpr int kBitObszaru = 14, kBitKorytarza = 29;

// Every source other than 1 and 2 falls through to the third counter.
std::int32_t licznik(const TRekZdarzenie &e, int zrodlo)
{
    return zrodlo == 1 ? e.Licznik1() : zrodlo == 2 ? e.Licznik2() : e.Licznik3();
}

// An event can lie in up to four areas at once and the slot does not matter, so an area that moves
// from slot 1 to slot 3 still counts as the same stay.
bool ma(const TRekZdarzenie &e, std::int32_t obszar)
{
    for (int i = 1; i <= 4; ++i)
        if (e.Obszar(i) == obszar)
            return true;
    return false;
}

QString nazwa(const std::function<QString(std::int32_t)> &f, std::int32_t id)
{
    return f ? f(id).left(kNazwa) : QString();
}

// A visit found open at an entry: its row and the index of its entry event.
struct Otwarta
{
    // Points at the row object itself, which the list owns through a unique_ptr, so it stays valid
    // while the list grows. It must not be used after odrzucKrotki has dropped the row.
    TRekWizyta *wiersz = nullptr;
    std::size_t wejscie = 0;
};

class Skan
{
public:
    Skan(std::vector<TRekZdarzenie> &z, const TParametry &p, WierszeWizyt &w)
        : m_z(z)
        , m_p(p)
        , m_wiersze(w)
    {}

    // Entries count only between S and E, but the walk goes on to the end of the list to find
    // exits. With a period of 10 to 20, an entry at 18 and an exit at 23 give a stay of 5, not 2.
    void run()
    {
        std::size_t first = 0;
        while (first < m_z.size() && m_z[first].Czas() < m_p.S)
            ++first;
        // Without a single event inside the period there are no rows.
        if (first == m_z.size() || m_z[first].Czas() > m_p.E)
            return;
        // a stay that began before S starts at the period's first event
        TRekZdarzenie &start = m_z[first];
        // The scan looks only at marked events, so the mark is set here in the caller's list. Such
        // a visit gets this event's time as its entry, not the time the vehicle really arrived.
        if (start.Obszar(1) > 0)
            start.UstawFlage1(kBitObszaru, true);
        if (start.IdKorytarza() > 0)
            start.UstawFlage1(kBitKorytarza, true);

        // Per area the open visits, per corridor the visits waiting for a corridor mark with
        // another id: every exit is the first such mark after the entry, met in this one walk.
        std::map<std::int32_t, Otwarta> obszary;
        std::vector<Otwarta> korytarze;
        std::int32_t korytarzOtwartych = 0;
        const TRekZdarzenie *poprzedni = nullptr; // the previous taking-part event with the mark
        for (std::size_t i = first; i < m_z.size(); ++i) {
            const TRekZdarzenie &e = m_z[i];
            const bool bierze = e.Czas() >= m_p.S && e.Czas() <= m_p.E;
            if (e.Flaga1(kBitObszaru)) {
                // Exits are handled before entries, so one event can end the stay in one area and
                // begin the stay in another.
                for (auto it = obszary.begin(); it != obszary.end();) {
                    if (!ma(e, it->first)) {
                        zamknij(it->second, i);
                        it = obszary.erase(it);
                    } else {
                        ++it;
                    }
                }
                if (bierze) {
                    for (int k = 1; k <= 4; ++k) {
                        const std::int32_t a = e.Obszar(k);
                        // The check for an open visit also covers an id repeated in two slots of
                        // the same event: the first slot opens the row, the second is skipped.
                        if (a <= 0 || (poprzedni && ma(*poprzedni, a)) || !wybrany(a)
                            || obszary.count(a))
                            continue;
                        obszary[a] = {dodaj(e, a, nazwa(m_p.NazwaObszaru, a)), i};
                    }
                    poprzedni = &e;
                }
            }
            if (e.Flaga1(kBitKorytarza)) {
                const std::int32_t k = e.IdKorytarza();
                // A mark with the same id closes nothing but still adds a row below. Marks 7, 7, 0
                // therefore give two visits to 7, both ending at the third mark, which opens none
                // because its id is 0.
                if (k != korytarzOtwartych) {
                    for (const Otwarta &o : korytarze)
                        zamknij(o, i);
                    korytarze.clear();
                }
                if (bierze && k != 0) {
                    const bool platna = CzyDrogaPlatna(k);
                    if (platna ? m_p.DrogiPlatne : m_p.Korytarze) {
                        korytarze.push_back(
                                {dodaj(e, k,
                                       nazwa(platna ? m_p.NazwaDrogiPlatnej : m_p.NazwaKorytarza,
                                             k)),
                                 i});
                        korytarzOtwartych = k;
                    }
                }
            }
        }
        // Whatever is still open after the last event has no exit.
        for (const auto &[a, o] : obszary)
            bezWyjazdu(o);
        for (const Otwarta &o : korytarze)
            bezWyjazdu(o);
        // rows dropped by the minimum stay
        m_wiersze.erase(std::remove_if(m_wiersze.begin() + std::ptrdiff_t(m_poczatek),
                                       m_wiersze.end(),
                                       [](const std::unique_ptr<TRekWizyta> &w) { return !w; }),
                        m_wiersze.end());
    }

    std::size_t m_poczatek = 0;

private:
    bool wybrany(std::int32_t a) const
    {
        const auto &w = m_p.WybraneObszary;
        return w.empty() || std::find(w.begin(), w.end(), a) != w.end();
    }

    TRekWizyta *dodaj(const TRekZdarzenie &e, std::int32_t id, const QString &name)
    {
        auto w = std::make_unique<TRekWizyta>();
        w->Rodzaj = TRekWizyta::Wizyta;
        w->IdObszaru = id;
        w->NazwaObszaru = name;
        w->IdPojazdu = m_p.IdPojazdu;
        w->NazwaPojazdu = m_p.NazwaPojazdu.left(kNazwa);
        w->Licznik = licznik(e, m_p.ZrodloLicznika);
        w->Wjazd = e.Czas();
        m_wiersze.push_back(std::move(w));
        return m_wiersze.back().get();
    }

    // The exit event itself is left out of the driver search, as it already lies outside the stay.
    void zamknij(const Otwarta &o, std::size_t wyjscie)
    {
        TRekWizyta &w = *o.wiersz;
        w.CzasPobytu = m_z[wyjscie].Czas() - w.Wjazd;
        // the drivers of the stay, once each, in ordinal order of their names
        std::vector<std::int32_t> ids;
        QStringList names;
        for (std::size_t i = o.wejscie; i < wyjscie; ++i)
            for (int k = 1; k <= 4; ++k) {
                const std::int32_t id = m_z[i].Id(k);
                if (id <= 0 || std::find(ids.begin(), ids.end(), id) != ids.end())
                    continue;
                ids.push_back(id);
                const QString n = m_p.NazwaKierowcy ? m_p.NazwaKierowcy(id) : QString();
                // Different driver ids may share a name, so names are checked for repeats as well
                // as ids.
                if (!names.contains(n))
                    names.push_back(n);
            }
        std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
            return velmo::toCp1250(a) < velmo::toCp1250(b);
        });
        w.Kierowcy = names.join(QStringLiteral(", ")).left(kKierowcy);
        odrzucKrotki(o);
    }

    void bezWyjazdu(const Otwarta &o)
    {
        TRekWizyta &w = *o.wiersz;
        // Counted up to now only while the loaded events reach the present; a historical report
        // ends the stay at the last loaded event instead of making it months long.
        const TDateTime koniec = m_p.Teraz <= m_p.KoniecWczytanych ? m_p.Teraz : m_z.back().Czas();
        // An entry later than the chosen end gives 0, never a negative stay.
        w.CzasPobytu = std::max<TDateTime>(0, koniec - w.Wjazd);
        w.BezWyjazdu = true;
        w.Kierowcy.clear();
        odrzucKrotki(o);
    }

    // A minimum of 0 or less keeps every stay, and one equal to the minimum is kept: with a
    // minimum of 5, a difference of 4 minutes is dropped and 5 stays.
    void odrzucKrotki(const Otwarta &o)
    {
        if (m_p.MinimalnyPobytMinut <= 0
            || Robocze::RoznicaMinut(o.wiersz->CzasPobytu) >= m_p.MinimalnyPobytMinut)
            return;
        for (auto &w : m_wiersze)
            if (w.get() == o.wiersz) {
                // Only empties the slot; run() removes the empty slots once, after the walk.
                w.reset();
                return;
            }
    }

    std::vector<TRekZdarzenie> &m_z;
    const TParametry &m_p;
    WierszeWizyt &m_wiersze;
};

} // namespace

void PrzetworzPojazd(std::vector<TRekZdarzenie> &zdarzenia, const TParametry &p,
                     WierszeWizyt &wiersze)
{
    Skan s(zdarzenia, p, wiersze);
    // Must be set before run(), so that the final clean-up covers only the rows added for this
    // vehicle.
    s.m_poczatek = wiersze.size();
    s.run();
}

// Strict ordering for std::sort: area name, area total first, vehicle name, vehicle total first,
// entry time. Names compare by their CP1250 bytes, not by Polish collation, so "Łódź" (Ł is 0xA3)
// comes after "Zabrze" (Z is 0x5A).
bool PorownajWiersze(const TRekWizyta &a, const TRekWizyta &b)
{
    if (&a == &b)
        return false;
    const QByteArray oa = velmo::toCp1250(a.NazwaObszaru), ob = velmo::toCp1250(b.NazwaObszaru);
    if (oa != ob)
        return oa < ob;
    const bool sa = a.Rodzaj == TRekWizyta::SumaObszaru, sb = b.Rodzaj == TRekWizyta::SumaObszaru;
    if (sa != sb)
        return sa;
    const QByteArray pa = velmo::toCp1250(a.NazwaPojazdu), pb = velmo::toCp1250(b.NazwaPojazdu);
    if (pa != pb)
        return pa < pb;
    const bool va = a.Rodzaj == TRekWizyta::SumaPojazdu, vb = b.Rodzaj == TRekWizyta::SumaPojazdu;
    if (va != vb)
        return va;
    return a.Wjazd < b.Wjazd;
}

namespace {

void sortuj(WierszeWizyt &w)
{
    std::sort(w.begin(), w.end(),
              [](const std::unique_ptr<TRekWizyta> &a, const std::unique_ptr<TRekWizyta> &b) {
                  return PorownajWiersze(*a, *b);
              });
}

} // namespace

// Can be repeated on its own result: hidden visits come back and old totals are discarded before
// anything is summed, so nothing is counted twice. Two visits of 30 and 15 minutes by one vehicle
// in one area give an area total and a vehicle total, each with count 2 and 45 minutes.
void Grupuj(WierszeWizyt &wiersze, WierszeWizyt &ukryte, bool szczegoly)
{
    for (auto &w : ukryte)
        wiersze.push_back(std::move(w));
    ukryte.clear();
    wiersze.erase(std::remove_if(wiersze.begin(), wiersze.end(),
                                 [](const std::unique_ptr<TRekWizyta> &w) {
                                     return w->Rodzaj != TRekWizyta::Wizyta;
                                 }),
                  wiersze.end());
    sortuj(wiersze);

    // the area totals, before the first row of each area
    std::map<std::int32_t, std::pair<std::int32_t, TDateTime>> sumy;
    for (const auto &w : wiersze) {
        auto &s = sumy[w->IdObszaru];
        ++s.first;
        s.second += w->CzasPobytu;
    }
    WierszeWizyt zSumami;
    zSumami.reserve(wiersze.size() * 2 + 1);
    std::int32_t poprzedni = 0;
    for (std::size_t i = 0; i < wiersze.size(); ++i) {
        const TRekWizyta &w = *wiersze[i];
        if (i == 0 || poprzedni != w.IdObszaru) {
            auto s = std::make_unique<TRekWizyta>();
            s->Rodzaj = TRekWizyta::SumaObszaru;
            s->IdObszaru = w.IdObszaru;
            s->NazwaObszaru = w.NazwaObszaru;
            // An area total spans vehicles, so it carries no vehicle id.
            s->IdPojazdu = -1;
            s->Liczba = sumy[w.IdObszaru].first;
            s->CzasPobytu = sumy[w.IdObszaru].second;
            zSumami.push_back(std::move(s));
        }
        poprzedni = w.IdObszaru;
        // Moves only the pointer; the row that w refers to stays where it is.
        zSumami.push_back(std::move(wiersze[i]));
    }
    wiersze = std::move(zSumami);

    // the vehicle totals, one per run of one vehicle's visits in one area
    WierszeWizyt pojazdy;
    // Relies on the sort above, which puts a vehicle's visits in an area next to each other.
    const TRekWizyta *run = nullptr;
    for (const auto &w : wiersze) {
        if (w->Rodzaj != TRekWizyta::Wizyta)
            continue;
        if (!run || run->IdObszaru != w->IdObszaru || run->IdPojazdu != w->IdPojazdu) {
            auto s = std::make_unique<TRekWizyta>();
            s->Rodzaj = TRekWizyta::SumaPojazdu;
            s->IdObszaru = w->IdObszaru;
            s->NazwaObszaru = w->NazwaObszaru;
            s->IdPojazdu = w->IdPojazdu;
            s->NazwaPojazdu = w->NazwaPojazdu;
            pojazdy.push_back(std::move(s));
            run = w.get();
        }
        ++pojazdy.back()->Liczba;
        pojazdy.back()->CzasPobytu += w->CzasPobytu;
    }
    // Collected separately because appending to wiersze inside the loop over it could invalidate
    // its iterators.
    for (auto &p : pojazdy)
        wiersze.push_back(std::move(p));
    // Brings the appended vehicle totals from the end to their places above their visits.
    sortuj(wiersze);

    if (!szczegoly) {
        for (auto &w : wiersze)
            if (w->Rodzaj == TRekWizyta::Wizyta)
                ukryte.push_back(std::move(w));
        // Moving a unique_ptr out leaves null behind, and these nulls must go before the rows are
        // read again.
        wiersze.erase(std::remove(wiersze.begin(), wiersze.end(), nullptr), wiersze.end());
    }
}

} // namespace WizytyObszarow
