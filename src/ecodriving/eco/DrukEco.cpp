/*
 * Paints the pictures of the printed eco documents and works out on which page each part goes.
 * DaneSlupkow and DaneNaglowka collect plain values from the report; RysujNaglowekSzczegolow
 * paints them on a given painter, finishing with the comparison bars, and NaglowekSzczegolow does
 * the same into a new image. UlozSzczegoly paints nothing: it turns heights into page numbers and
 * positions. The text helpers measure with the painter's current font, so czcionkaDruku has to
 * come before them.
 */
#include "ecodriving/eco/DrukEco.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "ecodriving/eco/OcenaEco.h"
#include "ecodriving/eco/PodsumowanieEco.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "events/CacheDanychB.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace DrukEco {

namespace {

const QColor kNiebieskiDruku{49, 117, 201};

// The documents' pictures are painted at 96 dots per inch like the pages' own, in Calibri where
// it is installed, else a face of its widths.
void czcionkaDruku(QPainter &p, int punkty, bool pogrubiona)
{
    QFont f;
    f.setFamilies({QStringLiteral("Calibri"), QStringLiteral("Carlito"),
                   QStringLiteral("Liberation Sans")});
    // The size is in points, so the pixels depend on the device's resolution: 28 points are about
    // 37 pixels at 96 dots per inch.
    f.setPointSize(punkty);
    f.setBold(pogrubiona);
    p.setFont(f);
}

// A text with the top of its line at (x, y).
void tekstDruku(QPainter &p, int x, int y, const QString &t)
{
    p.drawText(QPoint(x, y + QFontMetrics(p.font(), p.device()).ascent()), t);
}

int szerokoscDruku(const QPainter &p, const QString &t)
{
    return QFontMetrics(p.font(), p.device()).horizontalAdvance(t);
}

int wysokoscDruku(const QPainter &p)
{
    return QFontMetrics(p.font(), p.device()).height();
}

void tekstWSrodkuDruku(QPainter &p, int szerokosc, int y, const QString &t)
{
    // A text of 200 pixels in a width of 800 starts at 300. One wider than the picture gets a
    // negative start and is cut equally on both sides.
    tekstDruku(p, (szerokosc - szerokoscDruku(p, t)) / 2, y, t);
}

QString dataDruku(TDateTime d)
{
    return QString::fromLatin1(Robocze::DataTekst(d));
}

QString liczbaDruku(int jednoMiejsce, double x)
{
    return QString::fromLatin1(Robocze::LiczbaTekstPrecyzja(jednoMiejsce, x));
}

} // namespace

QImage ObrazUtworzono(TDateTime dzis, TDateTime od, TDateTime do_)
{
    QImage obraz = PodsumowanieEco::NowyObraz({400, 100});
    QPainter p(&obraz);
    p.setPen(Qt::black);
    czcionkaDruku(p, 10, false);
    tekstDruku(p, 1, 0, QStringLiteral("Utworzono: ") + dataDruku(dzis));
    czcionkaDruku(p, 16, false);
    tekstDruku(p, 1, 20,
               QStringLiteral("Okres: ") + dataDruku(od) + QStringLiteral("  -  ") + dataDruku(do_));
    return obraz;
}

QImage ObrazTytulu()
{
    // RysujNaglowekSzczegolow draws the same title in the same font, colour and width, so the two
    // should be changed together.
    QImage obraz = PodsumowanieEco::NowyObraz({800, 100});
    QPainter p(&obraz);
    p.setPen(kNiebieskiDruku);
    czcionkaDruku(p, 28, true);
    tekstWSrodkuDruku(p, obraz.width(), 0, QStringLiteral("Ecodriving"));
    return obraz;
}

QImage TytulSekcji(const QString &tytul)
{
    QImage obraz = PodsumowanieEco::NowyObraz({800, 22});
    QPainter p(&obraz);
    p.setPen(Qt::black);
    czcionkaDruku(p, 14, true);
    tekstWSrodkuDruku(p, obraz.width(), 0, tytul);
    return obraz;
}

// --- the comparison bars ---

TDaneSlupkow DaneSlupkow(const TRaportEcoDriving3Dane &d, const TRekWybPojazd *pokazany)
{
    // The scores keep the order of the ranking list, which the bars rely on: the first three are
    // shown as the best and the last three as the worst. Rows with a negative score are left out,
    // while 0 counts.
    TDaneSlupkow s;
    for (const TRekWybPojazd *r : d.ListaRankingu)
        if (r->Ocena >= 0)
            s.Oceny.push_back(r->Ocena);
    // Without a shown row, or with one that has no score or is not in the list, Miejsce keeps its
    // default.
    if (pokazany) {
        s.Ocena = pokazany->Ocena;
        const auto it = std::find(d.ListaRankingu.begin(), d.ListaRankingu.end(), pokazany);
        if (it != d.ListaRankingu.end() && pokazany->Ocena >= 0)
            s.Miejsce = int(it - d.ListaRankingu.begin()) + 1;
    }
    return s;
}

