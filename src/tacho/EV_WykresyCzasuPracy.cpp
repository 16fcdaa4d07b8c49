/*
 * Turns the interval list into one chart per day, made of minute points with a colour and height
 * taken from the interval kind, and supplies the geometry for showing the charts. Drawing walks
 * the intervals in time order and keeps the last filled minute of the current chart, so a minute
 * already filled is not drawn a second time. Points can then be joined into runs of equal look.
 * The remaining functions load and save the colours and chart height, and work out the slider,
 * zoom, scrolling and page layout from values passed in, without touching any widget.
 */
#include "tacho/EV_WykresyCzasuPracy.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/RoboczeDaty.h"
#include "reporting/output/PamiecZmiennych.h"

#include <algorithm>
#include <cmath>

namespace EV_WykresyCzasuPracy {

namespace {

// The five names are the keys under which both WczytajKolory and ZapiszKolory find the values, so
// changing one loses what was saved under it.
const QString &nazwaJazda()
{
    static const QString n = QStringLiteral("clJazda");
    return n;
}
const QString &nazwaPraca()
{
    static const QString n = QStringLiteral("clPraca");
    return n;
}
const QString &nazwaDostepnosc()
{
    static const QString n = QStringLiteral("clDostepnosc");
    return n;
}
const QString &nazwaOdpoczynek()
{
    static const QString n = QStringLiteral("clOdpoczynek");
    return n;
}
const QString &nazwaWysokosc()
{
    static const QString n = QStringLiteral("HChartKT");
    return n;
}

// Fills the chart from its last filled minute + 1 to `do_` and makes `do_` its last filled minute
// when that moves it on.
void wypelnijDo(TRekWykresDnia &wykres, int do_, std::int32_t rodzaj, const TUstawieniaWykresow &u)
{
    // A target at or before the last filled minute leaves the chart alone: where intervals
    // overlap, the one drawn first keeps its minutes.
    do_ = std::min(do_, kOstatniaMinuta);
    if (do_ <= wykres.OstatniaMinuta)
        return;
    WypelnijMinuty(wykres, wykres.OstatniaMinuta + 1, do_, rodzaj, u);
    wykres.OstatniaMinuta = do_;
}

int zaokraglij(double v)
{
    // NaN and infinity have no integer value, and the clamp below keeps the rounded number within
    // int.
    if (!std::isfinite(v))
        return 0;
    return int(std::lround(std::clamp(v, -1e9, 1e9)));
}

} // namespace

QString PlikUstawien()
{
    return QStringLiteral("rcp.cfx");
}

bool WczytajKolory(TUstawieniaWykresow &u, QString *blad)
{
    // The defaults go in first, so a failed read still leaves usable settings in u.
    u = TUstawieniaWykresow{};
    TOPamiecZmiennych p;
    QString b;
    if (!p.Wczytaj(PlikUstawien(), &b)) {
        TraceBledow(PlikUstawien() + QStringLiteral(": odczyt nieudany: ") + b);
        if (blad)
            *blad = b;
        return false;
    }
    const TUstawieniaWykresow d;
    u.clJazda = p.PobierzLiczbe(nazwaJazda(), d.clJazda);
    u.clPraca = p.PobierzLiczbe(nazwaPraca(), d.clPraca);
    u.clDostepnosc = p.PobierzLiczbe(nazwaDostepnosc(), d.clDostepnosc);
    u.clOdpoczynek = p.PobierzLiczbe(nazwaOdpoczynek(), d.clOdpoczynek);
    u.HChartKT = p.PobierzLiczbe(nazwaWysokosc(), d.HChartKT);
    // A height outside the limits goes back to the default, not to the nearest limit.
    if (u.HChartKT < kNajmniejszaWysokosc || u.HChartKT > kNajwiekszaWysokosc)
        u.HChartKT = d.HChartKT;
    return true;
}

bool ZapiszKolory(const TUstawieniaWykresow &u, QString *blad)
{
    TOPamiecZmiennych p;
    QString b;
    // The file is read before the five values are set, so that its other variables are carried
    // into the save; when the read fails nothing is written.
    bool ok = p.Wczytaj(PlikUstawien(), &b);
    if (ok) {
        p.UstawLiczbe(nazwaJazda(), u.clJazda);
        p.UstawLiczbe(nazwaPraca(), u.clPraca);
        p.UstawLiczbe(nazwaDostepnosc(), u.clDostepnosc);
        p.UstawLiczbe(nazwaOdpoczynek(), u.clOdpoczynek);
        p.UstawLiczbe(nazwaWysokosc(), u.HChartKT);
        ok = p.Zapisz(&b);
    }
    if (!ok) {
        TraceBledow(PlikUstawien() + QStringLiteral(": zapis nieudany: ") + b);
        if (blad)
            *blad = b;
    }
    return ok;
}

std::int32_t WysokoscWyzej(std::int32_t wysokosc)
{
    return std::min(wysokosc + 10, kNajwiekszaWysokosc);
}

std::int32_t WysokoscNizej(std::int32_t wysokosc)
{
    // Steps down only from 50 or more: 50 becomes 40, while 49 stays 49.
    return wysokosc >= 50 ? wysokosc - 10 : wysokosc;
}

TStylPunktu StylPunktu(std::int32_t rodzaj, const TUstawieniaWykresow &u)
{
    switch (rodzaj) {
    case czas_pracy::OdcinekPrzerwa:
        return {0, kKolorPrzerwy};
    case czas_pracy::OdcinekJazda:
        return {kWysokoscAktywnosci, u.clJazda};
    // Private driving looks like rest, but Przebiegi still keeps the two apart because it compares
    // the kind as well.
    case czas_pracy::OdcinekJazdaPrywatna:
    case czas_pracy::OdcinekOdpoczynek:
        return {kWysokoscAktywnosci, u.clOdpoczynek};
    case czas_pracy::OdcinekDyspozycyjnosc:
        return {kWysokoscAktywnosci, u.clDostepnosc};
    case czas_pracy::OdcinekPraca:
        return {kWysokoscAktywnosci, u.clPraca};
    default:
        return {0, velmo::kKolorCzarny};
    }
}

QByteArray TPunktMinuty::Etykieta() const
{
    return Robocze::MinutyNaGGMM(Minuta);
}

QString TytulDnia(std::int32_t dzien)
{
    const TDateTime d = TDateTime(dzien);
    QByteArray t = Robocze::NazwaDniaKrotka(Robocze::DzienTygodnia(d));
    t.append(' ');
    t.append(Robocze::DataTekst(d));
    return velmo::fromCp1250(t);
}

int MinutaOd(TDateTime czas)
{
    return Robocze::MinutaDnia(czas);
}

TRekWykresDnia &UtworzWykresDnia(TListaWykresowDnia &wykresy, std::int32_t dzien)
{
    TRekWykresDnia &w = wykresy.emplace_back();
    w.Dzien = dzien;
    w.Punkty.reserve(kMinutDoby);
    // With -1 the first fill starts at minute 0.
    w.OstatniaMinuta = -1;
    return w;
}

void WypelnijMinuty(TRekWykresDnia &wykres, int od, int do_, std::int32_t rodzaj,
                    const TUstawieniaWykresow &u)
{
    // Appends without looking at the points already there and leaves OstatniaMinuta alone;
    // wypelnijDo is what keeps the minutes unique and in order.
    od = std::max(od, 0);
    do_ = std::min(do_, kOstatniaMinuta);
    if (od > do_)
        return;
    const TStylPunktu s = StylPunktu(rodzaj, u);
    for (int m = od; m <= do_; ++m)
        wykres.Punkty.push_back({std::int16_t(m), std::int16_t(s.Wysokosc), rodzaj, s.Kolor});
}

void DodajOdcinekDoWykresu(TListaWykresowDnia &wykresy, std::int32_t rodzaj, TDateTime koniec,
                           TDateTime poczatek, const TUstawieniaWykresow &u)
{
    // Mind the parameter order: the end comes before the start. Driving from 22:00 to 02:00 as the
    // first interval gives a gap in minutes 0 to 1319 and driving from 1320 to the end of the day,
    // then a second chart with driving in minutes 0 to 119.
    const auto dzienS = std::int32_t(velmo::dayNumber(poczatek));
    const auto dzienE = std::int32_t(velmo::dayNumber(koniec));
    if (wykresy.empty()) {
        TRekWykresDnia &w = UtworzWykresDnia(wykresy, dzienS);
        wypelnijDo(w, MinutaOd(poczatek) - 1, czas_pracy::OdcinekPrzerwa, u);
    }
    // a day before the current chart's is never drawn again (it would come after a later day)
    for (std::int32_t d = std::max(dzienS, wykresy.back().Dzien); d <= dzienE; ++d) {
        if (d != wykresy.back().Dzien) {
            // The old day is completed before the next chart is added, as only the last chart is
            // ever filled.
            wypelnijDo(wykresy.back(), kOstatniaMinuta, rodzaj, u);
            UtworzWykresDnia(wykresy, d);
        }
        TRekWykresDnia &w = wykresy.back();
        // The end minute is left to the next interval: an end at 10:30 fills up to 10:29. An end
        // at 00:00 gives -1, which opens the new day's chart without points.
        wypelnijDo(w, d == dzienE ? MinutaOd(koniec) - 1 : kOstatniaMinuta, rodzaj, u);
    }
}

TListaWykresowDnia RysujWykresy(const TListaOdcinkow &odcinki, const TUstawieniaWykresow &u)
{
    TListaWykresowDnia wykresy;
    // An interval is drawn up to the start of the next one and its own end is not read. The last
    // interval only closes the one before it, so a list of one gives no chart.
    for (std::size_t i = 0; i + 1 < odcinki.size(); ++i)
        DodajOdcinekDoWykresu(wykresy, odcinki[i].Rodzaj, odcinki[i + 1].Poczatek,
                              odcinki[i].Poczatek, u);
    if (!wykresy.empty())
        wypelnijDo(wykresy.back(), kOstatniaMinuta, czas_pracy::OdcinekPrzerwa, u);
    return wykresy;
}

std::vector<TPrzebieg> Przebiegi(const TRekWykresDnia &wykres)
{
    std::vector<TPrzebieg> wynik;
    for (const TPunktMinuty &p : wykres.Punkty) {
        if (!wynik.empty()) {
            TPrzebieg &b = wynik.back();
            // A run grows only while the minutes are consecutive and the look is the same; a
            // skipped minute starts a new run.
            if (b.Rodzaj == p.Rodzaj && b.Wysokosc == p.Wysokosc && b.Kolor == p.Kolor
                && b.Do + 1 == p.Minuta) {
                b.Do = p.Minuta;
                continue;
            }
        }
        wynik.push_back({p.Minuta, p.Minuta, p.Rodzaj, p.Wysokosc, p.Kolor});
    }
    return wynik;
}

int PierwszyWidoczny(const std::vector<int> &gory)
{
    for (std::size_t i = 0; i < gory.size(); ++i)
        if (gory[i] >= 0)
            return int(i);
    // When no top is at or below the edge, the last chart is taken; an empty list gives -1.
    return int(gory.size()) - 1;
}

TSuwak SuwakPoRysowaniu(const TZakres *pierwszy)
{
    TSuwak s;
    if (pierwszy)
        s.Strona = std::max(0, zaokraglij(pierwszy->Szerokosc()));
    return s;
}

TSuwak SynchronizujSuwak(const TSuwak &suwak, const TZakres &pierwszy)
{
    TSuwak s = suwak;
    // std::clamp needs its upper bound not below the lower one, hence the inner max.
    s.Pozycja = std::clamp(zaokraglij(pierwszy.Min), s.Min, std::max(s.Min, s.Max));
    s.Strona = std::max(0, zaokraglij(pierwszy.Szerokosc()));
    return s;
}

TZakres ZakresPoZoomie(const TZakres &zakres, const QRectF &obszar, bool powieksz)
{
    const int szerokoscPx = int(std::lround(obszar.right()) - std::lround(obszar.left()));
    // Each side moves by a tenth of the width: at 1000 pixels, 0 to 1440 zooms in to 144 to 1296.
    // Under 10 pixels the step is zero and the range stays as it is.
    const int c = szerokoscPx / 10;
    if (szerokoscPx <= 0 || c <= 0 || !(zakres.Szerokosc() > 0))
        return zakres;
    const double naPiksel = zakres.Szerokosc() / szerokoscPx;
    const double o = (powieksz ? 1 : -1) * c * naPiksel;
    TZakres z{zakres.Min + o, zakres.Max - o};
    if (!powieksz) {
        if (z.Szerokosc() >= kMinutDoby)
            return TZakres{};
        // The range is shifted back into the day with its width kept. It is narrower than a day
        // here, so correcting one edge cannot push the other out.
        if (z.Min < 0)
            z = {0, z.Szerokosc()};
        if (z.Max > kMinutDoby)
            z = {kMinutDoby - z.Szerokosc(), double(kMinutDoby)};
    }
    return z;
}

TZakres ZakresPrzewiniecia(int pozycja, const TZakres &pierwszy)
{
    return {double(pozycja), pozycja + pierwszy.Szerokosc()};
}

TUkladStrony UkladStrony(QSize klient)
{
    TUkladStrony u;
    const int wysStrony = klient.height() - kPasekNadStrona;
    u.Przewijanie = QRect(0, 0, std::max(0, klient.width() - 5), std::max(0, wysStrony - 81));
    // The lower controls are placed from the bottom edge: at a height of 600 the samples start at
    // 514 and the slider at 495.
    const int goraProbek = klient.height() - 86;
    u.Suwak = QRect(u.Przewijanie.left(), goraProbek - 19, u.Przewijanie.width(), kWysokoscSuwaka);
    constexpr int kLewa = 4, kOdstep = 6, kObrazek = 26;
    int x = kLewa;
    for (int i = 0; i < 4; ++i) {
        u.Probki[i] = QRect(QPoint(x, goraProbek), kRozmiarProbki);
        // the label lies on its sample, right of the picture at the sample's top left
        u.Etykiety[i] = QRect(x + kObrazek, goraProbek + 6, kRozmiarProbki.width() - kObrazek - 2,
                              kRozmiarProbki.height() - 8);
        x += kRozmiarProbki.width() + kOdstep;
    }
    // Together with the step after the last sample this leaves 18 pixels before the buttons.
    x += 2 * kOdstep;
    for (int i = 0; i < 4; ++i) {
        u.Przyciski[i] = QRect(QPoint(x, u.Etykiety[0].top() - 4), kRozmiarPrzycisku);
        x += kRozmiarPrzycisku.width() + 2;
    }
    return u;
}

QRect ProstokatWykresu(int indeks, int wysokosc, int szerokoscPrzewijania)
{
    return QRect(0, wysokosc * indeks, std::max(0, szerokoscPrzewijania - kMarginesWykresu),
                 wysokosc);
}

} // namespace EV_WykresyCzasuPracy
