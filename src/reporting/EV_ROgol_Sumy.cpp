#include "reporting/EV_ROgol_Sumy.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "events/ObliczPodsumowanie.h"
#include "events/PodsumowanieOgolne.h"

#include <QByteArrayView>

#include <algorithm>
#include <map>
#include <tuple>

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
template <class A, class B>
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
struct Porownanie
{
    using is_transparent = void;
    bool operator()(const Klucz &a, const Klucz &b) const { return mniejszy(a, b); }
    bool operator()(const Klucz &a, const KluczWidok &b) const { return mniejszy(a, b); }
    bool operator()(const KluczWidok &a, const Klucz &b) const { return mniejszy(a, b); }
};

// The choices of an event by its four slots: the ids up to the first empty one, -1 alone when
// the first is empty or the box is clear.
template <class Slot>
int wybory(bool grupuj, Slot slot, std::array<std::int32_t, 4> &out)
{
    if (!grupuj || slot(1) <= 0) {
        out[0] = -1;
        return 1;
    }
    int n = 0;
    for (int s = 1; s <= 4 && slot(s) > 0; ++s)
        out[size_t(n++)] = slot(s);
    return n;
}

template <class Slot>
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

void dodaj(TRekGrupaSum &g, const TRekEV_PodsumowanieOgolne &s)
{
    g.Ilosc += 1;
    g.Czas += s.CzasOkresu();
    g.CzasJazdy += s.CzasJazdy();
    g.Dystans += s.Dystans();
    g.Tankowania += s.LiczbaTankowan();
    g.Ubytki += s.LiczbaUbytkow();
    g.Zatankowano += s.Tankowania();
    g.Ubylo += s.Ubytki();
    g.PrzekroczeniaPredkosci += s.LiczbaAlarmowPredkosci();
    g.PrzekroczeniaObrotow += s.LiczbaAlarmowObrotow();
    g.ZanikiZasilania += s.LiczbaB12();
    g.ZuzycieCAN += s.ZuzycieLicznik();
    g.VMax = std::max(g.VMax, s.MaxPredkosc());
    g.ObrotyMax = std::max(g.ObrotyMax, s.MaxObroty());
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

void WyznaczSumy(const std::vector<R> &z, TDateTime koniec, TDateTime poczatek,
                 const TGrupowanie &gr, const EV_ROgol_Dzienne::TObliczZakres &oblicz,
                 const TNazwy &nazwy, ListaGrup &grupy)
{
    grupy.clear();
    std::map<Klucz, std::size_t, Porownanie> indeks;
    TRekEV_PodsumowanieOgolne s;
    const int n = int(z.size());
    for (int i = 0; i < n; ++i) {
        const R &e = z[size_t(i)];
        if (e.Czas() < poczatek)
            continue;
        if (e.Czas() > koniec)
            break;
        std::array<std::int32_t, 4> obszary{}, identyfikatory{};
        const int no = wybory(gr.Obszary, [&e](int k) { return e.Obszar(k); }, obszary);
        const int ni = wybory(gr.Identyfikatory, [&e](int k) { return e.Id(k); }, identyfikatory);
        const KluczWidok bazowy{-1, -1, gr.Okresy ? nazwaOkresu(e) : QByteArrayView(),
                                std::uint8_t(gr.KrajZagr ? kraj(e) : 1)};
        for (int a = 0; a < no; ++a) {
            for (int b = 0; b < ni; ++b) {
                KluczWidok k = bazowy;
                k.obszar = obszary[size_t(a)];
                k.identyfikator = identyfikatory[size_t(b)];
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
                    it = indeks.emplace(Klucz{k.obszar, k.identyfikator, g->NazwaOkresu, k.kraj},
                                        grupy.size())
                                 .first;
                    grupy.push_back(std::move(g));
                }
                TRekGrupaSum &g = *grupy[it->second];
                if (i == g.OstatnieZdarzenie + 1) {
                    g.OstatnieZdarzenie = i;
                    continue;
                }
                // a run starts here: it ends at the first event that leaves the group (that
                // event included), or at the last one of the range or of the list
                int koniecRunu = n - 1;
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
                g.OstatnieZdarzenie = i;
                oblicz(i, koniecRunu, s);
                dodaj(g, s);
            }
        }
    }
    for (auto &g : grupy)
        ZakonczGrupe(*g);
    SortujIKoloruj(grupy);
}

void ZakonczGrupe(TRekGrupaSum &g)
{
    const std::int64_t minuty = Robocze::RoznicaMinut(g.CzasJazdy);
    if (minuty >= 1) {
        // metres x 60 passes 32 bits past 35,791 km: the same integer steps in 64 bits
        const std::int64_t v = std::int64_t(g.Dystans) * 60 / minuty / 1000;
        g.VSrednia = std::int32_t(std::min<std::int64_t>(v, g.VMax));
    }
    if (g.Dystans > 0)
        g.SrednieZuzycieCAN = g.ZuzycieCAN / (double(g.Dystans) / 100000.0);
}

