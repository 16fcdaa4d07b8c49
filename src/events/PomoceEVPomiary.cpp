#include "events/PomoceEVPomiary.h"

#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"

#include <algorithm>

namespace PomoceEV {

namespace {

// Half a millisecond: times closer than that are the same moment.
constexpr double kPolMs = 0.0005 / velmo::kSecondsPerDay;
// A step counts for the ignition when shorter than 45 minutes.
constexpr double kNajdluzszyKrok = 45.0 / 1440.0 - kPolMs;
constexpr int kTolerowaneRuchome = 3;

std::int64_t minuty(double dni)
{
    return Robocze::RoznicaMinut(dni);
}

// The oldest moment of the window, or nothing when the newest record itself lies outside it.
// Tails are kept in time order, so walking back the window ends at the first record older than
// this.
bool poczatekOkna(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno, double &od)
{
    if (ogon.empty())
        return false;
    const double najnowszy = ogon.back().Czas();
    if (okno.CalyOgon) {
        od = najnowszy - okno.DlugoscOgona / 24.0 - kPolMs;
        return true;
    }
    od = okno.Dzis - kPolMs;
    return najnowszy >= od && najnowszy < okno.Dzis + 1 - kPolMs;
}

// The state of each walk, fed one record at a time from the newest back; the routines and the
// one walk of the tracking windows share them, so each gives the same values. The sums are
// added in the same order everywhere, so they agree to the last bit.
struct Postoj
{
    double najnowszy = 0, start = 0, stanie = 0;
    int ruchome = 0;
    bool jestStart = false, koniecStartu = false;

    // `nowszy`: the time of the next newer record (the record's own for the newest)
    void krok(double t, double nowszy, bool stojacy)
    {
        ruchome = stojacy ? 0 : ruchome + 1;
        koniecStartu |= ruchome > kTolerowaneRuchome;
        const bool nowyStart = stojacy & !koniecStartu;
        start = nowyStart ? t : start;
        jestStart |= nowyStart;
        sumuj(t, nowszy, stojacy);
    }
    // the vehicle stood from this record to the next one
    void sumuj(double t, double nowszy, bool stojacy) { stanie += stojacy ? nowszy - t : 0.0; }
    std::int64_t minutyPostoju() const { return jestStart ? minuty(najnowszy - start) : 0; }
};

struct Zaplon
{
    double suma = 0, biezacy = -1, start = -1;

