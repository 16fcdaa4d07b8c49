#include "reporting/trips/EV_PrzejazdyWiersze.h"

#include "reporting/trips/EV_PrzejazdyDni.h"
#include "reporting/trips/EV_PrzejazdySluzbowe.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "events/EVObliczeniaLista.h"
#include "events/PomoceEV.h"
#include "events/PomoceEVTacho.h"

#include <algorithm>
#include <array>

namespace EV_PrzejazdyWiersze {

namespace {

using R = TRekZdarzenie;
using Zdarzenia = std::vector<TRekZdarzenie>;
using O = TRekOpcjePrzej;

constexpr int kBitPomiar = 21;        // a measurement point, the fallback end of rows
constexpr int kBitPomiarOkresowy = 24;
constexpr std::size_t kBrak = std::size_t(-1);

bool b1(const R &r, int bit)
{
    return r.Flaga1(bit);
}

// For every index the next index after it whose event is a drive-state boundary, a measurement,
// an area change, a component change, a border crossing and the end of a data gap (kBrak when
// none). One pass over the events for all six: a month's events are far larger than the caches,
// and a pass per kind read them six times.
struct TNastepne
{
    std::vector<std::size_t> Granica, Pomiar, Obszar, Komponent, GranicaKraju, KoniecBraku;
};

TNastepne nastepne(const Zdarzenia &e)
{
    const std::size_t n = e.size();
    TNastepne r;
    for (std::vector<std::size_t> *v : {&r.Granica, &r.Pomiar, &r.Obszar, &r.Komponent,
                                        &r.GranicaKraju, &r.KoniecBraku})
        v->resize(n);
    std::size_t granica = kBrak, pomiar = kBrak, obszar = kBrak, komponent = kBrak, kraj = kBrak,
                koniecBraku = kBrak;
    for (std::size_t i = n; i-- > 0;) {
        // backwards: the records below are asked for ahead of the walk
        if (i >= EVObliczenia::kWyprzedzenie)
            __builtin_prefetch(e[i - EVObliczenia::kWyprzedzenie].bajty.data() + R::kOffsetFlagi1);
        r.Granica[i] = granica;
        r.Pomiar[i] = pomiar;
        r.Obszar[i] = obszar;
        r.Komponent[i] = komponent;
        r.GranicaKraju[i] = kraj;
        r.KoniecBraku[i] = koniecBraku;
        const std::uint32_t f1 = e[i].Flagi1();
        const auto bit = [f1](int b) { return ((f1 >> b) & 1u) != 0; };
        if (bit(R::F1_StanJazdy))
            granica = i;
        if (bit(kBitPomiar))
            pomiar = i;
        if (bit(R::F1_ZmianaObszaru))
            obszar = i;
        if ((e[i].Flagi3() >> R::F3_Komponenty) & 1u)
            komponent = i;
        if (bit(R::F1_Granica))
            kraj = i;
        if (bit(R::F1_BrakDanych) && bit(R::F1_KoniecBraku))
            koniecBraku = i;
    }
    return r;
}

std::array<std::int32_t, 4> obszary(const R &r)
{
    return {r.Obszar(1), r.Obszar(2), r.Obszar(3), r.Obszar(4)};
}

bool maObszar(const R &r, std::int32_t a)
{
    const auto o = obszary(r);
    return std::find(o.begin(), o.end(), a) != o.end();
}

std::vector<std::int32_t> komponenty(const R &r)
{
    std::vector<std::int32_t> k;
    for (int i = 1; i <= 6; ++i) {
        const std::int32_t v = r.Komponent(i);
        if (v == 0)
            break;
        k.push_back(v);
    }
    return k;
}

bool maKomponent(const R &r, std::int32_t id)
{
    for (int i = 1; i <= 6; ++i) {
        const std::int32_t v = r.Komponent(i);
        if (v == 0)
            return false;
        if (v == id)
            return true;
    }
    return false;
}

std::int64_t sekundy(const TRekEkran &w)
{
    // a row without an end counts as capped
    if (!w.MaKoniec())
        return 86400;
    return Robocze::RoznicaSekund(true, w.Koniec.Czas() - w.Start.Czas());
}

QString kierowcyZdarzenia(const R &r, const TUslugi &u)
{
    QStringList n;
    for (int k = 1; k <= 4; ++k)
        if (r.Id(k) > 0 && u.NazwaKierowcy)
            n << u.NazwaKierowcy(r.Id(k));
    return n.join(QStringLiteral("; "));
}

// Monday 1 .. Sunday 7.
int dzienTygodniaOdPoniedzialku(TDateTime t)
{
    const int d = velmo::dayOfWeek(t); // 1 Sunday .. 7 Saturday
    return d == 1 ? 7 : d - 1;
}

template<class Pred>
void usun(ListaWierszy &rows, Pred pred)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const std::unique_ptr<TRekEkran> &w) { return pred(*w); }),
               rows.end());
}

