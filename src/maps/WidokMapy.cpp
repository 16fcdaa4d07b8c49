// The view side of the map engine: the frame's conversions, the tiled view over the tile folder,
// the zoom computations, the quick preview and the reduced-size fetch.
#include "maps/KafleDysk.h"
#include "maps/MC2_GetTiled.h"
#include "maps/MapaWektorowa.h"

#include "core/RoboczeBitmapy.h"
#include "events/PomoceEV.h"

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// Near this latitude the Mercator world is as tall as it is wide; towards the poles the projected
// y grows without limit, so latitudes are clamped to it.
constexpr double kMaksSzerokosc = 85.0511;
constexpr int kBok = 21; // tiles of the grid in each direction

// Nearest whole number, halves to the even one, held within the int range (NaN gives 0).
int nasycony(double v)
{
    if (std::isnan(v))
        return 0;
    v = std::nearbyint(v);
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

int nasycony64(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

// Rounds down rather than towards zero, so -0.5 gives -1 and points left of or above the world
// keep their order. The bounds lie inside the 64-bit range, as converting a larger double would be
// undefined.
std::int64_t podloga(double v)
{
    if (std::isnan(v))
        return 0;
    v = std::floor(v);
    if (v >= 9.0e18)
        return static_cast<std::int64_t>(9.0e18);
    if (v <= -9.0e18)
        return static_cast<std::int64_t>(-9.0e18);
    return static_cast<std::int64_t>(v);
}

// A tile zoom the projection can hold in 64-bit world pixels.
int zoomProjekcji(int zoom)
{
    // At zoom 40 the world is 256 * 2^40 = 2^48 pixels wide, which both a double and a 64-bit
    // integer hold exactly. Both projection directions use this limit, so they stay inverse to
    // each other.
    return std::clamp(zoom, 0, 40);
}

std::int64_t divFloor(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    // C++ division drops the fraction towards zero, so the quotient is lowered when the signs
    // differ. World pixel -1 over 256 gives tile -1, and the offset inside it becomes -1 + 256 =
    // 255, never negative.
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

// --- conversions ---------------------------------------------------------------------------------

double TOMapaWektorowa::XNaDlugosc(int x) const
{
    // Two zero edges are taken as a frame not set yet.
    if (ramka.dlLewa == 0 && ramka.dlPrawa == 0)
        return 0;
    const int d = ramka.prawy - ramka.lewy;
    if (d == 0)
        return ramka.dlLewa;
    // Linear between the edges: with pixels 0 to 100 and longitudes 10 to 20, pixel 50 gives 15.
    // Pixels outside the frame are extrapolated, which ZoomDoObszaru relies on when it asks for
    // pixel w, one past the last.
    return ramka.dlLewa
           + (ramka.dlPrawa - ramka.dlLewa) / d * (static_cast<double>(x) - ramka.lewy);
}

double TOMapaWektorowa::YNaSzerokosc(int y) const
{
    if (ramka.szerGorna == 0 && ramka.szerDolna == 0)
        return 0;
    const int d = ramka.dolny - ramka.gorny;
    if (d == 0)
        return ramka.szerGorna;
    return ramka.szerGorna
           + (ramka.szerDolna - ramka.szerGorna) / d * (static_cast<double>(y) - ramka.gorny);
}

int TOMapaWektorowa::DlugoscNaX(double dl) const
{
    if (ramka.dlLewa == 0 && ramka.dlPrawa == 0)
        return 0;
    // Degrees per pixel. A frame of zero width divides by zero in floating point, giving infinity
    // or NaN, which the next test turns into the left edge.
    const double krok = (ramka.dlPrawa - ramka.dlLewa) / (ramka.prawy - ramka.lewy);
    if (krok == 0 || !std::isfinite(krok))
        return ramka.lewy;
    return nasycony(static_cast<double>(ramka.lewy) + std::nearbyint((dl - ramka.dlLewa) / krok));
}

int TOMapaWektorowa::SzerokoscNaY(double szer) const
{
    if (ramka.szerGorna == 0 && ramka.szerDolna == 0)
        return 0;
    // Negative when north is up, and so is the numerator for points below the top edge: from 52
    // down to 50 over 200 pixels the step is -0.01, and latitude 51 lands 100 pixels down.
    const double krok = (ramka.szerDolna - ramka.szerGorna) / (ramka.dolny - ramka.gorny);
    if (krok == 0 || !std::isfinite(krok))
        return ramka.gorny;
    return nasycony(static_cast<double>(ramka.gorny)
                    + std::nearbyint((szer - ramka.szerGorna) / krok));
}

// Projects to world pixels in Web Mercator, then splits them into a tile and an offset of 0 to
// 255. At zoom 1 the world has 512 pixels, so longitude 0 and latitude 0 give pixel 256 both ways,
// tile 1,1 offset 0,0. Longitude is not wrapped: -181 at zoom 0 gives column -1, offset 255.
void TOMapaWektorowa::GeoNaKafelek(double dl, double szer, int zoom, int &kol, int &wiersz,
                                   int &px, int &py)
{
    const double n = 256.0 * std::ldexp(1.0, zoomProjekcji(zoom));
    szer = std::clamp(std::isnan(szer) ? 0.0 : szer, -kMaksSzerokosc, kMaksSzerokosc);
    const std::int64_t x = podloga(n * (dl * kPi / 180 + kPi) / (2 * kPi));
    const std::int64_t y
            = podloga(n * (kPi - std::log(std::abs(std::tan(szer * kPi / 360 + kPi / 4))))
                      / (2 * kPi));
    kol = nasycony64(divFloor(x, 256));
    wiersz = nasycony64(divFloor(y, 256));
    px = static_cast<int>(x - divFloor(x, 256) * 256);
    py = static_cast<int>(y - divFloor(y, 256) * 256);
}

// Inverse of GeoNaKafelek, giving the top-left corner of the pixel, so a round trip may move a
// point by less than one pixel.
void TOMapaWektorowa::KafelekNaGeo(int kol, int wiersz, int px, int py, int zoom, double &dl,
                                   double &szer)
{
    const double n = 256.0 * std::ldexp(1.0, zoomProjekcji(zoom));
    const double x = static_cast<double>(kol) * 256 + px;
    dl = (x * 2 * kPi / n - kPi) * 180 / kPi;
    const double t = kPi - (static_cast<double>(wiersz) * 256 + py) * 2 * kPi / n;
    // The same formula mirrored at the equator, so the exponent is never negative and rows equally
    // far north and south give latitudes differing only in sign.
    if (t > 0)
        szer = (2 * std::atan(std::exp(t)) - kPi / 2) * 180 / kPi;
    else
        szer = -(2 * std::atan(std::exp(-t)) - kPi / 2) * 180 / kPi;
}

QPoint TOMapaWektorowa::PunktNaPiksel(double dl, double szer) const
{
    if (CzySerwerKafelkowy()) {
        // Linear interpolation is close enough when the view spans few degrees. At zoom 1 to 8
        // latitude is visibly not linear in y, so the point goes through the projection instead.
        if (m_zoomKafli > 8)
            return {DlugoscNaX(dl), SzerokoscNaY(szer)};
        if (m_zoomKafli >= 1) {
            int kol = 0, wiersz = 0, px = 0, py = 0;
            GeoNaKafelek(dl, szer, m_zoomKafli, kol, wiersz, px, py);
            return KafelekNaPiksel(kol, wiersz, px, py);
        }
        return {0, 0};
    }
    return {DlugoscNaX(dl), SzerokoscNaY(szer)};
}

QPoint TOMapaWektorowa::PunktGeoNaPiksel(const velmo::GeoPoint &p) const
{
    return {DlugoscNaX(p.lon), SzerokoscNaY(p.lat)};
}

QPoint TOMapaWektorowa::PunktMikrostopnieNaPiksel(const velmo::MicroPoint &p) const
{
    return PunktGeoNaPiksel(Robocze::PunktZMikrostopni(p));
}

velmo::GeoPoint TOMapaWektorowa::PikselNaPunktGeo(const QPoint &p) const
{
    velmo::GeoPoint g;
    g.lon = XNaDlugosc(p.x());
    g.lat = YNaSzerokosc(p.y());
    return g;
}

// The view centre, stored as a tile and offset by UstawWidok, sits at pixel (width / 2, height /
// 2). With centre column 5, offset 10 and width 800, pixel 0 is world pixel 1290 - 400 = 890,
// which is column 3, offset 122. KafelekNaPiksel reverses this with the same centre.
void TOMapaWektorowa::PikselNaKafelek(int x, int y, int &kol, int &wiersz, int &px, int &py) const
{
    const std::int64_t wx = std::int64_t(m_kolSr) * 256 + m_pxSr
                            + (std::int64_t(x) - m_szerWidoku / 2);
    const std::int64_t wy = std::int64_t(m_wierSr) * 256 + m_pySr
                            + (std::int64_t(y) - m_wysWidoku / 2);
    kol = nasycony64(divFloor(wx, 256));
    wiersz = nasycony64(divFloor(wy, 256));
    px = static_cast<int>(wx - divFloor(wx, 256) * 256);
    py = static_cast<int>(wy - divFloor(wy, 256) * 256);
}

QPoint TOMapaWektorowa::KafelekNaPiksel(int kol, int wiersz, int px, int py) const
{
    const std::int64_t x = (std::int64_t(kol) - m_kolSr) * 256 + px - m_pxSr + m_szerWidoku / 2;
    const std::int64_t y = (std::int64_t(wiersz) - m_wierSr) * 256 + py - m_pySr + m_wysWidoku / 2;
    return {nasycony64(x), nasycony64(y)};
}

// --- the tiled view ------------------------------------------------------------------------------

bool TOMapaWektorowa::CzySerwerKafelkowy() const
{
    const velmo::mapy::ZrodloMap z = velmo::mapy::zrodlo();
    return z.serwerKafelkowy && !z.przegladarka;
}

void TOMapaWektorowa::UstawFolderKafli(const QString &folder)
{
    m_folderKafli = folder;
    if (!m_folderKafli.isEmpty() && !m_folderKafli.endsWith(u'/'))
        m_folderKafli += u'/';
    // Dropped even when the folder is the same, so the next use starts with a fresh reader.
    m_czytnik.reset();
}

TOMC2_GetTiled *TOMapaWektorowa::Ladowarka() const
{
    // read at each use: the program's loader may come after the view and goes before it at exit
    return m_ladowarka ? m_ladowarka : OMC2_GetTiled;
}

QString TOMapaWektorowa::FolderKafli() const
{
    // A folder set on this view wins over the loader's, and the program's default serves only when
    // there is no loader.
    if (!m_folderKafli.isEmpty())
        return m_folderKafli;
    if (TOMC2_GetTiled *l = Ladowarka())
        return l->Folder();
    return PomoceEV::KatalogKafli();
}

// The folder can change between calls as the loader comes or goes, so it is compared each time.
// The reference returned stays valid only until a call that rebuilds the reader.
velmo::mapy::TCzytnikKafli &TOMapaWektorowa::czytnik()
{
    const QString folder = FolderKafli();
    if (!m_czytnik || m_czytnik->Folder() != folder)
        m_czytnik = std::make_unique<velmo::mapy::TCzytnikKafli>(folder);
    return *m_czytnik;
}

// Leaves cel untouched when the tile is not found, so the caller's white background is still there
// for the placeholder.
bool TOMapaWektorowa::RysujKafelek(const TRekKafelekWidoku &kafel, QImage &cel)
{
    const auto k = czytnik().Znajdz(kafel.zoom, kafel.x, kafel.y);
    if (!k)
        return false;
    QPainter p(&cel);
    p.drawImage(0, 0, k->obraz);
    return true;
}

void TOMapaWektorowa::rysujZastepczy(const TRekKafelekWidoku &k, QImage &scratch, QPainter &p)
{
    {
        QPainter s(&scratch);
        // the square up to pixel 254: the last row and column keep what was there
        s.fillRect(QRect(0, 0, 255, 255), Qt::white);
        s.setPen(Qt::black);
        s.drawText(QPoint(100, 100), QStringLiteral("%1,%2").arg(k.x).arg(k.y));
    }
    // During a quick preview the placeholder is held back, so the scaled old picture stays visible
    // where a tile is missing.
    if (!Podglad)
        p.drawImage(KafelekNaPiksel(k.x, k.y, 0, 0), scratch);
}

// Returns 0 when every tile was drawn or there is no bitmap, 1 when some are missing. The centre
// and view size must be stored before PikselNaKafelek is called, since it computes from them, and
// the frame set here is what the linear conversions use afterwards.
int TOMapaWektorowa::UstawWidok(double szer, double dl, int poziom)
{
    if (!m_bitmapa || m_bitmapa->isNull())
        return 0;
    const int w = m_bitmapa->width(), h = m_bitmapa->height();
    // Compared before adding, so a huge level does not overflow.
    const int z = poziom > INT_MAX - 2 ? INT_MAX : poziom + 2;
    GeoNaKafelek(dl, szer, z, m_kolSr, m_wierSr, m_pxSr, m_pySr);
    m_srSzer = szer;
    m_srDl = dl;
    m_zoomKafli = z;
    m_szerWidoku = w;
    m_wysWidoku = h;

    int kol0 = 0, wier0 = 0, px = 0, py = 0;
    PikselNaKafelek(0, 0, kol0, wier0, px, py);
    ramka.lewy = ramka.gorny = 0;
    ramka.prawy = w - 1;
    ramka.dolny = h - 1;
    KafelekNaGeo(kol0, wier0, px, py, z, ramka.dlLewa, ramka.szerGorna);
    int kol1 = 0, wier1 = 0;
    PikselNaKafelek(w - 1, h - 1, kol1, wier1, px, py);
    KafelekNaGeo(kol1, wier1, px, py, z, ramka.dlPrawa, ramka.szerDolna);

    // the bottom-right tile is the one of pixel (W, H)
    PikselNaKafelek(w, h, kol1, wier1, px, py);
    for (auto &e : m_siatka)
        e = TRekKafelekWidoku{0, 0, 0, 0};
    // The grid holds 21 by 21 tiles, so the last index is capped at 20 to stay inside it. With the
    // left edge at world pixel 890 and width 800, columns 3 to 6 are listed, four in all.
    const int na = static_cast<int>(std::min<std::int64_t>(std::int64_t(kol1) - kol0, kBok - 1));
    const int nb = static_cast<int>(std::min<std::int64_t>(std::int64_t(wier1) - wier0, kBok - 1));
    // Stored column by column, tile (a, b) in slot a * 21 + b. State 0 marks an unused slot and
    // 255 one not tried yet; drawing turns it into 2 when found or 1 when missing.
    for (int a = 0; a <= na; ++a)
        for (int b = 0; b <= nb; ++b)
            m_siatka[static_cast<std::size_t>(a * kBok + b)]
                    = TRekKafelekWidoku{kol0 + a, wier0 + b, z, 255};

    // A refresh is done once per request. The loose files go before the drawing loop, so it cannot
    // pick up the old ones.
    if (Odswiez) {
        Odswiez = false;
        for (const auto &e : m_siatka)
            if (e.stan != 0)
                QFile::remove(czytnik().PlikLuzny(e.zoom, e.x, e.y));
    }

    QImage scratch(256, 256, QImage::Format_RGB888);
    QPainter p(m_bitmapa);
    bool brakuje = false;
    for (auto &e : m_siatka) {
        if (e.stan == 0)
            continue;
        scratch.fill(Qt::white);
        if (RysujKafelek(e, scratch)) {
            e.stan = 2;
            p.drawImage(KafelekNaPiksel(e.x, e.y, 0, 0), scratch);
        } else {
            e.stan = 1;
            brakuje = true;
            rysujZastepczy(e, scratch, p);
        }
    }
    p.end();
    if (brakuje) {
        // Handed over after the loop, when each used slot already says whether its tile is
        // missing. Podglad stays set until a pass finds nothing missing.
        if (TOMC2_GetTiled *l = Ladowarka())
            l->Przekaz(m_siatka);
        return 1;
    }
    Podglad = false;
    return 0;
}

// Returns 0 when nothing is missing, 2 when a tile appeared but others still lack, and 1 when
// there was nothing new. It redraws the grid of the last UstawWidok and does not move the view.
int TOMapaWektorowa::RysujPobraneKafelki()
{
    if (!m_bitmapa || m_bitmapa->isNull())
        return 0;
    QImage scratch(256, 256, QImage::Format_RGB888);
    QPainter p(m_bitmapa);
    int brak = 0;
    bool narysowany = false;
    for (auto &e : m_siatka) {
        // Tiles already drawn are drawn again, which also covers lamps left over them by the
        // previous call. One that can no longer be read falls back to state 1.
        if (e.stan != 1 && e.stan != 2)
            continue;
        scratch.fill(Qt::white);
        if (RysujKafelek(e, scratch)) {
            if (e.stan == 1)
                narysowany = true;
            e.stan = 2;
            p.drawImage(KafelekNaPiksel(e.x, e.y, 0, 0), scratch);
        } else {
            ++brak;
            e.stan = 1;
            rysujZastepczy(e, scratch, p);
        }
    }
    // one lamp per missing tile along the top edge
    const QImage &lampka = velmo::mapy::ImGuziczekLampkowy();
    // Lamps start at x = 2 and repeat every 12 pixels: 2, 14, 26.
    for (int i = 0; i < brak; ++i)
        p.drawImage(2 + 12 * i, 2, lampka);
    p.end();
    if (brak == 0) {
        Podglad = false;
        return 0;
    }
    return narysowany ? 2 : 1;
}

// Checks only the waiting tiles, and only for loose files, without drawing or changing a state. 0
// means no waiting tile lacks its file, even if they are not drawn yet; 1 means none has arrived
// and 2 that some have. It makes its own reader because czytnik() is not const.
int TOMapaWektorowa::StanKafelkow() const
{
    int sa = 0, brak = 0;
    const velmo::mapy::TCzytnikKafli c(FolderKafli());
    for (const auto &e : m_siatka) {
        if (e.stan != 1)
            continue;
        if (c.JestLuzny(e.zoom, e.x, e.y))
            ++sa;
        else
            ++brak;
    }
    if (brak == 0)
        return 0;
    return sa == 0 ? 1 : 2;
}

// --- zoom and picture helpers --------------------------------------------------------------------

void TOMapaWektorowa::ZoomDoProstokata(int x1, int y1, int x2, int y2, double &dl, double &szer,
                                       int &krok) const
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    const double d = std::sqrt(dx * dx + dy * dy);
    // A rectangle without size leaves all three outputs as the caller set them.
    if (d <= 0 || !m_bitmapa)
        return;
    const double w = m_bitmapa->width(), h = m_bitmapa->height();
    // Each level doubles the scale, so the step is the logarithm of the ratio of diagonals. An 800
    // x 600 view has diagonal 1000 and a 200 x 150 rectangle 250, so the step is log2(4) = 2.
    krok = nasycony(std::log2(std::sqrt(w * w + h * h) / d));
    dl = XNaDlugosc(static_cast<int>(x1 + (std::int64_t(x2) - x1) / 2));
    szer = YNaSzerokosc(static_cast<int>(y1 + (std::int64_t(y2) - y1) / 2));
}

// Compares the smaller span of the view, in degrees, with the larger span of the area, so the area
// is measured against the tighter direction. The centre is set even when the step is 0.
void TOMapaWektorowa::ZoomDoObszaru(double &dl, double &szer, double dl1, double szer1, double dl2,
                                    double szer2, int &krok) const
{
    const int w = m_bitmapa ? m_bitmapa->width() : 0, h = m_bitmapa ? m_bitmapa->height() : 0;
    const double s = std::min(std::abs(XNaDlugosc(0) - XNaDlugosc(w)),
                              std::abs(YNaSzerokosc(0) - YNaSzerokosc(h)));
    const double sv = std::sqrt(2.0) * s;
    const double m = std::max(std::abs(dl2 - dl1), std::abs(szer2 - szer1));
    const double sa = std::sqrt(2.0) * m;
    // no area, or a map without a size yet (a window not laid out): the level stays
    if (sa == 0 || !(sv > 0)) {
        krok = 0;
    } else {
        // A view of 4 degrees and an area of 1 give log2(4) = 2. An area of 5 gives about -0.32,
        // lowered to -1.32 and rounded to -1; without the extra 1 it would round to 0 and the area
        // would not fit.
        double v = std::log2(sv / sa);
        if (v < 0)
            v -= 1;
        krok = nasycony(v);
    }
    const double dMin = std::min(dl1, dl2), dMax = std::max(dl1, dl2);
    const double sMin = std::min(szer1, szer2), sMax = std::max(szer1, szer2);
    dl = dMin + (dMax - dMin) / 2;
    szer = sMin + (sMax - sMin) / 2;
}

// Draws the old picture on a canvas of the size that, scaled to the bitmap, gives the wanted
// percentage. A source passed in is placed as if it had the bitmap's size.
void TOMapaWektorowa::PodgladSkali(int procent, int dx, int dy, const QImage *zrodlo)
{
    if (procent == 100 || procent <= 0 || !m_bitmapa || m_bitmapa->isNull())
        return;
    const int w = m_bitmapa->width(), h = m_bitmapa->height();
    const int w2 = static_cast<int>(std::min<std::int64_t>(std::int64_t(w) * 100 / procent, 32767));
    const int h2 = static_cast<int>(std::min<std::int64_t>(std::int64_t(h) * 100 / procent, 32767));
    if (w2 <= 0 || h2 <= 0)
        return;
    const QImage zr = zrodlo ? *zrodlo : m_bitmapa->copy();
    QImage tmp(w2, h2, m_bitmapa->format());
    tmp.fill(Qt::white);
    {
        // At 50 percent an 800 pixel width gets a 1600 pixel canvas with the picture 400 pixels
        // in. At 200 percent the canvas is 400 wide and the picture starts at -200, so its middle
        // shows; dx and dy are in enlarged pixels, hence the division. The shift is not used when
        // shrinking.
        QPainter p(&tmp);
        if (procent < 100)
            p.drawImage((w2 - w) / 2, (h2 - h) / 2, zr);
        else
            p.drawImage(-(w - w2) / 2 - dx * 100 / procent, -(h - h2) / 2 - dy * 100 / procent, zr);
    }
    Robocze::SkalujBitmape(tmp, *m_bitmapa);
}

void TOMapaWektorowa::ZmniejszObraz(int procent)
{
    if (procent < 100 && m_bitmapa)
        ZmniejszObrazDoSzerokosci(static_cast<int>(std::int64_t(procent) * m_bitmapa->width() / 100));
}

void TOMapaWektorowa::ZmniejszObrazDoSzerokosci(int szerokosc)
{
    // Zero tells PrzywrocRozmiarObrazu that there is nothing to restore, as when the bitmap is
    // narrower than 320 and is left alone.
    m_zapSzer = m_zapWys = 0;
    if (!m_bitmapa || m_bitmapa->width() < 320 || szerokosc <= 0)
        return;
    const int w = m_bitmapa->width(), h = m_bitmapa->height();
    m_zapSzer = w;
    m_zapWys = h;
    // The old picture is discarded for a white one of the same proportions, so the map has to be
    // drawn into it again: 800 x 600 reduced to width 200 gives 200 x 150.
    const float r = static_cast<float>(szerokosc) / static_cast<float>(w);
    *m_bitmapa = QImage(std::max(1, nasycony(w * r)), std::max(1, nasycony(h * r)),
                        m_bitmapa->format());
    m_bitmapa->fill(Qt::white);
}

void TOMapaWektorowa::PrzywrocRozmiarObrazu()
{
    if (m_zapSzer == 0 || !m_bitmapa || m_bitmapa->isNull())
        return;
    // Copied first, because the bitmap is replaced by the enlarged one before the scaling reads
    // the small picture.
    const QImage kopia = m_bitmapa->copy();
    const int w = m_bitmapa->width(), h = m_bitmapa->height();
    const float r = static_cast<float>(m_zapSzer) / static_cast<float>(w);
    const int w2 = nasycony(r * w), h2 = nasycony(r * h);
    *m_bitmapa = QImage(w2, h2, kopia.format());
    Robocze::SkalujBitmape(kopia, *m_bitmapa);
    // The reduction in percent, recovered from the widths: 200 restored to 800 gives r = 4 and 25.
    // The bands of two either side accept widths that whole-pixel rounding made slightly off.
    const int odwr = nasycony(100.0f / r);
    int kx = 0, ky = 0;
    if (odwr >= 23 && odwr <= 27) {
        kx = 60;
        ky = 30;
    } else if (odwr >= 73 && odwr <= 77) {
        kx = 20;
        ky = 10;
    }
    // Only the pixel edges move; the geographic ones stay from the reduced view, so conversions
    // now answer in enlarged pixels. At 25 percent an 800 x 600 picture gets the edges 860 and
    // 630.
    ramka.prawy = w2 + kx;
    ramka.dolny = h2 + ky;
}
