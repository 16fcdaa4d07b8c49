/*
 * Paints the summary page's pictures and fills the data of its two charts from a list of row
 * pointers. The list must arrive sorted best first, because nothing here sorts it: the front row
 * is taken as the best and the back row as the worst. RysujPodsumowanie runs the whole set;
 * RysujCzolowke paints the name pictures and hands the column chart to RysujWykresGrupy. The names
 * it returns are kept in the report, where WierszNazwy later uses them to turn a click back into a
 * row. Rows are only borrowed, in the chart points too.
 */
#include "ecodriving/eco/PodsumowanieEco.h"

#include "core/DateTime.h"
#include "ecodriving/eco/ObrazyEco.h"
#include "ecodriving/eco/OcenaEco.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

namespace {

// The pages were laid out for 96 pixels per inch: 96 / 0.0254 dots per metre.
constexpr int kKropekNaMetrPods = 3780;

// The font of the summary pictures: Calibri where it is installed, else a face of its widths
// (Carlito) or Liberation Sans, whose digits are the narrowest of the shipped faces, so that a
// total laid out for Calibri leaves its trend mark at x + 640 as free as it can (the positions
// stay those of the page).
QFont czcionkaPods()
{
    QFont f;
    f.setFamilies({QStringLiteral("Calibri"), QStringLiteral("Carlito"),
                   QStringLiteral("Liberation Sans")});
    // Only a starting size; the texts of the pictures set their own before drawing.
    f.setPointSize(10);
    return f;
}

void ustawRozmiarPods(QPainter &p, int punkty)
{
    // Works on a copy of the painter's font, so the family and a bold set earlier carry over.
    QFont f = p.font();
    f.setPointSize(punkty);
    p.setFont(f);
}

// A text with the top of its line at (x, y).
void tekstPods(QPainter &p, int x, int y, const QString &tekst)
{
    // drawText takes the baseline at a point, so the ascent is added to turn the top of the line
    // into it.
    p.drawText(QPoint(x, y + p.fontMetrics().ascent()), tekst);
}

void wypelnijBialymPods(QPainter &p, const QPaintDevice &d)
{
    // Covers whatever the device held from an earlier scoring.
    p.fillRect(QRect(0, 0, d.width(), d.height()), Qt::white);
}

struct TKlasaRozkladuEco
{
    // The bound itself belongs to the class; the first class reaches down far enough to take every
    // low total.
    double Od; // the lowest total of the class
    const char *Etykieta;
    QColor Kolor;
};

// Low to high; the pie takes them from the top class down (x values 5 .. 1).
const TKlasaRozkladuEco kKlasyRozkladuEco[5] = {
        {-1e300, "0-5 pkt", QColor(254, 0, 0)}, {5, "5-6 pkt", QColor(255, 102, 0)},
        {6, "6-8 pkt", QColor(0, 204, 255)},    {8, "8-9 pkt", QColor(255, 255, 1)},
        {9, "9-10 pkt", QColor(1, 255, 7)},
};

} // namespace