// A run of rows of `rodzaj` with no row of the interrupting kinds between becomes its first row,
// which takes the end of the last one.
void scal(ListaWierszy &rows, std::int32_t rodzaj, std::initializer_list<std::int32_t> przerywaja)
{
    ListaWierszy wynik;
    wynik.reserve(rows.size());
    TRekEkran *ostatni = nullptr;
    for (std::unique_ptr<TRekEkran> &w : rows) {
        if (std::find(przerywaja.begin(), przerywaja.end(), w->Rodzaj) != przerywaja.end()) {
            ostatni = nullptr;
        } else if (w->Rodzaj == rodzaj) {
            if (ostatni) {
                ostatni->Koniec = w->Koniec;
                ostatni->OstatnieZdarzenie = w->OstatnieZdarzenie;
                continue;
            }
            ostatni = w.get();
        }
        wynik.push_back(std::move(w));
    }
    rows = std::move(wynik);
}

} // namespace

int ParaKolorow(std::int32_t rodzaj)
{
    using K = TRekKoloryPrzej;
    switch (rodzaj) {
    case Jazda: return K::Jazda;
    case Postoj: return K::Postoj;
    case Zatrzymanie: return K::Zatrzymanie;
    case Obszar:
    case ObszarLokalny: return K::Obszar;
    case BrakDanych: return K::BrakDanych;
    case PrzejazdUlica: return K::PrzejazdUlica;
    case Obroty: return K::MaxRPM;
    case Predkosc:
    case Uderzenie: return K::MaxV;
    case Tankowanie: return K::Tankowanie;
    case Ubytek: return K::Ubytek;
    case TempMax: return K::MaxTemp;
    case TempMin: return K::MinTemp;
    case WejscieWl: return K::AktywWe;
    case WejscieWyl: return K::DeaktywWe;
    case WyjazdZKraju:
    case WjazdDoKraju: return K::KrajInOut;
    case PomiarOkresowy:
    case Pomiar: return K::PomiarOkresowy;
    case NowyDzien: return K::PoczatekDnia;
    case SumaDnia: return K::KoniecDnia;
    case Komunikat:
    case AktywnoscKierowcy: return K::RQ1Info;
    case NaglowekPojazdu: return K::Pojazd;
    case Komponent: return K::Komponent;
    case FakturaTankowania: return K::Faktura;
    default: return -1;
    }
}

TUslugi TUslugi::Programu()
{
    TUslugi u;
    u.NazwaObszaru = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaObszaru(id) : QString();
    };
    u.ParametryObszaru = [](std::int32_t id, std::int32_t &t1, std::int32_t &t2) {
        t1 = t2 = 0;
        return OCacheDanychB && OCacheDanychB->ParametryObszaru(id, t1, t2);
    };
    u.NazwaKomponentu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaKomponentu(id) : QString();
    };
    u.NazwaKierowcy = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaKierowcy(id) : QString();
    };
    u.KoloryWejsciaWirtualnego = [](std::int32_t sn, const QString &text, std::int32_t &c1,
                                    std::int32_t &c2) {
        return OCacheDanychB && OCacheDanychB->KoloryWejsciaWirtualnego(sn, text, c1, c2);
    };
    return u;
}

