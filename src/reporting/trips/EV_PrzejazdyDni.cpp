/*
 * Adds to the finished report rows the ones that come from the calendar and from fuel invoices.
 * FakturyTankowan places the invoices by time and compares them with detected refuellings;
 * SumyDzienne puts opening and closing rows around each day and totals the drives between them.
 * Both change the caller's list in place and depend on its order. The results are kept in ordinary
 * fields of the new rows, and the two small readers at the end fetch the day totals back.
 */
#include "reporting/trips/EV_PrzejazdyDni.h"

#include "core/RoboczeDaty.h"
#include "events/EVObliczeniaLista.h"

#include <algorithm>
#include <cmath>

namespace EV_PrzejazdyDni {

namespace W = EV_PrzejazdyWiersze;

namespace {

// The row gets just a kind, a time and its colours; a kind without a colour pair keeps the default
// colours.
std::unique_ptr<TRekEkran> nowy(std::int32_t rodzaj, TDateTime t, const TRekKoloryPrzej &kolory)
{
    auto w = std::make_unique<TRekEkran>();
    w->Rodzaj = rodzaj;
    w->Start.UstawCzas(t);
    const int para = W::ParaKolorow(rodzaj);
    if (para >= 0) {
        w->Tlo = kolory.pary[std::size_t(para)].tlo;
        w->KolorTekstu = kolory.pary[std::size_t(para)].napis;
    }
    return w;
}

// Before the first row that starts later, else at the end. A walk, not a search by halves: the
// day summaries stand after their day's rows, out of start order.
void wstawWgCzasu(ListaWierszy &rows, std::unique_ptr<TRekEkran> w)
{
    const double t = w->CzasStartu();
    // The comparison is strict, so a new row goes after existing rows with the same start.
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [t](const std::unique_ptr<TRekEkran> &r) { return r->CzasStartu() > t; });
    rows.insert(it, std::move(w));
}

double dzien(double t)
{
    return std::floor(t);
}

void oznacz(TRekEkran &w, velmo::TColor tlo)
{
    w.Tlo = tlo;
    w.KolorTekstu = velmo::kKolorBialy;
}

} // namespace

// Example: 0x0614 has low byte 20 and second byte 6, giving 20 L and 30 minutes. With only the low
// byte set the window is 0 minutes, and no refuelling is paired.
TTolerancja Tolerancja(std::int32_t ksy11)
{
    const int l = ksy11 & 0xFF, w = (ksy11 >> 8) & 0xFF;
    if (l == 0 && w == 0)
        return {};
    return {l, w * 5};
}

