#include "events/PomoceEVPomiary.h"

#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"

#include <algorithm>

namespace PomoceEV {

namespace {

// The walks work on whole milliseconds: a record's time once converted, its steps and sums are
// integers, so a walk is a handful of integer operations a record and no rounding of sums.
constexpr std::int64_t kMsDoby = 86'400'000;
// A step counts for the ignition when shorter than 45 minutes.
constexpr std::int64_t kNajdluzszyKrokMs = 45 * 60'000;
constexpr int kTolerowaneRuchome = 3;

std::int64_t ms(double t)
{
    const double x = t * double(kMsDoby);
    return static_cast<std::int64_t>(x >= 0 ? x + 0.5 : x - 0.5);
}

TDateTime czasZMs(std::int64_t v)
{
    return double(v) / double(kMsDoby);
}

std::int64_t minuty(std::int64_t v)
{
    return v / 60'000;
}

// The oldest moment of the window (ms), or nothing when the newest record itself lies outside it.
// Tails are kept in time order, so walking back the window ends at the first record older than
// this.
bool poczatekOkna(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno,
                  std::int64_t &od)
{
    if (ogon.empty())
        return false;
    const std::int64_t najnowszy = ms(ogon.back().Czas());
    if (okno.CalyOgon) {
        od = najnowszy - std::int64_t(okno.DlugoscOgona) * 3'600'000;
        return true;
    }
    od = ms(okno.Dzis);
    return najnowszy >= od && najnowszy < od + kMsDoby;
}

// The state of each walk, fed one record at a time from the newest back; the routines and the
// one walk of the tracking windows share them, so each gives the same values.
struct Postoj
{
    std::int64_t najnowszy = 0, start = 0, stanie = 0;
    int ruchome = 0;
    bool jestStart = false, koniecStartu = false;

    // `nowszy`: the time of the next newer record (the record's own for the newest)
    void krok(std::int64_t t, std::int64_t nowszy, bool stojacy)
    {
        ruchome = stojacy ? 0 : ruchome + 1;
        koniecStartu |= ruchome > kTolerowaneRuchome;
        const bool nowyStart = stojacy & !koniecStartu;
        start = nowyStart ? t : start;
        jestStart |= nowyStart;
        // the vehicle stood from this record to the next one
        stanie += stojacy ? nowszy - t : 0;
    }
    std::int64_t minutyPostoju() const { return jestStart ? minuty(najnowszy - start) : 0; }
};

struct Zaplon
{
    std::int64_t suma = 0, biezacy = -1, start = -1;