QString TekstPolozenia(const TRekZdarzenie &e)
{
    return QString::number(e.Szerokosc(), 'g', 8) + QStringLiteral("  ")
           + QString::number(e.Dlugosc(), 'g', 8);
}

void WstawWiersz(ListaWierszy &rows, std::unique_ptr<TRekEkran> row)
{
    const double t = row->CzasStartu();
    const std::int32_t k = row->Rodzaj;
    // the first row that starts later, or at the same time with a higher kind
    const auto it = std::upper_bound(rows.begin(), rows.end(), std::pair(t, k),
                                     [](const std::pair<double, std::int32_t> &key,
                                        const std::unique_ptr<TRekEkran> &w) {
                                         const double s = w->CzasStartu();
                                         return s > key.first
                                                || (s == key.first && w->Rodzaj > key.second);
                                     });
    rows.insert(it, std::move(row));
}

std::int32_t KierowcaPrzejazdu(const std::vector<TRekZdarzenie> &events, int first, int last)
{
    if (first < 0 || last < first)
        return 0;
    // A drive has a driver or two: a short list in the order of first sight, searched from the
    // last id found (the same id on every event of the drive, as a rule), is cheaper than a map.
    struct Licznik
    {
        std::int32_t id = 0;
        int ile = 0;
    };
    std::vector<Licznik> liczniki;
    std::size_t ostatni = 0;
    const int koniec = std::min<int>(last, int(events.size()) - 1);
    for (int i = first; i <= koniec; ++i) {
        EVObliczenia::Wyprzedz<R::kOffsetId>(events, std::size_t(i));
        for (int k = 1; k <= 4; ++k) {
            const std::int32_t id = events[std::size_t(i)].Id(k);
            if (id <= 0)
                continue;
            if (ostatni >= liczniki.size() || liczniki[ostatni].id != id) {
                ostatni = 0;
                while (ostatni < liczniki.size() && liczniki[ostatni].id != id)
                    ++ostatni;
                if (ostatni == liczniki.size())
                    liczniki.push_back({id, 0});
            }
            ++liczniki[ostatni].ile;
        }
    }
    // the most frequent; of equal counts the one seen first
    std::int32_t najlepszy = 0;
    int n = 0;
    for (const Licznik &l : liczniki)
        if (l.ile > n) {
            najlepszy = l.id;
            n = l.ile;
        }
    return najlepszy;
}

