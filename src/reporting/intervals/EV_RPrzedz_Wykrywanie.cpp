#include "reporting/intervals/EV_RPrzedz_Wykrywanie.h"

#include "core/Cp1250.h"
#include "core/PamiecDuzychStron.h"
#include "core/RoboczeDaty.h"
#include "events/PomoceEVTacho.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VELMO_ZATRUJ(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VELMO_ODTRUJ(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VELMO_ZATRUJ(p, n) ((void)(p), (void)(n))
#define VELMO_ODTRUJ(p, n) ((void)(p), (void)(n))
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <new>

namespace EV_RPrzedz {

namespace {

using R = TRekZdarzenie;

bool jazda(const R &r)
{
    const std::uint32_t f = r.Flagi1();
    return (f & 3u) == 3u;
}

bool postoj(const R &r)
{
    const std::uint32_t f = r.Flagi1();
    return (f & 3u) == 1u;
}

bool wObszarze(const R &r, std::int32_t id)
{
    for (int k = 1; k <= 4; ++k)
        if (r.Obszar(k) == id)
            return true;
    return false;
}

std::int64_t minuty(TDateTime a, TDateTime b)
{
    return Robocze::RoznicaMinut(std::fabs(b - a));
}

// The same count as `minuty` without its calls: the span's whole milliseconds (halves to even) in
// whole minutes, 0 outside the span RoznicaMinut counts.
std::int32_t minutyWprost(TDateTime a, TDateTime b)
{
    const double d = std::fabs(b - a);
    if (!(d >= 1.156e-5 && d <= 999999.0))
        return 0;
    return std::int32_t(std::int64_t(std::nearbyint(d * double(velmo::kMsPerDay))) / 60000);
}

// The category text of slot `slot` of area `id`: false when the cache does not know the area.
bool kategoria(TStanWarunkow &stan, TNazwy *nazwy, std::int32_t id, int slot, QString &out)
{
    const int s = slot == 3 ? 2 : slot == 2 ? 1 : 0;
    for (const auto &[a, k] : stan.Kategorie)
        if (a == id) {
            out = k[std::size_t(s)];
            return true;
        }
    if (std::find(stan.NieznaneObszary.begin(), stan.NieznaneObszary.end(), id)
        != stan.NieznaneObszary.end())
        return false;
    std::array<QString, 3> k;
    if (!nazwy || !nazwy->KategorieObszaru(id, k)) {
        stan.NieznaneObszary.push_back(id);
        return false;
    }
    stan.Kategorie.emplace_back(id, k);
    out = k[std::size_t(s)];
    return true;
}

bool maKategorie(TStanWarunkow &stan, TNazwy *nazwy, const R &r, int slot, const QString &text)
{
    for (int k = 1; k <= 4; ++k) {
        const std::int32_t id = r.Obszar(k);
        QString c;
        if (id != 0 && kategoria(stan, nazwy, id, slot, c) && c == text)
            return true;
    }
    return false;
}

// A driver of `e` that `f` does not carry, and whose name fits.
bool nowyKierowca(const R &e, const R &f, const QString &nazwa, const TKontekstWykrywania &k)
{
    for (int a = 1; a <= 4; ++a) {
        const std::int32_t id = e.Id(a);
        if (id <= 0)
            continue;
        bool byl = false;
        for (int b = 1; b <= 4; ++b)
            byl = byl || f.Id(b) == id;
        if (byl)
            continue;
        if (nazwa == QLatin1String("Dowolny"))
            return true;
        if (k.Nazwy && k.Nazwy->NazwaKierowcyPojazdu(k.IdPojazdu, id) == nazwa)
            return true;
    }
    return false;
}

bool czasWGranicach(const TRekWarunekMomentu &w, std::int32_t max, std::int64_t d)
{
    return (w.ID <= 0 || w.ID < d) && (max <= 0 || max >= d);
}

// Kind 1: the input's name in the item's names; the names of one input word are one shared text,
// so the answer is kept for it.
bool wejscie(const TRekWarunekMomentu &w, int n, TStanWarunkow &stan, const TRekPomOdczytEV &el)
{
    const std::size_t c = std::size_t(n);
    const QChar *key = el.NazwyWejsc.constData();
    if (stan.OstatnieWejscia[c] != key || key == nullptr) {
        stan.OstatnieWejscia[c] = key;
        stan.WynikWejscia[c] = !w.SS.isEmpty() && el.NazwyWejsc.contains(w.SS, Qt::CaseSensitive);
    }
    return stan.WynikWejscia[c];
}

// Kind 11: the period name equal ignoring case; the answer is kept while the name's bytes repeat.
bool okres(const TRekWarunekMomentu &w, int n, TStanWarunkow &stan, const R &e)
{
    const std::size_t c = std::size_t(n);
    const std::uint8_t *b = e.bajty.data() + R::kOffsetNazwaOkresu;
    auto &last = stan.OstatniOkres[c];
    if (!stan.OkresZnany[c] || !std::equal(last.begin(), last.end(), b)) {
        std::copy_n(b, last.size(), last.begin());
        stan.OkresZnany[c] = true;
        stan.WynikOkresu[c]
                = velmo::fromCp1250(e.NazwaOkresu()).compare(w.SS, Qt::CaseInsensitive) == 0;
    }
    return stan.WynikOkresu[c];
}

// Kind 5: the latch takes the information's content when the information of that name comes.
bool informacjaRQ1(const TRekWarunekMomentu &w, const TRekPomOdczytEV &e, bool &zatrzask)
{
    if (!w.SS.isEmpty() && e.NazwaInformacji.compare(w.SB, Qt::CaseInsensitive) == 0) {
        const QString tekst = velmo::fromCp1250(e.Zdarzenie->TekstZdarzenia());
        if (w.SS.startsWith(u'~'))
            zatrzask = tekst.compare(w.SS.mid(1), Qt::CaseInsensitive) != 0;
        else
            zatrzask = tekst.compare(w.SS, Qt::CaseInsensitive) == 0;
    }
    return zatrzask;
}

bool ocenWarunek(const TRekWarunekMomentu &w, int n, TStanWarunkow &stan, int i,
                 const TRekPomOdczytEV *poprzedni, const TKontekstWykrywania &k, QString &tekst)
{
    const TRekPomOdczytEV &el = (*k.Elementy)[std::size_t(i)];
    const R &e = *el.Zdarzenie;
    const R *f = poprzedni ? poprzedni->Zdarzenie : nullptr;
    switch (w.TP) {
    case kWlaczenieWejscia:
        return wejscie(w, n, stan, el);
    case kWylaczenieWejscia:
        return !wejscie(w, n, stan, el);
    case kWejscieWObszar:
        return wObszarze(e, w.ID) && f && !wObszarze(*f, w.ID);
    case kWyjscieZObszaru:
        return !wObszarze(e, w.ID) && f && wObszarze(*f, w.ID);
    case kInformacjaRQ1:
        return informacjaRQ1(w, el, stan.Zatrzask[std::size_t(n)]);
    case kTankowanie:
        return e.Flaga1(R::F1_Tankowanie)
               && (w.ID <= 0 || double(w.ID) < std::nearbyint(e.ZmianaPaliwa()));
    case kWyjazdZaGranice:
        return !e.Flaga1(R::F1_Kraj);
    case kPowrotDoKraju:
        return e.Flaga1(R::F1_Kraj);
    case kTachograf:
        return TestTachografu(std::uint32_t(e.IdSpecjalny()), w.ID, stan.Liczba[std::size_t(n)]);
    case kZanikTachografu:
        return !TestTachografu(std::uint32_t(e.IdSpecjalny()), w.ID, stan.Liczba[std::size_t(n)]);
    case kOkresZaawansowany:
        return okres(w, n, stan, e);
    case kZanikOkresu:
        return !okres(w, n, stan, e);
    case kFakturaTankowania: {
        if (std::size_t(i) + 1 >= k.Elementy->size() || !k.Faktury)
            return false;
        const TDateTime nastepny = (*k.Elementy)[std::size_t(i) + 1].Zdarzenie->Czas();
        for (const TFakturaPrzedzialu &fa : *k.Faktury)
            if (e.Czas() < fa.Data && fa.Data <= nastepny) {
                tekst = velmo::fromCp1250(Robocze::DataCzasTekst(fa.Data)) + u' '
                        + QString::number(fa.I_L) + u'L';
                return true;
            }
        return false;
    }
    case kZalogowanie:
        return f && nowyKierowca(e, *f, w.SS, k);
    case kWylogowanie:
        return f && nowyKierowca(*f, e, w.SS, k);
    case kJazda:
        return e.Flaga1(R::F1_Jazda)
               && czasWGranicach(w, stan.Liczba[std::size_t(n)], k.Czasy->CzasJazdy(i));
    case kPostoj:
        return e.Flaga1(R::F1_StanJazdy) && !e.Flaga1(R::F1_Jazda)
               && czasWGranicach(w, stan.Liczba[std::size_t(n)], k.Czasy->CzasPostoju(i));
    case kWejscieWKategorie:
        return maKategorie(stan, k.Nazwy, e, w.ID, w.SS) && f
               && !maKategorie(stan, k.Nazwy, *f, w.ID, w.SS);
    case kWyjscieZKategorii:
        return !maKategorie(stan, k.Nazwy, e, w.ID, w.SS) && f
               && maKategorie(stan, k.Nazwy, *f, w.ID, w.SS);
    case kPobytWObszarze:
        return wObszarze(e, w.ID);
    case kBrakPobytuWObszarze:
        return !wObszarze(e, w.ID);
    case kPobytWKorytarzu:
        return e.IdKorytarza() == w.ID;
    case kBrakPobytuWKorytarzu:
        return e.IdKorytarza() != w.ID;
    default:
        // an empty or unknown kind changes neither an "I" nor a "LUB" chain
        return w.IL == 0;
    }
}

bool lancuch(const std::array<bool, 6> &wynik, const TRekDefPrzedzialu &d, int pierwszy)
{
    bool v = wynik[std::size_t(pierwszy)];
    for (int k = 1; k < 3; ++k) {
        const bool r = wynik[std::size_t(pierwszy + k)];
        v = d.Warunki[std::size_t(pierwszy + k)].IL == 0 ? (v && r) : (v || r);
    }
    return v;
}

} // namespace

TCzasyJazdPostojow::TCzasyJazdPostojow(const ListaElementow &elementy)
{
    const std::size_t n = elementy.size();
    m_jazda.resize(n);
    m_postoj.resize(n);
    if (n == 0)
        return;
    // the facts the items were made with, or read from the records here
    std::vector<TFaktZdarzenia> wlasne;
    const TFaktZdarzenia *f = elementy.Fakty();
    if (!f) {
        wlasne.reserve(n);
        for (const TRekPomOdczytEV &e : elementy)
            wlasne.push_back(FaktZdarzenia(*e.Zdarzenie));
        f = wlasne.data();
    }
    // backwards: the last event of the run from each event, the one before the next stop (drive)
    // event. A drive (stop) event starts its own run: its minutes are counted here, while its
    // facts are at hand. Any other event's run starts at the drive (stop) event before it, whose
    // minutes it shares; only one with none before it counts its own from the run's end, which is
    // kept in the minutes' place until the forward pass. The states are kept side by side for it.
    std::vector<std::uint8_t> stany(n);
    std::size_t np = n, nj = n;
    for (std::size_t i = n; i-- > 0;) {
        const std::uint32_t s = f[i].Flagi1 & 3u;
        stany[i] = std::uint8_t(s);
        m_jazda[i] = s == 3u ? minutyWprost(f[i].Czas, f[np - 1].Czas) : std::int32_t(np - 1);
        m_postoj[i] = s == 1u ? minutyWprost(f[i].Czas, f[nj - 1].Czas) : std::int32_t(nj - 1);
        if (s == 3u)
            nj = i;
        if (s == 1u)
            np = i;
    }
    // forwards: each event takes the minutes of the drive (stop) event at or before it (its own
    // when it is one); before the first one, it counts its own
    std::size_t j = n, p = n; // none yet
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t s = stany[i];
        j = s == 3u ? i : j;
        p = s == 1u ? i : p;
        if (j == n)
            m_jazda[i] = minutyWprost(f[i].Czas, f[std::size_t(m_jazda[i])].Czas);
        else
            m_jazda[i] = m_jazda[j];
        if (p == n)
            m_postoj[i] = minutyWprost(f[i].Czas, f[std::size_t(m_postoj[i])].Czas);
        else
            m_postoj[i] = m_postoj[p];
    }
}

