/*
 * Turns the event records of a reader into the report's two lists: entries, one per event, and
 * positions, each gathering one or more entries. Wyznacz reads the events, PrzygotujZdarzenia
 * reshapes that list (merged standby, inserted gaps) and numbers the entries, and BudujPozycje
 * groups them and computes fuel, speed and telemetry. The order is fixed because the lists refer
 * to each other by index, so reshaping the events later would leave entries pointing at the wrong
 * records. BudujPozycje leaves the events alone and can be repeated by itself after a filter
 * change.
 */
#include "reporting/detail/RaportSzczegolowyDane.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/PomoceEV.h"
#include "events/PomoceEVZdarzenieStare.h"

#include <algorithm>
#include <cmath>
#include <limits>

using R = TRekZdarzenieStare;

namespace {

std::optional<TDateTime> czas(const QString &data, const QString &godzina, const char *sekundy)
{
    // The field has a two-digit year, so 24 is read as 2024.
    const QByteArray d = QByteArray("20") + data.toLatin1();
    const QByteArray g = godzina.toLatin1() + sekundy;
    return Robocze::TekstyNaDataCzas(d, g);
}

} // namespace

TOkresSzczeg TOkresSzczeg::Domyslny(TDateTime teraz)
{
    TOkresSzczeg o;
    o.DataOd = QString::fromLatin1(Robocze::DataCzasTekst(PomoceEV::PoczatekTygodnia(teraz)).mid(2, 8));
    o.DataDo = QString::fromLatin1(Robocze::DataCzasTekst(teraz).mid(2, 8));
    return o;
}

std::optional<TDateTime> TOkresSzczeg::Od() const
{
    return czas(DataOd, CzasOd, ":00");
}

std::optional<TDateTime> TOkresSzczeg::Do() const
{
    return czas(DataDo, CzasDo, ":00");
}

bool TOkresSzczeg::WOkresiePozycji(TDateTime t) const
{
    const auto od = Od(), do_ = Do();
    return od && do_ && t >= *od && t <= *do_;
}

bool TOkresSzczeg::WOkresieZdarzenia(TDateTime t) const
{
    // The last minute counts in full for events: with an end of 10:15, an event at 10:15:30 is
    // inside here but outside WOkresiePozycji, which stops at 10:15:00.
    const auto od = Od(), do_ = czas(DataDo, CzasDo, ":59");
    return od && do_ && t >= *od && t <= *do_;
}

int TORaportSzczegolowyDane::MinutyFiltra(int filtr)
{
    switch (filtr) {
    case 0:
        return 0;
    case 2:
        return 5;
    case 3:
        return 20;
    default:
        return 1;
    }
}

int TORaportSzczegolowyDane::ZnacznikRekordu(const R &r)
{
    // A record carries one marker, so SP1 wins when both are set.
    return r.SP1() != 0 ? 1 : r.SP2() != 0 ? 2 : 0;
}

bool TORaportSzczegolowyDane::RekordCzuwania(std::size_t i) const
{
    // With merging off, a standby record counts as an ordinary one.
    return ScalajCzuwanie && Zdarzenia && i < Zdarzenia->size() && (*Zdarzenia)[i].Stan2() == 2;
}

int TORaportSzczegolowyDane::Wyznacz(TODostepBDZ &czytnik, std::int32_t idPojazdu, TDateTime od,
                                     TDateTime do_, bool pominBledne)
{
    Wpisy.clear();
    Pozycje.clear();
    czytnik.IdPojazdu = idPojazdu;
    czytnik.Od = od;
    czytnik.Do = do_;
    const int wynik = czytnik.PobierzZdarzenia(pominBledne ? 1 : 0, false);
    // A pointer, not a copy: the preparation edits the reader's own list, and the reader must
    // outlive the use of these lists. They are built whatever the read returned.
    Zdarzenia = &czytnik.Zdarzenia;
    PrzygotujZdarzenia();
    BudujPozycje();
    return wynik;
}

void TORaportSzczegolowyDane::PrzygotujZdarzenia()
{
    Wpisy.clear();
    Pozycje.clear();
    if (!Zdarzenia) {
        Dodatki.clear();
        return;
    }
    // Dodatki runs parallel to the events, so each step that adds or drops an event must do the
    // same here. It starts blank, so preparing the same list twice would lose the flags of gaps
    // already inserted.
    Dodatki.assign(Zdarzenia->size(), TDodatekZdarzenia{});
    if (ScalajCzuwanie)
        scalCzuwanie();
    if (MinutyPrzerwy > 0)
        wstawPrzerwy();
    // Numbered last, since both steps above change the list's length.
    Wpisy.resize(Zdarzenia->size());
    for (std::size_t i = 0; i < Wpisy.size(); ++i)
        Wpisy[i] = {std::int32_t(i), -1, 0};
}

