/*
 * Adds up the rows of the trips report into totals and gathers its stops into places. For the
 * totals, LiczSumy makes one pass, WierszePodsumowania picks the item numbers to show, and
 * TekstPodsumowania turns a line's item into a name and a value; the item list and the totals
 * passed to it must belong together. For the places, Licz assigns stops and halts to places by
 * distance, then sorts them. Tekst and Etykieta read the sorted list by position, so an index is
 * good only until the next sort.
 */
#include "reporting/trips/EV_PrzejazdyPodsumowanie.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeLiczby.h"
#include "events/EVObliczeniaLista.h"
#include "events/PomoceEVTacho.h"
#include "maps/CacheGeo.h"
#include "maps/Obsl_Obszary.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace EV_PrzejazdyPodsumowanie {

namespace W = EV_PrzejazdyWiersze;

namespace {

constexpr velmo::TColor kTytul = velmo::kolorRGB(242, 0, 71);
constexpr velmo::TColor kParametr = velmo::kolorRGB(240, 245, 252);
constexpr velmo::TColor kWartosc = velmo::kolorRGB(255, 251, 240);

QString latin(const QByteArray &b)
{
    return QString::fromLatin1(b);
}

QString czas(TDateTime t)
{
    return latin(Robocze::CzasTrwaniaTekst(t));
}

// In days. A row without an end adds no time, though its caller still counts it.
double trwanie(const TRekEkran &w)
{
    return w.MaKoniec() ? w.Koniec.Czas() - w.CzasStartu() : 0;
}

// Only the size is summed, since the caller has already used the sign to choose the direction.
void dodajUderzenie(TUderzenia &u, int v)
{
    ++u.Ilosc;
    u.Suma += std::abs(v);
}

} // namespace

TSumy LiczSumy(const ListaWierszy &rows, bool sluzbPryw, int zrodlo)
{
    TSumy s;
    for (const auto &p : rows) {
        const TRekEkran &w = *p;
        switch (w.Rodzaj) {
        case W::Tankowanie: s.Zatankowano += w.Start.ZmianaPaliwa(); break;
        case W::Ubytek: s.Ubylo += w.Start.ZmianaPaliwa(); break;
        case W::Jazda: {
            ++s.Jazdy;
            s.CzasJazd += trwanie(w);
            // Metres by the chosen counter; a drive still open has no end reading and adds 0.
            const std::int64_t d
                    = w.MaKoniec() ? std::int64_t(EVObliczenia::LicznikWgZrodla(w.Koniec, zrodlo))
                                             - EVObliczenia::LicznikWgZrodla(w.Start, zrodlo)
                                   : 0;
            // This break leaves the switch, so a private drive stays out of the business figures
            // and the activity groups. With the option off, a drive marked private is counted as
            // business too. Either way Jazdy equals Prywatne plus Sluzbowe.
            if (sluzbPryw && w.Prywatny != 0) {
                ++s.Prywatne;
                s.CzasPrywatnych += trwanie(w);
                s.DystansPrywatnych += d;
                break;
            }
            ++s.Sluzbowe;
            s.CzasSluzbowych += trwanie(w);
            s.DystansSluzbowych += d;
            // The groups are kept sorted by name, so a binary search finds the group or the place
            // for a new one: between "Dostawa" and "Serwis", "Montaż" goes in the middle. Drives
            // without an activity text share one group with an empty name.
            auto it = std::lower_bound(s.Grupy.begin(), s.Grupy.end(), w.Aktywnosc,
                                       [](const TRekPodsJSluzb &g, const QString &n) {
                                           return g.Nazwa < n;
                                       });
            if (it == s.Grupy.end() || it->Nazwa != w.Aktywnosc)
                it = s.Grupy.insert(it, TRekPodsJSluzb{w.Aktywnosc, 0, 0, 0});
            ++it->Ilosc;
            it->Czas += trwanie(w);
            it->Dystans += d;
            break;
        }
        case W::Postoj:
            ++s.Postoje;
            s.CzasPostojow += trwanie(w);
            break;
        case W::Zatrzymanie:
            ++s.Zatrzymania;
            s.CzasZatrzyman += trwanie(w);
            break;
        case W::Uderzenie: {
            // Counted even if neither axis adds a reading below; this number decides whether the
            // impact lines are shown.
            ++s.WierszyUderzen;
            const int klasy = w.Start.KlasyPrzeciazen();
            // Two bits per axis: bits 0 and 1 hold the strength for A, bits 2 and 3 for B. A value
            // of 9 (binary 1001) gives sa = 1 and sb = 2.
            const int sa = klasy & 3, sb = (klasy >> 2) & 3;
            const int a = w.Start.PrzeciazenieA(), b = w.Start.PrzeciazenieB();
            // Strength 0 means no impact on that axis, and the sign picks the direction: a = -120
            // with sa = 1 adds 120 to Tyl at slot 0. One row can add to two directions.
            if (sa >= 1 && a != 0)
                dodajUderzenie(s.Uderzenia[a > 0 ? Przod : Tyl][std::size_t(sa - 1)], a);
            if (sb >= 1 && b != 0)
                dodajUderzenie(s.Uderzenia[b > 0 ? Prawo : Lewo][std::size_t(sb - 1)], b);
            break;
        }
        default: break;
        }
    }
    return s;
}