std::int64_t CzasJazdyWprost(const ListaElementow &elementy, int i)
{
    int j = i;
    for (int k = i; k >= 0; --k)
        if (jazda(*elementy[std::size_t(k)].Zdarzenie)) {
            j = k;
            break;
        }
    const TDateTime t0 = elementy[std::size_t(j)].Zdarzenie->Czas();
    TDateTime t = t0;
    for (std::size_t k = std::size_t(j) + 1; k < elementy.size(); ++k) {
        if (postoj(*elementy[k].Zdarzenie))
            break;
        t = elementy[k].Zdarzenie->Czas();
    }
    return minuty(t0, t);
}

std::int64_t CzasPostojuWprost(const ListaElementow &elementy, int i)
{
    int j = i;
    for (int k = i; k >= 0; --k)
        if (postoj(*elementy[std::size_t(k)].Zdarzenie)) {
            j = k;
            break;
        }
    const TDateTime t0 = elementy[std::size_t(j)].Zdarzenie->Czas();
    TDateTime t = t0;
    for (std::size_t k = std::size_t(j) + 1; k < elementy.size(); ++k) {
        if (jazda(*elementy[k].Zdarzenie))
            break;
        t = elementy[k].Zdarzenie->Czas();
    }
    return minuty(t0, t);
}

