/*
 * Adds interval rows up by definition for the whole period, each week and each day, and presents
 * the result as a grid that can be painted. ObliczPodsumowanieOkresow creates the groups and their
 * accumulators, and BudujWierszePodsumowania then flattens them into lines and picks the visible
 * columns. The lines point into the accumulators, so they must be built again after each new
 * computation, before a cell is read. Painting asks for each cell's text and colours and keeps no
 * state of its own.
 */
#include "reporting/intervals/EV_RPrzedz_Podsumowanie.h"

#include "core/Cp1250.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <stdexcept>

namespace EV_RPrzedz {

using velmo::kolorRGB;
using velmo::TColor;

namespace {

constexpr TColor kTloCalosci = kolorRGB(255, 254, 253);
constexpr TColor kTloTygodnia = kolorRGB(240, 246, 235);
constexpr TColor kTloDnia1 = kolorRGB(250, 246, 235); // Monday, Wednesday, Friday
constexpr TColor kTloDnia2 = kolorRGB(240, 236, 225); // Tuesday, Thursday, Saturday
constexpr TColor kTloNiedzieli = kolorRGB(255, 234, 232);
constexpr TColor kTloNaglowka = kolorRGB(242, 0, 71);
constexpr TColor kBialy = kolorRGB(255, 255, 255);

TColor tloDnia(std::int32_t dzien)
{
    // The weekday runs from 1 for Monday to 7 for Sunday.
    switch (Robocze::DzienTygodnia(TDateTime(dzien))) {
    case 7:
        return kTloNiedzieli;
    case 2:
    case 4:
    case 6:
        return kTloDnia2;
    default:
        return kTloDnia1;
    }
}

QString q(const QByteArray &b)
{
    return velmo::fromCp1250(b);
}

QString jednostkaZuzycia(std::int32_t rodzaj)
{
    // Must agree with ZakonczAkumulator, which divides by driving time for kind 14 and by distance
    // for other kinds.
    return rodzaj == 14 ? QStringLiteral("L/h") : QStringLiteral("L/100km");
}

// Finds the definition's sums by address, not by name, and creates them on first use, so they
// stand in the order in which the rows first bring them. Each accumulator is allocated separately,
// so its address survives the growth of the list.
TAkumulatorPrzedzialow &akumulator(TGrupaOkresu &g, const TRekDefPrzedzialu *d)
{
    for (auto &a : g.Sumy)
        if (a->Definicja == d)
            return *a;
    auto a = std::make_unique<TAkumulatorPrzedzialow>();
    a->Definicja = d;
    EVObliczenia::ZerujPodsumowanie(a->Podsumowanie);
    g.Sumy.push_back(std::move(a));
    return *g.Sumy.back();
}

} // namespace

QString NaglowekKolumnyPodsumowania(int kolumna)
{
    // The position in this table is the column number used in Kolejnosc and in the switch of
    // TekstKomorkiPodsumowania, so all three have to change together.
    static const char *const kNaglowki[kKolumnyPodsumowania]
            = {"Okres",       "Nazwa",         "Ilość",         "Czas",
               "Jazda",       "Dystans",       "V śred.",       "V max",
               "Zużycie",     "Zużycie śred.", "Zużycie (can)", "Zużycie śred (can)",
               "Zatankowano", "Ubyło"};
    if (kolumna < 0 || kolumna >= kKolumnyPodsumowania)
        return QString();
    return QString::fromUtf8(kNaglowki[kolumna]);
}

void DodajDoAkumulatora(TAkumulatorPrzedzialow &a, const TRekPrzedzial &p)
{
    ++a.Liczba;
    // Here -1 means that no kind has been seen yet and -2 that kinds are mixed. Kinds 3, 3, 14
    // lead to 3, 3, -2, and -2 stays whatever follows.
    if (a.RodzajPojazdu == -1)
        a.RodzajPojazdu = p.RodzajPojazdu;
    else if (a.RodzajPojazdu != -2 && a.RodzajPojazdu != p.RodzajPojazdu)
        a.RodzajPojazdu = -2;
    TRekEV_PodsumowanieOgolne &s = a.Podsumowanie;
    const TRekEV_PodsumowanieOgolne &w = p.Podsumowanie;
    // Zero counts as not set, so the first row always supplies the start; the end works the same
    // way.
    if (s.Poczatek() == 0 || s.Poczatek() > w.Poczatek())
        s.UstawPoczatek(w.Poczatek());
    if (s.Koniec() == 0 || s.Koniec() < w.Koniec())
        s.UstawKoniec(w.Koniec());
    // Adds the rows' own durations, so gaps between rows are not counted and overlapping rows
    // count twice. It is therefore not the distance from start to end.
    s.UstawCzasOkresu(s.CzasOkresu() + w.CzasOkresu());
    s.UstawCzasJazdy(s.CzasJazdy() + w.CzasJazdy());
    s.UstawDystans(s.Dystans() + w.Dystans());
    s.UstawZuzyciePoziom(s.ZuzyciePoziom() + w.ZuzyciePoziom());
    s.UstawZuzycieLicznik(s.ZuzycieLicznik() + w.ZuzycieLicznik());
    s.UstawTankowania(s.Tankowania() + w.Tankowania());
    s.UstawUbytki(s.Ubytki() + w.Ubytki());
    s.UstawMaxPredkosc(std::max(s.MaxPredkosc(), w.MaxPredkosc()));
}

// Derives the averages from the totals, since averages of single rows cannot be added. Call it
// after the last row has been added.
void ZakonczAkumulator(TAkumulatorPrzedzialow &a)
{
    const TRekEV_PodsumowanieOgolne &s = a.Podsumowanie;
    const std::int64_t m = Robocze::RoznicaMinut(s.CzasJazdy());
    a.SrednieZuzycie = a.SrednieZuzycieCAN = 0;
    // Litres per hour of driving: 30 L in 90 minutes give 30 / 90 * 60 = 20. With no full minute
    // the averages stay 0.
    if (a.RodzajPojazdu == 14) {
        if (m > 0) {
            a.SrednieZuzycie = s.ZuzyciePoziom() / double(m) * 60;
            a.SrednieZuzycieCAN = s.ZuzycieLicznik() / double(m) * 60;
        }
    } else if (a.RodzajPojazdu != -2) {
        // The distance is in metres, so 150000 makes 1.5 hundreds of kilometres and 45 L give 30
        // L/100km. Mixed kinds skip both formulas and keep 0.
        const double setki = s.Dystans() / 100000.0;
        if (setki > 0) {
            a.SrednieZuzycie = s.ZuzyciePoziom() / setki;
            a.SrednieZuzycieCAN = s.ZuzycieLicznik() / setki;
        }
    }
    a.SredniaPredkosc = 0;
    const std::int64_t d = s.Dystans();
    // Up to 1000000 m the product is formed first: 100000 m in 75 minutes give 80000 / 1000 = 80.
    // Longer distances are divided first, which cuts off the fraction of metres per minute:
    // 1500000 m in 1000 minutes give 1500 * 60 / 1000 = 90.
    if (m > 0)
        a.SredniaPredkosc = std::int32_t(d < 1000001 ? (d * 60 / m) / 1000 : ((d / m) * 60) / 1000);
}

TPodsumowanieOkresow::TPodsumowanieOkresow()
{
    // Until lines are built, all columns are listed in their natural order.
    for (int i = 0; i < kKolumnyPodsumowania; ++i)
        Kolejnosc.push_back(i);
}

void TPodsumowanieOkresow::WyczyscOkresy()
{
    Grupy.clear();
}

void TPodsumowanieOkresow::WyczyscPodsumowanie()
{
    Linie.clear();
}

void TPodsumowanieOkresow::ObliczPodsumowanieOkresow(const ListaPrzedzialow &rows,
                                                     TDateTime pierwszyDzien,
                                                     TDateTime ostatniDzien)
{
    WyczyscOkresy();
    const std::int32_t od = std::int32_t(std::floor(pierwszyDzien));
    const std::int32_t do_ = std::int32_t(std::floor(ostatniDzien));
    auto calosc = std::make_unique<TGrupaOkresu>();
    calosc->Rodzaj = kCalosc;
    calosc->PierwszyDzien = od;
    // The end differs by kind: the whole period stores its last day, a week the day after its
    // Sunday, and a day stores 0 because it is matched by its first day alone.
    calosc->KoniecDnia = do_;
    calosc->Tlo = kTloCalosci;
    // Has to be the first group, since the rows are added to the whole through Grupy.front().
    Grupy.push_back(std::move(calosc));
    for (std::int32_t d = od; d <= do_; ++d) {
        const int tydzien = Robocze::TydzienRoku(TDateTime(d));
        // A week starts at the first day of the period and wherever the week number changes, so
        // each week stands directly before its days.
        if (d == od || tydzien != Robocze::TydzienRoku(TDateTime(d - 1))) {
            auto t = std::make_unique<TGrupaOkresu>();
            t->Rodzaj = kTydzien;
            // Goes back to Monday, possibly before the period. Day 45000 is a Wednesday, so the
            // week runs from 44998 up to, but not including, 45005.
            t->PierwszyDzien = d - (Robocze::DzienTygodnia(TDateTime(d)) - 1);
            t->KoniecDnia = t->PierwszyDzien + 7;
            t->Tydzien = tydzien;
            t->Tlo = kTloTygodnia;
            Grupy.push_back(std::move(t));
        }
        auto g = std::make_unique<TGrupaOkresu>();
        g->Rodzaj = kDzien;
        g->PierwszyDzien = d;
        g->KoniecDnia = 0;
        g->Tlo = tloDnia(d);
        Grupy.push_back(std::move(g));
    }
    for (const auto &p : rows) {
        // The starting day alone decides: a row from 23:50 to 02:00 counts fully on the first of
        // the two days. A row starting outside the period finds no day group but still counts in
        // the whole.
        const std::int32_t dzien = std::int32_t(std::floor(p->ZdarzeniePoczatku->Czas()));
        DodajDoAkumulatora(akumulator(*Grupy.front(), p->Definicja), *p);
        for (auto &g : Grupy)
            if (g->Rodzaj == kTydzien && g->PierwszyDzien <= dzien && dzien < g->KoniecDnia) {
                DodajDoAkumulatora(akumulator(*g, p->Definicja), *p);
                break;
            }
        for (auto &g : Grupy)
            if (g->Rodzaj == kDzien && g->PierwszyDzien == dzien) {
                DodajDoAkumulatora(akumulator(*g, p->Definicja), *p);
                break;
            }
    }
    // Only now are all rows added; averages taken earlier would cover part of them.
    for (auto &g : Grupy)
        for (auto &a : g->Sumy)
            ZakonczAkumulator(*a);
}

void TPodsumowanieOkresow::BudujWierszePodsumowania(const TRekOpcjePrzedz &opcje)
{
    WyczyscPodsumowanie();
    for (const auto &g : Grupy) {
        TLiniaPodsumowania h;
        h.Rodzaj = g->Rodzaj == kCalosc    ? kLiniaCalosci
                   : g->Rodzaj == kTydzien ? kLiniaTygodnia
                                           : kLiniaDnia;
        h.Dzien = g->Rodzaj == kCalosc ? 0 : g->PierwszyDzien;
        h.Tlo = g->Tlo;
        h.Tekst = g->Tekst;
        Linie.push_back(h);
        for (std::size_t i = 0; i < g->Sumy.size(); ++i) {
            TLiniaPodsumowania l;
            l.Rodzaj = kLiniaSum;
            // A borrowed pointer, valid until the groups are cleared or computed again.
            l.Akumulator = g->Sumy[i].get();
            l.Indeks = int(i);
            l.Tlo = g->Tlo;
            l.Tekst = g->Tekst;
            Linie.push_back(l);
        }
    }
    // Every build resets the order, which discards moves made with PrzesunKolumne. With only LKM
    // switched on the columns are 0, 1, 2, 5, 6, 7.
    Kolejnosc = {0, 1, 2};
    if (opcje.przelacznik(TRekOpcjePrzedz::Czas))
        Kolejnosc.insert(Kolejnosc.end(), {3, 4});
    if (opcje.przelacznik(TRekOpcjePrzedz::LKM))
        Kolejnosc.push_back(5);
    Kolejnosc.insert(Kolejnosc.end(), {6, 7});
    if (opcje.przelacznik(TRekOpcjePrzedz::Pal))
        Kolejnosc.insert(Kolejnosc.end(), {8, 9, 10, 11, 12, 13});
}

TKomorkaPodsumowania TPodsumowanieOkresow::TekstKomorkiPodsumowania(int c, int r) const
{
    // A wrong column throws, whereas a row beyond the last line gives an empty white cell.
    if (c < 0 || c >= int(Kolejnosc.size()))
        throw std::out_of_range("summary column");
    // c is the place on screen and L the column number, so the contents follow a column that has
    // been moved.
    const int L = Kolejnosc[std::size_t(c)];
    TKomorkaPodsumowania k;
    if (r == 0) {
        k.Tlo = kTloNaglowka;
        k.Czcionka = kBialy;
        k.Tekst = NaglowekKolumnyPodsumowania(L);
        return k;
    }
    if (r - 1 >= int(Linie.size()) || r < 0) {
        k.Tlo = kBialy;
        return k;
    }
    const TLiniaPodsumowania &l = Linie[std::size_t(r - 1)];
    k.Tlo = l.Tlo;
    k.Czcionka = l.Tekst;
    // A title line has text only in the period column; its other cells just carry the group's
    // background.
    if (l.Rodzaj != kLiniaSum) {
        if (L != 0)
            return k;
        if (l.Rodzaj == kLiniaDnia)
            k.Tekst = QStringLiteral("  ")
                      + q(Robocze::NazwaDniaKrotka(Robocze::DzienTygodnia(TDateTime(l.Dzien))))
                      + u' ' + q(Robocze::DataTekst(TDateTime(l.Dzien)));
        else if (l.Rodzaj == kLiniaTygodnia)
            k.Tekst = QStringLiteral("Tydzień: ")
                      + QString::number(Robocze::TydzienRoku(TDateTime(l.Dzien)));
        else
            k.Tekst = QStringLiteral("Całość");
        return k;
    }
    // The period is not repeated on a sum line, and this cell keeps the group's colours. The cells
    // after it take the definition's.
    if (L == 0)
        return k;
    const TAkumulatorPrzedzialow &a = *l.Akumulator;
    const TRekEV_PodsumowanieOgolne &s = a.Podsumowanie;
    k.Tlo = TColor(a.Definicja->KT);
    k.Czcionka = TColor(a.Definicja->KN);
    switch (L) {
    case 1:
        k.Tekst = a.Definicja->NZ;
        break;
    case 2:
        k.Tekst = QString::number(a.Liczba);
        break;
    case 3:
        k.Tekst = q(Robocze::CzasTrwaniaTekst(s.CzasOkresu()));
        break;
    case 4:
        k.Tekst = q(Robocze::CzasTrwaniaTekst(s.CzasJazdy()));
        break;
    case 5:
        k.Tekst = q(Robocze::DystansTekst(s.Dystans())) + QStringLiteral("km");
        break;
    case 6:
        k.Tekst = QString::number(a.SredniaPredkosc) + QStringLiteral("km/h");
        break;
    case 7:
        k.Tekst = QString::number(s.MaxPredkosc()) + QStringLiteral("km/h");
        break;
    case 8:
        k.Tekst = q(Robocze::LiczbaTekst1(s.ZuzyciePoziom())) + u'L';
        break;
    case 9:
        // Mixed kinds have no common unit, so the cell stays empty instead of showing 0.
        if (a.RodzajPojazdu != -2)
            k.Tekst = q(Robocze::LiczbaTekst1(a.SrednieZuzycie))
                      + jednostkaZuzycia(a.RodzajPojazdu);
        break;
    case 10:
        k.Tekst = q(Robocze::LiczbaTekst1(s.ZuzycieLicznik())) + u'L';
        break;
    case 11:
        if (a.RodzajPojazdu != -2)
            k.Tekst = q(Robocze::LiczbaTekst1(a.SrednieZuzycieCAN))
                      + jednostkaZuzycia(a.RodzajPojazdu);
        break;
    case 12:
        k.Tekst = q(Robocze::LiczbaTekst1(s.Tankowania())) + u'L';
        break;
    case 13:
        k.Tekst = q(Robocze::LiczbaTekst1(s.Ubytki())) + u'L';
        break;
    default:
        break;
    }
    return k;
}

namespace {

void gradientPionowy(QPainter &p, const QRect &rect, TColor gora, TColor dol)
{
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, velmo::toQColor(gora));
    g.setColorAt(1, velmo::toQColor(dol));
    p.fillRect(rect, g);
}

} // namespace