void TORaportSzczegolowyDane::scalCzuwanie()
{
    // compacted in one pass: removing each later record of a run from the list one by one would
    // make a month of standby reports quadratic
    std::vector<R> &z = *Zdarzenia;
    // Records before `w` are finished, and while `otwarty` is true z[w - 1] is the first record of
    // the current run. Standby records at 1:00, 2:00 and 3:00 leave the one from 1:00, with end
    // time 3:00 and speed 0; a run of one record is left unchanged.
    std::size_t w = 0;
    bool otwarty = false;
    for (std::size_t i = 0; i < z.size(); ++i) {
        R &r = z[i];
        const bool czuwanie = r.Stan2() == 2 || (r.Stan2() == 4 && !PomoceEV::StanZdarzeniaBit0(r));
        // a refuel or a fuel loss with the ignition off keeps a position of its own, as the
        // filtered positions give every marked event: merged into the run it would be lost
        const bool oznaczony = ZnacznikRekordu(r) != 0;
        if (czuwanie && otwarty && !oznaczony) {
            Dodatki[w - 1].CzasKonca = r.Czas();
            z[w - 1].UstawPredkosc(0);
            continue;
        }
        // the marked record ends the run; the standby reports after it open a new one
        otwarty = czuwanie && !oznaczony;
        // Skipped while nothing has been dropped yet, because moving a record onto itself could
        // lose its contents.
        if (w != i) {
            z[w] = std::move(r);
            Dodatki[w] = Dodatki[i];
        }
        ++w;
    }
    z.resize(w);
    Dodatki.resize(w);
}

void TORaportSzczegolowyDane::wstawPrzerwy()
{
    std::vector<R> &z = *Zdarzenia;
    if (z.size() < 4)
        return;
    // the gaps are found first and the list rebuilt once, instead of inserting into it in a loop
    std::vector<std::size_t> przed;
    for (std::size_t i = 1; i < z.size(); ++i) {
        const R &q = z[i - 1];
        const R &r = z[i];
        Dodatki[i].Luka = false;
        if (Robocze::RoznicaMinut(r.Czas() - q.Czas()) <= MinutyPrzerwy)
            continue;
        // A merged run keeps the time of its first record, so the difference to the next event
        // spans the whole run and is no gap in the data.
        if (ScalajCzuwanie && q.Stan2() == 2)
            continue;
        // A long silence alone is not enough: either both records have state 1 or the vehicle
        // turned up more than 2000 away.
        if ((q.Stan2() == 1 && r.Stan2() == 1) || PomoceEV::OdlegloscZdarzen(q, r) > 2000)
            przed.push_back(i);
    }
    if (przed.empty())
        return;
    std::vector<R> nowe;
    std::vector<TDodatekZdarzenia> noweDodatki;
    nowe.reserve(z.size() + przed.size());
    noweDodatki.reserve(z.size() + przed.size());
    // `przed` is ascending, so one index follows it alongside `i`. Both new lists grow together,
    // which keeps them parallel.
    std::size_t k = 0;
    for (std::size_t i = 0; i < z.size(); ++i) {
        if (k < przed.size() && przed[k] == i) {
            // a copy of the record before the gap, without its blocks, ending when data resume
            R luka = z[i - 1];
            luka.BlokStanow.reset();
            luka.BlokDanych.reset();
            nowe.push_back(std::move(luka));
            noweDodatki.push_back({z[i].Czas(), true});
            ++k;
        }
        nowe.push_back(std::move(z[i]));
        noweDodatki.push_back(Dodatki[i]);
    }
    z = std::move(nowe);
    Dodatki = std::move(noweDodatki);
}

TRekProbka TORaportSzczegolowyDane::probka(std::int32_t i) const
{
    // `i` numbers an entry, not an event; the event is found through the entry.
    const R &r = (*Zdarzenia)[std::size_t(Wpisy[std::size_t(i)].Zdarzenie)];
    TRekProbka p;
    p.Paliwo = r.PaliwoBDZ();
    p.Surowe1 = 1023 - r.czytaj<std::int32_t>(R::kOffsetA3);
    p.Surowe2 = 1023 - r.czytaj<std::int32_t>(R::kOffsetA4);
    p.Czas = r.Czas();
    p.Predkosc = r.Predkosc();
    p.Zdarzenie = Wpisy[std::size_t(i)].Zdarzenie;
    return p;
}