bool TestTachografu(std::uint32_t slowo, std::int32_t maska, std::int32_t flagi)
{
    if (!(slowo & (1u << 31)) || !(slowo & (1u << 24)))
        return false;
    const auto bit = [](std::int32_t v, int b) {
        return (std::uint32_t(v) >> b) & 1u;
    };
    for (int kier = 0; kier < 2; ++kier) {
        const int bf = kier * 4;  // flag bits 0..3 or 4..7
        const int bm = kier * 15; // mask bits from 0 or from 15
        if (!bit(flagi, bf))
            continue;
        const PomoceEV::TStanSlotuTacho s = PomoceEV::StanTachografuKierowcy(slowo, kier + 1);
        if (bit(flagi, bf + 1)
            && !((s.Karta == 1 && bit(maska, bm)) || (s.Karta == 0 && bit(maska, bm + 1))))
            return false;
        if (bit(flagi, bf + 2) && !(s.Czynnosc <= 3 && bit(maska, bm + 2 + s.Czynnosc)))
            return false;
        if (bit(flagi, bf + 3) && !(s.Przedzial <= 6 && bit(maska, bm + 6 + s.Przedzial)))
            return false;
    }
    return true;
}

TDateTime PoczatekOkresu(TDateTime pierwszyDzien)
{
    return std::floor(pierwszyDzien);
}

TDateTime KoniecOkresu(TDateTime ostatniDzien)
{
    return std::floor(ostatniDzien) + 86399.0 / 86400.0;
}

TOcenaWarunkow OcenWarunki(const TRekDefPrzedzialu &d, TStanWarunkow &stan, int i,
                           const TRekPomOdczytEV *poprzedni, const TKontekstWykrywania &k)
{
    if (stan.Definicja != &d) {
        stan.Definicja = &d;
        stan.Aktywne.clear();
        for (std::size_t n = 0; n < 6; ++n) {
            const TRekWarunekMomentu &w = d.Warunki[n];
            stan.Liczba[n] = LiczbaParametru(w.SS);
            stan.OstatnieWejscia[n] = nullptr;
            stan.OkresZnany[n] = false;
            // an empty or unknown kind has the same result at every event
            const bool znany = (w.TP >= kWlaczenieWejscia && w.TP <= kZanikOkresu)
                               || (w.TP >= kFakturaTankowania && w.TP <= kBrakPobytuWKorytarzu);
            if (znany)
                stan.Aktywne.push_back(int(n));
            else
                stan.Wynik[n] = w.IL == 0;
        }
        // tested in the order start 1, end 1, start 2, ..., as their texts are joined
        std::sort(stan.Aktywne.begin(), stan.Aktywne.end(),
                  [](int a, int b) { return std::pair(a % 3, a / 3) < std::pair(b % 3, b / 3); });
    }
    TOcenaWarunkow o;
    QString teksty;
    for (int idx : stan.Aktywne) {
        QString t;
        stan.Wynik[std::size_t(idx)]
                = ocenWarunek(d.Warunki[std::size_t(idx)], idx, stan, i, poprzedni, k, t);
        if (!t.isEmpty()) {
            if (!teksty.isEmpty())
                teksty += u' ';
            teksty += t;
        }
    }
    o.Poczatek = lancuch(stan.Wynik, d, 0);
    o.Koniec = lancuch(stan.Wynik, d, 3);
    if (o.Koniec)
        o.Tekst = teksty;
    return o;
}

