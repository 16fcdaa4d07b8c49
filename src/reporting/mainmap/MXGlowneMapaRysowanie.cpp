/*
 * Paints the vehicle's track and what belongs with it onto the map bitmap, and answers questions
 * about that picture: the track point near a pixel, the position at a given time, the area or
 * address under the mouse. RysujMape is the entry for a full picture: it fetches the bare map or
 * restores its kept copy, adds the areas and then calls RysujTrase. Track data, options and
 * colours come from the shared m_dane, while the window supplies the conversions between degrees
 * and pixels as callbacks, several of which are tested before use. Drawing steps are also logged
 * in m_operacje.
 */
#include "reporting/mainmap/MXGlowneMapaRysowanie.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeKomunikaty.h"
#include "core/Zajetosc.h"
#include "events/CacheBDZ.h"
#include "events/PomoceEVZdarzenieStare.h"
#include "maps/CacheGeo.h"
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"
#include "tables/BXML_Korytarze.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdlib>
#include <unordered_map>

using velmo::kolorRGB;

namespace {

using R = TRekZdarzenieStare;

QColor qkolor(TColor c)
{
    return QColor(velmo::kolorR(c), velmo::kolorG(c), velmo::kolorB(c));
}

// more than 500 px outside the bitmap on any side
bool daleko(QPoint p, int w, int h)
{
    // A point exactly 500 px outside still counts as near, so a line from just beyond the edge is
    // still drawn into the picture.
    return p.x() < -500 || p.y() < -500 || p.x() > w + 500 || p.y() > h + 500;
}

int odleglosc(QPoint a, QPoint b)
{
    // The sum of both axis distances, not the straight line: offsets of 3 and 4 give 7. The pixel
    // thresholds 20, 32 and 40 further down are measured this way.
    return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y());
}