void RysujSlupkiPorownania(QPainter &p, QSize obraz, int x, int wysokosc, const TDaneSlupkow &s)
{
    const int n = int(s.Oceny.size());
    double min = 0, max = 0, srednia = 0;
    // An empty list has no extremes to read and no count to divide by, so all three figures stay
    // 0.
    if (n > 0) {
        const auto [mn, mx] = std::minmax_element(s.Oceny.begin(), s.Oceny.end());
        min = *mn;
        max = *mx;
        for (double t : s.Oceny)
            srednia += t;
        srednia /= n;
    }
    // The width is split into 21 units: three small bars, a middle bar of 15 and three small bars
    // again. A picture 800 wide gives units of 38 pixels, and the bars are drawn one pixel
    // narrower to leave a gap.
    const int w = obraz.width() / 21;
    const int F = wysokosc - 10;
    // The lowest score still gets a bar of 60 % of the full height, which leaves room for its
    // texts. With wysokosc 120, F is 110 and G is 66.
    const int G = velmo::roundHalfEvenToInt(0.6 * F);
    const int H = obraz.height();
    auto wysokoscSlupka = [&](double t) {
        if (!(max > min))
            return F; // nothing to set apart: every bar at full height
        t = std::clamp(t, min, max);
        // With scores from 4 to 8 and heights from 66 to 110, a score of 6 gives 0.5 * 44 + 66 =
        // 88.
        return velmo::roundHalfEvenToInt((t - min) / (max - min) * (F - G)) + G;
    };
    // a small bar with its place near the top and its total near the bottom
    auto maly = [&](int lewa, int miejsce, const QColor &kolor) {
        // Places start at 1 and must not exceed the number of scores; both loops below check this
        // before calling.
        const double t = s.Oceny[std::size_t(miejsce - 1)];
        PodsumowanieEco::RysujSlupek(p, H, lewa, w - 1, wysokoscSlupka(t), QString::number(miejsce),
                                     kolor);
        czcionkaDruku(p, 12, false);
        p.setPen(Qt::white);
        const QString tekst = liczbaDruku(1, t);
        tekstDruku(p, lewa + (w - 1 - szerokoscDruku(p, tekst)) / 2, H - 25, tekst);
    };
    czcionkaDruku(p, 14, true);
    for (int i = 0; i < 3; ++i)
        if (i < n)
            maly(x + i * w, i + 1, PodsumowanieEco::kZielony);

    const int lewaWiersza = x + 3 * w;
    // A row without a place gets the lowest bar, or the full height when the scores don't differ,
    // like the small bars.
    const int h = s.Miejsce > 0 ? wysokoscSlupka(s.Ocena) : (max > min ? G : F);
    PodsumowanieEco::RysujSlupek(p, H, lewaWiersza, 15 * w - 1, h, QString(),
                                 PodsumowanieEco::kKolumnaGrupy);
    const int gora = H - 1 - h;
    p.setPen(Qt::black);
    czcionkaDruku(p, 30, false);
    tekstDruku(p, lewaWiersza + 20, gora + (h - wysokoscDruku(p)) / 2,
               QStringLiteral("Miejsce: ") + QString::number(s.Miejsce) + u'/'
                       + QString::number(n));
    czcionkaDruku(p, 17, false);
    // The two lines stand 26 pixels apart and are centred in the bar as one block of 26 plus a
    // line's height.
    const int gora2 = gora + (h - (26 + wysokoscDruku(p))) / 2;
    const QString ocena = s.Ocena >= 0 ? liczbaDruku(0, s.Ocena) : QStringLiteral("-");
    tekstDruku(p, lewaWiersza + 350, gora2, QStringLiteral("Ocena: ") + ocena);
    tekstDruku(p, lewaWiersza + 310, gora2 + 26,
               QStringLiteral("(Średnia grupy: ") + liczbaDruku(0, srednia) + u')');

    // the worst three keep their places at the right even when fewer rows are ranked
    czcionkaDruku(p, 14, true);
    for (int j = 0; j < 3; ++j) {
        // With five scores these are places 3, 4 and 5. With two they are 0, 1 and 2: the first
        // slot stays empty, and both rows appear at the left as well as at the right.
        const int miejsce = n - 2 + j;
        if (miejsce >= 1)
            maly(x + (18 + j) * w, miejsce, PodsumowanieEco::kCzerwony);
    }
}

// --- the header ---

TDaneNaglowka DaneNaglowka(const TRaportEcoDriving3Dane &d, const QString &nazwa)
{
    TDaneNaglowka n;
    n.Od = d.Od;
    n.Do = d.Do;
    n.Kierowcy = d.TrybKierowcow;
    n.Nazwa = nazwa;
    const TRekWybPojazd *wiersz = nullptr;
    // Rows are matched by name and the first match wins. An unknown name leaves the distance at
    // its default; a driver's descriptions are still looked up, as they go by name, while a
    // vehicle's need the row's id.
    for (const auto &r : d.Wiersze)
        if (r->Nazwa == nazwa) {
            wiersz = r.get();
            break;
        }
    TOCacheDanychB *cache = d.cache();
    if (n.Kierowcy) {
        if (cache) {
            n.Opis1 = cache->OpisKierowcy(nazwa, 1);
            n.Opis2 = cache->OpisKierowcy(nazwa, 2);
        }
        // Metres are added up before the division, so the remainders count: two vehicles with 600
        // m each give 1 km and not 0.
        std::int64_t metry = 0;
        if (wiersz)
            for (const auto &v : wiersz->PojazdyKierowcy)
                metry += v->Podsumowanie.Dystans();
        n.DystansKm = metry / 1000;
    } else if (wiersz) {
        if (cache) {
            n.Opis1 = cache->RejestracjaPojazdu(wiersz->IdPojazdu);
            n.Opis2 = cache->MarkaPojazdu(wiersz->IdPojazdu);
        }
        n.DystansKm = wiersz->Podsumowanie.Dystans() / 1000;
    }
    return n;
}