namespace {

// The run of one definition.
struct TPrzebieg
{
    const TRekDefPrzedzialu *d = nullptr;
    TStanWarunkow stan;
    bool otwarty = false;
    TWykrytyPrzedzial biezacy;
    std::vector<TWykrytyPrzedzial> *wynik = nullptr;

    void krok(int i, const TRekPomOdczytEV *poprzedni, const TKontekstWykrywania &k)
    {
        TOcenaWarunkow o = OcenWarunki(*d, stan, i, poprzedni, k);
        if (otwarty) {
            if (d->KBP)
                o.Koniec = !o.Poczatek;
            if (d->ASL && o.Poczatek) {
                biezacy.Poczatek = i;
                biezacy.Uwaga.clear();
            }
            if (o.Koniec) {
                biezacy.Koniec = i;
                biezacy.Uwaga = o.Tekst;
                wynik->push_back(std::move(biezacy));
                biezacy = TWykrytyPrzedzial{};
                otwarty = false;
            }
        }
        // it may have closed on this very event: the next one opens here
        if (!otwarty && o.Poczatek) {
            otwarty = true;
            biezacy.Poczatek = i;
        }
    }
};

} // namespace

void WykryjPrzedzialyWprost(const std::vector<const TRekDefPrzedzialu *> &definicje,
                            const TKontekstWykrywania &k,
                            std::vector<std::vector<TWykrytyPrzedzial>> &wynik)
{
    wynik.assign(definicje.size(), {});
    std::vector<TPrzebieg> przebiegi(definicje.size());
    for (std::size_t n = 0; n < definicje.size(); ++n) {
        przebiegi[n].d = definicje[n];
        przebiegi[n].wynik = &wynik[n];
    }
    const TRekPomOdczytEV *poprzedni = nullptr;
    const ListaElementow &el = *k.Elementy;
    for (int i = 0; i < int(el.size()); ++i) {
        const TRekPomOdczytEV &e = el[std::size_t(i)];
        if (std::size_t(i) + 8 < el.size()) {
            const std::uint8_t *r = el[std::size_t(i) + 8].Zdarzenie->bajty.data();
            __builtin_prefetch(r + R::kOffsetCzas);
            __builtin_prefetch(r + R::kOffsetObszar);
            __builtin_prefetch(r + R::kOffsetFlagi1);
            __builtin_prefetch(r + R::kOffsetIdKorytarza);
        }
        const TDateTime t = e.Zdarzenie->Czas();
        if (t < k.Od) {
            poprzedni = &e;
            continue;
        }
        if (t > k.Do)
            break;
        for (TPrzebieg &p : przebiegi)
            p.krok(i, poprzedni, k);
        poprzedni = &e;
    }
    // an interval still open is not reported
}

namespace {

using TFakt = TFaktZdarzenia;

// Four ids equal (without a call to compare their bytes).
bool rowne(const std::array<std::int32_t, 4> &a, const std::array<std::int32_t, 4> &b)
{
    return ((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]) | (a[3] ^ b[3])) == 0;
}

// A driver of `e` that `f` does not carry, and whose name fits ("Dowolny": any name).
bool nowyKierowca(const TFakt &e, const TFakt &f, bool dowolny, const QString &nazwa,
                  const TKontekstWykrywania &k)
{
    if (rowne(e.Id, f.Id))
        return false; // the same drivers (most events)
    for (const std::int32_t id : e.Id) {
        if (id <= 0 || std::find(f.Id.begin(), f.Id.end(), id) != f.Id.end())
            continue;
        if (dowolny)
            return true;
        if (k.Nazwy && k.Nazwy->NazwaKierowcyPojazdu(k.IdPojazdu, id) == nazwa)
            return true;
    }
    return false;
}

