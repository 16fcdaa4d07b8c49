/*
 * Scores ten eco-driving indicators from ready summaries, for single vehicles or for groups. Both
 * computations empty Wyniki, copy the summary of each input sum into a record and let
 * ObliczWskaznik work out a score with its two amounts. A score needs data coverage above
 * kProgDanych and a distance of at least kMinDystans; kBrak marks a missing one, and group
 * averages leave it out. The weights, the switch, the cache and SumyWejsciowe are read during the
 * run, so they must be set before it.
 */
#include "events/ObslEcoDriving3.h"

#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "events/PasekPostepuNowy.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using S = TRekEV_PodsumowanieOgolne;

// Spaces around the number are ignored, but the rest must be a whole number: " 75 " gives 75,
// while "75%" gives def.
std::int32_t waga(const QString &text, std::int32_t def)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : def;
}

// Whole minutes of a span in days; a value below 0 (a field that was not computed) counts as 0.
std::int64_t minuty(double dni)
{
    return dni > 0 ? Robocze::RoznicaMinut(dni) : 0;
}

} // namespace

TOObslEcoDriving3::TOObslEcoDriving3(QObject *parent)
    : QObject(parent)
{}

TOObslEcoDriving3::~TOObslEcoDriving3() = default;

QString TOObslEcoDriving3::NazwaWskaznika(int n)
{
    // The order must follow the case numbers in ObliczWskaznik, because n is the only link between
    // a name and its formula.
    static const char *const kNazwy[kLiczbaWskaznikow] = {
            "Średnie zużycie względem normy",
            "Wykorzystanie hamulca głównego w hamowaniu",
            "Płynność jazdy",
            "Procent jazdy z gazem > 80%",
            "Procent jazdy z przekroczoną prędkością",
            "Prędkość maksymalna względem prędkości granicznej",
            "Procent obrotów optymalnych",
            "Procent obrotów alarmowych",
            "Procent pracy na biegu jałowym",
            "Procent jazdy z wykorzystaniem tempomatu",
    };
    return n >= 1 && n <= kLiczbaWskaznikow ? QString::fromUtf8(kNazwy[n - 1]) : QString();
}

TOCacheDanychB *TOObslEcoDriving3::cache() const
{
    // The result can still be nullptr, which is why the callers test it before use.
    return CacheDanych ? CacheDanych : OCacheDanychB;
}

TOObslEcoDriving3::Wagi TOObslEcoDriving3::wagi(std::int32_t idPojazdu)
{
    TOCacheDanychB *c = cache();
    const bool ciezarowy = c && c->PojazdTP1(idPojazdu) == 12;
    Wagi w;
    w.w1 = ciezarowy ? waga(WagaCiez1, 100) : waga(WagaOsob1, 100);
    w.w2 = ciezarowy ? waga(WagaCiez2, 0) : waga(WagaOsob2, 0);
    // The sum is the divisor in indicators 5 and 8, so it must not be 0. A pair such as -50 and 50
    // ends here too.
    if (w.w1 + w.w2 == 0) {
        w.w1 = 100;
        w.w2 = 0;
    }
    return w;
}

