/*
 * Turns the computed vehicle rows into a sheet of typed rows and answers what a grid shows in each
 * cell. Buduj works in passes, each relying on the one before: group lists sorted, signatures
 * formed, rows sorted by signature, headers, title row and subtotals inserted, and last one column
 * map copied to every row. Komorka and LiczbaKolumn then only read the result. Sheet rows point at
 * the caller's vehicle rows without owning them, so the sheet must be rebuilt before use once
 * those rows are destroyed; only subtotal rows own their figures.
 */
#include "reporting/statistics/EV_RStat_Statystyka2.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "events/PodsumowanieOgolne.h"

#include <algorithm>
#include <numeric>

namespace EV_RStat_Statystyka2 {

using velmo::kolorRGB;

namespace {

constexpr velmo::TColor kTloNaglowka = kolorRGB(199, 0, 66);
constexpr velmo::TColor kTloSumy = kolorRGB(254, 244, 164);

constexpr int kWykluczone[] = {1, 2, 7, 8, 10, 11, 44, 45, 52, 53};

// The statistics a subtotal row shows too (the averages and percentages are not sums).
bool naSumie(int id)
{
    switch (id) {
    case 13:
    case 15:
    case 23:
    case 28:
    case 29:
    case 50:
    case 51:
    case 60:
    case 61:
        return false;
    default:
        return true;
    }
}

const char *tytul(int id)
{
    // These texts are UTF-8 and need fromUtf8, while group names come in CP1250 and need
    // fromCp1250. The ids in kWykluczone have no case because KolumnaArkusza keeps them out of the
    // map.
    switch (id) {
    case 3:
        return "Czas";
    case 4:
        return "Kraj";
    case 5:
        return "Zagranica";
    case 6:
        return "Czas jazdy";
    case 9:
        return "Dystans";
    case 12:
        return "Zużycie";
    case 13:
        return "Średnie zużycie";
    case 14:
        return "Zużycie (can)";
    case 15:
        return "Średnie zuż. (can)";
    case 16:
        return "Zatankowano";
    case 17:
        return "Zatank. (f.vat)";
    case 18:
        return "Ubyło";
    case 19:
        return "Tankowania";
    case 20:
        return "Tank. (f.vat)";
    case 21:
        return "Ubytki";
    case 22:
        return "V max";
    case 23:
        return "V śred.";
    case 24:
        return "Przekroczenia V";
    case 25:
        return "Obr. max";
    case 26:
        return "Il.przekr.obr.";
    case 27:
        return "Brak zasil.";
    case 28:
        return "Jakość GPS";
    case 29:
        return "Prc. danych";
    case 30:
        return "Skoki L. km";
    case 31:
        return "Skoki L. pal.";
    case 46:
        return "Jałowe - czas";
    case 47:
        return "Robocze - czas";
    case 48:
        return "Jałowe - zużycie";
    case 49:
        return "Robocze - zużycie";
    case 50:
        return "Jałowe - średnie";
    case 51:
        return "Robocze - średnie";
    case 54:
        return "Praca na postoju";
    case 55:
        return "Zanik L. km";
    case 56:
        return "Zużycie (WB)";
    case 57:
        return "Średnie (f.vat)";
    case 58:
        return "Emisja CO2";
    case 59:
        return "Zużycie (AG)";
    case 60:
        return "Norma spalania";
    default:
        return "";
    }
}

QString podpis(const TRekEkran &w)
{
    // Two vehicles with the same groups get the same text only if their lists are in the same
    // order, so sortujGrupy has to run first. A vehicle without groups gets an empty signature.
    QByteArray p;
    for (const auto &g : w.Grupy)
        p += g->NazwaGrupy();
    return velmo::fromCp1250(p);
}

// The group list in name order, equal names keeping theirs; the CO2 figures follow their groups.
void sortujGrupy(TRekEkran &w)
{
    // Positions are sorted instead of the groups, so that one permutation can rearrange two
    // parallel lists. Groups "B", "A" with CO2 figures 5, 7 give p = {1, 0}, hence "A", "B" with
    // 7, 5.
    std::vector<std::size_t> p(w.Grupy.size());
    std::iota(p.begin(), p.end(), std::size_t(0));
    std::stable_sort(p.begin(), p.end(), [&w](std::size_t a, std::size_t b) {
        return w.Grupy[a]->NazwaGrupy() < w.Grupy[b]->NazwaGrupy();
    });
    EV_RStat_Obliczenia::ListaPodsumowan g;
    std::vector<std::int64_t> co2;
    for (std::size_t i : p) {
        g.push_back(std::move(w.Grupy[i]));
        if (i < w.CO2Grup.size())
            co2.push_back(w.CO2Grup[i]);
    }
    w.Grupy = std::move(g);
    // The new list is taken only when every group had a figure; surplus figures beyond the last
    // group are dropped.
    if (co2.size() == w.Grupy.size())
        w.CO2Grup = std::move(co2);
}

std::unique_ptr<TRekEkranStat2> wiersz(Rodzaj r, const TRekEkran *w, const QString &podpis)
{
    auto x = std::make_unique<TRekEkranStat2>();
    x->R = r;
    x->Wiersz = w;
    x->Podpis = podpis;
    return x;
}

// The subtotal of the vehicle rows [od, do_) built on `naglowek`'s vehicle.
std::unique_ptr<TRekEkranStat2> suma(const TRekEkranStat2 &naglowek, const TArkusz &a,
                                     std::size_t od, std::size_t do_)
{
    // The row still points at the block's first vehicle, but the sums go into a separate TRekEkran
    // that the row owns, so that vehicle's own figures stay untouched.
    auto x = wiersz(Suma, naglowek.Wiersz, naglowek.Podpis);
    auto s = std::make_unique<TRekEkran>();
    const TRekEkran &v = *naglowek.Wiersz;
    s->IdPojazdu = v.IdPojazdu;
    s->NazwaPojazdu = v.NazwaPojazdu;
    s->TP1 = v.TP1;
    s->StawkaWebasto = v.StawkaWebasto;
    s->StawkaAgregatu = v.StawkaAgregatu;
    s->Norma = v.Norma;
    s->NumerWebasto = v.NumerWebasto;
    s->NumerAgregat = v.NumerAgregat;
    s->OpisyWejsc = v.OpisyWejsc;
    EVObliczenia::ZerujPodsumowanie(s->Podsumowanie);
    // The groups are recreated empty, with only name and colours taken over, ready to be added to.
    for (const auto &g : v.Grupy) {
        auto z = std::make_unique<TRekEV_PodsumowanieOgolne>();
        EVObliczenia::ZerujPodsumowanie(*z);
        z->UstawNazwaGrupy(g->NazwaGrupy());
        z->UstawKolorGrupy(g->KolorGrupy());
        z->UstawKolorNapisuGrupy(g->KolorNapisuGrupy());
        s->Grupy.push_back(std::move(z));
    }
    s->CO2Grup.assign(s->Grupy.size(), 0);
    for (std::size_t i = od; i < do_; ++i) {
        if (a[i]->R != Pojazd)
            continue;
        const TRekEkran &w = *a[i]->Wiersz;
        // Groups are matched by index, not by name. This relies on the sorted lists and on the
        // block holding one signature. The size checks guard the access to both lists.
        for (std::size_t g = 0; g < s->Grupy.size() && g < w.Grupy.size(); ++g) {
            EVObliczenia::DodajPodsumowanie(*s->Grupy[g], *w.Grupy[g]);
            if (g < w.CO2Grup.size())
                s->CO2Grup[g] += w.CO2Grup[g];
        }
        // The whole-period total is added from the vehicles' own totals, not from their groups, so
        // it also holds for a block without groups.
        EVObliczenia::DodajPodsumowanie(s->Podsumowanie, w.Podsumowanie);
        s->CO2 += w.CO2;
    }
    x->Sumy = std::move(s);
    return x;
}

// The value of a statistic on a vehicle or subtotal row as the sheet shows it.
QString wartosc(int id, const TRekEkran &w, int grupa, bool nasumie, const TKontekst &k)
{
    // Tested before everything else, so on a subtotal id 61 gives an empty text and not the single
    // space of a vehicle row.
    if (nasumie && !naSumie(id))
        return QString();
    if (id == 61)
        return QStringLiteral(" ");
    if (id >= 62 && id <= 69)
        return QString();
    const auto &s = grupa >= 0 ? *w.Grupy[std::size_t(grupa)] : w.Podsumowanie;
    // Ids 32 to 43 stand for inputs 1 to 12, so id 32 reads input 1 and id 43 input 12. The text
    // is the time switched on, then the counts of switching on and off.
    if (id >= 32 && id <= 43) {
        const TStatystykaWejscia st = s.StatystykaWejscia(id - 31);
        return velmo::fromCp1250(Robocze::CzasTrwaniaTekst(st.CzasWlaczenia)) + " / "
               + QString::number(st.Wlaczenia) + " / " + QString::number(st.Wylaczenia);
    }
    // Works on a copy because the sheet's own BezJednostek overrides the one inside the shared
    // cell context.
    EV_RStat_Obliczenia::TKontekstKomorek kk = k.Komorki;
    kk.BezJednostek = k.BezJednostek;
    return EV_RStat_Obliczenia::TekstKomorki(id, w, grupa, kk).Tekst;
}

} // namespace

bool KolumnaArkusza(int id, const std::function<bool(int)> &pokazana)
{
    // Column 0 is refused here since Buduj puts it at the front of the map itself.
    if (id < 1 || id >= EV_RStat_Obliczenia::kLiczbaKolumn)
        return false;
    if (std::find(std::begin(kWykluczone), std::end(kWykluczone), id) != std::end(kWykluczone))
        return false;
    // Without a predicate every remaining statistic counts as shown.
    return !pokazana || pokazana(id);
}

void Buduj(TArkusz &arkusz, ListaWierszy &wiersze, const std::function<bool(int)> &pokazana)
{
    arkusz.clear();
    for (auto &w : wiersze) {
        sortujGrupy(*w);
        arkusz.push_back(wiersz(Pojazd, w.get(), podpis(*w)));
    }
    // Stable, so vehicles of one block stay in the order they were added.
    std::stable_sort(arkusz.begin(), arkusz.end(),
                     [](const auto &a, const auto &b) { return a->Podpis < b->Podpis; });
    // a header in front of every run of one signature
    {
        TArkusz z;
        bool pierwszy = true;
        QString poprzedni;
        for (auto &x : arkusz) {
            // The flag is needed because an empty first signature equals the initial empty
            // poprzedni and would otherwise get no header.
            if (pierwszy || x->Podpis != poprzedni)
                z.push_back(wiersz(Naglowek, x->Wiersz, x->Podpis));
            pierwszy = false;
            // Must be read before the move below, which leaves x null.
            poprzedni = x->Podpis;
            z.push_back(std::move(x));
        }
        arkusz = std::move(z);
    }
    if (!arkusz.empty())
        arkusz.insert(arkusz.begin(),
                      wiersz(Tytul, arkusz.front()->Wiersz, arkusz.front()->Podpis));
    // subtotals: in front of each header that closes a block of vehicles, and after the last
    {
        // The subtotals are gathered in a separate list first, because suma reads the sheet by
        // index and inserting on the way would shift the positions. For title, header, X, X,
        // header, Y the blocks are [2, 4) and [5, 6).
        TArkusz z;
        std::size_t odBloku = 0; // the first vehicle row of the current block in `arkusz`
        std::size_t naglowek = 0;
        bool sa = false;
        for (std::size_t i = 0; i < arkusz.size(); ++i) {
            if (arkusz[i]->R == Naglowek) {
                if (sa)
                    z.push_back(suma(*arkusz[naglowek], arkusz, odBloku, i));
                naglowek = i;
                odBloku = i + 1;
                sa = false;
            } else if (arkusz[i]->R == Pojazd) {
                sa = true;
            }
        }
        if (sa)
            z.push_back(suma(*arkusz[naglowek], arkusz, odBloku, arkusz.size()));
        // merge: each subtotal goes in front of the header that follows its block
        TArkusz wynik;
        std::size_t s = 0;
        bool byl = false;
        for (auto &x : arkusz) {
            if (x->R == Naglowek) {
                // The first header has no block before it, so it takes no subtotal. The example
                // becomes title, header, X, X, subtotal, header, Y, subtotal, the last one added
                // after the loop.
                if (byl && s < z.size())
                    wynik.push_back(std::move(z[s++]));
                byl = true;
            }
            wynik.push_back(std::move(x));
        }
        while (s < z.size())
            wynik.push_back(std::move(z[s++]));
        arkusz = std::move(wynik);
    }
    // the columns: "Całość" and one per group of the widest vehicle, for every statistic
    std::size_t n = 0;
    for (const auto &w : wiersze)
        n = std::max(n, w->Grupy.size());
    std::vector<TWpisKolumny> mapa{{-1, 0}};
    for (int id = 1; id < EV_RStat_Obliczenia::kLiczbaKolumn; ++id) {
        if (!KolumnaArkusza(id, pokazana))
            continue;
        // The cast to int matters: compared with an unsigned n, -1 would become huge and the loop
        // would never start. With n = 2, statistic 3 yields {-1, 3}, {0, 3}, {1, 3}. At
        // kMaksKolumn entries the rest is dropped, possibly in the middle of a statistic.
        for (int g = -1; g < int(n); ++g)
            if (mapa.size() < std::size_t(kMaksKolumn))
                mapa.push_back({g, id});
    }
    for (auto &x : arkusz)
        x->Mapa = mapa;
}

int LiczbaKolumn(const TArkusz &arkusz)
{
    // Every row carries the same map, so the first one speaks for the sheet.
    return arkusz.empty() ? 0 : int(arkusz.front()->Mapa.size());
}

void Komorka(const TArkusz &arkusz, int kolumna, int wiersz, const TKontekst &k, TKomorkaDruku &c)
{
    // Set before the range checks, so a cell outside the sheet still gets a plain white look.
    c.Rozmiar = 10;
    c.Tlo = velmo::kKolorBialy;
    c.Kolor = velmo::kKolorCzarny;
    if (wiersz < 0 || std::size_t(wiersz) >= arkusz.size())
        return;
    const TRekEkranStat2 &r = *arkusz[std::size_t(wiersz)];
    if (kolumna < 0 || std::size_t(kolumna) >= r.Mapa.size())
        return;
    const TWpisKolumny m = r.Mapa[std::size_t(kolumna)];
    const TRekEkran &w = r.R == Suma && r.Sumy ? *r.Sumy : *r.Wiersz;
    switch (r.R) {
    case Tytul:
        // The shade follows the statistic's id, not the display position, so all columns of one
        // statistic share it.
        c.Tlo = m.Kolumna % 2 ? Robocze::SkalujKolor(kTloNaglowka, 80) : kTloNaglowka;
        c.Kolor = velmo::kKolorBialy;
        if (m.Kolumna == 0)
            c.Tekst = QStringLiteral("Pojazd");
        else if (m.Grupa == -1)
            c.Tekst = QString::fromUtf8(tytul(m.Kolumna));
        return;
    case Naglowek:
        c.Tlo = kTloNaglowka;
        c.Kolor = velmo::kKolorBialy;
        if (m.Kolumna == 0)
            return;
        if (m.Grupa == -1) {
            c.Tekst = QStringLiteral("Całość");
        } else if (std::size_t(m.Grupa) < w.Grupy.size()) {
            const TRekEV_PodsumowanieOgolne &g = *w.Grupy[std::size_t(m.Grupa)];
            c.Tekst = velmo::fromCp1250(g.NazwaGrupy());
            c.Tlo = g.KolorGrupy();
            c.Kolor = g.KolorNapisuGrupy();
        }
        return;
    case Suma:
    case Pojazd:
        if (r.R == Suma)
            c.Tlo = kTloSumy;
        if (m.Kolumna == 0) {
            c.Tekst = r.R == Suma ? QStringLiteral("Podsumowanie") : w.NazwaPojazdu;
            return;
        }
        // The map is as wide as the vehicle with the most groups. With three groups there and one
        // here, the columns of groups 1 and 2 stay blank. wartosc indexes the group without a
        // check and depends on this test.
        if (m.Grupa >= 0 && std::size_t(m.Grupa) >= w.Grupy.size())
            return;
        c.Tekst = wartosc(m.Kolumna, w, m.Grupa, r.R == Suma, k);
        return;
    }
}

} // namespace EV_RStat_Statystyka2