// What the walk of a run shares between its definitions: the walked items and the per-item facts
// several conditions read (area membership, categories), each computed once for the whole list.
class TFaktyWspolne
{
public:
    TFaktyWspolne(const TKontekstWykrywania &k)
        : m_k(k)
        , m_el(*k.Elementy)
    {
        // the facts the items were made with; a list without them has them read from the
        // records here, up to where the walk ends
        m_fakty = m_el.Fakty();
        const std::size_t n = m_el.size();
        if (!m_fakty && n > 0) {
            m_wlasne.reserve(n);
            for (const TRekPomOdczytEV &e : m_el) {
                m_wlasne.push_back(FaktZdarzenia(*e.Zdarzenie));
                if (m_wlasne.back().Czas > k.Do && m_wlasne.back().Czas >= k.Od)
                    break;
            }
            m_wlasne.resize(n);
            m_fakty = m_wlasne.data();
        }
        // the walk: items before "from" only as the previous item, up to the first after "to";
        // the flags and the corridor of the items passed are copied side by side on the way (the
        // same lines of the facts): the conditions that read only those then read 4 bytes an
        // event, not a line of facts every event or two
        m_indeksy.reserve(n);
        m_flagi.resize(n);
        m_korytarze.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const TFakt &f = m_fakty[i];
            const TDateTime t = f.Czas;
            if (t > k.Do && t >= k.Od)
                break;
            m_flagi[i] = f.Flagi1;
            m_korytarze[i] = f.Korytarz;
            if (t >= k.Od)
                m_indeksy.push_back(int(i));
        }
        // the facts are read at the walked items and at the items just before them
        if (!m_indeksy.empty()) {
            m_od = std::size_t(std::max(0, m_indeksy.front() - 1));
            m_do = std::size_t(m_indeksy.back()) + 1;
        }
    }
    const TFakt *Fakty() const { return m_fakty; }
    // Flagi1 and the corridor of every item up to where the walk ends (0 after it).
    const std::uint32_t *Flagi() const { return m_flagi.data(); }
    const std::int32_t *Korytarze() const { return m_korytarze.data(); }
    const std::vector<int> &Indeksy() const { return m_indeksy; }
    // Whether the walked items follow one another (times in order, nearly always).
    bool Ciagle() const
    {
        return !m_indeksy.empty()
               && std::size_t(m_indeksy.back() - m_indeksy.front()) + 1 == m_indeksy.size();
    }

    // 1 at every item walked or just before one inside area `id`. The answers are preceded by
    // the first item's answer once more, at index -1: the first item, compared with the one
    // before it, neither enters nor leaves, and the loops over the items need no test for it.
    const std::uint8_t *WObszarze(std::int32_t id)
    {
        for (const auto &[a, v] : m_obszary)
            if (a == id)
                return v.data() + 1;
        std::vector<std::uint8_t> v(m_el.size() + 1);
        const TFakt *const fakty = m_fakty; // a byte stored cannot change it: read once
        std::uint8_t *const out = v.data() + 1;
        for (std::size_t i = m_od; i < m_do; ++i) {
            const auto &o = fakty[i].Obszar;
            out[i] = (o[0] == id) | (o[1] == id) | (o[2] == id) | (o[3] == id);
        }
        if (v.size() > 1)
            v[0] = v[1];
        m_obszary.emplace_back(id, std::move(v));
        return m_obszary.back().second.data() + 1;
    }

    // 1 at every item walked or just before one with an area whose category slot holds `tekst`,
    // preceded by the first item's answer at index -1 as above
    const std::uint8_t *MaKategorie(int slot, const QString &tekst)
    {
        for (const auto &c : m_kategorie)
            if (c.slot == slot && c.tekst == tekst)
                return c.wynik.data() + 1;
        std::vector<std::uint8_t> wynik(m_el.size() + 1);
        std::uint8_t *const v = wynik.data() + 1;
        // the areas' answers by id: the cache is asked once per area; an item with the areas of
        // the item before it has its answer
        std::vector<std::pair<std::int32_t, bool>> znane;
        for (std::size_t i = m_od; i < m_do; ++i) {
            if (i > m_od && rowne(m_fakty[i].Obszar, m_fakty[i - 1].Obszar)) {
                v[i] = v[i - 1];
                continue;
            }
            bool jest = false;
            for (std::size_t k = 0; k < 4 && !jest; ++k) {
                const std::int32_t id = m_fakty[i].Obszar[k];
                if (id == 0)
                    continue;
                auto z = std::find_if(znane.begin(), znane.end(),
                                      [id](const auto &p) { return p.first == id; });
                if (z == znane.end()) {
                    QString c;
                    const bool ma = kategoria(m_stan, m_k.Nazwy, id, slot, c) && c == tekst;
                    znane.emplace_back(id, ma);
                    z = znane.end() - 1;
                }
                jest = z->second;
            }
            v[i] = jest;
        }
        if (wynik.size() > 1)
            wynik[0] = wynik[1];
        m_kategorie.push_back({slot, tekst, std::move(wynik)});
        return m_kategorie.back().wynik.data() + 1;
    }

private:
    struct TKategoria
    {
        int slot;
        QString tekst;
        std::vector<std::uint8_t> wynik;
    };
    const TKontekstWykrywania &m_k;
    const ListaElementow &m_el;
    std::vector<int> m_indeksy;
    std::vector<std::uint32_t> m_flagi;
    std::vector<std::int32_t> m_korytarze;
    std::size_t m_od = 0, m_do = 0; // the items the facts are computed for
    const TFakt *m_fakty = nullptr;
    std::vector<TFakt> m_wlasne; // the facts read here for a list without them
    std::deque<std::pair<std::int32_t, std::vector<std::uint8_t>>> m_obszary;
    std::deque<TKategoria> m_kategorie;
    TStanWarunkow m_stan; // the category texts of the areas met
};