double TOObslEcoDriving3::ObliczWskaznik(std::int32_t idPojazdu, const S &s, int n, double &wartosc,
                                         double &odniesienie)
{
    wartosc = 0;
    odniesienie = 0;
    double ocena = TWskaznikEco::kBrak;
    if (s.Dystans() < kMinDystans)
        return ocena;
    TOCacheDanychB *c = cache();
    const double D = s.Dystans();
    const double jazda = s.CzasJazdy(), postoj = s.CzasPostojuNaZaplonie();
    // Driving time without standing, taken in whole minutes and held in seconds: 2 h of CzasJazdy
    // with 30 min of standing give 90 min, so 5400. When the standing time is not the smaller one,
    // the whole CzasJazdy counts. The result can be 0, hence the S_ > 0 tests below.
    const double S_ = 60.0 * double(jazda > postoj ? minuty(jazda - postoj) : minuty(jazda));
    // Turns x seconds of driving into metres at the average speed: D = 90000, x = 540 and S_ =
    // 5400 give 9000 out of 90000.
    auto udzial = [&](double x) {
        if (S_ > 0) {
            wartosc = D * x / S_;
            odniesienie = D;
        }
    };
    // A missing cache gives the same 255 as a missing input, so one test covers both. The number
    // counts from 0, hence we + 1 for StatystykaWejscia.
    auto wejscie = [&](const char *nazwa) -> int {
        if (!c)
            return 255;
        return TOCacheDanychB::NumerWejscia(c->OpisyWejscPojazdu(idPojazdu), QString::fromUtf8(nazwa));
    };
    const Wagi w = wagi(idPojazdu);
    switch (n) {
    case 1: {
        // The norm is held in tenths: 80 means 8.0, and a consumption of 10 then scores 125. The
        // counter's figure goes first, the level's is used only when that one is not positive.
        const double norma = c ? c->PojazdKSY12Nisko(idPojazdu) / 10.0 : 0.0;
        if (norma <= 0)
            break;
        const double zuzycie = s.SrednieZuzycieLicznik() > 0   ? s.SrednieZuzycieLicznik()
                               : s.SrednieZuzyciePoziom() > 0 ? s.SrednieZuzyciePoziom()
                                                              : 0.0;
        if (zuzycie > 2 && zuzycie < 50) {
            ocena = zuzycie * 100.0 / norma;
            wartosc = zuzycie;
            odniesienie = norma;
        }
        break;
    }
    case 2: {
        const int we = wejscie("Hamulec nożny");
        if (we == 255)
            break;
        const double B = s.SumaLicznik494();
        const double hamulec = 60.0 * double(minuty(s.StatystykaWejscia(we + 1).CzasWlaczenia));
        // With 3 min of braking (180 s) and B = 600 the score is 30. When B is 0 there is nothing
        // to divide by and the score is 100.
        ocena = B > 0 ? hamulec * 100.0 / B : 100.0;
        if (S_ > 0) {
            wartosc = D * hamulec / S_;
            odniesienie = D * B / S_;
        }
        break;
    }
    case 3:
        if (S_ > 0) {
            // Both sums count against smoothness: 1350 s out of S_ = 5400 leave a score of 75, and
            // udzial gets the other 4050 s.
            const double x = double(s.SumaLicznik492()) + double(s.SumaLicznik494());
            ocena = 100.0 - x * 100.0 / S_;
            udzial(S_ - x);
        }
        break;
    case 4: {
        if (wejscie("Pedał w podłodze") == 255 || S_ <= 0)
            break;
        const double x = double(s.PedalKrotkoCzas()) + double(s.PedalDlugoCzas());
        ocena = x * 100.0 / S_;
        udzial(x);
        if (ocena > 50) // more than half the drive with the pedal down is no measure of style
            ocena = TWskaznikEco::kBrak;
        break;
    }
    case 5: {
        // Widened to 64 bits before multiplying, so the products do not overflow 32 bits. With w1
        // = 100 and w2 = 50, 60 s in range 2 and 300 s in range 3 give (3000 + 30000) / 150 = 220.
        const std::int64_t h = (std::int64_t(w.w2) * s.CzasWPrzedziale(2)
                                + std::int64_t(w.w1) * s.CzasWPrzedziale(3))
                               / (w.w1 + w.w2);
        if (S_ > 0) {
            ocena = double(h) * 100.0 / S_;
            udzial(double(h));
        }
        break;
    }
    case 6: {
        std::int32_t ksy7 = 0, b0 = 0, granica = 0;
        if (c)
            c->PojazdKSY7KSY32(idPojazdu, ksy7, b0, granica);
        // Without a cache granica stays 0 and there is no score, though the amounts below are
        // still filled. A speed of 99 against a limit of 90 scores 110.
        if ((s.MaxPredkosc() > 0 || LiczBrakWykorzystania) && granica > 0)
            ocena = s.MaxPredkosc() * 100.0 / granica;
        wartosc = s.MaxPredkosc();
        odniesienie = granica;
        break;
    }
    case 7:
    case 8: {
        bool jakas = false;
        std::int64_t T = 0;
        for (int k = 1; k <= 5; ++k) {
            jakas = jakas || s.CzasWKategorii(k) > 0;
            T += s.CzasWKategorii(k);
        }
        if (!jakas)
            break;
        // Indicator 8 weighs categories 4 and 5 the way indicator 5 weighs its ranges. T covers
        // all five categories: 600 out of 2400 scores 25. The amounts are these times themselves,
        // not distances.
        const double x = n == 7 ? double(s.CzasWKategorii(3))
                                : double((std::int64_t(w.w2) * s.CzasWKategorii(4)
                                          + std::int64_t(w.w1) * s.CzasWKategorii(5))
                                         / (w.w1 + w.w2));
        ocena = T > 0 ? x * 100.0 / double(T) : 0.0;
        wartosc = x;
        odniesienie = double(T);
        break;
    }
    case 9: {
        // Measured against the whole CzasJazdy, without taking standing off as S_ does: 18 idle
        // minutes in 120 score 15.
        const std::int64_t G = minuty(jazda);
        if (G > 0) {
            const double jalowy = double(minuty(s.CzasJalowy()));
            ocena = jalowy * 100.0 / double(G);
            wartosc = D * jalowy / double(G);
            odniesienie = D;
        }
        break;
    }
    case 10: {
        const int we = wejscie("Tempomat");
        if (we == 255 || D <= 0)
            break;
        const double P = s.StatystykaWejscia(we + 1).DystansWlaczenia;
        // A distance longer than the drive cannot be a share of it and gets no score; 25000 of
        // 100000 m scores 25.
        if ((P == 0 && !LiczBrakWykorzystania) || P > D)
            break;
        ocena = P * 100.0 / D;
        wartosc = P;
        odniesienie = D;
        break;
    }
    default:
        break;
    }
    return ocena;
}

