#include "events/PomoceEVPomiary.h"

#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"

#include <algorithm>
#include <limits>

namespace PomoceEV {

namespace {

// Half a millisecond: times that differ by less are the same moment.
constexpr double kPolMs = 0.0005 / velmo::kSecondsPerDay;
// A step counts for the ignition when shorter than 45 minutes.
constexpr double kNajdluzszyKrok = 45.0 / 1440.0 - kPolMs;
constexpr int kTolerowaneRuchome = 3;

struct Granice
{
    double od = 0, przed = std::numeric_limits<double>::infinity();
    bool zawiera(double t) const { return t >= od && t < przed; }
};

Granice granice(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno)
{
    Granice g;
    if (okno.CalyOgon) {
        g.od = ogon.back().Czas() - okno.DlugoscOgona / 24.0 - kPolMs;
    } else {
        g.od = okno.Dzis;
        g.przed = okno.Dzis + 1;
    }
    return g;
}

bool stoi(const TRekZdarzenieLite &r)
{
    return r.Predkosc() == 0;
}

bool zaplon(const TRekZdarzenieLite &r)
{
    return (r.Wejscia() & 1u) != 0;
}

std::int64_t minuty(double dni)
{
    return Robocze::RoznicaMinut(dni);
}

// The stop walk; `suma` (when given) takes the standing steps of the whole window.
std::int64_t postoj(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno,
                    std::int64_t *suma)
{
    if (suma)
        *suma = 0;
    if (ogon.empty())
        return 0;
    const Granice g = granice(ogon, okno);
    const double najnowszy = ogon.back().Czas();
    double start = 0;
    bool jestStart = false, koniecStartu = false;
    int ruchome = 0;
    double stanie = 0;
    double nowszy = najnowszy;
    for (std::size_t i = ogon.size(); i-- > 0;) {
        const TRekZdarzenieLite &r = ogon[i];
        const double t = r.Czas();
        if (!g.zawiera(t))
            break;
        const bool stojacy = stoi(r);
        if (!koniecStartu) {
            if (stojacy) {
                start = t;
                jestStart = true;
                ruchome = 0;
            } else if (++ruchome > kTolerowaneRuchome) {
                koniecStartu = true;
                if (!suma)
                    break;
            }
        }
        // the vehicle stood from this record to the next one
        if (stojacy && i + 1 < ogon.size())
            stanie += nowszy - t;
        nowszy = t;
    }
    if (suma)
        *suma = minuty(stanie);
    return jestStart ? minuty(najnowszy - start) : 0;
}

// The ignition walk; `biezacy` (when given) takes the newest unbroken run.
std::int64_t zaplonOkna(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno,
                        TDateTime &start, std::int64_t *biezacy)
{
    start = -1;
    if (biezacy)
        *biezacy = 0;
    if (ogon.empty())
        return 0;
    const Granice g = granice(ogon, okno);
    double suma = 0, run = 0;
    bool wBiegu = true;
    for (std::size_t i = ogon.size() - 1; i > 0; --i) {
        const TRekZdarzenieLite &q = ogon[i];
        const double tq = q.Czas();
        if (!g.zawiera(tq))
            break;
        const double tr = ogon[i - 1].Czas();
        const double krok = tq - tr;
        if (zaplon(q) && krok >= 0 && krok < kNajdluzszyKrok) {
            suma += krok;
            start = tr;
            if (wBiegu)
                run += krok;
        } else {
            wBiegu = false;
        }
        // the step that reaches back out of the window still counts; the walk ends after it
        if (!g.zawiera(tr))
            break;
    }
    if (!okno.CalyOgon && start >= 0 && start < okno.Dzis)
        start = okno.Dzis;
    if (biezacy)
        *biezacy = minuty(run);
    return minuty(suma);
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

std::int64_t CzasZaplonuIBiezacy(std::span<const TRekZdarzenieLite> ogon,
                                 const TOknoPomiarow &okno, TDateTime &start,
                                 std::int64_t &biezacy)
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
    if (ogon.empty())
        return 0;
    const Granice g = granice(ogon, okno);
    for (std::size_t i = ogon.size(); i-- > 0;) {
        const double t = ogon[i].Czas();
        if (!g.zawiera(t))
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
    if (ogon.size() < 2)
        return 0;
    const Granice g = granice(ogon, okno);
    std::int64_t suma = 0;
    const TRekZdarzenieLite *q = &ogon.back();
    double tq = q->Czas();
    if (!g.zawiera(tq))
        return 0;
    for (std::size_t i = ogon.size() - 1; i > 0; --i) {
        const TRekZdarzenieLite &r = ogon[i - 1];
        const double tr = r.Czas();
        if (!g.zawiera(tr))
            break;
        const std::int64_t wzrost = std::int64_t(q->LL()) - r.LL();
        // a stored point followed by the first point of the live polling: two different sources
        const bool tenSamTor = (r.Flagi() & 0x80u) || !(q->Flagi() & 0x80u);
        if (wzrost > 0 && tenSamTor) {
            const std::int64_t sekundy
                    = std::max<std::int64_t>(1, velmo::roundHalfEvenToInt64((tq - tr) * 86400.0));
            if (wzrost <= 10 * sekundy)
                suma += wzrost;
        }
        q = &r;
        tq = tr;
    }
    return suma;
}

std::int64_t DystansOkna(std::span<const TRekZdarzenieLite> ogon, bool calyOgon)
{
    return DystansOkna(ogon, OknoPomiarow(calyOgon));
}

// --- route-plan timing ----------------------------------------------------------------------------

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
    auto p = [&](int i) -> TPunktPlanu & { return plan[std::size_t(i)]; };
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
            e.ProcentWykonania = static_cast<std::int32_t>(100 - std::min<std::int64_t>(reszta, 100));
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