// The results of one condition at every walked item (`wynik[j]` for item `indeksy[j]`), computed
// in one tight loop per condition: its kind is dispatched once, not at every event.
void kolumnaWarunku(const TRekWarunekMomentu &w, std::int32_t liczba, TFaktyWspolne &fakty,
                    const TKontekstWykrywania &k, std::vector<std::uint8_t> &wynik)
{
    const std::vector<int> &ix = fakty.Indeksy();
    const ListaElementow &el = *k.Elementy;
    const std::size_t m = ix.size();
    wynik.resize(m);
    const auto ev = [&](std::size_t j) -> const R & {
        return *el[std::size_t(ix[j])].Zdarzenie;
    };
    const TFakt *const fk = fakty.Fakty();
    const std::uint32_t *const flagi = fakty.Flagi();
    const auto flaga = [flagi](int i, int bit) {
        return ((flagi[std::size_t(i)] >> bit) & 1u) != 0;
    };
    // The conditions read all they need through values the closure holds (pointers, numbers): a
    // byte stored could change anything read through a reference, which would be read again at
    // every event and keep the loop from widening.
    const auto kazdy = [&](auto f) {
        if (fakty.Ciagle()) {
            // the items one after another: a loop the compiler can widen
            const int od = ix.front();
            std::uint8_t *const out = wynik.data();
            const int ile = int(m);
            for (int j = 0; j < ile; ++j)
                out[j] = std::uint8_t(f(od + j));
            return;
        }
        for (std::size_t j = 0; j < m; ++j)
            wynik[j] = f(ix[j]);
    };
    switch (w.TP) {
    case kWlaczenieWejscia:
    case kWylaczenieWejscia: {
        const bool wl = w.TP == kWlaczenieWejscia;
        const QChar *klucz = nullptr;
        bool ostatni = false;
        kazdy([&](int i) {
            const TRekPomOdczytEV &e = el[std::size_t(i)];
            const QChar *key = e.NazwyWejsc.constData();
            if (key != klucz || key == nullptr) {
                klucz = key;
                ostatni = !w.SS.isEmpty() && e.NazwyWejsc.contains(w.SS, Qt::CaseSensitive);
            }
            return ostatni == wl;
        });
        return;
    }
    case kWejscieWObszar:
    case kWyjscieZObszaru:
    case kPobytWObszarze:
    case kBrakPobytuWObszarze: {
        // the results are 0 or 1, a[-1] the first item's own
        const std::uint8_t *const a = fakty.WObszarze(w.ID);
        if (w.TP == kWejscieWObszar)
            kazdy([a](int i) { return std::uint8_t(a[i] & ~a[i - 1] & 1u); });
        else if (w.TP == kWyjscieZObszaru)
            kazdy([a](int i) { return std::uint8_t(~a[i] & a[i - 1] & 1u); });
        else if (w.TP == kPobytWObszarze)
            kazdy([a](int i) { return a[i]; });
        else
            kazdy([a](int i) { return std::uint8_t(a[i] ^ 1u); });
        return;
    }
    case kWejscieWKategorie:
    case kWyjscieZKategorii: {
        const std::uint8_t *const a = fakty.MaKategorie(w.ID, w.SS);
        if (w.TP == kWejscieWKategorie)
            kazdy([a](int i) { return std::uint8_t(a[i] & ~a[i - 1] & 1u); });
        else
            kazdy([a](int i) { return std::uint8_t(~a[i] & a[i - 1] & 1u); });
        return;
    }
    case kInformacjaRQ1: {
        bool zatrzask = false;
        kazdy([&](int i) { return informacjaRQ1(w, el[std::size_t(i)], zatrzask); });
        return;
    }
    case kTankowanie:
        kazdy([&](int i) {
            return flaga(i, R::F1_Tankowanie)
                   && (w.ID <= 0
                       || double(w.ID)
                                  < std::nearbyint(el[std::size_t(i)].Zdarzenie->ZmianaPaliwa()));
        });
        return;
    case kWyjazdZaGranice:
        kazdy([flagi](int i) { return std::uint8_t(~(flagi[i] >> R::F1_Kraj) & 1u); });
        return;
    case kPowrotDoKraju:
        kazdy([flagi](int i) { return std::uint8_t((flagi[i] >> R::F1_Kraj) & 1u); });
        return;
    case kTachograf:
    case kZanikTachografu: {
        const bool zanik = w.TP == kZanikTachografu;
        for (std::size_t j = 0; j < m; ++j)
            wynik[j] = TestTachografu(std::uint32_t(ev(j).IdSpecjalny()), w.ID, liczba) != zanik;
        return;
    }
    case kOkresZaawansowany:
    case kZanikOkresu: {
        const bool zanik = w.TP == kZanikOkresu;
        TStanWarunkow stan;
        for (std::size_t j = 0; j < m; ++j)
            wynik[j] = okres(w, 0, stan, ev(j)) != zanik;
        return;
    }
    case kFakturaTankowania:
        kazdy([&](int i) {
            if (std::size_t(i) + 1 >= el.size() || !k.Faktury)
                return false;
            const TDateTime od = fk[std::size_t(i)].Czas;
            const TDateTime nastepny = fk[std::size_t(i) + 1].Czas;
            for (const TFakturaPrzedzialu &fa : *k.Faktury)
                if (od < fa.Data && fa.Data <= nastepny)
                    return true;
            return false;
        });
        return;
    case kZalogowanie:
    case kWylogowanie: {
        const bool dowolny = w.SS == QLatin1String("Dowolny");
        const bool wejscie = w.TP == kZalogowanie;
        kazdy([&](int i) {
            if (i == 0)
                return false;
            const TFakt &e = fk[std::size_t(i)], &f = fk[std::size_t(i) - 1];
            if (rowne(e.Id, f.Id))
                return false; // the same drivers (most events)
            return wejscie ? nowyKierowca(e, f, dowolny, w.SS, k)
                           : nowyKierowca(f, e, dowolny, w.SS, k);
        });
        return;
    }
    case kJazda:
    case kPostoj: {
        // czasWGranicach with its bounds fixed once: more than `dol`, at most `gora`; the flags
        // and the bounds combined by bit operations, no branch per event (drives and stops
        // alternate all through the list)
        // (the minutes are never negative: no lower bound is more than -1)
        const std::int32_t dol = w.ID <= 0 ? -1 : w.ID;
        const std::int32_t gora = liczba <= 0 ? std::numeric_limits<std::int32_t>::max() : liczba;
        if (w.TP == kJazda)
            kazdy([flagi, dol, gora, mj = k.Czasy->MinutyJazdy()](int i) {
                const std::int32_t d = mj[i];
                return std::uint8_t(((flagi[i] & (1u << R::F1_Jazda)) != 0) & (d > dol)
                                    & (d <= gora));
            });
        else
            kazdy([flagi, dol, gora, mp = k.Czasy->MinutyPostoju()](int i) {
                const std::int32_t d = mp[i];
                constexpr std::uint32_t stan = (1u << R::F1_StanJazdy) | (1u << R::F1_Jazda);
                return std::uint8_t(((flagi[i] & stan) == (1u << R::F1_StanJazdy)) & (d > dol)
                                    & (d <= gora));
            });
        return;
    }
    case kPobytWKorytarzu:
    case kBrakPobytuWKorytarzu: {
        const std::int32_t *const korytarze = fakty.Korytarze();
        const bool pobyt = w.TP == kPobytWKorytarzu;
        kazdy([korytarze, id = w.ID, pobyt](int i) { return (korytarze[i] == id) == pobyt; });
        return;
    }
    default:
        // an empty or unknown kind changes neither an "I" nor a "LUB" chain
        std::fill(wynik.begin(), wynik.end(), std::uint8_t(w.IL == 0));
        return;
    }
}

