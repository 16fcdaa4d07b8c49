#include "tacho/EV_PodsumowaniaCzasuPracy.h"

#include "core/RoboczeDaty.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>

namespace czas_pracy {

namespace {

std::int32_t sumaI32(std::int32_t a, std::int32_t b)
{
    const std::int64_t s = std::int64_t(a) + std::int64_t(b);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            s, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void dodajDystanse(Dystanse &cel, const Dystanse &d)
{
    for (std::size_t k = 0; k < cel.size(); ++k)
        cel[k] = sumaI32(cel[k], d[k]);
}

bool jestJazda(const TRekEkranSzczeg &r)
{
    return r.Rodzaj == OdcinekJazda || r.Rodzaj == OdcinekJazdaPrywatna;
}

TDateTime trwanie(const TRekEkranSzczeg &r)
{
    return r.Koniec - r.Poczatek;
}

// The intervals' modes: the two driving kinds with the distinction, then the texts.
class Tryby
{
public:
    Tryby(const QStringList &lista, const TOpcjeCzasuPracy &opcje)
        : m_rozroznianie(opcje.RozrozniajSluzbowe)
        , m_ile(static_cast<std::size_t>(lista.size()))
    {
        for (qsizetype i = m_rozroznianie ? 2 : 0; i < lista.size(); ++i)
            m_tekstu.insert(lista[i], static_cast<std::size_t>(i));
    }
    std::size_t ile() const { return m_ile; }

    // r's time and distance into its modes: business driving (kind 2) or anything else as
    // private with the distinction, and the mode of its input-state text.
    void dodaj(TRekEkranPods &w, const TRekEkranSzczeg &r) const
    {
        if (m_rozroznianie)
            dodaj(w.Tryby[r.Rodzaj == OdcinekJazda ? 0 : 1], r);
        const auto it = m_tekstu.constFind(r.TrybPracy);
        if (it != m_tekstu.cend())
            dodaj(w.Tryby[it.value()], r);
    }

private:
    static void dodaj(TRekSumaTrybu &t, const TRekEkranSzczeg &r)
    {
        t.Czas += trwanie(r);
        dodajDystanse(t.Dystans, r.Dystans);
    }

    bool m_rozroznianie;
    std::size_t m_ile;
    QHash<QString, std::size_t> m_tekstu;
};

TRekEkranPods nowyWiersz(std::int32_t rodzaj, const Tryby &tryby)
{
    TRekEkranPods w;
    w.Rodzaj = rodzaj;
    w.Tryby.resize(tryby.ile());
    return w;
}

// Every driving figure but the driving time itself, which the caller adds (a day row splits it
// at the end of the day).
void dodajFiguryJazdy(TRekEkranPods &w, const TRekEkranSzczeg &r)
{
    dodajDystanse(w.Dystans, r.Dystans);
    TRekSumaTrybu &blok = r.Kraj ? w.Kraj : w.Zagranica;
    blok.Czas += trwanie(r);
    dodajDystanse(blok.Dystans, r.Dystans);
    w.VMax = std::max(w.VMax, r.VMax);
    w.ObrotyMax = std::max(w.ObrotyMax, r.ObrotyMax);
    if (r.Zuzycie != -1)
        w.Zuzycie += r.Zuzycie;
    w.ZuzycieCan += r.ZuzycieCan;
    w.IlPrzekrV = sumaI32(w.IlPrzekrV, r.IlPrzekrV);
    w.IlPrzekrObr = sumaI32(w.IlPrzekrObr, r.IlPrzekrObr);
}

// The whole interval into a week, period or vehicle row (modes and vehicle count apart).
void dodajWCalosci(TRekEkranPods &w, const TRekEkranSzczeg &r)
{
    switch (r.Rodzaj) {
    case OdcinekOdpoczynek:
        w.Odpoczynek += trwanie(r);
        break;
    case OdcinekDyspozycyjnosc:
        w.Dyspozycyjnosc += trwanie(r);
        break;
    case OdcinekPraca:
        w.Praca += trwanie(r);
        break;
    case OdcinekJazda:
    case OdcinekJazdaPrywatna:
        w.Jazda += trwanie(r);
        dodajFiguryJazdy(w, r);
        break;
    default:
        break;
    }
}

void obetnij(TRekEkranPods &w)
{
    for (double *d : {&w.Jazda, &w.JazdaPoDobie, &w.Przerwa, &w.Praca, &w.Odpoczynek,
                      &w.Dyspozycyjnosc, &w.JazdaDobowa, &w.Kraj.Czas, &w.Zagranica.Czas})
        *d = std::max(*d, 0.0);
    for (std::int32_t *i : {&w.StosunekJP, &w.VMax, &w.VSrednia})
        *i = std::max(*i, 0);
    for (Dystanse *d : {&w.Dystans, &w.Kraj.Dystans, &w.Zagranica.Dystans})
        for (std::int32_t &x : *d)
            x = std::max(x, 0);
}

// Average speed and consumption from the minutes of driving.
void srednie(TRekEkranPods &w, const TOpcjeCzasuPracy &opcje)
{
    const std::int64_t m = Robocze::RoznicaMinut(w.Jazda + w.JazdaPoDobie);
    const std::int32_t d = opcje.Dystans(w.Dystans);
    w.VSrednia = m > 0 ? static_cast<std::int32_t>((std::int64_t(d) * 60 / m) / 1000) : 0;
    if (w.TP1 == 14) {
        w.SrednieZuzycie = m > 0 ? w.Zuzycie / double(m) * 60 : 0;
        w.SrednieZuzycieCan = m > 0 ? w.ZuzycieCan / double(m) * 60 : 0;
    } else {
        const double k = d / 100000.0;
        w.SrednieZuzycie = k > 0 ? w.Zuzycie / k : 0;
        w.SrednieZuzycieCan = k > 0 ? w.ZuzycieCan / k : 0;
    }
}

// The derived values of a row spanning `dni` days: the break left over, the driving share and
// the daily driving (with the older report's rows), then the averages.
void wykoncz(TRekEkranPods &w, double dni, const TOpcjeCzasuPracy &opcje,
             const TWariantPodsumowan &wariant)
{
    if (wariant.PrzerwaIUdzial) {
        const double p = w.Jazda + w.JazdaPoDobie;
        w.Przerwa = dni - w.Jazda;
        w.JazdaDobowa = p / dni;
        w.StosunekJP = p + w.Przerwa > 0 ? velmo::roundHalfEvenToInt(p / (p + w.Przerwa) * 100) : 0;
    }
    srednie(w, opcje);
}

// Distinct vehicles of the driving intervals of one day or week: the set starts again when a
// driving interval belongs to another day or week than the one before it.
class LicznikPojazdow
{
public:
    std::int32_t dodaj(std::int64_t klucz, std::int32_t sn)
    {
        if (!m_jest || klucz != m_klucz)
            m_sn.clear();
        m_jest = true;
        m_klucz = klucz;
        m_sn.insert(sn);
        return static_cast<std::int32_t>(m_sn.size());
    }

private:
    bool m_jest = false;
    std::int64_t m_klucz = 0;
    std::set<std::int32_t> m_sn;
};

} // namespace

QStringList ListaTrybow(const TListaOdcinkow &odcinki, const TOpcjeCzasuPracy &opcje)
{
    QStringList lista;
    if (opcje.RozrozniajSluzbowe)
        lista << kTrybSluzbowy << kTrybPrywatny;
    QSet<QString> byly;
    for (const TRekEkranSzczeg &r : odcinki)
        if (jestJazda(r) && !r.TrybPracy.isEmpty() && !byly.contains(r.TrybPracy)) {
            byly.insert(r.TrybPracy);
            lista << r.TrybPracy;
        }
    return lista;
}

void WyznaczPodsumowania(TListaPodsumowan &wiersze, QStringList &listaTrybow,
                         const TListaOdcinkow &odcinki, TDateTime poczatekOkresu,
                         TDateTime koniecOkresu, const TOpcjeCzasuPracy &opcje,
                         TZrodloOpisowPojazdow &zrodlo, const TWariantPodsumowan &wariant)
{
    WyczyscPodsumowania(wiersze, listaTrybow);
    listaTrybow = ListaTrybow(odcinki, opcje);
    const Tryby tryby(listaTrybow, opcje);
    const std::int64_t dzienOd = velmo::dayNumber(poczatekOkresu);
    const std::int64_t dzienDo = velmo::dayNumber(koniecOkresu);
    auto kluczTygodnia = [&](TDateTime t) {
        return Robocze::NumerTygodniaOkresu(t, poczatekOkresu);
    };

    // Day rows: rest, availability and work only up to 23:59:59 of the start day (what lies
    // after it is counted in no day), driving past that goes to the driving past the day.
    std::map<std::int64_t, TRekEkranPods> dni;
    LicznikPojazdow pojazdyDnia;
    for (const TRekEkranSzczeg &r : odcinki) {
        const std::int64_t dzien = velmo::dayNumber(r.Poczatek);
        auto [it, nowy] = dni.try_emplace(dzien);
        TRekEkranPods &w = it->second;
        if (nowy) {
            w = nowyWiersz(TRekEkranPods::Dzien, tryby);
            w.Data = r.Poczatek;
            w.TP1 = r.TP1;
        }
        const bool poDobie = velmo::dayNumber(r.Koniec) > dzien;
        const TDateTime wDobie = poDobie ? KoniecDoby(r.Poczatek) - r.Poczatek : trwanie(r);
        switch (r.Rodzaj) {
        case OdcinekOdpoczynek:
            w.Odpoczynek += wDobie;
            break;
        case OdcinekDyspozycyjnosc:
            w.Dyspozycyjnosc += wDobie;
            break;
        case OdcinekPraca:
            w.Praca += wDobie;
            break;
        case OdcinekJazda:
        case OdcinekJazdaPrywatna:
            w.Jazda += wDobie;
            if (poDobie)
                w.JazdaPoDobie += r.Koniec - KoniecDoby(r.Poczatek);
            dodajFiguryJazdy(w, r);
            w.IloscPojazdow = pojazdyDnia.dodaj(dzien, r.SN);
            tryby.dodaj(w, r);
            break;
        default:
            break;
        }
    }
    for (auto &[dzien, w] : dni) {
        obetnij(w);
        wykoncz(w, 1.0, opcje, wariant);
    }
    for (std::int64_t dzien = dzienOd; dzien <= dzienDo; ++dzien) {
        auto [it, nowy] = dni.try_emplace(dzien);
        if (nowy) {
            it->second = nowyWiersz(TRekEkranPods::Dzien, tryby);
            it->second.Data = static_cast<double>(dzien);
            it->second.TP1 = 12;
            it->second.Przerwa = wariant.PrzerwaIUdzial ? 1.0 : 0.0;
        }
    }

    // Week rows by the week key of the period, every interval in full.
    std::map<int, TRekEkranPods> tygodnie;
    LicznikPojazdow pojazdyTygodnia;
    for (const TRekEkranSzczeg &r : odcinki) {
        const int klucz = kluczTygodnia(r.Poczatek);
        auto [it, nowy] = tygodnie.try_emplace(klucz);
        TRekEkranPods &w = it->second;
        if (nowy) {
            w = nowyWiersz(TRekEkranPods::Tydzien, tryby);
            w.Data = r.Poczatek;
            w.NumerTygodnia = klucz;
        }
        w.TP1 = r.TP1;
        dodajWCalosci(w, r);
        if (jestJazda(r)) {
            w.IloscPojazdow = pojazdyTygodnia.dodaj(klucz, r.SN);
            tryby.dodaj(w, r);
        }
    }
    for (auto &[dzien, w] : dni)
        obetnij(w);
    for (auto &[klucz, w] : tygodnie) {
        obetnij(w);
        wykoncz(w, 7.0, opcje, wariant);
    }
    for (std::int64_t dzien = dzienOd; dzien <= dzienDo; ++dzien) {
        const int klucz = kluczTygodnia(static_cast<double>(dzien));
        auto [it, nowy] = tygodnie.try_emplace(klucz);
        if (nowy) {
            it->second = nowyWiersz(TRekEkranPods::Tydzien, tryby);
            it->second.Data = static_cast<double>(dzien);
            it->second.Przerwa = wariant.PrzerwaIUdzial ? 7.0 : 0.0;
        }
    }

    // Days in date order, each week right after the last day of its week.
    wiersze.reserve(dni.size() + tygodnie.size() + 1);
    auto tydzien = tygodnie.begin();
    for (auto &[dzien, w] : dni) {
        const int klucz = kluczTygodnia(w.Data);
        for (; tydzien != tygodnie.end() && tydzien->first < klucz; ++tydzien)
            wiersze.push_back(std::move(tydzien->second));
        wiersze.push_back(std::move(w));
    }
    for (; tydzien != tygodnie.end(); ++tydzien)
        wiersze.push_back(std::move(tydzien->second));
    for (TRekEkranPods &w : wiersze)
        if (w.Rodzaj == TRekEkranPods::Tydzien)
            w.NumerTygodnia = Robocze::TydzienRoku(w.Data);

    // The period row takes every interval (its modes every kind, gaps included); the vehicle
    // rows every interval but the gaps.
    TRekEkranPods okres = nowyWiersz(TRekEkranPods::Okres, tryby);
    TListaPodsumowan pojazdy;
    std::unordered_map<std::int32_t, std::size_t> pojazdWgSN;
    std::set<std::int32_t> snOkresu;
    for (const TRekEkranSzczeg &r : odcinki) {
        dodajWCalosci(okres, r);
        okres.TP1 = r.TP1;
        if (jestJazda(r)) {
            snOkresu.insert(r.SN);
            okres.IloscPojazdow = static_cast<std::int32_t>(snOkresu.size());
        }
        tryby.dodaj(okres, r);
        if (r.Rodzaj == OdcinekPrzerwa)
            continue;
        auto [it, nowy] = pojazdWgSN.try_emplace(r.SN, pojazdy.size());
        if (nowy) {
            TRekEkranPods p = nowyWiersz(TRekEkranPods::Pojazd, tryby);
            p.SN = r.SN;
            p.NazwaPojazdu = zrodlo.NazwaPojazduZSN(r.SN);
            p.TP1 = zrodlo.PojazdTP1(zrodlo.IdPojazduZSN(r.SN));
            pojazdy.push_back(std::move(p));
        }
        dodajWCalosci(pojazdy[it->second], r);
    }
    obetnij(okres);
    // A period that ends before it starts is refused before any computation; one day at least
    // keeps the daily driving finite.
    const double dniOkresu = static_cast<double>(std::max<std::int64_t>(dzienDo - dzienOd + 1, 1));
    wykoncz(okres, dniOkresu, opcje, wariant);
    wiersze.push_back(std::move(okres));
    for (TRekEkranPods &p : pojazdy) {
        srednie(p, opcje);
        wiersze.push_back(std::move(p));
    }

    // Only the days of the period, and the weeks whose seventh day lies within it.
    std::erase_if(wiersze, [&](const TRekEkranPods &w) {
        std::int64_t dzien = velmo::dayNumber(w.Data);
        if (w.Rodzaj == TRekEkranPods::Tydzien)
            dzien += 6;
        else if (w.Rodzaj != TRekEkranPods::Dzien)
            return false;
        return dzien < dzienOd || dzien > dzienDo;
    });
    if (opcje.TylkoDniAktywne)
        std::erase_if(wiersze, [](const TRekEkranPods &w) {
            return w.Rodzaj == TRekEkranPods::Dzien
                   && std::all_of(w.Dystans.begin(), w.Dystans.end(),
                                  [](std::int32_t d) { return d == 0; });
        });
    for (TRekEkranPods &w : wiersze) {
        if (opcje.WliczajPrzerwe && !opcje.PrzerwaJakOdpoczynek)
            w.Odpoczynek += w.Przerwa;
        if (opcje.PrzerwaJakOdpoczynek)
            w.Przerwa = 0;
    }
}

void WyczyscPodsumowania(TListaPodsumowan &wiersze, QStringList &tryby)
{
    wiersze.clear();
    tryby.clear();
}

} // namespace czas_pracy