namespace PodsumowanieEco {

// Reads the extremes from the two ends of the list, so an unsorted list gives wrong limits without
// any error.
TZakresOcen ZakresOcen(const TListaRankingu &lista)
{
    TZakresOcen z;
    if (lista.empty())
        return z;
    z.Najgorsza = lista.back()->Ocena;
    z.Najlepsza = lista.front()->Ocena;
    double suma = 0;
    for (const TRekWybPojazd *r : lista)
        suma += r->Ocena;
    z.Srednia = suma / double(lista.size());
    return z;
}

int WysokoscSlupka(double s, const TZakresOcen &z, int H)
{
    // A spread that is not above zero must not reach the division below.
    const double rozpietosc = z.Najlepsza - z.Najgorsza;
    // all ranked rows alike: nothing to set apart, every column at the best row's height
    if (!(rozpietosc > 0))
        return H - 10;
    // The worst total gets 60 and the best (H - 70) + 60 = H - 10. With H = 156, worst 4 and best
    // 9, a total of 6.5 gives 0.5 * 86 + 60 = 103.
    return velmo::roundHalfEvenToInt((s - z.Najgorsza) / rozpietosc * (H - 70)) + 60;
}

QImage NowyObraz(QSize rozmiar)
{
    // A new QImage has undefined pixels until the fill below.
    QImage obraz(rozmiar, QImage::Format_RGB32);
    // The resolution must be set before a painter opens on the picture, since point sizes are
    // converted with it: 24 points become 32 pixels at 96 dots per inch.
    obraz.setDotsPerMeterX(kKropekNaMetrPods);
    obraz.setDotsPerMeterY(kKropekNaMetrPods);
    obraz.fill(Qt::white);
    return obraz;
}

void RysujWierszCzolowki(QPainter &p, int x, int y, double poprzednia, double ocena,
                         const QString &tekst, const QColor &kolor)
{
    // The enlarged bold font and the colour stay on the painter afterwards, so a caller that draws
    // something else must set its own.
    QFont f = p.font();
    f.setPointSize(24);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kolor);
    tekstPods(p, x, y, tekst);
    tekstPods(p, x + 580, y, OcenaEco::TekstOceny(ocena));
    // A previous score of 0 or below counts as none and leaves the place of the mark empty.
    if (poprzednia > 0)
        p.drawImage(QPoint(x + 640, y + 12), ObrazyEco::ObrazTrendu(poprzednia, ocena));
}

void RysujSlupek(QPainter &p, int H, int x, int szerokosc, int wysokosc, const QString &etykieta,
                 const QColor &kolor)
{
    QFont f = p.font();
    f.setPointSize(14);
    f.setBold(true);
    p.setFont(f);
    // the box covers columns x .. x + width - 1 and rows H - 1 - height .. H - 2, its edge black
    const QRect pudlo(x, H - 1 - wysokosc, szerokosc, wysokosc);
    // With H = 156 and a height of 146 the box runs from row 9 to row 154, which leaves the last
    // row white.
    p.fillRect(pudlo, kolor);
    p.setPen(Qt::black);
    // Without a brush the outline cannot paint over the fill.
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one column and one row more than its rectangle, so the rectangle
    // shrinks by one to keep the edge on the box.
    p.drawRect(pudlo.adjusted(0, 0, -1, -1));
    // The white pen is left behind, so the next text on the same painter has to choose its colour
    // again.
    p.setPen(Qt::white);
    if (!etykieta.isEmpty())
        tekstPods(p, x + (szerokosc - p.fontMetrics().horizontalAdvance(etykieta)) / 2,
                  H - wysokosc + 2, etykieta);
}

void RysujOpisSredniej(QPainter &p, int H, int x, int wysokosc, int n, const QString &nazwaGrupy,
                       double srednia)
{
    // Lies three rows above the column's top edge, so the first text, 20 rows further down, starts
    // 17 rows inside the column.
    const int y0 = H - wysokosc - 4;
    // the style the column left on the font (bold) stays, as on the chart's other texts
    p.setPen(Qt::black);
    ustawRozmiarPods(p, 24);
    tekstPods(p, x + 20, y0 + 20, QStringLiteral("Średnia grupy:"));
    ustawRozmiarPods(p, 18);
    tekstPods(p, x + 20, y0 + 55,
              QStringLiteral("dla ") + QString::number(n) + QLatin1Char(' ') + nazwaGrupy);
    ustawRozmiarPods(p, 36);
    tekstPods(p, x + 320, y0 + 20, OcenaEco::TekstOceny(srednia));
}