// The texts of the conditions at item i (only invoices have one), in the order start 1, end 1,
// start 2, ..., joined by spaces.
QString tekstyWarunkow(const TRekDefPrzedzialu &d, const std::array<const std::uint8_t *, 6> &kol,
                       std::size_t j, int i, const TKontekstWykrywania &k)
{
    QString teksty;
    static constexpr std::array<int, 6> kolejnosc{0, 3, 1, 4, 2, 5};
    for (int n : kolejnosc) {
        const TRekWarunekMomentu &w = d.Warunki[std::size_t(n)];
        if (w.TP != kFakturaTankowania || !kol[std::size_t(n)][j])
            continue;
        const ListaElementow &el = *k.Elementy;
        const TDateTime od = el[std::size_t(i)].Zdarzenie->Czas();
        const TDateTime nastepny = el[std::size_t(i) + 1].Zdarzenie->Czas();
        for (const TFakturaPrzedzialu &fa : *k.Faktury)
            if (od < fa.Data && fa.Data <= nastepny) {
                if (!teksty.isEmpty())
                    teksty += u' ';
                teksty += velmo::fromCp1250(Robocze::DataCzasTekst(fa.Data)) + u' '
                          + QString::number(fa.I_L) + u'L';
                break;
            }
    }
    return teksty;
}

} // namespace

void WykryjPrzedzialy(const std::vector<const TRekDefPrzedzialu *> &definicje,
                      const TKontekstWykrywania &k,
                      std::vector<std::vector<TWykrytyPrzedzial>> &wynik)
{
    wynik.assign(definicje.size(), {});
    TFaktyWspolne fakty(k);
    const std::vector<int> &ix = fakty.Indeksy();
    const std::size_t m = ix.size();
    std::array<std::vector<std::uint8_t>, 6> kolumny;
    std::vector<std::uint8_t> lancuchPoczatku(m), lancuchKonca(m);
    for (std::size_t n = 0; n < definicje.size(); ++n) {
        const TRekDefPrzedzialu &d = *definicje[n];
        std::array<const std::uint8_t *, 6> kol{};
        std::array<bool, 6> znany{};
        for (std::size_t c = 0; c < 6; ++c) {
            const TRekWarunekMomentu &w = d.Warunki[c];
            znany[c] = (w.TP >= kWlaczenieWejscia && w.TP <= kZanikOkresu)
                       || (w.TP >= kFakturaTankowania && w.TP <= kBrakPobytuWKorytarzu);
            if (znany[c]) {
                kolumnaWarunku(w, LiczbaParametru(w.SS), fakty, k, kolumny[c]);
                kol[c] = kolumny[c].data();
            }
        }
        // The chains strictly left to right. An empty or unknown kind holds for an "I" and not
        // for a "LUB": it leaves the chain as it is, so only a first one counts (as a constant).
        const auto lancuch
                = [&](std::size_t p, std::vector<std::uint8_t> &out) -> const std::uint8_t * {
            std::size_t dalsze[2];
            int ile = 0;
            for (std::size_t c = p + 1; c < p + 3; ++c)
                if (znany[c])
                    dalsze[ile++] = c;
            if (ile == 0 && znany[p])
                return kol[p];
            if (znany[p])
                std::copy_n(kol[p], m, out.begin());
            else
                std::fill(out.begin(), out.end(), std::uint8_t(d.Warunki[p].IL == 0));
            for (int x = 0; x < ile; ++x) {
                const std::uint8_t *b = kol[dalsze[x]];
                // the results are 0 or 1: bit operations, no branch per event
                if (d.Warunki[dalsze[x]].IL != 0)
                    for (std::size_t j = 0; j < m; ++j)
                        out[j] |= b[j];
                else
                    for (std::size_t j = 0; j < m; ++j)
                        out[j] &= b[j];
            }
            return out.data();
        };
        const std::uint8_t *poczatek = lancuch(0, lancuchPoczatku);
        const std::uint8_t *koniec = lancuch(3, lancuchKonca);
        std::vector<TWykrytyPrzedzial> &out = wynik[n];
        bool otwarty = false;
        TWykrytyPrzedzial biezacy;
        // one event's step: an open interval restarts (ASL) or closes, then a closed one opens
        const auto krok = [&](std::size_t j) {
            const bool p = poczatek[j];
            if (otwarty) {
                const bool koniecLancucha = koniec[j];
                const bool zamyka = d.KBP ? !p : koniecLancucha;
                if (d.ASL && p) {
                    biezacy.Poczatek = ix[j];
                    biezacy.Uwaga.clear();
                }
                if (zamyka) {
                    biezacy.Koniec = ix[j];
                    // the texts of the closing event go with the end chain that held there
                    biezacy.Uwaga
                            = koniecLancucha ? tekstyWarunkow(d, kol, j, ix[j], k) : QString();
                    out.push_back(std::move(biezacy));
                    biezacy = TWykrytyPrzedzial{};
                    otwarty = false;
                }
            }
            if (!otwarty && p) {
                otwarty = true;
                biezacy.Poczatek = ix[j];
            }
        };
        // Only the events where something happens take a step: while closed the next event
        // where the start chain holds, while open (without ASL) the next one that closes; the
        // results are 0 or 1, so those are found by a search for the byte.
        const auto nastepny = [m](const std::uint8_t *c, std::size_t j, int v) {
            const void *f = j < m ? std::memchr(c + j, v, m - j) : nullptr;
            return f ? std::size_t(static_cast<const std::uint8_t *>(f) - c) : m;
        };
        for (std::size_t j = 0; j < m; ++j) {
            if (otwarty && d.ASL) {
                krok(j);
                continue;
            }
            j = !otwarty ? nastepny(poczatek, j, 1)
                : d.KBP  ? nastepny(poczatek, j, 0)
                         : nastepny(koniec, j, 1);
            if (j >= m)
                break;
            krok(j);
        }
        // an interval still open is not reported
    }
}