std::vector<int> WierszePodsumowania(const TSumy &s, bool tankowanie, bool ubytki, bool sluzbPryw)
{
    // The numbers are fixed item codes shared with parametr and wartosc. Codes from kPierwszaGrupa
    // up carry the group's index: 27 is the first group, 28 the second.
    std::vector<int> r = {1, 2, 3, 4, 5, 6};
    if (tankowanie)
        r.push_back(7);
    if (ubytki)
        r.push_back(8);
    if (s.WierszyUderzen > 0) {
        r.push_back(kSeparator);
        for (int i = 9; i <= 20; ++i)
            r.push_back(i);
    }
    if (sluzbPryw && s.Sluzbowe > 0) {
        r.push_back(kSeparator);
        for (int i = 21; i <= 26; ++i)
            r.push_back(i);
    }
    // the fixed table held 32 groups; every group is listed here
    for (std::size_t g = 0; g < s.Grupy.size(); ++g)
        r.push_back(kPierwszaGrupa + int(g));
    return r;
}

QString TekstUderzenia(const TUderzenia &u)
{
    // The mean is a whole-number division: readings of 100 and 105 sum to 205 and give 102. With
    // no impacts the text is just "0", which also avoids dividing by zero.
    QString t = QString::number(u.Ilosc);
    if (u.Ilosc > 0)
        t += QStringLiteral(" (") + PomoceEV::TekstPrzeciazenia(u.Suma / u.Ilosc) + u')';
    return t;
}

namespace {

QString parametr(int item, const TSumy &s)
{
    // Indexed by item code, so the order must match wartosc and the Kierunek enum. Entry 0 is the
    // separator's empty name, and the 27 entries end where the group codes begin.
    static const char *const kNazwy[] = {
            "", "Jazdy: ilość", "Jazdy: czas", "Postoje: ilość", "Postoje: czas",
            "Zatrzymania: ilość", "Zatrzymania: czas", "Zatankowano", "Ubyło",
            "Uderzenie: Przód słabe", "Uderzenie: Przód średnie", "Uderzenie: Przód silne",
            "Uderzenie: Tył słabe", "Uderzenie: Tył średnie", "Uderzenie: Tył silne",
            "Uderzenie: Prawo słabe", "Uderzenie: Prawo średnie", "Uderzenie: Prawo silne",
            "Uderzenie: Lewo słabe", "Uderzenie: Lewo średnie", "Uderzenie: Lewo silne",
            "Prywatne: ilość", "Prywatne: czas", "Prywatne: dystans", "Służbowe: ilość",
            "Służbowe: czas", "Służbowe: dystans"};
    if (item >= 0 && item < kPierwszaGrupa)
        return QString::fromUtf8(kNazwy[item]);
    const std::size_t g = std::size_t(item - kPierwszaGrupa);
    return g < s.Grupy.size() ? QStringLiteral("   ") + s.Grupy[g].Nazwa : QString();
}

QString wartosc(int item, const TSumy &s)
{
    // Items 1 to 6 go blank at zero through these two helpers, whereas the private and business
    // items 21 to 26 show their zeros.
    auto licznik = [](std::int32_t n) { return n > 0 ? QString::number(n) : QString(); };
    auto okres = [](TDateTime t) { return t > 0 ? czas(t) : QString(); };
    switch (item) {
    case 0: return {};
    case 1: return licznik(s.Jazdy);
    case 2: return okres(s.CzasJazd);
    case 3: return licznik(s.Postoje);
    case 4: return okres(s.CzasPostojow);
    case 5: return licznik(s.Zatrzymania);
    case 6: return okres(s.CzasZatrzyman);
    case 7: return s.Zatankowano > 0 ? latin(Robocze::LiczbaTekst1(s.Zatankowano)) + u'L' : QString();
    case 8: return s.Ubylo > 0 ? latin(Robocze::LiczbaTekst1(s.Ubylo)) + u'L' : QString();
    case 21: return QString::number(s.Prywatne);
    case 22: return czas(s.CzasPrywatnych);
    case 23: return latin(Robocze::DystansTekst(s.DystansPrywatnych)) + QStringLiteral("km");
    case 24: return QString::number(s.Sluzbowe);
    case 25: return czas(s.CzasSluzbowych);
    case 26: return latin(Robocze::DystansTekst(s.DystansSluzbowych)) + QStringLiteral("km");
    default: break;
    }
    if (item >= 9 && item <= 20) {
        // Three strengths per direction: item 14 gives (14 - 9) / 3 = 1, Tyl, and (14 - 9) % 3 =
        // 2, the strongest, in line with its name "Uderzenie: Tył silne".
        const int k = (item - 9) / 3, sila = (item - 9) % 3;
        return TekstUderzenia(s.Uderzenia[std::size_t(k)][std::size_t(sila)]);
    }
    const std::size_t g = std::size_t(item - kPierwszaGrupa);
    // An item below the first group makes g wrap to a huge number; both tests stand before the
    // access.
    if (item < kPierwszaGrupa || g >= s.Grupy.size())
        return {};
    return QString::number(s.Grupy[g].Ilosc) + QStringLiteral(" / ") + czas(s.Grupy[g].Czas);
}

} // namespace