void TOObslEcoDriving3::obliczWszystkie(TRekPojazdEco3 &r)
{
    for (int n = 1; n <= kLiczbaWskaznikow; ++n) {
        TWskaznikEco &w = r.Wskaznik(n);
        // Cleared first, so a record used again keeps no old score. Coverage of exactly 70 is not
        // enough for a new one.
        w = TWskaznikEco{};
        if (r.ProcentDanychPojazdu > kProgDanych)
            w.Ocena = ObliczWskaznik(r.IdPojazdu, r.Podsumowanie, n, w.Wartosc, w.Odniesienie);
    }
}

void TOObslEcoDriving3::Wyczysc()
{
    Wyniki.clear();
}

void TOObslEcoDriving3::przygotujPostep(TOProgressBar *postep, std::size_t n)
{
    m_kroki = 0;
    if (!postep)
        return;
    if (!postep->Pokazany)
        postep->Pokaz();
    postep->UstawLiczbeKrokow(std::int32_t(n * 12 / 10));
}

void TOObslEcoDriving3::krok(TOProgressBar *postep)
{
    // Only each tenth item moves the bar and lets pending events run, so 25 items make two
    // updates. Handlers can run here while Wyniki is still incomplete.
    if (!postep || ++m_kroki % 10 != 0)
        return;
    postep->KrokZOpisem(kTekstPostepu);
    QCoreApplication::processEvents();
}

void TOObslEcoDriving3::ObliczDlaPojazdow(TOProgressBar *postep)
{
    Wyczysc();
    if (!SumyWejsciowe)
        return;
    przygotujPostep(postep, SumyWejsciowe->size());
    TOCacheDanychB *c = cache();
    for (const TRekSumaDzienna2 &suma : *SumyWejsciowe) {
        // The pointer stays valid while Wyniki grows, since the vector holds pointers and the
        // records do not move. A second sum with the same SN overwrites the summary of the first;
        // nothing is added up.
        TRekPojazdEco3 *r = nullptr;
        for (const auto &w : Wyniki)
            if (w->SN == suma.SN()) {
                r = w.get();
                break;
            }
        if (!r) {
            auto nowy = std::make_unique<TRekPojazdEco3>();
            nowy->SN = suma.SN();
            nowy->IdPojazdu = c ? c->IdPojazduZSN(suma.SN()) : 0;
            r = nowy.get();
            Wyniki.push_back(std::move(nowy));
        }
        r->ProcentDanychPojazdu = suma.Podsumowanie.ProcentDanych();
        r->Podsumowanie = suma.Podsumowanie;
        obliczWszystkie(*r);
        krok(postep);
    }
}