    // the step from the record at `t` to the newer one at `nowszy`
    bool liczy(double t, double nowszy, bool zaplonNowszego) const
    {
        const double k = nowszy - t;
        return zaplonNowszego & (k >= 0) & (k < kNajdluzszyKrok);
    }
    void krok(double t, double nowszy, bool zaplonNowszego)
    {
        const bool l = liczy(t, nowszy, zaplonNowszego);
        biezacy = (!l & (biezacy < 0)) ? suma : biezacy; // the newest unbroken run ends here
        sumuj(t, nowszy, l);
    }
    void sumuj(double t, double nowszy, bool l)
    {
        suma += l ? nowszy - t : 0.0;
        start = l ? t : start;
    }
    std::int64_t minutyBiezace() const { return minuty(biezacy < 0 ? suma : biezacy); }
    TDateTime czasStartu(const TOknoPomiarow &okno) const
    {
        if (start < 0)
            return -1;
        return !okno.CalyOgon && start < okno.Dzis ? okno.Dzis : start;
    }
};

// Whole seconds of a step, at least one.
std::int64_t sekundyKroku(double dni)
{
    return std::max<std::int64_t>(1, velmo::roundHalfEvenToInt64(dni * velmo::kSecondsPerDay));
}

// The rise of LL from the older to the newer record: it counts when it is at most ten a second
// (a step counts as one second at least), unless it runs from a stored point to the first point
// of the live polling (two different sources).
std::int64_t wzrostDystansu(std::int32_t llR, std::uint8_t flagiR, std::int32_t llQ,
                            std::uint8_t flagiQ, double krok)
{
    const std::int64_t wzrost = std::int64_t(llQ) - llR;
    // bit 7 on the older record, or off on the newer one
    const unsigned tenSamTor = ((unsigned(flagiR) | ~unsigned(flagiQ)) >> 7) & 1u;
    bool liczy = unsigned(wzrost > 0) & tenSamTor;
    // the counter mostly rises by 0 or 1 between two points: the seconds are seldom needed
    if (wzrost > 10 && liczy)
        liczy = wzrost <= 10 * sekundyKroku(krok);
    return liczy ? wzrost : 0;
}

bool zaplonRekordu(const TRekZdarzenieLite &r)
{
    return (r.Wejscia() & 1u) != 0;
}

// The stop walk; `suma` (when given) takes the standing steps of the whole window.
std::int64_t postoj(std::span<const TRekZdarzenieLite> ogon, const TOknoPomiarow &okno,
                    std::int64_t *suma)
{
    if (suma)
        *suma = 0;
    double od = 0;
    if (!poczatekOkna(ogon, okno, od))
        return 0;
    Postoj p;
    p.najnowszy = ogon.back().Czas();
    double nowszy = p.najnowszy;
    for (std::size_t i = ogon.size(); i-- > 0;) {
        const double t = ogon[i].Czas();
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
    double od = 0;
    if (!poczatekOkna(ogon, okno, od))
        return 0;
    Zaplon z;
    double tq = ogon.back().Czas();
    for (std::size_t i = ogon.size() - 1; i > 0; --i) {
        const double tr = ogon[i - 1].Czas();
        z.krok(tr, tq, zaplonRekordu(ogon[i]));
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
    double od = 0;
    if (!poczatekOkna(ogon, okno, od))
        return 0;
    for (std::size_t i = ogon.size(); i-- > 0;) {
        const double t = ogon[i].Czas();
        if (t < od)
            break;
        if (ogon[i].PozycjaPoprawna())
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
    double od = 0;
    if (ogon.size() < 2 || !poczatekOkna(ogon, okno, od))
        return 0;
    std::int64_t suma = 0;
    double tq = ogon.back().Czas();
    std::int32_t llq = ogon.back().LL();
    std::uint8_t flagiQ = ogon.back().Flagi();
    for (std::size_t i = ogon.size() - 1; i > 0; --i) {
        const TRekZdarzenieLite &r = ogon[i - 1];
        const double tr = r.Czas();
        if (tr < od)
            break;
        const std::int32_t llr = r.LL();
        const std::uint8_t flagiR = r.Flagi();
        suma += wzrostDystansu(llr, flagiR, llq, flagiQ, tq - tr);
        tq = tr;
        llq = llr;
        flagiQ = flagiR;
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
    double od = 0;
    if (!poczatekOkna(ogon, okno, od))
        return w;
    const std::size_t n = ogon.size();
    const TRekZdarzenieLite &najnowszy = ogon.back();
    // The sums take the whole window; what ends earlier (the stop's start, the current ignition
    // run, the last drive) is found by short walks of their own, each as its routine walks.
    Postoj p;
    Zaplon z;
    p.najnowszy = najnowszy.Czas();
    std::int64_t dystans = 0;
    {
        double tq = p.najnowszy;
        std::int32_t llq = najnowszy.LL();
        std::uint8_t flagiQ = najnowszy.Flagi();
        bool zaplonQ = zaplonRekordu(najnowszy);
        for (std::size_t i = n - 1; i > 0; --i) {
            const TRekZdarzenieLite &r = ogon[i - 1];
            const double t = r.Czas();
            z.sumuj(t, tq, z.liczy(t, tq, zaplonQ));
            if (t < od)
                break;
            const std::uint8_t flagi = r.Flagi();
            const std::int32_t ll = r.LL();
            p.sumuj(t, tq, r.Predkosc() == 0);
            dystans += wzrostDystansu(ll, flagi, llq, flagiQ, tq - t);
            tq = t;
            llq = ll;
            flagiQ = flagi;
            zaplonQ = zaplonRekordu(r);
        }
    }
    // the stop's start
    {
        Postoj start;
        double nowszy = p.najnowszy;
        for (std::size_t i = n; i-- > 0 && !start.koniecStartu;) {
            const double t = ogon[i].Czas();
            if (t < od)
                break;
            start.krok(t, nowszy, ogon[i].Predkosc() == 0);
            nowszy = t;
        }
        p.start = start.start;
        p.jestStart = start.jestStart;
    }
    // the current ignition run: the counted steps up to the first that does not count
    {
        Zaplon run;
        double tq = p.najnowszy;
        for (std::size_t i = n - 1; i > 0; --i) {
            const double t = ogon[i - 1].Czas();
            const bool l = run.liczy(t, tq, zaplonRekordu(ogon[i]));
            if (!l) {
                z.biezacy = run.suma;
                break;
            }
            run.sumuj(t, tq, l);
            if (t < od)
                break;
            tq = t;
        }
    }
    // the last drive
    for (std::size_t i = n; i-- > 0;) {
        const double t = ogon[i].Czas();
        if (t < od)
            break;
        if (ogon[i].PozycjaPoprawna()) {
            w.OstatniaJazda = t;
            break;
        }
    }
    w.Postoj = p.minutyPostoju();
    w.SumaPostojow = minuty(p.stanie);
    w.Zaplon = minuty(z.suma);
    w.ZaplonBiezacy = z.minutyBiezace();
    w.StartZaplonu = z.czasStartu(okno);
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