void FakturyTankowan(ListaWierszy &rows, const std::vector<TFaktura> &faktury, TDateTime od,
                     TDateTime doKonca, std::int32_t ksy11, const TRekKoloryPrzej &kolory)
{
    for (const TFaktura &f : faktury) {
        if (f.Data < od || f.Data > doKonca)
            continue;
        auto w = nowy(W::FakturaTankowania, f.Data, kolory);
        w->Start.UstawZmianaPaliwa(f.Litry);
        w->Lokalizacja = f.Adres;
        wstawWgCzasu(rows, std::move(w));
    }
    const TTolerancja tol = Tolerancja(ksy11);
    // Indexes are collected after all insertions, since each insertion shifts the rows behind it.
    // They come out ascending, as the binary search below requires.
    std::vector<std::size_t> fakt;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->Rodzaj == W::FakturaTankowania)
            fakt.push_back(i);
    if (fakt.empty())
        return;
    // whole milliseconds, so that two invoices equally far by the clock are a tie
    const auto ms = [](double dni) { return std::llround(std::fabs(dni) * 86400000.0); };
    for (std::size_t k = 0; k < rows.size(); ++k) {
        TRekEkran &t = *rows[k];
        if (t.Rodzaj != W::Tankowanie)
            continue;
        const auto po = std::upper_bound(fakt.begin(), fakt.end(), k);
        TRekEkran *f = nullptr;
        long long odl = 0;
        if (po != fakt.begin()) {
            f = rows[*std::prev(po)].get();
            odl = ms(t.CzasStartu() - f->CzasStartu());
        }
        if (po != fakt.end()) {
            TRekEkran *g = rows[*po].get();
            const long long d = ms(g->CzasStartu() - t.CzasStartu());
            // The strict comparison leaves a tie with the earlier invoice.
            if (!f || d < odl) {
                f = g;
                odl = d;
            }
        }
        // Whole minutes are compared: with a window of 60, a gap of 59 min 59 s counts as 59 and
        // passes, while exactly 60 minutes does not.
        if (!f || odl / 60000 >= tol.Minuty)
            continue;
        // Example: 60 L invoiced against 45 L detected gives 15; above a tolerance of 10 both rows
        // turn red and the invoice gets " (+15L)". A difference equal to the tolerance changes
        // nothing.
        const double d = f->Start.ZmianaPaliwa() - t.Start.ZmianaPaliwa();
        if (d > tol.Litry) {
            oznacz(t, kCzerwony);
            oznacz(*f, kCzerwony);
            f->Nazwa = QStringLiteral(" (+%1L)").arg(std::llround(d));
        } else if (d < -tol.Litry) {
            oznacz(t, kNiebieski);
            oznacz(*f, kNiebieski);
            f->Nazwa = QStringLiteral(" (-%1L)").arg(std::llround(-d));
        }
    }
}

void SumyDzienne(ListaWierszy &rows, TDateTime odDnia, TDateTime doDnia,
                 const TRekKoloryPrzej &kolory, int zrodlo)
{
    const double pierwszy = dzien(odDnia), ostatni = dzien(doDnia);
    if (ostatni < pierwszy)
        return;
    std::size_t p = 0;
    // For days 10 to 11 the inserted order is: new day 10, summary 10, new day 11, and the last
    // summary is appended after the loop. Each insertion advances p past the new row, so the walk
    // continues with the original rows.
    for (double d = pierwszy; d <= ostatni; d += 1) {
        while (p < rows.size() && dzien(rows[p]->CzasStartu()) < d)
            ++p;
        if (d > pierwszy) {
            rows.insert(rows.begin() + std::ptrdiff_t(p), nowy(W::SumaDnia, d - 1, kolory));
            ++p;
        }
        rows.insert(rows.begin() + std::ptrdiff_t(p), nowy(W::NowyDzien, d, kolory));
        ++p;
    }
    rows.push_back(nowy(W::SumaDnia, ostatni, kolory));

    // the totals of the drives between a day's two rows
    std::ptrdiff_t nowyDzien = -1;
    std::int64_t dystans = 0;
    double czas = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        TRekEkran &w = *rows[i];
        if (w.Rodzaj == W::NowyDzien) {
            nowyDzien = std::ptrdiff_t(i);
            dystans = 0;
            czas = 0;
        } else if (w.Rodzaj == W::Jazda && w.MaKoniec()) {
            dystans += std::int64_t(EVObliczenia::LicznikWgZrodla(w.Koniec, zrodlo))
                       - EVObliczenia::LicznikWgZrodla(w.Start, zrodlo);
            czas += w.Koniec.Czas() - w.CzasStartu();
        } else if (w.Rodzaj == W::SumaDnia && nowyDzien >= 0
                   && dzien(rows[std::size_t(nowyDzien)]->CzasStartu()) == dzien(w.CzasStartu())) {
            // The totals are stored in the summary row's counter and CzasOd fields, where
            // DystansDnia and CzasJazdyDnia read them.
            w.Start.UstawLicznik1(std::int32_t(dystans));
            w.Start.UstawCzasOd(czas);
        }
    }
}

std::int64_t DystansDnia(const TRekEkran &w)
{
    return w.Start.Licznik1();
}

TDateTime CzasJazdyDnia(const TRekEkran &w)
{
    return w.Start.CzasOd();
}

} // namespace EV_PrzejazdyDni