double RysujWykresGrupy(QPaintDevice &obraz, const TListaRankingu &lista, const QString &nazwaGrupy)
{
    const int W = obraz.width(), H = obraz.height();
    QPainter p(&obraz);
    wypelnijBialymPods(p, obraz);
    p.setFont(czcionkaPods());
    // The width is split into 21 units: three best columns, 15 units for the group and three
    // worst. At 776 pixels a unit is 36, so the group column starts at 108, the worst ones at 648,
    // and 20 pixels stay free on the right.
    const int c = W / 21;
    const TZakresOcen z = ZakresOcen(lista);
    const int n = int(lista.size());
    // The device is already white here, and the mean returned is 0.
    if (n == 0)
        return z.Srednia;
    // Fixes the range and the height once, so all columns, the group's too, share one scale.
    auto h = [&](double s) {
        return WysokoscSlupka(s, z, H);
    };
    int x = 0;
    // The second bound keeps short lists within range when this is called directly, since only
    // RysujCzolowke asks for five rows.
    for (int i = 1; i <= 3 && i <= n; ++i) {
        RysujSlupek(p, H, x, c - 1, h(lista[std::size_t(i - 1)]->Ocena), QString::number(i),
                    kZielony);
        x += c;
    }
    // The mean lies between the worst and the best total, so its column is never lower than the
    // worst row's or higher than the best row's.
    const int hs = h(z.Srednia);
    RysujSlupek(p, H, x, 15 * c - 1, hs, QString(), kKolumnaGrupy);
    RysujOpisSredniej(p, H, x, hs, n, nazwaGrupy, z.Srednia);
    x += 15 * c;
    // Starts at place n - 2 but not below 1. With five rows this gives 3, 4 and 5, so place 3
    // stands on both sides of the group column.
    for (int m = std::max(1, n - 2); m <= n; ++m) {
        RysujSlupek(p, H, x, c - 1, h(lista[std::size_t(m - 1)]->Ocena), QString::number(m),
                    kCzerwony);
        x += c;
    }
    return z.Srednia;
}

TCzolowka RysujCzolowke(QPaintDevice &imPods1, QPaintDevice &imPodsWykr, QPaintDevice &imPods2,
                        const TListaRankingu &lista, const QString &nazwaGrupy)
{
    TCzolowka wynik;
    // Taken before the test on the row count, so the group's mean is returned even when the
    // pictures stay white.
    wynik.SredniaGrupy = ZakresOcen(lista).Srednia;
    const int n = int(lista.size());
    {
        // Both painters are open at once, and Qt allows one active painter per device, so the two
        // pictures must be different devices.
        QPainter p1(&imPods1), p2(&imPods2);
        wypelnijBialymPods(p1, imPods1);
        wypelnijBialymPods(p2, imPods2);
        if (n >= 5) {
            QFont f = czcionkaPods();
            f.setPointSize(24);
            p1.setFont(f);
            p2.setFont(f);
            for (int i = 1; i <= 3; ++i) {
                const TRekWybPojazd &r = *lista[std::size_t(i - 1)];
                RysujWierszCzolowki(p1, 0, kWysokoscWiersza * (i - 1), r.PoprzedniaOcena, r.Ocena,
                                    QString::number(i) + QStringLiteral(". ") + r.Nazwa, kZielony);
                // Appended in drawing order, so the index in the list equals the line number that
                // WierszNazwy works out.
                wynik.Najlepsi.append(r.Nazwa);
            }
            // the worst three in ranking order, the last place at the bottom
            for (int j = 0; j <= 2; ++j) {
                // With 12 rows this gives places 10, 11 and 12; the vector index is one less.
                const int m = n - 2 + j;
                const TRekWybPojazd &r = *lista[std::size_t(m - 1)];
                RysujWierszCzolowki(p2, 0, kWysokoscWiersza * j, r.PoprzedniaOcena, r.Ocena,
                                    QString::number(m) + QStringLiteral(". ") + r.Nazwa, kCzerwony);
                wynik.Najgorsi.append(r.Nazwa);
            }
        }
    }
    if (n >= 5) {
        wynik.SredniaGrupy = RysujWykresGrupy(imPodsWykr, lista, nazwaGrupy);
    } else {
        // Wipes the chart of an earlier scoring that had enough rows.
        QPainter p(&imPodsWykr);
        wypelnijBialymPods(p, imPodsWykr);
    }
    return wynik;
}

TWykresEco NowyWykresOcen()
{
    TWykresEco w;
    // series 1 the totals; 2 to 4 the chosen row's level, its place and its marker
    w.Rodzaje = {TRodzajSeriiEco::Slupki, TRodzajSeriiEco::Linia, TRodzajSeriiEco::Linia,
                 TRodzajSeriiEco::Znaczniki};
    // One empty series for each kind listed above; the two vectors must keep the same length.
    w.Serie.assign(4, {});
    return w;
}

