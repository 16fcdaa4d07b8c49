/*
 * Totals the events of a time range into groups and turns the groups into the cells and columns of
 * a grid. WyznaczSumy walks the events in time order, tracks each group's open run and has
 * finished runs summarised by the caller's callback; the groups are then completed, sorted and
 * coloured. KomorkaSumy reads that list, with row 0 for headings and row w for group w - 1. Column
 * kinds 0 to 19 tie the tables of headings, chooser entries, colours and texts together, and kinds
 * 0 to 3 are also the grouping boxes. TStronaSum keeps the page's state between calls.
 */
#include "reporting/operation/EV_ROgol_Sumy.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "events/PodsumowanieOgolne.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>

namespace EV_ROgol_Sumy {

namespace {

using R = TRekZdarzenie;
using velmo::kolorRGB;
using velmo::TColor;

// The period name of a record without a copy: its length byte (capped at the field) and bytes.
QByteArrayView nazwaOkresu(const R &e)
{
    const std::uint8_t *p = e.bajty.data() + R::kOffsetNazwaOkresu;
    return QByteArrayView(reinterpret_cast<const char *>(p + 1), std::min<int>(p[0], 40));
}

std::uint8_t kraj(const R &e)
{
    return e.Flaga1(R::F1_Kraj) ? 1 : 0;
}

// The key of a group; the period name of a lookup is a view into the record.
struct KluczWidok
{
    std::int32_t obszar, identyfikator;
    QByteArrayView okres;
    std::uint8_t kraj;
};
struct Klucz
{
    std::int32_t obszar, identyfikator;
    QByteArray okres;
    std::uint8_t kraj;
};
// One order for both key forms, which the map needs to find a view among its stored keys. Names
// are compared only when the numbers are equal. This order serves the lookup alone; the order
// shown comes from SortujIKoloruj.
template<class A, class B>
bool mniejszy(const A &a, const B &b)
{
    if (a.obszar != b.obszar)
        return a.obszar < b.obszar;
    if (a.identyfikator != b.identyfikator)
        return a.identyfikator < b.identyfikator;
    if (a.kraj != b.kraj)
        return a.kraj < b.kraj;
    return QByteArrayView(a.okres).compare(QByteArrayView(b.okres)) < 0;
}
// is_transparent lets find take a KluczWidok as it is, so a lookup copies no period name; an
// owning Klucz is built only for a new group.
struct Porownanie
{
    using is_transparent = void;
    bool operator()(const Klucz &a, const Klucz &b) const { return mniejszy(a, b); }
    bool operator()(const Klucz &a, const KluczWidok &b) const { return mniejszy(a, b); }
    bool operator()(const KluczWidok &a, const Klucz &b) const { return mniejszy(a, b); }
};

// The choices of an event by its four slots: the ids up to the first empty one, -1 alone when
// the first is empty or the box is clear.
template<class Slot>
int wybory(bool grupuj, Slot slot, std::array<std::int32_t, 4> &out)
{
    if (!grupuj || slot(1) <= 0) {
        out[0] = -1;
        return 1;
    }
    // Slots are numbered from 1. Slots 5, 9, 0, 7 give 5 and 9 and return 2; the 7 behind the
    // empty slot is not chosen.
    int n = 0;
    for (int s = 1; s <= 4 && slot(s) > 0; ++s)
        out[size_t(n++)] = slot(s);
    return n;
}

// Whether an event belongs to a group's id. Unlike wybory it looks past an empty slot: with slots
// 5, 0, 9, 0 the id 9 belongs, though wybory gives only 5. The id -1 matches an empty first slot.
template<class Slot>
bool maId(std::int32_t id, Slot slot)
{
    if (id == -1)
        return slot(1) <= 0;
    for (int s = 1; s <= 4; ++s)
        if (slot(s) == id)
            return true;
    return false;
}

// Every ticked box agrees between the event and the group.
bool nalezy(const R &e, const TRekGrupaSum &g, const TGrupowanie &gr)
{
    if (gr.Okresy && nazwaOkresu(e) != QByteArrayView(g.NazwaOkresu))
        return false;
    if (gr.KrajZagr && kraj(e) != g.Kraj)
        return false;
    if (gr.Obszary && !maId(g.Obszar, [&e](int s) { return e.Obszar(s); }))
        return false;
    if (gr.Identyfikatory && !maId(g.Identyfikator, [&e](int s) { return e.Id(s); }))
        return false;
    return true;
}

// Whether two records carry the same fields of the ticked boxes, by their bytes (a difference
// past a text's length only sends the caller the longer way).
bool tePolaGrup(const R &a, const R &b, const TGrupowanie &gr)
{
    const auto bajty = [&a, &b](std::size_t offset, std::size_t n) {
        return std::memcmp(a.bajty.data() + offset, b.bajty.data() + offset, n) == 0;
    };
    if (gr.Obszary && !bajty(R::kOffsetObszar, 16))
        return false;
    if (gr.Identyfikatory && !bajty(R::kOffsetId, 16))
        return false;
    // The length byte and as many bytes as it counts: a name of 5 characters compares 6 bytes.
    // Names of different lengths already differ in the first byte.
    if (gr.Okresy
        && !bajty(R::kOffsetNazwaOkresu,
                  1 + std::min<std::size_t>(a.bajty[R::kOffsetNazwaOkresu], 40)))
        return false;
    if (gr.KrajZagr && kraj(a) != kraj(b))
        return false;
    return true;
}

// What a group takes of a run's summary.
struct TWynikRunu
{
    TDateTime czas, jazda;
    std::int32_t dystans, tankowania, ubytki, alarmyV, alarmyObrotow, zaniki, vMax, obrotyMax;
    double zatankowano, ubylo, zuzycieCAN;
};

TWynikRunu wynikRunu(const TRekEV_PodsumowanieOgolne &s)
{
    // The values are matched to TWynikRunu by position. Eight neighbours there share one integer
    // type, so two of them swapped would still compile and fill the wrong totals.
    return {s.CzasOkresu(),
            s.CzasJazdy(),
            s.Dystans(),
            s.LiczbaTankowan(),
            s.LiczbaUbytkow(),
            s.LiczbaAlarmowPredkosci(),
            s.LiczbaAlarmowObrotow(),
            s.LiczbaB12(),
            s.MaxPredkosc(),
            s.MaxObroty(),
            s.Tankowania(),
            s.Ubytki(),
            s.ZuzycieLicznik()};
}

// Adds one finished run. The two maxima keep the larger value and the rest add up; VSrednia and
// SrednieZuzycieCAN cannot be added and wait for ZakonczGrupe.
void dodaj(TRekGrupaSum &g, const TWynikRunu &r)
{
    g.Ilosc += 1;
    g.Czas += r.czas;
    g.CzasJazdy += r.jazda;
    g.Dystans += r.dystans;
    g.Tankowania += r.tankowania;
    g.Ubytki += r.ubytki;
    g.Zatankowano += r.zatankowano;
    g.Ubylo += r.ubylo;
    g.PrzekroczeniaPredkosci += r.alarmyV;
    g.PrzekroczeniaObrotow += r.alarmyObrotow;
    g.ZanikiZasilania += r.zaniki;
    g.ZuzycieCAN += r.zuzycieCAN;
    g.VMax = std::max(g.VMax, r.vMax);
    g.ObrotyMax = std::max(g.ObrotyMax, r.obrotyMax);
}

} // namespace

bool TGrupowanie::Zaznaczony(int rodzaj) const
{
    switch (rodzaj) {
    case 0:
        return Obszary;
    case 1:
        return Identyfikatory;
    case 2:
        return Okresy;
    case 3:
        return KrajZagr;
    default:
        return false;
    }
}

// The events must be in ascending time order, because the walk stops at the first one past koniec;
// both ends of the range are included. koniec stands before poczatek in the parameters, and since
// both are TDateTime a swap would compile.
void WyznaczSumy(const std::vector<R> &z, TDateTime koniec, TDateTime poczatek,
                 const TGrupowanie &gr, const EV_ROgol_Dzienne::TObliczZakres &oblicz,
                 const TNazwy &nazwy, ListaGrup &grupy)
{
    grupy.clear();
    std::map<Klucz, std::size_t, Porownanie> indeks;
    // One summary object serves all the calls of oblicz, which must therefore set it anew and not
    // add to it.
    TRekEV_PodsumowanieOgolne s;
    const int n = int(z.size());
    // A run ends at the first event that leaves its group (that event included), or at the
    // range's last event. Runs are closed as the walk meets that event, so that the events are
    // read once; only an event that belongs to a group without continuing it (an area or
    // identifier behind an empty slot) sends the end further, found by a scan as the rule says.
    // Groups that change together (an area inside a wider one, the identifier or the period
    // of both) have runs over the same events: each range is summarised once.
    std::unordered_map<std::int64_t, TWynikRunu> policzone;
    const auto zamknij = [&](TRekGrupaSum &g, int koniecRunu) {
        // Both indexes in one number, the start in the upper half: events 2 to 7 give 2 x 2^32 +
        // 7. The unsigned cast keeps sign bits of the end out of the upper half.
        const std::int64_t klucz = (std::int64_t(g.PoczatekRunu) << 32) | std::uint32_t(koniecRunu);
        auto it = policzone.find(klucz);
        if (it == policzone.end()) {
            oblicz(g.PoczatekRunu, koniecRunu, s);
            it = policzone.emplace(klucz, wynikRunu(s)).first;
        }
        dodaj(g, it->second);
        g.PoczatekRunu = -1;
    };
    // the groups of the previous event's choices: consecutive events mostly carry the same ones,
    // which then need no lookup (nothing here is zeroed per event: the walk is the page's cost)
    struct Wybory
    {
        // Only the first no areas and ni identifiers are set. The rest of the arrays is undefined,
        // so the comparison must stop at these counts.
        int no, ni;
        std::array<std::int32_t, 4> obszary, identyfikatory;
        QByteArrayView okres;
        std::uint8_t kraj;
        bool operator==(const Wybory &o) const
        {
            if (no != o.no || ni != o.ni || kraj != o.kraj)
                return false;
            for (int k = 0; k < no; ++k)
                if (obszary[size_t(k)] != o.obszary[size_t(k)])
                    return false;
            for (int k = 0; k < ni; ++k)
                if (identyfikatory[size_t(k)] != o.identyfikatory[size_t(k)])
                    return false;
            // period names are short: compared in place rather than through the library
            if (okres.size() != o.okres.size())
                return false;
            for (qsizetype k = 0; k < okres.size(); ++k)
                if (okres[k] != o.okres[k])
                    return false;
            return true;
        }
    };
    Wybory poprzednie;
    // wybory returns at least 1, so the first event in range never equals this start value and
    // takes the full path, with no earlier runs to close.
    poprzednie.no = poprzednie.ni = 0;
    poprzednie.kraj = 1;
    std::array<std::size_t, 16> grupyPoprzednie, grupyTeraz;
    int ostatnie = -1;
    for (int i = 0; i < n; ++i) {
        const R &e = z[size_t(i)];
        if (e.Czas() < poczatek)
            continue;
        if (e.Czas() > koniec)
            break;
        // the walk reads three cache lines of each 528-byte record: asked for a few ahead
        if (i + 4 < n) {
            const std::uint8_t *p = z[size_t(i + 4)].bajty.data();
            __builtin_prefetch(p);
            __builtin_prefetch(p + R::kOffsetObszar);
            __builtin_prefetch(p + R::kOffsetFlagi1);
        }
        // the same grouping fields as the previous event: the same groups, which all go on
        if (ostatnie == i - 1 && ostatnie >= 0 && tePolaGrup(z[size_t(i - 1)], e, gr)) {
            // The groups' last event must move along here too: a group left behind would seem to
            // start a new run at its next full pass.
            ostatnie = i;
            for (int c = 0; c < poprzednie.no * poprzednie.ni; ++c)
                grupy[grupyPoprzednie[size_t(c)]]->OstatnieZdarzenie = i;
            continue;
        }
        ostatnie = i;
        Wybory w;
        w.no = wybory(
                gr.Obszary, [&e](int k) { return e.Obszar(k); }, w.obszary);
        w.ni = wybory(
                gr.Identyfikatory, [&e](int k) { return e.Id(k); }, w.identyfikatory);
        w.okres = gr.Okresy ? nazwaOkresu(e) : QByteArrayView();
        w.kraj = std::uint8_t(gr.KrajZagr ? kraj(e) : 1);
        // The longer way can still find the same choices, for example when only a slot behind an
        // empty one changed. poprzednie may stay as it is: its period view points at an older
        // record of the same list, with an equal name.
        if (w == poprzednie) {
            for (int c = 0; c < w.no * w.ni; ++c)
                grupy[grupyPoprzednie[size_t(c)]]->OstatnieZdarzenie = i;
            continue;
        }
        int liczba = 0;
        // Areas 5 and 9 with identifier 3 give two groups, (5, 3) and (9, 3). The -1 from wybory
        // makes each loop run at least once, so with no box ticked the events in range all fall
        // into one group.
        for (int a = 0; a < w.no; ++a) {
            for (int b = 0; b < w.ni; ++b) {
                const KluczWidok k{w.obszary[size_t(a)], w.identyfikatory[size_t(b)], w.okres,
                                   w.kraj};
                auto it = indeks.find(k);
                if (it == indeks.end()) {
                    auto g = std::make_unique<TRekGrupaSum>();
                    g->Obszar = k.obszar;
                    g->Identyfikator = k.identyfikator;
                    g->NazwaOkresu = k.okres.toByteArray();
                    g->Kraj = k.kraj;
                    if (k.obszar > 0 && nazwy.Obszar)
                        g->NazwaObszaru = nazwy.Obszar(k.obszar);
                    if (k.identyfikator > 0 && nazwy.Identyfikator)
                        g->NazwaIdentyfikatora = nazwy.Identyfikator(k.identyfikator);
                    // The place is grupy.size() before the push_back, and the key copies the name
                    // out of g. Both need this step to come before g is moved away.
                    it = indeks.emplace(Klucz{k.obszar, k.identyfikator, g->NazwaOkresu, k.kraj},
                                        grupy.size())
                                 .first;
                    grupy.push_back(std::move(g));
                }
                grupyTeraz[size_t(liczba++)] = it->second;
            }
        }
        // the previous event's groups that this one does not continue: their runs end here
        const auto wybrana = [&grupyTeraz, liczba](std::size_t g) {
            return std::find(grupyTeraz.begin(), grupyTeraz.begin() + liczba, g)
                   != grupyTeraz.begin() + liczba;
        };
        for (int c = 0; c < poprzednie.no * poprzednie.ni; ++c) {
            // An event with the same id in two slots lists its group twice; the test for an
            // already closed run keeps that run from being added twice.
            TRekGrupaSum &g = *grupy[grupyPoprzednie[size_t(c)]];
            if (g.PoczatekRunu < 0 || wybrana(grupyPoprzednie[size_t(c)]))
                continue;
            // With events 0 to 2 in group A and 3 to 5 in group B, A gets the run 0 to 3 and B the
            // run 3 to 5: the event of the change counts in both.
            int koniecRunu = i;
            if (nalezy(e, g, gr)) {
                // The group goes on without being chosen: after slots 9, 0, 0, 0 an event with 5,
                // 0, 9, 0 chooses 5 but still belongs to 9. The run then ends at the first later
                // event outside the group, at the last event in range, or at n - 1 when the list
                // ends first.
                koniecRunu = n - 1;
                for (int j = i + 1; j < n; ++j) {
                    const R &x = z[size_t(j)];
                    if (x.Czas() > koniec) {
                        koniecRunu = j - 1;
                        break;
                    }
                    if (!nalezy(x, g, gr)) {
                        koniecRunu = j;
                        break;
                    }
                }
            }
            zamknij(g, koniecRunu);
        }
        for (int c = 0; c < liczba; ++c) {
            TRekGrupaSum &g = *grupy[grupyTeraz[size_t(c)]];
            // The initial -10 of OstatnieZdarzenie makes even event 0 start a run; with -1 it
            // would pass for a continuation.
            if (i != g.OstatnieZdarzenie + 1)
                g.PoczatekRunu = i; // a run starts here
            g.OstatnieZdarzenie = i;
        }
        // Both lines belong together: poprzednie.no x poprzednie.ni tells how many entries of
        // grupyPoprzednie count.
        poprzednie = w;
        std::swap(grupyPoprzednie, grupyTeraz);
    }
    // the runs still open end at the range's last event
    for (auto &g : grupy)
        if (g->PoczatekRunu >= 0)
            zamknij(*g, ostatnie);
    for (auto &g : grupy)
        ZakonczGrupe(*g);
    SortujIKoloruj(grupy);
}

void ZakonczGrupe(TRekGrupaSum &g)
{
    const std::int64_t minuty = Robocze::RoznicaMinut(g.CzasJazdy);
    // Below a whole minute VSrednia stays 0, and the division never meets a zero. For 90,000 m in
    // 75 minutes, 5,400,000 / 75 = 72,000 and / 1000 = 72 km/h; with a VMax of 70 the result is
    // 70.
    if (minuty >= 1) {
        // metres x 60 passes 32 bits past 35,791 km: the same integer steps in 64 bits
        const std::int64_t v = std::int64_t(g.Dystans) * 60 / minuty / 1000;
        g.VSrednia = std::int32_t(std::min<std::int64_t>(v, g.VMax));
    }
    // Metres over 100,000 are hundreds of kilometres: 50 L over 250,000 m is 50 / 2.5 = 20
    // L/100km.
    if (g.Dystans > 0)
        g.SrednieZuzycieCAN = g.ZuzycieCAN / (double(g.Dystans) / 100000.0);
}

void SortujIKoloruj(ListaGrup &grupy)
{
    // One key per group: the four texts joined by NUL bytes, which no text holds and which sort
    // before every character, so the joined keys compare as the texts do one after another.
    const auto dopisz = [](std::string &k, const QByteArray &tekst) {
        // An empty text sorts after names that begin with A to Z, but before one that begins with
        // Ł, which is byte 0xA3 in cp1250.
        if (tekst.isEmpty())
            k.append("zzzz");
        else
            k.append(tekst.constData(), std::size_t(tekst.size()));
        k.push_back('\0');
    };
    // Each key travels with its group. The sort is stable, so groups with equal keys, such as two
    // areas of one name, keep the order in which they came.
    std::vector<std::pair<std::string, std::unique_ptr<TRekGrupaSum>>> sortowane;
    sortowane.reserve(grupy.size());
    for (auto &g : grupy) {
        std::string k;
        k.reserve(64);
        // A home group in an area named Baza, without identifier or period, gets Baza, NUL, zzzz,
        // NUL, zzzz, NUL, 1. The two QString names are converted because NazwaOkresu already holds
        // cp1250 bytes.
        dopisz(k, velmo::toCp1250(g->NazwaObszaru));
        dopisz(k, velmo::toCp1250(g->NazwaIdentyfikatora));
        dopisz(k, g->NazwaOkresu);
        k.push_back(g->Kraj ? '1' : '2');
        sortowane.emplace_back(std::move(k), std::move(g));
    }
    // bytes as unsigned (std::string compares through char_traits<char>, which is unsigned)
    std::stable_sort(sortowane.begin(), sortowane.end(),
                     [](const auto &x, const auto &y) { return x.first < y.first; });
    grupy.clear();
    for (auto &p : sortowane)
        grupy.push_back(std::move(p.second));

    const auto inny = [](TColor c) {
        return c == kKlucz1 ? kKlucz2 : kKlucz1;
    };
    // Each key column changes colour on its own when its value differs from the row above: areas
    // 5, 5, 9, 5 give kKlucz1, kKlucz1, kKlucz2, kKlucz1. Areas and identifiers are compared by
    // id, so two areas of one name still differ in colour when adjacent.
    for (std::size_t k = 0; k < grupy.size(); ++k) {
        TRekGrupaSum &g = *grupy[k];
        if (k == 0) {
            g.KoloryKlucza = {kKlucz1, kKlucz1, kKlucz1};
            continue;
        }
        const TRekGrupaSum &p = *grupy[k - 1];
        g.KoloryKlucza[0] = g.Obszar == p.Obszar ? p.KoloryKlucza[0] : inny(p.KoloryKlucza[0]);
        g.KoloryKlucza[1]
                = g.Identyfikator == p.Identyfikator ? p.KoloryKlucza[1] : inny(p.KoloryKlucza[1]);
        g.KoloryKlucza[2]
                = g.NazwaOkresu == p.NazwaOkresu ? p.KoloryKlucza[2] : inny(p.KoloryKlucza[2]);
    }
}

// --- cells -------------------------------------------------------------------------------------

namespace {

// Indexed by column kind, like kWpisy and the cases of tlo and tekst. A new kind has to be added
// to all of them, together with a higher kRodzajeSum.
const char *const kNaglowki[kRodzajeSum] = {"Obszar",
                                            "Identyfikator",
                                            "Okres",
                                            "Kraj |/zagr",
                                            "Ilość",
                                            "Czas",
                                            "Czas |jazdy",
                                            "Dystans",
                                            "Zatankowano",
                                            "Ubyło",
                                            "Tankowania",
                                            "Ubytki",
                                            "V max",
                                            "V śred.",
                                            "Il. przekr. |prędkości",
                                            "Obroty |maks.",
                                            "Il. przekr. |obrotów",
                                            "Il. zanik. |zasilania",
                                            "Zuzycie |(can)",
                                            "Śr. zuż. |(can)"};

// nullptr marks the kinds the chooser does not offer. The other texts are more than labels:
// PokazanaSumy passes them to zaznaczona, so rewording one changes what is asked.
const char *const kWpisy[kRodzajeSum] = {nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         "Czas",
                                         "Czas jazdy",
                                         "Dystans",
                                         "Zatankowano",
                                         "Ubyło",
                                         "Tankowania",
                                         "Ubytki",
                                         "Prędkość maksymalna",
                                         "Prędkość średnia",
                                         "Ilość przekroczenia prędkości",
                                         "Obroty maksymalne",
                                         "Ilość przekroczenia obrotów",
                                         "Ilość zaników zasilania",
                                         "Zużycie (can)",
                                         "Średnie zużycie (can)"};

const TColor kCzas = kolorRGB(251, 255, 240);
const TColor kRuch = kolorRGB(240, 251, 255);
const TColor kPaliwo = kolorRGB(255, 251, 240);

// KoloryKlucza has three entries, so kind 3 takes a fixed colour although it is a grouping kind.
// The default covers kind 7 and kinds 12 to 17.
TColor tlo(int rodzaj, const TRekGrupaSum &g)
{
    switch (rodzaj) {
    case 0:
    case 1:
    case 2:
        return g.KoloryKlucza[size_t(rodzaj)];
    case 3:
    case 8:
    case 9:
    case 10:
    case 11:
    case 18:
    case 19:
        return kPaliwo;
    case 4:
    case 5:
    case 6:
        return kCzas;
    default:
        return kRuch;
    }
}

QString tekst(int rodzaj, const TRekGrupaSum &g, bool csv)
{
    // For CSV the unit goes as a whole, including the spaces behind the distance's km, which
    // leaves the bare value.
    const auto u = [csv](const char *unit) {
        return csv ? QString() : QString::fromUtf8(unit);
    };
    const auto n = [](std::int64_t v) {
        return QString::number(v);
    };
    const auto l = [](double v) {
        return velmo::fromCp1250(Robocze::LiczbaTekst1(v));
    };
    switch (rodzaj) {
    case 0:
        return g.NazwaObszaru;
    case 1:
        return g.NazwaIdentyfikatora;
    case 2:
        return velmo::fromCp1250(g.NazwaOkresu);
    case 3:
        return g.Kraj ? QStringLiteral("Kraj") : QStringLiteral("Zagranica");
    case 4:
        return n(g.Ilosc);
    case 5:
        return velmo::fromCp1250(Robocze::CzasTrwaniaTekst(g.Czas));
    case 6:
        return velmo::fromCp1250(Robocze::CzasTrwaniaTekst(g.CzasJazdy));
    case 7:
        return velmo::fromCp1250(Robocze::DystansTekst(g.Dystans)) + u("km   ");
    case 8:
        return l(g.Zatankowano) + u("L");
    case 9:
        return l(g.Ubylo) + u("L");
    case 10:
        return n(g.Tankowania);
    case 11:
        return n(g.Ubytki);
    case 12:
        return n(g.VMax) + u("km/h");
    case 13:
        return n(g.VSrednia) + u("km/h");
    case 14:
        return n(g.PrzekroczeniaPredkosci);
    case 15:
        return n(g.ObrotyMax) + u("rpm");
    case 16:
        return n(g.PrzekroczeniaObrotow);
    case 17:
        return n(g.ZanikiZasilania);
    case 18:
        return l(g.ZuzycieCAN) + u("L");
    case 19:
        return l(g.SrednieZuzycieCAN) + u("L/100km");
    default:
        return {};
    }
}

} // namespace

void KomorkaSumy(int rodzaj, int w, const TKontekstKomorek &ctx, TKomorkaDruku &k)
{
    k = TKomorkaDruku{};
    k.Rozmiar = 10;
    k.Kolor = velmo::kKolorCzarny;
    // An unknown kind is treated as kind 0, and this must happen before the kind is used as an
    // index into the tables.
    if (rodzaj < 0 || rodzaj >= kRodzajeSum)
        rodzaj = 0;
    if (w == 0) {
        k.Tekst = QString::fromUtf8(kNaglowki[rodzaj]);
        k.Tlo = kTloNaglowka;
        k.Kolor = velmo::kKolorBialy;
        return;
    }
    // TStronaSum::Wiersze reports at least one row, so row 1 is asked for even without groups; it
    // stays blank here. The headings are handled earlier and appear in that case too.
    if (!ctx.Grupy || ctx.BrakWynikow || w < 1 || w > int(ctx.Grupy->size()))
        return;
    const TRekGrupaSum &g = *(*ctx.Grupy)[size_t(w - 1)];
    k.Tlo = tlo(rodzaj, g);
    k.Tekst = tekst(rodzaj, g, ctx.EksportCSV);
}

QString WpisWyboru(int rodzaj)
{
    if (rodzaj < 0 || rodzaj >= kRodzajeSum || !kWpisy[rodzaj])
        return {};
    return QString::fromUtf8(kWpisy[rodzaj]);
}

// Without a zaznaczona callback the optional kinds are all shown. A number that is no kind of this
// page is refused, so an unknown id in the column order gets no column.
bool PokazanaSumy(int rodzaj, const TGrupowanie &gr,
                  const std::function<bool(const QString &)> &zaznaczona)
{
    if (rodzaj >= 0 && rodzaj <= 3)
        return gr.Zaznaczony(rodzaj);
    if (rodzaj == 4)
        return true;
    if (rodzaj > 4 && rodzaj < kRodzajeSum)
        return !zaznaczona || zaznaczona(WpisWyboru(rodzaj));
    return false;
}

std::vector<int> KolumnyGrupujace(const TGrupowanie &gr)
{
    std::vector<int> out;
    for (int r = 0; r < 4; ++r)
        if (gr.Zaznaczony(r))
            out.push_back(r);
    return out;
}

TStronaSum::TStronaSum()
    : Kolejnosc(velmo::OperationReportColumnOrders::PodsSzczeg())
{
    // The callback reads the boxes when it is called, so a later change of them counts. It holds
    // the address of this object, which must therefore stay in place while Kolejnosc is in use.
    Kolejnosc.setLeadingIds([this] { return KolumnyGrupujace(Grupowanie); });
}

void TStronaSum::Wyznacz(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime koniec,
                         TDateTime poczatek, const EV_ROgol_Dzienne::TObliczZakres &oblicz,
                         const TNazwy &nazwy)
{
    // Ticking a box changes nothing by itself: the groups need a new Wyznacz and the columns a new
    // UlozKolumny, and neither calls the other.
    WyznaczSumy(zdarzenia, koniec, poczatek, Grupowanie, oblicz, nazwy, Grupy);
    BrakWynikow = false;
}

void TStronaSum::Wyczysc()
{
    Grupy.clear();
    BrakWynikow = true;
}

TKontekstKomorek TStronaSum::Kontekst(bool eksportCSV) const
{
    TKontekstKomorek k;
    // The context sees the groups through a pointer into this page but copies the BrakWynikow
    // flag, so take a new one after Wyznacz or Wyczysc.
    k.Grupy = &Grupy;
    k.EksportCSV = eksportCSV;
    k.BrakWynikow = BrakWynikow;
    return k;
}

int TStronaSum::UlozKolumny(const std::function<bool(const QString &)> &zaznaczona)
{
    // The order is rebuilt before each filtering because the filter leaves only the shown kinds;
    // without this a kind switched on again would not come back.
    Kolejnosc.PrzygotujKolejnosc();
    const TGrupowanie g = Grupowanie;
    // without the file the default order leads with the grouping kinds already
    return Kolejnosc.OdfiltrujKolumny([&](int id) { return PokazanaSumy(id, g, zaznaczona); });
}

} // namespace EV_ROgol_Sumy