TKomorkaDruku TekstPodsumowania(const TSumy &s, const std::vector<int> &linie, int kolumna, int linia)
{
    TKomorkaDruku k;
    k.Rozmiar = 10;
    if (linia == 0) {
        k.Tekst = kolumna == 0 ? QStringLiteral("Parametr") : QStringLiteral("Wartość");
        k.Tlo = kTytul;
        k.Kolor = velmo::kKolorBialy;
        return k;
    }
    k.Tlo = kolumna == 0 ? kParametr : kWartosc;
    // A line past the list still gets its background, so spare grid rows look like the rest.
    if (linia < 1 || std::size_t(linia) > linie.size())
        return k;
    const int item = linie[std::size_t(linia - 1)];
    k.Tekst = kolumna == 0 ? parametr(item, s) : wartosc(item, s);
    return k;
}

// --- the stop places ---------------------------------------------------------------------------

TUslugiMiejsc TUslugiMiejsc::Programu()
{
    TUslugiMiejsc u;
    // The callbacks take latitude first, but the address store and the areas take longitude first,
    // hence the swapped arguments here and below.
    u.Adres = [](double szer, double dl) {
        return cacheGeoGlowny().AdresZWspolrzednych(dl, szer).PelnyAdres;
    };
    // Held by a shared pointer because std::function has to be copyable; copies of the callback
    // use the same area object, which lives as long as the last of them.
    auto obszary = std::make_shared<TOObsl_Obszary>();
    obszary->WczytajObszary(false);
    u.Obszary = [obszary](double szer, double dl) { return obszary->NazwyObszarowPunktu(dl, szer); };
    return u;
}

int TMiejscaPostojow::miejsce(double szer, double dl, int promienM, const TUslugiMiejsc &u)
{
    const velmo::GeoPoint p{szer, dl};
    // The first place near enough wins, not the nearest, and a place keeps the position of its
    // first stop. The result therefore depends on row order.
    for (std::size_t i = 0; i < Miejsca.size(); ++i) {
        TRekPostojMiejsce &m = Miejsca[i];
        const double metry = std::round(Robocze::OdlegloscKm(velmo::GeoPoint{m.Szerokosc, m.Dlugosc}, p) * 1000);
        // Whole metres and a strict comparison: with a radius of 500, a distance of 499.4 joins
        // the place, while 499.6 rounds to 500 and does not.
        if (metry < promienM) {
            // A place that had no area names gets another try with the position of the current
            // stop.
            if (m.Obszary.isEmpty() && u.Obszary)
                m.Obszary = u.Obszary(szer, dl).left(100);
            return int(i);
        }
    }
    // The address is asked for only when no place is near, so later stops at a known place cost no
    // lookup.
    const QString adres = u.Adres ? u.Adres(szer, dl) : QString();
    if (adres.isEmpty())
        return -1;
    TRekPostojMiejsce m;
    m.Szerokosc = szer;
    m.Dlugosc = dl;
    m.Adres = adres;
    m.Obszary = u.Obszary ? u.Obszary(szer, dl).left(100) : QString();
    Miejsca.push_back(std::move(m));
    return int(Miejsca.size()) - 1;
}