void TORaportSzczegolowyDane::BudujPozycje()
{
    Pozycje.clear();
    // More entries than events means the entries were numbered for another list, so no positions
    // are built.
    if (!Zdarzenia || Wpisy.size() > Zdarzenia->size())
        return;
    const int m = MinutyFiltra();
    if (Filtr == 0)
        budujPoJednym();
    else
        budujFiltrowane(m);
    for (TRekPozycjaSzcz &p : Pozycje) {
        std::vector<double> paliwo;
        paliwo.reserve(p.Probki.size());
        std::int64_t suma = 0;
        for (const TRekProbka &s : p.Probki) {
            paliwo.push_back(s.Paliwo);
            suma += s.Predkosc;
        }
        p.Paliwo = SredniaObcieta(std::move(paliwo));
        // This average lasts only when there is a single position; with two or more,
        // wartosciTelemetrii overwrites the speeds.
        p.Predkosc = p.Probki.empty() ? 0 : std::int32_t(suma / std::int64_t(p.Probki.size()));
    }
    // Smoothing needs the fuel means of all positions, so it follows the loop.
    if (Filtr != 0 && Wygladzanie)
        WygladzPaliwo(Pozycje);
    wartosciTelemetrii(Filtr == 0);
}

void TORaportSzczegolowyDane::budujPoJednym()
{
    Pozycje.reserve(Wpisy.size());
    for (std::size_t i = 0; i < Wpisy.size(); ++i) {
        const std::size_t e = std::size_t(Wpisy[i].Zdarzenie);
        const R &r = (*Zdarzenia)[e];
        TRekPozycjaSzcz p;
        p.Rodzaj = RekordCzuwania(e) ? 2 : RekordPrzerwy(e) ? 3 : 1;
        p.Czas = r.Czas();
        // An index into Wpisy, despite the name; wartosciTelemetrii relies on it to walk ranges of
        // entries.
        p.IdZdarzenia = std::int32_t(i);
        p.Znacznik = ZnacznikRekordu(r);
        p.Probki.push_back(probka(std::int32_t(i)));
        // Taken before the push, when the size is the index this position is about to get.
        Wpisy[i].Pozycja = std::int32_t(Pozycje.size());
        Wpisy[i].Znacznik = p.Znacznik;
        Pozycje.push_back(std::move(p));
    }
}

void TORaportSzczegolowyDane::budujFiltrowane(int minuty)
{
    for (std::size_t i = 0; i < Wpisy.size(); ++i) {
        const std::size_t e = std::size_t(Wpisy[i].Zdarzenie);
        const R &r = (*Zdarzenia)[e];
        const int znacznik = ZnacznikRekordu(r);
        int nowy = 0; // the kind of a new position, 0 when the event joins the current one
        // Standby, gap and marked records open a position of their own, as does an ordinary event
        // after standby or a gap. Other events join while they lie within the limit of the
        // position's first event, not of the previous one: at 5 minutes, events at 10:00, 10:04
        // and 10:06 give positions starting at 10:00 and 10:06. Unmarked events may join a
        // position opened by a marked one.
        if (RekordCzuwania(e))
            nowy = 2;
        else if (RekordPrzerwy(e))
            nowy = 3;
        else if (minuty == 0 || Pozycje.empty() || znacznik != 0)
            nowy = 1;
        else if (Pozycje.back().Rodzaj == 1)
            nowy = Robocze::RoznicaSekund(true, r.Czas() - Pozycje.back().Czas) > minuty * 60 ? 1
                                                                                              : 0;
        else
            nowy = 1;
        if (nowy != 0) {
            TRekPozycjaSzcz p;
            p.Czas = r.Czas();
            p.IdZdarzenia = std::int32_t(i);
            p.Znacznik = znacznik;
            p.Rodzaj = std::uint8_t(nowy);
            Pozycje.push_back(std::move(p));
        }
        // There is a current position here: an empty list forces a new one above.
        Pozycje.back().Probki.push_back(probka(std::int32_t(i)));
        Wpisy[i].Pozycja = std::int32_t(Pozycje.size() - 1);
        Wpisy[i].Znacznik = znacznik;
    }
}

// Averages the two thirds of the values nearest to the plain mean, so a stray reading hardly
// counts. For 50, 51, 49, 50, 50, 110 the mean is 60, the four nearest are 51, 50, 50, 50, and the
// result is 50.25. The vector is taken by value because it gets reordered.
double TORaportSzczegolowyDane::SredniaObcieta(std::vector<double> w)
{
    const std::size_t n = w.size();
    if (n == 0)
        return 0;
    double suma = 0;
    for (double v : w)
        suma += v;
    const double x = suma / double(n);
    if (n <= 3)
        return x;
    // n is at least 4 here, so k is at least 2 and k - 1 is a valid place.
    const std::size_t k = (2 * n) / 3;
    std::nth_element(w.begin(), w.begin() + std::ptrdiff_t(k - 1), w.end(),
                     [x](double a, double b) { return std::fabs(a - x) < std::fabs(b - x); });
    // nth_element leaves the k nearest in front (in no order)
    double s = 0;
    for (std::size_t i = 0; i < k; ++i)
        s += w[i];
    return s / double(k);
}

