/*
 * Turns grid rows and loaded positions into period limits and work times, and prints a heading and
 * a picture. The printed heading and LinieNaglowka take their lines from one builder, so the text
 * list and the paper agree. Print the heading before the picture, because the picture starts at
 * the printer's current line and is fitted into the height left below it.
 */
#include "reporting/mainmap/MXGlowneMapaOkres.h"

#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "reporting/output/Drukara.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace MXGlowneMapaOkres {

TTekstyChwili TekstyChwili(TDateTime t)
{
    QByteArray data, czas;
    Robocze::DataICzasTekst(t, data, czas);
    // "yyyy-mm-dd" from its third character, "hh:mm:ss" to its fifth
    return {QString::fromLatin1(data.mid(2, 8)), QString::fromLatin1(czas.left(5))};
}

std::optional<TDateTime> CzasWierszaOkresu(TOMXGlowneMapaDane &d, int wiersz)
{
    if (wiersz < 0 || std::size_t(wiersz) >= d.ListaWierszy.size())
        return std::nullopt;
    const TRekWierszMapy &w = d.ListaWierszy[std::size_t(wiersz)];
    if (d.MinutyGrupowania() == 0) {
        // This index points into ListaPozycji. A negative one becomes a huge unsigned number, so
        // the upper bound check turns it away too.
        const std::size_t p = std::size_t(w.PierwszeZdarzenie);
        if (p >= d.ListaPozycji.size())
            return std::nullopt;
        return d.Zdarzenie(d.ListaPozycji[p]).Czas();
    }
    // a group's time is no moment of the loaded route: the saved route no longer describes
    // the period
    d.IdZapisanejTrasy = -1;
    return w.Czas;
}

std::optional<std::pair<TDateTime, TDateTime>> CalyOkres(const TOMXGlowneMapaDane &d)
{
    // The ends are the first and last entries, not a minimum and maximum, so they span the period
    // only while the list is in time order.
    if (d.ListaPozycji.empty())
        return std::nullopt;
    return std::pair{d.Zdarzenie(d.ListaPozycji.front()).Czas(),
                     d.Zdarzenie(d.ListaPozycji.back()).Czas()};
}

std::pair<TDateTime, TDateTime> CzasPracy(const TOMXGlowneMapaDane &d)
{
    // Zero in a means no position with input bit 0 set has been met yet. The first one fixes a and
    // each later one moves b: bits 0, 1, 0, 1 at 8:00, 9:00, 10:00 and 11:00 give 9:00 and 11:00.
    TDateTime a = 0, b = 0;
    for (const TRekPozycjaMapy &p : d.ListaPozycji) {
        const TRekZdarzenieStare &r = d.Zdarzenie(p);
        if ((r.Wejscia() & 1) == 0)
            continue;
        if (a == 0)
            a = r.Czas();
        b = r.Czas();
    }
    return {a, b};
}

namespace {
QString krotko(TDateTime t)
{
    return QString::fromLatin1(Robocze::DataCzasTekstKrotki(t));
}

struct Linia
{
    QString tekst;
    bool srodek = true;
    QString wartosc; // the vehicle lines: the value beside the caption
};

// poTytule returns how many leading lines keep the title's font. Unless both track times are set,
// the map heading has two lines and the window heading only its title, since there the work line
// is dropped along with the period.
std::vector<Linia> linie(const TNaglowekWydruku &n, bool mapa, int &poTytule)
{
    std::vector<Linia> out;
    out.push_back({QStringLiteral("Przebieg trasy pojazdu: ") + n.NazwaPojazdu});
    const Linia praca{QStringLiteral("Praca: ") + krotko(n.PierwszaPraca) + QStringLiteral("      ")
                      + krotko(n.OstatniaPraca)};
    const Linia okres{QStringLiteral("Okres: ") + krotko(n.Od) + QStringLiteral("      ")
                      + krotko(n.Do)};
    const bool trasa = n.NajwczesniejszyCzas != 0 && n.NajpozniejszyCzas != 0;
    const std::vector<Linia> pojazd{
            {QStringLiteral("NumerRejestracyjny:"), false, n.Rejestracja.left(20)},
            {QStringLiteral("Marka:"), false, n.Marka.left(20)},
            {QStringLiteral("Kolor:"), false, n.Kolor.left(20)}};
    if (mapa) {
        out.push_back(praca);
        poTytule = 2; // the work line stays in the title's height
        if (trasa) {
            out.push_back(okres);
            out.insert(out.end(), pojazd.begin(), pojazd.end());
        }
    } else {
        poTytule = 1;
        if (trasa) {
            out.push_back(okres);
            out.push_back(praca);
            out.insert(out.end(), pojazd.begin(), pojazd.end());
        }
    }
    return out;
}
} // namespace

