/*
 * Turns the tables of a TObliczenie into the cells of a day grid and a summary grid, and keeps a
 * row order and a sorted column for each. UstawWynik stores a plain pointer that the cell
 * functions read on each call, so the computation must stay alive while the view uses it. Before
 * that, UstawOkres alone sets the layout, one column per day. Sorting builds a permutation of
 * vehicle indexes and leaves the tables as they are; data rows pass through PojazdWiersza before a
 * table is read.
 */
#include "reporting/monthlytrips/EV_RaportMiesieczny_Widok.h"

#include "core/RoboczeDaty.h"

#include <cmath>

namespace EV_RaportMiesieczny {

namespace {

const QString &rmwPojazdy()
{
    static const QString t = QStringLiteral("Pojazdy");
    return t;
}

void rmwNaglowek(TKomorkaDruku &k, const QString &tekst)
{
    k.Tekst = tekst;
    k.Kolor = velmo::TColor(TPeriodData::kBialy);
    k.Tlo = velmo::TColor(TPeriodData::kTloCalosci);
}

void rmwKategoria(TKomorkaDruku &k, const TPeriodInfo &p, const QString &dopisek = QString())
{
    k.Tekst = p.Name + dopisek;
    k.Kolor = velmo::TColor(p.TextColour);
    k.Tlo = velmo::TColor(p.Background);
}

// The same choice for dated sums as PaliwoPodsumowania makes for plain ones: a counter of 0 and a
// level of 12.5 give 12.5.
float rmwPaliwo(float licznik, float poziom)
{
    return licznik > 0 ? licznik : poziom;
}

} // namespace

TOkresRaportu DomyslnyOkres(TDateTime dzis)
{
    const velmo::DateTimeParts p = velmo::decodeDateTime(std::floor(dzis));
    TOkresRaportu o;
    // On 8 March this gives 1 to 7 March; on 7 March the code below gives the whole of February.
    if (p.day >= 8) {
        velmo::tryEncodeDate(p.year, p.month, 1, o.Od);
        o.Do = std::floor(dzis) - 1;
        return o;
    }
    // January steps back over the year: 5 January 2024 gives 1 to 31 December 2023.
    const int rok = p.month == 1 ? p.year - 1 : p.year;
    const int miesiac = p.month == 1 ? 12 : p.month - 1;
    velmo::tryEncodeDate(rok, miesiac, 1, o.Od);
    velmo::tryEncodeDate(rok, miesiac, velmo::daysInMonth(rok, miesiac), o.Do);
    return o;
}

void SortujStabilnie(std::vector<int> &kolejnosc, const std::function<bool(int, int)> &mniejszy)
{
    // Entries before i are sorted already; x is lifted out, larger ones shift one place right and
    // x drops into the gap. The work can grow with the square of the count, which suits a list of
    // vehicles.
    for (std::size_t i = 1; i < kolejnosc.size(); ++i) {
        const int x = kolejnosc[i];
        std::size_t j = i;
        // only a strictly smaller entry moves ahead of one before it
        while (j > 0 && mniejszy(x, kolejnosc[j - 1])) {
            kolejnosc[j] = kolejnosc[j - 1];
            --j;
        }
        kolejnosc[j] = x;
    }
}

void TWidokRaportu::UstawOkres(TDateTime od, TDateTime do_)
{
    if (m_obl)
        return; // a computation's layout stays until the next one
    m_od = std::floor(od);
    // A reversed period gives no day columns rather than a negative count.
    m_dni = std::max(0, LiczbaDni(std::floor(od), std::floor(do_)));
}

void TWidokRaportu::UstawWynik(const TObliczenie *obl, std::vector<TVehicleRec> pojazdy,
                               TDateTime od)
{
    m_obl = obl;
    m_pojazdy = std::move(pojazdy);
    // the dates of the header come from the period, also when no vehicle gave a row
    m_od = std::floor(od);
    // The day count comes from the computation, because the rows of its Dni table are addressed
    // with it.
    if (obl)
        m_dni = obl->LiczbaDniOkresu;
    // An empty order means list order, as PojazdWiersza returns the index itself.
    m_kolejnoscRaportu.clear();
    m_kolejnoscSumy.clear();
    m_kolRaportu = m_kolSumy = -1;
    m_rosnacoRaportu = m_rosnacoSumy = true;
}

int TWidokRaportu::KolumnyRaportu() const
{
    if (!m_obl)
        return 1 + m_dni;
    int n = 1;
    const std::size_t V = std::size_t(m_obl->LiczbaPojazdow);
    for (int d = 0; d < m_dni; ++d) {
        n += m_obl->Rejestr.PeriodCount();
        // The all-vehicles rows follow the rows of the vehicles, one per day: with 3 vehicles and
        // 31 days, day 0 is at index 93. Their dated sums set how many extra columns the day has.
        const std::size_t w = V * std::size_t(m_dni) + std::size_t(d);
        if (V > 0 && w < m_obl->Dni.size())
            n += int(m_obl->Dni[w].DatedSums.size());
    }
    return n;
}

int TWidokRaportu::WierszeRaportu() const
{
    // Two header rows and the all-vehicles row: 5 vehicles give 8 rows here and 7 in the summary,
    // which has one header row.
    return (m_obl ? m_obl->LiczbaPojazdow : 0) + 3;
}

int TWidokRaportu::KolumnySumy() const
{
    if (!m_obl)
        return 3;
    // Each category takes a distance and a fuel column. The 3 returned before a computation is
    // this sum for the single category of a fresh registry.
    return 1 + 2 * (m_obl->Rejestr.PeriodCount() + m_obl->Rejestr.DatedCount());
}

int TWidokRaportu::WierszeSumy() const
{
    return (m_obl ? m_obl->LiczbaPojazdow : 0) + 2;
}

// Walks the days, taking off each one's width, which must be counted as in KolumnyRaportu. With 2
// plain categories and one dated in day 0, that day is 3 wide, so column 5 starts as c = 4 and
// ends as day 1, index 1.
bool TWidokRaportu::kolumnaDnia(int kolumna, int &dzien, int &wDniu) const
{
    int c = kolumna - 1;
    for (int d = 0; d < m_dni; ++d) {
        int szer = 1;
        if (m_obl) {
            szer = m_obl->Rejestr.PeriodCount();
            const std::size_t w
                    = std::size_t(m_obl->LiczbaPojazdow) * std::size_t(m_dni) + std::size_t(d);
            if (m_obl->LiczbaPojazdow > 0 && w < m_obl->Dni.size())
                szer += int(m_obl->Dni[w].DatedSums.size());
        }
        if (c < szer) {
            dzien = d;
            wDniu = c;
            // Column 0 arrives here as c = -1 and gives false, though both outputs have been
            // written.
            return c >= 0;
        }
        c -= szer;
    }
    return false;
}

int TWidokRaportu::PojazdWiersza(const std::vector<int> &kolejnosc, int i) const
{
    // A sorted order has one entry more than there are vehicles, the last being the vehicle count,
    // so the all-vehicles row maps to itself sorted or not.
    if (i >= 0 && std::size_t(i) < kolejnosc.size())
        return kolejnosc[std::size_t(i)];
    return i;
}

QString TWidokRaportu::nazwaWiersza(int v) const
{
    const int V = m_obl ? m_obl->LiczbaPojazdow : 0;
    if (v >= V)
        return QStringLiteral("Podsumowanie");
    return std::size_t(v) < m_pojazdy.size() ? m_pojazdy[std::size_t(v)].Name : QString();
}

std::int32_t TWidokRaportu::kmDnia(int v, int dzien, int wDniu) const
{
    // Needs a row for each vehicle and day, in list order; v equal to the vehicle count lands on
    // the all-vehicles rows.
    const std::size_t w = std::size_t(v) * std::size_t(m_dni) + std::size_t(dzien);
    if (!m_obl || w >= m_obl->Dni.size())
        return 0;
    const TReportRecExt &r = m_obl->Dni[w];
    const int n = m_obl->Rejestr.PeriodCount();
    if (wDniu < n)
        return std::size_t(wDniu) < r.Sums.size() ? Kilometry(r.Sums[std::size_t(wDniu)].Distance)
                                                  : 0;
    // Dated sums are found by position, not by Index, so the rows of one day must hold the same
    // categories in the same order.
    const std::size_t j = std::size_t(wDniu - n);
    return j < r.DatedSums.size() ? Kilometry(r.DatedSums[j].Distance) : 0;
}

void TWidokRaportu::RaportCell(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    k = TKomorkaDruku{};
    k.Rozmiar = kRozmiar;
    int dzien = 0, wDniu = 0;
    const bool dzienny = kolumna > 0 && kolumnaDnia(kolumna, dzien, wDniu);
    if (wiersz == 0) {
        rmwNaglowek(k, kolumna == 0 ? rmwPojazdy()
                       : dzienny && wDniu == 0
                               ? QString::fromLatin1(Robocze::DataTekst(m_od + dzien))
                               : QString());
        return;
    }
    if (wiersz == 1) {
        rmwNaglowek(k, QString());
        if (!dzienny)
            return;
        // A fresh registry holds one category, so before a computation wDniu is 0, below n, and
        // the function returns before m_obl is read further down.
        const TPeriodData pusty;
        const TPeriodData &rej = m_obl ? m_obl->Rejestr : pusty;
        const int n = rej.PeriodCount();
        if (wDniu < n) {
            rmwKategoria(k, rej.GetPeriod(wDniu));
            return;
        }
        const std::size_t w
                = std::size_t(m_obl->LiczbaPojazdow) * std::size_t(m_dni) + std::size_t(dzien);
        // No bounds check is needed: kolumnaDnia gives an index of n or more only when this row
        // exists and has dated sums.
        const auto &dated = m_obl->Dni[w].DatedSums;
        const std::size_t j = std::size_t(wDniu - n);
        if (j < dated.size())
            rmwKategoria(k, rej.GetDatedPeriod(dated[j].Index));
        return;
    }
    const int v = PojazdWiersza(m_kolejnoscRaportu, wiersz - 2);
    if (kolumna == 0) {
        k.Tekst = nazwaWiersza(v);
        return;
    }
    if (dzienny && m_obl)
        k.Tekst = QString::number(kmDnia(v, dzien, wDniu)) + QStringLiteral("km");
}

double TWidokRaportu::wartoscSumy(int v, int kolumna) const
{
    if (!m_obl || std::size_t(v) >= m_obl->Podsumowanie.size() || kolumna < 1)
        return 0;
    const TReportRecExt &r = m_obl->Podsumowanie[std::size_t(v)];
    // Odd columns are distance and even ones fuel: column 4 gives category 1 and remainder 1, its
    // fuel.
    const int kat = (kolumna - 1) / 2;
    const bool paliwo = (kolumna - 1) % 2 == 1;
    const int n = m_obl->Rejestr.PeriodCount();
    if (kat < n) {
        if (std::size_t(kat) >= r.Sums.size())
            return 0;
        const TPeriodSum &s = r.Sums[std::size_t(kat)];
        return paliwo ? double(PaliwoPodsumowania(s)) : double(Kilometry(s.Distance));
    }
    const std::size_t j = std::size_t(kat - n);
    if (j >= r.DatedSums.size())
        return 0;
    const TDatedPeriodSum &s = r.DatedSums[j];
    return paliwo ? double(rmwPaliwo(s.FuelCounter, s.FuelLevel)) : double(Kilometry(s.Distance));
}

void TWidokRaportu::SummaryCell(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    k = TKomorkaDruku{};
    k.Rozmiar = kRozmiar;
    const TPeriodData pusty;
    const TPeriodData &rej = m_obl ? m_obl->Rejestr : pusty;
    const int n = rej.PeriodCount();
    // For column 0 the division truncates to 0, and both branches for that column return before
    // kat is used.
    const int kat = (kolumna - 1) / 2;
    const bool paliwo = kolumna > 0 && (kolumna - 1) % 2 == 1;
    if (wiersz == 0) {
        if (kolumna == 0) {
            rmwNaglowek(k, rmwPojazdy());
            return;
        }
        const QString dopisek = paliwo ? QStringLiteral(" (pal)") : QString();
        rmwKategoria(k, kat < n ? rej.GetPeriod(kat) : rej.GetDatedPeriod(kat - n), dopisek);
        return;
    }
    const int v = PojazdWiersza(m_kolejnoscSumy, wiersz - 1);
    if (kolumna == 0) {
        k.Tekst = nazwaWiersza(v);
        return;
    }
    if (!m_obl)
        return;
    const double x = wartoscSumy(v, kolumna);
    k.Tekst = paliwo ? QString::asprintf("%.1fL", x)
                     : QString::number(std::int64_t(x)) + QStringLiteral("km");
}

// Sorts the vehicles from the order now shown, so ties keep the result of the previous sort. Needs
// a computation, which both callers check.
void TWidokRaportu::sortuj(std::vector<int> &kolejnosc, int kolumna, bool rosnaco,
                           const std::function<double(int v)> &wartosc)
{
    const int V = m_obl->LiczbaPojazdow;
    std::vector<int> pojazdy;
    for (int i = 0; i < V; ++i)
        pojazdy.push_back(PojazdWiersza(kolejnosc, i));
    std::function<bool(int, int)> mniejszy;
    if (kolumna == 0) {
        // Descending order swaps the operands instead of negating the result, so equal entries
        // still compare as not smaller and keep their places.
        mniejszy = [this, rosnaco](int a, int b) {
            const QString x = nazwaWiersza(a), y = nazwaWiersza(b);
            return rosnaco ? x < y : y < x;
        };
    } else {
        mniejszy = [&wartosc, rosnaco](int a, int b) {
            const double x = wartosc(a), y = wartosc(b);
            return rosnaco ? x < y : y < x;
        };
    }
    SortujStabilnie(pojazdy, mniejszy);
    pojazdy.push_back(V); // the all-vehicles row stays last
    kolejnosc = std::move(pojazdy);
}

bool TWidokRaportu::RaportDblClick(int kolumna, int wiersz)
{
    if (!m_obl || (wiersz != 0 && wiersz != 1) || kolumna < 0 || kolumna >= KolumnyRaportu())
        return false;
    int dzien = 0, wDniu = 0;
    if (kolumna > 0 && !kolumnaDnia(kolumna, dzien, wDniu))
        return false;
    // The first click on a column sorts it ascending, the next one on the same column descending.
    m_rosnacoRaportu = kolumna == m_kolRaportu ? !m_rosnacoRaportu : true;
    m_kolRaportu = kolumna;
    sortuj(m_kolejnoscRaportu, kolumna, m_rosnacoRaportu,
           [&](int v) { return double(kmDnia(v, dzien, wDniu)); });
    return true;
}

bool TWidokRaportu::SummaryDblClick(int kolumna, int wiersz)
{
    if (!m_obl || wiersz != 0 || kolumna < 0 || kolumna >= KolumnySumy())
        return false;
    m_rosnacoSumy = kolumna == m_kolSumy ? !m_rosnacoSumy : true;
    m_kolSumy = kolumna;
    // Fuel is compared unrounded, while distance is compared in whole kilometres, so 10100 m and
    // 10900 m tie.
    sortuj(m_kolejnoscSumy, kolumna, m_rosnacoSumy, [&](int v) { return wartoscSumy(v, kolumna); });
    return true;
}

} // namespace EV_RaportMiesieczny