TWykresEco NowyWykresKlas()
{
    TWykresEco w;
    w.Rodzaje = {TRodzajSeriiEco::Kolowy};
    w.Serie.assign(1, {});
    return w;
}

void RysujHistogramOcen(TWykresEco &chPods, const TListaRankingu &lista)
{
    // Only the first series is refilled here; the points of the series that mark the chosen row
    // are left as they were.
    if (chPods.Serie.empty())
        chPods.Serie.resize(1);
    const TZakresOcen z = ZakresOcen(lista);
    TSeriaEco &s = chPods.Serie[0];
    s.clear();
    s.reserve(lista.size());
    for (std::size_t i = 0; i < lista.size(); ++i) {
        TRekWybPojazd *r = lista[i];
        TPunktSeriiEco pt;
        pt.X = double(i + 1);
        pt.Y = r->Ocena;
        pt.Etykieta = r->Nazwa;
        // False says that a higher total is the better one.
        pt.Kolor = OcenaEco::KolorSkali(false, r->Ocena, z.Najgorsza, z.Najlepsza);
        // A bare pointer to the report's row, valid only while that row exists; WyczyscWyniki
        // empties this chart as well.
        pt.Wiersz = r;
        s.push_back(std::move(pt));
    }
    ++chPods.Wersja;
}

void RysujRozkladOcen(TWykresEco &chIlPkt, const TListaRankingu &lista)
{
    if (chIlPkt.Serie.empty())
        chIlPkt.Serie.resize(1);
    int liczby[5] = {0, 0, 0, 0, 0};
    for (const TRekWybPojazd *r : lista) {
        // Walks down from the top class until the total reaches the class's lower bound. A total
        // of 8 fails 9, meets 8 and counts as \"8-9 pkt\"; 4.9 ends in class 0.
        int k = 4;
        while (k > 0 && r->Ocena < kKlasyRozkladuEco[k].Od)
            --k;
        ++liczby[k];
    }
    TSeriaEco &s = chIlPkt.Serie[0];
    s.clear();
    for (int k = 0; k < 5; ++k) {
        TPunktSeriiEco pt;
        // The points are stored lowest class first while X falls from 5 to 1, so in order of X the
        // class \"9-10 pkt\" leads.
        pt.X = 5 - k;
        pt.Y = liczby[k];
        pt.Etykieta = QString::fromLatin1(kKlasyRozkladuEco[k].Etykieta);
        pt.Kolor = kKlasyRozkladuEco[k].Kolor;
        s.push_back(std::move(pt));
    }
    ++chIlPkt.Wersja;
}

// NazwaGrupy must be set beforehand, because it is painted into the group column.
void RysujPodsumowanie(TRaportEcoDriving3Dane &dane, const TListaRankingu &lista)
{
    TCzolowka c
            = RysujCzolowke(dane.ImPods1, dane.ImPodsWykr, dane.ImPods2, lista, dane.NazwaGrupy);
    dane.Najlepsi = std::move(c.Najlepsi);
    dane.Najgorsi = std::move(c.Najgorsi);
    dane.SredniaGrupy = c.SredniaGrupy;
    RysujHistogramOcen(dane.chPods, lista);
    RysujRozkladOcen(dane.chIlPkt, lista);
}

TRekWybPojazd *WierszNazwy(const TRaportEcoDriving3Dane &dane, const QStringList &nazwy, int y)
{
    if (y < 0)
        return nullptr;
    const int i = y / kWysokoscWiersza;
    if (i >= nazwy.size())
        return nullptr;
    // The search goes by name over the rows as they are now, so a row removed since the drawing
    // gives null instead of a stale pointer.
    for (const auto &w : dane.Wiersze)
        if (w->Nazwa == nazwy[i])
            return w.get();
    return nullptr;
}

QFont CzcionkaPodsumowania(int punkty, bool pogrubiona)
{
    QFont f = czcionkaPods();
    f.setPointSize(punkty);
    f.setBold(pogrubiona);
    return f;
}

void TekstPodsumowania(QPainter &p, int x, int y, const QString &tekst)
{
    tekstPods(p, x, y, tekst);
}

} // namespace PodsumowanieEco