QStringList LinieNaglowka(const TNaglowekWydruku &n, bool mapa)
{
    int po = 0;
    QStringList out;
    for (const Linia &l : linie(n, mapa, po))
        out << (l.wartosc.isEmpty() && l.srodek ? l.tekst : l.tekst + QLatin1Char(' ') + l.wartosc);
    return out;
}

namespace {
// a line feed is the font's own height
void czcionka(TODrukara &d, int wysokosc)
{
    d.UstawCzcionke(wysokosc);
    d.L = wysokosc;
}
} // namespace

void DrukujNaglowek(TODrukara &d, const TNaglowekWydruku &n, bool mapa)
{
    // Font heights follow the longer page side, so turning the page keeps the sizes: 3508 gives
    // 110 for the title, 87 for the body and 43 at the end.
    const int wiekszy = std::max(d.W, d.H);
    int poTytule = 1;
    const std::vector<Linia> l = linie(n, mapa, poTytule);
    czcionka(d, int(std::lround(wiekszy / 32.0)));
    int xWartosci = 0;
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (int(i) == poTytule) {
            czcionka(d, wiekszy / 40);
            // Measured after the change to the body font, because the value column is as wide as
            // this sample in that font.
            xWartosci = 100 + d.SzerokoscTekstu(QStringLiteral("To jest podstawowy wier"));
        }
        if (l[i].srodek) {
            d.Tekst((d.W - d.SzerokoscTekstu(l[i].tekst)) / 2, d.Y, l[i].tekst);
        } else {
            d.Tekst(100, d.Y, l[i].tekst);
            d.Tekst(xWartosci, d.Y, l[i].wartosc);
        }
        d.NowaLinia(1);
    }
    // A heading of title lines alone never reaches the font change in the loop, so it is made
    // here, before the blank lines.
    if (int(l.size()) <= poTytule)
        czcionka(d, wiekszy / 40);
    d.NowaLinia(1);
    d.NowaLinia(1);
    czcionka(d, wiekszy / 80);
}

QRect ProstokatObrazu(const TODrukara &d, QSize obraz)
{
    if (obraz.isEmpty())
        return {};
    // Leaves at least 150 on each side and 200 below. With W 2480, H 3508, Y 500 and a 1000 by 800
    // picture the ratios are 2.18 and 3.51; the smaller gives 2180 by 1744 at x 150.
    const double skala
            = std::min(double(d.W - 300) / obraz.width(), double(d.H - 200 - d.Y) / obraz.height());
    const int w = int(std::lround(obraz.width() * skala));
    const int h = int(std::lround(obraz.height() * skala));
    return {(d.W - w) / 2, d.Y, w, h};
}

void DrukujObraz(TODrukara &d, const QImage &obraz)
{
    QPainter *p = d.Plotno();
    const QRect r = ProstokatObrazu(d, obraz.size());
    // With Y at or past H - 200 the scale is zero or negative, and so is the size; nothing is
    // drawn then.
    if (!p || r.width() <= 0 || r.height() <= 0)
        return;
    p->drawImage(r, obraz);
}

} // namespace MXGlowneMapaOkres