TWynik WyznaczWiersze(const std::vector<TRekZdarzenie> &e, const TParametry &p, const TUslugi &u)
{
    TWynik wynik;
    ListaWierszy &rows = wynik.Wiersze;
    const O &o = p.Opcje;
    const int zrodlo = o.zrodloLicznika();
    const std::size_t n = e.size();

    const TNastepne nast = nastepne(e);
    const std::vector<std::size_t> &nastGranica = nast.Granica, &nastPomiar = nast.Pomiar,
                                   &nastObszar = nast.Obszar, &nastKomponent = nast.Komponent,
                                   &nastGranicaKraju = nast.GranicaKraju,
                                   &nastKoniecBraku = nast.KoniecBraku;

    auto nowy = [&](std::size_t i, std::int32_t rodzaj) {
        auto w = std::make_unique<TRekEkran>();
        w->Rodzaj = rodzaj;
        w->Start = e[i];
        w->PierwszeZdarzenie = std::int32_t(i);
        w->Lokalizacja = TekstPolozenia(e[i]);
        const int para = ParaKolorow(rodzaj);
        if (para >= 0) {
            const TParaKolorow &k = p.Kolory.pary[std::size_t(para)];
            w->Tlo = k.tlo;
            w->KolorTekstu = k.napis;
        }
        if ((rodzaj >= WejscieWl && rodzaj <= Pomiar) || rodzaj == Uderzenie
            || rodzaj == Komunikat)
            w->Kierowcy = kierowcyZdarzenia(e[i], u);
        return w;
    };
    auto ustawKoniec = [&](TRekEkran &w, std::size_t j) {
        if (j == kBrak || j >= n)
            return;
        w.Koniec = e[j];
        w.OstatnieZdarzenie = std::int32_t(j);
    };
    auto zPomiarem = [&](std::size_t j, std::size_t i) { return j != kBrak ? j : nastPomiar[i]; };

    std::size_t poprzedniObszar = kBrak;
    std::size_t poprzedniKomponent = kBrak;
    for (std::size_t i = 0; i < n; ++i) {
        EVObliczenia::Wyprzedz<R::kOffsetLicznik1, R::kOffsetFlagi1>(e, i);
        const R &z = e[i];
        if (EVObliczenia::LicznikWgZrodla(z, zrodlo) % 1000 != 0)
            wynik.CaleKm = false;

        // 1. drives, stops and halts
        if (b1(z, R::F1_StanJazdy) && o.przelacznik(O::JazdaPostoj)) {
            const bool jazda = b1(z, R::F1_Jazda);
            auto w = nowy(i, jazda ? Jazda : Postoj);
            ustawKoniec(*w, zPomiarem(nastGranica[i], i));
            if (jazda && w->MaKoniec()) {
                const std::int32_t k = KierowcaPrzejazdu(e, w->PierwszeZdarzenie,
                                                         w->OstatnieZdarzenie);
                if (k > 0 && u.NazwaKierowcy)
                    w->Kierowcy = u.NazwaKierowcy(k);
                if (o.przelacznik(O::Zatrzymanie) && ((z.Flagi3() >> R::F3_Zatrzymanie) & 1u)) {
                    w->Rodzaj = Zatrzymanie;
                    const TParaKolorow &kk = p.Kolory.pary[TRekKoloryPrzej::Zatrzymanie];
                    w->Tlo = kk.tlo;
                    w->KolorTekstu = kk.napis;
                }
            }
            WstawWiersz(rows, std::move(w));
        }
        // 2. areas newly entered
        if (b1(z, R::F1_ZmianaObszaru) && o.przelacznik(O::Obszar)) {
            for (std::int32_t a : obszary(z)) {
                if (a <= 0 || (poprzedniObszar != kBrak && maObszar(e[poprzedniObszar], a)))
                    continue;
                auto w = nowy(i, Obszar);
                if (u.NazwaObszaru)
                    w->Nazwa = u.NazwaObszaru(a);
                std::size_t j = nastObszar[i];
                while (j != kBrak && maObszar(e[j], a))
                    j = nastObszar[j];
                ustawKoniec(*w, zPomiarem(j, i));
                std::int32_t t1 = 0, t2 = 0;
                if (w->MaKoniec() && u.ParametryObszaru && u.ParametryObszaru(a, t1, t2)) {
                    const std::int64_t m = Robocze::RoznicaMinut(w->Koniec.Czas()
                                                                 - w->Start.Czas());
                    if (t1 > 0 && m < t1)
                        w->PobytPonizejMin = t1;
                    if (t2 > 0 && t2 < m)
                        w->PobytPowyzejMax = t2;
                }
                WstawWiersz(rows, std::move(w));
            }
            poprzedniObszar = i;
        }
        // 3. components newly fitted
        if (((z.Flagi3() >> R::F3_Komponenty) & 1u) && o.przelacznik(O::Komponent)) {
            for (std::int32_t c : komponenty(z)) {
                if (c <= 0
                    || (poprzedniKomponent != kBrak && maKomponent(e[poprzedniKomponent], c)))
                    continue;
                auto w = nowy(i, Komponent);
                if (u.NazwaKomponentu)
                    w->Nazwa = u.NazwaKomponentu(c);
                std::size_t j = nastKomponent[i];
                while (j != kBrak && maKomponent(e[j], c))
                    j = nastKomponent[j];
                ustawKoniec(*w, zPomiarem(j, i));
                WstawWiersz(rows, std::move(w));
            }
            poprzedniKomponent = i;
        }
        // 4. refuelling and fuel loss
        if (b1(z, R::F1_Tankowanie) && o.przelacznik(O::Tankowanie))
            WstawWiersz(rows, nowy(i, Tankowanie));
        if (b1(z, R::F1_Ubytek) && o.przelacznik(O::Ubytki))
            WstawWiersz(rows, nowy(i, Ubytek));
        // 5. border crossings
        if (b1(z, R::F1_Granica) && o.przelacznik(O::Zagr)) {
            const bool wjazd = b1(z, R::F1_Kraj);
            auto w = nowy(i, wjazd ? WjazdDoKraju : WyjazdZKraju);
            std::size_t j = nastGranicaKraju[i];
            while (j != kBrak && b1(e[j], R::F1_Kraj) == wjazd)
                j = nastGranicaKraju[j];
            ustawKoniec(*w, zPomiarem(j, i));
            WstawWiersz(rows, std::move(w));
        }
        // 6. data gaps: no fallback, a gap not ended in the read days has no end
        if (b1(z, R::F1_BrakDanych) && !b1(z, R::F1_KoniecBraku) && o.przelacznik(O::BrakDanych)) {
            auto w = nowy(i, BrakDanych);
            ustawKoniec(*w, nastKoniecBraku[i]);
            WstawWiersz(rows, std::move(w));
        }
        // 7. temperatures
        if (o.przelacznik(O::AlarmTemp)) {
            const std::array<std::tuple<int, std::int32_t, const char *>, 4> t = {
                    {{R::F1_Temp1Max, TempMax, "1"},
                     {R::F1_Temp1Min, TempMin, "1"},
                     {R::F1_Temp2Max, TempMax, "2"},
                     {R::F1_Temp2Min, TempMin, "2"}}};
            for (const auto &[bit, rodzaj, czujnik] : t) {
                if (!b1(z, bit))
                    continue;
                auto w = nowy(i, rodzaj);
                w->Nazwa = QString::fromLatin1(czujnik);
                WstawWiersz(rows, std::move(w));
            }
        }
        // 8. impacts, one row per axis with a strength
        if (b1(z, R::F1_Uderzenie)) {
            for (int kierunek = 1; kierunek <= 2; ++kierunek) {
                const QString opis = PomoceEV::OpisPrzeciazenia(z.KlasyPrzeciazen(),
                                                                z.PrzeciazenieA(),
                                                                z.PrzeciazenieB(), kierunek);
                if (opis.isEmpty())
                    continue;
                auto w = nowy(i, Uderzenie);
                w->Nazwa = opis;
                WstawWiersz(rows, std::move(w));
            }
        }
        // 9. speeding
        if (b1(z, R::F1_PrzekroczeniePredkosci) && o.przelacznik(O::AlarmV))
            WstawWiersz(rows, nowy(i, Predkosc));
        // 10. communicator messages; the times of those holding the business word are kept
        // whatever the option, for the business drives
        if (b1(z, R::F1_Kodowane) && EV_PrzejazdySluzbowe::SlowoSluzbowe(z.TekstZdarzenia()))
            wynik.CzasySluzbowe.push_back(z.Czas());
        if (b1(z, R::F1_Kodowane) && o.przelacznik(O::RQ1)) {
            auto w = nowy(i, Komunikat);
            std::int32_t c1 = 0, c2 = 0;
            if (PomoceEV::CzyKodWejsciaWirtualnego(z.KodZdarzenia()) && u.KoloryWejsciaWirtualnego
                && u.KoloryWejsciaWirtualnego(z.SN(), velmo::fromCp1250(z.TekstZdarzenia()), c1,
                                              c2)) {
                w->Tlo = c1;
                w->KolorTekstu = c2;
            }
            WstawWiersz(rows, std::move(w));
        }
        // 11. rpm, periodic measurements, measurements
        if (b1(z, R::F1_Obroty) && o.przelacznik(O::AlarmRPM))
            WstawWiersz(rows, nowy(i, Obroty));
        if (b1(z, kBitPomiarOkresowy) && o.przelacznik(O::PomiaryOkresowe))
            WstawWiersz(rows, nowy(i, PomiarOkresowy));
        if (b1(z, kBitPomiar))
            WstawWiersz(rows, nowy(i, Pomiar));
        // 12. input lines switched
        if (z.Flagi2() != 0) {
            for (int b = 0; b < 12; ++b) {
                if (!o.liniaWejscia(b + 1) || !((z.Flagi2() >> b) & 1u))
                    continue;
                const bool wl = (z.Wejscia() >> b) & 1u;
                if (!wl && !o.przelacznik(O::RowniezLinieOff))
                    continue;
                auto w = nowy(i, wl ? WejscieWl : WejscieWyl);
                w->NumerWejscia = b + 1;
                std::size_t j = i + 1;
                while (j < n && bool((e[j].Wejscia() >> b) & 1u) == wl)
                    ++j;
                ustawKoniec(*w, j < n ? j : nastPomiar[i]);
                WstawWiersz(rows, std::move(w));
            }
        }
    }

    // 3. drives and stops under 30 seconds are noise
    usun(rows, [](const TRekEkran &w) {
        return (w.Rodzaj == Jazda || w.Rodzaj == Postoj) && sekundy(w) < 30;
    });
    // 4., 5. merges: drives only while halts are not told apart
    if (!o.przelacznik(O::Zatrzymanie))
        scal(rows, Jazda, {Postoj});
    scal(rows, Postoj, {Jazda, Zatrzymanie});
    // 6. fuel invoices
    if (o.przelacznik(O::FakTank))
        EV_PrzejazdyDni::FakturyTankowan(rows, p.Faktury, p.Start, p.Koniec, p.KSY11, p.Kolory);
    // 7. measurements only with the periodic ones
    if (!o.przelacznik(O::PomiaryOkresowe))
        usun(rows, [](const TRekEkran &w) {
            return w.Rodzaj == PomiarOkresowy || w.Rodzaj == Pomiar;
        });
    // 8. the period; a drive begun before it counts when it lasts 15 minutes into it
    const double s = p.Start, x = p.Koniec;
    usun(rows, [s, x](const TRekEkran &w) {
        const double t = w.CzasStartu();
        if (w.Rodzaj == Jazda)
            return t > x || (t < s && w.Koniec.Czas() - 15.0 / 1440 < s);
        return t < s || t > x;
    });
    // 9. day rows
    if (o.przelacznik(O::SumyDzienne))
        EV_PrzejazdyDni::SumyDzienne(rows, p.Start, p.Koniec, p.Kolory, zrodlo);
    // 10. the days of the week
    usun(rows, [&o](const TRekEkran &w) {
        return !o.dzienTygodnia(dzienTygodniaOdPoniedzialku(w.CzasStartu()));
    });
    // 11. no drives at all
    if (o.przelacznik(O::BrakJazd))
        usun(rows, [](const TRekEkran &w) { return w.Rodzaj == Jazda; });
    // 12. halts under 10 seconds
    usun(rows, [](const TRekEkran &w) { return w.Rodzaj == Zatrzymanie && sekundy(w) < 10; });
    // 14. "Lp"
    std::int32_t lp = 0;
    for (auto &w : rows)
        if (w->Rodzaj == Jazda || w->Rodzaj == Postoj || w->Rodzaj == Zatrzymanie)
            w->Lp = ++lp;
    return wynik;
}

} // namespace EV_PrzejazdyWiersze