// Stop duration as hours and two-digit minutes ("0:00" for none).
QString czasHM(TDateTime d)
{
    // 125 minutes become "2:05"; the hours are not wrapped at 24.
    const std::int64_t m = Robocze::RoznicaMinut(d);
    return QStringLiteral("%1:%2").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

TOMXGlowneMapaRysowanie::TOMXGlowneMapaRysowanie(TOMXGlowneMapaDane &dane)
    : m_dane(dane)
{}

// Without the naPiksel callback each event lands on (0, 0), so callers get a valid point but not a
// meaningful one.
QPoint TOMXGlowneMapaRysowanie::piksel(std::int32_t zdarzenie) const
{
    return naPiksel ? naPiksel(m_dane.Dlugosc(zdarzenie), m_dane.Szerokosc(zdarzenie)) : QPoint();
}

// The time window applies only while an animation runs and Otoczenie is positive; otherwise each
// time passes. The difference is taken from CzasAnimacji and must stay below Otoczenie minutes.
bool TOMXGlowneMapaRysowanie::WOtoczeniu(TDateTime czas) const
{
    const int otoczenie = m_dane.Konfiguracja.Otoczenie;
    return otoczenie <= 0 || !AnimacjaTrwa
           || Robocze::RoznicaMinut(czas - CzasAnimacji) < otoczenie;
}

// Maps a course in degrees to one of eight 45-degree sectors, 0 being up and the numbers growing
// clockwise. Sector 0 wraps round: 339 and 22 both give 0, 23 gives 1, 100 gives 2. The value 361
// and negative courses mean that no direction is known and give -1.
int TOMXGlowneMapaRysowanie::IndeksKierunku(int k)
{
    if (k == 361 || k < 0)
        return -1;
    if (k > 338 || k < 23)
        return 0;
    if (k < 68)
        return 1;
    if (k < 113)
        return 2;
    if (k < 158)
        return 3;
    if (k < 203)
        return 4;
    if (k < 248)
        return 5;
    if (k < 293)
        return 6;
    return 7;
}

bool TOMXGlowneMapaRysowanie::CzyObszaryWSkali(int skala) const
{
    bool ok = false;
    // Text that is not a whole number, an empty one included, counts as 0, and 0 lets the areas
    // show at each scale.
    int od = m_dane.Opcje.SkalaObs.trimmed().toInt(&ok);
    if (!ok)
        od = 0;
    return od == 0 || skala >= od;
}

// Colours a track point either by its average speed or, with WyrWeKol on, by a vote of its
// positions among the highlighting rules.
TColor TOMXGlowneMapaRysowanie::KolorPunktu(const TRekPunktTrasy &p) const
{
    const auto &k = m_dane.KoloryTrasy;
    if (!m_dane.Opcje.WyrWeKol) {
        // The limits must ascend for each band to be reachable. A speed equal to a limit belongs
        // to the next band: with l[0] at 50, a speed of 49 gets k[0] and 50 gets k[1].
        const auto &l = m_dane.Konfiguracja.Limity;
        const int v = p.SredniaPredkosc;
        return v < l[0] ? k[0] : v < l[1] ? k[1] : v < l[2] ? k[2] : v < l[3] ? k[3] : k[4];
    }
    const auto &reguly = m_dane.RegulyWyroznienia;
    std::vector<int> liczbaNazw(reguly.size()), glosy(reguly.size(), 0);
    // A rule's text joins its names with plus signs, so "A+B" needs two names and "A" one.
    for (std::size_t r = 0; r < reguly.size(); ++r)
        liczbaNazw[r] = int(reguly[r].Tekst.count(u'+')) + 1;
    // Both ends of the position range are included, and each position votes for at most one rule.
    for (int i = p.PierwszaPozycja; i <= p.OstatniaPozycja; ++i) {
        const R &z = m_dane.Zdarzenie(m_dane.ListaPozycji[std::size_t(i)]);
        QStringList nazwy;
        if (z.BlokStanow)
            for (int n = 1; n <= 16; ++n) {
                // The state entries are numbered from 1, and the first one with Rodzaj 0 ends the
                // list.
                const TWpisStanuBDZ w = PomoceEV::CzytajWpisStanu(*z.BlokStanow, n);
                if (w.Rodzaj == 0)
                    break;
                nazwy.push_back(velmo::fromCp1250(w.Nazwa));
            }
        // Among the rules whose names are all matched, the one with the most names takes the vote:
        // a position with states A and B votes for "A+B" rather than "A". The strict comparison
        // leaves a tie with the earlier rule.
        int najlepsza = -1;
        for (std::size_t r = 0; r < reguly.size(); ++r) {
            int trafione = 0;
            for (const QString &n : nazwy)
                if (!n.isEmpty() && reguly[r].Tekst.contains(n))
                    ++trafione;
            if (trafione >= liczbaNazw[r]
                && (najlepsza < 0 || liczbaNazw[r] > liczbaNazw[std::size_t(najlepsza)]))
                najlepsza = int(r);
        }
        if (najlepsza >= 0)
            ++glosy[std::size_t(najlepsza)];
    }
    // The rule with the most votes gives the colour, the earlier one on a tie. Without a single
    // vote the point is grey.
    int wygrana = -1;
    for (std::size_t r = 0; r < reguly.size(); ++r)
        if (glosy[r] > 0 && (wygrana < 0 || glosy[r] > glosy[std::size_t(wygrana)]))
            wygrana = int(r);
    return wygrana < 0 ? kolorRGB(127, 127, 127) : reguly[std::size_t(wygrana)].Kolor;
}

// The course on screen from point i to the one after it. The last point has no successor, so the
// course stored in its event is used. A negative result becomes 361, which IndeksKierunku turns
// into "no direction".
int TOMXGlowneMapaRysowanie::kierunekDoNastepnego(std::size_t i) const
{
    const auto &punkty = m_dane.ListaPunktowTrasy;
    if (i + 1 < punkty.size()) {
        const QPoint a = piksel(punkty[i].PierwszeZdarzenie);
        const QPoint b = piksel(punkty[i + 1].PierwszeZdarzenie);
        const int k = Robocze::KierunekWektora(b.x() - a.x(), b.y() - a.y());
        return k < 0 ? 361 : k;
    }
    return m_dane.Czytnik.Zdarzenia[std::size_t(punkty[i].PierwszeZdarzenie)].Kurs();
}

// Draws at once, whereas the track's lines and circles wait for their batch, so those later cover
// the disc where they meet. An unknown direction draws and logs nothing.
void TOMXGlowneMapaRysowanie::rysujKierunek(QPainter &p, QPoint punkt, int kierunek)
{
    const int indeks = IndeksKierunku(kierunek);
    if (indeks < 0)
        return;
    if (RejestrujOperacje)
        m_operacje.push_back({TOperacjaRysowania::KierunekLuki, punkt, {}, 0, indeks, {}});
    // a dark arrow in a light disc, 16 px, centred 8 px right of its left edge and 12 px above
    // the point: where the data break off, the way the vehicle went on
    const QPointF c(punkt.x(), punkt.y() - 12);
    // save and restore keep the shift, rotation, pen and brush from leaking into the caller's
    // painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(c, 8, 8);
    p.translate(c);
    // The path below points up, so sector 2 turns it 90 degrees to the right.
    p.rotate(indeks * 45.0);
    QPainterPath a;
    a.moveTo(0, -6);
    a.lineTo(4, 3);
    a.lineTo(0, 1);
    a.lineTo(-4, 3);
    a.closeSubpath();
    p.setBrush(QColor(40, 40, 40));
    p.drawPath(a);
    p.restore();
}

void TOMXGlowneMapaRysowanie::rysujStrzalke(QPainter &p, QPoint lewyGorny, int styl, int kierunek)
{
    if (RejestrujOperacje)
        m_operacje.push_back({TOperacjaRysowania::Strzalka, lewyGorny, {}, 0, styl, {}});
    MXGlowneMapa::RysujStrzalke(p, lewyGorny, styl, kierunek);
}

void MXGlowneMapa::RysujStrzalke(QPainter &p, QPoint lewyGorny, int styl, int kierunek)
{
    // style 1 plain, 2 over the rpm limit, 3 over the speed limit
    const QColor kolor = styl == 2 ? QColor(200, 0, 160) : styl == 3 ? QColor(230, 30, 30)
                                                                     : QColor(20, 90, 200);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The point passed in is the top left corner of a 20 px box; the arrow turns about the box's
    // centre, and its course is in degrees clockwise from up.
    p.translate(lewyGorny.x() + 10, lewyGorny.y() + 10);
    p.rotate(kierunek);
    QPainterPath a;
    a.moveTo(0, -9);
    a.lineTo(7, 6);
    a.lineTo(0, 2);
    a.lineTo(-7, 6);
    a.closeSubpath();
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(kolor);
    p.drawPath(a);
    p.restore();
}

// Draws one table of corridors on a white layer of its own and then blends the layer into the
// picture, so overlapping corridors do not darken the map twice. The caller must have checked that
// naPiksel is set; the reverse conversions may be missing.
void TOMXGlowneMapaRysowanie::nalozKorytarze(QImage &obraz, const TOBXML_Korytarze &tabela,
                                             bool drogiPlatne)
{
    const int W = obraz.width(), H = obraz.height();
    const int szer = std::max(1, int(m_dane.Konfiguracja.SzerokoscTrasy));
    QImage warstwa(W, H, QImage::Format_RGB32);
    warstwa.fill(Qt::white);
    QPainter k(&warstwa);
    k.setRenderHint(QPainter::Antialiasing, false);
    // a corridor's width in pixels, measured at the centre of the picture
    const QPoint srodek(W / 2, H / 2);
    velmo::GeoPoint g;
    g.lon = xNaDlugosc ? xNaDlugosc(srodek.x()) : 0;
    g.lat = yNaSzerokosc ? yNaSzerokosc(srodek.y()) : 0;
    for (const auto &rekord : tabela.Rekordy) {
        // The selection narrows ordinary corridors only; an empty selection shows them all, and
        // toll roads ignore it.
        const TRekBXML_Korytarz &r = *rekord;
        if (!drogiPlatne && !WybraneKorytarze.empty()
            && std::find(WybraneKorytarze.begin(), WybraneKorytarze.end(), r.XID) == WybraneKorytarze.end())
            continue;
        // Toll roads keep this fixed width, while ordinary corridors replace it with one that
        // follows the map's scale.
        int pioro = szer + 15;
        if (!drogiPlatne) {
            // The centre is shifted by this distance both ways and the pixel span between the two
            // results becomes the pen width. With I_ML at 500 the shifts are -0.5 and +0.5. The
            // larger axis counts, and the track's own width is the lower bound.
            const double km = r.I_ML / 1000.0;
            const QPoint a = naPiksel(Robocze::PrzesunDlugosc(g, -km), Robocze::PrzesunSzerokosc(g, -km));
            const QPoint b = naPiksel(Robocze::PrzesunDlugosc(g, km), Robocze::PrzesunSzerokosc(g, km));
            pioro = std::max(szer, std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
        }
        k.setPen(QPen(qkolor(r.I_KK), pioro, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygon linia;
        for (const TRekPunktKorytarza &m : r.Trasa) {
            // Points outside the picture are left out, so the line runs straight between those
            // that remain; fewer than two draw nothing.
            const velmo::GeoPoint q = Robocze::PunktZMikrostopni(m);
            const QPoint px = naPiksel(q.lon, q.lat);
            if (px.x() >= 0 && px.y() >= 0 && px.x() < W && px.y() < H)
                linia << px;
        }
        if (linia.size() > 1)
            k.drawPolyline(linia);
    }
    // The painter has to be finished before the layer's pixels are read for blending.
    k.end();
    // corridors keep 60 percent of the map under them, toll roads 40
    Robocze::NalozBitmape(warstwa, obraz, velmo::kolorRGB(255, 255, 255), drogiPlatne ? 40 : 60);
}

// Paints from the bottom up: corridors, toll roads, parallel vehicles, the main track, symbols
// with their texts, the planned route and its points. Changing the order changes what covers what.
void TOMXGlowneMapaRysowanie::RysujTrase(QImage &obraz)
{
    m_operacje.clear();
    // Zero means "no point yet" for both times; the main track loop fills them.
    NajwczesniejszyCzas = NajpozniejszyCzas = 0;
    const int W = obraz.width(), H = obraz.height();
    const int szer = std::max(1, int(m_dane.Konfiguracja.SzerokoscTrasy));
    if (naPiksel && m_dane.Opcje.Korytarze && Korytarze)
        nalozKorytarze(obraz, *Korytarze, false);
    if (naPiksel && m_dane.Opcje.DrogiPlatne && DrogiPlatne)
        nalozKorytarze(obraz, *DrogiPlatne, true);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    // A month is tens of thousands of lines and circles: lines are gathered and drawn per colour
    // in one call each, circles stamped as their ring of pixels, found once per pass with the
    // same pen. The parallel routes are one batch, the main track another over it.
    const int pioro = std::max(1, szer - 1);
    // The ring is drawn once on a transparent square and kept as offsets from its centre. With
    // szer 3 the pen is 2 and c is 7, so the square is 15 by 15 and the thick outline fits with a
    // margin.
    const std::vector<QPoint> pierscien = [&] {
        const int c = szer + pioro + 2;
        QImage wzor(2 * c + 1, 2 * c + 1, QImage::Format_ARGB32);
        wzor.fill(Qt::transparent);
        QPainter wp(&wzor);
        wp.setRenderHint(QPainter::Antialiasing, false);
        wp.setPen(QPen(Qt::black, pioro));
        wp.setBrush(Qt::NoBrush);
        wp.drawEllipse(QPoint(c, c), szer, szer);
        wp.end();
        std::vector<QPoint> w;
        for (int y = 0; y < wzor.height(); ++y)
            for (int x = 0; x < wzor.width(); ++x)
                if (qAlpha(wzor.pixel(x, y)) > 0)
                    w.push_back(QPoint(x - c, y - c));
        return w;
    }();
    // Pixels are written directly as QRgb below, which fits only these 32-bit formats; others go
    // through the painter.
    const bool bezposrednio = obraz.format() == QImage::Format_RGB32
                              || obraz.format() == QImage::Format_ARGB32;
    // Work gathered for one batch: lines grouped by colour in order of first use, with indeksy
    // giving each colour's place in linie, and circles in the order they were asked for.
    struct Partia
    {
        std::vector<std::pair<TColor, std::vector<QLine>>> linie;
        std::unordered_map<TColor, std::size_t> indeksy;
        std::vector<std::pair<QPoint, TColor>> okregi;
    } partia;
    // The line is logged before the zero-length test, so the log also holds lines that are not
    // drawn.
    const auto linia = [&](QPoint a, QPoint b, TColor k) {
        if (RejestrujOperacje)
            m_operacje.push_back({TOperacjaRysowania::Linia, a, b, k, 0, {}});
        if (a == b)
            return;
        // The index stored for a new colour is the list's current size, which is the slot the
        // following push_back fills.
        auto [it, nowy] = partia.indeksy.try_emplace(k, partia.linie.size());
        if (nowy)
            partia.linie.push_back({k, {}});
        partia.linie[it->second].second.push_back(QLine(a, b));
    };
    const auto okrag = [&](QPoint a, TColor k) {
        if (RejestrujOperacje)
            m_operacje.push_back({TOperacjaRysowania::Okrag, a, {}, k, 0, {}});
        // Only an immediate repeat is dropped. The same place in another colour stays, and being
        // later it covers the earlier circle.
        if (!partia.okregi.empty() && partia.okregi.back() == std::pair(a, k))
            return;
        partia.okregi.push_back({a, k});
    };
    // Paints all lines first and the circles over them, then empties the batch so that the next
    // track starts afresh.
    const auto narysujPartie = [&]() {
        for (const auto &[k, linie] : partia.linie) {
            p.setPen(QPen(qkolor(k), pioro));
            p.drawLines(linie.data(), int(linie.size()));
        }
        if (bezposrednio) {
            // Painting ends while the pixels are written through scanLine. Starting it again
            // resets the painter's state, which is why the hint and the brush are set once more.
            p.end();
            for (const auto &[a, k] : partia.okregi) {
                const QRgb kolor = qRgb(velmo::kolorR(k), velmo::kolorG(k), velmo::kolorB(k));
                for (const QPoint &d : pierscien) {
                    const int x = a.x() + d.x(), y = a.y() + d.y();
                    // Direct writes are not clipped by the painter, so each pixel of the ring is
                    // tested against the picture.
                    if (x >= 0 && y >= 0 && x < W && y < H)
                        reinterpret_cast<QRgb *>(obraz.scanLine(y))[x] = kolor;
                }
            }
            p.begin(&obraz);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setBrush(Qt::NoBrush);
        } else {
            for (const auto &[a, k] : partia.okregi) {
                p.setPen(QPen(qkolor(k), pioro));
                p.drawEllipse(a, szer, szer);
            }
        }
        partia = Partia();
    };

    // parallel routes
    for (const TRekPojazdWielu &v : m_dane.WielePojazdow) {
        if (v.Zdarzenia.size() < 2)
            continue;
        std::optional<std::size_t> poprzedni;
        QPoint pp;
        for (std::size_t i = 0; i < v.Zdarzenia.size(); ++i) {
            const R &z = v.Zdarzenia[i];
            if (!WOtoczeniu(z.Czas()))
                continue;
            const QPoint q = naPiksel ? naPiksel(Robocze::DDMMNaStopnie(z.DlugoscDDMM(), z.DlugoscUlamek()),
                                                 Robocze::DDMMNaStopnie(z.SzerokoscDDMM(), z.SzerokoscUlamek()))
                                      : QPoint();
            // A far point breaks the line; the next near one begins a new piece with a circle
            // alone.
            if (daleko(q, W, H)) {
                poprzedni.reset();
                continue;
            }
            // Across a gap of over 5000 no line is drawn: the event after it becomes the new
            // start, without a circle of its own.
            if (poprzedni && PomoceEV::OdlegloscZdarzen(v.Zdarzenia[*poprzedni], z) > 5000) {
                poprzedni = i;
                pp = q;
                continue;
            }
            if (poprzedni)
                linia(pp, q, v.Kolor);
            okrag(q, v.Kolor);
            poprzedni = i;
            pp = q;
        }
    }

    // Painted before the main track is gathered, so the main track lies over the parallel ones.
    narysujPartie();

    // the main track
    const auto &punkty = m_dane.ListaPunktowTrasy;
    const auto &z = m_dane.Czytnik.Zdarzenia;
    std::optional<std::size_t> poprzedni;
    QPoint pp;
    TColor ostatniKolor = 0;
    bool flagaV = false, flagaRPM = false;
    for (std::size_t i = 0; i < punkty.size(); ++i) {
        const TRekPunktTrasy &t = punkty[i];
        if (!WOtoczeniu(t.PierwszyCzas))
            continue;
        // Taken before the test for far points, so the span covers points outside the picture too,
        // but not those outside the animation's window.
        if (NajwczesniejszyCzas == 0 || t.PierwszyCzas < NajwczesniejszyCzas)
            NajwczesniejszyCzas = t.PierwszyCzas;
        if (NajpozniejszyCzas == 0 || t.PierwszyCzas > NajpozniejszyCzas)
            NajpozniejszyCzas = t.PierwszyCzas;
        const R &e = z[std::size_t(t.PierwszeZdarzenie)];
        const QPoint q = piksel(t.PierwszeZdarzenie);
        // Mode 1 draws coloured lines with circles; any other value draws arrows spaced along the
        // track.
        if (m_dane.Konfiguracja.TrybTrasy == 1) {
            if (daleko(q, W, H)) {
                poprzedni.reset();
                continue;
            }
            if (poprzedni) {
                // Over a gap the line is replaced by a direction disc at the last point before it.
                // The course is that from the first point after the gap to its successor.
                if (PomoceEV::OdlegloscZdarzen(z[std::size_t(punkty[*poprzedni].PierwszeZdarzenie)], e) > 5000) {
                    rysujKierunek(p, pp, kierunekDoNastepnego(i));
                    poprzedni = i;
                    pp = q;
                    continue;
                }
                // A segment takes the colour of its end point. When the colour changes, the circle
                // at its start is stamped again, so both ends match the line.
                const TColor k = KolorPunktu(t);
                if (k != ostatniKolor)
                    okrag(pp, k);
                linia(pp, q, k);
                okrag(q, k);
                ostatniKolor = k;
            } else {
                const TColor k = KolorPunktu(t);
                okrag(q, k);
                ostatniKolor = k;
            }
            poprzedni = i;
            pp = q;
        } else {
            // The flags gather over the points skipped for being too close, so a brief excess
            // still colours the next arrow. A limit of zero or less is switched off.
            if (m_dane.MAXV > 0 && m_dane.MAXV < e.Predkosc())
                flagaV = true;
            if (m_dane.MAXRPM > 0 && m_dane.MAXRPM < e.OBR())
                flagaRPM = true;
            if (daleko(q, W, H)) {
                poprzedni.reset();
                // Excesses collected before the break must not colour an arrow of the next piece.
                flagaV = flagaRPM = false;
                continue;
            }
            if (poprzedni) {
                // Skipping leaves pp in place, so the distance grows from the last arrow. Offsets
                // of 20 and 10 make 30 and are skipped; 20 and 15 make 35 and draw one.
                if (odleglosc(q, pp) <= 32)
                    continue;
                // The rpm limit wins when both were exceeded.
                const int styl = flagaRPM ? 2 : flagaV ? 3 : 1;
                const int k = Robocze::KierunekWektora(q.x() - pp.x(), q.y() - pp.y());
                // Moving the corner back by 10 px puts the arrow's centre on the point; a negative
                // course is drawn pointing up.
                rysujStrzalke(p, q - QPoint(10, 10), styl, std::max(0, k));
                flagaV = flagaRPM = false;
            }
            poprzedni = i;
            pp = q;
        }
    }

    // The track has to be painted before the symbols and times, or it would cover them.
    narysujPartie();

    // symbols and times
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    const auto tekst = [&](QPoint srodekGora, const QString &t) {
        const QFontMetrics fm(font);
        const int w = fm.horizontalAdvance(t);
        const QRect r(srodekGora.x() - w / 2, srodekGora.y(), w, fm.height());
        // a white halo keeps the time readable over roads and labels
        p.setPen(Qt::white);
        for (const QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
            p.drawText(r.translated(d), Qt::AlignCenter, t);
        p.setPen(QColor(0, 0, 200));
        p.drawText(r, Qt::AlignCenter, t);
        // Texts and symbols are logged regardless of RejestrujOperacje, unlike lines, circles and
        // arrows.
        m_operacje.push_back({TOperacjaRysowania::Tekst, srodekGora, {}, 0, 0, t});
    };
    // Draws a 20 px symbol centred on the point: a red disc with a "P" for a stop, a green plate
    // with an "F" made of three strokes for a refuelling. The font, empty brush and plain edges
    // are put back for the drawing that follows.
    const auto symbol = [&](QPoint q, bool postoj) {
        const QRect r(q.x() - 10, q.y() - 10, 20, 20);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Qt::white, 1.5));
        if (postoj) {
            p.setBrush(QColor(210, 30, 30));
            p.drawEllipse(r.adjusted(1, 1, -1, -1));
            p.setPen(Qt::white);
            QFont f = font;
            f.setPixelSize(12);
            p.setFont(f);
            p.drawText(r, Qt::AlignCenter, QStringLiteral("P"));
            p.setFont(font);
        } else {
            p.setBrush(QColor(0, 140, 60));
            p.drawRoundedRect(r.adjusted(2, 1, -2, -1), 3, 3);
            p.setPen(QPen(Qt::white, 2));
            p.drawLine(q + QPoint(-3, -5), q + QPoint(-3, 5));
            p.drawLine(q + QPoint(-3, -5), q + QPoint(3, -5));
            p.drawLine(q + QPoint(-3, 0), q + QPoint(2, 0));
        }
        p.setBrush(Qt::NoBrush);
        p.setRenderHint(QPainter::Antialiasing, false);
        m_operacje.push_back({postoj ? TOperacjaRysowania::SymbolPostoju
                                     : TOperacjaRysowania::SymbolTankowania,
                              q, {}, 0, 0, {}});
    };
    const auto tankowanie = [&](QPoint q, TDateTime czas) {
        symbol(q, false);
        QByteArray data, godzina;
        // From "2024-03-07" the five characters at index 5 give "03-07"; the time goes 18 px below
        // it.
        Robocze::DataICzasTekst(czas, data, godzina);
        // "yyyy-mm-dd": month and day
        tekst(q + QPoint(0, 10), QString::fromLatin1(data.mid(5, 5)));
        tekst(q + QPoint(0, 18 + 10), QString::fromLatin1(Robocze::GodzMinTekst(czas)));
    };
    // Starts off the picture, so the first stop inside it is never taken for one beside a
    // refuelling.
    QPoint ostatniSymbol(-100, -100);
    // Keeps a stop that spans several points to one symbol; the next moving point within view
    // clears it.
    bool postojNarysowany = false;
    for (const TRekPunktTrasy &t : punkty) {
        if (!WOtoczeniu(t.PierwszyCzas))
            continue;
        const QPoint q = piksel(t.PierwszeZdarzenie);
        if (daleko(q, W, H))
            continue;
        if (t.Postoj) {
            // ostatniSymbol is set by refuellings only, so a stop within 40 px of the last one
            // gets no symbol. The flag then stays clear, and a later point of the same stop may
            // still get it.
            if (!postojNarysowany && m_dane.Opcje.Symbole && odleglosc(q, ostatniSymbol) > 40) {
                symbol(q, true);
                tekst(q + QPoint(0, 10), czasHM(t.CzasPostoju));
                postojNarysowany = true;
            }
            // a vehicle refuels standing, mostly with the engine off: the refuelling of a stop
            // is shown beside the stop's symbol, or no ordinary refuelling would ever be seen
            if (t.Tankowanie && m_dane.Opcje.Symbole) {
                // The refuelling is shifted 36 px to the right, but the stop's own place is
                // remembered for the distance test.
                tankowanie(q + QPoint(36, 0), t.PierwszyCzas);
                ostatniSymbol = q;
            }
            continue;
        }
        postojNarysowany = false;
        if (t.Tankowanie && m_dane.Opcje.Symbole) {
            tankowanie(q, t.PierwszyCzas);
            ostatniSymbol = q;
        }
    }

    // the planned route
    if (!LiniaTrasy.empty() && naPiksel) {
        p.setPen(QPen(Qt::red, 2));
        QPoint a;
        bool jest = false;
        for (const auto &[dl, sz] : LiniaTrasy) {
            // A point outside the picture is passed over without breaking the line.
            const QPoint b = naPiksel(dl, sz);
            if (!QRect(0, 0, W, H).contains(b))
                continue;
            if (jest)
                p.drawLine(a, b);
            a = b;
            jest = true;
        }
    }
    const auto punktTrasy = [&](std::pair<double, double> g, const QString &napis) {
        if (!naPiksel)
            return;
        // The test is on the centre alone, so a point whose centre lies inside may have its disc
        // cut at the edge.
        const QPoint b = naPiksel(g.first, g.second);
        if (b.x() < 1 || b.x() >= W || b.y() <= 0 || b.y() >= H)
            return;
        p.setPen(Qt::red);
        p.setBrush(Qt::red);
        p.drawEllipse(b, 10, 10);
        p.setBrush(Qt::NoBrush);
        p.setPen(Qt::yellow);
        p.drawText(QRect(b.x() - 5, b.y() - 5, 20, 14), Qt::AlignLeft | Qt::AlignTop, napis);
    };
    // Numbered from 1, and drawn before the start and end so that those stay on top.
    for (std::size_t i = 0; i < PunktyPosrednie.size(); ++i)
        punktTrasy(PunktyPosrednie[i], QString::number(i + 1));
    // A longitude of 0 stands for "not set", here and for the end point.
    if (PoczatekTrasy.first != 0)
        punktTrasy(PoczatekTrasy, QStringLiteral("P"));
    if (KoniecTrasy.first != 0)
        punktTrasy(KoniecTrasy, QStringLiteral("K"));
}

// Builds the whole picture and returns false when it could not: a drawing is already under way,
// there is no bitmap, or the map fetch failed. With neither a new map wanted nor tiles
// outstanding, the kept bare map is copied back, which wipes the previous track without a fetch.
bool TOMXGlowneMapaRysowanie::RysujMape(TOMapaWektorowa &mapa, bool nowaMapa,
                                        TOObsl_Obszary *obszary, int skala)
{
    if (m_rysowanie)
        return false;
    velmo::Zajetosc g(m_rysowanie);
    QImage *bitmapa = mapa.Bitmapa();
    if (!bitmapa)
        return false;
    ++Przejscia;
    if (nowaMapa || OczekujaceKafelki > 0) {
        if (nowaMapa) {
            // Clearing the count makes the tile branch set the view anew instead of continuing
            // with the tiles of the old one.
            OczekujaceKafelki = 0;
            ++PobraniaMapy;
        }
        if (mapa.CzySerwerKafelkowy()) {
            const int wynik = OczekujaceKafelki > 0 ? mapa.RysujPobraneKafelki()
                                                    : mapa.UstawWidok(SrodekSzer, SrodekDl, Poziom);
            // A nonzero result keeps the count above zero, so the next call comes back for tiles
            // even without nowaMapa.
            OczekujaceKafelki = wynik != 0 ? 2 : 0;
        } else {
            // On failure the areas and track are not drawn and the kept bare map stays unchanged.
            const int blad = mapa.PobierzMape(SrodekSzer, SrodekDl, Poziom);
            if (blad != 0) {
                BladMapy(blad);
                return false;
            }
        }
        // The searched place is painted before the bare map is copied, so it survives later
        // redraws from the copy.
        if (naPiksel && PunktSzukany.first != 0) {
            const QPoint s = naPiksel(PunktSzukany.first, PunktSzukany.second);
            if (s.x() > 0 && s.y() > 0 && s.x() < bitmapa->width() && s.y() < bitmapa->height()) {
                QPainter p(bitmapa);
                p.setPen(Qt::red);
                p.setBrush(Qt::red);
                p.drawEllipse(s, 10, 10);
            }
        }
        // Printing leaves the kept copy alone, so the next redraw does not start from the printed
        // map.
        if (!Drukowanie)
            m_golaMapa = bitmapa->copy();
    } else if (!m_golaMapa.isNull()) {
        *bitmapa = m_golaMapa.copy();
    }
    if (obszary && (m_dane.Opcje.Obszary || m_dane.Opcje.ObszaryS) && CzyObszaryWSkali(skala))
        obszary->RysujObszary(mapa, -1, m_dane.Opcje.Obszary, m_dane.Opcje.ObszaryS,
                              m_dane.Opcje.NazwyObs, false);
    RysujTrase(*bitmapa);
    return true;
}

void TOMXGlowneMapaRysowanie::BladMapy(int kod)
{
    // 5: the engine is busy with another fetch; the picture on screen stays as it is
    if (kod == 5)
        return;
    OstatniBlad = QStringLiteral("Map error:") + QString::number(kod);
    Robocze::KomunikatOkna(0, 0, OstatniBlad, QStringLiteral("Warning"));
}

// Returns the index of the track point nearest the pixel, or -1. The distance must be under 20:
// offsets of 12 and 7 hit, 12 and 8 do not. On a tie the earlier point wins.
int TOMXGlowneMapaRysowanie::PunktPrzyPikselu(int x, int y, int w, int h) const
{
    int najlepszy = -1, odl = 20;
    for (std::size_t i = 0; i < m_dane.ListaPunktowTrasy.size(); ++i) {
        const QPoint q = piksel(m_dane.ListaPunktowTrasy[i].PierwszeZdarzenie);
        if (daleko(q, w, h))
            continue;
        const int d = odleglosc(q, QPoint(x, y));
        if (d < odl) {
            odl = d;
            najlepszy = int(i);
        }
    }
    return najlepszy;
}

// In an 800 by 600 window, x from 11 to 789 and y from 11 to 481 need no recentring; the bottom
// margin is much wider than the others.
bool TOMXGlowneMapaRysowanie::WymagaWycentrowania(QPoint p, int w, int h)
{
    return !(p.x() > 10 && p.x() < w - 10 && p.y() > 10 && p.y() < h - 118);
}

namespace {

double szer(const R &r)
{
    return Robocze::DDMMNaStopnie(r.SzerokoscDDMM(), r.SzerokoscUlamek());
}
double dl(const R &r)
{
    return Robocze::DDMMNaStopnie(r.DlugoscDDMM(), r.DlugoscUlamek());
}

} // namespace

// Finds the vehicle's place at a time by taking the nearest position from start on, then the
// positions around that time, and interpolating between them. Positions must be in time order. A
// start out of range gives a result with nothing found.
TPozycjaWCzasie TOMXGlowneMapaRysowanie::PozycjaWCzasie(int start, TDateTime czas) const
{
    TPozycjaWCzasie w;
    const auto &lista = m_dane.ListaPozycji;
    const int ostatni = int(lista.size()) - 2; // up to the last but one position
    const auto ev = [&](int i) -> const R & { return m_dane.Zdarzenie(lista[std::size_t(i)]); };
    if (start < 0 || start > ostatni)
        return w;
    int best = -1;
    double odl = 99999;
    for (int i = start; i <= ostatni; ++i) {
        const double d = std::abs(ev(i).Czas() - czas);
        // Once the distance grows, later positions can only be further away. Equal distances go
        // on, but the first of them is kept.
        if (d > odl)
            break;
        if (d < odl) {
            odl = d;
            best = i;
        }
    }
    if (best < 0)
        return w;
    // The last position not later than the time, or the nearest one if there is none.
    int a = best;
    for (int i = best; i >= start; --i)
        if (!(ev(i).Czas() > czas)) {
            a = i;
            break;
        }
    // The first position later than the time, or the nearest one if there is none.
    int b = best;
    for (int i = best; i <= ostatni; ++i)
        if (ev(i).Czas() > czas) {
            b = i;
            break;
        }
    // Positions repeating the same fields as a are passed over, so the movement is spread up to
    // the first one that differs.
    while (b < ostatni && PomoceEV::TeSamePolaPozycji(ev(b), ev(a)))
        ++b;
    const R &A = ev(a), &B = ev(b);
    const double ta = A.Czas(), tb = B.Czas();
    // A quarter of the way from 52.0 to 52.1 gives 52.025. Equal times return the first value,
    // which avoids dividing by zero.
    const auto interp = [&](double va, double vb) {
        return ta == tb ? va : va + (czas - ta) * (vb - va) / (tb - ta);
    };
    w.znaleziono = true;
    w.szerokosc = interp(szer(A), szer(B));
    w.dlugosc = interp(dl(A), dl(B));
    w.predkosc = ev(a > 0 ? a - 1 : a).Predkosc();
    // The course is worked out only for a moving vehicle; 361 marks one that cannot be told.
    if (A.Predkosc() > 0 && naPiksel) {
        const QPoint pa = naPiksel(dl(A), szer(A)), pb = naPiksel(dl(B), szer(B));
        const int k = Robocze::KierunekWektora(pb.x() - pa.x(), pb.y() - pa.y());
        w.kierunek = k < 0 ? 361 : k;
    }
    w.wiersz = lista[std::size_t(a)].Wiersz;
    // One position back, so a search resumed from here still includes a.
    w.indeksSzukania = a > 0 ? a - 1 : a;
    return w;
}

// The same for a parallel vehicle, but by walking forward to the pair that encloses the time. A
// negative start counts as 0; an unknown vehicle, or a time outside its events, gives a result
// with nothing found.
TPozycjaWCzasie TOMXGlowneMapaRysowanie::PozycjaPojazduWCzasie(std::size_t pojazd, int start,
                                                               TDateTime czas) const
{
    TPozycjaWCzasie w;
    if (pojazd >= m_dane.WielePojazdow.size())
        return w;
    const auto &z = m_dane.WielePojazdow[pojazd].Zdarzenia;
    const int ostatni = int(z.size()) - 2;
    for (int i = std::max(0, start); i <= ostatni; ++i) {
        int q = i + 1;
        while (q < int(z.size()) - 1 && PomoceEV::TeSamePolaPozycji(z[std::size_t(q)], z[std::size_t(i)]))
            ++q;
        const R &P = z[std::size_t(i)], &Q = z[std::size_t(q)];
        // The earlier event's time is included and the later one's is not, so a time on a boundary
        // belongs to the pair that starts there.
        if (P.Czas() > czas || !(czas < Q.Czas()))
            continue;
        const double tp = P.Czas(), tq = Q.Czas();
        const auto interp = [&](double vp, double vq) {
            return tp == tq ? vp : vp + (czas - tp) * (vq - vp) / (tq - tp);
        };
        w.znaleziono = true;
        w.szerokosc = interp(szer(P), szer(Q));
        w.dlugosc = interp(dl(P), dl(Q));
        w.predkosc = z[std::size_t(i > 0 ? i - 1 : i)].Predkosc();
        if (P.Predkosc() > 0 && naPiksel) {
            const QPoint pa = naPiksel(dl(P), szer(P)), pb = naPiksel(dl(Q), szer(Q));
            const int k = Robocze::KierunekWektora(pb.x() - pa.x(), pb.y() - pa.y());
            w.kierunek = k < 0 ? 361 : k;
        }
        w.indeksSzukania = i > 0 ? i - 1 : i;
        return w;
    }
    return w;
}

std::optional<QString> TOMXGlowneMapaRysowanie::NazwaObszaruPodMysza(int &licznik, QPoint piksel,
                                                                    const TOObsl_Obszary *obszary,
                                                                    int skala) const
{
    if (!m_dane.Opcje.Obszary || !CzyObszaryWSkali(skala) || m_dane.Opcje.NazwyObs)
        return std::nullopt;
    // Counted by repeated calls: from 0, the second call looks the area up. Setting 100 then
    // blocks further lookups until the caller resets the counter. Areas that are hidden, or
    // already labelled on the map, do not advance it.
    ++licznik;
    if (licznik != 2)
        return std::nullopt;
    // once per pause of the mouse
    licznik = 100;
    TTrafienieObszaru t;
    if (!obszary || !obszary->ObszarPrzyEtykiecie(piksel.x(), piksel.y(), t))
        return std::nullopt;
    return t.Nazwa;
}

// Centres the label on the pixel and starts it 20 px above: for (100, 100) and a 60 by 16 label
// the corner is (70, 80).
QRect TOMXGlowneMapaRysowanie::ProstokatEtykiety(QPoint piksel, const QSize &rozmiar)
{
    return QRect(piksel.x() - rozmiar.width() / 2, piksel.y() - 20, rozmiar.width(),
                 rozmiar.height());
}

// Needs both reverse conversions; without either the address is empty.
QString TOMXGlowneMapaRysowanie::AdresPodMysza(QPoint piksel) const
{
    if (!xNaDlugosc || !yNaSzerokosc)
        return {};
    return cacheGeoGlowny().AdresZWspolrzednych(xNaDlugosc(piksel.x()), yNaSzerokosc(piksel.y())).PelnyAdres;
}

void TOMXGlowneMapaRysowanie::RysujPasekAdresu(QPainter &p, int szerokosc, const QString &adres)
{
    // A rectangle made of two points includes both corners, so the strip covers rows 1 to 20 and
    // reaches the last column.
    p.fillRect(QRect(QPoint(275, 1), QPoint(szerokosc - 1, 20)), QColor(230, 239, 246));
    p.setPen(Qt::black);
    // The lower bound keeps the text's width from going negative in a window narrower than 295 px.
    p.drawText(QRect(295, 4, std::max(0, szerokosc - 295), 16), Qt::AlignLeft | Qt::AlignTop, adres);
}