    // the step from the record at `t` to the newer one at `nowszy`
    void krok(std::int64_t t, std::int64_t nowszy, bool zaplonNowszego)
    {
        const std::int64_t k = nowszy - t;
        const bool liczy = zaplonNowszego & (k >= 0) & (k < kNajdluzszyKrokMs);
        biezacy = (!liczy & (biezacy < 0)) ? suma : biezacy; // the newest unbroken run ends here
        suma += liczy ? k : 0;
        start = liczy ? t : start;
    }
    std::int64_t minutyBiezace() const { return minuty(biezacy < 0 ? suma : biezacy); }
    TDateTime czasStartu(const TOknoPomiarow &okno) const
    {
        if (start < 0)
            return -1;
        const TDateTime s = czasZMs(start);
        return !okno.CalyOgon && s < okno.Dzis ? okno.Dzis : s;
    }
};

// The rise of LL from the older to the newer record: it counts when it is at most ten a second
// (a step counts as one second at least), unless it runs from a stored point to the first point
// of the live polling (two different sources).
std::int64_t wzrostDystansu(const TRekZdarzenieLite &r, const TRekZdarzenieLite &q,
                            std::int64_t msKroku)
{
    const std::int64_t wzrost = std::int64_t(q.LL()) - r.LL();
    const bool tenSamTor = (r.Flagi() & 0x80u) | !(q.Flagi() & 0x80u);
    bool liczy = (wzrost > 0) & tenSamTor;
    // the counter mostly rises by 0 or 1 between two points: the seconds are seldom needed
    if (wzrost > 10 && liczy)
        liczy = wzrost <= 10 * std::max<std::int64_t>(1, (msKroku + 500) / 1000);
    return liczy ? wzrost : 0;
}

// The stop walk; `suma` (when given) takes the standing steps of the whole window.
std::int64_t postoj(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno,
                    std::int64_t *suma)
{
    if (suma)
        *suma = 0;
    std::int64_t od = 0;
    if (!poczatekOkna(ogon, okno, od))
        return 0;
    Postoj p;
    p.najnowszy = ms(ogon.back().Czas());
    std::int64_t nowszy = p.najnowszy;
    for (std::size_t i = ogon.size(); i-- > 0;) {
        const std::int64_t t = ms(ogon[i].Czas());
        if (t < od || (!suma && p.koniecStartu))
            break;
        p.krok(t, nowszy, ogon[i].Predkosc() == 0);
        nowszy = t;
    }
    if (suma)
        *suma = minuty(p.stanie);
    return p.minutyPostoju();
}

// The ignition walk; `biezacy` (when given) takes the newest unbroken run.
std::int64_t zaplonOkna(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno,
                        TDateTime &start, std::int64_t *biezacy)
{
    start = -1;
    if (biezacy)
        *biezacy = 0;
    std::int64_t od = 0;
    if (!poczatekOkna(ogon, okno, od))
        return 0;
    Zaplon z;
    std::int64_t tq = ms(ogon.back().Czas());
    for (std::size_t i = ogon.size() - 1; i > 0; --i) {
        const std::int64_t tr = ms(ogon[i - 1].Czas());
        z.krok(tr, tq, (ogon[i].Wejscia() & 1u) != 0);
        // the step that reaches back out of the window still counts; the walk ends after it
        if (tr < od)
            break;
        tq = tr;
    }
    start = z.czasStartu(okno);
    if (biezacy)
        *biezacy = z.minutyBiezace();
    return minuty(z.suma);
}

} // namespace

TOknoPomiarow OknoPomiarow(bool calyOgon)
{
    TOknoPomiarow o;
    o.CalyOgon = calyOgon;
    o.Dzis = velmo::today();
    if (oglowny)
        o.DlugoscOgona = oglowny->ConfigCfg.DlugoscOgona;
    return o;
}

std::int64_t CzasPostoju(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno)
{
    return postoj(ogon, okno, nullptr);
}

std::int64_t CzasPostoju(std::span<const TRekZdarzenieLite> ogon, bool calyOgon)
{
    return CzasPostoju(ogon, OknoPomiarow(calyOgon));
}

std::int64_t CzasPostojuISuma(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno,
                              std::int64_t &suma)
{
    return postoj(ogon, okno, &suma);
}

std::int64_t CzasPostojuISuma(std::span<const TRekZdarzenieLite> ogon, bool calyOgon,
                              std::int64_t &suma)
{
    return CzasPostojuISuma(ogon, OknoPomiarow(calyOgon), suma);
}

std::int64_t CzasZaplonu(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno,
                         TDateTime &start)
{
    return zaplonOkna(ogon, okno, start, nullptr);
}

std::int64_t CzasZaplonu(std::span<const TRekZdarzenieLite> ogon, bool calyOgon, TDateTime &start)
{
    return CzasZaplonu(ogon, OknoPomiarow(calyOgon), start);
}

std::int64_t CzasZaplonuIBiezacy(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno,
                                 TDateTime &start, std::int64_t &biezacy)
{
    return zaplonOkna(ogon, okno, start, &biezacy);
}

std::int64_t CzasZaplonuIBiezacy(std::span<const TRekZdarzenieLite> ogon, bool calyOgon,
                                 TDateTime &start, std::int64_t &biezacy)
{
    return CzasZaplonuIBiezacy(ogon, OknoPomiarow(calyOgon), start, biezacy);
}

TDateTime CzasOstatniejJazdy(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno)
{
    std::int64_t od = 0;
    if (!poczatekOkna(ogon, okno, od))
        return 0;
    for (std::size_t i = ogon.size(); i-- > 0;) {
        const double t = ogon[i].Czas();
        if (ms(t) < od)
            break;
        if (ogon[i].Flagi() & 1u)
            return t;
    }
    return 0;
}

TDateTime CzasOstatniejJazdy(std::span<const TRekZdarzenieLite> ogon, bool calyOgon)
{
    return CzasOstatniejJazdy(ogon, OknoPomiarow(calyOgon));
}

std::int64_t DystansOkna(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno)
{
    std::int64_t od = 0;
    if (ogon.size() < 2 || !poczatekOkna(ogon, okno, od))
        return 0;
    std::int64_t suma = 0;
    std::int64_t tq = ms(ogon.back().Czas());
    for (std::size_t i = ogon.size() - 1; i > 0; --i) {
        const std::int64_t tr = ms(ogon[i - 1].Czas());
        if (tr < od)
            break;
        suma += wzrostDystansu(ogon[i - 1], ogon[i], tq - tr);
        tq = tr;
    }
    return suma;
}

std::int64_t DystansOkna(std::span<const TRekZdarzenieLite> ogon, bool calyOgon)
{
    return DystansOkna(ogon, OknoPomiarow(calyOgon));
}

TPomiaryOgona PomiaryOgona(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno)
{
    TPomiaryOgona w;
    std::int64_t od = 0;
    if (!poczatekOkna(ogon, okno, od))
        return w;
    const std::size_t n = ogon.size();
    Postoj p;
    Zaplon z;
    p.najnowszy = ms(ogon.back().Czas());
    p.krok(p.najnowszy, p.najnowszy, ogon.back().Predkosc() == 0);
    constexpr std::size_t kBrak = std::size_t(-1);
    std::size_t jazda = (ogon.back().Flagi() & 1u) ? n - 1 : kBrak;
    std::int64_t dystans = 0, tq = p.najnowszy;
    for (std::size_t i = n - 1; i > 0; --i) {
        const TRekZdarzenieLite &r = ogon[i - 1], &q = ogon[i];
        const std::int64_t t = ms(r.Czas());
        z.krok(t, tq, (q.Wejscia() & 1u) != 0);
        if (t < od)
            break;
        p.krok(t, tq, r.Predkosc() == 0);
        jazda = (jazda == kBrak) & ((r.Flagi() & 1u) != 0) ? i - 1 : jazda;
        dystans += wzrostDystansu(r, q, tq - t);
        tq = t;
    }
    w.Postoj = p.minutyPostoju();
    w.SumaPostojow = minuty(p.stanie);
    w.Zaplon = minuty(z.suma);
    w.ZaplonBiezacy = z.minutyBiezace();
    w.StartZaplonu = z.czasStartu(okno);
    if (jazda != kBrak)
        w.OstatniaJazda = ogon[jazda].Czas();
    w.Dystans = dystans;
    return w;
}

TPomiaryOgona PomiaryOgona(std::span<const TRekZdarzenieLite> ogon, bool calyOgon)
{
    return PomiaryOgona(ogon, OknoPomiarow(calyOgon));
}

// --- route-plan timing
// ----------------------------------------------------------------------------

void PodsumujPlan(TStanPlanu &plan, TPodsumowaniePlanu &w, TDateTime teraz)
{
    w = TPodsumowaniePlanu{};
    // 1. the used entries
    int n = 0;
    while (n < kPunktowPlanu && plan[std::size_t(n)].Uzyty != 0)
        ++n;
    w.LiczbaPunktow = n;
    if (n == 0)
        return;
    auto p = [&](int i) -> TPunktPlanu & {
        return plan[std::size_t(i)];
    };
    // 2.
    for (TPunktPlanu &e : plan) {
        e.ProcentWykonania = 0;
        e.CzasOczekiwany = -1;
    }
    // 3. the next checkpoint
    int nastepny = -1;
    if (!(p(n - 1).CzasPrzyjazdu > 0)) {
        nastepny = 0;
        for (int i = 0; i < n; ++i) {
            if (!(p(i).CzasPrzyjazdu > 0) && p(i).Pominiety == 0) {
                nastepny = i;
                break;
            }
        }
    }
    w.NastepnyPunkt = nastepny;
    // 4. the final point
    int koniec = n - 1;
    for (int i = 0; i < n; ++i) {
        if (p(i).Flagi & 1) {
            koniec = i;
            break;
        }
    }
    w.PunktKoncowy = koniec;
    w.Zakonczony = nastepny < 0 || koniec < nastepny;
    // 5.
    w.PlanowanyKoniec = p(koniec).CzasPlanowany;
    // 6. the expected arrival at the next checkpoint: its minutes from the previous one when they
    // are a plausible offset
    w.OczekiwanyPrzyjazd = teraz;
    if (nastepny >= 0) {
        const int m = p(nastepny).MinutyOdPoprzedniego;
        if (m >= 1 && m <= 2879)
            w.OczekiwanyPrzyjazd = teraz + m / 1440.0;
        p(nastepny).CzasOczekiwany = w.OczekiwanyPrzyjazd;
    }
    // 7. the expected end
    if (w.Zakonczony) {
        w.OczekiwanyKoniec = 0;
        for (int i = koniec; i < n; ++i) {
            if (p(i).CzasPrzyjazdu > 0) {
                w.OczekiwanyKoniec = p(i).CzasPrzyjazdu;
                break;
            }
        }
    } else {
        double poprzedni = w.OczekiwanyPrzyjazd;
        const double planowany = p(nastepny).CzasPlanowany;
        const double opoznienie = planowany > 0 ? poprzedni - planowany : 0;
        for (int i = nastepny + 1; i <= koniec; ++i) {
            TPunktPlanu &e = p(i);
            e.CzasOczekiwany = e.CzasPlanowany > 0 ? e.CzasPlanowany + opoznienie
                                                   : poprzedni + e.MinutyOdPoprzedniego / 1440.0;
            poprzedni = e.CzasOczekiwany;
        }
        w.OczekiwanyKoniec = poprzedni;
    }
    // 8. a plan whose final point has no planned time has no delay to speak of
    if (w.PlanowanyKoniec > 0 && w.PlanowanyKoniec < w.OczekiwanyKoniec)
        w.OpoznienieMinut = Robocze::RoznicaMinut(w.OczekiwanyKoniec - w.PlanowanyKoniec);
    // 9. the shares of the points still ahead
    if (!w.Zakonczony) {
        for (int i = nastepny; i <= koniec; ++i) {
            TPunktPlanu &e = p(i);
            if (e.IloscPlanowana <= 0)
                continue;
            const std::int64_t reszta = std::int64_t(e.IloscPozostala) * 100 / e.IloscPlanowana;
            e.ProcentWykonania
                    = static_cast<std::int32_t>(100 - std::min<std::int64_t>(reszta, 100));
            w.IloscPozostala += e.IloscPozostala;
        }
    }
    // 10. the start (entry 0) carries no amount
    for (int i = 1; i <= koniec; ++i)
        w.IloscCalkowita += p(i).IloscPlanowana;
    w.ProcentWykonania = w.IloscCalkowita < 1
                                 ? 100
                                 : (w.IloscCalkowita - w.IloscPozostala) * 100 / w.IloscCalkowita;
    // 11.
    w.PunktowDoKonca = koniec + 1;
    w.PunktowOsiagnietych = w.Zakonczony ? koniec + 1 : nastepny;
}

void PodsumujPlan(TStanPlanu &plan, TPodsumowaniePlanu &wynik)
{
    PodsumujPlan(plan, wynik, velmo::now());
}

} // namespace PomoceEV