void SortujIKoloruj(ListaGrup &grupy)
{
    const auto tekst = [](const QString &s) {
        return s.isEmpty() ? QByteArray("zzzz") : velmo::toCp1250(s);
    };
    const auto okres = [](const QByteArray &s) { return s.isEmpty() ? QByteArray("zzzz") : s; };
    struct Klucze
    {
        QByteArray a, i, o, k;
    };
    std::vector<std::pair<Klucze, std::unique_ptr<TRekGrupaSum>>> sortowane;
    sortowane.reserve(grupy.size());
    for (auto &g : grupy) {
        Klucze k{tekst(g->NazwaObszaru), tekst(g->NazwaIdentyfikatora), okres(g->NazwaOkresu),
                 QByteArray(g->Kraj ? "1" : "2")};
        sortowane.emplace_back(std::move(k), std::move(g));
    }
    // byte order (QByteArray compares as unsigned bytes)
    std::stable_sort(sortowane.begin(), sortowane.end(), [](const auto &x, const auto &y) {
        return std::tie(x.first.a, x.first.i, x.first.o, x.first.k)
               < std::tie(y.first.a, y.first.i, y.first.o, y.first.k);
    });
    grupy.clear();
    for (auto &p : sortowane)
        grupy.push_back(std::move(p.second));

    const auto inny = [](TColor c) { return c == kKlucz1 ? kKlucz2 : kKlucz1; };
    for (std::size_t k = 0; k < grupy.size(); ++k) {
        TRekGrupaSum &g = *grupy[k];
        if (k == 0) {
            g.KoloryKlucza = {kKlucz1, kKlucz1, kKlucz1};
            continue;
        }
        const TRekGrupaSum &p = *grupy[k - 1];
        g.KoloryKlucza[0] = g.Obszar == p.Obszar ? p.KoloryKlucza[0] : inny(p.KoloryKlucza[0]);
        g.KoloryKlucza[1] = g.Identyfikator == p.Identyfikator ? p.KoloryKlucza[1]
                                                               : inny(p.KoloryKlucza[1]);
        g.KoloryKlucza[2] = g.NazwaOkresu == p.NazwaOkresu ? p.KoloryKlucza[2]
                                                           : inny(p.KoloryKlucza[2]);
    }
}

// --- cells -------------------------------------------------------------------------------------

namespace {

const char *const kNaglowki[kRodzajeSum] = {
        "Obszar",          "Identyfikator",          "Okres",
        "Kraj |/zagr",     "Ilość",                  "Czas",
        "Czas |jazdy",     "Dystans",                "Zatankowano",
        "Ubyło",           "Tankowania",             "Ubytki",
        "V max",           "V śred.",                "Il. przekr. |prędkości",
        "Obroty |maks.",   "Il. przekr. |obrotów",   "Il. zanik. |zasilania",
        "Zuzycie |(can)",  "Śr. zuż. |(can)"};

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
    const auto u = [csv](const char *unit) { return csv ? QString() : QString::fromUtf8(unit); };
    const auto n = [](std::int64_t v) { return QString::number(v); };
    const auto l = [](double v) { return velmo::fromCp1250(Robocze::LiczbaTekst1(v)); };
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
    if (rodzaj < 0 || rodzaj >= kRodzajeSum)
        rodzaj = 0;
    if (w == 0) {
        k.Tekst = QString::fromUtf8(kNaglowki[rodzaj]);
        k.Tlo = kTloNaglowka;
        k.Kolor = velmo::kKolorBialy;
        return;
    }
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
    Kolejnosc.setLeadingIds([this] { return KolumnyGrupujace(Grupowanie); });
}

void TStronaSum::Wyznacz(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime koniec,
                         TDateTime poczatek, const EV_ROgol_Dzienne::TObliczZakres &oblicz,
                         const TNazwy &nazwy)
{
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
    k.Grupy = &Grupy;
    k.EksportCSV = eksportCSV;
    k.BrakWynikow = BrakWynikow;
    return k;
}

int TStronaSum::UlozKolumny(const std::function<bool(const QString &)> &zaznaczona)
{
    Kolejnosc.PrzygotujKolejnosc();
    const TGrupowanie g = Grupowanie;
    // without the file the default order leads with the grouping kinds already
    return Kolejnosc.OdfiltrujKolumny(
            [&](int id) { return PokazanaSumy(id, g, zaznaczona); });
}

} // namespace EV_ROgol_Sumy