void TORaportSzczegolowyDane::WygladzPaliwo(std::vector<TRekPozycjaSzcz> &p)
{
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i].Znacznik != 0)
            continue;
        // The position's own fuel weighs 10 and up to three earlier ones 8, 6 and 4. After three
        // positions at 100, a value of 72 becomes (720 + 1800) / 28 = 90. The earlier values are
        // already smoothed, as the list is changed in place from the front.
        double suma = p[i].Paliwo * 10;
        double wagi = 10;
        int waga = 10;
        for (std::size_t j = i; j > 0 && i - j < 3;) {
            --j;
            // A marked position ends the look back and is left out itself, so levels from before a
            // refuel or a loss do not blur into those after it.
            if (p[j].Znacznik != 0)
                break;
            waga = std::max(1, waga - 2);
            suma += p[j].Paliwo * waga;
            wagi += waga;
        }
        p[i].Paliwo = suma / wagi;
    }
}

void TORaportSzczegolowyDane::wartosciTelemetrii(bool kazdeZdarzenie)
{
    if (Pozycje.size() < 2)
        return;
    const std::vector<R> &z = *Zdarzenia;
    const auto rekord = [&](std::int32_t wpis) -> const R & {
        return z[std::size_t(Wpisy[std::size_t(wpis)].Zdarzenie)];
    };
    const auto napiecie = [](const R &r) {
        return Robocze::NapiecieZBajtu(r.NapiecieVM(), r.WersjaUrz(), false, true);
    };
    TRekPozycjaSzcz &p0 = Pozycje[0];
    // The first position has no earlier one to measure from, so its telemetry is zero, with the
    // filter off as well.
    p0.Obroty = p0.Predkosc = p0.Temperatura = p0.SygnalKol = p0.Satelity = 0;
    p0.TemperaturaModulu = 0;
    p0.Napiecie = 0;
    for (std::size_t k = 1; k < Pozycje.size(); ++k) {
        TRekPozycjaSzcz &p = Pozycje[k];
        if (kazdeZdarzenie) {
            const R &r = rekord(p.IdZdarzenia);
            p.Obroty = r.OBR();
            p.Predkosc = r.Predkosc();
            p.Temperatura = r.czytaj<std::int32_t>(R::kOffsetT1);
            p.SygnalKol = r.DS3();
            p.Napiecie = napiecie(r);
            p.Satelity = r.u8(R::kOffsetLST);
            p.TemperaturaModulu = r.czytaj<std::int32_t>(R::kOffsetT2);
            continue;
        }
        // over the events from the previous position's first one to this one's, both included
        std::int32_t obroty = std::numeric_limits<std::int32_t>::min();
        std::int32_t predkosc = 0, sygnal = std::numeric_limits<std::int32_t>::min();
        std::int64_t temp = 0, tempModulu = 0;
        double nap = 0;
        // The minimum starts from 20, so higher counts show as 20.
        std::int32_t sat = 20;
        // Positions starting at entries 4 and 7 cover entries 4 to 7, four in all, and entry 7
        // counts again in the next range. Starts strictly increase, so n is at least 2 and the
        // divisions below hold.
        const std::int32_t od = Pozycje[k - 1].IdZdarzenia, do_ = p.IdZdarzenia;
        for (std::int32_t w = od; w <= do_; ++w) {
            const R &r = rekord(w);
            obroty = std::max(obroty, r.OBR());
            predkosc = std::max<std::int32_t>(predkosc, r.Predkosc());
            temp += r.czytaj<std::int32_t>(R::kOffsetT1);
            sygnal = std::max(sygnal, r.DS3());
            nap += napiecie(r);
            sat = std::min<std::int32_t>(sat, r.u8(R::kOffsetLST));
            tempModulu += r.czytaj<std::int32_t>(R::kOffsetT2);
        }
        const std::int64_t n = do_ - od + 1;
        p.Obroty = obroty;
        p.Predkosc = predkosc;
        p.Temperatura = std::int32_t(temp / n);
        p.SygnalKol = sygnal;
        p.Napiecie = nap / double(n);
        p.Satelity = sat;
        p.TemperaturaModulu = std::int32_t(tempModulu / n);
    }
}