// Works in two passes, because a group's averages need all its vehicles: the sums are sorted into
// groups first, then each group is scored. Progress therefore counts groups, not vehicles.
void TOObslEcoDriving3::ObliczDlaGrup(TOProgressBar *postep)
{
    Wyczysc();
    if (!SumyWejsciowe)
        return;
    TOCacheDanychB *c = cache();
    for (const TRekSumaDzienna2 &suma : *SumyWejsciowe) {
        const std::int32_t grupa = suma.Podsumowanie.IdGrupy();
        const std::int32_t id = c ? c->IdPojazduZSN(suma.SN()) : 0;
        TRekPojazdEco3 *g = nullptr;
        for (const auto &w : Wyniki)
            if (w->Grupa == grupa) {
                g = w.get();
                break;
            }
        if (!g) {
            auto nowa = std::make_unique<TRekPojazdEco3>();
            nowa->SN = -1;
            nowa->Grupa = grupa;
            nowa->IdPojazdu = id;
            g = nowa.get();
            Wyniki.push_back(std::move(nowa));
        }
        auto v = std::make_unique<TRekPojazdEco3>();
        v->SN = suma.SN();
        v->IdPojazdu = id;
        v->Podsumowanie = suma.Podsumowanie;
        g->PojazdyGrupy.push_back(std::move(v));
    }
    przygotujPostep(postep, Wyniki.size());
    for (const auto &g : Wyniki) {
        std::int64_t km = 0, dane = 0;
        for (const auto &v : g->PojazdyGrupy) {
            v->ProcentDanychPojazdu = v->Podsumowanie.ProcentDanych();
            obliczWszystkie(*v);
            // Whole kilometres are the weight, so 1999 m counts as 1. With 120 km at 80 percent
            // and 40 km at 60 the group's coverage is (9600 + 2400) / 160 = 75.
            const std::int64_t f = v->Podsumowanie.Dystans() / 1000;
            km += f;
            dane += f * v->ProcentDanychPojazdu;
        }
        g->ProcentDanychPojazdu = km != 0 ? velmo::roundHalfEvenToInt(double(dane) / double(km))
                                          : 0;
        for (int n = 1; n <= kLiczbaWskaznikow; ++n) {
            double wagi = 0, ocena = 0, wartosc = 0, odniesienie = 0;
            for (const auto &v : g->PojazdyGrupy) {
                TWskaznikEco &w = v->Wskaznik(n);
                if (v->ProcentDanychPojazdu <= kProgDanych) {
                    w = TWskaznikEco{};
                    continue;
                }
                w.Ocena = ObliczWskaznik(v->IdPojazdu, v->Podsumowanie, n, w.Wartosc,
                                         w.Odniesienie);
                // The marker -1000 would drag the mean down. Skipping it keeps the vehicle's
                // kilometres out of wagi too, so each indicator has its own divisor: 100 km at 80
                // and 300 km at 40 average to 50.
                if (w.Ocena == TWskaznikEco::kBrak)
                    continue;
                const double f = double(v->Podsumowanie.Dystans() / 1000);
                wagi += f;
                ocena += f * w.Ocena;
                wartosc += f * w.Wartosc;
                odniesienie += f * w.Odniesienie;
            }
            TWskaznikEco &gw = g->Wskaznik(n);
            gw = TWskaznikEco{};
            if (g->ProcentDanychPojazdu > kProgDanych && wagi > 0)
                gw = {ocena / wagi, wartosc / wagi, odniesienie / wagi};
        }
        krok(postep);
    }
}