void TMiejscaPostojow::Licz(const ListaWierszy &rows, int promienM, const TUslugiMiejsc &u)
{
    Miejsca.clear();
    for (const auto &p : rows) {
        const TRekEkran &w = *p;
        if (w.Rodzaj != W::Postoj && w.Rodzaj != W::Zatrzymanie)
            continue;
        const int i = miejsce(w.Start.Szerokosc(), w.Start.Dlugosc(), promienM, u);
        if (i < 0)
            continue;
        // The reference holds only for this pass, as the next call to miejsce may grow the vector.
        TRekPostojMiejsce &m = Miejsca[std::size_t(i)];
        if (w.Rodzaj == W::Postoj) {
            ++m.Postoje;
            m.CzasPostojow += trwanie(w);
        } else {
            ++m.Zatrzymania;
            m.CzasZatrzyman += trwanie(w);
        }
    }
    // Sorting has to wait until the loop is done, because miejsce searches the places in the order
    // they were found.
    Sortuj();
}

void TMiejscaPostojow::Sortuj()
{
    const int k = Klucz;
    // Equal counts or times fall back to the address. Any key other than 1 and 2 compares stop and
    // halt time together, so the two time columns sort alike.
    auto mniej = [k](const TRekPostojMiejsce &a, const TRekPostojMiejsce &b) {
        if (k == 2) {
            const std::int64_t x = std::int64_t(a.Postoje) + a.Zatrzymania,
                               y = std::int64_t(b.Postoje) + b.Zatrzymania;
            if (x != y)
                return x < y;
        } else if (k != 1) {
            const double x = a.CzasPostojow + a.CzasZatrzyman, y = b.CzasPostojow + b.CzasZatrzyman;
            if (x != y)
                return x < y;
        }
        return a.Adres < b.Adres;
    };
    std::stable_sort(Miejsca.begin(), Miejsca.end(), mniej);
    // The whole list is turned round, ties included, so among equal counts the addresses then run
    // backwards.
    if (Malejaco)
        std::reverse(Miejsca.begin(), Miejsca.end());
}

void TMiejscaPostojow::KliknijTytul(int kolumna)
{
    // Key is column plus one. From the default key 2, a press on column 1 flips to ascending; a
    // press on column 2 then sets key 3, descending. Going from column 2 to 3 is a change of key
    // and does not flip.
    if (kolumna + 1 == Klucz) {
        Malejaco = !Malejaco;
    } else {
        Klucz = kolumna + 1;
        Malejaco = true;
    }
    Sortuj();
}

TKomorkaDruku TMiejscaPostojow::Tekst(int kolumna, int wiersz) const
{
    TKomorkaDruku k;
    k.Rozmiar = 10;
    if (wiersz == 0) {
        static const char *const kTytuly[] = {"Lokalizacja", "Ilość", "Czas postojów",
                                              "Czas zatrzymań", "Obszar"};
        if (kolumna >= 0 && kolumna < 5)
            k.Tekst = QString::fromUtf8(kTytuly[kolumna]);
        k.Tlo = kTytul;
        k.Kolor = velmo::kKolorBialy;
        return k;
    }
    k.Tlo = kWartosc;
    // An empty list still has one grid row by LiczbaWierszy, and it ends here as a blank coloured
    // cell.
    if (wiersz < 1 || std::size_t(wiersz) > Miejsca.size())
        return k;
    const TRekPostojMiejsce &m = Miejsca[std::size_t(wiersz - 1)];
    switch (kolumna) {
    case 0: k.Tekst = m.Adres; break;
    case 1: k.Tekst = QString::number(m.Postoje) + QStringLiteral(" / ") + QString::number(m.Zatrzymania); break;
    case 2: k.Tekst = m.CzasPostojow > 0 ? czas(m.CzasPostojow) : QString(); break;
    case 3: k.Tekst = m.CzasZatrzyman > 0 ? czas(m.CzasZatrzyman) : QString(); break;
    case 4: k.Tekst = m.Obszary; break;
    default: break;
    }
    return k;
}

QString TMiejscaPostojow::Etykieta(int i) const
{
    // Counts places from 0, unlike Tekst, where row 0 is the title and place 0 is row 1.
    if (i < 0 || std::size_t(i) >= Miejsca.size())
        return {};
    const TRekPostojMiejsce &m = Miejsca[std::size_t(i)];
    QString t = QString::number(m.Postoje) + QStringLiteral(" / ") + QString::number(m.Zatrzymania)
                + QStringLiteral("  ");
    if (m.CzasPostojow > 0)
        t += czas(m.CzasPostojow);
    if (m.CzasZatrzyman > 0)
        t += QStringLiteral(" / ") + czas(m.CzasZatrzyman);
    return t;
}

} // namespace EV_PrzejazdyPodsumowanie