void WykryjPrzedzialy(const TRekDefPrzedzialu &d, const TKontekstWykrywania &k,
                      std::vector<TWykrytyPrzedzial> &wynik)
{
    std::vector<std::vector<TWykrytyPrzedzial>> w;
    WykryjPrzedzialy({&d}, k, w);
    for (TWykrytyPrzedzial &x : w.front())
        wynik.push_back(std::move(x));
}

namespace {

// The rows' blocks: 2 MB aligned to 2 MB (one huge page where the system gives them), a header
// in the first row's place, then the rows. The header counts the live rows and the thread still
// filling the block; the block is freed when that count drops to zero.
constexpr std::size_t kBlokWierszy = std::size_t(2) << 20;

struct alignas(64) TNaglowekBloku
{
    std::atomic<std::uint32_t> odwolania{1}; // the rows and the filling thread
};

constexpr std::size_t kMiejsceWiersza = (sizeof(TRekPrzedzial) + 63) & ~std::size_t(63);
constexpr std::size_t kPierwszyWiersz = (sizeof(TNaglowekBloku) + 63) & ~std::size_t(63);
constexpr std::size_t kWierszyWBloku = (kBlokWierszy - kPierwszyWiersz) / kMiejsceWiersza;
static_assert(kWierszyWBloku >= 64);

void zwolnijOdwolanie(TNaglowekBloku *b) noexcept
{
    if (b->odwolania.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        b->~TNaglowekBloku();
        VELMO_ODTRUJ(b, kBlokWierszy);
        std::free(b);
    }
}

// The block a thread fills, let go of when the thread ends.
struct TBiezacyBlok
{
    TNaglowekBloku *blok = nullptr;
    std::size_t wydane = 0;
    ~TBiezacyBlok()
    {
        if (blok)
            zwolnijOdwolanie(blok);
    }
};

thread_local TBiezacyBlok biezacyBlok;

} // namespace

void *TRekPrzedzial::operator new(std::size_t rozmiar)
{
    if (rozmiar != sizeof(TRekPrzedzial))
        return ::operator new(rozmiar);
    TBiezacyBlok &b = biezacyBlok;
    if (!b.blok || b.wydane == kWierszyWBloku) {
        void *pamiec = velmo::ZajmijBlokDuzychStron(kBlokWierszy);
        if (b.blok)
            zwolnijOdwolanie(b.blok);
        b.blok = new (pamiec) TNaglowekBloku;
        b.wydane = 0;
        // the address sanitizer sees each row's memory only while the row lives
        VELMO_ZATRUJ(static_cast<char *>(pamiec) + kPierwszyWiersz, kBlokWierszy - kPierwszyWiersz);
    }
    b.blok->odwolania.fetch_add(1, std::memory_order_relaxed);
    char *wiersz
            = reinterpret_cast<char *>(b.blok) + kPierwszyWiersz + kMiejsceWiersza * b.wydane++;
    VELMO_ODTRUJ(wiersz, kMiejsceWiersza);
    return wiersz;
}

void TRekPrzedzial::operator delete(void *p, std::size_t rozmiar) noexcept
{
    if (!p)
        return;
    if (rozmiar != sizeof(TRekPrzedzial)) {
        ::operator delete(p);
        return;
    }
    VELMO_ZATRUJ(p, kMiejsceWiersza);
    const auto adres = reinterpret_cast<std::uintptr_t>(p);
    zwolnijOdwolanie(reinterpret_cast<TNaglowekBloku *>(adres & ~(kBlokWierszy - 1)));
}

void DodajWiersze(const TRekDefPrzedzialu &d, const TKontekstWykrywania &k,
                  std::vector<TWykrytyPrzedzial> &wykryte, ListaPrzedzialow &wynik)
{
    const ListaElementow &el = *k.Elementy;
    int numer = 0;
    for (TWykrytyPrzedzial &w : wykryte) {
        auto p = std::make_unique<TRekPrzedzial>();
        p->ZdarzeniePoczatku = el[std::size_t(w.Poczatek)].Zdarzenie;
        p->ZdarzenieKonca = el[std::size_t(w.Koniec)].Zdarzenie;
        p->IndeksPoczatku = w.Poczatek;
        p->IndeksKonca = w.Koniec;
        p->Definicja = &d;
        p->Numer = ++numer;
        p->Uwaga = std::move(w.Uwaga);
        p->RodzajPojazdu = k.RodzajPojazdu;
        p->IdPojazdu = k.IdPojazdu;
        EVObliczenia::ZerujPodsumowanie(p->Podsumowanie);
        wynik.push_back(std::move(p));
    }
}

void WykryjPrzedzialy(const TRekDefPrzedzialu &d, const TKontekstWykrywania &k,
                      ListaPrzedzialow &wynik)
{
    std::vector<TWykrytyPrzedzial> wykryte;
    WykryjPrzedzialy(d, k, wykryte);
    DodajWiersze(d, k, wykryte, wynik);
}

} // namespace EV_RPrzedz