void TPodsumowanieOkresow::RysujKomorke(QPainter &p, const QRect &rect, int c, int r) const
{
    TKomorkaPodsumowania k;
    bool blad = false;
    // An exception must not escape into the painting code, so an invalid column is drawn as
    // "error" on white.
    try {
        k = TekstKomorkiPodsumowania(c, r);
    } catch (const std::exception &) {
        blad = true;
        k.Tekst = QStringLiteral("error");
        k.Tlo = kBialy;
    }
    QFont font = p.font();
    // setPixelSize needs a positive number, hence the absolute value of the helper's height.
    font.setPixelSize(std::abs(Robocze::WysokoscCzcionki(k.Rozmiar)));
    font.setBold(false);
    // Paired with a restore on both ways out, so the font and pen do not leak into the next cell.
    p.save();
    // A failed cell in row 0 is left to the ordinary drawing below, so its error text is not
    // styled as a header.
    if (r == 0 && !blad) {
        glowny::PogrubCzcionkeSiatki(font);
        p.setFont(font);
        gradientPionowy(p, rect, kolorRGB(199, 0, 66), kolorRGB(242, 0, 71));
        p.setPen(Qt::white);
        p.drawText(rect, Qt::AlignCenter, k.Tekst);
        p.restore();
        return;
    }
    p.setFont(font);
    // Decided by the place on screen, so the shading stays in the first two places when columns
    // are moved. An empty cell gets a flat fill.
    if (c == 0 && !k.Tekst.isEmpty())
        gradientPionowy(p, rect, k.Tlo, Robocze::SkalujKolor(k.Tlo, 95));
    else if (c == 1 && !k.Tekst.isEmpty())
        gradientPionowy(p, rect, Robocze::SkalujKolor(k.Tlo, 80), k.Tlo);
    else
        p.fillRect(rect, velmo::toQColor(k.Tlo));
    p.setPen(velmo::toQColor(k.Czcionka));
    p.drawText(rect.adjusted(1, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, k.Tekst);
    p.restore();
}

void TPodsumowanieOkresow::PrzesunKolumne(int f, int t)
{
    // Invalid positions and a move onto itself leave the order as it is.
    const int n = int(Kolejnosc.size());
    if (f < 0 || f >= n || t < 0 || t >= n || f == t)
        return;
    const int v = Kolejnosc[std::size_t(f)];
    // The target counts after the removal, so the column ends at place t in both directions:
    // moving 0 to 2 in {0, 1, 2, 5} gives {1, 2, 0, 5}.
    Kolejnosc.erase(Kolejnosc.begin() + f);
    Kolejnosc.insert(Kolejnosc.begin() + t, v);
}

} // namespace EV_RPrzedz