void RysujNaglowekSzczegolow(QPainter &p, const TDaneNaglowka &n, const TDaneSlupkow &s)
{
    const QSize rozmiar(800, 300);
    // The positions below are fixed for 800 by 300, and this area is cleared whatever the size of
    // the painter's device.
    p.fillRect(QRect(QPoint(0, 0), rozmiar), Qt::white);
    p.setPen(kNiebieskiDruku);
    czcionkaDruku(p, 28, true);
    tekstWSrodkuDruku(p, rozmiar.width(), 0, QStringLiteral("Ecodriving"));
    p.setPen(Qt::black);
    czcionkaDruku(p, 20, true);
    tekstWSrodkuDruku(p, rozmiar.width(), 40,
                      QStringLiteral("Od: ") + dataDruku(n.Od) + QStringLiteral(" Do: ")
                              + dataDruku(n.Do));
    // Captions are bold and values plain, in columns at 1, 100, 400 and 600. The captions depend
    // on whether the document is for a driver or a vehicle, the positions don't.
    const struct
    {
        int x, y;
        bool pogrubiona;
        QString tekst;
    } pola[] = {
            {1, 100, true, n.Kierowcy ? QStringLiteral("Kierowca:") : QStringLiteral("Pojazd:")},
            {100, 100, false, n.Nazwa},
            {400, 100, true,
             n.Kierowcy ? QStringLiteral("Opis1:") : QStringLiteral("Nr rejestracyjny:")},
            {600, 100, false, n.Opis1},
            {1, 140, true, n.Kierowcy ? QStringLiteral("Opis2:") : QStringLiteral("Marka:")},
            {100, 140, false, n.Opis2},
            {400, 140, true, n.Kierowcy ? QStringLiteral("Dystans:") : QStringLiteral("Przebieg:")},
            {600, 140, false, QString::number(n.DystansKm) + QStringLiteral("km")},
    };
    for (const auto &pole : pola) {
        czcionkaDruku(p, 18, pole.pogrubiona);
        tekstDruku(p, pole.x, pole.y, pole.tekst);
    }
    // The tallest bar is 110 pixels high and starts at about 189, below the second line of fields
    // at 140.
    RysujSlupkiPorownania(p, rozmiar, 1, 120, s);
}

QImage NaglowekSzczegolow(const TDaneNaglowka &n, const TDaneSlupkow &s)
{
    QImage obraz = PodsumowanieEco::NowyObraz({800, 300});
    QPainter p(&obraz);
    RysujNaglowekSzczegolow(p, n, s);
    return obraz;
}

// --- the page breaks ---

TUkladSzczegolow UlozSzczegoly(int wysokoscStrony, const std::vector<TSekcjaDoDruku> &sekcje,
                               int wysokoscBlokuTras)
{
    // Sections are placed in the given order, one entry for each, so the result's indices match
    // the input's.
    TUkladSzczegolow u;
    int strona = 1, y = kPierwszaSekcja;
    for (const TSekcjaDoDruku &s : sekcje) {
        // The last 180 units of a picture may run past the page. On a page of 1000, a picture of
        // 480 stays at y = 700 and moves to the next page from 701. The move is made once, so a
        // section too tall for any page still goes at the top of the new one.
        if (wysokoscStrony < y + s.WysokoscObrazu - 180) {
            ++strona;
            y = kGoraStrony;
        }
        // YPaliwa stays 0 for a section without a fuel part.
        TMiejsceDruku m{strona, y, 0};
        if (s.Paliwo) {
            // The fuel part starts 70 units above the picture's lower end. From y = 100, a picture
            // of 500 and a fuel part of 200 give YPaliwa 530 and the next section at 830; without
            // fuel the next one would be at 680.
            y += s.WysokoscObrazu - 70;
            m.YPaliwa = y;
            y += s.WysokoscPaliwa + 100;
        } else {
            y += s.WysokoscObrazu + 80;
        }
        u.Sekcje.push_back(m);
    }
    // The route block may overrun by 100 units before it moves to a new page.
    if (wysokoscStrony < wysokoscBlokuTras + y - 100) {
        ++strona;
        y = kGoraStrony;
    }
    u.BlokTras = {strona, y, 0};
    // The route block is placed last, so its page is also the page count, which is 1 even without
    // sections if the block fits.
    u.Stron = strona;
    return u;
}

} // namespace DrukEco
